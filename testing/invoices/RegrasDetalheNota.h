/*
 * Plays the database for the detail form by registering pairs of a statement pattern and an answer
 * on the scripted server. Some answers are fixed; the others are handlers that read the public
 * fields or the server's tables at each call, so a test can change these after construction and
 * the next query sees it. The blocks that generate items and tax lines insert into the tables that
 * the list statements read, so generated rows show up when the form reads again. The handlers hold
 * a pointer to this object, which has to live as long as the server answers statements.
 */
#pragma once

// Rules of a scripted "Data_Base" for the incoming-invoice detail form: the invoice's children
// (items, tax lines, payable titles and the financial distribution kept in tables, the other lists
// empty), the system parameters, the one-value
// look-ups and the company and category rows the form reads when it is shown and when its pages
// change, and the server blocks that generate items, tax lines and freight costs. A fixture that
// shows the detail form keeps one of these, created after its own rules so that its own answers
// come first:
//
//     notas_teste::RegrasDetalheNota detalhe { server };

#include <QMap>
#include <QStringList>
#include <QVariant>

#include "platform/db/scripted/Server.h"

namespace notas_teste {

// Must stay where it was built: a copy would have its own fields, while the registered handlers
// would go on reading those of the first object. Tests steer it through the public fields and
// through the tables it adds to the server.
class RegrasDetalheNota {
public:
    // The body only registers rules, and it runs after the default field values are set.
    // Registration order matters where two patterns fit one statement, since the earlier rule
    // answers; a new broad pattern therefore belongs below the narrower ones.
    explicit RegrasDetalheNota(db::scripted::Server& servidor)
        : server(servidor)
    {
        using db::FieldType;
        using db::scripted::Answer;
        using db::scripted::Call;
        using db::scripted::Row;
        // The name is looked up in upper case but returned as the statement wrote it: SELECT
        // Gerar_Item_Entrada reads the key GERAR_ITEM_ENTRADA and answers 0 in a column named
        // Gerar_Item_Entrada. The closing $ leaves statements with a WHERE clause to other rules.
        server.addHandler(QStringLiteral("^SELECT (\\w+) FROM NORVA\\.CONFIG_NORVA$"), [this](Call& call) {
            const QString nome = call.match().captured(1);
            // An unknown name gives a null QVariant, which takes the Float branch below, so the
            // form gets one row with a null value and not an empty result.
            const QVariant v = configuracao.value(nome.toUpper());
            const FieldType tipo
                = v.typeId() == QMetaType::QDateTime ? FieldType::DateTime : FieldType::Float;
            return Answer::result({ { nome, tipo } }, { { v } });
        });
        // The key joins the text between FROM and WHERE with the selected column, letter case
        // included. Selecting PAIS.CODIGO_PAIS from "NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA
        // EMPRESA" gives the key "NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA
        // EMPRESA|PAIS.CODIGO_PAIS", while the answer's column is just CODIGO_PAIS. The bound
        // value plays no part, so each record of the table gets the same answer.
        server.addHandler(QStringLiteral("^SELECT (\\S+) FROM (.+) WHERE (\\S+) = :1"), [this](Call& call) {
            const QString coluna = call.match().captured(1);
            const QString chave = call.match().captured(2) + QLatin1Char('|') + coluna;
            const std::vector<db::Column> colunas { { coluna.section(QLatin1Char('.'), -1), FieldType::String,
                40 } };
            // Unlike a system parameter, a look-up that has no entry answers with no row at all,
            // as if the record did not exist.
            if (!consultas.contains(chave))
                return Answer::result(colunas, {});
            return Answer::result(colunas, { { consultas.value(chave) } });
        });

        // The partner by code, or every partner of a CNPJ (the code bound as 0).
        for (const bool cliente : { false, true })
            server.addHandler(cliente
                    ? QStringLiteral("FROM NORVA_FIN\\.CLIENTE WHERE CODIGO_CLIENTE = :codigo_cliente")
                    : QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                                     ":CODIGO_FORNECEDOR"),
                [this, cliente](Call& call) {
                    const auto& cadastro = cliente ? clientes : fornecedores;
                    const double codigo = call.value(cliente ? QStringLiteral("codigo_cliente")
                                                             : QStringLiteral("CODIGO_FORNECEDOR"))
                                              .toDouble();
                    const QString cgc = call.value(cliente ? QStringLiteral("CGC_CLIENTE")
                                                           : QStringLiteral("CGC_FORNECEDOR"))
                                            .toString();
                    std::vector<Row> linhas;
                    // With code 0 bound, the CNPJ alone decides and may give several rows, in code
                    // order. The test for an empty CNPJ keeps a search by code from also returning
                    // the partners that have none.
                    for (auto it = cadastro.cbegin(); it != cadastro.cend(); ++it)
                        if (it.key() == codigo || (!cgc.isEmpty() && it->cgc == cgc))
                            linhas.push_back({ it.key(), it->razaoSocial, it->cgc, it->uf, it->entidade });
                    return Answer::result(
                        { { cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR", FieldType::Float },
                            { "RAZAO_SOCIAL", FieldType::String, 60 }, { "CGC", FieldType::String, 18 },
                            { "UF", FieldType::String, 2 }, { "ID_ENTIDADE", FieldType::Float } },
                        linhas);
                });
        // The choice among the partners of one CNPJ, and the chosen one's name and state.
        for (const bool cliente : { false, true }) {
            // cliente is captured by value, since the handler runs after the loop variable is
            // gone. The alias and the bound CGC tell this statement from the search by code above.
            server.addHandler(cliente ? QStringLiteral("FROM NORVA_FIN\\.CLIENTE C WHERE C\\.CGC = :CGC")
                                      : QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR F WHERE F\\.CGC = :CGC"),
                [this, cliente](Call& call) {
                    const QString cgc = call.value(QStringLiteral("CGC")).toString();
                    std::vector<Row> linhas;
                    // cbegin() and cend() are taken from the same map, because the conditional
                    // yields the field itself and not a copy. The address is made up from the
                    // code, as in "Rua 501", so partners that share a CNPJ can still be told
                    // apart.
                    for (auto it = (cliente ? clientes : fornecedores).cbegin();
                         it != (cliente ? clientes : fornecedores).cend(); ++it)
                        if (it->cgc == cgc)
                            linhas.push_back({ it.key(), it->razaoSocial,
                                QStringLiteral("Rua %1").arg(it.key()), it->uf });
                    return Answer::result(
                        { { "Código", FieldType::Float }, { "Razão Social", FieldType::String, 60 },
                            { "Endereço", FieldType::String, 60 }, { "UF", FieldType::String, 2 } },
                        linhas);
                });
            // The $ is needed because :CODIGO also begins longer parameter names such as
            // :CODIGO_FORNECEDOR.
            server.addHandler(cliente
                    ? QStringLiteral("FROM NORVA_FIN\\.CLIENTE C WHERE C\\.CODIGO_CLIENTE = :CODIGO$")
                    : QStringLiteral("FROM NORVA_MAT\\.FORNECEDOR F WHERE F\\.CODIGO_FORNECEDOR = "
                                     ":CODIGO$"),
                [this, cliente](Call& call) {
                    const auto& cadastro = cliente ? clientes : fornecedores;
                    const double codigo = call.value(QStringLiteral("CODIGO")).toDouble();
                    std::vector<Row> linhas;
                    if (cadastro.contains(codigo))
                        linhas.push_back({ cadastro.value(codigo).razaoSocial, cadastro.value(codigo).uf });
                    return Answer::result(
                        { { "RAZAO_SOCIAL", FieldType::String, 60 }, { "UF", FieldType::String, 2 } },
                        linhas);
                });
        }
        // The supplier's country, entity type and highest rural property.
        server.addHandler(QStringLiteral("PA\\.CODIGO_PAIS, E\\.TIPO_ENTIDADE"), [this](Call& call) {
            const double codigo = call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble();
            std::vector<Row> linhas;
            if (fornecedores.contains(codigo)) {
                // value() returns a copy, which the const reference keeps alive until the end of
                // the block. A known supplier has a row even when its property is null: 501
                // answers 1058, "J" and null.
                const Parceiro& p = fornecedores.value(codigo);
                linhas.push_back({ p.pais, p.tipoEntidade, p.propriedade });
            }
            return Answer::result(
                { { "CODIGO_PAIS", FieldType::Float }, { "TIPO_ENTIDADE", FieldType::String, 1 },
                    { "ID_PROPRIEDADE_RURAL", FieldType::Float } },
                linhas);
        });
        server.addHandler(QStringLiteral("FROM NORVA_VEN\\.V_PROPRIEDADE_RURAL P, NORVA_FIN\\.CLIENTE C"),
            [this](Call& call) {
                const double codigo = call.value(QStringLiteral("CODIGO_CLIENTE")).toDouble();
                std::vector<Row> linhas;
                // Here a client without a property gives no row, in contrast to the supplier's
                // statement above, whose row carries the null.
                if (clientes.contains(codigo) && !clientes.value(codigo).propriedade.isNull())
                    linhas.push_back({ clientes.value(codigo).propriedade });
                return Answer::result({ { "ID_PROPRIEDADE_RURAL", FieldType::Float } }, linhas);
            });

        filho(QStringLiteral("ITEM_ENTRADA"),
            QStringLiteral("FROM NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.MATERIAL M"),
            { { "SEQUENCIAL_ITEM_ENTRADA", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                { "DESCRICAO_MATERIAL", FieldType::String, 60 }, { "QUANTIDADE", FieldType::Float },
                { "VALOR_TOTAL", FieldType::Float }, { "VALOR_DESCONTO_ITEM", FieldType::Float },
                { "NOTA_REMESSA", FieldType::Float } });
        // The tax rules below share one table with this layout: they list, count, delete and
        // generate lines in it, so a renamed column has to be changed in each handler that looks
        // it up by name. The descriptions are stored with the line, since nothing here joins them
        // from other tables.
        const std::vector<db::Column> tributos { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
            { "CODIGO_TIPO_IMPOSTO", FieldType::Float },
            { "CODIGO_NATUREZA_OPERACAO", FieldType::String, 10 }, { "BASE_CALCULO", FieldType::Float },
            { "ALIQUOTA", FieldType::Float }, { "IMPOSTO_CREDITADO", FieldType::Float },
            { "ORIGEM", FieldType::String, 1 }, { "DESCRICAO_IMPOSTO", FieldType::String, 20 },
            { "SEQUENCIAL_TRIBUTACAO_ENTRADA", FieldType::Float },
            { "CODIGO_TIPO_TRIBUTACAO", FieldType::Float }, { "OBSERVACOES", FieldType::String, 200 },
            { "ALIQUOTA_ICMS_CORRESP", FieldType::Float }, { "REDUCAO_BASE_ICMS", FieldType::Float },
            { "IMPOSTO_CALCULADO", FieldType::Float }, { "ID_TRIBUTACAO_BASE", FieldType::Float },
            { "DESTACADO", FieldType::Float }, { "ID_TIPO_RETENCAO_IRRF", FieldType::Float },
            { "LIBERADO_IMPOSTO_CREDITADO", FieldType::Float }, { "NOME_IMPOSTO", FieldType::String, 40 },
            { "CODIGO_RETENCAO", FieldType::String, 10 },
            { "DESCRICAO_CODIGO_RETENCAO", FieldType::String, 60 },
            { "TIPO_ALIQUOTA_IMP_RETENCAO", FieldType::String, 1 },
            { "DESCRICAO_NATUREZA_OPERACAO", FieldType::String, 60 },
            { "TRIBUTACAO", FieldType::String, 30 } };
        // The word WHERE right after the alias T matters: the statement for the other taxes goes
        // on with a second table there and has its own rule.
        filho(QStringLiteral("TRIBUTACAO_ENTRADA"),
            QStringLiteral("FROM norva_mat\\.v_tributacao_entrada T WHERE"), tributos);
        // The other taxes: the invoice's lines of the types the summary does not list.
        server.addHandler(
            QStringLiteral("FROM norva_mat\\.v_tributacao_entrada T, NORVA_FIS\\.TIPO_IMPOSTO I"),
            [this](Call& call) {
                auto& t = server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
                const int nota = t.column(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                const int tipo = t.column(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
                const QVariant chave = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                // The columns are resolved to positions once, and the predicate then tests the
                // rows. An invoice with lines of types 1, 3 and 7 answers only the line of type 7;
                // a null type reads as 0 and is listed too. The lines generated further down are
                // of types 1 and 2 and so do not appear here.
                return t.select(t.find([&](const Row& r) {
                    return db::scripted::Table::sameValue(r[nota], chave)
                        && !QList<double> { 1, 2, 3, 4, 11 }.contains(r[tipo].toDouble());
                }));
            });
        server.addHandler(QStringLiteral("COUNT\\(\\*\\) QUANTIDADE FROM NORVA_MAT\\.TRIBUTACAO_ENTRADA"),
            [this](Call& call) {
                const auto linhas = server.table(QStringLiteral("TRIBUTACAO_ENTRADA"))
                                        .find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                            call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
                return Answer::result({ { "QUANTIDADE", FieldType::Float } }, { { double(linhas.size()) } });
            });
        server.addHandler(QStringLiteral("DISTINCT CODIGO_NATUREZA_OPERACAO"), [this](Call& call) {
            auto& t = server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
            QStringList naturezas;
            for (int linha : t.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                     call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))
                naturezas << t.value(linha, QStringLiteral("CODIGO_NATUREZA_OPERACAO")).toString();
            // Lines with the codes 1.102, 1.101 and 1.101 answer two rows, 1.101 and 1.102. The
            // order is that of text, not of numbers, and lines without a code count together as
            // one empty code.
            naturezas.removeDuplicates();
            naturezas.sort();
            std::vector<Row> linhas;
            for (const QString& n : naturezas)
                linhas.push_back({ n });
            return Answer::result({ { "CODIGO_NATUREZA_OPERACAO", FieldType::String, 10 } }, linhas);
        });
        // The automatic tax lines of an invoice (ORIGEM "A" or none) are deleted before they are
        // generated again.
        server.addHandler(QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.TRIBUTACAO_ENTRADA"),
            [this](Call& call) {
                auto& t = server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
                const QVariant chave = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                const int nota = t.column(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                const int origem = t.column(QStringLiteral("ORIGEM"));
                // The number of affected rows is the drop in size, so the size has to be taken
                // before erasing: of five lines, two of them of another origin, three go and 3 is
                // returned.
                const auto antes = t.rows().size();
                // Both conditions are needed: the key spares the lines of other invoices, and the
                // origin spares those of this invoice that were not generated. A null origin is
                // tested on its own because its text is empty, not "A".
                std::erase_if(t.rows(), [&](const Row& r) {
                    return db::scripted::Table::sameValue(r[nota], chave)
                        && (r[origem].isNull() || r[origem].toString() == QLatin1String("A"));
                });
                return Answer::affected(int(antes - t.rows().size()));
            });
        server.addHandler(
            QStringLiteral("pkg_tributacao_entrada\\.gera_tributacao_item"), [this](Call& call) {
                // The page binds :sequencial_nota, the item list :SEQUENCIAL_NOTA_ENTRADA.
                const QVariant chave = call.value(call.hasParam(QStringLiteral("sequencial_nota"))
                        ? QStringLiteral("sequencial_nota")
                        : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                // Each call adds one line of type 1 and one of type 2, whatever items the invoice
                // has, and does not look for earlier ones: two calls with no delete between them
                // leave four lines. The origin "A" is what lets the delete above find them again,
                // and 1.101 is a code that RegrasCategoriaNota knows by default.
                auto& t = server.table(QStringLiteral("TRIBUTACAO_ENTRADA"));
                for (double tipo : { 1.0, 2.0 })
                    t.insert(
                        QVariantMap { { "SEQUENCIAL_NOTA_ENTRADA", chave }, { "CODIGO_TIPO_IMPOSTO", tipo },
                            { "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1.101") },
                            { "ORIGEM", QStringLiteral("A") } });
                return Answer::affected(1);
            });
        // Adds one fixed item, 12 units for 240.0, to the invoice bound as sequencial_nota, so
        // that reading the item list again shows it. A test that inserts items of its own should
        // keep clear of the key 70.
        server.addHandler(QStringLiteral("pkg_item_entrada\\.gera_item_entrada"), [this](Call& call) {
            server.table(QStringLiteral("ITEM_ENTRADA"))
                .insert(QVariantMap { { "SEQUENCIAL_ITEM_ENTRADA", 70.0 },
                    { "SEQUENCIAL_NOTA_ENTRADA", call.value(QStringLiteral("sequencial_nota")) },
                    { "CODIGO_MATERIAL", 3101.0 }, { "DESCRICAO_MATERIAL", QStringLiteral("SAL GROSSO") },
                    { "QUANTIDADE", 12.0 }, { "VALOR_TOTAL", 240.0 }, { "VALOR_DESCONTO_ITEM", 0.0 } });
            return Answer::affected(1);
        });
        // Only reports one affected row: nothing is added to NOTA_ENTRADA_CUSTO, so the
        // distributed total stays as it was after this block runs.
        server.addAffected(QStringLiteral("pkg_nota_entrada_custo\\.Gera_Custo_Nota_Frete"), 1);
        // What the write paths ask before they write: the stored situation of the invoice, and the
        // situation of its latest approval request.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ N\\.SITUACAO FROM NORVA_MAT\\.NOTA_ENTRADA N"),
            [this](Call& call) {
                const std::vector<db::Column> colunas { { "SITUACAO", FieldType::String, 1 } };
                // NOTA_ENTRADA is not among the tables added here; the fixture brings it. Without
                // it the invoice reads as not stored, and the query has no row.
                if (!server.hasTable(QStringLiteral("NOTA_ENTRADA")))
                    return Answer::result(colunas, {});
                return server.table(QStringLiteral("NOTA_ENTRADA"))
                    .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
                        { QStringLiteral("SITUACAO") });
            });
        // The cost-object rows of the items (SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,
        // CODIGO_ALMOXARIFADO, VALOR), summed by item.
        server.addTable({ QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"),
            { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                { "CODIGO_ALMOXARIFADO", FieldType::Float }, { "VALOR", FieldType::Float } },
            {} });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ NVL\\(SUM\\(O\\.VALOR\\), 0\\) VALOR\\s+FROM "
                           "NORVA_MAT\\.OBJETO_CUSTO_ITEM_ENTRADA O"),
            [this](Call& call) {
                auto& t = server.table(QStringLiteral("OBJETO_CUSTO_ITEM_ENTRADA"));
                // These keys follow the order of the table's first three columns, since the loop
                // below compares them by position. Moving a column in the table above without
                // moving its key here would make the sums wrong.
                const QVariant chave[] = { call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")),
                    call.value(QStringLiteral("CODIGO_MATERIAL")),
                    call.value(QStringLiteral("CODIGO_ALMOXARIFADO")) };
                double soma = 0;
                // All three keys have to match. Rows of 30 and 12.5 for one item give 42.5, and no
                // matching row gives 0, as the statement's NVL does.
                for (int r : t.find([&](const Row& linha) {
                         for (int i = 0; i < 3; ++i)
                             if (!db::scripted::Table::sameValue(linha[std::size_t(i)], chave[i]))
                                 return false;
                         return true;
                     }))
                    soma += t.value(r, QStringLiteral("VALOR")).toDouble();
                return Answer::result({ { "VALOR", FieldType::Float } }, { { soma } });
            });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG #1753\\*/ P\\.SITUACAO FROM \\("), [this](Call& call) {
                const double nota = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble();
                std::vector<Row> linhas;
                // No entry means that there is no approval request, which the form sees as an
                // empty result and not as a null situation.
                if (ultimoPedidoAprovacao.contains(nota))
                    linhas.push_back({ ultimoPedidoAprovacao.value(nota) });
                return Answer::result({ { "SITUACAO", FieldType::String, 1 } }, linhas);
            });

        const auto chave = std::vector<db::Column> { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float } };
        vazio(QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA_ANEXOS A"),
            { { "ID_NOTA_ENTRADA_ANEXOS", FieldType::Float }, { "TIPO", FieldType::String, 1 } });
        // The invoice's purchase-order links, with what the view adds of the order.
        filho(QStringLiteral("ORDEM_COMPRA_ENTREGUE"),
            QStringLiteral("FROM NORVA_MAT\\.V_ORDEM_COMPRA_ENTREGUE OC"),
            { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ANO_ORDEM_COMPRA", FieldType::Float },
                { "NUMERO_ORDEM_COMPRA", FieldType::Float }, { "NUMERO_ORDEM", FieldType::String, 20 },
                { "CODIGO_EMPENHO", FieldType::String, 20 }, { "PRAZO_PAGAMENTO", FieldType::String, 40 },
                { "VALOR_TOTAL", FieldType::Float } });
        filho(QStringLiteral("V_TITULO_PAGAR"), QStringLiteral("FROM NORVA_FIN\\.V_TITULO_PAGAR T"),
            { { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "NUMERO_TITULO", FieldType::String, 20 },
                { "DATA_VENCIMENTO", FieldType::DateTime }, { "VALOR_TITULO", FieldType::Float },
                { "SITUACAO", FieldType::String, 1 }, { "SITUACAO_APROVACAO", FieldType::String, 1 },
                { "ORIGEM", FieldType::String, 1 }, { "CODIGO_EMPRESA", FieldType::Float },
                { "CODIGO_FORNECEDOR", FieldType::Float },
                { "SEQUENCIAL_TRIBUTACAO_ENTRADA", FieldType::Float } });
        vazio(QStringLiteral("FROM norva_mat.frete_nota_entrada F"),
            { { "SEQUENCIAL_FRETE_NOTA_ENTRADA", FieldType::Float },
                { "SEQUENCIAL_NOTA_FRETE", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ESPECIE", FieldType::String, 5 },
                { "NOTA_ENTRADA", FieldType::Float }, { "SERIE", FieldType::String, 5 },
                { "CODIGO_FORNECEDOR", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 60 },
                { "VALOR_TOTAL", FieldType::Float } });
        // The financial distribution's rows, and its totals against the invoice's value.
        filho(QStringLiteral("NOTA_ENTRADA_CUSTO"),
            QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA_CUSTO C WHERE"),
            { { "ID_NOTA_ENTRADA_CUSTO", FieldType::Float }, { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
                { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "CODIGO_EMPENHO", FieldType::Float },
                { "CODIGO_CONTA_CONTABIL", FieldType::Float }, { "VALOR", FieldType::Float },
                { "ORIGEM", FieldType::String, 1 }, { "DESCRICAO_EMPENHO", FieldType::String, 60 },
                { "DESCRICAO_OBJETO_CUSTO", FieldType::String, 60 },
                { "DESCRICAO_CONTA_CONTABIL", FieldType::String, 60 }, { "CONTA", FieldType::String, 20 } });
        // The invoice's totals; a payable title's totals of its own cost lines are not the invoice's.
        server.addHandler(
            QStringLiteral("(?s)VALOR_DISTRIBUIDO(?!.*CUSTO_TITULO_PAGAR)"), [this](Call& call) {
                // In the pattern, (?s) lets the look-ahead pass line breaks, so CUSTO_TITULO_PAGAR
                // on a later line of the statement still keeps this rule from answering it.
                const QVariant chave = call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
                double distribuido = 0;
                auto& custos = server.table(QStringLiteral("NOTA_ENTRADA_CUSTO"));
                for (int r : custos.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave))
                    distribuido += custos.value(r, QStringLiteral("VALOR")).toDouble();
                // With a VALOR_TOTAL of 1000 and cost rows of 600 and 150, the answer is 750
                // distributed and 250 left. Without a NOTA_ENTRADA table, or without the invoice
                // in it, the value stays 0 and the remainder is the distributed sum with a minus
                // sign.
                double valorNota = 0;
                if (server.hasTable(QStringLiteral("NOTA_ENTRADA"))) {
                    auto& notas = server.table(QStringLiteral("NOTA_ENTRADA"));
                    for (int r : notas.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chave))
                        valorNota = notas.value(r, QStringLiteral("VALOR_TOTAL")).toDouble();
                }
                return Answer::result(
                    { { "VALOR_DISTRIBUIDO", FieldType::Float }, { "A_DISTRIBUIR", FieldType::Float } },
                    { { distribuido, valorNota - distribuido } });
            });
        vazio(QStringLiteral("FROM norva_mat.historico_nota_equipamento H"),
            { { "ID_HISTORICO_NOTA_EQUIPAMENTO", FieldType::Float }, { "ID_BEM", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "OBSERVACOES", FieldType::String, 512 },
                { "DESCRICAO", FieldType::String, 60 }, { "CODIGO_BEM", FieldType::String, 20 },
                { "OBSERVACAO", FieldType::String, 50 } });
        vazio(QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA_INVOICE NI"),
            { { "ID_NOTA_ENTRADA_INVOICE", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ID_INVOICE", FieldType::Float },
                { "VALOR", FieldType::Float }, { "NUMERO_INVOICE", FieldType::String, 20 },
                { "ID_ORDEM_VENDA", FieldType::Float }, { "DESCRICAO", FieldType::String, 60 },
                { "CODIGO_EMPRESA", FieldType::Float } });
        // The related documents of the invoice: those of a table a test gives, none otherwise.
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.V_NOTA_ENTRADA_DOCUMENTOS D"), [this](Call& call) {
            // The table is optional, and a test that adds it chooses its columns;
            // SEQUENCIAL_NOTA_ENTRADA must be among them, because the rows are filtered by it. The
            // layout below serves only the empty answer.
            if (server.hasTable(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS")))
                return call.table(QStringLiteral("NOTA_ENTRADA_DOCUMENTOS"))
                    .select(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                        call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")));
            return Answer::result(
                { { "TIPO", FieldType::String, 1 }, { "VALOR_RATEIO", FieldType::Float } }, {});
        });
        server.addResult(QStringLiteral("'NE' CODIGO, 'Nota Entrada' DESCRICAO"),
            { { "CODIGO", FieldType::String, 2 }, { "DESCRICAO", FieldType::String, 30 } },
            { { QStringLiteral("NE"), QStringLiteral("Nota Entrada") },
                { QStringLiteral("NS"), QStringLiteral("Nota Saída") },
                { QStringLiteral("RG"), QStringLiteral("Recebimento de Gado") },
                { QStringLiteral("NP"), QStringLiteral("Nota Fiscal Produtor") },
                { QStringLiteral("CT"), QStringLiteral("CT-e") } });
        vazio(QStringLiteral("FROM NORVA_FIN.TITULO_COMPENSACAO C"), chave);
        server.addHandler(
            QStringLiteral("FROM NORVA_VEN\\.BOLETIM_OCORRENCIA_DEV B, NORVA_VEN\\.NOTA_SAIDA S"),
            [this](Call& call) {
                std::vector<Row> linhas;
                // An invoice with no entry yields an empty list and so no row. With boletins[10] =
                // { 5, 6 }, invoice 10 gets two rows that differ only in their number; date, order
                // and NF are null.
                for (double bo :
                    boletins.value(call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).toDouble()))
                    linhas.push_back({ bo, QVariant(), QVariant(), QStringLiteral("Não"), QVariant(),
                        QStringLiteral("Parcial") });
                return Answer::result(
                    { { "ID_BOLETIM_OCORRENCIA_DEV", FieldType::Float }, { "DATA", FieldType::DateTime },
                        { "SEQUENCIAL_PEDIDO", FieldType::Float },
                        { "DESC_RECEPCAO_FISICA", FieldType::String, 3 }, { "NF", FieldType::Float },
                        { "TIPO_DEVOLUCAO", FieldType::String, 10 } },
                    linhas);
            });
        // The supply orders the invoice settles and the cattle orders it pays, as their grids read them.
        filho(QStringLiteral("CTE_VIAGEM_ABASTECIMENTO"),
            QRegularExpression::escape(
                QStringLiteral("A.*, V.DATA_EMISSAO FROM NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A")),
            { { "ID_CTE_VIAGEM_ABASTECIMENTO", FieldType::Float },
                { "CODIGO_ORDEM_ABASTECIMENTO", FieldType::Float }, { "ID_CTE_VIAGEM", FieldType::Float },
                { "CODIGO_FORNECEDOR", FieldType::Float }, { "DATA_CANCELAMENTO", FieldType::DateTime },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "DATA_EMISSAO", FieldType::DateTime } });
        // The text is escaped by the caller, here and for the supply orders above, because filho
        // takes a regular expression, while vazio escapes its own. Unescaped, the "A.*," of the
        // supply orders would mean an A, any text and a comma, and not the star that the statement
        // contains.
        filho(QStringLiteral("NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
            QRegularExpression::escape(QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO O,")),
            { { "ID_NOTA_ENTRADA_ORD_COMP_GADO", FieldType::Float },
                { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "ID_ORDEM_COMPRA_GADO", FieldType::Float },
                { "PECUARISTA", FieldType::String, 60 }, { "PROPRIEDADE", FieldType::String, 60 },
                { "VALOR_TOTAL", FieldType::Float } });
        server.addResult(
            QStringLiteral("verificanotareferenciada\\(:SEQUENCIAL_NOTA_ENTRADA\\) REFERENCIADA"),
            { { "REFERENCIADA", FieldType::Float } }, { { 0.0 } });
        vazio(QStringLiteral("FROM norva_fis.cte_carta_frete CF"),
            { { "NUMERO_CARTA_FRETE", FieldType::Float } });
        server.addResult(QStringLiteral("FROM NORVA_FIS.MODELO_DOCUMENTO M"),
            { { "ESPECIE", FieldType::String, 5 }, { "SERIE", FieldType::String, 5 } },
            { { QStringLiteral("NFE"), QStringLiteral("1") } });
        for (const char* visao : { "V_TIPO_LIGACAO", "V_GRUPO_TENSAO" })
            server.addResult(QStringLiteral("FROM NORVA_FIS.") + QString::fromLatin1(visao),
                { { "CODIGO", FieldType::Float }, { "DESCRICAO", FieldType::String, 30 } },
                { { 1.0, QStringLiteral("Monofásico") }, { 2.0, QStringLiteral("Bifásico") } });
        // RegrasCategoriaNota has a rule for the same FROM text that can also answer the series
        // and numbering columns. When a fixture creates that object first, its rule comes before
        // this one, which then serves only fixtures without it.
        server.addResult(QStringLiteral("FROM NORVA_VEN.PARAMETROS P, NORVA_FIN.PARAMETROS F"),
            { { "FECHAMENTO_FRETE_FATURAMENTO", FieldType::Float },
                { "UTILIZA_COMPENSACAO_FINANCEIRA", FieldType::Float } },
            { { 0.0, 0.0 } });
        server.addHandler(
            QStringLiteral("C\\.OBRIGATORIO_ORDEM_COMPRA, C\\.SOLICITAR_BOLETIM_OCORRENCIA"), [this](Call&) {
                // The last two values are read at each call, so a test can switch them between two
                // queries. The other two are fixed at 0, and the bound parameters are not looked
                // at.
                return Answer::result({ { "OBRIGATORIO_ORDEM_COMPRA", FieldType::Float },
                                          { "CONTRATO_DESPESA", FieldType::Float },
                                          { "REALIZAR_APONTAMENTO_RET_REM", FieldType::Float },
                                          { "SOLICITAR_BOLETIM_OCORRENCIA", FieldType::Float } },
                    { { 0.0, 0.0, apontamentoRemessa, solicitaBoletim } });
            });
        server.addResult(QStringLiteral("FROM NORVA_MAT.PARAMETRO_MATERIAIS P"),
            { { "CODIGO_TIPO_LIGACAO", FieldType::Float }, { "CODIGO_GRUPO_TENSAO", FieldType::Float },
                { "RESSARCIMENTO_AUTOMATICO", FieldType::String, 1 } },
            { { 2.0, 3.0, QStringLiteral("P") } });
        server.addHandler(QStringLiteral("FROM NORVA_MAT\\.NOTA_ENTRADA_DIVERGENCIA D"), [this](Call&) {
            // An open invoice's divergences read as pending ("P").
            std::vector<std::vector<QVariant>> linhas = divergencias;
            // This works on a copy, so the field keeps the rows as the test wrote them. "P" is
            // added only where the fourth value is left out: a row of three values becomes
            // pending, and a row that brings its own situation keeps it. Rows are not filtered by
            // invoice.
            for (auto& l : linhas)
                l.resize(4, QStringLiteral("P"));
            return Answer::result(
                { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float }, { "OCORRENCIA", FieldType::String, 60 },
                    { "TIPO", FieldType::String, 1 }, { "SITUACAO", FieldType::String, 1 } },
                linhas);
        });
        // The escaped parenthesis right after the name keeps PPL_DIVERGENCIA_NOTA_DET out of this
        // rule; that one has its own below.
        server.addHandler(QStringLiteral("PPL_DIVERGENCIA_NOTA\\("), [this](Call&) {
            // Rows may leave out the weight difference and the flag to disregard the row.
            std::vector<std::vector<QVariant>> linhas = recepcao;
            for (auto& l : linhas)
                l.resize(5);
            return Answer::result(
                { { "CODIGO_MATERIAL", FieldType::Float }, { "PRODUTO", FieldType::String, 40 },
                    { "COMO_RESOLVER", FieldType::String, 80 }, { "DIFERENCA_PESO", FieldType::Float },
                    { "DESCONSIDERAR", FieldType::String, 1 } },
                linhas);
        });
        server.addHandler(QStringLiteral("PPL_DIVERGENCIA_NOTA_DET\\("), [this](Call&) {
            return Answer::result(
                { { "CODIGO_MATERIAL_PAI", FieldType::Float }, { "CODIGO_MATERIAL", FieldType::Float },
                    { "PRODUTO", FieldType::String, 40 } },
                recepcaoComponentes);
        });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT\\.ITEM_ENTRADA I, NORVA_VEN\\.PRODUTO P"), [this](Call&) {
                std::vector<std::vector<QVariant>> linhas;
                // The row itself is the answer: it is there when an item is of a composition
                // product and missing otherwise. The flag decides this for every invoice alike.
                if (itensCompostos)
                    linhas.push_back({ 1.0 });
                return Answer::result({ { "EXISTE", FieldType::Float } }, linhas);
            });
    }

    // The partners the partner look-ups read, by code; an unknown code has no row. The country,
    // entity type and highest rural property are the entity's.
    struct Parceiro {
        // The partners below are built by position, so the first four fields must keep this order:
        // entity, CNPJ, name, state. The rest fall back to their defaults when left out.
        QVariant entidade;
        QString cgc;
        QString razaoSocial;
        QString uf;
        // The same number that consultas gives for the company's country, so a partner shares that
        // country unless a test says otherwise.
        QVariant pais = 1058.0;
        QString tipoEntidade = QStringLiteral("J");
        QVariant propriedade = QVariant();
    };
    // The codes are doubles because the answers carry them as Float; whole numbers compare
    // exactly. No partner should be stored under 0, the code bound in a search by CNPJ, or that
    // search would return it as well.
    QMap<double, Parceiro> fornecedores { { 501.0,
        { 1.0, QStringLiteral("11222333000181"), QStringLiteral("AGROPECUÁRIA BOA VISTA"),
            QStringLiteral("RS") } } };
    QMap<double, Parceiro> clientes { { 77.0,
        { 2.0, QStringLiteral("88999000000155"), QStringLiteral("MERCADO CENTRAL"),
            QStringLiteral("RS") } } };

    // System parameters by their upper-case name; a missing one reads as null.
    QVariantMap configuracao { { "GERAR_ITEM_ENTRADA", 0.0 } };
    // Answers of the one-value look-ups, by "table|column".
    QMap<QString, QVariant> consultas { { "NORVA_GER.GRUPO_WORKFLOW|ATIVO", 0.0 },
        { "NORVA_FIS.PAIS PAIS, NORVA_FIS.EMPRESA EMPRESA|PAIS.CODIGO_PAIS", 1058.0 },
        { "NORVA_MAT.Categoria_Nota_Entrada|PERMITIR_DIGITACAO_MANUAL", QStringLiteral("1") } };
    // Server errors of the child lists kept in tables ("ITEM_ENTRADA", "TRIBUTACAO_ENTRADA").
    QMap<QString, QString> erros;
    // REALIZAR_APONTAMENTO_RET_REM of the invoice's category.
    double apontamentoRemessa = 0;
    // The invoice's divergences (SEQUENCIAL_NOTA_ENTRADA, OCORRENCIA, TIPO); none unless a test sets them.
    std::vector<std::vector<QVariant>> divergencias;
    // The situation of each invoice's latest approval request ("P", "V", "A", "R"), by the invoice's key.
    QMap<double, QString> ultimoPedidoAprovacao;
    // The return bulletins attached to each invoice, by the invoice's key.
    QMap<double, QList<double>> boletins;
    // The category asks for return bulletins (the conference page then shows the outgoing invoices).
    double solicitaBoletim = 0;
    // The physical reception's rows by product (CODIGO_MATERIAL, PRODUTO, COMO_RESOLVER and, when
    // given, DIFERENCA_PESO and DESCONSIDERAR), the rows
    // of the components of composition products (CODIGO_MATERIAL_PAI, CODIGO_MATERIAL, PRODUTO),
    // and whether an item of the invoice is of a composition product.
    std::vector<std::vector<QVariant>> recepcao;
    std::vector<std::vector<QVariant>> recepcaoComponentes;
    bool itensCompostos = false;

