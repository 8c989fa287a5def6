// The item's values: the unit cost over the purchase's invoices, the cost of an item on one invoice,
// the price from the goods value, the cost credits; and the value edits of the form as a clerk
// leaves them, with the release boxes they reset and the switches they hand to the tax engine.

#include <memory>
#include <vector>

#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "purchase/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// The parsed result is dereferenced without a check, so the text has to be a valid plain decimal.
// Expected amounts are built from text rather than from a double so that 10.50 or 2.625 compares
// as an exact decimal.
text::Decimal dec(const char* texto)
{
    return *text::Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Has to match the form's question letter for letter, because sai() scripts its answer against
// this text.
constexpr QStringView kPergunta = u"Dados alterados. Deseja gravar o registro?";

// The item form with the tax engine, the release boxes' handler and the DIFAL recalculation recorded.
class FormValores : public TF_Nota_Entrada_Detalhe_Item_Novo {
public:
    using TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo;

    // One entry per verifica_situacao call, oldest first. An entry holds eleven switches in
    // parameter order from pergunta to atualiza_valor_desoneracao; the three text arguments are
    // dropped. Tests compare whole entries, so a change in the order of the push_back below shifts
    // the meaning of their expected lists.
    std::vector<std::vector<bool>> verificacoes;
    // Sender names in call order. Comparing the list with an expected QStringList therefore checks
    // the order in which the boxes were handled as well as which ones.
    QStringList liberados;
    int difais = 0;

    // Records and returns without calling the base method, so no tax is recomputed here. Tax
    // amounts a test puts in the row stay as given, which is what lets the cost and total figures
    // below be worked out by hand.
    void verifica_situacao(const QString&, const QString&, const QString&, bool pergunta, bool atualiza_base,
        bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
        bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
        bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao) override
    {
        verificacoes.push_back({ pergunta, atualiza_base, atualiza_valor_imposto, atualiza_base_ipi,
            atualiza_valor_ipi, atualiza_base_pis_cofins, atualiza_base_iss, atualiza_valor_pis,
            atualiza_valor_cofins, atualiza_valor_iss, atualiza_valor_desoneracao });
    }
    void chkLiberadoICMSClick(ui::Component* Sender) override { liberados << Sender->Name(); }
    void CalculaDifalItem() override { ++difais; }
};

class Valores : public ::testing::Test {
protected:
    // A failure reported by the scripted host becomes a failure of the running test. Material 700
    // and its stock row in warehouse 5 match the defaults that item() gives the edited row; change
    // them together.
    Valores()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("FILTRO DE ÓLEO") };
        db.materiais[700].almoxarifado = 5;
        db.estoques = { { 5, 700, 3.0, QStringLiteral("CENTRAL") } };
    }

    ~Valores() override
    {
        // The form is destroyed before the script is checked, while the dataset and the host it
        // works with still exist. A form or message that was scripted but never shown is still
        // pending at this point and fails the test.
        form.reset();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // The edited item of invoice 1 (its key 11, material 700) with these values.
    void item(QVariantMap valores)
    {
        const QVariantMap base { { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "CODIGO_ALMOXARIFADO", 5.0 }, { "CODIGO_EMPRESA", 3.0 },
            { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("UN") },
            { "UTILIZA_LOTE_VALIDADE", QStringLiteral("N") }, { "APLICACAO_DIRETA", 0.0 } };
        // Defaults fill only the keys the caller left out, so a test can replace even the item's
        // key or its material by naming that column.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!valores.contains(it.key()))
                valores.insert(it.key(), it.value());
        db.adicionaItem(valores);
    }

    // A stored item of another invoice of the purchase.
    void itemOutraNota(double nota, const QVariantMap& valores)
    {
        // Works on a copy, and the invoice key and material are written last, so values given for
        // those two columns are overwritten.
        QVariantMap v = valores;
        v.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
        v.insert(QStringLiteral("CODIGO_MATERIAL"), 700.0);
        db.server.table(QStringLiteral("ITEM_OUTRA_NOTA")).insert(v);
    }

    // Gives the rules a row that can be written, since they store results such as
    // TOTAL_PRODUTOS_NOTA in it. Only a browsing dataset is repositioned and put in edit; later
    // calls in the same test find the row already in edit and keep its unposted values, so one
    // call can build on what the previous one left.
    RegrasItemEntrada regras()
    {
        if (db.Q_Item_Entrada.State() == db::DataSetState::Browse) {
            db.Q_Item_Entrada.First();
            db.Q_Item_Entrada.Edit();
        }
        return RegrasItemEntrada(db.Q_Item_Entrada, db);
    }

    double campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }
    text::Decimal decimal(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsDecimal();
    }

    // The form is made on first use and kept, so a test that calls this in a loop replays against
    // the same instance. The script must be queued before AlteraRegistro, because play runs while
    // that call has the form open. The cast holds because the form created here is a FormValores,
    // even though it is expected under the base form's name.
    void altera(const std::function<void(FormValores&)>& play)
    {
        if (!form)
            form = std::make_unique<FormValores>(nullptr, db, db.DS_Item_Entrada);
        db.Q_Item_Entrada.First();
        host.expectForm(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"),
            [play](ui::Form& f) { play(static_cast<FormValores&>(f)); });
        form->AlteraRegistro(db.Q_Item_Entrada);
    }

    // Closes the form by its exit button and answers No to saving. The answer is queued before the
    // click that raises the question. It belongs at the end of a play function, and it relies on
    // the row having been changed, or the question would stay pending.
    void sai(FormValores& f)
    {
        host.expectMessage(kPergunta.toString(), ui::mrNo, ui::mtConfirmation);
        ui::person::click(f.B_Sair);
    }

    ServidorItem db;
    ui::ScriptedHost host;
    // An exception that reaches this handler is turned into an error dialog carrying its text. No
    // test scripts an error dialog, so such an exception does not pass as a normal run.
    ui::ScopedExceptionHandler tratador { [](const std::exception& error) {
        ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
    } };
    // Declared after db and host so that it is destroyed before them even without the explicit
    // reset; it is built on db and its data source.
    std::unique_ptr<FormValores> form;
};

