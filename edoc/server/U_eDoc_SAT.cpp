// The CF-e of the SAT device for a point-of-sale front end: the send, the coupon brought up to date
// from the device and the cancellation, each through a TSAT of its own, with the coupon's tape.

#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/Tx2NFCe.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/support/SAT.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

using nfce::comando;

namespace {

constexpr QLatin1StringView kPalavraCFe("CFe");

// The coupon's items of tax code 900: 1 when it has one, else 0.
int existeCST900(const QString& base, double idCupom)
{
    auto q = comando(base, {}, {});
    q->SQL().Assign(tx2::nfce::sqlExisteCST900());
    q->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsFloat(idCupom);
    q->Open();
    // No row and a row with a null first column both give 0, so the send gets 0 or 1 and never a
    // null.
    return !q->IsEmpty() && !q->Fields(0)->IsNull() ? 1 : 0;
}

} // namespace

// Situation A is green in every mode. In mode 1 everything else is red; in the other modes R and C
// are green too and the rest, an empty situation included, is red. So R gives red with mode 1 and
// green with mode 2.
ui::TColor TF_eDoc::corRetornoCFe(const QString& situacao, int modo)
{
    if (situacao == u"A")
        return ui::clGreen;
    if (modo == 1 || (situacao != u"R" && situacao != u"C"))
        return ui::clRed;
    return ui::clGreen;
}

// Two nested tries split the failures. The inner one turns an error of the send into a returned
// result, so the caller must test situacao and not wait for an exception. The outer one takes what
// still escapes (building the TSAT, the setter, the tax code query, an abort), closes the log
// block and raises it again.
TRetornoManager TF_eDoc::EnviarCFeSAT(double id_Cupom, ui::RichEdit* mmFita,
    const TFormaEmissao& FormaEmissaoSelecionada, TTipoEnvioNFCe TipoEnvio)
{
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack, bool negrito = false) {
        RegistrarLogNFCe(texto, mmFita, id_Cupom, cor, negrito);
    };
    // Called on both ways out, so the log block opened below gets its closing lines after a
    // failure too.
    const auto termino = [&] {
        log(QStringLiteral(" "));
        log(QStringLiteral("Término do Envio da CFe ao SAT"));
        log(nfce::linha());
    };
    TRetornoManager result;
    try {
        TSAT sat(id_Cupom, FtipoConexao);
        TNFCe cfe;
        cfe.id_NFCe = id_Cupom;
        cfe.TipoEnvio = TipoEnvio;
        log(QString());
        log(nfce::linha());
        log(QStringLiteral("Início do Envio da CFe ao SAT"));
        log(QStringLiteral(" "));
        // Stands outside the inner try: when this or the tax code query fails, the device is not
        // called and the error reaches the caller.
        setarSituacaoNFCeProcessamento(id_Cupom);
        const int cst900 = existeCST900(conexaoCupom(), id_Cupom);
        try {
            log(QStringLiteral("   Enviando arquivo..."));
            // The NFC-e parameters win when their query is open, else the general ones serve. It
            // is bound by reference, so the send reads the form's own query.
            const db::Query& ajustes = Q_Parametros_NFCe_DBE.Active() ? Q_Parametros_NFCe_DBE : Q_Parametros;
            result = sat.enviarCFESat(cst900, cfe, ajustes, mmFita);
            log(QStringLiteral("   Aguardando retorno do SAT..."));
            log(QStringLiteral("   Processando retorno do SAT..."));
            const QString linha = result.situacao == u"A" ? QStringLiteral("   Autorizado o uso da CFe")
                                                          : QStringLiteral("   ") + result.descricaoRetorno;
            log(linha, corRetornoCFe(result.situacao, FormaEmissaoSelecionada.codigo), true);
        } catch (const ui::Abort&) {
            // Caught ahead of std::exception so that an abort passes through and does not become a
            // returned message.
            throw;
        } catch (const std::exception& e) {
            // The device's failure is the outcome: logged and returned, never raised.
            const QString mensagem = TConexaoManager::textoErro(e);
            // Only the description is replaced. When enviarCFESat itself throws, result was not
            // assigned and situacao keeps its initial value.
            result.descricaoRetorno = mensagem;
            // A log line that fails here must not turn the returned outcome into an exception.
            try {
                log(QStringLiteral("   ") + mensagem, ui::clRed, true);
            } catch (const std::exception&) {
            }
        }
    } catch (...) {
        // An error while closing the log is dropped, so that the throw below still raises the
        // first one.
        try {
            termino();
        } catch (const std::exception&) {
        }
        throw;
    }
    termino();
    return result;
}

