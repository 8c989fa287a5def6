/*
 * Carries tax rules over to an invoice item's dataset row and its edit controls. The Le functions
 * fetch flags and columns by query, and the Aplica functions turn them into field values and into
 * enabled or greyed edits: the result of LeSituacaoIcms drives both AplicaDiferimento and
 * AplicaIcmsSt. Numeric writes mostly go through Poe and Zera, which skip a field that needs no
 * change. The CFOP and fiscal benefit look-ups only read and hand their findings to the caller.
 * Nothing is kept here between calls; the state is in the datasets and controls passed in.
 */
#include "sales/items/RotinasItemSaida.h"

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DetailGridComum.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RegrasCfop.h"

namespace item_saida {

namespace {

bool emEdicao(db::Dataset& item)
{
    return detailgrid::EmEdicao(item);
}

} // namespace

db::Field* Campo(db::Dataset& item, const char* nome)
{
    return item.FieldByName(QString::fromLatin1(nome));
}

// Null is tested apart because an empty field reads as 0: without that test, writing 0 to an empty
// field would be taken for no change. An equal value is not assigned again. The function does not
// put the dataset into edit state.
void Poe(db::Dataset& item, const char* nome, const Decimal& valor)
{
    db::Field* f = Campo(item, nome);
    if (f->IsNull() || f->AsDecimal() != valor)
        f->SetAsDecimal(valor);
}

// Empty fields stay empty, which is why null is filtered out here: Poe alone would turn each null
// into a stored 0.
void Zera(db::Dataset& item, std::initializer_list<const char*> nomes)
{
    for (const char* n : nomes)
        if (!Campo(item, n)->IsNull())
            Poe(item, n, Decimal());
}

void Habilita(ui::DBEdit& edit, bool habilitado, ui::TColor cinza)
{
    edit.SetEnabled(habilitado);
    edit.SetColor(habilitado ? ui::clWindow : cinza);
}

SituacaoIcms LeSituacaoIcms(const QString& codigo)
{
    // Supplies the standard query. Callers of the other overload may bring their own, provided it
    // binds :CODIGO and returns the columns T, R, S and D.
    return LeSituacaoIcms(codigo,
        { "SELECT /*PRG #6754*/ CODIGO_SITUACAO_TRIBUTARIA, NVL(CODIGO_TIPO_TRIBUTACAO, 0) T,",
            "       NVL(CODIGO_TIPO_REDUCAO, 0) R, NVL(SUBSTITUICAO_TRIBUTARIA, 0) S,",
            "       NVL(DIFERIMENTO, 0) D", "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA",
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO" });
}

SituacaoIcms LeSituacaoIcms(const QString& codigo, std::initializer_list<const char*> sql)
{
    SituacaoIcms s;
    // A blank code skips the query. The zeros returned here, as for an unknown code, lead
    // AplicaDiferimento and AplicaIcmsSt into their disabling branches.
    if (codigo.trimmed().isEmpty())
        return s;
    auto q = NovaQuery(sql, { { "CODIGO", codigo } });
    q->Open();
    if (q->IsEmpty())
        return s;
    s.tipoTributacao = q->FieldByName(QStringLiteral("T"))->AsInteger();
    s.tipoReducao = q->FieldByName(QStringLiteral("R"))->AsInteger();
    s.substituicao = q->FieldByName(QStringLiteral("S"))->AsInteger();
    s.diferimento = q->FieldByName(QStringLiteral("D"))->AsInteger();
    return s;
}

void AplicaDiferimento(
    db::Dataset& item, ui::DBEdit& diferido, const SituacaoIcms& s, const Decimal& diferidoGrupo)
{
    // A situation without deferral must not keep a percentage from the previous one, so the field
    // is zeroed as well as closed.
    if (s.diferimento != 1) {
        Zera(item, { "ICMS_DIFERIDO" });
        Habilita(diferido, false, ui::clMenu);
        return;
    }
    // The group's percentage is only a suggestion for an item that has none: with a group value of
    // 33, a field at 0 becomes 33, but a field at 20 keeps 20.
    Habilita(diferido, true, ui::clMenu);
    // An empty deferral reads as 0; the group's 0 leaves it as it is.
    if (Campo(item, "ICMS_DIFERIDO")->AsDecimal() == Decimal() && diferidoGrupo != Decimal())
        Poe(item, "ICMS_DIFERIDO", diferidoGrupo);
}

void AplicaPisCofins(
    db::Dataset& item, ui::DBEdit& aliquotaPis, ui::DBEdit& aliquotaCofins, const QString& situacaoPis)
{
    auto q = NovaQuery({ "SELECT /*PRG #6754*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) P",
                           "  FROM NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                           " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO" },
        { { "CODIGO", situacaoPis } });
    q->Open();
    // An unknown situation code counts as type 0, which closes both rates and zeroes them together
    // with their amounts. Types 1 and 3 leave the current values alone.
    const int p = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("P"))->AsInteger();
    const bool aliquotas = p == 1 || p == 3;
    Habilita(aliquotaPis, aliquotas, ui::clBtnFace);
    Habilita(aliquotaCofins, aliquotas, ui::clBtnFace);
    if (!aliquotas)
        Zera(item,
            { "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS" });
}

void AplicaNaturezaReceita(
    ContextoNotaSaida& nota, db::Dataset& item, ui::DBEdit& natureza, ui::SpeedButton& botao)
{
    // Only the answer "O" opens the edit and its button; any other answer closes them and empties
    // the fields.
    const bool obrigatoria
        = nota.obrigaNaturezaReceitaNTributada(Campo(item, "SITUACAO_TRIBUTARIA_PIS")->AsString())
        == QLatin1String("O");
    Habilita(natureza, obrigatoria, ui::clMenu);
    botao.SetEnabled(obrigatoria);
    if (obrigatoria)
        return;
    // Id, code and description describe one revenue nature, so they are emptied together; a
    // leftover id would point to a nature no longer shown.
    for (const char* c :
        { "ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" })
        PoeDescricaoItemSaida(item, QString::fromLatin1(c), QVariant());
}

// There are three outcomes. Without substitution everything is closed and zeroed, the ST base
// included. With a taxed substitution the edits open and the amounts stay. With a non-taxed one
// the edits close, and the rate and value are zeroed.
void AplicaIcmsSt(db::Dataset& item, const SituacaoIcms& s, const ControlesIcmsSt& c)
{
    // Each clearing also takes the reduction field and, where the caller names one, the annulment
    // field. campoAnulacao may be null for an item that has no such field.
    const auto zera = [&item, &c](std::initializer_list<const char*> nomes) {
        Zera(item, nomes);
        Zera(item, { c.campoReducao });
        if (c.campoAnulacao)
            Zera(item, { c.campoAnulacao });
    };
    // The reduction edit is switched separately because in the taxed case it follows its own
    // condition, tipoReducao.
    const auto abre = [&c](bool habilitado) {
        for (ui::DBEdit* e : c.dados)
            Habilita(*e, habilitado, ui::clInactiveBorder);
        c.modalidade->SetEnabled(habilitado);
    };
    if (s.substituicao != 1) {
        abre(false);
        Habilita(*c.reducao, false, ui::clInactiveBorder);
        zera({ "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST" });
        return;
    }
    // The ST modality takes the ICMS one as a default only while it is empty, so a modality
    // already chosen survives a new run.
    if (Campo(item, "MODALIDADE_ICMS_ST")->IsNull() && !Campo(item, "MODALIDADE_ICMS")->IsNull())
        Campo(item, "MODALIDADE_ICMS_ST")->SetValue(Campo(item, "MODALIDADE_ICMS")->Value());
    if (s.tipoTributacao == 1) {
        // With tipoReducao 0 the base takes no reduction, so the percentage is zeroed even though
        // the other ST edits open.
        const bool reducao = s.tipoReducao != 0;
        Habilita(*c.reducao, reducao, ui::clInactiveBorder);
        if (!reducao)
            Zera(item, { c.campoReducao });
        abre(true);
        return;
    }
    // A non-taxed substitution keeps the ST base.
    abre(false);
    Habilita(*c.reducao, false, ui::clInactiveBorder);
    zera({ "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST" });
}

ClienteIcms LeClienteIcms(double codigoCliente)
{
    auto cliente
        = NovaQuery({ "SELECT /*PRG #6754*/ NVL(E.SIMPLES_NACIONAL, 0) SIMPLES_NACIONAL,",
                        "       NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL",
                        "  FROM NORVA_FIN.CLIENTE C, NORVA_VEN.ENTIDADE E",
                        " WHERE E.ID_ENTIDADE = C.ID_ENTIDADE", "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE" },
            { { "CODIGO_CLIENTE", codigoCliente } });
    cliente->Open();
    // Both flags start as false, so a customer that is not found is treated as neither Simples
    // Nacional nor final consumer.
    ClienteIcms flags;
    if (!cliente->IsEmpty()) {
        flags.simplesNacional = cliente->FieldByName(QStringLiteral("SIMPLES_NACIONAL"))->AsInteger() == 1;
        flags.consumidorFinal = cliente->FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger() == 1;
    }
    return flags;
}

// The caller's origem is glued directly behind the alias IG, so it must begin with white space or
// a comma. It brings the joins and conditions, and each entry in parametros must name a parameter
// of the finished SQL. Only the first row is read, so the conditions should narrow the result to
// one group row.
std::optional<GrupoIcms> LeGrupoIcms(
    const QString& origem, std::initializer_list<ParametroConsulta> parametros)
{
    auto q = NovaQuery();
    q->SQL().SetText(
        QStringLiteral("SELECT /*PRG #6754*/ IG.ICMS_DIFERIDO, IG.ICMS_DIFERIDO_SIMPLES_NACIONAL,\n"
                       "       IG.ICMS_DIFERIDO_CONSUMIDOR_FINAL, IG.POSSUI_EXCEC_SIMPLES_NACIONAL,\n"
                       "       IG.REDUCAO, IG.REDUCAO_SIMPLES_NACIONAL, IG.REDUCAO_CONSUMIDOR_FINAL\n"
                       "  FROM NORVA_VEN.ITEM_GRUPO_ICMS IG")
        + origem);
    for (const ParametroConsulta& p : parametros)
        q->ParamByName(QString::fromLatin1(p.nome))->SetValue(p.valor);
    q->Open();
    // No row is reported as nullopt, which keeps it apart from a row whose columns are null.
    if (q->IsEmpty())
        return std::nullopt;
    // The raw variant is handed on instead of a number, because DiferidoDoGrupo and ReducaoDoGrupo
    // must still see whether the final consumer column is null.
    const auto coluna = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->Value(); };
    // The values are matched to the GrupoIcms members by position, and all of them are QVariant,
    // so a changed order would compile and silently mix up the percentages. The order here must
    // follow the declaration.
    return GrupoIcms { coluna("POSSUI_EXCEC_SIMPLES_NACIONAL"), coluna("ICMS_DIFERIDO_SIMPLES_NACIONAL"),
        coluna("ICMS_DIFERIDO"), coluna("ICMS_DIFERIDO_CONSUMIDOR_FINAL"), coluna("REDUCAO_SIMPLES_NACIONAL"),
        coluna("REDUCAO_CONSUMIDOR_FINAL"), coluna("REDUCAO") };
}

// One half reads a customer, the other a supplier, and each is switched on by its own code being
// above 0; the caller binds 0 for the one not wanted, as two positive codes could return two rows.
// The CASE order matters: a non-contributor or the state 'EX' gives 9 before the registration is
// looked at. For types J and F a blank registration counts as 'ISENTO' and gives 2, any other
// gives 1. A supplier always has CONSUMIDOR_FINAL 0.
QString SqlEntidade()
{
    return QStringLiteral(
        "SELECT /*PRG #4489*/ CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 THEN 9\n"
        "            WHEN E.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO IN ('J', 'F') AND NVL(TRIM(E.RG_INSCRICAO), 'ISENTO') = 'ISENTO' THEN 2\n"
        "            WHEN E.TIPO IN ('J', 'F') THEN 1 ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, NVL(C.CONSUMIDOR_FINAL, 0) "
        "CONSUMIDOR_FINAL\n"
        "  FROM NORVA_VEN.ENTIDADE E, NORVA_FIN.CLIENTE C\n"
        " WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND :CODIGO_CLIENTE > 0 AND C.CODIGO_CLIENTE = "
        ":CODIGO_CLIENTE\n"
        "UNION ALL\n"
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 THEN 9\n"
        "            WHEN E.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO IN ('J', 'F') AND NVL(TRIM(E.RG_INSCRICAO), 'ISENTO') = 'ISENTO' THEN 2\n"
        "            WHEN E.TIPO IN ('J', 'F') THEN 1 ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, 0 CONSUMIDOR_FINAL\n"
        "  FROM NORVA_VEN.ENTIDADE E, NORVA_MAT.FORNECEDOR F\n"
        " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND :CODIGO_FORNECEDOR > 0 AND F.CODIGO_FORNECEDOR = "
        ":CODIGO_FORNECEDOR");
}

// Sets the text whose parameters ConfiguraDief binds, so it has to run first. The NULL row is
// there under all conditions, which lets the combo show an empty choice. For 'DE' and 'S', a tax
// value above 0 adds code 1 and a value of exactly 0 adds codes 2, 3 and 4; a negative value adds
// none.
void MontaDief(db::Query& qryDief)
{
    qryDief.SQL().SetText(
        QStringLiteral("SELECT /*PRG #6754*/ NULL CODIGO, 'NULL' DESCRICAO FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO\n"
                       "  FROM NORVA_FIS.V_OP_ST_DIEF_SAIDA\n"
                       " WHERE :P_TIPO = 'DE' AND :P_OPERACAO = 'S'\n"
                       "   AND ((:P_VALOR > 0 AND CODIGO = 1) OR (:P_VALOR = 0 AND CODIGO IN (2, 3, 4)))"));
}

void ConfiguraDief(db::Dataset& item, ui::DBLookupComboBox& combo, db::Query& qryDief,
    const QVariant& p_operacao, const QVariant& p_localOperacao, const QVariant& p_valorImposto)
{
    const bool dentro = p_localOperacao.toString() == QLatin1String("DE");
    combo.SetEnabled(dentro);
    // The stored operation is dropped outside the state, but only while the row is being edited,
    // so that merely browsing does not change data.
    if (!dentro && emEdicao(item))
        PoeDescricaoItemSaida(item, QStringLiteral("OPERACAO_ST_DIEF"), QVariant());
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("P_OPERACAO"))->SetAsString(p_operacao.toString());
    qryDief.ParamByName(QStringLiteral("P_TIPO"))->SetAsString(p_localOperacao.toString());
    // An empty tax value is bound as 0, not null: a null would satisfy neither comparison in the
    // query and leave only the NULL row.
    qryDief.ParamByName(QStringLiteral("P_VALOR"))
        ->SetAsDecimal(Decimal::fromVariant(p_valorImposto).value_or(Decimal()));
    qryDief.Open();
}

void CalculaPisCofins(
    db::Dataset& item, const char* base, const char* aliquota, const char* valor, bool soComValores)
{
    if (!emEdicao(item))
        return;
    const Decimal b = Campo(item, base)->AsDecimal();
    const Decimal a = Campo(item, aliquota)->AsDecimal();
    // With soComValores a missing base or rate leaves the current amount alone; without it the
    // product is written even when it is 0. Base 200 at 1.65 gives 3.30.
    if (soComValores && (b <= Decimal() || a <= Decimal()))
        return;
    Poe(item, valor, ValorPisCofins(b, a));
}

bool PesquisaNaturezaReceita(db::Dataset& item, ui::DBEdit& natureza)
{
    if (natureza.CanFocus())
        natureza.SetFocus();
    const QString sql
        = QStringLiteral("SELECT /*PRG #6754*/ codigo_natureza_receita \"Código\", descricao \"Descrição\"\n"
                         "  FROM norva_fis.natureza_receita_pis_cofins\n"
                         " WHERE codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins");
    // The search offers only the natures that belong to the item's current PIS situation, the same
    // restriction SaiNaturezaReceita applies when it looks the code up again.
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 1, 1, pgWordSearch, QString(),
        { { QStringLiteral("codigo_situacao_pis_cofins"),
            Campo(item, "SITUACAO_TRIBUTARIA_PIS")->AsString() } });
    if (escolhido.isNull())
        return false;
    // Edit state is entered only after a choice was made, so a search without a result leaves the
    // row untouched.
    if (!emEdicao(item))
        item.Edit();
    // Only the code is written here. Its id and description are filled in by SaiNaturezaReceita,
    // which looks them up from this field.
    Campo(item, "CODIGO_NATUREZA_RECEITA")->SetValue(escolhido);
    return true;
}

