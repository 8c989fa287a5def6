/*
 * Drives the route import and the route cancellation of the form from button click to database
 * writes, between a scripted database and a fake HTTP provider. The fixture's members are the
 * shared state: the HTTP rule takes its replies from them, SQL handlers answer from them, and the
 * INSERT and UPDATE handlers write back, so a second form in the same test sees what the first one
 * did. A test sets these members, opens a form, clicks, and then judges the run by requests,
 * coloured lines, log rows and committed statements. Requests and the database log accumulate over
 * a test unless cleared.
 */
#include <map>
#include <set>

#include "integrations/monitoring/tests/Fixture.h"
#include "integrations/monitoring/tests/Peers.h"
#include "integrations/monitoring/tests/RavexFalso.h"

namespace monitoramento_teste {
namespace {

// One order as the SQL handlers see it. The defaults describe an order that can be imported:
// company 3, the one abreRavex sets on the form, on no list, and in a situation other than C or R.
struct Pedido {
    int empresa = 3;
    double romaneio = 0; // 0: on no list
    QString situacao = QStringLiteral("A");
};

// Two planned routes: R-1 with orders 7001, 7002 and 7003, R-2 with 7004 and 7005.
class RavexRotas : public Monitoramento {
protected:
    // Reply bodies by path, without the query string; a path that is missing here answers "{}".
    // The two routes differ in form on purpose of coverage: one distance is a number and the other
    // a string, the plate comes with a hyphen and with a space, and order 7005 is quoted while the
    // others are not.
    std::map<std::string, std::string> respostas {
        { "/rvx/rotas",
            R"({"success":true,"data":[{"id":"R-1","distanciaAjustadaemMetros":123456.7,"veiculo":{"Placa":"ABC-1D23"}},)"
            R"({"id":"R-2","distanciaAjustadaemMetros":"80500.0","veiculo":{"Placa":"ABC 1D23"}}]})" },
        { "/rvx/rota/R-1/itens",
            R"({"success":true,"data":[{"pedido":{"numero":7001},"sequencia":1},{"pedido":{"numero":7002},"sequencia":2},)"
            R"({"pedido":{"numero":7003},"sequencia":3}]})" },
        { "/rvx/rota/R-2/itens",
            R"({"success":true,"data":[{"pedido":{"numero":7004},"sequencia":1},{"pedido":{"numero":"7005"},"sequencia":2}]})" },
        { "/rvx/roteiro/700/cancelar", R"({"success":true,"data":"Rota cancelada"})" },
        { "/rvx/roteiro/700/pedidos", R"({"success":true,"data":"Pedidos cancelados"})" },
    };
    // HTTP status by path; a path without an entry answers 200. Like respostas it is declared
    // before ravex, whose rule reads both, so that it is destroyed after the server has stopped.
    std::map<std::string, int> status;
    RavexFalso ravex { [this](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
        // Without a '?' find gives npos and substr keeps the whole target, so paths with and
        // without a query use the same lookup.
        const std::string caminho = p.target.substr(0, p.target.find('?'));
        const auto it = respostas.find(caminho);
        // The count comes first because operator[] alone would insert a status of 0 for a path
        // nobody configured.
        return { status.count(caminho) ? status[caminho] : 200, it == respostas.end() ? "{}" : it->second };
    } };
    // 7002 already sits on list 4000 and stops the import of R-1; 7005 is in situation C and is
    // left out of R-2.
    std::map<double, Pedido> pedidos { { 7001, {} }, { 7002, { 3, 4000 } }, { 7003, {} }, { 7004, {} },
        { 7005, { 3, 0, QStringLiteral("C") } } };
    // Filled when the INSERT runs, not when its transaction commits, so a test whose import rolls
    // back has to clear it before the next run.
    std::set<QString> rotasImportadas;
    // Start of the import window, read by the handler at each query; a test may change it between
    // runs, even to a null value.
    QVariant ponteiro = QDateTime(QDate(2026, 12, 27), QTime(8, 0));
    std::vector<QString> placasConhecidas { QStringLiteral("ABC 1D23") };
    // Last numbers handed out by the sequences. The handlers increment first, so the first list
    // drawn is 5001.
    int romaneios = 5000, retornos = 700, vinculos = 900, inconsistencias = 0;

