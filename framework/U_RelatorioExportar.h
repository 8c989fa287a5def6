#pragma once

// The small dialog that asks for a format and a path and exports a report query to a spreadsheet
// or a report to PDF through the print form's export services.

#include <memory>

#include "framework/C_Consult_Form5.h"
#include "platform/db/Dataset.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"

class TF_Print_Form5;

class TF_RelatorioExportar : public TF_Consult_Form5 {
public:
    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::ComboBox cxComboFormaExportar { this, QStringLiteral("cxComboFormaExportar") };
    ui::Label Label2 { this, QStringLiteral("Label2") };
    ui::Edit caminho { this, QStringLiteral("caminho") };
    ui::SpeedButton b_arquivo { this, QStringLiteral("b_arquivo") };
    ui::FileDialogOptions SaveDialog1;

    // What to export (not owned): the query for "Excel", the report and its pipelines for "PDF".
    db::Dataset* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    const report::PipelineRegistry* ppPipelines = nullptr;
    int NumeroTotalColunas = 0;

private:
    std::unique_ptr<TF_Print_Form5> m_exportacao;

public:
    explicit TF_RelatorioExportar(ui::Component* AOwner);
    ~TF_RelatorioExportar() override;

    void FormCreate(ui::Component* Sender) override;
    void FormShow(ui::Component* Sender) override;
    void FormDestroy(ui::Component* Sender) override;
    void b_arquivoClick(ui::Component* Sender);
    // "&Salvar": exports in the chosen format to the path typed or chosen.
    void B_LocalizaClick(ui::Component* Sender) override;
};
