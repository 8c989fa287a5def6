// The correction letters of a company whose messenger is the manager server: the requests as the
// fake server receives them, its replies stored or refused, the e-mails, the preview and the print
// dialog, against the scripted database that keeps the letters.

#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Scripted.h"
#include "platform/net/Encoding.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/cce/CartasCorrecao.h"
#include "sales/cce/ManagerCCe.h"
#include "sales/cce/TextoCCe.h"
#include "sales/cce/U_CartaCorrecaoEletronica.h"
#include "sales/cce/U_CartaCorrecaoEletronicaDetalhe.h"
#include "sales/cce/U_CartaCorrecaoEletronicaImpressao.h"
#include "sales/cce/tests/ServidorCCe.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace cce_teste;
using ui::mrOk;
namespace person = ui::person;
using Lista = TF_CartaCorrecaoEletronica;

// Noon hours keep the date the same on both sides of the offset: 13:00 UTC less three hours is the
// 2024-05-10T10:00:00 expected as dhEvento beside a fuso of -03:00, so a time sent without
// conversion would show up as 13:00.
const QDateTime kAgora(QDate(2024, 5, 10), QTime(13, 0), QTimeZone::utc());
// The text carries what would break a form body if it went out raw: an ampersand followed by the
// name of a real field, an equals sign and a line break. The genuine lote field must still arrive
// as 0.
const QString kDigitado = QStringLiteral("Correção do endereço &lote=9\r\nRua 1");
const QString kEnviada = QStringLiteral("Carta de Correção enviada com sucesso! ");
// The general box that ends a failed send. It also closes the case where the authority registered
// the letter but its protocol could not be stored.
const QString kErroTransmissao
    = QStringLiteral("Ocorreu um erro durante a transmissão da CCe.\rVerifique a "
                     "mensagem destacada em vermelho no campo \"Progresso da Operação\" !");
// The password holds the three characters that separate values in the login line, so it arrives as
// one value only when it is encoded.
const QString kSenha = QStringLiteral("s&nh;a=1");
// A template for situacao(), which swaps the upper-case word and KEY. The motive in the third
// field says Autorizado in mixed case, so the case-sensitive search for the word passes over it.
const std::string kSituacaoAutorizada = "135240000001234|KEY|Autorizado o uso da NF-e|AUTORIZADA|1|x";
// Situation word, protocol, status and motive, in that order. The protocol differs from the one in
// the situation reply, so the stored row shows which of the two was taken.
const std::string kRegistrada = "AUTORIZADA|135240000009999|135|Evento registrado e vinculado a NF-e";

QString decodificado(const std::string& valor)
{
    // Percent decoding leaves a plus sign alone, so pluses become spaces first. A real plus
    // travels as %2B and is decoded afterwards: "a+b%2B" gives "a b+". The opposite order would
    // turn that plus into a space too.
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(valor).replace('+', ' '));
}

// The fields of a form body or a query, in order, their values decoded.
QList<std::pair<QString, QString>> campos(const std::string& texto)
{
    // The split comes before the decoding, so an ampersand inside a value, still written %26 here,
    // does not start a new field.
    QList<std::pair<QString, QString>> r;
    for (const QString& parte : QString::fromStdString(texto).split(u'&')) {
        // Only the first equals sign separates name from value; later ones stay in the value.
        const qsizetype igual = parte.indexOf(u'=');
        r.append({ parte.left(igual), decodificado(parte.mid(igual + 1).toStdString()) });
    }
    return r;
}

