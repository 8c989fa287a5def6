// The correction letters of an invoice driven as a clerk drives them: the list opened from the
// invoice, a letter typed and sent through the scripted fiscal components, its e-mails, the
// re-send, the preview and the print, against a scripted database that keeps the letters.

#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Files.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/cce/CartasCorrecao.h"
#include "sales/cce/U_CartaCorrecaoEletronicaComponente.h"
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "sales/cce/tests/ServidorCCe.h"

#include <gtest/gtest.h>

namespace {

using namespace cce_teste;
using ui::mrOk;
namespace person = ui::person;
using Lista = TF_CartaCorrecaoEletronicaComponente;

// 10/05/2024 13:00 UTC: 10:00 at the state's offset.
const QDateTime kAgora(QDate(2024, 5, 10), QTime(13, 0), QTimeZone::utc());
// The line break tells the two forms of the text apart: the table must keep it, while the
// authority must not receive it.
const QString kDigitado = QStringLiteral("Correção do endereço\r\nRua 1");
// The carriage return and the line feed each become a space, hence the two spaces before "Rua".
// The spelling is what the checks compare with the text sent, so it must not be tidied.
const QString kEnviado = QStringLiteral("Correcão do endereço  Rua 1");
const QString kErroTransmissao
    = QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a "
                     "mensagem destacada em vermelho no campo \"Progresso da Operação\" !");
const QString kEnviada = QStringLiteral("Carta de Correção enviada com sucesso! ");
// Serves both as the last log line of a send without recipients and as the second line of the
// re-send's error box.
const QString kSemEmails = QStringLiteral("Não Existe Emails Cadastrados para o Destinatário.");

// The sequence number makes the XML of each letter different, so a test can tell which letter was
// stored, previewed or printed.
QString xmlCarta(int sequencia)
{
    return QStringLiteral(
        "<procEventoNFe><evento><infEvento><chNFe>%1</chNFe><nSeqEvento>%2</nSeqEvento>"
        "<detEvento><xCorrecao>%3</xCorrecao></detEvento></infEvento></evento></procEventoNFe>")
        .arg(chave(1))
        .arg(sequencia)
        .arg(kEnviado);
}

