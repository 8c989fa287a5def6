#include "platform/dotmatrix/EscP.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The job's bytes written through a pointer into an array sized ahead: each step makes room for
// what it writes at most once, so that a run costs a copy and no per-byte bookkeeping.
class Bytes {
public:
    explicit Bytes(qsizetype expected)
    {
        m_out.resize(std::max<qsizetype>(expected, 64));
        m_at = m_out.data();
        m_end = m_at + m_out.size();
    }
    void room(qsizetype bytes)
    {
        if (m_end - m_at < bytes)
            grow(bytes);
    }
    // Each of these needs room made for it first.
    void put(char c) { *m_at++ = c; }
    void put(const char* bytes, qsizetype count)
    {
        std::memcpy(m_at, bytes, std::size_t(count));
        m_at += count;
    }
    void put(std::initializer_list<char> bytes) { put(bytes.begin(), qsizetype(bytes.size())); }
    char* reserve(qsizetype count)
    {
        char* at = m_at;
        m_at += count;
        return at;
    }
    QByteArray take()
    {
        m_out.truncate(m_at - m_out.data());
        m_at = m_end = nullptr;
        return std::move(m_out);
    }

private:
    void grow(qsizetype bytes)
    {
        const qsizetype used = m_at - m_out.data();
        m_out.resize(std::max(used + bytes, 2 * m_out.size()));
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    QByteArray m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// The most a font change writes: pitch (2 + 1) and four attributes (3 each).
constexpr qsizetype kFontBytes = 16;

// The printer's font state, tracked so that only changes are sent.
struct FontState {
    double cpi = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool expanded = false;
};

void switchFont(Bytes& out, FontState& state, TFonte font)
{
    const double cpi = pitchCpi(font);
    if (cpi != state.cpi) {
        if (font.has(TTipoFonte::comp20) || font.has(TTipoFonte::comp12))
            out.put({ ESC, 'M' });
        else if (font.has(TTipoFonte::comp15))
            out.put({ ESC, 'g' });
        else
            out.put({ ESC, 'P' });
        // Condensed (SI) turns elite into 20 and pica into 17 characters per inch; DC2 cancels it.
        out.put((font.has(TTipoFonte::comp20) || font.has(TTipoFonte::comp17)) ? '\x0F' : '\x12');
        state.cpi = cpi;
    }
    auto toggle = [&](bool wanted, bool& current, const char* on, const char* off, qsizetype length) {
        if (wanted != current) {
            out.put(wanted ? on : off, length);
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
void appendText(Bytes& out, const RunView& run, bool plainLetters)
{
    if (!run.latin1.isEmpty()) {
        unsigned char bits = 0;
        for (const char c : run.latin1)
            bits |= static_cast<unsigned char>(c);
        if (bits < 0x80) {
            out.room(run.latin1.size());
            out.put(run.latin1.data(), run.latin1.size());
            return;
        }
    } else {
        char16_t bits = 0;
        for (const QChar c : run.utf16)
            bits |= c.unicode();
        if (bits < 0x80) {
            out.room(run.utf16.size());
            char* to = out.reserve(run.utf16.size());
            for (qsizetype i = 0; i < run.utf16.size(); ++i)
                to[i] = char(run.utf16[i].unicode());
            return;
        }
    }
    const QString text = run.toString();
    const QString source = plainLetters ? transliterate(text) : text;
    out.room(source.size());
    for (QChar c : source) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (!plainLetters && u >= 0xA0 && u <= 0xFF))
            out.put(char(u));
        else
            out.put('?');
    }
}

void pageSettings(Bytes& out, const Page& page, const std::optional<QSizeF>& form)
{
    out.room(2);
    out.put({ ESC, page.lpp == TLpp::Oito ? '0' : '2' });
    if (form) {
        const QByteArray length = formPageLength(*form, page.lpp);
        out.room(length.size());
        out.put(length.data(), length.size());
    } else {
        out.room(3);
        out.put({ ESC, 'C', char(std::clamp(page.linhas, 1, 127)) });
    }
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
    Bytes out(estimatedSize(document));
    out.put({ ESC, '@' });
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
                // Rounded half up: the position is never negative.
                const int position = int((run.column - 1) * columnWidth + 0.5);
                out.room(4 + kFontBytes);
                out.put({ ESC, '$', char(position & 0xFF), char((position >> 8) & 0xFF) });
                switchFont(out, state, run.font);
                appendText(out, run, options.transliterate);
            });
            out.room(2);
            out.put("\r\n", 2);
        }
        out.room(1);
        out.put('\x0C');
    }
    out.room(2);
    out.put({ ESC, '@' });
    return out.take();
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
