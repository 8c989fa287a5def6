#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The point-of-sale window sets the manager's NF-e mode to FS-DA, tries EPEC (refused by the
// manager: the error, no success) and goes back to Normal; reads the status and the numbering.
TEST(PdvModoNFeHost, ModeStatusAndNumberingOverTheManager)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/pdv-nfe-modo.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList passos {
        "FORM TF_PDV_NFCe (modal)",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=FSDA",
        "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Contingência FS-DA",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=EPEC",
        "DIALOG error \"Erro\": Problemas ao alterar Modo!\\nModo EPEC não habilitado para a UF",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=Normal",
        "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Normal",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/status",
        "PDV resposta: Produção | Modo 3 | Serviço SCAN em operação | Serviço SEFAZ paralisado",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?GetConfig=1",
        "PDV resposta: NFE NumeroAutomatico=1",
        // A later status without the SCAN key: the fields read kept, the reply in red on the tape.
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/status",
        "PDV resposta: Ambiente Produção, modo 0",
        "FITA red:    status ilegível: AMBIENTE=Produção|MODOATUAL=Normal| NORMAL=0123456789ABCServiço SEFAZ "
        "em "
        "operação|[Estatística]",
        "FORM TF_PDV_NFCe closed",
    };
    EXPECT_EQ(linesInOrder(run, passos).size(), passos.size()) << run.out.toStdString();
    EXPECT_EQ(lines(run.out).filter("sucesso para Contingência EPEC").size(), 0)
        << "a refused change is no success";
}

} // namespace
