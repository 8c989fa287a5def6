/*
 * Stateless helpers that search, join and split text and choose between variant values. SemBrancos
 * does the trimming for JuntaLinhas. IIf relies on ComoBooleano, which hands whatever it cannot
 * read to NaoEBooleano, so a bad condition ends in an exception and not in the false branch.
 */
#include "frame/U_NORVA_Texto.h"

#include "platform/text/Format.h"

namespace {

// Strips the blank U+0020 only, unlike QString::trimmed, so tabs at the ends stay. With nothing
// but blanks, inicio meets fim and the result is empty.
QString SemBrancos(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] == u' ')
        ++inicio;
    while (fim > inicio && texto[fim - 1] == u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Being noreturn, it lets the branches of ComoBooleano that fail end without a return value.
[[noreturn]] void NaoEBooleano(const QVariant& valor)
{
    const QString descricao = valor.isNull() ? QStringLiteral("Null") : valor.toString();
    throw text::ConvertError(
        QStringLiteral("Não é possível converter '%1' em Boolean").arg(descricao).toStdString());
}

bool ComoBooleano(const QVariant& valor)
{
    // Must come before the switch: a null variant of a numeric type would convert to 0 and read as
    // false.
    if (valor.isNull())
        NaoEBooleano(valor);
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return valor.toDouble() != 0;
    case QMetaType::QString: {
        const QString texto = valor.toString().trimmed();
        if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        try {
            return text::strToFloat(texto) != 0;
        } catch (const text::ConvertError&) {
            // Replaces the number error with the Boolean one, which quotes the value as given, not
            // the trimmed text.
            NaoEBooleano(valor);
        }
    }
    default:
        NaoEBooleano(valor);
    }
}

} // namespace

QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto)
{
    if (procurado.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(procurado, substituto, Qt::CaseSensitive);
}

QString JuntaLinhas(const QString& texto)
{
    QString resultado;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto[fim] != u'\r' && texto[fim] != u'\n')
            ++fim;
        resultado += SemBrancos(texto.mid(inicio, fim - inicio)) + u' ';
        // CR LF counts as one line end; otherwise its LF would make an empty line and one more
        // blank. A real empty line does add one: "a\n\nb" gives "a", two blanks, "b".
        if (fim < texto.size() && texto[fim] == u'\r' && fim + 1 < texto.size() && texto[fim + 1] == u'\n')
            ++fim;
        inicio = fim + 1;
    }
    return SemBrancos(resultado);
}

QStringList DivideTexto(const QString& texto, const QString& delimitadores)
{
    QString limpo = texto;
    // Done before the split and the empty test, so a text of line breaks alone gives an empty
    // list.
    limpo.remove(u'\r');
    limpo.remove(u'\n');
    QStringList partes;
    if (limpo.isEmpty())
        return partes;
    QString atual;
    for (QChar c : limpo) {
        if (delimitadores.contains(c)) {
            partes << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last piece is added even when empty: "a;" split at ";" gives "a" and "".
    partes << atual;
    return partes;
}

QString RetornaMesPorExtenso(int mes)
{
    static const char* const meses[] = { "Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
        "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro" };
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromUtf8(meses[mes - 1]);
}

QVariant RetornaValorNaoNulo(const QVariant& valor, const QVariant& padrao)
{
    return valor.isNull() ? padrao : valor;
}

QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return ComoBooleano(condicao) ? seVerdadeiro : seFalso;
}
