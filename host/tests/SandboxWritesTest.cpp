#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The statements that write, as the transcript shows them.
QStringList writes(const HostRun& run)
{
    static const QRegularExpression write(
        QStringLiteral("^(SQL: (INSERT|UPDATE|DELETE|BEGIN|MERGE)|COMMIT|START TRANSACTION)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& line : lines(run.out)) {
        // The hand-over rows and the module's start-up block are written before the list opens; the
        // situation captions are read through a block.
        if (line.contains(QLatin1String("norva.norva_session"))
            || line.contains(QLatin1String("set_nota_suprimento"))
            || line.contains(QLatin1String("DESCRICAO_SITUACAO_TELAS")))
            continue;
        if (write.match(line).hasMatch())
            found << line;
    }
    return found;
}

// The locked invoices of the sandbox, one per situation, each opened from the list, its financial
// page shown (but for the one sent for analysis, whose lock covers the pages) and left, then deleted
// and cancelled from the list: each refusal names the situation and the operation, and nothing is
// written. The one awaiting approval, whose screen the workflow leaves open, takes an observation:
// "Grava" and leaving refuse it.
TEST(SandboxLocks, EveryLockedSituationRefusesSaveDeleteAndCancelWritingNothing)
{
    const HostRun run
        = runHost({ "--batch", "--scenario", EXAMPLES_DIR "/notas-bloqueadas.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString aviso = QStringLiteral("DIALOG warning \"Aviso\": A Nota Fiscal de Entrada ");
    QStringList steps;
    for (const char* estado :
        { "está fechada", "está cancelada", "foi negada", "foi enviada para análise" }) {
        steps << "FORM TF_Nota_Entrada_Detalhe_Novo (modal)"
              << "FORM TF_Nota_Entrada_Detalhe_Novo closed";
        for (const char* operacao : { "excluída", "cancelada" })
            steps << aviso + estado + " e não pode ser " + operacao + "! -> OK";
    }
    const QString aprovacao = aviso + "aguarda a aprovação das advertências e não pode ser ";
    steps << "FORM TF_Nota_Entrada_Detalhe_Novo (modal)" << aprovacao + "alterada! -> OK"
          << aprovacao + "alterada! -> OK"
          << "FORM TF_Nota_Entrada_Detalhe_Novo closed" << aprovacao + "excluída! -> OK"
          << aprovacao + "cancelada! -> OK";
    EXPECT_EQ(linesInOrder(run, steps).size(), steps.size());
    EXPECT_EQ(writes(run), QStringList());
    EXPECT_EQ(lines(run.out).filter("DIALOG").size(), steps.filter("DIALOG").size()) << run.out.toStdString();
}

// A closed, cancelled, denied or sent-for-analysis invoice shows "Grava" off: a person cannot click it.
TEST(SandboxLocks, TheSaveButtonOfAnInvoiceTheSituationLocksCannotBeClicked)
{
    QFile file(QStringLiteral(EXAMPLES_DIR "/notas-bloqueadas.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject sandbox = QJsonDocument::fromJson(file.readAll()).object();
    QTemporaryDir dir;
    // The detail forms of the scenario, in the order of the invoices: closed, cancelled, denied, sent
    // for analysis.
    for (int form = 1; form <= 4; ++form) {
        SCOPED_TRACE(form);
        QJsonObject scenario = sandbox;
        QJsonArray forms = scenario["forms"].toArray();
        QJsonObject detail = forms[form].toObject();
        QJsonArray actions = detail["actions"].toArray();
        actions.insert(actions.size() - 1, QJsonObject { { "action", "click" }, { "control", "B_Grava" } });
        detail["actions"] = actions;
        forms[form] = detail;
        scenario["forms"] = forms;
        const QString path = writeFile(dir, "grava.json", QJsonDocument(scenario).toJson());
        const HostRun run = runHost({ "--batch", "--scenario", path, PURCHASE_MODULE });
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_TRUE(run.err.contains("the control B_Grava is disabled")) << run.err.toStdString();
        EXPECT_EQ(writes(run), QStringList());
    }
}

const QStringList kImport = {
    "START TRANSACTION",
    "SQL: INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_CONSULTARETORNO",
    "SQL: INSERT /*PRG #1753*/ INTO NORVA_FIS.MDE_XMLNFE",
    "SQL: UPDATE /*PRG #1753*/ NORVA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S'",
};

// The queue's import by hand whose commit fails: the error form shows the server's text, the queue
// holds nothing of it (the retry finds no row of the key and inserts it again) and the retry stores
// the document whole.
TEST(SandboxFailedWrites, AFailedCommitKeepsNothingAndTheRetryStoresTheDocument)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", EXAMPLES_DIR "/fila-documentos-falha-commit.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString erro = QStringLiteral("ORA-02091: transação revertida");
    const QStringList steps = QStringList { "DIALOG open \"Importar XML\" -> OK" } + kImport
        + QStringList { "COMMIT -> " + erro, "FORM TF_Erro text: " + erro, "FORM TF_Erro closed: OK",
              "DIALOG open \"Importar XML\" -> OK",
              "SQL: SELECT /*PRG #1753*/ ID_MDECONSULTARETORNO FROM NORVA_FIS.MDE_CONSULTARETORNO WHERE "
              "CHAVE" }
        + kImport + QStringList { "COMMIT", "SQL: SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\"" };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_EQ(found[found.size() - 2], "COMMIT");
    EXPECT_EQ(writes(run).size(), 2 * (kImport.size() + 1)) << run.out.toStdString();
}

// The connection drops at the import's second insert: that statement and the rollback fail with the
// lost connection, the error form says so, nothing is committed and nothing more is sent.
TEST(SandboxFailedWrites, ALostConnectionMidImportCommitsNothing)
{
    const HostRun run = runHost(
        { "--batch", "--scenario", EXAMPLES_DIR "/fila-documentos-conexao-perdida.json", PURCHASE_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString perdida = QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação");
    const QStringList steps = { kImport[0], kImport[1], kImport[2], "ROLLBACK -> " + perdida,
        "FORM TF_Erro text: " + perdida, "FORM TF_Erro closed: OK" };
    const QStringList found = linesInOrder(run, steps);
    ASSERT_EQ(found.size(), steps.size());
    EXPECT_TRUE(found[2].endsWith(" -> " + perdida)) << found[2].toStdString();
    EXPECT_EQ(writes(run), found.mid(0, 3));
}

} // namespace
