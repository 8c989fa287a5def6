/*
 * Follows an invoice's complement references back to the invoice where the chain starts.
 * MontaBuscaNFOrigem must have prepared the query before BuscaNFOrigem binds its parameters, and
 * the same query is reopened for each step.
 */
#include "purchase/invoices/rules/NotaEntradaOrigem.h"

#include <set>

#include "platform/db/Field.h"
#include "platform/db/Query.h"

// The partner is the supplier when DEVOLUCAO is 0 and the customer otherwise. Filtering on both
// partner and DEVOLUCAO keeps the chain within one partner and one kind of category.
void MontaBuscaNFOrigem(db::Query& consulta)
{
    consulta.SetName(QStringLiteral("Q_BuscaNFOrigem"));
    for (const char* linha : {
             "SELECT /*PRG #1753*/ N.SEQUENCIAL_NOTA_ENTRADA, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE,",
             "       N.NOTA_COMPLEMENTO, N.SERIE_COMPLEMENTO,",
             "       DECODE(C.DEVOLUCAO, 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) COD_CLI_FOR, C.DEVOLUCAO",
             "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C",
             " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
             "   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             "   AND N.NOTA_ENTRADA = :NOTA_COMPLEMENTO",
             "   AND N.SERIE = :SERIE_COMPLEMENTO",
             "   AND DECODE(C.DEVOLUCAO, 0, N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :CLI_FOR",
             "   AND C.DEVOLUCAO = :DEVOLUCAO",
         })
        consulta.SQL().Add(QString::fromUtf8(linha));
}

// If 30 complements 20 and 20 complements 10, the result is 10. When the first search finds
// nothing, the invoice passed in comes back unchanged.
TRetornoNFOrigem BuscaNFOrigem(db::Query& consulta, const TRetornoNFOrigem& NF)
{
    TRetornoNFOrigem resultado = NF;
    TRetornoNFOrigem atual = NF;
    // Complements that point at each other would make the chain endless: each invoice is visited once.
    std::set<double> visitadas { NF.sequencial_nota_entrada };
    for (;;) {
        consulta.Close();
        consulta.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(atual.codigo_empresa);
        consulta.ParamByName(QStringLiteral("NOTA_COMPLEMENTO"))->SetAsFloat(atual.Nota_Complemento);
        consulta.ParamByName(QStringLiteral("SERIE_COMPLEMENTO"))->SetAsString(atual.Serie_Complemento);
        consulta.ParamByName(QStringLiteral("CLI_FOR"))->SetAsFloat(atual.cod_cli_for);
        consulta.ParamByName(QStringLiteral("DEVOLUCAO"))->SetAsInteger(atual.devolucao);
        consulta.Open();
        if (consulta.IsEmpty())
            break;
        auto valor
            = [&consulta](const char* nome) { return consulta.FieldByName(QString::fromLatin1(nome)); };
        const double sequencial = valor("SEQUENCIAL_NOTA_ENTRADA")->AsFloat();
        // With 30 and 20 pointing at each other, starting from 30 accepts 20, meets 30 again and
        // stops, returning 20.
        if (!visitadas.insert(sequencial).second)
            break;
        // The row found supplies the next search's values, including its own complement number and
        // series.
        atual.sequencial_nota_entrada = sequencial;
        atual.codigo_empresa = valor("CODIGO_EMPRESA")->AsFloat();
        atual.Nota_Entrada = valor("NOTA_ENTRADA")->AsFloat();
        atual.Serie = valor("SERIE")->AsString();
        atual.Nota_Complemento = valor("NOTA_COMPLEMENTO")->AsFloat();
        atual.Serie_Complemento = valor("SERIE_COMPLEMENTO")->AsString();
        atual.cod_cli_for = valor("COD_CLI_FOR")->AsFloat();
        atual.devolucao = valor("DEVOLUCAO")->AsInteger();
        resultado = atual;
    }
    consulta.Close();
    return resultado;
}