// The goods on both invoices count, but only the quantity of the invoice that started the purchase
// divides: (50 + 1000) / 100 = 10.50. The edited complement has no stock quantity of its own.
TEST_F(Valores, TheUnitCostOfAPurchaseIsItsCostsOnEveryInvoiceOverTheFirstInvoicesStockQuantity)
{
    // The edited invoice 1 (1501/1) complements invoice 7 (1400/1): a price complement of 50.00.
    db.cabecalho("TOTAL_PRODUTOS", 50.0);
    item({ { "VALOR_MERCADORIA", 50.0 }, { "QUANTIDADE_UND", 0.0 } });
    // Fields are the invoice's key, number, series and supplier, then the number and series of the
    // invoice it complements. 0 and an empty series mean that it complements none, which makes
    // invoice 7 the first.
    db.notas = { { 1, 1501, QStringLiteral("1"), 501, 1400, QStringLiteral("1") },
        { 7, 1400, QStringLiteral("1"), 501, 0, QString() } };
    itemOutraNota(7,
        { { "VALOR_MERCADORIA", 1000.0 }, { "QUANTIDADE_UND", 100.0 }, { "TOTAL_PRODUTOS_NOTA", 1000.0 } });
    EXPECT_EQ(regras().CustoUnitario(), dec("10.50"));
    EXPECT_EQ(decimal("TOTAL_PRODUTOS_NOTA"), dec("50")) << "the edited item takes the invoice's totals";
    // One query is expected for stored items, bound to invoice 7 and material 700. The edited
    // item's 50.00 comes from the row being edited, so it counts before it is posted and is not
    // added twice.
    const auto itens
        = db.enviados(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I, NORVA_MAT\\.NOTA_ENTRADA N"));
    ASSERT_EQ(itens.size(), 1u);
    EXPECT_EQ(itens.front().params[0].value.toDouble(), 7);
    EXPECT_EQ(itens.front().params[1].value.toDouble(), 700);
}

// The same purchase seen from its other end: invoice 1 is now the first and its own row supplies
// the quantity. Without the complement's item the cost is 1000 / 100 = 10; with it, (1000 + 50) /
// 100 = 10.50.
TEST_F(Valores, EditingTheFirstInvoiceGivesTheSameCostAndAComplementWithoutTheMaterialAddsNothing)
{
    db.cabecalho("TOTAL_PRODUTOS", 1000.0);
    item({ { "VALOR_MERCADORIA", 1000.0 }, { "QUANTIDADE_UND", 100.0 } });
    db.notas = { { 8, 1600, QStringLiteral("1"), 501, 1501, QStringLiteral("1") } };
    EXPECT_EQ(regras().CustoUnitario(), dec("10")) << "invoice 8 has no item of the material";
    itemOutraNota(
        8, { { "VALOR_MERCADORIA", 50.0 }, { "QUANTIDADE_UND", 0.0 }, { "TOTAL_PRODUTOS_NOTA", 50.0 } });
    EXPECT_EQ(regras().CustoUnitario(), dec("10.50"));
    // A complement of another supplier is not part of the purchase.
    db.notas.front().fornecedor = 502;
    // Number and series still match 1501/1, but supplier 502 does not, so invoice 8 drops out and
    // the cost returns to 10.
    EXPECT_EQ(regras().CustoUnitario(), dec("10"));
}

// The older supplier-document import costs its saved items by its own routine, which stands for
// the form's own while it is set (also when the detail form's post costs the row again).
TEST_F(Valores, AnImportsOwnUnitCostStandsForTheFormsWhileItIsSet)
{
    db.cabecalho("TOTAL_PRODUTOS", 50.0);
    item({ { "VALOR_MERCADORIA", 50.0 }, { "QUANTIDADE_UND", 5.0 } });
    form = std::make_unique<FormValores>(nullptr, db, db.DS_Item_Entrada);
    // The form is not opened through AlteraRegistro here, so its table is assigned by hand and the
    // row put in edit before Valor_Unitario is called directly.
    form->MainTable = &db.Q_Item_Entrada;
    db.Q_Item_Entrada.First();
    db.Q_Item_Entrada.Edit();
    int vezes = 0;
    // Writes a cost the form could not reach by itself: 3, against 50 / 5 = 10 from the row. The
    // value then shows which routine ran, and vezes shows how often.
    form->CustoUnitarioImportacao = [&](db::Dataset& linha) {
        ++vezes;
        linha.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsDecimal(dec("3"));
    };
    // Empties the log so that the search below sees only the statements Valor_Unitario sends.
    db.server.clearLog();
    form->Valor_Unitario(form.get());
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(decimal("VALOR_UNITARIO"), dec("3"));
    EXPECT_TRUE(db.enviados(QStringLiteral("NORVA_MAT\\.NOTA_ENTRADA NE")).empty()) << "the form's own walk";
    // Clearing the routine brings the form's own calculation back at once: the counter stays at 1
    // and the cost becomes 10.
    form->CustoUnitarioImportacao = {};
    form->Valor_Unitario(form.get());
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ(decimal("VALOR_UNITARIO"), dec("10"));
    // Drops the edit this test opened itself, so the form is not destroyed over a row still in
    // edit.
    db.Q_Item_Entrada.Cancel();
}

// Both invoices count once, 40 + 60 = 100. Each complements the other, so neither is plainly the
// first; both have a zero quantity, which makes the divisor 1 whichever the walk settles on.
TEST_F(Valores, AComplementCycleEndsTheWalkInsteadOfLoopingAndAZeroStockQuantityDividesByOne)
{
    db.cabecalho("TOTAL_PRODUTOS", 40.0);
    item({ { "VALOR_MERCADORIA", 40.0 }, { "QUANTIDADE_UND", 0.0 } });
    // 1 complements 8 and 8 complements 1.
    db.notas = { { 1, 1501, QStringLiteral("1"), 501, 1600, QStringLiteral("1") },
        { 8, 1600, QStringLiteral("1"), 501, 1501, QStringLiteral("1") } };
    itemOutraNota(
        8, { { "VALOR_MERCADORIA", 60.0 }, { "QUANTIDADE_UND", 0.0 }, { "TOTAL_PRODUTOS_NOTA", 60.0 } });
    EXPECT_EQ(regras().CustoUnitario(), dec("100"));
    // An upper bound rather than an exact count: the walk may look an invoice up more than once,
    // but it has to stop when it meets one it has already visited.
    EXPECT_LE(db.enviados(QStringLiteral("NORVA_MAT\\.NOTA_ENTRADA NE")).size(), 4u);
}

// The calculation is static and reads a single row, so no server, form or fixture is needed.
TEST(CustoItemNota, TheCostOfAnItemOnOneInvoice)
{
    // campos lists only what differs from the common row of 1000 in goods on an invoice of 1000;
    // custo is the expected cost as decimal text.
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, double>> campos;
        const char* custo;
    };
    // Shares follow goods over invoice total: 500 of 1000 takes half, so 500 − 15 + 10 + 7.50 =
    // 502.50. Credits are subtracted: ICMS at 12% on a base halved to 500 gives 60, hence 940;
    // after a discount of 100 the base is 900, so 1000 − 100 − 90 = 810. The ST and DIFAL switches
    // work the other way and add their amounts to the cost. Retained ST counts only when there is
    // no ST, so the two are not summed.
    const Caso casos[] = {
        { "goods only", {}, "1000" },
        { "its share of the invoice's discount and expenses, and its freight",
            { { "VALOR_MERCADORIA", 500 }, { "DESCONTOS_NOTA", 30 }, { "DESPESAS_ACESSORIAS_NOTA", 20 },
                { "VALOR_FRETE", 7.5 } },
            "502.50" },
        { "no invoice total: no share", { { "TOTAL_PRODUTOS_NOTA", 0 }, { "DESCONTOS_NOTA", 30 } }, "1000" },
        { "IPI credited by its rate", { { "VALOR_IPI", 50 }, { "IPI", 5 }, { "CREDITA_IPI", 1 } }, "1000" },
        { "IPI not credited", { { "VALOR_IPI", 50 }, { "IPI", 5 } }, "1050" },
        { "ICMS on the reduced base", { { "ICMS", 12 }, { "REDUCAO_ICMS", 50 }, { "CREDITA_ICMS", 1 } },
            "940" },
        { "ICMS on the whole value when the reduction takes it all",
            { { "ICMS", 12 }, { "REDUCAO_ICMS", 100 }, { "CREDITA_ICMS", 1 } }, "880" },
        { "ICMS after the discount share",
            { { "ICMS", 10 }, { "DESCONTOS_NOTA", 100 }, { "CREDITA_ICMS", 1 } }, "810" },
        { "PIS and COFINS",
            { { "VALOR_PIS_NFE", 16.5 }, { "VALOR_COFINS_NFE", 76 }, { "CREDITA_PIS", 1 },
                { "CREDITA_COFINS", 1 } },
            "907.50" },
        { "retained ST when no ST", { { "VALOR_ICMS_ST_RETIDO", 12 }, { "CREDITA_ICMS_ST", 1 } }, "1012" },
        { "ST before retained ST",
            { { "VALOR_ICMS_ST", 5 }, { "VALOR_ICMS_ST_RETIDO", 12 }, { "CREDITA_ICMS_ST", 1 } }, "1005" },
        { "DIFAL only when it is credited", { { "VALOR_DIFERENCIAL_ALIQUOTA", 30 } }, "1000" },
        { "DIFAL credited", { { "VALOR_DIFERENCIAL_ALIQUOTA", 30 }, { "CREDITA_DIFERENCIAL_ALIQUOTA", 1 } },
            "1030" },
        // 0.125 of IPI credit goes away from zero, to 0.13.
        { "cents away from zero",
            { { "VALOR_MERCADORIA", 12.5 }, { "TOTAL_PRODUTOS_NOTA", 12.5 }, { "IPI", 1 },
                { "CREDITA_IPI", 1 } },
            "12.37" },
    };
    for (const Caso& c : casos) {
        // A new dataset per case keeps values from leaking between cases. Columns a case does not
        // name are left unset, and the cost has to treat them as zero.
        db::MemoryDataset linha;
        for (const QString& n : colunasItemNumero())
            linha.AddField(n, FieldType::Float);
        linha.CreateDataSet();
        linha.Append();
        linha.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(1000);
        linha.FieldByName(QStringLiteral("TOTAL_PRODUTOS_NOTA"))->SetAsFloat(1000);
        // Applied after the common values, so a case may replace the goods value or the invoice
        // total, even with zero.
        for (const auto& [n, v] : c.campos)
            linha.FieldByName(QString::fromLatin1(n))->SetAsFloat(v);
        EXPECT_EQ(RegrasItemEntrada::CustoItemNota(linha), dec(c.custo)) << c.nome;
    }
}

