/*
 * Works on a form's controls and datasets: locks and unlocks entry fields, moves the focus, lays
 * out toolbar buttons, reopens datasets, detects unsaved changes and exports a grid to a
 * spreadsheet. The container-wide locking routines walk the children, find each control's class
 * and ancestors through Linhagem, and choose between read-only and disabled. The export goes from
 * ExportaGridExcel, which asks for the file, to GravaGrid, which prepares each visible column's
 * format once and then writes the rows in the grid's order. Calls share only constant tables.
 */
#include "frame/U_NORVA_Controles.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/sys/DatasetXlsx.h"
#include "platform/sys/Error.h"
#include "platform/sys/Files.h"
#include "platform/sys/Xlsx.h"
#include "platform/text/Format.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"

namespace {

using ui::Control;

// The original class tree of the controls the helpers recognise: each class with its ancestors.
const QHash<QString, QStringList>& Ancestrais()
{
    // Each entry lists all the ancestors, not just the parent, because Linhagem makes a single
    // lookup and does not climb: TBitBtn names both TButton and TCustomButton. An entry with an
    // empty list still matters, since it marks the class as known and keeps ClasseBase from being
    // asked.
    static const QHash<QString, QStringList> tabela = {
        { "TEdit", { "TCustomEdit" } },
        { "TDBEdit", { "TCustomMaskEdit", "TCustomEdit" } },
        { "TMaskEdit", { "TCustomMaskEdit", "TCustomEdit" } },
        { "TMemo", { "TCustomMemo", "TCustomEdit" } },
        { "TDBMemo", { "TCustomMemo", "TCustomEdit" } },
        { "TRichEdit", { "TCustomRichEdit", "TCustomMemo", "TCustomEdit" } },
        { "TDBDateEdit", { "TCustomDateEdit", "TCustomComboEdit", "TCustomMaskEdit", "TCustomEdit" } },
        { "TButton", { "TCustomButton" } },
        { "TBitBtn", { "TButton", "TCustomButton" } },
        { "TSpeedButton", {} },
        { "TToolButton", {} },
        { "TRadioGroup", { "TCustomRadioGroup" } },
        { "TDBRadioGroup", { "TCustomRadioGroup" } },
        { "TCheckBox", { "TCustomCheckBox" } },
        { "TDBCheckBox", { "TCustomCheckBox" } },
        { "TRadioButton", {} },
        { "TComboBox", { "TCustomComboBox" } },
        { "TDBComboBox", { "TCustomComboBox" } },
        { "TDBLookupComboBox", {} },
        { "TDateTimePicker", {} },
        { "TcxRadioGroup", {} },
        { "TcxDBRadioGroup", {} },
        { "TcxDateEdit", {} },
        { "TcxDBDateEdit", {} },
        { "TcxDBCalcEdit", {} },
        { "TcxDBCurrencyEdit", {} },
        { "TcxDBSpinEdit", {} },
        { "TcxDBMemo", {} },
        { "TcxDBCheckBox", {} },
        { "TcxGrid", {} },
        { "TPanel", {} },
        { "TGroupBox", {} },
        { "TTabSheet", {} },
        { "TPageControl", {} },
        { "TLabel", {} },
        { "TBevel", {} },
        { "TToolBar", {} },
    };
    return tabela;
}

// The class a control of an unknown class name is built on.
QString ClasseBase(const Control* c)
{
    // The first match wins, so a type that derives from another one in this chain must be tested
    // before it.
    if (dynamic_cast<const ui::Memo*>(c))
        return QStringLiteral("TMemo");
    if (dynamic_cast<const ui::MaskEdit*>(c))
        return QStringLiteral("TMaskEdit");
    if (dynamic_cast<const ui::Edit*>(c))
        return QStringLiteral("TEdit");
    if (dynamic_cast<const ui::ToolButton*>(c))
        return QStringLiteral("TToolButton");
    if (dynamic_cast<const ui::SpeedButton*>(c))
        return QStringLiteral("TSpeedButton");
    if (dynamic_cast<const ui::BitBtn*>(c))
        return QStringLiteral("TBitBtn");
    if (dynamic_cast<const ui::Button*>(c))
        return QStringLiteral("TButton");
    if (dynamic_cast<const ui::CheckBox*>(c))
        return QStringLiteral("TCheckBox");
    if (dynamic_cast<const ui::RadioGroup*>(c))
        return QStringLiteral("TRadioGroup");
    if (dynamic_cast<const ui::ComboBox*>(c))
        return QStringLiteral("TComboBox");
    return {};
}

// The control's class followed by its ancestors.
QStringList Linhagem(const Control* c)
{
    // A class missing from the table takes the lineage of the type it is built on: a "TMeuEdit"
    // built on ui::Edit gives TMeuEdit, TEdit, TCustomEdit. With no known base the list holds the
    // class name alone.
    const auto& tabela = Ancestrais();
    QString classe = c->ClassName();
    QStringList linhagem { classe };
    if (!tabela.contains(classe)) {
        classe = ClasseBase(c);
        if (classe.isEmpty())
            return linhagem;
        linhagem << classe;
    }
    return linhagem + tabela.value(classe);
}

bool EhDoTipo(const QStringList& linhagem, std::initializer_list<const char*> tipos)
{
    // Compares whole names with case, against the class itself and its ancestors, so one ancestor
    // name covers a family of controls.
    return std::any_of(
        tipos.begin(), tipos.end(), [&](const char* t) { return linhagem.contains(QLatin1String(t)); });
}

// Sets the read-only state; false for a control that has none.
bool DefineSomenteLeitura(Control* c, bool somenteLeitura)
{
    // Goes by the C++ type and not by the class name, so it also serves controls whose class name
    // is not in the table.
    if (auto* e = dynamic_cast<ui::Edit*>(c))
        e->SetReadOnly(somenteLeitura);
    else if (auto* m = dynamic_cast<ui::Memo*>(c))
        m->SetReadOnly(somenteLeitura);
    else if (auto* b = dynamic_cast<ui::CheckBox*>(c))
        b->SetReadOnly(somenteLeitura);
    else if (auto* g = dynamic_cast<ui::RadioGroup*>(c))
        g->SetReadOnly(somenteLeitura);
    else
        return false;
    return true;
}

// Locks without disabling where the control can be read-only; disables it otherwise.
void Trava(Control* c, bool travado)
{
    // For a control that can be read-only, the enabled state is not touched in either direction;
    // unlocking one that was disabled elsewhere also needs SetEnabled(true).
    if (!DefineSomenteLeitura(c, travado))
        c->SetEnabled(!travado);
}

// A number picture of the grids ("0" digit, "#" optional digit, "." point, "," before the point for
// thousand grouping, "E+"/"E-", quoted literals, up to three sections) as a spreadsheet number
// format: grouping written as "#,##0", literals quoted, an empty section taking the first one (as
// the grid shows it; a spreadsheet would hide the value).
QString FormatoNumeroPlanilha(const QString& mascara)
{
    // The first pass only splits the picture at ";" outside quotes. The quotes stay in the
    // sections for the second pass, so "0;'a;b'" gives two sections, 0 and 'a;b'.
    QStringList secoes { QString() };
    QChar aspa;
    for (const QChar c : mascara) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u';') {
            secoes << QString();
            continue;
        }
        secoes.last() += c;
    }
    QStringList saidas;
    for (const QString& secao : secoes) {
        QString saida;
        QString literal;
        QString inteiros;
        qsizetype posicaoInteiros = -1;
        bool agrupa = false;
        bool ponto = false;
        bool expoente = false;
        // Literal characters are gathered and written as one quoted run just before the next
        // digit, point or exponent, and once more at the end of the section.
        const auto fechaLiteral = [&] {
            if (literal.isEmpty())
                return;
            // A double quote inside a literal closes the run, is written escaped, and opens a new
            // run: a"b becomes "a"\""b".
            saida += u'"' + QString(literal).replace(u'"', QStringLiteral("\"\\\"\"")) + u'"';
            literal.clear();
        };
        for (qsizetype i = 0; i < secao.size(); ++i) {
            const QChar c = secao[i];
            if (c == u'\'' || c == u'"') {
                // A quote that is never closed takes the rest of the section as literal. Setting i
                // to the end position makes the loop skip the closing quote.
                qsizetype fim = secao.indexOf(c, i + 1);
                if (fim < 0)
                    fim = secao.size();
                literal += secao.mid(i + 1, fim - i - 1);
                i = fim;
            } else if (c == u',' && !ponto && !expoente) {
                // The comma is only remembered, since its place in the output depends on how many
                // integer digits follow; a comma after the point is kept as a literal.
                agrupa = true;
            } else if ((c == u'E' || c == u'e') && i + 1 < secao.size()
                && (secao[i + 1] == u'+' || secao[i + 1] == u'-')) {
                fechaLiteral();
                saida += u'E';
                saida += secao[++i];
                expoente = true;
            } else if (c == u'0' || c == u'#') {
                fechaLiteral();
                if (ponto || expoente) {
                    saida += c;
                } else {
                    // Integer digits are held back, and their place in the output is noted, until
                    // the whole section is read and the grouping is known.
                    if (posicaoInteiros < 0)
                        posicaoInteiros = saida.size();
                    inteiros += c;
                }
            } else if (c == u'.' && !ponto && !expoente) {
                fechaLiteral();
                if (posicaoInteiros < 0)
                    posicaoInteiros = saida.size();
                saida += c;
                ponto = true;
            } else {
                literal += c;
            }
        }
        fechaLiteral();
        if (agrupa && !inteiros.isEmpty()) {
            // Grouping needs at least four digit places. For ",0.00" the held digits "0" become
            // "###0", then "#,##0", and are put in front of ".00" to give "#,##0.00".
            inteiros = inteiros.rightJustified(4, u'#');
            inteiros.insert(inteiros.size() - 3, u',');
        }
        if (posicaoInteiros >= 0)
            saida.insert(posicaoInteiros, inteiros);
        saidas << saida;
    }
    // Starts at the second section, so an empty picture stays an empty format.
    for (qsizetype i = 1; i < saidas.size(); ++i) {
        if (saidas[i].isEmpty())
            saidas[i] = saidas[0];
    }
    return saidas.join(u';');
}

