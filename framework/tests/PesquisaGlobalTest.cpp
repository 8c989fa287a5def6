// The lookup dialogs, driven as a person drives them against a scripted server that filters its
// rows by the bound search value.

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/ClausulasSQL.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Call;
using db::scripted::Row;
using namespace ui;

// The supplier handler in the fixture reads the column names out of this text by splitting at a
// comma and one blank, so the list has to keep exactly that spacing.
const QString kFornecedores = QStringLiteral("SELECT CODIGO, NOME, ATIVO FROM NORVA_MAT.FORNECEDOR");

// A LIKE pattern or a comparison applied to a text as the server would.
bool Satisfaz(const QString& valor, const QString& operador, const QString& padrao)
{
    // As on Oracle, an empty text is null and satisfies nothing.
    if (valor.isEmpty() || padrao.isEmpty())
        return false;
    // The pattern becomes an anchored regular expression: "%ila" splits into "" and "ila" and is
    // joined to "^.*ila$". Each part is escaped, so a dot or parenthesis in the search text
    // matches only itself. The comparison is case-sensitive, and only the percent sign acts as a
    // wildcard.
    if (operador == QLatin1String("LIKE")) {
        QStringList partes = padrao.split(u'%');
        for (QString& parte : partes)
            parte = QRegularExpression::escape(parte);
        return QRegularExpression(u'^' + partes.join(QStringLiteral(".*")) + u'$').match(valor).hasMatch();
    }
    if (operador == QLatin1String("="))
        return valor == padrao;
    if (operador == QLatin1String("<>"))
        return valor != padrao;
    // An operator not covered above keeps no row, so a dialog that sends one fails on its row
    // count.
    return false;
}

// Shared setting of the dialog tests: a scripted server with one supplier table, a host that plays
// the person's part while a modal form is open, and a list of the exceptions that reached the
// handler. Tests register what the host should expect first and call Open afterwards, since Open
// returns only when the dialog has closed.
class Pesquisas : public ::testing::Test {
protected:
    // The connection is built on the server and the handler writes into errors, so the order in
    // which the members are declared matters.
    Pesquisas()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        // Queries find the database by the name kDataBase and not through this object, so it is
        // attached before a test creates a dialog or a query.
        database.Attach(connection);
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };

        // The handler below reads CODIGO, NOME and ATIVO by position (2, 3 and 4), so a new column
        // belongs at the end. The rows differ on purpose: 10 has an accent and an apostrophe in
        // its name, 12 has a similar name without them and is inactive, and 13 has no name.
        server.addTable({ QStringLiteral("FORNECEDOR"),
            { { "ROWID", FieldType::String }, { "SEL", FieldType::Float }, { "CODIGO", FieldType::Float },
                { "NOME", FieldType::String, 40 }, { "ATIVO", FieldType::Float } },
            { { "AAA1", 0.0, 10.0, QStringLiteral("João D'Ávila"), 1.0 },
                { "AAA2", 0.0, 11.0, QStringLiteral("Maria Silva"), 1.0 },
                { "AAA3", 0.0, 12.0, QStringLiteral("José Davila"), 0.0 },
                { "AAA4", 0.0, 13.0, QString(), 1.0 } } });
        // Any SELECT on the suppliers: the columns it names, the rows its search condition and flag keep.
        server.addHandler(QStringLiteral("FROM NORVA_MAT.FORNECEDOR"), [](Call& call) {
            // The answer is built in steps: fail on the column "X", read the column list, read the
            // search condition and the flag from the SQL text, filter the rows, then cut them down
            // to the named columns.
            auto& tabela = call.table(QStringLiteral("FORNECEDOR"));
            const QString texto = call.text();
            if (texto.contains(QLatin1String("\"X\"")))
                return db::scripted::Answer::failure(
                    QStringLiteral("ORA-00904: \"X\": identificador inválido"));
            // The class excludes the asterisk and parentheses, so in "SELECT * FROM (SELECT
            // CODIGO, ..." the outer SELECT cannot match and the caller's inner list is captured.
            static const QRegularExpression colunas(QStringLiteral("SELECT ([^*()]*?) FROM NORVA_MAT"));
            // Without a match the capture is empty and split still returns one empty string; it is
            // removed so that no column with an empty name is asked for.
            QStringList nomes = colunas.match(texto).captured(1).split(QStringLiteral(", "));
            if (nomes.size() == 1 && nomes[0].isEmpty())
                nomes.clear();
            // Matches only the condition the newer dialogs write, with the column in quotes.
            // Conditions on an unquoted column, such as UPPER(NOME) or CODIGO >=, are recognised
            // further down by the name of their parameter.
            static const QRegularExpression condicao(
                QStringLiteral("WHERE (Upper|Lower)?\\(?\"(\\w+)\"\\)? (LIKE|=|<>) :(\\w+)"));
            const auto m = condicao.match(texto);
            // The digit after ATIVO = decides which rows stay; without this condition active and
            // inactive rows are both returned.
            static const QRegularExpression flag(QStringLiteral("AND ATIVO = (\\d)"));
            const auto f = flag.match(texto);
            const auto linhas = tabela.find([&](const Row& r) {
                if (m.hasMatch()) {
                    // The case function is applied to the column value only. The bound value is
                    // compared as it arrived, so a dialog that writes Upper but binds "%d'ávila%"
                    // finds nothing.
                    QString valor = r[tabela.column(m.captured(2))].toString();
                    valor = m.captured(1) == QLatin1String("Upper") ? valor.toUpper()
                        : m.captured(1) == QLatin1String("Lower")   ? valor.toLower()
                                                                    : valor;
                    if (!Satisfaz(valor, m.captured(3), call.value(m.captured(4)).toString()))
                        return false;
                }
                // The older lookups write UPPER(NOME) themselves, so the name is always put in
                // capitals here and the bound pattern has to be in capitals too.
                if (call.hasParam(QStringLiteral("WordSearch"))
                    && !Satisfaz(r[3].toString().toUpper(), QStringLiteral("LIKE"),
                        call.value(QStringLiteral("WordSearch")).toString()))
                    return false;
                // The caller's own lower limit for CODIGO, applied in addition to the search
                // condition; it shows in the row count when a dialog loses the value.
                if (call.hasParam(QStringLiteral("pCodigoMinimo"))
                    && r[2].toDouble() < call.value(QStringLiteral("pCodigoMinimo")).toDouble())
                    return false;
                return !f.hasMatch() || r[4].toInt() == f.captured(1).toInt();
            });
            // The ORDER BY clause is not evaluated, so the tests check ordering by the SQL text
            // and not by the sequence of the rows.
            return tabela.select(linhas, nomes);
        });
    }
    // Runs after each test, so a complaint of the host fails a test whose body passed. The macro
    // also keeps the exception inside the destructor, where letting it out would end the program.
    ~Pesquisas() override { EXPECT_NO_THROW(host.verify()); }

    // Needs at least one statement in the log, since back() on an empty one is undefined. It
    // returns a copy, which later statements do not change.
    db::scripted::LogEntry ultima() const { return server.statements().back(); }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ScriptedHost host;
    // Declared before the handler that appends to it, so it is destroyed after the handler.
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
};

