// The supplier-document queue of the invoice list: its colours and marks, setting documents aside,
// the manual import of XML files and the download of a document's XML from the distribution
// service, over a scripted database holding the queue tables and the scripted fiscal components.

#include "purchase/invoices/tests/FilaDocumentosFixture.h"

namespace {

// Each row of the table is one combination of column texts, and desenhoLinha must answer both the
// strike-out and the legend for it. Rows that differ little show which rule wins: "Sim/Confirmado"
// with event 1 gives ManifestadoConfirmado while the XML column says "Não", and
// XMLBaixadoAutomatico once it says "Sim". The lower-case "autorizada" row shows that the
// situation is compared without regard to case.
TEST(RegrasFila, RowColourFollowsTheFirstRuleThatHolds)
{
    // The first member is itself an aggregate, so its seven texts are filled by position. A new
    // text in TextosLinha, or a changed order, silently shifts what each row of the table means.
    const struct {
        TextosLinha linha;
        bool riscado;
        Legenda legenda;
    } casos[] = {
        // MDe, XML, cadastrado, evento, ciência, origem, situação
        { { "Não", "Não", "Não", "", "N", "A", "AUTORIZADA" }, false, Legenda::Pendente },
        { { "Sim", "Não", "Não", "CC", "S", "A", "AUTORIZADA" }, false, Legenda::Manifestado },
        { { "Sim/Confirmado", "Não", "Não", "1", "S", "A", "autorizada" }, false,
            Legenda::ManifestadoConfirmado },
        { { "Sim", "Não", "Não", "OR", "S", "A", "AUTORIZADA" }, false, Legenda::ManifestadoDesconhecimento },
        { { "Sim/Confirmado", "Sim", "Não", "1", "S", "A", "AUTORIZADA" }, false,
            Legenda::XMLBaixadoAutomatico },
        // Rule 5 needs origin "A": a manual import with everything set takes its own colour.
        { { "Sim", "Sim", "Não", "2", "S", "M", "AUTORIZADA" }, false, Legenda::XMLBaixadoManual },
        { { "Sim", "Sim", "Não", "2", "N", "A", "AUTORIZADA" }, false, Legenda::Pendente },
        // Manifested with the awareness flag set but an event of no rule, or a desagreement: black.
        { { "Sim", "Não", "Não", "X", "S", "A", "AUTORIZADA" }, false, Legenda::Nenhuma },
        { { "Não", "Não", "Não", "", "S", "A", "AUTORIZADA" }, false, Legenda::Nenhuma },
        // Not authorised: struck out and black, whatever its manifest state.
        { { "Sim/Confirmado", "Sim", "Não", "1", "S", "M", "CANCELADA" }, true, Legenda::Nenhuma },
        { { "Não", "Não", "Não", "", "N", "A", "GTVe" }, true, Legenda::Nenhuma },
    };
    for (const auto& c : casos) {
        const DesenhoLinha d = desenhoLinha(c.linha);
        // The loop goes through the whole table in one test, so the streamed texts are what tells
        // a failing row from the others.
        EXPECT_EQ(d.riscado, c.riscado) << c.linha.mde.toStdString() << " " << c.linha.situacao.toStdString();
        EXPECT_EQ(d.legenda, c.legenda) << c.linha.mde.toStdString() << " " << c.linha.evento.toStdString()
                                        << " " << c.linha.origem.toStdString();
    }
    // The manual-import colour is pinned as a plain number here, and the grid and label tests
    // below compare with the same number. Changing the colour means changing it in those places
    // too.
    EXPECT_EQ(corLegenda(Legenda::XMLBaixadoManual), 14561442);
}

// The issuer's number shows as a CNPJ or a CPF by the digits it holds; anything else as it is.
TEST_F(FilaDocumentos, TheIssuersNumberShowsInTheMaskOfTheDocumentItHolds)
{
    // Fourteen digits take the CNPJ mask and eleven take the CPF mask. The third value already
    // carries its punctuation, so it is neither bare length and must come through untouched.
    db.anuncia(1, chave(1), QStringLiteral("NFE"), { { "CNPJ_EMITENTE", QStringLiteral("12345678000195") } });
    db.anuncia(2, chave(2), QStringLiteral("NFE"), { { "CNPJ_EMITENTE", QStringLiteral("12345678909") } });
    db.anuncia(
        3, chave(3), QStringLiteral("NFE"), { { "CNPJ_EMITENTE", QStringLiteral("12.345.678/0001-95") } });
    auto& f = fila();
    const ui::GridDBColumn* cnpj
        = f.ImportacaoXML.view_ImportacaoXml.GetColumnByFieldName(QStringLiteral("cnpj"));
    ASSERT_NE(cnpj, nullptr);
    // The first and third texts are equal, so the list reads the same from either end: this check
    // covers the masks and says nothing about the order of the rows.
    EXPECT_EQ(coluna(*cnpj),
        (QStringList { QStringLiteral("12.345.678/0001-95"), QStringLiteral("123.456.789-09"),
            QStringLiteral("12.345.678/0001-95") }));
}

// Follows the legend from the queue's data to what the grid paints, then clicks the description
// cell's button. The three documents stand for a pending, a confirmed and a cancelled row.
TEST_F(FilaDocumentos, GridRowsTakeTheLegendsColoursAndTheMdeCellOpensTheHistory)
{
    db.anuncia(1, chave(1), QStringLiteral("NFE"));
    db.anuncia(2, chave(2), QStringLiteral("NFE"), { { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("S") } });
    db.anuncia(3, chave(3), QStringLiteral("NFE"), { { "SITUACAO_NFE", QStringLiteral("CANCELADA") } });
    // The event comes from a separate table keyed by document. With the awareness flag S and event
    // 1, document 2 falls under the confirmed rule, which the grid paints green.
    db.eventos[chave(2)] = QStringLiteral("1");
    auto& f = fila();
    auto& p = f.Fila;
    ui::GridDBTableView& v = f.ImportacaoXML.view_ImportacaoXml;
    // The queue lists the highest id first, so grid row 0 is document 3, row 1 is document 2 and
    // row 2 is document 1. The row indexes used below rest on this order.
    ASSERT_EQ(coluna(p.view_ImportacaoXmlChave), (QStringList { chave(3), chave(2), chave(1) }));
    EXPECT_EQ(p.lblXMLBaixadoManual.Font().Color(), 14561442);
    f.Q_ImportaXML.First(); // the cancelled row has the focus: white on navy, struck out
    const ui::GridCellDraw cancelada = v.cellDraw(0, &p.view_ImportacaoXmlChave);
    EXPECT_EQ(cancelada.FontStyle, ui::fsStrikeOut);
    EXPECT_EQ(cancelada.Color, ui::clNavy);
    EXPECT_EQ(v.cellDraw(1, &p.view_ImportacaoXmlNomeEmitente).FontColor, ui::clGreen);
    // Document 1 has no awareness flag, so it is pending and red. Its style of 0 shows that the
    // strike-out of the cancelled row does not carry over to other rows.
    EXPECT_EQ(v.cellDraw(2, &p.view_ImportacaoXmlValorTotal).FontColor, ui::clRed);
    EXPECT_EQ(v.cellDraw(2, &p.view_ImportacaoXmlValorTotal).FontStyle, 0u);

    // Only a manifested row's description has the history button; the hint is always the same.
    EXPECT_EQ(
        v.cellProperties(1, &p.view_ImportacaoXmlMdeDescricao), &f.cxEditRepository1ButtonItem1.Properties());
    EXPECT_EQ(v.cellProperties(2, &p.view_ImportacaoXmlMdeDescricao), nullptr);
    EXPECT_EQ(v.cellHint(2, &p.view_ImportacaoXmlMdeDescricao),
        QStringLiteral("Clique aqui para visualizar os Detalhes da Manifestação"));
    QStringList chaves;
    // The form hands the request to this callback, so the test can record the key without any
    // history window. It captures chaves by reference and must therefore not be called after this
    // body ends.
    f.AbreHistoricoManifesto = [&](const TF_Nota_Entrada_Novo::PedidoHistoricoManifesto& h) {
        chaves << h.chave;
        EXPECT_FALSE(h.sincroniza);
    };
    v.clickCellButton(1, &p.view_ImportacaoXmlMdeDescricao);
    EXPECT_EQ(chaves, QStringList { chave(2) });
}

// Two ways of marking with different rules: a click on one row's mark refuses to mix kinds, while
// the buttons act on the whole queue without that check.
TEST_F(FilaDocumentos, MarksNeverMixNfeAndCteWhileTheButtonsMarkEveryRow)
{
    db.anuncia(1, chave(1), QStringLiteral("NFE"));
    db.anuncia(2, chave(2, QStringLiteral("57")), QStringLiteral("CTE"));
    db.anuncia(3, chave(3), QStringLiteral("NFE"), { { "SITUACAO_NFE", QStringLiteral("CANCELADA") } });
    auto& f = fila();
    auto& p = f.Fila;
    ASSERT_EQ(coluna(p.view_ImportacaoXmlEspecie), (QStringList { "NFE", "CTE", "NFE" }));

    // Rows 0 and 2 are the cancelled and the authorised NF-e, with the CT-e between them. Both can
    // be marked, so the count is 2, but the authorised count leaves out the cancelled one and is
    // 1.
    marca(0);
    marca(2);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "1", "0", "1" }));
    EXPECT_EQ(p.QuantidadeSelecionada(), 2);
    EXPECT_EQ(p.QuantidadeSelecionadaAutorizada(), 1);
    EXPECT_TRUE(log().isEmpty());

    // Row 1 is the CT-e, and two NF-e are already marked. The click must leave the mark at 0 and
    // add one red line to the log.
    marca(1);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "1", "0", "1" }));
    const QList<std::pair<QString, ui::TColor>> recusa
        = { { QStringLiteral("Não é permitido selecionar NF-e e CTe simultaneamente!"), ui::clRed } };
    EXPECT_EQ(log(), recusa);
    // A refused mark must not leave the dataset in edit mode, or the half-made change could be
    // posted by the next move to another row.
    EXPECT_EQ(f.Q_ImportaXML.State(), db::DataSetState::Browse);

    // The buttons mark whatever the kinds, keep the current row, and invert anything but 1 to 1.
    f.Q_ImportaXML.SetRecNo(2);
    ui::person::click(p.b_SelecionarTodos);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "1", "1", "1" }));
    EXPECT_EQ(f.Q_ImportaXML.RecNo(), 2);
    ui::person::click(p.b_DesmarcarTodos);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "0", "0", "0" }));
    // Puts a 2 in the current row's mark to tell "invert" from a plain 1 minus the value. The
    // marks 0, 2, 0 become 1, 1, 1 on the first click, and 0, 0, 0 on the second.
    f.Q_ImportaXML.Edit();
    f.Q_ImportaXML.FieldByName(QStringLiteral("CHECK"))->SetAsInteger(2);
    f.Q_ImportaXML.Post();
    f.Q_ImportaXML.First();
    ui::person::click(p.b_InverterSelecao);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "1", "1", "1" }));
    ui::person::click(p.b_InverterSelecao);
    EXPECT_EQ(coluna(p.view_ImportacaoXmlCheck), (QStringList { "0", "0", "0" }));
    // The log still holds just the one refusal, so the buttons marked NF-e and CT-e together
    // without a word.
    EXPECT_EQ(log(), recusa);
    // Marks stay in memory: nothing was written.
    EXPECT_TRUE(db.enviados(QStringLiteral("^UPDATE")).empty());
}

