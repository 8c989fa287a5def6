// A payable title's attachments in its form: the file and description a post requires, the chosen
// file stored with its row, a stored file read through the attachments' own connection (sized by the
// file opened, its role password kept out of sight) and opened under its plain name from a private
// folder, and the viewer of an invoice's attachments and its titles'.

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "frame/U_NORVA.h"
#include "payables/titles/AnexosTitulo.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/sys/Paths.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/payables/ServidorTituloPagar.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Placed in the environment by the fixture, and later looked for in the host's transcript, where
// it must not appear.
constexpr auto kSenhaPapel = "PAPEL-SECRETO-77";

// One stored attachment as the server's rules see it. The insert and update rules write to it, and
// the list, size and content rules read from it.
struct Anexo {
    double id;
    QString descricao;
    QString nome;
    QByteArray arquivo;
    // What the length query reports, set apart from the real length of arquivo, so a test can have
    // a 12 MB file without holding 12 MB.
    int megabytes = 0;
};

// An environment variable for the life of the guard.
class Ambiente {
public:
    // The old value is read in the initializer list, before the body overwrites it.
    Ambiente(const char* nome, const QByteArray& valor)
        : m_nome(nome)
        , m_anterior(qgetenv(nome))
    {
        qputenv(nome, valor);
    }
    ~Ambiente() { qputenv(m_nome, m_anterior); }

private:
    // The pointer is kept and not the text, so the name must outlive the guard; the fixture passes
    // literals.
    const char* m_nome;
    QByteArray m_anterior;
};

// The attachments live in the vector anexos, which the rules share, so what the form stores in one
// step can be read back by the next. The attachments' own connection is replaced by a second one
// to the same scripted server, and files handed to the shell are recorded instead of opened.
class AnexosTituloPagar : public ::testing::Test {
protected:
    // Declared before tmp, which takes its path. Members are destroyed in reverse order, so TMPDIR
    // gets its former value back before the folder is removed.
    QTemporaryDir pasta;
    Ambiente tmp { "TMPDIR", pasta.path().toLocal8Bit() };
    Ambiente senha { "NORVA_ROLE_PASSWORD", kSenhaPapel };
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    QStringList erros;
    ui::ScopedExceptionHandler handler { [this](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    } };
    sys::RecordingShellHost shell;
    // Refers to shell and is therefore declared after it.
    sys::ScopedShellHost usaShell { shell };
    titulos_teste::ServidorTituloPagar mundo;
    ui::Clock relogio = ui::setClock([] { return QDateTime(QDate(2024, 5, 10), QTime(9, 0)); });
    std::vector<Anexo> anexos;
    // The rows of the invoice viewer: TIPO, ORIGEM, DESCRICAO, NOME_ARQUIVO, ID_ANEXO.
    std::vector<db::scripted::Row> anexosNota;
    // The parameters each connection of the attachments' own was opened with.
    std::vector<QMap<QString, QString>> conexoes;

