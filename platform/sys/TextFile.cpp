/*
 * Moves text between files and QString, in the encoding and with the line ends the caller picks.
 * Reading goes from raw bytes through decodeText and, for lines, on to splitLines; writing runs
 * the other way, from joined lines through encodeText to writeFileBytes. The functions share no
 * state. Bytes go to a temporary file first, so a failure before the rename leaves the target as
 * it was.
 */
#include "platform/sys/TextFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/sys/Cp1252.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"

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
    // Reached only when lineEnd holds a value outside the enum.
    return "\r\n";
}

} // namespace

QString decodeText(const QByteArray& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return cp1252::decode(bytes);
    // Utf8 and Utf8WithBom decode alike: the bytes EF BB BF 41 give "A" under either.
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
        // CR LF is one break: without this skip, "a\r\nb" would gain an empty line between "a" and
        // "b".
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // "a\n" ends with start equal to n and adds nothing more; "a\n\n" gives "a" and one empty
    // line. Empty text gives an empty list.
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
    // readAll returns whatever it got before a failure, so the error state is what tells a short
    // read from a whole file.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    return bytes;
}

void refuseSymbolicLink(const QString& path)
{
    struct stat info { };
    // lstat examines the link itself, not its target, which is why a dangling link is caught too.
    // When lstat fails, as for a file that does not exist yet, the path passes.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode))
        throw Error(
            QStringLiteral("Não foi possível gravar o arquivo %1: o destino é um link simbólico").arg(path));
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    refuseSymbolicLink(path);
    // Written beside the target and renamed over it: a rename replaces a link planted meanwhile
    // instead of following it (QSaveFile would write to the link's target).
    const QFileInfo target(path);
    QTemporaryFile temporary(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // flush hands Qt's buffer to the system and fsync puts it on disk, both before the rename, so
    // the target's name does not come to stand for half-written data.
    if (!temporary.open() || temporary.write(bytes) != bytes.size() || !temporary.flush()
        || ::fsync(temporary.handle()) != 0)
        throw Error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, temporary.errorString()));
    temporary.setPermissions(newFilePermissions());
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // After the rename the temporary name is no longer ours to remove. On the throwing paths
    // above, auto-removal stays on and clears the temporary file.
    temporary.setAutoRemove(false);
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
