#pragma once

// The module's one data module: the database "Data_Base" on which every query of the module runs
// (attached to the host's connection by DBSync), with the session set-up for when it connects by
// itself.

#include <QString>

#include "platform/db/Database.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Component.h"

class TDataModule_Library : public ui::Component {
public:
    explicit TDataModule_Library(ui::Component* AOwner);
    ~TDataModule_Library() override;

    db::Database Database1;
    // Switches every linked form between Portuguese (1), Spanish (2) and English (3).
    i18n::Dispatcher siLangDispatcher_Main {this};

    // Session set-up: enables the application role, sets the NLS parameters and the company
    // ("DEFAULT COMPANY" of the connecting database, 1 when absent or not a number).
    void Database1AfterConnect(db::Database& sender);
    // Sets the session's current company.
    void SetEmpresa(double empresa);
    // Loads the grid texts from "traducaodevexpress.ini" beside the host program, when present.
    void DataModuleCreate();
    // The grid translation file loaded at creation; empty when there was none.
    const QString& ArquivoTraducaoGrid() const { return m_traducaoGrid; }

private:
    QString m_traducaoGrid;
};

extern TDataModule_Library* DataModule_Library;
