/*
 * Matches the SQL of the payable-title forms against regular expressions and answers with rows
 * built from the members of one struct. Handlers read those members when they are called, so a
 * test can change them after installing, while rules added with addResult give fixed answers.
 * Inserts, updates and deletes of cost lines and modalities change the vectors, and later lists
 * and sums follow from them. instala registers four partial installers, then its own rules, and
 * ends with general patterns for what the specific ones did not take, so the order of registration
 * matters. The handlers hold this, so the object must neither move nor die while the server uses
 * them.
 */
#pragma once

// A scripted NORVA_FIN for the payable-title forms: the session, the title list's row, the system
// and company parameters, the user's species and companies, the suppliers, the database functions
// of the payables (updated value, currency rates, the title's party) and the lists of the title
// form. A test sets what it needs in the members and installs it after its own rules, which keep
// precedence.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QMap>
#include <QVariantMap>

#include "platform/db/scripted/Server.h"
#include "platform/text/Decimal.h"
#include "testing/payables/TituloPagar.h"

namespace titulos_teste {

// Only the name lacks an initial value, so a test can write just { name } and get an active
// supplier without an entity. The supplier's code is not here: it is the key in fornecedores.
struct Fornecedor {
    QString razaoSocial;
    // Only "I" hides the supplier from the look-up made with ativos true; "A" and "B" are both
    // answered there, with the letter in SITUACAO.
    QString situacao = QStringLiteral("A"); // "A", "I" or "B" (blocked)
    QVariant idEntidade = {};
    bool entidadeAtiva = true;
};

// A cost line of the title ("Distribuição Financeira").
struct LinhaCustoTitulo {
    // The key by which the update and delete statements find the line, through
    // OLD_ID_CUSTO_TITULO_PAGAR. objeto and historico below are variants because they may be null,
    // which a double could not tell from 0.
    double id = 0;
    double empenho = 0;
    QVariant objeto;
    double valor = 0;
    QString origem;
    QString observacao;
    QVariant historico;
};

// A default object describes user ESTOQUE01 at company 3, with species DUP and supplier 501, but
// no title. A test that opens a form on a title has to assign a row to titulo first, tituloFrete()
// or one of its own; until then the title queries answer no row.
struct ServidorTituloPagar {
    using FieldType = db::FieldType;
    using Answer = db::scripted::Answer;
    using Call = db::scripted::Call;

    // Title 4711, 9120/1 of TRANSPORTES RIO CLARO for 1.044,00 due 07/06/2024: the row the form tests
    // open, which a test widens with the columns it needs.
    static QVariantMap tituloFrete()
    {
        // The map is built anew on each call, so columns a test adds to its copy do not reach
        // other tests. Company 3, supplier 501 and species DUP match the default members below,
        // and an empty QTime with a valid date means midnight.
        return { { "SEQUENCIAL_TITULO_PAGAR", 4711.0 }, { "NUMERO_TITULO", QStringLiteral("9120/1") },
            { "CODIGO_EMPRESA", 3.0 }, { "CODIGO_EMPRESA_LOCAL", 3.0 }, { "CODIGO_FORNECEDOR", 501.0 },
            { "RAZAO_SOCIAL_FORNECEDOR", QStringLiteral("TRANSPORTES RIO CLARO LTDA") },
            { "CODIGO_ESPECIE", QStringLiteral("DUP") }, { "ORIGEM", QStringLiteral("M") },
            { "CODIGO_INDICE", 1.0 }, { "VALOR", 1044.0 },
            { "DATA_EMISSAO", QDateTime(QDate(2024, 5, 8), QTime()) },
            { "DATA_VENCIMENTO_ORIGINAL", QDateTime(QDate(2024, 6, 7), QTime()) },
            { "DATA_VENCIMENTO", QDateTime(QDate(2024, 6, 7), QTime()) } };
    }

    // Answered by SELECT USER and written on the payment history rows. ServidorOcorrencias puts
    // the same name in its rows as a literal, so a test that changes this one and uses both
    // servers gets two different users.
    QString usuario = QStringLiteral("ESTOQUE01");
    // The scripted database's clock: SYSDATE answers it and the day's rate caption takes its date,
    // so results do not depend on the day the tests run.
    QDateTime agora { QDate(2024, 5, 10), QTime(15, 45) };
    // The row the list query answers; empty for none.
    QVariantMap titulo;
    // Columns of NORVA.CONFIG_NORVA.
    QVariantMap configuracao;
    // What BuscaValorCampo reads, by "TABLE.COLUMN" (every key gives it).
    QVariantMap campos;
    // Company 3 is also what the GET_EMPRESA query answers, so the session's own company is
    // permitted by default.
    QList<double> empresasPermitidas { 3 };
    // The species the user may use: key -> code and description.
    struct Especie {
        // chave is the numeric SEQUENCIAL_ESPECIE_TITULO, while codigo is the text that a title
        // row carries in CODIGO_ESPECIE. Different queries look a species up by one or the other.
        double chave;
        QString codigo;
        QString descricao;
    };
    std::vector<Especie> especies { { 12, QStringLiteral("DUP"), QStringLiteral("Duplicata") } };
    QMap<double, Fornecedor> fornecedores { { 501, { QStringLiteral("TRANSPORTES RIO CLARO LTDA") } } };
    // The rebate the title's occurrences add up to.
    double abatimentoOcorrencias = 0;
    // Not calculated from the title's value or from valorIndice; a test sets the amount it wants
    // the form to show.
    double valorAtualizado = 0;
    // Serves as the rate for any date missing from cotacoes. The current-rate query and the
    // caption of the day use it directly, without looking at cotacoes.
    double valorIndice = 1;
    // The invoices the title's invoice page lists (SEQUENCIAL_NOTA_ENTRADA).
    QList<double> notasEntrada;
    // The currency's rate by date, where it differs from valorIndice.
    QMap<QDate, double> cotacoes;
    double diasMinimoVencimento = 0;
    // Rows of the title form's lists, by table.
    QMap<QString, int> linhasListas;
    // The payment history: one row per settlement, in the history's order.
    struct Baixa {
        // Kind 3 is left out of the settled total and kind 5 sets the ESTORNO flag. Amounts are
        // added with their sign, so a reversal cancels a payment only if its liquido is negative.
        int linha = 1; // 1 payment, 2 invoice settlement, 3 awaiting, 4 reversed movement, 5 reversal
        QDate data;
        double liquido = 0;
        double bruto = 0;
        QString conciliado;
        // Looked at for kind 1 alone, and only when the history statement asks for payments
        // without a modality.
        bool semModalidade = true; // a payment made without a modality
        QString documento;
    };
    std::vector<Baixa> baixas;
    // Not derived from baixas: the history repeats this figure on its rows as it stands, so a test
    // that needs open and settled amounts to agree has to set it accordingly.
    double valorAbertoHistorico = 0;
    // The caption query's symbols (CIFRA_NACIONAL, CIFRA_ESTRANGEIRA1, CONTA_MOEDA_INTERNACIONAL,
    // CIFRA_INTERNACIONAL1, CIFRA_INTERNACIONAL2); empty: no row.
    QVariantMap cifras { { "CIFRA_NACIONAL", QStringLiteral("R$") }, { "CONTA_MOEDA_INTERNACIONAL", 0.0 } };
    // The settled totals (VALOR_LIQUIDADO_N, VALOR_LIQUIDADO1_E, VALOR_LIQUIDADO2_E).
    QVariantMap resumo;
    // An advance's totals row (VALOR_ADIANTAMENTO, T_COMPENSADO, T_RESARCIDO, SALDO); empty: none.
    QVariantMap totalAdiantamento;
    // Groups of receivable settlements of kind "CD" that compensate the title.
    double titulosCompensados = 0;
    // Raised before it is answered, so the first NEXTVAL gives 9001. One counter serves whatever
    // sequence is named, so keys drawn for different tables do not coincide.
    double sequencia = 9000;
    // The title's cost lines, read, written and summed as the table holds them.
    std::vector<LinhaCustoTitulo> custos;
    // PERMITE_EXCLUIR_DISTRIB_FIN and ALTERAR_DISTRIBUICAO of the user's employee row; none for no row.
    std::optional<std::pair<QVariant, QVariant>> direitosDistribuicao
        = std::pair<QVariant, QVariant> { 1.0, 1.0 };

