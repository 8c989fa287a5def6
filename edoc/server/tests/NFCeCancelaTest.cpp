/*
 * Drives the form's cancellation and number disablement against a scripted manager and a scripted
 * point-of-sale database, then reads back the requests, the tape and the transaction log. The
 * fixture's handlers look at its members when a statement arrives, so a test first sets the
 * coupon, the till and the manager's answers, then opens the form with abre() and calls it. The
 * tape shows what the operator sees, and eventos() shows what was committed or rolled back. The
 * status parser is tested apart, without form or database.
 */
#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using db::scripted::LogEntry;
using test::chaveNFCe;

class CancelaNFCe : public ::testing::Test, public test::CenarioNFCe {
protected:
    ui::ScriptedHost hostUi;
    ui::RichEdit* fita = nullptr;
    // Read by the "PRG #2650" handler at call time: true answers a count of 1, false a count of 0,
    // so a test may change it between cases without registering the handler again.
    bool caixaFechado = false;
    // The PROTOCOLO value bound by the latest "PRG #2651"; it stays invalid while that statement
    // has not run.
    QVariant protocoloGravado;

    CancelaNFCe()
    {
        // A failure reported by the scripted host becomes a non-fatal test failure, so the test
        // body still runs on to its own checks.
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // The same instant as in the consult lines of the tests below, so the date expected in
        // "PRG #2615" is 28/12/2026 11:05:07 whichever of the two supplies it.
        pdv.addResult("PRG #2620", { { "DATA", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(11, 5, 7)) } });
        pdv.addHandler("PRG #2650", [this](db::scripted::Call&) {
            return Answer::result({ { "FECHAMENTOS", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { caixaFechado ? 1.0 : 0.0 } });
        });
        pdv.addHandler("PRG #2651", [this](db::scripted::Call& c) {
            protocoloGravado = c.value(QStringLiteral("PROTOCOLO"));
            return Answer::affected(1);
        });
        // Answers from cupom as it stands at that moment, so a situation changed after the
        // constructor is the one the form reads.
        pdv.addHandler("PRG #2652", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SITUACAO", FieldType::String }, { "CHAVE_ACESSO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { cupom.situacao, cupom.chave } });
        });
    }
    // The destructor body runs before the members and the scenario base are destroyed, so what the
    // application owns is freed while the host and the databases still exist.
    ~CancelaNFCe() override { ui::application().freeOwned(); }

    // The form comes first because the tape takes it as its owner. Calling this again gives an
    // empty tape, so the lines of an earlier case cannot satisfy a later one.
    void abre()
    {
        abreForm();
        fita = new ui::RichEdit(f, QStringLiteral("mmFita"));
    }
    // Adds the indent itself: "   Evento" with its own three blanks is looked up with six. A miss
    // already records a failure with the whole tape, so this cannot be used to assert that a line
    // is absent.
    bool naFita(const QString& texto) const
    {
        QStringList linhas;
        for (int i = 0; i < fita->LineCount(); ++i)
            linhas << fita->Line(i);
        // Every line of the tape carries its indent of three blanks.
        if (linhas.contains(QStringLiteral("   ") + texto))
            return true;
        ADD_FAILURE() << linhas.join(u'\n').toStdString();
        return false;
    }
    // The transaction events of the point of sale's database, in order.
    QStringList eventos() const
    {
        QStringList r;
        // Statements are recognised by their tag, and those without one of the two tags are
        // skipped; a start of transaction is not listed either.
        for (const LogEntry& e : pdv.log())
            if (e.kind == LogEntry::Kind::Commit)
                r << QStringLiteral("COMMIT");
            else if (e.kind == LogEntry::Kind::Rollback)
                r << QStringLiteral("ROLLBACK");
            else if (e.kind == LogEntry::Kind::Statement && e.text.contains(QLatin1String("PRG #2615")))
                r << QStringLiteral("CANCELADA");
            else if (e.kind == LogEntry::Kind::Statement && e.text.contains(QLatin1String("PRG #2651")))
                r << QStringLiteral("PROTOCOLO");
        return r;
    }
};

