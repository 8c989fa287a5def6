/*
 * Turns a criterion typed or clicked together by the user, plus a chosen ordering, into a SELECT
 * wrapped around the list's own SQL. Filtro takes a snapshot of the list's parameters and fills
 * the field lists; the operator buttons then only append text to MemoWhere. On OK, or at once in
 * hidden mode, LeCriterio parses that text into SQL with bound values, and ExecutaOK composes the
 * statement and tries it on the database. The caller gets the SQL as the return value and must
 * take the matching values from ParametersValues. A refused criterion raises ui::Abort, with
 * ParametersValues back at the snapshot.
 */
#include "framework/C_FiltroGlobal.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/ClausulasSQL.h"
#include "framework/CriterioFiltro.h"
#include "platform/core/Abort.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace {

// The sort direction is kept in the list entry's own text as this suffix. The leading space
// matters: a field named XDESC does not count as descending.
constexpr QLatin1StringView kDesc(" desc");

bool TerminaEmDesc(const QString& item)
{
    return item.endsWith(kDesc, Qt::CaseInsensitive);
}

void Ordena(QStringList& lista)
{
    std::sort(lista.begin(), lista.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
}

// Doubles each apostrophe so the value cannot end its literal early: D'Avila becomes 'D''Avila'.
QString Aspas(const QString& valor)
{
    QString texto = valor;
    texto.replace(u'\'', QStringLiteral("''"));
    return u'\'' + texto + u'\'';
}

} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(ui::Component* AOwner)
    : TFiltroBase(
        AOwner, QStringLiteral("TF_FiltroGlobal"), { .borda = ui::bsDialog, .largura = 540, .altura = 380 })
{
    PageControl1.SetAlign(ui::alClient);
    montaCriterio();
    montaOrdenacao();
    PageControl1.SetActivePage(&TabSheet1);
    ligaHandlers();
    DoCreate();
}

void TF_FiltroGlobal::montaCriterio()
{
    TabSheet1.SetCaption(QStringLiteral("Critério de Seleção"));
    Label1.SetCaption(QStringLiteral("Campos disponíveis"));
    Label1.SetBounds(8, 4, 150, 13);
    ListFieldWhere.SetBounds(8, 20, 170, 172);
    Label2.SetCaption(QStringLiteral("Critério"));
    Label2.SetBounds(190, 4, 100, 13);
    MemoWhere.SetBounds(190, 20, 320, 140);
    SpeedButton1.SetCaption(QStringLiteral("&Limpar"));
    SpeedButton1.SetBounds(190, 166, 75, 25);
    SpeedButton2.SetCaption(QStringLiteral("&Restaurar"));
    SpeedButton2.SetBounds(270, 166, 75, 25);
    GroupBox1.SetCaption(QStringLiteral("Operadores"));
    GroupBox1.SetBounds(8, 200, 502, 100);

    struct Botao {
        ui::SpeedButton& botao;
        const char* caption;
        const char* hint;
    };
    const Botao botoes[] = {
        { SpeedButton3, "=", "Igual" },
        { SpeedButton6, "<>", "Diferente" },
        { SpeedButton14, "<", "Menor" },
        { SpeedButton16, ">", "Maior" },
        { SpeedButton13, "<=", "Menor ou Igual" },
        { SpeedButton15, ">=", "Maior ou Igual" },
        { SpeedButton7, "Iniciado por", "" },
        { SpeedButton11, "Contendo", "" },
        { SpeedButton10, "Finalizado por", "" },
        { SpeedButton12, "Período", "" },
        { SpeedButton9, "E", "" },
        { SpeedButton8, "OU", "" },
        { SpeedButton4, "(", "Abre Parênteses" },
        { SpeedButton5, ")", "Fecha Parênteses" },
    };
    int posicao = 0;
    for (const Botao& b : botoes) {
        b.botao.SetCaption(QString::fromUtf8(b.caption));
        b.botao.SetHint(QString::fromUtf8(b.hint));
        b.botao.SetShowHint(*b.hint != 0);
        // Seven buttons to a row, 66 wide on a pitch of 70. The tenth button has posicao 9, so it
        // falls in column 2 of row 1, at x = 8 + 140 = 148 and y = 18 + 36 = 54. The order of the
        // array is therefore the layout.
        b.botao.SetBounds(8 + (posicao % 7) * 70, 18 + (posicao / 7) * 36, 66, 28);
        ++posicao;
    }
}

