#include "edoc/support/GerenciadorEdoc.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

class Workbench : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;

    Workbench() { contexto.database().Attach(connection); }
};

TEST_F(Workbench, StandsInForTheChosenManagerVariantWhileItLives)
{
    {
        WorkbenchForm form(nullptr);
        EXPECT_EQ(form.CB_Rotina.Items().value(0), "ConsultaNotasDestinadas");
        EXPECT_EQ(F_eDoc_Nativo(), &form.gerenciador());
        EXPECT_EQ(F_eDoc(), nullptr);
        EXPECT_TRUE(form.CB_AbaNFe.Checked());
        EXPECT_FALSE(form.CB_AbaRomaneio.Checked());

        form.CB_Gerenciador.SetItemIndex(0);
        form.CB_GerenciadorChange(&form.CB_Gerenciador);
        EXPECT_EQ(F_eDoc(), &form.gerenciador());
        EXPECT_EQ(F_eDoc_Nativo(), nullptr);
        EXPECT_FALSE(F_eDoc()->Showing());
    }
    EXPECT_EQ(F_eDoc(), nullptr);
    EXPECT_EQ(F_eDoc_Nativo(), nullptr);
}

TEST_F(Workbench, ARoadThatFailsLogsOneRedLineAndAsksNothing)
{
    WorkbenchForm form(nullptr);
    const struct {
        int rotina;
        const char* empresa;
        const char* documentos;
        const char* linha;
    } casos[] = {
        { 0, "1", "4324",
            "ConsultaNotasDestinadas: Chave de acesso inválida! Informe os 44 dígitos da chave." },
        { 1, "1", "", "Post_Reclassificacao FAT: Informe o romaneio." },
        { 0, "um", "43240511222333000181550010000015011000015013",
            "ConsultaNotasDestinadas: Empresa: \"um\" não é um número." },
    };
    for (const auto& caso : casos) {
        form.RichProgresso.Clear();
        form.CB_Rotina.SetItemIndex(caso.rotina);
        form.E_Empresa.SetText(QString::fromUtf8(caso.empresa));
        form.E_Documentos.SetText(QString::fromUtf8(caso.documentos));
        form.B_Executar.Click();
        ASSERT_EQ(form.RichProgresso.LineCount(), 1) << caso.linha;
        EXPECT_EQ(form.RichProgresso.Line(0), QString::fromUtf8(caso.linha));
        EXPECT_EQ(form.RichProgresso.LineColor(0), ui::clRed);
        EXPECT_TRUE(form.RichProgresso.LineBold(0));
    }
    EXPECT_TRUE(server.log().empty());
    EXPECT_EQ(form.gerenciador().linhasLog().size(), 3u);
}

} // namespace
