/*
 * Runs the item list of an incoming invoice: opens the rows, shows them in a banded grid and leads
 * adding, changing, deleting, ticking and searching. monta builds the grid, the query and the
 * generated update statements, and wires the dataset events last. Rule objects built on demand do
 * the checks and the follow-up work, and reach the header and the forms through this part. While
 * the shared flag m_form.exibicao.vSelecao is true, moving between rows does no per-row work.
 * m_somenteSelecao and m_cacheVazio carry facts from before a post to after it.
 */
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Itens.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo.h"
#include "purchase/items/RegrasItemEntrada.h"
#include "purchase/items/U_NotaEntradaRotinas.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

using namespace detalhenota;

namespace {

// The money columns whose sums the grid's footer shows.
const char* const kSomasRodape[]
    = { "VALOR_TOTAL", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_ICMS_NFE", "VALOR_ICMS_ST",
          "VALOR_IPI_NFE", "DIFAL_VALOR_ICMS_DESTINO", "VALOR_CREDITO_PIS", "VALOR_CREDITO_COFINS" };

// Display formats set on the item's fields when the list opens.
struct FormatoCampos {
    // Mask handed to SetDisplayFormat by Q_Item_EntradaAfterOpen; it changes how a value is shown,
    // not the value held in the row.
    const char* formato;
    // Names of the fields that get the mask. An initializer_list does not own its elements, so
    // entries must be written in place with braces, as kFormatos does, and not filled from a
    // temporary list.
    std::initializer_list<const char*> campos;
};

// Applied from top to bottom, so a field listed twice ends with the later mask:
// DIFERENCIAL_ALIQUOTA gets #0.00 and then ###,###,##0.00. Names that the dataset does not have
// are skipped when the masks are set.
const FormatoCampos kFormatos[] = {
    { "#0.00",
        { "ALIQUOTA_ICMS_ST", "CREDITO_PRESUMIDO_PIS_COFINS", "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_ISS",
            "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "IMPRIME_OBS_ALIQUOTA_ICMS",
            "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPORT_VALOR_ADICIONAL_RENOV", "DIFAL_ALIQUOTA_ICMS_DESTINO",
            "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL",
            "DIFAL_PERCENTUAL_POBREZA", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM",
            "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST_RET", "DIFERENCIAL_ALIQUOTA" } },
    { "###,###,##0.00",
        { "VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "IPI", "PERCENTUAL_DESCONTO",
            "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_BASE_DEPRECIACAO_BEM",
            "VALOR_DEPRECIACAO_ACUMULADA", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_NFE",
            "BASE_CALCULO_ICMS", "VALOR_FRETE", "VALOR_IPI_NFE", "BASE_CALCULO_IPI", "BASE_CALCULO_COFINS",
            "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_ISS", "VALOR_ISS",
            "DESPESAS_ACESSORIAS", "DESPESAS_ADUANEIRAS", "IOF", "BASE_CALCULO_IMPORTACAO",
            "VALOR_IMPOSTO_IMPORTACAO", "BASE_CALCULO_ICMS_ST_RETIDO", "DESCONTO_NOTA",
            "VALOR_ICMS_ST_RETIDO", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
            "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
            "DIFAL_VALOR_COMBATE_POBREZA", "BASE_DIFERENCIAL_ALIQUOTA", "DIFERENCIAL_ALIQUOTA",
            "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "VALOR_DIFERENCIAL_ALIQUOTA",
            "BASE_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" } },
    { "###,###,##0.0000", { "QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ICMS", "ALIQUOTA_REDUCAO_ICMS_ST" } },
    { ",0.0000",
        { "QUANTIDADE_UND", "ICMS_DIFERIDO", "ADREMICMSRETEN", "ADREMICMSRET", "PERCENTUAL_DESTINO" } },
    { "###,##0.0000000", { "VALOR_UNITARIO" } },
    { ",0.0000000", { "VALOR_UNITARIO_ITEM" } },
    { "###,##0.000000", { "CUSTO_MEDIO" } },
    { ",0.00",
        { "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "TAXA_DEPRECIACAO_BEM",
            "VALOR_ORIGINAL_CIAP_BEM", "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET" } },
    { ",0.000", { "VALOR_BASE_CIAP_BEM" } },
    { "#0.0000", { "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS" } },
};

// The stored columns of an item, written by the update object under their own names.
const char* const kColunasGravadas[] = { "SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_MATERIAL",
    "SEQUENCIAL_ITEM_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "UNIDADE_ENTRADA",
    "QUANTIDADE_CAIXA", "UTILIZACAO", "DETALHES", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
    "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "CODIGO_BASE_CREDITO",
    "CODIGO_TIPO_CREDITO", "VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM",
    "APLICACAO_DIRETA", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST",
    "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
    "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "CREDITA_PIS", "CREDITA_COFINS",
    "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
    "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "CREDITO_PRESUMIDO_PIS_COFINS",
    "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "DESCONTO_NOTA",
    "NAO_CONSIDERA_DESCONTO", "TRIBUTACAO_ALTERADA_MANUAL", "DESTACA_IPI_BASE_CALCULO_ICMS", "ICMS_DIFERIDO",
    "ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA", "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA",
    "VALOR_DIFERENCIAL_ALIQUOTA", "CREDITA_DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ESTADO_ORIGEM",
    "VALOR_ICMS_DESTACADO_NFE", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO",
    "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL", "DIFAL_PERCENTUAL_PARTILHA",
    "DIFAL_PERCENTUAL_POBREZA", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
    "DIFAL_VALOR_COMBATE_POBREZA", "ID_BEM", "CODIGO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM",
    "ID_MODELO_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM",
    "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "CALCULAR_DEPRECIACAO", "GERAR_CIAP_BEM",
    "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM", "ID_AGREGADO",
    "ID_BOLETIM_OCORRENCIA_DEV", "SEQUENCIAL_NOTA_SAIDA", "TIPO_DI", "NUMERO_DI", "DATA_REGISTRO_DI",
    "ID_ENTIDADE_EXPORTADOR", "UF_DESEMBARACO", "LOCAL_DESEMBARACO", "DATA_DESEMBARACO",
    "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF",
    "IMPORT_VALOR_ADICIONAL_RENOV", "IMPORT_TIPO_INTERMEDIADOR", "IMPORT_ID_ENTIDADE_INTER",
    "TPVIA_TRANSPORTE_INTERMEDIARIO", "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_CST_ICMS_NOTA",
    "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS",
    "IMPRIME_OBS_VALOR_ICMS", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL", "CODIGO_TIPO_IMPOSTO",
    "CODIGO_TIPO_SERVICO", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
    "VICMSMONORET", "PERCENTUAL_DESTINO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST",
    "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET" };

// Columns whose null is stored as 0, and the columns stored from another field.
const char* const kNuloZero[] = { "VALOR_TOTAL", "ICMS", "IPI", "QUANTIDADE", "QUANTIDADE_CONFERIDA",
    "VALOR_UNITARIO", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO",
    "REDUCAO_ICMS", "CREDITA_ICMS", "CREDITA_IPI", "QUANTIDADE_CONVERSAO", "VALOR_MERCADORIA", "VALOR_IPI",
    "QUANTIDADE_UND", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "LIBERA_QBCMONORETEN",
    "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET" };

// A stored column whose value comes from a field of another name, or that needs a default of its
// own. montaAtualizacao looks here before it looks in kNuloZero, so an entry here wins.
struct ColunaDeOutroCampo {
    // Column of ITEM_ENTRADA as it is named in the INSERT and in the SET of the UPDATE.
    const char* coluna;
    // SQL expression written in place of the usual parameter, colon included; it goes into the
    // statement exactly as it stands.
    const char* valor;
};

// The names ending in 1 are aliases that kConsultaItens gives to the same columns wrapped in NVL,
// so the value written back is the one held under the alias. The ICMS and IPI rates are stored
// twice: under their own names through kNuloZero, with null as 0, and here in the _NFE columns,
// where a null stays null.
const ColunaDeOutroCampo kDeOutroCampo[] = { { "ALIQUOTA_ICMS_NFE", ":ICMS" }, { "ALIQUOTA_IPI_NFE", ":IPI" },
    { "LIBERADO_VALOR_ICMS_NFE", ":LIBERADO_VALOR_ICMS_NFE1" },
    { "LIBERADO_VALOR_IPI_NFE", ":LIBERADO_VALOR_IPI_NFE1" },
    { "LIBERADO_VALOR_PIS_NFE", ":LIBERADO_VALOR_PIS_NFE1" },
    { "LIBERADO_VALOR_COFINS_NFE", ":LIBERADO_VALOR_COFINS_NFE1" },
    { "LIBERADO_VALOR_ISS", ":LIBERADO_VALOR_ISS1" },
    { "LIBERA_VALOR_DESONERACAO", "NVL(:LIBERA_VALOR_DESONERACAO1, 0)" },
    { "MOTREDADREM", "NVL(:MOTREDADREM, 9)" } };

// True for the three keys that are written on insert and kept out of the UPDATE, so saving a
// change cannot give an existing item other keys.
bool eChaveInsercao(const QString& coluna)
{
    return coluna == QLatin1String("SEQUENCIAL_NOTA_ENTRADA")
        || coluna == QLatin1String("SEQUENCIAL_MATERIAL")
        || coluna == QLatin1String("SEQUENCIAL_ITEM_ENTRADA");
}

} // namespace

