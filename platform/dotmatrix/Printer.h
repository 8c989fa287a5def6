#pragma once

// The dot-matrix page printer: texts placed at a line and a column (both from 1) of a character
// grid, in a font set, page by page; at the end of the job the pages go to the output, after the
// preview when it is switched on.

#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "platform/dotmatrix/Output.h"
#include "platform/dotmatrix/Page.h"

namespace dotmatrix {

struct TOpcoesPreview {
    bool Preview = false;
};

class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Page geometry and behaviour; read when texts are placed and when a page ends.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLpp TamanhoQteLPP = TLpp::Seis;
    TTamanhoFonte FonteTamanhoPadrao = TTamanhoFonte::S10cpp;
    bool UsaGerenciadorImpr = true; // through the print manager (queue) rather than the device
    TOpcoesPreview OpcoesPreview;
    int Tag = 0;

    // Runs when a page begins, with its number (from 1), before the first text lands on it; it may
    // place texts itself (a header).
    std::function<void(Printer& sender, int pagina)> OnNewPage;

    // Starts a job; a job still open is abandoned first.
    void Abrir();
    // Places a text in the default font / in a font set. Text starting past the last column is
    // dropped and characters past it are cut; lines are not checked against TamanhoQteLinhas (no
    // automatic page break). Later text at the same cells replaces earlier text, except
    // that its blanks leave a used cell as it is, as on paper.
    void Imp(int linha, int coluna, const QString& texto);
    void ImpF(int linha, int coluna, const QString& texto, TFonte fonte);
    // Ends the page; the next text starts a new one. A page ended with nothing on it is printed
    // blank, except a last one that nothing followed.
    void Novapagina();
    // Asks the set-up host; on cancel the job is abandoned (nothing of it reaches the output) and
    // false returned.
    bool Setup();
    // Ends the job: previews it when OpcoesPreview.Preview is set (the person may then decline to
    // print) and hands it to the output. Does nothing after a cancelled set-up or Abortar.
    // A job without a preview whose output takes pages one at a time (ESC/P) hands each page over
    // as it ends: the output and the preview setting are then read when the first page ends.
    void Fechar();
    // Abandons the job: nothing of it is printed; texts placed until the next Abrir are ignored.
    void Abortar();

    bool aberto() const { return state_ == State::Open; }
    // Number of the page being written (0 before the first text of the job).
    int Pagina() const { return pageCount_; }
    // The pages of the open job not yet handed to the output.
    const std::vector<Page>& paginas() const { return pages_; }

    // Replaceable outside world: output, set-up dialog and preview window. A printer given none
    // uses the module's defaults at the moment it needs one (platform/dotmatrix/Defaults.h).
    void setOutput(std::shared_ptr<Output> output) { output_ = std::move(output); }
    void setSetupHost(std::shared_ptr<SetupHost> host) { setupHost_ = std::move(host); }
    void setPreviewHost(std::shared_ptr<PreviewHost> host) { previewHost_ = std::move(host); }
    Output& output();
    SetupHost& setupHost();
    PreviewHost& previewHost();

private:
    enum class State { Idle, Open, Abandoned };
    bool acceptsText();
    void beginPage();
    void snapshotGeometry(Page& page) const;
    void pageEnded();
    void clearJob();

    State state_ = State::Idle;
    std::vector<Page> pages_;
    int pageCount_ = 0;
    // Set when the job's pages go to the output as they end; pages_ then holds the page being written.
    std::unique_ptr<PageStream> stream_;
    bool pageEnded_ = true; // the next text starts a new page
    // The font last resolved, with what it was resolved from: a form prints most texts in one font.
    TFonte requestedFont_;
    TTamanhoFonte requestedPitch_ = TTamanhoFonte::S10cpp;
    TFonte resolvedFont_ = resolveFont(TFonte(), TTamanhoFonte::S10cpp);
    std::shared_ptr<Output> output_;
    std::shared_ptr<SetupHost> setupHost_;
    std::shared_ptr<PreviewHost> previewHost_;
};

} // namespace dotmatrix
