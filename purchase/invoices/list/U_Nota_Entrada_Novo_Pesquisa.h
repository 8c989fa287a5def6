#pragma once

// The invoice list's search: the buttons it adds to the tool bar and the panel above the pages with
// the company, the field, the operator and the content; the criterion read from them; and the
// period edits' helpers that every page uses.

#include <initializer_list>
#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Menus.h"

namespace nota_entrada {

// The fields of the search, in the order of "Campo".
enum CampoPesquisa { cpDocumento, cpChaveAcesso, cpCodigoEmitente, cpCnpjEmitente, cpNomeEmitente };

const QStringList& camposPesquisa();
const QStringList& operadores();

// The search as typed: a column picked from a page's fixed list by the field, compared by the
// operator with the bound :VALOR_PESQUISA.
struct CriterioPesquisa {
    // A CampoPesquisa.
    int campo = cpDocumento;
    // Empty when nothing was typed; "LIKE#" compares a numeric column as text.
    QString condicao;
    QVariant valor;
    // An access key searched: the period and the situations do not apply.
    bool porChave = false;

    bool vazio() const { return condicao.isEmpty(); }
    // The condition that replaces /*FILTRO*/ for the page's column of the field.
    QString filtro(const QString& coluna) const;
    // Puts the condition for the field's column into the query and binds the value.
    void aplica(db::Query& consulta, const QString (&colunas)[5]) const;
};

// Gives a dataset of the form its SQL, line by line.
void escreveSQL(db::Lines& sql, std::initializer_list<const char*> linhas);
// An information box titled "Informação".
void informa(const QString& texto);
// Today by the server's clock.
QDate hoje();
void mostraData(ui::MaskEdit& edit, const QDate& data);
// Reads a period from its two edits; an empty edit reads as today. An unreadable date is told and
// focused, and gives false.
bool lePeriodo(ui::MaskEdit& inicial, ui::MaskEdit& final, QDate& de, QDate& ate);

inline constexpr QLatin1StringView kMascaraData("!99/99/9999;1;_");

} // namespace nota_entrada

class PainelPesquisaNotas {
private:
    ui::Component& m_dono;
    ui::ToolBar& m_barra;
    ui::PopupMenu& m_menu;

public:
    // Tool bar and pop-up menu, after the base's buttons.
    ui::ToolButton ToolButton7 { &m_dono, QStringLiteral("ToolButton7"), &m_barra };
    ui::SpeedButton btnLocaliza { &m_dono, QStringLiteral("btnLocaliza"), &m_barra };
    ui::SpeedButton BtneDoc { &m_dono, QStringLiteral("BtneDoc"), &m_barra };
    ui::ToolButton ToolButton2 { &m_dono, QStringLiteral("ToolButton2"), &m_barra };
    ui::MenuItem ExecutaConsulta1 { &m_dono, QStringLiteral("ExecutaConsulta1"), &m_menu };
    ui::MenuItem eDoc1 { &m_dono, QStringLiteral("eDoc1"), &m_menu };
    ui::MenuItem ImportaXML1 { &m_dono, QStringLiteral("ImportaXML1"), &m_menu };

    // The companies the user may see, with "<Todas>" as 0.
    db::Query Q_Empresa { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Empresa { &Q_Empresa };

    ui::Panel Panel1 { &m_dono, QStringLiteral("Panel1") };
    ui::Label Label1 { &m_dono, QStringLiteral("Label1"), &Panel1 };
    ui::DBLookupComboBox Combo_Empresa { &m_dono, QStringLiteral("Combo_Empresa"), &Panel1 };
    ui::Label Label2 { &m_dono, QStringLiteral("Label2"), &Panel1 };
    ui::ComboBox ComboCampo { &m_dono, QStringLiteral("ComboCampo"), &Panel1 };
    ui::Label Label3 { &m_dono, QStringLiteral("Label3"), &Panel1 };
    ui::ComboBox ComboOperador { &m_dono, QStringLiteral("ComboOperador"), &Panel1 };
    ui::Label Label4 { &m_dono, QStringLiteral("Label4"), &Panel1 };
    ui::Edit Word_Search { &m_dono, QStringLiteral("Word_Search"), &Panel1 };
    ui::SpeedButton btnPesquisaEmitente { &m_dono, QStringLiteral("btnPesquisaEmitente"), &Panel1 };
    ui::Label lbEmitente { &m_dono, QStringLiteral("lbEmitente"), &Panel1 };

    PainelPesquisaNotas(ui::Component& dono, ui::ToolBar& barra, ui::PopupMenu& menu);

    // The search's tool bar buttons and menu items; the form sets them among its own, whose layout
    // follows the order of the changes.
    void montaBotoes();
    void montaMenu();

    // The company chosen in the company box; 0 for "<Todas>".
    double EmpresaEscolhida() const;
    // Chooses the session's company again and focuses the box.
    void voltaEmpresaAtual();
    // Reopens the companies and chooses the session's company.
    void abreEmpresas();
    // The search as the form is shown: by document, without the supplier's name.
    void reinicia();
    // A key typed in the access-key field.
    bool buscaPorChave() const;
    // The criterion typed; none, after telling why, when the content does not suit the field.
    std::optional<nota_entrada::CriterioPesquisa> leCriterio();

    void ComboCampoCloseUp(ui::Component* Sender);
    void ComboOperadorCloseUp(ui::Component* Sender);
    void Word_SearchExit(ui::Component* Sender);
    void btnPesquisaEmitenteClick(ui::Component* Sender);

private:
    void montaSQL();
    void montaTela();
    void focaConteudo();
};