// Runs the letters through scripted fiscal components in place of a server. A test scripts the
// authority's replies, opens the list with abre(), types a letter with escreve(), and then looks
// at the table, the outbox and the components' log. Members are destroyed in reverse order, so
// those that refer to others must stay below them.
class CartasCorrecao : public ::testing::Test {
public:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    std::shared_ptr<RenderizadorCarta> renderizador = std::make_shared<RenderizadorCarta>();
    QTemporaryDir pasta;
    // A folder of its own for the XML files that the scripted components write, apart from the
    // configuration folder.
    QTemporaryDir pastaXml;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    ui::FixedClock relogio { kAgora };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellInstalado { shell };
    QStringList erros;
    // Keeps the text of an exception that reaches the application's handler, with the
    // ModuleError's own text preferred over what().
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    } };

    CartasCorrecao()
    {
        database.Attach(connection);
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        instalaRegrasCCe(server, kAgora);
        fiscalServer.setRenderer(renderizador);
        // Tells the scripted components where a rule's file goes; autoridade() makes such a file
        // for a registered letter.
        fiscalServer.state.xmlOutputFolder = pastaXml.path() + u'/';
        auto& notas = server.table(QStringLiteral("NOTA_FISCAL"));
        // Invoice 1 is the usual one and its recipients belong to entity 500. Invoice 2 has status
        // C and is refused on opening. Invoice 3 is an entry invoice of entity 600, which has no
        // letter.
        notas.insert(linhaNota({ 1, QStringLiteral("A") }));
        notas.insert(linhaNota({ 2, QStringLiteral("C") }));
        notas.insert(linhaNota({ 3, QStringLiteral("A"), 2, 600 }));
        auto& emails = server.table(QStringLiteral("ENTIDADE_EMAIL"));
        for (const char* e : { "compras@bomcorte.example", "fiscal@bomcorte.example" })
            emails.insert(Row { 500.0, QString::fromLatin1(e), QStringLiteral("FA") });
        // An address of another type for the same entity. It must receive nothing, so a registered
        // letter still makes two e-mails and not three.
        emails.insert(Row { 500.0, QStringLiteral("cobranca@bomcorte.example"), QStringLiteral("CO") });
    }
    ~CartasCorrecao() override
    {
        // The owned forms go first, while the scripted servers and the host they may use still
        // exist; members are destroyed after this body.
        ui::application().freeOwned();
        // Forms and boxes that were scripted but not shown fail the test here.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Of the statuses used in the tests, 100 is authorised, 101 cancelled and 110 denied.
    QString situacao(int status)
    {
        return fiscalServer.replies().situation(fiscal::DocumentKind::Nfe, chave(1), status);
    }
    QString evento(int status, const QString& motivo = {})
    {
        // 110110 is the event type of a correction letter in the NF-e standard. The batch holds a
        // single result, for the key of invoice 1.
        return fiscalServer.replies().eventBatch(
            fiscal::DocumentKind::Nfe, { { chave(1), QStringLiteral("110110"), status, motivo, 1 } });
    }
    // The authority answers the situation query authorised and the letter with `status`.
    void autoridade(int status, const QString& motivo = {})
    {
        // Each rule answers the operation that it names. The test of unregistered sends also asks
        // that none is left unused, so scripting a reply that is not needed counts as an error
        // there.
        fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(situacao(100));
        auto& regra = fiscalServer.expect(QStringLiteral("NFe.EnviarCCe")).reply(evento(status, motivo));
        // Only status 135 leaves an XML file behind. For a refused letter there is no file to
        // find, and the code under test must not look for one.
        if (status == 135)
            regra.writes(QStringLiteral("{key}-cce.xml"), xmlCarta(1));
    }

    // Opens the invoice's letters; `play` acts on the list, which is then closed.
    qint16 abre(int idNota, const std::function<void(Lista&)>& play)
    {
        host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [play](ui::Form& f) {
            play(static_cast<Lista&>(f));
            f.Close();
        });
        // Runs the scripted form and returns the count of letters that the call gives back to its
        // caller.
        return GerenciaCartasCorrecao(nullptr, 1, idNota);
    }
    // "&Novo", the text typed, "&OK"; the text form then closes itself or is left with "&Sair".
    // `mensagens` are the dialogs the send shows, in order.
    void escreve(Lista& lista, const QString& texto, const std::function<void()>& mensagens,
        const std::function<void(TF_CartaCorrecaoEletronicaDetalhe&)>& depois = {})
    {
        host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(f);
            person::fill(d.cxMemoTextoCorrecao, texto);
            // The boxes are scripted after the text is typed and before the click that makes them
            // appear, in their order.
            mensagens();
            person::click(d.B_Grava);
            // The extra step runs after the send and before the form is left, the one moment when
            // both the log and the state of the buttons can be read.
            if (depois)
                depois(d);
            // After a success the form has closed itself, so "&Sair" is pressed only when it is
            // still open.
            if (d.Visible())
                person::click(d.B_Sair);
        });
        person::click(lista.B_Novo);
    }
    QStringList log(const TF_CartaCorrecaoEletronicaDetalhe& d) const
    {
        QStringList linhas;
        for (int i = 0; i < d.logProgresso.LineCount(); ++i)
            linhas << d.logProgresso.Line(i);
        return linhas;
    }
    const db::scripted::Table& cartas() { return server.table(QStringLiteral("NOTA_FISCAL_CCE")); }
    QStringList operacoes() const
    {
        QStringList nomes;
        // The components' log holds other kinds of entries too; only operations are listed, so a
        // test can ask whether one took place.
        for (const fiscal::scripted::Call& c : fiscalServer.log())
            if (c.type == fiscal::scripted::Call::Type::Operation)
                nomes << c.operation;
        return nomes;
    }
    const fiscal::scripted::Call* chamada(const QString& operacao) const
    {
        // Gives the first entry with this name, or null when there is none, so a caller must check
        // the result before it reads a field.
        for (const fiscal::scripted::Call& c : fiscalServer.log())
            if (c.operation == operacao)
                return &c;
        return nullptr;
    }
    void guardaCarta(
        int id, int sequencia, const QString& protocolo, const QString& xml, bool enviadaPorEmail)
    {
        // Without an earlier e-mail both of its columns stay null. The grid colours depend on
        // that, and a later send can be seen in them. The user is BIA, so a change to ANA shows
        // who sent last.
        server.table(QStringLiteral("NOTA_FISCAL_CCE"))
            .insert(QVariantMap { { "ID_NOTA_FISCAL_CCE", double(id) }, { "ID_NOTA_FISCAL", 1.0 },
                { "TEXTO_CORRECAO", QStringLiteral("Carta %1 guardada antes").arg(sequencia) },
                { "SEQUENCIAL_EVENTO", double(sequencia) }, { "DATA_REGISTRO_EVENTO", kAgora.addDays(-1) },
                { "XML", xml }, { "NUMERO_PROTOCOLO", protocolo }, { "DATA_CRIACAO", kAgora.addDays(-1) },
                { "USUARIO_CRIACAO", QStringLiteral("BIA") },
                { "DATA_ULTIMO_EMAIL", enviadaPorEmail ? QVariant(kAgora.addDays(-1)) : QVariant() },
                { "USUARIO_ULTIMO_EMAIL", enviadaPorEmail ? QVariant(QStringLiteral("BIA")) : QVariant() } });
    }
};

