/*
 * Runs the slip inclusion and the PDF retrieval from end to end against an HTTP server on this
 * machine and a scripted database. The fake API records each request and answers from a map of
 * known ids and from queues of replies, while the fixture's SQL handlers turn the statements into
 * plain vectors and maps that stand for the tables and the log. A test fills the title dataset and
 * the replies, calls the routine, and then compares requests, stored rows, log entries, panel text
 * and dialogs. The clock is fixed, so file names and certificate deadlines do not depend on the
 * day of the run. The last test covers the observation's text rules with no server at all.
 */
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>

#include <QCoreApplication>
#include <QFile>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "framework/ModuleContext.h"
#include "integrations/api/U_PlugBoleto.h"
#include "integrations/api/tests/Fixture.h"
#include "platform/core/ModuleError.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/LacoServidor.h"

#include <gtest/gtest.h>

namespace {

using api_teste::Fabrica;
using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// The slip API: answers the query by the id asked for (an id it knows answers its situation) and the
// inclusions, in order, from a queue (status and body).
class ApiBoletos {
public:
    struct Pedido {
        std::string metodo;
        std::string caminho;
        std::string corpo;
        httplib::Headers cabecalhos;
    };
    // The tests fill this map and the queues before calling the code under test; the handlers read
    // them under m_mutex, as they run on the server's side.
    std::map<std::string, std::string> conhecidos; // id -> situation
    std::deque<std::pair<int, std::string>> inclusoes;
    std::deque<std::pair<int, std::string>> impressoes; // replies of the PDF requests
    // The bytes 80 and ff are not valid UTF-8 here, so a PDF that passed through a text conversion
    // on its way to the row would no longer compare equal.
    std::string pdf = "%PDF-1.4 boleto\n\x80\xff fim";

    ApiBoletos()
    {
        m_server.Get("/api/v1/boletos", [this](const httplib::Request& r, httplib::Response& s) {
            // guarda takes m_mutex itself and the mutex is not recursive, so it has to run before
            // the lock below; the other way round the handler would deadlock.
            guarda(r);
            const std::string id = r.get_param_value("IdIntegracao");
            const std::lock_guard trava(m_mutex);
            // An unknown id is not an HTTP error: the reply is a success whose _dados list is
            // empty, and the caller has to tell the two apart by the list.
            const auto it = conhecidos.find(id);
            s.set_content(it == conhecidos.end() ? std::string(R"({"_status":"sucesso","_dados":[]})")
                                                 : R"({"_status":"sucesso","_dados":[{"idintegracao":")" + id
                        + R"(","situacao":")" + it->second + R"("}]})",
                "application/json");
        });
        m_server.Post("/api/v1/boletos/lote", [this](const httplib::Request& r, httplib::Response& s) {
            guarda(r);
            const std::lock_guard trava(m_mutex);
            // A request beyond the replies queued gets a 500, so one inclusion too many turns into
            // an error and cannot pass unnoticed as a success.
            if (inclusoes.empty()) {
                s.status = 500;
                return;
            }
            s.status = inclusoes.front().first;
            s.set_content(inclusoes.front().second, "application/json");
            inclusoes.pop_front();
        });
        m_server.Post(
            "/api/v1/boletos/impressao/lote", [this](const httplib::Request& r, httplib::Response& s) {
                guarda(r);
                const std::lock_guard trava(m_mutex);
                if (impressoes.empty()) {
                    s.status = 500;
                    return;
                }
                s.status = impressoes.front().first;
                s.set_content(impressoes.front().second, "application/json");
                impressoes.pop_front();
            });
        // Any protocol gets the same PDF; the recorded path is what shows which protocol was asked
        // for.
        m_server.Get(R"(/api/v1/boletos/impressao/lote/(\w+))",
            [this](const httplib::Request& r, httplib::Response& s) {
                guarda(r);
                s.set_content(pdf, "application/pdf");
            });
        m_server.Post(
            "/api/v1/boletos/descarta/lote", [this](const httplib::Request& r, httplib::Response& s) {
                guarda(r);
                s.set_content(R"({"_status":"sucesso"})", "application/json");
            });
        // The system picks a free port, so parallel runs do not collide. The loop starts after
        // this, once the routes exist and url() has a port to give.
        m_porta = m_server.bind_to_any_port("127.0.0.1");
        m_laco.emplace(m_server);
    }
    // The loop works on m_server, whose handlers use the mutex and the request list, so it is
    // ended before those members are destroyed.
    ~ApiBoletos() { m_laco.reset(); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_porta); }
    std::vector<Pedido> pedidos() const
    {
        // The copy is made under the lock, so a test can index the result freely while the server
        // is still up.
        const std::lock_guard trava(m_mutex);
        return m_pedidos;
    }

