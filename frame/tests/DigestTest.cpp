/*
 * Pins the SHA-1 digest, the six-bit text encoding and the keyed scrambler to fixed results, so
 * that a change in any output is noticed. Two helpers turn the functions that fill an output
 * argument into plain expressions. The scrambler reads NORVA_SCRAMBLER_KEY, which one fixture
 * supplies for the normal cases, while a separate test removes or shortens it.
 */
#include <QByteArray>
#include <QRegularExpression>

#include "frame/Rotinas_Digest.h"
#include "frame/U_NORVA_Criptografia.h"
#include "frame/tests/Ambiente.h"
#include "platform/sys/Error.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

namespace {

// The 20 bytes of the digest become 40 lower-case hexadecimal digits.
QString Sha1Hex(const QString& texto)
{
    TDigestSHA1 digest {};
    CalculaSHA1(texto, digest);
    QString hex;
    DigestParaHexadecimal(digest, hex);
    return hex;
}

QString Codifica(const QString& texto)
{
    QString resultado;
    CodificaBase64(texto, resultado);
    return resultado;
}

TEST(Digest, Sha1HoldsTheStandardVectors)
{
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
        "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // A million characters are exactly 15625 blocks of 64 bytes, so the padding needs a block of
    // its own.
    EXPECT_EQ(Sha1Hex(QString(1000000, u'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");

    TDigestSHA1 digest {};
    CalculaSHA1("abc", digest);
    // The first and last bytes fix the byte order of the raw digest, apart from its hexadecimal
    // form.
    EXPECT_EQ(digest[0], 0xa9);
    EXPECT_EQ(digest[19], 0x9d);
}

TEST(Digest, SixBitEncodingUsesItsOwnAlphabetWithoutPadding)
{
    EXPECT_EQ(Codifica(""), "");
    // "M" is 01001101: the groups 010011 and 01 filled up to 010000 are 19 and 16, which this
    // alphabet writes as J and G.
    EXPECT_EQ(Codifica("M"), "JG"); // one character gives two
    EXPECT_EQ(Codifica("Man"), "JM5k"); // three give four
    EXPECT_EQ(Codifica("Ma"), "JM4");

    // The same bit groups as RFC 4648, read through the other alphabet.
    const QByteArray padrao = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const QByteArray proprio = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
    for (const QString& texto :
        { QString("a9993e364706816aba3e25717850c26c9cd0d89d"), QString("ação") + QChar(0xFF),
            QString("hashCSRT 35190312345678000190550010000000011000000018") }) {
        // Latin-1 gives one byte per character, so "ação" counts as four bytes and not as its
        // longer UTF-8 form.
        QByteArray esperado = texto.toLatin1().toBase64(QByteArray::OmitTrailingEquals);
        // With the padding left out, each character is in the standard alphabet and indexOf finds
        // it.
        for (char& c : esperado)
            c = proprio[padrao.indexOf(c)];
        EXPECT_EQ(Codifica(texto), QString::fromLatin1(esperado)) << texto.toStdString();
    }
}

class Scrambler : public ::testing::Test {
protected:
    const Ambiente chave { "NORVA_SCRAMBLER_KEY", "Abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ!" };
};

TEST_F(Scrambler, RoundTripAndShape)
{
    QString latin;
    for (int c = 1; c < 255; ++c)
        latin += QChar(char16_t(c));
    for (const QString& texto : { QString("Boleto homologado ç"), QString("x"), latin }) {
        const QString embaralhado = CriptografaTexto("E", texto, "chave");
        // Two digits per character and one extra pair: "x" gives four digits.
        EXPECT_EQ(embaralhado.size(), 2 * texto.size() + 2);
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(embaralhado).hasMatch());
        EXPECT_EQ(CriptografaTexto("D", embaralhado, "chave"), texto);
        EXPECT_NE(CriptografaTexto("D", embaralhado, "outra"), texto);
    }
}

TEST_F(Scrambler, UnscramblesAKnownText)
{
    // Fixed inputs catch a change made alike in both directions, which the round trip would let
    // through.
    EXPECT_EQ(
        CriptografaTexto("D", "3C1DE430E33DED6CB743D523E830FE0A05185553", "chave"), "Boleto homologado ç");
    EXPECT_EQ(CriptografaTexto("D", "FF39", ""), "x");
    // A single digit left over at the end is ignored.
    EXPECT_EQ(CriptografaTexto("D", "FF397", ""), "x");
}

TEST_F(Scrambler, ModesAndMalformedTexts)
{
    EXPECT_EQ(CriptografaTexto("E", "", "k").size(), 2);
    // An empty text scrambles to the extra pair alone, and unscrambling refuses that, so empty
    // texts do not survive a round trip.
    EXPECT_THROW(CriptografaTexto("D", CriptografaTexto("E", "", "k"), "k"), text::ConvertError);
    EXPECT_THROW(CriptografaTexto("D", "", "k"), text::ConvertError);
    EXPECT_THROW(CriptografaTexto("D", "3CZZ", "k"), text::ConvertError);
    // The mode is case-sensitive; an unknown one gives an empty text and no error.
    EXPECT_EQ(CriptografaTexto("e", "abc", "k"), "");
    EXPECT_EQ(CriptografaTexto("X", "abc", "k"), "");
}

TEST(ScramblerSetting, AMissingOrMalformedKeyIsAClearError)
{
    {
        // The inner block ends this setting before the next one of the same name begins.
        const Ambiente semChave("NORVA_SCRAMBLER_KEY", std::nullopt);
        try {
            CriptografaTexto("E", "abc", "k");
            FAIL() << "no error without the key";
        } catch (const sys::Error& e) {
            EXPECT_TRUE(e.text().contains("NORVA_SCRAMBLER_KEY"));
        }
    }
    const Ambiente curta("NORVA_SCRAMBLER_KEY", "curta");
    EXPECT_THROW(CriptografaTexto("E", "abc", "k"), sys::Error);
}

} // namespace
