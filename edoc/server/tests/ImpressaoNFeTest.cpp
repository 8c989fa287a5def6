/*
 * Follows a click on print, preview or export to where the document ends up: a print request to
 * the manager, a PDF handed to the shell, or a conference report on the local printer. A local
 * manager server answers by address and records the addresses asked for; the shell and the printer
 * are recorders too. Each test sets notas, queues the expected boxes on host, clicks, then
 * compares these records. The second fixture reuses the first for a document received from a
 * supplier, which is read through another query.
 */
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/db/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PdfReader.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::chave;

// Prints and previews are kept in separate lists, so a test can tell a report sent to paper from
// one only shown on screen.
class ImpressoraGravada : public report::PrintHost {
public:
    bool askPrinter(report::PrintJob&, int) override { return true; }
    void print(const report::Document& document, const report::PrintJob&) override
    {
        impressos << report::textLines(document).join(u'\n');
    }
    void previewed(const report::Document& document) override
    {
        vistos << report::textLines(document).join(u'\n');
    }
    QStringList impressos;
    QStringList vistos;
};

// One page holding the text, as the manager renders a DANFE.
std::string pdfCom(const QString& texto)
{
    // The folder is removed on return, so the file is read into memory before that and only its
    // bytes leave the function.
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("p.pdf"));
    {
        // The inner block ends the painter and then the writer, which completes the file. Reading
        // it while either was alive could give a truncated PDF.
        QPdfWriter writer(caminho);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        // Coordinates are in the writer's dots, 1200 to the inch by default, so the text starts
        // about 4 mm from the left and 8 mm from the top of the printable area.
        painter.drawText(200, 400, texto);
    }
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

class ImpressaoNFe : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;
    sys::RecordingShellHost shell;
    // Each scoped registration follows the object it refers to, so it is undone before that object
    // is destroyed.
    sys::ScopedShellHost usaShell { shell };
    ImpressoraGravada impressora;
    report::ScopedPrintHost usaImpressora { impressora };

    ImpressaoNFe()
    {
        // Turns a failure noted by the scripted host into a test failure without stopping the
        // test, so the later checks still run.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addHandler("PRG #2198", [](db::scripted::Call&) {
            return Answer::result(
                { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { 0 } });
        });
        // The conference DANFE's items and duplicates: none.
        server.addResult("PRG #2877", { { "CODIGO_PRODUTO", FieldType::String } }, {});
        server.addResult("PRG #2878", { { "NDUP", FieldType::String } }, {});
        // The address is only the beginning of the request, which goes on with a value such as 0.
        // The general print reply on the next line works the same way, and tests register longer
        // addresses to answer for one note.
        manager.responde("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=", "OK");
        manager.responde("/ManagerAPIWeb/nfe/imprime", "OK|Impresso|");
        // The conference DANFE reads the notes written under key 5 since it was last cleared.
        server.addHandler("PRG #2199|PRG #2201", [this](db::scripted::Call&) {
            // The rows are worked out by replaying the log from its start at each call, so the
            // report sees exactly what the tested code wrote, in the order it wrote it.
            std::vector<std::vector<QVariant>> linhas;
            for (const auto& e : server.statements("CLAUSULA_IN")) {
                // The first parameter is the key and the last the note id. Statements under
                // another key, or with no parameters, do not concern the report.
                if (e.params.empty() || e.params.front().value.toInt() != 5)
                    continue;
                // A DELETE drops what was gathered so far, so notes from an earlier print or
                // preview do not come back in the next one.
                if (e.text.startsWith(QStringLiteral("DELETE")))
                    linhas.clear();
                else
                    for (const test::Nota& n : notas)
                        if (n.id == e.params.back().value.toInt())
                            linhas.push_back({ n.id, n.id - 5000, 1, n.chave, QStringLiteral("Cliente"),
                                QDateTime(QDate(2024, 12, 20), QTime(9, 0)), 1500.25, n.situacao,
                                QStringLiteral("Situação") });
            }
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                    { "SERIE", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                    { "NOME_DEST", FieldType::String }, { "DATA_EMISSAO", FieldType::DateTime },
                    { "VALOR_TOTAL", FieldType::Float }, { "SITUACAO", FieldType::String },
                    { "SITUACAO_NOTA", FieldType::String } },
                linhas);
        });
        // Comes after the handlers and replies above, so that they are in place for whatever
        // opening the form asks.
        abreForm();
    }
    // The body runs before the members are destroyed, so what the application owns is freed while
    // host, shell and printer still exist.
    ~ImpressaoNFe() override { ui::application().freeOwned(); }

    // The manager answers the PDF request of the note with an address on itself serving `corpo`.
    void servePdf(int numero, const std::string& corpo)
    {
        // Two replies are chained: the PDF request gets an address, and that address gets the
        // body. The port is read from the running manager because the address must be on the
        // manager itself to be accepted. The body need not be a PDF, which lets a test serve a
        // wrong one.
        const std::string k = chave(numero).toStdString();
        manager.responde("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&url=1",
            "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/" + k + ".pdf");
        manager.responde("/pdf/" + k + ".pdf", corpo);
    }

    // Addresses that begin with the given text, in the order they were requested; rfind from
    // position 0 matches only at the start.
    QStringList alvosDe(const std::string& inicio) const
    {
        QStringList r;
        for (const auto& a : manager.alvos())
            if (a.rfind(inicio, 0) == 0)
                r << QString::fromStdString(a);
        return r;
    }

    // Gives the first request of that kind, or an empty string when there is none. A test that
    // opens or prints twice must clear shell.requests in between, or it reads the old file again.
    QString arquivoDe(sys::RecordingShellHost::Verb verbo) const
    {
        for (const auto& r : shell.requests)
            if (r.verb == verbo)
                return r.path;
        return {};
    }
};

