#pragma once

// The payable-title list form, as far as the incoming invoice's due dates drive it: created by the
// caller, its title query opened on one title (or on none before an insert), never shown itself.
// Every rule of a title's creation, edit, post and delete lives in the title query's events. It
// owns the title detail form, created with it and freed with it.

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
public:
    explicit TF_Titulo_Pagar(ui::Component* AOwner);
    ~TF_Titulo_Pagar() override;

    // Set by the incoming-invoice forms when they insert a title for an invoice.
    bool titulo = false;
    // Contract registration and working-capital modes; nothing in these modules sets them.
    bool v_CadastroContrato = false;
    // The contract's value the instalments of contract mode spread.
    double v_ValorContrato = 0;
    bool vCapitalGiro = false;
    // Who drives the form: "O" (another form, the default) lifts the origin rule of the delete.
    QString v_origem = QStringLiteral("O");
    // Not 0: the title form edits a modality's row itself and the modality form only posts it.
    int utiliza_devolucao = 0;

    // The designed text of the title query; every open starts from it.
    QString sql_titulo_pagar;

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    // The search: field, operator, text and case.
    ui::ComboBox ComboBox1 { this, QStringLiteral("ComboBox1"), &Panel1 };
    ui::ComboBox ComboBox2 { this, QStringLiteral("ComboBox2"), &Panel1 };
    ui::Edit Word_Search { this, QStringLiteral("Word_Search"), &Panel1 };
    ui::RadioButton RadioMaiuscula { this, QStringLiteral("RadioMaiuscula"), &Panel1 };
    ui::RadioButton RadioMinuscula { this, QStringLiteral("RadioMinuscula"), &Panel1 };
    ui::RadioButton RadioIdentico { this, QStringLiteral("RadioIdentico"), &Panel1 };
    ui::ComboBox Combo_Empresa { this, QStringLiteral("Combo_Empresa"), &Panel1 };
    ui::SpeedButton B_Pesquisa { this, QStringLiteral("B_Pesquisa"), &Panel1 };
    // The status boxes: open (on by default), settled, overdue, pending electronic payment.
    ui::CheckBox CheckBox1 { this, QStringLiteral("CheckBox1"), &Panel1 };
    ui::CheckBox CheckBox2 { this, QStringLiteral("CheckBox2"), &Panel1 };
    ui::CheckBox CheckBox3 { this, QStringLiteral("CheckBox3"), &Panel1 };
    ui::CheckBox CheckBox4 { this, QStringLiteral("CheckBox4"), &Panel1 };
    ui::SpeedButton B_Recibo { this, QStringLiteral("B_Recibo"), &ToolBar1 };
    // The cheque request; never shown.
    ui::SpeedButton b_solicitacao { this, QStringLiteral("b_solicitacao"), &ToolBar1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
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
    // The rebate the title's occurrences add up to.
    OwnedQuery Q_Ocorrencias { this, QStringLiteral("Q_Ocorrencias") };
    // One company of the user's permitted companies.
    OwnedQuery Q_ValidaEmpresa { this, QStringLiteral("Q_ValidaEmpresa") };

    TF_Titulo_Pagar_Detalhe& detalhe() const { return *m_detalhe; }

    // Builds the list's conditions from the designed text: the status blocks, the key, the
    // user's and company's restrictions, and the search's block, operator and value.
    void Q_TituloPagarBeforeOpen(db::Dataset& DataSet);
    void Q_TituloPagarAfterOpen(db::Dataset& DataSet);
    // A new title: its key, companies, user, zero amounts, the user's species and the company's
    // currency; from the invoice being shown, the invoice's values and origin "M".
    void Q_TituloPagarAfterInsert(db::Dataset& DataSet);
    // The checks of a title before it is posted, in their order; a refusal shows its message and
    // aborts the post silently, the row staying in its insert or edit state.
    void Q_TituloPagarBeforePost(db::Dataset& DataSet);
    void Q_TituloPagarAfterPost(db::Dataset& DataSet);
    void Q_TituloPagarAfterEdit(db::Dataset& DataSet);
    void Q_TituloPagarAfterScroll(db::Dataset& DataSet);
    // Whether the detail form may change the issue date: a hand-entered title being inserted where
    // the accounting parameters allow back-dating.
    bool habilitarDataEmissao(const db::Dataset& DataSet);
    // How many days back a hand-entered title may be issued (0 when not set).
    int DiasEmissaoTituloAvulso();
    // The issue date of a back-datable title lies within the allowed days up to today.
    bool ValidaDataEmissao(db::Dataset& DataSet);
    void AjustaTipoDesconto(db::Dataset& DataSet);
    // Whether the user sees only the titles he created: his employee row does not let him see
    // the others, or he has none.
    bool RestringeTitulosUsuario();
    // Opens the current title in the detail form: to edit when it has neither approval nor sight
    // or its company lets approved titles change, else to view.
    void B_AlteraClick(ui::Component* Sender) override;
    // Deletes the current title through the detail form.
    void B_ExcluiClick(ui::Component* Sender) override;
    // Opens the detail form to insert a title.
    void B_NovoClick(ui::Component* Sender);
    // Refuses to delete a title of another form's origin (unless that form drives the delete) and,
    // where payments are approved, an approved, sighted or rejected title.
    void Q_TituloPagarBeforeDelete(db::Dataset& DataSet);
    // Writes the audit row of an alter or delete when the system parameter ativa_log_auditoria
    // is 1, and empties the text; a failure to write is reported.
    void Registra_Log_Norva(QString& log, const QString& action, const QString& form);
    // The audit text of the next alter: the current title as it is now.
    void DefineLogAlteracao() { Log = textoLog(false); }
    // The screen: the open titles of every permitted company.
    void FormShow(ui::Component* Sender) override;
    // Every search starts from the designed text, with the company box's and the status boxes'
    // parameters.
    void B_PesquisaClick(ui::Component* Sender);
    // The query reopened for the company chosen, keeping the last search's text.
    void Combo_EmpresaCloseUp(ui::Component* Sender);
    void ComboBox1Change(ui::Component* Sender);
    void CheckBox4Click(ui::Component* Sender);
    void CheckBox2Click(ui::Component* Sender);
    void B_PrintClick(ui::Component* Sender) override;
    // The colours below, and the "PagFor" column's picture: the second when RETORNO is not 0.
    void DBGrid1DrawColumnCell(ui::DBGrid* Sender, ui::DBGridCellDraw& Cell);
    // The "PagFor" column back to its width of 40 whenever the mouse is released on the grid.
    void DBGrid1MouseUp(ui::Component* Sender);
    // A listed title's colour: white while selected in the focused grid, red when open and overdue,
    // blue when open, the grid's own when settled.
    static ui::TColor corTitulo(bool selecionada, bool gradeFocada, bool liquidado, const QDate& vencimento,
        const QDate& hoje, ui::TColor padrao);
    // The company box's item of a company: "(" + the code as "09" + ") " + the name.
    static QString itemEmpresa(double codigo, const QString& nome);
    // The payment receipt of the selected titles in the installation's layout.
    void B_ReciboClick(ui::Component* Sender);
    // The hidden cheque request: the selected titles' sheet printed, then marked as requested.
    void b_solicitacaoClick(ui::Component* Sender);
    TF_Titulo_Pagar_DataPagamento& dataPagamento() const { return *F_Titulo_Pagar_DataPagamento; }
    // Kept for callers of the title key; it only warns.
    void InserirTituloPagar(double Id_Titulo_Pagar);

private:
    // The origin items of the detail form: none for a conversion, else all but conversion and
    // payroll; the advance only when the detail form allows it.
    void habilitaOrigens(db::Dataset& DataSet);
    // The checks of the post, each refusing with its message.
    void verificaFornecedor(db::Dataset& DataSet);
    void verificaContrato(db::Dataset& DataSet);
    void verificaEmpresas(db::Dataset& DataSet);
    void verificaEspecie(db::Dataset& DataSet);
    void verificaFavorecido(db::Dataset& DataSet);
    // The audit text of the current title.
    QString textoLog(bool exclusao) const;
    // Runs the detail form's save or delete with the audit row written in its transaction.
    void comAuditoria(const QString& acao, const std::function<void()>& operacao);

    QString Log;
    std::unique_ptr<TF_Titulo_Pagar_Detalhe> m_detalhe;
    std::unique_ptr<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;
    // The company of each item of the company box (0 for "<Todas>").
    std::vector<double> m_empresas;
    // The server's date of the last search, against which the grid marks overdue titles.
    QDate m_hoje;
    void montaTela();
    // EMPRESA, USUARIO, CHAVE and the three status parameters from the boxes.
    void parametrosTela();
};
