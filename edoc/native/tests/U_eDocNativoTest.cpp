/*
 * Drives the native form through a scripted fiscal component, dialog host and database, and checks
 * its emission modes, status queries, settings, opening, reply conversion and tab changes. A test
 * first sets the scenario's state, then opens the form, and queues replies and dialogs ahead of
 * the call that uses them. Results are read from captions, component modes and the component's
 * log, where the order of mode changes and requests can be seen.
 */
#include <QFile>

#include "edoc/native/ModosNativo.h"
#include "edoc/native/tests/CenarioNativo.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/sys/IniFile.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace nativo_teste;
namespace rp = fiscal::replies;

TEST(ModosNativo, ListsFollowTheComponentsState)
{
    // The NF-e lists here carry no FS-DA, while the CT-e lists do. The SVC entry depends on the
    // state: BA gets SVC-RS for NF-e where the other states get SVC-AN, and SP gets SVC-SP for
    // CT-e. Without a state there is no SVC entry and the legend is empty.
    const struct {
        const char* uf;
        QStringList nfe;
        const char* legendaNFe;
        QStringList cte;
        const char* legendaCTe;
    } casos[] = {
        { "CE", { "Normal", "SVC-AN", "EPEC" }, "Situação SVC-AN",
            { "Normal", "FS-DA", "SVC-RS", "EPEC", "NFF" }, "Situação SVC-RS" },
        { "BA", { "Normal", "SVC-RS", "EPEC" }, "Situação SVC-RS",
            { "Normal", "FS-DA", "SVC-RS", "EPEC", "NFF" }, "Situação SVC-RS" },
        { "SP", { "Normal", "SVC-AN", "EPEC" }, "Situação SVC-AN",
            { "Normal", "FS-DA", "SVC-SP", "EPEC", "NFF" }, "Situação SVC-SP" },
        { "RS", { "Normal", "SVC-AN", "EPEC" }, "Situação SVC-AN",
            { "Normal", "FS-DA", "SVC-RS", "EPEC", "NFF" }, "Situação SVC-RS" },
        { "", { "Normal", "EPEC" }, "", { "Normal", "FS-DA", "EPEC", "NFF" }, "" },
    };
    for (const auto& c : casos) {
        // Names the state in a failure message, since the checks are the same for each row.
        SCOPED_TRACE(c.uf);
        const auto nfe = modos_nativo::ModosNFe(QString::fromLatin1(c.uf));
        EXPECT_EQ(nfe.itens, c.nfe);
        EXPECT_EQ(nfe.legenda, QString::fromUtf8(c.legendaNFe));
        const auto cte = modos_nativo::ModosCTe(QString::fromLatin1(c.uf));
        EXPECT_EQ(cte.itens, c.cte);
        EXPECT_EQ(cte.legenda, QString::fromUtf8(c.legendaCTe));
    }
}

TEST(ModosNativo, CodesGoByTheItemsText)
{
    // For NF-e, texts outside its own modes fall back to 1, as SVC-SP and NFF show. "FS-DA
    // (Desabilitado)" gives 1 and not 5, so the whole text has to match, not just its beginning.
    const struct {
        const char* texto;
        int nfe;
        int cte;
    } casos[] = { { "Normal", 1, 1 }, { "FS-DA", 5, 5 }, { "SVC-AN", 6, 9 }, { "SVC-RS", 7, 7 },
        { "SVC-SP", 1, 8 }, { "EPEC", 4, 4 }, { "NFF", 1, 3 }, { "FS-DA (Desabilitado)", 1, 9 } };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(modos_nativo::FormaEmissaoNFe(QString::fromUtf8(c.texto)).codigo, c.nfe);
        // An unknown CT-e text leaves the record as given (9 here).
        EXPECT_EQ(
            modos_nativo::FormaEmissaoCTe(QString::fromUtf8(c.texto), { 9, QStringLiteral("x"), {} }).codigo,
            c.cte);
    }
}

