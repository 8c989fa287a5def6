/*
 * Answers the fiscal queries of the code under test from in-memory maps and flags, so a test
 * describes a tax situation by filling members instead of a database. `instala` registers handlers
 * by statement pattern; the lookups take the statement's first parameter as key and return one
 * row, or no row when the key is absent. Handlers refer to this object and do not copy it, so a
 * map or flag changed after installation shows in the next query. For the same reason the object
 * must live as long as the server may call them.
 */
#pragma once

// The fiscal tables a scripted module database answers for the tax engine and the tax-code checks:
// ICMS, IPI and PIS/COFINS situations, natures of operation, the category flags the engine reads,
// the credit base and type of a CFOP, and the automatic entry-tax rule tables.

#include <map>
#include <vector>

#include <QString>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace itens_teste {

// Tests fill this positionally, as in `{ 1, 0, 1, 0, "..." }`, so the order of the members is part
// of its use. The defaults describe a situation without substitution, reduction or deferral.
struct SituacaoICMSTeste {
    double tipo = 1;
    double substituicao = 0;
    double tipoReducao = 0;
    double diferimento = 0;
    QString descricao = QStringLiteral("TRIBUTADA INTEGRALMENTE");
};

struct NaturezaTeste {
    QString tipo;
    QString nome;
    // A null QVariant here becomes a NULL column, which is how a test describes a CFOP whose
    // credit base or type was not set up.
    QVariant baseCredito = 1.0;
    QVariant tipoCredito = 2.0;
};

// The item's tax columns the engine and the tax-code entry read and write.
inline QStringList colunasTributacaoNumero()
{
    // Codes and ids count as numbers here, the CFOP among them, so it is written with SetAsFloat;
    // the matching descriptions are in the text list below.
    return { "ALIQUOTA_ISS", "VALOR_ISS", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "BASE_CALCULO_PIS",
        "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_ICMS_NFE",
        "VALOR_ICMS_DESTACADO_NFE", "ICMS_DIFERIDO", "CODIGO_NATUREZA_OPERACAO", "CODIGO_TIPO_TRIBUTACAO",
        "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS",
        "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ESTADO_ORIGEM", "ALIQUOTA_REDUCAO_ICMS_ST", "BASE_CALCULO_ICMS_ST",
        "CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "MODALIDADE_ICMS", "VALOR_UNITARIO_PAUTA",
        "FORMATO_ICMS_ST_RETIDO", "MOTREDADREM", "PERCENTUAL_DESTINO", "ADREMICMSRETEN", "ADREMICMSRET" };
}

inline QStringList colunasTributacaoTexto()
{
    return { "DESCRICAO_NATUREZA_OPERACAO", "DESCRICAO_SITUACAO_TRIBUTARIA", "DESCRICAO_BASE_CREDITO",
        "DESCRICAO_TIPO_CREDITO" };
}

class TributacaoTeste {
public:
    // Keyed by the CST as text, so leading zeros matter: "000" is found and "0" is not.
    std::map<QString, SituacaoICMSTeste> icms { { QStringLiteral("000"), {} } };
    std::map<QString, double> ipi { { QStringLiteral("50"), 1 } };
    std::map<QString, double> pisCofins { { QStringLiteral("50"), 1 } };
    // Keyed by the CFOP and empty until a test fills it. The double keys compare exactly, which
    // works because CFOPs such as 1102 are whole numbers.
    std::map<double, NaturezaTeste> naturezas;
    // The category's ICMS transfer and special-regime flags, and whether the invoice takes the base
    // as typed (an import or complement category).
    double transferencia = 0;
    double regime = 0;
    double buscaBase = 1;