// ICMS and IPI need both a tax type of 1 and the category's consent; PIS and COFINS need type 1
// and incide. ST follows substituicao alone: the second case marks it although the category
// refuses ICMS.
TEST_F(Valores, TheCostCreditsFollowTheTaxSituationsAndTheCategory)
{
    item({});
    struct Caso {
        int categoriaICMS, tipoICMS, substituicao, categoriaIPI, tipoIPI, tipoPisCofins, incide;
        double icms, st, ipi, pisCofins;
    };
    const Caso casos[] = {
        { 1, 1, 0, 1, 1, 1, 1, 1, 0, 1, 1 },
        { 0, 1, 1, 1, 2, 1, 0, 0, 1, 0, 0 },
        { 1, 2, 0, 0, 1, 3, 1, 0, 0, 0, 0 },
        { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 },
    };
    for (const Caso& c : casos) {
        // The argument order differs from the order of the struct's fields: the two category
        // switches come last. The same row stays in edit across the cases, so a switch set by one
        // case must be cleared by the next, as ICMS is from the first to the second.
        regras().MarcaCreditosCusto(c.tipoICMS, c.substituicao, c.tipoIPI, c.tipoPisCofins, c.incide,
            c.categoriaICMS, c.categoriaIPI);
        // PIS and COFINS share one expected value because they are marked together.
        const std::vector<double> esperado { c.icms, c.st, c.ipi, c.pisCofins, c.pisCofins };
        const std::vector<double> marcado { campo("CREDITA_ICMS"), campo("CREDITA_ICMS_ST"),
            campo("CREDITA_IPI"), campo("CREDITA_PIS"), campo("CREDITA_COFINS") };
        EXPECT_EQ(marcado, esperado) << c.tipoICMS << c.substituicao << c.tipoIPI << c.tipoPisCofins;
    }
}

