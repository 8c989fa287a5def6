/*
 * Builds a fixed column list once and derives rows from it, so the list alone decides both the
 * shape of a result set and the position of each value in a row. A test passes the column list and
 * one or more rows to a scripted answer; the two match by position, not by name. The list is
 * shared, read-only state, while each row is built afresh from the caller's map.
 */
#pragma once

// The working row of a payable title as the scripted servers answer the title list's query: the
// stored columns of NORVA_FIN.TITULO_PAGAR and the derived columns the forms read, and a row of
// them from the values a test names (every other column null).

#include <vector>

#include <QString>
#include <QVariantMap>

#include "platform/db/scripted/Server.h"

namespace titulos_teste {

// The function is inline, so every source file that includes this header shares the one list. The
// reference stays valid until static destruction at program exit.
inline const std::vector<db::Column>& colunasTituloPagar()
{
    using db::FieldType;
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. Later
    // calls return the finished vector.
    static const std::vector<db::Column> colunas = [] {
        std::vector<db::Column> c;
        // Order matters: a name's place here is its index in the row, so VALOR, the fifth name, is
        // index 4. Inserting a name shifts every later column, including the groups below.
        const auto numeros = { "SEQUENCIAL_TITULO_PAGAR", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO",
            "CODIGO_FORNECEDOR", "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "VALOR_PAGO",
            "SEQUENCIAL_ESPECIE_TITULO", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE",
            "CODIGO_TIPO_BAIXA", "NUMERO_RECNO_DATAFLEX", "CODIGO_USUARIO", "CODIGO_BANCO", "DESCONTO_DIARIO",
            "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA", "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE",
            "PEDIDO_CHEQUE", "CODIGO_BANCO_FORNECEDOR", "ANO_NOSSO_NUMERO", "VALOR_DOCUMENTO", "ID_CONTRATO",
            "VALOR_JUROS", "CODIGO_EMPRESA_LOCAL", "VALOR_CARTEIRA", "EXCLUIR_FLUXO_CAIXA", "TAXA_BOLETO",
            "VALOR_FECHAMENTO_CAMBIO", "COMPRA_GADO_APROVADA", "ID_INTEGRACAO_CONTABIL",
            "ID_BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_GNRE", "SEQUENCIAL_TRIBUTACAO_ENTRADA",
            "CODIGO_FAVORECIDO", "ID_CTE_VIAGEM", "TITULO_ICMS_FRETE", "ID_ADIANTAMENTO_FORNECEDOR",
            "PAGAMENTO_ANTECIPADO_LIBERADO", "SEQUENCIAL_ROMANEIO", "ID_CONTA_CORRENTE_ENTIDADE",
            "ID_CONTRATO_CAMBIO", "ID_ORDEM_VENDA", "VALOR_TITULO", "VALOR_LIQUIDO", "VALOR_ATUALIZADO",
            "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR", "VALOR_ABERTO", "RETORNO", "EXISTE_APROVACAO",
            "EXISTE_VISTO", "CONTRATO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE", "VALOR_TOTAL" };
        const auto datas = { "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO",
            "DATA_BAIXA", "DATA_BAIXA_PAGFOR", "DATA_APROVACAO_PAGTO", "DATA_INTEGRACAO", "DATA_ENVIO",
            "DATA_CRIACAO", "DATA_REDIRECIONAMENTO", "DATA_FECHAMENTO_CAMBIO" };
        // The type follows the list a name sits in, not the name itself: DATA_VISTO,
        // DATA_APROVACAO and COTACAO_DIA are declared as strings here.
        const auto textos = { "NUMERO_TITULO", "ORIGEM", "JUSTIFICATIVA", "USUARIO_BAIXA",
            "NUMERO_TITULO_BANCO", "FINALIDADE_CHEQUE", "FINALIDADE_TITULO", "CODIGO_AGENCIA_FORNECEDOR",
            "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
            "NOSSO_NUMERO", "STATUS_PAGFOR", "CARTEIRA", "FATOR_VENCIMENTO", "MODALIDADE_PAGAMENTO",
            "CAMPO_LIVRE", "FINALIDADE_DOC", "DIGITO_CODIGO_BARRA", "TIPO_DOCUMENTO",
            "USUARIO_APROVACAO_PAGTO", "INSTRUCAO", "SITUACAO_APROVACAO", "DOCUMENTO", "USUARIO_CRIACAO",
            "TIPO_CONTA", "USUARIO_REDIRECIONAMENTO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
            "CNPJ_CPF_FAVORECIDO", "TIPO_DESCONTO", "OBSERVACAO_PAGFOR", "CODIGO_ESPECIE",
            "DESCRICAO_ESPECIE_TITULO", "FAVORECIDO", "NOME_FANTASIA_FORNECEDOR", "MASCARA", "CIFRA",
            "DESCRICAO_INDICE", "COTACAO_DIA", "CGC_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR",
            "TIPO_PESSOA_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "USUARIO_VISTO", "DATA_VISTO",
            "USUARIO_APROVACAO", "DATA_APROVACAO", "RAZAO_SOCIAL_EMPRESA", "RAZAO_SOCIAL_LOCAL", "SITUACAO",
            "DESC_TIPO_DESCONTO", "DESCRICAO_MODALIDADE_PAGAMENTO", "NUMERO_ORDEM_VENDA", "RAZAO_FAVORECIDO",
            "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV", "NOME_BANCO",
            "TIPO_PESSOA_FAVORECIDO_CCE", "CODIGO_BANCO_FAVORECIDO_CCE", "CONTA_FAVORECIDO_CCE",
            "DIGITO_CONTA_FAVORECIDO_CCE", "AGENCIA_FAVORECIDO_CCE", "DIGITO_AGENCIA_CCE",
            "DATA_HORA_REDIRECIONAMENTO" };
        // fromLatin1 suits these names because they are plain ASCII.
        for (const char* n : numeros)
            c.push_back({ QString::fromLatin1(n), FieldType::Float });
        for (const char* n : datas)
            c.push_back({ QString::fromLatin1(n), FieldType::DateTime });
        for (const char* n : textos)
            c.push_back({ QString::fromLatin1(n), FieldType::String, 100 });
        // Pushed last, so OBSERVACAO is the final column and the final value of every row.
        c.push_back({ QStringLiteral("OBSERVACAO"), FieldType::Memo });
        return c;
    }();
    return colunas;
}

// A row of the columns above: the values named, null elsewhere.
inline db::scripted::Row linhaTituloPagar(const QVariantMap& valores)
{
    db::scripted::Row row;
    // Walking the column list rather than the map keeps the row full length and in column order.
    // With only VALOR set to 150.0, index 4 holds 150.0 and every other entry is an invalid
    // QVariant.
    for (const db::Column& c : colunasTituloPagar())
        row.push_back(valores.value(c.name));
    return row;
}

} // namespace titulos_teste
