#pragma once

// The item row an outgoing item form edits in place, on the detail form's data source: its
// fields by name, the values written only when they differ, and whether the row is being edited.

#include <initializer_list>

#include "framework/DetailGridComum.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/text/Decimal.h"
#include "sales/items/RotinasItemSaida.h"

class LinhaItemSaida {
protected:
    explicit LinhaItemSaida(db::DataSource& fonte)
        : m_fonte(fonte)
    {
    }

    db::Dataset& item() const { return *m_fonte.DataSet(); }
    db::Field* campo(const char* nome) const { return item().FieldByName(QString::fromLatin1(nome)); }
    text::Decimal decimal(const char* nome) const { return campo(nome)->AsDecimal(); }
    void poe(const char* nome, const text::Decimal& valor) { item_saida::Poe(item(), nome, valor); }
    void zera(std::initializer_list<const char*> nomes) { item_saida::Zera(item(), nomes); }
    bool emEdicao() const { return m_fonte.DataSet() && detailgrid::EmEdicao(item()); }

    db::DataSource& m_fonte;
};
