/*
 * Plays the database behind an outgoing-invoice list and its dialogs, holding the data in four
 * server tables that start empty. A test calls instalaRegras first and then inserts invoices,
 * built from Nota by linha, and NF-e or history rows. The forms work through the same tables: they
 * write their selections into CLAUSULA_IN under a key, and the next query reads that key back, so
 * the order delete, insert, query matters. Companies and captions are fixed answers that do not
 * depend on the tables.
 */
#pragma once

// A scripted module database holding outgoing invoices as the list reads them (the union's columns
// already worked out), the companies, the situation captions, the NF-e documents with their XML and
// the alteration history, for driving the outgoing-invoice forms as a clerk does. The list is
// answered from the table "NOTA_SAIDA" by company, period and the situations under key 0 of
// NORVA.CLAUSULA_IN, newest first.

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QPair>

#include "platform/db/scripted/Server.h"

namespace notas_saida_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// The list of columns is built once, on first use, and then shared by reference between the table
// definition, the row builder and the tests.
inline const std::vector<db::Column>& colunasNotaSaida()
{
    // The order is binding for the beginning of the list: linha fills the first 26 columns, up to
    // CODIGO_CLIENTE, by position. A new column belongs after that one; placed earlier, it would
    // shift each later value into the wrong column.
    static const std::vector<db::Column> colunas = {
        { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float },
        { "ID_NOTA_FISCAL", FieldType::Float },
        { "CODIGO_EMPRESA", FieldType::Float },
        { "NOTA_SAIDA", FieldType::Float },
        { "DATA_EMISSAO", FieldType::DateTime },
        { "DATA_SAIDA", FieldType::DateTime },
        { "SITUACAO_NOTA", FieldType::String, 1 },
        { "DESC_ORIGEM", FieldType::String, 20 },
        { "ORIGEM", FieldType::String, 1 },
        { "MODELO_DOCUMENTO", FieldType::String, 2 },
        { "ESPECIE", FieldType::String, 5 },
        { "SERIE", FieldType::String, 3 },
        { "DESC_SITUACAO", FieldType::String, 255 },
        { "DESC_FORMA_EMISSAO", FieldType::String, 255 },
        { "SEQUENCIAL_ROMANEIO", FieldType::Float },
        { "SEQUENCIAL_CATEGORIA_PEDIDO", FieldType::Float },
        { "CODIGO_CLIENTE_FORNECEDOR", FieldType::Float },
        { "NOME_CLIENTE_FORNECEDOR", FieldType::String, 80 },
        { "VALOR_TOTAL", FieldType::Float },
        { "OBSERVACOES", FieldType::String, 500 },
        { "OBSERVACOES_CORPO", FieldType::String, 3900 },
        { "OBSERVACOES_ADICIONAIS", FieldType::String, 500 },
        { "CRIACAO", FieldType::String, 40 },
        { "CCE", FieldType::Float },
        { "SELECAO_EDOC", FieldType::Float },
        // What the detail form shows and the list's update object writes; null unless a test
        // sets them.
        { "CODIGO_CLIENTE", FieldType::Float },
        { "CODIGO_FORNECEDOR", FieldType::Float },
        { "RAZAO_SOCIAL_CLIENTE", FieldType::String, 80 },
        { "RAZAO_SOCIAL_FORNECEDOR", FieldType::String, 80 },
        { "RAZAO_SOCIAL", FieldType::String, 80 },
        { "UF", FieldType::String, 2 },
        { "DESCRICAO_UF", FieldType::String, 40 },
        { "ID_PROPRIEDADE_RURAL", FieldType::Float },
        { "DESCRICAO", FieldType::String, 80 },
        { "DESCRICAO_CATEGORIA", FieldType::String, 80 },
        { "CHAVE_ACESSO_NFE", FieldType::String, 44 },
        { "CODIGO_INDICE", FieldType::Float },
        { "DESCRICAO_INDICE", FieldType::String, 40 },
        { "SELO_FISCAL_NUMERO", FieldType::String, 20 },
        { "SELO_FISCAL_DIGITO", FieldType::String, 2 },
        { "SELO_FISCAL_SERIE", FieldType::String, 5 },
        { "ESPECIE_VOLUMES", FieldType::String, 20 },
        { "QUANTIDADE_VOLUMES", FieldType::Float },
        { "PESO_LIQUIDO", FieldType::Float },
        { "PESO_BRUTO", FieldType::Float },
        { "DESPESAS_ACESSORIAS", FieldType::Float },
        { "MARCA", FieldType::String, 20 },
        { "OBSERVACAO_MANUAL_LIVRO", FieldType::String, 500 },
        { "SEQUENCIAL_TRANSPORTADORA", FieldType::Float },
        { "RAZAO_SOCIAL_TRANSPORTADORA", FieldType::String, 80 },
        { "FRETE", FieldType::Float },
        { "ALIQUOTA_FRETE", FieldType::Float },
        { "VALOR_ICMS_FRETE", FieldType::Float },
        { "PLACA_VEICULO", FieldType::String, 8 },
        { "UF_PLACA", FieldType::String, 2 },
        { "TIPO_FRETE", FieldType::String, 1 },
        { "TOTAL_PRODUTOS", FieldType::Float },
        { "VALOR_IPI", FieldType::Float },
        { "ESPECIE_REFERENCIADA", FieldType::String, 5 },
        { "SERIE_REFERENCIADA", FieldType::String, 3 },
        { "NUMERO_NOTA_REFERENCIADA", FieldType::Float },
        { "DATA_EMISSAO_REFERENCIADA", FieldType::DateTime },
        { "ID_NOTA_FISCAL_REFERENCIA", FieldType::Float },
        { "SEQUENCIAL_PDV", FieldType::Float },
        { "CODIGO_PDV", FieldType::String, 10 },
        { "NOME_PDV", FieldType::String, 60 },
        { "NUMERO_CUPOM_FISCAL", FieldType::Float },
        { "DATA_EMISSAO_CUPOM_FISCAL", FieldType::DateTime },
        { "GERA_ESTORNO_DEB_IND_DEVOLUCAO", FieldType::Float },
        { "NUMERO_PEDIDO", FieldType::String, 20 },
        { "VALIDA_CFOP", FieldType::Float },
        { "SEQUENCIAL_LANCAMENTO", FieldType::Float },
        { "SEQUENCIAL_PEDIDO", FieldType::Float },
        { "DESCONTO", FieldType::Float },
        { "PRORROGACAO_VENCIMENTO", FieldType::Float },
        { "DESCONTO_VALOR", FieldType::Float },
        { "SEQUENCIAL_TIPO_TRANSFERENCIA", FieldType::Float },
        { "NUMERO_LIVROS", FieldType::Float },
        { "CODIGO_EMPRESA_ORIGEM", FieldType::Float },
        { "SEQUENCIAL_DISPLAY", FieldType::Float },
        { "NOTA_MANUAL", FieldType::Float },
        { "ID_ESPECIE_COBRANCA", FieldType::Float },
        { "SEQUENCIAL_CONDICAO_PAGAMENTO", FieldType::Float },
        { "NUMERO_COMPLEMENTO", FieldType::Float },
        { "OBSERVACOES_LIVROS_FISCAIS", FieldType::String, 500 },
        { "DATA_CANCELAMENTO", FieldType::DateTime },
        { "USUARIO_CANCELAMENTO", FieldType::String, 30 },
        { "ID_NOTA_DEVOLUCAO", FieldType::Float },
        { "SITUACAO_DEV", FieldType::Float },
        { "UF_EMPRESA", FieldType::String, 2 },
        { "ESTADO_CLIENTE", FieldType::String, 2 },
        { "UF_CLIENTE_FORNECEDOR", FieldType::String, 2 },
        { "SUFRAMA", FieldType::String, 20 },
        { "DATA_VALIDADE_SUFRAMA", FieldType::DateTime },
        { "ORGAO_PUBLICO", FieldType::Float },
        { "OPERACAO", FieldType::String, 1 },
        { "EXIGE_BENEFICIO_FISCAL_ICMS", FieldType::Float },
        { "CODIGO_OBJETO_CUSTO", FieldType::Float },
        { "DESCRICAO_OBJETO_CUSTO", FieldType::String, 60 },
    };
    return colunas;
}

