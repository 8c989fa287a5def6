// Rules of the incoming-invoice detail form that need no window: one link per commercial invoice,
// the count of selected items and the company's automatic reimbursement.

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Regras.h"
#include "purchase/invoices/rules/NotaEntradaConsultas.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The literals join into one string, so the blank that ends the first piece is part of the message
// handed to the scripted dialogs.
constexpr QStringView kRelacionada
    = u"Operação não permitida ! Selecione uma invoice que não esteja relacionada "
      u"para esta Nota de Entrada !";

// Base fixture: a scripted server stands behind a real Database object, and a scripted host
// answers the dialogs. Tests add their own tables and handlers to server before the code under
// test runs its queries.
class Servidor : public ::testing::Test {
protected:
    Servidor()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        // A failure reported by the host arrives through a callback, not an exception, so it has
        // to be turned into a test failure here.
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        database.Attach(connection);
    }

    ~Servidor() override
    {
        // The destructor body runs while the members still exist. A dialog that was expected but
        // never shown is still pending here and fails the test, so no test has to check this
        // itself.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Members are built in the order they are declared: connection takes server, so server must
    // stay above it.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;
    ui::ScriptedHost host;
};

// Puts a cached dataset of links, with the duplicate rule hooked to its post, over the scripted
// table. The derived tests work on incoming invoice 7.
class Vinculos : public Servidor {
protected:
    Vinculos()
    {
        const std::vector<db::Column> colunas { { "ID_NOTA_ENTRADA_INVOICE", FieldType::Float },
            { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ID_INVOICE", FieldType::Float },
            { "VALOR", FieldType::Float } };
        // Links 1 and 2 tie incoming invoice 7 to invoices 900 and 901; link 3 ties incoming
        // invoice 8 to 902. The dataset therefore starts with two records, and 902 is taken
        // elsewhere only.
        server.addTable({ QStringLiteral("NOTA_ENTRADA_INVOICE"), colunas,
            { { 1.0, 7.0, 900.0, 50.0 }, { 2.0, 7.0, 901.0, 70.0 }, { 3.0, 8.0, 902.0, 10.0 } } });
        // The filter is fixed at 7 and does not read the bound parameter, so a test for another
        // incoming invoice would need a different handler.
        server.addHandler(
            QStringLiteral("^SELECT NI\\.\\* FROM NORVA_MAT\\.NOTA_ENTRADA_INVOICE NI"), [](Call& c) {
                return c.table(QStringLiteral("NOTA_ENTRADA_INVOICE"))
                    .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 7.0);
            });
        // Counts the other links of the same incoming invoice that hold the same invoice. Link 1
        // changed to 901 meets link 2 and gives 1; link 2 saved with its own 901 is left out by
        // its key and gives 0.
        server.addHandler(
            QStringLiteral("COUNT\\(\\*\\) QUANTIDADE FROM NORVA_MAT\\.NOTA_ENTRADA_INVOICE NI"),
            [](Call& c) {
                const db::scripted::Table& t = c.table(QStringLiteral("NOTA_ENTRADA_INVOICE"));
                double n = 0;
                // A null key converts to 0, which no seeded row has, so for a link without a key
                // no row is left out of the count.
                const QVariant proprio = c.value(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"));
                for (int i = 0; i < t.rowCount(); ++i)
                    if (t.value(i, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                            == c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                        && t.value(i, QStringLiteral("ID_INVOICE")).toDouble()
                            == c.value(QStringLiteral("ID_INVOICE")).toDouble()
                        && t.value(i, QStringLiteral("ID_NOTA_ENTRADA_INVOICE")).toDouble()
                            != proprio.toDouble())
                        ++n;
                return Answer::result({ { QStringLiteral("QUANTIDADE"), FieldType::Float } }, { { n } });
            });
        server.addAffected(
            QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM) NORVA_MAT\\.NOTA_ENTRADA_INVOICE"), 1);
        links.SQL().Assign({ QStringLiteral("SELECT NI.* FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI"),
            QStringLiteral(" WHERE NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
        // The parameter must have its value before Open() runs the select.
        links.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(7);
        upd.InsertSQL().Assign(
            { QStringLiteral("INSERT INTO NORVA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, "
                             "SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE, VALOR)"),
                QStringLiteral(
                    " VALUES (:ID_NOTA_ENTRADA_INVOICE, :SEQUENCIAL_NOTA_ENTRADA, :ID_INVOICE, :VALOR)") });
        // The WHERE clause uses the OLD_ value, the key as it was before the edit, so the row is
        // still found if the key itself is edited.
        upd.ModifySQL().Assign(
            { QStringLiteral("UPDATE NORVA_MAT.NOTA_ENTRADA_INVOICE SET ID_INVOICE = :ID_INVOICE, "
                             "VALOR = :VALOR"),
                QStringLiteral(" WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE") });
        upd.DeleteSQL().Assign({ QStringLiteral("DELETE FROM NORVA_MAT.NOTA_ENTRADA_INVOICE"),
            QStringLiteral(" WHERE ID_NOTA_ENTRADA_INVOICE = :OLD_ID_NOTA_ENTRADA_INVOICE") });
        links.SetUpdateObject(&upd);
        // With cached updates a post stays in memory until ApplyUpdates(), so the count handler
        // keeps seeing the three seeded rows whatever a test has posted before.
        links.SetCachedUpdates(true);
        // The lambda holds this and reads paginaVisivel at the time of the post, so a test can
        // hide the page between two posts. An Abort thrown from here is what stops Post().
        links.BeforePost = [this](db::Dataset& d) { detalhenota::RecusaInvoiceDuplicada(d, paginaVisivel); };
        links.Open();
    }

    // Posts the row as the grid does; false when the post was stopped.
    bool grava()
    {
        // Only the silent Abort means a refused post. Another exception goes on to the test and
        // fails it instead of passing for a refusal.
        try {
            links.Post();
            return true;
        } catch (const ui::Abort&) {
            return false;
        }
    }

    void invoice(double valor) { links.FieldByName(QStringLiteral("ID_INVOICE"))->SetAsFloat(valor); }

    db::Query links { QString::fromLatin1(kDataBase) };
    db::UpdateSQL upd;
    // Stands in for the visibility of the page of links; the rule receives it as an argument and
    // needs no window.
    bool paginaVisivel = true;
};

TEST_F(Vinculos, AStoredLinkEditedToAnInvoiceHeldAlreadyIsCancelledAndKeepsItsStoredInvoice)
{
    // Without link 1 as the current row the edit would hit another link, so the test ends here if
    // it is not found.
    ASSERT_TRUE(links.Locate(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"), 1.0));
    links.Edit();
    invoice(901);
    // The answer has to be scripted before the post, because the warning is shown while Post() is
    // still running.
    host.expectMessage(kRelacionada.toString(), ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(grava());
    // A refused post cancels the edit as well: the row does not stay in Edit with 901 in it but
    // returns to 900.
    EXPECT_EQ(links.State(), db::DataSetState::Browse);
    EXPECT_EQ(links.RecordCount(), 2);
    EXPECT_EQ(links.FieldByName(QStringLiteral("ID_INVOICE"))->AsFloat(), 900);
    // Refused changes could still sit in the cache, so it is applied before the server's
    // statements are looked at.
    links.ApplyUpdates();
    links.CommitUpdates();
    EXPECT_TRUE(server.statements(QStringLiteral("NORVA_MAT\\.NOTA_ENTRADA_INVOICE WHERE")).empty())
        << "nothing deleted nor changed";
}

TEST_F(Vinculos, ANewLinkToAnInvoiceHeldAlreadyIsDiscardedAndOtherLinksPass)
{
    links.Append();
    links.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->SetAsFloat(4);
    links.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(7);
    invoice(900);
    host.expectMessage(kRelacionada.toString(), ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(grava());
    // The refused row is dropped, not kept half entered: the two stored links remain.
    EXPECT_EQ(links.RecordCount(), 2);

    // The invoice of another incoming invoice, and a stored link saved again with its own invoice.
    links.Append();
    links.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"))->SetAsFloat(5);
    links.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(7);
    // 902 is held by link 3, but that one belongs to incoming invoice 8, so the count for 7 is 0
    // and the post passes.
    invoice(902);
    EXPECT_TRUE(grava());
    ASSERT_TRUE(links.Locate(QStringLiteral("ID_NOTA_ENTRADA_INVOICE"), 2.0));
    links.Edit();
    // Only the value changes. Link 2 is the one holder of 901 and does not count against itself.
    links.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(75);
    EXPECT_TRUE(grava());

    // With the page of the links hidden nothing is checked.
    paginaVisivel = false;
    links.Append();
    links.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(7);
    // The same invoice that was refused above; the hidden page is the one difference that lets it
    // through.
    invoice(900);
    EXPECT_TRUE(grava());
    // Two stored links, link 5 and the unchecked one make four.
    EXPECT_EQ(links.RecordCount(), 4);
}

TEST(ItensSelecionados, TheCountReadsTheSelectionValueOneOfEveryRowWithoutMovingTheCursor)
{
    db::MemoryDataset itens;
    itens.AddField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), FieldType::Float);
    itens.AddField(QStringLiteral("SELECIONADO"), FieldType::Float);
    itens.CreateDataSet();
    // The selection values are 1, 0, null, 1 and 2. The expected count is 2: null is not selected,
    // and neither is 2, so a test for "not zero" would wrongly give 3.
    for (const auto& [chave, selecionado] : std::initializer_list<std::pair<double, QVariant>> {
             { 1, 1.0 }, { 2, 0.0 }, { 3, QVariant() }, { 4, 1.0 }, { 5, 2.0 } }) {
        itens.Append();
        itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetAsFloat(chave);
        itens.FieldByName(QStringLiteral("SELECIONADO"))->SetValue(selecionado);
        itens.Post();
    }
    // Row 3 is neither the first nor the last, so a count that walks the rows and leaves the
    // cursor at one end is noticed.
    itens.SetRecNo(3);
    EXPECT_EQ(detalhenota::ContaSelecionados(itens), 2);
    EXPECT_EQ(itens.RecNo(), 3);
}

TEST(OutraTributacao, AGeneratedRowIsLockedAndAClosedOrCancelledInvoiceDeletesNone)
{
    // Origin A locks both actions whatever the situation. With another origin, even an empty one,
    // the row can be modified, while situations F and C take away the deletion alone.
    struct Caso {
        const char* origem;
        const char* situacao;
        bool modifica, exclui;
    } casos[] = { { "A", "A", false, false }, { "M", "A", true, true }, { "", "A", true, true },
        { "M", "F", true, false }, { "M", "C", true, false }, { "A", "F", false, false } };
    for (const Caso& c : casos) {
        const auto b = detalhenota::HabilitaOutraTributacao(
            QString::fromLatin1(c.origem), QString::fromLatin1(c.situacao));
        // Both letters are printed because the loop has no trace of its own to tell which case
        // failed.
        EXPECT_EQ(b.modifica, c.modifica) << c.origem << c.situacao;
        EXPECT_EQ(b.exclui, c.exclui) << c.origem << c.situacao;
    }
}

TEST_F(Servidor, TheAutomaticReimbursementIsTheCompanysLetterNWhenNullAndEmptyWithoutAParameterRow)
{
    // Three companies cover three outcomes: 1 has a row with S, 2 has a row whose column is null,
    // and 3 has no row. The last two must stay apart, as null becomes N and a missing row becomes
    // an empty text.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.PARAMETRO_MATERIAIS P"), [](Call& c) {
        const double empresa = c.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        std::vector<db::scripted::Row> linhas;
        if (empresa == 1)
            linhas.push_back({ QStringLiteral("S") });
        else if (empresa == 2)
            linhas.push_back({ QVariant() });
        return Answer::result(
            { { QStringLiteral("RESSARCIMENTO_AUTOMATICO"), FieldType::String, 1 } }, linhas);
    });
    EXPECT_EQ(NotaEntradaConsultas::ressarcimentoAutomatico(1), QStringLiteral("S"));
    EXPECT_EQ(NotaEntradaConsultas::ressarcimentoAutomatico(2), QStringLiteral("N"));
    // Qt compares a null QString equal to an empty one, so this accepts either form of "no text".
    EXPECT_EQ(NotaEntradaConsultas::ressarcimentoAutomatico(3), QString());
}

} // namespace