// A letter registered by the authority: stored with its protocol, its XML and the text as typed,
// the cleaned text sent with the state's time, one e-mail per recipient, the count given back.
TEST_F(CartasCorrecao, ARegisteredLetterIsStoredAndMailedToEachRecipient)
{
    // Scripts the two replies that a send needs: the authorised invoice and the registered event.
    autoridade(135);
    QStringList linhas;
    QList<ui::TColor> cores;
    QStringList anexos;
    const qint16 quantidade = abre(1, [&](Lista& lista) {
        EXPECT_EQ(lista.Caption(), QStringLiteral("Carta de Correção Eletrônica "));
        EXPECT_EQ(lista.lblCodigoClienteFornecedor.Caption(), QStringLiteral("Código Cliente"));
        EXPECT_EQ(lista.lblDataEntradaSaida.Caption(), QStringLiteral("Data Saída"));
        EXPECT_EQ(lista.edtValorTotal.Text(), QStringLiteral("1.234,50"));
        // With no letter stored there is nothing to print; the same button is checked again after
        // the send, when it must have become enabled.
        EXPECT_FALSE(lista.B_Print.Enabled());
        escreve(
            lista, kDigitado, [&] { host.expectMessage(kEnviada, mrOk, ui::mtInformation); },
            [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
                // Text and colour are copied line by line while the form is open, so the same
                // index in both lists means the same line.
                linhas = log(d);
                for (int i = 0; i < d.logProgresso.LineCount(); ++i)
                    cores << d.logProgresso.LineColor(i);
            });
        EXPECT_EQ(lista.getcStat(), QStringLiteral("135"));
        EXPECT_TRUE(lista.getcStatusEmail());
        EXPECT_TRUE(lista.B_Print.Enabled());
        EXPECT_TRUE(lista.B_Pesquisa_Principal.Enabled());
        // Read from the list's own query, which shows that the list was refreshed after the text
        // form closed.
        EXPECT_EQ(lista.Q_NFe.FieldByName(QStringLiteral("XML_CCE"))->AsString(), xmlCarta(1));
        for (const auto& m : fiscalServer.outbox())
            anexos << m.message.attachments;
    });
    EXPECT_EQ(quantidade, 1);

    ASSERT_EQ(cartas().rowCount(), 1);
    EXPECT_EQ(cartas().value(0, QStringLiteral("TEXTO_CORRECAO")).toString(), kDigitado);
    EXPECT_EQ(cartas().value(0, QStringLiteral("SEQUENCIAL_EVENTO")).toInt(), 1);
    EXPECT_EQ(cartas().value(0, QStringLiteral("XML")).toString(), xmlCarta(1));
    // Only the length is checked, because the scripted reply makes up the number itself.
    EXPECT_EQ(cartas().value(0, QStringLiteral("NUMERO_PROTOCOLO")).toString().size(), 15);
    // The column starts out empty and the e-mails of the send fill it with the current user.
    EXPECT_EQ(cartas().value(0, QStringLiteral("USUARIO_ULTIMO_EMAIL")).toString(), QStringLiteral("ANA"));
    EXPECT_FALSE(cartas().value(0, QStringLiteral("DATA_ULTIMO_EMAIL")).isNull());

    const fiscal::scripted::Call* envio = chamada(QStringLiteral("EnviarCCe"));
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(envio, nullptr);
    EXPECT_EQ(envio->field(QStringLiteral("text")), kEnviado);
    // The clock stands at 13:00 UTC and the offset sent beside it is -03:00, which gives 10:00.
    EXPECT_EQ(envio->field(QStringLiteral("eventTime")), QStringLiteral("2024-05-10T10:00:00"));
    EXPECT_EQ(envio->field(QStringLiteral("timeZone")), QStringLiteral("-03:00"));
    EXPECT_EQ(envio->field(QStringLiteral("authority")), QStringLiteral("35"));
    EXPECT_EQ(envio->field(QStringLiteral("batch")), QStringLiteral("0"));
    EXPECT_EQ(envio->field(QStringLiteral("sequence")), QStringLiteral("1"));

    // Two of the three stored addresses have the type FA. The check is fatal because the loop
    // reads both positions.
    ASSERT_EQ(fiscalServer.outbox().size(), 2u);
    const QStringList destinos { "compras@bomcorte.example", "fiscal@bomcorte.example" };
    for (std::size_t i = 0; i < 2; ++i) {
        const fiscal::MailMessage& m = fiscalServer.outbox()[i].message;
        // Each message has a single recipient, so no customer address is shown to another; the
        // messages follow the order of the table.
        EXPECT_EQ(m.to, QStringList { destinos[int(i)] });
        // The password has to be asked for explicitly through reveal(), and it must reach the
        // message unchanged.
        EXPECT_EQ(m.password.reveal(), QStringLiteral("smtp-segredo"));
        EXPECT_EQ(m.tls, fiscal::TlsPolicy::Required);
        EXPECT_EQ(m.attempts, 2);
        EXPECT_EQ(m.timeoutMs, 60000);
        EXPECT_TRUE(m.authenticate);
        EXPECT_EQ(m.subject, QStringLiteral("Envio de Nota Fiscal Eletrônica"));
        EXPECT_EQ(m.body, QStringLiteral("Segue em anexo o XML da Carta de Correção Eletrônica"));
    }
    // Two messages with a PDF and an XML each, so 2 x 2 = 4, the PDF first.
    ASSERT_EQ(anexos.size(), 4);
    EXPECT_TRUE(anexos[0].endsWith(chave(1) + QStringLiteral(".pdf")));
    EXPECT_TRUE(anexos[1].endsWith(chave(1) + QStringLiteral(".xml")));
    // The letter's files live only while its e-mails go out.
    for (const QString& a : anexos)
        EXPECT_FALSE(sys::fileExists(a)) << a.toStdString();

    // The position of the motive in the text list is also its position in the colour list. A
    // missing line gives -1, which the fatal check stops before it is used as an index.
    const qsizetype motivo = linhas.indexOf(QStringLiteral("Evento registrado e vinculado a NF-e"));
    ASSERT_GE(motivo, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(cores[motivo], ui::clGreen);
    EXPECT_TRUE(linhas.contains(QStringLiteral("CCe enviada com sucesso!")));
    // The recipients are logged in turn, so the last line names the second address.
    EXPECT_EQ(linhas.last(), QStringLiteral("    > XML enviado para fiscal@bomcorte.example"));
    // Neither password reaches the log panel, the components' log or the statements.
    const QString tudo
        = linhas.join(u'\n') + fiscalServer.logLines().join(u'\n') + server.transcript().join(u'\n');
    for (const char* segredo : { "smtp-segredo", "certificado-segredo" })
        EXPECT_FALSE(tudo.contains(QString::fromLatin1(segredo))) << segredo;
}

// Every send that the authority does not register stores nothing, logs the send's own status and
// motive in red and shows the error box; the next letter keeps its number.
TEST_F(CartasCorrecao, AnUnregisteredSendStoresNothing)
{
    // One way in which a send ends without a registration: what the authority answers, and what
    // the person then sees.
    struct Caso {
        const char* nome;
        // Takes the fixture as a parameter, so the table's lambdas capture nothing and the loop
        // passes the running test to them.
        std::function<void(CartasCorrecao&)> responde;
        const char* vermelho; // part of the last log line
        const char* problema; // the "Problemas ao enviar CCe!" box's text, when one shows
        // The status that the list keeps is that of the event. It stays empty when no event was
        // answered, even though the situation query gave 101 or 110.
        const char* cStat;
    };
    // The cases stop at different depths: two at the situation query, one in transport, and three
    // with a status from the authority. The batch refused without a result for the letter has to
    // report the batch's own 489.
    const Caso casos[] = {
        { "rejected",
            [](CartasCorrecao& t) {
                t.autoridade(490, QStringLiteral("Rejeicao: Texto da correcao invalido"));
            },
            "    > 490\r\n    > Rejeicao: Texto da correcao invalido\r\rFalha no envio, CCe não registrada.",
            nullptr, "490" },
        { "not linked",
            [](CartasCorrecao& t) {
                t.autoridade(136, QStringLiteral("Evento registrado, mas nao vinculado"));
            },
            "    > 136\r\n    > Evento registrado, mas nao vinculado", nullptr, "136" },
        { "batch refused without retEvento",
            [](CartasCorrecao& t) {
                t.fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(t.situacao(100));
                t.fiscalServer.expect(QStringLiteral("NFe.EnviarCCe"))
                    .reply(t.fiscalServer.replies().eventBatch(fiscal::DocumentKind::Nfe, {}, 489,
                        QStringLiteral("Rejeicao: CNPJ do autor invalido")));
            },
            "    > 489\r\n    > Rejeicao: CNPJ do autor invalido", nullptr, "489" },
        { "time-out",
            [](CartasCorrecao& t) {
                t.fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(t.situacao(100));
                t.fiscalServer.expect(QStringLiteral("NFe.EnviarCCe"))
                    .fail(QStringLiteral("Tempo limite esgotado"));
            },
            "    > \r\n    > Tempo limite esgotado\r\rFalha no envio",
            "Problemas ao enviar CCe!\rTempo limite esgotado", "" },
        { "cancelled at the situation query",
            [](CartasCorrecao& t) {
                t.fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(t.situacao(101));
            },
            "Cancelamento de NF-e homologado", nullptr, "" },
        { "denied at the situation query",
            [](CartasCorrecao& t) {
                t.fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(t.situacao(110));
            },
            "Uso Denegado", nullptr, "" },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.responde(*this);
        QStringList linhas;
        ui::TColor cor = ui::clBlack;
        bool negrito = false;
        abre(1, [&](Lista& lista) {
            escreve(
                lista, kDigitado,
                [&] {
                    // A transport failure shows a box of its own first; the general box follows in
                    // each case.
                    if (c.problema)
                        host.expectMessage(QString::fromUtf8(c.problema), mrOk, ui::mtError);
                    host.expectMessage(kErroTransmissao, mrOk, ui::mtError);
                },
                [&](TF_CartaCorrecaoEletronicaDetalhe& d) {
                    linhas = log(d);
                    // Colour and weight are read from the last line, which is where the failure
                    // must stand.
                    cor = d.logProgresso.LineColor(d.logProgresso.LineCount() - 1);
                    negrito = d.logProgresso.LineBold(d.logProgresso.LineCount() - 1);
                    // After a failure the form stays open with "&OK" enabled, so the text is not
                    // lost and can be sent again.
                    EXPECT_TRUE(d.B_Grava.Enabled());
                    EXPECT_TRUE(d.Visible());
                });
            EXPECT_EQ(lista.getcStat(), QString::fromLatin1(c.cStat));
            // Each case begins with an empty table, so the next number is 1 every time.
            EXPECT_EQ(lista.idEvento, 1);
        });
        ASSERT_FALSE(linhas.isEmpty());
        // The log panel shows each line of the error text as a line of its own.
        QString esperado = QString::fromUtf8(c.vermelho);
        // The breaks are removed from the expected text and the log lines are joined with nothing
        // between them, so both sides have the same shape: "    > 490" is followed directly by "
        // > Rejeicao".
        esperado.remove(u'\r').remove(u'\n');
        EXPECT_TRUE(linhas.join(QString()).contains(esperado)) << linhas.join(u'|').toStdString();
        EXPECT_EQ(cor, ui::clRed);
        EXPECT_TRUE(negrito);
        EXPECT_FALSE(linhas.contains(QStringLiteral("CCe enviada com sucesso!")));
        EXPECT_EQ(cartas().rowCount(), 0);
        EXPECT_TRUE(fiscalServer.outbox().empty());
        // Each scripted reply was used up. With the cancelled and denied cases, which script no
        // event, this shows that the send went exactly as far as intended.
        EXPECT_TRUE(fiscalServer.unusedRules().isEmpty());
    }
    // Asked once for all the cases: without a registration the letter is never exported.
    EXPECT_FALSE(operacoes().contains(QStringLiteral("ExportarCCe")));
}

// A text the authority would refuse goes nowhere: no situation query, no event.
TEST_F(CartasCorrecao, ATextOutsideTheAllowedLengthIsRefusedBeforeAnyCall)
{
    // The first text has five letters once the blanks around it are cut, and the second is one
    // character above the limit of 1000.
    for (const QString& texto : { QStringLiteral(" \r\n curta \r\n"), QString(1001, u'x') }) {
        QStringList linhas;
        abre(1, [&](Lista& lista) {
            escreve(
                lista, texto, [&] { host.expectMessage(kErroTransmissao, mrOk, ui::mtError); },
                [&](TF_CartaCorrecaoEletronicaDetalhe& d) { linhas = log(d); });
        });
        // A single log line means that the check came before any step that writes its own
        // progress.
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_TRUE(linhas[0].contains(QStringLiteral("entre 15 e 1000 caracteres")))
            << linhas[0].toStdString();
    }
    // The search is by part of the name, so an operation logged with a prefix would be found as
    // well.
    EXPECT_TRUE(operacoes().filter(QStringLiteral("ConsultarNF")).isEmpty());
    EXPECT_TRUE(operacoes().filter(QStringLiteral("EnviarCCe")).isEmpty());
}

// Opening: an NF-e not authorised never shows the form; an invoice without letters shows one row
// with nothing to e-mail, preview or print and gives a count of 0; an entry invoice's captions.
TEST_F(CartasCorrecao, OpeningTheLettersOfAnInvoice)
{
    host.expectMessage(
        QStringLiteral("Somente é possível gerar carta de correção eletrônica para NFe Autorizada!"), mrOk,
        ui::mtWarning);
    // The refusal leaves by way of Abort after the warning. No form is scripted here, so one that
    // opened would be reported as unexpected.
    EXPECT_THROW(GerenciaCartasCorrecao(nullptr, 1, 2), ui::Abort);

    const qint16 quantidade = abre(3, [](Lista& lista) {
        EXPECT_EQ(lista.MainTable.RecordCount(), 1);
        // The single row stands for an invoice without letters and has no letter id. The count
        // returned below is 0, so it cannot simply be the number of rows.
        EXPECT_TRUE(lista.MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->IsNull());
        for (ui::SpeedButton* b : { &lista.B_Print, &lista.B_Pesquisa_Principal, &lista.B_Filtro })
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // The menu offers the same three actions as the buttons, so both have to be disabled
        // together.
        for (ui::MenuItem* m : { &lista.ReenviarEmail1, &lista.Filtro1, &lista.Imprime1 })
            EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
        EXPECT_FALSE(lista.B_Altera.Visible());
        EXPECT_FALSE(lista.B_Exclui.Visible());
        EXPECT_EQ(lista.lblCodigoClienteFornecedor.Caption(), QStringLiteral("Código Fornecedor"));
        EXPECT_EQ(lista.lblDataEntradaSaida.Caption(), QStringLiteral("Data Entrada"));
        EXPECT_EQ(lista.ReenviarEmail1.shortCut(), ui::TextToShortCut(QStringLiteral("Ctrl+R")));
    });
    EXPECT_EQ(quantidade, 0);
}

// The next number is the largest stored plus one; a registered letter without recipients stays
// stored and ends with the e-mail warning.
TEST_F(CartasCorrecao, ALetterWithoutRecipientsIsStoredWithTheMailWarning)
{
    // Numbers 1 and 3 leave a gap on purpose: the largest plus one gives 4, while counting the
    // rows would give 3, a number already used.
    guardaCarta(901, 1, QStringLiteral("135240000000001"), xmlCarta(1), true);
    guardaCarta(902, 3, QStringLiteral("135240000000003"), xmlCarta(3), true);
    // Takes away all the addresses of the customer before the list is opened, so the send finds no
    // recipient.
    server.table(QStringLiteral("ENTIDADE_EMAIL")).remove(QStringLiteral("ID_ENTIDADE"), 500.0);
    autoridade(135);
    QStringList linhas;
    const qint16 quantidade = abre(1, [&](Lista& lista) {
        escreve(
            lista, kDigitado,
            [&] {
                // Success and warning share one box, shown as a warning, because the letter itself
                // is registered.
                host.expectMessage(kEnviada + u'\r'
                        + QStringLiteral(
                            "ATENÇÃO: Ocorreu um erro de envio de e-mail do xml ao destinatário. Por "
                            "favor execute o reenvio de e-mail manualmente na tela anterior."),
                    mrOk, ui::mtWarning);
            },
            [&](TF_CartaCorrecaoEletronicaDetalhe& d) { linhas = log(d); });
        EXPECT_FALSE(lista.getcStatusEmail());
    });
    // The count returned is the number of letters, 2 + 1 = 3, and not the last sequence number,
    // which is 4.
    EXPECT_EQ(quantidade, 3);
    EXPECT_EQ(linhas.last(), kSemEmails);
    ASSERT_EQ(cartas().rowCount(), 3);
    EXPECT_EQ(cartas().value(2, QStringLiteral("SEQUENCIAL_EVENTO")).toInt(), 4);
    // No e-mail went out, so the date stays empty and the letter still counts as never sent.
    EXPECT_TRUE(cartas().value(2, QStringLiteral("DATA_ULTIMO_EMAIL")).isNull());
}

// The re-send: its question, the failure without recipients, and with three recipients three
// e-mails and the last address named; a company without parameters has no recipient at all.
TEST_F(CartasCorrecao, ResendingTheXml)
{
    // Stored as never e-mailed, so the user name checked at the end can only come from the
    // re-send.
    guardaCarta(901, 1, QStringLiteral("135240000000001"), xmlCarta(1), false);
    const QString pergunta = QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?");
    // A third address of the right type, added last; it is the one that the success box must name.
    server.table(QStringLiteral("ENTIDADE_EMAIL"))
        .insert(Row { 500.0, QStringLiteral("dono@bomcorte.example"), QStringLiteral("FA") });
    abre(1, [&](Lista& lista) {
        host.expectMessage(pergunta, ui::mrNo);
        person::click(lista.B_Pesquisa_Principal);
        // Answering no must leave the outbox untouched.
        EXPECT_TRUE(fiscalServer.outbox().empty());

        host.expectMessage(pergunta, ui::mrYes);
        host.expectMessage(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o "
                                          "Destinatário da NFe!\rEnviada para: dono@bomcorte.example"),
            mrOk, ui::mtInformation);
        // The menu item is used here where the button was used above, so both ways into the
        // re-send are covered.
        person::click(lista.ReenviarEmail1);
        EXPECT_EQ(fiscalServer.outbox().size(), 3u);
        // The re-send changes the row, and the list must still stand on the same letter
        // afterwards.
        EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("ID_NOTA_FISCAL_CCE"))->AsInteger(), 901);
    });
    EXPECT_EQ(cartas().value(0, QStringLiteral("USUARIO_ULTIMO_EMAIL")).toString(), QStringLiteral("ANA"));

    server.table(QStringLiteral("ENTIDADE_EMAIL")).remove(QStringLiteral("ID_ENTIDADE"), 500.0);
    abre(1, [&](Lista& lista) {
        host.expectMessage(pergunta, ui::mrYes);
        host.expectMessage(QStringLiteral("Problemas ao reenviar e-mail!\r") + kSemEmails, mrOk, ui::mtError);
        person::click(lista.B_Pesquisa_Principal);
    });
    // The number is the same as after the successful re-send, so the failed attempt sent nothing.
    EXPECT_EQ(fiscalServer.outbox().size(), 3u);
}

