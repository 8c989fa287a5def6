/*
 * Checks the disablement dialog for NF-e and service notes over its two routes: an HTTP post to a
 * manager server, or a call to the NF-e component of the manager that opened it. The company's
 * messenger and the kind of note choose the route: service notes and messenger "M" go over HTTP,
 * an NF-e with "N" stays in process. Each test sets the messenger and the reply first, runs
 * `inutiliza`, and then compares requests, fiscal operations and INSERTs. Several also assert that
 * the other route stayed idle. The last test covers the reply parsing functions alone.
 */
#include "edoc/dialogs/InutilizacaoEdoc.h"

#include "edoc/support/GerenciadorSubstituto.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Autopilot.h"
#include "platform/fiscal/Scripted.h"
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
const QString kProblemas = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");

// Company 1 on the scripted database, its manager settings pointing at the fake manager server,
// and an in-process manager whose NF-e component the fiscal autopilot answers.
class Inutilizacao : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // These three depend on their order: the factory comes from the fiscal server and the
    // autopilot answers for that same server. They are in place before the constructor body asks
    // for a component.
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    fiscal::scripted::Autopilot autopilot { fiscalServer };
    test::PeerFalso manager;
    // Read when the parameters query runs, so a test can change it at the start of its body. "M"
    // sends an NF-e over HTTP, "N" sends it to the component.
    QString mensageiro = QStringLiteral("M");
    // Owned by the application, as the manager forms are.
    TGerenciadorSubstituto& nativo = *new TGerenciadorSubstituto(TGerenciadorSubstituto::Variante::Nativo);
    // This one is given no NF-e component by the fixture. It serves the test where an in-process
    // company is opened from the server variant.
    TGerenciadorSubstituto& servidor
        = *new TGerenciadorSubstituto(TGerenciadorSubstituto::Variante::Servidor);

    Inutilizacao()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        database.Attach(connection);
        // Created in the body, after the member initializers, so that the factory in force is the
        // scripted one and the call shows up in `fiscalServer.operations()`.
        nativo.fcNFe = fiscal::factory().createNfe();
        server.addResult("PKG_NORVA.Get_Empresa", { { "EMPRESA", FieldType::Integer } }, { { 1 } });
        server.addResult("SQ_INUTILIZACAO_NFE.NEXTVAL", { { "SEQUENCIAL", FieldType::Float } }, { { 77.0 } });
        server.addResult("FROM NORVA_MAT.INUTILIZACAO_NFE I WHERE I.ID_INUTILIZACAO_NFE",
            { { "NUMERO_INICIAL", FieldType::Float }, { "NUMERO_FINAL", FieldType::Float },
                { "MOTIVO", FieldType::String }, { "SERIE", FieldType::String },
                { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String },
                { "USUARIO_CRIACAO", FieldType::String }, { "ID_INUTILIZACAO_NFE", FieldType::Float },
                { "CODIGO_EMPRESA", FieldType::Float }, { "INDICADOR_OPERACAO", FieldType::Float } },
            {});
        server.addResult("MOTIVO_FORMATADO",
            { { "SERIE", FieldType::String }, { "NUMERO_INICIAL", FieldType::Float },
                { "NUMERO_FINAL", FieldType::Float }, { "MOTIVO_FORMATADO", FieldType::String },
                { "DATA_CRIACAO", FieldType::DateTime }, { "NUMERO_PROTOCOLO", FieldType::String },
                { "USUARIO_CRIACAO", FieldType::String }, { "INDICADOR_OPERACAO", FieldType::Float },
                { "MENSAGEIRO", FieldType::String } },
            {});
        // Answers with one row whatever the call's parameters are. The port is that of the fake
        // manager, and the password contains the cookie's own separators to test that it arrives
        // whole.
        server.addHandler("P.EDOC_SENHA", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ANO", FieldType::String }, { "EDOC_USUARIO", FieldType::String },
                    { "EDOC_HOST", FieldType::String }, { "EDOC_PORTA", FieldType::String },
                    { "EDOC_GRUPO", FieldType::String }, { "EDOC_SENHA", FieldType::String },
                    { "CNPJ", FieldType::String }, { "MENSAGEIRO", FieldType::String } },
                { { QStringLiteral("26"), QStringLiteral("fiscal"), QStringLiteral("127.0.0.1"),
                    QString::number(manager.porta()), QStringLiteral("FRIGO SUL"), QStringLiteral("s&nh;a=1"),
                    QStringLiteral("11222333000181"), mensageiro } });
        });
        server.addAffected("INSERT INTO NORVA_MAT.INUTILIZACAO_NFE", 1);
        // The second write of the in-process route, which stores the XML on the row just inserted.
        // The HTTP route does not issue it.
        server.addAffected("SET XML = :XML", 1);
    }
    // Frees both managers, which the application owns, while the fiscal server and the database
    // are still alive: a destructor body runs before members are destroyed.
    ~Inutilizacao() override { ui::application().freeOwned(); }

    // Shows the dialog, types the range and answers the confirmation with Yes; `depois` checks what
    // the dialog shows then.
    void inutiliza(IManagerCallbacks* gerenciador, double notaServico, const QString& serie,
        const QString& inicio, const QString& fim, const QString& motivo, const QStringList& mensagens = {})
    {
        // `gerenciador` may be null, which stands for a dialog opened with no manager. That stops
        // an in-process send with a message but does not matter to the checks before it.
        TF_Inutilizacao_eDoc f(nullptr, gerenciador);
        // Set before the dialog is shown: 0 is used for NF-e and 1 for a service note, which
        // changes the path posted to and the rows listed.
        f.setarTipoInutilizacao(notaServico);
        // Queued ahead of ShowModal, which blocks until the steps have run and the modal result is
        // set.
        host.expectForm(QStringLiteral("TF_Inutilizacao_eDoc"), [&](ui::Form&) {
            fill(f.E_Serie, serie);
            fill(f.E_NumeroInicial, inicio);
            fill(f.E_NumeroFinal, fim);
            fill(f.E_Motivo, motivo);
            // Asked before the fields are checked, so it is expected even for ranges that are then
            // rejected.
            host.expectMessage(kConfirma, ui::mrYes, ui::mtConfirmation);
            for (const QString& m : mensagens)
                host.expectMessage(m, ui::mrOk);
            click(f.B_Grava);
            f.SetModalResult(ui::mrCancel);
        });
        f.ShowModal();
        // Expected messages that never came up are still pending and fail the test here.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    std::vector<db::scripted::LogEntry> insercoes() const
    {
        return server.statements("INSERT INTO NORVA_MAT.INUTILIZACAO_NFE");
    }
    // Matches the name without regard to case; a name that is not bound yields an invalid
    // QVariant.
    QVariant parametro(const db::scripted::LogEntry& e, const char* nome) const
    {
        for (const auto& p : e.params)
            if (p.name.compare(QLatin1StringView(nome), Qt::CaseInsensitive) == 0)
                return p.value;
        return {};
    }
};

