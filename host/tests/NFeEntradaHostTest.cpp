// The incoming-invoice list's NF-e text file and single-invoice report over their sandbox,
// unattended: "Im&prime" on an own-issue invoice writes its text file and stores its text, then
// shows the conference print; a second invoice the NF-e header does not find is listed in the
// message grid; "Rela&tório" asks the destination company and previews the report.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

TEST(NFeEntradaHost, TheBatchRunWritesTheFileListsTheMissingNoteAndPreviewsTheReports)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/nfe-entrada.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_Nota_Entrada_Impressao (modal): Impressão", "FORM TF_NFe:  Nota Fiscal Eletrônica",
            "SQL: SELECT /*PRG #8110*/ P.PASTA_DESTINO_NFE",
            "SQL: SELECT /*PRG #8110*/ TO_CHAR(N.NOTA_ENTRADA",
            "SQL: SELECT /*PRG #8110*/ NE.SEQUENCIAL_NOTA_ENTRADA SEQUENCIAL_NOTA",
            "SQL: DECLARE V_EXISTE NUMBER; CURSOR C_TEXTO IS SELECT /*PRG #8110*/ 1 FROM "
            "NORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA",
            "DIALOG information \"Informação\": Arquivo NFe_1601-1601_ESTOQUE01_10052024091000.txt gerado "
            "com "
            "sucesso!\\rSalvo em: ",
            "PREVIEW: page 1 of 1", "PREVIEW: text ppDBNUMERO_DOCUMENTO", "FORM TF_Preview (modal)",
            "FORM TF_Nota_Entrada_Impressao (modal): Impressão", "FORM TF_NFe_Msg (modal): Atenção",
            "FORM TF_Rel_Nota_Entrada_Unica (modal): Nota de Entrada",
            "SQL: SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = "
            ":CodEmpresa",
            "SQL: SELECT /*PRG #1922*/", "PREVIEW: text TotalGeral", "PREVIEW: text QRDBText2",
            "FORM TF_Preview (modal)", "FORM TF_Rel_Nota_Entrada_Unica closed", "called LibExit" });
    ASSERT_EQ(found.size(), 20);
    // The stored text is the note's block behind its own file head.
    EXPECT_TRUE(found[5].contains(QStringLiteral("NOTA=CLOB 'NOTA FISCAL|1|\\rA|2.00|")))
        << found[5].toStdString();
    EXPECT_TRUE(found[5].contains(QStringLiteral("|JOSE D AVILA|"))) << found[5].toStdString();
    // Only the first invoice was built.
    EXPECT_EQ(run.out.count(QStringLiteral("DECLARE V_EXISTE NUMBER")), 1);
}

} // namespace
