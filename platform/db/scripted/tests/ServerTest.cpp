#include "platform/db/scripted/Server.h"

#include <algorithm>
#include <functional>

#include <QDateTime>
#include <QRegularExpression>

#include "platform/text/Decimal.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

using db::BoundParam;
using db::Column;
using db::FieldType;
using db::ParamType;
using namespace db::scripted;

namespace {

// Everything observable about one statement, so that a table of cases can state a whole
// expectation in one initializer. The -1 in affected stands both for a statement that failed
// before its count was read and for a query, whose cursor reports -1 in these tests.
struct Outcome {
    std::vector<QString> columns;
    std::vector<Row> rows;
    int affected = -1;
    QString error;
};

// Executes a statement and drains its cursor. Only db::Error becomes part of the outcome; a
// std::logic_error or std::out_of_range raised by a badly written script leaves this function and
// fails the test, so the tests that expect those call the server or connection directly.
Outcome run(db::Connection& conn, const QString& sql, const std::vector<BoundParam>& params = {})
{
    Outcome out;
    try {
        // Execution sits inside the try because an unanswered statement, an error rule and an
        // unbound variable are all reported from here as db::Error.
        auto cursor = conn.execute(sql, params);
        for (const Column& c : cursor->columns())
            out.columns.push_back(c.name);
        while (cursor->next()) {
            Row row;
            // The column count drives the copy, so a row holds one value per column, with nulls
            // kept in their place.
            for (std::size_t c = 0; c < cursor->columns().size(); ++c)
                row.push_back(cursor->value(int(c)));
            out.rows.push_back(row);
        }
        // Read after the last row. If next() throws midway, the rows gathered so far stay in the
        // outcome and affected stays -1.
        out.affected = cursor->rowsAffected();
    } catch (const db::Error& e) {
        out.error = e.text();
    }
    return out;
}

// A server holding the materials table and the rules that reach it.
class ServerTest : public testing::Test {
protected:
    // Declared before the connection, which is built from it: members are built in this order and
    // destroyed in reverse, so the server outlives its connection.
    Server server;
    Connection conn { server };

    void SetUp() override
    {
        // The starting state the other tests count from: two rows, CODIGO 1 at 10.5 and CODIGO 2
        // at 8.0. Changing a row here changes the expected rows and sizes further down.
        server.addTable(Table("NORVA_MAT.MATERIAL",
            { { "CODIGO", FieldType::Integer }, { "DESCRICAO", FieldType::String },
                { "PRECO", FieldType::Float } },
            { { 1, "Boi gordo", 10.5 }, { 2, "Vaca", 8.0 } }));
        // Reads CODIGO and PRECO by name but the description by position 1, so the same rule
        // serves statements that call that parameter :descricao and ones that call it :d. The
        // table name is given in lower case here and in upper case elsewhere; both reach the same
        // table.
        server.addHandler(R"(^insert into norva_mat\.material)", [](Call& call) {
            call.table("norva_mat.material")
                .insert({ { "CODIGO", call.value("CODIGO") }, { "DESCRICAO", call.param(1).value },
                    { "PRECO", call.value("preco") } });
            return Answer::affected(1);
        });
        // The number of rows removed becomes the affected count, so deleting a CODIGO that no row
        // has would answer 0 and not an error.
        server.addHandler(R"(^delete from norva_mat\.material where codigo = :codigo)", [](Call& call) {
            return Answer::affected(call.table("NORVA_MAT.MATERIAL").remove("CODIGO", call.value("CODIGO")));
        });
        // The pattern has no end anchor and ignores case, so it finds ":C" as well as any longer
        // name starting with c. The handler still asks for the parameter C by name, so a statement
        // must bind exactly that name to be answered.
        server.addHandler(R"(^select \* from norva_mat\.material where codigo = :c)", [](Call& call) {
            return call.table("NORVA_MAT.MATERIAL")
                .select("CODIGO", call.value("C"), { "DESCRICAO", "PRECO" });
        });
    }

