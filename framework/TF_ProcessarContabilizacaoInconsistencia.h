#pragma once

// The list of accounting-posting inconsistencies that the database recorded for the last posting
// error, with its printed report.

#include <QString>

#include "framework/TF_Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/GridView.h"

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
public:
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia { &Q_Inconsistencia };
    ui::SpeedButton B_Imprime { this, QStringLiteral("B_Imprime"), &ToolBar1 };
    // The rows with a count of them under the company column.
    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBTableView cxGrid1DBTableView1 { this, QStringLiteral("cxGrid1DBTableView1"), &cxGrid1 };
    report::Report Relatorio { QStringLiteral("Relatorio") };

private:
    report::PipelineRegistry m_pipelines;

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner);

    // The base form's creation, then the company of the session and the period (the server's day).
    void FormCreate(ui::Component* Sender) override;
    // Prints the report on the printer, without preview.
    void B_ImprimeClick(ui::Component* Sender);
    void RelatorioBeforePrint(report::Report& Sender);

private:
    void montaGrade();
    void montaRelatorio();
};