private:
    void guarda(const httplib::Request& r)
    {
        const std::lock_guard trava(m_mutex);
        m_pedidos.push_back({ r.method, r.path, r.body, r.headers });
    }
    httplib::Server m_server;
    // Mutable because pedidos() is const and still has to lock.
    mutable std::mutex m_mutex;
    std::vector<Pedido> m_pedidos;
    int m_porta = 0;
    std::optional<test::LacoServidor> m_laco;
};

QString textoPainel(const ui::RichEdit& painel)
{
    QStringList linhas;
    for (int i = 0; i < painel.LineCount(); ++i)
        linhas << painel.Line(i);
    return linhas.join(QLatin1Char('\n'));
}

std::string sucesso(const std::string& id)
{
    return R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":")" + id
        + R"(","situacao":"SALVO"}],"_falha":[]}})";
}

std::string falha(const std::string& id)
{
    const std::string campo = id.empty() ? std::string() : R"("idintegracao":")" + id + R"(",)";
    return R"({"_status":"erro","_dados":{"_sucesso":[],"_falha":[{)" + campo
        + R"("_erro":{"erros":{"SacadoCPFCNPJ":"CPF inv\u00e1lido"}}}]}})";
}

// A log entry as the financial package received it.
struct Log {
    double titulo;
    QString envio;
    QString retorno;
    QString resultado;
    QString mensagem;
};

class PlugBoleto : public ::testing::Test {
protected:
    // The connection, the context's factory and the handlers all refer to this server, so it is
    // declared first and destroyed last.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    // Today is 10 May 2024 for the code under test: the date goes into the PDF's name and is the
    // base for counting the certificate's days.
    ui::FixedClock relogio { QDateTime(QDate(2024, 5, 10), QTime(9, 0)) };
    ui::ScriptedHost dialogos;
    ApiBoletos api;
    db::MemoryDataset titulos;
    db::Query cobranca { QString::fromLatin1(kDataBase) };
    // titulo() leaves DIAS_PROTESTO null, so the last placeholder yields no text and the message
    // comes down to one sentence.
    QString observacao = QStringLiteral("Multa de R$ <valor_multa> após o vencimento. <dias protesto>");
    std::vector<Log> logs;
    std::map<double, QString> ids; // title -> the id stored
    std::vector<double> limpos;
    std::vector<QString> descartados;
    struct Slip {
        double id;
        double titulo;
        QString nome;
        QByteArray pdf;
        QString origem;
        QString justificativa;
    };
    std::vector<Slip> slips;
    // Numbers the sequence hands out; it starts above the 400 that the tests give to an older
    // slip, so new and old rows cannot be confused.
    double proximoSlip = 500;
    bool insertFalha = false;

