#pragma once

// The module's one data module: the database kDataBase on which every query of the module runs
// (attached to the host's connection by DBSync), with the session set-up for when it connects by
// itself through the connection factory the module library hands it.

#include <memory>

#include <QString>

#include "platform/db/ConnectionFactory.h"
#include "platform/db/Database.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Component.h"

class TDataModule_Library : public ui::Component {
public:
    db::Database Database1;
    // Switches every linked form between Portuguese (1), Spanish (2) and English (3).
    i18n::Dispatcher siLangDispatcher_Main { this };

private:
    QString m_traducaoGrid;
    std::shared_ptr<const db::ConnectionFactory> m_fabricaConexao;

public:
    explicit TDataModule_Library(ui::Component* AOwner);
    ~TDataModule_Library() override;

    // Connecting by itself logs in with the hand-over parameters through this factory; without one
    // the database can only be attached to the host's connection.
    void DefineFabricaConexao(std::shared_ptr<const db::ConnectionFactory> fabrica);
    // A connector for a database of the module's own, named `nomeConexao` in logs: it logs in with
    // the "SERVER NAME", "USER NAME" and "PASSWORD" of that database's parameters through the
    // module's factory of the moment it is made (DBSync may install the host's), and fails with
    // db::Error when there is none.
    db::Database::Connector ConectorProprio(const QString& nomeConexao) const;

    // Session set-up: enables the application role, sets the NLS parameters and the company
    // ("DEFAULT COMPANY" of the connecting database, 1 when absent or not a number).
    void Database1AfterConnect(db::Database& sender);
    // Sets the session's current company.
    void SetEmpresa(double empresa);
    // Loads the grid texts from "traducaogrid.ini" beside the host program, when present.
    void DataModuleCreate();
    // The grid translation file loaded at creation; empty when there was none.
    const QString& ArquivoTraducaoGrid() const { return m_traducaoGrid; }
};

extern TDataModule_Library* DataModule_Library;

// Takes on the application role NORVA_USER on a connection the module opened by itself, with the
// installation's role password; db::Error when none is configured or the server refuses it, the
// password never in its text.
void HabilitaPapelAplicacao(db::Database& sender);