// Builds the whole surroundings of a send: scripted database, fake manager server, fixed clock,
// scripted person and recorded shell. The database handlers capture the fixture and read its
// fields when a query runs, so a test can change a field between two openings and the next query
// sees it. Members are destroyed in reverse order, so anything holding a reference to another must
// stay declared after it.
class CartasManager : public ::testing::Test {
public:
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    QTemporaryDir pasta;
    // The components' configuration folder points into the temporary directory, which is declared
    // first because its path is needed here.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    ui::FixedClock relogio { kAgora };
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellInstalado { shell };
    test::PeerFalso manager;
    std::shared_ptr<RenderizadorCarta> renderizador = std::make_shared<RenderizadorCarta>();
    // One empty piece and one blank piece are put in on purpose; the dialog must list just the two
    // real names.
    QString impressoras = QStringLiteral("Expedição;;Faturamento; ");
    QString impressoraDaPessoa = QStringLiteral("Faturamento");
    QString utilizaEdoc = QStringLiteral("1");
    // When true, the handler of the protocol update answers with a database error instead of
    // changing the row.
    bool protocoloFalha = false;
    // Texts of the exceptions that reach the application's handler. They pile up during a test, so
    // a test with several cases clears them before each one.
    QStringList erros;
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        // A ModuleError gives its own text; other exceptions have just what(), read as UTF-8.
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    } };

    CartasManager()
    {
        database.Attach(connection);
        // An unexpected or missing dialog becomes a non-fatal test failure, so the remaining
        // checks of the test still run.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // Company 1 sends through the manager server, company 2 through the components.
        server.addHandler(
            QStringLiteral("FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES"),
            [](Call& call) {
                // Any company number other than 1 is given the components. The print test relies
                // on this when it sets the dialog's company to 2.
                const bool servidor = call.value(QStringLiteral("P_CODIGO_EMPRESA")).toInt() == 1;
                return Answer::result(
                    { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                        { "CaminhoCertificado", FieldType::String },
                        { "SenhaCertificado", FieldType::String }, { "MENSAGEIRO", FieldType::String },
                        { "ARQUIVO_LOGO", FieldType::String } },
                    { { QStringLiteral("SP"), QStringLiteral("11222333000181"),
                        QStringLiteral("/srv/cert.pfx"), QStringLiteral("certificado-segredo"),
                        servidor ? QStringLiteral("M") : QStringLiteral("C"), QString() } });
            });
        // The stored host and port are those of the fake server, whose port is asked for at run
        // time. The delimiter given here is the one used in the replies above.
        server.addHandler(QStringLiteral("P\\.EDOC_USUARIO, P\\.EDOC_HOST"), [this](Call&) {
            return Answer::result(
                { { "EDOC_USUARIO", FieldType::String }, { "EDOC_HOST", FieldType::String },
                    { "EDOC_PORTA", FieldType::String }, { "EDOC_GRUPO", FieldType::String },
                    { "EDOC_SENHA", FieldType::String }, { "EDOC_DELIMITADOR", FieldType::String },
                    { "CNPJ", FieldType::String } },
                { { QStringLiteral("fiscal"), QStringLiteral("127.0.0.1"), QString::number(manager.porta()),
                    QStringLiteral("FRIGO SUL"), kSenha, QStringLiteral("|"),
                    QStringLiteral("11222333000181") } });
        });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG# 8994\\*/ P\\.\\* FROM NORVA_NFE\\.PARAMETROS P"), [this](Call&) {
                return Answer::result(
                    { { "CODIGO_EMPRESA", FieldType::Float }, { "MENSAGEIRO", FieldType::String, 1 },
                        { "IMPRESSORAS_EDOC", FieldType::String, 400 } },
                    { { 1.0, QStringLiteral("M"), impressoras } });
            });
        // The tick of the print dialog and the person's printer come from this row, so changing
        // the two fields alters the next dialog opened.
        server.addHandler(
            QStringLiteral("FROM NORVA\\.USUARIO_PREFERENCIAS UP, NORVA_RH\\.FUNCIONARIO F"), [this](Call&) {
                return Answer::result(
                    { { "ID_USUARIO_PREFERENCIAS", FieldType::Float },
                        { "UTILIZA_IMPRESSAO_EDOC", FieldType::String, 1 },
                        { "IMPRESSORA", FieldType::String, 80 }, { "ID_ENTIDADE", FieldType::Float } },
                    { { 1.0, utilizaEdoc, impressoraDaPessoa, 77.0 } });
            });
        server.addHandler(
            QStringLiteral("^SELECT /\\*PRG# 8994\\*/ EE\\.EMAIL FROM NORVA_VEN\\.ENTIDADE_EMAIL EE"),
            [](Call& call) {
                std::vector<Row> linhas;
                const auto& emails = call.table(QStringLiteral("ENTIDADE_EMAIL"));
                // Only the entity's addresses of type FA are answered, in table order. That order
                // decides which recipient is last and so named in the re-send box.
                for (int i :
                    emails.find(QStringLiteral("ID_ENTIDADE"), call.value(QStringLiteral("id_entidade"))))
                    if (emails.value(i, QStringLiteral("TIPO_MAIL")) == QStringLiteral("FA"))
                        linhas.push_back(Row { emails.value(i, QStringLiteral("EMAIL")) });
                return Answer::result({ { "EMAIL", FieldType::String, 80 } }, linhas);
            });
        server.addHandler(QStringLiteral("^begin /\\*PRG# 8994\\*/ update NORVA_NFE\\.NOTA_FISCAL_CCE"),
            [this](Call& call) {
                // Checked on each call and not when the handler is installed, because the test
                // sets the flag after the constructor has run.
                if (protocoloFalha)
                    return Answer::failure(QStringLiteral("ORA-00054: recurso ocupado"));
                // Changes only the protocol of the row with this id and answers with the number of
                // rows touched, as a real update would.
                return Answer::affected(call.table(QStringLiteral("NOTA_FISCAL_CCE"))
                                            .update(QStringLiteral("ID_NOTA_FISCAL_CCE"),
                                                call.value(QStringLiteral("id_nota_fiscal_cce")),
                                                { { QStringLiteral("NUMERO_PROTOCOLO"),
                                                    call.value(QStringLiteral("numero_protocolo")) } }));
            });
        server.addHandler(QStringLiteral("^SELECT /\\*PRG# 8994\\*/ X\\.XML"), [](Call& call) {
            const auto& cartas = call.table(QStringLiteral("NOTA_FISCAL_CCE"));
            std::vector<Row> linhas;
            // Each match replaces the one before, so at most one row is answered: the last letter
            // found for the invoice. An invoice without letters gets an empty result.
            for (int c :
                cartas.find(QStringLiteral("ID_NOTA_FISCAL"), call.value(QStringLiteral("id_nota_fiscal"))))
                linhas = { Row { cartas.value(c, QStringLiteral("XML")) } };
            return Answer::result({ { "XML", FieldType::String } }, linhas);
        });
        instalaRegrasCCe(server, kAgora);
        fiscalServer.setRenderer(renderizador);
        server.table(QStringLiteral("NOTA_FISCAL")).insert(linhaNota({ 1, QStringLiteral("A") }));
        auto& emails = server.table(QStringLiteral("ENTIDADE_EMAIL"));
        for (const char* e : { "compras@bomcorte.example", "fiscal@bomcorte.example" })
            emails.insert(Row { 500.0, QString::fromLatin1(e), QStringLiteral("FA") });
        // The default replies describe a send that succeeds. A test that needs another outcome
        // sets a new reply for the same path.
        manager.respondeEm("/ManagerAPIWeb/nfe/consulta", situacao("AUTORIZADA"), 200, "text/plain");
        manager.respondeEm("/ManagerAPIWeb/nfe/envia", kRegistrada, 200, "text/plain");
        manager.respondeEm("/ManagerAPIWeb/nfe/email", "OK|E-mail enviado", 200, "text/plain");
    }
    ~CartasManager() override
    {
        // Forms still owned by the application are released while the database, the host and the
        // fake server they may use are alive; members go only after this body ends.
        ui::application().freeOwned();
        // A dialog or form that was scripted but never shown fails the test, so each expectation
        // also proves that the box appeared.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    static std::string situacao(const std::string& palavra)
    {
        // Only the situation word changes: situacao("DENEGADA") still carries the motive
        // "Autorizado o uso da NF-e". The denied case therefore passes only if the decision rests
        // on the word and not on the motive.
        std::string r = kSituacaoAutorizada;
        r.replace(r.find("AUTORIZADA"), 10, palavra);
        return r.replace(r.find("KEY"), 3, chave(1).toStdString());
    }
    void abre(const std::function<void(Lista&)>& play)
    {
        // The form must be scripted before the call below, which shows it and returns once the
        // script has closed it.
        host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronica"), [play](ui::Form& f) {
            play(static_cast<Lista&>(f));
            f.Close();
        });
        GerenciaCartasCorrecao(nullptr, 1, 1);
    }
    // "&Novo", the text typed, "&OK", then "&Sair" when the text form stays; returns its log.
    QStringList escreve(Lista& lista, const std::function<void()>& mensagens)
    {
        QStringList linhas;
        // Capturing by reference is sound because the click on B_Novo below runs this script
        // before escreve() returns.
        host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"), [&](ui::Form& f) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(f);
            person::fill(d.cxMemoTextoCorrecao, kDigitado);
            // The boxes are scripted just before the click that shows them, in the order in which
            // they will appear.
            mensagens();
            person::click(d.B_Grava);
            // The log is copied here, while the text form still exists; the tests read it after
            // the form has gone.
            for (int i = 0; i < d.logProgresso.LineCount(); ++i)
                linhas << d.logProgresso.Line(i);
            // A successful send closes the form by itself, and a click on a closed form's button
            // would be wrong; a failed one leaves it open.
            if (d.Visible())
                person::click(d.B_Sair);
        });
        person::click(lista.B_Novo);
        return linhas;
    }
    const db::scripted::Table& cartas() { return server.table(QStringLiteral("NOTA_FISCAL_CCE")); }
    // Filters everything received since the fixture was built, by path without the query, in order
    // of arrival. Tests that need one case's share compare totals before and after it.
    std::vector<test::PeerFalso::Recebido> pedidos(const std::string& caminho) const
    {
        std::vector<test::PeerFalso::Recebido> r;
        for (const auto& p : manager.recebidos())
            if (p.path == caminho)
                r.push_back(p);
        return r;
    }
    void guardaCarta()
    {
        // A letter that already has its protocol and XML, dated a day before the fixed clock. Its
        // short XML is what the components' print must hand to the renderer later.
        server.table(QStringLiteral("NOTA_FISCAL_CCE"))
            .insert(QVariantMap { { "ID_NOTA_FISCAL_CCE", 901.0 }, { "ID_NOTA_FISCAL", 1.0 },
                { "TEXTO_CORRECAO", QStringLiteral("Carta guardada antes") }, { "SEQUENCIAL_EVENTO", 1.0 },
                { "XML", QStringLiteral("<procEventoNFe/>") },
                { "NUMERO_PROTOCOLO", QStringLiteral("135240000000001") },
                { "DATA_CRIACAO", kAgora.addDays(-1) }, { "USUARIO_CRIACAO", QStringLiteral("BIA") } });
    }
};

