// The host's scripted forms: the test module's form and dialog, and a form of the platform shown
// modally, driven as a scenario says.

#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/tests/HostRun.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The form and dialog of the test module, run as the scenario says.
class ScriptedForms : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for every test, so each test gets its own folder, and
    // QTemporaryDir removes it with its contents when the fixture is destroyed.
    QTemporaryDir dir;

    // The argument is spliced into a JSON object as bare members, such as "dialogs": [...],
    // "forms": [...], without outer braces or a trailing comma. It must not be empty, because the
    // fixed part before it ends with a comma.
    HostRun runScenario(const QByteArray& formsAndDialogs)
    {
        // The fixed clock is what lets a test compare the QUANDO parameter literally. Inside the
        // raw string the doubled backslash is a JSON escape, so the pattern that is read is
        // norva\.itens with a literal dot. A test that loops over cases uses the same file name
        // for each run, so the runs have to follow one another.
        const QString path = writeFile(dir, "s.json",
            R"({
            "clock": "2024-05-10T08:30:00",
            "rules": [{"pattern": "^set role", "affected": 0},
                      {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                      {"pattern": "norva\\.log", "affected": 1}],
            "calls": [{"export": "Ex_F_Nota_Entrada_Novo", "modal": true}],)"
                + formsAndDialogs + "}");
        return runHost({ "--batch", "--scenario", path, TEST_MODULE });
    }
};

// Follows one pass through the form: the typed name reaches the exit handler's update, B_Grava
// raises the question, its scripted Yes leads to the insert, and the insert's parameters show what
// the check, page and row actions left behind.
TEST_F(ScriptedForms, ActionsDialogAnswersAndClockReachTheModule)
{
    // The order of the actions matters: the click on B_Grava comes last because its insert reports
    // the state the earlier actions set, namely ATIVO 1, page TS_Dois and row 2.
    const HostRun run = runScenario(R"(
        "dialogs": [{"text": "Gravar a nota?", "kind": "confirmation", "answer": "Yes"}],
        "forms": [{"class": "TF_Teste", "result": "OK", "actions": [
            {"action": "set", "control": "E_Nome", "text": "Boi gordo"},
            {"action": "check", "control": "CB_Ativo"},
            {"action": "page", "control": "PC_Paginas", "page": "TS_Dois"},
            {"action": "row", "control": "G_Itens", "row": 2},
            {"action": "click", "control": "B_Grava"}]}])");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // Adjacent literals without a comma between them form one transcript line, so this list has
    // seven entries although it spans more source lines. A comma added inside a split SQL line
    // would turn it into two expected lines.
    const QStringList expected = {
        "FORM TF_Teste (modal): Nota de teste",
        "SQL: update norva.log set nome = :NOME, editado = :EDITADO [NOME=String 'Boi gordo', "
        "EDITADO=Integer 1]",
        "DIALOG confirmation: Gravar a nota? -> Yes",
        "SQL: insert into norva.log values (:NOME, :ATIVO, :PAGINA, :LINHA, :QUANDO) [NOME=String 'Boi "
        "gordo', "
        "ATIVO=Integer 1, PAGINA=String 'TS_Dois', LINHA=Integer 2, QUANDO=DateTime 2024-05-10T08:30:00.000]",
        "FORM TF_Teste closed: OK",
        "SQL: update norva.log set resultado = :R [R=String 'OK']",
        "called Ex_F_Nota_Entrada_Novo(modal)",
    };
    const QStringList out = lines(run.out);
    // The form's first line anchors the comparison, so whatever the module logs before showing the
    // form does not matter. From there the seven lines must follow one another with nothing
    // between them, while lines after them are not checked.
    const qsizetype at = out.indexOf(expected.first());
    // Without this stop a missing form line would give -1, and mid would then return a shorter
    // list from the top of the transcript, hiding the real cause behind a confusing difference.
    ASSERT_GE(at, 0) << run.out.toStdString();
    EXPECT_EQ(out.mid(at, expected.size()), expected);
}

