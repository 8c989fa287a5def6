#pragma once

// "Exportar XML": the incoming invoices of a company and entry period whose supplier XML is
// stored, listed with a mark each; the XML of the marked ones is written into the company's base
// folder, one folder per tax number and entry month, files already there kept.

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_Nota_Entrada_Novo;

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
public:
    ui::Panel pnlTopo { this, QStringLiteral("pnlTopo") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &pnlTopo };
    ui::DBLookupComboBox Combo_Empresa { this, QStringLiteral("Combo_Empresa"), &pnlTopo };
    ui::Label Label2 { this, QStringLiteral("Label2"), &pnlTopo };
    ui::DateTimePicker DataInicialEd { this, QStringLiteral("DataInicialEd"), &pnlTopo };
    ui::DateTimePicker DataFinalEd { this, QStringLiteral("DataFinalEd"), &pnlTopo };
    ui::Label Label3 { this, QStringLiteral("Label3"), &pnlTopo };
    ui::Label lbCaminho { this, QStringLiteral("lbCaminho"), &pnlTopo };
    ui::Grid grd_NotasEntrada { this, QStringLiteral("grd_NotasEntrada") };
    ui::GridDBBandedTableView view_NotasEntrada { this, QStringLiteral("view_NotasEntrada"),
        &grd_NotasEntrada };
    ui::Panel pnlRodape { this, QStringLiteral("pnlRodape") };
    ui::Label lbLegenda { this, QStringLiteral("lbLegenda"), &pnlRodape };
    ui::Label lbLegendaAbertas { this, QStringLiteral("lbLegendaAbertas"), &pnlRodape };
    ui::Label lbLegendaAdvertencias { this, QStringLiteral("lbLegendaAdvertencias"), &pnlRodape };
    ui::Label lbLegendaDivergentes { this, QStringLiteral("lbLegendaDivergentes"), &pnlRodape };
    ui::Label lbLegendaCanceladas { this, QStringLiteral("lbLegendaCanceladas"), &pnlRodape };
    ui::Label lbLegendaDenegadas { this, QStringLiteral("lbLegendaDenegadas"), &pnlRodape };
    ui::Label lbLegendaFechadas { this, QStringLiteral("lbLegendaFechadas"), &pnlRodape };
    ui::Button b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &pnlRodape };
    ui::Button b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &pnlRodape };
    ui::Button b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &pnlRodape };

    // The companies with their base folder and tax number; "<Todas>" has neither.
    db::Query Q_Empresa { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Empresa { &Q_Empresa };
    // The invoices with a stored XML; the marks live in the cache only.
    db::Query Q_Nota_Entrada { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Nota_Entrada { &Q_Nota_Entrada };

    explicit TF_Nota_Entrada_ExportarXml(ui::Component* AOwner);

    // Chooses the list form's company again and lists its invoices of the period.
    void AtualizaDados();
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    void Q_EmpresaAfterScroll(db::Dataset& DataSet);
    void MarcaDesmarcaTodos(int marca);
    void InverteSelecao();
    // The marked invoices of the list, whatever the grid shows of it.
    int ContaNotasMarcadas();
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void view_NotasEntradaCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    void FormShow(ui::Component* Sender);
    // The export of the marked invoices' XML.
    void B_GravaClick(ui::Component* Sender);

private:
    void montaSQL();
    void montaTela();
    void listaNotas(const QVariant& empresa);
    // Runs the change over every row with the grid held, then returns to the row that was current.
    template<class Passo> void percorre(Passo passo);
};

extern TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml;

// The opener of the queue page: the dialog with the server's date in both period edits, the legend
// in the colours of the list's situation boxes, its invoices listed; shown modally and freed.
void AbreExportacaoXml(TF_Nota_Entrada_Novo& lista);
