/*
 * Drives the TF_eDoc manager form end to end, with the database, the HTTP manager and the dialogs
 * all answered by scripts. A test first sets the scenario's fields and queues the dialogs it
 * expects. Most tests then call `abre`, which opens the form on NF-e 5101 and hands it to a
 * callback that plays the user; the others call the form's methods directly without showing it.
 * Afterwards the recorded SQL statements and HTTP requests are checked for content, order and
 * absence. Expectations must be queued before the action that raises the dialog, because dialogs
 * are answered while that action is still running.
 */
#include "edoc/server/U_eDoc.h"

#include <QCursor>
#include <QMenu>

#include "edoc/server/tests/CenarioGerenciador.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/scripted/Server.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Person.h"
#include "platform/ui/ScriptedHost.h"
#include "testing/Printers.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;
using db::scripted::Answer;
using ui::person::click;

using test::kStatus;

// Expected when sending is attempted while FSemControle is set. The dialog text is compared
// literally, so the wording here has to follow the form's character by character.
const QString kFalhaEnvio = QStringLiteral(
    "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.");

// Joins the gtest fixture with the scenario whose plain fields (temNFe, uf, utilizaNFe and so on)
// shape the scripted answers. Set them before `abre`; a later change reaches the form only when it
// queries again.
class GerenciadorServidor : public ::testing::Test, public test::CenarioGerenciador {
protected:
    // Queue of the dialogs and forms a test expects. Entries leave `pending()` as they are met, so
    // whatever remains is something that did not appear.
    ui::ScriptedHost host;

    GerenciadorServidor()
    {
        // Turns a mismatch reported by the host into a non-fatal test failure: the test runs on
        // and the form still gets closed.
        host.onFailure = [](const QString& f) { ADD_FAILURE() << f.toStdString(); };
    }
    // Forms are created with plain `new` and belong to the application, so this is where they are
    // destroyed. The destructor body runs before members and bases go away, so `host` and the
    // scenario still exist while the forms are torn down.
    ~GerenciadorServidor() override { ui::application().freeOwned(); }

    // Opens the manager on NF-e 5101 as the list of `identificador` does; `tela` plays the person's
    // part on the shown form and closes it.
    TNFe abre(const QString& identificador, const std::function<void(TF_eDoc&)>& tela)
    {
        // Not deleted here: the application owns it, and it stays alive after `abre` returns until
        // `freeOwned` runs.
        auto* f = new TF_eDoc();
        // An empty identifier leaves the setter uncalled, which is how the sales list opens the
        // form.
        if (!identificador.isEmpty())
            f->fncSetIdentificador(identificador);
        // Without a callback no form is expected at all. With one, the lambda holds `tela` by
        // reference, which is valid because it runs inside the `gerenciarNFe` call below, before
        // `abre` returns.
        if (tela)
            host.expectForm(QStringLiteral("TF_eDoc"), [&, f](ui::Form&) {
                tela(*f);
                // Ends the modal form so that `gerenciarNFe` can return. It also runs when an
                // ASSERT leaves the callback early, since that only returns from `tela`.
                f->SetModalResult(ui::mrCancel);
            });
        const TNFe r = f->gerenciarNFe(5101);
        // Catches an expected dialog or form that did not show up. Tests that do not go through
        // `abre` have to make this check themselves.
        EXPECT_TRUE(host.pending().isEmpty()) << host.pending().join(u'\n').toStdString();
        return r;
    }
};

