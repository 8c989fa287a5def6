// The in-process CT-e tab: the server form's tab, selection, checks and TX2, with the CT-e handed
// to the CT-e component one at a time (converted, signed, sent), the consult by key, the resolve
// without a request, the status, mode and XML export of the component, and the cancellation event.

#include <exception>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/ConsultaSituacao_p.h"
#include "edoc/native/ModosNativo.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// A reply that is the text of a failed call instead of the authority's.
void validaRetorno(const QString& retorno)
{
    // RetornoComExcecao alone decides what counts as a failure text. Throwing it sends the text
    // down the same catch blocks as an exception from the component, so sending, exporting and
    // cancelling handle both in one place.
    if (RetornoComExcecao(retorno))
        throw core::ModuleError(retorno);
}

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

// Accepts exactly two codes, with surrounding blanks ignored: " 135 " passes, while "155" or an
// empty code is refused. cancelarCTe and validaRetornoCancelamentoCTe both ask here, so a code
// cannot be accepted by one and refused by the other.
bool cancelamentoAceito(const QString& codigo)
{
    return codigo.trimmed() == u"101" || codigo.trimmed() == u"135";
}

} // namespace

// The reason is read from the combo box at the moment of the call, replacing whatever
// retornaFormaEmissaoCTe put there. A later change on the screen therefore shows up only in the
// next call.
TFormaEmissao TF_eDoc_Nativo::formaEmissaoCTe() const
{
    TFormaEmissao f = retornaFormaEmissaoCTe();
    f.MotivoContingencia = ComboBoxMotivoContingencia.Text();
    return f;
}

void TF_eDoc_Nativo::gerenciarCTe()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // The destructor runs on every way out: after the modal form closes, on the early return
        // when the tab does not open, and when a step below throws.
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { *this };

    if (!abreAbaCTe())
        return;
    // The parameters are reopened for the CNPJ of the current Q_Cte row. This has to come before
    // the contingency reasons are loaded, because those are read from Q_Parametros.
    reabrirParametrosEdoc(Q_Cte.FieldByName(QStringLiteral("CNPJ"))->Value());
    carregarMotivosContingencia(
        Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    carregarModosCTe();
    consultarStatusSefazCTe();
    comboModo.SetItemIndex(0);
    // Visibility follows the mode held by the component, so a form opened while the component is
    // in contingency shows the reason box at once.
    GroupBoxMotivoContingencia.SetVisible(fcCTe->mode() != fiscal::CteMode::Normal);
    lblAmbiente.SetCaption(fcCTe->environment() == fiscal::Environment::Production
            ? QStringLiteral("Produção")
            : QStringLiteral("Homologação"));
    ShowModal();
}

// Each CT-e goes through two stages with different failure rules. A failure while converting,
// signing, sending or reading the reply throws and ends the whole run, so later rows are not sent.
// A failure while storing the outcome is recorded on that CT-e and the loop goes on. The result
// parameter ends up with the last CT-e fully processed, and stays untouched if none was.
void TF_eDoc_Nativo::enviarCTe(db::Query& selecao, TRetornoManager& result)
{
    // The visible grid's rows in their order, each found in the selection by its id.
    for (const QVariant& id : idsGradeCTe()) {
        // Locate also moves the cursor, so preparaEnvioCTe and the field read below work on this
        // CT-e's row. An id in the grid that the selection lacks is skipped.
        if (!selecao.Locate(QStringLiteral("ID_CTE"), id))
            continue;
        TCTe cte;
        QStringList texto;
        if (!preparaEnvioCTe(selecao, cte, texto))
            continue;
        // The stored key is read before sending, as the value the key in the reply is compared
        // with.
        const QString guardada = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        TRetornoManager envio;
        try {
            const QString xml = fcCTe->tx2ToXml(texto.join(QStringLiteral("\r\n")));
            const QString resposta = fcCTe->sendSynchronous(fcCTe->sign(xml));
            validaRetorno(resposta);
            envio = LeRetornoEnvio(resposta);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            throw core::ModuleError(textoErroNativo(e));
        }

        // From here on the authority has already answered, so an error must not stop the remaining
        // CT-e: it goes to falhaResultadoCTe for this one only.
        try {
            // A reply without a key takes the stored one, which also makes the comparison below
            // succeed. The component's XML file is looked up by the stored key, so it is saved
            // only when the reply speaks of that same key.
            if (envio.chaveAcesso.isEmpty())
                envio.chaveAcesso = guardada;
            if (envio.chaveAcesso == guardada)
                gravarXMLCTe(lerXMLCTe(guardada), cte.id_cte);
            const QString modo = formaEmissaoCTe().descricao;
            TRetornoManager r;
            tratarRetornoContingencia(cte.id_cte, envio, r, false, modo);
            aplicarSituacaoCTe(r, false);
            exibirLogRetornoCTe(r);
            exibirLog(QString(), ui::clBlack);
            result = r;
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            falhaResultadoCTe(cte, textoErroNativo(e));
        }
    }
    // The e-mails of the CT-e now authorised go out without a question or a check.
    gerenciaReenvioEmailsCte(*selecionarCTe(), true);
}

