/*
 * Runs a print job from Abrir() to Fechar(), collecting texts into pages. Each text passes
 * acceptsText(), which begins a page when the previous one has ended. Pages either pile up in
 * pages_ until Fechar() or, once pageEnded() has obtained a stream, go out one by one. Abortar()
 * leaves the job abandoned, so texts are ignored until Abrir() opens another.
 */
#include "platform/dotmatrix/Printer.h"

#include "platform/dotmatrix/Defaults.h"

namespace dotmatrix {

Printer::Printer() = default;
Printer::~Printer() = default;

// Looked up at each call: the printer's own output first, then the module's default, then the
// built-in one. The two hosts below follow the same order.
Output& Printer::output()
{
    if (output_)
        return *output_;
    return defaults().output ? *defaults().output : builtInOutput();
}

SetupHost& Printer::setupHost()
{
    if (setupHost_)
        return *setupHost_;
    return defaults().setup ? *defaults().setup : builtInSetupHost();
}

PreviewHost& Printer::previewHost()
{
    if (previewHost_)
        return *previewHost_;
    return defaults().preview ? *defaults().preview : builtInPreviewHost();
}

void Printer::clearJob()
{
    pages_.clear();
    pageCount_ = 0;
    // Dropping the stream without finish() discards the pages it was given, so nothing of the job
    // prints.
    stream_.reset();
    pageEnded_ = true;
}

void Printer::Abrir()
{
    clearJob();
    state_ = State::Open;
}

bool Printer::acceptsText()
{
    if (state_ == State::Abandoned)
        return false;
    if (state_ == State::Idle)
        throw Error("Nenhum trabalho de impressão aberto.");
    if (pageEnded_)
        beginPage();
    return true;
}

void Printer::snapshotGeometry(Page& page) const
{
    page.linhas = TamanhoQteLinhas;
    page.colunas = TamanhoQteColunas;
    page.lpp = TamanhoQteLPP;
    page.fontePadrao = FonteTamanhoPadrao;
}

void Printer::beginPage()
{
    // A page handed to the stream already gives its storage to the next one.
    if (stream_ && !pages_.empty())
        pages_.back().clear();
    else
        pages_.emplace_back();
    ++pageCount_;
    snapshotGeometry(pages_.back());
    // Cleared before OnNewPage runs, so that texts the handler places land on this page instead of
    // beginning another one.
    pageEnded_ = false;
    if (OnNewPage)
        OnNewPage(*this, Pagina());
}

void Printer::Imp(int linha, int coluna, const QString& texto)
{
    ImpF(linha, coluna, texto, TFonte());
}

void Printer::ImpF(int linha, int coluna, const QString& texto, TFonte fonte)
{
    // Checked for an open job alone: an abandoned one ignores bad positions too, and with no job
    // acceptsText() raises its own error.
    if (state_ == State::Open && (linha < 1 || coluna < 1))
        throw Error(QStringLiteral("Posição de impressão inválida: linha %1, coluna %2.")
                        .arg(linha)
                        .arg(coluna)
                        .toStdString());
    if (!acceptsText())
        return;
    // Compared after acceptsText(), because an OnNewPage handler may have placed text in another
    // font or changed the default pitch.
    if (fonte != requestedFont_ || FonteTamanhoPadrao != requestedPitch_) {
        requestedFont_ = fonte;
        requestedPitch_ = FonteTamanhoPadrao;
        resolvedFont_ = resolveFont(fonte, FonteTamanhoPadrao);
    }
    const TFonte font = resolvedFont_;
    if (stream_
        && stream_->text(pages_.back(), linha, coluna, texto, font, TamanhoQteColunas, FonteTamanhoPadrao))
        return;
    pages_.back().put(linha, coluna, texto, font, TamanhoQteColunas);
}

void Printer::Novapagina()
{
    if (!acceptsText())
        return;
    // Taken again at the page's end, so that settings changed while it was being written count.
    snapshotGeometry(pages_.back());
    pageEnded_ = true;
    pageEnded();
}

// A job with no preview to show streams to an output that takes pages one at a time: from its first
// page's end on, each page goes to the output as it ends.
void Printer::pageEnded()
{
    // Asked once, at the end of page 1. If the output answers null, the job stays in pages_ and
    // goes out whole from Fechar().
    if (!stream_ && pageCount_ == 1 && !(OpcoesPreview.Preview || defaults().alwaysPreview))
        stream_ = output().stream();
    if (stream_)
        stream_->page(pages_.back());
}

bool Printer::Setup()
{
    const bool confirmed = setupHost().setup(*this);
    if (!confirmed)
        Abortar();
    return confirmed;
}

void Printer::Fechar()
{
    const bool open = state_ == State::Open;
    state_ = State::Idle;
    if (!open) {
        clearJob();
        return;
    }
    if (!pageEnded_)
        snapshotGeometry(pages_.back());
    if (stream_) {
        if (!pageEnded_)
            stream_->page(pages_.back());
        // The job is detached and cleared before finish(), so the printer is ready for a new
        // Abrir() even if finish() throws.
        const std::unique_ptr<PageStream> stream = std::move(stream_);
        clearJob();
        stream->finish(UsaGerenciadorImpr);
        return;
    }
    Document document;
    document.pages = std::move(pages_);
    document.usaGerenciadorImpr = UsaGerenciadorImpr;
    clearJob();
    if (document.pages.empty())
        return;
    if ((OpcoesPreview.Preview || defaults().alwaysPreview) && !previewHost().preview(document))
        return;
    output().take(std::move(document));
}

void Printer::Abortar()
{
    // An idle printer stays idle, so placing text on it still raises an error rather than being
    // ignored.
    if (state_ == State::Open)
        state_ = State::Abandoned;
    clearJob();
}

} // namespace dotmatrix
