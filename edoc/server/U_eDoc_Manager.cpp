// The manager form's talk with the manager server: the login, the mode and status, the
// certificate warning, the communication-failure panel and the EPEC control.

#include <QDateTime>
#include <QPainter>
#include <QRect>

#include "edoc/dialogs/ContingenciaEPEC.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

QString textoErro(const std::exception& e)
{
    if (const auto* n = dynamic_cast<const net::Error*>(&e))
        return n->text();
    return QString::fromUtf8(e.what());
}

// FindField and not FieldByName: a column the query does not have and a null one both give a null
// QVariant, so the caller need not tell them apart.
QVariant valor(const db::Query& q, const char* campo)
{
    const db::Field* f = q.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->Value() : QVariant();
}

constexpr auto kCaminhoModoNFe = "/ManagerAPIWeb/nfe/modo";
constexpr auto kCaminhoStatusNFe = "/ManagerAPIWeb/nfe/status";

} // namespace

// Builds the whole login in a local object and hands it over in the last step, so a failure while
// reading leaves the manager with the login it had. A given cnpj replaces the company's, so the
// login can be made for another issuer. Errors are shown in a box and not passed on: the caller
// cannot tell from here that the login was not configured.
void TF_eDoc::configurarParametrosEdoc(const QVariant& cnpj)
{
    try {
        reabreParametros();
        TLoginManager login;
        login.host = valor(Q_Parametros, "EDOC_HOST");
        login.porta = valor(Q_Parametros, "EDOC_PORTA");
        login.grupo = valor(Q_Parametros, "EDOC_GRUPO");
        login.usuario = valor(Q_Parametros, "EDOC_USUARIO");
        const db::Field* senha = Q_Parametros.FindField(QStringLiteral("EDOC_SENHA"));
        // A missing or null password is kept apart from an empty one by this flag; only a value
        // that is present becomes a Secret.
        login.senhaNula = !senha || senha->IsNull();
        if (!login.senhaNula)
            login.senha = fiscal::Secret(senha->AsString());
        login.delimitador = valor(Q_Parametros, "EDOC_DELIMITADOR");
        login.cnpj
            = cnpj.isNull() ? Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString() : cnpj.toString();
        manager.configura(login);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::application().MessageBox(
            QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo "
                           "o erro retornado.\n")
                + textoErro(e),
            Caption(), ui::MB_OK | ui::MB_ICONERROR);
    }
}

void TF_eDoc::validaException(const QString& retorno) const
{
    TConexaoManager::validaException(retorno, manager.delimitador());
}

bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString& retorno) const
{
    return TConexaoManager::validaExceptionSemRetornarExcecao(retorno);
}

// Shows or hides the failure panel and sets the rest of the form to the opposite state. A message
// under 100 characters gets the large centred bold font and two blank lines above it; from 100 on
// it gets the small left-aligned font, which takes less room. Hiding the panel enables all the
// buttons, the refresh button among them.
void TF_eDoc::exibirFalhaComunicacao(bool mostrar, const QString& mensagem)
{
    QString texto = mensagem;
    if (mensagem.size() < 100) {
        texto = QStringLiteral("\r\n\r\n") + mensagem;
        MemoMensagemFalhaComunicacao.Font().SetSize(12);
        MemoMensagemFalhaComunicacao.Font().SetStyle(ui::fsBold);
        MemoMensagemFalhaComunicacao.SetAlignment(ui::taCenter);
    } else {
        MemoMensagemFalhaComunicacao.Font().SetSize(8);
        MemoMensagemFalhaComunicacao.Font().SetStyle(0);
        MemoMensagemFalhaComunicacao.SetAlignment(ui::taLeftJustify);
    }
    MemoMensagemFalhaComunicacao.SetText(texto);
    pnlStatusComunicacaoManager.SetVisible(mostrar);
    habilitarBotoes(!mostrar, mostrar);
    GroupBoxProgresso.SetVisible(!mostrar);
    GroupBoxEdoc.SetVisible(!mostrar);
}

