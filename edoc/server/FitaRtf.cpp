/*
 * Converts between a list of coloured lines and RTF text, in both directions, and appends new
 * lines to a stored RTF document. The writer gives each distinct colour an entry in the colour
 * table and each line a paragraph that names its entry by index; the reader parses the table
 * first, then walks the body with a stack of group states. Appending edits the stored text in
 * place and falls back to reading and rewriting it when it is not RTF. The escaping done on
 * writing and the parsing done on reading must stay matched.
 */
#include "edoc/server/FitaRtf.h"

#include <algorithm>
#include <cstdint>

#include "platform/sys/Cp1252.h"
#include "platform/ui/Controls.h"

namespace fita {

namespace {

// A system colour (the window text) is written as black.
ui::TColor corReal(ui::TColor cor)
{
    // A non-zero top byte marks a colour that is not a plain RGB value, so its low bytes must not
    // be written out as red, green and blue.
    return (static_cast<std::uint32_t>(cor) & 0xFF000000u) != 0 ? ui::clBlack : cor;
}

// The lowest byte is red: 0x0000FF gives \red255\green0\blue0; with the semicolon that ends a
// table entry.
QString corRtf(ui::TColor cor)
{
    return QStringLiteral("\\red%1\\green%2\\blue%3;")
        .arg(cor & 0xFF)
        .arg((cor >> 8) & 0xFF)
        .arg((cor >> 16) & 0xFF);
}

QString escapa(const QString& texto)
{
    QString r;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            r += u'\\';
            r += c;
        } else if (u == u'\t') {
            // The blank ends the control word and is swallowed on reading; without it, letters
            // that follow would join the word.
            r += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            // Other control characters are dropped, line breaks among them, so one Linha stays one
            // paragraph.
            continue;
        } else if (u < 0x80) {
            r += c;
        } else if (sys::cp1252::canEncode(QString(c))) {
            r += QStringLiteral("\\'%1").arg(
                static_cast<unsigned char>(sys::cp1252::encode(QString(c)).at(0)), 2, 16, QChar(u'0'));
        } else {
            r += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
        }
    }
    return r;
}

// Colour and weight are set on every line, since the previous line's settings would otherwise
// carry over. Bold gives "\b " and regular "\b0 ". The text is the last argument filled in, so a
// "%1" inside it is not taken for a placeholder.
QString linhaRtf(const Linha& l, int indiceCor)
{
    return QStringLiteral("\\cf%1\\b%2 %3\\par\n")
        .arg(indiceCor)
        .arg(l.negrito ? QString() : QStringLiteral("0"))
        .arg(escapa(l.texto));
}

// The colour table's entries (index 0 the automatic colour) and where its group closes.
struct TabelaCores {
    std::vector<ui::TColor> cores;
    int fim = -1; // the position of the table's "}"; -1 for none
};

// Each ";" closes an entry and resets the components. For ";\red255\green0\blue0;" the result is
// black at index 0, from the empty first entry, and red at index 1, which keeps positions equal to
// the \cf numbers.
std::vector<ui::TColor> lerCores(const QString& corpo)
{
    std::vector<ui::TColor> cores;
    int r = 0, g = 0, b = 0;
    int i = 0;
    while (i < corpo.size()) {
        const QChar c = corpo.at(i);
        if (c == u';') {
            cores.push_back(ui::RGB(r, g, b));
            r = g = b = 0;
            ++i;
        } else if (c == u'\\') {
            int j = i + 1;
            while (j < corpo.size() && corpo.at(j).isLetter())
                ++j;
            const QString palavra = corpo.mid(i + 1, j - i - 1);
            int k = j;
            while (k < corpo.size() && corpo.at(k).isDigit())
                ++k;
            const int valor = corpo.mid(j, k - j).toInt();
            if (palavra == u"red")
                r = valor;
            else if (palavra == u"green")
                g = valor;
            else if (palavra == u"blue")
                b = valor;
            i = k;
        } else {
            ++i;
        }
    }
    return cores;
}

