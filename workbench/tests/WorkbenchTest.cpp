/*
 * Drives the workbench form without showing it, over scripted database and fiscal servers. The
 * tests set the controls, press "Executar" and read the panel's lines, checking their text and
 * colour. They cover which manager is handed out while the form lives, failures that end as one
 * red line, and the endorsement of a CT-e against a fake insurer's web service.
 */
#include "edoc/support/GerenciadorEdoc.h"
#include "framework/ModuleContext.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "testing/PeerFalso.h"
#include "workbench/WorkbenchForm.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh set of scripted servers and a module context attached to the database.
class Workbench : public ::testing::Test {
protected:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    fiscal::scripted::Server fiscalServer;
    // Must follow fiscalServer, whose factory it installs. Members are destroyed in reverse, so
    // the context goes first and the servers it works over go last.
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    ModuleContext contexto;

    Workbench() { contexto.database().Attach(connection); }
};

// Exactly one of the two accessors answers at a time, and both go back to null with the form.
TEST_F(Workbench, StandsInForTheChosenManagerVariantWhileItLives)
{
    {
        WorkbenchForm form(nullptr);
        // The failure cases in the next test pick routines 0 and 1 by position, so they depend on
        // this order too.
        EXPECT_EQ(form.CB_Rotina.Items().value(0), "ConsultaNotasDestinadas");
        EXPECT_EQ(F_eDoc_Nativo(), &form.gerenciador());
        EXPECT_EQ(F_eDoc(), nullptr);
        EXPECT_TRUE(form.CB_AbaNFe.Checked());
        EXPECT_FALSE(form.CB_AbaRomaneio.Checked());

        form.CB_Gerenciador.SetItemIndex(0);
        // The handler is called directly, so the switch of manager does not rely on the selection
        // above raising the event.
        form.CB_GerenciadorChange(&form.CB_Gerenciador);
        EXPECT_EQ(F_eDoc(), &form.gerenciador());
        EXPECT_EQ(F_eDoc_Nativo(), nullptr);
        // The form is never shown here, and a manager built meanwhile takes its state from the
        // form.
        EXPECT_FALSE(F_eDoc()->Showing());
    }
    // The form has left its scope, so its manager is gone and must not stay reachable.
    EXPECT_EQ(F_eDoc(), nullptr);
    EXPECT_EQ(F_eDoc_Nativo(), nullptr);
}

TEST_F(Workbench, ARoadThatFailsLogsOneRedLineAndAsksNothing)
{
    WorkbenchForm form(nullptr);
    // Three ways to fail: a key of 4 digits instead of 44, a missing romaneio, and a company that
    // is not a number. The third has a full 44-digit key, so only the company can stop it, and it
    // does so while the fields are read, before the routine runs. The line still begins with the
    // routine's name, since the form adds it.
    const struct {
        int rotina;
        const char* empresa;
        const char* documentos;
        const char* linha;
    } casos[] = {
        { 0, "1", "4324",
            "ConsultaNotasDestinadas: Chave de acesso inválida! Informe os 44 dígitos da chave." },
        { 1, "1", "", "Post_Reclassificacao FAT: Informe o romaneio." },
        { 0, "um", "43240511222333000181550010000015011000015013",
            "ConsultaNotasDestinadas: Empresa: \"um\" não é um número." },
    };
    for (const auto& caso : casos) {
        // Empties the panel alone, so that each case can expect exactly one line.
        form.RichProgresso.Clear();
        form.CB_Rotina.SetItemIndex(caso.rotina);
        form.E_Empresa.SetText(QString::fromUtf8(caso.empresa));
        form.E_Documentos.SetText(QString::fromUtf8(caso.documentos));
        form.B_Executar.Click();
        ASSERT_EQ(form.RichProgresso.LineCount(), 1) << caso.linha;
        EXPECT_EQ(form.RichProgresso.Line(0), QString::fromUtf8(caso.linha));
        EXPECT_EQ(form.RichProgresso.LineColor(0), ui::clRed);
        EXPECT_TRUE(form.RichProgresso.LineBold(0));
    }
    // None of the failures may reach the database: each is found before the first statement.
    EXPECT_TRUE(server.log().empty());
    // The manager keeps its own list, which clearing the panel does not touch, so the three cases
    // add up to three.
    EXPECT_EQ(form.gerenciador().linhasLog().size(), 3u);
}

