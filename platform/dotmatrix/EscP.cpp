#include "platform/dotmatrix/EscP.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/dotmatrix/Narrow_p.h"
#include "platform/dotmatrix/PaperForm.h"
#include "platform/sys/PaperForms.h"

namespace dotmatrix {

namespace {

constexpr char ESC = '\x1B';

// The job's bytes written through a pointer into an array sized ahead: each step makes room for
// what it writes at most once, so that a run costs a copy and no per-byte bookkeeping. A job longer
// than its array goes on in further blocks rather than moving what it has; they are joined once,
// when the job is taken.
class Bytes {
public:
    explicit Bytes(qsizetype expected) { start(std::max<qsizetype>(expected, 64)); }
    // Writes over an array of a job done with, as far as it is long.
    Bytes(QByteArray reused, qsizetype least)
    {
        if (reused.size() < least)
            start(least);
        else
            start(std::move(reused));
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
    // Gives back the last bytes reserve() gave.
    void unreserve(qsizetype count) { m_at -= count; }
    // Drops the bytes written from `size` on (a size the job had before).
    void truncate(qsizetype size)
    {
        while (size < m_before) {
            m_out = std::move(m_blocks.back());
            m_blocks.pop_back();
            m_before -= m_out.size();
            m_end = m_out.data() + m_out.size();
        }
        m_at = m_out.data() + (size - m_before);
    }
    qsizetype size() const { return m_before + (m_at - m_out.data()); }
    // The job's first bytes, which stay where they were written.
    char* front() { return m_blocks.empty() ? m_out.data() : m_blocks.front().data(); }
    QByteArray take()
    {
        m_out.truncate(m_at - m_out.data());
        if (!m_blocks.empty()) {
            QByteArray whole(m_before + m_out.size(), Qt::Uninitialized);
            char* to = whole.data();
            m_blocks.push_back(std::move(m_out));
            for (const QByteArray& block : m_blocks) {
                std::memcpy(to, block.constData(), std::size_t(block.size()));
                to += block.size();
            }
            m_blocks.clear();
            m_out = std::move(whole);
        }
        m_before = 0;
        m_at = m_end = nullptr;
        return std::move(m_out);
    }

private:
    static constexpr qsizetype kLargestBlock = qsizetype(1) << 20;

    void start(qsizetype capacity) { start(QByteArray(capacity, Qt::Uninitialized)); }
    void start(QByteArray out)
    {
        m_out = std::move(out);
        m_at = m_out.data();
        m_end = m_at + m_out.size();
    }
    void grow(qsizetype bytes)
    {
        const qsizetype next
            = std::max(bytes, std::min<qsizetype>(2 * (m_end - m_out.data()), kLargestBlock));
        m_out.truncate(m_at - m_out.data());
        m_before += m_out.size();
        m_blocks.push_back(std::move(m_out));
        start(next);
    }

    std::vector<QByteArray> m_blocks; // full blocks, in order
    qsizetype m_before = 0; // the bytes they hold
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
    std::optional<TFonte> last; // the font the state was last set to
};

void switchFont(Bytes& out, FontState& state, TFonte font)
{
    if (state.last == font)
        return;
    state.last = font;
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

// ASCII text is sent as it is, other text through transliterate() or as ISO 8859-1; control
// characters as blanks.
void appendText(Bytes& out, const RunView& run, bool plainLetters)
{
    if (run.text.isNull()) {
        out.room(run.ascii.size());
        out.put(run.ascii.data(), run.ascii.size());
        return;
    }
    const char16_t* from = reinterpret_cast<const char16_t*>(run.text.data());
    const qsizetype count = run.text.size();
    out.room(count);
    char* to = out.reserve(count);
    // Printable ASCII (0x20 to 0x7E) goes as it is; anything else takes the longer way.
    char16_t outside = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t ch = from[i];
        to[i] = char(ch);
        outside |= char16_t(char16_t(ch - 0x20) > 0x5E);
    }
    if (!outside)
        return;
    out.unreserve(count);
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

// About the job's bytes, for reserving them at once: growing a large array step by step costs
// more than writing it.
qsizetype estimatedSize(const Document& document)
{
    qsizetype size = 4;
    for (const Page& page : document.pages)
        size += qsizetype(page.cellCount()) + page.lastLine() * 2 + page.rowCount() * 4 + 8;
    return size;
}

// A column's width in 1/60 inch: columns are counted in the default pitch, so that each text
// starts at its absolute position.
double columnWidthOf(TTamanhoFonte defaultPitch)
{
    const TFonte defaultFont = resolveFont(TFonte(), defaultPitch);
    const double width = 60.0 / pitchCpi(defaultFont);
    return defaultFont.has(TTipoFonte::expandido) ? 2 * width : width;
}

// Moves the print head to the column (from 1) and sets the font of the text that follows.
void startRun(Bytes& out, FontState& state, int column, double columnWidth, TFonte font)
{
    // Rounded half up: the position is never negative.
    const int position = int((column - 1) * columnWidth + 0.5);
    out.room(4 + kFontBytes);
    out.put({ ESC, '$', char(position & 0xFF), char((position >> 8) & 0xFF) });
    switchFont(out, state, font);
}

// The page's lines, each text at its position in its font, and the form feed that ends the page.
void encodeLines(Bytes& out, FontState& state, const Page& page, bool plainLetters)
{
    const double columnWidth = columnWidthOf(page.fontePadrao);
    for (int line = 1; line <= page.lastLine(); ++line) {
        page.forEachRun(line, [&](const RunView& run) {
            startRun(out, state, run.column, columnWidth, run.font);
            appendText(out, run, plainLetters);
        });
        out.room(2);
        out.put("\r\n", 2);
    }
    out.room(1);
    out.put('\x0C');
}

// The commands of a page's line spacing and length.
QByteArray pageSettings(TLpp lpp, int linhas, const std::optional<QSizeF>& form)
{
    QByteArray bytes;
    bytes += ESC;
    bytes += lpp == TLpp::Oito ? '0' : '2';
    if (form) {
        bytes += formPageLength(*form, lpp);
    } else {
        bytes += ESC;
        bytes += 'C';
        bytes += char(std::clamp(linhas, 1, 127));
    }
    return bytes;
}

// The array of the job this thread sent last, when its sink kept no share of it: the next job
// writes over it rather than taking megabytes of fresh memory from the system for a long job.
QByteArray& spareBytes()
{
    static thread_local QByteArray spare;
    return spare;
}

constexpr qsizetype kLargestSpare = qsizetype(32) << 20;

// A job encoded page by page as the printer ends them. The paper form that sets the pages' length
// is known only when the job finishes (it depends on where the job goes), so the length commands
// are written then: the first page's into room left ahead of the pages, a later page's (a job whose
// pages change length, which is rare) by copying the job once.
class EscPStream : public PageStream {
public:
    EscPStream(std::shared_ptr<RawSink> sink, EscPOptions options)
        : m_sink(std::move(sink))
        , m_options(std::move(options))
        , m_out(std::exchange(spareBytes(), QByteArray()), kFirstBytes)
    {
        m_out.reserve(kHead);
    }

    // Texts that come in reading order (each line after the one before, each text to the right of
    // the line's last one), in printable ASCII and with the default pitch they started with, are
    // encoded as they arrive, as encodeLines() would write them: the page holds none of them. The
    // first that breaks the order gives the page what was taken and the page is encoded from it.
    bool text(Page& page, int line, int column, const QString& text, TFonte font, int lastColumn,
        TTamanhoFonte defaultPitch) override
    {
        if (m_live == Live::Page)
            return false;
        if (line < 1 || column < 1 || column > lastColumn || text.isEmpty())
            return true; // the page would drop it as well
        if (m_live == Live::None)
            beginLive(defaultPitch);
        if (line < m_line || (line == m_line && column - 1 < m_end) || font.empty()
            || defaultPitch != m_pitch)
            return handBack(page);
        const int count = int(std::min<qsizetype>(text.size(), qsizetype(lastColumn) - column + 1));
        // A text touching the line's last one in its font goes on in the same run.
        const bool joins = line == m_line && m_end > 0 && column - 1 == m_end && font == m_lastFont;
        m_out.room(2 * qsizetype(line - m_line));
        for (; m_line < line; ++m_line)
            m_out.put("\r\n", 2);
        if (!joins)
            startRun(m_out, m_state, column, m_columnWidth, font);
        m_out.room(count);
        char* to = m_out.reserve(count);
        if (!detail::narrowPrintable(reinterpret_cast<const char16_t*>(text.constData()), count, to))
            return handBack(page);
        m_pieces.push_back({ line, column, count, font, to });
        m_end = column - 1 + count;
        m_lastFont = font;
        return true;
    }

    void page(const Page& page) override
    {
        const bool live = m_live == Live::Encoding;
        m_live = Live::None;
        if (live && page.fontePadrao != m_pitch) {
            // The default pitch changed after the page's last text: its columns are counted anew.
            Page own;
            own.linhas = page.linhas;
            own.colunas = page.colunas;
            own.lpp = page.lpp;
            own.fontePadrao = page.fontePadrao;
            giveBack(own);
            encodePage(own);
            return;
        }
        if (!live) {
            encodePage(page);
            return;
        }
        noteLength(m_pageStart, page);
        m_pieces.clear();
        m_out.room(3);
        m_out.put({ '\r', '\n', '\x0C' });
    }

    void finish(bool usaGerenciadorImpr) override
    {
        if (m_lengths.empty())
            return;
        const std::optional<QSizeF> form
            = sys::chosenPaperFormSize(usaGerenciadorImpr ? m_options.queue : m_options.device);
        m_out.room(2);
        m_out.put({ ESC, '@' });
        QByteArray head("\x1B@", 2);
        head += pageSettings(m_lengths.front().lpp, m_lengths.front().linhas, form);
        QByteArray bytes;
        qsizetype skipped = 0;
        if (m_lengths.size() == 1 && head.size() <= kHead) {
            skipped = kHead - head.size();
            std::memcpy(m_out.front() + skipped, head.constData(), std::size_t(head.size()));
            bytes = m_out.take();
            bytes.remove(0, skipped); // moves the array's start, copies nothing
        } else {
            const QByteArray pages = m_out.take();
            bytes.reserve(pages.size() + qsizetype(m_lengths.size()) * 8);
            bytes += QByteArrayView(head.constData(), 2);
            for (std::size_t i = 0; i < m_lengths.size(); ++i) {
                const Length& length = m_lengths[i];
                const qsizetype to = i + 1 < m_lengths.size() ? m_lengths[i + 1].at : pages.size();
                bytes += pageSettings(length.lpp, length.linhas, form);
                bytes += QByteArrayView(pages.constData() + length.at, to - length.at);
            }
        }
        EscPOutput::send(bytes, usaGerenciadorImpr, m_sink.get(), m_options);
        if (bytes.isDetached() && bytes.size() <= kLargestSpare) {
            bytes.resize(bytes.size() + skipped); // as long as it was: the same job fits in it again
            spareBytes() = std::move(bytes);
        }
    }

private:
    // How the page being written is held: not begun, encoded as its texts arrive, or by the page.
    enum class Live { None, Encoding, Page };
    // A text encoded as it arrived: its bytes are in the job's.
    struct Piece {
        int line;
        int column;
        int count;
        TFonte font;
        const char* bytes;
    };

    void beginLive(TTamanhoFonte defaultPitch)
    {
        m_live = Live::Encoding;
        m_pageStart = m_out.size();
        m_pageState = m_state;
        m_pitch = defaultPitch;
        m_columnWidth = columnWidthOf(defaultPitch);
        m_line = 1;
        m_end = 0;
    }

    // Puts the texts encoded so far on the page and takes their bytes back out of the job.
    void giveBack(Page& page)
    {
        for (const Piece& p : m_pieces)
            page.putPrintable(p.line, p.column, QLatin1StringView(p.bytes, p.count), p.font);
        m_pieces.clear();
        m_out.truncate(m_pageStart);
        m_state = m_pageState;
    }

    bool handBack(Page& page)
    {
        giveBack(page);
        m_live = Live::Page;
        return false;
    }

    void noteLength(qsizetype at, const Page& page)
    {
        if (m_lengths.empty() || m_lengths.back().lpp != page.lpp || m_lengths.back().linhas != page.linhas)
            m_lengths.push_back({ at, page.lpp, page.linhas });
    }

    void encodePage(const Page& page)
    {
        noteLength(m_out.size(), page);
        encodeLines(m_out, m_state, page, m_options.transliterate);
    }

    // Room for the reset and the first page's length ahead of the pages.
    static constexpr qsizetype kHead = 16;
    static constexpr qsizetype kFirstBytes = 64 * 1024;
    // Where a page whose length differs from the page before starts in the bytes.
    struct Length {
        qsizetype at = 0;
        TLpp lpp = TLpp::Seis;
        int linhas = 0;
    };

    std::shared_ptr<RawSink> m_sink;
    EscPOptions m_options;
    Bytes m_out;
    FontState m_state;
    std::vector<Length> m_lengths;
    // The page being written, while its texts are encoded as they arrive.
    Live m_live = Live::None;
    qsizetype m_pageStart = 0;
    FontState m_pageState; // the font state at the page's start
    TTamanhoFonte m_pitch = TTamanhoFonte::S10cpp;
    double m_columnWidth = 6.0;
    int m_line = 1; // the line being written
    int m_end = 0; // where its last text ends (a column from 0)
    TFonte m_lastFont;
    std::vector<Piece> m_pieces;
};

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
        if (!previous || previous->lpp != page.lpp || previous->linhas != page.linhas) {
            const QByteArray settings = pageSettings(page.lpp, page.linhas, form);
            out.room(settings.size());
            out.put(settings.constData(), settings.size());
        }
        previous = &page;
        encodeLines(out, state, page, options.transliterate);
    }
    out.room(2);
    out.put({ ESC, '@' });
    return out.take();
}

void EscPOutput::print(const Document& document)
{
    send(encode(document, options_), document.usaGerenciadorImpr, sink_.get(), options_);
}

std::unique_ptr<PageStream> EscPOutput::stream()
{
    return std::make_unique<EscPStream>(sink_, options_);
}

void EscPOutput::send(
    const QByteArray& bytes, bool usaGerenciadorImpr, RawSink* sink, const EscPOptions& options)
{
    if (sink)
        sink->send(bytes);
    else if (usaGerenciadorImpr)
        LpSink(options.queue).send(bytes);
    else
        DeviceSink(options.device).send(bytes);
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
