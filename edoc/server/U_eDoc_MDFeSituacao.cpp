// The MDF-e tab's situations: the setters of one manifest, the outcome of a send or a resolve applied
// to it, its XML, the consult by key, the log line, the resolve and the discard at the manager, and
// the ticks given back after an operation.

#include <QSet>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/Tx2MDFe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_MDFe.h"
#include "edoc/server/U_eDoc_MDFe_p.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"

using namespace mdfe;

// The lambdas hold this, which is enough because the generator is a temporary that ends with the
// call. The parameters are opened only when closed, so a run over several manifests does not read
// them each time.
void TAbaMDFe::gerarTX2MDFe(TMDFe& mdfe, double lote)
{
    if (!f.Q_Parametros.Active())
        f.reabreParametros();
    tx2::AmbienteTX2MDFe ambiente;
    ambiente.notaTecnicaVigente = [this](const QString& nota, double versao, double id) {
        return f.notaTecnicaVigente(nota, versao, id);
    };
    ambiente.notaTecnica2021001Vigente = [this](double id) { return f.notaTecnica2021001Vigente(id); };
    tx2::GeradorTX2MDFe(std::move(ambiente)).gerarTX2MDFe(mdfe, lote);
}

// The block commits by itself: the situation stays P even if the send that follows fails, and work
// pending in the same database session is committed with it.
void TAbaMDFe::setarSituacaoMDFeProcessamento(double id_mdfe)
{
    executa(QStringLiteral("Problemas ao setar a MDFe em processamento\n"),
        { "BEGIN /*PRG #2940*/", "  UPDATE NORVA_FIS.MDFE",
            "     SET SITUACAO_MDFE = 'P', USUARIO_TRANSMISSAO = :USUARIO", "   WHERE ID_MDFE = :ID_MDFE;",
            "  COMMIT;", "END;" },
        { { "USUARIO", RetornaUsuario().trimmed() }, { "ID_MDFE", id_mdfe } });
}

// FORMA_EMISSAO goes back to 1, the normal form, together with the situation, so a manifest issued
// in contingency returns to typing as a normal one.
void TAbaMDFe::setarSituacaoMDFeDigitacao(double id_mdfe)
{
    executa(QStringLiteral("Problemas ao setar a MDFe em digitação\n"),
        { "BEGIN /*PRG #2941*/", "  UPDATE NORVA_FIS.MDFE", "     SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1",
            "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;" },
        { { "ID_MDFE", id_mdfe } });
}

// The update runs in replication mode, which is switched off on both ways out: when the update
// fails, the inner handler disables the mode and raises the error again, so the COMMIT is not
// reached and the session does not stay in that mode.
void TAbaMDFe::setarSituacaoMDFeDenegado(double id_mdfe)
{
    executa(QString(),
        { "BEGIN /*PRG #2942*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
            "    UPDATE NORVA_FIS.MDFE SET SITUACAO_MDFE = 'G' WHERE ID_MDFE = :ID_MDFE;", "  EXCEPTION",
            "    WHEN OTHERS THEN", "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
            "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" },
        { { "ID_MDFE", id_mdfe } });
}

// Does nothing for a situation other than A. The date arrives as text in the order day, month,
// year and 24-hour time; a text that TO_DATE cannot read makes the block fail, which comes back as
// a ModuleError with the prefix.
void TAbaMDFe::setarSituacaoMDFeAutorizada(const TRetornoManager& retorno)
{
    if (retorno.situacao != u"A")
        return;
    executa(QStringLiteral("Problemas ao setar a MDFe para Autorizada\n"),
        { "BEGIN /*PRG #2943*/", "  UPDATE NORVA_FIS.MDFE", "     SET SITUACAO_MDFE = 'A',",
            "         DATA_AUTORIZACAO = TO_DATE(:DATA_AUTORIZACAO, 'dd/MM/YYYY HH24:MI:ss'),",
            "         NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO", "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;",
            "END;" },
        { { "DATA_AUTORIZACAO", retorno.dataAutorizacao }, { "NUMERO_PROTOCOLO", retorno.protocolo },
            { "ID_MDFE", retorno.id_documento } });
}

