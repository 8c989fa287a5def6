// The return item road over its sandbox, unattended: the return 7007 opened from the list, its
// item opened from the return tab, the returned IPI typed, the DIFAL of the interstate return
// calculated from the supplier's form and the purchase side's functions, and the item saved in
// one transaction; then the return's fuel, its single-phase ICMS recalculated and saved.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasSaidaItemDevolucaoHost, TheReturnItemIsSavedWithItsDifal)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-saida-item-devolucao.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "FORM TF_NotasFiscaisDevolucaoItensDetalhe (modal): Detalhes Itens Devolução - Faturamento",
            "SQL: select round(:valor,:casas_decimais) valor from dual [valor=Float 50, "
            "casas_decimais=Integer 2]",
            "SQL: SELECT F.FORMA_CALCULO_DIFAL FROM NORVA_MAT.FORNECEDOR F",
            "SQL: SELECT NORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA",
            "SQL: SELECT NORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA", "START TRANSACTION",
            "SQL: UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_DEVOLUCAO", "COMMIT",
            "FORM TF_NotasFiscaisDevolucaoItensDetalhe closed", "called LibExit" });
    ASSERT_EQ(found.size(), 11);
    const QString escrita = lines(run.out)
                                .filter(QStringLiteral("UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_DEVOLUCAO"))
                                .value(0);
    // 40 of the 80 units bought; the whole differential of 60,00 to the destination, 2% to the fund.
    for (const char* valor : { "PERC_MERCADORIA_DEVOLVIDA=Float 50", "VALOR_IPI_DEVOLVIDO=Float 15",
             "DIFAL_BASE_ICMS_DESTINO=Float 1000", "DIFAL_VALOR_ICMS_DESTINO=Float 60",
             "DIFAL_VALOR_ICMS_INICIO=Float 0", "DIFAL_VALOR_COMBATE_POBREZA=Float 20",
             "DIFAL_PERCENTUAL_PARTILHA=Float 100", "FORMA_CALCULO_DIFAL=String 'U'",
             "CODIGO_NATUREZA_DEVOLUCAO=Float 6202" })
        EXPECT_TRUE(escrita.contains(QLatin1String(valor))) << valor << "\n" << escrita.toStdString();
    // The second item, a fuel under CST 015: 10.000 litres with a blend index of 27 at the fuel
    // table's ad rem rate.
    const QString combustivel
        = lines(run.out)
              .filter(QStringLiteral("UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_DEVOLUCAO"))
              .value(1);
    for (const char* valor : { "OLD_ID_ITEM_NOTA_DEVOLUCAO=Float 8202", "BASE_CALCULO_ICMS=Float 7300",
             "VALOR_ICMS_NFE=Float 10321.47", "QBCMONORETEN=Float 2700", "VICMSMONORETEN=Float 3817.53" })
        EXPECT_TRUE(combustivel.contains(QLatin1String(valor))) << valor << "\n" << combustivel.toStdString();
}

} // namespace
