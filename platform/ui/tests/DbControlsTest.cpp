// Data-aware controls driven as a person drives them, over a dataset in memory.

#include "platform/ui/DbControls.h"

#include <functional>

#include <QDate>
#include <QImage>
#include <QLineEdit>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// Each test gets a fresh fixture: a dataset of two rows, a data source over it and a form to hold
// the controls. Tests create their controls as locals, so those are destroyed before the form, the
// source and the dataset they use. Errors raised while a person's action is handled end up in a
// list, which lets a test check both that a failure was reported and that none was.
class DbControls : public ::testing::Test {
protected:
    QStringList errors;
    // The handler appends to the list through this, so the list is declared first: it exists
    // before the handler and is destroyed after it.
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    db::MemoryDataset notas;
    db::DataSource DS_Nota { &notas };
    Form form { nullptr, QStringLiteral("TF_Nota") };

    void SetUp() override
    {
        notas.SetName(QStringLiteral("Q_Nota"));
        // The size of 6 matters to the tests: it becomes the typing limit of a bound edit, and the
        // longest number typed, 123456, just fits.
        notas.AddField(QStringLiteral("NUMERO"), FieldType::String, 6);
        notas.AddField(QStringLiteral("VALOR"), FieldType::Float);
        notas.AddField(QStringLiteral("ATIVO"), FieldType::String, 1);
        notas.AddField(QStringLiteral("TIPO"), FieldType::Integer);
        notas.AddField(QStringLiteral("EMISSAO"), FieldType::Date);
        notas.AddField(QStringLiteral("OBS"), FieldType::Memo);
        notas.AddField(QStringLiteral("FORNECEDOR"), FieldType::Integer);
        notas.CreateDataSet();
        // Values go in by position, in the order of the AddField calls above. Adding a field in
        // the middle means changing both rows.
        add({ "101", 10.5, "1", 1, QDate(2024, 3, 1), "primeira", 7 });
        // The second row differs from the first in each field, so a control that fails to follow
        // the row is noticed. Its null date and empty memo serve the tests of blank values.
        add({ "102", 20.0, "0", 2, QVariant(), "", 8 });
        // Appending leaves the last row current; tests expect to start on 101, in Browse.
        notas.First();
    }

    // Takes at most as many values as there are fields, since each index is used directly as a
    // field position. A shorter list leaves the remaining fields unset.
    void add(const std::vector<QVariant>& values)
    {
        notas.Append();
        for (size_t i = 0; i < values.size(); ++i)
            notas.Fields(static_cast<int>(i))->SetValue(values[i]);
        notas.Post();
    }
};

