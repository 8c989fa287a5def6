// The in-process CT-e tab on a real X server: "Cancela" brings the question and then the
// cancellation dialog (owned by the application) over the manager, whose "OK" gives the manager
// back; "Inutiliza" shows the technical note's error box over it and opens nothing else; closing the
// manager gives the list back.

#include <functional>
#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/tests/CenarioOperacoesCTe.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "testing/TelaTeste.h"

#include <gtest/gtest.h>

namespace {

using tela_teste::modalAtiva;
using namespace operacoes_cte;

// Polls the active modal window every 50 ms, without waiting in between, until `pronto` takes it;
// a window that comes up once another one's modal loop has ended (the dialog after the question).
struct Sonda : std::enable_shared_from_this<Sonda> {
    // Answers true once it has taken the window, which ends the polling; false leaves the window
    // alone and lets the next look try again.
    std::function<bool(QWidget*)> pronto;
    int tentativas = 0;
    void agenda()
    {
        // The timer's own shared pointer keeps the probe alive: quandoModal drops its copy on
        // returning, so without this capture the probe would be gone before its first look.
        QTimer::singleShot(50, [s = shared_from_this()] { s->confere(); });
    }
    void confere()
    {
        QWidget* janela = QApplication::activeModalWidget();
        // A modal window that `pronto` turns down counts as a failed look, just as no window does.
        if (janela && pronto(janela))
            return;
        // 100 looks 50 ms apart give up after about five seconds, plus whatever time `pronto`
        // itself waits. The failure is recorded, but nothing here ends the test.
        if (++tentativas >= 100) {
            ADD_FAILURE() << "the expected window never came up";
            return;
        }
        agenda();
    }
};

void quandoModal(std::function<bool(QWidget*)> pronto)
{
    // shared_from_this needs an object that a shared_ptr already owns, hence make_shared and not a
    // local Sonda.
    auto s = std::make_shared<Sonda>();
    s->pronto = std::move(pronto);
    s->agenda();
}

class OperacoesCTeNativoNaTela : public ::testing::Test, public CenarioOperacoesCTe {
protected:
    std::unique_ptr<ui::Form> lista;
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ADD_FAILURE() << error.what();
    } };

    void SetUp() override
    {
        // Skipping returns before the list is made and keeps the test body from running; `lista`
        // then stays null, which the reset in TearDown accepts.
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        lista = tela_teste::listaAtiva(QStringLiteral("Conhecimentos"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
        // What the form's showing reads: the days to the certificate's expiry and the user's
        // printing preference (none, so one is inserted when it closes).
        server.addResult("PRG #2691", { { "DIAS", FieldType::Integer } }, { { 120 } });
        server.addResult("NORVA_RH.FUNCIONARIO", { { "ID_ENTIDADE", FieldType::Integer } }, { { 777 } });
        server.addResult("FROM NORVA.USUARIO_PREFERENCIAS UP",
            { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                { "UTILIZA_IMPRESSAO_EDOC", FieldType::Integer }, { "IMPRESSORA", FieldType::String },
                { "ID_ENTIDADE", FieldType::Float } },
            {});
        server.addResult(
            "SQ_USUARIO_PREFERENCIAS.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 901.0 } });
        server.addAffected("INSERT INTO NORVA.USUARIO_PREFERENCIAS", 1);
        fiscal.expect(QStringLiteral("CTe.StatusDoServico"))
            .always()
            .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    }
    void TearDown() override { lista.reset(); }
};

TEST_F(OperacoesCTeNativoNaTela, TheCancellationDialogAndTheRefusedDisablementGiveTheManagerBack)
{
    // The id 9303 finds this row again at the end; the number 502 is what the event's key is made
    // from.
    ctes = { { 9303, 502, QStringLiteral("A") } };
    fiscal::replies::EventResult evento;
    evento.key = chaveCTe(502);
    evento.type = QStringLiteral("110111");
    evento.status = 135;
    evento.motive = QStringLiteral("Evento registrado e vinculado a CT-e");
    fiscal.expect(QStringLiteral("CTe.CancelarCTEvento"))
        .reply(fiscal.replies().event(fiscal::DocumentKind::Cte, evento));
    f = new TF_eDoc_Nativo();
    f->fcCTe->setUf(QStringLiteral("SP"));
    registraSeguradora();
    // Filled while gerenciarCTe blocks and checked after it returns. A step that never ran leaves
    // a default that fails its expectation.
    struct Visto {
        bool dialogo = false;
        bool dialogoAtivo = false;
        ui::Component* dono = nullptr;
        bool deVoltaAposCancelar = false;
        QString erro;
        QMessageBox::Icon icone = QMessageBox::NoIcon;
        bool deVoltaAposInutilizar = false;
    } visto;
    // Queued before gerenciarCTe is called, because that call does not return until the manager
    // closes; the timer fires inside the manager's own modal loop and drives the whole scenario
    // from there.
    QTimer::singleShot(0, [&] {
        QWidget* gerenciador = modalAtiva(nullptr);
        if (!gerenciador) {
            ADD_FAILURE() << "the manager never became active";
            return;
        }
        // Armed before the click: mouseClick does not come back while the question is up, so
        // nothing after it could answer the question.
        quandoModal([&](QWidget* janela) {
            auto* pergunta = qobject_cast<QMessageBox*>(janela);
            if (!pergunta)
                return false;
            // The probe for the dialog is likewise set before "Yes" is clicked, as the dialog
            // follows once the question has closed.
            quandoModal([&](QWidget* outra) {
                auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(ui::Control::of(outra));
                // A window of another kind is refused and polled again, and so is the dialog until
                // it is active.
                if (!d || !QTest::qWaitForWindowActive(outra))
                    return false;
                tela_teste::confereJanela(outra);
                visto.dialogo = true;
                visto.dialogoAtivo = QApplication::activeWindow() == outra;
                visto.dono = d->Owner();
                d->MemoJustificativaCancelamento.SetText(QStringLiteral("Frete lançado em duplicidade"));
                QTest::mouseClick(d->B_OK.widget(), Qt::LeftButton);
                return true;
            });
            pergunta->button(QMessageBox::Yes)->click();
            return true;
        });
        QTest::mouseClick(f->btnCancela.widget(), Qt::LeftButton);
        // The click returns once the question and the dialog are over, so the manager must be the
        // active modal window again.
        visto.deVoltaAposCancelar = modalAtiva(nullptr) == gerenciador;
        quandoModal([&](QWidget* janela) {
            auto* caixa = qobject_cast<QMessageBox*>(janela);
            if (!caixa)
                return false;
            // Text and icon are copied before "Ok" is clicked, as the box may not outlive the
            // click.
            visto.erro = caixa->text();
            visto.icone = caixa->icon();
            caixa->button(QMessageBox::Ok)->click();
            return true;
        });
        QTest::mouseClick(f->btnInutiliza.widget(), Qt::LeftButton);
        visto.deVoltaAposInutilizar = modalAtiva(nullptr) == gerenciador;
        // Ends the manager's modal loop, which lets gerenciarCTe return and the expectations run.
        f->Close();
    });
    f->gerenciarCTe();
    EXPECT_TRUE(visto.dialogo);
    EXPECT_TRUE(visto.dialogoAtivo);
    EXPECT_EQ(visto.dono, &ui::application());
    EXPECT_TRUE(visto.deVoltaAposCancelar);
    EXPECT_EQ(de(9303).situacao, QStringLiteral("C"));
    EXPECT_TRUE(visto.erro.startsWith(QStringLiteral("A partir de 24/04/2023"))) << visto.erro.toStdString();
    EXPECT_EQ(visto.icone, QMessageBox::Critical);
    EXPECT_TRUE(visto.deVoltaAposInutilizar);
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista->widget()));
}

} // namespace
