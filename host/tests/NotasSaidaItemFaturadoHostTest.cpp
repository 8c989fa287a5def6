// The invoiced item road over its sandbox, unattended: the first item of invoice 7001 opened from
// the detail form, its ICMS situation and CFOP changed and saved in one transaction; then the
// second item, an interstate fuel, shown with its single-phase panel and its DIFAL calculated and
// saved.

#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasSaidaItemFaturadoHost, TheItemIsSavedWithItsNewSituationAndCfop)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-saida-item-faturado.json", SALES_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_NotasFiscaisDetalhe (modal): Detalhes Nota Fiscal",
            "FORM TF_NotasFiscaisFaturamentoItensDetalhe (modal): Detalhes Item Saída - Faturamento",
            "SQL: BEGIN NORVA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS",
            "SQL: SELECT /*PRG #6754*/ TIPO_NATUREZA, NOME", "START TRANSACTION",
            "SQL: UPDATE /*PRG #6753*/ NORVA_VEN.ITEM_SAIDA_PRODUTO",
            "SQL: BEGIN norva_fis.pkg_tributacao_saida.gera_tributacao_resumida", "COMMIT",
            "FORM TF_NotasFiscaisFaturamentoItensDetalhe closed", "called LibExit" });
    ASSERT_EQ(found.size(), 10);
    const QStringList escritas
        = lines(run.out).filter(QStringLiteral("UPDATE /*PRG #6753*/ NORVA_VEN.ITEM_SAIDA"));
    ASSERT_EQ(escritas.size(), 2);
    const QString item = escritas.value(0);
    for (const char* valor :
        { "CODIGO_NATUREZA_OPERACAO=Float 5102", "ALIQUOTA_REDUCAO=Float 0", "VALOR_ICMS_NFE=Float 90",
            "BASE_CALCULO_ICMS=Float 750", "SITUACAO_TRIBUTARIA_ICMS=String '000'" })
        EXPECT_TRUE(item.contains(QLatin1String(valor))) << valor << "\n" << item.toStdString();
    EXPECT_FALSE(lines(run.out)
                     .filter(QRegularExpression(
                         QStringLiteral("PRODUTO_TRIBUTACAO_MONOFASICA.*SEQUENCIAL_PRODUTO=Float 701")))
                     .isEmpty());
    // 18% of 1.000,00 less 70,00 of ICMS, all to the destination; 2% to the fund.
    for (const char* valor : { "VALOR_ICMS_INTER_UF_DESTINO=Float 110", "VALOR_ICMS_INTER_UF_REM=Float 0",
             "VALOR_COMBATE_POBREZA=Float 20", "FORMA_CALCULO_DIFAL=String 'U'" })
        EXPECT_TRUE(escritas.value(1).contains(QLatin1String(valor))) << valor << "\n"
                                                                      << escritas.value(1).toStdString();
}

} // namespace
