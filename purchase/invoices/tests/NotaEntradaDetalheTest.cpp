// The incoming-invoice detail form, opened from the list over a scripted database: what it reads
// when shown, what its pages generate, how it locks a closed invoice and what it asks on closing.

#include "purchase/invoices/tests/DetalheNota.h"

#include <gtest/gtest.h>

namespace {

using namespace notas_teste;

// Walks invoice 2 through one opening and one closing: what is read and on which key, which
// controls an existing record leaves open, and what state the list and the retained detail form
// are in afterwards. Its counterpart for a new record is the next test, where several of these
// expectations are reversed.
TEST_F(DetalheNota, AListedInvoiceOpensWithEveryChildListReadOnItsKey)
{
    // The dataset name is only a label for failure messages. The pattern is a regular expression
    // that picks the statement out of the log, and the last field names the bound parameter that
    // must carry the invoice key.
    struct Leitura {
        const char* dataset;
        const char* padrao;
        const char* parametro;
    };
    const Leitura leituras[] = {
        { "Q_NotaEntradaAnexos", "FROM NORVA_MAT\\.NOTA_ENTRADA_ANEXOS A", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Ordem_Compra_Entregue", "FROM NORVA_MAT\\.V_ORDEM_COMPRA_ENTREGUE O",
            "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Titulo_Pagar", "FROM NORVA_FIN\\.V_TITULO_PAGAR T", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Item_Entrada", "FROM NORVA_MAT\\.ITEM_ENTRADA I", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Frete_Nota", "FROM norva_mat\\.frete_nota_entrada F", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Grid_Tributacao", "FROM norva_mat\\.v_tributacao_entrada T WHERE", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Outra_Tributacao", "NORVA_FIS\\.TIPO_IMPOSTO I", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_DistribuicaoCusto", "FROM NORVA_MAT\\.NOTA_ENTRADA_CUSTO C WHERE", "SEQUENCIAL_NOTA_ENTRADA" },
        { "q_DocumentosRelacionados", "FROM NORVA_MAT\\.V_NOTA_ENTRADA_DOCUMENTOS D",
            "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_Total_Custo", "VALOR_DISTRIBUIDO", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_NotaEntradaInvoice", "FROM NORVA_MAT\\.NOTA_ENTRADA_INVOICE NI", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_BO", "FROM NORVA_VEN\\.BOLETIM_OCORRENCIA_DEV B", "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_OrdemAbastecimento", "FROM NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO A", "SEQUENCIAL_NOTA_ENTRADA" },
        { "qryOrdCompAnimais", "FROM NORVA_MAT\\.NOTA_ENTRADA_ORDEM_COMPRA_GADO O",
            "SEQUENCIAL_NOTA_ENTRADA" },
        { "Q_VerificaNotasReferenciadas", "verificanotareferenciada", "SEQUENCIAL_NOTA_ENTRADA" },
    };
    mostra();
    // The callback runs while the detail form is showing and ends by closing it, so the checks
    // after the call see the closed form. An ASSERT that fails inside the callback returns from
    // the callback only, not from the test.
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // This flag tells the two ways of opening apart: 1 for an existing invoice here, 0 for a
        // new one in the next test.
        EXPECT_EQ(d.exibicao.auxT, 1);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        for (const Leitura& l : leituras) {
            const auto enviados = db.enviados(QString::fromLatin1(l.padrao));
            // Without this check a list that was never read would pass unnoticed, because the loop
            // below would have nothing to compare.
            ASSERT_FALSE(enviados.empty()) << l.dataset;
            // Every matching statement is compared, not just the first, so a child list read once
            // on another key and then again on the right one still fails.
            for (const auto& e : enviados)
                EXPECT_EQ(parametro(e, l.parametro).toDouble(), 2) << l.dataset;
        }
        const auto parametros
            = db.enviados(QStringLiteral("FROM NORVA_VEN\\.PARAMETROS P, NORVA_FIN\\.PARAMETROS F"));
        // Exactly two parameter reads are expected on opening. Only the first one is checked for
        // company 3.
        ASSERT_EQ(parametros.size(), 2u);
        EXPECT_EQ(parametro(parametros[0], "CODIGO_EMPRESA").toDouble(), 3);
        // Indexing element 0 further down is sound because the same pattern is a row of the table
        // above, whose loop has already asserted that at least one such statement was sent.
        const auto tributos = db.enviados(QStringLiteral("FROM norva_mat\\.v_tributacao_entrada T WHERE"));
        EXPECT_EQ(parametro(tributos[0], "frete").toDouble(), 0);
        EXPECT_EQ(parametro(tributos[0], "codigo_pais").toDouble(), 1058);
        EXPECT_TRUE(d.Energia.qryTipoLigacao.Active());
        EXPECT_TRUE(d.Energia.qryGrupoTensao.Active());
        // An existing invoice keeps its category and currency and takes the focus on its number.
        EXPECT_FALSE(d.DBEdit28.Enabled());
        EXPECT_EQ(d.DBEdit28.Color(), ui::clMenu);
        EXPECT_FALSE(d.Identificacao.DBEdit31.Enabled());
        EXPECT_FALSE(d.b_categoria.Enabled());
        EXPECT_FALSE(d.Identificacao.b_moeda.Enabled());
        EXPECT_FALSE(d.b_empresa.Enabled());
        EXPECT_EQ(d.Identificacao.DBEdit31.Color(), ui::clMenu);
        // Focus lands on the number field here because the category field, which takes the focus
        // on a new invoice, is disabled.
        EXPECT_EQ(d.ActiveControl(), &d.Identificacao.DBEdit4);
        EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheetItens);
        EXPECT_EQ(d.b_conferir_nota.Caption(), QStringLiteral("&Fechar Nota"));
        EXPECT_FALSE(d.Identificacao.DBEdit4.ReadOnly());
        EXPECT_EQ(d.exibicao.V_Ressarcimento_Automatico, QStringLiteral("P"));
        EXPECT_TRUE(d.exibicao.V_Carrega_CPF_CNPJ);
        EXPECT_FALSE(d.exibicao.vSelecao);
        EXPECT_FALSE(d.Energia.tbsEnergia.TabVisible());
        d.Close();
    });
    // Closing without changes refreshes the list and leaves every child list closed.
    EXPECT_EQ(lista->Q_Nota_Entrada.State(), db::DataSetState::Browse);
    // The list keeps its detail form after it closes, which is why its datasets and timer can
    // still be inspected here.
    EXPECT_FALSE(lista->Detalhe()->Itens.Q_Item_Entrada.Active());
    EXPECT_FALSE(lista->Detalhe()->Identificacao.TimerSefaz.Enabled());
}

