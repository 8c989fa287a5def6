// The control grid of the filter's criterion rows: the controls stand in the current row's panel,
// the other panels show their rows, a click on one makes it current.

#include "platform/ui/DbCtrlGrid.h"

#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace ui;
using db::FieldType;

class Criterios : public ::testing::Test {
protected:
    void SetUp() override
    {
        criterios.AddField(QStringLiteral("CAMPO"), FieldType::String, 30);
        criterios.AddField(QStringLiteral("VALOR1"), FieldType::String, 30);
        criterios.CreateDataSet();
        for (const auto& [campo, valor] :
            { std::pair { "NOTA", "100" }, { "FORNECEDOR", "Granja" }, { "EMISSAO", "01/03/2025" } })
            add(campo, valor);
        criterios.First();
        form.SetBounds(0, 0, 400, 300);
        DBCtrlGrid1.SetBounds(0, 0, 300, 60);
        DBCtrlGrid1.SetRowCount(2);
        DBCtrlGrid1.SetDataSource(&DS_Criterio);
        DBEdit1.SetBounds(5, 4, 120, 21);
        DBEdit1.SetDataSource(&DS_Criterio);
        DBEdit1.SetDataField(QStringLiteral("CAMPO"));
        DBEdit2.SetBounds(130, 4, 120, 21);
        DBEdit2.SetDataSource(&DS_Criterio);
        DBEdit2.SetDataField(QStringLiteral("VALOR1"));
        form.Show();
    }

    void add(const char* campo, const char* valor)
    {
        criterios.Append();
        criterios.Fields(0)->SetAsString(QString::fromLatin1(campo));
        criterios.Fields(1)->SetAsString(QString::fromLatin1(valor));
        criterios.Post();
    }

    std::string panels() const
    {
        QStringList shown;
        for (int panel = 0; panel < DBCtrlGrid1.RowCount(); ++panel)
            shown << DBCtrlGrid1.panelText(panel, DBEdit1) + QLatin1Char('=')
                    + DBCtrlGrid1.panelText(panel, DBEdit2);
        return shown.join(QStringLiteral(" | ")).toStdString();
    }

    db::MemoryDataset criterios;
    db::DataSource DS_Criterio { &criterios };
    Form form { nullptr, QStringLiteral("TF_FiltroGlobal2") };
    DBCtrlGrid DBCtrlGrid1 { &form, QStringLiteral("DBCtrlGrid1") };
    DBEdit DBEdit1 { &form, QStringLiteral("DBEdit1"), &DBCtrlGrid1 };
    DBEdit DBEdit2 { &form, QStringLiteral("DBEdit2"), &DBCtrlGrid1 };
};

TEST_F(Criterios, TheControlsStandInTheCurrentRowsPanelAndTheOthersShowTheirRows)
{
    EXPECT_EQ(DBCtrlGrid1.ClassName(), "TDBCtrlGrid");
    EXPECT_EQ(DBCtrlGrid1.PanelHeight(), 30);
    EXPECT_EQ(panels(), "NOTA=100 | FORNECEDOR=Granja");
    EXPECT_EQ(DBCtrlGrid1.PanelIndex(), 0);
    EXPECT_EQ(DBEdit1.widget()->parentWidget()->geometry().top(), 0);

    // A click on the second panel makes its row current; the controls move there.
    DBCtrlGrid1.clickPanel(1);
    EXPECT_EQ(criterios.RecNo(), 2);
    EXPECT_EQ(DBCtrlGrid1.PanelIndex(), 1);
    EXPECT_EQ(DBEdit1.widget()->parentWidget()->geometry().top(), 30);
    EXPECT_EQ(DBEdit1.Text(), "FORNECEDOR");

    // The person types into the current panel; the panels scroll to keep the current row in view.
    person::fill(DBEdit2, QStringLiteral("Frigorífico"));
    person::focus(DBEdit1);
    criterios.Next();
    EXPECT_EQ(DBCtrlGrid1.TopRecord(), 1);
    EXPECT_EQ(panels(), "FORNECEDOR=Frigorífico | EMISSAO=01/03/2025");
    add("VALOR", "10,00");
    EXPECT_EQ(panels(), "EMISSAO=01/03/2025 | VALOR=10,00");
    criterios.First();
    EXPECT_EQ(DBCtrlGrid1.TopRecord(), 0);
    // A click past the rows does nothing.
    criterios.Delete();
    criterios.Delete();
    criterios.Delete();
    DBCtrlGrid1.clickPanel(1);
    EXPECT_EQ(panels(), "VALOR=10,00 | =");
    EXPECT_EQ(criterios.RecNo(), 1);
}

} // namespace