// Each case sets the case button, the operator and the text, searches, and compares the condition,
// the bound value and the number of rows. All cases run in one open dialog, so they also show that
// a new search replaces the one before it.
TEST_F(Pesquisas, PesquisaGlobal2WrapsTheSelectAndBindsTheSearchValueByCaseAndOperator)
{
    TF_PesquisaGlobal2 dialogo(nullptr);
    struct Caso {
        // The component name of the button, used to look it up in the dialog.
        const char* radio;
        const char* operador;
        QString texto;
        QString where;
        QString valor;
        int linhas;
    };
    // The blanks around the first text are trimmed and "D'ÁVILA" fits row 10 only, because row 12
    // has neither accent nor apostrophe. "jo%" fits 10 and 12, and so does "%ila". The last text
    // contains quotes and stays one plain value; it differs from the three names present, while
    // the null name of row 13 satisfies no comparison, which gives 3 and not 4.
    const Caso casos[] = {
        { "RadioMaiuscula", "Contendo", " d'ávila ", "WHERE Upper(\"NOME\") LIKE :pPesquisa", "%D'ÁVILA%",
            1 },
        { "RadioMinuscula", "Iniciado", "JO", "WHERE Lower(\"NOME\") LIKE :pPesquisa", "jo%", 2 },
        { "RadioIdentico", "Finalizado", "ila", "WHERE \"NOME\" LIKE :pPesquisa", "%ila", 2 },
        { "RadioIdentico", "=", "Maria Silva", "WHERE \"NOME\" = :pPesquisa", "Maria Silva", 1 },
        { "RadioIdentico", "<>", "x' OR '1'='1", "WHERE \"NOME\" <> :pPesquisa", "x' OR '1'='1", 3 },
    };
    QVariant resultado;
    // The lambda runs inside the Open call further down, while the dialog is shown.
    host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](Form&) {
        EXPECT_EQ(dialogo.ComboBox1.Text(), "NOME");
        EXPECT_EQ(dialogo.ComboBox2.Text(), "Finalizado");
        EXPECT_EQ(dialogo.ActiveControl(), &dialogo.Word_Search);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.where.toStdString());
            person::click(*dialogo.find<RadioButton>(QString::fromLatin1(caso.radio)));
            person::choose(dialogo.ComboBox2, QString::fromUtf8(caso.operador));
            person::fill(dialogo.Word_Search, caso.texto);
            person::click(dialogo.B_Pesquisa);
            const QStringList sql = dialogo.Query.SQL().List();
            // The first three lines are the opening of the wrapper, the caller's SELECT and the
            // closing parenthesis. Comparing everything after them shows that exactly one
            // condition stands between the two markers.
            EXPECT_EQ(sql.mid(3), (QStringList { kClausulaWhere, caso.where, kClausulaOrderBy }));
            // ASSERT leaves the lambda here when the count is wrong, so params[0] is not read from
            // an empty list.
            ASSERT_EQ(ultima().params.size(), 1u);
            EXPECT_EQ(ultima().params[0].type, db::ParamType::String);
            EXPECT_EQ(ultima().params[0].value, caso.valor);
            EXPECT_EQ(dialogo.Query.RecordCount(), caso.linhas);
        }
        // A title click orders below the marker and keeps the search condition.
        person::click(dialogo.RadioMaiuscula);
        person::choose(dialogo.ComboBox2, QStringLiteral("Contendo"));
        person::fill(dialogo.Word_Search, QStringLiteral("D'ÁVILA"));
        person::click(dialogo.B_Pesquisa);
        // The event is called directly, with the column object the grid would pass; Columns counts
        // from 0, so this is CODIGO.
        dialogo.DBGrid1.OnTitleClick(dialogo.DBGrid1.Columns(0));
        EXPECT_EQ(dialogo.Query.SQL().List().mid(4),
            (QStringList {
                "WHERE Upper(\"NOME\") LIKE :pPesquisa", kClausulaOrderBy, "ORDER BY \"CODIGO\"" }));
        // Still one row: the search value was bound again when the ordering changed the SQL.
        EXPECT_EQ(dialogo.Query.RecordCount(), 1);
        person::click(dialogo.B_OK);
    });
    // The numbers are the result column (1, CODIGO), the column searched at first (2, NOME) and
    // the operator (3, "Finalizado" in this dialog), all counted from 1.
    resultado = dialogo.Open(kFornecedores, 1, 2, 3, pgWordSearch);
    EXPECT_EQ(resultado.toDouble(), 10.0);
    // The first statement has nothing below either marker, so the dialog opens with the unfiltered
    // list.
    EXPECT_EQ(server.statements().front().sql,
        QStringLiteral("SELECT * FROM (\n") + kFornecedores
            + QStringLiteral("\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */"));
    EXPECT_FALSE(dialogo.Query.Active());

    // Without the search panel; cancelling gives null.
    host.expectForm(QStringLiteral("TF_PesquisaGlobal2"), [&](Form& f) {
        EXPECT_FALSE(dialogo.Panel1.Visible());
        EXPECT_FALSE(dialogo.Pesquisar1.Enabled());
        person::press(f, QStringLiteral("Esc"));
    });
    EXPECT_TRUE(dialogo.Open(kFornecedores, 1, 2, 3, pgSingle).isNull());
    EXPECT_TRUE(errors.isEmpty());
}

