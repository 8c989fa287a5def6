/*
 * Checks how a scenario's JSON becomes a simulated database, scripted dialogs, forms, peers and
 * calls, and how the host hands its parameters over and writes its transcript. The parser tests
 * feed text to parseScenario or files to loadScenario and look either at the resulting Scenario or
 * at the file, place and reason of the ScenarioError. The Sandbox tests go one step further:
 * fillServer moves a parsed scenario into a scripted server, and a session opened on it runs
 * statements that the scenario's rules answer in their order. Rules with a limit and rows changed
 * by earlier statements make the order of the calls inside such a test matter. The last tests run
 * the hand-over on SQLite and cover masking, the call plan and the merging of options.
 */
#include "host/Scenario.h"

#include <cmath>
#include <sys/stat.h>
#include <variant>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "host/HandOver.h"
#include "host/Host.h"
#include "host/Sandbox.h"
#include "host/Transcript.h"
#include "platform/db/qtsql/QtSqlConnection.h"

#include <gtest/gtest.h>

namespace {

using host::Scenario;
using host::ScenarioError;

// The table drives one loop: a text must be refused, and the error must point at the member
// concerned and say what is wrong with it. To cover a new refusal, add a row whose JSON has a
// single mistake, since the parser reports one place and one reason per error.
TEST(Scenario, InvalidFilesAreRefusedWithPlaceAndReason)
{
    // The place is compared as a beginning and the reason as a part of the message, so a row can
    // leave out what is incidental, such as the exact column of a syntax error or the rest of a
    // sentence.
    struct Case {
        const char* json;
        const char* place;
        const char* reason;
    };
    // Places are written as a path from the root "$", with list positions counted from 0, so
    // "$.rules[0].rows[0][0]" is the first cell of the first row of the first rule. A member name
    // holding a space or a hyphen is put in brackets and quotes, as in $.params["USER NAME"]. Text
    // that is not JSON at all has no such path and is reported by line and column instead.
    const std::vector<Case> cases = {
        { "{\n  \"rules\": [\n    {\"pattern\": \"a\",}\n", "line 3, column", "missing" },
        { "[1, 2]", "$", "must be an object" },
        { R"({"rule": []})", "$.rule", "unknown member" },
        { R"({"params": {"LANGUAGE": [2]}})", "$.params.LANGUAGE", "must be a text or a number" },
        { R"({"params": {"USER NAME": "x\nPASSWORD=y"}})", "$.params[\"USER NAME\"]", "line break" },
        { R"({"clock": "amanhã"})", "$.clock", "is not a date and time" },
        { R"({"rules": [{"affected": 1}]})", "$.rules[0].pattern", "required member is missing" },
        { R"({"rules": [{"pattern": "("}]})", "$.rules[0].pattern", "not a valid regular expression" },
        { R"({"databases": []})", "$.databases", "must be an object" },
        { R"({"databases": {"EdocNFSe": {"params": {}}}})", "$.databases.EdocNFSe.params", "unknown member" },
        { R"({"databases": {"EdocNFSe": {"rules": [{"affected": 1}]}}})",
            "$.databases.EdocNFSe.rules[0].pattern", "required member is missing" },
        { R"({"databases": {"Edoc NFSe": {"tables": [{"name": "T"}]}}})",
            "$.databases[\"Edoc NFSe\"].tables[0].columns", "required member is missing" },
        { R"({"rules": [{"pattern": "x"}]})", "$.rules[0]", "needs one answer" },
        { R"({"rules": [{"pattern": "x", "disconnect": 1}]})", "$.rules[0].disconnect", "must be true" },
        { R"({"rules": [{"pattern": "x", "disconnect": true, "limit": 1}]})", "$.rules[0].limit",
            "does not go with" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "error": "ORA-1"}]})", "$.rules[0]",
            "more than one answer" },
        { R"({"rules": [{"pattern": "x", "affected": -1}]})", "$.rules[0].affected",
            "whole number of at least 0" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "limit": 0}]})", "$.rules[0].limit", "at least 1" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "rows": []}]})", "$.rules[0].rows",
            "does not go with" },
        { R"({"rules": [{"pattern": "x", "columns": [], "out": {"A": 1}}]})", "$.rules[0].out",
            "does not go with" },
        { R"({"rules": [{"pattern": "x", "affected": 0, "out": {"A": [1]}}]})", "$.rules[0].out.A",
            "must be a text, a number or null" },
        { R"({"rules": [{"pattern": "x", "columns": [{"name": "A", "type": "Integer"}], "rows": [[1, 2]]}]})",
            "$.rules[0].rows[0]", "2 values for 1 columns" },
        { R"({"rules": [{"pattern": "x", "columns": [{"name": "A", "type": "Integer"}], "rows": [[1.5]]}]})",
            "$.rules[0].rows[0][0]", "whole number" },
        { R"({"rules": [{"pattern": "x", "columns": [{"name": "A", "type": "Integer"}], "rows": [[1e300]]}]})",
            "$.rules[0].rows[0][0]", "1e+300 is out of the range of the integer column A" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "B", "type": "LargeInt"}], "rows": [[-1e19]]}]})",
            "$.tables[0].rows[0][0]", "out of the range of the integer column B" },
        { R"({"rules": [{"pattern": "x", "columns": [{"name": "A", "type": "Texto"}]}]})",
            "$.rules[0].columns[0].type", "is not one of" },
        { R"({"rules": [{"pattern": "x", "select": "NORVA.NADA"}]})", "$.rules[0].select",
            "no table named NORVA.NADA" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "delete": "T", "where": {"B": "B"}}]})",
            "$.rules[0].where.B", "has no column B" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "select": "T", "where": {"A": {"param": "A", "op": "=="}}}]})",
            "$.rules[0].where.A.op", "is not one of" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "select": "T", "where": {"A": [{"op": "<"}]}}]})",
            "$.rules[0].where.A[0].param", "required member is missing" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "update": "T", "set": {"A": {"param": "A"}}}]})",
            "$.rules[0].set.A.when", "required member is missing" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "update": "T", "set": {"A": {"param": "A", "when": [{"column": "B"}]}}}]})",
            "$.rules[0].set.A.when[0].column", "has no column B" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "update": "T", "set": {"A": {"param": "A", "when": [{"op": "="}]}}}]})",
            "$.rules[0].set.A.when[0]", "needs one of" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}], "rules": [{"pattern": "x", "update": "T"}]})",
            "$.rules[0].set", "required member is missing" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}]}],
             "rules": [{"pattern": "x", "update": "T", "set": {"A": {"value": "P", "param": "A"}}}]})",
            "$.rules[0].set.A", "takes no" },
        { R"({"tables": [{"name": "T"}]})", "$.tables[0].columns", "required member is missing" },
        { R"({"tables": [{"name": "T", "columns": [{"name": "A"}, {"name": "a"}]}]})",
            "$.tables[0].columns[1].name", "named twice" },
        { R"({"tables": [{"name": "norva.norva_session", "columns": [{"name": "NAME"}]}]})",
            "$.tables[0].columns", "needs the column N_VALUE" },
        { R"({"dialogs": [{"text": "Gravar?"}]})", "$.dialogs[0].answer", "required member is missing" },
        { R"({"dialogs": [{"text": "Gravar?", "answer": "Sim"}]})", "$.dialogs[0].answer", "is not one of" },
        { R"({"dialogs": [{"kind": "open"}]})", "$.dialogs[0].path", "required member is missing" },
        { R"({"dialogs": [{"kind": "save", "answer": "Yes", "path": "x"}]})", "$.dialogs[0].answer",
            "is not one of" },
        { R"({"dialogs": [{"kind": "folder", "answer": "Cancel", "path": "x"}]})", "$.dialogs[0].path",
            "picks no path" },
        { R"({"dialogs": [{"kind": "open", "path": "x", "input": "y"}]})", "$.dialogs[0].input",
            "whose choice is \"path\"" },
        { R"({"dialogs": [{"text": "Gravar?", "answer": "OK", "path": "x"}]})", "$.dialogs[0].path",
            "only with a file or folder chooser" },
        { R"({"forms": [{"actions": []}]})", "$.forms[0].class", "required member is missing" },
        { R"({"forms": [{"class": "TF_X", "result": "Talvez"}]})", "$.forms[0].result", "is not one of" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "drag"}]}]})",
            "$.forms[0].actions[0].action", "is not one of" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "click"}]}]})",
            "$.forms[0].actions[0].control", "required member is missing" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "focus"}]}]})",
            "$.forms[0].actions[0].control", "required member is missing" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "tab", "control": "E"}]}]})",
            "$.forms[0].actions[0].control", "unknown member" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "set", "control": "E"}]}]})",
            "$.forms[0].actions[0]", "either \"text\" or \"value\"" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "key", "key": "Ctrl+Bogus"}]}]})",
            "$.forms[0].actions[0].key", "is not one key" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "row", "control": "G", "row": -1}]}]})",
            "$.forms[0].actions[0].row", "at least 0" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "click", "control": "B", "text": "x"}]}]})",
            "$.forms[0].actions[0].text", "unknown member" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "scan"}]}]})", "$.forms[0].actions[0].text",
            "required member is missing" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "scan", "text": "1\r\n"}]}]})",
            "$.forms[0].actions[0].text", "is one line" },
        { R"({"forms": [{"class": "TF_X", "actions": [{"action": "scan", "text": "1", "port": "COM1"}]}]})",
            "$.forms[0].actions[0].port", "unknown member" },
        { R"({"calls": [{"export": "Ex_Nada"}]})", "$.calls[0].export", "no call form" },
        { R"({"calls": [{"export": "Ex_F_Nota_Entrada_Novo"}]})", "$.calls[0].modal",
            "required member is missing" },
        { R"({"calls": [{"export": "ex_imprime_nota_entrada_ditrevia", "key": "12"}]})", "$.calls[0].key",
            "must be a number" },
        { R"({"peers": [{"replies": []}]})", "$.peers[0].name", "required member is missing" },
        { R"({"peers": [{"name": "A=B", "replies": []}]})", "$.peers[0].name", "must not be empty nor hold" },
        { R"({"peers": [{"name": "M", "replies": []}, {"name": "M", "replies": []}]})", "$.peers[1].name",
            "declared twice" },
        { R"({"params": {"M": "x"}, "peers": [{"name": "M", "replies": []}]})", "$.peers[0].name",
            "also a hand-over parameter" },
        { R"({"peers": [{"name": "M", "port": 70000, "replies": []}]})", "$.peers[0].port", "1 to 65535" },
        { R"({"peers": [{"name": "M"}]})", "$.peers[0].replies", "required member is missing" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "verb": "GET"}]}]})",
            "$.peers[0].replies[0].verb", "unknown member" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "ws"}]}]})", "$.peers[0].replies[0].path",
            "beginning with" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "when": {}}]})", "$.rules[0].when", "at least one" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "when": {"P": []}}]})", "$.rules[0].when.P",
            "at least one value" },
        { R"({"rules": [{"pattern": "x", "affected": 1, "when": {"P": [1, null]}}]})", "$.rules[0].when.P[1]",
            "a text or a number" },
        { R"({"rules": [{"pattern": "x", "disconnect": true, "when": {"P": 1}}]})", "$.rules[0].when",
            "does not go with" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "method": "GRAB"}]}]})",
            "$.peers[0].replies[0].method", "is not one of" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "body": "("}]}]})",
            "$.peers[0].replies[0].body", "not a valid regular expression" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "query": "a["}]}]})",
            "$.peers[0].replies[0].query", "not a valid regular expression" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "query": "a", "filtro": "b"}]}]})",
            "$.peers[0].replies[0].filtro", "unknown member" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "status": 700}]}]})",
            "$.peers[0].replies[0].status", "from 100 to 599" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "headers": {"X": "a\nb"}}]}]})",
            "$.peers[0].replies[0].headers.X", "quebra de linha" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "headers": {"content-length": "9"}}]}]})",
            "$.peers[0].replies[0].headers[\"content-length\"]", "written by the peer" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "body_text": "", "body_file": "a"}]}]})",
            "$.peers[0].replies[0]", "not both" },
        { R"({"peers": [{"name": "M", "replies": [{"path": "/ws", "body_file": "nao-existe.xml"}]}]})",
            "$.peers[0].replies[0].body_file", "cannot be read" },
        { R"({"fiscal": {"documentos": []}})", "$.fiscal.documentos", "unknown member" },
        { R"({"fiscal": {"documents": [{"xml": "<NFe/>"}]}})", "$.fiscal.documents[0].xml", "no 44-digit" },
        { R"({"fiscal": {"documents": [{"xml": "<NFe"}]}})", "$.fiscal.documents[0].xml", "no XML document" },
        { R"({"fiscal": {"documents": [{"nsu": "1"}]}})", "$.fiscal.documents[0]", "one of them" },
        { R"({"fiscal": {"replies": [{"status": 101}]}})", "$.fiscal.replies[0]",
            "a \"key\", an \"operation\"" },
        { R"({"fiscal": {"replies": [{"operation": "StatusDoServico", "status": 108, "fail": "x"}]}})",
            "$.fiscal.replies[0]", "one of them" },
        { R"({"fiscal": {"replies": [{"key": "3524", "status": 101}]}})", "$.fiscal.replies[0].key",
            "44 digits" },
        { R"({"fiscal": {"replies": [{"key": "35240512345678000190550010000047111123456787",
            "operation": "ConsultaNF", "status": 101}]}})",
            "$.fiscal.replies[0].operation", "is not one of" },
        { R"({"fiscal": {"replies": [{"key": "35240512345678000190550010000047111123456787"}]}})",
            "$.fiscal.replies[0]", "\"reply\" or \"fail\"" },
        { R"({"fiscal": {"replies": [{"key": "35240512345678000190550010000047111123456787", "reply": "<r/>",
            "motive": "x"}]}})",
            "$.fiscal.replies[0].motive", "with \"status\" only" },
        { R"({"fiscal": {"replies": [{"key": "35240512345678000190550010000047111123456787", "fail": "x",
            "xml_file": false}]}})",
            "$.fiscal.replies[0].xml_file", "with \"status\" only" },
        { R"({"fiscal": {"replies": [{"key": "35240512345678000190550010000047111123456787", "status": 101},
            {"key": "35240512345678000190550010000047111123456787", "operation": "ConsultarNF", "status": 100}]}})",
            "$.fiscal.replies[1]", "already answers" },
        { R"({"dialogs": [{"kind": "confirmation", "text": "Reimprimir?", "answer": "Yes", "checked": true}]})",
            "$.dialogs[0].checked", "goes only with a dialog of kind \"custom\"" },
        { R"({"dialogs": [{"kind": "custom", "text": "Reimprimir?", "answer": "Yes", "checked": "sim"}]})",
            "$.dialogs[0].checked", "true or false" },
        { R"({"fiscal": {"certificates": {"NFSe": "2024-06-28T23:59:59"}}})", "$.fiscal.certificates.NFSe",
            "not a kind of component" },
        { R"({"fiscal": {"certificates": {"NFe": "28/06/2024"}}})", "$.fiscal.certificates.NFe",
            "not a date and time" },
        { R"({"fiscal": {"certificates": {"CTe": 20240628}}})", "$.fiscal.certificates.CTe",
            "must be a text" },
        { R"({"fiscal": {"environment": "Producao"}})", "$.fiscal.environment", "is not one of" },
        { R"({"fiscal": {"environment": {"MDF-e": "Produção"}}})", "$.fiscal.environment[\"MDF-e\"]",
            "not a kind of component" },
    };
    // The checks in the loop are non-fatal ones, so one wrong row does not hide the result of the
    // rows after it; the JSON is printed with a failure because the rows carry no names.
    for (const auto& c : cases) {
        try {
            // The second argument merely names the source in messages; no file of that name is
            // needed, because the text is passed in directly.
            host::parseScenario(c.json, "cenario.json");
            // Reached when the parser returned normally, which means the invalid text was
            // accepted.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.file(), "cenario.json");
            EXPECT_TRUE(e.place().startsWith(c.place)) << c.json << "\n -> " << e.what();
            EXPECT_TRUE(e.reason().contains(c.reason)) << c.json << "\n -> " << e.what();
            // The full message is put together as file, place and reason, separated by a colon and
            // a space. It is built from e.place() rather than c.place because the table may hold
            // just the beginning of the place.
            EXPECT_TRUE(QString(e.what()).startsWith("cenario.json: " + e.place() + ": "));
        }
    }
}

