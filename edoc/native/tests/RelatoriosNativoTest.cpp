// The in-process form's reports (each logo loaded once, the NFS-e check report with each note's
// instalments and items) and the NFS-e e-mail loop over a local manager.

#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>

#include <QFile>

#include "edoc/native/tests/CenarioAbasNativo.h"
#include "edoc/server/U_eDoc_Relatorios.h"
#include "platform/core/ScopeExit.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/ui/ScriptedHost.h"

namespace {

using namespace abas_nativo;

class RelatoriosNativo : public ::testing::Test, public CenarioAbasNativo {
protected:
    ui::ScriptedHost host;
    RelatoriosNativo()
    {
        // A box or dialog the scripted host objects to becomes a failure of the running test.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // The logo query answers without a row, so tag 1 in the test below marks that the load was
        // tried, not that a picture was found.
        server.addResult("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA", { { "LOGOTIPO", FieldType::Blob } }, {});
    }
    // Counts the logo reads since the last server.clearLog(), which is why a test clears the log
    // before each report it measures.
    int leiturasLogo() const { return int(server.statements("SELECT LOGOTIPO").size()); }
};

// Each report's handler loads the company logo into its visible image the first time it prints
// (its tag then 1) and never again; a hidden image is never loaded.
TEST_F(RelatoriosNativo, EachReportLoadsItsLogoOnceAndNeverIntoAHiddenImage)
{
    // Some reports are reached through a pointer of the form and others through a function; the
    // lambdas give both one shape and fetch each report only when its turn comes.
    const struct {
        const char* imagem;
        std::function<report::Report&()> relatorio;
    } casos[] = {
        { "ppImage3", [this]() -> report::Report& { return *f->ppRelatorio; } },
        { "ppImage9", [this]() -> report::Report& { return *f->ValePallet; } },
        { "ppImage7", [this]() -> report::Report& { return *f->ppVoucher; } },
        { "ppImageDacte", [this]() -> report::Report& { return f->DacteConferencia(); } },
        { "ppImage4", [this]() -> report::Report& { return f->ppRCT(); } },
        { "ppImage5", [this]() -> report::Report& { return f->RelatorioNFSe(); } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagem);
        report::Report& r = c.relatorio();
        report::Element& imagem = r.get(QString::fromLatin1(c.imagem));
        // Without this the reads of the reports before it would count too, and the second case
        // would already start at 1.
        server.clearLog();
        // The hidden print comes first on purpose: had it set the tag, the visible print after it
        // would skip the load and the count would stay at 0.
        imagem.visible = false;
        r.beforePrint(r);
        EXPECT_EQ(leiturasLogo(), 0);
        EXPECT_EQ(imagem.tag, 0);
        imagem.visible = true;
        // Two prints in a row and one read: the second finds the tag at 1 and leaves the database
        // alone.
        r.beforePrint(r);
        r.beforePrint(r);
        EXPECT_EQ(leiturasLogo(), 1);
        EXPECT_EQ(imagem.tag, 1);
    }
}

// The NFS-e check report: per note its instalments above 0 above its line and its items below it.
TEST_F(RelatoriosNativo, TheNFSeCheckReportPrintsEachNotesInstalmentsAndItems)
{
    // The figures agree across the three answers: note 7001 totals 1800.00, which is two
    // instalments of 900.00 and also items of 450.50 and 1349.50. Note 7002 has a single item of
    // 450.50 and no instalment.
    server.addResult("PRG #2201",
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
            { "SERIE", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
            { "NOME_DEST", FieldType::String }, { "VALOR_TOTAL", FieldType::Float },
            { "SITUACAO", FieldType::String } },
        { { 7001.0, 2001, 1, QString(), QStringLiteral("Clínica Boa Saúde"), 1800.0, QStringLiteral("D") },
            { 7002.0, 2002, 1, QString(), QStringLiteral("Escola Pequeno Príncipe"), 450.5,
                QStringLiteral("D") } });
    // Answers the items by the note id bound to the query, so a report that asked with the wrong
    // id would print another note's lines. The values of a row follow the column order built here:
    // six texts, then three numbers.
    server.addHandler("PRG #2877", [](db::scripted::Call& c) {
        const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
        std::vector<db::Column> colunas;
        for (const char* n : { "CODIGO_PRODUTO", "DESCRICAO", "NCM", "CST", "CFOP", "UNIDADE" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::String });
        for (const char* n : { "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL" })
            colunas.push_back({ QString::fromLatin1(n), FieldType::Float });
        Linhas r { { QStringLiteral("S%1").arg(id),
            QStringLiteral("Transporte refrigerado da nota %1").arg(id), QString(), QString(),
            QStringLiteral("5933"), QStringLiteral("UN"), 1.0, 450.5, 450.5 } };
        if (id == 7001)
            r.push_back({ QStringLiteral("S7001B"), QStringLiteral("Armazenagem em câmara fria"), QString(),
                QString(), QStringLiteral("5933"), QStringLiteral("UN"), 3.0, 449.8333, 1349.5 });
        return Answer::result(colunas, r);
    });
    // The view answers the instalments above 0 of the note it is opened for.
    server.addHandler("PRG #2878", [](db::scripted::Call& c) {
        Linhas r;
        // Note 7002 gets an empty set, which covers a note printed without any instalment line.
        if (c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt() == 7001)
            r = { { QStringLiteral("2001/1"), 900.0, QDateTime(QDate(2025, 7, 2), QTime()) },
                { QStringLiteral("2001/2"), 900.0, QDateTime(QDate(2025, 8, 1), QTime()) } };
        return Answer::result(
            { { "NDUP", FieldType::String }, { "VDUP", FieldType::Float }, { "DVENC", FieldType::DateTime } },
            r);
    });
    // Both notes are handed over before the query opens, in the order in which the scripted rows
    // return them.
    InsereClausulaIn(5, 7001);
    InsereClausulaIn(5, 7002);
    f->Q_DanfeConferenciaNFSe.Open();
    report::PipelineRegistry pipelines;
    // The registry must be complete before run: the notes' own query is added here by name, and
    // the form's relatorios object then receives the same registry.
    pipelines.add(std::make_unique<report::DatasetPipeline>(
        QStringLiteral("Q_DanfeConferenciaNFSe"), f->Q_DanfeConferenciaNFSe));
    f->relatorios->pipelinesDanfe(pipelines);
    const QString pagina = f->RelatorioNFSe().run(pipelines).dump();
    // Each note's instalments are asked for once, with its own id.
    const auto faturas = server.statements("PRG #2878");
    // Two notes, two statements, in print order. A third would mean that the instalments were
    // opened again for a note already printed.
    ASSERT_EQ(faturas.size(), 2u);
    EXPECT_NE(faturas[0].line().indexOf(QLatin1String("ID_NOTA_FISCAL=Float 7001")), -1);
    EXPECT_NE(faturas[1].line().indexOf(QLatin1String("ID_NOTA_FISCAL=Float 7002")), -1);
    // The whole page is compared as text, so any change of layout or wording shows up here. If the
    // file can't be opened, the failure prints the page that was produced. NORVA_TEST_DATA has to
    // be a string literal, as it is joined to the file name at compile time.
    QFile golden(QStringLiteral(NORVA_TEST_DATA "/relatorio_nfse_nativo.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << "golden missing; page:\n" << pagina.toStdString();
    EXPECT_EQ(pagina, QString::fromUtf8(golden.readAll()));
}

// A manager answering the NFS-e consult and e-mail posts, keeping the posts it received; the posts
// whose address is `recusado` are answered with the manager's exception.
class ManagerNFSe {
public:
    // Part of a post's body that gets it refused; empty refuses nothing. The server thread reads
    // it, so set it before the first post is sent.
    std::string recusado;
    ManagerNFSe()
    {
        m_server.Get("/ManagerAPIWeb/nfse/consulta",
            [](const httplib::Request&, httplib::Response& r) { r.set_content("H-991", "text/plain"); });
        m_server.Post("/ManagerAPIWeb/nfse/email", [this](const httplib::Request& q, httplib::Response& r) {
            const std::lock_guard trava(m_mutex);
            // The post is kept before the answer is chosen, so refused posts are counted by
            // posts() as well.
            m_posts.push_back(q.body);
            // The test for empty is needed because find with an empty string matches at position
            // 0, which would refuse every post.
            const bool recusa = !recusado.empty() && q.body.find(recusado) != std::string::npos;
            // A refusal is an ordinary HTTP reply with the exception in its text, so the caller
            // has to read the body to tell it from a success.
            r.set_content(
                recusa ? "EXCEPTION|EspdManEmailNFSe|Servidor SMTP recusou a mensagem" : "OK,Email enviado",
                "text/plain");
        });
        // Any free port is taken, so parallel runs don't collide. Binding happens before the
        // thread starts, so porta() is already valid when the constructor returns.
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~ManagerNFSe()
    {
        // stop() does nothing on a server that isn't running yet. A manager destroyed right after
        // construction would then start listening after the stop, and join would wait forever.
        while (!m_server.is_running())
            std::this_thread::yield();
        m_server.stop();
        m_thread.join();
    }
    int porta() const { return m_porta; }
    // Returns a copy made under the lock, since the handler may be adding posts on a server thread
    // while the test reads.
    std::vector<std::string> posts()
    {
        const std::lock_guard trava(m_mutex);
        return m_posts;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_posts;
    int m_porta = -1;
};

// Three NFS-e mailed: a recipient without an address gets its red line, one with two addresses two
// posts, and a post the manager refuses its red line; the buttons come back enabled.
TEST_F(RelatoriosNativo, TheNFSeEmailLoopPostsPerAddressAndGivesTheButtonsBack)
{
    ManagerNFSe manager;
    // Only the start of the address, enough to match the post for entity 8003 and neither of the
    // two for 8002.
    manager.recusado = "faturamento@padaria";
    TLoginManager login;
    login.host = QStringLiteral("127.0.0.1");
    login.porta = QString::number(manager.porta());
    login.grupo = QStringLiteral("FRIGO");
    login.usuario = QStringLiteral("fiscal");
    login.senha = fiscal::Secret(QStringLiteral("m4n4g3r"));
    login.senhaNula = false;
    login.delimitador = QStringLiteral("|");
    // The form's manager needs the local host and port before the loop runs, so the server is
    // created first and its port copied into the login.
    f->manager.configura(login);
    // Addresses per recipient: none for 8001, two for 8002 and one for 8003, hence 0 + 2 + 1 = 3
    // posts.
    server.addHandler("PRG #2959", [](db::scripted::Call& c) {
        Linhas r;
        const int entidade = c.value(QStringLiteral("ID_ENTIDADE")).toInt();
        if (entidade == 8002)
            r = { { QStringLiteral("compras@clinica.com.br") },
                { QStringLiteral("financeiro@clinica.com.br") } };
        else if (entidade == 8003)
            r = { { QStringLiteral("faturamento@padaria.com.br") } };
        return Answer::result({ { "EMAIL", FieldType::String } }, r);
    });
    // Matched by the beginning of the SELECT text below, so the two must change together; the rows
    // come from here and not from DUAL.
    server.addResult("SELECT ID_NOTA_FISCAL, NOME_DEST",
        { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NOME_DEST", FieldType::String },
            { "NUMERO_DOCUMENTO", FieldType::String }, { "ID_ENTIDADE_DEST", FieldType::Float } },
        { { 7001, QStringLiteral("Sem Endereço Ltda"), QStringLiteral("2001"), 8001.0 },
            { 7002, QStringLiteral("Clínica Boa Saúde"), QStringLiteral("2002"), 8002.0 },
            { 7003, QStringLiteral("Padaria Central"), QStringLiteral("2003"), 8003.0 } });
    db::Query notas { QString::fromLatin1(kDataBase) };
    notas.SQL().Add(
        QStringLiteral("SELECT ID_NOTA_FISCAL, NOME_DEST, NUMERO_DOCUMENTO, ID_ENTIDADE_DEST FROM DUAL"));
    // The loop is handed a query that is already open.
    notas.Open();
    f->gerenciaEnvioemailsNFSe(notas);
    const std::vector<std::string> posts = manager.posts();
    // Three posts although one is refused. ASSERT stops the test here, as the next lines index
    // into the list.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_NE(posts[0].find("compras@clinica.com.br"), std::string::npos) << posts[0];
    EXPECT_NE(posts[1].find("financeiro@clinica.com.br"), std::string::npos) << posts[1];
    // Red lines are picked out by colour and keep the order of the notes: the missing address of
    // 7001 first, the refusal for 7003 second. Note 7002 must add none.
    QStringList vermelhas;
    for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
        if (f->RichProgresso.LineColor(i) == ui::clRed)
            vermelhas << f->RichProgresso.Line(i);
    ASSERT_EQ(vermelhas.size(), 2) << vermelhas.join(u'\n').toStdString();
    EXPECT_EQ(vermelhas[0],
        QStringLiteral("Não existe email cadastrado para destinatário: Sem Endereço Ltda, nota :2001"));
    EXPECT_TRUE(vermelhas[1].contains(QStringLiteral("Servidor SMTP recusou a mensagem")))
        << vermelhas[1].toStdString();
    // The last note is the one refused, so this also shows that the buttons return after a run
    // that ends in a failure.
    EXPECT_TRUE(f->btnEnvia.Enabled());
    EXPECT_TRUE(f->btnReenvia.Enabled());
    // The manager's password must appear neither in the recorded database traffic nor in the
    // progress text the user sees.
    for (const QString& l : server.transcript() + QStringList { f->RichProgresso.Text() })
        EXPECT_FALSE(l.contains(QLatin1String("m4n4g3r"))) << l.toStdString();
}

} // namespace
