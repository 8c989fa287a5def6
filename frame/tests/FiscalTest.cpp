/*
 * Checks the item tax calculation, the access key validation and several look-ups against
 * hand-worked amounts and scripted rows. The functions under test take no database argument; the
 * fixture attaches one under the name kDataBase, and their statements arrive at its scripted
 * server. Answers must be registered before the call, and where several match the same statement
 * they serve in order, each for its count of times, the last one without limit. Item carries the
 * arguments of the tax calculation and receives its results, so a test changes a few fields,
 * calculates and reads the same object. Bound values and the number of statements are then taken
 * from the server's log.
 */
#include <vector>

#include "frame/U_NORVA.h"
#include "frame/U_NORVA_Fiscal.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

class Fiscal : public ::testing::Test {
protected:
    // The order matters: the connection is built on the server and the database is attached to the
    // connection, and destruction runs the other way round.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;

    Fiscal()
        : connection(server)
        , database(QString::fromLatin1(kDataBase))
    {
        database.Attach(connection);
    }

    // The country decides how a taxed item is calculated: with 1058 the tax is a percentage of the
    // base, with 5860 it is taken out of a price that already includes it.
    void Pais(double codigo)
    {
        server.addResult("SELECT codigo_pais_empresa FROM NORVA.CONFIG_NORVA",
            { { "CODIGO_PAIS_EMPRESA", FieldType::Float } }, { { codigo } });
    }

    // Finds a bound value by name in any letter case. A missing name marks the test as failed and
    // yields a null value, so the caller's comparison still runs.
    QVariant Param(const db::scripted::LogEntry& entrada, const QString& nome) const
    {
        for (const db::BoundParam& p : entrada.params)
            if (p.name.compare(nome, Qt::CaseInsensitive) == 0)
                return p.value;
        ADD_FAILURE() << "no parameter " << nome.toStdString();
        return {};
    }
};

// The arguments of CalculaICMSItem with the values most callers pass.
struct Item {
    // The results start at -1, so an expected 0 proves that the call wrote it. The total of the
    // products equals the item's value, which makes the item the whole invoice unless a test says
    // otherwise.
    double aliquota = 18, reducao = 0, base = 0, descontoNota = 0, valor = 100, totalProdutos = 100,
           despesasNota = 0, frete = 0, ipi = 0, tipo = 1, residuo = 0, descontoItem = -1, despesasItem = -1,
           icms = -1, atualizaBase = 1, calculaValor = 1, nota = 10, item = 20, ignoraDesconto = 0,
           transferencia = 0, diferimento = 0, descontoProprio = 0, modoBase = 0, pauta = 0;
    // Not owned; null means that the items share no stored rows between calls.
    ResiduoRateio* rateio = nullptr;

    // The members go in as the arguments themselves, so what the function writes is found in them
    // afterwards: the shares, base and tax, but also a cleared rate or reduction.
    Item& calcula()
    {
        CalculaICMSItem(aliquota, reducao, base, descontoNota, valor, totalProdutos, despesasNota, frete, ipi,
            tipo, residuo, descontoItem, despesasItem, icms, atualizaBase, calculaValor, nota, item,
            ignoraDesconto, transferencia, diferimento, descontoProprio, modoBase, pauta, std::nullopt,
            rateio);
        return *this;
    }
};