// The path cannot be opened, so the error has to come from the loader and not from the JSON
// parser, and it must carry the path exactly as it was given.
TEST(Scenario, MissingFileIsNamed)
{
    // Two things are asserted at once: the inner catch looks at the exception's file, and the
    // outer macro proves that an exception was thrown at all. With the inner catch alone, a loader
    // that returned normally would pass unnoticed.
    EXPECT_THROW(
        {
            try {
                host::loadScenario("/nonexistent/cenario.json");
            } catch (const ScenarioError& e) {
                EXPECT_EQ(e.file(), "/nonexistent/cenario.json");
                // Without throwing again, the exception would end in this handler and EXPECT_THROW
                // would report that nothing was thrown.
                throw;
            }
        },
        ScenarioError);
}

// What is no small regular file is refused before it is read: nothing can block the run or fill
// its memory.
TEST(Scenario, OnlySmallRegularFilesAreRead)
{
    // Holds the FIFO and the large file and deletes them when the test ends; its own path also
    // serves as the example of a directory.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.json");
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does so here. A loader that opened the path before looking at its type would hang the test
    // rather than fail it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("big.json");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit: 16 * 1024 * 1024 + 1 = 16777217. The size is set without
        // writing any content, so the refusal has to rest on the size and not on what the file
        // holds. The enclosing block closes the file before it is loaded.
        ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));
    }
    // /dev/zero delivers bytes without end and reports no useful size, so it stands for input that
    // a size check alone would let through. The type therefore has to be checked as well as the
    // size.
    const std::pair<QString, const char*> cases[] = {
        { "/dev/zero", "is not a regular file" },
        { fifo, "is not a regular file" },
        { dir.path(), "is not a regular file" },
        { big, "is larger than 16 MiB" },
    };
    for (const auto& [path, reason] : cases) {
        try {
            host::loadScenario(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const ScenarioError& e) {
            EXPECT_EQ(e.file(), path);
            // Here the reason is compared whole, unlike in the table of invalid texts, so a change
            // to either wording has to be made here too.
            EXPECT_EQ(e.reason(), reason) << e.what();
        }
    }
}

