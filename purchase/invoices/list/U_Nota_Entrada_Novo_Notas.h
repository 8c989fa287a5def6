#pragma once

// The invoice list's own page: the incoming invoices (Q_Nota_Entrada) of the chosen company by
// entry period, situation and search, each row coloured by its situation box.

#include <QDate>
#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"

class PaginaNotasEntrada {
private:
    ui::Component& m_dono;
    ui::PageControl& m_paginas;
    // The cell editor of the "MDe" column.
    ui::EditRepositoryButtonItem& m_editorMDe;

public:
    ui::TabSheet tsNotasEntrada { &m_dono, QStringLiteral("tsNotasEntrada"), &m_paginas };
    ui::Panel Panel4 { &m_dono, QStringLiteral("Panel4"), &tsNotasEntrada };
    ui::Label lblPeriodoEntrada { &m_dono, QStringLiteral("lblPeriodoEntrada"), &Panel4 };
    ui::MaskEdit DataInicialEd { &m_dono, QStringLiteral("DataInicialEd"), &Panel4 };
    ui::MaskEdit DataFinalEd { &m_dono, QStringLiteral("DataFinalEd"), &Panel4 };
    ui::Label lblSituacao { &m_dono, QStringLiteral("lblSituacao"), &Panel4 };
    ui::CheckBox CkbAbertas { &m_dono, QStringLiteral("CkbAbertas"), &Panel4 };
    ui::CheckBox CkbAdvertencia { &m_dono, QStringLiteral("CkbAdvertencia"), &Panel4 };
    ui::CheckBox CkbDivergentes { &m_dono, QStringLiteral("CkbDivergentes"), &Panel4 };
    ui::CheckBox CkbCanceladas { &m_dono, QStringLiteral("CkbCanceladas"), &Panel4 };
    ui::CheckBox CkbDenegadas { &m_dono, QStringLiteral("CkbDenegadas"), &Panel4 };
    ui::CheckBox ChkAgAnalise { &m_dono, QStringLiteral("ChkAgAnalise"), &Panel4 };
    ui::CheckBox ChkAnalisado { &m_dono, QStringLiteral("ChkAnalisado"), &Panel4 };
    ui::CheckBox CkbFechadas { &m_dono, QStringLiteral("CkbFechadas"), &Panel4 };
    ui::Grid grd_NotasEntrada { &m_dono, QStringLiteral("grd_NotasEntrada"), &tsNotasEntrada };
    ui::GridDBTableView view_NotasEntrada { &m_dono, QStringLiteral("view_NotasEntrada"), &grd_NotasEntrada };
    // The view lays its columns out once, when the constructor has made and set them all (it ends
    // this update), not again for each column made.
    const bool m_colunasEmMontagem = (view_NotasEntrada.BeginUpdate(), true);
    ui::GridDBColumn view_NotasEntradaCODIGO_EMPRESA { &m_dono,
        QStringLiteral("view_NotasEntradaCODIGO_EMPRESA"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCODIGO_MODELO_DOCUMENTO { &m_dono,
        QStringLiteral("view_NotasEntradaCODIGO_MODELO_DOCUMENTO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaESPECIE { &m_dono, QStringLiteral("view_NotasEntradaESPECIE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSERIE { &m_dono, QStringLiteral("view_NotasEntradaSERIE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaNOTA_ENTRADA { &m_dono, QStringLiteral("view_NotasEntradaNOTA_ENTRADA"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDESC_SITUACAO { &m_dono,
        QStringLiteral("view_NotasEntradaDESC_SITUACAO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDESC_FORMA_EMISSAO { &m_dono,
        QStringLiteral("view_NotasEntradaDESC_FORMA_EMISSAO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSEQUENCIAL_CATEGORIA_ENTRADA { &m_dono,
        QStringLiteral("view_NotasEntradaSEQUENCIAL_CATEGORIA_ENTRADA"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCODIGO_CLIENTE_FORNECEDOR { &m_dono,
        QStringLiteral("view_NotasEntradaCODIGO_CLIENTE_FORNECEDOR"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaNOME_CLIENTE_FORNECEDOR { &m_dono,
        QStringLiteral("view_NotasEntradaNOME_CLIENTE_FORNECEDOR"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDATA_EMISSAO { &m_dono, QStringLiteral("view_NotasEntradaDATA_EMISSAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaDATA_ENTRADA { &m_dono, QStringLiteral("view_NotasEntradaDATA_ENTRADA"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaVALOR_TOTAL { &m_dono, QStringLiteral("view_NotasEntradaVALOR_TOTAL"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCHAVE_ACESSO_NFE { &m_dono,
        QStringLiteral("view_NotasEntradaCHAVE_ACESSO_NFE"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaIMPORTADA_D { &m_dono, QStringLiteral("view_NotasEntradaIMPORTADA_D"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaCRIACAO { &m_dono, QStringLiteral("view_NotasEntradaCRIACAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSITUACAO { &m_dono, QStringLiteral("view_NotasEntradaSITUACAO"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA { &m_dono,
        QStringLiteral("view_NotasEntradaSEQUENCIAL_NOTA_ENTRADA"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaULTIMO_EVENTO { &m_dono,
        QStringLiteral("view_NotasEntradaULTIMO_EVENTO"), &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaMDE { &m_dono, QStringLiteral("view_NotasEntradaMDE"),
        &view_NotasEntrada };
    ui::GridDBColumn view_NotasEntradaMultiCte { &m_dono, QStringLiteral("view_NotasEntradaMultiCte"),
        &view_NotasEntrada };
    // The strip below the grid that holds its export button.
    ui::Panel pnlExportaExcelNotaEntrada { &m_dono, QStringLiteral("pnlExportaExcelNotaEntrada"),
        &tsNotasEntrada };
    ui::SpeedButton btn_ExportaExcelNotaEntrada { &m_dono, QStringLiteral("btn_ExportaExcelNotaEntrada"),
        &pnlExportaExcelNotaEntrada };

    // The list's main query and the invoice dataset of the subsystem.
    db::Query Q_Nota_Entrada { QString::fromLatin1(kDataBase) };
    db::UpdateSQL Upd_Nota_Entrada;
    db::DataSource DS_Nota_Entrada { &Q_Nota_Entrada };
    // The caption and colour of each situation box.
    db::StoredProc SP_DESCRICAO_SITUACAO_TELAS { QString::fromLatin1(kDataBase) };
    // The list's SQL as built, which every search starts from.
    QString SQLOriginalNotaEntrada;

    PaginaNotasEntrada(
        ui::Component& dono, ui::PageControl& paginas, ui::EditRepositoryButtonItem& editorMDe);

    void definePeriodo(const QDate& dia);
    void habilitaFiltros(bool habilita);
    void rotulosSituacao();
    // The analysis boxes show only where the divergence console is used (the company's
    // Q_NotaEntradaParametro).
    void ajustaCaixasAnalise(db::Query& parametro);
    // The parameters of the first list: the open, divergent, warned and analysis situations of the
    // last sixty days.
    void preparaPrimeiraLista(double empresa, const QDate& dia);
    // Lists the company's invoices by the period, the situation boxes and the criterion; false when
    // a date is unreadable.
    bool localiza(const nota_entrada::CriterioPesquisa& criterio, double empresa);

    void view_NotasEntradaCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    // The cell editor of the "MDe" column in a row of the view: the ellipsis button, or the
    // column's plain text for an imported invoice whose receipt is confirmed.
    void view_NotasEntradaULTIMO_EVENTOGetProperties(
        ui::GridDBColumn* Sender, const ui::GridRecord& ARecord, ui::EditProperties*& AProperties);
    void Q_Nota_EntradaBeforeOpen(db::Dataset& DataSet);

private:
    void montaSQL();
    void montaGravacao();
    void montaTela();
    void montaColunas();
};