TEST_F(DbControls, EditShowsTheRowAndTypingEditsTheDataset)
{
    DBEdit DBEdit1(&form, QStringLiteral("DBEdit1"));
    Edit E_Outro(&form, QStringLiteral("E_Outro"));
    DBEdit1.SetDataSource(&DS_Nota);
    DBEdit1.SetDataField(QStringLiteral("NUMERO"));
    EXPECT_EQ(DBEdit1.ClassName(), "TDBEdit");
    EXPECT_EQ(DBEdit1.widget()->objectName(), "DBEdit1");
    // The bound edit must remain usable wherever a plain Edit is expected, so its type is checked
    // through a base pointer.
    EXPECT_NE(dynamic_cast<Edit*>(&DBEdit1), nullptr);
    EXPECT_EQ(DBEdit1.Text(), "101");
    // The limit was never set on the edit: it comes from the size of the bound field.
    EXPECT_EQ(static_cast<QLineEdit*>(DBEdit1.widget())->maxLength(), 6);

    notas.Next();
    EXPECT_EQ(DBEdit1.Text(), "102");

    // No call to Edit comes before this: the typing itself puts the dataset into Edit.
    person::fill(DBEdit1, QStringLiteral("999"));
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_EQ(DBEdit1.Text(), "999");
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NUMERO"))->AsString(), "102"); // still pending
    // Post first collects the text still held by the edit, then stores the row. That is how 999
    // gets into the field without the focus ever leaving the edit.
    notas.Post();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NUMERO"))->AsString(), "999");
    EXPECT_FALSE(DBEdit1.Modified());

    // Cancel shows the stored value again.
    person::fill(DBEdit1, QStringLiteral("555"));
    notas.Cancel();
    EXPECT_EQ(DBEdit1.Text(), "999");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DbControls, MovingToAnotherRowPostsWhatAnEditStillHoldsTyped)
{
    DBEdit DBEdit1(&form, QStringLiteral("DBEdit1"));
    DBEdit1.SetDataSource(&DS_Nota);
    DBEdit1.SetDataField(QStringLiteral("NUMERO"));

    person::fill(DBEdit1, QStringLiteral("777"));
    // Next has to post before it moves. The typed 777 must land in the row being left, not in 102,
    // which is why the test goes back with First to look for it.
    notas.Next();
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    EXPECT_EQ(DBEdit1.Text(), "102");
    notas.First();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NUMERO"))->AsString(), "777");

    // An edit put into edit mode and left as it was still cancels: nothing changed.
    notas.Edit();
    // Nothing was typed since Edit, so moving on has no change to store, yet it must still bring
    // the dataset back to Browse.
    notas.Next();
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    notas.First();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("NUMERO"))->AsString(), "777");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(DbControls, LeavingAnEditWritesTheFieldBeforeItsExitHandler)
{
    DBEdit DBEdit2(&form, QStringLiteral("DBEdit2"));
    // Created second so that Tab has somewhere to go; the active control then tells whether the
    // edit was really left.
    Edit E_Outro(&form, QStringLiteral("E_Outro"));
    DBEdit2.SetDataSource(&DS_Nota);
    DBEdit2.SetDataField(QStringLiteral("VALOR"));
    QStringList seen;
    // Reads the field and not the edit's text, so what it records proves that the write came
    // before the handler.
    DBEdit2.OnExit = [&](Component*) { seen << notas.FieldByName(QStringLiteral("VALOR"))->AsString(); };

    // The comma is the decimal separator here: the text 12,5 becomes the number 12.5.
    person::fill(DBEdit2, QStringLiteral("12,5"));
    person::press(DBEdit2, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &E_Outro);
    EXPECT_EQ(seen, QStringList { QStringLiteral("12,5") });
    EXPECT_DOUBLE_EQ(notas.FieldByName(QStringLiteral("VALOR"))->AsFloat(), 12.5);

    // A value the field refuses keeps the focus and the typed text, and the handler does not run.
    person::fill(DBEdit2, QStringLiteral("abc"));
    // The text cannot become a Float, so the write fails while the edit is being left. That stops
    // the rest of the sequence: the focus does not move, OnExit is not called, and the error
    // arrives in the list naming the field.
    person::press(DBEdit2, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &DBEdit2);
    EXPECT_EQ(DBEdit2.Text(), "abc");
    EXPECT_EQ(seen.size(), 1);
    // ASSERT ends the test here if the list is empty; with EXPECT the next line would read an
    // element that does not exist.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("VALOR"))) << errors[0].toStdString();
}

