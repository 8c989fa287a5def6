// The detail form's item tabs: the four item datasets with their modify statements, which tab an
// invoice gets, the item forms opened over them, and what a posted item row does.

#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/DetailGridComum.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoices/NotaSaidaItensColunas.h"
#include "sales/invoices/NotaSaidaRegras.h"
#include "sales/invoices/U_NotasFiscais.h"
#include "sales/invoices/U_NotasFiscaisDetalhe.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/U_NotasFiscaisAvulsasItensDetalhe.h"
#include "sales/items/U_NotasFiscaisDevolucaoItensDetalhe.h"
#include "sales/items/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "sales/items/U_NotasFiscaisGadoItensDetalhe.h"

namespace {

// The DIEF operations handed to an item form while it is shown.
template<class Form> auto diefQuandoVisivel(Form* form)
{
    // The lambda keeps the form pointer and stays installed after the form is hidden, so
    // visibility is tested at call time and not when the hook is built. While the form is hidden,
    // the call does nothing.
    return [form](const QVariant& operacao, const QVariant& tipo, const QVariant& valor) {
        if (form->Visible())
            form->configurarDief(operacao, tipo, valor);
    };
}

// Replaces the whole statement text: the lines are joined with a newline between them and none at
// the end, so callers pass complete lines and put their own commas.
void escreve(db::Lines& sql, const QStringList& linhas)
{
    sql.SetText(linhas.join(u'\n'));
}

// "PREFIXO.COLUNA," for every column of a fixed list.
QStringList colunas(const char* prefixo, std::initializer_list<const char*> nomes)
{
    // Each line ends in a comma, so the caller must add at least one more column after the list.
    // With prefix "I." the name PESO becomes "I.PESO,", and a FROM straight after it would be a
    // syntax error.
    QStringList linhas;
    for (const char* n : nomes)
        linhas << QStringLiteral("       %1%2,").arg(QString::fromLatin1(prefixo), QString::fromLatin1(n));
    return linhas;
}

// "COLUNA = :COLUNA," for every column of a fixed list.
QStringList atribuicoes(std::initializer_list<const char*> nomes)
{
    // The column name is used twice, as target and as parameter, so PESO gives "PESO = :PESO,".
    // The parameter name must therefore match a field of the dataset being posted. As the last
    // line keeps its comma, another assignment has to follow before WHERE.
    QStringList linhas;
    for (const char* n : nomes)
        linhas << QStringLiteral("       %1 = :%1,").arg(QString::fromLatin1(n));
    return linhas;
}

// Same shape as atribuicoes, but a null parameter is stored as zero: INSS would give "INSS =
// NVL(:INSS, 0),". It suits columns that must not be written as null. The trailing comma again
// needs an assignment after it.
QStringList zeroQuandoNulo(std::initializer_list<const char*> nomes)
{
    QStringList linhas;
    for (const char* n : nomes)
        linhas << QStringLiteral("       %1 = NVL(:%1, 0),").arg(QString::fromLatin1(n));
    return linhas;
}

// Sets a display mask on one field. A name the dataset does not have is skipped, which lets one
// list of names serve item datasets with different columns.
void formato(db::Dataset& d, const char* campo, const char* mascara)
{
    if (db::Field* f = d.FindField(QString::fromLatin1(campo)))
        f->SetDisplayFormat(QString::fromLatin1(mascara));
}

// Applies one mask to several fields whatever their data type, unlike the loop in formatosComuns,
// which touches Float fields only.
void formatos(db::Dataset& d, std::initializer_list<const char*> campos, const char* mascara)
{
    for (const char* c : campos)
        formato(d, c, mascara);
}

// The columns shown with four decimals and eight on every item dataset; other amounts with two.
void formatosComuns(db::Dataset& d)
{
    // First pass: Float fields get two decimals. Keys and codes are also held as Float, so they
    // are left out by name prefix; otherwise a code such as 5102 would be shown with decimals. A
    // new numeric key whose name has none of these prefixes must be added to the test.
    for (int i = 0; i < d.FieldCount(); ++i) {
        db::Field* f = d.Fields(i);
        if (f->DataType() == db::FieldType::Float && !f->FieldName().startsWith(QLatin1String("SEQUENCIAL"))
            && !f->FieldName().startsWith(QLatin1String("ID_"))
            && !f->FieldName().startsWith(QLatin1String("CODIGO"))
            && f->FieldName() != QLatin1String("NOTA_ENTRADA"))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // These masks must come after the loop, which has already given the same Float fields two
    // decimals. The last mask set on a field is the one that stays.
    formatos(d, { "VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA" }, "#,##0.00000000");
    // Rates need the four places: with the two-decimal mask of the loop, 1.6525 would be shown as
    // 1.65. Only the display changes, not the stored value.
    formatos(d,
        { "ALIQUOTA_REDUCAO", "ANULACAO_PROPORCIONAL", "ALIQUOTA_ICMS_NFE", "ALIQUOTA_PERCENTUAL_PIS",
            "ALIQUOTA_PERCENTUAL_COFINS", "ADREMICMSRETEN", "ADREMICMSRET", "REDUCAO_BASE_ICMS" },
        "#,##0.0000");
}

} // namespace

db::Dataset& TF_NotasFiscaisDetalhe::NotaSaida()
{
    return nota();
}

// Sets up the four item tabs from one table, so the grids share size, title click, popup and
// double click behaviour. It ends by building the queries and binding their events. Nothing is
// opened here; that is left to escolheAbaItens, once the invoice is known.
void TF_NotasFiscaisDetalhe::montaItens()
{
    // One entry per tab: its grid, its modify button, its data source and the pairs of field name
    // and column title. The pointers refer to members of the form, while the column list refers to
    // an array that lives only as long as this local table, so the titles are consumed inside the
    // loop below.
    const struct Aba {
        ui::DBGrid* grade;
        ui::Button* botao;
        db::DataSource* fonte;
        std::initializer_list<std::pair<const char*, const char*>> colunas;
    } abas[] = {
        { &DBGrid4, &b_modifica_item, &DS_Item_Servico,
            { { "DESCRICAO", "Descrição" }, { "QUANTIDADE", "Quantidade" }, { "PESO", "Peso" },
                { "VALOR_UNITARIO", "Valor Unitário" }, { "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta" },
                { "VALOR_TOTAL", "Valor Total" }, { "CODIGO_NATUREZA_OPERACAO", "CFOP" }, { "INSS", "INSS" },
                { "IRRF", "IRRF" }, { "ISS", "ISS" }, { "IPI", "IPI" }, { "ICMS", "ICMS" },
                { "REDUCAO_BASE_ICMS", "Redução" } } },
        { &DBGrid1, &B_Modifica, &DS_Item_Saida,
            { { "CODIGO_PRODUTO", "Produto" }, { "DESCRICAO_PRODUTO", "Descrição" },
                { "QUANTIDADE_EXIBIDA", "Qtde" }, { "PESO", "Peso" }, { "DESCRICAO_TIPO_UNIDADE", "Unidade" },
                { "VALOR_UNITARIO", "Valor Unitário" }, { "VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta" },
                { "DESCONTO", "Desc. (%)" }, { "VALOR_TOTAL", "Valor Total" },
                { "CODIGO_NATUREZA_OPERACAO", "CFOP" }, { "ALIQUOTA_ICMS", "Alíquota ICMS" },
                { "ALIQUOTA_IPI", "Alíquota IPI" }, { "ALIQUOTA_REDUCAO", "Alíquota Redução" },
                { "BASE_CALCULO", "Base Cálculo" } } },
        { &DBGrid6, &b_modifica_item_devolucao, &DS_Item_Devolucao,
            { { "NOTA_ENTRADA", "Nota Entrada" }, { "CODIGO_MATERIAL", "Material" },
                { "NOME_MATERIAL", "Nome" }, { "CODIGO_ALMOXARIFADO", "Almox." },
                { "QUANTIDADE_DIGITADA", "Quantidade" }, { "CODIGO_UNIDADE_DIGITADA", "Und." },
                { "QUANTIDADE", "Qtd. Principal" }, { "CODIGO_UNIDADE_MEDIDA", "Und." },
                { "VALOR_UNITARIO", "Valor Unitário" }, { "VALOR_TOTAL", "Valor Total" } } },
        { &DBGrid5, &b_modifica_item_gado, &DS_Item_Gado,
            { { "NOTA_ENTRADA", "Nota Entrada" }, { "DESCRICAO", "Descrição" },
                { "QUANTIDADE", "Quantidade" }, { "CODIGO_UNIDADE_MEDIDA", "Und." },
                { "VALOR_UNITARIO", "Valor Unitário" }, { "VALOR_TOTAL", "Valor Total" } } },
    };
    for (const Aba& a : abas) {
        a.grade->SetBounds(8, 8, 860, 330);
        // The grids are for viewing only. Changes are made through the item forms, whose posts run
        // the BeforePost and AfterPost handlers bound in montaConsultasItens.
        a.grade->SetReadOnly(true);
        a.grade->SetDataSource(a.fonte);
        // Field names are plain ASCII, but titles carry accents and are decoded as UTF-8, so this
        // source has to stay in that encoding.
        for (const auto& [campo, titulo] : a.colunas)
            a.grade->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        a.grade->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
        // The invoiced items have a popup of their own; the other three grids share one, which is
        // why its menu entry has to find out which tab is showing.
        a.grade->SetPopupMenu(a.grade == &DBGrid1 ? &PopupItensFaturamento : &PopupItens);
        a.botao->SetCaption(QStringLiteral("&Modifica"));
        a.botao->SetBounds(876, 8, 90, 26);
        // A double click acts only on a grid with rows.
        a.grade->OnDblClick = [a](ui::Component*) {
            // Active is tested first because escolheAbaItens leaves the datasets of the tabs not
            // in use closed. Going through the button keeps double click and button on the same
            // handler.
            if (a.fonte->DataSet()->Active() && !a.fonte->DataSet()->IsEmpty())
                a.botao->Click();
        };
    }
    B_Modifica.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::B_ModificaClick);
    b_modifica_item.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_modifica_itemClick);
    b_modifica_item_devolucao.OnClick
        = ui::bind(this, &TF_NotasFiscaisDetalhe::b_modifica_item_devolucaoClick);
    b_modifica_item_gado.OnClick = ui::bind(this, &TF_NotasFiscaisDetalhe::b_modifica_item_gadoClick);
    Modifica2.SetCaption(QStringLiteral("Modifica"));
    // One menu entry serves three grids, so it clicks the button whose tab is showing.
    // escolheAbaItens leaves a single item tab visible, hence at most one button fires. The cast
    // requires each of these buttons to sit directly on its tab sheet; moving one into a panel
    // would break it.
    Modifica2.OnClick = [this](ui::Component*) {
        for (ui::Button* b : { &b_modifica_item, &b_modifica_item_devolucao, &b_modifica_item_gado })
            if (b->Parent()->Visible() && static_cast<ui::TabSheet*>(b->Parent())->TabVisible())
                b->Click();
    };
    Modifica1Faturamento.SetCaption(QStringLiteral("Modifica"));
    // The button is disabled when the invoice has no items, and the menu entry follows that state.
    Modifica1Faturamento.OnClick = [this](ui::Component*) {
        if (B_Modifica.Enabled())
            B_Modifica.Click();
    };
    montaConsultasItens();
}

