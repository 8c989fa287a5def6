// Return occurrence bulletins on a return invoice: the bulletin's value by weight or quantity, the
// first bulletin giving its customer and emission date and saving the invoice, the link and the
// totals written in one transaction, a bulletin without items refused, and the products value that
// entering never clears.

#include "platform/db/Field.h"
#include "purchase/invoices/rules/ValorBoletim.h"
#include "purchase/invoices/tests/CabecalhoNota.h"

namespace {

using namespace notas_teste;
using text::Decimal;

// Key of the return invoice that the fixture adds, that noRetorno opens and that gravado reads.
constexpr double kRetorno = 4;
// Key of the category that asks for an occurrence bulletin; the invoice above uses it.
constexpr double kCategoriaBoletim = 30;

// Decimals are built from text so that a value such as 0.335 is exact. As a double it would
// already be slightly off, and the half-cent case below would prove nothing.
Decimal d(const char* texto)
{
    return Decimal::fromPlainText(QString::fromLatin1(texto)).value();
}

// Note 7001, customer 77 and the units KG and CX are fixed, so the cases differ in what the
// calculation looks at: order, item unit, weight, quantity, price and product.
ItemBoletim item(double pedido, const char* unidade, const char* peso, const char* qtde, const char* unitario,
    double produto = 1)
{
    return { 7001.0, pedido, 77.0, produto, QString::fromLatin1(unidade), QStringLiteral("KG"),
        QStringLiteral("CX"), d(peso), d(qtde), d(unitario) };
}

// Checks the value calculation by itself, without a form or a database. The cases cover the choice
// between weight and quantity, the rounding, several orders and an empty list.
TEST(RegrasValorBoletim, WeightForKilosQuantityOtherwiseRoundedPerGroupFirstOrderOnly)
{
    const struct {
        const char* caso;
        std::vector<ItemBoletim> itens;
        const char* valor;
    } casos[] = {
        { "quilos contam o peso", { item(50, "KG", "12.5", "3", "10") }, "125" },
        { "sem unidade conta o peso", { item(50, "", "12.5", "3", "10") }, "125" },
        { "caixas contam a quantidade", { item(50, "CX", "12.5", "3", "10") }, "30" },
        // Each group is rounded to cents before the groups are added.
        { "arredondado por grupo",
            { item(50, "KG", "1", "0", "0.335", 1), item(50, "KG", "2", "0", "0.335", 1),
                item(50, "KG", "1", "0", "0.005", 2) },
            "1.02" },
        { "só o primeiro pedido", { item(50, "UN", "0", "2", "4"), item(51, "UN", "0", "9", "100") }, "8" },
        { "sem itens", {}, "0" },
    };
    // The rounding case works like this: product 1 has 3 kg at 0.335, 1.005, which rounds to 1.01;
    // product 2 has 0.005, which rounds to 0.01; together 1.02. Adding first and rounding last
    // would give 1.01. In the two-order case 2 x 4 = 8 counts and the 900 of order 51 is left out.
    for (const auto& c : casos)
        EXPECT_EQ(ValorBoletim::valor(c.itens), d(c.valor)) << c.caso;
}

// Sets up one return invoice and a server that answers the bulletin look-up, the bulletin's items
// and the link update. The handlers write down what they were asked, and the link handler also
// keeps the list of attached bulletins current, so the form sees its own changes when it reads
// them again.
class BoletimNota : public CabecalhoNota {
protected:
    BoletimNota()
    {
        // The category is both a return and one that requests a bulletin.
        db.categoria.categorias.insert(kCategoriaBoletim,
            { { "DESCRICAO", QStringLiteral("DEVOLUÇÃO COM B.O.") }, { "DEVOLUCAO", 1.0 },
                { "IMPRIME_NOTA_DEVOLUCAO", 0.0 }, { "SOLICITAR_BOLETIM_OCORRENCIA", 1.0 },
                { "LIVRO_FISCAL", 1.0 }, { "CODIGO_MODELO", QStringLiteral("55") },
                { "DESCRICAO_MODELO", QStringLiteral("NF-e") } });
        // The invoice starts with totals of zero, so a total found later comes from the bulletin
        // or from the test. Its customer and tax number are what the look-up is expected to bind.
        db.adiciona(
            { { "SEQUENCIAL_NOTA_ENTRADA", kRetorno }, { "CODIGO_EMPRESA", 3.0 }, { "NOTA_ENTRADA", 2001.0 },
                { "SERIE", QStringLiteral("1") }, { "ESPECIE", QStringLiteral("NFE") },
                { "SITUACAO", QStringLiteral("A") }, { "SITUACAO_NOTA", QStringLiteral("A") },
                { "DATA_ENTRADA", QDateTime(QDate(2024, 5, 8), QTime()) }, { "CODIGO_CLIENTE", 77.0 },
                { "RAZAO_SOCIAL_CLIENTE", QStringLiteral("MERCADO CENTRAL") },
                { "CGC_CLIENTE", QStringLiteral("88999000000155") }, { "UF_EMPRESA", QStringLiteral("RS") },
                { "UF_CLIENTE_FORNECEDOR", QStringLiteral("RS") },
                { "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55") }, { "VALOR_TOTAL", 0.0 },
                { "TOTAL_PRODUTOS", 0.0 }, { "DEVOLUCAO", 1.0 }, { "IMPRIME_NOTA", 0.0 },
                { "IMPORTADA", 0.0 }, { "EH_FRETE", 0.0 }, { "ORIGEM", QStringLiteral("M") },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", kCategoriaBoletim },
                { "NOME_CATEGORIA", QStringLiteral("DEVOLUÇÃO COM B.O.") },
                { "TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE") }, { "RATEIO_MANUAL", 0.0 } });
        // Offers two bulletins of the same customer, 81 for order 50 and 82 for order 51, and
        // keeps the bound parameters for the first test to compare.
        db.server.addHandler(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV \"Número\""), [this](Call& call) {
            consultaBoletins = call.params();
            return Answer::result(
                { { "Número", FieldType::Float }, { "Data", FieldType::DateTime },
                    { "Pedido", FieldType::Float }, { "Efetuar Devolução Física", FieldType::String, 3 },
                    { "Código", FieldType::Float }, { "Cliente", FieldType::String, 60 } },
                { { 81.0, QDateTime(QDate(2024, 5, 6), QTime()), 50.0, QStringLiteral("Não"), 900.0,
                      QStringLiteral("MERCADO CENTRAL") },
                    { 82.0, QDateTime(QDate(2024, 5, 6), QTime()), 51.0, QStringLiteral("Não"), 900.0,
                        QStringLiteral("MERCADO CENTRAL") } });
        });
        // Bulletin 81 has two items and any other number has none, which is how 82 comes to be
        // refused.
        db.server.addHandler(QStringLiteral("NORVA_VEN\\.BOLETIM_OCORRENCIA_DEV_ITEM I"), [this](Call& call) {
            const double bo = call.value(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).toDouble();
            std::vector<Row> linhas;
            if (bo == 81) {
                // The second weight and the quantities are chosen to expose a wrong pick. The KG
                // item must use weight 20 and not quantity 4, the CX item quantity 3 and not
                // weight 30.
                linhas.push_back({ 7001.0, 50.0, 77.0, 1.0, QStringLiteral("KG"), 20.0, 4.0, 15.5,
                    QStringLiteral("KG"), QStringLiteral("CX") });
                linhas.push_back({ 7001.0, 50.0, 77.0, 2.0, QStringLiteral("CX"), 30.0, 3.0, 12.0,
                    QStringLiteral("KG"), QStringLiteral("CX") });
            }
            // Row values match the columns by position, so a column added here needs its value at
            // the same place in both rows above.
            return Answer::result(
                { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float }, { "SEQUENCIAL_PEDIDO", FieldType::Float },
                    { "CODIGO_CLIENTE", FieldType::Float }, { "SEQUENCIAL_PRODUTO", FieldType::Float },
                    { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 3 }, { "PESO", FieldType::Float },
                    { "QUANTIDADE", FieldType::Float }, { "VALOR_UNITARIO", FieldType::Float },
                    { "CODIGO_UNIDADE_PESO", FieldType::String, 3 },
                    { "UNIDADE_VENDA", FieldType::String, 3 } },
                linhas);
        });
        // Plays the update that attaches a bulletin to an invoice or, with a null invoice,
        // detaches it.
        db.server.addHandler(QStringLiteral("^UPDATE /\\*PRG #1754\\*/ NORVA_VEN\\.BOLETIM_OCORRENCIA_DEV"),
            [this](Call& call) {
                // No row affected stands for a bulletin that is not there. Returning first leaves
                // vinculos and the attached list untouched, like an update that changed nothing.
                if (!boletimExiste)
                    return Answer::affected(0);
                const double bo = call.value(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).toDouble();
                const QVariant nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                vinculos.push_back({ bo, nota });
                // A null invoice doesn't say which invoice the bulletin leaves, so it is taken
                // from kRetorno, the one invoice these tests attach to.
                if (nota.isNull())
                    db.detalhe.boletins[kRetorno].removeAll(bo);
                else
                    db.detalhe.boletins[nota.toDouble()].append(bo);
                return Answer::affected(1);
            });
        // The item sums for taxes and freight are all zero, so they add nothing and the invoice
        // total can be compared directly with the products value.
        db.server.addResult(QStringLiteral("NVL\\(SUM\\(I\\.valor_icms_st\\), 0\\) valor_icms_st"),
            { { "valor_icms_st", FieldType::Float }, { "valor_frete", FieldType::Float },
                { "valor_imposto_importacao", FieldType::Float }, { "QBCMONORETEN", FieldType::Float },
                { "VICMSMONORETEN", FieldType::Float }, { "VALOR_FCP_ST", FieldType::Float },
                { "VALOR_FCP_ST_RET", FieldType::Float } },
            { { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 } });
    }

    // Opens the return invoice, runs the test's steps and closes the form. Edits still pending are
    // cancelled first, so leftovers of a test are not waiting to be saved when the form closes.
    void noRetorno(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& play)
    {
        altera(kRetorno, [&](TF_Nota_Entrada_Detalhe_Novo& f) {
            play(f);
            if (f.Lista.Q_Nota_Entrada.Modified())
                f.Lista.Q_Nota_Entrada.Cancel();
            f.Close();
        });
    }

    // Prepares the answer to the search form: it selects the bulletin and presses OK. Call it
    // before the click that opens the search, because the form is answered while that click is
    // running.
    void escolhe(double bo)
    {
        host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this, bo](ui::Form&) {
            ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("Número"), bo));
            ui::person::click(pesquisa5->B_OK);
        });
    }

    // Reads the stored row, so it shows what was saved, while campo shows the value the form
    // holds. The row must exist, as the first match is used unchecked.
    QVariant gravado(const char* nome)
    {
        return db.notas().value(db.notas().find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), kRetorno)[0],
            QString::fromLatin1(nome));
    }

    // Parameters of the latest bulletin look-up.
    std::vector<db::BoundParam> consultaBoletins;
    // Links written, in order, as bulletin and invoice; a null invoice marks a removal.
    std::vector<std::pair<QVariant, QVariant>> vinculos;
    // Set to false to make the link update find no bulletin.
    bool boletimExiste = true;
};

