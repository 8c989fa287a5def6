// The sales lookup dialog against a scripted server that filters and orders its one table by the
// bound search value, the column and the operator it is sent.

#include "sales/PesquisaGlobalXE.h"

#include <QRegularExpression>

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "framework/ModuleContext.h"
#include "framework/U_Erro.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Call;
using db::scripted::Row;
using namespace ui;

// The scripted handler recognises this query by its FROM clause, so the table name here and the
// handler's pattern must change together.
const QString kClientes = QStringLiteral("SELECT ROWID, CODIGO, NOME FROM NORVA_FIN.CLIENTE");

// Stands in for the server's comparison. Values are compared as case-sensitive text, numbers
// included, and an operator that is not listed counts as "different from".
bool Satisfaz(const QString& valor, const QString& operador, const QString& padrao)
{
    if (operador == QLatin1String("LIKE")) {
        // The pattern is split at % before its parts are escaped, because escaping the whole would
        // also escape the % signs. "FRIG%" becomes ^FRIG.*$, anchored at both ends, so a missing %
        // in the dialog's pattern changes the rows found.
        QStringList partes = padrao.split(u'%');
        for (QString& parte : partes)
            parte = QRegularExpression::escape(parte);
        return QRegularExpression(u'^' + partes.join(QStringLiteral(".*")) + u'$').match(valor).hasMatch();
    }
    const int c = valor.compare(padrao);
    return operador == QLatin1String("=") ? c == 0
        : operador == QLatin1String("<")  ? c < 0
        : operador == QLatin1String("<=") ? c <= 0
        : operador == QLatin1String(">")  ? c > 0
        : operador == QLatin1String(">=") ? c >= 0
                                          : c != 0;
}

// Every test gets a fresh server, table and dialog. The members depend on their order of
// declaration: the connection needs the server, and the dialog, declared last, is destroyed first,
// while the database and the host still exist.
class PesquisaXE : public ::testing::Test {
protected:
    PesquisaXE()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
        // Failures reported by the host become test failures instead of passing silently.
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // The names are chosen for the searches: "Frig" and "frig" tell the case modes apart, and
        // the apostrophe in D'Oeste would break a statement that had the word pasted into it.
        server.addTable({ QStringLiteral("CLIENTE"),
            { { "ROWID", FieldType::String }, { "CODIGO", FieldType::Float },
                { "NOME", FieldType::String, 40 } },
            { { "A1", 1.0, QStringLiteral("Frigorífico D'Oeste") },
                { "A2", 2.0, QStringLiteral("frigo Sul") },
                { "A3", 3.0, QStringLiteral("Açougue Norte") } } });
        server.addHandler(QStringLiteral("FROM NORVA_FIN.CLIENTE"), [](Call& call) {
            auto& tabela = call.table(QStringLiteral("CLIENTE"));
            // Captures the case function, the column and the operator. The parameter must directly
            // follow the operator, so a statement that wrapped it in Upper() would not match.
            static const QRegularExpression condicao(
                QStringLiteral("WHERE (Upper|Lower)?\\(?\"(\\w+)\"\\)? (LIKE|=|<=|>=|<>|<|>) :pPesquisa"));
            const auto m = condicao.match(call.text());
            // A statement without a recognised condition returns the whole table, as for the
            // unfiltered read on opening. A malformed search therefore shows up as too many rows.
            std::vector<int> linhas = tabela.find([&](const Row& r) {
                if (!m.hasMatch())
                    return true;
                // The case function is applied to the stored value only. The bound word is
                // compared as it arrives, so the dialog has to convert it itself: "frig" finds two
                // rows in upper case only if it was sent as "FRIG".
                QString valor = r[tabela.column(m.captured(2))].toString();
                valor = m.captured(1) == QLatin1String("Upper") ? valor.toUpper()
                    : m.captured(1) == QLatin1String("Lower")   ? valor.toLower()
                                                                : valor;
                return Satisfaz(valor, m.captured(3), call.value(QStringLiteral("pPesquisa")).toString());
            });
            // The ordering is honoured only at the very end of the statement; anything after it
            // leaves the rows in table order.
            static const QRegularExpression ordem(QStringLiteral("ORDER BY \"(\\w+)\"$"));
            if (const auto o = ordem.match(call.text()); o.hasMatch()) {
                const int coluna = tabela.column(o.captured(1));
                // Ascending by plain text, where capitals come before small letters.
                std::sort(linhas.begin(), linhas.end(), [&](int a, int b) {
                    return tabela.value(a, tabela.columns()[coluna].name).toString()
                        < tabela.value(b, tabela.columns()[coluna].name).toString();
                });
            }
            return tabela.select(linhas);
        });
    }
    // Destructors are noexcept, so an exception escaping here would end the whole run; the macro
    // turns it into a failure of this test.
    ~PesquisaXE() override { EXPECT_NO_THROW(host.verify()); }

    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ScriptedHost host;
    TF_PesquisaGlobalXE dialogo { nullptr };
};