// A date picture of the grids as a spreadsheet date format: minutes "n" become "m" and quoted
// literals take double quotes.
QString FormatoDataPlanilha(const QString& mascara)
{
    QString saida;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == u'\'' || c == u'"') {
            // As in the number pictures, an unclosed quote runs to the end. Double quotes inside
            // the literal are dropped, because they would end the quoted text early.
            qsizetype fim = mascara.indexOf(c, i + 1);
            if (fim < 0)
                fim = mascara.size();
            saida += u'"' + mascara.mid(i + 1, fim - i - 1).remove(u'"') + u'"';
            i = fim;
        } else if (c == u'n' || c == u'N') {
            // Spreadsheets read "m" next to hours as minutes, so "dd/mm/yyyy hh:nn" becomes
            // "dd/mm/yyyy hh:mm" without clashing with the month.
            saida += u'm';
        } else {
            saida += c;
        }
    }
    return saida;
}

// One column of the export: its field and the spreadsheet format of its cells.
struct ColunaExportada {
    const ui::GridDBColumn* coluna;
    // Null for a column without a field. Both pointers are borrowed, so the grid and its dataset
    // must outlive this record.
    const db::Field* campo;
    QString formato;
};

ColunaExportada PreparaColuna(const ui::GridDBColumn* coluna)
{
    const db::Field* campo = coluna->Field();
    ColunaExportada c { coluna, campo, {} };
    if (campo == nullptr)
        return c;
    // The column's own picture wins over the field's. For types other than numbers and dates the
    // picture is not used and the format stays empty.
    const QString mascara
        = coluna->DisplayFormat().isEmpty() ? campo->DisplayFormat() : coluna->DisplayFormat();
    switch (campo->DataType()) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        c.formato = FormatoNumeroPlanilha(mascara);
        break;
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        c.formato = FormatoDataPlanilha(mascara);
        break;
    default:
        break;
    }
    return c;
}

