/*
 * Builds the texts and figures of a slip from plain values; only the invoice and order numbers are
 * asked of the database. SubstituiTagsObservacao passes the observation from one replacer to the
 * next, each working on the text the last one gave back. The replacers share substitui, where a
 * missing value leaves the tag standing and an empty one erases it. Two of them also report
 * through a flag that their tag was present, because the code that fills the slip decides other
 * fields by it.
 */
#include "edoc/slips/PreencheBoleto.h"

#include <optional>

#include <QDateTime>
#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"

namespace boleto {

namespace {

QString formata(const char* mascara, const text::Decimal& valor)
{
    return valor.format(QLatin1String(mascara), text::FormatSettings {});
}

// The first value of a look-up by title; nothing when it fails.
std::optional<QString> consulta(std::initializer_list<const char*> sql, double titulo)
{
    try {
        auto q = NovaQuery(sql, { { "SEQUENCIAL_TITULO_RECEBER", titulo } });
        q->Open();
        // No row gives an empty text, which erases the tag, whereas the nullopt below keeps it.
        // With several rows the first in the query's order counts, the lowest
        // SEQUENCIAL_NOTA_SAIDA.
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString substitui(const QString& texto, const char* tag, const std::optional<QString>& valor)
{
    if (!valor)
        return texto;
    QString r = texto;
    return r.replace(QLatin1String(tag), *valor);
}

// A date column's text as "dd/mm/yyyy"; nothing when it does not convert.
std::optional<QString> data(const QString& texto)
{
    // A null date arrives as empty text and must stay distinct from a failed conversion: empty
    // erases the tag, nullopt leaves it.
    if (texto.trimmed().isEmpty())
        return QString();
    QDate d = QDate::fromString(texto.trimmed(), Qt::ISODate);
    // Tried when the ISO reading fails. The cut to ten characters drops a time, so "15/03/2024
    // 10:30:00" still gives 15/03/2024.
    if (!d.isValid())
        d = QDate::fromString(texto.trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

fiscal::SlipAmount DecimosMilesimos(const text::Decimal& valor)
{
    // 150.25 becomes 1502500. Rounding comes before the integer conversion, so a fifth decimal
    // place counts: 1.00005 gives 10000.5 and then 10001.
    return (valor * text::Decimal(10000)).roundDatabase(0).toInt64();
}

QString SubstituiNumeroNota(const QString& texto, double titulo)
{
    // Spares the database a query when the tag is absent.
    if (!texto.contains(QLatin1String("<numero nota>")))
        return texto;
    return substitui(texto, "<numero nota>",
        consulta({ "SELECT NS.NOTA_SAIDA",
                     "  FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, NORVA_MAT.NOTA_SAIDA NS",
                     " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                     "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
                     " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA" },
            titulo));
}

QString SubstituiNumeroPedido(const QString& texto, double titulo)
{
    if (!texto.contains(QLatin1String("<numero pedido>")))
        return texto;
    // The order is reached through the invoice, so a title linked to no invoice has this tag
    // erased.
    return substitui(texto, "<numero pedido>",
        consulta(
            { "SELECT P.NUMERO_PEDIDO",
                "  FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, NORVA_MAT.NOTA_SAIDA NS, NORVA_VEN.PEDIDO "
                "P",
                " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA",
                "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO", " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA" },
            titulo));
}

QString SubstituiCodigoClienteAgente(const QString& texto, const QString& cliente, const QString& agente)
{
    return substitui(substitui(texto, "<codigo cliente>", cliente), "<codigo agente>", agente);
}

QString SubstituiValorAbatimento(const QString& texto, const ValoresObservacao& v, bool& substituiu)
{
    if (!texto.contains(QLatin1String("<valor abatimento>")))
        return texto;
    // Raised because the tag was there, even when the text written below turns out empty.
    substituiu = true;
    QString valor;
    // Without the standard variables the bare amount is written, zero included. With them a whole
    // sentence is written, but only for a rebate above zero and opcaoValor 0; otherwise the tag is
    // just erased.
    if (!v.variaveisPadrao)
        valor = formata(",0.00", v.descontoAbatimento);
    else if (v.descontoAbatimento.sign() > 0 && v.opcaoValor == 0)
        valor = QStringLiteral(" Conceder Abatimento de R$") + formata(",0.00", v.descontoAbatimento)
            + QStringLiteral(" sobre o Valor do Título");
    return substitui(texto, "<valor abatimento>", valor);
}

QString SubstituiValorMultaTitulo(const QString& texto, const text::Decimal& valorMulta)
{
    // This tag is spelt with an underscore; SubstituiMulta handles the one with a blank, so both
    // spellings get the same amount.
    return substitui(texto, "<valor_multa>", formata("####0.00", valorMulta));
}

QString SubstituiDiasProtesto(const QString& texto, const ValoresObservacao& v, bool& substituiu)
{
    if (!texto.contains(QLatin1String("<dias protesto>")))
        return texto;
    substituiu = true;
    const QString dias = v.diasProtesto.trimmed().isEmpty() ? QStringLiteral("0") : v.diasProtesto.trimmed();
    QString valor = dias;
    // With the standard variables "5" becomes "Sujeito a Protesto após 5 dias do Vencimento", and
    // "0" or a text that is no number becomes empty. Without them the text itself is written, "0"
    // for a null column.
    if (v.variaveisPadrao)
        valor = dias.toLongLong() > 0
            ? QStringLiteral("Sujeito a Protesto após ") + dias + QStringLiteral(" dias do Vencimento")
            : QString();
    return substitui(texto, "<dias protesto>", valor);
}

QString SubstituiMulta(const QString& texto, const text::Decimal& valorMulta, const text::Decimal& multa)
{
    const QString r = substitui(texto, "<valor multa>", formata("####0.00", valorMulta));
    // Both tags take the same figure, multa, while the amount above comes from valorMulta.
    return substitui(substitui(r, "<multa>", formata("####0.00", multa)), "<percentual multa>",
        formata("####0.00", multa));
}

QString SubstituiMoraDiaria(const QString& texto, const text::Decimal& mora, const text::Decimal& percentual)
{
    return substitui(substitui(texto, "<valor mora diaria>", formata("####0.00", mora)),
        "<percentual mora diaria>", formata("####0.00", percentual));
}

QString SubstituiDesconto(const QString& texto, const text::Decimal& valor, const text::Decimal& percentual)
{
    return substitui(substitui(texto, "<valor desconto>", formata("####0.00", valor)),
        "<percentual desconto>", formata("####0.00", percentual));
}

QString SubstituiDataDesconto(const QString& texto, const QString& dataDesconto)
{
    if (!texto.contains(QLatin1String("<data desconto>")))
        return texto;
    return substitui(texto, "<data desconto>", data(dataDesconto));
}

QString SubstituiDataProtesto(const QString& texto, const QString& dataProtesto)
{
    if (!texto.contains(QLatin1String("<data protesto>")))
        return texto;
    return substitui(texto, "<data protesto>", data(dataProtesto));
}

ObservacaoSubstituida SubstituiTagsObservacao(const QString& observacao, const ValoresObservacao& v)
{
    ObservacaoSubstituida r;
    // A value written by one step is searched again by the steps after it, so the order matters if
    // a value itself contains a tag.
    QString t = SubstituiNumeroNota(observacao, v.titulo);
    t = SubstituiNumeroPedido(t, v.titulo);
    t = SubstituiCodigoClienteAgente(t, v.codigoCliente, v.codigoRepresentante);
    t = SubstituiValorAbatimento(t, v, r.carregaAbatimento);
    t = SubstituiValorMultaTitulo(t, v.valorMulta);
    t = SubstituiDiasProtesto(t, v, r.carregaDiasProtesto);
    t = SubstituiMulta(t, v.valorMulta, v.multa);
    t = SubstituiMoraDiaria(t, v.moraDiaria, v.percentualMoraDiaria);
    t = SubstituiDesconto(t, v.valorDesconto, v.desconto);
    t = SubstituiDataDesconto(t, v.dataDesconto);
    r.texto = SubstituiDataProtesto(t, v.dataProtesto);
    return r;
}

QString FormataCNPJAvalista(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    // An eleven-digit number gets three zeros in front; one longer than 14 digits is kept whole.
    return digitos.rightJustified(14, u'0');
}

QStringList LinhasInstrucaoObservacao(const QString& observacao)
{
    // A full stop at the end of a line ends its sentence as one before a blank does.
    QString texto = observacao;
    texto.replace(QRegularExpression(QStringLiteral("\\.[\\r\\n]+")), QStringLiteral(". "));
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList linhas;
    while (linhas.size() < 8) {
        qsizetype fim = -1;
        // In "Multa de R$ 1.500,00. Não receber" the first point is passed over because a 5
        // follows it; the line ends at the second.
        for (qsizetype i = texto.indexOf(QLatin1Char('.')); i >= 0;
             i = texto.indexOf(QLatin1Char('.'), i + 1))
            if (i + 1 == texto.size() || texto[i + 1].isSpace()) {
                fim = i + 1;
                break;
            }
        const QString parte = fim < 0 ? texto : texto.left(fim);
        texto.remove(0, parte.size());
        // The whole sentence has already left texto, so what lies beyond 70 characters is dropped,
        // not carried to the next line. A ninth sentence is not read at all.
        linhas << parte.trimmed().left(70);
    }
    return linhas;
}

qint64 TempoExpiracaoPix(const QDateTime& agoraServidor, const QDate& vencimento)
{
    // Counted to midnight at the start of the due date. From the 10th at 15:00 to the 15th are 4
    // days and 9 hours; the division keeps 4 days, 345600 seconds, and two more make 518400.
    const qint64 segundos = std::abs(agoraServidor.secsTo(QDateTime(vencimento, QTime(0, 0))));
    return segundos / 86400 * 86400 + 172800;
}

} // namespace boleto
