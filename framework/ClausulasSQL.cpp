/*
 * Rewrites the ordering part of a query's SQL and reopens the query, either by direct call or from
 * a click on a grid title. The SQL functions change only the lines of text; the query functions
 * close the dataset, call them and open it again. Two of those then report the quoted field to a
 * callback found in a list shared by the whole program, where a query is recognised by its
 * address. The grid functions find the query behind a column and pass on its field name.
 */
#include "framework/ClausulasSQL.h"

#include <utility>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/GridDB.h"

namespace {

struct OrdenacaoFiltro {
    const db::Dataset* query;
    std::function<void(const QString&)> lembra;
};

std::vector<OrdenacaoFiltro>& ordenacoesFiltro()
{
    // The list is created at the first call, so a registration cannot come before its
    // construction.
    static std::vector<OrdenacaoFiltro> lista;
    return lista;
}

void lembraOrdenacaoFiltro(const db::Dataset& query, const QString& campo)
{
    // Registration keeps one entry per query, so the search can stop at the first match. A query
    // that was not registered is passed over silently.
    for (const auto& o : ordenacoesFiltro())
        if (o.query == &query && o.lembra) {
            o.lembra(campo);
            return;
        }
}

// The query behind a grid column; an error naming the grid when it shows something else.
db::Query& queryDaColuna(const ui::DBGridColumn& coluna)
{
    auto* query = dynamic_cast<db::Query*>(coluna.Grid()->dataSet());
    if (!query)
        throw db::DatasetError(coluna.Grid()->Name() + QStringLiteral(": a grade não mostra uma consulta."));
    return *query;
}

// Keeps the text before the ORDER BY marker, or wraps the whole query when it has none. The
// closing ") X" stands on a line of its own, so a comment ending the last line cannot swallow it.
void preparaOrdenacao(db::Lines& sql)
{
    QString texto = sql.Text();
    // The query is wrapped only once. "SELECT A FROM T" becomes "SELECT * FROM (SELECT A FROM T",
    // a line break and ") X"; the caller then adds the marker, and the next ordering finds it and
    // just cuts there.
    const qsizetype marcador = texto.indexOf(kClausulaOrderBy);
    if (marcador >= 0)
        texto = texto.left(marcador);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral("\n) X");
    sql.SetText(texto);
}

} // namespace

QString CampoEntreAspas(const QString& campo)
{
    // Doubling keeps a quote inside the name from ending the identifier early: A"B becomes "A""B".
    QString dobrado = campo;
    dobrado.replace(u'"', QStringLiteral("\"\""));
    return u'"' + dobrado + u'"';
}

void OrdenaSQLPorCampo(db::Lines& sql, const QString& campo)
{
    preparaOrdenacao(sql);
    sql.Add(kClausulaOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + CampoEntreAspas(campo));
}

void AlternaOrdemSQLPorCampo(db::Lines& sql, const QString& campo)
{
    const QString ordem = QStringLiteral("ORDER BY ") + CampoEntreAspas(campo);
    const QString ascendente = ordem + QStringLiteral(" ASC /* ORDER ASC */");
    // This must be read before preparaOrdenacao, which cuts the old ordering away. A line written
    // by OrdenaSQLPorCampo has no ASC comment, so the first toggle after it gives ascending, the
    // next one descending.
    const bool eraAscendente = sql.Text().contains(ascendente);
    preparaOrdenacao(sql);
    sql.Add(kClausulaOrderBy);
    sql.Add(eraAscendente ? ordem + QStringLiteral(" DESC /* ORDER DESC */") : ascendente);
}

void CliqueTituloSQL(db::Lines& sql, const QString& campo, TRegraClausulaWhere regra, const QString& direcao)
{
    int ultimo = -1;
    // The search starts at the second line, so a marker on the first line is not cut. With several
    // markers the last one wins and the earlier ones stay.
    for (int i = 1; i < sql.Count(); ++i)
        if (sql[i].contains(kClausulaOrderBy))
            ultimo = i;
    if (ultimo >= 0) {
        QStringList linhas = sql.List();
        linhas.erase(linhas.begin() + ultimo, linhas.end());
        sql.Assign(linhas);
    }
    // The SQL is examined after the cut, so under SemWhere a WHERE marker that stood below the
    // removed ORDER BY marker no longer counts and a new one is added.
    const bool anexaWhere
        = regra == TRegraClausulaWhere::SemOrderBy ? ultimo < 0 : !sql.Text().contains(kClausulaWhere);
    if (anexaWhere)
        sql.Add(kClausulaWhere);
    sql.Add(kClausulaOrderBy);
    QString ordem = QStringLiteral("ORDER BY ") + CampoEntreAspas(campo);
    if (!direcao.isEmpty())
        ordem += u' ' + direcao;
    sql.Add(ordem);
}

void OrdenaQueryPorCampo(db::Query& query, const QString& campo)
{
    ui::HourGlass ampulheta;
    query.Close();
    OrdenaSQLPorCampo(query.SQL(), campo);
    query.Open();
    // Reached only when Open succeeded, so a failed ordering is not remembered.
    lembraOrdenacaoFiltro(query, CampoEntreAspas(campo));
}

void AlternaOrdemQueryPorCampo(db::Query& query, const QString& campo)
{
    ui::HourGlass ampulheta;
    query.Close();
    AlternaOrdemSQLPorCampo(query.SQL(), campo);
    query.Open();
    lembraOrdenacaoFiltro(query, CampoEntreAspas(campo));
}

void CliqueTituloQuery(
    db::Query& query, const QString& campo, TRegraClausulaWhere regra, const QString& direcao)
{
    ui::HourGlass ampulheta;
    query.Close();
    CliqueTituloSQL(query.SQL(), campo, regra, direcao);
    query.Open();
}

void OrdenaGridPorColuna(ui::DBGridColumn* Column)
{
    // Reopening the query may rebuild the grid's columns: keep the name, not the column's.
    const QString campo = Column->FieldName();
    OrdenaQueryPorCampo(queryDaColuna(*Column), campo);
}

void CliqueTituloColuna(ui::DBGridColumn* Column, TRegraClausulaWhere regra)
{
    // The name is copied before the query closes, for the same reason as in OrdenaGridPorColuna.
    const QString campo = Column->FieldName();
    CliqueTituloQuery(queryDaColuna(*Column), campo, regra);
}

db::Query* QueryDoTitulo(const ui::DBGridColumn* Column)
{
    return Column && Column->Grid() ? dynamic_cast<db::Query*>(Column->Grid()->dataSet()) : nullptr;
}

void CliqueTituloDaGrade(ui::DBGridColumn* Column, TRegraClausulaWhere regra)
{
    db::Query* query = QueryDoTitulo(Column);
    if (!query)
        return;
    // Closing the query may rebuild the grid's columns: the field name is taken first.
    const QString campo = Column->FieldName();
    CliqueTituloQuery(*query, campo, regra);
}

void RegistraOrdenacaoFiltro(const db::Dataset* query, std::function<void(const QString& campo)> lembra)
{
    // Removing first means that registering a query again replaces its callback. The entry holds a
    // bare pointer, so it must be removed before the query is destroyed.
    RemoveOrdenacaoFiltro(query);
    ordenacoesFiltro().push_back({ query, std::move(lembra) });
}

void RemoveOrdenacaoFiltro(const db::Dataset* query)
{
    std::erase_if(ordenacoesFiltro(), [query](const OrdenacaoFiltro& o) { return o.query == query; });
}
