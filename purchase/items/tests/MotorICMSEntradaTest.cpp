// The tax engine of an incoming item without a window: the ICMS amounts by situation, category and
// switches, the IPI, PIS/COFINS and ISS bases and values, the relief, and the reference rows read
// once.

#include "purchase/items/MotorICMSEntrada.h"

#include <vector>

#include "platform/db/MemoryDataset.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// The fixture keeps one item row in db and one invoice header in nota, and the engine works on
// both through the datasets given to it. A test sets the item with item, the header with
// cabecalho, runs calcula and reads the results back from the same item row with campo. The engine
// keeps the reference rows it has read, so a test that changes the category or db.tributacao after
// a calculation has to call Esquece before the next one.
class Motor : public ::testing::Test {
protected:
    Motor()
    {
        // Fields have to be declared before CreateDataSet. CREDITO_CIAP, DESCONTOS and the others
        // that get no value below stay empty until cabecalho sets them.
        for (const char* n : { "SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA", "CREDITO_CIAP",
                 "CATEGORIA_NOTA_COMPLEMENTO", "DESCONTOS", "TOTAL_PRODUTOS", "VALOR_SERVICO",
                 "DESPESAS_ACESSORIAS" })
            nota.AddField(QString::fromLatin1(n), db::FieldType::Float);
        nota.CreateDataSet();
        nota.Append();
        for (const auto& [n, v] :
            std::initializer_list<std::pair<const char*, double>> { { "SEQUENCIAL_NOTA_ENTRADA", 1 },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 10 }, { "TOTAL_PRODUTOS", 1000 } })
            nota.FieldByName(QString::fromLatin1(n))->SetAsFloat(v);
        nota.Post();
        auto& t = db.tributacao;
        // The third number is set only for 020, whose case keeps its reduction of 10 %, and the
        // fourth only for 051, whose case applies the deferral. 040 and 090 start with 2 where the
        // others start with 1.
        t.icms[QStringLiteral("020")] = { 1, 0, 1, 0 };
        t.icms[QStringLiteral("040")] = { 2, 0, 0, 0 };
        t.icms[QStringLiteral("051")] = { 1, 0, 0, 1 };
        t.icms[QStringLiteral("090")] = { 2, 0, 0, 0 };
        t.icms[QStringLiteral("002")] = { 1, 0, 0, 0 };
        t.pisCofins[QStringLiteral("70")] = 2;
    }

    // The edited item with these values over a goods value of 1000.00 at 18 %.
    void item(QVariantMap valores)
    {
        // The 55.00 in VALOR_ICMS_NFE is a marker: no case calculates that amount, so finding it
        // afterwards means the engine left the value alone.
        const QVariantMap base { { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "VALOR_MERCADORIA", 1000.0 }, { "ICMS", 18.0 }, { "REDUCAO_ICMS", 10.0 },
            { "BASE_CALCULO_ICMS", 0.0 }, { "VALOR_ICMS_NFE", 55.0 },
            { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("000") }, { "VALOR_IPI", 0.0 },
            { "DESTACA_IPI_BASE_CALCULO_ICMS", 0.0 }, { "VALOR_FRETE", 0.0 }, { "ICMS_DIFERIDO", 0.0 } };
        // The test's own values win and the defaults fill the rest, so each call sets all of these
        // fields again. A field outside this list keeps what an earlier call gave it, unless the
        // edit was cancelled.
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!valores.contains(it.key()))
                valores.insert(it.key(), it.value());
        if (db.Q_Item_Entrada.IsEmpty())
            db.adicionaItem(valores);
        db.Q_Item_Entrada.First();
        // The row is left in edit state, and the tests read the engine's results from it without
        // posting.
        db.Q_Item_Entrada.Edit();
        for (auto it = valores.begin(); it != valores.end(); ++it)
            db.Q_Item_Entrada.FieldByName(it.key())->SetValue(it.value());
    }

    // The change stays in the header until it is set again, which is why the table test writes
    // CREDITO_CIAP for each case, even when it is 0.
    void cabecalho(const char* campo, double valor)
    {
        nota.Edit();
        nota.FieldByName(QString::fromLatin1(campo))->SetAsFloat(valor);
        nota.Post();
    }

    // The IPI situation is fixed at 50, and an empty pisCofins also means 50, so a test names only
    // what it varies. Only the relief test looks at the returned result; the others read the item
    // row.
    MotorICMSEntrada::Resultado calcula(
        const QString& icms, ChavesICMS chaves, double aliquotaDigitada = 0, const QString& pisCofins = {})
    {
        MotorICMSEntrada::Entrada e;
        e.situacaoIcms = icms;
        e.situacaoIpi = QStringLiteral("50");
        e.situacaoPisCofins = pisCofins.isEmpty() ? QStringLiteral("50") : pisCofins;
        e.chaves = chaves;
        e.aliquotaDigitada = aliquotaDigitada;
        return motor.Calcula(e);
    }

    double campo(const char* nome) const
    {
        return db.Q_Item_Entrada.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }

    ServidorItem db;
    db::MemoryDataset nota;
    // The engine has to stay below db and nota, because members are built in the order of
    // declaration and it is given both of them.
    MotorICMSEntrada motor { db.Q_Item_Entrada, nota };
};