// A value typed into an edit of a formatted field shows in the field's format once the edit is
// left.
TEST_F(DbControls, AFormattedFieldShowsItsFormatAfterTypingAndLeaving)
{
    // The format asks for thousands groups and two decimals, written with a point for groups and a
    // comma for decimals: 10.5 shows as 10,50 and 184350 as 184.350,00.
    notas.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    DBEdit DBEdit2(&form, QStringLiteral("DBEdit2"));
    Edit E_Outro(&form, QStringLiteral("E_Outro"));
    DBEdit2.SetDataSource(&DS_Nota);
    DBEdit2.SetDataField(QStringLiteral("VALOR"));
    EXPECT_EQ(DBEdit2.Text(), QStringLiteral("10,50"));
    person::fill(DBEdit2, QStringLiteral("184350"));
    person::press(DBEdit2, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &E_Outro);
    EXPECT_EQ(DBEdit2.Text(), QStringLiteral("184.350,00"));
    // A second visit without typing. Entering may change how the value is shown, so leaving has to
    // bring the format back even though nothing was written.
    person::focus(DBEdit2);
    person::focus(E_Outro);
    EXPECT_EQ(DBEdit2.Text(), QStringLiteral("184.350,00"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A field whose mask depends on its value shows each value in its own mask, in the grid's text and
// in an edit left after typing, and stores the digits as typed.
TEST_F(DbControls, AFieldMaskedByValueShowsEachValueInItsOwnMask)
{
    db::Field* numero = notas.FieldByName(QStringLiteral("NUMERO"));
    // The mask is picked by the number of characters: three give 9-99, so 101 shows as 1-01; six
    // give 99.99.99, so 123456 shows as 12.34.56; other lengths get an empty mask and show as they
    // are. The 0 in the second part of the mask keeps the separators out of the stored value.
    numero->EditMaskFor = [](const QVariant& v) {
        const int n = static_cast<int>(v.toString().size());
        return n == 3 ? QStringLiteral("9-99;0;_") : n == 6 ? QStringLiteral("99.99.99;0;_") : QString();
    };
    EXPECT_EQ(numero->DisplayTextFor(QStringLiteral("101")), QStringLiteral("1-01"));
    EXPECT_EQ(numero->DisplayTextFor(QStringLiteral("123456")), QStringLiteral("12.34.56"));
    EXPECT_EQ(numero->DisplayTextFor(QStringLiteral("12")), QStringLiteral("12"));
    DBEdit DBEdit1(&form, QStringLiteral("DBEdit1"));
    Edit E_Outro(&form, QStringLiteral("E_Outro"));
    DBEdit1.SetDataSource(&DS_Nota);
    DBEdit1.SetDataField(QStringLiteral("NUMERO"));
    EXPECT_EQ(DBEdit1.Text(), QStringLiteral("1-01"));
    person::focus(DBEdit1);
    EXPECT_EQ(DBEdit1.Text(), QStringLiteral("101")); // typed as plain digits
    person::fill(DBEdit1, QStringLiteral("123456"));
    // Leaving writes the plain digits first and then picks the mask again from the new value, so
    // the edit goes from the three-digit mask to the six-digit one.
    person::press(DBEdit1, QStringLiteral("Tab"));
    EXPECT_EQ(numero->AsString(), QStringLiteral("123456"));
    EXPECT_EQ(DBEdit1.Text(), QStringLiteral("12.34.56"));
    notas.Post();
    // The next row holds 102, so the mask has to change back with the row and not stay at the one
    // last used.
    notas.Next();
    EXPECT_EQ(DBEdit1.Text(), QStringLiteral("1-02"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(DbControls, EditRefusesKeysWhenTheDatasetCannotChange)
{
    DBEdit DBEdit1(&form, QStringLiteral("DBEdit1"));
    DBEdit1.SetDataSource(&DS_Nota);
    DBEdit1.SetDataField(QStringLiteral("NUMERO"));

    // With the field read-only the key is dropped before it reaches the text, and the dataset is
    // not even put into Edit.
    notas.FieldByName(QStringLiteral("NUMERO"))->SetReadOnly(true);
    person::type(DBEdit1, QStringLiteral("7"));
    EXPECT_EQ(DBEdit1.Text(), "101");
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    notas.FieldByName(QStringLiteral("NUMERO"))->SetReadOnly(false);

    // A failing BeforeEdit reports its error; the edit shows the field again.
    notas.BeforeEdit = [](db::Dataset&) { throw std::runtime_error("Registro bloqueado"); };
    // The key asks the dataset for Edit, BeforeEdit throws, and the exception goes to the
    // fixture's handler instead of out of this call. The 7 must not stay in the edit, since there
    // is no edit in progress that could store it.
    person::type(DBEdit1, QStringLiteral("7"));
    EXPECT_EQ(DBEdit1.Text(), "101");
    EXPECT_EQ(errors, QStringList { QStringLiteral("Registro bloqueado") });
    EXPECT_EQ(notas.State(), DataSetState::Browse);

    // Closing the dataset empties the edit.
    notas.BeforeEdit = nullptr;
    notas.Close();
    EXPECT_EQ(DBEdit1.Text(), "");
}

// An edit that takes no typing looks it: the button face behind its text, as a person sees it
// drawn, while an edit open to typing stays white and a colour the form chose stays.
TEST_F(DbControls, AnEditThatTakesNoTypingLooksLocked)
{
    DBEdit DBEdit1(&form, QStringLiteral("DBEdit1"));
    DBEdit1.SetDataSource(&DS_Nota);
    DBEdit1.SetDataField(QStringLiteral("VALOR"));
    Edit E_Livre(&form, QStringLiteral("E_Livre"));
    DBDateEdit DBData(&form, QStringLiteral("DBData"));
    DBData.SetDataSource(&DS_Nota);
    DBData.SetDataField(QStringLiteral("EMISSAO"));
    DBMemo DBObs(&form, QStringLiteral("DBObs"));
    DBObs.SetDataSource(&DS_Nota);
    DBObs.SetDataField(QStringLiteral("OBS"));
    form.Show();
    // The colour drawn in the middle of the edit's left margin.
    auto fundo = [](Control& c) {
        // Grabbing the widget checks what is really painted, which a look at its palette or colour
        // property would not.
        const QImage imagem = c.widget()->grab().toImage();
        return imagem.pixelColor(3, imagem.height() / 2);
    };
    const QColor branco = toQColor(clWindow);
    const QColor face = toQColor(clBtnFace);
    EXPECT_EQ(fundo(DBEdit1), branco);
    EXPECT_EQ(fundo(E_Livre), branco);

    // Each case locks its control and then looks at the colour behind the text. The cases run in
    // order and build on each other: the second lifts the read-only state left by the first, so
    // that being disabled is the only reason for the button face.
    const struct {
        const char* caso;
        std::function<void()> trava;
        // A reference to the common base lets edits, a date edit and a memo share one table; the
        // controls are locals declared above and outlive it.
        Control& controle;
    } casos[] = {
        { "read-only edit", [&] { E_Livre.SetReadOnly(true); }, E_Livre },
        { "disabled edit", [&] { E_Livre.SetReadOnly(false), E_Livre.SetEnabled(false); }, E_Livre },
        { "read-only field",
            [&] {
                // Here the lock comes from the field, not from the control: the edit itself is
                // never told to be read-only. The move to the next row follows before the colour
                // is checked.
                notas.FieldByName(QStringLiteral("VALOR"))->SetReadOnly(true);
                notas.Next();
            },
            DBEdit1 },
        { "read-only date edit", [&] { DBData.SetReadOnly(true); }, DBData },
        { "read-only memo", [&] { DBObs.SetReadOnly(true); }, DBObs },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.trava();
        EXPECT_EQ(fundo(c.controle), face);
    }
    // The disabled case left the edit disabled. Enabling it and making it read-only leaves one
    // lock in force, against which the chosen colour must win.
    E_Livre.SetEnabled(true);
    E_Livre.SetReadOnly(true);
    E_Livre.SetColor(clInfoBk);
    EXPECT_EQ(fundo(E_Livre), toQColor(clInfoBk));
}

TEST_F(DbControls, ControlsOfOneFormShowADataSourceOfAnother)
{
    Form other { nullptr, QStringLiteral("TF_Outro") };
    // Allocated by hand so that the test can destroy it while the control bound to it is still
    // alive.
    auto* shared = new db::DataSource(&notas);
    DBText DBText1(&other, QStringLiteral("DBText1"));
    DBText1.SetDataSource(shared);
    DBText1.SetDataField(QStringLiteral("VALOR"));
    // The format is set after the control was bound; the caption read after Next must already use
    // it, turning 20.0 into 20,00.
    notas.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    notas.Next();
    EXPECT_EQ(DBText1.Caption(), "20,00");
    EXPECT_EQ(DBText1.ClassName(), "TDBText");
    delete shared; // the data source goes first: the control is left without one
    // Moves the dataset once the source is gone. Neither the dataset nor the control may still
    // reach the deleted source, and the control answers null for both source and field.
    notas.First();
    EXPECT_EQ(DBText1.DataSource(), nullptr);
    EXPECT_EQ(DBText1.Field(), nullptr);
}

// A group whose click edits the row, as a form's choice that clears a field does: its dataset
// closing clears the choice without a click, so the handler never meets a closed dataset.
TEST_F(DbControls, ARadioGroupsDatasetClosingClicksNothing)
{
    DBRadioGroup rtipo(&form, QStringLiteral("rtipo"));
    rtipo.SetItems({ QStringLiteral("ICMS"), QStringLiteral("IPI") });
    rtipo.SetValues({ QStringLiteral("1"), QStringLiteral("2") });
    rtipo.SetDataSource(&DS_Nota);
    rtipo.SetDataField(QStringLiteral("TIPO"));
    QList<int> clicks;
    // Set after binding, so the first display of TIPO is not recorded. The handler opens an edit
    // of its own, which would fail on a closed dataset.
    rtipo.OnClick = [&](Component*) {
        clicks << rtipo.ItemIndex();
        notas.Edit();
        notas.FieldByName(QStringLiteral("OBS"))->SetAsString(QStringLiteral("via"));
    };
    // TIPO goes from 1 to 2, so the index goes from 0 to 1 and the handler runs once, leaving the
    // second row in Edit.
    notas.Next();
    EXPECT_EQ(clicks, QList<int> { 1 });
    // Drops the edit opened by the handler. TIPO is still 2 afterwards, so the choice does not
    // change and no click is added.
    notas.Cancel();
    EXPECT_NO_THROW(notas.Close());
    EXPECT_EQ(rtipo.ItemIndex(), -1);
    EXPECT_EQ(clicks, QList<int> { 1 });
}

TEST_F(DbControls, CheckBoxAndRadioGroupWriteTheirValues)
{
    DBCheckBox chkAtivo(&form, QStringLiteral("chkAtivo"));
    chkAtivo.SetValueChecked(QStringLiteral("1"));
    chkAtivo.SetValueUnchecked(QStringLiteral("0"));
    chkAtivo.SetDataSource(&DS_Nota);
    chkAtivo.SetDataField(QStringLiteral("ATIVO"));
    DBRadioGroup rtipo(&form, QStringLiteral("rtipo"));
    rtipo.SetItems({ QStringLiteral("ICMS"), QStringLiteral("IPI") });
    // Values run parallel to the items: the position of the field's text in this list is the item
    // chosen. TIPO 2 matches the second entry, so the index is 1 and IPI is shown.
    rtipo.SetValues({ QStringLiteral("1"), QStringLiteral("2") });
    rtipo.SetDataSource(&DS_Nota);
    rtipo.SetDataField(QStringLiteral("TIPO"));
    int clicks = 0;
    // Attached after binding, so the count starts with the first change of row.
    chkAtivo.OnClick = [&](Component*) { ++clicks; };

    EXPECT_TRUE(chkAtivo.Checked());
    EXPECT_EQ(rtipo.ItemIndex(), 0);
    notas.Next();
    EXPECT_FALSE(chkAtivo.Checked());
    EXPECT_EQ(rtipo.ItemIndex(), 1);
    EXPECT_EQ(rtipo.Value(), "2");
    EXPECT_EQ(clicks, 1); // the state followed the row, and the click handler ran as for code

    // The box is unchecked on this row, so the click checks it. The dataset enters Edit and the
    // checked value 1 is in the field at once, without waiting for Post.
    person::click(chkAtivo);
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("ATIVO"))->AsString(), "1");
    // Choosing the first item writes its value, the text 1, which the Integer field holds as a
    // number.
    person::choose(rtipo, 0);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("TIPO"))->AsInteger(), 1);
    notas.Post();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("ATIVO"))->AsString(), "1");

    // A value of no item chooses none; an unknown check value is unchecked.
    notas.Edit();
    notas.FieldByName(QStringLiteral("TIPO"))->SetAsInteger(9);
    notas.FieldByName(QStringLiteral("ATIVO"))->SetAsString(QStringLiteral("X"));
    // Both fields were set by code and not posted, yet the controls already follow them: 9 is in
    // no entry of the values, and X is neither the checked nor the unchecked value.
    EXPECT_EQ(rtipo.ItemIndex(), -1);
    EXPECT_FALSE(chkAtivo.Checked());
    notas.Cancel();
    // Cancel returns to what was posted above, TIPO 1 and ATIVO 1, not to the row's first values
    // of 2 and 0.
    EXPECT_EQ(rtipo.ItemIndex(), 0);
    EXPECT_TRUE(chkAtivo.Checked());

    // On a dataset that cannot change, a click leaves the box as the field says.
    notas.FieldByName(QStringLiteral("ATIVO"))->SetReadOnly(true);
    // The click would have unchecked the box. It has to stay checked, or it would show a value the
    // field does not hold.
    person::click(chkAtivo);
    EXPECT_TRUE(chkAtivo.Checked());
    EXPECT_EQ(notas.State(), DataSetState::Browse);
}

