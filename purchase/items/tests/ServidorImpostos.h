/*
 * Stands in for the tax lookups of an item: a test sets public fields, and the handlers turn them
 * into result rows when a statement arrives. Most answers depend on the fields alone, while a few
 * also filter by a bound code or calculate from bound rates. An unset field can mean an empty
 * result, a row with a null or a row with a zero, depending on the lookup, so tests can reach each
 * of these cases. The handlers keep the object's address, so it must live as long as the server is
 * queried.
 */
#pragma once

// The tables a scripted module database answers for the item's other taxes: the supplier's court
// order, the company's PIS/COFINS regime and deductions, the presumed credit and observation rates,
// the single-phase fuel rows, and the company's relief benefits and adjustment codes.

#include <map>
#include <optional>

#include <QString>
#include <QVariant>

#include "platform/db/scripted/Server.h"
#include "platform/text/Decimal.h"

namespace itens_teste {

// Column names for the numeric tax fields of an item. They are given without a type, so whoever
// builds the table must add it, and must keep them apart from the text names of the next function.
inline QStringList colunasImpostosNumero()
{
    return { "POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
        "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS", "DIFAL_VALOR_COMBATE_POBREZA", "BASE_CALCULO_FCP_ST",
        "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET",
        "VALOR_FCP_ST_RET", "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET", "VICMSMONOOP",
        "VICMSMONODIF", "LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET",
        "LIBERA_VICMSMONORET", "MOTIVO_DESONERACAO_ICMS", "POSSUI_RESOLUCAO_ICMS_SEFAZ",
        "BASE_DIFERENCIAL_ALIQUOTA", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
        "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS",
        "LIBERA_BASE_DIF_ALIQUOTA", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO",
        "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL",
        "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_PERCENTUAL_POBREZA",
        "PREV_BASE_CALCULO", "PREV_ALIQUOTA", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO",
        "PREV_VALOR_PROCESSO_PRINCIPAL", "PREV_TOTAL_PRINCIPAL", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
        "PREV_BASE_25_ANOS", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS", "PREV_ALIQUOTA_25_ANOS",
        "PREV_RETENCAO_ADICIONAL", "PREV_VALOR_PROCESSO_ADICIONAL", "PREV_TOTAL_ADICIONAL",
        "PREV_TOTAL_GERAL", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL",
        "PERMITIR_ALIQUOTAS_DIVERSAS" };
}

// SITUACAO_TRIBUTARIA_COFINS is listed as text, which lets a code keep its leading zeros.
inline QStringList colunasImpostosTexto()
{
    return { "COD_AJUSTE_ICMS_DESONERADO", "DESCRICAO_SITUACAO_PIS_COFINS", "DESCRICAO_SITUACAO_IPI",
        "SITUACAO_TRIBUTARIA_COFINS", "FORMA_CALCULO_DIFAL", "DESCRICAO_TIPO_IMPOSTO",
        "DESCRICAO_TIPO_SERVICO" };
}

// One PIS/COFINS situation with the rates of both regimes side by side. The company's regime
// decides at query time which pair is returned, so a test can switch regime without touching the
// situations.
struct SituacaoPisCofinsTeste {
    double tipo = 1;
    double incideCustoMedio = 1;
    double pisNaoCumulativo = 1.65;
    double pisCumulativo = 0.65;
    double cofinsNaoCumulativo = 7.6;
    double cofinsCumulativo = 3;
    // Sets two columns of the answer at once: the flag that the situation has an exception and its
    // ICMS deduction for PIS. The other three deductions are returned as 0.
    double excecao = 0;
};

// The defaults describe a plain case: a non-cumulative company without deductions, benefits, court
// order, presumed credit or DIFAL. A test changes just the fields its case is about.
class ImpostosTeste {
public:
    // Suppliers with the court order, by code.
    std::map<double, double> liminar;
    // The company's row: its PIS/COFINS regime (null for the non-cumulative default), its four
    // base deductions, whether relief needs a tax benefit, and the situations it holds one for.
    QVariant incidencia;
    // These four are returned together in a single row, so the lookup of the company's deductions
    // finds a row even when all are zero.
    double deduzIcmsPis = 0;
    double deduzIcmsCofins = 0;
    double deduzFecpPis = 0;
    double deduzFecpCofins = 0;
    double exigeBeneficio = 0;
    // A benefit is matched by its exact text and each match is counted, so a code entered twice
    // gives a quantity of 2.
    std::vector<QString> beneficios;
    std::map<QString, SituacaoPisCofinsTeste> pisCofins { { QStringLiteral("50"), {} } };
    // The presumed credit of the material's classification (null: none) and the observation rate.
    QVariant presumido;
    // Null here gives an empty result, unlike `presumido`, where null gives one row with a null in
    // it.
    QVariant aliquotaObservacao;
    // Makes the presumed credit query fail with a database error in place of a result, for testing
    // how the caller copes with it. It wins over `presumido`, which is then not read.
    bool presumidoFalha = false;
    // The relief adjustment code of the state and category; empty for none.
    QString codigoAjuste;
    // The sales tax group row of a return, when there is one: rate, earlier rate, reduction,
    // motive, deferral, destination percentage, blend index.
    std::optional<std::vector<QVariant>> grupoIcms;
    // The single-phase situations of the situation table, whether the material's product is a
    // single-phase fuel, its taxable unit, and the fuel's ad rem rate and blend index.
    std::vector<QString> monofasicas { QStringLiteral("002"), QStringLiteral("015"), QStringLiteral("053"),
        QStringLiteral("061") };
    double produtoMonofasico = 0;
    QString unidadeTributavel = QStringLiteral("UN");
    // The pair holds the ad rem rate first and the blend index second. Left empty, the fuel query
    // finds no row.
    std::optional<std::pair<double, double>> combustivel;
    // DIFAL: the company's automatic "DIF (+)", whether a CT-e carries DIFAL, the supplier's
    // calculation form, and the DIFAL base and value the database functions give.
    double marcarAutoDifal = 0;
    double difalCte = 0;
    QString formaDifal = QStringLiteral("D");
    double baseDifal = 0;
    double valorDifal = 0;
    // Retentions: the supplier on gross revenue, the tax type's rates (principal, CPRB, 15, 20, 25
    // years; none: not allowed), and the procedure's principal and additional values.
    double cprb = 0;
    // Must hold six values, because the row has six numeric columns after the description. The
    // sixth fills PERMITIR_ALIQUOTAS_DIVERSAS: in {11, 3.5, 4, 3, 2, 0} the last 0 is that switch
    // and not a rate.
    std::optional<std::vector<double>> tipoImposto;
    // These are QVariants and not plain numbers so that a test can also let the procedure hand
    // back a null.
    QVariant retencaoPrincipal = 0.0;
    QVariant retencaoAdicional = 0.0;

