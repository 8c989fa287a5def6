#pragma once

// The attachments page of the incoming-invoice detail form: files kept with the invoice and with
// its payable titles.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/subforms/U_Nota_Entrada_Detalhe_Anexos_Novo.h"

// The attachments page.
class DetalheNotaAnexos : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet tabAnexos { m_dono, QStringLiteral("tabAnexos"), m_pai };
    ui::Panel Panel3 { m_dono, QStringLiteral("Panel3"), &tabAnexos };
    ui::SpeedButton B_AdicionaAnexos { m_dono, QStringLiteral("B_AdicionaAnexos"), &Panel3 };
    ui::SpeedButton B_ModificaAnexos { m_dono, QStringLiteral("B_ModificaAnexos"), &Panel3 };
    ui::SpeedButton B_ExcluiAnexos { m_dono, QStringLiteral("B_ExcluiAnexos"), &Panel3 };
    ui::Grid grd_Anexos { m_dono, QStringLiteral("grd_Anexos"), &tabAnexos };
    ui::GridDBTableView view_Anexos { m_dono, QStringLiteral("view_Anexos"), &grd_Anexos };
    ui::GridDBColumn view_AnexosORIGEM { m_dono, QStringLiteral("view_AnexosORIGEM"), &view_Anexos };
    ui::GridDBColumn view_AnexosDESCRICAO { m_dono, QStringLiteral("view_AnexosDESCRICAO"), &view_Anexos };
    ui::GridDBColumn view_AnexosNOME_ARQUIVO { m_dono, QStringLiteral("view_AnexosNOME_ARQUIVO"),
        &view_Anexos };
    ui::PopupMenu PopupMenuAnexos { m_dono, QStringLiteral("PopupMenuAnexos") };
    ui::MenuItem Adiciona { m_dono, QStringLiteral("Adiciona"), &PopupMenuAnexos };
    ui::MenuItem Modifica { m_dono, QStringLiteral("Modifica"), &PopupMenuAnexos };
    ui::MenuItem Exclui { m_dono, QStringLiteral("Exclui"), &PopupMenuAnexos };
    OwnedQuery Q_NotaEntradaAnexos { m_dono, QStringLiteral("Q_NotaEntradaAnexos") };
    db::DataSource DS_NotaEntradaAnexos { &Q_NotaEntradaAnexos };
    db::UpdateSQL Upd_NotaEntradaAnexos;
    // The record form of an attachment, created and released with the detail form.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Anexos_Novo> F_Nota_Entrada_Detalhe_Anexos_Novo;

    DetalheNotaAnexos(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The invoice's attachments and those of its titles.
    void abre();
    // The page chosen on an open invoice: only the invoice's own attachments are changed here.
    void ativa();
    void B_AdicionaAnexosClick(ui::Component* Sender);
    void B_ModificaAnexosClick(ui::Component* Sender);
    void B_ExcluiAnexosClick(ui::Component* Sender);
    void view_AnexosDblClick(ui::Component* Sender);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(ui::Component* Sender);
    void Q_NotaEntradaAnexosAfterInsert(db::Dataset& DataSet);
    void Q_NotaEntradaAnexosBeforePost(db::Dataset& DataSet);
    void Q_NotaEntradaAnexosAfterScroll(db::Dataset& DataSet);
    // Runs in the record form's transaction once the row was written.
    void Q_NotaEntradaAnexosAfterPost(bool exclusao);

private:
    ui::MemoEditProperties m_memoDescricao;
    ui::HyperLinkEditProperties m_linkArquivo;
};
