// The single-phase fuel tab of the item form: its labels and field states by the ICMS situation,
// the ad rem defaults, the refusal of a change of kind of an existing item's situation, the
// release boxes and the edits that rerun the computation. The figures are MonofasicoICMS's.

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/MonofasicoICMS.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

namespace {

using text::Decimal;

// Shown by ValidaAlteracaoSituacaoMonofasica when the item was opened with a monofásica situation
// and now has another kind; kNaoEraMonofasica covers the opposite direction.
constexpr QStringView kEraMonofasica
    = u"Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não "
      u"pode ser modificada para outra que não seja do mesmo tipo!";
constexpr QStringView kNaoEraMonofasica
    = u"Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e "
      u"não pode ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma "
      u"situação tributária do mesmo tipo.";
// Shown when AplicaValoresAdRem returns false in AtualizaValoresAdRem.
constexpr QStringView kMisturaInvalida
    = u"O Índice de Mistura do combustível deve ser menor que 100%. Verifique o cadastro do combustível!";

// Keeps the enabled state and the background together, so a closed control also looks closed. It
// sets both outright, so a later call for the same control overrides an earlier one.
void estado(ui::Control& c, bool habilitado)
{
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? ui::clWindow : ui::clMenu);
}

// An edit the person may release: light yellow with black text while its box is ticked.
void liberavel(ui::DBEdit& edit, const ui::DBCheckBox& caixa)
{
    // The box's current tick is the only input, so this must run again whenever the tick changes;
    // the click handler and ConfiguraCamposMonofasico both do that.
    const bool marcada = caixa.Checked();
    edit.SetEnabled(marcada);
    edit.SetColor(marcada ? kCorValorLiberado : ui::clMenu);
    edit.Font().SetColor(marcada ? ui::clBlack : ui::clGray);
}

} // namespace

