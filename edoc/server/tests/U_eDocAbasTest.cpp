#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;

const QString kApenas50 = QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?");

// The list tabs over rows of the scripted database; each list is its own scripted table.
class AbasGerenciador : public ::testing::Test, public test::CenarioGerenciador {
protected:
    ui::ScriptedHost host;
    std::vector<std::vector<QVariant>> romaneio;
    std::vector<std::vector<QVariant>> ordem;
    TF_eDoc* f = new TF_eDoc();

    AbasGerenciador()
    {
        host.onFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        server.addHandler("FROM ROMANEIO_TESTE", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SEL", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "NUMERO_DOCUMENTO", FieldType::Integer }, { "REENTREGA", FieldType::String } },
                romaneio);
        });
        server.addHandler("FROM ORDEM_TESTE", [this](db::scripted::Call&) {
            return Answer::result(
                { { "SEL", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
                    { "SERIE", FieldType::Integer }, { "NUMERO_DOCUMENTO", FieldType::Integer } },
                ordem);
        });
        server.addResult("PRG #2105", { { "ID_NOTA_FISCAL", FieldType::Integer } }, {});
        f->Q_Romaneio.SQL().Assign({ QStringLiteral("SELECT * FROM ROMANEIO_TESTE") });
        f->Q_OrdemCompra.SQL().Assign({ QStringLiteral("SELECT * FROM ORDEM_TESTE") });
    }
    ~AbasGerenciador() override { ui::application().freeOwned(); }

    void mostra(ui::TabSheet& aba)
    {
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe, &f->TabSheetCTe })
            a->SetTabVisible(a == &aba);
        f->PageControl1.SetActivePage(&aba);
    }

    // SEL of each view row, in view order.
    static std::vector<int> marcas(ui::GridDBTableView& view)
    {
        std::vector<int> r;
        const ui::GridDBColumn* sel = view.GetColumnByFieldName(QStringLiteral("SEL"));
        for (int linha = 0; linha < view.RowCount(); ++linha)
            r.push_back(view.Value(linha, sel).toInt());
        return r;
    }

    std::vector<int> selecionados()
    {
        std::vector<int> ids;
        for (const auto& e : server.statements("^INSERT INTO NORVA\\.CLAUSULA_IN"))
            for (const auto& p : e.params)
                if (p.name.compare(QLatin1String("DADOS"), Qt::CaseInsensitive) == 0)
                    ids.push_back(p.value.toInt());
        return ids;
    }
};

