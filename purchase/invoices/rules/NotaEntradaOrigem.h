#pragma once

// The origin of a complement chain: the invoice that a complement, or a complement of a
// complement, refers to.

#include <QString>

namespace db {
class Query;
}

// An invoice of a complement chain: the parameter and the result of BuscaNFOrigem.
struct TRetornoNFOrigem {
    double codigo_empresa = 0;
    double sequencial_nota_entrada = 0;
    // The supplier's code, or the customer's for a return category.
    double cod_cli_for = 0;
    // The category's return flag (1 a return).
    int devolucao = 0;
    double Nota_Entrada = 0;
    QString Serie;
    double Nota_Complemento = 0;
    QString Serie_Complemento;
};

// Gives the query the search of the invoice a complement refers to (Q_BuscaNFOrigem).
void MontaBuscaNFOrigem(db::Query& consulta);

// Follows the chain from NF to its first invoice with a query built by MontaBuscaNFOrigem; NF
// itself when it refers to no invoice that exists.
TRetornoNFOrigem BuscaNFOrigem(db::Query& consulta, const TRetornoNFOrigem& NF);
