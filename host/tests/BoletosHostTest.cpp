/*
 * Runs the host unattended with the workbench module and checks the transcript it prints, along
 * with its exit code. One test plays the example scenario as it stands and pins the order of
 * requests, statements and log lines. The other takes the same scenario as a base, swaps in one
 * bad peer reply per case, saves the result to a temporary folder and runs that. Both end with the
 * same search for values that must not show.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

const QString kExample = QStringLiteral(EXAMPLES_DIR "/boletos-api.json");

QJsonObject example()
{
    return readJsonObject(kExample);
}

// Searches standard output and standard error joined, so a value printed on either one fails the
// test. The values are literals matched in exact case and must stay in step with the scenario's
// data.
void expectNoSecret(const HostRun& run)
{
    for (const char* segredo : { "5f1d3c0a9b8e7d6c5b4a39281716f0e1", "11222333000181", "12345678000190" })
        EXPECT_FALSE((run.out + run.err).contains(QLatin1String(segredo))) << segredo;
}

// The workbench includes the slips of invoice 881 at the slip API (the title whose slip the API
// knows is only asked about), then fetches both PDFs and stores each in place of the title's older
// slip, in one transaction; the token and tax numbers never show.
TEST(BoletosHost, ExampleIncludesAndStoresTheInvoicesSlips)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        {
            "HTTP BOLETO_API: POST /api/v1/boletos/lote [cnpj-cedente: ***, cnpj-sh: ***, Content-Type: "
            "application/json, token-sh: ***] [{\"TituloLocalPagamento\"",
            "SQL: UPDATE NORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO",
            "HTTP BOLETO_API: GET /api/v1/boletos?IdIntegracao=pb-70102",
            "LOG green: Boleto com título nosso número 000070101 foi incluído.",
            "HTTP BOLETO_API: GET /api/v1/boletos?IdIntegracao=pb-70101",
            "HTTP BOLETO_API: POST /api/v1/boletos/impressao/lote",
            "HTTP BOLETO_PDF: GET /api/v1/boletos/impressao/lote/PR7788",
            "START TRANSACTION",
            "SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO",
            "SQL: DELETE FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
            "COMMIT",
            "SQL: BEGIN norva_fin.pkg_historico_plugboleto.inserir_log",
        });
    // Stops the test here on a mismatch, because the checks below index `found` by position, up to
    // 11.
    ASSERT_EQ(found.size(), 12);
    EXPECT_TRUE(found[0].contains(R"("TituloValor":"1.234,50")")) << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(R"("SacadoNome":"AGUIA DOURADA ALIMENTOS LTDA")"))
        << found[0].toStdString();
    EXPECT_TRUE(found[0].contains(R"("TituloMensagem01":"Multa de R$ 2,50 apos o vencimento.")"))
        << found[0].toStdString();
    EXPECT_TRUE(found[1].contains("ID_INTEGRACAO_PLUGBOLETO=String 'pb-70101', TIPO_REMESSA=String 'API', "
                                  "SEQUENCIAL_TITULO_RECEBER=Float 70101"))
        << found[1].toStdString();
    // `endsWith` pins the whole request body: the print request names the one slip pb-70101 and
    // nothing follows it.
    EXPECT_TRUE(found[5].endsWith(R"({"TipoImpressao":0,"Boletos":["pb-70101"]})")) << found[5].toStdString();
    EXPECT_TRUE(found[8].contains("NOME_ARQUIVO=String 'pb_20-05-2024_pb-70101.pdf'"))
        << found[8].toStdString();
    EXPECT_TRUE(found[8].contains("ORIGEM=String 'A'")) << found[8].toStdString();
    EXPECT_TRUE(
        found[9].contains("SEQUENCIAL_TITULO_RECEBER=Float 70101, ID_TITULO_RECEBER_BOLETO=Float 9501"))
        << found[9].toStdString();
    EXPECT_TRUE(found[11].contains("p_resultado=String 'Sucesso'")) << found[11].toStdString();
    // The ordered list above holds one insert; this count shows that both titles had their slip
    // stored, with no third insert.
    EXPECT_EQ(
        lines(run.out).filter(QRegularExpression("^SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO")).size(),
        2);
    EXPECT_FALSE(run.out.contains("LOG red")) << run.out.toStdString();
    expectNoSecret(run);
}

// A failure of the PDF service ends each title with one red line and its log entry: nothing is
// stored. A non-HTTP failure of the inclusion ends the inclusion: the title is logged, no id is
// stored and nothing is processed.
TEST(BoletosHost, EachFailureEndsTheTitleWithItsLogEntry)
{
    const QJsonObject base = example();
    // `text` is a fragment sought in any letter case in each red line. The late cases need the
    // reply's 3000 ms delay to outlast the `NetTimeout` of 1 set below.
    const struct {
        const char* how;
        int peer; // 0 the slip API (its inclusion reply), 1 the PDF service
        QJsonObject reply;
        QJsonObject extra; // beside the peer's name and setting
        const char* text;
    } cases[] = {
        { "late PDF", 1, QJsonObject { { "delay_ms", 3000 }, { "body_text", "%PDF" } }, {}, "tempo" },
        { "closed PDF", 1, QJsonObject { { "close", true } }, {}, "conex" },
        { "500 PDF", 1, QJsonObject { { "status", 500 }, { "body_text", "quebrou" } }, {}, "500" },
        { "untrusted TLS PDF", 1, QJsonObject { { "body_text", "%PDF" } }, QJsonObject { { "tls", true } },
            "certificado" },
        { "malformed inclusion reply", 0, QJsonObject { { "body_text", "{nao e json" } }, {}, "JSON" },
        { "late inclusion", 0, QJsonObject { { "delay_ms", 3000 }, { "body_text", "{}" } }, {}, "tempo" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QJsonObject scenario = base;
        // Qt's JSON values are copies, so a change to a reply reaches the scenario only once each
        // level is put back: reply, replies, peer, peers. `base` stays untouched for the next
        // case.
        QJsonArray peers = scenario["peers"].toArray();
        QJsonObject peer = peers[c.peer].toObject();
        QJsonArray replies = peer["replies"].toArray();
        // The slip API's second reply is the inclusion, so peer 0 changes index 1; the PDF service
        // changes its first, index 0.
        const int at = c.peer == 0 ? 1 : 0;
        QJsonObject reply = c.reply;
        // Keeps the example's `method`, `path` and `body` where present, so only the outcome
        // differs: "500 PDF" gets status 500 and its own `body_text` on the same request.
        for (const char* key : { "method", "path", "body" }) {
            if (replies[at].toObject().contains(key))
                reply[key] = replies[at].toObject()[key];
        }
        replies[at] = reply;
        peer["replies"] = replies;
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it)
            peer[it.key()] = it.value();
        peers[c.peer] = peer;
        scenario["peers"] = peers;
        QJsonObject settings = scenario["settings"].toObject();
        settings["NetTimeout"] = "1";
        scenario["settings"] = settings;
        // Made anew for each case and deleted when the iteration ends, after the run has finished.
        // The PDF is copied in beside the rewritten scenario.
        QTemporaryDir dir;
        QFile::copy(QStringLiteral(EXAMPLES_DIR "/boletos-api.pdf"), dir.filePath("boletos-api.pdf"));
        const QString file = writeFile(dir, "s.json", QJsonDocument(scenario).toJson());
        const HostRun run = runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
        // A failed slip is the module's to report, so the host still exits with 0.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList out = lines(run.out);
        const QStringList red = out.filter(QRegularExpression("^LOG red: "));
        // Without this the loop below would pass on an empty list.
        ASSERT_FALSE(red.isEmpty()) << run.out.toStdString();
        for (const QString& line : red)
            EXPECT_TRUE(line.contains(QString::fromUtf8(c.text), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_TRUE(
            out.filter(QRegularExpression("^SQL: INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO")).isEmpty());
        const QStringList logs = out.filter(QRegularExpression("inserir_log"));
        // `last()` needs a non-empty list.
        ASSERT_FALSE(logs.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(logs.last().contains("p_resultado=String 'Erro'")) << logs.last().toStdString();
        // Only for the slip API: when the PDF service fails, the inclusion has already succeeded
        // and its id is stored.
        if (c.peer == 0) {
            EXPECT_TRUE(out.filter(QRegularExpression("^SQL: UPDATE NORVA_FIN.TITULO_RECEBER")).isEmpty());
        }
        expectNoSecret(run);
    }
}

} // namespace