// Binds the tab's controls to the item, places them and connects their events. It relies on
// camposMonofasicos for the edits that share one pair of handlers.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaMonofasico()
{
    // The four release boxes are bound to item fields like the edits, so a release is stored with
    // the item and comes back when it is shown again.
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &BEdt_qBCMonoReten, "QBCMONORETEN" },
        { &BEdt_adRemICMSReten, "ADREMICMSRETEN" }, { &Edt_vICMSMonoReten, "VICMSMONORETEN" },
        { &Edt_PercentualDestino, "PERCENTUAL_DESTINO" }, { &RdG_MotivoReducaoAdRem, "MOTREDADREM" },
        { &Edt_qBCMonoRet, "QBCMONORET" }, { &Edt_adRemICMSRet, "ADREMICMSRET" },
        { &Edt_vICMSMonoRet, "VICMSMONORET" }, { &Edt_CodigoProdutoANP, "CODIGO_PRODUTO_ANP" },
        { &Edt_IndiceMistura, "PERCENTUAL_INDICE_MISTURA" },
        { &CkB_Libera_qBCMonoReten, "LIBERA_QBCMONORETEN" },
        { &CkB_LiberavICMSMonoReten, "LIBERA_VICMSMONORETEN" },
        { &CkB_LiberaqBCMonoRet, "LIBERA_QBCMONORET" }, { &CkB_LiberavICMSMonoRet, "LIBERA_VICMSMONORET" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    TabMonofasica.SetCaption(QStringLiteral("Tributação Monofásica"));
    RdG_MotivoReducaoAdRem.SetCaption(QStringLiteral("Motivo Redução Ad Rem"));
    RdG_MotivoReducaoAdRem.SetItems(
        { QStringLiteral("Transporte coletivo de passageiros"), QStringLiteral("Outros") });
    // Values pair with the captions by position: the first caption stores 1 and "Outros" stores 9,
    // the same 9 that AtualizaValoresAdRem falls back to when the field is null.
    RdG_MotivoReducaoAdRem.SetValues({ QStringLiteral("1"), QStringLiteral("9") });
    // The product code and the mixture index are display only on this tab; neither gets an enter
    // or exit handler.
    Edt_CodigoProdutoANP.SetReadOnly(true);
    Edt_IndiceMistura.SetReadOnly(true);
    const std::pair<ui::DBCheckBox*, const char*> caixas[]
        = { { &CkB_Libera_qBCMonoReten, "Liberar" }, { &CkB_LiberavICMSMonoReten, "Liberar" },
              { &CkB_LiberaqBCMonoRet, "Liberar" }, { &CkB_LiberavICMSMonoRet, "Liberar" } };
    for (const auto& [caixa, titulo] : caixas) {
        caixa->SetCaption(QString::fromLatin1(titulo));
        // These must stay 1 and 0, because the click handler writes the same numbers straight into
        // the box's field.
        caixa->SetValueChecked(QStringLiteral("1"));
        caixa->SetValueUnchecked(QStringLiteral("0"));
        // All four boxes share this handler, which tells them apart by Sender, not by the box in
        // its name.
        caixa->OnClick = ui::bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick);
    }
    posiciona(LabelAliquotaICMS, 230, 14, 70, 13);
    posiciona(LabelPercentualICMS, 292, 34, 12, 13);
    posiciona(LabelBaseICMS, 300, 14, 90, 13);
    posiciona(LabelValorICMS, 400, 14, 80, 13);
    posiciona(BEdt_qBCMonoReten, 8, 20, 90);
    posiciona(CkB_Libera_qBCMonoReten, 100, 22, 60, 17);
    posiciona(BEdt_adRemICMSReten, 170, 20, 70);
    posiciona(Edt_vICMSMonoReten, 250, 20, 90);
    posiciona(CkB_LiberavICMSMonoReten, 342, 22, 60, 17);
    posiciona(Edt_PercentualDestino, 8, 50, 60);
    RdG_MotivoReducaoAdRem.SetBounds(80, 46, 300, 40);
    posiciona(Edt_qBCMonoRet, 8, 100, 90);
    posiciona(CkB_LiberaqBCMonoRet, 100, 102, 60, 17);
    posiciona(Edt_adRemICMSRet, 170, 100, 70);
    posiciona(Edt_vICMSMonoRet, 250, 100, 90);
    posiciona(CkB_LiberavICMSMonoRet, 342, 102, 60, 17);
    posiciona(Edt_CodigoProdutoANP, 8, 130, 90);
    posiciona(Edt_IndiceMistura, 104, 130, 60);
    // Starts with the ordinary ICMS labels; ConfiguraTributacaoMonofasica switches them once an
    // item's situation is known.
    ConfiguraRotulosMonofasico(false);

    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    for (const MonofasicoCampo& c : camposMonofasicos()) {
        c.edit->OnEnter = ui::bind(this, &F::MonofasicoEnter);
        c.edit->OnExit = ui::bind(this, &F::MonofasicoExit);
    }
    // Edt_adRemICMSRet and Edt_PercentualDestino are not in the camposMonofasicos table, so they
    // need their own handlers. The percentage has a further step on exit, reloading the ad rem
    // values.
    Edt_adRemICMSRet.OnEnter = ui::bind(this, &F::Edt_adRemICMSRetEnter);
    Edt_adRemICMSRet.OnExit = ui::bind(this, &F::Edt_adRemICMSRetExit);
    Edt_PercentualDestino.OnEnter = ui::bind(this, &F::Edt_PercentualDestinoEnter);
    Edt_PercentualDestino.OnExit = ui::bind(this, &F::Edt_PercentualDestinoExit);
}

