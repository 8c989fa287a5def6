// The CT-e's outside services over the sandbox: the number-range disablement at the fake manager
// server and the cargo-insurance endorsement at the fake insurer, through the workbench.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The example test runs this file as it stands, on the manager's own port; the failure tests load
// it, change the copy in memory and run that.
const QString kExample = QStringLiteral(EXAMPLES_DIR "/cte-servicos.json");
// Each test that starts the example's peers moves the manager to a port of its own, since the tests
// run side by side.
const QByteArray kPortaManager = "18506";

// The address as the failure texts quote it. It must carry the port given to exemploNaPorta, or
// the expected text of the error box names a server the run did not call.
QString urlManager(const QByteArray& porta)
{
    return QStringLiteral("http://127.0.0.1:%1/ManagerAPIWeb/cte/inutiliza").arg(QString::fromLatin1(porta));
}

QJsonObject exemploNaPorta(const QByteArray& porta)
{
    // The port is replaced in the serialized text rather than field by field, so the peer and
    // whatever else in the scenario names 18506 move together. Another value holding those five
    // digits would change too.
    QByteArray texto = QJsonDocument(readJsonObject(kExample)).toJson();
    texto.replace(kPortaManager, porta);
    return QJsonDocument::fromJson(texto).object();
}

// Called at the end of a run, on its output and its error text alike. The checks are EXPECTs, so a
// leak of one secret does not hide a leak of the next.
void semSegredos(const HostRun& run)
{
    for (const char* segredo : { "m4n4g3r-s3nh4", "s3gur0-s3nh4", "troque-esta-senha" })
        EXPECT_FALSE(run.out.contains(segredo) || run.err.contains(segredo)) << segredo;
}

// The statements that write anything but the hand-over's session rows.
QStringList escritas(const HostRun& run)
{
    QStringList found;
    for (const QString& line : lines(run.out)) {
        // Matched in lower case with a space on both sides: "SQL: INSERT INTO" becomes "sql:
        // insert into", which holds " insert ". The line is returned as it was printed, so a
        // failed comparison shows the real statement.
        const QString l = line.toLower();
        if (l.startsWith("sql") && !l.contains("norva.norva_session")
            && (l.contains(" insert ") || l.contains(" update ") || l.contains(" delete ")))
            found << line;
    }
    return found;
}

HostRun roda(const QJsonObject& cenario)
{
    // The folder is removed when this function returns, so the scenario file is there for the
    // whole of runHost and gone afterwards.
    QTemporaryDir dir;
    const QString file = writeFile(dir, "s.json", QJsonDocument(cenario).toJson());
    return runHost({ "--batch", "--scenario", file, WORKBENCH_MODULE });
}

QJsonObject acao(const char* control, const char* text)
{
    return { { "action", "set" }, { "control", control }, { "text", text } };
}
QJsonObject clique(const char* control)
{
    return { { "action", "click" }, { "control", control } };
}

// The peer of the example named `nome`, its replies replaced by `resposta` on `caminho`.
QJsonArray trocaPeer(const QJsonObject& base, const char* nome, const char* caminho, QJsonObject resposta,
    const QJsonObject& extra = {})
{
    QJsonArray peers;
    for (const QJsonValue& v : base["peers"].toArray()) {
        // A peer under another name is passed on as it was. If no name matches, the example's
        // peers come back unchanged and the caller would be testing the normal replies.
        QJsonObject peer = v.toObject();
        if (peer["name"] == QLatin1StringView(nome)) {
            // resposta is a copy of the caller's object, so adding the path leaves the table of
            // cases untouched. The one-element list drops the example's own sequence of replies.
            resposta["path"] = caminho;
            peer["replies"] = QJsonArray { resposta };
            for (auto it = extra.begin(); it != extra.end(); ++it)
                peer[it.key()] = it.value();
        }
        peers << peer;
    }
    return peers;
}