    void instala(db::scripted::Server& server)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        auto numero = [](const char* n) { return db::Column { QString::fromLatin1(n), FieldType::Float }; };
        auto texto = [](const char* n) {
            return db::Column { QString::fromLatin1(n), FieldType::String, 60 };
        };
        // The closing \b keeps this pattern off the IPI and PIS/COFINS tables: an underscore is a
        // word character, so SITUACAO_TRIBUTARIA_IPI has no word boundary after TRIBUTARIA. The
        // column helpers are captured by value because the handler outlives this function's
        // locals.
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA\\b"), [this, numero, texto](Call& c) {
                std::vector<db::scripted::Row> linhas;
                if (const auto it = icms.find(c.param(0).value.toString()); it != icms.end())
                    linhas.push_back({ it->second.tipo, it->second.substituicao, it->second.tipoReducao,
                        it->second.diferimento, it->second.descricao });
                return Answer::result(
                    { numero("CODIGO_TIPO_TRIBUTACAO"), numero("SUBSTITUICAO_TRIBUTARIA"),
                        numero("CODIGO_TIPO_REDUCAO"), numero("DIFERIMENTO"), texto("DESCRICAO") },
                    linhas);
            });
        // Builds the handler shared by the IPI and PIS/COFINS tables, which answer the same
        // columns. The inner lambda refers to the member map passed in, so codes added later are
        // found.
        auto outra = [numero, texto](std::map<QString, double>& tabela) {
            return [&tabela, numero, texto](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // Only the kind comes from the map. The other columns are fixed: operation E, not
                // zero-rated, entering the average cost, and a description made from the code,
                // such as "SITUACAO 50".
                if (const auto it = tabela.find(c.param(0).value.toString()); it != tabela.end())
                    linhas.push_back({ it->second, QStringLiteral("E"), 0.0, 1.0,
                        QStringLiteral("SITUACAO ") + it->first });
                return Answer::result(
                    { numero("CODIGO_TIPO_TRIBUTACAO"), texto("OPERACAO"), numero("TRIBUTADO_ALIQUOTA_ZERO"),
                        numero("INCIDE_CUSTO_MEDIO"), texto("DESCRICAO") },
                    linhas);
            };
        };
        server.addHandler(QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_IPI\\b"), outra(ipi));
        server.addHandler(
            QStringLiteral("FROM NORVA_FIS\\.SITUACAO_TRIBUTARIA_PIS_COFINS\\b"), outra(pisCofins));
        // The alias and comma pick out the joined credit query. Such a statement also fits the
        // broader NATUREZA_OPERACAO pattern registered below, so the two overlap.
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO N,"), [this, numero, texto](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // The row disappears only when both credit values are null. With one of them null
                // the row is still returned, carrying a NULL in that column.
                if (const auto it = naturezas.find(c.param(0).value.toDouble()); it != naturezas.end()
                    && (!it->second.baseCredito.isNull() || !it->second.tipoCredito.isNull()))
                    linhas.push_back({ it->second.baseCredito, QStringLiteral("BASE"), it->second.tipoCredito,
                        QStringLiteral("TIPO") });
                return Answer::result({ numero("CODIGO_BASE_CREDITO"), texto("DESCRICAO_BASE_CREDITO"),
                                          numero("CODIGO_TIPO_CREDITO"), texto("DESCRICAO_TIPO_CREDITO") },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.NATUREZA_OPERACAO\\b"), [this, numero, texto](Call& c) {
                std::vector<db::scripted::Row> linhas;
                const auto it = naturezas.find(c.param(0).value.toDouble());
                // Two different statements reach this handler, and the selected column tells them
                // apart: one wants only the operation, the other the kind and name of the CFOP.
                // Columns and row must switch together.
                const bool operacao = c.sql().contains(QStringLiteral("SELECT N.OPERACAO"));
                if (it != naturezas.end())
                    linhas.push_back(operacao ? db::scripted::Row { QStringLiteral("E") }
                                              : db::scripted::Row { it->second.tipo, it->second.nome });
                return operacao ? Answer::result({ texto("OPERACAO") }, linhas)
                                : Answer::result({ texto("TIPO_NATUREZA"), texto("NOME") }, linhas);
            });
        // Matches a fragment of the select list, not a table name. Both flags are read when the
        // query runs, so a test can change them between openings.
        server.addHandler(QStringLiteral("NOTA_TRANSFERENCIA_ICMS, 0\\)"), [this, numero](Call&) {
            return Answer::result({ numero("NOTA_TRANSFERENCIA_ICMS"), numero("POSSUI_REGIME_ESPECIAL") },
                { { transferencia, regime } });
        });
        server.addHandler(QStringLiteral("BUSCA_BASE_ICMS"), [this, numero](Call&) {
            return Answer::result({ numero("BUSCA_BASE_ICMS") }, { { buscaBase } });
        });
        server.addResult(
            QStringLiteral("^SELECT RESSARCIMENTO_ST"), { numero("RESSARCIMENTO_ST") }, { { 0.0 } });
        // The invoice has no other stored items: no residue to give.
        server.addResult(QStringLiteral("^SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA"),
            { numero("SEQUENCIAL_ITEM_ENTRADA"), numero("DESCONTO_NOTA"), numero("DESPESAS_ACESSORIAS"),
                numero("VALOR_TOTAL") },
            {});
    }
};

} // namespace itens_teste
