/*
 * Runs the host against fake HTTP peers described in an example scenario, once whole and then in
 * shortened variants where a peer refuses or fails. The helpers edit the scenario as JSON values:
 * emOutrasPortas moves the peers' ports, soAte cuts the script after a chosen action, and
 * replaceReply swaps one peer's answer. The run function then writes the result to a temporary
 * folder and starts the process. Each test reads the transcript for what was sent, shown and
 * recorded, and searches both output streams for the listed secrets.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/gerenciador-servidor.json");
// Searched for in standard output and standard error after every run here; the transcript shows
// the session cookie as *** instead of its value.
const char* const kSecrets[] = { "troque-esta-senha", "s4t-s3nh4", "m4n4g3r-s3nh4" };

QJsonObject example()
{
    // A fatal assertion cannot be used in a function that returns a value. If the file does not
    // open, the failure is recorded and the caller goes on with an empty object.
    QFile file(kExample);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll()).object();
}

HostRun run(const QJsonObject& scenario)
{
    // Holds both the scenario and the file copied below, and lasts until the process has ended.
    QTemporaryDir dir;
    const QString file = writeFile(dir, "s.json", QJsonDocument(scenario).toJson());
    // The extract file the SAT peer serves lies beside the example.
    QFile::copy(QStringLiteral(EXAMPLES_DIR "/gerenciador-servidor-extrato.pdf"),
        dir.filePath("gerenciador-servidor-extrato.pdf"));
    return runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
}

// The same scenario with the fake peers on other fixed ports (the tables name them), so that tests
// running at the same time do not meet.
QJsonObject emOutrasPortas(const QJsonObject& scenario, const QByteArray& sat, const QByteArray& manager)
{
    // Replacing in the serialised text changes a port wherever it occurs, in the peers and in the
    // table rows alike, so the two cannot drift apart. The replacements run one after the other: a
    // new SAT port containing 18492 would be rewritten by the second.
    QByteArray texto = QJsonDocument(scenario).toJson();
    texto.replace("18493", sat).replace("18492", manager);
    return QJsonDocument::fromJson(texto).object();
}

// The workbench's actions up to and including the road's "Executar".
QJsonObject soAte(QJsonObject scenario, int ultimaAcao, int formularios)
{
    QJsonArray forms = scenario["forms"].toArray();
    QJsonObject workbench = forms[0].toObject();
    QJsonArray acoes = workbench["actions"].toArray();
    // The first limit is a zero-based index and the second, for the forms, is a count: 3 and 1
    // keep actions 0 to 3 and the workbench form alone.
    while (acoes.size() > ultimaAcao + 1)
        acoes.removeLast();
    // JSON values are copies, so each changed level has to be stored back into the one above it.
    workbench["actions"] = acoes;
    forms[0] = workbench;
    while (forms.size() > formularios)
        forms.removeLast();
    scenario["forms"] = forms;
    return scenario;
}

// Gives the named peer a new answer for one path. The new reply goes first, older replies for that
// path are dropped and those for other paths keep their order. A peer name that is not found
// leaves the array unchanged without any failure, so a mistyped name would let the test run on the
// original answer.
QJsonArray replaceReply(QJsonArray peers, const QString& peer, const QString& path, const QJsonObject& reply)
{
    for (qsizetype i = 0; i < peers.size(); ++i) {
        QJsonObject p = peers[i].toObject();
        if (p["name"].toString() != peer)
            continue;
        QJsonArray replies;
        QJsonObject r = reply;
        r["path"] = path;
        replies.append(r);
        for (const QJsonValue& old : p["replies"].toArray())
            if (old.toObject()["path"].toString() != path)
                replies.append(old);
        p["replies"] = replies;
        peers[i] = p;
    }
    return peers;
}

TEST(GerenciadorServidorHost, ExampleSendsACouponDisablesBothRangesAndAppliesTheKey)
{
    const HostRun r = run(example());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
    // The coupon's body is percent-encoded as a whole, with = shown as %3D, while the manager
    // receives plain form fields. NFIni=10 and NFFin=12 there are the range that the dialog then
    // reports as 10 a 12.
    const QStringList found = linesInOrder(r,
        { "FORM WorkbenchForm (modal): ",
            "HTTP SAT: POST /ManagerAPIWeb/nfce/envia [Content-Type: text/html, Cookie: "
            "ManagerAPIWeb=***;] Formato%3Dtx2%0D%0AIdIntegracao%3D501%0D%0AINCLUIR",
            "SQL: UPDATE NORVA_PDV.CUPOM SET TXT2", "HTTP SAT: GET /ManagerAPIWeb/nfce/consultaoffline",
            "SQL: UPDATE NORVA_PDV.CUPOM SET SITUACAO", "HTTP SAT: GET /ManagerAPIWeb/nfce/imprime",
            "LOG green: Envio do CF-e: situação \"A\", 100 Autorizado o uso da CFe pelo SAT.",
            "FORM TF_Inutilizacao_eDoc (modal): Inutilização",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfe/inutiliza [Content-Type: "
            "application/x-www-form-urlencoded, Cookie: "
            "ManagerAPIWeb=***;] Grupo=FRIGOSUL&CNPJ=11222333000181&Ano=24&Serie=1&NFIni=10&NFFin=12",
            "DIALOG information \"Informação\": Faixa 10 a 12 inutilizada", "START TRANSACTION",
            "SQL: INSERT INTO NORVA_MAT.INUTILIZACAO_NFE", "COMMIT",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfse/inutiliza", "SQL: INSERT INTO NORVA_MAT.INUTILIZACAO_NFE",
            "FORM TF_eDocSetaChaveNFSe (modal): Informe Chave NFSe", "CONNECT[EdocNFSe]: EdocNFSe",
            "SQL[EdocNFSe]: UPDATE \"TfcNFSe\"", "DIALOG information \"Informação\": Ok, chave aplicada!",
            "LOG black: Chave aplicada à NFS-e do RPS 1520.", "called LibExit" });
    ASSERT_EQ(found.size(), 21) << r.out.toStdString();
    // Two ranges are recorded in one run, so the differing protocol endings, 12345 and 12399, show
    // that each insert took the number from its own reply.
    EXPECT_TRUE(found[11].contains("NUMERO_PROTOCOLO=String '135240000012345'")) << found[11].toStdString();
    EXPECT_TRUE(found[14].contains("NUMERO_PROTOCOLO=String '135240000012399'")) << found[14].toStdString();
    EXPECT_TRUE(found[17].contains("nprotocolo=String 'ABCD-XYZW_20/05/2024 00:00:00_1_1234567'"));
    for (const char* secret : kSecrets)
        EXPECT_FALSE(r.out.contains(secret) || r.err.contains(secret)) << secret;
}

// A manager that fails leaves one red line of the road and no situation on the coupon.
TEST(GerenciadorServidorHost, EachFailureOfTheSatManagerIsOneRedLine)
{
    // Stops at action 3 with the workbench as the sole form, on ports that differ from the
    // example's and from those of the refusal test.
    QJsonObject base = emOutrasPortas(soAte(example(), 3, 1), "18495", "18494");
    base.remove("dialogs");
    // The late reply waits 3000 ms against the NetTimeout of 1 set in the loop. The row without
    // delimiter has the same fields as the late one, parted by semicolons. For the closed
    // connection the text is empty, which any line contains, so that row checks the common prefix
    // and the single red line.
    const struct {
        const char* how;
        QJsonObject reply;
        const char* text;
    } cases[] = {
        { "late", QJsonObject { { "delay_ms", 3000 }, { "body_text", "1|k|06000|ok" } }, "Tempo esgotado" },
        { "500", QJsonObject { { "status", 500 }, { "body_text", "Internal Server Error" } }, "HTTP 500" },
        { "closed", QJsonObject { { "close", true } }, "" },
        { "no delimiter", QJsonObject { { "body_text", "1;k;06000;ok" } }, "O Delimitador de arquivo" },
        { "exception", QJsonObject { { "body_text", "Exception|auth|Sessao expirada|06000" } },
            " Sessao expirada" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts again from the unchanged base, so no replaced reply carries over to the
        // next.
        QJsonObject scenario = base;
        scenario["peers"]
            = replaceReply(base["peers"].toArray(), "SAT", "/ManagerAPIWeb/nfce/envia", c.reply);
        QJsonObject settings = scenario["settings"].toObject();
        settings["NetTimeout"] = "1";
        scenario["settings"] = settings;
        const HostRun r = run(scenario);
        // A failed send is reported in the log and does not change the exit code of the host.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        const QStringList red = lines(r.out).filter(QRegularExpression("^LOG red: "));
        // Fatal because red[0] is read next; it ends the whole test, so later cases do not run.
        ASSERT_EQ(red.size(), 1) << r.out.toStdString();
        EXPECT_TRUE(red[0].startsWith("LOG red: TSAT enviarCFESat: Ocorreu um erro ao enviar o CF-e ao SAT."))
            << red[0].toStdString();
        EXPECT_TRUE(red[0].contains(QString::fromUtf8(c.text))) << red[0].toStdString();
        EXPECT_FALSE(r.out.contains("SET SITUACAO")) << r.out.toStdString();
        for (const char* secret : kSecrets)
            EXPECT_FALSE(r.out.contains(secret) || r.err.contains(secret)) << secret;
    }
}

// A refused or failed disablement shows why and records nothing.
TEST(GerenciadorServidorHost, EachRefusalOfTheManagerServerRecordsNoRange)
{
    const QString problemas = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");
    // The first two rows leave the reply empty and reach their refusal through the series typed, 9
    // or 8, using the example's own peer answers. The last keeps series 1 and replaces the answer.
    // Its text names port 18496, which must stay equal to the manager port passed to
    // emOutrasPortas below.
    const struct {
        const char* how;
        const char* serie;
        QJsonObject reply; // replaces the accepted reply when not empty
        QString text;
    } cases[] = {
        { "exception", "9", {}, problemas + "Serie 9 nao configurada no gerenciador" },
        { "rejection", "8", {}, problemas + "faixa ja inutilizada" },
        { "500", "1", QJsonObject { { "status", 500 }, { "body_text", "Internal Server Error" } },
            problemas
                + "O servidor http://127.0.0.1:18496/ManagerAPIWeb/nfe/inutiliza respondeu com o erro HTTP "
                  "500 "
                  "(Internal Server Error)." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Index 5 and two forms keep the script up to the disablement dialog, which is forms[1]
        // below.
        QJsonObject scenario = emOutrasPortas(soAte(example(), 5, 2), "18497", "18496");
        if (!c.reply.isEmpty())
            scenario["peers"] = replaceReply(
                scenario["peers"].toArray(), "MANAGER", "/ManagerAPIWeb/nfe/inutiliza", c.reply);
        QJsonArray forms = scenario["forms"].toArray();
        QJsonObject dialogo = forms[1].toObject();
        QJsonArray acoes = dialogo["actions"].toArray();
        // The dialog's first action types the series; its text alone is changed, and the control
        // it aims at stays.
        QJsonObject serie = acoes[0].toObject();
        serie["text"] = c.serie;
        acoes[0] = serie;
        dialogo["actions"] = acoes;
        forms[1] = dialogo;
        scenario["forms"] = forms;
        // The first answer of the example is kept and the others give way to one error dialog. The
        // expected message is stated here and compared nowhere else in the test, so this entry is
        // what ties the case to its text.
        scenario["dialogs"] = QJsonArray { scenario["dialogs"].toArray()[0],
            QJsonObject { { "text", c.text }, { "answer", "OK" }, { "kind", "error" } } };
        const HostRun r = run(scenario);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << r.out.toStdString();
        // Exactly one request: a refusal or an HTTP 500 is not followed by another attempt.
        EXPECT_EQ(r.out.count("HTTP MANAGER: POST /ManagerAPIWeb/nfe/inutiliza"), 1) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("INSERT INTO NORVA_MAT.INUTILIZACAO_NFE")) << r.out.toStdString();
        for (const char* secret : kSecrets)
            EXPECT_FALSE(r.out.contains(secret) || r.err.contains(secret)) << secret;
    }
}

} // namespace
