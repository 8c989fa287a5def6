// The coupon kinds' cancellation at the manager, the disablement of a range of numbers and the
// service status with its parser.

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Dialogs.h"

using nfce::comando;

namespace {

// Percent-encodes one form value. The encoded bytes are plain ASCII, so fromLatin1 turns them into
// a QString without loss. Only the value may go through it: the field name and its "=" are joined
// on outside the call, or the separator would be encoded too.
QString codificado(const QString& valor)
{
    return QString::fromLatin1(net::urlEncoded(valor));
}

// The answer's fields separated by the delimiter: protocol, return code and the rest as motive.
void lerTresCampos(
    const QString& retorno, const QString& delimitador, QString& protocolo, QString& codigo, QString& motivo)
{
    // An unset delimiter falls back to "|". Later steps add d.size() rather than 1, so a delimiter
    // of several characters works as well.
    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    const int primeiro = retorno.indexOf(d);
    // Without any delimiter the whole answer becomes the motive, and protocol and code keep what
    // the caller had in them. Callers therefore pass a result whose fields hold no leftovers from
    // an earlier answer.
    if (primeiro < 0) {
        motivo = retorno.trimmed();
        return;
    }
    protocolo = retorno.left(primeiro).trimmed();
    // Traced with "123|45|lote|ok": primeiro is 3 and segundo is 6, so the protocol is "123", the
    // code is the 2 characters from position 4, "45", and the motive is everything from position
    // 7, "lote|ok". Delimiters after the second one stay inside the motive.
    const int segundo = retorno.indexOf(d, primeiro + d.size());
    if (segundo < 0) {
        codigo = retorno.mid(primeiro + d.size()).trimmed();
        return;
    }
    codigo = retorno.mid(primeiro + d.size(), segundo - primeiro - d.size()).trimmed();
    motivo = retorno.mid(segundo + d.size()).trimmed();
}

} // namespace

