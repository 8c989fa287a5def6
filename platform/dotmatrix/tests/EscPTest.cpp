#include "platform/dotmatrix/EscP.h"

#include <iterator>
#include <numeric>
#include <optional>
#include <random>

#include <QFile>
#include <QTemporaryDir>

#include "platform/dotmatrix/Printer.h"
#include "platform/dotmatrix/tests/Support.h"
#include "platform/sys/PaperForms.h"

#include <gtest/gtest.h>

namespace {

using namespace dotmatrix;

QByteArray bytes(std::initializer_list<char> list)
{
    return QByteArray(list.begin(), qsizetype(list.size()));
}

Document onePage(std::function<void(Printer&)> fill, TTamanhoFonte pitch = TTamanhoFonte::S10cpp)
{
    auto recorder = std::make_shared<RecordingOutput>();
    Printer printer;
    printer.setOutput(recorder);
    printer.FonteTamanhoPadrao = pitch;
    printer.TamanhoQteLinhas = 3;
    printer.Abrir();
    fill(printer);
    printer.Fechar();
    return recorder->last();
}

TEST(EscP, ExactBytesOfASmallPage)
{
    const Document doc = onePage([](Printer& p) {
        p.Imp(1, 1, "AB");
        p.ImpF(2, 3, "Ção", TFonte { TTipoFonte::comp17, TTipoFonte::negrito });
    });
    const QByteArray expected
        = bytes({ '\x1B', '@', '\x1B', '2', '\x1B', 'C', '\x03' }) // reset, 1/6", 3 lines
        + bytes({ '\x1B', '$', '\x00', '\x00' }) + "AB\r\n" // column 1
        + bytes({ '\x1B', '$', '\x0C', '\x00' }) // column 3 = 12/60"
        + bytes({ '\x1B', 'P', '\x0F', '\x1B', 'E' }) + "Cao\r\n" // condensed, bold
        + "\x0C" + bytes({ '\x1B', '@' });
    EXPECT_EQ(EscPOutput::encode(doc).toHex(' '), expected.toHex(' '));
}

TEST(EscP, FontCommands)
{
    const std::pair<TFonte, QByteArray> cases[] = {
        { TTipoFonte::negrito, bytes({ '\x1B', 'E' }) },
        { TTipoFonte::italico, bytes({ '\x1B', '4' }) },
        { TTipoFonte::sublinhado, bytes({ '\x1B', '-', '\x01' }) },
        { TTipoFonte::expandido, bytes({ '\x1B', 'W', '\x01' }) },
        { TTipoFonte::comp12, bytes({ '\x1B', 'M', '\x12' }) },
        { TTipoFonte::comp15, bytes({ '\x1B', 'g', '\x12' }) },
        { TTipoFonte::comp17, bytes({ '\x1B', 'P', '\x0F' }) },
        { TTipoFonte::comp20, bytes({ '\x1B', 'M', '\x0F' }) },
    };
    for (const auto& [font, command] : cases) {
        const Document doc = onePage([&](Printer& p) {
            p.ImpF(1, 1, "X", font);
            p.Imp(1, 3, "Y"); // back to the default pitch, no attributes
        });
        const QByteArray out = EscPOutput::encode(doc);
        const qsizetype at = out.indexOf(command + "X");
        EXPECT_GE(at, 0) << fontTag(resolveFont(font, TTamanhoFonte::S10cpp)).toStdString();
        const QByteArray tail = out.mid(at);
        const qsizetype y = tail.indexOf('Y');
        // Whatever was switched on is switched off (or the pitch restored) before "Y".
        EXPECT_GT(y, qsizetype(command.size() + 1 + 4));
    }
}

TEST(EscP, PositionsCountInTheDefaultPitchAndLineSpacing)
{
    Document doc = onePage([](Printer& p) { p.Imp(1, 18, "Z"); }, TTamanhoFonte::S17cpp);
    doc.pages[0].lpp = TLpp::Oito;
    const QByteArray out = EscPOutput::encode(doc);
    EXPECT_TRUE(out.contains(bytes({ '\x1B', '0' })));
    // column 18 at 17.14 cpi: 17 * 3.5 = 59.5 -> 60/60"
    EXPECT_TRUE(out.contains(bytes({ '\x1B', '$', '\x3C', '\x00', '\x1B', 'P', '\x0F', 'Z' })));
}

TEST(EscP, AccentsTransliteratedOrLatin1)
{
    EXPECT_EQ(transliterate("ÁÀÂÃÄáàâãäÉÊéêÍíÓÔÕóôõÚÜúüÇçºª° Nº 1"), "AAAAAaaaaaEEeeIiOOOoooUUuuCcoao No 1");
    const Document doc = onePage([](Printer& p) { p.Imp(1, 1, "Ção€"); });
    EXPECT_TRUE(EscPOutput::encode(doc).contains("Cao?"));
    EscPOptions latin1;
    latin1.transliterate = false;
    EXPECT_TRUE(EscPOutput::encode(doc, latin1).contains(bytes({ '\xC7', '\xE3', 'o', '?' })));
}

TEST(EscP, RoutesToSinkQueueOrDevice)
{
    QTemporaryDir dir;
    const Document doc = onePage([](Printer& p) { p.Imp(1, 1, "R"); });
    const QByteArray expected = EscPOutput::encode(doc);

    QByteArray captured;
    EscPOutput(std::make_shared<FunctionSink>([&](const QByteArray& b) { captured = b; })).print(doc);
    EXPECT_EQ(captured, expected);

    // Without a sink, a document not meant for the print manager goes to the device path.
    Document direct = doc;
    direct.usaGerenciadorImpr = false;
    EscPOptions options;
    options.device = dir.filePath("lp0");
    EscPOutput(nullptr, options).print(direct);
    QFile device(options.device);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(device.readAll(), expected);

    EXPECT_THROW(DeviceSink(dir.filePath("no/such/lp0")).send("x"), Error);
}

TEST(EscP, LpSinkPassesQueueAsArgumentAndReportsRefusal)
{
    QTemporaryDir dir;
    auto script = [&](const QString& name, const QByteArray& body) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    };
    const QString ok = script("lp-ok",
        "for a in \"$@\"; do echo \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
        "cat > \"$(dirname \"$0\")/data\"\n");
    LpSink(QStringLiteral("fila; rm -rf x"), ok).send(QByteArray("\x1B@bytes", 7));
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), "-s\n-o\nraw\n-d\nfila; rm -rf x\n");
    QFile data(dir.filePath("data"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), QByteArray("\x1B@bytes", 7));

    const QString refuse = script("lp-refuse", "cat > /dev/null\necho 'destino inexistente' >&2\nexit 1\n");
    try {
        LpSink(QStringLiteral("matricial"), refuse).send("x");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("destino inexistente"), std::string::npos) << e.what();
    }
    EXPECT_THROW(LpSink(QString(), dir.filePath("absent")).send("x"), Error);
}

