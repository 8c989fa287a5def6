/*
 * Sends an invoiced trip with its deliveries, invoices and items to a fake provider and cancels it
 * again, checking the ids kept on the database rows. The fixture closes the loop: the provider's
 * rule hands out ids, the form stores them through UPDATE statements, the handlers put them in
 * maps, and the SELECT handlers return them to the next step or the next form. Levels depend on
 * each other, since the path for an invoice needs the trip's and the delivery's ids and the path
 * for an item also needs the invoice's. Tests change the rule to make the provider refuse.
 */
#include <map>

#include "integrations/monitoring/tests/Fixture.h"
#include "integrations/monitoring/tests/RavexFalso.h"

namespace monitoramento_teste {
namespace {

// Everything is new at Ravex: each registration answers its own id.
std::pair<int, std::string> ravexAceita(const RavexFalso::Pedido& p)
{
    // Static, so numbering continues from one test to the next in the same process; tests may
    // check that an id exists, not which number it has. RavexFalso holds its mutex while calling
    // the rule, so requests to one server cannot race here.
    static int sequencia = 0;
    // The lookup finds nothing, which makes the form go on and register.
    if (p.method == "GET")
        return { 200, R"({"success":false})" };
    if (p.method == "PUT")
        return { 200, R"({"success":true,"data":""})" };
    // The raw string stops inside the JSON value and the suffix closes it: the first reply is
    // {"success":true,"data":"ID-1"}.
    return { 200, R"({"success":true,"data":"ID-)" + std::to_string(++sequencia) + "\"}" };
}

// The maps stand for the ERP tables: a null id means "not registered". Two orders, three invoices
// and five items are linked by their keys, and the counts in the tests follow from these links.
class Ravex : public Monitoramento {
protected:
    RavexFalso ravex { &ravexAceita };
    // The provider ids on the ERP rows.
    std::map<double, QVariant> entregas { { 7001, {} }, { 7002, {} } };
    // Order 7002 has two invoices, which shows whether both go to that order's delivery.
    std::map<double, std::pair<double, QVariant>> notas { { 8001, { 7001, {} } }, { 8002, { 7002, {} } },
        { 8003, { 7002, {} } } }; // NF-e -> (order, id)
    // Invoices 8001, 8002 and 8003 have two, one and two items.
    std::map<double, std::pair<double, QVariant>> itens { { 1, { 8001, {} } }, { 2, { 8001, {} } },
        { 3, { 8002, {} } }, { 4, { 8003, {} } }, { 5, { 8003, {} } } }; // item -> (NF-e, id)

