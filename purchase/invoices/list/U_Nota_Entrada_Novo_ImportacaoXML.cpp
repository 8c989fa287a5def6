/*
 * Builds and runs the page that lists electronic documents received for a company and not yet
 * entered as invoices. The constructor prepares the query and then the controls and grid columns
 * bound to it; localiza later fills the query's parameters from the page's filters and opens it.
 * The checkbox for ignored documents decides both which documents are listed and which of the two
 * ignore buttons is visible. Cells of the manifestation column take their editor from a repository
 * item supplied by the owner, which must outlive the page.
 */
#include "purchase/invoices/list/U_Nota_Entrada_Novo_ImportacaoXML.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchase/invoices/subforms/GradeNota.h"

using namespace nota_entrada;

PaginaImportacaoXML::PaginaImportacaoXML(
    ui::Component& dono, ui::PageControl& paginas, ui::EditRepositoryButtonItem& editorMDe)
    : m_dono(dono)
    , m_paginas(paginas)
    , m_editorMDe(editorMDe)
{
    montaSQL();
    montaTela();
}

void PaginaImportacaoXML::montaSQL()
{
    Q_ImportaXML.SetName(QStringLiteral("Q_ImportaXML"));
    // The history join keeps only the event with the highest id for each key, so a document shows
    // its latest manifestation. Event '2' gives "Ciência da Operação" and MDE 'Sim', event '1'
    // gives 'Sim/Confirmado', and no history gives 'Não'. Carriage returns are stripped from the
    // issuer's number, or it would not match a supplier or customer. TRUNC makes the final date
    // include its whole day, and a null ignore flag counts as 0.
    escreveSQL(Q_ImportaXML.SQL(),
        {
            "SELECT /*PRG #1753*/ DISTINCT 0 \"CHECK\", MDE.ID_MDECONSULTARETORNO, MDE.CHAVE, "
            "MDE.SITUACAO_NFE SITUACAO,",
            "       MDE.SERIE, MDE.NNF, MDE.CNPJ_EMITENTE CNPJ,",
            "       NVL(MDE.NOME_EMITENTE, NVL(FO.RAZAO_SOCIAL, '<NÃO IDENTIFICADO>')) NOMEEMITENTE,",
            "       MDE.VALOR_TOTAL VALORTOTAL, MDE.DHEMI DTEMISSAO, MDE.HANDLE, MDE.TIPO_CONSULTA ESPECIE,",
            "       DECODE(MDE.XML_DOWNLOAD, 'S', 'Sim', 'Não') XML, 'Não' CADASTRADO,",
            "       MDE.ARQUIVO_XML_INVALIDO, MDE.CIENCIAOPERACAO_CONFIRMADA, NVL(MDE.IGNORAR_IMPORTACAO, 0) "
            "IGNORAR_IMPORTACAO,",
            "       MDE.NSU, LPAD(MDE.NSU, 15, '0') NSU_COMPLETO, MDE.CODIGO_EMPRESA, MDE.ORIGEM_XML,",
            "       HM.EVENTO,",
            "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
            "                         '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
            "                         '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
            "                         '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
            "                         'X', 'Desacordo', 'CX', 'Cancelamento Desacordo') MDEDESCRICAO,",
            "       CASE WHEN HM.EVENTO IS NULL THEN 'Não' WHEN HM.EVENTO = '1' THEN 'Sim/Confirmado' ELSE "
            "'Sim' END MDE,",
            "       CASE WHEN EXISTS (SELECT 1 FROM NORVA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = "
            "MDE.CHAVE)",
            "            THEN 'Sim' ELSE 'Não' END MULTICTE",
            "  FROM NORVA_FIS.MDE_CONSULTARETORNO MDE",
            "  JOIN NORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = MDE.CODIGO_EMPRESA",
            "  LEFT JOIN NORVA_MAT.FORNECEDOR FO ON FO.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
            "  LEFT JOIN NORVA_FIN.CLIENTE CL ON CL.CGC = REPLACE(MDE.CNPJ_EMITENTE, CHR(13), '')",
            "  LEFT JOIN (SELECT H.CHAVE_ACESSO, H.EVENTO",
            "               FROM NORVA_NFE.HISTORICO_MANIFESTO H",
            "              WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)",
            "                                                  FROM NORVA_NFE.HISTORICO_MANIFESTO H2",
            "                                                 WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM",
            "         ON HM.CHAVE_ACESSO = MDE.CHAVE",
            " WHERE E.CGC = :CNPJ",
            "   AND (TRUNC(MDE.DHEMI) BETWEEN :DATA_INICIAL AND :DATA_FINAL OR :ELIMINAR_FILTRO_DATA = 1)",
            "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA NE WHERE NE.CHAVE_ACESSO_NFE = "
            "MDE.CHAVE)",
            "   AND NVL(MDE.IGNORAR_IMPORTACAO, 0) = :IGNORAR_IMPORTACAO",
            "   /*FILTRO*/",
            " ORDER BY MDE.ID_MDECONSULTARETORNO DESC",
        });
    // CHECK is a constant 0 in the SELECT with no table column behind it, so marks are held as
    // cached updates in the dataset. Reopening the query starts with every mark at 0 again.
    Q_ImportaXML.SetCachedUpdates(true);
    // The keys show masked as the invoice list shows its keys, the issuers' numbers as CNPJ or CPF.
    Q_ImportaXML.AfterOpen = [](db::Dataset& d) {
        // FindField gives null for an absent column, so the mask is set only when the query
        // returns the key.
        if (db::Field* chave = d.FindField(QStringLiteral("chave")))
            chave->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
        nota_entrada::mascaraCnpjCpf(d.FindField(QStringLiteral("cnpj")));
    };
}

