#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/native/tests/CenarioNativo.h"
#include "platform/ui/Person.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
using ui::person::click;

const QString kSenha = QStringLiteral("Smtp$egredo7");

class EmailNativo : public ::testing::Test, public CenarioNativo {
protected:
    EmailNativo()
    {
        // Two invoicing addresses per recipient, the company's SMTP settings beside each.
        server.addResult("PRG #2611",
            { { "EMAIL", FieldType::String }, { "SERVIDOR_SMTP", FieldType::String },
                { "EMAIL_REMETENTE", FieldType::String }, { "PORTA_SMTP", FieldType::Integer },
                { "USUARIO_AUT_SMTP", FieldType::String }, { "SMTP_SEM_TLS", FieldType::Integer } },
            { { QStringLiteral("compras@cliente.com.br"), QStringLiteral("smtp.frigo.com.br"),
                  QStringLiteral("nfe@frigo.com.br"), 587, QStringLiteral("nfe"), 0 },
                { QStringLiteral("fiscal@cliente.com.br"), QStringLiteral("smtp.frigo.com.br"),
                    QStringLiteral("nfe@frigo.com.br"), 587, QStringLiteral("nfe"), 0 } });
        server.addResult("PRG #2612", { { "SENHA_EMAIL", FieldType::String } }, { { kSenha } });
    }
    QString nfeXml(const QString& k)
    {
        return fiscal.replies().nfeProc(
            fiscal::scripted::tx2ToXml(fiscal::DocumentKind::Nfe, QStringLiteral("ID_A03=NFe") + k));
    }
};

// After a send only the authorised notes are mailed, to every invoicing address, silently: the
// message carries the recipient, the subject, the DANFE and the XML, and the password only as a
// secret; the call log masks it.
TEST_F(EmailNativo, AfterTheSendOnlyAuthorisedNotesAreMailedSilently)
{
    notas = { { 7001, chave(1), QStringLiteral("A"), 1, {}, nfeXml(chave(1)) },
        { 7002, chave(2), QStringLiteral("D") },
        { 7003, chave(3), QStringLiteral("A"), 1, {}, nfeXml(chave(3)) } };
    abreForm();
    f->enviarEmailAposAutorizacao();
    const auto& saida = fiscal.outbox();
    ASSERT_EQ(saida.size(), 4u);
    const fiscal::MailMessage& m = saida.front().message;
    EXPECT_EQ(m.to, QStringList { QStringLiteral("compras@cliente.com.br") });
    EXPECT_EQ(m.subject, QStringLiteral("NOTA FISCAL ELETRÔNICA : 2001"));
    EXPECT_EQ(m.password.reveal(), kSenha);
    EXPECT_EQ(m.tls, fiscal::TlsPolicy::Required);
    ASSERT_EQ(m.attachments.size(), 2);
    EXPECT_TRUE(m.attachments[0].endsWith(chave(1) + QStringLiteral(".pdf")));
    EXPECT_TRUE(m.attachments[1].endsWith(chave(1) + QStringLiteral(".xml")));
    EXPECT_EQ(saida.back().message.subject, QStringLiteral("NOTA FISCAL ELETRÔNICA : 2003"));
    EXPECT_EQ(f->RichProgresso.LineCount(), 0) << "nothing logged after a send";
    const QString log = fiscal.logLines().join(u'\n');
    EXPECT_FALSE(log.contains(kSenha));
    EXPECT_TRUE(log.contains(QStringLiteral("password=***")));
    EXPECT_TRUE(operacoes(QStringLiteral("ExportarDanfe")).first().contains(QStringLiteral("retrato.rtm")))
        << operacoes(QStringLiteral("ExportarDanfe")).join(u'\n').toStdString();
}

// A transport failure after a send is written in red with the address, the note and its text.
TEST_F(EmailNativo, FailedTransportAfterTheSendIsWrittenInRed)
{
    notas = { { 7001, chave(1), QStringLiteral("A"), 1, {}, nfeXml(chave(1)) } };
    abreForm();
    fiscal.expect("NFe.EnviarNotaDestinatarioAnexos").fail(QStringLiteral("535 autenticação recusada"));
    f->enviarEmailAposAutorizacao();
    const QString vermelho = linhas(ui::clRed).join(u'\n');
    EXPECT_TRUE(vermelho.contains(QStringLiteral("2001"))
        && vermelho.contains(QStringLiteral("compras@cliente.com.br"))
        && vermelho.contains(QStringLiteral("535 autenticação recusada")))
        << vermelho.toStdString();
}

// "Reenvia Email" refuses a note in typing with the selection's text.
TEST_F(EmailNativo, ResendRefusesANoteInTyping)
{
    notas = { { 7002, chave(2), QStringLiteral("D") } };
    abreForm();
    host.expectMessage(
        QStringLiteral("Para a(s) nota(s) 2002 selecionada(s) não é permitido envio de email! Somente "
                       "é permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! "),
        ui::mrOk);
    click(f->btnReenvia);
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(fiscal.outbox().empty());
}

// The export writes each selected note's stored XML under its key; a note without one is named in
// red and gets no file.
TEST_F(EmailNativo, ExportWritesTheStoredXmlAndSkipsANoteWithout)
{
    const QString xml = nfeXml(chave(1));
    notas = { { 7001, chave(1), QStringLiteral("A"), 1, {}, xml }, { 7003, chave(3), QStringLiteral("A") } };
    abreForm();
    QTemporaryDir destino;
    f->gerenciaExportacao(selecao(), destino.path());
    QFile arquivo(destino.filePath(chave(1) + QStringLiteral(".xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()), xml);
    EXPECT_FALSE(QFile::exists(destino.filePath(chave(3) + QStringLiteral(".xml"))));
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(chave(3)));
}

} // namespace