// Looks for the file ending in "-cte.xml" that belongs to the key in the component's output
// folder. A folder that is not configured and a file that does not exist both give an empty text,
// not an error, so the caller cannot tell them apart.
QString TF_eDoc_Nativo::lerXMLCTe(const QString& chave) const
{
    QString pasta = fcCTe->xmlOutputFolder();
    if (pasta.isEmpty())
        return {};
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString arquivo = CaminhoArquivoChave(pasta, chave, QStringLiteral("-cte.xml"));
    return sys::fileExists(arquivo) ? sys::readTextFile(arquivo) : QString();
}

void TF_eDoc_Nativo::gravarXMLCTe(const QString& xml, double id_cte)
{
    gravarArquivoCTe(id_cte, xml);
}

// Turns the situation letter into the matching database update. "D" is applied only for a resolve:
// the same letter after a send changes nothing here. An empty or unlisted situation is ignored
// without an error.
void TF_eDoc_Nativo::aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo)
{
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == u"A")
        setarSituacaoCTeAutorizada(retorno);
    else if (s == u"G")
        setarSituacaoCTeDenegado(id);
    else if (s == u"C")
        setarSituacaoCTeCancelado(id, QStringLiteral("R"), retorno.dataCancelamento, retorno.XML.join(u'\n'));
    else if (s == u"P")
        setarSituacaoCTeProcessamento(id);
    else if (s == u"D" && resolvendo)
        setarSituacaoCTeDigitacao(id);
}

// Type "R" also calls CANCELAR_CTE; any other type, such as the "N" passed by cancelarCTe, updates
// only the CT-e row. In both blocks replication mode is switched off on the error path as well,
// before the error is raised again; otherwise the session would stay in that mode. Both blocks end
// with their own COMMIT, so call this only when the work pending on that session may become
// permanent.
void TF_eDoc_Nativo::setarSituacaoCTeCancelado(
    double id_cte, const QString& tipo, const QString& pDataCancelamento, const QString& pXmlCancelamento)
{
    try {
        // A cancellation found by a resolve or a send is posted here; the cancellation has posted its own.
        // An empty XML keeps the one stored.
        auto q = tipo == u"R"
            ? NovaQuery({ "BEGIN /*PRG #2677*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
                "    UPDATE NORVA_FIS.CTE",
                "       SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO),",
                "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
                "     WHERE ID_CTE = :ID_CTE;", "  EXCEPTION", "    WHEN OTHERS THEN",
                "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
                "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
                "  NORVA_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, SYSDATE, 'C');", "  COMMIT;", "END;" })
            : NovaQuery({ "BEGIN /*PRG #2678*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
                "    UPDATE NORVA_FIS.CTE",
                "       SET SITUACAO = 'C', XML_CANCELAMENTO = NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO),",
                "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss')",
                "     WHERE ID_CTE = :ID_CTE;", "  EXCEPTION", "    WHEN OTHERS THEN",
                "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
                "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("XML_CANCELAMENTO"))->SetAsMemo(pXmlCancelamento);
        // The date travels as text and must match the TO_DATE mask, for example "31/12/2024
        // 23:59:59". An empty text is NULL in Oracle and clears the date.
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(pDataCancelamento);
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(QStringLiteral("Problemas ao setar a CTe Cancelado\r") + textoErroNativo(e));
    }
}

// The output record is cleared only after the query and its reading have succeeded. If either
// throws, the caller's record keeps its earlier content.
void TF_eDoc_Nativo::consultarCTePorChave(const QString& chave, TRetornoManager& result, double id_cte)
{
    const QString retorno = fcCTe->querySituation(chaveRequisicao(chave));
    const TRetornoManager lido = leConsultaSituacaoNativa(retorno, QStringLiteral("chCTe"), chave);
    result = {};
    converterRetornoSefaz(lido, result, id_cte);
}

// Consults by key, applies the situation with the resolving flag on, so that "D" counts, and logs
// the outcome. Errors other than an abort end as a red log line and are not passed on; the result
// parameter is assigned last, so it is then unchanged.
void TF_eDoc_Nativo::resolverCTe(int id_cte, const QString& chave, TRetornoManager& result)
{
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), ui::clBlack);
        // The consult's record is already read into letters: it is applied as it is.
        TRetornoManager r;
        consultarCTePorChave(chave, r, id_cte);
        const QString s = modos::Maiusculas(r.situacao);
        // This choice affects only the log and the default description. Whichever branch runs, the
        // situation is applied below, and a description that came with the reply is kept.
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA") {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo CTe..."), ui::clBlack);
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        aplicarSituacaoCTe(r, true);
        exibirLogRetornoCTe(r);
        result = r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(textoErroNativo(e), ui::clRed);
    }
}

