#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Frete.h"

#include <initializer_list>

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
    Q_Frete_Nota.SQL().Assign(
        { QStringLiteral("SELECT /*PRG #1753*/ F.*, N.NOTA_ENTRADA, N.SERIE, N.DATA_ENTRADA, N.VALOR_TOTAL"),
            QStringLiteral("  FROM norva_mat.frete_nota_entrada F, NORVA_MAT.NOTA_ENTRADA N"),
            QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("   AND F.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_Frete_Nota.SetCachedUpdates(true);
}

void DetalheNotaFrete::posiciona()
{
    panelFrete.SetAlign(ui::alTop);
    panelFrete.SetHeight(30);
    em(b_add_frete, 4, 4, 80);
    em(b_exclui_frete, 88, 4, 80);
    grd_FreteNota.SetAlign(ui::alClient);
}

void DetalheNotaFrete::abre()
{
    m_form.reabreComChave(Q_Frete_Nota);
}