TEST_F(DbControls, MemoAndDateEditKeepTheirTextUntilPost)
{
    DBMemo DBMemo1(&form, QStringLiteral("DBMemo1"));
    DBMemo1.SetDataSource(&DS_Nota);
    DBMemo1.SetDataField(QStringLiteral("OBS"));
    DBDateEdit DBDateEdit1(&form, QStringLiteral("DBDateEdit1"));
    DBDateEdit1.SetDataSource(&DS_Nota);
    DBDateEdit1.SetDataField(QStringLiteral("EMISSAO"));
    EXPECT_EQ(DBMemo1.Text(), "primeira");
    EXPECT_EQ(DBDateEdit1.date(), QDate(2024, 3, 1));
    EXPECT_EQ(DBDateEdit1.ClassName(), "TDBDateEdit");

    notas.Next();
    EXPECT_EQ(DBMemo1.Text(), "");
    EXPECT_FALSE(DBDateEdit1.date().isValid()); // a null date is a blank edit

    person::type(DBMemo1, QStringLiteral("linha"));
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    // The dataset is already in Edit because of the memo. The new date stays in the control, so
    // the field is still null on the next line.
    DBDateEdit1.SetDate(QDate(2024, 5, 20));
    EXPECT_TRUE(notas.FieldByName(QStringLiteral("EMISSAO"))->IsNull());
    // One Post collects the pending content of both controls, the memo's text and the date.
    notas.Post();
    EXPECT_EQ(notas.FieldByName(QStringLiteral("OBS"))->AsString(), "linha");
    EXPECT_EQ(notas.FieldByName(QStringLiteral("EMISSAO"))->AsDateTime().date(), QDate(2024, 5, 20));

    notas.Edit();
    DBDateEdit1.ClearDate();
    // A cleared date edit has to store a null, not leave the old date of 20 May in place.
    notas.Post();
    EXPECT_TRUE(notas.FieldByName(QStringLiteral("EMISSAO"))->IsNull());
}