// The clerk groups the queue by kind and closes the groups: the marks the buttons set on every
// row are the ones counted, whatever rows the grid shows.
TEST_F(FilaDocumentos, MarkedRowsAreCountedFromTheQueueNotFromTheRowsTheGridShows)
{
    db.anuncia(1, chave(1), QStringLiteral("NFE"));
    db.anuncia(2, chave(2), QStringLiteral("NFE"));
    db.anuncia(3, chave(3), QStringLiteral("NFE"), { { "SITUACAO_NFE", QStringLiteral("CANCELADA") } });
    auto& f = fila();
    auto& p = f.Fila;
    // All three documents are NFE, so grouping by kind makes one group, and collapsing it leaves
    // one visible row. A count taken from the grid's rows could not reach the 3 expected below.
    p.view_ImportacaoXmlEspecie.SetGroupIndex(0);
    f.ImportacaoXML.view_ImportacaoXml.FullCollapse();
    ASSERT_EQ(f.ImportacaoXML.view_ImportacaoXml.RowCount(), 1);

    ui::person::click(p.b_SelecionarTodos);
    EXPECT_EQ(p.QuantidadeSelecionada(), 3);
    EXPECT_EQ(p.QuantidadeSelecionadaAutorizada(), 2);
    ui::person::click(p.b_InverterSelecao);
    EXPECT_EQ(p.QuantidadeSelecionada(), 0);
}

