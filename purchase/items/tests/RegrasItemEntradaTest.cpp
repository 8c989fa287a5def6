// The item rules run with no form shown, as the supplier-document import runs them: units,
// stock rooms, the stock quantity, the receipt check and the assets' cost objects.

#include "purchase/items/RegrasItemEntrada.h"

#include "platform/ui/ScriptedHost.h"
#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// The parsed result is dereferenced unchecked, so pass only literals that are valid plain
// decimals. Starting from text keeps values such as 1.2 exact, which a double would not.
text::Decimal dec(const char* texto)
{
    return *text::Decimal::fromPlainText(QString::fromLatin1(texto));
}

// Sets up one item, 11, with 10 CX of material 700 in stock room 5. Each test then adds the stock
// rooms, assets or receipts it needs and calls the rules directly, with the host standing in for
// the user who would see the messages.
class RegrasItem : public ::testing::Test {
protected:
    RegrasItem()
    {
        host.onFailure = [](const QString& failure) { ADD_FAILURE() << failure.toStdString(); };
        db.materiais[700] = { QStringLiteral("FILTRO DE ÓLEO") };
        db.adicionaItem({ { "SEQUENCIAL_ITEM_ENTRADA", 11.0 }, { "SEQUENCIAL_NOTA_ENTRADA", 1.0 },
            { "CODIGO_MATERIAL", 700.0 }, { "CODIGO_ALMOXARIFADO", 5.0 }, { "QUANTIDADE_CONVERSAO", 10.0 },
            { "CODIGO_UNIDADE_MEDIDA", QStringLiteral("CX") } });
    }

    ~RegrasItem() override
    {
        // A message that was expected but never shown is still pending here, so a rule that
        // refuses silently fails the test even when its return value is right.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Each call builds a new rules object over the same query and server, so whatever carries over
    // from one call to the next lives in those two and not in the object.
    RegrasItemEntrada regras() { return RegrasItemEntrada(db.Q_Item_Entrada, db); }

    ServidorItem db;
    ui::ScriptedHost host;
};

TEST(QuantidadeTributavel, ConvertsOnlyThePairsTheTaxableUnitNames)
{
    struct Caso {
        const char* item;
        const char* tributavel;
        const char* quantidade;
        const char* esperado;
    };
    // KG to TON divides by 1000 (2500 gives 2.5) and KG to G multiplies by 1000 (1.2 gives 1200);
    // the lower-case kg shows that case is ignored. A negative quantity becomes 0 for MC to KG,
    // but M3 to L is not a converted pair and keeps its -3. An empty taxable unit also returns the
    // quantity as it came.
    const Caso casos[] = {
        { "L", "L", "500", "500" },
        { "kg", "TON", "2500", "2.5" },
        { "KG", "TON", "0", "0" },
        { "KG", "G", "1.2", "1200" },
        { "MC", "KG", "-3", "0" },
        { "M3", "L", "-3", "-3" },
        { "UN", "", "7", "7" },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RegrasItemEntrada::QuantidadeNaUnidadeTributavel(
                      QString::fromLatin1(c.item), QString::fromLatin1(c.tributavel), dec(c.quantidade)),
            dec(c.esperado))
            << c.item << " -> " << c.tributavel;
}

TEST_F(RegrasItem, AStockRoomOfTheCompanyWithoutTheMaterialIsRefusedAsNotBelongingAndAnInactiveOneAsDisabled)
{
    // Both stock rooms hold material 700 in company 3. Room 6 has the active flag at 0, so only
    // that flag can cause its refusal.
    db.estoques = { { 5, 700, 3.0, QStringLiteral("ALMOXARIFADO CENTRAL") },
        { 6, 700, 3.0, QStringLiteral("MANUTENÇÃO"), 0 } };
    EXPECT_EQ(RegrasItemEntrada::ValidaAlmoxarifado(5, 3, 700), QStringLiteral("ALMOXARIFADO CENTRAL"));

    host.expectMessage(
        QStringLiteral("ATENÇÃO: O almoxarifado 5 não pertence a empresa 3, ou não pertence ao "
                       "material 701! Por favor, verifique! "),
        ui::mrOk, ui::mtError);
    // Room 5 exists in company 3 but has no row for material 701, and the refusal is reported by
    // an empty name as well as the message.
    EXPECT_TRUE(RegrasItemEntrada::ValidaAlmoxarifado(5, 3, 701).isEmpty());

    host.expectMessage(
        QStringLiteral("Operação não permitida! Almoxarifado 6 desativado para o Material 700! "
                       "Verifique o cadastro de Materiais!"),
        ui::mrOk, ui::mtError);
    EXPECT_TRUE(RegrasItemEntrada::ValidaAlmoxarifado(6, 3, 700).isEmpty());

    const auto consultas
        = db.enviados(QStringLiteral("FROM NORVA_MAT\\.V_ALMOXARIFADO A, NORVA_MAT\\.ESTOQUE E"));
    ASSERT_FALSE(consultas.empty());
    EXPECT_EQ(consultas.front().params.size(), 3u) << "company, material and stock room are bound";
}

TEST_F(RegrasItem, TheDefaultStockRoomIsTheMaterialsOwnInTheCompanyElseTheLowestActiveElseItsOwn)
{
    db.materiais[700].almoxarifado = 9;
    // The material's own room 9 belongs to company 4, so company 3 needs another. Room 4 has the
    // lowest number but is inactive, which leaves 7 as the lowest active one.
    db.estoques = { { 9, 700, 4.0, QStringLiteral("OUTRA EMPRESA") }, { 7, 700, 3.0, QStringLiteral("B") },
        { 4, 700, 3.0, QStringLiteral("INATIVO"), 0 },
        { 8, 700, QVariant(), QStringLiteral("SEM EMPRESA") } };
    EXPECT_EQ(RegrasItemEntrada::AlmoxarifadoPadrao(700, 3).toDouble(), 7);
    EXPECT_EQ(RegrasItemEntrada::AlmoxarifadoPadrao(700, 4).toDouble(), 9) << "its own belongs to company 4";

    // With nothing left in company 3, the material's own room 9 is returned although its stock row
    // is in company 4.
    db.estoques = { { 9, 700, 4.0, QStringLiteral("OUTRA EMPRESA") } };
    EXPECT_EQ(RegrasItemEntrada::AlmoxarifadoPadrao(700, 3).toDouble(), 9) << "no active stock room: its own";

    // An own room of 0 counts as none, and the result is null rather than 0, so callers have to
    // test for null before using the number.
    db.materiais[700].almoxarifado = 0;
    EXPECT_TRUE(RegrasItemEntrada::AlmoxarifadoPadrao(700, 3).isNull());
}

TEST_F(RegrasItem, ThePurchaseQuantityTimesTheUnitFactorIsTheStockQuantityAndNoFactorGivesZero)
{
    // The rule writes QUANTIDADE_UND into the current row, which must therefore be in edit state.
    // The 10 CX of the item at a factor of 12 give 120.
    db.Q_Item_Entrada.Edit();
    regras().CalculaQuantidadeEstoque();
    EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsDecimal(), dec("120"));

