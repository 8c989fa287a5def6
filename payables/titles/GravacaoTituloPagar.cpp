/*
 * Builds the INSERT, UPDATE and DELETE texts for NORVA_FIN.TITULO_PAGAR. The insert and the update
 * come from one column table, so a column's name, its parameter and its conversion are kept in a
 * single place. Each row of that table says which of the two statements take the column and how
 * its value is wrapped; both statements walk the rows in order and pass them through the same
 * expression builder. Nothing is executed here: the result is a list of lines, and whoever runs
 * them has to bind parameters named after the columns.
 */
#include "payables/titles/GravacaoTituloPagar.h"

#include <QString>

namespace titulos {

namespace {

// How a column is written: as it stands, at midnight, as 0 without a value (in both statements or
// in one of them), or as "." without a value.
enum class Escrita { Valor, Trunc, Zero, ZeroNaInclusao, ZeroNaAlteracao, Ponto };

// One column and its part in the statements. `nome` serves as both the column name and the
// parameter name, so renaming an entry also changes the parameter that must be bound. Where
// `altera` is false, as for SEQUENCIAL_NOTA_ENTRADA, an update leaves the stored value alone.
struct Coluna {
    const char* nome;
    bool inclui;
    bool altera;
    Escrita escrita = Escrita::Valor;
};

// The stored columns that the statements write, in the order of the table.
const Coluna colunas[] = {
    { "SEQUENCIAL_TITULO_PAGAR", true, false },
    { "CODIGO_OBJETO_CUSTO", true, true },
    { "CODIGO_EMPENHO", true, true },
    { "CODIGO_FORNECEDOR", true, true },
    { "DATA_EMISSAO", true, true, Escrita::Trunc },
    { "DATA_VENCIMENTO_ORIGINAL", true, true, Escrita::Trunc },
    { "DATA_VENCIMENTO", true, true, Escrita::Trunc },
    { "VALOR", true, true },
    { "NUMERO_TITULO", true, true },
    { "MULTA", true, true, Escrita::Zero },
    { "MORA_DIARIA", true, true, Escrita::Zero },
    { "DESCONTO", true, true },
    { "DATA_DESCONTO", true, true, Escrita::Trunc },
    { "SEQUENCIAL_ESPECIE_TITULO", true, true },
    { "ORIGEM", true, true },
    { "ABATIMENTO", true, true, Escrita::Zero },
    { "DESPESAS", true, true, Escrita::Zero },
    { "CODIGO_EMPRESA", true, true },
    { "CODIGO_INDICE", true, true },
    { "NUMERO_TITULO_BANCO", true, true, Escrita::Ponto },
    { "CODIGO_USUARIO", true, false },
    { "CODIGO_BANCO", true, true },
    { "DESCONTO_DIARIO", true, true, Escrita::Zero },
    { "SEQUENCIAL_NOTA_ENTRADA", true, false },
    { "JUROS_MULTA", true, true, Escrita::Zero },
    { "JUROS_MORA", true, true, Escrita::Zero },
    { "OBSERVACAO", true, true },
    { "CODIGO_BANCO_FORNECEDOR", true, true },
    { "CODIGO_AGENCIA_FORNECEDOR", true, true },
    { "DIGITO_AGENCIA_FORNECEDOR", true, true },
    { "CONTA_CORRENTE_FORNECEDOR", true, true },
    { "DIGITO_CONTA_FORNECEDOR", true, true },
    { "NOSSO_NUMERO", true, true },
    { "CARTEIRA", true, true },
    { "VALOR_DOCUMENTO", true, true, Escrita::ZeroNaInclusao },
    { "FATOR_VENCIMENTO", true, true },
    { "MODALIDADE_PAGAMENTO", true, true },
    { "CAMPO_LIVRE", true, true },
    { "FINALIDADE_DOC", true, true },
    { "DIGITO_CODIGO_BARRA", true, true },
    { "TIPO_DOCUMENTO", true, true },
    { "INSTRUCAO", true, true },
    { "ID_CONTRATO", true, true },
    { "VALOR_JUROS", true, true, Escrita::Zero },
    { "DOCUMENTO", true, true },
    { "USUARIO_CRIACAO", true, true },
    { "CODIGO_EMPRESA_LOCAL", true, true },
    { "TIPO_CONTA", true, true },
    { "RAZAO_SOCIAL_FAVORECIDO", true, true },
    { "TIPO_PESSOA_FAVORECIDO", true, true },
    { "CNPJ_CPF_FAVORECIDO", true, true },
    { "VALOR_CARTEIRA", true, true },
    { "TAXA_BOLETO", true, true },
    { "TIPO_DESCONTO", true, true },
    { "DATA_FECHAMENTO_CAMBIO", true, true },
    { "VALOR_FECHAMENTO_CAMBIO", true, true, Escrita::ZeroNaAlteracao },
    { "COMPRA_GADO_APROVADA", true, true },
    { "ID_BOLETIM_OCORRENCIA_DEV", true, true },
    { "ID_BOLETIM_OCORRENCIA_GNRE", true, true },
    { "SEQUENCIAL_TRIBUTACAO_ENTRADA", true, true },
    { "CODIGO_FAVORECIDO", true, true },
    { "ID_CTE_VIAGEM", true, true },
    { "ID_ADIANTAMENTO_FORNECEDOR", true, false },
    { "SEQUENCIAL_ROMANEIO", true, false },
    { "OBSERVACAO_PAGFOR", true, true },
    { "ID_CONTA_CORRENTE_ENTIDADE", true, true },
    { "ID_CONTRATO_CAMBIO", true, true },
    { "ID_ORDEM_VENDA", true, true },
};

// Gives the SQL expression that supplies one column. `inclusao` matters only to the two one-sided
// conversions: VALOR_DOCUMENTO becomes NVL(:VALOR_DOCUMENTO, 0) in the insert but plain
// :VALOR_DOCUMENTO in the update, so an update can store null there, while VALOR_FECHAMENTO_CAMBIO
// does the reverse.
QString valor(const Coluna& c, bool inclusao)
{
    const QString p = QLatin1Char(':') + QString::fromLatin1(c.nome);
    switch (c.escrita) {
    case Escrita::Trunc:
        // TRUNC of a null date stays null, so a missing DATA_DESCONTO needs no case of its own.
        return QStringLiteral("TRUNC(%1)").arg(p);
    case Escrita::Zero:
        return QStringLiteral("NVL(%1, 0)").arg(p);
    case Escrita::ZeroNaInclusao:
        return inclusao ? QStringLiteral("NVL(%1, 0)").arg(p) : p;
    case Escrita::ZeroNaAlteracao:
        return inclusao ? p : QStringLiteral("NVL(%1, 0)").arg(p);
    case Escrita::Ponto:
        return QStringLiteral("NVL(%1, '.')").arg(p);
    case Escrita::Valor:
        break;
    }
    return p;
}

// Appends the items as lines, a comma after every one but the last.
void listados(QStringList& l, const QStringList& itens, const QString& recuo, const QString& fecho = {})
{
    // `fecho` is glued to the last item, so an empty list would lose it; the insert's closing
    // brackets rely on at least one included column.
    for (qsizetype i = 0; i < itens.size(); ++i)
        l << recuo + itens[i] + (i + 1 < itens.size() ? QStringLiteral(",") : fecho);
}

} // namespace

QStringList insertTituloPagar()
{
    QStringList nomes;
    QStringList valores;
    for (const Coluna& c : colunas) {
        if (!c.inclui)
            continue;
        // Name and value are added in the same pass because SQL pairs the two lists by position.
        nomes << QString::fromLatin1(c.nome);
        valores << valor(c, true);
    }
    QStringList l = { QStringLiteral("INSERT /*PRG #4043*/ INTO NORVA_FIN.TITULO_PAGAR (") };
    listados(l, nomes, QStringLiteral("  "), QStringLiteral(")"));
    l << QStringLiteral("VALUES (");
    listados(l, valores, QStringLiteral("  "), QStringLiteral(")"));
    return l;
}

// The assignments read the new values under the column names, while the WHERE has a separate :OLD_
// parameter for the key. The key column itself is not assigned, so an update cannot renumber a
// title.
QStringList modifyTituloPagar()
{
    QStringList atribuicoes;
    for (const Coluna& c : colunas) {
        if (c.altera)
            atribuicoes << QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.nome), valor(c, false));
    }
    QStringList l = { QStringLiteral("UPDATE /*PRG #4043*/ NORVA_FIN.TITULO_PAGAR SET") };
    listados(l, atribuicoes, QStringLiteral("  "));
    l << QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    return l;
}

QStringList deleteTituloPagar()
{
    return { QStringLiteral("DELETE /*PRG #4043*/ FROM NORVA_FIN.TITULO_PAGAR"),
        QStringLiteral(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR") };
}

} // namespace titulos