// Covers the positions a caller passes when ROWID is part of the SELECT, and the dialog closing by
// itself as soon as a search leaves one row.
TEST_F(Pesquisas, PesquisaGlobal5ConfirmsAOneRowSearchAndKeepsRowidOutOfSight)
{
    const QString sql = QStringLiteral("SELECT ROWID, CODIGO, NOME FROM NORVA_MAT.FORNECEDOR");
    TF_PesquisaGlobal5 dialogo(nullptr);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](Form&) {
        // DefaultField 3 counts ROWID: NOME; operator 3 is "Contendo" here.
        EXPECT_EQ(dialogo.ComboBox1.Items(), (QStringList { "CODIGO", "NOME" }));
        EXPECT_EQ(dialogo.ComboBox1.Text(), "NOME");
        EXPECT_EQ(dialogo.ComboBox2.Text(), "Contendo");
        EXPECT_FALSE(dialogo.Query.FieldByName(QStringLiteral("ROWID"))->Visible());
        // Accepts a grid without a ROWID column as well as one that has it hidden.
        for (int i = 0; i < dialogo.DBGrid1.ColumnCount(); ++i) {
            if (dialogo.DBGrid1.Columns(i)->FieldName() == QLatin1String("ROWID")) {
                EXPECT_FALSE(dialogo.DBGrid1.Columns(i)->Visible());
            }
        }
        // The search button is disabled while the box is empty and becomes enabled by typing.
        EXPECT_FALSE(dialogo.B_Localiza.Enabled());
        person::type(dialogo.Word_Search, QStringLiteral("VILA"));
        EXPECT_TRUE(dialogo.B_Localiza.Enabled());
        // Two rows: the dialog stays, on the first one.
        person::click(dialogo.B_Localiza);
        // In capitals the names of rows 10 and 12 both contain "VILA"; the name of row 11 has the
        // letters in another order.
        EXPECT_EQ(dialogo.Query.RecordCount(), 2);
        EXPECT_EQ(dialogo.Query.RecNo(), 1);
        EXPECT_EQ(dialogo.ModalResult(), mrNone);
        // One row: it closes with that row.
        person::fill(dialogo.Word_Search, QStringLiteral("'ÁV"));
        // Only row 10 contains an apostrophe followed by "ÁV", so this click ends the dialog and
        // no click on B_OK follows.
        person::click(dialogo.B_Localiza);
    });
    // ResultField 2 counts ROWID too: CODIGO.
    EXPECT_EQ(dialogo.Open(sql, 2, 3, 3, pgWordSearch, QStringLiteral(" NOME ")).toDouble(), 10.0);
    // Only the statements that mention the search parameter are considered, and the last of them
    // is the search that closed the dialog.
    const auto busca = server.statements(QStringLiteral("pPesquisa")).back();
    EXPECT_EQ(busca.params[0].value, QStringLiteral("%'ÁV%"));
    // The order column was passed as " NOME " and arrives trimmed and quoted, below the marker and
    // unaffected by the search.
    EXPECT_TRUE(busca.sql.endsWith(QLatin1String("/* Clausula ORDER BY */\nORDER BY \"NOME\"")));
    EXPECT_TRUE(errors.isEmpty());
}