// One text uses most of the scenario's sections together, so that the checks below can follow each
// into its structure, including the values taken when a member is left out.
TEST(Scenario, ReadsEveryPart)
{
    const Scenario s = host::parseScenario(R"({
        "params": {"LANGUAGE": 2, "ZONA": "sul", "USER NAME": "X", "SERVER NAME": "ORCL"},
        "clock": "2024-05-10T08:30:00",
        "dialogs": [{"text": "Confirma?", "kind": "confirmation", "answer": "Yes"}, {"text": "Nome", "answer": "OK", "input": "Ana"}],
        "forms": [{"class": "TF_Nota_Entrada_Novo", "result": "OK", "actions": [
            {"action": "set", "control": "E_Numero", "text": "123"},
            {"action": "set", "control": "E_Valor", "value": 10.5},
            {"action": "check", "control": "CB_Ativo", "checked": false},
            {"action": "page", "control": "PC_Nota", "page": 2},
            {"action": "key", "key": "F5"},
            {"action": "row", "control": "G_Itens", "row": 3}]},
            {"class": "TF_Filtro"}],
        "calls": [{"export": "Ex_F_Nota_Entrada_Novo", "modal": false}]})",
        "s.json");
    // Parameters are kept as an ordered list of pairs, and the order is not that of the file:
    // SERVER NAME and USER NAME come first although the JSON names LANGUAGE and ZONA before them.
    // The order counts because the hand-over numbers its rows by it. The number 2 is turned into
    // the text "2".
    const std::vector<std::pair<QString, QString>> params
        = { { "SERVER NAME", "ORCL" }, { "USER NAME", "X" }, { "LANGUAGE", "2" }, { "ZONA", "sul" } };
    EXPECT_EQ(s.params, params);
    EXPECT_EQ(s.clock, QDateTime(QDate(2024, 5, 10), QTime(8, 30)));
    ASSERT_EQ(s.dialogs.size(), 2u);
    EXPECT_EQ(s.dialogs[0].kind, "confirmation");
    EXPECT_EQ(s.dialogs[1].input, QString("Ana"));
    ASSERT_EQ(s.forms.size(), 2u);
    // The second form names its class and nothing else; without a "result" it is taken as
    // cancelled, so a scenario must say "OK" when it wants the form accepted.
    EXPECT_EQ(s.forms[1].result, "Cancel");
    const auto& actions = s.forms[0].actions;
    ASSERT_EQ(actions.size(), 6u);
    // A "set" action carries either a text or a value, and isText records which one the file used.
    // "123" is marked as text, while 10.5 stays a number; the type of the stored value alone is
    // not what a reader of the action should go by.
    EXPECT_TRUE(actions[0].isText);
    EXPECT_FALSE(actions[1].isText);
    EXPECT_EQ(actions[1].value.toDouble(), 10.5);
    // "check" and "page" put their argument into the same field as "set" does, as a boolean and as
    // an integer, so the field has to be read according to the kind of action.
    EXPECT_EQ(actions[2].value, QVariant(false));
    EXPECT_EQ(actions[3].value, QVariant(2));
    EXPECT_EQ(actions[4].key, "F5");
    EXPECT_EQ(actions[5].row, 3);
    ASSERT_EQ(s.calls.size(), 1u);
    // The file says false outright: for this export "modal" is a required member, as the table of
    // invalid texts shows, so there is no default to fall back on.
    EXPECT_FALSE(s.calls[0].modal);
}

// A chooser's path is found beside the scenario unless it is absolute; a chooser needs no title
// and is answered OK unless it says otherwise.
TEST(Scenario, ReadsFileAndFolderChoosers)
{
    // The scenario's name matters in this test, since its directory is the base for relative
    // paths. "notas/../nota.xml" beside /cenarios/s.json first gives /cenarios/notas/../nota.xml
    // and is then shortened to /cenarios/nota.xml; neither file has to exist.
    const Scenario s = host::parseScenario(R"({"dialogs": [
        {"kind": "open", "path": "notas/../nota.xml"},
        {"kind": "save", "text": "Exportar", "path": "/tmp/saida.xlsx"},
        {"kind": "folder", "answer": "Cancel"}]})",
        "/cenarios/s.json");
    ASSERT_EQ(s.dialogs.size(), 3u);
    EXPECT_EQ(s.dialogs[0].path, "/cenarios/nota.xml");
    EXPECT_EQ(s.dialogs[0].answer, "OK");
    EXPECT_EQ(s.dialogs[0].text, "");
    EXPECT_EQ(s.dialogs[1].path, "/tmp/saida.xlsx");
    EXPECT_EQ(s.dialogs[1].text, "Exportar");
    EXPECT_EQ(s.dialogs[2].answer, "Cancel");
    // A cancelled chooser keeps an empty path; it is not filled with the scenario's directory, as
    // joining an empty relative path to the base would do.
    EXPECT_EQ(s.dialogs[2].path, "");
}

// The first reply sets nearly every member and the second just the required path, so the pair
// shows both how the members are read and which defaults replace them.
TEST(Scenario, ReadsPeers)
{
    const Scenario s = host::parseScenario(R"({"peers": [{"name": "MANAGER", "port": 18080, "replies": [
        {"method": "POST", "path": "/ws", "body": "cnpj>\\d+", "limit": 2, "status": 500,
         "headers": {"Content-Type": "text/xml"}, "body_text": "<falha/>"},
        {"path": "/ws"}]}]})",
        "s.json");
    ASSERT_EQ(s.peers.size(), 1u);
    EXPECT_EQ(s.peers[0].name, "MANAGER");
    EXPECT_EQ(s.peers[0].port, 18080);
    ASSERT_EQ(s.peers[0].replies.size(), 2u);
    const host::PeerReply& first = s.peers[0].replies[0];
    EXPECT_EQ(first.method, "POST");
    // The pattern is kept as written, not compiled into another form. The raw string holds two
    // backslashes, which JSON reads as one, and the C++ literal here also yields one, so both
    // sides mean the expression \d+.
    EXPECT_EQ(first.bodyPattern, "cnpj>\\d+");
    EXPECT_EQ(first.limit, 2);
    EXPECT_EQ(first.status, 500);
    ASSERT_EQ(first.headers.size(), 1u);
    EXPECT_EQ(first.headers[0].second, "text/xml");
    EXPECT_EQ(first.body, "<falha/>");
    // With just a path given, the method stays empty, the status is 200 and the body is empty. An
    // empty method is thus the mark of a reply that named none, not an error.
    const host::PeerReply& second = s.peers[0].replies[1];
    EXPECT_TRUE(second.method.isEmpty());
    EXPECT_EQ(second.status, 200);
    EXPECT_TRUE(second.body.isEmpty());
}

