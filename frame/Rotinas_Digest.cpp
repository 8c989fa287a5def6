/*
 * Turns a text into a SHA-1 digest, a digest into hexadecimal text, and a text into 6-bit
 * characters; each function overwrites its output parameter and keeps no state.
 */
#include "frame/Rotinas_Digest.h"

#include <cstring>

#include <QCryptographicHash>

void CalculaSHA1(const QString& texto, TDigestSHA1& digest)
{
    const QByteArray resultado = QCryptographicHash::hash(texto.toLatin1(), QCryptographicHash::Sha1);
    std::memcpy(digest.data(), resultado.constData(), digest.size());
}

void DigestParaHexadecimal(const TDigestSHA1& digest, QString& hexadecimal)
{
    hexadecimal = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex());
}

void CodificaBase64(const QString& texto, QString& codificado)
{
    static const char alfabeto[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    codificado.clear();
    codificado.reserve((texto.size() * 4 + 2) / 3);
    unsigned buffer = 0;
    int bits = 0;
    for (QChar c : texto) {
        buffer = (buffer << 8) | (c.unicode() & 0xFFu);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            codificado += QLatin1Char(alfabeto[(buffer >> bits) & 0x3Fu]);
        }
        // Keeps only the 0, 2 or 4 bits not yet written. For "A" (65) the loop writes index 16,
        // "G", and leaves the bits 01, which the final step shifts to 010000, "G" again.
        buffer &= (1u << bits) - 1;
    }
    if (bits > 0)
        codificado += QLatin1Char(alfabeto[(buffer << (6 - bits)) & 0x3Fu]);
}
