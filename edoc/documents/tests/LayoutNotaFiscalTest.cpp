/*
 * Tests the invoice layout screens at three levels: the paper format registered for a printer, the
 * list and detail forms that create a layout record, and the editor that previews and saves the
 * layout's text. The record and editor tests run on scripted databases whose logged statements
 * show what was saved. In both, a form opens modally from a button or from Abre, so its callback
 * is registered first and does the user's part while that call is in progress.
 */
#include "edoc/documents/LayoutNotaFiscal.h"

#include "edoc/documents/EditorLayoutNotaFiscal.h"
#include "edoc/documents/LayoutNotaFiscalDetalhe.h"
#include "framework/U_Preview.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/report/Output.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

// A print host whose printers are whatever the test puts in `nomes`. It starts empty, which gives
// the case without a printer, and the test adds one later through the same object.
struct Impressoras : report::PrintHost {
    QStringList nomes;
    QStringList printerNames() const override { return nomes; }
};

TEST(LayoutNotaFiscal, TheCustomFormIsOurJobsOwnAndReplacedByASecondOfTheSameName)
{
    Impressoras impressoras;
    report::ScopedPrintHost guarda { impressoras };
    {
        // The inner block destroys the list form before freeOwned is called at the end of the
        // test.
        TF_LayoutNotaFiscal lista(nullptr);
        // Without any printer nothing is defined.
        lista.SetCustomForm(QStringLiteral("SemImpressora"), 18, 18);
        EXPECT_FALSE(report::customForm(QStringLiteral("SemImpressora")));

        impressoras.nomes = QStringList { QStringLiteral("Epson LX-300") };
        lista.SetCustomForm(QStringLiteral("Custom"), 18, 18);
        // Sizes are given in one unit and kept in another ten times smaller: 18 by 18 is stored as
        // 180 by 180, and 21 by 30 below as 210 by 300.
        EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(180, 180));
        EXPECT_EQ(report::chosenForm(QString()), u"Custom");
        // A second definition under the same name replaces the size and leaves that name as the
        // chosen form.
        lista.SetCustomForm(QStringLiteral("Custom"), 21, 30);
        EXPECT_EQ(report::customForm(QStringLiteral("Custom")), QSizeF(210, 300));
        EXPECT_EQ(report::chosenForm(QString()), u"Custom");
    }
    ui::application().freeOwned();
}

} // namespace

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;
using ui::person::fill;

// Two layouts; the sequence gives 7 next.
class LayoutNotaFiscalRegistro : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // Filled by the AbreEditor hook that the tests install: one entry, the layout's description,
    // for each time the editor would have opened.
    QStringList abertos;

    LayoutNotaFiscalRegistro()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        // The second row's empty description is there for the refusal test, which moves to the
        // last record to reach it.
        server.addResult("^select \\* from norva_fis\\.layout_nota_fiscal",
            { { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float }, { "DESCRICAO" }, { "LAYOUT", FieldType::Blob } },
            { { 1.0, QStringLiteral("DANFE MATRICIAL"), QVariant() }, { 2.0, QString(), QVariant() } });
        server.addResult(
            "SQ_LAYOUT_NOTA_FISCAL\\.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 7.0 } });
        server.addAffected("^insert into NORVA_FIS\\.LAYOUT_NOTA_FISCAL", 1);
        // All three prohibition flags answer 0, under which the tests' insert and edit go ahead.
        server.addResult("get_NO_INSERT",
            { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                { "NO_DELETE", FieldType::Float } },
            { { 0.0, 0.0, 0.0 } });
        server.addAffected("^update NORVA_FIS\\.LAYOUT_NOTA_FISCAL", 1);
    }
    ~LayoutNotaFiscalRegistro() override { ui::application().freeOwned(); }
};

