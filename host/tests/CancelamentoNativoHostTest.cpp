/*
 * Runs the workbench module unattended on its in-process document form and judges cancellation,
 * disablement, re-sending and export by the transcript of the run. Each test takes the same
 * example scenario, replaces its document, forms and dialog answers, writes the result to a
 * temporary folder and starts the host on it. The forms list scripts the clicks and typed values,
 * and the dialogs list supplies the answers the clerk would give. What must happen is checked as
 * lines in order; what must not happen is searched for in the full output.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

QJsonObject clique(const char* controle)
{
    return { { "action", "click" }, { "control", controle } };
}

// The value travels as text even for numeric boxes: "10" for E_NumeroInicial reaches the scenario
// as a JSON string, as if typed.
QJsonObject texto(const char* controle, const QString& valor)
{
    return { { "action", "set" }, { "control", controle }, { "text", valor } };
}

// The in-process example on a note of company 3, with the forms the clerk meets and the dialogs
// answered.
HostRun abre(const char* id, const QJsonArray& formularios, const QJsonArray& dialogos)
{
    // The example is read again on each call, so the parameters set for one document can't carry
    // over to the next case of a loop.
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo.json"));
    // This is a copy: the two entries set below take effect when it is stored back in the
    // scenario, and the example's other parameters stay as they were.
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_ID"] = id;
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    // Forms and dialogs replace those of the example instead of adding to them, so a caller must
    // list each one its run will meet.
    scenario["forms"] = formularios;
    scenario["dialogs"] = dialogos;
    // The folder and the scenario file in it are deleted when this function returns; only the
    // HostRun goes back. A test that has to read files written by the run needs a folder of its
    // own.
    QTemporaryDir dir;
    return runHost({ "--batch", "--scenario", writeFile(dir, "s.json", QJsonDocument(scenario).toJson()),
        WORKBENCH_MODULE });
}

// "Cancela" through the in-process dialog: 5311 registered (the posting, the event with the
// state's offset, the consult, committed and recorded "C"), 5312 refused by the authority (rolled
// back, "P", nothing recorded), 5313 with the authority out of reach (the error dialog, rolled
// back), and the consumer invoice 5314 through the NFC-e component without going to "P".
TEST(CancelamentoNativoHost, CancellationOutcomes)
{
    const QJsonObject dialogo { { "class", "TF_eDocNFeCancelamento" },
        { "actions",
            QJsonArray {
                texto("MemoJustificativaCancelamento", QStringLiteral("Venda desfeita pelo cliente")),
                clique("B_OK") } } };
    // The form's one action is the click. The "Cancel" result then closes it, which gives the
    // "TF_eDoc_Nativo closed" line that ends the steps of each case.
    const QJsonObject gerenciador { { "class", "TF_eDoc_Nativo" },
        { "actions", QJsonArray { clique("btnCancela") } }, { "result", "Cancel" } };
    const QJsonObject pergunta { { "kind", "confirmation" },
        { "text", QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?") }, { "answer", "Yes" } };
    // Listed for 5313 alone. The refusal of 5312 also rolls back, but its case provides no answer
    // for an error dialog.
    const QJsonObject erro { { "kind", "error" },
        { "text",
            QStringLiteral(
                "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                "vermelho no campo \"Progresso\" !") },
        { "answer", "OK" } };
    // In each case passos must appear in this order, ausentes nowhere, and PRG #2194 on exactly
    // postagens lines. The position of #2194 is what separates the two paths: for 5311 it runs
    // before the event is sent, so a refusal can roll it back, while for 5314 it follows the
    // component's answer and the COMMIT. The space ending "ConsultarNF " in 5313 keeps the search
    // to that exact call name.
    const struct {
        const char* id;
        QJsonArray dialogos;
        QStringList passos;
        QStringList ausentes;
        int postagens;
    } casos[] = {
        { "5311", { pergunta },
            { "FORM TF_eDocNFeCancelamento (modal)", "SQL: BEGIN /*PRG #2181*/", "SQL: BEGIN /*PRG #2194*/",
                "FISCAL NFe#1.CancelarNFeEvento", "FISCAL NFe#1.ConsultarNF", "COMMIT",
                "SQL: BEGIN /*PRG #2184*/", "FORM TF_eDoc_Nativo closed" },
            { "ROLLBACK", "PRG #2196" }, 1 },
        { "5312", { pergunta },
            { "SQL: BEGIN /*PRG #2181*/", "SQL: BEGIN /*PRG #2194*/", "FISCAL NFe#1.CancelarNFeEvento",
                "FISCAL NFe#1.ConsultarNF", "ROLLBACK", "FORM TF_eDoc_Nativo closed" },
            { "PRG #2184" }, 1 },
        { "5313", { pergunta, erro },
            { "SQL: BEGIN /*PRG #2194*/", "FISCAL NFe#1.CancelarNFeEvento", "ROLLBACK", "DIALOG error",
                "FORM TF_eDoc_Nativo closed" },
            { "PRG #2184", "ConsultarNF " }, 1 },
        { "5314", { pergunta },
            { "FORM TF_eDocNFeCancelamento (modal)", "FISCAL NFCe#1.CancelarNF", "FISCAL NFCe#1.ConsultarNF",
                "SQL: BEGIN /*PRG #2196*/", "COMMIT", "SQL: BEGIN /*PRG #2194*/", "SQL: BEGIN /*PRG #2184*/",
                "FORM TF_eDoc_Nativo closed" },
            { "PRG #2181", "CancelarNFeEvento" }, 1 },
    };
    for (const auto& c : casos) {
        // Adds the document number to any failure below, as the cases share the same assertions.
        SCOPED_TRACE(c.id);
        const HostRun run = abre(c.id, { gerenciador, dialogo }, c.dialogos);
        // A failed ASSERT leaves the test function, so the remaining documents aren't run; the
        // EXPECT checks further down let the loop go on.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        // A step that is missing or out of order makes the list found shorter than the list asked
        // for.
        EXPECT_EQ(linesInOrder(run, c.passos).size(), c.passos.size()) << run.out.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_EQ(lines(run.out).filter(a).size(), 0) << a.toStdString();
        // The ordered match would accept a second posting as an extra line, so the lines are
        // counted. 5312 and 5313 still show one: the statement ran and was then undone by the
        // ROLLBACK.
        EXPECT_EQ(lines(run.out).filter("PRG #2194").size(), c.postagens) << "the business posting runs once";
        // The search covers all the output of each case, so the text may not show up on the
        // refusal and error paths either.
        EXPECT_FALSE(run.out.contains("c3rt-s3nh4"));
    }
}