sys::Cell Celula(const ColunaExportada& c, const QVariant& valor)
{
    // A null gives a blank cell, not a zero or a zero date.
    if (c.campo == nullptr || valor.isNull())
        return {};
    switch (c.campo->DataType()) {
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::BCD:
        return sys::Cell::number(valor.toDouble(), c.formato);
    case db::FieldType::Date:
        return sys::Cell::date(valor.toDate(), c.formato);
    case db::FieldType::DateTime:
        return sys::Cell::dateTime(valor.toDateTime(), c.formato);
    default:
        return sys::cellForField(*c.campo, valor);
    }
}

// The grid's view into the file: a header of the visible columns' captions, then its rows.
void GravaGrid(const ui::Grid& grid, const QString& arquivo)
{
    const ui::GridDBTableView* view = grid.ActiveView();
    std::vector<ColunaExportada> colunas;
    QStringList cabecalho;
    // Hidden columns are left out of both lists, which keeps a caption and its column at the same
    // index. Without an active view both stay empty and the sheet is still written.
    for (int i = 0; view != nullptr && i < view->ColumnCount(); ++i) {
        const ui::GridDBColumn* coluna = view->Columns(i);
        if (!coluna->Visible())
            continue;
        colunas.push_back(PreparaColuna(coluna));
        cabecalho << coluna->Caption();
    }
    sys::XlsxWriter planilha(arquivo);
    planilha.addSheet(QStringLiteral("Planilha1"), cabecalho);
    // One row buffer serves the whole file, so each branch below has to set all its cells or
    // values of the previous row would remain.
    sys::Row linha(colunas.size());
    // Every row as the grid shows it with all groups expanded: a group row as its text in the first
    // cell, a data row with the values of its record.
    if (view != nullptr) {
        view->walkExpanded([&](const ui::GridRowInfo& info, const QString& textoGrupo) {
            if (info.Kind == ui::GridRowKind::Group) {
                // Clears the data of the row before. The group's text is then indented by three
                // spaces per level: level 2 gets six.
                std::fill(linha.begin(), linha.end(), sys::Cell());
                if (!linha.empty())
                    linha[0] = sys::Cell::text(QString(info.Level * 3, QLatin1Char(' ')) + textoGrupo);
            } else if (info.Kind == ui::GridRowKind::Data) {
                for (std::size_t c = 0; c < colunas.size(); ++c) {
                    // The value is fetched by the row's record index, not from the field's current
                    // value, which belongs to the dataset's current record.
                    const db::Field* campo = colunas[c].campo;
                    linha[c] = Celula(colunas[c],
                        campo ? campo->DataSet()->RowValue(info.RecordIndex, campo->Index()) : QVariant());
                }
            } else {
                // Rows that are neither group nor data are skipped before addRow.
                return;
            }
            planilha.addRow(linha);
        });
    }
    planilha.close();
}

