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

    // The designed text of the title query; every open starts from it.
    QString sql_titulo_pagar;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::SpeedButton B_Altera { this, QStringLiteral("B_Altera"), &Panel1 };
    // The search: field, operator, text and case.
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1"), &Panel1 };
    ui::ComboBox ComboBox2 { this, QStringLiteral("ComboBox2"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::RadioButton RadioMaiuscula { this, QStringLiteral("RadioMaiuscula"), &Panel1 };
    ui::RadioButton RadioMinuscula { this, QStringLiteral("RadioMinuscula"), &Panel1 };
    ui::RadioButton RadioIdentico { this, QStringLiteral("RadioIdentico"), &Panel1 };
    OwnedQuery Q_Empresa { this, QStringLiteral("Q_Empresa") };
    db::DataSource DS_Empresa { &Q_Empresa };
    // The working row of the titles: HOJE, USUARIO, EMPRESA, CHAVE, ABERTO, LIQUIDADO, VENCIDO,
    // RETORNO_PAGFOR and the search values; its condition blocks are switched before each open.
    OwnedQuery Q_TituloPagar { this, QStringLiteral("Q_TituloPagar") };
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_TituloPagar { &Q_TituloPagar };
    // The minimum due date of a title of the company entered on a date.
    OwnedQuery Q_ParametrosFinanceiro { this, QStringLiteral("Q_ParametrosFinanceiro") };
    // Whether the user's employee row lets him see every title.
    OwnedQuery Q_Funcionario { this, QStringLiteral("Q_Funcionario") };

    TF_Titulo_Pagar_Detalhe& detalhe() const { return *m_detalhe; }

    // Builds the list's conditions from the designed text: the status blocks, the key, the
    // user's and company's restrictions, and the search's block, operator and value.
    void Q_TituloPagarBeforeOpen(db::Dataset& DataSet);
    void Q_TituloPagarAfterOpen(db::Dataset& DataSet);
    // A new title: its key, the company's default species and the session's local company.
    void Q_TituloPagarAfterInsert(db::Dataset& DataSet);
    // Whether the user sees only the titles he created: his employee row does not let him see
    // the others, or he has none.
    bool RestringeTitulosUsuario();
    // Opens the current title in the detail form.
    void B_AlteraClick(ui::Component* Sender);

private:
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> m_detalhe;
};
