// The look-ups of the mapping form's grids, by kind. Every value taken from the form is bound.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "framework/DialogosGlobais.h"
#include "platform/db/Field.h"
#include "purchase/import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

namespace {

// Builds and runs the look-up behind a grid cell: a kind number goes in, and the value the user
// picks comes back as text. PesquisaPorTipo fills one Pesquisa with the SQL, its bound values and
// a column number, then hands all three to the shared search dialog. Some kinds depend on form
// state, such as the linked orders, the current grid row or the company, so the same number can
// yield different queries. The method writes nothing back to the form's grids; storing the
// returned text is left to the caller.
struct Pesquisa {
    QString sql;
    // Column number handed to the dialog. The default 2 suits a query that selects a code and then
    // its description; a query with another column between them has to change it.
    int coluna = 2;
    // Values by placeholder name, without the colon. Each name must match a placeholder in sql, so
    // a condition added to the text needs its value added here as well.
    ValoresPesquisa valores;
};

// Joins the pieces with line breaks, so { "A", "B" } gives A, a break, then B. The break is also
// the separator between clauses, which is why pieces need no trailing space. Adjacent literals
// with no comma between them form a single piece and must carry their own space. No break is put
// before the first piece or after the last, so text appended later starts with its own. Decoding
// as UTF-8 keeps the accented column captions intact.
QString linhas(std::initializer_list<const char*> texto)
{
    QStringList l;
    for (const char* t : texto)
        l.append(QString::fromUtf8(t));
    return l.join(QLatin1Char('\n'));
}

} // namespace

