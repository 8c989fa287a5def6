#pragma once

// The parameter form in front of a report, newer generation (see TPrintFormBase): the export and
// send buttons (hidden until a descendant shows them), and the services its descendants call: the
// report preview, the export of a query to a spreadsheet and of a report to PDF, and opening a
// spreadsheet.

#include "framework/PrintFormComum.h"
#include "framework/TF_Global_Form5.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/i18n/Translation.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class TF_Print_Form5 : public TPrintFormBase<TF_Print_Form5, TF_Global_Form5> {
public:
    ui::ToolButton B_Visualiza { this, QStringLiteral("B_Visualiza"), &ToolBar1 };
    ui::ToolButton B_Imprime { this, QStringLiteral("B_Imprime"), &ToolBar1 };
    ui::ToolButton B_Exportar { this, QStringLiteral("B_Exportar"), &ToolBar1 };
    ui::ToolButton B_Envia { this, QStringLiteral("B_Envia"), &ToolBar1 };
    ui::ToolButton ToolButton1 { this, QStringLiteral("ToolButton1"), &ToolBar1 };
    ui::ToolButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    i18n::Translator siLang_F_Print_Form5 { this, QStringLiteral("siLang_F_Print_Form5") };
    // A query and a report (with the pipelines it reads) for descendants.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    report::PipelineRegistry* ppPipelines = nullptr;

    explicit TF_Print_Form5(ui::Component* AOwner,
        const QString& className = QStringLiteral("TF_Print_Form5"), const QString& name = QString());

    // Closes the form.
    virtual void ToolButton6Click(ui::Component* Sender);

    // Shows the report in the preview window (modal); the window is released also when it fails.
    void Preview(ui::Component* Sender, report::Report& Report, const report::PipelineRegistry& pipelines);
    // Writes every row of the query into a spreadsheet file at caminho (sheet "Relatório", a header
    // of the display names, typed cells), then offers to open it. A failure shows its cause.
    void exportar_excel2(db::Dataset& Q_Registro, const QString& caminho);
    // Writes the report as a PDF file at caminho, which gets the extension ".pdf" unless it has it;
    // an existing file is overwritten only when the person agrees. Failures pass on.
    void exportar_pdf(
        report::Report& ppRelatorio, const report::PipelineRegistry& pipelines, const QString& caminho);
    // The file exportar_pdf writes for a path typed.
    static QString CaminhoPdf(const QString& caminho);
    // Asks for a format and a path in the export dialog (modal) and exports the query to a
    // spreadsheet or the report to PDF; the dialog is released also when the export fails.
    void exportar_relatorio(db::Dataset* Q_Registro, report::Report* ppRelatorio,
        const report::PipelineRegistry* pipelines, int NumeroTotalColunas);
};

// Opens a spreadsheet with the desktop's program; when none can start, says so.
void AbrePlanilha(const QString& caminho);
