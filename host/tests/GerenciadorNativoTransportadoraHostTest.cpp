/*
 * Drives the host once, in batch, over a changed copy of an example scenario and judges the run by
 * its transcript and by the files left on disk. The scripted clicks and the dialog answer go into
 * the JSON, runHost starts the process on it, and linesInOrder picks out the steps that the later
 * checks read by position. The temporary folder is chosen by the test itself, so that it still
 * exists for inspection once the process has ended.
 */
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's load 950 on the in-process form: only the authorised note 771 ticked, "Reenvia Email"
// with its NF-e e-mail not sent again. The load's carrier gets one notification listing 771 and
// 772, with 771's XML and DANFE attached; 772, not selected, is listed without documents.
TEST(GerenciadorNativoTransportadoraHost, TheCarriersNotificationCarriesTheSelectedInvoicesDocuments)
{
    QTemporaryDir pasta;
    // With TMPDIR unset, runHost gives the process a folder that is deleted on return, too early
    // for the leftover check below. Setting TMPDIR here makes runHost pass this folder on instead.
    QTemporaryDir temporaria;
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaria.path().toLocal8Bit());
    QJsonObject scenario
        = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-transportadora.json"));
    QJsonObject p = scenario["params"].toObject();
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    // Everything is unticked first, so the space bar on row 0 leaves a single row selected
    // whatever the form ticked on opening.
    const QJsonArray acoes { QJsonObject { { "action", "click" }, { "control", "b_DesmarcarTodos" } },
        QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 0 } },
        QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } },
        QJsonObject { { "action", "click" }, { "control", "btnReenvia" } } };
    scenario["forms"] = QJsonArray { QJsonObject {
        { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } } };
    scenario["dialogs"] = QJsonArray { QJsonObject {
        { "text", QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?") },
        { "answer", "No" } } };
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "transportadora.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    // Restored before the first ASSERT, which would leave the function and let later tests inherit
    // a TMPDIR whose folder is gone. A null value means the variable was unset, which differs from
    // set but empty.
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The notification commits in a transaction of its own before the DANFE is exported; both
    // attachments then share a second one.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)", "DIALOG confirmation", "SQL: SELECT /*PRG #3977*/",
            "START TRANSACTION", "SQL: INSERT /*PRG #3980*/", "COMMIT", "FISCAL NFe#1.ExportarDanfe",
            "START TRANSACTION", "SQL: INSERT /*PRG #2961*/", "SQL: INSERT /*PRG #2961*/", "COMMIT",
            "SQL: INSERT /*PRG #3975*/", "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 13) << run.out.toStdString();
    EXPECT_TRUE(found[4].contains("DESTINATARIO=String 'coleta@serraazul.com.br'")) << found[4].toStdString();
    EXPECT_TRUE(found[4].contains("35240511222333000343550010000007721000007729")) << found[4].toStdString();
    EXPECT_TRUE(found[8].contains("NOME_ARQUIVO=String '35240511222333000343550010000007711000007719.xml'"))
        << found[8].toStdString();
    EXPECT_TRUE(found[9].contains("NOME_ARQUIVO=String '35240511222333000343550010000007711000007719.pdf'"))
        << found[9].toStdString();
    // linesInOrder skips lines between its steps, so a third attachment would pass it unnoticed;
    // the count over the whole output rules that out.
    EXPECT_EQ(lines(run.out).filter("PRG #2961").size(), 2);
    EXPECT_EQ(lines(run.out).filter("Erro ao enviar email").size(), 0);
    // Neither document stays in the temporary folder.
    QDirIterator it(temporaria.path(), QDir::Files, QDirIterator::Subdirectories);
    // Leftovers are matched by the key of note 771, so other files in the folder do not fail the
    // test.
    QStringList restantes;
    while (it.hasNext())
        if (const QString f = it.next(); f.contains("35240511222333000343550010000007711000007719"))
            restantes << f;
    EXPECT_TRUE(restantes.isEmpty()) << restantes.join(u'\n').toStdString();
}

} // namespace
