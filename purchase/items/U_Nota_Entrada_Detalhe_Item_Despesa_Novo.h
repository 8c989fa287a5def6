/*
 * Declares a modal-style picker built on the entry grid: a filter bar picks which expenses are
 * listed, the grid carries the tick column, and the footer holds the bulk tick buttons and the
 * total. Searching, ticking and charging all work on the one query behind the grid, so the total
 * and the charge see the same rows. The page that receives the distribution rows is handed in by
 * the caller and kept by reference.
 */
#pragma once

// The trip expenses of the invoice's supplier that no item took yet: the person ticks some and each
// ticked expense becomes a distribution row of the item being edited, linked back to the expense so
// that it is not offered again. The whole charge is one transaction.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

// A forward declaration is enough because this header only names the type through a reference,
// which keeps the page's own header out of every includer.
class PaginaDistribuicaoItem;

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
private:
    // Not owned: the page must outlive this form. Being a reference, it is bound in the
    // constructor and can't be changed to another page later.
    PaginaDistribuicaoItem& m_pagina;

public:
    ui::SpeedButton btnGravar { this, QStringLiteral("btnGravar"), &ToolBar1 };
    ui::SpeedButton btnLocalizar { this, QStringLiteral("btnLocalizar"), &ToolBar1 };
    ui::Panel PanelFiltro { this, QStringLiteral("PanelFiltro") };
    ui::Label LabelCampo { this, QStringLiteral("LabelCampo"), &PanelFiltro };
    ui::ComboBox ComboCampo { this, QStringLiteral("ComboCampo"), &PanelFiltro };
    ui::Label LabelOperador { this, QStringLiteral("LabelOperador"), &PanelFiltro };
    ui::ComboBox ComboBox2 { this, QStringLiteral("ComboBox2"), &PanelFiltro };
    ui::Label LabelConteudo { this, QStringLiteral("LabelConteudo"), &PanelFiltro };
    ui::Edit edPesquisa { this, QStringLiteral("edPesquisa"), &PanelFiltro };

    // Declared before ds_ViagemDespesa, whose initializer takes its address. Members are destroyed
    // in reverse order, so the data source goes away before the query it points to.
    OwnedQuery Q_ViagemDespesa { this, QStringLiteral("Q_ViagemDespesa") };
    // Has no initializer, unlike its neighbours, so the declaration itself ties it to no owner or
    // query.
    db::UpdateSQL UpdateSQL1;
    db::DataSource ds_ViagemDespesa { &Q_ViagemDespesa };

    // The grid, its view and the columns must stay in this order, since each one is passed to the
    // next as its parent while the members are being constructed.
    ui::Grid grdClientes { this, QStringLiteral("grdClientes") };
    ui::GridDBBandedTableView grdClientesDBBandedTableView1 { this,
        QStringLiteral("grdClientesDBBandedTableView1"), &grdClientes };
    ui::GridDBBandedColumn colSelecionado { this, QStringLiteral("colSelecionado"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colViagem { this, QStringLiteral("colViagem"), &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colCodVeiculo { this, QStringLiteral("colCodVeiculo"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colDescricaoVeiculo { this, QStringLiteral("colDescricaoVeiculo"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colConta { this, QStringLiteral("colConta"), &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colDescricaoConta { this, QStringLiteral("colDescricaoConta"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colCodObjetoCusto { this, QStringLiteral("colCodObjetoCusto"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colDescricaoObjetoCusto { this, QStringLiteral("colDescricaoObjetoCusto"),
        &grdClientesDBBandedTableView1 };
    ui::GridDBBandedColumn colValorDespesa { this, QStringLiteral("colValorDespesa"),
        &grdClientesDBBandedTableView1 };

    ui::Panel PanelRodape { this, QStringLiteral("PanelRodape") };
    ui::SpeedButton btnMarcarTodosImportar { this, QStringLiteral("btnMarcarTodosImportar"), &PanelRodape };
    ui::SpeedButton btnDesmarcarTodosImportar { this, QStringLiteral("btnDesmarcarTodosImportar"),
        &PanelRodape };
    ui::SpeedButton btnInverterTodosImportar { this, QStringLiteral("btnInverterTodosImportar"),
        &PanelRodape };
    ui::Label LabelTotal { this, QStringLiteral("LabelTotal"), &PanelRodape };
    ui::Label lblTotal { this, QStringLiteral("lblTotal"), &PanelRodape };

    // The page comes by non-const reference, so a null page can't be passed and the form is free
    // to change it.
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* AOwner, PaginaDistribuicaoItem& pagina);
    ~TF_Nota_Entrada_Detalhe_Item_Despesa_Novo() override;

    void FormShow(ui::Component* Sender) override;
    void btnLocalizarClick(ui::Component* Sender);
    void edPesquisaExit(ui::Component* Sender);
    void btnMarcarTodosImportarClick(ui::Component* Sender);
    void btnDesmarcarTodosImportarClick(ui::Component* Sender);
    void btnInverterTodosImportarClick(ui::Component* Sender);
    void btnGravarClick(ui::Component* Sender);
    // The sum of the ticked expenses.
    text::Decimal TotalSelecionado();
    // The comparison text of one operator of "Operador" against the bound value :VALOR_PESQUISA.
    static QString Predicado(const QString& operador, const QString& campo);

private:
    // Text kept by the form itself, so it survives whatever is later assigned to the query's SQL.
    QString m_sqlInicial;

    void montaTela();
    void montaDataset();
    // `marca`: 1 ticks, 0 unticks, -1 inverts.
    void marca(int marca);
    void mostraTotal();
    // Field, operator and value arrive separately: Predicado turns the first two into text, while
    // the value is bound and never becomes part of the SQL text there.
    void pesquisa(const QString& campo, const QString& operador, const QVariant& valor);
    // Takes a single key, so charging several ticked expenses means one call for each of them.
    void lancaDespesa(double chave);
};
