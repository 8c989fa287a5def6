/*
 * Checks the controls, menus and colours from both sides: what code sets through the properties
 * and what a person does through the person helpers or raw Qt events. Most tests build controls on
 * a form, act on them, and compare the property read back with the state of the Qt widget beneath.
 * Handlers append to local lists, so the order and number of notifications are checked as well as
 * the final value. That difference matters: some changes notify when made by code, others only
 * when made by a person.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Each test gets a new form, which serves as owner and usually as parent. The controls are locals
// of the test body, so they are destroyed before the form.
class Controls : public ::testing::Test {
protected:
    Form form { nullptr, QStringLiteral("TF_Controles") };
};

// The part after the first semicolon decides whether Text keeps the mask's own characters: with 1
// the date reads "01/02/2024", with 0 the digits come back bare as "12345678000190". EditText
// shows them in both cases, with "_" for places not yet filled, so "8801" shows as "8801_-___".
// With nothing typed Text is empty even under 1, so an untouched date can be told from a partial
// one.
TEST_F(Controls, EditMaskTakesTheOriginalsPictures)
{
    const struct {
        const char* mask;
        const char* typed;
        const char* text;
        const char* shown;
    } cases[] = {
        { "99/99/9999;1;_", "01022024", "01/02/2024", "01/02/2024" },
        { "99.999.999/9999-99;0;_", "12345678000190", "12345678000190", "12.345.678/0001-90" },
        { "00000-000;0;_", "8801", "8801", "8801_-___" },
        { ">LL;0;_", "sp", "SP", "SP" },
        { "99/99/9999;1;_", "", "", "__/__/____" },
    };
    for (const auto& c : cases) {
        Edit edit(&form, QStringLiteral("E_Mascara"), &form);
        edit.SetEditMask(QString::fromLatin1(c.mask));
        person::type(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.Text(), QString::fromLatin1(c.text)) << c.mask;
        EXPECT_EQ(edit.EditText(), QString::fromLatin1(c.shown)) << c.mask;
    }
}

TEST_F(Controls, EditCharCaseLengthPasswordAndReadOnly)
{
    Edit edit(&form, QStringLiteral("E_Nome"), &form);
    edit.SetCharCase(ecUpperCase);
    edit.SetMaxLength(5);
    person::type(edit, QStringLiteral("joão da silva"));
    // Upper case and the limit act together: the first five characters of "joão da silva" are
    // "joão" and the space, so the space is kept.
    EXPECT_EQ(edit.Text(), "JOÃO ");
    edit.SetText(QStringLiteral("abc"));
    EXPECT_EQ(edit.Text(), "ABC");

    edit.SetPasswordChar(QLatin1Char('*'));
    // The password character changes only what is displayed; Text must go on giving the real
    // value.
    EXPECT_NE(static_cast<QLineEdit*>(edit.widget())->displayText(), "ABC");
    EXPECT_EQ(edit.Text(), "ABC");

    int changes = 0;
    edit.OnChange = [&](Component*) { ++changes; };
    edit.SetText(QStringLiteral("XYZ")); // code changes run the change handler as typing does
    EXPECT_EQ(changes, 1);
    edit.SetReadOnly(true);
    // Filling a read-only edit throws, so a script cannot believe it wrote something, while plain
    // typing is simply ignored as it would be at the keyboard.
    EXPECT_THROW(person::fill(edit, QStringLiteral("novo")), std::runtime_error);
    person::type(edit, QStringLiteral("Q"));
    EXPECT_EQ(edit.Text(), "XYZ");
}

TEST_F(Controls, ComboBoxChangeHandlerRunsForThePersonOnly)
{
    ComboBox combo(&form, QStringLiteral("CB_Operador"), &form);
    combo.SetStyle(csDropDownList);
    combo.SetItems({ "Contendo", "Iniciado", "Finalizado" });
    QStringList changes;
    combo.OnChange = [&](Component*) { changes << combo.Text(); };
    // Code may choose by index or by text, and each way updates the other reading. Neither runs
    // OnChange, unlike SetText on an edit.
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.Text(), "Finalizado");
    combo.SetText(QStringLiteral("Iniciado"));
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_TRUE(changes.isEmpty());
    person::choose(combo, QStringLiteral("Contendo"));
    EXPECT_EQ(changes, QStringList { "Contendo" });
    // Choosing a text that is not in the list is an error, not a silent miss.
    EXPECT_THROW(person::choose(combo, QStringLiteral("=")), std::runtime_error);
}

// The mode combo: items marked by their object value, drawn by the form's handler under the
// owner-drawn style; a person's pick closes the list and changes the choice, code does neither.
TEST_F(Controls, OwnerDrawnComboWithMarkedItems)
{
    ComboBox comboModo(&form, QStringLiteral("comboModo"), &form);
    comboModo.SetStyle(csDropDownList);
    comboModo.AddItem(QStringLiteral("Normal"));
    comboModo.AddItem(QStringLiteral("FS-DA"), 1);
    comboModo.AddItem(QStringLiteral("EPEC"));
    comboModo.SetItemIndex(0);
    // Only the text at position 1 changes; the object value 1 given with the item stays, and it is
    // what the drawing handler reads.
    comboModo.SetItemText(1, comboModo.Items()[1] + QStringLiteral(" (Desabilitado)"));
    EXPECT_EQ(comboModo.Items(), QStringList({ "Normal", "FS-DA (Desabilitado)", "EPEC" }));
    EXPECT_EQ(comboModo.ItemObject(1), 1);
    EXPECT_EQ(comboModo.ItemObject(2), 0);
    // A position past the end reads as 0, the same as an item added without a value.
    EXPECT_EQ(comboModo.ItemObject(7), 0);

    // The style changes while the form is shown; the choice stays.
    form.Show();
    comboModo.SetStyle(csOwnerDrawFixed);
    comboModo.SetItemHeight(18);
    EXPECT_EQ(comboModo.ItemIndex(), 0);
    EXPECT_EQ(comboModo.Text(), "Normal");
    QStringList drawn;
    comboModo.OnDrawItem
        = [&](ComboBox* Sender, int Index, QPainter& Canvas, const QRect& Rect, bool Selected) {
              // Index, mark and highlight in one string: the bool prints as 0 or 1, so "1:1:1" is
              // the second item, marked and highlighted.
              drawn << QStringLiteral("%1:%2:%3").arg(Index).arg(Sender->ItemObject(Index)).arg(Selected);
              Canvas.fillRect(Rect, Qt::white);
          };
    // The list's rows as its view paints them, the second one highlighted.
    auto* combo = static_cast<QComboBox*>(comboModo.widget());
    // Paints through the combo's item delegate without opening the list, so no popup is needed.
    // Three rows of 18 take 54 of the 60 pixels.
    const auto paintRows = [&] {
        QPixmap canvas(200, 60);
        QPainter painter(&canvas);
        for (int row = 0; row < combo->count(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 18, 200, 18);
            if (row == 1)
                option.state |= QStyle::State_Selected;
            combo->itemDelegate()->paint(&painter, option, combo->model()->index(row, 0));
        }
    };
    paintRows();
    EXPECT_EQ(drawn, QStringList({ "0:0:0", "1:1:1", "2:0:0" }));
    EXPECT_EQ(
        combo->itemDelegate()->sizeHint(QStyleOptionViewItem(), combo->model()->index(0, 0)).height(), 18);
    comboModo.OnDrawItem = nullptr; // taken away: drawn as usual
    drawn.clear();
    paintRows();
    EXPECT_TRUE(drawn.isEmpty());

    QStringList events;
    // Both handlers record the index they see. "closeup 2" before "change 2" shows that the list
    // closes first and that the new choice is already in place by then.
    comboModo.OnChange = [&](Component*) { events << "change " + QString::number(comboModo.ItemIndex()); };
    comboModo.OnCloseUp = [&](Component*) { events << "closeup " + QString::number(comboModo.ItemIndex()); };
    comboModo.SetItemIndex(2);
    comboModo.SetText(QStringLiteral("Normal"));
    // Three texts replace three, with the second one back to plain "FS-DA"; neither this nor the
    // changes of index, text and style may run a handler.
    comboModo.SetItems({ "Normal", "FS-DA", "EPEC" });
    comboModo.SetStyle(csDropDownList);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(comboModo.ItemObject(1), 1); // the same items, translated, keep their marks
    person::choose(comboModo, QStringLiteral("EPEC"));
    comboModo.SetStyle(csOwnerDrawFixed);
    person::choose(comboModo, QStringLiteral("FS-DA"));
    EXPECT_EQ(events, QStringList({ "closeup 2", "change 2", "closeup 1", "change 1" }));
}

// A click comes with every item checked, by code or by a person; clearing the choice checks none
// and clicks nothing.
TEST_F(Controls, RadioGroupClickRunsOnEveryItemChosen)
{
    RadioGroup group(&form, QStringLiteral("RG_Origem"), &form);
    group.SetItems({ "Nota", "Outros" });
    QList<int> clicks;
    group.OnClick = [&](Component*) { clicks << group.ItemIndex(); };
    // The first call checks item 1 and clicks; the second finds it already checked and does not.
    // The person's pick of 0 clicks, the pick under read-only is ignored, and clearing is silent.
    // Setting 0 again after the clearing is a new choice, which gives 1, 0, 0.
    group.SetItemIndex(1);
    group.SetItemIndex(1);
    person::choose(group, 0);
    group.SetReadOnly(true);
    person::choose(group, 1);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(0);
    EXPECT_EQ(clicks, (QList<int> { 1, 0, 0 }));
    EXPECT_EQ(group.ItemIndex(), 0);
}

TEST_F(Controls, RadioItemsEnabledByPositionAndDrawnBoldOrNormal)
{
    RadioGroup rg_Origem(&form, QStringLiteral("rg_Origem"), &form);
    rg_Origem.SetItems({ "M", "T", "A", "D", "P" });
    rg_Origem.SetItemEnabled(2, false);
    EXPECT_FALSE(rg_Origem.ItemEnabled(2));
    EXPECT_FALSE(rg_Origem.button(2)->isEnabled());
    EXPECT_TRUE(rg_Origem.ItemEnabled(3));
    // Asking about a position that does not exist answers false, while setting one throws: the
    // five items end at position 4.
    EXPECT_FALSE(rg_Origem.ItemEnabled(9));
    EXPECT_THROW(rg_Origem.SetItemEnabled(5, false), std::out_of_range);

    // A person cannot choose the disabled item, even by the button itself; code still can.
    person::choose(rg_Origem, 1);
    EXPECT_THROW(person::choose(rg_Origem, 2), std::runtime_error);
    // Goes around the helper's own check: Qt ignores click() on a disabled button, so item 1 stays
    // chosen.
    static_cast<QAbstractButton*>(rg_Origem.button(2))->click();
    EXPECT_EQ(rg_Origem.ItemIndex(), 1);
    rg_Origem.SetItemIndex(2);
    EXPECT_EQ(rg_Origem.ItemIndex(), 2);

    // The same items keep their states; another list of items starts all enabled.
    rg_Origem.SetItems({ "m", "t", "a", "d", "p" });
    EXPECT_FALSE(rg_Origem.ItemEnabled(2));
    rg_Origem.SetItems({ "M", "T", "A", "D", "P", "O", "L" });
    EXPECT_TRUE(rg_Origem.ItemEnabled(2));

    // The group's font reaches every item, also switched at run time.
    rg_Origem.Font().SetStyle(fsBold);
    // Covers all seven buttons, which were made by the last SetItems, after the group itself.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(rg_Origem.button(i)->font().bold()) << i;
    rg_Origem.Font().SetStyle(0);
    EXPECT_FALSE(rg_Origem.button(0)->font().bold());
}

TEST_F(Controls, SpinEditKeepsItsValueInRange)
{
    SpinEdit edLinha(&form, QStringLiteral("edLinha"), &form);
    EXPECT_EQ(edLinha.ClassName(), "TcxSpinEdit");
    QList<int> changes;
    edLinha.OnChange = [&](Component*) { changes << edLinha.Value(); };
    edLinha.SetValue(-5000); // no bounds while both are 0
    EXPECT_EQ(edLinha.Value(), -5000);
    // Raising the lower bound moves the value of -5000 into range. The two bounds together add one
    // entry to the changes, the 1, so the value does not pass through others on its way.
    edLinha.SetMinValue(1);
    edLinha.SetMaxValue(99);
    EXPECT_EQ(edLinha.Value(), 1);
    // A value above the bound is cut to 99, and the handler sees 99, not 150.
    edLinha.SetValue(150);
    EXPECT_EQ(edLinha.Value(), 99);
    edLinha.SetText(QStringLiteral("12"));
    EXPECT_EQ(edLinha.Text(), "12");
    EXPECT_EQ(changes, (QList<int> { -5000, 1, 99, 12 }));
}

TEST_F(Controls, LogPanelAppendsColouredLinesAndKeepsTheLastInView)
{
    RichEdit log(&form, QStringLiteral("RE_Log"), &form);
    // Sixty pixels cannot show 31 lines, so being at the end afterwards means the panel scrolled
    // as lines were added.
    log.SetBounds(0, 0, 200, 60);
    for (int i = 0; i < 30; ++i)
        log.Append(QStringLiteral("Linha %1").arg(i));
    log.Append(QStringLiteral("Rejeição 204: duplicidade"), clRed, true);
    ASSERT_EQ(log.LineCount(), 31);
    EXPECT_EQ(log.Line(30), "Rejeição 204: duplicidade");
    EXPECT_EQ(log.LineColor(30), clRed);
    EXPECT_TRUE(log.LineBold(30));
    // Sent through QColor and back because clWindowText names a system colour, while the line
    // reports the plain colour it resolved to.
    EXPECT_EQ(log.LineColor(0), fromQColor(toQColor(clWindowText)));
    EXPECT_FALSE(log.LineBold(0));
    EXPECT_TRUE(log.atEnd());
}

TEST_F(Controls, LogPanelKeepsEveryAppendedLineEmptyOnesIncluded)
{
    RichEdit log(&form, QStringLiteral("RE_Log"), &form);
    EXPECT_EQ(log.LineCount(), 0);
    // An empty first line is the hard case: it must count as a line, with its own colour and
    // weight, although the text looks the same as that of an empty log.
    log.Append(QString(), clRed, true);
    log.Append(QStringLiteral("Lote 12 enviado"));
    log.Append(QString());
    ASSERT_EQ(log.LineCount(), 3);
    EXPECT_EQ(log.Line(0), "");
    EXPECT_EQ(log.LineColor(0), clRed);
    EXPECT_TRUE(log.LineBold(0));
    EXPECT_EQ(log.Line(1), "Lote 12 enviado");
    // The bold of the line before must not carry over to one appended without it.
    EXPECT_FALSE(log.LineBold(1));
    EXPECT_EQ(log.Line(2), "");

    // Emptied, the log starts over; a text set holds its lines, an empty one none.
    log.Clear();
    EXPECT_EQ(log.LineCount(), 0);
    log.Append(QString());
    EXPECT_EQ(log.LineCount(), 1);
    log.SetText(QStringLiteral("Início\nFim"));
    EXPECT_EQ(log.LineCount(), 2);
    log.Append(QStringLiteral("Depois"));
    EXPECT_EQ(log.Line(2), "Depois");
    log.SetText(QString());
    EXPECT_EQ(log.LineCount(), 0);
    log.Append(QStringLiteral("Primeira"));
    EXPECT_EQ(log.LineCount(), 1);
    EXPECT_EQ(log.Line(0), "Primeira");
}

// System colours resolve to fixed values, for example clBtnFace to 240, 240, 240, so the checks do
// not depend on the desktop's theme. The unequal parts 1, 2, 3 would show red and blue exchanged,
// and they are tried in both directions.
TEST(Colours, OriginalsValuesAndSystemColours)
{
    const struct {
        TColor colour;
        QColor expected;
    } cases[] = {
        { clRed, QColor(255, 0, 0) },
        { clNavy, QColor(0, 0, 128) },
        { RGB(1, 2, 3), QColor(1, 2, 3) },
        { clWindow, QColor(255, 255, 255) },
        { clBtnFace, QColor(240, 240, 240) },
        { clMenu, QColor(240, 240, 240) },
        { clWindowText, QColor(0, 0, 0) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(toQColor(c.colour), c.expected) << std::hex << c.colour;
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
}

TEST_F(Controls, FontColourAndStyleReachTheWidget)
{
    Label label(&form, QStringLiteral("L_Situacao"), &form);
    // Styles are flags joined with |, and SetStyle replaces the whole set, so both have to be
    // given at once.
    label.Font().SetStyle(fsBold | fsStrikeOut);
    label.Font().SetColor(clRed);
    EXPECT_TRUE(label.widget()->font().bold());
    EXPECT_TRUE(label.widget()->font().strikeOut());
    EXPECT_EQ(label.widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    label.SetColor(clYellow);
    // The control's colour goes to the background role of the palette and the font's colour to the
    // text role, so one can change without the other.
    EXPECT_EQ(label.widget()->palette().color(QPalette::Window), QColor(255, 255, 0));
}

// Reading accepts longer names than writing gives: "Insert" becomes VK_INSERT and is written back
// as "Ins". The other rows come back as they were. A letter key is its capital's character code,
// as with 'S'.
TEST(ShortCuts, TextsRoundTrip)
{
    const struct {
        const char* text;
        Word key;
        ShiftState shift;
        const char* canonical;
    } cases[] = {
        { "Insert", VK_INSERT, 0, "Ins" },
        { "Ctrl+S", 'S', ssCtrl, "Ctrl+S" },
        { "Esc", VK_ESCAPE, 0, "Esc" },
        { "Alt+Enter", VK_RETURN, ssAlt, "Alt+Enter" },
        { "Ctrl+Del", VK_DELETE, ssCtrl, "Ctrl+Del" },
        { "F3", VK_F3, 0, "F3" },
        { "Shift+F12", VK_F12, ssShift, "Shift+F12" },
        { "Enter", VK_RETURN, 0, "Enter" },
    };
    for (const auto& c : cases) {
        const ShortCut s = TextToShortCut(QString::fromLatin1(c.text));
        EXPECT_EQ(s.key, c.key) << c.text;
        EXPECT_EQ(s.shift, c.shift) << c.text;
        EXPECT_EQ(ShortCutToText(s), QString::fromLatin1(c.canonical));
    }
    // An unknown key or an empty text gives a short cut that tests as false, which callers can
    // check before using it.
    EXPECT_FALSE(TextToShortCut(QStringLiteral("Hyper+Q")));
    EXPECT_FALSE(TextToShortCut(QString()));
}

// A control's widget made on its parent's widget takes the parent's font while it is the same; the
// control's own font and colours stay when the parent's change or the control moves to another.
TEST_F(Controls, AControlKeepsItsOwnFontAndColoursWhenItsParentsChange)
{
    Panel panel(&form, QStringLiteral("Panel_Cabecalho"), &form);
    Panel other(&form, QStringLiteral("Panel_Rodape"), &form);
    // Set before the label moves in, so a label that took its new parent's font would show 14
    // instead of 8.
    other.Font().SetSize(14);
    Label plain(&form, QStringLiteral("L_Titulo"), &panel);
    Label red(&form, QStringLiteral("L_Aviso"), &panel);
    Label blue(&form, QStringLiteral("L_Nota"), &panel);
    Label moved(&form, QStringLiteral("L_Movido"), &form);
    red.Font().SetColor(clRed);
    blue.Font().SetColor(clBlue);
    // Changed after the labels were made, since this is when Qt would pass the panel's font and
    // palette down to child widgets.
    panel.Font().SetStyle(fsBold);
    panel.Font().SetSize(12);
    panel.SetColor(clYellow);
    moved.SetParent(&other);
    EXPECT_TRUE(panel.widget()->font().bold());
    for (const Label* l : { &plain, &red, &blue, &moved }) {
        EXPECT_FALSE(l->widget()->font().bold()) << l->Name().toStdString();
        EXPECT_EQ(l->widget()->font().pointSize(), 8) << l->Name().toStdString();
    }
    EXPECT_EQ(red.widget()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(blue.widget()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The two labels must agree on a background, and the next check makes sure it is not the
    // panel's yellow.
    EXPECT_EQ(
        red.widget()->palette().color(QPalette::Window), blue.widget()->palette().color(QPalette::Window));
    EXPECT_NE(red.widget()->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(Controls, AlignedControlsShareTheirParent)
{
    form.SetBounds(0, 0, 300, 200);
    Panel top(&form, QStringLiteral("Panel_Top"), &form);
    top.SetHeight(37);
    top.SetAlign(alTop);
    Panel bottom(&form, QStringLiteral("Panel_Bottom"), &form);
    bottom.SetHeight(20);
    bottom.SetAlign(alBottom);
    Panel client(&form, QStringLiteral("Panel_Client"), &form);
    client.SetAlign(alClient);
    // The client panel takes what the others leave: 200 less 37 above and 20 below is 143,
    // starting at 37.
    EXPECT_EQ(QRect(client.Left(), client.Top(), client.Width(), client.Height()), QRect(0, 37, 300, 143));
    // A hidden control gives up its strip at once: the client moves to 0 and grows to 180, which
    // is 200 less 20.
    top.Hide();
    EXPECT_EQ(client.Top(), 0);
    EXPECT_EQ(client.Height(), 180);
    form.SetWidth(500);
    EXPECT_EQ(bottom.Width(), 500);
}

// The tool bar of the invoice list: buttons and dividers created in one order, laid out by their
// tags the way the forms do it (each tag in turn moved to the running left position).
TEST_F(Controls, ToolBarFollowsTheLeftPositionsTheTagLayoutGivesAndClosesGaps)
{
    ToolBar bar(&form, QStringLiteral("ToolBar1"), &form);
    struct Item {
        const char* name;
        int tag;
        bool divider;
    };
    const Item items[] = { { "B_Novo", 0, false }, { "B_Altera", 1, false }, { "B_Exclui", 2, false },
        { "B_Filtro", 6, false }, { "B_Sair", 8, false }, { "btnLocaliza", 4, false },
        { "BtneDoc", 10, false }, { "ToolButton7", 3, true }, { "ToolButton6", 7, true },
        { "ToolButton2", 11, true }, { "B_Print", 5, false } };
    // Keeps the order of the table, which the checks below use: position 7 is ToolButton7, and the
    // last one is B_Print. Declared after the bar, so the buttons are destroyed before it.
    std::vector<std::unique_ptr<ToolButton>> buttons;
    for (const Item& item : items) {
        auto b = std::make_unique<ToolButton>(&form, QString::fromLatin1(item.name), &bar);
        b->SetTag(item.tag);
        // The caption drops the first two characters of the name and adds the accelerator mark:
        // "B_Novo" becomes "&Novo", which is what gives it its glyph. Dividers get no caption.
        if (item.divider)
            b->SetStyle(tbsDivider);
        else
            b->SetCaption(QStringLiteral("&") + QString::fromLatin1(item.name).mid(2));
        b->SetWidth(item.divider ? 8 : 60);
        buttons.push_back(std::move(b));
    }
    buttons.back()->Hide();
    auto layOutByTag = [&] {
        int left = 0;
        // With eleven children the tags tried are 0 to 10. No button has tag 9, and ToolButton2,
        // with tag 11, is not moved here, so its place at the end comes from the bar.
        for (int tag = 0; tag < int(bar.children().size()); ++tag)
            for (Control* c : bar.children())
                if (c->Tag() == tag) {
                    // A hidden button is neither moved nor counted. With B_Print hidden,
                    // btnLocaliza stands at 188, three buttons of 60 and a divider of 8, and
                    // B_Filtro follows at 248.
                    if (c->Visible()) {
                        c->SetLeft(left);
                        left += c->Width();
                    }
                    break;
                }
    };
    layOutByTag();
    // Reads the order from the positions themselves, not from the bar's list, and checks on the
    // way that each control starts exactly where the one before it ends.
    auto order = [&] {
        std::vector<const Control*> shown;
        for (const auto& b : buttons)
            if (b->Visible())
                shown.push_back(b.get());
        std::sort(shown.begin(), shown.end(),
            [](const Control* a, const Control* b) { return a->Left() < b->Left(); });
        QStringList names;
        int right = 0;
        for (const Control* c : shown) {
            EXPECT_EQ(c->Left(), right) << c->Name().toStdString() << " leaves a gap or overlaps";
            right = c->Left() + c->Width();
            names << c->Name();
        }
        return names;
    };
    EXPECT_EQ(order(),
        (QStringList { "B_Novo", "B_Altera", "B_Exclui", "ToolButton7", "btnLocaliza", "B_Filtro",
            "ToolButton6", "B_Sair", "BtneDoc", "ToolButton2" }));

    // Shown again, the printing button takes its tag's place once the layout runs again; hidden, it
    // leaves no gap.
    buttons.back()->Show();
    layOutByTag();
    // Tag 5 comes right after the 4 of btnLocaliza, although B_Print was the last button created.
    EXPECT_EQ(order().indexOf("B_Print"), order().indexOf("btnLocaliza") + 1);
    buttons.back()->Hide();
    EXPECT_FALSE(order().contains("B_Print"));

    // A divider is a line, never a button with a caption or a glyph.
    auto* divider = static_cast<QToolButton*>(buttons[7]->widget());
    EXPECT_TRUE(divider->text().isEmpty());
    EXPECT_TRUE(divider->icon().isNull());
    EXPECT_FALSE(static_cast<QToolButton*>(buttons[0]->widget())->icon().isNull()) << "Novo has a glyph";
}

// Buttons nobody places stand in the order they were added, also when each is sized as it comes
// (the record forms' Novo, Grava, Sair).
TEST_F(Controls, ToolBarButtonsNobodyPlacesStandInTheOrderTheyWereAdded)
{
    ToolBar bar(&form, QStringLiteral("ToolBar1"), &form);
    SpeedButton novo(&form, QStringLiteral("B_Novo"), &bar);
    SpeedButton grava(&form, QStringLiteral("B_Grava"), &bar);
    SpeedButton sair(&form, QStringLiteral("B_Sair"), &bar);
    // Each width change moves the buttons after it, so the positions must come out as multiples of
    // 76 without anyone setting Left.
    for (SpeedButton* b : { &novo, &grava, &sair })
        b->SetWidth(76);
    EXPECT_EQ(novo.Left(), 0);
    EXPECT_EQ(grava.Left(), 76);
    EXPECT_EQ(sair.Left(), 152);
    SpeedButton novoDepois(&form, QStringLiteral("B_Depois"), &bar);
    // Three buttons of 76 end at 228; a button added after the layout has settled goes there and
    // not to the front.
    EXPECT_EQ(novoDepois.Left(), 228);
}

TEST(ProgressBars, StepWrapsPastTheEnd)
{
    Form form(nullptr);
    ProgressBar bar(&form, QStringLiteral("ProgressBar1"));
    bar.SetMax(25);
    // Two steps reach 20, so a step is 10. The third would reach 30, which is past 25, and the bar
    // carries on from the remaining 5.
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 20);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 5);
}

TEST(Timers, RunFromTheEventLoopWhileEnabled)
{
    Timer timer(nullptr, QStringLiteral("Timer1"));
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](Component*) {
        // Thrown on the second tick only, so reaching a third proves that the timer went on.
        if (++ticks == 2)
            throw Abort(); // a tick's error does not stop the timer or escape
    };
    QElapsedTimer clock;
    clock.start();
    // The ticks come from the event loop, so it has to be run here; the 5 seconds keep a dead
    // timer from hanging the test.
    while (ticks < 3 && clock.elapsed() < 5000)
        application().ProcessMessages();
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    const int stopped = ticks;
    // Also takes in a tick that was already waiting when the timer was disabled: it must not be
    // delivered either.
    for (int i = 0; i < 20; ++i)
        application().ProcessMessages();
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Controls, TypingKeepsCharactersOutsideTheBasicPlane)
{
    Edit edit(&form, QStringLiteral("E_Obs"), &form);
    // The ox and the double-struck A each take two QChar units, so typing unit by unit must not
    // lose or split a pair.
    const QString text = QStringLiteral("boi 🐂 em 𝔸 ok");
    person::type(edit, text);
    EXPECT_EQ(edit.Text(), text);
}

// A label's widget has no click: a left press released over it is one, a right button, a release
// outside it and the second press of a double click are not.
TEST_F(Controls, LabelClickedByTheMouse)
{
    Label label(&form, QStringLiteral("Label1"), &form);
    label.SetCaption(QStringLiteral("Chave de Acesso"));
    label.SetBounds(10, 10, 120, 16);
    int clicks = 0;
    int duplos = 0;
    label.OnClick = [&](Component*) { ++clicks; };
    label.OnDblClick = [&](Component*) { ++duplos; };
    QWidget* w = label.widget();
    // Delivers the event directly to the widget, without a real pointer. A release reports no
    // button as still held, as Qt does, so the button that changed and the buttons held are passed
    // apart.
    const auto envia = [w](QEvent::Type tipo, Qt::MouseButton botao, QPointF em) {
        QMouseEvent e(tipo, em, w->mapToGlobal(em), botao,
            tipo == QEvent::MouseButtonRelease ? Qt::NoButton : botao, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const QPointF dentro(5, 5);
    envia(QEvent::MouseButtonPress, Qt::LeftButton, dentro);
    envia(QEvent::MouseButtonRelease, Qt::LeftButton, dentro);
    EXPECT_EQ(clicks, 1);
    envia(QEvent::MouseButtonPress, Qt::RightButton, dentro);
    envia(QEvent::MouseButtonRelease, Qt::RightButton, dentro);
    envia(QEvent::MouseButtonPress, Qt::LeftButton, dentro);
    // The point at x 500 lies outside the label, which is 120 wide: the press began on it, but
    // letting go elsewhere cancels the click.
    envia(QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(500, 5));
    EXPECT_EQ(clicks, 1);
    envia(QEvent::MouseButtonPress, Qt::LeftButton, dentro);
    envia(QEvent::MouseButtonRelease, Qt::LeftButton, dentro);
    // Qt sends the double click in place of the second press. The release after it must not count
    // as another click, so the whole sequence adds one click and one double click.
    envia(QEvent::MouseButtonDblClick, Qt::LeftButton, dentro);
    envia(QEvent::MouseButtonRelease, Qt::LeftButton, dentro);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(duplos, 1);
    person::click(label);
    EXPECT_EQ(clicks, 3);
}

TEST(MenuItems, DisabledItemOrParentIsNotClicked)
{
    Form form(nullptr);
    MainMenu menu(&form, QStringLiteral("MainMenu1"));
    MenuItem cadastro(&form, QStringLiteral("Cadastro1"), &menu);
    MenuItem novo(&form, QStringLiteral("Novo1"), &cadastro);
    novo.SetShortCut(QStringLiteral("Insert"));
    form.SetMenu(&menu);
    int clicks = 0;
    novo.OnClick = [&](Component*) { ++clicks; };
    // The short cut was set as "Insert" and is pressed as "Ins": both texts stand for the same
    // key.
    person::press(form, QStringLiteral("Ins"));
    EXPECT_EQ(clicks, 1);
    // Only the parent is disabled, yet its child must not run. The short cut is then ignored
    // quietly, while clicking the item throws.
    cadastro.SetEnabled(false);
    person::press(form, QStringLiteral("Ins"));
    EXPECT_THROW(person::click(novo), std::runtime_error);
    EXPECT_EQ(clicks, 1);
}

// A "-" item is a plain line: the menu's style draws a separator that has a text as a titled section.
TEST(MenuItems, ADashCaptionIsALineWithoutText)
{
    Form form(nullptr);
    PopupMenu popup(&form, QStringLiteral("PopupMenu1"));
    MenuItem copia(&form, QStringLiteral("Copia1"), &popup);
    MenuItem linha(&form, QStringLiteral("N1"), &popup);
    copia.SetCaption(QStringLiteral("Copiar"));
    linha.SetCaption(QStringLiteral("-"));
    EXPECT_TRUE(linha.IsLine());
    // The caption still reads "-" for code that looks at it, though the Qt action beneath carries
    // no text.
    EXPECT_EQ(linha.Caption(), QStringLiteral("-"));
    // Stops the test if the line made no action, since the next statement takes the second one by
    // position.
    ASSERT_EQ(popup.qmenu()->actions().size(), 2);
    QAction* separador = popup.qmenu()->actions().at(1);
    EXPECT_TRUE(separador->isSeparator());
    EXPECT_TRUE(separador->text().isEmpty());
}

// The tool bar's buttons show a glyph for every usual caption, accented ones too.
TEST(ToolBarGlyphs, UsualCaptionsHaveAGlyph)
{
    // Qt needs its application object before it can make pixmaps, and this test creates no form
    // beforehand.
    ensureQt();
    // The accelerator mark may stand inside the word, as in "Im&prime", so the lookup has to see
    // past it. The texts are read as UTF-8 for the accent in "Rela&tório".
    for (const char* caption : { "&Novo", "&Recibo", "Rela&tório", "Excel", "Im&prime", "&Sair" })
        EXPECT_FALSE(standardGlyph(QString::fromUtf8(caption)).isNull()) << caption;
    // A caption without a glyph gives a null one, so callers can tell and show the text alone.
    EXPECT_TRUE(standardGlyph(QStringLiteral("Posicionar")).isNull());
}

} // namespace