    // Returns a copy of the rows. A result kept in a variable is therefore a picture of that
    // moment and can be compared with the table after later changes.
    std::vector<Row> materials() { return server.table("NORVA_MAT.MATERIAL").rows(); }
};

TEST_F(ServerTest, RulesAnswerByPatternInTheOrderTheyWereAdded)
{
    // Both this rule and the next find "select sysdate from dual"; the broader one wins because it
    // was added first, so the expected column is X with 1, not SYSDATE with 2.
    server.addResult(R"(from dual)", { { "X", FieldType::Integer } }, { { 1 } });
    server.addResult(
        R"(select sysdate from dual)", { { "SYSDATE", FieldType::DateTime } }, { { 2 } }); // never reached
    server.addAffected(R"(update norva_mat\.nota_entrada set situacao = :s)", 3);
    server.addError(R"(norva\.pkg_norva\.set_empresa)", "ORA-20001: Empresa inexistente");
    // Anchored at both ends, so it answers only the bare query. The case with extra spaces and a
    // line break still matches, which shows that the text is trimmed and its white space collapsed
    // before the search; the case ending in "where 1 = 1" does not match and goes unanswered.
    server.addResult(R"(^select codigo, nome from norva\.empresa$)",
        { { "CODIGO", FieldType::Integer }, { "NOME", FieldType::String } }, { { 1, "Matriz" }, { 2, {} } });

    struct Case {
        QString sql;
        std::vector<BoundParam> params;
        Outcome expected;
    };
    // The last two cases check the value comparison in a table lookup: 2.0 bound to :C finds the
    // row whose CODIGO is the integer 2, while a null finds no row yet still yields both columns.
    // An empty result and an unanswered statement thus look different.
    const std::vector<Case> cases {
        { "SELECT   sysdate\n\tFROM Dual", {}, { { "X" }, { { 1 } }, -1, {} } },
        { "/*PRG#1753*/ update NORVA_MAT.NOTA_ENTRADA\n set SITUACAO = :S where x = 1",
            { { "S", ParamType::String, "F" } }, { {}, {}, 3, {} } },
        { "begin NORVA.PKG_NORVA.SET_EMPRESA(:e); end;", { { "E", ParamType::Integer, 9 } },
            { {}, {}, -1, "ORA-20001: Empresa inexistente" } },
        { "  select codigo, nome\n from norva.empresa  ", {},
            { { "CODIGO", "NOME" }, { { 1, "Matriz" }, { 2, {} } }, -1, {} } },
        { "select codigo, nome from norva.empresa where 1 = 1", {},
            { {}, {}, -1,
                "Nenhuma regra do banco de testes responde à instrução: select codigo, nome from "
                "norva.empresa where 1 = 1" } },
        { "select * from norva_mat.material where codigo = :C", { { "C", ParamType::Integer, 2.0 } },
            { { "DESCRICAO", "PRECO" }, { { "Vaca", 8.0 } }, -1, {} } },
        { "select * from norva_mat.material where codigo = :C", { { "C", ParamType::Integer, {} } },
            { { "DESCRICAO", "PRECO" }, {}, -1, {} } },
    };
    for (const Case& c : cases) {
        const Outcome got = run(conn, c.sql, c.params);
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(got.error, c.expected.error);
        EXPECT_EQ(got.columns, c.expected.columns);
        EXPECT_EQ(got.rows, c.expected.rows);
        EXPECT_EQ(got.affected, c.expected.affected);
    }
}

TEST_F(ServerTest, HandlersReadParametersAndChangeTables)
{
    // All three ways a handler can reach a value are used at once: CODIGO and PRECO by name, the
    // description by position. Reading the row back through the select rule proves that the
    // handler wrote to the server's own table and not to a copy.
    const Outcome inserted = run(conn,
        "insert into norva_mat.material (codigo, descricao, preco) values (:codigo, :descricao, :preco)",
        { { "", ParamType::Integer, 3 }, { "", ParamType::String, "Novilho" },
            { "PRECO", ParamType::Float, 9.25 } });
    EXPECT_EQ(inserted.affected, 1);
    EXPECT_EQ(
        run(conn, "select * from norva_mat.material where codigo = :c", { { "c", ParamType::Integer, 3 } })
            .rows,
        (std::vector<Row> { { "Novilho", 9.25 } }));
    EXPECT_EQ(run(conn, "delete from norva_mat.material where codigo = :codigo",
                  { { "CODIGO", ParamType::Integer, 1 } })
                  .affected,
        1);
    // Two seeded rows, plus the inserted 3, minus the deleted 1.
    EXPECT_EQ(materials().size(), 2u);

    // What a handler sees: the statement's parameters by name and position, with type and value.
    std::vector<BoundParam> seen;
    // The handler refers to the local "seen" and stays in the fixture's server, which outlives
    // this function body, so no statement starting with "begin" may run after the test ends.
    server.addHandler("^begin", [&](Call& call) {
        seen = call.params();
        EXPECT_EQ(call.param("B").value, QVariant(2));
        EXPECT_EQ(call.param(0).name, "a");
        EXPECT_TRUE(call.hasParam("A"));
        EXPECT_FALSE(call.hasParam("Z"));
        // Asking for an unknown name throws, whereas hasParam only answers false; a handler with
        // an optional parameter has to ask first.
        EXPECT_THROW(call.param("Z"), std::out_of_range);
        return Answer::affected(0);
    });
    // The values are bound as B, A while the text mentions :a, :b, :a. The handler gets them in
    // the text's order, spelled as in the text, with the repeated :a counted once: a is "x" at
    // position 0, b is 2 at position 1.
    run(conn, "begin p(:a, :b, :a); end;",
        { { "B", ParamType::Integer, 2 }, { "A", ParamType::String, "x" } });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "a");
    EXPECT_EQ(seen[0].type, ParamType::String);
    EXPECT_EQ(seen[1].value, QVariant(2));
}

TEST_F(ServerTest, ALimitedRuleInjectsAFaultAtTheChosenStep)
{
    // The last argument is the limit, here one answer. The error rule with the same pattern comes
    // after it and has no limit, so the first update succeeds and each later one fails: the way to
    // make the n-th step of an operation break.
    const int first = server.addAffected(R"(^update norva_mat\.item_entrada)", 1, 1);
    server.addError(
        R"(^update norva_mat\.item_entrada)", "ORA-00001: unique constraint (NORVA_MAT.PK_ITEM) violated");
    const QString sql = "update norva_mat.item_entrada set quantidade = :q where id = :id";
    const std::vector<BoundParam> params { { "Q", ParamType::Float, 1.5 }, { "ID", ParamType::Integer, 7 } };
    EXPECT_EQ(run(conn, sql, params).affected, 1);
    EXPECT_EQ(run(conn, sql, params).error, "ORA-00001: unique constraint (NORVA_MAT.PK_ITEM) violated");
    EXPECT_EQ(run(conn, sql, params).error, "ORA-00001: unique constraint (NORVA_MAT.PK_ITEM) violated");
    // Still 1 after three runs, since a used-up rule is passed over without being counted.
    EXPECT_EQ(server.timesMatched(first), 1);

    // Without a later rule, a used-up rule leaves the statement unanswered.
    server.addAffected("^commit_marker", 0, 2);
    run(conn, "commit_marker");
    run(conn, "commit_marker");
    EXPECT_EQ(run(conn, "commit_marker").error,
        "Nenhuma regra do banco de testes responde à instrução: commit_marker");
}

// A rule with a condition answers only the statements binding the values it names; the others reach
// the later rules, and its limit counts only what it answered.
TEST_F(ServerTest, ARuleWithAConditionAnswersByTheBoundValues)
{
    // The trailing 1 is the limit. The condition is set separately below, so this rule has a
    // pattern, a limit and a condition, and all three must allow the answer.
    Rule own { R"(^select item from itens where nota = :nota)",
        Answer::result({ { "ITEM", FieldType::Integer } }, { { 5 } }), {}, 1 };
    // Every name listed must be bound to one of its values: NOTA to 10300 or 10301, and empresa to
    // 3. Names ignore case, and numbers compare by value across types, so a Float 10300.0 meets
    // the integer 10300.
    own.when = Rule::paramsIn({ { "NOTA", { 10300, 10301 } }, { "empresa", { 3 } } });
    const int guarded = server.addRule(own);
    // Finds the same statements without a condition, so it picks up whatever the guarded rule
    // declines. It must be added second, or it would answer everything itself.
    server.addResult(R"(^select item from itens)", { { "ITEM", FieldType::Integer } }, { { 1 } });
    const QString sql = "select item from itens where nota = :nota and empresa = :empresa";
    const QString noCompany = "select item from itens where nota = :nota";
    struct Case {
        QString sql;
        std::vector<BoundParam> params;
        // Tells which rule answered: 5 comes from the guarded rule, 1 from the general one.
        int item;
    };
    // In turn: a NOTA outside the list, a wrong EMPRESA, a statement with no empresa at all, a
    // full match, and the same match again once the limit is spent. The order matters, because the
    // fourth case uses up the only answer that the fifth would otherwise get.
    const Case cases[] = {
        { sql, { { "NOTA", ParamType::Float, 10231.0 }, { "EMPRESA", ParamType::Integer, 3 } }, 1 },
        { sql, { { "NOTA", ParamType::Float, 10300.0 }, { "EMPRESA", ParamType::Integer, 1 } }, 1 },
        { noCompany, { { "NOTA", ParamType::Float, 10300.0 } }, 1 },
        { sql, { { "NOTA", ParamType::Float, 10300.0 }, { "EMPRESA", ParamType::Float, 3.0 } }, 5 },
        // Used up: the same values now reach the later rule.
        { sql, { { "NOTA", ParamType::Integer, 10300 }, { "EMPRESA", ParamType::Integer, 3 } }, 1 },
    };
    for (const Case& c : cases) {
        const Outcome out = run(conn, c.sql, c.params);
        // Must stop the test here, because the next line indexes the first row and would read past
        // the end of an empty result.
        ASSERT_EQ(out.rows.size(), 1u) << out.error.toStdString();
        EXPECT_EQ(out.rows[0][0].toInt(), c.item) << c.params[0].value.toString().toStdString();
    }
    EXPECT_EQ(server.timesMatched(guarded), 1);
}