TEST_F(CancelaNFCe, ConfirmedCancellationCommitsStateAndProtocolTogether)
{
    cupom.situacao = QStringLiteral("A");
    manager.responde("/ManagerAPIWeb/nfce/cancela", "135260000011111|135|Evento registrado e vinculado");
    // Two protocols travel in this line: 135260000099999 in front and 135260000011111 in the last
    // filled field. The stored one must be the latter.
    consultaResponde("135260000099999|" + chaveNFCe().toStdString()
        + "|135|Cancelada|CANCELADA|Não|||28/12/2026 11:05:07|123|1|135260000011111|");
    abre();
    // Cleared after opening, so eventos() sees the cancellation's own work and not what opening
    // the form ran.
    pdv.clearLog();
    f->CancelarNFCe(cupom.id, cupom.chave, QStringLiteral("Cliente desistiu & levou=nada"), fita,
        QStringLiteral("CAIXA1"), teNFCE);
    // The whole list is compared: a commit between the state and the protocol, or a second one at
    // the end, would fail here.
    EXPECT_EQ(eventos(),
        (QStringList { QStringLiteral("CANCELADA"), QStringLiteral("PROTOCOLO"), QStringLiteral("COMMIT") }));
    EXPECT_EQ(protocoloGravado.toString(), QStringLiteral("135260000011111"));
    EXPECT_TRUE(naFita(QStringLiteral("   Evento Registrado e Vinculado a NFCe!")));
    const auto corpo = postados("/ManagerAPIWeb/nfce/cancela");
    ASSERT_EQ(corpo.size(), 1u);
    // The reason is form-encoded, blank to "+", "&" to %26 and "=" to %3D; left raw, its "&" would
    // end the field after "desistiu".
    EXPECT_NE(corpo[0].find("Justificativa=Cliente+desistiu+%26+levou%3Dnada"), std::string::npos)
        << corpo[0];
    EXPECT_NE(corpo[0].find("ChaveNota=" + chaveNFCe().toStdString()), std::string::npos);
    const auto cancelada = pdv.statements(QStringLiteral("PRG #2615"));
    ASSERT_EQ(cancelada.size(), 1u);
    EXPECT_EQ(cancelada[0].line().contains(QLatin1String("28/12/2026 11:05:07")), true);
}

// A manager whose consult leaves the cancellation's protocol out: the request's protocol is stored.
TEST_F(CancelaNFCe, ConfirmedCancellationKeepsTheRequestsProtocolWhenTheConsultHasNone)
{
    cupom.situacao = QStringLiteral("A");
    manager.responde("/ManagerAPIWeb/nfce/cancela", "135260000022222|135|Evento registrado e vinculado");
    // The field after the "1" is empty here. The stored value must then be 135260000022222 from
    // the request, not the 135260000099999 at the head of this line.
    consultaResponde("135260000099999|" + chaveNFCe().toStdString()
        + "|135|Cancelada|CANCELADA|Não|||28/12/2026 11:05:07|123|1||");
    abre();
    f->CancelarNFCe(cupom.id, cupom.chave, QStringLiteral("Cliente desistiu da compra"), fita,
        QStringLiteral("CAIXA1"), teNFCE);
    EXPECT_EQ(protocoloGravado.toString(), QStringLiteral("135260000022222"));
}

TEST_F(CancelaNFCe, UnconfirmedOrRefusedCancellationLeavesTheCouponAuthorised)
{
    struct Caso {
        const char* nome;
        bool caixaFechado;
        std::string consulta; // the situation the manager still reports
        QString fita; // the red line
        // True when the refusal comes as a message box followed by ui::Abort, before any request;
        // false when the call returns normally and just the tape tells.
        bool dialogo;
    };
    const Caso casos[] = {
        { "consult still authorised", false, "AUTORIZADA",
            QStringLiteral("   Rejeicao: prazo de cancelamento superado"), false },
        { "till closed", true, "AUTORIZADA", QStringLiteral("   Fechamento de caixa já realizado."), true },
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom = {};
        cupom.situacao = QStringLiteral("A");
        caixaFechado = c.caixaFechado;
        // An empty first field: this refusal brings no protocol.
        manager.responde("/ManagerAPIWeb/nfce/cancela", "|501|Rejeicao: prazo de cancelamento superado");
        consultaResponde(linhaConsulta(QString::fromStdString(c.consulta)));
        abre();
        pdv.clearLog();
        // The manager keeps the requests of earlier cases, so the count before the call is the
        // base for comparison.
        const auto pedidosAntes = postados("/ManagerAPIWeb/nfce/cancela").size();
        if (c.dialogo) {
            hostUi.expectMessage(
                QStringLiteral(
                    "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."),
                ui::mrOk, ui::mtError);
            EXPECT_THROW(f->CancelarNFCe(cupom.id, cupom.chave, QStringLiteral("Desistência"), fita,
                             QStringLiteral("CAIXA1"), teNFCE),
                ui::Abort);
            EXPECT_EQ(postados("/ManagerAPIWeb/nfce/cancela").size(), pedidosAntes);
        } else {
            f->CancelarNFCe(
                cupom.id, cupom.chave, QStringLiteral("Desistência"), fita, QStringLiteral("CAIXA1"), teNFCE);
        }
        EXPECT_TRUE(naFita(c.fita));
        EXPECT_FALSE(eventos().contains(QStringLiteral("COMMIT")));
        EXPECT_FALSE(eventos().contains(QStringLiteral("PROTOCOLO")));
        // The state may or may not have been written before the refusal is known. If it was, a
        // rollback has to be the last event.
        if (eventos().contains(QStringLiteral("CANCELADA"))) {
            EXPECT_EQ(eventos().last(), QStringLiteral("ROLLBACK"));
        }
        hostUi.verify();
    }
}