// The second argument matters only with habilitar false: the first loop disables all fifteen
// buttons and the second enables five of them again. The calls (true, false) and (true, true)
// therefore do the same.
void TF_eDoc::habilitarBotoes(bool habilitar, bool manterAuxiliares)
{
    for (ui::Button* b : { &btnEnvia, &btnResolve, &btnCancela, &btnImprime, &btnPreview, &btnReenvia,
             &btnExporta, &btnInutiliza, &btnEncerra, &btnAtualizaStatus, &btnObservacoesRomaneio,
             &btnDocumentos, &btnTermoCompromisso, &btnObservacoesCompraGado, &btnComprovante })
        b->SetEnabled(habilitar);
    if (manterAuxiliares)
        for (ui::Button* b : { &btnObservacoesRomaneio, &btnDocumentos, &btnTermoCompromisso,
                 &btnObservacoesCompraGado, &btnComprovante })
            b->SetEnabled(true);
}

// Clear() drops the selection, so a caller that needs one must set it afterwards, as
// atualizarStatusNFe does through validarStatus.
void TF_eDoc::carregarModosNFe()
{
    comboModo.Clear();
    reabreParametros();
    for (const QString& m : modos::ModosNFe(Q_Parametros.FieldByName(QStringLiteral("SVC"))->AsString()))
        comboModo.AddItem(m);
    // Relies on the mode to be disabled being at position 1 of the list that ModosNFe returns.
    if (!vPermiteContigenciaFSDA)
        desabilitarItemCombo(&comboModo, 1, true);
}

// Marks an item with object value 1 and adds the suffix to its text. An item already marked is
// left alone, or the suffix would be added again. The mark does not stop the item from being
// chosen; comboModoChange, comboModoDrawItem and comboModoCloseUp go by it to do that.
void TF_eDoc::desabilitarItemCombo(ui::ComboBox* combo, int indice, bool flag)
{
    if (!combo || vPermiteContigenciaFSDA || indice >= combo->Items().size() || !flag
        || combo->ItemObject(indice) == 1)
        return;
    // The marked item is the one selected, so there is no earlier valid item to return to;
    // comboModoCloseUp turns -1 into item 0.
    if (combo->ItemIndex() == indice)
        combo->SetTag(-1);
    combo->SetItemObject(indice, 1);
    combo->SetItemText(indice, combo->Items().at(indice) + QStringLiteral(" (Desabilitado)"));
}

// Permission is the default: a company without a row and a row with a null column both give true,
// and only a stored value other than 1 gives false.
bool TF_eDoc::permiteContingenciaFSDA(double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #2108*/ NVL(PV.PERMITE_CONTIGENCIA_FSDA, 1) PERMITE",
                           "  FROM NORVA_VEN.PARAMETROS PV", " WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    return q->IsEmpty() || q->FieldByName(QStringLiteral("PERMITE"))->AsInteger() == 1;
}

TFormaEmissao TF_eDoc::retornaFormaEmissaoNFe() const
{
    const int i = comboModo.ItemIndex();
    TFormaEmissao f = modos::FormaEmissaoNFe(i, i >= 0 ? comboModo.Items().at(i) : QString());
    f.MotivoContingencia = ComboBoxMotivoContingencia.Text();
    return f;
}

// Tag remembers the last valid position. With Tag 0, choosing the marked item 1 puts the combo
// back on 0, while choosing item 2 stores 2 as the new position to return to.
void TF_eDoc::comboModoChange(ui::Component*)
{
    if (vPermiteContigenciaFSDA)
        return;
    if (comboModo.ItemObject(comboModo.ItemIndex()) == 1)
        comboModo.SetItemIndex(comboModo.Tag());
    else
        comboModo.SetTag(comboModo.ItemIndex());
}