TEST_F(ServerTest, LogsStatementsWithParametersAndTransactionEvents)
{
    server.addAffected("^update", 1);
    server.addError("^raise", "ORA-20001: Falhou");
    const QDateTime when(QDate(2024, 3, 1), QTime(10, 20, 30));
    conn.startTransaction();
    // Covers each way the log writes a value: a quote inside a string is doubled, a null is shown
    // as NULL, a blob by its size only, a date with milliseconds. :A and :a are one parameter, so
    // five values satisfy six mentions and A is listed once.
    run(conn, "update t\n  set a = :A, b = :B,\n c = :C, d = :D, e = :E where a = :a",
        { { "A", ParamType::String, "it's" }, { "B", ParamType::DateTime, when },
            { "C", ParamType::Integer, {} }, { "D", ParamType::Blob, QByteArray("abc") },
            { "E", ParamType::Float, 2.5 } });
    run(conn, "raise :x", { { "X", ParamType::Integer, 1 } });
    conn.rollback();
    conn.startTransaction();
    // Binds nothing for :z. The "^update" rule finds this text, yet the statement fails with
    // ORA-01008, so binding is checked even where a rule could answer. The failed statement is
    // still logged, without a parameter list.
    run(conn, "update u set z = :z", {});
    conn.commit();

    EXPECT_EQ(server.transcript(),
        (QStringList { "START TRANSACTION",
            "SQL: update t set a = :A, b = :B, c = :C, d = :D, e = :E where a = :a [A=String 'it''s', "
            "B=DateTime 2024-03-01T10:20:30.000, C=Integer NULL, D=BLOB <3 bytes>, E=Float 2.5]",
            "SQL: raise :x [x=Integer 1] -> ORA-20001: Falhou", "ROLLBACK", "START TRANSACTION",
            "SQL: update u set z = :z -> ORA-01008: not all variables bound", "COMMIT" }));

    // Filters the log by pattern. Both updates are returned, the failed one included, and the
    // raise is left out; without a pattern all three statements come back, but no transaction
    // events.
    const auto updates = server.statements("^update");
    ASSERT_EQ(updates.size(), 2u);
    // The entry keeps the text as it was sent, line breaks included; only the transcript collapses
    // the white space.
    EXPECT_EQ(updates[0].sql, "update t\n  set a = :A, b = :B,\n c = :C, d = :D, e = :E where a = :a");
    EXPECT_EQ(updates[0].params[1].type, ParamType::DateTime);
    EXPECT_EQ(updates[0].params[1].value, QVariant(when));
    EXPECT_EQ(updates[0].session, conn.session());
    EXPECT_EQ(server.statements().size(), 3u);
    // Position 3 in the full log, counted from 0: start, update, raise, rollback.
    EXPECT_EQ(server.log()[3].kind, LogEntry::Kind::Rollback);
}

TEST_F(ServerTest, AnswersOutputParametersByName)
{
    using db::ParamDirection;
    Answer situacao;
    // Output names ignore case as bound names do, so this lower-case key fills P_DESCRICAO.
    situacao.outValues = { { "p_descricao", "Autorizada" } };
    server.addRule({ R"(^begin norva_nfe\.descricao_situacao_telas\()", situacao, {}, 0 });
    server.addHandler(R"(^begin :result := norva\.pkg_x\.f\(:a\))", [](Call& call) {
        call.setOutValue("RESULT", call.value("A").toDouble() * 2);
        return Answer::affected(1);
    });

    // Called on the connection and not through run(), because output values live on the cursor and
    // run() discards it.
    auto proc = conn.execute(
        "BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS(:P_SITUACAO, :P_DESCRICAO, :P_CONTADOR, :P_OBS); END;",
        { { "P_SITUACAO", ParamType::String, "A" },
            { "P_DESCRICAO", ParamType::String, {}, ParamDirection::Output },
            { "P_CONTADOR", ParamType::Integer, 3, ParamDirection::InputOutput },
            { "P_OBS", ParamType::String, {}, ParamDirection::Output } });
    EXPECT_EQ(proc->outValue("P_DESCRICAO"), QVariant("Autorizada"));
    EXPECT_EQ(proc->outValue("p_contador"), QVariant(3)); // not answered: keeps its input value
    EXPECT_TRUE(proc->outValue("P_OBS").isNull());
    EXPECT_TRUE(proc->outValue("P_SITUACAO").isNull()); // input only

    auto block = conn.execute("BEGIN :RESULT := NORVA.PKG_X.F(:A); END;",
        { { "RESULT", ParamType::Float, {}, ParamDirection::Output }, { "A", ParamType::Float, 2.5 } });
    // The handler doubles A, so 2.5 comes back as 5.0 under a name asked for in another case.
    EXPECT_EQ(block->outValue("result"), QVariant(5.0));

    EXPECT_EQ(server.transcript().mid(0, 2),
        (QStringList {
            "SQL: BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS(:P_SITUACAO, :P_DESCRICAO, :P_CONTADOR, :P_OBS); "
            "END; "
            "[P_SITUACAO=String 'A', P_DESCRICAO=String OUT, P_CONTADOR=Integer INOUT 3, P_OBS=String OUT] "
            "OUT [P_DESCRICAO='Autorizada', P_CONTADOR=3, P_OBS=NULL]",
            "SQL: BEGIN :RESULT := NORVA.PKG_X.F(:A); END; [RESULT=Float OUT, A=Float 2.5] OUT "
            "[RESULT=5]" }));
    // Three of the four parameters: the input-only P_SITUACAO has no entry, while P_OBS is
    // recorded although no rule answered it.
    EXPECT_EQ(server.statements().front().outValues.size(), 3u);

    // A rule answering a parameter the statement lacks, or one bound as input only, is a mistake of the
    // script.
    EXPECT_THROW(conn.execute("BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS(:P_SITUACAO); END;",
                     { { "P_SITUACAO", ParamType::String, "A" } }),
        std::logic_error);
    // RESULT is bound here without a direction, which makes it input only, so the handler's
    // setOutValue is refused.
    EXPECT_THROW(conn.execute("BEGIN :RESULT := NORVA.PKG_X.F(:A); END;",
                     { { "RESULT", ParamType::Float, {} }, { "A", ParamType::Float, 1.0 } }),
        std::logic_error);
}

