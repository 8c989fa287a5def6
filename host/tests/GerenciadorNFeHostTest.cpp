/*
 * Sends, resolves, cancels, disables, prints, previews and exports NF-e through the manager form,
 * against a fake manager set up by the scenario. Most tests call abre, which points the example at
 * one invoice and one port and swaps in the test's forms and dialogs; those that read a file
 * afterwards build the scenario themselves to keep its folder. The transcript is then checked
 * three ways: patterns in order, patterns that must be absent, and the content of single lines by
 * position. Ports differ between the runs so that tests can go in parallel.
 */
#include <QDir>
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

// Shared by the tests and only read; each run works on its own changed copy.
const QString kExample = QStringLiteral(EXAMPLES_DIR "/gerenciador-nfe.json");

// The example with another invoice, and its fake manager on another fixed port (the tables name it),
// so that tests running at the same time do not meet.
HostRun abre(const char* id, const QByteArray& porta, const QJsonArray& formularios = {},
    const QJsonArray& dialogos = {})
{
    // The port is replaced in the serialised bytes because it also sits inside table values, where
    // no single JSON field could be set. The text is then parsed again so that the remaining
    // changes work on an object. Only 18600 is swapped; other ports in the example stay.
    QByteArray texto = QJsonDocument(readJsonObject(kExample)).toJson();
    texto.replace("18600", porta);
    QJsonObject scenario = QJsonDocument::fromJson(texto).object();
    // toObject() gives a copy, so params has to be stored back after the id is set, or the run
    // would open the example's own invoice.
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_ID"] = id;
    scenario["params"] = params;
    // An empty list means "keep the example's", for forms here and for dialogs below. A caller
    // therefore can't ask for a run with none through this function.
    if (!formularios.isEmpty())
        scenario["forms"] = formularios;
    if (!dialogos.isEmpty())
        scenario["dialogs"] = dialogos;
    // Removed on return, together with anything the run wrote beside the scenario. Tests that look
    // at an exported file can't use abre for that reason.
    QTemporaryDir dir;
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", QJsonDocument(scenario).toJson()),
        WORKBENCH_MODULE });
}

// e-Doc on an own NF-e: the manager's mode, certificate and status come from the MANAGER peer with
// the login masked, and the new user's printing preference is inserted when the form closes.
TEST(GerenciadorNFeHost, OwnNFeReadsTheManagerAndSavesThePreference)
{
    // Swapping 18600 for itself changes nothing: this run stays on the example's own port, which
    // the other tests avoid.
    const HostRun run = abre("5101", "18600");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The preference's INSERT and COMMIT stand before the "called" line of the module's entry, so
    // the saving is expected within the modal call and not at LibExit.
    const QStringList found = linesInOrder(run,
        { "called DBSync", "SQL: SELECT /*PRG #2101*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?getconfig", "FORM TF_eDoc (modal)",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/status", "SQL: INSERT INTO NORVA.USUARIO_PREFERENCIAS",
            "COMMIT", "called Ex_Gerenciador_eDoc(modal)", "called LibExit" });
    ASSERT_EQ(found.size(), 10) << run.out.toStdString();
    EXPECT_TRUE(found[2].contains("Cookie: ManagerAPIWeb=***;")) << found[2].toStdString();
    EXPECT_TRUE(found[6].contains("ID_USUARIO_PREFERENCIAS=Float 901")) << found[6].toStdString();
    // Looked for raw and percent-encoded, since a request can carry it in either shape and a mask
    // that handles one could miss the other.
    EXPECT_FALSE(run.out.contains("m4n&ger")) << "the manager's password reached the transcript";
    EXPECT_FALSE(run.out.contains("m4n%26ger"));
    EXPECT_FALSE(run.out.contains("TF_Erro"));
}