void TF_eDoc::comboModoDrawItem(ui::ComboBox*, int Index, QPainter& Canvas, const QRect& Rect, bool Selected)
{
    const bool marcado = comboModo.ItemObject(Index) == 1;
    Canvas.fillRect(Rect, ui::toQColor(Selected && !marcado ? ui::clHighlight : ui::clWhite));
    Canvas.setPen(ui::toQColor(marcado ? ui::clGray : (Selected ? ui::clWhite : ui::clBlack)));
    Canvas.drawText(Rect.topLeft() + QPoint(2, Rect.height() - 4), comboModo.Items().value(Index));
}

void TF_eDoc::comboModoCloseUp(ui::Component*)
{
    // The disabled item is told by its mark, whatever its place in the list.
    if (!vPermiteContigenciaFSDA && comboModo.ItemObject(comboModo.ItemIndex()) == 1) {
        // Back to the last valid item; -1 (the marked item was chosen when it was marked) is Normal.
        const int anterior = comboModo.Tag();
        comboModo.SetItemIndex(anterior >= 0 && anterior < comboModo.Items().size() ? anterior : 0);
        ui::MessageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    if (ui::MessageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        == ui::mrYes)
        alterarModoFacade();
}

void TF_eDoc::alterarModoFacade()
{
    // The CT-e first (also on the trip tab), then the MDF-e, else the NF-e.
    if (verificarAbaCTeAtiva()) {
        alterarModoCTe(comboModo.Text());
        return;
    }
    if (verificarAbaMDFeAtiva()) {
        alterarModoMDFe(abaMDFe.retornaFormaEmissaoMDFe().descricao);
        return;
    }
    alterarModoNFe(retornaFormaEmissaoNFe().descricao);
    // alterarModoNFe handles its own errors, so this also runs after a mode change that failed.
    HabilitarControleContingenciaEPEC(true);
}

// Asks the manager for the mode and announces success only after the reply has passed
// validaException. For any mode other than NORMAL the reason box appears and the user is told to
// fill it in. On failure the error goes to the log and to a dialog, and the status refresh is
// called.
void TF_eDoc::alterarModoNFe(const QString& modo)
{
    try {
        RichProgresso.Clear();
        exibirLog(QStringLiteral("Solicitando alteração de modo ..."), ui::clBlack);
        const QString retorno = manager.consulta(QString::fromLatin1(kCaminhoModoNFe),
            QStringLiteral("Modo=") + QString::fromLatin1(net::urlEncoded(modos::PalavraModoManager(modo))));
        exibirLog(QStringLiteral("recuperando retorno ..."), ui::clBlack);
        validaException(retorno);
        validarModo(retorno);
        if (modos::Maiusculas(modo) != u"NORMAL") {
            GroupBoxMotivoContingencia.SetVisible(true);
            avisaModoContingencia(modo);
        } else {
            GroupBoxMotivoContingencia.SetVisible(false);
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo,
                ui::mtInformation, ui::mbOK);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(textoErro(e), ui::clRed);
        avisaFalhaModo(textoErro(e));
        atualizarStatusNFe();
    }
}

void TF_eDoc::validarModo(const QString& retorno)
{
    // With the delimiter ";" the reply "OK;Normal" is logged as "Normal"; without a delimiter, or
    // when the reply does not hold it, the whole text is logged. Nothing is refused here, as
    // validaException ran before.
    const qsizetype p = manager.delimitador().isEmpty() ? -1 : retorno.indexOf(manager.delimitador());
    exibirLog((p < 0 ? retorno : retorno.mid(p + manager.delimitador().size())).trimmed(), ui::clBlack);
}

void TF_eDoc::avisaModoContingencia(const QString& modo)
{
    ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo
            + QStringLiteral("\nInforme o Motivo da Contingência."),
        ui::mtInformation, ui::mbOK);
}

void TF_eDoc::avisaFalhaModo(const QString& erro)
{
    ui::MessageDlg(
        QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\n")
            + erro,
        ui::mtError, ui::mbOK);
}

void TF_eDoc::btnAtualizaStatusClick(ui::Component*)
{
    atualizarStatusFacade();
}

