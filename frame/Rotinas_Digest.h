#pragma once

// SHA-1 digest of a text, its hexadecimal form and the 6-bit text encoding, with which the
// electronic-document managers build a document's technical-responsible hash.

#include <array>

#include <QString>

using TDigestSHA1 = std::array<quint8, 20>;

// The SHA-1 digest of the text's characters taken one byte each (the texts hashed are ASCII).
void CalculaSHA1(const QString& texto, TDigestSHA1& digest);
// 40 lower-case hexadecimal digits.
void DigestParaHexadecimal(const TDigestSHA1& digest, QString& hexadecimal);
// Each character taken as 8 bits, 6 bits at a time as an index into
// "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/" (digits first, unlike RFC 4648);
// the last 1 to 5 bits completed with zeros; no "=" padding.
void CodificaBase64(const QString& texto, QString& codificado);
