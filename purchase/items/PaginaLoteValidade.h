#pragma once

// The tab "Lote Validade" of the item form: the lots of an item whose material is received in lots,
// each a product of the material with its quantity, validity date and the manufacturer's lot number.
// Lots are written to the database at each post and delete, not with the item's save; the first
// visit has the database generate the lots the item already implies.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Menus.h"
#include "purchase/items/ContextoItemNota.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class PaginaLoteValidade {
private:
    ui::Form& m_dono;
    ContextoItemNota& m_nota;
    db::DataSource& m_item;

public:
    ui::Panel PanelBotoesLote { &m_dono, QStringLiteral("PanelBotoesLote") };
    ui::SpeedButton b_AdicionaLote { &m_dono, QStringLiteral("b_AdicionaLote"), &PanelBotoesLote };
    ui::SpeedButton b_ModificaLote { &m_dono, QStringLiteral("b_ModificaLote"), &PanelBotoesLote };
    ui::SpeedButton b_ExcluiLote { &m_dono, QStringLiteral("b_ExcluiLote"), &PanelBotoesLote };
    ui::Label LabelTotalLote { &m_dono, QStringLiteral("LabelTotalLote"), &PanelBotoesLote };
    ui::Label TextoTotalLote { &m_dono, QStringLiteral("TextoTotalLote"), &PanelBotoesLote };
    ui::DBGrid DBGrid2 { &m_dono, QStringLiteral("DBGrid2") };
    ui::PopupMenu PopupLote { &m_dono, QStringLiteral("PopupLote") };
    ui::MenuItem Adiciona2 { &m_dono, QStringLiteral("Adiciona2"), &PopupLote };
    ui::MenuItem Exclui2 { &m_dono, QStringLiteral("Exclui2"), &PopupLote };

    OwnedQuery Q_LoteValidade { &m_dono, QStringLiteral("Q_LoteValidade") };
    db::UpdateSQL Upd_LoteValidade;
    db::DataSource DS_LoteValidade { &Q_LoteValidade };

    // The current post comes from the add button: it skips the checks a person's entry gets.
    bool ClickAdiciona = false;

    PaginaLoteValidade(ui::Form& dono, ContextoItemNota& nota, db::DataSource& item);

    // The grid and the buttons stay closed until a visit to the tab opens them.
    void Prepara();
    // The lower page changed: a new item is saved first; the lots tab loads (and on the first visit
    // generates) the item's lots.
    void PageControl1Change(ui::Component* Sender);
    void b_AdicionaLoteClick(ui::Component* Sender);
    void b_ModificaLoteClick(ui::Component* Sender);
    void b_ExcluiLoteClick(ui::Component* Sender);
    void DBGrid2ColExit(ui::Component* Sender);
    // The close, once the lot total agrees with the item: a lot still being entered is posted and
    // the item's lots of quantity 0 are deleted.
    void FechaLotes();
    // The item's lot total in the material's stock unit: its own lots and the lots transferred to it.
    static QStringList SomaLotes();
    // The count of the material's products times its single-unit products in the material's unit.
    int ContaProdutosMaterial();

private:
    bool m_saindoColuna = false;

    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    db::Dataset& item() const;
    double chaveItem() const;
    bool usaLotes() const;

    void montaTela();
    void montaSQL();
    void montaGrade();
    void montaAlteracao(bool somenteValidade);
    void gravaItem();
    void abreLotes();
    void abreTotal();
    void geraLotes();
    QVariant pesquisaProduto(int produtos);
    void insereLote(const QVariant& codigoProduto);

    void Q_LoteValidadeBeforeInsert(db::Dataset& DataSet);
    void Q_LoteValidadeAfterOpen(db::Dataset& DataSet);
    void Q_LoteValidadeBeforePost(db::Dataset& DataSet);
    void Q_LoteValidadeAfterPost(db::Dataset& DataSet);
    void Q_LoteValidadeAfterDelete(db::Dataset& DataSet);
    // Refuses the posted row: the message, the grid on the column named, a quiet stop.
    [[noreturn]] void recusa(const QString& mensagem, int coluna);
    // The item's lot total in the stock unit with the posted row in place of its stored quantity.
    text::Decimal totalComLote(db::Dataset& lote);
};
