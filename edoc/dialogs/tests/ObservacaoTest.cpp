/*
 * Drives the observation dialog against a scripted database and checks which writes reach the log.
 * The ids given to the manager come back through the SQL: the insert handler stores them in
 * chave1, and the selection handlers turn chave1 into rows when they are queried. A test therefore
 * sets the selection first, then builds a dialog with dialogo, calls its handlers directly and
 * reads the result from escritas. Messages are announced to the host before the click that raises
 * them, and a failure the host reports becomes a test failure.
 */
#include "edoc/dialogs/Observacao.h"

#include "edoc/support/GerenciadorSubstituto.h"
#include "framework/ModuleContext.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::LogEntry;

// The module's database with the selection list and the manager's two selection queries answered
// from the ids put under key 1.
class Observacao : public ::testing::Test {
protected:
    // Declaration order matters here: the connection is built on the server and the context is
    // attached to the connection, so they must be constructed in this order and are destroyed in
    // reverse.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    TGerenciadorSubstituto gerenciador { TGerenciadorSubstituto::Variante::Servidor };
    // Stands in for the rows under key 1 of the clause table. The delete handler empties it and
    // the insert handler fills it, so a new selection replaces the old one.
    std::vector<double> chave1;
    // Zero matches none of the ids used here (41 to 43), so by default no write fails.
    double falhaEm = 0; // the document whose write fails

    // The document's text as the manager's current row shows it.
    db::MemoryDataset documento;
    db::DataSource dsDocumento { &documento };

    Observacao()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        contexto.database().Attach(connection);
        server.addHandler(
            "^DELETE NORVA\\.CLAUSULA_IN WHERE CHAVE = :Chave", [this](db::scripted::Call& call) {
                if (call.value("Chave").toInt() == 1)
                    chave1.clear();
                return Answer::affected(0);
            });
        server.addHandler("^INSERT INTO NORVA\\.CLAUSULA_IN", [this](db::scripted::Call& call) {
            if (call.value("CHAVE").toInt() == 1)
                chave1.push_back(call.value("DADOS").toDouble());
            return Answer::affected(1);
        });
        // Builds a handler for one id column. The rows are made from chave1 at query time, not
        // when the handler is registered, so a selection set later in the test is the one
        // returned.
        const auto selecao = [this](const char* id) {
            return [this, id](db::scripted::Call&) {
                std::vector<db::scripted::Row> linhas;
                for (double d : chave1)
                    linhas.push_back({ d, QStringLiteral("A") });
                return Answer::result(
                    { { id, FieldType::Float }, { "SITUACAO", FieldType::String, 1 } }, linhas);
            };
        };
        server.addHandler(
            "FROM NORVA_NFE\\.NOTA_FISCAL NF, NORVA_FIS\\.EMPRESA E", selecao("ID_NOTA_FISCAL"));
        server.addHandler("FROM NORVA_FIS\\.CTE C", selecao("ID_CTE"));
        // The second bound value is the document id, after the text. With falhaEm at 42, the
        // update for 42 gets the Oracle error while the one for 41 succeeds.
        server.addHandler("^UPDATE ", [this](db::scripted::Call& call) {
            return call.param(1).value.toDouble() == falhaEm ? Answer::failure("ORA-00054: recurso ocupado")
                                                             : Answer::affected(1);
        });
        documento.AddField(QStringLiteral("OBSERVACOES"), FieldType::String, 4000);
        documento.Open();
        documento.Append();
        documento.FieldByName(QStringLiteral("OBSERVACOES"))
            ->SetAsString(QStringLiteral("Entregar pela manhã"));
        documento.Post();
    }

    // Sets up the dialog without showing it. FormShow is left to the tests that look at the memo,
    // so the others go straight to the save button.
    std::unique_ptr<TF_eDocObservacao> dialogo(
        const QString& tipo, const QString& situacao = QStringLiteral("A"))
    {
        auto f = std::make_unique<TF_eDocObservacao>(&gerenciador);
        f->prc_set_situacaoDocumento(situacao);
        f->prc_set_tipoObservacao(tipo);
        f->prc_set_database(contexto.database());
        f->prc_set_dsObservacoes(&dsDocumento);
        f->prc_set_telaEdoc(&gerenciador);
        return f;
    }

    // Reduces the log to transaction events and updates. The selects, and the delete and inserts
    // that maintain the selection, are dropped, so positions in the returned list can be compared
    // directly.
    QStringList escritas() const
    {
        QStringList linhas;
        for (const LogEntry& e : server.log())
            if (e.kind != LogEntry::Kind::Statement || e.text.startsWith(QStringLiteral("UPDATE")))
                linhas << e.line();
        return linhas;
    }
};

