#include "platform/sys/TextFile.h"

#include <QFile>
#include <QSaveFile>

#include "platform/sys/Cp1252.h"
#include "platform/sys/Error.h"

namespace sys {

namespace {

constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

const char* lineEndText(LineEnd lineEnd)
{
    switch (lineEnd) {
    case LineEnd::CrLf:
        return "\r\n";
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    }
    return "\r\n";
}

} // namespace

QString decodeText(const QByteArray& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return cp1252::decode(bytes);
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.constData() + kUtf8Bom.size(), bytes.size() - kUtf8Bom.size());
    return QString::fromUtf8(bytes);
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Windows1252:
        return cp1252::encode(text);
    case TextEncoding::Utf8WithBom:
        return kUtf8Bom.toByteArray() + text.toUtf8();
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    return bytes;
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

QString readTextFile(const QString& path, TextEncoding encoding)
{
    return decodeText(readFileBytes(path), encoding);
}

QStringList readTextLines(const QString& path, TextEncoding encoding)
{
    return splitLines(readTextFile(path, encoding));
}

void writeTextFile(const QString& path, const QString& text, TextEncoding encoding)
{
    writeFileBytes(path, encodeText(text, encoding));
}

void writeTextLines(const QString& path, const QStringList& lines, TextEncoding encoding, LineEnd lineEnd)
{
    const QString end = QString::fromLatin1(lineEndText(lineEnd));
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += end;
    }
    writeTextFile(path, text, encoding);
}

} // namespace sys