TabelaCores tabelaCores(const QString& rtf)
{
    TabelaCores t;
    const int inicio = rtf.indexOf(QLatin1String("{\\colortbl"));
    if (inicio < 0)
        return t;
    const int fim = rtf.indexOf(u'}', inicio);
    if (fim < 0)
        return t;
    t.fim = fim;
    // 10 is the length of "{\colortbl", so only the entries between it and the closing brace are
    // parsed.
    t.cores = lerCores(rtf.mid(inicio + 10, fim - inicio - 10));
    return t;
}

} // namespace

std::vector<Linha> linhas(const ui::RichEdit& painel)
{
    std::vector<Linha> r;
    for (int i = 0; i < painel.LineCount(); ++i)
        r.push_back({ painel.Line(i), corReal(painel.LineColor(i)), painel.LineBold(i) });
    return r;
}

// Builds the body first, because the colour table that precedes it is known only once all lines
// have been seen.
QString escreveRtf(const std::vector<Linha>& novas)
{
    std::vector<ui::TColor> cores;
    QString corpo;
    for (const Linha& l : novas) {
        const ui::TColor cor = corReal(l.cor);
        auto it = std::find(cores.begin(), cores.end(), cor);
        if (it == cores.end())
            it = cores.insert(cores.end(), cor);
        // The +1 leaves index 0 to the automatic colour, the lone ";" that opens the table.
        corpo += linhaRtf(l, static_cast<int>(it - cores.begin()) + 1);
    }
    QString tabela = QStringLiteral("{\\colortbl ;");
    for (const ui::TColor cor : cores)
        tabela += corRtf(cor);
    tabela += u'}';
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}") + tabela
        + QStringLiteral("\n\\f0\\fs16\n") + corpo + u'}';
}

std::vector<Linha> leRtf(const QString& texto)
{
    std::vector<Linha> r;
    if (!texto.startsWith(QLatin1String("{\\rtf"))) {
        if (texto.isEmpty())
            return r;
        QString t = texto;
        t.remove(u'\r');
        for (const QString& l : t.split(u'\n'))
            r.push_back({ l, ui::clBlack, false });
        // A final line break ends the last line and does not start another: "a\r\nb\r\n" gives two
        // lines, "a" and "b".
        if (!r.empty() && r.back().texto.isEmpty())
            r.pop_back();
        return r;
    }
    const std::vector<ui::TColor> cores = tabelaCores(texto).cores;
    struct Estado {
        int cor = 0;
        bool negrito = false;
        bool ignora = false;
    };
    // One state per open group: "{" pushes a copy and "}" restores the outer one, so formatting
    // set inside a group ends with it. The bottom state is never popped, which keeps back() valid
    // even with surplus closing braces.
    std::vector<Estado> pilha { Estado {} };
    QString atual;
    bool pendente = false;
    int pular = 0; // characters after a \uN that stand in for it
    // The whole line takes the colour and weight in force where it closes, so changes in the
    // middle of a line are not kept. Index 0, or one outside the table, gives black.
    const auto fechaLinha = [&] {
        const Estado& e = pilha.back();
        const ui::TColor cor
            = e.cor > 0 && e.cor < static_cast<int>(cores.size()) ? cores[e.cor] : ui::clBlack;
        r.push_back({ atual, cor, e.negrito });
        atual.clear();
        pendente = false;
    };
    const auto acrescenta = [&](const QString& s) {
        if (pilha.back().ignora)
            return;
        if (pular > 0) {
            --pular;
            return;
        }
        atual += s;
        pendente = true;
    };
    int i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (c == u'{') {
            pilha.push_back(pilha.back());
            ++i;
            // Destinations that hold no text of the tape.
            static const QStringList destinos { QStringLiteral("\\fonttbl"), QStringLiteral("\\colortbl"),
                QStringLiteral("\\stylesheet"), QStringLiteral("\\info"), QStringLiteral("\\*"),
                QStringLiteral("\\pict") };
            for (const QString& d : destinos)
                if (texto.mid(i, d.size()) == d)
                    pilha.back().ignora = true;
        } else if (c == u'}') {
            if (pilha.size() > 1)
                pilha.pop_back();
            ++i;
        } else if (c == u'\\') {
            const QChar n = i + 1 < texto.size() ? texto.at(i + 1) : QChar();
            if (n == u'\\' || n == u'{' || n == u'}') {
                acrescenta(QString(n));
                i += 2;
            } else if (n == u'\'') {
                const int byte = texto.mid(i + 2, 2).toInt(nullptr, 16);
                acrescenta(sys::cp1252::decode(QByteArray(1, static_cast<char>(byte))));
                // Four characters: the backslash, the quote and two hex digits.
                i += 4;
            } else if (n.isLetter()) {
                int j = i + 1;
                while (j < texto.size() && texto.at(j).isLetter())
                    ++j;
                const QString palavra = texto.mid(i + 1, j - i - 1);
                int k = j;
                if (k < texto.size() && texto.at(k) == u'-')
                    ++k;
                while (k < texto.size() && texto.at(k).isDigit())
                    ++k;
                const QString numero = texto.mid(j, k - j);
                // One blank after a control word is its delimiter, not text; kept, it would put a
                // leading blank on each line linhaRtf wrote.
                if (k < texto.size() && texto.at(k) == u' ')
                    ++k;
                i = k;
                Estado& e = pilha.back();
                if (palavra == u"par" || palavra == u"line") {
                    // An empty paragraph still yields a line, so blank lines survive a round trip.
                    if (!e.ignora)
                        fechaLinha();
                } else if (palavra == u"cf") {
                    e.cor = numero.toInt();
                } else if (palavra == u"b") {
                    // A bare \b turns bold on; \b0 turns it off.
                    e.negrito = numero.isEmpty() || numero.toInt() != 0;
                } else if (palavra == u"plain") {
                    e.cor = 0;
                    e.negrito = false;
                } else if (palavra == u"tab") {
                    acrescenta(QStringLiteral("\t"));
                } else if (palavra == u"u") {
                    const int valor = numero.toInt();
                    // Undoes the signed form: -3 becomes 65533. The skip is set only after this
                    // call, or the character itself would be skipped.
                    acrescenta(QString(QChar(static_cast<char16_t>(valor < 0 ? valor + 65536 : valor))));
                    pular = 1;
                }
            } else {
                i += 2;
            }
        } else {
            // Raw line breaks in RTF source are not text; only \par and \line end a line.
            if (c != u'\r' && c != u'\n')
                acrescenta(QString(c));
            ++i;
        }
    }
    // Keeps a last line that has text but no closing \par.
    if (pendente)
        fechaLinha();
    return r;
}

