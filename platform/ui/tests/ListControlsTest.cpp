// List box, list view, image, splitter, the date edit's check box and item lists given again in
// another language, driven as a person drives them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Person.h"
#include "platform/ui/Render.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;

// Sends mouse events straight to Qt widgets and compares what the wrapped controls report with
// what the widgets beneath them show. The fixture gives each test a fresh, shown form, and the
// tests declare their controls as locals, so the controls are destroyed before the form that owns
// them. A typical test sets state from code, checks that no handler ran, then acts as the person
// and expects the handler to run. Events go through sendEvent, which returns after delivery, so
// results can be read on the next line without spinning the event loop.
void mouse(
    QWidget* target, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt reports the buttons still held after the event: none on a release, the left one on a
    // press, a double click or a move. A move without a held button would read as hovering and not
    // as a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

// Sends both halves, because a widget may act on the press or on the release. The point is in the
// target's own coordinates, so for item views the target must be the viewport, where
// visualItemRect measures.
void click(QWidget* target, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(target, QEvent::MouseButtonPress, at, modifiers);
    mouse(target, QEvent::MouseButtonRelease, at, modifiers);
}

class Controls2 : public ::testing::Test {
protected:
    // Sizes and shows the form before a test body adds controls. The 500 by 400 area is also what
    // client-aligned controls fill.
    void SetUp() override
    {
        form.SetBounds(0, 0, 500, 400);
        form.Show();
    }
    Form form { nullptr, QStringLiteral("TF_Controles") };
};

TEST_F(Controls2, ListBoxRunsItsClickForThePersonsChoiceOnly)
{
    ListBox lbCampos(&form, QStringLiteral("lbCampos"));
    lbCampos.SetBounds(0, 0, 150, 120);
    EXPECT_EQ(lbCampos.ClassName(), "TListBox");
    QStringList clicked;
    // value() gives an empty string for an index outside the list, so a click that ran with no
    // choice would add an empty entry and fail the comparison below instead of crashing.
    lbCampos.OnClick = [&](Component*) { clicked << lbCampos.Items().value(lbCampos.ItemIndex()); };
    lbCampos.SetItems({ QStringLiteral("NOTA"), QStringLiteral("FORNECEDOR"), QStringLiteral("EMISSAO") });
    lbCampos.SetItemIndex(1);
    // Neither filling the list nor choosing index 1 from code may run OnClick.
    EXPECT_TRUE(clicked.isEmpty());
    auto* list = static_cast<QListWidget*>(lbCampos.widget());
    click(list->viewport(), list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(clicked, QStringList { QStringLiteral("EMISSAO") });
    EXPECT_EQ(lbCampos.ItemIndex(), 2);

    // The list given again in another language keeps the choice.
    lbCampos.SetItems({ QStringLiteral("NÚMERO"), QStringLiteral("PROVEEDOR"), QStringLiteral("EMISIÓN") });
    // Index 2 stood for EMISSAO and now stands for EMISIÓN: the choice is kept by position, as the
    // texts no longer match.
    EXPECT_EQ(lbCampos.ItemIndex(), 2);

    lbCampos.SetMultiSelect(true);
    lbCampos.SetSelected(0, true);
    // Control adds to the selection where a plain click would replace it. Index 2 is still chosen
    // from before, index 0 was added by code and index 1 comes from this click, which makes three.
    click(list->viewport(), list->visualItemRect(list->item(1)).center(), Qt::ControlModifier);
    EXPECT_EQ(lbCampos.SelCount(), 3);
    EXPECT_TRUE(lbCampos.Selected(1));
    lbCampos.SetSorted(true);
    // Sorting puts EMISIÓN before NÚMERO and PROVEEDOR, so item 0 is no longer the one given
    // first.
    EXPECT_EQ(lbCampos.Items().first(), "EMISIÓN");
    lbCampos.DeleteItem(0);
    EXPECT_EQ(lbCampos.Count(), 2);
}

TEST_F(Controls2, ListViewShowsTheAttachmentsInColumns)
{
    ListView lvAnexos(&form, QStringLiteral("lvAnexos"));
    lvAnexos.SetBounds(0, 0, 300, 150);
    lvAnexos.AddColumn(QStringLiteral("Arquivo"), 200);
    lvAnexos.AddColumn(QStringLiteral("Tamanho"), 80);
    EXPECT_EQ(lvAnexos.ClassName(), "TListView");
    // Only the first element names std::pair; the second brace list is converted to that type.
    for (const auto& [file, size] : { std::pair { "nota.pdf", "12 KB" }, { "xml.zip", "3 KB" } }) {
        ListItem* item = lvAnexos.AddItem(QString::fromLatin1(file));
        item->AddSubItem(QString::fromLatin1(size));
        // The data carries the full path beside the visible caption, so the handler below can tell
        // the two apart. No such file has to exist.
        item->SetData(QStringLiteral("/tmp/%1").arg(QString::fromLatin1(file)));
    }
    auto* tree = static_cast<QTreeWidget*>(lvAnexos.widget());
    // The caption fills column 0, so the first sub-item lands in column 1, under the second
    // header.
    EXPECT_EQ(tree->headerItem()->text(1), "Tamanho");
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "3 KB");
    EXPECT_EQ(lvAnexos.Selected(), nullptr);

    QStringList opened;
    lvAnexos.OnDblClick = [&](Component*) {
        // Selected() is null while nothing is chosen, as the check just above shows, so the
        // handler must test it before reading the data.
        if (ListItem* item = lvAnexos.Selected())
            opened << item->Data().toString();
    };
    const QPoint at = tree->visualItemRect(tree->topLevelItem(1)).center();
    // The single click comes first, as with a real mouse: it selects the row that the handler
    // reads, and a Qt item view takes a double click only on the item that was pressed before.
    click(tree->viewport(), at);
    mouse(tree->viewport(), QEvent::MouseButtonDblClick, at);
    EXPECT_EQ(opened, QStringList { QStringLiteral("/tmp/xml.zip") });
    EXPECT_EQ(lvAnexos.Selected()->Caption(), "xml.zip");
    EXPECT_EQ(lvAnexos.Selected()->SubItems(), QStringList { QStringLiteral("3 KB") });

    lvAnexos.DeleteItem(0);
    EXPECT_EQ(lvAnexos.ItemCount(), 1);
    // Indexes close up after a deletion: xml.zip was item 1 and is now item 0.
    EXPECT_EQ(lvAnexos.Items(0)->Index(), 0);
    EXPECT_EQ(lvAnexos.Items(0)->Caption(), "xml.zip");
    lvAnexos.Clear();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(Controls2, ImageDrawsItsPictureAtItsSizeStretchedOrCentred)
{
    QTemporaryDir dir;
    // At 20 by 10 the picture has the same 2:1 shape as the 100 by 50 control, so a proportional
    // stretch fills the control exactly, without margins.
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("erro.png"));
    ASSERT_TRUE(red.save(path));
    Image imgErro(&form, QStringLiteral("imgErro"));
    imgErro.SetBounds(10, 10, 100, 50);
    EXPECT_EQ(imgErro.ClassName(), "TImage");
    // A failed load returns false and leaves the image empty; it does not throw.
    EXPECT_FALSE(imgErro.LoadFromFile(dir.filePath(QStringLiteral("nenhum.png"))));
    EXPECT_TRUE(imgErro.Empty());
    ASSERT_TRUE(imgErro.LoadFromFile(path));
    const struct {
        bool stretch;
        bool center;
        bool proportional;
        QRect rect;
    } cases[] = {
        { false, false, false, QRect(0, 0, 20, 10) },
        { false, true, false, QRect(40, 20, 20, 10) },
        { true, false, false, QRect(0, 0, 100, 50) },
        { true, true, true, QRect(0, 0, 100, 50) },
    };
    // The expected rectangles are relative to the control. Centred, the picture starts at (100 -
    // 20) / 2 = 40 and (50 - 10) / 2 = 20.
    for (const auto& c : cases) {
        imgErro.SetStretch(c.stretch);
        imgErro.SetCenter(c.center);
        imgErro.SetProportional(c.proportional);
        EXPECT_EQ(imgErro.pictureRect(), c.rect) << c.stretch << c.center;
    }
    // The loop ends with all three flags on, so stretching is turned off to get the small centred
    // picture back. Proportional stays on.
    imgErro.SetStretch(false);
    imgErro.SetCenter(true);
    const QImage shot = renderImage(form);
    // The control sits at (10, 10) in the form, so the centred picture covers x 50 to 69 and y 30
    // to 39. The pixel (60, 35) lies inside it, while (15, 15) is within the control but outside
    // the picture.
    EXPECT_EQ(shot.pixelColor(10 + 50, 10 + 25), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(10 + 5, 10 + 5), QColor(Qt::red));
}

TEST_F(Controls2, DraggingTheSplitterResizesTheControlBesideItWithinTheMinimum)
{
    Panel pnlCampos(&form, QStringLiteral("pnlCampos"));
    pnlCampos.SetWidth(150);
    pnlCampos.SetAlign(alLeft);
    Splitter Splitter1(&form, QStringLiteral("Splitter1"));
    // A left of 160 lies beyond the panel's width of 150, which puts the bar to the right of the
    // panel. After the layout it closes up to 150.
    Splitter1.SetLeft(160);
    Splitter1.SetAlign(alLeft);
    Memo meSQL(&form, QStringLiteral("meSQL"));
    meSQL.SetAlign(alClient);
    form.realign();
    // The drag below only makes sense if the splitter has picked the panel as its neighbour, so a
    // mismatch ends the test here.
    ASSERT_EQ(Splitter1.resizedControl(), &pnlCampos);
    EXPECT_EQ(Splitter1.Left(), 150);

    int moved = 0;
    Splitter1.OnMoved = [&](Component*) { ++moved; };
    QWidget* bar = Splitter1.widget();
    // The grip point goes from x 1 to x 41, a drag of 40, which takes the panel from 150 to 190.
    mouse(bar, QEvent::MouseButtonPress, QPoint(1, 10));
    mouse(bar, QEvent::MouseMove, QPoint(41, 10));
    mouse(bar, QEvent::MouseButtonRelease, QPoint(41, 10));
    EXPECT_EQ(pnlCampos.Width(), 190);
    EXPECT_EQ(Splitter1.Left(), 190);
    // The memo begins after the bar: 190 plus the bar's 3 pixels.
    EXPECT_EQ(meSQL.Left(), 193);
    // The whole press, move and release counts as one move.
    EXPECT_EQ(moved, 1);
    // Neither side goes below the minimum.
    Splitter1.dragBy(-1000);
    EXPECT_EQ(pnlCampos.Width(), Splitter1.MinSize());
    Splitter1.dragBy(1000);
    // Pulled the other way, the limit protects the client-aligned memo on the far side, not the
    // panel.
    EXPECT_EQ(meSQL.Width(), Splitter1.MinSize());
}

TEST_F(Controls2, TheDateEditsCheckBoxSaysWhetherADateIsChosen)
{
    DateTimePicker dtpInicio(&form, QStringLiteral("dtpInicio"));
    dtpInicio.SetDate(QDate(2025, 3, 1));
    // There is no check box until it is asked for, so the pointer has to be fetched after
    // SetShowCheckbox.
    EXPECT_EQ(dtpInicio.checkBox(), nullptr);
    dtpInicio.SetShowCheckbox(true);
    QCheckBox* box = dtpInicio.checkBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    int changes = 0;
    dtpInicio.OnChange = [&](Component*) { ++changes; };
    // QCheckBox::click() acts as the person's click does, so OnChange is expected to run, unlike
    // with SetChecked below.
    box->click();
    EXPECT_FALSE(dtpInicio.Checked());
    EXPECT_EQ(changes, 1);
    auto* inner = dtpInicio.widget()->findChild<QLineEdit*>();
    EXPECT_FALSE(inner->isEnabled());
    dtpInicio.SetChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_EQ(changes, 1); // code changes no handler
    // Clearing the check box only disables the field; the date is still there when it is checked
    // again.
    EXPECT_EQ(dtpInicio.Date(), QDate(2025, 3, 1));
}

// A new picker holds today at midnight as a date with its calendar; as a time it shows the time alone.
TEST_F(Controls2, ANewDateEditHoldsTodayInItsOwnFormat)
{
    DateTimePicker dtpInicio(&form, QStringLiteral("dtpInicio"));
    // The cast also proves the widget's type: it gives null for anything but a QDateTimeEdit.
    const auto* edit = qobject_cast<QDateTimeEdit*>(dtpInicio.widget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(dtpInicio.DateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(dtpInicio.Text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(edit->calendarPopup());
    dtpInicio.SetKind(dtkTime);
    dtpInicio.SetTime(QTime(14, 5, 9));
    EXPECT_EQ(dtpInicio.Text(), "14:05:09");
    EXPECT_FALSE(edit->calendarPopup());
    // Setting a time replaces the time part alone; the day stays.
    EXPECT_EQ(dtpInicio.Date(), QDate::currentDate());
}

TEST_F(Controls2, AReadOnlyDateEditShowsItsDateAndTakesNoTyping)
{
    DateTimePicker dtpEmissao(&form, QStringLiteral("dtpEmissao"));
    dtpEmissao.SetDate(QDate(2025, 3, 1));
    dtpEmissao.SetReadOnly(true);
    EXPECT_TRUE(dtpEmissao.ReadOnly());
    // Filling a read-only picker is an error for the caller, while typing a key into it just has
    // no effect, which the unchanged date below shows.
    EXPECT_THROW(person::fill(dtpEmissao, QStringLiteral("02/04/2025")), std::runtime_error);
    person::type(dtpEmissao, QStringLiteral("9"));
    EXPECT_EQ(dtpEmissao.Date(), QDate(2025, 3, 1));
    dtpEmissao.SetReadOnly(false);
    EXPECT_NO_THROW(person::fill(dtpEmissao, QStringLiteral("02/04/2025")));
}

TEST_F(Controls2, ItemListsGivenAgainInAnotherLanguageKeepTheChoice)
{
    ComboBox ComboOperador(&form, QStringLiteral("ComboOperador"));
    ComboOperador.SetStyle(csDropDownList);
    ComboOperador.SetItems({ QStringLiteral("Contendo"), QStringLiteral("Iniciado") });
    ComboOperador.SetItemIndex(1);
    ComboOperador.SetItems({ QStringLiteral("Conteniendo"), QStringLiteral("Iniciado por") });
    EXPECT_EQ(ComboOperador.ItemIndex(), 1);
    EXPECT_EQ(ComboOperador.Text(), "Iniciado por");
    // Another list is another choice.
    ComboOperador.SetItems({ QStringLiteral("=") });
    // Index 1 does not exist in a list of one, so nothing is chosen.
    EXPECT_EQ(ComboOperador.ItemIndex(), -1);

    RadioGroup rgTipo(&form, QStringLiteral("rgTipo"));
    rgTipo.SetItems({ QStringLiteral("Código de Barra"), QStringLiteral("Linha Digitável") });
    rgTipo.SetItemIndex(1);
    rgTipo.SetItems({ QStringLiteral("Código de Barras"), QStringLiteral("Línea Digitable") });
    EXPECT_EQ(rgTipo.ItemIndex(), 1);
    EXPECT_TRUE(static_cast<QAbstractButton*>(rgTipo.button(1))->isChecked());
    EXPECT_EQ(static_cast<QAbstractButton*>(rgTipo.button(1))->text(), "Línea Digitable");
}

} // namespace