void TF_eDoc_Nativo::atualizarStatusCTe()
{
    // The disabled button doubles as a guard: a call that arrives while it is off returns without
    // asking the authority again.
    if (!btnAtualizaStatus.Enabled())
        return;
    try {
        btnAtualizaStatus.SetEnabled(false);
        exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        consultarStatusSefazCTe();
        // An expired certificate leaves the button off until the form is opened again.
        if (RetornaDataHoraServidor() <= fcCTe->certificateExpiry())
            TimerAtualizaStatus.SetEnabled(true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(textoErroNativo(e));
    }
}

void TF_eDoc_Nativo::alterarModoCTe(const QString& modo)
{
    try {
        // Words are compared in upper case, so "svc-sp" selects SvcSp. A word outside this list
        // leaves the component's mode as it was.
        const QString palavra = modos::Maiusculas(modo);
        if (palavra == u"NORMAL") {
            fcCTe->setMode(fiscal::CteMode::Normal);
            // Clears the chosen reason, since formaEmissaoCTe would otherwise keep handing out a
            // contingency reason in normal mode.
            ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (palavra == u"FS-DA") {
            fcCTe->setMode(fiscal::CteMode::Fsda);
        } else if (palavra == u"SVC-SP") {
            fcCTe->setMode(fiscal::CteMode::SvcSp);
        } else if (palavra == u"SVC-RS") {
            fcCTe->setMode(fiscal::CteMode::SvcRs);
        } else if (palavra == u"EPEC") {
            fcCTe->setMode(fiscal::CteMode::Epec);
        } else if (palavra == u"NFF") {
            fcCTe->setMode(fiscal::CteMode::Nff);
        }
        // The mode is read back from the component, so the reason box shows what is really in
        // force and not the word that was asked for.
        const bool normal = fcCTe->mode() == fiscal::CteMode::Normal;
        GroupBoxMotivoContingencia.SetVisible(!normal);
        if (normal)
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                ui::mtInformation, ui::mbOK);
        else
            avisaModoContingencia(modo);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        avisaFalhaModo(textoErroNativo(e));
    }
}

void TF_eDoc_Nativo::exportarXMLCTe(const QString& chave, const QString& pasta, double id_cte)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"), ui::clBlack);
        // The key names the file: 44 digits or nothing is written.
        const QString arquivo = CaminhoArquivoChave(pasta + u'/', chave.trimmed(), QStringLiteral(".xml"));
        auto q = NovaQuery(
            { "SELECT /*PRG #2679*/ C.ARQUIVO_CTE", "  FROM NORVA_FIS.CTE C", " WHERE C.ID_CTE = :ID_CTE" },
            { { "ID_CTE", id_cte } });
        q->Open();
        const QString xml
            = q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("ARQUIVO_CTE"))->AsString();
        validaRetorno(xml);
        // A stored text containing this word in any letter case is not written as a file; it
        // becomes the message of the error shown to the clerk.
        if (modos::Maiusculas(xml).contains(QLatin1String("EXCEPTION")))
            throw core::ModuleError(xml);
        sys::writeTextFile(arquivo, xml);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaExportacaoXML(textoErroNativo(e));
    }
}