TEST_F(CancelaNFCe, OnlyAnAuthorisedCouponIsCancelled)
{
    cupom.situacao = QStringLiteral("D");
    abre();
    hostUi.expectMessage(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor "
                                        "eletrônica na situação \"Autorizada\"!"),
        ui::mrOk, ui::mtWarning);
    // Refused with a warning but without an exception: the call returns, and neither the manager
    // nor the coupon's state is touched.
    f->CancelarNFCe(cupom.id, cupom.chave, QStringLiteral("x"), fita, QStringLiteral("CAIXA1"), teNFCE);
    EXPECT_TRUE(postados("/ManagerAPIWeb/nfce/cancela").empty());
    EXPECT_TRUE(pdv.statements(QStringLiteral("PRG #2615")).empty());
}

TEST_F(CancelaNFCe, DisablementRaisesRejectionsOnlyWhenAsked)
{
    abre();
    manager.responde("/ManagerAPIWeb/nfce/inutiliza", "|102|Inutilizacao de numero homologado");
    // The boolean argument decides how the answer comes back: false returns it split into code and
    // text, with the raw line kept in retorno_completo; true raises its text as a ModuleError,
    // even for this same code 102.
    const TRetornoManager r = f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("20"), QStringLiteral("Falha & salto"), false, teNFCE);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Inutilizacao de numero homologado"));
    EXPECT_EQ(r.retorno_completo, QStringLiteral("|102|Inutilizacao de numero homologado"));
    try {
        f->InutilizarNFCe(QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("20"),
            QStringLiteral("Falha & salto"), true, teNFCE);
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Inutilizacao de numero homologado"));
    }
    const auto corpo = postados("/ManagerAPIWeb/nfce/inutiliza");
    ASSERT_FALSE(corpo.empty());
    // The two-digit year is not among the arguments; the form adds it.
    EXPECT_NE(corpo[0].find("Ano=26"), std::string::npos) << corpo[0];
    EXPECT_NE(corpo[0].find("NFIni=10"), std::string::npos);
    EXPECT_NE(corpo[0].find("Justificativa=Falha+%26+salto"), std::string::npos);
}

TEST(StatusNFCe, ParserReadsTheModeWordInAnyCase)
{
    const auto status = [](const char* modo) {
        return TF_eDoc::ValidarStatusNFCe(QStringLiteral("[Status]\r\nAMBIENTE=Homologacao|MODOATUAL=")
            + QString::fromLatin1(modo)
            + QStringLiteral("|NORMAL=1;SCAN=0001Inativo|NORMAL=0001Em operação|[Estatística]x=1"));
    };
    struct Caso {
        const char* modo;
        int esperado;
    };
    // "FS" and "FSDA" share mode 1, and an unknown word such as "OUTRO" falls back to 0, the same
    // as "Normal".
    for (const Caso c : { Caso { "Normal", 0 }, Caso { "NORMAL", 0 }, Caso { "FSDA", 1 }, Caso { "FS", 1 },
             Caso { "DPEC", 2 }, Caso { "SCAN", 3 }, Caso { "OUTRO", 0 } }) {
        SCOPED_TRACE(c.modo);
        EXPECT_EQ(status(c.modo).Modo, c.esperado);
    }
    // Traced through the text above: "SCAN=0001Inativo" gives "Inativo" and "NORMAL=0001Em
    // operação" gives "Em operação", without the four digits. The earlier "NORMAL=1" and the
    // "[Estatística]" part must not leak into either.
    const TStatusNFCe s = status("FSDA");
    EXPECT_EQ(s.Ambiente, QStringLiteral("Homologacao"));
    EXPECT_EQ(s.SitScan, QStringLiteral("Inativo"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("Em operação"));
}

} // namespace