// Date and date-and-time cells hold what Qt's ISO reader makes of the text, and a text it cannot
// read is refused at its cell.
TEST(Scenario, DateCellsReadAsTheIsoReaderReadsThem)
{
    // The list mixes forms that a strict fixed-width reader would take with ones that need more
    // care: fractions, a "Z" or an offset, a space instead of "T", missing seconds, hour 24,
    // impossible days such as 29 February 2023, a letter O in place of a zero, and trailing
    // characters.
    const QStringList texts = { "2024-05-10T08:30:00", "2024-02-29T23:59:59", "0001-01-01T00:00:00",
        "2024-05-10T08:30:00.250", "2024-05-10T08:30:00Z", "2024-05-10T08:30:00-03:00", "2024-05-10 08:30:00",
        "2024-05-10T08:30", "2024-05-10T24:00:00", "2024-05-10", "2023-02-29T10:00:00", "2024-13-01T10:00:00",
        "2024-05-10T25:00:00", "2024-05-10T08:60:00", "2024-05-10T08:30:61", "2024-05-1OT08:30:00",
        "0000-01-01T00:00:00", "+024-05-10T08:30:00", "2024/05/10T08:30:00", "2024-05-10T08:30:00x", "" };
    const QStringList dates
        = { "2024-05-10", "2024-02-29", "0001-01-01", "9999-12-31", "2023-02-29", "2024-04-31", "2024-00-10",
              "0000-05-10", "2024-5-10", "2024-05-10T08:30:00", "2024/05/10", "-024-05-10", "" };
    for (const QString& text : texts + dates) {
        const bool isDate = dates.contains(text) && !texts.contains(text);
        // The expected value is computed by Qt and not written down, so the test demands agreement
        // with Qt's reader in whatever version it is built with, for the texts accepted as well as
        // for those refused.
        const QVariant expected = isDate ? QVariant(QDate::fromString(text, Qt::ISODate))
                                         : QVariant(QDateTime::fromString(text, Qt::ISODate));
        // The tested cell is the second of its row, behind a plain text cell. That is why it is
        // read at [0][1] below and why a refusal must name rows[0][1].
        const QByteArray json = QStringLiteral(R"({"tables": [{"name": "T", "columns": [{"name": "A"},
            {"name": "D", "type": "%1"}], "rows": [["x", "%2"]]}]})")
                                    .arg(isDate ? "Date" : "DateTime", text)
                                    .toUtf8();
        const bool valid = isDate ? expected.toDate().isValid() : expected.toDateTime().isValid();
        try {
            const Scenario s = host::parseScenario(json, "s.json");
            // Reaching this line means the parser accepted the text, which is right just when Qt's
            // own reader found it valid. The opposite case, a refusal of a text Qt can read, is
            // caught in the handler.
            ASSERT_TRUE(valid) << "accepted: " << text.toStdString();
            const QVariant cell = s.tables[0].rows[0][1];
            EXPECT_EQ(cell, expected) << text.toStdString();
            if (!isDate) {
                // Two QDateTime values are equal when they stand for the same instant, whatever
                // their time specification. On a machine running in UTC, "08:30:00" and
                // "08:30:00Z" would compare equal, so the specification is checked separately.
                EXPECT_EQ(cell.toDateTime().timeSpec(), expected.toDateTime().timeSpec())
                    << text.toStdString();
            }
        } catch (const ScenarioError& e) {
            EXPECT_FALSE(valid) << text.toStdString() << " -> " << e.what();
            EXPECT_EQ(e.place(), "$.tables[0].rows[0][1]");
        }
    }
}

// Texts come back as written whether a column repeats them (shared between rows), runs of one
// text, holds empty texts or stops sharing once its texts are mostly distinct; the file is read
// whole when it is larger than one read.
TEST(Scenario, TextCellsReadAsWritten)
{
    // The texts are made in three stretches. Below row 40 they are "", "A" and "B": rows 0 to 6
    // give "", "A", "A", "B", "", "A", "B". Up to row 999 seven names repeat, from "NOME 0" to
    // "NOME 6". The last 2000 rows are distinct because they hold the row number, with 40 more
    // characters to make the file long.
    QStringList expected;
    QByteArray rows;
    for (int r = 0; r < 3000; ++r) {
        const QString text = r < 40 ? QString(r % 4 == 0 ? ""
                                     : r % 3             ? "A"
                                                         : "B")
            : r < 1000              ? QStringLiteral("NOME %1").arg(r % 7)
                                    : QStringLiteral("CHAVE %1 %2").arg(r).arg(QString(40, u'x'));
        expected << text;
        // The comma goes in front of a row and is left out for row 0, so the list has no trailing
        // comma, which JSON does not allow.
        rows += (r ? "," : "") + QStringLiteral(R"(["%1"])").arg(text).toUtf8();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("s.json");
    {
        // The file object lives in a block of its own, so it is closed and its buffer written out
        // before loadScenario opens the same path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"tables": [{"name": "T", "columns": [{"name": "A"}], "rows": [)" + rows + "]}]}");
    }
    // The last 2000 rows take more than 50 bytes each, which puts the file well above 100,000
    // bytes. Reading it through loadScenario, not parseScenario, is what brings the file reading
    // into the test.
    const Scenario s = host::loadScenario(path);
    ASSERT_EQ(s.tables[0].rows.size(), std::size_t(expected.size()));
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const QVariant& cell = s.tables[0].rows[std::size_t(r)][0];
        ASSERT_EQ(cell.toString(), expected[r]) << r;
        // A null QString equals an empty one in a comparison, so the line above cannot tell them
        // apart. A cell written as "" has to come back as an empty text and not as a null.
        ASSERT_FALSE(cell.toString().isNull()) << r;
    }
}

// A table's rows are read from the scenario's text where they stand; a member name written with
// an escape ("r\u006fws") is read through the JSON tree instead. Both read every cell alike: the
// same value of the same kind, or the same fault at the same place.
TEST(Scenario, RowsReadFromTheTextAsTheJsonTreeReadsThem)
{
    // The type is a column type as the scenario spells it, and the rows are raw bytes, because
    // several cases are invalid UTF-8 or not JSON at all and could not be held as decoded text.
    struct Case {
        const char* type;
        QByteArray rows; // the rows list, written on a line of its own
    };
    // Wraps a cell in a list of one row with one column, so the cell "1.5" becomes [[1.5]]. Cases
    // about the list itself give the whole rows text instead.
    const auto one = [](const char* type, const QByteArray& cell) {
        return Case { type, "[[" + cell + "]]" };
    };
    std::vector<Case> cases;
    // Besides ordinary texts these cover escapes, a surrogate pair and its lone halves, an unknown
    // escape and a raw tab. The byte sequences are broken UTF-8 of different kinds: a missing
    // continuation byte, an overlong form, an encoded surrogate and a code point above U+10FFFF.
    // Blanks around the cell check that spacing is not taken for content.
    for (const char* cell : { R"("a")", R"("")", R"("caf\u00e9")", "\"N\xc3\xa3o\"", R"("\ud83d\ude00")",
             R"("\ud83d")", R"("\ude00x")", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\x")", R"("\u00G0")", "\"a\tb\"",
             "\"\xc3\x28\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "1", "null", "true",
             "[]", "{}", R"("a" )", R"( "a")" })
        cases.push_back(one("String", cell));
    // The cases lie around the limits of a 32-bit integer, 2147483647 and -2147483648, and around
    // the spelling of whole numbers: 1.0 and 1e2 are whole in value though not in form. Others,
    // such as 01, 1., .5 and +1, break JSON's number grammar, so a lenient number reader would
    // give itself away.
    for (const char* cell : { "0", "-0", "12", "1.0", "1e2", "1.5", "2147483647", "2147483648", "-2147483648",
             "\"1\"", "01", "-", "1.", ".5", "1e400", "+1", "null", "0x10" })
        cases.push_back(one("Integer", cell));
    // The first two are the ends of the signed 64-bit range and the third is one past its upper
    // end. A double cannot hold 9223372036854775807 exactly and rounds it to 9223372036854775808,
    // so a reader going through a double would mix up the second and the third.
    for (const char* cell : { "-9223372036854775808", "9223372036854775807", "9223372036854775808", "-1e19" })
        cases.push_back(one("LargeInt", cell));
    // Chosen for where number readers tend to differ: the sign of zero, more digits than a double
    // holds, 9007199254740993, which is 2^53 + 1 and falls between two doubles, and 1e-400, which
    // is too small for one.
    for (const char* cell : { "-0.0", "-0", "1.25", "1E-3", "123456789012345678901234567890",
             "9007199254740993", "\"x\"", "NaN", "1e-400", "false" })
        cases.push_back(one("Float", cell));
    for (const char* cell : { R"("2024-05-10")", R"("2024-02-30")", R"("2024-05-1\u0030")", R"("0000-01-01")",
             R"("2024-5-10")", "5" })
        cases.push_back(one("Date", cell));
    for (const char* cell : { R"("2024-05-10T08:30:00")", R"("2024-05-10T08:30:00Z")",
             R"("2024-05-10T08:3\u0030:00")", R"("x")", "null" })
        cases.push_back(one("DateTime", cell));
    // The same letter is given once as an escape and once as its two UTF-8 bytes, so both
    // spellings have to lead to the same stored bytes whichever way the rows are read.
    for (const char* cell : { R"("abc")", R"("\u00e9")", "\"\xc3\xa9\"" })
        cases.push_back(one("Blob", cell));
    // The list's own shape.
    for (const QByteArray& rows : QList<QByteArray> { "[]", "[ ]", "[[\"a\"],[\"b\"]]",
             " [ [ \"a\" ] , [ \"a\" ] ] ", "[[\"a\"],]", "[[\"a\"] [\"b\"]]", "[[\"a\", \"b\"]]", "[[]]",
             "[\"a\"]", "[[\"a\"]", "5", "\"x\"", "[[\"a\"]]]", "[[[\"a\"]]]" })
        cases.push_back({ "String", rows });

    // Returns either the scenario or the place and reason of the refusal, so that outcomes of both
    // kinds can be kept and compared after the two readings are done.
    const auto read
        = [](const Case& c, const char* member) -> std::variant<Scenario, std::pair<QString, QString>> {
        // The rows start on a new line because a syntax error is placed by line and column. The
        // escaped member name is longer than the plain one; on a shared line it would shift the
        // columns, and the places of the two readings could not be compared.
        const QByteArray json = R"({"tables": [{"name": "T", "columns": [{"name": "A", "type": ")"
            + QByteArray(c.type) + R"("}], ")" + member + "\":\n" + c.rows + "\n}]}";
        try {
            return host::parseScenario(json, "s.json");
        } catch (const ScenarioError& e) {
            return std::make_pair(e.place(), e.reason());
        }
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.type) + " " + c.rows.toStdString();
        const auto inText = read(c, "rows");
        const auto inTree = read(c, "r\\u006fws");
        // The index tells acceptance (0) from refusal (1). It is asserted before either value is
        // taken out, since std::get on the wrong alternative throws.
        ASSERT_EQ(inText.index(), inTree.index()) << name;
        // Both readings refused the text, so there are no rows to compare; the place and the
        // reason must match word for word.
        if (inText.index() == 1) {
            EXPECT_EQ(std::get<1>(inText), std::get<1>(inTree)) << name;
            continue;
        }
        const auto& textRows = std::get<0>(inText).tables[0].rows;
        const auto& treeRows = std::get<0>(inTree).tables[0].rows;
        ASSERT_EQ(textRows.size(), treeRows.size()) << name;
        for (std::size_t r = 0; r < textRows.size(); ++r) {
            const QVariant& a = textRows[r][0];
            const QVariant& b = treeRows[r][0];
            // QVariant can convert between number types when it compares, so equal values do not
            // prove equal types. The type is therefore checked on its own.
            EXPECT_EQ(a.typeId(), b.typeId()) << name;
            EXPECT_EQ(a, b) << name;
            EXPECT_EQ(a.isNull(), b.isNull()) << name;
            if (a.typeId() == QMetaType::Double) {
                // -0.0 and 0.0 are equal as doubles, so a lost minus sign shows up in the sign bit
                // alone.
                EXPECT_EQ(std::signbit(a.toDouble()), std::signbit(b.toDouble())) << name;
            }
            if (a.typeId() == QMetaType::QString) {
                // As with numbers, equality is too weak here: an empty and a null QString compare
                // equal, although the two readings should agree on which of them they produce.
                EXPECT_EQ(a.toString().isNull(), b.toString().isNull()) << name;
            }
            if (a.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(a.toDateTime().timeSpec(), b.toDateTime().timeSpec()) << name;
            }
        }
    }
}

