/*
 * Checks the rewriting of a query's ORDER BY, first on plain lists of SQL lines and then on
 * queries and grids that are reopened with the new text. Marker lines divide the SQL: what stands
 * above the ordering marker is kept, and what follows it is replaced. The plain tests compare
 * whole lists of lines, so a lost, doubled or misplaced marker shows. The query tests use a
 * scripted server, which lets them look at the cursor during the open and make the open fail.
 */
#include "framework/ClausulasSQL.h"

#include <QStringList>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

QStringList linhas(const db::Lines& sql)
{
    return sql.List();
}

TEST(ClausulasSQL, OrdenaSQLPorCampoWrapsAnUnmarkedQueryAndKeepsAMarkedOneAboveTheMarker)
{
    db::Lines sql;
    // The last line ends in a line comment on purpose: a closing parenthesis added to that line
    // would be commented out, so ") X" has to stand on a line of its own.
    sql.Assign({ "SELECT NOME, CODIGO", "FROM NORVA_MAT.FORNECEDOR -- todos" });
    OrdenaSQLPorCampo(sql, "NOME");
    const QStringList esperado { "SELECT * FROM (SELECT NOME, CODIGO", "FROM NORVA_MAT.FORNECEDOR -- todos",
        ") X", kClausulaOrderBy, "ORDER BY \"NOME\"" };
    EXPECT_EQ(linhas(sql), esperado);

    // Once marked, any number of clicks only replaces what follows the marker.
    for (const char* campo : { "CODIGO", "NOME", "DATA_EMISSAO" })
        OrdenaSQLPorCampo(sql, campo);
    // The first four lines are the wrapped query up to and including the marker; three more clicks
    // must not wrap it again.
    QStringList depois = esperado.mid(0, 4);
    depois << "ORDER BY \"DATA_EMISSAO\"";
    EXPECT_EQ(linhas(sql), depois);

    // A quote inside the name is doubled, so A"B becomes "A""B" and cannot end the quoted name
    // early.
    EXPECT_EQ(CampoEntreAspas("A\"B"), "\"A\"\"B\"");
    OrdenaSQLPorCampo(sql, "X\"Y");
    EXPECT_EQ(sql[sql.Count() - 1], "ORDER BY \"X\"\"Y\"");
}

TEST(ClausulasSQL, AlternaOrdemTogglesTheDirectionOfTheSameColumnOnly)
{
    db::Lines sql;
    sql.Assign({ "SELECT * FROM T" });
    // Clicks in sequence on the same text. The third returns NOME to ascending; the fifth is
    // ascending as well, because CODIGO was the ordering in between and the earlier direction of
    // NOME is not remembered.
    const char* cliques[][2] = {
        { "NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */" },
        { "NOME", "ORDER BY \"NOME\" DESC /* ORDER DESC */" },
        { "NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */" },
        { "CODIGO", "ORDER BY \"CODIGO\" ASC /* ORDER ASC */" },
        { "NOME", "ORDER BY \"NOME\" ASC /* ORDER ASC */" },
    };
    for (const auto& [campo, ordem] : cliques) {
        AlternaOrdemSQLPorCampo(sql, campo);
        EXPECT_EQ(
            linhas(sql), QStringList({ "SELECT * FROM (SELECT * FROM T", ") X", kClausulaOrderBy, ordem }))
            << campo;
    }
}

TEST(ClausulasSQL, CliqueTituloAppendsTheWhereMarkerByTheFormsRule)
{
    using R = TRegraClausulaWhere;
    struct Caso {
        const char* nome;
        QStringList antes;
        R regra;
        QString direcao;
        QStringList depois;
    };
    const QString w = kClausulaWhere, o = kClausulaOrderBy;
    // SemOrderBy adds the WHERE marker when no ordering marker is found, SemWhere when the WHERE
    // marker itself is missing. The third and fourth cases start from the same text and differ
    // just in that. An empty direction leaves nothing after the field name.
    const Caso casos[] = {
        { "record form, unmarked", { "SELECT * FROM T" }, R::SemOrderBy, {},
            { "SELECT * FROM T", w, o, "ORDER BY \"NOME\"" } },
        { "record form, marked", { "SELECT * FROM T", w, o, "ORDER BY \"X\"" }, R::SemOrderBy, {},
            { "SELECT * FROM T", w, o, "ORDER BY \"NOME\"" } },
        { "record form, ordering without WHERE marker", { "SELECT * FROM T", o, "ORDER BY 1" }, R::SemOrderBy,
            {}, { "SELECT * FROM T", o, "ORDER BY \"NOME\"" } },
        { "list form, ordering without WHERE marker", { "SELECT * FROM T", o, "ORDER BY 1" }, R::SemWhere, {},
            { "SELECT * FROM T", w, o, "ORDER BY \"NOME\"" } },
        { "list form, WHERE marker kept", { "SELECT * FROM T", w, "AND A = :A", o, "ORDER BY 1" },
            R::SemWhere, "DESC", { "SELECT * FROM T", w, "AND A = :A", o, "ORDER BY \"NOME\" DESC" } },
        // The last marker is the one cut at; a marker on the first line is not looked at.
        { "two markers", { "SELECT * FROM T", o, "X", o, "Y" }, R::SemOrderBy, "ASC",
            { "SELECT * FROM T", o, "X", o, "ORDER BY \"NOME\" ASC" } },
        { "marker on first line", { o + " SELECT * FROM T" }, R::SemOrderBy, {},
            { o + " SELECT * FROM T", w, o, "ORDER BY \"NOME\"" } },
    };
    for (const auto& c : casos) {
        db::Lines sql;
        sql.Assign(c.antes);
        CliqueTituloSQL(sql, "NOME", c.regra, c.direcao);
        EXPECT_EQ(linhas(sql), c.depois) << c.nome;
    }
}