// A company whose manager port is closed: the certificate query fails with its dialog and the form
// shows the failure panel, "Envia" disabled; an imported supplier document opens without the
// manager's status.
TEST(GerenciadorNFeHost, ClosedManagerAndImportedDocument)
{
    // TF_Erro has an entry here, but the check after the run wants no line of it: the refused
    // connection must end in the error dialog and the panel, not in the error form.
    const QJsonArray fechado {
        QJsonObject { { "class", "TF_eDoc" },
            { "actions",
                QJsonArray { QJsonObject { { "action", "click" }, { "control", "btnDocumentos" } } } },
            { "result", "Cancel" } },
        QJsonObject { { "class", "TF_Erro" }, { "result", "OK" } }
    };
    // The refused address has port 18601, which abre's swap of 18600 doesn't reach, while this
    // run's fake manager sits on 18602. The whole message is the dialog's text, line break
    // included, so a change of its wording has to be made here too.
    const QJsonArray dialogos {
        QJsonObject { { "kind", "error" },
            { "text",
                QStringLiteral(
                    "Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                    "Manager eDoc!\nConexão recusada por "
                    "http://127.0.0.1:18601/ManagerAPIWeb/nfe/"
                    "modo?GETVENCIMENTOCERTIFICADO&Grupo=FRIGO+NORTE&CNPJ=11222333000262: o serviço não "
                    "está disponível nesse endereço.") },
            { "answer", "OK" } },
    };
    const HostRun semManager = abre("5103", "18602", fechado, dialogos);
    // "Documentos" stays enabled on the failure panel: the company's slips go through the bank-slip
    // web API, so it reads the remittance type and prints nothing.
    EXPECT_EQ(lines(semManager.out).filter("SQL: SELECT /*PRG #4615*/").size(), 1)
        << semManager.out.toStdString();
    EXPECT_TRUE(lines(semManager.out).filter("FORM TF_Erro").isEmpty()) << semManager.out.toStdString();
    // Only the order matters here: the error dialog is answered before the form opens.
    const QStringList found = linesInOrder(semManager,
        { "DIALOG error \"Erro\": Não foi possível localizar o certificado digital.",
            "FORM TF_eDoc (modal)" });
    EXPECT_EQ(found.size(), 2) << semManager.out.toStdString();

    // No forms or dialogs are passed, so the example's own are used. The document is read through
    // #2102, and the certificate request that opens the own NF-e is expected to be missing.
    const HostRun importado = abre("5104", "18603");
    ASSERT_EQ(importado.exitCode, 0) << importado.err.toStdString() << importado.out.toStdString();
    EXPECT_EQ(lines(importado.out).filter("SQL: SELECT /*PRG #2102*/").size(), 1)
        << importado.out.toStdString();
    EXPECT_EQ(lines(importado.out).filter("GETVENCIMENTOCERTIFICADO").size(), 0);
    EXPECT_EQ(lines(importado.out).filter("FORM TF_eDoc (modal)").size(), 1);
}