// A value supplied by the caller has to be sent again with every statement: on opening, after a
// search and after a title click, in both newer dialogs.
TEST_F(Pesquisas, CallersValuesStayBoundThroughTheDialogsSearchAndOrdering)
{
    const QString sql = QStringLiteral(
        "SELECT ROWID, CODIGO, NOME FROM NORVA_MAT.FORNECEDOR WHERE CODIGO >= :pCodigoMinimo");
    // The limit 11 leaves out row 10, so losing it would change the counts below.
    const ValoresPesquisa valores { { QStringLiteral("pCodigoMinimo"), 11 } };
    // Returns the caller's value as bound in the latest statement, or 0 when the parameter is
    // missing, which fails the comparison with 11. It also checks that the number was not written
    // into the SQL text.
    auto ligado = [this] {
        const auto ultimo = ultima();
        EXPECT_FALSE(ultimo.sql.contains(QLatin1String("11")));
        for (const auto& p : ultimo.params)
            if (p.name == QLatin1String("pCodigoMinimo"))
                return p.value.toInt();
        return 0;
    };
    TF_PesquisaGlobal5 dialogo(nullptr);
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](Form&) {
        EXPECT_EQ(ligado(), 11);
        // Rows 11, 12 and 13. Row 13 is included because no search condition applies yet; the
        // search for "S" then drops its null name and leaves 2.
        EXPECT_EQ(dialogo.Query.RecordCount(), 3);
        person::type(dialogo.Word_Search, QStringLiteral("S"));
        person::click(dialogo.B_Localiza);
        EXPECT_EQ(ligado(), 11);
        EXPECT_EQ(dialogo.Query.RecordCount(), 2);
        dialogo.DBGrid1.OnTitleClick(dialogo.DBGrid1.Columns(1));
        EXPECT_EQ(ligado(), 11);
        EXPECT_EQ(dialogo.Query.RecordCount(), 2);
        person::click(dialogo.B_OK);
    });
    // The rows left are 11 and 12 and nobody moved the cursor, so B_OK returns the CODIGO of the
    // first.
    EXPECT_EQ(dialogo.Open(sql, 2, 3, 3, pgWordSearch, QString(), valores).toDouble(), 11.0);

    TF_PesquisaGlobal5Report relatorio(nullptr);
    relatorio.parametrosPesquisa.Sql = QString(sql).remove(QStringLiteral("ROWID, "));
    relatorio.parametrosPesquisa.Valores = valores;
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
        EXPECT_EQ(ligado(), 11);
        person::fill(relatorio.Word_Search, QStringLiteral("S"));
        person::click(relatorio.B_Localiza);
        EXPECT_EQ(ligado(), 11);
        // Row 12 is inactive and still counted: this SELECT has no ATIVO column and the dialog
        // adds no flag condition.
        EXPECT_EQ(relatorio.Query.RecordCount(), 2);
        person::click(relatorio.B_Cancela);
    });
    EXPECT_FALSE(relatorio.Open().has_value());
    EXPECT_TRUE(errors.isEmpty());
}

