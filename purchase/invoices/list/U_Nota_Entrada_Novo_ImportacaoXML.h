#pragma once

// The invoice list's queue of supplier documents (Q_ImportaXML): the documents the tax authority
// listed for the chosen company that have no invoice yet, by issue period and search.

#include <QDate>
#include <QString>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"

class PaginaImportacaoXML {
private:
    ui::Component& m_dono;
    ui::PageControl& m_paginas;
    ui::EditRepositoryButtonItem& m_editorMDe;

public:
    // Only what the search loads and filters here.
    ui::TabSheet tsImportacaoXML { &m_dono, QStringLiteral("tsImportacaoXML"), &m_paginas };
    ui::Panel pnlImportacaoXML { &m_dono, QStringLiteral("pnlImportacaoXML"), &tsImportacaoXML };
    ui::Label lblPeriodoEmissao { &m_dono, QStringLiteral("lblPeriodoEmissao"), &pnlImportacaoXML };
    ui::MaskEdit cxDataInicial { &m_dono, QStringLiteral("cxDataInicial"), &pnlImportacaoXML };
    ui::MaskEdit cxDataFinal { &m_dono, QStringLiteral("cxDataFinal"), &pnlImportacaoXML };
    ui::CheckBox cbExibiDocumentosImportacaoXmllgnorada { &m_dono,
        QStringLiteral("cbExibiDocumentosImportacaoXmllgnorada"), &pnlImportacaoXML };
    ui::Button btnIgnorarImportacao { &m_dono, QStringLiteral("btnIgnorarImportacao"), &pnlImportacaoXML };
    ui::Button btnDesfazerIgnorarImportacao { &m_dono, QStringLiteral("btnDesfazerIgnorarImportacao"),
        &pnlImportacaoXML };
    ui::Grid grd_ImportacaoXml { &m_dono, QStringLiteral("grd_ImportacaoXml"), &tsImportacaoXML };
    ui::GridDBBandedTableView view_ImportacaoXml { &m_dono, QStringLiteral("view_ImportacaoXml"),
        &grd_ImportacaoXml };
    ui::RichEdit redtResultado { &m_dono, QStringLiteral("redtResultado"), &tsImportacaoXML };

    db::Query Q_ImportaXML { QString::fromLatin1(kDataBase) };
    db::DataSource DS_ImportaXML { &Q_ImportaXML };
    // The queue's SQL as built, which every search starts from.
    QString SQLOriginalImportaXML;

    PaginaImportacaoXML(
        ui::Component& dono, ui::PageControl& paginas, ui::EditRepositoryButtonItem& editorMDe);

    // The "MDe" description cell: the manifest history's button where the key has a history.
    void view_ImportacaoXmlMdeDescricaoGetProperties(
        ui::GridDBColumn* Sender, const ui::GridRecord& ARecord, ui::EditProperties*& AProperties);

    void definePeriodo(const QDate& dia);
    void habilitaFiltros(bool habilita);
    // The buttons to ignore a document or to undo it, as the ignored documents are shown or not.
    void mostraBotoesIgnorar();
    // Lists the documents of the company's tax number by the period and the criterion; false when
    // a date is unreadable. The result memo is cleared first when asked.
    bool localiza(const nota_entrada::CriterioPesquisa& criterio, const QVariant& cnpj, bool limpaResultado);

private:
    void montaSQL();
    void montaTela();
    void montaColunas();
};
