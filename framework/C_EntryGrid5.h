#pragma once

// The newer list base form: its own query MainTable (cached updates, update object UPD_MainTable)
// shown in the descendant's grid, buttons switched by the user's rights and by whether the list has
// rows, the criteria-grid filter dialog whose rows the form remembers, the title-click ordering
// and the listing print. New, alter and delete are left to the descendant, which opens its record
// form with NovoRegistro, AlteraRegistro or ExcluiRegistro.
//
//     class TF_Notas : public TF_EntryGrid5 {
//     public:
//         explicit TF_Notas(ui::Component* AOwner) : TF_EntryGrid5(AOwner, QStringLiteral("TF_Notas"))
//         {
//             MainTable.SQL().Add(...);
//             DBGrid1.SetDataSource(&DS_MainTable);
//             DBGrid1.OnTitleClick = ui::bind(this, &TF_Notas::CliqueTitulo);
//             Grid = &DBGrid1;
//             B_Novo.OnClick = ...;
//             DoCreate();
//         }
//         void B_AlteraClick(ui::Component* Sender) override;
//     };

#include <QChar>
#include <QString>
#include <QStringList>

#include "frame/U_NORVA.h"
#include "framework/EntryGridComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

class TF_FiltroGlobal2;

namespace report {
class Report;
}

class TF_EntryGrid5 : public TEntryGridBase<TF_EntryGrid5> {
public:
    ui::Panel Template_Panel1 { this, QStringLiteral("Template_Panel1") };
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar"), &Template_Panel1 };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::ToolButton Template_Separator1 { this, QStringLiteral("Template_Separator1"), &ToolBar1 };
    ui::SpeedButton B_Novo { this, QStringLiteral("B_Novo"), &ToolBar1 };
    ui::SpeedButton B_Altera { this, QStringLiteral("B_Altera"), &ToolBar1 };
    ui::SpeedButton B_Exclui { this, QStringLiteral("B_Exclui"), &ToolBar1 };
    ui::ToolButton Template_Separator2 { this, QStringLiteral("Template_Separator2"), &ToolBar1 };
    ui::SpeedButton B_Localiza { this, QStringLiteral("B_Localiza"), &ToolBar1 };
    ui::SpeedButton B_Pesquisa_Principal { this, QStringLiteral("B_Pesquisa_Principal"), &ToolBar1 };
    ui::SpeedButton B_Filtro { this, QStringLiteral("B_Filtro"), &ToolBar1 };
    ui::SpeedButton B_Print { this, QStringLiteral("B_Print"), &ToolBar1 };
    ui::ToolButton Template_Separator3 { this, QStringLiteral("Template_Separator3"), &ToolBar1 };
    ui::SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Novo1 { this, QStringLiteral("Novo1"), &PopupMenu1 };
    ui::MenuItem Altera1 { this, QStringLiteral("Altera1"), &PopupMenu1 };
    ui::MenuItem Exclui1 { this, QStringLiteral("Exclui1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem Filtro1 { this, QStringLiteral("Filtro1"), &PopupMenu1 };
    ui::MenuItem Imprime1 { this, QStringLiteral("Imprime1"), &PopupMenu1 };
    ui::MenuItem N2 { this, QStringLiteral("N2"), &PopupMenu1 };
    ui::MenuItem Sair1 { this, QStringLiteral("Sair1"), &PopupMenu1 };
    i18n::Translator siLang_F_EntryGrid5 { this, QStringLiteral("siLang_F_EntryGrid5") };

    // The list's query; its SQL and update statements are the descendant's.
    db::UpdateSQL UPD_MainTable;
    db::Query MainTable { QString::fromLatin1(kDataBase) };
    db::DataSource DS_MainTable { &MainTable };
    // The remembered filter criteria (CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2): a query from DUAL
    // that never returns a row, edited in the cache only.
    db::UpdateSQL Upd_Criterio;
    db::Query Q_Criterio_Filtro2 { QString::fromLatin1(kDataBase) };

    // The filter dialog while it is open (owned by the form).
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    explicit TF_EntryGrid5(ui::Component* AOwner);
    ~TF_EntryGrid5() override;

    // New by the insert right; alter, delete and print by whether the list has rows (delete also by
    // the delete right); the menu items follow their buttons.
    void Ativa_Desativa_Botoes();
    // Title click on a DB grid: orders its query by the column, ascending.
    void CliqueTitulo(ui::DBGridColumn* Column);
    // Header click on a grid view (its OnColumnHeaderClick): orders by the column, descending when
    // the view shows it ascending, else ascending.
    void CliqueTituloCxGrid(ui::GridDBTableView* Sender, ui::GridDBColumn* Column);

    void FormShow(ui::Component* Sender) override;
    virtual void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    // Closes MainTable; the base's destructor calls it.
    virtual void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, QChar& Key) override;
    void B_FiltroClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;
    // Takes the focus from the active control, so that a pending edit runs its exit handler;
    // descendants go on with their search.
    virtual void B_LocalizaClick(ui::Component* Sender);
    virtual void MainTableAfterOpen(db::Dataset& DataSet);
    virtual void MainTableAfterPost(db::Dataset& DataSet);
    virtual void MainTableAfterDelete(db::Dataset& DataSet);

protected:
    // For descendants, which end their own constructor with DoCreate().
    TF_EntryGrid5(ui::Component* AOwner, const QString& className);

private:
    // The captions in the three languages and the list's and criteria's queries, set up by the
    // constructor.
    void traduz();
    void montaConsultas();
};

// Empties `destino` (closed and opened again) and appends a copy of every row of `origem`, field
// by field in position order.
void CopiaRegistrosQuery(db::Dataset& origem, db::Dataset& destino);