void TF_eDoc::atualizarStatusFacade()
{
    if (paisEmpresa() == 5860)
        return;
    try {
        // MDF-e, then the CT-e (also on the trip tab), then NFS-e, else the NF-e.
        if (verificarAbaMDFeAtiva())
            atualizarStatusMDFe();
        else if (verificarAbaCTeAtiva())
            atualizarStatusCTe();
        else if (verificarAbaNFSeAtiva())
            atualizarStatusNFSe();
        else
            atualizarStatusNFe();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(textoErro(e), ui::clRed);
    }
}

// The refresh button doubles as the lock: while it is disabled the call returns at once, so
// repeated calls do not query the manager again until the timer, or habilitarBotoes, enables it.
// In FS-DA and EPEC nothing is asked either.
void TF_eDoc::atualizarStatusNFe()
{
    if (paisEmpresa() == 5860 || !btnAtualizaStatus.Enabled())
        return;
    const QString atual = retornaFormaEmissaoNFe().descricao;
    if (atual == u"FS-DA" || atual == u"EPEC")
        return;
    btnAtualizaStatus.SetEnabled(false);
    // The button comes back three minutes after every refresh, whatever the reply said.
    TimerAtualizaStatus.SetEnabled(false);
    // Off and on again restarts the interval from zero, so a timer already running does not bring
    // the button back early.
    TimerAtualizaStatus.SetEnabled(true);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
    const QString retorno = manager.consulta(QString::fromLatin1(kCaminhoStatusNFe));
    if (verificarCertificadoVencido(retorno))
        return;
    // Hiding the failure panel enabled the bar again; the refresh button waits for its timer.
    btnAtualizaStatus.SetEnabled(false);
    // Rebuilding the list clears its selection, so it comes before validarStatus, which selects
    // the mode the reply names. validarStatus in turn comes before validaException, so the labels
    // are filled from the reply even when that throws.
    carregarModosNFe();
    validarStatus(retorno);
    validaException(retorno);
    RichProgresso.Clear();
}

// Works like atualizarStatusNFe with the same button and timer, but checks the reply before
// reading it, so an error reply leaves the labels and the mode untouched. A failed request or
// reply comes out as a ModuleError with the same text.
void TF_eDoc::atualizarStatusCTe()
{
    if (!btnAtualizaStatus.Enabled())
        return;
    btnAtualizaStatus.SetEnabled(false);
    // As for the NF-e: the button comes back three minutes later also after a failed refresh.
    TimerAtualizaStatus.SetEnabled(false);
    TimerAtualizaStatus.SetEnabled(true);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
    try {
        const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/status"));
        if (verificarCertificadoVencido(retorno))
            return;
        btnAtualizaStatus.SetEnabled(false);
        validaException(retorno);
        lerStatusCTe(retorno);
        RichProgresso.Clear();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(textoErro(e));
    }
}

void TF_eDoc::lerStatusCTe(const QString& retorno)
{
    const modos::StatusManager s = modos::LeStatus(retorno, 4);
    lblAmbiente.SetCaption(s.ambiente);
    if (const int indice = modos::IndiceModoCTe(retorno); indice >= 0)
        comboModo.SetItemIndex(indice);
    // For the CT-e only the item at position 1 asks for a reason, whereas validarStatus asks for
    // one at any position other than 0.
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() == 1);
    lblScan.SetCaption(s.scan);
    lblSefaz.SetCaption(s.sefaz);
}

// Fills the labels and selects the mode from the reply and returns the mode's word. The reason box
// shows for every position but the first, so also when nothing is selected (-1).
QString TF_eDoc::validarStatus(const QString& retorno)
{
    const modos::StatusManager s = modos::LeStatus(retorno, 4);
    lblAmbiente.SetCaption(s.ambiente);
    const int indice = modos::IndiceModo(s.modo);
    if (indice >= 0)
        comboModo.SetItemIndex(indice);
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
    lblScan.SetCaption(s.scan);
    lblSefaz.SetCaption(s.sefaz);
    return s.modo;
}

