#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Connection.h"

namespace filtro {

// A literal of the criterion, taken out of the text and bound under its own parameter name.
struct ValorCriterio {
    QString nome;
    QVariant valor;
    db::ParamType tipo = db::ParamType::Unknown;
};

struct CriterioLido {
    bool valido = false;
    // The criterion rebuilt as SQL: field names quoted, every literal a parameter.
    QString sql;
    std::vector<ValorCriterio> valores;
    // Where reading stopped (1-based character position) and why, when not valid.
    int posicao = 0;
    QString motivo;
};

// Reads the free-text criterion of the filter dialog with a small grammar, so that nothing but
// conditions on the offered fields can reach the statement:
//   condicao   := termo { OR termo }
//   termo      := fator { AND fator }
//   fator      := NOT fator | '(' condicao ')' | predicado
//   predicado  := operando ( comparacao operando | [NOT] LIKE operando
//                 | [NOT] IN '(' operando { ',' operando } ')' | [NOT] BETWEEN operando AND operando
//                 | IS [NOT] NULL )
//   operando   := campo | 'texto' | numero | TO_DATE('dd/mm/aaaa', 'DD-MM-YYYY')
// A field is one of the offered names, bare or in double quotes, in any letter case. A number takes
// a decimal point or, outside an IN list, a decimal comma ("10,5", "1.234,56").
class CriterioFiltro {
public:
    // `campos`: the names the dialog offers; `prefixo`: the parameter names' prefix, numbered from 1.
    CriterioFiltro(QStringList campos, QString prefixo);

    CriterioLido Le(const QString& texto) const;

    // A number as a Brazilian user or the grammar writes it ("10,5", "1.234,56", "1234.56"), rewritten
    // with a decimal point and no thousands points; a null string when the text is no number.
    static QString NumeroNormalizado(const QString& texto);

private:
    QStringList m_campos;
    QString m_prefixo;
};

} // namespace filtro