    PlugBoleto()
    {
        qputenv("NORVA_NET_TIMEOUT", "2");
        // Both addresses lead to the fake API. They are set here, before any test body runs, and a
        // test that needs another address overrides the variable afterwards.
        qputenv("NORVA_PLUGBOLETO_URL", api.url().toUtf8());
        qputenv("NORVA_PLUGBOLETO_PDF_URL", api.url().toUtf8());
        qputenv("NORVA_PLUGBOLETO_CNPJ_SH", "11222333000181");
        qputenv("NORVA_PLUGBOLETO_TOKEN_SH", "0123456789abcdef0123456789abcdef");
        qputenv("NORVA_PLUGBOLETO_CNPJ_CEDENTE", "44555666000199");
        dialogos.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        contexto.database().Attach(sessao);
        server.addHandler("^SELECT OBSERVACAO_BOLETO", [this](Call&) {
            return Answer::result({ { "OBSERVACAO_BOLETO", FieldType::Memo } }, { { observacao } });
        });
        server.addResult("^SELECT TIPO_REMESSA FROM NORVA_FIN.CONTA_CORRENTE",
            { { "TIPO_REMESSA", FieldType::String } }, { { "API" } });
        // The general UPDATE pattern registered further down matches this statement too, so this
        // narrower one comes first; a discarded id then lands in descartados and not in limpos.
        server.addHandler(
            "^UPDATE NORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE", [this](Call& c) {
                descartados.push_back(c.value("ID_INTEGRACAO_PLUGBOLETO").toString());
                return Answer::affected(1);
            });
        server.addHandler("SQ_TITULO_RECEBER_BOLETO.NEXTVAL", [this](Call&) {
            return Answer::result({ { "NEXTVAL", FieldType::Float } }, { { proximoSlip++ } });
        });
        server.addHandler("^INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO", [this](Call& c) {
            // Failing before the push leaves slips as it was, like a database that rejects the
            // row.
            if (insertFalha)
                return Answer::failure("ORA-01400: não é possível inserir NULL");
            slips.push_back({ c.value("ID_TITULO_RECEBER_BOLETO").toDouble(),
                c.value("SEQUENCIAL_TITULO_RECEBER").toDouble(), c.value("NOME_ARQUIVO").toString(),
                c.value("BOLETO_IMPRESSO").toByteArray(), c.value("ORIGEM").toString(),
                c.value("JUSTIFICATIVA").toString() });
            return Answer::affected(1);
        });
        // Removes the title's other slips and keeps the one just inserted: with rows 400 and 500
        // for title 11 and 500 as the new id, 400 goes. The number erased is answered as the rows
        // affected.
        server.addHandler("^DELETE FROM NORVA_FIN.TITULO_RECEBER_BOLETO", [this](Call& c) {
            const double titulo = c.value("SEQUENCIAL_TITULO_RECEBER").toDouble();
            const double novo = c.value("ID_TITULO_RECEBER_BOLETO").toDouble();
            return Answer::affected(
                int(std::erase_if(slips, [&](const Slip& b) { return b.titulo == titulo && b.id != novo; })));
        });
        server.addHandler("^UPDATE NORVA_FIN.TITULO_RECEBER", [this](Call& c) {
            const double titulo = c.value("SEQUENCIAL_TITULO_RECEBER").toDouble();
            const QString id = c.value("ID_INTEGRACAO_PLUGBOLETO").toString();
            // One statement both stores and clears the id, so an empty or NULL parameter counts as
            // a clearing and anything else as the id now held by the title.
            if (id.isEmpty())
                limpos.push_back(titulo);
            else
                ids[titulo] = id;
            return Answer::affected(1);
        });
        server.addHandler("pkg_historico_plugboleto.inserir_log", [this](Call& c) {
            logs.push_back({ c.value("p_sequencial_titulo_receber").toDouble(), c.value("p_json").toString(),
                c.value("p_json_retorno").toString(), c.value("p_resultado").toString(),
                c.value("p_mensagem").toString() });
            return Answer::affected(1);
        });
        cobranca.SQL().Add(QStringLiteral("SELECT OBSERVACAO_BOLETO FROM NORVA_FIN.PARAMETRO_COBRANCA"));

        // A small part of the columns that the slip's mapping knows; the others go out with their
        // empty values.
        for (const auto& [nome, tipo] : std::vector<std::pair<const char*, FieldType>> {
                 { "SEQUENCIAL_TITULO_RECEBER", FieldType::Float },
                 { "ID_INTEGRACAO_PLUGBOLETO", FieldType::String },
                 { "NUMERO_TITULO_BANCO", FieldType::String },
                 { "SEQ_CONTA_CORRENTE_DEFAULT", FieldType::Float },
                 { "DESCONTO_ABATIMENTO", FieldType::Float }, { "VALOR_MULTA", FieldType::Float },
                 { "DIAS_PROTESTO", FieldType::Float }, { "VALOR", FieldType::Float },
                 { "certificado_boleto_dias_aviso", FieldType::Integer },
                 { "certificado_boleto_vencimento", FieldType::DateTime },
                 { "conta_homologada", FieldType::String }, { "NOME_CLIENTE", FieldType::String },
                 { "TIPO_IMPRESSAO_PLUGBOLETO", FieldType::Integer } })
            titulos.AddField(QLatin1String(nome), tipo, 60);
        titulos.CreateDataSet();
    }
    // The environment belongs to the whole process, so values left behind would reach tests that
    // run later.
    ~PlugBoleto() override
    {
        for (const char* v : { "NORVA_NET_TIMEOUT", "NORVA_PLUGBOLETO_URL", "NORVA_PLUGBOLETO_PDF_URL",
                 "NORVA_PLUGBOLETO_CNPJ_SH", "NORVA_PLUGBOLETO_TOKEN_SH", "NORVA_PLUGBOLETO_CNPJ_CEDENTE" })
            qunsetenv(v);
    }

