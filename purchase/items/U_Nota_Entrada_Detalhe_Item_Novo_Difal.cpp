// The DIFAL of the item form: whether a CT-e carries it, the rate differential from the two rates
// with the automatic "DIF (+)" box, the ICMS tab's DIFAL base and value, and the DIFAL tab's split
// with its button and edits. The figures are DifalItemEntrada's.

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/DifalItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

constexpr QStringView kSemAliquotaDestino = u"A Alíquota UF Término não foi informada.\nPor Favor Verifique!";
// The message states the limit the split needs: 18% and 2% add up to 20% and fit, while 98% and 2%
// already reach the forbidden 100%.
constexpr QStringView kAliquotasInvalidas
    = u"A soma da Alíquota UF Término com o % Combate Pobreza deve ser menor que 100%.\nPor Favor Verifique!";

} // namespace

// Binds the DIFAL controls to their item fields, places them and attaches the handlers.
// DBEditBASEDIFERENCIAL, Edt_AliquotaEstadoOrigem and DBEdit45 receive only events here, because
// montaICMS gives them their fields.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaDifal()
{
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &edtDifaBaseCalcUFTermino, "DIFAL_BASE_ICMS_DESTINO" },
              { &edtDifaAliquotaUFDestino, "DIFAL_ALIQUOTA_ICMS_DESTINO" },
              { &edtDifaPercentualPartilha, "DIFAL_PERCENTUAL_PARTILHA" },
              { &edtAliquotaReducaoUfDest, "DIFAL_ALIQUOTA_REDUCAO_DESTINO" },
              { &edtDifaAliquotaInterEstadual, "DIFAL_ALIQUOTA_INTERESTADUAL" },
              { &edtDifaValorICMSInicio, "DIFAL_VALOR_ICMS_INICIO" },
              { &edtDifaValorICMSDestino, "DIFAL_VALOR_ICMS_DESTINO" },
              { &edtDifaPercentualPobreza, "DIFAL_PERCENTUAL_POBREZA" },
              { &edtDifaValorCombatePobreza, "DIFAL_VALOR_COMBATE_POBREZA" },
              { &Edt_ValorDiferencialAliquota, "VALOR_DIFERENCIAL_ALIQUOTA" } };
    int topo = 8;
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    // The nine edits form one column: with a start of 8 and a step of 26 the first sits at 8, the
    // second at 34 and the ninth at 216. Edt_ValorDiferencialAliquota stays out of the list
    // because it is placed on its own below.
    for (ui::DBEdit* e : { &edtDifaBaseCalcUFTermino, &edtDifaAliquotaUFDestino, &edtDifaPercentualPartilha,
             &edtAliquotaReducaoUfDest, &edtDifaAliquotaInterEstadual, &edtDifaValorICMSInicio,
             &edtDifaValorICMSDestino, &edtDifaPercentualPobreza, &edtDifaValorCombatePobreza }) {
        posiciona(*e, 250, topo, 90);
        topo += 26;
    }
    btnCalculoDifal.SetCaption(QStringLiteral("Calcular"));
    btnCalculoDifal.SetBounds(350, 8, 90, 25);
    posiciona(Edt_ValorDiferencialAliquota, 8, 120, 90);

    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    btnCalculoDifal.OnClick = ui::bind(this, &F::btnCalculoDifalClick);
    edtDifaValorCombatePobreza.OnExit = ui::bind(this, &F::edtDifaValorCombatePobrezaExit);
    cbxDifAliquota.OnClick = ui::bind(this, &F::cbxDifAliquotaClick);
    DBEditBASEDIFERENCIAL.OnExit = ui::bind(this, &F::DBEditBASEDIFERENCIALExit);
    Edt_AliquotaEstadoOrigem.OnEnter = ui::bind(this, &F::Edt_AliquotaEstadoOrigemEnter);
    Edt_AliquotaEstadoOrigem.OnExit = ui::bind(this, &F::Edt_AliquotaEstadoOrigemExit);
    DBEdit45.OnExit = ui::bind(this, &F::DBEdit45Exit);
}

