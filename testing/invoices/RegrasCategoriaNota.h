#pragma once

// Rules of a scripted "Data_Base" for what the detail form's header reads: the entry categories
// with their EFD model, the category name, the model's default species and series, the category's
// transport defaults, the own numbering of returns and its table lock, and the natures of
// operation. A fixture that shows the detail form keeps one, created before the detail form's
// general rules so that these answers come first:
//
//     notas_teste::RegrasCategoriaNota categoria { server };
//     notas_teste::RegrasDetalheNota detalhe { server };

#include <QMap>
#include <QVariant>

#include "platform/db/scripted/Server.h"
#include "testing/invoices/ColunasSelecionadas.h"

namespace notas_teste {

class RegrasCategoriaNota {
public:
    explicit RegrasCategoriaNota(db::scripted::Server& servidor)
        : server(servidor)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        server.addHandler(
            QStringLiteral("C\\.DEVOLUCAO, C\\.EXIGE_ORDEM_COMPRA_ANIMAIS, C\\.IMPRIME_NOTA_DEVOLUCAO, "
                           "C\\.NOTA_TRANSFERENCIA_ICMS"),
            [this](Call& call) {
                static const QStringList textos { "CODIGO_MODELO", "DESCRICAO_MODELO", "FORMATO_SERIE" };
                const QVariantMap c
                    = categorias.value(call.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble());
                std::vector<db::Column> colunas;
                db::scripted::Row linha;
                for (auto i = c.cbegin(); i != c.cend(); ++i) {
                    if (i.key() == QLatin1String("DESCRICAO") || i.key() == QLatin1String("ATIVA"))
                        continue;
                    colunas.push_back(
                        { i.key(), textos.contains(i.key()) ? FieldType::String : FieldType::Float, 40 });
                    linha.push_back(i.value());
                }
                if (c.isEmpty())
                    return Answer::result({ { "DEVOLUCAO", FieldType::Float } }, {});
                return Answer::result(colunas, { linha });
            });
        // Whether the category distributes every item over cost objects.
        server.addHandler(
            QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0\\) OBJETO_CUSTO"), [this](Call& call) {
                const QVariantMap c
                    = categorias.value(call.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble());
                const std::vector<db::Column> colunas { { "OBJETO_CUSTO", FieldType::Float } };
                if (c.isEmpty())
                    return Answer::result(colunas, {});
                return Answer::result(
                    colunas, { { c.value(QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"), 0.0) } });
            });
        server.addHandler(QStringLiteral("^SELECT /\\*PRG #1753\\*/ C\\.DESCRICAO, C\\.NOTA_COMPLEMENTO"),
            [this](Call& call) {
                const QVariantMap c
                    = categorias.value(call.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble());
                const std::vector<db::Column> colunas { { "DESCRICAO", FieldType::String, 60 },
                    { "NOTA_COMPLEMENTO", FieldType::Float } };
                if (c.isEmpty() || c.value(QStringLiteral("ATIVA"), 1.0).toDouble() != 1)
                    return Answer::result(colunas, {});
                return Answer::result(colunas,
                    { { c.value(QStringLiteral("DESCRICAO")),
                        c.value(QStringLiteral("NOTA_COMPLEMENTO"), 0.0) } });
            });
        server.addHandler(
            QStringLiteral("C\\.descricao \"Descrição\", C\\.Sequencial_Categoria_Entrada \"Código\""),
            [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                for (auto i = categorias.cbegin(); i != categorias.cend(); ++i)
                    if (i.value().value(QStringLiteral("ATIVA"), 1.0).toDouble() == 1)
                        linhas.push_back({ i.value().value(QStringLiteral("DESCRICAO")), i.key() });
                return Answer::result(
                    { { "Descrição", FieldType::String, 60 }, { "Código", FieldType::Float } }, linhas);
            });
        // The checks before a post read the category too.
        server.addHandler(
            QStringLiteral("C\\.DEVOLUCAO, C\\.EXIGE_ORDEM_COMPRA_ANIMAIS"), [this](Call& call) {
                const QVariantMap c
                    = categorias.value(call.value(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")).toDouble());
                auto n = [&c](const char* nome) {
                    return QVariant(c.value(QString::fromLatin1(nome), 0.0).toDouble());
                };
                return Answer::result(
                    { { "DEVOLUCAO", FieldType::Float }, { "EXIGE_ORDEM_COMPRA_ANIMAIS", FieldType::Float },
                        { "ATIVA", FieldType::Float }, { "IMPRIME_NOTA_DEVOLUCAO", FieldType::Float },
                        { "ATUALIZA_ESTOQUE_ENTRADA", FieldType::String, 1 },
                        { "NOTA_COMPLEMENTO", FieldType::Float },
                        { "SOLICITA_NUMERO_RECEPCAO", FieldType::Float },
                        { "UTILIZA_PERMISSAO_USUARIO", FieldType::Float },
                        { "POSSUI_RECEPCAO_FISICA", FieldType::Float } },
                    { { n("DEVOLUCAO"), n("EXIGE_ORDEM_COMPRA_ANIMAIS"),
                        c.value(QStringLiteral("ATIVA"), 1.0), n("IMPRIME_NOTA_DEVOLUCAO"),
                        QStringLiteral("N"), n("NOTA_COMPLEMENTO"), n("SOLICITA_NUMERO_RECEPCAO"), 0.0,
                        n("POSSUI_RECEPCAO_FISICA") } });
            });
        // The company's parameters answer only what the form's query selects.
        server.addHandler(
            QStringLiteral("FROM NORVA_VEN.PARAMETROS P, NORVA_FIN.PARAMETROS F"), [this](Call& call) {
                return respostaSelecionada(call,
                    { { { "SERIE_MATERIA_PRIMA", FieldType::String, 5 }, QStringLiteral("2") },
                        { { "ESPECIE_MATERIA_PRIMA", FieldType::String, 5 }, QStringLiteral("NFE") },
                        { { "CONTROLA_NUMERACAO_NOTA", FieldType::Float }, controlaNumeracao },
                        { { "ESPECIE_DEVOLUCAO_SAIDA", FieldType::String, 5 }, QStringLiteral("NFD") },
                        { { "SERIE_DEVOLUCAO_SAIDA", FieldType::String, 5 }, QStringLiteral("3") },
                        { { "FECHAMENTO_FRETE_FATURAMENTO", FieldType::Float }, 0.0 },
                        { { "GERA_DESC_TIT_ACORDO_COMERCIAL", FieldType::Float }, 0.0 },
                        { { "ESPECIE_NFE_ENT_PRODUTOR_RURAL", FieldType::String, 5 }, QStringLiteral("NFP") },
                        { { "SERIE_NFE_ENT_PRODUTOR_RURAL", FieldType::String, 5 }, QStringLiteral("920") },
                        { { "LIMITE_QUEBRA_PESO", FieldType::Float }, 0.0 },
                        { { "VERSAO_XML_NFE", FieldType::String, 10 }, versaoXmlNfe },
                        { { "UTILIZA_COMPENSACAO_FINANCEIRA", FieldType::Float }, 0.0 } });
            });
        // The models by code: "99" is none; any other answers with its code as its key.
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.MODELO_DOCUMENTO_EFD MD WHERE MD\\.CODIGO = "), [](Call& call) {
                const QString codigo = call.value(QStringLiteral("CODIGO")).toString();
                std::vector<std::vector<QVariant>> linhas;
                if (codigo != QLatin1String("99"))
                    linhas.push_back({ QStringLiteral("MODELO ") + codigo, codigo.toDouble() });
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 },
                                          { "ID_MODELO_DOCUMENTO_EFD", FieldType::Float } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.MODELO_DOCUMENTO_EFD M WHERE M\\.CODIGO = "), [this](Call&) {
                return Answer::result(
                    { { "ESPECIE_PADRAO", FieldType::String, 5 }, { "SERIE_PADRAO", FieldType::Float },
                        { "FORMATO_SERIE", FieldType::String, 5 },
                        { "SERIE_FORMATADA", FieldType::String, 5 } },
                    { { QStringLiteral("NFE"), 1.0, formatoSerie, QStringLiteral("1") } });
            });
        server.addResult(QStringLiteral("C\\.tipo_frete, C\\.id_modalidade_transporte"),
            { { "TIPO_FRETE", FieldType::String, 1 }, { "ID_MODALIDADE_TRANSPORTE", FieldType::Float } }, {});
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.MODALIDADE_FRETE_NFE M"), [](Call& call) {
            std::vector<db::scripted::Row> linhas { { QStringLiteral("C"), QStringLiteral("0 - Emitente") },
                { QStringLiteral("F"), QStringLiteral("1 - Destinatário") },
                { QStringLiteral("9"), QStringLiteral("9 - Sem Ocorrência de Transporte") } };
            if (call.value(QStringLiteral("TODOS_CODIGOS")).toInt() == 1)
                linhas.push_back(
                    { QStringLiteral("5"), QStringLiteral("5 - Próprio por conta do Remetente") });
            return Answer::result(
                { { "CODIGO", FieldType::String, 1 }, { "DESCRICAO", FieldType::String, 130 } }, linhas);
        });
        server.addResult(QStringLiteral("FROM NORVA_MAT\\.ESTADO E"), { { "UF", FieldType::String, 2 } },
            { { QStringLiteral("RS") }, { QStringLiteral("SC") } });
        server.addHandler(QStringLiteral("NVL\\(MAX\\(X\\.NUMERO\\), 0\\) \\+ 1 NUMERO"), [this](Call&) {
            return Answer::result({ { "NUMERO", FieldType::Float } }, { { maiorNumeroProprio + 1 } });
        });
        server.addHandler(QStringLiteral("LOCK TABLE norva_mat\\.nota_saida IN EXCLUSIVE MODE"),
            [this](Call&) { return erroTrava.isEmpty() ? Answer::affected(0) : Answer::failure(erroTrava); });
        server.addHandler(QStringLiteral("NORVA_MAT\\.GERAR_NUMERO_NFE"), [this](Call&) {
            return Answer::result({ { "NUMERO_NOTA", FieldType::Float } }, { { proximoNumeroNFe++ } });
        });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ N\\.TIPO_NATUREZA, N\\.NOME"), [this](Call& call) {
                const std::vector<db::Column> colunas { { "TIPO_NATUREZA", FieldType::String, 2 },
                    { "NOME", FieldType::String, 60 } };
                const double codigo = call.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toDouble();
                if (!naturezas.contains(codigo))
                    return Answer::result(colunas, {});
                return Answer::result(
                    colunas, { { naturezas.value(codigo).first, naturezas.value(codigo).second } });
            });
    }

    // Category rows by key: the columns the category application reads, plus "DESCRICAO" and
    // "ATIVA" for the name look-up; a missing flag reads as 0.
    QMap<double, QVariantMap> categorias;
    // The series format of every document model ("000"); null when the models have none.
    QVariant formatoSerie;
    // The highest own number of the company's species and series, read by the own numbering.
    double maiorNumeroProprio = 0;
    // CONTROLA_NUMERACAO_NOTA of the company's parameters.
    double controlaNumeracao = 0;
    // VERSAO_XML_NFE of the company's parameters.
    QString versaoXmlNfe = QStringLiteral("4.00");
    double proximoNumeroNFe = 3001;
    // The server's error for the lock of the own numbering; empty while the lock is granted.
    QString erroTrava;
    // Natures of operation: code -> (type, name); the one of the tax lines the server generates is known.
    QMap<double, QPair<QString, QString>> naturezas { { 1.101,
        { QStringLiteral("DE"), QStringLiteral("Compra para industrialização") } } };

private:
    db::scripted::Server& server;
};

} // namespace notas_teste