void TF_FiltroGlobal::montaOrdenacao()
{
    TabSheet2.SetCaption(QStringLiteral("Classificação"));
    Label3.SetCaption(QStringLiteral("Campos disponíveis"));
    Label3.SetBounds(8, 4, 150, 13);
    ListFieldOrder.SetBounds(8, 20, 190, 270);
    Label4.SetCaption(QStringLiteral("Classificar por"));
    Label4.SetBounds(320, 4, 150, 13);
    ListFieldOrderSelect.SetBounds(320, 20, 190, 270);
    B_adiciona.SetCaption(QStringLiteral("&Adiciona >>"));
    B_adiciona.SetBounds(210, 20, 100, 25);
    B_Remove.SetCaption(QStringLiteral("<< &Remove"));
    B_Remove.SetBounds(210, 52, 100, 25);
    ckDesc.SetCaption(QStringLiteral("Decrescente"));
    ckDesc.SetBounds(210, 90, 100, 17);
}

void TF_FiltroGlobal::ligaHandlers()
{
    B_OK.OnClick = ui::bind(this, &TF_FiltroGlobal::B_OKClick);
    B_adiciona.OnClick = ui::bind(this, &TF_FiltroGlobal::B_adicionaClick);
    ListFieldOrder.OnDblClick = ui::bind(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove.OnClick = ui::bind(this, &TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrderSelect.OnDblClick = ui::bind(this, &TF_FiltroGlobal::B_RemoveClick);

    SpeedButton3.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral("="), QStringLiteral("Valor igual a")); };
    SpeedButton6.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral("<>"), QStringLiteral("Diferente de")); };
    SpeedButton14.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral("<"), QStringLiteral("Menor que")); };
    SpeedButton16.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral(">"), QStringLiteral("Maior que")); };
    SpeedButton13.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral("<="), QStringLiteral("Menor ou igual a")); };
    SpeedButton15.OnClick
        = [this](ui::Component*) { Expressao(QStringLiteral(">="), QStringLiteral("Maior ou igual a")); };
    // The two flags say whether a percent sign goes before and after the value: starting with is
    // value%, containing is %value%, ending with is %value.
    SpeedButton7.OnClick
        = [this](ui::Component*) { ExpressaoLike(QStringLiteral("Iniciado por"), false, true); };
    SpeedButton11.OnClick = [this](ui::Component*) { ExpressaoLike(QStringLiteral("Contendo"), true, true); };
    SpeedButton10.OnClick
        = [this](ui::Component*) { ExpressaoLike(QStringLiteral("Finalizado por"), true, false); };
    SpeedButton12.OnClick = [this](ui::Component*) { Periodo(); };
    SpeedButton9.OnClick = [this](ui::Component*) { Acrescenta(QStringLiteral(" AND ")); };
    SpeedButton8.OnClick = [this](ui::Component*) { Acrescenta(QStringLiteral(" OR ")); };
    SpeedButton4.OnClick = [this](ui::Component*) { Acrescenta(QStringLiteral(" ( ")); };
    SpeedButton5.OnClick = [this](ui::Component*) { Acrescenta(QStringLiteral(" ) ")); };
    SpeedButton1.OnClick = [this](ui::Component*) { MemoWhere.Clear(); };
    // Restores the text the memo held when Filtro was last called, not the last text that was
    // accepted.
    SpeedButton2.OnClick = [this](ui::Component*) { MemoWhere.SetText(StrWhere); };
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// MainTable must not be null, and its fields must be available, since both field lists are built
// from them. SQL_MAINTABLE has to hold the list's first SQL beforehand, because ExecutaOK wraps
// it. The memo and the chosen ordering are kept from one call to the next on the same object,
// which is what hidden mode works from.
QString TF_FiltroGlobal::Filtro(db::Query* MainTable, bool Oculto)
{
    MTable = MainTable;
    // The list's own parameters: those of its first SQL, not the values of an earlier criterion.
    const QStringList proprios = db::sqltext::parameterNames(SQL_MAINTABLE);
    m_parametrosLista.clear();
    for (int i = 0; i < MainTable->ParamCount(); ++i) {
        const db::Param* p = MainTable->Params().Items(i);
        // After an earlier filter the query may also carry that criterion's bound values; they are
        // not named in SQL_MAINTABLE and so stay out of the snapshot. With SQL_MAINTABLE empty
        // there is nothing to compare with, and every parameter is taken. Each entry is value,
        // name, type, and the rest of the class reads it by these positions.
        if (SQL_MAINTABLE.isEmpty() || proprios.contains(p->Name(), Qt::CaseInsensitive))
            m_parametrosLista.push_back({ p->Value(), p->Name(), static_cast<int>(p->DataType()) });
    }
    ParametersValues = m_parametrosLista;
    ParametersCount = static_cast<int>(ParametersValues.size());

    const QStringList escolhidos = ListFieldOrderSelect.Items();
    std::vector<std::pair<QString, QString>> campos; // caption shown, field name
    QStringList disponiveis;
    for (int i = 0; i < MainTable->FieldCount(); ++i) {
        const db::Field* campo = MainTable->Fields(i);
        const QString nome = campo->FieldName();
        // Legendas is looked up by the upper-case field name, so its keys must be upper case; a
        // field without an entry shows its display label.
        const QString legenda = Legendas.value(nome.toUpper());
        campos.emplace_back(legenda.isEmpty() ? campo->DisplayLabel() : legenda, nome);
        // A field already chosen for the ordering, with or without the descending suffix, is left
        // out of the available list, so it cannot be added twice.
        const bool escolhido = std::any_of(escolhidos.begin(), escolhidos.end(), [&](const QString& item) {
            return item.compare(nome, Qt::CaseInsensitive) == 0
                || item.compare(nome + kDesc, Qt::CaseInsensitive) == 0;
        });
        if (!escolhido)
            disponiveis << nome;
    }
    // Sorted by caption together with the field name, so that the two lists filled below stay
    // parallel. Fields with equal captions keep the query's order.
    std::stable_sort(campos.begin(), campos.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList mostrados;
    m_camposWhere.clear();
    for (const auto& [legenda, nome] : campos) {
        mostrados << legenda;
        // Position i here is the field behind row i of ListFieldWhere. CampoSelecionado depends on
        // that match, so neither list may be sorted or changed alone.
        m_camposWhere << nome;
    }
    Ordena(disponiveis);
    ListFieldWhere.SetItems(mostrados);
    ListFieldOrder.SetItems(disponiveis);
    StrWhere = MemoWhere.Text();

    if (Oculto) {
        // An Abort raised here goes straight through to the caller of Filtro, since no dialog is
        // open to stay in.
        ExecutaOK();
        return ResultCommand;
    }
    if (ShowModal() == ui::mrOk)
        return ResultCommand;
    // Cancel gives the list back as it was, whatever an OK refused before it had read.
    ParametersValues = m_parametrosLista;
    ParametersCount = static_cast<int>(ParametersValues.size());
    return MainTable->SQL().Text();
}

// Gives the real field name behind the selected caption, or an empty string when no row is
// selected, which the callers test for.
QString TF_FiltroGlobal::CampoSelecionado() const
{
    const int indice = ListFieldWhere.ItemIndex();
    return indice < 0 || indice >= m_camposWhere.size() ? QString() : m_camposWhere.at(indice);
}

void TF_FiltroGlobal::Acrescenta(const QString& Texto)
{
    MemoWhere.SetText(MemoWhere.Text() + Texto);
}

// Writes the value as an SQL literal suited to the selected field's type. On false the user has
// already been told why and Formatado is unchanged, so callers simply return. Any type other than
// string, date or date-time, including a field that was not found, is treated as a number.
bool TF_FiltroGlobal::FormataValor(const QString& Valor, QString& Formatado)
{
    const QString campo = CampoSelecionado();
    const db::Field* field = MTable ? MTable->FindField(campo) : nullptr;
    const db::FieldType tipo = field ? field->DataType() : db::FieldType::Unknown;

    if (tipo == db::FieldType::String) {
        Formatado = Aspas(Valor);
        return true;
    }
    if (tipo == db::FieldType::DateTime || tipo == db::FieldType::Date) {
        QDate data;
        try {
            // A conversion error is swallowed on purpose: the date stays invalid, and the check
            // below gives one message for unreadable text and impossible dates alike.
            data = text::strToDate(Valor);
        } catch (const text::ConvertError&) {
        }
        if (!data.isValid()) {
            ui::MessageDlg(
                QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), ui::mtError, ui::mbOK);
            return false;
        }
        Formatado
            = QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(data.toString(QStringLiteral("dd/MM/yyyy")));
        return true;
    }
    // Written with a decimal point, the way the criterion's reader takes it back as a bound number.
    const QString numero = filtro::CriterioFiltro::NumeroNormalizado(Valor);
    if (numero.isNull()) {
        ui::MessageDlg(
            QStringLiteral("Valor Inválido!\n\rO campo %1 aceita somente números (exemplo: 1.234,56).")
                .arg(campo),
            ui::mtError, ui::mbOK);
        return false;
    }
    Formatado = numero;
    return true;
}

