#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Scripted.h"
#include "platform/fiscal/SlipRenderer.h"
#include "platform/fiscal/tests/Fixtures.h"
#include "testing/PdfReader.h"

#include <gtest/gtest.h>

using namespace fiscal;

namespace {

// A title of bank 237 due on 2025-03-10 (factor 1016) for R$ 1.234,56; the stand-in's free field is
// its slip number in 25 digits.
SlipTitle sampleTitle()
{
    SlipTitle t;
    t.bankCode = QStringLiteral("237");
    t.issuer.name = QStringLiteral("Frigorífico Boa Esperança Ltda");
    t.issuer.document = QStringLiteral("12345678000195");
    t.issuer.agency = QStringLiteral("1234");
    t.issuer.agencyDigit = QStringLiteral("5");
    t.issuer.code = QStringLiteral("001234567");
    t.issuer.codeDigit = QStringLiteral("8");
    t.issuer.payerReceiptTypedLine = QStringLiteral("1");
    t.dueDate = QDate(2025, 3, 10);
    t.documentDate = QDate(2025, 2, 10);
    t.processingDate = QDateTime(QDate(2025, 2, 10), QTime(9, 0), Qt::UTC);
    t.documentNumber = QStringLiteral("47110/1");
    t.slipNumber = QStringLiteral("4711");
    t.wallet = QStringLiteral("09");
    t.kind = SlipKind::CommercialDuplicate;
    t.amount = 12345600;
    t.instructions = { QStringLiteral("Após o vencimento cobrar multa de 2%."),
        QStringLiteral("Sujeito a protesto após 05 dias do vencimento.") };
    t.payer = { QStringLiteral("Açougue e Mercearia Dois Irmãos"), PersonType::Company,
        QStringLiteral("98765432000110"),
        { QStringLiteral("Rua das Palmeiras, 120"), {}, QStringLiteral("13560000"), QStringLiteral("Centro"),
            QStringLiteral("São Carlos"), QStringLiteral("SP") } };
    return t;
}

const QString kTypedLine = QStringLiteral("23790.00009 00000.000000 00000.047118 1 10160000123456");

PixRequest samplePix()
{
    PixRequest r;
    r.pixKey = QStringLiteral("12345678000195");
    r.bankCode = QStringLiteral("237");
    r.clientId = QStringLiteral("cliente-norva");
    r.clientSecret = Secret(QStringLiteral("s3gr3d0-pix"));
    r.dueDate = QDate(2025, 3, 10);
    r.originalAmount = 12345600;
    r.txid = QStringLiteral("NORVA000000000000000000000000000001");
    return r;
}

class Slips : public ::testing::Test {
protected:
    QTemporaryDir dir;
    scripted::Server server;

    Slips()
    {
        server.clock = fiscaltest::fixedTime;
        server.state.slipFolder = dir.path();
    }
    std::unique_ptr<SlipComponent> filled()
    {
        auto slip = server.factory()->createSlip();
        slip->setTitle(sampleTitle());
        return slip;
    }
};

// The PDF a clerk files: typed line, payer, amount and instructions, with the stand-in's mark; the
// bars of the bank's part are Interleaved 2 of 5 of the bar code, as the golden dump has them.
TEST_F(Slips, WrittenSlipShowsItsFieldsAndCarriesTheBarsOfTheGoldenDump)
{
    auto slip = filled();
    EXPECT_EQ(slip->typedLine(), kTypedLine);
    const SlipPdf pdf = slip->writePdf(u'X', QStringLiteral("A"));
    EXPECT_EQ(QFileInfo(pdf.path).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(pdf.lines, sampleTitle().instructions);
    EXPECT_EQ(test::pdfPages(pdf.path), 1);
    const QString text = test::pdfText(pdf.path);
    for (const QString& shown : { kTypedLine, QStringLiteral("Açougue e Mercearia Dois Irmãos"),
             QStringLiteral("1.234,56"), QStringLiteral("Após o vencimento cobrar multa de 2%."),
             QStringLiteral("Sujeito a protesto após 05 dias do vencimento."), QStringLiteral("237-2"),
             QStringLiteral("10/03/2025"), QStringLiteral("Campo livre simulado") })
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(test::runTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf.path })
                     .contains(QStringLiteral("image")))
        << "no PIX code, no QR image";

    const QStringList golden = fiscaltest::readData(QStringLiteral("slip-237-bars.txt")).split(u'\n');
    ASSERT_GE(golden.size(), 2);
    const SlipTitle title = sampleTitle();
    const report::Document page = SlipRenderer().layout({ &title,
        slipcode::build(title.bankCode, title.dueDate, title.amount,
            slipcode::freeField(slipcode::standInLayout(), title)),
        {}, true });
    QString bars;
    for (const report::PageItem& item : page.page(0).items)
        if (item.type == report::PageItem::Type::Barcode)
            for (int w : item.bars)
                bars += QString::number(w);
    EXPECT_EQ(bars, golden.at(1));
}