// The sandbox built from a scenario, used through a session as the module uses it.
class Sandbox : public ::testing::Test {
protected:
    // Declared before the session, which is built on it, so that the session is destroyed first.
    // Tests also look straight into this server to see what the session's statements did to its
    // tables and log.
    db::scripted::Server server;
    // Empty until load() or the test itself creates it, because the server has to be filled with
    // the scenario's tables and rules first.
    std::unique_ptr<db::scripted::Connection> session;

    void load(const QByteArray& json)
    {
        // The parsed scenario is a temporary: fillServer takes its rows over, and nothing needs it
        // afterwards. A test that wants to look at the scenario after the filling has to keep its
        // own and do these two steps itself.
        host::fillServer(server, host::parseScenario(json, "s.json"));
        session = std::make_unique<db::scripted::Connection>(server);
    }
    // Runs a statement and collects its whole result, row by row and in column order, so that it
    // can be compared with a literal list. A db::Error from the statement passes through to the
    // caller, which the tests of refused statements count on.
    std::vector<std::vector<QVariant>> rows(
        const QString& sql, const std::vector<db::BoundParam>& params = {})
    {
        auto cursor = session->execute(sql, params);
        std::vector<std::vector<QVariant>> out;
        while (cursor->next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < int(cursor->columns().size()); ++i)
                row.push_back(cursor->value(i));
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(Sandbox, TableRulesReadAndChangeRowsByBoundParameters)
{
    // A rule connects a statement's text to an action on a table: "where" pairs a column with the
    // bound parameter it is compared to, written with or without the colon. The SQL itself is not
    // evaluated. Two rules share the pattern "^select count"; the earlier one answers a single
    // time and then leaves the statement to the later one.
    load(R"({
        "tables": [{"name": "NORVA.ITEM", "columns": [{"name": "ID", "type": "Integer"}, {"name": "NOME"},
                    {"name": "GRUPO", "type": "Integer"}], "rows": [[1, "boi", 10], [2, "vaca", 10], [3, "suíno", 20]]}],
        "rules": [
            {"pattern": "^select nome from norva\\.item where grupo", "select": "NORVA.ITEM", "where": {"GRUPO": ":G"}, "fields": ["NOME"]},
            {"pattern": "^insert into norva\\.item", "insert": "NORVA.ITEM"},
            {"pattern": "^update norva\\.item", "update": "NORVA.ITEM", "where": {"ID": "ID"}, "set": {"NOME": "NOME"}},
            {"pattern": "^delete norva\\.item", "delete": "NORVA.ITEM", "where": {"GRUPO": "G"}},
            {"pattern": "^select count", "columns": [{"name": "N", "type": "Integer"}], "rows": [[9]], "limit": 1},
            {"pattern": "^select count", "error": "ORA-00942: table or view does not exist"}]})");
    using R = std::vector<std::vector<QVariant>>;
    const QString byGroup = "select nome from norva.item where grupo = :G";
    // Rows 1 and 2 have GRUPO 10. The rule's "fields" reduces the row to NOME, so a result row has
    // one cell.
    EXPECT_EQ(rows(byGroup, { { "G", db::ParamType::Integer, 10 } }), (R { { "boi" }, { "vaca" } }));

    // The rule names no columns, so the values reach the row through parameters bearing the
    // columns' names. The new row 4 in group 20 is seen by the query further down.
    session->execute("insert into norva.item (id, nome, grupo) values (:ID, :NOME, :GRUPO)",
        { { "ID", db::ParamType::Integer, 4 }, { "NOME", db::ParamType::String, "ovino" },
            { "GRUPO", db::ParamType::Integer, 20 } });
    EXPECT_EQ(session
                  ->execute("update norva.item set nome = :NOME where id = :ID",
                      { { "NOME", db::ParamType::String, "touro" }, { "ID", db::ParamType::Integer, 1 } })
                  ->rowsAffected(),
        1);
    EXPECT_EQ(rows(byGroup, { { "G", db::ParamType::Integer, 10 } }), (R { { "touro" }, { "vaca" } }));
    // "suíno" was loaded with the scenario and "ovino" inserted above; the new row comes after the
    // stored one.
    EXPECT_EQ(rows(byGroup, { { "G", db::ParamType::Integer, 20 } }), (R { { "suíno" }, { "ovino" } }));
    EXPECT_EQ(session->execute("delete norva.item where grupo = :G", { { "G", db::ParamType::Integer, 20 } })
                  ->rowsAffected(),
        2);
    // Four rows after the insert, less the two of group 20, leave "touro" and "vaca".
    EXPECT_EQ(server.table("NORVA.ITEM").rowCount(), 2);

    EXPECT_EQ(rows("select count(*) from dual"), (R { { qlonglong(9) } }));
    EXPECT_THROW(rows("select count(*) from dual"), db::Error); // the limited rule is used up
    EXPECT_THROW(rows("select nome from norva.item where grupo = 1"), db::Error); // :G not bound
}

// Conditions other than equality, as the list searches and the company box ask them: a column
// compared by an operator, a range as two conditions, a pattern, and a parameter whose "any" value
// leaves its condition out.
TEST_F(Sandbox, ConditionsCompareSkipOnTheirAnyValueAndMatchPatterns)
{
    // A list of conditions on a column, as for ENTRADA, has to hold as a whole, which makes a
    // range out of ">=" and "<=". With "any": 0, a bound EMPRESA of 0 drops the company condition,
    // as the statement's "or :EMPRESA = 0" would. The null VALOR in row 3 is there for the
    // comparisons at the end.
    load(R"({
        "tables": [{"name": "N", "columns": [{"name": "ID", "type": "Integer"}, {"name": "EMPRESA", "type": "Integer"},
                    {"name": "NOME"}, {"name": "ENTRADA", "type": "DateTime"}, {"name": "VALOR", "type": "Float"}],
                    "rows": [[1, 3, "Frigorífico Sul", "2024-05-01", 10.5], [2, 4, "Frete Norte", "2024-05-09", 200],
                             [3, 3, "Embalagens", "2024-04-20", null]]}],
        "rules": [
            {"pattern": "^select id from n where empresa", "select": "N", "fields": ["ID"],
             "where": {"EMPRESA": {"param": "EMPRESA", "any": 0},
                       "ENTRADA": [{"param": "INICIO", "op": ">="}, {"param": "FIM", "op": "<="}]}},
            {"pattern": "^select id from n where nome like", "select": "N", "fields": ["ID"],
             "where": {"NOME": {"param": "V", "op": "like"}}},
            {"pattern": "^select id from n where valor >", "select": "N", "fields": ["ID"],
             "where": {"VALOR": {"param": "V", "op": ">"}}},
            {"pattern": "^select id from n where valor <>", "select": "N", "fields": ["ID"],
             "where": {"VALOR": {"param": "V", "op": "<>"}}}]})");
    using R = std::vector<std::vector<QVariant>>;
    const QDateTime abril(QDate(2024, 4, 1), QTime(0, 0));
    const QDateTime maio(QDate(2024, 5, 9), QTime(0, 0));
    // The upper end stays at 9 May 2024, so a caller varies the company and the start of the
    // range.
    const auto porEmpresa = [&](int empresa, const QDateTime& inicio) {
        return rows(
            "select id from n where empresa = :EMPRESA or :EMPRESA = 0 and entrada between :INICIO and :FIM",
            { { "EMPRESA", db::ParamType::Integer, empresa }, { "INICIO", db::ParamType::DateTime, inicio },
                { "FIM", db::ParamType::DateTime, maio } });
    };
    // Rows 1 and 3 belong to company 3, and their dates, 1 May and 20 April, lie inside 1 April to
    // 9 May.
    EXPECT_EQ(porEmpresa(3, abril), (R { { qlonglong(1) }, { qlonglong(3) } }));
    EXPECT_EQ(porEmpresa(0, abril), (R { { qlonglong(1) }, { qlonglong(2) }, { qlonglong(3) } }));
    // Both ends belong to the range: row 1 is dated exactly 1 May and row 2 exactly 9 May, and
    // both are found, while row 3 of 20 April falls out.
    EXPECT_EQ(
        porEmpresa(0, QDateTime(QDate(2024, 5, 1), QTime(0, 0))), (R { { qlonglong(1) }, { qlonglong(2) } }));
    EXPECT_TRUE(porEmpresa(5, abril).empty());