// The update with "set nome" is the trace of E_Nome's exit handler, so counting those statements
// counts the exits. A set alone includes one exit, since the first case expects a statement
// without any later focus or tab action.
TEST_F(ScriptedForms, LeavingAControlAsTabDoesRunsItsExitHandlerOnce)
{
    struct Case {
        QByteArray actions;
        QStringList exits; // the exit handler's statements, in order
    };
    // EDITADO is 1 once text was typed into the control and 0 when it was only entered and left,
    // so the two strings tell apart an exit after an edit from a plain one.
    const QString typed = "SQL: update norva.log set nome = :NOME, editado = :EDITADO [NOME=String 'Boi "
                          "gordo', EDITADO=Integer 1]";
    const QString untouched
        = "SQL: update norva.log set nome = :NOME, editado = :EDITADO [NOME=String '', EDITADO=Integer 0]";
    // In the second case the first tab leaves E_Nome and gives the one statement; the second tab
    // starts from another control and must add none. In the last case the set gives the first
    // statement, and moving the focus from E_Nome to CB_Ativo gives the second, still with the
    // typed text.
    const std::vector<Case> cases = {
        { R"({"action": "set", "control": "E_Nome", "text": "Boi gordo"})", { typed } },
        { R"({"action": "focus", "control": "E_Nome"}, {"action": "tab"}, {"action": "tab"})",
            { untouched } },
        // Entered but never left: the window closing is no exit.
        { R"({"action": "focus", "control": "E_Nome"})", {} },
        // Entering another control leaves the one that had the focus, too.
        { R"({"action": "set", "control": "E_Nome", "text": "Boi gordo"}, {"action": "focus", "control": "E_Nome"},
            {"action": "focus", "control": "CB_Ativo"})",
            { typed, typed } },
    };
    // The scenarios here give the form no result and list no dialogs, so a question raised by the
    // form would end the run with a nonzero code and stop the loop at the assertion.
    for (const auto& c : cases) {
        const HostRun run
            = runScenario(R"("forms": [{"class": "TF_Teste", "actions": [)" + c.actions + "]}]");
        ASSERT_EQ(run.exitCode, 0) << c.actions.toStdString() << run.err.toStdString()
                                   << run.out.toStdString();
        // Filtering by substring keeps transcript order, so both the number of exits and their
        // sequence are compared. For the window that closes with the focus still in E_Nome the
        // filtered list must be empty.
        const QStringList exits = lines(run.out).filter("set nome");
        EXPECT_EQ(exits, c.exits) << c.actions.toStdString() << "\n" << run.out.toStdString();
    }
}

// A row action on a grid control's own name moves to the row of the table view it holds; a set on
// a list combo picks the item with exactly that text, so the module hears it activated.
TEST_F(ScriptedForms, RowsOfAGridControlAndItemsOfAListArePickedAsAPersonDoes)
{
    struct Case {
        QByteArray action;
        QString statement;
    };
    // The grid control and the table view inside it are addressed with different rows, 2 and 3, so
    // that each statement can only come from its own action. For the combo, Compra is the item
    // shown at the start, which makes the last case a choice without a change of value.
    const std::vector<Case> cases = {
        { R"({"action": "row", "control": "G_Grade", "row": 2})",
            "SQL: update norva.log set linha = :LINHA [LINHA=Integer 2]" },
        { R"({"action": "row", "control": "TV_Grade", "row": 3})",
            "SQL: update norva.log set linha = :LINHA [LINHA=Integer 3]" },
        { R"({"action": "set", "control": "CB_Tipo", "text": "Venda"})",
            "SQL: update norva.log set tipo = :TIPO [TIPO=String 'Venda']" },
        // The item already shown, picked again, is picked all the same.
        { R"({"action": "set", "control": "CB_Tipo", "text": "Compra"})",
            "SQL: update norva.log set tipo = :TIPO [TIPO=String 'Compra']" },
    };
    for (const auto& c : cases) {
        const HostRun run = runScenario(R"("forms": [{"class": "TF_Teste", "actions": [)" + c.action + "]}]");
        ASSERT_EQ(run.exitCode, 0) << c.action.toStdString() << run.err.toStdString()
                                   << run.out.toStdString();
        // The pattern matches both kinds of statement, not just the one the case expects.
        // Comparing with a one-element list therefore also fails when a handler runs twice or when
        // a row action sets off the combo's handler.
        const QStringList statements = lines(run.out).filter(QRegularExpression("set (linha|tipo)"));
        EXPECT_EQ(statements, QStringList { c.statement }) << c.action.toStdString() << "\n"
                                                           << run.out.toStdString();
    }
}

