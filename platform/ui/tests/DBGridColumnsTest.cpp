// Leaving and entering the columns of the plain DB grid: the lot grid posts its row when the
// person leaves certain columns.

#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::DataSetState;
using db::FieldType;

// Both handlers write to one list, so the joined string checks two things at once: each exit comes
// before the matching enter, and the exit still sees the old selection while the enter sees the
// new one.
TEST(DBGridColumns, LeavingAColumnRunsItsExitWithTheColumnLeftStillSelected)
{
    // The dataset is declared before the data source, the form and the grid, so it is destroyed
    // last and outlives what refers to it.
    db::MemoryDataset lotes;
    lotes.AddField(QStringLiteral("NUMERO_LOTE_FABRICA"), FieldType::String, 20);
    lotes.AddField(QStringLiteral("QUANTIDADE"), FieldType::Float);
    lotes.AddField(QStringLiteral("DATA_VALIDADE"), FieldType::Date);
    lotes.CreateDataSet();
    lotes.Append();
    lotes.Fields(0)->SetAsString(QStringLiteral("L-1"));
    lotes.Post();
    db::DataSource DS_Lotes(&lotes);
    Form form(nullptr, QStringLiteral("TF_Lotes"));
    DBGrid DBGrid2(&form, QStringLiteral("DBGrid2"));
    DBGrid2.SetBounds(0, 0, 300, 120);
    DBGrid2.SetDataSource(&DS_Lotes);
    form.Show();

    QStringList events;
    DBGrid2.OnColExit = [&](Component*) {
        // The name and the index are read during the exit. If the selection had already moved,
        // leaving QUANTIDADE would not match index 1 and the row would stay in Edit.
        events << QStringLiteral("exit %1").arg(DBGrid2.SelectedField()->FieldName());
        // Leaving the quantity posts the row being edited.
        if (DBGrid2.SelectedIndex() == 1 && lotes.State() == DataSetState::Edit)
            lotes.Post();
    };
    DBGrid2.OnColEnter
        = [&](Component*) { events << QStringLiteral("enter %1").arg(DBGrid2.SelectedIndex()); };

    // Moving by code from column 0 to 1 logs the first pair. The dataset is in Browse here, so
    // this exit posts nothing.
    DBGrid2.SetSelectedIndex(1);
    lotes.Edit();
    lotes.Fields(1)->SetAsFloat(12);
    // The person clicks a cell of another column.
    QTableView* view = DBGrid2.view();
    // visualRect answers in viewport coordinates, which is why the events go to the viewport and
    // not to the view itself.
    const QPoint at = view->visualRect(view->model()->index(0, 2)).center();
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        // Qt's buttons argument holds what is still down after the event, so the release passes
        // NoButton.
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Browse shows that the click alone ran the exit, whose handler posted the 12.
    EXPECT_EQ(lotes.State(), DataSetState::Browse);
    // Column 2 is the last, so the next one wraps round to 0.
    DBGrid2.SelectNextColumn();
    EXPECT_EQ(events.join(QStringLiteral(", ")).toStdString(),
        "exit NUMERO_LOTE_FABRICA, enter 1, exit QUANTIDADE, enter 2, exit DATA_VALIDADE, enter 0");
    // Selecting the column already selected leaves nothing.
    DBGrid2.SetSelectedIndex(0);
    // Three moves of two events each make 6, and the count must not grow.
    EXPECT_EQ(events.size(), 6);
}

} // namespace

// The alignment is read back through the model's header data, which is where the header view looks
// for it.
TEST(DBGridColumns, TitleAlignmentPlacesTheCaptionInItsHeaderCell)
{
    db::MemoryDataset historico;
    historico.AddField(QStringLiteral("DATA"), FieldType::Date);
    historico.AddField(QStringLiteral("VALOR"), FieldType::Float);
    historico.CreateDataSet();
    db::DataSource DS_Historico(&historico);
    Form form(nullptr, QStringLiteral("TF_Historico"));
    DBGrid DBGrid1(&form, QStringLiteral("DBGrid1"));
    DBGrid1.SetDataSource(&DS_Historico);
    DBGrid1.AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    DBGrid1.AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    DBGrid1.Columns(0)->SetTitleAlignment(taCenter);
    DBGrid1.Columns(1)->SetTitleAlignment(taRightJustify);

    const QAbstractItemModel* model = DBGrid1.view()->model();
    const auto alinhamento = [&](int coluna) {
        return model->headerData(coluna, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // The title setting decides the horizontal part alone; the vertical centring is added to it.
    EXPECT_EQ(alinhamento(0), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(alinhamento(1), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(DBGrid1.Columns(0)->TitleAlignment(), taCenter);
    // A column left alone keeps the header's own alignment.
    DBGrid1.AddColumn(QStringLiteral("DATA"), QStringLiteral("Outra"));
    // Index 2 is the new column, a second one over DATA. An invalid variant makes the header view
    // fall back to its default, so centring column 0 must not leak into it by field name.
    EXPECT_FALSE(model->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
}
