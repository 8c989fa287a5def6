// The older mapping form's unit cost of an item: the cents' truncation, the cost of an item on one
// invoice, the average over the chain of complementary invoices and the depreciation base.

#include "purchase/import/CustoUnitarioItem.h"

#include <map>

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/scripted/Server.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using text::Decimal;

// The parse result is dereferenced directly, so texto must be a valid plain number. Building
// expected values from text keeps them exact, where a double such as 90.75's neighbours could
// bring in binary rounding.
Decimal dec(const char* texto)
{
    return *Decimal::fromPlainText(QString::fromLatin1(texto));
}

// One list serves three uses: the fields of the edited item, the columns of the scripted item
// query, and the reset between cost cases. A name added here reaches all of them, and must be
// numeric, since each is declared as Float; the two text fields are added apart in the
// constructor.
const char* const kColunasItem[] = { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_MATERIAL",
    "QUANTIDADE_UND", "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA", "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA",
    "VALOR_MERCADORIA", "VALOR_DESCONTO_ITEM", "VALOR_FRETE", "CREDITA_IPI", "IPI", "CREDITA_ICMS",
    "REDUCAO_ICMS", "ICMS", "CREDITA_PIS", "VALOR_PIS_NFE", "CREDITA_COFINS", "VALOR_COFINS_NFE",
    "CREDITA_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO", "VALOR_IPI", "VALOR_DIFERENCIAL_ALIQUOTA",
    "BASE_DIFERENCIAL_ALIQUOTA", "BASE_CALCULO_ICMS", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ESTADO_ORIGEM",
    "ALIQUOTA_ICMS_INTERNO", "VALOR_UNITARIO", "VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_CIAP_BEM" };

using Valores = std::map<QString, double>;

// The module database answering the chain (each invoice's complement and origin, by key), the
// stored items of the chain's other invoices, and the DIFAL of the supplier's single form.
class Custo : public ::testing::Test {
protected:
    // The connection is built on the server, so the server has to be declared first; members are
    // constructed in the order of declaration and destroyed in reverse.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    db::MemoryDataset nota;
    db::MemoryDataset item;
    // Handed to each calculator under test and kept by the fixture, so a flag set for one case
    // stays until a test replaces the whole object.
    EstadoItemCusto estado;
    std::map<double, double> complementoDe; // invoice → the invoice that complements it
    std::map<double, Valores> itensDe; // other invoice → its stored item of the material
    double difal = 0;

    Custo()
    {
        database.Attach(connection);
        for (const char* c : { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_ENTRADA",
                 "CODIGO_FORNECEDOR", "CODIGO_CLIENTE", "TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS",
                 "FRETE", "NATUREZA_ESTABELECIMENTO", "ENQUADRAMENTO" })
            nota.AddField(QString::fromLatin1(c), FieldType::Float);
        for (const char* c : { "UF_EMPRESA", "UF_CLIENTE_FORNECEDOR" })
            nota.AddField(QString::fromLatin1(c), FieldType::String, 2);
        nota.AddField(QStringLiteral("DATA_ENTRADA"), FieldType::DateTime);
        nota.CreateDataSet();
        nota.Append();
        poe(nota,
            { { "SEQUENCIAL_NOTA_ENTRADA", 1 }, { "CODIGO_EMPRESA", 3 }, { "CODIGO_FORNECEDOR", 700 },
                { "SEQUENCIAL_CATEGORIA_ENTRADA", 30 }, { "TOTAL_PRODUTOS", 100 } });
        nota.Post();
        for (const char* c : kColunasItem)
            item.AddField(QString::fromLatin1(c), FieldType::Float);
        for (const char* c : { "FORMA_CALCULO_DIFAL", "CODIGO_SITUACAO_TRIBUTARIA" })
            item.AddField(QString::fromLatin1(c), FieldType::String, 3);
        item.CreateDataSet();
        // Unlike the invoice above, this row is not posted here; it stays open for writing, and
        // the tests go on from there.
        item.Append();
        poe(item,
            { { "SEQUENCIAL_NOTA_ENTRADA", 1 }, { "CODIGO_MATERIAL", 10 }, { "VALOR_MERCADORIA", 100 },
                { "QUANTIDADE_UND", 10 } });
        regras();
    }