// A set on the platform's combo picks as its open list does: the list closes, then the choice.
TEST_F(ScriptedForms, APlatformComboClosesItsListBeforeTheChoice)
{
    // Choosing EPEC must produce two statements: the one for the closed list, which already
    // carries item 2, and then the one for the choice. The filter keeps their order, so swapped
    // events fail the comparison.
    const HostRun run = runScenario(
        R"("forms": [{"class": "TF_Teste", "actions": [{"action": "set", "control": "CB_Modo", "text": "EPEC"}]}])");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    EXPECT_EQ(lines(run.out).filter(QRegularExpression("set (fechado|modo)")),
        QStringList({ "SQL: update norva.log set fechado = :ITEM [ITEM=Integer 2]",
            "SQL: update norva.log set modo = :MODO [MODO=String 'EPEC']" }))
        << run.out.toStdString();
}

// Covers a form or dialog that differs from the script, an answer the dialog does not offer,
// controls that cannot take the action, and a scripted form that did not appear. In these cases
// the host must exit with 4 and name the cause on both output streams.
TEST_F(ScriptedForms, WhatTheScenarioDidNotExpectEndsTheRun)
{
    // The scenario holds complete JSON members because some cases need dialogs as well as forms,
    // and named is a fragment of the message, not necessarily a whole line.
    struct Case {
        QByteArray scenario;
        QString named;
    };
    // Rows count from 0: G_Itens has 3 rows, so 0 to 2 exist and row 3 is the first one refused.
    // The text "Venda a" must find no item although an item Venda exists, and the newline in that
    // expectation pins the end of the message so that nothing may follow the quoted text.
    const std::vector<Case> cases = {
        { R"("forms": [{"class": "TF_Outro"}])",
            "UNEXPECTED FORM TF_Teste (modal): Nota de teste (the scenario expects TF_Outro)" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "click", "control": "B_Grava"}]}])",
            "UNEXPECTED DIALOG confirmation: Gravar a nota?" },
        { R"("dialogs": [{"text": "Excluir?", "answer": "Yes"}],
            "forms": [{"class": "TF_Teste", "actions": [{"action": "click", "control": "B_Grava"}]}])",
            "UNEXPECTED DIALOG confirmation: Gravar a nota? (the scenario expects a dialog: Excluir?)" },
        { R"("dialogs": [{"text": "Gravar a nota?", "answer": "OK"}],
            "forms": [{"class": "TF_Teste", "actions": [{"action": "click", "control": "B_Grava"}]}])",
            "(it has no button OK, only Yes, No)" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "click", "control": "B_Exclui"}]}])",
            "FAILED on TF_Teste: the control B_Exclui is disabled" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "row", "control": "G_Itens", "row": 3}]}])",
            "the grid G_Itens has 3 rows, no row 3" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "row", "control": "P_Duas", "row": 0}]}])",
            "FAILED on TF_Teste: the control P_Duas holds 2 grids, not one" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "row", "control": "PC_Paginas", "row": 0}]}])",
            "FAILED on TF_Teste: the control PC_Paginas holds no grid" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "set", "control": "CB_Tipo", "text": "Venda a"}]}])",
            "FAILED on TF_Teste: the control CB_Tipo has no item \"Venda a\"\n" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "set", "control": "E_Nada", "text": "x"}]}])",
            "the form F_Teste has no control named E_Nada" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "set", "control": "E_Codigo", "text": "7"}]}])",
            "FAILED on TF_Teste: the control E_Codigo is disabled" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "set", "control": "E_Total", "text": "7"}]}])",
            "FAILED on TF_Teste: the control E_Total is read-only" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "focus", "control": "E_Nada"}]}])",
            "FAILED on TF_Teste: the form F_Teste has no control named E_Nada" },
        { R"("forms": [{"class": "TF_Teste", "actions": [{"action": "focus", "control": "E_Codigo"}]}])",
            "FAILED on TF_Teste: the control E_Codigo cannot take the focus" },
        { R"("forms": [{"class": "TF_Teste"}, {"class": "TF_Depois"}])", "NOT SHOWN: form TF_Depois" },
    };
    // The checks in the loop are expectations and not assertions, so one failing case still lets
    // the others run; the scenario is printed with the failure to tell which one it was.
    for (const auto& c : cases) {
        const HostRun run = runScenario(c.scenario);
        EXPECT_EQ(run.exitCode, 4) << c.scenario.toStdString() << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.named)) << c.scenario.toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.named)) << run.out.toStdString();
        // A stopped run still calls the module's LibExit, as the last line of the transcript. The
        // second alternative is for the scripted form that was not shown, whose report may stand
        // after that call.
        EXPECT_TRUE(run.out.endsWith("called LibExit\n") || run.out.contains("NOT SHOWN"))
            << run.out.toStdString();
    }
}