    const auto busca = [&](const QString& sql, const QVariant& v, db::ParamType type) {
        return rows(sql, { { "V", type, v } });
    };
    const QString like = "select id from n where nome like :V";
    EXPECT_EQ(busca(like, "Fr%", db::ParamType::String), (R { { qlonglong(1) }, { qlonglong(2) } }));
    // "_" stands for exactly one character, here the final "e" of "Norte", and "%" covers the text
    // before it.
    EXPECT_EQ(busca(like, "%Nort_", db::ParamType::String), (R { { qlonglong(2) } }));
    EXPECT_TRUE(busca(like, "fr%", db::ParamType::String).empty()); // case counts, as in the database
    EXPECT_TRUE(busca(like, "F.%", db::ParamType::String).empty()); // no expression characters
    // A null value meets no comparison.
    EXPECT_EQ(
        busca("select id from n where valor > :V", 10.5, db::ParamType::Float), (R { { qlonglong(2) } }));
    // Row 1 equals 10.5 and row 3 is null. The null is not counted as different from 10.5, just as
    // SQL's <> is not true for a null, so row 2 alone remains.
    EXPECT_EQ(
        busca("select id from n where valor <> :V", 10.5, db::ParamType::Float), (R { { qlonglong(2) } }));
}

// An update decides each column on the row as stored: a guarded column keeps its value unless
// every guard holds, with NVL's stand-in for a null, whichever column the same update changes.
TEST_F(Sandbox, AGuardedColumnKeepsItsStoredValueAsTheCaseDoes)
{
    // CHAVE is written when both guards hold: the bound IMPRIME equals 0 and the stored IMPORTADA
    // differs from 1, with "nvl" replacing a null by 0 beforehand. The three rows store 1, 0 and
    // null in IMPORTADA, which gives the second guard its three possible inputs.
    load(R"({
        "tables": [{"name": "N", "columns": [{"name": "ID", "type": "Integer"}, {"name": "CHAVE"},
                    {"name": "IMPORTADA", "type": "Integer"}],
                    "rows": [[1, "K1", 1], [2, "K2", 0], [3, "K3", null]]}],
        "rules": [{"pattern": "^update n", "update": "N", "where": {"ID": "ID"},
                   "set": {"IMPORTADA": "IMPORTADA",
                           "CHAVE": {"param": "CHAVE", "when": [
                               {"param": "IMPRIME", "op": "=", "value": 0, "nvl": 0},
                               {"column": "IMPORTADA", "op": "<>", "value": 1, "nvl": 0}]}}}]})");
    // CHAVE is bound as null, so the outcome can be read from the cell: a null means the column
    // was written, the old key means it was kept. The return value finds the row at id - 1, which
    // works because the ids run from 1 in row order.
    const auto update = [&](int id, const QVariant& imprime, int importada) {
        session->execute("update n set importada = :IMPORTADA, chave = case when nvl(:IMPRIME, 0) = 0 and "
                         "nvl(importada, 0) <> 1 "
                         "then :CHAVE else chave end where id = :ID",
            { { "ID", db::ParamType::Integer, id }, { "CHAVE", db::ParamType::String, QVariant() },
                { "IMPRIME", db::ParamType::Integer, imprime },
                { "IMPORTADA", db::ParamType::Integer, importada } });
        return server.table("N").rows()[std::size_t(id - 1)][1];
    };
    EXPECT_EQ(update(1, 0, 0), QVariant("K1")); // imported as stored: kept, though the update clears the flag
    // The unguarded column of the same update did change, from 1 to 0. The key was kept all the
    // same, which proves that the guard looked at the stored flag and not at the new one.
    EXPECT_EQ(server.table("N").rows()[0][2].toInt(), 0);
    EXPECT_EQ(update(2, 1, 0), QVariant("K2")); // the category prints its own invoice
    // The row still stores 0 from the call before, so the second guard holds even though this call
    // binds 1 for the flag.
    EXPECT_TRUE(update(2, QVariant(), 1).isNull()); // NVL(:IMPRIME, 0) = 0 and not imported: written
    EXPECT_TRUE(update(3, 0, 0).isNull()); // NVL(IMPORTADA, 0) <> 1
}

// A literal of the statement's SET is written by a fixed value beside the bound columns.
TEST_F(Sandbox, AFixedValueStandsForTheStatementsLiteral)
{
    // A plain string in "set" names a parameter, while an object with "value" gives the constant
    // itself. Without the second form the literal 'A' could not be stored, as the statement binds
    // nothing for it.
    load(R"({
        "tables": [{"name": "N", "columns": [{"name": "ID", "type": "Integer"}, {"name": "SITUACAO"},
                    {"name": "PROTOCOLO"}], "rows": [[1, "D", null], [2, "D", null]]}],
        "rules": [{"pattern": "^update n", "update": "N", "where": {"ID": "ID"},
                   "set": {"SITUACAO": {"value": "A"}, "PROTOCOLO": "PROTOCOLO"}}]})");
    session->execute("update n set situacao = 'A', protocolo = :PROTOCOLO where id = :ID",
        { { "ID", db::ParamType::Integer, 2 }, { "PROTOCOLO", db::ParamType::String, "135" } });
    const auto& rows = server.table("N").rows();
    // The row with ID 1 keeps its "D": a fixed value is limited by the rule's "where" like a bound
    // one.
    EXPECT_EQ(rows[0][1], QVariant("D"));
    EXPECT_EQ(rows[1][1], QVariant("A"));
    EXPECT_EQ(rows[1][2], QVariant("135"));
}

// A delete takes the chosen rows wherever they are and keeps the others in their order; the
// scenario's rows were moved into the server, not copied.
TEST_F(Sandbox, DeleteRemovesTheChosenRowsAndKeepsTheOthersInOrder)
{
    // The scenario is kept in a variable, instead of going through load(), so that its state after
    // the filling can be examined. The pattern "^delete t$" ends with an anchor and therefore does
    // not catch the delete that has a condition.
    Scenario scenario = host::parseScenario(R"({
        "tables": [{"name": "T", "columns": [{"name": "ID", "type": "Integer"}, {"name": "G", "type": "Integer"}],
                    "rows": [[1, 20], [2, 10], [3, 20], [4, 20], [5, 10], [6, 20]]}],
        "rules": [{"pattern": "^delete t where g", "delete": "T", "where": {"G": "G"}},
                  {"pattern": "^delete t$", "delete": "T"},
                  {"pattern": "^select id from t", "select": "T", "fields": ["ID"]}]})",
        "s.json");
    host::fillServer(server, scenario);
    // The rows have gone to the server, so the same Scenario object cannot supply them to a second
    // one; parse the text again for that.
    EXPECT_TRUE(scenario.tables[0].rows.empty());
    session = std::make_unique<db::scripted::Connection>(server);
    using R = std::vector<std::vector<QVariant>>;
    // Group 20 holds the first row, the last row and two neighbours (IDs 1, 3, 4 and 6). Removing
    // rows while walking forward by index would easily skip one of the neighbours.
    EXPECT_EQ(
        session->execute("delete t where g = :G", { { "G", db::ParamType::Integer, 20 } })->rowsAffected(),
        4);
    EXPECT_EQ(rows("select id from t"), (R { { qlonglong(2) }, { qlonglong(5) } }));
    // A condition that meets no row is a normal result with a count of 0, not an error.
    EXPECT_EQ(
        session->execute("delete t where g = :G", { { "G", db::ParamType::Integer, 30 } })->rowsAffected(),
        0);
    EXPECT_EQ(session->execute("delete t", {})->rowsAffected(), 2);
    EXPECT_TRUE(rows("select id from t").empty());
}

