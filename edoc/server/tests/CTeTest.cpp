/*
 * Exercises the CT-e side of the TF_eDoc document manager, from opening the tab to checking,
 * sending by e-mail, printing, previewing and cancelling. A test usually shapes the rows in ctes
 * and the replies of the scripted server and manager, opens the tab with abreAba(), ticks rows by
 * id with marca() and then calls an operation or clicks its button. Dialogs and forms are
 * announced to host before the action that shows them, and an empty host.pending() afterwards
 * proves that they appeared. What the operation did is then read from the server's statements and
 * the manager's requests. Rows changed after the tab is open still count, because later operations
 * see the new values.
 */
#include <set>

#include <QRegularExpression>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/tests/CenarioCTe.h"
#include "edoc/server/tests/CenarioGerenciador.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace test;

TEST_F(CTeGerenciador, NoClosedCTeWarnsAndShowsNoForm)
{
    ctes.clear();
    // Announced before the call, because the warning appears while gerenciarCTe() runs.
    host.expectMessage(
        QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mrOk, ui::mtWarning);
    f->gerenciarCTe();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // With nothing to manage the form stops before its first request, the certificate question
    // that opens the normal case.
    EXPECT_EQ(manager.pedidos().size(), 0u);
    const auto lista = server.statements("PRG #2601");
    ASSERT_EQ(lista.size(), 1u);
    // The list is tied to key 15 and limited to closed CT-e, so an empty answer means that no
    // closed one exists.
    EXPECT_NE(lista[0].line().indexOf(QLatin1String("[CHAVE=Integer 15]")), -1)
        << lista[0].line().toStdString();
    EXPECT_NE(lista[0].line().indexOf(QLatin1String("C.FECHADO = 1")), -1);
}

// The tab alone with its columns, "DACTE", the CT-e modes, the certificate of the CT-e kind and the
// login with the first CT-e's emitter.
TEST_F(CTeGerenciador, ClosedCTeShowTheTabAloneWithItsModesAndLogin)
{
    // The checks sit inside the callback because it runs while gerenciarCTe() is showing the form.
    host.expectForm(QStringLiteral("TF_eDoc"), [this](ui::Form&) {
        EXPECT_TRUE(f->TabSheetCTe.TabVisible());
        for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetRomaneio, &f->TabSheetOrdemCompra,
                 &f->TabSheetViagem, &f->TabSheetDFe, &f->TabSheetMDFe, &f->TabSheetNFSe })
            EXPECT_FALSE(a->TabVisible()) << a->Name().toStdString();
        EXPECT_EQ(f->PageControl1.ActivePage(), &f->TabSheetCTe);
        EXPECT_EQ(f->LblDanfeDacte.Caption(), QStringLiteral("DACTE"));
        EXPECT_TRUE(f->Panel4.Visible());
        EXPECT_FALSE(f->btnExportaRomaneioExcel.Visible());
        EXPECT_FALSE(f->btnComprovante.Visible());
        // Four modes and no SCAN among them; ScanCTeIsRefusedUnderEveryCTeMode walks these same
        // four positions.
        EXPECT_EQ(f->comboModo.Items(),
            QStringList({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
                QStringLiteral("SVC-SP") }));
        ui::GridDBTableView& v = f->cxGridDBTCTeAvulso;
        // Starts at column 1 because column 0 is the tick column, checked by itself as the one
        // that can be edited. The captions are collected in view order, so moving a column breaks
        // the comparison as well.
        QStringList legendas;
        for (int i = 1; i < v.ColumnCount(); ++i)
            if (v.Columns(i)->Visible())
                legendas << v.Columns(i)->Caption();
        EXPECT_TRUE(v.Columns(0)->Editing());
        EXPECT_EQ(legendas,
            QStringList({ "Mod", "Esp", "Série", "Documento", "Situação", "Modo", "Tipo Cte", "Averbação",
                "Sit", "Destinatário", "Razão Social", "Emissão", "Valor Total", "Usuário Criação",
                "Chave Acesso" }));
        for (int i = 1; i < v.ColumnCount(); ++i)
            EXPECT_FALSE(v.Columns(i)->Editing()) << v.Columns(i)->FieldName().toStdString();
        // Checks the display format, with a point for thousands and a comma before two decimals,
        // whatever the machine's own number format is.
        EXPECT_EQ(v.DisplayText(0, v.GetColumnByFieldName(QStringLiteral("VALOR_PRESTACAO_SERVICO_TOTAL"))),
            QStringLiteral("1.234.567,50"));
        EXPECT_EQ(f->Q_Cte.FieldByName(QStringLiteral("VALOR_TOTAL_CARGA"))->DisplayText(),
            QStringLiteral("980,25"));
        f->SetModalResult(ui::mrCancel);
    });
    f->gerenciarCTe();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto pedidos = manager.pedidos();
    ASSERT_GE(pedidos.size(), 1u);
    // The first request asks for the certificate's expiry. The blank in the group name travels as
    // a plus sign in this query, while the cookie below keeps it as a blank.
    EXPECT_EQ(pedidos[0].alvo,
        "/ManagerAPIWeb/cte/modo?GETVENCIMENTOCERTIFICADO&Grupo=FRIGO+SUL&CNPJ=11222333000181");
    EXPECT_EQ(pedidos[0].cookie,
        "ManagerAPIWeb=cnpj=99888777000166&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
}