    // PC has no factor here. The result must be 0, replacing the 120 of the previous calculation,
    // and not the purchase quantity taken one to one.
    db.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("PC"));
    regras().CalculaQuantidadeEstoque();
    EXPECT_EQ(db.Q_Item_Entrada.FieldByName(QStringLiteral("QUANTIDADE_UND"))->AsDecimal(), dec("0"));
}

TEST_F(RegrasItem, EachLocationRowGivesItsCostObjectToAsManyAssetsAsItsQuantity)
{
    using Locais = std::vector<std::pair<QString, double>>;
    struct Caso {
        const char* nome;
        Locais locais;
        QStringList objetos; // of the assets 91 to 95, in order, as far as they are updated
    };
    // In the first case OC-1 goes to 91 and 92, OC-2 to 93 and OC-3 to 94, and 95 gets no update
    // at all. In the second, OC-1 uses four assets and OC-2 finds only 95 left, so its other three
    // units are dropped. The 1.9 is truncated to 1: rounding it to 2 would give OC-1 to 92 as
    // well.
    const Caso casos[] = {
        { "rows of 2, 1 and 1: the fifth asset keeps its cost object",
            { { "OC-1", 2 }, { "OC-2", 1 }, { "OC-3", 1 } }, { "OC-1", "OC-1", "OC-2", "OC-3" } },
        { "rows of 4 and 4: the second takes the last asset", { { "OC-1", 4 }, { "OC-2", 4 } },
            { "OC-1", "OC-1", "OC-1", "OC-1", "OC-2" } },
        { "one row of 0 takes every asset", { { "OC-1", 0 } }, { "OC-1", "OC-1", "OC-1", "OC-1", "OC-1" } },
        { "a row of 0 after the first takes the rest, later rows none",
            { { "OC-1", 1 }, { "OC-2", 0 }, { "OC-3", 2 } }, { "OC-1", "OC-2", "OC-2", "OC-2", "OC-2" } },
        { "a quantity is taken as a whole number", { { "OC-1", 1.9 }, { "OC-2", 1 } }, { "OC-1", "OC-2" } },
    };
    db.bens = { 91, 92, 93, 94, 95 };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.locais = c.locais;
        // Without clearing the log, the updates of earlier cases would be read again as part of
        // this one.
        db.server.clearLog();
        // The return value is the number of assets updated, which can be lower than the number of
        // assets when the rows run out.
        EXPECT_EQ(regras().DistribuiObjetoCustoBens(), c.objetos.size());
        const auto updates = db.enviados(QStringLiteral("^UPDATE NORVA_FIS\\.BEM"));
        QStringList objetos;
        for (std::size_t i = 0; i < updates.size(); ++i) {
            objetos << updates[i].params[0].value.toString();
            // The second parameter is the asset, so this checks that assets are taken in order
            // from 91 with none skipped.
            EXPECT_EQ(updates[i].params[1].value.toDouble(), 91.0 + double(i)) << i;
        }
        EXPECT_EQ(objetos, c.objetos);
    }
    // The quantity sums the location rows, 2 + 2 = 4, and does not follow the five assets.
    db.locais = { { QStringLiteral("OC-1"), 2 }, { QStringLiteral("OC-2"), 2 } };
    EXPECT_EQ(regras().QuantidadeLocalizacaoBens(), dec("4"));
}