TEST_F(Sandbox, HandOverRowsAreWrittenInOrderReadAndConsumed)
{
    // The table is declared here with a row of another name, so the test can show that the
    // hand-over neither disturbs nor consumes rows that are not its own.
    load(
        R"({"tables": [{"name": "NORVA.NORVA_SESSION", "columns": [{"name": "NAME"}, {"name": "N_VALUE", "type": "Float"},
             {"name": "C_VALUE"}], "rows": [["OUTRA", 0, "fica"]]}]})");
    // Each pair becomes a row whose NAME is the parameter with "*BDE*" in front, whose N_VALUE is
    // its position counted from 1 and whose C_VALUE is the text. The list's order is thereby
    // stored and can be recovered by sorting on N_VALUE.
    host::writeHandOver(*session, { { "USER NAME", "X" }, { "LANGUAGE", "2" }, { "PASSWORD", "pw" } });
    using R = std::vector<std::vector<QVariant>>;
    EXPECT_EQ(rows("select * from norva.norva_session where name like '*BDE*%' order by n_value"),
        (R { { "*BDE*USER NAME", 1, "X" }, { "*BDE*LANGUAGE", 2, "2" }, { "*BDE*PASSWORD", 3, "pw" } }));
    // The scenario has no rules of its own, so built-in ones answer the insert, the select and
    // this delete. Three prefixed rows go, and the row "OUTRA" is what the count below still
    // finds.
    EXPECT_EQ(session->execute("delete norva.norva_session where name like '*BDE*%'", {})->rowsAffected(), 3);
    EXPECT_EQ(server.table("NORVA.NORVA_SESSION").rowCount(), 1);
}

TEST_F(Sandbox, ScenarioRulesComeBeforeTheBuiltInOnes)
{
    // Both rules match the hand-over's insert. The first reports 0 affected rows a single time,
    // and the second then fails the statement, so two calls meet two different kinds of trouble.
    load(R"({"rules": [{"pattern": "^insert into norva\\.norva_session", "affected": 0, "limit": 1},
                       {"pattern": "^insert into norva\\.norva_session", "error": "ORA-01536: space quota exceeded"}]})");
    // The statement itself succeeds but claims to have written no row. writeHandOver checks the
    // count and turns this into a HostError, so the module is not started on parameters that did
    // not arrive.
    EXPECT_THROW(host::writeHandOver(*session, { { "USER NAME", "X" } }), host::HostError); // nothing written
    // The limited rule is used up, so the second one answers, and the database's error reaches the
    // caller as a db::Error without being wrapped in a HostError.
    EXPECT_THROW(host::writeHandOver(*session, { { "USER NAME", "X" } }), db::Error);
    EXPECT_EQ(server.table("NORVA.NORVA_SESSION").rowCount(), 0);
}

TEST_F(Sandbox, AProcedureCallReceivesItsOutputValues)
{
    load(
        R"({"rules": [{"pattern": "^BEGIN NORVA_NFE\\.DESCRICAO", "affected": 0, "out": {"SITUACAO": "* Abertas", "COR": "clRed"}}]})");
    // SITUACAO goes in as "D" and is replaced by the rule's value, while COR has an output side
    // only and goes in as null. Results are fetched by parameter name from the cursor, not from
    // the list passed in.
    auto cursor = session->execute("BEGIN NORVA_NFE.DESCRICAO(:SITUACAO, :COR); END;",
        { { "SITUACAO", db::ParamType::String, QStringLiteral("D"), db::ParamDirection::InputOutput },
            { "COR", db::ParamType::String, QVariant(), db::ParamDirection::Output } });
    EXPECT_EQ(cursor->outValue("SITUACAO").toString(), "* Abertas");
    EXPECT_EQ(cursor->outValue("COR").toString(), "clRed");
}

// A scenario fails a commit of a transaction that ran a statement of its pattern, and drops the
// connection at a statement: what was not committed is gone either way.
TEST_F(Sandbox, ScenarioRulesFailACommitAndDropTheConnection)
{
    // The order of the rules carries the test: the first insert meets the rule that will fail its
    // commit, and once that limit of 1 is spent, later inserts reach the rule that stores a row.
    // The delete meets the dropped connection first, so the ordinary delete rule below it does not
    // get to act.
    load(R"({"tables": [{"name": "T", "columns": [{"name": "ID", "type": "Integer"}]}],
             "rules": [{"pattern": "^INSERT INTO T", "commit_error": "ORA-02091: transação revertida", "limit": 1},
                       {"pattern": "^DELETE FROM T", "disconnect": true},
                       {"pattern": "^INSERT INTO T", "insert": "T"},
                       {"pattern": "^DELETE FROM T", "delete": "T"}]})");
    // There is no rollback in the helper, so what the test finds after a failed commit is the work
    // of the commit itself.
    const auto insere = [&] {
        session->startTransaction();
        session->execute("INSERT INTO T (ID) VALUES (:ID)", { { "ID", db::ParamType::Integer, 1 } });
        session->commit();
    };
    EXPECT_THROW(insere(), db::Error);
    // The failed commit has ended the transaction. If it stayed open, the second call's
    // startTransaction would not begin from a clean state.
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(server.table("T").rowCount(), 0);
    insere();
    EXPECT_EQ(server.table("T").rowCount(), 1);
    session->startTransaction();
    EXPECT_THROW(session->execute("DELETE FROM T", {}), db::Error);
    // The rollback on a lost connection returns normally to its caller; the failure is recorded in
    // the server's log as the line checked next. Code that rolls back while handling an error
    // therefore keeps its original error.
    session->rollback();
    EXPECT_EQ(
        server.log().back().line(), QStringLiteral("ROLLBACK -> ") + db::scripted::Server::kConnectionLost);
    EXPECT_THROW(session->execute("SELECT 1 FROM DUAL", {}), db::Error);
    // The row committed by the second insert is still there: the drop ended the open transaction
    // and left earlier commits alone.
    EXPECT_EQ(server.table("T").rowCount(), 1);
}

// A rule with "when" answers only the statements binding those values, of any kind of answer;
// the others reach the later rules, as the invoice-keyed item rows of the sandbox need.
TEST_F(Sandbox, ARuleWithWhenAnswersOnlyTheValuesItNames)
{
    // Within "when", the values listed for one parameter are alternatives, while several
    // parameters must match together. The first rule thus takes notes 10300 and 10301, and the
    // "update" rule needs NOTA 1 and USUARIO "ANA" at once.
    load(R"({
        "tables": [{"name": "ITEM", "columns": [{"name": "NOTA", "type": "Integer"}, {"name": "NOME"}], "rows": [[1, "boi"]]},
                   {"name": "ITEM_BEM", "columns": [{"name": "NOTA", "type": "Integer"}, {"name": "NOME"}, {"name": "BEM"}],
                    "rows": [[10300, "trator", "7101"], [10301, "balança", "8800"]]}],
        "rules": [
            {"pattern": "^select \\* from item", "select": "ITEM_BEM", "where": {"NOTA": "NOTA"}, "when": {":NOTA": [10300, 10301]}},
            {"pattern": "^select \\* from item", "select": "ITEM", "where": {"NOTA": "NOTA"}},
            {"pattern": "^update item", "error": "ORA-20001: bloqueado", "when": {"NOTA": 1, "USUARIO": "ANA"}},
            {"pattern": "^update item", "affected": 1}]})");
    using R = std::vector<std::vector<QVariant>>;
    const QString items = "select * from item where nota = :NOTA";
    // The parameter is bound as a Float and the rule lists a whole number; they match by value, so
    // the bound type need not be the one suggested by the scenario.
    EXPECT_EQ(rows(items, { { "NOTA", db::ParamType::Float, 10301.0 } }),
        (R { { qlonglong(10301), "balança", "8800" } }));
    EXPECT_EQ(rows(items, { { "NOTA", db::ParamType::Integer, 1 } }), (R { { qlonglong(1), "boi" } }));
    // 10302 is not listed, so the statement goes on to the general rule, which searches ITEM and
    // finds nothing. The answer is an empty result, not an error.
    EXPECT_EQ(rows(items, { { "NOTA", db::ParamType::Integer, 10302 } }), R {});

    const QString update = "update item set nome = :NOME where nota = :NOTA and :USUARIO is not null";
    const auto bound = [](const QVariant& nota, const QString& user) {
        return std::vector<db::BoundParam> { { "NOME", db::ParamType::String, "x" },
            { "NOTA", db::ParamType::Integer, nota }, { "USUARIO", db::ParamType::String, user } };
    };
    // Both named values are met, so the error rule answers. Each of the next two calls changes one
    // of them and falls through to the rule that reports one affected row.
    EXPECT_THROW(session->execute(update, bound(1, "ANA")), db::Error);
    EXPECT_EQ(session->execute(update, bound(1, "BIA"))->rowsAffected(), 1);
    EXPECT_EQ(session->execute(update, bound(2, "ANA"))->rowsAffected(), 1);
}

