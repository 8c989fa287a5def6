// The template prints through the workbench: the CT-e documents print previews the contract
// template (a report kept in the database) over the CT-e of key 17 and hands the freight letter to
// the manager.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/documentos.json");

TEST(DocumentosHost, TheCteDocumentsPrintPreviewsTheContractAndEnds)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "SQL: INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, :NUMERO) [NUMERO=Float 77]",
            "FORM TF_eDocImpressaoDocumentos (modal): Impressão de Documentos",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (17, :NUMERO) [NUMERO=Float 77]",
            "SQL: SELECT /*PRG #7730*/ Q.NOME, Q.COMANDO_SQL", "PREVIEW: page 1 of 1",
            "PREVIEW: text ppNumero 52.0 10.0 30.0 6.0 \"1077\"",
            "PREVIEW: text ppTransportadora 84.0 10.0 90.0 6.0 \"RODO CARGAS LTDA\"",
            "DIALOG warning \"Aviso\": O gerenciador de documentos eletrônicos (componentes fiscais) não "
            "está "
            "disponível",
            "DIALOG information \".:: Aviso ::.\": Processo Concluído! -> OK",
            "LOG black: Impressão de documentos de 1 CT-e." });
    EXPECT_EQ(found.size(), 10);
}

} // namespace
