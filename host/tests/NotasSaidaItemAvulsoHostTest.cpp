// The standalone item road over its sandbox, unattended: the service item of invoice 7002 opened
// from the detail form, its account shown, a cost object picked from the look-up and the item
// saved with it in one transaction.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasSaidaItemAvulsoHost, TheItemIsSavedWithTheCostObjectPicked)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-saida-item-avulso.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "SQL: SELECT /*PRG #6753*/ X.CONTA_CREDITO",
            "FORM TF_NotasFiscaisAvulsasItensDetalhe (modal): Detalhes Item Saída - Serviços",
            "FORM TF_PesquisaGlobal (modal)", "SQL: SELECT /*PRG #6753*/ DESCRICAO, NVL(ATIVO, 0) ATIVO",
            "START TRANSACTION", "SQL: UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_SERVICO", "COMMIT",
            "FORM TF_NotasFiscaisAvulsasItensDetalhe closed", "called LibExit" });
    ASSERT_EQ(found.size(), 10);
    const QStringList escritas
        = lines(run.out).filter(QStringLiteral("UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_SERVICO"));
    ASSERT_EQ(escritas.size(), 1);
    for (const char* valor : { "CODIGO_OBJETO_CUSTO=Float 12", "CODIGO_CONTA_CONTABIL=Float 901",
             "CODIGO_NATUREZA_OPERACAO=Float 5101", "CODIGO_SITUACAO_TRIBUTARIA=String '000'" })
        EXPECT_TRUE(escritas.front().contains(QLatin1String(valor))) << valor << "\n"
                                                                     << escritas.front().toStdString();
}

} // namespace
