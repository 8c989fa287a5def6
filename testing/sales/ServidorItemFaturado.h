/*
 * Answers the SQL of an invoiced-item form from a CenarioItem that a test edits. The installer
 * registers a regular expression per statement on the scripted server. Handlers whose answer
 * varies hold the scenario by reference and read it when a statement arrives, so a change made
 * after installation shows in the next answer, and the scenario must outlive the server's use of
 * it. Batches differ: they are rows of a table inside the server, filled by the test after
 * installation. An unknown code or an empty group map gives an answer without rows, as a query
 * that finds nothing does.
 */
#pragma once

// What the invoiced item form reads over the detail form's scripted database: the fiscal tables of
// the tax situations, the natures of revenue, the item's batches (table "LOTE"), the customer's
// flags, the ICMS group row, the DIEF operations and the ICMS calculation procedure. What a test
// varies lives in CenarioItem.

#include <QMap>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace notas_saida_teste {

// One ICMS situation. The four numbers go out unchanged as the columns T, R, S and D, and s also
// answers a statement that asks for SUBSTITUICAO_TRIBUTARIA by itself.
struct SituacaoIcmsTeste {
    QString descricao;
    int t = 0, r = 0, s = 0, d = 0;
};

// The defaults describe an ordinary sale: a product that is not single-phase, a customer in SP, no
// ICMS group row, no benefit and a calculation that yields zero. A test sets just the fields its
// case depends on.
struct CenarioItem {
    // Keyed by the code exactly as the form binds it, as three-character text: "020" is found,
    // while "20" or the number 20 finds nothing. The single-phase flag of a code is not kept here
    // but in the handler for NVL(TRIBUTACAO_MONOFASICA, 0), so a new single-phase code has to be
    // added in both places.
    QMap<QString, SituacaoIcmsTeste> icms = {
        { "000", { "Tributada integralmente", 1, 0, 0, 0 } },
        { "020", { "Com redução de base", 1, 1, 0, 0 } },
        { "040", { "Isenta", 2, 0, 0, 0 } },
        { "051", { "Diferimento", 1, 0, 0, 1 } },
        { "010", { "Tributada com ST", 1, 1, 1, 0 } },
        { "060", { "ST cobrado anteriormente", 2, 0, 1, 0 } },
        { "002", { "Monofásica própria", 1, 0, 0, 0 } },
        { "015", { "Monofásica com retenção", 1, 0, 0, 0 } },
        { "053", { "Monofásica diferida", 1, 0, 0, 1 } },
        { "061", { "Monofásica retida anteriormente", 2, 0, 0, 0 } },
    };
    // The product is a single-phase fuel; its taxable unit; the ICMS group row of its material.
    bool produtoMonofasico = false;
    QString unidadeTributavel = QStringLiteral("LT");
    // Keyed by the column names listed in the handler that joins PRODUTO PG with ITEM_GRUPO_ICMS
    // IG. Empty means no row; a column left out of a filled map is answered as null.
    QVariantMap grupoMonofasico;
    // PIS/COFINS situations: description, type, taxed at rate zero.
    struct Pis {
        QString descricao;
        int tipo = 0;
        int aliquotaZero = 0;
    };
    // Here the codes have two characters, and aliquotaZero separates "06" from "01" although both
    // have type 1.
    QMap<QString, Pis> pis = { { "01", { "Tributável", 1, 0 } }, { "06", { "Alíquota zero", 1, 1 } },
        { "07", { "Isenta", 2, 0 } }, { "49", { "Outras", 9, 0 } } };
    // Natures of revenue: situation, code, id, description.
    struct Natureza {
        QString situacao;
        QString codigo;
        double id = 0;
        QString descricao;
    };
    // The same natures serve two statements, one that lists them by situation and one that finds a
    // single one by code, so situacao must be a key the form can select among the PIS/COFINS
    // situations.
    QList<Natureza> naturezas
        = { { "06", "101", 501, "Carnes bovinas" }, { "07", "201", 502, "Exportação" } };
    bool simplesNacional = false;
    bool consumidorFinal = false;
    // The ICMS group row (empty: none).
    QVariantMap grupo;
    QMap<QString, QString> produtos = { { "P01", "Picanha bovina" } };
    // The customer's state and its region; the ICMS group's benefit row (empty: none); whether
    // the company has a benefit for the CST.
    QString ufCliente = QStringLiteral("SP");
    QString regiao = QStringLiteral("SE");
    // Read by the keys POSSUI_RESOLUCAO_SEFAZ_33, ALIQUOTA_BENEFICIO_FISCAL,
    // REDUCAO_BENEFICIO_FISCAL and CODIGO_AJUSTE. A single entry is enough to make the row exist,
    // with null in the other columns.
    QVariantMap beneficio;
    bool empresaBeneficio = false;
    // The group's DIFAL method and the customer's classification.
    QVariant formaDifal;
    double indicador = 1;
    double naoContribuinte = 0;
    // What the ICMS calculation procedure answers: base and value (0 for an untaxed type).
    double baseCalculada = 0;
    double valorCalculado = 0;
};

