#pragma once

// The NF-e registry's rows that the conference print reads: a note's header, its items and its
// invoices, shared by the conference tests and benchmark.

#include <functional>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "platform/db/scripted/Server.h"

namespace conferencia_dados {

using db::FieldType;
using db::scripted::Answer;

// The header rows of the keys that have a registry row.
inline Answer notas(const QList<double>& chaves, const std::function<bool(double)>& comRegistro)
{
    std::vector<std::vector<QVariant>> linhas;
    for (double chave : chaves)
        if (comRegistro(chave)) {
            const int n = int(chave);
            linhas.push_back({ n, n, QStringLiteral("%1").arg(n + 800), QStringLiteral("1"), 2,
                QStringLiteral("SÃO JOÃO"), QStringLiteral("RODOVIA GO-060 SN  ZONA RURAL"),
                QStringLiteral("Goiânia"), QStringLiteral("FONE: 6232101000"),
                QStringLiteral("PRODUTOR %1").arg(n), QStringLiteral("012.345.678-90"), QDate(2026, 12, 20),
                QStringLiteral("FAZENDA BOA VISTA,SN"), QStringLiteral("ZONA RURAL"), QDate(2026, 12, 21),
                QStringLiteral("75345000"), QStringLiteral("Abadia De Goiás"), QStringLiteral("6235551234"),
                QStringLiteral("10:15"), QStringLiteral("ISENTO"), QStringLiteral("GO"),
                QStringLiteral("PAGAMENTO A PRAZO"), QString(), 1000.0, 120.0, 0.0, 0.0, 1500.0 * n / 700,
                0.0, 0.0, 0.0, 0.0, 0.0, 1500.0 * n / 700, QStringLiteral("TRANSPORTES ARAGUAIA"), 2,
                QStringLiteral("ABC1D23"), QStringLiteral("GO"), QStringLiteral("012.345.678-90"),
                QStringLiteral("AV. ANHANGUERA 1200"), QStringLiteral("GOIÂNIA"), QStringLiteral("GO"),
                QString(), 30.0, QStringLiteral("CAIXAS"), QString(), 630.0, 600.0,
                QStringLiteral("ENTREGA NA DOCA 2"), QString() });
        }
    std::vector<db::Column> colunas;
    for (const char* nome : { "ID_NOTA", "ID_NOTA_FISCAL", "NUMERO_DOCUMENTO", "SERIE", "TIPO_NOTA",
             "FANTASIA_EMIT", "ENDERECO_REMETENTE", "MUNICIPIO_EMIT", "FONE_EMITENTE", "NOME_DEST",
             "CNPJ_CPF_DESTINATARIO", "DATA_EMISSAO_NOTA", "ENDERECO_DESTINATARIO", "BAIRRO_DEST",
             "DATA_SAIDA_ENTRADA_NOTA", "CEP_DEST", "MUNICIPIO_DEST", "TELEFONE_DEST", "HORA_SAIDA",
             "INSCRICAO_ESTADUAL_DEST", "UF_DEST", "DESCRICAO_FATURAMENTO", "IEST", "BASE_CALCULO_ICMS",
             "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "TOTAL_PRODUTOS", "VALOR_FRETE",
             "VALOR_SEGURO", "VALOR_DESCONTO", "DESPESAS_ACESSORIAS", "VALOR_IPI", "VALOR_TOTAL",
             "XNOME_TRANS", "MODALIDADE_FRETES", "PLACA", "UF_PLACA", "CPF_CNPJ_TRANSPORTADORA",
             "XENDER_TRANS", "XMUN_TRANS", "UF", "IE_TRANS", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA",
             "PESO_BRUTO", "PESO_LIQUIDO", "INFORMACOES_COMPLEMENTARES", "INFORMACOES_ADICIONAIS_FISCO" }) {
        const QString n = QString::fromLatin1(nome);
        const bool data = n.startsWith(u"DATA_");
        const bool numero = n.startsWith(u"ID_") || n.startsWith(u"VALOR_") || n.startsWith(u"BASE_")
            || n == u"TOTAL_PRODUTOS" || n == u"DESPESAS_ACESSORIAS" || n == u"TIPO_NOTA"
            || n == u"MODALIDADE_FRETES" || n.startsWith(u"PESO_") || n == u"QUANTIDADE_VOLUMES";
        colunas.push_back({ n, data ? FieldType::DateTime : numero ? FieldType::Float : FieldType::String });
    }
    return Answer::result(colunas, linhas);
}

// The items of a note.
inline Answer itens(int nota, int quantos)
{
    std::vector<std::vector<QVariant>> linhas;
    for (int i = 1; i <= quantos; ++i)
        linhas.push_back(
            { nota, QStringLiteral("10%1").arg(i), QStringLiteral("BOVINO %1 DA NOTA %2").arg(i).arg(nota),
                QStringLiteral("01022990"), QStringLiteral("000"), QStringLiteral("1101"),
                QStringLiteral("CB"), 10.0 * i, 150.0, 1500.0 * i, 1000.0, 120.0, 0.0, 12.0, 0.0 });
    return Answer::result(
        { { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float },
            { QStringLiteral("CODIGO_PRODUTO"), FieldType::String },
            { QStringLiteral("DESCRICAO"), FieldType::String }, { QStringLiteral("NCM"), FieldType::String },
            { QStringLiteral("CST_ICMS"), FieldType::String }, { QStringLiteral("CFOP"), FieldType::String },
            { QStringLiteral("UNIDADE_MEDIDA"), FieldType::String },
            { QStringLiteral("QUANTIDADE"), FieldType::Float },
            { QStringLiteral("VALOR_UNITARIO_NUMERICO"), FieldType::Float },
            { QStringLiteral("TOTAL_ITEM"), FieldType::Float },
            { QStringLiteral("BASE_CALCULO_ICMS"), FieldType::Float },
            { QStringLiteral("VALOR_ICMS"), FieldType::Float },
            { QStringLiteral("VALOR_IPI"), FieldType::Float },
            { QStringLiteral("ALIQUOTA_ICMS"), FieldType::Float },
            { QStringLiteral("ALIQUOTA_IPI"), FieldType::Float } },
        linhas);
}

// The invoices of a note.
inline Answer faturas(int nota, int quantos)
{
    std::vector<std::vector<QVariant>> linhas;
    for (int i = 1; i <= quantos; ++i)
        linhas.push_back({ nota, QStringLiteral("%1/%2").arg(nota).arg(i), QDate(2027, i, 20), 750.0 });
    return Answer::result({ { QStringLiteral("ID_NOTA_FISCAL"), FieldType::Float },
                              { QStringLiteral("NDUP"), FieldType::String },
                              { QStringLiteral("DATA_VENCIMENTO"), FieldType::DateTime },
                              { QStringLiteral("VDUP"), FieldType::Float } },
        linhas);
}

} // namespace conferencia_dados