    RavexRotas()
    {
        layout = QStringLiteral("X");
        token = QStringLiteral("rvx-t0k");
        validade = QDateTime(QDate(2026, 12, 28), QTime(10, 0));
        url = ravex.url();
        // The paths are appended to a base that ends in "/rvx/", so they carry no leading slash;
        // the trailing '?' here is where the window's parameters follow.
        recursos[QStringLiteral("OBTERROTAS")] = QStringLiteral("rotas?");
        // The :id_rota part is replaced by the route's id, giving "rota/R-1/itens"; in the
        // cancellation paths the placeholder becomes the form's vidRetornoRoteirizador, 700.
        recursos[QStringLiteral("OBTERITENSROTA")] = QStringLiteral("rota/:id_rota/itens");
        recursos[QStringLiteral("CANCELARROTA")]
            = QStringLiteral("roteiro/:roteiro_integracao_ravex/cancelar");
        recursos[QStringLiteral("CANCELARPEDIDO")]
            = QStringLiteral("roteiro/:roteiro_integracao_ravex/pedidos");
        // The database clock of all the tests here: it sets the end of the import window and the
        // value the pointer moves to.
        server.addResult("SELECT SYSDATE", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(14, 30)) } });
        server.addResult("SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { "EXPEDICAO" } });
        server.addHandler("SELECT PONTEIRO_INTEGRACAO FROM", [this](Call&) {
            return Answer::result({ { "PONTEIRO_INTEGRACAO", FieldType::DateTime } }, { { ponteiro } });
        });
        server.addHandler("SQ_ROMANEIO.NEXTVAL", [this](Call&) { return sequencia(++romaneios); });
        server.addHandler("SQ_RETORNO_ROTEIRIZADOR.NEXTVAL", [this](Call&) { return sequencia(++retornos); });
        server.addHandler(
            "SQ_RETORNO_ROTEIRIZADOR_PEDIDO.NEXTVAL", [this](Call&) { return sequencia(++vinculos); });
        server.addHandler(
            "SQ_RETORNO_ROTEIRIZADOR_INCON.NEXTVAL", [this](Call&) { return sequencia(++inconsistencias); });
        // One row per known plate that matches, none for an unknown one. The known plate is
        // reduced to the bare form before the comparison, "ABC 1D23" to "ABC1D23", so the PLACA
        // parameter has to arrive without hyphen or spaces.
        server.addHandler("FROM NORVA_FRO.EQUIPAMENTO WHERE ATIVO_INATIVO = 'A'", [this](Call& c) {
            std::vector<db::scripted::Row> r;
            for (const QString& placa : placasConhecidas) {
                if (QString(placa).replace(u'-', u' ').trimmed().remove(u' ') == c.value("PLACA").toString())
                    r.push_back({ 31 });
            }
            return Answer::result({ { "CODIGO_EQUIPAMENTO", FieldType::Integer } }, r);
        });
        // Tells the form whether a route was imported before; this is what makes a rerun pass R-1
        // over.
        server.addHandler("FROM NORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX", [this](Call& c) {
            return quantidade(rotasImportadas.count(c.value("ID_INTEGRACAO_RAVEX").toString()) ? 1 : 0);
        });
        server.addHandler("QTDE FROM NORVA_VEN.PEDIDO P JOIN NORVA_VEN.ROMANEIO", [this](Call& c) {
            const Pedido& p = pedidos[c.value("SEQUENCIAL_PEDIDO").toDouble()];
            return quantidade(p.empresa == c.value("CODIGO_EMPRESA").toInt() && p.romaneio != 0);
        });
        // Situations C and R both count as cancelled for the import.
        server.addHandler("QTDE FROM NORVA_VEN.PEDIDO WHERE .* SITUACAO IN", [this](Call& c) {
            const Pedido& p = pedidos[c.value("SEQUENCIAL_PEDIDO").toDouble()];
            return quantidade(
                p.empresa == c.value("CODIGO_EMPRESA").toInt() && (p.situacao == u"C" || p.situacao == u"R"));
        });
        // This pattern also fits the SITUACAO statements, so keep it registered after that
        // handler. It uses find instead of operator[], which would create a missing order as a
        // default one and report it as existing.
        server.addHandler("QTDE FROM NORVA_VEN.PEDIDO WHERE", [this](Call& c) {
            const auto it = pedidos.find(c.value("SEQUENCIAL_PEDIDO").toDouble());
            return quantidade(it != pedidos.end() && it->second.empresa == c.value("CODIGO_EMPRESA").toInt());
        });
        // What the import writes; a route's rows count once their transaction commits.
        server.addHandler("^INSERT INTO NORVA_VEN.ROMANEIO", [this](Call& c) {
            rotasImportadas.insert(c.value("ID_INTEGRACAO_RAVEX").toString());
            return Answer::affected(1);
        });
        // The pattern is a prefix, so it also covers the tables whose names continue it, such as
        // RETORNO_ROTEIRIZADOR_PEDIDO.
        server.addAffected("^INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR", 1);
        // Writes the link back into pedidos, where both the "already on a list" handler and the
        // assertions read it.
        server.addHandler("^UPDATE NORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO", [this](Call& c) {
            pedidos[c.value("SEQUENCIAL_PEDIDO").toDouble()].romaneio
                = c.value("SEQUENCIAL_ROMANEIO").toDouble();
            return Answer::affected(1);
        });
    }

