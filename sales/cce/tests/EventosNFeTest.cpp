// The NF-e event query: the reader of the authority's events, the events found through the NF-e
// component and through the manager server stored once each, and their XML saved to a folder.

#include "sales/cce/EventosNFe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/fiscal/Scripted.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "sales/cce/U_Consultar_Eventos_NFe.h"
#include "sales/cce/tests/ServidorCCe.h"
#include "testing/PeerFalso.h"

#include <gtest/gtest.h>

namespace {

using namespace cce_teste;
using ui::mrOk;
namespace person = ui::person;

// The three-argument arg() fills the places in one pass: %1 takes the type, %2 the protocol and %3
// the status, so their order in the text does not matter. The registration time is fixed, and the
// tests below rely on it when they check the date.
QString retEvento(
    const QString& tipo, const QString& protocolo, const QString& status = QStringLiteral("135"))
{
    return QStringLiteral(
        "<retEvento versao=\"1.00\"><infEvento><cStat>%3</cStat><xMotivo>Evento registrado</xMotivo>"
        "<tpEvento>%1</tpEvento><dhRegEvento>2024-05-09T10:11:12-03:00</dhRegEvento>"
        "<nProt>%2</nProt></infEvento></retEvento>")
        .arg(tipo, protocolo, status);
}

// Wraps ready-made event markup in a reply whose root status is 100, which lets the reader go on
// to the events. A root status such as 656 makes it throw instead, as checked further down.
QString situacao(const QString& eventos)
{
    return QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"4.00\"><cStat>100</cStat>"
                          "<xMotivo>Autorizado o uso da NF-e</xMotivo>")
        + eventos + QStringLiteral("</retConsSitNFe>");
}

TEST(EventosNFe, TheReaderTakesEachContainersEvents)
{
    // The two lists run in parallel, one entry per event in document order. tipos holds the
    // description the reader gives, not the numeric code found in tpEvento.
    struct Caso {
        const char* nome;
        QString resposta;
        QStringList protocolos;
        QStringList tipos;
    };
    const Caso casos[] = {
        { "procEventoNFe, each retEvento",
            situacao(QStringLiteral("<procEventoNFe>") + retEvento("110110", "1") + retEvento("110111", "2")
                + QStringLiteral("</procEventoNFe>")),
            { "1", "2" }, { "Carta de Correção", "Cancelamento" } },
        { "a bare retEvento", situacao(retEvento("110112", "3")), { "3" }, { "Encerramento" } },
        { "procEventoCTe, each retEventoCTe",
            QStringLiteral(
                "<retConsSitCTe><procEventoCTe><retEventoCTe><infEvento><tpEvento>110111</tpEvento>"
                "<nProt>4</nProt></infEvento></retEventoCTe></procEventoCTe></retConsSitCTe>"),
            { "4" }, { "Cancelamento" } },
        { "a type the table does not know", situacao(retEvento("210200", "5")), { "5" }, { "" } },
        { "missing elements stay empty",
            situacao(QStringLiteral("<retEvento><infEvento><cStat>135</cStat></infEvento></retEvento>")),
            { "" }, { "" } },
        { "no event", situacao({}), {}, {} },
        { "an empty reply", QString(), {}, {} },
    };
    // SCOPED_TRACE adds the case name to a failure message, since the comparisons share the same
    // two lines for the whole table. Collecting into lists checks the count, the order and the
    // values at once.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TRetEventos r = LeEventosDocumento(c.resposta);
        QStringList protocolos;
        QStringList tipos;
        for (const TRecEvento& e : r.Eventos) {
            protocolos << e.protocolo;
            tipos << e.evento;
        }
        EXPECT_EQ(protocolos, c.protocolos);
        EXPECT_EQ(tipos, c.tipos);
    }
    // value(0) yields a default-constructed event when the list is empty, so a reader that finds
    // nothing fails the comparisons below instead of reading out of range.
    const TRecEvento e
        = LeEventosDocumento(situacao(retEvento("110110", "135240000000007"))).Eventos.value(0);
    EXPECT_EQ(e.codigoEvento, QStringLiteral("110110"));
    EXPECT_EQ(e.situacao, QStringLiteral("135"));
    EXPECT_EQ(e.retorno, QStringLiteral("Evento registrado"));
    // The date comes out day first with its wall-clock time: 2024-05-09T10:11:12-03:00 becomes
    // 09/05/2024 10:11:12, and the offset does not shift the hour.
    EXPECT_EQ(e.data, QStringLiteral("09/05/2024 10:11:12"));

    // Turns the throw into a comparable value: the text of the ModuleError, or an empty string
    // when nothing was thrown. An exception of another type is not caught here and fails the test.
    const auto erro = [](const QString& resposta) {
        try {
            LeEventosDocumento(resposta);
        } catch (const core::ModuleError& e) {
            return e.text();
        }
        return QString();
    };
    // The reply has a status but no xMotivo, so the wording after the dash cannot come from the
    // reply; it is supplied by the reader for code 656.
    EXPECT_EQ(erro(QStringLiteral("<retConsSitNFe><cStat>656</cStat></retConsSitNFe>")),
        QStringLiteral("656 - Consumo Indevido"));
    // A type that is not a number is an error, whereas a numeric one missing from the table, like
    // 210200 above, is accepted with an empty description.
    EXPECT_FALSE(erro(situacao(retEvento("11011x", "9"))).isEmpty());
}

