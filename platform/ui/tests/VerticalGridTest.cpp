// The rule viewer's read-only vertical grid: one line per field of the current record.

#include "platform/ui/VerticalGrid.h"

#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Form.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

// Binds a vertical grid to an in-memory dataset through a data source and reads back its lines as
// the current record changes. Each editor row names a field, a caption and a display format; the
// grid then supplies one line for each visible row. The dataset is declared before the source that
// points to it, and the rows after the grid, so each is destroyed before what it depends on.
TEST(VerticalGrids, ShowTheCurrentRecordLineByLineReadOnly)
{
    db::MemoryDataset Q_ICMS;
    Q_ICMS.AddField(QStringLiteral("ID_PARAMETRO"), FieldType::Integer);
    Q_ICMS.AddField(QStringLiteral("CATEGORIA"), FieldType::String, 30);
    Q_ICMS.AddField(QStringLiteral("ALIQUOTA"), FieldType::Float);
    Q_ICMS.AddField(QStringLiteral("DATA_CRIACAO"), FieldType::DateTime);
    Q_ICMS.CreateDataSet();
    db::DataSource DS_ICMS(&Q_ICMS);
    Form form(nullptr, QStringLiteral("TF_VisualizaRegras"));
    DBVerticalGrid gridICMS(&form, QStringLiteral("gridICMS"));
    gridICMS.SetDataSource(&DS_ICMS);
    const struct {
        const char* name;
        const char* field;
        const char* caption;
        const char* format;
    } rows[] = {
        { "rowCodigo", "ID_PARAMETRO", "Código Regra", "" },
        { "rowCategoria", "CATEGORIA", "", "" }, // the field's label
        { "rowAliquota", "ALIQUOTA", "Alíquota", "#,0.00" },
        { "rowCriacao", "DATA_CRIACAO", "Data Criação", "dd/mm/yyyy hh:mm" },
    };
    // Owning the rows through pointers lets the test destroy a single one at the end and see the
    // grid drop its line.
    std::vector<std::unique_ptr<DBEditorRow>> editors;
    for (const auto& r : rows) {
        editors.push_back(std::make_unique<DBEditorRow>(&form, QString::fromLatin1(r.name), &gridICMS));
        editors.back()->SetFieldName(QString::fromLatin1(r.field));
        // The captions hold accented letters and need UTF-8; the names, fields and formats are
        // plain ASCII. An empty caption falls back to the field's label, here CATEGORIA.
        editors.back()->SetCaption(QString::fromUtf8(r.caption));
        editors.back()->SetDisplayFormat(QString::fromLatin1(r.format));
    }
    EXPECT_EQ(gridICMS.ClassName(), "TcxDBVerticalGrid");
    EXPECT_EQ(editors[0]->ClassName(), "TcxDBEditorRow");
    // Joins the lines as caption=text, so one comparison covers their order, captions and
    // formatted values.
    auto lines = [&] {
        QStringList shown;
        for (int line = 0; line < gridICMS.lineCount(); ++line)
            shown << gridICMS.lineCaption(line) + QLatin1Char('=') + gridICMS.lineText(line);
        return shown.join(QStringLiteral(" | ")).toStdString();
    };
    // A rule that does not exist shows an empty group.
    EXPECT_EQ(lines(), "Código Regra= | CATEGORIA= | Alíquota= | Data Criação=");

    for (const auto& [id, categoria, aliquota] :
        { std::tuple { 5, "Compra para industrialização", 1812.5 }, { 6, "Devolução", 4.0 } }) {
        Q_ICMS.Append();
        // Fields are addressed by position, in the order of the AddField calls above.
        Q_ICMS.Fields(0)->SetAsInteger(id);
        Q_ICMS.Fields(1)->SetAsString(QString::fromUtf8(categoria));
        Q_ICMS.Fields(2)->SetAsFloat(aliquota);
        Q_ICMS.Fields(3)->SetAsDateTime(QDateTime(QDate(2025, 2, 3), QTime(14, 5)));
        Q_ICMS.Post();
    }
    // Goes back to the first of the two appended records. Its 1812.5 with the format "#,0.00"
    // shows as 1.812,50, with a point for thousands and a comma for decimals.
    Q_ICMS.First();
    EXPECT_EQ(lines(),
        "Código Regra=5 | CATEGORIA=Compra para industrialização | Alíquota=1.812,50 | Data "
        "Criação=03/02/2025 "
        "14:05");
    Q_ICMS.Next();
    editors[1]->SetVisible(false);
    EXPECT_EQ(lines(), "Código Regra=6 | Alíquota=4,00 | Data Criação=03/02/2025 14:05");
    // What the screen shows, and nothing the person could edit.
    QAbstractItemModel* model = gridICMS.view()->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), "4,00");
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    // Destroying the first row takes it out of the grid. With CATEGORIA still hidden, Alíquota and
    // Data Criação are the two lines left.
    editors.erase(editors.begin());
    EXPECT_EQ(gridICMS.lineCount(), 2);
}

} // namespace
