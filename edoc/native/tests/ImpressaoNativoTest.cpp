#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "edoc/native/tests/CenarioImpressaoNativo.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PdfReader.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace impressao_nativo;

class ImpressaoNativo : public ::testing::Test, public CenarioImpressaoNativo {
protected:
    ui::ScriptedHost host;

    ImpressaoNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
};

// Without PDF printing each printable note goes to its component's print with its stored XML and
// the printer chosen on the form (the consumer invoice to the NFC-e component's); a note in typing
// is named; nothing is asked of the manager.
TEST_F(ImpressaoNativo, EachPrintableNoteIsPrintedByItsComponentOnTheChosenPrinter)
{
    for (const bool nfce : { false, true }) {
        SCOPED_TRACE(nfce ? "NFC-e" : "NF-e");
        const QString xml = nfeXml(2001);
        notas = { { 7001, 2001, QStringLiteral("A"), xml }, { 7002, 2002, QStringLiteral("D") } };
        if (nfce)
            usaNFCe();
        const auto antes = fiscal.prints().size();
        host.expectMessage(
            kRecusa.arg(2002) + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"),
            ui::mrOk);
        click(f->btnImprime);
        ASSERT_EQ(fiscal.prints().size(), antes + 1);
        const auto& impresso = fiscal.prints().back();
        EXPECT_EQ(
            impresso.operation, nfce ? QStringLiteral("ImprimirDanfce") : QStringLiteral("ImprimirDanfe"));
        EXPECT_EQ(impresso.printer, QStringLiteral("HP Fiscal"));
        EXPECT_EQ(impresso.xml, xml);
        EXPECT_EQ(chamadas(impresso.operation).back().field(QStringLiteral("batch")), QStringLiteral("1"));
        EXPECT_TRUE(chamadas(QStringLiteral("ExportarDanfe")).empty());
        EXPECT_TRUE(shell.requests.empty());
        EXPECT_TRUE(host.pending().isEmpty());
        EXPECT_TRUE(f->btnImprime.Enabled());
    }
}