// A registered letter: the login line with its values encoded, the requests' paths and fields in
// order and encoded, the row stored with its protocol and no XML in one transaction, one e-mail per
// recipient whose body is the same on a re-send.
TEST_F(CartasManager, ARegisteredLetterGoesThroughTheServer)
{
    QStringList linhas;
    abre([&](Lista& lista) {
        // Only the success box is scripted, so any error box during the send fails the test.
        linhas = escreve(lista, [&] { host.expectMessage(kEnviada, mrOk, ui::mtInformation); });
        // The status travels from the text form back to the list, which still holds it after the
        // text form has closed.
        EXPECT_EQ(lista.getcStat(), QStringLiteral("135"));
        host.expectMessage(
            QStringLiteral("Deseja reenviar XML da Carta de Correção Eletrônica ?"), ui::mrYes);
        host.expectMessage(QStringLiteral("XML da Carta de Correção Eletrônica enviado com sucesso para o "
                                          "Destinatário da NFe!\rEnviada para: fiscal@bomcorte.example"),
            mrOk, ui::mtInformation);
        person::click(lista.B_Pesquisa_Principal);
    });

    const auto recebidos = manager.recebidos();
    // One situation query, one event and two e-mails for the send, then two more e-mails for the
    // re-send: 1 + 1 + 2 + 2 = 6. The check is fatal because fixed positions are read below.
    ASSERT_EQ(recebidos.size(), 6u);
    // The fake's server decodes header values: each value arrives whole, the password as one value.
    for (const auto& p : recebidos)
        EXPECT_EQ(p.header("Cookie"),
            "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
    EXPECT_EQ(recebidos[0].method, "GET");
    EXPECT_EQ(recebidos[0].target,
        "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,motivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao&Filtro=chave="
            + chave(1).toStdString());

    const QString limpo = cce::removeCaracteresEnter(kDigitado);
    // Cleaning the text removes line breaks but keeps the ampersand, so it is the encoding of the
    // body that must protect the fields after it.
    ASSERT_TRUE(limpo.contains(QStringLiteral("&lote=9")));
    const auto envio = campos(recebidos[1].body);
    EXPECT_EQ(recebidos[1].path, "/ManagerAPIWeb/nfe/envia");
    // The order matters as well as the values. The event time is local, 35 stands for the state SP
    // of the company row, and lote stays 0 although the typed text contains "&lote=9".
    const QList<std::pair<QString, QString>> esperado = { { "DOCUMENTO", "CCE" }, { "chavenota", chave(1) },
        { "dhEvento", "2024-05-10T10:00:00" }, { "orgao", "35" }, { "SeqEvento", "1" }, { "correcao", limpo },
        { "lote", "0" }, { "fuso", "-03:00" } };
    // Eight single fields and then arquivo. An ampersand left raw in the text would add a tenth,
    // and the check is fatal because envio[8] is read below.
    ASSERT_EQ(envio.size(), 9);
    EXPECT_EQ(envio.mid(0, 8), esperado);
    QStringList arquivo;
    // The last field repeats the first eight as name=value lines joined by line breaks. A break
    // left inside correcao would start a false line here, hence the cleaned text.
    for (const auto& [nome, valor] : esperado)
        arquivo << nome + u'=' + valor;
    EXPECT_EQ(envio[8], std::make_pair(QStringLiteral("arquivo"), arquivo.join(QStringLiteral("\r\n"))));

    const auto emails = pedidos("/ManagerAPIWeb/nfe/email");
    // Two recipients in two rounds arrive as compras, fiscal, compras, fiscal. That is why 0 is
    // compared with 2, and 1 with 3.
    ASSERT_EQ(emails.size(), 4u);
    EXPECT_EQ(emails[0].body, emails[2].body);
    EXPECT_EQ(emails[1].body, emails[3].body);
    // One decoding yields the lines, yet Assunto and Texto are still encoded after it. These two
    // values are encoded once on their own and again with the whole body.
    const QStringList linhasEmail = decodificado(emails[1].body).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhasEmail,
        QStringList({ "DOCUMENTO=CCE", "EmailDestinatario=fiscal@bomcorte.example", "ChaveNota=" + chave(1),
            "EmailCCo=", "EmailCC=", "Assunto=Envio+de+Nota+Fiscal+Eletr%C3%B4nica",
            "Texto=Segue+em+anexo+o+XML+da+Carta+de+Corre%C3%A7%C3%A3o+Eletr%C3%B4nica", "AnexaPDF=1" }));

    ASSERT_EQ(cartas().rowCount(), 1);
    EXPECT_EQ(
        cartas().value(0, QStringLiteral("NUMERO_PROTOCOLO")).toString(), QStringLiteral("135240000009999"));
    // The server's reply carries no XML, so the column stays empty; the protocol alone marks the
    // letter as registered.
    EXPECT_TRUE(cartas().value(0, QStringLiteral("XML")).toString().isEmpty());
    // The row keeps the text as typed, line break included, while the cleaned form is what was
    // sent.
    EXPECT_EQ(cartas().value(0, QStringLiteral("TEXTO_CORRECAO")).toString(), kDigitado);
    const QStringList transcricao = server.transcript();
    // Finds the first transcript line with the given beginning, so that comparing two positions
    // compares the order of two statements.
    const auto em = [&](const char* inicio) {
        for (qsizetype i = 0; i < transcricao.size(); ++i)
            if (transcricao[i].startsWith(QString::fromLatin1(inicio)))
                return i;
        return qsizetype(-1);
    };
    EXPECT_LT(em("START TRANSACTION"), em("SQL: begin /*PRG# 8994*/ insert"));
    EXPECT_LT(em("SQL: begin /*PRG# 8994*/ insert"), em("SQL: begin /*PRG# 8994*/ update"));
    // Insert and protocol update both come before the first commit, so no other session sees a
    // registered letter that lacks its protocol.
    EXPECT_LT(em("SQL: begin /*PRG# 8994*/ update"), em("COMMIT"));
    // Both motives are logged, the one of the situation query and the one of the event.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Autorizado o uso da NF-e")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Evento registrado e vinculado a NF-e")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("CCe enviada com sucesso!")));
    EXPECT_FALSE(linhas.join(u'\n').contains(kSenha));
}