// The numbers that take the place of %1 are joined by a comma and a space, in selection order.
const QString kRecusa = QStringLiteral(
    "Os Documentos %1 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");

// The manager prints each authorised or contingency note on the chosen printer; a note in typing
// and a cancelled one without the stamp are named, the others reported as printed; a print the
// manager refuses is named with its error and never reported as printed.
TEST_F(ImpressaoNFe, ManagerPrintsThePrintableNotesAndNamesTheOthers)
{
    f->CheckUtilizaImpressaoEdoc.SetChecked(true);
    // The names come in one text separated by semicolons, and the second argument is the one
    // selected. It reaches the request as the Impressora parameter with its space turned into a
    // plus sign.
    f->carregarImpressorasEdoc(
        QStringLiteral("Impressora Padrão eDoc;HP Fiscal;"), QStringLiteral("HP Fiscal"));
    // Of the four, "A" and the "P" note with 5 in its third field are printed; "D" and "C" are
    // refused. The message therefore names 2402 and 2404, and only keys 41 and 43 reach the
    // manager.
    notas = { { 7401, chave(41), 1, 1, QStringLiteral("A") }, { 7402, chave(42), 1, 1, QStringLiteral("D") },
        { 7403, chave(43), 5, 1, QStringLiteral("P") }, { 7404, chave(44), 1, 1, QStringLiteral("C") } };
    host.expectMessage(kRecusa.arg(QStringLiteral("2402, 2404"))
            + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnImprime);
    EXPECT_EQ(alvosDe("/ManagerAPIWeb/nfe/imprime"),
        (QStringList { QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + chave(41)
                + QStringLiteral("&Impressora=HP+Fiscal&ModoImpressao=Impressora&quantidade=1&Url=0"),
            QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + chave(43)
                + QStringLiteral("&Impressora=HP+Fiscal&ModoImpressao=Impressora&quantidade=1&Url=0") }));
    // The mode is sent once for the run and not once for each printed note.
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=0"), 1);
    // Nothing goes to the local printer: the cancelled note has no stamp here, so no conference
    // report is made for it.
    EXPECT_TRUE(impressora.impressos.isEmpty());
    EXPECT_TRUE(f->btnImprime.Enabled());

    // Takes the place of the fixture's OK reply. The text between the bars is what the message
    // shows in brackets after the number.
    manager.responde("/ManagerAPIWeb/nfe/imprime", "EXCEPTION|Impressora offline|");
    notas = { { 7401, chave(41), 1, 1, QStringLiteral("A") } };
    host.expectMessage(QStringLiteral("Não foi possível imprimir os Documentos 2401 (Impressora offline)!"),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnImprime);

    // An empty selection gives its own warning, and the button must be enabled again after it.
    notas.clear();
    host.expectMessage(
        QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnImprime);
    EXPECT_TRUE(f->btnImprime.Enabled());
    EXPECT_TRUE(host.pending().isEmpty());
}

