/*
 * Answers the detail form's SQL from memory: a regular expression matched against the statement
 * text picks a handler, which reads or changes a scripted table or turns a scenario field into a
 * row. instalaRegrasDetalhe is the entry point and first installs the item, taxation and nature
 * rules through instalaRegrasItens. The tables made here start empty, and updates write to stored
 * rows, so a later select shows what an earlier statement left. NOTA_SAIDA must be on the server
 * by the time the invoice statements run, while ITEM_SAIDA is optional. Handlers read the scenario
 * when a statement runs, so a field changed between two statements affects the second.
 */
#pragma once

// The rules the outgoing-invoice detail form reads and writes through, over the list's scripted
// database (ServidorNotaSaida.h): the company's parameters, the order categories, the discounts
// (table "DESCONTO"), the totals worked out from the stored invoice and its discounts, the freight
// modalities, the employee right and the list's update. What a test varies lives in Cenario.

#include <QRegularExpression>

#include "testing/sales/ServidorNotaSaida.h"

namespace notas_saida_teste {

// Flags of one order category, held as doubles because they go out unchanged in Float columns. A
// default-constructed entry answers a row of five zeros, which differs from a code absent from the
// map, for which no row comes back.
struct CategoriaPedido {
    double complemento = 0;
    double informarRefNfe = 0;
    double transferenciaIcms = 0;
    double cupomReferenciado = 0;
    double geraEstorno = 0;
};

// The field types decide how "nothing" is answered. A null versaoXml or utilizaNfe still yields
// one row with a null column, whereas a null alterarValorNota, a false arquivoTextoNfe or a zero
// precoPauta yields no row at all.
struct Cenario {
    // The freight modality rule does not read this field; it goes by the version bound to its own
    // statement.
    QVariant versaoXml = QStringLiteral("3.10");
    bool arquivoTextoNfe = false;
    QString metodo = QStringLiteral("METODO_B");
    QString ramo = QStringLiteral("FRIG");
    // The entity-type codes the customer has a relationship of.
    QList<double> relacionamentos;
    // ALTERAR_VALOR_NOTA of the user's employee row; null: no such row.
    QVariant alterarValorNota = 1.0;
    QVariant utilizaNfe = 0.0;
    // Empty by default, so a category lookup finds no row until a test adds the code here.
    QMap<double, CategoriaPedido> categorias;
    // The material codes the unit check of a return reports.
    QString materiaisUnidadeDivergente;
    // The outgoing taxes of the company's country.
    QList<double> impostosSaida = { 1, 2, 3 };
    // The natures of operation: code, kind and name.
    QMap<double, QPair<QString, QString>> naturezas = { { 5101, { "DE", "Venda dentro do estado" } },
        { 6101, { "FE", "Venda fora do estado" } }, { 7101, { "EI", "Exportação" } } };
    // The regeneration of the taxation rows fails with this error.
    QString erroTributacao;
    // PRECO of the guideline price table for the product; 0: none.
    double precoPauta = 0;
};

// The cattle lines of returns (table "ITEM_GADO"), the standalone items they are paired with
// ("ITEM_SERVICO") and the taxation rows ("TRIBUTACAO").
inline void instalaRegrasItens(db::scripted::Server& server, const Cenario& c)
{
    // The description columns sit beside their codes because the select answers straight from this
    // table, without joins. The update rule writes only the codes, so the descriptions keep
    // whatever the test stored.
    server.addTable({ QStringLiteral("ITEM_GADO"),
        { { "ID_ITEM_NOTA_DEVOLUCAO", FieldType::Float }, { "ID_NOTA_DEVOLUCAO", FieldType::Float },
            { "NOTA_ENTRADA", FieldType::Float }, { "DESCRICAO", FieldType::String, 200 },
            { "CODIGO_UNIDADE_MEDIDA", FieldType::String, 6 }, { "UNIDADE_MEDIDA", FieldType::String, 40 },
            { "QUANTIDADE", FieldType::Float }, { "VALOR_UNITARIO", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float }, { "SITUACAO_TRIBUTARIA_ICMS", FieldType::String, 3 },
            { "DESCRICAO_SITUACAO_ICMS", FieldType::String, 60 },
            { "SITUACAO_TRIBUTARIA_IPI", FieldType::String, 3 },
            { "DESCRICAO_SITUACAO_IPI", FieldType::String, 60 },
            { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "SEQUENCIAL_ITEM_NOTA_SERVICO", FieldType::Float }, { "PAREAMENTOS", FieldType::Float },
            { "CODIGO_NATUREZA_OPERACAO", FieldType::Float },
            { "DESCRICAO_NATUREZA_OPERACAO", FieldType::String, 60 } },
        {} });
    // Serves only the pairing check and the pairing update. The listing of service items is
    // answered by a fixed empty result further down, so rows stored here do not show up in that
    // dataset.
    server.addTable({ QStringLiteral("ITEM_SERVICO"),
        { { "SEQUENCIAL_ITEM_NOTA_SERVICO", FieldType::Float }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "DESCRICAO", FieldType::String, 200 }, { "QUANTIDADE", FieldType::Float },
            { "VALOR_TOTAL", FieldType::Float }, { "CODIGO_NATUREZA_OPERACAO", FieldType::Float } },
        {} });
    // The insert and update rules never write the last three columns (NOME,
    // DESCRICAO_TIPO_IMPOSTO, TIPO_TRIBUTACAO); a test that needs them in a listing has to store
    // them itself.
    server.addTable({ QStringLiteral("TRIBUTACAO"),
        { { "SEQUENCIAL_TRIBUTACAO_SAIDA", FieldType::Float }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "CODIGO_NATUREZA_OPERACAO", FieldType::Float }, { "CODIGO_TIPO_IMPOSTO", FieldType::Float },
            { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "BASE_CALCULO", FieldType::Float },
            { "ALIQUOTA", FieldType::Float }, { "IMPOSTO_DEBITADO", FieldType::Float },
            { "OBSERVACOES", FieldType::String, 200 }, { "ALIQUOTA_ICMS_CORRESP", FieldType::Float },
            { "NOME", FieldType::String, 60 }, { "DESCRICAO_TIPO_IMPOSTO", FieldType::String, 40 },
            { "TIPO_TRIBUTACAO", FieldType::String, 20 } },
        {} });
    // Only this one parameter filters the rows. Any other condition or ordering in the statement
    // text has no effect on the answer.
    server.addHandler(QStringLiteral("FROM NORVA_PEC\\.ITEM_NOTA_DEVOLUCAO ID"), [](Call& call) {
        return call.table(QStringLiteral("ITEM_GADO"))
            .select(QStringLiteral("ID_NOTA_DEVOLUCAO"), call.value(QStringLiteral("ID_NOTA_DEVOLUCAO")));
    });
    // The row is found by the OLD_ parameter, and the key is not among the written columns, so an
    // edited line keeps its identity and its return.
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_PEC\\.ITEM_NOTA_DEVOLUCAO SET"), [](Call& call) {
            // Column and parameter share a name, so one list drives both sides: parameter
            // QUANTIDADE goes to column QUANTIDADE. A column left out of the list would keep its
            // stored value without any error.
            QVariantMap mudancas;
            for (const char* coluna : { "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "QUANTIDADE", "VALOR_UNITARIO",
                     "VALOR_TOTAL", "SITUACAO_TRIBUTARIA_ICMS", "SITUACAO_TRIBUTARIA_IPI" })
                mudancas.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
            return Answer::affected(
                call.table(QStringLiteral("ITEM_GADO"))
                    .update(QStringLiteral("ID_ITEM_NOTA_DEVOLUCAO"),
                        call.value(QStringLiteral("OLD_ID_ITEM_NOTA_DEVOLUCAO")), mudancas));
        });
    // The item key and the invoice must both agree. An item 40 stored on invoice 7 gives a row
    // when asked for with invoice 7, and none when asked for with invoice 8.
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6882\\*/ 1"), [](Call& call) {
        const auto& itens = call.table(QStringLiteral("ITEM_SERVICO"));
        const double chave = call.value(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")).toDouble();
        const double nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble();
        std::vector<std::vector<QVariant>> linhas;
        for (int i : itens.find(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"), chave))
            if (itens.value(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).toDouble() == nota)
                linhas.push_back({ 1.0 });
        return Answer::result({ { "1", FieldType::Float } }, linhas);
    });
    // Keyed by the item alone: unlike the check above, this update does not compare the invoice.
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6882\\*/ NORVA_MAT\\.ITEM_NOTA_SERVICO"), [](Call& call) {
            return Answer::affected(
                call.table(QStringLiteral("ITEM_SERVICO"))
                    .update(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"),
                        call.value(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")),
                        { { QStringLiteral("DESCRICAO"), call.value(QStringLiteral("DESCRICAO")) },
                            { QStringLiteral("QUANTIDADE"), call.value(QStringLiteral("QUANTIDADE")) },
                            { QStringLiteral("VALOR_TOTAL"), call.value(QStringLiteral("VALOR_TOTAL")) },
                            { QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                                call.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")) } }));
        });
    // The invoiced items: table "ITEM_SAIDA" where a test made one (every column the modify
    // statement writes and the shown ones), answered by the invoice; the modify writes the stored
    // row back by its key.
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ITEM_SAIDA_PRODUTO I "), [&server](Call& call) {
        // Tested at every statement and not at installation, so a test may add the table after the
        // rules are in place. Without the table the result is empty but still has typed columns,
        // so the fields can be found by name.
        if (!server.hasTable(QStringLiteral("ITEM_SAIDA")))
            return Answer::result({ { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
                { "VALOR_ICMS_ST", FieldType::Float }, { "VALOR_ICMS_ST_RETIDO", FieldType::Float },
                { "OPERACAO", FieldType::String }, { "TIPO_NATUREZA", FieldType::String } });
        return call.table(QStringLiteral("ITEM_SAIDA"))
            .select(
                QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("sequencial_nota_saida")));
    });
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_VEN\\.ITEM_SAIDA_PRODUTO SET"), [](Call& call) {
            // The invoice number is not in this list, so a modified item stays on its invoice.
            QVariantMap mudancas;
            for (const char* coluna : { "QUANTIDADE", "PESO", "VALOR_ICMS_ST", "VALOR_ICMS_INTER_UF_REM",
                     "VALOR_UNITARIO_PAUTA", "SEQUENCIAL_PRODUTO", "ICMS_DIFERIDO" })
                mudancas.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
            return Answer::affected(
                call.table(QStringLiteral("ITEM_SAIDA"))
                    .update(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"),
                        call.value(QStringLiteral("OLD_ID_ITEM_SAIDA_PRODUTO")), mudancas));
        });
    // The parameters are not looked at: each product lookup resolves to the single key 700.
    server.addResult(QStringLiteral("^SELECT Sequencial_Produto FROM NORVA_VEN\\.Produto"),
        { { "SEQUENCIAL_PRODUTO", FieldType::Float } }, { { 700.0 } });
    server.addHandler(QStringLiteral("FROM NORVA_VEN\\.ITEM_PRECO IP"), [&c](Call&) {
        std::vector<std::vector<QVariant>> linhas;
        // No guideline price means an empty result and not a row holding zero; a negative value
        // counts as none too.
        if (c.precoPauta > 0)
            linhas.push_back({ c.precoPauta });
        return Answer::result({ { "PRECO", FieldType::Float } }, linhas);
    });
    server.addHandler(QStringLiteral("from norva_fis\\.classificacao_fiscal t"), [](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        QString ncm = call.value(QStringLiteral("NCM")).toString();
        // Punctuation is dropped before the comparison, so "0201.20.00" becomes "02012000" and is
        // found, and the answer carries the bare digits.
        ncm.remove(QRegularExpression(QStringLiteral("\\D")));
        // The only code this rule knows; any other, or an empty one, gets no row.
        if (ncm == u"02012000")
            linhas.push_back({ ncm });
        return Answer::result({ { "CODIGO_NCM", FieldType::String } }, linhas);
    });
    // Takes the place of the weight calculation: it puts fixed weights on the stored invoice and
    // returns no values, so the caller sees them only by reading the invoice again.
    server.addHandler(QStringLiteral("CALCULA_PESO_B"), [](Call& call) {
        auto& notas = call.table(QStringLiteral("NOTA_SAIDA"));
        notas.update(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("SEQUENCIAL")),
            { { QStringLiteral("PESO_LIQUIDO"), 555.0 }, { QStringLiteral("PESO_BRUTO"), 560.0 } });
        return Answer::affected(0);
    });
    // Reads the stored row, so it gives the invoice's earlier weights before the calculation has
    // run and 555 and 560 after it.
    server.addHandler(
        QStringLiteral("^SELECT /\\*PRG #6753\\*/ N\\.PESO_LIQUIDO, N\\.PESO_BRUTO"), [](Call& call) {
            return call.table(QStringLiteral("NOTA_SAIDA"))
                .select(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                    call.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")),
                    { QStringLiteral("PESO_LIQUIDO"), QStringLiteral("PESO_BRUTO") });
        });
    // The log insert is accepted and reported as one row, but nothing is stored for a test to read
    // back.
    server.addAffected(QStringLiteral("INSERT INTO NORVA\\.LOG_NORVA"), 1);
    server.addResult(QStringLiteral("^SELECT ativa_log_auditoria FROM NORVA\\.CONFIG_NORVA"),
        { { "ATIVA_LOG_AUDITORIA", FieldType::Float } }, { { 0.0 } });
    // A fixed moment, so values derived from the database clock are the same on every run.
    server.addResult(QStringLiteral("^SELECT SYSDATE FROM DUAL"), { { "SYSDATE", FieldType::DateTime } },
        { { QDateTime(QDate(2026, 12, 10), QTime(10, 0)) } });
    // The other item datasets list nothing here.
    for (const char* padrao :
        { "FROM NORVA_MAT\\.ITEM_NOTA_SERVICO I ", "FROM NORVA_MAT\\.V_ITEM_NOTA_DEVOLUCAO V" })
        server.addResult(QString::fromLatin1(padrao),
            { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float }, { "VALOR_ICMS_ST", FieldType::Float },
                { "OPERACAO", FieldType::String }, { "TIPO_NATUREZA", FieldType::String } },
            {});
    server.addHandler(QStringLiteral("LISTAGG\\(I\\.CODIGO_MATERIAL"), [&c](Call&) {
        // An aggregate without GROUP BY yields one row even when nothing matches. The answer keeps
        // to that: no divergent material is one row with a null, not an empty result.
        return Answer::result({ { "MATERIAIS", FieldType::String } },
            { { c.materiaisUnidadeDivergente.isEmpty() ? QVariant()
                                                       : QVariant(c.materiaisUnidadeDivergente) } });
    });
    // Reads the same table that the insert, update and delete rules below change, so their effect
    // shows at the next listing.
    server.addHandler(QStringLiteral("FROM NORVA_FIS\\.TRIBUTACAO_SAIDA T "), [](Call& call) {
        return call.table(QStringLiteral("TRIBUTACAO"))
            .select(
                QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("sequencial_nota_saida")));
    });
    server.addHandler(
        QStringLiteral("^INSERT /\\*PRG #6753\\*/ INTO NORVA_FIS\\.TRIBUTACAO_SAIDA"), [](Call& call) {
            // The key is taken from the statement and not generated here, so the caller must have
            // obtained it first, for instance from the sequence rule below.
            QVariantMap linha;
            for (const char* coluna : { "SEQUENCIAL_TRIBUTACAO_SAIDA", "SEQUENCIAL_NOTA_SAIDA",
                     "CODIGO_NATUREZA_OPERACAO", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO",
                     "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO", "OBSERVACOES", "ALIQUOTA_ICMS_CORRESP" })
                linha.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
            call.table(QStringLiteral("TRIBUTACAO")).insert(linha);
            return Answer::affected(1);
        });
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_FIS\\.TRIBUTACAO_SAIDA SET"), [](Call& call) {
            // Neither the key nor the invoice is in the list, so an edited taxation row cannot
            // move to another invoice.
            QVariantMap mudancas;
            for (const char* coluna :
                { "CODIGO_NATUREZA_OPERACAO", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO", "BASE_CALCULO",
                    "ALIQUOTA", "IMPOSTO_DEBITADO", "OBSERVACOES", "ALIQUOTA_ICMS_CORRESP" })
                mudancas.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
            return Answer::affected(
                call.table(QStringLiteral("TRIBUTACAO"))
                    .update(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"),
                        call.value(QStringLiteral("OLD_SEQUENCIAL_TRIBUTACAO_SAIDA")), mudancas));
        });
    server.addHandler(
        QStringLiteral("^DELETE /\\*PRG #6753\\*/ FROM NORVA_FIS\\.TRIBUTACAO_SAIDA"), [](Call& call) {
            return Answer::affected(call.table(QStringLiteral("TRIBUTACAO"))
                                        .remove(QStringLiteral("SEQUENCIAL_TRIBUTACAO_SAIDA"),
                                            call.value(QStringLiteral("OLD_SEQUENCIAL_TRIBUTACAO_SAIDA"))));
        });
    // The sequence does not advance: each request gives 9001. A test can expect that key on a new
    // row, but two rows that both take their key from here would share it, and the update and
    // delete rules look rows up by that key alone.
    server.addResult(QStringLiteral("norva_fis\\.sq_tributacao_saida\\.NEXTVAL"),
        { { "SEQUENCIAL", FieldType::Float } }, { { 9001.0 } });
    server.addHandler(QStringLiteral("gera_tributacao_resumida"), [&c](Call&) {
        // Success reports zero rows and leaves TRIBUTACAO as it was, so a test that expects
        // regenerated rows has to store them itself. Any non-empty text makes the call fail with
        // that text.
        return c.erroTributacao.isEmpty() ? Answer::affected(0) : Answer::failure(c.erroTributacao);
    });
    server.addHandler(
        QStringLiteral("NORVA_FIS\\.PAIS_TIPO_IMPOSTO PT, NORVA_FIS\\.TIPO_IMPOSTO T"), [&c](Call& call) {
            std::vector<std::vector<QVariant>> linhas;
            // The country is not compared, only the tax code. With the default list, code 2 gives
            // a row and code 4 gives none.
            if (c.impostosSaida.contains(call.value(QStringLiteral("CODIGO_TIPO_IMPOSTO")).toDouble()))
                linhas.push_back({ 1.0 });
            return Answer::result({ { "1", FieldType::Float } }, linhas);
        });
    // Serves the statements marked 6753 and 6754 alike. Code 5101 answers "DE", "Venda dentro do
    // estado" and the operation "S", which is the same for every nature.
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #675[34]\\*/ TIPO_NATUREZA, NOME"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        const double codigo = call.value(QStringLiteral("CODIGO")).toDouble();
        // Without this test an unknown code would still produce a row, with empty kind and name,
        // because operator[] on a const QMap returns a default value for a missing key.
        if (c.naturezas.contains(codigo))
            linhas.push_back({ c.naturezas[codigo].first, c.naturezas[codigo].second, QStringLiteral("S") });
        return Answer::result({ { "TIPO_NATUREZA", FieldType::String }, { "NOME", FieldType::String },
                                  { "OPERACAO", FieldType::String } },
            linhas);
    });
    // The names the taxation form's exits read back.
    server.addHandler(QStringLiteral("^SELECT Descricao FROM NORVA_FIS\\.Tipo_Imposto"), [](Call& call) {
        // Independent of impostosSaida: a tax taken off that list still has a name here.
        static const QMap<int, QString> nomes
            = { { 1, QStringLiteral("ICMS") }, { 2, QStringLiteral("IPI") }, { 3, QStringLiteral("ISS") } };
        std::vector<std::vector<QVariant>> linhas;
        // A null or non-numeric parameter converts to 0, which is not in the map, so it gives no
        // row.
        const int codigo = call.value(QStringLiteral("1")).toInt();
        if (nomes.contains(codigo))
            linhas.push_back({ nomes[codigo] });
        return Answer::result({ { "DESCRICAO", FieldType::String } }, linhas);
    });
    // Uses the same map as the kind and name lookup above, so both always agree on which natures
    // exist.
    server.addHandler(QStringLiteral("^SELECT nome FROM norva_mat\\.natureza_operacao"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        const double codigo = call.value(QStringLiteral("1")).toDouble();
        if (c.naturezas.contains(codigo))
            linhas.push_back({ c.naturezas[codigo].second });
        return Answer::result({ { "NOME", FieldType::String } }, linhas);
    });
    // Two spellings of the statement share this rule, the marked one reading N.UF and the plain
    // one reading uf; (?i) lets their letter case differ.
    server.addHandler(
        QStringLiteral(
            "(?i)^SELECT (/\\*PRG #6753\\*/ N\\.UF|uf) UF_CLIENTE_FORNECEDOR FROM NORVA_MAT\\.NOTA_SAIDA N"),
        [](Call& call) {
            const auto& notas = call.table(QStringLiteral("NOTA_SAIDA"));
            std::vector<std::vector<QVariant>> linhas;
            // The state comes from the stored invoice, so an unknown invoice gives no row, while a
            // stored one without a state gives a row with that empty value.
            for (int i : notas.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                     call.value(QStringLiteral("sequencial_nota_saida"))))
                linhas.push_back({ notas.value(i, QStringLiteral("UF_CLIENTE_FORNECEDOR")) });
            return Answer::result({ { "UF_CLIENTE_FORNECEDOR", FieldType::String } }, linhas);
        });
}

