#pragma once

// What the print dialog and the customer layouts need of the incoming-invoice list form: its
// invoice dataset with its data source, and the rural property chosen for the print. The list form
// implements it, so that printing depends on no purchase form.

namespace db {
class Query;
class DataSource;
} // namespace db

namespace ui {
class Component;
}

class IFormularioNotaImpressao {
public:
    virtual db::Query& notaImpressao() = 0;
    virtual db::DataSource& fonteNotaImpressao() = 0;
    // The rural property chosen in the print dialog, 0 when none.
    virtual double& propriedadeImpressao() = 0;
    // The form itself, owner of the dialog.
    virtual ui::Component* componenteImpressao() = 0;

protected:
    ~IFormularioNotaImpressao() = default;
};
