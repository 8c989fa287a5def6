/*
 * Checks in-memory rows as a data source for reports: moving through them, the text of a value
 * under a number or date format, and the lookup of sources by name in a registry. A small fixture
 * of three rows feeds the cursor, text and row-width tests, each taking a fresh one so that no
 * cursor position or display format carries over. The registry test is one sequence, where each
 * step relies on what the earlier adds and removes left behind.
 */
#include "platform/report/Pipeline.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using report::MemoryPipeline;
using report::PipelineRegistry;

namespace {

// The last row has a null VALOR, which gives the text test its empty case.
MemoryPipeline threeRows()
{
    return MemoryPipeline(QStringLiteral("RBpp_Itens"), { QStringLiteral("CODIGO"), QStringLiteral("VALOR") },
        { { 1, 10.5 }, { 2, 20.25 }, { 3, QVariant() } });
}

} // namespace

TEST(MemoryPipeline, MovesLikeADatasetAndStaysOnTheLastRowAtEof)
{
    MemoryPipeline p = threeRows();
    p.first();
    EXPECT_FALSE(p.eof());
    // The field is declared as CODIGO, so the lower-case name shows that case does not matter in
    // the lookup.
    EXPECT_EQ(p.fieldValue(QStringLiteral("codigo")).toInt(), 1);
    p.next();
    p.next();
    EXPECT_FALSE(p.eof());
    // The third next() finds no fourth row: it sets eof and leaves the cursor on row 3, so the
    // prior() below lands on row 2, not on row 3.
    p.next();
    EXPECT_TRUE(p.eof());
    EXPECT_EQ(p.fieldValue(QStringLiteral("CODIGO")).toInt(), 3);
    p.prior();
    EXPECT_FALSE(p.eof());
    EXPECT_EQ(p.fieldValue(QStringLiteral("CODIGO")).toInt(), 2);
    EXPECT_EQ(p.recordCount(), 3);

    MemoryPipeline empty(QStringLiteral("RBpp_Vazio"), { QStringLiteral("A") });
    empty.first();
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.fieldValue(QStringLiteral("A")).isNull());
}

TEST(MemoryPipeline, TextsUseTheGivenOrTheFieldsOwnFormat)
{
    MemoryPipeline p = threeRows();
    p.setDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    p.first();
    // An empty format falls back to the one set for the field, while a format passed in wins over
    // it: 10.5 reads 10,50 here and 10,5 below.
    EXPECT_EQ(p.fieldText(QStringLiteral("VALOR"), QString()), QStringLiteral("10,50"));
    EXPECT_EQ(p.fieldText(QStringLiteral("VALOR"), QStringLiteral("0.0")), QStringLiteral("10,5"));
    p.next();
    p.next();
    EXPECT_EQ(p.fieldText(QStringLiteral("VALOR"), QString()), QString());
}

TEST(MemoryPipeline, RejectsUnknownFieldsAndRowsOfTheWrongWidth)
{
    MemoryPipeline p = threeRows();
    p.first();
    EXPECT_THROW(p.fieldValue(QStringLiteral("NOPE")), report::Error);
    EXPECT_THROW(p.append({ 1 }), report::Error);
    // The constructor holds its initial rows to the same width rule as append(): here two values
    // for one column.
    EXPECT_THROW(MemoryPipeline(QStringLiteral("X"), { QStringLiteral("A") }, { { 1, 2 } }), report::Error);
}

TEST(FormatValue, PrintsNumbersAndDatesWithBrazilianSeparators)
{
    // Formats are written with a comma for thousands and a point for decimals, but the output
    // swaps them: 1234567.891 is rounded to 1.234.567,89. A null gives empty text, and a string
    // passes through a number format unchanged.
    const struct {
        QVariant value;
        const char* format;
        const char* expected;
    } cases[] = {
        { QVariant(), "#,##0.00", "" },
        { 1234567.891, "#,##0.00", "1.234.567,89" },
        { -0.5, "0.00", "-0,50" },
        { 42, "", "42" },
        { 7, "000", "007" },
        { QDate(2024, 3, 5), "", "05/03/2024" },
        { QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:nn", "05/03/2024 14:07" },
        { QStringLiteral("texto"), "#,##0.00", "texto" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::formatValue(c.value, QString::fromLatin1(c.format)), QString::fromUtf8(c.expected))
            << c.format;
}

TEST(PipelineRegistry, FindsRemovesAndRefusesDuplicateNames)
{
    PipelineRegistry registry;
    registry.add(std::make_unique<MemoryPipeline>(
        QStringLiteral("RBpp_NotaFiscal"), QStringList { QStringLiteral("A") }));
    EXPECT_NE(registry.find(QStringLiteral("rbpp_notafiscal")), nullptr);
    EXPECT_THROW(registry.add(std::make_unique<MemoryPipeline>(
                     QStringLiteral("RBpp_NotaFiscal"), QStringList { QStringLiteral("B") })),
        report::Error);
    EXPECT_TRUE(registry.remove(QStringLiteral("RBpp_NotaFiscal")));
    EXPECT_EQ(registry.find(QStringLiteral("RBpp_NotaFiscal")), nullptr);
    EXPECT_FALSE(registry.remove(QStringLiteral("RBpp_NotaFiscal")));
    try {
        registry.get(QStringLiteral("RBpp_ItemNota"));
        // Reached only when get() did not throw for the missing name.
        FAIL();
    } catch (const report::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("RBpp_ItemNota")));
    }
    // The name is free again for the next invoice's pipeline.
    registry.add(std::make_unique<MemoryPipeline>(
        QStringLiteral("RBpp_NotaFiscal"), QStringList { QStringLiteral("A") }));
    EXPECT_EQ(registry.count(), 1);
}