    static Answer sequencia(int valor)
    {
        return Answer::result({ { "SEQUENCIAL", FieldType::Float } }, { { double(valor) } });
    }
    // Answers an existence check as a count of 1 or 0.
    static Answer quantidade(bool existe)
    {
        return Answer::result({ { "QTDE", FieldType::Integer } }, { { existe ? 1 : 0 } });
    }

    // Opens a form ready to import. The fields are set before FormShow runs; company 3 has to
    // match the orders, and freight "9" and routing 700 reappear in the rows and paths the tests
    // check. The form has no owner, so the caller's unique_ptr is its one owner.
    std::unique_ptr<TF_IntegracaoMonitoramentoViagens> abreRavex()
    {
        auto f = std::make_unique<TF_IntegracaoMonitoramentoViagens>(nullptr);
        f->vCodigoEmpresa = 3;
        f->vFretePadrao = QStringLiteral("9");
        f->vidRetornoRoteirizador = 700;
        f->FormShow(nullptr);
        return f;
    }

    // The statements that stayed: those outside a transaction and those of a committed one.
    std::vector<db::scripted::LogEntry> gravados(const QString& padrao) const
    {
        std::vector<db::scripted::LogEntry> feitos, pendentes;
        bool emTransacao = false;
        const QRegularExpression re = db::scripted::Server::compile(padrao);
        using Kind = db::scripted::LogEntry::Kind;
        // Replays the log in order, holding back matches made inside a transaction until its
        // outcome is known. For example, start, insert A, rollback, start, insert B, commit yields
        // B alone. Statements that failed are skipped.
        for (const auto& e : server.log()) {
            if (e.kind == Kind::StartTransaction) {
                emTransacao = true;
            } else if (e.kind == Kind::Commit && e.error.isEmpty()) {
                // The held statements are appended at the commit, so the result is in commit
                // order, and indexes in the tests rely on it.
                feitos.insert(feitos.end(), pendentes.begin(), pendentes.end());
                pendentes.clear();
                emTransacao = false;
            } else if (e.kind == Kind::Commit || e.kind == Kind::Rollback) {
                // A commit that failed is treated like a rollback: what was held is dropped.
                pendentes.clear();
                emTransacao = false;
            } else if (re.match(e.text).hasMatch() && e.error.isEmpty()) {
                (emTransacao ? pendentes : feitos).push_back(e);
            }
        }
        // Whatever is still pending here belongs to a transaction that never ended and is not
        // returned.
        return feitos;
    }

