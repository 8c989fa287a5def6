#pragma once

#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "framework/PesquisaComum.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"

// The newer lookup dialog over a caller's SELECT: as the older one, with an initial ordering column,
// a ROWID column kept out of sight, and a search that finds exactly one row confirming it at once.
class TF_PesquisaGlobal5 : public TPesquisaBase<TF_PesquisaGlobal5> {
public:
    ui::SpeedButton B_Tabela { this, QStringLiteral("B_Tabela"), &ToolBar1 };
    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1"), &Panel1 };
    ui::ComboBox ComboBox2 { this, QStringLiteral("ComboBox2"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::SpeedButton B_Localiza { this, QStringLiteral("B_Localiza"), &Panel1 };
    ui::RadioButton RadioMaiuscula { this, QStringLiteral("RadioMaiuscula"), &Panel1 };
    ui::RadioButton RadioMinuscula { this, QStringLiteral("RadioMinuscula"), &Panel1 };
    ui::RadioButton RadioIdentico { this, QStringLiteral("RadioIdentico"), &Panel1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    ui::PopupMenu PopupMenu1 { this, QStringLiteral("PopupMenu1") };
    ui::MenuItem Pesquisar1 { this, QStringLiteral("Pesquisar1"), &PopupMenu1 };
    ui::MenuItem N1 { this, QStringLiteral("N1"), &PopupMenu1 };
    ui::MenuItem OK1 { this, QStringLiteral("OK1"), &PopupMenu1 };
    ui::MenuItem Cancela1 { this, QStringLiteral("Cancela1"), &PopupMenu1 };
    ui::PopupMenu PopupMenu2 { this, QStringLiteral("PopupMenu2") };
    ui::MenuItem Localizar1 { this, QStringLiteral("Localizar1"), &PopupMenu2 };

    db::Query Query { QString::fromLatin1(kDataBase) };
    db::DataSource DataSource1 { &Query };

    explicit TF_PesquisaGlobal5(ui::Component* AOwner);
    ~TF_PesquisaGlobal5() override;

    // The value of column ResultField (from 1) of the chosen row; null when cancelled. DefaultField
    // and DefaultOperator (from 1) pre-select the search column and operator; Valores are bound to
    // the SQL's parameters of their names.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        const QString& OrderField, const ValoresPesquisa& Valores = {});

    void B_LocalizaClick(ui::Component* Sender);
    void DBGrid1TitleClick(ui::DBGridColumn* Column);
    void Word_SearchKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void Localizar1Click(ui::Component* Sender);
    void Word_SearchChange(ui::Component* Sender);
    void QueryAfterOpen(db::Dataset& DataSet);
    void FormShow(ui::Component* Sender);

protected:
    // For a module's own lookup of this kind, which ends its constructor with DoCreate().
    TF_PesquisaGlobal5(ui::Component* AOwner, const QString& className);
};
