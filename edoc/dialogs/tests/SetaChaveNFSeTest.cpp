/*
 * Checks the dialog that writes an NFS-e key into the rejected record of an RPS. The dialog's own
 * database is attached to one scripted server and the module's database to another, so the updates
 * are looked for in the first. Most cases go through aplica, which scripts the modal session
 * before opening it; the configuration case calls the click handler directly so that the exception
 * reaches the test. The clock and the protocol code are fixed because both end up in the value
 * written.
 */
#include "edoc/dialogs/SetaChaveNFSe.h"

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using ui::person::click;
using ui::person::fill;

// The manager server's database as a scripted server of its own beside the module's, the protocol
// code in the settings.
class SetaChaveNFSe : public ::testing::Test {
protected:
    db::scripted::Server edoc;
    db::scripted::Connection conexao { edoc };
    db::scripted::Server modulo;
    db::scripted::Connection conexaoModulo { modulo };
    db::Database dataBase { QString::fromLatin1(kDataBase) };
    ui::ScriptedHost host;
    // The date shows up twice in the expected values, in the middle of the protocol and as the
    // authorisation date; the time of 9:30 does not appear in the protocol, which carries
    // 00:00:00.
    ui::FixedClock relogio { QDateTime(QDate(2026, 12, 28), QTime(9, 30)) };
    // Rows the update reports as changed. Zero plays an RPS without a rejected NFS-e; the handler
    // reads it at each call, so a test may change it midway.
    int linhasRejeitadas = 1;

    SetaChaveNFSe()
    {
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
        // An environment variable belongs to the whole process, so the destructor removes it
        // again. That also cleans up after the test that overwrites it.
        qputenv("NORVA_NFSE_CODIGO_PROTOCOLO", "1234567");
        dataBase.Attach(conexaoModulo);
        // The audit is on: the log row is written once a list form exists (not here).
        modulo.addResult("SELECT ativa_log_auditoria FROM NORVA.CONFIG_NORVA",
            { { "ativa_log_auditoria", db::FieldType::Float } }, { { 0.0 } });
        modulo.addResult(
            "^SELECT USER FROM DUAL", { { "USER", db::FieldType::String } }, { { QStringLiteral("CAIXA") } });
        edoc.addHandler("UPDATE \"TfcNFSe\"",
            [this](db::scripted::Call&) { return db::scripted::Answer::affected(linhasRejeitadas); });
    }
    ~SetaChaveNFSe() override { qunsetenv("NORVA_NFSE_CODIGO_PROTOCOLO"); }

    // Types the key into the dialog shown for the RPS and presses OK, answering `mensagem`; the
    // dialog's result, or mrNone when it stayed open.
    int aplica(const QString& chave, const QString& rps, const QString& mensagem)
    {
        TF_eDocSetaChaveNFSe f(nullptr);
        f.Database1.Attach(conexao);
        f.edNFSe.SetText(rps);
        bool ficouAberto = false;
        // The script has to be registered before ShowModal, which runs it while the form is open.
        // Capturing locals by reference works because the lambda is finished when ShowModal
        // returns.
        host.expectForm(QStringLiteral("TF_eDocSetaChaveNFSe"), [&](ui::Form&) {
            fill(f.edChave, chave);
            host.expectMessage(mensagem, ui::mrOk);
            click(f.B_OK);
            // Recorded before the result is overwritten: a refused key leaves mrNone, and the form
            // must then be cancelled by hand or the modal session would not end. The flag lets the
            // caller still see mrNone instead of mrCancel.
            ficouAberto = f.ModalResult() == ui::mrNone;
            if (ficouAberto)
                f.SetModalResult(ui::mrCancel);
        });
        const int resultado = f.ShowModal();
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        return ficouAberto ? int(ui::mrNone) : resultado;
    }
};

TEST_F(SetaChaveNFSe, WritesTheKeyWithBoundValuesIntoTheRejectedNfseOfTheRps)
{
    EXPECT_EQ(
        aplica(QStringLiteral("abcd-xyzw"), QStringLiteral("1520"), QStringLiteral("Ok, chave aplicada!")),
        ui::mrOk);
    const auto updates = edoc.statements("UPDATE");
    ASSERT_EQ(updates.size(), 1u);
    QStringList valores;
    // Date values are cut to their day before the comparison, so the time part of dtautorizacao is
    // not checked.
    for (const auto& p : updates[0].params)
        valores << p.name + u'='
                + (p.value.typeId() == QMetaType::QDateTime ? p.value.toDate().toString(Qt::ISODate)
                                                            : p.value.toString());
    // The typed abcd-xyzw is stored in capitals and joined with the date, a 1 and the configured
    // code. The RPS number 1520 fills both nnota and nrps, and the last value limits the update to
    // rejected records.
    EXPECT_EQ(valores,
        QStringList({ "nprotocolo=ABCD-XYZW_28/12/2026 00:00:00_1_1234567", "dtautorizacao=2026-12-28",
            "nnota=1520", "codverificacao=", "situacao=ENVIADA", "nrps=1520", "rejeitada=REJEITADA" }));
}

TEST_F(SetaChaveNFSe, RefusesAShortKeyAMissingRpsAndARpsWithNoRejectedNfse)
{
    // Seven characters are refused, while the nine of ABCD-XYZW pass in the other cases. A missing
    // RPS gives the same message as a short key.
    EXPECT_EQ(aplica(QStringLiteral("ABCD-XY"), QStringLiteral("1520"), QStringLiteral("Informe a chave!")),
        ui::mrNone);
    EXPECT_EQ(aplica(QStringLiteral("ABCD-XYZW"), QString(), QStringLiteral("Informe a chave!")), ui::mrNone);
    EXPECT_TRUE(edoc.statements("UPDATE").empty());

    // Here the update is sent but changes nothing, so the dialog must report it and stay open
    // instead of announcing success.
    linhasRejeitadas = 0;
    EXPECT_EQ(aplica(QStringLiteral("ABCD-XYZW"), QStringLiteral("1520"),
                  QStringLiteral("Nenhuma NFS-e rejeitada do RPS 1520 foi encontrada no gerenciador: a chave "
                                 "não foi aplicada.")),
        ui::mrNone);
}

TEST_F(SetaChaveNFSe, AnInstallationWithoutTheProtocolCodeIsRefusedBeforeAnyWrite)
{
    // Replaces the seven-digit code from the fixture with a three-digit one, which the dialog must
    // reject.
    qputenv("NORVA_NFSE_CODIGO_PROTOCOLO", "123");
    TF_eDocSetaChaveNFSe f(nullptr);
    f.Database1.Attach(conexao);
    f.edNFSe.SetText(QStringLiteral("1520"));
    fill(f.edChave, QStringLiteral("ABCD-XYZW"));
    // The RPS and key are both valid, so the configured code is the one thing left to refuse. The
    // exception must come before the update, and the form keeps mrNone.
    EXPECT_THROW(f.B_OKClick(&f.B_OK), core::ModuleError);
    EXPECT_TRUE(edoc.statements("UPDATE").empty());
    EXPECT_EQ(f.ModalResult(), ui::mrNone);
}

} // namespace
