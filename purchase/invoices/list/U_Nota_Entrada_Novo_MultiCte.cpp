/*
 * Builds and runs the search of open multi-CT-e documents and shows them in a grid of two bands,
 * the transport document and the entry invoice that carries its key. The constructor writes the
 * SQL and lays out the controls, and nothing is queried until localiza is called. Each search
 * starts again from SQLOriginalMultiCTE, adds the criterion and binds the period, so no filter
 * survives from the search before. The SQL joins two sources in one UNION, and the grid columns
 * refer to the aliases of its first half.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_MultiCte.h"

#include "platform/ui/Application.h"
#include "purchase/invoices/subforms/GradeNota.h"

using namespace nota_entrada;

// m_dono and m_paginas come before the controls in the class, so both references are bound when
// the controls' own initialisers use them. Moving them below the controls would break that.
PaginaMultiCte::PaginaMultiCte(ui::Component& dono, ui::PageControl& paginas)
    : m_dono(dono)
    , m_paginas(paginas)
{
    montaSQL();
    montaTela();
}

void PaginaMultiCte::montaSQL()
{
    Q_MultiCTE.SetName(QStringLiteral("Q_MultiCTE"));
    // Both halves must return the same number of columns in the same order, and a column one half
    // lacks is filled with NULL, such as SEQUENCIAL_PEDIDO and CTE_PDF for the complementary
    // documents. ORDER BY 2 sorts by the second column, the row's identifier, newest number first.
    // The first half keeps documents without a row in MDE_CONSULTARETORNO, while the second joins
    // that table strictly and drops them. TRUNC removes the time, so documents issued during the
    // final day are included. The period and FILTRO marks stand in both halves.
    escreveSQL(Q_MultiCTE.SQL(),
        {
            "SELECT /*PRG #1753*/ 'MultiCTe' TIPO, I.ID_ITEM_MULTICTE, I.SEQUENCIAL_ROMANEIO, "
            "I.SEQUENCIAL_PEDIDO,",
            "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, I.PROTOCOLO_INTEGRACAO_CARGA, I.TOKEN_NF, "
            "I.CTE_NUMERO, I.CTE_SERIE,",
            "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, I.CTE_PDF, "
            "I.CTE_LOG_ERROS,",
            "       I.CTE_FINALIZADO, MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE SITUACAO, "
            "MDE.SERIE, MDE.NNF,",
            "       MDE.CNPJ_EMITENTE CNPJ, MDE.NOME_EMITENTE NOMEEMITENTE, MDE.VALOR_TOTAL VALORTOTAL, "
            "MDE.DHEMI DTEMISSAO,",
            "       MDE.HANDLE, MDE.TIPO_CONSULTA ESPECIE, DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML,",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,",
            "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,",
            "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', "
            "'Digitação',",
            "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada', 'I', "
            "'Incompleta')",
            "              DESCRICAO_CTE_SITUACAO,",
            "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO SITUACAO_NOTA_ENTRADA, N.NOTA_ENTRADA "
            "DOCUMENTO_NOTA_ENTRADA,",
            "       N.DATA_EMISSAO EMISSAO_NOTA_ENTRADA, N.SERIE SERIE_NOTA_ENTRADA",
            "  FROM NORVA_VEN.ITEM_MULTICTE I",
            "  LEFT JOIN NORVA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO",
            " WHERE I.CTE_FINALIZADO = 0",
            "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR "
            ":ELIMINAR_FILTRO_DATA = 1)",
            "   /*FILTRO*/",
            " UNION ALL",
            "SELECT 'MultiCTe Complementar' TIPO, I.ID_MULTICTE_COMPLEMENTAR, NULL, NULL,",
            "       I.INTEGRADO, I.PROTOCOLO_INTEGRACAO, NULL, NULL, I.CTE_NUMERO, I.CTE_SERIE,",
            "       I.CTE_CHAVE_ACESSO, I.CTE_DATA_EMISSAO, I.CTE_SITUACAO, I.CTE_XML, NULL, "
            "I.CTE_LOG_ERROS,",
            "       I.CTE_FINALIZADO, MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, MDE.SITUACAO_NFE, MDE.SERIE, "
            "MDE.NNF,",
            "       MDE.CNPJ_EMITENTE, MDE.NOME_EMITENTE, MDE.VALOR_TOTAL, MDE.DHEMI,",
            "       MDE.HANDLE, MDE.TIPO_CONSULTA, DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não'),",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA,",
            "       NVL(F.CODIGO_FORNECEDOR, C.CODIGO_CLIENTE),",
            "       DECODE(I.CTE_SITUACAO, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', "
            "'Digitação',",
            "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada', 'I', "
            "'Incompleta'),",
            "       N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO, N.NOTA_ENTRADA, N.DATA_EMISSAO, N.SERIE",
            "  FROM NORVA_VEN.MULTICTE_COMPLEMENTAR I",
            "  JOIN NORVA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = I.CTE_CHAVE_ACESSO",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR F ON F.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_FIN.CLIENTE C ON C.CGC = MDE.CNPJ_EMITENTE",
            "  LEFT JOIN NORVA_MAT.NOTA_ENTRADA N ON N.CHAVE_ACESSO_NFE = I.CTE_CHAVE_ACESSO",
            " WHERE I.CTE_FINALIZADO = 0",
            "   AND (TRUNC(I.CTE_DATA_EMISSAO) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR "
            ":ELIMINAR_FILTRO_DATA = 1)",
            "   /*FILTRO*/",
            " ORDER BY 2 DESC",
        });
    Q_MultiCTE.SetCachedUpdates(true);
}

