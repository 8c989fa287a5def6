#pragma once

// The tab "Distribuição Financeira" of the item form: the rows that split the item's value over
// ledger accounts, cost objects, assets, service orders and trips. A row is stored in its own
// transaction as soon as its dialog saves it. How much is left is SaldoDistribuicaoItem's rule.

#include <memory>
#include <vector>

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/items/ContextoItemNota.h"
#include "purchase/items/LinhasDespesaViagem.h"
#include "purchase/items/SaldoDistribuicaoItem.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;

class PaginaDistribuicaoItem : public LinhasDespesaViagem {
private:
    ui::Form& m_dono;
    ContextoItemNota& m_nota;
    db::DataSource& m_item;
    // The grid's menu of the item form.
    ui::PopupMenu& menu() const;

public:
    ui::Panel PanelDistribuicao { &m_dono, QStringLiteral("PanelDistribuicao") };
    ui::SpeedButton b_add_obj_custo_empenho { &m_dono, QStringLiteral("b_add_obj_custo_empenho"),
        &PanelDistribuicao };
    ui::SpeedButton b_modify_obj_custo_empenho { &m_dono, QStringLiteral("b_modify_obj_custo_empenho"),
        &PanelDistribuicao };
    ui::SpeedButton b_exc_obj_custo_empenho { &m_dono, QStringLiteral("b_exc_obj_custo_empenho"),
        &PanelDistribuicao };
    ui::SpeedButton btnDespesa { &m_dono, QStringLiteral("btnDespesa"), &PanelDistribuicao };
    ui::Label Label28 { &m_dono, QStringLiteral("Label28"), &PanelDistribuicao };
    ui::Edit Edit2 { &m_dono, QStringLiteral("Edit2"), &PanelDistribuicao };
    ui::SpeedButton SpeedButton1 { &m_dono, QStringLiteral("SpeedButton1"), &PanelDistribuicao };
    ui::Label Label29 { &m_dono, QStringLiteral("Label29"), &PanelDistribuicao };
    ui::SpeedButton SpeedButton2 { &m_dono, QStringLiteral("SpeedButton2"), &PanelDistribuicao };
    ui::MenuItem Despesa1 { &m_dono, QStringLiteral("Despesa1"), &menu() };
    ui::Grid cxGridDistribuicao { &m_dono, QStringLiteral("cxGridDistribuicao") };
    ui::GridDBTableView cxGridDistribuicaoDBTableView1 { &m_dono,
        QStringLiteral("cxGridDistribuicaoDBTableView1"), &cxGridDistribuicao };
    ui::GridDBColumn colObjetoCusto { &m_dono, QStringLiteral("colObjetoCusto"),
        &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colDescricaoObjetoCusto { &m_dono, QStringLiteral("colDescricaoObjetoCusto"),
        &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colEmpenho { &m_dono, QStringLiteral("colEmpenho"), &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colDescricaoEmpenho { &m_dono, QStringLiteral("colDescricaoEmpenho"),
        &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colBem { &m_dono, QStringLiteral("colBem"), &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colValor { &m_dono, QStringLiteral("colValor"), &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colQtdeCombustivel { &m_dono, QStringLiteral("colQtdeCombustivel"),
        &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colKmAtual { &m_dono, QStringLiteral("colKmAtual"), &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colOS { &m_dono, QStringLiteral("colOS"), &cxGridDistribuicaoDBTableView1 };
    ui::GridDBColumn colQtdeOS { &m_dono, QStringLiteral("colQtdeOS"), &cxGridDistribuicaoDBTableView1 };

    db::UpdateSQL UPD_Objeto_Custo_Empenho;
    db::DataSource DS_Objeto_Custo_Empenho;
    // The expenses linked to the current row; not empty for a row that came from a trip expense.
    OwnedQuery Q_Viagem_Despesa { &m_dono, QStringLiteral("Q_Viagem_Despesa") };
    // VALOR_DISTRIBUIDO and A_DISTRIBUIR of the item; AbreTotalCusto computes them again.
    db::MemoryDataset Q_Total_Custo;
    db::DataSource DS_Total_Custo { &Q_Total_Custo };

    // The category works with trip expenses (read when the form comes up).
    bool UtilizaDespesaViagem = false;

    PaginaDistribuicaoItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item);
    ~PaginaDistribuicaoItem() override;

    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    ContextoItemNota& nota() const { return m_nota; }
    db::Dataset& item() const;
    db::Query& rows() const;
    // A column of the entry category; 0 when null or absent.
    double categoria(const char* coluna) const;
    double cabecalho(const char* coluna) const;

    // The item's rows, totals and expense links, read again; the tab's columns.
    void Abre();
    void AbreTotalCusto();
    SaldoDistribuicaoItem Saldo() const;
    // The material belongs to the fuel group of the invoice's company.
    bool MaterialFamiliaCombustivel();
    void TabSheet2Show();
    // The dialogs, created on first use and kept while the item form lives.
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& DialogoObjetoCusto();
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem& DialogoViagem();

    // The trip-expense dialog's rows: this item's distribution and the invoice's company.
    db::Dataset& LinhasViagem() const override;
    db::DataSource& FonteLinhasViagem() override { return DS_Objeto_Custo_Empenho; }
    db::DataSource& FonteTotaisViagem() override { return DS_Total_Custo; }
    double EmpresaViagem() const override { return cabecalho("CODIGO_EMPRESA"); }
    void AtualizaTotaisViagem() override { AbreTotalCusto(); }
    bool SaldoViagemEsgotado() const override;

    void b_add_obj_custo_empenhoClick(ui::Component* Sender);
    void b_modify_obj_custo_empenhoClick(ui::Component* Sender);
    void b_exc_obj_custo_empenhoClick(ui::Component* Sender);
    void btnDespesaClick(ui::Component* Sender);
    void Edit2Exit(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void Edit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void SpeedButton2Click(ui::Component* Sender);
    // The person's click on "Aplicação Direta"; runs the item form's check by material type.
    void cbTipoAplicacaoClick();
    // Saves the item (its checks included) and puts it back into edit; a refusal passes on.
    void GravaItem();

    // The row's checks before it is stored; a refusal tells why and aborts silently.
    void VerificaLinha(db::Dataset& linha);

private:
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo> m_objetoCusto;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem> m_viagem;
    // The expenses of the row being deleted, freed inside the delete's transaction.
    std::vector<double> m_despesasExcluidas;

    void montaTela();
    void montaDatasets();
    void novaLinha(db::Dataset& linha);
    void liberaDespesas();
    void habilitaMaterial();
    // The sum of the item's stored rows but the one of that key.
    text::Decimal somaOutrasLinhas(double chave) const;
    void verificaBem(db::Dataset& linha);
    void verificaPlanoUnificado(db::Dataset& linha);
    void verificaFrotas(db::Dataset& linha);
    void verificaManutencao(db::Dataset& linha);
};
