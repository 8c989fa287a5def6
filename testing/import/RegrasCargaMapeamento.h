#pragma once

// What the mapping form reads while it loads a document, answered as a database that holds nothing
// for it (no entity, advance, carrier plan or related invoice): for the tests of the forms that
// open it.

#include "platform/db/scripted/Server.h"

namespace mapeamento_teste {

inline void regrasCargaMapeamento(db::scripted::Server& server)
{
    using db::FieldType;
    server.addResult(QStringLiteral("^SELECT inicio_imposto_entrada_auto FROM NORVA\\.CONFIG_NORVA"),
        { { "inicio_imposto_entrada_auto", FieldType::DateTime } }, {});
    server.addResult(
        QStringLiteral("FROM NORVA_VEN\\.ENTIDADE E, NORVA_MAT\\.FORNECEDOR F, NORVA_FIN\\.CLIENTE C"),
        { { "ID_ENTIDADE", FieldType::Float }, { "NOME", FieldType::String, 100 },
            { "UF", FieldType::String, 2 }, { "CODIGO_ENTIDADE", FieldType::Float },
            { "CODIGO_FORNECEDOR", FieldType::Float }, { "NATUREZA_ESTABELECIMENTO", FieldType::Float },
            { "ENQUADRAMENTO_CLIENTE", FieldType::Float }, { "ENQUADRAMENTO_FORNECEDOR", FieldType::Float } },
        {});
    server.addResult(
        QStringLiteral("^SELECT UF FROM NORVA_FIS\\.EMPRESA"), { { "UF", FieldType::String, 2 } }, {});
    server.addAffected(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN"), 0);
    server.addResult(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR, DECODE\\(T\\.SITUACAO_APROVACAO"),
        { { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float }, { "VALOR_ABERTO", FieldType::Float } }, {});
    server.addResult(QStringLiteral("GERA_TITULO_FRETE_AUTO"),
        { { "GERA_TITULO_FRETE_AUTO", FieldType::Float }, { "NUMERO", FieldType::Float },
            { "PERCENTUAL", FieldType::Float }, { "DIAS_VENCIMENTO", FieldType::Float },
            { "RAZAO_SOCIAL", FieldType::String, 100 },
            { "CRITERIO_APROVACAO_PARCELAS", FieldType::String, 1 }, { "ULTIMA_PARCELA", FieldType::Float } },
        { { 0.0, QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("T"), QVariant() } });
    server.addResult(QStringLiteral("ORDEM_COMPRA_GADO_NFP"), { { "NOTA", FieldType::Float } }, {});
}

} // namespace mapeamento_teste