TEST(EventosNFe, AManagerLineKeepsEveryFieldInItsPlace)
{
    // The empty fourth field must survive, or the status 135 would slide into the protocol's
    // place. The delimiter inside single quotes does not split, and the quotes stay in the field.
    EXPECT_EQ(cce::camposLinhaManager(
                  QStringLiteral("77|2024-05-09|Cancelamento||135|'a|b'|<x/>"), QStringLiteral("|")),
        QStringList({ "77", "2024-05-09", "Cancelamento", "", "135", "'a|b'", "<x/>" }));
    // With ";#" given as delimiter, a lone ";" still splits. Double quotes protect their content
    // too, and a delimiter at the end of the line yields a last empty field, giving three fields
    // here.
    EXPECT_EQ(cce::camposLinhaManager(QStringLiteral("1;\"x;y\";"), QStringLiteral(";#")),
        QStringList({ "1", "\"x;y\"", "" }));
}

TEST(EventosNFe, AnEventsFileStaysInTheChosenFolder)
{
    const QString pasta = QStringLiteral("/tmp/eventos");
    // Dots, slashes and spaces are dropped from the event type while the accented letters stay, so
    // "../../etc/Carta de Correção" shrinks to "etcCartadeCorreção". The id 12 at the end keeps
    // two events of the same type from sharing a name.
    EXPECT_EQ(cce::arquivoXmlEvento(pasta, chave(1), QStringLiteral("../../etc/Carta de Correção"), 12),
        pasta + u'/' + chave(1) + QStringLiteral("_etcCartadeCorreção_12.xml"));
    // The access key is treated more strictly than the type: unsuitable characters in it raise an
    // error instead of being dropped.
    EXPECT_THROW(
        cce::arquivoXmlEvento(pasta, QStringLiteral("../x"), QStringLiteral("a"), 1), core::ModuleError);
}

// The form over the scripted database, which keeps the stored events.
class ConsultaEventos : public ::testing::Test {
public:
    // Declaration order matters from here on. The connection refers to the server, and members are
    // destroyed in reverse order, so the server must come first to outlive it.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscalServer;
    fiscal::ScopedFactory installed { fiscalServer.factory() };
    QTemporaryDir pasta;
    // Points the components' configuration folder at the temporary directory, with the closing
    // slash included. pasta has to be declared earlier because its path is read in this
    // initialiser.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    ui::ScriptedHost host;
    sys::RecordingShellHost shell;
    sys::ScopedShellHost shellInstalado { shell };
    test::PeerFalso manager;
    // Selects the route of the query: "C" goes through the NF-e component and "M" through the
    // manager server. The parameter handler reads it when it is called, so a test can change it
    // before opening the form.
    QString mensageiro = QStringLiteral("C");
    // Values of the manager parameters by column name. A missing key gives an invalid QVariant,
    // which stands for a parameter that was not configured; the tests fill the map step by step.
    QVariantMap parametrosXml;
    QStringList erros;
    // Collects what reaches the application's exception handler, so that a test can assert that
    // nothing did. A ModuleError contributes its own text, other exceptions their what().
    ui::ScopedExceptionHandler tratador { [this](const std::exception& e) {
        const auto* m = dynamic_cast<const core::ModuleError*>(&e);
        erros << (m ? m->text() : QString::fromUtf8(e.what()));
    } };

