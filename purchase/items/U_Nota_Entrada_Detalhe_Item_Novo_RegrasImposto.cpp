// The automatic entry taxes of the item form: whether they apply to the invoice, the rules applied
// to the item when its material is entered (each value through its own field, as if typed), the
// dialog of a missing rule and the rule viewer.

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/items/U_MsgRegraNaoLocalizada.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

namespace {

// Decides whether the entered invoice gets its taxes from rules, and if so locks the tax controls
// and fills them per item. ConfiguraImpostoEntradaAutomatico sets vImpostoEntradaAutomatico, which
// the value handlers also read. AplicaRegrasImpostoEntrada then finds the invoice's entity and
// runs the ICMS, IPI and PIS/COFINS groups in that order; each looks up one rule, writes its
// values to the item and leaves open the edits that the rule does not fill. The result is all or
// nothing: a failure or a missing rule clears the tax fields and returns false. The rule ids
// stored in the item are what the viewer opens later.
constexpr QStringView kErroRegraICMS
    = u"Ocorreu um erro ao buscar as Regras de Impostos de ICMS para entrada desse produto: ";
constexpr QStringView kErroRegraIPI
    = u"Ocorreu um erro ao buscar as Regras de impostos de IPI para entrada desse produto: ";
constexpr QStringView kErroRegraPISCOFINS
    = u"Ocorreu um erro ao buscar as Regras de impostos de PIS/COFINS para entrada desse produto: ";

// Zero counts as no value, the same as null or text that is not a number. A rule rate of 0 is
// therefore not written and its edit can stay open for typing.
bool positivo(const QVariant& v)
{
    return !v.isNull() && v.toDouble() > 0;
}

// Used for the situation codes, where positivo would be wrong: "00" is a real code and passes
// here, but its number is 0. Text of blanks alone does not pass.
bool temTexto(const QVariant& v)
{
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

// The integer a rule's flag holds as text; 0 when it is not a number.
int inteiroDe(const QVariant& v)
{
    bool ok = false;
    // The whole trimmed text must be an integer: " 1 " gives 1, while "1.0" or "S" fails the
    // conversion and gives 0, which the callers take as no credit.
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void habilita(ui::Control& c, bool habilitado)
{
    c.SetEnabled(habilitado);
}

double numeroDe(db::Dataset& d, const char* nome)
{
    // A missing field and a null one both give 0, so a caller cannot tell them from a stored zero.
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

QString textoDe(db::Dataset& d, const char* nome)
{
    const db::Field* f = d.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

} // namespace

// ---- Whether the rules apply

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraImpostoEntradaAutomatico()
{
    auto devolucao = NovaQuery({ "SELECT DEVOLUCAO FROM NORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                                   " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA" },
        { { "SEQUENCIAL_CATEGORIA_ENTRADA", numeroDe(cabecalho(), "SEQUENCIAL_CATEGORIA_ENTRADA") } });
    devolucao->Open();
    // The flag and the viewer button are switched off before any test, so each early return below
    // leaves the form in manual mode.
    vImpostoEntradaAutomatico = false;
    btnVisualizaRegrasImpostos.SetVisible(false);
    // A category marked as DEVOLUCAO takes no automatic rules. A category that is not found, or
    // whose mark is null or 0, goes on to the date tests.
    if (!devolucao->IsEmpty() && !devolucao->Fields(0)->IsNull() && devolucao->Fields(0)->AsFloat() != 0)
        return;
    vDataImpostoEntradaAutomatico = RegrasTributacaoAutomatica::RetornaInicioImpostoEntradaAutomatico();
    if (vDataImpostoEntradaAutomatico.isNull())
        return;
    // By day: an entry on the start day itself, at any hour, takes the rules.
    const db::Field* entrada = cabecalho().FindField(QStringLiteral("DATA_ENTRADA"));
    // An invoice without an entry date stays manual too.
    if (!entrada || entrada->IsNull()
        || entrada->AsDateTime().date() < vDataImpostoEntradaAutomatico.toDateTime().date())
        return;
    // While this is on, MarcaCreditosCusto leaves the credit boxes to the rules and
    // desbloqueiaSituacao090 does not open the rate and base.
    vImpostoEntradaAutomatico = true;
    btnVisualizaRegrasImpostos.SetVisible(true);
    BloqueiaCamposTributacao();
}

namespace {

// The edits, buttons and fields that the rules fill.
struct CampoTributacao {
    ui::Control* controle;
    const char* campo;
};

} // namespace

// Locks without touching values, so an item that already has its taxes keeps them on screen. The
// lock is also the starting state that the rule methods rely on: where a rule brings no value,
// some of them open the edit again and others leave it as it was set here.
void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaCamposTributacao()
{
    // The list type is spelled out because the controls are of different classes, and a plain
    // braced list could not deduce one common pointer type.
    for (ui::Control* c : std::initializer_list<ui::Control*> { &DBEdit18, &b_cfop, &DBEdit20, &b_STributaria,
             &DBEdit4, &DBEdit16, &edtIcmsDiferido, &DBEdit45, &DBEdit37, &Edt_AliquotaEstadoOrigem,
             &DBEditAliquotaST, &DbEdtAliquotaRedAproveitamentoICMSST, &DBLCBFormatoICMSST,
             &DBEditSituacaoIPI, &DBEdit5, &DBEditSituacaoPIS, &DBEdit53, &DBEdit54 }) {
        c->SetEnabled(false);
        c->SetColor(ui::clBtnFace);
    }
    for (ui::DBCheckBox* c : { &cbIcms, &cbIpi, &cbPis, &cbCofins, &CBICMSST, &cbxDifAliquota })
        c->SetEnabled(false);
}

// Undoes a rule set that was applied in part or refused: each listed field becomes null and its
// control is locked and greyed. Rows with a null control are fields that have no edit to lock
// here, such as the descriptions that go with a code.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaCamposTributacao()
{
    const CampoTributacao campos[] = { { &DBEdit18, "CODIGO_NATUREZA_OPERACAO" },
        { nullptr, "DESCRICAO_NATUREZA_OPERACAO" }, { &DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA" },
        { nullptr, "DESCRICAO_SITUACAO_TRIBUTARIA" }, { &DBEdit4, "ICMS" }, { &DBEdit16, "REDUCAO_ICMS" },
        { &edtIcmsDiferido, "ICMS_DIFERIDO" }, { &DBEdit45, "DIFERENCIAL_ALIQUOTA" },
        { &DBEdit37, "ALIQUOTA_ICMS_INTERNO" }, { &Edt_AliquotaEstadoOrigem, "ALIQUOTA_ESTADO_ORIGEM" },
        { &DBEditAliquotaST, "ALIQUOTA_ICMS_ST" },
        { &DbEdtAliquotaRedAproveitamentoICMSST, "ALIQUOTA_REDUCAO_ICMS_ST" },
        { &DBLCBFormatoICMSST, "FORMATO_ICMS_ST_RETIDO" }, { &DBEditSituacaoIPI, "SITUACAO_TRIBUTARIA_IPI" },
        { nullptr, "DESCRICAO_SITUACAO_IPI" }, { &DBEdit5, "IPI" }, { nullptr, "CODIGO_BASE_CREDITO" },
        { nullptr, "DESCRICAO_BASE_CREDITO" }, { nullptr, "CODIGO_TIPO_CREDITO" },
        { nullptr, "DESCRICAO_TIPO_CREDITO" }, { &DBEditSituacaoPIS, "SITUACAO_TRIBUTARIA_PIS" },
        { &DBEdit53, "ALIQUOTA_PERCENTUAL_PIS" }, { &DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS" },
        { nullptr, "PERCENTUAL_CREDITO_PRESUMIDO" } };
    for (const CampoTributacao& c : campos) {
        // A field that campo does not find is skipped, but its control is still locked.
        if (db::Field* f = campo(QString::fromLatin1(c.campo)))
            f->Clear();
        if (c.controle) {
            c.controle->SetEnabled(false);
            c.controle->SetColor(ui::clBtnFace);
        }
    }
    b_cfop.SetEnabled(false);
    b_STributaria.SetEnabled(false);
}

// ---- Applying the rules

void TF_Nota_Entrada_Detalhe_Item_Novo::digita(ui::DBEdit& edit, const QVariant& valor,
    void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component*),
    void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component*))
{
    (this->*entra)(&edit);
    // The entry handler has already kept the old value, so the exit handler can see the change.
    // With ICMS at 12 and a rule rate of 18, DBEdit4Enter keeps 12, the field takes 18, and
    // DBEdit4Exit finds them different, clears chkLiberadoICMS and has the ICMS value worked out
    // again.
    if (db::Field* f = edit.Field())
        f->SetValue(valor);
    // The exit handler is optional; the IPI situation code is entered without one.
    if (sai)
        (this->*sai)(&edit);
}

// The supplier comes first: the client code is looked up when the invoice has no supplier code, or
// has 0.
int TF_Nota_Entrada_Detalhe_Item_Novo::entidadeNota()
{
    const double fornecedor = numeroDe(cabecalho(), "CODIGO_FORNECEDOR");
    std::unique_ptr<db::Query> q;
    if (fornecedor != 0)
        q = NovaQuery(
            { "SELECT /*PRG #1757*/ E.ID_ENTIDADE FROM NORVA_VEN.ENTIDADE E, NORVA_MAT.FORNECEDOR F",
                " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :CODIGO" },
            { { "CODIGO", fornecedor } });
    else
        q = NovaQuery({ "SELECT /*PRG #1757*/ E.ID_ENTIDADE FROM NORVA_VEN.ENTIDADE E, NORVA_FIN.CLIENTE C",
                          " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = :CODIGO" },
            { { "CODIGO", numeroDe(cabecalho(), "CODIGO_CLIENTE") } });
    q->Open();
    // No row or a null id gives 0, and that 0 goes to the rule searches as it is.
    return q->IsEmpty() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsInteger();
}

namespace {

// A rule flag into its credit box: the integer of its text, always; a credit costs the item again.
template<typename Custo>
void credito(db::Field* f, ui::DBCheckBox& caixa, const QVariant& valor, Custo recalcula)
{
    const int n = inteiroDe(valor);
    // The flag is written before the cost is worked out, the same order creditoCusto keeps for a
    // click.
    if (f)
        f->SetAsInteger(n);
    // A flag of 0, or one that cannot be read, is stored as 0 without a new cost calculation.
    if (n > 0)
        recalcula();
    // Locked with or without a credit, unlike the IPI, PIS and COFINS boxes, which their methods
    // lock only on a credit.
    caixa.SetEnabled(false);
}

} // namespace

// Finds the ICMS rule by category, both states, establishment, tax regime, fiscal classification
// and entry day, then copies it value by value. When no rule is found it returns false before
// writing anything. The entity plays no part in this search; the parameter is there because the
// three group methods are called through one pointer type.
bool TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraICMS(int entidade)
{
    namespace p = regra_icms;
    db::Dataset& nota = cabecalho();
    const TRetornaRegra& r = m_regrasAutomaticas.BuscaRegraImpostoEntradaICMS(
        static_cast<int>(numeroDe(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")),
        textoDe(nota, "UF_CLIENTE_FORNECEDOR"), textoDe(nota, "UF_EMPRESA"),
        static_cast<int>(numeroDe(nota, "NATUREZA_ESTABELECIMENTO")),
        static_cast<int>(numeroDe(nota, "ENQUADRAMENTO")),
        static_cast<int>(numero(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))),
        nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date());
    (void)entidade;
    if (!RegraEncontrada(r))
        return false;
    // Writes straight to the field, without the entry and exit handlers that digita runs. Whatever
    // must follow the value has to be called explicitly.
    auto poe = [this](const char* nome, const QVariant& v) {
        if (db::Field* f = campo(QString::fromLatin1(nome)))
            f->SetValue(v);
    };
    auto custo = [this] { Valor_Unitario(nullptr); };
    // Kept with the item so that btnVisualizaRegrasImpostosClick can show the rule that was used.
    poe("ID_PARAMETRO_IMP_ENT_ICMS", r[p::kId]);
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    const bool cfop = positivo(r[p::kCfop]);
    if (cfop)
        digita(DBEdit18, r[p::kCfop], &F::DBEdit18Enter, &F::DBEdit18Exit);
    // Set after digita, so the rule has the last word on the lock whatever the exit handler did. A
    // CFOP from the rule locks both edit and button; without one, both open for typing.
    habilita(DBEdit18, !cfop);
    habilita(b_cfop, !cfop);
    const bool cst = temTexto(r[p::kSituacao]);
    // The code goes in as text, which keeps leading zeros such as those of "00".
    if (cst)
        digita(DBEdit20, r[p::kSituacao].toString(), &F::DBEdit20Enter, &F::DBEdit20Exit);
    habilita(DBEdit20, !cst);
    habilita(b_STributaria, !cst);
    const bool aliquota = positivo(r[p::kAliquota]);
    if (aliquota)
        digita(DBEdit4, r[p::kAliquota], &F::DBEdit4Enter, &F::DBEdit4Exit);
    habilita(DBEdit4, !aliquota);
    if (V_TributacaoMonofasica) {
        double adRem = 0;
        double indiceMistura = 0;
        BuscaAdRemCombustivel(adRem, indiceMistura,
            nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(),
            texto(QStringLiteral("CODIGO_MATERIAL")));
        poe("PERCENTUAL_INDICE_MISTURA", indiceMistura);
    }
    const bool reducao = positivo(r[p::kReducao]);
    if (reducao)
        digita(DBEdit16, r[p::kReducao], &F::DBEdit16Enter, &F::DBEdit16Exit);
    habilita(DBEdit16, !reducao);
    const bool diferimento = positivo(r[p::kDiferimento]);
    if (diferimento)
        poe("ICMS_DIFERIDO", r[p::kDiferimento]);
    habilita(edtIcmsDiferido, !diferimento);
    // The cost is called by hand because poe runs no exit handler. There is no else branch:
    // without a differential the edit keeps the state it had, and is not opened as the rate edits
    // above are. The origin-state and internal rates further down work the same way.
    if (positivo(r[p::kDiferencial])) {
        poe("DIFERENCIAL_ALIQUOTA", r[p::kDiferencial]);
        custo();
        habilita(DBEdit45, false);
    }
    const bool reducaoST = positivo(r[p::kStReducao]);
    if (reducaoST)
        poe("ALIQUOTA_REDUCAO_ICMS_ST", r[p::kStReducao]);
    habilita(DbEdtAliquotaRedAproveitamentoICMSST, !reducaoST);
    // The substitution rate is the MVA percentage (position 13), not the internal one (12).
    const bool aliquotaST = positivo(r[p::kStMva]);
    if (aliquotaST)
        poe("ALIQUOTA_ICMS_ST", r[p::kStMva]);
    habilita(DBEditAliquotaST, !aliquotaST);
    credito(campo(QStringLiteral("CREDITA_ICMS")), cbIcms, r[p::kCreditaIcms], custo);
    credito(campo(QStringLiteral("CREDITA_ICMS_ST")), CBICMSST, r[p::kCreditaIcmsSt], custo);
    credito(campo(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA")), cbxDifAliquota, r[p::kCreditaDiferencial],
        custo);
    // Written as the rule has it, even when null, and locked in both cases.
    poe("FORMATO_ICMS_ST_RETIDO", r[p::kFormatoStRetido]);
    habilita(DBLCBFormatoICMSST, false);
    if (positivo(r[p::kAliquotaOrigem])) {
        poe("ALIQUOTA_ESTADO_ORIGEM", r[p::kAliquotaOrigem]);
        habilita(Edt_AliquotaEstadoOrigem, false);
    }
    if (positivo(r[p::kAliquotaInterno])) {
        poe("ALIQUOTA_ICMS_INTERNO", r[p::kAliquotaInterno]);
        habilita(DBEdit37, false);
    }
    const std::pair<int, const char*> adRem[]
        = { { p::kMotivoAdRem, "MOTREDADREM" }, { p::kAdRemRetencao, "ADREMICMSRETEN" },
              { p::kAdRemRetido, "ADREMICMSRET" }, { p::kPercentualDestino, "PERCENTUAL_DESTINO" } };
    // These fields have no control to lock here. A null or zero position leaves the field as it
    // was.
    for (const auto& [posicao, nome] : adRem)
        if (positivo(r[posicao]))
            poe(nome, r[posicao]);
    return true;
}

// Finds the IPI rule by category, fiscal classification, entity and entry day. As with ICMS, a
// rule that is not found returns false with the item untouched.
bool TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraIPI(int entidade)
{
    namespace p = regra_ipi;
    db::Dataset& nota = cabecalho();
    const TRetornaRegra& r = m_regrasAutomaticas.BuscaRegraImpostoEntradaIPI(
        static_cast<int>(numeroDe(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")),
        static_cast<int>(numero(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))), entidade,
        nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date());
    if (!RegraEncontrada(r))
        return false;
    using F = TF_Nota_Entrada_Detalhe_Item_Novo;
    if (db::Field* f = campo(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI")))
        f->SetValue(r[p::kId]);
    const bool cst = temTexto(r[p::kSituacao]);
    if (cst)
        digita(DBEditSituacaoIPI, r[p::kSituacao].toString(), &F::DBEditSituacaoIPIEnter, nullptr);
    habilita(DBEditSituacaoIPI, !cst);
    const bool aliquota = positivo(r[p::kAliquota]);
    // DBEdit5Exit compares the new rate with the one DBEdit5Enter kept, has the IPI value worked
    // out and then the unit cost.
    if (aliquota)
        digita(DBEdit5, r[p::kAliquota], &F::DBEdit5Enter, &F::DBEdit5Exit);
    habilita(DBEdit5, !aliquota);
    const int creditaIpi = inteiroDe(r[p::kCreditaIpi]);
    if (db::Field* f = campo(QStringLiteral("CREDITA_IPI")))
        f->SetAsInteger(creditaIpi);
    // The cost runs again after the flag is in the field, even if the rate has just triggered it,
    // because that earlier run came before the flag was written.
    if (creditaIpi > 0) {
        Valor_Unitario(nullptr);
        cbIpi.SetEnabled(false);
    }
    return true;
}

// Finds the PIS/COFINS rule by category, fiscal classification, tax regime, entity and entry day.
// Its values go straight to the fields, with no edit handlers, so the unit cost is recalculated
// here only through the two credits at the end.
bool TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraPISCOFINS(int entidade)
{
    namespace p = regra_piscofins;
    db::Dataset& nota = cabecalho();
    const TRetornaRegra& r = m_regrasAutomaticas.BuscaRegraImpostoEntradaPISCOFINS(
        static_cast<int>(numeroDe(nota, "SEQUENCIAL_CATEGORIA_ENTRADA")),
        static_cast<int>(numero(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))),
        static_cast<int>(numeroDe(nota, "ENQUADRAMENTO")), entidade,
        nota.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date());
    if (!RegraEncontrada(r))
        return false;
    auto poe = [this](const char* nome, const QVariant& v) {
        if (db::Field* f = campo(QString::fromLatin1(nome)))
            f->SetValue(v);
    };
    poe("ID_PARAMETRO_IMP_ENT_PISCOFINS", r[p::kId]);
    // The two credit codes have no control to open or lock, so a code the rule lacks simply leaves
    // the field alone.
    if (positivo(r[p::kBaseCredito]))
        poe("CODIGO_BASE_CREDITO", r[p::kBaseCredito]);
    if (positivo(r[p::kTipoCredito]))
        poe("CODIGO_TIPO_CREDITO", r[p::kTipoCredito]);
    const bool cst = temTexto(r[p::kSituacao]);
    if (cst)
        poe("SITUACAO_TRIBUTARIA_PIS", r[p::kSituacao].toString());
    habilita(DBEditSituacaoPIS, !cst);
    const bool pis = positivo(r[p::kAliquotaPis]);
    if (pis)
        poe("ALIQUOTA_PERCENTUAL_PIS", r[p::kAliquotaPis]);
    habilita(DBEdit53, !pis);
    const bool cofins = positivo(r[p::kAliquotaCofins]);
    if (cofins)
        poe("ALIQUOTA_PERCENTUAL_COFINS", r[p::kAliquotaCofins]);
    habilita(DBEdit54, !cofins);
    const std::pair<ui::DBCheckBox*, int> creditos[]
        = { { &cbPis, p::kCreditaPis }, { &cbCofins, p::kCreditaCofins } };
    for (const auto& [caixa, posicao] : creditos) {
        const int n = inteiroDe(r[posicao]);
        // The target field comes from the box's own binding, so an unbound box is skipped but a
        // credit still recalculates the cost and locks it.
        if (db::Field* f = caixa->Field())
            f->SetAsInteger(n);
        if (n > 0) {
            Valor_Unitario(nullptr);
            caixa->SetEnabled(false);
        }
    }
    return true;
}

// Returns true only when all three rules were found and applied. A failure stops the groups that
// follow, while a missing rule does not, so the dialog can name every missing one together. With
// ICMS and PIS/COFINS found and IPI missing, ChamaTela gets false, true, false; the values already
// written are then cleared and the result is false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::AplicaRegrasImpostoEntrada()
{
    const int entidade = entidadeNota();
    // Each group: its rule found, or its failure shown with the fixed text and the failure's own.
    auto grupo = [this, entidade](bool (TF_Nota_Entrada_Detalhe_Item_Novo::*aplica)(int), QStringView erro,
                     bool focaMaterial, bool& encontrada) {
        // The lambda's own result says whether the group ran without failing; whether a rule was
        // found goes out through encontrada. A missing rule is thus true with encontrada false.
        try {
            encontrada = (this->*aplica)(entidade);
            return true;
        } catch (const ui::Abort&) {
            ui::MessageDlg(erro.toString() + QLatin1Char('\n'), ui::mtError, ui::mbOK);
        } catch (const std::exception& e) {
            ui::MessageDlg(
                erro.toString() + QLatin1Char('\n') + QString::fromUtf8(e.what()), ui::mtError, ui::mbOK);
        }
        // The failure may come after some values were written, and earlier groups may have filled
        // theirs, so the whole set is cleared.
        LimpaCamposTributacao();
        // A failure in the IPI group leaves the focus where it is; the other two send it back to
        // DBEdit1.
        if (focaMaterial && DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        return false;
    };
    bool icms = false;
    bool ipi = false;
    bool pisCofins = false;
    if (!grupo(&TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraICMS, kErroRegraICMS, true, icms)
        || !grupo(&TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraIPI, kErroRegraIPI, false, ipi)
        || !grupo(
            &TF_Nota_Entrada_Detalhe_Item_Novo::aplicaRegraPISCOFINS, kErroRegraPISCOFINS, true, pisCofins))
        return false;
    if (icms && ipi && pisCofins) {
        // Left until all three groups are in, so it does not run for a rule set that is about to
        // be cleared.
        if (V_TributacaoMonofasica)
            AtualizaValoresAdRem();
        return true;
    }
    {
        TF_MsgRegraNaoLocalizada F_MsgRegraNaoLocalizada(this, cabecalho(), item());
        F_MsgRegraNaoLocalizada.ChamaTela(!icms, !ipi, !pisCofins);
    }
    // The groups that did find a rule have filled their fields, so these are emptied as well
    // before the material is asked for again.
    LimpaCamposTributacao();
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    return false;
}

// Opens the viewer on the three rule ids that the group methods stored in the current item.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(ui::Component*)
{
    F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(numero(QStringLiteral("id_parametro_imp_ent_icms")),
        numero(QStringLiteral("id_parametro_imp_ent_ipi")),
        numero(QStringLiteral("id_parametro_imp_ent_piscofins")));
}
