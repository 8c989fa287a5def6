// The grid view on a real X server: its columns show their values whole and the footer's sums
// move with their columns when the view scrolls sideways.

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

// Shows a grid on a real display and checks column widths, the footer's sum and where that sum is
// painted before and after a sideways scroll. The fixture skips the test when no display answers.
// The painted position is found by grabbing a strip of the screen and looking for pixels that
// differ from its background, so the window must be exposed and given time to paint before each
// grab.
class GridOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so without a display neither ensureQt nor the test body
        // runs.
        if (!screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
        ensureQt();
    }
};

// The columns of the painted part of a picture that differ from its first pixel, leftmost and
// rightmost; -1 for a plain picture.
std::pair<int, int> ink(const QImage& image)
{
    int left = -1;
    int right = -1;
    // The corner pixel is taken as the background, so the picture must not have ink or a border
    // there.
    const QRgb background = image.pixel(0, 0);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background) {
                // Columns are scanned from left to right, so the first hit fixes the left edge
                // while each later one moves the right edge. One differing pixel is enough, and
                // the break goes on to the next column.
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return { left, right };
}

TEST_F(GridOnScreen, ValuesShowWholeAndTheFooterScrollsWithItsColumn)
{
    db::MemoryDataset notas;
    notas.AddField(QStringLiteral("FORNECEDOR"), FieldType::String);
    notas.AddField(QStringLiteral("VALOR"), FieldType::Float);
    notas.AddField(QStringLiteral("ARQUIVO"), FieldType::String);
    notas.CreateDataSet();
    notas.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
    const std::pair<const char*, double> linhas[]
        = { { "BOI GORDO COMÉRCIO DE GADO DO VALE LTDA", 110400 }, { "FAZENDA SÃO JOÃO", 3480 } };
    for (const auto& [fornecedor, valor] : linhas) {
        notas.Append();
        notas.FieldByName(QStringLiteral("FORNECEDOR"))->SetAsString(QString::fromUtf8(fornecedor));
        notas.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
        notas.FieldByName(QStringLiteral("ARQUIVO"))
            ->SetAsString(
                QStringLiteral("/home/estoque/xml/43240511222333000181550010000482131000482130-nfe.xml"));
        notas.Post();
    }
    db::DataSource fonte { &notas };
    Form form(nullptr, QStringLiteral("TF_Notas"));
    // The form is kept narrow on purpose: the three columns must not fit in 480 pixels, or there
    // would be nothing to scroll.
    form.SetBounds(0, 0, 480, 200);
    Grid grade { &form, QStringLiteral("cxGrid1") };
    grade.SetAlign(alClient);
    GridDBTableView view { &form, QStringLiteral("view_Notas"), &grade };
    GridDBColumn fornecedor { &form, QStringLiteral("view_NotasFornecedor"), &view };
    GridDBColumn valor { &form, QStringLiteral("view_NotasValor"), &view };
    GridDBColumn arquivo { &form, QStringLiteral("view_NotasArquivo"), &view };
    fornecedor.SetFieldName(QStringLiteral("FORNECEDOR"));
    valor.SetFieldName(QStringLiteral("VALOR"));
    arquivo.SetFieldName(QStringLiteral("ARQUIVO"));
    view.SetDataSource(&fonte);
    view.SetFooter(true);
    view.AddFooterSummary(&valor, skSum, QStringLiteral(",0.00"));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
    // Exposed means only that the window is on the screen; the extra wait lets pending layout and
    // painting finish.
    QTest::qWait(100);

    QTableView* tabela = view.view();
    // Measured with the table's own font, so the check holds whatever font the machine has. The
    // texts are the longest value in each of the two columns.
    const QFontMetrics cells(tabela->font());
    EXPECT_GE(tabela->columnWidth(0),
        cells.horizontalAdvance(QString::fromUtf8("BOI GORDO COMÉRCIO DE GADO DO VALE LTDA")));
    EXPECT_GE(tabela->columnWidth(1), cells.horizontalAdvance(QStringLiteral("110.400,00")));
    // 110400 + 3480 = 113880, shown in the summary's own format.
    EXPECT_EQ(view.FooterSummaryText(0), QStringLiteral("113.880,00"));

    // The footer's strip under the table, as the X server shows it.
    auto rodape = [&] {
        // The strip starts 18 pixels above the grid's bottom and is 16 high, with 4 pixels left
        // out at each side to keep the frame from counting as ink. Window id 0 grabs from the
        // screen itself, hence the global coordinates.
        const QPoint canto = grade.widget()->mapToGlobal(QPoint(0, grade.widget()->height() - 18));
        return form.widget()
            ->screen()
            ->grabWindow(0, canto.x() + 4, canto.y(), grade.widget()->width() - 8, 16)
            .toImage();
    };
    const auto antes = ink(rodape());
    // A left edge of -1 means a plain strip, which would make the comparison after scrolling
    // meaningless.
    ASSERT_GE(antes.first, 0) << "the footer shows no sum";
    // One column to the right: the first leaves the view and the sum moves with its column.
    QScrollBar* barra = tabela->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0) << "the columns should not fit";
    // The scroll bar counts columns in per-item mode and pixels otherwise, so moving by one column
    // is either 1 or the first column's width.
    barra->setValue(
        tabela->horizontalScrollMode() == QAbstractItemView::ScrollPerItem ? 1 : tabela->columnWidth(0));
    QTest::qWait(100);
    const auto depois = ink(rodape());
    EXPECT_GE(depois.first, 0);
    // The 30 pixel margin keeps a slight repaint difference from passing as movement; the first
    // column, which holds a long name, is far wider than that.
    EXPECT_LT(depois.first, antes.first - 30) << "the sum should move left with its column";
    form.Hide();
}

} // namespace
