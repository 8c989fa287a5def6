#pragma once

// "Titulo Adiantamento": the supplier's advance payments that still have an open value, offered
// when a due date is added to an incoming invoice; the chosen ones are attached to the invoice so
// that they count against its due dates.

#include <functional>

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
public:
    // sequencialNotaEntrada: the invoice; reabreTitulos reads the invoice's payable titles again
    // once advances were attached.
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(
        ui::Component* AOwner, double sequencialNotaEntrada, std::function<void()> reabreTitulos);
    ~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento() override;

    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &ToolBar1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    // Parameters CGC_FORNECEDOR and CODIGO_EMPRESA, set by the opener.
    OwnedQuery Q_Titulo_Adiantamento { this, QStringLiteral("Q_Titulo_Adiantamento") };
    db::DataSource DS_Titulo_Adiantamento { &Q_Titulo_Adiantamento };

    void FormShow(ui::Component* Sender) override;
    void Q_Titulo_AdiantamentoAfterOpen(db::Dataset& DataSet);
    void DBGrid1TitleClick(ui::DBGridColumn* Column);
    // Attaches the selected advances to the invoice, all or none.
    void SpeedButton1Click(ui::Component* Sender);

private:
    const double m_sequencialNotaEntrada;
    const std::function<void()> m_reabreTitulos;
};