void TF_FiltroGlobal::Expressao(const QString& Operador, const QString& Prompt)
{
    const QString valor = ui::InputBox(Prompt, Prompt, QString());
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, ui::mbOK);
        return;
    }
    // Without a value nothing is appended, so the criterion never gets an operator lacking its
    // right side.
    if (valor.isEmpty())
        return;
    QString formatado;
    if (!FormataValor(valor, formatado))
        return;
    // The leading space separates the comparison from whatever the memo already holds. Joining
    // comparisons with AND or OR is left to the user's own clicks.
    Acrescenta(u' ' + CampoEntreAspas(campo) + u' ' + Operador + u' ' + formatado);
}

void TF_FiltroGlobal::ExpressaoLike(const QString& Prompt, bool PercentAntes, bool PercentDepois)
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty())
        throw std::runtime_error("Nenhum campo foi selecionado !");
    const QString valor = ui::InputBox(Prompt, Prompt, QString());
    if (valor.isEmpty())
        return;
    // Only the ends of the value are trimmed; a percent sign typed by the user stays and works as
    // a wildcard too. With containing, the input ana gives '%ana%'.
    const QString padrao = QString(PercentAntes ? QStringLiteral("%") : QString()) + valor.trimmed()
        + (PercentDepois ? QStringLiteral("%") : QString());
    // The pattern is quoted as text whatever the field's type, so FormataValor is not used here.
    Acrescenta(u' ' + CampoEntreAspas(campo) + QStringLiteral(" like ") + Aspas(padrao));
}

