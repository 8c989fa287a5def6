// The in-process load grid on a real X server: the pending-slips column paints a count above 0 in
// red beside the slip icon and a row without pending slips plainly; the other columns are the grid's.

#include <QTableView>
#include <QTest>

#include "edoc/native/tests/CenarioAbasNativo.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

using namespace abas_nativo;

class RomaneioNativoNaTela : public ::testing::Test, public CenarioAbasNativo {
protected:
    void SetUp() override
    {
        if (!ui::screenAvailable())
            GTEST_SKIP() << "no X display (DISPLAY unset or not answering): run under xvfb-run -a";
    }

    // The thresholds leave room for the blended edges of drawn digits: (200, 60, 60) counts as
    // red, while a dark (150, 0, 0) does not, as the comparison is strict.
    static bool vermelho(const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
};

TEST_F(RomaneioNativoNaTela, ThePendingSlipsColumnPaintsARedCountBesideTheIcon)
{
    // Added before the query opens, so that the last value of each row below, 2 and then 0,
    // belongs to this column.
    colunasRomaneio.push_back({ "QUANTIDADE_BOLETOS_PENDENTES", FieldType::Integer });
    linhasRomaneio = { { 0, 501, 900, 6101, QStringLiteral("A"), 3.0, 1, 12345.6, 1530.25, 2 },
        { 0, 502, 900, 6102, QStringLiteral("A"), 3.0, 1, 880.0, 15.5, 0 } };
    for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra, &f->TabSheetViagem,
             &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
        a->SetTabVisible(false);
    f->TabSheetRomaneio.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetRomaneio);
    f->Q_Romaneio.Open();
    f->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f->widget()));
    QTableView* grade = f->DBTVRomaneio.view();
    ASSERT_NE(grade, nullptr);
    const int coluna = f->DBTVRomaneioBoletosPendentes->Index();
    EXPECT_EQ(
        grade->model()->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral("Boletos Pendentes"));
    // Only what the viewport shows is in the image taken below, so the column is scrolled into
    // sight first and the wait gives it time to repaint.
    grade->scrollTo(grade->model()->index(0, coluna));
    QTest::qWait(50);
    const QImage tela = grade->viewport()->grab().toImage();
    const qreal escala = tela.devicePixelRatio();
    // Cell rectangles are in logical pixels and the image in device pixels: at a ratio of 2 the
    // point (10, 4) is read at (20, 8).
    const auto pixel = [&](const QPoint& p) { return tela.pixelColor((QPointF(p) * escala).toPoint()); };
    const QImage& icone = f->cxImageList1;

    // Two pending slips: the number in red left of the icon, the icon at the right edge.
    const QRect duas = grade->visualRect(grade->model()->index(0, coluna));
    // An 8-pixel strip that ends just before the icon. With a right edge of 200 and a 16-pixel
    // icon it covers x 174 to 181, and the icon starts at 182.
    const QRect numero(duas.right() - icone.width() - 10, duas.top() + 2, 8, duas.height() - 4);
    bool numeroVermelho = false;
    for (int x = numero.left(); x <= numero.right(); ++x)
        for (int y = numero.top(); y <= numero.bottom(); ++y)
            numeroVermelho = numeroVermelho || vermelho(pixel({ x, y }));
    EXPECT_TRUE(numeroVermelho);
    const QPoint origem(duas.right() - icone.width() - 2, duas.top() + 2);
    int iguais = 0;
    int opacos = 0;
    for (int x = 0; x < icone.width(); ++x)
        for (int y = 0; y < std::min(icone.height(), duas.height() - 3); ++y)
            if (icone.pixelColor(x, y).alpha() == 255) {
                ++opacos;
                iguais += pixel(origem + QPoint(x, y)) == icone.pixelColor(x, y);
            }
    // Without an opaque pixel the comparison below would read 0 >= 0 and pass on nothing.
    ASSERT_GT(opacos, 0);
    // Nine tenths must match exactly: 180 of 200 pass, 179 do not.
    EXPECT_GE(iguais * 10, opacos * 9) << iguais << " of " << opacos;

    // None pending: no red and no icon in the cell.
    const QRect nenhuma = grade->visualRect(grade->model()->index(1, coluna));
    // The background colour is taken from the last pixel of the area the icon would fill, which
    // the second loop compares in full.
    const QColor fundo = pixel({ nenhuma.right() - 3, nenhuma.bottom() - 2 });
    bool algumVermelho = false;
    int diferentes = 0;
    for (int x = nenhuma.left(); x <= nenhuma.right(); ++x)
        for (int y = nenhuma.top(); y <= nenhuma.bottom(); ++y)
            algumVermelho = algumVermelho || vermelho(pixel({ x, y }));
    for (int x = nenhuma.right() - icone.width() - 2; x < nenhuma.right() - 2; ++x)
        for (int y = nenhuma.top() + 2; y < nenhuma.bottom() - 1; ++y)
            diferentes += pixel({ x, y }) != fundo;
    EXPECT_FALSE(algumVermelho);
    EXPECT_EQ(diferentes, 0) << "no icon where nothing is pending";

    // The document number is the grid's own text, black on the row's colour.
    const int documento = f->DBTVRomaneio.GetColumnByFieldName(QStringLiteral("NUMERO_DOCUMENTO"))->Index();
    EXPECT_EQ(grade->model()->data(grade->model()->index(1, documento)).toString(), QStringLiteral("502"));
    f->Close();
}

} // namespace
