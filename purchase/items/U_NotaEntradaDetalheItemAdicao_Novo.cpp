/*
 * Binds the edits to the current addition row and turns a typed supplier code into the
 * manufacturer's name and key. Leaving the code edit runs the look-up; F3 and the button open a
 * search first and then run the same handler, so every path fills the row alike.
 */
#include "purchase/items/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "platform/db/Field.h"
#include "platform/ui/Keys.h"
#include "purchase/items/PesquisaCampo.h"
#include "purchase/items/RegrasImportacaoItem.h"

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(
    ui::Component* AOwner, db::DataSource& DS_Adicao)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"))
    , m_adicao(DS_Adicao)
{
    SetName(QStringLiteral("F_NotaEntradaDetalheItemAdicao_Novo"));
    SetCaption(QStringLiteral("Adição"));
    SetBorderStyle(ui::bsSingle);
    SetWidth(470);
    SetHeight(170);
    LabelNumeroAdicao.SetCaption(QStringLiteral("Número Adição"));
    LabelFabricante.SetCaption(QStringLiteral("Código Fabricante"));
    LabelDesconto.SetCaption(QStringLiteral("Desconto"));
    b_fabricante.SetCaption(QStringLiteral("..."));
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &LabelNumeroAdicao, 8, 50, 100, 13 }, { &DBEditNumeroAdicao, 8, 66, 60, 21 },
              { &LabelFabricante, 90, 50, 120, 13 }, { &DBEditCodigoFabricante, 90, 66, 80, 21 },
              { &b_fabricante, 172, 66, 22, 22 }, { &DBTextFabricante, 198, 70, 260, 13 },
              { &LabelDesconto, 8, 96, 100, 13 }, { &DBEditDesconto, 8, 112, 100, 21 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);
    // CODIGO_FABRICANTE, the key, has no control here: in this form only the exit handler writes
    // it. The controls keep the address of the caller's data source, which must therefore outlive
    // the form.
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &DBEditNumeroAdicao, "NUMERO_ADICAO" }, { &DBEditCodigoFabricante, "CODIGO_FORNECEDOR" },
              { &DBTextFabricante, "RAZAO_SOCIAL_FABRICANTE" }, { &DBEditDesconto, "DESCONTO" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_adicao);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    DBEditNumeroAdicao.SetMaxLength(3);
    using F = TF_NotaEntradaDetalheItemAdicao_Novo;
    DBEditCodigoFabricante.OnExit = ui::bind(this, &F::DBEditCodigoFabricanteExit);
    DBEditCodigoFabricante.OnKeyDown = ui::bind(this, &F::DBEditCodigoFabricanteKeyDown);
    b_fabricante.OnClick = ui::bind(this, &F::b_fabricanteClick);
    SetActiveControl(&DBEditNumeroAdicao);
    DoCreate();
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEditCodigoFabricanteExit(ui::Component*)
{
    db::Dataset* adicao = m_adicao.DataSet();
    // Leaving the edit while the row is only being browsed must not write to it.
    if (!adicao || !detailgrid::EmEdicao(*adicao))
        return;
    const auto fabricante = RegrasImportacaoItem::BuscaFornecedorAtivo(
        adicao->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    db::Field* nome = adicao->FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"));
    db::Field* chave = adicao->FieldByName(QStringLiteral("CODIGO_FABRICANTE"));
    // Name and key are emptied together, so that the previous manufacturer's key cannot stay
    // behind a code that no longer finds a supplier.
    if (!fabricante) {
        nome->Clear();
        chave->Clear();
        return;
    }
    nome->SetValue(fabricante->razaoSocial);
    chave->SetValue(fabricante->idEntidade);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEditCodigoFabricanteKeyDown(
    ui::Component*, ui::Word& Key, ui::ShiftState)
{
    // F3 follows the button: while that is disabled, the key does nothing.
    if (Key == ui::VK_F3 && b_fabricante.Enabled())
        b_fabricante.Click();
}

// The exit handler is called directly after a successful search because the focus need not leave
// the edit, and the name and key would otherwise still belong to the old code. A search that
// returns false leaves them alone.
void TF_NotaEntradaDetalheItemAdicao_Novo::b_fabricanteClick(ui::Component*)
{
    db::Dataset* adicao = m_adicao.DataSet();
    if (adicao
        && PesquisaCampo(
            DBEditCodigoFabricante, *adicao, RegrasImportacaoItem::PesquisaFornecedoresAtivos(), 1, 2))
        DBEditCodigoFabricanteExit(&DBEditCodigoFabricante);
}