// 51 loads' invoices shown by number descending: "only the first 50" ticks the first 50 rows of the
// view, not of the dataset; the selection hands them over in view order with the redeliveries
// counted.
TEST_F(AbasGerenciador, TickingAllLoadsAsksAboutTheFirst50InViewOrder)
{
    for (int i = 1; i <= 51; ++i)
        romaneio.push_back(
            { 0, 9000 + i, 100 + i, i % 10 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não") });
    mostra(f->TabSheetRomaneio);
    f->Q_Romaneio.Open();
    f->DBTVRomaneio.GetColumnByFieldName(QStringLiteral("NUMERO_DOCUMENTO"))->SetSortOrder(ui::soDescending);

    host.expectMessage(kApenas50, ui::mrYes, ui::mtConfirmation);
    click(f->b_SelecionarTodos);
    std::vector<int> esperado(51, 1);
    esperado.back() = 0;
    EXPECT_EQ(marcas(f->DBTVRomaneio), esperado);
    // The row left out is the dataset's first (number 101, shown last).
    f->Q_Romaneio.First();
    EXPECT_EQ(f->Q_Romaneio.FieldByName(QStringLiteral("SEL"))->AsInteger(), 0);

    server.clearLog();
    f->selecionarNFe();
    const std::vector<int> ids = selecionados();
    ASSERT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.front(), 9051);
    EXPECT_EQ(ids.back(), 9002);
    EXPECT_EQ(f->V_QtdeReentradaSelecionado, 5);

    host.expectMessage(kApenas50, ui::mrNo, ui::mtConfirmation);
    click(f->b_SelecionarTodos);
    EXPECT_EQ(marcas(f->DBTVRomaneio), std::vector<int>(51, 1));

    click(f->b_InverterSelecao);
    EXPECT_EQ(marcas(f->DBTVRomaneio), std::vector<int>(51, 0));
    EXPECT_TRUE(host.pending().isEmpty());
}

// Two invoices with one number in different series are two rows: each gets its own tick.
TEST_F(AbasGerenciador, PurchaseOrderTicksEveryRowOfTheView)
{
    ordem = { { 1, 7001, 1, 55 }, { 0, 7002, 2, 55 }, { 1, 7003, 1, 56 } };
    mostra(f->TabSheetOrdemCompra);
    f->Q_OrdemCompra.Open();
    click(f->b_InverterSelecao);
    EXPECT_EQ(marcas(f->DBTVOrdemCompra), (std::vector<int> { 0, 1, 0 }));
    server.clearLog();
    f->selecionarNFe();
    EXPECT_EQ(selecionados(), std::vector<int> { 7002 });

    // Untick all reopens the list and writes every row.
    click(f->b_DesmarcarTodos);
    EXPECT_EQ(marcas(f->DBTVOrdemCompra), (std::vector<int> { 0, 0, 0 }));
    click(f->b_SelecionarTodos);
    EXPECT_EQ(marcas(f->DBTVOrdemCompra), (std::vector<int> { 1, 1, 1 }));
    // Nothing of the ticking reaches the database.
    EXPECT_TRUE(server.statements("UPDATE").empty());
}

TEST_F(AbasGerenciador, ActiveGridAndTheLoadTabsBar)
{
    ui::GridDBTableView* dada = &f->cxGridDBTViagem;
    const struct {
        ui::TabSheet* aba;
        ui::GridDBTableView* grade;
    } casos[] = { { &f->TabSheetNFe, nullptr }, { &f->TabSheetOrdemCompra, &f->DBTVOrdemCompra },
        { &f->TabSheetRomaneio, &f->DBTVRomaneio }, { &f->TabSheetViagem, dada } };
    for (const auto& c : casos) {
        mostra(*c.aba);
        EXPECT_EQ(f->gridAtiva(dada), c.grade) << c.aba->Name().toStdString();
    }

    // The load tab: receipts, documents and commitment term, "DAMDFE", the NF-e modes.
    romaneio = { { 1, 9001, 101, QStringLiteral("Não") } };
    f->Q_Romaneio.Open();
    mostra(f->TabSheetRomaneio);
    f->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
    f->Q_NFe.Open();
    f->PageControl1.OnChange(&f->PageControl1);
    EXPECT_TRUE(f->btnComprovante.Visible());
    EXPECT_TRUE(f->btnTermoCompromisso.Visible());
    EXPECT_FALSE(f->btnEncerra.Visible());
    EXPECT_FALSE(f->BtnCertificados.Visible());
    EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
    EXPECT_EQ(f->LblDanfeDacte.Left(), 273);
    EXPECT_EQ(f->btnImprime.Left(), 274);
    EXPECT_EQ(f->comboModo.Items().size(), 4);

    // A trip with rows: its issuer's login, the CT-e modes and the CT-e status from the manager.
    manager.responde("/ManagerAPIWeb/cte/status",
        "AMBIENTE=Produção|\r\nMODOATUAL=FSDA|\r\nSCAN=107 Serviço SVC em Operação|\r\nNORMAL=108 "
        "Serviço Paralisado|\r\n[Estatística]\r\n");
    server.addResult("FROM VIAGEM_TESTE", { { "SEL", FieldType::Integer }, { "CNPJ", FieldType::String } },
        { { 1, QStringLiteral("55444333000122") } });
    f->Q_Viagem.SQL().Assign({ QStringLiteral("SELECT * FROM VIAGEM_TESTE") });
    f->Q_Viagem.Open();
    mostra(f->TabSheetViagem);
    f->configurarAbaAtiva();
    EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DACTE"));
    EXPECT_TRUE(f->manager.linhaLoginMascarada().contains(QStringLiteral("55444333000122")));
    EXPECT_EQ(f->comboModo.Text(), QStringLiteral("FS-DA"));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia.Visible());
    EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Produção"));
    EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço Paralisado"));
    EXPECT_FALSE(f->btnAtualizaStatus.Enabled()) << "it comes back with its timer";
    EXPECT_TRUE(f->TimerAtualizaStatus.Enabled());
    f->LblDanfeDacte.SetCaption(QStringLiteral("DAMDFE"));

    // An empty trip list changes nothing of the bar.
    server.addResult("FROM VIAGEM_CTE_NFE_TESTE", { { "CNPJ", FieldType::String } }, {});
    f->Q_ViagemCteNfe.SQL().Assign(
        { QStringLiteral("SELECT * FROM VIAGEM_CTE_NFE_TESTE WHERE :SEQUENCIAL_ROMANEIO > 0") });
    f->habilitaEdoc_Nfe_Cte(31);
    // A trip tab once shown stays shown with what it listed.
    EXPECT_TRUE(f->TabSheetViagem.TabVisible());
    f->PageControl1.SetActivePage(&f->TabSheetViagem);
    f->configurarAbaAtiva();
    EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
}