// A variant as an integer the way the original platform converts it; a null or a text that is no
// number cannot be converted.
int VarianteInteiro(const QVariant& valor)
{
    // A null leaves ok false and so takes the error path. The limit applies to the absolute value,
    // so the accepted range is -2147483647 to 2147483647, and the cast below cannot overflow.
    bool ok = false;
    const double numero = valor.isNull() ? 0 : valor.toDouble(&ok);
    if (!ok || !std::isfinite(numero) || std::abs(numero) > 2147483647.0)
        throw text::ConvertError(
            QStringLiteral("Não foi possível converter variant do tipo (%1) para o tipo (Integer)")
                .arg(valor.isNull() ? QStringLiteral("Null") : QString::fromLatin1(valor.typeName()))
                .toStdString());
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(numero));
}

} // namespace

// Is a query and a component at once, so a form can list it among its components, where
// FechaQueries finds it. Each base keeps its own name; the component's is set by its constructor
// and the query's in the body.
OwnedQuery::OwnedQuery(ui::Component* owner, const QString& name, const QString& databaseName)
    : db::Query(databaseName)
    , ui::Component(owner, name, QStringLiteral("TQuery"))
{
    db::Query::SetName(name);
}

// Sets both names together; setting one base's name alone would leave the two different.
void OwnedQuery::SetName(const QString& name)
{
    ui::Component::SetName(name);
    db::Query::SetName(name);
}

