#pragma once

// What the customer layouts of the incoming invoice share: their statements (header, items, titles
// and the printed mark), the number and text formats of the pre-printed forms, the print job with
// its set-up step, the item-capacity refusal and the company dispatch.

#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/dotmatrix/Fonts.h"
#include "platform/text/NumberMask.h"

namespace db {
class Query;
}

namespace dotmatrix {
class Printer;
}

class IFormularioNotaImpressao;
class QObject;

namespace layout_nota {

// Whose entity the header's ..._FORNECEDOR columns hold.
enum class Destinatario { Fornecedor, Cliente };

// The header statement of one invoice, bound by SEQUENCIAL_NOTA_ENTRADA; the tag follows SELECT as
// given, blanks included.
QStringList sqlCabecalho(Destinatario destinatario, const QString& tag);
// The items of the invoice by the material's name; `colunasExtras` go after the tax-situation column,
// `colunasFinais` after the last one.
QStringList sqlItens(
    const QString& tag, const QStringList& colunasExtras = {}, const QStringList& colunasFinais = {});
// The invoice's payable titles of kind "TIT", in the database's order; a tag only when given.
QStringList sqlTitulos(const QString& tag = QString());
// Marks the invoice printed (USO_INTERNO 'I'); the caller's transaction ends it.
QStringList sqlMarcaImpressa(const QString& tag);

// A column of the current row as the layouts print it.
QString texto(db::Query& q, const char* campo);
double numero(db::Query& q, const char* campo);

// The list form the owner argument stands for; none when the owner is no list form.
IFormularioNotaImpressao* listaDe(QObject* owner);
// A field of the list form's current invoice as a number; empty (or no list form) reads as 0.
double numeroDaLista(IFormularioNotaImpressao* lista, const char* campo);

// The invoice-number text of the forms that print six digits: the number's plain text, its last six
// characters when it is longer.
QString numeroSeisDigitos(double numero);

// The statement's lines with the invoice key bound as SEQUENCIAL_NOTA_ENTRADA, opened.
std::unique_ptr<db::Query> abreConsultaNota(const QStringList& linhas, double notaEntrada);

// Formats, with Brazilian separators whatever the locale.
QString numeroNota(const QVariant& numero); // "000000"
QString valor(double v); // "###,###,##0.00"
QString valorDireita(double v); // valor() right-justified in 10
QString quantidade(double q); // "00#.###"
QString aliquota(double a); // "#0.0"
// The item line's numbers as valorDireita, quantidade and aliquota give them, a value of zero or
// less as an empty text, each written into one text kept for the purpose: a long item loop formats
// with masks compiled once and without a text made for every number. A returned text holds until
// the next call.
class NumerosItem {
public:
    const QString& valorDireita(double v);
    const QString& quantidade(double q);
    const QString& aliquota(double a);

private:
    const QString& formata(double v, const text::NumberMask& mascara, int largura);
    QString m_texto;
};
// A tax number of more than 11 characters as NN.NNN.NNN/NNNN-NN, else as NNN.NNN.NNN-NN; characters
// missing from a shorter text drop out of their group.
QString cnpjCpf(const QString& numero);
// Right-justifies without trimming or cutting: the blanks the width lacks, then the text as it is.
QString CompletaBrancosEsquerda(const QString& texto, int largura);
// The first `maximo` pieces of `largura` characters of the text (fewer when it is shorter).
QStringList pedacos(const QString& texto, int largura, int maximo);
// The observations joined into one line, in three pieces of `largura` at most.
QStringList pedacosObservacao(const QString& observacoes, int largura);
// The amount in words, upper case, without accents, in pieces of 80 characters.
QStringList extensoEmPedacos(double valorTotal);

// The printer's geometry as a layout's form needs it.
struct Geometria {
    int linhas;
    int colunas;
    dotmatrix::TLpp lpp;
    dotmatrix::TTamanhoFonte fonte;
    bool gerenciador;
};

// One layout's job on the list form's printer: the geometry set and the job opened on creation; a
// job not concluded (a refusal, an error, no header row) is abandoned when it goes, so that nothing
// of it prints later.
class TrabalhoNota {
public:
    TrabalhoNota(dotmatrix::Printer& impressora, const Geometria& geometria);
    ~TrabalhoNota();
    TrabalhoNota(const TrabalhoNota&) = delete;
    TrabalhoNota& operator=(const TrabalhoNota&) = delete;

    dotmatrix::Printer& impressora() { return m_impressora; }
    // Ends the page, offers the set-up on the printer's first print (Tag 0, then 1) and hands the job
    // over; false when the set-up was cancelled, which abandons the job.
    bool conclui();
    // Hands the job over as it stands, with neither a page end nor the set-up (the layouts that
    // end their own pages and never offer it).
    void fecha();

private:
    dotmatrix::Printer& m_impressora;
    bool m_concluido = false;
};

// Refuses a form with more item lines than it holds: the message, then the silent abort.
[[noreturn]] void recusaCapacidade();

// Marks the invoice printed in a transaction of its own, or in the caller's when one is open.
void marcaImpressa(double notaEntrada, const QString& tag);

// The invoice's company, for the layouts that print some companies on another layout.
int empresaDaNota(double notaEntrada, const QString& tag = QString());

} // namespace layout_nota
