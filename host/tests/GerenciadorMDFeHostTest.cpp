#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The MDF-e tab over company 1's manifests 20 to 23: the three in typing sent in one batch and
// coming back authorised, rejected (its status and motive in the log) and denied; the authorised
// one closed through the consult; the rejected one resolved once the manager has authorised it; the
// e-mail to each invoicing address; the cancellation of the authorised one; the preview naming the
// one it leaves out; the export refused for the denied and the closed ones.
TEST(GerenciadorMDFeHost, SendCloseResolveMailCancelPreviewAndExport)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/gerenciador-mdfe.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: SELECT /*PRG #2192*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/mdfe/modo?GETVENCIMENTOCERTIFICADO", "FORM TF_eDoc (modal)",
            "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/envia", "SQL: DECLARE /*PRG #2126*/",
            "SQL: BEGIN /*PRG #2943*/", "SQL: BEGIN /*PRG #2942*/",
            "DIALOG confirmation \"Confirmação\": Deseja realmente Encerrar esta(s) MDFe(s)? -> Yes",
            "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/encerra", "SQL: BEGIN /*PRG #2952*/",
            "SQL: BEGIN /*PRG #2943*/", "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/email",
            "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/email", "FORM TF_eDocCancelamento (modal)",
            "HTTP MANAGER: POST /ManagerAPIWeb/mdfe/cancela", "SQL: UPDATE /*PRG #2950*/",
            "DIALOG warning \"Aviso\": Os Documentos 22 não serão impressos",
            "DIALOG warning \"Aviso\": O(s) MDFe(s) 22,23 selecionado(s) não podem ser exportados!",
            "FORM TF_eDoc closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 21u) << run.out.toStdString();
    // Only the three in typing went into the batch, and the log row holds the reply as bound text.
    EXPECT_TRUE(found[4].contains("nMDF_10%3D20")) << found[4].toStdString();
    EXPECT_FALSE(found[4].contains("nMDF_10%3D23"));
    EXPECT_TRUE(found[5].contains("OBSERVACAO=String 'Retorno MDFE - 22 - OK|")) << found[5].toStdString();
    EXPECT_TRUE(found[9].contains("&DataEncerramento=2024-12-20&")) << found[9].toStdString();
    EXPECT_TRUE(found[15].contains("Justificativa=Carga+nao+embarcada")) << found[15].toStdString();
    // The resolve found the manifest authorised at the manager and asked for no resolve.
    EXPECT_FALSE(run.out.contains("POST /ManagerAPIWeb/mdfe/resolve"));
    EXPECT_FALSE(run.out.contains("m4n&ger"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace
