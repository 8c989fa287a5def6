// The manager's NF-e mode set from the point of sale: the word and its encoding on the manager's
// address, the success only for a change the manager took.

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioNFCe.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

// The fixture builds the scenario base first and `hostUi` after it, so the scripted host exists
// before a test body opens the form.
class ModoNFeParametros : public ::testing::Test, public test::CenarioNFCe {
protected:
    ui::ScriptedHost hostUi;
    ModoNFeParametros()
    {
        // A failure reported by the host is recorded without ending the test, so the checks after
        // it still run.
        hostUi.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    // This body runs before `hostUi` and the scenario base are destroyed, so what the application
    // owns is freed while both still exist.
    ~ModoNFeParametros() override { ui::application().freeOwned(); }
};

TEST_F(ModoNFeParametros, ModeWordIsEncodedAndOnlyATakenChangeIsASuccess)
{
    // The keys are prefixes of path and query. FS-DA loses its hyphen on the address, while SVC-AN
    // keeps it.
    for (const char* alvo : { "/ManagerAPIWeb/nfe/modo?Modo=FSDA", "/ManagerAPIWeb/nfe/modo?Modo=SVC-AN",
             "/ManagerAPIWeb/nfe/modo?Modo=Normal" })
        manager.responde(alvo, "OK");
    abreForm();
    const struct {
        const char* modo;
        const char* alvo;
        const char* mensagem;
    } casos[] = {
        { "FS-DA", "/ManagerAPIWeb/nfe/modo?Modo=FSDA",
            "Modo de Emissão alterado com sucesso para Contingência FS-DA\n" },
        { "SVC-AN", "/ManagerAPIWeb/nfe/modo?Modo=SVC-AN",
            "Modo de Emissão alterado com sucesso para Contingência SVC-AN\n" },
        { "Normal", "/ManagerAPIWeb/nfe/modo?Modo=Normal",
            "Modo de Emissão alterado com sucesso para Normal" },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        // The message is scripted before the call that raises it. `verify` then runs inside the
        // loop, so a missing message is reported under its own mode.
        hostUi.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtInformation);
        f->AlterarModoNFeParametros(QString::fromUtf8(c.modo));
        hostUi.verify();
        // The fake answers by prefix, so an address with extra text after the mode would still get
        // "OK". Comparing the whole last target catches that.
        EXPECT_EQ(manager.alvos().back(), c.alvo);
    }

    const auto antes = manager.alvos().size();
    f->AlterarModoNFeParametros(QString());
    EXPECT_EQ(manager.alvos().size(), antes) << "an empty mode asks nothing";

    // This refusal arrives as an ordinary HTTP reply and not through `falha`, so the error must be
    // recognised from the body. The message quotes that body after its own first line.
    manager.responde("/ManagerAPIWeb/nfe/modo?Modo=EPEC", "EXCEPTION Modo EPEC não habilitado para a UF");
    hostUi.expectMessage(
        QStringLiteral("Problemas ao alterar Modo!\n EXCEPTION Modo EPEC não habilitado para a UF"), ui::mrOk,
        ui::mtError);
    f->AlterarModoNFeParametros(QStringLiteral("EPEC"));
    hostUi.verify();
}

// The status reply read by its keys: the sample of the manager in full; a reply without one of its
// keys keeps what it read and writes the reply in red on the tape as unreadable.
TEST_F(ModoNFeParametros, StatusReplyMissingAKeyKeepsWhatItReadAndSaysSo)
{
    // Thirteen digits stand before each service text, matching the thirteen characters the reader
    // skips after a key. The mode SCAN reads as 3.
    const char* completo = "AMBIENTE=Produção|MODOATUAL=SCAN|SCAN=0123456789012Serviço SCAN "
                           "ativo|NORMAL=0123456789012Serviço SEFAZ paralisado[Estatística]";
    // Only the SCAN key is left out. DPEC would otherwise read as 2, so the 0 expected below shows
    // that the mode was not taken.
    const char* semScan = "AMBIENTE=Homologação|MODOATUAL=DPEC|\r\nNORMAL=0123456789012Ok[Estatística]";
    abreForm();
    ui::RichEdit fita(f, QStringLiteral("fita"));
    manager.responde("/ManagerAPIWeb/nfe/status", completo);
    TStatusNFCe s = f->ConsultarStatusNFe(&fita);
    EXPECT_EQ(s.Ambiente, QStringLiteral("Produção"));
    EXPECT_EQ(s.Modo, 3);
    EXPECT_EQ(s.SitScan, QStringLiteral("Serviço SCAN ativo"));
    EXPECT_EQ(s.SitSefaz, QStringLiteral("Serviço SEFAZ paralisado"));
    for (int i = 0; i < fita.LineCount(); ++i)
        EXPECT_NE(fita.LineColor(i), ui::clRed) << fita.Line(i).toStdString();

    // The colour scan below covers the whole tape, so lines of the first reply must go first.
    fita.Clear();
    // The same key replaces the earlier reply, so the second query sees only this one.
    manager.responde("/ManagerAPIWeb/nfe/status", semScan);
    s = f->ConsultarStatusNFe(&fita);
    EXPECT_EQ(s.Ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(s.Modo, 0) << "the mode's end is the missing key";
    EXPECT_EQ(s.SitScan, QString());
    QStringList vermelhas;
    for (int i = 0; i < fita.LineCount(); ++i)
        if (fita.LineColor(i) == ui::clRed)
            vermelhas << fita.Line(i).trimmed();
    // One red line is expected, holding the whole reply with its line break turned into a single
    // space.
    EXPECT_EQ(vermelhas,
        QStringList {
            "status ilegível: AMBIENTE=Homologação|MODOATUAL=DPEC| NORMAL=0123456789012Ok[Estatística]" });
}

} // namespace
