#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/native/tests/CenarioMDFeNativo.h"
#include "platform/db/Transaction.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

namespace {

using namespace mdfe_teste;
using ui::person::click;

class MDFeNativo : public ::testing::Test, public CenarioMDFeNativo {
protected:
    ui::ScriptedHost host;

    MDFeNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }

    void pendentesVazias() const
    {
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
};

// One batch number for the whole send; each manifest converted, signed and sent on its own in the
// grid's order: 10 rejected (its status and motive in red, left in processing), 11 authorised with its
// date, protocol and the component's "-mdfe.xml" stored, then mailed without log lines. The text the
// component converts is the golden's.
TEST_F(MDFeNativo, EachManifestSentAloneUnderOneBatch)
{
    envio(10, 225, QStringLiteral("Rejeicao: Falha no Schema XML do MDF-e"));
    envio(11, 100).writes(QStringLiteral("{key}-mdfe.xml"), xmlMDFe(11));
    abreAba();
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(comandos("SQ_MDFE_NUMERO_LOTE"), 1);
    EXPECT_EQ(
        operacoes(QStringLiteral("ConverterTx2ParaXml")), QStringList({ chaveMDFe(10), chaveMDFe(11) }));
    EXPECT_EQ(operacoes(QStringLiteral("EnviarMDFeSincrono")), QStringList({ chaveMDFe(10), chaveMDFe(11) }));
    EXPECT_EQ(manifesto(701).situacao, u"P");
    EXPECT_EQ(manifesto(702).situacao, u"A");
    EXPECT_EQ(manifesto(702).xml, xmlMDFe(11));
    EXPECT_EQ(comandos("PRG #3352"), 1);
    EXPECT_FALSE(parametro("PRG #2943", "NUMERO_PROTOCOLO").toString().isEmpty());
    EXPECT_FALSE(parametro("PRG #2943", "DATA_AUTORIZACAO").toString().isEmpty());
    const QStringList l = log();
    EXPECT_TRUE(
        l.contains(QStringLiteral("red: MDFe: 10 : Resultado: 225  Rejeicao: Falha no Schema XML do MDF-e")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(
        l.filter(QRegularExpression(QStringLiteral("^green: MDFe: 11 : Resultado: 100  "))).size() == 1)
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.filter(QStringLiteral("Destinatário")).isEmpty());
    ASSERT_EQ(fiscal.outbox().size(), 1u);
    const fiscal::MailMessage& m = fiscal.outbox()[0].message;
    EXPECT_EQ(fiscal.outbox()[0].operation, QStringLiteral("EnviaEmailXMLMDFe"));
    EXPECT_EQ(m.to, QStringList { QStringLiteral("compras@mercado.com.br") });
    EXPECT_EQ(m.subject, QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais"));
    EXPECT_EQ(m.password.reveal(), QStringLiteral("m41l-s3nh4"));
    EXPECT_EQ(m.tls, fiscal::TlsPolicy::Required);
    EXPECT_FALSE(fiscal.logLines().join(u'\n').contains(QStringLiteral("m41l-s3nh4")));

    // The text as the component receives it: "Formato=tx2", the header with the batch, no empty group.
    QString tx2;
    for (const auto& c : fiscal.log())
        if (c.operation == u"ConverterTx2ParaXml" && c.field(QStringLiteral("key")) == chaveMDFe(11))
            tx2 = c.field(QStringLiteral("tx2"));
    const QString caminho = QStringLiteral(NORVA_TEST_DATA "/mdfe_nativo_envio.tx2");
    const QByteArray texto
        = (QString(tx2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + u'\n').toUtf8();
    if (qEnvironmentVariableIsSet("NORVA_TX2_GOLDEN")) {
        QFile g(caminho);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(texto);
    } else {
        QByteArray esperado;
        ASSERT_TRUE(test::readGoldenFile(caminho, esperado));
        EXPECT_EQ(QString::fromUtf8(texto).toStdString(), QString::fromUtf8(esperado).toStdString());
    }
}

// The refusals before a send change no manifest: a contingency without a motive, and a second
// selected manifest whose load has an invoice in typing (named in the refusal).
TEST_F(MDFeNativo, RefusedSendsSetNothingInProcessing)
{
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(-1);
    host.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    pendentesVazias();

    f->comboModo.SetItemIndex(0);
    manifesto(702).romaneio = 56;
    notasPendentes[56] = 1;
    host.expectMessage(
        QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 11\nPossui nota(s) em "
                       "que a situação não está Autorizada, Cancelada ou Contingência."),
        ui::mrOk, ui::mtWarning);
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(comandos("PRG #2940"), 0);
    EXPECT_TRUE(operacoes(QStringLiteral("EnviarMDFeSincrono")).isEmpty());
}

// The outcomes of one manifest's send: denied through the replicated block; an "EXCEPTION" text and
// the authority out of reach both end the send in red with the manifest in processing.
TEST_F(MDFeNativo, DeniedExceptionAndUnreachableAuthority)
{
    const struct {
        const char* caso;
        QString situacao;
        QString vermelho;
    } casos[] = {
        { "denegado", QStringLiteral("G"), QStringLiteral("MDFe: 10 : Resultado: 301  Uso Denegado") },
        { "exception", QStringLiteral("P"),
            QStringLiteral("EXCEPTION,EfcMDFeException,Falha no certificado") },
        { "fora", QStringLiteral("P"), QStringLiteral("A SEFAZ não respondeu") },
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        manifestos = { { 701, 10 } };
        auto& regra = fiscal.expect(QStringLiteral("MDFe.EnviarMDFeSincrono"));
        if (QLatin1String(caso.caso) == QLatin1String("denegado"))
            regra.reply(fiscal.replies().sendSync(
                fiscal::DocumentKind::Mdfe, chaveMDFe(10), 301, QStringLiteral("Uso Denegado")));
        else if (QLatin1String(caso.caso) == QLatin1String("exception"))
            regra.reply(caso.vermelho);
        else
            regra.fail(caso.vermelho);
        abreAba();
        click(f->btnEnvia);
        pendentesVazias();
        EXPECT_EQ(manifesto(701).situacao, caso.situacao);
        EXPECT_TRUE(log().contains(QStringLiteral("red: ") + caso.vermelho))
            << log().join(u'\n').toStdString();
    }
    const auto negado = server.statements("PRG #2942");
    ASSERT_EQ(negado.size(), 1u);
    EXPECT_TRUE(negado[0].line().contains(QStringLiteral("ENABLE_REPLICATION_MODE")));
}

// Contingency with a motive: the server's date and time and the motive kept on the manifest; the
// outcome line of a manifest in processing in contingency is green.
TEST_F(MDFeNativo, ContingencySendKeepsDateAndMotive)
{
    manifestos = { { 701, 10 } };
    envio(10, 100);
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    click(f->btnEnvia);
    pendentesVazias();
    EXPECT_EQ(parametro("PRG #2937", "FORMA_EMISSAO").toInt(), 2);
    EXPECT_EQ(parametro("PRG #2937", "CONTINGENCIA_DATA").toDateTime(),
        QDateTime(QDate(2024, 12, 20), QTime(10, 15, 30)));
    EXPECT_EQ(
        parametro("PRG #2937", "CONTINGENCIA_JUSTIFICATIVA").toString(), QStringLiteral("Sem internet"));
    EXPECT_EQ(manifesto(701).situacao, u"A");
}

// The resolve asks the component only: refused in contingency; 10 consulted authorised, 11 unknown to
// the authority back into typing, 12 cancelled with no XML keeping the stored one, and a reply the
// reader cannot parse read by its markers (the key between <chMDFe>). A caller's transaction stays open.
TEST_F(MDFeNativo, ResolveByTheComponentsConsult)
{
    manifestos = { { 701, 10, QStringLiteral("P") }, { 702, 11, QStringLiteral("P") },
        { 703, 12, QStringLiteral("P") }, { 704, 13, QStringLiteral("P") } };
    abreAba(1);
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    host.expectMessage(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnResolve);
    pendentesVazias();
    EXPECT_TRUE(operacoes(QStringLiteral("ConsultarMDFe")).isEmpty());

    const auto consulta = [this](int numero, const QString& resposta) {
        fiscal.expect(QStringLiteral("MDFe.ConsultarMDFe"))
            .where(QStringLiteral("key"), chaveMDFe(numero))
            .reply(resposta);
    };
    consulta(10, fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(10), 100));
    consulta(11,
        fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(11), 217, {},
            QStringLiteral("Rejeicao: MDF-e nao consta na base de dados da SEFAZ")));
    consulta(12, fiscal.replies().situation(fiscal::DocumentKind::Mdfe, chaveMDFe(12), 101));
    // Cut short: the reader fails, the markers give the status and the key (of another number here).
    consulta(13,
        QStringLiteral(
            "<retConsSitMDFe><cStat>101</cStat><xMotivo>Cancelamento de MDF-e homologado</xMotivo><chMDFe>")
            + chaveMDFe(99) + QStringLiteral("</chMDFe>"));
    f->comboModo.SetItemIndex(0);
    db::Transaction chamador(database);
    click(f->btnResolve);
    pendentesVazias();
    EXPECT_TRUE(database.InTransaction());
    chamador.rollback();
    EXPECT_EQ(manifesto(701).situacao, u"A");
    EXPECT_EQ(manifesto(702).situacao, u"D");
    EXPECT_EQ(manifesto(703).situacao, u"C");
    EXPECT_EQ(manifesto(704).situacao, u"C");
    EXPECT_FALSE(parametro("PRG #3351", "XML_CANCELAMENTO").toString().isEmpty());
    EXPECT_TRUE(parametro("PRG #3351", "XML_CANCELAMENTO", 1).toString().isEmpty());
    EXPECT_TRUE(
        log().contains(QStringLiteral("green: MDFe: 99 : Resultado: Cancelamento de MDF-e homologado")))
        << log().join(u'\n').toStdString();
    EXPECT_TRUE(server.statements("PRG #3351")[0].line().contains(
        QStringLiteral("NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO)")));
    // The list read again with the resolved ones ticked.
    EXPECT_EQ(f->Q_MDFe.RecordCount(), 4);
}

// The TX2: the technical notes passed as the gates of their queries; a store that fails is a red line
// naming the manifest and the send goes on; an empty key raises its text, stores nothing and sends
// nothing.
TEST_F(MDFeNativo, Tx2GatesStoreFailureAndEmptyKey)
{
    manifestos = { { 701, 10 } };
    envio(10, 100);
    falhaTX2 = true;
    vigencia = QDate(2024, 6, 1);
    abreAba();
    click(f->btnEnvia);
    EXPECT_EQ(parametro("PRG #2910\\*", "NT_2021_001").toInt(), 1) << server.statements("PRG #29").size();
    EXPECT_TRUE(log().filter(QStringLiteral("red: Atenção! O TX2 do MDFe 10 não foi gravado")).size() == 1)
        << log().join(u'\n').toStdString();
    EXPECT_EQ(manifesto(701).situacao, u"A");

    manifestos = { { 702, 11 } };
    chaveVazia = true;
    const int gravados = comandos("PRG #2921");
    abreAba();
    click(f->btnEnvia);
    EXPECT_TRUE(
        log().contains(QStringLiteral("red: Atenção! A Chave de acesso não foi gerada corretamente!")))
        << log().join(u'\n').toStdString();
    EXPECT_EQ(comandos("PRG #2921"), gravados);
    EXPECT_EQ(operacoes(QStringLiteral("ConverterTx2ParaXml")).size(), 1);
    EXPECT_EQ(manifesto(702).situacao, u"P");
}

// Export: refused naming a manifest in typing; the stored XML of an authorised one written under its key.
TEST_F(MDFeNativo, ExportWritesTheStoredXml)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11 } };
    manifesto(701).xml = QStringLiteral("<mdfeProc>10</mdfeProc>");
    abreAba();
    host.expectMessage(
        QStringLiteral("O(s) MDFe(s) 11 selecionado(s) não podem ser exportados! Somente é permitido "
                       "exportar XML de MDFes Autorizados ou Cancelados! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnExporta);
    pendentesVazias();

    manifesto(702).sel = 0;
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    QTemporaryDir destino;
    host.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    host.expectFolder(destino.path());
    click(f->btnExporta);
    pendentesVazias();
    EXPECT_EQ(sys::readTextFile(destino.filePath(chaveMDFe(10) + QStringLiteral(".xml"))),
        QStringLiteral("<mdfeProc>10</mdfeProc>"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("green: Xml gerado com Sucesso no caminho: ") + destino.path()));
}

// Preview: an authorised manifest (its XML read from the component's file and stored on the way) and
// one in contingency processing merged into one PDF and opened; the typing one of form 1 named.
TEST_F(MDFeNativo, PreviewMergesTheDamdfesAndNamesTheSkipped)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11 }, { 703, 12, QStringLiteral("P"), 2 } };
    manifesto(703).xml = xmlMDFe(12);
    sys::writeTextFile(xmls.filePath(chaveMDFe(10) + QStringLiteral("-mdfe.xml")), xmlMDFe(10));
    abreAba();
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnPreview);
    pendentesVazias();
    EXPECT_EQ(operacoes(QStringLiteral("ExportarMDFe")), QStringList({ chaveMDFe(10), chaveMDFe(12) }));
    EXPECT_EQ(manifesto(701).xml, xmlMDFe(10));
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_TRUE(QFileInfo(shell.requests[0].path).fileName().startsWith(QStringLiteral("MDFe")))
        << shell.requests[0].path.toStdString();
    EXPECT_TRUE(QFile::exists(shell.requests[0].path));

    manifestos = { { 702, 11 } };
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    host.expectMessage(
        QStringLiteral("Os Documentos 11 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnPreview);
    pendentesVazias();
    EXPECT_EQ(shell.requests.size(), 1u);
}

// Reenvia Email: refused for a manifest not authorised; two addresses with the SMTP server failing the
// first: one red line naming it, and the second address still mailed.
TEST_F(MDFeNativo, EmailTriesEveryAddress)
{
    manifestos = { { 701, 10, QStringLiteral("A") }, { 702, 11, QStringLiteral("C") } };
    manifesto(701).xml = xmlMDFe(10);
    emails = { QStringLiteral("compras@mercado.com.br"), QStringLiteral("fiscal@mercado.com.br") };
    abreAba();
    host.expectMessage(
        QStringLiteral("Para a(s) mdfe(s) 11 selecionada(s) não é permitido envio de email! Somente é "
                       "permitido enviar e-mail de MDFes Autorizadas! "),
        ui::mrOk, ui::mtWarning);
    click(f->btnReenvia);
    pendentesVazias();

    manifesto(702).sel = 0;
    f->Q_MDFe.Close();
    f->Q_MDFe.Open();
    fiscal.expect(QStringLiteral("MDFe.EnviaEmailXMLMDFe"))
        .fail(QStringLiteral("Servidor SMTP recusou a conexão"));
    host.expectMessage(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mrYes);
    click(f->btnReenvia);
    pendentesVazias();
    const QStringList l = log();
    EXPECT_EQ(l.filter(QStringLiteral("red: ")),
        QStringList(
            { QStringLiteral("red: Falha no envio do email do MDFe 10 para compras@mercado.com.br: Servidor "
                             "SMTP recusou a conexão") }));
    EXPECT_TRUE(l.contains(QStringLiteral("green: ! MDFe: 10 ! Destinatário :fiscal@mercado.com.br")))
        << l.join(u'\n').toStdString();
    ASSERT_EQ(fiscal.outbox().size(), 1u);
    EXPECT_EQ(fiscal.outbox()[0].message.to, QStringList { QStringLiteral("fiscal@mercado.com.br") });
    EXPECT_EQ(fiscal.outbox()[0].message.attachments.size(), 2);
}

} // namespace

