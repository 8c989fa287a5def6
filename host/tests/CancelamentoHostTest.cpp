// A cancellation with new billing through the workbench: the boxes of the cancelled invoice's local
// order move to the destination order behind MASTER, in one transaction, before the dialog confirms.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The path is built from the EXAMPLES_DIR macro when the test is compiled. Both tests start from
// this one scenario: the first runs it as it stands, the second from an edited copy, so a change
// to its forms or actions affects both.
const QString kExample = QStringLiteral(EXAMPLES_DIR "/cancelamento.json");

TEST(CancelamentoHost, NewBillingMovesTheBoxesToTheRemoteOrderAndConfirms)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The order of the entries is part of the check: the destination order is read before the
    // transaction opens, and the transfer form and its message come after COMMIT.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDocNFeCancelamento (modal): Cancelamento",
            "SQL: SELECT /*PRG #6174*/ C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM NORVA_VEN.PEDIDO@MASTER P",
            "START TRANSACTION",
            "SQL: DECLARE V_ID NUMBER; BEGIN /*PRG #6174*/ NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;",
            "SQL: DECLARE V_ID NUMBER;",
            "SQL: BEGIN /*PRG #6174*/ FOR R IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 2)",
            "SQL: INSERT /*PRG #6174*/ INTO NORVA_VEN.CONTROLE_ETIQUETA",
            "SQL: INSERT /*PRG #6174*/ INTO NORVA_VEN.CONTROLE_ETIQUETA", "COMMIT",
            "FORM TF_ExportacaoProdutosExpedidos (modal): Exportação de Produtos Expedidos",
            "DIALOG information \"Informação\": Transferência Concluída",
            "LOG green: Cancelamento confirmado: justificativa \"Cliente pediu novo faturamento em outro "
            "pedido\", "
            "motivo N, reimprime 0, recepção 0, pedido destino 200." });
    // Twelve entries, since the three adjacent literals of the LOG line join into one string. The
    // size is asserted because found[3] to found[5] are read below.
    ASSERT_EQ(found.size(), 12);
    // Entries 3 and 4 are the two PL/SQL blocks that begin with DECLARE V_ID. The prefix matched
    // above doesn't show the remote insert, so the full lines are examined here.
    for (int i : { 3, 4 })
        EXPECT_TRUE(found[i].contains("INSERT INTO NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER"))
            << found[i].toStdString();
    // The cancellation's own automation: the source items are left to the cancellation.
    EXPECT_FALSE(found[5].contains("CHAVE = 1"));
    // This looks through the entire transcript, so a rollback between two matched lines, which the
    // ordered list would let pass, fails too.
    EXPECT_EQ(run.out.count("ROLLBACK"), 0);
}

// Closing without confirming moves the boxes back to the local order.
TEST(CancelamentoHost, AnUnconfirmedCloseUndoesTheTransfer)
{
    // Qt's JSON containers hold values, so each level taken out is a copy. The shortened actions
    // must be put back into the dialog, the dialog into forms and forms into the scenario, or the
    // run would still confirm.
    QJsonObject cenario = readJsonObject(kExample);
    QJsonArray forms = cenario["forms"].toArray();
    QJsonObject dialogo = forms[1].toObject();
    QJsonArray acoes = dialogo["actions"].toArray();
    acoes.removeLast(); // no "&OK"
    dialogo["actions"] = acoes;
    forms[1] = dialogo;
    cenario["forms"] = forms;
    QTemporaryDir dir;
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(dir, "s.json", QJsonDocument(cenario).toJson()), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The list starts at the transfer message, which follows the first COMMIT. The START
    // TRANSACTION and COMMIT found after it therefore belong to the undo, not to the transfer.
    const QStringList found = linesInOrder(run,
        { "DIALOG information \"Informação\": Transferência Concluída", "START TRANSACTION",
            "SQL: DECLARE V_ID NUMBER;", "COMMIT", "FORM TF_eDocNFeCancelamento closed: Cancel",
            "LOG black: Cancelamento desistido:" });
    ASSERT_EQ(found.size(), 6);
    // The undo block opens with the same DECLARE V_ID text as the insert block of the other test;
    // only the remote DELETE in the full line tells them apart.
    EXPECT_TRUE(found[2].contains("DELETE NORVA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE"))
        << found[2].toStdString();
    // The transfer form opens once, for the move itself; undoing it must not show the form again.
    EXPECT_EQ(run.out.count("FORM TF_ExportacaoProdutosExpedidos (modal)"), 1);
}

} // namespace
