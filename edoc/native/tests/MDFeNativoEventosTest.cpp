#include <string>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/tests/CenarioMDFeNativo.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace mdfe_teste;
using fiscal::DocumentKind;
using ui::person::click;
using ui::person::fill;

// The events of an authorised manifest on the in-process tab: the rows the events read (the
// company's state at -03:00), the cancellation and closing writes, and the server's clock in UTC.
class MDFeNativoEventos : public ::testing::Test, public CenarioMDFeNativo {
protected:
    ui::ScriptedHost host;

    MDFeNativoEventos()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addHandler("PRG #3360\\*", [this](db::scripted::Call& c) {
            const Manifesto& m = manifesto(c.value(QStringLiteral("ID_MDFE")).toInt());
            return Answer::result({ { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                                      { "CHAVE_ACESSO", FieldType::String },
                                      { "PROTOCOLO", FieldType::String }, { "FUSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { double(m.id), m.situacao, chaveMDFe(m.numero),
                    QStringLiteral("935240000012345"), QStringLiteral("-03:00") } });
        });
        server.addHandler("PRG #3361\\*", [this](db::scripted::Call& c) {
            const Manifesto& m = manifesto(c.value(QStringLiteral("ID_MDFE")).toInt());
            return Answer::result(
                { { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "NUMERO_PROTOCOLO", FieldType::String },
                    { "DATA_ENCERRAMENTO_MDFE", FieldType::String },
                    { "EMITENTE_UF_CODIGO_IBGE", FieldType::Integer },
                    { "EMITENTE_MUNICIPIO_CODIGO", FieldType::Integer },
                    { "FUSO_HORARIO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { double(m.id), m.situacao, chaveMDFe(m.numero), QStringLiteral("935240000012345"),
                        QStringLiteral("2024-12-20"), 35, 3550308, QStringLiteral("-03:00") } });
        });
        for (const auto& [tag, letra] : { std::pair { "3362", "C" }, std::pair { "2952", "E" } })
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(QString::fromLatin1(tag)),
                [this, l = QString::fromLatin1(letra)](db::scripted::Call& c) {
                    manifesto(c.value(QStringLiteral("ID_MDFE")).toInt()).situacao = l;
                    return Answer::affected(1);
                });
        server.addResult("DATA_HORA_UTC", { { "DATA_HORA_UTC", FieldType::String } },
            { { QStringLiteral("2024-12-20T13:15:30") } });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
    }

    // The clerk confirms the question and the dialog with a justification ("Sair" when empty).
    void confirmaCancelamento(const QString& justificativa)
    {
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [justificativa](ui::Form& form) {
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
            if (justificativa.isEmpty()) {
                click(d.B_Sair);
                return;
            }
            fill(d.MemoJustificativaCancelamento, justificativa);
            click(d.B_OK);
        });
    }

    QString evento(int numero, const char* tipo, int status, const QString& motivo = {})
    {
        return fiscal.replies().event(
            DocumentKind::Mdfe, { chaveMDFe(numero), QString::fromLatin1(tipo), status, motivo });
    }

    QString campoDaChamada(const char* operacao, const char* nome) const
    {
        for (const auto& c : fiscal.log())
            if (c.operation == QLatin1String(operacao))
                return c.field(QString::fromLatin1(nome));
        return QStringLiteral("<sem chamada>");
    }

    int conta(db::scripted::LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }

    // The tab with its bar as the entry point leaves it.
    void abreAbaComBarra()
    {
        abreAba();
        f->btnEncerra.SetVisible(true);
    }

    void pendentesVazias() const
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
};

class CancelamentoRegistrado : public MDFeNativoEventos, public ::testing::WithParamInterface<int> { };