void PaginaMultiCte::montaTela()
{
    tsMultiCte.SetCaption(QStringLiteral("Multi CTe"));
    pnlMultiCte.SetAlign(ui::alTop);
    pnlMultiCte.SetHeight(44);
    lblPeriodoEmissaoMultiCte.SetCaption(QStringLiteral("Período Emissão"));
    lblPeriodoEmissaoMultiCte.SetBounds(8, 2, 100, 16);
    for (ui::MaskEdit* data : { &cxDataInicialMultiCte, &cxDataFinalMultiCte })
        data->SetEditMask(kMascaraData);
    cxDataInicialMultiCte.SetBounds(8, 18, 90, 22);
    cxDataFinalMultiCte.SetBounds(104, 18, 90, 22);
    grd_MultiCTE.SetAlign(ui::alClient);
    view_MultiCTE.SetDataSource(&DS_MultiCTE);
    view_MultiCTE.SetEditing(false);
    // Bands are numbered in the order they are added: this one is 0 and the next is 1, the number
    // that the invoice columns below carry.
    view_MultiCTE.AddBand(QStringLiteral("Multi CTe"));
    view_MultiCTE.AddBand(QStringLiteral("Nota Entrada"));
    // Série, Documento and Data Emissão occur for the invoice as well as for the CT-e, and the
    // band tells them apart. Entries without a band number stay under the first band.
    nota_entrada::montaColunas(view_MultiCTE,
        { { "CTE_NUMERO", "Documento" }, { "CTE_SERIE", "Série" }, { "CTE_CHAVE_ACESSO", "Chave de Acesso" },
            { "CTE_DATA_EMISSAO", "Data Emissão" }, { "DESCRICAO_CTE_SITUACAO", "Situação" },
            { "TIPO", "Tipo" }, { "CTE_LOG_ERROS", "Erro" }, { "SERIE_NOTA_ENTRADA", "Série", nullptr, 1 },
            { "DOCUMENTO_NOTA_ENTRADA", "Documento", nullptr, 1 },
            { "EMISSAO_NOTA_ENTRADA", "Data Emissão", nullptr, 1 } });
    // The column exists only after montaColunas has run, and the result is used directly, so
    // CTE_LOG_ERROS has to stay in the list above.
    view_MultiCTE.GetColumnByFieldName(QStringLiteral("CTE_LOG_ERROS"))->SetProperties(&memoErro);
    view_MultiCTE.SetEditing(false);
}

// Both ends get the same day, so the page starts with a period of one day.
void PaginaMultiCte::definePeriodo(const QDate& dia)
{
    mostraData(cxDataInicialMultiCte, dia);
    mostraData(cxDataFinalMultiCte, dia);
}

void PaginaMultiCte::habilitaFiltros(bool habilita)
{
    for (ui::Control* c : std::initializer_list<ui::Control*> {
             &cxDataInicialMultiCte, &cxDataFinalMultiCte, &lblPeriodoEmissaoMultiCte })
        c->SetEnabled(habilita);
}

// Reads the period, rebuilds the SQL with the criterion, binds the parameters and opens the query.
// The entries of colunas are matched to the search fields by position, so their order must not
// change on its own.
bool PaginaMultiCte::localiza(const CriterioPesquisa& criterio)
{
    // The column of each search field on the page.
    static const QString colunas[] = { QStringLiteral("I.CTE_NUMERO"), QStringLiteral("I.CTE_CHAVE_ACESSO"),
        QStringLiteral("DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR)"), QStringLiteral("C.CGC"),
        QStringLiteral("DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL)") };
    QDate de, ate;
    // Tested before the query is closed, so an unreadable date leaves the rows on screen as they
    // were.
    if (!lePeriodo(cxDataInicialMultiCte, cxDataFinalMultiCte, de, ate))
        return false;
    ui::HourGlass ampulheta;
    Q_MultiCTE.Close();
    // Restoring the base text removes the previous criterion. Without it, each new search would
    // narrow the last one.
    Q_MultiCTE.SQL().SetText(SQLOriginalMultiCTE);
    criterio.aplica(Q_MultiCTE, colunas);
    Q_MultiCTE.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(de);
    Q_MultiCTE.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
    // With 1 the OR in the SQL makes the period condition true for each row, so a key is found
    // whatever its issue date. The dates are still bound, as the statement names them.
    Q_MultiCTE.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(criterio.porChave ? 1 : 0);
    Q_MultiCTE.Open();
    view_MultiCTE.ApplyBestFit();
    // Focus is moved only when the grid can take it, for instance not while it is hidden.
    if (grd_MultiCTE.CanFocus())
        grd_MultiCTE.SetFocus();
    return true;
}