// On the NFS-e tab the manager prints through the NFS-e endpoint, with the company's city and the
// RPS number and series.
TEST_F(ImpressaoNFe, NFSeTabPrintsThroughTheNFSeEndpoint)
{
    // The NF-e tab is hidden and the NFS-e one shown, which is what sends the print to the other
    // endpoint.
    f->TabSheetNFe.SetTabVisible(false);
    f->TabSheetNFSe.SetTabVisible(true);
    notas = { { 7801, chave(81), 1, 1, QStringLiteral("A") } };
    host.expectMessage(
        QStringLiteral("Documentos impressos na impressora padrão!"), ui::mrOk, ui::mtInformation);
    ui::person::click(f->btnImprime);
    // The city goes percent-encoded in UTF-8, the accented letter taking two bytes, and note 7801
    // gives RPS 2801. Impressora is empty because no printer was chosen, hence the message about
    // the default one.
    EXPECT_EQ(alvosDe("/ManagerAPIWeb/nfse/imprime"),
        QStringList {
            QStringLiteral("/ManagerAPIWeb/nfse/imprime?NomeCidade=Cuiab%C3%A1&NumRPS=2801&SerieRPS=1"
                           "&ChaveNota=")
            + chave(81) + QStringLiteral("&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0") });
    EXPECT_TRUE(alvosDe("/ManagerAPIWeb/nfe/imprime").isEmpty());
    EXPECT_TRUE(host.pending().isEmpty());
}

// The NFS-e preview: the authorised service invoice's PDF, named by its number, from the NFS-e
// endpoint and opened; the one in typing in the NFS-e conference report.
TEST_F(ImpressaoNFe, NFSePreviewFetchesByNumberAndShowsTheConference)
{
    f->TabSheetNFe.SetTabVisible(false);
    f->TabSheetNFSe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetNFSe);
    // One note for each route: "A" is fetched as a PDF and "D" goes to the conference report. The
    // checks below make sure neither appears in the other's place.
    notas
        = { { 7901, chave(91), 1, 1, QStringLiteral("A") }, { 7902, chave(92), 1, 1, QStringLiteral("D") } };
    // The file is named by the RPS number, 2901, where servePdf names it by the access key; that
    // is why the replies are registered by hand.
    const std::string endereco = "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/2901.pdf";
    manager.responde("/ManagerAPIWeb/nfse/imprime?NomeCidade=Cuiab%C3%A1&NumRPS=2901&SerieRPS=1&ChaveNota="
            + chave(91).toStdString() + "&url=1",
        endereco);
    manager.responde("/pdf/2901.pdf", pdfCom(QStringLiteral("NFS-e 2901")));
    // The preview window is closed as cancelled, so that the click can return.
    host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
    ui::person::click(f->btnPreview);
    const QString aberto = arquivoDe(sys::RecordingShellHost::Verb::Open);
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_TRUE(test::pdfText(aberto).contains(QStringLiteral("NFS-e 2901")));
    ASSERT_EQ(impressora.vistos.size(), 1);
    EXPECT_TRUE(impressora.vistos.first().contains(chave(92)));
    EXPECT_FALSE(impressora.vistos.first().contains(chave(91)));
    // No print or PDF request may reach the NF-e endpoint, even though the two kinds of note share
    // the same button.
    EXPECT_TRUE(alvosDe("/ManagerAPIWeb/nfe/").filter(QStringLiteral("imprime")).isEmpty());
    EXPECT_TRUE(host.pending().isEmpty());
}

// A cancelled note printed with the stamp counts as printed and, as the last one, goes to the
// conference DANFE on the printer titled "Documento", " ", "Cancelado".
TEST_F(ImpressaoNFe, CancelledNoteWithStampPrintsTheConferenceTitledCancelled)
{
    notas
        = { { 7501, chave(51), 1, 1, QStringLiteral("A") }, { 7502, chave(52), 1, 1, QStringLiteral("C") } };
    // The stamp, kept by note id, is the only thing that sets this cancelled note apart from the
    // one refused in the first print test.
    tarja[7502] = 1;
    host.expectMessage(
        QStringLiteral("Documentos impressos na impressora padrão!"), ui::mrOk, ui::mtInformation);
    ui::person::click(f->btnImprime);
    ASSERT_EQ(impressora.impressos.size(), 1);
    const QString pagina = impressora.impressos.first();
    EXPECT_TRUE(pagina.contains(QStringLiteral("Cancelado"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(chave(52))) << pagina.toStdString();
    // The report holds the cancelled note alone; the authorised one went to the manager, which is
    // the single request counted below.
    EXPECT_FALSE(pagina.contains(chave(51))) << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QStringLiteral("Conferência")));
    EXPECT_EQ(alvosDe("/ManagerAPIWeb/nfe/imprime").size(), 1);
    EXPECT_TRUE(host.pending().isEmpty());
}