// A registered cancellation (135, or 155 out of time) writes the protocol, the justification, the
// user, the registration date and "C" in the routine's one transaction; the event carries the stored
// protocol, the state's offset and the server's clock at that offset.
TEST_P(CancelamentoRegistrado, WritesTheManifestCancelled)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    fiscal.expect(QStringLiteral("MDFe.CancelarMDFe")).reply(evento(10, "110111", GetParam()));
    abreAba();
    confirmaCancelamento(QStringLiteral("Carga devolvida ao remetente"));
    click(f->btnCancela);
    pendentesVazias();
    fiscal.verifyConsumed();
    EXPECT_EQ(manifesto(701).situacao, u"C");
    EXPECT_EQ(comandos("PRG #2940"), 1);
    EXPECT_EQ(parametro("PRG #3362", "JUSTIFICATIVA_CANCELAMENTO").toString(),
        QStringLiteral("Carga devolvida ao remetente"));
    EXPECT_EQ(parametro("PRG #3362", "USUARIO_CANCELAMENTO").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(parametro("PRG #3362", "NUMERO_PROTOCOLO_CANCELAMENTO").toString().size(), 15);
    EXPECT_TRUE(parametro("PRG #3362", "DATA_CANCELAMENTO").toString().contains(u'/'));
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::StartTransaction), 1);
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::Commit), 1);
    EXPECT_EQ(campoDaChamada("CancelarMDFe", "protocol"), QStringLiteral("935240000012345"));
    EXPECT_EQ(campoDaChamada("CancelarMDFe", "timeZone"), QStringLiteral("-03:00"));
    EXPECT_EQ(campoDaChamada("CancelarMDFe", "eventTime"), QStringLiteral("2024-12-20T10:15:30-03:00"));
    EXPECT_EQ(campoDaChamada("CancelarMDFe", "batch"), QStringLiteral("1"));
    EXPECT_EQ(campoDaChamada("CancelarMDFe", "key"), chaveMDFe(10));
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("green: "))) << log().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Status, CancelamentoRegistrado, ::testing::Values(135, 155));

// A refused cancellation raises its motive in red and writes nothing: the manifest stays in
// processing, from which Resolve brings it back.
TEST_F(MDFeNativoEventos, RefusedCancellationLeavesTheManifestInProcessing)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    fiscal.expect(QStringLiteral("MDFe.CancelarMDFe"))
        .reply(evento(10, "110111", 218, QStringLiteral("Rejeicao: MDF-e ja encerrado")));
    abreAba();
    confirmaCancelamento(QStringLiteral("Carga devolvida ao remetente"));
    click(f->btnCancela);
    pendentesVazias();
    EXPECT_EQ(manifesto(701).situacao, u"P");
    EXPECT_EQ(comandos("PRG #3362"), 0);
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::Commit), 0);
    EXPECT_TRUE(log().contains(QStringLiteral("red: Rejeicao: MDF-e ja encerrado")))
        << log().join(u'\n').toStdString();

    // Resolve asks the authority and brings it back.
    fiscal.expect(QStringLiteral("MDFe.ConsultarMDFe"))
        .reply(fiscal.replies().situation(DocumentKind::Mdfe, chaveMDFe(10), 100));
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    click(f->btnResolve);
    pendentesVazias();
    EXPECT_EQ(manifesto(701).situacao, u"A");
}

// The selection check lets a closed manifest through, the situation warning then refuses it with
// nothing sent; a typing one is refused by number at the check; "Sair" cancels nothing.
TEST_F(MDFeNativoEventos, CancellationRefusalsSendNothing)
{
    manifestos = { { 701, 10, QStringLiteral("E") } };
    abreAba();
    confirmaCancelamento(QStringLiteral("Carga devolvida ao remetente"));
    host.expectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnCancela);
    pendentesVazias();
    EXPECT_EQ(manifesto(701).situacao, u"E");

    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("D") } };
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    host.expectMessage(
        QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 11 pois somente é permitido o "
                       "cancelamento de MDFe Autorizadas! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnCancela);
    pendentesVazias();

    manifestos = { { 701, 10, QStringLiteral("A") } };
    confirmaCancelamento(QString());
    click(f->btnCancela);
    pendentesVazias();
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_TRUE(operacoes(QStringLiteral("CancelarMDFe")).isEmpty());
}

