/*
 * Answers the SQL and HTTP that the monitoring form issues and records what the form writes back.
 * The scripted server matches each statement against text patterns, and the handlers read the
 * fixture's members when the statement runs, so a test changes the "database" by assigning a
 * member before the form reads it. Updates and inserts go the other way: their handlers copy the
 * bound parameters into members, and some of those, such as the token and the status, feed later
 * queries. HTTP goes to a fake peer whose address is joined to the catalogue's paths. A test first
 * sets the state, then makes a form through the helper that runs FormShow, then inspects the form,
 * the peer and the captured rows.
 */
#pragma once

// A shipping list of company 3 whose trip goes to a fake Trafegus: the company's parameters, the
// list and its datasets, the integration catalogue (API 12 at the fake, one resource per
// operation) and the rows the road writes, all on one scripted server.

#include <map>
#include <memory>

#include <QDateTime>

#include "framework/ModuleContext.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace monitoramento_teste {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::Call;

// Gives a new connection per call, but each one speaks to the same scripted server. The target is
// ignored, so whichever database is asked for, the statement meets the same handlers and is
// counted in the same place.
class Fabrica : public db::ConnectionFactory {
public:
    // Held by reference, so the server must outlive the factory and the connections it hands out.
    db::scripted::Server& server;
    explicit Fabrica(db::scripted::Server& s)
        : server(s)
    {
    }
    std::unique_ptr<db::Connection> open(const db::ConnectionTarget&) const override
    {
        return std::make_unique<db::scripted::Connection>(server);
    }
};

// One captured insert into the integration log. The insert handler fills it by position, so a
// field added or moved here must be added or moved there too.
struct LinhaLog {
    QString identificador;
    QString chave;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    // The handler stores toInt() of the parameter, which is 0 when it is absent; -1 therefore
    // marks a row that the handler did not fill.
    int resolve = -1;
};

// Serves both as the catalogue's password and as the text the tests search for in log rows. The
// login tests repeat it literally in their expected bodies, so a change here must be made there as
// well.
inline constexpr auto kSenha = "tr4f-s3nh4";
// Reaches the code under test through an environment variable set in the constructor.
inline constexpr auto kCodigoApp = "731";

// Google Test builds a new object of this class for each test, so state changed by one test does
// not reach the next. Handlers capture this and read the members late: changing layout or status
// between two forms changes what the second one loads, with no need to register anything again.
class Monitoramento : public ::testing::Test {
protected:
    // Declared first because the session and the factory below keep references to it. Members are
    // destroyed in reverse order, so the server goes last.
    db::scripted::Server server;
    db::scripted::Connection sessao { server };
    ModuleContext contexto { std::make_shared<Fabrica>(server) };
    // The dialog and modal host; a screen test lets the real one show its forms.
    std::unique_ptr<ui::ScriptedHost> dialogos = std::make_unique<ui::ScriptedHost>();
    // Stands at 09:00 until a test calls set(), which makes the comparisons with a token's
    // validity repeatable.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 28), QTime(9, 0)) };
    test::PeerFalso trafegus;

    // What the server holds
    QString layout = QStringLiteral("T");
    // A null value plays an API that was not parametrized. The parameter query returns this one
    // member for the four providers, so clearing it clears them together.
    QVariant idApi = 12;
    QVariant pgr = 77;
    // Read by two queries and overwritten by the list's UPDATE, so a status the form stores is
    // what the next read returns.
    int status = 0;
    // Zero makes the helper's columns null; another value fills them with a fixed person.
    int possuiEntregador = 0;
    QString url;
    QString senha = QString::fromLatin1(kSenha);
    QVariant token; // the API row's token and its validity
    QVariant validade;
    // The handlers put the requested name in upper case before looking it up, so the keys here
    // must be upper case. A request for "Authenticate" finds "AUTHENTICATE", but a key stored in
    // mixed case would not be found.
    std::map<QString, QString> recursos; // resource name (any case) -> its path
    // Number and value of each document. One query returns the whole vector, another just its
    // first element.
    std::vector<std::pair<QString, QVariant>> ctes; // customer's CT-e: none by default
    QVariant pedidoSemRota; // an order without a route id
    QVariant smpRomaneio; // the list's SMP as number "/" year
    QVariant idViagemRavex; // the list's id_viagem_monitoramento
    std::vector<std::pair<QString, int>> pois { { "poi-1", 5 } }; // (POI, route) in the query's order