// Runs the full round trip: declined, set aside, shown under the check box, and taken back. The
// list is checked after each step because a document must leave the view as soon as its flag no
// longer matches the filter.
TEST_F(FilaDocumentos, ADocumentIsSetAsideAndBackOnlyWhenTheClerkConfirms)
{
    db.anuncia(1, chave(1), QStringLiteral("NFE"));
    db.anuncia(2, chave(2), QStringLiteral("NFE"));
    auto& f = fila();
    auto& pagina = f.ImportacaoXML;
    EXPECT_TRUE(pagina.btnIgnorarImportacao.Visible());
    EXPECT_FALSE(pagina.btnDesfazerIgnorarImportacao.Visible());
    // The newest document is listed first, so document 1 has to be located: the buttons act on the
    // current row of the queue.
    f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), chave(1));

    const QString marcar
        = QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?");
    // The answer has to be scripted before the click, since the handler asks while the click is
    // still running. With No, both documents must stay in the list.
    host.expectMessage(marcar, ui::mrNo, ui::mtConfirmation);
    ui::person::click(pagina.btnIgnorarImportacao);
    EXPECT_EQ(f.Q_ImportaXML.RecordCount(), 2);
    host.expectMessage(marcar, ui::mrYes, ui::mtConfirmation);
    ui::person::click(pagina.btnIgnorarImportacao);
    EXPECT_EQ(db.campo(chave(1), "IGNORAR_IMPORTACAO").toDouble(), 1);
    EXPECT_EQ(coluna(f.Fila.view_ImportacaoXmlChave), QStringList { chave(2) });

    // The box shows only the documents set aside, with only the undo button.
    ui::person::click(pagina.cbExibiDocumentosImportacaoXmllgnorada);
    EXPECT_EQ(coluna(f.Fila.view_ImportacaoXmlChave), QStringList { chave(1) });
    EXPECT_FALSE(pagina.btnIgnorarImportacao.Visible());
    EXPECT_TRUE(pagina.btnDesfazerIgnorarImportacao.Visible());
    host.expectMessage(
        QStringLiteral("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"),
        ui::mrYes, ui::mtConfirmation);
    ui::person::click(pagina.btnDesfazerIgnorarImportacao);
    EXPECT_EQ(db.campo(chave(1), "IGNORAR_IMPORTACAO").toDouble(), 0);
    // The box is still ticked, so the view holds just the ignored documents. Taking back the one
    // it showed leaves it empty.
    EXPECT_TRUE(f.Q_ImportaXML.IsEmpty());
    const auto enviados = db.enviados(QStringLiteral("^UPDATE norva_fis.mde_consultaretorno SET ignorar"));
    // Three confirmations were asked and one was declined, so exactly two updates show that No
    // sends nothing to the database.
    ASSERT_EQ(enviados.size(), 2u);
    EXPECT_EQ(enviados[0].params.front().value.toDouble(), 1);
    EXPECT_EQ(enviados[0].params.back().value.toDouble(), 1); // the row's id
}

