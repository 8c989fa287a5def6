#include "platform/dotmatrix/Printer.h"

#include "platform/dotmatrix/EscP.h"
#include "platform/dotmatrix/Preview.h"

namespace dotmatrix {

Printer::Printer() = default;
Printer::~Printer() = default;

Output& Printer::output()
{
    if (!output_)
        output_ = std::make_shared<EscPOutput>();
    return *output_;
}

void Printer::Abrir()
{
    pages_.clear();
    pageEnded_ = true;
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
    pages_.emplace_back();
    snapshotGeometry(pages_.back());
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
    if (state_ == State::Open && (linha < 1 || coluna < 1))
        throw Error(QStringLiteral("Posição de impressão inválida: linha %1, coluna %2.")
                        .arg(linha)
                        .arg(coluna)
                        .toStdString());
    if (!acceptsText())
        return;
    pages_.back().put(linha, coluna, texto, resolveFont(fonte, FonteTamanhoPadrao), TamanhoQteColunas);
}

void Printer::Novapagina()
{
    if (!acceptsText())
        return;
    snapshotGeometry(pages_.back());
    pageEnded_ = true;
}

bool Printer::Setup()
{
    if (!setupHost_)
        setupHost_ = std::make_shared<DialogSetupHost>();
    const bool confirmed = setupHost_->setup(*this);
    if (!confirmed)
        Abortar();
    return confirmed;
}

void Printer::Fechar()
{
    const bool open = state_ == State::Open;
    state_ = State::Idle;
    if (!open) {
        pages_.clear();
        return;
    }
    if (!pageEnded_)
        snapshotGeometry(pages_.back());
    Document document;
    document.pages = std::move(pages_);
    document.usaGerenciadorImpr = UsaGerenciadorImpr;
    pages_.clear();
    pageEnded_ = true;
    if (document.pages.empty())
        return;
    if (OpcoesPreview.Preview) {
        if (!previewHost_)
            previewHost_ = std::make_shared<DialogPreviewHost>();
        if (!previewHost_->preview(document))
            return;
    }
    output().take(std::move(document));
}

void Printer::Abortar()
{
    if (state_ == State::Open)
        state_ = State::Abandoned;
    pages_.clear();
    pageEnded_ = true;
}

} // namespace dotmatrix
