#pragma once

// The module context: one per module library, created by the start-up block on the first call of
// an entry point and destroyed by LibExit. It owns the data module with the database every query
// runs on, the error form and the shared lookup dialogs, and is where the module reaches the
// platform's seams: the dialog and modal hosts and the clock. The named globals of the shared code
// (DataModule_Library, F_Erro, F_PesquisaGlobal*) point into it while it lives. The error form and
// the lookup dialogs are built on first use, so that a run that shows none of them pays nothing
// for them.
//
// A test can build one as its fixture: it gives the forms everything they look up by name and
// leaves no global behind when the test ends.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>

#include "platform/db/ConnectionFactory.h"
#include "platform/ui/Application.h"

class TDataModule_Library;
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

namespace db {
class Database;
}

namespace ui {
class DialogHost;
class ModalHost;
} // namespace ui

class ModuleContext {
private:
    std::unique_ptr<TF_PesquisaGlobal> m_lookup;
    std::unique_ptr<TF_PesquisaGlobal2> m_lookup2;
    std::unique_ptr<TF_PesquisaGlobal5> m_lookup5;
    // Owned by the application object, which frees it when the module is unloaded.
    TF_PesquisaGlobal5Report* m_lookup5Report = nullptr;
    // A module's own dialogs, by what frees each, in the order they were added.
    std::vector<std::function<void()>> m_moduleDialogs;
    std::unique_ptr<TF_Erro> m_errorForm;
    std::unique_ptr<TDataModule_Library> m_dataModule;
    std::optional<ui::ScopedExceptionHandler> m_errorHandler;
    bool m_hostScript = false;
    ModuleContext* m_previous = nullptr;

public:
    // Creates, owned by the application object, the data module, whose database connects by itself
    // through `connections` (when given). The lookup dialogs, the multiple-selection dialog and the
    // error form are built, owned by the application object too, when first asked for.
    explicit ModuleContext(std::shared_ptr<const db::ConnectionFactory> connections = {});
    // Frees the lookup dialogs, the module's own dialogs, the error form and the data module in that
    // order, clearing each global before its object goes, and gives back what it took over.
    ~ModuleContext();
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    // The live context; null before the start-up block and after LibExit.
    static ModuleContext* current();

    TDataModule_Library& dataModule() { return *m_dataModule; }
    // The database every query of the module runs on (kDataBase).
    db::Database& database();
    // Each built on the first call; every later call gets the same form.
    TF_Erro& errorForm();
    TF_PesquisaGlobal& lookup();
    TF_PesquisaGlobal2& lookup2();
    TF_PesquisaGlobal5& lookup5();
    TF_PesquisaGlobal5Report& lookup5Report();
    // A dialog of the module's own, freed after the shared lookups and before the error form;
    // `release` clears its global and frees it.
    void addModuleDialog(std::function<void()> release);

    // Where the module's dialogs and modal forms appear, and its clock.
    ui::DialogHost& dialogs();
    ui::ModalHost& modalForms();
    QDateTime now() const;

    // Every error a handler of the module's forms lets escape is shown by the error form from now
    // on, until the context goes.
    void installErrorHandler();
    // In the stand-in host's unattended runs the dialogs, forms and clock follow its scenario until
    // the context goes. Returns whether the host published a script.
    bool followHostScript();
};
