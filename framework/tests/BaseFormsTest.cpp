/*
 * Drives four base dialog classes through simulated key presses and clicks, and checks where the
 * focus goes, what Enter and Esc do and with which modal result a dialog closes. A template builds
 * the same small form on whichever base is under test, so one check can be repeated for all four.
 * The fixture gathers errors that reach the application's handler in a list and turns a complaint
 * of the scripted host into a test failure. Modal dialogs are scripted before ShowModal is called:
 * the lambda given to expectForm plays the person while the dialog is up.
 */
#include <stdexcept>

#include <QStringList>

#include "framework/TF_Single_Form.h"
#include "framework/TF_Single_Form5.h"
#include "framework/TFilter.h"
#include "framework/TFilter5.h"
#include "platform/core/Abort.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using ui::person::click;
using ui::person::fill;
using ui::person::focus;
using ui::person::press;

// A descendant as the modules declare them: two edits around a memo.
template<class Base> class TF_Teste : public Base {
public:
    TF_Teste()
        : Base(nullptr, QStringLiteral("TF_Teste"))
    {
        // Called from the body, when the member initialisers have run, so the three controls
        // already exist.
        this->DoCreate();
    }
    // The Enter checks count on this order: Edit1 leads to Memo1, and Memo1 to Edit2.
    ui::Edit Edit1 { this, QStringLiteral("Edit1") };
    ui::Memo Memo1 { this, QStringLiteral("Memo1") };
    ui::Edit Edit2 { this, QStringLiteral("Edit2") };
};

class BaseForms : public ::testing::Test {
protected:
    BaseForms()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    }
    ui::ScriptedHost host;
    QStringList erros;
    // Declared after erros, which the lambda appends to, so the handler is taken down before the
    // list is destroyed.
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) { erros << e.what(); } };
};

// Enter on an edit and on a memo: which control has the focus afterwards, and whether the memo
// received the line break.
template<class Form> void confereEnter(const char* nome, bool memoMantemEnter)
{
    TF_Teste<Form> f;
    focus(f.Edit1);
    press(f.Edit1, QStringLiteral("Enter"));
    EXPECT_EQ(f.ActiveControl(), &f.Memo1) << nome;

    // One typed line tells the two outcomes apart: a kept Enter makes it two lines, a consumed one
    // leaves "linha" as it was and moves on to Edit2.
    fill(f.Memo1, QStringLiteral("linha"));
    press(f.Memo1, QStringLiteral("Enter"));
    if (memoMantemEnter) {
        EXPECT_EQ(f.ActiveControl(), &f.Memo1) << nome;
        EXPECT_EQ(f.Memo1.Lines().size(), 2) << nome;
    } else {
        EXPECT_EQ(f.ActiveControl(), &f.Edit2) << nome;
        EXPECT_EQ(f.Memo1.Text(), QStringLiteral("linha")) << nome;
    }
}