TStatusNFCe TF_eDoc::ValidarStatusNFeParametros(const QString& retorno) const
{
    return modos::ValidarStatusNFeParametros(retorno);
}

// An expired certificate gives an empty string, with the panel already shown, while an error reply
// throws; a caller must handle both.
QString TF_eDoc::ConsultarStatusNFeParametros()
{
    const QString retorno = manager.consulta(QString::fromLatin1(kCaminhoStatusNFe));
    if (verificarCertificadoVencido(retorno))
        return {};
    validaException(retorno);
    return retorno;
}

// Reads the mode the manager works in and brings the combo to it. It also serves as the connection
// test: an answer hides the failure panel, whereas an error sets FSemControle and shows the panel
// with the error's text in brackets.
void TF_eDoc::consultarModoManager()
{
    try {
        // The CT-e's operations read the CT-e mode the manager holds.
        const QString palavra = verificarAbaCTeAtiva()
            ? retornaModoCTe()
            : modos::ValorConfiguracao(
                manager.consulta(QString::fromLatin1(kCaminhoModoNFe), QStringLiteral("getconfig")),
                QStringLiteral("ModoOperacao"));
        const int indice = modos::IndiceModo(palavra);
        if (indice >= 0)
            comboModo.SetItemIndex(indice);
        GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() != 0);
        exibirFalhaComunicacao(false, {});
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        FSemControle = true;
        exibirFalhaComunicacao(true,
            QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [")
                + textoErro(e) + u']');
    }
}

// More than a test: without a certificate warning it hides the failure panel and enables all the
// buttons, so callers that hold the refresh button disabled must disable it again after the call.
bool TF_eDoc::verificarCertificadoVencido(const QString& retorno)
{
    const QString aviso = modos::CertificadoVencido(retorno);
    if (aviso.isEmpty()) {
        exibirFalhaComunicacao(false, {});
        return false;
    }
    exibirFalhaComunicacao(true, aviso);
    return true;
}

// Asks the manager for the expiry date of the certificate, shows it and warns when it is near.
// Only for nfse does the request also name the city. A failure ends in a dialog and is not passed
// on.
void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo)
{
    lblInfoCertificado.SetCaption({});
    try {
        const int notificacao = Q_Parametros.FieldByName(QStringLiteral("QTD_DIAS_NOTIFICACAO"))->AsInteger();
        QString query = QStringLiteral("GETVENCIMENTOCERTIFICADO");
        if (tipo == u"nfse")
            query += QStringLiteral("&nomecidade=")
                + QString::fromLatin1(
                    net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString()));
        query += QStringLiteral("&Grupo=")
            + QString::fromLatin1(
                net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()))
            + QStringLiteral("&CNPJ=")
            + QString::fromLatin1(
                net::urlEncoded(Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()));
        const QString retorno
            = manager.consulta(QStringLiteral("/ManagerAPIWeb/") + tipo + QStringLiteral("/modo"), query)
                  .trimmed();
        validaException(retorno);
        if (retorno.isEmpty()) {
            lblInfoCertificado.SetCaption(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        lblInfoDataCertificado.SetCaption(retorno);
        lblInfoDataCertificado.Font().SetColor(ui::clBlack);
        // The database counts the days, so its clock decides and not the workstation's. The first
        // ten characters are the date and TRUNC drops the time of day: an expiry tomorrow at any
        // hour gives 1, today 0, and a past one a negative number.
        auto dias
            = NovaQuery({ "SELECT /*PRG #2109*/ TRUNC(TO_DATE(SUBSTR(:VENCIMENTO, 1, 10), 'DD/MM/YYYY'))",
                            "       - TRUNC(SYSDATE) DIAS", "  FROM DUAL" },
                { { "VENCIMENTO", retorno } });
        dias->Open();
        exibirAvisoCertificado(
            dias->IsEmpty() ? 0 : dias->FieldByName(QStringLiteral("DIAS"))->AsInteger(), notificacao);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(
            QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                           "Manager eDoc!\n")
                + textoErro(e),
            ui::mtError, ui::mbOK);
    }
}

