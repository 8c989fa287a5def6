// The texts of the lines are read without the spaces around them, as QString::trimmed leaves them.

#include "purchase/import/TextoAparado.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Null-ness is compared apart from content because QString equality treats a null text and an
// empty one as equal.
TEST(TextoAparado, GivesWhatTrimmedGives)
{
    // U+00A0, U+2003 and U+0085 are spaces outside ASCII that trimmed also takes off, while the
    // space inside "a b" has to stay.
    const QStringList textos { QString(), QStringLiteral(""), QStringLiteral("5102"), QStringLiteral(" 5102"),
        QStringLiteral("5102 "), QStringLiteral("  "), QStringLiteral("\t060\r\n"), QStringLiteral("S"),
        QStringLiteral("a b"), QString(QChar(0xA0)) + QStringLiteral("UN") + QChar(0x2003),
        QStringLiteral("UN") + QChar(0x85) };
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        const QString aparado = mapeamento::aparado(t);
        EXPECT_EQ(aparado, t.trimmed());
        EXPECT_EQ(aparado.isNull(), t.trimmed().isNull());
    }
    // A text with nothing to take off keeps sharing the field's text.
    const QString campo = QString::number(5102);
    // The text is built at run time, so it has data of its own to share; a copy with equal
    // characters would fail here.
    EXPECT_TRUE(mapeamento::aparado(campo).isSharedWith(campo));
}

TEST(TextoAparado, CapitalsAreWhatToUpperGives)
{
    // The signs in "{`@[}" sit just outside the ASCII ranges a-z and A-Z, and "ß" becomes the two
    // letters "SS".
    const QStringList textos { QString(), QStringLiteral(""), QStringLiteral("UN"), QStringLiteral("un"),
        QStringLiteral("Kg"), QStringLiteral("CX-12"), QStringLiteral("m3"), QStringLiteral("z"),
        QStringLiteral("{`@[}"), QString::fromUtf8("PÇ"), QString::fromUtf8("pç"), QString::fromUtf8("ß") };
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        const QString maiusculo = mapeamento::maiusculo(t);
        EXPECT_EQ(maiusculo, t.toUpper());
        EXPECT_EQ(maiusculo.isNull(), t.toUpper().isNull());
    }
}

} // namespace