// Sets up its own surroundings and not the fixture's, because the rules must be installed with
// false as the last argument and the fixture installs them without it.
TEST(CartasCorrecaoSemParametros, ACompanyWithoutParametersHasNoRecipient)
{
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    database.Attach(connection);
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    QTemporaryDir pasta;
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    instalaRegrasCCe(server, kAgora, false);
    server.table(QStringLiteral("NOTA_FISCAL")).insert(linhaNota({ 1, QStringLiteral("A") }));
    // A valid address exists for the customer, so an empty list of recipients can only be due to
    // the missing parameters.
    server.table(QStringLiteral("ENTIDADE_EMAIL"))
        .insert(Row { 500.0, QStringLiteral("a@b.example"), QStringLiteral("FA") });
    // The letter needs little more than its id: the re-send stops at the recipients.
    server.table(QStringLiteral("NOTA_FISCAL_CCE"))
        .insert(QVariantMap {
            { "ID_NOTA_FISCAL_CCE", 901.0 }, { "ID_NOTA_FISCAL", 1.0 }, { "SEQUENCIAL_EVENTO", 1.0 } });
    host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [&](ui::Form& f) {
        auto& lista = static_cast<Lista&>(f);
        // Both boxes are scripted before the click, since the question and the error follow each
        // other within it.
        host.expectMessage(
            QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), ui::mrYes);
        host.expectMessage(QStringLiteral("Problemas ao reenviar e-mail!\r") + kSemEmails, mrOk, ui::mtError);
        person::click(lista.B_Pesquisa_Principal);
        f.Close();
    });
    GerenciaCartasCorrecao(nullptr, 1, 1);
    EXPECT_TRUE(fiscalServer.outbox().empty());
    // Forms are released by hand while the local servers and the database still exist; there is no
    // fixture here to do it.
    ui::application().freeOwned();
}

