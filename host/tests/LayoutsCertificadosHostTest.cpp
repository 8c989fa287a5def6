// The standalone invoice's certificate and guide print through the workbench: the dialog shows the
// company's print parameters, refuses a print without a document type, and hands itself to the
// workbench's own guide and certificate exports, which print the dialog's values and the goods.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Both tests below play this one scenario, so a step added, dropped or moved in it can break
// either of them.
const QString kExample = QStringLiteral(EXAMPLES_DIR "/layouts-certificados.json");

// Covers the guide and certificate part of the scenario; the paper form and layout steps of the
// same run are left to the next test.
TEST(LayoutsCertificadosHost, TheGuideIsPreviewedAndTheCertificatePrintedThroughTheWorkbenchsExports)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    // A failed run stops the test here with both output streams shown, before the missing lines
    // are counted.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The order carries the meaning: the refusal for lack of a document type comes before the
    // goods are queried, and the preview is answered OK before the first PRINT line. The guide is
    // followed by its 120 boxes, the certificate by its 30.
    const QStringList esperadas = { "SQL: SELECT /*PRG#6005*/ NVL(SERIE_CERTIFICADO, 1) SERIE",
        "SQL: SELECT SIF FROM NORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "[CODIGO_EMPRESA=Integer 3]",
        "FORM TF_Rel_Nota_Avulsa_Certificado_Inspecao (modal): Parâmetros de Impressão do Certificado / Guia",
        "DIALOG information \"Informação\": Informe o tipo de Documento para imprimir! -> OK",
        "SQL: --GESTÃO VENDAS SELECT R.*", "DIALOG preview \"Visualização da impressão\": 1 página(s) -> OK",
        "PRINT: matricial 44x136 6lpp S17cpp fila", "PRINT: GUIA DE TRÂNSITO",
        "PRINT: Série 2  Graus 0 GRAUS  Vias 3  SIF 1234", "PRINT: CARNE BOVINA CONGELADA  120 CAIXA",
        "PRINT: CERTIFICADO SANITÁRIO", "PRINT: MIUDOS BOVINOS  30 CAIXA",
        "LOG black: Certificado / guia da nota 9001." };
    // Comparing with the list's own size lets steps be added without a count to keep.
    EXPECT_EQ(linesInOrder(run, esperadas).size(), esperadas.size()) << run.out.toStdString();
}

} // namespace

namespace {

TEST(LayoutsCertificadosHost, ThePaperFormIsChosenAndANewLayoutIsSavedEditedPreviewedAndStored)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The number drawn from the sequence, 3, is the key of the inserted row. That insert is
    // committed before the editor opens, so the later UPDATE, which finds the layout by DESCRICAO
    // and not by its number, has a row to fill. The second transaction follows the Yes to the save
    // question, and both forms close with Cancel only after its COMMIT.
    const QStringList esperadas
        = { "LOG black: Formulário \"Custom\" de 180 x 180 mm escolhido para a impressora padrão.",
              "FORM TF_LayoutNotaFiscal (modal): Layout Nota Fiscal",
              "SQL: SELECT NORVA_FIS.SQ_LAYOUT_NOTA_FISCAL.NEXTVAL SEQUENCIAL FROM DUAL",
              "FORM TF_LayoutNotaFiscalDetalhe (modal): Detalhes Layout Nota Fiscal", "START TRANSACTION",
              "SQL: insert into NORVA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO) values "
              "(:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO) [ID_LAYOUT_NOTA_FISCAL=Float 3, DESCRICAO=String 'DANFE "
              "LASER']",
              "COMMIT", "FORM TF_EditorLayoutNotaFiscal (modal): Gerador de Relatórios",
              "PREVIEW: text ppRazao 74.0 10.0 90.0 6.0 \"Mercado Bom Preço Ltda\"",
              "DIALOG confirmation \"Confirmação\": Deseja salvar as alterações? -> Yes", "START TRANSACTION",
              "SQL: UPDATE NORVA_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = :LAYOUT WHERE DESCRICAO = :NOME",
              "COMMIT", "FORM TF_EditorLayoutNotaFiscal closed: Cancel",
              "FORM TF_LayoutNotaFiscal closed: Cancel" };
    EXPECT_EQ(linesInOrder(run, esperadas).size(), esperadas.size()) << run.out.toStdString();
}

} // namespace
