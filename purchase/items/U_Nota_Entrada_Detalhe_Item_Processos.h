#pragma once

// The processes that suspend part of an item's social-security retention, for one retention kind
// (principal "P" or additional "A"): each row a process suspension of the company's head office with
// the value not retained. Every change is stored at once; the retentions tab takes the total.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
public:
    OwnedQuery qryItemProcesso { this, QStringLiteral("qryItemProcesso") };
    db::UpdateSQL updItemProcesso;
    db::DataSource dsItemProcesso { &qryItemProcesso };
    ui::SpeedButton B_Adiciona { this, QStringLiteral("B_Adiciona"), &ToolBar1 };
    ui::SpeedButton B_Exclui { this, QStringLiteral("B_Exclui"), &ToolBar1 };
    ui::SpeedButton B_Processo { this, QStringLiteral("B_Processo"), &ToolBar1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    ui::Label LabelTotal { this, QStringLiteral("LabelTotal") };

    double FSequencialItemEntrada = 0;
    double FCodigoEmpresa = 0;
    QString FTipo;

    TF_Nota_Entrada_Detalhe_Item_Processos(
        ui::Component* AOwner, double pCodigoEmpresa, const QString& pTipo, double pSequencialItemEntrada);

    // The value not retained over the rows.
    double valorTotalDosProcessos();

    void FormShow(ui::Component* Sender) override;
    void B_AdicionaClick(ui::Component* Sender);
    void B_ExcluiClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender) override;
    // The process look-up for the current row; cancelling drops the row's pending change.
    void B_ProcessoClick(ui::Component* Sender);

private:
    void montaConsulta();
    void qryItemProcessoAfterInsert(db::Dataset& d);
    void qryItemProcessoBeforePost(db::Dataset& d);
    void aplica();
    void mostraTotal();
};