// The ticked rows go into key 1 in view order; the checks then list only what they refuse, and an
// empty selection is refused for every operation.
TEST_F(CTeGerenciador, SelectionChecksListWhatTheyRefuse)
{
    abreAba();
    enum Verifica { Exporta, Email, Cancela };
    // Rows 8101 and 8102 share number 300 and 8103 has 301. With all three ticked, export and
    // e-mail refuse just the 300 of 8101, while cancelling also refuses 301, since 8103 is already
    // cancelled. The authorised 8102 passes all three checks, though its number is in the messages
    // through 8101.
    const struct {
        const char* nome;
        Verifica verifica;
        std::set<int> marcados;
        QString texto;
    } casos[] = {
        { "export", Exporta, { 8101, 8102, 8103 },
            "A(s) CTe(s) 300 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
            "CTes "
            "Autorizadas ou Canceladas! " },
        { "email", Email, { 8101, 8102, 8103 },
            "Para a(s) cte(s) 300 selecionada(s) não é permitido envio de email! Somente é permitido enviar "
            "e-mail de "
            "CTes Autorizadas ou Canceladas! " },
        { "cancel", Cancela, { 8101, 8102, 8103 },
            "Não é permitido o cancelamento da(s) CTe(s) 300,301 pois somente é permitido o cancelamento de "
            "CTe "
            "Autorizadas! " },
        { "export none", Exporta, {}, "Atenção! Selecione uma CTe para prosseguir! " },
        { "email none", Email, {}, "Atenção! Selecione uma CTe para prosseguir! " },
        { "cancel none", Cancela, {}, "Atenção! Selecione uma CTe para prosseguir! " },
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Replaces the ticks of the previous case, which is how the last three cases reach an
        // empty selection after three full ones.
        marca(c.marcados);
        db::Query& q = *f->selecionarCTe();
        EXPECT_EQ(selecao().size(), c.marcados.size());
        host.expectMessage(c.texto, ui::mrOk, ui::mtWarning);
        // Wraps the choice of check in one callable, so a single EXPECT_THROW serves the three
        // operations.
        const auto verifica = [&] {
            if (c.verifica == Exporta)
                f->verificaSelecaoExportaXMLCTe(q);
            else if (c.verifica == Email)
                f->verificaSelecaoReenviarEmailCTe(q);
            else
                f->verificaSelecaoCancelamentoCTe(q);
        };
        EXPECT_THROW(verifica(), ui::Abort);
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    }
    // Authorised and cancelled CT-e pass the export and e-mail checks.
    marca({ 8102, 8103 });
    EXPECT_NO_THROW(f->verificaSelecaoExportaXMLCTe(*f->selecionarCTe()));
    EXPECT_NO_THROW(f->verificaSelecaoReenviarEmailCTe(*f->selecionarCTe()));
    // The selection holds exactly the two ticked ids, in the order of the view.
    EXPECT_EQ(selecao(), (std::vector<double> { 8102, 8103 }));
}