// 20 kg at 15,50 and 3 boxes at 12,00: 346,00.
TEST_F(BoletimNota, TheFirstBulletinGivesItsValueAndEmissionDateAndSavesTheInvoiceWithItsLink)
{
    usaPesquisa5();
    // The weights are set before the form opens and reach the header when the bulletin is
    // attached.
    db.fechamento.pesoLiquido = 47.5;
    db.fechamento.pesoBruto = 49.0;
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ASSERT_TRUE(f.Documentos.SpeedButton8.Enabled());
        // The focus starts on the products value so that the check further down can show that
        // attaching moved it away.
        ui::person::focus(f.Totais.DBEdit7);
        escolhe(81);
        ui::person::click(f.Documentos.SpeedButton8);

        // The look-up binds the company, the customer and its tax number.
        QStringList ligados;
        // Names are put in upper case so that the comparison doesn't depend on how the query
        // spells them; the order of the parameters still counts.
        for (const db::BoundParam& p : consultaBoletins)
            ligados << p.name.toUpper() + u'=' + p.value.toString();
        EXPECT_EQ(ligados,
            QStringList({ QStringLiteral("CODIGO_EMPRESA=3"), QStringLiteral("CODIGO_CLIENTE=77"),
                QStringLiteral("CGC_CLIENTE=88999000000155") }));

        // 20 x 15.50 = 310 and 3 x 12.00 = 36 make 346. The form and the stored row are both
        // checked, because the first bulletin must save the invoice and not just fill in the
        // screen.
        EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), 346.0);
        EXPECT_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 346.0);
        EXPECT_EQ(gravado("VALOR_TOTAL").toDouble(), 346.0);
        // The date differs on purpose from the entry date, 8 May, and the bulletin's own date, 6
        // May, so neither can be mistaken for it.
        EXPECT_EQ(gravado("DATA_EMISSAO").toDateTime(), QDateTime(QDate(2024, 5, 10), QTime()));
        ASSERT_EQ(vinculos.size(), 1u);
        EXPECT_EQ(vinculos[0].second.toDouble(), kRetorno);
        EXPECT_EQ(f.Documentos.Q_BO.RecordCount(), 1);
        EXPECT_EQ(campo("CODIGO_CLIENTE").toDouble(), 77.0);
        // The weights follow the items the bulletin brought.
        EXPECT_EQ(campo("PESO_LIQUIDO").toDouble(), 47.5);
        EXPECT_EQ(campo("PESO_BRUTO").toDouble(), 49.0);

        // The header and the link went into one transaction, committed after both.
        const int cabecalho
            = posicaoDe(QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT\\.NOTA_ENTRADA SET"));
        const int vinculo = posicaoDe(QStringLiteral("^UPDATE /\\*PRG #1754\\*/ NORVA_VEN\\.BOLETIM"));
        const int commit = posicao(
            [&](const db::scripted::LogEntry& e) { return e.kind == db::scripted::LogEntry::Kind::Commit; });
        // A statement that was not found has position -1, which would pass the "less than" check
        // below. This line rules that out for the header, and the chain of comparisons does so for
        // the link and the commit.
        ASSERT_GE(cabecalho, 0);
        EXPECT_LT(cabecalho, vinculo);
        EXPECT_LT(vinculo, commit);
        // The focus must have left the edit, otherwise focusing it again below would not count as
        // entering it.
        EXPECT_FALSE(f.Totais.DBEdit7.Focused());

        // Entering the products value now warns and keeps it.
        host.expectMessage(
            QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
                           "Ocorrencia vinculado na Nota de Entrada "),
            ui::mrOk, ui::mtWarning);
        ui::person::focus(f.Totais.DBEdit7);
        EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), 346.0);
    });
}