TEST_F(GerenciadorServidor, NothingToManageWarnsAndShowsNoForm)
{
    // Only an imported document exists. With no identifier it must not count, so the outcome is
    // the same as having nothing at all.
    temNFe = false;
    temImportada = true;
    host.expectMessage(
        QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"), ui::mrOk, ui::mtWarning);
    // The sales list sets no identifier: the imported document is not even read.
    const TNFe r = abre({}, nullptr);
    // A zero id and an empty status are the result when there is nothing to manage, so a caller
    // can tell this from a real record.
    EXPECT_EQ(r.id_nota, 0);
    EXPECT_TRUE(r.situacao.isEmpty());
    EXPECT_TRUE(server.statements("NORVA_MAT.NOTA_ENTRADA").empty());
    // The refusal comes before any contact with the manager, so not even the certificate is asked
    // for.
    EXPECT_EQ(manager.pedidos().size(), 0u);
}

TEST_F(GerenciadorServidor, OwnNFeShowsItsRecordModeStatusAndCertificate)
{
    // Feeds the certificate caption checked below: 49 gives "Faltam 49 Dia(s)...", with the expiry
    // date in red.
    diasCertificado = 49;
    const TNFe r = abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // The global accessor must return this very form. The cast matters because an interface
        // base can sit at a different address than the object itself.
        EXPECT_EQ(F_eDoc(), static_cast<IGerenciadorEdoc*>(&f));
        EXPECT_EQ(f.Caption(), QStringLiteral("Gerenciador e-Doc"));
        EXPECT_TRUE(f.TabSheetNFe.TabVisible());
        EXPECT_FALSE(f.TabSheetDFe.TabVisible());
        EXPECT_EQ(f.legendaNFe(QStringLiteral("NOME_DEST"))->Caption(), QStringLiteral("Razão Social"));
        EXPECT_EQ(
            f.campoNFe(QStringLiteral("NOME_DEST"))->Caption(), QStringLiteral("Frigorífico Boi Gordo Ltda"));
        EXPECT_EQ(f.campoNFe(QStringLiteral("CHAVE_ACESSO"))->Caption(),
            QStringLiteral("35240511222333000181550010000044711000044712"));
        EXPECT_FALSE(f.GroupCancelamento.Visible());
        // The third entry depends on the company's state: it is SVC-AN here and SVC-RS when `uf`
        // is CE, as the FS-DA test shows. Positions are fixed, so index 2 is the SVC entry in
        // both.
        EXPECT_EQ(f.comboModo.Items(),
            QStringList({ QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-AN"),
                QStringLiteral("EPEC") }));
        EXPECT_EQ(f.comboModo.Text(), QStringLiteral("Normal"));
        EXPECT_FALSE(f.GroupBoxMotivoContingencia.Visible());
        EXPECT_EQ(f.ComboBoxMotivoContingencia.Items(),
            QStringList({ QStringLiteral("Falha na SEFAZ"), QStringLiteral("Sem internet") }));
        // -1 means no reason is preselected.
        EXPECT_EQ(f.ComboBoxMotivoContingencia.ItemIndex(), -1);
        EXPECT_EQ(f.lblInfoCertificado.Caption(),
            QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!"));
        EXPECT_EQ(f.lblInfoDataCertificado.Caption(), QStringLiteral("20/02/2027 23:59:59"));
        EXPECT_EQ(f.lblInfoDataCertificado.Font().Color(), ui::clRed);
        EXPECT_FALSE(f.pnlStatusComunicacaoManager.Visible());
        EXPECT_FALSE(f.FSemControle);
        EXPECT_EQ(f.Height(), 605);

        // One click sends the status request, fills the three labels, disables the button and
        // starts the timer that will enable it again.
        click(f.btnAtualizaStatus);
        EXPECT_EQ(f.lblAmbiente.Caption(), QStringLiteral("Homologação"));
        EXPECT_EQ(f.lblScan.Caption(), QStringLiteral("Serviço SCAN em Operação"));
        EXPECT_EQ(f.lblSefaz.Caption(), QStringLiteral("Serviço em Operação"));
        EXPECT_FALSE(f.btnAtualizaStatus.Enabled());
        EXPECT_TRUE(f.TimerAtualizaStatus.Enabled());
        // Calls the timer's handler directly instead of waiting for the interval to pass.
        f.TimerAtualizaStatus.OnTimer(&f.TimerAtualizaStatus);
        EXPECT_TRUE(f.btnAtualizaStatus.Enabled());

        // A status reply's word selects its item whatever its letter case.
        manager.responde("/ManagerAPIWeb/nfe/status", kStatus.arg(QStringLiteral("SVCAN")).toStdString());
        // The reply says SVCAN without a hyphen, yet it has to select index 2, "SVC-AN", and
        // reveal the contingency reason group.
        click(f.btnAtualizaStatus);
        EXPECT_EQ(f.comboModo.ItemIndex(), 2);
        EXPECT_TRUE(f.GroupBoxMotivoContingencia.Visible());
        // The previous click left the button disabled, so the timer handler runs again before the
        // next click.
        f.TimerAtualizaStatus.OnTimer(&f.TimerAtualizaStatus);
        manager.responde("/ManagerAPIWeb/nfe/status", kStatus.arg(QStringLiteral("NORMAL")).toStdString());
        click(f.btnAtualizaStatus);
        EXPECT_EQ(f.comboModo.ItemIndex(), 0);
        EXPECT_FALSE(f.GroupBoxMotivoContingencia.Visible());
    });
    // The record is returned by value and describes the note even though the form was closed with
    // mrCancel.
    EXPECT_EQ(r.id_nota, 5101);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricao_situacao, QStringLiteral("Autorizada"));

    const auto pedidos = manager.pedidos();
    // Fatal on purpose: the next checks index the first three requests.
    ASSERT_GE(pedidos.size(), 3u);
    // Opening the form asks for the certificate first and the configuration second; the third
    // request comes from the first click. In the query string the space of "FRIGO SUL" is encoded
    // as a plus sign.
    EXPECT_EQ(pedidos[0].alvo,
        "/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=FRIGO+SUL&CNPJ=11222333000181");
    EXPECT_EQ(pedidos[1].alvo, "/ManagerAPIWeb/nfe/modo?getconfig");
    EXPECT_EQ(pedidos[2].alvo, "/ManagerAPIWeb/nfe/status");
    // Each request carries the same login cookie. Unlike the query string, its values are not
    // encoded: the group keeps its space and the password its punctuation.
    for (const auto& p : pedidos)
        EXPECT_EQ(
            p.cookie, "ManagerAPIWeb=cnpj=11222333000181&grupo=FRIGO SUL&usuario=fiscal&senha=s&nh;a=1;");
    // Showing a record writes nothing but the new user's preference, with the sequence's id.
    const auto insercoes = server.statements("INSERT INTO NORVA.USUARIO_PREFERENCIAS");
    ASSERT_EQ(insercoes.size(), 1u);
    EXPECT_NE(insercoes[0].line().indexOf(QLatin1String("ID_USUARIO_PREFERENCIAS=Float 901")), -1)
        << insercoes[0].line().toStdString();
    EXPECT_NE(insercoes[0].line().indexOf(QLatin1String("ID_ENTIDADE=")), -1);
    // This user had no stored preference, so a row is inserted.
    // StoredPrinterIsChosenAmongTheCompanyPrinters covers the opposite case, with an update and no
    // insert.
    EXPECT_TRUE(server.statements("UPDATE NORVA.USUARIO_PREFERENCIAS").empty());
    // The manager password belongs in the cookie only; no statement sent to the database may
    // contain it, neither in its text nor in a bound value.
    for (const auto& e : server.statements())
        EXPECT_EQ(e.line().indexOf(QLatin1String("s&nh;a=1")), -1) << e.line().toStdString();
}