// This dialog takes a finished query with its own :WordSearch parameter instead of SQL text to
// wrap, and afterwards offers the chosen row through GetResults.
TEST_F(Pesquisas, PesquisaGlobalBindsWordSearchAndKeepsTheChosenRow)
{
    TF_PesquisaGlobal dialogo(nullptr);
    // Sets the query and both options again before each Open. ResultField 2 is NOME, counted from
    // 1.
    auto prepara = [&] {
        dialogo.Query.SQL().Assign({ QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.FORNECEDOR"),
            QStringLiteral("WHERE UPPER(NOME) LIKE :WordSearch") });
        dialogo.ResultField = 2;
        dialogo.WordSearch = true;
    };
    prepara();
    host.expectForm(QStringLiteral("TF_PesquisaGlobal"), [&](Form&) {
        // Shown with an empty box: every row whose searched column is not null.
        EXPECT_EQ(dialogo.Query.ParamByName(QStringLiteral("WordSearch"))->AsString(), "%%");
        EXPECT_EQ(dialogo.Query.RecordCount(), 3);
        person::click(dialogo.RadioButton2);
        person::fill(dialogo.Word_Search, QStringLiteral(" maria "));
        person::click(dialogo.B_Pesquisa);
        // RadioButton2 searches from the start of the name, so there is no leading percent sign;
        // the text was trimmed and put in capitals.
        EXPECT_EQ(ultima().params[0].value, QStringLiteral("MARIA%"));
        EXPECT_EQ(dialogo.Query.RecordCount(), 1);
        person::click(dialogo.B_OK);
    });
    EXPECT_EQ(dialogo.Open().toString(), QStringLiteral("Maria Silva"));
    // GetResults counts columns from 1 and gives null beyond the last; the query has two columns,
    // so 3 is outside.
    EXPECT_EQ(dialogo.GetResults(1).toDouble(), 11.0);
    EXPECT_EQ(dialogo.GetResults(2).toString(), QStringLiteral("Maria Silva"));
    EXPECT_TRUE(dialogo.GetResults(3).isNull());

    prepara();
    host.expectForm(QStringLiteral("TF_PesquisaGlobal"), mrCancel);
    EXPECT_TRUE(dialogo.Open().isNull());
    // Cancelling makes Open return null but leaves the row of the earlier confirmed call in
    // GetResults, so only the return value tells the two outcomes apart.
    EXPECT_EQ(dialogo.GetResults(1).toDouble(), 11.0);
}

