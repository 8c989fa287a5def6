#pragma once

// Helpers forms call to lock or unlock their editors as a whole, to bring a control into view, to
// lay out a row of buttons, to export a grid to a spreadsheet file, and to handle their datasets.
//
// Control kinds are recognised by the original class names the controls carry (ClassName), and a
// kind also matches its descendants in the original class tree (a TDBEdit is a TCustomEdit, a TBitBtn
// a TButton); a control of a class name unknown here takes the kind of the platform control it is
// built on. Editable is clWindow, locked clMenu. Locking never disables an editor, so its text can
// still be read and copied, except for a control that has no read-only state, which is disabled so
// that a locked screen can never be edited.

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"

namespace ui {
class DBEdit;
class Grid;
} // namespace ui

// A query that is a component of its form (class name TQuery), so that the form owns it and
// FechaQueries finds it among the form's components. Its dataset name is its component name.
//
//     OwnedQuery Q_Nota_Entrada {this, "Q_Nota_Entrada"};     // on kDataBase
class OwnedQuery : public db::Query, public ui::Component {
public:
    OwnedQuery(ui::Component* owner, const QString& name,
        const QString& databaseName = QString::fromLatin1(kDataBase));

    using ui::Component::Name;
    void SetName(const QString& name);
};

// Walks the container's children (windowed controls with children first, recursively): TEdit and
// TDBEdit become read-only (not `habilita`), other edits and the recognised buttons, choices, date,
// lookup, number editors and grids are enabled or disabled.
void HabilitaControles(ui::Control* container, bool habilita);
// Walks the container; a windowed control with two or more children is walked, one with a single
// child is taken as one control. Editors switch through HabilitaEdicaoCampo; buttons, check boxes and
// radio groups are enabled with mode 1.
void HabilitaEdicaoControles(ui::Control* container, int modo);
// Switches one editor of exactly one of the recognised classes between editable (mode not 0) and
// locked; descendants and other controls are left alone.
void HabilitaEdicaoCampo(ui::Control* controle, int modo);
void HabilitaCampo(ui::Control* controle, bool editavel);
// Shows the control's tab sheets and gives the focus to each focusable control on its chain of
// parents, from the outermost down to the control itself.
void FocaControle(ui::Control* controle);
// Places the container's controls from the left edge in the order of their Tag (0, 1, ...); hidden
// controls leave no gap and controls with other tags keep their position.
void ReposicionaBotoesToolBar(ui::Control* barra);
// Enables the data-aware edit of a deferred amount and colours it clWindow when the deferral flag is
// 1; otherwise disables it, sets its field to 0 and colours it clMenu. A flag of -1 with a code
// is first read as DIFERIMENTO of that tax-situation code; a code without a row is a conversion
// error (text::ConvertError).
void HabilitaCampoDiferimento(const QString& codigo, ui::DBEdit* edit, int diferimento);
// Asks for a file (SelecionaArquivoExportacao) and writes into it every row of the grid's view in
// view order (sorted, filtered) under the captions of its visible columns in their order, with
// typed cells in the columns' display formats; then tells that the export is done. Nothing happens
// without a file; an extension other than .xlsx or .xls (both written as XLSX) throws sys::Error
// "Extensão de arquivo não suportada!", as does a file that cannot be written.
void ExportaGridExcel(ui::Grid* grid);
// Asks for the file to export a grid to: empty when cancelled or when an existing file may not be
// replaced. A name typed without extension gets ".xlsx".
void SelecionaArquivoExportacao(QString& arquivo);
// Closes and reopens the dataset and returns to the current record when it still exists.
void ReabreDataSet(db::Dataset& dataset, const QString& texto = {});
// True when the current record of the query was changed (edit: a field's text differs from its old
// text; insert: a field is not null; blobs and memos: marked modified).
bool RegistroAlterado(const db::Dataset* query);
// Closes every open query component (OwnedQuery or any other db::Query that is a component) owned
// by the form; other datasets are left alone.
void FechaQueries(ui::Component* form);
