// The ICMS side of the item form: the tax engine's run with the field states it decides, the release
// boxes, the remembered values of the tax edits, the CFOP and CST entry, and the automatic entry-tax
// rules with their viewer and the dialog of a missing rule.

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Controles.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/ImpostosItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace {

// Ties colour to state: an open control is painted as a window, a closed one with the given
// colour. A control that needs another look has to be painted after this call.
void cor(ui::Control& c, bool habilitado, ui::TColor fechado = ui::clInactiveBorder)
{
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? ui::clWindow : fechado);
}

// A value edit the person may not type into.
void trava(ui::DBEdit& edit)
{
    // The edit becomes read-only but is not disabled here. The release methods must therefore call
    // SetReadOnly(false) before they open the value again.
    edit.SetReadOnly(true);
    edit.SetColor(ui::clBtnFace);
}

} // namespace

// Binds the controls of the tax tabs, places them and attaches their handlers. The table of fields
// is the key to the numbered names: DBEdit47, for example, shows BASE_CALCULO_IPI and DBEdit45
// shows DIFERENCIAL_ALIQUOTA.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaICMS()
{
    const std::pair<ui::DataBinding*, const char*> campos[] = { { &DBEdit18, "CODIGO_NATUREZA_OPERACAO" },
        { &DBTextNaturezaOperacao, "DESCRICAO_NATUREZA_OPERACAO" },
        { &DBTextSituacaoTributaria, "DESCRICAO_SITUACAO_TRIBUTARIA" }, { &DBEdit16, "REDUCAO_ICMS" },
        { &DBEdit44, "VALOR_ICMS_NFE" }, { &edtIcmsDiferido, "ICMS_DIFERIDO" },
        { &Edt_ValorIcmsDestacadoNfe, "VALOR_ICMS_DESTACADO_NFE" },
        { &DbEdtBaseCalculoAproveitamentoICMSST, "BASE_CALCULO_ICMS_ST" },
        { &DbEdtAliquotaRedAproveitamentoICMSST, "ALIQUOTA_REDUCAO_ICMS_ST" },
        { &DbEdtValorAproveitamentoICMSST, "VALOR_ICMS_ST" },
        { &DBLCBFormatoICMSST, "FORMATO_ICMS_ST_RETIDO" },
        { &DbEdtBaseCalculoSAproveitamentoICMSST, "BASE_CALCULO_ICMS_ST_RETIDO" },
        { &DbEdtAliquotaSAproveitamentoICMSST, "ALIQUOTA_ICMS_ST_RETIDO" },
        { &DbEdtAliquotaRedSAproveitamentoICMSST, "ALIQUOTA_RED_ICMS_ST_RETIDO" },
        { &DbEdtValorSAproveitamentoICMSST, "VALOR_ICMS_ST_RETIDO" }, { &DBEdit47, "BASE_CALCULO_IPI" },
        { &DBEdit48, "VALOR_IPI_NFE" }, { &DBEdit53, "ALIQUOTA_PERCENTUAL_PIS" },
        { &DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS" }, { &DBEdit56, "VALOR_PIS_NFE" },
        { &DBEdit57, "VALOR_COFINS_NFE" }, { &Edt_BaseCalculoCofins, "BASE_CALCULO_COFINS" },
        { &DBEdit59, "ALIQUOTA_ISS" }, { &DBEdit60, "VALOR_ISS" }, { &DBEdit45, "DIFERENCIAL_ALIQUOTA" },
        { &DBEditBASEDIFERENCIAL, "BASE_DIFERENCIAL_ALIQUOTA" },
        { &Edt_AliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM" },
        { &CKLIBERABASEDIF, "LIBERA_BASE_DIF_ALIQUOTA" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    CKLIBERABASEDIF.SetValueChecked(QStringLiteral("1"));
    CKLIBERABASEDIF.SetValueUnchecked(QStringLiteral("0"));
    btnVisualizaRegrasImpostos.SetCaption(QStringLiteral("Visualizar Regras de Impostos"));
    // The button for the tax rules starts hidden; making it visible is left to later code.
    btnVisualizaRegrasImpostos.SetVisible(false);
    GBAproveitamentoCreditoICMSST.SetCaption(QStringLiteral("Aproveitamento de Crédito"));
    GBSemAproveitamentoCreditoICMSST.SetCaption(QStringLiteral("Sem Aproveitamento de Crédito"));
    posiciona(DBEdit18, 8, 20, 60);
    posiciona(b_cfop, 70, 20, 22, 22);
    posiciona(DBTextNaturezaOperacao, 96, 24, 260, 13);
    posiciona(btnVisualizaRegrasImpostos, 360, 20, 140, 22);
    posiciona(b_STributaria, 222, 8, 22, 22);
    posiciona(DBTextSituacaoTributaria, 250, 12, 230, 13);
    posiciona(DBEdit16, 300, 60, 60);
    posiciona(DBEdit44, 400, 30, 80);
    posiciona(edtIcmsDiferido, 160, 90, 60);
    posiciona(Edt_ValorIcmsDestacadoNfe, 230, 90, 90);
    GBAproveitamentoCreditoICMSST.SetBounds(8, 40, 470, 60);
    GBSemAproveitamentoCreditoICMSST.SetBounds(8, 110, 470, 90);

    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    // Enter and exit are attached as a pair because the exit handler compares with what the enter
    // handler remembered. An edit with only the exit half would compare with a stale value.
    auto liga = [this](ui::DBEdit& edit, void (F::*entra)(ui::Component*), void (F::*sai)(ui::Component*)) {
        edit.OnEnter = ui::bind(this, entra);
        edit.OnExit = ui::bind(this, sai);
    };
    liga(DBEdit18, &F::DBEdit18Enter, &F::DBEdit18Exit);
    liga(DBEdit20, &F::DBEdit20Enter, &F::DBEdit20Exit);
    liga(DBEdit16, &F::DBEdit16Enter, &F::DBEdit16Exit);
    liga(DBEdit43, &F::DBEdit43Enter, &F::DBEdit43Exit);
    // Only on leaving the edit: a run per keystroke would reread and recompute for every digit.
    liga(DBEdit44, &F::DBEdit44Enter, &F::DBEdit44Exit);
    liga(Edt_ValorIcmsDestacadoNfe, &F::Edt_ValorIcmsDestacadoNfeEnter, &F::Edt_ValorIcmsDestacadoNfeExit);
    liga(DBEdit47, &F::DBEdit47Enter, &F::DBEdit47Exit);
    liga(DBEdit46, &F::DBEdit46Enter, &F::DBEdit46Exit);
    liga(Edt_BaseCalculoCofins, &F::Edt_BaseCalculoCofinsEnter, &F::Edt_BaseCalculoCofinsExit);
    DBEdit18.OnKeyDown = ui::bind(this, &F::DBEdit18KeyDown);
    DBEdit20.OnKeyDown = ui::bind(this, &F::DBEdit20KeyDown);
    DBEdit20.OnKeyPress = ui::bind(this, &F::DBEdit20KeyPress);
    b_cfop.OnClick = ui::bind(this, &F::b_cfopClick);
    b_STributaria.OnClick = ui::bind(this, &F::b_STributariaClick);
    btnVisualizaRegrasImpostos.OnClick = ui::bind(this, &F::btnVisualizaRegrasImpostosClick);
    // The smart pointer owns the dialog, which is created without an owner component; an instance
    // held before is released by this assignment.
    F_Nota_Entrada_Detalhe_Item_RegrasImposto
        = std::make_unique<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(nullptr);
}

// Gives the ICMS tab its final layout and captions. It has to run after montaICMS, whose bounds it
// replaces: DBEdit16, for instance, moves from 300, 60 to 160, 98.
void TF_Nota_Entrada_Detalhe_Item_Novo::rotulaICMS()
{
    GBDesoneracao.SetCaption(QStringLiteral("Desoneração"));
    // Control, left, top, width, height; a caption sits 14 pixels above its edit.
    const std::tuple<ui::Control*, int, int, int, int> posicoes[]
        = { { &chkLiberadaBaseICMS, 8, 20, 148, 17 }, { &chkLiberadoICMS, 8, 60, 148, 17 },
              { &DBEditSituacaoICMS, 160, 18, 60, 21 }, { &b_STributaria, 222, 17, 22, 22 },
              { &DBTextSituacaoTributaria, 250, 22, 230, 13 }, { &DBEditAliquotaInterno, 160, 58, 60, 21 },
              { &DBEdit4, 230, 58, 56, 21 }, { &LabelPercentualICMS, 288, 62, 10, 13 },
              { &DBEdit43, 300, 58, 90, 21 }, { &DBEdit44, 396, 58, 84, 21 }, { &DBEdit16, 160, 98, 60, 21 },
              { &edtIcmsDiferido, 230, 98, 80, 21 }, { &Edt_ValorIcmsDestacadoNfe, 320, 98, 90, 21 },
              { &GBDesoneracao, 8, 128, 476, 64 }, { &chkLiberadaValorDesoneracao, 8, 36, 168, 17 },
              { &Edt_AliquotaDesoneracao, 180, 34, 70, 21 }, { &Edt_ValorDesoneracao, 258, 34, 90, 21 },
              { &GPObsIcms, 8, 200, 476, 100 }, { &DBEditCSTOBS, 8, 36, 50, 21 },
              { &DBEditObsAliq, 8, 72, 70, 21 }, { &DBEditObsAliqRed, 86, 72, 70, 21 },
              { &DBEditObsBase, 164, 72, 100, 21 }, { &DBEditObsValor, 272, 72, 100, 21 } };
    for (const auto& [controle, left, top, width, height] : posicoes)
        controle->SetBounds(left, top, width, height);
    const std::pair<ui::Label*, const char*> textos[] = { { &LabelSituacaoICMS, "CST ICMS" },
        { &LabelAliquotaInterno, "Alíq. Interna" }, { &LabelReducaoICMS, "% Redução" },
        { &LabelIcmsDiferido, "ICMS Diferido" }, { &LabelIcmsDestacadoNfe, "ICMS Destacado NF-e" },
        { &LabelAliquotaDesoneracao, "Alíquota %" }, { &LabelValorDesoneracao, "Valor" },
        { &LabelObsCST, "CST" }, { &LabelObsAliq, "Alíquota" }, { &LabelObsAliqRed, "Alíq. Redução" },
        { &LabelObsBase, "Base Cálculo" }, { &LabelObsValor, "Valor" } };
    // The captions contain accented letters, so they are read as UTF-8, unlike the plain column
    // names elsewhere, for which Latin-1 is enough.
    for (const auto& [rotulo, texto] : textos)
        rotulo->SetCaption(QString::fromUtf8(texto));
    // The caption over each edit, as wide as the edit (the three of the value line as before).
    const std::pair<ui::Label*, ui::Control*> sobre[] = { { &LabelSituacaoICMS, &DBEditSituacaoICMS },
        { &LabelAliquotaInterno, &DBEditAliquotaInterno }, { &LabelAliquotaICMS, &DBEdit4 },
        { &LabelBaseICMS, &DBEdit43 }, { &LabelValorICMS, &DBEdit44 }, { &LabelReducaoICMS, &DBEdit16 },
        { &LabelIcmsDiferido, &edtIcmsDiferido }, { &LabelIcmsDestacadoNfe, &Edt_ValorIcmsDestacadoNfe },
        { &LabelAliquotaDesoneracao, &Edt_AliquotaDesoneracao },
        { &LabelValorDesoneracao, &Edt_ValorDesoneracao }, { &LabelObsCST, &DBEditCSTOBS },
        { &LabelObsAliq, &DBEditObsAliq }, { &LabelObsAliqRed, &DBEditObsAliqRed },
        { &LabelObsBase, &DBEditObsBase }, { &LabelObsValor, &DBEditObsValor } };
    // Each caption is derived from its edit, so this loop must follow the one that places the
    // edits. DBEditAliquotaInterno at 160, 58 with width 60 gets a caption at 160, 44 with width
    // 60; DBEdit4 is 56 wide and its caption is raised to 60.
    for (const auto& [rotulo, edit] : sobre) {
        rotulo->SetFocusControl(edit);
        rotulo->SetBounds(edit->Left(), edit->Top() - 14, std::max(edit->Width(), 60), 13);
    }
    // This caption needs more room than its edit's width of 90. Set before the loop, the 120 would
    // be overwritten.
    LabelIcmsDestacadoNfe.SetWidth(120);
}

// The engine is created at its first use and then shared by all callers, until preparaTributacao
// discards it.
MotorICMSEntrada& TF_Nota_Entrada_Detalhe_Item_Novo::motor()
{
    if (!m_motor)
        m_motor = std::make_unique<MotorICMSEntrada>(item(), cabecalho());
    return *m_motor;
}

// Discards what was kept for the former item, the engine and the remembered automatic rules,
// before the new configuration is read. The next call of motor() then builds an engine over the
// current item and header.
void TF_Nota_Entrada_Detalhe_Item_Novo::preparaTributacao()
{
    m_motor.reset();
    m_regrasAutomaticas.Esquece();
    ConfiguraImpostoEntradaAutomatico();
    // The answer is stored because verifica_situacao passes it to each engine run and would
    // otherwise have to query the database every time.
    V_CteDifal = VerificaDifalCTe() ? 1 : 0;
    ConfiguraAbaDifal();
}

// ---- The engine

void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(const QString& situacao_icms,
    const QString& situacao_ipi, const QString& situacao_pis_cofins, bool, bool atualiza_base,
    bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
    bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao)
{
    // Runs the engine once with the given codes and keys, then spreads the result over the form's
    // members, the field states, the cost boxes and the remembered codes. Nothing happens while
    // executaVerificaSituacao is off or for situation F. The bool parameter without a name has no
    // effect.
    if (!executaVerificaSituacao || situacao() == QLatin1String("F"))
        return;
    MotorICMSEntrada::Entrada e;
    e.situacaoIcms = situacao_icms;
    e.situacaoIpi = situacao_ipi;
    e.situacaoPisCofins = situacao_pis_cofins;
    // The keys are assigned by position, so this order must match the members of the structure.
    // Two swapped entries would still compile, as all of them are bool, and would recalculate the
    // wrong tax.
    e.chaves = { atualiza_base, atualiza_valor_imposto, atualiza_base_ipi, atualiza_valor_ipi,
        atualiza_base_pis_cofins, atualiza_base_iss, atualiza_valor_pis, atualiza_valor_cofins,
        atualiza_valor_iss, atualiza_valor_desoneracao };
    e.aliquotaDigitada = aliq_New;
    e.impostoAutomatico = vImpostoEntradaAutomatico;
    // Without the invoice on the screen its discount always enters the shares.
    const ui::DBEdit* descontoNota = m_nota.DescontoNota();
    e.descontoNota = !descontoNota || descontoNota->Enabled();
    e.cteDifal = V_CteDifal == 1;
    // The engine may call back into the form during Calcula, so both methods can run before the
    // members below receive the new result.
    e.recalculaDifal = [this] { RecalculaDifalItem(); };
    e.calculaMonofasico = [this] { CalculaIcmsMonofasico(); };
    const MotorICMSEntrada::Resultado r = motor().Calcula(e);

    // These members carry the last result to other handlers: V_TributacaoMonofasica, for example,
    // is read by CalculaDifalItem and by DBEdit16Exit.
    V_Codigo_TipoTributacao = r.icms.tipo;
    V_Diferimento = r.icms.diferimento;
    V_CodigoTipoReducao = r.icms.tipoReducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    V_TributacaoMonofasica = r.monofasica;
    estadosICMS(r);
    // The cost boxes are marked anew only if one of the three tax codes changed. Marking them on
    // every run would undo a person's own choice each time a value is corrected.
    if (sit_trib_Old != sit_trib_New || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new
        || sitTribIPIOld != sitTribIPINew)
        MarcaCreditosCusto(
            r.icms.tipo, r.icms.substituicao, r.tipoIPI, r.pisCofins.tipo, r.pisCofins.incideCustoMedio);
    // Must follow the comparison above. Levelling the codes makes the next run see a change only
    // if a code is really entered again.
    sit_trib_Old = sit_trib_New;
    sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
    sitTribIPIOld = sitTribIPINew;
    // The two exemption values are filled together by the engine: only icmsDesonerado is tested
    // before both are read. If it is absent, the members keep their former figures.
    if (r.icmsDesonerado) {
        V_Valor_ICMS = r.icmsDesonerado->toDouble();
        V_Valor_Desonerado = r.valorDesonerado->toDouble();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::estadosICMS(const MotorICMSEntrada::Resultado& r)
{
    // With the automatic entry tax active these edits are skipped here, so the states they already
    // have are kept.
    if (!vImpostoEntradaAutomatico) {
        if (r.difal) {
            // With a DIFAL the differential stays closed while DBEdit37 and the origin state's
            // rate open. Without one, all three are closed.
            cor(DBEdit45, false);
            for (ui::Control* c :
                std::initializer_list<ui::Control*> { &DBEdit37, &Edt_AliquotaEstadoOrigem })
                cor(*c, true);
        } else {
            for (ui::Control* c :
                std::initializer_list<ui::Control*> { &DBEdit45, &DBEdit37, &Edt_AliquotaEstadoOrigem })
                cor(*c, false);
        }
        // A reduction can be typed only for taxation type 1 with a reduction kind other than 0.
        cor(DBEdit16, r.icms.tipo == 1 && r.icms.tipoReducao != 0);
    }
    cor(DBEditBASEDIFERENCIAL, r.difal);
    CKLIBERABASEDIF.SetEnabled(r.difal);
    estadosSubstituicao(r.icms.substituicao);
    HabilitaCampoDiferimento(
        texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")), &edtIcmsDiferido, r.icms.diferimento);
    // Comes after HabilitaCampoDiferimento so that the menu colour is the last one applied if the
    // deferral is not 1.
    if (r.icms.diferimento != 1)
        edtIcmsDiferido.SetColor(ui::clMenu);
}

// The two groups exclude each other. A substituicao of 1 opens the credit group and closes the
// other. With 0 and format 2 the second group opens with base, rate and reduction; with 0 and
// format 0 only the format itself stays open, so that it can be chosen.
void TF_Nota_Entrada_Detalhe_Item_Novo::estadosSubstituicao(int substituicao)
{
    const bool credito = substituicao == 1;
    GBAproveitamentoCreditoICMSST.SetEnabled(credito);
    cor(DbEdtBaseCalculoAproveitamentoICMSST, credito);
    cor(DbEdtValorAproveitamentoICMSST, credito);
    if (!vImpostoEntradaAutomatico) {
        cor(DbEdtAliquotaAproveitamentoICMSST, credito);
        cor(DbEdtAliquotaRedAproveitamentoICMSST, credito);
    }
    GBSemAproveitamentoCreditoICMSST.SetEnabled(!credito);
    cor(DBLCBFormatoICMSST, !credito);
    cor(DbEdtValorSAproveitamentoICMSST, !credito);
    const double formato = numero(QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    const bool retidos = !credito && (formato == 1 || formato == 2);
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DbEdtBaseCalculoSAproveitamentoICMSST,
             &DbEdtAliquotaSAproveitamentoICMSST, &DbEdtAliquotaRedSAproveitamentoICMSST })
        cor(*c, retidos);
    // The value was opened a few lines above along with the format; it closes again as long as the
    // format is neither 1 nor 2.
    if (!credito && !retidos)
        cor(DbEdtValorSAproveitamentoICMSST, false);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS()
{
    // The search goes through the shared engine, with the key of the invoice in the header and not
    // one held by the item.
    return motor().BuscaBaseICMS(
        cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaValorIcmsDestacado()
{
    // The highlighted value is written only while the item is being edited; otherwise the engine
    // is not run either.
    if (!detailgrid::EmEdicao(item()))
        return;
    if (V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
        campo(QStringLiteral("VALOR_ICMS_DESTACADO_NFE"))
            ->SetValue(campo(QStringLiteral("VALOR_ICMS_NFE"))->Value());
    ChavesSituacao c;
    // The PIS and COFINS base depends on the highlighted ICMS only for suppliers with the
    // injunction, so other suppliers keep their base. Released values are kept in both cases.
    c.atualiza_base_pis_cofins = liminarFornecedor();
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    verificaSituacaoItem(c);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::liminarFornecedor()
{
    // The supplier is taken from the invoice header, and only an answer of exactly 1 counts as
    // yes.
    return ImpostosItemEntrada::BuscaLiminarFornecedor(
               cabecalho().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat())
        == 1;
}

// This is the guarded way to CalculaDifalItem, which itself tests only the edit state. Closed
// situations are refused here.
void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDifalItem()
{
    const QString s = situacao();
    if (s == QLatin1String("C") || s == QLatin1String("F") || s == QLatin1String("O")
        || s == QLatin1String("R") || !detailgrid::EmEdicao(item()))
        return;
    // Material, fiscal classification, CFOP and CST must all be filled. While a new item is being
    // typed one of them is often blank, and the calculation then waits without a message.
    for (const char* n : { "CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO",
             "CODIGO_SITUACAO_TRIBUTARIA" })
        if (texto(QString::fromLatin1(n)).trimmed().isEmpty())
            return;
    CalculaDifalItem();
}

// ---- Release boxes

bool TF_Nota_Entrada_Detalhe_Item_Novo::liberadoPeloUsuario(ui::Component* Sender) const
{
    // A box changed by code does not have the focus, so only a box the person is on passes the
    // test. The release methods use this to tell a decision from a mere refresh and to start an
    // engine run only for the former.
    return Sender && ActiveControl() == Sender;
}

// One handler serves all release boxes and picks the work from the name of the bound field,
// compared in capitals. A box bound to a field not named here only refreshes the automatic entry
// tax, and a sender that is not a bound check box is ignored.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(ui::Component* Sender)
{
    auto* caixa = dynamic_cast<ui::DBCheckBox*>(Sender);
    if (!caixa || !detailgrid::EmEdicao(item()))
        return;
    // Has to be read before the branches, because the release methods move the focus to the value
    // edit and the test would then fail.
    const bool usuario = liberadoPeloUsuario(Sender);
    const QString campoCaixa = caixa->DataField().toUpper();
    if (campoCaixa == QLatin1String("TRIBUTACAO_ALTERADA_MANUAL"))
        liberaBase(*caixa, usuario);
    else if (campoCaixa == QLatin1String("LIBERADO_VALOR_ICMS_NFE1"))
        liberaValorICMS(*caixa, usuario);
    else if (campoCaixa == QLatin1String("LIBERADO_VALOR_IPI_NFE1"))
        liberaValorIPI(*caixa, usuario);
    else if (campoCaixa == QLatin1String("LIBERADO_VALOR_PIS_NFE1")
        || campoCaixa == QLatin1String("LIBERADO_VALOR_COFINS_NFE1"))
        liberaValoresPisCofins(*caixa, usuario);
    else if (campoCaixa == QLatin1String("LIBERADO_VALOR_ISS1"))
        liberaValorISS(*caixa, usuario);
    else if (campoCaixa == QLatin1String("LIBERA_VALOR_DESONERACAO1"))
        liberaDesoneracao(*caixa, usuario);
    else
        ConfiguraImpostoEntradaAutomatico();
}

namespace {

// Puts the box's state into the field at once, so code that reads the item right afterwards sees
// the new state. A box without a field is skipped.
void escreveCaixa(ui::DBCheckBox& caixa)
{
    if (db::Field* f = caixa.Field())
        f->SetAsFloat(caixa.Checked() ? 1 : 0);
}

} // namespace

// Ticked, the base is the person's and only the tax value is recalculated from it. Unticked by the
// person, the base and the PIS and COFINS figures are asked for again as well.
void TF_Nota_Entrada_Detalhe_Item_Novo::liberaBase(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(caixa);
    HabilitaCampoLiberado(&DBEdit43, &caixa);
    const bool marcada = caixa.Checked();
    if (marcada && DBEdit43.CanFocus())
        DBEdit43.SetFocus();
    if (usuario) {
        // The ICMS value is about to be recalculated, so its own release cannot stay. The focus is
        // not on that box, so its handler takes the change as made by code and starts no engine
        // run of its own.
        if (chkLiberadoICMS.Checked())
            chkLiberadoICMS.SetChecked(false);
        ChavesSituacao c;
        c.atualiza_base = !marcada;
        c.atualiza_valor_imposto = true;
        c.atualiza_base_pis_cofins = c.atualiza_valor_pis = c.atualiza_valor_cofins = !marcada;
        verificaSituacaoItem(c);
    }
    ConfiguraImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaValorICMS(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(caixa);
    // Without a CST there is nothing to release: the tick is taken back and the edit is locked.
    // This comes after the box was written, so the box has to be set again.
    if (texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).isEmpty()) {
        caixa.SetChecked(false);
        trava(DBEdit44);
        return;
    }
    DBEdit44.SetReadOnly(false);
    const MotorICMSEntrada::Categoria cat = motor().categoria(
        cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsFloat());
    // Set up without a message: an unregistered code is told by the code's own check.
    ValidaTributacaoICMSEntrada(texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")), false, &DBEdit4,
        cat.transferencia ? 1 : 0, &DBEdit44, &caixa,
        cabecalho().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsString(),
        cat.regime ? 1 : 0, false);
    // A tick only leads the person to the value, which then stands as typed. Taking the tick away
    // makes the engine calculate the value again, but not if the change came from code.
    if (caixa.Checked() && DBEdit44.CanFocus()) {
        DBEdit44.SetFocus();
    } else if (!caixa.Checked() && usuario) {
        ChavesSituacao c;
        c.atualiza_valor_imposto = true;
        verificaSituacaoItem(c);
    }
    ConfiguraImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaValorIPI(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(caixa);
    // The IPI code governs here, not the ICMS one. If it is blank, the edit locked is DBEdit5, and
    // the tick is taken back.
    if (texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")).isEmpty()) {
        caixa.SetChecked(false);
        trava(DBEdit5);
        return;
    }
    DBEdit5.SetReadOnly(false);
    ValidaTributacaoIPIEntrada(
        texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI")), false, &DBEdit5, &DBEdit48, &caixa);
    if (caixa.Checked() && DBEdit48.CanFocus()) {
        DBEdit48.SetFocus();
    } else if (!caixa.Checked() && usuario) {
        ChavesSituacao c;
        c.atualiza_valor_ipi = true;
        verificaSituacaoItem(c);
    }
    ConfiguraImpostoEntradaAutomatico();
}

// PIS and COFINS share one code and one validation, so both boxes are written and both edits
// prepared whichever box was clicked.
void TF_Nota_Entrada_Detalhe_Item_Novo::liberaValoresPisCofins(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(chkLiberadoPIS);
    escreveCaixa(chkLiberadoCOFINS);
    if (texto(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")).isEmpty()) {
        chkLiberadoPIS.SetChecked(false);
        chkLiberadoCOFINS.SetChecked(false);
        trava(DBEdit56);
        trava(DBEdit57);
        return;
    }
    DBEdit56.SetReadOnly(false);
    DBEdit57.SetReadOnly(false);
    ValidaTributacaoPISCOFINSEntrada(texto(QStringLiteral("SITUACAO_TRIBUTARIA_PIS")), false, &DBEdit53,
        &DBEdit56, &DBEdit54, &DBEdit57, &chkLiberadoPIS, &chkLiberadoCOFINS);
    // From here on only the clicked tax matters. Unticking the PIS box asks for a new PIS value
    // and leaves the COFINS value alone, and the reverse.
    const bool pis = &caixa == &chkLiberadoPIS;
    if (caixa.Checked()) {
        if (pis && DBEdit56.CanFocus())
            DBEdit56.SetFocus();
        else if (!pis && DBEdit57.CanFocus())
            DBEdit57.SetFocus();
    } else if (usuario) {
        ChavesSituacao c;
        c.atualiza_valor_pis = pis;
        c.atualiza_valor_cofins = !pis;
        verificaSituacaoItem(c);
    }
    ConfiguraImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaValorISS(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(caixa);
    // The ISS has no tax code to test, so a release needs a base and a rate above zero. A base of
    // 100 with a rate of 0 takes the tick back and locks the edit.
    if (numero(QStringLiteral("BASE_CALCULO_ISS")) <= 0 || numero(QStringLiteral("ALIQUOTA_ISS")) <= 0) {
        caixa.SetChecked(false);
        trava(DBEdit60);
        return;
    }
    DBEdit60.SetReadOnly(false);
    ConfiguraLiberacaoCampo(&DBEdit58, &DBEdit59, &DBEdit60, &caixa);
    if (caixa.Checked() && DBEdit60.CanFocus()) {
        DBEdit60.SetFocus();
    } else if (!caixa.Checked() && usuario) {
        ChavesSituacao c;
        c.atualiza_valor_iss = true;
        verificaSituacaoItem(c);
    }
    ConfiguraImpostoEntradaAutomatico();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaDesoneracao(ui::DBCheckBox& caixa, bool usuario)
{
    escreveCaixa(caixa);
    HabilitaCampoLiberado(&Edt_ValorDesoneracao, &caixa);
    if (texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).isEmpty()) {
        caixa.SetChecked(false);
        trava(Edt_ValorDesoneracao);
        return;
    }
    Edt_ValorDesoneracao.SetReadOnly(false);
    const bool marcada = caixa.Checked();
    if (marcada && Edt_ValorDesoneracao.CanFocus()) {
        Edt_ValorDesoneracao.SetFocus();
    } else if (!marcada && usuario) {
        ChavesSituacao c;
        c.atualiza_valor_desoneracao = true;
        verificaSituacaoItem(c);
    }
    // Set after the engine's run so that this look prevails over the states applied before. The
    // edit ends enabled exactly if the box was ticked when marcada was read.
    Edt_ValorDesoneracao.SetEnabled(marcada);
    Edt_ValorDesoneracao.SetColor(marcada ? kCorValorLiberado : ui::clBtnFace);
    Edt_ValorDesoneracao.Font().SetColor(marcada ? ui::clBlack : ui::clGray);
    ConfiguraImpostoEntradaAutomatico();
}

// ---- Remembered values of the tax edits

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Enter(ui::Component*)
{
    aliq_red_Old = numero(QStringLiteral("REDUCAO_ICMS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit(ui::Component*)
{
    aliq_red_New = numero(QStringLiteral("REDUCAO_ICMS"));
    const bool mudou = aliq_red_New != aliq_red_Old;
    // A changed reduction withdraws the release of the ICMS value. It has to happen before the
    // keys are filled, since they read the box and would otherwise keep the old value.
    if (mudou)
        reiniciaLiberados({ &chkLiberadoICMS });
    ChavesSituacao c;
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    c.atualiza_base = !chkLiberadaBaseICMS.Checked();
    verificaSituacaoItem(c);
    if (!mudou)
        return;
    CalculaDesoneracaoICMS();
    // Tested after the engine's run, which sets V_TributacaoMonofasica anew. The ad rem values are
    // updated before the monofasica calculation.
    if (V_TributacaoMonofasica) {
        AtualizaValoresAdRem();
        CalculaIcmsMonofasico();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Enter(ui::Component*)
{
    base_Old = numero(QStringLiteral("BASE_CALCULO_ICMS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Exit(ui::Component*)
{
    base_New = numero(QStringLiteral("BASE_CALCULO_ICMS"));
    const bool mudou = base_New != base_Old;
    // A new base makes released ICMS, PIS and COFINS values outdated, so their boxes are reset
    // before the keys below read them. The base itself is not asked for again, as it was just
    // typed.
    if (mudou)
        reiniciaLiberados({ &chkLiberadoICMS, &chkLiberadoPIS, &chkLiberadoCOFINS });
    ChavesSituacao c;
    c.atualiza_valor_imposto = !chkLiberadoICMS.Checked();
    c.atualiza_base_pis_cofins = c.atualiza_valor_pis = c.atualiza_valor_cofins = mudou;
    verificaSituacaoItem(c);
    if (detailgrid::EmEdicao(item()))
        CalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Enter(ui::Component*)
{
    valor_icms_old = numero(QStringLiteral("VALOR_ICMS_NFE"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Exit(ui::Component*)
{
    valor_icms_new = numero(QStringLiteral("VALOR_ICMS_NFE"));
    // Only a changed value is passed on: 18.00 left as 18.00 does nothing, while 18.00 changed to
    // 20.00 updates the highlighted ICMS and the taxes that depend on it.
    if (valor_icms_new != valor_icms_old)
        AtualizaValorIcmsDestacado();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeEnter(ui::Component*)
{
    Valor_Icms_Destacado_Nfe_Old = numero(QStringLiteral("VALOR_ICMS_DESTACADO_NFE"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeExit(ui::Component*)
{
    Valor_Icms_Destacado_Nfe_New = numero(QStringLiteral("VALOR_ICMS_DESTACADO_NFE"));
    if (Valor_Icms_Destacado_Nfe_New == Valor_Icms_Destacado_Nfe_Old)
        return;
    // The highlighted value can enter the PIS and COFINS base, so the base is asked for again.
    // ICMS keys stay unset, so the typed figure causes no new ICMS value.
    ChavesSituacao c;
    c.atualiza_base_pis_cofins = true;
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit47Enter(ui::Component*)
{
    base_ipi_old = numero(QStringLiteral("BASE_CALCULO_IPI"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit47Exit(ui::Component*)
{
    base_ipi_New = numero(QStringLiteral("BASE_CALCULO_IPI"));
    // Only a changed IPI base withdraws the release; with the same base a typed IPI value survives
    // the engine run that follows.
    if (base_ipi_New != base_ipi_old)
        reiniciaLiberados({ &chkLiberadoIPI });
    ChavesSituacao c;
    c.atualiza_valor_ipi = !chkLiberadoIPI.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Enter(ui::Component*)
{
    valor_frete_Old = numero(QStringLiteral("VALOR_FRETE"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(ui::Component* Sender)
{
    if (!valorEditavel(DBEdit46))
        return;
    // Both totals are renewed before the engine runs, because the freight is part of the item's
    // figures. The new freight is read after them, as the value to compare.
    Valor_Total(Sender);
    Valor_Unitario(Sender);
    valor_frete_New = numero(QStringLiteral("VALOR_FRETE"));
    const bool mudou = valor_frete_New != valor_frete_Old;
    // Freight can shift the base of several taxes, so a change resets the whole set of release
    // boxes, and chavesCompletas builds its keys from the same flag.
    if (mudou)
        reiniciaLiberados(seisLiberados());
    verificaSituacaoItem(chavesCompletas(mudou));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseCalculoCofinsEnter(ui::Component*)
{
    Base_Calculo_Cofins_old = numero(QStringLiteral("BASE_CALCULO_COFINS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseCalculoCofinsExit(ui::Component*)
{
    Base_Calculo_Cofins_new = numero(QStringLiteral("BASE_CALCULO_COFINS"));
    // Only the COFINS release falls with its base; a released PIS value stays. No base key is set
    // below, so the typed base is not asked for again.
    if (Base_Calculo_Cofins_new != Base_Calculo_Cofins_old)
        reiniciaLiberados({ &chkLiberadoCOFINS });
    ChavesSituacao c;
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    verificaSituacaoItem(c);
}
