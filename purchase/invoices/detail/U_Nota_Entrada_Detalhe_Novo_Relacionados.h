#pragma once

// The related documents page of the incoming-invoice detail form: the invoices, cattle receptions,
// producer invoices and CT-e the invoice refers to.

#include <functional>

#include <QVariant>

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"
#include "purchase/invoices/rules/DocumentosRelacionados.h"

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// The related documents page.
class DetalheNotaRelacionados : public ParteDetalheNotaEm<ui::PageControl> {
public:
    ui::TabSheet tsDocumentosRelacionados { m_dono, QStringLiteral("tsDocumentosRelacionados"), m_pai };
    ui::Panel Panel35 { m_dono, QStringLiteral("Panel35"), &tsDocumentosRelacionados };
    ui::DBLookupComboBox dbcomboTipo { m_dono, QStringLiteral("dbcomboTipo"), &Panel35 };
    ui::DBCheckBox checkRateioManual { m_dono, QStringLiteral("checkRateioManual"), &Panel35 };
    ui::SpeedButton b_addDocumentosRelacionados { m_dono, QStringLiteral("b_addDocumentosRelacionados"),
        &Panel35 };
    ui::SpeedButton B_modificaRef { m_dono, QStringLiteral("B_modificaRef"), &Panel35 };
    ui::SpeedButton b_delDocumentosRelacionados { m_dono, QStringLiteral("b_delDocumentosRelacionados"),
        &Panel35 };
    ui::Grid grd_DocumentosRelacionados { m_dono, QStringLiteral("grd_DocumentosRelacionados"),
        &tsDocumentosRelacionados };
    ui::GridDBTableView view_DocRelacionados { m_dono, QStringLiteral("view_DocRelacionados"),
        &grd_DocumentosRelacionados };
    ui::GridDBColumn view_DocRelacionadosTIPO { m_dono, QStringLiteral("view_DocRelacionadosTIPO"),
        &view_DocRelacionados };
    ui::GridDBColumn view_DocRelacionadosNUMERO_DOCUMENTO { m_dono,
        QStringLiteral("view_DocRelacionadosNUMERO_DOCUMENTO"), &view_DocRelacionados };
    ui::GridDBColumn view_DocRelacionadosDATA_EMISSAO { m_dono,
        QStringLiteral("view_DocRelacionadosDATA_EMISSAO"), &view_DocRelacionados };
    ui::GridDBColumn view_DocRelacionadosDATA_ENTRADA { m_dono,
        QStringLiteral("view_DocRelacionadosDATA_ENTRADA"), &view_DocRelacionados };
    ui::GridDBColumn view_DocRelacionadosVALOR_FRETE { m_dono,
        QStringLiteral("view_DocRelacionadosVALOR_FRETE"), &view_DocRelacionados };
    ui::GridDBColumn view_DocRelacionadosVALOR_RATEIO { m_dono,
        QStringLiteral("view_DocRelacionadosVALOR_RATEIO"), &view_DocRelacionados };
    ui::PopupMenu PopupDocRelacionados { m_dono, QStringLiteral("PopupDocRelacionados") };
    ui::MenuItem AdicionaDocRelacionado { m_dono, QStringLiteral("AdicionaDocRelacionado"),
        &PopupDocRelacionados };
    ui::MenuItem ModificaDocRelacionado { m_dono, QStringLiteral("ModificaDocRelacionado"),
        &PopupDocRelacionados };
    ui::MenuItem ExcluiDocRelacionado { m_dono, QStringLiteral("ExcluiDocRelacionado"),
        &PopupDocRelacionados };
    OwnedQuery q_DocumentosRelacionados { m_dono, QStringLiteral("q_DocumentosRelacionados") };
    db::DataSource DS_DocumentosRelacionados { &q_DocumentosRelacionados };
    // Writes a row the record form saved; the producer-invoice columns only for a typed one.
    db::UpdateSQL UPD_DocumentosRelacionados;
    OwnedQuery Q_TipoDocRelacionados { m_dono, QStringLiteral("Q_TipoDocRelacionados") };
    db::DataSource DS_TipoDocRelacionados { &Q_TipoDocRelacionados };

    DetalheNotaRelacionados(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono, ui::PageControl* pai);
    // Positions of the part's controls.
    void posiciona();
    // Captions, data bindings, the SQL of the part's queries and its handlers.
    void monta();
    // The invoice's related documents and the kinds to choose from.
    void abre();
    // The page chosen: the kind is fixed once documents are related; the freight column for
    // output invoices of freight billed at closing, the issue date for CT-e, the entry date otherwise.
    void ativa();
    // The kind fixed once documents are related, the manual apportionment for related input
    // invoices, and the page closed on a closed or cancelled invoice.
    void exibe();

    void b_addDocumentosRelacionadosClick(ui::Component* Sender);
    void B_modificaRefClick(ui::Component* Sender);
    void b_delDocumentosRelacionadosClick(ui::Component* Sender);
    void dbcomboTipoCloseUp(ui::Component* Sender);
    void checkRateioManualClick(ui::Component* Sender);
    void q_DocumentosRelacionadosAfterOpen(db::Dataset& DataSet);
    void q_DocumentosRelacionadosAfterInsert(db::Dataset& DataSet);
    void q_DocumentosRelacionadosBeforePost(db::Dataset& DataSet);
    void q_DocumentosRelacionadosAfterPost(db::Dataset& DataSet);

    // The invoice key of the typed document of that kind; -1 after the refusal's message.
    double sequencial_nota(documentosrelacionados::TTipo_Nota tipo_nota);
    // False, after its message, when the invoice relates that document already.
    bool verificaNotaRelacionada(const QVariant& relacionada);
    // Consulted before a load or an outgoing invoice is related; it refuses none.
    bool verificaRomaneioRelacionado(const QVariant& notaSaida, const QVariant& romaneio);
    // The invoice value not yet apportioned over its related documents.
    double retornaValorPendenteRel();
    // Refuses, after its message, shares above the invoice's value.
    void validaValorRateioDocRel();

private:
    // The record form on q_DocumentosRelacionados, released afterwards; the list reopened.
    void abreRegistro(
        const std::function<void(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo&, db::Query&)>& abre);
    // The kind combo and the manual apportionment follow whether documents are related.
    void habilitaTipo();
    // The "Valor Frete" column of outgoing invoices of freight billed at closing.
    void exibeColunaFrete();
    void verificaNotaEntrada(db::Dataset& registro);
    // True when a whole load was related: its rows are stored and the pending row is none.
    bool verificaNotaSaida(db::Dataset& registro);
    void verificaNotaProdutor(db::Dataset& registro);

    // The record form while it is open; the checks before a post read its tab, edits and keys.
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* m_registro = nullptr;
    // The row being posted stood for a whole load whose rows were stored: it is dropped.
    bool m_descartaPendente = false;
};