// The stand-alone CT-e: two of one number in different series are two rows, each ticked on its own,
// and the CT-e tab comes after the trip tab in the buttons' order.
TEST_F(AbasGerenciador, StandAloneCTeTicksEveryRowOfTheView)
{
    server.addResult("FROM CTE_TESTE",
        { { "SEL", FieldType::Integer }, { "ID_CTE", FieldType::Integer }, { "SERIE", FieldType::Integer },
            { "NUMERO_DOCUMENTO", FieldType::Integer } },
        { { 0, 8101, 1, 300 }, { 1, 8102, 2, 300 }, { 0, 8103, 1, 301 } });
    f->Q_Cte.SQL().Assign({ QStringLiteral("SELECT * FROM CTE_TESTE") });
    f->Q_Cte.Open();
    mostra(f->TabSheetCTe);
    click(f->b_InverterSelecao);
    EXPECT_EQ(marcas(f->cxGridDBTCTeAvulso), (std::vector<int> { 1, 0, 1 }));
    click(f->b_SelecionarTodos);
    EXPECT_EQ(marcas(f->cxGridDBTCTeAvulso), (std::vector<int> { 1, 1, 1 }));
    click(f->b_DesmarcarTodos);
    EXPECT_EQ(marcas(f->cxGridDBTCTeAvulso), (std::vector<int> { 0, 0, 0 }));
    EXPECT_TRUE(server.statements("UPDATE").empty());
}

// The MDF-e tab reopens its manifests each time: with rows, the bar of a manifest, the login for its
// issuer and the two MDF-e modes (none marked disabled: that list has no FS-DA); without rows the
// bar is left as it was.
TEST_F(AbasGerenciador, TheManifestTabsBarAndModes)
{
    std::vector<std::vector<QVariant>> manifestos;
    server.addHandler("PRG #2192", [&manifestos](db::scripted::Call& c) {
        EXPECT_EQ(c.value(QStringLiteral("CHAVE")).toInt(), 16);
        return Answer::result(
            { { "SEL", FieldType::Integer }, { "ID_MDFE", FieldType::Integer },
                { "NUMERO_MDFE", FieldType::Integer }, { "EMITENTE_CNPJ", FieldType::String } },
            manifestos);
    });
    f->Q_NFe.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsInteger(5101);
    f->Q_NFe.Open();
    mostra(f->TabSheetMDFe);
    f->configurarAbaAtiva();
    EXPECT_NE(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
    EXPECT_TRUE(f->comboModo.Items().isEmpty());

    manifestos = { { 1, 801, 12, QStringLiteral("99888777000166") } };
    f->PageControl1.OnChange(&f->PageControl1);
    EXPECT_TRUE(f->btnEncerra.Visible());
    EXPECT_TRUE(f->btnExporta.Visible());
    for (ui::Button* b : { &f->btnComprovante, &f->btnDocumentos, &f->btnTermoCompromisso, &f->btnPreview,
             &f->btnInutiliza, &f->BtnCertificados })
        EXPECT_FALSE(b->Visible()) << b->Name().toStdString();
    EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DAMDFE"));
    EXPECT_EQ(f->LblDanfeDacte.Left(), 350);
    EXPECT_EQ(f->btnImprime.Left(), 351);
    EXPECT_TRUE(f->manager.linhaLoginMascarada().contains(QStringLiteral("99888777000166")))
        << f->manager.linhaLoginMascarada().toStdString();
    EXPECT_EQ(
        f->comboModo.Items(), (QStringList { QStringLiteral("Normal"), QStringLiteral("Contingência") }));
    EXPECT_EQ(f->comboModo.ItemObject(1), 0) << "Contingência is not FS-DA";
    EXPECT_EQ(f->ComboBoxMotivoContingencia.Items().size(), 2) << "the company's contingency motives";
}

// On the NF-e tab the shown note goes under key 1; on the NFS-e tab the current service invoice
// goes under key 1 and its receivable title under key 10.
TEST_F(AbasGerenciador, TheServiceInvoiceSelectionCarriesItsTitle)
{
    server.addResult("FROM NFSE_TESTE",
        { { "SEL", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Integer },
            { "SEQUENCIAL_TITULO_RECEBER", FieldType::Integer } },
        { { 1, 6101, 44001 }, { 1, 6102, 44002 } });
    f->Q_NFSe.SQL().Assign({ QStringLiteral("SELECT * FROM NFSE_TESTE") });
    f->Q_NFSe.Open();
    f->Q_NFSe.Next();
    mostra(f->TabSheetNFSe);
    server.clearLog();
    f->selecionarNFe();
    std::vector<std::pair<int, int>> linhas;
    for (const auto& e : server.statements("^INSERT INTO NORVA\\.CLAUSULA_IN"))
        linhas.emplace_back(e.params.at(0).value.toInt(), e.params.at(1).value.toInt());
    EXPECT_EQ(linhas, (std::vector<std::pair<int, int>> { { 1, 6102 }, { 10, 44002 } }));
}

} // namespace
