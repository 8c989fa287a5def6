#pragma once

// The newer record base form (the shared form is TF_DetailGridBase): its two questions taken from
// its translation component, Novo and Grava not virtual, the exit rule of whatever control has the
// focus run before a save, the title-click ordering of its descendants' grids.
//
// A record form derives from it, declares its own components as members, wires its handlers in
// its constructor (calling the base's handlers where it replaces them) and ends it with DoCreate():
//
//     class TF_Item : public TF_DetailGrid5 {
//     public:
//         explicit TF_Item(ui::Component* AOwner) : TF_DetailGrid5(AOwner, QStringLiteral("TF_Item"))
//         {
//             SetActiveControl(&DBEdit1); // FormCreate makes it FirstTabField
//             DBGrid1.OnTitleClick = ui::bind(this, &TF_Item::CliqueTitulo);
//             DoCreate();
//         }
//     };

#include <QString>

#include "framework/DetailGridComum.h"
#include "platform/db/Query.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

class TF_DetailGrid5 : public TF_DetailGridBase {
public:
    ui::ToolButton& Template_Separator1 = *m_separador1;
    ui::ToolButton& Template_Separator2 = *m_separador2;
    i18n::Translator& siLang_F_DetailGrid5 = m_tradutor;

    explicit TF_DetailGrid5(ui::Component* AOwner);
    ~TF_DetailGrid5() override;

    // Asks its question when Pergunta is set; otherwise deletes only when Retorno is mrYes.
    void ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno);

    // Inserts a row into MainTable.
    void Novo();
    // Saves the current row (see TF_DetailGridBase::gravaRegistro).
    void Grava();
    // A title click on a DB grid of a descendant: re-opens the grid's query ordered by the column.
    void CliqueTitulo(ui::DBGridColumn* Column);

protected:
    // For descendants, which end their own constructor with DoCreate().
    TF_DetailGrid5(ui::Component* AOwner, const QString& className);

    void novoDaGeracao() override { TF_DetailGrid5::Novo(); }
    void gravaDaGeracao() override { TF_DetailGrid5::Grava(); }
};
