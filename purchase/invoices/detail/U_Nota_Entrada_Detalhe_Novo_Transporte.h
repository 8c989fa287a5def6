#pragma once

// The transport page of the incoming-invoice detail form: freight type, transport modality, carrier,
// volumes, vehicle and route.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/NotaEntradaCategoria.h"

// The transport page of the upper page control.
class DetalheNotaTransporte : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet tbsTransporte { m_dono, QStringLiteral("tbsTransporte"), m_pai };
    ui::Panel PnlTransporte { m_dono, QStringLiteral("PnlTransporte"), &tbsTransporte };
    ui::DBLookupComboBox DBLookupComboBox2 { m_dono, QStringLiteral("DBLookupComboBox2"), &PnlTransporte };
    ui::DBEdit DBEdit17 { m_dono, QStringLiteral("DBEdit17"), &PnlTransporte };
    ui::DBText DBText19 { m_dono, QStringLiteral("DBText19"), &PnlTransporte };
    ui::DBEdit DBEdit13 { m_dono, QStringLiteral("DBEdit13"), &PnlTransporte };
    ui::DBText DBText18 { m_dono, QStringLiteral("DBText18"), &PnlTransporte };
    ui::Panel PnlQuantVol { m_dono, QStringLiteral("PnlQuantVol"), &PnlTransporte };
    ui::DBEdit DBEdit12 { m_dono, QStringLiteral("DBEdit12"), &PnlQuantVol };
    ui::DBEdit DBEdit18 { m_dono, QStringLiteral("DBEdit18"), &PnlQuantVol };
    ui::Label lblPlaca { m_dono, QStringLiteral("lblPlaca"), &PnlTransporte };
    ui::DBEdit DBEdit14 { m_dono, QStringLiteral("DBEdit14"), &PnlTransporte };
    ui::DBEdit DBEdit15 { m_dono, QStringLiteral("DBEdit15"), &PnlTransporte };
    ui::DBEdit DBEdit19 { m_dono, QStringLiteral("DBEdit19"), &PnlTransporte };
    ui::DBText DBText3 { m_dono, QStringLiteral("DBText3"), &PnlTransporte };
    ui::DBEdit DBEdit22 { m_dono, QStringLiteral("DBEdit22"), &PnlTransporte };
    ui::DBText DBText20 { m_dono, QStringLiteral("DBText20"), &PnlTransporte };
    OwnedQuery Q_ModalidadeFrete { m_dono, QStringLiteral("Q_ModalidadeFrete") };
    db::DataSource DS_ModalidadeFrete { &Q_ModalidadeFrete };
    OwnedQuery Q_ModalidadeTransporte { m_dono, QStringLiteral("Q_ModalidadeTransporte") };

    DetalheNotaTransporte(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    void ConfiguraPainelTransporte();
    void DBEdit17Exit(ui::Component* Sender);
    void ExibePlacaVeiculo(bool exibe);
    // The freight modalities of the company's NF-e layout version.
    void abreModalidadesFrete();
    // The page the category and the document model ask for: always for transport documents,
    // imports and reversals, otherwise only for a return the company issues.
    void aplicaCategoria(const CategoriaNotaEntrada& cat);
};
