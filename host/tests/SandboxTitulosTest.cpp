#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The sandbox's title 77001 of invoice 48213, opened from the invoice's financial page: the clerk
// adds a cost line on "Distribuição Financeira" (stored in the line form's transaction after the
// title is saved), then generates two more instalments of it, written in one transaction with
// their copied cost lines, and the title form goes on with the last instalment.
TEST(SandboxTitulos, ACostLineIsAddedToATitleAndTwoInstalmentsAreGeneratedFromIt)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Titulo_Pagar_Detalhe_Custo (modal): Distribuição Financeira",
        "START TRANSACTION",
        "SQL: INSERT INTO NORVA_FIN.CUSTO_TITULO_PAGAR",
        "COMMIT",
        "FORM TF_GerarParcelasContasPagar (modal): Gerar Parcelas Contas Pagar",
        "DIALOG information \"Informação\": Confirma a criação das parcelas? -> Yes",
        "START TRANSACTION",
        "SQL: INSERT /*PRG#6123*/ INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: INSERT /*PRG#6123*/ INTO NORVA_FIN.CUSTO_TITULO_PAGAR",
        "SQL: INSERT /*PRG#6123*/ INTO NORVA_FIN.TITULO_PAGAR",
        "SQL: INSERT /*PRG#6123*/ INTO NORVA_FIN.CUSTO_TITULO_PAGAR",
        "COMMIT",
        "DIALOG information \"Informação\": Parcelas geradas com sucesso ! -> OK",
        "FORM TF_GerarParcelasContasPagar closed",
        "SQL: SELECT /*PRG #4043*/ T.*",
        "FORM TF_Titulo_Pagar_Detalhe closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    for (const char* valor :
        { "SEQUENCIAL_TITULO_PAGAR=Float 77001", "CODIGO_EMPENHO=Float 3401", "VALOR=Float 50000" })
        EXPECT_TRUE(found[2].contains(valor)) << valor << "\n" << found[2].toStdString();
    EXPECT_TRUE(found[7].contains("NUMERO=String '48213-2'")) << found[7].toStdString();
    EXPECT_TRUE(found[9].contains("NUMERO=String '48213-3'")) << found[9].toStdString();
    EXPECT_TRUE(found[9].contains("VENCIMENTO=DateTime 2024-08-07T00:00:00.000")) << found[9].toStdString();
    // Each instalment's line takes the whole instalment, the line of 50000 absorbing the rest.
    EXPECT_TRUE(found[10].contains("TITULO=Float 88102")) << found[10].toStdString();
    EXPECT_TRUE(found[10].contains("VALOR=Float 92175")) << found[10].toStdString();
    EXPECT_TRUE(found[14].contains("CHAVE=Float 88102")) << found[14].toStdString();
}

} // namespace
