// The value line of the item form: unit price, goods value, discounts and IPI with the tax rates,
// the unit cost that enters the stock and the cost-credit boxes.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

// Keeps the money values of an item consistent while they are typed. On entry an edit's handler
// remembers the old value; on exit it recalculates totals and unit cost, compares old with new,
// clears the boxes that hold typed taxes if the value changed, and calls verifica_situacao with a
// set of keys saying which bases and values to refresh. The arithmetic is left to
// RegrasItemEntrada, while Valor_Unitario stores the cost and is the common end of the edits and
// credit boxes. The tax rules run these same handlers when they fill a rate, so a change here
// affects them too.
constexpr QStringView kDescontoMaiorQueTotal
    = u"O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.";

// The reverse of the tax lock, which disables a control and paints it in the button colour; both
// properties have to be restored.
void abre(ui::Control& controle)
{
    controle.SetEnabled(true);
    controle.SetColor(ui::clWindow);
}

} // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::montaValores()
{
    // The table is typed by the data-binding base, so edits and check boxes can share one loop.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit4, "ICMS" },
        { &DBEdit43, "BASE_CALCULO_ICMS" }, { &DBEdit5, "IPI" },
        { &chkLiberadaValorDesoneracao, "LIBERA_VALOR_DESONERACAO1" },
        { &Edt_AliquotaDesoneracao, "ALIQUOTA_DESONERACAO" }, { &Edt_ValorDesoneracao, "VALOR_DESONERACAO" },
        { &cbNaoConsideraDesconto, "NAO_CONSIDERA_DESCONTO" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    // The field must hold exactly these texts for the box to show as ticked or unticked.
    for (ui::DBCheckBox* c : { &chkLiberadaValorDesoneracao, &cbNaoConsideraDesconto }) {
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
    }
    chkLiberadaValorDesoneracao.SetCaption(QStringLiteral("Liberar Valor Desoneração"));
    cbNaoConsideraDesconto.SetCaption(QStringLiteral("Não Considerar Desconto nos Impostos"));
    posiciona(DBEdit4, 230, 30, 60);
    posiciona(DBEdit43, 300, 30, 90);
    posiciona(Edt_AliquotaDesoneracao, 160, 60, 60);
    posiciona(Edt_ValorDesoneracao, 230, 60, 90);
    posiciona(chkLiberadaValorDesoneracao, 8, 60, 150, 17);
    posiciona(DBEdit5, 230, 8, 60);
    posiciona(cbNaoConsideraDesconto, 8, 196, 250, 17);

    auto liga = [this](ui::DBEdit& edit, void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component*),
                    void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component*)) {
        edit.OnEnter = ui::bind(this, entra);
        edit.OnExit = ui::bind(this, sai);
    };
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    liga(DBEdit3, &F::DBEdit3Enter, &F::DBEdit3Exit);
    liga(DBEdit14, &F::DBEdit14Enter, &F::DBEdit14Exit);
    liga(DBEdit12, &F::DBEdit12Enter, &F::DBEdit12Exit);
    liga(DBEdit17, &F::DBEdit17Enter, &F::DBEdit17Exit);
    liga(DBEdit15, &F::DBEdit15Enter, &F::DBEdit15Exit);
    liga(DBEdit4, &F::DBEdit4Enter, &F::DBEdit4Exit);
    liga(DBEdit5, &F::DBEdit5Enter, &F::DBEdit5Exit);
    cbIcms.OnClick = ui::bind(this, &F::cbIcmsClick);
    cbIpi.OnClick = ui::bind(this, &F::cbIpiClick);
    cbPis.OnClick = ui::bind(this, &F::cbPisClick);
    cbCofins.OnClick = ui::bind(this, &F::cbCofinsClick);
    CBICMSST.OnClick = ui::bind(this, &F::CBICMSSTClick);
    cbNaoConsideraDesconto.OnClick = ui::bind(this, &F::cbNaoConsideraDescontoClick);
    // The six boxes and the one below share a single handler, which receives the box as its
    // Sender; reiniciaLiberados also calls it directly.
    for (ui::DBCheckBox* c : seisLiberados())
        c->OnClick = ui::bind(this, &F::chkLiberadoICMSClick);
    chkLiberadaValorDesoneracao.OnClick = ui::bind(this, &F::chkLiberadoICMSClick);
}

