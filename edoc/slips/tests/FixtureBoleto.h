/*
 * Answers the slip form's SQL, slip component, shell and dialog calls from plain members, so a
 * test runs the form in memory. The constructor registers the answers by SQL pattern; handlers
 * that capture this read the members when a statement runs, so a map changed after construction
 * shows in the next query. Slips the form inserts land in the map its lookups read. abreTitulo
 * opens the title and company parameters; preenche builds on it, fills and numbers the title and
 * returns what the component received. The form is made last and destroyed first.
 */
#pragma once

// The slip form over a scripted server and the slip component's stand-in, with a title of bank
// 237 whose columns a test changes, the stored slips of each title in memory and the shell recorded.

#include <QTemporaryDir>

#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Component.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace boleto_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;
using db::scripted::Row;
using text::Decimal;

// The text has to be a valid plain number, since the parse result is dereferenced without a test.
inline Decimal dec(const char* t)
{
    return *Decimal::fromPlainText(QString::fromLatin1(t));
}

// A result of one row from a map of columns; doubles are numbers, dates dates, the rest texts.
inline Answer umaLinha(const QVariantMap& valores)
{
    // QVariantMap iterates in key order, so the columns come out sorted by name, not in the order
    // a test wrote them. Column and cell are pushed in the same pass, which keeps the two lists
    // aligned.
    std::vector<db::Column> colunas;
    Row linha;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int tipo = it.value().typeId();
        // The variant's type decides even for a null: one made with QMetaType::Double gives a
        // Float column, while a plain QVariant() has no type and becomes String. An int would
        // become String too, which is why numbers are written as 1.0.
        colunas.push_back({ it.key(),
            tipo == QMetaType::Double
                ? FieldType::Float
                : (tipo == QMetaType::QDate ? FieldType::DateTime : FieldType::String) });
        // The empty time is invalid, and Qt then uses midnight: QDate(2027, 1, 31) arrives as
        // 2027-01-31 00:00.
        linha.push_back(tipo == QMetaType::QDate ? QVariant(QDateTime(it.value().toDate(), {})) : it.value());
    }
    return Answer::result(colunas, { linha });
}

// The slip form over a scripted server and the slip component's stand-in, with a title of bank 237.
struct FixtureBoleto : ::testing::Test {
    // Declared first and so destroyed last: the directory is deleted only after the members that
    // may use files in it are gone.
    QTemporaryDir pasta;
    QByteArray tmpAnterior = qgetenv("TMPDIR");
    db::scripted::Server server;
    // Each user is declared after what it uses (session after server, context after session,
    // factory after fiscalServer, guarda after shell), so destruction in reverse order leaves none
    // of them with a dead reference.
    db::scripted::Connection sessao { server };
    ModuleContext contexto;
    ui::ScriptedHost host;
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory instalada { fiscalServer.factory() };
    // The same moment as the SYSDATE answer in the constructor; change both together, or the form
    // sees two different days.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 28), QTime(10, 0)) };
    QVariantMap titulo;
    QVariantMap observacao { { "OBSERVACAO_BOLETO", QVariant() }, { "GERAR_OBS_PADRAO_VARIAVEIS", "0" } };
    QVariantMap cobranca { { "QR_CODE_GERAR", "0" }, { "IMPRIME_BOLETO", "1" } };
    QVariantMap financeiro { { "IMPRIME_COMPROVANTE_ENTREGA", "1" },
        { "CAMINHO_IMAGENS_COBREBEMX", QVariant() } };
    QVariantMap vendas { { "DESCONTO_ABATIMENTO_BOLETO", "0" } };
    bool faixaEsgotada = false;
    int numerosSorteados = 0;
    QString numeroBanco = "4711"; // the slip number the database draws
    std::vector<QVariantMap> titulos; // the run's selection rows
    std::map<double, QByteArray> armazenados; // each title's stored slip
    std::vector<double> gravados; // the titles whose slips were stored, in order
    double divergencias = 0; // what the count of the check's divergence rows answers
    sys::RecordingShellHost shell;
    sys::ScopedShellHost guarda { shell };
    std::unique_ptr<TF_eDocImpressaoBoleto> form;