TEST_F(GerenciadorServidor, ImportedSupplierDocumentOpensTheDFeTabForTheIncomingListOnly)
{
    // Both documents exist here, because the own NF-e is left in the scenario. The identifier of
    // the incoming list makes the imported one win the tabs.
    temImportada = true;
    const TNFe r = abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        EXPECT_FALSE(f.TabSheetNFe.TabVisible());
        EXPECT_TRUE(f.TabSheetDFe.TabVisible());
        // The caption includes the surrounding spaces, and the comparison is exact.
        EXPECT_EQ(f.TabSheetDFe.Caption(), QStringLiteral(" NFe "));
        EXPECT_EQ(f.LblDanfeDacte.Caption(), QStringLiteral("DANFE"));
        EXPECT_EQ(
            f.campoDFe(QStringLiteral("RAZAO_SOCIAL"))->Caption(), QStringLiteral("Fazenda Santa Rita"));
        // Sending, resolving and cancelling disappear for the supplier's document; the next loop
        // checks that preview, print and export remain.
        for (ui::Control* c : std::initializer_list<ui::Control*> { &f.btnEnvia, &f.btnResolve, &f.btnCancela,
                 &f.GroupBoxEdoc, &f.pnlVerificaCertificado, &f.lblOperacoes })
            EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
        for (ui::Control* c :
            std::initializer_list<ui::Control*> { &f.btnPreview, &f.btnImprime, &f.btnExporta })
            EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
        // 74 less than the 605 of the own NF-e layout.
        EXPECT_EQ(f.Height(), 531);
    });
    // The record is still the own NF-e's.
    EXPECT_EQ(r.id_nota, 5101);

    // The sales list (no identifier) never sees the imported document.
    abre({}, [](TF_eDoc& f) {
        EXPECT_TRUE(f.TabSheetNFe.TabVisible());
        EXPECT_FALSE(f.TabSheetDFe.TabVisible());
    });
}

TEST_F(GerenciadorServidor, CompanyWithoutNFeSeesThePrintPanel)
{
    // With NF-e switched off, the print panel takes the place of Panel1.
    utilizaNFe = 0;
    abre(kIdentificadorNotaEntrada.toString(), [](TF_eDoc& f) {
        EXPECT_TRUE(f.Pnl_Impressao.Visible());
        EXPECT_FALSE(f.Panel1.Visible());
        EXPECT_FALSE(f.btnCancelaFormulario.Enabled());
        EXPECT_EQ(f.btnCancelaFormulario.Caption(), QStringLiteral("Formulário"));
        // Computed from the panel's own height, so the check still holds if Panel1 is resized, as
        // long as the 607 base stays.
        EXPECT_EQ(f.Height(), 607 - f.Panel1.Height());
    });
    // Patterns are regular expressions, hence the escaped parentheses. No day count based on the
    // current date is queried for such a company.
    EXPECT_TRUE(server.statements("TRUNC\\(SYSDATE\\) DIAS").empty());
}

TEST_F(GerenciadorServidor, UnreachableManagerShowsTheFailurePanelAndRefusesToSend)
{
    // Nothing answers on this port, so the connection is refused at the first request, the
    // certificate query made while opening.
    porta = QStringLiteral("1");
    // The refusal is reported once, before the user acts on the form, and includes the full URL
    // that was tried.
    host.expectMessage(
        QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                       "Manager eDoc!\nConexão recusada por "
                       "http://127.0.0.1:1/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=FRIGO+SUL&"
                       "CNPJ=11222333000181: o serviço não está disponível nesse endereço."),
        ui::mrOk);
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // Already set when the form appears; it is what makes the send button refuse further down.
        EXPECT_TRUE(f.FSemControle);
        EXPECT_TRUE(f.pnlStatusComunicacaoManager.Visible());
        const QString texto = f.MemoMensagemFalhaComunicacao.Text();
        EXPECT_TRUE(
            texto.startsWith(QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se "
                                            "ele está ativo. [")))
            << texto.toStdString();
        // Length and font belong together: this text of 100 characters or more is shown at size 8,
        // while the short certificate text in the next test is shown at size 12.
        EXPECT_GE(texto.size(), 100);
        EXPECT_EQ(f.MemoMensagemFalhaComunicacao.Font().Size(), 8);
        EXPECT_FALSE(f.GroupBoxProgresso.Visible());
        EXPECT_FALSE(f.GroupBoxEdoc.Visible());
        for (ui::Button* b : { &f.btnEnvia, &f.btnResolve, &f.btnCancela, &f.btnAtualizaStatus })
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        // These buttons stay usable while the manager is down.
        for (ui::Button* b : { &f.btnDocumentos, &f.btnComprovante, &f.btnTermoCompromisso,
                 &f.btnObservacoesRomaneio, &f.btnObservacoesCompraGado })
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        host.expectMessage(kFalhaEnvio, ui::mrOk, ui::mtWarning);
        // The form has disabled the button, so it is enabled by force to reach the click handler.
        // The handler must refuse by itself and not rely on the button's state.
        f.btnEnvia.SetEnabled(true);
        click(f.btnEnvia);
    });
}

TEST_F(GerenciadorServidor, ExpiredCertificateInAStatusReplyShowsItsOwnText)
{
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // The reply is replaced only after the form has opened, so opening succeeds and the
        // failure arrives with the click.
        manager.responde("/ManagerAPIWeb/nfe/status",
            "EXCEPTION|Erro: Certificado vencido em 10/01/2026 23:59:59 para o emitente");
        click(f.btnAtualizaStatus);
        EXPECT_TRUE(f.pnlStatusComunicacaoManager.Visible());
        // Cut out of the reply: "EXCEPTION|Erro: " goes from the front and "para o emitente" from
        // the end, leaving the sentence up to the time and its trailing space, behind two line
        // breaks and "Atenção!".
        EXPECT_EQ(f.MemoMensagemFalhaComunicacao.Text(),
            QStringLiteral("\n\nAtenção! Certificado vencido em 10/01/2026 23:59:59 "));
        EXPECT_EQ(f.MemoMensagemFalhaComunicacao.Font().Size(), 12);
        EXPECT_EQ(f.MemoMensagemFalhaComunicacao.Alignment(), ui::taCenter);
        // The button comes back three minutes later all the same.
        EXPECT_TRUE(f.TimerAtualizaStatus.Enabled());
    });
}

