/*
 * Drives the SAT coupon operations of TF_eDoc (send, bring up to date, cancel) against a scripted
 * point-of-sale database and a fake manager that plays the SAT device. Several database handlers
 * read the fixture's members when a statement arrives, so a test sets its state in cupom, portaSat
 * or caixaFechado, opens the form with abre() and then calls the operation. The outcome is judged
 * by three traces: the lines and colours of the tape, the statements and commits in the log of
 * pdv, and the requests the device received. Device requests add up over a whole test, while
 * pdv.clearLog() restarts the database trace.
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

// Agrees with the settings the fixture serves: after the first twenty digits come the document
// model 59 and the SAT serial 900123 padded to nine digits, 000900123.
const std::string kChaveCFe = "35261211222333000181590009001230000012345678";

// A coupon of the point of sale whose SAT device is a second fake manager: the coupon's SAT
// settings and tag rows on the point of sale's database, the device's replies.
class CFeSat : public ::testing::Test, public test::CenarioNFCe {
protected:
    ui::ScriptedHost hostUi;
    test::ManagerFalso dispositivo;
    // Null until abre() creates it; linhasFita() and corDe() need it set. abre(false) leaves the
    // value as it was, so a test without a tape passes nullptr to the operation itself.
    ui::RichEdit* fita = nullptr;
    // Read by the PRG #2650 handler at each call: true answers FECHAMENTOS = 1, which stops a
    // cancellation before the device is asked.
    bool caixaFechado = false;
    QVariant cst900; // MAX(ID_CUPOM) of the items of code 900
    // Must stay declared after dispositivo, because members are initialised in declaration order
    // and this one asks it for its port. Clearing it gives a point of sale without device
    // settings.
    QString portaSat = QString::number(dispositivo.porta()); // SAT_PORTA of the point of sale

    CFeSat()
    {
        // A complaint of the scripted host becomes a non-fatal test failure, so the rest of the
        // test still runs and reports.
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        cupom.chave = QString::fromStdString(kChaveCFe);
        pdv.addHandler("INFORMADO_CLIENTE", [this](db::scripted::Call&) {
            const auto texto = [](const char* n) {
                return db::Column { QString::fromLatin1(n), FieldType::String };
            };
            // The row is matched to the twelve columns by position, so a new column needs its
            // value at the same place. portaSat is read when the query runs, which lets a test
            // clear it after construction.
            return Answer::result(
                { { "SEQUENCIAL_PDV", FieldType::Float }, texto("SAT_PORTA"), texto("SAT_IP"),
                    texto("SAT_SERIE"), texto("NFCE_IMPRESSORA"), texto("FORMA_IMPRESSAO"),
                    texto("SAT_DELIMITADOR"), texto("CNPJ_SOFTWARE_HOUSE"), texto("SAT_VERSAO"),
                    texto("SAT_ID_MODELO_DOCUMENTO"), texto("SAT_SIGN_AC"),
                    { "INFORMADO_CLIENTE", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { 3.0, portaSat, QStringLiteral("127.0.0.1"),
                    QStringLiteral("900123"), QStringLiteral("Caixa 1"), QStringLiteral("E"),
                    QStringLiteral("|"), QStringLiteral("16716114000172"), QStringLiteral("0.08"),
                    QStringLiteral("59"), QStringLiteral("SGR-SAT"), 0.0 } });
        });
        // Of the three tag queries this one returns a row; those for nItem_H02 and cMP_WA03
        // succeed with none, and the send is still expected to go through.
        pdv.addResult("versaoDadosEnt_A03",
            { { "versaoDadosEnt_A03", FieldType::String }, { "FIM", FieldType::String } },
            { { QStringLiteral("0.08"), QStringLiteral("#FIM TAGS#") } });
        pdv.addResult("nItem_H02", { { "nItem_H02", FieldType::String } }, {});
        pdv.addResult("cMP_WA03", { { "cMP_WA03", FieldType::String } }, {});
        pdv.addAffected("SET TXT2 = :TXT2", 1);
        // Gives the coupon a memory: the situation written here lands in cupom.situacao, and PRG
        // #2652 reads it back. The device's own SET SITUACAO = 'C' further down just reports one
        // row and leaves cupom.situacao alone.
        pdv.addHandler("SET SITUACAO = :SITUACAO,", [this](db::scripted::Call& c) {
            cupom.situacao = c.value(QStringLiteral("SITUACAO")).toString();
            return Answer::affected(1);
        });
        pdv.addAffected("SET SITUACAO = 'C'", 1);
        // A MAX over no rows still yields one row holding null, so the default, invalid cst900
        // stands for a coupon without items of that code.
        pdv.addHandler("PRG #2630", [this](db::scripted::Call&) {
            return Answer::result(
                { { "ID_CUPOM", FieldType::Float } }, std::vector<std::vector<QVariant>> { { cst900 } });
        });
        pdv.addResult("PRG #2620", { { "DATA", FieldType::DateTime } },
            { { QDateTime(QDate(2026, 12, 28), QTime(11, 5, 7)) } });
        pdv.addHandler("PRG #2650", [this](db::scripted::Call&) {
            return Answer::result({ { "FECHAMENTOS", FieldType::Float } },
                std::vector<std::vector<QVariant>> { { caixaFechado ? 1.0 : 0.0 } });
        });
        pdv.addHandler("PRG #2652", [this](db::scripted::Call&) {
            return Answer::result({ { "SITUACAO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { cupom.situacao } });
        });
        // The third field carries the outcome: 06000 lets the send succeed, while the failure test
        // puts 06001 there.
        dispositivo.responde(
            "/ManagerAPIWeb/nfce/envia", "000123|" + kChaveCFe + "|06000|Emitido com sucesso");
        dispositivo.responde("/ManagerAPIWeb/nfce/imprime", "Impressao enviada");
        autoriza();
    }
    // Runs before the members are destroyed, so the forms go while the fake device, the host and
    // the scripted database still exist.
    ~CFeSat() override { ui::application().freeOwned(); }

    // Sets the default answer of the device's consult. A later responde() for the same path
    // replaces it, which the tests for other device states rely on.
    void autoriza()
    {
        dispositivo.responde("/ManagerAPIWeb/nfce/consultaoffline",
            kChaveCFe + "|1|06000|0|2026-12-28|100000|1501|0|0|Autorizado o uso do CF-e");
    }
    // The form has to exist first, since the tape is created with f as its owner.
    void abre(bool comFita = true)
    {
        abreForm();
        if (comFita)
            fita = new ui::RichEdit(f, QStringLiteral("mmFita"));
    }
    QStringList linhasFita() const
    {
        QStringList r;
        for (int i = 0; i < fita->LineCount(); ++i)
            r << fita->Line(i);
        return r;
    }
    // The line (shown with the tape's indent of three blanks) and its colour.
    ui::TColor corDe(const QString& texto) const
    {
        // The exact match goes first so that an earlier line which merely ends with the same words
        // cannot win. The text may bring blanks of its own: "   Autorizado o uso da CFe" is looked
        // up with six leading blanks.
        for (int i = 0; i < fita->LineCount(); ++i)
            if (fita->Line(i) == QStringLiteral("   ") + texto)
                return fita->LineColor(i);
        // A text with line breaks of its own: the line that ends it.
        for (int i = 0; i < fita->LineCount(); ++i)
            if (fita->Line(i).endsWith(texto))
                return fita->LineColor(i);
        // A missing line fails the test here and prints the whole tape, so the black returned
        // afterwards cannot hide the miss even where black is the expected colour.
        ADD_FAILURE() << "sem a linha " << texto.toStdString() << "\n"
                      << linhasFita().join(u'\n').toStdString();
        return ui::clBlack;
    }
    // Counts the requests whose target begins with inicio, query string included; rfind from
    // position 0 can match at the start alone. The count covers the whole test, so a test with
    // several passes compares differences or running totals.
    int pedidos(const std::string& inicio) const
    {
        int n = 0;
        for (const auto& p : dispositivo.pedidos())
            n += p.alvo.rfind(inicio, 0) == 0;
        return n;
    }
    // Boils the database log down to four markers in the order they happened and drops other
    // statements, so a test can check that the cancellation, the device's "C" and the commit come
    // in sequence.
    QStringList eventos() const
    {
        QStringList r;
        for (const LogEntry& e : pdv.log())
            if (e.kind == LogEntry::Kind::Commit)
                r << QStringLiteral("COMMIT");
            else if (e.kind == LogEntry::Kind::Rollback)
                r << QStringLiteral("ROLLBACK");
            else if (e.kind == LogEntry::Kind::Statement && e.text.contains(QLatin1String("PRG #2615")))
                r << QStringLiteral("CANCELADA");
            else if (e.kind == LogEntry::Kind::Statement
                && e.text.contains(QLatin1String("SET SITUACAO = 'C'")))
                r << QStringLiteral("C DO SAT");
        return r;
    }
    // Code 1 is the normal mode and any other code is described as OFFLINE; the contingency reason
    // is filled in for both.
    static TFormaEmissao forma(int codigo)
    {
        TFormaEmissao f;
        f.codigo = static_cast<std::int16_t>(codigo);
        f.descricao = codigo == 1 ? QStringLiteral("Normal") : QStringLiteral("OFFLINE");
        f.MotivoContingencia = QStringLiteral("Sem internet");
        return f;
    }
};

TEST_F(CFeSat, AnAuthorisedSendGoesThroughProcessingAndLogsBetweenItsSeparators)
{
    abre();
    const TRetornoManager r = f->EnviarCFeSAT(cupom.id, fita, forma(1), TeCFE);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.chaveAcesso, QString::fromStdString(kChaveCFe));
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));
    EXPECT_EQ(pdv.statements(QStringLiteral("PRG #2613")).size(), 1u); // "P" first
    EXPECT_EQ(corDe(QStringLiteral("   Autorizado o uso da CFe")), ui::clGreen);
    const QStringList linhas = linhasFita();
    // Fatal on purpose: back() and at(size - 2) below need the lines to exist.
    ASSERT_GE(linhas.size(), 4);
    EXPECT_EQ(linhas.mid(0, 4),
        (QStringList { QStringLiteral("   "), QStringLiteral("   ") + QString(40, u'-'),
            QStringLiteral("   Início do Envio da CFe ao SAT"), QStringLiteral("    ") }));
    EXPECT_EQ(linhas.back(), QStringLiteral("   ") + QString(40, u'-'));
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("   Término do Envio da CFe ao SAT"));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + kChaveCFe), 1);
}

// A device failure is the outcome, never an error; without a tape the lines still reach the
// coupon's stored log.
TEST_F(CFeSat, ADeviceFailureIsLoggedInRedAndReturned)
{
    // Replaces the accepting reply of the constructor for both passes of the loop.
    dispositivo.responde("/ManagerAPIWeb/nfce/envia", "000123|" + kChaveCFe + "|06001|Rejeitado pelo SAT");
    for (const bool comFita : { true, false }) {
        SCOPED_TRACE(comFita ? "with tape" : "without tape");
        // Emptied for each pass, so the check without a tape cannot succeed on text stored by the
        // pass with one.
        cupom.logEnvio.clear();
        abre(comFita);
        TRetornoManager r;
        ASSERT_NO_THROW(r = f->EnviarCFeSAT(cupom.id, comFita ? fita : nullptr, forma(1), TeCFE));
        EXPECT_TRUE(r.descricaoRetorno.startsWith(
            QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r")))
            << r.descricaoRetorno.toStdString();
        EXPECT_TRUE(r.descricaoRetorno.contains(QStringLiteral("06001|Rejeitado pelo SAT")));
        if (comFita)
            EXPECT_EQ(corDe(QStringLiteral("06001|Rejeitado pelo SAT")), ui::clRed);
        else
            EXPECT_EQ(cupom.logEnvio, QString(40, u'-')); // the last line stored
        // The total over both passes stays at zero: a refused send is not followed by a consult.
        EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/consultaoffline"), 0);
    }
}

// A point of sale without the device's settings: the client's refusal reaches the caller, the
// send's closing lines still logged and the coupon left as it was.
TEST_F(CFeSat, ASendWithoutTheDevicesSettingsFailsBeforeTouchingTheCoupon)
{
    // An empty port is enough for the refusal, although the address and the serial are still
    // served.
    portaSat.clear();
    abre();
    try {
        f->EnviarCFeSAT(cupom.id, fita, forma(1), TeCFE);
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_EQ(e.text(),
            QStringLiteral("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de "
                           "PDV, aba SAT."));
    }
    // Just the closing lines are there: the refusal comes before the opening separator and the
    // "Início" line that a normal send writes.
    EXPECT_EQ(linhasFita(),
        (QStringList { QStringLiteral("    "), QStringLiteral("   Término do Envio da CFe ao SAT"),
            QStringLiteral("   ") + QString(40, u'-') }));
    EXPECT_EQ(cupom.situacao, QStringLiteral("D"));
    EXPECT_TRUE(dispositivo.pedidos().empty());
}

TEST(CFeSatCor, TheOutcomeColourFollowsTheSituationAndTheMode)
{
    // "A" is green in both modes. "R" and "C" are green in mode 9 but red in mode 1, and an empty
    // or "D" situation is red even in mode 9.
    const struct {
        const char* situacao;
        int modo;
        ui::TColor cor;
    } casos[] = {
        { "A", 1, ui::clGreen },
        { "A", 9, ui::clGreen },
        { "R", 1, ui::clRed },
        { "R", 9, ui::clGreen },
        { "C", 9, ui::clGreen },
        { "C", 1, ui::clRed },
        { "", 9, ui::clRed },
        { "D", 9, ui::clRed },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " " + std::to_string(c.modo));
        EXPECT_EQ(TF_eDoc::corRetornoCFe(QString::fromLatin1(c.situacao), c.modo), c.cor);
    }
}

// The three steps share one device, so the send count is a running total: 0 after the first, 1
// after the second and still 1 after the third.
TEST_F(CFeSat, BringingUpToDateAsksTheDeviceAndSendsOnlyWhatItDoesNotKnow)
{
    // Cancelled at the device: true, nothing sent.
    cupom.situacao = QStringLiteral("A");
    dispositivo.responde(
        "/ManagerAPIWeb/nfce/consultaoffline", kChaveCFe + "|1|07000|0|2026-12-28|100000|1501|0|0|Cancelado");
    abre();
    EXPECT_TRUE(f->ReenviarCFe(cupom.id, fita, forma(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(cupom.situacao, QStringLiteral("C"));
    // The form's open dataset must follow too, not just the stored coupon, or the screen would go
    // on showing "A".
    EXPECT_EQ(f->Q_NFCe.FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("C"));
    EXPECT_EQ(corDe(QStringLiteral("Atualização realizada!")), ui::clBlack);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/envia"), 0);

    // Unknown to the device and left in processing: back to typing, sent again, authorised.
    cupom.situacao = QStringLiteral("P");
    dispositivo.responde("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
    // Until the send arrives the consult finds nothing; from then on it answers "authorised". One
    // fixed reply could not serve both the consult that leads to the send and the state expected
    // after it.
    dispositivo.respondeDepois("/ManagerAPIWeb/nfce/envia", "/ManagerAPIWeb/nfce/consultaoffline",
        kChaveCFe + "|1|06000|0|2026-12-28|100000|1501|0|0|Autorizado o uso do CF-e");
    abre();
    // Restarts the database trace so that the count of PRG #2612 covers this call alone.
    pdv.clearLog();
    EXPECT_TRUE(f->ReenviarCFe(cupom.id, fita, forma(1), QStringLiteral("CAIXA1"), TeCFE));
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/envia"), 1);
    EXPECT_EQ(pdv.statements(QStringLiteral("PRG #2612")).size(), 1u);
    EXPECT_EQ(cupom.situacao, QStringLiteral("A"));

    // Any other failure of the device's consult reaches the caller.
    dispositivo.responde("/ManagerAPIWeb/nfce/consultaoffline", "EXCEPTION|EfcSat|Dispositivo ocupado");
    abre();
    // The "not found" text leads to a resend, but this failure is thrown on, and the unchanged
    // send count proves that no second coupon was sent.
    EXPECT_THROW(
        f->ReenviarCFe(cupom.id, fita, forma(1), QStringLiteral("CAIXA1"), TeCFE), core::ModuleError);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/envia"), 1);
}

// The caller's justification is stored, the device is sent only the key; the cancelled state and
// the device's "C" commit together. Without a tape the stored log still gets the lines.
TEST_F(CFeSat, AConfirmedCancellationStoresTheCallersJustificationAndCommits)
{
    cupom.situacao = QStringLiteral("A");
    dispositivo.responde("/ManagerAPIWeb/nfce/cancela", "000124|07000|Cupom cancelado");
    abre(false);
    // Done after the form is open, so eventos() starts with the cancellation itself.
    pdv.clearLog();
    f->CancelarCFe(cupom.id, cupom.chave, QStringLiteral("Cliente & desistiu"), nullptr,
        QStringLiteral("CAIXA1"), TeCFE);
    // The coupon is marked as cancelled first, then the device's "C" is written, and a single
    // commit closes both.
    EXPECT_EQ(eventos(),
        (QStringList { QStringLiteral("CANCELADA"), QStringLiteral("C DO SAT"), QStringLiteral("COMMIT") }));
    const auto cancelada = pdv.statements(QStringLiteral("PRG #2615"));
    ASSERT_EQ(cancelada.size(), 1u);
    EXPECT_TRUE(cancelada[0].line().contains(QLatin1String("Cliente & desistiu")))
        << cancelada[0].line().toStdString();
    std::vector<std::string> corpos;
    for (const auto& p : dispositivo.pedidos())
        if (p.alvo == "/ManagerAPIWeb/nfce/cancela")
            corpos.push_back(p.body);
    ASSERT_EQ(corpos.size(), 1u);
    // %3D is an encoded equals sign, so the whole body is the field chavenota with the key.
    // Comparing it in full shows that the justification stays out of the request.
    EXPECT_EQ(corpos[0], "chavenota%3D" + kChaveCFe);
    EXPECT_EQ(cupom.logEnvio, QString(40, u'-'));
    const auto logs = pdv.statements(QStringLiteral("PRG #2604"));
    // Searched over all the log statements because the message is not the last line stored; that
    // one is the separator checked above.
    bool registrado = false;
    for (const auto& l : logs)
        registrado = registrado || l.line().contains(QLatin1String("Evento Registrado e Vinculado a CFe!"));
    EXPECT_TRUE(registrado);
}

TEST_F(CFeSat, AnUnconfirmedOrRefusedCancellationLeavesTheCouponAuthorised)
{
    const struct {
        const char* nome;
        bool caixaFechado;
        // The text handed to corDe(), so the line that must appear in red for this case.
        QString fita;
        bool dialogo;
    } casos[] = {
        { "device refuses", false, QStringLiteral("07098: Prazo de cancelamento expirado"), false },
        { "till closed", true, QStringLiteral("   Fechamento de caixa já realizado."), true },
    };
    dispositivo.responde("/ManagerAPIWeb/nfce/cancela", "000124|07098|Prazo de cancelamento expirado");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        cupom.situacao = QStringLiteral("A");
        caixaFechado = c.caixaFechado;
        abre();
        pdv.clearLog();
        // The device keeps the requests of the earlier case, so each case is measured as a
        // difference from here.
        const int antes = pedidos("/ManagerAPIWeb/nfce/cancela");
        if (c.dialogo) {
            hostUi.expectMessage(
                QStringLiteral(
                    "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."),
                ui::mrOk, ui::mtError);
            // A closed till shows a dialog and aborts the operation, whereas a refusal by the
            // device returns normally and shows up on the tape.
            EXPECT_THROW(f->CancelarCFe(cupom.id, cupom.chave, QStringLiteral("Desistiu"), fita,
                             QStringLiteral("CAIXA1"), TeCFE),
                ui::Abort);
        } else {
            f->CancelarCFe(
                cupom.id, cupom.chave, QStringLiteral("Desistiu"), fita, QStringLiteral("CAIXA1"), TeCFE);
        }
        EXPECT_FALSE(eventos().contains(QStringLiteral("COMMIT")));
        // With the till open the coupon is marked before the device answers, so a refusal has to
        // undo it: the trace holds CANCELADA and ends in ROLLBACK. With the till closed the mark
        // is not made at all.
        EXPECT_EQ(eventos().contains(QStringLiteral("CANCELADA")), !c.caixaFechado);
        if (!c.caixaFechado) {
            EXPECT_EQ(eventos().last(), QStringLiteral("ROLLBACK"));
        }
        // For the device's refusal the tape shows code and message joined by a colon:
        // "000124|07098|Prazo..." becomes "07098: Prazo...".
        EXPECT_EQ(corDe(c.fita), ui::clRed);
        EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/cancela") - antes, c.caixaFechado ? 0 : 1);
        hostUi.verify();
    }
}

TEST_F(CFeSat, OnlyAnAuthorisedCouponIsCancelled)
{
    cupom.situacao = QStringLiteral("P");
    abre();
    hostUi.expectMessage(
        QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
        ui::mrOk, ui::mtWarning);
    // A wrong situation gives a warning and a plain return, with no Abort; neither the
    // cancellation statement nor a device request follows.
    f->CancelarCFe(cupom.id, cupom.chave, QStringLiteral("Desistiu"), fita, QStringLiteral("CAIXA1"), TeCFE);
    EXPECT_EQ(pdv.statements(QStringLiteral("PRG #2615")).size(), 0u);
    EXPECT_EQ(pedidos("/ManagerAPIWeb/nfce/cancela"), 0);
}

} // namespace