TEST_F(Observacao, OneQuestionThenTheTextGoesToEverySelectedDocumentInOneTransaction)
{
    // The document type decides the table, the text column, the id column and the name used in the
    // question. Both invoice types are called NFe there, while "ct" uses CTe.
    const struct {
        const char* tipo;
        const char* update;
        const char* documentos;
    } casos[] = {
        { "ne",
            "UPDATE NORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :OBSERVACOES WHERE ID_NOTA_FISCAL",
            "NFe" },
        { "ns", "UPDATE NORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES WHERE ID_NOTA_FISCAL",
            "NFe" },
        { "ct", "UPDATE NORVA_FIS.CTE SET OBSERVACOES_GERAIS = :OBSERVACOES WHERE ID_CTE", "CTe" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString documentos = QString::fromLatin1(c.documentos);
        // One id must save without a question and three ids must ask once, so both sizes run for
        // each type.
        for (const std::vector<double>& ids :
            { std::vector<double> { 41 }, std::vector<double> { 41, 42, 43 } }) {
            // The server lives through all the iterations, so the log is emptied before each one;
            // otherwise the line count below would include earlier saves.
            server.clearLog();
            gerenciador.SetDocumentosSelecionados(ids);
            auto f = dialogo(QString::fromLatin1(c.tipo));
            f->FormShow(f.get());
            ui::person::fill(f->DBMemo1, QStringLiteral("Entregar pela manhã, portão 2"));
            if (ids.size() > 1)
                host.expectMessage(
                    QStringLiteral("Atenção! Existe mais de uma %1 selecionada. Esta observação será "
                                   "aplicada em todas %1´s selecionadas.\rCofirma a operação?")
                        .arg(documentos),
                    ui::mrYes, ui::mtWarning);
            f->B_GravaClick(&f->B_Grava);
            const QStringList linhas = escritas();
            // Two extra lines are the start and the commit: one id gives 3 lines, three ids give
            // 5. It is an ASSERT because the indexing below relies on that size.
            ASSERT_EQ(linhas.size(), static_cast<int>(ids.size()) + 2) << linhas.join(u'\n').toStdString();
            EXPECT_EQ(linhas.front(), "START TRANSACTION");
            EXPECT_EQ(linhas.back(), "COMMIT");
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const QString& l = linhas[static_cast<int>(i) + 1];
                EXPECT_TRUE(l.contains(QString::fromLatin1(c.update))) << l.toStdString();
                EXPECT_TRUE(l.contains(QStringLiteral("OBSERVACOES=String 'Entregar pela manhã, portão 2'")))
                    << l.toStdString();
                // The closing bracket pins the id as the last bound value and keeps 41 from
                // matching a longer number such as 410.
                EXPECT_TRUE(l.contains(QStringLiteral("=Float %1]").arg(ids[i]))) << l.toStdString();
            }
            EXPECT_TRUE(host.pending().isEmpty());
        }
    }
}

TEST_F(Observacao, NoWritesNothingAndAFailureRollsEverythingBack)
{
    gerenciador.SetDocumentosSelecionados({ 41, 42, 43 });
    auto f = dialogo(QStringLiteral("ne"));
    host.expectMessage(
        QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada "
                       "em todas NFe´s selecionadas.\rCofirma a operação?"),
        ui::mrNo);
    f->B_GravaClick(&f->B_Grava);
    // Answering no leaves not even an empty transaction behind. It also means the log needs no
    // clearing before the second half of the test.
    EXPECT_EQ(escritas(), QStringList());

    // 42 is the middle document, so an update has already succeeded when the failure comes and the
    // rollback has something to undo.
    falhaEm = 42;
    host.expectMessage(
        QStringLiteral("Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada "
                       "em todas NFe´s selecionadas.\rCofirma a operação?"),
        ui::mrYes);
    // Messages are announced in the order they appear: the question first, then the error carrying
    // the database's own text after the fixed first line.
    host.expectMessage(QStringLiteral("Problemas ao gravar Observações!\rORA-00054: recurso ocupado"),
        ui::mrOk, ui::mtError);
    f = dialogo(QStringLiteral("ne"));
    f->B_GravaClick(&f->B_Grava);
    const QStringList linhas = escritas();
    EXPECT_EQ(linhas.front(), "START TRANSACTION");
    EXPECT_EQ(linhas.back(), "ROLLBACK");
    // The context's database is shared with the rest of the module, so a transaction left open
    // here would swallow later work.
    EXPECT_FALSE(contexto.database().InTransaction());
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST_F(Observacao, ACancelledDocumentShowsItsTextReadOnlyWithTheCaretAtTheEnd)
{
    // "C" must lock the memo and "A" must leave it editable. The text, the caret position, the
    // hidden button and the caption are the same for both.
    for (const char* situacao : { "C", "A" }) {
        auto f = dialogo(QStringLiteral("ne"), QString::fromLatin1(situacao));
        f->FormShow(f.get());
        EXPECT_EQ(f->DBMemo1.ReadOnly(), situacao[0] == 'C') << situacao;
        EXPECT_EQ(f->DBMemo1.Text(), "Entregar pela manhã");
        // SelStart counts from zero, so a caret after the last character equals the length of the
        // text.
        EXPECT_EQ(f->DBMemo1.SelStart(), f->DBMemo1.Text().size());
        EXPECT_FALSE(f->B_Novo.Visible());
        EXPECT_EQ(f->Caption(), "Observações");
    }
}

// With no ids there is no question and no update, yet the transaction is still opened and
// committed. No message is announced, in line with the question being for more than one document.
TEST_F(Observacao, AnEmptySelectionCommitsAnEmptyTransaction)
{
    gerenciador.SetDocumentosSelecionados({});
    auto f = dialogo(QStringLiteral("ct"));
    f->B_GravaClick(&f->B_Grava);
    EXPECT_EQ(escritas(), (QStringList { "START TRANSACTION", "COMMIT" }));
}

} // namespace
