// A memo's lines as it wraps them: by a width in characters, and at the control's own width.

#include "platform/ui/TextWrap.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace {

// Checks the wrapping of text into lines, first as a plain function over a table of cases and then
// through a memo that wraps by a column count or by its own width. Each case pairs a text and a
// width in characters with the exact lines expected, and its name labels a failure. A width of 0
// turns wrapping off, but the line breaks in the text still split it.
struct WrapCase {
    const char* name;
    QString text;
    int width;
    QStringList lines;
};

TEST(TextWrap, WrapsAtTheLastBlankAndCutsLongerWords)
{
    // With width 14, "carne bovina resfriada" breaks at the blank after 12 characters, as the next
    // word would run past the limit. With width 4, the eight letters of "cdefghij" have no blank
    // to break at and are cut into two pieces of four.
    const WrapCase cases[] = {
        { "empty text", QString(), 10, {} },
        { "fits", QStringLiteral("carne bovina"), 12, { QStringLiteral("carne bovina") } },
        { "at the last blank", QStringLiteral("carne bovina resfriada"), 14,
            { QStringLiteral("carne bovina"), QStringLiteral("resfriada") } },
        { "a blank just past the width", QStringLiteral("abcde fgh"), 5,
            { QStringLiteral("abcde"), QStringLiteral("fgh") } },
        { "blanks at the break dropped", QStringLiteral("ab   cd   "), 3,
            { QStringLiteral("ab"), QStringLiteral("cd") } },
        { "a word longer than the width", QStringLiteral("ab cdefghij k"), 4,
            { QStringLiteral("ab"), QStringLiteral("cdef"), QStringLiteral("ghij"), QStringLiteral("k") } },
        { "line breaks of every kind", QStringLiteral("um\r\ndois\ntres\rquatro"), 10,
            { QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres"),
                QStringLiteral("quatro") } },
        { "empty lines kept", QStringLiteral("a\n\nb\n"), 10,
            { QStringLiteral("a"), QString(), QStringLiteral("b"), QString() } },
        { "no width keeps the lines", QStringLiteral("carne bovina\nsuina"), 0,
            { QStringLiteral("carne bovina"), QStringLiteral("suina") } },
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(ui::wrapText(c.text, c.width), c.lines) << c.name;
}

TEST(TextWrap, MemoWrapsByColumnsOrByItsWidth)
{
    ui::Form form(nullptr, QStringLiteral("TF_Memo"));
    ui::Memo memo(&form, QStringLiteral("Memo1"), &form);
    memo.SetText(QStringLiteral("carne bovina resfriada\nsem osso"));
    // A column count fixes the wrapping whatever the font or the control's width, so the exact
    // lines can be compared here.
    memo.SetWrapColumns(14);
    EXPECT_EQ(memo.WrappedLines(),
        (QStringList {
            QStringLiteral("carne bovina"), QStringLiteral("resfriada"), QStringLiteral("sem osso") }));

    // At the control's width: a narrow memo shows more lines than the text has, none with the
    // blank it broke at, and the words in their order.
    memo.SetWrapColumns(0);
    memo.SetWordWrap(true);
    // Where the lines break at 60 pixels depends on the font, so the checks below avoid exact
    // lines: there must be more than the text's own two, and joined with blanks they must give
    // back the words in order.
    memo.SetWidth(60);
    const QStringList shown = memo.WrappedLines();
    EXPECT_GT(shown.size(), 2);
    EXPECT_EQ(shown.join(QLatin1Char(' ')).simplified(), QStringLiteral("carne bovina resfriada sem osso"));
    memo.SetWordWrap(false);
    EXPECT_EQ(memo.WrappedLines(), memo.Lines());
}

} // namespace
