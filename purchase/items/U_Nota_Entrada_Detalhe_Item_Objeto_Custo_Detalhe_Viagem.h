#pragma once

// The record dialog of one distribution row when the invoice's category works with trip expenses:
// besides value, ledger account and cost object, the row names a trip, one of its vehicles, a
// quantity and whether the expense is deducted from the trip advance and from the driver's
// commission. An account the company marks for automatic deduction ticks the commission deduction.

#include <QString>
#include <QVariant>

#include "framework/C_DetailGrid2.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "purchase/items/LinhasDespesaViagem.h"

namespace contas_distribuicao {
struct ContaContabil;
}

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem : public TF_DetailGrid2 {
private:
    LinhasDespesaViagem& m_linhas;

public:
    ui::Panel PNtopo { this, QStringLiteral("PNtopo") };
    ui::Label LabelDistribuido { this, QStringLiteral("LabelDistribuido"), &PNtopo };
    ui::DBText DBTextDistribuido { this, QStringLiteral("DBTextDistribuido"), &PNtopo };
    ui::Label LabelADistribuir { this, QStringLiteral("LabelADistribuir"), &PNtopo };
    ui::DBText DBTextADistribuir { this, QStringLiteral("DBTextADistribuir"), &PNtopo };
    ui::Label LabelValor { this, QStringLiteral("LabelValor"), &PNtopo };
    ui::DBEdit DBEditValor { this, QStringLiteral("DBEditValor"), &PNtopo };

    ui::Panel PanelDestino { this, QStringLiteral("PanelDestino") };
    ui::Label LabelViagem { this, QStringLiteral("LabelViagem"), &PanelDestino };
    ui::DBEdit DBEditViagem { this, QStringLiteral("DBEditViagem"), &PanelDestino };
    ui::SpeedButton b_viagem { this, QStringLiteral("b_viagem"), &PanelDestino };
    ui::Label LabelDescricaoViagem { this, QStringLiteral("LabelDescricaoViagem"), &PanelDestino };
    ui::Label LabelBem { this, QStringLiteral("LabelBem"), &PanelDestino };
    ui::DBEdit DBEditBem { this, QStringLiteral("DBEditBem"), &PanelDestino };
    ui::SpeedButton b_bem { this, QStringLiteral("b_bem"), &PanelDestino };
    ui::DBText DBTextBem { this, QStringLiteral("DBTextBem"), &PanelDestino };
    ui::Label LabelConta { this, QStringLiteral("LabelConta"), &PanelDestino };
    ui::DBEdit DBEditConta { this, QStringLiteral("DBEditConta"), &PanelDestino };
    ui::SpeedButton b_conta { this, QStringLiteral("b_conta"), &PanelDestino };
    ui::DBText DBTextConta { this, QStringLiteral("DBTextConta"), &PanelDestino };
    ui::Label LabelObjetoCusto { this, QStringLiteral("LabelObjetoCusto"), &PanelDestino };
    ui::DBEdit DBEditObjetoCusto { this, QStringLiteral("DBEditObjetoCusto"), &PanelDestino };
    ui::SpeedButton b_objeto_custo { this, QStringLiteral("b_objeto_custo"), &PanelDestino };
    ui::DBText DBTextObjetoCusto { this, QStringLiteral("DBTextObjetoCusto"), &PanelDestino };
    ui::Label LabelQuantidade { this, QStringLiteral("LabelQuantidade"), &PanelDestino };
    ui::DBEdit DBEditQuantidade { this, QStringLiteral("DBEditQuantidade"), &PanelDestino };
    ui::GroupBox GroupBoxDespesa { this, QStringLiteral("GroupBoxDespesa"), &PanelDestino };
    ui::DBCheckBox cbDescontarAdiantamento { this, QStringLiteral("cbDescontarAdiantamento"),
        &GroupBoxDespesa };
    ui::DBCheckBox cbDeduzirComissao { this, QStringLiteral("cbDeduzirComissao"), &GroupBoxDespesa };

    // Set by the distribution page before opening: true shows an existing row read-only.
    bool ModoConsulta = false;
    int plano_contas_unificado = 0;
    // The account the automatic deduction last handled on the row being shown.
    QString v_codigo_conta_contabil_old;

    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
        ui::Component* AOwner, LinhasDespesaViagem& linhas);

    virtual void FormShow(ui::Component* Sender);
    void verifica_conta_contabil(const QString& codigoEmpenho);
    void Atualiza_Valores();
    bool UsuarioDeducaoAutomatica(double empresa);
    bool ContaDeducaoAutomatica(double codigoContaContabil);
    void PreencheObjetoCustoEquipamento();
    // The asset code of the fleet equipment the vehicle look-up lists; empty when it has none.
    static QString CodigoBemEquipamento(const QVariant& codigoEquipamento);

    void DBEditViagemExit(ui::Component* Sender);
    void DBEditBemExit(ui::Component* Sender);
    void b_bemClick(ui::Component* Sender);
    void b_viagemClick(ui::Component* Sender);
    void b_contaClick(ui::Component* Sender);
    void b_objeto_custoClick(ui::Component* Sender);
    // F3 in the vehicle and account edits, and in the cost object's while its look-up is enabled.
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DBEditContaEnter(ui::Component* Sender);
    void DBEditContaExit(ui::Component* Sender);
    void DBEditObjetoCustoExit(ui::Component* Sender);
    void ValorExit(ui::Component* Sender);
    virtual void B_NovoClick(ui::Component* Sender);
    // A check that failed: warns, moves the focus to the field concerned and stops the step.
    [[noreturn]] static void recusaCampo(const QString& mensagem, ui::Control& foco);

protected:
    // For a dialog of another form over the same kind of row.
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem(
        ui::Component* AOwner, LinhasDespesaViagem& linhas, const QString& className);

    db::Dataset& linha() const;
    // The asset, account and travel controls a trip that is not valid disables.
    virtual void habilitaViagem(bool sim);
    // An asset code no asset has: warns and stops.
    [[noreturn]] virtual void recusaBem();
    // The account exit found the account and wrote its description.
    virtual void contaAceita(const contas_distribuicao::ContaContabil& conta);
    // The key the automatic-deduction accounts are listed by: the ledger account's own key.
    virtual double chaveDeducao(
        const contas_distribuicao::ContaContabil& contabil, const QString& conta) const;

private:
    double m_ativarDeducaoComissao = 0;
    // The row's account and its description when the account edit was entered.
    QVariant m_contaAnterior;
    QVariant m_descricaoContaAnterior;

    void montaTela();
    // False when the person declined the question: the account went back to what it was.
    bool confirmaDeducao(const QString& conta);
    void foca(ui::Control& primeiro, ui::Control& segundo);
};