TEST_F(GerenciadorServidor, FsdaNotPermittedIsMarkedAndRefused)
{
    // FS-DA stays in the list when not permitted, with a suffix, so the positions of the other
    // modes do not shift.
    permiteFSDA = 0;
    uf = QStringLiteral("CE");
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        EXPECT_EQ(f.comboModo.Items(),
            QStringList({ QStringLiteral("Normal"), QStringLiteral("FS-DA (Desabilitado)"),
                QStringLiteral("SVC-RS"), QStringLiteral("EPEC") }));
        EXPECT_EQ(f.comboModo.ItemObject(1), 1);
        EXPECT_EQ(f.comboModo.Style(), ui::csOwnerDrawFixed);
        host.expectMessage(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."),
            ui::mrOk, ui::mtWarning);
        // Picking acts as the user's choice. After the warning the selection returns to Normal,
        // and the suffix must still be there.
        f.comboModo.Pick(1);
        EXPECT_EQ(f.comboModo.ItemIndex(), 0);
        EXPECT_EQ(f.comboModo.Items().at(1), QStringLiteral("FS-DA (Desabilitado)"));
    });
    // The refusal happens before the manager is told anything. The search is case-sensitive, so
    // the "modo?" of the opening requests does not match "Modo=".
    for (const auto& alvo : manager.alvos())
        EXPECT_EQ(alvo.find("Modo="), std::string::npos) << alvo;
}

TEST_F(GerenciadorServidor, ModeChangeSendsTheWordWithoutHyphen)
{
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // Two dialogs per change, in this order: the question, answered yes, then the result.
        // Answering yes is what lets the request go out.
        host.expectMessage(
            QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes, ui::mtConfirmation);
        host.expectMessage(
            QStringLiteral("Modo de Emissão alterado com sucesso para Contingência SVC-AN\nInforme o "
                           "Motivo da Contingência."),
            ui::mrOk, ui::mtInformation);
        // Index 2 is a contingency mode, so the result message also asks for a reason and the
        // reason group appears.
        f.comboModo.Pick(2);
        EXPECT_TRUE(f.GroupBoxMotivoContingencia.Visible());
        EXPECT_EQ(f.RichProgresso.Line(f.RichProgresso.LineCount() - 1), QStringLiteral("Modo alterado|"));

        host.expectMessage(
            QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes, ui::mtConfirmation);
        host.expectMessage(
            QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mrOk, ui::mtInformation);
        // Going back to Normal needs no reason: the message is a single sentence and the group
        // hides again.
        f.comboModo.Pick(0);
        EXPECT_FALSE(f.GroupBoxMotivoContingencia.Visible());
    });
    const auto alvos = manager.alvos();
    // The combo shows "SVC-AN" but the request carries "SVCAN"; "Normal" is sent exactly as shown.
    EXPECT_NE(std::find(alvos.begin(), alvos.end(), "/ManagerAPIWeb/nfe/modo?Modo=SVCAN"), alvos.end());
    EXPECT_NE(std::find(alvos.begin(), alvos.end(), "/ManagerAPIWeb/nfe/modo?Modo=Normal"), alvos.end());
}

TEST_F(GerenciadorServidor, EpecControlCountsPendingNotesAndRefusesAZeroInterval)
{
    // The three values surface separately: the control being on shows the alert panel, 5 becomes
    // the timer interval and 3 the count in the label.
    ativaEpec = 1;
    intervaloEpec = 5;
    pendentesEpec = 3;
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        EXPECT_TRUE(f.pnlAlerta.Visible());
        EXPECT_EQ(f.lblTextoDocumentosPendentes.Caption(),
            QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
        EXPECT_TRUE(f.TimerStandBy.Enabled());
        // The parameter is in minutes and the timer in milliseconds: 5 * 60000 = 300000.
        EXPECT_EQ(f.TimerStandBy.Interval(), 5 * 60000);

        // The form keeps the parameters it read at opening, so the zero is only seen once they are
        // reopened.
        intervaloEpec = 0;
        f.reabreParametros();
        host.expectMessage(
            QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros "
                           "da NFe. Por favor Verique!"),
            ui::mrOk, ui::mtWarning);
        // A zero interval is refused with a warning followed by Abort. The timer was running from
        // the opening, and the refusal must leave it stopped.
        EXPECT_THROW(f.HabilitarControleContingenciaEPEC(true), ui::Abort);
        EXPECT_FALSE(f.TimerStandBy.Enabled());
    });
    // The emission form is written into the SQL, while the company is bound as a parameter.
    const auto contagem = server.statements("FORMA_EMISSAO = 4");
    ASSERT_FALSE(contagem.empty());
    EXPECT_NE(contagem[0].line().indexOf(QLatin1String("CODIGO_EMPRESA=Float 1")), -1)
        << contagem[0].line().toStdString();
}

TEST_F(GerenciadorServidor, CountryCode5860AsksNoStatusAndBoxesOnlyErrorLines)
{
    pais = 5860;
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // Opening the form may already have sent requests, so the click is judged by the
        // difference and not by a total.
        const auto antes = manager.pedidos().size();
        click(f.btnAtualizaStatus);
        EXPECT_EQ(manager.pedidos().size(), antes);
        // No dialog is queued for this black line: it goes to the log alone, while the red line
        // below also opens a message box.
        f.exibirLog(QStringLiteral("Consultando..."), ui::clBlack);
        host.expectMessage(
            QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                           "retornado.\nFalhou"),
            ui::mrOk);
        // The red text is appended to the fixed sentence in the dialog and also written to the
        // log, in bold and in red.
        f.exibirLog(QStringLiteral("Falhou"), ui::clRed);
        EXPECT_TRUE(f.RichProgresso.LineBold(f.RichProgresso.LineCount() - 1));
        EXPECT_EQ(f.RichProgresso.LineColor(f.RichProgresso.LineCount() - 1), ui::clRed);
    });
}