// The first part checks the date from which the financial rule is shown, the second how an order
// paid by card decides that rule.
TEST_F(BoletimNota, TheEntryDateShowsTheRuleAndACardPaidBulletinForcesReimbursement)
{
    usaPesquisa5();
    // The new rules start on the invoice's own entry date, so the first check already tests the
    // boundary: the starting day counts.
    db.detalhe.configuracao.insert(
        QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"), QDateTime(QDate(2024, 5, 8), QTime()));
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ui::GroupBox& grupo = f.Documentos.GRB_RegraFinanceira;
        EXPECT_TRUE(grupo.Visible()) << "entered on the first day of the new rules";
        // The day before hides the group, the day after shows it again and the starting day keeps
        // it visible.
        const std::pair<QDate, bool> datas[]
            = { { QDate(2024, 5, 7), false }, { QDate(2024, 5, 9), true }, { QDate(2024, 5, 8), true } };
        for (const auto& [data, visivel] : datas) {
            ui::person::focus(f.DBDateEdit1);
            f.DBDateEdit1.SetDate(data); // picked in the calendar
            // Moving to another edit leaves the date edit, so its exit handling has run before the
            // group is checked.
            ui::person::focus(f.Identificacao.DBEdit4);
            EXPECT_EQ(grupo.Visible(), visivel) << data.toString(Qt::ISODate).toStdString();
        }
    });

    // Attaching a bulletin: a card-paid order takes the refund and locks the choice.
    for (const bool cartao : { false, true }) {
        SCOPED_TRACE(cartao ? "card" : "no card");
        db.boletimCartao = cartao;
        // Removes the link made in the previous pass, so the bulletin is again the first one on
        // the invoice.
        db.detalhe.boletins[kRetorno].clear();
        noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
            escolhe(81);
            ui::person::click(f.Documentos.SpeedButton8);
            // With a card the rule becomes "R" and the choice is locked; without one it stays
            // empty and open to the user.
            EXPECT_EQ(
                campo("REGRA_FINANCEIRA_DEVOLUCAO").toString(), cartao ? QStringLiteral("R") : QString());
            EXPECT_EQ(f.Documentos.cxDB_RegraFinanceira.Enabled(), !cartao);
        });
    }
}