// The price is worked back from the net goods value: 90 / (1 − 0.10) = 100 gross, over 2 units =
// 50.
TEST_F(Valores, ThePriceComesFromTheGoodsValueAndAWholeDiscountOrNoQuantityIsRefused)
{
    item({ { "VALOR_MERCADORIA", 90.0 }, { "PERCENTUAL_DESCONTO_ITEM", 10.0 },
        { "QUANTIDADE_CONVERSAO", 2.0 } });
    EXPECT_TRUE(regras().Valor_Unitario_Item());
    EXPECT_EQ(decimal("VALOR_UNITARIO_ITEM"), dec("50"));
    EXPECT_TRUE(regras().Valor_Unitario_Item());
    EXPECT_EQ(decimal("VALOR_UNITARIO_ITEM"), dec("50")) << "a price already given stays";

    db::Field* preco = db.Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"));
    // Back to zero, because the price is worked out only when none is given. With no percentage,
    // the discount amount is added back instead.
    preco->SetAsFloat(0);
    db.Q_Item_Entrada.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"))->SetAsFloat(0);
    db.Q_Item_Entrada.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(10);
    EXPECT_TRUE(regras().Valor_Unitario_Item());
    EXPECT_EQ(decimal("VALOR_UNITARIO_ITEM"), dec("50")) << "(90 + 10) / 2";

    preco->SetAsFloat(0);
    // At 100% the divisor 1 − 1 would be zero, so the rule warns and returns false before
    // dividing.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"))->SetAsFloat(100);
    host.expectMessage(
        QStringLiteral("O Percentual de Desconto do item deve ser menor que 100%. Por favor verifique!"),
        ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(regras().Valor_Unitario_Item());
    db.Q_Item_Entrada.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO_ITEM"))->SetAsFloat(0);
    // The percentage was cleared first, so the missing quantity is the only reason left to refuse.
    // The price stays at zero.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"))->SetAsFloat(0);
    host.expectMessage(
        QStringLiteral("Informe a Quantidade Compra do item para calcular o Valor Unitário. Por "
                       "favor verifique!"),
        ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(regras().Valor_Unitario_Item());
    EXPECT_EQ(campo("VALOR_UNITARIO_ITEM"), 0);
}

// The gross value is 10 × 2 = 20, so a discount of 25 would leave negative goods. The refusal puts
// the discount back to zero and the goods value to the full 20.
TEST_F(Valores, ADiscountAboveTheGrossValueIsRefusedAndTheGoodsValueIsTheGrossValue)
{
    db.mostraDescontoNota();
    item({ { "VALOR_UNITARIO_ITEM", 10.0 }, { "QUANTIDADE_CONVERSAO", 2.0 }, { "QUANTIDADE_UND", 2.0 },
        { "VALOR_MERCADORIA", 20.0 } });
    altera([&](FormValores& f) {
        // Queued before the keystrokes, since leaving the edit with Tab is what raises the
        // warning.
        host.expectMessage(
            QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."),
            ui::mrOk, ui::mtWarning);
        ui::person::fill(f.DBEdit17, QStringLiteral("25"));
        ui::person::press(f.DBEdit17, QStringLiteral("Tab"));
        EXPECT_EQ(decimal("VALOR_DESCONTO_ITEM"), dec("0"));
        EXPECT_EQ(decimal("VALOR_MERCADORIA"), dec("20"));
        EXPECT_EQ(db.Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsDecimal(), dec("0"))
            << "the refused discount does not reach the invoice";
        EXPECT_TRUE(db.DBEdit8->Enabled());
        // 20 of goods over 2 stock units: the unit cost follows the restored goods value, not the
        // refused entry.
        EXPECT_EQ(decimal("VALOR_UNITARIO"), dec("10"));
        sai(f);
    });
}

TEST_F(Valores, TheItemsDiscountsGiveTheInvoicesDiscountAndCloseItsEdit)
{
    db.mostraDescontoNota();
    item(
        { { "VALOR_UNITARIO_ITEM", 10.0 }, { "QUANTIDADE_CONVERSAO", 5.0 }, { "VALOR_DESCONTO_ITEM", 3.0 } });
    // A second item of the same invoice, never opened in the form. Its discount of 5 has to be
    // found among the stored items.
    db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 13.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
        { "CODIGO_MATERIAL", 700.0 }, { "VALOR_DESCONTO_ITEM", 5.0 } });
    altera([&](FormValores& f) {
        ui::person::fill(f.DBEdit17, QStringLiteral("4"));
        ui::person::press(f.DBEdit17, QStringLiteral("Tab"));
        // 4 from the row in edit plus 5 from the other item. The stored 3 of the edited item must
        // not be counted, though the 4 is not saved yet.
        EXPECT_EQ(db.Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsDecimal(), dec("9"));
        EXPECT_FALSE(db.DBEdit8->Enabled());
        EXPECT_EQ(db.DBEdit8->Color(), ui::clMenu);
        // 10 × 5 = 50 gross, less this item's own discount of 4; the other item's 5 does not touch
        // it.
        EXPECT_EQ(decimal("VALOR_MERCADORIA"), dec("46"));

        // With every discount back to zero the invoice's discount is typed again.
        db.server.table(QStringLiteral("ITEM_ENTRADA"))
            .setValue(1, QStringLiteral("VALOR_DESCONTO_ITEM"), 0.0);
        // The other item's discount was zeroed directly in the server's table, so this edit also
        // shows that the sum is read again each time and not remembered.
        ui::person::fill(f.DBEdit17, QStringLiteral("0"));
        ui::person::press(f.DBEdit17, QStringLiteral("Tab"));
        EXPECT_EQ(db.Q_Nota_Entrada.FieldByName(QStringLiteral("DESCONTOS"))->AsDecimal(), dec("0"));
        EXPECT_EQ(decimal("VALOR_MERCADORIA"), dec("50"));
        EXPECT_TRUE(db.DBEdit8->Enabled());
        EXPECT_EQ(db.DBEdit8->Color(), ui::clWindow);
        sai(f);
    });
}