TEST_F(GerenciadorServidor, StoredPrinterIsChosenAmongTheCompanyPrinters)
{
    // The 1 becomes the ticked box and makes the printer list visible; the name selects the entry,
    // here the second one, index 1.
    preferencia = std::make_pair(1, QStringLiteral("Epson 2"));
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        EXPECT_TRUE(f.CheckUtilizaImpressaoEdoc.Checked());
        EXPECT_TRUE(f.ComboBoxImpressoras.Visible());
        EXPECT_EQ(f.ComboBoxImpressoras.Items(),
            QStringList({ QStringLiteral("HP Fiscal"), QStringLiteral("Epson 2") }));
        EXPECT_EQ(f.ComboBoxImpressoras.ItemIndex(), 1);
        EXPECT_EQ(f.impressoraEdoc(), QStringLiteral("Epson 2"));
    });
    EXPECT_TRUE(server.statements("INSERT INTO NORVA.USUARIO_PREFERENCIAS").empty());
    // The existing row is updated exactly once and still holds the chosen printer.
    const auto alteracoes = server.statements("UPDATE NORVA.USUARIO_PREFERENCIAS");
    ASSERT_EQ(alteracoes.size(), 1u);
    EXPECT_NE(alteracoes[0].line().indexOf(QLatin1String("Epson 2")), -1)
        << alteracoes[0].line().toStdString();
}

TEST_F(GerenciadorServidor, TheFactoryHandsOutTheFormOnceRegistered)
{
    // Answers the parameter query of the factory path. The certificate path, its password and the
    // logo are null, and creation must cope with that.
    server.addResult("FROM NORVA_NFE.PARAMETROS P, NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES",
        { { "UF", FieldType::String }, { "CNPJ", FieldType::String },
            { "CaminhoCertificado", FieldType::String }, { "SenhaCertificado", FieldType::String },
            { "MENSAGEIRO", FieldType::String }, { "ARQUIVO_LOGO", FieldType::String } },
        { { QStringLiteral("SP"), QStringLiteral("11222333000181"), QVariant(), QVariant(),
            QStringLiteral("M"), QVariant() } });
    // Has to come first: registration is what lets the factory hand out a TF_eDoc.
    RegistraGerenciadorServidor();
    IImplementsEdoc* g = CriaGerenciadorEdoc(0, 1);
    EXPECT_NE(dynamic_cast<TF_eDoc*>(g), nullptr);
    EXPECT_EQ(static_cast<IImplementsEdoc*>(F_eDoc()), g);
    // Freed here to check that destroying the form also clears the global accessor. `g` dangles
    // from this point on, and the fixture's destructor finds nothing left to free.
    ui::application().freeOwned();
    EXPECT_EQ(F_eDoc(), nullptr);
}

} // namespace

namespace {

TEST_F(GerenciadorServidor, BillingDateControlRefusesInItsOrder)
{
    QVariant situacao;
    // Reads `situacao` at the time of the call, so each case changes the answer by assigning the
    // variable. An invalid value gives no row, meaning the date has no control record.
    server.addHandler("NORVA_FIS.CONTROLE_DATA_FATURAMENTO", [&](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> linhas;
        if (situacao.isValid())
            linhas.push_back({ situacao });
        return Answer::result({ { "SITUACAO", FieldType::String } }, linhas);
    });
    const QString dia = QStringLiteral("20/05/2024");
    // The status is judged before the date: no row and "P" both mean not opened, "F" means closed.
    // Only with "A" are the days compared, and an earlier day (19 against 20) gets a different
    // message than a later one (21 against 20).
    const struct {
        QVariant situacao;
        QDate saida;
        const char* mensagem; // nullptr: passes
    } casos[] = {
        { QVariant(), QDate(2024, 5, 20),
            "Operação não permitida! A Data de Faturamento escolhida não foi aberta! " },
        { QStringLiteral("P"), QDate(2024, 5, 20),
            "Operação não permitida! A Data de Faturamento escolhida não foi aberta! " },
        { QStringLiteral("F"), QDate(2024, 5, 20),
            "Operação não permitida! A Data de Faturamento escolhida está Fechada! " },
        { QStringLiteral("A"), QDate(2024, 5, 19),
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida "
            "na tela "
            "principal! (Data Saída Nota: 19/05/2024 Data de Faturamento: 20/05/2024)" },
        { QStringLiteral("A"), QDate(2024, 5, 21),
            "A Data Movimento 21/05/2024 maior que a Data do Faturamento 20/05/2024" },
        { QStringLiteral("A"), QDate(2024, 5, 20), nullptr },
    };
    // The form is never shown; the check works on a form that has only been constructed.
    auto* f = new TF_eDoc();
    for (const auto& c : casos) {
        situacao = c.situacao;
        if (c.mensagem) {
            host.expectMessage(QString::fromUtf8(c.mensagem), ui::mrOk, ui::mtError);
            EXPECT_THROW(f->validarDataFaturamento(dia, c.saida, 1), ui::Abort) << c.mensagem;
        } else {
            EXPECT_NO_THROW(f->validarDataFaturamento(dia, c.saida, 1));
        }
    }
    const auto consultas = server.statements("NORVA_FIS.CONTROLE_DATA_FATURAMENTO");
    // One query per case, six in all: the status is read again on each call and not remembered
    // from the previous one.
    ASSERT_EQ(consultas.size(), 6u);
    EXPECT_NE(consultas[0].line().indexOf(QLatin1String("CODIGO_EMPRESA=")), -1)
        << consultas[0].line().toStdString();
}

} // namespace

