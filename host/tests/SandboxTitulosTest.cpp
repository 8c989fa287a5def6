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

// The sandbox's title 77001 of invoice 48213, opened from the invoice's financial page: the clerk
// adds a payment modality on "Modalidade Pagamento" for the paying bank 237, which shows the
// Bradesco tab, picks "TED CIP" from its kind list and saves it in its own transaction; the new
// modality holds the kind's code and text, the DOC/TED type "C" it sets on insert, the supplier as
// favoured party and drawer and the title's company as payer; the list reads the modalities again.
TEST(SandboxTitulos, APaymentModalityForBradescoIsAddedToATitle)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade (modal): Modalidade de Pagamento",
        "SQL: SELECT LEIAUTE_PAGFOR FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :1 AND "
        "(REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL)",
        "START TRANSACTION",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "COMMIT",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade closed",
        "SQL: SELECT /*PRG #4044*/ M.ID_TITULO_PAGAR_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[1].contains("237")) << found[1].toStdString();
    for (const char* valor : { "ID_TITULO_PAGAR_MODALIDADE=Float 96001", "CODIGO_BANCO_MODALIDADE=Float 237",
             "VALOR=Float 92175", "MODALIDADE_PAGAMENTO=String '07'", "DESCRICAO_MODALIDADE=String 'TED CIP'",
             "CAMPO_LIVRE=String 'C'", "CNPJ_CPF_FAVORECIDO=String '11222333000181'",
             "CNPJ_CPF_SACADOR=String '11222333000181'",
             "RAZAO_SOCIAL_PAGADOR=String 'Frigorífico Filial Sul'",
             "CNPJ_CPF_PAGADOR=String '98765432000279'", "CODIGO_INDICE=Float 1" })
        EXPECT_TRUE(found[3].contains(valor)) << valor << "\n" << found[3].toStdString();
}

// After the Bradesco modality of title 77001 the clerk adds a second one for the paying bank 341: a
// PIX transfer on the Itaú tab whose phone key, typed as its eleven digits, is stored as "+55" and
// the digits, with the kind's code and service type and no bank account, in its own transaction.
TEST(SandboxTitulos, APixTransferWithAPhoneKeyIsAddedOnTheItauTab)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade closed",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade (modal): Modalidade de Pagamento",
        "SQL: SELECT LEIAUTE_PAGFOR FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = :1 AND "
        "(REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL)",
        "START TRANSACTION",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "COMMIT",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[3].contains("341")) << found[3].toStdString();
    for (const char* valor : { "CODIGO_BANCO_MODALIDADE=Float 341", "VALOR=Float 92175",
             "MODALIDADE_PAGAMENTO=String '45'", "DESCRICAO_MODALIDADE=String 'PIX TRANSFERÊNCIA'",
             "TIPO_CHAVE=String '01'", "CHAVE_PIX=String '+5511987654321'", "FINALIDADE_DOC=String '20'",
             "CODIGO_BANCO_FORNECEDOR=String NULL", "TIPO_PESSOA_FAVORECIDO=String 'J'" })
        EXPECT_TRUE(found[5].contains(valor)) << valor << "\n" << found[5].toStdString();
}

// On a third modality the clerk picks Banco do Brasil's own-bank slips, bar-code type 5003 and the
// "Linha Digitável" layout, and types the slip's typed line: leaving the entry cuts it by the type's
// layout into the record, the field grid shows the layout's fields, and the save stores the pieces.
TEST(SandboxTitulos, ASlipsTypedLineOnTheBancoDoBrasilTabFillsTheFieldGridAndTheModality)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO FROM Norva_Fin.v_Config_Boleto",
        "SQL: SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM Norva_Fin.v_Config_Boleto",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    for (int i : { 0, 1 })
        EXPECT_TRUE(found[i].contains("id_tipo_codbar=Float 5003") && found[i].contains("tipo=Integer 1"))
            << found[i].toStdString();
    for (const char* valor :
        { "CODIGO_BANCO_MODALIDADE=Float 1", "MODALIDADE_PAGAMENTO=String '30'", "ID_TIPO_CODBAR=Float 5003",
            "CODIGO_BANCO=Float 1", "MOEDA=String '9'", "DIGITO_CODIGO_BARRA=String '2'",
            "FATOR_VENCIMENTO=String '9750'", "VALOR_DOCUMENTO=Float 92175" })
        EXPECT_TRUE(found[2].contains(valor)) << valor << "\n" << found[2].toStdString();
}

