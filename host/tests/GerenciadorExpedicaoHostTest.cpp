/*
 * Runs the modal TF_eDoc form over the expedition example and checks what the transcript records
 * after a send and after a resend. Both tests go through abreCarga, which puts the test's actions,
 * dialog answers and manager port into the example, runs the host in batch and returns its output.
 * linesInOrder then gives the lines matching the expected patterns, and the checks read them by
 * position in that pattern list, so a pattern added in the middle shifts the indexes after it.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Load 910 on the manager's load tab: the person's actions on the form and the dialogs' answers,
// the fake manager on a port of the test's own.
HostRun abreCarga(const QTemporaryDir& pasta, int porta, const QJsonArray& acoes, const QJsonArray& dialogos)
{
    // The example is changed in memory only; the host reads the copy written to pasta.
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-expedicao.json"));
    scenario["forms"]
        = QJsonArray { QJsonObject { { "class", "TF_eDoc" }, { "actions", acoes }, { "result", "Cancel" } } };
    scenario["dialogs"] = dialogos;
    // The port is swapped in the serialised text, which reaches it wherever it stands in the
    // scenario, inside longer strings too. Each caller passes its own number, 19492 and 19493, so
    // the two runs can overlap.
    const QString texto = QString::fromUtf8(QJsonDocument(scenario).toJson())
                              .replace(QStringLiteral("19490"), QString::number(porta));
    // pasta belongs to the caller: the folder and the scenario in it are removed when the caller's
    // QTemporaryDir goes out of scope, after the run is over.
    return runHost({ "--batch", "--scenario", writeFile(pasta, "carga.json", texto.toUtf8()),
        WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
}

QJsonObject clique(const char* controle)
{
    return { { "action", "click" }, { "control", controle } };
}

// "Envia" on the load's invoice in typing: sent and authorised, then the carrier's e-mail listing
// both invoices of the load to each of its addresses, then the customer's expedition file in
// format "P" attached to a notification per invoicing address.
TEST(GerenciadorExpedicaoHost, SendingTheLoadRecordsTheCarriersEmailAndTheExpeditionFile)
{
    QTemporaryDir pasta;
    // The empty braces replace the example's dialogs with an empty list, so this run has no
    // scripted answer.
    const HostRun run = abreCarga(pasta, 19492, { clique("btnEnvia") }, {});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Adjacent literals join into one pattern, so the CLAUSULA_IN text counts once and the list
    // holds 18. #3980 comes once per carrier address; #3975 and its #3976 come as a pair before a
    // COMMIT, once per invoicing address.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia", "SQL: BEGIN /*PRG #2182*/",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "15, "
            "DADOS=Float 5901]",
            "SQL: SELECT /*PRG #3977*/", "START TRANSACTION", "SQL: INSERT /*PRG #3980*/", "COMMIT",
            "SQL: INSERT /*PRG #3980*/", "SQL: SELECT /*PRG #3973*/", "START TRANSACTION",
            "SQL: INSERT /*PRG #3975*/", "SQL: INSERT /*PRG #3976*/", "COMMIT", "SQL: INSERT /*PRG #3975*/",
            "SQL: INSERT /*PRG #3976*/", "COMMIT", "FORM TF_eDoc closed" });
    // Fatal on purpose: with fewer lines the indexes below would point at the wrong line or past
    // the end.
    ASSERT_EQ(found.size(), 18) << run.out.toStdString();
    // Positions 6 and 8 are the two #3980 inserts. Subject and invoice list must be the same in
    // both, only the recipient differs. The doubled backslashes look for the escaped line break as
    // the transcript writes it, not for a real one.
    for (const int i : { 6, 8 }) {
        EXPECT_TRUE(found[i].contains("ASSUNTO=String 'Romaneio 910 - placa IAB1C23'"))
            << found[i].toStdString();
        EXPECT_TRUE(found[i].contains("     Nota: 4901\\r\\n")) << found[i].toStdString();
        EXPECT_TRUE(found[i].contains("     Nota: 4902\\r\\n")) << found[i].toStdString();
        EXPECT_FALSE(found[i].contains("CONTINUE...")) << found[i].toStdString();
    }
    EXPECT_TRUE(found[6].contains("DESTINATARIO=String 'coleta@rapidossul.com.br'"))
        << found[6].toStdString();
    EXPECT_TRUE(found[8].contains("DESTINATARIO=String 'sac@rapidossul.com.br'")) << found[8].toStdString();
    EXPECT_TRUE(found[11].contains("ASSUNTO=String 'Expedição do pedido 107901'")) << found[11].toStdString();
    EXPECT_TRUE(found[14].contains("DESTINATARIO=String 'expedicao@mercadocentral.com.br'"))
        << found[14].toStdString();
    // Positions 12 and 15 are the attachments of the two notifications. The 147 bytes are an exact
    // size, so example data that changes the file's length changes this number.
    for (const int i : { 12, 15 })
        EXPECT_TRUE(found[i].contains("ANEXO=BLOB <147 bytes>, NOME_ARQUIVO=String 'EXPEDICAO_NF4901.txt'"))
            << found[i].toStdString();
}

// "Reenvia Email" with the authorised invoice ticked, its e-mail not sent again: the carrier's
// e-mail and the expedition file follow all the same.
TEST(GerenciadorExpedicaoHost, ResendingTheEmailRecordsThemToo)
{
    QTemporaryDir pasta;
    // The key action goes to the grid after its view has moved to a row, so each "row" has to
    // stand right before its "Space"; the button is clicked last, once both rows are set.
    const QJsonArray acoes { QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 0 } },
        QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } },
        QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 1 } },
        QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } },
        clique("btnReenvia") };
    // Answering "No" keeps the invoice's own e-mail out of the run, so the inserts expected below
    // come from the carrier's e-mail and the expedition file alone.
    const HostRun run = abreCarga(pasta, 19493, acoes,
        { QJsonObject { { "text", QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?") },
            { "answer", "No" } } });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "DIALOG confirmation",
            "SQL: INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ) [CHAVE=Integer "
            "15, "
            "DADOS=Float 5902]",
            "SQL: INSERT /*PRG #3980*/", "SQL: INSERT /*PRG #3980*/", "SQL: INSERT /*PRG #3975*/",
            "SQL: INSERT /*PRG #3976*/", "SQL: INSERT /*PRG #3975*/", "SQL: INSERT /*PRG #3976*/",
            "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 9) << run.out.toStdString();
    // Key 15 received 5902, yet the carrier's e-mail is recorded under 5901: it concerns the load,
    // not just the ticked invoice. The file checked next does follow the ticked one, order 107902
    // and invoice 4902.
    EXPECT_TRUE(found[2].contains("CHAVE=String '5901'")) << found[2].toStdString();
    EXPECT_TRUE(found[4].contains("ASSUNTO=String 'Expedição do pedido 107902'")) << found[4].toStdString();
    EXPECT_TRUE(found[5].contains("NOME_ARQUIVO=String 'EXPEDICAO_NF4902.txt'")) << found[5].toStdString();
    // linesInOrder can't prove that something is missing, so the absence of a new send is checked
    // over the whole output.
    EXPECT_EQ(lines(run.out).filter("/ManagerAPIWeb/nfe/envia").size(), 0);
}

} // namespace