    // Takes numbers only, so it suits the Float fields; text and date fields have to be set apart.
    static void poe(db::Dataset& d, const Valores& valores)
    {
        for (const auto& [nome, v] : valores)
            d.FieldByName(nome)->SetAsDecimal(Decimal::fromDouble(v));
    }

    // Each rule is a pattern matched against the SQL text. The handlers capture the fixture and
    // read its maps when a query arrives, so a test can change complementoDe, itensDe or difal
    // after construction and the next query sees the change.
    void regras()
    {
        const auto numero = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::Float };
        };
        server.addResult(QStringLiteral("^SELECT DEVOLUCAO FROM NORVA_MAT\\.CATEGORIA_NOTA_ENTRADA"),
            { numero("DEVOLUCAO") }, { { 0.0 } });
        // Walks one link of the chain either way. With the links 5→1 and 1→2, asking forward from
        // 1 gives 2 and asking backward from 1 gives 5. An invoice at the end of the chain gives
        // no row.
        const auto cadeia = [this, numero](Call& c, bool adiante) {
            const double dada = c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
            std::vector<Row> linhas;
            for (const auto& [origem, complemento] : complementoDe)
                if ((adiante ? origem : complemento) == dada)
                    linhas.push_back({ adiante ? complemento : origem, 3.0, 700.0, 0.0 });
            return Answer::result({ numero("SEQUENCIAL_NOTA_ENTRADA"), numero("CODIGO_EMPRESA"),
                                      numero("COD_CLI_FOR"), numero("DEVOLUCAO") },
                linhas);
        };
        // The two chain queries are told apart by the order of the aliases in their FROM clause:
        // NE before NE2 asks for the complement, NE2 before NE for the origin.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA NE, NORVA_MAT\\.NOTA_ENTRADA NE2"),
            [cadeia](Call& c) { return cadeia(c, true); });
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA NE2, NORVA_MAT\\.NOTA_ENTRADA NE"),
            [cadeia](Call& c) { return cadeia(c, false); });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I, NORVA_MAT\\.NOTA_ENTRADA N"), [this](Call& c) {
                std::vector<db::Column> colunas;
                for (const char* n : kColunasItem)
                    colunas.push_back({ QString::fromLatin1(n), FieldType::Float });
                std::vector<Row> linhas;
                const auto i = itensDe.find(c.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble());
                // An invoice not in itensDe answers with no row at all, which plays an invoice
                // without the material; one that is there answers zero for each column the case
                // left out.
                if (i != itensDe.end()) {
                    Row r;
                    for (const char* n : kColunasItem) {
                        const auto v = i->second.find(QString::fromLatin1(n));
                        r.push_back(v == i->second.end() ? QVariant(0.0) : QVariant(v->second));
                    }
                    linhas.push_back(r);
                }
                return Answer::result(colunas, linhas);
            });
        server.addResult(QStringLiteral("FROM NORVA\\.CONFIG_NORVA C"), {}, {});
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.MATERIAL M, NORVA_FIS\\.CLASSIFICACAO_FISCAL CF"),
            { numero("POSSUI_EXCECAO_REGRA_DIFAL"),
                { QStringLiteral("FORMA_CALCULO_DIFAL"), FieldType::String } },
            {});
        // The configuration and material rules above return no rows, so the supplier's "U" is the
        // form of calculation left to find, and the cost test expects it in the item.
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR F"),
            { { QStringLiteral("FORMA_CALCULO_DIFAL"), FieldType::String } }, { { QStringLiteral("U") } });
        server.addResult(QStringLiteral("CALCULA_BASE_DIF_ALIQUOTA"), { numero("BASE_DIFERENCIAL_ALIQUOTA") },
            { { 0.0 } });
        // A handler rather than a fixed result, because difal is changed in the middle of a test
        // and has to be read at the time of the call.
        server.addHandler(QStringLiteral("CALCULA_VALOR_DIF_ALIQUOTA"), [this, numero](Call&) {
            return Answer::result({ numero("VALOR_DIFERENCIAL_ALIQUOTA") }, { { difal } });
        });
    }

    Decimal campo(const char* nome) const { return item.FieldByName(QString::fromLatin1(nome))->AsDecimal(); }

    // The items looked up on the chain's other invoices, in order.
    std::vector<double> itensConsultados() const
    {
        std::vector<double> notas;
        // The log keeps the order of execution, so the list shows the direction of the walk as
        // well as the invoices visited.
        for (const auto& e :
            server.statements(QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I, NORVA_MAT\\.NOTA_ENTRADA N")))
            for (const auto& p : e.params)
                if (p.name.compare(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), Qt::CaseInsensitive) == 0)
                    notas.push_back(p.value.toDouble());
        return notas;
    }
};

