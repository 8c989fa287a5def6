#pragma once

// What the two list base forms (TF_EntryGrid2, TF_EntryGrid5) share: the list base TEntryGridBase
// (the rights, the grid pointers, the tool bar's buttons and menu items), the preview of a listing
// and the refresh of one row of the list from the database.

#include <QChar>
#include <QString>
#include <QStringList>

#include "framework/ListagemComum.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDB.h"
#include "platform/ui/GridView.h"

namespace report {
class Report;
}

namespace entrygrid {

// Shows the listing in the preview window over its dataset (none: the detail prints once).
void VisualizaListagem(TRelatorioBase& relatorio);

// Puts the values of `origem`'s current row, by position, into the current row of `tabela`
// without writing anything and without a cached change left behind: calculated fields are left
// out, read-only ones are written too. Refused (false, nothing changed) when `tabela` is not in
// browse state on a row or holds unapplied cached changes, which the refresh could not keep apart.
bool AtualizaLinha(db::Query& tabela, const db::Dataset& origem);

} // namespace entrygrid

namespace entrygrid {

// What sets the two generations apart in the buttons they share.
struct Geracao {
    int larguraBotao = 0;
    // The captions of the speed buttons under their glyphs.
    bool glifoAcima = false;
};

} // namespace entrygrid

// Lista is the generation (TF_EntryGrid2, TF_EntryGrid5); instantiated for those two only. Each
// declares its own tool bar and popup menu (the buttons are in different places) and its MainTable;
// the base reaches the buttons B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair and the items
// Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1 through Lista.
template<class Lista> class TEntryGridBase : public ui::Form {
private:
    const entrygrid::Geracao m_geracao;

public:
    // The session's rights, read when the form is shown: true when denied.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Set by the descendant (not owned): the one grid that shows the list.
    ui::DBGrid* Grid = nullptr;
    ui::GridDBTableView* cxGridTV = nullptr;
    // A view with bands: its listing shows only the columns the view shows.
    ui::GridDBTableView* cxGridBandTV = nullptr;
    // Not used by the base.
    report::Report* Report = nullptr;
    QStringList ReportFields;
    // Where descendants collect an audit description.
    QString Log_Norva;

    virtual void FormCreate(ui::Component* Sender);
    virtual void FormShow(ui::Component* Sender) = 0;
    virtual void FormKeyPress(ui::Component* Sender, QChar& Key) = 0;
    virtual void B_FiltroClick(ui::Component* Sender) = 0;
    virtual void B_PrintClick(ui::Component* Sender) = 0;
    virtual void B_SairClick(ui::Component* Sender);
    // Empty: the descendant opens its record form.
    virtual void B_AlteraClick(ui::Component* Sender);
    virtual void B_ExcluiClick(ui::Component* Sender);
    // A menu item clicks its button, unless the button is disabled.
    void Novo1Click(ui::Component* Sender);
    void Altera1Click(ui::Component* Sender);
    void Exclui1Click(ui::Component* Sender);
    void Filtro1Click(ui::Component* Sender);
    void Imprime1Click(ui::Component* Sender);
    void Sair1Click(ui::Component* Sender);

protected:
    TEntryGridBase(ui::Component* AOwner, const QString& className, entrygrid::Geracao geracao);

    // A speed button of the tool bar; the hint only when there is one.
    void configuraBotao(ui::SpeedButton& botao, const QString& caption, const QString& hint = QString());
    // The popup menu's shared items and the handlers of the shared buttons, items and form events;
    // the generation's constructor calls it once its components exist.
    void configuraMenuEHandlers();
    void leDireitos();

private:
    Lista& lista() { return static_cast<Lista&>(*this); }
};
