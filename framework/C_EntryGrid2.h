#pragma once

// The older list base form: the rows of a query in a grid, with new, alter and delete left to the
// descendant (which opens its record form with NovoRegistro, AlteraRegistro or ExcluiRegistro),
// the filter dialog over the query the list showed first, the title-click ordering and the listing
// print of the grid. The user's rights are read when the form is shown.
//
// A descendant declares its query and grid as members, points MainTable and one of Grid, cxGridTV
// or cxGridBandTV at them, binds its buttons and ends its constructor with DoCreate():
//
//     class TF_Fornecedores : public TF_EntryGrid2 {
//     public:
//         explicit TF_Fornecedores(ui::Component* AOwner)
//             : TF_EntryGrid2(AOwner, QStringLiteral("TF_Fornecedores"))
//         {
//             MainTable = &Q_Fornecedor;
//             Grid = &DBGrid1;
//             DBGrid1.OnTitleClick = ui::bind(this, &TF_Fornecedores::OnCliqueTitulo);
//             B_Novo.OnClick = ...;   // F_Fornecedor->NovoRegistro(Q_Fornecedor)
//             DoCreate();
//         }
//         ~TF_Fornecedores() override { FormDestroy(this); }
//         void B_AlteraClick(ui::Component* Sender) override; // AlteraRegistro
//     };

#include <QChar>
#include <QString>
#include <QStringList>

#include "framework/ClausulasSQL.h" // OrdenaGridPorColuna, for the title clicks of other forms
#include "framework/EntryGridComum.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

namespace report {
class Report;
}

class TF_EntryGrid2 : public TEntryGridBase<TF_EntryGrid2> {
public:
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::Panel Panel_TopToolBar { this, QStringLiteral("Panel_TopToolBar"), &Panel_ToolBar };
    ui::Bevel Bevel_Panel { this, QStringLiteral("Bevel_Panel"), &Panel_ToolBar };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::SpeedButton B_Novo { this, QStringLiteral("B_Novo"), &ToolBar1 };
    ui::SpeedButton B_Altera { this, QStringLiteral("B_Altera"), &ToolBar1 };
    ui::SpeedButton B_Exclui { this, QStringLiteral("B_Exclui"), &ToolBar1 };
    ui::ToolButton ToolButton5 { this, QStringLiteral("ToolButton5"), &ToolBar1 };
    ui::SpeedButton B_Filtro { this, QStringLiteral("B_Filtro"), &ToolBar1 };
    ui::SpeedButton B_Print { this, QStringLiteral("B_Print"), &ToolBar1 };
    ui::ToolButton ToolButton6 { this, QStringLiteral("ToolButton6"), &ToolBar1 };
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
    ui::MenuItem N3 { this, QStringLiteral("N3"), &PopupMenu1 };
    ui::MenuItem Permisses1 { this, QStringLiteral("Permisses1"), &PopupMenu1 };

    // The filter query's SQL as it was when the form was shown: every filter starts from it.
    QString SQL_INICIAL_Filtro;
    // The last criterion (the filter dialog's WHERE memo).
    QString ULTIMO_CRITERIO_Filtro;
    // The last ordering, a comma list of field names.
    QString ULTIMO_ORDER_BY_Filtro;
    // The last extra condition given to AplicaFiltro.
    QString ULTIMA_CONDICAO_EXTRA;
    // Set by the descendant (neither is owned): the list's query and the query the filter acts on
    // (MainTable when not set).
    db::Query* MainTable = nullptr;
    db::Query* MainTableFiltro = nullptr;

private:
    // The filter query whose title-click ordering is registered as the filter's ordering.
    db::Query* m_ordenacaoRegistrada = nullptr;

public:
    explicit TF_EntryGrid2(ui::Component* AOwner);
    ~TF_EntryGrid2() override;

    void SetMaintableFiltro(db::Query* query);
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }

    // Applies the remembered filter with Condicao as the extra condition, without showing the dialog.
    void AplicaFiltro(const QString& Condicao);
    // Reads the current row of MainTable again from the database by its unique key column and puts
    // the fresh values into the row, which stays as it is in the cache: nothing is written or
    // committed, and no other cached change of the query is touched. False (the row unchanged) when
    // the key's row no longer exists, or when the query holds other unapplied changes, which a
    // refresh could not leave apart from the fresh row.
    bool AtualizaValueFields(const QString& pChaveUnica);
    // Title click on the list's DB grid: orders by the column, ascending then descending.
    void OnCliqueTitulo(ui::DBGridColumn* Column);

    void FormShow(ui::Component* Sender) override;
    // Closes MainTable; a descendant calls it from its own destructor (MainTable is its member).
    virtual void FormDestroy(ui::Component* Sender);
    void FormKeyPress(ui::Component* Sender, QChar& Key) override;
    void B_FiltroClick(ui::Component* Sender) override;
    void B_PrintClick(ui::Component* Sender) override;

protected:
    // For descendants, which end their own constructor with DoCreate().
    TF_EntryGrid2(ui::Component* AOwner, const QString& className);

private:
    void filtra(const QString& condicaoExtra, bool oculto);
    void registraOrdenacao();
};
