// The standalone item's ledger account and cost object: the credit account of the sale picked by
// the order category's operation (by material group and family when the accounting asks so), the
// panel shown only for an account with cost centre when sales carry a cost object, the invoice's
// cost object copied into the item, and the cost-object look-up and check.

#include "frame/U_NORVA.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Dialogs.h"
#include "sales/items/PesquisaItemSaida.h"
#include "sales/items/RotinasItemSaida.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"

using text::Decimal;

namespace {

// The invoice, of origin "M", in the company or a company linked to it, whose order category is
// not a CT-e annulment.
const char* const kNotaDaEmpresa
    = "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
      "   AND N.ORIGEM = 'M'\n"
      "   AND NVL(CP.ANULACAO_CTE, 0) = 0\n"
      "   AND N.CODIGO_EMPRESA IN (SELECT :CODIGO_EMPRESA FROM DUAL\n"
      "                            UNION\n"
      "                            SELECT F.CODIGO_FILIAL FROM NORVA_FIS.FILIAL F\n"
      "                             WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
      "                               AND F.COLIGADA IN (0, 1))\n";

// The CT-e invoice's account: the customer's for a substitute CT-e under the debit parameter,
// else the CT-e category's commitment account.
const char* const kContaCte
    = "            WHEN CP.OPERACAO = 'V' AND CP.CONTABILIZAR = 1 AND CT.SEQUENCIAL_CTE IS NOT NULL\n"
      "                 AND EP.CODIGO_EMPRESA IS NOT NULL THEN\n"
      "              CASE WHEN NVL(CT.TIPO_CTE, 0) = 3 AND :CONTA_DEBITO_CTE_SUBSTITUTO > 0 THEN\n"
      "                     NVL(CL.CODIGO_CONTA_CONTABIL,\n"
      "                         (SELECT PC.CODIGO_CONTA_CONTABIL FROM NORVA_FIS.PARAMETRO_CLIENTE PC\n"
      "                           WHERE PC.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
      "                             AND PC.CODIGO_CLIENTE = N.CODIGO_CLIENTE))\n"
      "                   ELSE NORVA_FIS.PKG_INTEGRACAO_CONTABIL.ID_CONTA(CCT.CODIGO_EMPENHO, "
      "N.CODIGO_EMPRESA)\n"
      "              END\n";

// Both account queries read from these joins, and the CASE fragments and the invoice filter depend
// on their aliases. The category is an inner join, so an invoice without one yields no row. The
// others are outer joins, so a missing CT-e, customer or company parameter leaves nulls that the
// CASE conditions test with IS NULL or IS NOT NULL.
const char* const kOrigens
    = "  FROM NORVA_MAT.NOTA_SAIDA N\n"
      "  JOIN NORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
      "N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
      "  LEFT JOIN NORVA_FIS.CTE CT ON CT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
      "  LEFT JOIN NORVA_FIS.CATEGORIA_CTE CCT ON CCT.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE\n"
      "  LEFT JOIN NORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
      "  LEFT JOIN NORVA_PDV.PARAMETRO_EMPRESA PE ON PE.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
      "  LEFT JOIN NORVA.EMPRESAS_PERMITIDAS EP ON EP.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n";

// Head shared by both account queries; it expects a derived table X with CONTA_CREDITO, and CC
// joined on that account. POSSUI_OBJETO_CUSTO is a count of linked cost objects, not a 0/1 flag,
// and the cost-object search relies on that when it tests for more than 1.
const char* const kConta
    = "SELECT /*PRG #6753*/ X.CONTA_CREDITO, CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.CONTA,\n"
      "       CC.POSSUI_CENTRO_CUSTO,\n"
      "       (SELECT COUNT(*) FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O\n"
      "         WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO\n";

} // namespace

