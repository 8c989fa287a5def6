// A small data form as the modules write them: a tool bar with two speed buttons, a data-aware
// edit with an exit handler and a grid over a query answered by the scripted server.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QTableView>

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Screenshot.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
namespace sc = db::scripted;

// Saving takes two stages here. Typing and posting change only the query's cached rows, and
// B_GravaClick later turns them into statements through Upd_Fornecedor. The constructor just wires
// controls and SQL; the query is opened by OnShow, so a form can be built before its database has
// a session.
class TF_Fornecedores : public Form {
public:
    db::Query Q_Fornecedor;
    db::UpdateSQL Upd_Fornecedor;
    // Holds the address of Q_Fornecedor, so it must stay declared after the query: members are
    // destroyed in reverse order and the source goes first.
    db::DataSource DS_Fornecedor { &Q_Fornecedor };
    Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    SpeedButton B_Grava { this, QStringLiteral("B_Grava"), &ToolBar1 };
    SpeedButton B_Sair { this, QStringLiteral("B_Sair"), &ToolBar1 };
    DBEdit DBE_Nome { this, QStringLiteral("DBE_Nome") };
    DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };

    // Names the exit handler accepted, in order. A refused name throws before it is appended and
    // leaves no entry.
    QStringList exits;

    explicit TF_Fornecedores(Component* AOwner)
        : Form(AOwner, QStringLiteral("TF_Fornecedores"))
    {
        SetCaption(QStringLiteral("Fornecedores"));
        SetBounds(0, 0, 420, 260);
        Panel_ToolBar.SetAlign(alTop);
        Panel_ToolBar.SetHeight(37);
        Panel_ToolBar.SetColor(clWhite);
        ToolBar1.SetButtonHeight(26);
        B_Grava.SetCaption(QStringLiteral("&Grava"));
        B_Grava.SetWidth(76);
        B_Sair.SetCaption(QStringLiteral("&Sair"));
        B_Sair.SetWidth(76);
        DBE_Nome.SetBounds(10, 45, 200, 21);
        DBGrid1.SetBounds(10, 75, 400, 170);

        Q_Fornecedor.SetName(QStringLiteral("Q_Fornecedor"));
        Q_Fornecedor.SetDatabaseName(QStringLiteral("Data_Base"));
        Q_Fornecedor.SQL().Add(
            QStringLiteral("SELECT CODIGO, NOME FROM NORVA_MAT.FORNECEDOR ORDER BY CODIGO"));
        // With cached updates a Post stays in the query; the server sees nothing until
        // ApplyUpdates runs the update object's SQL.
        Q_Fornecedor.SetCachedUpdates(true);
        Q_Fornecedor.SetUpdateObject(&Upd_Fornecedor);
        // :NOME takes the edited value and :OLD_CODIGO the key as it was before the edit. The
        // parameters are recorded in the order they appear, so the name is 0 and the code is 1.
        Upd_Fornecedor.ModifySQL().Add(
            QStringLiteral("UPDATE NORVA_MAT.FORNECEDOR SET NOME = :NOME WHERE CODIGO = :OLD_CODIGO"));
        DBE_Nome.SetDataSource(&DS_Fornecedor);
        DBE_Nome.SetDataField(QStringLiteral("NOME"));
        DBGrid1.SetDataSource(&DS_Fornecedor);
        DBGrid1.SetReadOnly(true);
        DBGrid1.AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
        DBGrid1.AddColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 250);

        B_Grava.OnClick = bind(this, &TF_Fornecedores::B_GravaClick);
        B_Sair.OnClick = [this](Component*) { Close(); };
        DBE_Nome.OnExit = bind(this, &TF_Fornecedores::DBE_NomeExit);
        // The fixture scripts the server's answers after this form is constructed, so opening the
        // query in the constructor would come too early.
        OnShow = [this](Component*) { Q_Fornecedor.Open(); };
        DoCreate();
    }

    // Reads the field and not the edit, so it relies on the control having written its text to the
    // row before OnExit runs. Two typed spaces trim to an empty name, and the exception is what
    // keeps the focus in the edit.
    void DBE_NomeExit(Component*)
    {
        const QString nome = Q_Fornecedor.FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
        if (nome.isEmpty())
            throw std::runtime_error("Informe o nome do fornecedor!");
        exits << nome;
    }
    // Posts only when a row is in edit state, then sends the cached changes. CommitUpdates must
    // follow ApplyUpdates: it clears the cache of changes already sent, so a second save does not
    // send them again.
    void B_GravaClick(Component*)
    {
        if (Q_Fornecedor.State() == db::DataSetState::Edit)
            Q_Fornecedor.Post();
        Q_Fornecedor.ApplyUpdates();
        Q_Fornecedor.CommitUpdates();
    }
};

// Declaration order carries the lifetimes: the session needs the server, the handler writes to
// errors, and the form comes last so that it is destroyed while the database, host and handler
// still exist.
class DbExampleForm : public ::testing::Test {
protected:
    sc::Server server;
    sc::Connection session { server };
    db::Database database { QStringLiteral("Data_Base") };
    ScriptedHost host;
    QStringList errors;
    ScopedExceptionHandler handler { [this](const std::exception& e) {
        errors << QString::fromUtf8(e.what());
    } };
    TF_Fornecedores form { nullptr };

