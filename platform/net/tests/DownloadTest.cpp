/*
 * Checks that Client::download accepts only addresses of the client's own scheme, host and port,
 * and with Download::Pdf only a body that is a PDF. Two peers serve the same files, so a refusal
 * can't come from a missing page, and received() reveals any request made. The tests share one
 * target path, file(), and read it back with written().
 */
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/tests/FakePeer.h"

#include <gtest/gtest.h>

namespace {

using net::testing::FakePeer;

class DownloadTest : public ::testing::Test {
protected:
    int m_argc = 1;
    char m_name[8] = "net";
    char* m_argv[2] = { m_name, nullptr };
    QCoreApplication m_app { m_argc, m_argv };
    // New for each test and deleted with it, so the target is absent until the test or a download
    // writes it.
    QTemporaryDir m_folder;
    FakePeer m_manager;
    FakePeer m_other;

    void SetUp() override
    {
        for (FakePeer* peer : { &m_manager, &m_other }) {
            peer->server().Get("/pdf/nota.pdf", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("%PDF-1.4\n%fim", "application/pdf");
            });
            // An error page sent with status 200: only its content tells that it is no PDF.
            peer->server().Get("/pdf/erro.pdf", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("<html>erro</html>", "text/html");
            });
            peer->start();
        }
    }

    QString file() const { return m_folder.filePath(QStringLiteral("nota.pdf")); }
    QByteArray written() const
    {
        QFile f(file());
        // The marker keeps a missing file apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }
};

TEST_F(DownloadTest, WritesTheFileFromTheManagersOwnHostWithItsLogin)
{
    net::Client client(m_manager.url());
    client.setHeaderLine("Cookie: ManagerAPIWeb=cnpj=1;");
    // The address ends in a line break, as one cut from a text reply may, and must still work.
    client.download(m_manager.url() + "/pdf/nota.pdf\r\n", file(), net::Client::Download::Pdf);
    EXPECT_EQ(written(), "%PDF-1.4\n%fim");
    const auto received = m_manager.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("Cookie"), "ManagerAPIWeb=cnpj=1;");
}

TEST_F(DownloadTest, RefusesAnotherOriginBeforeAnyConnection)
{
    net::Client client(m_manager.url());
    const QString others[] = {
        m_other.url() + "/pdf/nota.pdf", // another port
        QStringLiteral("http://localhost:%1/pdf/nota.pdf").arg(m_manager.port()), // another host
        QStringLiteral("https://127.0.0.1:%1/pdf/nota.pdf").arg(m_manager.port()), // another scheme
        QStringLiteral("/pdf/nota.pdf"), // no address at all
        QStringLiteral("file:///etc/passwd"),
    };
    for (const QString& address : others) {
        try {
            client.download(address, file());
            ADD_FAILURE() << address.toStdString() << " was downloaded";
        } catch (const net::Error& e) {
            EXPECT_EQ(e.kind(), net::Error::Kind::BadReply) << address.toStdString();
            EXPECT_TRUE(e.text().contains("não é do servidor")) << e.text().toStdString();
        }
    }
    // Neither peer was asked, so the refusal comes before a request and the login cookies or
    // headers never leave.
    EXPECT_TRUE(m_manager.received().empty());
    EXPECT_TRUE(m_other.received().empty());
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(DownloadTest, ABodyThatIsNotAPdfIsRefusedWhereOneIsExpected)
{
    net::Client client(m_manager.url());
    {
        // The inner block closes the file, so its content is on disk before the download starts.
        QFile before(file());
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("anterior");
    }
    try {
        client.download(m_manager.url() + "/pdf/erro.pdf", file(), net::Client::Download::Pdf);
        ADD_FAILURE() << "a page was taken for a PDF";
    } catch (const net::Error& e) {
        EXPECT_EQ(e.kind(), net::Error::Kind::BadReply);
        EXPECT_TRUE(e.text().contains("não é um PDF")) << e.text().toStdString();
    }
    // The refusal must come before the target is touched, so the earlier content survives.
    EXPECT_EQ(written(), "anterior");
    // Without the expectation any body is written.
    client.download(m_manager.url() + "/pdf/erro.pdf", file());
    EXPECT_EQ(written(), "<html>erro</html>");
    // A missing file is the client's usual status error.
    EXPECT_THROW(client.download(m_manager.url() + "/pdf/nada.pdf", file()), net::Error);
}

} // namespace
