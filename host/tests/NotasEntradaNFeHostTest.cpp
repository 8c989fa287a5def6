// The incoming-invoice list's NF-e text file and single-invoice report over the main sandbox,
// unattended: "Im&prime" on the own-issue return invoice 3301 writes its text file into the run's
// folder and stores its text, shows the conference print and then prints the customer's layout;
// invoice 48213, which the NF-e header does not find, is listed in the message grid; "Rela&tório"
// asks the destination company and previews the report.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NotasEntradaNFeHost, TheMainSandboxWritesTheFileListsTheMissingNoteAndPreviewsTheReports)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_Nota_Entrada_Impressao (modal): Impressão", "FORM TF_NFe:  Nota Fiscal Eletrônica",
            "SQL: SELECT /*PRG #8110*/ P.PASTA_DESTINO_NFE",
            "SQL: SELECT /*PRG #8110*/ TO_CHAR(N.NOTA_ENTRADA",
            "SQL: SELECT /*PRG #8110*/ NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA",
            "SQL: DECLARE V_EXISTE NUMBER; CURSOR C_TEXTO IS SELECT /*PRG #8110*/ 1 FROM "
            "NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA",
            "DIALOG information \"Informação\": Arquivo NFe_3301-3301_ESTOQUE01_10052024091000.txt gerado "
            "com sucesso!\\rSalvo em: /",
            "PREVIEW: page 1 of 1", "PREVIEW: text ppDBNUMERO_DOCUMENTO", "FORM TF_Preview (modal)",
            "DIALOG setup \"Configurar impressão\"", "PRINT: matricial 66x160",
            // The second invoice: asked for, not found by the header, listed in "Atenção".
            "FORM TF_Nota_Entrada_Impressao (modal): Impressão", "FORM TF_NFe:  Nota Fiscal Eletrônica",
            "SQL: SELECT /*PRG #8110*/ TO_CHAR(N.NOTA_ENTRADA",
            "SQL: SELECT /*PRG #8110*/ NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA",
            "FORM TF_NFe_Msg (modal): Atenção", "FORM TF_Preview (modal)",
            "FORM TF_Rel_Nota_Entrada_Unica (modal): Nota de Entrada",
            "SQL: SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
            ":CodEmpresa [CodEmpresa=Integer 1]",
            "SQL: SELECT /*PRG #1922*/", "PREVIEW: text NotaEntradaID", "PREVIEW: text EmpresaDestinoID",
            "PREVIEW: text QRDBText2", "FORM TF_Preview (modal)", "FORM TF_Rel_Nota_Entrada_Unica closed" });
    ASSERT_EQ(found.size(), 26);
    // The generation reads the session company's parameters and asks for the list's invoice.
    EXPECT_TRUE(found[2].endsWith(QStringLiteral("[CODIGO_EMPRESA=Integer 3]"))) << found[2].toStdString();
    EXPECT_TRUE(found[3].endsWith(QStringLiteral("[SEQUENCIAL_NOTA=Integer 10240]")))
        << found[3].toStdString();
    // The stored text is the note's block behind its own file head, accents taken out.
    EXPECT_TRUE(
        found[5].contains(QStringLiteral("NOTA=CLOB 'NOTA FISCAL|1|\\rA|2.00|NFe4324051122233300034355001"
                                         "0000033011000102409|\\rB|43|000010240|")))
        << found[5].toStdString();
    EXPECT_TRUE(found[5].contains(QStringLiteral("|CORTE BOVINO EMBALADO A VACUO|")))
        << found[5].toStdString();
    EXPECT_TRUE(found[5].contains(QStringLiteral("SEQUENCIAL_NOTA=Float 10240"))) << found[5].toStdString();
    // The conference print shows the note; the customer's layout prints the same invoice after it.
    EXPECT_TRUE(found[8].endsWith(QStringLiteral("\"3301\""))) << found[8].toStdString();
    EXPECT_TRUE(found[14].endsWith(QStringLiteral("[SEQUENCIAL_NOTA=Integer 10231]")))
        << found[14].toStdString();
    // The report of 48213 names company 1 as the destination and lists its materials.
    EXPECT_TRUE(found[21].endsWith(QStringLiteral("\"48213\""))) << found[21].toStdString();
    EXPECT_TRUE(found[22].endsWith(QStringLiteral("\"1\""))) << found[22].toStdString();
    EXPECT_TRUE(found[23].endsWith(QStringLiteral("\"BOI GORDO PARA ABATE\""))) << found[23].toStdString();
    // Only the first invoice was built and stored.
    EXPECT_EQ(run.out.count(QStringLiteral("DECLARE V_EXISTE NUMBER")), 1);
    EXPECT_FALSE(run.out.contains(QStringLiteral("NFe_48213"))) << run.out.toStdString();
}

} // namespace