// Follows a new record through the detail form: the number comes from the sequence, the
// description is typed, and opening the editor first has to store the row, since the editor looks
// a layout up by its description.
TEST_F(LayoutNotaFiscalRegistro, ANewLayoutTakesTheSequenceAndIsSavedBeforeTheEditorOpens)
{
    TF_LayoutNotaFiscal lista(nullptr);
    // Replaces the real editor with a recorder, so no editor window has to be expected here.
    // Detalhe() gives the same form that B_Novo shows later, so the hook is in place when the
    // button is clicked.
    lista.Detalhe().AbreEditor = [this](const QString& d) { abertos << d; };
    lista.MainTable.Open();
    host.expectForm(QStringLiteral("TF_LayoutNotaFiscalDetalhe"), [&](ui::Form&) {
        TF_LayoutNotaFiscalDetalhe& f = lista.Detalhe();
        EXPECT_EQ(f.DBEditCodigo.Text(), u"7");
        // Typed in lower case on purpose: the hook and the insert both receive DANFE LASER, so the
        // field turns its input into capitals before either happens.
        fill(f.DBEditDescricao, QStringLiteral("danfe laser"));
        click(f.B_AbrirArquivo);
        // Saved and back in edit.
        EXPECT_EQ(lista.MainTable.State(), db::DataSetState::Edit);
        click(f.B_Sair);
    });
    click(lista.B_Novo);
    EXPECT_EQ(abertos, QStringList { QStringLiteral("DANFE LASER") });
    const auto insercoes = server.statements("^insert into NORVA_FIS\\.LAYOUT_NOTA_FISCAL");
    // One insert in all: leaving through B_Sair after the save does not insert the record again.
    ASSERT_EQ(insercoes.size(), 1u);
    EXPECT_EQ(insercoes[0].params.at(0).value.toDouble(), 7.0);
    EXPECT_EQ(insercoes[0].params.at(1).value.toString(), u"DANFE LASER");
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The check on the description comes before the save and before the hook, so a refused record
// opens nothing and the detail form stays open for B_Sair.
TEST_F(LayoutNotaFiscalRegistro, AnEmptyDescriptionIsRefusedBeforeTheEditorOpens)
{
    TF_LayoutNotaFiscal lista(nullptr);
    lista.Detalhe().AbreEditor = [this](const QString& d) { abertos << d; };
    lista.MainTable.Open();
    // Moves to record 2, the one with an empty description.
    lista.MainTable.Last();
    host.expectForm(QStringLiteral("TF_LayoutNotaFiscalDetalhe"), [&](ui::Form&) {
        host.expectMessage(QStringLiteral("É necessário preencher o campo Descrição! Por favor, verifique!"),
            ui::mrOk, ui::mtError);
        click(lista.Detalhe().B_AbrirArquivo);
        click(lista.Detalhe().B_Sair);
    });
    click(lista.B_Altera);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

} // namespace

namespace {

using db::FieldType;
using db::scripted::LogEntry;

// The layout "DANFE LASER" as the row holds it; the manager's invoice query answers invoice 7001.
class EditorLayout : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // The query handler reads this member when it is called, not when it is registered, so a test
    // can swap the stored layout before opening the editor. An update does not change it, so each
    // opening in a loop starts from the same stored text.
    QVariant layout = QByteArray("<report name=\"DANFE LASER\" pipeline=\"RBpp_NotaFiscal\"></report>");

    EditorLayout()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        server.addHandler("^SELECT ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT", [this](db::scripted::Call& c) {
            // The editor finds its layout by description, bound as NOME, and not by its number.
            EXPECT_EQ(c.value("NOME").toString(), u"DANFE LASER");
            return db::scripted::Answer::result({ { "ID_LAYOUT_NOTA_FISCAL", FieldType::Float },
                                                    { "DESCRICAO" }, { "LAYOUT", FieldType::Blob } },
                { { 3.0, QStringLiteral("DANFE LASER"), layout } });
        });
        // Gives the preview an invoice to show: 7001 is the identifier typed in the editor, 1610
        // the document number that a layout field can print. The query below adds a single item.
        server.addResult("PRG #2891",
            { { "ID_NOTA_FISCAL", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Float } },
            { { 7001.0, 1610.0 } });
        server.addResult("PRG #2892", { { "NUMERO_ITEM", FieldType::Float } }, { { 1.0 } });
        server.addAffected("^UPDATE NORVA_FIS\\.LAYOUT_NOTA_FISCAL SET LAYOUT", 1);
    }
    ~EditorLayout() override { ui::application().freeOwned(); }

    // Counts the transactions started since the log was last cleared; each comparison adds 1 or 0.
    int transacoes() const
    {
        int n = 0;
        for (const LogEntry& e : server.log())
            n += e.kind == LogEntry::Kind::StartTransaction;
        return n;
    }
};

