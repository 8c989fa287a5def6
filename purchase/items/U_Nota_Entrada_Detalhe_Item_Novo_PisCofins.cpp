// The IPI, PIS/COFINS, ISS, ICMS ST and FCP tabs of the item form: the codes with their look-ups and
// checks, the base and rate edits that rerun the tax engine, the retained-ST copy, the FCP values
// and the DIFAL base release. The rules themselves are ImpostosItemEntrada's.

#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Keys.h"
#include "purchase/items/ImpostosItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

// Does the set-up that needs no item row: bindings, captions, positions, list source and event
// handlers. Everything that reads the current row is left to configuraOutrosImpostos. The three
// calls at the end do the same job for the other tax tabs.
void TF_Nota_Entrada_Detalhe_Item_Novo::montaOutrosImpostos()
{
    // Pointers to the common DataBinding base let edits and read-only texts share one loop. Each
    // name has to match a field of the item dataset exactly, since the compiler cannot check it.
    const std::pair<ui::DataBinding*, const char*> campos[]
        = { { &DBText13, "DESCRICAO_SITUACAO_IPI" }, { &DBEdit49, "CODIGO_BASE_CREDITO" },
              { &DBText14, "DESCRICAO_BASE_CREDITO" }, { &DBEdit50, "CODIGO_TIPO_CREDITO" },
              { &DBText15, "DESCRICAO_TIPO_CREDITO" }, { &DBText16, "DESCRICAO_SITUACAO_PIS_COFINS" },
              { &DBEdit52, "BASE_CALCULO_PIS" }, { &DBEdit55, "CREDITO_PRESUMIDO_PIS_COFINS" },
              { &Edt_BaseFCPST, "BASE_CALCULO_FCP_ST" }, { &Edt_AliquotaFCPST, "ALIQUOTA_CALCULO_FCP_ST" },
              { &Edt_ValorFCPST, "VALOR_FCP_ST" }, { &Edt_BaseFCPSTRet, "BASE_CALCULO_FCP_ST_RET" },
              { &Edt_AliquotaFCPSTRet, "ALIQUOTA_CALCULO_FCP_ST_RET" },
              { &Edt_ValorFCPSTRet, "VALOR_FCP_ST_RET" } };
    for (const auto& [controle, nome] : campos) {
        controle->SetDataSource(&m_item);
        controle->SetDataField(QString::fromLatin1(nome));
    }
    SpeedButton11.SetCaption(QStringLiteral("..."));
    b_base_credito.SetCaption(QStringLiteral("..."));
    b_tipo_credito.SetCaption(QStringLiteral("..."));
    b_sit_pis_cofins.SetCaption(QStringLiteral("..."));
    // This button and b_sit_pis_cofins get the same coordinates, as do DBText13 and DBText16. They
    // don't collide because the IPI code and the PIS/COFINS code sit on different tab pages.
    posiciona(SpeedButton11, 222, 8, 22, 22);
    posiciona(DBText13, 250, 12, 230, 13);
    posiciona(b_sit_pis_cofins, 222, 8, 22, 22);
    posiciona(DBText16, 250, 12, 230, 13);
    posiciona(DBEdit49, 160, 34, 60);
    posiciona(b_base_credito, 222, 34, 22, 22);
    posiciona(DBText14, 250, 38, 230, 13);
    posiciona(DBEdit50, 160, 60, 60);
    posiciona(b_tipo_credito, 222, 60, 22, 22);
    posiciona(DBText15, 250, 64, 230, 13);
    posiciona(DBEdit52, 8, 90, 90);
    posiciona(DBEdit55, 8, 116, 60);
    GBFCPST.SetCaption(QStringLiteral("Fundo de Combate a Pobreza retido por Substituição Tributária"));
    GBFCPSTRet.SetCaption(
        QStringLiteral("Fundo de Combate a Pobreza retido Anteriormente por Substituição Tributária"));
    // Both group boxes are 72 high and the second starts at 88, which leaves a gap of 8 (8 + 72 +
    // 8). The rows below use the same left values twice because each set is placed inside its own
    // box.
    GBFCPST.SetBounds(8, 8, 476, 72);
    GBFCPSTRet.SetBounds(8, 88, 476, 72);
    // The members are references, so each row works on the form's own label and edit, and a row
    // cannot be left half filled.
    const struct {
        ui::Label& rotulo;
        const char* texto;
        ui::DBEdit& edit;
        int left;
        int width;
    } fcp[] = { { LabelBaseFCPST, "Base de Cálculo", Edt_BaseFCPST, 8, 100 },
        { LabelAliquotaFCPST, "Alíquota %", Edt_AliquotaFCPST, 116, 70 },
        { LabelValorFCPST, "Valor", Edt_ValorFCPST, 194, 100 },
        { LabelBaseFCPSTRet, "Base de Cálculo", Edt_BaseFCPSTRet, 8, 100 },
        { LabelAliquotaFCPSTRet, "Alíquota %", Edt_AliquotaFCPSTRet, 116, 70 },
        { LabelValorFCPSTRet, "Valor", Edt_ValorFCPSTRet, 194, 100 } };
    for (const auto& c : fcp) {
        // These captions carry accents and need fromUtf8. The field names above are plain ASCII,
        // for which fromLatin1 is enough.
        c.rotulo.SetCaption(QString::fromUtf8(c.texto));
        c.rotulo.SetFocusControl(&c.edit);
        posiciona(c.rotulo, c.left, 22, c.width, 13);
        posiciona(c.edit, c.left, 38, c.width);
    }

    // One empty row, then every format.
    Q_FormatoICMSSTRetido.SQL().Assign(
        { QStringLiteral("SELECT NULL CODIGO, NULL DESCRICAO FROM DUAL"), QStringLiteral("UNION ALL"),
            QStringLiteral("SELECT F.CODIGO, F.DESCRICAO FROM NORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO F") });
    // Only the link to the list is made here. The query is opened in configuraOutrosImpostos, so
    // the combo has no rows before that runs.
    DBLCBFormatoICMSST.SetListSource(&DS_FormatoICMSSTRetido);
    DBLCBFormatoICMSST.SetKeyField(QStringLiteral("CODIGO"));
    DBLCBFormatoICMSST.SetListField(QStringLiteral("DESCRICAO"));

    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    // Takes the handlers as member pointers. A null enter handler leaves OnEnter untouched, while
    // the exit handler is set on every edit passed.
    auto liga = [this](ui::DBEdit& edit, void (F::*entra)(ui::Component*), void (F::*sai)(ui::Component*)) {
        if (entra)
            edit.OnEnter = ui::bind(this, entra);
        edit.OnExit = ui::bind(this, sai);
    };
    liga(DBEdit38, nullptr, &F::DBEdit38Exit);
    liga(DBEdit49, nullptr, &F::DBEdit49Exit);
    liga(DBEdit50, nullptr, &F::DBEdit50Exit);
    // The edits given an enter handler record their value on focus, and the exit handler compares
    // against it. An edit that loses its enter handler would be compared with a stale value.
    liga(DBEdit51, &F::DBEdit51Enter, &F::DBEdit51Exit);
    liga(DBEdit52, &F::DBEdit52Enter, &F::DBEdit52Exit);
    liga(DBEdit53, &F::DBEdit53Enter, &F::DBEdit53Exit);
    liga(DBEdit54, &F::DBEdit54Enter, &F::DBEdit54Exit);
    liga(DBEdit58, &F::DBEdit58Enter, &F::DBEdit58Exit);
    liga(DBEdit59, &F::DBEdit59Enter, &F::DBEdit59Exit);
    liga(Edt_BaseFCPST, nullptr, &F::Edt_BaseFCPSTExit);
    liga(Edt_AliquotaFCPST, nullptr, &F::Edt_AliquotaFCPSTExit);
    liga(Edt_BaseFCPSTRet, nullptr, &F::Edt_BaseFCPSTRetExit);
    liga(Edt_AliquotaFCPSTRet, nullptr, &F::Edt_AliquotaFCPSTRetExit);
    liga(DbEdtValorSAproveitamentoICMSST, nullptr, &F::DbEdtValorSAproveitamentoICMSSTExit);
    // Both retained-ST edits share one exit handler, because a change in either calls for the same
    // copy and the same new totals.
    liga(DbEdtValorAproveitamentoICMSST, nullptr, &F::DbEdtValorSAproveitamentoICMSSTExit);
    liga(Edt_AliquotaDesoneracao, &F::Edt_AliquotaDesoneracaoEnter, &F::Edt_AliquotaDesoneracaoExit);
    liga(edtIcmsDiferido, nullptr, &F::edtIcmsDiferidoExit);
    DBLCBFormatoICMSST.OnSelect = ui::bind(this, &F::DBLCBFormatoICMSSTCloseUp);
    CKLIBERABASEDIF.OnClick = ui::bind(this, &F::CKLIBERABASEDIFClick);
    SpeedButton11.OnClick = ui::bind(this, &F::SpeedButton11Click);
    b_base_credito.OnClick = ui::bind(this, &F::b_base_creditoClick);
    b_tipo_credito.OnClick = ui::bind(this, &F::b_tipo_creditoClick);
    b_sit_pis_cofins.OnClick = ui::bind(this, &F::b_sit_pis_cofinsClick);
    // F3 presses the look-up button of the edit while the button is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pesquisas[] = { { &DBEdit38, &SpeedButton11 },
        { &DBEdit49, &b_base_credito }, { &DBEdit50, &b_tipo_credito }, { &DBEdit51, &b_sit_pis_cofins } };
    // The lambda captures the button pointer by value, so it stays usable after this local table
    // is gone. Testing Enabled keeps F3 from opening a search that the mouse could not open.
    for (const auto& [edit, botao] : pesquisas)
        edit->OnKeyDown = [botao](ui::Component*, ui::Word& Key, ui::ShiftState) {
            if (Key == ui::VK_F3 && botao->Enabled())
                botao->Click();
        };
    montaMonofasico();
    montaDifal();
    montaPrevidencia();
}

