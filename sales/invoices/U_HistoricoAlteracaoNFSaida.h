#pragma once

// "Histórico de alterações Efetuadas...": the changes recorded for one outgoing invoice, read-only,
// ordered by a title click.

#include "frame/U_NORVA.h"
#include "framework/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/GridDB.h"

class TF_HistoricoAlteracaoNFSaida : public TF_Single_Form5 {
public:
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    db::Query Q_Historico { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Historico { &Q_Historico };

    // The invoice key SEQUENCIAL_NOTA_SAIDA, set before the dialog is shown.
    double SequencialNota = 0;

    explicit TF_HistoricoAlteracaoNFSaida(ui::Component* AOwner);

    void FormShow(ui::Component* Sender) override;
    void Q_HistoricoBeforeOpen(db::Dataset& DataSet);
    void DBGrid1TitleClick(ui::DBGridColumn* Column);
};