namespace {

TEST_F(GerenciadorServidor, LoadListBillingDateChecksOnlyNormallyEmittedInvoices)
{
    // Captured by reference, so a new list takes effect at the next Open.
    std::vector<std::vector<QVariant>> linhas;
    server.addHandler("FROM ROMANEIO_TESTE", [&](db::scripted::Call&) {
        return Answer::result(
            { { "FORMA_EMISSAO", FieldType::Integer }, { "DATA_SAIDA_ENTRADA", FieldType::DateTime } },
            linhas);
    });
    // The date is always open here, so only the comparison of days can make an invoice fail.
    server.addResult("NORVA_FIS.CONTROLE_DATA_FATURAMENTO", { { "SITUACAO", FieldType::String } },
        { { QStringLiteral("A") } });
    const QDateTime dia(QDate(2024, 5, 20), QTime(0, 0));
    const QDateTime seguinte(QDate(2024, 5, 21), QTime(0, 0));
    auto* f = new TF_eDoc();
    db::Query romaneio { QString::fromLatin1(kDataBase) };
    romaneio.SQL().Add(QStringLiteral("SELECT * FROM ROMANEIO_TESTE"));
    // Loads a list, runs the check and returns how many billing-date queries it caused, which
    // equals the number of invoices checked.
    const auto confere = [&](int controle, std::vector<std::vector<QVariant>> lista) {
        linhas = std::move(lista);
        romaneio.Close();
        romaneio.Open();
        // Leaves the cursor on the last row so the check has to rewind. Starting from the current
        // row, the list of two normal and one contingency invoices would give 1 instead of 2.
        romaneio.Last();
        f->parametroControleDataFaturamento(controle, QStringLiteral("20/05/2024"), 1);
        const auto antes = server.statements("NORVA_FIS.CONTROLE_DATA_FATURAMENTO").size();
        f->validarDataFaturamentoRomaneio(romaneio);
        // A walk that passes ends past the last row.
        EXPECT_TRUE(romaneio.Eof());
        return server.statements("NORVA_FIS.CONTROLE_DATA_FATURAMENTO").size() - antes;
    };
    // Control off: a row that would fail is not even read.
    EXPECT_EQ(confere(0, { { 1, seguinte } }), 0u);
    // Contingency rows only: nothing read.
    EXPECT_EQ(confere(1, { { 5, seguinte }, { 9, seguinte } }), 0u);
    // Normal rows checked from the first one, contingency rows skipped.
    EXPECT_EQ(confere(1, { { 1, dia }, { 5, seguinte }, { 1, dia } }), 2u);
    // The first failing invoice stops the walk with the check's own error.
    linhas = { { 1, dia }, { 1, seguinte }, { 1, seguinte } };
    // Done by hand because the check throws this time. The control flag and the date set by the
    // last `confere` call still apply.
    romaneio.Close();
    romaneio.Open();
    host.expectMessage(
        QStringLiteral("A Data Movimento 21/05/2024 maior que a Data do Faturamento 20/05/2024"), ui::mrOk,
        ui::mtError);
    const auto antes = server.statements("NORVA_FIS.CONTROLE_DATA_FATURAMENTO").size();
    EXPECT_THROW(f->validarDataFaturamentoRomaneio(romaneio), ui::Abort);
    // The first invoice passes and the second fails, which makes two queries; the third, which
    // would also fail, is not reached.
    EXPECT_EQ(server.statements("NORVA_FIS.CONTROLE_DATA_FATURAMENTO").size() - antes, 2u);
    // The form was not opened through `abre`, so leftover dialogs are checked here.
    EXPECT_TRUE(host.pending().isEmpty());
}

TEST_F(GerenciadorServidor, PointOfSaleMethodsSendTheirWordsAndBindEveryValue)
{
    // Code 1 stays as it is, 5 becomes FSDA and 9 becomes 10. The 2 stands for a code without a
    // word and gives an empty string.
    const struct {
        const char* modo;
        const char* palavra;
    } palavras[] = { { "1", "1" }, { "5", "FSDA" }, { "9", "10" }, { "2", "" } };
    for (const auto& p : palavras)
        EXPECT_EQ(TF_eDoc::PalavraModoNFCe(QString::fromLatin1(p.modo)), QString::fromLatin1(p.palavra))
            << p.modo;

    // Makes the matching statements report three affected rows. The dots are escaped because the
    // pattern is a regular expression.
    server.addAffected("NORVA_PDV\\.PDV_LOG_TIPO_EMISSAO", 3);
    server.addAffected("UPDATE NORVA_PDV\\.PDV P", 3);
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        f.SetarModoManagerNFCe(QStringLiteral("9"));
        host.expectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência SVC-AN\n"),
            ui::mrOk, ui::mtInformation);
        // Sends the text exactly as given, hyphen included, whereas the combo's path strips it.
        f.AlterarModoNFeParametros(QStringLiteral("SVC-AN"));
        // The apostrophe and the semicolon would break SQL put together from text, so this value
        // shows whether it is really bound.
        const QString motivo = QStringLiteral("Queda d'água; SEFAZ fora");
        f.InserirLogTipoEmissao(7, QStringLiteral("9"), 12, 1, motivo, QStringLiteral("CAIXA01"),
            QStringLiteral("OFFLINE"), tcBDE);
        // An invalid date-time has to reach the database as NULL, which is checked on the recorded
        // statement below.
        f.AtualizarTipoEmissaoPDVs(QStringLiteral("9"), tcBDE, 1, motivo, QDateTime());
        // This connection type is rejected before any SQL is sent, which is why a single UPDATE is
        // counted afterwards.
        EXPECT_THROW(
            f.AtualizarTipoEmissaoPDVs(QStringLiteral("1"), tcDBE, 1, {}, QDateTime()), core::ModuleError);
    });
    const auto alvos = manager.alvos();
    EXPECT_NE(std::find(alvos.begin(), alvos.end(), "/ManagerAPIWeb/nfce/modo?modo=10"), alvos.end());
    EXPECT_NE(std::find(alvos.begin(), alvos.end(), "/ManagerAPIWeb/nfe/modo?Modo=SVC-AN"), alvos.end());
    const auto log = server.statements("NORVA_PDV\\.PDV_LOG_TIPO_EMISSAO");
    ASSERT_EQ(log.size(), 1u);
    // The doubled apostrophe comes from the way the log prints a string parameter. The next check
    // looks at the SQL text itself, where the reason must not occur.
    EXPECT_NE(log[0].line().indexOf(QStringLiteral("MOTIVO=String 'Queda d''água; SEFAZ fora'")), -1)
        << log[0].line().toStdString();
    EXPECT_EQ(log[0].sql.indexOf(QStringLiteral("Queda")), -1);
    const auto pdvs = server.statements("UPDATE NORVA_PDV\\.PDV P");
    ASSERT_EQ(pdvs.size(), 1u);
    EXPECT_NE(pdvs[0].line().indexOf(QLatin1String("CONTINGENCIA_DATA=DateTime NULL")), -1)
        << pdvs[0].line().toStdString();
}

} // namespace

