/*
 * Formats values and prepares text for the certificate and guide layouts. Numbers, dates and times
 * go through one fixed set of format settings. The edit helpers choose between what was typed and
 * a fallback value, and the observation helpers cut text by character count or let the host's memo
 * wrap it. ProximoItem advances the item query and keeps the form's working fields in step.
 */
#include "printing/sales/Convencoes.h"

#include "frame/Rotinas.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "platform/ui/Clock.h"
#include "printing/sales/ChamadaCertificado.h"
#include "sales/RotinasVendas.h"

namespace layout {

namespace {

// The layouts' number formats never follow the workstation: always "1.234,500".
const text::FormatSettings& brasileiro()
{
    static const text::FormatSettings settings;
    return settings;
}

} // namespace

QString Peso(double valor, int largura)
{
    return AlinhaDireita(text::formatFloat(QStringLiteral(",0.000"), valor, brasileiro()), largura);
}

QString Quantidade(double valor, int largura)
{
    return AlinhaDireita(text::formatFloat(QStringLiteral(",0.00"), valor, brasileiro()), largura);
}

QString Contagem(double valor)
{
    return text::formatFloat(QStringLiteral("00"), valor, brasileiro());
}

PartesData DecompoeData(const QDate& data)
{
    const QDateTime momento(data, QTime(0, 0));
    const TDataHoraDecodificada partes = DecodificaDataHora(momento);
    return { text::formatDateTime(QStringLiteral("dd"), momento, brasileiro()),
        RetornaNomeMes(static_cast<unsigned char>(partes.Mes)),
        text::formatDateTime(QStringLiteral("yyyy"), momento, brasileiro()),
        text::formatDateTime(QStringLiteral("yy"), momento, brasileiro()) };
}

QDate DataEmissao(const ICertificadoInspecao& form)
{
    const QDate typed = form.edit_data_emissao();
    return typed.isValid() ? typed : ui::Date();
}

QString HoraLacre(const QTime& hora)
{
    // Midnight stands for no time and gives an empty text here; HoraSempre prints it, and shows an
    // invalid time as midnight too.
    if (!hora.isValid() || hora == QTime(0, 0))
        return {};
    return text::formatDateTime(
        brasileiro().longTimeFormat, QDateTime(QDate(1899, 12, 30), hora), brasileiro());
}

QString HoraSempre(const QTime& hora)
{
    return text::formatDateTime(brasileiro().longTimeFormat,
        QDateTime(QDate(1899, 12, 30), hora.isValid() ? hora : QTime(0, 0)), brasileiro());
}

QString Apara(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Cuts control characters as well as blanks, while a no-break space stays. The second loop
    // stops at inicio, so a text of blanks only gives an empty result.
    while (inicio < fim && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Blanks alone count as empty here but as filled in PreenchidoB, so EditOuA replaces an edit of
// one blank and EditOuB keeps it.
bool PreenchidoA(const QString& edit)
{
    return !Apara(edit).isEmpty();
}

bool PreenchidoB(const QString& edit)
{
    return !edit.isEmpty();
}

QString EditOuA(const QString& edit, const QString& valor)
{
    return PreenchidoA(edit) ? edit : valor;
}

QString EditOuB(const QString& edit, const QString& valor)
{
    return PreenchidoB(edit) ? edit : valor;
}

// A typed edit wins over "DIVERSOS". ImprimeDiversos must already have been decided by
// VerificaConsignatarioDestino.
QString EditOuDiversos(const ICertificadoInspecao& form, const QString& edit, const QString& valor)
{
    if (PreenchidoB(edit))
        return edit;
    return form.ImprimeDiversos ? QStringLiteral("DIVERSOS") : valor;
}

QString LinhaPreenchimento(QChar caractere, int comprimento)
{
    return ReplicaCaractere(caractere, comprimento);
}

// `largura` must be positive or the loop does not advance. With 126, a text of 300 characters
// gives pieces starting at 0, 126 and 252, the last of 48 before trimming; words may be cut.
QStringList ObservacaoEmPedacos(const QString& texto, int largura)
{
    QStringList pedacos;
    for (qsizetype i = 0; i < texto.size(); i += largura)
        pedacos << RetiraQuebrasLinha(Apara(texto.mid(i, largura)));
    return pedacos;
}

// Each slice is taken when the text is longer than its own threshold. With width 126 and
// thresholds 0, 126 and 252, 200 characters give two slices; text beyond the third is not
// returned.
QStringList ObservacaoEmFatias(const QString& texto, int largura, const int (&limiares)[3])
{
    QStringList fatias;
    for (int i = 0; i < 3; ++i)
        if (texto.size() > limiares[i])
            fatias << RetiraQuebrasLinha(Apara(texto.mid(qsizetype(i) * largura, largura)));
    return fatias;
}

QStringList ObservacaoLinhasMemo(ICertificadoMemo& memo)
{
    QStringList linhas;
    for (const QString& linha : memo.Lines())
        linhas << QStringLiteral("      ") + linha;
    return linhas;
}

QString MemoComObservacao(const QString& memo, const QString& observacao, bool aparaMemo)
{
    if (Apara(observacao).isEmpty())
        return memo;
    // The outer trim removes the joining blank when the memo is empty.
    return Apara((aparaMemo ? Apara(memo) : memo) + QLatin1Char(' ') + observacao);
}

QStringList LinhasMemoPara(ICertificadoMemo& memo, const QString& texto)
{
    const QString proprio = memo.Text();
    if (texto == proprio)
        return memo.Lines();
    // The destructor puts the memo's own text back after the returned lines are built, and also if
    // reading them throws.
    struct Devolve {
        ICertificadoMemo& memo;
        const QString& texto;
        ~Devolve() { memo.SetText(texto); }
    } devolve { memo, proprio };
    memo.SetText(texto);
    return memo.Lines();
}

// Next comes first because the check reads the new row; the Lido fields are set before the check
// because METODO_C copies them into the reference.
void ProximoItem(ICertificadoInspecao& form, const std::optional<Passagem>& passagem)
{
    form.Q_RelatorioFrig().Next();
    if (passagem) {
        form.ConsignatarioLido = passagem->consignatario;
        form.DestinoLido = passagem->destino;
        form.QuantidadeAcumulada = passagem->quantidade;
        form.PesoAcumulado = passagem->peso;
    }
    VerificaConsignatarioDestino(form);
}

TextoMemo LinhasDoTexto(ICertificadoMemo& memo, const QString& texto, int maximo)
{
    struct Devolve {
        ICertificadoMemo& memo;
        QString original;
        ~Devolve() { memo.SetText(original); }
    } devolve { memo, memo.Text() };
    memo.SetText(texto);
    QStringList linhas = memo.Lines();
    // Without this test, resize would also pad a shorter list with empty lines.
    if (linhas.size() > maximo)
        linhas.resize(maximo);
    // Setting the kept lines back makes Text() return only them, with a break at each wrap. The
    // original text returns to the memo after both results are read.
    memo.SetLines(linhas);
    return { linhas, memo.Text() };
}

} // namespace layout
