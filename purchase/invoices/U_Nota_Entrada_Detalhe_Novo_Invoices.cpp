#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo_Invoices.h"

#include <initializer_list>

#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchase/invoices/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchase/invoices/U_Nota_Entrada_Novo.h"

using namespace detalhenota;

DetalheNotaInvoices::DetalheNotaInvoices(
    TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai)
    : ParteDetalheNotaEm(form, dono, pai)
{
}

void DetalheNotaInvoices::monta()
{
    TabInvoice.SetCaption(QStringLiteral("Invoices"));
    TabInvoice.SetTabVisible(false);
    view_Invoice.SetDataSource(&DS_NotaEntradaInvoice);
    Q_NotaEntradaInvoice.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ NI.*, I.NUMERO_INVOICE, "
                                                       "I.VALOR_TOTAL VALOR_INVOICE, OV.NUMERO_ORDEM_VENDA"),
        QStringLiteral(
            "  FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI, NORVA_VEN.INVOICE I, NORVA_VEN.ORDEM_VENDA OV"),
        QStringLiteral(" WHERE I.ID_INVOICE = NI.ID_INVOICE"),
        QStringLiteral("   AND OV.ID_ORDEM_VENDA(+) = I.ID_ORDEM_VENDA"),
        QStringLiteral("   AND NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
}

void DetalheNotaInvoices::posiciona()
{
    grd_Invoice.SetAlign(ui::alClient);
}

void DetalheNotaInvoices::abre()
{
    m_form.reabreComChave(Q_NotaEntradaInvoice);
}
