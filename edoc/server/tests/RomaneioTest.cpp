/*
 * Drives the form's load, trip and purchase-order tabs against a scripted database and manager.
 * The fixture's lists, such as notas, ctes and viagemDoRomaneio, feed the query answers, so a test
 * sets them first, then opens a tab and reads the form, the statement log or the manager's
 * requests. The entry methods show the form modally: what holds while it is open is checked in the
 * function given to expectForm, which sets the modal result so that the call returns. A test that
 * goes on to a second form frees the first and puts a new one in f.
 */
#include <QFileInfo>
#include <QTemporaryDir>

#include "edoc/server/tests/CenarioRomaneio.h"
#include "platform/core/ModuleError.h"

namespace {

using namespace test;

// Hidden columns are skipped and the rest come in grid order. Callers drop the first with mid(1):
// it is the tick column.
QStringList legendas(ui::GridDBTableView& v)
{
    QStringList r;
    for (int i = 0; i < v.ColumnCount(); ++i)
        if (v.Columns(i)->Visible())
            r << v.Columns(i)->Caption();
    return r;
}

// The last statement on the clause table deletes key 14.
bool chave14Apagada(const db::scripted::Server& server)
{
    const auto clausula = server.statements("NORVA\\.CLAUSULA_IN");
    // The empty check guards back(). Looking at the last statement means that an insert after the
    // delete would fail the test, and not just a missing delete.
    return !clausula.empty() && clausula.back().line().startsWith(QLatin1String("SQL: DELETE"))
        && clausula.back().line().endsWith(QLatin1String("[Chave=Integer 14]"));
}

// The load tab alone with its list, the company's login, the first load's trip and MDF-e, and the
// hand-over list gone once the form is closed.
TEST_F(RomaneioGerenciador, LoadTabShowsTheLoadsWithTheFirstLoadsTripAndManifest)
{
    viagemDoRomaneio = { { 900, 40 } };
    romaneiosComMDFe = { 900 };
    // Puts a row under key 14 before the call, so that the delete checked at the end has something
    // to remove.
    InsereClausulaIn(14, 900);
    // Runs while the form is shown, so its checks see the tabs as a person does; if the form did
    // not open, the expectation would stay in pending() and fail the test.
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetRomaneio);
        for (ui::TabSheet* a :
            { &f->TabSheetNFe, &f->TabSheetCTe, &f->TabSheetOrdemCompra, &f->TabSheetNFSe })
            EXPECT_FALSE(a->TabVisible()) << a->Name().toStdString();
        EXPECT_TRUE(f->TabSheetViagem.TabVisible());
        EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
        EXPECT_TRUE(f->btnExportaRomaneioExcel.Visible());
        EXPECT_TRUE(f->Panel1.Visible());
        EXPECT_FALSE(f->Pnl_Impressao.Visible());
        EXPECT_EQ(f->Height(), 600);
        EXPECT_TRUE(f->DBTVRomaneio.Columns(0)->IsCheckBox());
        EXPECT_EQ(legendas(f->DBTVRomaneio).mid(1),
            QStringList({ "Mod", "Esp", "Série", "Documento", "Romaneio", "Situação", "Modo", "Pedido",
                "Reentrega", "Destinatário", "Razão Social", "Emissão", "Movimento", "Valor Total",
                "Esp. Cob", "Banco", "Categoria", "Usuário Criação", "Chave de Acesso", "Peso Bruto",
                "Transportadora" }));
        ui::GridDBTableView& v = f->DBTVRomaneio;
        // Reads the text as formatted for the screen: money with two decimals, weight with three,
        // a dot for thousands.
        EXPECT_EQ(v.DisplayText(0, v.GetColumnByFieldName(QStringLiteral("VALOR_TOTAL"))),
            QStringLiteral("12.345,60"));
        EXPECT_EQ(v.DisplayText(0, v.GetColumnByFieldName(QStringLiteral("PESO_BRUTO"))),
            QStringLiteral("1.530,250"));
        // The trip list is the load's, the manifest list the load's.
        EXPECT_EQ(f->Q_Viagem.RecordCount(), 2);
        EXPECT_NE(f->Q_MDFe.SQL().Text().indexOf(QLatin1String("PRG #2844")), -1);
        EXPECT_EQ(f->v_sequencial_romaneio_viagem, 900);
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto pedidos = manager.pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_NE(pedidos[0].cookie.find("cnpj=11222333000181"), std::string::npos) << pedidos[0].cookie;
    const auto mdfe = server.statements("PRG #2844");
    ASSERT_EQ(mdfe.size(), 1u);
    EXPECT_NE(mdfe[0].line().indexOf(QLatin1String("SEQUENCIAL_ROMANEIO=Integer 900")), -1);
    EXPECT_TRUE(chave14Apagada(server));
}

