#pragma once

// The sales module's lookup dialog: the newer lookup over a caller's SELECT, on the module's
// database. The search column and the ordering column must be columns of the rows read; the
// search word is always bound.

#include <QString>
#include <QVariant>

#include "framework/C_PesquisaGlobal5.h"
#include "framework/GlobalForm.h"

class TF_PesquisaGlobalXE : public TF_PesquisaGlobal5 {
public:
    // One query stands for the query, its provider and the client dataset the grid shows.
    db::Query& query = Query;
    db::Query& dspMain = Query;
    db::Query& cdsMain = Query;

    // Kept for callers; the dialog itself does not read them.
    QString ResultField;
    QString WordSearch;
    QString TableForm;

    explicit TF_PesquisaGlobalXE(ui::Component* AOwner);

    // As TF_PesquisaGlobal5's Open; an OrderField that is not a column of the rows is refused
    // before any ordering is sent.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
        const QString& OrderField);

    // Searches only on a column of the rows read.
    void B_LocalizaClick(ui::Component* Sender);
};

extern GlobalForm<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

// Builds the dialog on first use while `contexto` lives; the context frees it after the shared
// lookups and before the error form.
class ModuleContext;
void RegistraPesquisaGlobalXE(ModuleContext& contexto);
