#pragma once

// "Banco": the registry of banks over NORVA_FIN.BANCO. The list opens the bank detail form to add,
// alter or delete a bank; while it lives it is the application's F_Banco, whose DS_Banco the
// detail form binds to.

#include <memory>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/GridDB.h"

class TF_Banco_Detalhe;

class TF_Banco : public TF_EntryGrid2 {
public:
    explicit TF_Banco(ui::Component* AOwner);
    ~TF_Banco() override;

    OwnedQuery Q_Banco { this, QStringLiteral("Q_Banco") };
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_Banco { &Q_Banco };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    TF_Banco_Detalhe& detalhe() { return *F_Banco_Detalhe; }

    void B_NovoClick(ui::Component* Sender);
    void B_AlteraClick(ui::Component* Sender) override;
    void B_ExcluiClick(ui::Component* Sender);
    void DBGrid1DblClick(ui::Component* Sender);

private:
    std::unique_ptr<TF_Banco_Detalhe> F_Banco_Detalhe;
};

// The registry while it is open; none otherwise.
extern TF_Banco* F_Banco;
