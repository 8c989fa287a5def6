#pragma once

// "Detalhes Histórico do Equipamento": the record form of one observation about a fixed asset that
// an item of the invoice was booked to.

#include <QString>

#include "framework/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo : public TF_DetailGrid2 {
private:
    const db::Dataset& m_nota;

public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4") };
    ui::SpeedButton b_equipamento { this, QStringLiteral("b_equipamento") };
    ui::DBText DBText5 { this, QStringLiteral("DBText5") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::DBMemo DBMemo1 { this, QStringLiteral("DBMemo1") };

    // registro: the data source of the history (Q_HistoricoEquip); nota: the invoice's header.
    TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(
        ui::Component* AOwner, db::DataSource& registro, const db::Dataset& nota);

    void FormCreate(ui::Component* Sender);
    void b_equipamentoClick(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
};