    Ravex()
    {
        layout = QStringLiteral("X");
        token = QStringLiteral("rvx-t0k");
        validade = QDateTime(QDate(2026, 12, 28), QTime(10, 0));
        url = ravex.url();
        // Paths relative to the server's base url. The names after a colon are placeholders filled
        // with ids already obtained, so a delivery needs the trip's id and an item needs three.
        for (const auto& [nome, caminho] :
            std::initializer_list<std::pair<const char*, const char*>> {
                { "LOCALIZARVIAGEMFATURADAIDENTIFICADOR", "viagem/identificador/" },
                { "ENVIARVIAGEMFATURADA", "viagem" },
                { "LOCALIZARENTREGA", "viagem/:id_viagem_monitoramento/entrega/:id_integracao_ravex_pedido" },
                { "ENVIARENTREGAS", "viagem/:id_viagem_monitoramento/entregas" },
                { "ENVIARNOTASFISCAIS",
                    "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/notas" },
                { "ENVIARITENSNOTASFISCAIS",
                    "viagem/:id_viagem_monitoramento/entrega/:id_entrega_monitoramento/nota/"
                    ":id_integracao_monitoramento_nota/itens" },
                { "CANCELARVIAGEMFATURADA", "viagem/:id_viagem_monitoramento/cancelar" } })
            recursos[QString::fromLatin1(nome)] = QString::fromLatin1(caminho);
        // The one row of the trip. Values are matched to columns by position, so a new column
        // needs its value in the same place. Amounts are strings with a decimal comma, as in
        // "1234,56", and a trip without an id reads as "0" instead of null.
        server.addHandler("ID_MONITORAMENTO FROM NORVA_VEN.ROMANEIO R", [this](Call&) {
            return Answer::result(
                { { "IDENTIFICADOR", FieldType::Float }, { "TEMPERATURAMINIMA", FieldType::Integer },
                    { "TEMPERATURAMAXIMA", FieldType::Integer }, { "TIPO", FieldType::String },
                    { "PESOBRUTOTOTAL", FieldType::String }, { "PESOLIQUIDOTOTAL", FieldType::String },
                    { "VALOR", FieldType::String }, { "QUANTIDADECAIXAS", FieldType::Integer },
                    { "KMESTIMADO", FieldType::Integer }, { "DIVISAOEMPRESARIAL", FieldType::Integer },
                    { "ORIGEMID", FieldType::Integer }, { "DESTINOID", FieldType::Integer },
                    { "TABELAFRETEID", FieldType::Integer }, { "MOTORISTAID", FieldType::Integer },
                    { "ID_EMBARCADOR_RAVEX", FieldType::Integer }, { "UNIDADEID", FieldType::Integer },
                    { "COOPERATIVAID", FieldType::Integer }, { "TRANSPORTADORAID", FieldType::Integer },
                    { "VEICULOID", FieldType::Integer }, { "VIAGEMPLANEJADAID", FieldType::Integer },
                    { "PROJETOID", FieldType::Integer }, { "ID_MONITORAMENTO", FieldType::String } },
                { { 900.0, 0, 0, "DIS", "1234,56", "1200,5", "15230,50", 40, 350, 0, 0, 0, 0, 0, 77, 5, 12,
                    12, 31, 0, 0, idViagemRavex.isNull() ? QVariant("0") : idViagemRavex } });
        });
        // One row per order, numbered from 1 in the map's key order, with the delivery id as it
        // stands at the time of the query.
        server.addHandler("QUANTIDADEESTIMADANOTASFISCAIS", [this](Call&) {
            std::vector<db::scripted::Row> r;
            int sequencia = 0;
            for (const auto& [pedido, id] : entregas)
                r.push_back({ ++sequencia, 1, "-27.59", "-48.54", "800,5", "790", "MERCADO",
                    "FLORIANOPOLIS/SC", "CENTRO", pedido == 7001 ? "PR-1" : "PR-2", pedido, id });
            return Answer::result(
                { { "SEQUENCIA", FieldType::Integer },
                    { "QUANTIDADEESTIMADANOTASFISCAIS", FieldType::Integer },
                    { "LATITUDE", FieldType::String }, { "LONGITUDE", FieldType::String },
                    { "PESO_BRUTO", FieldType::String }, { "PESO_LIQUIDO", FieldType::String },
                    { "TIPOCLIENTE", FieldType::String }, { "CIDADE", FieldType::String },
                    { "BAIRRO", FieldType::String }, { "PONTOREFERENCIAID", FieldType::String },
                    { "SEQUENCIAL_PEDIDO", FieldType::Float },
                    { "ID_ENTREGA_MONITORAMENTO", FieldType::String } },
                r);
        });
        // One row per invoice. NUMEROPEDIDO carries the delivery id stored for the invoice's
        // order, not the order's number. Invoice 8001 alone has a CT-e number and date; the others
        // return null there. NUMERO is the key less 7000, so 8001 is invoice 1001.
        server.addHandler("REMETENDEID", [this](Call&) {
            std::vector<db::scripted::Row> r;
            for (const auto& [nota, dados] : notas)
                r.push_back({ 1, "E", nota - 7000, 1, "100,5", "99", "500,25", 10,
                    nota == 8001 ? QVariant("3301") : QVariant(),
                    nota == 8001 ? QVariant(QDateTime(QDate(2026, 12, 27), QTime(14, 30))) : QVariant(),
                    "320,75", 77, 10, idViagemRavex, entregas[dados.first], dados.second, nota });
            return Answer::result(
                { { "SEQUENCIA", FieldType::Integer }, { "TIPOOCORRENCIA", FieldType::String },
                    { "NUMERO", FieldType::Float }, { "SERIE", FieldType::Integer },
                    { "PESOBRUTO", FieldType::String }, { "PESOLIQUIDO", FieldType::String },
                    { "VALOR", FieldType::String }, { "QUANTIDADECAIXAS", FieldType::Integer },
                    { "NUMEROCTE", FieldType::String }, { "DATAEMISSAOCTE", FieldType::DateTime },
                    { "VALORCTE", FieldType::String }, { "REMETENDEID", FieldType::Integer },
                    { "QUANTIDADEESTIMADAITENS", FieldType::Integer },
                    { "ID_VIAGEM_MONITORAMENTO", FieldType::String }, { "NUMEROPEDIDO", FieldType::String },
                    { "ID_MONITORAMENTO_NOTA", FieldType::String }, { "ID_NOTA_FISCAL", FieldType::Float } },
                r);
        });
        // Returns the items of the invoice named by the ID_NOTA_FISCAL parameter, and their
        // sequence restarts at 1 for each invoice.
        server.addHandler("REFERENCIAITEM", [this](Call& c) {
            std::vector<db::scripted::Row> r;
            int sequencia = 0;
            for (const auto& [item, dados] : itens) {
                if (dados.first == c.value("ID_NOTA_FISCAL").toDouble())
                    r.push_back({ ++sequencia, sequencia, "P-10", "PICANHA", "KG", "45,9", "12,5", "12,5",
                        "12,5", item, dados.second, dados.first, "PRD-9" });
            }
            return Answer::result(
                { { "SEQUENCIA", FieldType::Integer }, { "PRIORIDADE", FieldType::Integer },
                    { "REFERENCIAITEM", FieldType::String }, { "DESCRICAOITEM", FieldType::String },
                    { "UNIDADE", FieldType::String }, { "VALORUNITARIO", FieldType::String },
                    { "QUANTIDADE", FieldType::String }, { "PESOBRUTO", FieldType::String },
                    { "PESOLIQUIDO", FieldType::String }, { "ID_ITEM_NOTA", FieldType::Float },
                    { "ID_INTEGRACAO_MONITORAMENTO", FieldType::String },
                    { "ID_NOTA_FISCAL", FieldType::Float }, { "PRODUTOID", FieldType::String } },
                r);
        });
        // CHAVE is the row's key and VALOR the new id. The same handler serves registration and
        // cancellation, because a null VALOR empties the id again.
        server.addHandler("^UPDATE NORVA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO", [this](Call& c) {
            entregas[c.value("CHAVE").toDouble()] = c.value("VALOR");
            return Answer::affected(1);
        });
        // Replaces the id and leaves the link to the order alone; the item handler below does the
        // same with its link to the invoice.
        server.addHandler("^UPDATE NORVA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO", [this](Call& c) {
            notas[c.value("CHAVE").toDouble()].second = c.value("VALOR");
            return Answer::affected(1);
        });
        server.addHandler("^UPDATE NORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO", [this](Call& c) {
            itens[c.value("CHAVE").toDouble()].second = c.value("VALOR");
            return Answer::affected(1);
        });
        server.addResult("SELECT SYSDATE", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(14, 30)) } });
    }

    // Checks that neither the token nor the password appears in the request, reply or message of
    // the log rows gathered so far.
    void semSegredos() const
    {
        for (const LinhaLog& l : linhas) {
            for (const QString& t : { l.envio, l.retorno, l.mensagem })
                EXPECT_FALSE(t.contains(u"rvx-t0k") || t.contains(kSenha)) << t.toStdString();
        }
    }

    // Counts POST requests whose target ends in the given text, from the start of the test, not
    // since the last click.
    int enviados(const char* fim) const
    {
        int n = 0;
        // The length test has to come before the comparison: for a target shorter than the ending
        // the unsigned subtraction would wrap and compare would throw.
        for (const auto& p : ravex.pedidos())
            n += p.method == "POST" && p.target.size() >= strlen(fim)
                && p.target.compare(p.target.size() - strlen(fim), strlen(fim), fim) == 0;
        return n;
    }
};