TEST_F(ServerTest, RollbackRestoresTablesAndCommitKeepsThem)
{
    const auto original = materials();
    // Held across the rollback on purpose: the check further down requires that restoring puts the
    // old rows back into the same Table object and does not replace it.
    Table& table = server.table("norva_mat.material");
    conn.startTransaction();
    EXPECT_TRUE(conn.inTransaction());
    // A second start is refused and leaves the first transaction open, since the rollback below
    // still undoes everything done after it.
    EXPECT_THROW(conn.startTransaction(), db::Error);
    run(conn, "insert into norva_mat.material values (:codigo, :d, :preco)",
        { { "CODIGO", ParamType::Integer, 5 }, { "D", ParamType::String, "x" },
            { "PRECO", ParamType::Float, 1.0 } });
    run(conn, "delete from norva_mat.material where codigo = :codigo",
        { { "CODIGO", ParamType::Integer, 1 } });
    // A change made straight on the table, without a statement, belongs to the open transaction
    // too and is undone with the rest.
    table.setValue(0, "PRECO", 99.0);
    conn.rollback();
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(materials(), original);
    EXPECT_EQ(&table, &server.table("NORVA_MAT.MATERIAL")); // references held by tests stay valid

    conn.startTransaction();
    run(conn, "delete from norva_mat.material where codigo = :codigo",
        { { "CODIGO", ParamType::Integer, 1 } });
    // After the commit only CODIGO 2 is left. The rollback that follows has no snapshot to return
    // to, so the count stays at 1.
    conn.commit();
    conn.rollback(); // nothing open: nothing happens
    EXPECT_EQ(materials().size(), 1u);

    // Outside a transaction every change is immediate, and other sessions see it.
    Connection other(server);
    // Uses a second session to remove that last row with no transaction open; the server holds the
    // tables, so the change shows at once to everyone.
    run(other, "delete from norva_mat.material where codigo = :codigo",
        { { "CODIGO", ParamType::Integer, 2 } });
    EXPECT_TRUE(materials().empty());
    EXPECT_NE(other.session(), conn.session());
}

// Tables share their rows with the transaction's snapshot until they change: every way of changing
// a table during the transaction is undone by the rollback, tables nobody changed come back as they
// were, and a change after the commit is not undone by an earlier snapshot.
TEST_F(ServerTest, EveryKindOfChangeInATransactionIsUndoneByRollback)
{
    server.addTable(Table("OUTRA", { { "A", FieldType::Integer } }, { { 1 }, { 2 } }));
    const std::vector<Row> others = server.table("OUTRA").rows();
    const std::vector<Row> original = materials();
    // One entry for each way a Table can be changed. A new changing method belongs in this list,
    // since a change that skipped the separation from the snapshot would alter the saved rows as
    // well and the rollback would restore nothing.
    const std::vector<std::pair<const char*, std::function<void(Table&)>>> changes {
        { "insert by name",
            [](Table& t) {
                // The type is spelled out to select the insert that takes names; the next entry
                // selects the one that takes a whole row.
                t.insert(QVariantMap { { "CODIGO", 9 } });
            } },
        { "insert a row",
            [](Table& t) {
                t.insert(Row { 9, "x", 1.0 });
            } },
        { "set a value", [](Table& t) { t.setValue(1, "PRECO", 0.5); } },
        { "update",
            [](Table& t) {
                t.update("CODIGO", 1, { { "DESCRICAO", "y" } });
            } },
        { "remove by value", [](Table& t) { t.remove("CODIGO", 2); } },
        { "remove positions",
            [](Table& t) {
                t.remove(std::vector<int> { 0, 1 });
            } },
        { "the rows themselves", [](Table& t) { t.rows()[0][1] = "z"; } },
        { "the rows cleared", [](Table& t) { t.rows().clear(); } },
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        conn.startTransaction();
        change(server.table("NORVA_MAT.MATERIAL"));
        // Guards against an empty proof: if the change had no effect, the comparison after the
        // rollback would pass without testing anything.
        EXPECT_NE(materials(), original);
        conn.rollback();
        EXPECT_EQ(materials(), original);
        // OUTRA was part of each snapshot but untouched, so it must come through all the rollbacks
        // with its two rows.
        EXPECT_EQ(server.table("OUTRA").rows(), others);
    }

    conn.startTransaction();
    // Commits 1.25 over the seeded 10.5, then rolls back a later 2.5. The expected 1.25 shows that
    // each transaction takes its own snapshot: an old one would bring back 10.5.
    server.table("NORVA_MAT.MATERIAL").setValue(0, "PRECO", 1.25);
    conn.commit();
    conn.startTransaction();
    server.table("NORVA_MAT.MATERIAL").setValue(0, "PRECO", 2.5);
    conn.rollback();
    EXPECT_EQ(server.table("NORVA_MAT.MATERIAL").value(0, "PRECO"), QVariant(1.25));
}