// The register form of the test module, a form of the platform shown modally, run as the scenario
// says.
class PlatformForms : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // Like the other fixture's helper this takes bare JSON members, but it sets no clock and calls
    // an export with the key 1, so the expected transcripts of these tests must not hold a current
    // time.
    HostRun runScenario(const QByteArray& formsAndDialogs)
    {
        // The last rule also answers the module's select on norva.mensagem. It gives an affected
        // count and no rows, so the error form is expected to show the message text just as it was
        // looked up.
        const QString path = writeFile(dir, "s.json",
            R"({
            "rules": [{"pattern": "^set role", "affected": 0},
                      {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                      {"pattern": "norva\\.log|norva\\.mensagem", "affected": 1}],
            "calls": [{"export": "ex_imprime_nota_entrada_zantorel", "key": 1}],)"
                + formsAndDialogs + "}");
        return runHost({ "--batch", "--scenario", path, TEST_MODULE });
    }

    // The transcript from the register form's showing on.
    static QStringList fromTheForm(const HostRun& run)
    {
        // If the form was not shown, indexOf gives -1 and mid then returns the whole transcript,
        // so a comparison with the expected lines fails and shows everything the run wrote.
        const QStringList out = lines(run.out);
        return out.mid(out.indexOf("FORM TF_Cadastro (modal): Cadastro"));
    }
};