// Uses bulletin 82, for which the item query returns no rows.
TEST_F(BoletimNota, ABulletinWithoutItemsIsRefusedAndNothingIsLinked)
{
    usaPesquisa5();
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        // A value other than zero shows that the refusal leaves the total alone; a total of zero
        // could not tell unchanged from recalculated.
        poe("TOTAL_PRODUTOS", 55.0);
        escolhe(82);
        host.expectMessage(
            QStringLiteral(
                "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
            ui::mrOk, ui::mtWarning);
        ui::person::click(f.Documentos.SpeedButton8);
        EXPECT_TRUE(vinculos.empty());
        EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), 55.0);
        // No link update was sent at all, which is stronger than one that was sent and changed
        // nothing.
        EXPECT_EQ(posicaoDe(QStringLiteral("BOLETIM_OCORRENCIA_DEV SET")), -1);
    });
}

// A link that cannot be written rolls the header back with it, and the totals are as before.
TEST_F(BoletimNota, ALinkThatFailsRollsTheSaveBackAndRestoresTheTotals)
{
    // The link update will report no affected row, and the form has to treat that as a failure.
    boletimExiste = false;
    usaPesquisa5();
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        // 10 differs from both the stored 0 and the bulletin's 346, so finding it afterwards
        // proves that the totals from before the attempt came back.
        poe("TOTAL_PRODUTOS", 10.0);
        poe("VALOR_TOTAL", 10.0);
        escolhe(81);
        host.expectMessage(
            QStringLiteral("Problemas ao adicionar o B.O.! B.O. 81 não encontrado."), ui::mrOk, ui::mtError);
        ui::person::click(f.Documentos.SpeedButton8);
        EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), 10.0);
        EXPECT_EQ(campo("VALOR_TOTAL").toDouble(), 10.0);
        // The totals saved afterwards are the ones restored.
        EXPECT_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 10.0);
        // The position is -1 without a rollback, so 0 or more proves there was one.
        EXPECT_GE(posicao([&](const db::scripted::LogEntry& e) {
            return e.kind == db::scripted::LogEntry::Kind::Rollback;
        }),
            0);
    });
}