TEST(Table, CopiesAreIndependentAndRemovalByPositionIsOnePass)
{
    Table table("T", { { "A", FieldType::Integer } }, { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } });
    // Both directions are tested: the change to the copy leaves the original's first value at 0,
    // and the row added to the original leaves the copy at five rows.
    Table copy = table;
    copy.setValue(0, "A", 10);
    table.insert(Row { 5 });
    EXPECT_EQ(copy.rowCount(), 5);
    EXPECT_EQ(copy.value(0, "A"), QVariant(10));
    EXPECT_EQ(table.value(0, "A"), QVariant(0));

    struct Case {
        std::vector<int> positions;
        // Counts the distinct valid positions, not the length of the list: { 3, 1, 3 } removes 2,
        // and { -1, 5, 2 } removes 1 because rows run from 0 to 4.
        int removed;
        std::vector<Row> left;
    };
    const std::vector<Case> cases {
        { {}, 0, { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } } },
        { { 0, 4 }, 2, { { 1 }, { 2 }, { 3 } } },
        { { 3, 1, 3 }, 2, { { 0 }, { 2 }, { 4 } } }, // any order, a position given twice counts once
        { { -1, 5, 2 }, 1, { { 0 }, { 1 }, { 3 }, { 4 } } }, // positions out of range are ignored
        { { 0, 1, 2, 3, 4 }, 5, {} },
    };
    for (const Case& c : cases) {
        Table t("T", { { "A", FieldType::Integer } }, { { 0 }, { 1 }, { 2 }, { 3 }, { 4 } });
        // Taken before the removal, so it shows that removing from one table leaves a copy with
        // all five rows.
        const Table before = t;
        EXPECT_EQ(t.remove(c.positions), c.removed);
        EXPECT_EQ(t.rows(), c.left);
        EXPECT_EQ(before.rowCount(), 5);
    }
    EXPECT_THROW(table.setValue(9, "A", 1), std::out_of_range);
}

// A fixed answer is shared by the cursors it opens: each reads every row, whatever the others do.
TEST(Server, FixedAnswersAreReadWholeByEveryCursor)
{
    Server server;
    Connection conn(server);
    server.addResult("^select", { { "A", FieldType::Integer } }, { { 1 }, { 2 } });
    // Two cursors over one answer, read in turns: the second runs to its end while the first is on
    // row one, then the first is dropped half read. A reading position or a release shared between
    // them would show up in the third statement, which must still give both rows.
    auto first = conn.execute("select 1", {});
    auto second = conn.execute("select 2", {});
    ASSERT_TRUE(first->next());
    ASSERT_TRUE(second->next());
    ASSERT_TRUE(second->next());
    EXPECT_FALSE(second->next());
    first.reset();
    EXPECT_EQ(run(conn, "select 3").rows, (std::vector<Row> { { 1 }, { 2 } }));
}

// However a prepared statement's values come (in the text's order, in another case or order, kept
// by the caller or handed over, one by one or as a batch), the log names them as the text does and
// keeps the values of that run; a run that misses a name fails alone.
TEST(Server, APreparedStatementLogsTheTextsNamesHoweverItsValuesCome)
{
    Server server;
    Connection conn(server);
    server.addAffected("^update", 1);
    const QString sql = QStringLiteral("update t set a = :A, b = :Bb where c = :A");
    // Two statements prepared from the same text, so that values bound to one would be noticed if
    // they leaked into the other.
    const auto first = conn.prepare(sql);
    const auto second = conn.prepare(sql);
    const std::vector<BoundParam> kept { { "A", ParamType::Integer, 1 }, { "Bb", ParamType::String, "x" } };

    EXPECT_EQ(first->execute(kept)->rowsAffected(), 1);
    // Given in reverse order and in lower case, yet logged as A=2, Bb='y': names come from the
    // text, values from the match by name.
    first->executeOwned({ { "bb", ParamType::String, "y" }, { "a", ParamType::Integer, 2 } });
    // An explicit copy is handed over because this call takes its values for itself; "kept" has to
    // stay intact for the check that follows.
    second->executeOwned(std::vector<BoundParam>(kept));
    EXPECT_EQ(kept[1].value, QVariant("x")) << "the caller's values stay as they were";
    // The second row names B where the text has :Bb. The first row has already run and been
    // logged, the second is logged with ORA-01008, and the third leaves no trace.
    EXPECT_THROW(
        second->executeBatchOwned({ { { "A", ParamType::Integer, 3 }, { "Bb", ParamType::String, "z" } },
            { { "A", ParamType::Integer, 4 }, { "B", ParamType::String, "w" } },
            { { "A", ParamType::Integer, 5 }, { "Bb", ParamType::String, "v" } } }),
        db::Error);
    // The failure was confined to its own run: the statement prepared earlier still executes, and
    // a batch of one row returns that row's count.
    EXPECT_EQ(
        first->executeBatch({ { { "Bb", ParamType::String, "u" }, { "A", ParamType::Integer, 6 } } }), 1);

    const QString text = QStringLiteral("SQL: update t set a = :A, b = :Bb where c = :A");
    EXPECT_EQ(server.transcript(),
        (QStringList { text + " [A=Integer 1, Bb=String 'x']", text + " [A=Integer 2, Bb=String 'y']",
            text + " [A=Integer 1, Bb=String 'x']", text + " [A=Integer 3, Bb=String 'z']",
            text + " -> ORA-01008: not all variables bound", text + " [A=Integer 6, Bb=String 'u']" }));
}

// Each row of a batch is answered by the rule that would answer it alone: a limited fixed answer
// counts every row it answers, a condition reads each row's values, a handler answers the rest; a
// failing row stops the batch with its error, the rows before it logged and run.
TEST(Server, EachRowOfABatchIsAnsweredAsAStatementOfItsOwn)
{
    Server server;
    Connection conn(server);
    // Answers 2 affected rows, at most twice. Being first, it takes the first two rows of the
    // batch before the condition on 9 is ever looked at.
    const int limited = server.addAffected("^insert", 2, 2);
    Rule refused;
    refused.pattern = "^insert";
    refused.answer = Answer::failure("ORA-00001: unique constraint");
    refused.when = Rule::paramsIn({ { "A", { 9 } } });
    server.addRule(std::move(refused));
    // The last resort, returning the bound value as the count, so that the total of a batch
    // reveals which rows reached it.
    server.addHandler("^insert", [](Call& call) { return Answer::affected(call.param("A").value.toInt()); });
    const auto insert = conn.prepare("insert into t (a) values (:A)");
    const auto row = [](int a) { return std::vector<BoundParam> { { "A", ParamType::Integer, a } }; };

    // Rows 1 and 9 take the limited rule for 2 each, and rows 3 and 4 reach the handler for 3 and
    // 4, which makes 11. The 9 passes here only because the limited rule had an answer left.
    EXPECT_EQ(insert->executeBatchOwned({ row(1), row(9), row(3), row(4) }), 2 + 2 + 3 + 4)
        << "the limited rule answers the first two rows, whatever they bind";
    EXPECT_EQ(server.timesMatched(limited), 2);
    // With the limit spent, 5 goes to the handler and 9 now meets the refusing condition. Row 6 is
    // not run, so the transcript ends at 9.
    EXPECT_THROW(insert->executeBatch({ row(5), row(9), row(6) }), db::Error);

    const QString text = QStringLiteral("SQL: insert into t (a) values (:A) [A=Integer %1]");
    QStringList expected;
    for (const int a : { 1, 9, 3, 4, 5 })
        expected << text.arg(a);
    expected << text.arg(9) + " -> ORA-00001: unique constraint";
    EXPECT_EQ(server.transcript(), expected);
}

