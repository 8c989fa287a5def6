// The coupon's outcome: the manager's answer read with the words of the contingency modes, the
// situation it gives, the setters of the coupon row, the stored answer, the batch numbers and the
// server clock.

#include "edoc/server/NFCeCupom_p.h"
#include "edoc/server/RetornoManager.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

using nfce::comando;

// Strips the CDATA wrapping from the stored XML. The 9 characters of the opening mark are cut from
// the start of the text, so the section must open it; the test includes the "<" that follows,
// which stays as the first character of the XML.
QString nfce::limparCDATA(const QString& texto)
{
    QString r = texto;
    if (r.toUpper().contains(QLatin1String("<![CDATA[<")))
        r.remove(0, 9);
    // The marker is two backslashes, the 13 letters of linedelimiter and "]]>", 18 characters in
    // all. It must go before the plain "]]>" is looked for, or that step would take its tail and
    // leave the rest in the XML.
    const int marcador = r.indexOf(QLatin1String("\\\\linedelimiter]]>"));
    if (marcador >= 0)
        r.remove(marcador, 18);
    const int fim = r.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        r.remove(fim, 3);
    return r;
}

namespace {

// Runs one setter block; its failure carries the setter's text.
void executaSetter(db::Query& q, const QString& erro)
{
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(erro + TConexaoManager::textoErro(e));
    }
}

} // namespace

// Reads an answer given in a contingency mode and overrides its code or state when the words
// expected for that mode are there. Nothing is thrown from the reading: a failure becomes
// descricaoRetorno, so callers must look at the result. No row is written here.
void TF_eDoc::tratarRetornoContingenciaNFCe(const QString& chave, const QString& retorno,
    TRetornoManager& result, const QString& modo, TTipoEnvioNFCe TipoEnvio, double idCupom)
{
    Q_UNUSED(chave);
    result = {};
    result.id_documento = idCupom;
    try {
        // The search is done on an upper-case copy; the fields are read later from the original
        // answer, which keeps their case.
        const QString maiusculo = retorno.toUpper();
        bool contingencia = false;
        // FS-DA needs both REGISTRADA and 999, DPEC needs all three of its words, OFFLINE needs
        // REGISTRADA alone, and the last two modes always count. A mode not listed leaves the
        // answer as it was read.
        if (modo == u"FS-DA")
            contingencia
                = maiusculo.contains(QLatin1String("REGISTRADA")) && maiusculo.contains(QLatin1String("999"));
        else if (modo == u"DPEC")
            contingencia = maiusculo.contains(QLatin1String("DPEC"))
                && maiusculo.contains(QLatin1String("124")) && maiusculo.contains(QLatin1String("RECEBIDO"));
        else if (modo == u"OFFLINE")
            contingencia = maiusculo.contains(QLatin1String("REGISTRADA"));
        else if (modo == u"FSDA" || modo == u"Contingencia Offline")
            contingencia = true;

        TRetornoManager lido;
        lerRetornoManagerNFCe(retorno.section(u'\n', 0, 0).remove(u'\r'), lido, idCupom);
        retorno::copiaCamposConsulta(lido, result);

        // The override must follow the copy of the fields read, or the answer would overwrite it.
        // With OFFLINE and an answer containing "registrada", the situation becomes "R" and the
        // description ends in "Contingência OFFLINE"; aplicarSituacaoNFCe turns such an "R" into
        // "D" on the row.
        if (contingencia) {
            if (modo == u"FS-DA") {
                result.codigoRetorno = QStringLiteral("999");
            } else if (modo == u"DPEC") {
                result.codigoRetorno = QStringLiteral("124");
            } else if (modo == u"OFFLINE") {
                result.situacao = QStringLiteral("R");
                result.descricaoSituacao = QStringLiteral("Em Digitação");
            } else if (result.situacao != u"REGISTRADA") {
                result.situacao = QStringLiteral("P");
                result.descricaoSituacao = QStringLiteral("Processamento");
            }
            result.descricaoRetorno = (TipoEnvio == TeNFE ? QStringLiteral("NFe emitida em Contingência ")
                                                          : QStringLiteral("NFCe emitida em Contingência "))
                + modo;
            result.descricaoFormaEmissao = modo;
        }
    } catch (const std::exception& e) {
        result.descricaoRetorno
            = QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r")
            + TConexaoManager::textoErro(e);
    }
}

