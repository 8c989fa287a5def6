/*
 * Exports a small in-memory dataset to a real XLSX file and reads it back cell by cell. The
 * fixture builds five typed fields and three records, some with nulls, and each test exports them
 * to a path in a temporary folder. One test checks labels, types, formats and the dataset's
 * cursor; the other checks the choice of columns and the filter.
 */
#include "platform/sys/DatasetXlsx.h"

#include <QTemporaryDir>

#include "platform/db/MemoryDataset.h"
#include "testing/XlsxReader.h"

#include <gtest/gtest.h>

namespace {

using test::Workbook;

QString serial(const QDate& d)
{
    // Spreadsheets store a date as a day count; counting from 30 December 1899 matches them from
    // March 1900 on. 15 March 2024 gives 45366.
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

class DatasetXlsxTest : public ::testing::Test {
protected:
    db::MemoryDataset ds;
    QTemporaryDir dir;
    // Uses dir in its initializer, so it must stay declared after it.
    QString path = dir.filePath(QString::fromUtf8("relatório.xlsx"));

    void SetUp() override
    {
        ds.AddField("NOTA_ENTRADA", db::FieldType::Integer)->SetDisplayLabel("Nota");
        ds.AddField("DATA_EMISSAO", db::FieldType::Date)->SetDisplayLabel(QString::fromUtf8("Emissão"));
        ds.AddField("DATA_HORA", db::FieldType::DateTime);
        db::Field* valor = ds.AddField("VALOR_TOTAL", db::FieldType::Float);
        valor->SetDisplayLabel("Valor Total");
        valor->SetDisplayFormat("#,##0.00");
        ds.AddField("RAZAO_SOCIAL", db::FieldType::String, 60)
            ->SetDisplayLabel(QString::fromUtf8("Razão Social"));
        ds.CreateDataSet();
        append(101, QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(6, 0)), 1500.75,
            QString::fromUtf8("Frigorífico Sul"));
        // The nulls sit in the middle record, so the test can see that blank cells do not shift
        // the record after it.
        append(102, QVariant(), QVariant(), 0.5, QVariant());
        append(103, QDate(2024, 4, 1), QVariant(), 99.0, "Fazenda Boa Vista");
        ds.First();
    }

    void append(const QVariant& nota, const QVariant& emissao, const QVariant& hora, const QVariant& valor,
        const QVariant& razao)
    {
        ds.Append();
        // Fields are addressed by position, so this order must follow the AddField calls in SetUp.
        ds.Fields(0)->SetValue(nota);
        ds.Fields(1)->SetValue(emissao);
        ds.Fields(2)->SetValue(hora);
        ds.Fields(3)->SetValue(valor);
        ds.Fields(4)->SetValue(razao);
        ds.Post();
    }
};

TEST_F(DatasetXlsxTest, ExportsLabelsAndTypedValuesWithoutMovingTheCursor)
{
    // Starts on the second record, so that an export ending on the first or last one would be
    // noticed. The handler is attached after this move, which is therefore not counted.
    ds.Next();
    int scrolls = 0;
    ds.AfterScroll = [&](db::Dataset&) { ++scrolls; };

    sys::exportDatasetToXlsx(ds, path, QString::fromUtf8("Relatório"));

    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    const Workbook book(path);
    ASSERT_EQ(book.sheetNames, QStringList { QString::fromUtf8("Relatório") });
    const auto& cells = book.sheets[0];
    struct Expect {
        const char* ref;
        const char* type;
        QString value;
        const char* format;
    };
    // Text cells read "inlineStr" because the writer runs in constant-memory mode, which keeps
    // strings in the sheet. Numbers and dates have no type mark; 06:00 is a quarter of a day, so
    // C2 is 45366.25.
    const Expect expected[] = {
        { "A1", "inlineStr", "Nota", "" },
        { "B1", "inlineStr", QString::fromUtf8("Emissão"), "" },
        { "C1", "inlineStr", "DATA_HORA", "" }, // no label: the field's name
        { "D1", "inlineStr", "Valor Total", "" },
        { "E1", "inlineStr", QString::fromUtf8("Razão Social"), "" },
        { "A2", "", "101", "" },
        { "B2", "", serial(QDate(2024, 3, 15)), "dd/mm/yyyy" },
        { "C2", "", serial(QDate(2024, 3, 15)) + ".25", "dd/mm/yyyy hh:mm:ss" },
        { "D2", "", "1500.75", "#,##0.00" },
        { "E2", "inlineStr", QString::fromUtf8("Frigorífico Sul"), "" },
        { "A3", "", "102", "" },
        { "D3", "", "0.5", "#,##0.00" },
        { "A4", "", "103", "" },
        { "E4", "inlineStr", "Fazenda Boa Vista", "" },
    };
    for (const Expect& e : expected) {
        // Asserted first because at() below would throw for a missing cell.
        ASSERT_EQ(cells.count(e.ref), 1u) << e.ref;
        EXPECT_EQ(cells.at(e.ref).type, QString::fromUtf8(e.type)) << e.ref;
        EXPECT_EQ(cells.at(e.ref).value, e.value) << e.ref;
        EXPECT_EQ(cells.at(e.ref).format, QString::fromUtf8(e.format)) << e.ref;
    }
    for (const char* ref : { "B3", "C3", "E3", "C4", "A5" }) // nulls, and nothing past the last row
        EXPECT_EQ(cells.count(ref), 0u) << ref;
}

TEST_F(DatasetXlsxTest, ChosenColumnsAndTheFilterDecideWhatIsExported)
{
    // Keeps 1500.75 and 99.0 and drops 0.5, so record 102 is left out and 103 moves up to row 3.
    ds.SetFilter("VALOR_TOTAL > 50");
    ds.SetFiltered(true);
    // The columns are given in the reverse of their dataset order, which shows that the list
    // decides the order as well as the choice.
    sys::exportDatasetToXlsx(
        ds, path, "Notas", { ds.FieldByName("RAZAO_SOCIAL"), ds.FieldByName("NOTA_ENTRADA") });

    const Workbook book(path);
    const auto& cells = book.sheets[0];
    EXPECT_EQ(cells.at("A1").value, QString::fromUtf8("Razão Social"));
    EXPECT_EQ(cells.at("B1").value, "Nota");
    EXPECT_EQ(cells.at("B2").value, "101");
    EXPECT_EQ(cells.at("B3").value, "103");
    // Nothing may follow the two matching records or the two chosen columns.
    EXPECT_EQ(cells.count("A4"), 0u);
    EXPECT_EQ(cells.count("C1"), 0u);
}

} // namespace
