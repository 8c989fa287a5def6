#pragma once

// The split of an item's purchase quantity over cost objects (sub-tab "Objeto Custo" of the asset
// location): one row per cost object with the number of the item's assets that serve it, written
// to NORVA_FIS.LOCALIZACAO_BEM as soon as a row is posted or deleted. At the close of the item the
// assets take the cost objects of the rows (RegrasItemEntrada::DistribuiObjetoCustoBens).

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class PaginaLocalizacaoBens {
private:
    ui::Form& m_dono;
    db::DataSource& m_item;

public:
    // Placed on the sub-tab by the item form.
    ui::Panel PanelObjetoCusto { &m_dono, QStringLiteral("PanelObjetoCusto") };
    ui::Panel PanelBotoesObjetoCusto { &m_dono, QStringLiteral("PanelBotoesObjetoCusto"), &PanelObjetoCusto };
    ui::SpeedButton B_AdicionaObjetoCusto { &m_dono, QStringLiteral("B_AdicionaObjetoCusto"),
        &PanelBotoesObjetoCusto };
    ui::SpeedButton B_ExcluiObjetoCusto { &m_dono, QStringLiteral("B_ExcluiObjetoCusto"),
        &PanelBotoesObjetoCusto };
    ui::Grid GridObjetoCusto { &m_dono, QStringLiteral("GridObjetoCusto"), &PanelObjetoCusto };
    ui::GridDBTableView view_ObjetoCusto { &m_dono, QStringLiteral("view_ObjetoCusto"), &GridObjetoCusto };
    ui::GridDBColumn view_ObjetoCustoCODIGO_OBJETO_CUSTO { &m_dono,
        QStringLiteral("view_ObjetoCustoCODIGO_OBJETO_CUSTO"), &view_ObjetoCusto };
    ui::GridDBColumn view_ObjetoCustoDESCRICAO { &m_dono, QStringLiteral("view_ObjetoCustoDESCRICAO"),
        &view_ObjetoCusto };
    ui::GridDBColumn view_ObjetoCustoQUANTIDADE { &m_dono, QStringLiteral("view_ObjetoCustoQUANTIDADE"),
        &view_ObjetoCusto };
    ui::ButtonEditProperties PesquisaObjetoCusto;
    ui::PopupMenu PopupObjetoCusto { &m_dono, QStringLiteral("PopupObjetoCusto") };
    ui::MenuItem AdicionaObjetoCusto1 { &m_dono, QStringLiteral("AdicionaObjetoCusto1"), &PopupObjetoCusto };
    ui::MenuItem ExcluiObjetoCusto1 { &m_dono, QStringLiteral("ExcluiObjetoCusto1"), &PopupObjetoCusto };

    OwnedQuery Q_Localizacao_Bem { &m_dono, QStringLiteral("Q_Localizacao_Bem") };
    db::UpdateSQL Upd_Localizacao_Bem;
    db::DataSource DS_Localizacao_Bem { &Q_Localizacao_Bem };

    // The last sum of the rows' quantities.
    text::Decimal qtde_objeto;

    PaginaLocalizacaoBens(ui::Form& dono, db::DataSource& item);

    // Reads the item's rows again.
    void Abre();
    void B_AdicionaObjetoCustoClick(ui::Component* Sender);
    void B_ExcluiObjetoCustoClick(ui::Component* Sender);
    void PesquisaObjetoCustoButtonClick(ui::Component* Sender, int AButtonIndex);
    // The sum of the rows against the purchase quantity: an error when it passes it.
    void SomaQuantidades();

    // The description of an active cost object; empty when it is inactive or does not exist.
    static QString DescricaoObjetoCusto(const QVariant& codigo);

private:
    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    db::Dataset& item() const;
    void montaSQL();
    void montaGrade();
    // The item exists in the database before a row refers to it.
    void gravaItem();
    void gravaLinhas();
    void novaLinha();
};
