/*
 * Wraps the Oracle statements and package calls behind closing and reopening an incoming invoice,
 * one query object per call. Lookups hand back plain values, with a missing row turned into an
 * empty optional, a zero or false, while changes run as anonymous blocks or single DML statements.
 * No state is kept in C++, but two routines leave ids in NORVA.CLAUSULA_IN for a later statement
 * to read. That ties titulosNota to usuarioAprovadorTitulos: the first fills the list that the
 * second joins to, so recusaAprovacaoTitulos gives a meaningful answer only right after
 * titulosNota ran for the same invoice.
 */
#include "purchase/invoices/rules/NotaEntradaFechamento.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace fechamento {

namespace {

// Key of the selection list that carries the return lots, and the one of the invoice's titles.
constexpr int kListaLotes = 80;
// Both keys are written again as plain numbers inside SQL text, 80 in marcaFimLotesDevolucao and
// 10 in usuarioAprovadorTitulos, so a key changed here must change there too, or the statement
// reads another list.
constexpr int kListaTitulos = 10;

// Runs an anonymous block; the caller's transaction keeps its effect.
void executa(db::Query& bloco)
{
    bloco.ExecSQL();
}

} // namespace

// The wording is the packaged function's own answer, trimmed so that a caller can compare it with
// NENHUMA whatever the padding. The fallback only covers a result without a row.
QString ocorrenciaPendente(double sequencialNota)
{
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ "
                      "norva_mat.pkg_nota_entrada_ocorr_item.verifica_ocorrencia_pendente(:sequencial_nota_"
                      "entrada) pendencias",
                        "  from dual" },
            { { "sequencial_nota_entrada", sequencialNota } });
    q->Open();
    return q->IsEmpty() ? QStringLiteral("NENHUMA")
                        : q->FieldByName(QStringLiteral("PENDENCIAS"))->AsString().trimmed();
}

// The value is handed on as a QVariant instead of a number, so that a null stays distinct from a
// 0.
QVariant categoriaComplemento(const QVariant& categoria)
{
    return BuscaValorCampo(QStringLiteral("NORVA_MAT.CATEGORIA_NOTA_ENTRADA"),
        QStringLiteral("NOTA_COMPLEMENTO"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QString(),
        categoria);
}

// Finds the invoice by number, series and company, and by partner only when one is given. The
// supplier and customer tables are outer joined because an invoice may carry just one of the two
// codes. The count takes only the occurrence items with no approval date whose purchasing
// occurrence has divergence type NF and operation type C.
std::optional<OrigemComplemento> origemComplemento(const QVariant& notaComplemento,
    const QVariant& serieComplemento, const QVariant& empresa, const QString& fornecedor,
    const QString& cliente)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ n.sequencial_nota_entrada,", "       (SELECT COUNT(*)",
        "          FROM norva_mat.nota_entrada_ocorr_item i, norva_mat.nota_entrada_divergencia d,",
        "               norva_mat.ocorrencias_compras o, norva_mat.nota_entrada_ocorrencia oc",
        "         WHERE d.id_nota_entrada_divergencia = i.id_nota_entrada_divergencia",
        "           AND d.sequencial_nota_entrada = n.sequencial_nota_entrada",
        "           AND o.id_ocorrencia_compra(+) = i.id_ocorrencia_compra",
        "           AND oc.id_nota_entrada_ocorrencia(+) = i.id_nota_entrada_ocorrencia",
        "           AND o.tipo_divergencia = 'NF'", "           AND i.data_aprovacao IS NULL",
        "           AND o.tipo_operacao = 'C') divergencias",
        "  FROM norva_mat.nota_entrada n, norva_mat.fornecedor f, norva_fin.cliente cl",
        " WHERE f.codigo_fornecedor(+) = n.codigo_fornecedor",
        "   AND cl.codigo_cliente(+) = n.codigo_cliente", "   AND n.nota_entrada = :nota_complemento",
        "   AND n.serie = :serie_complemento", "   AND n.codigo_empresa = :codigo_empresa" });
    // Each filter falls back to the other partner code when its own is null. An invoice with
    // supplier 5 and no customer passes for fornecedor "5" and also for cliente "5"; one with
    // supplier 5 and customer 7 passes only for fornecedor "5" and cliente "7". When both texts
    // are given, both conditions must hold.
    if (!fornecedor.isEmpty())
        q->SQL().Add(
            QStringLiteral("   AND NVL(f.codigo_fornecedor, cl.codigo_cliente) = :codigo_fornecedor"));
    if (!cliente.isEmpty())
        q->SQL().Add(QStringLiteral("   AND NVL(cl.codigo_cliente, f.codigo_fornecedor) = :codigo_cliente"));
    q->ParamByName(QStringLiteral("nota_complemento"))->SetValue(notaComplemento);
    q->ParamByName(QStringLiteral("serie_complemento"))->SetValue(serieComplemento);
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
    // Repeats the tests made while the text was built: the parameter exists in the statement only
    // if its filter line was added.
    if (!fornecedor.isEmpty())
        q->ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsString(fornecedor);
    if (!cliente.isEmpty())
        q->ParamByName(QStringLiteral("codigo_cliente"))->SetAsString(cliente);
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    // The braces fill the struct by position, so the order here must follow the field order of
    // OrigemComplemento.
    return OrigemComplemento { q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat(),
        q->FieldByName(QStringLiteral("DIVERGENCIAS"))->AsInteger() };
}