bool TF_eDoc::exibirAvisoCertificado(int diasRestantes, int diasNotificacao)
{
    const QString aviso = modos::AvisoVencimentoCertificado(diasRestantes, diasNotificacao);
    if (aviso.isEmpty())
        return false;
    lblInfoCertificado.SetCaption(aviso);
    lblInfoDataCertificado.Font().SetColor(ui::clRed);
    return true;
}

void TF_eDoc::carregarMotivosContingencia(const QString& texto)
{
    ComboBoxMotivoContingencia.Clear();
    for (const QString& m : modos::ListaSeparada(texto))
        ComboBoxMotivoContingencia.AddItem(m);
    ComboBoxMotivoContingencia.SetItemIndex(-1);
}

void TF_eDoc::setarFormaEmissaoNFe(int id_nota_fiscal, int modo)
{
    setarFormaEmissaoNFe(id_nota_fiscal, modo, ComboBoxMotivoContingencia.Text());
}

// The block commits inside, so the form of issue is stored at once and does not depend on what
// happens to the document afterwards.
void TF_eDoc::setarFormaEmissaoNFe(int id_nota_fiscal, int modo, const QString& motivo)
{
    try {
        auto q = NovaQuery(
            { "BEGIN /*PRG #2110*/", "  NORVA_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO(P_ID_NOTA => :P_ID_NOTA,",
                "    P_FORMA_EMISSAO => :P_FORMA_EMISSAO, P_JUSTIFICATIVA => :P_JUSTIFICATIVA);", "  COMMIT;",
                "END;" },
            { { "P_ID_NOTA", id_nota_fiscal }, { "P_FORMA_EMISSAO", modo }, { "P_JUSTIFICATIVA", motivo } });
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! ") + textoErro(e));
    }
}

void TF_eDoc::exibirLogRetornoNFe(const TRetornoManager& retorno, const QString& documento)
{
    const QString n = retorno.numero_documento;
    const QString d = retorno.descricaoRetorno;
    const QString c = retorno.codigoRetorno.trimmed();
    const QString s = retorno.situacao;
    const QString forma = retorno.descricaoFormaEmissao;
    const bool contingencia = forma == u"FS-DA" || forma == u"DPEC" || forma == u"SCAN" || forma == u"EPEC";
    // A note in P counts as a success when its form of issue is one of the four contingency forms,
    // and must be caught before the next test, which shows P in red. P with EPEC is green without
    // a code; P with another form is red with it.
    if ((s == u"P" && contingencia) || s == u"C")
        exibirLog(documento + QStringLiteral(": ") + n + QStringLiteral(" : ") + d, ui::clGreen);
    else if (s == u"P" || s == u"D" || s == u"G")
        exibirLog(documento + QStringLiteral(": ") + n + QStringLiteral(" : Código ") + c
                + QStringLiteral("  ") + d,
            ui::clRed);
    else if (s != u"A")
        exibirLog(documento + QStringLiteral(": ") + n + QStringLiteral(" : Código ") + c
                + QStringLiteral("  ") + d,
            ui::clBlack);
    else
        exibirLog(documento + QStringLiteral(": ") + n + QStringLiteral(" : ") + d, ui::clGreen);
}

// The type is compared as written, in capitals: "NFE" is asked at the manager, while "nfe" or an
// unknown type returns an empty string without a request.
QString TF_eDoc::consultarNumeracaoAutomatica(const QString& tipo)
{
    const QString caminho = tipo == u"NFCE" ? QStringLiteral("/ManagerAPIWeb/nfce/modo")
        : tipo == u"NFE"                    ? QStringLiteral("/ManagerAPIWeb/nfe/modo")
        : tipo == u"MDFE"                   ? QStringLiteral("/ManagerAPIWeb/mdfe/modo")
        : tipo == u"CTE"                    ? QStringLiteral("/ManagerAPIWeb/cte/modo")
                                            : QString();
    if (caminho.isEmpty())
        return {};
    // Always on the manager's own address, never on whichever host answered last.
    return modos::ValorConfiguracao(
        manager.consulta(caminho, QStringLiteral("GetConfig=1")), QStringLiteral("NumeroAutomatico"));
}

