/*
 * Sends a CT-e's XML, or its cancellation XML, to the insurer's endorsement service and turns the
 * answer into a TXMLAverbacao. EnviaAverbacaoCTe drives the path: LeDadosAverbacao reads login,
 * code and XML from the database, averbaCTe posts them as a SOAP call, and LeRetornoAverbacao
 * parses the text that comes back, which is an XML document of its own inside the SOAP reply.
 * Trouble in that inner document becomes an outcome in tipoRetorno, while an unset address and
 * transport or SOAP failures leave as exceptions.
 */
#include "edoc/support/AverbacaoCTe.h"

#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/net/Soap.h"
#include "platform/sys/Installation.h"
#include "platform/xml/Document.h"
#include "platform/xml/Error.h"

namespace {

constexpr QLatin1StringView kNamespace { "urn:ATMWebSvr" };
constexpr QLatin1StringView kXsi { "http://www.w3.org/2001/XMLSchema-instance" };
constexpr QLatin1StringView kEncoding { "http://schemas.xmlsoap.org/soap/encoding/" };

void parametro(xml::Node& operacao, const char* nome, const QString& valor)
{
    // The accessors of a remote-procedure call are unqualified.
    xml::Node p = operacao.appendElementNS(QString(), QString::fromLatin1(nome), valor);
    // The type name is plain attribute text that uses the xsd prefix, so the root has to declare
    // that prefix, as averbaCTe does before adding parameters.
    p.setAttributeNS(kXsi, QStringLiteral("xsi:type"), QStringLiteral("xsd:string"));
}

// averbaCTe(usuario, senha, codatm, xmlCTe) -> string, remote-procedure SOAP in ISO-8859-1.
QString averbaCTe(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlCTe)
{
    const QString operacao = QStringLiteral("averbaCTe");
    xml::Document doc = xml::Document::createNS(QString(kNamespace), QStringLiteral("NS1:") + operacao);
    xml::Node raiz = doc.root();
    raiz.declareNamespace(QStringLiteral("xsi"), kXsi);
    raiz.declareNamespace(QStringLiteral("xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    raiz.setAttributeNS(
        net::soapNamespace(net::SoapVersion::Soap11), QStringLiteral("soap:encodingStyle"), kEncoding);
    parametro(raiz, "usuario", usuario);
    parametro(raiz, "senha", senha);
    parametro(raiz, "codatm", codatm);
    parametro(raiz, "xmlCTe", xmlCTe);

    // An unset address throws core::ModuleError here, before anything is sent and outside the
    // masking below.
    net::Client cliente(EnderecoAverbacao());
    net::applyOutsideSettings(cliente);
    const QString caminho = QStringLiteral("/index.soap");
    // The action joins namespace and operation: "urn:ATMWebSvr#averbaCTe".
    net::Request pedido
        = net::soapRequest(caminho, net::SoapVersion::Soap11, QString(kNamespace) + u'#' + operacao,
            net::soapEnvelope(net::SoapVersion::Soap11, raiz), net::SoapCharset::Latin1);
    // A fault's text can repeat what was sent: the insurer's login never shows in an error.
    QStringList segredos;
    // The values go both to the request and to segredos, because readSoapReply gets only body,
    // address and status and so its errors must be masked here.
    for (const QString& s : { senha, usuario })
        if (!s.isEmpty()) {
            pedido.addSecret(s);
            segredos << s;
        }
    // Two nested tries: the inner one swaps a bare HTTP error for the fault in its body, the outer
    // one masks whatever net::Error comes out. For a fault sent with status 500, send throws
    // HttpStatus, readSoapReply throws SoapFault, and that fault is what the outer catch masks and
    // passes on.
    try {
        net::Response resposta;
        try {
            resposta = cliente.send(pedido);
        } catch (const net::Error& e) {
            // A fault sent with an error status is the service's answer.
            if (e.kind() == net::Error::Kind::HttpStatus && !e.body().isEmpty()) {
                // Called for its exception alone; the node it returns is dropped.
                try {
                    net::readSoapReply(e.body(), e.url(), e.status());
                } catch (const net::Error& falha) {
                    // This rethrows falha, the fault. Another kind of read error is swallowed, so
                    // that the HTTP error is reported instead.
                    if (falha.kind() == net::Error::Kind::SoapFault)
                        throw;
                }
            }
            // Outside the inner handler a bare throw means e again, the original send error.
            throw;
        }
        const xml::Node corpo
            = net::readSoapReply(resposta.body, cliente.urlOf(pedido).toString(), resposta.status);
        return corpo.childText(QStringLiteral("return"));
    } catch (const net::Error& e) {
        throw e.masked(segredos);
    }
}

// Serves both places where a PROTOCOLO can stand: directly under the AVERBADO or TESTE element,
// and under ERRODETALHE for code 001.
void leProtocolo(const xml::Node& protocolo, TXMLAverbacao& r)
{
    r.DataAverbacao = protocolo.childText(QStringLiteral("DATA"));
    r.HoraAverbacao = protocolo.childText(QStringLiteral("HORA"));
    r.ProtocoloAverbacao = protocolo.childText(QStringLiteral("PROTOCOLONUMERO"));
}

// Takes the result by value, so the raw reply and the fields read so far survive in the error
// outcome. With "o elemento ERRO" the text becomes "Resposta da averbação sem o elemento ERRO."
TXMLAverbacao faltando(TXMLAverbacao r, const QString& oque)
{
    r.tipoRetorno = trErroAverbacao;
    r.DescCompletaErro = QStringLiteral("Resposta da averbação sem %1.").arg(oque);
    return r;
}

} // namespace

QString EnderecoAverbacao()
{
    // Trimmed first, so a setting of blanks counts as not set.
    const QString endereco
        = sys::installationSetting("NORVA_AVERBACAO_URL", QStringLiteral("AverbacaoUrl")).trimmed();
    if (endereco.isEmpty())
        throw core::ModuleError(QStringLiteral(
            "O endereço do serviço de averbação não está configurado (AverbacaoUrl em norva.ini ou "
            "NORVA_AVERBACAO_URL)."));
    return endereco;
}

TEnvioAverbacao LeDadosAverbacao(double idCte)
{
    // Rows with a null SITUACAO_AVERBACAO are treated as 'P' by the NVL; without it the comparison
    // with 'C' would be unknown in SQL and those rows would be lost.
    auto q = NovaQuery(
        {
            "SELECT S.UTILIZA_WEB_SERVICE, S.USUARIO_WEB_SERVICE, S.SENHA_WEB_SERVICE, S.CODIGO_ATM,",
            "       C.ARQUIVO_CTE, C.XML_CANCELAMENTO",
            "  FROM NORVA_FIS.CTE C, NORVA_FIS.CTE_SEGURO CS, NORVA_FIS.SEGURADORA S",
            " WHERE CS.ID_CTE = C.ID_CTE",
            "   AND S.ID_SEGURADORA = CS.ID_SEGURADORA",
            "   AND C.TIPO_CTE = 0",
            "   AND CS.RESPONSAVEL_SEGURO = 4",
            "   AND NVL(CS.SITUACAO_AVERBACAO, 'P') <> 'C'",
            "   AND C.ID_CTE = :ID_CTE",
        },
        { { "ID_CTE", idCte } });
    q->Open();
    // With no row the defaults go back: utilizaWebService false and retorno -1, which
    // EnviaAverbacaoCTe tells apart from the 0 set below.
    TEnvioAverbacao d;
    if (q->IsEmpty())
        return d;
    const auto campo
        = [&q](const char* nome) { return q->FieldByName(QString::fromLatin1(nome))->AsString(); };
    d.utilizaWebService = q->FieldByName(QStringLiteral("UTILIZA_WEB_SERVICE"))->AsFloat() == 1;
    d.usuario = campo("USUARIO_WEB_SERVICE");
    d.senha = campo("SENHA_WEB_SERVICE");
    d.codAtm = campo("CODIGO_ATM");
    d.xmlCte = campo("ARQUIVO_CTE");
    d.xmlCteCancel = campo("XML_CANCELAMENTO");
    d.retorno = d.utilizaWebService ? 1 : 0;
    return d;
}

TXMLAverbacao LeRetornoAverbacao(const QString& retorno)
{
    TXMLAverbacao r;
    r.XML = retorno;
    // The uppercase copy serves only this search; the parser gets the reply as it came. AVERBADO
    // is tested before TESTE, and a reply with neither tag is taken as ERRO, so an unrelated
    // document ends as "sem o elemento ERRO".
    const QString maiusculas = retorno.toUpper();
    const QString tipo = maiusculas.contains(QLatin1StringView("<AVERBADO>")) ? QStringLiteral("AVERBADO")
        : maiusculas.contains(QLatin1StringView("<TESTE>"))                   ? QStringLiteral("TESTE")
                                                                              : QStringLiteral("ERRO");
    xml::Document documento;
    try {
        documento = xml::Document::parse(retorno);
    } catch (const xml::Error& e) {
        return faltando(r, QStringLiteral("XML legível (%1)").arg(QString::fromUtf8(e.what())));
    }
    const xml::Node no = documento.root().child(tipo);
    if (no.isNull())
        return faltando(r, QStringLiteral("o elemento %1").arg(tipo));
    // Read before the kinds part ways, so an error outcome also says which document it concerns.
    r.NumDoc = no.childText(QStringLiteral("NUMDOC"));
    r.SerieDoc = no.childText(QStringLiteral("SERIEDOC"));
    r.FilialDoc = no.childText(QStringLiteral("FILIALDOC"));
    r.CNPJEmissor = no.childText(QStringLiteral("CNPJEMISSOR"));
    if (tipo != u"ERRO") {
        leProtocolo(no.child(QStringLiteral("PROTOCOLO")), r);
        r.tipoRetorno = tipo == u"AVERBADO" ? trAverbado : trTeste;
        return r;
    }
    const xml::Node detalhe = no.child(QStringLiteral("ERRODETALHE"));
    if (detalhe.isNull())
        return faltando(r, QStringLiteral("o elemento ERRODETALHE"));
    r.CodigoErro = detalhe.childText(QStringLiteral("CODIGO"));
    r.ValorEnviado = detalhe.childText(QStringLiteral("VALORENVIADO"));
    r.ValorEsperado = detalhe.childText(QStringLiteral("VALORESPERADO"));
    r.Limite = detalhe.childText(QStringLiteral("LIMITE"));
    r.DescCompletaErro = detalhe.childText(QStringLiteral("DESCCOMPLETA"));
    // Code 001 below overrides this outcome but leaves CodigoErro and DescCompletaErro filled, so
    // callers must judge success by tipoRetorno and not by an empty error code.
    r.tipoRetorno = trErroAverbacao;
    // "001": the CT-e was endorsed before; the protocol of that endorsement comes with the error.
    if (r.CodigoErro == u"001") {
        leProtocolo(detalhe.child(QStringLiteral("PROTOCOLO")), r);
        r.tipoRetorno = trAverbado;
    }
    return r;
}

TXMLAverbacao EnviaAverbacaoCTe(double idCte, bool cancelamento)
{
    const TEnvioAverbacao dados = LeDadosAverbacao(idCte);
    // Both reasons for not sending arrive here, since the flag is also false when no insurer was
    // found; retorno separates them.
    if (!dados.utilizaWebService) {
        TXMLAverbacao r;
        r.tipoRetorno = dados.retorno == -1 ? trNaoPossuiSeguradora : trNaoUtilizaWebService;
        return r;
    }
    // Endorsement and cancellation use the same operation and the same reply reader; only the XML
    // sent differs.
    return LeRetornoAverbacao(averbaCTe(
        dados.usuario, dados.senha, dados.codAtm, cancelamento ? dados.xmlCteCancel : dados.xmlCte));
}