// ---- Routines of the values

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(ui::Component*)
{
    // Outside editing this returns quietly, so handlers and rules can call it without testing the
    // state first.
    if (!MainTable || !MainTable->Active() || !detailgrid::EmEdicao(*MainTable))
        return;
    // When an import cost routine is set it replaces the whole calculation: the old and new costs
    // are not recorded and the depreciation base is not updated from here.
    if (CustoUnitarioImportacao) {
        CustoUnitarioImportacao(*MainTable);
        return;
    }
    RegrasItemEntrada regras(*MainTable, m_nota);
    // Must be read before the new cost is stored, or old and new would be the same.
    Custo_medio_unit_old = numero(QStringLiteral("VALOR_UNITARIO"));
    const text::Decimal custo = regras.CustoUnitario([this] { CalculaDifalItem(); });
    MainTable->FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsDecimal(custo);
    // Read back from the field rather than taken from custo, so it is the value as the field holds
    // it.
    Custo_medio_unit_new = numero(QStringLiteral("VALOR_UNITARIO"));
    if (custo.sign() > 0)
        Base_Depreciacao_Bem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(ui::Component*)
{
    Regras().Valor_Unitario_Item();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(ui::Component*)
{
    RegrasItemEntrada regras = Regras();
    const text::Decimal bruto = regras.TotalBrutoItem();
    db::Field* desconto = campo(QStringLiteral("VALOR_DESCONTO_ITEM"));
    // A discount equal to the gross value is accepted. With a gross of 100.00, a discount of
    // 120.00 brings the warning, becomes 0 and takes the focus back to its edit.
    if (desconto && desconto->AsDecimal() > bruto) {
        ui::MessageDlg(kDescontoMaiorQueTotal.toString(), ui::mtWarning, ui::mbOK);
        desconto->SetAsDecimal(text::Decimal());
        if (DBEdit17.CanFocus())
            DBEdit17.SetFocus();
    }
    // Runs after a refusal as well, then with the discount already at zero.
    regras.AplicaDescontoItem(bruto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(ui::Component*)
{
    Regras().Valor_Total();
}

// Adds this item's discount to the sum that SomaDescontosItens gives for the invoice, and lets
// that total decide who owns the invoice discount. With 30 from the sum and 20 here, the total of
// 50 locks the invoice's edit, and "S" writes 50 to it; a total of 0 opens the edit for typing.
// The result is true on every path.
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(
    double sequencial_item_entrada, double desconto_item, const QString& gravar_valor)
{
    db::Dataset& nota = cabecalho();
    const text::Decimal soma
        = RegrasItemEntrada::SomaDescontosItens(
              nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(), sequencial_item_entrada)
        + text::Decimal::fromDouble(desconto_item);
    ui::DBEdit* descontoNota = m_nota.DescontoNota();
    if (descontoNota) {
        descontoNota->SetEnabled(soma.isZero());
        descontoNota->SetColor(soma.isZero() ? ui::clWindow : ui::clMenu);
    }
    // Any other text stops here, with the edit's state updated and the invoice's value unchanged.
    if (gravar_valor != QLatin1String("S"))
        return true;
    // Without a bound discount edit, the value goes to the header's own DESCONTOS field, if there
    // is one.
    db::Field* descontos = descontoNota && descontoNota->Field()
        ? descontoNota->Field()
        : nota.FindField(QStringLiteral("DESCONTOS"));
    if (!descontos)
        return true;
    // The dataset has to be in edit mode before the field is set. It is not posted here, so saving
    // is left to the caller's flow.
    if (!detailgrid::EmEdicao(*descontos->DataSet()))
        descontos->DataSet()->Edit();
    descontos->SetAsDecimal(soma);
    return true;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BuscaCreditoCategoria(int& creditaICMS, int& creditaIPI)
{
    Regras().BuscaCreditoCategoria(creditaICMS, creditaIPI);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditosCusto(
    int tipoICMS, int substituicao, int tipoIPI, int tipoPisCofins, int incideCustoMedio)
{
    // With automatic taxes the credits come from the rules, and marking them by type would
    // overwrite those.
    if (!vImpostoEntradaAutomatico) {
        Regras().MarcaCreditosCusto(tipoICMS, substituicao, tipoIPI, tipoPisCofins, incideCustoMedio,
            V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);
        // The handlers are called directly so that each box's state reaches its field and the cost
        // follows, whether or not marking the box raised a click.
        cbIcmsClick(&cbIcms);
        CBICMSSTClick(&CBICMSST);
        cbIpiClick(&cbIpi);
        cbPisClick(&cbPis);
        cbCofinsClick(&cbCofins);
    }
    // Done in both modes, so the next comparison starts from the current situation code.
    sit_trib_Old = sit_trib_New;
}

// ---- Steps of the value edits

bool TF_Nota_Entrada_Detalhe_Item_Novo::valorEditavel(const ui::DBEdit& edit) const
{
    // DBEdit4Exit and DBEdit5Exit do without this test on purpose of use: the rules run them while
    // their edits are locked, and with the test a rule's rate would have no effect.
    return edit.Enabled() && !edit.ReadOnly();
}

// The exemption value box is not among these; DBEdit3Exit adds it to its own list.
std::vector<ui::DBCheckBox*> TF_Nota_Entrada_Detalhe_Item_Novo::seisLiberados()
{
    return { &chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI, &chkLiberadoCOFINS, &chkLiberadoPIS,
        &chkLiberadoISS };
}

// Leaves every given box unticked with its click handler run. Unticking a ticked box raises the
// click by itself; a box already clear would raise none, so the handler is called by hand.
void TF_Nota_Entrada_Detalhe_Item_Novo::reiniciaLiberados(const std::vector<ui::DBCheckBox*>& caixas)
{
    for (ui::DBCheckBox* caixa : caixas) {
        if (caixa->Checked())
            caixa->SetChecked(false); // its click handler runs
        else
            chkLiberadoICMSClick(caixa);
    }
}

// A ticked box means its typed value must stay, so its key is off. The bases of IPI, PIS/COFINS
// and ISS have no box here and follow the change alone. With no change and only chkLiberadoIPI
// ticked, those three bases and the IPI value are left alone and the other values are refreshed.
// The question and exemption keys keep their defaults.
TF_Nota_Entrada_Detalhe_Item_Novo::ChavesSituacao TF_Nota_Entrada_Detalhe_Item_Novo::chavesCompletas(
    bool mudou) const
{
    ChavesSituacao c;
    c.atualiza_base = !chkLiberadaBaseICMS.Checked();
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    c.atualiza_base_ipi = mudou;
    c.atualiza_valor_ipi = !chkLiberadoIPI.Checked();
    c.atualiza_base_pis_cofins = mudou;
    c.atualiza_base_iss = mudou;
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    c.atualiza_valor_iss = !chkLiberadoISS.Checked();
    return c;
}

// Turns the named keys into a long run of arguments by position. The order must match
// verifica_situacao exactly, as two swapped booleans would still compile.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaSituacaoItem(const ChavesSituacao& c)
{
    verifica_situacao(texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")), texto(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")),
        c.pergunta, c.atualiza_base, c.atualiza_valor_imposto, c.atualiza_base_ipi, c.atualiza_valor_ipi,
        c.atualiza_base_pis_cofins, c.atualiza_base_iss, c.atualiza_valor_pis, c.atualiza_valor_cofins,
        c.atualiza_valor_iss, c.atualiza_valor_desoneracao);
}

// ---- Value edits

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Enter(ui::Component*)
{
    verificaBoletimNotaEntrada();
    // DBEdit3Exit compares against this; without it every exit would be judged by the value of an
    // earlier visit.
    valor_unitario_Old = numero(QStringLiteral("VALOR_UNITARIO_ITEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit3))
        return;
    // The order follows the dependency: the item total from the price, then the invoice line's
    // total, then the unit cost.
    Valor_Total_Item(Sender);
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    valor_unitario_new = numero(QStringLiteral("VALOR_UNITARIO_ITEM"));
    const bool mudou = valor_unitario_new != valor_unitario_Old;
    // From 10.00 to 12.00 this clears seven boxes, so the keys built below refresh every tax. The
    // boxes must be cleared first, because chavesCompletas reads them.
    if (mudou) {
        std::vector<ui::DBCheckBox*> caixas = seisLiberados();
        caixas.push_back(&chkLiberadaValorDesoneracao);
        reiniciaLiberados(caixas);
    }
    verificaSituacaoItem(chavesCompletas(mudou));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Enter(ui::Component*)
{
    verificaBoletimNotaEntrada();
    valor_total_Old = numero(QStringLiteral("VALOR_MERCADORIA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit14))
        return;
    Valor_Total(Sender);
    // Only an item that moves stock takes its price from the goods value.
    if (m_nota.Estoque() == 1) {
        Valor_Unitario(Sender);
        Valor_Unitario_Item(Sender);
    }
    // Read after the routines above, so the comparison covers what they left in the field as well
    // as what was typed.
    valor_total_New = numero(QStringLiteral("VALOR_MERCADORIA"));
    const bool mudou = valor_total_New != valor_total_Old;
    if (mudou)
        reiniciaLiberados(seisLiberados());
    verificaSituacaoItem(chavesCompletas(mudou));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Enter(ui::Component*)
{
    desconto_Old = numero(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit12))
        return;
    // A new percentage changes the discount, so the item total is worked out before the values
    // that rest on it.
    Valor_Total_Item(Sender);
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    desconto_New = numero(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"));
    const bool mudou = desconto_New != desconto_Old;
    if (mudou)
        reiniciaLiberados(seisLiberados());
    verificaSituacaoItem(chavesCompletas(mudou));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit17))
        return;
    // An emptied edit counts as a discount of 0, whatever the field still holds.
    valorDescontoNew
        = DBEdit17.Text().trimmed().isEmpty() ? 0 : numero(QStringLiteral("VALOR_DESCONTO_ITEM"));
    const bool mudou = valorDescontoNew != valorDescontoOld;
    if (mudou) {
        // The goods value first: a discount above it is refused there, and the invoice's discount
        // takes the one that stays.
        Valor_Total_Item(Sender);
        // The field is read again instead of using valorDescontoNew: if 120.00 was typed on a
        // gross of 100.00, the step above has set it to 0, and 0 is what must reach the invoice.
        configurarCampoDesconto(numero(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")),
            numero(QStringLiteral("VALOR_DESCONTO_ITEM")), QStringLiteral("S"));
        Valor_Total(Sender);
        Valor_Unitario(Sender);
        reiniciaLiberados(seisLiberados());
    }
    verificaSituacaoItem(chavesCompletas(mudou));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Enter(ui::Component*)
{
    valor_ipi_Old = numero(QStringLiteral("VALOR_IPI"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit15))
        return;
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    valor_ipi_New = numero(QStringLiteral("VALOR_IPI"));
    const bool mudou = valor_ipi_New != valor_ipi_Old;
    // Just the ICMS and IPI boxes are cleared, so values typed for PIS, COFINS and ISS stay held.
    // The keys below leave those taxes at their defaults.
    if (mudou)
        reiniciaLiberados({ &chkLiberadaBaseICMS, &chkLiberadoICMS, &chkLiberadoIPI });
    ChavesSituacao c;
    c.atualiza_base = !chkLiberadaBaseICMS.Checked();
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    c.atualiza_base_ipi = mudou;
    c.atualiza_valor_ipi = !chkLiberadoIPI.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Enter(ui::Component*)
{
    aliq_Old = numero(QStringLiteral("ICMS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit(ui::Component* Sender)
{
    Valor_Unitario(Sender);
    aliq_New = numero(QStringLiteral("ICMS"));
    // An unchanged rate leaves the box as it is, so a typed ICMS value survives passing through
    // the edit.
    if (aliq_New != aliq_Old)
        reiniciaLiberados({ &chkLiberadoICMS });
    ChavesSituacao c;
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    verificaSituacaoItem(c);
    // Comes after the situation check, so the opened edits stand over whatever state that check
    // left.
    desbloqueiaSituacao090();
    ConfiguraCamposDesoneracao(&Edt_AliquotaDesoneracao, &Edt_ValorDesoneracao, &chkLiberadaValorDesoneracao,
        categoria("POSSUI_REGIME_ESPECIAL"));
}

// A transfer or special-regime invoice lets the rate and the base of situation 090 be typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::desbloqueiaSituacao090()
{
    // One of the two category marks is enough, but the code must be exactly "090" and the taxes
    // manual. A transfer invoice with that code gets the rate, the base and the box that holds a
    // typed ICMS value.
    if ((categoria("NOTA_TRANSFERENCIA_ICMS") != 1 && categoria("POSSUI_REGIME_ESPECIAL") != 1)
        || texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")) != QLatin1String("090")
        || vImpostoEntradaAutomatico)
        return;
    abre(DBEdit4);
    abre(DBEdit43);
    chkLiberadoICMS.SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Enter(ui::Component*)
{
    aliq_IPI_Old = numero(QStringLiteral("IPI"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit(ui::Component* Sender)
{
    aliq_IPI_New = numero(QStringLiteral("IPI"));
    if (aliq_IPI_New != aliq_IPI_Old)
        reiniciaLiberados({ &chkLiberadoIPI });
    ChavesSituacao c;
    c.atualiza_valor_ipi = !chkLiberadoIPI.Checked();
    verificaSituacaoItem(c);
    // The cost comes last so that it is worked out after the situation check has refreshed the IPI
    // value.
    Valor_Unitario(Sender);
}

// ---- Cost credits

void TF_Nota_Entrada_Detalhe_Item_Novo::creditoCusto(ui::DBCheckBox& caixa, ui::Component* Sender)
{
    // Clicks raised while the item is merely being shown change nothing.
    if (!detailgrid::EmEdicao(item()))
        return;
    // The state is written by hand as 1 or 0, so the field is already right when the cost is
    // calculated on the next step.
    if (db::Field* f = caixa.Field())
        f->SetAsFloat(caixa.Checked() ? 1 : 0);
    Valor_Unitario(Sender);
}

// This and the four handlers after it differ only in the box they pass on. They take no state from
// Sender, which is why MarcaCreditosCusto can call them like a click.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick(ui::Component* Sender)
{
    creditoCusto(cbIcms, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick(ui::Component* Sender)
{
    creditoCusto(cbIpi, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick(ui::Component* Sender)
{
    creditoCusto(cbPis, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick(ui::Component* Sender)
{
    creditoCusto(cbCofins, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CBICMSSTClick(ui::Component* Sender)
{
    creditoCusto(CBICMSST, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(ui::Component*)
{
    // A click raised before the form is visible, or outside editing, is ignored.
    if (!Showing() || !detailgrid::EmEdicao(item()))
        return;
    // Clears the six boxes first, so no typed tax is held while every value is worked out under
    // the new choice.
    reiniciaLiberados(seisLiberados());
    ChavesSituacao c;
    // Of the handlers here this is the one that sets pergunta. The exemption key is not set and
    // keeps its default.
    c.pergunta = c.atualiza_base = c.atualiza_valor_imposto = c.atualiza_base_ipi = c.atualiza_valor_ipi
        = true;
    c.atualiza_base_pis_cofins = c.atualiza_base_iss = c.atualiza_valor_pis = c.atualiza_valor_cofins = true;
    c.atualiza_valor_iss = true;
    verificaSituacaoItem(c);
}
