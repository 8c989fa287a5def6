#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Frete.h"

#include <initializer_list>
#include <utility>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaFrete::DetalheNotaFrete(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaFrete::monta()
{
    TabSheetFrete.SetCaption(QStringLiteral("Rateio de Frete"));
    view_FreteNota.SetDataSource(&DS_Frete_Nota);
    const std::pair<ui::GridDBColumn*, const char*> colunas[] = {
        { &view_FreteNotaESPECIE, "Esp." },
        { &view_FreteNotaNOTA_ENTRADA, "Nota Entrada" },
        { &view_FreteNotaSERIE, "Série" },
        { &view_FreteNotaCODIGO_FORNECEDOR, "Fornecedor" },
        { &view_FreteNotaRAZAO_SOCIAL, "Razão Social" },
        { &view_FreteNotaVALOR_TOTAL, "Valor" },
    };
    for (const auto& [coluna, titulo] : colunas) {
        coluna->SetFieldName(coluna->Name().mid(view_FreteNota.Name().size()));
        coluna->SetCaption(QString::fromUtf8(titulo));
        coluna->SetEditing(false);
    }
    view_FreteNotaVALOR_TOTAL.SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    botao(B_Adiciona_Nota, QStringLiteral("Adiciona registro "), "novo");
    botao(B_Exclui_Nota, QStringLiteral("Exclui registro "), "exclui");
    Q_Frete_Nota.SQL().Assign(
        { QStringLiteral(
              "SELECT /*PRG #1753*/ F.*, N.NOTA_ENTRADA, N.SERIE, N.ESPECIE, N.DATA_ENTRADA, N.VALOR_TOTAL,"),
            QStringLiteral("       FO.RAZAO_SOCIAL, FO.CODIGO_FORNECEDOR"),
            QStringLiteral(
                "  FROM norva_mat.frete_nota_entrada F, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.FORNECEDOR FO"),
            QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"),
            QStringLiteral("   AND F.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_Frete_Nota.SetCachedUpdates(true);
}

void DetalheNotaFrete::posiciona()
{
    panelFrete.SetAlign(ui::alTop);
    panelFrete.SetHeight(30);
    em(B_Adiciona_Nota, 4, 4, 80);
    em(B_Exclui_Nota, 88, 4, 80);
    grd_FreteNota.SetAlign(ui::alClient);
}

void DetalheNotaFrete::abre()
{
    m_form.reabreComChave(Q_Frete_Nota);
}