// The order of the arguments carries the direction: the first invoice is bound as the complement,
// the second as the one it is linked to. Both are plain doubles, so the compiler doesn't notice
// them swapped.
void vinculaOcorrencia(double sequencialNota, double sequencialVinculada)
{
    auto bloco
        = NovaQuery({ "BEGIN",
                        "  norva_mat.pkg_nota_entrada.vincular_ocorrencia(:p_sequencial_nota_complemento, "
                        ":p_sequencial_nota_vinculada);",
                        "END;" },
            { { "p_sequencial_nota_complemento", sequencialNota },
                { "p_sequencial_nota_vinculada", sequencialVinculada } });
    executa(*bloco);
}

void desvinculaOcorrencia(double sequencialNota)
{
    auto bloco = NovaQuery(
        { "BEGIN", "  norva_mat.pkg_nota_entrada.desvincular_ocorrencia(:p_sequencial_nota_entrada);",
            "END;" },
        { { "p_sequencial_nota_entrada", sequencialNota } });
    executa(*bloco);
}

// Both flags must fit at once: GERA_RECEPCAO_FISICA 0 with QUEBRA_PESO 1 gives true, while 1 with
// 1 gives false. The inner join yields no row for an invoice without a bulletin, or for a bulletin
// without a reason, and that also gives false.
bool boletimVerificaQuebraPeso(double chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ B.GERA_RECEPCAO_FISICA, M.QUEBRA_PESO",
                           "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M",
                           " WHERE M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                           "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("GERA_RECEPCAO_FISICA"))->AsInteger() == 0
        && q->FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger() == 1;
}

// The table function computes the rows and one row over the threshold is enough. A
// DIFERENCA_AJUSTE_MANUAL of 1 counts; 0.9, a negative difference such as -3 and a null do not.
bool divergenciaRecepcaoFisica(double chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1",
                           "  FROM TABLE(NORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:SEQUENCIAL_NOTA))",
                           " WHERE DIFERENCA_AJUSTE_MANUAL >= 1" },
        { { "SEQUENCIAL_NOTA", chave } });
    q->Open();
    return !q->IsEmpty();
}

// Each step from the entry to the return note, its output invoice and its NF-e is an inner join,
// so a break at any of them gives no value, just as a missing link does. The optional keeps that
// case apart from an NF-e whose situation reads as empty text.
std::optional<QString> situacaoNotaDevolucao(double chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ nfe.situacao situacao_devolucao",
                           "  FROM norva_mat.entrada_nota_devolucao e, norva_mat.nota_devolucao ne,",
                           "       norva_mat.nota_saida ns, norva_nfe.nota_fiscal nfe",
                           " WHERE e.sequencial_nota_entrada = :sequencial_nota_entrada",
                           "   AND ne.id_nota_devolucao = e.id_nota_devolucao",
                           "   AND ne.sequencial_nota_saida = ns.sequencial_nota_saida",
                           "   AND ns.id_nota_fiscal = nfe.id_nota_fiscal" },
        { { "sequencial_nota_entrada", chave } });
    q->Open();
    if (q->IsEmpty())
        return std::nullopt;
    return q->FieldByName(QStringLiteral("SITUACAO_DEVOLUCAO"))->AsString();
}