// Reads the coupon's state on the given connection. A coupon that isn't found gives an empty
// string, which differs from "A", so CancelarNFCe stops there just as it does for a coupon in
// another state.
QString nfce::situacaoCancelamento(const QString& base, double idCupom)
{
    auto q = comando(base,
        { "SELECT /*PRG #2652*/ C.CANCELAMENTO_DATA, C.SITUACAO, C.CANCELAMENTO_MOTIVO, C.NUMERO_CUPOM,",
            "       C.DATA_EMISSAO, C.CHAVE_ACESSO, C.ID_CUPOM", "  FROM NORVA_PDV.CUPOM C",
            " WHERE C.ID_CUPOM = :P_ID_CUPOM" },
        { { "P_ID_CUPOM", idCupom } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

// Writes the cancelled state, after making sure that no cash closing covers the coupon. The check
// comes first so that a refused coupon is left untouched; the ModuleError it throws reaches the
// handler in CancelarNFCe. The cancellation time comes from the server's date, formatted as text
// with the day first.
void nfce::registraCancelamentoCupom(
    TF_eDoc& f, double idCupom, const QString& justificativa, const QString& usuario)
{
    if (f.verificarFechamentoCaixa(idCupom))
        throw core::ModuleError(QStringLiteral("Fechamento de caixa já realizado."));
    f.setarSituacaoNFCeCancelada(
        f.fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), justificativa, usuario, idCupom);
}

// The common end of a failed cancellation: it shows the error, undoes the transaction, logs in red
// and leaves by Abort. It never returns normally. The person has already seen the message by then,
// so Abort stops the operation without carrying the error text any further.
void nfce::falhaCancelamentoCupom(
    TF_eDoc& f, const std::exception& e, db::Transaction& transacao, ui::RichEdit* mmFita, double idCupom)
{
    const QString mensagem = TConexaoManager::textoErro(e);
    ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + mensagem,
        ui::mtError, ui::mbOK);
    transacao.rollback();
    f.RegistrarLogNFCe(QStringLiteral("   ") + mensagem, mmFita, idCupom, ui::clRed, true);
    f.RegistrarLogNFCe(nfce::linha(), mmFita, idCupom);
    throw ui::Abort();
}

// True when the coupon's point of sale has a closing dated at or after the coupon's creation. For
// a coupon created at 10:00, a closing at 18:00 blocks the cancellation, while one at 09:00 the
// same day does not count.
bool TF_eDoc::verificarFechamentoCaixa(double idCupom)
{
    auto q = comando(conexaoCupom(),
        { "SELECT /*PRG #2650*/ COUNT(1) FECHAMENTOS", "  FROM NORVA_PDV.CUPOM C, NORVA_PDV.FECHAMENTO F",
            " WHERE C.ID_CUPOM = :ID_CUPOM", "   AND F.SEQUENCIAL_PDV = C.SEQUENCIAL_PDV",
            "   AND F.DATA_FECHAMENTO >= C.CRIACAO_DATA" },
        { { "ID_CUPOM", idCupom } });
    q->Open();
    // COUNT gives one row even when nothing matches, so the answer rests on the number being above
    // zero and not on a row being there.
    return !q->IsEmpty() && q->Fields(0)->AsFloat() > 0;
}

void TF_eDoc::lerRetornoCancelamentoNFCe(const QString& retorno, TRetornoManager& result) const
{
    lerTresCampos(
        retorno, delimitador, result.protocoloCancelamento, result.codigoRetorno, result.descricaoRetorno);
}

// Posts the cancellation request and fills the result with protocol, code and motive. It changes
// nothing in the database; the caller records the state and the protocol.
void TF_eDoc::solicitarCancelamentoNFCe(const QString& chave, const QString& justificativa,
    TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    result.id_documento = idCupom;
    // Every value encoded: a justification with "&" or "=" must not add or change fields.
    const QString resposta = manager.posta(nfce::servico(TipoEnvio) + QStringLiteral("cancela"),
        { QStringLiteral("ChaveNota=") + codificado(chaveRequisicao(chave)),
            QStringLiteral("Justificativa=") + codificado(justificativa),
            QStringLiteral("CNPJ=") + codificado(cnpjNFCe),
            QStringLiteral("Grupo=") + codificado(grupoNFCe) });
    // The check runs before the parsing, so an answer it refuses is not split into protocol and
    // code.
    validaException(resposta);
    lerRetornoCancelamentoNFCe(resposta, result);
}

// Stores the protocol on the coupon's row. A database error is rethrown as ModuleError with a
// readable text; in CancelarNFCe that leads to the rollback, so the cancelled state and its
// protocol are saved together or not at all.
void TF_eDoc::setarProtocoloCancelamentoNFCe(double idCupom, const QString& protocolo)
{
    try {
        // Inside the cancellation's transaction: the caller commits it with the cancelled state.
        auto q = comando(conexaoCupom(),
            { "UPDATE /*PRG #2651*/ NORVA_PDV.CUPOM C", "   SET C.CANCELAMENTO_PROTOCOLO = :PROTOCOLO",
                " WHERE C.ID_CUPOM = :ID_CUPOM" },
            { { "PROTOCOLO", protocolo }, { "ID_CUPOM", idCupom } });
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ")
            + TConexaoManager::textoErro(e));
    }
}