// The example's run: three sends of one dialog (the manager's exception, its rejection, then the
// range accepted and recorded once), then the endorsements of every reply kind and a cancellation.
TEST(CteServicosHost, ExampleDisablesARangeAndEndorsesEachReplyKind)
{
    const HostRun run = runHost({ "--batch", "--scenario", kExample, WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_Inutilizacao_CTe (modal): Inutilização CTe",
            "HTTP MANAGER: POST /ManagerAPIWeb/cte/inutiliza [Content-Type: "
            "application/x-www-form-urlencoded, "
            "Cookie: ManagerAPIWeb=***;] Ano=24&cnpj=11222333000181&Serie=9&",
            "DIALOG error \"Erro\": Problemas ao inutilizar faixa de numeração!\\rSerie 9 nao configurada no "
            "gerenciador",
            "DIALOG error \"Erro\": Problemas ao inutilizar faixa de numeração!\\rfaixa ja inutilizada",
            "HTTP MANAGER: -> 200 143240000033333|102|",
            "DIALOG information \"Informação\": Faixa 10 a 12 de CT-e inutilizada", "START TRANSACTION",
            "SQL: INSERT INTO NORVA_FIS.CTE_INUTILIZACAO", "COMMIT", "FORM TF_Inutilizacao_CTe closed",
            "HTTP SEGURADORA: POST /index.soap [Accept: text/xml, Content-Type: text/xml; "
            "charset=ISO-8859-1, "
            "SOAPAction: \"urn:ATMWebSvr#averbaCTe\"]",
            "LOG green: Averbação Seguro. CTe 8801 Averbado com Sucesso! Protocolo Averbação: 0609911",
            "LOG green: Averbação Seguro. CTe 8802 Averbado com Sucesso! Protocolo Averbação: T-0609913",
            "LOG red: Averbação Seguro. CTe 8803. Erro: 105 | Valor da carga nao informado",
            "LOG red: Averbação Seguro. CTe 8804. Erro:  | Resposta da averbação sem o elemento ERRO.",
            "LOG green: Averbação Seguro. CTe 8801 Cancelamento Averbação com Sucesso! Protocolo Averbação: "
            "0609912",
            "FORM WorkbenchForm closed: Cancel" });
    // An ASSERT, since found[7] below is the INSERT line and is sure to be there only when the
    // whole sequence was found.
    ASSERT_EQ(found.size(), 17);
    EXPECT_TRUE(found[7].contains("ID_CTE_INUTILIZACAO=Float 91, SERIE=String '1', NUMERO_INICIAL=Float 10, "
                                  "NUMERO_FINAL=Float 12"))
        << found[7].toStdString();
    // The protocol recorded is the first field of the manager's reply 143240000033333|102|, up to
    // the bar.
    EXPECT_TRUE(found[7].contains("CODIGO_EMPRESA=Float 1, NUMERO_PROTOCOLO=String '143240000033333', "
                                  "ID_ENTIDADE_EMIT=Float 501"))
        << found[7].toStdString();
    EXPECT_EQ(run.out.count("HTTP MANAGER: POST"), 3);
    // The CT-e whose insurer takes no web service is sent nowhere.
    EXPECT_EQ(run.out.count("HTTP SEGURADORA: POST"), 5);
    // One write for three sends and five insurer calls: the two refused sends and the insurer's
    // replies add no statement outside the session rows.
    EXPECT_EQ(escritas(run).size(), 1);
    EXPECT_FALSE(run.out.contains("ROLLBACK"));
    semSegredos(run);
}

