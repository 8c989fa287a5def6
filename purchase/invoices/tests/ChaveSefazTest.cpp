// The access key's situation at the central XML document service, against fake peers on
// 127.0.0.1: the SOAP query's fields, the panel's icons and lines per situation, the save refused
// for every situation but an authorised one, and the synchronisation tried once before a key is
// marked not found.

#include "frame/Rotinas.h"
#include "frame/U_NORVA.h"
#include "platform/xml/Document.h"
#include "purchase/invoices/rules/ConsultaChaveSefaz.h"
#include "purchase/invoices/tests/CabecalhoNota.h"
#include "testing/PeerFalso.h"

namespace {

using namespace notas_teste;
using test::PeerFalso;

// State 43, May 2024, the supplier of the fixture, series 1, number 1501, with its check digit.
QString chaveDaNota()
{
    // The blank only sets the last two digits apart and is removed, leaving 43 digits. The
    // computed check digit makes the 44 that a key must have.
    const QString base = QStringLiteral("43240511222333000181550010000015011000015 01").remove(u' ');
    return base + CalculaModulo11(base, 9, false);
}

// The service's answer around the given records. An empty text gives an empty return element,
// which is how the service says that it found no invoice.
std::string envelope(const std::string& registros)
{
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_SDM-ISDM\"><return>"
        + registros + "</return></NS1:ConsultaNotasDestinadasResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The blank after the key is deliberate input: the tests expect the record to be recognised all
// the same, so the comparison has to ignore it.
std::string registro(const QString& chave, const char* situacao)
{
    return "<NS2:NFeStruct xmlns:NS2=\"urn:U_SDM\"><chave>" + chave.toStdString() + " </chave><situacao>"
        + situacao + "</situacao></NS2:NFeStruct>";
}

TEST(RegrasChaveSefaz, OnlyA44DigitKeyIsAskedForAndTheWindowEndsAtTheEntry)
{
    // Around the one valid key stand 43 digits, 45 digits, and 43 digits followed by a quote. The
    // last has 44 characters, so checking the length alone would let it pass.
    const struct {
        const char* chave;
        bool valida;
    } chaves[] = { { "43240511222333000181550010000015011000015014", true },
        { "4324051122233300018155001000001501100001501", false },
        { "432405112223330001815500100000150110000150145", false },
        { "4324051122233300018155001000001501100001501'", false }, { "", false } };
    for (const auto& c : chaves)
        EXPECT_EQ(ConsultaChaveSefaz::chaveValida(QString::fromLatin1(c.chave)), c.valida) << c.chave;

    // With an emission date the window starts on that date. Without one it starts 15 days before
    // the entry: 8 May less 15 days is 23 April. It ends on the day of the entry in both cases.
    const QDate entrada(2024, 5, 8);
    EXPECT_EQ(ConsultaChaveSefaz::dataInicial(entrada, QDate(2024, 5, 2)), QStringLiteral("02/05/2024"));
    EXPECT_EQ(ConsultaChaveSefaz::dataInicial(entrada, QDate()), QStringLiteral("23/04/2024"));
    EXPECT_EQ(ConsultaChaveSefaz::dataFinal(entrada), QStringLiteral("08/05/2024"));
}

// Runs the real detail form against two local peers, one in the role of the XML service and the
// other in that of the document manager, so a test can count what each was asked.
class ChaveSefaz : public CabecalhoNota {
protected:
    ChaveSefaz()
    {
        // The company's connection settings. The port is read from the manager peer when the query
        // arrives. The company's CNPJ ends in 343 while the supplier's inside the key ends in 181,
        // so a query that sent the wrong one would show.
        db.server.addHandler(QStringLiteral("NORVA\\.SO_NUMERO\\(E\\.CGC\\) CNPJ"), [this](Call&) {
            return Answer::result(
                { { "XML_USUARIO", FieldType::String, 30 }, { "XML_HOST", FieldType::String, 60 },
                    { "XML_PORTA", FieldType::Float }, { "XML_GRUPO", FieldType::String, 30 },
                    { "XML_SENHA", FieldType::String, 30 }, { "EDOC_DELIMITADOR", FieldType::String, 1 },
                    { "CNPJ", FieldType::String, 14 } },
                { { QStringLiteral("integra"), QStringLiteral("127.0.0.1"), double(manager.porta()),
                    QStringLiteral("FRIGO SUL"), QStringLiteral("s3nha"), QStringLiteral("|"),
                    QStringLiteral("11222333000343") } });
        });
    }

    // The form with the service of the test and the panel shown, as for a new NF-e.
    void prepara(
        TF_Nota_Entrada_Detalhe_Novo& d, const QVariant& emissao = QDateTime(QDate(2024, 5, 7), QTime()))
    {
        // Copied into the lambda below, because the form calls that lambda after this method has
        // returned.
        const QString url = servico.url() + QStringLiteral("/XmlDbWS.dll/soap/ISDM");
        d.Sefaz.servico = [url] { return GetISDM(false, url); };
        // Removes the wait for the manager's result, which would only slow the test down.
        d.Sincronizacao.pausaResultadoMs = 0;
        // The panel and its button are switched on directly, so the tests do not depend on the
        // rules that decide when they appear.
        d.Identificacao.PnConsultaChaveAcesso.SetVisible(true);
        d.Identificacao.SBConsultaSEFAZ.SetEnabled(true);
        poe("CHAVE_ACESSO_NFE", chaveDaNota());
        poe("DATA_EMISSAO", emissao);
    }

    void fecha(TF_Nota_Entrada_Detalhe_Novo& d)
    {
        // Drops the values written by poe, so that closing finds no unsaved changes to ask about.
        d.Lista.Q_Nota_Entrada.Cancel();
        d.Close();
    }

    PeerFalso servico;
    PeerFalso manager;
};

TEST_F(ChaveSefaz, AnAuthorisedKeyShowsTheOkIconAfterAQueryOfTheCompanysGroupDatesAndKey)
{
    // The answer starts with a cancelled record of another key. The icon is right only if the form
    // looks for its own key instead of taking the first record.
    servico.responde(
        envelope(registro(QStringLiteral("43240511222333000181550010000015011000000000"), "CANCELADA")
            + registro(chaveDaNota(), "AUTORIZADA")),
        200, "text/xml");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        prepara(d);
        // Left over as if from an earlier failed query, to show that an authorised answer sets it
        // back to N.
        d.exibicao.ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
        ui::person::click(d.Identificacao.SBConsultaSEFAZ);

        const auto recebidos = servico.recebidos();
        ASSERT_EQ(recebidos.size(), 1u);
        EXPECT_EQ(recebidos[0].header("SOAPAction"), "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"");
        const xml::Document pedido = xml::Document::parse(QByteArray::fromStdString(recebidos[0].body));
        const auto operacao = pedido.select(QStringLiteral("//*[local-name()='ConsultaNotasDestinadas']"));
        ASSERT_EQ(operacao.size(), 1);
        QStringList campos;
        for (const xml::Node& p : operacao[0].children())
            campos << p.name() + QLatin1Char('=') + p.text();
        // Compared as a list, so the order of the parameters counts as well. The window runs from
        // the emission on the 7th to the entry on the 8th, and the key stands between quotes
        // inside customwhere.
        EXPECT_EQ(campos,
            QStringList({ QStringLiteral("grupo=FRIGO SUL"), QStringLiteral("cnpj=11222333000343"),
                QStringLiteral("datainicial=07/05/2024"), QStringLiteral("datafinal=08/05/2024"),
                QStringLiteral("limit=50"),
                QStringLiteral("customwhere= chave LIKE '") + chaveDaNota() + u'\'' }));

        EXPECT_TRUE(d.Identificacao.btnSefazOk.Visible());
        EXPECT_FALSE(d.Identificacao.btnSefazErro.Visible());
        EXPECT_FALSE(d.Identificacao.LblResultadoSefaz.Visible());
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("N"));
        EXPECT_TRUE(d.Identificacao.TimerSefaz.Enabled());
        // The key was found at once, so no synchronisation was needed.
        EXPECT_TRUE(manager.recebidos().empty());
        fecha(d);
    });
}