// Detaching the only bulletin subtracts its value and removes the link, saved together.
TEST_F(BoletimNota, DetachingTheOnlyBulletinSubtractsItsValueAndSavesWithTheLinkRemoved)
{
    // Link and stored totals are both seeded before the form opens, as if bulletin 81 had been
    // attached earlier.
    db.detalhe.boletins[kRetorno] = { 81.0 };
    db.notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), kRetorno,
        { { "TOTAL_PRODUTOS", 346.0 }, { "VALOR_TOTAL", 346.0 } });
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        ASSERT_EQ(f.Documentos.Q_BO.RecordCount(), 1);
        // The deletion asks for confirmation, and Yes is the answer prepared here.
        host.expectMessage(
            QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrYes, ui::mtConfirmation);
        ui::person::click(f.Documentos.SpeedButton9);
        ASSERT_EQ(vinculos.size(), 1u);
        // Detaching writes a null invoice to the bulletin instead of deleting anything.
        EXPECT_TRUE(vinculos[0].second.isNull());
        // 346 less the bulletin's 346 leaves 0. Reading the stored row shows that the subtraction
        // was saved and not just displayed.
        EXPECT_EQ(gravado("TOTAL_PRODUTOS").toDouble(), 0.0);
        EXPECT_EQ(gravado("VALOR_TOTAL").toDouble(), 0.0);
        // The handler took 81 off the attached list, so an empty grid means the form read the list
        // again.
        EXPECT_EQ(f.Documentos.Q_BO.RecordCount(), 0);
    });
}

// Without bulletins entering the products value keeps what was typed.
TEST_F(BoletimNota, EnteringTheProductsValueWithoutBulletinsKeepsIt)
{
    // The opposite of the warning in the first test: no message is expected here, and an
    // unexpected one would be a failure.
    mostra();
    noRetorno([&](TF_Nota_Entrada_Detalhe_Novo& f) {
        poe("TOTAL_PRODUTOS", 120.0);
        ui::person::focus(f.Totais.DBEdit7);
        EXPECT_EQ(campo("TOTAL_PRODUTOS").toDouble(), 120.0);
        // Entering the edit also remembers the value it had at that moment, here the 120 just put
        // in.
        EXPECT_EQ(f.exibicao.old_total_produtos, 120.0);
    });
}

} // namespace