    // Finds a parameter by name, ignoring case. A missing one gives an invalid QVariant, which
    // converts to 0 or an empty string, so an expectation of 0 would not notice its absence.
    static QVariant parametro(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params) {
            if (p.name.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        }
        return {};
    }

    // The import pointer's writes (the log writer moves other resources' pointers).
    int ponteirosDeRotas() const
    {
        // The resource's id is 300 plus its position in recursos, so it is computed rather than
        // written down: adding a resource can shift it.
        const double id
            = 300.0 + double(std::distance(recursos.begin(), recursos.find(QStringLiteral("OBTERROTAS"))));
        int n = 0;
        for (const auto& e : gravados(QStringLiteral("^UPDATE NORVA_MAT.INTEGRACAO_RECURSO")))
            n += parametro(e, "ID_INTEGRACAO_RECURSO").toDouble() == id;
        return n;
    }
};

// Two routes, an order of the first already on another list: the first route's list commits with
// its other orders in loading order, the import stops without moving the pointer; a second run over
// the same window passes the first route over and imports the second, its cancelled order left out,
// and then moves the pointer to the server's clock.
TEST_F(RavexRotas, EachRouteCommitsWithItsOrdersAndARerunImportsOnlyWhatIsNew)
{
    auto f = abreRavex();
    f->btnProcessaRetornoClick(nullptr);
    // Copied, not bound by reference, because pedidos() returns a temporary vector.
    const auto rotas = ravex.pedidos().front();
    // The window runs from the pointer, 27 December 08:00, to one day past the database clock, 29
    // December 14:30, with the colons percent-encoded.
    EXPECT_EQ(rotas.target,
        "/rvx/rotas?pDataInicial=2026-12-27T08%3A00%3A00.000Z&pDataFinal=2026-12-29T14%3A30%3A00.000Z");
    EXPECT_EQ(
        linhasDo(*f, ui::clRed), QStringList { QStringLiteral("Pedido já está vinculado a um romaneio") });
    // The escaped parenthesis ends the table name, which keeps tables sharing the prefix out of
    // the count.
    auto listas = gravados(QStringLiteral("^INSERT INTO NORVA_VEN.ROMANEIO \\("));
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_EQ(parametro(listas[0], "ID_INTEGRACAO_RAVEX").toString(), u"R-1");
    // Metres become kilometres: 123456.7 / 1000 = 123.4567.
    EXPECT_DOUBLE_EQ(parametro(listas[0], "KM").toDouble(), 123.4567);
    EXPECT_EQ(parametro(listas[0], "CODIGO_VEICULO").toInt(), 31);
    EXPECT_EQ(parametro(listas[0], "CODIGO_MODALIDADE_FRETE").toString(), u"9");
    EXPECT_EQ(gravados(QStringLiteral("^INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR \\(")).size(), 1u);
    const double lista = parametro(listas[0], "SEQUENCIAL_ROMANEIO").toDouble();
    // 7002 is refused and keeps list 4000, yet 7001 before it and 7003 after it are still linked:
    // the refusal does not cut the route short.
    EXPECT_EQ(pedidos[7001].romaneio, lista);
    EXPECT_EQ(pedidos[7002].romaneio, 4000);
    EXPECT_EQ(pedidos[7003].romaneio, lista);
    // Every link points at the committed list, with the stop's own sequence and the loading order
    // counted from the end.
    const auto vinculosGravados
        = gravados(QStringLiteral("^UPDATE NORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO"));
    ASSERT_EQ(vinculosGravados.size(), 2u);
    // With three stops, sequence 1 loads as 3 and sequence 3 as 1. Position 2 stays reserved for
    // the refused 7002.
    EXPECT_EQ(parametro(vinculosGravados[0], "ORDEM_CARREGAMENTO").toInt(), 3);
    EXPECT_EQ(parametro(vinculosGravados[1], "ORDEM_CARREGAMENTO").toInt(), 1);
    const auto retornoPedidos
        = gravados(QStringLiteral("^INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"));
    ASSERT_EQ(retornoPedidos.size(), 2u);
    // Here the same parameter name holds the stop's own sequence, 3 for order 7003, whose order
    // row got 1.
    EXPECT_EQ(parametro(retornoPedidos[1], "ORDEM_CARREGAMENTO").toInt(), 3);
    // The plate is stored as the provider sent it, hyphen included, not in the bare form used for
    // the vehicle search.
    EXPECT_EQ(parametro(retornoPedidos[1], "PLACA").toString(), u"ABC-1D23");
    EXPECT_EQ(ponteirosDeRotas(), 0);
    // The stop comes before the second route: its items are not even requested.
    for (const auto& p : ravex.pedidos())
        EXPECT_EQ(p.target.find("/rvx/rota/R-2/"), std::string::npos);

    // A new form over the same database state, with R-1 now in rotasImportadas and the pointer
    // unmoved.
    auto g = abreRavex();
    g->btnProcessaRetornoClick(nullptr);
    EXPECT_TRUE(linhasDo(*g).contains(u"Rota R-1 já importada"));
    // The log was not cleared, so index 0 is still the first run's list and index 1 is the new
    // one.
    listas = gravados(QStringLiteral("^INSERT INTO NORVA_VEN.ROMANEIO \\("));
    ASSERT_EQ(listas.size(), 2u);
    EXPECT_EQ(parametro(listas[1], "ID_INTEGRACAO_RAVEX").toString(), u"R-2");
    // The quoted "80500.0" converts like a number: 80.5 km.
    EXPECT_DOUBLE_EQ(parametro(listas[1], "KM").toDouble(), 80.5);
    EXPECT_EQ(pedidos[7004].romaneio, parametro(listas[1], "SEQUENCIAL_ROMANEIO").toDouble());
    EXPECT_EQ(pedidos[7005].romaneio, 0);
    // Format 'f' with no decimals prints the list's number as plain digits, without an exponent.
    EXPECT_TRUE(linhasDo(*g, ui::clRed)
                    .contains(QStringLiteral("O Pedido 7005 está cancelado e não será vinculado ao Romaneio ")
                        + QString::number(parametro(listas[1], "SEQUENCIAL_ROMANEIO").toDouble(), 'f', 0)));
    EXPECT_EQ(ponteirosDeRotas(), 1);
    const auto ponteiroGravado = gravados(QStringLiteral("SET PONTEIRO_INTEGRACAO")).back();
    // The pointer takes the clock itself, 28 December, not the window's end a day later.
    EXPECT_EQ(parametro(ponteiroGravado, "PONTEIRO_INTEGRACAO").toDateTime(),
        QDateTime(QDate(2026, 12, 28), QTime(14, 30)));
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().identificador, u"Roteirização id: R-2 concluída... INCLUSÃO");
    // The token must not reach the stored request or reply of any log row.
    for (const LinhaLog& l : linhas)
        EXPECT_FALSE(l.envio.contains(u"rvx-t0k") || l.retorno.contains(u"rvx-t0k"));
}

