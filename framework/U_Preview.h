#pragma once

#include "framework/NumEdit.h"
#include "framework/ReportViewer.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

// The preview window of the banded reports: the caller creates it, calls Execute with its report
// and releases it afterwards.
class TF_Preview : public ui::Form {
public:
    bool Executed = false;

    ui::Panel Panel1 { this, "Panel1" };
    ui::Label L_Status { this, "L_Status", &Panel1 };
    ui::ToolBar ToolBar1 { this, "ToolBar1" };
    ui::ToolButton B_Sair { this, "B_Sair", &ToolBar1 };
    ui::ToolButton B_Imprime { this, "B_Imprime", &ToolBar1 };
    // Shown only for a report that allows file output.
    ui::ToolButton B_Salva { this, "B_Salva", &ToolBar1 };
    ui::Panel Panel2 { this, "Panel2", &ToolBar1 };
    ui::SpeedButton SpeedButton3 { this, "SpeedButton3", &Panel2 };
    ui::SpeedButton SpeedButton4 { this, "SpeedButton4", &Panel2 };
    TNumEdit NumEdit1 { this, "NumEdit1", &Panel2 };
    ui::SpeedButton SpeedButton5 { this, "SpeedButton5", &Panel2 };
    ui::SpeedButton SpeedButton6 { this, "SpeedButton6", &Panel2 };
    ui::Panel Panel3 { this, "Panel3", &ToolBar1 };
    ui::ComboBox AdrockComboBox1 { this, "AdrockComboBox1", &Panel3 };
    framework::ReportViewer ppViewer1 { this, "ppViewer1" };
    ui::PopupMenu PopupMenu1 { this, "PopupMenu1" };
    ui::MenuItem Imprime1 { this, "Imprime1", &PopupMenu1 };
    ui::MenuItem Irparapgina1 { this, "Irparapgina1", &PopupMenu1 };
    ui::MenuItem Zoom1 { this, "Zoom1", &PopupMenu1 };
    ui::MenuItem Sair1 { this, "Sair1", &PopupMenu1 };

private:
    report::Report* m_report = nullptr;
    const report::PipelineRegistry* m_pipelines = nullptr;

public:
    explicit TF_Preview(ui::Component* AOwner);

    // Attaches the report (and the pipelines it reads) and shows the preview modally. The report is
    // laid out when the page box first takes the focus.
    void Execute(report::Report& Report);
    void Execute(report::Report& Report, const report::PipelineRegistry& pipelines);

    void FormShow(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    // Asks for a file, PDF the type offered, and writes the pages laid out into it.
    void B_SalvaClick(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton5Click(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void NumEdit1Enter(ui::Component* Sender);
    void NumEdit1Exit(ui::Component* Sender);
    void NumEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void AdrockComboBox1Change(ui::Component* Sender);
    void ppViewer1PageChange(ui::Component* Sender);
    void ppViewer1StatusChange(ui::Component* Sender);
    void Irparapgina1Click(ui::Component* Sender);
    void Zoom1Click(ui::Component* Sender);
};