// Two orders, three NF-e and their items: each id stored where it belongs, each invoice and item
// sent to its own delivery; a second "Envia" sends nothing already registered; "Cancela" clears
// every id and a third "Envia" registers everything again.
TEST_F(Ravex, TheInvoicedTripIsRegisteredOnceAndAgainAfterItsCancellation)
{
    // First pass: nothing has an id, so all levels are registered from the trip down.
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    EXPECT_FALSE(f->vErro) << linhasDo(*f).join(u'\n').toStdString();
    EXPECT_FALSE(idViagemRavex.isNull());
    for (const auto& [pedido, id] : entregas)
        EXPECT_FALSE(id.isNull()) << pedido;
    for (const auto& [nota, dados] : notas)
        EXPECT_FALSE(dados.second.isNull()) << nota;
    for (const auto& [item, dados] : itens)
        EXPECT_FALSE(dados.second.isNull()) << item;
    // Each invoice to its own order's delivery.
    const QString viagem = idViagemRavex.toString();
    // The path is built from the ids now stored, which ties each invoice to its own order.
    for (const auto& [nota, dados] : notas) {
        const std::string caminho
            = ("/rvx/viagem/" + viagem + "/entrega/" + entregas[dados.first].toString() + "/notas")
                  .toStdString();
        int n = 0;
        for (const auto& p : ravex.pedidos())
            n += p.target == caminho;
        // At least one, not exactly one: 8002 and 8003 belong to the same order and so share a
        // path, which is requested twice.
        EXPECT_GE(n, 1) << caminho;
    }
    // One request per record: three invoices, five items, two deliveries.
    EXPECT_EQ(enviados("/notas"), 3);
    EXPECT_EQ(enviados("/itens"), 5);
    EXPECT_EQ(enviados("/entregas"), 2);
    const auto pedidos = ravex.pedidos();
    // An exact match on the target, so the lookup by identifier and the deeper trip paths are
    // passed over.
    const auto trip = std::find_if(
        pedidos.begin(), pedidos.end(), [](const auto& p) { return p.target == "/rvx/viagem"; });
    ASSERT_NE(trip, pedidos.end());
    // The whole body is compared, so field order counts. Numbers travel as strings, the decimal
    // comma becomes a point ("1234,56" to "1234.56"), and the estimated end is one day after the
    // database clock.
    EXPECT_EQ(trip->body,
        R"({"identificador":"900","estimativaInicio":"2026-12-28T14:30:00.000Z","estimativaFim":"2026-12-29T14:30:00.000Z",)"
        R"("temperaturaMinima":"0","temperaturaMaxima":"0","produto":"","observacoes":"","tipo":"DIS","pesoBrutoTotal":"1234.56",)"
        R"("pesoLiquidoTotal":"1200.5","valor":"15230.50","numeroOrdemCarregamento":"","kmEstimado":"350","quantidadeCaixas":"40",)"
        R"("possuiOrdemEspecial":false,"divisaoEmpresarial":"0","computarIndicador":true,"origemId":"0","destinoId":"0",)"
        R"("tabelaFreteId":"0","motoristaId":"0","embarcadorId":"77","unidadeId":"5","cooperativaId":"12","transportadoraId":"12",)"
        R"("veiculoId":"31","viagemPlanejadaId":"0","projetoId":"0"})");
    // The first request for invoices is the one for 8001, the invoice with CT-e data.
    const auto nota = std::find_if(pedidos.begin(), pedidos.end(),
        [](const auto& p) { return p.target.find("/notas") != std::string::npos; });
    ASSERT_NE(nota, pedidos.end());
    EXPECT_NE(
        nota->body.find(
            R"("ordemEspecial":false,"numeroCte":"3301","dataEmissaoCte":"2026-12-27T14:30:00.000Z","valorCte":"320.75","remetenteId":"77")"),
        std::string::npos)
        << nota->body;
    EXPECT_EQ(linhasDo(*f, ui::clGreen).last(), u"Notas Fiscal Concluída");

    // Second pass: requests from this index on belong to the new form, and lookups are all it may
    // send.
    const std::size_t antes = ravex.pedidos().size();
    auto g = abre();
    g->btn_EnviaClick(nullptr);
    for (std::size_t i = antes; i < ravex.pedidos().size(); ++i)
        EXPECT_EQ(ravex.pedidos()[i].method, "GET") << ravex.pedidos()[i].target;

    // The expected dialog is registered before the click that opens it, and the answer is mrYes;
    // verify at the end checks it against what happened.
    dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
    g->btnCancelaClick(nullptr);
    // The cancellation is the last request of the click.
    EXPECT_EQ(ravex.pedidos().back().method, "PUT");
    EXPECT_EQ(ravex.pedidos().back().body, R"({"motivoId":20020})");
    // The ids must go at all four levels. One left behind would make the next "Envia" treat that
    // record as registered.
    EXPECT_TRUE(idViagemRavex.isNull());
    for (const auto& [pedido, id] : entregas)
        EXPECT_TRUE(id.isNull()) << pedido;
    for (const auto& [n, dados] : notas)
        EXPECT_TRUE(dados.second.isNull()) << n;
    for (const auto& [item, dados] : itens)
        EXPECT_TRUE(dados.second.isNull()) << item;

    auto h = abre();
    h->btn_EnviaClick(nullptr);
    // The count covers the whole test: five from the first pass, none from the second, five from
    // the third.
    EXPECT_EQ(enviados("/itens"), 10);
    semSegredos();
    dialogos->verify();
}