// A company that prints its invoices on paper: the print panel, no manager login, "Formulário" off.
TEST_F(RomaneioGerenciador, LoadOfACompanyWithoutNFeShowsThePrintPanelAndNoLogin)
{
    // Set before the call, because the form decides while opening whether to show the manager's
    // panel or the print panel.
    utilizaNFe = 0;
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        EXPECT_FALSE(f->Panel1.Visible());
        EXPECT_FALSE(f->pnlVerificaCertificado.Visible());
        EXPECT_TRUE(f->Pnl_Impressao.Visible());
        EXPECT_FALSE(f->btnCancelaFormulario.Enabled());
        EXPECT_EQ(f->Height(), 607 - f->Panel1.Height());
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarRomaneio();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // Looks for one kind of request and lets others pass; no request at all passes too.
    for (const auto& p : manager.pedidos())
        EXPECT_EQ(p.alvo.find("GETVENCIMENTOCERTIFICADO"), std::string::npos) << p.alvo;
    EXPECT_TRUE(chave14Apagada(server));
}

// An empty list shows nothing; a failing look-up reaches the caller; key 14 goes either way.
TEST_F(RomaneioGerenciador, KeyFourteenIsDeletedOnEveryWayOut)
{
    notas.clear();
    f->gerenciarRomaneio();
    EXPECT_TRUE(host.pending().isEmpty());
    EXPECT_TRUE(chave14Apagada(server));
    ui::application().freeOwned();

    // One invoice on load 900, so the list is not empty and the run gets as far as the trip
    // look-up, which fails with the text below.
    notas = { { 6101, 501, 900, 7001 } };
    erroViagemRomaneio = QStringLiteral("ORA-00942: a tabela ou view não existe");
    f = new TF_eDoc();
    // Without this the delete of the first run would still be in the log and could pass for the
    // second's.
    server.clearLog();
    EXPECT_THROW(f->gerenciarRomaneio(), std::exception);
    EXPECT_TRUE(chave14Apagada(server));
    EXPECT_FALSE(f->Q_Romaneio.Active());
}

// Moving within a load resolves nothing; moving to another load resolves its trip and MDF-e once;
// tabs shown stay shown for a load that has neither.
TEST_F(RomaneioGerenciador, MovingToAnotherLoadResolvesItsTripAndManifestOnce)
{
    // Adds a third load, 902, that has neither a trip nor an MDF-e; 901 has both.
    notas.push_back({ 6104, 504, 902, 7004 });
    viagensComMDFe = {};
    romaneiosComMDFe = { 901 };
    abreRomaneio();
    EXPECT_EQ(f->v_sequencial_romaneio_selecionado, 900);
    // Counts since the log was last cleared. It is not cleared between the moves, so the trip
    // look-up stands at 1 after load 901 and at 2 after 902.
    const auto resolvidos = [this](const char* prg) { return server.statements(prg).size(); };
    server.clearLog();
    f->Q_Romaneio.Next(); // the same load
    EXPECT_EQ(resolvidos("PRG #2842"), 0u);
    EXPECT_EQ(resolvidos("PRG #2843"), 0u);
    f->Q_Romaneio.Next(); // load 901
    EXPECT_EQ(resolvidos("PRG #2842"), 1u);
    EXPECT_EQ(resolvidos("PRG #2843"), 1u);
    EXPECT_TRUE(f->TabSheetViagem.TabVisible());
    EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
    EXPECT_EQ(f->v_id_viagem_romaneio, 40);
    f->Q_Romaneio.Next(); // load 902: no trip, no MDF-e
    EXPECT_EQ(resolvidos("PRG #2842"), 2u);
    EXPECT_TRUE(f->TabSheetViagem.TabVisible());
    EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
    // Load 902 has no trip, so the load of the trip stays 901, which fits the tabs that stay
    // shown.
    EXPECT_EQ(f->v_sequencial_romaneio_viagem, 901);
}

