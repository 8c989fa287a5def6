#include "framework/PesquisaComum.h"

#include <stdexcept>

#include "framework/ClausulasSQL.h"
#include "platform/db/Field.h"

namespace {

int UltimaLinhaCom(const db::Lines& linhas, const QString& marcador)
{
    for (int i = linhas.Count() - 1; i >= 0; --i)
        if (linhas[i].contains(marcador, Qt::CaseInsensitive))
            return i;
    return -1;
}

} // namespace

QStringList SQLPesquisa(const QString& SQL)
{
    return { QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kClausulaWhere, kClausulaOrderBy };
}

void AplicaCondicaoPesquisa(
    db::Query& query, const QString& coluna, const QString& operador, TCasoPesquisa caso, const QString& texto)
{
    db::Lines& sql = query.SQL();
    const int where = UltimaLinhaCom(sql, kClausulaWhere);
    const int orderBy = UltimaLinhaCom(sql, kClausulaOrderBy);
    if (where < 0)
        return;
    const int fim = orderBy > where ? orderBy : sql.Count();
    for (int i = fim - 1; i >= where; --i)
        sql.Delete(i);

    QString expressao = CampoEntreAspas(coluna);
    QString valor = texto.trimmed();
    switch (caso) {
    case TCasoPesquisa::Maiusculas:
        expressao = QStringLiteral("Upper(") + expressao + u')';
        valor = valor.toUpper();
        break;
    case TCasoPesquisa::Minusculas:
        expressao = QStringLiteral("Lower(") + expressao + u')';
        valor = valor.toLower();
        break;
    case TCasoPesquisa::Identico:
        break;
    }
    QString predicado = QStringLiteral("LIKE :pPesquisa");
    if (operador == QLatin1String("Contendo"))
        valor = u'%' + valor + u'%';
    else if (operador == QLatin1String("Iniciado"))
        valor += u'%';
    else if (operador == QLatin1String("Finalizado"))
        valor = u'%' + valor;
    else if (QStringList { "=", "<", "<=", ">", ">=", "<>" }.contains(operador))
        predicado = operador + QStringLiteral(" :pPesquisa");
    else
        throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());

    sql.Insert(where, kClausulaWhere);
    sql.Insert(where + 1, QStringLiteral("WHERE ") + expressao + u' ' + predicado);
    query.ParamByName(QStringLiteral("pPesquisa"))->SetAsString(valor);
}

QVariant ValorColuna(const db::Dataset& dataset, int coluna)
{
    if (!dataset.Active() || dataset.IsEmpty() || coluna < 1 || coluna > dataset.FieldCount())
        return {};
    return dataset.Fields(coluna - 1)->Value();
}
