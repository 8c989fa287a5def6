#pragma once

// The rules the outgoing-invoice detail form reads and writes through, over the list's scripted
// database (ServidorNotaSaida.h): the company's parameters, the order categories, the discounts
// (table "DESCONTO"), the totals worked out from the stored invoice and its discounts, the freight
// modalities, the employee right and the list's update. What a test varies lives in Cenario.

#include "testing/sales/ServidorNotaSaida.h"

namespace notas_saida_teste {

struct CategoriaPedido {
    double complemento = 0;
    double informarRefNfe = 0;
    double transferenciaIcms = 0;
    double cupomReferenciado = 0;
    double geraEstorno = 0;
};

struct Cenario {
    QVariant versaoXml = QStringLiteral("3.10");
    bool arquivoTextoNfe = false;
    QString metodo = QStringLiteral("METODO_B");
    QString ramo = QStringLiteral("FRIG");
    // The entity-type codes the customer has a relationship of.
    QList<double> relacionamentos;
    // ALTERAR_VALOR_NOTA of the user's employee row; null: no such row.
    QVariant alterarValorNota = 1.0;
    QVariant utilizaNfe = 0.0;
    QMap<double, CategoriaPedido> categorias;
};

inline void instalaRegrasDetalhe(db::scripted::Server& server, const Cenario& c)
{
    server.addTable({ QStringLiteral("DESCONTO"),
        { { "ID_NOTA_SAIDA_DESCONTO", FieldType::Float }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "TIPO", FieldType::String, 2 }, { "VALOR", FieldType::Float },
            { "PERCENTUAL", FieldType::Float }, { "DESCRICAO_TIPO", FieldType::String, 20 } },
        {} });
    server.addHandler(QStringLiteral("SELECT /\\*PRG #1754\\*/ NVL\\(P\\.VERSAO_XML_NFE"), [&c](Call&) {
        return Answer::result({ { "VERSAO_XML_NFE", FieldType::String } }, { { c.versaoXml } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ARQUIVO_TEXTO_NFE"), [&c](Call&) {
        std::vector<std::vector<QVariant>> linhas;
        if (c.arquivoTextoNfe)
            linhas.push_back({ 1.0 });
        return Answer::result({ { "1", FieldType::Float } }, linhas);
    });
    server.addHandler(QStringLiteral("^SELECT calculo_faturamento FROM NORVA\\.CONFIG_NORVA"), [&c](Call&) {
        return Answer::result({ { "CALCULO_FATURAMENTO", FieldType::String } }, { { c.metodo } });
    });
    server.addHandler(QStringLiteral("^SELECT RAMO_ATIVIDADE FROM NORVA_FIS\\.EMPRESA"), [&c](Call&) {
        return Answer::result({ { "RAMO_ATIVIDADE", FieldType::String } }, { { c.ramo } });
    });
    server.addHandler(QStringLiteral("from norva_ven\\.relacionamento_entidade r"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        if (c.relacionamentos.contains(call.value(QStringLiteral("codigo_tipo_entidade")).toDouble()))
            linhas.push_back({ 1.0 });
        return Answer::result({ { "ID_ENTIDADE", FieldType::Float } }, linhas);
    });
    server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String } },
        { { QStringLiteral("ANA ") } });
    server.addHandler(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO F"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        if (!c.alterarValorNota.isNull() && call.value(QStringLiteral("USERNAME")).toString() == u"ANA")
            linhas.push_back({ c.alterarValorNota });
        return Answer::result({ { "ALTERAR_VALOR_NOTA", FieldType::Float } }, linhas);
    });
    server.addHandler(QStringLiteral("SELECT /\\*PRG #6753\\*/ P\\.UTILIZA_NFE"), [&c](Call&) {
        return Answer::result({ { "UTILIZA_NFE", FieldType::Float } }, { { c.utilizaNfe } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.CATEGORIA_PEDIDO C WHERE"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        const double codigo = call.value(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).toDouble();
        if (c.categorias.contains(codigo)) {
            const CategoriaPedido& k = c.categorias[codigo];
            linhas.push_back(
                { k.complemento, k.informarRefNfe, k.transferenciaIcms, k.cupomReferenciado, k.geraEstorno });
        }
        return Answer::result(
            { { "NOTA_COMPLEMENTO", FieldType::Float }, { "INFORMAR_REF_NFE", FieldType::Float },
                { "NOTA_TRANSFERENCIA_ICMS", FieldType::Float },
                { "CUPOM_FISCAL_REFERENCIADO", FieldType::Float },
                { "GERA_ESTORNO_DEB_IND_DEVOLUCAO", FieldType::Float } },
            linhas);
    });
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.MODALIDADE_FRETE_NFE M"), [](Call& call) {
        const bool todas = call.value(QStringLiteral("VERSAO_XML_NFE")).toString().left(1).toInt() > 3;
        std::vector<std::vector<QVariant>> linhas;
        for (int codigo : { 0, 1, 2, 3, 4, 5, 6, 7, 9 }) {
            if (!todas && codigo > 4 && codigo != 9)
                continue;
            const QString texto = codigo == 0 ? QStringLiteral("C")
                : codigo == 1                 ? QStringLiteral("F")
                                              : QString::number(codigo);
            linhas.push_back({ double(codigo), QStringLiteral("%1 - Modalidade %1").arg(codigo), texto });
        }
        return Answer::result({ { "CODIGO_MODALIDADE_FRETE", FieldType::Float },
                                  { "DESCRICAO", FieldType::String }, { "CODIGO", FieldType::String } },
            linhas);
    });
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6753\\*/ D\\.\\*"), [](Call& call) {
        const auto& descontos = call.table(QStringLiteral("DESCONTO"));
        return descontos.select(descontos.find(
            QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("sequencial_nota_saida"))));
    });
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_MAT\\.Nota_Saida_Desconto"), [](Call& call) {
            return Answer::affected(
                call.table(QStringLiteral("DESCONTO"))
                    .update(QStringLiteral("ID_NOTA_SAIDA_DESCONTO"),
                        call.value(QStringLiteral("OLD_ID_NOTA_SAIDA_DESCONTO")),
                        { { QStringLiteral("TIPO"), call.value(QStringLiteral("TIPO")) },
                            { QStringLiteral("VALOR"), call.value(QStringLiteral("VALOR")) },
                            { QStringLiteral("PERCENTUAL"), call.value(QStringLiteral("PERCENTUAL")) } }));
        });
    // The totals of the stored invoice: its products and total, and its discounts but the "ES" ones.
    server.addHandler(QStringLiteral("TOTAL_NOTA, NVL\\(\\(SELECT SUM\\(D\\.VALOR\\)"), [](Call& call) {
        const QVariant nota = call.value(QStringLiteral("sequencial_nota_saida"));
        const auto& notas = call.table(QStringLiteral("NOTA_SAIDA"));
        const auto& descontos = call.table(QStringLiteral("DESCONTO"));
        double soma = 0;
        for (int i : descontos.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
            if (descontos.value(i, QStringLiteral("TIPO")).toString() != u"ES")
                soma += descontos.value(i, QStringLiteral("VALOR")).toDouble();
        std::vector<std::vector<QVariant>> linhas;
        for (int i : notas.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
            linhas.push_back({ notas.value(i, QStringLiteral("TOTAL_PRODUTOS")),
                notas.value(i, QStringLiteral("VALOR_TOTAL")), soma });
        return Answer::result({ { "TOTAL_PRODUTOS", FieldType::Float }, { "TOTAL_NOTA", FieldType::Float },
                                  { "TOTAL_DESCONTOS", FieldType::Float } },
            linhas);
    });
    server.addResult(QStringLiteral("FROM NORVA_MAT\\.NOTA_SAIDA_DOCUMENTOS D"),
        { { "TIPO_DOCUMENTO", FieldType::String }, { "CODIGO", FieldType::String },
            { "ESPECIE", FieldType::String }, { "SERIE", FieldType::String },
            { "NUMERO_DOCUMENTO", FieldType::Float }, { "CATEGORIA", FieldType::String },
            { "DATA_EMISSAO", FieldType::DateTime }, { "VALOR_TOTAL", FieldType::Float },
            { "ID_NOTA_SAIDA_DOCUMENTOS", FieldType::Float } },
        {});
    // The list's update object and its observation write-back change the stored invoice.
    server.addHandler(QStringLiteral("^UPDATE /\\*PRG #6751\\*/ NORVA_MAT\\.Nota_Saida SET"), [](Call& call) {
        auto& notas = call.table(QStringLiteral("NOTA_SAIDA"));
        QVariantMap mudancas;
        for (const char* coluna : { "TOTAL_PRODUTOS", "VALOR_TOTAL", "SEQUENCIAL_CATEGORIA_PEDIDO",
                 "TIPO_FRETE", "CODIGO_INDICE", "MARCA" })
            mudancas.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
        return Answer::affected(notas.update(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
            call.value(QStringLiteral("OLD_SEQUENCIAL_NOTA_SAIDA")), mudancas));
    });
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6751\\*/ NORVA_MAT\\.NOTA_SAIDA NS SET NS\\.(\\w+) = :(\\w+)"),
        [](Call& call) {
            return Answer::affected(
                call.table(QStringLiteral("NOTA_SAIDA"))
                    .update(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("NOTA_SAIDA")),
                        { { call.match().captured(1), call.value(call.match().captured(2)) } }));
        });
    server.addAffected(QStringLiteral("NORVA_MAT\\.PKG_NOTA_SAIDA\\.VALIDAR_NOTA"), 0);
    // The descriptions the exits read back for a code (none for an empty one).
    for (const char* tabela :
        { "^SELECT Descricao FROM NORVA_FIN\\.Indice", "^SELECT Descricao FROM NORVA_VEN\\.Categoria_Pedido",
            "^SELECT Razao_Social FROM NORVA_VEN\\.Transportadora" })
        server.addHandler(QString::fromLatin1(tabela), [](Call& call) {
            std::vector<std::vector<QVariant>> linhas;
            if (!call.value(QStringLiteral("1")).toString().isEmpty())
                linhas.push_back(
                    { QStringLiteral("Descrição %1").arg(call.value(QStringLiteral("1")).toString()) });
            return Answer::result({ { "DESCRICAO", FieldType::String } }, linhas);
        });
}

} // namespace notas_saida_teste