// A CT-e sent in SCAN contingency: the CT-e's mode list has no SCAN item, so whichever item shows the
// cancellation asks for the SCAN mode.
TEST_F(CTeGerenciador, ScanCTeIsRefusedUnderEveryCTeMode)
{
    // Index 1 is row 8102, authorised and so otherwise free to be cancelled; the emission form is
    // the one thing that makes the check refuse it.
    ctes[1].formaEmissao = 3;
    abreAba();
    for (int item = 0; item < 4; ++item) {
        SCOPED_TRACE(item);
        f->comboModo.SetItemIndex(item);
        marca({ 8102 });
        host.expectMessage(
            QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                           "selecionada transmitida em Contigência SCAN "),
            ui::mrOk, ui::mtWarning);
        EXPECT_THROW(f->verificaSelecaoCancelamentoCTe(*f->selecionarCTe()), ui::Abort);
        EXPECT_TRUE(host.pending().isEmpty());
    }
    // The tick and the last mode stay as they are and just the emission form goes back to normal.
    // The check now passes, so the refusals above came from that value.
    ctes[1].formaEmissao = 1;
    EXPECT_NO_THROW(f->verificaSelecaoCancelamentoCTe(*f->selecionarCTe()));
}

TEST_F(CTeGerenciador, SettersWriteTheirSituationAndPostOnlyWhatTheyMust)
{
    abreAba();
    // Prepared for the last part of the test, where the return to typing must report this database
    // error.
    server.addError("PRG #2611", QStringLiteral("ORA-20001: CT-e bloqueado"));
    // The pattern covers PRG #2612 to #2616 and leaves out #2611, which has to keep failing.
    server.addAffected("PRG #261[2-6]", 1);
    TRetornoManager processando;
    processando.id_documento = 8101;
    processando.situacao = QStringLiteral("P");
    // The situation is "P", so the setter must write nothing; the copy below differs in situation,
    // protocol and date, and leads to one PRG #2613.
    f->setarSituacaoCTeAutorizada(processando);
    EXPECT_TRUE(server.statements("PRG #2613").empty());
    TRetornoManager autorizada = processando;
    autorizada.situacao = QStringLiteral("A");
    autorizada.protocolo = QStringLiteral("143240000001122");
    autorizada.dataAutorizacao = QStringLiteral("20/05/2024 10:15:00");
    f->setarSituacaoCTeAutorizada(autorizada);
    ASSERT_EQ(server.statements("PRG #2613").size(), 1u);
    EXPECT_NE(server.statements("PRG #2613")[0].line().indexOf(
                  QLatin1String("NUMERO_PROTOCOLO=String '143240000001122'")),
        -1)
        << server.statements("PRG #2613")[0].line().toStdString();

    // The cancellation found by a resolve posts it; the one of the cancellation operation does not.
    manager.responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento",
        "123456789<procEventoCTe>cancelado</procEventoCTe>resto");
    // The date in this reply is the one that must turn up as DATA_CANCELAMENTO in the block.
    manager.responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio",
        "135|" + kChave.toStdString() + "|101|Cancelamento homologado|C|||20/05/2024 11:00:00|||");
    // "R" is the cancellation found by a resolve and must call CANCELAR_CTE; "N" belongs to the
    // cancellation operation and must leave that call out. The rest of the block is expected to be
    // the same for both.
    for (const char* tipo : { "R", "N" }) {
        SCOPED_TRACE(tipo);
        // The server's log keeps the earlier blocks, so each pass looks for exactly one more and
        // reads the last.
        const std::size_t antes = server.statements("BEGIN /\\*PRG #261[56]").size();
        f->setarSituacaoCTeCancelado(8102, kChave, QString::fromLatin1(tipo));
        const auto blocos = server.statements("BEGIN /\\*PRG #261[56]");
        ASSERT_EQ(blocos.size(), antes + 1);
        const QString bloco = blocos.back().line();
        EXPECT_EQ(bloco.contains(QLatin1String("CANCELAR_CTE(:ID_CTE, SYSDATE, 'C')")), *tipo == 'R')
            << bloco.toStdString();
        // The reply was "123456789<procEventoCTe>...</procEventoCTe>resto"; what stands before and
        // after the element must be cut away before the XML is stored.
        EXPECT_TRUE(
            bloco.contains(QLatin1String("XML_CANCELAMENTO=CLOB '<procEventoCTe>cancelado</procEventoCTe>', "
                                         "DATA_CANCELAMENTO=String '20/05/2024 11:00:00'")))
            << bloco.toStdString();
        EXPECT_TRUE(bloco.contains(QLatin1String("ENABLE_REPLICATION_MODE")));
    }

    // Caught by hand because both halves of the text matter: the form's own introduction at the
    // start and the database's message after it.
    try {
        f->setarSituacaoCTeDigitacao(8101);
        ADD_FAILURE() << "no error";
    } catch (const core::ModuleError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Problemas ao setar a CTe em digitação\r")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QLatin1String("ORA-20001: CT-e bloqueado")));
    }
}

