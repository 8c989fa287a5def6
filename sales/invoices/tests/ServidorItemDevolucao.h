/*
 * Scripts the answers a return item form gets from its database. The one table registered here is
 * read by the view's handler and changed by the modify statement's handler, so an edit shows up
 * when the items are read again. Most other handlers look at the scenario each time a query
 * arrives, not when they are installed: a test can change a field halfway through, and the
 * scenario has to live as long as queries can still come. Queries are recognised by regular
 * expressions over their SQL text, so rewording a statement in the form means changing its pattern
 * here too.
 */
#pragma once

// What the return item form reads over the detail form's scripted database, besides the fiscal
// tables it shares with the invoiced item form: the return items (table "ITEM_DEVOLUCAO", listed by
// the view and written by the modify statement), the supplier's injunction and DIFAL form, the
// deduction flags, the incoming item's quantity, the product and fuel table of the material, the
// purchase side's DIFAL functions and the database's rounding. What a test varies lives in
// CenarioDevolucao.

#include <QMap>
#include <QRegularExpression>
#include <QVariant>

#include "platform/db/scripted/Server.h"
#include "platform/text/Decimal.h"
#include "sales/invoices/NotaSaidaItensColunas.h"
#include "testing/sales/ServidorItemFaturado.h"

namespace notas_saida_teste {

struct CenarioDevolucao {
    // Shared with the invoiced item's rules: the ICMS and PIS situation lookups below read its
    // maps, and the same object goes to instalaRegrasItemFaturado.
    CenarioItem item;
    // NORVA_MAT.FORNECEDOR: the injunction and the supplier's DIFAL form (null: no row).
    bool liminar = false;
    // A QVariant rather than a string, so that a supplier without a row can be told from a
    // supplier whose form is blank.
    QVariant formaDifalFornecedor = QStringLiteral("U");
    // The deduction flags (ICMS_PIS, ICMS_COFINS, FECP_PIS, FECP_COFINS) of the company, and of the
    // PIS/COFINS situation when it has an exception of its own (EXCECAO 1).
    QVariantMap deducoesEmpresa;
    // A flag left out of either map counts as 0, so an empty map still answers one row of zeros.
    // EXCECAO is read from this map only.
    QVariantMap deducoesSituacao;
    // The incoming item's quantity; null: no row.
    QVariant quantidadeEntrada;
    // The material's product (0: none) and its fuel table (rate, blend index; empty: none).
    double sequencialProduto = 0;
    // Keys are ADREM_ICMS and INDICE_MISTURA. Give both: once the map has one entry a row is
    // answered, and the missing key comes back as a null value.
    QVariantMap combustivel;
    // Natures of operation: kind and name.
    QMap<double, std::pair<QString, QString>> naturezas
        = { { 5202.0, { QStringLiteral("DE"), QStringLiteral("Devolução de compra") } },
              { 6202.0, { QStringLiteral("FE"), QStringLiteral("Devolução de compra fora do estado") } } };
    // What the purchase side's DIFAL functions answer.
    double baseDifal = 1000;
    // Answered as it stands, not calculated from baseDifal: a test that changes the base alone
    // still gets 60.
    double valorDifal = 60;
    // The value function fails with this error.
    QString erroValorDifal;
};

// Decides only the type of a column, and adds none. A name listed here becomes a String of size 60
// in the table and every other one a Float, so a new text column has to be added here as well as
// to the names below, or it is declared as a number.
inline const QStringList kTextosItemDevolucao = { "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI",
    "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ST_NOTA_ENTRADA_PIS_COFINS", "CODIGO_NCM",
    "NCM", "NOME_MATERIAL", "NOME_ALMOXARIFADO", "CODIGO_UNIDADE_DIGITADA", "CODIGO_UNIDADE_MEDIDA",
    "UNIDADE_MEDIDA", "DESCRICAO_SITUACAO_ICMS", "DESCRICAO_SITUACAO_IPI", "DESCRICAO_SITUACAO_PIS",
    "DESCRICAO_SITUACAO_COFINS", "DESCRICAO_NATUREZA_OPERACAO", "OPERACAO", "TIPO_NATUREZA",
    "FORMA_CALCULO_DIFAL", "OPERACAO_ST_DIEF", "CODIGO_PRODUTO_ANP", "CODIGO_MATERIAL" };

// Call it before inserting return items, since it registers their table. The handlers keep a
// reference to c, so c must outlive their use.
inline void instalaRegrasItemDevolucao(db::scripted::Server& server, CenarioDevolucao& c)
{
    using db::FieldType;
    using db::scripted::Answer;
    using db::scripted::Call;
    using Linhas = std::vector<std::vector<QVariant>>;
    // Columns needed beyond the two lists of the form appended below. The finished list serves
    // twice: it defines the table, and it tells the modify handler which parameters may be copied
    // into a row.
    QStringList nomes = { "ID_ITEM_NOTA_DEVOLUCAO", "ID_NOTA_DEVOLUCAO", "ID_ENTRADA_NOTA_DEVOLUCAO",
        "SEQUENCIAL_NOTA_SAIDA", "NOTA_ENTRADA", "NOME_MATERIAL", "NOME_ALMOXARIFADO", "UNIDADE_MEDIDA",
        "CODIGO_UNIDADE_MEDIDA", "VALOR_TOTAL", "VALOR_MERCADORIA", "CODIGO_NATUREZA_DEVOLUCAO",
        "CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "OPERACAO", "TIPO_NATUREZA", "NCM",
        "DESCRICAO_SITUACAO_ICMS", "DESCRICAO_SITUACAO_IPI", "DESCRICAO_SITUACAO_PIS",
        "CODIGO_TIPO_TRIBUTACAO_ICMS", "VALOR_ICMS_DESTACADO_NFE", "DESPESAS_ACESSORIAS", "VALOR_FRETE",
        "DESTACA_IPI_BASE_CALCULO_ICMS", "SITUACAO_TRIBUTARIA_COFINS", "ST_NOTA_ENTRADA_PIS_COFINS",
        "ID_CLASSIFICACAO_FISCAL", "MOTREDADREM", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN",
        "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF",
        "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "CODIGO_PRODUTO_ANP" };
    for (const char* n : nota_saida_itens::kColunasItemDevolucao)
        nomes << QString::fromLatin1(n);
    for (const char* n : nota_saida_itens::kZeroQuandoNuloDevolucao)
        nomes << QString::fromLatin1(n);
    // The three sources can name the same column, which would otherwise be declared more than
    // once. The first occurrence stays in its place.
    nomes.removeDuplicates();
    std::vector<db::Column> colunas;
    for (const QString& n : nomes) {
        const bool texto = kTextosItemDevolucao.contains(n);
        colunas.push_back({ n, texto ? FieldType::String : FieldType::Float, texto ? 60 : 0 });
    }
    // Tests reach this table by the same name through server.table to insert their rows.
    server.addTable({ QStringLiteral("ITEM_DEVOLUCAO"), colunas, {} });
    // Only the items of the return asked for are listed: an item inserted with ID_NOTA_DEVOLUCAO 7
    // shows up only when the invoice carries 7 too.
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.V_ITEM_NOTA_DEVOLUCAO V"), [](Call& call) {
        return call.table(QStringLiteral("ITEM_DEVOLUCAO"))
            .select(QStringLiteral("ID_NOTA_DEVOLUCAO"), call.value(QStringLiteral("ID_NOTA_DEVOLUCAO")));
    });
    // The list of names is captured by value because it is local to this function and the handler
    // runs after the function has returned.
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_MAT\\.ITEM_NOTA_DEVOLUCAO SET"), [nomes](Call& call) {
            QVariantMap mudancas;
            // Copies just the columns whose parameter appears in the statement, leaving the others
            // of the row as they were. The closing word boundary keeps :QUANTIDADE from being
            // found inside :QUANTIDADE_DIGITADA, and the colon keeps the key from being found
            // inside :OLD_ID_ITEM_NOTA_DEVOLUCAO. The key itself is left out of the changes.
            for (const QString& n : nomes)
                if (call.sql().contains(QRegularExpression(QStringLiteral(":%1\\b").arg(n)))
                    && n != QLatin1String("ID_ITEM_NOTA_DEVOLUCAO"))
                    mudancas.insert(n, call.value(n));
            // The table holds the nature under two names. Writing the return's nature to both
            // keeps them equal, so a reread after changing 6202 to 5202 gives 5202 in either
            // column.
            mudancas.insert(QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                call.value(QStringLiteral("CODIGO_NATUREZA_DEVOLUCAO")));
            // The row is found by the key it had before the edit, and the outcome of the update
            // becomes the statement's affected count.
            return Answer::affected(
                call.table(QStringLiteral("ITEM_DEVOLUCAO"))
                    .update(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"),
                        call.value(QStringLiteral("OLD_ID_ITEM_NOTA_DEVOLUCAO")), mudancas));
        });
    // Rounds through text::Decimal instead of double, so binary fractions don't disturb the last
    // place. A value that can't be read as a decimal is replaced by a default Decimal.
    server.addHandler(
        QStringLiteral("^select round\\(:valor,:casas_decimais\\) valor from dual"), [](Call& call) {
            const auto v
                = text::Decimal::fromVariant(call.value(QStringLiteral("valor"))).value_or(text::Decimal());
            return Answer::result({ { "VALOR", FieldType::Float } },
                Linhas {
                    { v.roundAsText(call.value(QStringLiteral("casas_decimais")).toInt()).toVariant() } });
        });
    // This query and the next begin with the same expression, and only the alias that follows, T
    // or P, tells them apart. A situation code the scenario doesn't have answers no row, not a row
    // of zeros.
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6752\\*/ NVL\\(CODIGO_TIPO_TRIBUTACAO, 0\\) T"), [&c](Call& call) {
            Linhas linhas;
            const QString codigo = call.value(QStringLiteral("CODIGO")).toString();
            if (c.item.icms.contains(codigo)) {
                const SituacaoIcmsTeste& s = c.item.icms[codigo];
                linhas.push_back({ double(s.t), double(s.r), double(s.d), double(s.s) });
            }
            return Answer::result({ { "T", FieldType::Float }, { "R", FieldType::Float },
                                      { "D", FieldType::Float }, { "S", FieldType::Float } },
                linhas);
        });
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6752\\*/ NVL\\(CODIGO_TIPO_TRIBUTACAO, 0\\) P"), [&c](Call& call) {
            Linhas linhas;
            const QString codigo = call.value(QStringLiteral("CODIGO")).toString();
            if (c.item.pis.contains(codigo))
                linhas.push_back({ double(c.item.pis[codigo].tipo) });
            return Answer::result({ { "P", FieldType::Float } }, linhas);
        });
    // Always one row, 1 or 0, whatever supplier is asked for.
    server.addHandler(QStringLiteral("LIMINAR_EXCLUIR_ICMS_BASE_PIS"), [&c](Call&) {
        return Answer::result({ { "LIMINAR", FieldType::Float } }, Linhas { { c.liminar ? 1.0 : 0.0 } });
    });
    // Builds the single row of flags for both queries below, with EXCECAO as an extra first column
    // when asked for. With only ICMS_PIS set to 1 the situation's row reads 0, 1, 0, 0, 0 and the
    // company's 1, 0, 0, 0. Being local, it is copied into the handlers that use it.
    const auto deducoes = [](const QVariantMap& m, bool comExcecao) {
        std::vector<db::Column> colunas;
        std::vector<QVariant> linha;
        if (comExcecao) {
            colunas.push_back({ QStringLiteral("EXCECAO"), FieldType::Float });
            linha.push_back(m.value(QStringLiteral("EXCECAO"), 0.0));
        }
        for (const char* n : { "ICMS_PIS", "ICMS_COFINS", "FECP_PIS", "FECP_COFINS" }) {
            colunas.push_back({ QString::fromLatin1(n), FieldType::Float });
            linha.push_back(m.value(QString::fromLatin1(n), 0.0));
        }
        return Answer::result(colunas, Linhas { linha });
    };
    server.addHandler(QStringLiteral("NVL\\(POSSUI_EXCECAO_BASE_PIS_COFINS, 0\\) EXCECAO"),
        [&c, deducoes](Call&) { return deducoes(c.deducoesSituacao, true); });
    server.addHandler(QStringLiteral("NVL\\(DEDUZ_ICMS_PIS, 0\\) ICMS_PIS"),
        [&c, deducoes](Call&) { return deducoes(c.deducoesEmpresa, false); });
    // A quantity of 0 still answers a row, so a test can tell an incoming item with nothing in it
    // from no incoming item at all.
    server.addHandler(QStringLiteral("NVL\\(IE\\.QUANTIDADE, 0\\) QUANTIDADE"), [&c](Call&) {
        return Answer::result({ { "QUANTIDADE", FieldType::Float } },
            c.quantidadeEntrada.isNull() ? Linhas {} : Linhas { { c.quantidadeEntrada } });
    });
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6752\\*/ OPERACAO, TIPO_NATUREZA, NOME"), [&c](Call& call) {
            Linhas linhas;
            const double codigo = call.value(QStringLiteral("CODIGO")).toDouble();
            // Checked first because operator[] on this non-const map would add an empty nature for
            // an unknown code. For 5202 the row is S, DE and its name; the operation is S for
            // every nature.
            if (c.naturezas.contains(codigo))
                linhas.push_back(
                    { QStringLiteral("S"), c.naturezas[codigo].first, c.naturezas[codigo].second });
            return Answer::result({ { "OPERACAO", FieldType::String }, { "TIPO_NATUREZA", FieldType::String },
                                      { "NOME", FieldType::String } },
                linhas);
        });
    // Zero and negative numbers both mean a material without a product. The statement's parameters
    // are not looked at.
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6752\\*/ SEQUENCIAL_PRODUTO FROM NORVA_VEN\\.PRODUTO"), [&c](Call&) {
            return Answer::result({ { "SEQUENCIAL_PRODUTO", FieldType::Float } },
                c.sequencialProduto > 0 ? Linhas { { c.sequencialProduto } } : Linhas {});
        });
    server.addHandler(
        QStringLiteral("FROM NORVA_VEN\\.PRODUTO P, NORVA_MAT\\.MATERIAL M, NORVA_FIS\\.COMBUSTIVEIS"),
        [&c](Call&) {
            return Answer::result(
                { { "ADREM_ICMS", FieldType::Float }, { "INDICE_MISTURA", FieldType::Float } },
                c.combustivel.isEmpty() ? Linhas {}
                                        : Linhas { { c.combustivel.value(QStringLiteral("ADREM_ICMS")),
                                            c.combustivel.value(QStringLiteral("INDICE_MISTURA")) } });
        });
    // The entry-tax rules: no automatic taxes, no classification exception, the supplier's form.
    server.addResult(QStringLiteral("FROM NORVA\\.CONFIG_NORVA C"),
        { { "INICIO_IMPOSTO_ENTRADA_AUTO", FieldType::Float },
            { "ATIVA_NOTA_ENTRADA_UNIFICADA", FieldType::Float } },
        {});
    server.addResult(QStringLiteral("CF\\.POSSUI_EXCECAO_REGRA_DIFAL"),
        { { "POSSUI_EXCECAO_REGRA_DIFAL", FieldType::Float }, { "FORMA_CALCULO_DIFAL", FieldType::String } },
        {});
    server.addHandler(
        QStringLiteral("^SELECT F\\.FORMA_CALCULO_DIFAL FROM NORVA_MAT\\.FORNECEDOR F"), [&c](Call&) {
            return Answer::result({ { "FORMA_CALCULO_DIFAL", FieldType::String } },
                c.formaDifalFornecedor.isNull() ? Linhas {} : Linhas { { c.formaDifalFornecedor } });
        });
    // The difference is absolute: 18 against 12 and 12 against 18 both answer 6. A null rate
    // converts to 0, as NVL does in the statement.
    server.addHandler(QStringLiteral("ABS\\(NVL\\(:ALIQUOTA_ICMS,0\\)"), [](Call& call) {
        const double d = call.value(QStringLiteral("ALIQUOTA_ICMS")).toDouble()
            - call.value(QStringLiteral("ALIQUOTA_ICMS_ORIGEM")).toDouble();
        return Answer::result({ { "DIFERENCIAL_ALIQUOTA", FieldType::Float } }, Linhas { { std::abs(d) } });
    });
    server.addHandler(QStringLiteral("CALCULA_BASE_DIF_ALIQUOTA"), [&c](Call&) {
        return Answer::result(
            { { "BASE_DIFERENCIAL_ALIQUOTA", FieldType::Float } }, Linhas { { c.baseDifal } });
    });
    // The error is checked first and makes valorDifal irrelevant. The base function above still
    // answers, so a test can let the first step succeed and the second fail.
    server.addHandler(QStringLiteral("CALCULA_VALOR_DIF_ALIQUOTA"), [&c](Call&) {
        if (!c.erroValorDifal.isEmpty())
            return Answer::failure(c.erroValorDifal);
        return Answer::result(
            { { "VALOR_DIFERENCIAL_ALIQUOTA", FieldType::Float } }, Linhas { { c.valorDifal } });
    });
    instalaRegrasItemFaturado(server, c.item);
}

} // namespace notas_saida_teste