// Printing by PDF: each note's PDF fetched from the manager's address and merged in selection
// order; an EXCEPTION reply, an address elsewhere and a body that is not a PDF are named in the
// outcome and left out of the merge, which is printed by the shell.
TEST_F(ImpressaoNFe, PdfPrintMergesOnlyTheFilesThatArrived)
{
    // Switches the same print button from print requests to fetching PDFs.
    imprimePdf = 1;
    // Five notes, the good ones first and last, so that three failures in a row between them must
    // neither stop the run nor disturb the order.
    notas = { { 7601, chave(61), 1, 1, QStringLiteral("A") }, { 7602, chave(62), 1, 1, QStringLiteral("A") },
        { 7603, chave(63), 1, 1, QStringLiteral("A") }, { 7604, chave(64), 1, 1, QStringLiteral("A") },
        { 7605, chave(65), 1, 1, QStringLiteral("A") } };
    servePdf(61, pdfCom(QStringLiteral("DANFE 2601")));
    manager.responde(
        "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave(62).toStdString(), "EXCEPTION|Nota nao autorizada|");
    // This address is on another host than the manager, so it must be named in the message and not
    // downloaded.
    manager.responde(
        "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave(63).toStdString(), "http://192.0.2.1:80/danfe.pdf");
    // The download itself succeeds, but the body is HTML: it is the content that is checked, not
    // only the address.
    servePdf(64, "<html>erro</html>");
    servePdf(65, pdfCom(QStringLiteral("DANFE 2605")));
    const QString servidor = QStringLiteral("http://127.0.0.1:%1").arg(manager.porta());
    host.expectMessage(
        QStringLiteral("Não foi possível imprimir os Documentos 2602 (Nota nao autorizada), 2603 (O "
                       "endereço http://192.0.2.1:80/danfe.pdf não é do servidor %1: o arquivo não "
                       "foi baixado.), 2604 (O arquivo de %1/pdf/%2.pdf não é um PDF: o arquivo não "
                       "foi gravado.)!")
            .arg(servidor, chave(64)),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnImprime);
    const QString danfe = arquivoDe(sys::RecordingShellHost::Verb::Print);
    ASSERT_FALSE(danfe.isEmpty());
    EXPECT_TRUE(QFileInfo(danfe).fileName().startsWith(QStringLiteral("Danfe")));
    // One page from each of the two PDFs that arrived.
    EXPECT_EQ(test::pdfPages(danfe), 2);
    const QString texto = test::pdfText(danfe);
    // Checked before the order: a text that is not found gives -1, which would pass the comparison
    // on the next line.
    EXPECT_GE(texto.indexOf(QStringLiteral("DANFE 2601")), 0) << texto.toStdString();
    EXPECT_LT(texto.indexOf(QStringLiteral("DANFE 2601")), texto.indexOf(QStringLiteral("DANFE 2605")));
    EXPECT_TRUE(host.pending().isEmpty());
    // The Impressora parameter appears only in requests to print, so none means that the manager
    // was asked for files and printed nothing itself.
    EXPECT_EQ(alvosDe("/ManagerAPIWeb/nfe/imprime").filter(QStringLiteral("&Impressora=")).size(), 0);
}

// Preview: the authorised note's PDF opened, then the note the manager cannot render in the
// conference DANFE of the preview window; a selection ending on a cancelled note without the stamp
// is refused after the fetch.
TEST_F(ImpressaoNFe, PreviewOpensTheMergedPdfThenTheConferenceReport)
{
    // The note with status "R" is not asked of the manager as a PDF; it is the one the conference
    // report must show.
    notas
        = { { 7701, chave(71), 1, 1, QStringLiteral("A") }, { 7702, chave(72), 1, 1, QStringLiteral("R") } };
    servePdf(71, pdfCom(QStringLiteral("DANFE 2701")));
    host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
    ui::person::click(f->btnPreview);
    const QString danfe = arquivoDe(sys::RecordingShellHost::Verb::Open);
    ASSERT_FALSE(danfe.isEmpty());
    EXPECT_TRUE(test::pdfText(danfe).contains(QStringLiteral("DANFE 2701")));
    ASSERT_EQ(impressora.vistos.size(), 1);
    EXPECT_TRUE(impressora.vistos.first().contains(QStringLiteral("Conferência")));
    EXPECT_TRUE(impressora.vistos.first().contains(chave(72)));
    EXPECT_TRUE(f->RichProgresso.Text().contains(QStringLiteral("Realizando download da NF-e 2701 ...")));
    EXPECT_TRUE(f->btnPreview.Enabled());

    // Without this, arquivoDe would return the file opened by the first half of the test.
    shell.requests.clear();
    notas
        = { { 7703, chave(73), 1, 1, QStringLiteral("A") }, { 7704, chave(74), 1, 1, QStringLiteral("C") } };
    servePdf(73, pdfCom(QStringLiteral("DANFE 2703")));
    host.expectMessage(
        QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"),
        ui::mrOk, ui::mtWarning);
    ui::person::click(f->btnPreview);
    // The authorised note was already fetched and opened when the refusal came. The count of
    // previews stays at 1, the one from the first half, so no report was shown for the cancelled
    // note.
    EXPECT_FALSE(arquivoDe(sys::RecordingShellHost::Verb::Open).isEmpty());
    EXPECT_EQ(impressora.vistos.size(), 1);
    EXPECT_TRUE(f->btnPreview.Enabled());
    EXPECT_TRUE(host.pending().isEmpty());
}

class DocumentoImportado : public ImpressaoNFe {
protected:
    // One key serves for all the species tested, so the cases differ only in the species.
    const QString kChave = QStringLiteral("35240599888777000166550010000881231000881230");
    // Rows answered for the supplier's XML. While empty, the document counts as not yet available.
    std::vector<std::vector<QVariant>> xmls;

    DocumentoImportado()
    {
        server.addHandler("PRG #2200", [this](db::scripted::Call&) {
            return Answer::result({ { "CHAVE", FieldType::String }, { "ARQUIVO_ZIP_NOME", FieldType::String },
                                      { "ARQUIVO_XML", FieldType::String } },
                xmls);
        });
        // The base constructor has already opened the form by now, so this is seen only when
        // abreImportado opens the query again.
        temImportada = true;
    }

    // The species is set before the query is reopened, as its rows are read at that moment.
    // Calling this again switches the same form to another species.
    void abreImportado(const QString& especieDocumento)
    {
        especie = especieDocumento;
        f->vIdentificador = kIdentificadorNotaEntrada.toString();
        f->Q_NotasDestinadas.Close();
        f->Q_NotasDestinadas.Open();
    }

    // Texts of the red lines in the progress box, from top to bottom; blank red lines are left
    // out.
    QStringList vermelhas() const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.LineColor(i) == ui::clRed && !f->RichProgresso.Line(i).isEmpty())
                r << f->RichProgresso.Line(i);
        return r;
    }
};