    static Answer linhas(const std::vector<QVariantMap>& valores)
    {
        // The column list kept is that of the last row, and each row's cells follow its own key
        // order, so the maps need the same keys or cells would sit under the wrong column. Without
        // maps the result has neither columns nor rows.
        std::vector<db::Column> colunas;
        std::vector<Row> rows;
        for (const QVariantMap& v : valores) {
            Answer a = umaLinha(v);
            colunas = a.columns;
            rows.push_back(a.rows.front());
        }
        return Answer::result(colunas, rows);
    }

    FixtureBoleto()
    {
        // Qt takes its temporary directory from TMPDIR on Unix, so its temporary files go into
        // pasta from here on.
        qputenv("TMPDIR", pasta.path().toUtf8());
        contexto.database().Attach(sessao);
        // A failure the host reports becomes a non-fatal test failure with its text, and the test
        // goes on.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        server.addResult("FROM NORVA_FIS\\.EMPRESA E WHERE",
            { { "CEDENTE", FieldType::String }, { "CGC", FieldType::String },
                { "ENDERECO", FieldType::String }, { "CEP", FieldType::String },
                { "BAIRRO", FieldType::String }, { "CIDADE", FieldType::String },
                { "UF", FieldType::String } },
            { { "Frigorífico Boa Esperança Ltda", "12.345.678/0001-95", "Rod. SP 215, km 3", "13560-970",
                "Distrito Industrial", "São Carlos", "SP" } });
        server.addResult("FROM NORVA.CONFIG_NORVA", { { "VALOR", FieldType::String } }, {});
        server.addHandler("FROM TITULO_SELECIONADO", [this](Call&) { return umaLinha(titulo); });
        server.addHandler("^SELECT T\\.\\* FROM", [this](Call&) { return linhas(titulos); });
        // One row for a title found in armazenados and no row otherwise, so clearing that map
        // makes the titles count as missing.
        server.addHandler("^SELECT 1 FROM NORVA_FIN\\.TITULO_RECEBER_BOLETO", [this](Call& c) {
            return Answer::result({ { "1", FieldType::Float } },
                armazenados.count(c.value("SEQUENCIAL_TITULO_RECEBER").toDouble())
                    ? std::vector<Row> { { 1.0 } }
                    : std::vector<Row> {});
        });
        server.addHandler(
            "FROM NORVA_FIN\\.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER", [this](Call& c) {
                std::vector<Row> r;
                const auto it = armazenados.find(c.value("SEQUENCIAL_TITULO_RECEBER").toDouble());
                if (it != armazenados.end())
                    r.push_back({ it->second, QStringLiteral("guardado-%1.pdf").arg(it->first) });
                return Answer::result(
                    { { "BOLETO_IMPRESSO", FieldType::Blob }, { "NOME_ARQUIVO", FieldType::String } }, r);
            });
        server.addHandler("^INSERT INTO NORVA_FIN\\.TITULO_RECEBER_BOLETO", [this](Call& c) {
            // The title number is pushed first because the next line takes its key from back(). A
            // title stored twice appears twice in gravados, while armazenados keeps only the later
            // PDF.
            gravados.push_back(c.value("SEQUENCIAL_TITULO_RECEBER").toDouble());
            armazenados[gravados.back()] = c.value("BOLETO_IMPRESSO").toByteArray();
            return Answer::affected(1);
        });
        server.addAffected("^UPDATE NORVA_FIN\\.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO", 1);
        server.addResult(
            "FROM NORVA_RH\\.FUNCIONARIO", { { "MODO_EMISSAO_DOCUMENTO_EDOC", FieldType::String } }, {});
        // The columns are declared but there is no row: by default the account has no homologation
        // record, and the count below depends on divergencias alone.
        server.addHandler("FROM NORVA_FIN\\.HOMOLOGACAO_BOLETO", [this](Call&) {
            return Answer::result(
                { { "ID_HOMOLOGACAO_BOLETO", FieldType::Float }, { "HOMOLOGADO", FieldType::String },
                    { "CHAVE_BOLETO", FieldType::String }, { "VERSAO_CHAVE_BOLETO", FieldType::String } },
                {});
        });
        server.addAffected("^DELETE FROM NORVA_FIN\\.DIVERGENCIA", 0);
        server.addHandler("COUNT\\(1\\) QUANTIDADE FROM NORVA_FIN\\.DIVERGENCIA", [this](Call&) {
            return Answer::result({ { "QUANTIDADE", FieldType::Float } }, { { divergencias } });
        });
        server.addResult("^SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(10, 0)) } });
        server.addHandler("FROM NORVA_FIN\\.BANCO B, NORVA_FIN\\.CONTA_CORRENTE CC", [this](Call& c) {
            // A wrong account is recorded as a test failure, yet the row is still answered. 77 is
            // the title's SEQ_CONTA_CORRENTE_DEFAULT, used while the correspondent account is
            // null.
            EXPECT_EQ(c.value("SEQUENCIAL_CONTA_CORRENTE").toDouble(), 77);
            return umaLinha(observacao);
        });
        server.addHandler(
            "FROM NORVA_FIN\\.PARAMETROS_COBRANCA", [this](Call&) { return umaLinha(cobranca); });
        server.addHandler(
            "FROM NORVA_FIN\\.PARAMETROS WHERE", [this](Call&) { return umaLinha(financeiro); });
        server.addHandler("FROM NORVA_VEN\\.PARAMETROS WHERE", [this](Call&) { return umaLinha(vendas); });
        server.addResult("FROM NORVA_FIN\\.CONTA_CORRENTE CC, NORVA_FIN\\.AGENCIA A",
            { { "CODIGO_AGENCIA_DEFAULT", FieldType::String },
                { "DIGITO_AGENCIA_DEFAULT", FieldType::String },
                { "CODIGO_AGENCIA_CORRESPONDENTE", FieldType::String },
                { "DIGITO_AGENCIA_CORRESPONDENTE", FieldType::String },
                { "NUMERO_CONTA_CORRESPONDENTE", FieldType::String },
                { "DIGITO_CONTA_CORRESPONDENTE", FieldType::String },
                { "POSTO_AGENCIA", FieldType::String } },
            { { "1234", "5", "0987", "1", "55443", "2", "12" } });
        // The range check of the slip-number range: exhausted on request.
        server.addHandler("PRG# 4405", [this](Call&) {
            // The current number is 100. With the range end at 9000 there is room left;
            // faixaEsgotada lowers the end to 100, which the current number has already reached.
            return umaLinha({ { "TIPO_NUMERACAO_BOLETO", "B" }, { "NUMERO_BOLETO", 100.0 },
                { "NOME_BANCO", "Banco" }, { "NOME_CONTA", "123-4(Cobrança)" }, { "NOSSO_NUMERO_INI", 1.0 },
                { "NOSSO_NUMERO_FIM", faixaEsgotada ? 100.0 : 9000.0 }, { "FLAG_MENSAGEM", 0.0 },
                { "QUANTIDADE_RESTA_MSG", 0.0 } });
        });
        server.addHandler("GERANOSSONUMERO", [this](Call&) {
            ++numerosSorteados;
            return Answer::affected(1);
        });
        server.addHandler("SELECT NUMERO_TITULO_BANCO FROM NORVA_FIN.TITULO_RECEBER", [this](Call&) {
            return Answer::result({ { "NUMERO_TITULO_BANCO", FieldType::String } }, { { numeroBanco } });
        });
        // The correspondent columns are nulls of type double, so they stay Float columns as a
        // filled number would. The title number and numeroBanco are both 4711; a test that has to
        // tell them apart changes one of them.
        titulo = QVariantMap {
            { "SEQUENCIAL_TITULO_RECEBER", 4711.0 },
            { "CODIGO_BANCO", 237.0 },
            { "BANCO_CORRESPONDENTE", QVariant(QMetaType(QMetaType::Double)) },
            { "SEQ_CONTA_CORRESPONDENTE", QVariant(QMetaType(QMetaType::Double)) },
            { "SEQ_CONTA_CORRENTE_DEFAULT", 77.0 },
            { "EMPRESA_LOCAL", 1.0 },
            { "ID_ESPECIE_COBRANCA", 3.0 },
            { "UTILIZA_COBREBEMX", "0" },
            { "LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO" },
            { "CIDADE", "Araraquara" },
            { "UF", "SP" },
            { "DATA_VENCIMENTO", QDate(2027, 1, 31) },
            { "DATA_EMISSAO", QDate(2026, 12, 28) },
            { "NUMERO_TITULO", "1501/1" },
            { "CODIGO_CEDENTE", "1234567" },
            { "DIGITO_CEDENTE", "8" },
            { "CODIGO_EMPRESA_BANCO", "998877" },
            { "IDENTIFICACAO_EMPRESA_COBRANCA", "0000120004567891" },
            { "CONTA_CORRENTE_DEFAULT", "12345" },
            { "DIGITO_CONTA_CORRENTE_DEFAULT", "6" },
            { "CARTEIRA", "09" },
            { "CARTEIRA_IMPRESSAO", QVariant() },
            { "COBRANCA_REGISTRADA", "1" },
            { "TIPO_COBRANCA_CARTEIRA", "0" },
            { "VALOR", 1234.56 },
            { "VALOR_DESCONTO", 12.35 },
            { "DATA_DESCONTO", QDate(2027, 1, 20) },
            { "MORA_DIARIA", 1.5 },
            { "MULTA", "2" },
            { "VALOR_MULTA", 24.69 },
            { "DESCONTO_ABATIMENTO", 10.0 },
            { "DIAS_PROTESTO", "5" },
            { "NOME_CLIENTE", "Açougue Dois Irmãos" },
            { "TIPO_INSCRICAO", "J" },
            { "CNPJ_CLIENTE", "98765432000110" },
            { "ENDERECO", "Rua das Palmeiras, 120" },
            { "CEP", "14800000" },
            { "BAIRRO", "Centro" },
            { "CODIGO_CLIENTE", "3301" },
            { "CODIGO_REPRESENTANTE", "17" },
            { "CODIGO_CLIENTE_REPRESENTANTE", "3301/17" },
            { "NOTA_SAIDA", 1501.0 },
            { "IMPRIME_SACADOR_AVALISTA", "0" },
            { "SACADOR_AVALISTA", "Frigorífico Boa Esperança" },
            { "SACADOR_AVALISTA_CNPJ", "12.345.678/0001-95" },
            { "ESPECIE_BOLETO", "DM " },
        };
        form = std::make_unique<TF_eDocImpressaoBoleto>(nullptr);
    }
    ~FixtureBoleto() override
    {
        // The form goes while TMPDIR still points to pasta; left to member destruction, it would
        // go after the variable was put back.
        form.reset();
        qputenv("TMPDIR", tmpAnterior);
    }