TEST_F(Valores, EachValueEditResetsItsReleaseBoxesAndHandsItsSwitchesToTheTaxEngine)
{
    item({ { "VALOR_UNITARIO_ITEM", 10.0 }, { "QUANTIDADE_CONVERSAO", 2.0 }, { "VALOR_MERCADORIA", 20.0 },
        { "VALOR_IPI", 1.0 }, { "ICMS", 12.0 }, { "IPI", 5.0 }, { "LIBERADO_VALOR_IPI_NFE1", 1.0 } });
    using Chaves = std::vector<bool>;
    // Kept in the order in which the form handles the boxes, because the recorded list is compared
    // with its order.
    const QStringList seis { "chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI", "chkLiberadoCOFINS",
        "chkLiberadoPIS", "chkLiberadoISS" };
    // Pointers to members let the table name controls before any form exists. A null pagina means
    // no tax page has to be chosen first; a null texto means the edit is left without typing.
    struct Caso {
        const char* nome;
        ui::DBEdit FormValores::*edit;
        ui::TabSheet FormValores::*pagina;
        const char* texto;
        QStringList liberados;
        Chaves chaves; // pergunta, base, valor, base IPI, valor IPI, base PIS/COFINS, base ISS, PIS, COFINS,
                       // ISS, relief
    };
    // A price change recomputes everything but the relief, although it does reset the relief's
    // box. An IPI value also feeds the ICMS base, so ICMS is recomputed with it. Leaving that IPI
    // value untouched resets no box and, with the IPI box ticked, asks only for ICMS base and
    // value. A rate change asks for the value of its own tax and leaves the base alone.
    const Caso casos[] = {
        { "price", &FormValores::DBEdit3, nullptr, "12", seis + QStringList { "chkLiberadaValorDesoneracao" },
            { false, true, true, true, true, true, true, true, true, true, false } },
        { "IPI value", &FormValores::DBEdit15, nullptr, "2",
            { "chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI" },
            { false, true, true, true, true, false, false, false, false, false, false } },
        { "IPI value unchanged, the IPI box still ticked", &FormValores::DBEdit15, nullptr, nullptr, {},
            { false, true, true, false, false, false, false, false, false, false, false } },
        { "ICMS rate", &FormValores::DBEdit4, &FormValores::TabICMS, "18", { "chkLiberadoICMS" },
            { false, false, true, false, false, false, false, false, false, false, false } },
        { "IPI rate", &FormValores::DBEdit5, &FormValores::TabIPI, "10", { "chkLiberadoIPI" },
            { false, false, false, false, true, false, false, false, false, false, false } },
    };
    for (const Caso& c : casos) {
        db.Q_Item_Entrada.First();
        db.Q_Item_Entrada.Edit();
        // Ticked and posted before each case, so that the edit opens on a stored row with the IPI
        // box on, whatever the previous case did.
        db.Q_Item_Entrada.FieldByName(QStringLiteral("LIBERADO_VALOR_IPI_NFE1"))->SetAsFloat(1);
        db.Q_Item_Entrada.Post();
        altera([&](FormValores& f) {
            if (c.pagina)
                ui::person::choose(f.PageControlImpostos, f.*c.pagina);
            ui::DBEdit& edit = f.*c.edit;
            ui::person::focus(edit);
            // Cleared after the focus has moved in, so calls made while opening the form or
            // entering the edit do not count.
            f.liberados.clear();
            f.verificacoes.clear();
            if (c.texto)
                ui::person::fill(edit, QString::fromLatin1(c.texto));
            ui::person::press(edit, QStringLiteral("Tab"));
            EXPECT_EQ(f.liberados, c.liberados) << c.nome;
            ASSERT_FALSE(f.verificacoes.empty()) << c.nome;
            // Leaving the edit may call the engine more than once; the last call is the one
            // compared, while the box list above is compared whole.
            EXPECT_EQ(f.verificacoes.back(), c.chaves) << c.nome;
            sai(f);
        });
    }
}