// Takes the XML from the reply or, when it is empty, asks the manager for it. A failed or empty
// fetch ends quietly with the stored XML untouched; only a failure of the update itself is thrown.
void TAbaMDFe::gravarXMLMDFe(const TRetornoManager& retorno)
{
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = consultaManager(caminho("consulta"),
                QStringLiteral("limite=1&Campos=xml&Visao=TfcMDFe&Filtro=chave=")
                    + TF_eDoc::chaveRequisicao(retorno.chaveAcesso));
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    // A refused fetch keeps what is stored (perhaps a good XML); a later fetch stores it.
    if (xml.contains(QStringLiteral("EXCEPTION"), Qt::CaseInsensitive)) {
        f.exibirLog(QStringLiteral("Atenção! O XML do MDFe não foi obtido do Manager eDoc: ") + xml.trimmed(),
            ui::clRed);
        return;
    }
    if (xml.isEmpty())
        return;
    try {
        auto q
            = NovaQuery({ "BEGIN /*PRG #2944*/", "  UPDATE NORVA_FIS.MDFE SET ARQUIVO_MDFE = :ARQUIVO_MDFE",
                "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;" });
        // Bound as a memo, since an XML can exceed the length of an ordinary string parameter.
        q->ParamByName(QStringLiteral("ARQUIVO_MDFE"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(retorno.id_documento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar o XML no MDFe!\n") + TConexaoManager::textoErro(e));
    }
}

// The XML is stored first, so a failed update of it throws before the situation changes. A
// situation outside E, A, G, C, P and D, such as REGISTRADA, changes nothing but the XML; D acts
// only when descartarRejeitada is true.
void TAbaMDFe::aplicarSituacaoMDFe(const TRetornoManager& retorno, bool descartarRejeitada)
{
    gravarXMLMDFe(retorno);
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == u"E")
        setarSituacaoMDFeEncerrada(retorno);
    else if (s == u"A")
        setarSituacaoMDFeAutorizada(retorno);
    else if (s == u"G")
        setarSituacaoMDFeDenegado(id);
    else if (s == u"C")
        setarSituacaoMDFeCancelado(id, retorno.chaveAcesso);
    else if (s == u"P")
        setarSituacaoMDFeProcessamento(id);
    else if (s == u"D" && descartarRejeitada) {
        // The local situation is committed before the manager is asked: if the discard throws, the
        // manifest is already back in typing.
        setarSituacaoMDFeDigitacao(id);
        descartarMDFe(retorno.chaveAcesso);
    }
}

// In the name of the login the tab holds (the manifests' issuer), not the company's own: a consult
// must not switch the requests that follow to another issuer.
void TAbaMDFe::consultarMDFePorChave(const QString& chave, TRetornoManager& result, double id_mdfe)
{
    const QString retorno = consultaManager(caminho("consulta"),
        QStringLiteral("limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
                       "dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave=")
            + TF_eDoc::chaveRequisicao(chave));
    f.validaException(retorno);
    // Only the first line is parsed, without its carriage return: a reply of two lines, "a,b" and
    // "c", is read as "a,b".
    f.lerRetornoManager(retorno.section(u'\n', 0, 0).remove(u'\r'), result, id_mdfe);
}

void TAbaMDFe::exibirLogRetornoMDFe(const TRetornoManager& retorno)
{
    const QString s = retorno.situacao;
    const QString inicio
        = QStringLiteral("MDFe: ") + retorno.numero_documento + QStringLiteral(" : Resultado: ");
    const QString comCodigo
        = inicio + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno;
    // Has to come before the test for P alone, which would show a manifest issued in contingency
    // in red and with its code.
    if ((s == u"P" && retorno.descricaoFormaEmissao == u"CONTINGENCIA") || s == u"C")
        f.exibirLog(inicio + retorno.descricaoRetorno, ui::clGreen);
    else if (s == u"P" || s == u"D" || s == u"G")
        f.exibirLog(comCodigo, ui::clRed);
    else if (s == u"A" || s == u"E")
        f.exibirLog(comCodigo, ui::clGreen);
    else
        f.exibirLog(comCodigo, ui::clBlack);
}

// Refuses any mode but the normal one, then resolves the rows one by one. resolverMDFe logs its
// own errors, so one failure does not stop the rest. The list is read again and the ticks given
// back both at the end and when the status query or the loop throws.
void TAbaMDFe::resolverSelecaoMDFe(db::Query& selecao)
{
    f.RichProgresso.Clear();
    if (retornaFormaEmissaoMDFe().codigo != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        if (!verificaSelecaoEnvioMDFe(QStringLiteral("R")))
            return;
        if (!selecao.IsEmpty())
            atualizarStatusMDFe();
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TRetornoManager r;
            resolverMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsInteger(),
                texto(selecao, "CHAVE_ACESSO"), r);
            logPreto(QString());
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Asks the manager for the situation first and sends the resolve request only while that is P,
// empty, REGISTRADA, ENVIADA or REJEITADA; otherwise the consulted answer is taken as the result.
// Either way the result is applied and then logged, so the result line appears only after the
// database has been updated.
void TAbaMDFe::resolverMDFe(int id_mdfe, const QString& chave, TRetornoManager& result)
{
    try {
        logPreto(QStringLiteral("Consultando MDFe ..."));
        TRetornoManager consulta;
        consultarMDFePorChave(chave, consulta, id_mdfe);
        const QString s = consulta.situacao;
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA") {
            logPreto(QStringLiteral("Setando parâmetros ..."));
            logPreto(QStringLiteral("Resolvendo MDFe..."));
            QString retorno;
            try {
                retorno = postaManager(caminho("resolve"),
                    { QStringLiteral("chaveNota=")
                        + QString::fromLatin1(net::urlEncoded(TF_eDoc::chaveRequisicao(chave))) });
                // Registered before the validation, so a refusal is recorded too; the reply is cut
                // to 1800 characters.
                f.Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("insert"),
                    (QStringLiteral("Resolve MDFE - ") + texto(f.Q_MDFe, "NUMERO_MDFE")
                        + QStringLiteral(" - ") + retorno.left(1800))
                        .trimmed());
                f.validaException(retorno);
            } catch (const net::Error&) {
                // The manager was not reached or did not answer: the manifest stays in processing
                // and a later resolve finishes it.
                throw;
            } catch (const std::exception& e) {
                const QString erro = TConexaoManager::textoErro(e);
                // The manager answered with an error, so the manifest returns to typing. The
                // discard is skipped when the error names EfcManMDFeHandleNotFoundException, as
                // the manager then has nothing to discard. If the discard throws, its error takes
                // the place of the original one in the log.
                setarSituacaoMDFeDigitacao(id_mdfe);
                if (!erro.contains(QStringLiteral("EfcManMDFeHandleNotFoundException")))
                    descartarMDFe(chave);
                throw;
            }
            f.tratarRetornoContingencia(id_mdfe, chave, result, true, QString(), retorno);
        } else {
            result = consulta;
            if (result.descricaoRetorno.isEmpty())
                result.descricaoRetorno
                    = QStringLiteral("MDFe Resolvido, faça as correções e transmita novamente");
        }
        logPreto(QStringLiteral("Processando retorno..."));
        aplicarSituacaoMDFe(result, true);
        exibirLogRetornoMDFe(result);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// A communication failure is turned into a ModuleError here too, so callers cannot tell it from a
// refusal by its type.
void TAbaMDFe::descartarMDFe(const QString& chave)
{
    try {
        const QString retorno = postaManager(caminho("descarta"),
            { QStringLiteral("chaveNota=")
                + QString::fromLatin1(net::urlEncoded(TF_eDoc::chaveRequisicao(chave))) });
        f.validaException(retorno);
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao descartar MDFe do Manager e-Doc!") + TConexaoManager::textoErro(e));
    }
}

// Only the list is read again; a transaction this routine did not start is never rolled back.
void TAbaMDFe::remarcarSelecaoMDFe(db::Query& processados)
{
    try {
        QSet<qint64> ids;
        // The ids are collected before the list is closed, as they are what ties the new rows to
        // the old ticks. They are compared as 64-bit integers and not as floating-point values.
        for (processados.First(); !processados.Eof(); processados.Next())
            ids.insert(qint64(processados.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat()));
        db::Query& lista = f.Q_MDFe;
        lista.DisableControls();
        const core::ScopeExit reativa([&lista] { lista.EnableControls(); });
        lista.Close();
        lista.Open();
        db::Field* id = lista.FieldByName(QStringLiteral("ID_MDFE"));
        db::Field* sel = lista.FieldByName(QStringLiteral("SEL"));
        for (lista.First(); !lista.Eof(); lista.Next()) {
            if (!ids.contains(qint64(id->AsFloat())))
                continue;
            lista.Edit();
            sel->SetAsInteger(1);
            lista.Post();
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Logged and not thrown: the manifests are already processed, and resolverSelecaoMDFe also
        // calls this from inside its own handler.
        f.exibirLog(TConexaoManager::textoErro(e), ui::clBlack);
    }
}