TEST_F(EditorLayout, ClosingAChangedLayoutSavesOnYesDiscardsOnNoAndStaysOnCancel)
{
    const QString novo
        = QStringLiteral("<report name=\"DANFE LASER\" pipeline=\"RBpp_NotaFiscal\"><band kind=\"detail\" "
                         "name=\"ppDetailBand1\" "
                         "height=\"8\"><element kind=\"dataText\" name=\"ppNumero\" left=\"0\" top=\"0\" "
                         "width=\"30\" height=\"6\" "
                         "pipeline=\"RBpp_NotaFiscal\" field=\"NUMERO_DOCUMENTO\"/></band></report>");
    // Each case lists the answers to the save question in turn, and whether an update must follow.
    // Cancel needs a second answer because it leaves the editor open, and the callback has to end
    // with the form closed.
    const struct {
        std::vector<int> respostas;
        bool grava;
    } casos[] = { { { ui::mrYes }, true }, { { ui::mrNo }, false }, { { ui::mrCancel, ui::mrNo }, false } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respostas.front());
        // The server is shared by the three cases, so the log is emptied to make the counts below
        // belong to one case.
        server.clearLog();
        host.expectForm(QStringLiteral("TF_EditorLayoutNotaFiscal"), [&](ui::Form& form) {
            // Abre creates the editor itself, so the callback's argument is the test's only way to
            // reach its fields.
            auto& editor = static_cast<TF_EditorLayoutNotaFiscal&>(form);
            ui::person::fill(editor.edNotaFiscal, QStringLiteral("7001"));
            // The text differs from the stored layout, which is what makes B_Sair ask whether to
            // save. The preview uses this unsaved text.
            ui::person::fill(editor.MemoLayout, novo);
            host.expectForm(QStringLiteral("TF_Preview"), [](ui::Form& p) { p.Close(); });
            click(editor.B_Visualiza);
            // Nothing holds a transaction while the layout is being edited.
            EXPECT_EQ(transacoes(), 0);
            for (int resposta : c.respostas) {
                host.expectMessage(
                    QStringLiteral("Deseja salvar as alterações?"), resposta, ui::mtConfirmation);
                click(editor.B_Sair);
                // ModalResult stays at mrNone exactly when the answer was cancel; yes and no both
                // end the form.
                EXPECT_EQ(editor.ModalResult() == ui::mrNone, resposta == ui::mrCancel);
            }
        });
        TF_EditorLayoutNotaFiscal::Abre(nullptr, QStringLiteral("DANFE LASER"));
        const auto gravacoes = server.statements("^UPDATE NORVA_FIS\\.LAYOUT_NOTA_FISCAL SET LAYOUT");
        ASSERT_EQ(gravacoes.size(), c.grava ? 1u : 0u);
        if (c.grava) {
            // What is stored is the memo's text as UTF-8, unchanged by the preview made before it.
            EXPECT_EQ(QString::fromUtf8(gravacoes[0].params.at(0).value.toByteArray()), novo);
            // The save is the only step that opens a transaction: the count was 0 after the
            // preview and is 1 after the answer yes.
            EXPECT_EQ(transacoes(), 1);
        }
        const auto nota = server.statements("PRG #2891");
        // The invoice is read once per case, by the preview, bound to the typed identifier; saving
        // and closing do not read it again.
        ASSERT_EQ(nota.size(), 1u);
        EXPECT_EQ(nota[0].params.at(0).value.toDouble(), 7001.0);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
}

TEST_F(EditorLayout, ALayoutInAnotherFormatIsRefusedBeforeTheEditorOpens)
{
    // The text is not a report in the markup that the editor handles. Only a message is expected
    // and no form, and Abre returns after the error without showing the editor.
    layout = QByteArray("TppReport object ppReport1");
    host.expectMessage(QStringLiteral("O layout \"DANFE LASER\" não está no formato de relatório deste "
                                      "sistema e não pode ser editado."),
        ui::mrOk, ui::mtError);
    TF_EditorLayoutNotaFiscal::Abre(nullptr, QStringLiteral("DANFE LASER"));
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

} // namespace