// Opens the form through the list's "new" button instead of the altera helper, then abandons the
// record. The row must be editable from the category on, already have its key, and leave no trace
// in the list once it is discarded.
TEST_F(DetalheNota, ANewInvoiceOpensInInsertStateWithItsCategoryAndCurrencyOpen)
{
    auto& f = mostra();
    // Opening the list has already sent statements. Clearing the log here makes the count of item
    // reads below refer to the detail form alone.
    db.server.clearLog();
    // The callback has to be registered before the button is clicked further down, since that
    // click is what shows the form and runs it. The checks after the click therefore see the state
    // after closing.
    host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(form);
        EXPECT_EQ(f.Q_Nota_Entrada.State(), db::DataSetState::Insert);
        EXPECT_EQ(d.exibicao.auxT, 0);
        // Naming the element type lets pointers to different control classes stand in one list; it
        // could not be deduced from such a mixture.
        for (ui::Control* c : std::initializer_list<ui::Control*> {
                 &d.DBEdit28, &d.b_categoria, &d.Identificacao.DBEdit31, &d.Identificacao.b_moeda })
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(d.DBEdit28.Color(), ui::clWindow);
        EXPECT_EQ(d.ActiveControl(), &d.DBEdit28);
        EXPECT_TRUE(d.Identificacao.edtCodTransparente.Visible());
        EXPECT_TRUE(d.Identificacao.edtCNPJTransparente.Visible());
        // The item list is read once, on key 9001, while the invoice is still unsaved. The key is
        // thus assigned when the insert begins and not when the record is stored, so child rows
        // can refer to it from the start.
        const auto itens = db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I"));
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(parametro(itens[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 9001);
        // A new invoice may still change its entry date while it has no payable titles.
        ui::person::choose(d.PageControl1, d.Frete.TabSheetFrete);
        EXPECT_TRUE(d.DBDateEdit1.Enabled());
        // Answering No discards the inserted row. The list must then be back in browse state, and
        // key 9001 must not be found in it.
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    ui::person::click(f.B_Novo);
    EXPECT_EQ(f.Q_Nota_Entrada.State(), db::DataSetState::Browse);
    EXPECT_FALSE(f.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 9001.0));
}

TEST_F(DetalheNota, TheTaxesPageGeneratesTheInvoicesTaxLinesOnlyOnce)
{
    // The nature of operation scripted here is the one the taxes page later offers as the text
    // "1.101". It has to be in place before the form opens.
    db.categoria.naturezas.insert(
        1.101, { QStringLiteral("DE"), QStringLiteral("Compra para industrialização") });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
        // This is an ASSERT because the next check indexes the first statement, which would not
        // exist if nothing had been generated.
        ASSERT_EQ(vezes("gera_tributacao_item"), 1);
        EXPECT_EQ(
            parametro(db.enviados(QStringLiteral("gera_tributacao_item"))[0], "sequencial_nota").toDouble(),
            1);
        EXPECT_EQ(d.Impostos.Edit1.Items(), QStringList { QStringLiteral("1.101") });
        EXPECT_EQ(d.Impostos.Edit1.Text(), QStringLiteral("1.101"));
        // Leaving for the items page and coming back makes the taxes page go through its opening a
        // second time.
        ui::person::choose(d.PageControl1, d.TabSheetItens);
        ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
        EXPECT_EQ(vezes("gera_tributacao_item"), 1);
        // The stored tax lines are counted on both visits, giving 2 counts, yet the procedure runs
        // once. The lines found by the second count are what keep it from running again, so
        // removing that count would generate them twice.
        EXPECT_EQ(vezes("COUNT\\(\\*\\) QUANTIDADE FROM NORVA_MAT\\.TRIBUTACAO_ENTRADA"), 2);
        d.Close();
    });
}

