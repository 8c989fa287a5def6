/*
 * Lists the rows of one table in a read-only grid and passes new, change and delete on to a single
 * record form that works on the same MainTable. The constructor sets the SQL, then the grid and
 * the handlers, runs DoCreate and builds the record form last. List and form share the table's
 * current row, so nothing is copied between them. SetCustomForm stands apart: it touches no table
 * and only hands a paper size to the report output.
 */
#include "edoc/documents/LayoutNotaFiscal.h"

#include <QSizeF>

#include "edoc/documents/LayoutNotaFiscalDetalhe.h"
#include "framework/BarraFerramentas.h"
#include "platform/db/Field.h"
#include "platform/report/Output.h"

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(ui::Component* AOwner)
    : TF_EntryGrid5(AOwner, QStringLiteral("TF_LayoutNotaFiscal"))
{
    SetName(QStringLiteral("F_LayoutNotaFiscal"));
    SetCaption(QStringLiteral("Layout Nota Fiscal"));
    SetBounds(0, 0, 560, 420);
    MainTable.SQL().Add("select * from norva_fis.layout_nota_fiscal");
    // Only DESCRICAO is written back; the row is found by the code it had before the edit, so a
    // saved layout keeps its number.
    UPD_MainTable.ModifySQL().Add("update NORVA_FIS.LAYOUT_NOTA_FISCAL");
    UPD_MainTable.ModifySQL().Add("   set DESCRICAO = :DESCRICAO");
    UPD_MainTable.ModifySQL().Add(" where ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable.InsertSQL().Add("insert into NORVA_FIS.LAYOUT_NOTA_FISCAL");
    UPD_MainTable.InsertSQL().Add("  (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)");
    UPD_MainTable.InsertSQL().Add("values");
    UPD_MainTable.InsertSQL().Add("  (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable.DeleteSQL().Add("delete from NORVA_FIS.LAYOUT_NOTA_FISCAL");
    UPD_MainTable.DeleteSQL().Add(" where ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");

    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_MainTable);
    DBGrid1.SetReadOnly(true);
    DBGrid1.AddColumn(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"), QStringLiteral("Código"), 70);
    DBGrid1.AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320);
    DBGrid1.OnDblClick = [this](ui::Component* Sender) { B_AlteraClick(Sender); };
    Grid = &DBGrid1;
    B_Localiza.SetVisible(false);
    B_Print.SetVisible(false);
    // The captions under their glyphs show whole.
    AcomodaBotoesGlifoAcima(Template_Panel1, Panel_TopToolBar, ToolBar1, B_Altera);
    B_Novo.OnClick = ui::bind(this, &TF_LayoutNotaFiscal::B_NovoClick);
    MainTable.OnNewRecord = ui::bind(this, &TF_LayoutNotaFiscal::MainTableNewRecord);
    DoCreate();
    // Built last because its edits bind to this list's DS_MainTable.
    m_detalhe = std::make_unique<TF_LayoutNotaFiscalDetalhe>(*this);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal()
{
    // Released here, while DS_MainTable still exists: the form's edits point at it, and members
    // and base class are destroyed only after this body.
    m_detalhe.reset();
}

void TF_LayoutNotaFiscal::B_NovoClick(ui::Component*)
{
    m_detalhe->NovoRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_AlteraClick(ui::Component*)
{
    m_detalhe->AlteraRegistro(MainTable);
}

void TF_LayoutNotaFiscal::B_ExcluiClick(ui::Component*)
{
    m_detalhe->ExcluiRegistro(MainTable, true, ui::mrNone);
}

// Runs as the new row opens, before anything is saved. The record form shows the code read-only,
// so the number has to be set here.
void TF_LayoutNotaFiscal::MainTableNewRecord(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("ID_LAYOUT_NOTA_FISCAL"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("NORVA_FIS.SQ_LAYOUT_NOTA_FISCAL")));
}

void TF_LayoutNotaFiscal::FormShow(ui::Component* Sender)
{
    // Closing first drops the rows of an earlier showing before the base class does its own work.
    MainTable.Close();
    TF_EntryGrid5::FormShow(Sender);
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int width, int height)
{
    if (report::printerNames().isEmpty())
        return;
    // Centimetres become millimetres: 21 by 30 is passed on as 210 by 300.
    report::setCustomForm(QString(), FormName, QSizeF(width * 10.0, height * 10.0));
}