// The trip tab: nothing to show warns; otherwise the login with the first CT-e's issuer, the trip's
// MDF-e, and key 14 left as it was.
TEST_F(RomaneioGerenciador, TripTabLogsInWithTheFirstCTesIssuerAndKeepsKeyFourteen)
{
    const std::vector<CTeViagem> todos = ctes;
    ctes.clear();
    host.expectMessage(
        QStringLiteral("Nenhum documento eletrônico a ser gerenciado"), ui::mrOk, ui::mtWarning);
    f->gerenciarViagem();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    ui::application().freeOwned();

    ctes = todos;
    viagensComMDFe = { 40 };
    f = new TF_eDoc();
    server.clearLog();
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetViagem);
        EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DACTE"));
        EXPECT_TRUE(f->TabSheetMDFe.TabVisible());
        EXPECT_FALSE(f->btnComprovante.Visible());
        EXPECT_EQ(f->comboModo.Items().value(0), QStringLiteral("Normal"));
        EXPECT_EQ(legendas(f->cxGridDBTViagem).mid(1, 6),
            QStringList({ "Mod", "Esp", "Série", "Documento", "Viagem", "Situação" }));
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarViagem();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto pedidos = manager.pedidos();
    ASSERT_FALSE(pedidos.empty());
    // This CNPJ is not the company's 11222333000181 used for the load, so it shows that the login
    // follows the CT-e.
    EXPECT_NE(pedidos[0].cookie.find("cnpj=99888777000166"), std::string::npos) << pedidos[0].cookie;
    for (const auto& e : server.statements("NORVA\\.CLAUSULA_IN"))
        EXPECT_FALSE(e.line().startsWith(QLatin1String("SQL: DELETE"))) << e.line().toStdString();
}

// The purchase order: nothing listed warns; listed, the two refusal flags hold while it shows and
// are cleared afterwards.
TEST_F(RomaneioGerenciador, PurchaseOrderHoldsItsFlagsOnlyWhileShown)
{
    // Captured by reference below: empty for the first call, one row for the second.
    std::vector<std::vector<QVariant>> ordem;
    server.addHandler("PRG #2847\\*", [&ordem](db::scripted::Call&) {
        return Answer::result(
            { { "SEL", FieldType::Integer }, { "TIPO", FieldType::String },
                { "ID_NOTA_FISCAL", FieldType::Integer }, { "SITUACAO", FieldType::String },
                { "CODIGO_EMPRESA", FieldType::Float }, { "VALOR_TOTAL", FieldType::Float } },
            ordem);
    });
    // With these answers both flags are expected to be true while the form shows. They are
    // scripted before the first call too, where the empty list ends the work before PRG #2750 is
    // reached.
    server.addResult("PRG #2750\\*", { { "QTD", FieldType::Integer } }, { { 2 } });
    server.addResult("PRG #2189\\*", { { "INFORMAR", FieldType::Integer } }, { { 1 } });
    server.addResult("PRG #2190\\*", { { "QTD", FieldType::Integer } }, { { 1 } });

    host.expectMessage(
        QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mrOk, ui::mtWarning);
    f->gerenciarOrdemCompra(3300);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_EQ(server.statements("PRG #2750").size(), 0u);
    const auto lista = server.statements("PRG #2847");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_NE(lista[0].line().indexOf(QLatin1String("ID_ORDEM_COMPRA_GADO=Integer 3300")), -1);
    ui::application().freeOwned();

    ordem = { { 0, QStringLiteral("E"), 5501, QStringLiteral("A"), 1.0, 4500.0 } };
    f = new TF_eDoc();
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        EXPECT_TRUE(f->V_ValidaSigSifApuracaoFechamentoAbate);
        EXPECT_TRUE(f->V_ExistGuiaRecolhimento);
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetOrdemCompra);
        EXPECT_FALSE(f->DBTVOrdemCompra.GetColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->Visible());
        f->SetModalResult(ui::mrCancel);
    });
    // The flags are read after the call, so the form has to outlive being closed.
    TF_eDoc* form = f;
    form->gerenciarOrdemCompra(3300);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_FALSE(form->V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_FALSE(form->V_ExistGuiaRecolhimento);
}