TEST_F(BaseForms, EnterMovesToTheNextControlUnlessTheFormLetsTheMemoKeepIt)
{
    confereEnter<TF_Single_Form>("TF_Single_Form", false);
    confereEnter<TF_Single_Form5>("TF_Single_Form5", true);
    confereEnter<TFilter>("TFilter", true);
    confereEnter<TFilter5>("TFilter5", false);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(BaseForms, EnterOnTheNewerDialogIgnoresAFailedFocusMoveWhereTheOlderFormReportsIt)
{
    // An ordinary exception rather than ui::Abort, so a form that reports it leaves its text in
    // erros.
    auto recusa = [](ui::Component*) { throw std::runtime_error("código inválido"); };
    {
        TF_Teste<TFilter5> f;
        f.Edit1.OnExit = recusa;
        focus(f.Edit1);
        press(f.Edit1, QStringLiteral("Enter"));
        EXPECT_EQ(f.ActiveControl(), &f.Edit1);
        EXPECT_TRUE(erros.isEmpty());

        // The refusing rule comes off first, so that it takes no part in clearing the active
        // control.
        f.Edit1.OnExit = nullptr;
        f.SetActiveControl(nullptr);
        QChar enter(u'\r');
        f.FormKeyPress(&f, enter); // no control active: nothing happens
        // The key goes in as a variable the handler could change; still a carriage return, it was
        // not consumed.
        EXPECT_EQ(enter, QChar(u'\r'));
    }
    TF_Teste<TF_Single_Form> f;
    f.Edit1.OnExit = recusa;
    focus(f.Edit1);
    press(f.Edit1, QStringLiteral("Enter"));
    EXPECT_EQ(f.ActiveControl(), &f.Edit1);
    EXPECT_EQ(erros, QStringList({ "código inválido" }));
}

TEST_F(BaseForms, EnterInAPlainDataGridSelectsTheNextColumnAndWrapsToTheFirst)
{
    db::MemoryDataset dados;
    dados.AddField("A", db::FieldType::String);
    dados.AddField("B", db::FieldType::String);
    dados.Open();
    // One row is enough: the grid gets its two columns from fields A and B, so Enter takes the
    // index from 0 to 1 and back to 0.
    dados.Append();
    dados.FieldByName("A")->SetAsString("1");
    dados.Post();
    db::DataSource fonte(&dados);
    // A generic lambda, since the four forms have different types. The grid is local to it and is
    // gone before its owner form is.
    auto confere = [&](auto& f, const char* nome) {
        ui::DBGrid grade(&f, "DBGrid1");
        grade.SetDataSource(&fonte);
        focus(grade);
        grade.SetSelectedIndex(0);
        press(grade, QStringLiteral("Enter"));
        EXPECT_EQ(grade.SelectedIndex(), 1) << nome;
        press(grade, QStringLiteral("Enter"));
        EXPECT_EQ(grade.SelectedIndex(), 0) << nome;
        EXPECT_EQ(f.ActiveControl(), &grade) << nome;
    };
    TF_Teste<TF_Single_Form> a;
    confere(a, "TF_Single_Form");
    TF_Teste<TF_Single_Form5> b;
    confere(b, "TF_Single_Form5");
    TF_Teste<TFilter> c;
    confere(c, "TFilter");
    TF_Teste<TFilter5> d;
    confere(d, "TFilter5");
}

// A descendant that replaces the exit handler by name and calls the base one.
class TF_Sair : public TF_Single_Form5 {
public:
    TF_Sair()
        : TF_Single_Form5(nullptr, QStringLiteral("TF_Sair"))
    {
        DoCreate();
    }
    void B_SairClick(ui::Component* Sender) override
    {
        // Counted in the override, so saidas proves that Esc went through the virtual handler and
        // did not close the form by another way.
        ++saidas;
        TF_Single_Form5::B_SairClick(Sender);
    }
    int saidas = 0;
};

TEST_F(BaseForms, EscClosesTheSingleRecordDialogsThroughTheExitButton)
{
    TF_Sair f;
    host.expectForm(QStringLiteral("TF_Sair"), [](ui::Form& form) { press(form, QStringLiteral("Esc")); });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_EQ(f.saidas, 1);
    // The form was named TF_Sair; the current form is recorded without the leading T, and stays
    // recorded after the dialog closed.
    EXPECT_EQ(FormularioAtual(), QStringLiteral("F_Sair"));

    // Shown without a modal loop, so closing is seen in Showing() instead of a modal result.
    TF_Teste<TF_Single_Form> antigo;
    antigo.Show();
    focus(antigo.Edit2);
    press(antigo.Edit2, QStringLiteral("Esc"));
    EXPECT_FALSE(antigo.Showing());
    EXPECT_EQ(antigo.Sair1.Caption(), QStringLiteral("&Salir"));
    EXPECT_EQ(f.Sair1.Caption(), QStringLiteral("&Sair"));
    host.verify();
}

TEST_F(BaseForms, TheNewerDialogRunsTheExitCheckBeforeClosingAndStaysOpenWhenItRefuses)
{
    TF_Teste<TFilter5> f;
    int verificacoes = 0;
    f.Edit1.OnExit = [&](ui::Component*) {
        ++verificacoes;
        if (f.Edit1.Text().isEmpty()) {
            ui::MessageDlg(QStringLiteral("Informe o código."), ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
    };
    host.expectForm(QStringLiteral("TF_Teste"), [&](ui::Form&) {
        focus(f.Edit1);
        click(f.SpeedButton2);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        EXPECT_EQ(f.ActiveControl(), &f.Edit1);
        fill(f.Edit1, QStringLiteral("7"));
        click(f.SpeedButton2);
    });
    // Queued before ShowModal, because the message comes up while that call is still running.
    host.expectMessage(QStringLiteral("Informe o código."), ui::mrOk, ui::mtWarning);
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    // The first click found the edit empty and was refused, the second found "7" and passed: two
    // runs of the rule.
    EXPECT_EQ(verificacoes, 2);

    host.expectForm(QStringLiteral("TF_Teste"), [&](ui::Form&) {
        focus(f.Edit1);
        click(f.SpeedButton1);
    });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    // Leaving by the cancel button runs the rule too. The edit still holds "7", so the third run
    // lets the dialog close.
    EXPECT_EQ(verificacoes, 3);
    host.verify();
}

TEST_F(BaseForms, TheOlderDialogsButtonsCloseWithTheOutcomeTheDescendantSet)
{
    class TF_Parametros : public TFilter {
    public:
        TF_Parametros()
            : TFilter(nullptr, QStringLiteral("TF_Parametros"))
        {
            DoCreate();
        }
        void B_OKClick(ui::Component* Sender) override
        {
            TFilter::B_OKClick(Sender);
            // Set after the base handler ran, so mrOk replaces whatever result the base left.
            SetModalResult(ui::mrOk);
        }
    } f;
    host.expectForm(QStringLiteral("TF_Parametros"), [&](ui::Form&) { click(f.B_OK); });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    // The same object is shown again: the mrOk of the first round must not survive into this one.
    host.expectForm(QStringLiteral("TF_Parametros"), [&](ui::Form&) { click(f.B_Cancela); });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    host.verify();
}

} // namespace
