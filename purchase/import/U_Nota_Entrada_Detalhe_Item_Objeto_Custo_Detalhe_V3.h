#pragma once

// Completes one new travel-expense row of the mapping form's financial distribution: value, trip,
// asset, account with its cost object, quantity and the two travel flags, all edited in place on
// the row being inserted. Accepting leaves the row in insertion for the add to post; leaving, or
// closing the window, cancels it. Nothing is written to the database here.

#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

namespace mapeamento {

// The mapping form's distribution rows as the trip-expense dialog reads them: the row carries its
// own totals, and the accounts are those of the form's company.
class LinhasDistribuicaoMapeamento : public LinhasDespesaViagem {
private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m_form;

public:
    explicit LinhasDistribuicaoMapeamento(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form)
        : m_form(form)
    {
    }
    db::Dataset& LinhasViagem() const override;
    db::DataSource& FonteLinhasViagem() override;
    db::DataSource& FonteTotaisViagem() override;
    double EmpresaViagem() const override;
    void AtualizaTotaisViagem() override { }
    bool SaldoViagemEsgotado() const override { return false; }
};

} // namespace mapeamento

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3
    : private mapeamento::LinhasDistribuicaoMapeamento,
      public TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem {
public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(
        ui::Component* AOwner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& form);

    // True once the row was completed by "&Grava".
    bool Aceito() const { return m_aceito; }

    void FormShow(ui::Component* Sender) override;
    void B_NovoClick(ui::Component* Sender) override;
    void B_GravaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender);

protected:
    void habilitaViagem(bool sim) override;
    [[noreturn]] void recusaBem() override;
    void contaAceita(const contas_distribuicao::ContaContabil& conta) override;
    // The mapping form's deduction accounts are listed by the commitment code.
    double chaveDeducao(
        const contas_distribuicao::ContaContabil& contabil, const QString& conta) const override;

private:
    bool m_aceito = false;
};
