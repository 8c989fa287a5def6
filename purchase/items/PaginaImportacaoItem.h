#pragma once

// The tab "Importação" of the item form: the import declaration of an imported good (kind, number,
// drawback act, registration, customs clearance, exporter), the import values and the kind of
// intermediation with the intermediary and the transport route. The checks of these data when the
// item is saved are RegrasImportacaoItem's.

#include <QString>

#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "purchase/items/RegrasImportacaoItem.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

class PaginaImportacaoItem {
private:
    ui::Form& m_dono;
    db::DataSource& m_item;

public:
    ui::PageControl PageControl2 { &m_dono, QStringLiteral("PageControl2") };
    ui::TabSheet TabSheet3 { &m_dono, QStringLiteral("TabSheet3"), &PageControl2 };
    ui::TabSheet TabSheet11 { &m_dono, QStringLiteral("TabSheet11"), &PageControl2 };
    ui::TabSheet TabIntermediador { &m_dono, QStringLiteral("TabIntermediador"), &PageControl2 };

    // "Declaração de Importação".
    ui::DBRadioGroup cxDBRadioGroup2 { &m_dono, QStringLiteral("cxDBRadioGroup2"), &TabSheet3 };
    ui::DBEdit DBEdit62 { &m_dono, QStringLiteral("DBEdit62"), &TabSheet3 };
    ui::DBEdit DBEditAcDraw { &m_dono, QStringLiteral("DBEditAcDraw"), &TabSheet3 };
    ui::DBDateEdit cxDBDateEdit1 { &m_dono, QStringLiteral("cxDBDateEdit1"), &TabSheet3 };
    ui::DBEdit DBEdit66 { &m_dono, QStringLiteral("DBEdit66"), &TabSheet3 };
    ui::SpeedButton b_uf_desembaraco { &m_dono, QStringLiteral("b_uf_desembaraco"), &TabSheet3 };
    ui::DBText DBTextUFDesembaraco { &m_dono, QStringLiteral("DBTextUFDesembaraco"), &TabSheet3 };
    ui::DBEdit DBEdit67 { &m_dono, QStringLiteral("DBEdit67"), &TabSheet3 };
    ui::DBDateEdit cxDBDateEdit2 { &m_dono, QStringLiteral("cxDBDateEdit2"), &TabSheet3 };
    ui::DBEdit DBEdtExportador { &m_dono, QStringLiteral("DBEdtExportador"), &TabSheet3 };
    ui::SpeedButton b_exportador { &m_dono, QStringLiteral("b_exportador"), &TabSheet3 };
    ui::DBText DBTextExportador { &m_dono, QStringLiteral("DBTextExportador"), &TabSheet3 };

    // "Valores".
    ui::DBEdit DBEdit26 { &m_dono, QStringLiteral("DBEdit26"), &TabSheet11 };
    ui::DBEdit DBEdit36 { &m_dono, QStringLiteral("DBEdit36"), &TabSheet11 };
    ui::DBEdit DBEdit63 { &m_dono, QStringLiteral("DBEdit63"), &TabSheet11 };
    ui::DBEdit DBEdit64 { &m_dono, QStringLiteral("DBEdit64"), &TabSheet11 };

    // "Intermediador".
    ui::DBRadioGroup rgViaTransporte { &m_dono, QStringLiteral("rgViaTransporte"), &TabIntermediador };
    ui::Label LabelAFRMM { &m_dono, QStringLiteral("LabelAFRMM"), &TabIntermediador };
    ui::DBEdit DBEditAFRMM { &m_dono, QStringLiteral("DBEditAFRMM"), &TabIntermediador };
    ui::DBRadioGroup rgTipoIntermediador { &m_dono, QStringLiteral("rgTipoIntermediador"),
        &TabIntermediador };
    ui::DBEdit DBEditIntermediador { &m_dono, QStringLiteral("DBEditIntermediador"), &TabIntermediador };
    ui::SpeedButton b_intermediador { &m_dono, QStringLiteral("b_intermediador"), &TabIntermediador };
    ui::DBText DBTextIntermediador { &m_dono, QStringLiteral("DBTextIntermediador"), &TabIntermediador };

    PaginaImportacaoItem(ui::Form& dono, db::DataSource& item);

    // The AFRMM value and the intermediary as the stored route and kind ask, when the form shows.
    void Apresenta();
    void rgViaTransporteClick(ui::Component* Sender);
    void rgTipoIntermediadorClick(ui::Component* Sender);
    void DBEdit66Exit(ui::Component* Sender);
    void DBEdtExportadorExit(ui::Component* Sender);
    void DBEditIntermediadorExit(ui::Component* Sender);
    void b_uf_desembaracoClick(ui::Component* Sender);
    void b_exportadorClick(ui::Component* Sender);
    void b_intermediadorClick(ui::Component* Sender);
    // The tab, its sub-tab and the control of a refused column; none of them while the form is not
    // showing.
    void MostraFalha(const FalhaImportacao& falha);

private:
    TF_Nota_Entrada_Detalhe_Item_Novo& form() const;
    db::Dataset& item() const;
    bool emEdicao() const;
    void montaTela();
    void ligaCampos();
    void mostraAFRMM(bool mostra);
    void mostraIntermediador(bool mostra);
    // Both name and key from the row the query finds, or both emptied.
    void preenche(const char* nome, const char* chave, const QVariant& valorNome, const QVariant& valorChave);
    void pesquisa(ui::DBEdit& campo, const QString& sql, int coluna, int padrao,
        void (PaginaImportacaoItem::*saida)(ui::Component*));
};