QString juntaRtf(const QString& guardado, const std::vector<Linha>& novas)
{
    // The last brace closes the document, so new paragraphs must go before it.
    const int fimDocumento = guardado.lastIndexOf(u'}');
    if (!guardado.startsWith(QLatin1String("{\\rtf")) || fimDocumento < 0) {
        std::vector<Linha> todas = leRtf(guardado);
        todas.insert(todas.end(), novas.begin(), novas.end());
        return escreveRtf(todas);
    }
    TabelaCores tabela = tabelaCores(guardado);
    std::vector<ui::TColor> cores = tabela.cores;
    if (cores.empty())
        cores.push_back(ui::clBlack); // the automatic colour of a new table
    QString acrescimoTabela;
    QString corpo;
    for (const Linha& l : novas) {
        const ui::TColor cor = corReal(l.cor);
        // Index 0 is the automatic colour: the line's own entry is always an explicit one.
        auto it = std::find(cores.begin() + 1, cores.end(), cor);
        if (it == cores.end()) {
            cores.push_back(cor);
            acrescimoTabela += corRtf(cor);
            // push_back may reallocate the vector, so the iterator is taken again. With three
            // stored entries, the first new colour gets index 3 and the old indices keep their
            // meaning.
            it = cores.end() - 1;
        }
        corpo += linhaRtf(l, static_cast<int>(it - cores.begin()));
    }
    QString r = guardado.left(fimDocumento) + corpo + guardado.mid(fimDocumento);
    if (tabela.fim >= 0) {
        // The position was measured in the stored text and still holds, because the body was
        // inserted behind it. Inserting the table entries first would shift the document's end.
        r.insert(tabela.fim, acrescimoTabela);
    } else {
        const int aposCabecalho = guardado.indexOf(QLatin1String("{\\rtf1")) + 6;
        r.insert(aposCabecalho, QStringLiteral("{\\colortbl ;") + acrescimoTabela + u'}');
    }
    return r;
}

} // namespace fita