// Each case only prepares p; the dialog is opened once, after the switch. An unknown kind leaves
// before that point.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PesquisaPorTipo(int Tipo)
{
    // Material of the current grid row, used by the kinds that filter on it. The two checks come
    // first so that no field is read from a closed or empty dataset.
    const QString material = RxMemoryData.Active() && !RxMemoryData.IsEmpty()
        ? RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()
        : QString();
    Pesquisa p;
    switch (Tipo) {
    case 0:
        // With linked orders this branch ends the case, so the bulletin filter further down
        // applies only when the list is empty. Each order is bound as ORDEM0, ORDEM1 and so on,
        // and the IN list taken from chavesOrdens() has to use the same names.
        if (!Memo_OrdemCompra.isEmpty()) {
            // The materials of the linked orders first, then every active material.
            for (int i = 0; i < Memo_OrdemCompra.size(); ++i)
                p.valores.insert(QStringLiteral("ORDEM%1").arg(i), Memo_OrdemCompra.at(i));
            // An entry must have the form year/number, such as 2024/15, because it is compared
            // with those two columns joined by a slash. UNION ALL keeps both halves, so a material
            // of a linked order appears there and again in the general list. The second half has
            // NULL as its order, and Oracle sorts nulls last in ascending order, so ORDER BY 2, 1
            // puts the linked ones on top.
            p.sql = linhas({ "SELECT /*PRG 1766*/ M.CODIGO_MATERIAL \"Código\",",
                        "       I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA \"Ordem Compra\", "
                        "M.DESCRICAO \"Descrição\"",
                        "  FROM NORVA_MAT.ITEM_COMPRA I, NORVA_MAT.V_MATERIAL M",
                        " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.SITUACAO = 'D'" })
                + QStringLiteral("\n   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (")
                + chavesOrdens() + QStringLiteral(")\n")
                + linhas({ "UNION ALL", "SELECT M.CODIGO_MATERIAL, NULL, M.DESCRICAO",
                    "  FROM NORVA_MAT.V_MATERIAL M", " WHERE M.SITUACAO = 'D'", " ORDER BY 2, 1" });
            break;
        }
        // The import product code sits between code and description here, which moves the
        // description to column 3.
        p.coluna = 3;
        p.sql = linhas({ "SELECT /*PRG 1766*/ M.CODIGO_MATERIAL \"Código Material\",",
            "       M.CODIGO_PRODUTO_IMPORTACAO \"Código Produto\", M.DESCRICAO \"Descrição\"",
            "  FROM NORVA_MAT.V_MATERIAL M", " WHERE M.SITUACAO = 'D'" });
        // The tests run from left to right: the bulletin's field is read only once the dataset is
        // known to have a row, and an id of 0 adds no filter.
        if (solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty()
            && RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat() > 0) {
            // A return bulletin offers the materials of its items only.
            p.sql += QLatin1Char('\n')
                + linhas({ "   AND EXISTS (SELECT 1 FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B, "
                           "NORVA_VEN.PRODUTO P",
                    "                WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV",
                    "                  AND P.SEQUENCIAL_PRODUTO = B.SEQUENCIAL_PRODUTO",
                    "                  AND P.CODIGO_MATERIAL = M.CODIGO_MATERIAL)" });
            p.valores = { { QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"),
                RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat() } };
        }
        // Added last because the optional EXISTS belongs to the WHERE clause and must precede the
        // sort.
        p.sql += QStringLiteral("\n ORDER BY M.CODIGO_MATERIAL");
        break;
    case 1: {
        // Must run before the test below, so that the flag and the rule's SQL are those of the
        // present form state.
        DefineRegraCFOP();
        if (ExisteRegraNFE) {
            // The rule's text goes to the dialog with no bound values, so it has to be complete in
            // itself.
            p.sql = SQLRegraCFOPNFE;
            break;
        }
        // Without a rule, an operation nature qualifies by its type. The second way in opens only
        // when PERMITE_INTERESTADUAL is 1 and an exception exists for the recipient's state and
        // the entry category; with 0 the type alone decides.
        p.sql = linhas({ "SELECT /*PRG 1766*/ N.CODIGO_NATUREZA_OPERACAO \"Código\", N.NOME \"Descrição\"",
            "  FROM NORVA_MAT.NATUREZA_OPERACAO N", " WHERE N.OPERACAO = 'E'",
            "   AND (N.TIPO_NATUREZA = :TIPO_NATUREZA",
            "        OR (:PERMITE_INTERESTADUAL = 1 AND EXISTS (SELECT 1 FROM "
            "norva_mat.categoria_excecao_uf_cfop X",
            "             WHERE X.UF = :UF_DESTINATARIO AND X.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA)))",
            " ORDER BY N.CODIGO_NATUREZA_OPERACAO" });
        p.valores = { { QStringLiteral("TIPO_NATUREZA"), tipoNaturezaEntrada() },
            { QStringLiteral("PERMITE_INTERESTADUAL"), vPermiteTrasporteInterestadual },
            { QStringLiteral("UF_DESTINATARIO"), UfDestinatario },
            { QStringLiteral("CATEGORIA"), ConverteTextoNumero(edt_CategoriaEntrada.Text(), 0) } };
        break;
    }
    case 2:
        p.sql = linhas({ "SELECT /*PRG 1766*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\"",
            "  FROM norva_fis.situacao_tributaria", " ORDER BY CODIGO_SITUACAO_TRIBUTARIA" });
        break;
    case 3:
        p.sql = linhas({ "SELECT /*PRG 1766*/ CODIGO_SITUACAO \"Código\", DESCRICAO \"Descrição\"",
            "  FROM norva_fis.situacao_tributaria_ipi", " WHERE OPERACAO = 'E'",
            " ORDER BY CODIGO_SITUACAO" });
        break;
    case 4:
        p.sql = linhas({ "SELECT /*PRG 1766*/ CODIGO_SITUACAO \"Código\", DESCRICAO \"Descrição\"",
            "  FROM norva_fis.situacao_tributaria_pis_cofins", " WHERE OPERACAO = 'E'",
            " ORDER BY CODIGO_SITUACAO" });
        break;
    case 5:
        // Offers the company's warehouses that have a stock record for the material; the quantity
        // in that record is not looked at.
        p.sql = linhas({ "SELECT /*PRG 1766*/ A.CODIGO_ALMOXARIFADO \"Código\", A.DESCRICAO \"Descrição\"",
            "  FROM norva_mat.v_almoxarifado A", " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND EXISTS (SELECT 1 FROM norva_mat.estoque E WHERE E.CODIGO_ALMOXARIFADO = "
            "A.CODIGO_ALMOXARIFADO",
            "                  AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)",
            " ORDER BY A.CODIGO_ALMOXARIFADO" });
        p.valores = { { QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa },
            { QStringLiteral("CODIGO_MATERIAL"), material } };
        break;
    case 6:
        p.sql = linhas({ "SELECT /*PRG 1766*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\"",
            "  FROM NORVA_MAT.FORNECEDOR", " ORDER BY CODIGO_FORNECEDOR" });
        break;
    case 7:
        // Only units with a conversion registered for the material are offered, so a unit without
        // one cannot be picked here.
        p.sql = linhas({ "SELECT /*PRG 1766*/ U.CODIGO_UNIDADE \"Código\", U.DESCRICAO \"Descrição\"",
            "  FROM NORVA_MAT.Unidade_Medida U", " WHERE EXISTS (SELECT 1 FROM NORVA_MAT.Conversao_Unidade C",
            "                WHERE C.CODIGO_UNIDADE = U.CODIGO_UNIDADE AND C.CODIGO_MATERIAL = "
            ":CODIGO_MATERIAL)",
            " ORDER BY U.CODIGO_UNIDADE" });
        p.valores = { { QStringLiteral("CODIGO_MATERIAL"), material } };
        break;
    case 8:
        p.sql = linhas(
            { "SELECT /*PRG 1766*/ DISTINCT E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\"",
                "  FROM norva_ger.empenho E, norva_ger.grupo_empenho G",
                " WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO", "   AND G.TIPO IN ('D', 'I')",
                "   AND E.ATIVO = 1",
                "   AND (EXISTS (SELECT 1 FROM NORVA_MAT.V_MATERIAL M, NORVA_MAT.GRUPO_MATERIAL GM",
                "                 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND GM.CODIGO_GRUPO = "
                "M.CODIGO_GRUPO",
                "                   AND NVL(GM.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)",
                "        OR E.CODIGO_EMPENHO IN (SELECT GM.CODIGO_EMPENHO FROM NORVA_MAT.V_MATERIAL M, "
                "NORVA_MAT.GRUPO_MATERIAL GM",
                "                 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND GM.CODIGO_GRUPO = "
                "M.CODIGO_GRUPO)",
                "        OR E.CODIGO_EMPENHO IN (SELECT O.CODIGO_EMPENHO FROM norva_mat.grupo_objeto_empenho "
                "O, NORVA_MAT.V_MATERIAL M",
                "                 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND O.CODIGO_FAMILIA = "
                "M.CODIGO_FAMILIA",
                "                   AND O.CODIGO_GRUPO = M.CODIGO_GRUPO))", " ORDER BY E.CODIGO_EMPENHO" });
        p.valores = { { QStringLiteral("CODIGO_MATERIAL"), material } };
        break;
    case 9: {
        // The account's cost objects restrict the offer when it has more than one.
        const double conta = RxMDistribuicaoCusto.Active() && !RxMDistribuicaoCusto.IsEmpty()
            ? RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->AsFloat()
            : 0;
        // Finds the account in the company itself or in its head company, since a branch may use
        // the accounts of its parent. Without a distribution row conta is 0.
        auto contaContabil = NovaQuery(
            { "SELECT /*PRG 1766*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_OBJETO_CUSTO, 0) "
              "POSSUI_OBJETO_CUSTO",
                "  FROM NORVA_FIS.CONTA_CONTABIL C", " WHERE C.CONTA = :CODIGO_EMPENHO",
                "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_MATRIZ FROM NORVA_FIS.FILIAL F",
                "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))" },
            { { "CODIGO_EMPENHO", conta }, { "CODIGO_EMPRESA", CodigoEmpresa } });
        contaContabil->Open();
        // A count of 0 or 1, or an account that is not found, leaves the offer unrestricted; a
        // count of 2 turns the restriction on.
        const bool restringe = !contaContabil->IsEmpty()
            && contaContabil->FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() > 1;
        // The base offer is the active cost objects linked to the employee whose user name is the
        // current one.
        p.sql = linhas({ "SELECT /*PRG 1766*/ O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"",
            "  FROM NORVA_GER.OBJETO_CUSTO O, NORVA_GER.Objeto_Custo_Funcionario OF_, NORVA_RH.Funcionario F",
            " WHERE OF_.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
            "   AND F.CODIGO_FUNCIONARIO = OF_.CODIGO_FUNCIONARIO", "   AND F.USERNAME = :USERNAME",
            "   AND O.ATIVO = 1" });
        p.valores = { { QStringLiteral("USERNAME"), RetornaUsuario() } };
        if (restringe) {
            p.sql += QLatin1Char('\n')
                + linhas({ "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO",
                    "         FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO",
                    "        WHERE CO.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)" });
            // Bound only together with the condition that uses it. The account query must still be
            // open here, as its id is read from the same row.
            p.valores.insert(QStringLiteral("CODIGO_CONTA_CONTABIL"),
                contaContabil->FieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))->AsFloat());
        }
        p.sql += QStringLiteral("\n ORDER BY O.CODIGO_OBJETO_CUSTO");
        break;
    }
    case 10:
        // The supplier is turned into a customer through the shared entity id. ROWNUM = 1 keeps
        // that subquery to a single row, which the equality requires even if several customers
        // share the entity. The note must also contain the material and belong to a category
        // marked for storage remittance.
        p.sql = linhas({ "SELECT /*PRG 1766*/ S.NOTA_SAIDA \"Nota Saída\", S.DATA_SAIDA \"Data Saída\"",
            "  FROM NORVA_MAT.NOTA_SAIDA S", " WHERE S.SITUACAO = 'I'",
            "   AND S.CODIGO_CLIENTE = (SELECT C.CODIGO_CLIENTE FROM NORVA_FIN.CLIENTE C, "
            "NORVA_MAT.FORNECEDOR F",
            "                            WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND C.ID_ENTIDADE = "
            "F.ID_ENTIDADE",
            "                              AND ROWNUM = 1)",
            "   AND EXISTS (SELECT 1 FROM NORVA_MAT.ITEM_NOTA_SAIDA I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
            "S.SEQUENCIAL_NOTA_SAIDA",
            "                  AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL)",
            "   AND EXISTS (SELECT 1 FROM NORVA_MAT.CATEGORIA_PEDIDO CP WHERE CP.SEQUENCIAL_CATEGORIA = "
            "S.SEQUENCIAL_CATEGORIA",
            "                  AND CP.REMESSA_ARMAZENAGEM = 1)", " ORDER BY S.DATA_SAIDA" });
        p.valores = { { QStringLiteral("CODIGO_FORNECEDOR"), codigo_fornecedor },
            { QStringLiteral("CODIGO_MATERIAL"), material } };
        break;
    default:
        return {};
    }
    const QVariant escolha
        = F_PesquisaGlobal5->Open(p.sql, 1, p.coluna, 3, pgWordSearch, QString(), p.valores);
    // A null choice becomes an empty string, the same result as for an unknown kind, so a caller
    // cannot tell the two apart.
    return escolha.isNull() ? QString() : escolha.toString();
}