// Bulletins reach the output invoices through the order, so a bulletin whose order has no output
// invoice contributes no lot. An order with two output invoices returns the same lot twice, and
// callers must accept repeated ids.
QList<QVariant> lotesDevolucao(double chave)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ L.ID_LOTE_DEVOLUCAO",
            "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_MAT.NOTA_SAIDA NS,",
            "       NORVA_VEN.LOTE_DEVOLUCAO L", " WHERE NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO",
            "   AND L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
            "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    QList<QVariant> lotes;
    for (q->Open(); !q->Eof(); q->Next())
        lotes.append(q->FieldByName(QStringLiteral("ID_LOTE_DEVOLUCAO"))->Value());
    return lotes;
}

void marcaFimLotesDevolucao(const QList<QVariant>& lotes, bool fim)
{
    // With no lots nothing is executed, and the selection list keeps whatever it held.
    if (lotes.isEmpty())
        return;
    // Ids left under this key by an earlier call would be stamped or cleared along with the new
    // ones, so the list is emptied before it is filled.
    LimpaClausulaIn(kListaLotes);
    for (const QVariant& lote : lotes)
        InsereClausulaIn(kListaLotes, lote);
    // The flag changes only the SET line, and each variant writes date and user together, so a lot
    // never ends up with one of them alone after this update. Taking SYSDATE and USER inside the
    // statement makes the stamp independent of the workstation.
    auto bloco = NovaQuery({ "BEGIN", "  UPDATE NORVA_VEN.LOTE_DEVOLUCAO L",
        fim ? "     SET L.DATA_FIM_PROCESSO = SYSDATE, L.USUARIO_FIM_PROCESSO = USER"
            : "     SET L.DATA_FIM_PROCESSO = NULL, L.USUARIO_FIM_PROCESSO = NULL",
        "   WHERE L.ID_LOTE_DEVOLUCAO IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 80);",
        "END;" });
    executa(*bloco);
}

// Replication mode is switched off again in the same block that switched it on, so that no later
// statement of the session runs in it.
void apagaObservacaoTitulos(double chave)
{
    auto bloco = NovaQuery({ "BEGIN", " NORVA.PKG_RPL.ENABLE_REPLICATION_MODE; ",
                               " NORVA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);",
                               " NORVA.PKG_RPL.DISABLE_REPLICATION_MODE; ", "END;" },
        { { "SEQUENCIAL_NOTA", chave } });
    executa(*bloco);
}

// Matches receptions by the invoice's number and series, not by its key. A pair with no reception
// updates zero rows, which Oracle does not treat as an error, so the reopening carries on.
void reabreRecepcaoProduto(const QVariant& notaEntrada, const QVariant& serie)
{
    auto bloco = NovaQuery(
        { "BEGIN", " NORVA.PKG_RPL.ENABLE_REPLICATION_MODE; ", "  UPDATE NORVA_VEN.RECEPCAO_PRODUTO R",
            "     SET R.DATA_FIM_PROCESSO = NULL, R.USUARIO_FIM_PROCESSO = NULL",
            "   WHERE R.NUMERO_NOTA_ENTRADA = :NUMERO_NOTA_ENTRADA", "     AND R.SERIE = :SERIE;",
            " NORVA.PKG_RPL.DISABLE_REPLICATION_MODE; ", "END;" });
    bloco->ParamByName(QStringLiteral("NUMERO_NOTA_ENTRADA"))->SetValue(notaEntrada);
    bloco->ParamByName(QStringLiteral("SERIE"))->SetValue(serie);
    executa(*bloco);
}

ParametrosFinanceiro parametrosFinanceiro(const QVariant& empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ p.aprova_titulo_fechamento_nota, p.Permite_Aprovacao_Criador",
        "  FROM norva_fin.parametros p", " WHERE p.codigo_empresa = :codigo_empresa" });
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
    q->Open();
    // A company without a parameter row gets both fields at 0. For recusaAprovacaoTitulos that
    // means the check is active, and that approved titles are refused when none of their species
    // requires approval.
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("APROVA_TITULO_FECHAMENTO_NOTA"))->AsInteger(),
        q->FieldByName(QStringLiteral("PERMITE_APROVACAO_CRIADOR"))->AsInteger() };
}

