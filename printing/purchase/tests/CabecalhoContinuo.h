#pragma once

// The invoice header the continuous forms' tests and benchmark print: the client variant's columns
// of one invoice of company 1, with the observations given.

#include <QString>

#include "printing/purchase/tests/LinhaRoteirizada.h"

namespace layout_teste {

inline db::scripted::Answer cabecalhoContinuo(const QString& observacoes)
{
    return umaLinha({ { "NOTA_ENTRADA", 1501.0 }, { "CODIGO_EMPRESA", 1.0 },
        { "DATA_EMISSAO", QStringLiteral("08/05/2024") }, { "DATA_ENTRADA", QStringLiteral("10/05/2024") },
        { "HORA_ENTRADA", QStringLiteral("09:10:00") }, { "TOTAL_PRODUTOS", 3480.0 },
        { "VALOR_TOTAL", 3512.45 }, { "FRETE", 32.45 }, { "OBSERVACOES", observacoes },
        { "RAZAO_SOCIAL_FORNECEDOR",
            QStringLiteral("00000501 - FRIGORÍFICO E DISTRIBUIDORA DE CARNES BOA VISTA LTDA") },
        { "CGC_FORNECEDOR", QStringLiteral("11222333000181") },
        { "IE_FORNECEDOR", QStringLiteral("123456789") },
        { "ENDERECO_FORNECEDOR", QStringLiteral("RUA DAS PALMEIRAS 120") },
        { "BAIRRO_FORNECEDOR", QStringLiteral("CENTRO") },
        { "CIDADE_FORNECEDOR", QStringLiteral("CAMPO VERDE") },
        { "CEP_FORNECEDOR", QStringLiteral("78840000") }, { "FONE_FORNECEDOR", QStringLiteral("6534190000") },
        { "UF_FORNECEDOR", QStringLiteral("MT") },
        { "RAZAO_SOCIAL_TRANSPORTADORA", QStringLiteral("TRANSPORTES SERRA") },
        { "CGC_TRANSPORTADORA", QStringLiteral("12345678901") },
        { "IE_TRANSPORTADORA", QStringLiteral("ISENTO") },
        { "ENDERECO_TRANSPORTADORA", QStringLiteral("AV. BRASIL 900") },
        { "CIDADE_TRANSPORTADORA", QStringLiteral("CUIABÁ") }, { "UF_TRANSPORTADORA", QStringLiteral("MT") },
        { "QUANTIDADE_VOLUMES", 12.0 }, { "PLACA_CAMINHAO", QStringLiteral("ABC1D23") },
        { "ESPECIE_VOLUMES", QStringLiteral("CAIXAS") }, { "PESO_BRUTO", 1250.5 }, { "PESO_LIQUIDO", 1200.0 },
        { "TIPO_FRETE", 2.0 }, { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.101") },
        { "DESCRICAO_NATUREZA_OPERACAO", QStringLiteral("COMPRA PARA INDUSTRIALIZAÇÃO DE MATÉRIA-PRIMA") },
        { "BASE_CALCULO_ICMS", 3480.0 }, { "VALOR_ICMS", 417.6 }, { "VALOR_IPI", 0.0 } });
}

} // namespace layout_teste