// The total is 120 + 6 of IPI = 126. The price divides the goods by the purchase quantity, 120 / 4
// = 30, while the unit cost divides the total by the stock quantity, 126 / 48 = 2.625, as the IPI
// is not credited.
TEST_F(Valores, ANewGoodsValueOfAStockItemGivesItsTotalItsPriceAndItsUnitCost)
{
    db.cabecalho("TOTAL_PRODUTOS", 120.0);
    item({ { "QUANTIDADE_CONVERSAO", 4.0 }, { "QUANTIDADE_UND", 48.0 }, { "VALOR_IPI", 6.0 } });
    altera([&](FormValores& f) {
        // Discards recalculations made while the form was opening, so the count of 1 below belongs
        // to this edit.
        f.difais = 0;
        ui::person::fill(f.DBEdit14, QStringLiteral("120"));
        ui::person::press(f.DBEdit14, QStringLiteral("Tab"));
        EXPECT_EQ(decimal("VALOR_TOTAL"), dec("126"));
        EXPECT_EQ(decimal("VALOR_UNITARIO_ITEM"), dec("30"));
        EXPECT_EQ(decimal("VALOR_UNITARIO"), dec("2.625"));
        EXPECT_EQ(f.Custo_medio_unit_new, 2.625);
        EXPECT_EQ(f.Custo_medio_unit_old, 0);
        EXPECT_EQ(f.difais, 1);
        sai(f);
    });
}