TEST_F(RegrasItem, TheReceiptCheckReadsTheRowOfTheItemsOwnMaterial)
{
    std::vector<Row> recepcao { { 8.0, QStringLiteral("EXPEDIÇÃO"), 700.0, QStringLiteral("1501"),
        QStringLiteral("1"), QStringLiteral("07/05/2024") } };
    // The rows are captured by reference, so the later assignments to recepcao change what the
    // next check is answered. The filter uses the bound CODIGO_MATERIAL, and a query that did not
    // bind the item's material would not find its row.
    db.server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ITEM_RECEPCAO_PRODUTO R"), [&recepcao](Call& c) {
        std::vector<Row> linhas;
        for (const Row& r : recepcao)
            if (r[2].toDouble() == c.value(QStringLiteral("CODIGO_MATERIAL")).toDouble())
                linhas.push_back(r);
        return Answer::result(
            { { "ALMOXARIFADO_RECEPCAO", FieldType::Float }, { "NOME_ALMOXARIFADO", FieldType::String, 40 },
                { "CODIGO_MATERIAL", FieldType::Float }, { "NOTA_ENTRADA", FieldType::String, 10 },
                { "SERIE", FieldType::String, 3 }, { "DATA_EMISSAO", FieldType::String, 10 } },
            linhas);
    });
    host.expectMessage(
        QStringLiteral("O Almoxarifado: 5 - CENTRAL está Divergente do Almoxarifado 8 - EXPEDIÇÃO "
                       "Informado nos Itens da Nota: 1501 Série: 1 Emitida Dia: 07/05/2024 Por "
                       "Favor, Verifique o Almoxarifado!"),
        ui::mrOk, ui::mtError);
    // Material 700 was received in room 8 while the item names room 5, so the check fails and its
    // message names both rooms and the invoice.
    EXPECT_FALSE(regras().ValidaNotaAlmoxarifado(QStringLiteral("5"), QStringLiteral("CENTRAL")));

    // Another material received elsewhere, listed first, does not decide for this one.
    recepcao = { { 9.0, QStringLiteral("OUTRO"), 650.0, QStringLiteral("1501"), QStringLiteral("1"),
                     QStringLiteral("07/05/2024") },
        { 5.0, QStringLiteral("CENTRAL"), 700.0, QStringLiteral("1501"), QStringLiteral("1"),
            QStringLiteral("07/05/2024") } };
    EXPECT_TRUE(regras().ValidaNotaAlmoxarifado(QStringLiteral("5"), QStringLiteral("CENTRAL")));
    // With no receipt there is nothing to diverge from, and the check passes.
    recepcao.clear();
    EXPECT_TRUE(regras().ValidaNotaAlmoxarifado(QStringLiteral("5"), QStringLiteral("CENTRAL")));
}

} // namespace
