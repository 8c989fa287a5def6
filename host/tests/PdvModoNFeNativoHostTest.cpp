#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's in-process manager under the point-of-sale window: its manager address taken from the
// point-of-sale parameters, the NF-e mode set to FS-DA and back to Normal with the status read after
// each change, and the automatic numbering of the NF-e and the NFC-e asked on that address.
TEST(PdvModoNFeNativoHost, TheInProcessFormSetsTheModeAndReadsStatusAndNumbering)
{
    const HostRun run = runNativeScenario(QStringLiteral("pdv-nfe-modo-nativo.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList passos {
        "FISCAL NFe#1.LoadConfig",
        "FORM TF_PDV_NFCe (modal)",
        "PDV resposta: http://127.0.0.1:19530",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=FSDA ",
        "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Contingência FS-DA",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/status ",
        "PDV resposta: Homologação | Modo 1 | Serviço SCAN em operação | Serviço SEFAZ paralisado",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=Normal ",
        "DIALOG information \"Informação\": Modo de Emissão alterado com sucesso para Normal",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/status ",
        "PDV resposta: Homologação | Modo 0 | Serviço SCAN em operação | Serviço SEFAZ em operação",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?GetConfig=1 ",
        "PDV resposta: NFE NumeroAutomatico=1",
        "HTTP MANAGER: GET /ManagerAPIWeb/nfce/modo?GetConfig=1 ",
        "PDV resposta: NFCE NumeroAutomatico=0",
        "FORM TF_PDV_NFCe closed",
    };
    EXPECT_EQ(linesInOrder(run, passos).size(), passos.size()) << run.out.toStdString();
    // The manager's password of the point-of-sale parameters is in no line.
    EXPECT_FALSE(run.out.contains(QStringLiteral("pdv-n4t1v0")));
    EXPECT_FALSE(run.err.contains(QStringLiteral("pdv-n4t1v0")));
}

} // namespace
