// Every output of a job, byte for byte, for pages of various shapes: the readable dump, the plain
// text file, and the ESC/P stream with transliterated and with Latin-1 letters. The golden files
// hold the hexadecimal bytes, so any change to a stream shows up here.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Printer.h"
#include "platform/dotmatrix/tests/Support.h"

#include <gtest/gtest.h>

namespace {

using namespace dotmatrix;

QString hexLines(const QByteArray& bytes)
{
    QString out;
    for (qsizetype at = 0; at < bytes.size(); at += 32)
        out += QString::fromLatin1(bytes.mid(at, 32).toHex(' ')) + u'\n';
    return out;
}

QString allOutputs(const Document& document)
{
    EscPOptions latin1;
    latin1.transliterate = false;
    return QStringLiteral("-- dump\n") + dumpDocument(document) + QStringLiteral("-- text\n")
        + QString::fromUtf8(TextFileOutput::render(document)) + QStringLiteral("\n-- escp\n")
        + hexLines(EscPOutput::encode(document)) + QStringLiteral("-- escp latin1\n")
        + hexLines(EscPOutput::encode(document, latin1));
}

struct Shape {
    const char* name;
    std::function<void(Printer&)> fill;
};

const Shape kShapes[] = {
    { "positions",
        [](Printer& p) {
            // Texts at spread columns, lines left empty between them, a line touched only far right.
            p.TamanhoQteColunas = 136;
            p.Imp(1, 1, "inicio");
            p.Imp(1, 40, "meio");
            p.Imp(1, 131, "final-cortado");
            p.Imp(4, 3, "depois de duas vazias   ");
            p.Imp(7, 120, "direita");
            p.Imp(9, 2, "");
        } },
    { "attributes",
        [](Printer& p) {
            // Attributes switched on and off within a line and carried across lines and pages.
            p.ImpF(1, 1, "negrito", TTipoFonte::negrito);
            p.ImpF(1, 9, "ital", TFonte { TTipoFonte::italico, TTipoFonte::negrito });
            p.ImpF(1, 14, "sub", TTipoFonte::sublinhado);
            p.ImpF(1, 18, "exp", TTipoFonte::expandido);
            p.Imp(1, 22, "normal");
            p.ImpF(2, 1, "todos",
                TFonte { TTipoFonte::negrito, TTipoFonte::italico, TTipoFonte::sublinhado,
                    TTipoFonte::expandido });
            p.ImpF(3, 5, "segue", TTipoFonte::italico);
            p.Novapagina();
            p.ImpF(1, 1, "outra", TTipoFonte::italico);
            p.Imp(2, 1, "fim");
        } },
    { "pitches",
        [](Printer& p) {
            // Every pitch, wide positions (two-byte offsets), an expanded default pitch.
            p.FonteTamanhoPadrao = TTamanhoFonte::S05cpp;
            p.TamanhoQteColunas = 250;
            p.Imp(1, 1, "cinco");
            p.ImpF(1, 60, "doze", TTipoFonte::comp12);
            p.ImpF(2, 100, "quinze", TTipoFonte::comp15);
            p.ImpF(2, 200, "dezessete", TTipoFonte::comp17);
            p.ImpF(3, 240, "vinte", TFonte { TTipoFonte::comp20, TTipoFonte::comp12 });
            p.ImpF(3, 1, "dez", TTipoFonte::normal);
            p.Novapagina();
            p.FonteTamanhoPadrao = TTamanhoFonte::S20cpp;
            p.Imp(1, 200, "vinte de novo");
        } },
    { "letters",
        [](Printer& p) {
            // Accented Latin-1 letters, signs without a single-byte form, control characters,
            // characters the dump escapes.
            p.Imp(1, 1, "Ação São João ÇÃÕÉÍÓÚÜ ñÿ");
            p.Imp(2, 1, "Nº 1ª 30° {chave} \\barra");
            p.ImpF(3, 1, "€ 5 \u0085 \u00A0x\u00BF", TTipoFonte::negrito);
            p.Imp(4, 1, QString::fromUtf16(u"\U0001F600 ok"));
            p.Imp(5, 1, "tab\tnova\nlinha\x1B@\x7F!");
        } },
    { "overprint",
        [](Printer& p) {
            // Later texts over earlier ones, splitting a run into fonts; a line grown from the right.
            p.Imp(1, 1, "AAAAAAAAAAAAAAAA");
            p.ImpF(1, 5, "bb", TTipoFonte::negrito);
            p.Imp(1, 6, "c");
            p.ImpF(1, 15, "dddd", TTipoFonte::sublinhado);
            p.Imp(2, 30, "direita");
            p.Imp(2, 1, "esquerda");
            p.Imp(2, 9, "X");
        } },
    { "geometry",
        [](Printer& p) {
            // Page length, line spacing and width changed between pages and within one; a blank
            // page; text past the page length.
            p.TamanhoQteLinhas = 10;
            p.TamanhoQteColunas = 20;
            p.Imp(1, 1, "vinte colunas apenas, o resto some");
            p.TamanhoQteColunas = 60;
            p.Imp(1, 40, "agora cabe");
            p.Imp(12, 1, "além da página");
            p.Novapagina();
            p.Novapagina();
            p.TamanhoQteLPP = TLpp::Oito;
            p.TamanhoQteLinhas = 200;
            p.Imp(3, 1, "oito por polegada");
            p.Novapagina();
            p.Imp(1, 1, "mesma geometria");
        } },
    { "wide",
        [](Printer& p) {
            // Lines far wider than usual, grown as texts land further right, before and after a
            // character outside Latin-1.
            p.TamanhoQteColunas = 600;
            p.Imp(1, 1, "curto");
            p.Imp(2, 300, "longe");
            p.Imp(3, 1, "€ depois");
            p.Imp(4, 590, "fim da linha larga cortado");
            p.Imp(1, 3, "ÃO");
        } },
    { "fonts",
        [](Printer& p) {
            // Every resolved font on one page, twice.
            const TTipoFonte pitches[] = { TTipoFonte::normal, TTipoFonte::comp12, TTipoFonte::comp15,
                TTipoFonte::comp17, TTipoFonte::comp20 };
            for (int round = 0; round < 2; ++round)
                for (unsigned attributes = 0; attributes < 16; ++attributes)
                    for (int k = 0; k < 5; ++k) {
                        TFonte font = TFonte::fromBits(std::uint16_t(attributes)) | pitches[k];
                        p.ImpF(int(attributes) + 1 + round * 16, k * 3 + 1, "ab", font);
                    }
        } },
};

TEST(Shapes, EveryOutputMatchesItsGoldenBytes)
{
    for (const Shape& shape : kShapes) {
        auto recorder = std::make_shared<RecordingOutput>();
        Printer printer;
        printer.setOutput(recorder);
        printer.TamanhoQteLinhas = 12;
        printer.TamanhoQteColunas = 80;
        printer.Abrir();
        shape.fill(printer);
        printer.Fechar();
        const QString name = QStringLiteral("shapes/%1.txt").arg(QLatin1StringView(shape.name));
        EXPECT_EQ(allOutputs(recorder->last()), fakes::readGolden(name)) << shape.name;
    }
}

// Blanks print no ink: a layout that blanks a field over its label leaves the label readable, in its
// own font; blanks over unused cells print blanks; other characters still replace what is under them.
TEST(Shapes, BlanksLeaveUsedCellsAsTheyAre)
{
    auto recorder = std::make_shared<RecordingOutput>();
    Printer printer;
    printer.setOutput(recorder);
    printer.Abrir();
    printer.ImpF(1, 1, "DESTINO:", TTipoFonte::negrito);
    printer.Imp(1, 1, "          ");
    printer.Imp(1, 10, "SAO PAULO");
    printer.Imp(2, 1, "CONSIGNATARIO");
    printer.Imp(2, 5, "  X  Y");
    printer.Imp(3, 3, "   ");
    printer.Imp(3, 1, "AB CD");
    printer.Fechar();
    EXPECT_EQ(dumpDocument(recorder->last()),
        QStringLiteral("=== página 1 ===\n"
                       "{N10|DESTINO:} SAO PAULO\n"
                       "CONSIGXATYRIO\n"
                       "AB CD\n"));
}

// A page tells apart the few fonts a printer has; a caller passing unresolved font sets by the
// hundred is refused rather than having fonts mixed up.
TEST(Shapes, PageRefusesMoreFontsThanItCanTellApart)
{
    Page page;
    for (std::uint16_t bits = 1; bits <= 255; ++bits)
        page.put(1, bits, "x", TFonte::fromBits(bits), 600);
    EXPECT_THROW(page.put(2, 1, "y", TFonte::fromBits(256), 600), std::invalid_argument);
    const std::vector<dotmatrix::Run> runs = page.runs(1);
    ASSERT_EQ(runs.size(), 255u);
    EXPECT_EQ(runs[254].font.bits(), 255);
}

// Against a plain model of the cells, overlapping texts of a few fonts give the same runs and texts:
// a text written over keeps what shows of it, from the right character on, and under the blanks of
// the later text; texts of one font that
// touch make one run, ASCII and accented texts alike; a cleared page written again shows nothing of
// before.
TEST(Shapes, RunsAgreeWithThePlainCells)
{
    constexpr int kWidth = 41;
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    Page page;
    for (int trial = 0; trial < 50; ++trial) {
        page.clear();
        QString chars(kWidth, u' ');
        std::vector<int> fonts(kWidth, 0);
        for (int put = 0; put < 6; ++put) {
            const int column = 1 + int(next(kWidth));
            const int length = 1 + int(next(40));
            const auto font = std::uint16_t(1 + next(3));
            // Every third text has, before or after its 16th character, one past ASCII or the last
            // printable one.
            const int accented = put % 3 == 2 ? int(next(std::uint32_t(length))) : -1;
            QString text;
            for (int i = 0; i < length; ++i)
                text += i == accented    ? QChar(u"ÇÃõ€é~"[i % 6])
                    : (i + put) % 5 == 0 ? QChar(u' ')
                                         : QChar(u'A' + (7 * put + i) % 26);
            page.put(1, column, text, TFonte::fromBits(font), kWidth);
            for (int i = column - 1; i < std::min(kWidth, column - 1 + length); ++i) {
                // A blank over a used cell leaves it; over an unused one it prints a blank.
                if (text[i - (column - 1)] == u' ' && fonts[std::size_t(i)] != 0)
                    continue;
                chars[i] = text[i - (column - 1)];
                fonts[std::size_t(i)] = font;
            }
        }
        std::vector<dotmatrix::Run> expected;
        for (int i = 0; i < kWidth;) {
            int j = i + 1;
            while (j < kWidth && fonts[std::size_t(j)] == fonts[std::size_t(i)])
                ++j;
            if (fonts[std::size_t(i)])
                expected.push_back(
                    { i + 1, TFonte::fromBits(std::uint16_t(fonts[std::size_t(i)])), chars.mid(i, j - i) });
            i = j;
        }
        const std::vector<dotmatrix::Run> runs = page.runs(1);
        ASSERT_EQ(runs.size(), expected.size()) << "trial " << trial;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            EXPECT_EQ(runs[r].column, expected[r].column) << "trial " << trial;
            EXPECT_EQ(runs[r].font.bits(), expected[r].font.bits()) << "trial " << trial;
            EXPECT_EQ(runs[r].text, expected[r].text) << "trial " << trial;
        }
    }
}

} // namespace