    void SetUp() override
    {
        host.onFailure = [](const QString& what) { ADD_FAILURE() << what.toStdString(); };
        // Has to come before form.Show(), which opens the query by the database name "Data_Base".
        database.Attach(session);
        // Answers are matched by a fragment of the SQL. The form's SELECT contains this one; its
        // UPDATE has no FROM and gets the separate answer below.
        server.addResult(QStringLiteral("FROM NORVA_MAT.FORNECEDOR"),
            { { QStringLiteral("CODIGO"), db::FieldType::Integer },
                { QStringLiteral("NOME"), db::FieldType::String, 40 } },
            { { 7, QStringLiteral("Frigorífico Sul") }, { 8, QStringLiteral("Granja Norte") },
                { 9, QStringLiteral("Laticínios Leste") } });
        server.addAffected(QStringLiteral("UPDATE NORVA_MAT.FORNECEDOR"), 1);
        form.Show();
    }
    void TearDown() override { EXPECT_NO_THROW(host.verify()); }

    // Moves through the Qt view and not the dataset, so the path from grid to query to edit is
    // what gets tested. Rows count from 0. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void chooseRow(int row)
    {
        auto* view = form.widget()->findChild<QAbstractItemView*>(QStringLiteral("DBGrid1"));
        ASSERT_NE(view, nullptr);
        const QModelIndex index = view->model()->index(row, 0);
        view->setCurrentIndex(index);
        view->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

// Follows one name all the way: row 1 is chosen, the edit shows it, the typed text reaches the row
// when the focus leaves, and the save sends it. The grid shows the new name before anything is
// sent, because it reads the query's cached row.
TEST_F(DbExampleForm, GridRowChosenShowsInTheEditAndTheSaveSendsTheTypedName)
{
    EXPECT_EQ(form.DBGrid1.rowCount(), 3);
    EXPECT_EQ(form.DBGrid1.cellText(2, 1), "Laticínios Leste");
    EXPECT_EQ(form.DBE_Nome.Text(), "Frigorífico Sul");
    chooseRow(1);
    EXPECT_EQ(form.DBE_Nome.Text(), "Granja Norte");

    person::fill(form.DBE_Nome, QStringLiteral("Granja Norte S/A"));
    EXPECT_TRUE(form.exits.isEmpty());
    person::focus(form.DBGrid1);
    EXPECT_EQ(form.exits, QStringList { QStringLiteral("Granja Norte S/A") });
    EXPECT_EQ(form.DBGrid1.cellText(1, 1), "Granja Norte S/A");

    person::click(form.B_Grava);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const auto updates = server.statements(QStringLiteral("UPDATE NORVA_MAT.FORNECEDOR"));
    // One changed row out of three gives one statement. Its key is 8, the code of row 1, which
    // shows that the chosen row was updated and not the first.
    ASSERT_EQ(updates.size(), 1u);
    ASSERT_EQ(updates[0].params.size(), 2u);
    EXPECT_EQ(updates[0].params[0].value.toString(), "Granja Norte S/A");
    EXPECT_EQ(updates[0].params[1].value.toInt(), 8);
}

// Two spaces count as no name, so the handler throws, the error is collected and Tab does not move
// on.
TEST_F(DbExampleForm, ExitHandlerRefusalKeepsTheFocusAndNothingIsSaved)
{
    person::fill(form.DBE_Nome, QStringLiteral("  "));
    person::press(form.DBE_Nome, QStringLiteral("Tab"));
    EXPECT_EQ(form.ActiveControl(), &form.DBE_Nome);
    EXPECT_EQ(errors, QStringList { QStringLiteral("Informe o nome do fornecedor!") });
    EXPECT_TRUE(server.statements(QStringLiteral("UPDATE")).empty());

    // The speed button takes no focus, so the refused exit does not stand in its way.
    person::click(form.B_Sair);
    EXPECT_FALSE(form.Showing());
}

TEST_F(DbExampleForm, PictureShowsTheColumnHeadsAndTheRows)
{
    const test::Screenshot shot = test::screenshot(form, QStringLiteral("fornecedores"));
    ASSERT_EQ(QImage(shot.path).size(), QSize(420, 260));
    // The grid's area below its rows is painted in the window colour.
    EXPECT_EQ(shot.image.pixelColor(400, 75 + 60), toQColor(clWindow));

    // The column heads and a row's cells show their texts, each as wide as the text in its font.
    QTableView* view = form.DBGrid1.view();
    QHeaderView* heads = view->horizontalHeader();
    const struct {
        int column;
        QString head;
        QString lastRow;
    } columns[] = {
        { 0, QStringLiteral("Código"), QStringLiteral("9") },
        { 1, QStringLiteral("Nome"), QStringLiteral("Laticínios Leste") },
    };
    for (const auto& c : columns) {
        // Drops 3 pixels on every side, hence 6 from the width and height, so that the section's
        // border is not measured as ink.
        const QRect head(heads->sectionViewportPosition(c.column) + 3, 3, heads->sectionSize(c.column) - 6,
            heads->height() - 6);
        EXPECT_NEAR(shot.ink(shot.areaOf(*heads->viewport(), head)).width(),
            heads->fontMetrics().horizontalAdvance(c.head), 3)
            << c.head.toStdString();
        const QRect cell = view->visualRect(view->model()->index(2, c.column)).adjusted(1, 1, -1, -1);
        // The ink may differ from the font's advance by up to 3 pixels, since an advance includes
        // the blank space around the glyphs. A text cut short by its column would fall outside
        // that.
        EXPECT_NEAR(shot.ink(shot.areaOf(*view->viewport(), cell)).width(),
            view->fontMetrics().horizontalAdvance(c.lastRow), 3)
            << c.lastRow.toStdString();
        // Below the last row the grid is empty.
        EXPECT_TRUE(
            shot.ink(shot.areaOf(*view->viewport(), cell.translated(0, 2 * cell.height()))).isEmpty());
    }
}

} // namespace
