#pragma once

// The tab "Patrimônio" of the item form: the asset data of the item (code, description, category
// with its depreciation, brand and model, the general location, complement, aggregate asset) and
// the series and plate of each unit. How the tab works follows the entry category's operation of
// asset control: "A" and "T" generate new assets from an initial code, "R" points to one existing
// asset. The rules that need no window are BensItemEntrada's.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "purchase/items/ContextoItemNota.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class PaginaPatrimonioItem {
private:
    ui::Form& m_dono;
    ContextoItemNota& m_nota;
    db::DataSource& m_item;

public:
    // The asset's identity, category, brand and model, above the asset sub-tabs.
    ui::Panel PanelBem { &m_dono, QStringLiteral("PanelBem") };
    ui::Label LabelCodigoBem { &m_dono, QStringLiteral("LabelCodigoBem"), &PanelBem };
    ui::DBEdit DBEditCodigoBemInicial { &m_dono, QStringLiteral("DBEditCodigoBemInicial"), &PanelBem };
    ui::DBEdit DBEditCodigoBem { &m_dono, QStringLiteral("DBEditCodigoBem"), &PanelBem };
    ui::SpeedButton b_bem { &m_dono, QStringLiteral("b_bem"), &PanelBem };
    ui::Label LabelDescricaoBem { &m_dono, QStringLiteral("LabelDescricaoBem"), &PanelBem };
    ui::DBEdit DBEditDescricaoBem { &m_dono, QStringLiteral("DBEditDescricaoBem"), &PanelBem };
    ui::Label LabelAcumulada { &m_dono, QStringLiteral("LabelAcumulada"), &PanelBem };
    ui::DBEdit DBEditDepreciacaoAcumulada { &m_dono, QStringLiteral("DBEditDepreciacaoAcumulada"),
        &PanelBem };
    ui::Panel PanelCategoriaBem { &m_dono, QStringLiteral("PanelCategoriaBem"), &PanelBem };
    ui::Label LabelCategoriaBem { &m_dono, QStringLiteral("LabelCategoriaBem"), &PanelCategoriaBem };
    ui::DBEdit DBEditCategoriaBem { &m_dono, QStringLiteral("DBEditCategoriaBem"), &PanelCategoriaBem };
    ui::SpeedButton b_categoria_bem { &m_dono, QStringLiteral("b_categoria_bem"), &PanelCategoriaBem };
    ui::DBText DBTextDescCategoria { &m_dono, QStringLiteral("DBTextDescCategoria"), &PanelCategoriaBem };
    ui::Label LabelMarcaBem { &m_dono, QStringLiteral("LabelMarcaBem"), &PanelCategoriaBem };
    ui::DBEdit DBEditMarcaBem { &m_dono, QStringLiteral("DBEditMarcaBem"), &PanelCategoriaBem };
    ui::SpeedButton b_marca_bem { &m_dono, QStringLiteral("b_marca_bem"), &PanelCategoriaBem };
    ui::DBText DBTextDescMarca { &m_dono, QStringLiteral("DBTextDescMarca"), &PanelCategoriaBem };
    ui::Label LabelModeloBem { &m_dono, QStringLiteral("LabelModeloBem"), &PanelCategoriaBem };
    ui::DBEdit DBEditModeloBem { &m_dono, QStringLiteral("DBEditModeloBem"), &PanelCategoriaBem };
    ui::SpeedButton b_modelo_bem { &m_dono, QStringLiteral("b_modelo_bem"), &PanelCategoriaBem };
    ui::DBText DBTextDescModelo { &m_dono, QStringLiteral("DBTextDescModelo"), &PanelCategoriaBem };
    ui::Panel PanelBaseDepreciacao { &m_dono, QStringLiteral("PanelBaseDepreciacao"), &PanelBem };
    ui::Label LabelBaseDepreciacao { &m_dono, QStringLiteral("LabelBaseDepreciacao"), &PanelBaseDepreciacao };
    ui::DBEdit DBEditBaseDepreciacao { &m_dono, QStringLiteral("DBEditBaseDepreciacao"),
        &PanelBaseDepreciacao };

    // Sub-tab "Depreciação".
    ui::Panel PanelDepreciacao { &m_dono, QStringLiteral("PanelDepreciacao") };
    ui::Label LabelTaxaDepreciacao { &m_dono, QStringLiteral("LabelTaxaDepreciacao"), &PanelDepreciacao };
    ui::DBEdit DBEditTaxaDepreciacao { &m_dono, QStringLiteral("DBEditTaxaDepreciacao"), &PanelDepreciacao };
    ui::Label LabelVidaUtil { &m_dono, QStringLiteral("LabelVidaUtil"), &PanelDepreciacao };
    ui::DBEdit DBEditVidaUtil { &m_dono, QStringLiteral("DBEditVidaUtil"), &PanelDepreciacao };

    // Sub-tab "Geral" of "Localização".
    ui::Panel PanelGeral { &m_dono, QStringLiteral("PanelGeral") };
    ui::Panel PanelObjetoCustoBem { &m_dono, QStringLiteral("PanelObjetoCustoBem"), &PanelGeral };
    ui::Label LabelObjetoCustoBem { &m_dono, QStringLiteral("LabelObjetoCustoBem"), &PanelObjetoCustoBem };
    ui::DBEdit DBEditObjetoCustoBem { &m_dono, QStringLiteral("DBEditObjetoCustoBem"), &PanelObjetoCustoBem };
    ui::SpeedButton b_objeto_custo_bem { &m_dono, QStringLiteral("b_objeto_custo_bem"),
        &PanelObjetoCustoBem };
    ui::DBText DBTextDescObjetoCusto { &m_dono, QStringLiteral("DBTextDescObjetoCusto"),
        &PanelObjetoCustoBem };
    ui::Label LabelLocalBem { &m_dono, QStringLiteral("LabelLocalBem"), &PanelGeral };
    ui::DBEdit DBEditLocalBem { &m_dono, QStringLiteral("DBEditLocalBem"), &PanelGeral };
    ui::SpeedButton b_local_bem { &m_dono, QStringLiteral("b_local_bem"), &PanelGeral };
    ui::DBText DBTextDescLocal { &m_dono, QStringLiteral("DBTextDescLocal"), &PanelGeral };
    ui::Label LabelResponsavelBem { &m_dono, QStringLiteral("LabelResponsavelBem"), &PanelGeral };
    ui::DBEdit DBEditResponsavelBem { &m_dono, QStringLiteral("DBEditResponsavelBem"), &PanelGeral };
    ui::SpeedButton b_responsavel_bem { &m_dono, QStringLiteral("b_responsavel_bem"), &PanelGeral };
    ui::Label LabelObservacaoLocal { &m_dono, QStringLiteral("LabelObservacaoLocal"), &PanelGeral };
    ui::DBMemo DBMemoObservacaoLocal { &m_dono, QStringLiteral("DBMemoObservacaoLocal"), &PanelGeral };

    // Sub-tabs "Complemento" and "Agregado".
    ui::DBMemo DBMemoComplementoBem { &m_dono, QStringLiteral("DBMemoComplementoBem") };
    ui::Panel PanelAgregado { &m_dono, QStringLiteral("PanelAgregado") };
    ui::Label LabelAgregado { &m_dono, QStringLiteral("LabelAgregado"), &PanelAgregado };
    ui::DBEdit DBEditAgregado { &m_dono, QStringLiteral("DBEditAgregado"), &PanelAgregado };
    ui::SpeedButton b_agregado { &m_dono, QStringLiteral("b_agregado"), &PanelAgregado };
    ui::DBText DBTextDescAgregado { &m_dono, QStringLiteral("DBTextDescAgregado"), &PanelAgregado };

    // Sub-tab "Série e Placa (Registro)": one row per unit, never added nor removed here.
    ui::DBGrid DBGridSeriePlaca { &m_dono, QStringLiteral("DBGridSeriePlaca") };
    OwnedQuery Q_SeriePlaca { &m_dono, QStringLiteral("Q_SeriePlaca") };
    db::UpdateSQL UPD_SeriePlaca;
    db::DataSource DS_SeriePlaca { &Q_SeriePlaca };
    OwnedQuery Q_Bem { &m_dono, QStringLiteral("Q_Bem") };

    // The initial code when the form was shown, and the code last entered.
    QString codBemOld;
    QString codBemNew;

    PaginaPatrimonioItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item);

    // The tab arranged by the category's operation, once the form has read the category.
    void Arranja();
    // Reads the item's series-and-plate rows again.
    void AbreSeriePlaca();

    // The focus enters the tab on a new item: the item is saved first.
    void EntraPatrimonio(ui::Component* Sender);
    void DBEditCodigoBemInicialEnter(ui::Component* Sender);
    void DBEditCodigoBemInicialExit(ui::Component* Sender);
    void DBEditCodigoBemExit(ui::Component* Sender);
    void b_bemClick(ui::Component* Sender);
    void DBEditCategoriaBemExit(ui::Component* Sender);
    void DBEditTaxaDepreciacaoExit(ui::Component* Sender);
    void DBEditMarcaBemExit(ui::Component* Sender);
    void DBEditModeloBemExit(ui::Component* Sender);
    void DBEditObjetoCustoBemExit(ui::Component* Sender);
    void DBEditLocalBemExit(ui::Component* Sender);
    void DBEditAgregadoExit(ui::Component* Sender);
    void b_categoria_bemClick(ui::Component* Sender);
    void b_marca_bemClick(ui::Component* Sender);
    void b_modelo_bemClick(ui::Component* Sender);
    void b_objeto_custo_bemClick(ui::Component* Sender);
    void b_local_bemClick(ui::Component* Sender);
    void b_responsavel_bemClick(ui::Component* Sender);
    void b_agregadoClick(ui::Component* Sender);
    // The person chose another asset sub-tab.
    void PageControlBemChange(ui::Component* Sender);

private:
    // A save made from the tab moves the focus away and back, which runs the tab's enter and the
    // focused edit's exit again: those runs are skipped.
    bool m_gravando = false;

    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    db::Dataset& item() const;
    bool emEdicao() const;
    db::Field* campo(const char* nome) const;
    QString texto(const char* nome) const;
    bool fechada() const;

    void montaTela();
    void ligaCampos();
    void ligaHandlers();
    void montaDatasets();
    void arranjaPorOperacao(bool aquisicao, bool transferencia, bool retorno);
    void arranjaDepreciacao(bool mostraCategoria);
    // Reads an asset by its code into Q_Bem; false when there is none.
    bool leBem(const QVariant& codigo);
    // The shared word-search lookup: the chosen column into the field, then the field's exit.
    void pesquisa(ui::DBEdit& campo, const QString& sql, int coluna, int padrao,
        void (PaginaPatrimonioItem::*saida)(ui::Component*));
};