    // What the road wrote
    std::vector<LinhaLog> linhas;
    // Counts updates of the catalogue's resource rows; the log writer's test uses it to tell a
    // moved pointer from a kept one.
    int ponteiros = 0;
    // Stays null until the equipment row is updated, so "not written" can be told from a written
    // value.
    QVariant idEquipamento;
    // Pairs of entity and driver id, in the order the updates arrive; repeated updates add further
    // entries.
    std::vector<std::pair<QVariant, QString>> idsFuncionario;
    QVariant idViagem;
    // Counts token updates, which shows that a failed renewal wrote nothing even when the stored
    // token looks unchanged.
    int tokensGravados = 0;

    // Puts the environment, the session and the catalogue in place before a test body makes its
    // form.
    Monitoramento()
    {
        // Environment variables belong to the whole process. The destructor removes both,
        // otherwise tests that run later in the same program would inherit them.
        qputenv("NORVA_NET_TIMEOUT", "1");
        qputenv("NORVA_TRAFEGUS_APP", kCodigoApp);
        // Turns a failure reported by the dialog host into a test failure. ADD_FAILURE does not
        // stop the test, so the assertions after it still run.
        dialogos->onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        contexto.database().Attach(sessao);
        // The catalogue handler appends a resource's path to this, so "login" becomes the fake's
        // "/api/login". Paths given to respondeEm must carry the same "/api/" prefix.
        url = trafegus.url() + QStringLiteral("/api/");
        // Placeholders such as :id_viagem are stored and returned as they stand; the handlers do
        // not fill them in. The map's order matters a little as well, because the resource ids are
        // computed from the position of the key.
        recursos = { { "AUTHENTICATE", "login" }, { "BUSCARVEICULO", "veiculo/busca/" },
            { "ENVIARVEICULO", "veiculo/envio" }, { "BUSCARMOTORISTA", "motorista/busca/" },
            { "ENVIARMOTORISTA", "motorista/envio" }, { "BUSCARAJUDANTE", "ajudante/busca/" },
            { "ENVIARAJUDANTE", "ajudante/envio" }, { "BUSCARTRANSPORTADOR", "transportador/busca/" },
            { "ENVIARTRANSPORTADOR", "transportador/envio" }, { "INSERIRVIAGEM", "viagem/envio" },
            { "SMP", "smp" }, { "CONFIRMARCARREGAMENTO", "pf/carregamento" },
            { "LIBERARVIAGEM", "pf/rota/:idRoute/liberar" },
            { "CONSULTALIBERACAOVIAGEM", "pf/rota/:idRoute/liberacao" },
            { "REVERTERLIBERACAOVIAGEM", "pf/rota/:idRoute/reverter" },
            { "ATUALIZARVIAGEM", "viagem/:id_viagem/status" },
            { "CANCELARVIAGEM", "viagem/:id_viagem/cancela" } };
        // Registers the ordinary replies first. Login has none among them, so a test that expects
        // a token request registers "/api/login" itself.
        respostasDeSucesso();
        regras();
    }
    ~Monitoramento() override
    {
        qunsetenv("NORVA_NET_TIMEOUT");
        qunsetenv("NORVA_TRAFEGUS_APP");
    }

    // Vehicle found, driver not found and sent, carrier found, trip registered, effect accepted.
    void respostasDeSucesso()
    {
        trafegus.respondeEm("/api/veiculo/busca/", R"({"veiculo":[{"codigo":"501"}]})");
        // The empty array is the "not found" answer; the code for the driver then comes from the
        // reply to the send, 88.
        trafegus.respondeEm("/api/motorista/busca/", R"({"motorista":[]})");
        trafegus.respondeEm("/api/motorista/envio", R"({"motorista":[{"codigo_motorista":"88"}]})");
        trafegus.respondeEm("/api/transportador/busca/", R"({"transportador":[{"codigo":"9"}]})");
        // The trip number returned here is part of the two paths below. With "4455" the later
        // calls go to /api/viagem/4455/status and /api/viagem/4455/cancela, so the three must be
        // changed together.
        trafegus.respondeEm("/api/viagem/envio", R"({"viagem":{"cod_viagem":"4455"},"mensagem":["ok"]})");
        trafegus.respondeEm("/api/viagem/4455/status", R"({"status":"efetivada"})", 201);
        trafegus.respondeEm("/api/viagem/4455/cancela", R"({"status":"cancelada"})", 201);
    }