// One invoice of the list; the columns not given are null.
struct Nota {
    double sequencial;
    QVariant idNotaFiscal; // null: no NF-e
    double empresa;
    double numero;
    QDate emissao;
    QString situacao; // SITUACAO_NOTA: "G", "I", "C", "R"; "D"/"P" for a null SITUACAO
    QString origem = QStringLiteral("Faturamento");
    QString modelo = QStringLiteral("55");
    QString descricaoSituacao = QStringLiteral("Autorizada");
    QString destinatario = QStringLiteral("Cliente");
    double valor = 100;
    double cce = 0;
};

// Turns an invoice into a table row by position, following colunasNotaSaida. The customer code is
// derived from the sequence so that different invoices get different customers: sequence 7 gives
// 70, in both CODIGO_CLIENTE_FORNECEDOR and CODIGO_CLIENTE.
inline Row linha(const Nota& n)
{
    // A QDateTime made from a valid date and a null time is midnight of that day, so issue and
    // exit dates are equal and carry no time of day.
    Row r { n.sequencial, n.idNotaFiscal, n.empresa, n.numero, QDateTime(n.emissao, QTime()),
        QDateTime(n.emissao, QTime()), n.situacao, n.origem,
        n.origem == QLatin1String("Devolução") ? "D" : "F", n.modelo, QStringLiteral("NF"),
        QStringLiteral("1"), n.descricaoSituacao, QVariant(), QVariant(), 10.0, n.sequencial * 10,
        n.destinatario, n.valor, QVariant(), QVariant(), QVariant(), QStringLiteral("ANA 01/12/2026 09:30"),
        n.cce, 0.0, n.sequencial * 10 };
    // Pads the row with null values to the table's full width, so that a test can set any later
    // column by its position.
    r.resize(colunasNotaSaida().size());
    return r;
}