void TF_FiltroGlobal::Periodo()
{
    const QString campo = CampoSelecionado();
    if (campo.isEmpty()) {
        ui::MessageDlg(QStringLiteral("Selecione um campo disponível!"), ui::mtError, ui::mbOK);
        return;
    }
    const QString inicial
        = ui::InputBox(QStringLiteral("Período"), QStringLiteral("Valor Inicial"), QString());
    const QString final_ = ui::InputBox(QStringLiteral("Período"), QStringLiteral("Valor Final"), QString());
    QString de;
    QString ate;
    // Both ends must format before anything is appended, so a bad final value leaves no
    // half-written BETWEEN in the memo. BETWEEN includes both ends.
    if (!FormataValor(inicial, de) || !FormataValor(final_, ate))
        return;
    Acrescenta(
        u' ' + CampoEntreAspas(campo) + QStringLiteral(" BETWEEN ") + de + QStringLiteral(" AND ") + ate);
}

// Entries are joined in list order, so the first one chosen is the main sort key. An empty list
// gives an empty string, which ExecutaOK takes as no ordering.
QString TF_FiltroGlobal::TextoOrdenacao() const
{
    QStringList partes;
    for (const QString& item : ListFieldOrderSelect.Items()) {
        if (TerminaEmDesc(item))
            partes << CampoEntreAspas(item.left(item.size() - kDesc.size())) + kDesc;
        else
            partes << item;
    }
    return partes.join(u',');
}

// Starts again from the snapshot on each OK, so values from an earlier attempt do not pile up. A
// blank memo returns an empty string and leaves just the list's own parameters.
QString TF_FiltroGlobal::LeCriterio()
{
    ParametersValues = m_parametrosLista;
    ParametersCount = static_cast<int>(ParametersValues.size());
    if (MemoWhere.Text().trimmed().isEmpty())
        return {};

    // The criterion's literals are bound under names that none of the list's parameters uses.
    QString prefixo = QStringLiteral("pFiltro");
    auto ocupado = [&] {
        return std::any_of(m_parametrosLista.begin(), m_parametrosLista.end(), [&](const QVariantList& p) {
            return p.at(1).toString().startsWith(prefixo, Qt::CaseInsensitive);
        });
    };
    // The lambda sees prefixo by reference, so each added underscore is tested in turn. If the
    // list has a parameter pFiltro1, the prefix becomes pFiltro_; if it also has pFiltro_A, it
    // becomes pFiltro__.
    while (ocupado())
        prefixo += u'_';

    const filtro::CriterioLido lido = filtro::CriterioFiltro(m_camposWhere, prefixo).Le(MemoWhere.Text());
    if (!lido.valido) {
        ui::MessageDlg(
            QStringLiteral("Erro no Critério de Seleção!\n\rLeitura interrompida na posição %1: %2.")
                .arg(lido.posicao)
                .arg(lido.motivo),
            ui::mtError, ui::mbOK);
        // Leaves B_OKClick before the modal result is set, so the dialog stays open with the text
        // still there to correct.
        throw ui::Abort();
    }
    // The values are added in the same value, name, type layout as the list's own parameters, so
    // ExecutaOK can bind both kinds in one loop.
    for (const filtro::ValorCriterio& valor : lido.valores)
        ParametersValues.push_back({ valor.valor, valor.nome, static_cast<int>(valor.tipo) });
    ParametersCount = static_cast<int>(ParametersValues.size());
    return lido.sql;
}