    // Patterns are regular expressions searched in the statement's text: "^" ties one to the
    // start, and the catalogue's pattern escapes the SQL "||". addResult is used where the answer
    // is fixed, addHandler where it depends on the fixture's members or must record parameters.
    // Values in a row match the columns by position, so a column inserted in one list needs a
    // value at the same place in the other.
    void regras()
    {
        server.addHandler("FROM NORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA", [this](Call&) {
            // One idApi fills the PathFind, Trafegus, Ravex and Apisul columns, so a layout change
            // alone is enough to switch provider. The two other Ravex ids stay null.
            return Answer::result(
                { { "LAYOUT_INTEGRACAO", FieldType::String }, { "ID_API_CARGA_PATHFIND", FieldType::Integer },
                    { "ID_API_CARGA_TRAFEGUS", FieldType::Integer },
                    { "CODIGO_PGR_PADRAO", FieldType::Integer }, { "ID_API_RAVEX", FieldType::Integer },
                    { "ID_EMPRESA_RAVEX", FieldType::Integer }, { "ID_EMBARCADOR_RAVEX", FieldType::Integer },
                    { "ID_API_APISUL", FieldType::Integer },
                    { "CNPJ_EMBARCADOR_APISULLOG", FieldType::String } },
                { { layout, idApi, idApi, pgr, idApi, QVariant(), QVariant(), idApi, "11222333000181" } });
        });
        server.addHandler("ROTA_MONITORAMENTO_PENDENTE,", [this](Call&) {
            // A list without a stored trip answers the text "0", not null. Once the UPDATE handler
            // has stored an id, the same query returns that id.
            return Answer::result(
                { { "ID_VIAGEM_TRAFEGUS", FieldType::String },
                    { "ROTA_MONITORAMENTO_ID", FieldType::Integer },
                    { "SEQUENCIAL_PEDIDO", FieldType::String },
                    { "STATUS_MONITORAMENTO", FieldType::Integer },
                    { "SEQUENCIAL_ROMANEIO", FieldType::Float },
                    { "ROTA_MONITORAMENTO_PENDENTE", FieldType::Integer },
                    { "CODIGO_VEICULO", FieldType::Float }, { "CODIGO_MOTORISTA", FieldType::Float },
                    { "PLACA_VEICULO", FieldType::String }, { "TIPO_RODADO", FieldType::Integer },
                    { "CPF_CNPJ_MOTORISTA", FieldType::String }, { "NOME", FieldType::String },
                    { "ID_ENTIDADE_MOTORISTA", FieldType::Float },
                    { "ID_MOTORISTA_TRAFEGUS", FieldType::String },
                    { "POLYLINE_ROTEIRIZADOR", FieldType::String } },
                { { idViagem.isNull() ? QVariant("0") : idViagem, 5, "000000000007001", status, 900.0, 1,
                    31.0, 45.0, "ABC1D23", 2, "123.456.789-09", "JOÃO MOTORISTA", 6001.0, QVariant(),
                    "enc0d3d" } });
        });
        server.addHandler("NUMEROSMP", [this](Call&) {
            // "15/2026" splits into number "15" and year "2026". value() returns an empty string
            // when the slash is absent, where indexing would read past the list.
            const QStringList partes = smpRomaneio.toString().split(u'/');
            // Tested on the variant itself, since an empty string would also split without
            // complaint; a null list id must give two null columns.
            const bool semSmp = smpRomaneio.isNull();
            return Answer::result({ { "STATUS_MONITORAMENTO", FieldType::Integer },
                                      { "NUMEROSMP", FieldType::String }, { "ANOSMP", FieldType::String } },
                { { status, semSmp ? QVariant() : QVariant(partes.value(0)),
                    semSmp ? QVariant() : QVariant(partes.value(1)) } });
        });
        // ApisulLog: a tractor with two trailers, a driver, the company and two destinations.
        server.addResult("ES.FUSO_HORARIO FROM",
            { { "SEQUENCIAL_ROMANEIO", FieldType::Float }, { "TRANSPORTADORA_CNPJ", FieldType::String },
                { "DATA_SAIDA", FieldType::DateTime }, { "HORARIO_SAIDA", FieldType::Float },
                { "OBSERVACOES", FieldType::String }, { "UF", FieldType::String },
                { "ID_TIPO_OPERACAO_TRANSP", FieldType::Float }, { "FUSO_HORARIO", FieldType::String } },
            { { 900.0, "44555666000177", QDateTime(QDate(2026, 12, 28), QTime(0, 0)), 0.3125, QVariant(),
                "RS", 4.0, "-03:00" } });
        server.addResult("SELECT CODIGO_INTEGRACAO_APISULLOG",
            { { "CODIGO_INTEGRACAO_APISULLOG", FieldType::Integer } }, { { 3 } });
        // Three rows for one set of vehicles, told apart by TIPO. The first plate equals
        // PLACA_VEICULO in the list's dataset, so both queries speak of the same tractor.
        server.addResult("^SELECT P.TIPO, P.PLACA",
            { { "TIPO", FieldType::String }, { "PLACA", FieldType::String },
                { "TIPOFROTA", FieldType::String }, { "TRANSPORTADORA_CNPJ", FieldType::String },
                { "RASTREADOR", FieldType::String }, { "ID_FABRICANTE", FieldType::Integer },
                { "ID_TIPO_COMUNICACAO", FieldType::Integer } },
            { { "PLACA_VEICULO", "ABC1D23", "CAVALO", "44555666000177", "RST-991", 12, 1 },
                { "PLACA_CARRETA", "CAR1A11", "CAVALO", "44555666000177", "RST-991", 12, 1 },
                { "PLACA_CARRETA2", "CAR2B22", "CAVALO", "44555666000177", "RST-991", 12, 1 } });
        server.addResult("TIPOMOTORISTA FROM",
            { { "MOTORISTA_NOME", FieldType::String }, { "CPF_CNPJ_MOTO", FieldType::String },
                { "TIPOMOTORISTA", FieldType::Integer } },
            { { "JOÃO MOTORISTA", "12345678909", 1 } });
        // The company comes first with a null value, then the two customers. Their values add up
        // to the cargo value used elsewhere: 8000.25 + 7230.25 = 15230.50. Changing one of them
        // breaks that agreement.
        server.addResult("'DEMAIS PERCURSOS' PROJETO",
            { { "CODIGO_CLIENTE", FieldType::Float }, { "NOME_FANTASIA", FieldType::String },
                { "ENDERECO", FieldType::String }, { "NUMERO", FieldType::String },
                { "MUNICIPIO", FieldType::String }, { "ESTADO", FieldType::String },
                { "CEP", FieldType::String }, { "VALOR", FieldType::Float }, { "PROJETO", FieldType::String },
                { "TIPO_CARGA", FieldType::String } },
            { { 3.0, "FRIGORIFICO NORVA LTDA", "RUA DA INDUSTRIA", "100", "CAXIAS DO SUL", "RS", "95000-000",
                  QVariant(), "DEMAIS PERCURSOS", "DIVERSOS" },
                { 502.0, "ATACADO DO VALE", "RUA DAS FLORES,55", "55", "BLUMENAU", "SC", "89010000", 8000.25,
                    "DEMAIS PERCURSOS", "DIVERSOS" },
                { 501.0, "MERCADO BOM PRECO", "AV BRASIL,200", "200", "FLORIANOPOLIS", "SC", "88000000",
                    7230.25, "DEMAIS PERCURSOS", "DIVERSOS" } });
        // By default the answer has columns but no rows, meaning that no order lacks a route.
        // Setting pedidoSemRota adds a single row whose route is null.
        server.addHandler("AND ROTA_MONITORAMENTO_ID IS NULL", [this](Call&) {
            std::vector<db::scripted::Row> r;
            if (!pedidoSemRota.isNull())
                r.push_back({ QVariant(), pedidoSemRota });
            return Answer::result({ { "ROTA_MONITORAMENTO_ID", FieldType::Integer },
                                      { "SEQUENCIAL_PEDIDO", FieldType::Float } },
                r);
        });
        // Keeps the vector's order and does not remove duplicates, although the statement says
        // DISTINCT; a test must supply pairs that are already distinct.
        server.addHandler("SELECT DISTINCT ROTA_MONITORAMENTO_POI", [this](Call&) {
            std::vector<db::scripted::Row> r;
            for (const auto& [poi, rota] : pois)
                r.push_back({ poi, rota });
            return Answer::result({ { "ROTA_MONITORAMENTO_POI", FieldType::String },
                                      { "ROTA_MONITORAMENTO_ID", FieldType::Integer } },
                r);
        });
        // The flag and the helper's three columns are derived from the same member, so the row
        // cannot announce a helper and leave the data null.
        server.addHandler("POSSUI_ENTREGADOR FROM", [this](Call&) {
            return Answer::result(
                { { "RAZAO_SOCIAL", FieldType::String }, { "MOTORISTA_NOME", FieldType::String },
                    { "ID_ENTIDADE_ENTREGADOR", FieldType::Float },
                    { "CPF_CNPJ_ENTREGADOR", FieldType::String }, { "ENTREGADOR_NOME", FieldType::String },
                    { "POSSUI_ENTREGADOR", FieldType::Integer } },
                { { "TRANSPORTES SUL", "JOÃO MOTORISTA", possuiEntregador ? QVariant(6002.0) : QVariant(),
                    possuiEntregador ? QVariant("987.654.321-00") : QVariant(),
                    possuiEntregador ? QVariant("ZÉ") : QVariant(), possuiEntregador } });
        });
        // The cargo value is text with a decimal comma, "15230,50", while the invoice query
        // returns the number 15230.5. Both forms are needed because the columns have different
        // types.
        server.addResult("VIAG_CODIGO_EXTERNO",
            { { "VIAG_CODIGO_EXTERNO", FieldType::Float }, { "VIAG_TTRA_CODIGO", FieldType::String },
                { "VIAG_PGPG_CODIGO", FieldType::Integer }, { "DOCUMENTO_TRANSPORTADOR", FieldType::String },
                { "RAZAO_SOCIAL", FieldType::String }, { "ID_ENTIDADE", FieldType::Float },
                { "VIAG_VALOR_CARGA", FieldType::String }, { "CNPJ_EMBA", FieldType::String } },
            { { 900.0, "1", 77, "11.222.333/0001-81", "TRANSPORTES SUL", 7001.0, "15230,50",
                "44555666000177" } });
        server.addResult("SELECT EQ.NUMERO_PLACA PLACA",
            { { "PLACA", FieldType::String }, { "UF_PLACA", FieldType::String } }, { { "ABC1D23", "RS" } });
        // The same digits as in the list's dataset, here without dots and dash, so either spelling
        // identifies one driver.
        server.addResult("CPF_MOTO FROM",
            { { "MOTORISTA_NOME", FieldType::String }, { "CPF_MOTO", FieldType::String } },
            { { "JOÃO MOTORISTA", "12345678909" } });
        // The origin's coordinates are numbers, whereas the destination's columns below carry them
        // as text.
        const std::vector<db::Column> origem = { { "NOME_FANTASIA", FieldType::String },
            { "ENDERECO", FieldType::String }, { "CEP", FieldType::String }, { "NUMERO", FieldType::String },
            { "BAIRRO", FieldType::String }, { "CIDADE", FieldType::String }, { "UF", FieldType::String },
            { "REFE_LATITUDE", FieldType::Float }, { "REFE_LONGITUDE", FieldType::Float },
            { "CODIGO_CLIENTE", FieldType::Float } };
        server.addResult("JOIN NORVA_FIS.EMPRESA E", origem,
            { { "FRIGORIFICO NORVA", "RUA DA INDUSTRIA", "95000000", "100", "CENTRO", "CAXIAS DO SUL", "RS",
                -29.1678, -51.1794, 1.0 } });
        // Shared by the two destination queries that follow, so a change to these columns affects
        // both rows.
        const std::vector<db::Column> destino = { { "CODIGO_CLIENTE", FieldType::Float },
            { "NOME_FANTASIA", FieldType::String }, { "ENDERECO", FieldType::String },
            { "NUMERO", FieldType::String }, { "BAIRRO", FieldType::String }, { "ESTADO", FieldType::String },
            { "CEP", FieldType::String }, { "LATITUDE", FieldType::String },
            { "LONGITUDE", FieldType::String }, { "CODIGO_MUNICIPIO_IBGE", FieldType::Integer } };
        server.addResult("^SELECT D.CODIGO_CLIENTE", destino,
            { { 501.0, "MERCADO BOM PRECO", "AV BRASIL,200", "200", "CENTRO", "SC", "88000000", "-27.59",
                "-48.54", 4205407 } });
        // The same customer as above, but the street comes without the house number: "AV BRASIL"
        // here, "AV BRASIL,200" there. NUMERO is 200 in both.
        server.addResult("NOME_FANTAZIA", destino,
            { { 501.0, "MERCADO BOM PRECO", "AV BRASIL", "200", "CENTRO", "SC", "88000000", "-27.59",
                "-48.54", 4205407 } });
        // One row per entry of ctes, and no rows when it is empty. Every row gets the same ID_CTE,
        // so entries differ by number and value alone.
        server.addHandler("AND NS.CODIGO_CLIENTE = :CODIGO_CLIENTE", [this](Call&) {
            std::vector<db::scripted::Row> linhasCte;
            for (const auto& [numero, valor] : ctes)
                linhasCte.push_back({ numero, valor, 70.0 });
            return Answer::result(
                { { "NUMERO_DOCUMENTO", FieldType::String },
                    { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float }, { "ID_CTE", FieldType::Float } },
                linhasCte);
        });
        server.addResult("VNFI_NUMERO",
            { { "VNFI_NUMERO", FieldType::Float }, { "VNFI_PEDIDO", FieldType::Float },
                { "VNFI_VALOR", FieldType::Float } },
            { { 1501.0, 7001.0, 15230.5 } });
        // Mirrors the statement's FETCH FIRST: just the front entry is returned. The empty check
        // is needed because front() on an empty vector is undefined.
        server.addHandler("ORDER BY P.ORDEM_CARREGAMENTO FETCH FIRST", [this](Call&) {
            std::vector<db::scripted::Row> linhasCte;
            if (!ctes.empty())
                linhasCte.push_back({ ctes.front().first, ctes.front().second, 70.0 });
            return Answer::result(
                { { "NUMERO_DOCUMENTO", FieldType::String },
                    { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float }, { "ID_CTE", FieldType::Float } },
                linhasCte);
        });

        // The catalogue
        server.addHandler("API.URL \\|\\| REC.STORED_PROCEDURE RECURSO", [this](Call& c) {
            const std::vector<db::Column> colunas = { { "ID_INTEGRACAO_API", FieldType::Float },
                { "INTEGRACAO", FieldType::String }, { "OPERADOR", FieldType::String },
                { "USUARIO", FieldType::String }, { "SENHA", FieldType::String },
                { "TOKEN", FieldType::String }, { "NOME_RECURSO", FieldType::String },
                { "RECURSO", FieldType::String }, { "ID_INTEGRACAO_RECURSO", FieldType::Float } };
            // Upper-cased to match the keys of recursos, whatever spelling the caller binds.
            const QString nome = c.value("NOME_RECURSO").toString().toUpper();
            const auto it = recursos.find(nome);
            // Another API id or an unknown name gives an empty result that still has its columns,
            // which is how a resource absent from the catalogue looks to the form.
            if (c.value("ID_INTEGRACAO_API").toDouble() != 12 || it == recursos.end())
                return Answer::result(colunas, {});
            // An empty password is sent as null. The resource id is 300 plus the key's position in
            // the sorted map: ATUALIZARVIAGEM gets 300, AUTHENTICATE 301. Erasing or adding a key
            // shifts the ids after it, so tests should not rely on a fixed one.
            return Answer::result(colunas,
                { { 12.0, "Trafegus", "op-7", "norva", senha.isEmpty() ? QVariant() : QVariant(senha), token,
                    nome, url + it->second, 300.0 + double(std::distance(recursos.begin(), it)) } });
        });
        server.addHandler("^SELECT REC.ID_INTEGRACAO_RECURSO", [this](Call& c) {
            // The same existence rule as the catalogue query above, but a resource that exists
            // answers 300 whichever it is.
            const bool existe = c.value("ID_INTEGRACAO_API").toDouble() == 12
                && recursos.count(c.value("NOME_RECURSO").toString().toUpper());
            return Answer::result({ { "ID_INTEGRACAO_RECURSO", FieldType::Float } },
                existe ? std::vector<db::scripted::Row> { { 300.0 } } : std::vector<db::scripted::Row> {});
        });
        // Reads the members that the UPDATE below writes, so a renewed token is visible to the
        // next form.
        server.addHandler("VALIDADE_TOKEN FROM NORVA_MAT.INTEGRACAO_API", [this](Call&) {
            return Answer::result({ { "INTEGRACAO", FieldType::String }, { "TOKEN", FieldType::String },
                                      { "VALIDADE_TOKEN", FieldType::DateTime } },
                { { "Trafegus", token, validade } });
        });
        // Stores exactly what was bound, validity included, which lets a test compare the computed
        // expiry.
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_API SET TOKEN", [this](Call& c) {
            token = c.value("TOKEN");
            validade = c.value("VALIDADE_TOKEN");
            ++tokensGravados;
            return Answer::affected(1);
        });
        // Derived from the log rows captured so far: 1000 at first, 1001 after one insert. Two
        // reads with no insert between them return the same number.
        server.addHandler("sq_integracao_log.NEXTVAL SEQUENCIAL FROM DUAL", [this](Call&) {
            return Answer::result(
                { { "SEQUENCIAL", FieldType::Float } }, { { double(1000 + linhas.size()) } });
        });
        // Must list the parameters in the field order of LinhaLog. Rows are kept in the order of
        // insertion, so linhas.back() is the newest.
        server.addHandler("^INSERT INTO NORVA_MAT.INTEGRACAO_LOG", [this](Call& c) {
            linhas.push_back({ c.value("IDENTIFICADOR").toString(), c.value("CHAVE").toString(),
                c.value("SITUACAO").toString(), c.value("JSON_ENVIO").toString(),
                c.value("JSON_RETORNO").toString(), c.value("MENSAGEM_RETORNO").toString(),
                c.value("RESOLVE_INTEGRACAO").toInt() });
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_MAT.INTEGRACAO_RECURSO", [this](Call&) {
            ++ponteiros;
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS", [this](Call& c) {
            idEquipamento = c.value("ID_INTEGRACAO_TRAFEGUS");
            return Answer::affected(1);
        });
        // Appends rather than overwrites, so a driver and a helper updated in one run can both be
        // checked.
        server.addHandler("^UPDATE NORVA_RH.FUNCIONARIO", [this](Call& c) {
            idsFuncionario.emplace_back(c.value("ID_ENTIDADE"), c.value("ID_MOTORISTA_TRAFEGUS").toString());
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_VEN.ROMANEIO", [this](Call& c) {
            // This form of the UPDATE carries a VALOR parameter and stores the Ravex trip. It
            // returns early because the lines below would otherwise read a status from a statement
            // that is not about status.
            if (c.hasParam("VALOR")) {
                idViagemRavex = c.value("VALOR");
                return Answer::affected(1);
            }
            status = c.value("STATUS_MONITORAMENTO").toInt();
            // The id is copied only when the statement binds it, so an UPDATE that changes just
            // the status keeps the trip stored before. A bound null does clear it.
            if (c.hasParam("ID_VIAGEM_TRAFEGUS"))
                idViagem = c.value("ID_VIAGEM_TRAFEGUS");
            // The same rule for the SMP: its text is later split at the slash by the query that
            // returns number and year.
            if (c.hasParam("ID_INTEGRACAO_APISUL"))
                smpRomaneio = c.value("ID_INTEGRACAO_APISUL");
            return Answer::affected(1);
        });
    }

    // The form as the manager forms make it.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> abre()
    {
        // The returned form has already run FormShow, so layout, status and API id must be set on
        // the fixture before this call. The caller owns the form and may hold several at once.
        auto f = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
        // Company and list are assigned before FormShow, so they are in place when it runs; the
        // tests then read the caption and vIdApi straight from the result.
        f->vCodigoEmpresa = 3;
        f->vSequencialRomaneio = 900;
        f->FormShow(nullptr);
        return f;
    }

    static QStringList linhasDo(
        const TF_IntegracaoMonitoramentoViagens& f, std::optional<ui::TColor> cor = std::nullopt)
    {
        // Without a colour the whole memo is returned; with one, just the lines of exactly that
        // colour. The memo's order is kept, so tests can compare sequences of refusals.
        QStringList r;
        for (int i = 0; i < f.memoRetorno.LineCount(); ++i) {
            if (!cor || f.memoRetorno.LineColor(i) == *cor)
                r << f.memoRetorno.Line(i);
        }
        return r;
    }

    // Counts the statements matching the pattern that the server has recorded, from whichever
    // connection they came.
    int statements(const QString& padrao) const { return int(server.statements(padrao).size()); }
};

} // namespace monitoramento_teste