// "Inutiliza" on the in-process form: the dialog's range goes to the NF-e component, the
// authority's "102 - …" is shown and the range recorded.
TEST(CancelamentoNativoHost, DisablementThroughTheComponent)
{
    // The manager form comes first and the dialog opened by its click second. Inside the dialog
    // the series, the range 10 to 12 and the reason are set before B_Grava, because the click acts
    // on what the boxes hold by then.
    const QJsonArray formularios {
        QJsonObject { { "class", "TF_eDoc_Nativo" }, { "actions", QJsonArray { clique("btnInutiliza") } },
            { "result", "Cancel" } },
        QJsonObject { { "class", "TF_Inutilizacao_eDoc" },
            { "actions",
                QJsonArray { texto("E_Serie", "1"), texto("E_NumeroInicial", "10"),
                    texto("E_NumeroFinal", "12"),
                    texto("E_Motivo", QStringLiteral("Quebra de sequencia na emissao")),
                    clique("B_Grava") } } },
    };
    // The question comes before the component is called and the information after it. The second
    // text is the authority's own code and message, so this answer also states that the clerk is
    // shown the reply.
    const QJsonArray dialogos {
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?") },
            { "answer", "Yes" } },
        QJsonObject { { "kind", "information" },
            { "text", QStringLiteral("102 - Inutilizacao de numero homologado") }, { "answer", "OK" } },
    };
    const HostRun run = abre("5301", formularios, dialogos);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The component call stands before the INSERT: the range is recorded after the authority has
    // replied, and the dialog closes only after that.
    const QStringList found = linesInOrder(run,
        { "FORM TF_Inutilizacao_eDoc (modal)", "FISCAL NFe#1.InutilizarNF",
            "SQL: INSERT INTO NORVA_MAT.INUTILIZACAO_NFE", "FORM TF_Inutilizacao_eDoc closed",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 5) << run.out.toStdString();
    // Entry 1 is the InutilizarNF call; the transcript writes the result after the arrow on the
    // same line.
    EXPECT_TRUE(found[1].contains("→ 102")) << found[1].toStdString();
    // Lines with this prefix are requests to the manager server. Their absence shows that the
    // component alone did the work.
    EXPECT_FALSE(run.out.contains("HTTP MANAGER"));
}

} // namespace

