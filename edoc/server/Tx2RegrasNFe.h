#pragma once

// The rules of the NF-e TX2 that decide a field's presence or code: applied to a field query's
// row (plain columns, already formatted by the query) before it is written. Number and date
// formatting and the plain presence rules stay in the queries; what branches on codes, states,
// tax-number shapes and technical-note dates lives here, where a table of cases can check it.

#include <vector>

#include <QDate>
#include <QString>

#include "edoc/server/Tx2.h"
#include "platform/text/Decimal.h"

namespace tx2 {

// The dates from which the tax authority's technical notes apply to the note's company, model and
// environment, and today's date. A note is in force from its date on.
struct VigenciasNFe {
    QDate nt2019001v162;
    QDate nt2020005v100;
    QDate nt2020005v120;
    QDate nt2020006v100;
    QDate nt2020006v110;
    QDate nt2020006v120;
    QDate nt2023004v111;
    QDate hoje;

    bool emVigor(const QDate& data) const { return data.isValid() && data <= hoje; }
};

// Texts compared as the system compares them: only the letters a to z upper-cased.
QString maiusculasAZ(const QString& texto);
// The card brand's code: "01" Visa … "27" Ticket, "99" for any other.
QString codigoBandeira(const QString& bandeira);
// The instalment's number in the bill: "001", "002", …
QString numeroDuplicata(int ordem);
// A tax number as 14 digits (left zeros); empty for none.
QString cnpj14(const QString& numero);

struct ContextoCabecalhoNFe {
    VigenciasNFe vigencias;
    bool existeCST900 = false;
    bool existeCST51 = false;
    bool existeCSTMonofasica = false;
    // Base64 of SHA-1 of the CSRT code and the note's key; empty when no code is configured.
    QString hashCSRT;
};

// The header row (Q_TagsNFe). Reads and takes out AUX_CONSUMIDOR_FINAL, AUX_ICMS_UF_DEST,
// AUX_UF_EMITENTE, AUX_DOCUMENTO_DEST, AUX_UTILIZA_INTERMEDIADOR, AUX_REGIME_TRIBUTARIO,
// AUX_TIPO_PESSOA, AUX_ENVIA_HASH and AUX_FCP.
void regrasCabecalhoNFe(Registro& r, const ContextoCabecalhoNFe& c);

struct ContextoItemNFe {
    VigenciasNFe vigencias;
    int numeroItem = 0; // running number of the item in the note
    bool faturamentoPorCaixa = false; // the installation's setting
};

// An item row (Q_TagsNFeItem). Reads and takes out AUX_UNIDADES_CAIXA, AUX_GTIN_CAIXA,
// AUX_QUANTIDADE, AUX_VALOR_UNITARIO, AUX_UF_DEST and AUX_REGIME_TRIBUTARIO; applies
// regrasTributosItemNFe.
void regrasItemNFe(Registro& r, const ContextoItemNFe& c);

// The item's ICMS base of the situations without one, the simple regime's origin and CST, PIS and
// COFINS by situation, the import tax, the inter-state destination fields and
// the fuel fields, by which of them the item has.
void regrasTributosItemNFe(Registro& r, const QString& ufDestinatario, bool simples = false);

// The invoice row of the bill (Q_TagsNFeFatura): the discount shown in homologation (ambiente
// "2"), from 03/09/2018 on, or when one is given.
void regrasFaturaNFe(Registro& r, const QString& ambiente, const QDate& hoje);

struct ContextoPagamentoNFe {
    VigenciasNFe vigencias;
    QString indicador; // "1" the sale went through an intermediary, else "0"
    QString cnpjIntermediador;
    QString perfilIntermediador;
};

// A card payment row (Q_TagsNFePagamentoCartao). Reads and takes out AUX_TPNF, AUX_BANDEIRA,
// AUX_CNPJ_CREDENCIADORA, AUX_CNPJ_EMPRESA, AUX_TIPO_PESSOA and AUX_PAIS.
void regrasPagamentoCartaoNFe(Registro& r, const ContextoPagamentoNFe& c);
// The in-process form's card row: also reads AUX_UF_CREDENCIADORA; before 2020.006 v1.10 the
// payment names the acquirer, and the payer's tax number and state only for an acquirer's CNPJ.
void regrasPagamentoCartaoNativo(Registro& r, const ContextoPagamentoNFe& c);
// A quantity shared over rows: each the quotient cut to four places, the first also the remainder.
std::vector<text::Decimal> ratearQuantidade(const text::Decimal& quantidade, int linhas);
// The in-process form's indirect-export rows of an item: the container rows (AUX_RATEIO 1) share
// the item's quantity (AUX_QUANTIDADE_ITEM), their registration cut and zero-padded to 12.
void regrasExportacaoIndiretaNativo(std::vector<Registro>& linhas);

// Any other payment row (Q_ParteNFe). Reads and takes out AUX_TPNF, AUX_FINNFE, AUX_TIPO_COBRANCA,
// AUX_CNPJ_AGENCIA and AUX_UF_AGENCIA.
void regrasOutroPagamentoNFe(Registro& r, const ContextoPagamentoNFe& c);

} // namespace tx2