// The shared buttons run the CT-e operations on the CT-e tab and on the trip tab when it shows;
// the NF-e's otherwise.
TEST_F(CTeGerenciador, DispatchersRouteToTheCTeOnTheTripTab)
{
    abreAba();
    // Leaves the trip tab as the active page with the CT-e tab hidden, so a CT-e request can come
    // just from the trip tab's routing. The NF-e tab is visible to give the dispatchers a wrong
    // choice to make.
    f->TabSheetCTe.SetTabVisible(false);
    f->TabSheetViagem.SetTabVisible(true);
    f->TabSheetNFe.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetViagem);
    EXPECT_TRUE(f->verificarAbaCTeAtiva());
    f->btnAtualizaStatus.SetEnabled(true);
    f->atualizarStatusFacade();
    EXPECT_EQ(manager.alvos().back(), "/ManagerAPIWeb/cte/status");
    manager.responde("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio",
        "135|" + kChave.toStdString() + "|100|Autorizado|A|||||||");
    TRetornoManager r;
    f->consultarDocumentoPorChave(kChave, r, 8102);
    // Compared by prefix, because the rest of the target lists the fields and the key; the path
    // alone tells a CT-e consult from an NF-e one.
    EXPECT_EQ(manager.alvos().back().rfind("/ManagerAPIWeb/cte/consulta?limite=1&", 0), 0u)
        << manager.alvos().back();
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    // The send is the CT-e's: nothing ticked on the trip list.
    server.addResult("PRG #2670", { { "ID_CTE", FieldType::Float } }, {});
    // PRG #2670 answers without rows, so the send ends in a warning. Its wording names the CTe,
    // which shows where the call was routed without anything being sent.
    host.expectMessage(
        QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), ui::mrOk, ui::mtWarning);
    f->enviarFacade();
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    for (const std::string& alvo : manager.alvos())
        EXPECT_EQ(alvo.find("/envia"), std::string::npos) << alvo;

    // The trip tab not showing: the NF-e's status.
    f->PageControl1.SetActivePage(&f->TabSheetNFe);
    // The trip tab is still visible here but no longer the active page, so visibility alone does
    // not make the shared buttons work on CT-e.
    EXPECT_FALSE(f->verificarAbaCTeAtiva());
    manager.responde("/ManagerAPIWeb/nfe/status", test::kStatus.arg(QStringLiteral("Normal")).toStdString());
    f->btnAtualizaStatus.SetEnabled(true);
    f->atualizarStatusFacade();
    EXPECT_EQ(manager.alvos().back(), "/ManagerAPIWeb/nfe/status");
}

// After an operation the list is read again and the selection ticked again by its ids: two CT-e of
// one number in different series stay apart.
TEST_F(CTeGerenciador, ReTickingFindsEachCTeByItsId)
{
    // Clears the ticks in the source rows, so that a 1 found after the list is read again has to
    // come from the re-ticking.
    for (CTe& c : ctes)
        c.sel = 0;
    abreAba();
    marca({ 8102 });
    db::Query& q = *f->selecionarCTe();
    f->remarcarSelecaoCTe(q);
    std::vector<int> marcas;
    // Moves the dataset's own cursor through all the rows, so the marks come out in list order:
    // 8101, 8102, 8103.
    for (f->Q_Cte.First(); !f->Q_Cte.Eof(); f->Q_Cte.Next())
        marcas.push_back(f->Q_Cte.FieldByName(QStringLiteral("SEL"))->AsInteger());
    // Matching by document number would give 1, 1, 0, since 8101 and 8102 are both number 300;
    // matching by id ticks the second alone.
    EXPECT_EQ(marcas, (std::vector<int> { 0, 1, 0 }));
}