TEST_F(Valores, MarcaCreditosCustoTicksTheBoxesAndTheCostTakesTheCredits)
{
    // Set before the form opens, because the form has the category's switches ready as soon as it
    // is shown.
    db.creditaICMS = 1;
    db.cabecalho("TOTAL_PRODUTOS", 100.0);
    item({ { "VALOR_MERCADORIA", 100.0 }, { "QUANTIDADE_UND", 10.0 }, { "ICMS", 12.0 }, { "VALOR_IPI", 5.0 },
        { "IPI", 5.0 }, { "VALOR_PIS_NFE", 1.65 }, { "VALOR_COFINS_NFE", 7.6 } });
    altera([&](FormValores& f) {
        EXPECT_EQ(f.V_Categoria_CreditaICMS, 1);
        EXPECT_EQ(f.V_Categoria_CreditaIPI, 0);
        f.sit_trib_New = QStringLiteral("000");
        // The IPI type is 1, which would allow a credit, but the category refuses it; the 5 of IPI
        // therefore stays in the cost.
        f.MarcaCreditosCusto(1, 0, 1, 1, 1);
        EXPECT_TRUE(f.cbIcms.Checked());
        EXPECT_FALSE(f.cbIpi.Checked()) << "the category takes no IPI credit";
        EXPECT_TRUE(f.cbPis.Checked());
        EXPECT_TRUE(f.cbCofins.Checked());
        EXPECT_FALSE(f.CBICMSST.Checked());
        // 100 + 5 − 12 − 1.65 − 7.60 over 10 units.
        EXPECT_EQ(decimal("VALOR_UNITARIO"), dec("8.375"));
        // The remembered situation takes the new one once the credits are marked.
        EXPECT_EQ(f.sit_trib_Old, QStringLiteral("000"));

        // With automatic taxes the boxes stay as they are.
        f.vImpostoEntradaAutomatico = true;
        f.sit_trib_New = QStringLiteral("040");
        // These arguments would otherwise untick ICMS and tick ST. The boxes hold, yet the
        // remembered situation still moves on to 040.
        f.MarcaCreditosCusto(2, 1, 2, 2, 0);
        EXPECT_TRUE(f.cbIcms.Checked());
        EXPECT_FALSE(f.CBICMSST.Checked());
        EXPECT_EQ(f.sit_trib_Old, QStringLiteral("040"));
        sai(f);
    });
}