// The closing goes with the issuer's state and municipality as the place and the closing date; the
// manifest is closed only when the consult after it answers 132, with date, protocol and user; a
// consult still answering 100 leaves it authorised with its result line.
TEST_F(MDFeNativoEventos, ClosingIsDecidedByTheConsult)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("A") } };
    fiscal.expect(QStringLiteral("MDFe.EncerrarMDFe")).always().reply(evento(10, "110112", 135));
    fiscal.expect(QStringLiteral("MDFe.ConsultarMDFe"))
        .where(QStringLiteral("key"), chaveMDFe(10))
        .reply(fiscal.replies().situation(
            DocumentKind::Mdfe, chaveMDFe(10), 132, { { chaveMDFe(10), QStringLiteral("110112"), 135 } }));
    fiscal.expect(QStringLiteral("MDFe.ConsultarMDFe"))
        .where(QStringLiteral("key"), chaveMDFe(11))
        .reply(fiscal.replies().situation(DocumentKind::Mdfe, chaveMDFe(11), 100));
    abreAbaComBarra();
    host.expectMessage(
        QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes, ui::mtConfirmation);
    click(f->btnEncerra);
    pendentesVazias();
    fiscal.verifyConsumed();
    EXPECT_EQ(manifesto(701).situacao, u"E");
    EXPECT_EQ(manifesto(702).situacao, u"A");
    EXPECT_EQ(comandos("PRG #2952"), 1);
    EXPECT_EQ(parametro("PRG #2952", "USUARIO").toString(), QStringLiteral("ANA"));
    EXPECT_FALSE(parametro("PRG #2952", "NUMERO_PROTOCOLO_ENCERRAMENTO").toString().isEmpty());
    EXPECT_FALSE(parametro("PRG #2952", "DATA_ENCERRAMENTO").toString().isEmpty());
    EXPECT_EQ(campoDaChamada("EncerrarMDFe", "ufCode"), QStringLiteral("35"));
    EXPECT_EQ(campoDaChamada("EncerrarMDFe", "municipality"), QStringLiteral("3550308"));
    EXPECT_EQ(campoDaChamada("EncerrarMDFe", "date"), QStringLiteral("2024-12-20"));
    EXPECT_EQ(campoDaChamada("EncerrarMDFe", "eventTime"), QStringLiteral("2024-12-20T10:15:30-03:00"));
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::Commit), 2);
    EXPECT_EQ(log().filter(QStringLiteral("MDFe: 11 : Resultado: 100")).size(), 1)
        << log().join(u'\n').toStdString();
}

// A failed closing call shows the box, rolls back and leaves the manifest authorised, its text in red.
TEST_F(MDFeNativoEventos, FailedClosingRollsBack)
{
    manifestos = { { 701, 10, QStringLiteral("A") } };
    fiscal.expect(QStringLiteral("MDFe.EncerrarMDFe")).fail(QStringLiteral("Tempo esgotado na SEFAZ"));
    abreAbaComBarra();
    host.expectMessage(
        QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes, ui::mtConfirmation);
    host.expectMessage(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\nVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
        ui::mrOk, ui::mtError);
    click(f->btnEncerra);
    pendentesVazias();
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::Commit), 0);
    EXPECT_EQ(conta(db::scripted::LogEntry::Kind::Rollback), 1);
    EXPECT_FALSE(
        log().filter(QRegularExpression(QStringLiteral("^red: .*Tempo esgotado na SEFAZ"))).isEmpty())
        << log().join(u'\n').toStdString();
}