// The first half of the UNION reaches the titles through the invoice's due dates; the second takes
// titles that name the invoice directly, and only when it has no due-date row at all. NVL(...,
// 'X') keeps titles with a null approval situation, which a bare <> 'C' would drop. The species is
// outer joined, so a title without one still comes back, as not requiring approval.
TitulosNota titulosNota(double sequencialNota)
{
    // Cleared even when the query then finds nothing: otherwise the approver check would run
    // against the titles of the invoice handled before.
    LimpaClausulaIn(kListaTitulos);
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ t.sequencial_titulo_pagar, t.sequencial_especie_titulo,",
            "       nvl(e.Necessita_Aprovacao,0) Necessita_Aprovacao, t.situacao_aprovacao",
            "  FROM norva_fin.titulo_pagar t, norva_mat.vencimentos_nota v, norva_fin.especie_titulo e",
            " WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar",
            "   AND v.sequencial_nota_entrada = :sequencial_nota_entrada",
            "   AND e.sequencial_especie_titulo(+) = t.sequencial_especie_titulo",
            "   AND nvl(t.situacao_aprovacao, 'X') <> 'C'", "   AND t.origem NOT IN ('A', 'T')", "UNION",
            "SELECT t.sequencial_titulo_pagar, t.sequencial_especie_titulo,",
            "       nvl(e.Necessita_Aprovacao,0) Necessita_Aprovacao, t.situacao_aprovacao",
            "  FROM norva_fin.titulo_pagar t, norva_fin.especie_titulo e",
            " WHERE t.sequencial_nota_entrada = :sequencial_nota_entrada",
            "   AND NOT EXISTS (SELECT 1 FROM norva_mat.vencimentos_nota v2",
            "                    WHERE v2.sequencial_nota_entrada = :sequencial_nota_entrada)",
            "   AND e.sequencial_especie_titulo(+) = t.sequencial_especie_titulo",
            "   AND nvl(t.situacao_aprovacao, 'X') <> 'C'", "   AND t.origem NOT IN ('A', 'T')" },
        { { "sequencial_nota_entrada", sequencialNota } });
    TitulosNota r;
    for (q->Open(); !q->Eof(); q->Next()) {
        const double titulo = q->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat();
        r.titulos.append(titulo);
        InsereClausulaIn(kListaTitulos, titulo);
        // The two flags are gathered independently over all rows. A title in situation "V" whose
        // species needs no approval, plus an unapproved one whose species does, sets both
        // aprovados and algumNecessitaAprovacao, although no single title has both properties.
        if (q->FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsInteger() == 1)
            r.algumNecessitaAprovacao = true;
        const QString aprovacao = q->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString();
        if (aprovacao == QLatin1String("V") || aprovacao == QLatin1String("A"))
            r.aprovados = true;
    }
    return r;
}

// Walks from the listed titles through species, approval type and approval level to the hierarchy,
// and looks for an employee whose username is the session user, with type V or A. One matching
// title is enough. The joins are inner here, so a title without a species, or a species without an
// approval type, finds no approver. The list must have been filled by titulosNota beforehand.
bool usuarioAprovadorTitulos()
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ h.tipo",
        "  FROM norva_fin.titulo_pagar t, norva_fin.especie_titulo e, norva_ger.tipo_alcada ta,",
        "       norva_ger.alcada a, norva_ger.alcada_hierarquia h, norva_rh.funcionario f",
        " WHERE e.sequencial_especie_titulo = t.sequencial_especie_titulo",
        "   AND ta.id_tipo_alcada = e.id_tipo_alcada", "   AND a.id_tipo_alcada = ta.id_tipo_alcada",
        "   AND h.id_alcada = a.id_alcada", "   AND f.codigo_funcionario = h.codigo_funcionario",
        "   AND f.username = USER", "   AND h.tipo IN ('V','A')",
        "   AND t.sequencial_titulo_pagar IN (SELECT c.numero FROM norva.clausula_in c WHERE c.chave = "
        "10)" });
    q->Open();
    return !q->IsEmpty();
}

QString recusaAprovacaoTitulos(const ParametrosFinanceiro& p, const TitulosNota& t)
{
    // Nothing is refused when the invoice has no titles, when none of them is approved, or when
    // the company has aprova_titulo_fechamento_nota other than 0, whatever the second parameter
    // says.
    if (t.titulos.isEmpty() || !t.aprovados || p.aprova_titulo_fechamento_nota != 0)
        return {};
    const QString erro = QStringLiteral(
        "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o cancelamento "
        "da aprovação para depois reabrir a nota!");
    // Two combinations refuse. With Permite_Aprovacao_Criador 0, approved titles block when no
    // species requires approval; if one does, the reopening goes on.
    if (p.Permite_Aprovacao_Criador == 0 && !t.algumNecessitaAprovacao)
        return erro;
    // With the parameter at 1 it is the reverse: a species requiring approval blocks unless the
    // user is an approver, and none requiring it lets the reopening go on. The approver query
    // stands last so that it runs only when the other conditions already hold.
    if (p.Permite_Aprovacao_Criador == 1 && t.algumNecessitaAprovacao && !usuarioAprovadorTitulos())
        return erro;
    return {};
}

