#pragma once

// The rules every certificate and guide layout prints by: number, count and date formats with the
// Brazilian separators whatever the workstation's locale, the trimming of the edits and the two
// tests by which an edit replaces a column, the "DIVERSOS" rule, the fill lines, the three kinds of
// observation block, and the step to the next item with the consignee and destination check.

#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include "platform/dotmatrix/Fonts.h"
#include "printing/sales/CertificadoInspecao.h"

namespace layout {

using dotmatrix::TFonte;
using dotmatrix::TTipoFonte;

inline constexpr TFonte kComp17 { TTipoFonte::comp17 }; // 64
inline constexpr TFonte kNormal { TTipoFonte::normal }; // 16
inline constexpr TFonte kComp20 { TTipoFonte::comp20 }; // 128
inline constexpr TFonte kExpandido { TTipoFonte::expandido }; // 8
// The layouts' stored font values are these bits.
static_assert(
    kComp17.bits() == 64 && kNormal.bits() == 16 && kComp20.bits() == 128 && kExpandido.bits() == 8);

// A weight (",0.000") and a quantity (",0.00") right-justified to the width; a count in two digits.
QString Peso(double valor, int largura);
QString Quantidade(double valor, int largura);
QString Contagem(double valor);

// The day "DD", the month's Portuguese name, the year "YYYY" or "YY".
struct PartesData {
    QString dia;
    QString mes;
    QString ano;
    QString anoCurto;
};
PartesData DecompoeData(const QDate& data);
// The date of edit_data_emissao when one is typed, else the workstation's date.
QDate DataEmissao(const ICertificadoInspecao& form);
// The seal time in the long time format; empty for midnight (no time typed).
QString HoraLacre(const QTime& hora);

// The time in the long time format, midnight included.
QString HoraSempre(const QTime& hora);

// Removes the leading and trailing characters whose code is that of the blank or lower.
QString Apara(const QString& texto);
// Test (a): the edit trimmed is not empty. Test (b): the edit is not empty, blanks included.
bool PreenchidoA(const QString& edit);
bool PreenchidoB(const QString& edit);
// The edit as typed when test (a) / (b) holds, else the value.
QString EditOuA(const QString& edit, const QString& valor);
QString EditOuB(const QString& edit, const QString& valor);
// Consignee and destination: the edit as typed when not empty; else "DIVERSOS" when the print's
// check found several consignees and destinations; else the value.
QString EditOuDiversos(const ICertificadoInspecao& form, const QString& edit, const QString& valor);

// A fill line: the character repeated.
QString LinhaPreenchimento(QChar caractere, int comprimento);

// Observation kind (a): chunks of `largura` characters, each trimmed and without line breaks.
QStringList ObservacaoEmPedacos(const QString& texto, int largura);
// Kind (b): up to three slices of `largura` characters; slice i only when the text is longer than
// its threshold; each trimmed and without line breaks.
QStringList ObservacaoEmFatias(const QString& texto, int largura, const int (&limiares)[3]);
// Kind (c): the memo's lines, each after six blanks.
QStringList ObservacaoLinhasMemo(ICertificadoMemo& memo);
// The memo's text with the order's certificate observation appended: the memo's text (trimmed
// first when `aparaMemo`), one blank and the observation, the whole trimmed; the memo's text as it
// is when the observation is blank.
QString MemoComObservacao(const QString& memo, const QString& observacao, bool aparaMemo = true);
// The lines the memo shows for a text, as its control wraps them. The memo holds the text only
// for the reading and gets its own text back, also when the reading fails.
QStringList LinhasMemoPara(ICertificadoMemo& memo, const QString& texto);

// What a layout hands to the form before the check: consignee, destination and the page totals.
struct Passagem {
    QString consignatario;
    QString destino;
    double quantidade = 0;
    double peso = 0;
};
// Moves the item query to its next record, hands the values over when the layout does so, then
// runs the consignee and destination check.
void ProximoItem(ICertificadoInspecao& form, const std::optional<Passagem>& passagem);

// The lines the memo shows for a text, at most `maximo` of them, and the text the memo would then
// hold (those lines joined as the memo joins them). The memo is lent the text for the reading and
// given its own text back, also when the reading fails: a print never changes the form's memo.
struct TextoMemo {
    QStringList linhas;
    QString texto;
};
TextoMemo LinhasDoTexto(ICertificadoMemo& memo, const QString& texto, int maximo);

} // namespace layout