// The modal loop is the on-screen one: a refusal ends only its action, a form opened from a button
// runs its own part of the script, an error goes to the module's error form, a menu-bar item opens
// a chooser, and B_Sair closes the form through its closing question; the form's closing is told as
// the module closed it.
TEST_F(PlatformForms, ModalFormRunsAsOnTheScreen)
{
    // The file has to exist before the run, because an open chooser answered with a path to a
    // missing file ends the run. It lies beside the scenario, and the relative path in the answer
    // is resolved to this folder.
    writeFile(dir, "nota.xml", "<NFe/>");
    // The first click on B_Grava comes before the name is set on purpose: it draws the warning,
    // and the set after it shows that the script goes on. The forms entries follow the order of
    // opening, so TF_Filho's script runs inside the click on B_Filho, and TF_Erro takes no action
    // and is closed by its result.
    const HostRun run = runScenario(R"(
        "dialogs": [{"text": "Informe o nome!", "kind": "warning", "answer": "OK"},
                    {"kind": "open", "text": "Importar nota", "path": "nota.xml"},
                    {"text": "Dados alterados. Deseja gravar o registro?", "answer": "Yes"}],
        "forms": [{"class": "TF_Cadastro", "result": "OK", "actions": [
            {"action": "click", "control": "B_Grava"},
            {"action": "set", "control": "E_Nome", "text": "Boi"},
            {"action": "click", "control": "B_Filho"},
            {"action": "click", "control": "B_Erro"},
            {"action": "menu", "control": "Importar1"},
            {"action": "click", "control": "B_Sair"}]},
          {"class": "TF_Filho", "actions": [{"action": "click", "control": "B_OK"}]},
          {"class": "TF_Erro", "result": "OK"}])");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    // The scenario asks for the result OK, yet Cancel is expected for TF_Cadastro, because B_Sair
    // closes the form before the scripted result would be used. TF_Filho has no result in the
    // scenario and ends with OK through its own button.
    const QStringList expected = {
        "FORM TF_Cadastro (modal): Cadastro",
        "DIALOG warning \"Aviso\": Informe o nome! -> OK",
        "SQL: update norva.log set nome = :NOME [NOME=String 'Boi']",
        "FORM TF_Filho (modal): Filho",
        "FORM TF_Filho closed: OK",
        "SQL: update norva.log set filho = :FILHO [FILHO=String 'OK']",
        "SQL: select traducao from norva.mensagem where texto = :TEXTO [TEXTO=String 'Falha ao gravar o "
        "cadastro']",
        "FORM TF_Erro (modal): Mensagem",
        "FORM TF_Erro text: Falha ao gravar o cadastro",
        "FORM TF_Erro closed: OK",
        "DIALOG open \"Importar nota\" -> OK \"" + dir.filePath("nota.xml") + "\"",
        "SQL: update norva.log set arquivo = :CAMINHO [CAMINHO=String '" + dir.filePath("nota.xml") + "']",
        "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro? -> Yes",
        "SQL: insert into norva.log values (:NOME) [NOME=String 'Boi']",
        "FORM TF_Cadastro closed: Cancel",
        "SQL: update norva.log set resultado = :R [R=String 'Cancel']",
        "called ex_imprime_nota_entrada_zantorel(1)",
        "called LibExit",
    };
    // The whole rest of the transcript is compared, without a length limit, so a further statement
    // or dialog anywhere after the form's first line fails the test, even after LibExit.
    EXPECT_EQ(fromTheForm(run), expected) << run.out.toStdString();
}

// A reader's line reaches the packet handler of the form's open port, after the port's settings
// dialog was answered; a form without an open port cannot take a scan.
TEST_F(PlatformForms, ScanReachesTheFormsReaderThroughItsPort)
{
    // The first text has two spaces before the digits and one after. The SCAN line must keep them,
    // while the COD parameter must arrive without them. The first scan names no control and the
    // second names ComPortLeitor, so both ways of reaching the reader are covered; the last, on
    // TF_Filho, is meant to fail.
    const HostRun run = runScenario(R"(
        "dialogs": [{"kind": "port", "text": "COM2", "answer": "OK"}],
        "forms": [{"class": "TF_Cadastro", "result": "OK", "actions": [
            {"action": "scan", "text": "  23793381286000000000300000000401184340000001000 "},
            {"action": "click", "control": "B_Leitor"},
            {"action": "scan", "control": "ComPortLeitor", "text": "836900000010"},
            {"action": "click", "control": "B_Filho"}]},
          {"class": "TF_Filho", "actions": [{"action": "scan", "text": "1"}]}])");
    // The 4 comes from the scan on TF_Filho, which has no open port. The two scans on TF_Cadastro
    // must have gone through before it, as the transcript below shows.
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString() << run.out.toStdString();
    const QStringList expected = {
        "FORM TF_Cadastro (modal): Cadastro",
        "SCAN   23793381286000000000300000000401184340000001000 ",
        "SQL: update norva.log set codbarra = :COD [COD=String "
        "'23793381286000000000300000000401184340000001000']",
        "DIALOG port \"Configuração da porta\": COM2 -> OK",
        "SCAN 836900000010",
        "SQL: update norva.log set codbarra = :COD [COD=String '836900000010']",
        "FORM TF_Filho (modal): Filho",
        "FAILED on TF_Filho: the form has no serial port open",
    };
    // Only as many lines as expected are taken from the front, because the stop caused by the last
    // scan writes more lines after the failure.
    EXPECT_EQ(fromTheForm(run).mid(0, expected.size()), expected) << run.out.toStdString();
}

