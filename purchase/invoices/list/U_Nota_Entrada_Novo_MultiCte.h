#pragma once

// The invoice list's multi-CT-e page (Q_MultiCTE): the transport documents of the multi-CT-e
// integration that are still open, by issue period and search.

#include <QDate>
#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"

class PaginaMultiCte {
private:
    ui::Component& m_dono;
    ui::PageControl& m_paginas;

public:
    // Only what the search loads and filters here.
    ui::TabSheet tsMultiCte { &m_dono, QStringLiteral("tsMultiCte"), &m_paginas };
    ui::Panel pnlMultiCte { &m_dono, QStringLiteral("pnlMultiCte"), &tsMultiCte };
    ui::Label lblPeriodoEmissaoMultiCte { &m_dono, QStringLiteral("lblPeriodoEmissaoMultiCte"),
        &pnlMultiCte };
    ui::MaskEdit cxDataInicialMultiCte { &m_dono, QStringLiteral("cxDataInicialMultiCte"), &pnlMultiCte };
    ui::MaskEdit cxDataFinalMultiCte { &m_dono, QStringLiteral("cxDataFinalMultiCte"), &pnlMultiCte };
    ui::Grid grd_MultiCTE { &m_dono, QStringLiteral("grd_MultiCTE"), &tsMultiCte };
    ui::GridDBBandedTableView view_MultiCTE { &m_dono, QStringLiteral("view_MultiCTE"), &grd_MultiCTE };
    // The import's error log of a row, opened whole under its cell.
    ui::MemoEditProperties memoErro;

    db::Query Q_MultiCTE { QString::fromLatin1(kDataBase) };
    db::DataSource DS_MultiCTE { &Q_MultiCTE };
    // The page's SQL as built, which every search starts from.
    QString SQLOriginalMultiCTE;

    PaginaMultiCte(ui::Component& dono, ui::PageControl& paginas);

    void definePeriodo(const QDate& dia);
    void habilitaFiltros(bool habilita);
    // Lists the documents by the period and the criterion; false when a date is unreadable.
    bool localiza(const nota_entrada::CriterioPesquisa& criterio);

private:
    void montaSQL();
    void montaTela();
};
