// The title form's occurrence and attachment forms and its payment history's preview on a real X
// server: each opens over the title form with its caption and whole texts, and closing it gives the
// title form back its activation.

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"
#include "testing/payables/ServidorOcorrencias.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using namespace tela_teste;

// The members are built in the order declared and destroyed in reverse, so the connection, which
// is made from the server, goes before it. Keep the server first.
class OcorrenciasAnexosNaTela : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    titulos_teste::ServidorTituloPagar mundo;
    titulos_teste::ServidorOcorrencias ocorrencias;
    // An exception that reaches this handler becomes a test failure carrying its text, so an error
    // raised inside a click or a timer is not lost.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // The check comes before anything is attached or installed: GTEST_SKIP returns from SetUp,
        // and the test body then does not run.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 } };
        mundo.titulo = titulos_teste::ServidorTituloPagar::tituloFrete();
        // The occurrence test types 11 and expects this text to appear beside it, so the two have
        // to change together.
        ocorrencias.tipos = { { 11, QStringLiteral("Aguardando comprovante de entrega"), 0 } };
        // The key is a pattern, hence the escaped dot. Whatever statement matches it is answered
        // with one row holding 0.
        server.addResult(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"),
            { { "ALTERA_TITULO_PAGAR", db::FieldType::Float } }, { { 0.0 } });
        ocorrencias.instala(server);
        mundo.instala(server);
    }

    // Opens the sub-form with `abre` over the title form on `aba`, checks it and closes it with
    // `fecha`; true when the title form is active again afterwards.
    static bool devolveTitulo(ui::TabSheet TF_Titulo_Pagar_Detalhe::*aba,
        const std::function<ui::Form&(TF_Titulo_Pagar_Detalhe&)>& subform, const QString& caption,
        const std::function<void(TF_Titulo_Pagar_Detalhe&)>& abre,
        const std::function<void(ui::Form&)>& fecha)
    {
        // Stays false when the title form does not become active, so the caller's EXPECT_TRUE
        // fails as well.
        bool devolve = false;
        TF_Titulo_Pagar lista(nullptr);
        lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        lista.Q_TituloPagar.Open();
        TF_Titulo_Pagar_Detalhe& titulo = lista.detalhe();
        // Queued before the click on B_Altera at the end, because that click returns when the
        // title form has closed. The timer fires inside the form's own event loop. It captures
        // locals by reference, so it has to run before this function returns.
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitForWindowActive(titulo.widget())) {
                ADD_FAILURE() << "the title form never became active";
                // Ends the form's modal loop; without it the click that opened the form would keep
                // waiting and the test would hang.
                titulo.SetModalResult(ui::mrAbort);
                return;
            }
            ui::person::choose(titulo.PageControl1, titulo.*aba);
            ui::Form& dialogo = subform(titulo);
            // The same arrangement one level deeper: `abre` blocks while the sub-form is open, so
            // its checks are queued first and run in the sub-form's loop.
            QTimer::singleShot(0, [&] {
                if (!QTest::qWaitForWindowActive(dialogo.widget())) {
                    ADD_FAILURE() << caption.toStdString() << " never became active";
                    dialogo.SetModalResult(ui::mrAbort);
                    return;
                }
                EXPECT_EQ(dialogo.widget()->windowTitle(), caption);
                confereJanela(dialogo.widget());
                fecha(dialogo);
            });
            abre(titulo);
            // Reached once `fecha` has closed the sub-form and `abre` has returned. Waiting first
            // gives the X server time to hand the activation back.
            devolve = QTest::qWaitForWindowActive(titulo.widget())
                && QApplication::activeWindow() == titulo.widget();
            // Cancel drops the pending edit before Close, so the form goes without saving.
            titulo.MainTable->Cancel();
            titulo.Close();
        });
        ui::person::click(lista.B_Altera);
        // A modal window still open here would be one that a step above failed to close.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return devolve;
    }
};