// One run over twelve files, in an order that matters: a file's outcome can depend on what the
// earlier ones stored. Ten of them end in a log line, three green and seven red, and the last two
// in a message box.
TEST_F(FilaDocumentos, ManualImportStoresEachFileOrRefusesItWithARedLine)
{
    const QString jaComNota = chave(10);
    // The entry invoice belongs to company 3 and already carries this key, which is enough to
    // refuse the file although the queue has no row for it.
    db.adiciona({ { "SEQUENCIAL_NOTA_ENTRADA", 70.0 }, { "CODIGO_EMPRESA", 3.0 },
        { "SITUACAO", QStringLiteral("A") }, { "CHAVE_ACESSO_NFE", jaComNota } });
    const QString anunciada = chave(11);
    db.anuncia(1, anunciada, QStringLiteral("NFE"));
    const QString comXml = chave(12);
    // This key has an XML row but no queue row, and its text is a single blank. The file is still
    // refused as already downloaded, so for the manual import a blank XML row counts as a
    // download.
    db.xmls().insert(
        QVariantMap { { "ID_XMLNFE", 5.0 }, { "CHAVE", comXml }, { "ARQUIVO_XML", QStringLiteral(" ") } });
    const QString nova = chave(13);
    const QString cteRemetente = chave(14, QStringLiteral("57"));
    const QString cteTomador4 = chave(15, QStringLiteral("57"));
    QString digitoErrado = chave(16);
    // An access key has 44 digits and the last is the check digit. Adding 1 modulo 10 gives a
    // different digit in every case, for example 4 becomes 5 and 9 becomes 0, so the key is sure
    // to fail the check.
    digitoErrado[43] = QChar(u'0' + (digitoErrado[43].digitValue() + 1) % 10);

    auto& f = fila();
    // The same document comes twice so that the second copy meets the row the first one stored.
    // The CT-e with taker code 4 is refused although both CNPJs passed to it are the branch's,
    // because that code yields no taker to compare with the company.
    const QStringList arquivos = {
        arquivo("nova.xml", nfe(nova)),
        arquivo("nova-de-novo.xml", nfe(nova)),
        arquivo("com-nota.xml", nfe(jaComNota)),
        arquivo("anunciada.xml", nfe(anunciada)),
        arquivo("outro-destino.xml", nfe(chave(17), QStringLiteral("99888777000166"))),
        arquivo("com-xml.xml", nfe(comXml)),
        arquivo("cte.xml", cte(cteRemetente, -1, kCnpjFilial, QStringLiteral("99888777000166"))),
        arquivo("cte-toma4.xml", cte(cteTomador4, 4, kCnpjFilial, kCnpjFilial)),
        // A protocol taken from another document, and a key whose check digit fails.
        arquivo("forjada.xml", nfe(chave(18), kCnpjFilial, nova)),
        arquivo("digito.xml", nfe(digitoErrado)),
        arquivo("estrutura.xml", QStringLiteral("<nfeProc><protNFe/></nfeProc>")),
        arquivo("texto.xml", QStringLiteral("não é XML")),
    };
    host.expectOpenFile(arquivos);
    // Each refusal names its file and its reason after the structure's message.
    QString naoXml;
    // The parser's own reason is read first, so the message expected for the last file follows the
    // parser's wording instead of repeating it here.
    EXPECT_FALSE(leArquivoXML(QStringLiteral("não é XML"), &naoXml));
    const QString estrutura = QStringLiteral("Erro ao encontrar a estrutura do XML.\n%1: %2");
    host.expectMessage(estrutura.arg(arquivos[arquivos.size() - 2],
                           QStringLiteral("o arquivo não contém uma NF-e nem um CT-e autorizados")),
        ui::mrOk);
    host.expectMessage(estrutura.arg(arquivos.back(), naoXml), ui::mrOk);
    ui::person::click(f.Fila.btnImportarManual);

    const QString r = QStringLiteral("Não é permitido importar a chave ");
    // The lines stand in the order of the files. In the two last refusals the first key is the
    // protocol's and the second the document's: the forged file shows two different keys, while
    // the bad check digit shows the same key twice.
    const QList<std::pair<QString, ui::TColor>> esperado = {
        { "Importada a chave " + nova + " com sucesso", ui::clGreen },
        { r + nova + " já possui download", ui::clRed },
        { r + jaComNota + ", pois já possui uma nota de entrada", ui::clRed },
        { "Importada a chave " + anunciada + " com retorno DFe com sucesso", ui::clGreen },
        { r + chave(17) + " Tomador diferente da empresa selecionada", ui::clRed },
        { r + comXml + " já possui download", ui::clRed },
        { "Importada a chave " + cteRemetente + " com sucesso", ui::clGreen },
        { r + cteTomador4 + " Tomador diferente da empresa selecionada", ui::clRed },
        { r + nova + ", pois não confere com a chave do documento " + chave(18), ui::clRed },
        { r + digitoErrado + ", pois não confere com a chave do documento " + digitoErrado, ui::clRed },
    };
    EXPECT_EQ(log(), esperado);

    // The new rows are manual imports with their XML and flags; the announced row got its XML.
    EXPECT_EQ(db.fila().rowCount(), 3);
    // The announced document goes through the same checks as the new ones: importing its file by
    // hand also turns its origin into M, which decides the colour of its row.
    for (const QString& k : { nova, cteRemetente, anunciada }) {
        for (const char* c : { "CIENCIAOPERACAO_CONFIRMADA", "XML_DOWNLOAD", "XML_EXPORTADO" })
            EXPECT_EQ(db.campo(k, c).toString(), QStringLiteral("S")) << c;
        EXPECT_EQ(db.campo(k, "ORIGEM_XML").toString(), QStringLiteral("M"));
    }
    EXPECT_EQ(db.xmlDe(nova), nfe(nova));
    EXPECT_EQ(db.xmlDe(anunciada), nfe(anunciada));
    // "<sem xml>" is the fixture's answer when no XML is stored for a key. The forged file must
    // leave nothing under its own key, and the check on nova above shows that it did not replace
    // that document's XML either.
    EXPECT_EQ(db.xmlDe(chave(18)), QStringLiteral("<sem xml>"));
    EXPECT_EQ(db.campo(nova, "ID_MDECONSULTARETORNO").toDouble(), 500);
    EXPECT_EQ(db.campo(nova, "CODIGO_EMPRESA").toDouble(), 3);
    EXPECT_EQ(db.campo(nova, "TIPO_CONSULTA").toString(), QStringLiteral("NFE"));
    EXPECT_EQ(db.campo(cteRemetente, "TIPO_CONSULTA").toString(), QStringLiteral("CTE"));
    EXPECT_EQ(db.campo(nova, "VALOR_TOTAL").toDouble(), 82500.5);
    EXPECT_EQ(db.campo(nova, "DHEMI").toDateTime(), QDateTime(QDate(2024, 5, 9), QTime(14, 30)));
    EXPECT_EQ(db.campo(nova, "WEBSERVICE_RETORNO").toString(), QStringLiteral("Importaçao Manual"));
    EXPECT_EQ(db.campo(anunciada, "ORIGEM_XML").toString(), QStringLiteral("M"));

    // The queue is listed again with the import's lines kept, the new rows in the manual colour.
    EXPECT_EQ(log().size(), esperado.size());
    // Highest id first again: nova took 500 and the CT-e was stored after it, so both stand above
    // the announced document, whose id is 1. Row 1, checked next, is therefore nova.
    EXPECT_EQ(coluna(f.Fila.view_ImportacaoXmlChave), (QStringList { cteRemetente, nova, anunciada }));
    EXPECT_EQ(
        f.ImportacaoXML.view_ImportacaoXml.cellDraw(1, &f.Fila.view_ImportacaoXmlChave).FontColor, 14561442);
}