// Writes the manager's state to the coupon named by retorno.id_documento, which must be filled in.
// Open states other than "P", and an empty one, put the coupon back to "D" so that it can be
// edited and sent again. A state with no branch, such as "C", leaves the row alone; ReenviarNFCe
// handles that one itself.
void TF_eDoc::aplicarSituacaoNFCe(
    const TRetornoManager& retorno, ui::RichEdit* mmFita, TTipoEnvioNFCe TipoEnvio)
{
    const QString& s = retorno.situacao;
    if (s == u"A") {
        setarSituacaoNFCeAutorizada(retorno);
    } else if (s == u"G") {
        // Denied in one update, so that no failure leaves the coupon authorised.
        setarSituacaoNFCeDenegada(retorno);
    } else if (s == u"P") {
        setarSituacaoNFCeProcessamento(retorno.id_documento);
    } else if (s == u"D") {
        // The discard comes first: if the manager refuses it, the exception leaves the row as it
        // was instead of reopening a coupon the manager still holds.
        DescartarNFCe(retorno.id_documento, retorno.chaveAcesso, mmFita, TipoEnvio);
        setarSituacaoNFCeDigitacao(retorno.id_documento);
    } else if (s == u"R" || s == u"ENVIADA" || s == u"RECEBIDA" || s == u"REGISTRADA" || s.isEmpty()) {
        setarSituacaoNFCeDigitacao(retorno.id_documento);
    }
}

namespace {

// The authorisation date of an answer (day/month/year with the time), the local clock's now
// when it has none.
QDateTime dataAutorizacao(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QDateTime::currentDateTime();
    // Each format must match the whole text, so they can be tried in turn: a text ending in 14:30
    // fails the one with seconds and is taken by the second. A date alone gives midnight. Text
    // that fits none is an error and does not fall back to the current time.
    for (const char* formato : { "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy" }) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    throw core::ModuleError(QStringLiteral("\"%1\" não é uma data e hora válida.").arg(t));
}

} // namespace

namespace {

// The authorised or denied coupon with the answer's protocol, date and key, in one block.
void setaAutorizacao(const QString& base, const char* prg, const char* letra, const TRetornoManager& retorno,
    const QString& erro)
{
    // The block commits by itself, and in Oracle that ends whatever transaction is open on the
    // session. Don't run it amid work that must still be able to roll back.
    auto q = comando(base,
        { prg, "  UPDATE NORVA_PDV.CUPOM C", "     SET C.SITUACAO = :SITUACAO,",
            "         C.NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO,",
            "         C.DATA_AUTORIZACAO = :DATA_AUTORIZACAO,", "         C.CHAVE_ACESSO = :CHAVE_ACESSO",
            "   WHERE C.ID_CUPOM = :ID_CUPOM;", "  COMMIT;", "END;" },
        { { "SITUACAO", QString::fromLatin1(letra) }, { "NUMERO_PROTOCOLO", retorno.protocolo },
            { "CHAVE_ACESSO", retorno.chaveAcesso }, { "ID_CUPOM", retorno.id_documento } });
    // Only the date conversion is wrapped here. executaSetter adds the same text to its own
    // failures, so including it would put the prefix there twice.
    try {
        q->ParamByName(QStringLiteral("DATA_AUTORIZACAO"))
            ->SetValue(dataAutorizacao(retorno.dataAutorizacao));
    } catch (const core::ModuleError& e) {
        throw core::ModuleError(erro + e.text());
    }
    executaSetter(*q, erro);
}

} // namespace