TEST_F(OcorrenciasAnexosNaTela, TheOccurrenceFormOpensOverTheTitleFormAndGivesItBack)
{
    EXPECT_TRUE(devolveTitulo(
        &TF_Titulo_Pagar_Detalhe::TabSheet5,
        [](TF_Titulo_Pagar_Detalhe& t) -> ui::Form& { return t.formOcorrencia(); },
        QStringLiteral("Detalhes Ocorrências"),
        [](TF_Titulo_Pagar_Detalhe& t) { ui::person::click(t.b_add_ocorrencia); },
        [](ui::Form& f) {
            auto& o = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            // The code is typed and then the focus moves to the memo, because leaving the field is
            // what makes the form take the code and look up its description.
            ui::person::fill(o.DBEdit1, QStringLiteral("11"));
            ui::person::focus(o.DBMemo1);
            EXPECT_EQ(o.DBText3.Caption(), QStringLiteral("Aguardando comprovante de entrega"));
            EXPECT_FALSE(o.AdrockMaskEdit1.Enabled());
            o.MainTable->Cancel();
            o.Close();
        }));
}

TEST_F(OcorrenciasAnexosNaTela, TheAttachmentFormOpensOverTheTitleFormAndGivesItBack)
{
    EXPECT_TRUE(devolveTitulo(
        &TF_Titulo_Pagar_Detalhe::tabAnexos,
        [](TF_Titulo_Pagar_Detalhe& t) -> ui::Form& { return t.formAnexos(); },
        QStringLiteral("Título Pagar Detalhe Anexos"),
        [](TF_Titulo_Pagar_Detalhe& t) { ui::person::click(t.B_AdicionaAnexos); },
        [](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            a.MainTable->Cancel();
            a.Close();
        }));
}

TEST_F(OcorrenciasAnexosNaTela, ThePaymentHistorysPreviewOpensOverTheTitleFormAndGivesItBack)
{
    // Set after SetUp has installed the server; the values are in place before the form opens and
    // asks for them.
    mundo.baixas
        = { { 1, QDate(2024, 5, 6), 600, 600, QStringLiteral("*"), true, QStringLiteral("(3) 4512") } };
    mundo.valorAbertoHistorico = 444;
    bool devolve = false;
    TF_Titulo_Pagar lista(nullptr);
    lista.Q_TituloPagar.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
    lista.Q_TituloPagar.Open();
    TF_Titulo_Pagar_Detalhe& titulo = lista.detalhe();
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(titulo.widget())) {
            ADD_FAILURE() << "the title form never became active";
            titulo.SetModalResult(ui::mrAbort);
            return;
        }
        ui::person::choose(titulo.PageControl1, titulo.TabSheet3);
        EXPECT_EQ(titulo.DBGrid1.cellText(0, 0), QStringLiteral("*"));
        EXPECT_EQ(titulo.dbtEmAberto.Caption(), QStringLiteral("444,00"));
        QTimer::singleShot(0, [&] {
            // The preview has no accessor here, so it is found as the modal window that is not the
            // title form. The loop tries 100 times, 20 ms apart, which gives it about two seconds.
            QWidget* janela = nullptr;
            for (int i = 0; i < 100 && !janela; ++i) {
                QTest::qWait(20);
                QWidget* w = QApplication::activeModalWidget();
                if (w && w != titulo.widget())
                    janela = w;
            }
            if (!janela) {
                ADD_FAILURE() << "the preview never opened";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("Visualização"));
            confereJanela(janela);
            // Ends the preview's loop, which lets the click on b_imprimir return and the
            // activation check after it run.
            janela->close();
        });
        ui::person::click(titulo.b_imprimir);
        devolve
            = QTest::qWaitForWindowActive(titulo.widget()) && QApplication::activeWindow() == titulo.widget();
        titulo.MainTable->Cancel();
        titulo.Close();
    });
    ui::person::click(lista.B_Altera);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(devolve);
}

} // namespace
