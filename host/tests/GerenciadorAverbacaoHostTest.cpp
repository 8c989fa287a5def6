#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// "Averbar Seguro" on the CT-e tab with CT-e 310 to 312 ticked: 310 endorsed (its insurance, trip
// orders and the first manifest insurance given the protocol, one transaction), 311 answered from the
// insurer's test environment (nothing stored), 312 refused (left pending); then the cancelled 313,
// whose endorsement waits, has its cancellation endorsed and its manifest row dropped. The second
// click finds nothing ticked and nothing pending.
TEST(GerenciadorAverbacaoHost, TheCTeTabEndorsesEachReplyKindAndRetriesThePendingCancellation)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/gerenciador-averbacao.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "HTTP SEGURADORA: POST /index.soap", "START TRANSACTION",
            "SQL: UPDATE /*PRG #2784*/", "SQL: UPDATE /*PRG #2785*/", "SQL: INSERT /*PRG #2786*/", "COMMIT",
            "HTTP SEGURADORA: POST /index.soap", "HTTP SEGURADORA: POST /index.soap", "START TRANSACTION",
            "SQL: UPDATE /*PRG #2782*/", "COMMIT", "SQL: SELECT /*PRG #2781*/",
            "HTTP SEGURADORA: POST /index.soap", "START TRANSACTION", "SQL: UPDATE /*PRG #2783*/",
            "SQL: DELETE /*PRG #2788*/", "COMMIT", "FORM TF_eDoc closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 20) << run.out.toStdString();
    EXPECT_TRUE(found[3].contains("NUMERO_AVERBACAO=String '0609310'")) << found[3].toStdString();
    EXPECT_TRUE(found[3].contains("DATA_AVERBACAO=String '20/05/2024 10:02:00'")) << found[3].toStdString();
    EXPECT_TRUE(found[5].contains("ID_MDFE_SEGURO=Float 61")) << found[5].toStdString();
    EXPECT_TRUE(found[10].contains("ID_CTE=Float 8303")) << found[10].toStdString();
    EXPECT_TRUE(found[15].contains("ID_CTE=Float 8304")) << found[15].toStdString();
    // The test reply stores nothing: one endorsement, one pending mark, one cancellation.
    EXPECT_EQ(lines(run.out).filter("SQL: UPDATE /*PRG #278").size(), 4);
    EXPECT_EQ(lines(run.out).filter("SQL: INSERT /*PRG #2786*/").size(), 1);
    EXPECT_EQ(lines(run.out).filter("HTTP SEGURADORA: POST").size(), 4);
    // The insurer's password never shows.
    EXPECT_FALSE(run.out.contains("s3gur0-s3nh4"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace

namespace {

using namespace host_teste;

// The in-process form of company 3: "Envia" on CT-e 411, whose plate state is no state, sends nothing
// to the CT-e component and still ends with the endorsement, which retries the pending cancellation of
// 413; "Averbar Seguro" with every CT-e ticked endorses 410 (the first manifest insurance given the
// protocol). The insurer's login shows masked.
TEST(GerenciadorAverbacaoHost, TheInProcessFormRefusesAWrongPlateStateAndEndorses)
{
    const HostRun run = runHost({ "--batch", "--scenario",
        QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-averbacao.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "SQL: SELECT /*PRG #2642*/", "SQL: SELECT /*PRG #2781*/",
            "HTTP SEGURADORA: POST /index.soap", "START TRANSACTION", "SQL: UPDATE /*PRG #2783*/",
            "SQL: DELETE /*PRG #2788*/", "COMMIT", "HTTP SEGURADORA: POST /index.soap", "START TRANSACTION",
            "SQL: UPDATE /*PRG #2784*/", "SQL: INSERT /*PRG #2786*/", "COMMIT",
            "FORM TF_eDoc_Nativo closed: Cancel", "called LibExit" });
    ASSERT_EQ(found.size(), 15) << run.out.toStdString();
    EXPECT_TRUE(found[3].contains("<usuario xsi:type=\"xsd:string\">***</usuario>"))
        << found[3].toStdString();
    EXPECT_TRUE(found[5].contains("ID_CTE=Float 8413")) << found[5].toStdString();
    EXPECT_TRUE(found[10].contains("NUMERO_AVERBACAO=String '0609410'")) << found[10].toStdString();
    EXPECT_TRUE(found[11].contains("ID_MDFE_SEGURO=Float 71")) << found[11].toStdString();
    // Refused before its text is built and stored.
    EXPECT_FALSE(run.out.contains("EnviarCTSincrono"));
    EXPECT_FALSE(run.out.contains("PRG #2645"));
    EXPECT_FALSE(run.out.contains("s3gur0-s3nh4"));
    EXPECT_FALSE(run.out.contains("frigopaulista"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

} // namespace
