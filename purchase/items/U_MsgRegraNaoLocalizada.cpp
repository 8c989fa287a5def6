/*
 * Builds a read-only dialog from two datasets it reads but does not write. The constructor sets
 * captions, sizes and a first layout; ChamaTela then fills the texts from the current rows, hides
 * the groups that are not missing, stacks the rest and shows the form. Since the texts are read at
 * each call, both datasets must stay alive and stand on the wanted rows when ChamaTela is called.
 */
#include "purchase/items/U_MsgRegraNaoLocalizada.h"

#include "platform/db/Field.h"

namespace {

// Takes the field's display text, so the dialog shows a value as the dataset formats it; an absent
// column gives an empty text.
QString texto(db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f ? f->DisplayText() : QString();
}

// An absent or NULL code becomes 0, which the code-to-text functions below turn into an empty
// text. A fraction is cut off, not rounded.
int inteiro(db::Dataset& d, const char* campo)
{
    const db::Field* f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? static_cast<int>(f->AsFloat()) : 0;
}

// Code 12 with the name Compra gives "12 - Compra"; without a name the code stands alone, with no
// dangling dash.
QString par(const QString& codigo, const QString& nome)
{
    return nome.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome;
}

} // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(
    ui::Component* AOwner, db::Dataset& cabecalho, db::Dataset& item)
    : ui::Form(AOwner, QStringLiteral("TF_MsgRegraNaoLocalizada"))
    , m_cabecalho(cabecalho)
    , m_item(item)
{
    SetCaption(QStringLiteral("Regras de Impostos"));
    SetBorderStyle(ui::bsDialog);
    SetPosition(ui::poScreenCenter);
    SetWidth(560);
    SetHeight(470);
    PanelTopo.SetBounds(0, 0, 560, 50);
    LabelMensagem.SetCaption(QStringLiteral("Não foram localizadas todas as Regras de Impostos necessárias "
                                            "para realizar a entrada desse produto."));
    LabelMensagem.SetBounds(8, 16, 540, 13);
    PanelDados.SetBounds(0, 50, 560, 130);
    int top = 8;
    // The five edits land at 8, 32, 56, 80 and 104; the last ends at 125, inside the panel's
    // height of 130. A sixth would need a taller panel.
    for (ui::Edit* e : { &EdtDataEntrada, &EdtCategoria, &EdtMaterial, &EdtFornecedor, &EdtNCM }) {
        e->SetBounds(8, top, 540, 21);
        top += 24;
    }
    GBICMS.SetCaption(QStringLiteral("Regra de ICMS não localizada"));
    // The tops of the three groups are provisional, as ChamaTela moves each group it shows. Their
    // heights count: they decide the stacking and the form's height.
    GBICMS.SetBounds(8, 180, 540, 80);
    EdtUFOrigem.SetBounds(8, 20, 60, 21);
    EdtUFDestino.SetBounds(76, 20, 60, 21);
    EdtNatureza.SetBounds(144, 20, 180, 21);
    EdtEnquadramentoICMS.SetBounds(332, 20, 180, 21);
    GBIPI.SetCaption(QStringLiteral("Regra de IPI não localizada"));
    GBIPI.SetBounds(8, 260, 540, 50);
    GBPISCOFINS.SetCaption(QStringLiteral("Regra de PIS/COFINS não localizada"));
    GBPISCOFINS.SetBounds(8, 310, 540, 60);
    EdtEnquadramentoPISCOFINS.SetBounds(8, 20, 180, 21);
    PanelBotoes.SetBounds(0, 420, 560, 50);
    BtnOK.SetCaption(QStringLiteral("OK"));
    BtnOK.SetBounds(240, 12, 80, 25);
    BtnOK.SetModalResult(ui::mrOk);
    for (ui::Edit* e : { &EdtDataEntrada, &EdtCategoria, &EdtMaterial, &EdtFornecedor, &EdtNCM, &EdtUFOrigem,
             &EdtUFDestino, &EdtNatureza, &EdtEnquadramentoICMS, &EdtEnquadramentoPISCOFINS })
        e->SetReadOnly(true);
    DoCreate();
}

QString TF_MsgRegraNaoLocalizada::NaturezaEstabelecimento(int codigo)
{
    switch (codigo) {
    case 1:
        return QStringLiteral("Distribuidor");
    case 2:
        return QStringLiteral("Fabricante");
    case 3:
        return QStringLiteral("Operador Logístico");
    case 4:
        return QStringLiteral("Importador");
    default:
        return {};
    }
}

QString TF_MsgRegraNaoLocalizada::EnquadramentoICMS(int codigo)
{
    return codigo == 1 ? QStringLiteral("Consumidor") : QString();
}

QString TF_MsgRegraNaoLocalizada::EnquadramentoPISCOFINS(int codigo)
{
    return codigo == 2 ? QStringLiteral("Simples Nacional") : QString();
}

// Fills every edit, including those in groups that ChamaTela then hides.
void TF_MsgRegraNaoLocalizada::preencheDados()
{
    EdtDataEntrada.SetText(texto(m_cabecalho, "DATA_ENTRADA"));
    EdtCategoria.SetText(
        par(texto(m_cabecalho, "SEQUENCIAL_CATEGORIA_ENTRADA"), texto(m_cabecalho, "DESCRICAO_CATEGORIA")));
    EdtMaterial.SetText(par(texto(m_item, "CODIGO_MATERIAL"), texto(m_item, "NOME_MATERIAL")));
    EdtFornecedor.SetText(par(texto(m_cabecalho, "CODIGO_FORNECEDOR"), texto(m_cabecalho, "RAZAO_SOCIAL")));
    EdtNCM.SetText(texto(m_item, "CODIGO_NCM"));
    EdtUFOrigem.SetText(texto(m_cabecalho, "UF_CLIENTE_FORNECEDOR"));
    EdtUFDestino.SetText(texto(m_cabecalho, "UF_EMPRESA"));
    EdtNatureza.SetText(NaturezaEstabelecimento(inteiro(m_cabecalho, "NATUREZA_ESTABELECIMENTO")));
    // One code feeds both texts: 1 fills only the ICMS edit, 2 only the PIS/COFINS edit, and any
    // other value leaves both empty.
    const int enquadramento = inteiro(m_cabecalho, "ENQUADRAMENTO");
    EdtEnquadramentoICMS.SetText(EnquadramentoICMS(enquadramento));
    EdtEnquadramentoPISCOFINS.SetText(EnquadramentoPISCOFINS(enquadramento));
}

void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS)
{
    preencheDados();
    const std::pair<ui::GroupBox*, bool> grupos[]
        = { { &GBICMS, FaltaICMS }, { &GBIPI, FaltaIPI }, { &GBPISCOFINS, FaltaPISCOFINS } };
    // The dialog is as tall as the groups it shows.
    int altura = PanelTopo.Height() + PanelDados.Height() + PanelBotoes.Height() + 20;
    // With ICMS and PIS/COFINS missing, the groups go to 180 and 260, the buttons to 330 and the
    // height is 390. The 20 added to the height covers the gap of 10 above the buttons and 10
    // below them.
    int top = PanelTopo.Height() + PanelDados.Height();
    for (const auto& [grupo, falta] : grupos) {
        grupo->SetVisible(falta);
        // A hidden group adds nothing to top or altura, so the next one moves up into its place.
        if (!falta)
            continue;
        grupo->SetTop(top);
        top += grupo->Height();
        altura += grupo->Height();
    }
    PanelBotoes.SetTop(top + 10);
    SetHeight(altura);
    ShowModal();
}