    void SetUp() override
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // Given to the shared connection so that a test can check that the attachments' own
        // connection logs in with the same user and password.
        database.Params().SetValues(QStringLiteral("USER NAME"), QStringLiteral("ESTOQUE01"));
        database.Params().SetValues(QStringLiteral("PASSWORD"), QStringLiteral("senha-do-usuario"));
        database.Attach(connection);
        mundo.configuracao = { { "MOEDA_NACIONAL", 1.0 }, { "MOEDA_ESTRANGEIRA1", 2.0 } };
        mundo.titulo = { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) }, { "VALOR_FECHAMENTO_CAMBIO", 0.0 },
            { "EXISTE_APROVACAO", 0.0 }, { "EXISTE_VISTO", 0.0 } };
        server.addHandler(QStringLiteral("P\\.ALTERA_TITULO_PAGAR"), [](Call&) {
            return Answer::result({ { "ALTERA_TITULO_PAGAR", FieldType::Float } }, { { 0.0 } });
        });
        // The list carries the key, description and name but no content, which is fetched by a
        // separate query when a file is opened.
        server.addHandler(
            QStringLiteral("A\\.ID_TITULO_PAGAR_ANEXOS, A\\.SEQUENCIAL_TITULO_PAGAR"), [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                for (const Anexo& a : anexos)
                    linhas.push_back({ a.id, 4711.0, a.descricao, a.nome });
                return Answer::result(
                    { { "ID_TITULO_PAGAR_ANEXOS", FieldType::Float },
                        { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                        { "DESCRICAO", FieldType::String, 250 }, { "NOME_ARQUIVO", FieldType::String, 200 } },
                    linhas);
            });
        // The insert stores the row with empty content; the bytes arrive in a second statement,
        // answered by the next rule, which finds the row by its id.
        server.addHandler(QStringLiteral("INTO NORVA_FIN\\.TITULO_PAGAR_ANEXOS"), [this](Call& c) {
            anexos.push_back({ c.value(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).toDouble(),
                c.value(QStringLiteral("DESCRICAO")).toString(),
                c.value(QStringLiteral("NOME_ARQUIVO")).toString(), {} });
            return Answer::affected(1);
        });
        server.addHandler(QStringLiteral("SET ARQUIVO = :ARQUIVO"), [this](Call& c) {
            for (Anexo& a : anexos)
                if (a.id == c.value(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).toDouble()) {
                    a.arquivo = c.value(QStringLiteral("ARQUIVO")).toByteArray();
                    return Answer::affected(1);
                }
            // An update for an id that was not inserted first reports no row written.
            return Answer::affected(0);
        });
        // An unknown id gives no rows here, not a size of zero.
        server.addHandler(QStringLiteral("DBMS_LOB\\.GETLENGTH"), [this](Call& c) {
            std::vector<db::scripted::Row> linhas;
            for (const Anexo& a : anexos)
                if (a.id == c.value(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).toDouble())
                    linhas.push_back({ double(a.megabytes) });
            return Answer::result({ { "TAMANHO", FieldType::Float } }, linhas);
        });
        // Anchored at the start and bound by ID_TITULO_PAGAR_ANEXOS; the rule further down serves
        // the invoice viewer, which binds ID_ANEXO.
        server.addHandler(
            QStringLiteral("^SELECT NOME_ARQUIVO, ARQUIVO FROM NORVA_FIN\\.TITULO_PAGAR_ANEXOS"),
            [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                for (const Anexo& a : anexos)
                    if (a.id == c.value(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).toDouble())
                        linhas.push_back({ a.nome, a.arquivo });
                return Answer::result(
                    { { "NOME_ARQUIVO", FieldType::String, 200 }, { "ARQUIVO", FieldType::Blob } }, linhas);
            });
        server.addHandler(QStringLiteral("'N' TIPO, 'Nota Entrada' ORIGEM"), [this](Call& c) {
            // Checks the key inside the rule, so a viewer opened for another invoice fails even
            // though it would get the same rows.
            EXPECT_EQ(c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble(), 9120.0);
            return Answer::result(
                { { "TIPO", FieldType::String, 1 }, { "ORIGEM", FieldType::String, 60 },
                    { "DESCRICAO", FieldType::String, 250 }, { "NOME_ARQUIVO", FieldType::String, 200 },
                    { "ID_ANEXO", FieldType::Float } },
                anexosNota);
        });
        // The viewer's read of a title's attachment comes from the same vector as the title
        // page's, so both must give the file the same local name.
        server.addHandler(
            QStringLiteral(
                "ARQUIVO FROM NORVA_FIN\\.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO"),
            [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                for (const Anexo& a : anexos)
                    if (a.id == c.value(QStringLiteral("ID_ANEXO")).toDouble())
                        linhas.push_back({ a.nome, a.arquivo });
                return Answer::result(
                    { { "NOME_ARQUIVO", FieldType::String, 200 }, { "ARQUIVO", FieldType::Blob } }, linhas);
            });
        // The pattern ends before the password, so it matches whichever one is sent.
        server.addAffected(QStringLiteral("^SET ROLE NORVA_USER IDENTIFIED BY "), 0);
        server.addAffected(QStringLiteral("NORVA\\.SET_NLS_PARAMETERS"), 0);
        mundo.instala(server);
    }
    void TearDown() override
    {
        ui::setClock(relogio);
        EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    }

    // Opens title 4711 to edit, brings up the attachments page and runs play there. The detail
    // form is valid just inside this call, so a test makes its checks on the form within play.
    void altera(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& play)
    {
        TF_Titulo_Pagar lista(nullptr);
        db::Query& q = lista.Q_TituloPagar;
        q.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(4711);
        q.Open();
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            // Set before the page is chosen and before play, so that a connection opened by either
            // is recorded and goes to the scripted server.
            t.DB_Anexos.connector = [this](const db::Lines& params) {
                QMap<QString, QString> lidos;
                // Just these three parameters are kept, as they are the ones the tests look at.
                for (const char* nome : { "BLOB SIZE", "USER NAME", "PASSWORD" })
                    lidos.insert(QString::fromLatin1(nome), params.Values(QString::fromLatin1(nome)));
                conexoes.push_back(lidos);
                // A new connection for each opening, all of them on the one server, so that they
                // see the same rules and attachments.
                return std::make_unique<db::scripted::Connection>(server);
            };
            ui::person::choose(t.PageControl1, t.tabAnexos);
            play(t);
            // Reached even when an ASSERT in play fails, because that returns from play alone. The
            // cancel comes first so that Close has no change to ask about.
            t.MainTable->Cancel();
            t.Close();
        });
        lista.B_Altera.Click();
    }

    // Writes the bytes under pasta and returns the full path, ready for the open dialog; the file
    // goes away with the folder.
    QString arquivo(const QString& nome, const QByteArray& conteudo) const
    {
        const QString caminho = pasta.filePath(nome);
        sys::writeFileBytes(caminho, conteudo);
        return caminho;
    }
};