// Rows sent as sharing their names are answered and logged as rows sent one by one: a fixed answer
// reached past a used-up limit answers the rest, one reached past a condition gives way to it as
// soon as a row meets it, and a text's names given out of order are still put in order.
TEST(Server, ABatchOfRowsSharingTheirNamesIsAnsweredRowByRow)
{
    // Plays the whole scenario on a fresh server and returns its transcript, so the two ways of
    // sending a batch can be compared entry by entry. Inside this test it hides the free function
    // of the same name.
    const auto run = [](bool sameNames) {
        Server server;
        Connection conn(server);
        // One answer of 5, then the unlimited rule below gives 1 for each row, so a switch of rule
        // in the middle of a batch is visible in the sum.
        server.addAffected("^insert into a", 5, 1);
        server.addAffected("^insert into a", 1);
        Rule refused;
        refused.pattern = "^insert into b";
        refused.answer = Answer::failure("ORA-00001: unique constraint");
        refused.when = Rule::paramsIn({ { "A", { 9 } } });
        server.addRule(std::move(refused));
        server.addAffected("^insert into b", 2);
        const QString a = QStringLiteral("A");
        const QString b = QStringLiteral("B");
        const auto rows = [&](std::initializer_list<int> values, bool inOrder) {
            std::vector<std::vector<BoundParam>> out;
            for (const int v : values) {
                // B is the negative of A, so a value logged under the wrong name is recognizable
                // by its sign.
                std::vector<BoundParam> row { { a, ParamType::Integer, v }, { b, ParamType::Integer, -v } };
                if (!inOrder)
                    std::swap(row[0], row[1]);
                out.push_back(std::move(row));
            }
            return out;
        };
        // The only difference between the two runs: rows declared to share their names, or rows
        // sent with no such promise.
        const auto send = [&](db::Statement& s, std::vector<std::vector<BoundParam>>&& r) {
            return sameNames ? s.executeBatchSameNames(std::move(r)) : s.executeBatchOwned(std::move(r));
        };
        const auto intoA = conn.prepare("insert into a values (:A, :B)");
        const auto intoB = conn.prepare("insert into b values (:A, :B)");
        // Row 1 uses up the limited rule for 5, rows 2 and 3 get 1 each: 7 in total.
        EXPECT_EQ(send(*intoA, rows({ 1, 2, 3 }, true)), 5 + 1 + 1);
        EXPECT_EQ(send(*intoA, rows({ 4, 5 }, false)), 2);
        // Rows 6 and 7 fail the condition and get the fixed answer behind it; 9 meets the
        // condition and stops the batch, so 8 is not sent. An answer chosen once for the whole
        // batch would miss this.
        EXPECT_THROW(send(*intoB, rows({ 6, 7, 9, 8 }, true)), db::Error);
        return server.transcript();
    };
    const QStringList one = run(false);
    EXPECT_EQ(run(true), one);
    // 3 + 2 + 3 logged rows. Asserted, since the checks below index entries 4 and 7.
    ASSERT_EQ(one.size(), 8);
    // The second row of the batch that was given as B, A: it is logged as A, B because that is the
    // text's order.
    EXPECT_EQ(one[4], "SQL: insert into a values (:A, :B) [A=Integer 5, B=Integer -5]");
    EXPECT_EQ(one[7],
        "SQL: insert into b values (:A, :B) [A=Integer 9, B=Integer -9] -> ORA-00001: unique constraint");
}

// Statements are only searched with the patterns whose required text they contain: every statement
// still gets the first rule whose pattern finds it, however the pattern makes its letters optional,
// alternative or case-blind.
TEST(Server, RulesAnswerTheFirstPatternThatFindsTheStatement)
{
    // Each pattern has a trait that makes its required text hard to derive: a group, an optional
    // or repeated letter, an alternative, a lookahead, a quoted stretch, an odd character class.
    // The plain "select" at the end catches what the others let through, so a wrongly skipped
    // pattern gives a wrong number and not just an error.
    const QStringList patterns { R"(^select (a|b)c from t1)", "colou?r from t2", "x{2}y from t3",
        "from t4|from t5", R"(from [a-z]+\.t6)", "(?=.*t7)select", R"(^select\s+\*\s+from\s+T8\b)",
        "'NÃO' t9", "sum from t10", R"(kelvin\.k{1,2}\(t11\))", "ab*c t12", R"(\Qa.b\E t13)",
        R"((?i)upper t14)", "(?:from) t15", "[]x] t16", "select" };
    // Includes letters whose case pairs lie outside ASCII, such as the long s in "ſum", which
    // matches s when case is ignored. A search for required text that folded only ASCII letters
    // would drop a rule that does match.
    const QStringList statements { "select bc from t1", "select color from t2", "select colour from t2",
        "select xxy from t3", "select 1 from t5", "select 1 from t4", "select * from norva.t6",
        "select * from t7", "SELECT * FROM t8 where 1", "select 'não' t9", "select ſum from t10",
        "select Kelvin.K(t11)", "select ac t12", "select abbc t12", "select a.b t13", "select UPPER t14",
        "select from t15", "select ] t16", "update nothing" };
    Server server;
    Connection conn(server);
    for (qsizetype i = 0; i < patterns.size(); ++i)
        server.addAffected(patterns[i], int(i));
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        // Works out the answer the slow way, trying every pattern in order and stopping at the
        // first hit. The -1 left when none matches equals the count that run() reports for an
        // unanswered statement.
        int expected = -1;
        for (qsizetype i = 0; i < patterns.size() && expected < 0; ++i) {
            if (Server::compile(patterns[i]).match(statement).hasMatch())
                expected = int(i);
        }
        const Outcome out = run(conn, statement);
        EXPECT_EQ(out.affected, expected);
        EXPECT_EQ(out.error.isEmpty(), expected >= 0);
    }
    // A rule added later answers a statement already seen, before a later rule it precedes.
    const int later = server.addAffected(R"(^update nothing$)", 100);
    server.addAffected("^update", 101);
    EXPECT_EQ(run(conn, "update nothing").affected, 100);
    EXPECT_EQ(server.timesMatched(later), 1);
}

