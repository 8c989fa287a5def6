#pragma once

// The CIAP of an item's assets: the panel on the tab "Patrimônio" (whether instalments are
// generated, the unit ICMS credited, the number of instalments and, for transfers, the original
// CIAP value) and the sub-tab "CIAP" listing the instalments a database package generates, one a
// month from the invoice's entry date. An acquisition is credited in 48 instalments; a transfer in
// 1 to 48 of the person's choosing.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/NumEdit.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "purchase/items/ContextoItemNota.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class PaginaCiapItem {
private:
    ui::Form& m_dono;
    ContextoItemNota& m_nota;
    db::DataSource& m_item;

public:
    ui::Panel PanelCiap { &m_dono, QStringLiteral("PanelCiap") };
    ui::DBCheckBox cbGerarCiap { &m_dono, QStringLiteral("cbGerarCiap"), &PanelCiap };
    ui::Label LabelValorBaseCiap { &m_dono, QStringLiteral("LabelValorBaseCiap"), &PanelCiap };
    ui::DBEdit DBEditValorBaseCiap { &m_dono, QStringLiteral("DBEditValorBaseCiap"), &PanelCiap };
    ui::Label LabelNumeroParcela { &m_dono, QStringLiteral("LabelNumeroParcela"), &PanelCiap };
    ui::ComboBox cbNumeroParcela { &m_dono, QStringLiteral("cbNumeroParcela"), &PanelCiap };
    ui::Label LabelValorParcela { &m_dono, QStringLiteral("LabelValorParcela"), &PanelCiap };
    TNumEdit EditValorParcela { &m_dono, QStringLiteral("EditValorParcela"), &PanelCiap };
    ui::Label LabelValorOriginalCiap { &m_dono, QStringLiteral("LabelValorOriginalCiap"), &PanelCiap };
    ui::DBEdit DBEditValorOriginalCiap { &m_dono, QStringLiteral("DBEditValorOriginalCiap"), &PanelCiap };
    ui::Button B_GerarParcelas { &m_dono, QStringLiteral("B_GerarParcelas"), &PanelCiap };

    // Sub-tab "CIAP".
    ui::Grid GridCiap { &m_dono, QStringLiteral("GridCiap") };
    ui::GridDBTableView view_Ciap { &m_dono, QStringLiteral("view_Ciap"), &GridCiap };
    ui::GridDBColumn view_CiapNUMERO_PARCELA { &m_dono, QStringLiteral("view_CiapNUMERO_PARCELA"),
        &view_Ciap };
    ui::GridDBColumn view_CiapANO { &m_dono, QStringLiteral("view_CiapANO"), &view_Ciap };
    ui::GridDBColumn view_CiapMES { &m_dono, QStringLiteral("view_CiapMES"), &view_Ciap };
    ui::GridDBColumn view_CiapVALOR { &m_dono, QStringLiteral("view_CiapVALOR"), &view_Ciap };
    OwnedQuery Q_CiapBem { &m_dono, QStringLiteral("Q_CiapBem") };
    db::UpdateSQL upd_CiapBem;
    db::DataSource DS_CiapBem { &Q_CiapBem };

    // 0 while the show arranges the panel; 1 once the box's clicks are the person's.
    int TagGerarCiap = 0;
    // The credit value when its field was entered and left.
    text::Decimal valorBaseCiapOld;
    text::Decimal valorBaseCiapNew;

    PaginaCiapItem(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item);

    // The show's arrangement: the box's handler as code runs it, then the person's clicks.
    void Arranja();
    void cbGerarCiapClick(ui::Component* Sender);
    void DBEditValorBaseCiapEnter(ui::Component* Sender);
    void DBEditValorBaseCiapExit(ui::Component* Sender);
    void cbNumeroParcelaChange(ui::Component* Sender);
    void cbNumeroParcelaExit(ui::Component* Sender);
    void B_GerarParcelasClick(ui::Component* Sender);
    // The person switched to the sub-tab: the values are editable for transfers of an open invoice.
    void PaginaCiapMostrada();
    // Reads the item's instalments again.
    void AbreParcelas();
    // "Valor Parcela" as an exact value with its three decimals.
    text::Decimal ValorParcela() const;

private:
    // The list shows the field's number: its change handler is not the person's.
    bool m_mostrando = false;

    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    db::Dataset& item() const;
    bool emEdicao() const;
    db::Field* campo(const char* nome) const;
    text::Decimal decimal(const char* nome) const;
    int numeroParcelas() const;
    bool transferencia() const;
    bool fechada() const;
    void montaTela();
    void montaDatasets();
    void mostraCampos(bool mostra);
    void mostraNumeroParcelas();
    void defineNumeroParcelas(const QVariant& numero);
    void valoresEditaveis();
};
