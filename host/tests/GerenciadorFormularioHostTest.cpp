/*
 * Plays a person's clicks and typing on the manager form and the dialogs it opens, then checks the
 * printed texts and the statements around them. Each test describes its forms as JSON built with
 * acao and texto; executa puts them into the named example, runs the host and returns the
 * transcript. The printed values are read from the lines linesInOrder found, by their position in
 * the pattern list.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

QJsonObject acao(const char* tipo, const char* controle)
{
    return { { "action", tipo }, { "control", controle } };
}

// Qt reads both char pointers as UTF-8 when it makes the JSON strings, so accented text such as
// the cancellation's reason needs this source to stay in UTF-8.
QJsonObject texto(const char* controle, const char* valor)
{
    return { { "action", "set" }, { "control", controle }, { "text", valor } };
}

// The forms are replaced whatever is passed, but an empty dialogos keeps the dialogs the example
// already has. The trip test relies on that, as it passes none.
HostRun executa(const char* exemplo, const QJsonArray& formularios, const QJsonArray& dialogos = {})
{
    // Local is enough here: the folder is removed when the function returns, and by then runHost
    // has finished and its result holds the output.
    QTemporaryDir pasta;
    QJsonObject scenario = readJsonObject(QStringLiteral(EXAMPLES_DIR "/") + QString::fromLatin1(exemplo));
    scenario["forms"] = formularios;
    if (!dialogos.isEmpty())
        scenario["dialogs"] = dialogos;
    return runHost(
        { "--batch", "--scenario", writeFile(pasta, "cenario.json", QJsonDocument(scenario).toJson()),
            WORKBENCH_MODULE, "Ex_Gerenciador_eDoc=modal" });
}

// A company that prints on paper forms: load 950's invoice 4701 printed through its category's
// stored layout after the clerk typed its number, marked printed, then cancelled whole.
TEST(GerenciadorFormularioHost, AnInvoicePrintedOnItsFormAndThenCancelled)
{
    // Three form entries, one per form that opens: the first holds the two clicks on TF_eDoc, and
    // those clicks bring up the other two. The number typed, 4701, is the one the printed form
    // must show.
    const HostRun run = executa("gerenciador-formulario.json",
        { QJsonObject { { "class", "TF_eDoc" },
              { "actions",
                  QJsonArray { acao("click", "btnImprimeNota"), acao("click", "btnCancelaIntegral") } },
              { "result", "Cancel" } },
            QJsonObject { { "class", "TF_eDocValidaNumeroNota" },
                { "actions", QJsonArray { texto("Edit1", "4701"), acao("click", "SpeedButton2") } } },
            QJsonObject { { "class", "TF_eDocCancelamento" },
                { "actions",
                    QJsonArray { texto("MemoJustificativaCancelamento", "Formulário rasgado na impressora"),
                        acao("click", "B_OK") } } } },
        { QJsonObject { { "text", "Deseja realmente Cancelar esta(s) Nota(s)?" }, { "answer", "Yes" } } });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "FORM TF_eDocValidaNumeroNota (modal)", "SQL: SELECT /*PRG #2891*/",
            "SQL: SELECT /*PRG #2893*/", "SQL: UPDATE /*PRG #2894*/",
            "PRINT: relatório \"NOTA FORMULARIO PY\"", "PRINT: text ppNumero", "PRINT: text ppTextoItem",
            "PRINT: text ppExtenso", "COMMIT", "FORM TF_eDocCancelamento (modal)",
            "SQL: SELECT /*PRG #2195*/", "SQL: BEGIN /*PRG #2194*/", "COMMIT", "FORM TF_eDoc closed" });
    // Stops the test before the indexes 6 to 8 are used on a list that is too short.
    ASSERT_EQ(found.size(), 15) << run.out.toStdString();
    // With the quotes inside the pattern and endsWith, the whole printed text is compared: "14701"
    // or "4701/1" would fail where a plain contains would pass.
    EXPECT_TRUE(found[6].endsWith(QStringLiteral("\"4701\""))) << found[6].toStdString();
    EXPECT_TRUE(found[7].endsWith(QStringLiteral("\"1001 - Carne vacuna corte 1\"")))
        << found[7].toStdString();
    // The amount in words, in Spanish, reads 1650.
    EXPECT_TRUE(found[8].endsWith(QStringLiteral("\"GUARANIES UN MIL SEISCIENTOS CINCUENTA\"")))
        << found[8].toStdString();
}

// Trip 40's freight letter and fuelling orders through the trip tab's "Documentos": the letter
// printed the first time with its record, then reprinted as a draft marked "Sem Valor" with no record.
TEST(GerenciadorFormularioHost, ATripsFreightLetterPrintedThenReprintedAsADraft)
{
    // Used twice in the scenario, because each click on btnDocumentos opens the form again. The
    // first opening prints the original, the second the draft.
    const QJsonObject documentos { { "class", "TF_eDocImpressaoDocumentos" },
        { "actions", QJsonArray { acao("click", "B_Imprime") } } };
    const HostRun run = executa("gerenciador-viagem-impressos.json",
        { QJsonObject { { "class", "TF_eDoc" },
              { "actions", QJsonArray { acao("click", "btnDocumentos"), acao("click", "btnDocumentos") } },
              { "result", "Cancel" } },
            documentos, documentos });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // "DIALOG custom" is expected only after the second opening, and #2872 only after the first.
    // That order is what ties the record to the original and the question to the reprint.
    const QStringList found = linesInOrder(run,
        { "FORM TF_eDoc (modal)", "FORM TF_eDocImpressaoDocumentos (modal)", "SQL: INSERT /*PRG #2872*/",
            "COMMIT", "PRINT: relatório \"Carta Frete\"", "PRINT: text ppDBNumeroCarta1",
            "SQL: SELECT /*PRG #2895*/", "PRINT: relatório \"ppRViagemAbastecimento\"",
            "PRINT: text ppLblQuantidadeValor", "PRINT: text ppLblQuantidadeValor",
            "SQL: BEGIN /*PRG #2875*/", "FORM TF_eDocImpressaoDocumentos (modal)", "DIALOG custom",
            "PRINT: relatório \"Carta Frete\"", "PRINT: text pplblSemValor1", "FORM TF_eDoc closed" });
    ASSERT_EQ(found.size(), 16) << run.out.toStdString();
    EXPECT_TRUE(found[5].endsWith(QStringLiteral("\"5501\""))) << found[5].toStdString();
    EXPECT_TRUE(found[8].endsWith(QStringLiteral("\"COMPLETAR O TANQUE\""))) << found[8].toStdString();
    EXPECT_TRUE(found[9].endsWith(QStringLiteral("\"150 LITROS\""))) << found[9].toStdString();
    EXPECT_TRUE(found[12].contains(QStringLiteral("[x] Modo Rascunho."))) << found[12].toStdString();
    // Counted over the whole output, since the ordered patterns would pass with extra reads in
    // between. A third read would mean the logo is fetched again for the reprint or for single
    // copies.
    EXPECT_EQ(run.out.count(QStringLiteral("SELECT LOGOTIPO")), 2)
        << "read once for the letter's three copies and once for the fuelling orders, not again on the "
           "reprint";
    // The ordered list already found one insert; the count shows there is no second one after the
    // draft.
    EXPECT_EQ(run.out.count(QStringLiteral("PRG #2872")), 1) << "the draft keeps no record";
}

} // namespace
