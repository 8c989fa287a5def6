#include "platform/dotmatrix/EscP.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/dotmatrix/PaperForm.h"
#include "platform/sys/PaperForms.h"

namespace dotmatrix {

namespace {

constexpr char ESC = '\x1B';

void cmd(QByteArray& out, std::initializer_list<char> bytes)
{
    out.append(bytes.begin(), qsizetype(bytes.size()));
}

// The printer's font state, tracked so that only changes are sent.
struct FontState {
    double cpi = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool expanded = false;
};

void switchFont(QByteArray& out, FontState& state, TFonte font)
{
    const double cpi = pitchCpi(font);
    if (cpi != state.cpi) {
        if (font.has(TTipoFonte::comp20) || font.has(TTipoFonte::comp12))
            cmd(out, { ESC, 'M' });
        else if (font.has(TTipoFonte::comp15))
            cmd(out, { ESC, 'g' });
        else
            cmd(out, { ESC, 'P' });
        // Condensed (SI) turns elite into 20 and pica into 17 characters per inch; DC2 cancels it.
        out += (font.has(TTipoFonte::comp20) || font.has(TTipoFonte::comp17)) ? '\x0F' : '\x12';
        state.cpi = cpi;
    }
    auto toggle = [&](bool wanted, bool& current, const char* on, const char* off, qsizetype length) {
        if (wanted != current) {
            out.append(wanted ? on : off, length);
            current = wanted;
        }
    };
    toggle(font.has(TTipoFonte::negrito), state.bold,
        "\x1B"
        "E",
        "\x1B"
        "F",
        2);
    toggle(font.has(TTipoFonte::italico), state.italic,
        "\x1B"
        "4",
        "\x1B"
        "5",
        2);
    toggle(font.has(TTipoFonte::sublinhado), state.underline, "\x1B-\x01", "\x1B-\x00", 3);
    toggle(font.has(TTipoFonte::expandido), state.expanded, "\x1BW\x01", "\x1BW\x00", 3);
}

// ASCII text is sent as it is, other text through transliterate() or as ISO 8859-1.
void appendText(QByteArray& out, const RunView& run, bool plainLetters)
{
    if (!run.latin1.isEmpty()) {
        unsigned char bits = 0;
        for (const char c : run.latin1)
            bits |= static_cast<unsigned char>(c);
        if (bits < 0x80) {
            out.append(run.latin1.data(), run.latin1.size());
            return;
        }
    } else {
        char16_t bits = 0;
        for (const QChar c : run.utf16)
            bits |= c.unicode();
        if (bits < 0x80) {
            const qsizetype at = out.size();
            out.resize(at + run.utf16.size());
            char* to = out.data() + at;
            for (qsizetype i = 0; i < run.utf16.size(); ++i)
                to[i] = char(run.utf16[i].unicode());
            return;
        }
    }
    const QString text = run.toString();
    const QString source = plainLetters ? transliterate(text) : text;
    for (QChar c : source) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (!plainLetters && u >= 0xA0 && u <= 0xFF))
            out += char(u);
        else
            out += '?';
    }
}

void pageSettings(QByteArray& out, const Page& page, const std::optional<QSizeF>& form)
{
    cmd(out, { ESC, page.lpp == TLpp::Oito ? '0' : '2' });
    if (form)
        out += formPageLength(*form, page.lpp);
    else
        cmd(out, { ESC, 'C', char(std::clamp(page.linhas, 1, 127)) });
}

// About the job's bytes, for reserving them at once: growing a large array step by step costs
// more than writing it.
qsizetype estimatedSize(const Document& document)
{
    qsizetype size = 4;
    for (const Page& page : document.pages)
        size += qsizetype(page.cellCount()) + page.lastLine() * 2 + page.rowCount() * 4 + 8;
    return size;
}

} // namespace

QString transliterate(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += c;
        } else if (u == u'º' || u == u'°') {
            out += u'o';
        } else if (u == u'ª') {
            out += u'a';
        } else {
            const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
            for (QChar d : decomposed)
                if (d.category() != QChar::Mark_NonSpacing)
                    out += d;
        }
    }
    return out;
}

QByteArray EscPOutput::encode(const Document& document, const EscPOptions& options)
{
    QByteArray out;
    out.reserve(estimatedSize(document));
    cmd(out, { ESC, '@' });
    FontState state;
    // A paper form chosen for the printer the job goes to gives its pages their length.
    const std::optional<QSizeF> form
        = sys::chosenPaperFormSize(document.usaGerenciadorImpr ? options.queue : options.device);
    const Page* previous = nullptr;
    for (const Page& page : document.pages) {
        if (!previous || previous->lpp != page.lpp || previous->linhas != page.linhas)
            pageSettings(out, page, form);
        previous = &page;
        // Columns are counted in the default pitch: each text starts at its absolute position.
        const TFonte defaultFont = resolveFont(TFonte(), page.fontePadrao);
        double columnWidth = 60.0 / pitchCpi(defaultFont); // in 1/60 inch
        if (defaultFont.has(TTipoFonte::expandido))
            columnWidth *= 2;
        for (int line = 1; line <= page.lastLine(); ++line) {
            page.forEachRun(line, [&](const RunView& run) {
                const int position = int(std::lround((run.column - 1) * columnWidth));
                cmd(out, { ESC, '$', char(position & 0xFF), char((position >> 8) & 0xFF) });
                switchFont(out, state, run.font);
                appendText(out, run, options.transliterate);
            });
            out.append("\r\n", 2);
        }
        out += '\x0C';
    }
    cmd(out, { ESC, '@' });
    return out;
}

void EscPOutput::print(const Document& document)
{
    const QByteArray bytes = encode(document, options_);
    if (sink_) {
        sink_->send(bytes);
    } else if (document.usaGerenciadorImpr) {
        LpSink(options_.queue).send(bytes);
    } else {
        DeviceSink(options_.device).send(bytes);
    }
}

void LpSink::send(const QByteArray& bytes)
{
    const QString program
        = QFileInfo(program_).isAbsolute() ? program_ : QStandardPaths::findExecutable(program_);
    if (program.isEmpty())
        throw Error("O sistema de impressão (lp) não está disponível neste computador.");
    QStringList arguments { QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw") };
    if (!queue_.isEmpty())
        arguments << QStringLiteral("-d") << queue_;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        throw Error(QStringLiteral("Não foi possível iniciar \"%1\": %2")
                        .arg(program, process.errorString())
                        .toStdString());
    process.write(bytes);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        throw Error("A fila de impressão não respondeu.");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw Error(QStringLiteral("A fila de impressão \"%1\" recusou o trabalho: %2")
                        .arg(queue_.isEmpty() ? QStringLiteral("padrão") : queue_, reason)
                        .toStdString());
    }
}

void DeviceSink::send(const QByteArray& bytes)
{
    QFile device(path_);
    if (!device.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível abrir a impressora \"%1\": %2")
                        .arg(path_, device.errorString())
                        .toStdString());
    if (device.write(bytes) != bytes.size() || !device.flush())
        throw Error(QStringLiteral("Falha ao enviar a impressão para \"%1\": %2")
                        .arg(path_, device.errorString())
                        .toStdString());
}

} // namespace dotmatrix