// "Processar" generates the automatic tax lines again and keeps those added by hand; it is enabled
// only while a nature of operation is chosen.
TEST_F(DetalheNota, ProcessingTheTaxesReplacesOnlyTheAutomaticLines)
{
    db.categoria.naturezas.insert(
        1.101, { QStringLiteral("DE"), QStringLiteral("Compra para industrialização") });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::choose(d.PageControl1, d.Impostos.TabSheetImpostos);
        EXPECT_EQ(d.Impostos.b_gera_tributacao.Caption(), QStringLiteral("Processar"));
        // The exit handler is called directly because it is where the button's enabled state is
        // worked out again from the chosen nature. No focus change is needed for it.
        d.Impostos.Edit1Exit(&d.Impostos.Edit1);
        EXPECT_TRUE(d.Impostos.b_gera_tributacao.Enabled());
        auto& tributos = db.server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
        // The manual line, marked 'M', goes straight into the scripted table after the page has
        // generated its own lines. It is therefore present when the first processing round deletes
        // the automatic ones.
        tributos.insert(QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", 1.0 }, { "CODIGO_TIPO_IMPOSTO", 5.0 },
            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.101") }, { "ORIGEM", QStringLiteral("M") } });
        // Run twice: the automatic lines are replaced, never doubled, and the manual one stays.
        for (int vez = 0; vez < 2; ++vez) {
            // The log is emptied in each round, so the two statements expected below belong to
            // this click and not to the opening of the page or to the previous round.
            db.server.clearLog();
            // The page hides the button's panel; the form clicks it itself (an imported invoice).
            d.Impostos.b_gera_tributacao.Click();
            // The pattern catches either a statement that starts with DELETE or the generating
            // call. Entry 0 must be the deletion and entry 1 the generation; in the opposite order
            // the fresh lines would be deleted at once.
            const auto log = db.server.statements(QStringLiteral("^DELETE|GERA_TRIBUTACAO_ITEM"));
            ASSERT_EQ(log.size(), 2u);
            // NVL makes a line without an origin count as automatic. Rows holding null or 'A' are
            // deleted, and a row holding 'M' fails the condition and stays.
            EXPECT_TRUE(log[0].text.contains(QStringLiteral("NVL(ORIGEM, 'A') = 'A'")))
                << log[0].text.toStdString();
            EXPECT_EQ(parametro(log[0], "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 1);
            EXPECT_EQ(parametro(log[1], "sequencial_nota").toDouble(), 1);
            EXPECT_EQ(tributos.find(QStringLiteral("ORIGEM"), QStringLiteral("M")).size(), 1u);
            // Two automatic lines are expected after each round. Opening the page had already
            // generated its lines, so a click that added without deleting would show 4 in the
            // first round and 6 in the second.
            EXPECT_EQ(tributos.find(QStringLiteral("ORIGEM"), QStringLiteral("A")).size(), 2u);
            // The page is read again after the lines are generated.
            EXPECT_EQ(
                db.server.statements().back().text.contains(QStringLiteral("v_tributacao_entrada")), true);
        }

        // With the nature emptied, the same exit handler must turn the button off again, which
        // proves that it works in both directions.
        d.Impostos.Edit1.SetText(QString());
        d.Impostos.Edit1Exit(&d.Impostos.Edit1);
        EXPECT_FALSE(d.Impostos.b_gera_tributacao.Enabled());
        d.Close();
    });
}

// F3 on a coded field clicks the look-up button beside it, while that button is enabled.
TEST_F(DetalheNota, F3ClicksTheLookUpButtonOfEachCodedField)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The fields sit on three different pages, yet all of them are served by the one key
        // handler of the form. A new coded field with a look-up button would be added here as
        // another pair.
        const std::pair<ui::Control*, ui::SpeedButton*> campos[] = {
            { &d.Contabil.DBEdit23, &d.Contabil.b_empenho },
            { &d.Contabil.DBEdit24, &d.Contabil.b_objeto_custo },
            { &d.Impostos.Edit1, &d.Impostos.SpeedButton1 },
            { &d.Identificacao.DBEdit31, &d.Identificacao.b_moeda },
        };
        for (const auto& [campo, botao] : campos) {
            SCOPED_TRACE(campo->Name().toStdString());
            int cliques = 0;
            // The real click handler is swapped for a counter, so no look-up opens, and it is put
            // back when the loop body ends. The counter variable is declared first and so outlives
            // the lambda that refers to it.
            const core::ScopedValue conta(botao->OnClick, [&cliques](ui::Component*) { ++cliques; });
            // The state is remembered because it differs between buttons: the currency button, for
            // one, is disabled on an existing invoice. It is restored after both key presses.
            const bool habilitado = botao->Enabled();
            for (bool ativo : { true, false }) {
                botao->SetEnabled(ativo);
                ui::Word tecla = ui::VK_F3;
                d.HeaderKeyDown(campo, tecla, 0);
            }
            botao->SetEnabled(habilitado);
            // Two presses are made, the first with the button enabled and the second with it
            // disabled. One click in total means that the second press was ignored.
            EXPECT_EQ(cliques, 1);
        }
        d.Close();
    });
}

// The freight modalities follow the company's NF-e layout: up to 3.x the codes 0 to 4 and 9, from
// 4 on every code of the table.
TEST_F(DetalheNota, TheFreightModalitiesFollowTheLayoutVersion)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Each pair holds the layout version and the flag the query should receive: "3.10" gives
        // 0, a restricted list, and "4.00" gives 1, every code.
        for (const auto& [versao, todos] : { std::pair { "3.10", 0 }, std::pair { "4.00", 1 } }) {
            SCOPED_TRACE(versao);
            db.categoria.versaoXmlNfe = QString::fromLatin1(versao);
            // The version is changed in the scripted database while the form is already open. The
            // parameters must be closed and opened again, or the form would go on using the
            // version it read when shown.
            d.Q_Parametros.Close();
            d.Q_Parametros.Open();
            db.server.clearLog();
            d.Transporte.abreModalidadesFrete();
            const auto consulta = db.enviados(QStringLiteral("FROM NORVA_FIS\\.MODALIDADE_FRETE_NFE M"));
            ASSERT_EQ(consulta.size(), 1u);
            EXPECT_EQ(parametro(consulta[0], "TODOS_CODIGOS").toInt(), todos);
            EXPECT_TRUE(consulta[0].text.contains(QStringLiteral("DECODE(M.CODIGO, 0, 'C', 1, 'F'")));
            // These counts belong to the scripted table, which gives 3 rows under the older layout
            // and 4 under the newer one. They are not the number of codes a real table holds.
            EXPECT_EQ(d.Transporte.Q_ModalidadeFrete.RecordCount(), todos ? 4 : 3);
        }
        d.Close();
    });
}

// Other forms and tests reach these controls by their names.
TEST_F(DetalheNota, TheControlsOtherFormsAddressCarryTheirNames)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The names are looked up on the form itself, although controls such as b_gera_tributacao
        // are members of page objects. A control that is renamed or not reachable from the form
        // compiles without complaint and is noticed only by a search like this one.
        for (const char* nome : { "b_gera_tributacao", "b_adiciona_tributacao", "b_empenho", "SpeedButton1",
                 "b_moeda", "b_objeto_custo", "B_Adiciona_Nota", "B_Exclui_Nota", "GroupBox6",
                 "gbOrdemAbastecimento", "Label63", "LblNFOrigem", "LblSerieComplemento" })
            EXPECT_NE(d.FindComponent(QString::fromLatin1(nome)), nullptr) << nome;
        // The tax lines show their columns under the captions the clerk knows.
        QStringList titulos;
        for (int i = 0; i < d.Impostos.view_Tributacao.ColumnCount(); ++i)
            titulos << d.Impostos.view_Tributacao.Columns(i)->Caption();
        // The whole list is compared, so this fixes the order and the number of the columns as
        // well as their captions.
        EXPECT_EQ(titulos,
            (QStringList { "Tipo Imposto", "Natureza", "Descrição", "Tipo", "Base Cálculo", "Alíquota",
                "Valor Imposto", "Observações" }));
        EXPECT_EQ(d.Impostos.view_OutrosImpostosNOME_IMPOSTO.FieldName(), QStringLiteral("NOME_IMPOSTO"));
        EXPECT_EQ(d.Frete.view_FreteNota.ColumnCount(), 6);
        EXPECT_EQ(d.Frete.view_FreteNotaRAZAO_SOCIAL.Caption(), QStringLiteral("Razão Social"));
        // The space at the end of the hint is part of the expected text.
        EXPECT_EQ(d.Frete.B_Adiciona_Nota.Hint(), QStringLiteral("Adiciona registro "));
        EXPECT_EQ(d.Anexos.view_AnexosNOME_ARQUIVO.Caption(), QStringLiteral("Arquivo"));
        EXPECT_EQ(d.Anexos.B_ExcluiAnexos.Hint(), QStringLiteral("Exclui Anexo"));
        EXPECT_EQ(d.Financeiro.b_add_vencimento.Hint(), QStringLiteral("Adiciona um novo registro"));
        d.Close();
    });
}