// Each operator and case mode over one table: the rows found, the word always bound.
TEST_F(PesquisaXE, SearchesByOperatorAndCaseWithTheWordBound)
{
    struct Caso {
        const char* operador;
        // A pointer to member lets the table name a radio button without an instance; it is
        // applied to the fixture's dialog at the click.
        RadioButton TF_PesquisaGlobalXE::*caso;
        const char* palavra;
        int linhas;
    };
    // The counts follow from the three names. "O" in lower case occurs in all of them; "<" with
    // "B" leaves only AÇOUGUE NORTE; ">=" with "FRIGO" takes FRIGORÍFICO D'OESTE and FRIGO SUL.
    const Caso casos[] = {
        { "Iniciado", &TF_PesquisaGlobalXE::RadioMaiuscula, "frig", 2 },
        { "Iniciado", &TF_PesquisaGlobalXE::RadioIdentico, "frig", 1 },
        { "Finalizado", &TF_PesquisaGlobalXE::RadioMinuscula, "NORTE", 1 },
        { "Contendo", &TF_PesquisaGlobalXE::RadioMaiuscula, "d'oe", 1 },
        { "Contendo", &TF_PesquisaGlobalXE::RadioMinuscula, "O", 3 },
        { "=", &TF_PesquisaGlobalXE::RadioIdentico, "frigo Sul", 1 },
        { "<", &TF_PesquisaGlobalXE::RadioMaiuscula, "B", 1 },
        { ">=", &TF_PesquisaGlobalXE::RadioMaiuscula, "FRIGO", 2 },
        { "<>", &TF_PesquisaGlobalXE::RadioIdentico, "frigo Sul", 2 },
    };
    int rodada = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operador);
        // The script is queued before Open and plays while the dialog is up, so it must be
        // registered first.
        host.expectForm(QStringLiteral("TF_PesquisaGlobalXE"), [&](Form&) {
            EXPECT_EQ(dialogo.ComboBox1.Items(), (QStringList { "CODIGO", "NOME" }));
            person::choose(dialogo.ComboBox2, QString::fromUtf8(c.operador));
            person::click(dialogo.*c.caso);
            person::fill(dialogo.Word_Search, QString::fromUtf8(c.palavra));
            person::click(dialogo.B_Localiza);
            // The server keeps the statements of all rounds, so the last one with the parameter is
            // this round's search.
            const auto busca = server.statements(QStringLiteral("pPesquisa")).back();
            // The word reaches the server as a bound value only.
            EXPECT_TRUE(busca.sql.contains(QRegularExpression(
                QStringLiteral("\\n/\\* Clausula WHERE \\*/\\nWHERE [^'\\n]*:pPesquisa\\n"))))
                << busca.sql.toStdString();
            // With a single hit the search has already closed the dialog, so there is nothing left
            // to cancel. With more, the script must close it, and cancelling makes Open return
            // null.
            if (c.linhas > 1) {
                EXPECT_EQ(dialogo.cdsMain.RecordCount(), c.linhas);
                EXPECT_EQ(dialogo.cdsMain.RecNo(), 1);
                EXPECT_EQ(dialogo.ModalResult(), mrNone);
                person::click(dialogo.B_Cancela);
            }
        });
        const QVariant escolhido = dialogo.Open(kClientes, 2, 3, 1, pgWordSearch, QString());
        // One row found closes the dialog with it; more leave it open on the first.
        EXPECT_EQ(escolhido.isNull(), c.linhas > 1);
        ++rodada;
    }
    EXPECT_EQ(rodada, int(std::size(casos)));
}

