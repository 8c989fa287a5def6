#pragma once

// What the four lookup dialogs (TF_PesquisaGlobal, TF_PesquisaGlobal2, TF_PesquisaGlobal5,
// TF_PesquisaGlobal5Report) share: their tool bar, popup menu and modal outcome (TPesquisaBase),
// their style, the wrapped SELECT and the search condition written below the WHERE marker with the
// search value bound.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

enum pgStyle { pgSingle, pgWordSearch };

// The case option of a search.
enum class TCasoPesquisa { Maiusculas, Minusculas, Identico };

// Values the caller's SQL takes as bound parameters, by name (without the colon).
using ValoresPesquisa = QVariantMap;

// Binds each value to the query's parameter of its name; throws when the SQL names no such
// parameter. The dialog's own search rewrites the SQL below its marker and keeps these values.
void LigaValores(db::Query& query, const ValoresPesquisa& valores);

// The caller's SELECT wrapped for the lookup: "SELECT * FROM (", the SQL, ")", the WHERE marker and
// the ORDER BY marker.
QStringList SQLPesquisa(const QString& SQL);

// Replaces the search condition below the last WHERE marker (up to the ORDER BY marker) by
// "WHERE " + the column expression + the operator's predicate on :pPesquisa, which takes the trimmed
// text (with "%" signs for "Contendo", "Iniciado", "Finalizado") as a bound text.
void AplicaCondicaoPesquisa(db::Query& query, const QString& coluna, const QString& operador,
    TCasoPesquisa caso, const QString& texto);

// The value of a column counted from 1 in the current row; null without a row or such a column.
QVariant ValorColuna(const db::Dataset& dataset, int coluna);

namespace pesquisa {

// What sets the lookups apart in what they share.
struct Geracao {
    int largura = 560;
    int altura = 400;
    // The form sees the keys first (key preview).
    bool teclasNoFormulario = true;
    QString legendaPesquisar1;
};

// Closes the lookup's query whatever way Open ends.
struct FechaAoSair {
    db::Query& query;
    ~FechaAoSair() { query.Close(); }
};

// The case option the radio buttons choose; upper case when neither is checked.
TCasoPesquisa CasoEscolhido(const ui::RadioButton& minusculas, const ui::RadioButton& identico);

// The search panel of the lookups that search by a column (TF_PesquisaGlobal2, TF_PesquisaGlobal5,
// TF_PesquisaGlobal5Report): Panel1 at the top, the column list ComboBox1, the operator list
// ComboBox2 (operadores, in the dialog's order), the text Word_Search and the case options
// RadioMaiuscula (checked), RadioMinuscula and RadioIdentico.
template<class Dialogo> void MontaPainel(Dialogo& dialogo, const QStringList& operadores);
// Writes the panel's condition (column, operator, case and text) below the WHERE marker of the
// dialog's Query.
template<class Dialogo> void AplicaPainel(Dialogo& dialogo);
// The read-only result grid DBGrid1 of TF_PesquisaGlobal, TF_PesquisaGlobal2 and TF_PesquisaGlobal5
// over Query, filling the rest of the dialog, with the dialog's popup menu.
template<class Dialogo> void MontaGrade(Dialogo& dialogo);

} // namespace pesquisa

// Dialogo is the lookup (one of the four above); instantiated for those only. It declares its search
// panel, grid, popup menus (PopupMenu1 with Pesquisar1, N1, OK1, Cancela1) and Query itself.
template<class Dialogo> class TPesquisaBase : public ui::Form {
private:
    const pesquisa::Geracao m_geracao;

public:
    ui::Panel Panel_ToolBar { this, QStringLiteral("Panel_ToolBar") };
    ui::ToolBar ToolBar1 { this, QStringLiteral("ToolBar1"), &Panel_ToolBar };
    ui::SpeedButton B_OK { this, QStringLiteral("B_OK"), &ToolBar1 };
    ui::SpeedButton B_Cancela { this, QStringLiteral("B_Cancela"), &ToolBar1 };

    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);

protected:
    TPesquisaBase(ui::Component* AOwner, const QString& className, pesquisa::Geracao geracao);

    // Sets up the popup menu (Pesquisar1 clicks the lookup's search button, OK1 and Cancela1 their
    // buttons) and names the query; the lookup's constructor calls it once its components exist.
    void configuraMenu(ui::SpeedButton& pesquisa);

private:
    Dialogo& form() { return static_cast<Dialogo&>(*this); }
};
