#pragma once

// What the mapping form reads of a supplier's NF-e 4.00 or CT-e 3.00/4.00: the header, the charge
// entries and the documents a CT-e refers to. Reading never changes the document; an element that
// is missing reads as an empty text. Numbers stay texts with the document's decimal point until a
// rule needs their value (valorDoXML).

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/text/Decimal.h"
#include "platform/xml/Document.h"

namespace mapeamento {

struct CabecalhoDocumento {
    QString ChaveAcessoNFe;
    QString DataEmissao; // "dd/mm/yyyy"; "//" when the document has no issue date
    QString NumeroNota, Serie, Especie;
    QString DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, ValorIPINota, ValorIPI;
    QString ValorFrete, SubstituicaoICMS, Valor_FCP_ST, Valor_FCP_ST_RET, valorServico;
    QString cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim;
    QString PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora;
};

// One charge entry of the document: an NF-e duplicate, or a CT-e invoice or duplicate.
struct Cobranca {
    QString numero; // nDup of an NF-e; empty for a CT-e
    QString vencimento; // "dd/mm/yyyy" of dVenc; empty for a CT-e
    std::optional<text::Decimal> valor; // empty when the entry carries no value
};

// The "dd/mm/yyyy" cut out of an XML date or date-time ("2024-05-09T14:30:00-03:00").
QString DataDoXML(const QString& dataHora);
// The date of a "dd/mm/yyyy" text; invalid for another text ("//" of a document without a date).
QDate DataDoTexto(const QString& ddmmyyyy);
// A number as the document writes it ("1234.56"); zero for an empty text. A text that is no
// number is an error that names it.
text::Decimal valorDoXML(const QString& texto);

// A number of the document as its element holds it, read when asked: a number taken as a decimal
// needs no text of its own. Null where the element is missing; a text given stands for itself.
class NumeroDocumento {
public:
    NumeroDocumento() = default;
    NumeroDocumento(const QString& texto)
        : m_texto(texto)
    {
    }
    static NumeroDocumento doElemento(xml::ElementView elemento);

    // The element's text (xml::ElementView::text()), or the text given.
    QString texto() const;
    operator QString() const { return texto(); }
    bool isNull() const { return m_elemento.isNull() && m_texto.isNull(); }
    // No text, or only white space.
    bool vazio() const;
    // valorDoXML of the text.
    text::Decimal valor() const;
    // The value, none where the text is empty (vazio): both in one reading.
    std::optional<text::Decimal> valorSeHouver() const;

private:
    QString m_texto;
    xml::ElementView m_elemento;
};

// infNFe of an nfeProc, infCte of a cteProc; a null node for another document.
xml::Node InformacoesDocumento(const xml::Document& documento, bool nfe);

CabecalhoDocumento LeCabecalho(const xml::Node& info, bool nfe);

// The duplicates of an NF-e: the first dup of cobr and the dup elements that follow it.
std::vector<Cobranca> CobrancasNFe(const xml::Node& infNFe);
// The charge entries of a CT-e, from its fat on: with duplicates after the invoice, one entry per
// duplicate with its own vDup (the invoice is their sum); otherwise the invoice with its vOrig, or,
// without one, the first freight component's value.
std::vector<Cobranca> CobrancasCTe(const xml::Node& infCte);

// The keys of the NF-e a CT-e carries (infCTeNorm/infDoc/infNFe, in order).
QStringList ChavesNFeRelacionadas(const xml::Node& infCte);
// The key of the CT-e a complementary CT-e completes; empty when there is none.
QString ChaveCTeComplementado(const xml::Node& infCte);

} // namespace mapeamento