// Every test and import makes its server anew with the same rules, and what their searches find
// in a text is kept for the next: a server of the same patterns keeps its own answers and limits,
// and one of other patterns (however they run together) searches anew, as does a rule added later.
TEST(Server, ServersOfTheSamePatternsAnswerByTheirOwnRules)
{
    struct Rules {
        std::vector<std::pair<QString, int>> rules; // pattern, rows affected; 100 and up: limit 1
        std::vector<int> expected; // the statement's rows affected at each run; -1 unanswered
    };
    // The second server repeats the first one's patterns with other counts and a limit: 111 once,
    // then 12 from "select". The fourth and fifth have patterns that join to the same characters,
    // "from tx" and "2" against "from tx2", yet one answers 1 and the other nothing. The last
    // repeats the first, after the others have run.
    const std::vector<Rules> servers {
        { { { "from t1", 0 }, { "from t2", 1 }, { "select", 2 } }, { 1, 1 } },
        { { { "from t1", 10 }, { "from t2", 111 }, { "select", 12 } }, { 111, 12 } },
        { { { "from t1", 0 }, { "from t3", 1 }, { "select", 2 } }, { 2, 2 } },
        { { { "from tx", 0 }, { "2", 1 } }, { 1, 1 } },
        { { { "from tx2", 0 } }, { -1, -1 } },
        { { { "from t1", 0 }, { "from t2", 1 }, { "select", 2 } }, { 1, 1 } },
    };
    const QString statement = QStringLiteral("select x from t2");
    for (std::size_t s = 0; s < servers.size(); ++s) {
        SCOPED_TRACE(s);
        Server server;
        Connection conn(server);
        for (const auto& [pattern, affected] : servers[s].rules)
            server.addAffected(pattern, affected, affected >= 100 ? 1 : 0);
        for (const int expected : servers[s].expected)
            EXPECT_EQ(run(conn, statement).affected, expected);
        // Finds the statement too, but comes last. It answers 50 only on the server where nothing
        // else matched; elsewhere an earlier rule without a limit still wins.
        server.addAffected("x from", 50);
        EXPECT_EQ(
            run(conn, statement).affected, servers[s].expected.back() < 0 ? 50 : servers[s].expected.back());
    }
}

// A statement of a long list of bound values: its rules are tried in their order at every run,
// also those added after its first run, and a handler reads each value by name.
TEST(Server, ALongListIsAnsweredInRuleOrderAndReadByName)
{
    constexpr int kCount = 700;
    QString sql = QStringLiteral("SELECT /*PRG#4410*/ CODIGO FROM NORVA_MAT.MATERIAL WHERE CODIGO IN (");
    std::vector<BoundParam> params;
    for (int i = 1; i <= kCount; ++i) {
        sql += QString::fromLatin1(i == 1 ? ":P%1" : ", :P%1").arg(i);
        // Value i * 10 under name P followed by i, so a value read under the wrong name changes
        // the sum checked below.
        params.push_back({ QStringLiteral("P%1").arg(i), ParamType::Integer, i * 10 });
    }
    sql += QLatin1Char(')');
    Server server;
    Connection conn(server);
    server.addAffected("^update", 1);
    // Matches the long text once only, which makes the first run answer 1 and sends the following
    // runs on to the handler.
    const int once = server.addAffected(R"(FROM NORVA_MAT\.MATERIAL WHERE CODIGO IN \()", 1, 1);
    server.addAffected(R"(^insert)", 2);
    int sum = 0;
    server.addHandler(R"(SELECT /\*PRG#4410\*/ CODIGO)", [&](Call& call) {
        // Reset at each call because the handler runs again in a later statement, and a running
        // total would double.
        sum = 0;
        for (int i = 1; i <= kCount; ++i)
            sum += call.value(QString::fromLatin1(i % 2 ? "p%1" : "P%1").arg(i)).toInt();
        EXPECT_TRUE(call.hasParam("P700"));
        EXPECT_FALSE(call.hasParam("P701"));
        EXPECT_THROW(call.param("P0"), std::out_of_range);
        return Answer::affected(3);
    });
    EXPECT_EQ(run(conn, sql, params).affected, 1);
    // Added after the first run and also matching, but behind the handler, so the second run
    // answers 3 and not 4.
    server.addAffected("MATERIAL", 4);
    EXPECT_EQ(run(conn, sql, params).affected, 3);
    // 10 * 700 * 701 / 2 = 2453500, reached only if each of the 700 values was read once under its
    // own name.
    EXPECT_EQ(sum, 10 * kCount * (kCount + 1) / 2);
    EXPECT_EQ(server.timesMatched(once), 1);
    std::reverse(params.begin(), params.end());
    EXPECT_EQ(run(conn, sql, params).affected, 3);
    // The list was bound backwards, from P700 down to P1, yet the log starts with P1 = 10: the
    // values were put back in the text's order.
    EXPECT_EQ(server.log().back().params.front().value, QVariant(10));
    // The list is still reversed, so this drops P1 and not P700, leaving 699 values for 700 names.
    params.pop_back();
    EXPECT_EQ(run(conn, sql, params).error, "ORA-01008: not all variables bound");
}

TEST(Server, UserNameAndBadRules)
{
    Server server;
    Connection conn(server);
    EXPECT_EQ(conn.userName(), "NORVA");
    // Set after the connection was opened; the connection reports the new name, so it asks the
    // server and keeps no copy from its start.
    server.setUserName("JOAO");
    EXPECT_EQ(conn.userName(), "JOAO");
    // Bad rules are refused when added, so the mistake surfaces at the line that wrote it: first a
    // pattern that does not compile, then a row with two values for one column.
    EXPECT_THROW(server.addAffected("([unclosed", 1), std::invalid_argument);
    EXPECT_THROW(server.addResult("x", { { "A", FieldType::String } }, { { 1, 2 } }), std::logic_error);
    EXPECT_THROW(server.table("NOPE"), std::out_of_range);
    Table t("T", { { "A", FieldType::Integer } });
    // An unknown column name and a row longer than the table's columns are refused with different
    // exceptions.
    EXPECT_THROW(t.insert(QVariantMap { { "B", 1 } }), std::out_of_range);
    EXPECT_THROW(t.insert(Row { 1, 2 }), std::invalid_argument);
}