    void instala(db::scripted::Server& server)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        // Captured by copy in the handlers, because they run long after this function has
        // returned.
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        server.addHandler(QStringLiteral("LIMINAR_EXCLUIR_ICMS_BASE_PIS"), [this, numero](Call& c) {
            const auto it = liminar.find(c.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble());
            // A supplier missing from the map gives no row, while one entered with 0 gives a row
            // that says 0. The caller can meet both, so the two cases are kept apart.
            return Answer::result({ numero("LIMINAR") },
                it == liminar.end() ? std::vector<db::scripted::Row> {}
                                    : std::vector<db::scripted::Row> { { it->second } });
        });
        server.addHandler(QStringLiteral("NVL\\(E\\.DEDUZ_ICMS_PIS, 0\\)"), [this, numero](Call&) {
            return Answer::result({ numero("DEDUZ_ICMS_PIS"), numero("DEDUZ_ICMS_COFINS"),
                                      numero("DEDUZ_FECP_BASE_PIS"), numero("DEDUZ_FECP_BASE_COFINS") },
                { { deduzIcmsPis, deduzIcmsCofins, deduzFecpPis, deduzFecpCofins } });
        });
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.EMPRESA E, NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS"),
            [this, numero](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // Codes are compared as whole numbers, so leading zeros do not matter: the key 01
                // matches a bound 1. Two keys with the same number would both give a row.
                const QString codigo
                    = QString::number(c.value(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS")).toInt());
                for (const auto& [chave, s] : pisCofins) {
                    if (QString::number(chave.toInt()) != codigo)
                        continue;
                    // A null regime or the value 1 counts as non-cumulative, and other values as
                    // cumulative. Situation 50 with its defaults gives 1.65 and 7.6 in the first
                    // case, and 0.65 and 3 in the second.
                    const bool cumulativo = !incidencia.isNull() && incidencia.toDouble() != 1;
                    linhas.push_back(
                        { s.tipo, s.incideCustoMedio, cumulativo ? s.pisCumulativo : s.pisNaoCumulativo,
                            cumulativo ? s.cofinsCumulativo : s.cofinsNaoCumulativo, s.excecao, s.excecao,
                            0.0, 0.0, 0.0 });
                }
                return Answer::result(
                    { numero("CODIGO_TIPO_TRIBUTACAO"), numero("INCIDE_CUSTO_MEDIO"), numero("ALIQUOTA_PIS"),
                        numero("ALIQUOTA_COFINS"), numero("POSSUI_EXCECAO_BASE_PIS_COFINS"),
                        numero("DEDUZ_ICMS_BASE_PIS"), numero("DEDUZ_ICMS_BASE_COFINS"),
                        numero("DEDUZ_FECP_BASE_PIS"), numero("DEDUZ_FECP_BASE_COFINS") },
                    linhas);
            });
        server.addHandler(QStringLiteral("CREDITO_PRESUMIDO_PIS_COFINS"), [this, numero](Call&) {
            if (presumidoFalha)
                return Answer::failure(QStringLiteral("ORA-00942: table or view does not exist"));
            return Answer::result({ numero("CREDITO_PRESUMIDO") }, { { presumido } });
        });
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.OBSERVACAO_IMPOSTO"), [this, numero](Call&) {
            return Answer::result({ numero("ALIQUOTA") },
                aliquotaObservacao.isNull() ? std::vector<db::scripted::Row> {}
                                            : std::vector<db::scripted::Row> { { aliquotaObservacao } });
        });
        server.addHandler(QStringLiteral("EXIGE_BENEFICIO_FISCAL_ICMS"), [this, numero](Call&) {
            return Answer::result({ numero("EXIGE_BENEFICIO_FISCAL_ICMS") }, { { exigeBeneficio } });
        });
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.EMPRESA_BENEFICIO_ICMS"), [this, numero](Call& c) {
            // Here the code is compared as text, unlike in the PIS/COFINS lookup, so 020 and 20
            // are different situations.
            const QString cst = c.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).toString();
            double n = 0;
            for (const QString& b : beneficios)
                n += b == cst ? 1 : 0;
            return Answer::result({ numero("QUANTIDADE") }, { { n } });
        });
        // The state and the category bound by the caller are not checked: the one code set in the
        // test answers for each combination.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.CATEGORIA_AJUSTES_EFD"), [this](Call&) {
            return Answer::result({ { QStringLiteral("CODIGO_AJUSTE"), FieldType::String, 20 } },
                codigoAjuste.isEmpty() ? std::vector<db::scripted::Row> {}
                                       : std::vector<db::scripted::Row> { { codigoAjuste } });
        });
        server.addHandler(QStringLiteral("TRIBUTACAO_MONOFASICA FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA"),
            [this, numero](Call& c) {
                const QString cst = c.value(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).toString();
                double marcada = 0;
                // Once a match has set the mark, the later entries leave it alone. The comparison
                // is by text, so 002 is found and 2 is not; an unknown code still gives a row,
                // with 0.
                for (const QString& m : monofasicas)
                    marcada = m == cst ? 1 : marcada;
                return Answer::result({ numero("TRIBUTACAO_MONOFASICA") }, { { marcada } });
            });
        server.addHandler(QStringLiteral("PRODUTO_TRIBUTACAO_MONOFASICA"), [this, numero](Call&) {
            return Answer::result({ numero("MONOFASICA") }, { { produtoMonofasico } });
        });
        // The product key is fixed, so the lookup succeeds for each material; whether that product
        // is a single-phase fuel is decided by `produtoMonofasico`.
        server.addResult(QStringLiteral("^SELECT P\\.SEQUENCIAL_PRODUTO FROM NORVA_VEN\\.PRODUTO"),
            { numero("SEQUENCIAL_PRODUTO") }, { { 900.0 } });
        server.addHandler(QStringLiteral("^SELECT CF\\.UNIDADE_TRIBUTAVEL"), [this](Call&) {
            return Answer::result({ { QStringLiteral("UNIDADE_TRIBUTAVEL"), FieldType::String, 6 } },
                { { unidadeTributavel } });
        });
        server.addHandler(QStringLiteral("COMBUSTIVEIS_TRIB_MONOFASIC"), [this, numero](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (combustivel)
                linhas.push_back({ combustivel->first, combustivel->second });
            return Answer::result({ numero("ADREM_ICMS"), numero("INDICE_MISTURA") }, linhas);
        });
        // A fixed list of choices that starts with an entry without a code, so a selection can
        // also be left open.
        server.addResult(QStringLiteral("VW_FORMATO_ICMS_ST_RETIDO"),
            { numero("CODIGO"), { QStringLiteral("DESCRICAO"), FieldType::String, 60 } },
            { { QVariant(), QString() }, { 1.0, QStringLiteral("RETIDO ANTERIORMENTE") },
                { 2.0, QStringLiteral("RETIDO PELO REMETENTE") } });
        server.addHandler(QStringLiteral("ABS\\(NVL\\(:ALIQUOTA_ICMS,0\\)"), [numero](Call& c) {
            const auto a = text::Decimal::fromVariant(c.value(QStringLiteral("ALIQUOTA_ICMS")));
            const auto o = text::Decimal::fromVariant(c.value(QStringLiteral("ALIQUOTA_ICMS_ORIGEM")));
            // Calculates the result from the bound rates, as the SQL expression does, with a
            // missing rate taken as zero. Rates of 12 and 18 give -6, which the sign test turns
            // into 6; an empty rate against 18 gives 18. Decimals avoid the small remainders of
            // binary fractions.
            const text::Decimal d = a.value_or(text::Decimal()) - o.value_or(text::Decimal());
            return Answer::result(
                { numero("DIFERENCIAL_ALIQUOTA") }, { { (d.sign() < 0 ? -d : d).toVariant() } });
        });
        server.addResult(
            QStringLiteral("^SELECT C\\.INICIO_IMPOSTO_ENTRADA_AUTO, C\\.ATIVA_NOTA_ENTRADA_UNIFICADA"),
            { { QStringLiteral("INICIO_IMPOSTO_ENTRADA_AUTO"), FieldType::String, 10 },
                numero("ATIVA_NOTA_ENTRADA_UNIFICADA") },
            { { QString(), 0.0 } });
        // Finds no exception to the DIFAL rule; the columns are declared so that the empty result
        // can still be read by name.
        server.addResult(QStringLiteral("SELECT CF\\.POSSUI_EXCECAO_REGRA_DIFAL"),
            { numero("POSSUI_EXCECAO_REGRA_DIFAL"),
                { QStringLiteral("FORMA_CALCULO_DIFAL"), FieldType::String, 1 } },
            {});
        server.addHandler(
            QStringLiteral("^SELECT F\\.FORMA_CALCULO_DIFAL FROM NORVA_MAT\\.FORNECEDOR F"), [this](Call&) {
                return Answer::result(
                    { { QStringLiteral("FORMA_CALCULO_DIFAL"), FieldType::String, 1 } }, { { formaDifal } });
            });
        // The base and the value are returned as set, whatever the arguments. They are not derived
        // from each other, so a test that needs them to agree must set both.
        server.addHandler(QStringLiteral("CALCULA_BASE_DIF_ALIQUOTA"), [this, numero](Call&) {
            return Answer::result({ numero("BASE_DIFERENCIAL_ALIQUOTA") }, { { baseDifal } });
        });
        server.addHandler(QStringLiteral("CALCULA_VALOR_DIF_ALIQUOTA"), [this, numero](Call&) {
            return Answer::result({ numero("VALOR_DIFERENCIAL_ALIQUOTA") }, { { valorDifal } });
        });
        server.addHandler(QStringLiteral("MARCAR_AUTO_NOTA_ENTRADA_DIFAL"), [this, numero](Call&) {
            return Answer::result({ numero("MARCAR_AUTO_NOTA_ENTRADA_DIFAL") }, { { marcarAutoDifal } });
        });
        server.addHandler(QStringLiteral("CALCULA_DIFAL_CTE"),
            [this, numero](Call&) { return Answer::result({ numero("CALCULA") }, { { difalCte } }); });
        server.addHandler(QStringLiteral("PREVIDENCIA_SOBRE_RECEITA_BRU"), [this, numero](Call&) {
            return Answer::result({ numero("PREVIDENCIA_SOBRE_RECEITA_BRU") }, { { cprb } });
        });
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.TIPO_IMPOSTO T WHERE"), [this, numero](Call&) {
            std::vector<db::scripted::Row> linhas;
            if (tipoImposto) {
                // The description comes first and the numbers follow in the order of the vector,
                // so that order must match the columns declared below. With `tipoImposto` unset
                // the query finds no row.
                db::scripted::Row r { QStringLiteral("SERVIÇOS DE LIMPEZA") };
                for (double v : *tipoImposto)
                    r.push_back(v);
                linhas.push_back(r);
            }
            return Answer::result(
                { { QStringLiteral("DESCRICAO"), FieldType::String, 60 }, numero("REINF_ALIQUOTA_PRINCIPAL"),
                    numero("REINF_ALIQUOTA_CPRB"), numero("REINF_ALIQUOTA_15_ANOS"),
                    numero("REINF_ALIQUOTA_20_ANOS"), numero("REINF_ALIQUOTA_25_ANOS"),
                    numero("PERMITIR_ALIQUOTAS_DIVERSAS") },
                linhas);
        });
        server.addHandler(QStringLiteral("CALCULAR_IMPOSTOS_PREVIDENCIA"), [this](Call& c) {
            // The results go back through the call's output parameters and not through a row, so
            // the caller must have bound them under these names. The count of affected rows is 0
            // and carries no result.
            c.setOutValue(QStringLiteral("p_valor_principal"), retencaoPrincipal);
            c.setOutValue(QStringLiteral("p_valor_adicional"), retencaoAdicional);
            return Answer::affected(0);
        });
        server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ITEM_GRUPO_ICMS"), [this, numero](Call&) {
            std::vector<db::scripted::Row> linhas;
            // The vector is used as the row without change, so it must hold seven values in the
            // order of the columns below. Nulls are possible, since the entries are QVariants.
            if (grupoIcms)
                linhas.push_back(*grupoIcms);
            return Answer::result(
                { numero("ALIQUOTA"), numero("ADREMICMSRET"), numero("REDUCAO"), numero("MOTREDADREM"),
                    numero("ICMS_DIFERIDO"), numero("ALIQUOTA_DESTINO"), numero("INDICE_MISTURA") },
                linhas);
        });
    }
};

} // namespace itens_teste