// "Envia" on the NF-e in typing: the batch with its TX2 goes to the MANAGER peer, the result line
// authorises the note (protocol and date, then the XML of the line), the login masked throughout.
TEST(GerenciadorNFeHost, SendAuthorisesTheNoteInTyping)
{
    // One click is the whole script; "Cancel" then closes the form once the send has run its
    // course.
    const QJsonArray envia { QJsonObject { { "class", "TF_eDoc" },
        { "actions", QJsonArray { QJsonObject { { "action", "click" }, { "control", "btnEnvia" } } } },
        { "result", "Cancel" } } };
    const HostRun run = abre("5102", "18821", envia);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // #2181 and #2169 come before the POST, so the note is already marked when the batch leaves.
    // After the reply the batch is consulted, and only then do #2182 and #2186 store the
    // authorisation and the XML.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "SQL: SELECT /*PRG #2105*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?GetConfig=1", "SQL: BEGIN /*PRG #2110*/",
            "SQL: BEGIN /*PRG #2181*/", "SQL: UPDATE /*PRG #2169*/",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia", "HTTP MANAGER: -> 200 OK|Lote 3001 recebido|",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?Campos=", "SQL: BEGIN /*PRG #2182*/",
            "SQL: UPDATE /*PRG #2186*/", "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 12) << run.out.toStdString();
    // The batch file travels as one form field, so its own "=" and line breaks are
    // percent-encoded: the pattern stands for the lines NumLote=3001, Formato=tx2 and INCLUIR. Its
    // number is the one the later consult filters by, lote=3001.
    EXPECT_TRUE(found[6].contains("arquivo=NumLote%3D3001%0D%0AFormato%3Dtx2%0D%0AINCLUIR"))
        << found[6].toStdString();
    EXPECT_TRUE(found[6].contains("EmailDestinatario%3Dfiscal@santarita.com.br")) << found[6].toStdString();
    EXPECT_TRUE(found[6].contains("Cookie: ManagerAPIWeb=***;")) << found[6].toStdString();
    EXPECT_TRUE(found[8].contains("Filtro=lote=3001")) << found[8].toStdString();
    EXPECT_TRUE(found[9].contains("NUMERO_PROTOCOLO=String '135240000054321'")) << found[9].toStdString();
    EXPECT_TRUE(found[10].contains("<protNFe/></nfeProc>")) << found[10].toStdString();
    // #2170 is the statement that puts a note back in typing, as the rejected case of the next
    // test shows; an authorised note must not reach it.
    EXPECT_EQ(lines(run.out).filter("PRG #2170").size(), 0) << "the authorised note went back to typing";
    EXPECT_FALSE(run.out.contains("m4n&ger"));
    EXPECT_FALSE(run.out.contains("m4n%26ger"));
}