// Each party carries a one-digit CNPJ, 1 to 4, so the answer tells which element was read.
TEST_F(FilaDocumentos, RecipientOfEachTakerCode)
{
    const QString k = chave(1, QStringLiteral("57"));
    const QString partes = QStringLiteral(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte Id=\"CTe%1\"><ide>%2</ide>"
        "<rem><CNPJ>1</CNPJ></rem><exped><CNPJ>2</CNPJ></exped><receb><CNPJ>3</CNPJ></receb>"
        "<dest><CNPJ>4</CNPJ></dest></infCte></CTe></cteProc>");
    // Without a toma3 group the sender is taken, the same as for code 0. Codes 1, 2 and 3 select
    // exped, receb and dest. Code 4 and a text that is no number give an empty result, which
    // callers must treat as "no taker found".
    const std::pair<QString, QString> casos[]
        = { { "", "1" }, { "<toma3><toma>0</toma></toma3>", "1" }, { "<toma3><toma>1</toma></toma3>", "2" },
              { "<toma3><toma>2</toma></toma3>", "3" }, { "<toma3><toma>3</toma></toma3>", "4" },
              { "<toma3><toma>4</toma></toma3>", "" }, { "<toma3><toma>x</toma></toma3>", "" } };
    for (const auto& [ide, cnpj] : casos)
        EXPECT_EQ(RetornaCNPJTomador(partes.arg(k, ide), QStringLiteral("CTe")), cnpj) << ide.toStdString();
    // An NF-e answers with its recipient, which the fixture fills with the branch's CNPJ by
    // default. A document type of neither kind, or a document without the expected elements, gives
    // an empty string and no error.
    EXPECT_EQ(RetornaCNPJTomador(nfe(chave(2)), QStringLiteral("NFe")), kCnpjFilial);
    EXPECT_EQ(RetornaCNPJTomador(nfe(chave(2)), QStringLiteral("MDFe")), QString());
    EXPECT_EQ(RetornaCNPJTomador(QStringLiteral("<nfeProc/>"), QStringLiteral("NFe")), QString());
}

TEST_F(FilaDocumentos, AFailingSequenceEndsTheImportKeepingEarlierFiles)
{
    auto& f = fila();
    host.expectOpenFile({ arquivo("a.xml", nfe(chave(1))), arquivo("b.xml", nfe(chave(2))) });
    // Each stored file draws two numbers, one for the queue row and one for the XML row. Two draws
    // succeed and the third fails, which is the first one of b.xml, so a.xml is complete by then
    // and must survive with its log line.
    db.sequenciasAteFalha = 2; // the first file's queue row and XML row
    host.expectMessage(
        QStringLiteral("Erro ao criar a sequence: ORA-02289: sequence does not exist"), ui::mrOk);
    ui::person::click(f.Fila.btnImportarManual);
    EXPECT_EQ(db.fila().rowCount(), 1);
    EXPECT_EQ(log().size(), 1);
}

