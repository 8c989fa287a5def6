// The coupon whose outcome is not final brought to its end: the consult of a key, the resolve and
// the discard at the manager, the re-send entry and the offline-contingency resolve flag.

#include <QElapsedTimer>
#include <QTime>

#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/SAT.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/ui/Application.h"

using nfce::comando;

namespace {

// The manager's own refusal of the request, told apart from a transport failure.
struct RecusaManagerNFCe : core::ModuleError {
    using core::ModuleError::ModuleError;
};

// ResolverNFCe keeps this answer in exceptionStandBy, and TratarRejeicaoManagerNFCe uses it to
// decide whether to clear the offline flag. Both depend on the exception name appearing in the
// manager's text, in upper or lower case.
bool contemStandBy(const QString& mensagem)
{
    return mensagem.contains(QLatin1String("EfcManNFCeStandByException"), Qt::CaseInsensitive);
}

} // namespace

// Asks the manager for at most one document with this key and reads just the first line of the
// answer into result. No setter is called here, so the caller must hand the result to
// aplicarSituacaoNFCe or call a setter itself. TipoEnvio has to choose both the service path and
// the view, or the key is looked up among the wrong kind of document.
void TF_eDoc::consultarNFCePorChave(
    const QString& chave, TTipoEnvioNFCe TipoEnvio, TRetornoManager& result, double idCupom)
{
    const QString visao = TipoEnvio == teNFCE ? QStringLiteral("TfcNFCe") : QStringLiteral("TfcNFe");
    const QString retorno = manager.consulta(nfce::servico(TipoEnvio) + QStringLiteral("consulta"),
        QStringLiteral("limite=1&") + QString::fromLatin1(nfce::kCamposConsulta) + QStringLiteral("&Visao=")
            + visao + QStringLiteral("&Filtro=chave=") + chaveRequisicao(chave));
    lerRetornoManagerNFCe(retorno.section(u'\n', 0, 0).remove(u'\r'), result, idCupom);
    // Code 100 counts from either field, 150 only from codigoRetorno; any other answer keeps the
    // description it came with. A teNFCE document with 150 gets the "Fora Do Prazo" text, while an
    // NFe with 150 gets the plain one because its kind is tested first.
    if (result.descricaoRetorno == u"100" || result.codigoRetorno == u"100"
        || result.codigoRetorno == u"150") {
        if (TipoEnvio != teNFCE)
            result.descricaoRetorno = QStringLiteral("Autorizado o uso da NFe");
        else if (result.codigoRetorno == u"150")
            result.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
        else
            result.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    }
}

