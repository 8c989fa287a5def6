#pragma once

// The record form of one addition of an item's import declaration: its number, its manufacturer
// (a supplier, typed by code and stored by its entity key) and its discount. It edits the item
// form's additions, which the item form hands to NovoRegistro, AlteraRegistro or ExcluiRegistro.

#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
private:
    db::DataSource& m_adicao;

public:
    ui::Label LabelNumeroAdicao { this, QStringLiteral("LabelNumeroAdicao") };
    ui::DBEdit DBEditNumeroAdicao { this, QStringLiteral("DBEditNumeroAdicao") };
    ui::Label LabelFabricante { this, QStringLiteral("LabelFabricante") };
    ui::DBEdit DBEditCodigoFabricante { this, QStringLiteral("DBEditCodigoFabricante") };
    ui::SpeedButton b_fabricante { this, QStringLiteral("b_fabricante") };
    ui::DBText DBTextFabricante { this, QStringLiteral("DBTextFabricante") };
    ui::Label LabelDesconto { this, QStringLiteral("LabelDesconto") };
    ui::DBEdit DBEditDesconto { this, QStringLiteral("DBEditDesconto") };

    TF_NotaEntradaDetalheItemAdicao_Novo(ui::Component* AOwner, db::DataSource& DS_Adicao);

    // The active supplier of the typed code gives the manufacturer's name and key; none empties both.
    void DBEditCodigoFabricanteExit(ui::Component* Sender);
    void b_fabricanteClick(ui::Component* Sender);
    void DBEditCodigoFabricanteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};