// Brings the tabs in line with the current item row, so the row has to be loaded first. It also
// resets the old and new values that the exit handlers compare.
void TF_Nota_Entrada_Detalhe_Item_Novo::configuraOutrosImpostos()
{
    // Closing first makes Open run the query again instead of keeping the rows of an earlier call.
    Q_FormatoICMSSTRetido.Close();
    Q_FormatoICMSSTRetido.Open();
    configuraMonofasicoExibicao();
    // A blank tax situation is passed on as -1, so it is not mistaken for an item whose type code
    // is 0.
    V_CodigoTipoTributacao = texto(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).trimmed().isEmpty()
        ? -1
        : static_cast<int>(numero(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")));
    HabilitaValorIcmsDestacado(V_CodigoTipoTributacao);
    // Each field name is paired with the two members that hold its value before and after an edit.
    const std::pair<const char*, std::pair<double*, double*>> pares[]
        = { { "BASE_CALCULO_PIS", { &base_pis_cofins_old, &base_pis_cofins_new } },
              { "ALIQUOTA_PERCENTUAL_PIS", { &aliq_pis_old, &aliq_pis_new } },
              { "ALIQUOTA_PERCENTUAL_COFINS", { &aliq_cofins_old, &aliq_cofins_new } },
              { "BASE_CALCULO_ISS", { &base_iss_old, &base_iss_new } },
              { "ALIQUOTA_ISS", { &aliq_iss_old, &aliq_iss_new } },
              { "ALIQUOTA_DESONERACAO", { &aliq_Desoneracao_Old, &aliq_Desoneracao_New } } };
    // Old and new start out equal, so a field that is only tabbed through does not count as
    // changed. With a stored rate of 1.65 both become 1.65, and the release boxes are left alone
    // on exit.
    for (const auto& [nome, par] : pares)
        *par.first = *par.second = numero(QString::fromLatin1(nome));
    aliq_estado_origem_old = aliq_estado_origem_new = numero(QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"));
    ConfiguraCamposDesoneracao(&Edt_AliquotaDesoneracao, &Edt_ValorDesoneracao, &chkLiberadaValorDesoneracao,
        categoria("POSSUI_REGIME_ESPECIAL"));
    RecalculaDiferencialAliquota();
    configuraPrevidencia();
    // The colour is taken from Enabled, so this runs last and reflects any enabling or disabling
    // done by the calls above.
    for (ui::DBEdit* e : { &Edt_BaseFCPST, &Edt_AliquotaFCPST, &Edt_ValorFCPST, &Edt_BaseFCPSTRet,
             &Edt_AliquotaFCPSTRet, &Edt_ValorFCPSTRet })
        e->SetColor(e->Enabled() ? ui::clWindow : ui::clMenu);
}

// Hands the tax engine's rate to callers that work in double. A double cannot hold every decimal
// fraction exactly, so DBEdit51Exit stores its default rates with SetAsDecimal instead.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(db::Dataset& QueryItem, int Imposto)
{
    return ImpostosItemEntrada::BuscaAliquotaPisCofins(QueryItem, Imposto).toDouble();
}

// ---- Look-ups

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(ui::Component* Sender)
{
    // The focus goes to the code before the search opens, so the user is back on it when the
    // search closes, whether or not something was picked.
    focaSePuder(DBEdit38);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO_IPI \"Código\"\n"
            "  FROM NORVA_FIS.Situacao_Tributaria_ipi\n WHERE OPERACAO = 'E'\n ORDER BY DESCRICAO"),
        2, 1, 1, pgWordSearch);
    // A null result means nothing was picked, and the present code and description stay as they
    // are.
    if (escolhido.isNull())
        return;
    // Writing the field from code does not leave the edit, so the exit handler is called by hand
    // to validate and recompute as for a typed code. That handler tests the edit's text, which
    // therefore has to follow the bound field.
    campo(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->SetValue(escolhido);
    DBEdit38Exit(Sender);
}

// The credit bases or types allowed for the CFOP bound as :pCFOP; the tables and column are fixed
// names.
static QString creditosDoCFOP(const char* tabela, const char* permissao, const char* coluna)
{
    // Only credits with a permission row for the CFOP are listed. The three names are put into the
    // text, while the CFOP stays a bound parameter. For the bases, %3 becomes CODIGO_BASE_CREDITO,
    // which gives the join P.CODIGO_BASE_CREDITO = C.CODIGO_CREDITO.
    return QStringLiteral("SELECT C.CODIGO_CREDITO \"Código\", C.DESCRICAO \"Descrição\"\n"
                          "  FROM NORVA_FIS.%1 C, NORVA_FIS.%2 P\n"
                          " WHERE P.%3 = C.CODIGO_CREDITO\n"
                          "   AND P.CODIGO_NATUREZA_OPERACAO = :pCFOP\n"
                          " ORDER BY C.CODIGO_CREDITO")
        .arg(QLatin1String(tabela), QLatin1String(permissao), QLatin1String(coluna));
}

// The list is limited to the item's current CFOP, the same one DBEdit49Exit checks against. If
// that check refuses the code, its Abort passes through this handler too.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(ui::Component* Sender)
{
    focaSePuder(DBEdit49);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        creditosDoCFOP("BASE_CREDITO_PIS_COFINS", "BASE_CREDITO_CFOP", "CODIGO_BASE_CREDITO"), 1, 2, 1,
        pgWordSearch, { { QStringLiteral("pCFOP"), numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO")) } });
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_BASE_CREDITO"))->SetValue(escolhido);
    DBEdit49Exit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(ui::Component* Sender)
{
    // Works like the credit base search, but on the credit type tables, with DBEdit50Exit as the
    // check.
    focaSePuder(DBEdit50);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        creditosDoCFOP("TIPO_CREDITO_PIS_COFINS", "TIPO_CREDITO_CFOP", "CODIGO_TIPO_CREDITO"), 1, 2, 1,
        pgWordSearch, { { QStringLiteral("pCFOP"), numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO")) } });
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("CODIGO_TIPO_CREDITO"))->SetValue(escolhido);
    DBEdit50Exit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(ui::Component* Sender)
{
    // Moving the focus here before the search lets DBEdit51Enter record the code in force. The
    // exit call at the end can then tell whether the picked code is a new one.
    focaSePuder(DBEdit51);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #4489*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
                       "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n WHERE OPERACAO = 'E'\n"
                       " ORDER BY CODIGO_SITUACAO_PIS_COFINS"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    campo(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->SetValue(escolhido);
    // One pick sets the situation of both taxes, as the form has a single code edit for them. The
    // COFINS field is tested because its absence is tolerated, whereas the PIS field has to exist.
    if (db::Field* cofins = campo(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS")))
        cofins->SetValue(escolhido);
    DBEdit51Exit(Sender);
}

// ---- Codes

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(ui::Component*)
{
    // Read before the blank test, so the member follows the field even when the code was erased.
    sitTribIPINew = texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
    // An erased code only clears the description. The handler returns before validating, resetting
    // the box or running the engine, so the IPI amounts stay as they were.
    if (DBEdit38.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_IPI")))
            f->Clear();
        return;
    }
    const bool mudou = sitTribIPINew != sitTribIPIOld;
    // The release box has to be reset before the validation and the flags below, since both use
    // its state.
    if (mudou)
        reiniciaLiberados({ &chkLiberadoIPI });
    // The validation comes first in the condition, so it runs for every company, including those
    // in kPaisIVA. For these a refusal is ignored and the handler carries on.
    if (!ValidaTributacaoIPIEntrada(sitTribIPINew, false, &DBEdit5, &DBEdit48, &chkLiberadoIPI)
        && m_nota.CodigoPaisEmpresa() != kPaisIVA) {
        // The page is brought forward first, because a control on a hidden page cannot take the
        // focus. The handler then returns without Abort, unlike the credit code checks.
        PageControlImpostos.SetActivePage(&TabIPI);
        focaSePuder(DBEdit38);
        return;
    }
    if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_IPI")))
        f->SetValue(BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_IPI"),
            QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_IPI"), QString(), sitTribIPINew));
    sitTribIPINew = texto(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"));
    // The base is recomputed only for a new code, the value only while it is not released. With
    // the code unchanged and the box ticked neither flag is set; with a new code and the box
    // unticked both are.
    ChavesSituacao c;
    c.atualiza_base_ipi = mudou;
    c.atualiza_valor_ipi = !chkLiberadoIPI.Checked();
    verificaSituacaoItem(c);
}

// Keeps the code in force on entry. DBEdit51Exit uses it to decide whether boxes, base and rates
// start afresh.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Enter(ui::Component*)
{
    sit_trib_pis_cofins_old = texto(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));
}

// Validates the code, applies the company's defaults for it and then runs the tax engine. That
// order matters, as the engine has to find the new flags and rates already in the row.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(ui::Component*)
{
    if (DBEdit51.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")))
            f->Clear();
        return;
    }
    sit_trib_pis_cofins_new = texto(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"));
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    // PIS and COFINS share this code, so a change resets the release boxes of both.
    if (mudou)
        reiniciaLiberados({ &chkLiberadoPIS, &chkLiberadoCOFINS });
    // The rate and value edits and both boxes are handed over with the code. As with IPI, a
    // refusal counts only outside kPaisIVA.
    if (!ValidaTributacaoPISCOFINSEntrada(sit_trib_pis_cofins_new, false, &DBEdit53, &DBEdit56, &DBEdit54,
            &DBEdit57, &chkLiberadoPIS, &chkLiberadoCOFINS)
        && m_nota.CodigoPaisEmpresa() != kPaisIVA) {
        PageControlImpostos.SetActivePage(&TabPISCOFINS);
        focaSePuder(DBEdit51);
        return;
    }
    if (db::Field* f = campo(QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS"))) {
        // The search is limited to OPERACAO = 'E', like the look-up button, so the description
        // comes from the same set of rows. A null result is stored as empty text.
        const QVariant descricao = BuscaValorCampo(QStringLiteral("NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
            QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
            QStringLiteral("OPERACAO = 'E'"), sit_trib_pis_cofins_new);
        f->SetAsString(descricao.isNull() ? QString() : descricao.toString());
    }
    // The defaults need an open header for the company code and are skipped for an item in
    // situation "F". Validation and recomputation don't depend on this test.
    if (cabecalho().Active() && situacao() != QLatin1String("F")) {
        const auto padrao = ImpostosItemEntrada::BuscaPadraoPisCofins(
            sit_trib_pis_cofins_new, cabecalho().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
        // When there is no default for this code and company, the boxes, flags and rates keep
        // their values.
        if (padrao) {
            // Both conditions are needed for the credit. A default with tipo 1 but
            // incideCustoMedio 0 leaves both boxes unticked.
            const bool credita = padrao->tipo == 1 && padrao->incideCustoMedio == 1;
            for (ui::DBCheckBox* caixa : { &cbPis, &cbCofins }) {
                caixa->SetChecked(credita);
                // The boxes are locked because the default decides them; ticking one by hand would
                // contradict the code.
                caixa->SetEnabled(false);
            }
            const std::pair<const char*, int> chaves[]
                = { { "POSSUI_EXCECAO_BASE_PIS_COFINS", padrao->possuiExcecao },
                      { "DEDUZ_ICMS_BASE_PIS", padrao->deduzIcmsPis },
                      { "DEDUZ_ICMS_BASE_COFINS", padrao->deduzIcmsCofins },
                      { "DEDUZ_FECP_BASE_PIS", padrao->deduzFecpPis },
                      { "DEDUZ_FECP_BASE_COFINS", padrao->deduzFecpCofins } };
            // These flags are written on each exit, even with the same code, so they follow the
            // current defaults. A flag whose field is absent is skipped.
            for (const auto& [nome, valor] : chaves)
                if (db::Field* f = campo(QString::fromLatin1(nome)))
                    f->SetAsFloat(valor);
            // Rates are replaced only when the code changed. If the default is 1.65 and the user
            // typed 0.65, passing through this edit again with the same code keeps 0.65. Both rate
            // fields have to exist, as they are not tested.
            if (mudou) {
                campo(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"))->SetAsDecimal(padrao->aliquotaPis);
                campo(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"))->SetAsDecimal(padrao->aliquotaCofins);
            }
        }
    }
    // Built after the boxes were reset, so the value flags use their final state. PIS and COFINS
    // are judged apart, and releasing one does not hold back the other.
    ChavesSituacao c;
    c.atualiza_base_pis_cofins = mudou;
    c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
    c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
    verificaSituacaoItem(c);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(ui::Component*)
{
    if (DBEdit49.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("DESCRICAO_BASE_CREDITO")))
            f->Clear();
        return;
    }
    // The code is checked against the item's CFOP, so one that suits one operation may be refused
    // under another.
    if (!ValidaBaseCreditoCFOP(&DBText14, numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            numero(QStringLiteral("CODIGO_BASE_CREDITO")))) {
        focaSePuder(DBEdit49);
        // Abort also stops the caller, for instance b_base_creditoClick. The IPI and PIS/COFINS
        // exits merely return.
        throw ui::Abort();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(ui::Component*)
{
    if (DBEdit50.Text().trimmed().isEmpty()) {
        if (db::Field* f = campo(QStringLiteral("DESCRICAO_TIPO_CREDITO")))
            f->Clear();
        return;
    }
    // Same rule as for the credit base: a type not allowed for the CFOP gets the focus back and
    // ends the action with Abort. A blank type is accepted above.
    if (!ValidaTipoCreditoCFOP(&DBText15, numero(QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            numero(QStringLiteral("CODIGO_TIPO_CREDITO")))) {
        focaSePuder(DBEdit50);
        throw ui::Abort();
    }
}

// ---- Bases and rates

void TF_Nota_Entrada_Detalhe_Item_Novo::sairBaseOuAliquota(const char* nome, double& velho, double& novo,
    const std::vector<ui::DBCheckBox*>& caixas, bool valorUnitario)
{
    // Shared exit of the base and rate edits. The caller's enter handler has filled velho, and
    // novo is a reference, so the form's member is updated here.
    novo = numero(QString::fromLatin1(nome));
    // Comparing doubles exactly is fine here, because both sides were read from the same field
    // with no arithmetic between.
    if (novo != velho)
        reiniciaLiberados(caixas);
    // A typed base stays: only the values the boxes leave to the computation are recomputed.
    ChavesSituacao c;
    // A flag is touched only for a box the caller passed, matched by address. Leaving the PIS rate
    // passes just chkLiberadoPIS, so the COFINS and ISS flags keep their defaults. A further tax
    // needs its own branch, or its box is ignored.
    for (const ui::DBCheckBox* caixa : caixas) {
        if (caixa == &chkLiberadoPIS)
            c.atualiza_valor_pis = !chkLiberadoPIS.Checked();
        else if (caixa == &chkLiberadoCOFINS)
            c.atualiza_valor_cofins = !chkLiberadoCOFINS.Checked();
        else if (caixa == &chkLiberadoISS)
            c.atualiza_valor_iss = !chkLiberadoISS.Checked();
    }
    verificaSituacaoItem(c);
    // The unit value follows the engine so that it works from the new tax amounts. Only the PIS
    // and COFINS rate exits ask for it.
    if (valorUnitario)
        Valor_Unitario(this);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit52Enter(ui::Component*)
{
    base_pis_cofins_old = numero(QStringLiteral("BASE_CALCULO_PIS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit52Exit(ui::Component*)
{
    // PIS and COFINS are computed from this one base field, so both boxes are passed and both
    // values are recomputed.
    sairBaseOuAliquota("BASE_CALCULO_PIS", base_pis_cofins_old, base_pis_cofins_new,
        { &chkLiberadoPIS, &chkLiberadoCOFINS }, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Enter(ui::Component*)
{
    aliq_pis_old = numero(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit(ui::Component*)
{
    sairBaseOuAliquota("ALIQUOTA_PERCENTUAL_PIS", aliq_pis_old, aliq_pis_new, { &chkLiberadoPIS }, true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Enter(ui::Component*)
{
    aliq_cofins_old = numero(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit(ui::Component*)
{
    sairBaseOuAliquota(
        "ALIQUOTA_PERCENTUAL_COFINS", aliq_cofins_old, aliq_cofins_new, { &chkLiberadoCOFINS }, true);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit58Enter(ui::Component*)
{
    base_iss_old = numero(QStringLiteral("BASE_CALCULO_ISS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit58Exit(ui::Component*)
{
    // The ISS edits pass only their own box and don't ask for the unit value.
    sairBaseOuAliquota("BASE_CALCULO_ISS", base_iss_old, base_iss_new, { &chkLiberadoISS }, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit59Enter(ui::Component*)
{
    aliq_iss_old = numero(QStringLiteral("ALIQUOTA_ISS"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit59Exit(ui::Component*)
{
    sairBaseOuAliquota("ALIQUOTA_ISS", aliq_iss_old, aliq_iss_new, { &chkLiberadoISS }, false);
}

// ---- ICMS ST and FCP

void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(ui::Component* Sender)
{
    // The copy writes into the row, so nothing happens unless the row is being edited or inserted.
    if (!detailgrid::EmEdicao(item()))
        return;
    // The retained-ST amounts have to be copied before the totals, which would otherwise use the
    // former ones. The total is then refreshed ahead of the unit value.
    ImpostosItemEntrada(item(), cabecalho()).PropagaICMSSTRetido();
    Valor_Total(Sender);
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(ui::Component* Sender)
{
    // The format is applied with default flags first, so the copy and the totals in the exit
    // handler start from the resulting row.
    verificaSituacaoItem(ChavesSituacao {});
    DbEdtValorSAproveitamentoICMSSTExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaValorPercentual(
    ui::DBEdit*, const char* nome, const char* aliquota, const char* base)
{
    // Without the edit-state test, merely leaving one of the FCP edits would write to a row that
    // is only being viewed.
    if (detailgrid::EmEdicao(item()))
        ImpostosItemEntrada(item(), cabecalho()).CalculaValorPercentual(nome, aliquota, base);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseFCPSTExit(ui::Component*)
{
    CalculaValorPercentual(&Edt_ValorFCPST, "VALOR_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaFCPSTExit(ui::Component* Sender)
{
    // The FCP value depends on base and rate alike, so the rate exit reuses the base exit.
    Edt_BaseFCPSTExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseFCPSTRetExit(ui::Component*)
{
    CalculaValorPercentual(
        &Edt_ValorFCPSTRet, "VALOR_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "BASE_CALCULO_FCP_ST_RET");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaFCPSTRetExit(ui::Component* Sender)
{
    Edt_BaseFCPSTRetExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick(ui::Component*)
{
    // The table is tested before the row state because the click may come while no dataset is
    // assigned or open.
    if (!MainTable || !MainTable->Active() || !detailgrid::EmEdicao(item()))
        return;
    // The base becomes writable only when the box is ticked and the edit can take the focus. A
    // ticked box with an edit that cannot be focused goes to the other branch, which locks it
    // without recomputing.
    if (CKLIBERABASEDIF.Checked() && DBEditBASEDIFERENCIAL.CanFocus()) {
        DBEditBASEDIFERENCIAL.SetReadOnly(false);
    } else {
        // Unticking drops a typed base: the DIFAL is computed again before the edit is locked.
        if (DBEditBASEDIFERENCIAL.CanFocus())
            CalculaDifalItem();
        DBEditBASEDIFERENCIAL.SetReadOnly(true);
    }
    // The locked colour is set first and HabilitaCampoLiberado comes after it, so the helper has
    // the last word on the look. Swapping the two lines would paint over its result.
    DBEditBASEDIFERENCIAL.SetColor(ui::clBtnFace);
    HabilitaCampoLiberado(&DBEditBASEDIFERENCIAL, &CKLIBERABASEDIF);
}
