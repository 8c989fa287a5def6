/*
 * Lays out the shared filter dialog from the size and border its descendant passes in. Cancela is
 * wired here; B_OK is left without a handler.
 */
#include "framework/FiltroComum.h"

#include "platform/ui/Graphics.h"

TFiltroBase::TFiltroBase(ui::Component* AOwner, const QString& className, const filtro::Geracao& geracao)
    : ui::Form(AOwner, className)
{
    SetCaption(QStringLiteral("Filtro"));
    SetBorderStyle(geracao.borda);
    SetPosition(ui::poScreenCenter);
    // The zero position does not matter, as poScreenCenter places the form; only the size counts.
    SetBounds(0, 0, geracao.largura, geracao.altura);

    Panel_ToolBar.SetAlign(ui::alTop);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetColor(ui::clWhite);
    B_OK.SetCaption(QStringLiteral("&OK"));
    B_OK.SetWidth(67);
    B_Cancela.SetCaption(QStringLiteral("&Cancela"));
    B_Cancela.SetWidth(67);
    B_Cancela.OnClick = ui::bind(this, &TFiltroBase::B_CancelaClick);
}

void TFiltroBase::B_CancelaClick(ui::Component*)
{
    SetModalResult(ui::mrCancel);
}