// The modality form opens the station's bar-code reader with the station's row (company and
// workstation bound); a slip read by it into the Banco do Brasil entry is decoded when the entry is
// left.
TEST(SandboxTitulos, TheModalityFormOpensTheStationsBarCodeReaderAndTakesASlipReadByIt)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "SQL: SELECT /*PRG #6018*/ * FROM norva_pcp.parametro_balanca",
        "SCAN   00190000090123456789701234567178297500009217500 ",
        // Leaving the entry decodes the line read, as after typing.
        "SQL: SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO FROM Norva_Fin.v_Config_Boleto",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[0].contains("codigo_empresa=Integer 3")) << found[0].toStdString();
    EXPECT_TRUE(found[3].contains("FATOR_VENCIMENTO=String '9750'")) << found[3].toStdString();
}

// Before it picks the Itaú PIX transfer the clerk opens the bank registry from the modality form's
// "Cadastrar Bancos", alters bank 237, copies its first bar-code type to bank 341 in one transaction,
// opens that type with its fields (the bank saved first) and leaves the forms, back on the modality
// form.
TEST(SandboxTitulos, TheBankRegistryOpensFromTheModalityFormAndShowsABanksBarCodeTypes)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade (modal): Modalidade de Pagamento",
        "SQL: SELECT * FROM ( SELECT B.*, C.NUMERO_CONTA",
        "FORM TF_Banco (modal): Banco",
        "SQL: SELECT * FROM norva_fin.tipo_codbar WHERE codigo_banco = :codigo_banco",
        "FORM TF_Banco_Detalhe (modal): Detalhes do Banco",
        "FORM TF_Copia_Config_Boleto (modal): Copiar Configuração do Boleto de um Banco para Outro",
        "START TRANSACTION",
        "SQL: DECLARE",
        "COMMIT",
        "FORM TF_Copia_Config_Boleto closed",
        "SQL: UPDATE NORVA_FIN.BANCO SET",
        "SQL: SELECT * FROM Norva_Fin.v_Config_Boleto WHERE ID_TIPO_CODBAR = :id_tipo_codbar",
        "FORM TF_TipoCodBar (modal): Tipo de CodBar",
        "FORM TF_TipoCodBar closed",
        "FORM TF_Banco_Detalhe closed",
        "FORM TF_Banco closed",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_MODALIDADE",
        "FORM TF_Titulo_Pagar_Detalhe_Modalidade closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[3].contains("codigo_banco=Float 237")) << found[3].toStdString();
    EXPECT_TRUE(found[7].contains("id_tipo_codbar_origem=Float 5001")) << found[7].toStdString();
    EXPECT_TRUE(found[7].contains("Codigo_Banco_Destino=Float 341")) << found[7].toStdString();
    EXPECT_TRUE(found[11].contains("id_tipo_codbar=Float 5001")) << found[11].toStdString();
    EXPECT_TRUE(found[16].contains("MODALIDADE_PAGAMENTO=String '45'")) << found[16].toStdString();
}

// In bank 237 of the registry the clerk places the cheque's year, maps a statement text to a
// credit and a debit history, and adds a financial product from the look-up, which offers only
// the products the bank does not offer yet; the mapping is stored with the bank's save and the
// product at once.
TEST(SandboxTitulos, TheBankRegistryPlacesTheChequesYearMapsAStatementTextAndAddsAProduct)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Banco_Detalhe (modal): Detalhes do Banco",
        "FORM TF_Detalhe_Banco_Cheque_Ano (modal): Detalhes do Ano...",
        "FORM TF_Detalhe_Banco_Cheque_Ano closed",
        "SQL: UPDATE NORVA_FIN.BANCO SET",
        "FORM TF_Banco_Detalhe_Extrato_Bancario (modal): Banco Extrato Bancário",
        "SQL: INSERT INTO NORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO",
        "FORM TF_Banco_Detalhe_Extrato_Bancario closed",
        "FORM TF_PesquisaGlobal5 (modal)",
        "SQL: INSERT INTO NORVA_FIN.BANCO_PRODUTO_FINANCEIRO",
        "FORM TF_Banco_Detalhe closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    for (const char* valor : { "LINHA_ANO=Float 12", "COLUNA_ANO=Float 60", "ANO_QUANTIDADE_CASAS=Float 2" })
        EXPECT_TRUE(found[3].contains(valor)) << valor << "\n" << found[3].toStdString();
    for (const char* valor :
        { "HISTORICO_CORRESPONDENTE=String 'TARIFA DOC'", "CODIGO_HISTORICO_BANCARIO=Float 10",
            "CODIGO_HISTORICO_BANCARIO_DEB=Float 20", "ATUALIZA_EXTRATO=Float 1" })
        EXPECT_TRUE(found[5].contains(valor)) << valor << "\n" << found[5].toStdString();
    for (const char* valor : { "ID_PRODUTO_FINANCEIRO=Float 3", "CODIGO_BANCO=Float 237" })
        EXPECT_TRUE(found[8].contains(valor)) << valor << "\n" << found[8].toStdString();
}

} // namespace
