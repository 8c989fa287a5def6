/*
 * Drives the service-invoice tab of the sending form against a scripted database and a manager
 * that answers over local HTTP. A test opens the form, lists its invoices in the shared fixture,
 * scripts the manager's answers by request target, calls one form method and then reads back the
 * requests, the status updates and the progress log. Invoice ids and RPS numbers are tied by a
 * fixed offset of 5000, so 7002 is RPS 2002 throughout. Dialogs and changed answers are registered
 * before the call that needs them, because the form method runs straight through.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "edoc/dialogs/SetaChaveNFSe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioEnvio.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using test::Nota;

// A form body as the manager reads it.
QString decodificado(const std::string& corpo)
{
    // Plus signs become spaces before percent-decoding, so an encoded %2B still comes out as a
    // plus: "H3+%26x" reads as "H3 &x".
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(corpo).replace('+', ' '));
}

// An environment variable set for one test.
struct Ambiente {
    // Keeps the pointer, not a copy, so the name must outlive the object; the uses here pass
    // string literals.
    const char* nome;
    Ambiente(const char* n, const char* valor)
        : nome(n)
    {
        qputenv(nome, valor);
    }
    // Removes the variable instead of restoring an earlier value, so the next test starts without
    // it.
    ~Ambiente() { qunsetenv(nome); }
};

// Ends in an ampersand so that a test can append its filter. Targets are compared as text, and the
// filters differ in case: "visao" for a handle or integration id, "Visao" for an RPS number.
const std::string kConsulta
    = "/ManagerAPIWeb/nfse/consulta?Campos=nprotocolo,idintegracao,motivo,situacao,envemail,"
      "email,dtCancelamento,dtAutorizacao,nrps,serie,nprotcanc&";

// A consult line as the manager gives it: protocol, integration id, code, motive, situation, ...,
// RPS number and series.
std::string linhaConsulta(int id, const char* codigo, const char* motivo, const char* situacao)
{
    // Eleven fields are asked for but twelve come back, because the motive takes two places, code
    // and text. For 7001 authorised: PROT7001|7001|100|Autorizado|AUTORIZADA|S|||20/12/2024
    // 10:00:00|2001|1| with the last field empty.
    return QStringList { QStringLiteral("PROT%1").arg(id), QString::number(id), QString::fromUtf8(codigo),
        QString::fromUtf8(motivo), QString::fromUtf8(situacao), QStringLiteral("S"), QString(), QString(),
        QStringLiteral("20/12/2024 10:00:00"), QString::number(id - 5000), QStringLiteral("1"), QString() }
        .join(u'|')
        .toStdString();
}

// The service invoices of company 1 on the NFS-e tab, their RPS built from minimal tag rows.
class NFSe : public ::testing::Test, public test::CenarioEnvio {
protected:
    ui::ScriptedHost host;
    // Set before the constructor body runs and unset after the form is freed. The discard sends it
    // as it is, the resolve with the state appended.
    Ambiente cidade { "NORVA_NFSE_CIDADE_MANAGER", "CUIABA" };

    NFSe()
    {
        // A failure the host reports ends up as a failed expectation carrying its text.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addResult("PRG #2950", { { "DADOS_IMPRESSAO", FieldType::String } }, {});
        // Answers for whichever invoice is asked about, deriving the RPS number from the id: 7003
        // gives 2003.
        server.addHandler("PRG #2951", [](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt();
            return Answer::result(
                { { "NUMERORPS", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer } },
                std::vector<std::vector<QVariant>> { { id - 5000, id } });
        });
        server.addAffected("PRG #2955", 1);
        // The state that turns CUIABA into CUIABAMT in the resolve request.
        server.addResult("PRG #2957", { { "UF", FieldType::String } }, { { QStringLiteral("MT") } });
        // The three status updates, as the tests read them: 2170 sends an invoice back to typing,
        // 2181 marks it as processing, 2182 as authorised. Each reports one row changed.
        for (const char* l : { "PRG #2170", "PRG #2181", "PRG #2182" })
            server.addAffected(QString::fromLatin1(l), 1);
        // Default answers for discard and resolve, so a test scripts only the queries that lead to
        // them.
        manager.responde("/ManagerAPIWeb/nfse/descarta", "OK|Descartada|");
        manager.responde("/ManagerAPIWeb/nfse/resolve", "OK|Resolvida|");
    }
    // The form is created with new and not deleted by the fixture, so it is left to the
    // application's owned objects. This body runs before the members are destroyed, so the host
    // and the city variable still exist while the form goes.
    ~NFSe() override { ui::application().freeOwned(); }

    // Comes first in a test, since it assigns the form that the log helper and the calls under
    // test use.
    void abreNFSe()
    {
        f = new test::FormEnvio();
        // Hides the other document tabs so that the NFS-e tab is the active one before the form is
        // configured.
        for (ui::TabSheet* a : { &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetCTe, &f->TabSheetNFe,
                 &f->TabSheetOrdemCompra, &f->TabSheetViagem, &f->TabSheetRomaneio })
            a->SetTabVisible(false);
        f->TabSheetNFSe.SetTabVisible(true);
        f->PageControl1.SetActivePage(&f->TabSheetNFSe);
        f->configurarParametrosEdoc();
        f->configurarModoNFSe();
    }

    std::vector<std::string> alvos(const std::string& inicio) const
    {
        std::vector<std::string> r;
        // A match at position 0 only, so this is a prefix test: asking for handle=H1 would also
        // return handle=H10.
        for (const auto& a : manager.alvos())
            if (a.rfind(inicio, 0) == 0)
                r.push_back(a);
        return r;
    }
    std::string corpo(const std::string& inicio) const
    {
        // Gives the first matching request only; a test that expects several walks the requests
        // itself. No match gives an empty string.
        for (const auto& p : manager.pedidos())
            if (p.alvo.rfind(inicio, 0) == 0)
                return p.body;
        return {};
    }
    QStringList log() const
    {
        QStringList r;
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            r << f->RichProgresso.Line(i);
        return r;
    }
};

// Each kind of answer line of one batch: authorised, rejected (the key dialog for its RPS, then
// the resolve), already held by the manager (asked by RPS, registered: discarded back into typing),
// and a line without a delimiter that ends the treatment.
TEST_F(NFSe, TheSendTreatsEachAnswerLineByItsKind)
{
    abreNFSe();
    notas = { { 7001, QString() }, { 7002, QString() }, { 7003, QString() } };
    // The third line has no handle before its delimiter; the RPS number and series have to come
    // from the message text. H9 stands after the undelimited line to show that reading stops
    // there.
    manager.responde("/ManagerAPIWeb/nfse/envia",
        "H1|Lote recebido\r\nH2|Lote recebido\r\n|EfcManNFSeJaExiste: rps(2003) s\xC3\xA9rie(1) j\xC3\xA1 "
        "existe\r\n"
        "sem delimitador\r\nH9|nunca lida\r\n");
    manager.responde(
        kConsulta + "visao=TfcNFSe&Filtro=handle=H1", linhaConsulta(7001, "100", "Autorizado", "AUTORIZADA"));
    manager.responde(kConsulta + "visao=TfcNFSe&Filtro=handle=H2",
        linhaConsulta(7002, "E160", "CNAE inválido", "REJEITADA"));
    // Once the resolve request has arrived, the same H2 query answers as authorised, so the second
    // consult of 7002 sees a different situation from the first.
    manager.respondeDepois("/ManagerAPIWeb/nfse/resolve", kConsulta + "visao=TfcNFSe&Filtro=handle=H2",
        linhaConsulta(7002, "100", "Autorizado", "AUTORIZADA"));
    // Code and motive are empty here, which is why the expected log line has only blanks between
    // "Código" and "Registrada".
    manager.responde(kConsulta + "Visao=TfcNFSe&Filtro=cnpj=11222333000181+and+nrps=2003+and+serie=1",
        linhaConsulta(7003, "", "", "Registrada"));
    // The space and the ampersand in this handle make the encoding visible: the discard body must
    // carry H3+%26x, or the ampersand would split the field.
    manager.responde(
        "/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle&Visao=TfcNFSe&Filtro=cnpj=11222333000181+and+"
        "idintegracao=7003",
        "H3 &x");
    QString rps;
    // Reads the RPS while the dialog is open, then cancels. The resolve request is still expected
    // after a cancelled dialog.
    host.expectForm(QStringLiteral("TF_eDocSetaChaveNFSe"), [&rps](ui::Form& d) {
        rps = static_cast<TF_eDocSetaChaveNFSe&>(d).edNFSe.Text();
        d.SetModalResult(ui::mrCancel);
    });

    f->enviarNFSe(selecao());

    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(rps, QStringLiteral("2002")) << "the dialog names the rejected RPS, not the batch's last";
    // The batch text begins after the first eight characters of the body. With no request the body
    // is empty and substr throws, so the test fails here.
    const QString lote = decodificado(corpo("/ManagerAPIWeb/nfse/envia").substr(8));
    EXPECT_TRUE(lote.startsWith(
        QStringLiteral("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=Cuiabá\r\nINCLUIRRPS\r\n"
                       "NUMERORPS=2001\r\nSALVARRPS\r\nINCLUIRRPS")))
        << lote.toStdString();
    EXPECT_EQ(corpo("/ManagerAPIWeb/nfse/resolve"), "NomeCidade=CUIABAMT&Handle=H2");
    EXPECT_EQ(corpo("/ManagerAPIWeb/nfse/descarta"), "NomeCidade=CUIABA&handle=H3+%26x");
    EXPECT_TRUE(alvos(kConsulta + "visao=TfcNFSe&Filtro=handle=H9").empty());
    // One consult before the resolve and one after it.
    EXPECT_EQ(alvos(kConsulta + "visao=TfcNFSe&Filtro=handle=H2").size(), 2u);
    EXPECT_EQ(ids("PRG #2181").size(), 3u) << "each invoice went to processing before its RPS was built";
    // 7002 is in this list only through its second consult; the first one said rejected.
    EXPECT_EQ(ids("PRG #2182"), (std::vector<double> { 7001, 7002 }));
    EXPECT_EQ(ids("PRG #2170"), (std::vector<double> { 7003 }));
    const QStringList linhas = log();
    EXPECT_TRUE(linhas.contains(QStringLiteral("NFS-e: 2001 : Autorizado")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("NFS-e: 2003 : Código   Registrada")))
        << linhas.join(u'\n').toStdString();
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("delimitador")));
}

TEST_F(NFSe, ALineTheManagerRefusesIsRedAndTheNextLineFollows)
{
    abreNFSe();
    notas = { { 7001, QString() }, { 7002, QString() } };
    // The refusal sits in the second field, after a handle that looks valid. H1 must therefore not
    // be consulted, and the log shows the two remaining fields joined by a space.
    manager.responde("/ManagerAPIWeb/nfse/envia", "H1|EXCEPTION|Arquivo inválido\r\nH2|ok\r\n");
    manager.responde(
        kConsulta + "visao=TfcNFSe&Filtro=handle=H2", linhaConsulta(7002, "100", "Autorizado", "AUTORIZADA"));
    f->enviarNFSe(selecao());
    EXPECT_TRUE(alvos(kConsulta + "visao=TfcNFSe&Filtro=handle=H1").empty());
    EXPECT_EQ(ids("PRG #2182"), (std::vector<double> { 7002 }));
    EXPECT_TRUE(linhaVermelha());
    EXPECT_TRUE(log().contains(QStringLiteral("EXCEPTION Arquivo inválido")))
        << log().join(u'\n').toStdString();
}

TEST_F(NFSe, FiftyInvoicesGoAndFiftyOneAreRefused)
{
    abreNFSe();
    // One more than the limit; removing the last one below gives exactly 50, so both sides of the
    // boundary are tried.
    for (int i = 0; i < 51; ++i)
        notas.push_back({ 6000 + i, QString() });
    host.expectMessage(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"), ui::mrOk,
        ui::mtWarning);
    f->enviarNFSe(selecao());
    EXPECT_TRUE(alvos("/ManagerAPIWeb/nfse/envia").empty());
    notas.pop_back();
    // An empty answer is enough here, as only the sending is checked, not the treatment of answer
    // lines.
    manager.responde("/ManagerAPIWeb/nfse/envia", "");
    f->enviarNFSe(selecao());
    // All fifty invoices travel in one request, and the refused attempt added none.
    EXPECT_EQ(alvos("/ManagerAPIWeb/nfse/envia").size(), 1u);
    EXPECT_EQ(ids("PRG #2181").size(), 50u);
}

// Found at the first attempt (no second query), at the second, at neither (typing, no manager call).
TEST_F(NFSe, TheResolveTriesTheIdThenTheRpsAndSendsTheUnknownBackToTyping)
{
    abreNFSe();
    notas = { { 7001, QString(), 1, 1, QStringLiteral("P") }, { 7002, QString(), 1, 1, QStringLiteral("P") },
        { 7003, QString(), 1, 1, QStringLiteral("P") } };
    const auto porId
        = [](int id) { return kConsulta + "visao=TfcNFSe&Filtro=idintegracao=" + std::to_string(id); };
    const auto porRps = [](int rps) {
        return kConsulta + "Visao=TfcNFSe&Filtro=cnpj=11222333000181+and+nrps=" + std::to_string(rps)
            + "+and+serie=1";
    };
    manager.responde(porId(7001), linhaConsulta(7001, "100", "Autorizado", "Autorizada"));
    // The three not-found answers differ in wording and capitals, "Nenhum registro encontrado",
    // "NENHUM" and "nenhum registro", and each must count as not found.
    manager.responde(porId(7002), "Nenhum registro encontrado");
    // Found by RPS but still pending, so 7002 is discarded at the manager and goes back to typing,
    // unlike 7003, which the manager does not know.
    manager.responde(porRps(2002), linhaConsulta(7002, "", "", "pendente"));
    manager.responde(porId(7003), "NENHUM");
    manager.responde(porRps(2003), "nenhum registro");
    manager.responde("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle", "H2");

    f->resolverNFSe(selecao());

    // The id query already settled 7001, so its RPS is not asked for.
    EXPECT_TRUE(alvos(porRps(2001)).empty());
    EXPECT_EQ(ids("PRG #2182"), (std::vector<double> { 7001 }));
    EXPECT_EQ(ids("PRG #2170"), (std::vector<double> { 7002, 7003 }));
    EXPECT_EQ(corpo("/ManagerAPIWeb/nfse/descarta"), "NomeCidade=CUIABA&handle=H2") << "only the pending one";
    EXPECT_EQ(alvos("/ManagerAPIWeb/nfse/descarta").size(), 1u);
    const QStringList l = log();
    // Once for 7002 and once for 7003.
    EXPECT_EQ(l.count(QStringLiteral("Consultando segunda tentativa......")), 2);
    EXPECT_TRUE(l.contains(QStringLiteral("  NFSe não localizada, envie-a novamente...")))
        << l.join(u'\n').toStdString();
}

TEST_F(NFSe, ADiscardWithoutAHandleSaysWhichInvoice)
{
    abreNFSe();
    manager.responde("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle", "Nenhum registro");
    // Caught by hand because the text is checked as well as the type. FAIL returns from the test
    // and throws nothing, so the handler does not swallow it.
    try {
        f->descartarNFSe(7003);
        FAIL() << "no handle";
    } catch (const core::ModuleError& e) {
        // The parts of the message are joined without separators, and the expected text keeps them
        // so.
        EXPECT_EQ(e.text(),
            QStringLiteral(
                "Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! CNPJ "
                "11222333000181Código Integração: 7003"));
    }
    EXPECT_TRUE(alvos("/ManagerAPIWeb/nfse/descarta").empty());
}

TEST_F(NFSe, TheStatusPanelShowsProductionAndAtualizaComesBackWithItsTimer)
{
    abreNFSe();
    // Switched off first, so that finding it enabled below proves the call turned it on.
    f->TimerAtualizaStatus.SetEnabled(false);
    f->atualizarStatusNFSe();
    EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Produção"));
    EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("-"));
    EXPECT_EQ(f->lblScan.Caption(), QStringLiteral("-"));
    EXPECT_FALSE(f->comboModo.Enabled());
    EXPECT_EQ(f->comboModo.Items(), QStringList { QStringLiteral("Normal") });
    EXPECT_FALSE(f->btnAtualizaStatus.Enabled());
    EXPECT_TRUE(f->TimerAtualizaStatus.Enabled());
}

// Two addresses, two requests of their own six fields; the refusal names every invoice not
// authorised nor cancelled; a recipient without an address gets nothing.
TEST_F(NFSe, TheEmailGoesToEachAddressOfTheTaker)
{
    abreNFSe();
    // The last field is the status: P and D are refused, A and C are accepted. The message must
    // name 2001 and 2003 and leave out 2002.
    notas = { { 7001, QString(), 1, 1, QStringLiteral("P") }, { 7002, QString(), 1, 1, QStringLiteral("A") },
        { 7003, QString(), 1, 1, QStringLiteral("D") } };
    host.expectMessage(
        QStringLiteral("Para a(s) NFSe(s) 2001,2003 selecionada(s) não é permitido envio de email! "
                       "Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "),
        ui::mrOk, ui::mtWarning);
    // The refusal aborts the whole selection, including the invoice that could have been mailed.
    EXPECT_THROW(f->gerenciaReenvioemailsNFSe(selecao()), ui::Abort);

    notas
        = { { 7002, QString(), 1, 1, QStringLiteral("A") }, { 7004, QString(), 1, 1, QStringLiteral("C") } };
    // Entity 8002 belongs to invoice 7002 and has two addresses; another entity gets an empty
    // result, which is the case of 7004.
    server.addHandler("PRG #2958", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> r;
        if (c.value(QStringLiteral("ID_ENTIDADE")).toInt() == 8002)
            r = { { QStringLiteral("a@tomador.com.br") }, { QStringLiteral("b@tomador.com.br") } };
        return Answer::result({ { "EMAIL", FieldType::String } }, r);
    });
    manager.responde("/ManagerAPIWeb/nfse/consulta?limite=1&Campos=handle", "H7002");
    manager.responde("/ManagerAPIWeb/nfse/email", "OK,Email enviado");
    host.expectMessage(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::mrYes, ui::mtConfirmation);
    f->gerenciaReenvioemailsNFSe(selecao());

    std::vector<QString> corpos;
    for (const auto& p : manager.pedidos())
        if (p.alvo == "/ManagerAPIWeb/nfse/email")
            corpos.push_back(decodificado(p.body));
    // Fatal on a wrong count, because the checks below index both bodies.
    ASSERT_EQ(corpos.size(), 2u);
    EXPECT_EQ(corpos[0],
        QStringLiteral(
            "EmailTomador=a@tomador.com.br\r\nHandle=H7002\r\nCNPJ=11222333000181\r\nNomeCidade=Cuiabá\r\n"
            "Assunto=Envio de Nota de Serviço Eletronica - 2002\r\nTexto=Segue em anexo o XML e o PDF da "
            "Nota de Servico Eletronica, numero documento: 2002"));
    EXPECT_TRUE(corpos[1].startsWith(QStringLiteral("EmailTomador=b@tomador.com.br\r\nHandle=H7002\r\n")));
    const QStringList l = log();
    EXPECT_TRUE(l.contains(QStringLiteral("Email enviado! Nota: 2002 ! Destinatário :Cliente 7002")))
        << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(
        QStringLiteral("Não existe email cadastrado para destinatário: Cliente 7004, nota :2004")));
    // The send button must be usable again once the mailing has ended.
    EXPECT_TRUE(f->btnEnvia.Enabled());
}

// The printer line by the preference's flag and the printer choice.
TEST_F(NFSe, ThePrinterLineFollowsTheFlagAndTheChoice)
{
    abreNFSe();
    // The line appears only when a preference exists, its flag is 1 and the chosen printer is not
    // the default at index 0. Each of the first three cases misses one of these conditions.
    const struct {
        std::optional<std::pair<int, QString>> preferencia;
        int escolha;
        bool linha;
    } casos[] = {
        { std::nullopt, 1, false },
        { std::pair { 0, QStringLiteral("HP Fiscal") }, 1, false },
        { std::pair { 1, QStringLiteral("HP Fiscal") }, 0, false },
        { std::pair { 1, QStringLiteral("HP Fiscal") }, 1, true },
    };
    for (const auto& c : casos) {
        // Set before the preferences are loaded, since the form reads it at that point.
        preferencia = c.preferencia;
        f->carregarPreferenciasUsuario();
        // The names are split at the semicolon, so index 1 selects "HP Fiscal".
        f->carregarImpressorasEdoc(QStringLiteral("Impressora Padrão eDoc;HP Fiscal"), QString());
        f->ComboBoxImpressoras.SetItemIndex(c.escolha);
        // A fresh record on each pass, so lines from an earlier case cannot add up.
        TNFe r;
        f->adicionarImpressoraTX2NFSe(r);
        EXPECT_EQ(r.NFe, c.linha ? QStringList { QStringLiteral("IMPRESSORA=HP Fiscal") } : QStringList {})
            << (c.preferencia ? c.preferencia->first : -1) << " " << c.escolha;
    }
}

// The NFS-e's XML asked by its issue date and the export number, saved as <number>.xml with the
// bytes the manager sent; a refusal or an address elsewhere writes nothing.
TEST_F(NFSe, TheExportSavesTheManagersFileUnderTheInvoicesNumber)
{
    // Set before the form opens; the value returns as both NInicial and NFinal in the request.
    Ambiente numero { "NORVA_NFSE_NUMERO_EXPORTACAO", "88" };
    abreNFSe();
    notas = { { 7002, QString(), 1, 1, QStringLiteral("A") } };
    // Built with the manager's own port, because an address on another server is refused.
    const std::string endereco = "http://127.0.0.1:" + std::to_string(manager.porta()) + "/xml/2002.xml";
    manager.responde("/ManagerAPIWeb/nfse/exportaxml", endereco);
    // The accented letters would show a change of encoding between download and file.
    const std::string xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Nfse><Tomador>Açougue São João</Tomador></Nfse>";
    manager.responde("/xml/2002.xml", xml);
    QTemporaryDir pasta;
    f->exportarXMLNFe(QString(), pasta.path(), 7002);
    QFile arquivo(pasta.filePath(QStringLiteral("2002.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll().toStdString(), xml) << "the bytes as downloaded";
    // Both ends of the period carry the same issue date and time, so the request covers a single
    // moment.
    EXPECT_EQ(decodificado(corpo("/ManagerAPIWeb/nfse/exportaxml")),
        QStringLiteral(
            "DtInicial=20/12/2024 09:00:00\r\nDtFinal=20/12/2024 09:00:00\r\nNInicial=88\r\nNFinal=88\r\n"
            "Tipo=EMISSAO\r\nNomeCidade=\r\nURL=1\r\nCNPJ=11222333000181"));

    const QString servidor = QStringLiteral("http://127.0.0.1:%1").arg(manager.porta());
    const struct {
        std::string resposta;
        QString texto;
    } recusas[] = {
        { "EXCEPTION|Sem XML para o periodo",
            QStringLiteral("Problemas ao exportar XML!\r Sem XML para o periodo") },
        { "http://10.0.0.9/xml/2002.xml",
            QStringLiteral(
                "Problemas ao exportar XML!\rO endereço http://10.0.0.9/xml/2002.xml não é do servidor %1: o "
                "arquivo não foi baixado.")
                .arg(servidor) },
    };
    for (const auto& r : recusas) {
        // A new folder for each refusal, so the 2002.xml saved above cannot be mistaken for a file
        // written here.
        QTemporaryDir outra;
        manager.responde("/ManagerAPIWeb/nfse/exportaxml", r.resposta);
        // The user sees the message and the caller also gets a ModuleError; the empty pending list
        // below confirms that the dialog was shown.
        host.expectMessage(r.texto, ui::mrOk, ui::mtError);
        EXPECT_THROW(f->exportarXMLNFe(QString(), outra.path(), 7002), core::ModuleError);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        EXPECT_FALSE(QFile::exists(outra.filePath(QStringLiteral("2002.xml")))) << r.resposta;
    }
}

} // namespace