// Preview and print through the manager for an NF-e and a CT-e of the supplier; another species is
// neither previewed nor printed; the manager's EXCEPTION reply is the red line and nothing opens.
TEST_F(DocumentoImportado, PreviewAndPrintThroughTheManagerByItsSpecies)
{
    const std::string k = kChave.toStdString();
    const std::string endereco = "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/" + k + ".pdf";
    // Both endpoints give the same file, so it is the prefix of the saved name that shows which
    // route was taken.
    manager.responde("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&url=1", endereco);
    manager.responde("/ManagerAPIWeb/cte/imprime?ChaveNota=" + k + "&url=1", endereco);
    manager.responde("/pdf/" + k + ".pdf", pdfCom(QStringLiteral("DOCUMENTO DO FORNECEDOR")));
    manager.responde("/ManagerAPIWeb/cte/imprime", "OK|Impresso|");
    // The print addresses are compared whole, because the two endpoints differ in the order of
    // their parameters, in the Url value and in the case of "impressora".
    const struct {
        const char* especie;
        const char* prefixo; // empty: nothing fetched nor printed
        const char* impressao;
    } casos[] = {
        { "NFe", "Danfe",
            "/ManagerAPIWeb/nfe/"
            "imprime?ChaveNota=%1&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0" },
        { "CTe", "Dactes",
            "/ManagerAPIWeb/cte/"
            "imprime?ChaveNota=%1&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1" },
        { "NFSe", "", "" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.especie);
        abreImportado(QString::fromLatin1(c.especie));
        shell.requests.clear();
        // Taken before the preview, so the comparison below covers both clicks: an unsupported
        // species must make no request at all.
        const auto antes = manager.alvos().size();
        ui::person::click(f->btnPreview);
        const QString aberto = arquivoDe(sys::RecordingShellHost::Verb::Open);
        // A first character of zero means an empty prefix, the case where nothing is expected.
        if (*c.prefixo == 0) {
            EXPECT_TRUE(aberto.isEmpty());
            ui::person::click(f->btnImprime);
            EXPECT_EQ(manager.alvos().size(), antes);
            continue;
        }
        ASSERT_FALSE(aberto.isEmpty());
        EXPECT_TRUE(QFileInfo(aberto).fileName().startsWith(QString::fromLatin1(c.prefixo)));
        EXPECT_TRUE(test::pdfText(aberto).contains(QStringLiteral("DOCUMENTO DO FORNECEDOR")));
        host.expectMessage(
            QStringLiteral("Documento impresso na impressora padrão!"), ui::mrOk, ui::mtInformation);
        ui::person::click(f->btnImprime);
        // The print comes after the preview's requests, so it is the last address recorded.
        EXPECT_EQ(
            QString::fromStdString(manager.alvos().back()), QString::fromLatin1(c.impressao).arg(kChave));
    }

    abreImportado(QStringLiteral("NFe"));
    shell.requests.clear();
    // Both the print reply and the longer one for the PDF are replaced, since the preview and the
    // print ask for different addresses.
    for (const std::string& alvo :
        { std::string("/ManagerAPIWeb/nfe/imprime"), "/ManagerAPIWeb/nfe/imprime?ChaveNota=" + k + "&url=1" })
        manager.responde(alvo, "EXCEPTION|Documento nao encontrado|");
    ui::person::click(f->btnPreview);
    ui::person::click(f->btnImprime);
    EXPECT_TRUE(shell.requests.empty());
    // Two clicks leave a single red line, with the manager's reply shown whole, bars included.
    EXPECT_EQ(vermelhas(), QStringList { QStringLiteral("EXCEPTION|Documento nao encontrado|") });
    EXPECT_TRUE(host.pending().isEmpty());
}