// The tick of a CT-e grid: the buttons follow the last CT-e of the selection by its kind, and a
// CT-e of a category issued outside the system may always be cancelled.
TEST_F(RomaneioGerenciador, TickingACTeMakesTheButtonsFollowItsKind)
{
    // A paper CT can be printed and previewed but not sent; the issued-outside flag adds
    // cancelling and nothing else. With another kind, that flag leaves cancelling as the one
    // enabled button.
    const struct {
        const char* nome;
        QString especie;
        int foraSistema;
        bool marcado;
        bool envia, imprime, preview, cancela, documentos;
    } casos[] = {
        { "CT-e", QStringLiteral("CTe"), 0, true, true, true, true, true, true },
        { "paper CT", QStringLiteral("CT"), 0, true, false, true, true, false, false },
        { "paper CT issued outside", QStringLiteral("CT"), 1, true, false, true, true, true, false },
        { "other kind issued outside", QStringLiteral("NFS"), 1, true, false, false, false, true, false },
        { "nothing ticked", QStringLiteral("CTe"), 0, false, false, false, false, false, false },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ctes = { { 8201, 40, 311, QStringLiteral("A"), c.especie, c.foraSistema } };
        abreViagem();
        // Sets the buttons to a known state, so that what is read below comes from the tick and
        // not from the case before.
        f->habilitarBotoes(true, true);
        f->btnTermoCompromisso.SetVisible(true);
        if (!c.marcado) {
            // Ticked first, then the person takes the tick away.
            clicaMarca(f->cxGridDBTViagem, 0);
        }
        // For the unticked case this is the second click and takes the tick away; for the others
        // it is the first and sets it.
        clicaMarca(f->cxGridDBTViagem, 0);
        EXPECT_EQ(selecao().size(), c.marcado ? 1u : 0u);
        EXPECT_EQ(f->btnEnvia.Enabled(), c.envia);
        EXPECT_EQ(f->btnResolve.Enabled(), c.envia);
        EXPECT_EQ(f->btnImprime.Enabled(), c.imprime);
        EXPECT_EQ(f->btnPreview.Enabled(), c.preview);
        EXPECT_EQ(f->btnCancela.Enabled(), c.cancela);
        EXPECT_EQ(f->btnDocumentos.Enabled(), c.documentos);
        if (c.especie == u"CT" && c.marcado) {
            EXPECT_FALSE(f->btnTermoCompromisso.Visible());
        }
        // Closed so that the next case reads its own list.
        f->Q_Viagem.Close();
    }
}

// Two CT-e of different kinds ticked on the stand-alone grid: the last one the selection returns
// decides.
TEST_F(RomaneioGerenciador, TheLastCTeOfTheSelectionDecidesTheButtons)
{
    ctes = { { 8201, 40, 311, QStringLiteral("A"), QStringLiteral("CTe") },
        { 8202, 40, 312, QStringLiteral("A"), QStringLiteral("CT") } };
    server.addHandler("PRG #2601\\*", [this](db::scripted::Call&) {
        return Answer::result({ { "ID_CTE", FieldType::Integer }, { "SEL", FieldType::Integer },
                                  { "ESPECIE", FieldType::String }, { "CNPJ", FieldType::String },
                                  { "CODIGO_EMPRESA", FieldType::Float } },
            std::vector<std::vector<QVariant>> { { 8201, 0, QStringLiteral("CTe"), QStringLiteral("1"), 1.0 },
                { 8202, 0, QStringLiteral("CT"), QStringLiteral("1"), 1.0 } });
    });
    f->TabSheetCTe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetCTe);
    f->Q_Cte.Open();
    clicaMarca(f->cxGridDBTCTeAvulso, 0);
    EXPECT_TRUE(f->btnEnvia.Enabled());
    // The send button, enabled by 8201, goes off when 8202 joins and becomes the last of the
    // selection. Printing stays enabled, since a paper CT can be printed.
    clicaMarca(f->cxGridDBTCTeAvulso, 1);
    EXPECT_EQ(selecao(), (std::vector<int> { 8201, 8202 }));
    EXPECT_FALSE(f->btnEnvia.Enabled());
    EXPECT_TRUE(f->btnImprime.Enabled());
}