// Sets the text of both account queries, so it has to run before ConfiguraContaContabil opens
// either one. The two texts use the same five parameter names, which lets that method bind
// whichever query it picks with one block of code. A parameter added to one text has to appear in
// the other too, or be bound apart.
void TF_NotasFiscaisAvulsasItensDetalhe::montaContabilizacao()
{
    const QString conta = QString::fromLatin1(kConta);
    // General query: a sale or an "O" operation without CT-e takes the company's account whose
    // CONTA equals the category's CODIGO_EMPENHO. The CASE has no ELSE, so an operation outside
    // its branches gives a null account, and the inner join with CC then drops the row. For
    // example, OPERACAO 'R' matches no branch here, the query comes back empty and the panel stays
    // hidden. The closing WHERE also asks for a product or a material, which keeps those two
    // parameters in the text.
    Qr_Contabiliza_Saidas_Avulsa.SQL().SetText(conta
        + QStringLiteral(
            "  FROM (SELECT CASE\n"
            "            WHEN CP.OPERACAO IN ('V', 'O') AND (CP.CONTABILIZAR = 1 OR CP.OPERACAO = 'O')\n"
            "                 AND CT.SEQUENCIAL_CTE IS NULL\n"
            "                 AND (N.ID_CUPOM IS NULL OR PE.CODIGO_EMPRESA IS NOT NULL)\n"
            "                 AND (CP.OPERACAO = 'V' OR EP.CODIGO_EMPRESA IS NOT NULL) THEN\n"
            "              (SELECT C.CODIGO_CONTA_CONTABIL FROM NORVA_FIS.CONTA_CONTABIL C\n"
            "                WHERE C.CONTA = CP.CODIGO_EMPENHO AND C.CODIGO_EMPRESA = N.CODIGO_EMPRESA)\n")
        + QString::fromLatin1(kContaCte) + QStringLiteral("            END CONTA_CREDITO\n")
        + QString::fromLatin1(kOrigens) + QStringLiteral(" WHERE 1 = 1\n")
        + QString::fromLatin1(kNotaDaEmpresa)
        + QStringLiteral(") X\n"
                         "  JOIN NORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CONTA_CREDITO\n"
                         " WHERE :CODIGO_PRODUTO IS NOT NULL OR :CODIGO_MATERIAL IS NOT NULL"));
    // In the sale branch the account is taken in order of detail: the one set for the group and
    // this order category, then the category's contra account, then the group's own sale account.
    // The group row has to match the material's group, its family and the invoice's company. The
    // material is the product's own when it has one, otherwise the one typed in the item.
    Qr_Contabiliza_Saida_Grupo.SQL().SetText(conta
        + QStringLiteral(
            "  FROM (SELECT CASE\n"
            "            WHEN CP.OPERACAO IN ('V', 'B', 'O') AND (CP.CONTABILIZAR = 1 OR CP.OPERACAO = 'O')\n"
            "                 AND CT.SEQUENCIAL_CTE IS NULL AND AC.SEQUENCIAL_ACERTO IS NULL\n"
            "                 AND (N.ID_CUPOM IS NULL OR PE.CODIGO_EMPRESA IS NOT NULL)\n"
            "                 AND (CP.OPERACAO <> 'O' OR EP.CODIGO_EMPRESA IS NOT NULL) THEN\n"
            "              NVL((SELECT GV.CODIGO_CONTA_CONTABIL FROM NORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA "
            "GV\n"
            "                    WHERE GV.ID_GRUPO_CONTA_CONTABIL = G.ID_GRUPO_CONTA_CONTABIL\n"
            "                      AND GV.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO),\n"
            "                  NVL(CP.CODIGO_CONTA_CONTRAPARTIDA, G.CONTA_VENDA))\n")
        + QString::fromLatin1(kContaCte)
        + QStringLiteral("                 AND AC.SEQUENCIAL_ACERTO IS NULL\n"
                         "            WHEN CP.OPERACAO = 'R' AND CP.CONTABILIZAR = 1 AND EP.CODIGO_EMPRESA "
                         "IS NOT NULL THEN\n"
                         "              G.CONTA_TRANSFERENCIA_EXPEDIDA\n"
                         "            END CONTA_CREDITO\n")
        + QString::fromLatin1(kOrigens)
        + QStringLiteral(
            "  LEFT JOIN NORVA_PEC.ACERTO AC ON AC.SEQUENCIAL_NOTA_DEVOLUCAO = N.SEQUENCIAL_NOTA_SAIDA\n"
            "  LEFT JOIN NORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
            "  LEFT JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = NVL(P.CODIGO_MATERIAL, "
            ":CODIGO_MATERIAL)\n"
            "  LEFT JOIN NORVA_MAT.GRUPO_CONTA_CONTABIL G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
            "                                            AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
            "                                            AND G.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
            " WHERE 1 = 1\n")
        + QString::fromLatin1(kNotaDaEmpresa)
        + QStringLiteral(") X\n"
                         "  JOIN NORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = X.CONTA_CREDITO"));
}