namespace {

// "Reenvia Email" on the authorised 5311 mails its DANFE and XML through the NF-e component, the
// password only masked; "Exporta XML" writes its stored XML into the folder chosen.
TEST(CancelamentoNativoHost, ReSendAndExportThroughTheComponent)
{
    // The scenario is built here and not through abre, whose temporary folder is gone by the time
    // it returns; the exported file has to be read after the run.
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo.json"));
    QJsonObject params = scenario["params"].toObject();
    params["EDOC_ID"] = "5311";
    params["EDOC_PASTA_COMPONENTES"] = QStringLiteral(EXAMPLES_DIR "/gerenciador-nativo-componentes");
    scenario["params"] = params;
    scenario["forms"] = QJsonArray { QJsonObject { { "class", "TF_eDoc_Nativo" },
        { "actions", QJsonArray { clique("btnReenvia"), clique("btnExporta") } }, { "result", "Cancel" } } };
    // The answers follow the two clicks: one confirmation for the mail, then the confirmation and
    // the folder for the export. The path "xml" is relative and ends up beside the scenario file,
    // where the test looks for it below.
    scenario["dialogs"] = QJsonArray {
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?") },
            { "answer", "Yes" } },
        QJsonObject { { "kind", "confirmation" },
            { "text", QStringLiteral("Deseja realmente Exportar o XML?") }, { "answer", "Yes" } },
        QJsonObject { { "kind", "folder" }, { "path", "xml" } },
    };
    QTemporaryDir dir;
    // The folder must exist before the run, since the scenario only chooses it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("xml")));
    const HostRun run = runHost({ "--batch", "--scenario",
        writeFile(dir, "s.json", QJsonDocument(scenario).toJson()), WORKBENCH_MODULE });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The DANFE is exported before the mail because it goes out as an attachment. The folder
    // dialog after the mail shows that the first click had finished before the second began.
    const QStringList found = linesInOrder(run,
        { "FISCAL NFe#1.ExportarDanfe", "FISCAL NFe#1.EnviarNotaDestinatarioAnexos", "DIALOG folder",
            "FORM TF_eDoc_Nativo closed" });
    ASSERT_EQ(found.size(), 4) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("sm7p-s3nh4")) << "the SMTP password reached the transcript";
    // The exported file takes its name from the access key, so finding it under this name checks
    // the naming as well as the writing.
    const QString chave = QStringLiteral("35240511222333000343550010000053111000053117");
    QFile xml(dir.filePath(QStringLiteral("xml/") + chave + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    // The document must begin with this element at its very first byte; the rest of its content
    // isn't compared.
    EXPECT_TRUE(xml.readAll().startsWith("<nfeProc"));
}

} // namespace