// Asks the device before sending, so a coupon it already holds as A or C is brought up to date and
// not sent twice. True then means A or C; after a new send it means A alone.
bool TF_eDoc::ReenviarCFe(double idCupom, ui::RichEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
    const QString&, TTipoEnvioNFCe)
{
    abrirCupom(idCupom);
    TRetornoManager retorno;
    {
        // The block ends this TSAT before EnviarCFeSAT builds its own, so the two do not exist at
        // the same time.
        TSAT sat(idCupom, FtipoConexao);
        try {
            retorno = sat.ConsultarCFeSAT();
        } catch (const TRegistroNaoEncontrado&) {
            // The device does not know the coupon: it is sent again below.
        } catch (const std::exception& e) {
            throw core::ModuleError(TConexaoManager::textoErro(e));
        }
    }
    // Read from the row opened at the top, before the device was asked: it is the situation to
    // compare with the answer.
    const QString guardada
        = Q_NFCe.IsEmpty() ? QString() : Q_NFCe.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (retorno.situacao == u"A" || retorno.situacao == u"C") {
        RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
        RegistrarLogNFCe(retorno.descricaoRetorno, mmFita, idCupom);
        // Stored P and answer A reopens the coupon; stored A and answer A leaves the open row as
        // it is.
        if (guardada != retorno.situacao)
            abrirCupom(idCupom);
        return true;
    }
    // A coupon still stored as P goes through the typing setter before the new send; other
    // situations are sent as they stand.
    if (guardada == u"P")
        setarSituacaoNFCeDigitacao(idCupom);
    // Sent as TeCFE whatever type the caller passed, since that parameter is not used.
    return EnviarCFeSAT(idCupom, mmFita, FormaEmissaoSelecionada, TeCFE).situacao == u"A";
}

void TF_eDoc::CancelarCFe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
    ui::RichEdit* mmFita, const QString& UserName, TTipoEnvioNFCe)
{
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack, bool negrito = false) {
        RegistrarLogNFCe(texto, mmFita, id_Cupom, cor, negrito);
    };
    TSAT sat(id_Cupom, FtipoConexao);
    log(nfce::linha());
    log(QStringLiteral("Cancelando ") + kPalavraCFe + QStringLiteral("..."));

    // Tested before the transaction is opened, so a refusal has nothing to undo.
    if (nfce::situacaoCancelamento(conexaoCupom(), id_Cupom) != u"A") {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
            ui::mtWarning, ui::mbOK);
        log(nfce::linha());
        return;
    }

    // The cancelled state and the device's answer share the coupon connection's transaction: a
    // cancellation the device does not confirm leaves the coupon authorised.
    db::Transaction transacao(db::Database::byName(conexaoCupom()));
    try {
        // Registered before the device is asked: when the database refuses, the device is never
        // told to cancel. The other order could leave a coupon cancelled at the device and
        // authorised here.
        nfce::registraCancelamentoCupom(*this, id_Cupom, Justificativa, UserName);
        const TRetornoManager r = sat.CancelarCFESAT(chave_Acesso, QStringLiteral("Cancelamento da CFe."));
        // C alone confirms. Any other answer, an empty one included, rolls back the registration
        // and logs the device's text in red.
        if (r.situacao != u"C") {
            transacao.rollback();
            log(QStringLiteral("   ") + r.descricaoRetorno, ui::clRed, true);
        } else {
            transacao.commit();
            log(QStringLiteral("   Evento Registrado e Vinculado a ") + kPalavraCFe + u'!', ui::clGreen,
                true);
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        nfce::falhaCancelamentoCupom(*this, e, transacao, mmFita, id_Cupom);
    }
    log(nfce::linha());
}