// Enters containers at any depth and then tests the container itself too, so a listed control that
// has children is also switched.
void HabilitaControles(ui::Control* container, bool habilita)
{
    if (container == nullptr)
        return;
    for (Control* c : container->children()) {
        if (c->windowed() && c->ControlCount() > 0)
            HabilitaControles(c, habilita);
        const QStringList linhagem = Linhagem(c);
        // Must come before the TCustomEdit test, because both classes have that ancestor: plain
        // edits become read-only, while memos, mask edits and other edits are disabled.
        if (EhDoTipo(linhagem, { "TEdit", "TDBEdit" }))
            Trava(c, !habilita);
        else if (EhDoTipo(linhagem,
                     { "TCustomEdit", "TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox",
                         "TDBCheckBox", "TcxRadioGroup", "TcxDBRadioGroup", "TcxDateEdit", "TcxDBDateEdit",
                         "TDBLookupComboBox", "TcxDBCurrencyEdit", "TcxGrid", "TcxDBCheckBox",
                         "TcxDBSpinEdit" }))
            c->SetEnabled(habilita);
    }
}

// Mode 0 locks the fields and any other value opens them, but buttons, check boxes and most radio
// groups are enabled in mode 1 only. In mode 2, for example, a TDBEdit can be edited while a
// TButton is disabled.
void HabilitaEdicaoControles(ui::Control* container, int modo)
{
    if (container == nullptr)
        return;
    for (Control* c : container->children()) {
        // Only a control with two or more children is treated as a container, and it is not tested
        // itself. One with a single child is judged by its own class and its child is not visited.
        if (c->windowed() && c->ControlCount() >= 2) {
            HabilitaEdicaoControles(c, modo);
            continue;
        }
        const QStringList linhagem = Linhagem(c);
        if (EhDoTipo(linhagem, { "TEdit", "TDBEdit", "TCustomEdit" }))
            HabilitaEdicaoCampo(c, modo);
        else if (EhDoTipo(linhagem,
                     { "TButton", "TSpeedButton", "TCustomRadioGroup", "TCheckBox", "TDBCheckBox",
                         "TcxRadioGroup" }))
            c->SetEnabled(modo == 1);
        else if (EhDoTipo(linhagem, { "TcxDBRadioGroup" }))
            Trava(c, modo == 0);
        else if (EhDoTipo(linhagem,
                     { "TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit", "TDBComboBox" }))
            HabilitaEdicaoCampo(c, modo);
    }
}