TEST_F(DbControls, LookupComboShowsOneFieldAndStoresAnother)
{
    db::MemoryDataset fornecedores;
    fornecedores.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
    fornecedores.AddField(QStringLiteral("NOME"), FieldType::String, 40);
    fornecedores.CreateDataSet();
    for (const auto& [codigo, nome] :
        { std::pair { 7, "Frigorífico Sul" }, std::pair { 8, "Granja Norte" } }) {
        fornecedores.Append();
        fornecedores.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
        fornecedores.FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromUtf8(nome));
        fornecedores.Post();
    }
    db::DataSource DS_Fornecedor(&fornecedores);

    DBLookupComboBox cbFornecedor(&form, QStringLiteral("cbFornecedor"));
    cbFornecedor.SetListSource(&DS_Fornecedor);
    // The key field is compared with FORNECEDOR in the note, and the list field supplies the text:
    // key 7 shows Frigorífico Sul while the note stores just the 7.
    cbFornecedor.SetKeyField(QStringLiteral("CODIGO"));
    cbFornecedor.SetListField(QStringLiteral("NOME"));
    cbFornecedor.SetDataSource(&DS_Nota);
    cbFornecedor.SetDataField(QStringLiteral("FORNECEDOR"));
    QVariant seenInHandler;
    // Keeps the field's value as it was when the handler ran, which shows that the key is written
    // before OnClick is called.
    cbFornecedor.OnClick
        = [&](Component*) { seenInHandler = notas.FieldByName(QStringLiteral("FORNECEDOR"))->Value(); };

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(cbFornecedor.Items(),
        (QStringList { QStringLiteral("Frigorífico Sul"), QStringLiteral("Granja Norte") }));
    EXPECT_EQ(cbFornecedor.Text(), "Frigorífico Sul");
    notas.Next();
    EXPECT_EQ(cbFornecedor.Text(), "Granja Norte");

    person::choose(cbFornecedor, QStringLiteral("Frigorífico Sul"));
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("FORNECEDOR"))->AsInteger(), 7);
    EXPECT_EQ(seenInHandler.toInt(), 7);
    EXPECT_EQ(cbFornecedor.KeyValue().toInt(), 7);

    // A key the list does not hold shows nothing; a new list row shows once added.
    notas.FieldByName(QStringLiteral("FORNECEDOR"))->SetAsInteger(9);
    EXPECT_EQ(cbFornecedor.ItemIndex(), -1);
    // The note still holds key 9 while the list gains its row. The combo has to look the key up
    // again when the list changes, as nothing changes in the note.
    fornecedores.Append();
    fornecedores.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(9);
    fornecedores.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("Laticínios Leste"));
    fornecedores.Post();
    EXPECT_EQ(cbFornecedor.Text(), "Laticínios Leste");
}