void TF_eDoc_Nativo::gerenciaCancelamentoCTe(db::Query& selecao)
{
    // The dialog hands its values back once more when it goes: it lives until the loop is done.
    TF_eDocNFeCancelamento dialogo(&ui::application(), Q_NFeSelecionadaQ, Q_ParametrosVendasQ,
        TabSheetRomaneio.TabVisible(), [this](ui::Component* s) { InformacoesDoCancelamento(s); });
    dialogo.MemoJustificativaCancelamento.Clear();
    dialogo.ShowModal();
    // The dialog's callback has filled this record by now. Without the clerk's confirmation
    // nothing is cancelled.
    if (!cancelamento.cancelamento_nota)
        return;
    // The one justification typed in the dialog serves every selected CT-e. An exception from
    // cancelarCTe leaves the loop, so the rows after it are not tried and the selection is not
    // marked again; a refusal that cancelarCTe only logs lets the loop continue.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    remarcarSelecaoCTe(selecao);
}

// Registers the cancellation in an open transaction first, then sends the event. The reply decides
// whether that registration is committed or rolled back, so a refused event does not leave it
// behind.
void TF_eDoc_Nativo::cancelarCTe(double id_cte)
{
    if (!preparaCancelamentoCTe(id_cte))
        return;
    const auto campo = [this](const char* nome) {
        return Q_CancelamentoCTe.FieldByName(QString::fromLatin1(nome))->AsString();
    };
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    db::Transaction transacao(base());
    registrarCancelamentoCTe(id_cte, campo("DATA_CANCELAMENTO_CTE"));
    if (verificarCTeEmitidoForaSistema(id_cte) != 0) {
        // Issued outside this system: the authority is not asked.
        transacao.commit();
        return;
    }
    const QString chave = campo("CHAVE_ACESSO");
    // Declared outside the try so that the error handler can still log the description from the
    // reply. It is empty when the failure came before the reply was read.
    TRetornoManager lido;
    try {
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        fiscal::CteCancel evento;
        evento.key = chaveRequisicao(chave);
        evento.protocol = campo("PROTOCOLO");
        evento.batch = QStringLiteral("1");
        // The server's clock at the state's offset: the authority reads the time in that zone.
        const QString fuso = campo("FUSO");
        // The offset is used twice: to obtain the local time and again as its suffix, so with
        // "-03:00" the text ends in "-03:00". The NF-e event carries the offset in a field of its
        // own instead.
        evento.eventTime = DataHoraEventoServidor(fuso) + fuso;
        evento.justification = cancelamento.justificativa;
        const QString resposta = fcCTe->cancel(evento);
        validaRetorno(resposta);
        lido = LeRetornoCancelamento(resposta);
        // Outside situation "219" the validation stores the protocol or throws, and the throw
        // leads to the rollback below. With "219" it is skipped: a refused code then rolls back
        // and returns with red log lines but no exception.
        if (lido.situacao != u"219")
            validaRetornoCancelamentoCTe(lido.protocoloCancelamento, lido.codigoRetorno,
                lido.dataCancelamento, id_cte, cancelamento.justificativa, lido.descricaoRetorno);
        if (lido.situacao == u"219" && !cancelamentoAceito(lido.codigoRetorno)) {
            transacao.rollback();
            exibirLog(QString(), ui::clRed);
            exibirLog(lido.descricaoSituacao, ui::clRed);
            return;
        }
        // The commit comes before the situation update because that update runs a block with its
        // own COMMIT. Type "N" leaves out CANCELAR_CTE, as the cancellation was already registered
        // above.
        transacao.commit();
        setarSituacaoCTeCancelado(id_cte, QStringLiteral("N"), lido.dataCancelamento, lido.XML.join(u'\n'));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString texto = textoErroNativo(e);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
            ui::mtError, ui::mbOK);
        transacao.rollback();
        exibirLog(lido.descricaoRetorno, ui::clRed);
        throw core::ModuleError(texto);
    }
}

QString TF_eDoc_Nativo::validaRetornoCancelamentoCTe(const QString& p_numero_protocolo,
    const QString& p_codigo_retorno_sefaz, const QString& pDataCancelamento, double id_cte,
    const QString& p_justificativa_cancelamento, const QString& p_mensagem_cancelamento)
{
    // The message is kept before the code is checked, so it is available after a refusal too. A
    // refused code throws before anything is written, which means the caller must still have its
    // transaction open to undo the registration.
    vMensagemCancelamento = p_mensagem_cancelamento;
    if (!cancelamentoAceito(p_codigo_retorno_sefaz))
        throw core::ModuleError(p_mensagem_cancelamento);
    cancelamento.justificativa = p_justificativa_cancelamento;
    gravarCancelamentoCTe(id_cte, p_numero_protocolo, pDataCancelamento);
    exibirLog(QString(), ui::clGreen);
    exibirLog(p_mensagem_cancelamento, ui::clGreen);
    return p_codigo_retorno_sefaz;
}