namespace {

// "Atualiza" asks the component in both modes and gives the button its timer only while the
// certificate is valid by the server's clock; the mode is the component's, the motive group shown
// while it is not normal.
TEST_F(MDFeNativo, StatusTimerFollowsTheCertificateAndTheModeIsTheComponents)
{
    fiscal.expect(QStringLiteral("MDFe.StatusDoServicoMDFe"))
        .always()
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Mdfe, 107));
    abreAba();
    const struct {
        QDateTime vencimento;
        bool temporizador;
    } casos[] = { { QDateTime(QDate(2026, 1, 1), QTime(0, 0)), true },
        { QDateTime(QDate(2024, 12, 19), QTime(23, 0)), false } };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.vencimento.toString(Qt::ISODate).toStdString());
        fiscal.state.certificateExpiry = caso.vencimento;
        f->TimerAtualizaStatus.SetEnabled(false);
        f->btnAtualizaStatus.SetEnabled(true);
        click(f->btnAtualizaStatus);
        pendentesVazias();
        EXPECT_FALSE(f->btnAtualizaStatus.Enabled());
        EXPECT_EQ(f->TimerAtualizaStatus.Enabled(), caso.temporizador);
    }
    EXPECT_EQ(operacoes(QStringLiteral("StatusDoServicoMDFe")).size(), 4);

    host.expectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência CONTINGENCIA\n"
                                      "Informe o Motivo da Contingência."),
        ui::mrOk, ui::mtInformation);
    f->alterarModoMDFe(QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(f->fcMDFe->mode(), fiscal::MdfeMode::Contingency);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia.Visible());
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    host.expectMessage(
        QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mrOk, ui::mtInformation);
    f->alterarModoMDFe(QStringLiteral("NORMAL"));
    pendentesVazias();
    EXPECT_EQ(f->fcMDFe->mode(), fiscal::MdfeMode::Normal);
    EXPECT_FALSE(f->GroupBoxMotivoContingencia.Visible());
    EXPECT_EQ(f->ComboBoxMotivoContingencia.ItemIndex(), -1);
}

} // namespace