// An unknown plate leaves its inconsistency row and stops the import; an empty window moves the
// pointer and logs once.
TEST_F(RavexRotas, AnUnknownPlateStopsAndAnEmptyWindowOnlyMovesThePointer)
{
    // No known plate matches ABC1D23 now, so the vehicle search returns no row.
    placasConhecidas = { QStringLiteral("XYZ9A99") };
    auto f = abreRavex();
    f->btnProcessaRetornoClick(nullptr);
    EXPECT_EQ(linhasDo(*f, ui::clRed),
        (QStringList { QStringLiteral("Atenção! Veículo não cadastrado, verifique no console de integração"),
            QStringLiteral("Atenção! Falha na Atualização de Rotas") }));
    // gravados returns it, so this row survives although the import stopped.
    const auto inconsistencia
        = gravados(QStringLiteral("^INSERT INTO NORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"));
    ASSERT_EQ(inconsistencia.size(), 1u);
    EXPECT_EQ(parametro(inconsistencia[0], "PLACA").toString(), u"ABC-1D23");
    EXPECT_TRUE(gravados(QStringLiteral("^INSERT INTO NORVA_VEN.ROMANEIO \\(")).empty());
    EXPECT_EQ(ponteirosDeRotas(), 0);
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().identificador, u"Atualização de Rotas Pendente INCLUSÃO");

    // Cleared so that the size check below counts the second run's rows alone.
    linhas.clear();
    respostas["/rvx/rotas"] = R"({"success":true,"data":[]})";
    auto g = abreRavex();
    g->btnProcessaRetornoClick(nullptr);
    EXPECT_TRUE(linhasDo(*g).contains(u"Nenhuma Roteirização Disponível..."));
    // The log still covers both runs; the first contributed no pointer write.
    EXPECT_EQ(ponteirosDeRotas(), 1);
    EXPECT_EQ(linhas.size(), 1u);
}