// Builds the SELECT for invoiced items. With metodoC it is a single query that ignores batches;
// otherwise it is a union of items without batches and items with them. Both halves start from the
// same column block and must go on listing the same columns in the same order, because UNION ALL
// matches them by position.
QString TF_NotasFiscaisDetalhe::textoItemSaida(bool metodoC)
{
    using namespace nota_saida_itens;
    // The net price of an item, and the invoice's rounding of its price.
    const QString liquido
        = QStringLiteral("(I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100)");
    // An SQL expression that yields the number of decimals for ROUND. When the company's country
    // code is 5860 and the invoice uses the national currency index, the key is '5860-N' and the
    // result is 0. With another index the inner DECODE gives null, the key becomes '5860-', and
    // the result is 2.
    const QString arredonda
        = QStringLiteral("DECODE(CFG.CODIGO_PAIS_EMPRESA || '-' || DECODE(N.CODIGO_INDICE, "
                         "CFG.MOEDA_NACIONAL, 'N'), '5860-N', 0, 2)");
    // The columns common to all variants. The block ends in a comma, so each variant must append
    // its own columns and close with one that has no comma, here QUANTIDADE_EXIBIDA. A null
    // MOTREDADREM is read as 9, the same default the update statement writes.
    QStringList comum;
    comum
        << QStringLiteral("SELECT /*PRG #6753*/ I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA,")
        << colunas("I.", kColunasItemSaida)
        << QStringLiteral(
               "       I.SITUACAO_TRIBUTARIA_ICMS, I.BASE_CALCULO, I.DESCONTO, I.SEQUENCIAL_CONTA_CORRENTE,")
        << QStringLiteral("       I.CODIGO_SITUACAO_TRIBUTARIA, NVL(I.MOTREDADREM, 9) MOTREDADREM,")
        << QStringLiteral(
               "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE,")
        << QStringLiteral("       P.CODIGO_PRODUTO, P.ESPECIE_VOLUME, P.MARCA, P.CODIGO_UNIDADE_MEDIDA,")
        << QStringLiteral(
               "       P.CODIGO_PRODUTO_ANP, NO.NOME NATUREZA_OPERACAO, NO.OPERACAO, NO.TIPO_NATUREZA,")
        << QStringLiteral("       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, ST.CODIGO_TIPO_TRIBUTACAO "
                          "CODIGO_TIPO_TRIBUTACAO_ICMS,")
        << QStringLiteral("       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS,")
        << QStringLiteral("       SC.DESCRICAO DESCRICAO_SITUACAO_COFINS, NR.CODIGO CODIGO_NATUREZA_RECEITA,")
        << QStringLiteral("       NR.DESCRICAO DESCRICAO_NATUREZA_RECEITA_PC, I.SITUACAO_TRIBUTARIA_COFINS,")
        << QStringLiteral("       NVL(I.CODIGO_NCM, INF.NCM) CODIGO_NCM_NOTA, I.POSSUI_RESOLUCAO_ICMS_SEFAZ,")
        << QStringLiteral("       I.VALOR_FRETE, I.AGREGAR_IPI_ICMS,");
    // The line layout matters: the batch variant cuts this text after its fourth line, between the
    // CROSS JOIN and the first LEFT JOIN, to insert the batch subquery. Adding, removing or
    // splitting a line among the first four moves that cut. The CROSS JOIN would repeat every item
    // if the configuration table held more than one row.
    const QString juncoes = QStringLiteral(
        "  FROM NORVA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "  JOIN NORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN NORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  CROSS JOIN NORVA.CONFIG_NORVA CFG\n"
        "  LEFT JOIN NORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
        "I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
        "I.SITUACAO_TRIBUTARIA_ICMS\n"
        "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_TRIBUTARIA = "
        "I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO = I.SITUACAO_TRIBUTARIA_PIS\n"
        "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC ON SC.CODIGO = "
        "I.SITUACAO_TRIBUTARIA_COFINS\n"
        "  LEFT JOIN NORVA_FIS.NATUREZA_RECEITA_PIS_COFINS NR ON NR.ID = I.ID_NATUREZA_RECEITA_PIS_COFINS\n"
        "  LEFT JOIN NORVA_NFE.ITEM_NOTA INF ON INF.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
    // The price of an item without batches; the stored quantity is what a unit item counts.
    const QString precoSemLote
        = QStringLiteral("       DECODE(NVL(I.TOTAL_ITEM, 0), 0, ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', "
                         "ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, %1),\n"
                         "              DECODE(NVL(P.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', I.PESO, "
                         "I.QUANTIDADE) * I.VALOR_UNITARIO), "
                         "%1), I.TOTAL_ITEM) PRECO_NOTA_FISCAL,")
              .arg(arredonda);
    // PRECO_NOTA_FISCAL takes TOTAL_ITEM when it is neither null nor zero, and otherwise computes
    // the price without the discount. A unit item with quantity 3 at 1.235 gives 3.705, which
    // becomes 3.71 with two decimals and 4 with none. Other items multiply by weight when the
    // product's unit is KG or missing, and by quantity for other units.
    QStringList sql;
    // This variant has no batch test, so an item with batches appears once with its own weight and
    // POSSUI_LOTE 0. It prefers the product's invoicing description. VALOR_TOTAL is net of
    // discount: weight 100 at 10.00 with 5% gives 100 * 9.50 = 950.00.
    if (metodoC) {
        sql << comum
            << QStringLiteral(
                   "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO_PRODUTO, 0 POSSUI_LOTE,")
            << QStringLiteral(
                   "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.PESO, I.QUANTIDADE) * %1, 2) "
                   "VALOR_TOTAL,")
                   .arg(liquido)
            << precoSemLote << QStringLiteral("       I.QUANTIDADE QUANTIDADE_EXIBIDA") << juncoes;
        return sql.join(u'\n');
    }
    // NOT EXISTS and the batch join divide the items between the halves, so none is shown twice.
    // In the second half the batch weights are summed per item before joining, which keeps one row
    // per item. That sum replaces the weight in the total and in the displayed quantity: batches
    // of 40 and 60.5 at a net 10.00 show 100.5 and 1005.00.
    sql << comum << QStringLiteral("       P.DESCRICAO DESCRICAO_PRODUTO, 0 POSSUI_LOTE,")
        << QStringLiteral(
               "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.PESO, I.QUANTIDADE) * %1, 2) VALOR_TOTAL,")
               .arg(liquido)
        << precoSemLote << QStringLiteral("       I.QUANTIDADE QUANTIDADE_EXIBIDA") << juncoes
        << QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L")
        << QStringLiteral("                    WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)")
        << QStringLiteral("UNION ALL") << comum
        << QStringLiteral("       P.DESCRICAO DESCRICAO_PRODUTO, 1 POSSUI_LOTE,")
        << QStringLiteral("       ROUND(L.PESO_LOTE * %1, 2) VALOR_TOTAL,").arg(liquido)
        << QStringLiteral("       DECODE(NVL(I.TOTAL_ITEM, 0), 0, ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', "
                          "ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, %1),")
               .arg(arredonda)
        << QStringLiteral(
               "              L.PESO_LOTE * I.VALOR_UNITARIO), %1), I.TOTAL_ITEM) PRECO_NOTA_FISCAL,")
               .arg(arredonda)
        << QStringLiteral("       L.PESO_LOTE QUANTIDADE_EXIBIDA") << juncoes.section(u'\n', 0, 3)
        << QStringLiteral("  JOIN (SELECT ID_ITEM_SAIDA_PRODUTO, SUM(PESO) PESO_LOTE FROM "
                          "NORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE")
        << QStringLiteral("         GROUP BY ID_ITEM_SAIDA_PRODUTO) L ON L.ID_ITEM_SAIDA_PRODUTO = "
                          "I.ID_ITEM_SAIDA_PRODUTO")
        << juncoes.section(u'\n', 4);
    return sql.join(u'\n');
}

// Writes the fixed statements of the item datasets, attaches their update objects and binds their
// events. The SELECT of Q_Item_Saida is not set here because it depends on the company's line of
// business; escolheAbaItens writes it just before opening.
void TF_NotasFiscaisDetalhe::montaConsultasItens()
{
    using namespace nota_saida_itens;
    // Both ICMS situation columns are written from the same parameter, and the COFINS situation is
    // taken from the PIS one, so each pair stays equal in the table whatever the row held before.
    // The fixed assignments also close the list: the last has no comma before WHERE.
    escreve(Upd_Item_Saida.ModifySQL(),
        QStringList { QStringLiteral("UPDATE /*PRG #6753*/ NORVA_VEN.ITEM_SAIDA_PRODUTO SET") }
            << atribuicoes(kColunasItemSaida)
            << QStringLiteral("       CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO_TRIBUTARIA_ICMS,")
            << QStringLiteral("       SITUACAO_TRIBUTARIA_ICMS = :SITUACAO_TRIBUTARIA_ICMS,")
            << QStringLiteral("       SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_PIS,")
            << QStringLiteral("       MOTREDADREM = NVL(:MOTREDADREM, 9)")
            << QStringLiteral(" WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO"));
    // The SELECT joins many tables and has computed columns. The update object names the one table
    // and key that a changed row is written to.
    Q_Item_Saida.SetUpdateObject(&Upd_Item_Saida);

    // The lookups are LEFT JOINs, so an item with no product, account or tax situation is still
    // listed. TIPO is read as 'M' whenever the item has a cattle species, whatever is stored.
    // POSSUI_OBJETO_CUSTO is a count, not a flag: zero means the account has no cost object
    // linked.
    escreve(Q_Item_Servico.SQL(),
        QStringList {
            QStringLiteral("SELECT /*PRG #6753*/ I.SEQUENCIAL_ITEM_NOTA_SERVICO, I.SEQUENCIAL_NOTA_SAIDA,") }
            << colunas("I.", kColunasItemServico) << colunas("I.", kZeroQuandoNuloServico)
            << QStringLiteral(
                   "       SUBSTR(I.DESCRICAO, 1, 200) DESCRICAO_CURTA, I.SITUACAO_TRIBUTARIA_COFINS,")
            << QStringLiteral("       DECODE(I.ID_ESPECIE_GADO, NULL, I.TIPO, 'M') TIPO, I.ID_ESPECIE_GADO,")
            << QStringLiteral("       NVL(I.MOTREDADREM, 9) MOTREDADREM, I.SEQUENCIAL_PRODUTO,")
            << QStringLiteral(
                   "       U.DESCRICAO UNIDADE_MEDIDA, NO.NOME DESCRICAO_NATUREZA_OPERACAO, NO.OPERACAO,")
            << QStringLiteral("       NO.TIPO_NATUREZA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,")
            << QStringLiteral("       P.CODIGO_PRODUTO_ANP, CC.CONTA, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL,")
            << QStringLiteral("       CC.POSSUI_CENTRO_CUSTO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,")
            << QStringLiteral(
                   "       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS,")
            << QStringLiteral(
                   "       NR.CODIGO_NATUREZA_RECEITA, NR.DESCRICAO DESCRICAO_NATUREZA_RECEITA_PC,")
            << QStringLiteral("       (SELECT COUNT(*) FROM NORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X")
            << QStringLiteral(
                   "         WHERE X.CODIGO_CONTA_CONTABIL = I.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO")
            << QStringLiteral("  FROM NORVA_MAT.ITEM_NOTA_SERVICO I")
            << QStringLiteral("  LEFT JOIN NORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = "
                              "I.CODIGO_UNIDADE_MEDIDA")
            << QStringLiteral("  LEFT JOIN NORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO")
            << QStringLiteral("  LEFT JOIN NORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
                              "I.CODIGO_NATUREZA_OPERACAO")
            << QStringLiteral(
                   "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = "
                   "I.CODIGO_SITUACAO_TRIBUTARIA")
            << QStringLiteral("  LEFT JOIN NORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
                              "I.CODIGO_CONTA_CONTABIL")
            << QStringLiteral(
                   "  LEFT JOIN NORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO")
            << QStringLiteral(
                   "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_TRIBUTARIA = "
                   "I.SITUACAO_TRIBUTARIA_IPI")
            << QStringLiteral("  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON "
                              "SP.CODIGO_SITUACAO_PIS_COFINS = "
                              "I.SITUACAO_TRIBUTARIA_PIS")
            << QStringLiteral("  LEFT JOIN NORVA_FIS.NATUREZA_RECEITA_PIS_COFINS NR ON "
                              "NR.ID_NATUREZA_RECEITA_PIS_COFINS = "
                              "I.ID_NATUREZA_RECEITA_PIS_COFINS")
            << QStringLiteral(" WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The columns in the zero list are stored as 0 when the form leaves them empty, while the
    // others keep null. As with invoiced items, the COFINS situation follows the PIS one.
    escreve(Upd_Item_Servico.ModifySQL(),
        QStringList { QStringLiteral("UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_SERVICO SET") }
            << atribuicoes(kColunasItemServico) << zeroQuandoNulo(kZeroQuandoNuloServico)
            << QStringLiteral("       SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_PIS,")
            << QStringLiteral("       MOTREDADREM = NVL(:MOTREDADREM, 9)")
            << QStringLiteral(" WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.SetUpdateObject(&Upd_Item_Servico);

    // Rows come from a view, with descriptions joined on. The unit of measure is an inner join, so
    // a line whose typed unit has no match is not returned. NCM shows the line's own code or, when
    // that is null, the one from the linked NF-e item; Q_Item_DevolucaoBeforePost copies it into
    // CODIGO_NCM.
    escreve(Q_Item_Devolucao.SQL(),
        { QStringLiteral("SELECT /*PRG #6753*/ V.*, U.DESCRICAO UNIDADE_MEDIDA,"),
            QStringLiteral(
                "       SI.DESCRICAO DESCRICAO_SITUACAO_ICMS, SIPI.DESCRICAO DESCRICAO_SITUACAO_IPI,"),
            QStringLiteral(
                "       SP.DESCRICAO DESCRICAO_SITUACAO_PIS, SC.DESCRICAO DESCRICAO_SITUACAO_COFINS,"),
            QStringLiteral("       NO.NOME DESCRICAO_NATUREZA_OPERACAO, SI.CODIGO_TIPO_TRIBUTACAO "
                           "CODIGO_TIPO_TRIBUTACAO_ICMS,"),
            QStringLiteral(
                "       NVL(V.CODIGO_NCM, INF.NCM) NCM, V.BASE_CALCULO_PIS BASE_CALCULO_PIS_DESTACADO,"),
            QStringLiteral("       V.BASE_CALCULO_COFINS BASE_CALCULO_COFINS_DESTACADO, "
                           "SP.POSSUI_EXCECAO_BASE_PIS_COFINS,"),
            QStringLiteral(
                "       SP.DEDUZ_ICMS_BASE_PIS, SP.DEDUZ_ICMS_BASE_COFINS, SP.DEDUZ_FECP_BASE_PIS,"),
            QStringLiteral("       SP.DEDUZ_FECP_BASE_COFINS"),
            QStringLiteral("  FROM NORVA_MAT.V_ITEM_NOTA_DEVOLUCAO V"),
            QStringLiteral(
                "  JOIN NORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = V.CODIGO_UNIDADE_DIGITADA"),
            QStringLiteral("  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA SI ON SI.CODIGO_SITUACAO_TRIBUTARIA = "
                           "V.SITUACAO_TRIBUTARIA_ICMS"),
            QStringLiteral(
                "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_IPI SIPI ON SIPI.CODIGO_SITUACAO_TRIBUTARIA = "
                "V.SITUACAO_TRIBUTARIA_IPI"),
            QStringLiteral("  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO = "
                           "V.SITUACAO_TRIBUTARIA_PIS"),
            QStringLiteral("  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC ON SC.CODIGO = "
                           "V.SITUACAO_TRIBUTARIA_COFINS"),
            QStringLiteral("  LEFT JOIN NORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
                           "V.CODIGO_NATUREZA_DEVOLUCAO"),
            QStringLiteral("  LEFT JOIN NORVA_NFE.ITEM_NOTA INF ON INF.ID_ITEM_NOTA = V.ID_ITEM_NOTA"),
            QStringLiteral(" WHERE V.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO") });
    // The read uses the view, but the write goes to the table behind the return items. The
    // operation nature changes name on the way: the field CODIGO_NATUREZA_DEVOLUCAO is stored in
    // the column CODIGO_NATUREZA_OPERACAO, so atribuicoes cannot produce that line.
    escreve(Upd_Item_Devolucao.ModifySQL(),
        QStringList { QStringLiteral("UPDATE /*PRG #6753*/ NORVA_MAT.ITEM_NOTA_DEVOLUCAO SET") }
            << atribuicoes(kColunasItemDevolucao) << zeroQuandoNulo(kZeroQuandoNuloDevolucao)
            << QStringLiteral("       SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_PIS,")
            << QStringLiteral("       MOTREDADREM = NVL(:MOTREDADREM, 9),")
            << QStringLiteral("       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_DEVOLUCAO")
            << QStringLiteral(" WHERE ID_ITEM_NOTA_DEVOLUCAO = :OLD_ID_ITEM_NOTA_DEVOLUCAO"));
    Q_Item_Devolucao.SetUpdateObject(&Upd_Item_Devolucao);

    // Each cattle line carries the key of the one standalone item of the same description; with
    // more than one such item the key stays empty and PAREAMENTOS says how many there are.
    escreve(Q_Item_Gado.SQL(),
        { QStringLiteral(
              "SELECT /*PRG #6753*/ ID.ID_ITEM_NOTA_DEVOLUCAO, ID.ID_ENTRADA_NOTA_DEVOLUCAO, ID.DESCRICAO,"),
            QStringLiteral(
                "       ID.VALOR_UNITARIO, ID.VALOR_TOTAL, ID.CODIGO_UNIDADE_MEDIDA, NE.NOTA_ENTRADA,"),
            QStringLiteral(
                "       ID.QUANTIDADE, ID.VALOR_ICMS, ID.VALOR_ICMS_ST, ID.VALOR_IPI, ID.VALOR_PIS,"),
            QStringLiteral(
                "       ID.VALOR_COFINS, ID.CODIGO_NATUREZA_OPERACAO CFOP, U.DESCRICAO UNIDADE_MEDIDA,"),
            QStringLiteral(
                "       E.ID_NOTA_DEVOLUCAO, E.SEQUENCIAL_NOTA_ENTRADA, ID.SITUACAO_TRIBUTARIA_ICMS,"),
            QStringLiteral("       ID.SITUACAO_TRIBUTARIA_IPI, SI.DESCRICAO DESCRICAO_SITUACAO_ICMS,"),
            QStringLiteral("       SIPI.DESCRICAO DESCRICAO_SITUACAO_IPI, ND.SEQUENCIAL_NOTA_SAIDA,"),
            QStringLiteral("       S.SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(S.PAREAMENTOS, 0) PAREAMENTOS,"),
            QStringLiteral("       S.CODIGO_NATUREZA_OPERACAO, NO.NOME DESCRICAO_NATUREZA_OPERACAO"),
            QStringLiteral("  FROM NORVA_PEC.ITEM_NOTA_DEVOLUCAO ID"),
            QStringLiteral("  JOIN NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = "
                           "ID.ID_ENTRADA_NOTA_DEVOLUCAO"),
            QStringLiteral(
                "  JOIN NORVA_MAT.NOTA_DEVOLUCAO ND ON ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO"),
            QStringLiteral(
                "  JOIN NORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = ID.CODIGO_UNIDADE_MEDIDA"),
            QStringLiteral("  LEFT JOIN NORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
                           "E.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("  LEFT JOIN (SELECT SEQUENCIAL_NOTA_SAIDA, DESCRICAO, COUNT(*) PAREAMENTOS,"),
            QStringLiteral("                    DECODE(COUNT(*), 1, MIN(SEQUENCIAL_ITEM_NOTA_SERVICO)) "
                           "SEQUENCIAL_ITEM_NOTA_SERVICO,"),
            QStringLiteral("                    DECODE(COUNT(*), 1, MIN(CODIGO_NATUREZA_OPERACAO)) "
                           "CODIGO_NATUREZA_OPERACAO"),
            QStringLiteral("               FROM NORVA_MAT.ITEM_NOTA_SERVICO GROUP BY SEQUENCIAL_NOTA_SAIDA, "
                           "DESCRICAO) S"),
            QStringLiteral(
                "    ON S.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA AND S.DESCRICAO = ID.DESCRICAO"),
            QStringLiteral("  LEFT JOIN NORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
                           "S.CODIGO_NATUREZA_OPERACAO"),
            QStringLiteral("  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA SI ON SI.CODIGO_SITUACAO_TRIBUTARIA = "
                           "ID.SITUACAO_TRIBUTARIA_ICMS"),
            QStringLiteral(
                "  LEFT JOIN NORVA_FIS.SITUACAO_TRIBUTARIA_IPI SIPI ON SIPI.CODIGO_SITUACAO_TRIBUTARIA = "
                "ID.SITUACAO_TRIBUTARIA_IPI"),
            QStringLiteral(" WHERE E.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO") });
    // No fixed assignment follows the column list here, so the comma of its last line has to be
    // removed before WHERE. The replacement looks for SITUACAO_TRIBUTARIA_IPI by name, which makes
    // it necessary that this column stays last in kColunasItemGado.
    escreve(Upd_Item_Gado.ModifySQL(),
        QStringList { QStringLiteral("UPDATE /*PRG #6753*/ NORVA_PEC.ITEM_NOTA_DEVOLUCAO SET") }
            << atribuicoes(kColunasItemGado)
                   .replaceInStrings(QStringLiteral(":SITUACAO_TRIBUTARIA_IPI,"),
                       QStringLiteral(":SITUACAO_TRIBUTARIA_IPI"))
            << QStringLiteral(" WHERE ID_ITEM_NOTA_DEVOLUCAO = :OLD_ID_ITEM_NOTA_DEVOLUCAO"));
    Q_Item_Gado.SetUpdateObject(&Upd_Item_Gado);

    // Finds returned materials whose unit differs between the material and the product records.
    // Products with more than one unit per box are left out, and a null box quantity counts as 1.
    // Since it aggregates without GROUP BY, it returns one row even when nothing diverges, and
    // then MATERIAIS is null.
    escreve(QValidarUNMedida.SQL(),
        { QStringLiteral("SELECT /*PRG #6753*/ SUBSTR(LISTAGG(I.CODIGO_MATERIAL, ';') WITHIN GROUP (ORDER BY "
                         "I.CODIGO_MATERIAL), 1, 200) MATERIAIS"),
            QStringLiteral("  FROM NORVA_MAT.ITEM_NOTA_DEVOLUCAO I"),
            QStringLiteral("  JOIN NORVA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.ID_ENTRADA_NOTA_DEVOLUCAO = "
                           "I.ID_ENTRADA_NOTA_DEVOLUCAO"),
            QStringLiteral(
                "  JOIN NORVA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = E.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND IE.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND IE.CODIGO_ALMOXARIFADO = "
                           "I.CODIGO_ALMOXARIFADO"),
            QStringLiteral("  JOIN NORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
            QStringLiteral("  JOIN NORVA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
            QStringLiteral(" WHERE E.ID_NOTA_DEVOLUCAO = :ID_NOTA_DEVOLUCAO"),
            QStringLiteral("   AND NVL(P.QUANTIDADE_CAIXA, 1) = 1"),
            QStringLiteral("   AND P.CODIGO_UNIDADE_MEDIDA <> M.CODIGO_UNIDADE_MEDIDA") });

    // With cached updates a post changes only the row in memory. For invoiced, service and return
    // items, the database is written when the AfterPost handler calls aplicaItem.
    for (db::Query* q : { static_cast<db::Query*>(&Q_Item_Saida), static_cast<db::Query*>(&Q_Item_Servico),
             static_cast<db::Query*>(&Q_Item_Devolucao), static_cast<db::Query*>(&Q_Item_Gado) })
        q->SetCachedUpdates(true);
    // BeforePost handlers check and complete the row, and an Abort thrown there stops the post.
    // AfterPost handlers therefore run only for rows that passed the checks.
    Q_Item_Saida.BeforePost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_SaidaBeforePost);
    Q_Item_Servico.BeforePost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_ServicoBeforePost);
    Q_Item_Devolucao.BeforePost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_DevolucaoBeforePost);
    Q_Item_Gado.BeforePost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_GadoBeforePost);
    Q_Item_Saida.AfterPost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterPost);
    Q_Item_Servico.AfterPost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterPost);
    Q_Item_Devolucao.AfterPost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterPost);
    Q_Item_Gado.AfterPost = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_GadoAfterPost);
    Q_Item_Saida.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterOpen);
    Q_Item_Servico.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterOpen);
    Q_Item_Devolucao.AfterOpen = ui::bind(this, &TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterOpen);
    Q_Item_Gado.AfterOpen = [](db::Dataset& d) { formatosComuns(d); };
    // Invoiced items react to two ST fields and service items to one. Return items get a separate
    // handler below because they do not go through configurarDief.
    ligaDief(DS_Item_Saida, { "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO" });
    ligaDief(DS_Item_Servico, { "VALOR_ICMS_ST" });
    // The return items' DIEF choice is the return item form's.
    DS_Item_Devolucao.OnDataChange = [this](db::DataSource& ds, db::Field* campo) {
        // The form pointer is null until the first return item is modified, so it is tested before
        // its visibility. A notification without a field is ignored, as is a change in a field
        // other than VALOR_ICMS_ST.
        if (!campo || campo->FieldName() != QLatin1String("VALOR_ICMS_ST") || !m_devolucao
            || !m_devolucao->Visible())
            return;
        db::Dataset& d = *ds.DataSet();
        m_devolucao->configurarDief(d.FieldByName(QStringLiteral("OPERACAO"))->Value(),
            d.FieldByName(QStringLiteral("TIPO_NATUREZA"))->Value(), campo->Value());
    };
}

