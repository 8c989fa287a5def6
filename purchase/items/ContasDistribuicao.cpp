/*
 * Answers, with one bound query per function, whether a commitment code is acceptable for a
 * distribution row and what its ledger account carries. The yes/no rules only ask existe whether a
 * row came back, while LeContaContabil and OrdensServicoDaNota also read values. Nothing is kept
 * between calls; the one dependency is that ObjetoCustoDaConta takes the internal
 * CODIGO_CONTA_CONTABIL, which LeContaContabil delivers, and not the CONTA a row's commitment code
 * is matched with.
 */
#include "purchase/items/ContasDistribuicao.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace contas_distribuicao {

namespace {

// Leaves the query open after the test, which is what lets LeContaContabil go on to read the
// columns.
bool existe(db::Query& q)
{
    q.Open();
    return !q.IsEmpty();
}

// A column absent from the select list counts as 0, just as a null one does.
double numero(const db::Query& q, const char* campo)
{
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

// The cost object and its description are filled only for an account with exactly one link.
// DECODE(COUNT(*), 1, MIN(...)) gives the code for a count of 1 and null otherwise; MIN is needed
// because the subquery aggregates. With links to objects 10 and 20, possuiObjetoCusto is 2 and the
// code is null. The description repeats the count test, which also keeps its scalar subquery from
// returning two rows, an error in Oracle.
ContaContabil LeContaContabil(const QString& codigoEmpenho, double empresa)
{
    // PRG# 5049
    auto q = NovaQuery(
        { "SELECT CC.CONTA CODIGO_EMPENHO, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,",
            "       (SELECT COUNT(*) FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
            "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,",
            "       (SELECT DECODE(COUNT(*), 1, MIN(X.CODIGO_OBJETO_CUSTO)) FROM "
            "NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
            "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) CODIGO_OBJETO_CUSTO,",
            "       CC.CODIGO_CONTA_CONTABIL, CC.CONTA,",
            "       (SELECT OC.DESCRICAO FROM NORVA_GER.OBJETO_CUSTO OC, "
            "NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
            "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL",
            "           AND OC.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO",
            "           AND 1 = (SELECT COUNT(*) FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO Y",
            "                     WHERE Y.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) DESCRICAO",
            "  FROM NORVA_FIS.CONTA_CONTABIL CC", " WHERE CC.CONTA = :codigo_empenho",
            "   AND (CC.CODIGO_EMPRESA = :codigo_empresa",
            "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F",
            "                                  WHERE F.CODIGO_FILIAL = :codigo_empresa))" },
        { { "codigo_empenho", codigoEmpenho }, { "codigo_empresa", empresa } });
    // An unknown account returns these defaults, whose zeros look like an account without cost
    // centre or cost object. Only the field existe tells the two apart, so it has to be tested
    // first.
    ContaContabil conta;
    if (!existe(*q))
        return conta;
    conta.existe = true;
    conta.possuiCentroCusto = static_cast<int>(numero(*q, "POSSUI_CENTRO_CUSTO"));
    conta.possuiObjetoCusto = static_cast<int>(numero(*q, "POSSUI_OBJETO_CUSTO"));
    // Read as a variant and not through numero, which would turn the null of an account with no or
    // several cost objects into a code of 0.
    conta.codigoObjetoCusto = q->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value();
    conta.descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    conta.codigoContaContabil = numero(*q, "CODIGO_CONTA_CONTABIL");
    return conta;
}

// The link alone is not enough, the cost object must also be active. LeContaContabil counts links
// without looking at ATIVO, so an account can report one cost object there and still have it
// refused here.
bool ObjetoCustoDaConta(double codigoContaContabil, const QString& codigoObjetoCusto)
{
    auto q = NovaQuery({ "SELECT 1 FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, NORVA_GER.OBJETO_CUSTO OC",
                           " WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL",
                           "   AND X.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO",
                           "   AND OC.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO", "   AND OC.ATIVO = 1" },
        { { "CODIGO_CONTA_CONTABIL", codigoContaContabil }, { "CODIGO_OBJETO_CUSTO", codigoObjetoCusto } });
    return existe(*q);
}

// The material's group decides between three cases. With PERMITE_TODAS_CONTAS_CONSUMO at 1, any
// active commitment passes. With 0 or null, a CODIGO_EMPENHO on the group is the only one
// accepted, and its GRUPO_OBJETO_EMPENHO rows are consulted only when that column is null. So a
// group that has commitment A of its own refuses B even if B is listed there.
bool ContaAplicacaoDireta(const QString& codigoEmpenho, double material)
{
    auto q = NovaQuery(
        { "SELECT E.CODIGO_EMPENHO", "  FROM NORVA_GER.EMPENHO E, NORVA_MAT.MATERIAL M, NORVA_MAT.GRUPO G",
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL", "   AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
            "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO", "   AND E.CODIGO_EMPENHO = :CODIGO_EMPENHO",
            "   AND E.ATIVO = 1",
            "   AND ((NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO = E.CODIGO_EMPENHO)",
            "     OR (NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO IS NULL",
            "         AND EXISTS (SELECT 1 FROM NORVA_MAT.GRUPO_OBJETO_EMPENHO GOE",
            "                      WHERE GOE.CODIGO_FAMILIA = G.CODIGO_FAMILIA",
            "                        AND GOE.CODIGO_GRUPO = G.CODIGO_GRUPO",
            "                        AND GOE.CODIGO_EMPENHO = E.CODIGO_EMPENHO))",
            "     OR NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)" },
        { { "CODIGO_MATERIAL", material }, { "CODIGO_EMPENHO", codigoEmpenho } });
    return existe(*q);
}

// The ledger account must agree with the commitment in both CONTA and CODIGO_GRUPO_EMPENHO; the
// same number under another group does not count. As in LeContaContabil, the company bind is tried
// as the owner of the account and as a branch of the owner. POSSUI_FILHOS has to return 0 for the
// account.
bool ContaPlanoUnificado(const QString& codigoEmpenho, double empresa)
{
    auto q = NovaQuery(
        { "SELECT E.CODIGO_EMPENHO",
            "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_FIS.CONTA_CONTABIL CC",
            " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO", "   AND E.ATIVO = 1",
            "   AND E.TIPO_EMPENHO_FINANCEIRO = 1", "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
            "   AND GE.TIPO IN ('D', 'I')", "   AND CC.CONTA = E.CODIGO_EMPENHO",
            "   AND CC.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
            "   AND (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "        OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM NORVA_FIS.FILIAL F",
            "                                  WHERE F.CODIGO_FILIAL = :CODIGO_EMPRESA))",
            "   AND NORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0" },
        { { "CODIGO_EMPENHO", codigoEmpenho }, { "CODIGO_EMPRESA", empresa } });
    return existe(*q);
}

// Follows the commitment to its cost objects in the company, then to the employees linked to
// those, and accepts it when one of them has the session's login. USER is Oracle's session user,
// so the same arguments can give another answer on another connection. The company is compared
// directly here, without the branch step of ContaPlanoUnificado.
bool EmpenhoUsuario(const QString& codigoEmpenho, double empresa)
{
    auto q = NovaQuery(
        { "SELECT E.CODIGO_EMPENHO",
            "  FROM NORVA_GER.EMPENHO E, NORVA_GER.GRUPO_EMPENHO GE, NORVA_GER.EMPENHO_CONTA EC,",
            "       NORVA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, NORVA_RH.FUNCIONARIO F",
            " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO", "   AND E.ATIVO = 1",
            "   AND E.TIPO_EMPENHO_FINANCEIRO = 1", "   AND GE.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO",
            "   AND GE.TIPO IN ('D', 'I')", "   AND EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO",
            "   AND EC.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND OCF.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO",
            "   AND OCF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO", "   AND F.USERNAME = USER" },
        { { "CODIGO_EMPENHO", codigoEmpenho }, { "CODIGO_EMPRESA", empresa } });
    return existe(*q);
}

// The path runs through the purchase process, so every request of a process counts, whichever of
// its orders was delivered. DISTINCT is needed because several orders or requests can lead to the
// same service order: requests for 7, 5, 5 and null give 5 and 7. The vector is empty when no
// request names a service order.
std::vector<double> OrdensServicoDaNota(double sequencialNotaEntrada)
{
    auto q = NovaQuery(
        { "SELECT DISTINCT SC.SEQUENCIAL_ORDEM_SERVICO",
            "  FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OCE, NORVA_MAT.ORDEM_COMPRA OC,",
            "       NORVA_MAT.SOLICITACAO_COMPRA SC",
            " WHERE OCE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND OC.SEQUENCIAL_ORDEM_COMPRA = OCE.SEQUENCIAL_ORDEM_COMPRA",
            "   AND SC.SEQUENCIAL_PROCESSO_COMPRA = OC.SEQUENCIAL_PROCESSO_COMPRA",
            "   AND SC.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL", " ORDER BY SC.SEQUENCIAL_ORDEM_SERVICO" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNotaEntrada } });
    q->Open();
    std::vector<double> ordens;
    for (q->First(); !q->Eof(); q->Next())
        ordens.push_back(q->Fields(0)->AsFloat());
    return ordens;
}

} // namespace contas_distribuicao