// Cancels one coupon in a fixed order: check the state, open the transaction, record the
// cancellation, ask the manager, consult the key, then commit or roll back. The local record comes
// before the request, so a closed cash register or a failing update stops the work before the
// manager is asked for anything.
void TF_eDoc::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
    ui::RichEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio)
{
    const QString palavra = nfce::palavra(TipoEnvio);
    const auto log = [&](const QString& texto, ui::TColor cor = ui::clBlack, bool negrito = false) {
        RegistrarLogNFCe(texto, mmFita, id_Cupom, cor, negrito);
    };
    log(nfce::linha());
    log(QStringLiteral("Cancelando ") + palavra + QStringLiteral("..."));

    // Only state "A" goes on. This runs before the transaction is opened, so the early return has
    // nothing to undo.
    if (nfce::situacaoCancelamento(conexaoCupom(), id_Cupom) != u"A") {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor "
                                      "eletrônica na situação \"Autorizada\"!"),
            ui::mtWarning, ui::mbOK);
        log(nfce::linha());
        return;
    }

    db::Transaction transacao(db::Database::byName(conexaoCupom()));
    try {
        nfce::registraCancelamentoCupom(*this, id_Cupom, Justificativa, UserName);
        TRetornoManager r;
        solicitarCancelamentoNFCe(chave_Acesso, Justificativa, r, TipoEnvio, id_Cupom);
        // Motive and protocol are copied now because the consult below receives the same r and can
        // overwrite both. The log must show the motive of the cancellation request, and the
        // protocol serves as the fallback.
        const QString motivo = r.descricaoRetorno;
        const QString protocoloPedido = r.protocoloCancelamento;
        if (TipoEnvio == teNFCE || TipoEnvio == TeNFE)
            consultarNFCePorChave(chave_Acesso, TipoEnvio, r, id_Cupom);
        // A consult without the cancellation's protocol keeps the one the request answered.
        if (r.protocoloCancelamento.isEmpty())
            r.protocoloCancelamento = protocoloPedido;
        // The commit depends on the state held in r, not on the return code of the request.
        // Anything other than "C" undoes the local cancellation, and the coupon goes back to the
        // state it had before.
        if (r.situacao != u"C") {
            transacao.rollback();
            log(QStringLiteral("   ") + motivo, ui::clRed, true);
        } else {
            setarProtocoloCancelamentoNFCe(id_Cupom, r.protocoloCancelamento);
            transacao.commit();
            log(QStringLiteral("   Evento Registrado e Vinculado a ") + palavra + u'!', ui::clGreen, true);
        }
    } catch (const ui::Abort&) {
        // Abort has its own handler so that it passes straight through, without the error dialog
        // and log of falhaCancelamentoCupom.
        throw;
    } catch (const std::exception& e) {
        // This call throws Abort, so the closing log line below is reached only after a commit or
        // a rollback without an exception.
        nfce::falhaCancelamentoCupom(*this, e, transacao, mmFita, id_Cupom);
    }
    log(nfce::linha());
}

// Asks the manager to disable the numbers from inicio to fim of one series and returns the raw
// answer; the caller parses and checks it.
QString TF_eDoc::solicitarInutilizacaoNFCe(const QString& serie, const QString& inicio, const QString& fim,
    const QString& justificativa, TTipoEnvioNFCe TipoEnvio)
{
    // Two digits of the year, such as "25" for 2025, taken from the server's date so that a wrong
    // clock on the workstation can't change the year of the request.
    const QString ano = fDataServidor().toString(QStringLiteral("yy"));
    return manager.posta(nfce::servico(TipoEnvio) + QStringLiteral("inutiliza"),
        { QStringLiteral("Ano=") + codificado(ano), QStringLiteral("Serie=") + codificado(serie),
            QStringLiteral("NFIni=") + codificado(inicio), QStringLiteral("NFFin=") + codificado(fim),
            QStringLiteral("CNPJ=") + codificado(cnpjNFCe),
            QStringLiteral("Justificativa=") + codificado(justificativa) });
}

void TF_eDoc::lerRetornoInutilizacaoNFCe(const QString& retorno, TRetornoManager& result) const
{
    lerTresCampos(retorno, delimitador, result.protocolo, result.codigoRetorno, result.descricaoRetorno);
}

// Throws when the answer carries one of the rejection marks, and otherwise returns quietly. The
// word is looked for both with and without accents, in any letter case, while "EXCEPTION" must be
// in capitals.
void TF_eDoc::validarRejeicaoInutilizacao(const QString& retorno) const
{
    const QString maiusculo = retorno.toUpper();
    if (!retorno.contains(QLatin1String("EXCEPTION")) && !maiusculo.contains(QLatin1String("REJEICAO"))
        && !retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
        && !maiusculo.contains(QLatin1String("|102|")))
        return;
    const QString d = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    QString resto = retorno;
    // Drops up to two leading fields so that the message holds only the motive: "0|99|Rejeição: x"
    // becomes "Rejeição: x". A text without delimiters leaves the loop at once and is shown whole.
    for (int i = 0; i < 2; ++i) {
        const int p = resto.indexOf(d);
        if (p < 0)
            break;
        resto.remove(0, p + d.size());
    }
    throw core::ModuleError(resto.trimmed());
}

