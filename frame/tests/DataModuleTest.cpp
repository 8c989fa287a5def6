#include <cstdlib>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

// A data module whose database connects by itself to a scripted server.
class SessionSetUp : public ::testing::Test {
protected:
    SessionSetUp()
    {
        setenv("NORVA_ROLE_PASSWORD", "SEGREDO29CARACTERESXYZ0123456", 1);
        module.Database1.connector = [this](const db::Lines&) -> std::unique_ptr<db::Connection> {
            return std::make_unique<db::scripted::Connection>(server);
        };
        server.addAffected("^SET ROLE NORVA_USER IDENTIFIED BY SEGREDO29CARACTERESXYZ0123456$", 0);
        server.addAffected("^BEGIN NORVA.SET_NLS_PARAMETERS; END;$", 1);
        server.addAffected("^BEGIN NORVA.PKG_NORVA.SET_EMPRESA\\(:empresa\\); END;$", 1);
    }
    ~SessionSetUp() override { unsetenv("NORVA_ROLE_PASSWORD"); }

    QStringList statements() const
    {
        QStringList texts;
        for (const auto& entry : server.statements())
            texts << entry.text;
        return texts;
    }

    db::scripted::Server server;
    TDataModule_Library module {nullptr};
};

TEST_F(SessionSetUp, ConnectingRunsTheSetUpInOrderWithTheDefaultCompany)
{
    struct Case {
        const char* params;
        double company;
    };
    const Case cases[] = {
        {"USER NAME=JOANA", 1},
        {"DEFAULT COMPANY=3\nUSER NAME=JOANA", 3},
        {"DEFAULT COMPANY=três", 1},
    };
    for (const auto& c : cases) {
        server.clearLog();
        module.Database1.Close();
        module.Database1.Params().SetText(QString::fromUtf8(c.params));
        module.Database1.Open();
        EXPECT_EQ(statements(), QStringList({"SET ROLE NORVA_USER IDENTIFIED BY SEGREDO29CARACTERESXYZ0123456",
                                             "BEGIN NORVA.SET_NLS_PARAMETERS; END;",
                                             "BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;"}))
            << c.params;
        const auto last = server.statements().back();
        ASSERT_EQ(last.params.size(), 1u);
        EXPECT_EQ(last.params[0].type, db::ParamType::Float);
        EXPECT_EQ(last.params[0].value.toDouble(), c.company) << c.params;
    }
}

TEST_F(SessionSetUp, AttachingTheHostsConnectionRunsNothing)
{
    db::scripted::Connection host(server);
    module.Database1.Attach(host);
    EXPECT_TRUE(server.statements().empty());
    module.Database1.Detach();
}

TEST_F(SessionSetUp, AFailingRoleStopsTheSetUpAndKeepsThePasswordOutOfTheMessage)
{
    db::scripted::Server other;
    module.Database1.connector = [&](const db::Lines&) -> std::unique_ptr<db::Connection> {
        return std::make_unique<db::scripted::Connection>(other);
    };
    try {
        module.Database1.Open();
        ADD_FAILURE() << "connected";
    } catch (const db::Error& e) {
        EXPECT_FALSE(e.text().contains("SEGREDO")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("IDENTIFIED BY ***")) << e.text().toStdString();
    }
    EXPECT_EQ(other.statements().size(), 1u);
}

TEST_F(SessionSetUp, SetEmpresaSetsTheGivenCompany)
{
    db::scripted::Connection host(server);
    module.Database1.Attach(host);
    module.SetEmpresa(7);
    ASSERT_EQ(server.statements().size(), 1u);
    EXPECT_EQ(server.statements()[0].params[0].value.toDouble(), 7.0);
    module.Database1.Detach();
}

} // namespace