    void abreTitulo()
    {
        // The query is closed before its text is replaced, so the method can be called again after
        // a test changes titulo; Open then fetches the row anew.
        form->Q_Impressao_Boleto_Laser.Close();
        form->Q_Impressao_Boleto_Laser.SQL().Clear();
        form->Q_Impressao_Boleto_Laser.SQL().Add("SELECT * FROM TITULO_SELECIONADO");
        form->Q_Impressao_Boleto_Laser.Open();
        form->AbreParametrosEmpresa(1, 1);
    }

    // Fills and numbers the title; the properties the slip component received, by name.
    QMap<QString, QString> preenche()
    {
        // The component's log keeps growing over the fixture's life. Remembering its size here
        // limits the result to the calls of this fill, so preenche can be called more than once in
        // a test.
        const std::size_t antes = fiscalServer.log().size();
        abreTitulo();
        form->PreencheTituloBoleto();
        form->NumeraTituloBoleto();
        QMap<QString, QString> p;
        const auto& log = fiscalServer.log();
        // Only Set calls count, and a property set twice keeps its last value because the later
        // entry overwrites the earlier one.
        for (std::size_t i = antes; i < log.size(); ++i)
            if (log[i].type == fiscal::scripted::Call::Type::Set)
                p[log[i].operation] = log[i].fields.value(0).value;
        return p;
    }
};

} // namespace boleto_teste