TEST_F(Inutilizacao, ChecksTheRangeInOrderBeforeSendingAnything)
{
    const QString motivo = QStringLiteral("Falha no sistema"); // 16
    struct Caso {
        QString serie, inicio, fim, motivo, mensagem;
    };
    // Each case shows which check comes first. The second lacks series, last number and motive,
    // and only the last number is reported. In the fourth, 12 is greater than 10, which is caught
    // before the motive is judged.
    const Caso casos[] = {
        { "1", "", "", "", "O Campo faixa inicial deve ser preenchido!" },
        { "", "10", "", "", "O Campo faixa final deve ser preenchido!" },
        { "", "10", "12", motivo, "O Campo Série deve ser preenchido!" },
        { "1", "12", "10", motivo, "O campo faixa inicial não pode ser maior que o campo faixa final!" },
        { "1", "10", "12", "Motivo curto",
            "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!" },
    };
    for (const Caso& c : casos)
        inutiliza(&nativo, 0, c.serie, c.inicio, c.fim, c.motivo, { c.mensagem });
    // The messenger is "M" here, but neither the HTTP manager nor the component may be touched
    // when a check fails.
    EXPECT_EQ(manager.pedidos(), 0);
    EXPECT_TRUE(fiscalServer.operations().isEmpty());
    EXPECT_TRUE(insercoes().empty());
}