void PaginaImportacaoXML::montaTela()
{
    tsImportacaoXML.SetCaption(QStringLiteral("Importação XML"));
    pnlImportacaoXML.SetAlign(ui::alTop);
    pnlImportacaoXML.SetHeight(44);
    lblPeriodoEmissao.SetCaption(QStringLiteral("Período Emissão"));
    lblPeriodoEmissao.SetBounds(8, 2, 100, 16);
    for (ui::MaskEdit* data : { &cxDataInicial, &cxDataFinal })
        data->SetEditMask(kMascaraData);
    cxDataInicial.SetBounds(8, 18, 90, 22);
    cxDataFinal.SetBounds(104, 18, 90, 22);
    cbExibiDocumentosImportacaoXmllgnorada.SetCaption(
        QStringLiteral("Exibir documentos com importação de XML ignorada"));
    cbExibiDocumentosImportacaoXmllgnorada.SetBounds(210, 20, 320, 18);
    btnIgnorarImportacao.SetCaption(QStringLiteral("Ignorar importação"));
    btnIgnorarImportacao.SetBounds(540, 16, 150, 24);
    btnDesfazerIgnorarImportacao.SetCaption(QStringLiteral("Desfazer ignorar importação"));
    // Both ignore buttons start at the same position because mostraBotoesIgnorar shows just one of
    // them at a time.
    btnDesfazerIgnorarImportacao.SetBounds(540, 16, 180, 24);
    grd_ImportacaoXml.SetAlign(ui::alClient);
    montaColunas();
    redtResultado.SetAlign(ui::alBottom);
    redtResultado.SetHeight(90);
}

void PaginaImportacaoXML::montaColunas()
{
    // The bands are added before the columns because the column list refers to them by position,
    // counting from 0: the issuer's number and name go into band 1, "Emitente".
    view_ImportacaoXml.SetDataSource(&DS_ImportaXML);
    for (const char* banda : { "", "Emitente", "" })
        view_ImportacaoXml.AddBand(QString::fromUtf8(banda));
    nota_entrada::montaColunas(view_ImportacaoXml,
        { { "check", "" }, { "chave", "Chave" }, { "dtemissao", "Emissão" }, { "especie", "Esp." },
            { "serie", "Série" }, { "nnf", "Documento" }, { "situacao", "Situação" },
            { "valortotal", "Valor Total", "###,###,##0.00" }, { "cnpj", "CNPJ / CPF", nullptr, 1 },
            { "nomeemitente", "Nome Emitente", nullptr, 1 }, { "MdeDescricao", "MDe", nullptr, 1 },
            { "XML", "XML", nullptr, 2 }, { "MultiCte", "Multi Cte", nullptr, 2 },
            { "MDe", "MDe", nullptr, -1 }, { "Cadastrado", "Cadastrado", nullptr, -1 },
            { "evento", "Evento", nullptr, -1 }, { "arquivo_xml_invalido", "XML Inválido", nullptr, -1 },
            { "cienciaoperacao_confirmada", "Ciência", nullptr, -1 },
            { "id_mdeconsultaretorno", "Id", nullptr, -1 }, { "origem_xml", "Origem XML", nullptr, -1 } });
    // The mark is the only cell a person changes; it is posted at once.
    ui::GridDBColumn* marca = view_ImportacaoXml.GetColumnByFieldName(QStringLiteral("check"));
    // The checked and unchecked values match the 0 and 1 of the CHECK column. The column is looked
    // up by field name and used without a test, so the names here and in the list above have to
    // change together.
    marca->SetCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    marca->SetEditing(true);
    marca->SetWidth(20);
    ui::GridDBColumn* mde = view_ImportacaoXml.GetColumnByFieldName(QStringLiteral("MdeDescricao"));
    // The editor is chosen per row, since it depends on whether that document has a manifestation
    // at all.
    mde->OnGetProperties = ui::bind(this, &PaginaImportacaoXML::view_ImportacaoXmlMdeDescricaoGetProperties);
    mde->OnGetCellHint = [](ui::GridDBColumn*, const ui::GridRecord&, QString& AHintText) {
        AHintText = QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação");
    };
}

