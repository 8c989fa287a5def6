/*
 * Runs the form's Supplier Pay steps against a scripted server and checks the package calls, the
 * database log and the coloured progress lines. The fixture's answers come from its own members:
 * the notes to analyse, the notes whose billing can be cancelled and the refusals per routine. The
 * handlers read those members when a call arrives, so a test may fill them after construction and
 * change them between calls.
 */
#include <map>
#include <set>

#include "edoc/native/tests/CenarioNativo.h"
#include "platform/core/ModuleError.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;

// The notes of customers whose credit Supplier Pay analyses, with what decides their billing.
struct NotaSupplier {
    // Field order matters to the tests' brace lists: { 7001 } takes the defaults below, while {
    // 7002, "P", 5, 0 } is an FS-DA note in processing whose analysis type does not send it.
    int id;
    QString situacao = QStringLiteral("A");
    int forma = 1;
    int enviaFSDA = 0;
};

// The constructor registers the answers before a test body runs, so they are in place by the time
// abreForm is called.
class SupplierPayNativo : public ::testing::Test, public CenarioNativo {
protected:
    std::vector<NotaSupplier> analisadas;
    std::set<int> cancelaveis;
    std::map<QString, std::set<int>> falha; // by routine: the notes it refuses
    // Holds "ROUTINE id" in call order, refused calls included.
    QStringList chamadas;

    SupplierPayNativo()
    {
        server.addResult("pkg_erro.MENSAGEM_PKG", { { "mensagem", FieldType::String } }, {});
        integracoes = [this](db::scripted::Call& c) {
            std::vector<std::vector<QVariant>> r;
            // The analysed notes go back in the order the test listed them and without filtering,
            // so leaving a note out of billing is up to the form.
            if (c.sql().contains(QStringLiteral("PRG #3061"))) {
                for (const NotaSupplier& n : analisadas)
                    r.push_back(
                        { n.id, QStringLiteral("NFe %1").arg(n.id), n.situacao, n.forma, n.enviaFSDA });
                return Answer::result(
                    { { "ID_NOTA_FISCAL", FieldType::Integer }, { "DOCUMENTO", FieldType::String },
                        { "SITUACAO", FieldType::String }, { "FORMA_EMISSAO", FieldType::Integer },
                        { "SUPPLIER_ENVIO_NFE_FSDA", FieldType::Integer } },
                    r);
            }
            // A row comes back only when the note asked about is in cancelaveis; for any other
            // query that gets here the result stays empty.
            if (c.sql().contains(QStringLiteral("PRG #3062"))
                && cancelaveis.count(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt()))
                r.push_back({ c.value(QStringLiteral("ID_NOTA_FISCAL")) });
            return Answer::result({ { "ID_NOTA_FISCAL", FieldType::Integer } }, r);
        };
        // Registers one handler per routine. Each captures the pointer to its name by value; it
        // points at a string literal, so it stays valid after the loop ends.
        for (const char* rotina :
            { "REVALIDARPREAUTORIZACAO", "ENVIARFATURAMENTO", "SOLICITARBOLETOS", "CANCELARFATURAMENTO" })
            server.addHandler(QStringLiteral("PKG_SUPPLIER_PAY\\.") + QString::fromLatin1(rotina),
                [this, rotina](db::scripted::Call& c) {
                    const int id = c.value(QStringLiteral("P_ID_NOTA_FISCAL")).toInt();
                    // Recorded before the refusal is decided, so chamadas also proves that a
                    // refused call was made.
                    chamadas << QStringLiteral("%1 %2").arg(QString::fromLatin1(rotina)).arg(id);
                    // Indexing the map creates an empty set for a routine without refusals, which
                    // then accepts every note.
                    if (falha[QString::fromLatin1(rotina)].count(id))
                        return Answer::failure(QStringLiteral("ORA-20010: crédito recusado"));
                    return Answer::affected(1);
                });
    }

