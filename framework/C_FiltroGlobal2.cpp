/*
 * Rewrites a list query's WHERE part from criterion rows the user edits in a grid, and leaves the
 * list alone unless the new statement opens in a trial run. Filtro notes the list's fields and
 * parameter values, shows the dialog and, on OK, hands over to AplicaFiltro. That one cuts the SQL
 * lines at the markers, has MontaCriterio turn the rows into lines and bound values, and tries the
 * result on QryTeste before touching the list. ParametersValues must be filled before any
 * parameters are assigned, and m_criterio before the trial. The grid's handlers keep the two value
 * boxes in step with the row's operator.
 */
#include "framework/C_FiltroGlobal2.h"

#include <map>
#include <utility>

#include "framework/ClausulasSQL.h"
#include "platform/db/Field.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

namespace {

// Searches from the end, so the last line wins when a marker appears more than once; -1 means no
// line holds it, and AplicaFiltro then skips the cut.
int UltimaLinhaCom(const QStringList& linhas, const QString& marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador, Qt::CaseInsensitive))
            return i;
    return -1;
}

// The criterion values are bound under these names, which no designed query uses.
constexpr QLatin1StringView kPrefixoParametro("pCriterio");

// Binds one value of a criterion row and answers its placeholder: a date for a date-time field
// (never a LIKE pattern), text otherwise. A date that does not read sets dataInvalida and binds
// nothing.
QString ligaValor(
    std::vector<db::BoundParam>& valores, const QString& valor, bool data, bool padrao, bool& dataInvalida)
{
    // The number comes from how many values are already bound, so names stay distinct across the
    // rows of one criterion: the first value is pCriterio1, the third pCriterio3. That holds only
    // while the rows share one vector.
    db::BoundParam p;
    p.name = kPrefixoParametro + QString::number(valores.size() + 1);
    if (data && !padrao) {
        QDate dia;
        try {
            // An unreadable text ends in the catch with dia still invalid, so the check below
            // covers it together with a date that comes back invalid.
            dia = text::strToDate(valor);
        } catch (const text::ConvertError&) {
        }
        if (!dia.isValid()) {
            dataInvalida = true;
            return {};
        }
        p.type = db::ParamType::DateTime;
        p.value = QDateTime(dia, QTime(0, 0));
    } else {
        p.type = db::ParamType::String;
        p.value = valor;
    }
    valores.push_back(p);
    return u':' + p.name;
}

