/*
 * Runs the detail window of one item of a return invoice, showing the item and deriving its tax
 * state again whenever an ICMS or PIS/COFINS situation changes. FormShow and the two situation
 * exits all lead to verifica_situacao, which reads the situation's flags, opens or closes edits
 * and zeroes values the situation does not admit. The Enter handlers note the old code and the
 * exits compare with it, so an unchanged code costs nothing. m_exibindo marks the time an item is
 * merely being shown, when its stored bases must not be recomputed. A refused code ends in an
 * Abort exception that skips the rest of the handler.
 */
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/IcmsMonofasico.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RotinasItemSaida.h"

using text::Decimal;

TF_NotasFiscaisDevolucaoItensDetalhe::TF_NotasFiscaisDevolucaoItensDetalhe(
    ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte)
    : TF_DetailGrid5(AOwner, QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe"))
    , m_nota(nota)
    , m_fonte(fonte)
{
    SetName(QStringLiteral("F_NotasFiscaisDevolucaoItensDetalhe"));
    SetCaption(QStringLiteral("Detalhes Itens Devolução - Faturamento"));
    SetPosition(ui::poScreenCenter);
    B_Novo.SetVisible(false);
    Novo1.SetVisible(false);
    // The screen is built before handlers are attached and DBEdit15 is made active. FormCreate
    // comes last and only sets the text of qryDief, which configurarDief opens once there is an
    // item.
    montaTela(fonte);
    ligaHandlers();
    SetActiveControl(&DBEdit15);
    DoCreate();
    FormCreate();
}

// Needs a dataset on the source, as the pointer is dereferenced without a test. emEdicao is the
// one that may be called without one.
db::Dataset& TF_NotasFiscaisDevolucaoItensDetalhe::item() const
{
    return *m_fonte.DataSet();
}

db::Dataset& TF_NotasFiscaisDevolucaoItensDetalhe::nota() const
{
    return m_nota.NotaSaida();
}

db::Field* TF_NotasFiscaisDevolucaoItensDetalhe::campo(const char* nome) const
{
    return item().FieldByName(QString::fromLatin1(nome));
}

Decimal TF_NotasFiscaisDevolucaoItensDetalhe::decimal(const char* nome) const
{
    return campo(nome)->AsDecimal();
}

// Writes only when the value differs, so an equal value does not mark the record as changed. Null
// is not treated as equal to zero: poe with 0 turns an empty field into 0, but leaves a field
// holding 0 alone.
void TF_NotasFiscaisDevolucaoItensDetalhe::poe(const char* nome, const Decimal& valor)
{
    db::Field* f = campo(nome);
    if (f->IsNull() || f->AsDecimal() != valor)
        f->SetAsDecimal(valor);
}

// An empty value already reads as zero: it stays empty, so that showing an item changes nothing.
void TF_NotasFiscaisDevolucaoItensDetalhe::zera(std::initializer_list<const char*> nomes)
{
    // The null test is needed because poe itself would write a zero into an empty field.
    for (const char* n : nomes)
        if (!campo(n)->IsNull())
            poe(n, Decimal());
}

bool TF_NotasFiscaisDevolucaoItensDetalhe::emEdicao() const
{
    // The dataset is tested first because item() would dereference a null pointer.
    return m_fonte.DataSet() && detailgrid::EmEdicao(item());
}

void TF_NotasFiscaisDevolucaoItensDetalhe::habilita(ui::DBEdit& edit, bool habilitado)
{
    edit.SetEnabled(habilitado);
    edit.SetReadOnly(!habilitado);
    edit.SetColor(habilitado ? ui::clWindow : ui::clBtnFace);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::poeDescricao(const char* nome, const QVariant& valor)
{
    PoeDescricaoItemSaida(item(), QString::fromLatin1(nome), valor);
}

// The rounding is done by the database, so it agrees with values rounded in SQL, at the price of a
// query per call. With 2 places 10.126 becomes 10.13.
Decimal TF_NotasFiscaisDevolucaoItensDetalhe::ArredondaValor(const Decimal& valor, int casas)
{
    auto q = NovaQuery({ "select round(:valor,:casas_decimais) valor from dual" },
        { { "valor", valor.toVariant() }, { "casas_decimais", casas } });
    q->Open();
    return q->Fields(0)->AsDecimal();
}

// The invoice's entry date; a list without one gives the return's issue date.
QDateTime TF_NotasFiscaisDevolucaoItensDetalhe::dataEntrada() const
{
    // FindField is used because the column may be missing from the list. A missing or empty entry
    // date falls through to the issue date; with neither, the result is an invalid QDateTime that
    // callers must allow for.
    for (const char* nome : { "DATA_ENTRADA", "DATA_EMISSAO" })
        if (const db::Field* f = nota().FindField(QString::fromLatin1(nome)); f && !f->IsNull())
            return f->AsDateTime();
    return {};
}

// Never returns: callers rely on the exception to stop, and have no return of their own after the
// call.
void TF_NotasFiscaisDevolucaoItensDetalhe::recusa(ui::DBEdit& edit, const QString& texto)
{
    ui::MessageDlg(texto, ui::mtError, ui::mbOK);
    if (edit.CanFocus())
        edit.SetFocus();
    throw ui::Abort();
}

// The DIEF operations as designed: a first empty row, then the exit operations that fit the
// local operation and the ST value.
void TF_NotasFiscaisDevolucaoItensDetalhe::FormCreate()
{
    // With type DE and operation S, an ST value of 150 offers code 1 and a value of 0 offers codes
    // 2, 3 and 4. Any other type or operation leaves just the empty row.
    qryDief.SQL().SetText(
        QStringLiteral("SELECT /*PRG #6754*/ NULL CODIGO, 'NULL' DESCRICAO FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO\n"
                       "  FROM NORVA_FIS.V_OP_ST_DIEF_SAIDA\n"
                       " WHERE :P_TIPO = 'DE' AND :P_OPERACAO = 'S'\n"
                       "   AND ((:P_VALOR > 0 AND CODIGO = 1) OR (:P_VALOR = 0 AND CODIGO IN (2, 3, 4)))"));
}

void TF_NotasFiscaisDevolucaoItensDetalhe::FormShow(ui::Component* Sender)
{
    // Clears what an earlier showing may have left, so that neither old codes nor old amounts are
    // compared with the new item.
    situacaoTributariaICMSAnterior.clear();
    situacaoTributariaPISCOFINSAnterior.clear();
    V_CodigoTipoTributacao = 0;
    Valor_Icms_Destacado_Nfe_Old = Valor_Icms_Destacado_Nfe_New = Decimal();
    v_aliquota_adrem_icms = v_indice_mistura = Decimal();
    FirstTabField = &DBEdit15;
    TF_DetailGrid5::FormShow(Sender);

    const QString cst = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    V_TributacaoMonofasica = icms_monofasico::CstDaLista(cst);
    Old_SituacaoTributariaIcms_015 = cst == QLatin1String("015");
    // The flag is dropped on the exception path as well; left set, it would keep verifica_situacao
    // from recomputing the bases in later edits.
    m_exibindo = true;
    try {
        situacaoDoItem();
    } catch (...) {
        m_exibindo = false;
        throw;
    }
    m_exibindo = false;
    if (!DBEdit25.Text().isEmpty())
        poeDescricao("DESCRICAO_SITUACAO_ICMS",
            BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Situacao_Tributaria"), QString(), cst));
    PageControl3.SetActivePage(&TabICMS);
    habilitarDIFAL();
    configurarDief(
        campo("OPERACAO")->Value(), campo("TIPO_NATUREZA")->Value(), campo("VALOR_ICMS_ST")->Value());
    // An item that already carries the mark shows the box even when the general setting is off, so
    // the mark stays visible.
    CkB_GeraEstornoDebito.SetVisible(
        Gera_Estorno_Debito_Indevido_Devolucao > 0 || campo("GERA_ESTORNO_DEBITO_INDEVIDO")->AsFloat() > 0);
    V_CodigoTipoTributacao = campo("CODIGO_TIPO_TRIBUTACAO_ICMS")->AsInteger();
    habilitaIcmsDestacado();
    m_entradasRegraDifal = entradasRegraDifal();

    // Each old and new pair starts out equal, so the item opens with no pending change in these
    // values.
    old_adRemICMSReten = adRemICMSReten_New = decimal("ADREMICMSRETEN");
    old_adRemICMSRet = adRemICMSRet_New = decimal("ADREMICMSRET");
    PercentualDestino_Old = PercentualDestino_New = decimal("PERCENTUAL_DESTINO");
    ConfiguraTributacaoMonofasica(produtoMonofasico());
    if (V_TributacaoMonofasica)
        buscaAdRem();
}

// Derives everything from the codes stored on the item, so a typed code must have reached its
// field before this is called.
void TF_NotasFiscaisDevolucaoItensDetalhe::situacaoDoItem()
{
    const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), pis);
}

item_saida::SituacaoIcms TF_NotasFiscaisDevolucaoItensDetalhe::leSituacaoIcms(const QString& codigo)
{
    // Null flags are read as 0. Since the steps below test for 1, a situation with unfilled flags
    // closes the edits concerned.
    return item_saida::LeSituacaoIcms(codigo,
        { "SELECT /*PRG #6752*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) T, NVL(CODIGO_TIPO_REDUCAO, 0) R,",
            "       NVL(DIFERIMENTO, 0) D, NVL(SUBSTITUICAO_TRIBUTARIA, 0) S",
            "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA", " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO" });
}

// This form's variant: no nature of revenue, the ST values are never zeroed, and the PIS/COFINS
// bases of an injunction supplier follow the highlighted ICMS.
void TF_NotasFiscaisDevolucaoItensDetalhe::verifica_situacao(
    const QString& icms, const QString&, const QString&, const QString& pis)
{
    const item_saida::SituacaoIcms s = leSituacaoIcms(icms);
    aplicaDiferimento(s);
    db::Field* tipo = campo("CODIGO_TIPO_TRIBUTACAO_ICMS");
    // The type is stored only when it is empty or different, so showing an item that already
    // agrees with its situation does not touch the record.
    if (tipo->IsNull() || tipo->AsInteger() != s.tipoTributacao)
        tipo->SetAsInteger(s.tipoTributacao);
    V_CodigoTipoTributacao = s.tipoTributacao;
    V_TributacaoMonofasica = icms_monofasico::CstDaLista(icms);
    aplicaPisCofins(pis);
    aplicaAliquotasIcms(s);
    aplicaIcmsSt(s);
    // The stored bases are the item's own while it is only shown.
    if (!m_exibindo)
        aplicaBasesLiminar();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaDiferimento(const item_saida::SituacaoIcms& s)
{
    // A deferring situation keeps the percentage already there; any other zeroes it and closes the
    // edit.
    if (s.diferimento != 1)
        zera({ "ICMS_DIFERIDO" });
    habilita(DBEditdiferido, s.diferimento == 1);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaPisCofins(const QString& pis)
{
    auto q = NovaQuery({ "SELECT /*PRG #6752*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) P",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                           " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO" },
        { { "CODIGO", pis } });
    q->Open();
    // A code that is blank or not in the table gives 0 and is handled as one that allows no rates.
    const int p = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("P"))->AsInteger();
    // Types 1 and 3 open both rate edits and keep the figures. With type 2, for example, the edits
    // close and rates and values of PIS and COFINS go to zero; the bases are not touched.
    const bool aliquotas = p == 1 || p == 3;
    habilita(DBEdit32, aliquotas);
    habilita(DBEdit35, aliquotas);
    if (!aliquotas)
        zera(
            { "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS" });
}

void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaAliquotasIcms(const item_saida::SituacaoIcms& s)
{
    if (s.tipoTributacao == 1) {
        habilita(DBEdit21, true);
        habilita(DBEdit30, s.tipoReducao != 0);
        // A taxed situation without a reduction type drops the reduction as well as closing its
        // edit, so no hidden percentage remains on the item.
        if (s.tipoReducao == 0)
            zera({ "REDUCAO_BASE_ICMS" });
        return;
    }
    habilita(DBEdit21, false);
    habilita(DBEdit30, false);
    zera({ "ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE" });
}

// A situation without substitution closes the ST edits and keeps their values.
void TF_NotasFiscaisDevolucaoItensDetalhe::aplicaIcmsSt(const item_saida::SituacaoIcms& s)
{
    bool abertos = false;
    if (s.substituicao == 1) {
        // The ST modality starts from the ordinary one, but a modality already chosen is not
        // overwritten.
        if (campo("MODALIDADE_ICMS_ST")->IsNull() && !campo("MODALIDADE_ICMS")->IsNull())
            campo("MODALIDADE_ICMS_ST")->SetValue(campo("MODALIDADE_ICMS")->Value());
        // Substitution alone is not enough: the edits open only when the tax type is also 1. A
        // situation with substitution and another type can still receive the modality above while
        // its edits stay closed.
        abertos = s.tipoTributacao == 1;
    }
    cxDBRadioGroup1.SetEnabled(abertos);
    for (ui::DBEdit* e : { &DBEdit22, &DBEdit41, &DBEdit23 })
        habilita(*e, abertos);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::configurarDief(
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto)
{
    const bool dentro = p_localOperacao.toString() == QLatin1String("DE");
    lkpcb_Dief.SetEnabled(dentro);
    // A DIEF operation chosen earlier does not apply outside DE, so it is removed, but only in
    // edit mode, because viewing must not write to the item.
    if (!dentro && emEdicao())
        poeDescricao("OPERACAO_ST_DIEF", QVariant());
    // The query is closed and reopened so that the list follows the new parameters. An ST value
    // that is empty or cannot be converted counts as 0 and so leads to codes 2, 3 and 4 rather
    // than 1.
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("P_OPERACAO"))->SetAsString(p_operacao.toString());
    qryDief.ParamByName(QStringLiteral("P_TIPO"))->SetAsString(p_localOperacao.toString());
    qryDief.ParamByName(QStringLiteral("P_VALOR"))
        ->SetAsDecimal(Decimal::fromVariant(p_valorImposto).value_or(Decimal()));
    qryDief.Open();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit25Enter(ui::Component*)
{
    situacaoTributariaICMSAnterior = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit29Enter(ui::Component*)
{
    situacaoTributariaPISCOFINSAnterior = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::b_situacao_ICMSClick(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit25, item(),
            QStringLiteral("SELECT /*PRG #6752*/ Descricao \"Descrição\", Codigo_Situacao_Tributaria "
                           "\"Situação Tributária\"   FROM NORVA_FIS.Situacao_Tributaria"),
            2, pgWordSearch))
        DBEdit25Exit(&DBEdit25);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::b_situacao_pisClick(ui::Component*)
{
    if (PesquisaItemSaida(DBEdit29, item(),
            QStringLiteral("SELECT /*PRG# 4489*/ Descricao \"Descrição\", Codigo_Situacao_pis_cofins "
                           "\"Situação Tributária\" \nFROM norva_fis.situacao_tributaria_pis_cofins"),
            2, pgSingle))
        DBEdit29Exit(&DBEdit29);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit25Exit(ui::Component*)
{
    // Typed text is pushed into the field first; the comparison below reads the field and would
    // otherwise still see the old code.
    if (DBEdit25.Modified() && emEdicao())
        DBEdit25.UpdateRecord();
    const QString codigo = campo("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    if (codigo == situacaoTributariaICMSAnterior)
        return;
    // The look-up and the refusal belong to editing, as they write the description. The steps
    // after this block also run outside edit mode, so each has to guard its own writes.
    if (emEdicao()) {
        const QVariant descricao = codigo.trimmed().isEmpty()
            ? QVariant()
            : BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                QStringLiteral("Codigo_Situacao_Tributaria"), QString(), codigo);
        poeDescricao("DESCRICAO_SITUACAO_ICMS", descricao);
        if (descricao.toString().isEmpty())
            recusa(DBEdit25, QStringLiteral("É necessário informar a situação tributária do ICMS!"));
    }
    ValidaAlteracaoSituacaoMonofasica();
    // Works from the field just updated and must precede the reduction's exit, which depends on
    // the edits and values the new situation leaves.
    situacaoDoItem();
    DBEdit30Exit(&DBEdit30);
    situacaoTributariaICMSAnterior = codigo;
    // Single-phase items finish here: the highlighted ICMS below belongs to the ordinary
    // calculation.
    if (icms_monofasico::CstDaLista(codigo)) {
        CarregaParametrosMonofasicos();
        CalculaIcmsMonofasico();
        return;
    }
    // The highlighted value restarts from the item's ICMS. It has to come after situacaoDoItem,
    // which may have zeroed VALOR_ICMS_NFE; copied earlier, it would keep the amount of the old
    // situation.
    if (emEdicao())
        poe("VALOR_ICMS_DESTACADO_NFE", decimal("VALOR_ICMS_NFE"));
    espelhaIcmsDestacado();
    habilitaIcmsDestacado();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit29Exit(ui::Component*)
{
    if (DBEdit29.Modified() && emEdicao())
        DBEdit29.UpdateRecord();
    const QString codigo = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    // A blank code is passed over without a message, unlike the ICMS one, and nothing is derived
    // from it.
    if (codigo == situacaoTributariaPISCOFINSAnterior || codigo.trimmed().isEmpty())
        return;
    const QVariant descricao = BuscaValorCampo(QStringLiteral("NORVA_FIS.Situacao_Tributaria_pis_cofins"),
        QStringLiteral("Descricao"), QStringLiteral("Codigo_Situacao_pis_cofins"), QString(), codigo);
    if (descricao.toString().isEmpty()) {
        // Both codes are emptied before the refusal, because recusa throws and nothing after it
        // would run. An unknown code therefore does not stay on the item.
        campo("SITUACAO_TRIBUTARIA_PIS")->Clear();
        campo("SITUACAO_TRIBUTARIA_COFINS")->Clear();
        recusa(DBEdit29, QStringLiteral("Situação Tributária Inválida."));
    }
    poeDescricao("DESCRICAO_SITUACAO_PIS", descricao);
    poeDescricao("ST_NOTA_ENTRADA_PIS_COFINS", codigo);
    situacaoTributariaPISCOFINSAnterior = codigo;
    // The new code is passed directly for both PIS and COFINS; verifica_situacao uses only the
    // last argument for the two taxes.
    verifica_situacao(campo("SITUACAO_TRIBUTARIA_ICMS")->AsString(),
        campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), codigo, codigo);
}