// A title click orders the rows and the order stays over a new search; ROWID stays out of sight.
TEST_F(PesquisaXE, OrderingStaysOverANewSearch)
{
    host.expectForm(QStringLiteral("TF_PesquisaGlobalXE"), [&](Form&) {
        EXPECT_FALSE(dialogo.cdsMain.FieldByName(QStringLiteral("ROWID"))->Visible());
        // Orders by NOME before any search, so the order has to be carried into the statements
        // built later.
        dialogo.DBGrid1.OnTitleClick(dialogo.DBGrid1.Columns(2));
        EXPECT_EQ(dialogo.cdsMain.FieldByName(QStringLiteral("NOME"))->AsString(), "Açougue Norte");
        // Two searches in a row show that the second condition replaces the first: the last
        // statement may hold only one WHERE.
        person::fill(dialogo.Word_Search, QStringLiteral("R"));
        person::click(dialogo.B_Localiza);
        person::fill(dialogo.Word_Search, QStringLiteral("FRIG"));
        person::click(dialogo.B_Localiza);
        const QString ultima = server.statements().back().sql;
        EXPECT_EQ(ultima.count(QStringLiteral("WHERE Upper")), 1);
        EXPECT_TRUE(ultima.endsWith(QLatin1String("ORDER BY \"NOME\"")));
        // "Frigorífico" precedes "frigo Sul" because the capital F sorts first. That row's CODIGO,
        // 1, is what Open returns after OK.
        EXPECT_EQ(dialogo.cdsMain.FieldByName(QStringLiteral("NOME"))->AsString(), "Frigorífico D'Oeste");
        person::click(dialogo.B_OK);
    });
    EXPECT_EQ(dialogo.Open(kClientes, 2, 3, 3, pgWordSearch, QString()).toDouble(), 1.0);
}

// A column or an ordering that is not a column of the rows read is refused before it is sent.
TEST_F(PesquisaXE, ColumnsOutsideTheRowsAreRefused)
{
    // The ordering text closes the quoted name and adds a clause of its own. No form script is
    // queued, as Open throws instead of running the dialog.
    EXPECT_THROW(dialogo.Open(kClientes, 2, 3, 3, pgWordSearch, QStringLiteral("NOME\" DESC, \"X")),
        core::ModuleError);
    EXPECT_TRUE(server.statements(QStringLiteral("ORDER BY \"")).empty());

    host.expectForm(QStringLiteral("TF_PesquisaGlobalXE"), [&](Form&) {
        // The column name comes from the combo's item, so the list is replaced to offer an
        // expression in place of a column.
        dialogo.ComboBox1.SetItems({ QStringLiteral("NOME\" || \"CODIGO") });
        dialogo.ComboBox1.SetItemIndex(0);
        person::fill(dialogo.Word_Search, QStringLiteral("A"));
        // The handler is called directly so that its exception reaches the check while the dialog
        // stays open for the cancel below.
        EXPECT_THROW(dialogo.B_LocalizaClick(&dialogo.B_Localiza), core::ModuleError);
        EXPECT_TRUE(server.statements(QStringLiteral("pPesquisa")).empty());
        person::click(dialogo.B_Cancela);
    });
    EXPECT_TRUE(dialogo.Open(kClientes, 2, 3, 3, pgWordSearch, QStringLiteral("NOME")).isNull());
}

// The sales context builds the dialog on first use and frees it after the shared lookups and before
// the error form.
TEST(PesquisaXEContexto, BuiltOnFirstUseAndFreedInOrder)
{
    // Held by pointer so that the test can destroy the context at a chosen moment and look at the
    // handles afterwards.
    auto contexto = std::make_unique<ModuleContext>();
    RegistraPesquisaGlobalXE(*contexto);
    // Reading the handle as a pointer is the first use and builds the dialog; the later get() must
    // give the same instance.
    TF_PesquisaGlobalXE* dialogo = F_PesquisaGlobalXE;
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->ClassName(), "TF_PesquisaGlobalXE");
    EXPECT_EQ(dialogo->Caption(), "Pesquisa ");
    EXPECT_EQ(F_PesquisaGlobalXE.get(), dialogo);
    // The shared lookup and the error form are built now, since a handle never used could not show
    // the order in which they are freed.
    ASSERT_NE(&*F_PesquisaGlobal5, nullptr);
    ASSERT_NE(&*F_Erro, nullptr);
    bool lookupsGoneFirst = false;
    bool errorFormStill = false;
    // Added after the dialog: runs once the dialog is freed.
    contexto->addModuleDialog([&] {
        // Records the handles' state while the context is being torn down; the flags are checked
        // only after the reset.
        lookupsGoneFirst = F_PesquisaGlobal5 == nullptr && F_PesquisaGlobalXE == nullptr;
        errorFormStill = F_Erro != nullptr;
    });
    contexto.reset();
    EXPECT_TRUE(lookupsGoneFirst);
    EXPECT_TRUE(errorFormStill);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
}

} // namespace
