/*
 * Checks which login and which statements a data module produces when its database connects. A
 * scripted server answers the statements that match its patterns and logs them; the factory
 * installed in the module notes each login target and returns a connection to that server. The
 * fixture supplies the role password and the answers for the three set-up statements, so after
 * Database1 opens, a test compares the factory's logins and the server's log with what it expects.
 * Tests that attach a connection go past the factory, and those about failures replace the server,
 * the password or the factory before opening.
 */
#include <memory>
#include <optional>
#include <vector>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "frame/tests/Ambiente.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

// Logs in to a scripted server and keeps what each login asked for.
class FabricaRoteirizada : public db::ConnectionFactory {
public:
    // Not owned, and read at each open: it must be set before the first login, and pointing it
    // elsewhere redirects the next one.
    db::scripted::Server* server = nullptr;
    // Mutable because open is const in the interface it overrides.
    mutable std::vector<db::ConnectionTarget> logins;

    std::unique_ptr<db::Connection> open(const db::ConnectionTarget& target) const override
    {
        logins.push_back(target);
        return std::make_unique<db::scripted::Connection>(*server);
    }
};

// A data module whose database connects by itself to a scripted server.
class SessionSetUp : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the module goes first, while the factory, the
    // server and this setting still exist.
    const Ambiente senha { "NORVA_ROLE_PASSWORD", "SEGREDO29CARACTERESXYZ0123456" };
    db::scripted::Server server;
    std::shared_ptr<FabricaRoteirizada> fabrica = std::make_shared<FabricaRoteirizada>();
    TDataModule_Library module { nullptr };

    SessionSetUp()
    {
        fabrica->server = &server;
        module.DefineFabricaConexao(fabrica);
        // The patterns are anchored at both ends: a role statement with any other text or password
        // finds no answer here and the connection fails.
        server.addAffected("^SET ROLE NORVA_USER IDENTIFIED BY \"SEGREDO29CARACTERESXYZ0123456\"$", 0);
        server.addAffected("^BEGIN NORVA.SET_NLS_PARAMETERS; END;$", 1);
        server.addAffected("^BEGIN NORVA.PKG_NORVA.SET_EMPRESA\\(:empresa\\); END;$", 1);
    }

    // The log in sending order, without the bound values, so that a whole set-up can be compared
    // with one list.
    QStringList statements() const
    {
        QStringList texts;
        for (const auto& entry : server.statements())
            texts << entry.text;
        return texts;
    }
};

TEST_F(SessionSetUp, ConnectingRunsTheSetUpInOrderWithTheDefaultCompany)
{
    struct Case {
        const char* params;
        double company;
    };
    // The company comes from DEFAULT COMPANY when it is a number, so "3" binds 3. Absent, or
    // unreadable as in "três", it falls back to 1 and the connection still goes through.
    const Case cases[] = {
        { "USER NAME=JOANA", 1 },
        { "DEFAULT COMPANY=3\nUSER NAME=JOANA", 3 },
        { "DEFAULT COMPANY=três\nUSER NAME=JOANA", 1 },
        { "SERVER NAME=NORVA_PROD\nUSER NAME=MARIA\nPASSWORD=s3nha", 1 },
    };
    for (const auto& c : cases) {
        // The comparison below is with the entire log, so the statements of the previous round
        // must go first.
        server.clearLog();
        // Open must connect afresh to run the set-up again with the new parameters. In the first
        // round this closes a database that was not open yet.
        module.Database1.Close();
        module.Database1.Params().SetText(QString::fromUtf8(c.params));
        module.Database1.Open();
        EXPECT_EQ(statements(),
            QStringList({ "SET ROLE NORVA_USER IDENTIFIED BY \"SEGREDO29CARACTERESXYZ0123456\"",
                "BEGIN NORVA.SET_NLS_PARAMETERS; END;",
                "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;" }))
            << c.params;
        // The login takes the hand-over's server, user and password.
        const db::Lines& params = module.Database1.Params();
        // Stops here when no login was noted, as back() on an empty vector is undefined.
        ASSERT_FALSE(fabrica->logins.empty());
        EXPECT_EQ(fabrica->logins.back().database, params.Values("SERVER NAME"));
        EXPECT_EQ(fabrica->logins.back().user, params.Values("USER NAME"));
        EXPECT_EQ(fabrica->logins.back().password, params.Values("PASSWORD"));
        EXPECT_EQ(fabrica->logins.back().name, module.Database1.DatabaseName());
        // The last statement is the one that sets the company; its single value travels as a bound
        // number and not inside the text.
        const auto last = server.statements().back();
        ASSERT_EQ(last.params.size(), 1u);
        EXPECT_EQ(last.params[0].type, db::ParamType::Float);
        EXPECT_EQ(last.params[0].value.toDouble(), c.company) << c.params;
    }
}

TEST_F(SessionSetUp, AttachingTheHostsConnectionRunsNothing)
{
    // Shares the fixture's server, so a set-up statement sent through this connection would show
    // in the log.
    db::scripted::Connection host(server);
    module.Database1.Attach(host);
    EXPECT_TRUE(server.statements().empty());
    // The connection is a local and the module outlives it, so the database has to let go of it
    // before the test returns.
    module.Database1.Detach();
}

