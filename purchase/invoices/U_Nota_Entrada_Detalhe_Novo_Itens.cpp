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
    cbCampoPesq.SetItemIndex(0);
    Panel8.SetAlign(ui::alTop);
    grd_ItensEntrada.SetAlign(ui::alClient);
    b_add_item.SetCaption(QStringLiteral("Adiciona"));
    b_modifica_item.SetCaption(QStringLiteral("Modifica"));
    b_exclui_item.SetCaption(QStringLiteral("Exclui"));
    b_Historico_OC.SetCaption(QStringLiteral("Histórico OC"));
    view_ItensEntrada.SetDataSource(&DS_Item_Entrada);
    view_ItensEntradaCODIGO_MATERIAL.SetFieldName(QStringLiteral("CODIGO_MATERIAL"));
    view_ItensEntradaCODIGO_MATERIAL.SetCaption(QStringLiteral("Código"));
    view_ItensEntradaDESCRICAO_MATERIAL.SetFieldName(QStringLiteral("DESCRICAO_MATERIAL"));
    view_ItensEntradaDESCRICAO_MATERIAL.SetCaption(QStringLiteral("Descrição"));
    view_ItensEntradaQUANTIDADE.SetFieldName(QStringLiteral("QUANTIDADE"));
    view_ItensEntradaQUANTIDADE.SetCaption(QStringLiteral("Quantidade"));
    view_ItensEntradaVALOR_TOTAL.SetFieldName(QStringLiteral("VALOR_TOTAL"));
    view_ItensEntradaVALOR_TOTAL.SetCaption(QStringLiteral("Valor Total"));
    view_ItensEntradaNOTA_REMESSA.SetFieldName(QStringLiteral("NOTA_REMESSA"));
    view_ItensEntradaNOTA_REMESSA.SetCaption(QStringLiteral("Nota Remessa"));
    view_ItensEntradaNOTA_REMESSA.SetVisible(false);
    Q_Item_Entrada.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ I.*, M.DESCRICAO DESCRICAO_MATERIAL"),
        QStringLiteral("  FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M"),
        QStringLiteral(" WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
        QStringLiteral("   AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA") });
    Q_Item_Entrada.SetCachedUpdates(true);
}

void DetalheNotaItens::posiciona()
{
    em(cbCampoPesq, 4, 4, 100);
    em(edtPesq, 108, 4, 240);
    em(btnSelecionaTodos, 352, 4, 22);
    em(btnDesmarcaTodos, 376, 4, 22);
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
        if (Q_Item_Entrada.IsEmpty() && m_form.exibicao.GERAR_ITEM_ENTRADA == 1) {
            if (sit != QLatin1String("F"))
                m_form.gravaCabecalho();
            m_form.geraItens();
            reabre();
        }
        cbCampoPesq.SetItemIndex(0);
        edtPesq.Clear();
        if (TabSheetItens.Enabled() && edtPesq.CanFocus())
            edtPesq.SetFocus();
        view_ItensEntradaNOTA_REMESSA.SetVisible(
            m_form.regrasCategoria.vRealizaApontamentoRetornoNotaRemessa == 1);
    }
}