// Three queue rows fetched one after the other, as the import of queued documents does.
TEST_F(FilaDocumentos, DownloadsStoreTheCompleteDocumentAndGiveUpOnASummary)
{
    const QString completa = chave(21);
    const QString soResumo = chave(22);
    const QString transporte = chave(23, QStringLiteral("57"));
    db.anuncia(1, completa, QStringLiteral("NFE"), { { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("S") } });
    db.anuncia(2, soResumo, QStringLiteral("NFE"), { { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("S") } });
    db.anuncia(3, transporte, QStringLiteral("CTE"));
    // The document that will get just a summary starts with an XML row, so the later "<sem xml>"
    // shows that the summary removes what was stored and does not merely skip the saving.
    db.xmls().insert(
        QVariantMap { { "ID_XMLNFE", 7.0 }, { "CHAVE", soResumo }, { "ARQUIVO_XML", QStringLiteral("x") } });
    auto& r = fiscalServer.replies();
    using fiscal::replies::docZip;
    // The summary comes first and the complete document last: each keeps its own schema.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
        .where(QStringLiteral("key"), completa)
        .where(QStringLiteral("ufCode"), QStringLiteral("43"))
        .where(QStringLiteral("cnpj"), kCnpjFilial)
        .reply(r.distribution(fiscal::DocumentKind::Nfe,
            { docZip(QStringLiteral("000000000004701"), QStringLiteral("resNFe_v1.01.xsd"), resumo(completa)),
                docZip(QStringLiteral("000000000004702"), QStringLiteral("procNFe_v4.00.xsd"),
                    nfe(completa)) }));
    fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
        .where(QStringLiteral("key"), soResumo)
        .reply(r.distribution(fiscal::DocumentKind::Nfe,
            { docZip(
                QStringLiteral("000000000004703"), QStringLiteral("resNFe_v1.01.xsd"), resumo(soResumo)) }));
    // A CT-e is asked for by NSU, while the NF-e requests above carry the key. The empty reply
    // must store nothing and must not raise vAborta.
    fiscalServer.expect(QStringLiteral("CTe.ConsultarDistribuicaoDFe"))
        .where(QStringLiteral("nsu"), QStringLiteral("000000000004703"))
        .reply(r.distribution(fiscal::DocumentKind::Cte, {}));

    auto& f = fila();
    auto& p = f.Fila;
    // Stands in for the caller's loop: it moves to the row, clears vAborta so that the flag speaks
    // for this download alone, and calls the handler directly. The handler must leave the queue on
    // the same row, or a loop moving on from it would skip or repeat documents. A failed ASSERT
    // here leaves the lambda, not the test.
    const auto baixa = [&](const QString& k) {
        ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), k));
        p.vAborta = false;
        p.btnForcarDownloadXMLClick(nullptr);
        EXPECT_EQ(f.Q_ImportaXML.FieldByName(QStringLiteral("CHAVE"))->AsString(), k);
    };
    baixa(completa);
    EXPECT_FALSE(p.vAborta);
    baixa(soResumo);
    // A summary means that the full XML is not available yet, and vAborta is how the handler tells
    // its caller so.
    EXPECT_TRUE(p.vAborta);
    baixa(transporte);
    EXPECT_FALSE(p.vAborta);
    fiscalServer.verifyConsumed();

    const QList<std::pair<QString, ui::TColor>> esperado = {
        { QStringLiteral("Executando download da NFe."), ui::clBlack },
        { QStringLiteral("Download da NFeNFE concluído."), ui::clGreen },
        { QStringLiteral("Executando download da NFe."), ui::clBlack },
        { QStringLiteral("Xml completo ainda não disponível, caso a chave não possua um manifesto de ciência "
                         "execute-o novamente e aguarde até a Sefaz disponibilizar o arquivo completo."),
            ui::clBlue },
        { QStringLiteral("Executando download da CTe."), ui::clBlack },
    };
    EXPECT_EQ(log(), esperado);

    EXPECT_EQ(db.xmlDe(completa), nfe(completa));
    EXPECT_EQ(db.campo(completa, "XML_DOWNLOAD").toString(), QStringLiteral("S"));
    EXPECT_EQ(db.campo(completa, "WEBSERVICE_RETORNO").toString(),
        QStringLiteral("Download NFe gerado a partir da importação"));
    EXPECT_EQ(db.xmlDe(soResumo), QStringLiteral("<sem xml>"));
    // The flag started as S and goes back to N, which matches the blue line asking for the
    // awareness manifest to be sent again.
    EXPECT_EQ(db.campo(soResumo, "CIENCIAOPERACAO_CONFIRMADA").toString(), QStringLiteral("N"));
    EXPECT_EQ(db.campo(soResumo, "WEBSERVICE_RETORNO").toString(), QStringLiteral("XML Resumo"));
    EXPECT_EQ(db.xmlDe(transporte), QStringLiteral("<sem xml>"));
    EXPECT_EQ(db.campo(transporte, "XML_DOWNLOAD").toString(), QStringLiteral("N"));
    // The complete row is listed again, now with its XML and in the automatic download's colour.
    ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), completa));
    const int linha = f.ImportacaoXML.view_ImportacaoXml.FocusedRowIndex();
    EXPECT_EQ(f.ImportacaoXML.view_ImportacaoXml.DisplayText(linha, &p.view_ImportacaoXmlXML),
        QStringLiteral("Sim"));
    // Its key shows masked, as the invoice list shows its keys.
    QStringList partes;
    int de = 0;
    // The widths add up to the key's 44 digits. Groups 3 to 7, of 2, 3, 3, 4 and 2 digits, are the
    // issuer's CNPJ, which is why the separators around them are a dot, a dot, a slash and a dash:
    // the result has the form 00-0000-00.000.000/0000-00-00-000-000000000-000000000-0.
    for (int n : { 2, 4, 2, 3, 3, 4, 2, 2, 3, 9, 9, 1 }) {
        partes << completa.mid(de, n);
        de += n;
    }
    const QString mascarada
        = partes.mid(0, 3).join(u'-') + u'.' + partes[3] + u'.' + partes[4] + u'/' + partes.mid(5).join(u'-');
    EXPECT_EQ(f.ImportacaoXML.view_ImportacaoXml.DisplayText(
                  linha, f.ImportacaoXML.view_ImportacaoXml.GetColumnByFieldName(QStringLiteral("chave"))),
        mascarada);
}