// The hand-over through a real driver: SQLite with the norva schema attached.
TEST(HandOver, WritesTypedRowsThroughQtSql)
{
    // The connection opens its own Qt connection and removes it again when it goes.
    const auto connection = db::qtsql::QtSqlConnection::open("QSQLITE", ":memory:", {}, {});
    // Works on the same Qt connection, which is necessary because a ":memory:" database belongs to
    // the connection that opened it; another connection would not see the table. Being declared
    // later, the query is destroyed before the connection is removed.
    QSqlQuery q(connection->database());
    // SQLite reads the first part of "norva.norva_session" as the name of an attached database, so
    // this makes the hand-over's schema-qualified insert work unchanged.
    ASSERT_TRUE(q.exec("attach database ':memory:' as norva"));
    ASSERT_TRUE(
        q.exec("create table norva.norva_session (name varchar(60), n_value number, c_value varchar(200))"));
    host::Transcript transcript(nullptr);
    // Registered before the hand-over is written: a line is masked when it is recorded, so the
    // secret has to be known by then.
    transcript.addSecret("pw");
    // Passes the statements on to the real connection and writes them to the transcript, which
    // lets the test compare what was stored with what was shown.
    host::RecordingConnection recorded(*connection, transcript);
    host::writeHandOver(recorded, { { "USER NAME", "O'Neil" }, { "PASSWORD", "pw" } });

    ASSERT_TRUE(q.exec("select name, n_value, c_value from norva.norva_session order by n_value"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "*BDE*USER NAME");
    EXPECT_EQ(q.value(1).toInt(), 1);
    // The apostrophe arrives intact because the value is bound and not pasted into the SQL text.
    EXPECT_EQ(q.value(2).toString(), "O'Neil");
    ASSERT_TRUE(q.next());
    // Masking concerns the transcript alone; the database receives the real value, since the
    // module has to read it from there.
    EXPECT_EQ(q.value(2).toString(), "pw");
    EXPECT_FALSE(q.next());
    ASSERT_EQ(transcript.lines().size(), 2);
    // In the transcript a quote inside a text is doubled, as in an SQL literal, so the end of the
    // value stays recognisable.
    EXPECT_TRUE(transcript.lines()[0].endsWith("C_VALUE=String 'O''Neil']"))
        << transcript.lines()[0].toStdString();
    EXPECT_TRUE(transcript.lines()[1].endsWith(
        "[NAME=String '*BDE*PASSWORD', N_VALUE=Integer 2, C_VALUE=String '***']"));
}

TEST(Transcript, MasksSecretsAndRolePasswords)
{
    host::Transcript transcript(nullptr);
    transcript.addSecret("segredo");
    // Two kinds of masking are covered. A word registered as secret is replaced wherever it
    // occurs, and what follows IDENTIFIED BY is replaced without being registered, in upper or
    // lower case and with any spacing. The password may be bare, in double quotes with a blank
    // inside, or in single quotes with a doubled quote; the text after it, such as "; x", is kept.
    const std::vector<std::pair<QString, QString>> cases = {
        { "SQL: SET ROLE NORVA_USER IDENTIFIED BY abc123", "SQL: SET ROLE NORVA_USER IDENTIFIED BY ***" },
        { "SQL: set role norva_user identified   by \"a b\"; x",
            "SQL: set role norva_user identified   by ***; x" },
        { "SQL: alter user x identified by 'q''w', y", "SQL: alter user x identified by ***, y" },
        { "login segredo falhou: segredo", "login *** falhou: ***" },
        { "SQL: select 1 from dual", "SQL: select 1 from dual" },
    };
    for (const auto& [line, masked] : cases)
        EXPECT_EQ(transcript.mask(line), masked);

    // The password is a parameter here, so it shows up in the list of values and not in the SQL
    // text. SENHA is masked because it stands behind "identified by"; OUTRO holds the same "x1"
    // and stays visible, which shows that the position decides and not the value.
    db::scripted::LogEntry bound;
    bound.text = "set role norva_user identified by :SENHA";
    bound.params = { { "SENHA", db::ParamType::String, "x1" }, { "OUTRO", db::ParamType::String, "x1" } };
    transcript.write(bound);
    EXPECT_EQ(transcript.lines().last(),
        "SQL: set role norva_user identified by *** [SENHA=String '***', OUTRO=String 'x1']");

    // This goes by the row's NAME: the insert is the hand-over's own and the name is
    // *BDE*PASSWORD, so C_VALUE is masked although no such value was registered with addSecret.
    db::scripted::LogEntry emptyPassword;
    emptyPassword.text = host::handOverInsert;
    emptyPassword.params = { { "NAME", db::ParamType::String, "*BDE*PASSWORD" },
        { "N_VALUE", db::ParamType::Integer, 3 }, { "C_VALUE", db::ParamType::String, "" } };
    transcript.write(emptyPassword);
    EXPECT_TRUE(transcript.lines().last().endsWith("C_VALUE=String '***']"));
}

TEST(CommandLine, CallPlanBindsFirstAndUnbindsLast)
{
    auto names = [](const std::vector<host::ExportCall>& calls) {
        QStringList out;
        for (const auto& c : calls)
            out.append(c.name);
        return out;
    };
    // Parses the requests as the command line would and returns the names in the order they would
    // be called, so a refusal from parseCall or from callPlan comes out of the same helper.
    auto plan = [&](const QStringList& asked) {
        std::vector<host::ExportCall> calls;
        for (const QString& a : asked)
            calls.push_back(host::parseCall(a));
        return names(host::callPlan(calls));
    };
    EXPECT_EQ(plan({}), QStringList({ "DBSync", "LibExit" }));
    // Calls asked for explicitly in the right places are not added a second time.
    EXPECT_EQ(plan({ "DBSync", "LibExit" }), QStringList({ "DBSync", "LibExit" }));
    // The first request is not DBSync, so one is put in front; the requested DBSync keeps its
    // place after the form, and LibExit is added at the end. The plan grows from two calls to
    // four.
    EXPECT_EQ(plan({ "Ex_F_Nota_Entrada_Novo=modal", "DBSync" }),
        QStringList({ "DBSync", "Ex_F_Nota_Entrada_Novo", "DBSync", "LibExit" }));
    // LibExit has to be the last call, so a request that puts another one behind it is refused
    // rather than reordered.
    EXPECT_THROW(plan({ "LibExit", "DBSync" }), host::UsageError);
    EXPECT_TRUE(host::parseCall("Ex_F_Nota_Entrada_Novo=modal").modal);
    EXPECT_FALSE(host::parseCall("Ex_F_Nota_Entrada_Novo").modal);
    EXPECT_THROW(host::parseCall("Ex_F_Nota_Entrada_Novo=sim"), host::UsageError);
    // What may follow "=" depends on the export: this one takes a number as the invoice key, the
    // form export takes the word "modal", and DBSync takes nothing and refuses a value.
    EXPECT_EQ(host::parseCall("ex_imprime_nota_entrada_vescolar=15.5").invoiceKey, 15.5);
    EXPECT_THROW(host::parseCall("DBSync=1"), host::UsageError);
}

TEST(CommandLine, HandOverParametersMergeScenarioAndOptions)
{
    const Scenario scenario
        = host::parseScenario(R"({"params": {"USER NAME": "A", "LANGUAGE": "1", "PASSWORD": "p"}})", "s");
    // "QOCI:ORCL" names the Qt driver and, after the colon, the database, which also becomes
    // SERVER NAME. An option's value may follow "=" or be the next argument; both spellings are
    // used here.
    const host::HostOptions options = host::parseArguments({ "--qtsql", "QOCI:ORCL", "--user=B", "--param",
        "LANGUAGE=3", "--param", "DEFAULT COMPANY=7", "lib.so" });
    // An option wins over the scenario: USER NAME is "B" and not "A", LANGUAGE is "3" and not "1".
    // PASSWORD has no option and keeps the scenario's "p". The order is settled by the merge and
    // not by the arguments, as DEFAULT COMPANY comes before LANGUAGE although it was given after
    // it.
    const std::vector<std::pair<QString, QString>> expected = { { "SERVER NAME", "ORCL" },
        { "USER NAME", "B" }, { "PASSWORD", "p" }, { "DEFAULT COMPANY", "7" }, { "LANGUAGE", "3" } };
    EXPECT_EQ(host::handOverParams(options, &scenario), expected);
    // A carriage return counts as a line break and is refused while the arguments are parsed,
    // matching the refusal of a line feed in a scenario's "params".
    EXPECT_THROW(host::parseArguments({ "--param", "USER NAME=x\rPASSWORD=y", "lib.so" }), host::UsageError);
    // 99999 lies above 65535, the highest TCP port number.
    EXPECT_THROW(host::parseArguments({ "--port", "99999", "lib.so" }), host::UsageError);
}

} // namespace
