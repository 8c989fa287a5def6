#pragma once

// Rules of the incoming-invoice detail form that guard what its grids and the item form hold: one
// link per commercial invoice, the item grid's selection while an item is edited, the energy page
// after the document model changed, and the count of selected items.

#include <QVariant>

#include "platform/db/Dataset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

namespace detalhenota {

// Another stored link of the incoming invoice to the same commercial invoice than the link given.
bool InvoiceJaRelacionada(const QVariant& notaEntrada, const QVariant& invoice, const QVariant& vinculo);
// Before a link row is posted, while the page of the links is shown: a commercial invoice linked
// already is refused with a warning; the edit is cancelled (a new row is discarded, a stored one
// keeps its stored values) and the post stops quietly.
void RecusaInvoiceDuplicada(db::Dataset& vinculos, bool paginaVisivel);
// The rows whose selection column holds 1.
int ContaSelecionados(db::Dataset& itens);

// The other-taxes buttons on a row: a row the taxation processing generated (origin "A") is
// neither changed nor deleted, and no row of a cancelled or closed invoice is deleted.
struct BotoesOutraTributacao {
    bool modifica;
    bool exclui;
};
BotoesOutraTributacao HabilitaOutraTributacao(const QString& origem, const QString& situacao);

} // namespace detalhenota

class DetalheNotaRegras : public ParteDetalheNota {
public:
    ui::GridDBColumn view_ItensEntradaSELECIONADO;

    DetalheNotaRegras(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);
    // The handlers, once the form's pages have set up their own.
    void liga();

    void Q_NotaEntradaInvoiceBeforePost(db::Dataset& DataSet);
    void Q_Outra_TributacaoAfterScroll(db::Dataset& DataSet);
    // The freight letter's values shown as amounts.
    void Q_CartaFreteAfterOpen(db::Dataset& DataSet);
    // The selection column cannot change while an item row is being edited.
    void DS_Item_EntradaStateChange();
    // A new document model shows or hides the energy page and the upper page control.
    void DBEdtModeloDocumentoExit(ui::Component* Sender);
};
