#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The sandbox's title 77001 with three more modalities on the Sicredi tab, after the Banco do Brasil
// slip: one run of the scenario serves the three roads.
const HostRun& corrida()
{
    static const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    return run;
}

QString insercao(const QString& linha, const char* coluna)
{
    const QString chave = QLatin1String(coluna) + QLatin1Char('=');
    const qsizetype at = linha.indexOf(QLatin1Char(' ') + chave);
    return at < 0 ? QString() : linha.mid(at + 1).section(QStringLiteral(", "), 0, 0);
}

// "Tributo - DARF Normal": F3 in the INSS payment code opens its lookup, the code chosen finds its
// parameter, whose id the modality stores.
TEST(SandboxModalidade, TheInssCodeIsChosenInItsLookupAndItsParameterStored)
{
    const HostRun& run = corrida();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" FROM "
        "NORVA_RH.PARAMETRO_PAGAMENTO_INSS",
        "FORM TF_PesquisaGlobal (modal): Pesquisa",
        "FORM TF_PesquisaGlobal closed: OK",
        "SQL: SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM NORVA_RH.PARAMETRO_PAGAMENTO_INSS WHERE "
        "CODIGO = :codigo",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[3].contains("codigo=Integer 2100")) << found[3].toStdString();
    EXPECT_EQ(insercao(found[4], "MODALIDADE_PAGAMENTO"), "MODALIDADE_PAGAMENTO=String '16'");
    EXPECT_EQ(insercao(found[4], "ID_PARAMETRO_PAGAMENTO_INSS"), "ID_PARAMETRO_PAGAMENTO_INSS=Float 12");
}

// "Liquidação de Títulos Sicredi": the slip's bank and its bar-code type are chosen in their
// lookups; the type is described and its field grid loaded, and both are stored.
TEST(SandboxModalidade, TheSlipsBankAndBarCodeTypeAreChosenInTheirLookups)
{
    const HostRun& run = corrida();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM NORVA_FIN.BANCO WHERE NOME LIKE :WordSearch",
        "FORM TF_PesquisaGlobal closed: OK",
        "SQL: SELECT ID_TIPO_CODBAR FROM NORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :codigo_banco",
        "SQL: SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM NORVA_FIN.TIPO_CODBAR",
        "FORM TF_PesquisaGlobal closed: OK",
        "SQL: SELECT DESCRICAO FROM NORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :1",
        "SQL: SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM Norva_Fin.v_Config_Boleto",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[3].contains("codigo_banco=Float 1")) << found[3].toStdString();
    EXPECT_TRUE(found[5].contains("1=String '5003'")) << found[5].toStdString();
    for (const char* valor : { "MODALIDADE_PAGAMENTO=String '30'", "CODIGO_BANCO_FORNECEDOR=String '1'",
             "ID_TIPO_CODBAR=Float 5003" })
        EXPECT_TRUE(found[7].contains(valor)) << valor << "\n" << found[7].toStdString();
}

// "Pagamento de Contas e Tributos com Código de Barras": the bill's collection code typed in the
// bar-code entry and left fills the typed line, the amount and the due date; with the payment date
// the modality is stored.
TEST(SandboxModalidade, ABillsCollectionCodeFillsItsTypedLineAmountAndDueDate)
{
    const HostRun& run = corrida();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    const QString& contas = found[5];
    for (const char* valor : { "MODALIDADE_PAGAMENTO=String '11'", "CODIGO_BANCO_MODALIDADE=Float 748",
             "CODIGO_BARRA_BOLETO=String '82610000001234500012024061500000000000000000'",
             "LINHA_DIGITAVEL_BOLETO=String '826100000015234500012021406150000007000000000000'",
             "DATA_VENCIMENTO_BOLETO=DateTime 2024-06-15T00:00:00.000",
             "DATA_PAGAMENTO_BOLETO=DateTime 2024-06-14T00:00:00.000" })
        EXPECT_TRUE(contas.contains(valor)) << valor << "\n" << contas.toStdString();
    EXPECT_EQ(insercao(contas, "VALOR"), "VALOR=Float 123.45");
}

} // namespace