// Shows a consult in the log and returns what was read, without calling a setter for the coupon. A
// failed consult leaves through the exception, before the closing lines are logged.
TRetornoManager TF_eDoc::ConsultarNFCe(
    double id_Cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio)
{
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Consultando NFCe..."), mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, 0);
    TRetornoManager r;
    consultarNFCePorChave(chave_Acesso, TipoEnvio, r, id_Cupom);
    RegistrarLogNFCe(QStringLiteral("   ") + r.descricaoRetorno, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Término da Consulta."), mmFita, 0);
    RegistrarLogNFCe(nfce::linha(), mmFita, 0);
    return r;
}

// Returns the manager's answer unchecked. ResolverNFCe runs validaException on it, because it must
// keep the text and turn a refusal into its own exception type.
QString TF_eDoc::solicitarResolucaoNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio)
{
    return manager.posta(nfce::servico(TipoEnvio) + QStringLiteral("resolve"),
        { QStringLiteral("chaveNota=") + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
}

// Consults, asks for the resolve, consults again and applies the new state to the coupon. Refusals
// and transport failures after the first consult end in the log and not in an exception, so the
// caller can't judge success by a normal return. The returned text is the manager's answer to the
// resolve, empty when none was requested or received.
QString TF_eDoc::ResolverNFCe(
    double id_cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio)
{
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack) {
        RegistrarLogNFCe(texto, mmFita, 0, cor);
    };
    QString resultado;
    log(nfce::linha());
    log(QStringLiteral("Consultando a ") + nfce::palavra(TipoEnvio) + QStringLiteral("..."));
    TRetornoManager r;
    // This consult stands outside the try: if it fails, the exception reaches the caller and the
    // coupon row is not set to "D".
    consultarNFCePorChave(chave_Acesso, TipoEnvio, r, id_cupom);
    const QString s = r.situacao;
    if (s != u"P" && s != u"REGISTRADA" && s != u"ENVIADA" && s != u"RECEBIDA") {
        // Nothing to resolve: the coupon (perhaps authorised) is left as it is.
        log(QStringLiteral(
            "Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido "
            "podem ser resolvidos!"));
        log(nfce::linha());
        return resultado;
    }
    try {
        log(QStringLiteral("Resolvendo..."));
        // Lets the window paint the "Resolvendo..." line before the request blocks this thread.
        ui::application().ProcessMessages();
        QElapsedTimer relogio;
        relogio.start();
        const QString resposta = solicitarResolucaoNFCe(chave_Acesso, TipoEnvio);
        // The elapsed milliseconds are added to midnight to print them as a clock time: 65000 ms
        // is shown as 00:01:05.
        log(QStringLiteral("Tempo de processamento Sefaz..: ")
            + QTime(0, 0).addMSecs(static_cast<int>(relogio.elapsed())).toString(QStringLiteral("HH:mm:ss")));
        ui::application().ProcessMessages();
        // Kept before the answer is validated, so that a refusal's text is also returned;
        // ReenviarNFCe passes it on to TratarRejeicaoManagerNFCe.
        resultado = TF_SAT::ReplaceCaracteres(resposta);
        // Only a refusal in the resolve answer becomes RecusaManagerNFCe. A ModuleError from the
        // later consult or from a setter keeps its type and goes to the general handler, which
        // does not discard.
        try {
            validaException(resposta);
        } catch (const core::ModuleError& e) {
            throw RecusaManagerNFCe(e.text());
        }
        TRetornoManager novo;
        consultarNFCePorChave(chave_Acesso, TipoEnvio, novo, id_cupom);
        aplicarSituacaoNFCe(novo, mmFita, TipoEnvio);
        log(novo.descricaoRetorno);
    } catch (const RecusaManagerNFCe& e) {
        const QString mensagem = e.text();
        log(QStringLiteral("   ") + mensagem);
        exceptionStandBy = contemStandBy(mensagem);
        // The coupon is discarded at the manager unless the text says that the handle was not
        // found, that the manager is in contingency mode or that it is on stand-by. If the discard
        // throws, the exception leaves this handler and the method, and the row is not set to "D".
        if (!mensagem.contains(QLatin1String("EfcManNFCeHandleNotFoundException"))
            && !mensagem.contains(QStringLiteral("O ManagerEdoc está em modo de contingência"))
            && !mensagem.contains(QLatin1String("EfcManNFCeStandByException")))
            DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
        setarSituacaoNFCeDigitacao(id_cupom);
    } catch (const net::Error& e) {
        // A transport failure (time-out, refused connection, an HTTP status): the authority may
        // have the coupon, so it stays where it was for the next resolve.
        log(QStringLiteral("   ") + TConexaoManager::textoErro(e));
        exceptionStandBy = false;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = TConexaoManager::textoErro(e);
        log(QStringLiteral("   ") + mensagem);
        exceptionStandBy = contemStandBy(mensagem);
        setarSituacaoNFCeDigitacao(id_cupom);
    }
    log(nfce::linha());
    return resultado;
}

// Checks the answer itself and gives a failure of any step, transport included, the same prefix.
// The caller therefore sees one ModuleError and no net::Error.
QString TF_eDoc::solicitarDescarteNFCe(const QString& chave, TTipoEnvioNFCe TipoEnvio)
{
    try {
        const QString resposta = manager.posta(nfce::servico(TipoEnvio) + QStringLiteral("descarta"),
            { QStringLiteral("chaveNota=") + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
        validaException(resposta);
        return resposta;
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + TConexaoManager::textoErro(e));
    }
}

// Discards the document at the manager only. The coupon row is untouched, so aplicarSituacaoNFCe
// and ResolverNFCe set it to "D" afterwards, once the discard has succeeded.
void TF_eDoc::DescartarNFCe(
    double id_cupom, const QString& chave_Acesso, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio)
{
    RegistrarLogNFCe(nfce::linha(), mmFita, id_cupom);
    RegistrarLogNFCe(QStringLiteral("   Descartando ") + nfce::palavra(TipoEnvio) + QStringLiteral("..."),
        mmFita, id_cupom);
    const QString resposta = solicitarDescarteNFCe(chave_Acesso, TipoEnvio);
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, id_cupom);
    validaException(resposta);
    RegistrarLogNFCe(nfce::linha(), mmFita, id_cupom);
}

// Lets the manager's state decide: authorised and cancelled update the row, an open state is
// resolved, and only a key the manager does not know leads to a new send. This order keeps a
// document the manager already holds from being sent twice. True means authorised, or an accepted
// answer in the other branches.
bool TF_eDoc::ReenviarNFCe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
    const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente)
{
    const auto log = [&](const QString& texto) { RegistrarLogNFCe(texto, mmFita, idCupom); };
    abrirCupom(idCupom);
    const QString chave = Q_NFCe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    if (chave.isEmpty())
        return false;
    // Both values are read before the consult and the setters, so the tests below compare with the
    // row as it was on entry.
    const QString guardada = Q_NFCe.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const QString marcador = Q_NFCe.FieldByName(QStringLiteral("SITUACAO_CUPOM_IGNORADO"))->AsString();

    TRetornoManager r;
    consultarNFCePorChave(chave, TipoEnvio, r, idCupom);
    const QString s = r.situacao;
    if (s == u"A") {
        // A coupon cancelled here keeps its cancellation: authorising it would lose that record.
        if (guardada != u"A" && guardada != u"C") {
            log(QStringLiteral(
                "O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da "
                "situação no sistema."));
            setarSituacaoNFCeAutorizada(r);
            log(QStringLiteral("Atualização realizada!"));
            log(r.descricaoRetorno);
        }
        return true;
    }
    if (s == u"C") {
        log(QStringLiteral(
            "O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação "
            "no sistema."));
        if (guardada != u"C") {
            // The cancelled state's statements commit together here: no cancellation holds them.
            db::Transaction transacao(db::Database::byName(conexaoCupom()));
            setarSituacaoNFCeCancelada(
                r.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), UserName, idCupom);
            transacao.commit();
            log(QStringLiteral("Atualização realizada!"));
            log(r.descricaoRetorno);
        }
        return false;
    }
    if (s == u"RECEBIDA" || s == u"ENVIADA" || s == u"REGISTRADA" || s == u"P") {
        const QString resposta = ResolverNFCe(idCupom, chave, mmFita, TipoEnvio);
        // Only a pending document (docPendente 1) may lose its offline-contingency flag because of
        // the refusal text.
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resposta, idCupom);
        // ResolverNFCe returns text, not a state, and absorbs refusals, so the state is asked once
        // more and only "A" counts as success.
        TRetornoManager novo;
        consultarNFCePorChave(chave, TipoEnvio, novo, idCupom);
        aplicarSituacaoNFCe(novo, mmFita, TipoEnvio);
        return novo.situacao == u"A";
    }
    // Any other known state is just consulted and logged, with no setter called; success means
    // that the description has no "EXCEPTION" in it.
    if (!s.isEmpty()) {
        TRetornoManager novo;
        consultarNFCePorChave(chave, TipoEnvio, novo, idCupom);
        log(novo.descricaoRetorno);
        return !novo.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    // The manager does not know the key.
    if (guardada == u"P")
        setarSituacaoNFCeDigitacao(idCupom);
    if (marcador == u"N" && guardada == u"I") {
        setarSituacaoNFCeNaoTransmitida(idCupom);
        log(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"));
        return false;
    }
    return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
}

// Clears the offline resolve flag only when the manager reports a late emission time or stand-by;
// other texts, the empty one included, change nothing. The WHERE asks for a flag of 1, so a second
// call finds no row to update.
void TF_eDoc::TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom)
{
    if (!retorno.toUpper().contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA"))
        && !contemStandBy(retorno))
        return;
    auto q = comando(conexaoCupom(),
        { "UPDATE /*PRG #2622*/ NORVA_PDV.CUPOM C", "   SET C.RESOLVER_CONTINGENCIA_OFFLINE = 0",
            " WHERE C.ID_CUPOM = :ID_CUPOM", "   AND C.RESOLVER_CONTINGENCIA_OFFLINE = 1" },
        { { "ID_CUPOM", idCupom } });
    q->ExecSQL();
}
