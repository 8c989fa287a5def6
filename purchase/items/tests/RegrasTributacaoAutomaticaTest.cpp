// The automatic entry-tax rules: the priority tables of the ICMS, IPI and PIS/COFINS rules, the
// validity by day, the tie between rules of one priority, and database errors reported as errors.

#include "purchase/items/RegrasTributacaoAutomatica.h"

#include <vector>

#include "purchase/items/tests/ServidorItem.h"

#include <gtest/gtest.h>

namespace {

using namespace itens_teste;

// The category that regra writes into column 1 of each rule and that the searches ask for. The
// test that searches kCategoria + 1 relies on no rule having that category.
constexpr int kCategoria = 10;
// The entry date used by the searches and the validity cases. Rules built without validity dates
// are open at both ends and apply on it.
const QDate kEntrada(2024, 5, 8);

// Builds a rule row of the given width with every column null except the category and the listed
// positions. Null is read as "matches any value" in the matching columns, so a test lists only
// what it restricts. Positions are not checked and must be below colunas.
TRetornaRegra regra(int colunas, std::initializer_list<std::pair<int, QVariant>> valores)
{
    TRetornaRegra r(static_cast<size_t>(colunas));
    r[1] = kCategoria;
    for (const auto& [posicao, valor] : valores)
        r[static_cast<size_t>(posicao)] = valor;
    return r;
}

// A rule table answered from rows in the order given; each row's columns are named by position.
class Regras : public ::testing::Test {
protected:
    // The handlers are registered while the rule lists are still empty. They keep references to
    // the lists, so a test fills icms, ipi or pisCofins afterwards and the next query sees the
    // rows.
    Regras()
    {
        tabela("PARAMETRO_IMP_ENT_ICMS", regra_icms::kColunas, icms);
        tabela("PARAMETRO_IMP_ENT_IPI", regra_ipi::kColunas, ipi);
        tabela("PARAMETRO_IMP_ENT_PISCOFINS", regra_piscofins::kColunas, pisCofins);
    }

    // linhas is captured by reference because its content changes after registration, colunas by
    // value because the parameter is gone when the handler runs.
    void tabela(const char* nome, int colunas, std::vector<TRetornaRegra>& linhas)
    {
        db.server.addHandler(QStringLiteral("FROM NORVA_FIS\\.%1 R").arg(QString::fromLatin1(nome)),
            [colunas, &linhas](db::scripted::Call& c) {
                // A column takes the type of its first value that is not null.
                std::vector<db::Column> cols;
                for (int i = 0; i < colunas; ++i) {
                    // A column that is null in every row stays Float, and integer values are
                    // declared as Float too.
                    db::FieldType tipo = db::FieldType::Float;
                    for (const TRetornaRegra& r : linhas) {
                        const QVariant& v = r[static_cast<size_t>(i)];
                        if (v.isNull())
                            continue;
                        if (v.typeId() == QMetaType::QString)
                            tipo = db::FieldType::String;
                        else if (v.typeId() == QMetaType::QDateTime)
                            tipo = db::FieldType::DateTime;
                        break;
                    }
                    // The names only need to be distinct, C0, C1 and so on, since the rows are
                    // built by position.
                    cols.push_back(
                        { QStringLiteral("C%1").arg(i), tipo, tipo == db::FieldType::String ? 60 : 0 });
                }
                std::vector<db::scripted::Row> rows;
                // Rows leave in the order of the list, so a test decides which of two equal rules
                // is listed first. Only the category is applied here; a rule that must lose for
                // another reason has to be rejected by the code under test.
                for (const TRetornaRegra& r : linhas)
                    if (r[1].toInt() == c.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toInt())
                        rows.push_back(r);
                return db::scripted::Answer::result(cols, rows);
            });
    }