// The rules of the outgoing-invoice list and its dialogs over the server's tables NOTA_SAIDA,
// CLAUSULA_IN, NFE (ID_NOTA_FISCAL, CHAVE_ACESSO, XML, TIPO_COMPONENTE) and HISTORICO.
inline void instalaRegras(db::scripted::Server& server, double empresaAtual = 1)
{
    // Must come before any insert by a test, because the rows are matched to these columns.
    server.addTable({ QStringLiteral("NOTA_SAIDA"), colunasNotaSaida(), {} });
    // Each row uses one of the two value columns: CARACTER for text such as the situations, NUMERO
    // for ids. CHAVE separates the selections, so several can exist at once.
    server.addTable({ QStringLiteral("CLAUSULA_IN"),
        { { "CHAVE", FieldType::Float }, { "CARACTER", FieldType::String }, { "NUMERO", FieldType::Float } },
        {} });
    server.addTable({ QStringLiteral("NFE"),
        { { "ID_NOTA_FISCAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String, 44 },
            { "XML", FieldType::String }, { "TIPO_COMPONENTE", FieldType::Float } },
        {} });
    server.addTable({ QStringLiteral("HISTORICO"),
        { { "SEQUENCIAL_NOTA_SAIDA", FieldType::Float }, { "DATA", FieldType::DateTime },
            { "USUARIO", FieldType::String, 30 }, { "NOME_TABELA", FieldType::String, 255 },
            { "NOME_CAMPO", FieldType::String, 255 }, { "VALOR_ANTERIOR", FieldType::String, 255 },
            { "VALOR_NOVO", FieldType::String, 255 } },
        {} });

    // Three zeros, so none of the insert, update and delete restrictions is switched on.
    server.addResult(QStringLiteral("norva\\.pkg_norva\\.get_NO_INSERT"),
        { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
            { "NO_DELETE", FieldType::Float } },
        { { 0.0, 0.0, 0.0 } });
    // Gives the filter's columns without rows, so the form opens with no condition set.
    server.addResult(QStringLiteral("CAST\\(NULL AS VARCHAR2\\(2\\)\\) CONECTOR"),
        { { "CONECTOR", FieldType::String, 2 }, { "CAMPO", FieldType::String, 30 },
            { "OPERADOR", FieldType::String, 15 }, { "VALOR1", FieldType::String, 40 },
            { "VALOR2", FieldType::String, 40 } },
        {});
    // The company is captured by value, so it is fixed at installation; a test that needs another
    // one passes it to instalaRegras.
    server.addHandler(QStringLiteral("NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"), [empresaAtual](Call&) {
        return Answer::result({ { "EMPRESA", FieldType::Float } }, { { empresaAtual } });
    });
    // The default current company, 1, is one of these two. A test that passes another number gets
    // a current company that is not in this list.
    server.addResult(QStringLiteral("FROM NORVA_FIS.EMPRESA E WHERE NORVA.PERMISSAO_EMPRESA"),
        { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 80 },
            { "UF", FieldType::String, 2 }, { "CIDADE", FieldType::String, 60 },
            { "NOME_EMPRESA", FieldType::String, 60 } },
        { { 1.0, QStringLiteral("(01) FRIG Matriz"), QStringLiteral("MS"),
              QStringLiteral("Campo Grande - MS"), QStringLiteral("FRIG") },
            { 2.0, QStringLiteral("(02) FRIG Filial"), QStringLiteral("MT"), QStringLiteral("Cuiabá - MT"),
                QStringLiteral("FRIG Filial") } });
    server.addHandler(QStringLiteral("BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS"), [](Call& call) {
        static const QMap<QString, QPair<QString, QString>> rotulos { { "E", { "Em Emissão", "clBlue" } },
            { "A", { "Autorizadas", "clGreen" } }, { "C", { "Canceladas", "clRed" } },
            { "R", { "Denegadas", "clMaroon" } } };
        // SITUACAO is both input and output: its letter has to be read before the caption
        // overwrites it. "A" comes back as "Autorizadas" with the colour "clGreen"; a letter not
        // in the map gives an empty caption and colour.
        const auto rotulo = rotulos.value(call.value(QStringLiteral("SITUACAO")).toString());
        call.setOutValue(QStringLiteral("SITUACAO"), rotulo.first);
        call.setOutValue(QStringLiteral("COR_LABEL"), rotulo.second);
        return Answer::affected(0);
    });
    // Reports how many rows went away, which is 0 when the key had no selection yet. Other keys
    // stay as they are.
    server.addHandler(QStringLiteral("^DELETE NORVA\\.CLAUSULA_IN WHERE CHAVE = :Chave"), [](Call& call) {
        return Answer::affected(call.table(QStringLiteral("CLAUSULA_IN"))
                                    .remove(QStringLiteral("CHAVE"), call.value(QStringLiteral("Chave"))));
    });
    server.addHandler(
        QStringLiteral("^INSERT INTO NORVA\\.CLAUSULA_IN \\( CHAVE , (\\w+) \\)"), [](Call& call) {
            // The column named in the SQL is caught by the pattern's group, so one handler serves
            // text and number selections alike. An insert into ( CHAVE , NUMERO ) stores DADOS
            // under NUMERO. The name must be a column of the table.
            const QString coluna = call.match().captured(1);
            call.table(QStringLiteral("CLAUSULA_IN"))
                .insert(QVariantMap { { QStringLiteral("CHAVE"), call.value(QStringLiteral("CHAVE")) },
                    { coluna, call.value(QStringLiteral("DADOS")) } });
            return Answer::affected(1);
        });
    // The end of the period is data1 and its start data2, so the result is positive for a period
    // in the right order: from the 1st to the 31st of a month gives 30. Converting to dates first
    // drops the times and leaves whole days.
    server.addHandler(QStringLiteral("trunc\\( \\(:data1 - :data2\\) \\) as dias"), [](Call& call) {
        const QDate fim = call.value(QStringLiteral("data1")).toDate();
        const QDate inicio = call.value(QStringLiteral("data2")).toDate();
        return Answer::result({ { "DIAS", FieldType::Float } }, { { double(inicio.daysTo(fim)) } });
    });
    server.addHandler(QStringLiteral("^SELECT /\\*PRG #6751\\*/ W\\.\\*"), [](Call& call) {
        const auto& clausula = call.table(QStringLiteral("CLAUSULA_IN"));
        QStringList situacoes;
        // Without any row under key 0 this list stays empty and the query finds no invoice, so a
        // test that skips the form must insert the situations itself.
        for (int i : clausula.find(QStringLiteral("CHAVE"), 0.0))
            situacoes << clausula.value(i, QStringLiteral("CARACTER")).toString();
        const auto& notas = call.table(QStringLiteral("NOTA_SAIDA"));
        const double empresa = call.value(QStringLiteral("EMPRESA")).toDouble();
        const QDate inicio = call.value(QStringLiteral("DATA_INICIAL")).toDate();
        const QDate fim = call.value(QStringLiteral("DATA_FINAL")).toDate();
        // Column positions are looked up once here, before the loop, so that each row is read by
        // index and not by name.
        const int emissao = notas.column(QStringLiteral("DATA_EMISSAO"));
        const int numero = notas.column(QStringLiteral("NOTA_SAIDA"));
        const int codigoEmpresa = notas.column(QStringLiteral("CODIGO_EMPRESA"));
        const int situacao = notas.column(QStringLiteral("SITUACAO_NOTA"));
        // Newest first, then by number, descending.
        std::vector<std::pair<std::pair<qint64, double>, int>> chaves;
        const auto& linhasTabela = notas.rows();
        // The company and the situation first: reading a date-time cell builds a local date-time,
        // which asks the C library for the zone (a file-status call each time).
        for (int i = 0; i < int(linhasTabela.size()); ++i) {
            const Row& r = linhasTabela[size_t(i)];
            if (r[codigoEmpresa].toDouble() != empresa || !situacoes.contains(r[situacao].toString()))
                continue;
            const QDate dia = r[emissao].toDate();
            // Both ends belong to the period: an invoice issued on the final day is listed.
            if (dia >= inicio && dia <= fim)
                chaves.push_back({ { -dia.toJulianDay(), -r[numero].toDouble() }, i });
        }
        // Compares the keys alone and is stable, so invoices with the same day and number keep
        // their order in the table and a test sees the same list on each run.
        std::stable_sort(
            chaves.begin(), chaves.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<int> linhas;
        linhas.reserve(chaves.size());
        for (const auto& c : chaves)
            linhas.push_back(c.second);
        return notas.select(linhas);
    });
    // One row with a null file name: the query finds its record, but no report layout is set in
    // it.
    server.addHandler(QStringLiteral("SELECT /\\*PRG #6751\\*/ NP\\.ARQUIVO_RTM"), [](Call&) {
        return Answer::result({ { "ARQUIVO_RTM", FieldType::String } }, { { QVariant() } });
    });
    server.addHandler(QStringLiteral("CI\\.CHAVE = 22\\)"), [](Call& call) {
        const auto& clausula = call.table(QStringLiteral("CLAUSULA_IN"));
        std::vector<double> ids;
        // Key 22 holds the ids of the invoices whose documents are wanted, in NUMERO, apart from
        // the situations under key 0.
        for (int i : clausula.find(QStringLiteral("CHAVE"), 22.0))
            ids.push_back(clausula.value(i, QStringLiteral("NUMERO")).toDouble());
        const auto& nfe = call.table(QStringLiteral("NFE"));
        // Reads the id by position, so ID_NOTA_FISCAL must remain the first column of NFE. As each
        // document is tested for membership, an id selected twice does not return its document
        // twice, and an id without a document adds no row.
        const std::vector<int> linhas = nfe.find(
            [&](const Row& r) { return std::find(ids.begin(), ids.end(), r[0].toDouble()) != ids.end(); });
        return nfe.select(linhas,
            { QStringLiteral("XML"), QStringLiteral("CHAVE_ACESSO"), QStringLiteral("TIPO_COMPONENTE") });
    });
    // Counts with the same table and column as the history list in the next handler, so the count
    // and the rows shown agree. An invoice without changes gives 0, not an empty answer.
    server.addHandler(
        QStringLiteral("COUNT\\(1\\) qtde FROM NORVA_MAT.HISTORICO_ALTERACAO_NF_SAIDA"), [](Call& call) {
            const double n = double(call.table(QStringLiteral("HISTORICO"))
                                        .find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                            call.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")))
                                        .size());
            return Answer::result({ { "QTDE", FieldType::Float } }, { { n } });
        });
    server.addHandler(
        QStringLiteral("^SELECT V\\.\\* FROM \\(SELECT /\\*PRG #6751\\*/ H\\.DATA"), [](Call& call) {
            const auto& historico = call.table(QStringLiteral("HISTORICO"));
            // No sorting is done here, so a test that checks the order of the history should
            // insert its rows in the order it expects.
            return historico.select(historico.find(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                                        call.value(QStringLiteral("sequencial_nota_saida"))),
                { QStringLiteral("DATA"), QStringLiteral("USUARIO"), QStringLiteral("NOME_TABELA"),
                    QStringLiteral("NOME_CAMPO"), QStringLiteral("VALOR_ANTERIOR"),
                    QStringLiteral("VALOR_NOVO") });
        });
}

} // namespace notas_saida_teste