    // Appends a title that passes the certificate check quietly: on 10 May the expiry of 31
    // December is 235 days away, far beyond the 10 warning days. The abatement and the protest
    // days stay null. The new row remains current after Post, so a test can call Edit right away
    // to change it.
    void titulo(double sequencial, const QString& id, const QString& nossoNumero)
    {
        titulos.Append();
        titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(sequencial);
        titulos.FieldByName("ID_INTEGRACAO_PLUGBOLETO")->SetAsString(id);
        titulos.FieldByName("NUMERO_TITULO_BANCO")->SetAsString(nossoNumero);
        titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->SetAsFloat(31);
        titulos.FieldByName("VALOR_MULTA")->SetAsFloat(2.5);
        titulos.FieldByName("VALOR")->SetAsFloat(1234.5);
        titulos.FieldByName("certificado_boleto_dias_aviso")->SetAsInteger(10);
        titulos.FieldByName("certificado_boleto_vencimento")
            ->SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime()));
        titulos.FieldByName("conta_homologada")->SetAsString("1");
        titulos.FieldByName("NOME_CLIENTE")->SetAsString(QStringLiteral("ÁGUA BOA"));
        titulos.FieldByName("TIPO_IMPRESSAO_PLUGBOLETO")->SetAsInteger(0);
        titulos.Post();
    }

    // Counts every POST, whatever its route, so the number means inclusions just in a test that
    // asks for no PDF and discards nothing.
    int inclusoes() const
    {
        int n = 0;
        for (const auto& p : api.pedidos())
            n += p.metodo == "POST";
        return n;
    }
};

// The loop over the fake API: a slip the API knows is skipped with no request and no log entry; one
// it no longer knows is cleared and sent again; a success and a failure with an id store the id; a
// failure without one is reported.
TEST_F(PlugBoleto, IncludesEachTitleThatHasNoSlipAtTheApi)
{
    api.conhecidos["id-conhecido"] = "EMITIDO";
    titulo(1, "id-conhecido", "0001");
    titulo(2, "id-perdido", "0002");
    titulo(3, "", "0003");
    titulo(4, "", "0004");
    // Three replies for four titles: title 1 sends no inclusion, so titles 2, 3 and 4 take them in
    // that order.
    api.inclusoes = { { 200, sucesso("id-2") }, { 200, falha("id-3") }, { 200, falha("") } };
    ui::Form form(nullptr);
    ui::RichEdit painel(&form, "Log");

    IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, &painel);

    EXPECT_EQ(inclusoes(), 3);
    EXPECT_EQ(limpos, std::vector<double> { 2 });
    // Title 4 is not in the map because its failure came without an id, while title 3 keeps the id
    // of its failed slip.
    EXPECT_EQ(ids, (std::map<double, QString> { { 2, "id-2" }, { 3, "id-3" } }));
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].titulo, 2);
    EXPECT_EQ(logs[0].resultado, "Sucesso");
    EXPECT_EQ(logs[0].mensagem, QStringLiteral("Boleto com título nosso número 0002 foi incluído."));
    EXPECT_EQ(logs[1].resultado, "Erro");
    EXPECT_EQ(logs[1].mensagem, QStringLiteral(R"("SacadoCPFCNPJ":"CPF inválido")"));
    EXPECT_EQ(logs[2].titulo, 4);
    // The logged text must not carry the token; its first sixteen characters are enough to
    // recognise it.
    EXPECT_FALSE(logs[0].envio.contains("0123456789abcdef")) << logs[0].envio.toStdString();

    // Every request carries the headers; the body is one slip as an array, its texts unescaped.
    const ApiBoletos::Pedido envio = api.pedidos()[2];
    // Index 2 is the inclusion of title 2: the queries for titles 1 and 2 come before it, and
    // titles without an id make no query.
    EXPECT_EQ(envio.cabecalhos.find("token-sh")->second, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(envio.cabecalhos.find("cnpj-sh")->second, "11222333000181");
    EXPECT_EQ(envio.cabecalhos.find("cnpj-cedente")->second, "44555666000199");
    const net::json::Value corpo = net::json::read(QByteArray::fromStdString(envio.corpo));
    ASSERT_EQ(corpo.size(), 1);
    EXPECT_EQ(corpo.at(0)["SacadoNome"].text(), QStringLiteral("AGUA BOA"));
    EXPECT_EQ(corpo.at(0)["TituloValor"].text(), QStringLiteral("1.234,50"));
    // The fine of 2.5 is written as 2,50 and "após" loses its accent, as the observation's lines
    // are cleaned before they are sent.
    EXPECT_EQ(corpo.at(0)["TituloMensagem01"].text(), QStringLiteral("Multa de R$ 2,50 apos o vencimento."));
    // The protest sentence came out empty, so there is no second message, not even an empty one.
    EXPECT_EQ(corpo.at(0).find("TituloMensagem02"), nullptr);

    // Two titles failed but one error line appears: the failure that brought an id is stored and
    // logged without a line of its own. The error stands above the success of title 2, although
    // that title was sent first.
    EXPECT_EQ(textoPainel(painel),
        QStringLiteral("Ocorreu um erro:\"SacadoCPFCNPJ\":\"CPF inválido\"\n"
                       "Boleto com título nosso número 0002 foi incluído."));
}