// A manager that fails leaves the dialog open with the failure's text, and nothing is recorded.
TEST(CteServicosHost, EachFailureOfTheManagerShowsItsTextAndRecordsNothing)
{
    // The three cases share a port because they run one after the other; the other tests, which
    // may run at the same time, use 18506 and 18508.
    const QByteArray porta = "18507";
    const QJsonObject base = exemploNaPorta(porta);
    const QString problemas = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");
    // The late reply is a success, 1|102|ok, held back 3000 ms against a limit of 1 s. If the
    // limit were not applied, the error box expected below would not come up.
    const struct {
        const char* how;
        QJsonObject reply;
        QString text;
    } cases[] = {
        { "500", { { "status", 500 }, { "body_text", "Internal Server Error" } },
            QStringLiteral("O servidor %1 respondeu com o erro HTTP 500 (Internal Server Error).")
                .arg(urlManager(porta)) },
        { "closed", { { "close", true } },
            QStringLiteral("O servidor %1 encerrou a conexão antes de responder.").arg(urlManager(porta)) },
        { "late", { { "delay_ms", 3000 }, { "body_text", "1|102|ok" } },
            QStringLiteral("Tempo esgotado (1 s) aguardando a resposta de %1.").arg(urlManager(porta)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QJsonObject cenario = base;
        cenario["peers"] = trocaPeer(base, "MANAGER", "/ManagerAPIWeb/cte/inutiliza", c.reply);
        cenario["settings"] = QJsonObject { { "NetTimeout", "1" } };
        // A batch run has nobody to answer a box, so the answers are set here: Yes lets the
        // request go out, and the error box is expected with the heading, a \r and the failure's
        // text.
        cenario["dialogs"] = QJsonArray {
            QJsonObject {
                { "text", "Deseja realmente Inutilizar essa faixa de numeração?" }, { "answer", "Yes" } },
            QJsonObject { { "text", problemas + c.text }, { "answer", "OK" }, { "kind", "error" } },
        };
        // The workbench form opens the modal dialog through B_Executar, so the second entry's
        // steps run while that click is still being handled. The range is sent once, by B_Grava.
        cenario["forms"] = QJsonArray {
            QJsonObject { { "class", "WorkbenchForm" },
                { "actions",
                    QJsonArray { acao("CB_Gerenciador", "Servidor (M)"),
                        acao("CB_Rotina", "TF_Inutilizacao_CTe"), clique("B_Executar") } } },
            QJsonObject { { "class", "TF_Inutilizacao_CTe" },
                { "actions",
                    QJsonArray { acao("E_Serie", "1"), acao("E_NumeroInicial", "10"),
                        acao("E_NumeroFinal", "12"), acao("E_Motivo", "Quebra de sequencia na emissao"),
                        clique("B_Grava") } } },
        };
        const HostRun run = roda(cenario);
        // A failed peer is a handled outcome, so the exit code is still 0. EXPECT lets the
        // remaining cases run after one fails.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        EXPECT_EQ(linesInOrder(run, { "DIALOG error", "FORM TF_Inutilizacao_CTe closed" }).size(), 2);
        EXPECT_EQ(escritas(run), QStringList());
        semSegredos(run);
    }
}

// An insurer that fails, answers what is no XML, a fault, or an untrusted certificate: one red line
// of the road with a clear text, nothing written.
TEST(CteServicosHost, EachFailureOfTheInsurerIsOneRedLine)
{
    // The example's MANAGER peer is kept in this scenario too, although the insurer is the one
    // under test, so it also needs a port of its own.
    const QJsonObject base = exemploNaPorta("18508");
    // Sent with status 500 below. The text wanted is "falha SOAP", while the plain 500 case wants
    // "erro HTTP 500", so the body has to be looked at before the status settles the message.
    const QString fault = QStringLiteral(
        "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Usuario ou senha "
        "invalidos</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    const struct {
        const char* how;
        QJsonObject reply;
        QJsonObject peer;
        const char* text;
    } cases[] = {
        { "late", { { "delay_ms", 3000 }, { "body_text", "<x/>" } }, {}, "Tempo esgotado (1 s)" },
        { "500", { { "status", 500 }, { "body_text", "Internal Server Error" } }, {}, "erro HTTP 500" },
        { "closed", { { "close", true } }, {}, "encerrou a conexão antes de responder" },
        { "malformed XML", { { "body_text", "<SOAP-ENV:Envelope><SOAP-ENV:Body>" } }, {}, "XML" },
        { "fault", { { "status", 500 }, { "body_text", fault } }, {}, "falha SOAP" },
        { "untrusted TLS", { { "body_text", "<x/>" } }, { { "tls", true } }, "TLS" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QJsonObject cenario = base;
        cenario["peers"] = trocaPeer(base, "SEGURADORA", "/index.soap", c.reply, c.peer);
        cenario["settings"] = QJsonObject { { "NetTimeout", "1" } };
        cenario.remove("dialogs");
        cenario["forms"] = QJsonArray { QJsonObject { { "class", "WorkbenchForm" },
            { "actions",
                QJsonArray { acao("CB_Rotina", "EnviaAverbacaoCTe"), acao("E_Documentos", "7101"),
                    clique("B_Executar") } } } };
        const HostRun run = roda(cenario);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList red = lines(run.out).filter(QRegularExpression("^LOG red: "));
        // A failure here ends the test for the remaining cases too, since red[0] is read next.
        ASSERT_EQ(red.size(), 1) << run.out.toStdString();
        // These lines open with the routine's name; the example's red lines, about a single CT-e,
        // open with "Averbação Seguro. CTe" and its number.
        EXPECT_TRUE(red[0].startsWith("LOG red: EnviaAverbacaoCTe: ")) << red[0].toStdString();
        EXPECT_TRUE(red[0].contains(QString::fromUtf8(c.text), Qt::CaseInsensitive)) << red[0].toStdString();
        EXPECT_FALSE(run.out.contains("LOG green"));
        EXPECT_EQ(escritas(run), QStringList());
        semSegredos(run);
    }
}

} // namespace
