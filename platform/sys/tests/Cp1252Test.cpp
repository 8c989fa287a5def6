/*
 * Pins down the conversion between QString and code page 1252 from three sides. One test sends all
 * 256 byte values through decode and back, one checks individual pairs against a fixed table, and
 * one covers characters that have no byte.
 */
#include "platform/sys/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = sys::cp1252::decode(all);
    // One UTF-16 unit per byte: a dropped or doubled character shows here, before the contents are
    // compared.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(sys::cp1252::encode(text), all);
    EXPECT_TRUE(sys::cp1252::canEncode(text));
}

TEST(Cp1252, MapsPortugueseLettersAndTheHighBlock)
{
    struct Case {
        char16_t unicode;
        unsigned char byte;
    };
    // The round trip above would also pass with two characters swapped in both directions, so
    // these pairs fix the actual values.
    const Case cases[] = {
        { u'ç', 0xE7 },
        { u'Ç', 0xC7 },
        { u'ã', 0xE3 },
        { u'Ã', 0xC3 },
        { u'õ', 0xF5 },
        { u'á', 0xE1 },
        { u'à', 0xE0 },
        { u'â', 0xE2 },
        { u'é', 0xE9 },
        { u'ê', 0xEA },
        { u'í', 0xED },
        { u'ó', 0xF3 },
        { u'ô', 0xF4 },
        { u'ú', 0xFA },
        { u'ü', 0xFC },
        { u'º', 0xBA },
        { u'ª', 0xAA },
        { u'\u00A0', 0xA0 },
        // the block where code page 1252 differs from Latin-1
        { u'€', 0x80 },
        { u'‚', 0x82 },
        { u'ƒ', 0x83 },
        { u'„', 0x84 },
        { u'…', 0x85 },
        { u'†', 0x86 },
        { u'‡', 0x87 },
        { u'ˆ', 0x88 },
        { u'‰', 0x89 },
        { u'Š', 0x8A },
        { u'‹', 0x8B },
        { u'Œ', 0x8C },
        { u'Ž', 0x8E },
        { u'‘', 0x91 },
        { u'’', 0x92 },
        { u'“', 0x93 },
        { u'”', 0x94 },
        { u'•', 0x95 },
        { u'–', 0x96 },
        { u'—', 0x97 },
        { u'˜', 0x98 },
        { u'™', 0x99 },
        { u'š', 0x9A },
        { u'›', 0x9B },
        { u'œ', 0x9C },
        { u'ž', 0x9E },
        { u'Ÿ', 0x9F },
        // unassigned bytes keep their own number
        { u'\u0081', 0x81 },
        { u'\u008D', 0x8D },
        { u'\u008F', 0x8F },
        { u'\u0090', 0x90 },
        { u'\u009D', 0x9D },
    };
    for (const Case& c : cases) {
        const QString s(QChar(c.unicode));
        // Both directions are checked, and a failure prints the code point or byte in hex.
        EXPECT_EQ(sys::cp1252::encode(s), QByteArray(1, char(c.byte))) << "U+" << std::hex << int(c.unicode);
        EXPECT_EQ(sys::cp1252::decode(QByteArray(1, char(c.byte))), s) << "byte " << std::hex << int(c.byte);
    }
}

TEST(Cp1252, ReplacesWhatTheCodePageLacks)
{
    // Latin-1 control U+0080 is not the euro sign's byte; a character outside the BMP is one '?'.
    const QString text = QString::fromUtf8("a\u0080日Ā😀b");
    // Four characters are replaced between "a" and "b". The last one takes two UTF-16 units, so
    // seven units become six bytes.
    EXPECT_EQ(sys::cp1252::encode(text), QByteArray("a????b"));
    // The second argument takes the place of the default '?'.
    EXPECT_EQ(sys::cp1252::encode(QString::fromUtf8("x日"), '_'), QByteArray("x_"));
    // One character without a byte is enough to make the whole text fail.
    EXPECT_FALSE(sys::cp1252::canEncode(QString::fromUtf8("Ação 日")));
    EXPECT_TRUE(sys::cp1252::canEncode(QString::fromUtf8("Ação – “nota” €")));
}

} // namespace
