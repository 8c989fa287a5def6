#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The SOAP trip send, its cancellation and the traceability send over the workbench, logged as
// the managers log them: the trip at the fake SIVIRA and the list "A", then "C"; the order's
// documents stored in one transaction and sent from the own connection "SafeTrace", set up as
// every session is. No password shows anywhere.
TEST(ViagemRastreabilidadeHost, TheTripAndTheTraceabilitySendsRunOverTheWorkbench)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/viagem-rastreabilidade.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "LOG black: Iniciando o envio do XML da Viagem... Romaneio: 900",
            "HTTP SIVIRA: POST /sivirafull/Service.asmx", "SQL: UPDATE /*PRG #8713*/ NORVA_VEN.ROMANEIO",
            "LOG green: Envio do XML Concluído!", "LOG green: 4711 - Viagem importada",
            "HTTP SIVIRA: POST /sivirafull/Service.asmx", "SQL: UPDATE /*PRG #8714*/ NORVA_VEN.ROMANEIO",
            "LOG green: Integração Viagem Cancelada! 4711 - Viagem cancelada",
            "LOG black: Iniciando o envio do XML da Safe Trace... Romaneio: 900", "START TRANSACTION",
            "SQL: INSERT /*PRG #8724*/ INTO NORVA_VEN.SAFETRACE ",
            "SQL: INSERT /*PRG #8724*/ INTO NORVA_VEN.SAFETRACE_PEDIDO", "COMMIT",
            "CONNECT[SafeTrace]:", "SQL[SafeTrace]: SET ROLE NORVA_USER IDENTIFIED BY ***",
            "SQL[SafeTrace]: BEGIN NORVA.SET_NLS_PARAMETERS; END;",
            "SQL[SafeTrace]: BEGIN NORVA.PKG_NORVA.SET_EMPRESA", "SQL[SafeTrace]: SELECT /*PRG #8725*/",
            "HTTP SAFETRACE: POST /leitorcarnes [Authorization: Basic ***",
            "SQL: UPDATE /*PRG #8722*/ NORVA_VEN.SAFETRACE SET SITUACAO = 'E'",
            "LOG green: Envio do XML Concluído!" });
    ASSERT_EQ(found.size(), 21);
    EXPECT_TRUE(found[1].contains("ImportarViagem") && found[1].contains("<Senha>***</Senha>"))
        << found[1].toStdString();
    EXPECT_TRUE(found[2].contains("STATUS_MONITORAMENTO=String 'A'")
        && found[2].contains("PROTOCOLO_ENVIO_MONI=Integer 4711"))
        << found[2].toStdString();
    EXPECT_TRUE(found[5].contains("<IdViagem>4711</IdViagem>")) << found[5].toStdString();
    EXPECT_TRUE(found[6].contains("STATUS_MONITORAMENTO=String 'C'")) << found[6].toStdString();
    EXPECT_TRUE(found[16].contains("empresa=Float 3")) << found[16].toStdString();
    for (const char* secret :
        { "s1v1r4-s3nh4", "st-s3nh4", "bm9ydmEuc3Q6c3QtczNuaDQ", "papel-do-sandbox", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

} // namespace