// The whole fill and the PDF in the log, in order; the client secret only ever as ***; the PIX code
// answered by the script lands on the slip as a QR image.
TEST_F(Slips, CallLogShowsTheFillThePixLocationAndThePdfInOrder)
{
    server.expect(QStringLiteral("Slip.GerarLocationPix"))
        .where(QStringLiteral("txid"), samplePix().txid)
        .reply(scripted::pixReply({ QStringLiteral("00020101021226990014br.gov.bcb.pix2577pix.example/qr/1"),
            QStringLiteral("77"), QStringLiteral("pix.example/qr/1"), samplePix().txid }));
    auto slip = filled();
    const QString line = slip->typedLine();
    EXPECT_EQ(server.log().back().reply, kTypedLine);
    const PixResult pix = slip->generatePixLocation(samplePix());
    EXPECT_EQ(pix.locationId, QStringLiteral("77"));
    EXPECT_EQ(pix.location, QStringLiteral("pix.example/qr/1"));
    const SlipPdf pdf = slip->writePdf(u'X', QStringLiteral("A"));
    server.verifyConsumed();

    const QStringList log = server.logLines();
    const QStringList inOrder = { "Slip#1.TipoOcorrencia := toRemessaRegistrar",
        "Slip#1.LocalPagamento := PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO",
        "Slip#1.TipoIdentificadorBoleto := 4", "Slip#1.CobrancaRegistrada := 1", "Slip#1.Banco.Codigo := 237",
        "Slip#1.Cedente.CodigoCedente := 001234567", "Slip#1.AceiteDocumento := adNao",
        "Slip#1.NossoNumero := 4711", "Slip#1.ValorDocumento := 1234.5600",
        "Slip#1.EspecieDocumento := edDuplicataMercantil",
        "Slip#1.Sacado.Nome := Açougue e Mercearia Dois Irmãos", "Slip#1.ImprimeComprovanteEntrega := aNao",
        "Slip#1.CodigoBarra.LinhaDigitavel → " + line.left(30), "Slip#1.EmissaoQrCode.ClientSecret := ***",
        "Slip#1.GerarLocationPix(bankCode=237, pixKey=12345678000195, txid=" + samplePix().txid
            + ", amount=1234.5600, dueDate=2025-03-10, expirySeconds=0)",
        "Slip#1.GerarPDF(operation=X, origin=A)" };
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
        qsizetype found = at;
        while (found < log.size() && !log.at(found).startsWith(expected))
            ++found;
        EXPECT_LT(found, log.size()) << expected.toStdString() << "\n" << log.join(u'\n').toStdString();
        at = found + 1;
    }
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("s3gr3d0")));
    EXPECT_TRUE(test::runTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf.path })
                    .contains(QStringLiteral("image")));
}

// A refused PIX answers a blank code and leaves no QR on the slip; a scripted PDF failure is the
// call's error; a call nothing answers fails naming itself; only operation X writes a file.
TEST_F(Slips, ScriptedFailuresAndUnansweredCalls)
{
    server.expect(QStringLiteral("Slip.GerarLocationPix")).reply(scripted::pixReply({}));
    server.expect(QStringLiteral("Slip.GerarPDF")).fail(QStringLiteral("Falha ao gravar o PDF do boleto"));
    auto slip = filled();
    EXPECT_TRUE(slip->generatePixLocation(samplePix()).qrCode.isEmpty());
    try {
        slip->writePdf(u'X', QStringLiteral("M"));
        ADD_FAILURE() << "the scripted failure was not raised";
    } catch (const ComponentError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Falha ao gravar o PDF do boleto"));
    }
    const SlipPdf pdf = slip->writePdf(u'X', QStringLiteral("M"));
    EXPECT_FALSE(test::runTool(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf.path })
                     .contains(QStringLiteral("image")));

    try {
        slip->generatePixLocation(samplePix());
        ADD_FAILURE() << "an unscripted PIX location was answered";
    } catch (const ComponentError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Slip#1.GerarLocationPix(bankCode=237"))) << e.what();
    }
    EXPECT_THROW(slip->writePdf(u'P', QStringLiteral("M")), ComponentError);
    EXPECT_THROW(server.factory()->createSlip()->typedLine(), ComponentError);
    auto tooLong = server.factory()->createSlip();
    SlipTitle early = sampleTitle();
    early.slipNumber = QStringLiteral("12345678901234567890123456");
    tooLong->setTitle(early);
    EXPECT_THROW(tooLong->writePdf(u'X', QStringLiteral("M")), ComponentError);
}

// Two slips of one number never share a file, and a file already there is never written over.
TEST_F(Slips, EachPdfGetsAFileOfItsOwn)
{
    QFile taken(QDir(dir.path()).filePath(QStringLiteral("boleto-237-4711.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("alheio");
    taken.close();
    auto slip = filled();
    const QString first = slip->writePdf(u'X', QStringLiteral("A")).path;
    const QString second = slip->writePdf(u'X', QStringLiteral("A")).path;
    EXPECT_NE(first, second);
    EXPECT_NE(first, taken.fileName());
    EXPECT_EQ(test::pdfPages(first), 1);
    EXPECT_EQ(test::pdfPages(second), 1);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("alheio"));
}

// The sandbox's autopilot answers PIX locations with a code of its own; the transcript shows one
// line per call, the PDF by its file name.
TEST_F(Slips, AutopilotAnswersPixAndTheTranscriptShowsEachCall)
{
    scripted::Autopilot autopilot(server);
    QStringList transcript;
    server.setObserver([&](const scripted::Call& c) { transcript << scripted::transcriptLine(c); });
    auto slip = filled();
    PixRequest request = samplePix();
    request.txid.clear();
    const PixResult pix = slip->generatePixLocation(request);
    EXPECT_TRUE(pix.qrCode.startsWith(QStringLiteral("000201"))) << pix.qrCode.toStdString();
    EXPECT_TRUE(pix.qrCode.contains(pix.location));
    EXPECT_FALSE(pix.txid.isEmpty());
    const SlipPdf pdf = slip->writePdf(u'X', QStringLiteral("A"));
    EXPECT_EQ(transcript,
        (QStringList { "FISCAL Slip#1.GerarLocationPix bankCode=237 → QR Code",
            "FISCAL Slip#1.GerarPDF operation=X origin=A → " + QFileInfo(pdf.path).fileName() }));
}

} // namespace
