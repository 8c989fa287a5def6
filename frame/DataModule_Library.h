#pragma once

// The module's one data module: the database "Data_Base" on which every query of the module runs
// (attached to the host's connection by DBSync), with the session set-up for when it connects by
// itself.

#include <QString>

#include "platform/db/Database.h"

class TDataModule_Library {
public:
    TDataModule_Library();
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    db::Database Database1;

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
