#include "integrations/api/U_FMXUtils.h"

#include "platform/net/Error.h"
#include "platform/net/Json.h"

namespace {

bool ehHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The length of the run of "\uXXXX" escapes that starts at `inicio`, 0 when none starts there.
qsizetype sequenciaEscapes(const QString& texto, qsizetype inicio)
{
    qsizetype fim = inicio;
    while (fim + 6 <= texto.size() && texto[fim] == u'\\' && texto[fim + 1] == u'u' && ehHex(texto[fim + 2])
        && ehHex(texto[fim + 3]) && ehHex(texto[fim + 4]) && ehHex(texto[fim + 5]))
        fim += 6;
    return fim - inicio;
}

} // namespace

QString TFMXUtils::StringToHex(const QString& texto)
{
    QString hex;
    for (const QChar c : texto)
        hex += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

QString TFMXUtils::HexToString(const QString& hex)
{
    QString texto;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint codigo = hex.mid(i, 2).toUInt(&ok, 16);
        if (ok)
            texto += QChar(char16_t(codigo));
    }
    return texto.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& texto)
{
    if (!texto.contains(QLatin1String("\\u")))
        return texto;
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype n = sequenciaEscapes(texto, i);
        if (n == 0) {
            resultado += texto[i++];
            continue;
        }
        const QString escapes = texto.mid(i, n);
        // A lone half of a surrogate pair is no character: its escape stays.
        QString lido;
        try {
            lido = net::json::read((QLatin1Char('"') + escapes + QLatin1Char('"')).toLatin1()).text();
        } catch (const net::Error&) {
            lido.clear();
        }
        resultado += !lido.isEmpty() && QStringView(lido).isValidUtf16() ? lido : escapes;
        i += n;
    }
    return resultado;
}

QString TFMXUtils::ReplaceCommaText(const QString& texto)
{
    QString resultado = texto;
    return resultado.remove(QLatin1Char('"'));
}

QString TFMXUtils::RemoveAcento(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            resultado += c;
            continue;
        }
        const QString decomposto = QString(c).normalized(QString::NormalizationForm_D);
        const QChar base = decomposto.isEmpty() ? QChar() : decomposto[0];
        resultado
            += base.unicode() < 0x80 && base.unicode() != 0 && decomposto.size() > 1 ? base : QChar(u'?');
    }
    return resultado;
}