// Patterns are regular expressions, so the dots, asterisks and parentheses of the SQL are escaped.
// Four of them begin with the same #6754 marker and must run on to the first words that differ, or
// one handler would also match another's statement.
inline void instalaRegrasItemFaturado(db::scripted::Server& server, CenarioItem& c)
{
    using db::FieldType;
    using db::scripted::Answer;
    using db::scripted::Call;
    // A null method gives no row at all rather than a row holding null, so a test can tell a group
    // without a method from one that has it.
    server.addHandler(QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"), [&c](Call&) {
        return Answer::result({ { "FORMA_DIFAL", FieldType::String } },
            c.formaDifal.isNull() ? std::vector<std::vector<QVariant>> {}
                                  : std::vector<std::vector<QVariant>> { { c.formaDifal } });
    });
    // Starts empty. The handlers for the batch total and the batch list both read this table, so a
    // row inserted by a test or by the form counts in both.
    server.addTable({ QStringLiteral("LOTE"),
        { { "ID_ITEM_SAIDA_PRODUTO_LOTE", FieldType::Float }, { "ID_ITEM_SAIDA_PRODUTO", FieldType::Float },
            { "PESO", FieldType::Float } },
        {} });
    // Answers one row even for an item without batches, as an aggregate does: count 0 and weight
    // 0. Two batches weighing 10.5 and 4.5 give QUANTIDADE 2 and PESO 15.
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6754\\*/ COUNT\\(\\*\\) QUANTIDADE"), [](Call& call) {
        const auto& lotes = call.table(QStringLiteral("LOTE"));
        double peso = 0;
        const auto linhas = lotes.find(
            QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), call.value(QStringLiteral("id_item_saida_produto")));
        for (int i : linhas)
            peso += lotes.value(i, QStringLiteral("PESO")).toDouble();
        return Answer::result({ { "QUANTIDADE", FieldType::Float }, { "PESO", FieldType::Float } },
            { { double(linhas.size()), peso } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.Item_Saida_Produto_Lote L"), [](Call& call) {
        return call.table(QStringLiteral("LOTE"))
            .select(
                QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), call.value(QStringLiteral("id_item_saida_produto")));
    });
    // The bound customer is ignored: whichever one the form asks about has the flags of the
    // scenario.
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #4489\\*/ CASE"), [&c](Call&) {
        return Answer::result(
            { { "INDICADOR", FieldType::Float }, { "NAO_CONTRIBUINTE_ICMS", FieldType::Float },
                { "CONSUMIDOR_FINAL", FieldType::Float } },
            { { c.indicador, c.naoContribuinte, c.consumidorFinal ? 1.0 : 0.0 } });
    });
    // The first choice has a null code and a null description, so a test can also select "no
    // format".
    server.addResult(QStringLiteral("FROM NORVA_FIS\\.VW_FORMATO_ICMS_ST_RETIDO"),
        { { "CODIGO", FieldType::Float }, { "DESCRICAO", FieldType::String } },
        { { QVariant(), QString() }, { 1.0, QStringLiteral("Retido pelo substituto") } });
    // The DIEF operations as the view gives them, filtered as the form's text says.
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.V_OP_ST_DIEF_SAIDA"), [](Call& call) {
        // The null code captioned "NULL" goes in before any filter, so the answer has at least
        // this row even when no operation fits.
        std::vector<std::vector<QVariant>> linhas { { QVariant(), QStringLiteral("NULL") } };
        const double valor = call.value(QStringLiteral("P_VALOR")).toDouble();
        if (call.value(QStringLiteral("P_TIPO")).toString() == QLatin1String("DE")
            && call.value(QStringLiteral("P_OPERACAO")).toString() == QLatin1String("S")) {
            // The empty entry at index 0 lets the operation's code index the array directly, since
            // codes start at 1.
            static const char* const descricoes[]
                = { "", "Saída com ST", "Saída sem ST", "Transferência", "Outras" };
            // A positive value offers code 1 alone, and zero offers 2, 3 and 4. With P_VALOR 50
            // the list is the null row and "1 - Saída com ST". A null value converts to 0 and so
            // counts as zero; a negative one adds nothing.
            for (int codigo = 1; codigo <= 4; ++codigo)
                if ((valor > 0 && codigo == 1) || (valor == 0 && codigo > 1))
                    linhas.push_back({ double(codigo),
                        QStringLiteral("%1 - %2").arg(codigo).arg(QString::fromUtf8(descricoes[codigo])) });
        }
        return Answer::result({ { "CODIGO", FieldType::Float }, { "DESCRICAO", FieldType::String } }, linhas);
    });
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6754\\*/ CODIGO_SITUACAO_TRIBUTARIA, NVL"), [&c](Call& call) {
            std::vector<std::vector<QVariant>> linhas;
            const QString codigo = call.value(QStringLiteral("CODIGO")).toString();
            // Testing with contains first matters because operator[] on a non-const QMap inserts a
            // default entry for a missing key, which would make an unknown code exist from the
            // next call on.
            if (c.icms.contains(codigo)) {
                const SituacaoIcmsTeste& s = c.icms[codigo];
                linhas.push_back({ codigo, double(s.t), double(s.r), double(s.s), double(s.d) });
            }
            return Answer::result(
                { { "CODIGO_SITUACAO_TRIBUTARIA", FieldType::String }, { "T", FieldType::Float },
                    { "R", FieldType::Float }, { "S", FieldType::Float }, { "D", FieldType::Float } },
                linhas);
        });
    // The space that ends the pattern is needed: as case is ignored, without it the description
    // query on SITUACAO_TRIBUTARIA_PIS_COFINS would match here too and look its code up among the
    // ICMS situations.
    server.addHandler(
        QStringLiteral(
            "(?i)^SELECT (Descricao|SUBSTITUICAO_TRIBUTARIA) FROM NORVA_FIS\\.Situacao_Tributaria "),
        [&c](Call& call) {
            std::vector<std::vector<QVariant>> linhas;
            const QString codigo = call.value(QStringLiteral("1")).toString();
            // One handler serves both columns and picks by the SQL text. Unlike the pattern, this
            // test is case-sensitive, so it relies on the column name being in capitals. The type
            // of VALOR follows the choice: number for the substitution flag, text for the
            // description.
            const bool st = call.sql().contains(QLatin1String("SUBSTITUICAO"));
            if (c.icms.contains(codigo))
                linhas.push_back(
                    { st ? QVariant(double(c.icms[codigo].s)) : QVariant(c.icms[codigo].descricao) });
            return Answer::result({ { "VALOR", st ? FieldType::Float : FieldType::String } }, linhas);
        });
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6754\\*/ NVL\\(CODIGO_TIPO_TRIBUTACAO, 0\\) P"), [&c](Call& call) {
            std::vector<std::vector<QVariant>> linhas;
            const QString codigo = call.value(QStringLiteral("CODIGO")).toString();
            if (c.pis.contains(codigo))
                linhas.push_back({ double(c.pis[codigo].tipo) });
            return Answer::result({ { "P", FieldType::Float } }, linhas);
        });
    // Two statements on one table, told apart by their first words: one wants the description, the
    // other the type together with the zero-rate flag. For "06" the second gives 1 and 1, for "07"
    // it gives 2 and 0.
    server.addHandler(
        QStringLiteral("(?i)^SELECT (CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO|DESCRICAO) "
                       "FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS "),
        [&c](Call& call) {
            const QString codigo = call.value(QStringLiteral("1")).toString();
            if (call.sql().startsWith(QLatin1String("SELECT DESCRICAO")))
                return Answer::result({ { "DESCRICAO", FieldType::String } },
                    c.pis.contains(codigo)
                        ? std::vector<std::vector<QVariant>> { { c.pis[codigo].descricao } }
                        : std::vector<std::vector<QVariant>> {});
            std::vector<std::vector<QVariant>> linhas;
            if (c.pis.contains(codigo))
                linhas.push_back({ double(c.pis[codigo].tipo), double(c.pis[codigo].aliquotaZero) });
            return Answer::result({ { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float },
                                      { "TRIBUTADO_ALIQUOTA_ZERO", FieldType::Float } },
                linhas);
        });
    server.addHandler(QStringLiteral("FROM norva_fis\\.natureza_receita_pis_cofins"), [&c](Call& call) {
        const QString situacao = call.value(QStringLiteral("codigo_situacao_pis_cofins")).toString();
        // A bind for the code in the SQL marks the look-up of one nature; without it the statement
        // is the list to choose from. The columns differ as well: the look-up returns the id, the
        // list the code. For situation "06", the look-up of "101" gives 501 and "Carnes bovinas",
        // while the list gives "101" and "Carnes bovinas".
        const bool porCodigo = call.sql().contains(QLatin1String(":codigo_natureza_receita"));
        std::vector<std::vector<QVariant>> linhas;
        for (const auto& n : c.naturezas)
            if (n.situacao == situacao
                && (!porCodigo
                    || n.codigo == call.value(QStringLiteral("codigo_natureza_receita")).toString()))
                linhas.push_back(porCodigo ? std::vector<QVariant> { n.id, n.descricao }
                                           : std::vector<QVariant> { n.codigo, n.descricao });
        if (porCodigo)
            return Answer::result({ { "ID_NATUREZA_RECEITA_PIS_COFINS", FieldType::Float },
                                      { "DESCRICAO", FieldType::String } },
                linhas);
        return Answer::result(
            { { "Código", FieldType::String }, { "Descrição", FieldType::String } }, linhas);
    });
    server.addHandler(QStringLiteral("^SELECT Descricao FROM NORVA_VEN\\.Produto WHERE"), [&c](Call& call) {
        const QString codigo = call.value(QStringLiteral("1")).toString();
        return Answer::result({ { "DESCRICAO", FieldType::String } },
            c.produtos.contains(codigo) ? std::vector<std::vector<QVariant>> { { c.produtos[codigo] } }
                                        : std::vector<std::vector<QVariant>> {});
    });
    // The consumidorFinal flag also feeds the customer-flags handler of PRG #4489, so the two
    // statements cannot disagree within a scenario.
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6754\\*/ NVL\\(E\\.SIMPLES_NACIONAL"), [&c](Call&) {
        return Answer::result(
            { { "SIMPLES_NACIONAL", FieldType::Float }, { "CONSUMIDOR_FINAL", FieldType::Float } },
            { { c.simplesNacional ? 1.0 : 0.0, c.consumidorFinal ? 1.0 : 0.0 } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ITEM_GRUPO_ICMS IG"), [&c](Call&) {
        // These names are both the answer's columns and the keys looked up in c.grupo, so a
        // misspelt key in a test comes out as a null column. With just REDUCAO set, the row holds
        // that value and six nulls.
        const QStringList nomes = { "ICMS_DIFERIDO", "ICMS_DIFERIDO_SIMPLES_NACIONAL",
            "ICMS_DIFERIDO_CONSUMIDOR_FINAL", "POSSUI_EXCEC_SIMPLES_NACIONAL", "REDUCAO",
            "REDUCAO_SIMPLES_NACIONAL", "REDUCAO_CONSUMIDOR_FINAL" };
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        for (const QString& n : nomes) {
            colunas.push_back({ n, FieldType::Float });
            linha.push_back(c.grupo.value(n));
        }
        std::vector<std::vector<QVariant>> linhas;
        // An empty map must give no row, since a row full of nulls would mean that the group
        // exists.
        if (!c.grupo.isEmpty())
            linhas.push_back(linha);
        return Answer::result(colunas, linhas);
    });
    server.addHandler(QStringLiteral("^SELECT UF FROM NORVA_FIN\\.CLIENTE"), [&c](Call&) {
        return Answer::result({ { "UF", FieldType::String } }, { { c.ufCliente } });
    });
    server.addHandler(QStringLiteral("^SELECT CODIGO_REGIAO_UF FROM NORVA_MAT\\.ESTADO"), [&c](Call&) {
        return Answer::result({ { "CODIGO_REGIAO_UF", FieldType::String } }, { { c.regiao } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.GRUPO_ICMS_BENEFICIO_FISCAL B"), [&c](Call&) {
        std::vector<std::vector<QVariant>> linhas;
        if (!c.beneficio.isEmpty())
            linhas.push_back({ c.beneficio.value("POSSUI_RESOLUCAO_SEFAZ_33"),
                c.beneficio.value("ALIQUOTA_BENEFICIO_FISCAL"), c.beneficio.value("REDUCAO_BENEFICIO_FISCAL"),
                c.beneficio.value("CODIGO_AJUSTE") });
        return Answer::result(
            { { "POSSUI_RESOLUCAO_SEFAZ_33", FieldType::Float },
                { "ALIQUOTA_BENEFICIO_FISCAL", FieldType::Float },
                { "REDUCAO_BENEFICIO_FISCAL", FieldType::Float }, { "CODIGO_AJUSTE", FieldType::String } },
            linhas);
    });
    // The existence of a row is the answer here; its value is a constant 1.
    server.addHandler(QStringLiteral("FROM norva_fis\\.empresa_beneficio_icms"), [&c](Call&) {
        return Answer::result({ { "1", FieldType::Float } },
            c.empresaBeneficio ? std::vector<std::vector<QVariant>> { { 1.0 } }
                               : std::vector<std::vector<QVariant>> {});
    });
    server.addHandler(QStringLiteral("PRODUTO_TRIBUTACAO_MONOFASICA"), [&c](Call&) {
        return Answer::result(
            { { "MONOFASICA", FieldType::Float } }, { { c.produtoMonofasico ? 1.0 : 0.0 } });
    });
    server.addHandler(QStringLiteral("^SELECT NVL\\(TRIBUTACAO_MONOFASICA, 0\\)"), [](Call& call) {
        const QString cst = call.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).toString();
        // The list is fixed and does not look at the scenario, so it must stay in step with the
        // single-phase entries of CenarioItem::icms.
        const bool mono = QStringList { "002", "015", "053", "061" }.contains(cst);
        return Answer::result({ { "TRIBUTACAO_MONOFASICA", FieldType::Float } }, { { mono ? 1.0 : 0.0 } });
    });
    server.addHandler(QStringLiteral("^SELECT CF\\.UNIDADE_TRIBUTAVEL"), [&c](Call&) {
        return Answer::result({ { "UNIDADE_TRIBUTAVEL", FieldType::String } }, { { c.unidadeTributavel } });
    });
    // This join names ITEM_GRUPO_ICMS after a comma, so the other group handler, whose pattern
    // wants FROM right before that table, does not match it. As there, an empty map gives no row
    // and a missing key gives null.
    server.addHandler(QStringLiteral("NORVA_VEN\\.PRODUTO PG, NORVA_VEN\\.ITEM_GRUPO_ICMS IG"), [&c](Call&) {
        const QStringList nomes = { "ADREMICMSRETEN", "ADREMICMSRET", "REDUCAO", "ALIQUOTA", "MOTREDADREM",
            "ICMS_DIFERIDO", "ALIQUOTA_DESTINO", "INDICE_MISTURA" };
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        for (const QString& n : nomes) {
            colunas.push_back({ n, FieldType::Float });
            linha.push_back(c.grupoMonofasico.value(n));
        }
        std::vector<std::vector<QVariant>> linhas;
        if (!c.grupoMonofasico.isEmpty())
            linhas.push_back(linha);
        return Answer::result(colunas, linhas);
    });
    // The CFOP look-up's list.
    server.addResult(QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO WHERE OPERACAO = 'S'"),
        { { "Nome", FieldType::String }, { "Código", FieldType::Float } },
        { { QStringLiteral("Venda dentro do estado"), 5101.0 },
            { QStringLiteral("Venda fora do estado"), 6101.0 } });
    // Stands for a procedure call, so the results travel in out parameters and no rows are
    // affected. The base is returned for every type, the value just for type 1: with a base of
    // 1000 and a value of 120, type 2 gets 1000 and 0.
    server.addHandler(QStringLiteral("NORVA_MAT\\.PKG_NOTA_ENTRADA\\.CALCULOICMS"), [&c](Call& call) {
        call.setOutValue(QStringLiteral("p_base_calculo_icms"), c.baseCalculada);
        const bool tributado = call.value(QStringLiteral("p_tipo_tributacao_icms")).toDouble() == 1;
        call.setOutValue(QStringLiteral("p_valor_icms_nfe"), tributado ? c.valorCalculado : 0.0);
        return Answer::affected(0);
    });
}

} // namespace notas_saida_teste