    ConsultaEventos()
    {
        database.Attach(connection);
        // A complaint from the scripted host becomes a non-fatal test failure, so the rest of the
        // test still runs and reports.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // The events are the one table kept as real rows, because the tests depend on what was
        // stored earlier. The invoice and the parameters are answered with fixed results by the
        // handlers below.
        server.addTable({ QStringLiteral("NOTA_FISCAL_EVENTOS"),
            { { "ID_NOTA_FISCAL_EVENTOS", FieldType::Float }, { "ID_NOTA_FISCAL", FieldType::Float },
                { "HANDLE_EDOC", FieldType::Float }, { "DATA_HORA", FieldType::DateTime },
                { "TIPO", FieldType::String, 60 }, { "PROTOCOLO", FieldType::String, 20 },
                { "SITUACAO", FieldType::String, 60 }, { "MOTIVO", FieldType::String, 255 },
                { "XML", FieldType::String } },
            {} });
        // The statements are matched by regular expression, hence the escaped dots. A changed
        // query text in the form's code needs its pattern changed here as well.
        server.addHandler(
            QStringLiteral(
                "FROM NORVA_NFE\\.PARAMETROS P, NORVA_FIS\\.EMPRESA E, NORVA_MAT\\.ESTADO ES WHERE "
                "P\\.CODIGO_EMPRESA = E\\.CODIGO_EMPRESA AND E\\.UF"),
            [this](Call&) {
                return Answer::result(
                    { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                        { "CaminhoCertificado", FieldType::String },
                        { "SenhaCertificado", FieldType::String }, { "MENSAGEIRO", FieldType::String },
                        { "ARQUIVO_LOGO", FieldType::String } },
                    { { QStringLiteral("SP"), QStringLiteral("11222333000181"), QString(), QString(),
                        mensageiro, QString() } });
            });
        server.addHandler(QStringLiteral("P\\.XML_USUARIO, LOWER\\(P\\.XML_HOST\\)"), [this](Call& call) {
            std::vector<Row> linhas;
            // A row is returned for company 2 alone, the company on the invoice below. Asking with
            // another company's code finds no parameters, so the manager test shows that the
            // invoice's company is the one used.
            if (call.value(QStringLiteral("codigo_empresa")).toInt() == 2)
                linhas.push_back(Row { parametrosXml.value("XML_USUARIO"), parametrosXml.value("XML_HOST"),
                    parametrosXml.value("XML_PORTA"), parametrosXml.value("XML_GRUPO"),
                    parametrosXml.value("XML_SENHA"), QVariant(), QVariant(),
                    parametrosXml.value("EDOC_DELIMITADOR"), QStringLiteral("11222333000181"),
                    QStringLiteral("2"), QStringLiteral("-03:00"), QStringLiteral("SP") });
            return Answer::result(
                { { "XML_USUARIO", FieldType::String }, { "XML_HOST", FieldType::String },
                    { "XML_PORTA", FieldType::String }, { "XML_GRUPO", FieldType::String },
                    { "XML_SENHA", FieldType::String }, { "EDOC_SERIE_SCAN", FieldType::String },
                    { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "EDOC_DELIMITADOR", FieldType::String }, { "CNPJ", FieldType::String },
                    { "IDENTIFICACAO_AMBIENTE_NFE", FieldType::String },
                    { "FUSO_HORARIO", FieldType::String }, { "UF", FieldType::String } },
                linhas);
        });
        // The invoice of company 2.
        server.addHandler(QStringLiteral("FROM NORVA_NFE\\.NOTA_FISCAL N, NORVA_NFE\\.VW_NFE2 V"), [](Call&) {
            // The answer ignores the bound values and returns invoice 1 every time. That id must
            // agree with the one abre() opens and with the ID_NOTA_FISCAL of rows inserted by
            // hand.
            return Answer::result(
                { { "ID_NOTA_FISCAL", FieldType::Float }, { "CHAVE_ACESSO", FieldType::String, 44 },
                    { "CODIGO_EMPRESA", FieldType::Float }, { "TIPO", FieldType::String, 10 },
                    { "VALOR_TOTAL", FieldType::Float } },
                { { 1.0, chave(1), 2.0, QStringLiteral("Saída"), 1234.5 } });
        });
        server.addHandler(
            QStringLiteral(
                "FROM NORVA_NFE\\.NOTA_FISCAL_EVENTOS E WHERE E\\.ID_NOTA_FISCAL = :id_nota_fiscal ORDER"),
            [](Call& call) {
                const auto& t = call.table(QStringLiteral("NOTA_FISCAL_EVENTOS"));
                std::vector<Row> linhas;
                for (int i :
                    t.find(QStringLiteral("ID_NOTA_FISCAL"), call.value(QStringLiteral("id_nota_fiscal")))) {
                    // The leading 0.0 is CHECK, which the query adds and the table does not have,
                    // so events start unticked whenever the query is opened.
                    Row r { 0.0 };
                    for (const char* c : { "ID_NOTA_FISCAL_EVENTOS", "ID_NOTA_FISCAL", "HANDLE_EDOC",
                             "DATA_HORA", "TIPO", "PROTOCOLO", "SITUACAO", "MOTIVO", "XML" })
                        r.push_back(t.value(i, QString::fromLatin1(c)));
                    linhas.push_back(r);
                }
                return Answer::result(
                    { { "CHECK", FieldType::Float }, { "ID_NOTA_FISCAL_EVENTOS", FieldType::Float },
                        { "ID_NOTA_FISCAL", FieldType::Float }, { "HANDLE_EDOC", FieldType::Float },
                        { "DATA_HORA", FieldType::DateTime }, { "TIPO", FieldType::String, 60 },
                        { "PROTOCOLO", FieldType::String, 20 }, { "SITUACAO", FieldType::String, 60 },
                        { "MOTIVO", FieldType::String, 255 }, { "XML", FieldType::String } },
                    linhas);
            });
        server.addHandler(
            QStringLiteral("^SELECT COUNT\\(1\\) QTDE FROM NORVA_NFE\\.NOTA_FISCAL_EVENTOS"), [](Call& call) {
                const auto& t = call.table(QStringLiteral("NOTA_FISCAL_EVENTOS"));
                // One handler serves both duplicate checks and tells them apart by the SQL: a
                // mention of E.PROTOCOLO means a count by protocol, as for the component,
                // otherwise by handle, as for the manager.
                const QString coluna = call.sql().contains(QLatin1String("E.PROTOCOLO"))
                    ? QStringLiteral("PROTOCOLO")
                    : QStringLiteral("HANDLE_EDOC");
                double n = 0;
                for (int i :
                    t.find(QStringLiteral("ID_NOTA_FISCAL"), call.value(QStringLiteral("id_nota_fiscal"))))
                    if (t.value(i, coluna).toString() == call.value(QStringLiteral("valor")).toString())
                        ++n;
                return Answer::result({ { "QTDE", FieldType::Float } }, { { n } });
            });
        server.addHandler(
            QStringLiteral("NORVA_NFE\\.SQ_NOTA_FISCAL_EVENTOS\\.NEXTVAL SEQUENCIAL"), [](Call& call) {
                // The next id is the row count plus one: 1 for an empty table, 2 after the first
                // insert. This stays unique as long as rows are not deleted and ids inserted by
                // hand run from 1.
                return Answer::result({ { "SEQUENCIAL", FieldType::Float } },
                    { { double(call.table(QStringLiteral("NOTA_FISCAL_EVENTOS")).rowCount() + 1) } });
            });
        server.addHandler(QStringLiteral("^INSERT INTO NORVA_NFE\\.NOTA_FISCAL_EVENTOS"), [](Call& call) {
            QVariantMap linha;
            // Bind names are taken to be the column names in lower case, for example :protocolo
            // for PROTOCOLO, so the columns need no second list.
            for (const char* c : { "ID_NOTA_FISCAL_EVENTOS", "ID_NOTA_FISCAL", "HANDLE_EDOC", "DATA_HORA",
                     "TIPO", "PROTOCOLO", "SITUACAO", "MOTIVO", "XML" })
                linha.insert(QString::fromLatin1(c), call.value(QString::fromLatin1(c).toLower()));
            // The row goes into the same table that the count handler searches, so an event
            // repeated later in the same reply is already seen as stored.
            call.table(QStringLiteral("NOTA_FISCAL_EVENTOS")).insert(linha);
            return Answer::affected(1);
        });
    }
    ~ConsultaEventos() override
    {
        // Forms owned by the application go first, while the database, the host and the other
        // members still exist; those are destroyed after this body ends.
        ui::application().freeOwned();
        // Expected forms and messages that never came up are still pending here, so a dialog that
        // fails to appear fails the test.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }

    // Opens the query; `play` acts on it, which is then closed.
    void abre(const std::function<void(TF_Consultar_Eventos_NFe&)>& play)
    {
        // The form has to be expected before ConsultaEventosNFe() is called below, since play runs
        // from inside that call.
        host.expectForm(QStringLiteral("TF_Consultar_Eventos_NFe"), [play](ui::Form& f) {
            auto& form = static_cast<TF_Consultar_Eventos_NFe&>(f);
            play(form);
            // Clicks only when play left the form open; a play that closed it must not have the
            // button pressed again.
            if (form.Visible())
                person::click(form.B_Visualiza);
        });
        // Opens the query for invoice 1 with no owner.
        ConsultaEventosNFe(nullptr, 1);
    }
    // "&Localizar" ends with this message alone.
    void localizaComAviso(const QString& mensagem, ui::MsgDlgType tipo)
    {
        abre([&](TF_Consultar_Eventos_NFe& f) {
            // The answer must be registered before the click, because the message appears while
            // the click is being handled.
            host.expectMessage(mensagem, mrOk, tipo);
            person::click(f.B_Imprime);
        });
    }
    const db::scripted::Table& eventos() { return server.table(QStringLiteral("NOTA_FISCAL_EVENTOS")); }
    // Lists one column of the stored events in row order. NULL and an empty string both read as
    // "", so a test that needs the difference asks the value itself with isNull().
    QStringList coluna(const char* nome)
    {
        QStringList r;
        for (int i = 0; i < eventos().rowCount(); ++i)
            r << eventos().value(i, QString::fromLatin1(nome)).toString();
        return r;
    }
};

// Through the component: every event whose protocol is not stored, once over two openings, the
// whole reply as each one's XML; "&Localizar" works once per showing.
TEST_F(ConsultaEventos, TheComponentsEventsAreStoredOnce)
{
    // Three events in two containers, the first two sharing a protocol. Two rows are expected,
    // which checks duplicates inside one reply as well as across openings.
    const QString resposta
        = situacao(QStringLiteral("<procEventoNFe>") + retEvento("110110", "135240000000001")
            + retEvento("110110", "135240000000001") + QStringLiteral("</procEventoNFe><procEventoNFe>")
            + retEvento("210200", "135240000000002") + QStringLiteral("</procEventoNFe>"));
    // The hourglass shows while the component is asked and is gone afterwards.
    int comAmpulheta = 0;
    // The handler counts one for each call made while the hourglass is up, so the total of 2
    // checked below means it was shown for both openings.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarNF"))
        .handle([&](const fiscal::scripted::Call&) {
            comAmpulheta += ui::hourGlassShown() ? 1 : 0;
            return resposta;
        })
        .times(2);
    for (int vez = 0; vez < 2; ++vez)
        abre([&](TF_Consultar_Eventos_NFe& f) {
            EXPECT_EQ(f.Caption(), QStringLiteral("Consultar Eventos NF-e"));
            EXPECT_TRUE(f.B_Imprime.Enabled());
            person::click(f.B_Imprime);
            EXPECT_FALSE(f.B_Imprime.Enabled());
            // The count is 2 on the second opening as well: both protocols are found stored and
            // nothing is added.
            EXPECT_EQ(f.Q_Eventos.RecordCount(), 2);
            EXPECT_FALSE(ui::hourGlassShown());
        });
    EXPECT_EQ(comAmpulheta, 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(coluna("PROTOCOLO"), QStringList({ "135240000000001", "135240000000002" }));
    EXPECT_EQ(coluna("TIPO"), QStringList({ "Carta de Correção", "" }));
    EXPECT_EQ(coluna("XML"), QStringList({ resposta, resposta }));
    // The stored time keeps the wall clock of the reply, 10:11:12, without converting from -03:00.
    EXPECT_EQ(eventos().value(0, QStringLiteral("DATA_HORA")).toDateTime(),
        QDateTime(QDate(2024, 5, 9), QTime(10, 11, 12)));
    // The component supplies no handle, so the column must be NULL; coluna() would show "" for an
    // empty value too.
    EXPECT_TRUE(eventos().value(0, QStringLiteral("HANDLE_EDOC")).isNull());
    // Counted before the two failing queries below, so it covers just the two openings above.
    EXPECT_EQ(server.transcript().filter(QRegularExpression(QStringLiteral("^COMMIT$"))).size(), 2);

    // A refusal at the root and a reply without events end with their boxes.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarNF"))
        .reply(QStringLiteral(
            "<retConsSitNFe><cStat>656</cStat><xMotivo>Consumo Indevido</xMotivo></retConsSitNFe>"));
    // The second expectation answers the second query: the refusal is used up first, then the
    // reply without events, in the order of the two calls below.
    fiscalServer.expect(QStringLiteral("NFe.ConsultarNF")).reply(situacao({}));
    localizaComAviso(QStringLiteral("Erro ao executar consulta:656 - Consumo Indevido"), ui::mtError);
    localizaComAviso(QStringLiteral("Nenhum registro encontrado."), ui::mtInformation);
    EXPECT_EQ(eventos().rowCount(), 2);
}

// Through the manager server, with the parameters of the invoice's company: the six warnings in
// order, then the events of the even lines stored once by handle, an empty field kept in its place.
TEST_F(ConsultaEventos, TheManagersEventsAreStoredOnceByHandle)
{
    mensageiro = QStringLiteral("M");
    // The order of the pairs is the order in which the form checks the parameters, and the loop
    // below depends on it.
    const std::pair<const char*, const char*> parametros[]
        = { { "XML_HOST", "Atenção! Host não configurado!" },
              { "XML_PORTA", "Atenção! Porta não configurada!" },
              { "XML_GRUPO", "Atenção! Grupo não configurado!" },
              { "XML_USUARIO", "Atenção! Usuario não configurado!" },
              { "XML_SENHA", "Atenção! Senha não configurada!" },
              { "EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!" } };
    const QVariantMap valores { { "XML_HOST", QStringLiteral("127.0.0.1") },
        { "XML_PORTA", QString::number(manager.porta()) }, { "XML_GRUPO", QStringLiteral("FRIGO SUL") },
        { "XML_USUARIO", QStringLiteral("fiscal") }, { "XML_SENHA", QStringLiteral("s&nh;a") },
        { "EDOC_DELIMITADOR", QStringLiteral("|") } };
    // A parameter is filled in only after its warning has been seen. At first all six are missing
    // yet only the host is reported; with the host set, the port is next, which shows that
    // checking stops at the first gap.
    for (const auto& [campo, aviso] : parametros) {
        localizaComAviso(QString::fromUtf8(aviso), ui::mtWarning);
        parametrosXml.insert(QString::fromLatin1(campo), valores.value(QString::fromLatin1(campo)));
    }
    // An incomplete configuration must end before the network: none of the six attempts sent a
    // request.
    EXPECT_EQ(manager.pedidos(), 0);

    manager.responde("77|2024-05-09 10:11:12|Carta de Correcao|135240000000001|AUTORIZADA|Evento registrado|"
                     "<![CDATA[<procEventoNFe/>]]>\r\n"
                     "resumo\r\n"
                     "78|2024-05-10|Cancelamento||REJEITADA|Duplicidade|<x/>\r\n");
    // On the second opening the handles 77 and 78 are found stored, so the lists below still have
    // two entries.
    for (int vez = 0; vez < 2; ++vez)
        abre([&](TF_Consultar_Eventos_NFe& f) {
            person::click(f.B_Imprime);
            EXPECT_EQ(f.ServerURL, QStringLiteral("http://127.0.0.1:") + QString::number(manager.porta()));
        });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(coluna("HANDLE_EDOC"), QStringList({ "77", "78" }));
    EXPECT_EQ(coluna("PROTOCOLO"), QStringList({ "135240000000001", "" }));
    EXPECT_EQ(coluna("SITUACAO"), QStringList({ "AUTORIZADA", "REJEITADA" }));
    EXPECT_EQ(coluna("MOTIVO"), QStringList({ "Evento registrado", "Duplicidade" }));
    EXPECT_EQ(coluna("XML"), QStringList({ "<procEventoNFe/>", "<x/>" }));
    // A date without a time is accepted and becomes midnight.
    EXPECT_EQ(eventos().value(1, QStringLiteral("DATA_HORA")).toDateTime(),
        QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    // The fields named in Campos, handle to xmldestinatario, are in the order of the seven values
    // on a reply line, so a change to one needs the same change in the other. The filter is the
    // invoice's access key.
    EXPECT_EQ(manager.ultimo().target,
        "/ManagerAPIWeb/nfe/"
        "consulta?Campos=handle,datahoraevento,tipo,protocolo,situacao,motivo,xmldestinatario"
        "&Visao=TfcVWEventos&Filtro=chavenota="
            + chave(1).toStdString());
    EXPECT_EQ(manager.ultimo().header("Cookie"),
        "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a;");

    // Replies that are not event lines: one starting with EXCEPTION is quoted whole in a warning,
    // while the text for no records gives the same information box as the component route. Neither
    // adds a row.
    for (const auto& [resposta, mensagem, tipo] :
        { std::tuple { "EXCEPTION|Erro|Servidor parado",
              "Ocorreu um erro ao executar consulta: \"EXCEPTION|Erro|Servidor parado\"", ui::mtWarning },
            std::tuple { "Nenhum registro encontrado", "Nenhum registro encontrado.", ui::mtInformation } }) {
        manager.responde(resposta);
        localizaComAviso(QString::fromUtf8(mensagem), tipo);
    }
    EXPECT_EQ(eventos().rowCount(), 2);
}

// "&Baixar XML": the ticked events with XML into the chosen folder, named safely; the question and
// the folder opened through the shell; nothing ticked writes and asks nothing.
TEST_F(ConsultaEventos, TheTickedEventsXmlIsSavedAndTheFolderOpened)
{
    // Rows are put straight into the scripted table, so no query to the authority is needed. Event
    // 2 has no XML and must yield no file even when ticked; event 1 has a type with path
    // characters.
    auto& t = server.table(QStringLiteral("NOTA_FISCAL_EVENTOS"));
    t.insert(QVariantMap { { "ID_NOTA_FISCAL_EVENTOS", 1.0 }, { "ID_NOTA_FISCAL", 1.0 },
        { "TIPO", QStringLiteral("../Carta de Correção") },
        { "XML", QStringLiteral("<procEventoNFe>1</procEventoNFe>") } });
    t.insert(QVariantMap {
        { "ID_NOTA_FISCAL_EVENTOS", 2.0 }, { "ID_NOTA_FISCAL", 1.0 }, { "TIPO", QStringLiteral("X") } });
    t.insert(QVariantMap { { "ID_NOTA_FISCAL_EVENTOS", 3.0 }, { "ID_NOTA_FISCAL", 1.0 },
        { "TIPO", QStringLiteral("Y") }, { "XML", QStringLiteral("<y/>") } });
    QTemporaryDir destino;
    // Reads the ticks by walking the dataset and leaves the cursor past the last record. Checks of
    // the current record must therefore come before it, and First() is needed before editing
    // afterwards.
    const auto marcadas = [](TF_Consultar_Eventos_NFe& f) {
        QList<int> r;
        for (f.Q_Eventos.First(); !f.Q_Eventos.Eof(); f.Q_Eventos.Next())
            r << f.Q_Eventos.FieldByName(QStringLiteral("CHECK"))->AsInteger();
        return r;
    };
    abre([&](TF_Consultar_Eventos_NFe& f) {
        // With nothing ticked the folder is still asked for, but no file is written, and no
        // message is expected for this click.
        host.expectFolder(destino.path());
        person::click(f.B_Exportar);
        EXPECT_TRUE(QDir(destino.path()).isEmpty());

        f.Q_Eventos.Last();
        person::click(f.b_SelecionarTodos);
        // Ticking everything must bring the user back to the record they were on, event 3,
        // although every row was changed.
        EXPECT_EQ(f.Q_Eventos.FieldByName(QStringLiteral("ID_NOTA_FISCAL_EVENTOS"))->AsInteger(), 3);
        EXPECT_EQ(marcadas(f), QList<int>({ 1, 1, 1 }));
        person::click(f.b_DesmarcarTodos);
        EXPECT_EQ(marcadas(f), QList<int>({ 0, 0, 0 }));
        f.Q_Eventos.First();
        // Ticks one event through the dataset, giving 1, 0, 0, so that the inversion below has a
        // mixed state to turn into 0, 1, 1.
        f.Q_Eventos.Edit();
        f.Q_Eventos.FieldByName(QStringLiteral("CHECK"))->SetValue(1);
        f.Q_Eventos.Post();
        person::click(f.b_InverterSelecao);
        EXPECT_EQ(marcadas(f), QList<int>({ 0, 1, 1 }));
        person::click(f.b_InverterSelecao);
        // The second inversion brings back 1, 0, 0; selecting all from there must give three
        // ticks, not flip the one already set.
        person::click(f.b_SelecionarTodos);

        host.expectFolder(destino.path());
        // Answering yes is what leads to the shell request checked at the end.
        host.expectMessage(QStringLiteral("Arquivos salvos na pasta selecionada. Deseja abrir a pasta?"),
            ui::mrYes, ui::mtConfirmation);
        person::click(f.B_Exportar);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const QStringList arquivos = QDir(destino.path()).entryList(QDir::Files, QDir::Name);
    // Three events were ticked but two files exist, because event 2 has no XML. The "../" and the
    // spaces of the first type are gone from its name.
    EXPECT_EQ(arquivos,
        QStringList(
            { chave(1) + QStringLiteral("_CartadeCorreção_1.xml"), chave(1) + QStringLiteral("_Y_3.xml") }));
    EXPECT_EQ(sys::readTextFile(destino.filePath(arquivos.value(0))),
        QStringLiteral("<procEventoNFe>1</procEventoNFe>"));
    // ASSERT rather than EXPECT, since the lines below index the first request. A single request
    // also shows that the earlier export with nothing ticked did not open the folder.
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].verb, sys::RecordingShellHost::Verb::Open);
    // Both paths are made absolute through QDir, so a difference in separators or a closing slash
    // does not matter.
    EXPECT_EQ(QDir(shell.requests[0].path).absolutePath(), QDir(destino.path()).absolutePath());
    // The ticks are never applied.
    EXPECT_TRUE(server.statements(QStringLiteral("^UPDATE")).empty());
}

} // namespace
