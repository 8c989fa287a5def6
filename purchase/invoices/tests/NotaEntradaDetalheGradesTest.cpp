// The detail form's grids and readers: the physical reception band by band, the item list's groups,
// ticks and deletions, the invoice's total and the entry category as read from the server.

#include "purchase/invoices/tests/DetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// The physical reception is compared band by band; a category that receives material counts it by
// weight alone, and one that asks for return bulletins shows the outgoing invoices instead of the
// complement and return bands.
TEST_F(DetalheNota, TheReceptionGridFollowsTheCategoryAndTheReturnBulletins)
{
    // Joins the field names in the order the view lists its visible columns, so one string
    // comparison checks both which columns show and their order.
    const auto mostradas = [](const ui::GridDBTableView& v) {
        QStringList campos;
        for (const ui::GridDBColumn* c : v.visibleColumns())
            campos << c->FieldName();
        return campos.join(QLatin1Char(' ')).toStdString();
    };
    // One combination of the two switches with what the grid must then show. The column list is
    // also the trace text that tells which case failed.
    struct Caso {
        double recepcaoMaterial;
        double boletim;
        const char* colunas;
        const char* pesoTitulo;
    };
    const Caso casos[] = {
        { 0, 0,
            "PRODUTO TOLERANCIA_DESC QTDE_NOTA PESO_NOTA QTDE_RECEPCAO PESO_RECEPCAO QTDE_REFATURAMENTO "
            "PESO_REFATURAMENTO AJUSTE_ENTRADA_PC AJUSTE_ENTRADA AJUSTE_SAIDA_PC AJUSTE_SAIDA "
            "QTDE_NF_COMPLEMENTO PESO_NF_COMPLEMENTO QTDE_NF_DEVOLUCAO PESO_NF_DEVOLUCAO DIFERENCA_QTDE "
            "DIFERENCA_PESO",
            "Kg" },
        { 1, 0,
            "PRODUTO TOLERANCIA_DESC PESO_NOTA PESO_RECEPCAO QTDE_REFATURAMENTO PESO_REFATURAMENTO "
            "AJUSTE_ENTRADA_PC AJUSTE_ENTRADA AJUSTE_SAIDA_PC AJUSTE_SAIDA QTDE_NF_COMPLEMENTO "
            "PESO_NF_COMPLEMENTO QTDE_NF_DEVOLUCAO PESO_NF_DEVOLUCAO DIFERENCA_PESO",
            "Quantidade" },
        { 0, 1,
            "PRODUTO QTDE_NOTA PESO_NOTA QTDE_RECEPCAO PESO_RECEPCAO QTDE_REFATURAMENTO PESO_REFATURAMENTO "
            "AJUSTE_ENTRADA_PC AJUSTE_ENTRADA AJUSTE_SAIDA_PC AJUSTE_SAIDA QUANTIDADE_SAIDA PESO_SAIDA "
            "DIFERENCA_QTDE DIFERENCA_PESO",
            "Kg" },
    };
    // Each case puts its switches in place before mostra() and altera() bring the form up, and
    // resets the list so that nothing from the case before is carried over.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        db.categoria.categorias.insert(10.0, { { "POSSUI_RECEPCAO_MATERIAL", c.recepcaoMaterial } });
        db.detalhe.solicitaBoletim = c.boletim;
        lista.reset();
        mostra();
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            auto& conf = d.Conferencia;
            // Reads as an implication: with recepcaoMaterial at 1 the group must be visible, while
            // at 0 the check passes whether it is visible or not.
            EXPECT_TRUE(conf.grpRecepcaoFisica.Visible() || c.recepcaoMaterial == 0);
            ui::person::choose(d.PageControl1, conf.TabSheetConferencia);
            const ui::GridDBBandedTableView& v = conf.view_RecepcaoFisica;
            EXPECT_EQ(mostradas(v), c.colunas);
            EXPECT_EQ(v.Bands(0)->Caption(), QStringLiteral("Produto"));
            EXPECT_EQ(v.Bands(0)->FixedKind(), ui::fkLeft);
            // Bands 6 and 7 exclude each other. With boletim at 1, band 6 shows and the column
            // list has QUANTIDADE_SAIDA and PESO_SAIDA; otherwise band 7 shows and the QTDE_NF_
            // and PESO_NF_ columns take their place.
            EXPECT_EQ(v.Bands(6)->Visible(), c.boletim == 1);
            EXPECT_EQ(v.Bands(7)->Visible(), c.boletim != 1);
            EXPECT_EQ(conf.RecepcaoFisicaDBPesoNota.Caption(), QString::fromLatin1(c.pesoTitulo));
            EXPECT_EQ(conf.RecepcaoFisicaDBQtdeNota.Caption(), QStringLiteral("Pç"));
            // The tolerance leaves the bands and gives its width to the product.
            EXPECT_EQ(conf.RecepcaoFisicaDBTolerancia.BandIndex(), c.boletim == 1 ? -1 : 0);
            // The product column is 193 wide while the tolerance has its place in band 0, and 193
            // + 70 = 263 once the tolerance is in no band (index -1).
            EXPECT_EQ(conf.RecepcaoFisicaDBProduto.Width(), c.boletim == 1 ? 193 + 70 : 193);
            // Cancel comes before Close so that the form does not close with an edit of the
            // invoice still open.
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// The reception grid's second level, the components of composition products under their product,
// is there only when an item of the invoice is of a composition product.
TEST_F(DetalheNota, TheReceptionGridShowsComponentsUnderTheirProductOnlyForCompositionProducts)
{
    // Product 10 is the one with components and product 20 the one without, so a single grid holds
    // both outcomes.
    db.detalhe.recepcao = { { 10.0, QStringLiteral("Carcaça bovina"), QString() },
        { 20.0, QStringLiteral("Sal grosso"), QString() } };
    // The first value of each component is the key of its product: both rows hang under product
    // 10, none under 20.
    db.detalhe.recepcaoComponentes
        = { { 10.0, 11.0, QStringLiteral("Dianteiro") }, { 10.0, 12.0, QStringLiteral("Traseiro") } };
    // The component rows stay the same in both passes; only the itensCompostos flag changes, so
    // the flag alone decides whether the second level exists.
    for (const bool compostos : { true, false }) {
        SCOPED_TRACE(compostos);
        db.detalhe.itensCompostos = compostos;
        lista.reset();
        mostra();
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            auto& conf = d.Conferencia;
            ui::person::choose(d.PageControl1, conf.TabSheetConferencia);
            const ui::GridDBBandedTableView& v = conf.view_RecepcaoFisica;
            // Components are not counted as rows of the main view: two products give two rows in
            // both passes. The assertion stops here on failure because the checks below index rows
            // 0 and 1.
            ASSERT_EQ(v.RowCount(), 2);
            if (compostos) {
                EXPECT_EQ(conf.lvl_RecepcaoFisica2.GridView(), &conf.view_RecepcaoFisicaDet);
                EXPECT_EQ(v.DetailRecords(0).size(), 2u);
                EXPECT_TRUE(v.HasDetails(0));
                EXPECT_FALSE(v.HasDetails(1));
            } else {
                // The level is left without a view, so product 10 has no details even though its
                // two components are still in the data.
                EXPECT_EQ(conf.lvl_RecepcaoFisica2.GridView(), nullptr);
                EXPECT_FALSE(v.HasDetails(0));
            }
            d.Lista.Q_Nota_Entrada.Cancel();
            d.Close();
        });
    }
}