    // The notes put back in processing, in order.
    std::vector<QVariant> emProcessamento()
    {
        // Collects the note parameter of every logged PRG #2181 statement, matching its name in
        // any letter case and keeping duplicates, so a note put back twice would show up twice.
        std::vector<QVariant> r;
        for (const auto& e : server.statements(QStringLiteral("PRG #2181")))
            for (const auto& p : e.params)
                if (p.name.compare(QStringLiteral("ID_NOTA_FISCAL"), Qt::CaseInsensitive) == 0)
                    r.push_back(p.value);
        return r;
    }
};

// Billing and slips go to the notes Supplier Pay invoices: authorised, and a contingency (FS-DA)
// note still in processing only when its analysis type sends FS-DA notes. A failed billing puts its
// note back in processing and the next note is billed; a failed slip request changes nothing.
TEST_F(SupplierPayNativo, BillingAndSlipsFollowTheFsdaRuleAndAFailureLeavesTheNoteInProcessing)
{
    // 7002 and 7003 differ only in the FS-DA flag, so only 7003 qualifies. 7005 has that flag at 0
    // too but is authorised, and 7006 is neither authorised nor in processing.
    analisadas = { { 7001 }, { 7002, QStringLiteral("P"), 5, 0 }, { 7003, QStringLiteral("P"), 5, 1 },
        { 7004 }, { 7005, QStringLiteral("A"), 5, 0 }, { 7006, QStringLiteral("D") } };
    falha[QStringLiteral("ENVIARFATURAMENTO")] = { 7004 };
    falha[QStringLiteral("SOLICITARBOLETOS")] = { 7001 };
    abreForm();
    f->supplierPayFaturamento();
    f->supplierPayBoletos();
    // 7005 after 7004 proves that billing went on past the refusal; 7004 among the slips proves
    // that its failed billing did not take it out of the second pass.
    EXPECT_EQ(chamadas,
        QStringList({ "ENVIARFATURAMENTO 7001", "ENVIARFATURAMENTO 7003", "ENVIARFATURAMENTO 7004",
            "ENVIARFATURAMENTO 7005", "SOLICITARBOLETOS 7001", "SOLICITARBOLETOS 7003",
            "SOLICITARBOLETOS 7004", "SOLICITARBOLETOS 7005" }));
    // Asserted rather than expected because the next check indexes the first element.
    ASSERT_EQ(emProcessamento().size(), 1u) << "only the failed billing";
    EXPECT_EQ(emProcessamento()[0].toDouble(), 7004.0);
    // The prefix "NFe 700" would match any of the six notes, so a count of 4 also rules out lines
    // for 7002 and 7006.
    EXPECT_EQ(
        linhas(ui::clBlack).filter(QStringLiteral("Supplier Pay - Enviando Faturamento ...NFe 700")).size(),
        4);
    // Four calls less one refusal in each pass leave three successes.
    EXPECT_EQ(linhas(ui::clGreen).filter(QStringLiteral("Supplier Pay - Faturamento OK")).size(), 3);
    EXPECT_EQ(linhas(ui::clGreen).filter(QStringLiteral("Supplier Pay - Boletos Ok")).size(), 3);
    const QStringList vermelhas = linhas(ui::clRed);
    ASSERT_EQ(vermelhas.size(), 2) << vermelhas.join(u'\n').toStdString();
    for (const QString& l : vermelhas) {
        EXPECT_TRUE(l.contains(QStringLiteral("crédito recusado"))) << l.toStdString();
    }
}