// 400 and 403 are reported per title and the loop goes on: in the panel, or as a warning each when
// there is none.
TEST_F(PlugBoleto, RefusedTitlesAreReportedAndTheLoopGoesOn)
{
    for (const bool comPainel : { true, false }) {
        SCOPED_TRACE(comPainel ? "panel" : "no panel");
        // Both rounds share one fixture, so the titles and the log of the first are dropped;
        // otherwise the second would send four titles and find old entries.
        titulos.EmptyTable();
        logs.clear();
        titulo(5, "", "0005");
        titulo(6, "", "0006");
        // The status alone picks the text: 400 speaks of required fields, 403 of an invalid bank,
        // account or check digit.
        api.inclusoes = { { 400, R"({"_status":"erro"})" }, { 403, "" } };
        ui::Form form(nullptr);
        ui::RichEdit painel(&form, "Log");
        if (!comPainel) {
            // Registered before the call and in title order. In the round with a panel nothing is
            // expected, so a dialog there would be reported through onFailure.
            dialogos.expectMessage(
                QStringLiteral(" Boleto 0005 não Gerado, Verifique os campos Cedente Conta Número, "
                               "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios."),
                ui::mrOk, ui::mtWarning);
            dialogos.expectMessage(
                QStringLiteral(" Boleto 0006 não Gerado, Número do Banco, Conta e/ou Dígito "
                               "Verificador Inválidos. "),
                ui::mrOk, ui::mtWarning);
        }
        IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, comPainel ? &painel : nullptr);
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0].resultado, "Erro");
        EXPECT_EQ(logs[1].resultado, "Erro");
        if (comPainel) {
            EXPECT_EQ(textoPainel(painel),
                QStringLiteral("Boleto com título nosso número 0005 não foi incluído. \n"
                               "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                               "Convenio Número. Campos Obrigatórios. \n"
                               "Boleto com título nosso número 0006 não foi incluído. \n"
                               "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "));
        }
        dialogos.verify();
    }
}