class Nativo : public ::testing::Test, public CenarioNativo {
protected:
    // Gives the mode changes and status requests of one component instance in log order, so a test
    // can compare the sequence and not just the final mode.
    QStringList modos(const QString& instancia) const
    {
        QStringList r;
        // What follows the instance name is cut to three words and then at the first parenthesis:
        // "NFe#1.ModoOperacao := moNormal" becomes "ModoOperacao := moNormal", and a status call
        // is left as its bare name without arguments.
        for (const QString& l : fiscal.logLines())
            if (l.contains(instancia + QStringLiteral(".ModoOperacao :="))
                || l.contains(instancia + QStringLiteral(".StatusDo")))
                r << l.section(instancia + u'.', 1).section(u' ', 0, 2).section(u'(', 0, 0);
        return r;
    }
};

// Each status query sets the modes it needs and the one the component had again.
TEST_F(Nativo, StatusQueriesRestoreEachMode)
{
    abreForm();
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    // A mode other than Normal is set first; otherwise a query that forgot to restore the mode
    // would pass unnoticed.
    f->fcNFe->setMode(fiscal::NfeMode::Epec);
    f->consultarStatusSefazNFe();
    EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço em operação"));
    EXPECT_EQ(f->lblScan.Caption(), QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
    // With 107 from the normal authoriser the contingency one is not asked, so there is a single
    // request.
    EXPECT_EQ(operacoes("StatusDoServico").size(), 1);
    EXPECT_EQ(f->fcNFe->mode(), fiscal::NfeMode::Epec);

    // Out of operation: the contingency authoriser of SP, then the mode back; a failure never raises.
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 108, QStringLiteral("Paralisado")));
    // Replies are used in the order queued: 108 answers the normal authoriser and this failure
    // meets the contingency request.
    fiscal.expect("NFe.StatusDoServico").fail(QStringLiteral("tempo esgotado"));
    f->consultarStatusSefazNFe();
    EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Paralisado"));
    EXPECT_EQ(f->lblScan.Caption(), QStringLiteral("Não foi possível verificar o status do serviço"));
    const QStringList nfe = modos(QStringLiteral("NFe#1"));
    // The last five entries belong to the second query; the earlier ones come from setting EPEC
    // and from the first query.
    EXPECT_EQ(nfe.mid(nfe.size() - 5),
        (QStringList { "ModoOperacao := moNormal", "StatusDoServico", "ModoOperacao := moSVCAN",
            "StatusDoServico", "ModoOperacao := moEPEC" }));

    // CT-e in NFF asks the normal and the SVC-SP authoriser and stays in NFF.
    f->fcCTe->setMode(fiscal::CteMode::Nff);
    fiscal.expect("CTe.StatusDoServico")
        .times(2)
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    f->consultarStatusSefazCTe();
    // Skips the first logged entry so that the five steps of the query itself are compared, ending
    // with the return to NFF.
    EXPECT_EQ(modos(QStringLiteral("CTe#1")).mid(1),
        (QStringList { "ModoOperacao := moNormal", "StatusDoServico", "ModoOperacao := moSVCSP",
            "StatusDoServico", "ModoOperacao := moNFF" }));
    EXPECT_EQ(f->lblScan.Caption(), QStringLiteral("Serviço em operação"));

    // MDF-e: always two requests.
    fiscal.expect("MDFe.StatusDoServicoMDFe")
        .times(2)
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Mdfe, 107));
    f->consultarStatusSefazMDFe();
    EXPECT_EQ(operacoes("StatusDoServicoMDFe").size(), 2);
    // Two requests were made, yet the component is back in Normal.
    EXPECT_EQ(f->fcMDFe->mode(), fiscal::MdfeMode::Normal);
    // Fails if a queued reply was left over, so too few requests are caught as well.
    fiscal.verifyConsumed();
}

TEST_F(Nativo, CteWithoutStateHasNoContingencyAuthoriser)
{
    // Cleared before the form opens, so that the form is built without a state.
    uf.clear();
    abreForm();
    f->fcCTe->setMode(fiscal::CteMode::Fsda);
    // One reply is enough: with no contingency authoriser the second request must not be made.
    fiscal.expect("CTe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Cte, 107));
    f->consultarStatusSefazCTe();
    EXPECT_EQ(f->lblScan.Caption(), QStringLiteral("UF não possui servidor de SCAN"));
    // FS-DA was set before the query, so this proves that the mode is restored on the path without
    // a second request too.
    EXPECT_EQ(f->fcCTe->mode(), fiscal::CteMode::Fsda);
    EXPECT_EQ(operacoes("StatusDoServico").size(), 1);
}

TEST_F(Nativo, ModeChangesSetTheComponentAndNormalClearsTheMotive)
{
    abreForm();
    f->carregarMotivosContingencia(QStringLiteral("Falha na SEFAZ;Sem internet"));
    // Selects the second motive, "Sem internet", to follow what each mode change does to an
    // existing choice.
    f->ComboBoxMotivoContingencia.SetItemIndex(1);
    // The dialog has to be announced before the call that opens it. The text for a contingency
    // mode has a second line asking for the motive, which the text for Normal lacks.
    host.expectMessage(
        QStringLiteral("Modo de Emissão alterado com sucesso para Contingência SVC-AN\nInforme o "
                       "Motivo da Contingência."),
        ui::mrOk, ui::mtInformation);
    f->alterarModoNFe(QStringLiteral("SVC-AN"));
    EXPECT_EQ(f->fcNFe->mode(), fiscal::NfeMode::SvcAn);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia.Visible());
    // Entering contingency keeps the motive already chosen; the return to Normal below resets it
    // to -1.
    EXPECT_EQ(f->ComboBoxMotivoContingencia.ItemIndex(), 1);
    host.expectMessage(
        QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mrOk, ui::mtInformation);
    f->alterarModoNFe(QStringLiteral("Normal"));
    EXPECT_EQ(f->fcNFe->mode(), fiscal::NfeMode::Normal);
    EXPECT_FALSE(f->GroupBoxMotivoContingencia.Visible());
    EXPECT_EQ(f->ComboBoxMotivoContingencia.ItemIndex(), -1);
    EXPECT_TRUE(operacoes("StatusDoServico").isEmpty()) << "a mode change asks nothing";
}

TEST_F(Nativo, RefreshStopsWithAnExpiredCertificate)
{
    abreForm();
    fiscal.expect("NFe.StatusDoServico")
        .times(2)
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    f->btnAtualizaStatus.SetEnabled(true);
    f->atualizarStatusNFe();
    // A refresh with a valid certificate leaves the progress text empty and the timer running,
    // which is the baseline for the expired case.
    EXPECT_EQ(f->RichProgresso.LineCount(), 0);
    EXPECT_TRUE(f->TimerAtualizaStatus.Enabled());

    // Moves the expiry date so that the next refresh finds the certificate expired.
    fiscal.state.certificateExpiry = QDateTime(QDate(2025, 6, 1), QTime(0, 0));
    // Enabled again by hand, so that finding it disabled afterwards can only come from the second
    // refresh.
    f->btnAtualizaStatus.SetEnabled(true);
    f->atualizarStatusNFe();
    EXPECT_FALSE(f->btnAtualizaStatus.Enabled());
    EXPECT_EQ(f->RichProgresso.Line(0), QStringLiteral("Consultando Status do Serviço..."));
}

