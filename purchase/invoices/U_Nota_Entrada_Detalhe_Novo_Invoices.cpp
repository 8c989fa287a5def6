/*
 * Sets up the page that lists the export invoices tied to an incoming invoice, with an expense
 * value for each. monta() builds the columns and then loosens or tightens single ones, so its
 * order matters. abre() reads the rows of the form's current invoice once the SQL is in place.
 */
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
    // The page starts hidden, and neither posiciona() nor abre() makes it visible.
    TabInvoice.SetTabVisible(false);
    view_NotaEntradaInvoice.SetDataSource(&DS_NotaEntradaInvoice);
    montaColunas(view_NotaEntradaInvoice,
        { { "CODIGO_EMPRESA", "Empresa" }, { "NUMERO_INVOICE", "Número Invoice" },
            { "ID_ORDEM_VENDA", "Ordem de Venda" }, { "DESCRICAO", "Descrição" },
            { "VALOR", "Valor Despesa", "###,###,##0.00" } });
    // The columns looked up here and below exist only after montaColunas() has run, and the
    // results are used directly, so the field names must match the list above.
    ui::GridDBColumn* numero = view_NotaEntradaInvoice.GetColumnByFieldName(QStringLiteral("NUMERO_INVOICE"));
    numeroInvoice.SetReadOnly(true);
    numero->SetProperties(&numeroInvoice);
    for (const char* campo : { "ID_ORDEM_VENDA", "DESCRICAO" })
        view_NotaEntradaInvoice.GetColumnByFieldName(QString::fromLatin1(campo))->SetFocusing(false);
    ui::GridDBColumn* valor = view_NotaEntradaInvoice.GetColumnByFieldName(QStringLiteral("VALOR"));
    // montaColunas() switches editing off for every column it handles, so the value has to be
    // opened again after that call.
    valor->SetEditing(true);
    view_NotaEntradaInvoice.SetFooter(true);
    // Totals the value column over the rows: 100.00 and 250.50 give 350.50 in the footer.
    view_NotaEntradaInvoice.AddFooterSummary(valor, ui::skSum, QStringLiteral("0.00"));
    grd_Invoice.SetPopupMenu(&PopupMenu11);
    botao(SpeedButton4, QStringLiteral("Adiciona registro "), "novo");
    botao(SpeedButton6, QStringLiteral("Exclui registro "), "exclui");
    MenuItem12.SetCaption(QStringLiteral("Adiciona"));
    MenuItem14.SetCaption(QStringLiteral("Exclui"));
    // The menu clicks the button instead of copying its handler, so a handler given to the button
    // later serves the menu too.
    MenuItem12.OnClick = [this](ui::Component*) { SpeedButton4.Click(); };
    MenuItem14.OnClick = [this](ui::Component*) { SpeedButton6.Click(); };
    // Inner joins bring the number and the order's data, so a link whose invoice or sales order is
    // not found is left out of the list.
    Q_NotaEntradaInvoice.SQL().Assign({ QStringLiteral("SELECT /*PRG #1753*/ NI.*, I.NUMERO_INVOICE, "
                                                       "I.ID_ORDEM_VENDA, OV.DESCRICAO, OV.CODIGO_EMPRESA"),
        QStringLiteral(
            "  FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI, NORVA_VEN.INVOICE I, NORVA_VEN.ORDEM_VENDA OV"),
        QStringLiteral(" WHERE I.ID_INVOICE = NI.ID_INVOICE"),
        QStringLiteral("   AND OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"),
        QStringLiteral("   AND NI.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA") });
    Q_NotaEntradaInvoice.SetCachedUpdates(true);
}

void DetalheNotaInvoices::posiciona()
{
    em(SpeedButton4, 4, 4, 22);
    em(SpeedButton6, 28, 4, 22);
    grd_Invoice.SetAlign(ui::alClient);
}

void DetalheNotaInvoices::abre()
{
    m_form.reabreComChave(Q_NotaEntradaInvoice);
}