TEST_F(DetalheNota, TheItemsPageGeneratesItemsOnlyWhenTheSystemAsksForIt)
{
    // One number serves two checks: how often the generating procedure is called and how many item
    // rows are there afterwards, since each call yields one item. The last field tells whether the
    // header is written on the way.
    struct Caso {
        double gerar;
        const char* situacao;
        int geracoes;
        bool gravaCabecalho;
    };
    // With the setting off nothing happens. With it on, an open invoice is saved and then gets its
    // item, while a closed one gets its item without its header being written.
    const Caso casos[] = { { 0, "A", 0, false }, { 1, "A", 1, true }, { 1, "F", 1, false } };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " GERAR_ITEM_ENTRADA=" + std::to_string(int(c.gerar)));
        db.detalhe.configuracao.insert(QStringLiteral("GERAR_ITEM_ENTRADA"), c.gerar);
        // The item generated by the previous case would still be in the table and spoil the row
        // count, so each case starts from an empty one.
        db.server.table(QStringLiteral("ITEM_ENTRADA")).rows().clear();
        situacao(3, c.situacao);
        // The list is destroyed and built again so that each case starts from the changed status
        // and setting, with nothing left over from the form used before.
        lista.reset();
        mostra();
        altera(3, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The form opens on the items page, so choosing that page straight away would change
            // nothing. Going to the freight page first makes the return a real page change, which
            // is what starts the generation.
            ui::person::choose(d.PageControl1, d.Frete.TabSheetFrete);
            ui::person::choose(d.PageControl1, d.TabSheetItens);
            EXPECT_EQ(vezes("gera_item_entrada"), c.geracoes);
            EXPECT_EQ(vezes("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA SET") > 0, c.gravaCabecalho);
            EXPECT_EQ(d.Itens.Q_Item_Entrada.RecordCount(), c.geracoes);
            if (c.gravaCabecalho) {
                // The header is saved first, so that the server generates the items of a stored
                // invoice, and is left in edit state for the clerk.
                const auto log = db.server.transcript().join(QLatin1Char('\n'));
                EXPECT_LT(
                    log.indexOf(QStringLiteral("COMMIT")), log.indexOf(QStringLiteral("gera_item_entrada")));
                EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            }
            // Both cases that end up with an item are covered here, the open invoice and the
            // closed one.
            if (c.geracoes == 1) {
                EXPECT_FALSE(d.DBEdit1.Enabled());
            }
            d.Close();
        });
    }
}

TEST_F(DetalheNota, TheFinancialPageDistributesFreightCostsFromTheDateTheSystemKeepsThem)
{
    struct Caso {
        QVariant inicio;
        bool distribui;
    };
    // The invoices enter on 08/05/2024.
    const Caso casos[] = { { QVariant(), false }, { QDateTime(QDate(2024, 5, 9), QTime(0, 0)), false },
        { QDateTime(QDate(2024, 5, 8), QTime(0, 0)), true },
        { QDateTime(QDate(2024, 1, 1), QTime(0, 0)), true } };
    mostra();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toString().toStdString());
        // The setting changes between openings while the list stays open. The detail form must
        // therefore read it each time it is shown, and not keep a value from the first opening.
        db.detalhe.configuracao.insert(QStringLiteral("DATA_SISTEMA_CUSTO_NE"), c.inicio);
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The group must be right as soon as the form opens and must stay so after its page is
            // chosen, hence the same check on both sides of the page change.
            EXPECT_EQ(d.Financeiro.GrCusto.Visible(), c.distribui);
            ui::person::choose(d.PageControl1, d.Financeiro.TabSheetCusto);
            EXPECT_EQ(d.Financeiro.GrCusto.Visible(), c.distribui);
            const auto custos = db.enviados(QStringLiteral("Gera_Custo_Nota_Frete"));
            ASSERT_EQ(custos.size(), c.distribui ? 1u : 0u);
            if (c.distribui) {
                EXPECT_EQ(parametro(custos[0], "sequencial_nota").toDouble(), 1);
            }
            // The header is saved before the page is built, and left in edit state.
            EXPECT_EQ(vezes("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA SET"), 1);
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            d.Close();
        });
    }
}

TEST_F(DetalheNota, AHeaderThatCannotBeSavedStopsTheItemGeneration)
{
    db.detalhe.configuracao.insert(QStringLiteral("GERAR_ITEM_ENTRADA"), 1.0);
    // An inactive supplier is the cause chosen to make the header fail its validation. The setting
    // above would otherwise lead to one generated item.
    db.fornecedorAtivo = false;
    mostra();
    altera(3, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::choose(d.PageControl1, d.Frete.TabSheetFrete);
        // The message is registered only after the move to the freight page, because it is the
        // return to the items page that tries to save and raises it.
        host.expectMessage(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mrOk, ui::mtError);
        ui::person::choose(d.PageControl1, d.TabSheetItens);
        EXPECT_EQ(vezes("gera_item_entrada"), 0);
        EXPECT_EQ(vezes("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA SET"), 0);
        // A refused save leaves the invoice in edit state, so the clerk can correct the supplier
        // without starting again.
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        d.Close();
    });
}

TEST_F(DetalheNota, AFailingReadInterruptsTheShowingAndClearsTheItemFlag)
{
    // The error is scripted for the item table alone, so the reads that come before it succeed and
    // the showing breaks off partway.
    db.detalhe.erros.insert(
        QStringLiteral("ITEM_ENTRADA"), QStringLiteral("ORA-00942: table or view does not exist"));
    auto& f = mostra();
    // The row is located and the button clicked by hand, without altera, because no detail form is
    // left showing on which a callback could work.
    ASSERT_TRUE(f.Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0));
    db.server.clearLog();
    host.expectMessage(QStringLiteral("ORA-00942: table or view does not exist"), ui::mrOk, ui::mtError);
    ui::person::click(f.B_Altera);
    EXPECT_FALSE(f.Detalhe()->Showing());
    EXPECT_FALSE(f.Detalhe()->exibicao.vSelecao);
    // The freight list is read after the items, so no statement for it proves that the first
    // failure ends the sequence instead of being skipped over.
    EXPECT_EQ(vezes("FROM norva_mat\\.frete_nota_entrada F"), 0);
    // The list had put the invoice in edit state for the detail form. When the showing fails that
    // edit has to be given up, or the row would stay open with no form to finish it.
    EXPECT_EQ(f.Q_Nota_Entrada.State(), db::DataSetState::Browse);
}

