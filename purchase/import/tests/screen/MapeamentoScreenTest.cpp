// The mapping form on a real X server over the production modal host: its bands, column heads and
// buttons show whole, and the advance and travel-expense dialogs show over it and give it back on
// closing.

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"
#include "purchase/import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "purchase/import/tests/MapeamentoServidor.h"
#include "testing/TelaTeste.h"

namespace {

using namespace mapeamento_teste;
using namespace tela_teste;

// Waits for the form shown modally to become active; aborts it when it never does.
bool ativa(ui::Form& form)
{
    // Pumps events while it waits, so it works from inside the modal loop that the callers' timers
    // run in.
    if (QTest::qWaitForWindowActive(form.widget()))
        return true;
    ADD_FAILURE() << "the mapping form never became active";
    // Setting the modal result ends ShowModal in the test body; without it the test would wait for
    // ever on a window that cannot be driven.
    form.SetModalResult(ui::mrAbort);
    return false;
}

// Two modal loops are nested here. Each ShowModal blocks its caller, so the checks for a window
// are queued on a zero timer beforehand and run once that window's own loop is turning.
TEST(MapeamentoNaTela, TheFormAndTheAdvanceDialogOverItShowWhole)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    MapeamentoServidor db;
    OpcoesNFe o;
    // The two instalments are what the count of two title rows below comes from.
    o.duplicatas = { { "001", "2024-06-09", "600.00" }, { "002", "2024-07-09", "400.00" } };
    // An exception thrown inside an event handler would not reach the test body, so while this
    // object lives it is turned into a test failure.
    const ui::ScopedExceptionHandler tratador([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    auto form = criaMapeamento(nfe(o), QStringLiteral("NFE"));
    bool visto = false;
    bool dialogoVisto = false;
    QTimer::singleShot(0, [&] {
        QWidget* janela = form->widget();
        if (!ativa(*form))
            return;
        // Gives the active window a moment to finish its pending layout and painting before it is
        // measured.
        QTest::qWait(50);
        const ui::GridDBBandedTableView& v = form->cxGrid1DBBandedTableView1;
        ASSERT_EQ(v.BandCount(), 8);
        EXPECT_EQ(v.Bands(7)->Caption(), QStringLiteral("FCP - Fundo de Combate a Pobreza"));
        EXPECT_EQ(form->RxMTitulos.RecordCount(), 2);
        confereJanela(janela);
        // Set after the checks, so that a callback that left early or never ran fails the test
        // instead of letting it pass unchecked.
        visto = true;
        // The supplier's advances, as the dialog lists them.
        db.adiantamentos = { { 90, QStringLiteral("ADT-9"), 250, QDate(2024, 4, 2) },
            { 91, QStringLiteral("ADT-10"), 300, QDate(2024, 4, 2) } };
        // The form was created before these rows were put on the server, so the query is closed
        // and opened again to read them.
        form->Q_Titulo_Adiantamento.Close();
        form->Q_Titulo_Adiantamento.Open();
        TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 dialogo(form.get(), *form);
        // Queued before the dialog's ShowModal for the same reason as the outer timer; it fires in
        // the inner loop.
        QTimer::singleShot(0, [&] {
            if (QTest::qWaitForWindowActive(dialogo.widget())) {
                QTest::qWait(50);
                confereJanela(dialogo.widget());
                dialogoVisto = true;
            } else {
                ADD_FAILURE() << "the advance dialog never became active";
            }
            // Stands outside both branches, so the inner loop ends even when the dialog failed to
            // become active.
            dialogo.Close();
        });
        dialogo.ShowModal();
        // Activation comes back through the window system after the dialog closes, so it is waited
        // for and not read at once.
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        EXPECT_EQ(QApplication::activeWindow(), janela);
        form->Close();
    });
    form->ShowModal();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogoVisto);
    EXPECT_FALSE(form->widget()->isVisible());
}

// The travel-expense dialog over a new distribution row: captions whole, the value edit first,
// no "&Novo"; "&Sair" cancels the row and gives the form back.
TEST(MapeamentoNaTela, TheTravelExpenseDialogShowsWholeAndLeavingCancelsItsRow)
{
    if (!ui::screenAvailable())
        GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    MapeamentoServidor db;
    db.regrasDespesaViagem();
    const ui::ScopedExceptionHandler tratador([](const std::exception& e) { ADD_FAILURE() << e.what(); });
    auto form = criaMapeamento(nfe(OpcoesNFe {}), QStringLiteral("NFE"));
    bool visto = false;
    QTimer::singleShot(0, [&] {
        QWidget* janela = form->widget();
        if (!ativa(*form))
            return;
        // Append leaves the row set inserting. The dialog works on this pending row, and the
        // Browse state and empty set checked after it show that the row was cancelled and not
        // posted.
        form->RxMDistribuicaoCusto.Append();
        form->RxMDistribuicaoCusto.FieldByName(QStringLiteral("A_DISTRIBUIR"))->SetAsFloat(1234567.89);
        TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 dialogo(form.get(), *form);
        QTimer::singleShot(0, [&] {
            if (QTest::qWaitForWindowActive(dialogo.widget())) {
                QTest::qWait(50);
                confereJanela(dialogo.widget());
                for (QLabel* l : dialogo.widget()->findChildren<QLabel*>()) {
                    // A hidden or empty label has no text that could be cut.
                    if (!l->isVisible() || l->text().isEmpty())
                        continue;
                    // Compares the pixel width of the text in the label's own font with the room
                    // inside its margins; a wider text would show cut off.
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                        << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
                }
                EXPECT_EQ(QApplication::focusWidget(), dialogo.DBEditValor.widget());
                EXPECT_FALSE(dialogo.B_Novo.widget()->isVisible());
                visto = true;
            } else {
                ADD_FAILURE() << "the travel-expense dialog never became active";
            }
            // Clicked in both outcomes, since this is what ends the dialog's loop.
            dialogo.B_Sair.Click();
        });
        dialogo.ShowModal();
        EXPECT_FALSE(dialogo.Aceito());
        EXPECT_EQ(form->RxMDistribuicaoCusto.State(), db::DataSetState::Browse);
        EXPECT_TRUE(form->RxMDistribuicaoCusto.IsEmpty());
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        form->Close();
    });
    form->ShowModal();
    EXPECT_TRUE(visto);
}

} // namespace