// The certificate: a missing column or an expired certificate stops before anything is sent; one
// that expires within the warning days warns and the inclusion goes on.
TEST_F(PlugBoleto, CertificateStopsOrWarns)
{
    titulo(7, "", "0007");
    titulos.Edit();
    // One day before the fixed clock, the nearest date that counts as expired.
    titulos.FieldByName("certificado_boleto_vencimento")
        ->SetAsDateTime(QDateTime(QDate(2024, 5, 9), QTime()));
    titulos.Post();
    // Caught by hand so that the text can be compared; a call that returns normally is reported by
    // the line after it.
    try {
        IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, nullptr);
        ADD_FAILURE() << "an expired certificate went on";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            QStringLiteral(
                "O Certificado está Vencido desde 09/05/2024! É necessário atualizá-lo na Plataforma "
                "PlugBoleto e também nos Parâmetros de Cobrança! "));
    }
    // Not even a query goes out: the check comes before the first request.
    EXPECT_TRUE(api.pedidos().empty());

    titulos.Edit();
    // From 10 to 15 May there are 5 days, within the title's 10 warning days, hence the "Faltam 5
    // dias" below.
    titulos.FieldByName("certificado_boleto_vencimento")
        ->SetAsDateTime(QDateTime(QDate(2024, 5, 15), QTime()));
    titulos.Post();
    api.inclusoes = { { 200, sucesso("id-7") } };
    dialogos.expectMessage(
        QStringLiteral("Faltam 5 dias para o vencimento do Certificado! É necessário atualizá-lo "
                       "na Plataforma PlugBoleto e também nos Parâmetros de Cobrança antes do "
                       "vencimento que é 15/05/2024 !"),
        ui::mrOk, ui::mtWarning);
    IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, nullptr);
    EXPECT_EQ(ids[7], "id-7");
    dialogos.verify();

    // Has neither certificate column nor any row; the check is called directly, since it must
    // throw before the inclusion's other needs matter.
    db::MemoryDataset semColuna;
    semColuna.AddField("SEQUENCIAL_TITULO_RECEBER", FieldType::Float);
    semColuna.CreateDataSet();
    EXPECT_THROW(VerificaCertificadoBoleto(semColuna), core::ModuleError);
}

// The token goes only over https or to this machine.
TEST_F(PlugBoleto, PlainHttpElsewhereIsRefusedBeforeSending)
{
    qputenv("NORVA_PLUGBOLETO_URL", "http://boletos.example.com");
    // With no id there is no query first, so the inclusion is the request that gets refused.
    titulo(8, "", "0008");
    try {
        IncluiBoletosPlugBoleto(nullptr, titulos, cobranca, nullptr);
        ADD_FAILURE() << "sent over plain http";
    } catch (const core::ModuleError& e) {
        EXPECT_TRUE(e.text().contains("não tem endereço seguro (https)")) << e.text().toStdString();
    }
    // The refusal reaches the caller and the log alike, and no id is stored for a slip that was
    // never sent.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].resultado, "Erro");
    EXPECT_TRUE(ids.empty());
}

std::string protocolo(const std::string& p)
{
    return R"({"_status":"sucesso","_dados":{"situacao":"PROCESSADO","protocolo":")" + p + R"("}})";
}