// The check a reader makes of its patterns judges each as the search compiles it, with its message.
TEST(Server, PatternsAreCheckedAsTheSearchCompilesThem)
{
    // Valid and invalid patterns mixed, among them repeats of repeats, a trailing backslash, an
    // unclosed quote and a lone surrogate. None is marked as good or bad here, because the loop
    // takes the verdict from the regular expression engine itself.
    const QString patterns[] = { "SELECT .* FROM NORVA\\.EMPRESA", "([unclosed", "a{2,1}", "(?<n>x)\\k<n>",
        "[[:alpha:]]+", "\\p{Lu}ÇÃO", "*start", "x(?=y\\K)", QString(QChar(0xD800)), "(?i)ação|\\bnota\\b",
        // Patterns a scan finds valid without compiling them, and near ones it leaves to the compile.
        "^SELECT /\\*PRG #2101\\*/", "a\\.b$", "\\s+\\d?\\W*?.x++", "a**", "a*??", "^*x", "\\b+", "x\\",
        "\\x41", "\\é", "a$+", "te\\Qxt" };
    for (const QString& pattern : patterns) {
        // Built with the case-insensitive option because the verdict must be that of the
        // expression the search would really use.
        const QRegularExpression searched(pattern, QRegularExpression::CaseInsensitiveOption);
        const QString error = Server::patternError(pattern);
        EXPECT_EQ(error.isEmpty(), searched.isValid()) << pattern.toStdString();
        if (!searched.isValid()) {
            // The message must be the engine's own text, so a quick check that finds a pattern bad
            // still has to report the same words.
            EXPECT_EQ(error, searched.errorString()) << pattern.toStdString();
        }
    }
    const QRegularExpression kept = Server::compile("nota_entrada");
    EXPECT_TRUE(kept.match("SELECT * FROM NOTA_ENTRADA").hasMatch());
}

} // namespace

// Every value a row stores reads back as it was given: its type, its value, null or empty.
TEST(Row, KeepsEveryValueAsGivenThroughCopiesAndChanges)
{
    const QDate day(2024, 3, 9);
    const QTime time(8, 30, 15, 250);
    // Picked for what compact storage could lose: integers beyond 32 bits and one beyond the
    // signed 64-bit range, a null text next to an empty one, a character outside Latin-1, an
    // invalid date, a date before year 1, three kinds of time zone, bytes with a zero inside, and
    // nulls that still have a type.
    const std::vector<QVariant> values { QVariant(), QVariant(true), QVariant(-7), QVariant(4000000000u),
        QVariant(qlonglong(-1) << 40), QVariant(qulonglong(1) << 63), QVariant(-0.125), QVariant(QString()),
        QVariant(QStringLiteral("")), QVariant(QStringLiteral("Não cabe em Latin-1: €")), QVariant(day),
        QVariant(QDate()), QVariant(QDateTime(day, time)), QVariant(QDateTime(day, time, Qt::UTC)),
        QVariant(QDateTime(day, time, Qt::OffsetFromUTC, -3 * 3600)), QVariant(QDate(-4713, 1, 1)),
        QVariant::fromValue(*text::Decimal::fromPlainText(u"12.3450")), QVariant(QByteArray("\0x", 2)),
        QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<double>()) };
    // Plain equality is too weak here. Qt treats a null QString and an empty one as equal, and
    // compares date-times as instants whatever their time zone form, so both properties are
    // checked apart from the value.
    auto same = [](const QVariant& got, const QVariant& want) {
        return got.metaType() == want.metaType() && got.isNull() == want.isNull() && got == want
            && (want.typeId() != QMetaType::QString || got.toString().isNull() == want.toString().isNull())
            && (want.typeId() != QMetaType::QDateTime
                || got.toDateTime().timeSpec() == want.toDateTime().timeSpec());
    };
    Row row(values);
    ASSERT_EQ(row.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(row[i], values[i])) << values[i].toString().toStdString();
        EXPECT_EQ(row.typeId(i), values[i].typeId());
    }

    // Each cell takes the next value, so texts grow, shrink and come and go; a copy keeps the old.
    const Row before = row;
    // Reads from "values" and not from the row, so no cell depends on one already overwritten; the
    // last of the 20 cells wraps round to the first value.
    for (std::size_t i = 0; i < values.size(); ++i)
        row[i] = values[(i + 1) % values.size()];
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(row[i], values[(i + 1) % values.size()]));
        // The copy was made before the loop, so it must still hold every original value, although
        // the row it came from has changed in each cell.
        EXPECT_TRUE(same(before[i], values[i]));
    }
    EXPECT_FALSE(row == before);
    row.pop_back();
    row.push_back(values.front());
    EXPECT_TRUE(same(row.back(), values.front()));
    // The explicit size selects the constructor that makes two null cells; the braces on the other
    // side list the values themselves.
    EXPECT_EQ(Row(std::size_t(2)), (Row { QVariant(), QVariant() }));
    EXPECT_TRUE(Row().empty());

    // Built from typed values, a row holds what the same values as QVariants give.
    const Row typed = Row::of(-0.125, 7, QStringLiteral("Não"), QString(), QStringLiteral(""), true,
        QVariant(day), qlonglong(5), QVariant(QMetaType::fromType<double>()));
    // The same nine values wrapped by hand. Arguments that were already QVariants, the date and
    // the typed null, must be stored as what they contain and not wrapped a second time.
    const Row variants { QVariant(-0.125), QVariant(7), QVariant(QStringLiteral("Não")), QVariant(QString()),
        QVariant(QStringLiteral("")), QVariant(true), QVariant(day), QVariant(qlonglong(5)),
        QVariant(QMetaType::fromType<double>()) };
    // Stops on a difference in length, since the loop below indexes both rows by the size of the
    // first.
    ASSERT_EQ(typed.size(), variants.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(same(typed[i], variants[i]));
        EXPECT_EQ(typed.typeId(i), variants.typeId(i));
    }
    const Row copied = typed;
    EXPECT_EQ(copied, variants);
}