// A refused cancellation of any kind shows in red and clears nothing.
TEST_F(Ravex, ARefusedCancellationShowsAndKeepsTheIds)
{
    // The ids are planted directly in the state, so the cancellation has something to keep without
    // a prior registration.
    idViagemRavex = QStringLiteral("V-9");
    entregas[7001] = QStringLiteral("E-1");
    // Two kinds of refusal: HTTP 200 with success false, where the status alone would look like
    // acceptance, and an error status with a body of another shape.
    for (const auto& [status, corpo] : { std::pair { 200, std::string(R"({"success":false})") },
             std::pair { 409, std::string(R"({"error":"viagem em trânsito"})") } }) {
        // Status and body are captured by copy, since the rule stays in the server after this loop
        // round has ended.
        ravex.regra([status, corpo](const RavexFalso::Pedido&) { return std::pair { status, corpo }; });
        dialogos->expectMessage(QStringLiteral("Atenção! Confirma o cancelamento?!"), ui::mrYes);
        // A fresh form each round, so the red lines compared below come from this refusal alone.
        auto f = abre();
        f->btnCancelaClick(nullptr);
        // The provider's reply is shown as received, as a single line.
        EXPECT_EQ(linhasDo(*f, ui::clRed), QStringList { QString::fromStdString(corpo) });
        EXPECT_EQ(idViagemRavex.toString(), u"V-9");
        EXPECT_EQ(entregas[7001].toString(), u"E-1");
    }
    dialogos->verify();
}

