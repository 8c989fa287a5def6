#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/PesquisaComum.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

// What the caller sets before each Open; reset to these values after every Open.
struct TParametrosPesquisa {
    QString Sql;
    // Bound to the Sql's parameters of their names.
    ValoresPesquisa Valores;
    // Multiple selection: the column returned for each ticked row, from 1 over the columns after SEL.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The active/inactive flag column (upper case); empty when there is none.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    // The SELECT then delivers the tick column SEL (0 or 1) first.
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// The purchase module's lookup dialog with an active/inactive filter and, optionally, several
// rows ticked; it returns a new list of texts.
class TF_PesquisaGlobal5Report : public TPesquisaBase<TF_PesquisaGlobal5Report> {
    // Set while FormShow sets the check boxes, so that they run no search of their own.
    bool m_mostrando = false;

public:
    TParametrosPesquisa parametrosPesquisa;

    ui::SpeedButton B_Localiza { this, QStringLiteral("B_Localiza"), &ToolBar1 };
    ui::SpeedButton B_Tabela { this, QStringLiteral("B_Tabela"), &ToolBar1 };
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::RadioButton RadioMaiuscula { this, QStringLiteral("RadioMaiuscula"), &Panel1 };
    ui::RadioButton RadioMinuscula { this, QStringLiteral("RadioMinuscula"), &Panel1 };
    ui::RadioButton RadioIdentico { this, QStringLiteral("RadioIdentico"), &Panel1 };
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1"), &Panel1 };
    ui::ComboBox ComboBox2 { this, QStringLiteral("ComboBox2"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::Panel pnlAtivo { this, QStringLiteral("pnlAtivo"), &Panel1 };
    ui::CheckBox chkAtivos { this, QStringLiteral("chkAtivos"), &pnlAtivo };
    ui::CheckBox chkInativos { this, QStringLiteral("chkInativos"), &pnlAtivo };
    ui::Panel pnlMultiplasSelecao { this, QStringLiteral("pnlMultiplasSelecao") };
    ui::SpeedButton b_SelecionarTodos { this, QStringLiteral("b_SelecionarTodos"), &pnlMultiplasSelecao };
    ui::SpeedButton b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &pnlMultiplasSelecao };
    ui::SpeedButton b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &pnlMultiplasSelecao };
    // A fixed set of columns: the tick column, nine data columns and the hidden flag column. A
    // SELECT with more data columns shows its first nine; the others still serve the search and the
    // result.
    ui::Grid cxGrid1 { this, QStringLiteral("cxGrid1") };
    ui::GridDBTableView cxGrid1DBTableView1 { this, QStringLiteral("cxGrid1DBTableView1"), &cxGrid1 };
    ui::GridDBColumn grdColunSelecionado { this, QStringLiteral("grdColunSelecionado"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column2 { this, QStringLiteral("cxGrid1DBTableView1Column2"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column3 { this, QStringLiteral("cxGrid1DBTableView1Column3"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column4 { this, QStringLiteral("cxGrid1DBTableView1Column4"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column5 { this, QStringLiteral("cxGrid1DBTableView1Column5"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column6 { this, QStringLiteral("cxGrid1DBTableView1Column6"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column7 { this, QStringLiteral("cxGrid1DBTableView1Column7"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column8 { this, QStringLiteral("cxGrid1DBTableView1Column8"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column9 { this, QStringLiteral("cxGrid1DBTableView1Column9"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn cxGrid1DBTableView1Column10 { this, QStringLiteral("cxGrid1DBTableView1Column10"),
        &cxGrid1DBTableView1 };
    ui::GridDBColumn grdAtivo { this, QStringLiteral("grdAtivo"), &cxGrid1DBTableView1 };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Pesquisar1 { this, QStringLiteral("Pesquisar1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem OK1 { this, QStringLiteral("OK1"), &PopupMenu1 };
    ui::MenuItem Cancela1 { this, QStringLiteral("Cancela1"), &PopupMenu1 };
    ui::PopupMenu PopupMenu2 { this, QStringLiteral("PopupMenu2") };
    ui::MenuItem Localizar1 { this, QStringLiteral("Localizar1"), &PopupMenu2 };

    // Ticks stay in the cache: the update object has no statements.
    db::Query Query { QString::fromLatin1(kDataBase) };
    db::UpdateSQL UPD_Query;
    db::DataSource DataSource1 { &Query };

    explicit TF_PesquisaGlobal5Report(ui::Component* AOwner);
    ~TF_PesquisaGlobal5Report() override;

    // Multiple selection: every column of the row when the result holds one row, else column
    // ResultField of every ticked row; single selection: every column of the chosen row. None when
    // the person cancelled or anything failed.
    std::optional<QStringList> Open();

    void B_LocalizaClick(ui::Component* Sender);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void chkAtivosClick(ui::Component* Sender);
    void chkInativosClick(ui::Component* Sender);
    void cxGrid1DBTableView1DblClick(ui::Component* Sender);
    // The focused row in white on dark blue; the others in black, or in red for an inactive row
    // while the flag panel is shown.
    void cxGrid1DBTableView1CustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& ACell);
    void b_SelecionarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);

private:
    void ReiniciaParametros();
    void MontaSQL();
    // Binds the fixed columns to the query's fields: SEL to the tick column, the data fields in order
    // to the nine data columns (the rest hidden), the flag to grdAtivo.
    void LigaColunas();
    // Columns fitted to their contents when the search list holds more than three names (SEL
    // counted), else sharing the grid's width.
    void AjustaLarguras(int nomes);
    // Sets SEL on every row: 1, 0, or the opposite of its value; the cursor comes back to its row.
    void MarcaTodos(int valor);
    std::optional<QStringList> MontaResultado() const;
    std::array<ui::GridDBColumn*, 9> ColunasDeDados();
};