void TF_eDoc::setarSituacaoNFCeAutorizada(const TRetornoManager& retorno)
{
    setaAutorizacao(conexaoCupom(), "BEGIN /*PRG #2610*/", "A", retorno,
        QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "));
}

void TF_eDoc::setarSituacaoNFCeDenegada(const TRetornoManager& retorno)
{
    setaAutorizacao(conexaoCupom(), "BEGIN /*PRG #2611*/", "G", retorno,
        QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

namespace {

// Changes the situation letter alone, leaving protocol, date and key as they are. Like
// setaAutorizacao it commits inside the block. An id without a row updates nothing and raises no
// error.
void setaSituacao(
    const QString& base, const char* prg, const char* letra, double idCupom, const QString& erro)
{
    auto q = comando(base,
        { prg, "  UPDATE NORVA_PDV.CUPOM C", "     SET C.SITUACAO = :SITUACAO",
            "   WHERE C.ID_CUPOM = :ID_CUPOM;", "  COMMIT;", "END;" },
        { { "SITUACAO", QString::fromLatin1(letra) }, { "ID_CUPOM", idCupom } });
    executaSetter(*q, erro);
}

} // namespace

void TF_eDoc::setarSituacaoNFCeDigitacao(double idCupom)
{
    setaSituacao(conexaoCupom(), "BEGIN /*PRG #2612*/", "D", idCupom,
        QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r"));
}

void TF_eDoc::setarSituacaoNFCeProcessamento(double idCupom)
{
    setaSituacao(conexaoCupom(), "BEGIN /*PRG #2613*/", "P", idCupom,
        QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

void TF_eDoc::setarSituacaoNFCeNaoTransmitida(double idCupom)
{
    setaSituacao(conexaoCupom(), "BEGIN /*PRG #2614*/", "B", idCupom,
        QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido\r"));
}

// Marks the coupon cancelled and its receipts as not sent, in one block, so a failure leaves
// neither change. Unlike the other setters it has no COMMIT: the caller must open the transaction
// and commit it, as ReenviarNFCe does. The date must be text in day/month/year order, with a
// 24-hour time if there is one.
void TF_eDoc::setarSituacaoNFCeCancelada(
    const QString& dataCancelamento, const QString& motivo, const QString& usuario, double idCupom)
{
    // Inside the caller's transaction: nothing is committed here.
    auto q = comando(conexaoCupom(),
        { "BEGIN /*PRG #2615*/", "  UPDATE NORVA_PDV.CUPOM C", "     SET C.SITUACAO = 'C',",
            "         C.CANCELAMENTO_DATA = TO_DATE(:CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS'),",
            "         C.CANCELAMENTO_MOTIVO = :CANCELAMENTO_MOTIVO,",
            "         C.CANCELAMENTO_USER = :CANCELAMENTO_USER,", "         C.SITUACAO_WS_OFFLINE = 'P'",
            "   WHERE C.ID_CUPOM = :ID_CUPOM;", "  UPDATE NORVA_PDV.CUPOM_RECEBIMENTO R",
            "     SET R.RECEBIMENTO_ENVIADO = 0", "   WHERE R.ID_CUPOM = :ID_CUPOM",
            "     AND EXISTS (SELECT 1 FROM NORVA_PDV.FORMA_PAGAMENTO FP",
            "                  WHERE FP.ATIVO = 1 AND FP.CODIGO_FORMA_PGTO_SEFAZ = '05');", "END;" },
        { { "CANCELAMENTO_DATA", dataCancelamento }, { "CANCELAMENTO_MOTIVO", motivo },
            { "CANCELAMENTO_USER", usuario }, { "ID_CUPOM", idCupom } });
    q->ExecSQL();
}

void TF_eDoc::gravarTX2NFCe(const TNFCe& nfce)
{
    try {
        auto q = comando(conexaoCupom(),
            { "UPDATE /*PRG #2616*/ NORVA_PDV.CUPOM C", "   SET C.TXT2 = :TXT2",
                " WHERE C.ID_CUPOM = :ID_CUPOM" },
            { { "ID_CUPOM", nfce.id_NFCe } });
        q->ParamByName(QStringLiteral("TXT2"))->SetAsMemo(nfce.NFCe.join(QStringLiteral("\r\n")));
        q->ExecSQL();
    } catch (const std::exception&) {
        // The stored text is a copy for the point of sale; the send goes on without it.
    }
}

// Stores both texts in one update, the XML without its CDATA wrapping and the authority's answer
// as received. In contrast to gravarTX2NFCe, a failure here is passed on to the caller.
void TF_eDoc::GravarXMLRetornoSefaz(
    const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ, double id_cupom)
{
    try {
        auto q = comando(conexaoCupom(),
            { "UPDATE /*PRG #2617*/ NORVA_PDV.CUPOM C", "   SET C.XML_SEFAZ = :XML_SEFAZ,",
                "       C.RETORNO_SEFAZ = :RETORNO_SEFAZ", " WHERE C.ID_CUPOM = :ID_CUPOM" },
            { { "ID_CUPOM", id_cupom } });
        q->ParamByName(QStringLiteral("XML_SEFAZ"))->SetAsMemo(nfce::limparCDATA(XMLEnvio_RetornadoSEFAZ));
        q->ParamByName(QStringLiteral("RETORNO_SEFAZ"))->SetAsMemo(RetornoSEFAZ);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ")
            + TConexaoManager::textoErro(e));
    }
}

// Each call uses up a sequence number, even if the batch is never sent or the transaction rolls
// back, so gaps in the numbering are normal. The two kinds of document draw from separate
// sequences.
double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio)
{
    auto q = TipoEnvio == teNFCE
        ? comando(
            conexaoCupom(), { "SELECT /*PRG #2618*/ NORVA_PDV.SQ_NUMERO_LOTE_NFCE.NEXTVAL LOTE FROM DUAL" })
        : comando(
            conexaoCupom(), { "SELECT /*PRG #2619*/ NORVA_PDV.SQ_NUMERO_LOTE_NFE.NEXTVAL LOTE FROM DUAL" });
    q->Open();
    return q->Fields(0)->AsFloat();
}

// Takes the database server's clock, so that stations with different local clocks get the same
// time.
QDateTime TF_eDoc::ServerDate()
{
    auto q = comando(conexaoCupom(), { "SELECT /*PRG #2620*/ SYSDATE DATA FROM DUAL" });
    q->Open();
    return q->Fields(0)->AsDateTime();
}

// Same value as ServerDate, but any failure reaches the caller as one fixed message without the
// database's own text.
QDateTime TF_eDoc::fDataServidor()
{
    try {
        return ServerDate();
    } catch (const std::exception&) {
        throw core::ModuleError(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

// Returns 0 when the coupon does not exist, so callers must not take 0 for a company code.
double TF_eDoc::buscarEmpresaCupom(double idCupom)
{
    auto q = comando(conexaoCupom(),
        { "SELECT /*PRG #2621*/ C.CODIGO_EMPRESA", "  FROM NORVA_PDV.CUPOM C",
            " WHERE C.ID_CUPOM = :ID_CUPOM" },
        { { "ID_CUPOM", idCupom } });
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}