// Both kinds log the same two lines when the service cannot be reached, but the NF-e branch lets
// the exception go on to the caller while the CT-e branch ends it. Code that calls the handler
// must be ready for ComponentError on an NF-e.
TEST_F(FilaDocumentos, AnUnreachableServiceIsLoggedAndOnlyAnNfeFailureReachesTheCaller)
{
    const QString nota = chave(31);
    const QString transporte = chave(32, QStringLiteral("57"));
    db.anuncia(1, nota, QStringLiteral("NFE"));
    db.anuncia(2, transporte, QStringLiteral("CTE"));
    // A blank XML row left by an earlier attempt goes first.
    db.xmls().insert(
        QVariantMap { { "ID_XMLNFE", 8.0 }, { "CHAVE", nota }, { "ARQUIVO_XML", QStringLiteral("  ") } });
    // The two NF-e requests carry no conditions, so they are told apart by order alone: the first
    // times out and the second gets status 656. The downloads below have to keep that order.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave")).fail(QStringLiteral("time-out"));
    fiscalServer.expect(QStringLiteral("CTe.ConsultarDistribuicaoDFe")).fail(QStringLiteral("time-out"));
    fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
        .reply(fiscalServer.replies().distribution(fiscal::DocumentKind::Nfe, {}, 656));
    auto& f = fila();
    auto& p = f.Fila;
    ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), nota));
    p.qryImportaXMLValidaArquivo.ParamByName(QStringLiteral("CHAVE"))->SetAsString(nota);
    p.qryImportaXMLValidaArquivo.Open();
    EXPECT_THROW(p.btnForcarDownloadXMLClick(nullptr), fiscal::ComponentError);
    p.qryImportaXMLValidaArquivo.Close();
    // The blank row goes only with the XML that replaces it: a failed download keeps it.
    EXPECT_EQ(db.xmlDe(nota), QStringLiteral("  "));
    ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), transporte));
    EXPECT_NO_THROW(p.btnForcarDownloadXMLClick(nullptr));
    // A refusal of the service (656) stores and says nothing.
    ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), nota));
    EXPECT_NO_THROW(p.btnForcarDownloadXMLClick(nullptr));
    const QString indisponivel
        = QStringLiteral("Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.");
    // The third download leaves just its opening line, since a refusal by status adds neither an
    // error nor a success line.
    const QList<std::pair<QString, ui::TColor>> esperado = {
        { QStringLiteral("Executando download da NFe."), ui::clBlack },
        { indisponivel, ui::clRed },
        { QStringLiteral("Executando download da CTe."), ui::clBlack },
        { indisponivel, ui::clRed },
        { QStringLiteral("Executando download da NFe."), ui::clBlack },
    };
    EXPECT_EQ(log(), esperado);
    EXPECT_EQ(db.campo(nota, "XML_DOWNLOAD").toString(), QStringLiteral("N"));
}

// The queue row, its XML and its flags go in one transaction: a failure at any of them, at the
// commit or with the connection lost leaves the queue as before, and the retry imports the file.
TEST_F(FilaDocumentos, AManualImportFailingAtAnyWriteLeavesNothingAndTheRetryImports)
{
    const QString nova = chave(13);
    const QString caminho = arquivo("nova.xml", nfe(nova));
    auto& f = fila();
    const int antes = db.fila().rowCount();
    const QString perdida = db::scripted::Server::kConnectionLost;
    // Each case holds a function that arms one failure, called right before its own attempt, so
    // one case's failure cannot hit another's. The cases follow the order of the writes: the later
    // the failure, the more earlier work the rollback has to undo.
    const struct {
        const char* caso;
        std::function<void()> falha;
        QString erro;
    } casos[] = {
        { "linha da fila",
            [&] {
                db.server.dropConnectionAt(QStringLiteral("^INSERT .*INTO NORVA_FIS\\.MDE_CONSULTARETORNO"));
            },
            perdida },
        { "XML", [&] { db.server.dropConnectionAt(QStringLiteral("^INSERT .*INTO NORVA_FIS\\.MDE_XMLNFE")); },
            perdida },
        { "marcas",
            [&] { db.server.dropConnectionAt(QStringLiteral("^UPDATE .*NORVA_FIS\\.MDE_CONSULTARETORNO")); },
            perdida },
        { "commit",
            [&] {
                // Here every statement has succeeded and the commit itself fails, so the message
                // shown is the database's own text and not the lost-connection one.
                db.server.addCommitError(
                    QStringLiteral("MDE_XMLNFE"), QStringLiteral("ORA-02091: transação revertida"), 1);
            },
            QStringLiteral("ORA-02091: transação revertida") },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.falha();
        host.expectOpenFile({ caminho });
        host.expectMessage(c.erro, ui::mrOk, ui::mtError);
        ui::person::click(f.Fila.btnImportarManual);
        // Three of the cases drop the connection, and it has to be back before the next attempt.
        db.server.reconnect();
        EXPECT_EQ(db.fila().rowCount(), antes);
        EXPECT_EQ(db.xmlDe(nova), QStringLiteral("<sem xml>"));
    }
    // The retry uses the same file. Any row left behind by the four failures would make it a
    // refused duplicate, so its success also shows that nothing stayed.
    host.expectOpenFile({ caminho });
    ui::person::click(f.Fila.btnImportarManual);
    EXPECT_EQ(db.fila().rowCount(), antes + 1);
    EXPECT_EQ(db.xmlDe(nova), nfe(nova));
    EXPECT_EQ(db.campo(nova, "XML_DOWNLOAD").toString(), QStringLiteral("S"));
}

