/*
 * Shows the items of an incoming invoice in a wide banded grid, with a tick per row and one band
 * for each tax. monta() prepares the controls, the columns and the query, and must come before any
 * read. There are two ways to read: reabre() simply reads again, while abre() raises a flag on the
 * form during the read. When the user enters the page, ativa() reads the items, may have the form
 * generate them if there are none, and then resets the search and the optional column.
 */
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Itens.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaItens::DetalheNotaItens(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaItens::ExibeBotaoHistoricoOC()
{
}

void DetalheNotaItens::monta()
{
    TabSheetItens.SetCaption(QStringLiteral("I&tens"));
    cbCampoPesq.SetItems({ QStringLiteral("Código"), QStringLiteral("Descrição") });
    // The search starts on the code, the first of the two choices, and ativa() returns to it on
    // each visit.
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
    b_Historico_OC.SetVisible(false);
    montaGrade();
    // The fixed order by item key keeps the rows in the same place from one read to the next. An
    // item whose material is missing is dropped by the inner join.
    Q_Item_Entrada.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ I.*, M.DESCRICAO DESCRICAO_MATERIAL"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA") });
    // With cached updates, posted changes stay in the dataset until they are applied, so a posted
    // tick is not by itself a write to the database.
    Q_Item_Entrada.SetCachedUpdates(true);
}

void DetalheNotaItens::montaGrade()
{
    grd_ItensEntrada.SetPopupMenu(&PopupMenu4);
    view_ItensEntrada.SetDataSource(&DS_Item_Entrada);
    view_ItensEntrada.SetMultiSelect(true);
    view_ItensEntrada.SetContentColors(ui::clWhite, ui::RGB(212, 208, 200));
    // The columns below refer to these bands by position, from 0 for "Produto" to 7 for "COFINS".
    // The second band has no title and holds the general values. A band added in the middle would
    // shift the later numbers, so the column list must change with it.
    for (const char* banda : { "Produto", "", "ICMS", "ST", "IPI", "DIFAL", "PIS/PASEP", "COFINS" })
        view_ItensEntrada.AddBand(QString::fromUtf8(banda));
    // The tick, code and name stay in view while the user scrolls across the tax bands.
    view_ItensEntrada.Bands(0)->SetFixedKind(ui::fkLeft);
    // The order of this list is the order of the columns, and the last number is the band: "ICMS"
    // with 2 falls under the ICMS band. The -1 of SEQUENCIAL_ITEM_ENTRADA creates the column but
    // hides it. Captions such as "Base Cálculo" repeat, so the band is what tells the taxes apart.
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
    // The field holds 1 for ticked and 0 for clear, and the grid draws these values as a check
    // box.
    tick->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    // Must follow montaColunas(), which has just made all the listed columns read-only.
    tick->SetEditing(true);
    tick->SetWidth(20);
    // Sorts by the hidden key column, which agrees with the ORDER BY of the query. That is why the
    // column has to exist even though nobody sees it.
    view_ItensEntrada.GetColumnByFieldName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetSortOrder(ui::soAscending);
    // This member is the very column that montaColunas() set up, found by its name, the view's
    // name plus "NOTA_REMESSA". Its band of 1 made it visible, so it is hidden only after that
    // call; ativa() shows it when the category's rule asks for it.
    view_ItensEntradaNOTA_REMESSA.SetVisible(false);
}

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

void DetalheNotaItens::reabre()
{
    m_form.reabreComChave(Q_Item_Entrada);
}

void DetalheNotaItens::abre()
{
    // The flag must be up before the read starts, as it concerns only what happens during it.
    // reabre() does the same read without it, so the two are not interchangeable. Afterwards the
    // flag is set to false, not to its earlier value, so a caller that had raised it finds it
    // down.
    m_form.exibicao.vSelecao = true;
    try {
        m_form.reabreComChave(Q_Item_Entrada);
    } catch (...) {
        m_form.exibicao.vSelecao = false;
        // The failure still goes on to the caller; only the flag is put right on the way.
        throw;
    }
    m_form.exibicao.vSelecao = false;
}

// An invoice without items takes them from its documents when the system asks for it.
void DetalheNotaItens::ativa(ui::TabSheet* pagina, const QString& sit)
{
    // Called with whichever page is becoming active, and does nothing for the others.
    if (pagina == &TabSheetItens) {
        reabre();
        // The test for emptiness counts only after the fresh read above, since an old result could
        // lead to items being generated twice. The system setting must also be 1; otherwise an
        // empty invoice stays empty.
        if (Q_Item_Entrada.IsEmpty() && m_form.exibicao.GERAR_ITEM_ENTRADA == 1) {
            // In situation "F" the header is left unsaved, but the items are still generated. In
            // the others the header is saved first.
            if (sit != QLatin1String("F"))
                m_form.gravaCabecalho();
            m_form.geraItens();
            // The generated items are not in the result read earlier, so the grid needs a second
            // read to show them.
            reabre();
        }
        cbCampoPesq.SetItemIndex(0);
        edtPesq.Clear();
        // The search box takes the focus only where it can, as the page may be disabled for the
        // invoice at hand.
        if (TabSheetItens.Enabled() && edtPesq.CanFocus())
            edtPesq.SetFocus();
        // Set again on each visit, because the rule belongs to the invoice's category and can
        // differ from one invoice to the next.
        view_ItensEntradaNOTA_REMESSA.SetVisible(
            m_form.regrasCategoria.vRealizaApontamentoRetornoNotaRemessa == 1);
    }
}
