/*
 * Runs the real CT-e disablement dialog against a scripted database, a scripted screen host and a
 * local fake HTTP manager, then checks what was shown, posted and inserted. The fixture answers
 * each query by a fragment of its SQL, and `inutiliza` opens the dialog, types the range and
 * queues the message boxes it should raise. The handlers read the fixture's fields when a query
 * arrives, so a test sets those fields and the manager's reply before calling `inutiliza`.
 * Afterwards it reads the last request and the logged INSERTs. The closing test calls the reply
 * parser alone, with no fixture.
 */
#include "edoc/dialogs/InutilizacaoCTe.h"

#include <map>

#include "framework/DialogosGlobais.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;
using ui::person::fill;

const QString kConfirma = QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?");
// The trailing carriage return parts this heading from the reason, so the expected text of a
// failed send is this constant plus the reason, with nothing between.
const QString kProblemas = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");
const QString kSefaz = QStringLiteral(
    "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
    "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");

// Ids and codes are doubles because they feed Float columns. They never coincide (501 against 41),
// so a test notices when one is used in place of the other.
struct Entidade {
    double id, codigo;
    QString nome, cnpj;
    bool transportadoraCTe;
};

// Companies 1 and 3 are permitted; company 1's own carrier is entity 501 (code 41) by its tax
// digits, company 3 has none. Entity 502 (42) is another CT-e carrier, 600 (60) issues no CT-e.
class InutilizacaoCTe : public ::testing::Test {
protected:
    // Declaration order matters in this block: `connection` takes `server` in its initializer, and
    // members are destroyed in reverse, so the server outlives the connection.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    test::PeerFalso manager;
    // The form is declared before the ScopedValue that receives its raw pointer, so it is built
    // first and destroyed last. The F3 search in the emitter test runs on this very instance.
    std::unique_ptr<TF_PesquisaGlobal5> pesquisa5 = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> pesquisa5Global { F_PesquisaGlobal5, pesquisa5.get() };
    // Read by the parameters handler at query time. "M" lets the send go on, while "N" ends in the
    // `kSefaz` message with no request made.
    QString mensageiro = QStringLiteral("M");
    // When false, the parameters query gives no row, which the dialog reports as parameters not
    // registered for company 1.
    bool temParametros = true;
    const std::vector<Entidade> entidades = {
        { 501, 41, "FRIGO SUL TRANSPORTES", "11222333000181", true },
        { 502, 42, "RODO CARGAS", "44555666000172", true },
        { 600, 60, "AÇOUGUE CENTRAL", "77888999000163", false },
    };

    // Rows built for these columns must follow the same order: id, code, name. The search list
    // below uses another order and so declares its own columns.
    const std::vector<db::Column> colunasEntidade
        = { { "ID_ENTIDADE", FieldType::Float }, { "CODIGO_ENTIDADE", FieldType::Float }, { "NOME" } };