// Walks through both refusals and then the save in one opening of the attachment form: description
// without file, file without description, then both.
TEST_F(AnexosTituloPagar, AnAttachmentNeedsAFileAndADescriptionAndTheFileIsStoredWithItsRow)
{
    // The length is given because the content holds a zero byte, at which a plain C string would
    // end: 9 bytes up to the line break, 1 zero, 1 of 0xff and 6 of " frete" make 17.
    const QByteArray conteudo("%PDF-1.4\n\0\xff frete", 17);
    const QString caminho = arquivo(QStringLiteral("cte 9120.pdf"), conteudo);
    altera([&](TF_Titulo_Pagar_Detalhe& t) {
        // There is no attachment to modify yet; the button is expected to be enabled once one has
        // been stored.
        EXPECT_FALSE(t.B_ModificaAnexos.Enabled());
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"), [&](ui::Form& f) {
            auto& a = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f);
            EXPECT_EQ(a.Caption(), QStringLiteral("Título Pagar Detalhe Anexos"));
            // A description alone is not enough.
            ui::person::fill(a.edtDescricao, QStringLiteral("Conhecimento do frete"));
            host.expectMessage(
                QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor "
                               "verifique."),
                ui::mrOk, ui::mtError);
            ui::person::click(a.B_Grava);
            // Emptied again so that the next refusal can come just from the description, now that
            // a file is being chosen.
            ui::person::fill(a.edtDescricao, QString());
            // The dialog returns the full path, while the field shows the file name without its
            // folder.
            host.expectOpenFile({ caminho });
            ui::person::click(a.B_Anexo);
            EXPECT_EQ(a.edtArquivo.Text(), QStringLiteral("cte 9120.pdf"));
            host.expectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do "
                                              "Arquivo. Por favor verifique."),
                ui::mrOk, ui::mtError);
            ui::person::click(a.B_Grava);
            // Neither refused save may have reached the insert rule.
            EXPECT_TRUE(anexos.empty());
            ui::person::fill(a.edtDescricao, QStringLiteral("Conhecimento do frete"));
            ui::person::click(a.B_Grava);
            // If the last save was refused, the form is closed here, so the test goes on to fail
            // at the count below.
            if (a.Visible())
                a.Close();
        });
        ui::person::click(t.B_AdicionaAnexos);
        // An ASSERT and not an EXPECT, because the lines after it read anexos[0].
        ASSERT_EQ(anexos.size(), 1u);
        EXPECT_EQ(anexos[0].nome, QStringLiteral("cte 9120.pdf"));
        EXPECT_EQ(anexos[0].descricao, QStringLiteral("Conhecimento do frete"));
        // Compares the bytes past the zero as well, so a file cut short or converted as text would
        // fail.
        EXPECT_EQ(anexos[0].arquivo, conteudo);
        EXPECT_EQ(t.Q_TituloPagarAnexos.RecordCount(), 1);
        EXPECT_TRUE(t.B_ModificaAnexos.Enabled());
        // Storing an attachment is a write of its own: the title stays in edit, neither posted nor
        // cancelled.
        EXPECT_EQ(t.MainTable->State(), db::DataSetState::Edit);
    });
}

