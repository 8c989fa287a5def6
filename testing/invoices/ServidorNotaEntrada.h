/*
 * Answers the SQL of the incoming-invoice forms from pattern rules, so the forms run against
 * memory instead of a real database. The constructor attaches the scripted connection, creates the
 * empty invoice table and installs the rules; a test then fills the table and changes the public
 * fields. Rules that depend on those fields read them when a statement arrives, so a change made
 * after construction counts from the next matching statement. Inserts, updates and deletes go to
 * the same table the list handler searches, which is how a saved invoice turns up in a later
 * listing.
 */
#pragma once

// A scripted module database holding a few incoming invoices, their companies and the parameters the
// incoming-invoice forms read, for driving the forms as a clerk does. The invoice list is answered
// from the table "NOTA_ENTRADA" by company, situation, period, key and the search's bound value;
// inserts, updates and deletes of the update object change that table.

#include <functional>
#include <memory>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedHost.h"

namespace notas_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;

// Every column the list reads and the update object writes, with its type.
inline const std::vector<db::Column>& colunasNota()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid
    // and the column order cannot shift between the table and the rows made for it.
    static const std::vector<db::Column> colunas = [] {
        std::vector<db::Column> c;
        const QStringList texto { "SERIE", "ESPECIE", "USUARIO_BAIXA_DIVERGENCIA",
            "JUSTIFICATIVA_BAIXA_DIVERGEN", "ORIGEM", "CONFERIDA", "OBSERVACOES", "SITUACAO", "DOCUMENTO",
            "UF_DESTINO", "SERIE_COMPLEMENTO", "CHAVE_ACESSO_NFE", "TIPO_FRETE", "UF_PLACA", "PLACA_VEICULO",
            "ESPECIE_VOLUMES", "FORMA_PAGAMENTO", "TIPO_DOCUMENTOS_RELACIONADOS",
            "REGRA_FINANCEIRA_DEVOLUCAO", "INFORMACOES_ADICIONAIS_FISCO", "CODIGO_OBJETO_CUSTO",
            "CODIGO_EMPENHO", "NUMERO_COMPLEMENTO", "IMPORTACAO_VELMARTO_API", "RAZAO_SOCIAL_FORNECEDOR",
            "CGC_FORNECEDOR", "CGC_MATRIZ", "UF_FORNECEDOR", "FORMA_CALCULO_DIFAL", "RAZAO_SOCIAL_EMPRESA",
            "UF_EMPRESA", "CGC_EMPRESA", "NOME_CATEGORIA", "SITUACAO_NOTA", "DESCRICAO_SITUACAO",
            "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE", "UF_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR",
            "DESCRICAO_INDICE", "DESC_PROPRIEDADE_RURAL", "RAZAO_SOCIAL", "NOME", "CODIGO_MODELO_DOCUMENTO",
            "DESCRICAO_MODELO_DOCUMENTO", "DESC_SITUACAO", "DESC_FORMA_EMISSAO", "CRIACAO", "NUMERO_TIMBRADO",
            "TIPO_ENTIDADE", "NUMERO_TITULO", "DESCRICAO_CONTRATO", "IMPORTADA_D", "MDE", "ULTIMO_EVENTO",
            "MULTICTE", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "CODIGO_MODALIDADE_TRANSPORTE",
            "DESCRICAO_MODALIDADE_TRANSP", "CID_ORIG_DESC", "CID_DEST_DESC" };
        // The list handler compares DATA_ENTRADA with the period, so a test that lists by period
        // has to fill it.
        const QStringList data { "DATA_EMISSAO", "DATA_ENTRADA", "DATA_BAIXA_DIVERGENCIA",
            "VENCIMENTO_PARCELA", "DATA_VALIDADE" };
        const QStringList numero { "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "NOTA_ENTRADA",
            "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "DESCONTOS", "TOTAL_PRODUTOS", "NOTA_SAIDA", "VALOR_IPI",
            "FRETE", "SEQUENCIAL_CATEGORIA_ENTRADA", "SUBSTITUICAO_ICMS", "CODIGO_CLIENTE",
            "SEQUENCIAL_TRANSPORTADORA", "CODIGO_FORNECEDOR", "VALOR_SERVICO", "CODIGO_INDICE",
            "ID_PROPRIEDADE_RURAL", "NOTA_COMPLEMENTO", "CODIGO_FUNCIONARIO", "ID_BOLETIM_OCORRENCIA_DEV",
            "ID_RECEPCAO_PRODUTO", "ID_MODALIDADE_TRANSPORTE", "ID_CONTA_CORRENTE_AGENTE", "PESO_BRUTO",
            "PESO_LIQUIDO", "ID_ORDEM_COMPRA_ANIMAL", "VALOR_IMPOSTO_IMPORTACAO", "ID_MODELO_DOCUMENTO_EFD",
            "QUANTIDADE_VOLUMES", "ID_CONTROLE_TIMBRADO", "RATEIO_MANUAL", "ID_CONTRATO",
            "SEQUENCIAL_TITULO_PAGAR", "CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO",
            "ID_CONTA_CORRENTE_ENTIDADE", "IMPORTADA", "ORIGEM_FRETE", "DESTINO_FRETE", "QBCMONORETEN",
            "VICMSMONORETEN", "VALOR_RESSARCIMENTO", "VALOR_FCP_ST", "VALOR_FCP_ST_RET", "SENHA", "VOUCHER",
            "VOUCHER_UTILIZADO", "ID_NOTA_FISCAL", "CODIGO_PAIS", "DEVOLUCAO", "IMPRIME_NOTA",
            "TRANSFERENCIA", "CODIGO_CLIENTE_FORNECEDOR", "OBRIGATORIO_TITULO_PAGAR", "EH_FRETE",
            "EXIGE_ORDEM_COMPRA_ANIMAIS", "CATEGORIA_NOTA_COMPLEMENTO", "ENQUADRAMENTO", "VALOR_TITULO",
            "ID_ENTIDADE", "CODIGO_PAIS_EMPRESA", "UTILIZA_PLACA" };
        // Rows are positional, and these three loops fix the positions: numbers first, then texts,
        // then dates. SEQUENCIAL_NOTA_ENTRADA is therefore column 0. Code that finds a column by
        // name is untouched when a name is added to one of the lists.
        for (const QString& n : numero)
            c.push_back({ n, FieldType::Float });
        for (const QString& n : texto)
            c.push_back({ n, FieldType::String, 255 });
        for (const QString& n : data)
            c.push_back({ n, FieldType::DateTime });
        return c;
    }();
    return colunas;
}