namespace {

using db::FieldType;

// A withholding receipt's layout reads its own pipeline over the receipt chosen by its id; an
// invoice layout never asks for the receipt.
TEST_F(EditorLayout, AReceiptLayoutPreviewsTheReceiptChosenByItsId)
{
    // Registered in this test alone, since the fixture's other tests have no receipt to read. The
    // invoice preview below must leave it unused.
    server.addResult("FROM NORVA_FIS\\.COMPROVANTE_RETENCAO_IVA C",
        { { "ID_RELACIONAMENTO_RETENCAO_IVA", FieldType::Float }, { "NUMERO_COMPROVANTE" },
            { "RAZAO_SOCIAL_FORNECEDOR" } },
        { { 44.0, QStringLiteral("20261200000044"), QStringLiteral("AGROPECUARIA DEL SUR S.A.") } });
    // Both elements take their data from the receipt's pipeline and none from the invoice's; the
    // pipeline named in the layout tells the preview which record to load.
    const QString recibo = QStringLiteral(
        "<report name=\"DANFE LASER\" pipeline=\"RBpp_Imprime_Comprovante_Retencao\"><band kind=\"detail\" "
        "name=\"ppDetailBand1\" height=\"8\"><element kind=\"dataText\" name=\"ppNumero\" left=\"0\" "
        "top=\"0\" "
        "width=\"60\" height=\"6\" pipeline=\"RBpp_Imprime_Comprovante_Retencao\" "
        "field=\"NUMERO_COMPROVANTE\"/>"
        "<element kind=\"dataText\" name=\"ppFornecedor\" left=\"62\" top=\"0\" width=\"90\" height=\"6\" "
        "pipeline=\"RBpp_Imprime_Comprovante_Retencao\" field=\"RAZAO_SOCIAL_FORNECEDOR\"/></band></report>");
    // Declared outside the callbacks because the preview's window is gone by the time its text is
    // checked.
    QString pagina;
    host.expectForm(QStringLiteral("TF_EditorLayoutNotaFiscal"), [&](ui::Form& form) {
        auto& editor = static_cast<TF_EditorLayoutNotaFiscal&>(form);
        // The invoice layout as stored previews without the receipt.
        host.expectForm(QStringLiteral("TF_Preview"), [](ui::Form& p) { p.Close(); });
        ui::person::fill(editor.edNotaFiscal, QStringLiteral("7001"));
        click(editor.B_Visualiza);
        // The invoice layout has been previewed by now, and no statement has touched the receipts.
        EXPECT_TRUE(server.statements("COMPROVANTE_RETENCAO_IVA").empty());

        ui::person::fill(editor.edRetencao, QStringLiteral("44"));
        ui::person::fill(editor.MemoLayout, recibo);
        host.expectForm(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
            auto& previa = static_cast<TF_Preview&>(p);
            // Lays out the whole report before the dump, so that the text being checked covers
            // complete pages.
            previa.layoutAll();
            pagina = previa.ppViewer1.document().dump();
            p.Close();
        });
        click(editor.B_Visualiza);
        // The memo was replaced by the receipt layout, so leaving raises the save question;
        // answering no keeps the test free of updates.
        host.expectMessage(QStringLiteral("Deseja salvar as alterações?"), ui::mrNo, ui::mtConfirmation);
        click(editor.B_Sair);
    });
    TF_EditorLayoutNotaFiscal::Abre(nullptr, QStringLiteral("DANFE LASER"));
    const auto recibos = server.statements("FROM NORVA_FIS\\.COMPROVANTE_RETENCAO_IVA C");
    // One read of the receipt for two previews: the second preview caused it, bound to the 44
    // typed in edRetencao.
    ASSERT_EQ(recibos.size(), 1u);
    EXPECT_EQ(recibos[0].params.at(0).value.toDouble(), 44.0);
    // Finding both values in the dumped pages shows that the receipt's row reached the printed
    // elements, not just that the query ran.
    EXPECT_TRUE(pagina.contains(QStringLiteral("20261200000044"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("AGROPECUARIA DEL SUR S.A."))) << pagina.toStdString();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

} // namespace