// The printers with the empty entry, the stored one selected, written back on close-up; the
// polling keys written back when missing (a value that is no number: see the creation's tests).
TEST_F(Nativo, PrintersAndSettingsFiles)
{
    QTemporaryDir temp;
    // The variable belongs to the whole process, so its value is kept to be put back once the
    // printer checks are done.
    const QByteArray antes = qgetenv("TMPDIR");
    // Redirected before the first file access, so that eDOC.ini is written and read in this test's
    // own folder.
    qputenv("TMPDIR", temp.path().toUtf8());
    impressoras.nomes = { QStringLiteral("Laser"), QStringLiteral("Zebra") };
    // Stored before the form is created, because the constructor is what reads the printer choice.
    sys::IniFile(RetornaDiretorioTemp() + QStringLiteral("eDOC.ini"))
        .writeString(QStringLiteral("NFe"), QStringLiteral("Printer"), QStringLiteral("Zebra"));
    f = new FormNativo();
    // The empty entry goes after the installed printers, so "Zebra" keeps index 1.
    EXPECT_EQ(f->cmbImpressoras.Items(), (QStringList { "Laser", "Zebra", "" }));
    EXPECT_EQ(f->cmbImpressoras.ItemIndex(), 1);
    f->cmbImpressoras.SetItemIndex(0);
    // The handler is called directly because the choice is saved on close-up; the file must then
    // hold "Laser" instead of "Zebra".
    f->cmbImpressorasCloseUp(&f->cmbImpressoras);
    EXPECT_EQ(sys::IniFile(RetornaDiretorioTemp() + QStringLiteral("eDOC.ini"))
                  .readString(QStringLiteral("NFe"), QStringLiteral("Printer")),
        QStringLiteral("Laser"));
    // No printer: an empty list and nothing selected.
    impressoras.nomes.clear();
    // A second form is needed because the printer list is filled during creation.
    auto* semImpressora = new FormNativo();
    EXPECT_TRUE(semImpressora->cmbImpressoras.Items().isEmpty());
    EXPECT_EQ(semImpressora->cmbImpressoras.ItemIndex(), -1);
    qputenv("TMPDIR", antes);

    // No settings file: the defaults, and no file made. A file without the keys gets them written back.
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("nfeConfig.ini"))));
    // Both values were set when this form was created without a settings file: 5000 and 2 are the
    // defaults.
    EXPECT_EQ(semImpressora->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(semImpressora->FNumeroTentativas, 2);
    QFile arquivo(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Covers two ways of missing: IntervaloConsulta is there without a value and NumeroTentativas
    // is not there at all.
    arquivo.write("[NFe]\nIntervaloConsulta=\n");
    // Closed before the next form is created, so that the constructor reads the full content.
    arquivo.close();
    // Created just for what its constructor does to the file.
    new FormNativo();
    const sys::IniFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    EXPECT_EQ(
        ini.readString(QStringLiteral("NFe"), QStringLiteral("IntervaloConsulta")), QStringLiteral("5000"));
    EXPECT_EQ(ini.readString(QStringLiteral("NFe"), QStringLiteral("NumeroTentativas")), QStringLiteral("2"));
}

TEST_F(Nativo, OpeningShowsTheComponentsEnvironmentModesAndStatus)
{
    // Set before the form opens, so that the "Produção" caption has to come from the component's
    // state.
    fiscal.state.environment = fiscal::Environment::Production;
    fiscal.expect("NFe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfe, 107));
    abreForm();
    // The body runs when gerenciarNFe shows the form, so these checks see it open. Closing it at
    // the end lets gerenciarNFe return its record.
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(f->comboModo.Items(), (QStringList { "Normal", "SVC-AN", "EPEC" }));
        EXPECT_EQ(f->comboModo.ItemIndex(), 0);
        EXPECT_EQ(f->lblAmbiente.Caption(), QStringLiteral("Produção"));
        EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço em operação"));
        EXPECT_FALSE(f->GroupBoxMotivoContingencia.Visible());
        EXPECT_FALSE(f->ComboBoxImpressoras.Visible());
        f->Close();
    });
    const TNFe r = f->gerenciarNFe(5101);
    EXPECT_EQ(r.id_nota, 5101);
    // Opening and closing without changing anything must not write to the user's preferences.
    EXPECT_TRUE(server.statements("INSERT INTO NORVA.USUARIO_PREFERENCIAS").empty()) << "no preference saved";
}