// The e-mail goes to the party the taker role names, one request per invoicing address; a role that
// names none leaves a red line and sends nothing.
TEST_F(CTeGerenciador, EmailGoesToTheTaker)
{
    // Index 2 is row 8103, given a taker role that names no party, so this CT-e has nobody to
    // write to.
    ctes[2].tomadorPapel = 5;
    abreAba();
    // Entity 702 has one address and other entities have none. It is the taker of 8102, so an
    // e-mail addressed to another party of the CT-e would find no recipient and fail the test.
    server.addHandler("PRG #2621", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> r;
        if (c.value(QStringLiteral("ID_ENTIDADE")).toDouble() == 702)
            r.push_back({ 702.0, QStringLiteral("fretes@boigordo.com.br"), QStringLiteral("FA"), 1.0 });
        return Answer::result(
            { { "ID_ENTIDADE", FieldType::Float }, { "EMAIL", FieldType::String },
                { "TIPO_MAIL", FieldType::String }, { "ID_CLIENTE_MAIL", FieldType::Float } },
            r);
    });
    manager.responde("/ManagerAPIWeb/cte/email", "OK,Email enviado");
    marca({ 8102, 8103 });
    // The click asks for confirmation first, and the scripted Yes lets the sending go on.
    host.expectMessage(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mrYes);
    click(f->btnReenvia);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto pedidos = manager.pedidos();
    int emails = 0;
    for (const auto& p : pedidos)
        if (p.alvo == "/ManagerAPIWeb/cte/email") {
            ++emails;
            // Encoded, %3D is the equals sign and %0D%0A a line break: the body is a list of
            // name=value lines, with the address directly before the key.
            EXPECT_NE(p.body.find("EmailDestinatario%3Dfretes@boigordo.com.br%0D%0AChaveNota%3D"),
                std::string::npos)
                << p.body;
            EXPECT_NE(p.body.find("Assunto%3DEnvio+de+Conhecimento+Transporte"), std::string::npos) << p.body;
        }
    // Two CT-e are ticked but one request goes out: 8102 has one invoicing address and 8103 has no
    // taker.
    EXPECT_EQ(emails, 1);
    const QString log = f->RichProgresso.Text();
    EXPECT_TRUE(log.contains(QStringLiteral("Email enviado! CTe: 300 ! Destinatário :Tomador 8102")))
        << log.toStdString();
    // The recipient's name is blank before the comma because the role gave no party; the number
    // 301 still tells the user which CT-e was left out.
    EXPECT_TRUE(log.contains(QStringLiteral("Não existe email cadastrado para destinatário: , cte :301")))
        << log.toStdString();
}

// The trip tab's observations: only CT-e in typing; the dialog opens on the first one's text.
TEST_F(CTeGerenciador, TripObservationsOnlyForCTeInTyping)
{
    // Rows 8101 and 8102 are ticked and 8103 is not, so the selection must hold the first two.
    server.addResult("FROM VIAGEM_TESTE",
        { { "SEL", FieldType::Integer }, { "ID_CTE", FieldType::Float },
            { "NUMERO_DOCUMENTO", FieldType::Integer }, { "ID_NOTA_FISCAL", FieldType::Float } },
        { { 1, 8101, 300, 8101 }, { 1, 8102, 300, 8102 }, { 0, 8103, 301, 8103 } });
    // Only 8101 has an observation. The dialog showing "Carga refrigerada" therefore proves that
    // it opened on the first selected CT-e and not on 8102.
    server.addHandler("PRG #2196", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> r;
        if (c.value(QStringLiteral("ID_CTE")).toDouble() == 8101)
            r.push_back({ QStringLiteral("ct"), QStringLiteral("Carga refrigerada") });
        return Answer::result({ { "TIPO", FieldType::String }, { "OBSERVACOES", FieldType::String } }, r);
    });
    // Swaps in a query that the script answers, so the trip list can be filled without its real
    // statement; the dataset must be open before the button reads its ticks.
    f->Q_Viagem.SQL().Assign({ QStringLiteral("SELECT * FROM VIAGEM_TESTE") });
    f->Q_Viagem.Open();
    for (ui::TabSheet* a : { &f->TabSheetNFe, &f->TabSheetCTe })
        a->SetTabVisible(false);
    f->TabSheetViagem.SetTabVisible(true);
    f->PageControl1.SetActivePage(&f->TabSheetViagem);

    // 8102 is not in typing yet, and one such row is enough to refuse the whole selection.
    host.expectMessage(
        QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnObservacoesViagem);
    // The selection is stored before the situations are checked, so both ids are there even though
    // the click ended in a warning.
    EXPECT_EQ(selecao(), (std::vector<double> { 8101, 8102 }));

    // Now both ticked rows are in typing, and the same click must open the dialog.
    ctes[1].situacao = QStringLiteral("D");
    host.expectForm(QStringLiteral("TF_eDocObservacao"), [](ui::Form& d) {
        auto* memo = d.find<ui::DBMemo>(QStringLiteral("DBMemo1"));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->Text(), QStringLiteral("Carga refrigerada"));
        EXPECT_FALSE(memo->ReadOnly());
        d.SetModalResult(ui::mrCancel);
    });
    click(f->btnObservacoesViagem);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    const auto obs = server.statements("PRG #2196");
    // Fatal when empty, since back() below needs a statement; the last read of the observations
    // must be bound to 8101.
    ASSERT_FALSE(obs.empty());
    EXPECT_NE(obs.back().line().indexOf(QLatin1String("ID_CTE=Float 8101")), -1)
        << obs.back().line().toStdString();
}

} // namespace