TEST_F(Motor, TheICMSAmountsFollowTheDecisionTable)
{
    // The cases fill these members by position. A member added in the middle would shift the
    // expected numbers of every row.
    struct Caso {
        const char* nome;
        const char* cst;
        QVariantMap item;
        bool atualizaBase = false;
        double aliquotaDigitada = 0;
        double transferencia = 0;
        // With 0 the category keeps a typed base even when the base switch is on, as the import or
        // complement case shows.
        double buscaBase = 1;
        double ciap = 0;
        // Rate, reduction, base and value written.
        double aliquota, reducao, base, valor;
    };
    // The amounts can be checked by hand. A reduction of 10 % turns 1000 into 900, and 18 % of
    // that is 162. A deferral of 50 % halves 180 to 90. The untaxed base is 1000 + 50 of IPI + 30
    // of freight = 1080.
    const Caso casos[] = {
        { "taxed, no reduction type: the reduction is 0 and the base is the goods value", "000", {}, false, 0,
            0, 1, 0, 18, 0, 1000, 180 },
        { "taxed with a reduction type", "020", {}, false, 0, 0, 1, 0, 18, 10, 900, 162 },
        { "a typed base stays without the base switch", "000", { { "BASE_CALCULO_ICMS", 500.0 } }, false, 0,
            0, 1, 0, 18, 0, 500, 90 },
        { "a typed base is replaced with the base switch", "000", { { "BASE_CALCULO_ICMS", 500.0 } }, true, 0,
            0, 1, 0, 18, 0, 1000, 180 },
        { "an import or complement category keeps a typed base, and its value follows it", "000",
            { { "BASE_CALCULO_ICMS", 500.0 } }, true, 0, 0, 0, 0, 18, 0, 500, 90 },
        { "deferral takes its share of the value", "051", { { "ICMS_DIFERIDO", 50.0 } }, false, 0, 0, 1, 0,
            18, 0, 1000, 90 },
        { "090 on a transfer takes the rate last typed and keeps the base", "090",
            { { "BASE_CALCULO_ICMS", 1000.0 }, { "ICMS", 0.0 },
                { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("090") } },
            false, 12, 1, 1, 0, 12, 0, 1000, 120 },
        { "090 on an ordinary category is untaxed", "090",
            { { "CODIGO_SITUACAO_TRIBUTARIA", QStringLiteral("090") } }, false, 12, 0, 1, 0, 0, 0, 1000, 0 },
        { "untaxed: the base is rebuilt with the IPI to add and the freight", "040",
            { { "VALOR_IPI", 50.0 }, { "DESTACA_IPI_BASE_CALCULO_ICMS", 1.0 }, { "VALOR_FRETE", 30.0 } },
            false, 0, 0, 1, 0, 0, 0, 1080, 0 },
        { "a category with CIAP credit leaves base and value", "000", { { "BASE_CALCULO_ICMS", 500.0 } },
            true, 0, 0, 1, 1, 18, 0, 500, 55 },
        { "single-phase: the general path writes no amount", "002", {}, true, 0, 0, 1, 0, 18, 0, 0, 55 },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.categoriaExtra[QStringLiteral("NOTA_TRANSFERENCIA_ICMS")] = c.transferencia;
        db.tributacao.buscaBase = c.buscaBase;
        cabecalho("CREDITO_CIAP", c.ciap);
        // Without this the engine would calculate with the category and tax rows it read for the
        // previous case.
        motor.Esquece();
        item(c.item);
        ChavesICMS chaves;
        chaves.atualiza_base = c.atualizaBase;
        // The value switch is on in every case, so an expected 55 comes from the CIAP credit or
        // the single-phase situation and not from the switch.
        chaves.atualiza_valor_imposto = true;
        calcula(QString::fromLatin1(c.cst), chaves, c.aliquotaDigitada);
        EXPECT_DOUBLE_EQ(campo("ICMS"), c.aliquota);
        EXPECT_DOUBLE_EQ(campo("REDUCAO_ICMS"), c.reducao);
        EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ICMS"), c.base);
        EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), c.valor);
        if (c.ciap == 0) {
            EXPECT_DOUBLE_EQ(
                campo("CODIGO_TIPO_TRIBUTACAO"), db.tributacao.icms[QString::fromLatin1(c.cst)].tipo);
        }
        // Drops what the engine wrote, so that the next case starts from the stored row.
        db.Q_Item_Entrada.Cancel();
    }
}

// All switches are off. The base goes from 0 to 1000 because it was empty, while the value stays
// at the marker 55 instead of becoming 180.
TEST_F(Motor, WithoutTheValueSwitchTheICMSValueStays)
{
    item({});
    calcula(QStringLiteral("000"), {});
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ICMS"), 1000) << "an empty base is always built";
    EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 55);
}