// Replies that stop the send: nothing stored, the log's last line red with the reply's own text.
TEST_F(CartasManager, RepliesThatStopTheSendStoreNothing)
{
    struct Caso {
        const char* nome;
        const char* caminho;
        std::string resposta;
        const char* vermelho;
        // Whether the event request goes out after the situation query, which makes two requests
        // instead of one.
        bool enviou;
    };
    // The first two cases replace the reply to the situation query and stop there. The other two
    // replace the reply to the event, and get that far because the situation query still answers
    // with the default authorisation.
    const Caso casos[] = {
        { "denied at the situation query", "/ManagerAPIWeb/nfe/consulta", situacao("DENEGADA"), "", false },
        { "not found at the situation query", "/ManagerAPIWeb/nfe/consulta", "Nenhum registro encontrado",
            "Nenhum registro encontrado.", false },
        { "rejected", "/ManagerAPIWeb/nfe/envia", "REJEITADA||573|Rejeicao: Duplicidade de evento",
            "    > 573    > Rejeicao: Duplicidade de eventoFalha no envio, CCe não registrada.", true },
        { "exception", "/ManagerAPIWeb/nfe/envia",
            "EXCEPTION|EfcAPIWebException|Chave nao encontrada no servidor",
            "Chave nao encontrada no servidor", true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        manager.respondeEm(c.caminho, c.resposta, 200, "text/plain");
        // The server's counter runs on across the cases, so only the difference belongs to this
        // one.
        const int antes = manager.pedidos();
        QStringList linhas;
        abre([&](Lista& lista) {
            linhas = escreve(lista, [&] {
                // The view compares the characters; comparing two plain pointers would not. Only
                // an exception reply shows a box of its own, and it comes before the general one.
                if (QByteArrayView(c.nome) == "exception")
                    host.expectMessage(
                        QStringLiteral("Problemas ao enviar CCe!\rChave nao encontrada no servidor"), mrOk,
                        ui::mtError);
                host.expectMessage(kErroTransmissao, mrOk, ui::mtError);
            });
            // Nothing was stored, so the number for the next letter is still 1.
            EXPECT_EQ(lista.idEvento, 1);
        });
        ASSERT_FALSE(linhas.isEmpty());
        // The panel breaks a text into lines, so they are joined without a separator before the
        // search. This is why the expected text runs on as "eventoFalha".
        EXPECT_TRUE(linhas.join(QString()).contains(QString::fromUtf8(c.vermelho)))
            << linhas.join(u'|').toStdString();
        EXPECT_EQ(cartas().rowCount(), 0);
        EXPECT_EQ(manager.pedidos() - antes, c.enviou ? 2 : 1);
        // Both defaults are put back, because the next case replaces only one of them.
        manager.respondeEm("/ManagerAPIWeb/nfe/consulta", situacao("AUTORIZADA"), 200, "text/plain");
        manager.respondeEm("/ManagerAPIWeb/nfe/envia", kRegistrada, 200, "text/plain");
    }
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/nfe/email").empty());
}

// A server that does not answer in time: the client's error, nothing stored.
TEST_F(CartasManager, ATimeOutStoresNothing)
{
    // Shortens the client's wait so that the test ends soon. The variable belongs to the process,
    // so it is removed after the send and does not reach later tests.
    qputenv("NORVA_EDOC_TIMEOUT", "1");
    manager.retem();
    QStringList linhas;
    abre([&](Lista& lista) {
        // Only the general box appears; the box that an exception reply adds is not expected here.
        linhas = escreve(lista, [&] { host.expectMessage(kErroTransmissao, mrOk, ui::mtError); });
    });
    qunsetenv("NORVA_EDOC_TIMEOUT");
    ASSERT_FALSE(linhas.isEmpty());
    // The wording of the error comes from the client, so the test asks only that there is one.
    EXPECT_FALSE(linhas.last().isEmpty());
    EXPECT_EQ(cartas().rowCount(), 0);
}

// A protocol that cannot be stored: tried twice, the registered row kept without it, the red line,
// and an error naming the protocol in place of the success message.
TEST_F(CartasManager, AFailingProtocolUpdateKeepsTheRowAndEndsInError)
{
    protocoloFalha = true;
    QStringList linhas;
    abre([&](Lista& lista) {
        linhas = escreve(lista, [&] { host.expectMessage(kErroTransmissao, mrOk, ui::mtError); });
        // Although the event came back as 135, the list must not report it as a finished send.
        EXPECT_NE(lista.getcStat(), QStringLiteral("135"));
    });
    // The row has to survive the failed update: the authority has registered the letter, and
    // losing the row would lose its text and its number.
    ASSERT_EQ(cartas().rowCount(), 1);
    EXPECT_TRUE(cartas().value(0, QStringLiteral("NUMERO_PROTOCOLO")).isNull()
        || cartas().value(0, QStringLiteral("NUMERO_PROTOCOLO")).toString().isEmpty());
    EXPECT_EQ(server.statements(QStringLiteral("update NORVA_NFE\\.NOTA_FISCAL_CCE")).size(), 2u);
    const QString log = linhas.join(u'|');
    EXPECT_TRUE(log.contains(QStringLiteral("Evento registrado porém houve erro ao recuperar número do "
                                            "protocolo! Erro ORA-00054: recurso ocupado")))
        << log.toStdString();
    // The log gives the protocol in full, so the number that the table lacks can still be read
    // there.
    EXPECT_TRUE(log.contains(QStringLiteral("135240000009999, mas o protocolo não foi gravado")));
    EXPECT_FALSE(log.contains(QStringLiteral("CCe enviada com sucesso!")));
    EXPECT_TRUE(pedidos("/ManagerAPIWeb/nfe/email").empty());
}

// The preview fetches the server's PDF from the configured host and port only, and only a PDF.
TEST_F(CartasManager, ThePreviewAcceptsOnlyAPdfOfTheConfiguredServer)
{
    guardaCarta();
    const std::string pdf = "%PDF-1.4 carta\n%%EOF\n";
    // The address has to be put together at run time, since the fake server's port is not a
    // constant.
    const std::string proprio = "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/carta.pdf";
    struct Caso {
        const char* nome;
        std::string endereco;
        std::string corpo;
        bool abre;
    };
    const Caso casos[] = {
        { "the server's own PDF", proprio, pdf, true },
        { "another host", "http://servidor.invalid:" + std::to_string(manager.porta()) + "/pdf/carta.pdf",
            pdf, false },
        { "a body that is no PDF", proprio, "<html>login</html>", false },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A preview takes two steps: this request answers with an address, and the PDF is then
        // fetched from that address.
        manager.respondeEm("/ManagerAPIWeb/nfe/imprime", c.endereco, 200, "text/plain");
        manager.respondeEm("/pdf/", c.corpo, 200, "application/pdf");
        // Both lists keep what earlier cases left, and the counts below are meant for one case.
        shell.requests.clear();
        erros.clear();
        abre([&](Lista& lista) { person::click(lista.B_Filtro); });
        // For the server's own address the last request is the fetch of the PDF, even when the
        // body is then refused. For another host the request for the address stays the last one,
        // so nothing was fetched from here.
        EXPECT_EQ(manager.ultimo().path == "/pdf/carta.pdf", c.endereco != casos[1].endereco);
        if (c.abre) {
            ASSERT_EQ(shell.requests.size(), 1u);
            EXPECT_TRUE(shell.requests[0].path.endsWith(chave(1) + QStringLiteral(".pdf")));
            EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        } else {
            // The third case is served as application/pdf with an HTML body, so the refusal has to
            // come from the content and not from the declared type.
            EXPECT_TRUE(shell.requests.empty());
            EXPECT_EQ(erros.size(), 1);
        }
    }
    const auto pedidosPdf = pedidos("/ManagerAPIWeb/nfe/imprime");
    ASSERT_FALSE(pedidosPdf.empty());
    // With url=1 and the mode PDF the server is asked for an address and not for a print.
    EXPECT_EQ(pedidosPdf[0].target,
        "/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=" + chave(1).toStdString()
            + "&url=1&ModoImpressao=PDF");
}

// The print dialog: the list of the company's printers without empty pieces, the person's printer
// chosen by exact match, the first entry sending no name; its three ways of printing.
TEST_F(CartasManager, ThePrintDialogsListAndItsThreeWays)
{
    guardaCarta();
    manager.respondeEm("/ManagerAPIWeb/nfe/imprime", "OK|Impresso", 200, "text/plain");
    const QString impresso = QStringLiteral("Documento impresso na impressora padrão!");
    using Impressao = TF_CartaCorrecaoEletronicaImpressao;
    // Opens the list, presses its print button and hands the dialog to the script, then closes
    // both. Each call builds a new dialog, which reads the printers and preferences again.
    const auto imprime = [&](const std::function<void(Impressao&)>& play) {
        abre([&](Lista& lista) {
            host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& f) {
                play(static_cast<Impressao&>(f));
                f.Close();
            });
            person::click(lista.B_Print);
        });
    };

    imprime([&](Impressao& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Carta de Correção Eletrônica - Impressão"));
        EXPECT_TRUE(d.CheckUtilizaImpressaoEdoc.Checked());
        EXPECT_EQ(d.ComboBoxImpressoras.Items(), QStringList({ "Expedição", "Faturamento" }));
        // "Faturamento" is the second of the two names left after the empty pieces are dropped, so
        // its index is 1.
        EXPECT_EQ(d.ComboBoxImpressoras.ItemIndex(), 1);
        host.expectMessage(impresso, mrOk, ui::mtInformation);
        person::click(d.B_Print);
        // Choosing the first entry leaves the Impressora field empty in the second request,
        // although the entry shows a name.
        d.ComboBoxImpressoras.Pick(0);
        host.expectMessage(impresso, mrOk, ui::mtInformation);
        person::click(d.B_Print);
    });
    const auto porImpressora = pedidos("/ManagerAPIWeb/nfe/imprime");
    ASSERT_EQ(porImpressora.size(), 2u);
    const std::string prefixo
        = "/ManagerAPIWeb/nfe/imprime?DOCUMENTO=CCE&ChaveNota=" + chave(1).toStdString();
    EXPECT_EQ(porImpressora[0].target,
        prefixo + "&Impressora=Faturamento&ModoImpressao=Impressora&quantidade=1&Url=0");
    EXPECT_EQ(porImpressora[1].target, prefixo + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");

    // Not ticked: the server's PDF printed here.
    impressoraDaPessoa = QStringLiteral("faturamento");
    // Read again when the next dialog opens, together with the printer name changed above.
    utilizaEdoc = QStringLiteral("0");
    // The reply is now the address of a PDF in place of the word OK, as the local print needs a
    // file.
    manager.respondeEm("/ManagerAPIWeb/nfe/imprime",
        "http://127.0.0.1:" + std::to_string(manager.porta()) + "/pdf/carta.pdf", 200, "text/plain");
    manager.respondeEm("/pdf/", "%PDF-1.4 carta\n", 200, "application/pdf");
    imprime([&](Impressao& d) {
        EXPECT_FALSE(d.CheckUtilizaImpressaoEdoc.Checked());
        EXPECT_FALSE(d.ComboBoxImpressoras.Visible());
        // Ticked for a moment only, to bring up the printer list and see its choice; it is
        // unticked again before printing so that the print stays local.
        d.CheckUtilizaImpressaoEdoc.SetChecked(true);
        // The person's printer differs in case: the first entry is chosen.
        EXPECT_EQ(d.ComboBoxImpressoras.ItemIndex(), 0);
        d.CheckUtilizaImpressaoEdoc.SetChecked(false);
        host.expectMessage(impresso, mrOk, ui::mtInformation);
        person::click(d.B_Print);
    });
    // The two prints through the server left no trace in the shell, so this is its first request.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Print);
    EXPECT_TRUE(shell.requests[0].path.endsWith(chave(1) + QStringLiteral(".pdf")));

    // A company of the components: the group off, the newest letter exported by the component.
    abre([&](Lista& lista) {
        host.expectForm(QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"), [&](ui::Form& f) {
            auto& d = static_cast<Impressao&>(f);
            d.vEmpresa = 2;
            // The dialog was shown for company 1; calling FormShow again makes it read the
            // parameters of company 2.
            d.FormShow(&d);
            EXPECT_FALSE(d.GroupBox1.Enabled());
            host.expectMessage(impresso, mrOk, ui::mtInformation);
            person::click(d.B_Print);
            f.Close();
        });
        person::click(lista.B_Print);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // The renderer was used once only, for this print. The earlier ones were done by the server or
    // from the server's PDF.
    EXPECT_EQ(renderizador->xmls, QStringList { QStringLiteral("<procEventoNFe/>") });
    ASSERT_EQ(shell.requests.size(), 2u);
    EXPECT_EQ(shell.requests[1].verb, sys::RecordingShellHost::Verb::Print);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

TEST(ManagerCCe, TheServersAddressAndItsDelimitedReplies)
{
    EXPECT_EQ(cce::enderecoServidor(QStringLiteral(" edoc.frig.local "), QStringLiteral("8080")),
        QStringLiteral("http://edoc.frig.local:8080"));
    EXPECT_EQ(cce::enderecoServidor(QStringLiteral("https://edoc.frig.local"), QStringLiteral("443")),
        QStringLiteral("https://edoc.frig.local:443"));
    // The reply is cut at the first three delimiters only: REJEITADA, an empty protocol, 573, and
    // the rest. The delimiter inside the motive therefore stays in it.
    const cce::RetornoEvento recusada = cce::leEvento(
        QStringLiteral("REJEITADA||573|Rejeicao: Duplicidade|de evento"), QStringLiteral("|"));
    EXPECT_FALSE(recusada.registrado());
    EXPECT_EQ(recusada.cStat, QStringLiteral("573"));
    EXPECT_EQ(recusada.resto, QStringLiteral("Rejeicao: Duplicidade|de evento"));
    EXPECT_TRUE(recusada.protocolo.isEmpty());
    try {
        cce::validaException(
            QStringLiteral("EXCEPTION|EfcAPIWebException|N\u00C3\u00A3o h\u00C3\u00A1 carta"),
            QStringLiteral("|"));
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Não há carta"));
    }
}

} // namespace