// When the actions are done the form is closed with the scenario's result, through its close
// handlers as a person's closing would; a form they keep open ends the run.
TEST_F(PlatformForms, TheScenarioResultClosesTheFormThroughItsCloseHandlers)
{
    // The tail is a run of consecutive transcript lines, found by its first entry, so that entry
    // must be a line whose first occurrence is the wanted one.
    struct Case {
        QByteArray scenario;
        int status;
        QStringList tail;
    };
    // Typing a name changes the record, and that makes the form's close handlers ask whether to
    // save. The cases without this action expect the form to close with no question.
    const QByteArray typed = R"("actions": [{"action": "set", "control": "E_Nome", "text": "Boi"}])";
    const QString question
        = "DIALOG confirmation \"Confirmação\": Dados alterados. Deseja gravar o registro?";
    // With No the form closes with the requested OK and the caller sees that result. With Cancel
    // the handlers refuse the requested Yes, so the run ends with 4; the failure is told once
    // where it happened and once more as the reason for the stop, and LibExit is still called.
    const std::vector<Case> cases = {
        { R"("forms": [{"class": "TF_Cadastro", "result": "OK"}])", 0,
            { "FORM TF_Cadastro closed: OK", "SQL: update norva.log set resultado = :R [R=String 'OK']" } },
        // A close the form posted comes before the scenario's result, as in the event loop.
        { R"("forms": [{"class": "TF_Cadastro", "result": "OK", "actions": [{"action": "click", "control": "B_Fechar"}]}])",
            0,
            { "FORM TF_Cadastro closed: Cancel",
                "SQL: update norva.log set resultado = :R [R=String 'Cancel']" } },
        { R"("dialogs": [{"text": "Dados alterados. Deseja gravar o registro?", "answer": "No"}],
            "forms": [{"class": "TF_Cadastro", "result": "OK", )"
                + typed + "}]",
            0,
            { question + " -> No", "FORM TF_Cadastro closed: OK",
                "SQL: update norva.log set resultado = :R [R=String 'OK']" } },
        { R"("dialogs": [{"text": "Dados alterados. Deseja gravar o registro?", "answer": "Cancel"}],
            "forms": [{"class": "TF_Cadastro", "result": "Yes", )"
                + typed + "}]",
            4,
            { question + " -> Cancel", "FAILED on TF_Cadastro: the form stayed open when closed with Yes",
                "STOPPED: FAILED on TF_Cadastro: the form stayed open when closed with Yes",
                "called LibExit" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario.toStdString());
        const HostRun run = runScenario(c.scenario);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        const QStringList out = fromTheForm(run);
        // Searching for the first tail line skips what the actions wrote earlier, such as the
        // update from setting E_Nome. The assertion keeps a missing line from turning into a
        // comparison that starts at -1.
        const qsizetype at = out.indexOf(c.tail.front());
        ASSERT_GE(at, 0) << run.out.toStdString();
        EXPECT_EQ(out.mid(at, c.tail.size()), c.tail) << run.out.toStdString();
    }
}

// A chooser is answered only by an answer of its kind, with a path a person could pick there.
TEST_F(PlatformForms, ChoosersAreAnsweredByKindWithAPathThatCanBePicked)
{
    writeFile(dir, "nota.xml", "<NFe/>");
    // The dialog is one complete JSON object, placed alone in the dialogs array, and item is the
    // menu entry that opens the chooser it should answer.
    struct Case {
        const char* item;
        QByteArray dialog;
        int status;
        QString line; // of the transcript
    };
    // Relative paths in the answers are resolved against the scenario's folder, and "." becomes
    // the folder itself with nothing appended, as the expected lines for Pasta1 and Importar1
    // show.
    const QString folder = dir.path();
    // A cancelled open reaches the module as an empty path and is no failure. An open needs an
    // existing file, so a folder is refused too; a folder chooser refuses a file; a save accepts a
    // new name, such as saida.xlsx, but only in an existing folder. A scripted text that differs
    // from the title, or an answer without a kind, does not match even if its text equals the
    // title.
    const std::vector<Case> cases = {
        { "Exportar1", R"({"kind": "save", "path": "saida.xlsx"})", 0,
            "SQL: update norva.log set saida = :CAMINHO [CAMINHO=String '" + folder + "/saida.xlsx']" },
        { "Pasta1", R"({"kind": "folder", "text": "Pasta dos XML", "path": "."})", 0,
            "DIALOG folder \"Pasta dos XML\" -> OK \"" + folder + "\"" },
        { "Importar1", R"({"kind": "open", "answer": "Cancel"})", 0,
            "SQL: update norva.log set arquivo = :CAMINHO [CAMINHO=String '']" },
        { "Importar1", R"({"kind": "open", "path": "falta.xml"})", 4,
            "FAILED on DIALOG open \"Importar nota\": no file " + folder + "/falta.xml to open" },
        { "Importar1", R"({"kind": "open", "path": "."})", 4,
            "FAILED on DIALOG open \"Importar nota\": no file " + folder + " to open" },
        { "Pasta1", R"({"kind": "folder", "path": "nota.xml"})", 4,
            "FAILED on DIALOG folder \"Pasta dos XML\": no folder " + folder + "/nota.xml" },
        { "Exportar1", R"({"kind": "save", "path": "falta/saida.xlsx"})", 4,
            "FAILED on DIALOG save \"Exportar nota\": no folder to save " + folder + "/falta/saida.xlsx in" },
        { "Importar1", R"({"kind": "save", "path": "saida.xlsx"})", 4,
            "UNEXPECTED DIALOG open \"Importar nota\" (the scenario expects save: )" },
        { "Importar1", R"({"kind": "open", "text": "Abrir", "path": "nota.xml"})", 4,
            "UNEXPECTED DIALOG open \"Importar nota\" (the scenario expects open \"Abrir\")" },
        { "Importar1", R"({"text": "Importar nota", "answer": "OK"})", 4,
            "UNEXPECTED DIALOG open \"Importar nota\" (the scenario expects a dialog: Importar nota)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.toStdString());
        // These scenarios set no result for the form and make no edits, so no closing question
        // gets in the way and the single dialogs entry is left for the chooser.
        const HostRun run = runScenario(R"("dialogs": [)" + c.dialog
            + R"(], "forms": [{"class": "TF_Cadastro", "actions": [{"action": "menu", "control": ")" + c.item
            + R"("}]}])");
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        // On a string list contains compares whole lines, so c.line must be the complete
        // transcript line and not a fragment of it.
        EXPECT_TRUE(lines(run.out).contains(c.line)) << run.out.toStdString();
    }
}

