#pragma once

// The freight of the incoming-invoice detail form: the carrier, modality and cities of the
// transport page with their look-ups, the carrier a CT-e takes from its partner, and the
// apportionment page of the invoices whose freight this invoice carries.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Frete_Novo.h"

// The freight apportionment page.
class DetalheNotaFrete : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet TabSheetFrete { m_dono, QStringLiteral("TabSheetFrete"), m_pai };
    ui::Panel panelFrete { m_dono, QStringLiteral("panelFrete"), &TabSheetFrete };
    ui::SpeedButton B_Adiciona_Nota { m_dono, QStringLiteral("B_Adiciona_Nota"), &panelFrete };
    ui::SpeedButton B_Exclui_Nota { m_dono, QStringLiteral("B_Exclui_Nota"), &panelFrete };
    ui::Grid grd_FreteNota { m_dono, QStringLiteral("grd_FreteNota"), &TabSheetFrete };
    ui::GridDBTableView view_FreteNota { m_dono, QStringLiteral("view_FreteNota"), &grd_FreteNota };
    ui::GridDBColumn view_FreteNotaESPECIE { m_dono, QStringLiteral("view_FreteNotaESPECIE"),
        &view_FreteNota };
    ui::GridDBColumn view_FreteNotaNOTA_ENTRADA { m_dono, QStringLiteral("view_FreteNotaNOTA_ENTRADA"),
        &view_FreteNota };
    ui::GridDBColumn view_FreteNotaSERIE { m_dono, QStringLiteral("view_FreteNotaSERIE"), &view_FreteNota };
    ui::GridDBColumn view_FreteNotaCODIGO_FORNECEDOR { m_dono,
        QStringLiteral("view_FreteNotaCODIGO_FORNECEDOR"), &view_FreteNota };
    ui::GridDBColumn view_FreteNotaRAZAO_SOCIAL { m_dono, QStringLiteral("view_FreteNotaRAZAO_SOCIAL"),
        &view_FreteNota };
    ui::GridDBColumn view_FreteNotaVALOR_TOTAL { m_dono, QStringLiteral("view_FreteNotaVALOR_TOTAL"),
        &view_FreteNota };
    ui::PopupMenu PopupMenu6 { m_dono, QStringLiteral("PopupMenu6") };
    ui::MenuItem Adiciona4 { m_dono, QStringLiteral("Adiciona4"), &PopupMenu6 };
    ui::MenuItem Exclui4 { m_dono, QStringLiteral("Exclui4"), &PopupMenu6 };
    OwnedQuery Q_Frete_Nota { m_dono, QStringLiteral("Q_Frete_Nota") };
    db::DataSource DS_Frete_Nota { &Q_Frete_Nota };
    db::UpdateSQL Upd_Frete_Nota;
    // The record form of a link, created and released with the detail form.
    std::unique_ptr<TF_Nota_Entrada_Frete_Novo> F_Nota_Entrada_Frete_Novo;

    DetalheNotaFrete(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The invoices whose freight this invoice carries.
    void abre();
    void B_Adiciona_NotaClick(ui::Component* Sender);
    void B_Exclui_NotaClick(ui::Component* Sender);
    void Q_Frete_NotaAfterInsert(db::Dataset& DataSet);
    // An invoice entered on another day than this freight invoice is apportioned only when the
    // clerk confirms it.
    void Q_Frete_NotaBeforePost(db::Dataset& DataSet);
};

// The carrier, modality and cities of the transport page: their look-up buttons, F3 keys and exits.
class DetalheNotaTransportadora : public ParteDetalheNota {
public:
    ui::SpeedButton b_transportadora;
    ui::SpeedButton b_modalidade;
    ui::SpeedButton btnCidadeOrigem;
    ui::SpeedButton btnCidadeDestino;

    DetalheNotaTransportadora(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);
    void monta();
    void posiciona();

    void b_transportadoraClick(ui::Component* Sender);
    void b_modalidadeClick(ui::Component* Sender);
    void btnCidadeOrigemClick(ui::Component* Sender);
    void btnCidadeDestinoClick(ui::Component* Sender);
    // A carrier that does not exist, or whose entity is inactive, is refused before anything of it
    // is copied; otherwise its plate, plate state and name complete the invoice.
    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEdit22Exit(ui::Component* Sender);
    // The carrier of a CT-e follows its partner: the first carrier of the partner's entity, asked
    // before it replaces the carrier of an existing invoice.
    void PreencheTransportadoraCTe();

private:
    void nomeCidade(const char* chave, const char* nome);
    void escolheCidade(ui::DBEdit& edit, const char* chave,
        void (DetalheNotaTransportadora::*saida)(ui::Component*), ui::Component* Sender);
};