inline void instalaRegrasItens(db::scripted::Server& server, const Cenario& c);

// The handlers keep a reference to the scenario, so pass a named object that lives as long as the
// server is queried; a temporary would bind to this parameter but be gone when the first statement
// runs.
inline void instalaRegrasDetalhe(db::scripted::Server& server, const Cenario& c)
{
    instalaRegrasItens(server, c);
    // DESCRICAO_TIPO is stored text and not derived from TIPO: the update rule changes the type
    // and leaves the description alone.
    server.addTable({ QStringLiteral("DESCONTO"),
        { { "ID_NOTA_SAIDA_DESCONTO", FieldType::Float }, { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
            { "TIPO", FieldType::String, 2 }, { "VALOR", FieldType::Float },
            { "PERCENTUAL", FieldType::Float }, { "DESCRICAO_TIPO", FieldType::String, 20 } },
        {} });
    server.addHandler(QStringLiteral("SELECT /\\*PRG #1754\\*/ NVL\\(P\\.VERSAO_XML_NFE"), [&c](Call&) {
        return Answer::result({ { "VERSAO_XML_NFE", FieldType::String } }, { { c.versaoXml } });
    });
    server.addHandler(QStringLiteral("FROM NORVA_MAT\\.ARQUIVO_TEXTO_NFE"), [&c](Call&) {
        // The existence of a row is the whole answer; the value 1 in it only fills the column.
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
        // Only the entity type is compared, so the listed relationships hold for whichever
        // customer the statement asks about.
        if (c.relacionamentos.contains(call.value(QStringLiteral("codigo_tipo_entidade")).toDouble()))
            linhas.push_back({ 1.0 });
        return Answer::result({ { "ID_ENTIDADE", FieldType::Float } }, linhas);
    });
    // The trailing blank is deliberate input for the employee rule below, which accepts exactly
    // "ANA": a caller that binds the name untrimmed gets no row there.
    server.addResult(QStringLiteral("^SELECT USER FROM DUAL"), { { "USER", FieldType::String } },
        { { QStringLiteral("ANA ") } });
    server.addHandler(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO F"), [&c](Call& call) {
        std::vector<std::vector<QVariant>> linhas;
        // Keeps two cases apart: a null field means that no employee row exists, while 0 is a row
        // whose ALTERAR_VALOR_NOTA is zero. The name comparison is case-sensitive.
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
            // On a const QMap operator[] returns a copy; binding it to a const reference keeps
            // that copy alive until the end of the block.
            const CategoriaPedido& k = c.categorias[codigo];
            // The values are matched to the columns below by position, so the two lists must keep
            // the same order.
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
        // Only the first character of the version counts: "3.10" gives 3 and the short list,
        // "4.00" gives 4 and the full one. An empty version converts to 0 and gets the short list
        // as well.
        const bool todas = call.value(QStringLiteral("VERSAO_XML_NFE")).toString().left(1).toInt() > 3;
        std::vector<std::vector<QVariant>> linhas;
        for (int codigo : { 0, 1, 2, 3, 4, 5, 6, 7, 9 }) {
            // Up to version 3 this skips 5, 6 and 7, leaving 0, 1, 2, 3, 4 and 9; above it all
            // nine codes are listed.
            if (!todas && codigo > 4 && codigo != 9)
                continue;
            // Codes 0 and 1 go out as the letters C and F, the others as their own digit, so the
            // text column cannot simply be converted back to the number.
            const QString texto = codigo == 0 ? QStringLiteral("C")
                : codigo == 1                 ? QStringLiteral("F")
                                              : QString::number(codigo);
            // One arg call fills both %1 markers, so code 2 reads "2 - Modalidade 2".
            linhas.push_back({ double(codigo), QStringLiteral("%1 - Modalidade %1").arg(codigo), texto });
        }
        return Answer::result({ { "CODIGO_MODALIDADE_FRETE", FieldType::Float },
                                  { "DESCRICAO", FieldType::String }, { "CODIGO", FieldType::String } },
            linhas);
    });
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6753\\*/ D\\.\\*"), [](Call& call) {
        const auto& descontos = call.table(QStringLiteral("DESCONTO"));
        // find gives the positions of the invoice's discounts and select turns them into full
        // rows; an invoice without discounts gives an empty result.
        return descontos.select(descontos.find(
            QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("sequencial_nota_saida"))));
    });
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6753\\*/ NORVA_MAT\\.Nota_Saida_Desconto"), [](Call& call) {
            // Value and percentage are stored just as bound, with neither worked out from the
            // other. The totals rule below reads the new value and type at its next call.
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
        // Starting from zero makes an invoice without discounts answer 0 and not null, as the NVL
        // in the statement does.
        double soma = 0;
        for (int i : descontos.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
            if (descontos.value(i, QStringLiteral("TIPO")).toString() != u"ES")
                soma += descontos.value(i, QStringLiteral("VALOR")).toDouble();
        std::vector<std::vector<QVariant>> linhas;
        // The row depends on the stored invoice: discounts whose invoice is missing give no row.
        // The total goes out as stored, with the discounts beside it and not subtracted.
        for (int i : notas.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota))
            linhas.push_back({ notas.value(i, QStringLiteral("TOTAL_PRODUTOS")),
                notas.value(i, QStringLiteral("VALOR_TOTAL")), soma });
        return Answer::result({ { "TOTAL_PRODUTOS", FieldType::Float }, { "TOTAL_NOTA", FieldType::Float },
                                  { "TOTAL_DESCONTOS", FieldType::Float } },
            linhas);
    });
    // No invoice has referenced documents here, but the typed columns are still there for a
    // dataset to open on.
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
        // Only these six columns reach the stored invoice; anything else the statement sets is not
        // kept. The two totals among them are what the totals rule above reads afterwards.
        for (const char* coluna : { "TOTAL_PRODUTOS", "VALOR_TOTAL", "SEQUENCIAL_CATEGORIA_PEDIDO",
                 "TIPO_FRETE", "CODIGO_INDICE", "MARCA" })
            mudancas.insert(QString::fromLatin1(coluna), call.value(QString::fromLatin1(coluna)));
        return Answer::affected(notas.update(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
            call.value(QStringLiteral("OLD_SEQUENCIAL_NOTA_SAIDA")), mudancas));
    });
    // The alias NS between the table and SET keeps this statement apart from the rule above. The
    // two groups capture the column and its parameter, so one rule serves a write-back of any
    // single column.
    server.addHandler(
        QStringLiteral("^UPDATE /\\*PRG #6751\\*/ NORVA_MAT\\.NOTA_SAIDA NS SET NS\\.(\\w+) = :(\\w+)"),
        [](Call& call) {
            // With "SET NS.MARCA = :TEXTO", the value bound to TEXTO goes into column MARCA. The
            // invoice key arrives in the parameter named NOTA_SAIDA.
            return Answer::affected(
                call.table(QStringLiteral("NOTA_SAIDA"))
                    .update(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), call.value(QStringLiteral("NOTA_SAIDA")),
                        { { call.match().captured(1), call.value(call.match().captured(2)) } }));
        });
    // The validation reports zero rows and changes nothing on the stored invoice.
    server.addAffected(QStringLiteral("NORVA_MAT\\.PKG_NOTA_SAIDA\\.VALIDAR_NOTA"), 0);
    // The descriptions the exits read back for a code (none for an empty one).
    for (const char* tabela :
        { "^SELECT Descricao FROM NORVA_FIN\\.Indice", "^SELECT Descricao FROM NORVA_VEN\\.Categoria_Pedido",
            "^SELECT Razao_Social FROM NORVA_VEN\\.Transportadora" })
        server.addHandler(QString::fromLatin1(tabela), [](Call& call) {
            // Any non-empty code is known: 7 answers "Descrição 7". The categories of the scenario
            // are not consulted, so a category can have a description here and still no flags row.
            // The column is named DESCRICAO for the carrier's Razao_Social too.
            std::vector<std::vector<QVariant>> linhas;
            if (!call.value(QStringLiteral("1")).toString().isEmpty())
                linhas.push_back(
                    { QStringLiteral("Descrição %1").arg(call.value(QStringLiteral("1")).toString()) });
            return Answer::result({ { "DESCRICAO", FieldType::String } }, linhas);
        });
}

} // namespace notas_saida_teste
