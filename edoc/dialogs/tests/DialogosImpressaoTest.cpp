/*
 * Checks two small modal dialogs by what closes them: the receipt chooser needs a ticked option,
 * and the slip question needs one of its three buttons. Both tests run a table of cases, building
 * a new form for each and driving it from the lambda that runs while it is shown. The host's
 * messages are registered before the click that brings them up.
 */
#include "edoc/dialogs/ImpressaoComprovantes.h"
#include "edoc/dialogs/MensagemBoleto.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

class DialogosImpressao : public ::testing::Test {
protected:
    DialogosImpressao()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    }
    ui::ScriptedHost host;
};

TEST_F(DialogosImpressao, TheReceiptChooserClosesOnlyWithAChoice)
{
    const struct {
        bool entrega, canhotos, visualiza;
        int resultado;
    } casos[] = {
        { true, true, false, ui::mrOk },
        { false, true, true, ui::mrOk },
        { false, false, false, ui::mrNone },
        { false, false, true, ui::mrNone },
    };
    for (const auto& c : casos) {
        TF_eDoc_Impressao_Comprovantes f(nullptr);
        host.expectForm(QStringLiteral("TF_eDoc_Impressao_Comprovantes"), [&](ui::Form&) {
            f.cbxComprovanteEntrega.SetChecked(c.entrega);
            f.cbxRelacaoCanhotos.SetChecked(c.canhotos);
            if (c.resultado == ui::mrNone)
                host.expectMessage(
                    QStringLiteral("Não foi selecionado uma opção para impressão!"), ui::mrOk, ui::mtWarning);
            ui::person::click(c.visualiza ? f.B_Visualiza : f.B_Imprime);
            EXPECT_EQ(f.ModalResult(), c.resultado);
            // mrNone leaves the form open after the refusal, so B_Sair has to close it; otherwise
            // ShowModal would not return.
            if (c.resultado == ui::mrNone)
                ui::person::click(f.B_Sair);
        });
        const int resultado = f.ShowModal();
        EXPECT_EQ(resultado, c.resultado == ui::mrNone ? ui::mrCancel : ui::mrOk);
        // The fourth case presses B_Visualiza with nothing ticked, so the flag has to stay false:
        // it counts just for an accepted choice.
        EXPECT_EQ(f.vVisualiza, c.resultado == ui::mrOk && c.visualiza);
    }
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST_F(DialogosImpressao, ThePendingSlipQuestionAnswersOnlyThroughItsButtons)
{
    const struct {
        // A pointer to member names the button without a form, so one table serves the new form
        // built in each pass.
        ui::Button TF_eDoc_MensagemBoleto::*botao;
        int resposta;
    } casos[] = {
        { &TF_eDoc_MensagemBoleto::btnSim, 6 },
        { &TF_eDoc_MensagemBoleto::btnNao, 7 },
        { &TF_eDoc_MensagemBoleto::btnCancela, 2 },
    };
    for (const auto& c : casos) {
        TF_eDoc_MensagemBoleto f(nullptr);
        host.expectForm(QStringLiteral("TF_eDoc_MensagemBoleto"), [&](ui::Form&) {
            f.Close(); // the window's frame or Escape: refused
            EXPECT_EQ(f.RespostaTela, 0);
            ui::person::click(f.*c.botao);
        });
        EXPECT_EQ(f.ShowModal(), c.resposta);
        EXPECT_EQ(f.RespostaTela, c.resposta);
    }
    // This form is not shown; size, hints and text come from its construction alone.
    TF_eDoc_MensagemBoleto f(nullptr);
    EXPECT_EQ(f.Width(), 709);
    EXPECT_EQ(f.Height(), 257);
    EXPECT_TRUE(f.btnSim.ShowHint());
    EXPECT_FALSE(f.btnCancela.ShowHint());
    EXPECT_TRUE(f.Label1.Caption().startsWith(
        QStringLiteral("As notas selecionadas possuem Boletos Pendentes. \r\n")));
    EXPECT_TRUE(f.Label1.Caption().endsWith(
        QStringLiteral("\r\n Cancela = Cancela Operação. Não Gera e Não Imprime.")));
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