class OrdenacaoQuery : public ::testing::Test {
protected:
    OrdenacaoQuery()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        // Already marked, so the sorting routines replace the last line and do not wrap the query.
        query.SQL().Assign({ "SELECT NOME FROM T", kClausulaOrderBy, "ORDER BY 1" });
    }
    // The order of these members counts: the connection is built on the server, and destruction
    // runs the other way round.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    db::Query query { QString::fromLatin1(kDataBase) };
};

TEST_F(OrdenacaoQuery, OpensWithTheHourglassAndTellsTheFilterFormItsOrdering)
{
    bool ampulhetaAoAbrir = false;
    // The handler runs in the middle of the open, the one moment at which the hourglass can be
    // observed.
    server.addHandler("ORDER BY \"NOME\"", [&](db::scripted::Call&) {
        ampulhetaAoAbrir = ui::hourGlassShown();
        return db::scripted::Answer::result({ { "NOME", FieldType::String } }, { { QString("A") } });
    });
    QStringList lembrados;
    RegistraOrdenacaoFiltro(&query, [&](const QString& campo) { lembrados << campo; });

    OrdenaQueryPorCampo(query, "NOME");
    EXPECT_TRUE(query.Active());
    EXPECT_TRUE(ampulhetaAoAbrir);
    EXPECT_FALSE(ui::hourGlassShown());
    AlternaOrdemQueryPorCampo(query, "NOME");
    CliqueTituloQuery(query, "NOME", TRegraClausulaWhere::SemOrderBy);
    // Three sorting calls leave two notifications, and the field arrives already quoted, without a
    // direction.
    EXPECT_EQ(lembrados, QStringList({ "\"NOME\"", "\"NOME\"" }));

    RemoveOrdenacaoFiltro(&query);
    OrdenaQueryPorCampo(query, "NOME");
    EXPECT_EQ(lembrados.size(), 2);
}

TEST_F(OrdenacaoQuery, AFailedOpenReachesTheCallerWithTheCursorBackAndTheNewOrderingKept)
{
    server.addError("ORDER BY", "ORA-00904: \"NOMEX\": identificador inválido");
    bool lembrado = false;
    RegistraOrdenacaoFiltro(&query, [&](const QString&) { lembrado = true; });
    using Ordena = void (*)(db::Query&);
    // Lambdas without captures convert to one function pointer type, which lets routines with
    // different parameters share the loop.
    const Ordena rotinas[] = {
        [](db::Query& q) { OrdenaQueryPorCampo(q, "NOMEX"); },
        [](db::Query& q) { AlternaOrdemQueryPorCampo(q, "NOMEX"); },
        [](db::Query& q) { CliqueTituloQuery(q, "NOMEX", TRegraClausulaWhere::SemWhere, "ASC"); },
    };
    for (auto rotina : rotinas) {
        EXPECT_THROW(rotina(query), db::Error);
        EXPECT_FALSE(ui::hourGlassShown());
        EXPECT_FALSE(query.Active());
        // Compared by its beginning, since two of the routines write a direction after the field.
        EXPECT_TRUE(query.SQL()[query.SQL().Count() - 1].startsWith("ORDER BY \"NOMEX\""));
    }
    // The filter form is told nothing about an ordering whose open failed.
    EXPECT_FALSE(lembrado);
    // The callback refers to a local variable, while the query lives on in the fixture; it has to
    // be unregistered before the test returns.
    RemoveOrdenacaoFiltro(&query);
}

} // namespace

namespace {

TEST_F(OrdenacaoQuery, ATitleClickOrdersTheGridsQueryByTheColumnsField)
{
    // No rows are needed: the field definitions are what the columns bind to.
    server.addResult(
        "SELECT NOME FROM T", { { "NOME", FieldType::String }, { "DATA_EMISSAO", FieldType::Date } }, {});
    ui::Form form(nullptr);
    db::DataSource fonte(&query);
    ui::DBGrid grade(&form, "DBGrid1");
    grade.SetDataSource(&fonte);
    query.Open();
    grade.AddColumn("NOME");
    grade.AddColumn("DATA_EMISSAO");

    OrdenaGridPorColuna(grade.Columns(1));
    EXPECT_EQ(query.SQL().List(),
        QStringList({ "SELECT NOME FROM T", kClausulaOrderBy, "ORDER BY \"DATA_EMISSAO\"" }));
    EXPECT_TRUE(query.Active());
    // The text has the ordering marker but no WHERE marker; under SemWhere the missing one is put
    // in above the ordering.
    CliqueTituloColuna(grade.Columns(0), TRegraClausulaWhere::SemWhere);
    EXPECT_EQ(query.SQL().List(),
        QStringList({ "SELECT NOME FROM T", kClausulaWhere, kClausulaOrderBy, "ORDER BY \"NOME\"" }));
}

} // namespace
