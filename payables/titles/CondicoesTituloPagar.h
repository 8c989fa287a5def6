#pragma once

// The optional conditions of the payable-title list query: which marked blocks of its SQL a list
// switches on for its parameters, and how a search turns into a block, an operator and a bound
// value. No window is needed: the list form applies what these rules give.

#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace titulos {

enum class CaixaBusca { Maiuscula, Minuscula, Identico };

// A search of the list: the field's position (0 to 13, -1 for none), the operator chosen ("=",
// "<", "<=", ">", ">=", "<>", "Contendo", "Iniciado", "Finalizado") and the text as typed.
struct BuscaTitulo {
    int campo = -1;
    QString operador = QStringLiteral("=");
    QString texto;
    CaixaBusca caixa = CaixaBusca::Maiuscula;
};

// What the list asks for: a key (0 for none), a company (0 for all), the three status switches
// ("S" or "N"), the electronic-payment switch, and whether the user sees only his own titles.
struct FiltroTitulo {
    double chave = 0;
    double empresa = 0;
    QString aberto = QStringLiteral("S");
    QString liquidado = QStringLiteral("S");
    QString vencido = QStringLiteral("S");
    int retornoPagfor = 0;
    bool restringeUsuario = false;
    BuscaTitulo busca;
};

// The value a search binds, and the parameter that takes it.
struct ValorBusca {
    QString parametro;
    QVariant valor;
};

// Every block of the query, in the order of the query's description.
const QStringList& blocosTituloPagar();
// The captions of the search fields, by position.
const QStringList& camposBuscaTitulo();
// The blocks the filter switches on (the search's block included), in the order above.
QStringList blocosLigados(const FiltroTitulo& filtro);
// The marker of the search field's block ("CRITERIO-04"); empty when there is no search.
QString marcadorBusca(const BuscaTitulo& busca);
// The search's parameter and value: the text trimmed, cased, wrapped in "%" for the pattern
// operators and converted to the field's type. nullopt when the text is empty; throws
// std::runtime_error for a date or number that cannot be read.
std::optional<ValorBusca> valorBusca(const BuscaTitulo& busca);
// In every line that holds the marker, each "=" becomes the operator ("LIKE" for Contendo,
// Iniciado and Finalizado).
void AjustaOperadorCriterio(QStringList& linhas, const QString& marcador, const QString& operador);

} // namespace titulos