// Makes a data source report changes in the given fields to the shared DIEF hook, passing the
// row's operation, its nature type and the new value.
void TF_NotasFiscaisDetalhe::ligaDief(db::DataSource& fonte, std::initializer_list<const char*> campos)
{
    // The names are copied into a list that the handler owns, because the array behind the
    // initializer list ends with the call while the handler goes on running for as long as the
    // data source uses it.
    QStringList nomes;
    for (const char* c : campos)
        nomes << QString::fromLatin1(c);
    fonte.OnDataChange = [this, nomes](db::DataSource& ds, db::Field* campo) {
        // The hook is looked up at each change, not captured here, so a form linked later by
        // ligaConfigurarDief is reached without binding the data source again. Until something is
        // linked the hook may be empty, and calling it would throw.
        if (!campo || !nomes.contains(campo->FieldName()) || !configurarDief)
            return;
        db::Dataset& d = *ds.DataSet();
        configurarDief(d.FieldByName(QStringLiteral("OPERACAO"))->Value(),
            d.FieldByName(QStringLiteral("TIPO_NATUREZA"))->Value(), campo->Value());
    };
}

// The three-decimal masks come after formatosComuns so that they replace the two decimals given to
// the quantities. CODIGO_NATUREZA_OPERACAO gets its mask only here, since the common loop skips
// names starting with CODIGO.
void TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterOpen(db::Dataset& d)
{
    formatosComuns(d);
    formatos(d, { "QUANTIDADE", "QUANTIDADE_EXIBIDA", "CODIGO_NATUREZA_OPERACAO" }, "#,##0.000");
}