// Sets lock, Tab stop and colour of one field. It goes by the exact class name and not by the
// lineage, so a class outside the two sets, TMaskEdit for instance, is left unchanged even when
// HabilitaEdicaoControles passes it on. TcxDBMemo is handled apart and keeps its Tab stop.
void HabilitaEdicaoCampo(ui::Control* controle, int modo)
{
    if (controle == nullptr)
        return;
    static const QSet<QString> comoEdit = { "TEdit", "TDBEdit", "TcxDateEdit", "TcxDBDateEdit",
        "TcxDBCalcEdit", "TDBLookupComboBox", "TDBDateEdit", "TDBComboBox" };
    static const QSet<QString> memos = { "TMemo", "TDBMemo" };
    const QString& classe = controle->ClassName();
    const bool editavel = modo != 0;
    if (classe == QLatin1String("TcxDBMemo")) {
        Trava(controle, !editavel);
        controle->SetColor(editavel ? ui::clWindow : ui::clMenu);
        return;
    }
    const bool memo = memos.contains(classe);
    if (!memo && !comoEdit.contains(classe))
        return;
    if (editavel) {
        // Both steps are needed: the control may have been disabled or made read-only, and
        // clearing one state does not clear the other.
        controle->SetEnabled(true);
        DefineSomenteLeitura(controle, false);
        controle->SetTabStop(true);
        controle->SetColor(ui::clWindow);
    } else {
        Trava(controle, true);
        // A locked memo stays on the Tab key's way so that its text can be scrolled and read.
        controle->SetTabStop(memo);
        controle->SetColor(ui::clMenu);
    }
}

void HabilitaCampo(ui::Control* controle, bool editavel)
{
    HabilitaEdicaoCampo(controle, editavel ? 1 : 0);
}

// Collects the control and its parents up to, but not including, the form, then goes from the
// outermost inwards. For an edit on a tab sheet, the page control comes first, then the sheet,
// then the edit, so the last SetFocus is the edit's own. A null control gives an empty chain and
// nothing happens.
void FocaControle(ui::Control* controle)
{
    std::vector<Control*> cadeia;
    for (Control* c = controle; c != nullptr && dynamic_cast<ui::Form*>(c) == nullptr; c = c->Parent())
        cadeia.push_back(c);
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        Control* c = *it;
        // The page is brought to the front before the controls on it are tried, since a control on
        // a hidden page cannot take the focus.
        if (auto* pagina = dynamic_cast<ui::TabSheet*>(c); pagina && pagina->pageControl())
            pagina->pageControl()->SetActivePage(pagina);
        if (c->CanFocus())
            c->SetFocus();
    }
}

// The Tag is the button's position, counted from 0. Tags from 0 up to one less than the number of
// controls are looked up; on a repeated tag only the first control is moved, and one outside the
// range stays where it is.
void ReposicionaBotoesToolBar(ui::Control* barra)
{
    if (barra == nullptr)
        return;
    const std::vector<Control*> controles = barra->children();
    int esquerda = 0;
    for (int tag = 0; tag < int(controles.size()); ++tag) {
        const auto achado = std::find_if(
            controles.begin(), controles.end(), [tag](const Control* c) { return c->Tag() == tag; });
        // A hidden button takes no space: with widths 20, 30 and 25 and the second hidden, the
        // third starts at 20.
        if (achado == controles.end() || !(*achado)->Visible())
            continue;
        (*achado)->SetLeft(esquerda);
        esquerda += (*achado)->Width();
    }
}

// An empty name is the signal to stop, given both when the dialog is cancelled and when the user
// declines to replace an existing file.
void SelecionaArquivoExportacao(QString& arquivo)
{
    ui::FileDialogOptions opcoes;
    opcoes.title = QStringLiteral("Exportar dados do grid");
    opcoes.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    opcoes.defaultExt = QStringLiteral("xlsx");
    arquivo = ui::SaveFileDialog(opcoes);
    if (arquivo.isEmpty())
        return;
    if (sys::fileExists(arquivo)
        && ui::MessageDlg(
               QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::mtConfirmation, ui::mbYesNo)
            == ui::mrNo)
        arquivo.clear();
}