// With PDF printing each note's DANFE (DANFCE with the NFC-e template for a consumer invoice) is
// exported under its key; one whose export fails is named with the component's text and left out:
// only the PDF made is merged into "Danfe" and printed by the shell.
TEST_F(ImpressaoNativo, PdfPrintingMergesTheMadeDanfesAndNamesTheFailedOnes)
{
    const struct {
        bool nfce;
        const char* exportacao;
        const char* modelo;
    } casos[] = { { false, "ExportarDanfe", "Danfe/retrato.rtm" },
        { true, "ExportarDanfce", "Danfce/retrato.rtm" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        const QString exportacao = QString::fromLatin1(c.exportacao);
        notas = { { 7001, 2001, QStringLiteral("A"), nfeXml(2001), 1 },
            { 7003, 2003, QStringLiteral("A"), nfeXml(2003), 1 } };
        if (c.nfce)
            usaNFCe();
        shell.requests.clear();
        fiscal.expect((c.nfce ? QStringLiteral("NFCe.") : QStringLiteral("NFe.")) + exportacao)
            .where(QStringLiteral("key"), chaveNFe(2003))
            .fail(QStringLiteral("Modelo do DANFE ilegível"));
        host.expectMessage(
            QStringLiteral("Não foi possível imprimir os Documentos 2003 (Falha ao obter a DANFE "
                           "da NFe!\r\nModelo do DANFE ilegível)!"),
            ui::mrOk);
        click(f->btnImprime);
        EXPECT_TRUE(host.pending().isEmpty());
        const auto exportadas = chamadas(exportacao);
        ASSERT_EQ(exportadas.size(), 2u);
        EXPECT_EQ(exportadas[0].field(QStringLiteral("template")),
            modelos.path() + u'/' + QString::fromLatin1(c.modelo));
        EXPECT_EQ(exportadas[0].field(QStringLiteral("outputFile")),
            RetornaDiretorioTemp() + chaveNFe(2001) + QStringLiteral(".pdf"));
        EXPECT_EQ(exportadas[1].error, QStringLiteral("Modelo do DANFE ilegível"));
        const QStringList impressos = pedidos(sys::RecordingShellHost::Verb::Print);
        ASSERT_EQ(impressos.size(), 1);
        EXPECT_TRUE(QFileInfo(impressos[0]).fileName().startsWith(QStringLiteral("Danfe")));
        EXPECT_EQ(test::pdfPages(impressos[0]), 1);
        EXPECT_TRUE(fiscal.prints().isEmpty());
    }
}

// The preview renders each authorised note into the private temporary folder under its key: a
// note without stored XML takes the NF-e component's "-nfe.xml" and stores it; one whose export
// fails is a red line and left out of the merged "Danfe" that opens; a note in typing goes to the
// conference.
TEST_F(ImpressaoNativo, PreviewStoresTheComponentsXmlAndLeavesAFailedNoteOut)
{
    const QString xml = nfeXml(2001);
    {
        QFile arquivo(QDir(xmls.path()).filePath(chaveNFe(2001) + QStringLiteral("-nfe.xml")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(xml.toUtf8());
    }
    notas = { { 7001, 2001, QStringLiteral("A") }, { 7002, 2002, QStringLiteral("D") },
        { 7003, 2003, QStringLiteral("A"), nfeXml(2003) } };
    fiscal.expect(QStringLiteral("NFe.ExportarDanfe"))
        .where(QStringLiteral("key"), chaveNFe(2003))
        .fail(QStringLiteral("Modelo do DANFE ilegível"));
    click(f->btnPreview);
    EXPECT_EQ(notas[0].xml, xml) << "the file's XML stored on the note";
    EXPECT_EQ(linhas(ui::clRed),
        QStringList { QStringLiteral("Falha ao obter a DANFE da NF-e 2003: Modelo do DANFE ilegível") });
    EXPECT_TRUE(
        linhas(ui::clBlack).contains(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")));
    const QStringList abertos = pedidos(sys::RecordingShellHost::Verb::Open);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith(QStringLiteral("Danfe")));
    EXPECT_EQ(test::pdfPages(abertos[0]), 1);
    const auto exportada = chamadas(QStringLiteral("ExportarDanfe")).front();
    EXPECT_EQ(exportada.field(QStringLiteral("outputFile")),
        RetornaDiretorioTemp() + chaveNFe(2001) + QStringLiteral(".pdf"));
    EXPECT_TRUE(fiscal.prints().isEmpty());
    EXPECT_TRUE(host.pending().isEmpty());
}

// On the CT-e tab the DACTE is printed by the CT-e component from the stored XML on the chosen
// printer and previewed through its PDF export; a CT-e in typing is named and goes to the conference.
TEST_F(ImpressaoNativo, CTePrintAndPreviewGoThroughTheCTeComponent)
{
    ctes = { { 9301, 500, QStringLiteral("A"), cteXml(500) }, { 9302, 501, QStringLiteral("D") } };
    abreAbaCTe();
    host.expectMessage(
        kRecusa.arg(501) + QStringLiteral("\r\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk);
    click(f->btnImprime);
    ASSERT_EQ(fiscal.prints().size(), 1);
    EXPECT_EQ(fiscal.prints()[0].operation, QStringLiteral("ImprimirDACTE"));
    EXPECT_EQ(fiscal.prints()[0].printer, QStringLiteral("HP Fiscal"));
    EXPECT_EQ(fiscal.prints()[0].xml, cteXml(500));

    click(f->btnPreview);
    const auto exportadas = chamadas(QStringLiteral("ExportarDACTEParaPDF"));
    ASSERT_EQ(exportadas.size(), 1u);
    EXPECT_EQ(exportadas[0].field(QStringLiteral("key")), chaveCTe(500));
    EXPECT_TRUE(exportadas[0].field(QStringLiteral("template")).isEmpty());
    const QStringList abertos = pedidos(sys::RecordingShellHost::Verb::Open);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith(QStringLiteral("Dactes")));
    EXPECT_EQ(server.statements("PRG #2605").size(), 1u) << "the CT-e in typing to the conference";
    EXPECT_TRUE(host.pending().isEmpty());
}

// The imported supplier document: preview and print both render the authority's XML and open the
// PDF, nothing printed; a CT-e without that XML is found through the CT-e component's "-cte.xml"
// (green line); an invoice still "Aberta" shows nothing, and its XML can still be exported.
TEST_F(ImpressaoNativo, ImportedDocumentIsRenderedAndOpenedOnlyWhenClosed)
{
    QTemporaryDir destino;
    {
        QFile arquivo(QDir(xmls.path()).filePath(kChaveImportada + QStringLiteral("-cte.xml")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(fiscal::scripted::tx2ToXml(
            fiscal::DocumentKind::Cte, QStringLiteral("id_3=CTe") + kChaveImportada)
                          .toUtf8());
    }
    const QString xmlNFe = fiscal.replies().nfeProc(fiscal::scripted::tx2ToXml(
        fiscal::DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + kChaveImportada));
    const struct {
        const char* especie;
        const char* situacao;
        bool comXml;
        const char* exportacao;
        const char* arquivo; // empty: nothing opens
        ui::TColor cor;
    } casos[] = {
        { "NFe", "Fechada", true, "ExportarDanfe", "Danfe", ui::clBlack },
        { "CTe", "Fechada", false, "ExportarDACTEParaPDF", "Dactes", ui::clGreen },
        { "NFe", "Aberta", true, "ExportarDanfe", "", ui::clBlack },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.especie) + " " + c.situacao);
        especie = QString::fromLatin1(c.especie);
        situacaoImportada = QString::fromLatin1(c.situacao);
        xmlImportado
            = { { kChaveImportada, QStringLiteral("NFe") + kChaveImportada, c.comXml ? xmlNFe : QString() } };
        abreImportado();
        for (ui::Button* b : { &f->btnPreview, &f->btnImprime }) {
            shell.requests.clear();
            const auto exportadas = chamadas(QString::fromLatin1(c.exportacao)).size();
            click(*b);
            const QStringList abertos = pedidos(sys::RecordingShellHost::Verb::Open);
            EXPECT_TRUE(pedidos(sys::RecordingShellHost::Verb::Print).isEmpty());
            if (*c.arquivo == 0) {
                EXPECT_TRUE(abertos.isEmpty());
                EXPECT_EQ(chamadas(QString::fromLatin1(c.exportacao)).size(), exportadas);
                continue;
            }
            ASSERT_EQ(abertos.size(), 1);
            EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith(QString::fromLatin1(c.arquivo)));
            EXPECT_EQ(chamadas(QString::fromLatin1(c.exportacao)).back().field(QStringLiteral("key")),
                kChaveImportada);
            const QStringList cor = linhas(c.cor);
            EXPECT_TRUE(cor.contains(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")))
                << cor.join(u'\n').toStdString();
        }
    }
    EXPECT_TRUE(server.statements("PRG #2186").empty()) << "nothing stored";
    EXPECT_TRUE(fiscal.prints().isEmpty());

    const QString arquivo = destino.filePath(QStringLiteral("fornecedor.xml"));
    host.expectSaveFile(arquivo);
    click(f->btnExporta);
    QFile salvo(arquivo);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(salvo.readAll()), xmlNFe);
    EXPECT_TRUE(host.pending().isEmpty());
}

// An NFS-e goes to the manager as on the server form, on its default printer: the request names no
// printer whatever the form's choice, and no component prints.
TEST_F(ImpressaoNativo, AServiceInvoiceIsPrintedByTheManagerOnItsDefaultPrinter)
{
    test::PeerFalso manager;
    manager.respondeEm("/ManagerAPIWeb/nfse/imprime", "OK|Impresso|");
    server.addHandler("P.EDOC_HOST", [&manager](db::scripted::Call&) {
        return Answer::result({ { "EDOC_HOST", FieldType::String }, { "EDOC_PORTA", FieldType::String },
                                  { "EDOC_GRUPO", FieldType::String }, { "EDOC_USUARIO", FieldType::String },
                                  { "EDOC_SENHA", FieldType::String },
                                  { "EDOC_DELIMITADOR", FieldType::String }, { "CNPJ", FieldType::String },
                                  { "CIDADE", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
            Linhas { { QStringLiteral("127.0.0.1"), QString::number(manager.porta()),
                QStringLiteral("FRIGO SUL"), QStringLiteral("fiscal"), QStringLiteral("senha"),
                QStringLiteral("|"), QStringLiteral("11222333000343"), QStringLiteral("Campinas"), 3.0 } });
    });
    f->configurarParametrosEdoc();
    f->TabSheetNFe.SetTabVisible(false);
    f->TabSheetNFSe.SetTabVisible(true);
    notas = { { 7001, 2001, QStringLiteral("A") } };
    host.expectMessage(
        QStringLiteral("Documentos impressos na impressora padrão!"), ui::mrOk, ui::mtInformation);
    click(f->btnImprime);
    EXPECT_TRUE(host.pending().isEmpty());
    QStringList impressos;
    for (const auto& r : manager.recebidos())
        if (r.target.rfind("/ManagerAPIWeb/nfse/imprime", 0) == 0)
            impressos << QString::fromStdString(r.target);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("NumRPS=2001&SerieRPS=1&ChaveNota=")));
    EXPECT_TRUE(
        impressos[0].endsWith(QStringLiteral("&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0")))
        << impressos[0].toStdString();
    EXPECT_TRUE(fiscal.prints().isEmpty());
    // The form's connection goes before the peer, which would otherwise wait for it to close.
    ui::application().freeOwned();
}

} // namespace
