#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's in-process manager under the point-of-sale window completes the notes it registered in
// EPEC as one batch: two authorised with their receipt and XML, one rejected (back into typing in
// Normal mode), one denied; a second run with the authority out of reach leaves its note in EPEC
// with a red line.
TEST(PdvEpecNativoHost, TheRegisteredNotesAreCompletedByOneBatch)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", QStringLiteral(EXAMPLES_DIR "/pdv-epec-nativo.json"), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList passos { "FORM TF_PDV_NFCe (modal)",
        "FISCAL NFe#1.EnviarNF key=35240511222333000343550010000053214000053215 → 103",
        "FISCAL NFe#1.ConsultarRecibo", "SQL: BEGIN /*PRG #2601*/", "SQL: BEGIN /*PRG #2182*/",
        "SQL: UPDATE /*PRG #2186*/ NORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :ARQUIVO_NFE WHERE ID_NOTA_FISCAL "
        "= :ID_NOTA_FISCAL [ARQUIVO_NFE=CLOB '<nfeProc",
        "SQL: BEGIN /*PRG #2182*/", "SQL: UPDATE /*PRG #2170*/", "SQL: BEGIN /*PRG #2183*/",
        "PDV resposta: EPEC concluído", "FITA green: NFe: 000005321 : Autorizado o uso da NF-e",
        "FITA green: NFe: 000005322 : Autorizado o uso da NF-e", "FITA red: NFe: 000005323 : Código 225",
        "FITA red: NFe: 000005324 : Código 302",
        "FISCAL NFe#1.EnviarNF key=35240511222333000343550010000053254000053257 → error",
        "FITA red: A SEFAZ não respondeu: tempo de conexão esgotado", "FORM TF_PDV_NFCe closed" };
    const QStringList found = linesInOrder(run, passos);
    ASSERT_EQ(found.size(), passos.size()) << run.out.toStdString();
    for (int i : { 4, 6 })
        EXPECT_TRUE(found[i].contains(QStringLiteral("Float 532"))) << found[i].toStdString();
    EXPECT_TRUE(found[7].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Float 5323]"))) << found[7].toStdString();
    EXPECT_TRUE(found[8].endsWith(QStringLiteral("[ID_NOTA_FISCAL=Float 5324]"))) << found[8].toStdString();
    // Nothing is set on the note of the failed batch.
    const QString depois = run.out.mid(run.out.indexOf(found[14]));
    EXPECT_FALSE(depois.contains(QStringLiteral("SQL: BEGIN /*PRG #218")));
    EXPECT_FALSE(depois.contains(QStringLiteral("SQL: BEGIN /*PRG #2601*/")));
}

} // namespace