void ReabreDataSet(db::Dataset& dataset, const QString&)
{
    // The bookmark has to be taken before Close. After reopening, the row may be gone, so the
    // bookmark is tested first; if it does not hold, the position is the one Open left.
    const db::Bookmark marcador = dataset.GetBookmark();
    dataset.Close();
    dataset.Open();
    if (!dataset.IsEmpty() && !marcador.isNull() && dataset.BookmarkValid(marcador))
        dataset.GotoBookmark(marcador);
}

// Tells whether the current record holds changes. An empty dataset is still examined in the Insert
// state, because its new record is not among its rows yet.
bool RegistroAlterado(const db::Dataset* query)
{
    if (query == nullptr || !query->Active()
        || (query->IsEmpty() && query->State() != db::DataSetState::Insert))
        return false;
    const db::DataSetState estado = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const db::Field* campo = query->Fields(i);
        // Blob and memo fields go by their Modified flag in whatever state, so their contents are
        // not compared.
        if (campo->DataType() == db::FieldType::Blob || campo->DataType() == db::FieldType::Memo) {
            if (campo->Modified())
                return true;
        } else if (estado == db::DataSetState::Edit) {
            // Compares the texts of the old and new values, so a value changed and then set back
            // does not count as a change.
            if (campo->TextFor(campo->NewValue()) != campo->TextFor(campo->OldValue()))
                return true;
        } else if (estado == db::DataSetState::Insert) {
            // A new record counts as changed as soon as one field is not null, even if a program
            // and not the user filled it in.
            if (!campo->IsNull())
                return true;
        }
    }
    return false;
}

void HabilitaCampoDiferimento(const QString& codigo, ui::DBEdit* edit, int diferimento)
{
    // Here -1 means "look it up". With an empty code it stays -1 and the field is locked like any
    // value other than 1. A code missing from the table gives a null, which VarianteInteiro turns
    // into an exception, even when edit is null.
    if (diferimento == -1 && !codigo.isEmpty())
        diferimento = VarianteInteiro(BuscaValorCampo(QStringLiteral("Norva_fis.Situacao_Tributaria"),
            QStringLiteral("diferimento"), QStringLiteral("codigo_situacao_tributaria"), QString(), codigo));
    if (edit == nullptr)
        return;
    if (diferimento == 1) {
        edit->SetEnabled(true);
        edit->SetColor(ui::clWindow);
        return;
    }
    // Locking also sets the field's value to 0, so this branch changes the record and not just the
    // look of the control.
    edit->SetEnabled(false);
    // Without an open dataset there is no amount to clear.
    if (db::Field* campo = edit->Field())
        campo->SetAsInteger(0);
    edit->SetColor(ui::clMenu);
}

void ExportaGridExcel(ui::Grid* grid)
{
    if (grid == nullptr)
        return;
    QString arquivo;
    SelecionaArquivoExportacao(arquivo);
    if (arquivo.isEmpty())
        return;
    // Upper case makes the test independent of how the extension was typed. It comes before
    // GravaGrid, so a refused name raises the error without a file being started.
    const QString extensao = QStringLiteral(".") + QFileInfo(arquivo).suffix().toUpper();
    if (extensao != QLatin1String(".XLS") && extensao != QLatin1String(".XLSX"))
        throw sys::Error(QStringLiteral("Extensão de arquivo não suportada!"));
    GravaGrid(*grid, arquivo);
    ui::MessageDlg(QStringLiteral("Exportação do grid concluída."), ui::mtInformation, ui::mbOK);
}

// Closes the open queries in the component's own list without destroying them. A listed component
// counts only if it is also a db::Query, as OwnedQuery is; components owned by those components
// are not searched.
void FechaQueries(ui::Component* form)
{
    if (form == nullptr)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        if (auto* query = dynamic_cast<db::Query*>(form->Components(i)); query && query->Active())
            query->Close();
    }
}