TEST_F(Pesquisas, TitleClickOfTheOlderLookupTogglesAndRecoversFromAFailure)
{
    // A query without a dialog. The test never opens it itself; the first call that orders it
    // does.
    db::Query query(QString::fromLatin1(kDataBase));
    query.SQL().Assign({ QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.FORNECEDOR"),
        QStringLiteral("where UPPER(NOME) LIKE :WordSearch") });
    query.ParamByName(QStringLiteral("WordSearch"))->SetAsString(QStringLiteral("%A%"));
    // Both sides are compared after folding white space, so the line breaks do not matter.
    const QString base = QStringLiteral(
        "SELECT CODIGO, NOME FROM NORVA_MAT.FORNECEDOR\n where UPPER(NOME) LIKE :WordSearch");
    // The steps build on each other: the same column again goes from ASC to DESC and back, and
    // another column starts with ASC.
    const QString passos[][2] = {
        { "NOME", " order by \"NOME\" ASC /* ORDER ASC */" },
        { "NOME", " order by \"NOME\" DESC /* ORDER DESC */" },
        { "NOME", " order by \"NOME\" ASC /* ORDER ASC */" },
        { "CODIGO", " order by \"CODIGO\" ASC /* ORDER ASC */" },
    };
    for (const auto& [campo, ordem] : passos) {
        AlternaOrdemGridPorColuna(query, campo);
        EXPECT_EQ(db::sqltext::foldWhiteSpace(query.SQL().Text()), db::sqltext::foldWhiteSpace(base + ordem))
            << campo.toStdString();
        // Changing the SQL must not lose the value bound before the first step.
        EXPECT_EQ(ultima().params[0].value, QStringLiteral("%A%"));
    }

    const QString antes = query.SQL().Text();
    // The server rejects the column "X". The message is answered with mrOk, Abort is thrown, and
    // the query must be left open with its earlier SQL and the normal cursor.
    host.expectMessage(QStringLiteral("Erro no filtro!"), mrOk, mtError);
    EXPECT_THROW(AlternaOrdemGridPorColuna(query, QStringLiteral("X")), ui::Abort);
    EXPECT_EQ(query.SQL().Text(), antes);
    EXPECT_TRUE(query.Active());
    EXPECT_FALSE(hourGlassShown());
}

// --- TF_PesquisaGlobal5Report ------------------------------------------------------------------

TEST_F(Pesquisas, MultipleSelectionDialogWithOnlyTheSqlListsActiveRowsAndStartsOverAfterCancel)
{
    TF_PesquisaGlobal5Report dialogo(nullptr);
    // Only Sql is set, so the default column, the operator and the flag field are the dialog's own
    // defaults.
    dialogo.parametrosPesquisa.Sql = kFornecedores;
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
        EXPECT_TRUE(dialogo.pnlAtivo.Visible());
        EXPECT_FALSE(dialogo.pnlMultiplasSelecao.Visible());
        EXPECT_EQ(dialogo.ComboBox1.Items(), (QStringList { "CODIGO", "NOME" }));
        EXPECT_EQ(dialogo.ComboBox2.Text(), "Contendo");
        // The automatic search: empty text, "Contendo" on NOME, active rows only.
        const auto busca = ultima();
        // The flag condition stands below the ORDER BY marker, which works because the marker is
        // only a comment and no ordering follows it.
        EXPECT_TRUE(busca.sql.endsWith(QLatin1String(
            "WHERE Upper(\"NOME\") LIKE :pPesquisa\n/* Clausula ORDER BY */\n AND ATIVO = 1 ")));
        EXPECT_EQ(busca.params[0].value, QStringLiteral("%%"));
        // Rows 10 and 11. Row 12 is inactive, and the null name of row 13 does not satisfy even
        // "%%".
        EXPECT_EQ(dialogo.Query.RecordCount(), 2);

        // Both flags cleared: refused, the list as it was.
        const std::size_t enviados = server.statements().size();
        person::click(dialogo.chkAtivos);
        EXPECT_EQ(server.statements().size(), enviados);
        EXPECT_EQ(dialogo.Query.RecordCount(), 2);
        // Both ticked: no flag condition.
        person::click(dialogo.chkAtivos);
        person::click(dialogo.chkInativos);
        EXPECT_TRUE(ultima().sql.endsWith(QLatin1String("/* Clausula ORDER BY */\n")));
        // The inactive row 12 joins the list; row 13 stays out because the condition on NOME still
        // applies.
        EXPECT_EQ(dialogo.Query.RecordCount(), 3);
        person::click(dialogo.B_Cancela);
    });
    host.expectMessage(
        QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), mrOk, mtInformation);
    EXPECT_FALSE(dialogo.Open().has_value());
    // The parameters are back at their defaults after the dialog closed, so Sql has to be assigned
    // again before the next Open.
    EXPECT_TRUE(dialogo.parametrosPesquisa.Sql.isEmpty());
    EXPECT_EQ(dialogo.parametrosPesquisa.DefaultField.toInt(), 2);
    EXPECT_TRUE(errors.isEmpty());
}