namespace {

TEST_F(GerenciadorServidor, SharedLookUps)
{
    QString situacaoMdfe;
    // Gives one row with the current status, or none when the status is empty.
    server.addHandler("FROM NORVA_FIS.MDFE M", [&](db::scripted::Call&) {
        std::vector<std::vector<QVariant>> linhas;
        if (!situacaoMdfe.isEmpty())
            linhas.push_back({ 31.0, situacaoMdfe, QStringLiteral("Situação ") + situacaoMdfe });
        return Answer::result({ { "ID_MDFE", FieldType::Float }, { "SITUACAO_MDFE", FieldType::String },
                                  { "DESCRICAO_SITUACAO", FieldType::String } },
            linhas);
    });
    server.addResult("NORVA_VEN.CATEGORIA_PEDIDO CP", { { "IDENTIFICACAO_PERFIL", FieldType::String } }, {});
    auto* f = new TF_eDoc();
    // No MDF-e, "D" and "C" count as not linked; "A" and "E" count as linked.
    const struct {
        const char* situacao;
        bool vinculado;
    } casos[] = { { "", false }, { "D", false }, { "C", false }, { "A", true }, { "E", true } };
    for (const auto& c : casos) {
        situacaoMdfe = QString::fromLatin1(c.situacao);
        EXPECT_EQ(f->verificarMDFeVinculado(0, 5101), c.vinculado) << c.situacao;
    }
    // The query stays open on the row it found, so a caller can read the status description after
    // the check. "E" is expected because it is the last case of the loop.
    EXPECT_EQ(f->Q_MDFeDocumentos.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(),
        QStringLiteral("Situação E"));
    // An NF-e without category has an empty profile.
    EXPECT_EQ(f->buscarPerfilCategoriaNFe(5101), QString());
}

} // namespace

namespace {

TEST_F(GerenciadorServidor, ModelNoteDatesAndTheReplyLog)
{
    // An empty result, so the model lookup has to fall back to "55".
    server.addResult("NVL\\(MD.CODIGO, '55'\\) MODELO", { { "MODELO", FieldType::String } }, {});
    // Only MDF-e 31 exists; 99 stands for an unknown one.
    server.addHandler("FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE", [](db::scripted::Call& c) {
        std::vector<std::vector<QVariant>> linhas;
        if (c.value(QStringLiteral("ID_MDFE")).toDouble() == 31)
            linhas.push_back({ 1.0, QStringLiteral("58") });
        return Answer::result(
            { { "CODIGO_EMPRESA", FieldType::Float }, { "MODELO", FieldType::String } }, linhas);
    });
    server.addResult("DATAVIGENCIANOTATECNICA", { { "DATA_VIGENCIA", FieldType::DateTime } },
        { { QDateTime(QDate(2024, 4, 1), QTime(0, 0)) } });
    // The 1 limits the error to the first insert; the second one then gets the normal answer
    // registered next.
    server.addError(
        "INTO NORVA.LOG_NORVA", QStringLiteral("ORA-01653: não foi possível estender a tabela"), 1);
    server.addAffected("INTO NORVA.LOG_NORVA", 1);

    auto* f = new TF_eDoc();
    EXPECT_EQ(f->buscarModeloNotaFiscal(5101), QStringLiteral("55"));
    // MDF-e 99 has no model, so the fixed date 01/01/2021 comes back without a query. For 31 the
    // date comes from the table.
    EXPECT_EQ(f->buscarVigenciaNotaTecnicaMDFe(QStringLiteral("2020.005"), 1.2, 99), QDate(2021, 1, 1));
    EXPECT_EQ(f->buscarVigenciaNotaTecnicaMDFe(QStringLiteral("2020.005"), 1.2, 31), QDate(2024, 4, 1));
    // Deliberately odd starting values: they show that a failed lookup resets both outputs to 0
    // and empty instead of leaving them alone.
    double empresa = -1;
    QString modelo = QStringLiteral("x");
    EXPECT_FALSE(f->buscarEmpresaModeloMDFe(99, empresa, modelo));
    EXPECT_EQ(empresa, 0);
    EXPECT_TRUE(modelo.isEmpty());
    EXPECT_TRUE(f->buscarEmpresaModeloMDFe(31, empresa, modelo));
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(modelo, QStringLiteral("58"));
    const auto vigencia = server.statements("DATAVIGENCIANOTATECNICA");
    // Two dates were asked for but only one query was sent, the one for MDF-e 31, with its model
    // 58 bound.
    ASSERT_EQ(vigencia.size(), 1u);
    EXPECT_NE(vigencia[0].line().indexOf(QLatin1String("MODELO_DOCUMENTO=String '58'")), -1)
        << vigencia[0].line().toStdString();
    EXPECT_NE(vigencia[0].line().indexOf(QLatin1String("AMBIENTE=String 'P'")), -1)
        << vigencia[0].line().toStdString();

    // The first insert fails and nothing escapes; the second keeps the reply's quotes as they came.
    const QString resposta = QStringLiteral("EXCEPTION|O campo 'xNome' é inválido|");
    f->Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"), resposta);
    f->Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"), resposta);
    const auto log = server.statements("INTO NORVA.LOG_NORVA");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[0].error.isEmpty());
    EXPECT_TRUE(log[1].error.isEmpty());
    // Compares the bound value itself, because the printed line doubles the quotes. Parameter
    // names are matched without regard to case.
    bool achou = false;
    for (const auto& p : log[1].params)
        if (p.name.compare(QLatin1String("OBSERVACAO"), Qt::CaseInsensitive) == 0)
            achou = p.value.toString() == resposta;
    EXPECT_TRUE(achou) << log[1].line().toStdString();
    EXPECT_EQ(log[1].sql.indexOf(QLatin1String("xNome")), -1);
}

} // namespace