    // The list, the sum and the three writes share custos, so a form that saves a line and asks
    // again for the distributed amount gets the new figure. The title's key and value come from
    // titulo, which must be filled for the remainder to make sense.
    void instalaCustos(db::scripted::Server& s)
    {
        s.addHandler(
            QStringLiteral("F\\.PERMITE_EXCLUIR_DISTRIB_FIN, F\\.ALTERAR_DISTRIBUICAO"), [this](Call&) {
                // An absent pair means no employee row and so an empty result. A pair holding null
                // variants means a row whose columns are null, which is a different case for the
                // form.
                std::vector<db::scripted::Row> linhas;
                if (direitosDistribuicao)
                    linhas.push_back({ direitosDistribuicao->first, direitosDistribuicao->second });
                return Answer::result({ { "PERMITE_EXCLUIR_DISTRIB_FIN", FieldType::Float },
                                          { "ALTERAR_DISTRIBUICAO", FieldType::Float } },
                    linhas);
            });
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4044\\*/ C\\.ID_CUSTO_TITULO_PAGAR"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // The twelve values follow the column order below. An objeto of 12 is described as
            // "(12) Objeto" and an empenho of 7 as "(7) Empenho"; a null objeto keeps a null
            // description, since toInt would make it "(0) Objeto". The two history columns at the
            // end stay null even if the line has a historico.
            for (const auto& c : custos)
                linhas.push_back({ c.id, titulo.value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")), c.empenho,
                    QVariant(c.objeto), text::Decimal::fromDouble(c.valor).toVariant(), c.origem,
                    c.observacao, c.historico,
                    c.objeto.isNull() ? QVariant()
                                      : QVariant(QStringLiteral("(%1) Objeto").arg(c.objeto.toInt())),
                    QStringLiteral("(%1) Empenho").arg(c.empenho), QVariant(), QVariant() });
            return Answer::result(
                { { "ID_CUSTO_TITULO_PAGAR", FieldType::Float },
                    { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float }, { "CODIGO_EMPENHO", FieldType::Float },
                    { "CODIGO_OBJETO_CUSTO", FieldType::Float }, { "VALOR", FieldType::BCD },
                    { "ORIGEM", FieldType::String, 1 }, { "OBSERVACAO", FieldType::String, 500 },
                    { "ID_HISTORICO", FieldType::Float }, { "DESCRICAO_OBJETO_CUSTO", FieldType::String, 80 },
                    { "DESCRICAO_EMPENHO", FieldType::String, 80 },
                    { "CODIGO_HISTORICO", FieldType::String, 10 },
                    { "DESCRICAO_HISTORICO", FieldType::String, 80 } },
                linhas);
        });
        s.addHandler(QStringLiteral("SUM\\(C\\.VALOR\\) VALOR_DISTRIBUIDO"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // Without cost lines the answer has no row at all, rather than a row of zeros.
            if (!custos.empty()) {
                text::Decimal soma;
                for (const auto& c : custos)
                    soma += text::Decimal::fromDouble(c.valor);
                // A title with no usable VALOR counts as zero. Lines of 400 and 300 against 1044
                // give 700 distributed and 344 left; without a VALOR the remainder would be -700.
                // Lines that exceed the title also give a negative remainder, which is answered as
                // it is.
                const text::Decimal valor = text::Decimal::fromVariant(titulo.value(QStringLiteral("VALOR")))
                                                .value_or(text::Decimal());
                linhas.push_back({ soma.toVariant(), (valor - soma).toVariant() });
            }
            return Answer::result(
                { { "VALOR_DISTRIBUIDO", FieldType::BCD }, { "A_DISTRIBUIR", FieldType::BCD } }, linhas);
        });
        s.addHandler(QStringLiteral("^INSERT INTO NORVA_FIN\\.CUSTO_TITULO_PAGAR"), [this](Call& c) {
            custos.push_back({ c.value(QStringLiteral("ID_CUSTO_TITULO_PAGAR")).toDouble(),
                c.value(QStringLiteral("CODIGO_EMPENHO")).toDouble(),
                c.value(QStringLiteral("CODIGO_OBJETO_CUSTO")), c.value(QStringLiteral("VALOR")).toDouble(),
                QString(), c.value(QStringLiteral("OBSERVACAO")).toString(),
                c.value(QStringLiteral("ID_HISTORICO")) });
            return Answer::affected(1);
        });
        s.addHandler(QStringLiteral("^UPDATE NORVA_FIN\\.CUSTO_TITULO_PAGAR"), [this](Call& c) {
            // Finds the line by the id it had before the edit and stops at the first match. The id
            // and origem stay as they were, and an unknown id reports 0 rows affected.
            for (auto& l : custos)
                if (l.id == c.value(QStringLiteral("OLD_ID_CUSTO_TITULO_PAGAR")).toDouble()) {
                    l.empenho = c.value(QStringLiteral("CODIGO_EMPENHO")).toDouble();
                    l.objeto = c.value(QStringLiteral("CODIGO_OBJETO_CUSTO"));
                    l.valor = c.value(QStringLiteral("VALOR")).toDouble();
                    l.observacao = c.value(QStringLiteral("OBSERVACAO")).toString();
                    l.historico = c.value(QStringLiteral("ID_HISTORICO"));
                    return Answer::affected(1);
                }
            return Answer::affected(0);
        });
        s.addHandler(QStringLiteral("^DELETE FROM NORVA_FIN\\.CUSTO_TITULO_PAGAR"), [this](Call& c) {
            // The difference in size is the number of rows deleted: three lines before and two
            // after report 1, and an unknown id reports 0.
            const auto antes = custos.size();
            std::erase_if(custos, [&c](const LinhaCustoTitulo& l) {
                return l.id == c.value(QStringLiteral("OLD_ID_CUSTO_TITULO_PAGAR")).toDouble();
            });
            return Answer::affected(int(antes - custos.size()));
        });
    }

    // The title's payment modalities as the table holds them, by column; RETORNO "O" or "R" of an
    // electronic-payment item and PAGO (a payment row) mark them as settled, rejected or paid.
    std::vector<QVariantMap> modalidades;
    // The local companies (NORVA_FIS.EMPRESA) by code: their CGC, RAZAO_SOCIAL and TIPO_PESSOA.
    std::map<double, QVariantMap> empresas;
    // The banks: name, layout and whether they send electronic payments.
    struct Banco {
        QString nome;
        QString leiaute;
        // False hides the bank from the name and layout query that is restricted to electronic
        // payments, while the plain name query still finds it. Bank 104 below is such a case.
        bool remessa = true;
    };
    QMap<int, Banco> bancos { { 237, { QStringLiteral("BANCO BRADESCO S.A."), QStringLiteral("PAGFOR") } },
        { 341, { QStringLiteral("ITAU UNIBANCO S.A."), QStringLiteral("CNAB 240") } },
        { 1, { QStringLiteral("BANCO DO BRASIL S.A."), QStringLiteral("CNAB 240") } },
        { 104, { QStringLiteral("CAIXA ECONOMICA FEDERAL"), QStringLiteral("CNAB 240"), false } } };
    // Rows a supplier update touches.
    int fornecedoresAtualizados = 1;
    // Each bank's default bar-code type (NORVA_FIN.TIPO_CODBAR with CODIGO_BARRA_PADRAO = 1).
    QMap<int, double> tiposCodBarPadrao;
    // The bar-code types (NORVA_FIN.TIPO_CODBAR) by id: the issuing bank and the description.
    struct TipoCodBar {
        int banco = 0;
        QString descricao;
    };
    QMap<double, TipoCodBar> tiposCodBar;
    // The INSS payment parameters (NORVA_RH.PARAMETRO_PAGAMENTO_INSS) by code: id and description.
    QMap<int, std::pair<double, QString>> parametrosInss;
    // The look-up of a bank's name fails as a lost connection does.
    bool falhaNomeBanco = false;
    // The look-up of an INSS payment parameter fails as a lost connection does.
    bool falhaParametroInss = false;
    // The rows of the per-bank views of payment kinds, purposes and service types, by view name
    // ("v_descricao_modalidade_pagto" ...), each row by column with its codigo_banco.
    QMap<QString, std::vector<QVariantMap>> visoesPagto;

    // Names the columns answered as Float. The three VALOR_TOTAL_ names stand here so that
    // colunaValor does not take them by their prefix. CODIGO_BANCO_FORNECEDOR is not in the list
    // and therefore goes out as text.
    static bool colunaNumerica(const QString& c)
    {
        static const QStringList numeros = { "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR",
            "CODIGO_EMPRESA_LOCAL", "CODIGO_INDICE", "CODIGO_BANCO_MODALIDADE", "ID_TIPO_CODBAR",
            "CODIGO_BANCO", "ID_PARAMETRO_PAGAMENTO_INSS", "PAGAMENTO_FGTS", "VALOR_TOTAL_LIQUIDADO",
            "VALOR_TOTAL_REJEITADO", "VALOR_TOTAL_LANCADO" };
        return numeros.contains(c);
    }
    // Tells amounts by their prefix: VALOR and VALOR_DOCUMENTO are BCD, whereas
    // VALOR_TOTAL_LANCADO starts the same way but is excluded as a Float.
    static bool colunaValor(const QString& c)
    {
        return c.startsWith(QLatin1String("VALOR")) && !colunaNumerica(c);
    }

    // Adds VALOR over the modalities that the predicate accepts. A missing VALOR, or one that does
    // not convert to a Decimal, counts as zero, and no accepted modality gives zero too.
    text::Decimal somaModalidades(const std::function<bool(const QVariantMap&)>& conta) const
    {
        text::Decimal soma;
        for (const QVariantMap& m : modalidades)
            if (conta(m))
                soma
                    += text::Decimal::fromVariant(m.value(QStringLiteral("VALOR"))).value_or(text::Decimal());
        return soma;
    }

    // Serves the modalities and the look-ups around them: companies, banks, bar-code types, INSS
    // parameters and the per-bank views. The select, insert and update handlers each hold a copy
    // of the column list, because the local is gone when they run. A column new to the record must
    // be added to that list, or it is neither stored nor answered.
    void instalaModalidades(db::scripted::Server& s)
    {
        // The record's columns, as the table holds them.
        const QStringList colunasModalidade = { "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR",
            "VALOR", "CODIGO_EMPRESA_LOCAL", "CODIGO_INDICE", "CODIGO_BANCO_MODALIDADE",
            "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", "RAZAO_SOCIAL_FAVORECIDO",
            "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR",
            "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
            "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTA", "CODIGO_COMPENSACAO", "FINALIDADE_DOC", "FINALIDADE_TED",
            "COMP_TIPO_SERVICO", "INDICATIVO_FORMA_PAGAMENTO", "CAMPO_LIVRE", "TIPO_DOCUMENTO", "INSTRUCAO",
            "HORA_CONSULTA_SALDO", "CODIGO_FILIAL", "ID_TIPO_CODBAR", "CODIGO_BARRA_BOLETO",
            "LINHA_DIGITAVEL_BOLETO", "CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO",
            "VALOR_DOCUMENTO", "NOSSO_NUMERO", "CARTEIRA", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO",
            "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO", "RAZAO_SOCIAL_PAGADOR",
            "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR",
            "CNPJ_CPF_SACADOR", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE",
            "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA",
            "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO", "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA",
            "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES", "ID_PARAMETRO_PAGAMENTO_INSS", "PAGAMENTO_FGTS",
            "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "RENAVAM", "NOVO_RENAVAM",
            "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE" };
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR_MODALIDADE M, NORVA_FIN\\.TITULO_PAGAR T"),
            [this, colunasModalidade](Call&) {
                // nomes fixes the order: first the record's columns, then the joined and summed
                // ones, then the four blocks of the typed line. Both the column definitions and
                // the rows are built by walking it, which keeps values and columns in step.
                QStringList nomes;
                for (const QString& c : colunasModalidade)
                    nomes << c;
                nomes << QStringLiteral("BANCO_CREDITO") << QStringLiteral("BANCO_MODALIDADE")
                      << QStringLiteral("LEIAUTE_PAGFOR") << QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")
                      << QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS")
                      << QStringLiteral("VALOR_TOTAL_LIQUIDADO") << QStringLiteral("VALOR_TOTAL_REJEITADO")
                      << QStringLiteral("VALOR_TOTAL_LANCADO");
                for (int i = 1; i <= 4; ++i)
                    nomes << QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i);
                std::vector<db::Column> colunas;
                for (const QString& n : nomes) {
                    // The first test that fits decides the type: DATA_VENCIMENTO_BOLETO is a
                    // DateTime, ID_TIPO_CODBAR a Float and VALOR_HONORARIO a BCD. Whatever is
                    // left, such as EXERCICIO, is text of up to 200 characters.
                    if (n.startsWith(QLatin1String("DATA_")))
                        colunas.push_back({ n, FieldType::DateTime });
                    else if (colunaNumerica(n))
                        colunas.push_back({ n, FieldType::Float });
                    else if (colunaValor(n))
                        colunas.push_back({ n, FieldType::BCD });
                    else
                        colunas.push_back({ n, FieldType::String, 200 });
                }
                // Makes a predicate for one RETORNO letter. It keeps the bare pointer, which holds
                // for the string literals passed below because they live as long as the program.
                const auto retorno = [](const char* r) {
                    return [r](const QVariantMap& m) {
                        return m.value(QStringLiteral("RETORNO")) == QLatin1String(r);
                    };
                };
                // Counts the modalities whatever their RETORNO. With 600 marked "O", 300 marked
                // "R" and 144 unmarked, the totals are 1044 launched, 600 settled and 300
                // rejected, the same on each row.
                const text::Decimal lancado = somaModalidades([](const QVariantMap&) { return true; });
                std::vector<db::scripted::Row> linhas;
                // Taken by value on purpose: the joined and summed columns go into the copy, and
                // modalidades keeps just what was stored.
                for (QVariantMap m : modalidades) {
                    // An unknown or missing bank code yields a default Banco with empty name and
                    // layout, so the modality is still listed, as it would be with an outer join.
                    const Banco b = bancos.value(m.value(QStringLiteral("CODIGO_BANCO_MODALIDADE")).toInt());
                    m.insert(QStringLiteral("BANCO_MODALIDADE"), b.nome);
                    m.insert(QStringLiteral("BANCO_CREDITO"),
                        bancos.value(m.value(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).toInt()).nome);
                    m.insert(QStringLiteral("LEIAUTE_PAGFOR"), b.leiaute);
                    m.insert(
                        QStringLiteral("VALOR_TOTAL_LIQUIDADO"), somaModalidades(retorno("O")).toVariant());
                    m.insert(
                        QStringLiteral("VALOR_TOTAL_REJEITADO"), somaModalidades(retorno("R")).toVariant());
                    m.insert(QStringLiteral("VALOR_TOTAL_LANCADO"), lancado.toVariant());
                    const QString linha = m.value(QStringLiteral("LINHA_DIGITAVEL_BOLETO")).toString();
                    // Cuts the typed line into pieces of twelve characters: positions 0 to 11, 12
                    // to 23, 24 to 35 and 36 to 47. A line of 47 characters leaves eleven for the
                    // last block, and a missing line leaves the blocks empty.
                    for (int i = 0; i < 4; ++i)
                        m.insert(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1), linha.mid(12 * i, 12));
                    db::scripted::Row row;
                    // A column the modality lacks gives an empty variant, which holds its place so
                    // that the values after it do not shift.
                    for (const QString& n : nomes)
                        row.push_back(m.value(n));
                    linhas.push_back(row);
                }
                return Answer::result(colunas, linhas);
            });
        s.addHandler(
            QStringLiteral("^SELECT E\\.CGC, E\\.RAZAO_SOCIAL, E\\.TIPO_PESSOA FROM NORVA_FIS\\.EMPRESA E"),
            [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // Uses find because operator[] on a std::map would insert an empty company for an
                // unknown code. Such a code gives no row.
                if (auto it = empresas.find(c.value(QStringLiteral("codigo_empresa")).toDouble());
                    it != empresas.end())
                    linhas.push_back({ it->second.value(QStringLiteral("CGC")),
                        it->second.value(QStringLiteral("RAZAO_SOCIAL")),
                        it->second.value(QStringLiteral("TIPO_PESSOA")) });
                return Answer::result(
                    { { "CGC", FieldType::String, 20 }, { "RAZAO_SOCIAL", FieldType::String, 100 },
                        { "TIPO_PESSOA", FieldType::String, 1 } },
                    linhas);
            });
        s.addHandler(QStringLiteral("VALOR_MODALIDADE_BAIXADA"), [this](Call&) {
            // The total leaves out rejected modalities, and the settled amount counts those with
            // PAGO set. Both belong to the whole title and are repeated on each modality's row:
            // 600 paid, 300 open and 144 rejected give 900 and 600. Without modalities there is no
            // row.
            const text::Decimal total = somaModalidades([](const QVariantMap& m) {
                return m.value(QStringLiteral("RETORNO")) != QLatin1String("R");
            });
            const text::Decimal baixado = somaModalidades(
                [](const QVariantMap& m) { return m.value(QStringLiteral("PAGO")).toBool(); });
            std::vector<db::scripted::Row> linhas;
            for (const QVariantMap& m : modalidades)
                linhas.push_back({ m.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")), total.toVariant(),
                    baixado.toVariant() });
            return Answer::result(
                { { "ID_TITULO_PAGAR_MODALIDADE", FieldType::Float }, { "VALOR_TOTAL", FieldType::BCD },
                    { "VALOR_MODALIDADE_BAIXADA", FieldType::BCD } },
                linhas);
        });
        s.addHandler(QStringLiteral("^INSERT /\\*PRG #4044\\*/ INTO NORVA_FIN\\.TITULO_PAGAR_MODALIDADE"),
            [this, colunasModalidade](Call& c) {
                // Stores just the listed columns. RETORNO and PAGO are not among them, so a
                // modality the form inserts counts as neither settled, rejected nor paid until the
                // test marks it.
                QVariantMap m;
                for (const QString& n : colunasModalidade)
                    m.insert(n, c.value(n));
                modalidades.push_back(m);
                return Answer::affected(1);
            });
        s.addHandler(QStringLiteral("^UPDATE /\\*PRG #4044\\*/ NORVA_FIN\\.TITULO_PAGAR_MODALIDADE"),
            [this, colunasModalidade](Call& c) {
                for (QVariantMap& m : modalidades)
                    if (m.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).toDouble()
                        == c.value(QStringLiteral("OLD_ID_TITULO_PAGAR_MODALIDADE")).toDouble()) {
                        // The id is skipped so that the row keeps its key, whatever the statement
                        // binds for it. RETORNO and PAGO survive the edit because the list does
                        // not name them.
                        for (const QString& n : colunasModalidade)
                            if (n != QLatin1String("ID_TITULO_PAGAR_MODALIDADE"))
                                m.insert(n, c.value(n));
                        return Answer::affected(1);
                    }
                return Answer::affected(0);
            });
        s.addHandler(QStringLiteral("^DELETE /\\*PRG #4044\\*/ FROM NORVA_FIN\\.TITULO_PAGAR_MODALIDADE"),
            [this](Call& c) {
                // Counts the removed rows by the change in size, as the cost lines do, so deleting
                // an unknown id reports 0.
                const auto antes = modalidades.size();
                std::erase_if(modalidades, [&c](const QVariantMap& m) {
                    return m.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).toDouble()
                        == c.value(QStringLiteral("OLD_ID_TITULO_PAGAR_MODALIDADE")).toDouble();
                });
                return Answer::affected(int(antes - modalidades.size()));
            });
        // The paying bank's name and layout, only of a bank that sends electronic payments.
        s.addHandler(
            QStringLiteral(
                "^SELECT (NOME|LEIAUTE_PAGFOR) FROM NORVA_FIN\\.BANCO WHERE CODIGO_BANCO = :1\\s+AND "
                "\\(REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL\\)"),
            [this](Call& c) {
                // The captured group tells which of the two columns was asked for; it picks the
                // value and also names the column of the answer.
                const QString coluna = c.match().captured(1);
                std::vector<db::scripted::Row> linhas;
                const int codigo = c.value(QStringLiteral("1")).toInt();
                // contains comes first because operator[] on this non-const map would add an entry
                // for an unknown code, and later look-ups would then find that bank.
                if (bancos.contains(codigo) && bancos[codigo].remessa)
                    linhas.push_back(
                        { coluna == QLatin1String("NOME") ? bancos[codigo].nome : bancos[codigo].leiaute });
                return Answer::result({ { coluna, FieldType::String, 60 } }, linhas);
            });
        // The closing $ keeps this rule off the statement above, which goes on after :1. The
        // general read by key at the end of instala fits this statement too, so this rule has to
        // be registered earlier for the name to come from bancos.
        s.addHandler(
            QStringLiteral("^SELECT NOME FROM NORVA_FIN\\.BANCO WHERE CODIGO_BANCO = :1$"), [this](Call& c) {
                // An error is a different answer from an unknown bank, which gives an empty
                // result. The flag is read on each call, so a test can open the form first and
                // make the look-up fail afterwards.
                if (falhaNomeBanco)
                    return Answer::failure(QStringLiteral("ORA-03113: end-of-file on communication channel"));
                std::vector<db::scripted::Row> linhas;
                const int codigo = c.value(QStringLiteral("1")).toInt();
                if (bancos.contains(codigo))
                    linhas.push_back({ bancos[codigo].nome });
                return Answer::result({ { "NOME", FieldType::String, 60 } }, linhas);
            });
        // The favoured bank a modality would have: its stored one, else the supplier's.
        s.addHandler(
            QStringLiteral("NVL\\(\\(SELECT TO_CHAR\\(M\\.CODIGO_BANCO_FORNECEDOR\\)"), [this](Call& c) {
                // Starts with the supplier's bank and lets the modality's own one replace it. With
                // 237 for the supplier and 341 stored, the answer is "341"; with nothing stored it
                // is "237"; with neither it is one row holding an empty string. Ids are compared
                // as text, so the parameter may arrive as a number or as a string.
                QVariant banco = campos.value(QStringLiteral("NORVA_MAT.FORNECEDOR.CODIGO_BANCO"));
                for (const QVariantMap& m : modalidades)
                    if (m.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).toString()
                            == c.value(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).toString()
                        && !m.value(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).isNull())
                        banco = m.value(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
                return Answer::result(
                    { { "CODIGO_BANCO", FieldType::String, 10 } }, { { banco.toString() } });
            });
        s.addHandler(QStringLiteral("^SELECT ID_TIPO_CODBAR FROM NORVA_FIN\\.TIPO_CODBAR"), [this](Call& c) {
            std::vector<db::scripted::Row> linhas;
            // A bank without an entry gives no row; value() alone would turn it into type 0.
            const int banco = c.value(QStringLiteral("codigo_banco")).toInt();
            if (tiposCodBarPadrao.contains(banco))
                linhas.push_back({ tiposCodBarPadrao.value(banco) });
            return Answer::result({ { "ID_TIPO_CODBAR", FieldType::Float } }, linhas);
        });
        s.addHandler(
            QStringLiteral("^SELECT DESCRICAO FROM NORVA_FIN\\.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :1 "
                           "AND \\(CODIGO_BANCO = :codigo_banco\\)$"),
            [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                const auto t = tiposCodBar.constFind(c.value(QStringLiteral("1")).toDouble());
                // The type has to belong to the bank asked for, so an id that exists under another
                // bank is answered like an unknown one, with no row.
                if (t != tiposCodBar.cend() && t->banco == c.value(QStringLiteral("codigo_banco")).toInt())
                    linhas.push_back({ t->descricao });
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } }, linhas);
            });
        s.addHandler(QStringLiteral("^SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM NORVA_RH\\."
                                    "PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo"),
            [this](Call& c) {
                // Tested before the look-up, so with the flag set even a code present in
                // parametrosInss fails.
                if (falhaParametroInss)
                    return Answer::failure(QStringLiteral("ORA-03113: end-of-file on communication channel"));
                std::vector<db::scripted::Row> linhas;
                const auto p = parametrosInss.constFind(c.value(QStringLiteral("codigo")).toInt());
                if (p != parametrosInss.cend())
                    linhas.push_back({ p->first, p->second });
                return Answer::result({ { "ID_PARAMETRO_PAGAMENTO_INSS", FieldType::Float },
                                          { "DESCRICAO", FieldType::String, 400 } },
                    linhas);
            });
        s.addHandler(
            QStringLiteral("^SELECT CODIGO \"Código\", SUBSTR\\(DESCRICAO, 1, 250\\) \"Descrição\" FROM "
                           "NORVA_RH\\.PARAMETRO_PAGAMENTO_INSS"),
            [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                // QMap walks its keys in ascending order, so the list comes sorted by code
                // whatever the order in which the test filled it.
                for (auto p = parametrosInss.cbegin(); p != parametrosInss.cend(); ++p)
                    linhas.push_back({ double(p.key()), p->second });
                return Answer::result(
                    { { "Código", FieldType::Float }, { "Descrição", FieldType::String, 250 } }, linhas);
            });
        // The lookup of a bank's bar-code types, every row whatever the word.
        s.addHandler(QStringLiteral("^SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM "
                                    "NORVA_FIN\\.TIPO_CODBAR WHERE CODIGO_BANCO = :codigo_banco"),
            [this](Call& c) {
                std::vector<db::scripted::Row> linhas;
                // The bank is the one filter, and the rows come in ascending id order because the
                // map is sorted by it.
                for (auto t = tiposCodBar.cbegin(); t != tiposCodBar.cend(); ++t)
                    if (t->banco == c.value(QStringLiteral("codigo_banco")).toInt())
                        linhas.push_back({ t->descricao, t.key() });
                return Answer::result(
                    { { "Descrição", FieldType::String, 60 }, { "Código", FieldType::Float } }, linhas);
            });
        // A bank's rows of a view, with the columns the statement names, in the order they were given.
        s.addHandler(QStringLiteral("^SELECT (.*)\\s+FROM norva_fin\\.(v_\\w+_pagto)"), [this](Call& c) {
            // Group 1 is the column list and group 2 the view's name. "codigo, descricao,
            // codigo_banco" splits into three names, of which the later ones keep a leading space,
            // hence the trimming below. The split takes plain names only: a comma inside a
            // function call would break an expression in two.
            const QStringList nomes = c.match().captured(1).split(QLatin1Char(','));
            std::vector<db::Column> colunas;
            for (const QString& n : nomes)
                colunas.push_back({ n.trimmed(),
                    n.trimmed() == QLatin1String("codigo_banco") ? FieldType::Float : FieldType::String,
                    n.trimmed() == QLatin1String("codigo_banco") ? 0 : 120 });
            std::vector<db::scripted::Row> linhas;
            // A view the test did not fill gives the columns without rows. The view name, the
            // column names and codigo_banco are compared with case, so the keys in visoesPagto
            // must be spelled as in the statement.
            for (const QVariantMap& v : visoesPagto.value(c.match().captured(2)))
                if (v.value(QStringLiteral("codigo_banco")).toInt()
                    == c.value(QStringLiteral("codigo_banco")).toInt()) {
                    db::scripted::Row row;
                    for (const QString& n : nomes)
                        row.push_back(v.value(n.trimmed()));
                    linhas.push_back(row);
                }
            return Answer::result(colunas, linhas);
        });
        // Only reports a count: the data in fornecedores stays as it was. Setting
        // fornecedoresAtualizados to 0 plays an update that finds no supplier.
        s.addHandler(QStringLiteral("^UPDATE /\\*PRG #6018 \\*/ norva_mat\\.fornecedor"),
            [this](Call&) { return Answer::affected(fornecedoresAtualizados); });
    }

    // Answers the figures around the title's payments. The history rows and their settled total
    // come from baixas, but the summary in resumo and the advance's totals do not, so a test that
    // shows both must make them agree itself.
    void instalaHistorico(db::scripted::Server& s)
    {
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4044\\*/ B\\.TIPO_LINHA"), [this](Call& c) {
            // Read from the statement's own text, and with case: when the condition is there,
            // payments made with a modality are left out, while the other kinds of row stay.
            const bool filtrado = c.sql().contains(QLatin1String("id_titulo_pagar_modalidade is null"));
            // Summed in a loop of its own, before any row is skipped, so the filtered history
            // still carries the full settled amount. A payment of 500, an awaiting 200 and a
            // reversal of -100 give 400.
            double liquidado = 0;
            for (const Baixa& b : baixas)
                if (b.linha != 3)
                    liquidado += b.liquido;
            std::vector<db::scripted::Row> linhas;
            for (const Baixa& b : baixas) {
                if (filtrado && b.linha == 1 && !b.semModalidade)
                    continue;
                // Settlement type, bank, branch and account are the same constants for each row.
                // An empty conciliado is answered as null, not as an empty string.
                linhas.push_back({ double(b.linha), b.linha == 5 ? 1.0 : 0.0,
                    b.linha == 3 ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Aprovado"),
                    QDateTime(b.data, QTime()), 1.0, usuario, 237.0, 1234.0, QStringLiteral("12345-6"), 0.0,
                    0.0, b.documento, b.liquido, b.bruto,
                    b.conciliado.isEmpty() ? QVariant() : QVariant(b.conciliado), valorAbertoHistorico,
                    liquidado, QStringLiteral("R$") });
            }
            return Answer::result(
                { { "TIPO_LINHA", FieldType::Float }, { "ESTORNO", FieldType::Float },
                    { "SITUACAO", FieldType::String, 20 }, { "DATA", FieldType::DateTime },
                    { "CODIGO_TIPO_BAIXA", FieldType::Float }, { "USUARIO", FieldType::String, 30 },
                    { "CODIGO_BANCO", FieldType::Float }, { "CODIGO_AGENCIA", FieldType::Float },
                    { "NUMERO_CONTA", FieldType::String, 20 }, { "ACRESCIMOS", FieldType::Float },
                    { "DESCONTOS", FieldType::Float }, { "DOCUMENTO", FieldType::String, 40 },
                    { "VALOR_LIQUIDO", FieldType::Float }, { "VALOR_BRUTO", FieldType::Float },
                    { "CONCILIADO", FieldType::String, 1 }, { "VALOR_ABERTO", FieldType::Float },
                    { "VALOR_LIQUIDADO", FieldType::Float }, { "CIFRA", FieldType::String, 5 } },
                linhas);
        });
        // A fixed answer: the CONTA_MOEDA_INTERNACIONAL held in cifras feeds the next rule and
        // does not change this one.
        s.addResult(QStringLiteral("^SELECT /\\*PRG #4044\\*/ C\\.CONTA_MOEDA_INTERNACIONAL,"),
            { { "CONTA_MOEDA_INTERNACIONAL", FieldType::Float }, { "MOEDA_INTERNACIONAL1", FieldType::Float },
                { "MOEDA_INTERNACIONAL2", FieldType::Float } },
            { { 0.0, QVariant(), QVariant() } });
        s.addHandler(QStringLiteral("CIFRA_NACIONAL,"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // Only an empty map removes the row. A symbol missing from a filled map goes out as an
            // empty variant in its column.
            if (!cifras.isEmpty())
                linhas.push_back({ cifras.value(QStringLiteral("CIFRA_NACIONAL")),
                    cifras.value(QStringLiteral("CIFRA_ESTRANGEIRA1")),
                    cifras.value(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")),
                    cifras.value(QStringLiteral("CIFRA_INTERNACIONAL1")),
                    cifras.value(QStringLiteral("CIFRA_INTERNACIONAL2")) });
            return Answer::result(
                { { "CIFRA_NACIONAL", FieldType::String, 5 }, { "CIFRA_ESTRANGEIRA1", FieldType::String, 5 },
                    { "CONTA_MOEDA_INTERNACIONAL", FieldType::Float },
                    { "CIFRA_INTERNACIONAL1", FieldType::String, 5 },
                    { "CIFRA_INTERNACIONAL2", FieldType::String, 5 } },
                linhas);
        });
        s.addHandler(QStringLiteral("VALOR_LIQUIDADO_N,"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // Totals the test leaves out become 0 here, so setting one of them is enough to get a
            // complete row.
            if (!resumo.isEmpty())
                linhas.push_back({ 0.0, resumo.value(QStringLiteral("VALOR_LIQUIDADO_N"), 0.0),
                    resumo.value(QStringLiteral("VALOR_LIQUIDADO1_E"), 0.0),
                    resumo.value(QStringLiteral("VALOR_LIQUIDADO2_E"), 0.0) });
            return Answer::result(
                { { "CONTA_MOEDA_INTERNACIONAL", FieldType::Float },
                    { "VALOR_LIQUIDADO_N", FieldType::Float }, { "VALOR_LIQUIDADO1_E", FieldType::Float },
                    { "VALOR_LIQUIDADO2_E", FieldType::Float } },
                linhas);
        });
        s.addHandler(QStringLiteral("T_COMPENSADO,"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // The amounts go out as given and nothing is subtracted, so SALDO has to be set along
            // with the others.
            if (!totalAdiantamento.isEmpty())
                linhas.push_back({ totalAdiantamento.value(QStringLiteral("VALOR_ADIANTAMENTO")),
                    totalAdiantamento.value(QStringLiteral("T_COMPENSADO")),
                    totalAdiantamento.value(QStringLiteral("T_RESARCIDO")),
                    totalAdiantamento.value(QStringLiteral("SALDO")) });
            return Answer::result(
                { { "VALOR_ADIANTAMENTO", FieldType::Float }, { "T_COMPENSADO", FieldType::Float },
                    { "T_RESARCIDO", FieldType::Float }, { "SALDO", FieldType::Float } },
                linhas);
        });
        // Fixed to a result with columns but no rows, so no title is listed as compensated by an
        // advance unless a test's own rule says otherwise.
        s.addResult(QStringLiteral("PC\\.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE"),
            { { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float }, { "VALOR_PAGO", FieldType::Float } }, {});
        s.addHandler(QStringLiteral("MAX\\(NVL\\(P\\.QTDE_APROVACAO_FINANCEIRA, 1\\)\\)"), [this](Call&) {
            // Uses the same key that the general read by key would build, so one entry in campos
            // serves both statements; without it the count is 1.
            return Answer::result({ { "QTDE_APROVACAO_FINANCEIRA", FieldType::Float } },
                { { campos.value(QStringLiteral("NORVA_FIN.PARAMETROS.QTDE_APROVACAO_FINANCEIRA"), 1.0) } });
        });
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.RECEBIMENTO_FATURA RF"), [this](Call&) {
            return Answer::result({ { "QTDE", FieldType::Float } }, { { titulosCompensados } });
        });
    }

    // The station rows of the bar-code reader's port (none: the reader stays off), and the company
    // and station the form asked for last.
    std::vector<std::vector<QVariant>> estacoesLeitor;
    QVariantMap estacaoPedida;

    void instalaLeitor(db::scripted::Server& s)
    {
        s.addHandler(QStringLiteral("FROM norva_pcp\\.parametro_balanca"), [this](Call& c) {
            // Recorded before answering, so a test can check which company and station the form
            // passed. The rows do not depend on them.
            estacaoPedida = { { "empresa", c.value(QStringLiteral("codigo_empresa")) },
                { "estacao", c.value(QStringLiteral("estacao")) } };
            // Each vector in estacoesLeitor must hold six values in this order, since it is handed
            // over unchanged as a row.
            return Answer::result(
                { { "porta_leitor", FieldType::String }, { "bits_segundos_leitor", FieldType::Float },
                    { "bits_dados_leitor", FieldType::Float }, { "Bits_Parada_leitor", FieldType::Float },
                    { "Paridade_leitor", FieldType::String },
                    { "Controle_Fluxo_leitor", FieldType::String } },
                estacoesLeitor);
        });
    }

    // The partial installers go first and the broad patterns last, because a statement may fit
    // several rules and the earlier one is meant to win. A new specific rule belongs above the
    // list tables and the general read by key at the end.
    void instala(db::scripted::Server& s)
    {
        instalaCustos(s);
        instalaLeitor(s);
        instalaModalidades(s);
        instalaHistorico(s);
        s.addHandler(QStringLiteral("^SELECT USER FROM DUAL$"), [this](Call&) {
            return Answer::result({ { "USER", FieldType::String, 30 } }, { { usuario } });
        });
        s.addHandler(QStringLiteral("^SELECT SYSDATE FROM DUAL$"), [this](Call&) {
            return Answer::result({ { "SYSDATE", FieldType::DateTime } }, { { agora } });
        });
        s.addResult(QStringLiteral("^SELECT UID FROM DUAL$"), { { "UID", FieldType::Float } }, { { 77.0 } });
        s.addResult(QStringLiteral("(?i)GET_EMPRESA EMPRESA from dual"), { { "EMPRESA", FieldType::Float } },
            { { 3.0 } });
        s.addResult(QStringLiteral("get_NO_INSERT"),
            { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                { "NO_DELETE", FieldType::Float } },
            { { 0.0, 0.0, 0.0 } });
        // Not anchored, so it also takes other statements that read this table, unless an earlier
        // rule did. The rights on cost lines have their own rule in instalaCustos, registered
        // before this one.
        s.addResult(QStringLiteral("FROM NORVA_RH\\.FUNCIONARIO"),
            { { "VISUALIZAR_TITULO_PAGAR", FieldType::Float } }, { { 1.0 } });
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.\\*"), [this](Call&) {
            std::vector<db::scripted::Row> linhas;
            // An empty titulo makes the list find nothing. The row and the columns come from two
            // helpers whose order has to agree.
            if (!titulo.isEmpty())
                linhas.push_back(linhaTituloPagar(titulo));
            return Answer::result(colunasTituloPagar(), linhas);
        });
        s.addHandler(QStringLiteral("^SELECT (\\w+) FROM NORVA\\.CONFIG_NORVA$"), [this](Call& call) {
            // The name is upper-cased, so the keys of configuracao must be in upper case. A column
            // that is not set still gives one row, with an empty value, and whatever is not a
            // QString is declared as Float.
            const QString nome = call.match().captured(1).toUpper();
            const QVariant v = configuracao.value(nome);
            return Answer::result(
                { { nome, v.typeId() == QMetaType::QString ? FieldType::String : FieldType::Float, 60 } },
                { { v } });
        });
        s.addHandler(QStringLiteral("^SELECT (\\S+)\\.NEXTVAL SEQUENCIAL FROM DUAL$"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { ++sequencia } });
        });
        s.addHandler(QStringLiteral("^SELECT ATIVA FROM NORVA_VEN\\.ENTIDADE"), [this](Call& call) {
            const double entidade = call.value(QStringLiteral("id_entidade")).toDouble();
            // An entity is active unless a supplier that points to it says otherwise, so an
            // unknown id also answers 1. If several suppliers share an entity, one with
            // entidadeAtiva false is enough.
            double ativa = 1;
            for (const Fornecedor& f : fornecedores)
                if (f.idEntidade.toDouble() == entidade && !f.entidadeAtiva)
                    ativa = 0;
            return Answer::result({ { "ATIVA", FieldType::Float } }, { { ativa } });
        });
        // Companies the user may use.
        s.addHandler(
            QStringLiteral("FROM NORVA\\.EMPRESAS_PERMITIDAS P WHERE P\\.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            [this](Call& call) {
                const double e = call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                // A permitted company is answered with its own code and any other with no row: by
                // default 3 gives a row and 4 gives none.
                std::vector<db::scripted::Row> linhas;
                if (empresasPermitidas.contains(e))
                    linhas.push_back({ e });
                return Answer::result({ { "CODIGO_EMPRESA", FieldType::Float } }, linhas);
            });
        // The species: the user's first one, one by key, one by code.
        s.addHandler(QStringLiteral("ORDER BY DECODE\\(E\\.CODIGO_ESPECIE, 'DUP'"), [this](Call&) {
            // In the order asked for: "DUP", "TIT", then the others.
            std::vector<Especie> ordem = especies;
            // Ranks DUP first, TIT second and the rest equal. The stable sort keeps the test's
            // order among equals: NF, TIT, DUP, CH becomes DUP, TIT, NF, CH. It sorts a copy, so
            // especies itself is not reordered.
            const auto peso = [](const Especie& e) {
                return e.codigo == QLatin1String("DUP") ? 1 : e.codigo == QLatin1String("TIT") ? 2 : 3;
            };
            std::stable_sort(ordem.begin(), ordem.end(),
                [&](const Especie& a, const Especie& b) { return peso(a) < peso(b); });
            std::vector<db::scripted::Row> linhas;
            for (const Especie& e : ordem)
                linhas.push_back({ e.chave, e.codigo, e.descricao });
            return Answer::result(
                { { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float },
                    { "CODIGO_ESPECIE", FieldType::String, 10 }, { "DESCRICAO", FieldType::String, 60 } },
                linhas);
        });
        s.addHandler(QStringLiteral("FROM NORVA_FIN\\.ESPECIE_TITULO_USUARIO U WHERE U\\.ID_ESPECIE_TITULO = "
                                    ":ID_ESPECIE_TITULO"),
            [this](Call& call) {
                // The row's existence is the answer, and its 1 carries no data. The user is not
                // looked at, because especies already stands for what the current user may use.
                const double chave = call.value(QStringLiteral("ID_ESPECIE_TITULO")).toDouble();
                std::vector<db::scripted::Row> linhas;
                for (const Especie& e : especies)
                    if (e.chave == chave)
                        linhas.push_back({ 1.0 });
                return Answer::result({ { "X", FieldType::Float } }, linhas);
            });
        s.addHandler(
            QStringLiteral("^SELECT /\\*PRG #4044\\*/ E\\.DESCRICAO FROM NORVA_FIN\\.ESPECIE_TITULO E"),
            [this](Call& call) {
                // The code is compared exactly, case included, and an unknown one gives no row.
                const QString codigo = call.value(QStringLiteral("CODIGO_ESPECIE")).toString();
                std::vector<db::scripted::Row> linhas;
                for (const Especie& e : especies)
                    if (e.codigo == codigo)
                        linhas.push_back({ e.descricao });
                return Answer::result({ { "DESCRICAO", FieldType::String, 60 } }, linhas);
            });
        // The general read by key further down also fits this statement and would look in campos,
        // so this rule must come before it for the key to be taken from especies.
        s.addHandler(QStringLiteral("^SELECT SEQUENCIAL_ESPECIE_TITULO FROM NORVA_FIN\\.ESPECIE_TITULO WHERE "
                                    "CODIGO_ESPECIE = :1$"),
            [this](Call& call) {
                const QString codigo = call.value(QStringLiteral("1")).toString();
                std::vector<db::scripted::Row> linhas;
                for (const Especie& e : especies)
                    if (e.codigo == codigo)
                        linhas.push_back({ e.chave });
                return Answer::result({ { "SEQUENCIAL_ESPECIE_TITULO", FieldType::Float } }, linhas);
            });
        // Suppliers, as the post checks them and as the supplier's edit reads them.
        const auto fornecedor = [this](Call& call, bool ativos) {
            // Shared by the two handlers below, which store copies of this lambda because the
            // local ends with instala. With ativos true a supplier in situation "I" gives no row;
            // with false it is returned with its letter. An unknown code gives no row either way.
            const double codigo = call.value(QStringLiteral("CODIGO_FORNECEDOR")).toDouble();
            std::vector<db::scripted::Row> linhas;
            if (fornecedores.contains(codigo)) {
                // Reached only for a known code, because operator[] would otherwise add an empty
                // supplier to the map. The CGC and the person type are the same constants for any
                // supplier.
                const Fornecedor& f = fornecedores[codigo];
                if (!ativos || f.situacao != QLatin1String("I"))
                    linhas.push_back({ f.razaoSocial, QStringLiteral("99887766000144"), QStringLiteral("J"),
                        f.idEntidade, f.situacao });
            }
            return Answer::result(
                { { "RAZAO_SOCIAL", FieldType::String, 60 }, { "CGC", FieldType::String, 20 },
                    { "TIPO_PESSOA", FieldType::String, 1 }, { "ID_ENTIDADE", FieldType::Float },
                    { "SITUACAO", FieldType::String, 1 } },
                linhas);
        };
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4043\\*/ F\\.SITUACAO, F\\.ID_ENTIDADE"),
            [fornecedor](Call& call) {
                Answer a = fornecedor(call, false);
                return a;
            });
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4044\\*/ F\\.RAZAO_SOCIAL, F\\.CGC"),
            [fornecedor](Call& call) { return fornecedor(call, true); });
        s.addHandler(
            QStringLiteral("^SELECT RAZAO_SOCIAL FROM NORVA_MAT\\.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1$"),
            [this](Call& call) {
                // Gives the name whatever the supplier's situation, so even one marked "I" is
                // found here.
                const double codigo = call.value(QStringLiteral("1")).toDouble();
                std::vector<db::scripted::Row> linhas;
                if (fornecedores.contains(codigo))
                    linhas.push_back({ fornecedores[codigo].razaoSocial });
                return Answer::result({ { "RAZAO_SOCIAL", FieldType::String, 60 } }, linhas);
            });
        // The database functions of the payables.
        s.addResult(QStringLiteral("NORVA_FIN\\.DESCRICAO_TITULO\\("),
            { { "FAVORECIDO", FieldType::String, 40 } }, { { QStringLiteral("TRANSPORTES RIO CLARO") } });
        s.addHandler(
            QStringLiteral("PKG_TITULO_PAGAR\\.VALOR_ATUALIZADO\\(T\\.SEQUENCIAL_TITULO_PAGAR, TRUNC"),
            [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                // Tied to the title's row: with an empty titulo the answer has no row, even if
                // valorAtualizado is set.
                if (!titulo.isEmpty())
                    linhas.push_back({ valorAtualizado });
                return Answer::result({ { "VALOR_ATUALIZADO", FieldType::Float } }, linhas);
            });
        s.addHandler(
            QStringLiteral("NORVA_FIN\\.VALOR_INDICE\\(:CODIGO_INDICE, TRUNC\\(SYSDATE\\)\\) VALOR FROM"),
            [this](Call&) {
                return Answer::result({ { "VALOR", FieldType::Float } }, { { valorIndice } });
            });
        s.addHandler(QStringLiteral("COTACAO_DIA FROM DUAL"), [this](Call&) {
            // Builds the caption with a decimal comma and three places: on the default date a rate
            // of 5.25 reads "10/05/2024 - 5,250".
            return Answer::result({ { "COTACAO_DIA", FieldType::String, 40 } },
                { { agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                    + QString::number(valorIndice, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(',')) } });
        });
        // The list rule for HISTORICO_OCORRENCIA below fits this statement as well, so this one
        // has to stay ahead of it. The rebate is a member of its own and is not added up from any
        // occurrences.
        s.addHandler(
            QStringLiteral("FROM NORVA_FIN\\.HISTORICO_OCORRENCIA H, NORVA_FIN\\.OCORRENCIA_PAGAR O"),
            [this](Call&) {
                return Answer::result({ { "ABATIMENTO", FieldType::Float } }, { { abatimentoOcorrencias } });
            });
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4043\\*/ T\\.SITUACAO_APROVACAO, T\\.DATA_VENCIMENTO"),
            [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                // tituloFrete sets neither SITUACAO_APROVACAO nor SITUACAO, so both go out empty
                // unless the test adds them to the title.
                if (!titulo.isEmpty())
                    linhas.push_back({ titulo.value(QStringLiteral("SITUACAO_APROVACAO")),
                        titulo.value(QStringLiteral("DATA_VENCIMENTO")),
                        titulo.value(QStringLiteral("SITUACAO")) });
                return Answer::result(
                    { { "SITUACAO_APROVACAO", FieldType::String, 1 },
                        { "DATA_VENCIMENTO", FieldType::DateTime }, { "SITUACAO", FieldType::String, 20 } },
                    linhas);
            });
        s.addHandler(QStringLiteral("^SELECT /\\*PRG #4044\\*/ NVL\\(P\\.DIAS_MINIMO_VENCIMENTO, 0\\)"),
            [this](Call&) {
                return Answer::result(
                    { { "DIAS_MINIMO_VENCIMENTO", FieldType::Float } }, { { diasMinimoVencimento } });
            });
        s.addResult(QStringLiteral("FROM NORVA_FIN\\.PARAMETROS_EMPENHO PE"),
            { { "DIAS", FieldType::Float } }, { { -1.0 } });
        // The enrolments of the academic titles: none of the title's company.
        s.addResult(QStringLiteral("FROM NORVA_ACAD\\.MATRICULA M"), { { "X", FieldType::Float } }, {});
        s.addResult(QStringLiteral("FROM NORVA_FIN\\.CONTRATO C, NORVA_FIN\\.TIPO_CONTRATO T"),
            { { "X", FieldType::Float } }, {});
        // The title's rates on its issue date: a contract's title keeps its own.
        s.addHandler(QStringLiteral("DECODE\\(:ORIGEM, 'T', :VALOR"), [this](Call& c) {
            // Takes the rate of the date passed in HOJE, or valorIndice if cotacoes has none. With
            // a rate of 5.10 and a VALOR of 4.90, origin "T" answers 4.90 and 5.10, while any
            // other origin answers 5.10 twice.
            const QVariant taxa = cotacoes.value(c.value(QStringLiteral("HOJE")).toDate(), valorIndice);
            const bool contrato = c.value(QStringLiteral("ORIGEM")).toString() == QLatin1String("T");
            return Answer::result(
                { { "VALOR_CAMBIO", FieldType::Float }, { "COTACAO_HOJE", FieldType::Float } },
                { { contrato ? c.value(QStringLiteral("VALOR")) : taxa, taxa } });
        });
        // The invoices the title pays: those of notasEntrada.
        s.addHandler(
            QStringLiteral("FROM NORVA_FIN\\.TITULO_PAGAR T, NORVA_MAT\\.NOTA_ENTRADA N"), [this](Call&) {
                std::vector<db::scripted::Row> linhas;
                // Each key becomes a row whose invoice number is the key as text, with constant
                // amounts. The 'f' format with no decimals matters for long keys: 1234567 would
                // otherwise come out as 1.23457e+06.
                for (const double nota : notasEntrada)
                    linhas.push_back({ nota, QString::number(nota, 'f', 0), 1044.0, 1044.0, 0.0 });
                return Answer::result(
                    { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
                        { "NOTA_ENTRADA", FieldType::String, 20 }, { "VALOR_TOTAL", FieldType::Float },
                        { "VALOR_PAGO", FieldType::Float }, { "ADIANTAMENTO", FieldType::Float } },
                    linhas);
            });
        // The title's attachments: none.
        s.addResult(QStringLiteral("A\\.ID_TITULO_PAGAR_ANEXOS, A\\.SEQUENCIAL_TITULO_PAGAR"),
            { { "ID_TITULO_PAGAR_ANEXOS", FieldType::Float }, { "SEQUENCIAL_TITULO_PAGAR", FieldType::Float },
                { "DESCRICAO", FieldType::String, 250 }, { "NOME_ARQUIVO", FieldType::String, 200 } },
            {});
        // The title form's lists: empty unless the test gives them rows.
        for (const char* tabela : { "HISTORICO_CANCELAMENTO_PAGFOR", "ITEM_CONVERSAO_PAGAR",
                 "PAGAMENTO_TIT_COM_ADIANTAMENTO", "PARAMETRO_LOCAL_COBRANCA", "CONTA_CORRENTE_ENTIDADE",
                 "HISTORICO_OCORRENCIA", "HISTORICO_CANCELAMENTO_LIQUIDA", "TITULO_PAGAR_APROVACAO" }) {
            // Copied into the handler, which runs after the loop has ended. The \b added to the
            // pattern stops a table name from matching a longer one that begins with it.
            const QString nome = QString::fromLatin1(tabela);
            s.addHandler(
                QStringLiteral("FROM NORVA_FIN\\.") + nome + QStringLiteral("\\b"), [this, nome](Call&) {
                    // Only the number of rows carries meaning: a count of 2 gives two rows of a
                    // single 1, and a table not in linhasListas gives none. The count must not be
                    // negative, since size_t would make it huge.
                    std::vector<db::scripted::Row> linhas(
                        size_t(linhasListas.value(nome)), db::scripted::Row { 1.0 });
                    return Answer::result({ { "X", FieldType::Float } }, linhas);
                });
        }
        // Any other single value read by key.
        s.addHandler(QStringLiteral("^SELECT (\\S+) FROM (\\S+) WHERE (\\S+) = :1$"), [this](Call& call) {
            // Reading column nome of norva_fin.agencia looks up "NORVA_FIN.AGENCIA.NOME", so the
            // keys of campos must be in upper case. Neither the filter column nor its value takes
            // part in the look-up.
            const QString coluna = call.match().captured(1);
            const QString chave = call.match().captured(2).toUpper() + QLatin1Char('.') + coluna.toUpper();
            const QVariant v = campos.value(chave);
            std::vector<db::scripted::Row> linhas;
            // Tells a column set to null, which gives one row with a null, from a column not set
            // at all, which gives no row.
            if (campos.contains(chave))
                linhas.push_back({ v });
            return Answer::result(
                { { coluna, v.typeId() == QMetaType::QString ? FieldType::String : FieldType::Float, 60 } },
                linhas);
        });
        // Writes carrying this mark report one row affected and change no member, so a later read
        // still shows what the test had set.
        s.addAffected(QStringLiteral("^(UPDATE|DELETE|INSERT) /\\*PRG #4043\\*/"), 1);
    }
};

} // namespace titulos_teste
