#pragma once

// The payable-title list form, as far as the incoming invoice's due dates drive it: created by the
// caller, its title query opened on one title (or on none before an insert), never shown itself.
// It owns the title detail form, created with it and freed with it.

#include <memory>

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public ui::Form {
public:
    explicit TF_Titulo_Pagar(ui::Component* AOwner);
    ~TF_Titulo_Pagar() override;

    // The caller keeps the title query's SQL text here.
    QString SQL_INICIAL_Filtro;
    // True lets the detail form edit the local company of the title being edited.
    bool titulo = false;
    // The origin letter of the titles being created or deleted ("O": another form's).
    QString v_origem;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::SpeedButton B_Altera { this, QStringLiteral("B_Altera"), &Panel1 };
    OwnedQuery Q_Empresa { this, QStringLiteral("Q_Empresa") };
    db::DataSource DS_Empresa { &Q_Empresa };
    // Parameters CHAVE, EMPRESA, USUARIO, ABERTO, LIQUIDADO, VENCIDO; only titles the user's
    // companies and species allow are listed.
    OwnedQuery Q_TituloPagar { this, QStringLiteral("Q_TituloPagar") };
    db::UpdateSQL Upd_TituloPagar;
    db::DataSource DS_TituloPagar { &Q_TituloPagar };
    // The minimum due date of a title of the company entered on a date.
    OwnedQuery Q_ParametrosFinanceiro { this, QStringLiteral("Q_ParametrosFinanceiro") };

    TF_Titulo_Pagar_Detalhe& detalhe() const { return *m_detalhe; }

    // A new title: its key, the company's default species and the session's local company.
    void Q_TituloPagarAfterInsert(db::Dataset& DataSet);
    // Opens the current title in the detail form.
    void B_AlteraClick(ui::Component* Sender);

private:
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> m_detalhe;
};