namespace {

// "Imprime": the manager prints the authorised and cancelled CT-e; one in typing is named.
TEST_F(CTeGerenciador, PrintSendsTheAuthorisedAndCancelledToTheManager)
{
    abreAba();
    manager.responde("/ManagerAPIWeb/cte/imprime", "OK|Documento enviado para a impressora|");
    marca({ 8101, 8102, 8103 });
    // The 300 named is 8101, still in typing. 8102 has the same number and is printed, so the
    // message alone does not tell the two apart.
    host.expectMessage(
        QStringLiteral("Os Documentos 300 não serão impressos pois não se encontram Autorizados, "
                       "Cancelados ou Denegados!\r\nOS outros Documentos Selecionados foram impressos!"),
        ui::mrOk, ui::mtWarning);
    click(f->btnImprime);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    int impressos = 0;
    for (const std::string& alvo : manager.alvos())
        if (alvo.rfind("/ManagerAPIWeb/cte/imprime?", 0) == 0) {
            ++impressos;
            // The fixture gives its rows the same key, so both requests look alike and the count
            // below is what shows that two CT-e were printed.
            EXPECT_EQ(alvo,
                "/ManagerAPIWeb/cte/imprime?ChaveNota=" + kChave.toStdString()
                    + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1");
        }
    // One request each for the authorised 8102 and the cancelled 8103; 8101 must not reach the
    // manager.
    EXPECT_EQ(impressos, 2);
}

// "Preview": a CT-e in typing goes to the conference DACTE (key 5), one issued on paper to its receipt
// report (key 25); each row reads its vehicles.
TEST_F(CTeGerenciador, PreviewShowsTheConferenceReportsWithTheVehicles)
{
    // Row 8102 becomes a CT-e issued on paper and still in processing, which sends it to key 25
    // while 8101 in typing goes to key 5.
    ctes[1].situacao = QStringLiteral("P");
    ctes[1].manual = 1;
    // Both reports use this one query and differ in the MANUAL parameter, so the handler answers
    // with 8102 for 1 and with 8101 for 0.
    server.addHandler("PRG #2605", [](db::scripted::Call& c) {
        const bool manual = c.value(QStringLiteral("MANUAL")).toInt() == 1;
        return Answer::result({ { "ID_CTE", FieldType::Float }, { "NUMERO_DOCUMENTO", FieldType::Integer },
                                  { "SERIE", FieldType::Integer }, { "CHAVE_ACESSO", FieldType::String },
                                  { "DESTINATARIO_RAZAO_SOCIAL", FieldType::String },
                                  { "VALOR_PRESTACAO_SERVICO_TOTAL", FieldType::Float } },
            std::vector<std::vector<QVariant>> { { manual ? 8102.0 : 8101.0, 300, manual ? 2 : 1, kChave,
                QStringLiteral("Mercado Central"), 1500.0 } });
    });
    server.addResult("PRG #2603",
        { { "ID_CTE", FieldType::Float }, { "TIPO_VEICULO", FieldType::String },
            { "TIPO_RODADO_DESCRICAO", FieldType::String }, { "TIPO_RODADO", FieldType::String },
            { "PLACA_VEICULO", FieldType::String }, { "UF", FieldType::String },
            { "RNTRC_PROPRIETARIO", FieldType::String } },
        { { 8101.0, QStringLiteral("Tração"), QStringLiteral("Truck"), QStringLiteral("01"),
            QStringLiteral("IAB1C23"), QStringLiteral("RS"), QStringLiteral("12345678") } });
    server.addResult("PRG #2879", { { "NFE_CHAVE_ACESSO", FieldType::String } }, {});
    server.addResult("PRG #2880", { { "NOME_COMPONENTE", FieldType::String } }, {});
    abreAba();
    marca({ 8101, 8102 });
    // Two previews are expected, one for each report, and each is closed with Cancel so that the
    // next can open.
    for (int i = 0; i < 2; ++i)
        host.expectForm(QStringLiteral("TF_Preview"), ui::mrCancel);
    click(f->btnPreview);
    EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
    // Keeps what follows the first bracket, the bound values without the SQL: "CHAVE=Integer 5,
    // DADOS=Float 8101]". The closing bracket stays, so the expected texts carry it too.
    QStringList insercoes;
    for (const auto& e : server.statements("INSERT INTO NORVA.CLAUSULA_IN"))
        insercoes << e.line().section(u'[', 1);
    EXPECT_TRUE(insercoes.contains(QStringLiteral("CHAVE=Integer 5, DADOS=Float 8101]")))
        << insercoes.join(u' ').toStdString();
    EXPECT_TRUE(insercoes.contains(QStringLiteral("CHAVE=Integer 25, DADOS=Float 8102]")))
        << insercoes.join(u' ').toStdString();
    // The order counts as well: the conference report with MANUAL 0 runs before the paper receipts
    // with MANUAL 1.
    const auto conferencias = server.statements("PRG #2605");
    ASSERT_EQ(conferencias.size(), 2u);
    EXPECT_TRUE(conferencias[0].line().endsWith(QLatin1String("[MANUAL=Integer 0]")));
    EXPECT_TRUE(conferencias[1].line().endsWith(QLatin1String("[MANUAL=Integer 1]")));
    // The scripted vehicle rows do not depend on the CT-e asked for, so the bound id is what
    // proves that the row being shown drives the query.
    const auto veiculos = server.statements("PRG #2603");
    ASSERT_FALSE(veiculos.empty());
    EXPECT_TRUE(veiculos[0].line().endsWith(QLatin1String("[ID_CTE=Float 8101]")))
        << veiculos[0].line().toStdString();
}

// The cancellation's posting: the stored justification when none was given, the manager's date read
// day first.
TEST_F(CTeGerenciador, CancellationPostingTakesTheStoredJustification)
{
    // registrarCancelamentoCTe() receives no justification here, so this stored text is the one it
    // must fetch.
    server.addResult("PRG #2606", { { "JUSTIFICATIVA_CANCELAMENTO", FieldType::String } },
        { { QStringLiteral("Frete em duplicidade") } });
    server.addAffected("PRG #2617", 1);
    f->registrarCancelamentoCTe(8102, QStringLiteral("20/05/2024 11:00:00"));
    // The fetched text is kept on the form and does not appear among the block's parameters, which
    // are just the id and the date.
    EXPECT_EQ(f->cancelamento.justificativa, QStringLiteral("Frete em duplicidade"));
    const auto blocos = server.statements("PRG #2617");
    ASSERT_EQ(blocos.size(), 1u);
    EXPECT_TRUE(blocos[0].line().contains(QLatin1String("SET_USUARIO(USER)")));
    // The date is bound as the manager's own text, day first, and not as a date value, so reading
    // it correctly is left to the SQL block.
    EXPECT_TRUE(blocos[0].line().endsWith(
        QLatin1String("[ID_CTE=Float 8102, DATA_CANCELAMENTO=String '20/05/2024 11:00:00']")))
        << blocos[0].line().toStdString();
}

} // namespace