void PaginaImportacaoXML::view_ImportacaoXmlMdeDescricaoGetProperties(
    ui::GridDBColumn*, const ui::GridRecord& ARecord, ui::EditProperties*& AProperties)
{
    // The decision rests on the MDe column of the same row, not on the description being drawn, so
    // that column must stay in the grid. For 'Não' AProperties is left untouched and the cell
    // keeps the column's own editor.
    const QString mde
        = ARecord.Values(view_ImportacaoXml.GetColumnByFieldName(QStringLiteral("MDe"))).toString();
    if (mde == QLatin1String("Sim") || mde == QLatin1String("Sim/Confirmado"))
        AProperties = &m_editorMDe.Properties();
}

void PaginaImportacaoXML::definePeriodo(const QDate& dia)
{
    // Both ends get the same day, so the period starts as a single day; the query includes both
    // limits.
    mostraData(cxDataInicial, dia);
    mostraData(cxDataFinal, dia);
}

void PaginaImportacaoXML::habilitaFiltros(bool habilita)
{
    // Only the period is switched; the checkbox for ignored documents stays usable. The explicit
    // list type is needed because the edits and the label share only the base class.
    for (ui::Control* c :
        std::initializer_list<ui::Control*> { &cxDataInicial, &cxDataFinal, &lblPeriodoEmissao })
        c->SetEnabled(habilita);
}

void PaginaImportacaoXML::mostraBotoesIgnorar()
{
    // The two conditions are exact opposites: the normal list offers to ignore documents, and the
    // list of ignored ones offers to undo it. Call this again whenever the checkbox changes.
    btnIgnorarImportacao.SetVisible(!cbExibiDocumentosImportacaoXmllgnorada.Checked());
    btnDesfazerIgnorarImportacao.SetVisible(cbExibiDocumentosImportacaoXmllgnorada.Checked());
}

bool PaginaImportacaoXML::localiza(
    const CriterioPesquisa& criterio, const QVariant& cnpj, bool limpaResultado)
{
    // The column of each search field in the queue.
    static const QString colunas[] = { QStringLiteral("MDE.NNF"), QStringLiteral("MDE.CHAVE"),
        QStringLiteral("NVL(FO.CODIGO_FORNECEDOR, CL.CODIGO_CLIENTE)"), QStringLiteral("MDE.CNPJ_EMITENTE"),
        QStringLiteral("MDE.NOME_EMITENTE") };
    QDate de, ate;
    // An unreadable period ends the search before the query is touched, so the previous result
    // stays on screen. This applies to a search by key too, although its dates are not used as a
    // filter.
    if (!lePeriodo(cxDataInicial, cxDataFinal, de, ate))
        return false;
    ui::HourGlass ampulheta;
    // The result text is kept when the caller asks for it, for instance to leave messages readable
    // while the list is refreshed.
    if (limpaResultado)
        redtResultado.Clear();
    Q_ImportaXML.Close();
    // Each search starts again from the stored original text, so conditions added by an earlier
    // criterion do not pile up. The criterion is applied after this, or its changes would be
    // overwritten.
    Q_ImportaXML.SQL().SetText(SQLOriginalImportaXML);
    // This is compared with the CGC of the receiving company, not with the issuer's number shown
    // in the grid.
    Q_ImportaXML.ParamByName(QStringLiteral("CNPJ"))->SetValue(cnpj);
    criterio.aplica(Q_ImportaXML, colunas);
    // The lists are exclusive: unchecked shows only documents not ignored, checked shows only the
    // ignored ones.
    Q_ImportaXML.ParamByName(QStringLiteral("IGNORAR_IMPORTACAO"))
        ->SetAsFloat(cbExibiDocumentosImportacaoXmllgnorada.Checked() ? 1 : 0);
    Q_ImportaXML.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDate(de);
    Q_ImportaXML.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDate(ate);
    // With 1 the date condition is true for every row, so a search by key finds its document
    // whatever its issue date. The dates are bound all the same, because the statement still names
    // them.
    Q_ImportaXML.ParamByName(QStringLiteral("ELIMINAR_FILTRO_DATA"))->SetAsFloat(criterio.porChave ? 1 : 0);
    Q_ImportaXML.Open();
    view_ImportacaoXml.ApplyBestFit();
    // Focus moves only if the grid can take it, which it may not while its page is hidden.
    if (grd_ImportacaoXml.CanFocus())
        grd_ImportacaoXml.SetFocus();
    // True means that the search ran, even if it found no documents.
    return true;
}