TEST_F(Valores, LeavingTheICMSRateOfSituation090OnATransferOpensTheRateAndTheBaseUnlessTaxesAreAutomatic)
{
    item({ { "ICMS", 12.0 }, { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("090") } });
    // The category's transfer switch; together with situation 090 in the row it is the condition
    // for opening the controls.
    db.categoriaExtra[QStringLiteral("NOTA_TRANSFERENCIA_ICMS")] = 1;
    altera([&](FormValores& f) {
        ui::person::focus(f.DBEdit4);
        // Disabled after the focus has moved in, so that finding them enabled afterwards can only
        // come from leaving the rate.
        f.DBEdit43.SetEnabled(false);
        f.chkLiberadoICMS.SetEnabled(false);
        ui::person::press(f.DBEdit4, QStringLiteral("Tab"));
        EXPECT_TRUE(f.DBEdit43.Enabled());
        EXPECT_EQ(f.DBEdit43.Color(), ui::clWindow);
        EXPECT_TRUE(f.chkLiberadoICMS.Enabled());

        // The same steps on the same row with automatic taxes on: the base must now stay closed.
        f.vImpostoEntradaAutomatico = true;
        ui::person::focus(f.DBEdit4);
        f.DBEdit43.SetEnabled(false);
        ui::person::press(f.DBEdit4, QStringLiteral("Tab"));
        EXPECT_FALSE(f.DBEdit43.Enabled());
        sai(f);
    });
}

TEST_F(Valores, NotTakingTheDiscountIntoTheTaxesResetsTheBoxesAndRecomputesEveryTax)
{
    item({ { "LIBERADO_VALOR_ICMS_NFE1", 1.0 } });
    altera([&](FormValores& f) {
        f.liberados.clear();
        f.verificacoes.clear();
        ui::person::click(f.cbNaoConsideraDesconto);
        EXPECT_EQ(campo("NAO_CONSIDERA_DESCONTO"), 1);
        // The box handler is only recorded here, so the tick must have been removed by the form
        // itself.
        EXPECT_FALSE(f.chkLiberadoICMS.Checked());
        EXPECT_EQ(f.liberados.size(), 6);
        ASSERT_EQ(f.verificacoes.size(), 1u);
        // The first switch, pergunta, is true here, unlike in the value edits. The last one is
        // false: the relief is not recomputed.
        EXPECT_EQ(f.verificacoes.front(),
            std::vector<bool>({ true, true, true, true, true, true, true, true, true, true, false }));
        sai(f);
    });
}

} // namespace
