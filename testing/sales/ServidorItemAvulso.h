#pragma once

// What the standalone item form reads over the detail form's scripted database besides the
// invoiced item's tax tables: the unified-chart and accounting parameters, the item's credit
// account, the cost objects, the relief base's invoice row and the fiscal classifications. What
// a test varies lives in CenarioAvulso.

#include <QList>
#include <QVariant>

#include "platform/db/scripted/Server.h"
#include "testing/sales/ServidorItemFaturado.h"

namespace notas_saida_teste {

struct CenarioAvulso {
    double planoContasUnificado = 0;
    // Accounting parameters by name (v$saida_venda_objeto_custo is a text, the others numbers).
    QString saidaVendaObjetoCusto = QStringLiteral("C");
    double categoriaGrupoFamilia = 0;
    double contaDebitoCteSubstituto = 0;
    // The item's account row (empty: none).
    QVariantMap conta;
    struct ObjetoCusto {
        double codigo = 0;
        QString descricao;
        int ativo = 1;
    };
    QList<ObjetoCusto> objetos = { { 11, "Desossa", 1 }, { 12, "Expedição", 1 }, { 13, "Câmara fria", 0 } };
    // The cost objects linked to the account.
    QList<double> vinculados;
    // The invoice's point of sale and coupon for the relief base.
    QVariant pontoVenda;
    QVariant cupom;
};

inline void instalaRegrasItemAvulso(db::scripted::Server& server, CenarioItem& item, CenarioAvulso& c)
{
    using db::FieldType;
    using db::scripted::Answer;
    using db::scripted::Call;
    server.addHandler(
        QStringLiteral("^SELECT plano_contas_unificado FROM NORVA\\.CONFIG_NORVA"), [&c](Call&) {
            return Answer::result(
                { { "PLANO_CONTAS_UNIFICADO", FieldType::Float } }, { { c.planoContasUnificado } });
        });
    server.addHandler(QStringLiteral("FROM norva_fis\\.parametro_contabil p"), [&c](Call& call) {
        const QString nome = call.value(QStringLiteral("nome")).toString();
        QVariant n, t;
        if (nome == QLatin1String("v$saida_venda_objeto_custo"))
            t = c.saidaVendaObjetoCusto;
        else if (nome == QLatin1String("p$categoria_grupofamilia"))
            n = c.categoriaGrupoFamilia;
        else if (nome == QLatin1String("v$conta_debito_cte_substituto"))
            n = c.contaDebitoCteSubstituto;
        return Answer::result({ { "VALOR_N", FieldType::Float }, { "VALOR_D", FieldType::Date },
                                  { "VALOR_C", FieldType::String } },
            { { n, QVariant(), t } });
    });
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6753\\*/ X\\.CONTA_CREDITO"), [&c](Call&) {
        const QStringList nomes = { "CONTA_CREDITO", "CODIGO_CONTA_CONTABIL", "DESCRICAO", "CONTA",
            "POSSUI_CENTRO_CUSTO", "POSSUI_OBJETO_CUSTO" };
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        for (const QString& n : nomes) {
            const bool texto = n == QLatin1String("DESCRICAO") || n == QLatin1String("CONTA");
            colunas.push_back({ n, texto ? FieldType::String : FieldType::Float, texto ? 60 : 0 });
            linha.push_back(c.conta.value(
                n == QLatin1String("CONTA_CREDITO") ? QStringLiteral("CODIGO_CONTA_CONTABIL") : n));
        }
        return Answer::result(colunas,
            c.conta.isEmpty() ? std::vector<std::vector<QVariant>> {}
                              : std::vector<std::vector<QVariant>> { linha });
    });
    // The look-up's list: the active cost objects, or only those linked to the account.
    server.addHandler(QStringLiteral("FROM NORVA_GER\\.OBJETO_CUSTO OC"), [&c](Call& call) {
        const bool vinculados = call.sql().contains(QLatin1String("CONTA_CONTABIL_OBJETO_CUSTO"));
        std::vector<std::vector<QVariant>> linhas;
        for (const auto& o : c.objetos)
            if (o.ativo == 1 && (!vinculados || c.vinculados.contains(o.codigo)))
                linhas.push_back({ o.codigo, o.descricao });
        return Answer::result(
            { { "Objeto Custo", FieldType::Float }, { "Descrição", FieldType::String, 60 } }, linhas);
    });
    server.addHandler(QStringLiteral("FROM NORVA_GER\\.OBJETO_CUSTO WHERE"), [&c](Call& call) {
        const double codigo = call.value(QStringLiteral("CODIGO_OBJETO_CUSTO")).toDouble();
        std::vector<std::vector<QVariant>> linhas;
        for (const auto& o : c.objetos)
            if (o.codigo == codigo)
                linhas.push_back({ o.descricao, double(o.ativo) });
        return Answer::result(
            { { "DESCRICAO", FieldType::String, 60 }, { "ATIVO", FieldType::Float } }, linhas);
    });
    server.addHandler(
        QStringLiteral("NVL\\(N\\.SEQUENCIAL_PDV, N\\.SEQUENCIAL_PONTO_VENDA\\) PDV"), [&c](Call&) {
            return Answer::result({ { "PDV", FieldType::Float }, { "ID_CUPOM", FieldType::Float },
                                      { "NOTA_COMPLEMENTO", FieldType::Float } },
                { { c.pontoVenda, c.cupom, 0.0 } });
        });
    // Every NCM is known.
    server.addResult(QStringLiteral("(?i)FROM NORVA_FIS\\.CLASSIFICACAO_FISCAL T"),
        { { "CODIGO_NCM", FieldType::String, 10 } }, { { QStringLiteral("02013000") } });
    instalaRegrasItemFaturado(server, item);
}

} // namespace notas_saida_teste