    InutilizacaoCTe()
    {
        // Turns a complaint of the host into a test failure that does not throw, so it can be
        // raised from inside the dialog's event handling.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Integer } }, { { 1 } });
        server.addResult("SQ_CTE_INUTILIZACAO.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 91.0 } });
        // No rows, but the columns are still typed: the dialog starts with no earlier disablement
        // and needs the fields to exist for the new record.
        server.addResult("FROM NORVA_FIS.CTE_INUTILIZACAO I, NORVA_FIS.EMPRESA E",
            { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float }, { "MOTIVO" },
                { "SERIE" }, { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO" },
                { "USUARIO_CRIACAO" }, { "ID_CTE_INUTILIZACAO", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float }, { "RAZAO_SOCIAL" },
                { "ID_ENTIDADE_EMIT", FieldType::Float }, { "NOME" }, { "CNPJ" } },
            {});
        server.addResult("MOTIVO_FORMATADO",
            { { "SERIE" }, { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
                { "MOTIVO_FORMATADO" }, { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO" },
                { "USUARIO_CRIACAO" } },
            {});
        server.addResult("EMPRESAS_PERMITIDAS", { { "Empresa", FieldType::Float }, { "Razão Social" } },
            { { 1.0, QStringLiteral("(01) FRIGO SUL") }, { 3.0, QStringLiteral("(03) FRIGO NORTE") } });
        // The company's own carrier by its tax digits.
        server.addHandler("SO_NUMERO\\(EMP.CGC\\)", [this](db::scripted::Call& c) {
            // Company 1 gives one row, company 3 gives none. The empty result is what turns the
            // emitter into 0 with a blank name when company 3 is chosen.
            std::vector<db::scripted::Row> linhas;
            if (c.value("CODIGO_EMPRESA").toDouble() == 1)
                linhas.push_back({ 501.0, 41.0, QStringLiteral("FRIGO SUL TRANSPORTES") });
            return Answer::result(colunasEntidade, linhas);
        });
        // One pattern serves two lookups: by the code typed into the edit and by the entity id
        // given by the opener. Both return the same three columns.
        server.addHandler("WHERE E.(CODIGO_ENTIDADE|ID_ENTIDADE) = :VALOR", [this](db::scripted::Call& c) {
            // The SQL text tells what :VALOR holds. Code 60 matches entity 600 but finds no row
            // because it is no CT-e carrier; id 502 finds the row whose code is 42.
            const bool porCodigo = c.text().contains(u"E.CODIGO_ENTIDADE = :VALOR");
            std::vector<db::scripted::Row> linhas;
            for (const Entidade& e : entidades)
                if (e.transportadoraCTe && (porCodigo ? e.codigo : e.id) == c.value("VALOR").toDouble())
                    linhas.push_back({ e.id, e.codigo, e.nome });
            return Answer::result(colunasEntidade, linhas);
        });
        // The rows of the F3 search, carriers only. The test locates its choice by the "Emitente"
        // column, which holds the code and not the id.
        server.addHandler("\"Emitente\"", [this](db::scripted::Call&) {
            std::vector<db::scripted::Row> linhas;
            for (const Entidade& e : entidades)
                if (e.transportadoraCTe)
                    linhas.push_back({ e.codigo, e.nome, e.id });
            return Answer::result(
                { { "Emitente", FieldType::Float }, { "Razão Social" }, { "ID_ENTIDADE", FieldType::Float } },
                linhas);
        });
        // Looks up the tax number by entity id with no carrier filter, since the emitter has
        // already been accepted by then.
        server.addHandler("CNPJ, E.NOME FROM NORVA_VEN.ENTIDADE", [this](db::scripted::Call& c) {
            std::vector<db::scripted::Row> linhas;
            for (const Entidade& e : entidades)
                if (e.id == c.value("ID_ENTIDADE").toDouble())
                    linhas.push_back({ e.cnpj, e.nome });
            return Answer::result({ { "CNPJ" }, { "NOME" } }, linhas);
        });
        // The port comes from the running fake manager, so the dialog's URL leads back to it. The
        // password holds "&" and ";" on purpose: both are separators in the cookie line, and the
        // send test checks that they arrive unchanged.
        server.addHandler("P.EDOC_SENHA", [this](db::scripted::Call& c) {
            std::vector<db::scripted::Row> linhas;
            const double emitente = c.value("ID_ENTIDADE").toDouble();
            for (const Entidade& e : entidades)
                if (temParametros && e.id == emitente)
                    linhas.push_back({ QStringLiteral("26"), QStringLiteral("fiscal"),
                        QStringLiteral("127.0.0.1"), QString::number(manager.porta()),
                        QStringLiteral("FRIGO SUL"), QStringLiteral("s&nh;a=1"), e.cnpj, mensageiro });
            return Answer::result({ { "ANO" }, { "EDOC_USUARIO" }, { "EDOC_HOST" }, { "EDOC_PORTA" },
                                      { "EDOC_GRUPO" }, { "EDOC_SENHA" }, { "CNPJ" }, { "MENSAGEIRO" } },
                linhas);
        });
        server.addAffected("INSERT INTO NORVA_FIS.CTE_INUTILIZACAO", 1);
    }
    // The destructor body runs before the members are destroyed, so objects owned by the
    // application are freed while the database and host still exist.
    ~InutilizacaoCTe() override { ui::application().freeOwned(); }

    // A null `emitente`, written {}, leaves the edit as the dialog filled it. The other fields are
    // typed even when empty.
    struct Faixa {
        QString emitente, serie, inicio, fim, motivo;
    };

    // Shows the dialog, runs `antes` on it, types the range (an emitter code replaces the edit's
    // value when given) and answers the confirmation with Yes; `mensagens` are the dialogs expected
    // after it; `depois` checks the dialog before it closes.
    void inutiliza(const Faixa& f, const QStringList& mensagens,
        const std::function<void(TF_Inutilizacao_CTe&)>& antes = {},
        const std::function<void(TF_Inutilizacao_CTe&)>& depois = {}, double vEmitente = 0)
    {
        TF_Inutilizacao_CTe d(nullptr);
        // Takes an entity id, not a code, and must come before ShowModal. With 0 the company's own
        // carrier is the default, so the edit shows 41; with 502 it shows 42.
        d.fncSetEmitente(vEmitente);
        // The steps are queued first because ShowModal blocks: the host runs them while the dialog
        // is open. Capturing locals by reference works as they outlive that call.
        host.expectForm(QStringLiteral("TF_Inutilizacao_CTe"), [&](ui::Form&) {
            if (antes)
                antes(d);
            if (!f.emitente.isNull())
                fill(d.edtEmitente, f.emitente);
            fill(d.E_Serie, f.serie);
            fill(d.E_NumeroInicial, f.inicio);
            fill(d.E_NumeroFinal, f.fim);
            fill(d.E_Motivo, f.motivo);
            // The confirmation is queued ahead of `mensagens` because the dialog asks it before
            // checking the fields. Even a range with no first number meets the question first.
            host.expectMessage(kConfirma, ui::mrYes, ui::mtConfirmation);
            for (const QString& m : mensagens)
                host.expectMessage(m, ui::mrOk);
            click(d.B_Grava);
            if (depois)
                depois(d);
            // Closes the dialog whatever the send gave, otherwise ShowModal would not return.
            d.SetModalResult(ui::mrCancel);
        });
        d.ShowModal();
        // A queued form or message that never appeared is still pending here, so a missing message
        // fails the test as an unexpected one does.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    std::vector<db::scripted::LogEntry> insercoes() const
    {
        return server.statements("INSERT INTO NORVA_FIS.CTE_INUTILIZACAO");
    }
    // Names compare without regard to case. A name that is not bound gives an invalid QVariant,
    // which reads as null, 0 or an empty string.
    static QVariant parametro(const db::scripted::LogEntry& e, const char* nome)
    {
        for (const auto& p : e.params)
            if (p.name.compare(QLatin1StringView(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }
};

TEST_F(InutilizacaoCTe, ChecksAndParametersStopBeforeAnyRequest)
{
    const QString motivo = QStringLiteral("Falha no sistema"); // 16
    struct Caso {
        Faixa faixa;
        bool parametros;
        const char* mensageiro;
        QString mensagem;
    };
    // The cases follow the order of the checks: first number, last number, series, emitter, range
    // order, motive, parameters, messenger. The second leaves series and motive empty too, yet
    // only the last number is reported. "Motivo curto" has 12 characters, so it falls short.
    const Caso casos[] = {
        { { {}, "1", "", "", "" }, true, "M", "O Campo faixa inicial deve ser preenchido!" },
        { { {}, "", "10", "", "" }, true, "M", "O Campo faixa final deve ser preenchido!" },
        { { {}, "", "10", "12", motivo }, true, "M", "O Campo Série deve ser preenchido!" },
        // A code that is no CT-e carrier leaves the emitter empty.
        { { "60", "1", "10", "12", motivo }, true, "M", "O Emitente deve ser preenchido!" },
        { { {}, "1", "12", "10", motivo }, true, "M",
            "O campo faixa inicial não pode ser maior que o campo faixa final!" },
        { { {}, "1", "10", "12", "Motivo curto" }, true, "M",
            "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!" },
        { { {}, "1", "10", "12", motivo }, false, "M",
            "Parâmetros não cadastrados para empresa 1! Por Favor verifique!" },
        { { {}, "1", "10", "12", motivo }, true, "N", kSefaz },
    };
    for (const Caso& c : casos) {
        // Both fields are set before the dialog opens because the parameters handler reads them
        // when the query runs.
        temParametros = c.parametros;
        mensageiro = QString::fromLatin1(c.mensageiro);
        inutiliza(c.faixa, { c.mensagem });
    }
    // The counter covers all the cases above, so one request from a single case would show here.
    EXPECT_EQ(manager.pedidos(), 0);
    EXPECT_TRUE(insercoes().empty());
}

// The company's messenger gates the send: a fresh emitter, with no earlier disablement, is sent.
TEST_F(InutilizacaoCTe, TheFirstDisablementOfAnEmitterGoesToTheManagerAndIsRecorded)
{
    // The reply reads protocol, code and text between bars. The semicolon in the text is replaced
    // by a space, hence the two spaces in the message expected below.
    manager.responde("135260000077777|102|Inutilizacao homologada; Faixa 10 a 12 inutilizada");
    inutiliza({ {}, "1", "10", "12", "Quebra na sequência" },
        { QStringLiteral("Inutilizacao homologada  Faixa 10 a 12 inutilizada") }, {},
        [](TF_Inutilizacao_CTe& d) {
            // The next row keeps the emitter with series, numbers and motive empty.
            EXPECT_EQ(d.E_Serie.Text(), "");
            EXPECT_EQ(d.E_NumeroInicial.Text(), "");
            EXPECT_EQ(d.E_Motivo.Text(), "");
            EXPECT_EQ(d.edtEmitente.Value(), 41);
            EXPECT_EQ(d.E_NomeEmitente.Text(), "FRIGO SUL TRANSPORTES");
            // Only the start is compared because the port is known at run time.
            EXPECT_TRUE(d.ServerURL.startsWith(u"http://127.0.0.1:"));
        });

    const test::PeerFalso::Recebido pedido = manager.ultimo();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path, "/ManagerAPIWeb/cte/inutiliza");
    EXPECT_EQ(pedido.header("Content-Type"), "application/x-www-form-urlencoded");
    // `arquivo` repeats the fields as lines ending in CR LF and is encoded twice. "=" becomes %3D
    // and then %253D, a line end becomes %250D%250A, a space becomes "+" and then %2B. The plain
    // `Justificativa` is encoded once, with %20 for a space.
    EXPECT_EQ(pedido.body,
        "Ano=26&cnpj=11222333000181&Serie=1&CTIni=10&CTFin=12&Justificativa=Quebra%20na%20sequ%C3%AAncia"
        "&arquivo=Ano%253D26%250D%250Acnpj%253D11222333000181%250D%250ASerie%253D1%250D%250ACTIni%253D10%"
        "250D%250ACTFin%253D12%250D%250AJustificativa%253DQuebra%2Bna%2Bsequ%25C3%25AAncia%250D%250A");
    // The cookie values go unencoded: the space in the group and the "&" and ";" of the password
    // stand as they are.
    EXPECT_EQ(pedido.header("Cookie"),
        "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
    const auto linhas = insercoes();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(parametro(linhas[0], "NUMERO_PROTOCOLO").toString(), u"135260000077777");
    EXPECT_EQ(parametro(linhas[0], "ID_CTE_INUTILIZACAO").toDouble(), 91);
    EXPECT_EQ(parametro(linhas[0], "CODIGO_EMPRESA").toDouble(), 1);
    // The row stores the entity id 501, although the edit shows the code 41.
    EXPECT_EQ(parametro(linhas[0], "ID_ENTIDADE_EMIT").toDouble(), 501);
    EXPECT_EQ(server.transcript().join(u'\n').count(u"COMMIT"), 1);
    // The password is needed for the cookie but must not appear in what the database logs.
    for (const QString& linha : server.transcript())
        EXPECT_FALSE(linha.contains(u"s&nh;a=1")) << linha.toStdString();
}

TEST_F(InutilizacaoCTe, RefusalsAndFailuresOfTheManagerRecordNothing)
{
    // In these replies the reason is what follows the second comma, with its leading space kept.
    // The second case carries code 102 and is still refused because its text says REJEICAO; the
    // third is refused for its code, 241.
    const std::pair<std::string, QString> casos[] = {
        { "EXCEPTION,EfcAPIWebException,Serie nao configurada", "Serie nao configurada" },
        { "1|102|REJEICAO, Faixa, ja inutilizada", " ja inutilizada" },
        { "1|241|Outro estado,x,Faixa fora do ano", "Faixa fora do ano" },
    };
    const Faixa faixa { {}, "1", "10", "12", "Motivo suficiente" };
    for (const auto& [resposta, texto] : casos) {
        manager.responde(resposta);
        inutiliza(faixa, { kProblemas + texto });
    }
    manager.responde("Erro interno", 500);
    inutiliza(faixa,
        { kProblemas
            + QStringLiteral(
                "O servidor http://127.0.0.1:%1/ManagerAPIWeb/cte/inutiliza respondeu com o erro HTTP 500 "
                "(Internal Server Error).")
                  .arg(manager.porta()) });
    // Three refusals and one HTTP error make four requests, which proves that each attempt reached
    // the manager and was turned down by its answer.
    EXPECT_EQ(manager.pedidos(), 4);
    EXPECT_TRUE(insercoes().empty());
}

// The default emitter follows the company in the box; a company without a carrier of its own keeps
// its rows without company code; the search and the opener's emitter put codes into the edit.
TEST_F(InutilizacaoCTe, TheEmitterFollowsTheCompanyTheSearchAndTheOpener)
{
    manager.responde("777|102|Homologado ok");
    inutiliza({ {}, "2", "5", "5", "Numeracao pulada na emissao" }, { QStringLiteral("Homologado ok") },
        [this](TF_Inutilizacao_CTe& d) {
            EXPECT_EQ(d.edtEmitente.Value(), 41);
            // Changing the company looks up its carrier again. Company 3 has none, so the 41 shown
            // before must be cleared and not carried over.
            ui::person::choose(d.DBLookupComboBox1, QStringLiteral("(03) FRIGO NORTE"));
            EXPECT_EQ(d.edtEmitente.Value(), 0);
            EXPECT_EQ(d.E_NomeEmitente.Text(), "");
            // Queued before the key press because F3 opens the search at once, nested inside the
            // dialog that is already open.
            host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [this](ui::Form&) {
                ASSERT_TRUE(pesquisa5->Query.Locate(QStringLiteral("Emitente"), 42.0));
                click(pesquisa5->B_OK);
            });
            ui::person::press(d.edtEmitente, QStringLiteral("F3"));
            EXPECT_EQ(d.edtEmitente.Value(), 42);
            EXPECT_EQ(d.E_NomeEmitente.Text(), "RODO CARGAS");
        });
    auto linhas = insercoes();
    ASSERT_EQ(linhas.size(), 1u);
    // Null because company 3 has no carrier of its own. Below, the same emitter 502 under company
    // 1 is stored with company code 1, so the company decides this and not the emitter.
    EXPECT_TRUE(parametro(linhas[0], "CODIGO_EMPRESA").isNull());
    EXPECT_EQ(parametro(linhas[0], "ID_ENTIDADE_EMIT").toDouble(), 502);
    // The first 33 characters are the 19 of "ManagerAPIWeb=cnpj=" plus the 14 digits of the tax
    // number, here those of the chosen emitter.
    EXPECT_EQ(manager.ultimo().header("Cookie").substr(0, 33), "ManagerAPIWeb=cnpj=44555666000172");

    // The opener's entity id becomes the carrier's code in the edit.
    inutiliza(
        { {}, "2", "6", "6", "Numeracao pulada na emissao" }, { QStringLiteral("Homologado ok") },
        [](TF_Inutilizacao_CTe& d) { EXPECT_EQ(d.edtEmitente.Value(), 42); }, {}, 502);
    // The log keeps the INSERT of the first run, so the new row is the second one.
    linhas = insercoes();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(parametro(linhas[1], "ID_ENTIDADE_EMIT").toDouble(), 502);
    EXPECT_EQ(parametro(linhas[1], "CODIGO_EMPRESA").toDouble(), 1);
}

TEST(InutilizacaoCTeResposta, DropsTheWordAfterTheProtocol)
{
    // Outer spaces are trimmed, 102 is dropped and the semicolon becomes a space, while the comma
    // and what follows it stay. A reply with no bar gives an empty message.
    const inutilizacao::Protocolo p
        = inutilizacao::LeRespostaCTe(QStringLiteral(" 1352|102|Homologado; Faixa 1 a 2, ok "));
    EXPECT_EQ(p.numero, u"1352");
    EXPECT_EQ(p.mensagem, u"Homologado  Faixa 1 a 2, ok");
    EXPECT_EQ(inutilizacao::LeRespostaCTe(QStringLiteral("1352")).mensagem, u"");
}

} // namespace
