#pragma once

// The payable-title list form, as far as the incoming invoice's due dates drive it: created by the
// caller, its title query opened on one title (or on none before an insert), never shown itself.
// It owns the title detail form, created with it and freed with it.

#include <functional>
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
    // Who drives the form: "O" (another form, the default) lifts the origin rule of the delete.
    QString v_origem = QStringLiteral("O");

    // The designed text of the title query; every open starts from it.
    QString sql_titulo_pagar;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::SpeedButton B_Altera { this, QStringLiteral("B_Altera"), &Panel1 };
    ui::SpeedButton B_Exclui { this, QStringLiteral("B_Exclui"), &Panel1 };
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
    // ALTERA_TITULO_PAGAR of the financial parameters of a company: approved or sighted titles
    // may still be altered when it is not 0.
    OwnedQuery Q_BloqueiaAlteracaoTitulo { this, QStringLiteral("Q_BloqueiaAlteracaoTitulo") };
    // The approval, sight and rejection rows of a title, counted by type.
    OwnedQuery Q_AprovacaoTitulo { this, QStringLiteral("Q_AprovacaoTitulo") };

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
    // Opens the current title in the detail form: to edit when it has neither approval nor sight
    // or its company lets approved titles change, else to view.
    void B_AlteraClick(ui::Component* Sender);
    // Deletes the current title through the detail form.
    void B_ExcluiClick(ui::Component* Sender);
    // Refuses to delete a title of another form's origin (unless that form drives the delete) and,
    // where payments are approved, an approved, sighted or rejected title.
    void Q_TituloPagarBeforeDelete(db::Dataset& DataSet);
    // Writes the audit row of an alter or delete when the system parameter ativa_log_auditoria
    // is 1, and empties the text; a failure to write is reported.
    void Registra_Log_Norva(QString& log, const QString& action, const QString& form);

private:
    // The audit text of the current title.
    QString textoLog(bool exclusao) const;
    // Runs the detail form's save or delete with the audit row written in its transaction.
    void comAuditoria(const QString& acao, const std::function<void()>& operacao);

    QString Log;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> m_detalhe;
};