// A combo without a bound field is a chooser: the list dataset follows the key shown or chosen.
TEST_F(DbControls, UnboundLookupComboMovesItsListToTheKey)
{
    db::MemoryDataset empresas;
    empresas.AddField(QStringLiteral("CODIGO"), FieldType::Integer);
    empresas.AddField(QStringLiteral("CNPJ"), FieldType::String, 14);
    empresas.CreateDataSet();
    for (const auto& [codigo, cnpj] :
        { std::pair { 1, "11222333000181" }, std::pair { 3, "11222333000343" } }) {
        empresas.Append();
        empresas.FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
        empresas.FieldByName(QStringLiteral("CNPJ"))->SetAsString(QString::fromLatin1(cnpj));
        empresas.Post();
    }
    // Starts the list on company 1, so that the move to 3 below can be seen.
    empresas.First();
    db::DataSource DS_Empresa(&empresas);
    DBLookupComboBox cbEmpresa(&form, QStringLiteral("cbEmpresa"));
    cbEmpresa.SetListSource(&DS_Empresa);
    // No list field is set, so the items show the key itself; that is why the choice further down
    // is made by the text 1.
    cbEmpresa.SetKeyField(QStringLiteral("CODIGO"));

    // With no field to write to, the key moves the list's own cursor, and other fields of that
    // row, such as CNPJ, can be read directly.
    cbEmpresa.SetKeyValue(3);
    EXPECT_EQ(empresas.FieldByName(QStringLiteral("CNPJ"))->AsString(), "11222333000343");
    person::choose(cbEmpresa, QStringLiteral("1"));
    EXPECT_EQ(cbEmpresa.KeyValue().toInt(), 1);
    EXPECT_EQ(empresas.FieldByName(QStringLiteral("CNPJ"))->AsString(), "11222333000181");
}