// What follows the operator of a criterion row, its values bound: two for ENTRE, a pattern for the
// LIKE operators, a list for DENTRO, none for NULO, one otherwise.
QString operando(std::vector<db::BoundParam>& valores, const QString& nomeOperador, const QString& valor1,
    const QString& valor2, bool data, bool& dataInvalida)
{
    auto liga = [&](const QString& valor, bool padrao) {
        return ligaValor(valores, valor, data, padrao, dataInvalida);
    };
    QString valor;
    if (nomeOperador == QLatin1String("ENTRE")) {
        // Bound in two steps so that the lower limit takes the lower number and a bad first date
        // stops the second from being tried. Starting from an empty vector this gives ":pCriterio1
        // AND :pCriterio2".
        valor = liga(valor1, false);
        if (!dataInvalida)
            valor += QStringLiteral(" AND ") + liga(valor2, false);
    } else if (nomeOperador == QLatin1String("INICIADO")) {
        // The wildcard travels inside the bound value ("ana" becomes "ana%"). Passing true for
        // padrao keeps a date field's pattern from being read as a date, which the % would spoil.
        valor = liga(valor1 + u'%', true);
    } else if (nomeOperador == QLatin1String("FINALIZADO")) {
        valor = liga(u'%' + valor1, true);
    } else if (nomeOperador == QLatin1String("CONTENDO")) {
        valor = liga(u'%' + valor1 + u'%', true);
    } else if (nomeOperador == QLatin1String("DENTRO")) {
        // One parameter stands for one value in an IN list, so each piece gets its own: "1, 2,3"
        // gives "(:pCriterio1, :pCriterio2, :pCriterio3)". An empty text still yields one empty
        // piece, so the parentheses are never empty.
        QStringList elementos;
        for (const QString& elemento : valor1.split(u',')) {
            elementos << liga(elemento.trimmed(), false);
            if (dataInvalida)
                break;
        }
        valor = u'(' + elementos.join(QStringLiteral(", ")) + u')';
    } else if (nomeOperador != QLatin1String("NULO")) {
        valor = liga(valor1, false);
    }
    // Still empty for NULO, because IS NULL takes no operand.
    return valor;
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(ui::Component* AOwner)
    : TFiltroBase(
        AOwner, QStringLiteral("TF_FiltroGlobal2"), { .borda = ui::bsSingle, .largura = 620, .altura = 340 })
{
    Panel1.SetAlign(ui::alTop);
    Panel1.SetHeight(40);
    Label1.SetCaption(QStringLiteral("Critério de Seleção"));
    Label1.SetBounds(8, 2, 200, 13);
    Label2.SetCaption(QStringLiteral("Campo"));
    Label2.SetBounds(60, 22, 100, 13);
    Label3.SetCaption(QStringLiteral("Operador"));
    Label3.SetBounds(250, 22, 100, 13);
    Label4.SetCaption(QStringLiteral("Valor"));
    Label4.SetBounds(380, 22, 100, 13);

    Q_Criterio.SetName(QStringLiteral("Q_Criterio"));
    // The casts give the columns their types and widths although no row comes back. The longest
    // operator name, MAIOR IGUAL with 11 characters, fits in 15; a whole DENTRO list has to fit in
    // the 40 of VALOR1.
    Q_Criterio.SQL().Assign({
        QStringLiteral("SELECT CAST(NULL AS VARCHAR2(2)) CONECTOR,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(30)) CAMPO,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(15)) OPERADOR,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(40)) VALOR1,"),
        QStringLiteral("       CAST(NULL AS VARCHAR2(40)) VALOR2"),
        QStringLiteral("FROM DUAL"),
        QStringLiteral("WHERE 1 = 0"),
    });
    Upd_Criterio.SetName(QStringLiteral("Upd_Criterio"));
    // These three statements are nothing but SQL comments, so they change no data.
    Upd_Criterio.ModifySQL().Add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio.InsertSQL().Add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio.DeleteSQL().Add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio.SetCachedUpdates(true);
    Q_Criterio.SetUpdateObject(&Upd_Criterio);
    Q_Criterio.OnNewRecord = ui::bind(this, &TF_FiltroGlobal2::Q_CriterioNewRecord);
    QryTeste.SetName(QStringLiteral("QryTeste"));

    B_OK.OnClick = ui::bind(this, &TF_FiltroGlobal2::B_OKClick);
    Q_Criterio.AfterScroll = ui::bind(this, &TF_FiltroGlobal2::Q_CriterioAfterScroll);
    montaGrade();

    // The caller copies its criterion rows in before Filtro, so the table is open from the start.
    Q_Criterio.Open();
    // The handler hangs on the field object, so it is attached after Open, when the query has its
    // columns.
    Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->OnChange
        = ui::bind(this, &TF_FiltroGlobal2::OPERADORChange);
    DoCreate();
}

void TF_FiltroGlobal2::montaGrade()
{
    Panel2.SetAlign(ui::alBottom);
    Panel2.SetHeight(31);
    DBNavigator1.SetDataSource(&DS_Criterio);
    DBNavigator1.SetBounds(8, 3, 50, 25);
    DBCtrlGrid1.SetAlign(ui::alClient);
    DBCtrlGrid1.SetRowCount(8);
    DBCtrlGrid1.SetDataSource(&DS_Criterio);

    // Each control goes in twice, once to be placed and once to be bound to its column. The left
    // positions 60, 250 and 380 match the captions set in the constructor, so the two must move
    // together.
    struct Campo {
        ui::Control& controle;
        ui::DataBinding& ligacao;
        const char* campo;
        int esquerda;
        int largura;
    };
    const Campo campos[] = {
        { DBComboBox3, DBComboBox3, "CONECTOR", 4, 50 },
        { DBComboBox1, DBComboBox1, "CAMPO", 60, 185 },
        { DBComboBox2, DBComboBox2, "OPERADOR", 250, 125 },
        { DBEdit1, DBEdit1, "VALOR1", 380, 112 },
        { DBEdit2, DBEdit2, "VALOR2", 497, 112 },
    };
    for (const Campo& c : campos) {
        c.controle.SetBounds(c.esquerda, 3, c.largura, 21);
        c.ligacao.SetDataSource(&DS_Criterio);
        c.ligacao.SetDataField(QString::fromLatin1(c.campo));
    }
    DBComboBox3.SetItems({ QStringLiteral("E"), QStringLiteral("OU") });
    // These names are also the keys of the map in MontaCriterio and the cases in operando; a name
    // offered here but absent from that map makes the whole criterion invalid.
    DBComboBox2.SetItems({ QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
        QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
        QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
        QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO") });
    AjustaValores(QString());
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::AjustaValores(const QString& operador)
{
    DBEdit1.SetReadOnly(operador == QLatin1String("NULO"));
    DBEdit2.SetReadOnly(operador != QLatin1String("ENTRE"));
}

void TF_FiltroGlobal2::Q_CriterioAfterScroll(db::Dataset& DataSet)
{
    const db::Field* operador = DataSet.FindField(QStringLiteral("OPERADOR"));
    // A row being inserted counts even while the dataset is otherwise empty. With no row at all an
    // empty operator is passed, which leaves the first value editable and the second read-only.
    const bool linha = DataSet.State() == db::DataSetState::Insert || !DataSet.IsEmpty();
    AjustaValores(operador && linha ? operador->AsString() : QString());
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(db::Dataset& DataSet)
{
    DataSet.FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
    db::Field* campo = DataSet.FieldByName(QStringLiteral("CAMPO"));
    if (campo->AsString().isEmpty())
        campo->SetAsString(CampoDefault);
}

// Drops the values the new operator has no use for, so none stays behind in a box the user can no
// longer edit: going from ENTRE to IGUAL clears VALOR2, going to NULO clears both.
void TF_FiltroGlobal2::OPERADORChange(db::Field& Sender)
{
    const QString operador = Sender.AsString();
    db::Dataset& dados = *Sender.DataSet();
    if (operador == QLatin1String("NULO"))
        dados.FieldByName(QStringLiteral("VALOR1"))->Clear();
    if (operador != QLatin1String("ENTRE"))
        dados.FieldByName(QStringLiteral("VALOR2"))->Clear();
    AjustaValores(operador);
}

void TF_FiltroGlobal2::B_OKClick(ui::Component*)
{
    // Posts the row still being typed, so that its values are among the rows MontaCriterio reads.
    if (Q_Criterio.State() == db::DataSetState::Edit || Q_Criterio.State() == db::DataSetState::Insert)
        Q_Criterio.Post();
    SetModalResult(ui::mrOk);
}

// The criterion rows are not cleared here, so a later call on the same form starts from the
// previous ones. OK is reset before the dialog opens, so a cancelled dialog and a refused
// criterion look the same to the caller.
void TF_FiltroGlobal2::Filtro(db::Query* MTable)
{
    Campos.clear();
    for (int i = 0; i < MTable->FieldCount(); ++i)
        Campos << MTable->Fields(i)->FieldName();
    CampoDefault = Campos.value(0);
    DBComboBox1.SetItems(Campos);
    ParametersValues.clear();
    // Saved before the SQL changes, so that the values can be put back by name once the text has
    // been replaced.
    for (int i = 0; i < MTable->ParamCount(); ++i) {
        const db::Param* p = MTable->Params().Items(i);
        ParametersValues.push_back({ p->Name(), p->DataType(), p->Value() });
    }
    if (!Q_Criterio.Active())
        Q_Criterio.Open();
    Q_Criterio.First();
    OK = false;
    if (ShowModal() == ui::mrOk) {
        try {
            AplicaFiltro(MTable);
        } catch (...) {
            ParametersValues.clear();
            throw;
        }
    }
    ParametersValues.clear();
}

// Reads the rows by index, without moving the grid's current row, and stops at the first one it
// cannot use. On Invalido, criterio may still hold the lines and values of earlier rows, so the
// caller must go by the result.
TF_FiltroGlobal2::Montagem TF_FiltroGlobal2::MontaCriterio(const db::Query& lista, Criterio& criterio)
{
    static const std::map<QString, QString> operadores = {
        { QStringLiteral("ENTRE"), QStringLiteral("BETWEEN") },
        { QStringLiteral("INICIADO"), QStringLiteral("LIKE") },
        { QStringLiteral("FINALIZADO"), QStringLiteral("LIKE") },
        { QStringLiteral("CONTENDO"), QStringLiteral("LIKE") },
        { QStringLiteral("IGUAL"), QStringLiteral("=") },
        { QStringLiteral("MAIOR"), QStringLiteral(">") },
        { QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=") },
        { QStringLiteral("MENOR"), QStringLiteral("<") },
        { QStringLiteral("MENOR IGUAL"), QStringLiteral("<=") },
        { QStringLiteral("DIFERENTE"), QStringLiteral("<>") },
        { QStringLiteral("NULO"), QStringLiteral("IS NULL") },
        { QStringLiteral("DENTRO"), QStringLiteral("IN") },
    };

    const db::Field* fConector = Q_Criterio.FieldByName(QStringLiteral("CONECTOR"));
    const db::Field* fCampo = Q_Criterio.FieldByName(QStringLiteral("CAMPO"));
    const db::Field* fOperador = Q_Criterio.FieldByName(QStringLiteral("OPERADOR"));
    const db::Field* fValor1 = Q_Criterio.FieldByName(QStringLiteral("VALOR1"));
    const db::Field* fValor2 = Q_Criterio.FieldByName(QStringLiteral("VALOR2"));

    for (int linha = 0; linha < Q_Criterio.RecordCount(); ++linha) {
        auto texto
            = [&](const db::Field* f) { return Q_Criterio.RowValue(linha, f->Index()).toString().trimmed(); };
        const QString campo = texto(fCampo);
        const QString nomeOperador = texto(fOperador).toUpper();
        const auto operador = operadores.find(nomeOperador);
        if (operador == operadores.end())
            return Montagem::Invalido;

        // The bound type follows the list's own field; a name the list does not have counts as no
        // date, and its value is bound as text.
        const db::Field* campoLista = lista.FindField(campo);
        const bool data = campoLista
            && (campoLista->DataType() == db::FieldType::DateTime
                || campoLista->DataType() == db::FieldType::Date);

        bool dataInvalida = false;
        const QString valor
            = operando(criterio.valores, nomeOperador, texto(fValor1), texto(fValor2), data, dataInvalida);
        if (dataInvalida) {
            ui::MessageDlg(
                QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::mtError, ui::mbOK);
            criterio.valores.clear();
            return Montagem::DataInvalida;
        }

        // The marker line goes in ahead of WHERE so that the next filtering can find this
        // criterion and cut it. Without rows neither line is added.
        if (linha == 0)
            criterio.linhas << kClausulaWhere << QStringLiteral("WHERE ");
        // The first row's connector is ignored; in later rows anything but OU, an empty cell
        // included, means AND.
        const QString conector = linha == 0
            ? QString()
            : (texto(fConector).toUpper() == QLatin1String("OU") ? QStringLiteral("OR")
                                                                 : QStringLiteral("AND"));
        criterio.linhas << conector + QStringLiteral("  ") + CampoEntreAspas(campo) + u' ' + operador->second
                + u' ' + valor;
    }
    return Montagem::Pronto;
}

// Matches by name and skips names the query no longer has, such as the parameters of a WHERE part
// that was cut.
void TF_FiltroGlobal2::AtribuiParametros(db::Query& query, const std::vector<db::BoundParam>& criterio)
{
    // The list's own parameters get their values back; the criterion values (which may reuse the
    // names of an earlier criterion) are set after them.
    for (const std::vector<db::BoundParam>* lista : { &std::as_const(ParametersValues), &criterio })
        for (const db::BoundParam& valor : *lista)
            if (db::Param* p = query.Params().FindParam(valor.name)) {
                p->SetDataType(valor.type);
                p->SetValue(valor.value);
            }
}

bool TF_FiltroGlobal2::TestaConsulta(db::Query* Query)
{
    // Changes the SQL of the query it is given, so it has to get a scratch query and not the
    // list's own. With rows the criterion has already opened a WHERE, hence AND; without rows this
    // line opens it.
    Query->SQL().Add(
        Q_Criterio.RecordCount() > 0 ? QStringLiteral("AND 1 = 0") : QStringLiteral("WHERE 1 = 0"));
    bool aberta = false;
    try {
        AtribuiParametros(*Query, m_criterio);
        Query->Open();
        aberta = Query->Active();
    } catch (const std::exception&) {
    }
    Query->Close();
    return aberta;
}

void TF_FiltroGlobal2::AplicaFiltro(db::Query* MTable)
{
    QStringList linhas = MTable->SQL().List();
    QStringList ordem;
    // The ordering is set aside first, marker included, so that the WHERE cut below does not take
    // it along. From the lines select, WHERE marker, condition, ORDER BY marker, order, ordem gets
    // the last two and linhas ends up with the select alone.
    if (const int i = UltimaLinhaCom(linhas, kClausulaOrderBy); i >= 0) {
        ordem = linhas.mid(i);
        linhas = linhas.mid(0, i);
    }
    if (const int i = UltimaLinhaCom(linhas, kClausulaWhere); i >= 0)
        linhas = linhas.mid(0, i);

    Criterio criterio;
    const Montagem montagem = MontaCriterio(*MTable, criterio);
    // MontaCriterio has already shown its message for this case.
    if (montagem == Montagem::DataInvalida)
        return;
    linhas << criterio.linhas;
    m_criterio = criterio.valores;

    QryTeste.Close();
    QryTeste.SQL().Assign(linhas);
    if (montagem == Montagem::Invalido || !TestaConsulta(&QryTeste)) {
        m_criterio.clear();
        ui::MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::mtError, ui::mbOK);
        return;
    }
    m_criterio.clear();

    // Only here is the list itself changed. The parameters are assigned after the new text is in
    // place, and OK is set last, so an Open that throws leaves it false.
    MTable->Close();
    MTable->SQL().Assign(linhas + ordem);
    AtribuiParametros(*MTable, criterio.valores);
    MTable->Open();
    OK = true;
}