TEST_F(DetalheNota, TheTimerClearsTheTaxAuthorityResultLine)
{
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Identificacao.TimerSefaz.Interval(), 6000);
        EXPECT_FALSE(d.Identificacao.TimerSefaz.Enabled());
        // Caption, visibility and colour are all moved away from their resting values first, so
        // that each of the three resets can be seen on its own.
        d.Identificacao.LblResultadoSefaz.SetCaption(QStringLiteral("Nota Cancelada na SEFAZ!"));
        d.Identificacao.LblResultadoSefaz.SetVisible(true);
        d.Identificacao.LblResultadoSefaz.Font().SetColor(ui::clRed);
        // The timer's handler is called directly, so the test does not have to wait out the 6000
        // ms interval.
        d.Identificacao.TimerSefaz.OnTimer(&d.Identificacao.TimerSefaz);
        EXPECT_FALSE(d.Identificacao.LblResultadoSefaz.Visible());
        EXPECT_TRUE(d.Identificacao.LblResultadoSefaz.Caption().isEmpty());
        EXPECT_EQ(d.Identificacao.LblResultadoSefaz.Font().Color(), ui::clWindowText);
        d.Close();
    });
}

TEST_F(DetalheNota, ClosedCancelledDeniedAndAnalysedInvoicesAreLocked)
{
    // The caption and the enabled state of the close button are separate columns because they do
    // not go together: some locked invoices offer "&Reabrir Nota" on a button that cannot be
    // pressed.
    struct Caso {
        const char* situacao;
        bool bloqueada;
        const char* botao;
        bool fecharHabilitado;
        bool protocolo;
    };
    // "A" and "D" open unlocked and differ only when the form closes. Only "F" can really be
    // reopened and is the only one with a protocol. "O" is locked but keeps the "&Fechar Nota"
    // caption, disabled.
    const Caso casos[] = {
        { "A", false, "&Fechar Nota", true, false },
        { "D", false, "&Fechar Nota", true, false },
        { "F", true, "&Reabrir Nota", true, true },
        { "C", true, "&Reabrir Nota", false, false },
        { "R", true, "&Reabrir Nota", false, false },
        { "O", true, "&Fechar Nota", false, false },
    };
    // Invoices 1 to 6 take the statuses in table order, all before the list is opened. The second
    // loop starts at 1 again and must follow the same order, so that "F", the third case, is found
    // on invoice 3.
    double seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        situacao(seq, c.situacao);
        ++seq;
    }
    mostra();
    seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        altera(seq, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.b_conferir_nota.Caption(), QString::fromUtf8(c.botao));
            EXPECT_EQ(d.Identificacao.DBEdit4.ReadOnly(), c.bloqueada);
            EXPECT_EQ(d.Itens.b_add_item.Enabled(), !c.bloqueada);
            // Unlike the button that adds items, this one stays enabled in every status, locked
            // ones included.
            EXPECT_EQ(d.Itens.b_modifica_item.Enabled(), true);
            EXPECT_EQ(d.b_conferir_nota.Enabled(), c.fecharHabilitado);
            EXPECT_EQ(d.btnProtocolo.Enabled(), c.protocolo);
            EXPECT_EQ(d.Documentos.edtContrato.Enabled(), !c.bloqueada);
            // Status "O" goes further than the other locks: the header panel and the save button
            // are disabled as well, while sending to analysis remains possible.
            if (QLatin1String(c.situacao) == QLatin1String("O")) {
                EXPECT_FALSE(d.Identificacao.pnTopoEsquerdo.Enabled());
                EXPECT_FALSE(d.B_Grava.Enabled());
                EXPECT_TRUE(d.Conferencia.b_EnviarAnalise.Enabled());
            }
            // Only the "D" invoice is expected to ask something on leaving. The other five must
            // close without a question.
            if (QLatin1String(c.situacao) == QLatin1String("D"))
                host.expectMessage(
                    QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                    ui::mrYes);
            d.Close();
        });
        ++seq;
    }
}

TEST_F(DetalheNota, TheCloseQuestionsKeepTheFormOpenWhenAnsweredNo)
{
    situacao(2, "D");
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const QString divergencias
            = QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?");
        host.expectMessage(divergencias, ui::mrNo, ui::mtConfirmation);
        d.Close();
        EXPECT_TRUE(d.Showing());
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
        // The child lists are still open after the refusal, so they may be closed only once every
        // question has been answered. Closing them earlier would leave the clerk with a visible
        // but empty form.
        EXPECT_TRUE(d.Itens.Q_Item_Entrada.Active());

        // Export invoices that do not add up to the invoice total are asked about first, in
        // either direction; the sum exactly equal asks nothing.
        d.Invoices.TabInvoice.SetTabVisible(true);
        const QString invoices = QStringLiteral(
            "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?");
        // The invoice total is 1200, so these sums miss it by one cent below and one cent above.
        // Answering No stops the closing at once, which is why the question about divergences is
        // not expected in this loop.
        for (double soma : { 1199.99, 1200.01 }) {
            d.exibicao.valor_total_invoice = soma;
            host.expectMessage(invoices, ui::mrNo, ui::mtConfirmation);
            d.Close();
            EXPECT_TRUE(d.Showing());
        }
        // With the sum exactly at 1200 the first question is passed over and closing goes straight
        // to the one about divergences.
        d.exibicao.valor_total_invoice = 1200;
        host.expectMessage(divergencias, ui::mrNo);
        d.Close();
        EXPECT_TRUE(d.Showing());

        // A change answered Cancel in the save question keeps everything open, the timer too.
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("OBSERVACOES"))
            ->SetAsString(QStringLiteral("conferir peso"));
        // The timer is switched on so that two things can be told apart: a cancelled close leaves
        // it running, and the completed close at the end stops it.
        d.Identificacao.TimerSefaz.SetEnabled(true);
        // The order matters. The divergences are asked about first, and only a Yes there leads to
        // the question about saving.
        host.expectMessage(divergencias, ui::mrYes);
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrCancel);
        d.Close();
        EXPECT_TRUE(d.Showing());
        EXPECT_TRUE(d.Itens.Q_Item_Entrada.Active());
        EXPECT_TRUE(d.Identificacao.TimerSefaz.Enabled());

        host.expectMessage(divergencias, ui::mrYes);
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    EXPECT_FALSE(lista->Detalhe()->Showing());
    EXPECT_FALSE(lista->Detalhe()->Identificacao.TimerSefaz.Enabled());

    // The export invoices' sum is read again with every showing: the page shown by hand above
    // goes back to the category's choice.
    lista->Detalhe()->Invoices.TabInvoice.SetTabVisible(false);
    // In the payable-title approval mode the divergences are not asked about.
    lista->v_AprovacaoTituloPagar = true;
    // Invoice 2 still has status "D", so the silent close is due to the approval mode alone. The
    // earlier change to the observations was discarded, and so no question about saving comes up
    // either.
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) { d.Close(); });
}