// The error hook of the forms' tests: an error a handler lets escape is shown as the error dialog,
// where the scripted host expects it.
inline void erroComoDialogo(const std::exception& error)
{
    // The message is read as UTF-8, so accented text in an exception has to be encoded that way to
    // reach the dialog intact.
    ui::MessageDlg(QString::fromUtf8(error.what()), ui::mtError, ui::mbOK);
}

// One invoice of the table, by column name; the other columns stay null.
inline Row nota(const QVariantMap& valores)
{
    // The row gets one cell per column, in the order of colunasNota, as the table expects.
    Row row(colunasNota().size());
    // The lookup goes from column to value and is case-sensitive: a key that is not spelled
    // exactly like a column, "serie" for "SERIE" for instance, is dropped without an error and the
    // column stays null.
    for (std::size_t i = 0; i < colunasNota().size(); ++i)
        row[i] = valores.value(colunasNota()[i].name);
    return row;
}

// The rules capture this, so an instance must stay at the address where it was constructed while
// its server can still be called; copying or moving it would leave the handlers reading the first
// object.
class ServidorNotaEntrada {
public:
    // The database of that name is the module's: the forms find it by name.
    explicit ServidorNotaEntrada(const QString& banco)
        : connection(server)
        , database(banco)
    {
        // The connection is attached and the table created here, before a test can open a form or
        // add an invoice.
        database.Attach(connection);
        server.setUserName(QStringLiteral("ESTOQUE01"));
        server.addTable({ QStringLiteral("NOTA_ENTRADA"), colunasNota(), {} });
        instalaRegras();
    }

