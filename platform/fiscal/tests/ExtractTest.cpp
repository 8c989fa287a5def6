#include <QDir>
#include <QTemporaryDir>

#include "platform/fiscal/ExtractRenderer.h"
#include "platform/fiscal/Scripted.h"
#include "platform/fiscal/tests/Fixtures.h"
#include "platform/fiscal/tests/SampleNotes.h"
#include "platform/report/Code128.h"
#include "platform/text/Decimal.h"
#include "platform/xml/Document.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

using namespace fiscal;

namespace {

using test::pdfPages;
using test::runTool;

class Extracts : public ::testing::Test {
protected:
    QTemporaryDir dir;
    scripted::Server server;
    ScopedFactory installed { server.factory() };

    Extracts() { server.clock = fiscaltest::fixedTime; }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

TEST_F(Extracts, DanfeOfALongNoteRendersOverSeveralPagesWithKeyIssuerAndTotal)
{
    const QString note = server.replies().nfeProc(fiscaltest::largeNote(120));
    const QString key = fiscaltest::nfeKey();
    auto nfe = factory().createNfe();
    nfe->exportExtract({ .xml = note, .outputFile = path(QStringLiteral("danfe.pdf")) });

    const QString text
        = runTool(QStringLiteral("pdftotext"), { path(QStringLiteral("danfe.pdf")), QStringLiteral("-") });
    const QString total = text::Decimal::fromPlainText(
        xml::Document::parse(note).root().childText(QStringLiteral("NFe/infNFe/total/ICMSTot/vNF")))
                              ->format(QStringLiteral("#,##0.00"));
    EXPECT_TRUE(text.contains(groupedKey(key))) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Frigorífico Boa Esperança Ltda")));
    EXPECT_TRUE(text.contains(QStringLiteral("Açougue e Mercearia Dois Irmãos")));
    EXPECT_TRUE(text.contains(total)) << total.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("lote 1\n")) || text.contains(QStringLiteral("lote 1 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("lote 120")));
    EXPECT_TRUE(
        text.contains(xml::Document::parse(note).root().childText(QStringLiteral("protNFe/infProt/nProt"))));
    const int pages = pdfPages(path(QStringLiteral("danfe.pdf")));
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(text.contains(QStringLiteral("Folha %1 de %1").arg(pages))
        || text.contains(QStringLiteral("%1 de %1").arg(pages)))
        << text.right(800).toStdString();
    EXPECT_EQ(server.operations().last(),
        "NFe#1.ExportarDanfe(batch=1, key=" + key + ", template=, format=1, outputFile=" + path("danfe.pdf")
            + ", thirdPartyCnpj=)");
}

TEST_F(Extracts, EveryPageCarriesTheKeyAsCode128)
{
    const report::Document doc
        = ReportExtractRenderer().layout(DocumentKind::Nfe, fiscaltest::largeNote(120));
    ASSERT_GE(doc.pageCount(), 3);
    for (int i = 0; i < doc.pageCount(); ++i) {
        int barcodes = 0;
        for (const report::PageItem& item : doc.page(i).items)
            if (item.type == report::PageItem::Type::Barcode) {
                ++barcodes;
                EXPECT_EQ(item.bars, report::code128(fiscaltest::nfeKey()));
            }
        EXPECT_EQ(barcodes, 1) << "page " << i + 1;
    }
    // 44 digits in code set C: start C, 22 pairs, the check character, stop.
    EXPECT_EQ(report::code128(fiscaltest::nfeKey()).size(), (1 + 22 + 1) * 6u + 7u);
}

TEST_F(Extracts, DacteShowsTheTransportAndItsValues)
{
    auto cte = factory().createCte();
    cte->exportExtract(
        { .xml = fiscaltest::readData(QStringLiteral("cte.xml")), .outputFile = path("dacte.pdf") });
    const QString text = runTool(QStringLiteral("pdftotext"), { path("dacte.pdf"), QStringLiteral("-") });
    EXPECT_TRUE(text.contains(groupedKey(fiscaltest::cteKey())));
    EXPECT_TRUE(text.contains(QStringLiteral("Transportes Frio Sul Ltda")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cooperativa Agropecuária Oeste")));
    EXPECT_TRUE(text.contains(QStringLiteral("3.850,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pedágio")));
    EXPECT_TRUE(text.contains(QStringLiteral("141240000001234")));
    EXPECT_EQ(pdfPages(path("dacte.pdf")), 1);
}

TEST_F(Extracts, PrintsGoToTheRecorderAndBrokenDocumentsFail)
{
    auto nfe = factory().createNfe();
    const QString note = fiscaltest::readData(QStringLiteral("nfe-3-items.xml"));
    nfe->printExtract({ .xml = note, .printer = QStringLiteral("Expedição") });
    ASSERT_EQ(server.prints().size(), 1);
    EXPECT_EQ(server.prints().first().printer, u"Expedição");
    EXPECT_EQ(server.prints().first().operation, u"ImprimirDanfe");

    EXPECT_THROW(
        nfe->exportExtract({ .xml = QStringLiteral("<NFe"), .outputFile = path("x.pdf") }), ComponentError);
    EXPECT_THROW(
        factory().createCte()->exportExtract({ .xml = note, .outputFile = path("y.pdf") }), ComponentError);
    EXPECT_THROW(
        nfe->exportExtract({ .xml = note, .outputFile = path("no/such/folder/z.pdf") }), ComponentError);
    EXPECT_FALSE(QFile::exists(path("x.pdf")));
}

TEST_F(Extracts, CorrectionLetterShowsItsText)
{
    const QString key = fiscaltest::nfeKey();
    const QString letter = QStringLiteral(
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110110%1%2\"><cOrgao>35</cOrgao><CNPJ>12345678000195</CNPJ><chNFe>%1</chNFe>"
        "<tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento><detEvento versao=\"1.00\"><descEvento>Carta "
        "de "
        "Correcao</descEvento><xCorrecao>Peso líquido correto do item 2: 60,250 kg</xCorrecao><xCondUso>A "
        "Carta "
        "de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N</xCondUso></detEvento>"
        "</infEvento></evento>%3</procEventoNFe>")
                               .arg(key, QStringLiteral("02"),
                                   server.replies().event(DocumentKind::Nfe,
                                       { .key = key, .type = QStringLiteral("110110"), .sequence = 2 }));
    factory().createNfe()->exportCorrectionLetter(letter, path("cce.pdf"));
    const QString text = runTool(QStringLiteral("pdftotext"), { path("cce.pdf"), QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QStringLiteral("Peso líquido correto do item 2: 60,250 kg")));
    EXPECT_TRUE(text.contains(groupedKey(key)));
    EXPECT_FALSE(text.contains(QStringLiteral("Sem protocolo de registro")));
}

} // namespace