// "Exporta XML" saves the supplier's XML under the name the dialog proposes; not yet available, the
// red line and no dialog; a cancelled dialog writes nothing.
TEST_F(DocumentoImportado, ExportSavesTheSuppliersXml)
{
    QTemporaryDir pasta;
    // A species that can be neither previewed nor printed can still be exported.
    abreImportado(QStringLiteral("NFSe"));
    ui::person::click(f->btnExporta);
    EXPECT_EQ(vermelhas(),
        QStringList { QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz...") });

    // The accented letters check that the text is written to disk as UTF-8, since the file is read
    // back that way.
    xmls = { { kChave, QStringLiteral("NFe") + kChave,
        QStringLiteral("<nfeProc>Açougue São João</nfeProc>") } };
    const QString destino = pasta.filePath(QStringLiteral("fornecedor.xml"));
    host.expectSaveFile(destino);
    ui::person::click(f->btnExporta);
    QFile arquivo(destino);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), QStringLiteral("<nfeProc>Açougue São João</nfeProc>"));
    EXPECT_TRUE(f->RichProgresso.Text().contains(
        QStringLiteral("Documento eletrônico salvo na pasta selecionada...")));
    // The XML was looked up by the access key, passed as the query's first parameter.
    EXPECT_EQ(server.statements("PRG #2200").back().params.front().value.toString(), kChave);

    // A null name stands for a dialog that was cancelled.
    host.expectSaveFile(QString());
    ui::person::click(f->btnExporta);
    // The folder still holds only the file from the first export, and the text about that save is
    // gone from the progress box.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(f->RichProgresso.Text().contains(QStringLiteral("salvo na pasta")));
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace
