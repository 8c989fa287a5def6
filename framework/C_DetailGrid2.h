#pragma once

// The older record base form (the shared form is TF_DetailGridBase): fixed texts for its two
// questions, Novo and Grava virtual, the exit rule of a focused data-aware edit run from Grava.
//
// A record form derives from it, declares its own components as members, wires its handlers in
// its constructor (calling the base's handlers where it replaces them) and ends it with DoCreate():
//
//     class TF_Item : public TF_DetailGrid2 {
//     public:
//         explicit TF_Item(ui::Component* AOwner) : TF_DetailGrid2(AOwner, QStringLiteral("TF_Item"))
//         {
//             FirstTabField = &DBEdit1;
//             DoCreate();
//         }
//         void Grava() override; // its own save rules, then TF_DetailGrid2::Grava()
//     };

#include <QString>

#include "framework/DetailGridComum.h"
#include "platform/db/Query.h"
#include "platform/i18n/Translation.h"

class TF_DetailGrid2 : public TF_DetailGridBase {
public:
    i18n::Translator& siLang_F_DetailGrid2 = m_tradutor;

    explicit TF_DetailGrid2(ui::Component* AOwner);
    ~TF_DetailGrid2() override;

    void ExcluiRegistro(db::Query& query);

    // Inserts a row into MainTable.
    virtual void Novo();
    // Saves the current row (see TF_DetailGridBase::gravaRegistro).
    virtual void Grava();

protected:
    // For descendants, which end their own constructor with DoCreate().
    TF_DetailGrid2(ui::Component* AOwner, const QString& className);

    void novoDaGeracao() override { Novo(); }
    void gravaDaGeracao() override { Grava(); }
};