TEST(TruncaDuasCasas, CutsTheCentsAndCountsAFractionJustBelowACentAsThatCent)
{
    // The cases bracket the tolerance: 0.289999999 is a billionth short of 0.29 and counts as
    // 0.29, while 99.99995 is 0.00005 short of 100 and is cut to 99.99. It works upwards only, so
    // -0.289999999 is cut towards zero, to -0.28.
    const struct {
        const char* x;
        const char* esperado;
    } casos[] = { { "12.3456", "12.34" }, { "0.289999999", "0.29" }, { "2.999", "2.99" }, { "7", "7" },
        { "1.005", "1" }, { "33.3333333", "33.33" }, { "99.99995", "99.99" }, { "-0.289999999", "-0.28" } };
    for (const auto& c : casos)
        EXPECT_EQ(CustoUnitarioItem::TruncaDuasCasas(dec(c.x)), dec(c.esperado)) << c.x;
}

TEST_F(Custo, TheCostOfAnItemOnOneInvoice)
{
    // Each case changes a base item worth 100. ICMS at 12 % takes off 12, or 6 on half the base.
    // An item of 90 with a discount of 10 costs 90 + 10 - 12 = 88. When ST and withheld ST both
    // come, only the 8 of ST is added. For a third of the invoice, about 10 of discount goes off,
    // about 1 of expenses and 2 of freight come on: 33.33 - 10 + 1 + 2 = 26.33.
    const struct {
        const char* nome;
        Valores valores;
        const char* custo;
    } casos[] = {
        { "goods alone", {}, "100" },
        { "ICMS credit", { { "CREDITA_ICMS", 1 }, { "ICMS", 12 } }, "88" },
        { "ICMS credit on half the base", { { "CREDITA_ICMS", 1 }, { "ICMS", 12 }, { "REDUCAO_ICMS", 50 } },
            "94" },
        // A base reduced to nothing leaves nothing to credit.
        { "ICMS reduced by 100 %", { { "CREDITA_ICMS", 1 }, { "ICMS", 12 }, { "REDUCAO_ICMS", 100 } },
            "100" },
        { "ICMS on the value before the item's discount",
            { { "VALOR_MERCADORIA", 90 }, { "VALOR_DESCONTO_ITEM", 10 }, { "CREDITA_ICMS", 1 },
                { "ICMS", 12 } },
            "88" },
        { "IPI credited", { { "CREDITA_IPI", 1 }, { "IPI", 10 }, { "VALOR_IPI", 10 } }, "100" },
        { "IPI not credited", { { "IPI", 10 }, { "VALOR_IPI", 10 } }, "110" },
        { "PIS and COFINS",
            { { "CREDITA_PIS", 1 }, { "VALOR_PIS_NFE", 1.65 }, { "CREDITA_COFINS", 1 },
                { "VALOR_COFINS_NFE", 7.6 } },
            "90.75" },
        { "withheld ST", { { "CREDITA_ICMS_ST", 1 }, { "VALOR_ICMS_ST_RETIDO", 12.5 } }, "112.50" },
        { "ST and withheld ST",
            { { "CREDITA_ICMS_ST", 1 }, { "VALOR_ICMS_ST", 8 }, { "VALOR_ICMS_ST_RETIDO", 12.5 } }, "108" },
        // The item's share of the products, 33.33 %, apportions the invoice's discount and expenses.
        { "a third of the invoice",
            { { "VALOR_MERCADORIA", 33.33 }, { "TOTAL_PRODUTOS_NOTA", 100 }, { "DESCONTOS_NOTA", 30 },
                { "DESPESAS_ACESSORIAS_NOTA", 3 }, { "VALOR_FRETE", 2 } },
            "26.33" },
        { "no products total: nothing apportioned",
            { { "TOTAL_PRODUTOS_NOTA", 0 }, { "DESCONTOS_NOTA", 30 }, { "DESPESAS_ACESSORIAS_NOTA", 3 } },
            "100" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        item.Edit();
        // Clears what the previous case set, sparing the two key fields that identify the item.
        for (const char* n : kColunasItem)
            if (QByteArray(n) != "SEQUENCIAL_NOTA_ENTRADA" && QByteArray(n) != "CODIGO_MATERIAL")
                item.FieldByName(QString::fromLatin1(n))->SetAsDecimal(Decimal());
        poe(item, { { "VALOR_MERCADORIA", 100 }, { "TOTAL_PRODUTOS_NOTA", 100 }, { "QUANTIDADE_UND", 10 } });
        // Written after the base values so that a case can override them, as the one with goods of
        // 33.33 does.
        poe(item, c.valores);
        // A new calculator for each case, since the quantity accumulates inside it; reused, the
        // second case would no longer find 10.
        CustoUnitarioItem custo(nota, item, estado);
        EXPECT_EQ(custo.CustoItemNota(item), dec(c.custo));
        EXPECT_EQ(custo.quantidadeAcumulada(), Decimal(10));
    }
    // The DIFAL of the rules is the edited item's, and it enters the cost.
    difal = 4.5;
    // The item still holds the last case, which costs 100, so the difference to 104.50 is the
    // DIFAL alone.
    item.Edit();
    EXPECT_EQ(CustoUnitarioItem(nota, item, estado).CustoItemNota(item), dec("104.50"));
    EXPECT_EQ(item.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->AsString(), QStringLiteral("U"));
}

TEST_F(Custo, TheUnitCostAveragesTheItemOverItsChainOfComplementaryInvoices)
{
    // In the chain of four invoices the costs are 100 + 20 + 30 + 200 = 350. Invoices 2 and 3
    // state no quantity and count as zero, leaving 10 + 20 = 30 units, and 350 / 30 = 11.666…. In
    // the cycle, 100 + 50 over 10 units gives 15. The consulted list leaves out invoice 1, whose
    // item is the one being edited.
    const struct {
        const char* nome;
        std::map<double, double> complementos;
        std::map<double, Valores> itens;
        const char* unitario;
        std::vector<double> consultados;
    } casos[] = {
        { "the invoice alone", {}, {}, "10", {} },
        // Invoice 1 complements 5; 2 complements 1 and 3 complements 2: the costs are added from
        // the last complement back to the first invoice, over the summed quantities.
        { "two complements and an origin", { { 5, 1 }, { 1, 2 }, { 2, 3 } },
            { { 2, { { "VALOR_MERCADORIA", 20 }, { "TOTAL_PRODUTOS_NOTA", 20 } } },
                { 3, { { "VALOR_MERCADORIA", 30 }, { "TOTAL_PRODUTOS_NOTA", 30 } } },
                { 5,
                    { { "VALOR_MERCADORIA", 200 }, { "TOTAL_PRODUTOS_NOTA", 200 },
                        { "QUANTIDADE_UND", 20 } } } },
            "11.66666666666666666667", { 3, 2, 5 } },
        { "a complement without the material", { { 1, 2 } }, {}, "10", { 2 } },
        // 1 complements 2 and 2 complements 1: each invoice is counted once and the walk ends.
        { "a cycle", { { 1, 2 }, { 2, 1 } },
            { { 2, { { "VALOR_MERCADORIA", 50 }, { "TOTAL_PRODUTOS_NOTA", 50 } } } }, "15", { 2 } },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        complementoDe = c.complementos;
        itensDe = c.itens;
        // Without this, itensConsultados would also return the look-ups of earlier cases.
        server.clearLog();
        item.Edit();
        CustoUnitarioItem(nota, item, estado).CalculaCustoUnitarioItem();
        EXPECT_EQ(campo("VALOR_UNITARIO"), dec(c.unitario));
        EXPECT_EQ(itensConsultados(), c.consultados);
        EXPECT_EQ(campo("TOTAL_PRODUTOS_NOTA"), Decimal(100)) << "the edited item takes its invoice's totals";
        item.Post();
    }
    // An item without a quantity takes the chain's cost.
    complementoDe.clear();
    item.Edit();
    // With a sum of quantities of zero there is nothing to divide by, so the whole 100 becomes the
    // unit value.
    poe(item, { { "QUANTIDADE_UND", 0 } });
    CustoUnitarioItem(nota, item, estado).CalculaCustoUnitarioItem();
    EXPECT_EQ(campo("VALOR_UNITARIO"), Decimal(100));
    item.Post();
    // Nothing is computed for a row that is not being edited.
    server.clearLog();
    // The Post above left the row closed for writing. The empty log shows that the calculator
    // returns before its first query, not merely before it writes.
    CustoUnitarioItem(nota, item, estado).CalculaCustoUnitarioItem();
    EXPECT_TRUE(server.log().empty());
}

TEST_F(Custo, AnAssetsDepreciationBaseFollowsItsCostUnlessAStoredBaseStandsUnchanged)
{
    // The unit cost comes out at 10 in every case, and a new base is that cost less the CIAP base
    // of 2, so 8. A stored base of 5 stands while the cost was already 10, and gives way to 8 when
    // the cost was 12 before.
    const struct {
        const char* nome;
        bool bem;
        double baseGuardada;
        double custoAntes;
        const char* base;
    } casos[] = {
        { "not an asset", false, 0, 10, "0" },
        { "an asset without a base", true, 0, 10, "8" },
        { "an asset whose cost stays", true, 5, 10, "5" },
        { "an asset whose cost changed", true, 5, 12, "8" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        item.Edit();
        poe(item,
            { { "VALOR_BASE_DEPRECIACAO_BEM", c.baseGuardada }, { "VALOR_BASE_CIAP_BEM", 2 },
                { "VALOR_UNITARIO", c.custoAntes } });
        // Starts each case from a default state, so nothing the calculator noted for the previous
        // item carries over.
        estado = EstadoItemCusto {};
        estado.bem = c.bem;
        CustoUnitarioItem(nota, item, estado).CalculaCustoUnitarioItem();
        EXPECT_EQ(campo("VALOR_UNITARIO"), Decimal(10));
        // For an item that is not an asset, the expected value is the stored base itself: the
        // field must be left alone.
        EXPECT_EQ(
            campo("VALOR_BASE_DEPRECIACAO_BEM"), c.bem ? dec(c.base) : Decimal::fromDouble(c.baseGuardada));
        item.Post();
    }
}

} // namespace