// Each situation other than an authorised one has its own line, the refusal, and the save refused.
TEST_F(ChaveSefaz, ACancelledOrDeniedKeyShowsItsOwnLineAndTheSaveIsRefused)
{
    const struct {
        const char* situacao;
        const char* linha;
    } casos[] = { { "CANCELADA", "Nota Cancelada na SEFAZ!" }, { "DENEGADA", "Nota Denegada na SEFAZ!" } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        const QString situacao = QString::fromLatin1(c.situacao);
        servico.responde(envelope(registro(chaveDaNota(), c.situacao)), 200, "text/xml");
        altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            prepara(d);
            // The first of two refusals: this one comes with the query itself, the second,
            // announced further down, when the clerk tries to save.
            host.expectMessage(QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ")
                    + situacao + QStringLiteral(" na SEFAZ! Por favor, verifique!"),
                ui::mrOk, ui::mtError);
            ui::person::click(d.Identificacao.SBConsultaSEFAZ);
            EXPECT_EQ(d.Identificacao.LblResultadoSefaz.Caption(), QString::fromLatin1(c.linha));
            EXPECT_EQ(d.Identificacao.LblResultadoSefaz.Font().Color(), ui::clRed);
            EXPECT_TRUE(d.Identificacao.btnSefazErro.Visible());
            EXPECT_FALSE(d.Identificacao.btnSefazOk.Visible());
            EXPECT_EQ(d.ErroChaveAcessoSefaz, situacao);

            host.expectMessage(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ")
                    + chaveDaNota() + QStringLiteral(" pois ela se encontra com a situação ") + situacao
                    + QStringLiteral(", na SEFAZ! Por favor,verifique! "),
                ui::mrOk);
            ui::person::click(d.B_Grava);
            EXPECT_EQ(posicaoDe(QStringLiteral("^UPDATE NORVA_MAT\\.NOTA_ENTRADA")), -1);
            fecha(d);
        });
        // Stops the loop if an announced message did not appear, since it would otherwise be taken
        // for one of the next situation.
        ASSERT_TRUE(host.pending().isEmpty());
    }
}