// A job of several pages: fonts, a page of characters outside Latin-1 followed by a Latin-1 one (the
// reused page goes back to bytes), a blank page, a change of page length and line spacing, a line
// wider on an earlier page than on a later one, a last page that no Novapagina ended.
void severalPages(Printer& p)
{
    p.TamanhoQteLinhas = 5;
    p.Abrir();
    p.Imp(1, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    p.ImpF(2, 3, "negrito", TTipoFonte::negrito);
    p.Novapagina();
    p.Imp(1, 2, "Ção € 1");
    p.Novapagina();
    p.Imp(3, 1, "latin");
    p.Novapagina();
    p.Novapagina(); // a blank page
    p.TamanhoQteLinhas = 7;
    p.TamanhoQteLPP = TLpp::Oito;
    p.ImpF(2, 1, "comp", TTipoFonte::comp17);
    p.Novapagina();
    p.TamanhoQteLinhas = 5;
    p.Imp(1, 1, "fim");
}

// Pages encoded as they end give the bytes of the job encoded whole, with or without a paper form
// (whose length command the job learns only at its end) and whatever the options; a job abandoned
// after pages went out prints nothing, and pages keep their numbers.
TEST(EscP, AJobEncodedPageByPageIsTheJobEncodedWhole)
{
    struct Case {
        const char* name;
        bool form;
        bool changesLength;
        bool transliterate;
    } cases[] = {
        { "several lengths", false, true, true },
        { "one length", false, false, true },
        { "one length, a form", true, false, true },
        { "several lengths, a form, Latin-1", true, true, false },
    };
    for (const Case& c : cases) {
        EscPOptions options;
        options.transliterate = c.transliterate;
        options.queue = c.form ? QStringLiteral("Matricial-Streamed") : QStringLiteral("Sem-Formulario");
        if (c.form)
            sys::setPaperForm(options.queue, QStringLiteral("Romaneio"), QSizeF(240, 139.7));
        const auto print = [&](Printer& p) {
            if (c.changesLength) {
                severalPages(p);
            } else {
                p.Abrir();
                for (int page = 0; page < 3; ++page) {
                    p.Imp(1, 1, QStringLiteral("pagina %1").arg(page));
                    p.Novapagina();
                }
            }
            p.Fechar();
        };
        auto recorder = std::make_shared<RecordingOutput>();
        Printer whole;
        whole.setOutput(recorder);
        print(whole);

        QByteArray streamed;
        int sent = 0;
        Printer paged;
        paged.setOutput(std::make_shared<EscPOutput>(
            std::make_shared<FunctionSink>([&](const QByteArray& b) { streamed = b, ++sent; }), options));
        std::vector<int> numbers;
        paged.OnNewPage = [&](Printer&, int page) { numbers.push_back(page); };
        print(paged);
        EXPECT_EQ(sent, 1) << c.name;
        EXPECT_EQ(streamed.toHex(' '), EscPOutput::encode(recorder->last(), options).toHex(' ')) << c.name;
        std::vector<int> expected(recorder->last().pages.size());
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(numbers, expected) << c.name;

        paged.Abrir();
        paged.Imp(1, 1, "x");
        paged.Novapagina();
        paged.Imp(1, 1, "y");
        paged.Abortar();
        paged.Fechar();
        EXPECT_EQ(sent, 1) << c.name;
    }
}

// Texts encoded as they arrive give the bytes of the page encoded whole, whatever the order they
// come in: random jobs of texts mostly in reading order, some written back over earlier cells or on
// earlier lines, touching texts of one font and of two, accents and control characters, texts cut
// at the last column or past it, and the default pitch changed within a page and after its last text.
TEST(EscP, TextsEncodedAsTheyArriveGiveThePageEncodedWhole)
{
    std::mt19937 random(20261228);
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    const TFonte fonts[] = { TFonte(), TTipoFonte::negrito, TTipoFonte::comp17,
        TFonte { TTipoFonte::expandido, TTipoFonte::sublinhado } };
    const TTamanhoFonte pitches[] = { TTamanhoFonte::S10cpp, TTamanhoFonte::S12cpp, TTamanhoFonte::S05cpp };
    const QString odd[] = { QStringLiteral("ção"), QStringLiteral("\t"), QStringLiteral("\x7f"),
        QStringLiteral("~"), QStringLiteral("€"), QStringLiteral(" ") };
    for (int job = 0; job < 60; ++job) {
        struct Text {
            int line;
            int column;
            QString text;
            TFonte font;
            std::optional<TTamanhoFonte> pitch; // set before the text
            bool newPage = false; // the page ends after the text
        };
        std::vector<Text> texts;
        int line = 1;
        int end = 1;
        const int count = 1 + int(random() % 40);
        for (int i = 0; i < count; ++i) {
            Text t;
            if (chance(25)) {
                line += 1 + int(random() % 3);
                end = 1;
            }
            t.line = chance(8) ? 1 + int(random() % line) : line;
            t.column = chance(10) ? 1 + int(random() % 30) : (chance(30) ? end : end + int(random() % 4));
            const int size = chance(5) ? 0 : 1 + int(random() % 40);
            for (int c = 0; c < size; ++c)
                t.text += chance(3) ? odd[random() % std::size(odd)]
                                    : QString(QChar(char16_t(u'a' + random() % 26)));
            t.font = fonts[chance(70) ? 0 : random() % std::size(fonts)];
            if (chance(4))
                t.pitch = pitches[random() % std::size(pitches)];
            t.newPage = chance(8);
            end = t.column + int(t.text.size());
            texts.push_back(t);
        }
        const bool pitchAtTheEnd = chance(20);
        const auto print = [&](Printer& p) {
            p.TamanhoQteColunas = 60;
            p.Abrir();
            for (const Text& t : texts) {
                if (t.pitch)
                    p.FonteTamanhoPadrao = *t.pitch;
                p.ImpF(t.line, t.column, t.text, t.font);
                if (t.newPage)
                    p.Novapagina();
            }
            if (pitchAtTheEnd)
                p.FonteTamanhoPadrao = TTamanhoFonte::S15cpp;
            p.Fechar();
        };
        for (const bool transliterate : { true, false }) {
            EscPOptions options;
            options.transliterate = transliterate;
            options.queue = QStringLiteral("Sem-Formulario");
            auto recorder = std::make_shared<RecordingOutput>();
            Printer whole;
            whole.setOutput(recorder);
            print(whole);
            QByteArray streamed;
            Printer paged;
            paged.setOutput(std::make_shared<EscPOutput>(
                std::make_shared<FunctionSink>([&](const QByteArray& b) { streamed = b; }), options));
            print(paged);
            ASSERT_EQ(streamed.toHex(' '), EscPOutput::encode(recorder->last(), options).toHex(' '))
                << "job " << job << (transliterate ? ", transliterated" : ", Latin-1") << "\n"
                << dumpDocument(recorder->last()).toStdString();
        }
    }
}

// A job to be previewed keeps its pages whole: the preview shows them all, then they print.
TEST(EscP, APreviewedJobIsNotStreamed)
{
    QByteArray printed;
    auto preview = std::make_shared<fakes::ScriptedPreview>(true);
    Printer printer;
    printer.setOutput(std::make_shared<EscPOutput>(
        std::make_shared<FunctionSink>([&](const QByteArray& b) { printed = b; })));
    printer.setPreviewHost(preview);
    printer.OpcoesPreview.Preview = true;
    printer.Abrir();
    printer.Imp(1, 1, "um");
    printer.Novapagina();
    printer.Imp(1, 1, "dois");
    printer.Fechar();
    ASSERT_EQ(preview->shown.size(), 1u);
    EXPECT_EQ(preview->shown[0], QStringLiteral("=== página 1 ===\num\n=== página 2 ===\ndois\n"));
    EXPECT_TRUE(printed.contains("um") && printed.contains("dois"));
}

} // namespace
