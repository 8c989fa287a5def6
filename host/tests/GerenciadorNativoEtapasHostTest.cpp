/*
 * Runs the host in batch mode on scripted scenarios and checks the transcript it prints. Each test
 * reads an example JSON scenario, changes it in memory, writes the result to its own temporary
 * folder and passes that path to runHost. The "forms" entries carry the clicks and keys to play,
 * and the "dialogs" entries carry the answers. Assertions then take the transcript lines that
 * linesInOrder matched, check how many there are and look inside some of them by index, so the
 * expected list and the indices must change together.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// Company 3's in-process manager through the door with the load tab's steps walked by a person.
HostRun abreEtapas(
    const QTemporaryDir& pasta, const QJsonObject& params, const QJsonArray& forms, const QJsonArray& dialogs)
{
    // The example supplies everything the caller does not replace, such as its other parameters.
    // Parameters are merged key by key, while forms and dialogs are swapped whole.
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-etapas.json"));
    QJsonObject p = scenario["params"].toObject();
    for (auto it = params.begin(); it != params.end(); ++it)
        p[it.key()] = it.value();
    // Set after the merge, so this folder wins even if the caller passes the same key.
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    scenario["forms"] = forms;
    scenario["dialogs"] = dialogs;
    // The scenario lives inside the caller's temporary folder, which is deleted when the
    // QTemporaryDir goes out of scope. The caller therefore has to keep it alive until this
    // returns.
    return runHost(
        { "--batch", "--scenario", writeFile(pasta, "etapas.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
}

// Builds a step that needs only a control: acao("click", "btnDesfazer") gives {"action": "click",
// "control": "btnDesfazer"}. Steps that also need a row, a key or a text are written out as
// objects in the tests.
QJsonObject acao(const char* tipo, const char* controle)
{
    return { { "action", tipo }, { "control", controle } };
}

// Pairs a dialog's text with the button that answers it. The print dialog in the first test needs
// a kind, a printer and copies as well, so it is written out there.
QJsonObject dialogo(const QString& texto, const char* resposta)
{
    return { { "text", texto }, { "answer", resposta } };
}

// Load 950: the invoice in typing is ticked alone and its billing undone (the webhook post, the
// package's undo, the other invoices' units and the control rows removed, one commit); its trip
// goes to monitoring after the question, the commitment term prints the load once, and cancelling
// the authorised invoice cancels the trip's integration. No service's password reaches the transcript.
TEST(GerenciadorNativoEtapasHost, TheLoadIsUndoneItsTripSentAndCancelledAndItsTermPrinted)
{
    QTemporaryDir pasta;
    // Clearing every tick first gives a known start: Space flips a tick, so the next two steps
    // leave row 1 as the sole one selected for the undo.
    QJsonArray acoes { acao("click", "b_DesmarcarTodos") };
    acoes.append(QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 1 } });
    acoes.append(QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } });
    acoes.append(acao("click", "btnDesfazer"));
    acoes.append(acao("click", "BtnMonitoramento"));
    acoes.append(acao("click", "btnTermoCompromisso"));
    // Row 1 still carries its tick from the undo, so Space there takes it off, and Space on row 0
    // then sets that one. The order matters little, but both flips are needed for the cancellation
    // to work on row 0 alone.
    for (const int linha : { 1, 0 }) {
        acoes.append(QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", linha } });
        acoes.append(
            QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } });
    }
    // This click opens the cancellation form, whose own steps are scripted in the separate forms
    // entry below.
    acoes.append(acao("click", "btnCancela"));
    const QJsonObject cancelamento { { "class", "TF_eDocNFeCancelamento" },
        { "actions",
            QJsonArray { QJsonObject { { "action", "set" }, { "control", "MemoJustificativaCancelamento" },
                             { "text", QStringLiteral("Carga devolvida pelo adquirente") } },
                acao("click", "B_OK") } } };
    // Empty params keep the example's values. The five dialogs are listed in the order the clicks
    // raise them: undo question, completion notice, monitoring question, printer choice,
    // cancellation question.
    const HostRun run = abreEtapas(pasta, {},
        { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } },
            cancelamento },
        { dialogo(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), "Yes"),
            dialogo(QStringLiteral("Processamento Concluído!"), "OK"),
            dialogo(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), "Yes"),
            QJsonObject { { "kind", "print" }, { "answer", "OK" }, { "printer", QStringLiteral("Expedição") },
                { "copies", 1 }, { "text", QStringLiteral("Impressora padrão") } },
            dialogo(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), "Yes") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Adjacent string literals join into one entry, so the undo question, split over three source
    // lines, counts once towards the 25.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc_Nativo (modal)",
            "DIALOG confirmation \"Confirmação\": Deseja desfazer o faturamento da(s) nota(s) "
            "selecionada(s)? "
            "-> Yes",
            "START TRANSACTION", "SQL: SELECT /*PRG #2852*/", "HTTP WEBHOOK: POST /webhooks/reclassificacao",
            "SQL: BEGIN /*PRG #2848*/", "SQL: SELECT /*PRG #2849*/", "SQL: SELECT /*PRG #2850*/",
            "SQL: BEGIN /*PRG #2851*/", "SQL: BEGIN /*PRG #2197*/", "COMMIT",
            "DIALOG information \"Informação\": Processamento Concluído! -> OK",
            "DIALOG confirmation \"Confirmação\": Confirma o envio do XML Viagem para Monitoramento? -> Yes",
            "SQL: SELECT /*PRG #3081*/", "HTTP SIVIRA: POST /sivirafull/Service.asmx",
            "SQL: UPDATE /*PRG #8713*/", "SQL: SELECT /*PRG #4620*/",
            "PRINT: relatório \"Termo Compromisso\"", "PRINT: text ppRomaneio",
            "FORM TF_eDocNFeCancelamento (modal)", "FISCAL NFe#1.CancelarNFeEvento",
            "SQL: SELECT /*PRG #3081*/", "HTTP SIVIRA: POST /sivirafull/Service.asmx",
            "SQL: UPDATE /*PRG #8714*/", "FORM TF_eDoc_Nativo closed" });
    // An ASSERT, because the checks below index up to found[23] and must not run on a shorter
    // list.
    ASSERT_EQ(found.size(), 25) << run.out.toStdString();
    EXPECT_NE(found[5].indexOf(QLatin1String("SEQUENCIAL_PEDIDO=Float 8102")), -1) << found[5].toStdString();
    EXPECT_NE(found[8].indexOf(QLatin1String("UNIDADES_DISPONIVEIS=Float 40")), -1) << found[8].toStdString();
    EXPECT_NE(found[9].indexOf(QLatin1String("SEQUENCIAL_NOTA_SAIDA=Float 8602")), -1)
        << found[9].toStdString();
    // Both monitoring posts go to the same path, so the prefix cannot tell them apart. The
    // operation name does: found[14] imports the trip and found[22] cancels it.
    EXPECT_NE(found[14].indexOf(QLatin1String("ImportarViagem")), -1) << found[14].toStdString();
    EXPECT_TRUE(found[18].endsWith(QLatin1String("\"950\""))) << found[18].toStdString();
    EXPECT_NE(found[22].indexOf(QLatin1String("CancelarViagem")), -1) << found[22].toStdString();
    EXPECT_NE(found[23].indexOf(QLatin1String("STATUS_MONITORAMENTO=String 'C'")), -1)
        << found[23].toStdString();
    // One undo, committed once; the 771 authorised was not ticked and was not undone.
    EXPECT_EQ(run.out.count(QLatin1String("PRG #2848")), 1);
    for (const char* senha : { "s1v1r4-s3nh4", "w3bh00k-s3nh4", "c3rt-s3nh4" })
        EXPECT_FALSE(run.out.contains(QLatin1String(senha)) || run.err.contains(QLatin1String(senha)))
            << senha;
}