// The stored "Nota fiscal 12.3.pdf" of 12 MB beside a first attachment of 1 MB: the connection is
// sized by the one opened, logs in as the shared connection's user, and the file opens as
// "Nota_fiscal_12_3.pdf" from a private folder; a script only after the question.
TEST_F(AnexosTituloPagar, AStoredFileOpensUnderItsPlainNameFromAPrivateFolderReadWhole)
{
    // 64 KB of one letter: enough for a read that stops early to show up in the comparison below.
    const QByteArray pdf(64 * 1024, 'x');
    // The third name climbs two folders and ends in .sh, so it tries both the adjusting of the
    // name and the question asked before a script is opened.
    anexos = { { 61, QStringLiteral("Boleto"), QStringLiteral("boleto.pdf"), QByteArray("%PDF"), 1 },
        { 62, QStringLiteral("Nota"), QStringLiteral("Nota fiscal 12.3.pdf"), pdf, 12 },
        { 63, QStringLiteral("Rotina"), QStringLiteral("../../limpa.sh"), QByteArray("#!/bin/sh\n"), 0 } };
    altera([&](TF_Titulo_Pagar_Detalhe& t) {
        // Rows count from zero, so 1 is the attachment with id 62.
        t.cxGridAnexosDBTV.clickCellLink(1, &t.cxGridAnexosDBTVNOME_ARQUIVO);
        ASSERT_EQ(shell.requests.size(), 1u);
        const QString aberto = shell.requests[0].path;
        EXPECT_EQ(QFileInfo(aberto).fileName(), QStringLiteral("Nota_fiscal_12_3.pdf"));
        EXPECT_TRUE(aberto.startsWith(sys::privateTempFolder())) << aberto.toStdString();
        // The file is read back from disk, which shows that the content had been written in full
        // by the time the shell was asked to open it.
        EXPECT_EQ(sys::readFileBytes(aberto), pdf);
        ASSERT_EQ(conexoes.size(), 1u);
        EXPECT_EQ(conexoes[0].value(QStringLiteral("BLOB SIZE")), QStringLiteral("17408"));
        EXPECT_EQ(conexoes[0].value(QStringLiteral("USER NAME")), QStringLiteral("ESTOQUE01"));
        EXPECT_EQ(conexoes[0].value(QStringLiteral("PASSWORD")), QStringLiteral("senha-do-usuario"));
        // The connection made for the read does not stay open after it.
        EXPECT_FALSE(t.DB_Anexos.Connected());

        // The question shows the adjusted name: the six characters of "../../" have each become an
        // underscore.
        host.expectMessage(
            QStringLiteral("O arquivo \"______limpa.sh\" é um programa ou script e pode executar "
                           "comandos neste computador. Deseja realmente abri-lo?"),
            ui::mrNo, ui::mtConfirmation);
        t.cxGridAnexosDBTV.clickCellLink(2, &t.cxGridAnexosDBTVNOME_ARQUIVO);
        // The answer was no, so the count is still the one from the first file.
        EXPECT_EQ(shell.requests.size(), 1u);
    });
    // Runs after the form has closed, so it covers the lines the host recorded for both files.
    for (const QString& linha : host.transcript())
        EXPECT_FALSE(linha.contains(QString::fromLatin1(kSenhaPapel)));
}