// The PDF flow: a title without id is passed over; a stored slip carries its origin letter and
// name; "E-DOC" leaves only the newest slip of a title (insert, then delete the older rows, in one
// transaction), "TITULOS_RECEBER" adds one; the PDF's bytes go straight into the row.
TEST_F(PlugBoleto, StoresEachTitlesPdfWithItsOrigin)
{
    // The id is numeric because the PDF request lists it without quotes, as in "Boletos":[55].
    api.conhecidos["55"] = "REGISTRADO";
    titulo(11, "55", "0011");
    titulos.Append();
    titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(12);
    titulos.Post();
    slips.push_back({ 400, 11, "pb_antigo.pdf", "velho", "A", "" });
    // One reply for each of the two runs below; each run asks for the PDF of title 11 alone, as
    // title 12 has no id.
    api.impressoes = { { 200, protocolo("P1") }, { 200, protocolo("P2") } };
    ui::Form form(nullptr);
    ui::RichEdit painel(&form, "Log");

    ProcessaBoletosPlugBoleto(nullptr, titulos, "GESTAO_VENDAS", &painel, "faturamento", "E-DOC");
    ASSERT_EQ(slips.size(), 1u);
    // The new row took 500 from the sequence and the old 400 is gone, so the deletion spared the
    // row just inserted.
    EXPECT_EQ(slips[0].id, 500);
    EXPECT_EQ(slips[0].nome, "pb_10-05-2024_55.pdf");
    EXPECT_EQ(slips[0].pdf, QByteArray::fromStdString(api.pdf));
    EXPECT_EQ(slips[0].origem, "A");
    EXPECT_EQ(slips[0].justificativa, "faturamento");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].titulo, 11);
    EXPECT_EQ(logs[0].resultado, "Sucesso");
    // For the PDF flow the log keeps the address of the query as what was sent, not the body of
    // the PDF request.
    EXPECT_EQ(logs[0].envio, api.url() + "/api/v1/boletos?IdIntegracao=55");
    const auto pedidos = api.pedidos();
    // Query, PDF request and download, in this order; the protocol P1 from the second reply
    // becomes the end of the third request's path.
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(pedidos[1].corpo, R"({"TipoImpressao":0,"Boletos":[55]})");
    EXPECT_EQ(pedidos[2].caminho, "/api/v1/boletos/impressao/lote/P1");

    ProcessaBoletosPlugBoleto(nullptr, titulos, "OUTRA", &painel, "faturamento", "TITULOS_RECEBER");
    // Slip 500 stays and a second one joins it. This origin name has no letter, and the
    // justification stays empty although one was passed.
    ASSERT_EQ(slips.size(), 2u);
    EXPECT_EQ(slips[1].origem, QString());
    EXPECT_EQ(slips[1].justificativa, QString());
    // A stored PDF writes nothing to the panel; its trace is the log entry.
    EXPECT_EQ(painel.LineCount(), 0);
    // No file is left in the program's folder.
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + "/pb_10-05-2024_55.pdf"));
}

// What the API answers for a slip: each outcome with its log entry; only a processed slip is
// downloaded and stored, and a failed insert keeps the stored slip.
TEST_F(PlugBoleto, EachOutcomeOfThePdfRequestHasItsLogEntry)
{
    struct Caso {
        const char* nome;
        bool conhecido;
        std::pair<int, std::string> impressao;
        bool insertFalha;
        const char* resultado;
        const char* mensagem;
        bool descartado;
    };
    // The comparison is exact, letter case included: outcomes told by the slip's situation, or by
    // its absence at the API, are logged as "erro", while failures of the reply, the server or the
    // database are logged as "Erro".
    const Caso casos[] = {
        { "unknown at the API", false, {}, false, "erro", "Boleto não encontrado na API", false },
        { "failed slip discarded", true, { 200, R"({"_dados":{"situacao":"FALHA"}})" }, false, "erro",
            "Boleto em situação de Falha", true },
        { "still processing, not downloaded", true, { 200, R"({"_dados":{"situacao":"PROCESSANDO"}})" },
            false, "erro", "Impressão em processamento", false },
        { "reply without _dados", true, { 200, R"({"_status":"erro"})" }, false, "Erro",
            "Atenção boleto não processado! Objeto _dados não encontrado", false },
        { "malformed reply", true, { 200, "{nao e json" }, false, "Erro", "", false },
        { "server error", true, { 500, "quebrou" }, false, "Erro", "", false },
        { "failed insert", true, { 200, protocolo("P9") }, true, "Erro",
            "ORA-01400: não é possível inserir NULL", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        titulos.EmptyTable();
        logs.clear();
        descartados.clear();
        // Each case starts with one old slip, so the checks at the end can show that no outcome
        // but a successful insert removes it.
        slips = { { 400, 13, "pb_antigo.pdf", "velho", "A", "" } };
        api.conhecidos.clear();
        if (c.conhecido)
            api.conhecidos["77"] = "REGISTRADO";
        // Replaces the whole queue, so a reply that one case did not use cannot reach the next.
        api.impressoes = { c.impressao };
        insertFalha = c.insertFalha;
        titulo(13, "77", "0013");
        ui::Form form(nullptr);
        ui::RichEdit painel(&form, "Log");
        ProcessaBoletosPlugBoleto(nullptr, titulos, "GESTAO_VENDAS", &painel, "", "E-DOC");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].resultado, c.resultado);
        // A case without a text of its own asks just that the log carries some message, since the
        // wording then comes from the parser or from the HTTP status.
        if (*c.mensagem)
            EXPECT_EQ(logs[0].mensagem, QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(logs[0].mensagem.isEmpty());
        // Filled by the UPDATE that clears the id in the titles, so it shows that the discard
        // reached the database too.
        EXPECT_EQ(descartados, c.descartado ? std::vector<QString> { "77" } : std::vector<QString> {});
        // The old row 400 survives even the failed insert, because the deletion of older slips
        // comes after the insert.
        ASSERT_EQ(slips.size(), 1u);
        EXPECT_EQ(slips[0].id, 400) << "the stored slip stays";
    }
    insertFalha = false;
}