DetalheNotaItens::DetalheNotaItens(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

// Defined here, where the full type of the item form is included, because destroying the form
// owned by m_itemForm needs that type.
DetalheNotaItens::~DetalheNotaItens() = default;

// Creates the item form on first use and hands back the same one afterwards, bound to
// DS_Item_Entrada so that list and form share one current row. Calling this just to set a control
// is enough to create the form; code that must not create it tests m_itemForm first, as
// Q_Item_EntradaAfterScroll does.
TF_Nota_Entrada_Detalhe_Item_Novo& DetalheNotaItens::F_Nota_Entrada_Detalhe_Item_Novo()
{
    if (!m_itemForm)
        m_itemForm = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr, *this, DS_Item_Entrada);
    return *m_itemForm;
}

void DetalheNotaItens::monta()
{
    TabSheetItens.SetCaption(QStringLiteral("I&tens"));
    // edtPesqChange goes by position, not by caption: 0 searches by code and the other entry by
    // name. Reordering these entries would swap the searches.
    cbCampoPesq.SetItems({ QStringLiteral("Código"), QStringLiteral("Descrição") });
    cbCampoPesq.SetItemIndex(0);
    Panel8.SetAlign(ui::alTop);
    grd_ItensEntrada.SetAlign(ui::alClient);
    b_add_item.SetCaption(QStringLiteral("Adiciona"));
    b_modifica_item.SetCaption(QStringLiteral("Modifica"));
    b_exclui_item.SetCaption(QStringLiteral("Exclui"));
    botao(b_add_item, QStringLiteral("Adiciona registro "), "novo");
    botao(b_modifica_item, QStringLiteral("Modifica registro "), "altera");
    botao(b_exclui_item, QStringLiteral("Exclui registro "), "exclui");
    botao(b_MarcarTodos, QStringLiteral("Selecionar Todos"), "ok");
    botao(b_DesmarcarTodos, QStringLiteral("Desmarcar Todos"), "cancela");
    b_Historico_OC.SetCaption(QStringLiteral("Histórico OC"));
    b_Historico_OC.SetHint(QStringLiteral("Histórico OC"));
    // Stays hidden until ExibeBotaoHistoricoOC finds an order that holds the material of the
    // current row.
    b_Historico_OC.SetVisible(false);
    Adiciona3.SetCaption(QStringLiteral("Adiciona"));
    Adiciona3.SetShortCut(QStringLiteral("Ins"));
    Modifica3.SetCaption(QStringLiteral("Modifica"));
    Modifica3.SetShortCut(QStringLiteral("Enter"));
    Exclui3.SetCaption(QStringLiteral("Exclui"));
    Exclui3.SetShortCut(QStringLiteral("Ctrl+Del"));
    montaGrade();
    montaConsulta();
    montaAtualizacao();
    // Last, so that setting captions, columns and SQL cannot set off the handlers installed here.
    ligaEventos();
}