// A consumer invoice: only "Normal", the status through the NFC-e component, and the sends refused.
TEST_F(Nativo, ConsumerInvoiceOnlyGetsThePdvRefusals)
{
    // Marks the note as a consumer invoice before the form is opened, which sends the status query
    // to the NFC-e component.
    isNfce = 1;
    // Supplies the issuer's parameters row for this query, with SP as the state.
    server.addHandler(
        "FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES", [](db::scripted::Call&) {
            return Answer::result(
                { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
                    { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
                    { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
                std::vector<std::vector<QVariant>> { { QStringLiteral("SP"), QStringLiteral("11222333000181"),
                    QString(), QString(), QStringLiteral("N"), QString() } });
        });
    // Queued under the NFC-e name, so a status request through the NF-e component would leave it
    // unused and fail the final check.
    fiscal.expect("NFCe.StatusDoServico")
        .reply(fiscal.replies().statusService(fiscal::DocumentKind::Nfce, 107));
    abreForm();
    host.expectForm(QStringLiteral("TF_eDoc_Nativo"), [this](ui::Form&) {
        EXPECT_EQ(f->comboModo.Items(), QStringList { "Normal" });
        EXPECT_FALSE(f->GroupBoxMotivoContingencia.Visible());
        EXPECT_EQ(f->lblSefaz.Caption(), QStringLiteral("Serviço em operação"));
        // The two warnings are expected in the order of the clicks below: sending first, then
        // resolving.
        host.expectMessage(
                QStringLiteral("Atenção! Operação não permitida. O envio de documento NFC-e deve ser feito "
                               "pelo PDV!"),
                ui::mrOk, ui::mtWarning)
            .expectMessage(
                QStringLiteral("Atenção! Operação não permitida. Resolver documento NFC-e deve ser feito "
                               "pelo PDV!"),
                ui::mrOk, ui::mtWarning);
        f->btnEnvia.Click();
        f->btnResolve.Click();
        f->Close();
    });
    f->gerenciarNFe(5101);
    // The refusals must come before any request, so neither a send nor a query may be in the
    // component's log.
    EXPECT_TRUE(operacoes("EnviarNF").isEmpty());
    EXPECT_TRUE(operacoes("ConsultarNF").isEmpty());
    fiscal.verifyConsumed();
}

TEST_F(Nativo, ReplyRecordTakesTheKeysPartsAndItsLetter)
{
    abreForm();
    TRetornoManager origem;
    // The number, series, model and emission type checked below are all taken from this key: 4471
    // comes back padded to nine digits as "000004471", and the 4 sets EPEC.
    origem.chaveAcesso = chave(4471, 4);
    origem.situacao = QStringLiteral("302");
    origem.descricaoSituacao = QStringLiteral("Uso Denegado");
    origem.protocolo = QStringLiteral("135250000000001");
    TRetornoManager r;
    f->converterRetornoSefaz(origem, r, 7001);
    EXPECT_EQ(r.id_documento, 7001);
    // Status 302 becomes the letter G, while the number itself is kept in codigoRetorno.
    EXPECT_EQ(r.situacao, QStringLiteral("G"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("302"));
    EXPECT_EQ(r.numero_documento, QStringLiteral("000004471"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("001"));
    EXPECT_EQ(r.modeloDocumento, QStringLiteral("55"));
    EXPECT_TRUE(r.EPEC) << "emission type 4";
    origem.situacao = QStringLiteral("abc");
    try {
        f->converterRetornoSefaz(origem, r, 7001);
        // Reached only if the conversion of "abc" raised nothing, so a silent pass counts as a
        // failure.
        ADD_FAILURE() << "a status that is no number passed";
    } catch (const core::ModuleError& e) {
        // Only the beginning is compared, because details of the error may follow the fixed text.
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r")));
    }
}

} // namespace

// A tab change sets up the tab's issuer and its kind's modes with "Normal" chosen and asks no status:
// the motive group follows the kind's component; on the MDF-e tab Preview stands left of Imprime.
TEST_F(Nativo, TabChangeLoadsTheKindsModesWithoutAStatusRequest)
{
    abreForm();
    // Gives the trip and MDF-e queries a selected row each, with different issuers, for the tab
    // change to work with.
    server.addResult("FROM VIAGEM_TESTE", { { "SEL", FieldType::Integer }, { "CNPJ", FieldType::String } },
        { { 1, QStringLiteral("55444333000122") } });
    server.addResult("FROM MDFE_TESTE",
        { { "SEL", FieldType::Integer }, { "ID_MDFE", FieldType::Integer },
            { "EMITENTE_CNPJ", FieldType::String } },
        { { 1, 801, QStringLiteral("99888777000166") } });
    f->Q_Viagem.SQL().Assign({ QStringLiteral("SELECT * FROM VIAGEM_TESTE") });
    f->Q_Viagem.Open();
    f->Q_MDFe.SQL().Assign({ QStringLiteral("SELECT * FROM MDFE_TESTE") });
    // These modes decide the motive column below: CT-e in EPEC and NF-e in SVC-AN show the motive
    // group, MDF-e in Normal hides it.
    f->fcCTe->setMode(fiscal::CteMode::Epec);
    f->fcMDFe->setMode(fiscal::MdfeMode::Normal);
    f->fcNFe->setMode(fiscal::NfeMode::SvcAn);
    // Makes the tab visible and active, then calls the page control's handler explicitly so that
    // the change is handled exactly here.
    const auto mostra = [this](ui::TabSheet& aba) {
        aba.SetTabVisible(true);
        f->PageControl1.SetActivePage(&aba);
        f->PageControl1.OnChange(&f->PageControl1);
    };

    const struct {
        ui::TabSheet* aba;
        QStringList modos;
        bool motivo;
        bool preview;
        int titulo;
    } casos[] = {
        { &f->TabSheetViagem, { "Normal", "FS-DA", "SVC-SP", "EPEC", "NFF" }, true, true, 273 },
        { &f->TabSheetMDFe, { "Normal", "Contingência" }, false, true, 350 },
        { &f->TabSheetRomaneio, { "Normal", "SVC-AN", "EPEC" }, true, true, 273 },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aba->Name().toStdString());
        f->comboModo.Clear();
        // Starts from the opposite of the expected visibility, and the mode list starts empty, so
        // that a tab change that did nothing would fail.
        f->GroupBoxMotivoContingencia.SetVisible(!c.motivo);
        mostra(*c.aba);
        EXPECT_EQ(f->comboModo.Items(), c.modos);
        // "Normal" is chosen in the list even though the CT-e and NF-e components are in a
        // contingency mode.
        EXPECT_EQ(f->comboModo.Text(), QStringLiteral("Normal"));
        EXPECT_EQ(f->GroupBoxMotivoContingencia.Visible(), c.motivo);
        EXPECT_EQ(f->btnPreview.Visible(), c.preview);
        EXPECT_EQ(f->LblDanfeDacte.Left(), c.titulo);
        EXPECT_EQ(f->btnPreview.Left(), c.titulo);
        // Imprime starts 5 beyond Preview's right edge: with a left of 273 it stands at 278 plus
        // Preview's width.
        EXPECT_EQ(f->btnImprime.Left(), c.titulo + f->btnPreview.Width() + 5);
    }
    // Choosing "Normal" in the list while loading must not pass through to the component, which is
    // still in EPEC.
    EXPECT_EQ(f->fcCTe->mode(), fiscal::CteMode::Epec) << "the mode list changes no mode";
    EXPECT_TRUE(operacoes("StatusDoServico").isEmpty());
    EXPECT_TRUE(operacoes("StatusDoServicoMDFe").isEmpty());

    // Without Preview Imprime takes its place.
    f->btnPreview.SetVisible(false);
    // Called directly with the same left as the trip and load tabs, so the difference comes from
    // the hidden button alone.
    f->posicionarImpressao(273);
    EXPECT_EQ(f->btnImprime.Left(), 273);
}
