#pragma once

// "Vencimentos da Nota de Entrada": the payable titles of an incoming invoice, its own and those
// linked to it by its due dates, with what is open and what was paid of each.

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/ui/GridDB.h"

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* AOwner);

    // The invoice, set before the form is shown.
    double pb_Sequencial_Nota_Entrada = 0;

    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    OwnedQuery Q_VencimentosNotaEntrada { this, QStringLiteral("Q_VencimentosNotaEntrada") };
    db::DataSource DS_VencimentosNotaEntrada { &Q_VencimentosNotaEntrada };

    void FormShow(ui::Component* Sender) override;
    void Q_VencimentosNotaEntradaBeforeOpen(db::Dataset& DataSet);
    void Q_VencimentosNotaEntradaAfterOpen(db::Dataset& DataSet);
};