// The endorsement of a CT-e: each outcome one line in the colour the manager forms log it in.
TEST_F(Workbench, TheEndorsementRoadLogsEachOutcomeAsTheManagersDo)
{
    test::PeerFalso seguradora;
    // Points the endorsement at the fake insurer before any routine runs, so no request leaves the
    // machine.
    qputenv("NORVA_AVERBACAO_URL", seguradora.url().toUtf8());
    using db::FieldType;
    // One row holds both XML texts, the CT-e's and the cancellation's, with different root
    // elements, so the request bodies show which one was sent.
    server.addResult("FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_SEGURO CS",
        { { "UTILIZA_WEB_SERVICE", FieldType::Float }, { "USUARIO_WEB_SERVICE", FieldType::String },
            { "SENHA_WEB_SERVICE", FieldType::String }, { "CODIGO_ATM", FieldType::String },
            { "ARQUIVO_CTE", FieldType::Memo }, { "XML_CANCELAMENTO", FieldType::Memo } },
        { { 1.0, QStringLiteral("frigo"), QStringLiteral("s3gur0"), QStringLiteral("ATM77"),
            QStringLiteral("<cteProc/>"), QStringLiteral("<procEventoCTe/>") } });
    server.addResult("SELECT NUMERO_DOCUMENTO FROM NORVA_FIS.CTE",
        { { "NUMERO_DOCUMENTO", FieldType::String } }, { { QStringLiteral("1501") } });
    // The service's answer travels as text inside the return element, so its markup is escaped
    // before it goes into the envelope.
    const auto envelope = [](const QString& retorno) {
        return QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                              "<ns1:averbaCTeResponse xmlns:ns1=\"urn:ATMWebSvr\"><return>%1</return>"
                              "</ns1:averbaCTeResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>")
            .arg(retorno.toHtmlEscaped())
            .toStdString();
    };
    const QString protocolo = QStringLiteral("<PROTOCOLO><PROTOCOLONUMERO>P1</PROTOCOLONUMERO></PROTOCOLO>");
    // The first two answers are the same and only the operation differs, "C" turning the wording
    // into a cancellation. The third answers with TESTE in place of AVERBADO and still logs as a
    // success. The fourth carries an error code and description, joined as "105 | Valor acima do
    // limite" in red.
    const struct {
        QString resposta;
        const char* operacao;
        const char* linha;
        ui::TColor cor;
    } casos[] = {
        { "<R><AVERBADO><NUMDOC>1501</NUMDOC>" + protocolo + "</AVERBADO></R>", "",
            "Averbação Seguro. CTe 1501 Averbado com Sucesso! Protocolo Averbação: P1", ui::clGreen },
        { "<R><AVERBADO><NUMDOC>1501</NUMDOC>" + protocolo + "</AVERBADO></R>", "C",
            "Averbação Seguro. CTe 1501 Cancelamento Averbação com Sucesso! Protocolo Averbação: P1",
            ui::clGreen },
        { "<R><TESTE><NUMDOC>1501</NUMDOC>" + protocolo + "</TESTE></R>", "",
            "Averbação Seguro. CTe 1501 Averbado com Sucesso! Protocolo Averbação: P1", ui::clGreen },
        { QStringLiteral("<R><ERRO><ERRODETALHE><CODIGO>105</CODIGO><DESCCOMPLETA>Valor acima do limite"
                         "</DESCCOMPLETA></ERRODETALHE></ERRO></R>"),
            "", "Averbação Seguro. CTe 1501. Erro: 105 | Valor acima do limite", ui::clRed },
    };
    WorkbenchForm form(nullptr);
    // Looked up by name, so this test does not depend on where the routine stands in the list.
    form.CB_Rotina.SetItemIndex(int(form.CB_Rotina.Items().indexOf(QStringLiteral("EnviaAverbacaoCTe"))));
    form.E_Documentos.SetText(QStringLiteral("88"));
    for (const auto& caso : casos) {
        // The answer is set before the click, since the routine sends its request while the click
        // is handled.
        seguradora.responde(envelope(caso.resposta), 200, "text/xml; charset=ISO-8859-1");
        form.RichProgresso.Clear();
        form.E_Operacao.SetText(QString::fromUtf8(caso.operacao));
        form.B_Executar.Click();
        ASSERT_EQ(form.RichProgresso.LineCount(), 1) << caso.linha;
        EXPECT_EQ(form.RichProgresso.Line(0), QString::fromUtf8(caso.linha));
        EXPECT_EQ(form.RichProgresso.LineColor(0), caso.cor);
    }
    // The cancellation sends the cancellation's XML, the others the CT-e's.
    const auto pedidos = seguradora.recebidos();
    // One request per case, in the order of the table, so index 1 is the cancellation.
    ASSERT_EQ(pedidos.size(), 4u);
    EXPECT_NE(pedidos[1].body.find("procEventoCTe"), std::string::npos);
    EXPECT_NE(pedidos[0].body.find("cteProc"), std::string::npos);
    qunsetenv("NORVA_AVERBACAO_URL");
}

} // namespace
