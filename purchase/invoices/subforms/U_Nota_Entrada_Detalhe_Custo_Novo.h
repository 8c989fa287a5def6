#pragma once

// "Detalhes Distribuição Financeira": the record form of one row of an invoice's financial
// distribution, over the detail form's Q_DistribuicaoCusto. The row names a commitment (in the
// unified chart of accounts, a leaf ledger account), a cost object and a ledger account; which
// cost object the account takes follows from the account, and the value shown beside the totals.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
private:
    TF_Nota_Entrada_Detalhe_Novo& m_detalhe;

public:
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Label Label2 { this, QStringLiteral("Label2"), &GroupBox1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &GroupBox1 };
    ui::SpeedButton b_empenho { this, QStringLiteral("b_empenho"), &GroupBox1 };
    ui::DBText DBText2 { this, QStringLiteral("DBText2"), &GroupBox1 };
    ui::Label Label1 { this, QStringLiteral("Label1"), &GroupBox1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &GroupBox1 };
    ui::SpeedButton b_ObjetoCusto { this, QStringLiteral("b_ObjetoCusto"), &GroupBox1 };
    ui::DBText DBText1 { this, QStringLiteral("DBText1"), &GroupBox1 };
    ui::Panel Panel1 { this, QStringLiteral("Panel1"), &GroupBox1 };
    ui::Label Label3 { this, QStringLiteral("Label3"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::SpeedButton b_ContaContabil { this, QStringLiteral("b_ContaContabil"), &Panel1 };
    ui::DBText DBText3 { this, QStringLiteral("DBText3"), &Panel1 };
    ui::Panel Panel2 { this, QStringLiteral("Panel2") };
    ui::Label Label4 { this, QStringLiteral("Label4"), &Panel2 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel2 };
    ui::Label Label5 { this, QStringLiteral("Label5"), &Panel2 };
    ui::DBText DBText4 { this, QStringLiteral("DBText4"), &Panel2 };
    ui::Label Label6 { this, QStringLiteral("Label6"), &Panel2 };
    ui::DBText DBText5 { this, QStringLiteral("DBText5"), &Panel2 };

    // The commitment's ledger account in the unified chart: its cost-centre flag, how many cost
    // objects it links and the one when it links exactly one.
    OwnedQuery Q_ContaContabil { this, QStringLiteral("Q_ContaContabil") };
    // The ledger account of a commitment in the separate mode; for an invoice with related documents
    // it takes the text of Q_ConsultaContaReferenciada.
    OwnedQuery Q_ConsultaConta { this, QStringLiteral("Q_ConsultaConta") };
    OwnedQuery Q_ConsultaContaReferenciada { this, QStringLiteral("Q_ConsultaContaReferenciada") };

    // The system parameter, read at each show: 1 the unified chart of accounts.
    int plano_contas_unificado = 0;
    // While clear the commitment, cost-object and account exits do nothing; the first show sets it,
    // the detail form's modify clears it.
    bool vchecaFormShow = false;
    // The commitment when its edit was left and when it was entered (0 for none).
    double new_conta = 0;
    double old_conta = 0;
    // The plain text of Q_ConsultaConta.
    QStringList v_ConsultaConta;

    TF_Nota_Entrada_Detalhe_Custo_Novo(ui::Component* AOwner, TF_Nota_Entrada_Detalhe_Novo& detalhe);

    void FormShow(ui::Component* Sender);
    // Fills, locks or clears the row's cost object from the commitment's account (unified chart).
    void verifica_conta_contabil(double codigoEmpenho);
    void b_empenhoClick(ui::Component* Sender);
    void b_ObjetoCustoClick(ui::Component* Sender);
    void b_ContaContabilClick(ui::Component* Sender);
    void DBEdit2Enter(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // Saves the row and inserts the next one, while something is left to distribute.
    void B_NovoClick(ui::Component* Sender);

    // The invoice's situation, company and key, and its reference kind.
    QString situacaoNota() const;
    double empresa() const;
    double chaveNota() const;
    int referenciada() const;

private:
    db::Dataset& linha() const;
    double codigoEmpenho() const;
    bool unificado() const { return plano_contas_unificado != 0; }
    void montaTela();
    void montaConsultas();
    // The commitments the user may choose (unified or separate text), and those of a code.
    QStringList sqlEmpenhos() const;
    // The cost objects the user may choose; `ativos` leaves the inactive ones out.
    QStringList sqlObjetosCusto(bool ativos) const;
    bool restringePelaConta() const;
    // The look-up over the module's word-search dialog with its values bound; null when cancelled.
    QVariant pesquisa(const QStringList& sql, int resultado, int campo, const QVariantMap& parametros);
    void escolhe(const QVariant& valor, const char* campo,
        void (TF_Nota_Entrada_Detalhe_Custo_Novo::*saida)(ui::Component*));
    void consultaConta();
    QVariantMap parametrosNota() const;
};