// Only a document of model 57, the CT-e, reaches the database; a missing model field or another
// model answers false without a query. An empty result or a zero from the package function also
// counts as no DIFAL.
bool TF_Nota_Entrada_Detalhe_Item_Novo::VerificaDifalCTe()
{
    const db::Field* modelo = cabecalho().FindField(QStringLiteral("CODIGO_MODELO_DOCUMENTO"));
    if (!modelo || modelo->AsString().trimmed() != QLatin1String("57"))
        return false;
    auto q
        = NovaQuery({ "SELECT NORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE(:SEQUENCIAL_NOTA_ENTRADA)CALCULA "
                      "FROM NORVA.DUAL" },
            { { "SEQUENCIAL_NOTA_ENTRADA",
                cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat() } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsInteger() > 0;
}

// The company's parameter decides whether the box may tick itself. NVL turns a null parameter into
// 0 and a company without a row gives an empty result, so both answer false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaMarcarAutoDifal(double codigo_empresa)
{
    auto q = NovaQuery(
        { "SELECT NVL(P.MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) MARCAR_AUTO_NOTA_ENTRADA_DIFAL",
            "  FROM NORVA_MAT.PARAMETRO_MATERIAIS P", " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigo_empresa } });
    q->Open();
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

// ---- The rate differential

namespace {

// Only the first letter is compared, so a longer text that begins with one of the four letters is
// closed too, and an empty situation counts as open.
bool situacaoFechada(const QString& s)
{
    return s.startsWith(QLatin1Char('C')) || s.startsWith(QLatin1Char('F')) || s.startsWith(QLatin1Char('O'))
        || s.startsWith(QLatin1Char('R'));
}

} // namespace

// Writes the differential from the internal rate and the origin state's rate, then lets the
// automatic box follow. A closed item, or one not being edited, is left as it is: the method does
// not open the edit itself.
void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDiferencialAliquota()
{
    if (situacaoFechada(situacao()) || !detailgrid::EmEdicao(item()))
        return;
    // A rate that is null or has no field enters the calculation as a default Decimal, so the
    // value is not read from an empty field.
    const auto decimal = [this](const char* n) {
        const db::Field* f = campo(QString::fromLatin1(n));
        return f && !f->IsNull() ? f->AsDecimal() : text::Decimal();
    };
    db::Field* diferencial = campo(QStringLiteral("DIFERENCIAL_ALIQUOTA"));
    if (!diferencial)
        return;
    diferencial->SetAsDecimal(
        CalculaDiferencialAliquota(decimal("ALIQUOTA_ICMS_INTERNO"), decimal("ALIQUOTA_ESTADO_ORIGEM")));
    // Has to follow the write above, since MarcaDifalAutomatico reads DIFERENCIAL_ALIQUOTA back
    // from the item.
    MarcaDifalAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaDifalAutomatico()
{
    if (situacaoFechada(situacao()) || !detailgrid::EmEdicao(item()))
        return;
    // The differential is tested first, so the parameter query runs only when it is above zero. A
    // differential of 6 with the parameter at 1 ticks the box; a differential of 0 unticks it,
    // even if a person had ticked it.
    const bool marca = numero(QStringLiteral("DIFERENCIAL_ALIQUOTA")) > 0
        && BuscaMarcarAutoDifal(cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // A change of the box runs its click handler.
    cbxDifAliquota.SetChecked(marca);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalItem()
{
    if (!detailgrid::EmEdicao(item()))
        return;
    // The calculator is built anew for each call over the current item and header. The monofasica
    // flag is the one verifica_situacao stores from the engine's result, while the release of the
    // base is read straight from its box.
    DifalItemEntrada(item(), cabecalho())
        .CalculaDifalItem(
            m_nota.SolicitaBoletimOcorrencia() == 1, V_TributacaoMonofasica, CKLIBERABASEDIF.Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalPartilha()
{
    if (!detailgrid::EmEdicao(item()))
        return;
    // The calculator reports a refusal as a result, and the form turns it into a message and moves
    // the cursor to the edit to correct. Other results need no word to the person.
    switch (
        DifalItemEntrada(item(), cabecalho()).CalculaDifalPartilha(m_nota.SolicitaBoletimOcorrencia() == 1)) {
    case DifalItemEntrada::Partilha::SemAliquotaDestino:
        ui::MessageDlg(kSemAliquotaDestino.toString(), ui::mtWarning, ui::mbOK);
        focaSePuder(edtDifaAliquotaUFDestino);
        break;
    case DifalItemEntrada::Partilha::AliquotasInvalidas:
        // The double base would divide by zero or by a negative number.
        ui::MessageDlg(kAliquotasInvalidas.toString(), ui::mtWarning, ui::mbOK);
        focaSePuder(edtDifaPercentualPobreza);
        break;
    default:
        break;
    }
}

// ---- Handlers

void TF_Nota_Entrada_Detalhe_Item_Novo::tbDifalShow(ui::Component*)
{
    focaSePuder(edtDifaBaseCalcUFTermino);
}

// Concerns only suppliers for which liminarFornecedor answers true, and only items with a
// highlighted ICMS above zero. The base is then refreshed in each case, but a PIS or COFINS value
// whose release box is ticked keeps what was typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaBasesPisCofinsLiminar()
{
    if (!liminarFornecedor() || numero(QStringLiteral("VALOR_ICMS_DESTACADO_NFE")) <= 0)
        return;
    ChavesSituacao c;
    c.atualiza_base_pis_cofins = true;
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick(ui::Component*)
{
    CalculaDifalPartilha();
    atualizaBasesPisCofinsLiminar();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit(ui::Component*)
{
    atualizaBasesPisCofinsLiminar();
}

// Serves a person's click and the automatic change from MarcaDifalAutomatico alike, so whatever
// creditoCusto does happens on both ways.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbxDifAliquotaClick(ui::Component* Sender)
{
    creditoCusto(cbxDifAliquota, Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBASEDIFERENCIALExit(ui::Component*)
{
    // The differential is renewed before the DIFAL, so the second step works on an item whose rate
    // difference is current.
    RecalculaDiferencialAliquota();
    RecalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemEnter(ui::Component*)
{
    // Kept for the exit handler, which recalculates only if the rate differs from this one.
    aliq_estado_origem_old = numero(QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemExit(ui::Component*)
{
    aliq_estado_origem_new = numero(QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"));
    // Passing through the edit without a change must not recalculate: 12 left as 12 returns here,
    // while 12 changed to 7 goes on.
    if (aliq_estado_origem_new == aliq_estado_origem_old)
        return;
    RecalculaDiferencialAliquota();
    RecalculaDifalItem();
}

// DBEdit45 holds the differential itself, so the typed figure is not derived again from the rates;
// only the unit value and the automatic box follow it.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit45Exit(ui::Component* Sender)
{
    Valor_Unitario(Sender);
    MarcaDifalAutomatico();
}