// With utilizaMultiplasSelecao the result is the CODIGO of each ticked row, and the ticks live in
// the SEL column of the query.
TEST_F(Pesquisas, MultipleSelectionReturnsTheTickedRows)
{
    const QString sql = QStringLiteral("SELECT SEL, CODIGO, NOME FROM NORVA_MAT.FORNECEDOR");
    TF_PesquisaGlobal5Report dialogo(nullptr);
    // Opens the dialog once with fresh parameters, checks its layout, lets marca set the ticks and
    // confirms. The same dialog object serves all four runs, so ticks left over from an earlier
    // run would show in the next result.
    auto abre = [&](const std::function<void()>& marca) {
        dialogo.parametrosPesquisa.Sql = sql;
        dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
            EXPECT_FALSE(dialogo.pnlAtivo.Visible());
            EXPECT_TRUE(dialogo.pnlMultiplasSelecao.Visible());
            EXPECT_EQ(dialogo.ComboBox1.Items(), (QStringList { "CODIGO", "NOME" }));
            EXPECT_EQ(dialogo.Query.RecordCount(), 3);
            EXPECT_TRUE(dialogo.grdColunSelecionado.Visible());
            EXPECT_EQ(dialogo.grdColunSelecionado.FieldName(), "SEL");
            EXPECT_TRUE(dialogo.grdColunSelecionado.Caption().trimmed().isEmpty());
            marca();
            person::click(dialogo.B_OK);
        });
        return dialogo.Open();
    };
    // The person ticks a row in the tick column.
    auto marcaLinha = [&](int recNo) {
        // Records count from 1 and grid rows from 0, so marcaLinha(3) focuses row 2, which holds
        // CODIGO 12.
        dialogo.cxGrid1DBTableView1.SetFocusedRowIndex(recNo - 1);
        dialogo.cxGrid1DBTableView1.SetFocusedColumn(&dialogo.grdColunSelecionado);
        person::press(dialogo.cxGrid1, QStringLiteral("Space"));
        EXPECT_EQ(dialogo.Query.FieldByName(QStringLiteral("SEL"))->AsInteger(), 1);
        // The tick is posted at once; the query is not left in edit state, waiting for a change of
        // row.
        EXPECT_EQ(dialogo.Query.State(), db::DataSetState::Browse);
    };

    // Ticked in the order 3, 1 but returned in the order of the list.
    EXPECT_EQ(abre([&] {
        marcaLinha(3);
        marcaLinha(1);
    }),
        (QStringList { "10", "12" }));
    // Confirming without a tick gives an empty list, which is different from the missing value
    // returned after cancelling.
    EXPECT_EQ(abre([] {}), QStringList());
    // Row 2 is ticked, so inverting leaves rows 1 and 3. The cursor is moved to record 3 first to
    // show that going through the rows brings it back there.
    EXPECT_EQ(abre([&] {
        marcaLinha(2);
        dialogo.Query.SetRecNo(3);
        person::click(dialogo.b_InverterSelecao);
        EXPECT_EQ(dialogo.Query.RecNo(), 3);
    }),
        (QStringList { "10", "12" }));
    // Clearing must undo the ticks of all rows, or 10 and 12 would be returned as well.
    EXPECT_EQ(abre([&] {
        person::click(dialogo.b_SelecionarTodos);
        person::click(dialogo.b_DesmarcarTodos);
        marcaLinha(2);
    }),
        QStringList { "11" });
    // Nothing reached the database but the SELECTs.
    for (const auto& enviado : server.statements())
        EXPECT_TRUE(enviado.text.startsWith(QLatin1String("SELECT"))) << enviado.text.toStdString();
}

TEST_F(Pesquisas, OneRowResultClosesAtOnceWithEveryColumn)
{
    TF_PesquisaGlobal5Report dialogo(nullptr);
    dialogo.parametrosPesquisa.Sql = QStringLiteral("SELECT SEL, CODIGO, NOME FROM NORVA_MAT.FORNECEDOR");
    dialogo.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // With operator 4 the text is bound without percent signs, as the check of the bound value
    // below shows.
    dialogo.parametrosPesquisa.DefaultOperator = 4;
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
        person::fill(dialogo.Word_Search, QStringLiteral("joão d'ávila"));
        person::click(dialogo.B_Localiza);
    });
    // The automatic search on show finds several rows; the typed one finds one and closes.
    EXPECT_EQ(dialogo.Open(), (QStringList { "0", "10", "João D'Ávila" }));
    EXPECT_EQ(ultima().params[0].value, QStringLiteral("JOÃO D'ÁVILA"));

    // Single selection: every column of the chosen row. The box keeps its text, so the search on
    // show would find that one row again.
    dialogo.Word_Search.Clear();
    dialogo.parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.FORNECEDOR");
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
        // Record 2 is CODIGO 11; the double click confirms the current row as B_OK would.
        dialogo.Query.SetRecNo(2);
        dialogo.cxGrid1DBTableView1.OnDblClick(&dialogo.cxGrid1DBTableView1);
    });
    EXPECT_EQ(dialogo.Open(), (QStringList { "11", "Maria Silva" }));
}