TEST_F(Inutilizacao, TheServerPathSendsTheFieldsInOrderAndRecordsTheProtocol)
{
    // The message shown is the part after the comma, without the closing bar: "Faixa 10 a 10".
    manager.responde("135260000012345|102|Inutilizacao de numero homologado, Faixa 10 a 10|");
    // One number (first equals last) and a motive of exactly fifteen characters are accepted.
    inutiliza(&nativo, 0, "1", "10", "10", "Quinze letras!!", { QStringLiteral("Faixa 10 a 10") });

    const test::PeerFalso::Recebido pedido = manager.ultimo();
    EXPECT_EQ(pedido.path, "/ManagerAPIWeb/nfe/inutiliza");
    EXPECT_EQ(pedido.header("Content-Type"), "application/x-www-form-urlencoded");
    // Encoded once, with %20 for a space and %21 for "!". The order of the fields is part of what
    // is compared, so reordering them in the dialog breaks this test.
    EXPECT_EQ(pedido.body,
        "Grupo=FRIGO%20SUL&CNPJ=11222333000181&Ano=26&Serie=1&NFIni=10&NFFin=10&Justificativa=Quinze%"
        "20letras%21%21");
    // The server decodes the line; the values reach it whole.
    EXPECT_EQ(pedido.header("Cookie"),
        "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
    const auto linhas = insercoes();
    ASSERT_EQ(linhas.size(), 1u);
    // The protocol is the piece before the first bar; the id 77 comes from the scripted sequence.
    EXPECT_EQ(parametro(linhas[0], "NUMERO_PROTOCOLO").toString(), u"135260000012345");
    EXPECT_EQ(parametro(linhas[0], "ID_INUTILIZACAO_NFE").toDouble(), 77);
    EXPECT_EQ(parametro(linhas[0], "CODIGO_EMPRESA").toDouble(), 1);
    EXPECT_EQ(parametro(linhas[0], "INDICADOR_OPERACAO").toDouble(), 1);
    // The HTTP reply brings no XML to store, so the row is written without the UPDATE that the
    // in-process route adds.
    EXPECT_TRUE(server.statements("SET XML").empty());
    EXPECT_TRUE(fiscalServer.operations().isEmpty());
    for (const QString& linha : server.transcript())
        EXPECT_FALSE(linha.contains(u"s&nh;a=1")) << linha.toStdString();
}

TEST_F(Inutilizacao, AnNfseGoesToTheServerWhateverTheCompanysMessenger)
{
    // With "N" an NF-e would go to the component, so this value shows that the kind of note
    // outweighs the messenger.
    mensageiro = QStringLiteral("N");
    manager.responde("99|102|ok, Faixa homologada");
    inutiliza(&nativo, 1, "900", "5", "6", "Numeracao pulada no RPS", { QStringLiteral("Faixa homologada") });
    EXPECT_EQ(manager.ultimo().path, "/ManagerAPIWeb/nfse/inutiliza");
    EXPECT_EQ(insercoes().size(), 1u);
    const auto lista = server.statements("MOTIVO_FORMATADO");
    // Stops the test before `back()` is called on an empty vector, which would be undefined
    // behaviour.
    ASSERT_FALSE(lista.empty());
    EXPECT_EQ(parametro(lista.back(), "NOTA_SERVICO").toInt(), 1);
}

TEST_F(Inutilizacao, TheServersRefusalsAndFailuresRecordNothing)
{
    // Code 102 alone is not enough: the second and third cases carry it, yet REJEICAO and the
    // accented, mixed-case form both count as refusals. The fourth is refused for its code, 135.
    // The text shown starts after the second comma.
    const std::pair<std::string, QString> casos[] = {
        { "EXCEPTION,EfcAPIWebException,Serie nao configurada", "Serie nao configurada" },
        { "1|102|REJEICAO, Faixa, ja inutilizada", " ja inutilizada" },
        { "1|102|Rejeição: duplicidade,x,numero ja usado", "numero ja usado" },
        { "1|135|Outro estado,x,Faixa fora do ano", "Faixa fora do ano" },
    };
    for (const auto& [resposta, texto] : casos) {
        manager.responde(resposta);
        inutiliza(&nativo, 0, "1", "10", "12", "Motivo suficiente", { kProblemas + texto });
    }
    // An HTTP error takes another way than a refusal: the body is ignored and the message gives
    // the address and the status.
    manager.responde("Erro interno", 500);
    inutiliza(&nativo, 0, "1", "10", "12", "Motivo suficiente",
        { kProblemas
            + QStringLiteral(
                "O servidor http://127.0.0.1:%1/ManagerAPIWeb/nfe/inutiliza respondeu com o erro HTTP 500 "
                "(Internal Server Error).")
                  .arg(manager.porta()) });
    EXPECT_TRUE(insercoes().empty());
}

TEST_F(Inutilizacao, TheInProcessPathRecordsProtocolAndXmlOnlyForCode102)
{
    // No reply is scripted for the first send, so the autopilot gives its own, an approval with
    // code 102.
    mensageiro = QStringLiteral("N");
    // The autopilot's answer, read by LeRetornoInutilizacao, is shown as code and text.
    inutiliza(&nativo, 0, "1", "150", "152", "Falha na sequência de numeração",
        { QStringLiteral("102 - Inutilizacao de numero homologado") });
    const auto linhas = insercoes();
    ASSERT_EQ(linhas.size(), 1u);
    // The autopilot makes up the protocol, so the test asks only that one was stored.
    EXPECT_FALSE(parametro(linhas[0], "NUMERO_PROTOCOLO").toString().isEmpty());
    const auto xml = server.statements("SET XML");
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_TRUE(parametro(xml[0], "XML").toString().contains(u"<cStat>102</cStat>"));
    // The row and its XML in one transaction.
    QStringList eventos;
    // Keeps transaction events and the statements that name the table, so unrelated queries cannot
    // break the sequence. Each line is cut to 40 characters, which is why the expected INSERT ends
    // in the middle of the table name, at "INUTILIZACAO_".
    for (const auto& e : server.log())
        if (e.kind != db::scripted::LogEntry::Kind::Statement || e.text.contains(u"INUTILIZACAO_NFE"))
            eventos << e.line().left(40);
    EXPECT_TRUE(eventos.join(u'\n').contains(u"START TRANSACTION\nSQL: INSERT INTO NORVA_MAT.INUTILIZACAO_\n"
                                             u"SQL: UPDATE NORVA_MAT.INUTILIZACAO_NFE S\nCOMMIT"))
        << eventos.join(u'\n').toStdString();
    ASSERT_EQ(fiscalServer.operations().size(), 1);
    EXPECT_TRUE(fiscalServer.operations().front().contains(u"InutilizarNF"));

    // A scripted expectation replaces the autopilot's approval for the next call and must be set
    // before the dialog sends.
    fiscalServer.expect(QStringLiteral("NFe.InutilizarNF"))
        .reply(fiscalServer.replies().disablement(
            241, QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado")));
    inutiliza(&nativo, 0, "1", "153", "154", "Falha na sequência de numeração",
        { QStringLiteral("241 - Rejeicao: Um numero da faixa ja foi utilizado") });
    // Both counts still hold only what the first send wrote, so the refusal with code 241 added
    // neither a row nor an XML.
    EXPECT_EQ(insercoes().size(), 1u);
    EXPECT_EQ(server.statements("SET XML").size(), 1u);
}

TEST_F(Inutilizacao, AnInProcessCompanyOpenedFromTheServerVariantIsRefusedClearly)
{
    mensageiro = QStringLiteral("N");
    const QString motivo = QStringLiteral("Falha na sequência de numeração");
    // The manager exists but is the server variant, so the message sends the user to the local
    // manager. With a null manager, below, the message says that the local one is not open.
    inutiliza(&servidor, 0, "1", "150", "152", motivo,
        { kProblemas
            + QStringLiteral(
                "A empresa não envia NF-e pelo servidor de documentos eletrônicos: inutilize a faixa pelo "
                "gerenciador de documentos local.") });
    inutiliza(nullptr, 0, "1", "150", "152", motivo,
        { kProblemas
            + QStringLiteral(
                "A inutilização de NF-e desta empresa é feita pelo gerenciador de documentos local, que não "
                "está aberto.") });
    // Both attempts end before the component is called, and nothing is recorded.
    EXPECT_TRUE(fiscalServer.operations().isEmpty());
    EXPECT_TRUE(insercoes().empty());
}

TEST(InutilizacaoResposta, ReadsTheProtocolAndTheTextAfterTheComma)
{
    // Unlike the CT-e reader, this one keeps only what follows the comma: "Homologado; Faixa 1 a
    // 2" is dropped and "ok" remains, trimmed.
    const inutilizacao::Protocolo p
        = inutilizacao::LeResposta(QStringLiteral(" 1352|102|Homologado; Faixa 1 a 2, ok "));
    EXPECT_EQ(p.numero, u"1352");
    EXPECT_EQ(p.mensagem, u"ok");
    // The test for an exception is case sensitive, so "Exception" passes where "EXCEPTION" is
    // refused. The one for a rejection is not, since lower-case "rejeição" is refused. The code
    // must match whole: 1021 begins with 102 and is still turned down.
    EXPECT_TRUE(inutilizacao::RespostaAceita(QStringLiteral("1|102|Exception em minusculas nao conta")));
    EXPECT_FALSE(inutilizacao::RespostaAceita(QStringLiteral("1|102|rejeição")));
    EXPECT_FALSE(inutilizacao::RespostaAceita(QStringLiteral("1|1021|ok")));
}

} // namespace
