/*
 * Checks the two base report forms: their guard against repeated clicks, the printer set-up, and
 * the ways a report or a query leaves them as spreadsheet, PDF or preview. Messages, file choosers
 * and child windows are answered by a scripted host, so a test queues its expectations, acts, and
 * then calls verify(). Exports write real files into a temporary folder, which the tests list and
 * read back. Requests to open a file end up in a recording shell host.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "framework/C_Print_Form.h"
#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "framework/tests/GuardasDeTeste.h"
#include "platform/db/MemoryDataset.h"
#include "platform/report/Output.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

namespace {

namespace person = ui::person;

class RecordingPrintHost : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override
    {
        ++asked;
        return true;
    }
    // Pages are dropped; the tests here look only at how often the printer dialog was asked for.
    void print(const report::Document&, const report::PrintJob&) override { }
    int asked = 0;
};

// A report dialog as descendants write it: its own handlers bound in the constructor, an edit whose
// exit handler must run before a report starts.
template<class Base> class TF_Rel : public Base {
public:
    TF_Rel()
        : Base(nullptr, QStringLiteral("TF_Rel"))
    {
        // Base is a template parameter, so its members are found only through this->.
        this->B_Imprime.OnClick = [this](ui::Component*) {
            ++prints;
            // prints has already gone up, so a click that slipped past the guard would make it 2
            // and stop there, instead of clicking itself without end.
            if (prints == 1)
                person::click(this->B_Imprime); // the second click of a double click, while printing
            if (fail)
                throw std::runtime_error("impressora desligada");
        };
        this->B_Visualiza.OnClick = [this](ui::Component*) {
            ++previews;
            // Tries the other button while this handler is still running; a click that got through
            // would show up in prints.
            person::click(this->B_Imprime);
        };
        Data.OnExit = [this](ui::Component*) { ++exits; };
        // Comes after the assignments above, so that whatever DoCreate() does finds the handlers
        // bound.
        this->DoCreate();
    }
    // Initialised before the constructor body runs, which is why the body can already bind
    // Data.OnExit.
    ui::Edit Data { this, QStringLiteral("Data") };
    int prints = 0;
    int previews = 0;
    int exits = 0;
    bool fail = false;
};

// Takes one form through the whole sequence, so the counters carry over from step to step. It
// works for any form with the members of TF_Rel, which lets both base classes face the same
// checks.
template<class Form> void checkGuard()
{
    std::vector<std::string> errors;
    // Must be in place before the first click: it collects the text of exceptions that escape a
    // button's handler.
    ui::ScopedExceptionHandler handler([&](const std::exception& e) { errors.push_back(e.what()); });
    Form form;
    // The edit needs the focus first, so that starting the report takes it away and runs the exit
    // handler once.
    person::focus(form.Data);

    person::click(form.B_Imprime);
    EXPECT_EQ(form.prints, 1);
    EXPECT_EQ(form.exits, 1);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    EXPECT_FALSE(form.BotaoClicado);

    // Imprime clicked while Visualiza runs is ignored as well.
    person::click(form.B_Visualiza);
    EXPECT_EQ(form.previews, 1);
    EXPECT_EQ(form.prints, 1);

    // A failing report reaches the error handling and lets the button work again.
    form.fail = true;
    // A failed EXPECT does not end the test, so the count is pinned here. The next run makes it 2,
    // which skips the click inside the handler, and then throws.
    form.prints = 1;
    person::click(form.B_Imprime);
    EXPECT_EQ(errors, std::vector<std::string> { "impressora desligada" });
    EXPECT_FALSE(form.BotaoClicado);
    // fail is still set, so this click throws as well; errors was compared beforehand and held
    // just one entry. Reaching 3 proves that the guard was released after the first exception.
    person::click(form.B_Imprime);
    EXPECT_EQ(form.prints, 3);
}

TEST(PrintForms, ADoubleClickPrintsOnce)
{
    checkGuard<TF_Rel<TF_Print_Form>>();
    checkGuard<TF_Rel<TF_Print_Form5>>();
}

TEST(PrintForms, PrinterSetUpGoesToThePrintHost)
{
    // Declared outside the block so that it outlives the guard and both forms, and its count can
    // be read after they are gone.
    RecordingPrintHost printer;
    {
        teste::ImpressoraDoTeste usaImpressora(printer);
        TF_Print_Form old(nullptr);
        TF_Print_Form5 form(nullptr);
        // The handlers are called directly, with the form as sender, and each call should ask
        // once.
        old.B_ConfiguraClick(&old);
        form.B_ConfiguraClick(&form);
        EXPECT_FALSE(form.B_Exportar.Visible());
        EXPECT_FALSE(form.B_Envia.Visible());
    }
    EXPECT_EQ(printer.asked, 2);
}

// The spreadsheet is made from dataset and the PDF from the pipeline. Both list the same two
// customers but share no storage, so a changed row has to be changed in both.
class ExportTest : public ::testing::Test {
protected:
    ExportTest()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        dataset.AddField(QStringLiteral("EMISSAO"), db::FieldType::Date);
        dataset.AddField(QStringLiteral("VALOR"), db::FieldType::Float);
        dataset.AddField(QStringLiteral("QUANTIDADE"), db::FieldType::Integer);
        dataset.AddField(QStringLiteral("CLIENTE"), db::FieldType::String, 40);
        // The fields are defined before this call and the rows are appended after it.
        dataset.CreateDataSet();
        const struct {
            QDate date;
            double value;
            int quantity;
            QString customer;
        } rows[] = { { QDate(2024, 3, 1), 1234.5, 3, "FRIGORIFICO BOM BOI" },
            { QDate(2024, 3, 2), 10.25, 7, "CASA DE CARNES SUL" } };
        for (const auto& r : rows) {
            dataset.Append();
            dataset.FieldByName("EMISSAO")->SetAsDateTime(QDateTime(r.date, QTime()));
            dataset.FieldByName("VALOR")->SetAsFloat(r.value);
            dataset.FieldByName("QUANTIDADE")->SetAsInteger(r.quantity);
            dataset.FieldByName("CLIENTE")->SetAsString(r.customer);
            dataset.Post();
        }
        pipelines.add(std::make_unique<report::MemoryPipeline>(QStringLiteral("RBpp_Vendas"),
            QStringList { QStringLiteral("CLIENTE") },
            std::vector<QVariantList> {
                { QStringLiteral("FRIGORIFICO BOM BOI") }, { QStringLiteral("CASA DE CARNES SUL") } }));
        report.pipelineName = QStringLiteral("RBpp_Vendas");
        report.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 8)
            .add(report::ElementKind::DataText, QStringLiteral("ppDBText1"), 0, 0, 100, 5)
            .field
            = QStringLiteral("CLIENTE");
    }

    // Only builds the name inside the temporary folder; nothing is created on disk.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    static QString pdfText(const QString& file) { return test::pdfText(file); }

    // Members are destroyed from the bottom up: the form goes first, while the hosts and data it
    // was used with still exist, usaShell goes before the shell it refers to, and the folder goes
    // last with the files in it.
    QTemporaryDir dir;
    ui::ScriptedHost host;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost usaShell { shell };
    db::MemoryDataset dataset;
    report::PipelineRegistry pipelines;
    report::Report report { QStringLiteral("ppRelatorio") };
    TF_Print_Form5 form { nullptr };
};

TEST_F(ExportTest, QueryGoesToASpreadsheetThatCanBeOpened)
{
    const QString file = path("vendas.xlsx");
    host.expectMessage(
        "Exportação concluída! \r\nDeseja visualizar a planilha?", ui::mrYes, ui::mtConfirmation);
    form.exportar_excel2(dataset, file);
    host.verify();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and those begin with the letters PK.
    EXPECT_EQ(written.read(2), "PK");
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Open);

    // No is the end of it.
    host.expectMessage("Exportação concluída! \r\nDeseja visualizar a planilha?", ui::mrNo);
    form.exportar_excel2(dataset, path("outra.xlsx"));
    host.verify();
    // Still the single request from the first export: answering No opens nothing.
    EXPECT_EQ(shell.requests.size(), 1u);
}

TEST_F(ExportTest, ASpreadsheetThatCannotBeWrittenShowsWhy)
{
    // The writer's own reason, not a missing office suite.
    const QString file = path("sem/pasta/vendas.xlsx");
    // The system's reason, in the language Qt's texts are in at this point of the run.
    QTemporaryFile semPasta(path("sem/pasta/x-XXXXXX"));
    // This open has to fail before errorString() is read below. The folder sem/pasta does not
    // exist, so the reason is the one the spreadsheet writer should meet too.
    ASSERT_FALSE(semPasta.open());
    host.expectMessage(
        "Erro ao Gerar Arquivo! Não foi possível gravar a planilha " + file + ": " + semPasta.errorString(),
        ui::mrOk, ui::mtError);
    form.exportar_excel2(dataset, file);
    host.verify();
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ExportTest, AbrePlanilhaWarnsWhenNothingCanOpenTheFile)
{
    host.expectMessage(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes "
        "softwares estão instalado!",
        ui::mrOk, ui::mtWarning);
    AbrePlanilha(path("nao_existe.xlsx"));
    host.verify();
    EXPECT_EQ(host.shown()[0].caption, ".:: Advertência ::.");
    // The missing file is noticed before the shell is asked to open anything.
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(ExportTest, ReportGoesToAPdfHoldingItsRowsWithOneExtension)
{
    // A bare name gains .pdf, while a name that already ends in it stays as typed, capitals
    // included: "maiusculas.PDF" must not become "maiusculas.PDF.pdf".
    for (const QString name : { "vendas", "outras.pdf", "maiusculas.PDF" }) {
        host.expectMessage("Relatório exportado com sucesso", ui::mrOk, ui::mtInformation);
        form.exportar_pdf(report, pipelines, path(name));
        host.verify();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
        (QStringList { "maiusculas.PDF", "outras.pdf", "vendas.pdf" }));
    const QString text = pdfText(path("vendas.pdf"));
    EXPECT_TRUE(text.contains("FRIGORIFICO BOM BOI")) << text.toStdString();
    EXPECT_TRUE(text.contains("CASA DE CARNES SUL")) << text.toStdString();
}

TEST_F(ExportTest, AnExistingPdfIsOverwrittenOnlyWhenAgreed)
{
    const QString file = path("vendas.pdf");
    {
        // The inner block closes the file, so its text is on disk before the export looks at it.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
    }
    const QString question = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
    host.expectMessage(question, ui::mrNo, ui::mtWarning);
    // Passed without an extension on purpose: the question can only appear if the check for an
    // existing file is made on the finished name, vendas.pdf.
    form.exportar_pdf(report, pipelines, path("vendas"));
    host.verify();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "antigo");
    // Closed before the second export, which has to replace this same file.
    kept.close();

    host.expectMessage(question, ui::mrYes).expectMessage("Relatório exportado com sucesso", ui::mrOk);
    form.exportar_pdf(report, pipelines, file);
    host.verify();
    EXPECT_TRUE(pdfText(file).contains("FRIGORIFICO BOM BOI"));
}

TEST_F(ExportTest, PreviewShowsTheReportAndReleasesTheWindow)
{
    host.expectForm("TF_Preview", [](ui::Form& preview) {
        EXPECT_EQ(static_cast<TF_Preview&>(preview).ppViewer1.PageCount(), 1);
        preview.Close();
    });
    // Counted before the preview and compared after it, so a window left among the form's
    // components would show as one too many.
    const int owned = form.ComponentCount();
    form.Preview(&form.B_Visualiza, report, pipelines);
    host.verify();
    EXPECT_EQ(form.ComponentCount(), owned);
}

// The export dialog as a person uses it: a format, a path typed or chosen, "Salvar".
TEST_F(ExportTest, ExportDialogSavesInTheChosenFormat)
{
    struct Case {
        QString formato;
        QString typed; // empty: chosen in the save dialog
        QString saved;
    };
    const Case cases[] = {
        { "Excel", "", "escolhida.xlsx" },
        { "Excel", "digitada.xlsx", "digitada.xlsx" },
        { "PDF", "vendas", "vendas.pdf" },
        { "PDF", "outras.pdf", "outras.pdf" },
    };
    // One dialog per case, all writing to the same folder, which is why the list at the end names
    // all four files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.toStdString());
        host.expectForm("TF_RelatorioExportar", [&](ui::Form& f) {
            auto& dialogo = static_cast<TF_RelatorioExportar&>(f);
            EXPECT_EQ(dialogo.cxComboFormaExportar.Text(), "Excel");
            EXPECT_EQ(dialogo.B_Localiza.Caption(), "&Salvar");
            EXPECT_FALSE(dialogo.b_detalhe.Visible());
            EXPECT_FALSE(dialogo.b_imprime.Visible());
            person::choose(dialogo.cxComboFormaExportar, c.formato);
            if (c.typed.isEmpty()) {
                // The chooser returns a name without an extension, and the path box must then show
                // it with .xlsx.
                host.expectSaveFile(path("escolhida"));
                person::click(dialogo.b_arquivo);
                EXPECT_EQ(dialogo.caminho.Text(), path("escolhida.xlsx"));
            } else {
                person::fill(dialogo.caminho, path(c.typed));
            }
            // The message depends on the format, and it has to be queued before B_Localiza is
            // clicked, since that click does the saving.
            if (c.formato == "Excel")
                host.expectMessage("Exportação concluída! \r\nDeseja visualizar a planilha?", ui::mrNo);
            else
                host.expectMessage("Relatório exportado com sucesso", ui::mrOk, ui::mtInformation);
            person::click(dialogo.B_Localiza);
            person::click(dialogo.B_Sair);
        });
        const int owned = form.ComponentCount();
        form.exportar_relatorio(&dataset, &report, &pipelines, 0);
        host.verify();
        EXPECT_EQ(form.ComponentCount(), owned);
        EXPECT_TRUE(QFile::exists(path(c.saved)));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
        (QStringList { "digitada.xlsx", "escolhida.xlsx", "outras.pdf", "vendas.pdf" }));
    EXPECT_TRUE(pdfText(path("vendas.pdf")).contains("CASA DE CARNES SUL"));
}

TEST_F(ExportTest, ExportDialogWithoutAPathAsksForOne)
{
    host.expectForm("TF_RelatorioExportar", [&](ui::Form& f) {
        auto& dialogo = static_cast<TF_RelatorioExportar&>(f);
        // The focus starts away from the path box, so finding it there afterwards is the work of
        // the refused save.
        person::focus(dialogo.cxComboFormaExportar);
        host.expectMessage("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!",
            ui::mrOk, ui::mtInformation);
        person::click(dialogo.B_Localiza);
        EXPECT_EQ(dialogo.ActiveControl(), &dialogo.caminho);
        // A cancelled choice leaves the path as it was.
        host.expectSaveFile("");
        person::click(dialogo.b_arquivo);
        EXPECT_TRUE(dialogo.caminho.Text().isEmpty());
        person::press(dialogo, "Esc");
    });
    form.exportar_relatorio(&dataset, &report, &pipelines, 0);
    host.verify();
    // Neither the refused save nor the cancelled choice may leave a file behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