TEST_F(DetalheNota, TheExportExpenseTotalFollowsTheInvoiceRowsEnteredAndDeleted)
{
    double proximo = 30;
    // The counter is raised before it is returned, so the first row gets key 31 and the second 32.
    // The handler holds the counter by reference, so that variable must live as long as statements
    // are sent.
    db.server.addHandler(QStringLiteral("norva_mat\\.sq_nota_entrada_invoice\\.NEXTVAL"), [&](Call&) {
        return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++proximo } });
    });
    db.server.addAffected(QStringLiteral("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_INVOICE"), 1);
    db.server.addAffected(QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_INVOICE"), 1);
    db.server.addResult(
        QStringLiteral("FROM NORVA_VEN\\.INVOICE I, NORVA_VEN\\.ORDEM_VENDA OV, NORVA_VEN\\.CONTAINER C"),
        { { "Empresa", FieldType::Float }, { "Código", FieldType::Float },
            { "Número Invoice", FieldType::String, 20 }, { "Ordem de Venda", FieldType::Float },
            { "Descrição", FieldType::String, 60 } },
        { { 3.0, 9.0, QStringLiteral("EXP-0009"), 77.0, QStringLiteral("CHINA") } });
    TF_PesquisaGlobal5 pesquisa(nullptr);
    // The global look-up form is replaced for the length of the test. This guard is declared after
    // the form it points to and is destroyed before it, so the global never refers to a form that
    // is gone.
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global(F_PesquisaGlobal5, &pesquisa);
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaInvoices& inv = d.Invoices;
        inv.TabInvoice.SetTabVisible(true);
        ui::person::choose(d.PageControl1, inv.TabInvoice);
        // Each click begins a row and each Post stores it at once, hence the two INSERTs. The
        // running sum goes from 2060 to 2060 + 40 = 2100, both in the form's field and in the
        // footer of the grid.
        for (double valor : { 2060.0, 40.0 }) {
            ui::person::click(inv.SpeedButton4);
            inv.Q_NotaEntradaInvoice.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            inv.Q_NotaEntradaInvoice.Post();
        }
        EXPECT_EQ(d.exibicao.valor_total_invoice, 2100.0);
        EXPECT_EQ(inv.view_NotaEntradaInvoice.FooterSummaryText(0), QStringLiteral("2.100,00"));
        EXPECT_EQ(vezes("^INSERT INTO NORVA_MAT\\.NOTA_ENTRADA_INVOICE"), 2);

        // Cancelling the invoice look-up leaves the row as it was; the look-up offers invoices
        // without a container or whose container has no situation.
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), ui::mrCancel);
        inv.view_NotaEntradaInvoice.clickCellButton(
            1, inv.view_NotaEntradaInvoice.GetColumnByFieldName(QStringLiteral("NUMERO_INVOICE")));
        // Opening the look-up must not leave the row in edit state when it is cancelled, or the
        // next step would work on a half-begun change.
        EXPECT_EQ(inv.Q_NotaEntradaInvoice.State(), db::DataSetState::Browse);
        EXPECT_TRUE(vezes("\\(C\\.SITUACAO IS NULL OR C\\.SITUACAO <> 'C'\\)") > 0);

        // The focused 40.00 row alone goes, after one question.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes, ui::mtConfirmation);
        ui::person::click(inv.SpeedButton6);
        EXPECT_EQ(inv.Q_NotaEntradaInvoice.RecordCount(), 1);
        // Deleting the row takes its value off the total: 2100 - 40 = 2060. The key in the DELETE
        // is 32, the second one drawn, which confirms that the right row went.
        EXPECT_EQ(d.exibicao.valor_total_invoice, 2060.0);
        const auto exclusao = db.enviados(QStringLiteral("^DELETE FROM NORVA_MAT\\.NOTA_ENTRADA_INVOICE"));
        ASSERT_EQ(exclusao.size(), 1u);
        EXPECT_EQ(parametro(exclusao[0], "OLD_ID_NOTA_ENTRADA_INVOICE").toDouble(), 32.0);

        // The remaining 2060 does not match the invoice total, and the page is visible, so closing
        // asks about the sum. Yes lets it go on.
        host.expectMessage(detalhenota::kPerguntaInvoices.toString(), ui::mrYes);
        d.Close();
    });
}

TEST_F(DetalheNota, AFreightLinkIsAddedOnTheSavedInvoiceAndTakesItsKeys)
{
    db.server.addResult(QStringLiteral("NORVA_MAT\\.SQ_FRETE_NOTA_ENTRADA\\.NEXTVAL SEQUENCIAL FROM DUAL"),
        { { "SEQUENCIAL", FieldType::Float } }, { { 81.0 } });
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::person::choose(d.PageControl1, d.Frete.TabSheetFrete);
        // The header is given a pending change, so that there is something to store when the link
        // is added.
        d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("OBSERVACOES"))
            ->SetAsString(QStringLiteral("frete"));
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Frete_Novo"), [&](ui::Form& f) {
            auto& frete = static_cast<TF_Nota_Entrada_Frete_Novo&>(f);
            // The invoice was stored before the link was begun, and is being edited again.
            EXPECT_GT(vezes("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA SET"), 0);
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.State(), db::DataSetState::Edit);
            db::Query& links = d.Frete.Q_Frete_Nota;
            // The new link takes its own key, 81, from the sequence and the key of the open
            // invoice, 2, before anything is typed.
            EXPECT_EQ(links.FieldByName(QStringLiteral("SEQUENCIAL_FRETE_NOTA_ENTRADA"))->AsFloat(), 81.0);
            EXPECT_EQ(links.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_FRETE"))->AsFloat(), 2.0);
            EXPECT_EQ(frete.ActiveControl(), &frete.DBEdit1);
            // Leaving the link form with No drops the row that was begun, so the grid is empty
            // again afterwards. The header stays saved, and the detail form then closes without a
            // question.
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            ui::person::click(frete.B_Sair);
        });
        ui::person::click(d.Frete.B_Adiciona_Nota);
        EXPECT_EQ(d.Frete.Q_Frete_Nota.RecordCount(), 0);
        d.Close();
    });
}

