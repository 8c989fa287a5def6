#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The sandbox's title 77001 of invoice 48213, opened from the invoice's financial page: the clerk adds
// an occurrence of a type without complement (stored with "."), then attaches the scenario's text file,
// whose bytes are stored with its row in one transaction; on "Nota Entrada" it views the titles of the
// invoice 48213 and the attachments of the invoice and its titles; on "Histórico Pagamento" it
// previews the payment history's report and opens its file chooser to save it.
TEST(SandboxOcorrenciasAnexos, AnOccurrenceIsAddedAndAFileAttachedToATitle)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", EXAMPLES_DIR "/titulo-ocorrencias-anexos.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList steps = {
        "FORM TF_Titulo_Pagar_Detalhe (modal): Título Pagar Detalhe",
        "FORM TF_Titulo_Pagar_Detalhe_Ocorrencia (modal): Detalhes Ocorrências",
        "START TRANSACTION",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.HISTORICO_OCORRENCIA",
        "COMMIT",
        "SQL: SELECT /*PRG #4043*/ T.*",
        "FORM TF_Titulo_Pagar_Detalhe_Anexos (modal): Título Pagar Detalhe Anexos",
        "START TRANSACTION",
        "SQL: INSERT /*PRG #4044*/ INTO NORVA_FIN.TITULO_PAGAR_ANEXOS",
        "SQL: UPDATE /*PRG #4044*/ NORVA_FIN.TITULO_PAGAR_ANEXOS SET ARQUIVO = :ARQUIVO",
        "COMMIT",
        "FORM TF_Titulo_Pagar_Vencimentos_Notas_Entrada (modal): Vencimentos da Nota de Entrada",
        "FORM TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada (modal): Titulo Pagar Detalhe Anexos Nota Entrada",
        "FORM TF_Preview (modal): Visualização",
        "DIALOG save \"Salvar relatório\" -> Cancel",
        "FORM TF_Titulo_Pagar_Detalhe closed",
    };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size()) << run.out.toStdString();
    for (const char* valor : { "SEQUENCIAL_TITULO_PAGAR=Float 77001", "ID_OCORRENCIA_PAGAR=Float 11",
             "COMPLEMENTO=String '.'", "USUARIO=String 'ESTOQUE01'" })
        EXPECT_TRUE(found[3].contains(valor)) << valor << "\n" << found[3].toStdString();
    EXPECT_TRUE(found[8].contains("NOME_ARQUIVO=String 'titulo-comprovante-frete.txt'"))
        << found[8].toStdString();
    EXPECT_TRUE(found[9].contains("ARQUIVO=BLOB <60 bytes>")) << found[9].toStdString();
}

} // namespace