void DetalheNotaItens::montaGrade()
{
    grd_ItensEntrada.SetPopupMenu(&PopupMenu4);
    view_ItensEntrada.SetDataSource(&DS_Item_Entrada);
    view_ItensEntrada.SetMultiSelect(true);
    view_ItensEntrada.SetContentColors(ui::clWhite, ui::RGB(212, 208, 200));
    // The position in this list is the number that the column entries below give last: 0 is
    // Produto, 2 is ICMS, 7 is COFINS. A band put in the middle shifts those after it, so the
    // column entries must be renumbered along with it.
    for (const char* banda : { "Produto", "", "ICMS", "ST", "IPI", "DIFAL", "PIS/PASEP", "COFINS" })
        view_ItensEntrada.AddBand(QString::fromUtf8(banda));
    // Keeps the tick, the code and the name in view while the tax bands scroll sideways.
    view_ItensEntrada.Bands(0)->SetFixedKind(ui::fkLeft);
    montaColunas(view_ItensEntrada,
        {
            { "SELECIONADO", "", nullptr, 0 },
            { "CODIGO_MATERIAL", "Código", nullptr, 0 },
            { "NOME_MATERIAL", "Nome", nullptr, 0 },
            { "CODIGO_MATERIAL_FORNECEDOR", "Cód. Fabricante", nullptr, 1 },
            { "NOTA_REMESSA", "Nota Remessa", nullptr, 1 },
            { "CODIGO_ALMOXARIFADO", "Almox.", nullptr, 1 },
            { "QUANTIDADE_CONVERSAO", "Quantidade", nullptr, 1 },
            { "CODIGO_UNIDADE_MEDIDA", "Und", nullptr, 1 },
            { "VALOR_UNITARIO_ITEM", "Unitário", nullptr, 1 },
            { "VALOR_TOTAL", "Valor Total", kValor, 1 },
            { "PERCENTUAL_DESCONTO", "% Desconto", kTaxa, 1 },
            { "VALOR_DESCONTO", "Desconto", kValor, 1 },
            { "PERCENTUAL_ACRESCIMO", "% Acréscimo", kTaxa, 1 },
            { "VALOR_ACRESCIMO", "Acréscimo", kValor, 1 },
            { "VALOR_UNITARIO", "Custo Médio", nullptr, 1 },
            { "SEQUENCIAL_ITEM_ENTRADA", "Sequencial", nullptr, -1 },
            { "CODIGO_NATUREZA_OPERACAO", "CFOP", nullptr, 1 },
            { "CODIGO_CONTA_CONTABIL", "Conta Contábil", nullptr, 1 },
            { "CODIGO_SITUACAO_TRIBUTARIA", "CST", nullptr, 2 },
            { "BASE_CALCULO_ICMS", "Base Cálculo", kValor, 2 },
            { "ICMS", "Alíquota", kTaxa, 2 },
            { "REDUCAO_ICMS", "Redução", kTaxa, 2 },
            { "VALOR_ICMS_NFE", "Valor Imposto", kValor, 2 },
            { "VALOR_ICMS_ISENTAS", "Isentas", kValor, 2 },
            { "VALOR_ICMS_OUTRAS", "Outras", kValor, 2 },
            { "BASE_CALCULO_ICMS_ST", "Base Cálculo", kValor, 3 },
            { "ALIQUOTA_ICMS_ST", "Alíquota Interna", kTaxa, 3 },
            { "ALIQUOTA_REDUCAO_ICMS_ST", "Redução", kTaxa, 3 },
            { "VALOR_ICMS_ST", "Valor Imposto", kValor, 3 },
            { "SITUACAO_TRIBUTARIA_IPI", "CST", nullptr, 4 },
            { "BASE_CALCULO_IPI", "Base Cálculo", kValor, 4 },
            { "IPI", "Alíquota", kTaxa, 4 },
            { "VALOR_IPI_NFE", "Valor Imposto", kValor, 4 },
            { "VALOR_IPI_ISENTAS", "Isentas", kValor, 4 },
            { "VALOR_IPI_OUTRAS", "Outras", kValor, 4 },
            { "DIFAL_BASE_ICMS_DESTINO", "Base Cálculo", kValor, 5 },
            { "DIFAL_ALIQUOTA_ICMS_DESTINO", "Alíquota Interna", kTaxa, 5 },
            { "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "Redução", kTaxa, 5 },
            { "DIFAL_ALIQUOTA_INTERESTADUAL", "Alíquota ICMS", kTaxa, 5 },
            { "DIFAL_VALOR_ICMS_INICIO", "Valor Remetente", kValor, 5 },
            { "DIFAL_VALOR_ICMS_DESTINO", "Valor Destinatário", kValor, 5 },
            { "DIFAL_VALOR_COMBATE_POBREZA", "Fundo Combate Pobreza", kValor, 5 },
            { "SITUACAO_TRIBUTARIA_PIS", "CST", nullptr, 6 },
            { "BASE_CALCULO_PIS", "Base Cálculo", kValor, 6 },
            { "ALIQUOTA_PERCENTUAL_PIS", "Alíquota", kTaxa, 6 },
            { "BASE_PIS_MI", "MI", kValor, 6 },
            { "BASE_PIS_NT", "NT", kValor, 6 },
            { "BASE_PIS_EX", "EX", kValor, 6 },
            { "BASE_CREDITO_PIS", "Base Crédito", kValor, 6 },
            { "VALOR_CREDITO_PIS", "Valor Crédito", kValor, 6 },
            { "SITUACAO_TRIBUTARIA_COFINS", "CST", nullptr, 7 },
            { "BASE_CALCULO_COFINS", "Base Cálculo", kValor, 7 },
            { "ALIQUOTA_PERCENTUAL_COFINS", "Alíquota", kTaxa, 7 },
            { "BASE_COFINS_MI", "MI", kValor, 7 },
            { "BASE_COFINS_NT", "NT", kValor, 7 },
            { "BASE_COFINS_EX", "EX", kValor, 7 },
            { "BASE_CREDITO_COFINS", "Base Crédito", kValor, 7 },
            { "VALOR_CREDITO_COFINS", "Valor Crédito", kValor, 7 },
        });
    // The tick is the only cell a person changes; it is posted at once.
    ui::GridDBColumn* tick = view_ItensEntrada.GetColumnByFieldName(QStringLiteral("SELECIONADO"));
    // The query delivers SELECIONADO as 0 and MarcaItens writes 1 or 0, so the box has to work
    // with the same two values.
    tick->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    tick->SetEditing(true);
    tick->SetWidth(20);
    // A changed tick raises the flag that notaVerificada hands to the checks before the post and
    // that makes Q_Item_EntradaAfterScroll return early. The next edit, insert or delete lowers it
    // again.
    tick->OnEditValueChanged = [this](ui::Component*) { m_form.exibicao.vSelecao = true; };
    // Matches the ORDER BY of the query, so grid and dataset walk the items in the same order.
    view_ItensEntrada.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetSortOrder(ui::soAscending);
    // Starts hidden; ativa shows it when the rules of the category ask for the return of shipped
    // goods to be recorded.
    view_ItensEntradaNOTA_REMESSA.SetVisible(false);
    grd_ItensEntrada.Font().SetName(QStringLiteral("Verdana"));
    grd_ItensEntrada.Font().SetSize(8);
    view_ItensEntrada.SetFooter(true);
    // The sums are attached to existing columns, so a name added to kSomasRodape must also be
    // among the columns built above.
    for (const char* campo : kSomasRodape)
        view_ItensEntrada.AddFooterSummary(view_ItensEntrada.GetColumnByFieldName(QString::fromLatin1(campo)),
            ui::skSum, QString::fromLatin1(kValor));
}

// The invoice's items with the names, descriptions and sums the grid and the item form show.
constexpr const char kConsultaItens[] = R"SQL(SELECT /*PRG #1753*/ I.*, 0 SELECIONADO,
       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1,
       NVL(I.LIBERADO_VALOR_IPI_NFE, 0) LIBERADO_VALOR_IPI_NFE1,
       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1,
       NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1,
       NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1,
       MATERIAL.CODIGO_MATERIAL, A.CODIGO_ALMOXARIFADO, UM.CODIGO_UNIDADE_MEDIDA, I.VALOR_TOTAL,
       NVL((SELECT MAX(P.DESCRICAO_EXPORTACAO)
              FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,
                   NORVA_VEN.PRODUTO P, NORVA_VEN.PEDIDO_CONTAINER PC
             WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
               AND P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO
               AND PC.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO
               AND PC.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
               AND B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
               AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL),
       NVL((SELECT MAX(P.DESCRICAO_FATURAMENTO)
              FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,
                   NORVA_VEN.PRODUTO P
             WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
               AND P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO
               AND B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
               AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL), MATERIAL.NOME)) NOME_MATERIAL,
       MATERIAL.UNIDADE_ESTOQUE, MATERIAL.UTILIZA_LOTE_VALIDADE, A.NOME NOME_ALMOXARIFADO,
       NORVA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO,
       (SELECT MAX(MF.CODIGO_MATERIAL_FORNECEDOR) FROM NORVA_MAT.MATERIAL_FORNECEDOR MF
         WHERE MF.CODIGO_MATERIAL = I.CODIGO_MATERIAL
           AND MF.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) CODIGO_MATERIAL_FORNECEDOR,
       N.CODIGO_EMPRESA, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,
       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.VALOR_FRETE FRETE_NOTA, N.CODIGO_FORNECEDOR,
       SUBSTR(TO_CHAR(MATERIAL.CODIGO_MATERIAL, 'FM000009') || ' - ' || MATERIAL.NOME, 1, 200) MATERIAL,
       SUBSTR(TO_CHAR(A.CODIGO_ALMOXARIFADO, 'FM0009') || ' - ' || A.NOME, 1, 50) ALMOXARIFADO,
       DECODE(BO.ID_BOLETIM_OCORRENCIA_DEV, NULL, NULL, 'Pedido: ' || BO.SEQUENCIAL_PEDIDO || ' - ' ||
              DECODE(BO.OPERACAO, 'I', 'Integral', 'Parcial')) DESC_BOLETIM,
       (SELECT DECODE(COUNT(*), 0, 0, 1) FROM NORVA_VEN.PRODUTO P, NORVA_VEN.COMPOSICAO C
         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
           AND P.CODIGO_MATERIAL = I.CODIGO_MATERIAL) POSSUI_COMPOSICAO,
       NVL((SELECT SUM(IP.VALOR) FROM norva_mat.item_entrada_processo IP
             WHERE IP.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND IP.TIPO = 'P'), 0)
         PREV_VALOR_PROCESSO_PRINCIPAL,
       NVL((SELECT SUM(IP.VALOR) FROM norva_mat.item_entrada_processo IP
             WHERE IP.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND IP.TIPO = 'A'), 0)
         PREV_VALOR_PROCESSO_ADICIONAL,
       0 PREV_TOTAL_PRINCIPAL, 0 PREV_TOTAL_ADICIONAL, 0 PREV_TOTAL_GERAL,
       NS.NUMERO_NOTA NOTA_REMESSA,
       NVL(VI.VALOR_ICMS_ISENTAS, 0) VALOR_ICMS_ISENTAS, NVL(VI.VALOR_ICMS_OUTRAS, 0) VALOR_ICMS_OUTRAS,
       NVL(VI.VALOR_IPI_ISENTAS, 0) VALOR_IPI_ISENTAS, NVL(VI.VALOR_IPI_OUTRAS, 0) VALOR_IPI_OUTRAS,
       NVL(VP.VALOR_PIS_MI, 0) VALOR_PIS_MI, NVL(VP.VALOR_PIS_NT, 0) VALOR_PIS_NT,
       NVL(VP.VALOR_PIS_EX, 0) VALOR_PIS_EX, NVL(VP.VALOR_COFINS_MI, 0) VALOR_COFINS_MI,
       NVL(VP.VALOR_COFINS_NT, 0) VALOR_COFINS_NT, NVL(VP.VALOR_COFINS_EX, 0) VALOR_COFINS_EX,
       NVL(VP.BASE_PIS_MI, 0) BASE_PIS_MI, NVL(VP.BASE_PIS_NT, 0) BASE_PIS_NT,
       NVL(VP.BASE_PIS_EX, 0) BASE_PIS_EX, NVL(VP.BASE_COFINS_MI, 0) BASE_COFINS_MI,
       NVL(VP.BASE_COFINS_NT, 0) BASE_COFINS_NT, NVL(VP.BASE_COFINS_EX, 0) BASE_COFINS_EX,
       NVL(VP.BASE_PIS_MI, 0) + NVL(VP.BASE_PIS_NT, 0) + NVL(VP.BASE_PIS_EX, 0) BASE_CREDITO_PIS,
       NVL(VP.VALOR_PIS_MI, 0) + NVL(VP.VALOR_PIS_NT, 0) + NVL(VP.VALOR_PIS_EX, 0) VALOR_CREDITO_PIS,
       NVL(VP.BASE_COFINS_MI, 0) + NVL(VP.BASE_COFINS_NT, 0) + NVL(VP.BASE_COFINS_EX, 0)
         BASE_CREDITO_COFINS,
       NVL(VP.VALOR_COFINS_MI, 0) + NVL(VP.VALOR_COFINS_NT, 0) + NVL(VP.VALOR_COFINS_EX, 0)
         VALOR_CREDITO_COFINS,
       (SELECT MAX(CC.CONTA) KEEP (DENSE_RANK FIRST ORDER BY NC.SEQUENCIAL_NOTA_ENTRADA_CUSTO)
          FROM NORVA_MAT.NOTA_ENTRADA_CUSTO NC, NORVA_FIN.CONTA_CONTABIL CC
         WHERE CC.ID_CONTA_CONTABIL = NC.ID_CONTA_CONTABIL
           AND NC.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) CODIGO_CONTA_CONTABIL,
       NVL(I.ALIQUOTA_DESONERACAO, 0) ALIQUOTA_DESONERACAO, NVL(I.VALOR_DESONERACAO, 0) VALOR_DESONERACAO,
       NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1,
       NVL(SPC.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,
       NVL(SPC.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(SPC.DEDUZ_ICMS_BASE_COFINS, 0)
         DEDUZ_ICMS_BASE_COFINS, NVL(SPC.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,
       NVL(SPC.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,
       CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL
             AND I.ALIQUOTA_ICMS_INTERNO > 0
            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM,
       NVL((SELECT MAX(P.INDICE_MISTURA) FROM NORVA_VEN.PRODUTO P
             WHERE P.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND NVL(P.PRINCIPAL, 1) = 1), 0)
         INDICE_MISTURA,
       NVL(I.BASE_CALCULO_FCP_ST, 0) BASE_CALCULO_FCP_ST, NVL(I.ALIQUOTA_CALCULO_FCP_ST, 0)
         ALIQUOTA_CALCULO_FCP_ST, NVL(I.VALOR_FCP_ST, 0) VALOR_FCP_ST,
       NVL(I.BASE_CALCULO_FCP_ST_RET, 0) BASE_CALCULO_FCP_ST_RET,
       NVL(I.ALIQUOTA_CALCULO_FCP_ST_RET, 0) ALIQUOTA_CALCULO_FCP_ST_RET,
       NVL(I.VALOR_FCP_ST_RET, 0) VALOR_FCP_ST_RET,
       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, ST.CODIGO_TIPO_TRIBUTACAO,
       STI.DESCRICAO DESCRICAO_SITUACAO_IPI, NO.NOME DESCRICAO_NATUREZA_OPERACAO,
       BEM.CODIGO_BEM, CAT.DESCRICAO DESC_CATEGORIA, CAT.CALCULAR_DEPRECIACAO,
       MB.CODIGO_MARCA_BEM, MB.DESCRICAO DESC_MARCA_BEM, MO.CODIGO_MODELO_BEM,
       MO.DESCRICAO DESC_MODELO_BEM, OC.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL,
       AG.CODIGO_BEM CODIGO_AGREGADO, AG.DESCRICAO DESC_AGREGADO,
       BC.DESCRICAO descricao_Base_credito, TC.DESCRICAO descricao_tipo_credito,
       SPC.DESCRICAO descricao_situacao_pis_cofins, UF.NOME UF_DESEMBARACO_DESCRICAO,
       FE.CODIGO_FORNECEDOR CODIGO_FORNECEDOR_EXPORTADOR, FE.RAZAO_SOCIAL RAZAO_FORNECEDOR_EXPORTADOR,
       FE.ID_ENTIDADE ID_FORNECEDOR_EXPORTADOR, UM.DESCRICAO DESC_UNIDADE_ENTRADA,
       CF.CODIGO_NCM, CF.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_PRODUTO_ANP, STO.DESCRICAO DESC_CST_OBS_ICMS,
       EI.ID_ENTIDADE ID_ENTIDADE_INTERMEDIADOR, EI.NOME NOME_INTERMEDIADOR,
       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO, TS.DESCRICAO DESCRICAO_TIPO_SERVICO,
       ST.PERMITIR_ALIQUOTAS_DIVERSAS, NVL(I.PREV_POSSUI_CONTRIBUICAO, 0) PREV_POSSUI_CONTRIBUICAO
  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL MATERIAL, NORVA_MAT.ALMOXARIFADO A,
       NORVA_MAT.NOTA_ENTRADA N, NORVA_FIS.SITUACAO_TRIBUTARIA ST, NORVA_FIS.SITUACAO_TRIBUTARIA STO,
       NORVA_FIS.SITUACAO_TRIBUTARIA_IPI STI, NORVA_MAT.NATUREZA_OPERACAO NO, NORVA_FIS.BEM BEM,
       NORVA_FIS.BEM AG, NORVA_FIS.CATEGORIA CAT, NORVA_FIS.MARCA_BEM MB, NORVA_FIS.MODELO_BEM MO,
       NORVA_GER.OBJETO_CUSTO OC, NORVA_FIS.LOCAL L, NORVA_VEN.BOLETIM_OCORRENCIA_DEV BO,
       NORVA_FIS.BASE_CREDITO_PIS_COFINS BC, NORVA_FIS.TIPO_CREDITO_PIS_COFINS TC,
       NORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SPC, NORVA_MAT.ESTADO UF, NORVA_MAT.FORNECEDOR FE,
       NORVA_MAT.UNIDADE_MEDIDA UM, NORVA_FIS.CLASSIFICACAO_FISCAL CF, NORVA_VEN.ENTIDADE EI,
       NORVA_FIS.TIPO_IMPOSTO TI, NORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS TS, NORVA_MAT.NOTA_SAIDA NS,
       NORVA_FIS.V_NOTA_ENTRADA_ICMS VI, NORVA_FIS.V_NOTA_ENTRADA_PIS_COFINS VP
 WHERE MATERIAL.CODIGO_MATERIAL = I.CODIGO_MATERIAL
   AND A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO
   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
   AND ST.CODIGO_SITUACAO_TRIBUTARIA(+) = I.CODIGO_SITUACAO_TRIBUTARIA
   AND STO.CODIGO_SITUACAO_TRIBUTARIA(+) = I.IMPRIME_OBS_CST_ICMS_NOTA
   AND STI.SITUACAO_TRIBUTARIA_IPI(+) = I.SITUACAO_TRIBUTARIA_IPI
   AND NO.CODIGO_NATUREZA_OPERACAO(+) = I.CODIGO_NATUREZA_OPERACAO
   AND BEM.ID_BEM(+) = I.ID_BEM
   AND AG.ID_BEM(+) = I.ID_AGREGADO
   AND CAT.ID_CATEGORIA_BEM(+) = I.ID_CATEGORIA_BEM
   AND MB.ID_MARCA_BEM(+) = I.ID_MARCA_BEM
   AND MO.ID_MODELO_BEM(+) = I.ID_MODELO_BEM
   AND OC.CODIGO_OBJETO_CUSTO(+) = I.CODIGO_OBJETO_CUSTO_BEM
   AND L.ID_LOCAL(+) = I.ID_LOCAL
   AND BO.ID_BOLETIM_OCORRENCIA_DEV(+) = I.ID_BOLETIM_OCORRENCIA_DEV
   AND BC.CODIGO_BASE_CREDITO(+) = I.CODIGO_BASE_CREDITO
   AND TC.CODIGO_TIPO_CREDITO(+) = I.CODIGO_TIPO_CREDITO
   AND SPC.SITUACAO_TRIBUTARIA_PIS_COFINS(+) = I.SITUACAO_TRIBUTARIA_PIS
   AND UF.UF(+) = I.UF_DESEMBARACO
   AND FE.ID_ENTIDADE(+) = I.ID_ENTIDADE_EXPORTADOR
   AND UM.CODIGO_UNIDADE_MEDIDA(+) = I.UNIDADE_ENTRADA
   AND CF.ID_CLASSIFICACAO_FISCAL(+) = MATERIAL.ID_CLASSIFICACAO_FISCAL
   AND EI.ID_ENTIDADE(+) = I.IMPORT_ID_ENTIDADE_INTER
   AND TI.CODIGO_TIPO_IMPOSTO(+) = I.CODIGO_TIPO_IMPOSTO
   AND TS.CODIGO_TIPO_SERVICO(+) = I.CODIGO_TIPO_SERVICO
   AND NS.SEQUENCIAL_NOTA_SAIDA(+) = I.SEQUENCIAL_NOTA_SAIDA
   AND VI.ID_ITEM_NOTA(+) = I.SEQUENCIAL_ITEM_ENTRADA
   AND VP.ID_ITEM_NOTA(+) = I.SEQUENCIAL_ITEM_ENTRADA
   AND I.CODIGO_ALMOXARIFADO > 0
   AND I.CODIGO_MATERIAL > 0
   AND I.SEQUENCIAL_NOTA_ENTRADA > 0
   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)SQL";

// The note, the material and the warehouse are plain joins, so an item lacking one of them is not
// listed; the other tables are outer joins and leave nulls instead. SELECIONADO is a constant 0,
// so reopening the query drops the ticks. NOME_MATERIAL takes the first that is not null of the
// export description, the billing description and the material's own name.
void DetalheNotaItens::montaConsulta()
{
    // In this query ALIQUOTAESTADOORIGEM is worked out when the differential and the internal rate
    // are above 0 and ALIQUOTA_ESTADO_ORIGEM is null: internal 18 and differential 6 give 12, and
    // otherwise it is null. The credit columns of PIS and COFINS add the MI, NT and EX parts with
    // a missing one as 0, so 10, null and 5 give 15.
    Q_Item_Entrada.SQL().SetText(QString::fromUtf8(kConsultaItens));
    // A post stays in memory at first, which lets Q_Item_EntradaAfterPost drop a mere tick before
    // anything is written. The rows come from many joined tables, so the update object has to say
    // what is written to ITEM_ENTRADA.
    Q_Item_Entrada.SetCachedUpdates(true);
    Q_Item_Entrada.SetUpdateObject(&Upd_Item_Entrada);
}

// Insert writes every stored column; modify the same without the keys and with the ST operation
// code; both keyed, like delete, by the old item key.
void DetalheNotaItens::montaAtualizacao()
{
    // Picks the SQL expression for one column, trying the lists in order: ALIQUOTA_ICMS_NFE
    // becomes :ICMS, IPI becomes NVL(:IPI, 0), and CODIGO_MATERIAL, found in neither list, becomes
    // :CODIGO_MATERIAL.
    const auto valor = [](const QString& coluna) {
        for (const ColunaDeOutroCampo& c : kDeOutroCampo)
            if (coluna == QLatin1String(c.coluna))
                return QString::fromLatin1(c.valor);
        for (const char* c : kNuloZero)
            if (coluna == QLatin1String(c))
                return QStringLiteral("NVL(:%1, 0)").arg(coluna);
        return QLatin1Char(':') + coluna;
    };
    // The three lists are joined end to end, so a column must stand in one of them alone. Named in
    // two, it would appear twice in the INSERT, which Oracle rejects.
    QStringList colunas;
    for (const char* c : kColunasGravadas)
        colunas << QString::fromLatin1(c);
    for (const char* c : kNuloZero)
        colunas << QString::fromLatin1(c);
    for (const ColunaDeOutroCampo& c : kDeOutroCampo)
        colunas << QString::fromLatin1(c.coluna);

    QStringList inseridas, valores, alteradas;
    // Names and values grow in step, since the INSERT pairs them by position. CODIGO_MATERIAL also
    // yields "CODIGO_MATERIAL = :CODIGO_MATERIAL" for the UPDATE, while SEQUENCIAL_ITEM_ENTRADA
    // goes into the INSERT alone.
    for (const QString& c : colunas) {
        inseridas << c;
        valores << valor(c);
        if (!eChaveInsercao(c))
            alteradas << QStringLiteral("%1 = %2").arg(c, valor(c));
    }
    // These two columns belong to one statement each, so they are added after the loop and not
    // through the lists: SITUACAO_TRIBUTARIA_ICMS is filled on insert from the item's
    // CODIGO_SITUACAO_TRIBUTARIA, and OPERACAO_ST_DIEF is written on change.
    inseridas << QStringLiteral("SITUACAO_TRIBUTARIA_ICMS");
    valores << QStringLiteral(":CODIGO_SITUACAO_TRIBUTARIA");
    alteradas << QStringLiteral("OPERACAO_ST_DIEF = :OPERACAO_ST_DIEF");

    Upd_Item_Entrada.SetName(QStringLiteral("Upd_Item_Entrada"));
    Upd_Item_Entrada.InsertSQL().Assign({ QStringLiteral("INSERT /*PRG #1753*/ INTO NORVA_MAT.ITEM_ENTRADA"),
        QStringLiteral("  (") + inseridas.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES"),
        QStringLiteral("  (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')') });
    Upd_Item_Entrada.ModifySQL().Assign({ QStringLiteral("UPDATE /*PRG #1753*/ NORVA_MAT.ITEM_ENTRADA SET"),
        QStringLiteral("  ") + alteradas.join(QStringLiteral(", ")),
        QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA") });
    Upd_Item_Entrada.DeleteSQL().Assign({ QStringLiteral("DELETE /*PRG #1753*/ FROM NORVA_MAT.ITEM_ENTRADA"),
        QStringLiteral(" WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA") });
}

void DetalheNotaItens::ligaEventos()
{
    Q_Item_Entrada.AfterOpen = [this](db::Dataset& d) { Q_Item_EntradaAfterOpen(d); };
    // Edit, insert and delete of an item end a bulk tick.
    const auto finalizaSelecao = [this](db::Dataset&) { m_form.exibicao.vSelecao = false; };
    // These handlers run before the change begins, so code that needs vSelecao to be true during
    // its own post must raise it again after Edit, as MarcaItens does.
    Q_Item_Entrada.BeforeInsert = finalizaSelecao;
    Q_Item_Entrada.BeforeEdit = finalizaSelecao;
    Q_Item_Entrada.BeforeDelete = finalizaSelecao;
    Q_Item_Entrada.AfterInsert = [this](db::Dataset& d) { Q_Item_EntradaAfterInsert(d); };
    Q_Item_Entrada.AfterEdit = [this](db::Dataset& d) { Q_Item_EntradaAfterEdit(d); };
    Q_Item_Entrada.BeforePost = [this](db::Dataset& d) { Q_Item_EntradaBeforePost(d); };
    Q_Item_Entrada.AfterPost = [this](db::Dataset& d) { Q_Item_EntradaAfterPost(d); };
    Q_Item_Entrada.BeforeScroll = [this](db::Dataset& d) { Q_Item_EntradaBeforeScroll(d); };
    Q_Item_Entrada.AfterScroll = [this](db::Dataset& d) { Q_Item_EntradaAfterScroll(d); };
    // The tick can be edited while the list is browsed and is locked while a row is in edit or
    // insert. This keeps a tick apart from other changes to the row, which m_somenteSelecao relies
    // on.
    DS_Item_Entrada.OnStateChange = [this](db::DataSource&) {
        view_ItensEntradaSELECIONADO.SetEditing(Q_Item_Entrada.State() == db::DataSetState::Browse);
    };

    b_add_item.OnClick = [this](ui::Component* s) { b_add_itemClick(s); };
    b_modifica_item.OnClick = [this](ui::Component* s) { b_modifica_itemClick(s); };
    b_exclui_item.OnClick = [this](ui::Component* s) { b_exclui_itemClick(s); };
    b_MarcarTodos.OnClick = [this](ui::Component*) { MarcaItens(1); };
    b_DesmarcarTodos.OnClick = [this](ui::Component*) { MarcaItens(0); };
    b_Historico_OC.OnClick = [this](ui::Component* s) { m_form.Documentos.b_Historico_OCClick(s); };
    edtPesq.OnChange = [this](ui::Component* s) { edtPesqChange(s); };
    cbCampoPesq.OnClick = [this](ui::Component* s) { cbCampoPesqClick(s); };
    // Clearing the key swallows the typing, so the box keeps one of its listed choices and
    // ItemIndex stays meaningful for the search.
    cbCampoPesq.OnKeyPress = [](ui::Component*, QChar& Key) { Key = QChar(); };
    view_ItensEntrada.OnDblClick = [this](ui::Component*) { b_modifica_item.Click(); };
    // Makes a menu handler that does nothing while its button is disabled, so the shortcuts Ins,
    // Enter and Ctrl+Del obey the same state as the buttons. The button is captured by reference,
    // which holds because this part owns both the buttons and the menu items.
    const auto seHabilitado = [](ui::SpeedButton& b) {
        return [&b](ui::Component*) {
            if (b.Enabled())
                b.Click();
        };
    };
    Adiciona3.OnClick = seHabilitado(b_add_item);
    Modifica3.OnClick = seHabilitado(b_modifica_item);
    Exclui3.OnClick = seHabilitado(b_exclui_item);
}

// The left edges are worked out by hand from left, width and gap: 4 + 100 + 4 = 108 for the search
// text, then 108 + 240 + 4 = 352 for the first tick button. Widening one control means moving
// those to its right.
void DetalheNotaItens::posiciona()
{
    em(cbCampoPesq, 4, 4, 100);
    em(edtPesq, 108, 4, 240);
    em(b_MarcarTodos, 352, 4, 22);
    em(b_DesmarcarTodos, 376, 4, 22);
    em(b_add_item, 410, 4, 80);
    em(b_modifica_item, 494, 4, 80);
    em(b_exclui_item, 578, 4, 80);
    em(b_Historico_OC, 662, 4, 100);
    Panel8.SetHeight(30);
}

// Loads the rows of the current note with the per-row work active, unlike abre, which mutes it.
// Ticks do not survive, because the query returns SELECIONADO as 0.
void DetalheNotaItens::reabre()
{
    m_form.reabreComChave(Q_Item_Entrada);
}

// Uses vSelecao as a mute: while it is true Q_Item_EntradaAfterScroll returns at once, so opening
// neither asks for the order history nor touches the item form. The flag has to come down after a
// failure as well, or later row changes would go on being ignored, hence the catch that rethrows.
void DetalheNotaItens::abre()
{
    m_form.exibicao.vSelecao = true;
    try {
        m_form.reabreComChave(Q_Item_Entrada);
    } catch (...) {
        m_form.exibicao.vSelecao = false;
        throw;
    }
    m_form.exibicao.vSelecao = false;
}

// An invoice without items takes them from its documents when the system asks for it.
void DetalheNotaItens::ativa(ui::TabSheet* pagina, const QString& sit)
{
    if (pagina == &TabSheetItens) {
        reabre();
        // Items are generated just for an empty list, and only with GERAR_ITEM_ENTRADA at 1, so
        // returning to the page does not generate them a second time once they exist.
        if (Q_Item_Entrada.IsEmpty() && m_form.exibicao.GERAR_ITEM_ENTRADA == 1) {
            // A note in situation F skips the saving of the header, but its items are still
            // generated.
            if (sit != QLatin1String("F"))
                m_form.gravaCabecalho();
            m_form.geraItens();
            // The list opened above was empty, so it is loaded again to show what geraItens
            // produced.
            reabre();
        }
        // Back to searching by code with an empty box. If Clear fires the change event,
        // edtPesqChange ignores it because the text is empty.
        cbCampoPesq.SetItemIndex(0);
        edtPesq.Clear();
        if (TabSheetItens.Enabled() && edtPesq.CanFocus())
            edtPesq.SetFocus();
        view_ItensEntradaNOTA_REMESSA.SetVisible(
            m_form.regrasCategoria.vRealizaApontamentoRetornoNotaRemessa == 1);
    }
}

// Gathers what the item checks need to know about the note at this moment. It is built anew for
// each check, so that vSelecao and NotaGeradaPorImportacao carry their current values.
NotaItemVerificado DetalheNotaItens::notaVerificada()
{
    NotaItemVerificado nota { m_form.Lista.Q_Nota_Entrada, m_form.regrasCategoria };
    nota.vSelecao = m_form.exibicao.vSelecao;
    nota.notaGeradaPorImportacao = NotaGeradaPorImportacao;
    // The product-mapping form of the older layouts is not part of this module's forms.
    nota.mapeamentoProdutosVisivel = false;
    return nota;
}

// Builds a new rules object per call, working on the live item and header datasets with the
// company's country read at that moment. This part passes itself along so that the rules can act
// on the forms through the methods at the end.
ItensNotaEntrada DetalheNotaItens::regras()
{
    return ItensNotaEntrada(Q_Item_Entrada, m_form.Lista.Q_Nota_Entrada, CodigoPaisEmpresa(), *this);
}

// Compares the tick with the value it had before the edit. From 0 to 1 is a change and from 1 to 1
// is none; a null before the edit counts as a change, while a missing field or a null tick now
// counts as none.
bool DetalheNotaItens::selecaoMudou() const
{
    const db::Field* s = Q_Item_Entrada.FindField(QStringLiteral("SELECIONADO"));
    if (!s || s->IsNull())
        return false;
    const QVariant antes = s->OldValue();
    return antes.isNull() || antes.toDouble() != s->AsFloat();
}

void DetalheNotaItens::Q_Item_EntradaAfterOpen(db::Dataset& DataSet)
{
    for (const FormatoCampos& f : kFormatos)
        for (const char* campo : f.campos)
            if (db::Field* c = DataSet.FindField(QString::fromLatin1(campo)))
                c->SetDisplayFormat(QString::fromLatin1(f.formato));
    if (db::Field* caixas = DataSet.FindField(QStringLiteral("QUANTIDADE_CAIXA"))) {
        const db::Field* composicao = DataSet.FindField(QStringLiteral("POSSUI_COMPOSICAO"));
        // Two decimals when the material has a composition, whole numbers otherwise. The mask is
        // chosen once per opening, from the row current at that time, and an empty list takes the
        // whole-number mask.
        caixas->SetDisplayFormat(composicao && !DataSet.IsEmpty() && composicao->AsFloat() != 0
                ? QStringLiteral(",0.00")
                : QStringLiteral(",0"));
    }
}

// Reverses the locks that b_modifica_itemClick leaves behind on the material field and on the
// supplier button of the item form: a new item must be able to receive a material, while an
// existing one keeps its own. The field is opened before preencheNovoItem runs, and the material
// box is made editable after it.
void DetalheNotaItens::Q_Item_EntradaAfterInsert(db::Dataset& DataSet)
{
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(m_form.chaveNota());
    if (db::Field* material = DataSet.FindField(QStringLiteral("CODIGO_MATERIAL")))
        material->SetReadOnly(false);
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    item.b_fornecedor.SetEnabled(true);
    item.DBEdit11.SetEnabled(true);
    item.b_almoxarifado.SetEnabled(true);
    regras().preencheNovoItem();
    item.DBEdit1.SetReadOnly(false);
    item.DBEdit1.SetEnabled(true);
    item.DBEdit1.SetColor(ui::clWindow);
}

// Hooked after Edit and not before it, so the row is already open for changes when the rules
// prepare it.
void DetalheNotaItens::Q_Item_EntradaAfterEdit(db::Dataset&)
{
    regras().preparaEdicao();
}

void DetalheNotaItens::Q_Item_EntradaBeforePost(db::Dataset&)
{
    // Both facts must be taken now. The post itself puts the row into the cache, after which a
    // cache that had been empty could no longer be told from one with earlier changes.
    // Q_Item_EntradaAfterPost reads them.
    m_somenteSelecao = selecaoMudou();
    m_cacheVazio = !Q_Item_Entrada.UpdatesPending();
    const NotaItemVerificado nota = notaVerificada();
    // An exception from these checks keeps the row from being posted. The two members set above
    // then simply wait to be overwritten by the next attempt.
    VerificacaoItemEntrada(Q_Item_Entrada, nota, *this).Q_Item_EntradaBeforePost();
}

void DetalheNotaItens::Q_Item_EntradaAfterPost(db::Dataset&)
{
    // Moved into a local and cleared at once, so the flag is already down if the calls below throw
    // or post again.
    const bool somenteSelecao = m_somenteSelecao;
    m_somenteSelecao = false;
    // The tick is never stored: a row whose only change is its tick leaves the cache as it was.
    if (somenteSelecao && m_cacheVazio)
        Q_Item_Entrada.CommitUpdates();
    // The rules are told whether this was a tick. When earlier changes were pending, the cache has
    // been left alone above, because CommitUpdates would have dropped those unwritten changes
    // together with the tick.
    regras().aposGravar(somenteSelecao);
}

void DetalheNotaItens::Q_Item_EntradaBeforeScroll(db::Dataset&)
{
    // Collapsing the groups hides the order history until the next row shows it again.
    if (view_ItensEntrada.GroupedColumnCount() > 0) {
        view_ItensEntrada.FullCollapse();
        b_Historico_OC.SetVisible(false);
    }
}

void DetalheNotaItens::Q_Item_EntradaAfterScroll(db::Dataset&)
{
    // Bulk ticking and abre pass over rows nobody is looking at, so the item form and the order
    // history button are left as they are.
    if (m_form.exibicao.vSelecao)
        return;
    // Tests the pointer instead of calling the accessor, so that scrolling does not create the
    // item form. When the field is missing, the box is emptied and does not keep the code of the
    // previous row.
    if (m_itemForm)
        m_itemForm->Edit1.SetText(Q_Item_Entrada.FindField(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))
                ? Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->AsString()
                : QString());
    ExibeBotaoHistoricoOC();
}

// Shows the button when the note has delivered purchase orders loaded and one of them contains the
// material of the current row. The tests in memory come first and spare a query when there is no
// order or no material; this matters because the method runs on ordinary row changes. Whenever a
// test fails the button is hidden.
void DetalheNotaItens::ExibeBotaoHistoricoOC()
{
    bool visivel = false;
    db::Query& ordens = m_form.Documentos.Q_Ordem_Compra_Entregue;
    const db::Field* material
        = Q_Item_Entrada.Active() ? Q_Item_Entrada.FindField(QStringLiteral("CODIGO_MATERIAL")) : nullptr;
    if (ordens.Active() && !ordens.IsEmpty() && material && !material->IsNull()) {
        auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1",
                               "  FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OCE, NORVA_MAT.ITEM_COMPRA IC",
                               " WHERE IC.NUMERO_ORDEM_COMPRA = OCE.NUMERO_ORDEM_COMPRA",
                               "   AND IC.ANO_ORDEM_COMPRA = OCE.ANO_ORDEM_COMPRA",
                               "   AND OCE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                               "   AND IC.CODIGO_MATERIAL = :CODIGO_MATERIAL" },
            { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() },
                { "CODIGO_MATERIAL", material->AsFloat() } });
        q->Open();
        visivel = !q->IsEmpty();
    }
    b_Historico_OC.SetVisible(visivel);
}

// Sets or clears the tick of the whole list through ordinary edits and posts, so the dataset's
// events run for each row. The controls are disabled meanwhile, which keeps the grid from
// following the cursor down the list.
void DetalheNotaItens::MarcaItens(int valor)
{
    Q_Item_Entrada.DisableControls();
    // Remembered so that the cursor can return to where the user was. On an empty list there is no
    // row number above 0 and the return is skipped.
    const int registro = Q_Item_Entrada.RecNo();
    try {
        Q_Item_Entrada.First();
        while (!Q_Item_Entrada.Eof()) {
            Q_Item_Entrada.Edit();
            Q_Item_Entrada.FieldByName(QStringLiteral("SELECIONADO"))->SetAsFloat(valor);
            // Edit has just fired BeforeEdit, which lowers the flag, so it must be raised again
            // before Post and Next. Otherwise the checks would not see a bulk tick, and each step
            // down the list would run the order history query.
            m_form.exibicao.vSelecao = true;
            Q_Item_Entrada.Post();
            Q_Item_Entrada.Next();
        }
    } catch (...) {
        // Same clean-up as on the normal path, after which the error goes on to the caller.
        // Without it the grid would stay frozen and vSelecao would stay raised.
        if (registro > 0)
            Q_Item_Entrada.SetRecNo(registro);
        Q_Item_Entrada.EnableControls();
        m_form.exibicao.vSelecao = false;
        throw;
    }
    if (registro > 0)
        Q_Item_Entrada.SetRecNo(registro);
    Q_Item_Entrada.EnableControls();
    // Lowered last, so that the jump back to the starting row is still muted.
    m_form.exibicao.vSelecao = false;
}

void DetalheNotaItens::b_add_itemClick(ui::Component*)
{
    if (!b_add_item.Enabled())
        return;
    db::Dataset& nota = m_form.Lista.Q_Nota_Entrada;
    // gravaCabecalho is called with the header in an edit state; a header that is already being
    // edited or inserted keeps its state.
    if (!editando(nota))
        nota.Edit();
    // Comes before the item form opens, because the new item takes the note's key through
    // chaveNota in Q_Item_EntradaAfterInsert.
    m_form.gravaCabecalho();
    F_Nota_Entrada_Detalhe_Item_Novo().NovoRegistro(Q_Item_Entrada);
    m_form.Identificacao.habilitaDesabilitaCampos();
    // Names, descriptions and credit sums come from the query and not from the saved row, so the
    // list is read again to show them.
    reabre();
}

void DetalheNotaItens::b_modifica_itemClick(ui::Component*)
{
    if (!b_modifica_item.Enabled())
        return;
    // Ends with Abort instead of a plain return, so code that runs after the click does not go on
    // without an item.
    if (!Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty())
        throw ui::Abort();
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    item.b_almoxarifado.SetEnabled(true);
    item.DBEdit11.SetEnabled(true);
    // An existing item keeps its material. Q_Item_EntradaAfterInsert lifts this lock again for a
    // new one.
    if (db::Field* material = Q_Item_Entrada.FindField(QStringLiteral("CODIGO_MATERIAL")))
        material->SetReadOnly(true);
    item.b_fornecedor.SetEnabled(false);
    // Lowered before the form opens, because notaVerificada passes the flag to the checks that run
    // when this change is posted.
    NotaGeradaPorImportacao = false;
    item.AlteraRegistro(Q_Item_Entrada);
    reabre();
}

// Just makes sure that there is a row to work on. Which rows go, and what must follow, is left to
// the rules, and the list is not reopened here as it is after adding or changing.
void DetalheNotaItens::b_exclui_itemClick(ui::Component*)
{
    if (!b_exclui_item.Enabled() || !Q_Item_Entrada.Active() || Q_Item_Entrada.IsEmpty())
        return;
    regras().excluiSelecionados();
}

void DetalheNotaItens::edtPesqChange(ui::Component*)
{
    const QString texto = edtPesq.Text();
    // Empty text does not move the cursor. This also absorbs the change event that clearing the
    // box can raise.
    if (texto.isEmpty() || !Q_Item_Entrada.Active())
        return;
    const QVariant nota = m_form.chaveNota();
    try {
        if (cbCampoPesq.ItemIndex() == 0) {
            bool numero = false;
            double codigo = texto.toDouble(&numero);
            // Text such as 12a fails the conversion: the user is told, and the search goes on with
            // code 0, although the query lists material codes above 0 alone.
            if (!numero) {
                ui::MessageDlg(
                    QStringLiteral("O valor inserido não é válido. Por favor, insira um número ou escolha a "
                                   "opção \"DESCRIÇÃO\" no campo de Pesquisa"),
                    ui::mtInformation, ui::mbOK);
                codigo = 0;
            }
            Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL"),
                QVariantList { nota, codigo }, db::CaseInsensitive | db::PartialKey);
        } else {
            // The note's key leads both searches, so the second value is looked for within this
            // note. With PartialKey the beginning of a name is enough and case does not matter:
            // typing "par" can stop at "PARAFUSO".
            Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL"),
                QVariantList { nota, texto }, db::CaseInsensitive | db::PartialKey);
        }
    } catch (const ui::Abort&) {
        // Has to stand before the wider handler, which could otherwise swallow an Abort as if it
        // were a failed search. Other standard exceptions just empty the box.
        throw;
    } catch (const std::exception&) {
        edtPesq.Clear();
    }
}

void DetalheNotaItens::cbCampoPesqClick(ui::Component*)
{
    // Text typed for one kind of search rarely fits the other, so the box starts empty after a
    // change of field.
    edtPesq.Clear();
    if (edtPesq.CanFocus())
        edtPesq.SetFocus();
}

// Recalculates the unit cost of those items whose average cost depends on taxes, and leaves the
// others unposted. Unlike recalculaCustoItens it opens no transaction around the loop, and an
// empty list returns before any setting is changed.
void DetalheNotaItens::atualizaDadosCustoMedioUnitario()
{
    reabre();
    if (Q_Item_Entrada.IsEmpty())
        return;
    m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    // The form is not opened through NovoRegistro or AlteraRegistro here, so its table is set by
    // hand before Valor_Unitario is called.
    item.MainTable = &Q_Item_Entrada;
    // Each item is judged by its own tax situations.
    Q_Item_Entrada.First();
    while (!Q_Item_Entrada.Eof()) {
        // Asked anew for each row, since the answer goes by the row on which the dataset stands.
        if (regras().custoMedioDependeImpostos()) {
            // Valor_Unitario changes the row, so it is framed by Edit and Post. The post runs the
            // same checks and follow-up rules as a change made by hand.
            Q_Item_Entrada.Edit();
            item.Valor_Unitario(&item);
            Q_Item_Entrada.Post();
        }
        Q_Item_Entrada.Next();
    }
}

// Recalculates the unit cost of the whole list, with no test on the tax situations, inside one
// transaction. Use atualizaDadosCustoMedioUnitario when just the items affected by taxes should
// change.
void DetalheNotaItens::recalculaCustoItens()
{
    reabre();
    m_form.regrasCategoria.solicita_boletim_ocorrencia = 0;
    if (Q_Item_Entrada.IsEmpty())
        return;
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    item.MainTable = &Q_Item_Entrada;
    // Holds the posts of the loop together: commit is reached once the last row has gone through,
    // so an exception on the way leaves the method without committing.
    db::Transaction transacao(Q_Item_Entrada.database());
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        Q_Item_Entrada.Edit();
        item.Valor_Unitario(&item);
        Q_Item_Entrada.Post();
    }
    transacao.commit();
}

// Runs the item checks without posting the row, and so without touching m_somenteSelecao and
// m_cacheVazio.
void DetalheNotaItens::BeforePostItemEntrada()
{
    const NotaItemVerificado nota = notaVerificada();
    VerificacaoItemEntrada(Q_Item_Entrada, nota, *this).BeforePostItemEntrada();
}

// Judges the current row with the note's state as it is at the time of the call.
bool DetalheNotaItens::Verifica_RateioItem()
{
    const NotaItemVerificado nota = notaVerificada();
    return VerificacaoItemEntrada(Q_Item_Entrada, nota, *this).Verifica_RateioItem();
}

// ---- What the item form knows of the invoice.

db::Dataset& DetalheNotaItens::Cabecalho()
{
    return m_form.Lista.Q_Nota_Entrada;
}

// Gives 0 when the configuration query is closed, the field is missing or its value is null, so
// callers must read 0 as "country unknown". The test on Active comes first, so a closed query is
// not searched for the field.
int DetalheNotaItens::CodigoPaisEmpresa() const
{
    const db::Field* f = m_form.Lista.Q_ConfigNorva.Active()
        ? m_form.Lista.Q_ConfigNorva.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"))
        : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

int DetalheNotaItens::Estoque() const
{
    return m_form.regrasCategoria.Estoque;
}

int DetalheNotaItens::InformarQtdeAuxMovEstoque() const
{
    return m_form.regrasCategoria.vInformarQtdeAuxMovEstoque;
}

int DetalheNotaItens::RealizaApontamentoRetornoNotaRemessa() const
{
    return m_form.regrasCategoria.vRealizaApontamentoRetornoNotaRemessa;
}

int DetalheNotaItens::SolicitaBoletimOcorrencia() const
{
    return m_form.regrasCategoria.solicita_boletim_ocorrencia;
}

// Goes by the rows already loaded: a closed query counts as having no orders, and nothing is
// opened here.
bool DetalheNotaItens::PossuiOrdemCompraEntregue()
{
    db::Query& q = m_form.Documentos.Q_Ordem_Compra_Entregue;
    return q.Active() && !q.IsEmpty();
}

// Works like PossuiOrdemCompraEntregue, on the occurrence reports: a query that has not been
// opened yet gives false.
bool DetalheNotaItens::PossuiBoletimOcorrencia()
{
    db::Query& q = m_form.Documentos.Q_BO;
    return q.Active() && !q.IsEmpty();
}

// Asks the database at each call instead of relying on a loaded query. One item with shipping mode
// 'L' in a report linked to this note is enough for true.
bool DetalheNotaItens::PossuiItemBoletimEmbarqueSolto()
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ 1", "  FROM NORVA_VEN.BOLETIM_OCORRENCIA_DEV B,",
                           "       NORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI, NORVA_VEN.ITEM_PEDIDO IP",
                           " WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
                           "   AND IP.ID_ITEM_PEDIDO = BI.ID_ITEM_PEDIDO", "   AND IP.MODO_EMBARQUE = 'L'",
                           "   AND B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    q->Open();
    return !q->IsEmpty();
}

// Forwards to Verifica_RateioItem, so both names give the same answer.
bool DetalheNotaItens::VerificaRateioItem()
{
    return Verifica_RateioItem();
}

// The control belongs to the totals part; callers may use the pointer but must not delete it.
ui::DBEdit* DetalheNotaItens::DescontoNota()
{
    return &m_form.Totais.DBEdit8;
}

// ---- What the list's rules ask of the forms.

bool DetalheNotaItens::descontoNotaBloqueado()
{
    // The lock is read from the state of the control that DescontoNota returns, so whoever
    // disables that box also changes what the rules do.
    return !m_form.Totais.DBEdit8.Enabled();
}

void DetalheNotaItens::configurarCampoDesconto(
    double sequencialItem, double descontoItem, const QString& gravar)
{
    // Creates the item form if it does not exist yet, so this can be called before an item has
    // been opened.
    F_Nota_Entrada_Detalhe_Item_Novo().configurarCampoDesconto(sequencialItem, descontoItem, gravar);
}

void DetalheNotaItens::atualizaTotaisNota()
{
    // The note's value is refreshed first and Valor_Total runs after it. The discount box is
    // passed as the sender, as if the user had just changed it.
    m_form.AtualizaValorNota();
    m_form.Totais.Valor_Total(&m_form.Totais.DBEdit8);
}

void DetalheNotaItens::verificaCFOP()
{
    const db::Field* cfop = Q_Item_Entrada.FindField(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    // An item without a CFOP is let through here; the check needs a value to work on.
    if (cfop && !cfop->IsNull())
        ::ValidaCFOPEntrada(cfop->AsFloat());
}

// The material box and the supplier button change together, as both lead to another material. Here
// the box is made read-only and not disabled, so its text stays readable.
void DetalheNotaItens::materialEditavel(bool editavel)
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    item.DBEdit1.SetReadOnly(!editavel);
    item.b_fornecedor.SetEnabled(editavel);
}

void DetalheNotaItens::dataEntradaHabilitada(bool habilitada)
{
    m_form.DBDateEdit1.SetEnabled(habilitada);
}

void DetalheNotaItens::reabreSeriePlaca()
{
    TF_Nota_Entrada_Detalhe_Item_Novo& item = F_Nota_Entrada_Detalhe_Item_Novo();
    db::Query& seriePlaca = item.PatrimonioItem.Q_SeriePlaca;
    // A query without SQL cannot be opened, so there is nothing to reload until its text has been
    // set.
    if (seriePlaca.SQL().Count() == 0)
        return;
    seriePlaca.Close();
    // The parameter is filled just when the current SQL has it. The query was closed above, so
    // opening it reads the rows of the item that is current now.
    if (seriePlaca.Params().FindParam(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))
        seriePlaca.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
            ->SetValue(Q_Item_Entrada.FieldValues(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")));
    seriePlaca.Open();
}

void DetalheNotaItens::excluirCiapItem(double sequencialItem)
{
    F_Nota_Entrada_Detalhe_Item_Novo().excluirCiapItem(sequencialItem);
}

// The DIFAL payable titles of the invoice go with its last item, where the company generates them.
void DetalheNotaItens::ExcluiTitulosDifal()
{
    // The setting belongs to the company of the note. A company without a row of parameters counts
    // like one with the setting off.
    auto parametro = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(M.GERAR_TITULO_PAGAR_DIFAL, 0) GERAR_TITULO_PAGAR_DIFAL",
            "  FROM NORVA_MAT.PARAMETRO_MATERIAIS M", " WHERE M.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", m_form.numeroNota("CODIGO_EMPRESA") } });
    parametro->Open();
    // Nothing is deleted unless the setting is exactly 1. Whether the last item is really gone is
    // not tested here; that timing is up to the caller.
    if (parametro->IsEmpty() || parametro->Fields(0)->AsFloat() != 1)
        return;
    // A title must match twice: by the note's key, and by a tax entry of the same note that has
    // tributation type 4, tax type 1 and a differential rate. Other payable titles of the note
    // stay. The key appears twice in the statement but is supplied once, by name.
    auto exclui = NovaQuery(
        { "DELETE /*PRG #1753*/ FROM NORVA_FIN.TITULO_PAGAR T",
            " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT TE.SEQUENCIAL_TRIBUTACAO_ENTRADA",
            "                                             FROM NORVA_MAT.TRIBUTACAO_ENTRADA TE",
            "                                            WHERE TE.SEQUENCIAL_NOTA_ENTRADA = "
            ":SEQUENCIAL_NOTA_ENTRADA",
            "                                              AND TE.CODIGO_TIPO_TRIBUTACAO = 4",
            "                                              AND TE.DIFERENCIAL_ALIQUOTA IS NOT NULL",
            "                                              AND TE.CODIGO_TIPO_IMPOSTO = 1)" },
        { { "SEQUENCIAL_NOTA_ENTRADA", m_form.chaveNota() } });
    exclui->ExecSQL();
}