// The other outcomes of a send, one note in typing each, walked as a person does: the transcript
// shows the requests and replies of the peer and each situation statement, and the record view is
// read again after them. The manager's time-out is a second, so that the peer's 4 s delay passes it.
TEST(GerenciadorNFeHost, EachOutcomeOfASendAndTheResolve)
{
    // One row per outcome: which invoice and port, what the person does and which dialogs are
    // answered. passos must appear in that order, ausentes in no line at all, and umaVez in
    // exactly one line each.
    struct Caminho {
        const char* nome;
        const char* id;
        QByteArray porta;
        QJsonArray acoes;
        QJsonArray dialogos;
        QStringList passos;
        QStringList ausentes;
        // The default lets rows leave the list out; only the EPEC row, the last, fills it.
        QStringList umaVez = {};
    };
    const auto clique = [](const char* controle) {
        return QJsonObject { { "action", "click" }, { "control", controle } };
    };
    const auto escolhe = [](const char* controle, const QString& texto) {
        return QJsonObject { { "action", "set" }, { "control", controle }, { "text", texto } };
    };
    const auto dialogo = [](const char* tipo, const QString& texto, const char* resposta) {
        return QJsonObject { { "kind", tipo }, { "text", texto }, { "answer", resposta } };
    };
    // The key under which the timed-out note is resolved: its XML is asked from the manager by
    // this value after the consult has found it authorised.
    const QString chave5107 = QStringLiteral("35240511222333000181550010000044751000044758");
    // The absent lists tell the outcomes apart. A rejection reaches neither #2182 nor #2183; a
    // denial is neither discarded nor put back in typing. After the time-out there is no consult
    // by batch, so the authorisation can only come from the "Resolve" click. EPEC posts twice with
    // a discard in between, and just one of the lines may carry ignorarmodo, the second sending by
    // the row's name; #2170 stays absent, as the note doesn't go back to typing.
    const std::vector<Caminho> caminhos {
        { "rejected 225: discarded at the manager, back to typing in Normal mode", "5105", "18981",
            { clique("btnEnvia") }, {},
            { "SQL: BEGIN /*PRG #2181*/", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
                "HTTP MANAGER: -> 200 ", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/descarta",
                "SQL: UPDATE /*PRG #2170*/", "SQL: BEGIN /*PRG #2110*/", "SQL: SELECT /*PRG #2101*/",
                "FORM TF_eDoc closed" },
            { "PRG #2182", "PRG #2183" } },
        { "denied 302: the package's denial", "5106", "18982", { clique("btnEnvia") }, {},
            { "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia", "SQL: BEGIN /*PRG #2183*/",
                "SQL: SELECT /*PRG #2101*/", "FORM TF_eDoc closed" },
            { "PRG #2182", "PRG #2170", "nfe/descarta" } },
        { "timed out: kept in processing, then resolved by its key", "5107", "18983",
            { clique("btnEnvia"), clique("btnResolve") }, {},
            { "SQL: BEGIN /*PRG #2181*/", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
                "HTTP MANAGER: -> (after 4000 ms) 200", "SQL: SELECT /*PRG #2101*/",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&", "SQL: BEGIN /*PRG #2182*/",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml?ChaveNota=" + chave5107,
                "SQL: UPDATE /*PRG #2186*/", "SQL: SELECT /*PRG #2101*/", "FORM TF_eDoc closed" },
            { "PRG #2170", "nfe/descarta", "nfe/resolve", "Filtro=lote=" } },
        { "EPEC: registered, discarded and sent once more ignoring the mode", "5108", "18984",
            { escolhe("comboModo", "EPEC"), escolhe("ComboBoxMotivoContingencia", "Falha na SEFAZ"),
                clique("btnEnvia") },
            { dialogo("confirmation", QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), "Yes"),
                dialogo("information",
                    QStringLiteral("Modo de Emissão alterado com sucesso para Contingência EPEC\nInforme o "
                                   "Motivo da Contingência."),
                    "OK") },
            { "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?Modo=EPEC", "SQL: BEGIN /*PRG #2110*/",
                "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta", "SQL: BEGIN /*PRG #2181*/",
                "HTTP MANAGER: POST /ManagerAPIWeb/nfe/descarta",
                "HTTP MANAGER: POST /ManagerAPIWeb/nfe/envia",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta", "SQL: BEGIN /*PRG #2182*/",
                "SQL: UPDATE /*PRG #2186*/", "SQL: SELECT /*PRG #2101*/", "FORM TF_eDoc closed" },
            { "PRG #2170" }, { "ignorarmodo%3Dtrue", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/descarta" } },
    };
    // Kept so that the test's own process gets its setting back after the loop.
    const QByteArray antes = qgetenv("NORVA_EDOC_TIMEOUT");
    // Set before the first run, because each host has to find the value when it starts. One second
    // against the peer's 4000 ms makes the time-out certain, while the peers that answer at once
    // stay well below it.
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    for (const Caminho& c : caminhos) {
        // Adds the row's name to each failure reported in this turn of the loop; without it four
        // runs would fail with the same text.
        SCOPED_TRACE(c.nome);
        const QJsonArray formularios { QJsonObject {
            { "class", "TF_eDoc" }, { "actions", c.acoes }, { "result", "Cancel" } } };
        const HostRun run = abre(c.id, c.porta, formularios, c.dialogos);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        const QStringList found = linesInOrder(run, c.passos);
        // Not fatal, unlike in the other tests: nothing below reads found by index, so the absent
        // and single lines are still checked and reported.
        EXPECT_EQ(found.size(), c.passos.size());
        // filter(a) matches part of a line, so "PRG #2170" or "nfe/descarta" is enough, whatever
        // follows it.
        for (const QString& a : c.ausentes)
            EXPECT_EQ(lines(run.out).filter(a).size(), 0) << a.toStdString() << "\n" << run.out.toStdString();
        for (const QString& u : c.umaVez)
            EXPECT_EQ(lines(run.out).filter(u).size(), 1) << u.toStdString();
        EXPECT_FALSE(run.out.contains("m4n&ger"));
        // Picks the situation statements #2181, #2182, #2183 and #2170; #2186, which stores the
        // XML, is outside the range 1 to 3. Each must bind this row's invoice, as Float or
        // Integer, for instance "=Float 5105", so a send that moved another note would be caught.
        const QStringList situacoes = lines(run.out).filter(QRegularExpression("PRG #218[1-3]\\*|PRG #2170"));
        for (const QString& s : situacoes)
            EXPECT_TRUE(s.contains(QStringLiteral("=Float ") + c.id)
                || s.contains(QStringLiteral("=Integer ") + c.id))
                << s.toStdString();
    }
    // A null value means the variable wasn't set, and writing it back would leave it set but
    // empty; hence unset in one case and restore in the other.
    if (antes.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", antes);
}

// On the authorised NF-e: "Reenvia Email" posts one e-mail per invoicing address of the recipient
// and "Exporta XML" writes <key>.xml into the folder chosen beside the scenario.
TEST(GerenciadorNFeHost, ReSendAndExportTheAuthorisedNote)
{
    // Does abre's port swap by hand, because the exported file has to be read after the run and
    // abre's folder would be gone by then. EDOC_ID is left as the example has it.
    QByteArray texto = QJsonDocument(readJsonObject(kExample)).toJson();
    texto.replace("18600", "18986");
    QJsonObject scenario = QJsonDocument::fromJson(texto).object();
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc" },
        { "actions",
            QJsonArray { QJsonObject { { "action", "click" }, { "control", "btnReenvia" } },
                QJsonObject { { "action", "click" }, { "control", "btnExporta" } } } },
        { "result", "Cancel" } } };
    // One answer per question, in the order of the clicks: the resend's confirmation, then the
    // export's confirmation and its folder. The relative "xml" is taken from the scenario's
    // folder.
    scenario["dialogs"] = QJsonArray {
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?") },
            { "answer", "Yes" } },
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja realmente Exportar o XML?") }, { "answer", "Yes" } },
        QJsonObject { { "kind", "folder" }, { "path", "xml" } },
    };
    QTemporaryDir dir;
    // Created before the run, since the folder dialog is answered with it and the export writes
    // there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("xml")));
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(dir, "s.json", QJsonDocument(scenario).toJson()), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString chave = QStringLiteral("35240511222333000181550010000044711000044712");
    // The key ends the export's request, so the pattern also proves which note was asked for. Two
    // e-mail lines in a row stand for the recipient's two invoicing addresses.
    const QStringList found = linesInOrder(run,
        { "DIALOG confirmation \"Confirmação\": Deseja reenviar o email", "SQL: SELECT /*PRG #2193*/",
            "HTTP MANAGER: POST /ManagerAPIWeb/nfe/email", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/email",
            "DIALOG confirmation \"Confirmação\": Deseja realmente Exportar o XML?", "DIALOG folder",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/xml?ChaveNota=" + chave, "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 8);
    // Inside the encoded body %3D is "=" and %0D%0A a line break: the address's line is directly
    // followed by the key's.
    EXPECT_TRUE(found[2].contains("EmailDestinatario%3Dcompras@boigordo.com.br%0D%0AChaveNota%3D" + chave));
    EXPECT_TRUE(found[3].contains("EmailDestinatario%3Dfiscal@boigordo.com.br%0D%0A"));
    QFile xml(dir.filePath(QStringLiteral("xml/") + chave + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // Compared byte for byte: a byte-order mark, a changed encoding or an added line end in the
    // saved file would fail.
    EXPECT_EQ(xml.readAll(), QByteArray("<nfeProc versao=\"4.00\"><NFe/><protNFe/></nfeProc>"));
}

// "Cancela" through the dialog on three authorised notes: 5101 is cancelled (the posting and the
// cancelled situation with its protocol and XML committed), the manager refuses 5109's (rolled
// back, "P", and "Resolve" finds it authorised by its key), and 5110's meets the time-out (the error
// dialog, rolled back, "P").
TEST(GerenciadorNFeHost, CancellationOutcomes)
{
    // The same answers serve the three cases: the reason is typed before B_OK is clicked, as the
    // dialog is confirmed with it filled in.
    const QJsonObject dialogo { { "class", "TF_eDocCancelamento" },
        { "actions",
            QJsonArray { QJsonObject { { "action", "set" }, { "control", "MemoJustificativaCancelamento" },
                             { "text", QStringLiteral("Venda desfeita pelo cliente") } },
                QJsonObject { { "action", "click" }, { "control", "B_OK" } } } } };
    const QJsonObject pergunta { { "kind", "confirmation" },
        { "text", QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?") }, { "answer", "Yes" } };
    // Wraps a case's clicks in the TF_eDoc entry, so that the rows below differ only in what is
    // pressed.
    const auto gerenciador = [](const QJsonArray& acoes) {
        return QJsonObject { { "class", "TF_eDoc" }, { "actions", acoes }, { "result", "Cancel" } };
    };
    const QJsonObject cancela { { "action", "click" }, { "control", "btnCancela" } };
    const QJsonObject resolve { { "action", "click" }, { "control", "btnResolve" } };
    // The three rows differ in how the transaction opened for #2194 ends. 5101 commits once after
    // the consult and again after #2184, with no ROLLBACK anywhere. 5109 is answered 573 and
    // consulted before its ROLLBACK; the second consult belongs to "Resolve" and leads to #2182.
    // 5110 gets no reply in time, so it rolls back at once, without the nprotenvio consult, and
    // only then shows the error.
    const struct {
        const char* id;
        QByteArray porta;
        QJsonArray formularios;
        QJsonArray dialogos;
        QStringList passos;
        QStringList ausentes;
    } casos[] = {
        { "5101", "18987", { gerenciador({ cancela }), dialogo }, { pergunta },
            { "FORM TF_eDocCancelamento (modal)", "SQL: BEGIN /*PRG #2181*/", "SQL: BEGIN /*PRG #2194*/",
                "HTTP MANAGER: POST /ManagerAPIWeb/nfe/cancela", "HTTP MANAGER: -> 200 OK|101|",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio", "COMMIT",
                "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario",
                "SQL: BEGIN /*PRG #2184*/", "COMMIT", "SQL: SELECT /*PRG #2101*/", "FORM TF_eDoc closed" },
            { "ROLLBACK" } },
        { "5109", "18988", { gerenciador({ cancela, resolve }), dialogo }, { pergunta },
            { "SQL: BEGIN /*PRG #2194*/", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/cancela",
                "HTTP MANAGER: -> 200 OK|573|", "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&",
                "ROLLBACK", "HTTP MANAGER: GET /ManagerAPIWeb/nfe/consulta?limite=1&",
                "SQL: BEGIN /*PRG #2182*/", "FORM TF_eDoc closed" },
            { "PRG #2184" } },
        { "5110", "18989", { gerenciador({ cancela }), dialogo },
            { pergunta,
                QJsonObject { { "kind", "error" },
                    { "text",
                        QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                       "destacada em vermelho no campo \"Progresso\" !") },
                    { "answer", "OK" } } },
            { "SQL: BEGIN /*PRG #2181*/", "SQL: BEGIN /*PRG #2194*/",
                "HTTP MANAGER: POST /ManagerAPIWeb/nfe/cancela", "ROLLBACK", "DIALOG error",
                "FORM TF_eDoc closed" },
            { "PRG #2184", "Campos=nprotenvio" } },
    };
    const QByteArray antes = qgetenv("NORVA_EDOC_TIMEOUT");
    // Needed by the 5110 case, whose time-out would otherwise depend on the environment the tests
    // are started in.
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const HostRun run = abre(c.id, c.porta, c.formularios, c.dialogos);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        // Only the number of lines is compared, as no row looks into a single line; the order
        // itself is covered by linesInOrder.
        EXPECT_EQ(linesInOrder(run, c.passos).size(), c.passos.size());
        for (const QString& a : c.ausentes)
            EXPECT_EQ(lines(run.out).filter(a).size(), 0) << a.toStdString();
        // Matters most for 5109, where "Resolve" runs after the rollback: it may settle the note's
        // situation but must not start the posting again.
        EXPECT_EQ(lines(run.out).filter("PRG #2194").size(), 1) << "the business posting runs once";
    }
    if (antes.isNull())
        qunsetenv("NORVA_EDOC_TIMEOUT");
    else
        qputenv("NORVA_EDOC_TIMEOUT", antes);
}

// "Inutiliza" on the NF-e tab opens the NF-e disablement over the manager: the range posted to the
// MANAGER peer and recorded.
TEST(GerenciadorNFeHost, DisablementOfARangeFromTheManager)
{
    const auto texto = [](const char* controle, const char* valor) {
        return QJsonObject { { "action", "set" }, { "control", controle }, { "text", valor } };
    };
    // The second form opens over the first, so its "closed" line is expected before TF_eDoc's. The
    // fields are set before B_Grava is clicked, and their values come back in the request: series
    // 1, from 10 to 12.
    const QJsonArray formularios {
        QJsonObject { { "class", "TF_eDoc" },
            { "actions",
                QJsonArray { QJsonObject { { "action", "click" }, { "control", "btnInutiliza" } } } },
            { "result", "Cancel" } },
        QJsonObject { { "class", "TF_Inutilizacao_eDoc" },
            { "actions",
                QJsonArray { texto("E_Serie", "1"), texto("E_NumeroInicial", "10"),
                    texto("E_NumeroFinal", "12"), texto("E_Motivo", "Quebra de sequencia na emissao"),
                    QJsonObject { { "action", "click" }, { "control", "B_Grava" } } } } },
    };
    // The question comes before anything is posted and the information after it; the latter's text
    // names the same range, 10 to 12.
    const QJsonArray dialogos {
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?") },
            { "answer", "Yes" } },
        QJsonObject { { "kind", "information" }, { "text", QStringLiteral("Faixa 10 a 12 inutilizada") },
            { "answer", "OK" } },
    };
    const HostRun run = abre("5101", "18980", formularios, dialogos);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The INSERT is expected after the POST, so the range is recorded once the manager has been
    // asked, not before.
    const QStringList found = linesInOrder(run,
        { "FORM TF_Inutilizacao_eDoc (modal)", "HTTP MANAGER: POST /ManagerAPIWeb/nfe/inutiliza",
            "SQL: INSERT INTO NORVA_MAT.INUTILIZACAO_NFE", "FORM TF_Inutilizacao_eDoc closed",
            "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 5);
    // Checks that first and last number aren't swapped on the way from the form to the request.
    EXPECT_TRUE(found[1].contains("Serie=1&NFIni=10&NFFin=12")) << found[1].toStdString();
    EXPECT_FALSE(run.out.contains("m4n4g3r-s3nh4"));
}

} // namespace

// "Imprime" on the authorised NF-e: the manager prints it on its default printer; "Preview" fetches
// its DANFE from the address the manager answers (on the manager itself), merges it and opens it.
// On a note in typing the preview shows the conference DANFE in the preview window.
TEST(GerenciadorNFeHost, PrintAndPreviewTheNotes)
{
    // This test and the next stand outside the unnamed namespace, yet abre, kExample and the
    // host_teste helpers are still visible here, as its names reach the rest of the file.
    const auto clique = [](const char* botao) {
        return QJsonObject { { "action", "click" }, { "control", botao } };
    };
    const QJsonArray autorizada { QJsonObject { { "class", "TF_eDoc" },
        { "actions", QJsonArray { clique("btnImprime"), clique("btnPreview") } }, { "result", "Cancel" } } };
    // One dialog for two clicks: only "Imprime" reports back with a message, while the preview
    // ends by opening the file.
    const QJsonArray impresso { QJsonObject { { "kind", "information" },
        { "text", QStringLiteral("Documentos impressos na impressora padrão!") }, { "answer", "OK" } } };
    const HostRun run = abre("5101", "19070", autorizada, impresso);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString chave = QStringLiteral("35240511222333000181550010000044711000044712");
    // The same imprime address serves both buttons. Printing sends Url=0 with an empty Impressora,
    // which stands for the default printer; the preview sends url=1 with PDF, gets an address back
    // and fetches the file from it in a second GET.
    const QStringList found = linesInOrder(run,
        { "SQL: DELETE NORVA.CLAUSULA_IN", "SQL: SELECT /*PRG #2105*/",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave
                + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0",
            "DIALOG information",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF",
            "HTTP MANAGER: GET /ManagerAPIWeb/danfe/" + chave + ".pdf", "SHELL open /",
            "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 9) << run.out.toStdString();
    // What opens is a local path, as the pattern "SHELL open /" asks, with "/Danfe" in its name.
    // The capital D keeps it apart from the manager's own "/danfe/" address.
    EXPECT_TRUE(found[7].contains("/Danfe")) << found[7].toStdString();
    EXPECT_FALSE(run.out.contains("TF_Erro"));

    // TF_Preview needs its own entry, since on a note in typing the preview is a modal form that
    // has to be closed before TF_eDoc can be.
    const QJsonArray digitacao { QJsonObject { { "class", "TF_eDoc" },
                                     { "actions", QJsonArray { clique("btnPreview") } },
                                     { "result", "Cancel" } },
        QJsonObject { { "class", "TF_Preview" }, { "result", "Cancel" } } };
    const HostRun conferencia = abre("5102", "19071", digitacao);
    ASSERT_EQ(conferencia.exitCode, 0) << conferencia.err.toStdString() << conferencia.out.toStdString();
    const QStringList passos = linesInOrder(conferencia,
        { "SQL: INSERT INTO NORVA.CLAUSULA_IN", "SQL: SELECT /*PRG #2199*/", "FORM TF_Preview (modal)",
            "FORM TF_eDoc closed" });
    EXPECT_EQ(passos.size(), 4) << conferencia.out.toStdString();
    // Both absences together show that the conference DANFE is made without the manager: no file
    // is opened and no imprime request goes out.
    EXPECT_EQ(lines(conferencia.out).filter("SHELL open").size(), 0);
    EXPECT_EQ(lines(conferencia.out).filter("/ManagerAPIWeb/nfe/imprime").size(), 0);
}

// On the imported supplier document 5104: "Preview" opens its DANFE fetched through the manager,
// "Imprime" has the manager print it, "Exporta XML" saves the supplier's XML where the dialog points.
TEST(GerenciadorNFeHost, ImportedDocumentPreviewPrintAndExport)
{
    const auto clique = [](const char* botao) {
        return QJsonObject { { "action", "click" }, { "control", botao } };
    };
    // Built by hand instead of through abre, as the saved fornecedor.xml is read from the folder
    // after the run.
    QByteArray texto = QJsonDocument(readJsonObject(kExample)).toJson();
    texto.replace("18600", "19072");
    QJsonObject scenario = QJsonDocument::fromJson(texto).object();
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_ID"] = "5104";
    scenario["params"] = params;
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc" },
        { "actions", QJsonArray { clique("btnPreview"), clique("btnImprime"), clique("btnExporta") } },
        { "result", "Cancel" } } };
    // "Preview" asks nothing, so the first answer belongs to "Imprime" and the second to "Exporta
    // XML". The relative path puts the file beside the scenario.
    scenario["dialogs"] = QJsonArray {
        QJsonObject { { "kind", "information" },
            { "text", QStringLiteral("Documento impresso na impressora padrão!") }, { "answer", "OK" } },
        QJsonObject { { "kind", "save" }, { "path", "fornecedor.xml" } },
    };
    QTemporaryDir dir;
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(dir, "s.json", QJsonDocument(scenario).toJson()), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QString chave = QStringLiteral("35240599888777000166550010000881231000881230");
    // The order follows the three clicks. #2200 comes before the save dialog, so the supplier's
    // document is read before the person is asked where to put it.
    const QStringList found = linesInOrder(run,
        { "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&url=1&ModoImpressao=PDF",
            "HTTP MANAGER: GET /ManagerAPIWeb/danfe/" + chave + ".pdf", "SHELL open /",
            "HTTP MANAGER: GET /ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave
                + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0",
            "DIALOG information", "SQL: SELECT /*PRG #2200*/", "DIALOG save", "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 8) << run.out.toStdString();
    // The file exists only if the dialog's path was used as given, so opening it is checked first,
    // with the transcript as the message.
    QFile xml(dir.filePath(QStringLiteral("fornecedor.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << run.out.toStdString();
    EXPECT_TRUE(xml.readAll().contains("<xNome>Fazenda Santa Rita</xNome>"));
}