// An unknown key asks the manager once; when the manager fetched the documents the key is asked
// again, and a second miss marks it not found.
TEST_F(ChaveSefaz, AnUnknownKeySynchronisesOnceAndASecondMissMarksItNotFound)
{
    // The service gives the same empty answer both times, so the second query fails too, after the
    // manager has replied.
    servico.responde(envelope(""), 200, "text/xml");
    manager.responde("137|");
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // A null emission date, which makes the form fall back on the window counted from the
        // entry.
        prepara(d, QVariant());
        host.expectMessage(
            QStringLiteral(
                "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
                "sincronizados!\r\nPor favor, informe a Data de Entrada e Emissão da nota, verifique "
                "clicando no botão\r\n\"Sincronizar com SEFAZ\" e repita a operação! "),
            ui::mrOk, ui::mtError);
        ui::person::click(d.Identificacao.SBConsultaSEFAZ);

        // One request to the manager and two to the service show the sequence: ask, synchronise,
        // ask again, then stop. Without the limit, a key that stays unknown would synchronise over
        // and over.
        EXPECT_EQ(manager.recebidos().size(), 1u);
        const auto recebidos = servico.recebidos();
        ASSERT_EQ(recebidos.size(), 2u);
        // Without an emission date the window is the 15 days before the entry.
        EXPECT_NE(recebidos[1].body.find("<datainicial xsi:type=\"xsd:string\">23/04/2024</datainicial>"),
            std::string::npos)
            << recebidos[1].body;
        EXPECT_EQ(d.ErroChaveAcessoSefaz, QStringLiteral("NÃO LOCALIZADA"));
        EXPECT_EQ(d.exibicao.SincronizaGerenciador, 0);
        EXPECT_EQ(d.Identificacao.LblResultadoSefaz.Caption(),
            QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"));
        EXPECT_TRUE(d.Identificacao.btnSefazErro.Visible());
        fecha(d);
    });
}

// A key that is not 44 digits never reaches the service, nor does an empty one.
TEST_F(ChaveSefaz, AMalformedOrEmptyKeyIsNotSent)
{
    altera(1, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        prepara(d);
        // The key is placed between quotes in the query's customwhere, so a text with a quote of
        // its own has to be stopped before the query is built.
        poe("CHAVE_ACESSO_NFE", QStringLiteral("4324' OR 1=1 --"));
        ui::person::click(d.Identificacao.SBConsultaSEFAZ);
        EXPECT_EQ(d.Identificacao.LblResultadoSefaz.Caption(),
            QStringLiteral("Chave de acesso inválida! Informe os 44 dígitos da chave."));
        EXPECT_TRUE(d.Identificacao.btnSefazErro.Visible());

        // An empty key is not an error: the line left by the malformed key before it must
        // disappear, and no new one is shown.
        poe("CHAVE_ACESSO_NFE", QVariant());
        ui::person::click(d.Identificacao.SBConsultaSEFAZ);
        EXPECT_FALSE(d.Identificacao.LblResultadoSefaz.Visible());
        // Checked after both clicks, so it covers the malformed key and the empty one.
        EXPECT_TRUE(servico.recebidos().empty());
        EXPECT_TRUE(manager.recebidos().empty());
        fecha(d);
    });
}

} // namespace