TEST_F(DetalheNota, OnlyAnAssetOfTheInvoicesItemsTakesAnObservationShownCutTo40Characters)
{
    db.server.addResult(QStringLiteral("NORVA_MAT\\.SQ_HISTORICO_NOTA_EQUIPAMENTO\\.NEXTVAL"),
        { { "SEQUENCIAL", FieldType::Float } }, { { 5.0 } });
    // Asset B-1 (id 900) is booked by an item of the invoice; B-9 by none.
    db.server.addHandler(
        QStringLiteral("FROM NORVA_FIS\\.BEM B WHERE B\\.CODIGO_BEM = :CODIGO_BEM"), [](Call& call) {
            const std::vector<db::Column> colunas { { "CODIGO_BEM", FieldType::String, 20 },
                { "ID_BEM", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 } };
            if (call.value(QStringLiteral("CODIGO_BEM")).toString() == QLatin1String("B-1"))
                return Answer::result(
                    colunas, { { QStringLiteral("B-1"), 900.0, QStringLiteral("TRATOR") } });
            // An unknown code returns the columns without a row. The form receives an empty
            // result, not a database error, and has to turn it into its own message.
            return Answer::result(colunas, {});
        });
    db.server.addHandler(
        QStringLiteral("COUNT\\(\\*\\) LANCAMENTOS FROM NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA"),
        [](Call& call) {
            // The count is 1 for the asset with id 900 and 0 for any other id, which stands for
            // "booked by an item of this invoice" or not.
            return Answer::result({ { "LANCAMENTOS", FieldType::Float } },
                { { call.value(QStringLiteral("ID_BEM")).toDouble() == 900 ? 1.0 : 0.0 } });
        });
    db.server.addAffected(QStringLiteral("^INSERT INTO norva_mat\\.historico_nota_equipamento"), 1);
    // The text has 65 characters, so the cut at 40 falls inside the word "completa" and leaves it
    // as "com".
    const QString observacao
        = QStringLiteral("Troca do filtro hidráulico e revisão completa do motor após 500 h");
    mostra();
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        DetalheNotaEquipamento& e = d.Equipamento;
        e.TabSheetEquipamento.SetTabVisible(true);
        ui::person::choose(d.PageControl1, e.TabSheetEquipamento);
        host.expectForm(
            QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"), [&](ui::Form& f) {
                auto& h = static_cast<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo&>(f);
                // The message is registered before the field is filled, because the code is
                // validated when the focus leaves the field. The move to the memo triggers it, and
                // the focus must end up back on the asset code.
                host.expectMessage(
                    QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"), ui::mrOk,
                    ui::mtInformation);
                ui::person::fill(h.DBEdit4, QStringLiteral("B-9"));
                ui::person::focus(h.DBMemo1);
                EXPECT_EQ(h.ActiveControl(), &h.DBEdit4);
                ui::person::fill(h.DBEdit4, QStringLiteral("B-1"));
                ui::person::fill(h.DBMemo1, observacao);
                // The description was never typed. It comes from the asset row found for "B-1"
                // once the focus has moved on to the memo.
                EXPECT_EQ(e.Q_HistoricoEquip.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), "TRATOR");
                ui::person::click(h.B_Grava);
            });
        ui::person::click(e.b_AdicionaHistorico);
        ASSERT_EQ(e.Q_HistoricoEquip.RecordCount(), 1);
        EXPECT_EQ(
            e.Q_HistoricoEquip.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), observacao.left(40));
        const auto insercao
            = db.enviados(QStringLiteral("^INSERT INTO norva_mat\\.historico_nota_equipamento"));
        ASSERT_EQ(insercao.size(), 1u);
        EXPECT_EQ(parametro(insercao[0], "id_historico_nota_equipamento").toDouble(), 5.0);
        EXPECT_EQ(parametro(insercao[0], "sequencial_nota_entrada").toDouble(), 2.0);
        EXPECT_EQ(parametro(insercao[0], "id_bem").toDouble(), 900.0);
        d.Close();
    });
}

TEST_F(DetalheNota, AnImportedInvoiceKeepsWhatCameFromItsDocument)
{
    // The row is marked as imported before the list is opened, so that the form sees the mark on
    // its first read.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 4.0, { { "IMPORTADA", 1.0 } });
    mostra();
    altera(4, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The import locks the form in part only. Items and purchase orders cannot be added and
        // one document field is read-only, while a totals field and the cattle order group remain
        // usable.
        EXPECT_FALSE(d.Itens.b_add_item.Enabled());
        EXPECT_FALSE(d.Documentos.b_add_ordem.Enabled());
        EXPECT_TRUE(d.Documentos.DBEdit16.ReadOnly());
        EXPECT_TRUE(d.Totais.DBEdit27.Enabled());
        EXPECT_FALSE(d.Totais.DBEdit27.ReadOnly());
        EXPECT_TRUE(d.Documentos.groupOrdemCompraAnimais.Enabled());
        d.Close();
    });
}

TEST_F(DetalheNota, EnergyBillsShowTheirPageWithTheCompanyDefaults)
{
    // The document model "06" is what makes this invoice an energy bill for the form.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 5.0,
        { { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("06") } });
    db.detalhe.configuracao.insert(QStringLiteral("UTILIZA_OBJETO_CUSTO_ENTRADA"), 1.0);
    mostra();
    altera(5, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.Energia.tbsEnergia.TabVisible());
        EXPECT_TRUE(d.Contabil.tbsContabil.TabVisible());
        EXPECT_TRUE(d.pnlPageControl2.Visible());
        // Codes 2 and 3 are filled in while the form is being shown. That alone counts as a
        // change, which is why closing asks about saving although the clerk entered nothing.
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_TIPO_LIGACAO"))->AsFloat(), 2);
        EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QStringLiteral("CODIGO_GRUPO_TENSAO"))->AsFloat(), 3);
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