TEST_F(DbControls, SpinEditShowsTheFieldAndWritesThePersonsChange)
{
    DBSpinEdit edLinha(&form, QStringLiteral("edLinha"));
    edLinha.SetMinValue(1);
    edLinha.SetMaxValue(80);
    edLinha.SetDataSource(&DS_Nota);
    edLinha.SetDataField(QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(edLinha.ClassName(), "TcxDBSpinEdit");
    EXPECT_EQ(edLinha.Value(), 7);
    notas.Next();
    EXPECT_EQ(edLinha.Value(), 8);
    // Showing 8 changes the number in the control. If that counted as a person's change, merely
    // browsing would put the dataset into Edit.
    EXPECT_EQ(notas.State(), DataSetState::Browse);

    // An arrow writes at once; a typed number when the edit is left.
    person::press(edLinha, QStringLiteral("Up"));
    EXPECT_EQ(notas.State(), DataSetState::Edit);
    EXPECT_EQ(notas.FieldByName(QStringLiteral("FORNECEDOR"))->AsInteger(), 9);
    person::fill(edLinha, QStringLiteral("42"));
    // Enter commits the typed number too, with the focus still in the edit; 42 lies within the
    // limits of 1 and 80.
    person::press(edLinha, QStringLiteral("Enter"));
    EXPECT_EQ(notas.FieldByName(QStringLiteral("FORNECEDOR"))->AsInteger(), 42);
    notas.Post();

    // A null shows blank, and showing it writes nothing.
    notas.Edit();
    notas.FieldByName(QStringLiteral("FORNECEDOR"))->Clear();
    notas.Post();
    // Trimmed because a blank spin edit may hold spaces instead of an empty text.
    EXPECT_EQ(edLinha.Text().trimmed(), "");
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    // The lowest value allowed is 1, so a blank must not come back from the control as that
    // minimum.
    EXPECT_TRUE(notas.FieldByName(QStringLiteral("FORNECEDOR"))->IsNull());

    // A read-only field keeps its value.
    notas.First();
    notas.FieldByName(QStringLiteral("FORNECEDOR"))->SetReadOnly(true);
    // The arrow would take 7 to 8. The key is ignored without an error, as the empty list at the
    // end confirms.
    person::press(edLinha, QStringLiteral("Up"));
    EXPECT_EQ(edLinha.Value(), 7);
    EXPECT_EQ(notas.State(), DataSetState::Browse);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