private:
    // A child list of the invoice: the rows of its table whose key is the bound one.
    void filho(const QString& tabela, const QString& padrao, std::vector<db::Column> colunas)
    {
        // The columns must include SEQUENCIAL_NOTA_ENTRADA, as the handler filters by it. The
        // table is added now, and empty, so that a test can insert rows before the form sends its
        // first query.
        server.addTable({ tabela, colunas, {} });
        // tabela is copied into the handler because the reference may not outlast this call. erros
        // is asked first at every query, so a test can make a list fail and later clear the error.
        // It affects only these list statements; the count, sum and generation rules on the same
        // table still answer.
        server.addHandler(padrao, [this, tabela](db::scripted::Call& call) {
            if (erros.contains(tabela))
                return db::scripted::Answer::failure(erros.value(tabela));
            auto& t = server.table(tabela);
            return t.select(t.find(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                call.value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))));
        });
    }

    // A list that is empty for every invoice; the text is matched literally.
    void vazio(const QString& texto, std::vector<db::Column> colunas)
    {
        // Escaping makes the text a pattern for itself: in "FROM norva_fis.cte_carta_frete CF" the
        // dot then stands only for a dot.
        server.addResult(QRegularExpression::escape(texto), std::move(colunas), {});
    }

    db::scripted::Server& server;
};

} // namespace notas_teste