// Files that are no fiscal document of the company's are refused with the reason after the
// structure's message, before anything is stored; a file over the size is refused unread.
TEST_F(FilaDocumentos, EachBadFileIsRefusedWithItsReasonAndNothingIsStored)
{
    const QString k = chave(31);
    // Three variants of one valid document, each with a single namespace fault: none declared, a
    // foreign one on the root, and a correct root with its NFe child moved to another namespace.
    // The last is reported as x:NFe, so the check goes below the root and names the element as
    // written in the file.
    const QString semEspaco
        = nfe(k).replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString());
    const QString outroEspaco
        = nfe(k).replace(QStringLiteral("portalfiscal.inf.br/nfe"), QStringLiteral("exemplo.com/nfe"));
    const QString prefixoAlheio
        = nfe(k)
              .replace(QStringLiteral("<NFe>"), QStringLiteral("<x:NFe xmlns:x=\"urn:outro\">"))
              .replace(QStringLiteral("</NFe>"), QStringLiteral("</x:NFe>"));
    const QString espaco = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    auto& f = fila();
    const QString bytesInvalidos = pasta.filePath(QStringLiteral("latin1.xml"));
    // toLatin1 writes the ã as the single byte E3, which in UTF-8 must be followed by two
    // continuation bytes. The document is otherwise well formed, so the encoding is the one thing
    // left to refuse.
    sys::writeFileBytes(
        bytesInvalidos, nfe(k).replace(QStringLiteral("Fazenda"), QStringLiteral("Fazend\u00e3")).toLatin1());
    const QString grande = pasta.filePath(QStringLiteral("grande.xml"));
    // One byte over the limit, the smallest size that must be refused. The content is blanks,
    // which would fail as XML with another reason, so getting the size message shows that the size
    // is looked at first.
    sys::writeFileBytes(grande, QByteArray(int(tamanhoMaximoArquivoXML()) + 1, ' '));
    const struct {
        QString caminho;
        QString motivo;
    } casos[] = {
        { arquivo("sem-namespace.xml", semEspaco),
            QStringLiteral("o elemento nfeProc não está no namespace ") + espaco },
        { arquivo("outro-namespace.xml", outroEspaco),
            QStringLiteral("o elemento nfeProc não está no namespace ") + espaco },
        { arquivo("prefixo.xml", prefixoAlheio),
            QStringLiteral("o elemento x:NFe não está no namespace ") + espaco },
        { bytesInvalidos, QStringLiteral("o arquivo declara UTF-8 mas contém bytes inválidos") },
        { grande, tamanhoExcedido(tamanhoMaximoArquivoXML() + 1) },
    };
    QStringList arquivos;
    for (const auto& c : casos)
        arquivos << c.caminho;
    host.expectOpenFile(arquivos);
    // The messages are scripted in the order of the files, because one click imports the whole
    // selection and shows one message for each refused file.
    for (const auto& c : casos)
        host.expectMessage(
            QStringLiteral("Erro ao encontrar a estrutura do XML.\n%1: %2").arg(c.caminho, c.motivo),
            ui::mrOk);
    const int antes = db.fila().rowCount();
    ui::person::click(f.Fila.btnImportarManual);
    EXPECT_EQ(db.fila().rowCount(), antes);
    EXPECT_EQ(db.xmlDe(k), QStringLiteral("<sem xml>"));
}

// A reply for key K whose document is another one, or whose protocol names another key, is
// refused with a red line and nothing stored; the row keeps waiting for its own document.
TEST_F(FilaDocumentos, ADistributedDocumentIsStoredOnlyUnderItsOwnKey)
{
    const QString pedida = chave(41);
    const QString outra = chave(42);
    db.anuncia(1, pedida, QStringLiteral("NFE"), { { "CIENCIAOPERACAO_CONFIRMADA", QStringLiteral("S") } });
    auto& r = fiscalServer.replies();
    using fiscal::replies::docZip;
    // Two answers to the same request, used in turn: first a sound document of another key, then
    // the requested document with a protocol that names another key.
    for (const QString& documento : { nfe(outra), nfe(pedida, kCnpjFilial, outra) })
        fiscalServer.expect(QStringLiteral("NFe.ConsultarDistribuicaoDFeChave"))
            .where(QStringLiteral("key"), pedida)
            .reply(r.distribution(fiscal::DocumentKind::Nfe,
                { docZip(
                    QStringLiteral("000000000004801"), QStringLiteral("procNFe_v4.00.xsd"), documento) }));
    auto& f = fila();
    auto& p = f.Fila;
    // Runs in step with the two replies. For the first the line names the key that came. In the
    // second the document and its protocol disagree, so no key counts as valid, and the empty
    // string selects that wording.
    for (const QString& recebida : { outra, QString() }) {
        SCOPED_TRACE(recebida.toStdString());
        ASSERT_TRUE(f.Q_ImportaXML.Locate(QStringLiteral("CHAVE"), pedida));
        p.btnForcarDownloadXMLClick(nullptr);
        ASSERT_FALSE(log().isEmpty());
        EXPECT_EQ(log().back(),
            (std::pair<QString, ui::TColor> {
                QStringLiteral("O documento recebido da distribuição para a chave %1 %2; nada foi gravado.")
                    .arg(pedida,
                        recebida.isEmpty() ? QStringLiteral("não tem chave válida")
                                           : QStringLiteral("é da chave ") + recebida),
                ui::clRed }));
        EXPECT_EQ(db.xmlDe(pedida), QStringLiteral("<sem xml>"));
        // The other document is not stored under its own key either: a reply is used for the
        // requested key or not at all.
        EXPECT_EQ(db.xmlDe(outra), QStringLiteral("<sem xml>"));
        EXPECT_EQ(db.campo(pedida, "XML_DOWNLOAD").toString(), QStringLiteral("N"));
    }
    // Both replies were used, so the first refusal did not stop the row from being asked for
    // again.
    fiscalServer.verifyConsumed();
}

} // namespace
