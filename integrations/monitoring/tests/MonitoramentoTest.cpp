/*
 * Checks the monitoring integration in two layers: the plain functions that map statuses, build
 * log texts and search JSON, and the form running against the scripted database and the fake peer.
 * The first tests are tables of inputs and expected texts and need no fixture. The others set the
 * fixture's state, make a form with abre(), call one method and compare the memo's red lines, the
 * form's error fields, the requests sent and the log rows. Where a test changes the state halfway,
 * it makes another form, so that earlier lines and errors do not mix with the new ones.
 */
#include "integrations/monitoring/tests/Fixture.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"

namespace monitoramento_teste {
namespace {

using monitoramento::TipoOperacao;

// The failure line of "Envia" by the last reply's status, and the fixed texts of the searches.
TEST(MonitoramentoRegras, StatusTextsOfTheButtonsAndTheReplies)
{
    const QString url = QStringLiteral("Falha de Comunicação, verifique a URL no Cadastro de API");
    const QString acesso = QStringLiteral("Falha de Comunicação, verifique as regras de Acesso a Internet");
    const QString credenciais
        = QStringLiteral("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
    // Each row feeds two functions that share the texts for 400, 401, 403 and 404 and differ
    // elsewhere: one falls back on the error's own text, the other on a general text or on
    // nothing.
    struct Caso {
        int status;
        const char* erro;
        QString envia; // mapped by "Envia"
        QString retorno; // ValidaStatusRetorno's text
    };
    // 402 and 409 show the difference: the first function keeps "recusado", the second answers
    // "Falha de Comunicação". An aborted operation gives an empty text in either letter case,
    // while a 201 with an error text keeps that text.
    const Caso casos[] = {
        { 400, "x", url, url },
        { 404, "x", url, url },
        { 401, "x", credenciais, credenciais },
        { 403, "x", acesso, acesso },
        { 402, "recusado", "recusado", "Falha de Comunicação" },
        { 409, "recusado", "recusado", "Falha de Comunicação" },
        { 500, "Erro 500", "Erro 500", "" },
        { 0, "Operation aborted", "", "" },
        { 0, "OPERATION ABORTED", "", "" },
        { 201, "outro", "outro", "" },
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(monitoramento::textoFalhaMapeado(c.status, QString::fromUtf8(c.erro), true), c.envia)
            << c.status;
        EXPECT_EQ(monitoramento::textoStatusRetorno(c.status), c.retorno) << c.status;
    }
    // Without the 404 case ("Envia Carga") the error's text stays.
    EXPECT_EQ(monitoramento::textoFalhaMapeado(404, QStringLiteral("y"), false), u"y");
}

// Covers the edges of the status bands, then the small text builders used for log rows and
// addresses.
TEST(MonitoramentoRegras, LogBandsAndWords)
{
    // The values sit on both sides of the limits: 299 is concluded and 300 pending at the client,
    // 414 is still the client's and 415 is unknown. 999 is no HTTP status; the form sets it when
    // its own checks refuse.
    const std::pair<int, const char*> bandas[] = { { 200, "Integração Concluida" },
        { 299, "Integração Concluida" }, { 300, "Integração Pendente (Cliente)" },
        { 414, "Integração Pendente (Cliente)" }, { 415, "ERRO DESCONHECIDO" },
        { 500, "Integração Pendente (Servidor)" }, { 511, "Integração Pendente (Servidor)" },
        { 999, "Integração Pendente (Falha)" }, { 0, "ERRO DESCONHECIDO" } };
    for (const auto& [status, texto] : bandas) {
        EXPECT_EQ(monitoramento::situacaoLog(status).texto, QString::fromUtf8(texto)) << status;
        // Integer division picks the 2xx range: 299 / 100 is 2 and gives 0, 300 / 100 is 3 and
        // gives 1. An unknown status therefore stays marked for resolving.
        EXPECT_EQ(monitoramento::situacaoLog(status).resolve, status / 100 == 2 ? 0 : 1) << status;
    }
    EXPECT_EQ(monitoramento::identificadorLog(QStringLiteral("Atualização Token"), TipoOperacao::Inclusao),
        u"Atualização Token INCLUSÃO");
    // With an empty prefix the operation's word stands alone, without a leading space.
    EXPECT_EQ(monitoramento::identificadorLog({}, TipoOperacao::Alteracao), u"ALTERAÇÃO");
    // Slash, question mark, equals sign and ampersand are escaped too, so a value placed in an
    // address cannot change its path or query.
    EXPECT_EQ(monitoramento::codificaUrl(QStringLiteral("ABC 1/2?x=1&y")), u"ABC%201%2F2%3Fx%3D1%26y");
    // JSON needs a decimal point, whatever separator the screens and datasets use.
    EXPECT_EQ(monitoramento::textoJson(QVariant(15230.5)), u"15230.5");
}

// The reply search of the providers' replies: depth-first through objects and first array
// elements, the first match wins, and nothing raises.
TEST(MonitoramentoRegras, MemberSearchOfTheReplies)
{
    // The nested 7 wins over the outer 9 because the search goes down before it moves on. An array
    // ends the search even when it is empty or holds plain numbers, so the later "codigo" is not
    // reached. Names match without regard to case, a top-level array or invalid JSON gives an
    // empty text, and a letter outside ASCII comes back as "?".
    const std::tuple<const char*, const char*, const char*> casos[] = {
        { R"({"a":{"codigo":7},"codigo":9})", "codigo", "7" },
        { R"({"lista":[],"codigo":9})", "codigo", "" },
        { R"({"veiculo":[{"codigo":"501"},{"codigo":"502"}]})", "CODIGO", "501" },
        { R"({"lista":[1,2],"codigo":9})", "codigo", "" },
        { R"({"ok":true,"nulo":null})", "ok", "true" },
        { R"({"ok":true,"nulo":null})", "nulo", "null" },
        { R"([{"codigo":1}])", "codigo", "" },
        { "não é JSON", "codigo", "" },
        { R"({"nome":"JOÃO"})", "nome", "JO?O" },
    };
    for (const auto& [json, nome, esperado] : casos)
        EXPECT_EQ(monitoramento::getCamposJsonString(QString::fromUtf8(json), QString::fromUtf8(nome)),
            QString::fromUtf8(esperado))
            << json;
}

// The check over layouts, statuses and buttons: the result, the red lines in order and vErro.
TEST_F(Monitoramento, TheParameterAndStatusCheckByLayoutStatusAndButton)
{
    // semApi and semPgr turn the matching parameter into null; vermelhas lists the expected red
    // lines in memo order, and is empty when the check passes.
    struct Caso {
        const char* layout;
        int status;
        const char* botao;
        bool semApi;
        bool semPgr;
        bool resultado;
        QStringList vermelhas;
    };
    const QString api
        = QStringLiteral("Atenção, API para comunicação com sistema de monitoramento não parametrizada. "
                         "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
    const QString pgrTexto
        = QStringLiteral("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento "
                         "não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema "
                         "Monitoramento");
    // The same status means different things by layout: 3 is "cancelled" for Trafegus and
    // "released" for PathFind, where it is the state that allows Cancela. In the row with both
    // parameters absent just the API line appears; the PGR line shows when the API is present. For
    // layout X the status does not block Envia.
    const Caso casos[] = {
        { "T", 0, "Envia", false, false, true, {} },
        { "T", 1, "Envia", false, false, false, { "Atenção Viagem Agendada, utilize a opção resolve!" } },
        { "T", 2, "Envia", false, false, false, { "Atenção Viagem Enviada!" } },
        { "T", 3, "Envia", false, false, false, { "Atenção Viagem Cancelada" } },
        { "T", 0, "Resolve", false, false, false, { "Atenção, viagem não enviada, utilize o botão Envia" } },
        { "T", 1, "Resolve", false, false, true, {} },
        { "T", 3, "Resolve", false, false, false, { "Atenção Viagem Cancelada" } },
        { "T", 0, "Cancela", false, false, true, {} },
        { "T", 3, "Cancela", false, false, false, { "Atenção, Viagem Cancelada" } },
        // Several checks refuse: each shows its line.
        { "T", 1, "Envia", true, true, false, { api, "Atenção Viagem Agendada, utilize a opção resolve!" } },
        { "T", 0, "Envia", false, true, false, { pgrTexto } },
        { "P", 0, "Envia", false, false, true, {} },
        { "P", 2, "Envia", false, false, false, { "Viagem em Liberação, utilize a opção Resolve" } },
        { "P", 3, "Resolve", false, false, false, { "Viagem Liberada" } },
        { "P", 1, "Cancela", false, false, false, { "Atenção viagem não liberada!" } },
        { "P", 3, "Cancela", false, false, true, {} },
        { "P", 0, "Resolve", true, false, false,
            { api, "Atenção, viagem não enviada, utilize o botão Envia" } },
        { "X", 0, "Envia", true, false, false, { api } },
        { "X", 3, "Envia", false, false, true, {} },
    };
    // The state is written before abre() because the form loads it there. A new form per case
    // keeps the red lines and vErro of one case out of the next.
    for (const Caso& c : casos) {
        layout = QString::fromLatin1(c.layout);
        status = c.status;
        idApi = c.semApi ? QVariant() : QVariant(12);
        pgr = c.semPgr ? QVariant() : QVariant(77);
        auto f = abre();
        f->actionButton = QString::fromLatin1(c.botao);
        // Uses the API id that FormShow loaded, so the cases with semApi pass through the same
        // loading as the others.
        const bool resultado = f->ValidaParametrizacao(f->vIdApi, layout);
        const QString caso = QStringLiteral("%1 %2 %3").arg(layout).arg(status).arg(f->actionButton);
        EXPECT_EQ(resultado, c.resultado) << caso.toStdString();
        EXPECT_EQ(f->vErro, !c.resultado) << caso.toStdString();
        EXPECT_EQ(linhasDo(*f, ui::clRed), c.vermelhas) << caso.toStdString();
        // 999 is the status that the log bands translate to "Integração Pendente (Falha)". It is
        // checked on refusals alone, as a passing check promises nothing about the field.
        if (!c.resultado) {
            EXPECT_EQ(f->vStatusCode, 999) << caso.toStdString();
        }
    }
}

// PathFind: an order without a route id is named as stored; with no POI the line names none.
TEST_F(Monitoramento, PathFindChecksTheRoutesOfTheOrders)
{
    layout = QStringLiteral("P");
    // Stored as a floating number, yet the message must show "7001" with no decimals.
    pedidoSemRota = 7001.0;
    auto f = abre();
    f->actionButton = QStringLiteral("Envia");
    EXPECT_FALSE(f->ValidaParametrizacao(12, layout));
    // The trailing space belongs to the expected text.
    EXPECT_EQ(linhasDo(*f, ui::clRed),
        QStringList { QStringLiteral("Atenção, pedido 7001 não possui id de monitoramento informado ") });
    EXPECT_EQ(f->vRecurso, u"Validação Romaneio");

    // The order is cleared first so that the route check passes and the empty POI list is the sole
    // cause of the refusal.
    pedidoSemRota = {};
    pois.clear();
    auto g = abre();
    g->actionButton = QStringLiteral("Envia");
    EXPECT_FALSE(g->ValidaParametrizacao(12, layout));
    // The two spaces after "pedido" are where the order number would stand; with no row returned
    // there is none to print.
    EXPECT_EQ(linhasDo(*g, ui::clRed),
        QStringList { QStringLiteral("Atenção, pedido  não possui poi de monitoramento informado ") });
}

TEST_F(Monitoramento, FormShowCaptionsByLayout)
{
    // The last entry uses a letter that stands for no provider: the caption then carries no
    // suffix.
    const std::pair<const char*, const char*> casos[]
        = { { "P", "Integração Monioramento de Viagem - PathFind" },
              { "T", "Integração Monioramento de Viagem - Trafegus" },
              { "X", "Integração Monioramento de Viagem - Ravex" },
              { "A", "Integração Monioramento de Viagem - ApisulLog" },
              { "Z", "Integração Monioramento de Viagem" } };
    for (const auto& [l, legenda] : casos) {
        layout = QString::fromLatin1(l);
        auto f = abre();
        EXPECT_EQ(f->Caption(), QString::fromUtf8(legenda));
        // Although the database still offers 12, an unknown layout selects no API column and the
        // id ends as 0.
        EXPECT_EQ(f->vIdApi, layout == u"Z" ? 0 : 12);
    }
}

// Trafegus logs in with the resource's user and password and sends nothing.
TEST_F(Monitoramento, TrafegusLoginSendsNothing)
{
    auto f = abre();
    EXPECT_TRUE(f->Autenticacao(12, QStringLiteral("Authenticate")));
    // Success must come without contacting the peer: for this layout, finding the resource and its
    // credentials is enough.
    EXPECT_EQ(trafegus.pedidos(), 0);
    EXPECT_EQ(linhasDo(*f), QStringList { QStringLiteral("Executando Autenticação") });
}

// A missing resource shows both refusals and aborts; one without password the login line only.
TEST_F(Monitoramento, LoginRefusalsOfTheCatalogue)
{
    recursos.erase(QStringLiteral("AUTHENTICATE"));
    auto f = abre();
    // The refusal leaves by exception, not by a false result, so the code that follows a login in
    // the form does not run.
    EXPECT_THROW(f->Autenticacao(12, QStringLiteral("Authenticate")), ui::Abort);
    // The outer parentheses are required: the comma between the two strings would otherwise split
    // the macro's arguments. The first line names the login, the second the resource as it was
    // requested and the API's number.
    EXPECT_EQ(linhasDo(*f, ui::clRed),
        (QStringList { QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"),
            QStringLiteral(
                "Atenção, recurso Authenticate não parametrizado na API 12, verifique no console de "
                "Integração.") }));
    EXPECT_EQ(f->vIdentificador, u"Recurso Pendente");
    EXPECT_TRUE(f->vErro);

    recursos[QStringLiteral("AUTHENTICATE")] = QStringLiteral("login");
    // The catalogue handler turns an empty password into null, so the resource is found but cannot
    // be used to log in.
    senha.clear();
    auto g = abre();
    EXPECT_THROW(g->Autenticacao(12, QStringLiteral("Authenticate")), ui::Abort);
    // One line here against two above: the second refusal belongs to the absent resource alone.
    EXPECT_EQ(linhasDo(*g, ui::clRed).size(), 1);
    EXPECT_EQ(g->vIdentificador, u"Autenticação Pendente");
}

// PathFind's bearer token: reused while valid, renewed after with its validity, and a failed
// renewal neither stores a token nor extends the old one's validity.
TEST_F(Monitoramento, BearerTokenReusedWhileValidAndRenewedAfter)
{
    layout = QStringLiteral("P");
    token = QStringLiteral("t0k-antigo");
    // Thirty minutes after the fixture's clock, so the stored token is still valid for the first
    // form.
    validade = QDateTime(QDate(2026, 12, 28), QTime(9, 30));
    {
        auto f = abre();
        EXPECT_TRUE(f->Autenticacao(12, QStringLiteral("Authenticate")));
        EXPECT_EQ(f->accessToken, u"t0k-antigo");
        EXPECT_EQ(trafegus.pedidos(), 0);
    }

    // One minute past the validity, which forces the renewal.
    relogio.set(QDateTime(QDate(2026, 12, 28), QTime(9, 31)));
    trafegus.respondeEm("/api/login", R"({"token":"t0k-n0v0"})");
    {
        auto f = abre();
        EXPECT_TRUE(f->Autenticacao(12, QStringLiteral("Authenticate")));
        EXPECT_EQ(f->accessToken, u"t0k-n0v0");
        const auto pedido = trafegus.ultimo();
        EXPECT_EQ(pedido.method, "POST");
        // Operator, user and password come from the catalogue row and travel as JSON fields for
        // this provider.
        EXPECT_EQ(pedido.body, R"({"operationCode":"op-7","userCode":"norva","uuid":"tr4f-s3nh4"})");
        EXPECT_EQ(token.toString(), u"t0k-n0v0");
        // The validity counts from the clock at renewal: 09:31 plus two hours is 11:31.
        EXPECT_EQ(validade.toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(11, 31)));
        // ASSERT stops the test here, since the lines below would index an empty vector if no row
        // had been written.
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_EQ(linhas[0].identificador, u"Atualização Token INCLUSÃO");
        // Password and token must stay out of the row's text fields, although the request and its
        // reply contained them.
        EXPECT_FALSE(linhas[0].envio.contains(kSenha)) << linhas[0].envio.toStdString();
        EXPECT_FALSE(linhas[0].retorno.contains(u"t0k-n0v0"));
        EXPECT_FALSE(linhas[0].mensagem.contains(u"t0k-n0v0"));
    }

    // Past 11:31, so the renewed token has expired as well and a new request goes out.
    relogio.set(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
    trafegus.respondeEm("/api/login", R"({"erro":"senha inválida"})", 401);
    auto f = abre();
    EXPECT_FALSE(f->Autenticacao(12, QStringLiteral("Authenticate")));
    EXPECT_TRUE(f->vErro);
    EXPECT_EQ(linhasDo(*f, ui::clRed),
        QStringList { QString::fromUtf8(R"(Erro ao executar {"erro":"senha inválida"})") });
    EXPECT_EQ(f->vIdentificador, u"Validação Token Pendente");
    EXPECT_EQ(f->vStatusCode, 401);
    // Still 1 from the earlier success: the failed renewal issued no UPDATE.
    EXPECT_EQ(tokensGravados, 1);
    EXPECT_EQ(validade.toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(11, 31)));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].identificador, u"Atualização Token Falha INCLUSÃO");
    // The form keeps the real 401 in vStatusCode, but the row carries the "Falha" text; 401 by
    // itself would fall in the client band.
    EXPECT_EQ(linhas[1].situacao, u"Integração Pendente (Falha)");
    EXPECT_FALSE(linhas[1].envio.contains(kSenha));
    // The form's own copy of the request is checked too, because it outlives the call.
    EXPECT_FALSE(f->vJsonEnvio.contains(kSenha));
}

// Ravex asks its token with form fields and logs an empty object as the body.
TEST_F(Monitoramento, RavexTokenByFormFields)
{
    layout = QStringLiteral("X");
    trafegus.respondeEm("/api/login", R"({"access_token":"rvx-t0k"})");
    auto f = abre();
    EXPECT_TRUE(f->Autenticacao(12, QStringLiteral("Authenticate")));
    // The body is form-encoded, not JSON, and its fields are compared in this exact order.
    EXPECT_EQ(trafegus.ultimo().body, "password=tr4f-s3nh4&username=norva&grant_type=password");
    // This provider names the field "access_token", where PathFind uses "token".
    EXPECT_EQ(f->accessToken, u"rvx-t0k");
    ASSERT_EQ(linhas.size(), 1u);
    // A form body is not JSON, so the row gets an empty object, which also keeps the password out
    // of it.
    EXPECT_EQ(linhas[0].envio, u"{}");
}

// The log writer: the reply cut to 2000 characters (the body whole), Trafegus's message, no row for
// a resource the catalogue lacks, and the pointer kept for "obterRotas".
TEST_F(Monitoramento, TheLogWritersRules)
{
    auto f = abre();
    f->vMsgRetorno = QStringLiteral("Sucesso");
    // Both texts exceed 2000 characters, so the cut on the reply and its absence on the body show
    // in one call.
    const QString longo(2500, u'r');
    const QString corpo(3000, u'c');
    f->GravaLogIntegracao(QStringLiteral("BuscarVeiculo"), TipoOperacao::Consulta, QStringLiteral("Prefixo"),
        longo, corpo, QStringLiteral("900"), 200, 12);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].retorno.size(), 2000);
    EXPECT_EQ(linhas[0].envio.size(), 3000);
    // For Trafegus the message column takes vMsgRetorno and not the reply.
    EXPECT_EQ(linhas[0].mensagem, u"Sucesso");
    EXPECT_EQ(linhas[0].identificador, u"Prefixo CONSULTA");
    EXPECT_EQ(linhas[0].chave, u"900");
    EXPECT_EQ(linhas[0].resolve, 0);
    EXPECT_EQ(ponteiros, 1);

    // "Parametrização" is not a key of the catalogue, so the writer finds no resource id and the
    // row count stays at 1.
    f->GravaLogIntegracao(QStringLiteral("Parametrização"), TipoOperacao::Inclusao, {}, {}, {}, {}, 999, 12);
    EXPECT_EQ(linhas.size(), 1u);

    // Added to the catalogue first; without it the call would be dropped like the one above and
    // would prove nothing about the pointer.
    recursos[QStringLiteral("OBTERROTAS")] = QStringLiteral("rotas");
    f->GravaLogIntegracao(QStringLiteral("obterRotas"), TipoOperacao::Consulta, {}, longo, {}, {}, 200, 12);
    EXPECT_EQ(linhas.size(), 2u);
    // The row was written, as the count of 2 shows, but the resource's pointer was not touched.
    EXPECT_EQ(ponteiros, 1);

    // The layout is read when a form is made, so the change needs the new form p; f would go on as
    // Trafegus.
    layout = QStringLiteral("P");
    auto p = abre();
    p->GravaLogIntegracao(
        QStringLiteral("BuscarVeiculo"), TipoOperacao::Inclusao, {}, longo, {}, {}, 500, 12);
    // Outside Trafegus the message comes from the reply itself: 2500 characters in, 2000 kept.
    EXPECT_EQ(linhas.back().mensagem.size(), 2000);
    EXPECT_EQ(linhas.back().situacao, u"Integração Pendente (Servidor)");
}

// Covers a known sequence, one the server does not know and a name that is refused before any SQL
// is sent.
TEST_F(Monitoramento, SequenceNamesTheSequenceThatFails)
{
    auto f = abre();
    // Surrounding spaces and lower case are accepted. The number is 1000 because no log row has
    // been captured yet.
    EXPECT_EQ(f->Sequence(QStringLiteral(" norva_mat.sq_integracao_log ")), 1000);
    try {
        f->Sequence(QStringLiteral("norva.sq_nada"));
        // Reached just when Sequence returns normally, which would otherwise let the test pass
        // without checking the message.
        ADD_FAILURE();
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), u"Sequence norva.sq_nada não existe!");
    }
    // A name that is no identifier never reaches the server.
    const int antes = int(server.statements().size());
    EXPECT_THROW(f->Sequence(QStringLiteral("dual; drop table x")), core::ModuleError);
    EXPECT_EQ(int(server.statements().size()), antes);
}

} // namespace
} // namespace monitoramento_teste