// Without a log panel a failed slip is a warning and any other failure an error dialog; nothing
// reaches the caller.
TEST_F(PlugBoleto, WithoutAPanelThePdfFailuresAreShown)
{
    api.conhecidos["78"] = "FALHA";
    titulo(14, "78", "0014");
    titulo(15, "79", "0015");
    api.conhecidos["79"] = "REGISTRADO";
    // Taken one per title in row order: the first goes to title 14 and the second to title 15,
    // which also proves that the first failure does not end the loop.
    api.impressoes = { { 200, R"({"_dados":{"situacao":"FALHA"}})" }, { 200, R"({"sem":"dados"})" } };
    dialogos.expectMessage(
        QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
        ui::mrOk, ui::mtWarning);
    dialogos.expectMessage(
        QStringLiteral("Atenção boleto não processado! Objeto _dados não encontrado"), ui::mrOk, ui::mtError);
    EXPECT_NO_THROW(ProcessaBoletosPlugBoleto(nullptr, titulos, "FINANCEIRO", nullptr, "", "E-DOC"));
    dialogos.verify();
    // Showing a dialog does not replace the log: both failures have their entry.
    EXPECT_EQ(logs.size(), 2u);
}

// The observation's placeholders and lines, from a fixture of our own: a sentence ends at a full stop
// followed by a blank or the end, so an amount with a thousands point stays whole and the text after
// the last full stop is kept.
TEST(PlugBoletoObservacao, PlaceholdersAndLines)
{
    db::MemoryDataset t;
    t.AddField("SEQUENCIAL_TITULO_RECEBER", FieldType::Float);
    t.AddField("DESCONTO_ABATIMENTO", FieldType::Float);
    t.AddField("VALOR_MULTA", FieldType::Float);
    t.AddField("DIAS_PROTESTO", FieldType::Float);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("DESCONTO_ABATIMENTO")->SetAsFloat(1500);
    t.FieldByName("VALOR_MULTA")->SetAsFloat(12.3);
    t.FieldByName("DIAS_PROTESTO")->SetAsFloat(5);
    t.Post();
    // The abatement's text brings its own leading blank, and the full stop after each placeholder
    // comes from the template. Amounts get two decimals and a thousands point (1500 becomes
    // 1.500,00), while the protest days are written whole.
    EXPECT_EQ(SubstituiMarcadoresObservacao("<valor abatimento>. Multa <valor_multa>. <dias protesto>", t),
        QStringLiteral(
            " Conceder Abatimento de R$1.500,00 sobre o Valor do Título. Multa 12,30. Sujeito a Protesto "
            "após 5 dias do Vencimento"));
    // Line breaks and outer blanks are trimmed from each sentence and accents are removed. The
    // point in 1.500,00 does not split because a digit follows it.
    EXPECT_EQ(LinhasObservacao(
                  QStringLiteral(" Conceder Abatimento de R$1.500,00 sobre o Valor do Título.\r\n Multa "
                                 "12,30. Sujeito a Protesto após 5 dias")),
        (QStringList { "Conceder Abatimento de R$1.500,00 sobre o Valor do Titulo.", "Multa 12,30.",
            "Sujeito a Protesto apos 5 dias" }));
    QString longo;
    for (int i = 0; i < 10; ++i)
        longo += QStringLiteral("Linha %1 %2. ").arg(i).arg(QString(80, u'x'));
    const QStringList linhas = LinhasObservacao(longo);
    // Each sentence has 89 characters with its full stop (8 for "Linha 0 ", 80 for the x's, 1 for
    // the stop). The first line holds 70 of them, and the list ends at 8 lines although ten
    // sentences went in.
    ASSERT_EQ(linhas.size(), 8);
    EXPECT_EQ(linhas[0].size(), 70);
}

} // namespace