// A key pressed on a control passes the form's key preview, as the keyboard delivers it.
TEST_F(PlatformForms, KeysReachTheFormsKeyHandlers)
{
    // The scenario lists no dialogs, so a closing question after the typed name would end the run
    // with 4. That it exits with 0 and writes the insert shows that F2 saved the record before the
    // form closed.
    const HostRun run = runScenario(R"("forms": [{"class": "TF_Cadastro", "actions": [
        {"action": "set", "control": "E_Nome", "text": "Boi"},
        {"action": "key", "key": "F2", "control": "E_Nome"}]}])");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
    const QStringList expected = { "FORM TF_Cadastro (modal): Cadastro",
        "SQL: update norva.log set nome = :NOME [NOME=String 'Boi']",
        "SQL: insert into norva.log values (:NOME) [NOME=String 'Boi']", "FORM TF_Cadastro closed: Cancel" };
    EXPECT_EQ(fromTheForm(run).mid(0, expected.size()), expected) << run.out.toStdString();
}

TEST_F(PlatformForms, WhatCannotBeDoneOnTheFormEndsTheRun)
{
    struct Case {
        QByteArray actions;
        QString named;
    };
    // In the last case B_Sair closes the form without a question because nothing was typed yet;
    // the set that follows then has no open form to act on, and the message names both the action
    // and its control.
    const std::vector<Case> cases = {
        { R"({"action": "menu", "control": "Excluir1"})",
            "FAILED on TF_Cadastro: the control Excluir1 is disabled" },
        { R"({"action": "menu", "control": "Nada1"})",
            "FAILED on TF_Cadastro: the form F_Cadastro has no menu item named Nada1" },
        { R"({"action": "menu", "control": "B_Grava"})",
            "FAILED on TF_Cadastro: the control B_Grava is not a menu item" },
        { R"({"action": "click", "control": "B_Sair"}, {"action": "set", "control": "E_Nome", "text": "Boi"})",
            "FAILED on TF_Cadastro: the form is closed, no set E_Nome on it" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions.toStdString());
        const HostRun run
            = runScenario(R"("forms": [{"class": "TF_Cadastro", "actions": [)" + c.actions + "]}]");
        EXPECT_EQ(run.exitCode, 4);
        // The message must be a transcript line of its own, appear again as the reason for the
        // stop, and open the error stream behind the host's prefix. Unlike the fragments used for
        // the other fixture, named is the full text here.
        EXPECT_TRUE(lines(run.out).contains(c.named)) << run.out.toStdString();
        EXPECT_TRUE(lines(run.out).contains("STOPPED: " + c.named)) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith("norva-host: " + c.named)) << run.err.toStdString();
    }
}