// The viewer is tried twice in one form: first through its button with two rows, then by a direct
// call with none, which must give a warning in place of the viewer.
TEST_F(AnexosTituloPagar, TheInvoiceViewerListsTheInvoicesAndItsTitlesAttachmentsOrWarnsOfNone)
{
    // One row of the invoice (N) and one of its title (T). The ID_ANEXO of the second, 61, is the
    // key under which its content is found in anexos.
    anexosNota = { { QStringLiteral("N"), QStringLiteral("Nota Entrada"), QStringLiteral("XML do CT-e"),
                       QStringLiteral("cte.xml"), 31.0 },
        { QStringLiteral("T"), QStringLiteral("Título - 9120/1"), QStringLiteral("Boleto"),
            QStringLiteral("boleto.pdf"), 61.0 } };
    // Makes 9120 a known invoice, the key that the viewer's rule expects to be asked for.
    mundo.notasEntrada = { 9120 };
    // The stored name differs on purpose from the boleto.pdf of the list: the file must open as
    // Boleto_frete.pdf, so its name comes from the row read with the content, without the Windows
    // folder.
    anexos = { { 61, QStringLiteral("Boleto"), QStringLiteral("C:\\docs\\Boleto frete.pdf"),
        QByteArray("%PDF"), 0 } };
    altera([&](TF_Titulo_Pagar_Detalhe& t) {
        host.expectForm(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [this](ui::Form& f) {
            auto& v = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
            EXPECT_EQ(v.Caption(), QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
            ASSERT_EQ(v.Q_NotaEntradaAnexos.RecordCount(), 2);
            v.Q_NotaEntradaAnexos.Last();
            EXPECT_EQ(v.Q_NotaEntradaAnexos.FieldByName(QStringLiteral("ORIGEM"))->AsString(),
                QStringLiteral("Título - 9120/1"));
            // A title's file opens under the adjusted plain name, as on the title's own page.
            v.cxGridAnexosDBTV.clickCellLink(1, &v.cxGridAnexosDBTVNOME_ARQUIVO);
            ASSERT_EQ(shell.requests.size(), 1u);
            EXPECT_EQ(QFileInfo(shell.requests[0].path).fileName(), QStringLiteral("Boleto_frete.pdf"));
            v.Close();
        });
        EXPECT_TRUE(t.B_AnexosNotaEntrada.Enabled());
        // altera() has left the attachments page in front, so the page with this button is chosen
        // before clicking it.
        ui::person::choose(t.PageControl1, t.TabSheet6);
        ui::person::click(t.B_AnexosNotaEntrada);
        // The rule reads the vector on each call, so emptying it is enough to make the invoice one
        // without attachments.
        anexosNota.clear();
        host.expectMessage(
            QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::mrOk, ui::mtWarning);
        t.mostraAnexosNotaEntrada(9120);
    });
}

// Each pair gives a stored name and the name it gets on disk, with no form or server involved.
TEST(NomeLocalAnexo, TheExtensionIsTakenOutTheRestAdjustedAndTheExtensionPutBackOnce)
{
    // In "a.pdf.x.pdf" both .pdf are taken out, "a.x" becomes "a_x" and one .pdf goes back, giving
    // "a_x.pdf". In "Nota fiscal 12.3.pdf" the inner dot and the spaces turn into underscores and
    // just the extension keeps its dot. Without an extension nothing is added.
    const std::pair<const char*, const char*> casos[]
        = { { "Nota fiscal 12.3.pdf", "Nota_fiscal_12_3.pdf" }, { "a.pdf.x.pdf", "a_x.pdf" },
              { "sem extensao", "sem_extensao" }, { "../../x.sh", "______x.sh" }, { ".bashrc", "bashrc" } };
    for (const auto& [armazenado, local] : casos)
        EXPECT_EQ(titulos::nomeLocalAnexo(QString::fromUtf8(armazenado)), QString::fromUtf8(local))
            << armazenado;
}

} // namespace