// Uses a result with more columns than the grid shows, to check which are visible, how rows are
// coloured, and that hidden columns are still returned.
TEST_F(Pesquisas, ReportLookupShowsNineDataColumnsAndColoursItsRows)
{
    std::vector<db::Column> colunas;
    QStringList nomes;
    // nomes receives C1 to C11 only; ATIVO is added to the columns afterwards because it must not
    // appear among the searchable names.
    for (int i = 1; i <= 11; ++i) {
        nomes << QStringLiteral("C%1").arg(i);
        colunas.push_back({ nomes.back(), FieldType::Float });
    }
    colunas.push_back({ "ATIVO", FieldType::Float });
    std::vector<Row> linhas;
    for (const double ativo : { 1.0, 0.0, 1.0 }) {
        Row linha;
        for (int i = 1; i <= 11; ++i)
            linha.push_back(double(linhas.size() * 100 + i));
        linha.push_back(ativo);
        linhas.push_back(linha);
    }
    // The pattern is a regular expression, hence the escaped dot. The same three rows come back
    // whatever condition the dialog adds.
    server.addResult(QStringLiteral("FROM NORVA_MAT\\.MATERIAL"), colunas, linhas);

    TF_PesquisaGlobal5Report dialogo(nullptr);
    dialogo.parametrosPesquisa.Sql
        = QStringLiteral("SELECT * FROM NORVA_MAT.MATERIAL WHERE ATIVO IS NOT NULL");
    auto& visao = dialogo.cxGrid1DBTableView1;
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form&) {
        // The first nine data columns show; every column stays searchable.
        QStringList mostradas;
        for (const GridDBColumn* coluna : visao.visibleColumns())
            mostradas << coluna->FieldName();
        EXPECT_EQ(mostradas, nomes.mid(0, 9));
        EXPECT_FALSE(dialogo.grdColunSelecionado.Visible());
        EXPECT_EQ(dialogo.grdAtivo.FieldName(), "ATIVO");
        EXPECT_FALSE(dialogo.grdAtivo.Visible());
        EXPECT_EQ(dialogo.ComboBox1.Items(), nomes);
        // The row indexes used below are valid only with three rows, so the lambda stops here
        // otherwise.
        ASSERT_EQ(visao.RowCount(), 3);

        // The focused row in white on dark blue, an inactive row in red, an active one in black.
        visao.SetFocusedRowIndex(0);
        const struct {
            int linha;
            TColor fundo;
            TColor texto;
        } cores[] = {
            { 0, 6956042, clWhite },
            { 1, clWindow, clRed },
            { 2, clWindow, clBlack },
        };
        // Two columns are checked for each row, since the colour belongs to the row and not to a
        // single cell.
        for (const auto& c : cores)
            for (const GridDBColumn* coluna :
                { &dialogo.cxGrid1DBTableView1Column2, &dialogo.cxGrid1DBTableView1Column10 }) {
                SCOPED_TRACE(c.linha);
                const GridCellDraw celula = visao.cellDraw(c.linha, coluna);
                EXPECT_EQ(celula.Color, c.fundo);
                EXPECT_EQ(celula.FontColor, c.texto);
            }

        visao.SetFocusedRowIndex(2);
        visao.OnDblClick(&visao);
    });
    // The third row gives 201 to 211 and its flag "1": twelve values, although the grid shows nine
    // columns.
    QStringList esperado;
    for (int i = 1; i <= 11; ++i)
        esperado << QString::number(200 + i);
    esperado << "1";
    EXPECT_EQ(dialogo.Open(), esperado);

    // Without the flag panel no row is red.
    dialogo.parametrosPesquisa.Sql = QStringLiteral("SELECT * FROM NORVA_MAT.MATERIAL");
    // The result has no field of this name, so the ATIVO column it does contain is not taken as
    // the flag.
    dialogo.parametrosPesquisa.nomeCampoAtivo = QStringLiteral("NENHUM");
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5Report"), [&](Form& f) {
        dialogo.pnlAtivo.SetVisible(false);
        // Focus is on row 0 so that row 1, whose ATIVO is 0, is drawn without the colours of the
        // focused row.
        visao.SetFocusedRowIndex(0);
        EXPECT_EQ(visao.cellDraw(1, &dialogo.cxGrid1DBTableView1Column2).FontColor, clBlack);
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(dialogo.Open().has_value());
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