void TF_FiltroGlobal::ExecutaOK()
{
    const QString memo = LeCriterio();
    const QString extra = CONDICAO_EXTRA.trimmed().isEmpty() ? QString() : CONDICAO_EXTRA;
    QString condicao;
    // Each part gets its own parentheses because AND binds tighter than OR. With a memo of A = 1
    // OR B = 2 and an extra condition C = 3, the extra one must limit both alternatives, not just
    // B = 2.
    if (!memo.isEmpty() && !extra.isEmpty())
        condicao = u'(' + memo + QStringLiteral(") AND (") + extra + u')';
    else if (!memo.isEmpty())
        condicao = u'(' + memo + u')';
    else if (!extra.isEmpty())
        condicao = u'(' + extra + u')';

    // The list's SQL becomes a subquery, so the condition can be added without looking into its
    // own WHERE. Conditions and ordering can therefore use only columns that the inner SELECT
    // returns.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString ordenacao = TextoOrdenacao();
    const QString orderBy
        = ordenacao.isEmpty() ? QString() : kClausulaOrderBy + QStringLiteral(" order by ") + ordenacao;

    ResultCommand = base;
    if (!condicao.isEmpty())
        ResultCommand += QStringLiteral(" where ") + condicao;
    ResultCommand += orderBy;

    // The statement is tried with a condition that is always false before anything takes it.
    QString teste = base
        + (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                              : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0"))
        + orderBy;
    try {
        Query1.Close();
        Query1.SQL().SetText(teste);
        for (const QVariantList& parametro : ParametersValues) {
            // A parameter that the trial statement does not contain is skipped rather than treated
            // as an error.
            if (db::Param* p = Query1.Params().FindParam(parametro.at(1).toString())) {
                p->SetDataType(static_cast<db::ParamType>(parametro.at(2).toInt()));
                p->SetValue(parametro.at(0));
            }
        }
        // Opening makes the database check the syntax, the column names and the bound values,
        // while the false condition keeps rows from coming back.
        Query1.Open();
        Query1.Close();
    } catch (const std::exception& e) {
        // A refused OK changes nothing: the criterion's values are not the list's.
        Query1.Close();
        ParametersValues = m_parametrosLista;
        ParametersCount = static_cast<int>(ParametersValues.size());
        ui::MessageDlg(
            QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r")
                + QString::fromUtf8(e.what()),
            ui::mtError, ui::mbOK);
        throw ui::Abort();
    }
}

// ExecutaOK comes first: the dialog is accepted only once the statement has passed its trial, and
// an Abort skips the line that accepts it.
void TF_FiltroGlobal::B_OKClick(ui::Component*)
{
    ExecutaOK();
    SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal::B_adicionaClick(ui::Component*)
{
    const int indice = ListFieldOrder.ItemIndex();
    if (indice < 0)
        return;
    const QString campo = ListFieldOrder.Items().at(indice);
    ListFieldOrder.DeleteItem(indice);
    // As in a list box of the desktop, no entry is chosen after one is taken out.
    ListFieldOrder.SetItemIndex(-1);
    // The check box is read at the moment of adding, so changing it later does not alter entries
    // already chosen. New entries go to the end, as the least significant sort key.
    ListFieldOrderSelect.AddItem(ckDesc.Checked() ? campo + kDesc : campo);
}

void TF_FiltroGlobal::B_RemoveClick(ui::Component*)
{
    const int indice = ListFieldOrderSelect.ItemIndex();
    if (indice < 0)
        return;
    QString campo = ListFieldOrderSelect.Items().at(indice);
    ListFieldOrderSelect.DeleteItem(indice);
    ListFieldOrderSelect.SetItemIndex(-1);
    // The available list holds bare field names, so the suffix is removed first: DATA desc goes
    // back as DATA, and its direction is forgotten.
    if (TerminaEmDesc(campo))
        campo.chop(kDesc.size());
    QStringList disponiveis = ListFieldOrder.Items();
    disponiveis << campo;
    // The whole list is sorted again, so the field returns to its alphabetical place instead of
    // the end.
    Ordena(disponiveis);
    ListFieldOrder.SetItems(disponiveis);
}