// Table tying each edit to its field, its old and new value members and a flag saying whether a
// change reruns the computation. The flag is false for the two tax values, so typing one of them
// is recorded but does not trigger a calculation. The pointers refer to members of this form and
// are valid only while it lives.
std::vector<TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoCampo>
TF_Nota_Entrada_Detalhe_Item_Novo::camposMonofasicos()
{
    return { { &BEdt_qBCMonoReten, "QBCMONORETEN", &qBCMonoReten_Old, &qBCMonoReten_New, true },
        { &BEdt_adRemICMSReten, "ADREMICMSRETEN", &adRemICMSReten_Old, &adRemICMSReten_New, true },
        { &Edt_vICMSMonoReten, "VICMSMONORETEN", &vICMSMonoReten_Old, &vICMSMonoReten_New, false },
        { &Edt_qBCMonoRet, "QBCMONORET", &qBCMonoRet_Old, &qBCMonoRet_New, true },
        { &Edt_vICMSMonoRet, "VICMSMONORET", &vICMSMonoRet_Old, &vICMSMonoRet_New, false } };
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::produtoMonofasico()
{
    // With no material the value is zero and the && stops there, so no product lookup is made and
    // the answer is false.
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    return material != 0
        && ProdutoTributacaoMonofasica(
               QStringLiteral("P"), RegrasItemEntrada::BuscaSequencialProduto(material))
        == 1;
}

// Sets the baseline for the item being shown. It has to run before the person edits, since the
// change guard and the exit handlers compare against what is stored here.
void TF_Nota_Entrada_Detalhe_Item_Novo::configuraMonofasicoExibicao()
{
    // Both flags start equal. Later V_TributacaoMonofasica follows the current situation, while
    // V_SituacaoTributariaIcmsOrigemMonofasica keeps the kind the item was opened with.
    V_TributacaoMonofasica = V_SituacaoTributariaIcmsOrigemMonofasica
        = MotorICMSEntrada::Monofasica(texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")));
    // Old and new start from the same field value, so nothing counts as changed until an edit is
    // made.
    for (const MonofasicoCampo& c : camposMonofasicos())
        *c.velho = *c.novo = numero(QString::fromLatin1(c.campo));
    adRemICMSRet_Old = adRemICMSRet_New = numero(QStringLiteral("ADREMICMSRET"));
    PercentualDestino_Old = PercentualDestino_New = numero(QStringLiteral("PERCENTUAL_DESTINO"));
    ConfiguraTributacaoMonofasica(produtoMonofasico());
}

// ---- Tab, labels and field states

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraTributacaoMonofasica(bool exibe)
{
    // Tab visibility depends on the product, but the labels depend on the situation. A monofásico
    // product with an ordinary situation therefore shows the tab with the ordinary labels.
    TabMonofasica.SetTabVisible(exibe);
    const QString cst = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    V_TributacaoMonofasica = MotorICMSEntrada::Monofasica(cst);
    ConfiguraRotulosMonofasico(V_TributacaoMonofasica);
    // Only the last two characters pick the case, so 015 and 115 both give 15. With the tab
    // hidden, the field states are left as they were.
    if (exibe)
        ConfiguraCamposMonofasico(cst.right(2));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraRotulosMonofasico(bool monofasica)
{
    LabelAliquotaICMS.SetCaption(monofasica ? QStringLiteral("Valor ad rem") : QStringLiteral("Alíquota"));
    LabelPercentualICMS.SetCaption(QStringLiteral("%"));
    // The percent sign is hidden because an ad rem rate is an amount, not a percentage.
    LabelPercentualICMS.SetVisible(!monofasica);
    LabelBaseICMS.SetCaption(
        monofasica ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    LabelValorICMS.SetCaption(monofasica ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

// Opens and closes the fields for the situation. The d argument only selects the numbered case;
// whether the situation is monofásica at all is read from the item again. Later steps copy the
// state of controls set earlier, so the order matters.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraCamposMonofasico(const QString& d)
{
    const bool automatico = vImpostoEntradaAutomatico;
    // DBEdit4 goes to clBtnFace when closed, not the clMenu used by estado, hence its own helper.
    const auto aliquotaAdRem = [this](bool habilitado) {
        DBEdit4.SetEnabled(habilitado);
        DBEdit4.SetColor(habilitado ? ui::clWindow : ui::clBtnFace);
    };
    // Ordinary situation: the desoneração fields open, the monofásico edits close and the function
    // returns before any numbered case is considered.
    if (!SituacaoTributariaMonofasica(texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")))) {
        aliquotaAdRem(!automatico);
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &DBEdit43, &Edt_AliquotaDesoneracao, &Edt_ValorDesoneracao })
            estado(*c, true);
        chkLiberadaValorDesoneracao.SetEnabled(DBEdit16.Enabled());
        for (ui::Control* c : std::initializer_list<ui::Control*> { &BEdt_qBCMonoReten,
                 &Edt_PercentualDestino, &BEdt_adRemICMSReten, &Edt_vICMSMonoReten, &Edt_qBCMonoRet,
                 &Edt_adRemICMSRet, &Edt_vICMSMonoRet })
            estado(*c, false);
        // Copies the state of the percentage edit, which the loop above has just disabled, so the
        // reason group closes with it. Moving this before the loop would copy a stale state.
        RdG_MotivoReducaoAdRem.SetEnabled(Edt_PercentualDestino.Enabled());
        return;
    }
    // toInt gives 0 for text that is not a number, which matches none of the cases below; "02"
    // gives 2.
    const int n = d.toInt();
    const bool com15 = n == 15;
    const bool com61 = n == 61;
    chkLiberadaBaseICMS.SetEnabled(!com61);
    if (com61) {
        estado(DBEdit43, false);
        if (automatico)
            aliquotaAdRem(false);
    }
    // Needs all three: situation 15, no automatic entry tax, and a note whose
    // SolicitaBoletimOcorrencia is not 1.
    estado(DBEdit16, com15 && !automatico && m_nota.SolicitaBoletimOcorrencia() != 1);
    estado(edtIcmsDiferido, n == 53 && !automatico);
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &Edt_AliquotaDesoneracao, &Edt_ValorDesoneracao, &Edt_ValorIcmsDestacadoNfe })
        estado(*c, false);
    chkLiberadaValorDesoneracao.SetEnabled(false);
    // The boxes follow the situation alone: 15 opens the two Reten boxes and 61 the two Ret boxes.
    // Automatic tax does not close them, unlike the rate and percentage edits below.
    CkB_Libera_qBCMonoReten.SetEnabled(com15);
    CkB_LiberavICMSMonoReten.SetEnabled(com15);
    CkB_LiberaqBCMonoRet.SetEnabled(com61);
    CkB_LiberavICMSMonoRet.SetEnabled(com61);
    estado(Edt_PercentualDestino, com15 && !automatico);
    estado(BEdt_adRemICMSReten, com15 && !automatico);
    RdG_MotivoReducaoAdRem.SetEnabled(Edt_PercentualDestino.Enabled());
    estado(Edt_adRemICMSRet, com61 && !automatico);
    // The edits a release box governs: disabled for 02, else open while their box is ticked; painted
    // as released where the situation lets the person release them.
    const std::pair<ui::DBEdit*, ui::DBCheckBox*> liberaveis[]
        = { { &BEdt_qBCMonoReten, &CkB_Libera_qBCMonoReten },
              { &Edt_vICMSMonoReten, &CkB_LiberavICMSMonoReten }, { &Edt_qBCMonoRet, &CkB_LiberaqBCMonoRet },
              { &Edt_vICMSMonoRet, &CkB_LiberavICMSMonoRet } };
    for (const auto& [edit, caixa] : liberaveis) {
        const bool daRetencao = edit == &BEdt_qBCMonoReten || edit == &Edt_vICMSMonoReten;
        // Example with 15: a ticked base box makes BEdt_qBCMonoReten open and yellow, and an
        // unticked one leaves it closed and grey. Edt_qBCMonoRet belongs to 61, so under 15 it
        // takes the plain colours and is open only if its own box is ticked. With 02 all four are
        // closed, ticked or not.
        if ((daRetencao && com15) || (!daRetencao && com61))
            liberavel(*edit, *caixa);
        else
            estado(*edit, n != 2 && caixa->Checked());
    }
}

// ---- Ad rem defaults and the change guard

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaValoresAdRem()
{
    const QString cst = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    const auto decimal = [this](const char* n) {
        const db::Field* f = campo(QString::fromLatin1(n));
        // A missing or null field yields a default Decimal, so the reads below need no checks of
        // their own.
        return f && !f->IsNull() ? f->AsDecimal() : Decimal();
    };
    MonofasicoICMS::ValoresAdRem v;
    // For these notes the values come from the group found for the material, the customer's region
    // and the situation. If there is no group, a default ValoresAdRem is applied.
    if (m_nota.SolicitaBoletimOcorrencia() == 1) {
        QString regiao;
        RetornaRegiaoUFCliente(regiao, cabecalho().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        v = MonofasicoICMS::BuscaGrupoICMS(material, regiao, cst).value_or(MonofasicoICMS::ValoresAdRem {});
    } else {
        // The rate and the mixture index come back in the two form members passed first, looked up
        // for the note's entry date rather than today's.
        BuscaAdRemCombustivel(v_aliquota_adrem_icms, v_indice_mistura,
            cabecalho().FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(),
            texto(QStringLiteral("CODIGO_MATERIAL")));
        v.adRem = Decimal::fromDouble(v_aliquota_adrem_icms);
        v.mistura = Decimal::fromDouble(v_indice_mistura);
        v.reducao = decimal("REDUCAO_ICMS");
        v.diferimento = decimal("ICMS_DIFERIDO");
        // With automatic tax the item's own ADREMICMSRET is kept; otherwise the rate just looked
        // up is used.
        v.retencaoAnterior = vImpostoEntradaAutomatico ? decimal("ADREMICMSRET") : v.adRem;
        v.retencao = decimal("ADREMICMSRETEN");
        const db::Field* motivo = campo(QStringLiteral("MOTREDADREM"));
        v.motivo = motivo && !motivo->IsNull() ? motivo->AsInteger() : 9;
        v.destino = decimal("PERCENTUAL_DESTINO");
    }
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    // A refusal only warns. Nothing is thrown, so control returns to the caller, which carries on.
    if (!MonofasicoICMS(item()).AplicaValoresAdRem(cst, SituacaoTributariaMonofasica(cst), v))
        ui::MessageDlg(kMisturaInvalida.toString(), ui::mtWarning, ui::mbOK);
}

// Refuses a save that would move an existing item between monofásica and ordinary taxation. It
// depends on configuraMonofasicoExibicao having recorded the original kind of this same item.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValidaAlteracaoSituacaoMonofasica()
{
    // An item being inserted has no earlier kind to protect, so any situation is accepted.
    if (item().State() != db::DataSetState::Edit)
        return;
    const bool agora = MotorICMSEntrada::Monofasica(texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")));
    // Only the kind is compared: going from 15 to 61 passes if Monofasica is true for both, while
    // a change that flips the answer is stopped.
    if (agora == V_SituacaoTributariaIcmsOrigemMonofasica)
        return;
    ui::MessageDlg((V_SituacaoTributariaIcmsOrigemMonofasica ? kEraMonofasica : kNaoEraMonofasica).toString(),
        ui::mtInformation, ui::mbOK);
    focaSePuder(DBEdit20);
    // The exception, unlike a return, also stops the caller's remaining steps. The message and the
    // focus change come first because nothing after this line runs.
    throw ui::Abort();
}

// ---- The computation

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaIcmsMonofasico()
{
    const QString cst = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"));
    const double material = numero(QStringLiteral("CODIGO_MATERIAL"));
    // Calcula works on the item's dataset, so nothing is done unless the item is being edited, has
    // a material and has a monofásica situation. Handlers can therefore call this without checking
    // first.
    if (!detailgrid::EmEdicao(item()) || material == 0 || !SituacaoTributariaMonofasica(cst))
        return;
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    const Decimal q = Regras().QuantidadeUnidadeTributavel(material);
    // The six releases are read from the boxes at the moment of the call, so the computation sees
    // the ticks as they now stand on screen.
    MonofasicoICMS::Liberados l;
    l.base = chkLiberadaBaseICMS.Checked();
    l.valor = chkLiberadoICMS.Checked();
    l.qBCMonoReten = CkB_Libera_qBCMonoReten.Checked();
    l.vICMSMonoReten = CkB_LiberavICMSMonoReten.Checked();
    l.qBCMonoRet = CkB_LiberaqBCMonoRet.Checked();
    l.vICMSMonoRet = CkB_LiberavICMSMonoRet.Checked();
    MonofasicoICMS(item()).Calcula(cst, q, l);
}

// ---- Release boxes and edits

void TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick(ui::Component* Sender)
{
    auto* caixa = dynamic_cast<ui::DBCheckBox*>(Sender);
    // Also stops when Sender is not a DBCheckBox, since dynamic_cast then gives null.
    if (!caixa || !detailgrid::EmEdicao(item()))
        return;
    // Writes the tick to the field at once, so the item already holds it when the computation runs
    // below.
    if (db::Field* f = caixa->Field())
        f->SetAsFloat(caixa->Checked() ? 1 : 0);
    const std::pair<ui::DBCheckBox*, ui::DBEdit*> pares[]
        = { { &CkB_Libera_qBCMonoReten, &BEdt_qBCMonoReten },
              { &CkB_LiberavICMSMonoReten, &Edt_vICMSMonoReten }, { &CkB_LiberaqBCMonoRet, &Edt_qBCMonoRet },
              { &CkB_LiberavICMSMonoRet, &Edt_vICMSMonoRet } };
    // With no situation chosen the tick is still stored, but the edits are left alone.
    if (!texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).isEmpty()) {
        for (const auto& [c, edit] : pares) {
            if (c != caixa)
                continue;
            edit->SetReadOnly(false);
            HabilitaCampoLiberado(edit, caixa);
            // Comes after HabilitaCampoLiberado so that the enabled state and colours set here are
            // the final ones.
            liberavel(*edit, *caixa);
            // Focus moves only on a tick and only after the edit was enabled; unticking has just
            // closed it.
            if (caixa->Checked())
                focaSePuder(*edit);
        }
    }
    if (liberadoPeloUsuario(Sender))
        CalculaIcmsMonofasico();
}

// Remembers the value on entry for the exit handler to compare with. Sender picks the table row;
// an edit outside the table changes nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoEnter(ui::Component* Sender)
{
    for (const MonofasicoCampo& c : camposMonofasicos())
        if (c.edit == Sender)
            *c.velho = numero(QString::fromLatin1(c.campo));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::MonofasicoExit(ui::Component* Sender)
{
    for (const MonofasicoCampo& c : camposMonofasicos()) {
        if (c.edit != Sender)
            continue;
        *c.novo = numero(QString::fromLatin1(c.campo));
        // Example: a base entered at 100 and left at 120 recomputes, and left at 100 it does not.
        // A tax value changed from 50 to 60 only updates its new value member, as its flag is
        // false. The exact comparison of doubles works because both are read from the same field.
        if (c.recalcula && *c.novo != *c.velho)
            CalculaIcmsMonofasico();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetEnter(ui::Component*)
{
    adRemICMSRet_Old = numero(QStringLiteral("ADREMICMSRET"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetExit(ui::Component*)
{
    adRemICMSRet_New = numero(QStringLiteral("ADREMICMSRET"));
    // Same rule as MonofasicoExit: tabbing through without a change does not recompute.
    if (adRemICMSRet_New != adRemICMSRet_Old)
        CalculaIcmsMonofasico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoEnter(ui::Component*)
{
    PercentualDestino_Old = numero(QStringLiteral("PERCENTUAL_DESTINO"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoExit(ui::Component*)
{
    PercentualDestino_New = numero(QStringLiteral("PERCENTUAL_DESTINO"));
    // Returning here matters more than in the other handlers, because going on would reload the ad
    // rem values as well as recompute.
    if (PercentualDestino_New == PercentualDestino_Old)
        return;
    // The values must be refreshed first, since the computation then works on the updated item.
    // Outside the SolicitaBoletimOcorrencia case, the refresh reads the percentage just typed from
    // PERCENTUAL_DESTINO.
    AtualizaValoresAdRem();
    CalculaIcmsMonofasico();
}