// A failed route import writes none of its rows and does not move the pointer: the routes or their
// items refused, not JSON, not an object, not a list; a distance that is no number; a pointer that
// is no date; and the transport failures.
TEST_F(RavexRotas, AFailedImportWritesNoneOfTheRoutesRows)
{
    // One broken reply: nome labels a failing assertion, caminho picks the path whose body and
    // status are replaced.
    struct Caso {
        const char* nome;
        std::string caminho;
        int status;
        std::string corpo;
    };
    // The item cases leave the route list good, so the failure comes after R-1 has been read; the
    // distance case has a valid envelope and fails at the conversion.
    const Caso casos[] = {
        { "routes 500", "/rvx/rotas", 500, "erro interno" },
        { "routes refused", "/rvx/rotas", 200, R"({"success":false})" },
        { "routes not JSON", "/rvx/rotas", 200, R"({"success":tru)" },
        { "routes a JSON array", "/rvx/rotas", 200, R"([{"success":true}])" },
        { "data not a list", "/rvx/rotas", 200, R"({"success":true,"data":{"id":"R-1"}})" },
        { "distance no number", "/rvx/rotas", 200,
            R"({"success":true,"data":[{"id":"R-1","distanciaAjustadaemMetros":"longe","veiculo":{"Placa":"ABC1D23"}}]})" },
        { "items 500", "/rvx/rota/R-1/itens", 500, "erro interno" },
        { "items not JSON", "/rvx/rota/R-1/itens", 200, "<html>" },
        { "items not a list", "/rvx/rota/R-1/itens", 200, R"({"success":true,"data":7001})" },
    };
    const auto pedidosOriginais = pedidos;
    // Runs one import under whatever replies and url are set and expects the same outcome each
    // time. ASSERT_FALSE leaves just this lambda, so the remaining cases still run.
    const auto confere = [&](const std::string& caso) {
        linhas.clear();
        // What a failed run wrote in its rolled-back transaction is gone.
        rotasImportadas.clear();
        pedidos = pedidosOriginais;
        auto f = abreRavex();
        f->btnProcessaRetornoClick(nullptr);
        const QStringList vermelhas = linhasDo(*f, ui::clRed);
        EXPECT_TRUE(vermelhas.contains(u"Atenção! Falha na Atualização de Rotas"))
            << caso << linhasDo(*f).join(u'\n').toStdString();
        // The space after the group ends the table name, so a row in a longer-named table would
        // not count.
        EXPECT_TRUE(
            gravados(QStringLiteral("^INSERT INTO NORVA_VEN.(ROMANEIO|RETORNO_ROTEIRIZADOR) ")).empty())
            << caso;
        EXPECT_TRUE(gravados(QStringLiteral("^UPDATE NORVA_VEN.PEDIDO")).empty()) << caso;
        EXPECT_EQ(ponteirosDeRotas(), 0) << caso;
        ASSERT_FALSE(linhas.empty()) << caso;
        EXPECT_EQ(linhas.back().identificador, u"Atualização de Rotas Pendente INCLUSÃO") << caso;
        // Each case must judge its own statements, since gravados reads the whole log.
        server.clearLog();
    };
    const auto originais = respostas;
    for (const Caso& c : casos) {
        // Back to good replies first, so that exactly one path is broken per case.
        respostas = originais;
        status.clear();
        respostas[c.caminho] = c.corpo;
        status[c.caminho] = c.status;
        confere(c.nome);
    }
    respostas = originais;
    status.clear();
    // A null pointer gives the window no start.
    ponteiro = QVariant();
    {
        // No request goes without a window.
        const std::size_t antes = ravex.pedidos().size();
        auto f = abreRavex();
        f->btnProcessaRetornoClick(nullptr);
        EXPECT_EQ(ravex.pedidos().size(), antes);
        EXPECT_TRUE(gravados(QStringLiteral("^INSERT INTO NORVA_VEN.ROMANEIO \\(")).empty());
        EXPECT_TRUE(linhasDo(*f).join(u'\n').contains(u"ponteiro")) << linhasDo(*f).join(u'\n').toStdString();
    }
    // The date has to return before the transport cases, which would otherwise stop at the pointer
    // and never reach their peer.
    ponteiro = QDateTime(QDate(2026, 12, 27), QTime(8, 0));
    for (int caso = 0; caso < 3; ++caso) {
        // The peers are declared outside the branches so that they live until confere has finished
        // with them.
        test::PeerFalso lento;
        std::unique_ptr<PeerQueFecha> fecha;
        std::unique_ptr<PeerTlsNaoConfiavel> tls;
        url = lento.url() + QStringLiteral("/api/");
        if (caso == 0) {
            lento.retem();
        } else if (caso == 1) {
            fecha = std::make_unique<PeerQueFecha>();
            url = fecha->url();
        } else {
            tls = std::make_unique<PeerTlsNaoConfiavel>();
            url = tls->url();
        }
        confere(std::to_string(caso));
    }
}

