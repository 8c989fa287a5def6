#pragma once

// The energy page of the incoming-invoice detail form: the voltage group and connection type of an
// electricity or communication bill.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

// The energy page of the upper page control.
class DetalheNotaEnergia : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet tbsEnergia { m_dono, QStringLiteral("tbsEnergia"), m_pai };
    ui::Panel pnlNotaEnergiaEletrica { m_dono, QStringLiteral("pnlNotaEnergiaEletrica"), &tbsEnergia };
    ui::DBLookupComboBox cmbGrupoTensao { m_dono, QStringLiteral("cmbGrupoTensao"), &pnlNotaEnergiaEletrica };
    ui::DBLookupComboBox cmbTipoLigacao { m_dono, QStringLiteral("cmbTipoLigacao"), &pnlNotaEnergiaEletrica };
    OwnedQuery qryTipoLigacao { m_dono, QStringLiteral("qryTipoLigacao") };
    db::DataSource DS_TipoLigacao { &qryTipoLigacao };
    OwnedQuery qryGrupoTensao { m_dono, QStringLiteral("qryGrupoTensao") };
    db::DataSource DS_GrupoTensao { &qryGrupoTensao };

    DetalheNotaEnergia(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The page is shown for energy and communication bills (models 06, 28, 29, 66), whose voltage
    // group and connection type default to the company's; other invoices hold none.
    void ConfiguraAbaEnergia();
    // The voltage groups and connection types to choose from.
    void abreListas();
};