    ServidorItem db;
    std::vector<TRetornaRegra> icms;
    std::vector<TRetornaRegra> ipi;
    std::vector<TRetornaRegra> pisCofins;
};

TEST(PrioridadeRegras, ICMSByNatureFramingAndClassification)
{
    // The item: nature 2, framing 1, classification 40. A rule column of null or 0 matches any value.
    struct Caso {
        QVariant natureza, enquadramento, classificacao;
        int prioridade;
    };
    const QVariant nulo;
    // A filled column that differs from the item rejects the rule, so nature 3 gives 0. Nature
    // with framing (2) beats nature with classification (3), yet classification alone (6) beats
    // framing alone (7). No fixed weight per column can produce that order, so the priorities have
    // to be kept as a table.
    const Caso casos[] = {
        { 2, 1, 40, 1 },
        { 2, 1, nulo, 2 },
        { 2, 0, 40, 3 },
        { nulo, 1, 40, 4 },
        { 2, nulo, 0, 5 },
        { 0, nulo, 40, 6 },
        { nulo, 1, nulo, 7 },
        { nulo, nulo, nulo, 8 },
        { 2, 1, 41, 0 }, // another classification never matches, even as a fallback
        { 3, nulo, nulo, 0 },
        { nulo, 2, nulo, 0 },
    };
    for (const Caso& c : casos) {
        const TRetornaRegra r = regra(regra_icms::kColunas,
            { { regra_icms::kNatureza, c.natureza }, { regra_icms::kEnquadramento, c.enquadramento },
                { regra_icms::kClassificacao, c.classificacao } });
        EXPECT_EQ(RegrasTributacaoAutomatica::PrioridadeICMS(r, 2, 1, 40), c.prioridade)
            << c.natureza.toString().toStdString() << "/" << c.enquadramento.toString().toStdString() << "/"
            << c.classificacao.toString().toStdString();
    }
}

TEST(PrioridadeRegras, IPIByClassificationAndEntity)
{
    struct Caso {
        QVariant classificacao, entidade;
        int prioridade;
    };
    // Only the classification can reject a rule. A different entity just loses the first priority,
    // so 40/78 ranks 2 like a rule without entity, and a rule open to any classification ranks 3
    // even when its entity is the item's own.
    const Caso casos[] = {
        { 40, 77, 1 },
        { 40, 78, 2 }, // another supplier's rule for the item's classification
        { 40, QVariant(), 2 },
        { QVariant(), 78, 3 },
        { 0, 77, 3 },
        { 41, 77, 0 },
    };
    for (const Caso& c : casos) {
        const TRetornaRegra r = regra(regra_ipi::kColunas,
            { { regra_ipi::kClassificacao, c.classificacao }, { regra_ipi::kEntidade, c.entidade } });
        EXPECT_EQ(RegrasTributacaoAutomatica::PrioridadeIPI(r, 40, 77), c.prioridade)
            << c.classificacao.toString().toStdString() << "/" << c.entidade.toString().toStdString();
    }
}

TEST(PrioridadeRegras, PISCOFINSByClassificationFramingAndEntity)
{
    struct Caso {
        QVariant classificacao, enquadramento, entidade;
        // The framing and entity searched for vary by case, because a 0 in them changes how an
        // empty rule column ranks.
        int argEnquadramento, argEntidade;
        int prioridade;
    };
    const QVariant nulo;
    // With the arguments 1 and 0, a rule 40/1/null is an exact match and ranks 1; with 1 and 77
    // the same rule ranks 2. Matching the entity but leaving the framing empty gives 3. Unlike
    // ICMS, a different framing does not reject: 40/2/78 still ranks 4 on its classification, and
    // an empty classification ranks 5.
    const Caso casos[] = {
        { 40, 1, 77, 1, 77, 1 },
        { 40, 1, nulo, 1, 0, 1 }, // no entity found for the invoice: a rule without entity is priority 1
        { 40, nulo, nulo, 0, 0, 1 },
        { 40, 1, nulo, 1, 77, 2 },
        { 40, nulo, 77, 1, 77, 3 },
        { 40, 2, 78, 1, 77, 4 },
        { nulo, 2, 78, 1, 77, 5 },
        { 41, 1, 77, 1, 77, 0 },
    };
    for (const Caso& c : casos) {
        const TRetornaRegra r = regra(regra_piscofins::kColunas,
            { { regra_piscofins::kClassificacao, c.classificacao },
                { regra_piscofins::kEnquadramento, c.enquadramento },
                { regra_piscofins::kEntidade, c.entidade } });
        EXPECT_EQ(RegrasTributacaoAutomatica::PrioridadePISCOFINS(r, 40, c.argEnquadramento, c.argEntidade),
            c.prioridade)
            << c.classificacao.toString().toStdString() << "/" << c.enquadramento.toString().toStdString()
            << "/" << c.entidade.toString().toStdString();
    }
}

TEST(PrioridadeRegras, ARuleIsValidByDayWithEitherEndOpen)
{
    struct Caso {
        QVariant inicio, fim;
        bool vigente;
    };
    const QDateTime inicioNoDia(kEntrada, QTime(15, 30));
    // The dates are compared without their hours. A start at 15:30 on the entry day already
    // applies and an end at 00:00 of that day still does, whereas an end at 23:59 of the day
    // before has expired.
    const Caso casos[] = {
        { QVariant(), QVariant(), true },
        { inicioNoDia, QVariant(), true }, // the start day itself, whatever the hour
        { QDateTime(kEntrada.addDays(1), QTime()), QVariant(), false },
        { QVariant(), QDateTime(kEntrada, QTime(0, 0)), true },
        { QVariant(), QDateTime(kEntrada.addDays(-1), QTime(23, 59)), false }, // valid until yesterday
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RegrasTributacaoAutomatica::Vigente(c.inicio, c.fim, kEntrada), c.vigente)
            << c.inicio.toString().toStdString() << " .. " << c.fim.toString().toStdString();
}

TEST_F(Regras, TheBestPriorityWinsAndATieGoesToTheLowestId)
{
    using namespace regra_icms;
    // All the rules share the states SP and PR that the searches pass, so only the three matching
    // columns and the id can separate them.
    auto r = [](int id, QVariant natureza, QVariant enquadramento, QVariant classificacao) {
        TRetornaRegra x = regra(kColunas,
            { { kId, id }, { 2, QStringLiteral("SP") }, { 3, QStringLiteral("PR") }, { kNatureza, natureza },
                { kEnquadramento, enquadramento }, { kClassificacao, classificacao } });
        x[kCfop] = 2102 + id;
        return x;
    };
    // Only the classification (6), all three (1) and two rules of priority 6.
    icms = { r(9, QVariant(), QVariant(), 40), r(12, 2, 1, 40), r(4, 0, 0, 40) };
    // One object serves all the searches of this test, since the single read asserted below
    // depends on the rules it already holds.
    RegrasTributacaoAutomatica regras;
    // Rules 9 and 4 match by classification only and rank 6. Rule 12 matches all three columns and
    // wins with 1, although it is neither listed first nor the lowest id.
    TRetornaRegra achada = regras.BuscaRegraImpostoEntradaICMS(
        kCategoria, QStringLiteral("SP"), QStringLiteral("PR"), 2, 1, 40, kEntrada);
    ASSERT_TRUE(RegraEncontrada(achada));
    EXPECT_EQ(achada[kId].toInt(), 12);
    // Nature 3 rejects rule 12, leaving 9 and 4 tied at 6. Rule 4 wins by its id although it is
    // listed last.
    achada = regras.BuscaRegraImpostoEntradaICMS(
        kCategoria, QStringLiteral("SP"), QStringLiteral("PR"), 3, 2, 40, kEntrada);
    EXPECT_EQ(achada[kId].toInt(), 4);
    // The category's rules were read once for both items.
    EXPECT_EQ(db.enviados(QStringLiteral("PARAMETRO_IMP_ENT_ICMS")).size(), 1u);
    // A search without a match returns a row with the single value 0, so RegraEncontrada must be
    // asked before any other position is read.
    EXPECT_EQ(regras.BuscaRegraImpostoEntradaICMS(
                  kCategoria, QStringLiteral("SP"), QStringLiteral("PR"), 2, 1, 41, kEntrada),
        TRetornaRegra { 0 });
}

TEST_F(Regras, IPIAndPISCOFINSFallBackToTheirLowerPriorities)
{
    ipi = { regra(regra_ipi::kColunas,
                { { 0, 3 }, { regra_ipi::kClassificacao, 40 }, { regra_ipi::kEntidade, 78 } }),
        regra(regra_ipi::kColunas, { { 0, 5 }, { regra_ipi::kClassificacao, QVariant() } }) };
    // For classification 40, rule 3 ranks 2 despite belonging to entity 78 and beats the general
    // rule 5, which ranks 3. Classification 50 rejects rule 3 and leaves rule 5.
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(kCategoria, 40, 77, kEntrada)[0].toInt(), 3);
    EXPECT_EQ(BuscaRegraImpostoEntradaIPI(kCategoria, 50, 77, kEntrada)[0].toInt(), 5);
    pisCofins = { regra(regra_piscofins::kColunas,
        { { 0, 8 }, { regra_piscofins::kClassificacao, 40 }, { regra_piscofins::kEnquadramento, 1 } }) };
    // The entity searched for is 0 and rule 8 has none, so it is found at the first priority.
    EXPECT_EQ(BuscaRegraImpostoEntradaPISCOFINS(kCategoria, 40, 1, 0, kEntrada)[0].toInt(), 8);
    EXPECT_FALSE(RegraEncontrada(BuscaRegraImpostoEntradaPISCOFINS(kCategoria + 1, 40, 1, 0, kEntrada)));
}

TEST(RegrasErro, ADatabaseErrorIsAnErrorNotAMissingRule)
{
    // This test uses its own server instead of the Regras fixture, whose handler for the same
    // table would also match the query.
    ServidorItem db;
    db.server.addError(
        QStringLiteral("PARAMETRO_IMP_ENT_IPI"), QStringLiteral("ORA-00942: table or view does not exist"));
    try {
        BuscaRegraImpostoEntradaIPI(kCategoria, 40, 77, kEntrada);
        // Reached only if the search returns normally. ADD_FAILURE records the failure and does
        // not rely on the catch below, which checks that the database's own text survives in the
        // exception.
        ADD_FAILURE() << "the error was taken for a missing rule";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-00942")));
    }
}

} // namespace
