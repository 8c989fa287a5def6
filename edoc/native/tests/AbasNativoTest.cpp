#include "edoc/native/tests/CenarioAbasNativo.h"
#include "platform/ui/ScriptedHost.h"

namespace {

using namespace abas_nativo;

class AbasNativo : public ::testing::Test, public CenarioAbasNativo {
protected:
    ui::ScriptedHost host;
    AbasNativo()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    QStringList statusPedidos(const char* componente) const
    {
        QStringList r;
        for (const QString& l : fiscal.operations())
            if (l.startsWith(QString::fromLatin1(componente))
                && l.contains(QLatin1String(".StatusDoServico(")))
                r << l;
        return r;
    }
};

// The load tab without a manager: the NF-e component's modes and status, its environment, the
// load's closed manifests on the MDF-e tab; afterwards only key 14 is deleted, the lists stay open,
// and the NF-e modes are listed again.
TEST_F(AbasNativo, TheLoadTabTakesTheNFeComponentsModesAndTheLoadsClosedManifests)
{
    viagemDoRomaneio = { { 900, 40 } };
    romaneiosComMDFe = { 900 };
    InsereClausulaIn(14, 900);
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetRomaneio);
        EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
        EXPECT_EQ(f->Q_MDFe.RecordCount(), 1);
        EXPECT_TRUE(f->TabSheetViagem.TabVisible());
        EXPECT_EQ(f->comboModo.ItemIndex(), 0);
        EXPECT_EQ(f->comboModo.Items(), QStringList({ "Normal", "SVC-AN", "EPEC" }));
        EXPECT_FALSE(f->GroupBoxMotivoContingencia.Visible());
        EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Homologação"));
        EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço em operação"));
        EXPECT_FALSE(statusPedidos("NFe").isEmpty());
        EXPECT_TRUE(f->Panel1.Visible());
        f->comboModo.SetItemIndex(2);
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    fiscal.verifyConsumed();
    EXPECT_TRUE(f->Q_Romaneio.Active());
    EXPECT_EQ(f->comboModo.ItemIndex(), -1) << "the modes listed again";
    const auto clausula = server.statements("NORVA\\.CLAUSULA_IN");
    ASSERT_FALSE(clausula.empty());
    EXPECT_TRUE(clausula.back().line().endsWith(QLatin1String("[Chave=Integer 14]")));
}

// A load whose manifests are all still open: they are found, but the list is empty and the tab
// stays hidden.
TEST_F(AbasNativo, ALoadWithOnlyOpenManifestsKeepsTheMDFeTabHidden)
{
    romaneiosComMDFe = { 900 };
    manifestosFechados = false;
    InsereClausulaIn(14, 900);
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(server.statements("PRG #2843").size(), 1u);
        EXPECT_EQ(server.statements("PRG #2844").size(), 1u);
        EXPECT_FALSE(f->TabSheetMDFe.TabVisible());
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The trip tab through the CT-e component; moving between two trips reloads the manifests at each
// change of trip and not while the trip stays the same.
TEST_F(AbasNativo, TheTripTabFollowsTheTripRowWithItsManifests)
{
    ctes = { { 8201, 40, 311 }, { 8202, 40, 312 }, { 8203, 41, 313 } };
    viagensComMDFe = { 40, 41 };
    fiscal.expect("CTe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    fiscal.expect("CTe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetViagem);
        EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
        EXPECT_EQ(f->comboModo.Items().value(0), QStringLiteral("Normal"));
        EXPECT_FALSE(statusPedidos("CTe").isEmpty());
        EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Homologação"));
        const auto recargas = [this] { return server.statements("PRG #2844").size(); };
        const std::size_t antes = recargas();
        f->Q_Viagem.Next(); // the same trip
        EXPECT_EQ(recargas(), antes);
        f->Q_Viagem.Next(); // trip 41
        EXPECT_EQ(recargas(), antes + 1);
        EXPECT_NE(
            server.statements("PRG #2844").back().line().indexOf(QLatin1String("ID_CTE_VIAGEM=Integer 41")),
            -1);
        f->Q_Viagem.Prior(); // back to trip 40
        EXPECT_EQ(recargas(), antes + 2);
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarViagem();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
}

// The trip grid's ticks on the in-process form: the last ticked CT-e decides; a paper CT ticked
// after an electronic one leaves only print and preview, and cancelling stays open to a CT-e issued
// outside the system.
TEST_F(AbasNativo, TheTripsTicksMakeTheButtonsFollowTheLastCTe)
{
    const struct {
        const char* nome;
        CTeViagem ultimo;
        bool envia, imprime, cancela, documentos;
    } casos[] = {
        { "electronic", { 8202, 40, 312, QStringLiteral("A") }, true, true, true, true },
        { "paper after electronic", { 8202, 40, 312, QStringLiteral("A"), QStringLiteral("CT") }, false, true,
            false, false },
        { "paper issued outside", { 8202, 40, 312, QStringLiteral("A"), QStringLiteral("CT"), 1 }, false,
            true, true, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ctes = { { 8201, 40, 311, QStringLiteral("A") }, c.ultimo };
        abreViagem();
        f->habilitarBotoes(true, true);
        f->btnTermoCompromisso.SetVisible(true);
        clicaMarca(f->cxGridDBTViagem, 0);
        clicaMarca(f->cxGridDBTViagem, 1);
        EXPECT_EQ(chave(1), (std::vector<int> { 8201, 8202 }));
        EXPECT_EQ(f->btnEnvia.Enabled(), c.envia);
        EXPECT_EQ(f->btnImprime.Enabled(), c.imprime);
        EXPECT_EQ(f->btnPreview.Enabled(), c.imprime);
        EXPECT_EQ(f->btnCancela.Enabled(), c.cancela);
        EXPECT_EQ(f->btnDocumentos.Enabled(), c.documentos);
        EXPECT_EQ(f->btnTermoCompromisso.Visible(), c.ultimo.especie != u"CT");
        f->Q_Viagem.Close();
    }
}

} // namespace