TEST_F(Fiscal, CalculaICMSItemSharesAndTaxedBase)
{
    Pais(1058);
    struct Caso {
        const char* nome;
        Item entrada;
        double descontoItem, despesasItem, base, icms;
    };
    // Builds a case from the default Item and the few assignments given, which keeps the table
    // down to what differs.
    const auto item = [](auto ajusta) {
        Item i;
        ajusta(i);
        return i;
    };
    // In "shares" the item is 100 of 400, a quarter: 2.5 of the discount and 5 of the expenses, a
    // base of 100 - 2.5 + 5 = 102.5 and 18% of it, 18.45. In the tie 1/8 is 0.125, rounded to
    // 0.12, and the tax on 0.88 is 0.1584, so 0.16. The reduction leaves 66.67% of 200, 133.34,
    // whose 12% rounds to 16. IPI and freight are added whole: 100 + 10 + 5.55 = 115.55.
    const Caso casos[] = {
        { "shares", item([](Item& i) { i.totalProdutos = 400, i.descontoNota = 10, i.despesasNota = 20; }),
            2.5, 5, 102.5, 18.45 },
        { "a tie goes to the even cent",
            item([](Item& i) { i.valor = 1, i.totalProdutos = 8, i.descontoNota = 1; }), 0.12, 0, 0.88,
            0.16 },
        { "own discount counts in the value", item([](Item& i) {
             // The value comes net of its own discount: 90 + 10 = 100 is a quarter of 400 and
             // earns 2.5, where 90 alone would earn 2.25. The base starts from the same 100.
             i.valor = 90, i.descontoProprio = 10, i.totalProdutos = 400, i.descontoNota = 10;
         }),
            2.5, 0, 97.5, 17.55 },
        { "reduction", item([](Item& i) { i.valor = 200, i.reducao = 33.33, i.aliquota = 12; }), 0, 0, 133.34,
            16.0 },
        { "IPI and freight", item([](Item& i) { i.ipi = 10, i.frete = 5.55; }), 0, 0, 115.55, 20.8 },
        { "discount ignored",
            item([](Item& i) { i.totalProdutos = 400, i.descontoNota = 10, i.ignoraDesconto = 1; }), 2.5, 0,
            100, 18 },
        { "pauta", item([](Item& i) { i.modoBase = 1, i.pauta = 150; }), 0, 0, 150, 27 },
        { "base kept", item([](Item& i) { i.base = 80, i.atualizaBase = 0; }), 0, 0, 80, 14.4 },
        { "no value, no base", item([](Item& i) { i.valor = 0; }), 0, 0, 0, 0 },
        { "deferral 100", item([](Item& i) { i.diferimento = 100; }), 0, 0, 100, 0 },
        { "deferral 33.33", item([](Item& i) { i.diferimento = 33.33; }), 0, 0, 100, 18 * (1 - 0.3333) },
        { "no products total",
            item([](Item& i) { i.totalProdutos = 0, i.descontoNota = 10, i.despesasNota = 5; }), 0, 0, 100,
            18 },
    };
    // An ignored discount is still reported as a share of 2.5 but leaves the base at 100. A
    // products total of 0 gives shares of 0 instead of a division. The deferral applies after the
    // tax was rounded and is not rounded again: 18 * 0.6667 is expected as 12.0006.
    for (const Caso& c : casos) {
        // The table is const and the calculation writes into its arguments, so each case runs on a
        // copy.
        Item i = c.entrada;
        i.calcula();
        EXPECT_DOUBLE_EQ(i.descontoItem, c.descontoItem) << c.nome;
        EXPECT_DOUBLE_EQ(i.despesasItem, c.despesasItem) << c.nome;
        EXPECT_DOUBLE_EQ(i.base, c.base) << c.nome;
        EXPECT_DOUBLE_EQ(i.icms, c.icms) << c.nome;
    }
}

TEST_F(Fiscal, CalculaICMSItemOtherTaxTypes)
{
    // Not taxed: rate and reduction cleared, base still computed, value 0; the country is not read.
    Item naoTributado;
    // No country is scripted in this test, so the results must come about without that look-up.
    naoTributado.tipo = 2;
    naoTributado.reducao = 10;
    naoTributado.calcula();
    EXPECT_EQ(naoTributado.aliquota, 0);
    EXPECT_EQ(naoTributado.reducao, 0);
    EXPECT_EQ(naoTributado.base, 100);
    EXPECT_EQ(naoTributado.icms, 0);

    // Transfer of a "090" item: the value on the caller's base, deferral applied, whatever the flags.
    Item transferencia;
    transferencia.tipo = 3;
    transferencia.transferencia = 1;
    // The base stays at 50 although the value is 100 and the update flag is on. 18% of 50 is 9,
    // and a deferral of 50% leaves 4.5.
    transferencia.base = 50;
    transferencia.calculaValor = 0;
    transferencia.diferimento = 50;
    transferencia.calcula();
    EXPECT_EQ(transferencia.base, 50);
    EXPECT_DOUBLE_EQ(transferencia.icms, 4.5);

    // Without the compute flag the value is the caller's, with no deferral.
    Item semValor;
    semValor.calculaValor = 0;
    // Differs from both 18 and 0, the amounts that calculating the tax, or deferring it in full,
    // would give.
    semValor.icms = 7;
    semValor.diferimento = 100;
    semValor.calcula();
    EXPECT_EQ(semValor.base, 100);
    EXPECT_EQ(semValor.icms, 7);
    // Covers all three items above: none of them reads anything from the database.
    EXPECT_TRUE(server.statements().empty());
}

