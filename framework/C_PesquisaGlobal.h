#pragma once

#include <vector>

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/PesquisaComum.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

// The lookup dialog over a query the caller writes itself (with a :WordSearch parameter when the
// person may type a search text); it returns the chosen column and keeps the whole chosen row.
class TF_PesquisaGlobal : public TPesquisaBase<TF_PesquisaGlobal> {
public:
    std::vector<QVariant> Results;
    int ResultField = 1;
    bool WordSearch = false;

    ui::SpeedButton B_Tabela { this, QStringLiteral("B_Tabela"), &ToolBar1 };
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::SpeedButton B_Pesquisa { this, QStringLiteral("B_Pesquisa"), &Panel1 };
    ui::RadioButton RadioButton1 { this, QStringLiteral("RadioButton1"), &Panel1 };
    ui::RadioButton RadioButton2 { this, QStringLiteral("RadioButton2"), &Panel1 };
    ui::RadioButton RadioButton3 { this, QStringLiteral("RadioButton3"), &Panel1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Pesquisar1 { this, QStringLiteral("Pesquisar1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem OK1 { this, QStringLiteral("OK1"), &PopupMenu1 };
    ui::MenuItem Cancela1 { this, QStringLiteral("Cancela1"), &PopupMenu1 };
    ui::PopupMenu PopupMenu2 { this, QStringLiteral("PopupMenu2") };
    ui::MenuItem Pesquisar2 { this, QStringLiteral("Pesquisar2"), &PopupMenu2 };

    db::Query Query { QString::fromLatin1(kDataBase) };
    db::DataSource DataSource1 { &Query };

    explicit TF_PesquisaGlobal(ui::Component* AOwner);
    ~TF_PesquisaGlobal() override;

    // The caller has set Query's SQL and parameters, ResultField and WordSearch. The value of
    // column ResultField of the chosen row; null when cancelled (Results then stays as it was).
    QVariant Open();
    // A column (from 1) of the row chosen by the last Open; null when there is none.
    QVariant GetResults(int Column) const;

    void B_PesquisaClick(ui::Component* Sender);
    void Pesquisar2Click(ui::Component* Sender);
    void DBGrid1TitleClick(ui::DBGridColumn* Column);
    void FormShow(ui::Component* Sender);

private:
    void AtribuiWordSearch();
};

// The title-click ordering of the older lookup: rebuilds the query's text with its condition kept
// and " order by " the quoted field, ascending, or descending when it was ordered ascending by that
// field; when the new text fails to open, shows "Erro no filtro!" and puts the old text back.
void AlternaOrdemGridPorColuna(db::Query& query, const QString& campo);