// The item's goods value equals TOTAL_PRODUTOS, so its share is the whole discount of 100 and the
// whole expense of 50. IPI and PIS/COFINS start from 1000 + 50 + 30 - 100 = 980, ISS from 1000 +
// 50 - 100 = 950.
TEST_F(Motor, TheOtherTaxesTakeTheItemsSharesOfTheInvoicesExpensesAndDiscount)
{
    cabecalho("DESCONTOS", 100);
    cabecalho("DESPESAS_ACESSORIAS", 50);
    item({ { "VALOR_FRETE", 30.0 }, { "IPI", 10.0 }, { "ALIQUOTA_PERCENTUAL_PIS", 1.65 },
        { "ALIQUOTA_PERCENTUAL_COFINS", 7.6 }, { "ALIQUOTA_ISS", 5.0 } });
    // The switches are given by position, so one added in the middle of ChavesICMS would change
    // what this list turns on.
    ChavesICMS todas { true, true, true, true, true, true, true, true, true, false };
    calcula(QStringLiteral("000"), todas);
    EXPECT_DOUBLE_EQ(campo("DESCONTO_NOTA"), 100);
    EXPECT_DOUBLE_EQ(campo("DESPESAS_ACESSORIAS"), 50);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_IPI"), 980);
    EXPECT_DOUBLE_EQ(campo("VALOR_IPI_NFE"), 98);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_PIS"), 980);
    EXPECT_DOUBLE_EQ(campo("VALOR_PIS_NFE"), 16.17);
    EXPECT_DOUBLE_EQ(campo("VALOR_COFINS_NFE"), 74.48);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ISS"), 950) << "freight is not part of the ISS base";
    EXPECT_DOUBLE_EQ(campo("VALOR_ISS"), 47.5);

    // Not taking the discount into the taxes: IPI and ISS without it, PIS/COFINS always with it.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("NAO_CONSIDERA_DESCONTO"))->SetAsFloat(1);
    calcula(QStringLiteral("000"), todas);
    // Without the discount the IPI base is 1000 + 50 + 30 = 1080 and the ISS base 1000 + 50 =
    // 1050.
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_IPI"), 1080);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_ISS"), 1050);
    EXPECT_DOUBLE_EQ(campo("BASE_CALCULO_PIS"), 980);

    // A PIS/COFINS situation of tax type 2 clears rates and values whatever the switches.
    calcula(QStringLiteral("000"), {}, 0, QStringLiteral("70"));
    // The row held the rates 1.65 and 7.6 before this call, which passed no switch at all.
    for (const char* n :
        { "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE" })
        EXPECT_DOUBLE_EQ(campo(n), 0) << n;
}

// The tax is 12 % of 1000 = 120. A relief of 100 % moves all of it to VALOR_DESONERACAO and leaves
// 0 as ICMS value; the result carries the same 120.
TEST_F(Motor, ReliefOfASpecialRegimeCategory)
{
    db.categoriaExtra[QStringLiteral("POSSUI_REGIME_ESPECIAL")] = 1;
    item({ { "BASE_CALCULO_ICMS", 1000.0 }, { "ICMS", 12.0 }, { "ALIQUOTA_DESONERACAO", 100.0 } });
    ChavesICMS chaves;
    chaves.atualiza_valor_imposto = true;
    chaves.atualiza_valor_desoneracao = true;
    const MotorICMSEntrada::Resultado r = calcula(QStringLiteral("000"), chaves);
    EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_DESONERACAO"), 120);
    // The assertion has to stop the test here, because the next line dereferences the value.
    ASSERT_TRUE(r.valorDesonerado);
    EXPECT_EQ(*r.valorDesonerado, text::Decimal(120));

    // Without a relief rate a relief value left over is cleared.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("ALIQUOTA_DESONERACAO"))->SetAsFloat(0);
    // Only an item field changed, and the engine reads those anew at each calculation, so Esquece
    // is not needed.
    calcula(QStringLiteral("000"), chaves);
    EXPECT_DOUBLE_EQ(campo("VALOR_DESONERACAO"), 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_ICMS_NFE"), 120);
}

TEST_F(Motor, TheReferenceRowsAreReadOncePerEngine)
{
    item({});
    for (int i = 0; i < 5; ++i)
        calcula(QStringLiteral("000"), { true, true });
    // The word boundary keeps the first pattern from matching the IPI and PIS/COFINS tables as
    // well, whose names begin with the same words.
    for (const char* tabela : { "FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA\\b", "SITUACAO_TRIBUTARIA_IPI",
             "SITUACAO_TRIBUTARIA_PIS_COFINS", "NOTA_TRANSFERENCIA_ICMS" })
        EXPECT_EQ(db.enviados(QString::fromLatin1(tabela)).size(), 1u) << tabela;
}

} // namespace
