#pragma once

// The columns of the manager's list grids: a tick column first, then read-only captioned columns.

#include <span>

namespace db {
class DataSource;
}
namespace ui {
class Component;
class GridDBTableView;
} // namespace ui

namespace grade {

struct ColunaGrade {
    const char* campo;
    const char* legenda; // empty: the check box
    bool visivel = true;
};

// Binds the view to its source and adds one column per entry, owned by dono.
void montaGrade(ui::Component* dono, ui::GridDBTableView& view, db::DataSource& fonte,
    std::span<const ColunaGrade> colunas);

} // namespace grade