// The load list goes to the spreadsheet file the person chooses; an empty list exports nothing.
TEST_F(RomaneioGerenciador, TheLoadListIsExportedToASpreadsheet)
{
    const QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/romaneio.xlsx");
    abreRomaneio();
    // The file answer and the closing message are queued before the click, because the export asks
    // for them while the click runs.
    host.expectSaveFile(arquivo);
    host.expectMessage(QStringLiteral("Exportação do grid concluída."), ui::mrOk, ui::mtInformation);
    ui::person::click(f->btnExportaRomaneioExcel);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(arquivo));

    notas.clear();
    // Reopened because the open query still holds the old rows; nothing is queued for the second
    // click, as an empty list brings up neither the file choice nor the message.
    f->Q_Romaneio.Close();
    f->Q_Romaneio.Open();
    ui::person::click(f->btnExportaRomaneioExcel);
    EXPECT_TRUE(host.pending().isEmpty());
}

} // namespace

namespace {

using namespace test;

// The trip CT-e of a load go out only with their outgoing NF-e authorised: each one whose NF-e is
// not (or has none) is named; a trip's own CT-e are not looked up.
TEST_F(RomaneioGerenciador, ALoadsTripCTeIsSentOnlyWithItsNFeAuthorised)
{
    server.addResult("PRG #2670\\*", { { "ID_CTE", FieldType::Integer } }, {});
    // Covers the three outcomes: 8201 has an authorised NF-e, 8202 one in situation D, and 8203 no
    // row at all.
    server.addHandler("PRG #2856\\*", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> r;
        if (c.value(QStringLiteral("ID_CTE")).toInt() == 8201)
            r.push_back({ QStringLiteral("A"), 4601 });
        else if (c.value(QStringLiteral("ID_CTE")).toInt() == 8202)
            r.push_back({ QStringLiteral("D"), 4602 });
        return Answer::result(
            { { "SITUACAO", FieldType::String }, { "NUMERO_DOCUMENTO", FieldType::Integer } }, r);
    });
    ctes.push_back({ 8203, 40, 313 });
    abreViagem();
    // The selected ids go in under key 1 before the query opens, so that it finds them.
    for (const int id : { 8201, 8202, 8203 })
        InsereClausulaIn(1, id);
    f->Q_CTeSelecionado.Open();
    EXPECT_TRUE(f->verificaSelecaoEnvioCTe(QStringLiteral("E")));
    // The look-up stays away because no load has been tied to the trip yet.
    EXPECT_TRUE(server.statements("PRG #2856").empty());

    viagemDoRomaneio = { { 900, 40 } };
    // Ties the form to load 900 and its trip 40; from here on the same selection is checked
    // against the NF-e.
    f->verificarViagemRomaneio(900);
    // CT-e 8201 passes and is not named. The entry for 313 ends after "NFe " because 8203 has no
    // NF-e number to show.
    host.expectMessage(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram "
                                      "Autorizadas!\rVerifique: \rCTe 312 - NFe 4602,CTe 313 - NFe "),
        ui::mrOk, ui::mtWarning);
    EXPECT_FALSE(f->verificaSelecaoEnvioCTe(QStringLiteral("E")));
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // With R the same selection goes through without a message; the check belongs to sending with
    // E.
    EXPECT_TRUE(f->verificaSelecaoEnvioCTe(QStringLiteral("R")));
}

} // namespace