// The fake manager outlives the form, whose connection it would otherwise wait for when it stops.
struct ManagerDoTeste {
    test::PeerFalso manager;
};
class MDFeNativoCondutor : public ManagerDoTeste, public MDFeNativoEventos { };

// The driver at the manager: a code with no employee is a red line and nothing sent; with two
// selected manifests, the second in typing, the first gets the event (a name holding "&" and "="
// as one encoded field, the event time at the state's offset) and its row, then the warning stops
// the walk and clears the log.
TEST_F(MDFeNativoCondutor, DriverGoesToTheAuthorisedManifestsAtTheManager)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("D") } };
    abreAba();
    TLoginManager login;
    login.host = QStringLiteral("127.0.0.1");
    login.porta = QString::number(manager.porta());
    login.grupo = QStringLiteral("1");
    login.usuario = QStringLiteral("edoc");
    login.senha = fiscal::Secret(QStringLiteral("x"));
    login.senhaNula = false;
    login.delimitador = QStringLiteral("|");
    f->manager.configura(login);
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    core::ScopedValue<GlobalForm<TF_PesquisaGlobal5>> global { F_PesquisaGlobal5, pesquisa.get() };
    server.addResult("PRG #2953\\*",
        { { "Código", FieldType::String }, { "CPF", FieldType::String }, { "Nome", FieldType::String } },
        { { QStringLiteral("1058"), QStringLiteral("12345678909"), QStringLiteral("JOSE & FILHOS=ME") } });
    server.addResult("SQ_MDFE_MOTORISTA", { { "SEQUENCIAL", FieldType::Float } }, { { 41.0 } });
    server.addAffected("PRG #2954\\*", 1);
    bool encontrado = false;
    server.addHandler("PRG #2933\\*", [&encontrado](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> r;
        if (encontrado)
            r.push_back({ 501.0, QStringLiteral("12345678909"), QStringLiteral("JOSE & FILHOS=ME") });
        return Answer::result({ { "ID_ENTIDADE", FieldType::Float }, { "CPF_CNPJ", FieldType::String },
                                  { "NOME", FieldType::String } },
            r);
    });
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) { click(pesquisa->B_OK); });
    f->abaMDFeNativo.btnInserirCondutorClick(nullptr);
    pendentesVazias();
    EXPECT_TRUE(log().contains(QStringLiteral("red: Condutor 1058não localizado...")))
        << log().join(u'\n').toStdString();
    EXPECT_EQ(manager.pedidos(), 0);

    encontrado = true;
    manager.respondeEm("/ManagerAPIWeb/mdfe/inccond", "935240000055555|135|Evento registrado");
    host.expectForm(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form&) { click(pesquisa->B_OK); });
    host.expectMessage(
        QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                       "situação \"Autorizada\"!"),
        ui::mrOk, ui::mtWarning);
    f->abaMDFeNativo.btnInserirCondutorClick(nullptr);
    pendentesVazias();
    std::vector<std::string> corpos;
    for (const auto& p : manager.recebidos())
        if (p.target == "/ManagerAPIWeb/mdfe/inccond")
            corpos.push_back(p.body);
    ASSERT_EQ(corpos.size(), 1u);
    EXPECT_EQ(corpos[0],
        "ChaveNota=" + chaveMDFe(10).toStdString()
            + "&DHEvento=2024-12-20T10%3A15%3A30-03%3A00&NumProtocolo=935240000012345&SequenciaEvento=1"
              "&Documento=ICO&NomeCondutor=JOSE+%26+FILHOS%3DME&CPFCondutor=12345678909");
    EXPECT_EQ(comandos("PRG #2954"), 1);
    EXPECT_EQ(parametro("PRG #2954", "ID_MDFE").toDouble(), 701);
    EXPECT_EQ(parametro("PRG #2954", "ID_MDFE_MOTORISTA").toDouble(), 41);
    EXPECT_TRUE(log().isEmpty()) << log().join(u'\n').toStdString();
}

} // namespace