// The parameter has the last word: Habilitar = true starts the timer only when ATIVA_CONTROLE_EPEC
// is 1. With the control active, an interval of 0 stops the timer, warns and aborts the caller,
// whatever was asked.
void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar)
{
    if (!Q_Parametros.Active())
        reabreParametros();
    if (Q_Parametros.FieldByName(QStringLiteral("ATIVA_CONTROLE_EPEC"))->AsInteger() == 1) {
        const int intervalo
            = Q_Parametros.FieldByName(QStringLiteral("CONTROLE_EPEC_INTERVALO"))->AsInteger();
        if (intervalo == 0) {
            TimerStandBy.SetEnabled(false);
            ui::MessageDlg(
                QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos "
                               "Parametros da NFe. Por favor Verique!"),
                ui::mtWarning, ui::mbOK);
            throw ui::Abort();
        }
        // The parameter is in minutes and the timer in milliseconds: 5 gives 300000.
        TimerStandBy.SetInterval(intervalo * 60000);
    } else {
        Habilitar = false;
    }
    TimerStandBy.SetEnabled(Habilitar);
}

void TF_eDoc::TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao)
{
    if (!Q_Parametros.Active())
        reabreParametros();
    if (Forma_Emissao.codigo != 1
        || Q_Parametros.FieldByName(QStringLiteral("ATIVA_CONTROLE_EPEC"))->AsInteger() != 1)
        return;
    // Counts the company's notes in P with form 4. Characters 21 and 22 of the access key hold the
    // document model, after state (2), year and month (4) and CNPJ (14); 55 is the NF-e, so other
    // models do not enter the count.
    auto q = NovaQuery({ "SELECT /*PRG #2111*/ COUNT(*) QTD", "  FROM NORVA_NFE.NOTA_FISCAL NF",
                           " WHERE NF.CODIGO_EMPRESA = :CODIGO_EMPRESA", "   AND NF.CHAVE_ACESSO IS NOT NULL",
                           "   AND SUBSTR(NF.CHAVE_ACESSO, 21, 2) = '55'", "   AND NF.SITUACAO = 'P'",
                           "   AND NF.FORMA_EMISSAO = 4" },
        { { "CODIGO_EMPRESA", empresaDocumento() } });
    q->Open();
    const int pendentes = q->FieldByName(QStringLiteral("QTD"))->AsInteger();
    lblTextoDocumentosPendentes.SetCaption(
        QStringLiteral("Documentos em Contingência não Autorizados: %1 (Transmitir)").arg(pendentes));
    pnlAlerta.SetVisible(pendentes > 0);
    pnlAlerta.SetEnabled(pendentes > 0);
}

// Acts once per start: it enables the button and stops itself until the next refresh starts it.
void TF_eDoc::TimerAtualizaStatusTimer(ui::Component*)
{
    btnAtualizaStatus.SetEnabled(true);
    TimerAtualizaStatus.SetEnabled(false);
}

void TF_eDoc::TimerStandByTimer(ui::Component*)
{
    TrataIndicadoresContingencia(retornaFormaEmissaoNFe());
}

void TF_eDoc::btnContingenciaClick(ui::Component*)
{
    // The notes are to be sent in normal mode, so any other mode is refused with an abort before
    // the dialog is created.
    if (modos::Maiusculas(retornaFormaEmissaoNFe().descricao) != u"NORMAL") {
        ui::MessageDlg(
            QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por "
                           "Favor Verifique"),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    TF_eDocContingenciaEPEC dialogo(this);
    dialogo.SetCaption(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    dialogo.ShowModal();
}