// An error raised by the package leaves through ExecSQL. The findings are not returned here; they
// are read afterwards with contaDivergencias.
void validaNota(double chave)
{
    auto bloco
        = NovaQuery({ "BEGIN", "  NORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);", "END;" },
            { { "SEQUENCIAL_NOTA", chave } });
    executa(*bloco);
}

void concatenaObservacaoTitulos(double chave)
{
    auto bloco = NovaQuery({ "BEGIN", " NORVA.PKG_RPL.ENABLE_REPLICATION_MODE; ",
                               " NORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);",
                               " NORVA.PKG_RPL.DISABLE_REPLICATION_MODE; ", "END;" },
        { { "SEQUENCIAL_NOTA", chave } });
    executa(*bloco);
}

// Reads stored rows, so it reflects the last validation: call validaNota first. A null SITUACAO is
// turned into 'X' and counts as open, since a bare <> 'R' would skip it. Rows O/null, O/R and A/P
// give obrigatorias 1 and advertencias 1.
ContagemDivergencias contaDivergencias(double chave)
{
    auto conta = [chave](const char* tipo) {
        auto q = NovaQuery(
            { "SELECT /*PRG #1753*/ COUNT(*) TOTAL", "  FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
                " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "   AND D.TIPO = :TIPO",
                "   AND NVL(D.SITUACAO, 'X') <> 'R'" },
            { { "SEQUENCIAL_NOTA_ENTRADA", chave }, { "TIPO", QString::fromLatin1(tipo) } });
        q->Open();
        return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("TOTAL"))->AsInteger();
    };
    // Filled by position: the "O" count must come first to land in obrigatorias.
    return { conta("O"), conta("A") };
}

// Filters on TIPO_DIVERGENCIA, a different column from the TIPO that holds "O" or "A". The
// situation is not looked at, so a divergence already in 'R' answers true as well.
bool possuiDivergenciaRecepcao(double chave)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1 FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
                           " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND D.TIPO_DIVERGENCIA = 'RF'" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave } });
    q->Open();
    return !q->IsEmpty();
}

// Only the value 1 asks for confirmation. A null parameter becomes 0 through toInt and means no
// confirmation.
bool exigeConfirmacaoBaixa(const QVariant& empresa)
{
    return BuscaValorCampo(QStringLiteral("NORVA_MAT.PARAMETRO_MATERIAIS"),
               QStringLiteral("PERMITE_BAIXAR_DIVERGENCIA_NE"), QStringLiteral("CODIGO_EMPRESA"), QString(),
               empresa)
               .toInt()
        == 1;
}

// The typed name is upper-cased and trimmed before the comparison, so " clerk1 " finds CLERK1. The
// column itself is compared as stored and therefore has to hold upper-case names. Having a row is
// the permission; no flag in it is read.
bool usuarioPodeBaixar(const QVariant& empresa, const QString& usuario)
{
    auto q
        = NovaQuery({ "SELECT /*PRG #1753*/ *", "  FROM NORVA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP",
                        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND USUARIO = TRIM(UPPER(:USUARIO))" },
            { { "USUARIO", usuario } });
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    q->Open();
    return !q->IsEmpty();
}

// Unlike the test for exactly 1 in exigeConfirmacaoBaixa, any non-zero value counts here. A null
// becomes 0 and means settlement without the workflow.
bool baixaPorWorkflow(const QVariant& empresa)
{
    return BuscaValorCampo(QStringLiteral("NORVA_MAT.NOTA_ENTRADA_PARAMETROS"),
               QStringLiteral("FORMA_BAIXAR_DIVERGENCIA"), QStringLiteral("CODIGO_EMPRESA"), QString(),
               empresa)
               .toInt()
        != 0;
}

// User and time come from one statement and are read by position, so the column order in the
// SELECT must stay user first, date second.
Carimbo carimboServidor()
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ user, sysdate FROM DUAL" });
    q->Open();
    return { q->Fields(0)->AsString(), q->Fields(1)->Value() };
}