// The cancellation asks the provider to cancel the routing and its orders and writes only its
// log rows; a refusal shows its line.
TEST_F(RavexRotas, TheCancellationOnlyLogs)
{
    auto f = abreRavex();
    // Drops what opening the form wrote, so that the statement check below sees the cancellation
    // alone.
    server.clearLog();
    f->btnCancelaRotaClick(nullptr);
    const auto pedidosFeitos = ravex.pedidos();
    ASSERT_EQ(pedidosFeitos.size(), 2u);
    EXPECT_EQ(pedidosFeitos[0].method, "PUT");
    EXPECT_EQ(pedidosFeitos[0].target, "/rvx/roteiro/700/cancelar");
    EXPECT_EQ(pedidosFeitos[1].target, "/rvx/roteiro/700/pedidos");
    EXPECT_EQ(
        linhasDo(*f, ui::clGreen), QStringList { QStringLiteral("Roteirização Cancelada com sucesso...") });
    ASSERT_EQ(linhas.size(), 2u);
    // The rows come in the reverse order of the requests: orders first, then route. Each
    // identifier starts with the "data" text of its reply.
    EXPECT_EQ(linhas[0].identificador, u"Pedidos cancelados INCLUSÃO");
    EXPECT_EQ(linhas[1].identificador, u"Rota cancelada INCLUSÃO");
    // Looks at all statements, committed or not: no order, list or routing row may be touched.
    for (const auto& e : server.statements(QStringLiteral("^(INSERT|UPDATE|DELETE)")))
        EXPECT_TRUE(e.text.contains(u"INTEGRACAO_LOG") || e.text.contains(u"INTEGRACAO_RECURSO"))
            << e.text.toStdString();

    linhas.clear();
    // The first request, for the route, is still accepted; the second, for the orders, is refused.
    status["/rvx/roteiro/700/pedidos"] = 409;
    respostas["/rvx/roteiro/700/pedidos"] = R"({"error":"rota em execução"})";
    auto g = abreRavex();
    g->btnCancelaRotaClick(nullptr);
    const QStringList vermelhas = linhasDo(*g, ui::clRed);
    ASSERT_EQ(vermelhas.size(), 2);
    EXPECT_EQ(vermelhas[0],
        u"Atenção! Falha no Cancelamento da Roteirização - {\"error\":\"rota em execução\"}, verifique no "
        u"console de integração");
    // One pending row in all: the accepted route request leaves no success row of its own when the
    // orders are refused.
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].identificador, u"Cancelamento da Roteirização Pendente INCLUSÃO");
}

} // namespace
} // namespace monitoramento_teste