    // The session's server date.
    QDateTime agora { QDate(2024, 5, 10), QTime(9, 10) };
    // Company 3 is one of those in the company list below, so the default session company can be
    // selected there.
    double empresaAtual = 3;
    // The billing method of the installation's parameters.
    QVariant calculoFaturamento = QStringLiteral("N");
    // A variant rather than a number, so that a test can also have the parameter answered as null.
    QVariant ativaNotaEntradaUnificada = 1.0;
    double utilizaConsoleDivergencia = 0;
    // PERMITE_VARIAS_ORDENS_COMPRA of the invoice parameters.
    double permiteVariasOrdens = 0;
    // MASCARA_NUMERO_DOCUMENTO of the invoice parameters; null unless a test sets it.
    QVariant mascaraNumeroDocumento;
    // The count given for delivered purchase orders, whichever invoice the statement asks about.
    double ordensDeCompra = 0;
    // The next value of the invoice sequence. Answering advances it, so the first new invoice gets
    // 9001 and the second 9002; rows a test adds itself should keep clear of these numbers.
    double proximaNota = 9001;
    // Advances in the same way, on its own: 77, then 78.
    double proximaSenha = 77;
    // Sequences of the next invoices of the origin search: key -> (company, number, series,
    // complement number, complement series, partner, return flag).
    struct Origem {
        // The company, the number, the series, the partner and the return flag are what a search
        // is matched on; the key and the two complement fields are merely handed back.
        double sequencial, empresa, nota;
        QString serie;
        // Null for an origin that is not itself a complement of another invoice.
        QVariant complemento;
        QString serieComplemento;
        double cliFor;
        int devolucao;
    };
    std::vector<Origem> origens;

    // The connection is constructed from the server, so the server has to be declared first; in
    // the reverse order of destruction it also outlives the connection and the database.
    db::scripted::Server server;
    db::scripted::Connection connection;
    db::Database database;

    db::scripted::Table& notas() { return server.table(QStringLiteral("NOTA_ENTRADA")); }

    // Writes straight to the table without passing through the insert rule. No sequence number is
    // drawn, so the test must supply SEQUENCIAL_NOTA_ENTRADA itself if the row is to be found,
    // updated or deleted by key.
    void adiciona(const QVariantMap& valores) { notas().insert(nota(valores)); }