// A dialog the scenario does not expect stops the script inside the module's handler: the host
// tells it first, the module's error form never shows it, the form's later actions are not played,
// and the call it ended is not reported as failing with the host's own message.
TEST_F(PlatformForms, TheHostsOwnFailureIsNotTheModulesError)
{
    // With no name set, B_Grava raises its warning, for which no answer is listed. TF_Erro is
    // listed on purpose: had the host's failure reached the module's error handling, that form
    // could open and would show up in the transcript.
    const HostRun run = runScenario(R"("forms": [{"class": "TF_Cadastro", "actions": [
        {"action": "click", "control": "B_Grava"},
        {"action": "set", "control": "E_Nome", "text": "Boi"}]},
        {"class": "TF_Erro", "result": "OK"}])");
    EXPECT_EQ(run.exitCode, 4);
    const QString unexpected = "UNEXPECTED DIALOG warning \"Aviso\": Informe o nome!";
    // The newline after the message requires the first line of the error stream to be just this
    // message, with nothing added to it.
    EXPECT_TRUE(run.err.startsWith("norva-host: " + unexpected + "\n")) << run.err.toStdString();
    const QStringList expected
        = { "FORM TF_Cadastro (modal): Cadastro", unexpected, "STOPPED: " + unexpected, "called LibExit" };
    // The exact comparison carries the negative claims: no TF_Erro line, no update from the later
    // set of E_Nome and no line for the interrupted export may stand between the form's first line
    // and LibExit.
    EXPECT_EQ(fromTheForm(run), expected) << run.out.toStdString();
}

} // namespace