// Disables a range and returns the parsed answer along with its full text. With MostrarExcecao
// false a rejection raises nothing here, so the caller has to look at the code and motive in the
// result.
TRetornoManager TF_eDoc::InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
    const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio)
{
    const QString resposta = solicitarInutilizacaoNFCe(Serie, NotaIni, NotaFin, motivo, TipoEnvio);
    TRetornoManager r;
    lerRetornoInutilizacaoNFCe(resposta, r);
    r.retorno_completo = resposta;
    if (MostrarExcecao)
        validarRejeicaoInutilizacao(resposta);
    return r;
}

namespace {

// Up to the marker (not included), "|" and ";" as blanks, trimmed.
QString corte(const QString& texto, const QString& marcador)
{
    const int p = texto.indexOf(marcador);
    QString r = p < 0 ? texto : texto.left(p);
    r.replace(u'|', u' ').replace(u';', u' ');
    return r.trimmed();
}

// The text after the marker and `salto` more characters; empty when the marker is missing.
QString depois(const QString& texto, const QString& marcador, int salto = 0)
{
    const int p = texto.indexOf(marcador);
    return p < 0 ? QString() : texto.mid(p + marcador.size() + salto);
}

} // namespace

// Reads the status text from left to right, cutting t after each key found. The order of the steps
// must follow the order of the keys: once a key is missing, t is empty and the fields read after
// it come out empty too.
TStatusNFCe TF_eDoc::ValidarStatusNFCe(const QString& retorno)
{
    TStatusNFCe r;
    QString t = QString(retorno).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed();
    t = depois(t, QStringLiteral("AMBIENTE="));
    r.Ambiente = corte(t, QStringLiteral("MODOATUAL"));
    t = depois(t, QStringLiteral("MODOATUAL="));
    // The mode word in any letter case, as the NF-e status reads it.
    const QString modo = corte(t, QStringLiteral("NORMAL=")).toUpper();
    // In "MODOATUAL=normal|NORMAL=" the first word is followed by "|" and not "=", so the cut ends
    // at the second one and leaves "NORMAL", mode 0. A word outside this list leaves Modo at its
    // initial value.
    if (modo == u"NORMAL")
        r.Modo = 0;
    else if (modo == u"FSDA" || modo == u"FS")
        r.Modo = 1;
    else if (modo == u"DPEC")
        r.Modo = 2;
    else if (modo == u"SCAN")
        r.Modo = 3;
    // The 4 skips the characters right after the key: from "SCAN=abc|texto" only "texto" is kept.
    t = depois(t, QStringLiteral("SCAN="), 4);
    r.SitScan = corte(t, QStringLiteral("NORMAL="));
    t = depois(t, QStringLiteral("NORMAL="), 4);
    r.SitSefaz = corte(t, QStringLiteral("[Estatística]"));
    return r;
}

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(ui::RichEdit* mmFita)
{
    RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
    const QString resposta = manager.consulta(nfce::servico(teNFCE) + QStringLiteral("status"));
    const TStatusNFCe r = ValidarStatusNFCe(resposta);
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
    return r;
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(ui::RichEdit* mmFita)
{
    RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
    const QString resposta = manager.consulta(nfce::servico(TeNFE) + QStringLiteral("status"));
    TStatusNFCe r;
    // When this check reports an expired certificate, the answer is not parsed and the status goes
    // back with its initial values. The raw answer is still logged below.
    if (!verificarCertificadoVencido(resposta)) {
        validaException(resposta);
        r = ValidarStatusNFeParametros(resposta);
        // A reply missing one of its keys keeps the fields read and says so.
        if (!modos::LeStatus(resposta, 13).completo)
            RegistrarLogNFCe(QStringLiteral("status ilegível: ")
                    + QString(resposta).replace(QLatin1String("\r\n"), QLatin1String(" ")).trimmed(),
                mmFita, 0, ui::clRed, true);
    }
    RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
    return r;
}
