// The detail form's item tabs and taxation rows, driven as a clerk drives them over a scripted
// server: which tab an invoice gets, the cattle line form and its save with the paired standalone
// item, the taxation form's rules, and the taxation rows' checks and regeneration.

#include "sales/invoices/tests/DetalheNotaSaidaTeste.h"
#include "sales/items/RegrasCfop.h"
#include "sales/items/U_NotasFiscaisGadoItensDetalhe.h"
#include "sales/items/U_NotasFiscaisTributacaoDetalhe.h"

namespace {

using namespace notas_saida_teste;
namespace person = ui::person;

// Shared fixture for the item and taxation tests. It seeds a cattle return on the scripted server,
// plays the clerk's part on the cattle line's form, and reduces the server's log to the writes and
// transaction events. The taxation and invoiced-item fixtures below derive from it, so escritas()
// serves them too.
class ItensNotaSaida : public DetalheNotaSaida {
protected:
    // The return 5002 as a "FRIG" company's cattle return: one line paired with one standalone
    // item of the invoice, both states "SP".
    void abreDevolucaoGado(double pareamentos = 1)
    {
        // The callback gets the invoice table before the tests use the list. Row 1 is return 5002
        // and row 0 is invoice 5001, so every setValue here must address row 1.
        abreLista(5002, [&](db::scripted::Table& notas) {
            // The pairing is seeded as the server would report it: a count in PAREAMENTOS and,
            // only when that count is 1, the standalone item's key. With pareamentos = 2 the key
            // is null, so the form knows that several items match but not which one to write.
            server.table(QStringLiteral("ITEM_GADO"))
                .insert(QVariantMap { { "ID_ITEM_NOTA_DEVOLUCAO", 41.0 }, { "ID_NOTA_DEVOLUCAO", 300.0 },
                    { "NOTA_ENTRADA", 777.0 }, { "DESCRICAO", QStringLiteral("Boi gordo") },
                    { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("CB") },
                    { "UNIDADE_MEDIDA", QStringLiteral("Cabeça") }, { "QUANTIDADE", 10.0 },
                    { "VALOR_UNITARIO", 2000.0 }, { "VALOR_TOTAL", 20000.0 },
                    { "SITUACAO_TRIBUTARIA_ICMS", QStringLiteral("000") },
                    { "SITUACAO_TRIBUTARIA_IPI", QStringLiteral("50") }, { "SEQUENCIAL_NOTA_SAIDA", 2.0 },
                    { "SEQUENCIAL_ITEM_NOTA_SERVICO", pareamentos == 1 ? QVariant(61.0) : QVariant() },
                    { "PAREAMENTOS", pareamentos }, { "CODIGO_NATUREZA_OPERACAO", 5101.0 },
                    { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("Venda dentro do estado") } });
            // One row is inserted whatever pareamentos says; a shared line is simulated by the
            // count on the cattle row alone. Key 61 ties the two rows, and the equal description,
            // quantity and total let a test see both change together.
            server.table(QStringLiteral("ITEM_SERVICO"))
                .insert(
                    QVariantMap { { "SEQUENCIAL_ITEM_NOTA_SERVICO", 61.0 }, { "SEQUENCIAL_NOTA_SAIDA", 2.0 },
                        { "DESCRICAO", QStringLiteral("Boi gordo") }, { "QUANTIDADE", 10.0 },
                        { "VALOR_TOTAL", 20000.0 }, { "CODIGO_NATUREZA_OPERACAO", 5101.0 } });

            // 300 must equal the ID_NOTA_DEVOLUCAO of the cattle row. The zero in SITUACAO_DEV
            // leads a "FRIG" return to the cattle tab, and VALIDA_CFOP = 1 with both states "SP"
            // makes the form accept 5101 and refuse 6101.
            notas.setValue(1, QStringLiteral("ID_NOTA_DEVOLUCAO"), 300.0);
            notas.setValue(1, QStringLiteral("SITUACAO_DEV"), 0.0);
            notas.setValue(1, QStringLiteral("VALIDA_CFOP"), 1.0);
            notas.setValue(1, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
            notas.setValue(1, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QStringLiteral("SP"));
        });
    }
    // "Modifica" on the cattle tab; play is the clerk's part on the line's form.
    void modificaGado(
        TF_NotasFiscaisDetalhe& d, const std::function<void(TF_NotasFiscaisGadoItensDetalhe&)>& play)
    {
        // The tab comes first, since the modify button is clicked as a clerk would reach it.
        person::choose(d.PageControl1, d.tbItensGado);
        // The expectation must stand before the click, because the form opens and play runs while
        // the click is still being handled. The cast relies on the form name given here: change
        // one and the other must follow.
        host.expectForm(QStringLiteral("TF_NotasFiscaisGadoItensDetalhe"),
            [&](ui::Form& f) { play(static_cast<TF_NotasFiscaisGadoItensDetalhe&>(f)); });
        person::click(d.b_modifica_item_gado);
    }
    QStringList escritas() const
    {
        QStringList linhas;
        for (const db::scripted::LogEntry& e : server.log())
            if (e.kind != db::scripted::LogEntry::Kind::Statement)
                linhas << e.line();
            else if (e.text.startsWith(QLatin1String("UPDATE")) || e.text.startsWith(QLatin1String("INSERT"))
                || e.text.startsWith(QLatin1String("DELETE")) || e.text.startsWith(QLatin1String("BEGIN")))
                linhas << e.text.section(u' ', 0, 3);
        return linhas;
    }
};

// The tab by the invoice's origin, the company's branch and the return's item count; the invoiced
// items' text without the batch split for "FRIG" and "SOAP"; the unit check's warning on a return
// that lists materials.
TEST_F(ItensNotaSaida, TheItemTabFollowsOriginBranchAndReturnItems)
{
    // Each row gives the origin, branch and item count, then the one tab expected. For a "FRIG"
    // return the counts 0 and -1 both lead to the cattle tab and 2 leads to the return tab; for
    // "OUTRO" a count of 0 already gives the return tab. The unit warning goes with the return tab
    // alone.
    const struct Caso {
        const char* origem;
        const char* ramo;
        double itensDevolucao;
        const char* aba;
        bool avisoUnidade;
    } casos[] = {
        { "Avulsa", "FRIG", 0, "tbItensAvulsa", false },
        { "Faturamento", "FRIG", 0, "tbItensFaturamento", false },
        { "Faturamento", "SOAP", 0, "tbItensFaturamento", false },
        { "Faturamento", "OUTRO", 0, "tbItensFaturamento", false },
        { "Devolução", "FRIG", 0, "tbItensGado", false },
        { "Devolução", "FRIG", -1, "tbItensGado", false },
        { "Devolução", "FRIG", 2, "tbItensDevolucao", true },
        { "Devolução", "OUTRO", 0, "tbItensDevolucao", true },
    };
    // The list is opened once; each case then rewrites row 0 and searches again.
    abreLista(5001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + c.ramo + " " + std::to_string(c.itensDevolucao));
        auto& notas = server.table(QStringLiteral("NOTA_SAIDA"));
        notas.setValue(0, QStringLiteral("DESC_ORIGEM"), QString::fromUtf8(c.origem));
        notas.setValue(0, QStringLiteral("SITUACAO_DEV"), c.itensDevolucao);
        cenario.ramo = QString::fromLatin1(c.ramo);
        // Set for every case, including those that expect no warning, so the warning's absence
        // there comes from the tab chosen and not from an empty list of materials.
        cenario.materiaisUnidadeDivergente = QStringLiteral("101;102");
        // The search has to run after the row is changed, or the list would still hold the values
        // of the case before.
        person::click(lista->B_Localiza);
        // A miss ends the test here, since the checks that follow mean something only on invoice
        // 5001.
        ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001));
        // Registered before altera because the warning comes up without a click from the clerk
        // inside the form.
        if (c.avisoUnidade)
            host.expectMessage(
                QStringLiteral("Os item(s) 101;102 não serão listados, pois a unidade de medida no "
                               "cadastro de material diverge da unidade de medida no cadastro de "
                               "produto!"),
                ui::mrOk, ui::mtError);
        altera([&](TF_NotasFiscaisDetalhe& d) {
            // Comparing each tab's visibility with the expected name checks both sides at once:
            // the named tab shows and the other three stay hidden.
            for (ui::TabSheet* t :
                { &d.tbItensAvulsa, &d.tbItensFaturamento, &d.tbItensDevolucao, &d.tbItensGado })
                EXPECT_EQ(t->TabVisible(), t->Name() == QLatin1String(c.aba)) << t->Name().toStdString();
            if (d.tbItensFaturamento.TabVisible()) {
                // The batch split is the UNION ALL half of the query. Of the three branches that
                // reach this tab only "OUTRO" may have it.
                EXPECT_EQ(d.Q_Item_Saida.SQL().Text().contains(QStringLiteral("UNION ALL")),
                    std::string(c.ramo) == "OUTRO");
            }
            d.Close();
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST(RegrasCfopSaida, TheNatureMustFitTheStates)
{
    // Recusa takes the company's state, the invoice's state and the nature's kind, and returns the
    // text of the refusal. Equal states need "DE" and differing ones "FE", but "EX" is a case of
    // its own: SP to EX refuses "FE", although the states differ, and takes "EI".
    const struct Caso {
        const char* ufEmpresa;
        const char* ufNota;
        const char* tipo;
        const char* recusa;
    } casos[] = {
        { "SP", "SP", "DE", "" },
        { "SP", "SP", "FE", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!" },
        { "SP", "MG", "FE", "" },
        { "SP", "MG", "DE", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!" },
        { "SP", "EX", "EI", "" },
        { "SP", "EX", "FE",
            "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(cfop_saida::Recusa(QString::fromLatin1(c.ufEmpresa), QString::fromLatin1(c.ufNota),
                      QString::fromLatin1(c.tipo)),
            QString::fromUtf8(c.recusa))
            << c.ufEmpresa << " " << c.ufNota << " " << c.tipo;
}

// The clerk edits the line: the total is the unrounded product, and the save writes the cattle
// row and the standalone item it is paired with, by that item's key, in one transaction.
TEST_F(ItensNotaSaida, ACattleLineSavesWithItsPairedStandaloneItem)
{
    // The default of one pairing gives the cattle row key 61, which the save needs to find the
    // standalone item.
    abreDevolucaoGado();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.tbItensGado.TabVisible());
        modificaGado(d, [&](TF_NotasFiscaisGadoItensDetalhe& g) {
            EXPECT_EQ(g.Caption(), QStringLiteral("Detalhes Item"));
            // The counterpart of the next test, where the missing right disables this same edit.
            EXPECT_TRUE(g.DBEdit5.Enabled());
            person::fill(g.DBEdit8, QStringLiteral("Boi magro"));
            person::fill(g.DBEdit5, QStringLiteral("12"));
            // The comma is the decimal separator. The third decimal is there on purpose: 12 x
            // 2500.125 = 30001.5, whereas a unit value rounded to 2500.13 would give 30001.56.
            person::fill(g.DBEdit3, QStringLiteral("2500,125"));
            // Moving the focus leaves the unit value's edit, so the total is read after the form
            // has handled that edit's exit.
            person::focus(g.DBEdit2);
            EXPECT_DOUBLE_EQ(g.MainTable->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 30001.5);
            person::fill(g.DBEdit2, QStringLiteral("5101"));
            // Cleared just before the save, so that the comparison of escritas() below sees the
            // save's writes and nothing from opening or editing.
            server.clearLog();
            person::click(g.B_Grava);
        });
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // From here on the values are read from the server's tables, not from the form's dataset, so
    // they prove what was stored.
    const auto& gado = server.table(QStringLiteral("ITEM_GADO"));
    EXPECT_EQ(gado.value(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Boi magro"));
    EXPECT_DOUBLE_EQ(gado.value(0, QStringLiteral("VALOR_TOTAL")).toDouble(), 30001.5);
    // The clerk never opened this item. Its new text, the quantity going from 10 to 12 and the new
    // total can only have come from the cattle line's save.
    const auto& servico = server.table(QStringLiteral("ITEM_SERVICO"));
    EXPECT_EQ(servico.value(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Boi magro"));
    EXPECT_DOUBLE_EQ(servico.value(0, QStringLiteral("QUANTIDADE")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(servico.value(0, QStringLiteral("VALOR_TOTAL")).toDouble(), 30001.5);
    // The standalone item is written first and the cattle row second. Comparing the whole joined
    // text also rules out a further write or a second transaction, so adding any statement to this
    // save means changing this line.
    EXPECT_EQ(escritas().join(QStringLiteral(" | ")).toStdString(),
        std::string("START TRANSACTION | UPDATE /*PRG #6882*/ NORVA_MAT.ITEM_NOTA_SERVICO | "
                    "UPDATE /*PRG #6753*/ NORVA_PEC.ITEM_NOTA_DEVOLUCAO | COMMIT"));
}

// Without the invoice-value right the quantity and the unit value cannot change; a CFOP of another
// kind is refused at once and keeps the focus; a line two standalone items share is not written.
TEST_F(ItensNotaSaida, TheCattleFormKeepsItsRules)
{
    // The right has to be taken away before the form opens, as the edits are checked in the state
    // in which they first appear.
    cenario.alterarValorNota = 0.0;
    // Two pairings leave the cattle row without a standalone key, which is what makes the save at
    // the end refuse.
    abreDevolucaoGado(2);
    altera([&](TF_NotasFiscaisDetalhe& d) {
        modificaGado(d, [&](TF_NotasFiscaisGadoItensDetalhe& g) {
            EXPECT_FALSE(g.DBEdit5.Enabled());
            EXPECT_TRUE(g.DBEdit5.ReadOnly());
            EXPECT_FALSE(g.DBEdit3.Enabled());
            // The description stays open even without the right. The clerk needs it to tell shared
            // lines apart, as the refusal further down asks.
            EXPECT_TRUE(g.DBEdit8.Enabled());
            // With both states "SP", 6101 is of the wrong kind. Typing it raises nothing yet; the
            // check runs when the focus tries to leave the edit, so the message is expected before
            // the focus call below.
            person::fill(g.DBEdit2, QStringLiteral("6101"));
            host.expectMessage(
                QStringLiteral(
                    "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"),
                ui::mrOk, ui::mtError);
            person::focus(g.DBEdit8);
            // The refusal sends the focus back, so the clerk cannot go on to another edit with a
            // nature that does not fit.
            EXPECT_EQ(g.ActiveControl(), &g.DBEdit2);
            // The same edit with a nature that fits: the focus may now leave, and the nature's
            // description is filled in on the row.
            person::fill(g.DBEdit2, QStringLiteral("5101"));
            person::focus(g.DBEdit8);
            EXPECT_EQ(g.MainTable->FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString(),
                QStringLiteral("Venda dentro do estado"));
            server.clearLog();
            host.expectMessage(
                QStringLiteral("A descrição \"Boi gordo\" corresponde a mais de um item da nota "
                               "fiscal de saída. Altere a descrição dos itens para que cada linha "
                               "corresponda a um só item."),
                ui::mrOk, ui::mtError);
            person::click(g.B_Grava);
            // A refused save leaves the form open, so what was typed is still there to correct.
            EXPECT_TRUE(g.Visible());
            g.Close();
        });
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The log was cleared before the save, so this covers the refused save and the closing of both
    // forms. Transaction lines would not matter here; an UPDATE on either table would.
    EXPECT_FALSE(escritas().join(u' ').contains(QStringLiteral("UPDATE")));
    EXPECT_EQ(server.table(QStringLiteral("ITEM_GADO")).value(0, QStringLiteral("DESCRICAO")).toString(),
        QStringLiteral("Boi gordo"));
}

} // namespace

namespace {

// Fixture for the taxation rows: it seeds two of them on invoice 5001, opens their form through a
// given button and reads the stored rows back.
class TributacaoNotaSaida : public ItensNotaSaida {
protected:
    // Invoice 5001 of a company without NF-e, with one ICMS row of 12% on 1000 and one
    // substitution row.
    void abreNota()
    {
        abreLista(5001, [&](db::scripted::Table&) {
            // Both rows point to invoice key 1, which belongs to 5001; 5002 has key 2. In the
            // first row the amount agrees with the rate, 1000 x 12% = 120, so a later change to
            // either one shows.
            auto& t = server.table(QStringLiteral("TRIBUTACAO"));
            t.insert(
                QVariantMap { { "SEQUENCIAL_TRIBUTACAO_SAIDA", 8001.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
                    { "CODIGO_NATUREZA_OPERACAO", 5101.0 }, { "CODIGO_TIPO_IMPOSTO", 1.0 },
                    { "CODIGO_TIPO_TRIBUTACAO", 1.0 }, { "BASE_CALCULO", 1000.0 }, { "ALIQUOTA", 12.0 },
                    { "IMPOSTO_DEBITADO", 120.0 }, { "NOME", QStringLiteral("Venda dentro do estado") },
                    { "DESCRICAO_TIPO_IMPOSTO", QStringLiteral("ICMS") },
                    { "TIPO_TRIBUTACAO", QStringLiteral("Tributado") } });
            // The second row has treatment 5, with a rate of 0 and an amount of 30, so its amount
            // does not follow from base and rate.
            t.insert(
                QVariantMap { { "SEQUENCIAL_TRIBUTACAO_SAIDA", 8002.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
                    { "CODIGO_NATUREZA_OPERACAO", 5101.0 }, { "CODIGO_TIPO_IMPOSTO", 1.0 },
                    { "CODIGO_TIPO_TRIBUTACAO", 5.0 }, { "BASE_CALCULO", 300.0 }, { "ALIQUOTA", 0.0 },
                    { "IMPOSTO_DEBITADO", 30.0 }, { "NOME", QStringLiteral("Venda dentro do estado") },
                    { "DESCRICAO_TIPO_IMPOSTO", QStringLiteral("ICMS") },
                    { "TIPO_TRIBUTACAO", QStringLiteral("Substituição") } });
        });
    }
    // The button decides the case: the same steps serve adding and modifying a row. As with the
    // cattle form, the expectation is set before the click that opens the form.
    void naForma(TF_NotasFiscaisDetalhe& d, ui::Button& botao,
        const std::function<void(TF_NotasFiscaisTributacaoDetalhe&)>& play)
    {
        person::choose(d.PageControl1, d.tbValores);
        host.expectForm(QStringLiteral("TF_NotasFiscaisTributacaoDetalhe"),
            [&](ui::Form& f) { play(static_cast<TF_NotasFiscaisTributacaoDetalhe&>(f)); });
        person::click(botao);
    }
    // Returns a reference to the server's live table, so each call sees the rows as stored at that
    // moment. Index 0 is row 8001, index 1 is 8002, and a saved new row comes at index 2.
    const db::scripted::Table& linhas() { return server.table(QStringLiteral("TRIBUTACAO")); }
};

// A new row's defaults, a tax the country does not tax on exits refused, the row saved in one
// transaction, and the invoice validated when the detail form closes.
TEST_F(TributacaoNotaSaida, ANewRowTakesItsDefaultsAndAnOutgoingTax)
{
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_EQ(d.DBGrid2.ColumnCount(), 6);
        naForma(d, d.btnAdicionaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& t) {
            EXPECT_EQ(t.Caption(), QStringLiteral("Detalhe Tributação de Impostos"));
            EXPECT_FALSE(t.B_Novo.Visible());
            // A reference to the form's own dataset, so the checks below see the defaults first
            // and later what the clerk typed.
            const db::Dataset& r = *t.MainTable;
            // The row has its key and its invoice's key as soon as the form opens, before anything
            // is saved.
            EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"))->AsFloat(), 9001);
            EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat(), 1);
            EXPECT_EQ(t.AdrockDBRadioGroup2.ItemIndex(), 0);
            // The null test stands beside the value test so that a field left unset cannot pass
            // for a default of zero.
            for (const char* c : { "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO" })
                EXPECT_TRUE(!r.FieldByName(QString::fromLatin1(c))->IsNull()
                    && r.FieldByName(QString::fromLatin1(c))->AsFloat() == 0)
                    << c;
            // The edits are filled in this order so that the amount comes last. 10% of 500 would
            // be 50; the 49 typed after the rate shows whether the form overwrites the clerk's
            // figure.
            person::fill(t.DBEdit1, QStringLiteral("6101"));
            person::fill(t.DBEdit3, QStringLiteral("4"));
            person::fill(t.DBEdit4, QStringLiteral("500"));
            person::fill(t.DBEdit5, QStringLiteral("10"));
            person::fill(t.DBEdit6, QStringLiteral("49"));
            EXPECT_EQ(
                r.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Venda fora do estado"));
            host.expectMessage(QStringLiteral("Tipo imposto inválido !"), ui::mrOk, ui::mtError);
            // The first save is stopped by tax 4 and the form stays open, so the clerk corrects
            // the tax to 3 and saves again without retyping the rest.
            person::click(t.B_Grava);
            person::fill(t.DBEdit3, QStringLiteral("3"));
            server.clearLog();
            person::click(t.B_Grava);
        });
        // The save through the taxation form raises this flag on the detail form. The next test
        // saves nothing and finds it still false.
        EXPECT_TRUE(d.alterou_tributacao);
        // Cleared again so that the check for VALIDAR_NOTA sees only what closing the detail form
        // sends.
        server.clearLog();
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // An assertion that stops the test, because the lines below read index 2, which exists only if
    // the new row was stored.
    ASSERT_EQ(linhas().rowCount(), 3);
    EXPECT_DOUBLE_EQ(linhas().value(2, QStringLiteral("CODIGO_TIPO_IMPOSTO")).toDouble(), 3);
    // A new row keeps the amount typed.
    EXPECT_DOUBLE_EQ(linhas().value(2, QStringLiteral("IMPOSTO_DEBITADO")).toDouble(), 49);
    EXPECT_TRUE(escritas().join(u' ').contains(QStringLiteral("BEGIN NORVA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA")))
        << escritas().join(u'\n').toStdString();
}

// The form's edits by the row's tax and type: captions, the rate, the amount, the corresponding
// rate and the substitution choice; on a stored row the amount follows the rate typed.
TEST_F(TributacaoNotaSaida, TheFormFollowsTheTaxAndTheType)
{
    // tipo is the item chosen in the radio group and tipoFinal the item it must show afterwards.
    // The two differ only for tax "2" with item 3, which falls back to 0. The four flags are, in
    // order, the enabling of DBEdit5, DBEdit6, DBEdit10 and of item 3 itself.
    const struct Caso {
        const char* imposto;
        int tipo;
        int tipoFinal;
        const char* legenda;
        bool aliquota, valor, correspondente, substituicao;
    } casos[] = {
        { "1", 0, 0, "Base Cálculo", true, true, false, true },
        { "1", 1, 1, "Valor Isentas", false, false, true, true },
        { "1", 2, 2, "Valor Outras", false, false, true, true },
        { "1", 3, 3, "Base Cálculo", false, true, false, true },
        { "2", 3, 0, "Base Cálculo", true, true, false, false },
        { "2", 1, 1, "Valor Isentas", false, false, true, false },
        { "3", 2, 2, "Valor Outras", false, false, false, false },
    };
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        naForma(d, d.btnModificaTributacao, [&](TF_NotasFiscaisTributacaoDetalhe& t) {
            db::Dataset& r = *t.MainTable;
            EXPECT_EQ(t.lblBase.Caption(), QStringLiteral("Base Cálculo"));
            // On the stored row the amount follows at once: 1000 x 10% = 100 replaces 120. The new
            // row in the test before kept its typed amount.
            person::fill(t.DBEdit5, QStringLiteral("10"));
            EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat(), 100);
            // All the cases run on one row in one open form, so each starts from what the previous
            // one left, such as the zeroed rate after item 1. The form must reach the right state
            // from there, not just from a fresh row.
            for (const Caso& c : casos) {
                SCOPED_TRACE(std::string(c.imposto) + " " + std::to_string(c.tipo));
                person::fill(t.DBEdit3, QString::fromLatin1(c.imposto));
                // Leaving the tax edit lets the form take in the new tax, on which the enabling of
                // the choices read next depends.
                person::focus(t.DBEdit7);
                // For tax "2" item 3 is disabled and the clerk cannot choose it. Code 5 is then
                // put straight on the row, as a stored row might bring it, to see the form move
                // the choice back to item 0.
                if (t.AdrockDBRadioGroup2.ItemEnabled(c.tipo))
                    person::choose(t.AdrockDBRadioGroup2, c.tipo);
                else
                    r.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsFloat(5);
                // Called directly so that the edits are brought up to date on both paths, the
                // clerk's choice and the value set on the row.
                t.HabilitaDesabilita();
                EXPECT_EQ(t.AdrockDBRadioGroup2.ItemIndex(), c.tipoFinal);
                EXPECT_EQ(t.lblBase.Caption(), QString::fromUtf8(c.legenda));
                EXPECT_EQ(t.DBEdit5.Enabled(), c.aliquota);
                EXPECT_EQ(t.DBEdit6.Enabled(), c.valor);
                EXPECT_EQ(t.DBEdit10.Enabled(), c.correspondente);
                EXPECT_EQ(t.AdrockDBRadioGroup2.ItemEnabled(3), c.substituicao);
                // Item 1 must clear the figures as well as disable their edits; otherwise a rate
                // and an amount the clerk can no longer reach would stay on the row.
                if (c.tipo == 1) {
                    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat(), 0);
                    EXPECT_DOUBLE_EQ(r.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->AsFloat(), 0);
                }
            }
            // The form closes with changes pending and the clerk declines to save them.
            host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            t.Close();
        });
        EXPECT_FALSE(d.alterou_tributacao);
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The stored amount is still 120, so the 100 computed in the form never reached the server.
    EXPECT_DOUBLE_EQ(linhas().value(0, QStringLiteral("IMPOSTO_DEBITADO")).toDouble(), 120);
}

// Deleting asks first and deletes in one transaction; a row of treatment 5 keeps its text when
// posted; a failing regeneration shows the rows as stored and passes its error on.
TEST_F(TributacaoNotaSaida, DeleteAsksAndAFailedRegenerationReopensTheRows)
{
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        person::choose(d.PageControl1, d.tbValores);
        // Row 8002 is the one with treatment 5. It is posted without a change, so any difference
        // in its text would come from the post itself.
        ASSERT_TRUE(d.Q_Tributacao_Saida.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"), 8002));
        d.Q_Tributacao_Saida.Edit();
        d.Q_Tributacao_Saida.Post();
        EXPECT_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("TIPO_TRIBUTACAO"))->AsString(),
            QStringLiteral("Substituição"));
        // Drops the post held in the dataset, so that the deletion below has no leftover change of
        // this row to deal with.
        d.Q_Tributacao_Saida.CancelUpdates();
        // The first answer is No and both rows must remain; the same click answered Yes then
        // removes one.
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        person::click(d.btnExcluiTributacao);
        EXPECT_EQ(linhas().rowCount(), 2);
        server.clearLog();
        host.expectMessage(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        person::click(d.btnExcluiTributacao);
        // The invoice's pending edit is saved first, then the row goes in a transaction of its own.
        EXPECT_EQ(escritas().join(QStringLiteral(" | ")).toStdString(),
            "START TRANSACTION | UPDATE /*PRG #6751*/ NORVA_MAT.Nota_Saida | COMMIT | "
            "START TRANSACTION | DELETE /*PRG #6753*/ FROM | COMMIT");
        EXPECT_EQ(linhas().rowCount(), 1);

        cenario.erroTributacao = QStringLiteral("ORA-20001: Natureza sem imposto");
        // The base is changed behind the form's back. Finding 900 in the grid afterwards proves
        // that the rows were read again, not merely left as they were when the error came.
        server.table(QStringLiteral("TRIBUTACAO")).setValue(0, QStringLiteral("BASE_CALCULO"), 900.0);
        // Caught by hand, not with EXPECT_THROW, because the message has to be checked too: the
        // server's own text must reach the caller. ADD_FAILURE covers a call that returns
        // normally.
        try {
            d.GerarTributacao(1);
            ADD_FAILURE() << "the regeneration's error did not pass on";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-20001"))) << e.what();
        }
        EXPECT_TRUE(d.Q_Tributacao_Saida.Active());
        EXPECT_DOUBLE_EQ(d.Q_Tributacao_Saida.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat(), 900);
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

// An invoiced item with batches: 3 units stored, 30 kg in its batches.
class ItemFaturadoNotaSaida : public ItensNotaSaida {
protected:
    void abreNota()
    {
        // The stored quantity is 3 and the shown one 30. The total goes with the shown one, 30 x 5
        // = 150, so the two must not be mixed up when the row is written.
        abreLista(5001, [&](db::scripted::Table&) {
            server.table(QStringLiteral("ITEM_SAIDA"))
                .insert(QVariantMap { { "ID_ITEM_SAIDA_PRODUTO", 91.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
                    { "QUANTIDADE", 3.0 }, { "QUANTIDADE_EXIBIDA", 30.0 }, { "POSSUI_LOTE", 1.0 },
                    { "PESO", 30.0 }, { "VALOR_UNITARIO", 5.0 }, { "VALOR_TOTAL", 150.0 },
                    { "TIPO_UNIDADE_MEDIDA", QStringLiteral("U") },
                    { "CODIGO_PRODUTO", QStringLiteral("P01") },
                    { "CODIGO_NCM", QStringLiteral("0201.20.00") }, { "VALOR_ICMS_ST", 0.0 },
                    { "OPERACAO", QStringLiteral("S") }, { "TIPO_NATUREZA", QStringLiteral("DE") } });
        });
    }
    // What the item form's save does with the row: post, apply and commit in one transaction.
    static void grava(db::Query& item)
    {
        // The last argument puts the row back in edit when the save fails: the rollback test finds
        // it in edit, while a save that succeeds leaves it out of edit.
        detailgrid::GravaEmTransacao(item, {}, [&item] { item.Edit(); });
    }
    // Searches the log from its end, so the latest matching statement wins. The SQL fragment is
    // case-sensitive and the parameter name is not. A matching statement without that parameter is
    // passed over for an older one, and an empty value comes back when none fits.
    QVariant ultimoValor(const char* sql, const char* parametro) const
    {
        for (auto e = server.log().rbegin(); e != server.log().rend(); ++e)
            if (e->text.contains(QString::fromLatin1(sql)))
                for (const db::BoundParam& p : e->params)
                    if (p.name.compare(QString::fromLatin1(parametro), Qt::CaseInsensitive) == 0)
                        return p.value;
        return {};
    }
};

// After a post under "METODO_B": the audit line, the weight block, the modify and the taxation
// regenerated in the item's one transaction; the batch item keeps its stored quantity; the
// clerk's pending header edit stays and the header shows the new weights.
TEST_F(ItemFaturadoNotaSaida, APostedItemIsWrittenWithItsTaxationInOneTransaction)
{
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        EXPECT_TRUE(d.tbItensFaturamento.TabVisible());
        EXPECT_DOUBLE_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("QUANTIDADE_EXIBIDA"))->AsFloat(), 30);
        // Leaves an edit pending on the invoice's header while the item is saved. The focus moves
        // on so that the typed text reaches the list's dataset.
        person::fill(d.DBEdit20, QStringLiteral("Marca nova"));
        person::focus(d.DBEdit15);
        QList<QVariantList> dief;
        // The hook is replaced by one that records its arguments, so the test can count the calls
        // as well as check their values.
        d.configurarDief = [&](const QVariant& operacao, const QVariant& tipo, const QVariant& valor) {
            dief << QVariantList { operacao, tipo, valor };
        };
        d.Q_Item_Saida.Edit();
        d.Q_Item_Saida.FieldByName(QStringLiteral("PESO"))->SetAsFloat(31);
        d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->SetAsFloat(7.5);
        d.Q_Item_Saida.FieldByName(QStringLiteral("VALOR_ICMS_INTER_UF_REM"))->SetAsFloat(-2);
        // Three fields were changed but only VALOR_ICMS_ST may call the hook, once, with the row's
        // operation, its nature's kind and the new value.
        ASSERT_EQ(dief.size(), 1);
        EXPECT_EQ(dief.front(), (QVariantList { QStringLiteral("S"), QStringLiteral("DE"), 7.5 }));
        server.clearLog();
        grava(d.Q_Item_Saida);
        // The audit line takes the values as they are being saved: the new weight of 31, and the
        // stored quantity of 3 where the form shows 30.
        EXPECT_EQ(d.v_auditoria.toStdString(),
            std::string("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: 91 - Quantidade: 3 - "
                        "Peso: 31 - Total: 150 - Usuário: ANA  - Data: 10/12/2026"));
        EXPECT_EQ(d.Q_Item_Saida.FieldByName(QStringLiteral("DESCRICAO_TIPO_UNIDADE"))->AsString(),
            QStringLiteral("Unidade"));
        EXPECT_EQ(
            lista->MainTable.FieldByName(QStringLiteral("MARCA"))->AsString(), QStringLiteral("Marca nova"));
        // The weights are brought into the header without ending the clerk's edit: the typed text
        // is kept, the dataset is still in edit, and the new net weight is already there.
        // Reloading the header here would lose the text.
        EXPECT_TRUE(detailgrid::EmEdicao(lista->MainTable));
        EXPECT_DOUBLE_EQ(lista->MainTable.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat(), 555);
        // The question comes because the header's edit is still pending; saving the item did not
        // save it.
        host.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    QStringList passos;
    // Names each step of the save and skips statements that match none. It stops at the seventh,
    // so whatever closing the form sends stays out of the comparison.
    for (const db::scripted::LogEntry& e : server.log()) {
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            passos << e.line();
        else if (e.text.contains(QLatin1String("INSERT INTO NORVA.LOG_NORVA")))
            passos << QStringLiteral("auditoria");
        else if (e.text.contains(QLatin1String("CALCULA_PESO_B")))
            passos << QStringLiteral("peso");
        else if (e.text.startsWith(QLatin1String("UPDATE /*PRG #6753*/ NORVA_VEN.ITEM_SAIDA_PRODUTO")))
            passos << QStringLiteral("item");
        else if (e.text.contains(QLatin1String("gera_tributacao_resumida")))
            passos << QStringLiteral("tributação");
        else if (e.text.contains(QLatin1String("FROM NORVA_FIS.TRIBUTACAO_SAIDA T")))
            passos << QStringLiteral("linhas");
        if (passos.size() == 7)
            break;
    }
    // The order is the point: the item is written before the taxation is regenerated from it, the
    // rows are read again while the transaction is open, and only then does it commit. A failure
    // at any earlier step can still undo them all.
    EXPECT_EQ(passos.join(QStringLiteral(" | ")).toStdString(),
        "START TRANSACTION | auditoria | peso | item | tributação | linhas | COMMIT");
    EXPECT_DOUBLE_EQ(ultimoValor("NORVA_VEN.ITEM_SAIDA_PRODUTO SET", "QUANTIDADE").toDouble(), 3);
    // The test set -2 on this field, yet 0 is what gets written.
    EXPECT_DOUBLE_EQ(
        ultimoValor("NORVA_VEN.ITEM_SAIDA_PRODUTO SET", "VALOR_ICMS_INTER_UF_REM").toDouble(), 0);
    EXPECT_DOUBLE_EQ(ultimoValor("NORVA_VEN.ITEM_SAIDA_PRODUTO SET", "VALOR_UNITARIO_PAUTA").toDouble(), 0);
    // The seeded row has the product's code but no such key, so the value was filled in on the way
    // to the write.
    EXPECT_DOUBLE_EQ(ultimoValor("NORVA_VEN.ITEM_SAIDA_PRODUTO SET", "SEQUENCIAL_PRODUTO").toDouble(), 700);
}

// A failing regeneration rolls the item back, reopens the rows and passes its error on.
TEST_F(ItemFaturadoNotaSaida, AFailedRegenerationRollsTheItemBack)
{
    // Under this method the guideline price is written with the item and the weight block is not
    // run, as the last two checks show.
    cenario.metodo = QStringLiteral("METODO_A");
    cenario.precoPauta = 4.25;
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        d.Q_Item_Saida.Edit();
        d.Q_Item_Saida.FieldByName(QStringLiteral("PESO"))->SetAsFloat(31);
        // Set after the edit and just before the save, so the error strikes during the
        // regeneration, when the item's UPDATE has already been sent.
        cenario.erroTributacao = QStringLiteral("ORA-20002: Item sem CFOP");
        server.clearLog();
        EXPECT_THROW(grava(d.Q_Item_Saida), std::exception);
        EXPECT_TRUE(detailgrid::EmEdicao(d.Q_Item_Saida));
        EXPECT_TRUE(d.Q_Tributacao_Saida.Active());
        // The failed save left the row in edit; cancelling it lets the detail form close without a
        // pending item.
        d.Q_Item_Saida.Cancel();
        d.Close();
    });
    QStringList eventos;
    for (const db::scripted::LogEntry& e : server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement)
            eventos << e.line();
    EXPECT_EQ(eventos.first(), QStringLiteral("START TRANSACTION"));
    EXPECT_TRUE(eventos.contains(QStringLiteral("ROLLBACK")));
    // Only the events before the ROLLBACK are examined. A COMMIT there would mean that part of the
    // item had been kept; a later one belongs to other work.
    EXPECT_FALSE(
        eventos.mid(0, eventos.indexOf(QStringLiteral("ROLLBACK"))).contains(QStringLiteral("COMMIT")));
    // The log keeps statements that were sent even though they were rolled back, so the price can
    // still be read from the undone UPDATE.
    EXPECT_DOUBLE_EQ(
        ultimoValor("NORVA_VEN.ITEM_SAIDA_PRODUTO SET", "VALOR_UNITARIO_PAUTA").toDouble(), 4.25);
    EXPECT_TRUE(ultimoValor("CALCULA_PESO_B", "SEQUENCIAL").isNull());
}

// The checks before an invoiced item's post: each refusal's text, the row left in edit.
TEST_F(ItemFaturadoNotaSaida, TheChecksBeforeAPostRefuseWithTheirTexts)
{
    // The deferral rate is tried at its edges: 100 is accepted, 100.01 and -0.01 are refused. The
    // classification code differs from the seeded 0201.20.00 and is one the register does not
    // have.
    const struct Caso {
        const char* campo;
        QVariant valor;
        const char* texto;
    } casos[] = {
        { "ICMS_DIFERIDO", 100.0, "" },
        { "ICMS_DIFERIDO", 100.01,
            "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!" },
        { "ICMS_DIFERIDO", -0.01,
            "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!" },
        { "VALOR_ICMS_ST", -1.0, "O Valor do imposto ICMS-ST não pode ser negativo! Por favor verifique!" },
        { "CODIGO_NCM", QStringLiteral("0201.30.00"),
            "NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!" },
    };
    cenario.metodo = QStringLiteral("METODO_A");
    abreNota();
    altera([&](TF_NotasFiscaisDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            // Each case changes one field of the same row. A refused case is cancelled afterwards,
            // so its bad value cannot set off the next case's check.
            d.Q_Item_Saida.Edit();
            d.Q_Item_Saida.FieldByName(QString::fromLatin1(c.campo))->SetValue(c.valor);
            if (*c.texto) {
                host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk);
                // The refusal shows its message and then raises ui::Abort, which stops the post.
                // The row must stay in edit so that the clerk can correct it.
                EXPECT_THROW(d.Q_Item_Saida.Post(), ui::Abort);
                EXPECT_TRUE(detailgrid::EmEdicao(d.Q_Item_Saida));
                d.Q_Item_Saida.Cancel();
            } else {
                grava(d.Q_Item_Saida);
                EXPECT_FALSE(detailgrid::EmEdicao(d.Q_Item_Saida));
            }
            // Checked inside the loop so that a message that never came is charged to its own case
            // and not answered by the next.
            EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        }
        d.Close();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

// The CFOP checks of a standalone item before its post, with the guideline price and the rates
// copied on the row that passes.
TEST_F(ItensNotaSaida, AStandaloneItemsCfopIsCheckedBeforeItsPost)
{
    // With both states "SP", 6101 is refused while VALIDA_CFOP is 1 and passes when it is 0. An
    // unknown nature has a text of its own, and "METODO_C" refuses an empty one even with the
    // validation off.
    const struct Caso {
        double validaCfop;
        const char* metodo;
        QVariant cfop;
        const char* texto;
    } casos[] = {
        { 1, "METODO_B", 6101.0,
            "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!" },
        { 1, "METODO_B", 9999.0, "Natureza de Operação inexistente !" },
        { 0, "METODO_C", QVariant(), "O campo natureza operação não pode ser nulo!" },
        { 0, "METODO_B", 6101.0, "" },
        { 1, "METODO_B", 5101.0, "" },
    };
    cenario.precoPauta = 3.5;
    // The table has to be installed before the row is inserted and the list opened.
    instalaTabelaItemAvulso(server);
    server.table(QStringLiteral("ITEM_AVULSO"))
        .insert(QVariantMap { { "SEQUENCIAL_ITEM_NOTA_SERVICO", 61.0 }, { "SEQUENCIAL_NOTA_SAIDA", 1.0 },
            { "DESCRICAO", QStringLiteral("Serviço de abate") }, { "CODIGO_PRODUTO", QStringLiteral("P01") },
            { "QUANTIDADE", 1.0 }, { "VALOR_UNITARIO", 10.0 }, { "ALIQUOTA_ICMS_NFE", 12.0 },
            { "ALIQUOTA_IPI_NFE", 5.0 }, { "SITUACAO_TRIBUTARIA_PIS", QStringLiteral("01") },
            { "CODIGO_NCM", QStringLiteral("02012000") }, { "VALOR_ICMS_ST", 0.0 } });
    // The "Avulsa" origin leads to the standalone items' tab, and the equal states make 5101 the
    // nature that fits.
    abreLista(5001, [](db::scripted::Table& notas) {
        notas.setValue(0, QStringLiteral("DESC_ORIGEM"), QStringLiteral("Avulsa"));
        notas.setValue(0, QStringLiteral("UF_EMPRESA"), QStringLiteral("SP"));
        notas.setValue(0, QStringLiteral("UF_CLIENTE_FORNECEDOR"), QStringLiteral("SP"));
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The validation switch is part of the invoice's row, so it is changed before the search
        // that reads the row again.
        server.table(QStringLiteral("NOTA_SAIDA")).setValue(0, QStringLiteral("VALIDA_CFOP"), c.validaCfop);
        cenario.metodo = QString::fromLatin1(c.metodo);
        person::click(lista->B_Localiza);
        ASSERT_TRUE(lista->MainTable.Locate(QStringLiteral("NOTA_SAIDA"), 5001));
        altera([&](TF_NotasFiscaisDetalhe& d) {
            db::Query& item = d.Q_Item_Servico;
            EXPECT_TRUE(d.b_modifica_item.Enabled());
            item.Edit();
            item.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(c.cfop);
            if (*c.texto) {
                host.expectMessage(QString::fromUtf8(c.texto), ui::mrOk);
                EXPECT_THROW(item.Post(), ui::Abort);
                EXPECT_TRUE(detailgrid::EmEdicao(item));
                // Drops the refused nature so that the form closes without a pending item and the
                // next case starts from the stored row.
                item.Cancel();
            } else {
                detailgrid::GravaEmTransacao(item, {}, {});
                // None of these fields was in the seeded row. The rates come from the two _NFE
                // fields, 12 and 5, and the COFINS situation repeats the "01" of PIS.
                EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("ICMS"))->AsFloat(), 12);
                EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("IPI"))->AsFloat(), 5);
                EXPECT_EQ(item.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_COFINS"))->AsString(),
                    QStringLiteral("01"));
                EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("VALOR_UNITARIO_PAUTA"))->AsFloat(), 3.5);
                // The description is looked up even when the validation is off, as in the case of
                // 6101 with VALIDA_CFOP at 0.
                EXPECT_FALSE(
                    item.FieldByName(QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"))->AsString().isEmpty());
            }
            d.Close();
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace
