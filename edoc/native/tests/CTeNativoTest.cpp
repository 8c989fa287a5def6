/*
 * Drives the CT-e tab of the native form against a scripted SQL server, a scripted fiscal
 * component, a fixed clock and a host that answers dialogs. The rows in ctes are the shared state:
 * the listing handlers read them, and the handlers of the situation blocks write a new letter
 * back, so the effect of a click shows in situacaoDe. Replies and dialogs have to be scripted
 * before the click or call that uses them, because the whole operation runs inside it. The results
 * are then read from the SQL log, the component's log and the coloured progress lines. Tests that
 * open the tab twice free the owned forms between rounds.
 */
#include <map>
#include <vector>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/tests/CenarioCTeNativo.h"
#include "edoc/server/Tx2CTeConsultas.h"
#include "edoc/support/ComponentesEdoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/ScopedValue.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/scripted/Server.h"
#include "platform/fiscal/Scripted.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using cte_nativo::chaveCTe;
using db::FieldType;
using db::scripted::Answer;
using db::scripted::LogEntry;
using Grupo = tx2::sql::cte::Grupo;
using ui::person::click;
using ui::person::fill;

// One row of the scripted database. The SQL blocks address a CT-e by id, while its access key is
// built from numero, so both are kept; situacao is the letter the handlers overwrite.
struct CTe {
    int id;
    int numero;
    QString situacao;
};

// Company 3's CT-e tab on the in-process form: the CT-e under key 15 and the selection of key 1
// (every listed CT-e ticked), the TX2 queries answering the header's key and one vehicle, the
// setters keeping the scripted situation, and the scripted CT-e component of state SP.
class CTeNativo : public ::testing::Test {
protected:
    // The order of these members matters: connection is built on server, and instalada on fiscal.
    // Destruction runs in reverse, so each user goes before what it uses.
    db::scripted::Server server;
    db::scripted::Connection connection { server };
    db::Database database { QString::fromLatin1(kDataBase) };
    fiscal::scripted::Server fiscal;
    fiscal::ScopedFactory instalada { fiscal.factory() };
    QTemporaryDir pasta;
    QTemporaryDir xmls;
    // Has to follow pasta, whose path it takes. QTemporaryDir::path() has no trailing slash, so
    // one is appended.
    core::ScopedValue<QString> pastaConfiguracao { edoc::detail::pastaConfiguracaoComponentes(),
        pasta.path() + u'/' };
    // The SQL answers below agree with this instant: SYSDATE is also 10:00, and the UTC query
    // answers 13:00, which is 10:00 at the offset -03:00.
    ui::FixedClock relogio { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) };
    ui::ScriptedHost host;
    // Starting rows for the sending tests. A test that needs others assigns the vector before
    // opening the tab, as the cancellation test does.
    std::vector<CTe> ctes { { 9301, 500, QStringLiteral("D") }, { 9302, 501, QStringLiteral("D") } };
    // Read by the PRG #2676 handler at the moment of the call, so a change made after construction
    // still takes effect.
    int foraSistema = 0;
    // Null until abreAba runs. After freeOwned the tab has to be opened again before f is used.
    TF_eDoc_Nativo* f = nullptr;

    CTeNativo()
    {
        // Turns a failure reported by the host into a non-fatal test failure, so the test goes on
        // and its later checks still report.
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        database.Attach(connection);
        fiscal.state.xmlOutputFolder = xmls.path();
        // Seven months after the fixed clock, so the certificate holds unless a test moves the
        // date.
        fiscal.state.certificateExpiry = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        // Evaluated on each call and based on ui::Now, so that the component and the form go by
        // the same clock.
        fiscal.clock = [] { return ui::Now().toUTC(); };
        // Both listings answer with the same rows. They are handlers and not fixed results so that
        // a new listing after a send shows the situations as they are by then.
        for (const char* lista : { "PRG #2601\\*", "PRG #2602\\*" })
            server.addHandler(QString::fromLatin1(lista), [this](db::scripted::Call&) { return linhas(); });
        // Registers one handler per TX2 group. The lambda takes grupo by value, since the loop's
        // variable is gone by the time a query arrives.
        for (int g = 0; g < Grupo::kGrupos; ++g) {
            const auto grupo = Grupo(g);
            server.addHandler(QStringLiteral("PRG #%1\\*").arg(tx2::sql::cte::tag(grupo)),
                [this, grupo](db::scripted::Call& c) {
                    return tx2(grupo, c.value(QStringLiteral("ID_CTE")).toDouble());
                });
        }
        // Builds a handler that writes the given letter into the CT-e named by ID_CTE. The letters
        // are string literals, so holding the bare pointer in the returned lambda is valid for as
        // long as the handler lives.
        const auto situacao = [this](const char* letra) {
            return [this, letra](db::scripted::Call& c) {
                for (CTe& x : ctes)
                    if (x.id == c.value(QStringLiteral("ID_CTE")).toInt())
                        x.situacao = QString::fromLatin1(letra);
                // One affected row is reported even when no id matched.
                return Answer::affected(1);
            };
        };
        // These four blocks are the ones that move a situation: "P" for a CT-e on its way out, "A"
        // once authorised, and "C" from either of the two cancellation blocks.
        server.addHandler("PRG #2612", situacao("P"));
        server.addHandler("PRG #2613", situacao("A"));
        server.addHandler("PRG #2675", situacao("C"));
        server.addHandler("PRG #2678", situacao("C"));
        // Supplies what the cancellation needs for the id asked. The protocol and the offset
        // -03:00 given here are the ones the cancellation test looks for in the component's call.
        // An unknown id still gets a row, with an empty situation and the key of number 0.
        server.addHandler("PRG #2673", [this](db::scripted::Call& c) {
            const int id = c.value(QStringLiteral("ID_CTE")).toInt();
            return Answer::result(
                { { "ID_CTE", FieldType::Float }, { "SITUACAO", FieldType::String },
                    { "CHAVE_ACESSO", FieldType::String }, { "CNPJ", FieldType::String },
                    { "PROTOCOLO", FieldType::String }, { "DATA_CANCELAMENTO_CTE", FieldType::String },
                    { "FUSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { double(id), situacaoDe(id), chaveCTe(numeroDe(id)),
                    QStringLiteral("11222333000181"), QStringLiteral("135250000001234"),
                    QStringLiteral("02/06/2025 10:00:00"), QStringLiteral("-03:00") } });
        });
        server.addHandler("PRG #2676", [this](db::scripted::Call&) {
            return Answer::result({ { "FORA_SISTEMA", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { double(foraSistema) } });
        });
        server.addResult("PRG #2670", { { "ID_CTE", FieldType::Float } }, {});
        // No rows, so no manifest is linked to the CT-e.
        server.addResult("PRG #2121",
            { { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                { "DESCRICAO_SITUACAO", FieldType::String } },
            {});
        server.addResult("PRG #2116", { { "QTD", FieldType::Integer } }, { { 0 } });
        // Echoes the letter in the description, so "P" gives "Situação P" and each situation keeps
        // a distinct text.
        server.addHandler("PRG #2130", [](db::scripted::Call& c) {
            return Answer::result({ { "DESCRICAO", FieldType::String } },
                std::vector<std::vector<QVariant>> {
                    { QStringLiteral("Situação ") + c.value(QStringLiteral("SITUACAO")).toString() } });
        });
        // The company code 3 is the same one that linhas gives to each CT-e.
        server.addHandler("P.EDOC_HOST", [](db::scripted::Call&) {
            return Answer::result(
                { { "CNPJ", FieldType::String }, { "EDOC_MOTIVOS_CONTINGENCIA", FieldType::String },
                    { "VERSAO_CTE_MODAL", FieldType::String }, { "CODIGO_EMPRESA", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("11222333000181"),
                    QStringLiteral("Falha na SEFAZ;Sem internet"), QStringLiteral("4.00"), 3.0 } });
        });
        server.addResult("UTILIZA_NFE",
            { { "UTILIZA_NFE", FieldType::Integer }, { "UTILIZA_MONITORAMENTO_VIAGEM", FieldType::Integer },
                { "INTEGRA_SAFE_TRACE", FieldType::Integer } },
            { { 1, 0, 0 } });
        server.addResult("PERMITE_CONTIGENCIA_FSDA", { { "PERMITE", FieldType::Integer } }, { { 1 } });
        server.addResult(
            "FROM NORVA.CONFIG_NORVA", { { "CODIGO_PAIS_EMPRESA", FieldType::Integer } }, { { 1058 } });
        server.addResult(
            "SELECT USER FROM DUAL", { { "USER", FieldType::String } }, { { QStringLiteral("ANA") } });
        server.addResult("SELECT SYSDATE FROM DUAL", { { "SYSDATE", FieldType::DateTime } },
            { { QDateTime(QDate(2025, 6, 2), QTime(10, 0)) } });
        server.addResult("SYS_EXTRACT_UTC", { { "DATA_HORA_UTC", FieldType::String } },
            { { QStringLiteral("2025-06-02T13:00:00") } });
        // These statements change nothing in ctes; they only report one affected row. PRG #2672,
        // which stores the XML, is checked afterwards through the statement log.
        for (const char* bloco : { "PRG #2645", "PRG #2671", "PRG #2672", "PRG #2617",
                 "DELETE NORVA.CLAUSULA_IN", "INSERT INTO NORVA.CLAUSULA_IN" })
            server.addAffected(QString::fromLatin1(bloco), 1);
    }
    // The body runs before the members are destroyed, so the forms are freed while the server, the
    // component and the host they use still exist.
    ~CTeNativo() override { ui::application().freeOwned(); }

    // An unknown id gives an empty string, which differs from every letter the tests compare with.
    QString situacaoDe(int id) const
    {
        for (const CTe& c : ctes)
            if (c.id == id)
                return c.situacao;
        return {};
    }
    int numeroDe(int id) const
    {
        for (const CTe& c : ctes)
            if (c.id == id)
                return c.numero;
        return 0;
    }

    // Builds the listing afresh from ctes on each call. The values have to stand in the order of
    // the columns named below: the first CT-e gives 9301, company 3, series 1, number 500, "D",
    // and so on up to SEL.
    Answer linhas()
    {
        std::vector<std::vector<QVariant>> r;
        for (const CTe& c : ctes)
            r.push_back({ double(c.id), 3.0, 1, c.numero, c.situacao, 1, chaveCTe(c.numero),
                QStringLiteral("11222333000181"), 1 });
        return Answer::result({ { "ID_CTE", FieldType::Float }, { "CODIGO_EMPRESA", FieldType::Float },
                                  { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                                  { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                                  { "CHAVE_ACESSO", FieldType::String }, { "CNPJ", FieldType::String },
                                  { "SEL", FieldType::Integer } },
            r);
    }

    // The query names the CT-e by id but the reply is made for its number, so the id is translated
    // first: 9301 becomes 500.
    Answer tx2(Grupo grupo, double id) { return cte_nativo::respostaTx2(grupo, numeroDe(int(id))); }

    // The CT-e tab as gerenciarCTe leaves it, without showing the form.
    void abreAba() { f = cte_nativo::abreAbaCTe(); }

    // Reduces the component's log to bare operation names. An entry of the form
    // "CTe#1.AssinarCT(...)" loses everything up to the first dot and then everything from the
    // first parenthesis, leaving "AssinarCT". Entries of other components are skipped.
    QStringList operacoes() const
    {
        QStringList r;
        for (const QString& l : fiscal.operations())
            if (l.startsWith(QLatin1String("CTe#")))
                r << l.section(u'.', 1).section(u'(', 0, 0);
        return r;
    }

    // Text and colour have to match on the same line, and the text has to be the whole line. Needs
    // an open tab.
    bool linha(const QString& texto, ui::TColor cor) const
    {
        for (int i = 0; i < f->RichProgresso.LineCount(); ++i)
            if (f->RichProgresso.Line(i) == texto && f->RichProgresso.LineColor(i) == cor)
                return true;
        return false;
    }

    // Counts over the entire log, which also holds what opening the tab did, so callers compare a
    // count from before the click with one from after it.
    int conta(LogEntry::Kind tipo) const
    {
        int n = 0;
        for (const auto& e : server.log())
            n += e.kind == tipo ? 1 : 0;
        return n;
    }
};

// One CT-e at a time through the component: converted, signed and sent in that order for each; both
// authorised; 500's "-cte.xml" left by the component stored, 501 without one keeping its XML column.
TEST_F(CTeNativo, EachCTeIsConvertedSignedAndSentAndItsXmlFileStored)
{
    for (const CTe& c : ctes) {
        // The rule is tied to one access key, so each CT-e gets the reply that carries its own
        // key.
        auto& regra
            = fiscal.expect(QStringLiteral("CTe.EnviarCTSincrono"))
                  .where(QStringLiteral("key"), chaveCTe(c.numero))
                  .reply(fiscal.replies().sendSync(fiscal::DocumentKind::Cte, chaveCTe(c.numero), 100));
        // Only 500 gets a file, which makes the two paths differ: with it the XML is stored,
        // without it no store statement may appear.
        if (c.numero == 500)
            regra.writes(QStringLiteral("{key}-cte.xml"), QStringLiteral("<cteProc>500</cteProc>"));
    }
    abreAba();
    click(f->btnEnvia);
    // The order proves that one CT-e is finished before the next begins; work done in batches
    // would show GerarXMLporTX2 twice in a row.
    EXPECT_EQ(operacoes(),
        QStringList({ "GerarXMLporTX2", "AssinarCT", "EnviarCTSincrono", "GerarXMLporTX2", "AssinarCT",
            "EnviarCTSincrono" }));
    EXPECT_EQ(situacaoDe(9301), QStringLiteral("A"));
    EXPECT_EQ(situacaoDe(9302), QStringLiteral("A"));
    const auto xml = server.statements("PRG #2672");
    // One statement for two CT-e. Its parameters, the file's content and the id 9301, show that it
    // belongs to 500.
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_EQ(xml[0].params[0].value.toString(), QStringLiteral("<cteProc>500</cteProc>"));
    EXPECT_EQ(xml[0].params[1].value.toDouble(), 9301.0);
    const auto autorizada = server.statements("PRG #2613");
    ASSERT_EQ(autorizada.size(), 2u);
    EXPECT_EQ(autorizada[0].params[1].value.toString().size(), 15);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// A component failure in the transmission ends the whole send; nothing else goes out.
TEST_F(CTeNativo, AComponentFailureEndsTheSend)
{
    // No key condition is set, so the first CT-e sent is the one that meets the failure.
    fiscal.expect(QStringLiteral("CTe.EnviarCTSincrono")).fail(QStringLiteral("Tempo esgotado"));
    abreAba();
    click(f->btnEnvia);
    EXPECT_EQ(operacoes().filter(QStringLiteral("EnviarCTSincrono")).size(), 1);
    EXPECT_TRUE(linha(QStringLiteral("Tempo esgotado"), ui::clRed));
    // 9301 was marked "P" before the transmission and the authorising block never ran for it. 9302
    // still has its starting "D", so the loop stopped before touching it.
    EXPECT_EQ(situacaoDe(9301), QStringLiteral("P"));
    EXPECT_EQ(situacaoDe(9302), QStringLiteral("D"));
}

// The cancellation event: 135 committed as cancelled with its date and XML; 219 rolled back with
// its motive in red and no error raised.
TEST_F(CTeNativo, CancellationEventRegisteredOrRefusedWith219)
{
    const struct {
        int status;
        bool cancelada;
    } casos[] = { { 135, true }, { 219, false } };
    // Both cases run on the same fixture, so the SQL and component logs keep growing from one to
    // the next. The checks below therefore compare with counts taken in the same round.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.status);
        // Put back to "A" in each round, because the first one leaves the CT-e as "C".
        ctes = { { 9303, 502, QStringLiteral("A") } };
        fiscal::replies::EventResult evento;
        evento.key = chaveCTe(502);
        evento.type = QStringLiteral("110111");
        evento.status = caso.status;
        evento.motive = caso.status == 135 ? QStringLiteral("Evento registrado e vinculado a CT-e")
                                           : QStringLiteral("Rejeicao: CT-e nao consta na base");
        fiscal.expect(QStringLiteral("CTe.CancelarCTEvento"))
            .reply(fiscal.replies().event(fiscal::DocumentKind::Cte, evento));
        abreAba();
        host.expectMessage(
            QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes, ui::mtConfirmation);
        host.expectForm(QStringLiteral("TF_eDocNFeCancelamento"), [](ui::Form& form) {
            // The cast to a reference throws std::bad_cast if the form shown is of another class.
            auto& d = dynamic_cast<TF_eDocNFeCancelamento&>(form);
            fill(d.MemoJustificativaCancelamento, QStringLiteral("Frete lançado em duplicidade"));
            click(d.B_OK);
        });
        const int commits = conta(LogEntry::Kind::Commit);
        const int rollbacks = conta(LogEntry::Kind::Rollback);
        const size_t antes = server.statements("PRG #2678").size();
        click(f->btnCancela);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        // Keeps the last matching call, since in the second round the log still holds the first
        // round's event.
        fiscal::scripted::Call chamada;
        for (const auto& c : fiscal.log())
            if (c.operation == u"CancelarCTEvento")
                chamada = c;
        EXPECT_EQ(chamada.operation, QStringLiteral("CancelarCTEvento"));
        EXPECT_EQ(chamada.field(QStringLiteral("eventTime")), QStringLiteral("2025-06-02T10:00:00-03:00"));
        EXPECT_EQ(chamada.field(QStringLiteral("protocol")), QStringLiteral("135250000001234"));
        const auto cancelada = server.statements("PRG #2678");
        if (caso.cancelada) {
            // Stops the test here if the statement is absent, because back() on an empty list
            // would be undefined.
            ASSERT_EQ(cancelada.size(), antes + 1);
            EXPECT_TRUE(cancelada.back().params[0].value.toString().contains(QStringLiteral("retEventoCTe")));
            EXPECT_FALSE(cancelada.back().params[1].value.toString().isEmpty());
            // Both cancellation blocks have to carry the same value, although it sits at a
            // different position in each.
            EXPECT_EQ(server.statements("PRG #2675").back().params[3].value.toString(),
                cancelada.back().params[1].value.toString());
            EXPECT_GT(conta(LogEntry::Kind::Commit), commits);
            EXPECT_EQ(situacaoDe(9303), QStringLiteral("C"));
            EXPECT_TRUE(linha(QStringLiteral("Evento registrado e vinculado a CT-e"), ui::clGreen));
        } else {
            // In the second round antes is already 1, from the registered event, and has to stay
            // 1.
            EXPECT_EQ(cancelada.size(), antes);
            EXPECT_GT(conta(LogEntry::Kind::Rollback), rollbacks);
            // The handlers write to ctes at once and a rollback does not restore it, so the letter
            // shows the last situation block that ran: "P", with no cancellation after it.
            EXPECT_EQ(situacaoDe(9303), QStringLiteral("P"));
            EXPECT_TRUE(linha(QStringLiteral("Rejeicao: CT-e nao consta na base"), ui::clRed));
        }
        ui::application().freeOwned();
    }
}

// The mode goes to the component: FS-DA shows the motive group and asks for the motive.
TEST_F(CTeNativo, ModeChangeSetsTheComponentsMode)
{
    abreAba();
    // The item is looked up by its text, so the test does not depend on the position of the mode
    // in the list; indexOf gives -1 if the text is absent.
    f->comboModo.SetItemIndex(f->comboModo.Items().indexOf(QStringLiteral("FS-DA")));
    host.expectMessage(
        QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\nInforme o "
                       "Motivo da Contingência."),
        ui::mrOk, ui::mtInformation);
    f->alterarModoFacade();
    EXPECT_EQ(f->fcCTe->mode(), fiscal::CteMode::Fsda);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia.Visible());
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The status through the component; the refresh comes back with its timer only while the server's
// clock is not past the certificate's expiry.
TEST_F(CTeNativo, StatusArmsTheTimerOnlyWhileTheCertificateHolds)
{
    for (const bool valido : { true, false }) {
        SCOPED_TRACE(valido);
        // Against the clock's 10:00 on 2 June, the expired case ended ten hours and one minute
        // earlier, at 23:59 on 1 June.
        fiscal.state.certificateExpiry = valido ? QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                                                : QDateTime(QDate(2025, 6, 1), QTime(23, 59));
        abreAba();
        // Timer and button start opposite to what the valid case expects, so the checks can only
        // pass there if the call itself changed them.
        f->TimerAtualizaStatus.SetEnabled(false);
        f->btnAtualizaStatus.SetEnabled(true);
        f->atualizarStatusFacade();
        EXPECT_FALSE(f->btnAtualizaStatus.Enabled());
        EXPECT_EQ(f->TimerAtualizaStatus.Enabled(), valido);
        EXPECT_FALSE(operacoes().filter(QStringLiteral("StatusDoServico")).isEmpty());
        ui::application().freeOwned();
    }
}

} // namespace
