// The template prints through the workbench: the CT-e documents print previews the contract
// template (a report kept in the database) over the CT-e of key 17 and hands the freight letter to
// the manager; the commitment term is printed without its form, its shipping lists one per line.

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/documentos.json");

TEST(DocumentosHost, TheCteDocumentsPrintPreviewsTheContractAndEnds)
{
    // Both tests run the same example and look at different stretches of its transcript, so a
    // change to that file touches the two of them.
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Number 77 goes into CLAUSULA_IN under key 16 before the form opens, then under key 17 before
    // the template query. The unavailable manager gives a warning after the preview, and the run
    // still reaches its closing box.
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

TEST(DocumentosHost, TheCommitmentTermPrintsItsShippingListsWithoutTheForm)
{
    // Builds the expected line of one insertion; the shipping lists are bound as text under key 4.
    const auto insercao = [](const char* romaneio) {
        return QStringLiteral(
            "SQL: INSERT INTO NORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (:CHAVE, :CARACTER) "
            "[CHAVE=Integer 4, CARACTER=String '%1']")
            .arg(QLatin1StringView(romaneio));
    };
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Key 4 is emptied before 101, 102 and 103 are inserted, in one transaction, so rows left
    // under it cannot join this print. In the printed texts the second figure goes from 10.0 to
    // 26.0 over two rows, 8.0 a row, which leaves 18.0 for 102.
    const QStringList found = linesInOrder(run,
        { "DIALOG print \"Imprimir\": Impressora padrão -> OK impressora \"Expedição\" 1 cópia(s)",
            "START TRANSACTION", "SQL: DELETE NORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE [CHAVE=Integer 4]",
            insercao("101"), insercao("102"), insercao("103"), "COMMIT",
            "PRINT: relatório \"Termo Compromisso\" 1 página(s) 1 cópia(s) impressora \"Expedição\"",
            "PRINT: text ppRomaneio 62.0 10.0 30.0 6.0 \"101\"",
            "PRINT: text ppRomaneio 62.0 26.0 30.0 6.0 \"103\"",
            "LOG black: Termo de compromisso (modelo 9) de 3 romaneio(s)." });
    EXPECT_EQ(found.size(), 11);
    // Counted over the whole run, so the form may not show before or after the print either.
    EXPECT_EQ(run.out.count("FORM TF_ImprimeDocumento (modal)"), 0);
}

} // namespace