// Needs no form and no server: the total is worked out from the current record of a dataset in
// memory. Each case creates only the fields it lists, so a part whose field does not exist must
// add nothing, just like a null one.
TEST(TotaisNotaEntrada, TheTotalIsTheSumOfThePartsLessTheDiscounts)
{
    struct Caso {
        const char* descricao;
        // Values are QVariant so that a part can be null as well as a number.
        std::vector<std::pair<const char*, QVariant>> partes;
        double total;
    };
    // For "every part" the sum is 10 + 1000 + 5 + 50 + 2 + 3 + 30 + 100 = 1200, less the discount
    // of 200, which gives 1000. The last case gives 10 - 25 = -15: the total is not held at zero.
    const Caso casos[] = {
        { "products only", { { "TOTAL_PRODUTOS", 1200.0 } }, 1200 },
        { "every part",
            { { "FRETE", 10.0 }, { "TOTAL_PRODUTOS", 1000.0 }, { "DESPESAS_ACESSORIAS", 5.0 },
                { "VALOR_IPI", 50.0 }, { "VALOR_FCP_ST", 2.0 }, { "VICMSMONORETEN", 3.0 },
                { "SUBSTITUICAO_ICMS", 30.0 }, { "VALOR_SERVICO", 100.0 }, { "DESCONTOS", 200.0 } },
            1000 },
        { "null parts count as 0",
            { { "TOTAL_PRODUTOS", 80.5 }, { "FRETE", QVariant() }, { "DESCONTOS", QVariant() } }, 80.5 },
        { "a discount larger than the parts", { { "TOTAL_PRODUTOS", 10.0 }, { "DESCONTOS", 25.0 } }, -15 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        db::MemoryDataset nota;
        // The parts are walked twice because the fields must be defined before CreateDataSet, and
        // values can be set only once a record exists.
        for (const auto& parte : c.partes)
            nota.AddField(QString::fromLatin1(parte.first), db::FieldType::Float);
        nota.CreateDataSet();
        // The record is never posted, so the total is read from a row still being inserted.
        nota.Append();
        for (const auto& parte : c.partes)
            nota.FieldByName(QString::fromLatin1(parte.first))->SetValue(parte.second);
        EXPECT_DOUBLE_EQ(NotaEntradaTotais::valorTotal(nota), c.total);
    }
}

TEST_F(DetalheNota, TheCategoryReaderBindsTheKeyAndReadsWhatTheRowLacksAsZero)
{
    // The row carries only three columns; the others the reader asks for are missing from it.
    db.categoria.categorias.insert(
        30.0, { { "DEVOLUCAO", 1.0 }, { "FRETE", 1.0 }, { "FORMATO_SERIE", QStringLiteral("000") } });
    // Empties the log so that the count below covers only what the reader sends.
    db.server.clearLog();
    const CategoriaNotaEntrada lida = LeitorCategoriaNota::le(30.0);
    const auto enviados = db.enviados(QStringLiteral("C\\.DEVOLUCAO, C\\.EXIGE_ORDEM_COMPRA_ANIMAIS"));
    ASSERT_EQ(enviados.size(), 1u);
    // The key travels as a bound parameter and not as text inside the statement.
    EXPECT_EQ(parametro(enviados[0], "SEQUENCIAL_CATEGORIA_ENTRADA").toDouble(), 30);
    EXPECT_TRUE(lida.existe);
    EXPECT_EQ(lida.devolucao, 1);
    EXPECT_EQ(lida.frete, 1);
    EXPECT_EQ(lida.formatoSerie, QStringLiteral("000"));
    // Columns the server's row does not carry.
    EXPECT_EQ(lida.livroFiscal, 0);
    EXPECT_EQ(lida.imprimeNotaDevolucao, 0);
    // Unlike the numeric flags, this one stays null when its column is missing, so a missing value
    // can still be told from a 0.
    EXPECT_TRUE(lida.obrigatorioOrdemCompra.isNull());

    // An unknown category: no row, every flag 0.
    const CategoriaNotaEntrada nenhuma = LeitorCategoriaNota::le(99.0);
    // With every flag at 0, existe is what separates an unknown category from a known one that has
    // nothing switched on.
    EXPECT_FALSE(nenhuma.existe);
    EXPECT_EQ(nenhuma.devolucao, 0);
    EXPECT_EQ(nenhuma.frete, 0);
    EXPECT_TRUE(nenhuma.seriePadrao.isNull());
}

TEST_F(DetalheNota, TheItemsGridGroupsCollapsesOnAMoveTicksWithoutStatementsAndDeletesTheTickedItems)
{
    // The item list also reads the tick column, always 0 from the database.
    std::vector<db::Column> colunas = db.server.table(QStringLiteral("ITEM_ENTRADA")).columns();
    colunas.push_back({ "SELECIONADO", FieldType::Float });
    colunas.push_back({ "NOME_MATERIAL", FieldType::String, 60 });
    // The reference is kept because the delete handler below removes rows from this table and the
    // end of the test counts what is left.
    auto& itens = db.server.addTable({ QStringLiteral("ITEM_ENTRADA"), colunas, {} });
    // Two items share material 3101 and one has 3102, which gives groups of 2 and 1. Their values
    // are 170 + 170 + 60 = 400, the footer's total.
    const std::pair<double, double> linhas[] = { { 71, 3101 }, { 72, 3101 }, { 73, 3102 } };
    for (const auto& [seq, material] : linhas)
        itens.insert({ { "SEQUENCIAL_ITEM_ENTRADA", seq }, { "SEQUENCIAL_NOTA_ENTRADA", 2.0 },
            { "CODIGO_MATERIAL", material }, { "VALOR_TOTAL", seq == 73 ? 60.0 : 170.0 },
            { "SELECIONADO", 0.0 },
            { "NOME_MATERIAL",
                material == 3101 ? QStringLiteral("SAL GROSSO") : QStringLiteral("Sal Mineral") } });
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::GridDBTableView& v = d.Itens.view_ItensEntrada;
        ASSERT_EQ(d.Itens.Q_Item_Entrada.RecordCount(), 3);
        EXPECT_EQ(v.FooterSummaryText(0), QStringLiteral("400,00"));
        EXPECT_EQ(v.Bands(0)->Caption(), QStringLiteral("Produto"));
        EXPECT_EQ(v.Bands(0)->FixedKind(), ui::fkLeft);

        // Grouped by the material code: one group row per material over its items.
        d.Itens.view_ItensEntradaCODIGO_MATERIAL.SetGroupIndex(0);
        v.FullExpand();
        // Two group rows and three items: the groups sit at rows 0 and 3, the items at 1, 2 and 4.
        ASSERT_EQ(v.RowCount(), 5);
        EXPECT_EQ(v.GroupRowText(0), QStringLiteral("Código: 3101 (2)"));
        EXPECT_EQ(v.RowInfo(1).Kind, ui::GridRowKind::Data);
        EXPECT_EQ(v.GroupRowText(3), QStringLiteral("Código: 3102 (1)"));

        // Moving to another item closes every group and hides the order history with them.
        d.Itens.b_Historico_OC.SetVisible(true);
        d.Itens.Q_Item_Entrada.Next();
        // Only the two group rows remain once the groups are closed.
        ASSERT_EQ(v.RowCount(), 2);
        EXPECT_FALSE(v.RowInfo(0).Expanded);
        EXPECT_FALSE(v.RowInfo(1).Expanded);
        // The button was made visible just before the move, so it can be hidden here only because
        // of the move.
        EXPECT_FALSE(d.Itens.b_Historico_OC.Visible());

        // The search finds an item by its code or by the start of its name, whatever the case; a
        // code that is no number is told and found as 0.
        const auto material = [&] {
            return d.Itens.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsFloat();
        };
        // Starts again from an item of material 3101, so that finding 3102 requires the cursor to
        // move.
        d.Itens.Q_Item_Entrada.First();
        ui::person::fill(d.Itens.edtPesq, QStringLiteral("3102"));
        EXPECT_EQ(material(), 3102);
        host.expectMessage(
            QStringLiteral("O valor inserido não é válido. Por favor, insira um número ou escolha a opção "
                           "\"DESCRIÇÃO\" no campo de Pesquisa"),
            ui::mrOk);
        // The text is searched as code 0, which no item has, so the cursor stays on 3102.
        ui::person::fill(d.Itens.edtPesq, QStringLiteral("x"));
        EXPECT_EQ(material(), 3102);
        d.Itens.cbCampoPesq.SetItemIndex(1);
        // Both names begin with "sal ", so the fifth letter decides. One is stored in capitals and
        // the other in mixed case, so both are found only if case is ignored.
        ui::person::fill(d.Itens.edtPesq, QStringLiteral("sal g"));
        EXPECT_EQ(material(), 3101);
        ui::person::fill(d.Itens.edtPesq, QStringLiteral("sal m"));
        EXPECT_EQ(material(), 3102);

        // A tick alone posts without a check and sends nothing to the database.
        db.server.clearLog();
        d.Itens.MarcaItens(1);
        EXPECT_EQ(d.QuantidadeItensSelecionados(), 3);
        EXPECT_TRUE(db.server.statements().empty());
        // The tick must not stay behind as a pending update either, or a later apply could send it
        // to the server.
        EXPECT_FALSE(d.Itens.Q_Item_Entrada.UpdatesPending());
        EXPECT_FALSE(d.exibicao.vSelecao);

        // Deleting them all: each item with its child rows in its own transaction, then the
        // DIFAL titles of the invoice, which has no item left.
        db.server.addResult(
            QStringLiteral("FROM NORVA_MAT\\.LOTE_VALIDADE L"), { { "S", FieldType::Float } }, {});
        db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.CONTA_CORRENTE_ESTOQUE_AJUSTE A"),
            { { "C", FieldType::Float } }, {});
        db.server.addAffected(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_(MAT|FIS)\\.(ITEM_ENTRADA_ADICAO|"
                           "ITEM_ENTRADA_BEM|LOCALIZACAO_BEM) "),
            1);
        // No row is affected here, and the deletion of the item must still go on.
        db.server.addAffected(QStringLiteral("^DELETE FROM NORVA_MAT\\.ITEM_ENTRADA_BEM_CIAP"), 0);
        // Removes the row for real, by the key bound as the old value, and answers with the number
        // of rows removed. The pattern ends in WHERE right after the table name, so the deletes of
        // the ITEM_ENTRADA_ child tables do not match it.
        db.server.addHandler(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.ITEM_ENTRADA WHERE"), [&](Call& c) {
                return Answer::affected(itens.remove(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                    c.value(QStringLiteral("OLD_SEQUENCIAL_ITEM_ENTRADA"))));
            });
        db.server.addResult(QStringLiteral("FROM NORVA_MAT\\.PARAMETRO_MATERIAIS M"),
            { { "GERAR_TITULO_PAGAR_DIFAL", FieldType::Float } }, { { 1.0 } });
        db.server.addAffected(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_FIN\\.TITULO_PAGAR T"), 2);
        // The answer is set up before the click because the question is asked during it; one
        // question covers all three items.
        host.expectMessage(QStringLiteral("Deseja excluir todos os registros selecionados?"), ui::mrYes);
        ui::person::click(d.Itens.b_exclui_item);
        EXPECT_EQ(itens.rowCount(), 0);
        EXPECT_TRUE(d.Itens.Q_Item_Entrada.IsEmpty());
        EXPECT_EQ(vezes("START TRANSACTION|^COMMIT"), 0); // transaction events are not statements
        // Counts the transactions started since the log was cleared: three items give three, so
        // deleting the titles starts none of its own.
        int inicios = 0;
        for (const auto& e : db.server.log())
            inicios += e.kind == db::scripted::LogEntry::Kind::StartTransaction;
        EXPECT_EQ(inicios, 3);
        const auto titulos = db.enviados(QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR T"));
        // The titles are deleted by one statement for the whole invoice, not by one for each item.
        ASSERT_EQ(titulos.size(), 1u);
        EXPECT_EQ(parametro(titulos[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 2);
        d.Close();
    });
}

} // namespace