    // The statements whose text matches, in order.
    std::vector<db::scripted::LogEntry> enviados(const QString& pattern) const
    {
        return server.statements(pattern);
    }

private:
    // Runs in the base constructor, so these rules are registered before those a derived class
    // adds. Values a test may vary use addHandler, which computes the answer at each call;
    // addResult fixes its rows at registration.
    void instalaRegras()
    {
        server.addHandler(QStringLiteral("^SELECT SYSDATE FROM DUAL"), [this](Call&) {
            // An invalid agora stands for a server that answers SYSDATE with null.
            return Answer::result({ { "SYSDATE", FieldType::DateTime } },
                { { agora.isValid() ? QVariant(agora) : QVariant() } });
        });
        server.addHandler(QStringLiteral("NORVA.PKG_NORVA.Get_Empresa EMPRESA from dual"), [this](Call&) {
            return Answer::result({ { "EMPRESA", FieldType::Float } }, { { empresaAtual } });
        });
        server.addHandler(
            QStringLiteral("^SELECT ATIVA_NOTA_ENTRADA_UNIFICADA FROM NORVA.CONFIG_NORVA"), [this](Call&) {
                return Answer::result({ { "ATIVA_NOTA_ENTRADA_UNIFICADA", FieldType::Float } },
                    { { ativaNotaEntradaUnificada } });
            });
        // The anchor keeps this rule to the statement that asks for the billing method alone. The
        // next rule serves the one that also reads the country, and its "N" is fixed: changing
        // calculoFaturamento does not affect it.
        server.addHandler(
            QStringLiteral("^SELECT CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA"), [this](Call&) {
                return Answer::result(
                    { { "CALCULO_FATURAMENTO", FieldType::String, 10 } }, { { calculoFaturamento } });
            });
        server.addResult(QStringLiteral("CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM NORVA.CONFIG_NORVA"),
            { { "CODIGO_PAIS_EMPRESA", FieldType::Float }, { "CALCULO_FATURAMENTO", FieldType::String, 10 } },
            { { 1058.0, QStringLiteral("N") } });
        server.addResult(QStringLiteral("norva\\.pkg_norva\\.get_NO_INSERT"),
            { { "NO_INSERT", FieldType::Float }, { "NO_UPDATE", FieldType::Float },
                { "NO_DELETE", FieldType::Float } },
            { { 0.0, 0.0, 0.0 } });
        // The last row, company 0, is the choice of all companies; the list handler in turn takes
        // a bound 0 as no company filter. Company 7, known to the company lookup further down, is
        // not offered here.
        server.addResult(QStringLiteral("FROM NORVA_FIS.EMPRESA E WHERE NORVA.PERMISSAO_EMPRESA"),
            { { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL", FieldType::String, 80 },
                { "CNPJ", FieldType::String, 20 } },
            { { 1.0, QStringLiteral("(01) Frigorífico Matriz"), QStringLiteral("11222333000181") },
                { 3.0, QStringLiteral("(03) Frigorífico Filial Sul"), QStringLiteral("11222333000343") },
                { 0.0, QStringLiteral("<Todas>"), QVariant() } });
        server.addHandler(
            QStringLiteral("UTILIZA_CONSOLE_DIVERGENCIA FROM NORVA_MAT.NOTA_ENTRADA_PARAMETROS"),
            [this](Call&) {
                return Answer::result({ { "MASCARA_NUMERO_DOCUMENTO", FieldType::String, 20 },
                                          { "PERMITE_VARIAS_ORDENS_COMPRA", FieldType::Float },
                                          { "UTILIZA_CONSOLE_DIVERGENCIA", FieldType::Float } },
                    { { mascaraNumeroDocumento, permiteVariasOrdens, utilizaConsoleDivergencia } });
            });
        // A PL/SQL block returns no rows, so the answer travels in the out parameters. SITUACAO
        // goes both ways: it brings a code in and takes the label out. The codes are this
        // procedure's own: "D" is the open label here, while in the list handler "D" selects
        // DIVERGENTE.
        server.addHandler(QStringLiteral("BEGIN NORVA_NFE.DESCRICAO_SITUACAO_TELAS"), [](Call& call) {
            static const QMap<QString, QPair<QString, QString>> rotulos {
                { "D", { "* Abertas", "clWindowText" } }, { "V", { "* Advertências", "clOlive" } },
                { "I", { "* Divergentes", "clRed" } }, { "C", { "* Canceladas", "clGray" } },
                { "R", { "* Denegadas", "clMaroon" } }, { "F", { "* Fechadas", "clBlue" } },
                { "O", { "* Ag. Análise", "clPurple" } }, { "L", { "* Analisado", "clTeal" } }
            };
            // Read before the out value of the same name is set. A code missing from the map
            // yields an empty label and an empty colour instead of an error.
            const auto rotulo = rotulos.value(call.value(QStringLiteral("SITUACAO")).toString());
            call.setOutValue(QStringLiteral("SITUACAO"), rotulo.first);
            call.setOutValue(QStringLiteral("COR_LABEL"), rotulo.second);
            return Answer::affected(0);
        });
        server.addAffected(QStringLiteral("pkg_nota_entrada\\.set_nota_suprimento"), 0);
        // The same parameters are answered for whichever company is bound.
        server.addResult(QStringLiteral("FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA"),
            { { "FLUXO_ENTRADA", FieldType::String, 5 }, { "UTILIZA_NFE", FieldType::Float },
                { "IDENTIFICACAO_AMBIENTE_NFE", FieldType::Float }, { "TIPO_EMISSOR", FieldType::Float },
                { "ATIVAR_INTEGRACAO_MULTI_CTE", FieldType::Float } },
            { { QStringLiteral("EN"), 1.0, 2.0, 1.0, 1.0 } });
        // The supplier code is taken by position, as the first bound value, and compared as text;
        // a number 501.0 also converts to "501". Another code gives the columns with no row, as
        // for a supplier that does not exist.
        server.addHandler(
            QStringLiteral("^SELECT RAZAO_SOCIAL FROM NORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR"),
            [](Call& call) {
                const std::vector<db::Column> colunas { { "RAZAO_SOCIAL", FieldType::String, 80 } };
                if (call.param(0).value.toString() == QLatin1String("501"))
                    return Answer::result(colunas, { { QStringLiteral("AGROPECUÁRIA BOA VISTA") } });
                return Answer::result(colunas, {});
            });
        // The marker is written "PRG# 1753" in the list statement but "PRG #1753" in the other
        // rules here that carry one. The patterns depend on that spacing, so it must follow the
        // form's SQL exactly.
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG# 1753\\*/ N\\.\\*"), [this](Call& call) { return lista(call); });
        server.addHandler(QStringLiteral("NORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximaNota++ } });
        });
        server.addHandler(QStringLiteral("Norva_Mat.SQ_Senha_Nota.NEXTVAL"), [this](Call&) {
            return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { proximaSenha++ } });
        });
        // Company 7 is the foreign case: its state is "EX" and its country 598, against the 1058
        // that the other two companies and the configuration carry. An unknown company gives no
        // row.
        server.addHandler(
            QStringLiteral("SELECT /\\*PRG #1753\\*/ E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS"), [](Call& call) {
                const double empresa = call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
                const std::vector<db::Column> colunas { { "RAZAO_SOCIAL", FieldType::String, 80 },
                    { "UF", FieldType::String, 2 }, { "CODIGO_PAIS", FieldType::Float } };
                if (empresa == 1)
                    return Answer::result(
                        colunas, { { QStringLiteral("Frigorífico Matriz"), QStringLiteral("MS"), 1058.0 } });
                if (empresa == 3)
                    return Answer::result(colunas,
                        { { QStringLiteral("Frigorífico Filial Sul"), QStringLiteral("RS"), 1058.0 } });
                if (empresa == 7)
                    return Answer::result(
                        colunas, { { QStringLiteral("Frigorífico del Este"), QStringLiteral("EX"), 598.0 } });
                return Answer::result(colunas, {});
            });
        server.addHandler(
            QStringLiteral("COUNT\\(\\*\\) QUANTIDADE FROM norva_mat.ordem_compra_entregue"), [this](Call&) {
                return Answer::result({ { "QUANTIDADE", FieldType::Float } }, { { ordensDeCompra } });
            });
        server.addHandler(
            QStringLiteral("FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE"),
            [this](Call& call) { return origem(call); });
        // The closing word boundary keeps the rule off tables whose names merely begin with
        // NOTA_ENTRADA, since an underscore continues the word.
        server.addHandler(
            QStringLiteral("^INSERT /\\*PRG #1753\\*/ INTO NORVA_MAT\\.NOTA_ENTRADA\\b"), [this](Call& call) {
                QVariantMap valores;
                // Names are put in upper case because nota looks them up by the exact column name.
                // Parameters that are not columns fall away there, and columns that were not bound
                // stay null.
                for (const db::BoundParam& p : call.params())
                    valores.insert(p.name.toUpper(), p.value);
                notas().insert(nota(valores));
                return Answer::affected(1);
            });
        server.addHandler(
            QStringLiteral("^UPDATE /\\*PRG #1753\\*/ NORVA_MAT.NOTA_ENTRADA SET"), [this](Call& call) {
                QVariantMap mudancas;
                // The statement binds old values beside the new ones. Those with the OLD_ prefix
                // serve to locate the row and must not be written back; with OLD_SERIE and SERIE
                // both bound, SERIE alone becomes a change. Names that are no column of the table
                // are skipped too.
                for (const db::BoundParam& p : call.params())
                    if (!p.name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)
                        && notas().column(p.name) >= 0)
                        mudancas.insert(p.name.toUpper(), p.value);
                // The row is sought by its old key, so it is found even if the statement changes
                // the key. The table's result becomes the affected count, which tells the caller
                // whether a row was hit.
                return Answer::affected(notas().update(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                    call.value(QStringLiteral("OLD_SEQUENCIAL_NOTA_ENTRADA")), mudancas));
            });
        server.addHandler(
            QStringLiteral("^DELETE /\\*PRG #1753\\*/ FROM NORVA_MAT\\.NOTA_ENTRADA\\b"), [this](Call& call) {
                return Answer::affected(notas().remove(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                    call.value(QStringLiteral("OLD_SEQUENCIAL_NOTA_ENTRADA"))));
            });
    }

    // The invoice list: the table's rows that the bound conditions select.
    Answer lista(Call& call)
    {
        const QString texto = call.text();
        auto valor = [&](const char* nome) { return call.value(QString::fromLatin1(nome)); };
        const double empresa = valor("CODIGO_EMPRESA").toDouble();
        // The form includes the period and key conditions in its SQL as marked blocks. The
        // parameters are applied just when the matching marker is in the text, so a bound date
        // without its block does not filter.
        const bool blocoData = texto.contains(QLatin1String("/*DATA(I)*/"));
        const bool blocoChave = texto.contains(QLatin1String("/*CHAVE(I)*/"));
        const bool semPeriodo = valor("ELIMINAR_FILTRO_DATA").toDouble() == 1;
        const QDate de = valor("DATA_INICIAL").toDate();
        const QDate ate = valor("DATA_FINAL").toDate();
        const double chave = valor("CHAVE").toDouble();
        // Kept as a variant because null means no filter here, whereas CHAVE uses 0 for that.
        const QVariant sequencial = valor("SEQUENCIAL_NOTA_ENTRADA");
        // Not every list statement has a search value, so its presence is checked before it is
        // read.
        const QVariant pesquisa
            = call.hasParam(QStringLiteral("VALOR_PESQUISA")) ? valor("VALOR_PESQUISA") : QVariant();
        static const QMap<QString, const char*> parametroDaSituacao { { "A", "ABERTA" },
            { "D", "DIVERGENTE" }, { "V", "ADVERTENCIA" }, { "C", "CANCELADA" }, { "R", "DENEGADA" },
            { "O", "AG_ANALISE" }, { "L", "ANALISADO" }, { "F", "FECHADA" } };
        auto& tabela = notas();
        // The name must be a column of the table: a negative position from an unknown one would
        // turn into a huge index.
        auto coluna = [&](const Row& r, const char* nome) {
            return r[std::size_t(tabela.column(QString::fromLatin1(nome)))];
        };
        const auto linhas = tabela.find([&](const Row& r) {
            if (empresa != 0 && coluna(r, "CODIGO_EMPRESA").toDouble() != empresa)
                return false;
            const QString situacao = coluna(r, "SITUACAO").toString();
            // The row's situation picks the parameter that must be "S": "D" looks at DIVERGENTE,
            // "A" at ABERTA. A null or unknown situation is treated as closed and looks at
            // FECHADA.
            bool situacaoOk
                = valor(parametroDaSituacao.value(situacao, "FECHADA")).toString() == QLatin1String("S");
            // An invoice whose divergence was written off also counts as closed. One with
            // situation "D" and a write-off date is listed when FECHADA is "S", even though
            // DIVERGENTE is not.
            if (!coluna(r, "DATA_BAIXA_DIVERGENCIA").isNull()
                && valor("FECHADA").toString() == QLatin1String("S"))
                situacaoOk = true;
            if (!situacaoOk)
                return false;
            if (!sequencial.isNull()
                && coluna(r, "SEQUENCIAL_NOTA_ENTRADA").toDouble() != sequencial.toDouble())
                return false;
            if (blocoChave && chave != 0 && coluna(r, "SEQUENCIAL_NOTA_ENTRADA").toDouble() != chave)
                return false;
            // Dropping the time makes both ends of the period inclusive: an entry at 17:00 on the
            // final day is still listed. A row without an entry date sorts before any valid start
            // date and is left out while the period applies.
            const QDate entrada = coluna(r, "DATA_ENTRADA").toDateTime().date();
            if (blocoData && !semPeriodo && (entrada < de || entrada > ate))
                return false;
            if (!pesquisa.isNull()) {
                // The text of the statement tells which column the search value belongs to. A
                // search on a column with no branch here leaves the rows as the earlier conditions
                // selected them.
                if (texto.contains(QLatin1String("N.CHAVE_ACESSO_NFE LIKE"))
                    || texto.contains(QLatin1String("N.CHAVE_ACESSO_NFE ="))) {
                    QString padrao = QRegularExpression::escape(pesquisa.toString())
                                         .replace(QLatin1String("%"), QLatin1String(".*"));
                    if (!QRegularExpression(QStringLiteral("^") + padrao + QStringLiteral("$"))
                             .match(coluna(r, "CHAVE_ACESSO_NFE").toString())
                             .hasMatch())
                        return false;
                } else if (texto.contains(QLatin1String("AND N.NOTA_ENTRADA ="))) {
                    // Compared as numbers, so a value typed as "0120" finds invoice 120.
                    if (coluna(r, "NOTA_ENTRADA").toDouble() != pesquisa.toDouble())
                        return false;
                }
            }
            return true;
        });
        return tabela.select(linhas);
    }

    // Finds the invoice that a complement or a return refers to. The bound NOTA_COMPLEMENTO and
    // SERIE_COMPLEMENTO hold that invoice's own number and series, so they are compared with nota
    // and serie; the answer's columns of the same names carry the origin's own complement instead.
    Answer origem(Call& call)
    {
        const std::vector<db::Column> colunas { { "SEQUENCIAL_NOTA_ENTRADA", FieldType::Float },
            { "CODIGO_EMPRESA", FieldType::Float }, { "NOTA_ENTRADA", FieldType::Float },
            { "SERIE", FieldType::String, 5 }, { "NOTA_COMPLEMENTO", FieldType::Float },
            { "SERIE_COMPLEMENTO", FieldType::String, 5 }, { "COD_CLI_FOR", FieldType::Float },
            { "DEVOLUCAO", FieldType::Float } };
        std::vector<Row> linhas;
        // All five values must agree. An origin of company 3, number 120, series "1", partner 501
        // and flag 0 is found by exactly those values, and a search with flag 1 misses it. Several
        // matching origins give several rows, in the order the test added them, which lets a test
        // set up an ambiguous search.
        for (const Origem& o : origens)
            if (o.empresa == call.value(QStringLiteral("CODIGO_EMPRESA")).toDouble()
                && o.nota == call.value(QStringLiteral("NOTA_COMPLEMENTO")).toDouble()
                && o.serie == call.value(QStringLiteral("SERIE_COMPLEMENTO")).toString()
                && o.cliFor == call.value(QStringLiteral("CLI_FOR")).toDouble()
                && o.devolucao == call.value(QStringLiteral("DEVOLUCAO")).toInt())
                linhas.push_back({ o.sequencial, o.empresa, o.nota, o.serie, o.complemento,
                    o.serieComplemento, o.cliFor, double(o.devolucao) });
        return Answer::result(colunas, linhas);
    }
};

} // namespace notas_teste
