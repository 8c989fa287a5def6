#include "frame/U_NORVA_Controles.h"

#include <algorithm>

#include <QHash>
#include <QSet>

#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

using ui::Control;

// The original class tree of the controls the helpers recognise: each class with its ancestors.
const QHash<QString, QStringList>& Ancestrais()
{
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
    return std::any_of(
        tipos.begin(), tipos.end(), [&](const char* t) { return linhagem.contains(QLatin1String(t)); });
}

// Sets the read-only state; false for a control that has none.
bool DefineSomenteLeitura(Control* c, bool somenteLeitura)
{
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
    if (!DefineSomenteLeitura(c, travado))
        c->SetEnabled(!travado);
}

} // namespace

void HabilitaControles(ui::Control* container, bool habilita)
{
    if (container == nullptr)
        return;
    for (Control* c : container->children()) {
        if (c->windowed() && c->ControlCount() > 0)
            HabilitaControles(c, habilita);
        const QStringList linhagem = Linhagem(c);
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

void HabilitaEdicaoControles(ui::Control* container, int modo)
{
    if (container == nullptr)
        return;
    for (Control* c : container->children()) {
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

void FocaControle(ui::Control* controle)
{
    std::vector<Control*> cadeia;
    for (Control* c = controle; c != nullptr && dynamic_cast<ui::Form*>(c) == nullptr; c = c->Parent())
        cadeia.push_back(c);
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it) {
        Control* c = *it;
        if (auto* pagina = dynamic_cast<ui::TabSheet*>(c); pagina && pagina->pageControl())
            pagina->pageControl()->SetActivePage(pagina);
        if (c->CanFocus())
            c->SetFocus();
    }
}

void ReposicionaBotoesToolBar(ui::Control* barra)
{
    if (barra == nullptr)
        return;
    const std::vector<Control*> controles = barra->children();
    int esquerda = 0;
    for (int tag = 0; tag < int(controles.size()); ++tag) {
        const auto achado = std::find_if(
            controles.begin(), controles.end(), [tag](const Control* c) { return c->Tag() == tag; });
        if (achado == controles.end() || !(*achado)->Visible())
            continue;
        (*achado)->SetLeft(esquerda);
        esquerda += (*achado)->Width();
    }
}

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
    const db::Bookmark marcador = dataset.GetBookmark();
    dataset.Close();
    dataset.Open();
    if (!dataset.IsEmpty() && !marcador.isNull() && dataset.BookmarkValid(marcador))
        dataset.GotoBookmark(marcador);
}

bool RegistroAlterado(const db::Dataset* query)
{
    if (query == nullptr || !query->Active()
        || (query->IsEmpty() && query->State() != db::DataSetState::Insert))
        return false;
    const db::DataSetState estado = query->State();
    for (int i = 0; i < query->FieldCount(); ++i) {
        const db::Field* campo = query->Fields(i);
        if (campo->DataType() == db::FieldType::Blob || campo->DataType() == db::FieldType::Memo) {
            if (campo->Modified())
                return true;
        } else if (estado == db::DataSetState::Edit) {
            if (campo->TextFor(campo->NewValue()) != campo->TextFor(campo->OldValue()))
                return true;
        } else if (estado == db::DataSetState::Insert) {
            if (!campo->IsNull())
                return true;
        }
    }
    return false;
}