// Hides and locks the account controls, finds the item's credit account, and shows the panel again
// only if the account passes the tests. It depends on montaContabilizacao for the query text and
// on the invoice and item rows being current, since the parameters are read from them.
void TF_NotasFiscaisAvulsasItensDetalhe::ConfiguraContaContabil()
{
    // Hidden and locked first, so the early return further down leaves no panel or enabled button
    // over from the previous item.
    Pn_ContaContabil.SetVisible(false);
    item_saida::Habilita(Edt_ObjetoCusto, false, ui::clMenu);
    SpB_ObjetoCusto.SetEnabled(false);

    // Taken by reference: the query is a member of the form reused on each call, and the copy step
    // below reads its open row.
    OwnedQuery& q
        = V_CategoriaGrupofamilia != Decimal() ? Qr_Contabiliza_Saida_Grupo : Qr_Contabiliza_Saidas_Avulsa;
    // Closed before the parameters change, because an open result would still belong to the item
    // bound last time.
    q.Close();
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
        ->SetAsFloat(nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    // Product and material are passed as raw values so that a null stays null; the query texts
    // test for null or fall back with NVL, and a 0 would defeat both.
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetValue(campo("CODIGO_PRODUTO")->Value());
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(campo("CODIGO_MATERIAL")->Value());
    q.ParamByName(QStringLiteral("CONTA_DEBITO_CTE_SUBSTITUTO"))->SetAsDecimal(V_ContaDebitoCteSubstituto);
    q.Open();
    // The empty test comes first, so POSSUI_CENTRO_CUSTO is read only when there is a row. An
    // account with POSSUI_CENTRO_CUSTO 0, or a setting other than "C", ends here with the panel
    // hidden and the item untouched.
    if (q.IsEmpty() || V_SaidaVendaObjetoCusto != QLatin1String("C")
        || q.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() != 1)
        return;

    // The item is written only while it is being edited. Outside that state the panel still
    // appears, but with the item's own values and the cost object locked.
    if (emEdicao()) {
        const auto copia = [this, &q](const char* destino, const char* origem) {
            PoeDescricaoItemSaida(
                item(), QString::fromLatin1(destino), q.FieldByName(QString::fromLatin1(origem))->Value());
        };
        copia("POSSUI_OBJETO_CUSTO", "POSSUI_OBJETO_CUSTO");
        copia("CONTA", "CONTA");
        copia("CODIGO_CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL");
        // The one account column whose name changes on the way: DESCRICAO in the query becomes
        // DESCRICAO_CONTA_CONTABIL in the item, where DESCRICAO alone would not say whose
        // description it is.
        copia("DESCRICAO_CONTA_CONTABIL", "DESCRICAO");
        copia("POSSUI_CENTRO_CUSTO", "POSSUI_CENTRO_CUSTO");
        // FindField is used because the invoice's dataset may lack the column, and a missing
        // column is handled like a cost object of 0. Any other value replaces the item's cost
        // object and leaves the edit locked, so the item follows the invoice.
        const db::Field* objeto = nota().FindField(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        if (objeto && objeto->AsFloat() != 0) {
            PoeDescricaoItemSaida(item(), QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto->Value());
            const db::Field* descricao = nota().FindField(QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
            PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_OBJETO_CUSTO"),
                descricao ? descricao->Value() : QVariant());
        } else {
            // With no cost object on the invoice the choice falls to the user, so the edit and its
            // search button are opened here and nowhere else in this method.
            item_saida::Habilita(Edt_ObjetoCusto, true, ui::clMenu);
            SpB_ObjetoCusto.SetEnabled(true);
        }
    }
    Pn_ContaContabil.SetVisible(true);
}

// With a unified chart, an account linked to several cost objects lists only those.
void TF_NotasFiscaisAvulsasItensDetalhe::SpB_ObjetoCustoClick(ui::Component*)
{
    if (Edt_ObjetoCusto.CanFocus())
        Edt_ObjetoCusto.SetFocus();
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    pesquisa.Query.Close();
    QStringList sql = { QStringLiteral("SELECT /*PRG #6753*/ OC.CODIGO_OBJETO_CUSTO \"Objeto Custo\", "
                                       "OC.DESCRICAO \"Descrição\""),
        QStringLiteral("  FROM NORVA_GER.OBJETO_CUSTO OC"), QStringLiteral(" WHERE OC.ATIVO = 1"),
        QStringLiteral("   AND UPPER(OC.DESCRICAO) LIKE UPPER(:WordSearch)") };
    // The filter needs more than one linked cost object. With a count of 1 or 0, or without the
    // unified chart, the search lists all active cost objects that match the typed words.
    const bool vinculados = V_PlanoContasUnificado == 1 && campo("POSSUI_OBJETO_CUSTO")->AsInteger() > 1;
    if (vinculados)
        sql << QStringLiteral("   AND OC.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO")
            << QStringLiteral("         FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X")
            << QStringLiteral("        WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)");
    sql << QStringLiteral(" ORDER BY OC.DESCRICAO");
    pesquisa.Query.SQL().SetText(sql.join(u'\n'));
    // Bound under the same condition that added the clause, since the parameter exists in the text
    // only then. It has to follow SetText, which defines the parameters.
    if (vinculados)
        pesquisa.Query.ParamByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            ->SetAsFloat(campo("CODIGO_CONTA_CONTABIL")->AsFloat());
    // The value returned goes into CODIGO_OBJETO_CUSTO, so this setting and the order of the
    // SELECT columns have to change together.
    pesquisa.ResultField = 1;
    pesquisa.WordSearch = true;
    const QVariant escolhido = pesquisa.Open();
    // A null result means nothing was chosen; leaving before Edit keeps the row out of edit state
    // for a search that was given up.
    if (escolhido.isNull())
        return;
    if (!emEdicao())
        item().Edit();
    campo("CODIGO_OBJETO_CUSTO")->SetValue(escolhido);
    // Runs the exit handler directly, so a code picked from the list gets the same look-up, active
    // check and description as a typed one. It can throw Abort from here.
    Edt_ObjetoCustoExit(&Edt_ObjetoCusto);
}

// Does not return: it clears the description, warns, puts the focus back on the edit and throws.
// The exit handler counts on the throw, because after a refusal for an empty result it goes
// straight on to read the row. The refused code itself stays in the item for the user to correct.
void TF_NotasFiscaisAvulsasItensDetalhe::recusaObjetoCusto(const QString& texto)
{
    PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QVariant());
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (Edt_ObjetoCusto.CanFocus())
        Edt_ObjetoCusto.SetFocus();
    throw ui::Abort();
}

// Checks the cost-object code and fills in its description. It serves both the edit's exit and the
// search button, and leaves by exception when the code is unknown or inactive.
void TF_NotasFiscaisAvulsasItensDetalhe::Edt_ObjetoCustoExit(ui::Component*)
{
    if (!emEdicao())
        return;
    // Typed text still in the edit is pushed into the field first; otherwise the check below would
    // look at the previous code.
    if (Edt_ObjetoCusto.Modified())
        Edt_ObjetoCusto.UpdateRecord();
    db::Field* codigo = campo("CODIGO_OBJETO_CUSTO");
    // Null and 0 both mean no cost object, which is accepted: the old description is cleared and
    // no query runs.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), QVariant());
        return;
    }
    // A null ATIVO is read as 0, so a cost object without the flag set is refused as inactive.
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ DESCRICAO, NVL(ATIVO, 0) ATIVO FROM NORVA_GER.OBJETO_CUSTO",
                           " WHERE CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO" },
        { { "CODIGO_OBJETO_CUSTO", codigo->AsFloat() } });
    q->Open();
    if (q->IsEmpty())
        recusaObjetoCusto(QStringLiteral("Objeto Custo não localizado, ou não cadastrada no Velmarto. !"));
    // Read before the active check because the refusal message shows it as well.
    const QString descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (q->FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 0)
        recusaObjetoCusto(QStringLiteral("Objeto Custo ") + codigo->AsString() + QStringLiteral("-")
            + descricao + QStringLiteral("não está ativo. !"));
    // Reached only by a code that exists and is active, so the item does not show the description
    // of a refused one.
    PoeDescricaoItemSaida(item(), QStringLiteral("DESCRICAO_OBJETO_CUSTO"), descricao);
}