void SaiNaturezaReceita(db::Dataset& item, ui::DBEdit& natureza)
{
    if (!emEdicao(item))
        return;
    // Text still held in the edit has to reach the field first, because the look-up below reads
    // the field and not the control.
    if (natureza.Modified())
        natureza.UpdateRecord();
    // The query stays null for an empty code, so an empty code and an unknown one both end in the
    // clearing below. The pointer must therefore be tested before IsEmpty.
    std::unique_ptr<db::Query> q;
    if (!Campo(item, "CODIGO_NATUREZA_RECEITA")->IsNull()) {
        q = NovaQuery({ "SELECT /*PRG #6754*/ id_natureza_receita_pis_cofins, descricao",
                          "  FROM norva_fis.natureza_receita_pis_cofins",
                          " WHERE codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins",
                          "   AND codigo_natureza_receita = :codigo_natureza_receita" },
            { { "codigo_situacao_pis_cofins", Campo(item, "SITUACAO_TRIBUTARIA_PIS")->AsString() },
                { "codigo_natureza_receita", Campo(item, "CODIGO_NATUREZA_RECEITA")->AsString() } });
        q->Open();
    }
    if (q && !q->IsEmpty()) {
        // The columns are read by position, so the id must stay first and the description second
        // in the SELECT.
        PoeDescricaoItemSaida(item, QStringLiteral("ID_NATUREZA_RECEITA_PIS_COFINS"), q->Fields(0)->Value());
        PoeDescricaoItemSaida(item, QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"), q->Fields(1)->Value());
        return;
    }
    // A code that does not exist for the PIS situation is removed too, not just its id and
    // description.
    for (const char* c :
        { "ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC" })
        PoeDescricaoItemSaida(item, QString::fromLatin1(c), QVariant());
}

NaturezaSaida VerificaCfop(ContextoNotaSaida& nota, const QString& ufNota, double codigo)
{
    NaturezaSaida n;
    auto natureza = NovaQuery(
        { "SELECT /*PRG #6754*/ TIPO_NATUREZA, NOME, OPERACAO", "  FROM NORVA_MAT.NATUREZA_OPERACAO",
            " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO", "   AND OPERACAO = 'S'" },
        { { "CODIGO", codigo } });
    natureza->Open();
    if (natureza->IsEmpty()) {
        // A nature that is not found returns with only recusa set; tipo, nome and operacao stay
        // unset.
        n.recusa = QStringLiteral("Natureza de Operação inexistente !");
        return n;
    }
    n.tipo = natureza->FieldByName(QStringLiteral("TIPO_NATUREZA"))->Value();
    n.nome = natureza->FieldByName(QStringLiteral("NOME"))->Value();
    n.operacao = natureza->FieldByName(QStringLiteral("OPERACAO"))->Value();
    // The state rule runs only when the document model validates CFOPs. Its refusal comes back
    // together with the nature's data, so the caller has to look at recusa and not at whether nome
    // is filled.
    if (nota.ValidaCfop() == 1)
        n.recusa = cfop_saida::Recusa(nota.NotaSaida().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(),
            ufNota, n.tipo.toString());
    return n;
}

// Runs habilitaDifal after the check whether that succeeds or throws, so the DIFAL controls are
// brought up to date even after a refusal. The original exception then travels on to the caller.
// The normal call stands outside the try, so an exception from habilitaDifal itself does not make
// it run a second time.
void ValidaCfopEHabilitaDifal(
    const std::function<void()>& validaCfop, const std::function<void()>& habilitaDifal)
{
    try {
        validaCfop();
    } catch (...) {
        habilitaDifal();
        throw;
    }
    habilitaDifal();
}

bool CarregaBeneficioFiscal(db::Dataset& nota, const QString& codigoProduto, BeneficioFiscal& beneficio)
{
    QString destino;
    // Fills destino from the note's customer; the query then needs it, together with the note's
    // order category, to find the group row of the product.
    RetornaRegiaoUFCliente(destino, nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    auto q = NovaQuery(
        { "SELECT /*PRG #6754*/ NVL(B.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33,",
            "       B.ALIQUOTA_BENEFICIO_FISCAL, B.REDUCAO_BENEFICIO_FISCAL, B.CODIGO_AJUSTE",
            "  FROM NORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B, NORVA_VEN.ITEM_GRUPO_ICMS IG, NORVA_VEN.PRODUTO "
            "P",
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
            "   AND IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS", "   AND IG.DESTINO = :DESTINO",
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND B.ID_ITEM_GRUPO_ICMS = IG.ID_ITEM_GRUPO_ICMS", "   AND B.BENEFICIO_FISCAL = 'ID'" },
        { { "CODIGO_PRODUTO", codigoProduto }, { "DESTINO", destino },
            { "SEQUENCIAL_CATEGORIA_PEDIDO",
                nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat() } });
    q->Open();
    // On false, beneficio is left as the caller passed it, so its values count only after true.
    if (q->IsEmpty())
        return false;
    beneficio.possuiResolucao = q->FieldByName(QStringLiteral("POSSUI_RESOLUCAO_SEFAZ_33"))->AsInteger();
    beneficio.aliquota = q->FieldByName(QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL"))->AsDecimal();
    beneficio.reducao = q->FieldByName(QStringLiteral("REDUCAO_BENEFICIO_FISCAL"))->AsDecimal();
    // The adjustment code is handed on only with the resolution flag; otherwise it is empty, and
    // AplicaDesoneracao turns an empty code into null when it writes one.
    beneficio.codigoAjuste = beneficio.possuiResolucao != 0
        ? q->FieldByName(QStringLiteral("CODIGO_AJUSTE"))->AsString()
        : QString();
    return true;
}

bool EmpresaPossuiBeneficio(const QString& situacao, double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #6754*/ 1 FROM norva_fis.empresa_beneficio_icms",
                           " WHERE codigo_empresa = :codigo_empresa",
                           "   AND codigo_situacao_tributaria = :codigo_situacao_tributaria" },
        { { "codigo_empresa", empresa }, { "codigo_situacao_tributaria", situacao } });
    q->Open();
    // The row's existence is the whole answer; the selected 1 is never read.
    return !q->IsEmpty();
}

// Does not return normally. The message and the focus change come before the throw, since nothing
// after it would run, and the Abort then ends the caller's operation unless it is caught.
void RecusaAliquotaDesoneracao(ui::DBEdit& aliquota)
{
    ui::MessageDlg(
        QStringLiteral("A alíquota de desoneração deve ser menor que 100%!"), ui::mtError, ui::mbOK);
    if (aliquota.CanFocus())
        aliquota.SetFocus();
    throw ui::Abort();
}

// Clearing takes the motive and code along even when the amount was already 0, so that none is
// left over from an earlier calculation.
void AplicaDesoneracao(db::Dataset& item, const char* campoValor, const desoneracao_icms::Resultado& r,
    const QString& codigoAjuste)
{
    if (r.limpa) {
        // Only an amount above 0 is overwritten, so an empty amount stays empty instead of
        // becoming 0.
        if (Campo(item, campoValor)->AsDecimal() > Decimal())
            Poe(item, campoValor, Decimal());
        PoeDescricaoItemSaida(item, QStringLiteral("MOTIVO_DESONERACAO_ICMS"), QVariant());
        PoeDescricaoItemSaida(item, QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"), QVariant());
        return;
    }
    // Without a value in r the amount already in the field stays, and the test below judges that
    // amount.
    if (r.valor)
        Poe(item, campoValor, *r.valor);
    // A motive goes only with a positive amount. With motive 0, or an amount of 0 or less, the
    // motive and code fields are left as they are.
    if (r.motivo == 0 || Campo(item, campoValor)->AsDecimal() <= Decimal())
        return;
    Poe(item, "MOTIVO_DESONERACAO_ICMS", Decimal(r.motivo));
    // An empty adjustment code is written as null, which removes one stored earlier; when r.codigo
    // is not set, the stored code is not touched at all.
    if (r.codigo)
        PoeDescricaoItemSaida(item, QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"),
            codigoAjuste.isEmpty() ? QVariant() : QVariant(codigoAjuste));
}

} // namespace item_saida