// Preview and print work on the selected letter; the grid shows letters never e-mailed in red and
// the selected row in white on dark blue.
TEST_F(CartasCorrecao, PreviewAndPrintTheSelectedLetterAndTheGridColours)
{
    // The first letter has been e-mailed and the second has not, which gives the two colours;
    // their XML differs by the sequence number.
    guardaCarta(901, 1, QStringLiteral("135240000000001"), xmlCarta(1), true);
    guardaCarta(902, 2, QStringLiteral("135240000000002"), xmlCarta(2), false);
    abre(1, [&](Lista& lista) {
        // Moves the selection to the first letter, since preview and print act on the current row
        // and not on the newest one.
        lista.MainTable.First();
        person::click(lista.B_Filtro);
        ASSERT_EQ(renderizador->xmls, QStringList { xmlCarta(1) });
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_TRUE(shell.requests[0].path.endsWith(chave(1) + QStringLiteral(".pdf")));
        // The file must still exist while the list is open, because the viewer reads it after the
        // click has returned.
        EXPECT_TRUE(sys::fileExists(shell.requests[0].path));

        lista.MainTable.Last();
        person::click(lista.B_Print);
        ASSERT_EQ(fiscalServer.prints().size(), 1);
        EXPECT_EQ(fiscalServer.prints()[0].xml, xmlCarta(2));
        // No printer name is given, which leaves the choice to the component.
        EXPECT_EQ(fiscalServer.prints()[0].printer, QString());

        const ui::GridDBColumn* texto
            = lista.cxGrid1DBTableView1.GetColumnByFieldName(QStringLiteral("TEXTO_CORRECAO"));
        // Row 0 is the e-mailed letter and row 1 the one that was not, in the order of insertion.
        const ui::GridCellDraw enviada = lista.cxGrid1DBTableView1.cellDraw(0, texto);
        const ui::GridCellDraw nunca = lista.cxGrid1DBTableView1.cellDraw(1, texto);
        // The colours of a selected row replace its own, so each expectation steps aside for the
        // selected one; the other row must show black or red.
        EXPECT_EQ(enviada.Selected ? ui::clBlack : enviada.FontColor, ui::clBlack);
        EXPECT_EQ(nunca.Selected ? ui::clWhite : nunca.FontColor, nunca.Selected ? ui::clWhite : ui::clRed);
        const ui::GridCellDraw& selecionada = enviada.Selected ? enviada : nunca;
        if (selecionada.Selected) {
            // The value is 0x6A240A. A TColor holds blue, green and red from the high byte down,
            // so this is blue 106, green 36 and red 10.
            EXPECT_EQ(selecionada.Color, 6956042);
            EXPECT_EQ(selecionada.FontColor, ui::clWhite);
        }
    });
    // The preview's folder goes with the form.
    EXPECT_FALSE(sys::fileExists(shell.requests[0].path));
}

} // namespace