// The masks are set by name after the common ones, so they hold even for a field that is not Float
// and was passed over by the loop. ICMS and its reduction end with four decimals in place of two.
void TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterOpen(db::Dataset& d)
{
    formatosComuns(d);
    formatos(d, { "INSS", "ISS", "IRRF", "IPI" }, "#,##0.00");
    formatos(d, { "ICMS", "REDUCAO_BASE_ICMS" }, "#,##0.0000");
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterOpen(db::Dataset& d)
{
    formatosComuns(d);
}

// Chooses the item tab from the current invoice row, so nota() must already be on the right
// invoice. DESC_ORIGEM decides between standalone and invoiced; whatever is neither, an empty
// origin included, is handled as a return.
void TF_NotasFiscaisDetalhe::escolheAbaItens()
{
    const QString origem = nota().FieldByName(QStringLiteral("DESC_ORIGEM"))->AsString();
    const bool avulsa = origem == QLatin1String("Avulsa");
    const bool faturamento = origem == QLatin1String("Faturamento");
    const bool devolucao = !avulsa && !faturamento;
    // A return shows the supplier.
    Label_Cliente.SetCaption(devolucao ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    // The edit and the name label are pointed at other columns of the same invoice row. They must
    // change together, or the code of one party would appear beside the name of the other.
    DBEdit5.SetDataField(devolucao ? QStringLiteral("CODIGO_FORNECEDOR") : QStringLiteral("CODIGO_CLIENTE"));
    DBText2.SetDataField(
        devolucao ? QStringLiteral("RAZAO_SOCIAL_FORNECEDOR") : QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    // All four are closed before one is reopened. This removes the previous invoice's items from
    // tabs that will be hidden, and lets the SQL and parameters be changed on a closed query.
    for (db::Query* q : { static_cast<db::Query*>(&Q_Item_Saida), static_cast<db::Query*>(&Q_Item_Servico),
             static_cast<db::Query*>(&Q_Item_Devolucao), static_cast<db::Query*>(&Q_Item_Gado) })
        q->Close();
    const QString ramo = RetornaRamoAtividade(empresaNota());
    ui::TabSheet* aba = nullptr;
    if (avulsa) {
        Q_Item_Servico.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
        Q_Item_Servico.Open();
        // The button follows the content found at opening; the click handler tests again, since a
        // double click or a menu can also reach it.
        b_modifica_item.SetEnabled(!Q_Item_Servico.IsEmpty());
        aba = &tbItensAvulsa;
    } else if (faturamento) {
        // The text is rewritten on each call because the next invoice may belong to a company with
        // another line of business. FRIG and SOAP take the variant without batches. The parameter
        // is filled after the text is set, as it belongs to the new statement.
        Q_Item_Saida.SQL().SetText(
            textoItemSaida(ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP")));
        Q_Item_Saida.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
        Q_Item_Saida.Open();
        B_Modifica.SetEnabled(!Q_Item_Saida.IsEmpty());
        aba = &tbItensFaturamento;
    } else {
        const double devolucaoId = nota().FieldByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->AsFloat();
        // The cattle tab needs both conditions: a FRIG company and a SITUACAO_DEV of zero or less.
        // A FRIG return with SITUACAO_DEV 1 goes to the ordinary return tab, as does a return from
        // a company in another line.
        const bool gado = ramo == QLatin1String("FRIG")
            && nota().FieldByName(QStringLiteral("SITUACAO_DEV"))->AsFloat() <= 0;
        if (gado) {
            Q_Item_Gado.ParamByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->SetAsFloat(devolucaoId);
            Q_Item_Gado.Open();
            aba = &tbItensGado;
        } else {
            // This only warns the user. It never refuses, so the return items are opened whatever
            // it finds.
            validaUnidadeMedida(devolucaoId);
            Q_Item_Devolucao.ParamByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->SetAsFloat(devolucaoId);
            Q_Item_Devolucao.Open();
            aba = &tbItensDevolucao;
        }
    }
    // Exactly one tab is left visible. The popup entry shared by three grids depends on this to
    // click a single button.
    for (ui::TabSheet* t : { &tbItensAvulsa, &tbItensFaturamento, &tbItensDevolucao, &tbItensGado })
        t->SetTabVisible(t == aba);
    // The page is activated before focus is tried, because a control on a page that is not showing
    // cannot take it. If the first field cannot be focused the second is tried, and if neither
    // can, focus is left as it is.
    PageControl1.SetActivePage(&TbCorpoNota);
    if (DBEdtEspecieRef.CanFocus())
        DBEdtEspecieRef.SetFocus();
    else if (DBEdit27.CanFocus())
        DBEdit27.SetFocus();
}

// Warns about materials whose unit differs between the two records. It changes no data and returns
// normally in either case.
void TF_NotasFiscaisDetalhe::validaUnidadeMedida(double ID_NOTA_DEVOLUCAO)
{
    QValidarUNMedida.Close();
    QValidarUNMedida.ParamByName(QStringLiteral("ID_NOTA_DEVOLUCAO"))->SetAsFloat(ID_NOTA_DEVOLUCAO);
    QValidarUNMedida.Open();
    // The query has one row even when nothing diverges, so the real test is whether the text is
    // empty. Materials 101 and 205 would arrive as "101;205". The 200-character limit may cut the
    // last code of a long list.
    const QString codigos
        = QValidarUNMedida.IsEmpty() ? QString() : QValidarUNMedida.Fields(0)->AsString().left(200);
    // Closed before the message, so that no cursor stays open while the user reads it.
    QValidarUNMedida.Close();
    if (codigos.isEmpty())
        return;
    ui::MessageDlg(QStringLiteral("Os item(s) ") + codigos
            + QStringLiteral(" não serão listados, pois a unidade de medida no cadastro de material ")
            + QStringLiteral("diverge da unidade de medida no cadastro de produto!"),
        ui::mtError, ui::mbOK);
}

// Accepts an NCM found in the fiscal classification table, and otherwise shows a message and
// throws Abort, which stops the post that called it. Both sides of the comparison pass through the
// same database function, so two spellings that it reduces to one value are treated as equal.
void TF_NotasFiscaisDetalhe::validaNCM(const QString& NCM)
{
    auto q = NovaQuery({ "Select /*PRG #4488*/ t.* from norva_fis.classificacao_fiscal t",
                           " where NORVA.SO_NUMERO(t.codigo_ncm) = NORVA.SO_NUMERO(:NCM)" },
        { { "NCM", NCM } });
    q->Open();
    if (!q->IsEmpty())
        return;
    ui::MessageDlg(QStringLiteral("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de "
                                  "Classificação Fiscal!"),
        ui::mtError, ui::mbOK);
    throw ui::Abort();
}

// Saves a header that is being edited before an item form opens, then puts it back in edit so the
// clerk can go on. That state matters later: atualizaPesosNota writes the weights only into a row
// being edited. If the save throws, the calling handler ends and the item form is not opened.
void TF_NotasFiscaisDetalhe::gravaEdicaoPendente()
{
    if (!detailgrid::EmEdicao(nota()))
        return;
    gravaNota();
    nota().Edit();
}

void TF_NotasFiscaisDetalhe::B_ModificaClick(ui::Component*)
{
    // Tested before gravaEdicaoPendente, so a click with no item to modify does not save the
    // header as a side effect.
    if (!Q_Item_Saida.Active() || Q_Item_Saida.IsEmpty())
        return;
    gravaEdicaoPendente();
    // The form is created at the first use and reused afterwards. The DIEF hook is linked only on
    // creation: doing it at each click would make the chain longer and call the same form several
    // times per change.
    if (!m_faturado) {
        m_faturado = new TF_NotasFiscaisFaturamentoItensDetalhe(this, *this, DS_Item_Saida);
        ligaConfigurarDief(diefQuandoVisivel(m_faturado));
    }
    m_faturado->AlteraRegistro(Q_Item_Saida);
}

// The item forms share the detail form's DIEF hook: each one open takes the operations.
void TF_NotasFiscaisDetalhe::ligaConfigurarDief(
    const std::function<void(const QVariant&, const QVariant&, const QVariant&)>& destino)
{
    // Each link wraps the hook that was there before and calls it first. After the invoiced and
    // standalone forms have both been opened, one change calls both, and the visibility test in
    // diefQuandoVisivel leaves the hidden one untouched. The old hook is captured by copy; a
    // reference would make the function call itself.
    configurarDief = [anterior = configurarDief, destino](
                         const QVariant& operacao, const QVariant& tipo, const QVariant& valor) {
        // The first link wraps whatever was there, which may be nothing, and calling an empty
        // std::function throws.
        if (anterior)
            anterior(operacao, tipo, valor);
        destino(operacao, tipo, valor);
    };
}

void TF_NotasFiscaisDetalhe::b_modifica_itemClick(ui::Component*)
{
    if (!Q_Item_Servico.Active() || Q_Item_Servico.IsEmpty())
        return;
    gravaEdicaoPendente();
    // Same pattern as the invoiced items: one form kept for reuse, one link in the DIEF chain.
    if (!m_avulso) {
        m_avulso = new TF_NotasFiscaisAvulsasItensDetalhe(this, *this, DS_Item_Servico);
        ligaConfigurarDief(diefQuandoVisivel(m_avulso));
    }
    m_avulso->AlteraRegistro(Q_Item_Servico);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_devolucaoClick(ui::Component*)
{
    if (!Q_Item_Devolucao.Active() || Q_Item_Devolucao.IsEmpty())
        return;
    gravaEdicaoPendente();
    // No DIEF link is made here, because the handler on DS_Item_Devolucao calls this form
    // directly.
    if (!m_devolucao)
        m_devolucao = new TF_NotasFiscaisDevolucaoItensDetalhe(this, *this, DS_Item_Devolucao);
    // Set at each opening and not only on creation: the form is reused for other invoices, and a
    // value from an earlier one would otherwise remain. It has to be in place before
    // AlteraRegistro starts the edit.
    m_devolucao->Gera_Estorno_Debito_Indevido_Devolucao
        = nota().FieldByName(QStringLiteral("GERA_ESTORNO_DEB_IND_DEVOLUCAO"))->AsFloat();
    m_devolucao->AlteraRegistro(Q_Item_Devolucao);
}

void TF_NotasFiscaisDetalhe::b_modifica_item_gadoClick(ui::Component*)
{
    if (!Q_Item_Gado.Active() || Q_Item_Gado.IsEmpty())
        return;
    gravaEdicaoPendente();
    // Cattle lines take no part in the DIEF hook, so the form is only created and kept.
    if (!m_gado)
        m_gado = new TF_NotasFiscaisGadoItensDetalhe(this, *this, DS_Item_Gado);
    m_gado->AlteraRegistro(Q_Item_Gado);
}

// Refuses a deferred ICMS percentage outside 0 to 100. The limits themselves are accepted: 0 and
// 100 pass, while 100.01 and -0.01 are refused. A null means no percentage was given and passes
// too.
void TF_NotasFiscaisDetalhe::verificaDiferimento(db::Dataset& item)
{
    db::Field* f = item.FieldByName(QStringLiteral("ICMS_DIFERIDO"));
    if (f->IsNull())
        return;
    const text::Decimal v = f->AsDecimal();
    QString texto;
    if (v > text::Decimal::fromDouble(100))
        texto = QStringLiteral(
            "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
    else if (v < text::Decimal())
        texto = QStringLiteral(
            "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
    if (texto.isEmpty())
        return;
    ui::application().MessageBox(texto, QStringLiteral("Atenção"), ui::MB_ICONERROR);
    // Abort is thrown after the message to stop the post. The user has already been told the
    // reason, so the exception carries none.
    throw ui::Abort();
}

void TF_NotasFiscaisDetalhe::verificaIcmsSt(db::Dataset& item)
{
    // Zero is accepted and only a value below it is refused. Unlike the interstate amounts in
    // zeraDifalNegativo, a negative ST value is not corrected: the user has to change it.
    if (item.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsDecimal() >= text::Decimal())
        return;
    ui::MessageDlg(QStringLiteral("O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!"),
        ui::mtError, ui::mbOK);
    throw ui::Abort();
}

// Corrects instead of refusing: an amount of -3.50 becomes 0 without a message, and a null stays
// null. It changes the row, so it must run while the row is still being edited, as in the
// BeforePost handlers.
void TF_NotasFiscaisDetalhe::zeraDifalNegativo(db::Dataset& item)
{
    for (const char* c :
        { "VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA" }) {
        db::Field* f = item.FieldByName(QString::fromLatin1(c));
        if (!f->IsNull() && f->AsDecimal() < text::Decimal())
            f->SetAsFloat(0);
    }
}

void TF_NotasFiscaisDetalhe::precoPauta(db::Dataset& item, const QVariant& produto)
{
    db::Field* pauta = item.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"));
    // Only a null is filled in. A zero or another value already in the row is kept, even if the
    // price table has a different one.
    if (!pauta->IsNull())
        return;
    auto q
        = NovaQuery({ "SELECT /*PRG #6753*/ IP.PRECO FROM NORVA_VEN.ITEM_PRECO IP, NORVA_VEN.PRODUTO P,",
                        "       NORVA.CONFIG_NORVA C", " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
                        "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO",
                        "   AND IP.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA", "   AND IP.PRECO > 0" },
            { { "CODIGO_PRODUTO", produto.toString() } });
    q->Open();
    // When the configured table has no positive price for the product, zero is written instead of
    // null. The field is then no longer null, so later posts of the same item do not repeat the
    // query.
    pauta->SetValue(q->IsEmpty() ? QVariant(0.0) : q->Fields(0)->Value());
}

// Completes the row first, then runs the checks that can abort the post, and zeroes negative
// interstate amounts last. The NCM check needs a query and comes after the two that read only the
// row.
void TF_NotasFiscaisDetalhe::Q_Item_SaidaBeforePost(db::Dataset& item)
{
    const QVariant produto = item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value();
    // The stored key is derived again from the product code at every post, so the two cannot
    // disagree when the code was changed.
    item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("NORVA_VEN.Produto"), QStringLiteral("Sequencial_Produto"),
            QStringLiteral("Codigo_Produto"), QString(), produto));
    // Repeats for the row in memory what the SELECT computes with DECODE, so the grid shows the
    // new unit type without reopening the query. As there, a value other than U counts as weight.
    item.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))
        ->SetAsString(item.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString() == u"U"
                ? QStringLiteral("Unidade")
                : QStringLiteral("Peso"));
    precoPauta(item, produto);
    verificaDiferimento(item);
    verificaIcmsSt(item);
    validaNCM(item.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
    zeraDifalNegativo(item);
}

// Checks the item's operation nature and fills in its description. A code that is given must exist
// as an outgoing nature; a missing code is refused only under METODO_C.
void TF_NotasFiscaisDetalhe::validaCfopServico(db::Dataset& item)
{
    // Reopened for each check, because the form may have moved to another invoice since the last
    // one.
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(sequencialNota());
    Q_UF.Open();
    db::Field* cfop = item.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    if (!cfop->IsNull()) {
        auto natureza
            = NovaQuery({ "SELECT /*PRG #6753*/ TIPO_NATUREZA, NOME FROM NORVA_MAT.NATUREZA_OPERACAO",
                            " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO", "   AND OPERACAO = 'S'" },
                { { "CODIGO", cfop->AsFloat() } });
        natureza->Open();
        // An empty text means accepted. The rule on states is consulted only if the nature exists
        // and valida_cfop is 1. It receives the company's state, the one Q_UF returned or an empty
        // text when there is none, and the nature's type.
        QString recusa;
        if (natureza->IsEmpty())
            recusa = QStringLiteral("Natureza de Operação inexistente !");
        else if (valida_cfop == 1)
            recusa = cfop_saida::Recusa(nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString(),
                Q_UF.IsEmpty() ? QString() : Q_UF.Fields(0)->AsString(),
                natureza->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString());
        if (!recusa.isEmpty()) {
            ui::MessageDlg(recusa, ui::mtError, ui::mbOK);
            throw ui::Abort();
        }
        // Reached only with an accepted code, so the description in the row always belongs to the
        // code being posted.
        item.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))
            ->SetValue(natureza->FieldByName(QStringLiteral("NOME"))->Value());
    }
    // Applies to a null code, which the block above skips. With other calculation methods the item
    // is posted without an operation nature.
    if (v_calculo_faturamento == QLatin1String("METODO_C") && cfop->IsNull()) {
        ui::MessageDlg(
            QStringLiteral("O campo natureza operação não pode ser nulo!"), ui::mtInformation, ui::mbOK);
        throw ui::Abort();
    }
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoBeforePost(db::Dataset& item)
{
    validaCfopServico(item);
    const QVariant produto = item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value();
    // Service items may have no product, and without a code there is no price to look up, so the
    // reference price is left as it is.
    if (!produto.isNull() && !produto.toString().isEmpty())
        precoPauta(item, produto);
    verificaDiferimento(item);
    // ICMS and IPI are overwritten with the NF-e rates at every post, so a value set directly in
    // either field does not last. The grid shows these two columns.
    item.FieldByName(QStringLiteral("ICMS"))
        ->SetValue(item.FieldByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->Value());
    item.FieldByName(QStringLiteral("IPI"))
        ->SetValue(item.FieldByName(QStringLiteral("ALIQUOTA_IPI_NFE"))->Value());
    // Mirrors the update statement, which writes the COFINS column from the PIS parameter, so the
    // row in memory matches what is stored.
    item.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"))
        ->SetValue(item.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->Value());
    verificaIcmsSt(item);
    validaNCM(item.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
    zeraDifalNegativo(item);
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoBeforePost(db::Dataset& item)
{
    verificaDiferimento(item);
    // The copy has to come before validaNCM: the form works on NCM, while CODIGO_NCM is the field
    // checked below. In the opposite order the check would see the code from before the edit.
    item.FieldByName(QStringLiteral("CODIGO_NCM"))
        ->SetValue(item.FieldByName(QStringLiteral("NCM"))->Value());
    verificaIcmsSt(item);
    validaNCM(item.FieldByName(QStringLiteral("CODIGO_NCM"))->AsString());
}

// A line whose description matches several standalone items of the invoice cannot say which one
// it stands for: it is not written rather than copied onto all or onto a chosen one.
void TF_NotasFiscaisDetalhe::Q_Item_GadoBeforePost(db::Dataset& item)
{
    // Counts of 0 and 1 both pass: 0 means there is no matching service item and 1 means the key
    // is known. If two items share the description, the count is 2 and the line is refused before
    // AfterPost can copy anything.
    if (item.FieldByName(QStringLiteral("PAREAMENTOS"))->AsInteger() <= 1)
        return;
    ui::MessageDlg(
        QStringLiteral("A descrição \"%1\" corresponde a mais de um item da nota fiscal de saída. "
                       "Altere a descrição dos itens para que cada linha corresponda a um só item.")
            .arg(item.FieldByName(QStringLiteral("DESCRICAO"))->AsString()),
        ui::mtError, ui::mbOK);
    throw ui::Abort();
}

// The change leaves the cache only once the taxation was regenerated: after a failure the item's
// transaction is rolled back and the change is still there for the next save.
void TF_NotasFiscaisDetalhe::aplicaItem(db::Query& item, double sequencialNotaSaida)
{
    // An exception in either of the first two calls skips CommitUpdates. No transaction is
    // committed in this method.
    item.ApplyUpdates();
    GerarTributacao(sequencialNotaSaida);
    item.CommitUpdates();
}

void TF_NotasFiscaisDetalhe::Q_Item_SaidaAfterPost(db::Dataset&)
{
    // Reads the values from the row just posted, so the audit text shows what was saved and not
    // what was there before. The date is taken from the server, so the workstation's clock does
    // not affect the record.
    const auto texto = [this](const char* campo) {
        return Q_Item_Saida.FieldByName(QString::fromLatin1(campo))->AsString();
    };
    v_auditoria = QStringLiteral("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ")
        + texto("ID_ITEM_SAIDA_PRODUTO") + QStringLiteral(" - Quantidade: ") + texto("QUANTIDADE")
        + QStringLiteral(" - Peso: ") + texto("PESO") + QStringLiteral(" - Total: ") + texto("VALOR_TOTAL")
        + QStringLiteral(" - Usuário: ") + RetornaUsuario() + QStringLiteral(" - Data: ")
        + RetornaDataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    GravaLogAuditoria(v_auditoria, QStringLiteral("update"), QStringLiteral("F_Faturamento_Nota_Saida"));
    // The weight recalculation runs within the item's transaction: its commit is the item form's.
    if (v_calculo_faturamento == QLatin1String("METODO_B")) {
        auto bloco = NovaQuery({ "BEGIN", "  NORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(:SEQUENCIAL);", "END;" },
            { { "SEQUENCIAL", sequencialNota() } });
        bloco->ExecSQL();
    }
    aplicaItem(Q_Item_Saida, sequencialNota());
    // Runs last, after the weight block and the taxation, so the header row receives the weights
    // as the database holds them at that point.
    if (v_calculo_faturamento == QLatin1String("METODO_B"))
        atualizaPesosNota();
}

void TF_NotasFiscaisDetalhe::Q_Item_ServicoAfterPost(db::Dataset&)
{
    aplicaItem(Q_Item_Servico, sequencialNota());
}

void TF_NotasFiscaisDetalhe::Q_Item_DevolucaoAfterPost(db::Dataset&)
{
    // The invoice number comes from the return item's own row, whereas the invoiced and service
    // items use the number of the invoice on screen.
    aplicaItem(
        Q_Item_Devolucao, Q_Item_Devolucao.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
}

// Carries the changes of a cattle line over to the service item it is paired with, using the key
// the SELECT found by description. The statement runs in the database at once and does not pass
// through the cached updates.
void TF_NotasFiscaisDetalhe::Q_Item_GadoAfterPost(db::Dataset&)
{
    const auto valor
        = [this](const char* campo) { return Q_Item_Gado.FieldByName(QString::fromLatin1(campo))->Value(); };
    const QVariant servico = valor("SEQUENCIAL_ITEM_NOTA_SERVICO");
    // A line without a matching service item has nothing to copy to. Ambiguous lines do not get
    // this far, because Q_Item_GadoBeforePost aborts them.
    if (servico.isNull())
        return;
    // The key was read when the items were opened and may no longer be valid. The item is looked
    // up again together with its invoice number, and if it is gone or belongs to another invoice
    // the copy is skipped without an error.
    auto existe = NovaQuery({ "SELECT /*PRG #6882*/ 1 FROM NORVA_MAT.ITEM_NOTA_SERVICO",
                                " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO",
                                "   AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" },
        { { "SEQUENCIAL_ITEM_NOTA_SERVICO", servico.toDouble() },
            { "SEQUENCIAL_NOTA_SAIDA", valor("SEQUENCIAL_NOTA_SAIDA").toDouble() } });
    existe->Open();
    if (existe->IsEmpty())
        return;
    // CODIGO_NATUREZA_OPERACAO in this dataset is the paired service item's nature; the cattle
    // line's own is in the CFOP field and is not written here. The ICMS situation goes to a column
    // with another name, CODIGO_SITUACAO_TRIBUTARIA.
    auto grava
        = NovaQuery({ "UPDATE /*PRG #6882*/ NORVA_MAT.ITEM_NOTA_SERVICO", "   SET DESCRICAO = :DESCRICAO,",
            "       CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA,", "       QUANTIDADE = :QUANTIDADE,",
            "       VALOR_UNITARIO = :VALOR_UNITARIO,", "       VALOR_TOTAL = :VALOR_TOTAL,",
            "       CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO_TRIBUTARIA_ICMS,",
            "       SITUACAO_TRIBUTARIA_IPI = :SITUACAO_TRIBUTARIA_IPI,",
            "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
            " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO" });
    // Parameter names equal field names, so one loop fills them all; a parameter added to the
    // statement must be added here as well. The type is set from the field before the value, since
    // a null by itself does not say whether it is text or number.
    for (const char* p : { "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO",
             "VALOR_TOTAL", "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI", "CODIGO_NATUREZA_OPERACAO",
             "SEQUENCIAL_ITEM_NOTA_SERVICO" }) {
        db::Field* f = Q_Item_Gado.FieldByName(QString::fromLatin1(p));
        grava->ParamByName(QString::fromLatin1(p))
            ->SetDataType(
                f->DataType() == db::FieldType::String ? db::ParamType::String : db::ParamType::Float);
        grava->ParamByName(QString::fromLatin1(p))->SetValue(f->Value());
    }
    grava->ExecSQL();
    // The item existed a moment ago, so a count other than 1 means that it disappeared in between
    // or that the key is not unique. The exception reports this instead of letting the post pass
    // as if the copy had been made.
    if (grava->RowsAffected() != 1)
        throw core::ModuleError(
            QStringLiteral("O item avulso da linha \"%1\" não foi encontrado para gravação.")
                .arg(valor("DESCRICAO").toString()));
}

// Brings the recalculated net and gross weights into the header row on screen. It is called under
// METODO_B, after the block that computes them.
void TF_NotasFiscaisDetalhe::atualizaPesosNota()
{
    // The list's row holds the clerk's pending header edits: only the weights the block wrote are
    // read back into it, while it is being edited (a row in browse shows them at the next search).
    if (!detailgrid::EmEdicao(nota()))
        return;
    auto q = NovaQuery({ "SELECT /*PRG #6753*/ N.PESO_LIQUIDO, N.PESO_BRUTO FROM NORVA_MAT.NOTA_SAIDA N",
                           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA" },
        { { "SEQUENCIAL_NOTA_SAIDA", sequencialNota() } });
    q->Open();
    // With no row found, the weights already on screen are kept rather than cleared.
    if (q->IsEmpty())
        return;
    // Only these two fields are assigned. Refreshing the whole row would discard what the clerk
    // has typed and not yet saved.
    for (const char* c : { "PESO_LIQUIDO", "PESO_BRUTO" })
        nota().FieldByName(QString::fromLatin1(c))->SetValue(q->FieldByName(QString::fromLatin1(c))->Value());
}