// On the load tab a refused pre-authorisation stops the send before any note's text is built.
TEST_F(SupplierPayNativo, ARefusedPreAuthorisationStopsTheLoadTabsSendBeforeAnyText)
{
    notas = { { 7001, chave(1) }, { 7002, chave(2) } };
    analisadas = { { 7001, QStringLiteral("D") }, { 7002, QStringLiteral("D") } };
    falha[QStringLiteral("REVALIDARPREAUTORIZACAO")] = { 7002 };
    abreForm();
    f->TabSheetRomaneio.SetTabVisible(true);
    f->integracoes.processarEnvioNFe(selecao());
    // 7001 was accepted and 7002 refused, so the stop comes from the second note's answer.
    EXPECT_EQ(chamadas, QStringList({ "REVALIDARPREAUTORIZACAO 7001", "REVALIDARPREAUTORIZACAO 7002" }));
    EXPECT_EQ(f->tx2, 0);
    EXPECT_TRUE(fiscal.operations().isEmpty()) << fiscal.operations().join(u'\n').toStdString();
    EXPECT_EQ(linhas(ui::clBlack).filter(QStringLiteral("Supplier Pay - Validando Pré-Autorizações...NFe")),
        QStringList({ "Supplier Pay - Validando Pré-Autorizações...NFe 7001",
            "Supplier Pay - Validando Pré-Autorizações...NFe 7002" }));
    // The whole green list is compared: one Ok for 7001, and nothing from later steps of the send.
    EXPECT_EQ(linhas(ui::clGreen), QStringList({ "Supplier Pay - Pré-Autorizações - Ok" }));
    EXPECT_TRUE(linhas(ui::clRed).join(u'\n').contains(QStringLiteral("crédito recusado")))
        << linhas(ui::clRed).join(u'\n').toStdString();
}

// The cancellation of a cancelled note's billing runs in a transaction of its own: a refusal is
// rolled back, the note goes back to processing and the error is raised; a note Supplier Pay did
// not bill is not sent.
TEST_F(SupplierPayNativo, TheCancellationIsOneTransactionAndARefusalIsRolledBack)
{
    const struct {
        bool cancelavel;
        bool recusa;
        QStringList eventos;
    } casos[] = {
        { true, false, { "START TRANSACTION", "CANCELARFATURAMENTO", "COMMIT" } },
        { true, true, { "START TRANSACTION", "CANCELARFATURAMENTO", "ROLLBACK", "PRG #2181" } },
        { false, false, {} },
    };
    abreForm();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.eventos.join(u' ').toStdString());
        // The form and the server are shared by the three cases, so the log and the progress text
        // are emptied to keep one case's events out of the next.
        server.clearLog();
        f->RichProgresso.Clear();
        cancelaveis = c.cancelavel ? std::set<int> { 7001 } : std::set<int> {};
        falha[QStringLiteral("CANCELARFATURAMENTO")] = c.recusa ? std::set<int> { 7001 } : std::set<int> {};
        // Stays empty when nothing is raised, which is what the first and third cases need.
        QString erro;
        try {
            f->supplierPayCancelamento(7001);
        } catch (const core::ModuleError& e) {
            erro = e.text();
        }
        EXPECT_EQ(erro.contains(QStringLiteral("crédito recusado")), c.recusa) << erro.toStdString();
        QStringList eventos;
        for (const auto& e : server.log()) {
            const QString l = e.line();
            // Reduces each log line to the first mark it contains, at most one event per line.
            // Lines of the PRG #3062 lookup are left out whatever mark they carry.
            for (const char* marca :
                { "PRG #2181", "CANCELARFATURAMENTO", "START TRANSACTION", "COMMIT", "ROLLBACK" })
                if (l.contains(QLatin1String(marca)) && !l.contains(QLatin1String("PRG #3062"))) {
                    eventos << QString::fromLatin1(marca);
                    break;
                }
        }
        // The order is part of the check: PRG #2181 must come after ROLLBACK, or the note's return
        // to processing would be undone with the rest.
        EXPECT_EQ(eventos, c.eventos);
        // The third case shows neither an error nor the green line, since nothing was sent.
        EXPECT_EQ(linhas(ui::clGreen).contains(QStringLiteral("Supplier Pay - Cancelamento Ok")),
            c.cancelavel && !c.recusa);
    }
}

} // namespace