// The webhook refusing the reclassification: the order's transaction is rolled back before the
// package's undo ran, and the clerk sees the webhook's error.
TEST(GerenciadorNativoEtapasHost, AWebhookRefusalRollsTheUndoBack)
{
    QTemporaryDir pasta;
    // Built by hand rather than through abreEtapas, which has no way to change the scenario's
    // peers.
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-etapas.json"));
    QJsonObject p = scenario["params"].toObject();
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    QJsonArray peers = scenario["peers"].toArray();
    // Qt's JSON values are copies once extracted, so each changed level is stored back into its
    // parent: reply, replies, peer, peers, scenario. Leaving out one of these steps would run the
    // test with the original reply.
    for (qsizetype i = 0; i < peers.size(); ++i) {
        QJsonObject peer = peers[i].toObject();
        if (peer["name"].toString() != u"WEBHOOK")
            continue;
        QJsonArray respostas = peer["replies"].toArray();
        QJsonObject resposta = respostas[0].toObject();
        resposta["status"] = 500;
        resposta["body_text"] = QStringLiteral("{\"mensagem\":\"Estoque do lote bloqueado\"}");
        respostas[0] = resposta;
        peer["replies"] = respostas;
        peers[i] = peer;
    }
    scenario["peers"] = peers;
    QJsonArray acoes { acao("click", "b_DesmarcarTodos") };
    acoes.append(QJsonObject { { "action", "row" }, { "control", "DBTVRomaneio" }, { "row", 1 } });
    acoes.append(QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridRomaneio" } });
    acoes.append(acao("click", "btnDesfazer"));
    // The error form comes second because it opens while the manager is still on screen, and it
    // needs its own result to close.
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", acoes },
                                         { "result", "Cancel" } },
        QJsonObject { { "class", "TF_Erro" }, { "result", "OK" } } };
    // One answer is enough: the completion notice is not expected after a refusal, which the last
    // check confirms.
    scenario["dialogs"] = QJsonArray { dialogo(
        QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), "Yes") };
    const HostRun run = runHost(
        { "--batch", "--scenario", writeFile(pasta, "webhook.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "START TRANSACTION", "SQL: SELECT /*PRG #2852*/", "HTTP WEBHOOK: POST /webhooks/reclassificacao",
            "HTTP WEBHOOK: -> 500", "ROLLBACK", "FORM TF_Erro (modal)", "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 7) << run.out.toStdString();
    // The ordered list proves what did appear, so what must not appear needs its own search over
    // the whole output.
    EXPECT_FALSE(run.out.contains(QLatin1String("PRG #2848"))) << "nothing undone";
    EXPECT_FALSE(run.out.contains(QLatin1String("Processamento Concluído!")));
}

// The NFS-e tab of company 3 (the NFS-e scenario's in-process road) with the RPS 505 authorised too:
// "Reenvia Email" on 505 and 506 finds no address for 505's taker and posts 506's e-mail once per
// address of its taker, through the manager.
TEST(GerenciadorNativoEtapasHost, TheNFSeTabMailsTwoNotesPerAddressOfTheirTakers)
{
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nfse.json"));
    QJsonObject p = scenario["params"].toObject();
    p["EDOC_EMPRESA"] = "3";
    p["EDOC_CHAVES"] = "9301,9302,9303,9304,9305,9306";
    p["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = p;
    QJsonArray tabelas = scenario["tables"].toArray();
    for (qsizetype t = 0; t < tabelas.size(); ++t) {
        QJsonObject tabela = tabelas[t].toObject();
        if (tabela["name"].toString() != u"SANDBOX.NFSE")
            continue;
        // Rows are plain arrays without names, so the column names are collected in order to turn
        // a name into a position. Both columns set below must exist in the table, since indexOf
        // returns -1 otherwise.
        QStringList colunas;
        for (const QJsonValue c : tabela["columns"].toArray())
            colunas << c.toObject()["name"].toString();
        QJsonArray linhas = tabela["rows"].toArray();
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // The key is read from the first column and must be a JSON number, as toInt() gives 0
            // for a string. Key 9305 is RPS 505.
            QJsonArray linha = linhas[i].toArray();
            if (linha[0].toInt() != 9305)
                continue;
            // The status code and its wording are separate columns, so both change to keep the row
            // consistent.
            linha[colunas.indexOf(QStringLiteral("SITUACAO"))] = "A";
            linha[colunas.indexOf(QStringLiteral("SITUACAO_NOTA"))] = QStringLiteral("Autorizada");
            linhas[i] = linha;
        }
        tabela["rows"] = linhas;
        tabelas[t] = tabela;
    }
    scenario["tables"] = tabelas;
    // 501 to 505 come ticked: only 505 and 506 stay so.
    QJsonArray acoes;
    // Space flips each tick: rows 0 to 3 (501 to 504) lose theirs, row 5 (506) gains one, and row
    // 4 (505) is left out because it is already ticked.
    for (const int linha : { 0, 1, 2, 3, 5 }) {
        acoes.append(QJsonObject { { "action", "row" }, { "control", "cxGridDBTNFSe" }, { "row", linha } });
        acoes.append(QJsonObject { { "action", "key" }, { "key", "Space" }, { "control", "cxGridDBTNFSe" } });
    }
    acoes.append(acao("click", "btnReenvia"));
    scenario["forms"] = QJsonArray { QJsonObject {
        { "class", "TF_eDoc_Nativo" }, { "actions", acoes }, { "result", "Cancel" } } };
    scenario["dialogs"] = QJsonArray { dialogo(QStringLiteral("Deseja reenviar o email da NFS-e?"), "Yes") };
    const HostRun run
        = runHost({ "--batch", "--scenario", writeFile(pasta, "nfse.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The address query appears twice, once per ticked note, but a single consultation follows,
    // for 9306, and then its two posts.
    const QStringList found = linesInOrder(run,
        { "DIALOG confirmation \"Confirmação\": Deseja reenviar o email da NFS-e? -> Yes",
            "SQL: SELECT /*PRG #2959*/", "SQL: SELECT /*PRG #2959*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfse/consulta", "HTTP MANAGER: POST /ManagerAPIWeb/nfse/email",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfse/email", "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 7) << run.out.toStdString();
    EXPECT_NE(found[1].indexOf(QLatin1String("ID_ENTIDADE=Float 414")), -1) << found[1].toStdString();
    EXPECT_NE(found[3].indexOf(QLatin1String("idintegracao=9306")), -1) << found[3].toStdString();
    EXPECT_NE(found[4].indexOf(QLatin1String("financeiro@casapampa.com.br")), -1) << found[4].toStdString();
    EXPECT_NE(found[5].indexOf(QLatin1String("compras@casapampa.com.br")), -1) << found[5].toStdString();
    // The list above would still match if a third post followed, so the exact count is checked
    // here.
    EXPECT_EQ(run.out.count(QLatin1String("POST /ManagerAPIWeb/nfse/email")), 2);
    EXPECT_FALSE(run.out.contains(QLatin1String("m4n&ger")));
}

} // namespace