// Two separate scalar subqueries keep the counts independent, where a single join would multiply
// one by the other; selecting them from DUAL gives a row even when both are 0. The period includes
// both of its limits, and an assessment with a null DATA_FECHAMENTO is still open and not counted.
// The figures count joined rows, so they are best tested against 0.
ApuracoesFechadas apuracoesFechadas(double sequencialNota)
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/", "       (SELECT COUNT(*)",
            "          FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I, "
            "NORVA_FIS.V_NOTA_ENTRADA_ICMS V,",
            "               NORVA_FIS.APURACAO_ICMS A",
            "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA",
            "           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "           AND N.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL",
            "           AND A.DATA_FECHAMENTO IS NOT NULL",
            "           AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) APURACAO_ICMS_IPI,",
            "       (SELECT COUNT(*)",
            "          FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I, "
            "NORVA_FIS.V_NOTA_ENTRADA_PIS_COFINS V,",
            "               NORVA_FIS.APURACAO_PIS_COFINS A",
            "         WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA",
            "           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
            "           AND N.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL",
            "           AND A.DATA_FECHAMENTO IS NOT NULL",
            "           AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) APURACAO_PIS_COFINS",
            "  FROM DUAL" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    if (q->IsEmpty())
        return {};
    return { q->FieldByName(QStringLiteral("APURACAO_ICMS_IPI"))->AsInteger(),
        q->FieldByName(QStringLiteral("APURACAO_PIS_COFINS"))->AsInteger() };
}

// Ignores SITUACAO, unlike contaDivergencias: an invoice whose only "O" row is in 'R' counts 0
// there but answers true here. ROWNUM = 1 lets the server stop at the first match.
bool possuiDivergencia(double chave, const QString& tipo)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1 FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA D",
                           " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                           "   AND D.TIPO = :TIPO", "   AND ROWNUM = 1" },
        { { "SEQUENCIAL_NOTA_ENTRADA", chave }, { "TIPO", tipo } });
    q->Open();
    return !q->IsEmpty();
}

// Every call inserts a new row with its own key from the sequence; an earlier request is not
// updated. While the latest one is pending, the rule described in NotaEntradaEditavel.h holds the
// invoice locked.
void solicitaAprovacao(double sequencialNota)
{
    auto q
        = NovaQuery({ "INSERT /*PRG #1753*/ INTO NORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW",
                        "  (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO, SITUACAO)",
                        "VALUES (norva_mat.sq_aprovacao_diverg_workflow.NEXTVAL, :SEQUENCIAL_NOTA_ENTRADA, "
                        "SYSDATE, USER, 'P')" },
            { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->ExecSQL();
}

// Oracle evaluates the right-hand sides on the row as it was, so SITUACAO_ANTERIOR receives the
// situation before "O" replaces it: X with null becomes O with X. The invoice must not already be
// in "O", because a second run would keep O as the earlier situation and lose X.
void enviaAnalise(double sequencialNota)
{
    auto q = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA N",
                           "   SET N.SITUACAO_ANTERIOR = N.SITUACAO, N.SITUACAO = 'O'",
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada" },
        { { "id_nota_entrada", sequencialNota } });
    q->ExecSQL();
}

// Reverses enviaAnalise in one statement: O with X becomes X with null. It holds no condition of
// its own, so the caller checks divergenciaResolvidaPeloConsole first and runs it once per
// sending; a second run would copy the null into SITUACAO.
void desfazEnvioAnalise(double sequencialNota)
{
    auto q = NovaQuery({ "UPDATE /*PRG #1753*/ NORVA_MAT.NOTA_ENTRADA N",
                           "   SET N.SITUACAO = N.SITUACAO_ANTERIOR, N.SITUACAO_ANTERIOR = NULL",
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :id_nota_entrada" },
        { { "id_nota_entrada", sequencialNota } });
    q->ExecSQL();
}

// One divergence out of 'P' is enough. A null SITUACAO fails the <> comparison and so does not
// count as resolved.
bool divergenciaResolvidaPeloConsole(double sequencialNota)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1 FROM NORVA_MAT.NOTA_ENTRADA_DIVERGENCIA",
                           " WHERE SEQUENCIAL_NOTA_ENTRADA = :SequencialNotaEntrada",
                           "   AND SITUACAO <> 'P'", "   AND ROWNUM = 1" },
        { { "SequencialNotaEntrada", sequencialNota } });
    q->Open();
    return !q->IsEmpty();
}

} // namespace fechamento