TEST_F(DetalheNota, AModelOtherThanAnEnergyBillHidesTheEnergyPageAndClearsItsCodes)
{
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 5.0,
        { { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("06") } });
    mostra();
    altera(5, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Energia.tbsEnergia.TabVisible());
        ui::person::fill(d.DBEdtModeloDocumento, QStringLiteral("55"));
        // Moving the focus away is necessary: the new model takes effect when its field is left,
        // not while it is being typed.
        ui::person::focus(d.DBEdit3);
        EXPECT_FALSE(d.Energia.tbsEnergia.TabVisible());
        for (const char* n : { "CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO" })
            EXPECT_EQ(d.Lista.Q_Nota_Entrada.FieldByName(QString::fromLatin1(n))->AsFloat(), 0) << n;
        // The lower panel is shared by three pages. With the energy page hidden it may stay only
        // if the transport or the accounting page is still visible.
        EXPECT_EQ(d.pnlPageControl2.Visible(),
            d.Transporte.tbsTransporte.TabVisible() || d.Contabil.tbsContabil.TabVisible());
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
}

TEST_F(DetalheNota, TheItemSelectionCannotChangeWhileAnItemRowIsEdited)
{
    // A new item reads the credits of the invoice's category, its key and the last item's CFOP.
    db.server.addResult(QStringLiteral("C\\.CREDITA_ICMS, C\\.CREDITA_IPI, C\\.CREDITA_DIFERENCIAL_ALIQUOTA"),
        { { "CREDITA_ICMS", db::FieldType::Float }, { "CREDITA_IPI", db::FieldType::Float },
            { "CREDITA_DIFERENCIAL_ALIQUOTA", db::FieldType::Float } },
        { { 0.0, 0.0, 0.0 } });
    db.server.addResult(QStringLiteral("sq_item_entrada\\.NEXTVAL"),
        { { "SEQUENCIAL", db::FieldType::Float } }, { { 900.0 } });
    // The look-up of the last item's codes is answered without rows, as for an invoice that has no
    // earlier item to copy from.
    db.server.addResult(QStringLiteral("I\\.CODIGO_NATUREZA_OPERACAO, I\\.CODIGO_SITUACAO_TRIBUTARIA"),
        { { "CODIGO_NATUREZA_OPERACAO", db::FieldType::Float },
            { "CODIGO_SITUACAO_TRIBUTARIA", db::FieldType::String } },
        {});
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui::GridDBColumn& selecao = d.Regras.view_ItensEntradaSELECIONADO;
        EXPECT_TRUE(selecao.Editing());
        // Appending puts the item dataset in insert state, which must switch off editing in the
        // selection column. Cancelling brings it back to browse state and the column becomes
        // editable again.
        d.Itens.Q_Item_Entrada.Append();
        EXPECT_FALSE(selecao.Editing());
        d.Itens.Q_Item_Entrada.Cancel();
        EXPECT_TRUE(selecao.Editing());
        d.Close();
    });
}

TEST_F(DetalheNota, TheSupplyOrderPopUpUnlinksOnlyThroughAnEnabledButtonOfAnOpenInvoice)
{
    situacao(2, "F");
    // The unlinking statement is accepted but reported as touching 0 rows. The test counts the
    // statements sent and does not depend on what they change.
    db.server.addAffected(
        QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO"), 0);
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Documentos.btnExcluiOrdemAbastecimento.SetEnabled(false);
        // With its button disabled the menu entry must do nothing at all: no question is
        // registered for this click, and the single UPDATE counted below belongs to the second
        // one.
        d.Documentos.MenuItem15.Click();
        d.Documentos.btnExcluiOrdemAbastecimento.SetEnabled(true);
        host.expectMessage(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrYes);
        d.Documentos.MenuItem15.Click();
        EXPECT_EQ(vezes("^UPDATE /\\*PRG #1753\\*/ NORVA_FIS\\.CTE_VIAGEM_ABASTECIMENTO"), 1);
        d.Close();
    });
    altera(2, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The button is enabled by hand on the closed invoice, so that only the status can be what
        // stops the menu entry. Checking the button alone would not be enough.
        d.Documentos.btnExcluiOrdemAbastecimento.SetEnabled(true);
        d.Documentos.MenuItem15.Click();
        EXPECT_EQ(vezes("CTE_VIAGEM_ABASTECIMENTO SET"), 0) << "a closed invoice keeps its supply orders";
        d.Close();
    });
}

TEST_F(DetalheNota, AScreenshotShowsTheInvoicesSupplierAndTheFormCaption)
{
    // The key is stored as 44 plain digits. The mask only adds separators, splitting it into
    // groups of 2, 4, 14, 2, 3, 9, 9 and 1; the first group of nine, 000001501, is the invoice
    // number 1501 that the number field shows.
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 1.0,
        { { "CHAVE_ACESSO_NFE", QStringLiteral("43240511222333000181550010000015011000015010") } });
    mostra();
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The access key reads in its groups, as the list's mask gives them.
        EXPECT_EQ(d.DBEdit_ChaveAcessoNFe.EditText(),
            QStringLiteral("43-2405-11.222.333/0001-81-55-001-000001501-100001501-0"));
        // The size is fixed before drawing because the checks on the picture rely on it. They
        // accept a larger image, but not a smaller one.
        d.SetBounds(0, 0, 1280, 800);
        // The partner placeholders give way to the invoice's supplier.
        EXPECT_FALSE(d.Identificacao.edtCodTransparente.Visible());
        EXPECT_FALSE(d.Identificacao.edtCNPJTransparente.Visible());
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhes Nota Entrada"));
        EXPECT_EQ(d.Identificacao.DBText1.Caption(), QStringLiteral("AGROPECUÁRIA BOA VISTA"));
        EXPECT_EQ(d.Identificacao.DBEdit4.Text(), QStringLiteral("1501"));
        // The directory and the picture in it are removed when this object goes out of scope, so
        // the image has to be read back inside the callback.
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("nota_entrada_detalhe.png"));
        ASSERT_TRUE(ui::renderToPng(d, arquivo));
        const QImage imagem(arquivo);
        ASSERT_FALSE(imagem.isNull());
        EXPECT_GE(imagem.width(), 1280);
        EXPECT_GE(imagem.height(), 800);
        d.Close();
    });
}

} // namespace