TEST_F(Fiscal, CalculaICMSItemWithTheTaxIncludedInThePrice)
{
    Pais(5860);
    server.addResult("SELECT moeda_nacional FROM NORVA.CONFIG_NORVA",
        { { "MOEDA_NACIONAL", FieldType::Float } }, { { 1.0 } });
    // The first item finds an invoice in currency 1, the same as the national one; from the second
    // on, the invoice is in currency 2.
    server.addResult("SELECT CODIGO_INDICE FROM NORVA_MAT.NOTA_ENTRADA",
        { { "CODIGO_INDICE", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("SELECT CODIGO_INDICE FROM NORVA_MAT.NOTA_ENTRADA",
        { { "CODIGO_INDICE", FieldType::Float } }, { { 2.0 } });

    Item nacional;
    nacional.valor = 1000.4;
    nacional.totalProdutos = 1000.4;
    nacional.aliquota = 10;
    nacional.calcula();
    // The tax inside the price is 1000.4 * 10 / 110 = 90.945. In the national currency the amounts
    // are whole, so it becomes 91 and the base 909.
    EXPECT_EQ(nacional.icms, 91);
    EXPECT_EQ(nacional.base, 909);
    // The currency is looked up by the invoice's number, 10, and not by the item's, 20.
    EXPECT_EQ(Param(server.statements("CODIGO_INDICE").back(), "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 10);

    Item estrangeira = Item();
    estrangeira.valor = 1000.4;
    estrangeira.totalProdutos = 1000.4;
    estrangeira.aliquota = 10;
    estrangeira.calcula();
    // In a foreign currency the cents stay: 90.945 becomes 90.95, and 909.45 is left as the base.
    EXPECT_DOUBLE_EQ(estrangeira.icms, 90.95);
    // 1000.4 and 90.95 have no exact binary form, so what is left of one after the other is
    // compared within a tolerance.
    EXPECT_NEAR(estrangeira.base, 909.45, 1e-9);

    Item semAliquota;
    // With a rate of 0 there is nothing to take out, and the base is the full price.
    semAliquota.aliquota = 0;
    semAliquota.calcula();
    EXPECT_EQ(semAliquota.icms, 0);
    EXPECT_EQ(semAliquota.base, 100);
}

// The invoice's items as stored: sequence, discount share, expenses share, total.
void Armazenados(db::scripted::Server& server, std::vector<db::scripted::Row> itens, int vezes = 0)
{
    // Answers the read of an invoice's items. With a count of 0 the same rows serve every read;
    // with 1 they serve one, and the next registered rows follow.
    server.addResult("^SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA, DESPESAS_ACESSORIAS, VALOR_TOTAL",
        { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float }, { "DESCONTO_NOTA", FieldType::Float },
            { "DESPESAS_ACESSORIAS", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float } },
        std::move(itens), vezes);
}

// An item of 1 in an invoice of 3 whose discount and expenses are 1 each: its shares are 0,33.
Item UmTerco(double sequencial)
{
    // The three shares of 0.33 add up to 0.99, so one cent of the invoice's amount is left without
    // an item.
    Item i;
    i.item = sequencial;
    i.valor = 1;
    i.totalProdutos = 3;
    i.descontoNota = 1;
    i.despesasNota = 1;
    // Turns on the placing of that cent, and with it the read of the stored items; it is 0 by
    // default.
    i.residuo = 1;
    return i;
}

TEST_F(Fiscal, ResidueGoesToTheLargestStoredItem)
{
    Pais(1058);
    // Stands for a NULL column in the stored rows.
    const QVariant nulo;
    // Only the item with the largest stored total takes the difference, and it does so by
    // receiving what the others leave: 1 - (0.33 + 0.33) = 0.34 of the discount and 1 - (0.35 +
    // 0.33) = 0.32 of the expenses. Its own stored share, 0.5 here, does not count, as it is being
    // calculated anew. Any other item, or one without others stored beside it, keeps the plain
    // 0.33.
    struct Caso {
        const char* nome;
        std::vector<db::scripted::Row> armazenados;
        double item;
        double desconto;
        double despesas;
    } casos[] = {
        // The others hold 0,66 and 0,68: 0,01 more discount and 0,01 less expenses for the largest.
        { "largest", { { 20.0, 0.5, 0.5, 5.0 }, { 21.0, 0.33, 0.35, 1.0 }, { 22.0, 0.33, 0.33, 1.0 } }, 20,
            0.34, 0.32 },
        { "not the largest",
            { { 20.0, 0.5, 0.5, 5.0 }, { 21.0, 0.33, 0.35, 1.0 }, { 22.0, 0.33, 0.33, 1.0 } }, 21, 0.33,
            0.33 },
        // Of two items of the largest total the first by sequence takes it; a null total is no
        // candidate and a null share adds nothing.
        { "tie",
            { { 19.0, nulo, nulo, nulo }, { 20.0, 0.0, 0.0, 5.0 }, { 21.0, 0.33, 0.35, 5.0 },
                { 22.0, 0.33, 0.33, 1.0 } },
            20, 0.34, 0.32 },
        { "tie, second", { { 20.0, 0.0, 0.0, 5.0 }, { 21.0, 0.33, 0.35, 5.0 }, { 22.0, 0.33, 0.0, 1.0 } }, 21,
            0.33, 0.33 },
        { "nothing left over",
            { { 20.0, 0.0, 0.0, 5.0 }, { 21.0, 0.33, 0.34, 1.0 }, { 22.0, 0.34, 0.33, 1.0 } }, 20, 0.33,
            0.33 },
        { "no other item", { { 20.0, 0.9, 0.9, 5.0 } }, 20, 0.33, 0.33 },
        { "no stored item", {}, 20, 0.33, 0.33 },
    };
    // Each case's rows answer once, in turn.
    for (const Caso& c : casos)
        Armazenados(server, c.armazenados, 1);
    // Counts the reads expected so far: each calculation makes exactly one, even when the share
    // ends up unchanged.
    std::size_t lidos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Item i = UmTerco(c.item);
        i.calcula();
        EXPECT_DOUBLE_EQ(i.descontoItem, c.desconto);
        EXPECT_DOUBLE_EQ(i.despesasItem, c.despesas);
        const auto leituras = server.statements("^SELECT SEQUENCIAL_ITEM_ENTRADA");
        // Also guards back() below: an empty list ends the test here.
        ASSERT_EQ(leituras.size(), ++lidos);
        EXPECT_EQ(Param(leituras.back(), "SEQUENCIAL_NOTA_ENTRADA").toDouble(), 10);
    }
}

TEST_F(Fiscal, SharesOfAnInvoiceAddUpToItsAmountsWithOneReadUntilAWrite)
{
    Pais(1058);
    // Stored as each item took its plain share: 0,99 of 1.
    Armazenados(server, { { 20.0, 0.33, 0.33, 1.01 }, { 21.0, 0.33, 0.33, 1.0 }, { 22.0, 0.33, 0.33, 1.0 } });
    // Lets the UPDATE further down succeed; its effect on the log matters, not its row count.
    server.addAffected("^UPDATE NORVA_MAT.ITEM_ENTRADA", 1);
    // Shared by the three items: it keeps the invoice's stored rows after the first read, so the
    // other two calculate without another.
    ResiduoRateio rateio;
    // Decimal sums: in doubles, 0.34 + 0.33 + 0.33 need not be exactly 1.
    text::Decimal desconto;
    text::Decimal despesas;
    // Item 20 has the largest total, 1.01, and takes 0.34; the other two take 0.33.
    for (const double sequencial : { 20.0, 21.0, 22.0 }) {
        Item i = UmTerco(sequencial);
        i.rateio = &rateio;
        i.calcula();
        desconto += text::Decimal::fromDouble(i.descontoItem);
        despesas += text::Decimal::fromDouble(i.despesasItem);
    }
    EXPECT_EQ(desconto, text::Decimal(1));
    EXPECT_EQ(despesas, text::Decimal(1));
    EXPECT_EQ(server.statements("^SELECT SEQUENCIAL_ITEM_ENTRADA").size(), 1u);

    // A write may change the stored shares: the next item reads them again; none is read without
    // anything to share.
    NovaQuery({ "UPDATE NORVA_MAT.ITEM_ENTRADA SET DESCONTO_NOTA = 0" })->ExecSQL();
    Item i = UmTerco(21);
    i.rateio = &rateio;
    i.calcula();
    Item semRateio = UmTerco(21);
    // The residue is still asked for, but with both amounts at 0 there is nothing to divide.
    semRateio.descontoNota = semRateio.despesasNota = 0;
    semRateio.rateio = &rateio;
    semRateio.calcula();
    // One read for the three items and one after the UPDATE; the item without amounts adds none.
    EXPECT_EQ(server.statements("^SELECT SEQUENCIAL_ITEM_ENTRADA").size(), 2u);
}

TEST(ValidaChaveAcesso, Messages)
{
    // Reads as state 35, year and month 1903, CNPJ 12345678000190, model 55, series 001 and number
    // 000000001, with the check digit, 8, at the very end.
    const QString chave = "35190312345678000190550010000000011000000018";
    // The same issuer with series 890, which has its own check digit, 7.
    const QString serie890 = "35190312345678000190558900000000011000000017";
    // Holds the CPF 12345678901 in the 14 places of the document, filled with zeros on the left.
    const QString cpf = "35190300012345678901550010000000011000000015";
    QString naoDigito = chave;
    // Keeps the length at 44, so it is the content and not the size that gets refused.
    naoDigito[40] = u'X';
    const QDateTime marco19(QDate(2019, 3, 14), QTime(10, 0));
    // Opens the list of differences, which runs in a fixed order from state to number and ends
    // with the closing line below. When nothing differs the whole text is empty.
    const QString cabecalho = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n";
    const QString rodape = "Por Favor Corrija a Informação e Tente Novamente!";
    struct Caso {
        const char* nome;
        QString chave;
        int uf;
        QString cnpj;
        QDateTime data;
        int modelo, serie, numero;
        QString segundo;
        QString esperado;
    };
    // A wrong length or check digit is reported alone, before any comparison. An empty CNPJ ends
    // the check with no message, even with another state and model. The issuer is reported when
    // the key's document differs from both the first and the second one given; without a second,
    // or in series 890, a different issuer passes. Only year and month of the date count, so 2018
    // against 1903 yields just the year's line.
    const Caso casos[] = {
        { "agrees", chave, 35, "12345678000190", marco19, 55, 1, 1, "", "" },
        { "43 digits", chave.left(43), 0, "", {}, 0, 0, 0, "",
            "Chave de Acesso deve possuir 44 dígitos\r\n" },
        { "check digit", chave.left(43) + "7", 0, "x", {}, 0, 0, 0, "", "Chave de Acesso Inválida!\r\n" },
        { "not a digit", naoDigito, 35, "12345678000190", marco19, 55, 1, 1, "",
            "Chave de Acesso Inválida!\r\n" },
        { "no CNPJ, nothing else checked", chave, 41, "", marco19, 1, 2, 3, "", "" },
        { "everything differs", chave, 41, "99999999000199", QDateTime(QDate(2020, 4, 1), QTime()), 65, 2, 7,
            "11111111000111",
            cabecalho
                + "   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
                  "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n"
                + rodape },
        { "no second document: the issuer is not compared", chave, 35, "99999999000199", marco19, 55, 1, 1,
            "", "" },
        { "second document agrees", chave, 35, "99999999000199", marco19, 55, 1, 1, "12345678000190", "" },
        { "second document differs too", chave, 35, "99999999000199", marco19, 55, 1, 1, "11111111000111",
            cabecalho + "   CNPJ/CPF inválido\r\n" + rodape },
        { "series 890 under the tax authority's CNPJ", serie890, 35, "99999999000199", marco19, 55, 890, 1,
            "11111111000111", "" },
        { "CPF padded to 14", cpf, 35, "12345678901", marco19, 55, 1, 1, "11111111000111", "" },
        { "second document padded to 14", cpf, 35, "99999999000199", marco19, 55, 1, 1, "12345678901", "" },
        { "year only", chave, 35, "12345678000190", QDateTime(QDate(2018, 3, 1), QTime()), 55, 1, 1, "",
            cabecalho + "   Ano Inválido\r\n" + rodape },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaChaveAcesso(c.chave, c.uf, c.cnpj, c.data, c.modelo, c.serie, c.numero, c.segundo),
            c.esperado)
            << c.nome;
}

TEST_F(Fiscal, BoletoHomologadoLooksForTheRow)
{
    // One row for the first call and none for the second, so the result depends on a row being
    // found.
    server.addResult("FROM NORVA_FIN.HOMOLOGACAO_BOLETO", { { "1", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("FROM NORVA_FIN.HOMOLOGACAO_BOLETO", { { "1", FieldType::Float } }, {});
    EXPECT_TRUE(BoletoHomologado("1234-5", false, 3, 77));
    // A copy, so the entry read here does not depend on what later calls add to the log.
    const auto consulta = server.statements().back();
    EXPECT_EQ(Param(consulta, "ID_ESPECIE_COBRANCA").toDouble(), 3);
    EXPECT_EQ(Param(consulta, "SEQUENCIAL_CONTA_CORRENTE").toDouble(), 77);
    EXPECT_FALSE(BoletoHomologado("1234-5", false, 3, 78));
}

TEST_F(Fiscal, BuscaOperacaoSTDiefBindsEachNatureType)
{
    // The same row serves the first two calls, which differ in the third argument: 12.5 picks the
    // first column and 0 the second. The third call finds no row.
    server.addResult("FROM NORVA_MAT.NATUREZA_OPERACAO",
        { { "OPERACAO_ST_DIEF", FieldType::String }, { "OPERACAO_ST_DIEF_SEM", FieldType::String } },
        { { QString("ST1"), QString("ST0") } }, 2);
    server.addResult("FROM NORVA_MAT.NATUREZA_OPERACAO",
        { { "OPERACAO_ST_DIEF", FieldType::String }, { "OPERACAO_ST_DIEF_SEM", FieldType::String } }, {});

    QVariant resultado;
    BuscaOperacaoSTDief("'DE','FE'", resultado, 12.5, 1403.0);
    EXPECT_EQ(resultado.toString(), "ST1");
    const auto consulta = server.statements().back();
    // Each quoted type in the list becomes a parameter of its own, so the statement's text depends
    // on how many there are and not on what they say.
    EXPECT_TRUE(consulta.text.contains("TIPO_NATUREZA IN (:TIPO1, :TIPO2)"));
    EXPECT_EQ(Param(consulta, "TIPO1").toString(), "DE");
    EXPECT_EQ(Param(consulta, "TIPO2").toString(), "FE");
    EXPECT_EQ(Param(consulta, "CODIGO_NATUREZA_OPERACAO").toDouble(), 1403);

    BuscaOperacaoSTDief("'DE','FE'", resultado, 0, 1403.0);
    EXPECT_EQ(resultado.toString(), "ST0");
    BuscaOperacaoSTDief("'DE'", resultado, 0, 1403.0);
    // Without a row the variable is set to null and does not keep the ST0 of the call before.
    EXPECT_TRUE(resultado.isNull());

    const std::size_t enviados = server.statements().size();
    // Types without quotes, text after a quoted type, a trailing comma, an empty list and a blank
    // inside a type are all refused.
    for (const char* lista : { "DE", "'DE') OR (1=1", "'DE',", "", "'D E'" })
        EXPECT_THROW(BuscaOperacaoSTDief(lista, resultado, 0, 1.0), core::ModuleError) << lista;
    // The count is unchanged, so the refusal comes before any statement is sent.
    EXPECT_EQ(server.statements().size(), enviados);
}

TEST_F(Fiscal, SinglePhaseAndProductLookUps)
{
    // The longer pattern also requires the code to be bound as :CODIGO; it serves two calls, then
    // the shorter ones give a 0 and no row.
    server.addResult("FROM NORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
        { { "TRIBUTACAO_MONOFASICA", FieldType::Float } }, { { 1.0 } }, 2);
    server.addResult("FROM NORVA_FIS.SITUACAO_TRIBUTARIA", { { "TRIBUTACAO_MONOFASICA", FieldType::Float } },
        { { 0.0 } }, 1);
    server.addResult(
        "FROM NORVA_FIS.SITUACAO_TRIBUTARIA", { { "TRIBUTACAO_MONOFASICA", FieldType::Float } }, {});
    EXPECT_TRUE(SituacaoTributariaMonofasica("015"));
    EXPECT_TRUE(SituacaoTributariaMonofasica("961"));
    EXPECT_FALSE(SituacaoTributariaMonofasica("053")); // not single-phase in the table
    EXPECT_FALSE(SituacaoTributariaMonofasica("002")); // no row
    const std::size_t consultas = server.statements().size();
    // These are answered without a query: another ending, a code of two characters and one with
    // letters. The codes above end in 15, 61, 53 and 02 and do reach the table.
    EXPECT_FALSE(SituacaoTributariaMonofasica("016"));
    EXPECT_FALSE(SituacaoTributariaMonofasica("15"));
    EXPECT_FALSE(SituacaoTributariaMonofasica("0AB"));
    EXPECT_EQ(server.statements().size(), consultas);

    server.addResult("PRODUTO_TRIBUTACAO_MONOFASICA", { { "MONOFASICA", FieldType::Float } }, { { 1.0 } }, 1);
    server.addResult("PRODUTO_TRIBUTACAO_MONOFASICA", { { "MONOFASICA", FieldType::Float } }, {});
    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 501), 1);
    EXPECT_EQ(Param(server.statements().back(), "SEQUENCIAL_PRODUTO").toDouble(), 501);
    EXPECT_EQ(Param(server.statements().back(), "TIPO").toString(), "P");
    // No row counts as 0, the same as a product that is not single-phase.
    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 502), 0);

    server.addResult("SELECT CF.UNIDADE_TRIBUTAVEL", { { "UNIDADE_TRIBUTAVEL", FieldType::String } },
        { { QString("TON") } }, 1);
    server.addResult("SELECT CF.UNIDADE_TRIBUTAVEL", { { "UNIDADE_TRIBUTAVEL", FieldType::String } }, {});
    EXPECT_EQ(RetornaUnidadeTributavel(501), "TON");
    // Without a row the unit is an empty text and not an error.
    EXPECT_EQ(RetornaUnidadeTributavel(502), "");
}

TEST_F(Fiscal, AdRemRateAndBlendIndex)
{
    const std::vector<db::Column> colunas
        = { { "ADREM_ICMS", FieldType::Float }, { "INDICE_MISTURA", FieldType::Float } };
    // Three answers in turn: a full row, a row with both columns null and no row at all.
    server.addResult("FROM NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M", colunas, { { 1.22, 27.0 } }, 1);
    server.addResult(
        "FROM NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M", colunas, { { QVariant(), QVariant() } }, 1);
    server.addResult("FROM NORVA_VEN.PRODUTO P, NORVA_MAT.MATERIAL M", colunas, {});

    double aliquota = -1, indice = -1;
    // Has a time of day on purpose: it is bound as it is and the statement cuts it off, so an
    // entry at 15:30 on the last valid day still counts.
    const QDateTime entrada(QDate(2024, 5, 10), QTime(15, 30));
    BuscaAdRemCombustivel(aliquota, indice, entrada, "MAT01");
    EXPECT_EQ(aliquota, 1.22);
    EXPECT_EQ(indice, 27);
    const auto consulta = server.statements().back();
    EXPECT_EQ(Param(consulta, "CODIGO_MATERIAL").toString(), "MAT01");
    EXPECT_EQ(Param(consulta, "DATA_ENTRADA").toDateTime(), entrada);
    EXPECT_TRUE(consulta.text.contains("TRUNC(:DATA_ENTRADA) <= TRUNC(C.FIM_VIGENCIA)"));

    // The variables still hold 1.22 and 27, so the zeros show that null columns overwrite them.
    BuscaAdRemCombustivel(aliquota, indice, entrada, "MAT01");
    EXPECT_EQ(aliquota, 0);
    EXPECT_EQ(indice, 0);
    // Set back to -1, because the zeros left by the call before would hide a call that writes
    // nothing.
    aliquota = indice = -1;
    BuscaAdRemCombustivel(aliquota, indice, entrada, "MAT02");
    EXPECT_EQ(aliquota, 0);
    EXPECT_EQ(indice, 0);
}

TEST_F(Fiscal, RegionOfTheCustomersState)
{
    // The state is stored with blanks around it; it must be trimmed before it is bound to find the
    // region, as the "SP" below shows.
    server.addResult(
        "SELECT UF FROM NORVA_FIN.CLIENTE", { { "UF", FieldType::String } }, { { QString(" SP ") } }, 1);
    server.addResult(
        "SELECT UF FROM NORVA_FIN.CLIENTE", { { "UF", FieldType::String } }, { { QString("  ") } }, 1);
    server.addResult("SELECT UF FROM NORVA_FIN.CLIENTE", { { "UF", FieldType::String } }, {});
    server.addResult(
        "FROM NORVA_MAT.ESTADO", { { "CODIGO_REGIAO_UF", FieldType::String } }, { { QString("SE") } });

    // Not empty at the start, so the result has to come from the call.
    QString regiao = "x";
    RetornaRegiaoUFCliente(regiao, 9);
    EXPECT_EQ(regiao, "SE");
    EXPECT_EQ(Param(server.statements().back(), "UF").toString(), "SP");
    // A state of blanks gives no region and empties the SE left from the first customer; so does a
    // customer without a row.
    RetornaRegiaoUFCliente(regiao, 10);
    EXPECT_EQ(regiao, "");
    RetornaRegiaoUFCliente(regiao, 11);
    EXPECT_EQ(regiao, "");
    // One region query for three customers: without a state none is made.
    EXPECT_EQ(server.statements("FROM NORVA_MAT.ESTADO").size(), 1u);
}

TEST_F(Fiscal, VerificaLiberacaoVencimentoBindsTheFiveValues)
{
    server.addResult("LiberacaoVencimentoPagar", { { "LIBERADO", FieldType::Float } }, { { 1.0 } });
    const QDateTime vencimento(QDate(2024, 6, 1), QTime());
    EXPECT_EQ(VerificaLiberacaoVencimento("NF123/1", "MARIA", 2, 3150, vencimento), 1);
    const auto chamada = server.statements().back();
    EXPECT_EQ(Param(chamada, "codigo_empresa").toDouble(), 2);
    EXPECT_EQ(Param(chamada, "codigo_fornecedor").toDouble(), 3150);
    EXPECT_EQ(Param(chamada, "numero_titulo").toString(), "NF123/1");
    EXPECT_EQ(Param(chamada, "usuario_liberado").toString(), "MARIA");
    // The due date is the last value bound, and it goes as a date and time, not as text.
    EXPECT_EQ(chamada.params.back().type, db::ParamType::DateTime);
    EXPECT_EQ(Param(chamada, "data_vencimento").toDateTime(), vencimento);
}

} // namespace