namespace {

// A note made from an incoming invoice ("FE") settled with a cattle purchase order shows the
// payment-guide fact while the form is open, and only when the company asks for guides.
TEST_F(GerenciadorServidor, PaymentGuideOfTheCattleOrderIsKnownWhileTheFormShows)
{
    // The handlers read these variables at call time, so the loop below changes the answers
    // without registering them again.
    QVariant ordem;
    int informar = 0;
    int guias = 0;
    server.addHandler("NORVA_PEC.ACERTO A", [&](db::scripted::Call& c) {
        EXPECT_EQ(c.value(QStringLiteral("ID_NOTA_FISCAL")).toInt(), 5101);
        return Answer::result({ { "ID_ORDEM_COMPRA_GADO", FieldType::Float } },
            std::vector<std::vector<QVariant>> { { ordem } });
    });
    server.addHandler("PARAMETRO_ORDEM_COMPRA_GADO", [&](db::scripted::Call&) {
        return Answer::result(
            { { "INFORMAR", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { informar } });
    });
    server.addHandler("ORDEM_COMPRA_GUIA_REC_ICMS", [&](db::scripted::Call& c) {
        EXPECT_EQ(c.value(QStringLiteral("ID_ORDEM_COMPRA_GADO")).toInt(), 812);
        return Answer::result(
            { { "QTD", FieldType::Integer } }, std::vector<std::vector<QVariant>> { { guias } });
    });
    // The fact needs four things in a row: origin "FE", an order, the company's request for guides
    // and at least one guide. Each of the first four cases breaks one link and the last one
    // satisfies them all.
    const struct {
        const char* origem;
        QVariant ordem;
        int informar;
        int guias;
        bool existe;
    } casos[] = {
        { "A", 812.0, 1, 2, false }, // not from an incoming invoice: nothing read
        { "FE", QVariant(), 1, 2, false },
        { "FE", 812.0, 0, 2, false },
        { "FE", 812.0, 1, 0, false },
        { "FE", 812.0, 1, 2, true },
    };
    for (const auto& c : casos) {
        origem = QString::fromLatin1(c.origem);
        ordem = c.ordem;
        informar = c.informar;
        guias = c.guias;
        // Drops the statements of the previous case, so that the emptiness check below sees only
        // this one.
        server.clearLog();
        // Starts at the opposite of the expected value, so the case fails if the callback does not
        // run.
        bool durante = !c.existe;
        abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) { durante = f.V_ExistGuiaRecolhimento; });
        EXPECT_EQ(durante, c.existe) << c.origem << ' ' << c.informar << ' ' << c.guias;
        // The settlement is looked up exactly when the origin is "FE"; for any other origin the
        // query is not sent.
        EXPECT_EQ(server.statements("NORVA_PEC.ACERTO A").empty(), origem != u"FE") << c.origem;
        // Destroys this case's form before the next one is created.
        ui::application().freeOwned();
    }
}

} // namespace

namespace {

// A click on the NF-e's access key opens the copy menu where the mouse is; its item copies the key.
TEST_F(GerenciadorServidor, ClickOnTheAccessKeyOpensTheCopyMenuAtTheCursor)
{
    // Starts at (0, 0), so a menu that does not open cannot match the expected position.
    QPoint aberto;
    abre(kIdentificadorNotaEntrada.toString(), [&](TF_eDoc& f) {
        // Must come before the click, because the menu takes its position from the cursor at that
        // moment.
        QCursor::setPos(QPoint(240, 160));
        QMenu* menu = f.ppChaveAcesso.qmenu();
        // This handler runs as the menu is about to open, too early to read its position. The work
        // is queued, so the menu's own event loop runs it once the menu is on screen.
        f.ppChaveAcesso.OnPopup = [&, menu](ui::Component*) {
            QMetaObject::invokeMethod(
                menu,
                [&, menu] {
                    aberto = menu->pos();
                    menu->actions().first()->trigger();
                    // Triggering an action from code does not close the menu, and the click below
                    // returns only after it is closed.
                    menu->close();
                },
                Qt::QueuedConnection);
        };
        // Emptied first, so that old clipboard content cannot pass for the copied key.
        ui::setClipboardText({});
        click(*f.campoNFe(QStringLiteral("CHAVE_ACESSO")));
        EXPECT_EQ(ui::clipboardText(), QStringLiteral("35240511222333000181550010000044711000044712"));
    });
    EXPECT_EQ(aberto, QPoint(240, 160));
}

} // namespace
