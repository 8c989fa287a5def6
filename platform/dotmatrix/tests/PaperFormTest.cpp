#include "platform/dotmatrix/PaperForm.h"

#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/sys/PaperForms.h"

#include <gtest/gtest.h>

namespace {

using namespace dotmatrix;

QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), qsizetype(list.size()));
}

TEST(PaperForm, AFormsHeightIsItsPageLengthInLinesOrElseInInches)
{
    const struct {
        double heightMm;
        TLpp lpp;
        QByteArray command;
    } cases[] = {
        { 279.4, TLpp::Seis, bytes({ '\x1B', 'C', char(66) }) }, // 11"
        { 279.4, TLpp::Oito, bytes({ '\x1B', 'C', char(88) }) },
        { 140, TLpp::Seis, bytes({ '\x1B', 'C', char(33) }) }, // 5.51" -> nearest line
        { 508, TLpp::Seis, bytes({ '\x1B', 'C', char(120) }) }, // 20" still fits in lines at 1/6"
        { 508, TLpp::Oito, bytes({ '\x1B', 'C', '\0', char(20) }) }, // 160 lines: in inches
        { 700, TLpp::Oito, bytes({ '\x1B', 'C', '\0', char(22) }) }, // the printer's longest page
        { 1, TLpp::Seis, bytes({ '\x1B', 'C', char(1) }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formPageLength(QSizeF(240, c.heightMm), c.lpp).toHex(' '), c.command.toHex(' '))
            << c.heightMm << " mm";
}

Document job(bool throughQueue)
{
    auto recorder = std::make_shared<RecordingOutput>();
    Printer printer;
    printer.setOutput(recorder);
    printer.TamanhoQteLinhas = 30;
    printer.UsaGerenciadorImpr = throughQueue;
    printer.Abrir();
    printer.Imp(1, 1, "A");
    printer.Novapagina();
    printer.TamanhoQteLPP = TLpp::Oito;
    printer.Imp(1, 1, "B");
    printer.Fechar();
    return recorder->last();
}

// The bytes that set each page's line spacing and length, in order.
QByteArray pageSettings(const QByteArray& encoded)
{
    const QByteArray pageLength("\033C"); // ESC C
    QByteArray settings;
    for (qsizetype at = encoded.indexOf(pageLength); at >= 0; at = encoded.indexOf(pageLength, at + 2))
        settings += encoded.mid(at - 2, encoded.at(at + 2) == '\0' ? 6 : 5);
    return settings;
}

// A form chosen for a printer sets the length of the dot-matrix jobs that go to it (queue or device),
// at each page's line spacing; jobs for other printers keep their own length, and a later form of
// the same name replaces the first.
TEST(PaperForm, TheFormChosenForAPrinterSetsItsJobsPageLength)
{
    EscPOptions matricial;
    matricial.queue = QStringLiteral("Matricial-Form");
    matricial.device = QStringLiteral("/dev/usb/lp-form");
    EscPOptions other;
    other.queue = QStringLiteral("Outra-Form");
    const QByteArray own = bytes({ '\x1B', '2', '\x1B', 'C', char(30), '\x1B', '0', '\x1B', 'C', char(30) });
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(true), matricial)), own);

    sys::setPaperForm(matricial.queue, QStringLiteral("Romaneio"), QSizeF(240, 139.7)); // 5.5"
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(true), matricial)).toHex(' '),
        bytes({ '\x1B', '2', '\x1B', 'C', char(33), '\x1B', '0', '\x1B', 'C', char(44) }).toHex(' '));
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(true), other)), own);
    // Straight to the device, the device is the printer.
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(false), matricial)), own);
    sys::setPaperForm(matricial.device, QStringLiteral("Romaneio"), QSizeF(240, 279.4));
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(false), matricial)).toHex(' '),
        bytes({ '\x1B', '2', '\x1B', 'C', char(66), '\x1B', '0', '\x1B', 'C', char(88) }).toHex(' '));
    // The queue's choice names the same form, now 11".
    EXPECT_EQ(pageSettings(EscPOutput::encode(job(true), matricial)),
        pageSettings(EscPOutput::encode(job(false), matricial)));

    // The job still ends with the printer's reset, which gives it back its own page length.
    EXPECT_TRUE(EscPOutput::encode(job(true), matricial).endsWith(bytes({ '\x0C', '\x1B', '@' })));
}

} // namespace