TEST_F(SessionSetUp, AFailingRoleStopsTheSetUpAndKeepsThePasswordOutOfTheMessage)
{
    // Has no scripted answers, so the first statement it receives, the role's, fails.
    db::scripted::Server other;
    fabrica->server = &other;
    try {
        module.Database1.Open();
        ADD_FAILURE() << "connected";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.text().contains("SEGREDO")) << e.text().toStdString();
        // The statement is still quoted in the error, with the password replaced by asterisks.
        EXPECT_TRUE(e.text().contains("IDENTIFIED BY \"***\"")) << e.text().toStdString();
    }
    // The one statement is the failed role: neither the NLS set-up nor the company follows it.
    EXPECT_EQ(other.statements().size(), 1u);
}

TEST_F(SessionSetUp, TheRolePasswordIsOneQuotedWordOrIsRefusedUnseen)
{
    struct Case {
        std::optional<QByteArray> senha;
        QString erro; // empty: the role statement goes as it is, with no parameter
    };
    // Inside double quotes a comma, an apostrophe or a colon is plain text. A double quote would
    // end the word early, so that password is refused, as is one with a line break. The error
    // texts do not repeat the password.
    const Case cases[] = {
        { "pw1, DBA", {} },
        { "Se:cr'Et", {} },
        { "a::b", {} },
        { "pw\"; DROP", "senha do papel inválida" },
        { "pw\nDBA", "senha do papel inválida" },
        { std::nullopt,
            "senha do papel NORVA_USER não configurada (NORVA_ROLE_PASSWORD ou RolePassword em norva.ini)" },
    };
    // Open at the end, unlike the fixture's pattern, because the password changes with each case.
    server.addAffected("^SET ROLE NORVA_USER IDENTIFIED BY ", 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.senha.value_or("(none)").toStdString());
        const Ambiente outra { "NORVA_ROLE_PASSWORD", c.senha };
        server.clearLog();
        module.Database1.Close();
        if (c.erro.isEmpty()) {
            module.Database1.Open();
            const auto role = server.statements().front();
            // Reading the optional is valid here: the case without a password has an error text
            // and does not enter this branch.
            EXPECT_EQ(role.sql,
                QStringLiteral("SET ROLE NORVA_USER IDENTIFIED BY \"") + QString::fromUtf8(*c.senha) + u'"');
            // A colon taken for a parameter marker, as in "a::b", would show up here.
            EXPECT_TRUE(role.params.empty());
            continue;
        }
        try {
            module.Database1.Open();
            ADD_FAILURE() << "connected";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), c.erro);
        }
        // The refusal comes before anything is sent, so the log stays empty.
        EXPECT_TRUE(server.statements().empty());
    }
}

TEST_F(SessionSetUp, AFailingRoleMasksThePasswordInAnyLetterCase)
{
    const Ambiente outra { "NORVA_ROLE_PASSWORD", "Se:cr'Et" };
    // The password appears once in upper case inside quotes and once in lower case without them,
    // so masking has to look for the value itself and not just for the IDENTIFIED BY clause.
    server.addError(
        "^SET ROLE", "ORA-01979: senha inválida para o papel: IDENTIFIED BY \"SE:CR'ET\" / se:cr'et");
    try {
        module.Database1.Open();
        ADD_FAILURE() << "connected";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), "ORA-01979: senha inválida para o papel: IDENTIFIED BY \"***\" / ***");
    }
}

TEST_F(SessionSetUp, WithoutAFactoryTheDatabaseCanOnlyBeAttached)
{
    module.DefineFabricaConexao(nullptr);
    EXPECT_THROW(module.Database1.Open(), db::Error);
    db::Lines params;
    // A connector can be made without a factory; the error comes, at the latest, when it is
    // called.
    EXPECT_THROW(module.ConectorProprio(QStringLiteral("SafeTrace"))(params), db::Error);
    EXPECT_TRUE(fabrica->logins.empty());
    EXPECT_TRUE(server.statements().empty());
}

// A connection of the module's own logs in with its database's parameters under its own name,
// through the factory installed when its connector was made (the host's, after DBSync).
TEST_F(SessionSetUp, AnOwnConnectionLogsInUnderItsName)
{
    db::Lines params;
    params.SetText(
        QStringLiteral("SERVER NAME=NORVA_PROD\nUSER NAME=MARIA\nPASSWORD=s3nha\nBLOB SIZE=32768"));
    const db::Database::Connector conector = module.ConectorProprio(QStringLiteral("SafeTrace"));
    auto outra = std::make_shared<FabricaRoteirizada>();
    outra->server = &server;
    // Installed after the connector was made and before it is called, so the login shows which
    // factory the connector holds.
    module.DefineFabricaConexao(outra);
    EXPECT_NE(conector(params), nullptr);
    EXPECT_NE(module.ConectorProprio(QStringLiteral("SafeTrace"))(params), nullptr);
    // One login each: the earlier connector used the first factory, the one made afterwards used
    // the second.
    ASSERT_EQ(fabrica->logins.size(), 1u);
    ASSERT_EQ(outra->logins.size(), 1u);
    const db::ConnectionTarget& login = fabrica->logins.front();
    EXPECT_EQ(login.name, "SafeTrace");
    EXPECT_EQ(login.database, "NORVA_PROD");
    EXPECT_EQ(login.user, "MARIA");
    EXPECT_EQ(login.password, "s3nha");
    // Opening runs no statement: the session set-up is the connecting database's.
    EXPECT_TRUE(server.statements().empty());
}

TEST_F(SessionSetUp, SetEmpresaSetsTheGivenCompany)
{
    db::scripted::Connection host(server);
    module.Database1.Attach(host);
    module.SetEmpresa(7);
    // Attaching sends nothing, so the only entry is the company's.
    ASSERT_EQ(server.statements().size(), 1u);
    EXPECT_EQ(server.statements()[0].params[0].value.toDouble(), 7.0);
    module.Database1.Detach();
}

} // namespace