// A failure of the trip's send: its line, the failure row of "Envia", nothing stored.
TEST_F(Ravex, AFailedTripSendStoresNothing)
{
    // The lookup still answers "not found", so the form gets as far as sending the trip, and that
    // send fails with a body that is not JSON.
    ravex.regra([](const RavexFalso::Pedido& p) -> std::pair<int, std::string> {
        if (p.method == "GET")
            return { 200, R"({"success":false})" };
        return { 500, "erro interno" };
    });
    auto f = abre();
    f->btn_EnviaClick(nullptr);
    const QStringList vermelhas = linhasDo(*f, ui::clRed);
    ASSERT_FALSE(vermelhas.isEmpty());
    // The line contains the provider's text after the dash; startsWith leaves what follows it
    // open.
    EXPECT_TRUE(vermelhas.front().startsWith(u"Atenção! Falha no Envio de Viagem Faturada - erro interno"))
        << vermelhas.front().toStdString();
    EXPECT_TRUE(idViagemRavex.isNull());
    EXPECT_TRUE(f->vErro);
    // Stops the test here if no row was logged, because back() on an empty container is undefined.
    ASSERT_FALSE(linhas.empty());
    EXPECT_EQ(linhas.back().identificador, u"Envio de Viagem Faturada Pendente INCLUSÃO");
    EXPECT_EQ(linhas.back().situacao, u"Integração Pendente (Servidor)");
    // The failure row keeps the request that was sent, which is why the secrets are checked again
    // afterwards.
    EXPECT_TRUE(linhas.back().envio.contains(u"\"identificador\":\"900\""));
    semSegredos();
}

} // namespace
} // namespace monitoramento_teste
