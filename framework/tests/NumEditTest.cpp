#include "framework/NumEdit.h"

#include <QLineEdit>

#include "platform/ui/Form.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

namespace person = ui::person;

class THost : public ui::Form {
public:
    THost()
        : ui::Form(nullptr, QStringLiteral("THost"))
    {
        DoCreate();
    }
    TNumEdit Num { this, "Num" };
    ui::Edit Other { this, "Other" };
};

class NumEditTest : public ::testing::Test {
protected:
    NumEditTest()
    {
        SetBeepHandler([this] { ++beeps; });
    }
    ~NumEditTest() override { SetBeepHandler({}); }

    QLineEdit& line() { return *static_cast<QLineEdit*>(form.Num.widget()); }
    // The box focused, holding the text with the caret at `caret` (-1: the end), nothing selected.
    void prepare(const QString& text, int caret = -1)
    {
        person::focus(form.Num);
        line().setText(text);
        line().setCursorPosition(caret < 0 ? int(text.size()) : caret);
    }

    THost form;
    int beeps = 0;
};

TEST_F(NumEditTest, KeysFollowTheRulesOfTheBox)
{
    struct Case {
        int decimals;
        QString text;
        int caret;
        QString key;
        QString expected;
        bool beep;
    };
    const Case cases[] = {
        { 2, "12", -1, ".", "12,", false }, // a point is the decimal separator
        { 2, "12", -1, ",", "12,", false },
        { 0, "12", -1, ",", "12", true }, // no decimals: no separator
        { 0, "12", -1, ".", "12", true },
        { 2, "12,50", -1, "3", "12,50", true }, // a third decimal at the end
        { 2, "12,50", 3, "7", "12,75", false }, // in the middle the last digit makes room
        { 2, "12,50", -1, "-", "-12,50", false },
        { 2, "-12,50", -1, "-", "12,50", false },
        { 2, "0,00", -1, "-", "0,00", false }, // zero keeps no sign
        { 2, "12", -1, "a", "12", true },
        { 2, "12", -1, " ", "12", true },
        { 2, "-12,50", 0, "5", "-12,50", true }, // nothing in front of the sign
        { 2, "123456", 2, ",", "12,34", false }, // the decimals behind the caret are cut
        { 2, "1234", 1, "9", "19234", false },
    };
    for (const Case& c : cases) {
        beeps = 0;
        form.Num.SetDecimals(c.decimals);
        prepare(c.text, c.caret);
        person::type(form.Num, c.key);
        EXPECT_EQ(form.Num.Text(), c.expected) << c.text.toStdString() << " + " << c.key.toStdString();
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.text.toStdString() << " + " << c.key.toStdString();
    }
}

TEST_F(NumEditTest, SignAndSeparatorKeepTheCaretAtItsDigits)
{
    prepare("12,50", 2);
    person::type(form.Num, "-");
    EXPECT_EQ(form.Num.Text(), "-12,50");
    EXPECT_EQ(line().cursorPosition(), 3);
    person::type(form.Num, "-");
    EXPECT_EQ(line().cursorPosition(), 2);

    // A second separator moves the caret behind the one there; typing goes on among the decimals.
    prepare("12,50", 0);
    person::type(form.Num, ".");
    EXPECT_EQ(form.Num.Text(), "12,50");
    EXPECT_EQ(line().cursorPosition(), 3);
    person::type(form.Num, "9");
    EXPECT_EQ(form.Num.Text(), "12,95");
    EXPECT_EQ(beeps, 0);

    // With the whole text selected "-" replaces it.
    prepare("12,50");
    line().selectAll();
    person::type(form.Num, "-");
    EXPECT_EQ(form.Num.Text(), "-");
}

TEST_F(NumEditTest, ValueReadsDigitsSeparatorAndSign)
{
    const std::pair<QString, long double> cases[] = {
        { "1.234,5", 1234.5L }, { "-1.234,5", -1234.5L }, { "R$ 7,25", 7.25L }, { "1,2,3", 1.23L },
        { "abc", 0 }, { "-", 0 }, { "", 0 }, { "Num", 0 }, // the control's own name
    };
    for (const auto& [text, value] : cases) {
        form.Num.SetText(text);
        EXPECT_DOUBLE_EQ(double(form.Num.Value()), double(value)) << text.toStdString();
    }

    form.Num.SetValue(-1234.5L);
    EXPECT_EQ(form.Num.Text(), "-1234,50");
    form.Num.SetDecimals(0);
    EXPECT_EQ(form.Num.Text(), "-1235");
}

TEST_F(NumEditTest, PaintsSeparatorsOnlyWhileUnfocused)
{
    form.Num.SetText("1.234,5");
    EXPECT_EQ(form.Num.paintedText(), "1.234,50");
    form.Num.SetShowSeparator(false);
    EXPECT_EQ(form.Num.paintedText(), "1234,50");

    person::focus(form.Num);
    EXPECT_EQ(form.Num.Text(), "1234,50"); // plain value, all selected
    EXPECT_EQ(line().selectedText(), "1234,50");
    EXPECT_EQ(form.Num.paintedText(), "1234,50");
}

TEST_F(NumEditTest, LeavingOutsideTheRangeKeepsTheFocus)
{
    int outOfRange = 0;
    form.Num.OnOutOfRange = [&](ui::Component*) { ++outOfRange; };
    form.Num.SetMinValue(1);
    form.Num.SetMaxValue(10);
    int exits = 0;
    form.Num.OnExit = [&](ui::Component*) { ++exits; };

    for (const QString text : { "20", "0,5" }) {
        prepare(text);
        person::focus(form.Other);
        EXPECT_EQ(form.ActiveControl(), &form.Num) << text.toStdString();
        EXPECT_EQ(line().selectedText(), text);
    }
    EXPECT_EQ(outOfRange, 2);
    EXPECT_EQ(exits, 0);

    prepare("10");
    person::focus(form.Other);
    EXPECT_EQ(form.ActiveControl(), &form.Other);
    EXPECT_EQ(exits, 1);

    // Without a handler the box beeps; with both bounds 0 anything goes.
    form.Num.OnOutOfRange = nullptr;
    prepare("-3");
    person::focus(form.Other);
    EXPECT_EQ(form.ActiveControl(), &form.Num);
    EXPECT_EQ(beeps, 1);
    form.Num.SetMinValue(0);
    form.Num.SetMaxValue(0);
    prepare("-3000");
    person::focus(form.Other);
    EXPECT_EQ(form.ActiveControl(), &form.Other);
}

TEST_F(NumEditTest, FormKeyHandlersRunBeforeTheRules)
{
    // A key handler may turn a key into another one; the rules then see the new key.
    form.Num.OnKeyPress = [](ui::Component*, QChar& key) {
        if (key == QLatin1Char('x'))
            key = QLatin1Char('.');
    };
    prepare("12");
    person::type(form.Num, "x");
    EXPECT_EQ(form.Num.Text(), "12,");
    EXPECT_EQ(beeps, 0);
}

} // namespace
