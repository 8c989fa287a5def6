/*
 * Runs the host in batch mode on TEST_MODULE with a scenario written to a temporary folder, and
 * judges it by exit code and by the text of its two output streams. Both scenarios make the same
 * export call with key 1, so the outcomes differ through the rules and data sources they declare.
 * One run answers each statement and is checked as an ordered transcript; the other leaves a data
 * source empty and must stop.
 */
#include <QTemporaryDir>

#include "host/tests/HostRun.h"

#include <gtest/gtest.h>

namespace {

using namespace host_teste;

// The module's own connections in the sandbox: the hand-over's database on the sandbox's server,
// a data source of the scenario on a server of its own, each statement under its connection's name,
// no password anywhere, and what the sandbox does not hold refused by name.
TEST(OwnConnections, OpenOnTheSandboxAndOnTheScenariosDataSources)
{
    QTemporaryDir dir;
    // The data source's row starts with a null CHAVE, so the 'NFSE-77' logged later can only come
    // from the module's own update of ID 7, read back by the select. The raw string keeps both
    // backslashes, and JSON decoding leaves one, so each pattern matches a literal dot.
    const QString scenario = writeFile(dir, "s.json", R"({
        "params": {"SERVER NAME": "NORVA_PROD", "USER NAME": "CLERK", "PASSWORD": "s3nh4-da-sessao"},
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                  {"pattern": "^update norva_ven\\.safetrace", "affected": 1},
                  {"pattern": "^update norva\\.log", "affected": 1}],
        "databases": {"EdocNFSe": {
            "tables": [{"name": "NFSE", "columns": [{"name": "ID", "type": "Integer"}, {"name": "CHAVE"}],
                        "rows": [[7, null]]}],
            "rules": [{"pattern": "^update nfse", "update": "NFSE", "where": {"ID": "ID"}, "set": {"CHAVE": "CHAVE"}},
                      {"pattern": "^select chave from nfse", "select": "NFSE", "where": {"ID": "ID"},
                       "fields": ["CHAVE"]}]}},
        "calls": [{"export": "ex_imprime_nota_entrada_ditrevia", "key": 1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();

    // Refused connections do not end the run: the module binds the refusal's text as ERRO in its
    // log update, and the export is still called.
    linesInOrder(run,
        { "called DBSync", "CONNECT[SafeTrace]: NORVA_PROD",
            "SQL[SafeTrace]: SET ROLE NORVA_USER IDENTIFIED BY ***", "START TRANSACTION[SafeTrace]",
            "SQL[SafeTrace]: update norva_ven.safetrace set situacao = :SITUACAO [SITUACAO=String 'E']",
            "COMMIT[SafeTrace]", "CONNECT[Database1]: EdocNFSe",
            "SQL[Database1]: update nfse set chave = :CHAVE where id = :ID [CHAVE=String 'NFSE-77', "
            "ID=Integer 7]",
            "SQL[Database1]: select chave from nfse where id = :ID [ID=Integer 7]",
            "SQL: update norva.log set chave = :CHAVE [CHAVE=String 'NFSE-77']",
            "CONNECT[Database1]: Inexistente -> A fonte de dados \"Inexistente\" não existe no banco de "
            "testes.",
            "SQL: update norva.log set erro = :ERRO [ERRO=String 'A fonte de dados \"Inexistente\" não "
            "existe",
            "CONNECT[Database_Login]: NORVA_PROD -> ORA-01017", "SQL: update norva.log set erro = :ERRO",
            "called ex_imprime_nota_entrada_ditrevia(1)" });
    // Each statement shows once, under the connection that sent it.
    EXPECT_EQ(run.out.count("update norva_ven.safetrace"), 1) << run.out.toStdString();
    // The labelled line reads "SQL[Database1]: update nfse", which does not contain this text; a
    // match would mean the statement went out without its connection's name.
    EXPECT_FALSE(run.out.contains("SQL: update nfse"));
    for (const char* secret : { "s3nh4-da-sessao", "papel-s3creto" })
        EXPECT_FALSE(run.out.contains(secret) || run.err.contains(secret)) << secret;
}

TEST(OwnConnections, AStatementNoRuleOfTheDataSourceAnswersEndsTheRun)
{
    QTemporaryDir dir;
    // An empty object still declares EdocNFSe, so connecting succeeds and the first statement
    // finds no rule. Leaving the name out would instead give the refused connection that the
    // module survives.
    const QString scenario = writeFile(dir, "s.json", R"({
        "params": {"SERVER NAME": "NORVA_PROD", "USER NAME": "CLERK", "PASSWORD": "s3nh4-da-sessao"},
        "rules": [{"pattern": "^set role", "affected": 0},
                  {"pattern": "from norva\\.itens", "columns": [{"name": "N", "type": "Integer"}], "rows": [[1]]},
                  {"pattern": "^update norva_ven\\.safetrace", "affected": 1}],
        "databases": {"EdocNFSe": {}},
        "calls": [{"export": "ex_imprime_nota_entrada_ditrevia", "key": 1}]})");
    const HostRun run = runHost({ "--batch", "--scenario", scenario, TEST_MODULE });
    EXPECT_EQ(run.exitCode, 4) << run.out.toStdString();
    // The error stream quotes the statement with a plain "SQL:", without the connection's name
    // that the transcript shows.
    EXPECT_TRUE(run.err.contains("no rule answers the statement: SQL: update nfse set chave"))
        << run.err.toStdString();
}

} // namespace
