#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"

#include <cmath>

#include "frame/Rotinas.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace nota_entrada {

// The order must stay that of CampoPesquisa, because the box's item index is used as the enum
// value without translation.
const QStringList& camposPesquisa()
{
    static const QStringList campos { QStringLiteral("Documento"), QStringLiteral("Chave de Acesso"),
        QStringLiteral("Código Emitente"), QStringLiteral("CPF/CNPJ Emitente"),
        QStringLiteral("Nome Emitente") };
    return campos;
}

// The first three are words that leCriterio turns into LIKE patterns; the other six are SQL
// operators and go into the statement as they stand. A word renamed here alone would miss its
// branch in leCriterio and reach the SQL as an operator.
const QStringList& operadores()
{
    static const QStringList lista { QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
        QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>") };
    return lista;
}

// Gives a piece that starts with AND, so the mark it replaces must stand after an existing
// condition. For the column N.X and ">=" the result is " AND N.X >= :VALOR_PESQUISA".
QString CriterioPesquisa::filtro(const QString& coluna) const
{
    if (vazio())
        return QString();
    // "LIKE#" is a mark of this code and not SQL. TO_CHAR makes the number text, so the pattern
    // "12%" finds 12, 120 and 1234.
    if (condicao == QLatin1String("LIKE#"))
        return QStringLiteral(" AND TO_CHAR(%1) LIKE :VALOR_PESQUISA").arg(coluna);
    return QStringLiteral(" AND %1 %2 :VALOR_PESQUISA").arg(coluna, condicao);
}

// The field indexes the array without a check, so it must be one of the five CampoPesquisa values.
void CriterioPesquisa::aplica(db::Query& consulta, const QString (&colunas)[5]) const
{
    // With nothing typed no parameter is looked for, and the mark, being an SQL comment, can stay
    // in the text.
    if (vazio())
        return;
    // The condition goes in first because it is what names the parameter that the next step looks
    // up.
    SubstituiTextoSQL(consulta, QStringLiteral("/*FILTRO*/"), filtro(colunas[campo]));
    db::Param* p = consulta.ParamByName(QStringLiteral("VALOR_PESQUISA"));
    // leCriterio stores a double only for a numeric field under a comparison operator; LIKE
    // patterns are strings even for those fields.
    if (valor.typeId() == QMetaType::Double)
        p->SetAsFloat(valor.toDouble());
    else
        p->SetAsString(valor.toString());
}

// Lines are appended to those already in the list, and read as UTF-8 so that accents in the
// literals survive.
void escreveSQL(db::Lines& sql, std::initializer_list<const char*> linhas)
{
    for (const char* linha : linhas)
        sql.Add(QString::fromUtf8(linha));
}

void informa(const QString& texto)
{
    ui::application().MessageBox(texto, QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
}

QDate hoje()
{
    // A period bound as null would select nothing without a word: stop instead.
    const QDate data = RetornaDataHoraServidor().date();
    if (!data.isValid())
        throw core::ModuleError(QStringLiteral("Não foi possível ler a data e hora do servidor."));
    return data;
}

void mostraData(ui::MaskEdit& edit, const QDate& data)
{
    edit.SetText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// Reads the first date, then the second, and stops at the first unreadable one. On false the
// outputs must not be used: the first may be set already while the second is not.
bool lePeriodo(ui::MaskEdit& inicial, ui::MaskEdit& final, QDate& de, QDate& ate)
{
    for (auto [edit, data] : { std::pair { &inicial, &de }, std::pair { &final, &ate } }) {
        const QString texto = edit->Text().trimmed();
        // A masked edit is seldom truly empty: its separators remain, so "  /  /    " trims to "/
        // /", and a mask still showing its blanks has no digit in it.
        const bool vazia = texto.isEmpty() || texto == QLatin1String("/  /") || SoNumeros(texto).isEmpty();
        if (vazia) {
            *data = hoje();
            continue;
        }
        *data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        // A date that does not exist, such as 31/02/2024, or one half typed ends here, as
        // fromString gives an invalid QDate for both.
        if (!data->isValid()) {
            informa(
                QStringLiteral("A data \"%1\" do período não é válida. Informe a data no formato dd/mm/aaaa.")
                    .arg(texto));
            if (edit->CanFocus())
                edit->SetFocus();
            return false;
        }
    }
    return true;
}

} // namespace nota_entrada

using namespace nota_entrada;

namespace {

// Reads with a decimal point whatever the system's locale: "1.5" passes, "1,5" does not. The
// output is written even on failure, so the result must be tested before it is used.
bool numero(const QString& texto, double* valor)
{
    bool ok = false;
    *valor = texto.toDouble(&ok);
    return ok && std::isfinite(*valor); // "inf" and "nan" read as numbers but are none
}

// An index outside the list gives an empty field name in the message instead of an access out of
// range.
QString conteudoInvalido(int campo)
{
    return QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"%1\".")
        .arg(camposPesquisa().value(campo));
}

} // namespace

// The three references come first in the class because the controls declared after them are built
// with their addresses. Owner, tool bar and menu must outlive the panel.
PainelPesquisaNotas::PainelPesquisaNotas(ui::Component& dono, ui::ToolBar& barra, ui::PopupMenu& menu)
    : m_dono(dono)
    , m_barra(barra)
    , m_menu(menu)
{
    montaSQL();
    montaTela();
    // These handlers and the one below hold this, so the panel must stay at its address while its
    // controls can fire.
    ComboCampo.OnSelect = ui::bind(this, &PainelPesquisaNotas::ComboCampoCloseUp);
    ComboOperador.OnSelect = ui::bind(this, &PainelPesquisaNotas::ComboOperadorCloseUp);
    Word_Search.OnExit = ui::bind(this, &PainelPesquisaNotas::Word_SearchExit);
    btnPesquisaEmitente.OnClick = ui::bind(this, &PainelPesquisaNotas::btnPesquisaEmitenteClick);
    // The menu item goes through the button, so it follows the button's handler and its enabled
    // state.
    eDoc1.OnClick = [this](ui::Component*) {
        if (BtneDoc.Enabled())
            BtneDoc.Click();
    };
}

// The '09' mask has room for two digits and pads with zero, which makes the order by text follow
// the codes: "(02) ..." comes before "(10) ...". TRIM takes off the blank that TO_CHAR keeps for
// the sign. The CNPJ is not shown in the box; parametrosVerificacao looks it up in these rows.
void PainelPesquisaNotas::montaSQL()
{
    Q_Empresa.SetName(QStringLiteral("Q_Empresa"));
    escreveSQL(Q_Empresa.SQL(),
        {
            "SELECT /*PRG #1753*/ E.CODIGO_EMPRESA,",
            "       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
            "       E.CGC CNPJ",
            "  FROM NORVA_FIS.EMPRESA E",
            " WHERE NORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
            " UNION ALL",
            "SELECT 0, '<Todas>', NULL FROM DUAL",
            " ORDER BY 2",
        });
}

void PainelPesquisaNotas::montaBotoes()
{
    ToolButton7.SetStyle(ui::tbsDivider);
    ToolButton2.SetStyle(ui::tbsSeparator);
    btnLocaliza.SetCaption(QStringLiteral("&Localiza"));
    btnLocaliza.SetHint(QStringLiteral("Localizar os registros de Notas Fiscais"));
    btnLocaliza.SetShowHint(true);
    btnLocaliza.SetWidth(67);
    BtneDoc.SetCaption(QStringLiteral("e&Doc"));
    BtneDoc.SetHint(QStringLiteral("Abrir gerenciador eDoc"));
    BtneDoc.SetShowHint(true);
    BtneDoc.SetWidth(67);
}

void PainelPesquisaNotas::montaMenu()
{
    ExecutaConsulta1.SetCaption(QStringLiteral("Executa Consulta"));
    ExecutaConsulta1.SetShortCut(QStringLiteral("F9"));
    eDoc1.SetCaption(QStringLiteral("eDoc"));
    ImportaXML1.SetCaption(QStringLiteral("Importa XML"));
}

void PainelPesquisaNotas::montaTela()
{
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(48);
    Label1.SetCaption(QStringLiteral("E&mpresa"));
    Label1.SetFocusControl(&Combo_Empresa);
    Label2.SetFocusControl(&ComboCampo);
    Label3.SetFocusControl(&ComboOperador);
    Label4.SetFocusControl(&Word_Search);
    Label1.SetBounds(8, 4, 60, 16);
    Combo_Empresa.SetBounds(8, 20, 300, 22);
    Combo_Empresa.SetListSource(&DS_Empresa);
    Combo_Empresa.SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa.SetListField(QStringLiteral("RAZAO_SOCIAL"));
    Label2.SetCaption(QStringLiteral("&Campo"));
    Label2.SetBounds(316, 4, 60, 16);
    ComboCampo.SetStyle(ui::csDropDownList);
    ComboCampo.SetItems(camposPesquisa());
    ComboCampo.SetItemIndex(cpDocumento);
    ComboCampo.SetBounds(316, 20, 140, 22);
    Label3.SetCaption(QStringLiteral("&Operador"));
    Label3.SetBounds(464, 4, 60, 16);
    ComboOperador.SetStyle(ui::csDropDownList);
    ComboOperador.SetItems(operadores());
    // The place is looked up by text, so the list of operators can be reordered without changing
    // the default.
    ComboOperador.SetItemIndex(int(operadores().indexOf(QStringLiteral("="))));
    ComboOperador.SetBounds(464, 20, 90, 22);
    Label4.SetCaption(QStringLiteral("Con&teúdo"));
    Label4.SetBounds(562, 4, 60, 16);
    // The conditions compare the column as stored, without UPPER, so the typed capitals must match
    // it.
    Word_Search.SetCharCase(ui::ecUpperCase);
    Word_Search.SetBounds(562, 20, 280, 22);
    btnPesquisaEmitente.SetHint(QStringLiteral("Pesquisar Emitente"));
    btnPesquisaEmitente.SetShowHint(true);
    btnPesquisaEmitente.SetGlyph(ui::standardGlyph(QStringLiteral("pesquisa")));
    // Lies over the content box at its full width, 562 to 842, and is free only when
    // ComboCampoCloseUp narrows the box to 50, ending at 612. Button and width must therefore
    // change together.
    btnPesquisaEmitente.SetBounds(616, 20, 24, 22);
    lbEmitente.Font().SetStyle(ui::fsBold);
    lbEmitente.Font().SetColor(ui::clNavy);
    lbEmitente.SetBounds(646, 24, 300, 16);
}

// A box without a choice counts as 0 too, so callers need only one test for no particular company.
double PainelPesquisaNotas::EmpresaEscolhida() const
{
    const QVariant chave = Combo_Empresa.KeyValue();
    return chave.isNull() ? 0 : chave.toDouble();
}

void PainelPesquisaNotas::voltaEmpresaAtual()
{
    Combo_Empresa.SetKeyValue(RetornaEmpresaAtual());
    if (Combo_Empresa.CanFocus())
        Combo_Empresa.SetFocus();
}

// Closing first makes Open run the query again; the key is set once the rows are there to be
// matched.
void PainelPesquisaNotas::abreEmpresas()
{
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa.SetKeyValue(RetornaEmpresaAtual());
}

// Undoes the layout that ComboCampoCloseUp gives to the supplier code, with the content box back
// to its full width.
void PainelPesquisaNotas::reinicia()
{
    lbEmitente.SetVisible(false);
    btnPesquisaEmitente.SetVisible(false);
    Word_Search.SetWidth(280);
    ComboCampo.SetItemIndex(cpDocumento);
}

bool PainelPesquisaNotas::buscaPorChave() const
{
    return !Word_Search.Text().trimmed().isEmpty() && ComboCampo.ItemIndex() == cpChaveAcesso;
}

void PainelPesquisaNotas::focaConteudo()
{
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
}

// No result means the search must stop; an empty criterion means it runs without a filter. For
// "Documento", "Iniciado" and "12" the condition becomes "LIKE#" and the value "12%".
std::optional<CriterioPesquisa> PainelPesquisaNotas::leCriterio()
{
    CriterioPesquisa criterio;
    criterio.campo = ComboCampo.ItemIndex();
    QString valor = Word_Search.Text().trimmed();
    if (!valor.isEmpty()) {
        const int campo = criterio.campo;
        // Access keys and CNPJs stay text although made of digits: a number would lose leading
        // zeros, and a key has more digits than a double can hold.
        const bool numerico = campo == cpDocumento || campo == cpCodigoEmitente;
        double numeroDigitado = 0;
        // Checked before the operator is looked at, so even a LIKE on a numeric field takes only a
        // number: "12%" is refused.
        if (numerico && !numero(valor, &numeroDigitado)) {
            informa(conteudoInvalido(campo));
            focaConteudo();
            return std::nullopt;
        }
        if (campo == cpChaveAcesso || campo == cpCnpjEmitente)
            valor = SoNumeros(valor);
        const QString operador = ComboOperador.Text();
        if (operador == QLatin1String("Contendo")) {
            criterio.condicao = QStringLiteral("LIKE");
            criterio.valor = QStringLiteral("%") + valor + QStringLiteral("%");
        } else if (operador == QLatin1String("Iniciado")) {
            criterio.condicao = QStringLiteral("LIKE");
            criterio.valor = valor + QStringLiteral("%");
        } else if (operador == QLatin1String("Finalizado")) {
            criterio.condicao = QStringLiteral("LIKE");
            criterio.valor = QStringLiteral("%") + valor;
        } else {
            // A text outside the list falls back to "=", so this branch puts only listed operators
            // into the SQL.
            criterio.condicao = operadores().contains(operador) ? operador : QStringLiteral("=");
            // The number goes as a double, so "007" finds document 7.
            criterio.valor = numerico ? QVariant(numeroDigitado) : QVariant(valor);
        }
        // A numeric column compared by LIKE is compared as text.
        if (criterio.condicao == QLatin1String("LIKE") && numerico)
            criterio.condicao = QStringLiteral("LIKE#");
    }
    // Uses the content after the punctuation is dropped; an empty box leaves the period and the
    // situations in force.
    criterio.porChave = criterio.campo == cpChaveAcesso && !valor.isEmpty();
    return criterio;
}

// Clears the content because what was typed for one field may not suit the next, and resets the
// operator: a name is searched by a part of it, the other fields by equality.
void PainelPesquisaNotas::ComboCampoCloseUp(ui::Component*)
{
    Word_Search.Clear();
    lbEmitente.SetCaption(QString());
    const bool codigo = ComboCampo.ItemIndex() == cpCodigoEmitente;
    lbEmitente.SetVisible(codigo);
    btnPesquisaEmitente.SetVisible(codigo);
    Word_Search.SetWidth(codigo ? 50 : 280);
    ComboOperador.SetItemIndex(int(operadores().indexOf(
        ComboCampo.ItemIndex() == cpNomeEmitente ? QStringLiteral("Contendo") : QStringLiteral("="))));
    focaConteudo();
}

void PainelPesquisaNotas::ComboOperadorCloseUp(ui::Component*)
{
    focaConteudo();
}

// Only the supplier code has a name to show, so leaving the box under another field does nothing.
void PainelPesquisaNotas::Word_SearchExit(ui::Component*)
{
    if (ComboCampo.ItemIndex() != cpCodigoEmitente)
        return;
    const QString texto = Word_Search.Text().trimmed();
    if (texto.isEmpty()) {
        lbEmitente.SetCaption(QString());
        return;
    }
    // A code that is no number never reaches the database.
    double codigo = 0;
    if (!numero(texto, &codigo)) {
        lbEmitente.SetCaption(QString());
        informa(conteudoInvalido(cpCodigoEmitente));
        focaConteudo();
        // The message is already given and the focus set; the abort ends the action that left the
        // box, and nothing after it runs here.
        throw ui::Abort();
    }
    lbEmitente.SetCaption(BuscaValorCampo(QStringLiteral("NORVA_MAT.FORNECEDOR"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo)
                              .toString());
}

void PainelPesquisaNotas::btnPesquisaEmitenteClick(ui::Component* Sender)
{
    focaConteudo();
    if (!F_PesquisaGlobal5Report)
        return;
    // The code must stay the first column, since the first value of the chosen row becomes the
    // content.
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql
        = QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" "
                         "FROM NORVA_MAT.FORNECEDOR");
    const std::optional<QStringList> escolhido = F_PesquisaGlobal5Report->Open();
    if (!escolhido || escolhido->isEmpty())
        return;
    Word_Search.SetText(escolhido->first());
    // Called directly because setting the text does not leave the box, and the name should appear
    // at once.
    Word_SearchExit(Sender);
}
