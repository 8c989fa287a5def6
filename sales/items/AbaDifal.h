#pragma once

// The "DIFAL" tab of the outgoing item forms: the destination's rates and the share typed by the
// clerk, the amounts "Calcular" works out on the item row, and the tab shown only for an
// interstate or foreign CFOP.

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/ContextoNotaSaida.h"

class AbaDifal {
public:
    // entidade: the form's Q_Entidade (INDICADOR, NAO_CONTRIBUINTE_ICMS, CONSUMIDOR_FINAL).
    AbaDifal(ui::Component* dono, ui::TabSheet& aba, db::DataSource& fonte, ContextoNotaSaida& nota,
        db::Query& entidade);

    ui::DBEdit edtAliquotaDestino;
    ui::DBEdit edtReducaoDestino;
    ui::DBEdit edtPercentualPartilha;
    ui::DBEdit edtPercentualPobreza;
    ui::DBEdit edtAliquotaInterestadual;
    ui::DBEdit edtBaseDestino;
    ui::DBEdit edtValorDestino;
    ui::DBEdit edtValorRemetente;
    ui::DBEdit edtValorPobreza;
    ui::Button btnCalculoDifal1;

    // "Calcular": at once when no amount is there, else after the question.
    void btnCalculoDifal1Click(ui::Component* Sender);
    void CalcularDIFAL();
    // The ICMS group's method letter for a taxpayer final consumer ("N" without a group row).
    QString buscarFormaDIFAL();
    // The tab is there exactly for a CFOP starting with 6 or 7.
    void habilitarDIFAL();

private:
    void monta(ui::Component* dono, db::DataSource& fonte);
    db::Dataset& item() const;

    ui::TabSheet& m_aba;
    db::DataSource& m_fonte;
    ContextoNotaSaida& m_nota;
    db::Query& m_entidade;
};
