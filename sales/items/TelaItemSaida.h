#pragma once

// The layout helpers of the outgoing invoice's item and taxation forms.

#include <array>

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Keys.h"

namespace tela_item_saida {

inline constexpr int kAltura = 21;

// A caption of the layout, with no name of its own, owned by the form.
inline void rotulo(ui::Component* dono, ui::Control& pai, const char* texto, int left, int top, int width)
{
    auto* l = new ui::Label(dono, QString(), &pai);
    l->SetCaption(QString::fromUtf8(texto));
    l->SetBounds(left, top + 3, width, kAltura - 4);
}

inline void liga(ui::DataBinding& controle, db::DataSource& fonte, const char* campo)
{
    controle.SetDataSource(&fonte);
    controle.SetDataField(QString::fromLatin1(campo));
}

// A look-up combo of the codes `lista` holds, showing their DESCRICAO, bound to `campo`.
inline void listaCodigos(
    ui::DBLookupComboBox& combo, db::DataSource& lista, db::DataSource& fonte, const char* campo)
{
    combo.SetListSource(&lista);
    combo.SetKeyField(QStringLiteral("CODIGO"));
    combo.SetListField(QStringLiteral("DESCRICAO"));
    liga(combo, fonte, campo);
}

// F3 in the edit asks its look-up, while the look-up's button is enabled.
inline void f3(ui::DBEdit& edit, ui::SpeedButton& botao)
{
    edit.OnKeyDown = [&botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
        if (Key == ui::VK_F3 && botao.Enabled())
            botao.Click();
    };
}

// A caption of `larguraRotulo` at `left` and its edit of `larguraEdit` beside it, bound to `campo`;
// the caption is `legenda` when the form names it, else one of the layout's own.
inline void rotuloEEdit(ui::Component* dono, ui::Control& pai, const char* titulo, int left, int top,
    int larguraRotulo, int larguraEdit, ui::DBEdit& edit, db::DataSource& fonte, const char* campo,
    ui::Label* legenda)
{
    if (legenda) {
        legenda->SetCaption(QString::fromUtf8(titulo));
        legenda->SetBounds(left, top + 3, larguraRotulo, kAltura - 4);
    } else {
        rotulo(dono, pai, titulo, left, top, larguraRotulo);
    }
    edit.SetBounds(left + larguraRotulo + 2, top, larguraEdit, kAltura);
    liga(edit, fonte, campo);
}

inline constexpr int kRotulo = 150;
inline constexpr int kEdit = 120;

// A caption and its edit in one of the page's two columns.
inline void par(ui::Component* dono, ui::Control& pai, const char* titulo, int coluna, int top,
    ui::DBEdit& edit, db::DataSource& fonte, const char* campo, ui::Label* legenda = nullptr)
{
    rotuloEEdit(dono, pai, titulo, 8 + coluna * 300, top, kRotulo, kEdit, edit, fonte, campo, legenda);
}

// A coded edit with its look-up button (F3) and the description beside it.
inline void codigo(ui::Component* dono, ui::Control& pai, const char* titulo, int top, ui::DBEdit& edit,
    ui::SpeedButton& botao, ui::DBText& descricao, db::DataSource& fonte, const char* campo,
    const char* campoDescricao, int largura = 60)
{
    rotulo(dono, pai, titulo, 8, top, kRotulo);
    edit.SetBounds(8 + kRotulo + 2, top, largura, kAltura);
    liga(edit, fonte, campo);
    const int botaoLeft = 8 + kRotulo + 4 + largura;
    botao.SetCaption(QStringLiteral("..."));
    botao.SetHint(QStringLiteral("Pesquisa (F3)"));
    botao.SetBounds(botaoLeft, top, 22, kAltura);
    descricao.SetBounds(botaoLeft + 28, top + 3, 690 - botaoLeft - 28, kAltura - 4);
    liga(descricao, fonte, campoDescricao);
    f3(edit, botao);
}

inline void somenteLeitura(std::initializer_list<ui::Control*> controles)
{
    for (ui::Control* c : controles)
        c->SetEnabled(false);
}

// "Sim"/"Não" of a "Base ... calculada com Pauta" radio, bound to its modality field.
inline void pauta(ui::DBRadioGroup& radio, const char* titulo, int left, int top, int width,
    db::DataSource& fonte, const char* campo)
{
    radio.SetCaption(QString::fromUtf8(titulo));
    radio.SetBounds(left, top, width, 44);
    radio.SetColumns(2);
    radio.SetItems({ QStringLiteral("Sim"), QStringLiteral("Não") });
    radio.SetValues({ QStringLiteral("1"), QStringLiteral("3") });
    liga(radio, fonte, campo);
}

// The ICMS values of the ICMS page: base, rate (with its "%"), reduction, value, deferral and the
// relief's rate and value, in two columns.
struct EditsIcms {
    ui::DBEdit *base, *aliquota, *reducao, *valor, *diferido, *aliquotaDesoneracao, *valorDesoneracao;
    ui::Label *legendaBase, *legendaAliquota, *legendaPercentual, *legendaValor;
};
inline void valoresIcms(ui::Component* dono, ui::Control& pagina, const EditsIcms& e, db::DataSource& fonte,
    const char* campoReducao, const char* campoValorDesoneracao)
{
    par(dono, pagina, "Base Cálculo", 0, 36, *e.base, fonte, "BASE_CALCULO_ICMS", e.legendaBase);
    par(dono, pagina, "Aliq.", 1, 36, *e.aliquota, fonte, "ALIQUOTA_ICMS_NFE", e.legendaAliquota);
    e.legendaPercentual->SetCaption(QStringLiteral("%"));
    e.legendaPercentual->SetBounds(e.aliquota->Left() + kEdit + 4, 39, 30, kAltura - 4);
    par(dono, pagina, "Aliq. Redução", 0, 64, *e.reducao, fonte, campoReducao);
    par(dono, pagina, "Valor Imposto", 1, 64, *e.valor, fonte, "VALOR_ICMS_NFE", e.legendaValor);
    par(dono, pagina, "ICMS Diferido", 0, 92, *e.diferido, fonte, "ICMS_DIFERIDO");
    par(dono, pagina, "Alíquota Desoneração", 1, 92, *e.aliquotaDesoneracao, fonte, "ALIQUOTA_DESONERACAO");
    par(dono, pagina, "Valor Desoneração", 0, 120, *e.valorDesoneracao, fonte, campoValorDesoneracao);
}

// The "Tributação Monofásica" panel, hidden: its two boxes of `largura` side by side and the six
// single-phase edits (QBCMONORETEN, ADREMICMSRETEN, VICMSMONORETEN, QBCMONORET, ADREMICMSRET,
// VICMSMONORET), disabled.
inline void painelMonofasico(ui::Component* dono, ui::Panel& painel, ui::GroupBox& retencao,
    ui::GroupBox& retido, const std::array<ui::DBEdit*, 6>& edits, db::DataSource& fonte, int top,
    int largura)
{
    painel.SetCaption(QStringLiteral("Tributação Monofásica"));
    painel.SetBounds(8, top, 2 * largura + 14, 124);
    painel.SetVisible(false);
    retencao.SetCaption(QStringLiteral("ICMS sujeito a Retenção"));
    retencao.SetBounds(4, 4, largura, 116);
    retido.SetCaption(QStringLiteral("ICMS Retido Anteriormente"));
    retido.SetBounds(10 + largura, 4, largura, 116);
    static const char* const titulos[] = { "Base", "Valor ad rem", "Valor ICMS" };
    static const char* const campos[] = { "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET",
        "ADREMICMSRET", "VICMSMONORET" };
    for (int i = 0; i < 6; ++i) {
        ui::GroupBox& grupo = i < 3 ? retencao : retido;
        const int linha = 22 + (i % 3) * 30;
        rotulo(dono, grupo, titulos[i % 3], 8, linha, 120);
        edits[i]->SetBounds(130, linha, 140, kAltura);
        liga(*edits[i], fonte, campos[i]);
        edits[i]->SetEnabled(false);
    }
}

} // namespace tela_item_saida
