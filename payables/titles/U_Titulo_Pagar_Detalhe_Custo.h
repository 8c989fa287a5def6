#pragma once

// "Distribuição Financeira": the record form of one cost line of a payable title, over the title
// form's Q_Custo_Titulo_Pagar. The line names an account ("Empenho", with the unified chart of
// accounts a "Conta Contábil"), a cost object the account allows, an accounting history and an
// observation; the totals beside the value are the title form's.

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
public:
    TF_Titulo_Pagar_Detalhe_Custo(ui::Component* AOwner, TF_Titulo_Pagar_Detalhe& detalhe);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::Label Label1 { this, QStringLiteral("Label1"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel1 };
    ui::DBText DBText5 { this, QStringLiteral("DBText5"), &Panel1 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel1 };
    ui::Label L_A_Distribuir { this, QStringLiteral("L_A_Distribuir"), &Panel1 };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label2 { this, QStringLiteral("Label2"), &GroupBox1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &GroupBox1 };
    ui::SpeedButton b_objeto { this, QStringLiteral("b_objeto"), &GroupBox1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &GroupBox1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &GroupBox1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &GroupBox1 };
    ui::SpeedButton b_empenho { this, QStringLiteral("b_empenho"), &GroupBox1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &GroupBox1 };
    ui::Label L_Conta_Contabil { this, QStringLiteral("L_Conta_Contabil"), &GroupBox1 };
    ui::Label Label4 { this, QStringLiteral("Label4"), &GroupBox1 };
    ui::DBMemo DBMemo1 { this, QStringLiteral("DBMemo1"), &GroupBox1 };
    ui::Panel Panelhistorico { this, QStringLiteral("Panelhistorico") };
    ui::Label Label7 { this, QStringLiteral("Label7"), &Panelhistorico };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panelhistorico };
    ui::SpeedButton btn_historico { this, QStringLiteral("btn_historico"), &Panelhistorico };
    ui::DBText DBText4 { this, QStringLiteral("DBText4"), &Panelhistorico };

    // The account's ledger account for the title's company: its cost-centre flag, how many cost
    // objects it configures and the one when exactly one is.
    OwnedQuery Q_ContaContabil { this, QStringLiteral("Q_ContaContabil") };

    int plano_contas_unificado = 0;

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    // Fills and locks, opens or clears the line's cost object from the account's configuration.
    void verifica_conta_contabil(double codigoEmpenho);
    // The objects the account configures, as last read (0 before any).
    int objetosConfigurados() const;
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void b_objetoClick(ui::Component* Sender);
    void b_empenhoClick(ui::Component* Sender);
    void btn_historicoClick(ui::Component* Sender);
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

private:
    TF_Titulo_Pagar_Detalhe& m_detalhe;
    db::Dataset& linha() const;
    double empresa() const;
    bool unificado() const { return plano_contas_unificado == 1; }
    void montaTela();
    // The objects and accounts the exits accept, for the look-ups and the exits alike.
    QStringList sqlObjetos() const;
    QStringList sqlEmpenhos() const;
    QVariant pesquisa(const QStringList& sql, int resultado, int campo);
    // A value chosen in a look-up into the line's column, then that edit's exit rule; nothing when
    // the look-up was cancelled (a null value).
    void escolhe(const QVariant& escolha, const char* campo,
        void (TF_Titulo_Pagar_Detalhe_Custo::*saida)(ui::Component*));
    void contaDePostagem();
};
