/*
 * Converts documents between XML text and docZip, which is UTF-8 bytes packed with gzip and then
 * written as base64. unpackDocZip() peels the layers from the outside in, packDocZip() applies
 * them in the opposite order, and gunzip() and gzip() do the middle step through zlib. Failures
 * leave as ComponentError, after any zlib state that was set up has been released.
 */
#include <zlib.h>

#include <QByteArray>
#include <QStringDecoder>

#include "platform/fiscal/Component.h"

namespace fiscal {

namespace {

// The authority's documents are small; the cap keeps a hostile stream from filling the memory.
constexpr qsizetype kMaxUnpacked = 64 * 1024 * 1024;

QByteArray gunzip(const QByteArray& packed)
{
    z_stream stream {};
    // 16 + MAX_WBITS: a gzip header and trailer, checked by zlib.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw ComponentError(QStringLiteral("docZip: não foi possível iniciar a descompactação"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray out;
    char buffer[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            throw ComponentError(QStringLiteral("docZip: conteúdo gzip inválido ou incompleto"));
        }
        // avail_out is what inflate left unused, so with 1000 bytes of the 16384 free, 15384 are
        // appended.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        // Checked after each chunk, so the output passes the cap by at most one buffer before the
        // call gives up.
        if (out.size() > kMaxUnpacked) {
            inflateEnd(&stream);
            throw ComponentError(QStringLiteral("docZip: documento descompactado grande demais"));
        }
        // Input used up while the buffer still has room means the stream stops before its trailer.
        // With a full buffer zlib may still hold output, so the loop must go round again.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw ComponentError(QStringLiteral("docZip: conteúdo gzip inválido ou incompleto"));
        }
    }
    // Bytes after the first gzip member are refused, even if they form a second valid member.
    const bool trailing = stream.avail_in != 0;
    inflateEnd(&stream);
    if (trailing)
        throw ComponentError(QStringLiteral("docZip: dados após o fim do conteúdo gzip"));
    return out;
}

QByteArray gzip(const QByteArray& bytes)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
        != Z_OK)
        throw ComponentError(QStringLiteral("docZip: não foi possível iniciar a compactação"));
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete and
    // no output loop is needed.
    QByteArray out(
        static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw ComponentError(QStringLiteral("docZip: falha ao compactar"));
    return out;
}

} // namespace

QString unpackDocZip(const QString& docZip)
{
    // Outer white space is trimmed first because the strict decoding option rejects any character
    // outside the base64 alphabet.
    const auto decoded = QByteArray::fromBase64Encoding(
        docZip.trimmed().toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw ComponentError(QStringLiteral("docZip: texto base64 inválido"));
    const QByteArray bytes = gunzip(decoded.decoded);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw ComponentError(QStringLiteral("docZip: o documento não está em UTF-8"));
    return text;
}

QString packDocZip(const QString& xml)
{
    return QString::fromLatin1(gzip(xml.toUtf8()).toBase64());
}

} // namespace fiscal
