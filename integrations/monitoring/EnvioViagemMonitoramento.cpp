/*
 * Sends a shipping list to the monitoring web service as a trip, or cancels one sent before, and
 * records the outcome on the list's row. Both operations read the company's parameters, stop if
 * they do not pass, create the client for an acceptable address, call the service, turn its answer
 * into an XML copy and, when asked to, update the row in a transaction. From the creation of the
 * client on, a standard exception does not leave these two functions: it becomes the message, with
 * the password masked. A protocol of -1 means that no answer was obtained.
 */
#include "integrations/monitoring/EnvioViagemMonitoramento.h"

#include <memory>

#include <QUrl>

#include "frame/U_NORVA.h"
#include "integrations/api/U_Conexao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Transaction.h"
#include "platform/net/Masking.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/xml/Document.h"

namespace {

QString falhaEnvio()
{
    return QStringLiteral("Falha no envio do XML. Erro: ");
}

// The stored copies declare the standard namespaces without their scheme, the XML Schema ones also
// without their first host label, as the copies have always been written.
constexpr char kNsSoapCopia[] = "schemas.xmlsoap.org/soap/envelope/";
constexpr char kNsXsdCopia[] = "w3.org/2001/XMLSchema";
constexpr char kNsXsiCopia[] = "w3.org/2001/XMLSchema-instance";

QString textoErro(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// The defaults describe a company that does not use the service, which is what a company without a
// parameter row gets.
struct Parametros {
    bool utiliza = false;
    QString layout;
    QString url;
    QString usuario;
    QString senha;
    QString codigoCancelamento;
};

Parametros leParametros(double empresa)
{
    auto q
        = NovaQuery({ "SELECT /*PRG #8712*/ UTILIZA_MONITORAMENTO_VIAGEM, WEB_SERVICE_HOST, WEB_SERVICE_URL,",
                        "       WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CAMINHO_EXPORTACAO_XML,",
                        "       CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO, LAYOUT_INTEGRACAO",
                        "  FROM NORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
            { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    Parametros p;
    if (q->IsEmpty())
        return p;
    p.utiliza = q->FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() == 1;
    p.layout = q->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString();
    // Trimmed here so that an address made of blanks counts as missing in parametrosValidos. User
    // and password are taken as the field gives them.
    p.url = q->FieldByName(QStringLiteral("WEB_SERVICE_URL"))->AsString().trimmed();
    p.usuario = q->FieldByName(QStringLiteral("WEB_SERVICE_USUARIO"))->AsString();
    p.senha = q->FieldByName(QStringLiteral("WEB_SERVICE_SENHA"))->AsString();
    p.codigoCancelamento = q->FieldByName(QStringLiteral("CODIGO_CANCELAMENTO"))->AsString();
    return p;
}

// The company's checks in order; false with the message set when one fails.
bool parametrosValidos(const Parametros& p, QString& mensagem)
{
    // This case fails without a message: a company that does not use the service, or uses another
    // layout, is no error. The callers then return with an empty message and a protocol of -1.
    if (!p.utiliza || p.layout != u"R")
        return false;
    if (p.url.isEmpty())
        mensagem = QStringLiteral("URL do webservice não está parametrizado!");
    else if (p.usuario.isEmpty())
        mensagem = QStringLiteral("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        mensagem = QStringLiteral("A Senha do webservice não está parametrizado!");
    // The result rests on the message alone, so it must be empty on entry; both callers clear it
    // first. The chain above stops at the first missing value, so one message is given at a time.
    return mensagem.isEmpty();
}

// The login goes in the request's body: only over https or to this machine.
std::unique_ptr<sivira::SiviraFullWebServiceSoap> servicoSeguro(const QString& url)
{
    // The check comes before the client exists, so no request can carry the login to a refused
    // address. Both callers run this inside their try, where the exception turns into the message.
    if (!api::EnderecoSeguro(QUrl(url)))
        throw core::ModuleError(QStringLiteral(
            "O serviço de monitoramento em %1 não tem endereço seguro (https): as credenciais não são "
            "enviadas.")
                                    .arg(net::printableUrl(QUrl(url))));
    return sivira::GetSiviraFullWebServiceSoap(false, url);
}

QString mensagemRetorno(const sivira::Retorno& r)
{
    // An answer with Id 57 and the text "Recebida" reads "57 - Recebida"; without a text the
    // separator still stays, as "57 - ".
    return QString::number(r.Id) + QStringLiteral(" - ") + r.Mensagem.value_or(QString());
}

// Writes an object into a stored copy: every element present, empty when it holds nothing,
// date-times as "YYYY-MM-DD hh:nn:ss" and decimals with a point, whatever the process's formats.
class EscritorCopia {
    // Held by reference, so the node has to outlive the writer. The users below keep it in a local
    // variable declared just before the writer.
    xml::Node& m_no;

public:
    explicit EscritorCopia(xml::Node& no)
        : m_no(no)
    {
    }
    void texto(const char* nome, const sivira::Texto& valor)
    {
        m_no.appendElement(QString::fromLatin1(nome), valor.value_or(QString()));
    }
    void inteiro(const char* nome, qint64 valor)
    {
        m_no.appendElement(QString::fromLatin1(nome), QString::number(valor));
    }
    void booleano(const char* nome, bool valor)
    {
        m_no.appendElement(
            QString::fromLatin1(nome), valor ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // The unnamed flag is here because the objects' visita passes it to this method and to
    // dataHora. The copy ignores it, since it writes the element whether there is a value or not.
    void decimal(const char* nome, const sivira::Decimal& valor, bool)
    {
        m_no.appendElement(QString::fromLatin1(nome), valor ? valor->toPlainString() : QString());
    }
    void dataHora(const char* nome, const sivira::DataHora& valor, bool)
    {
        m_no.appendElement(QString::fromLatin1(nome),
            valor ? valor->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString());
    }
    template<typename T> void lista(const char* nome, const std::optional<QList<T>>& valor)
    {
        // The container is added before the check, so a missing list and an empty one look the
        // same in the copy. Each member gets an element named after its type and a writer of its
        // own, and lists inside a member come back through this method by way of its visita.
        xml::Node lista = m_no.appendElement(QString::fromLatin1(nome));
        if (!valor)
            return;
        for (const T& membro : *valor) {
            xml::Node item = lista.appendElement(QString::fromLatin1(T::kTipo));
            EscritorCopia escritor(item);
            membro.visita(escritor);
        }
    }
};

// Adds the object below pai and lets visita write its fields in the type's own order. A request's
// object is named after its type, an answer's after the operation, such as ImportarViagemResponse.
template<typename T>
void SerializaObjetoMonitoramento(xml::Node& pai, const T& objeto, TServico servico, bool resposta)
{
    xml::Node no = pai.appendElement(
        resposta ? nomeServico(servico) + QStringLiteral("Response") : QString::fromLatin1(T::kTipo));
    EscritorCopia escritor(no);
    objeto.visita(escritor);
}

// Runs an update whose parameters are already bound. Touching no row means that the list does not
// exist, and the exception then leaves before the commit. The transaction is opened on the query's
// own database, so the statement runs inside it.
void executaAtualizacao(db::Query& q, double romaneio)
{
    db::Transaction transacao(q.database());
    q.ExecSQL();
    if (q.RowsAffected() == 0)
        throw core::ModuleError(
            QStringLiteral("O romaneio %1 não foi encontrado para registrar o monitoramento.")
                .arg(QString::number(romaneio, 'f', 0)));
    transacao.commit();
}

} // namespace

// The result becomes an element name in the copies, so it has to stay a valid XML name. Any value
// other than ImportarViagem yields CancelarViagem.
QString nomeServico(TServico servico)
{
    return servico == TServico::ImportarViagem ? QStringLiteral("ImportarViagem")
                                               : QStringLiteral("CancelarViagem");
}

void AdicionaLinhaLog(ui::RichEdit* log, const QString& texto, ui::TColor cor)
{
    if (!log)
        return;
    log->Append(texto, cor, cor != ui::clBlack);
    if (log->CanFocus())
        log->SetFocus();
    // Lets the new line be painted before the caller goes on with a long step. Other pending
    // events run here too, so a handler may be entered before this returns.
    ui::application().ProcessMessages();
}

// Builds the stored copy of a request or an answer and returns its text. With resposta false only
// viagem and login are used, with true only retorno; a null object leaves the operation element
// without it. The file is optional: an empty caminhoArquivo, as the two operations below pass,
// writes none.
QString MontaXMLMonitoramento(const sivira::Viagem* viagem, const sivira::Retorno* retorno,
    const QString& login, const QString& caminhoArquivo, TServico servico, bool resposta, const QString& ns)
{
    xml::Document doc
        = xml::Document::createNS(QString::fromLatin1(kNsSoapCopia), QStringLiteral("soap:Envelope"));
    xml::Node raiz = doc.root();
    raiz.declareNamespace(QStringLiteral("xsd"), QString::fromLatin1(kNsXsdCopia));
    raiz.declareNamespace(QStringLiteral("xsi"), QString::fromLatin1(kNsXsiCopia));
    xml::Node body = raiz.appendElement(QStringLiteral("Body"));
    // The elements inside the operation element carry no prefix and read as in its namespace.
    if (!resposta) {
        xml::Node operacao = body.appendElementNS(ns, nomeServico(servico));
        operacao.appendElement(QStringLiteral("Login"), login);
        // The password is never kept in a copy.
        operacao.appendElement(QStringLiteral("Senha"));
        if (viagem)
            SerializaObjetoMonitoramento(operacao, *viagem, servico, false);
    } else {
        xml::Node operacao = body.appendElementNS(ns, nomeServico(servico) + QStringLiteral("Response"));
        if (retorno)
            SerializaObjetoMonitoramento(operacao, *retorno, servico, true);
    }
    const QString texto = doc.toString();
    // A path ending with a separator names a folder; a folder that does not exist saves nothing.
    if (!caminhoArquivo.isEmpty()) {
        // "/tmp/xml/" becomes "/tmp/xml/XMLEnvioViagem.xml", while "/tmp/xml/a.xml" is kept and
        // its folder is "/tmp/xml/". For a bare "a.xml" lastIndexOf gives -1, the folder comes out
        // empty, and the file is written relative to the current directory without a folder check.
        const bool pasta = caminhoArquivo.endsWith(u'/') || caminhoArquivo.endsWith(u'\\');
        const QString arquivo
            = pasta ? caminhoArquivo + QStringLiteral("XMLEnvioViagem.xml") : caminhoArquivo;
        const QString folder
            = pasta ? caminhoArquivo : caminhoArquivo.left(caminhoArquivo.lastIndexOf(u'/') + 1);
        if (folder.isEmpty() || sys::folderExists(folder))
            sys::writeTextFile(arquivo, texto);
    }
    return texto;
}

// Stores both copies whatever the answer was. A positive protocol marks the list A with the date,
// the user and the protocol; any other marks it P.
void GravaEnvioMonitoramento(
    const QString& xmlEnvio, const QString& xmlRetorno, qint32 protocolo, double romaneio)
{
    auto q = NovaQuery({ "UPDATE /*PRG #8713*/ NORVA_VEN.ROMANEIO",
        "   SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO_MONITORAMENTO,",
        "       XML_RETORNO_MONITORAMENTO = :XML_RETORNO_MONITORAMENTO,",
        "       STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO,",
        "       DATA_ENVIO_MONITORAMENTO = :DATA_ENVIO_MONITORAMENTO,",
        "       USUARIO_ENVIO_MONITORAMENTO = :USUARIO_ENVIO_MONITORAMENTO,",
        "       PROTOCOLO_ENVIO_MONI = :PROTOCOLO_ENVIO_MONI",
        " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" });
    q->ParamByName(QStringLiteral("XML_ENVIO_MONITORAMENTO"))->SetAsMemo(xmlEnvio);
    q->ParamByName(QStringLiteral("XML_RETORNO_MONITORAMENTO"))->SetAsMemo(xmlRetorno);
    db::Param* data = q->ParamByName(QStringLiteral("DATA_ENVIO_MONITORAMENTO"));
    db::Param* usuario = q->ParamByName(QStringLiteral("USUARIO_ENVIO_MONITORAMENTO"));
    db::Param* protocoloParam = q->ParamByName(QStringLiteral("PROTOCOLO_ENVIO_MONI"));
    if (protocolo > 0) {
        q->ParamByName(QStringLiteral("STATUS_MONITORAMENTO"))->SetAsString(QStringLiteral("A"));
        data->SetAsDateTime(RetornaDataHoraServidor());
        usuario->SetAsString(RetornaUsuario());
        protocoloParam->SetAsInteger(protocolo);
    } else {
        q->ParamByName(QStringLiteral("STATUS_MONITORAMENTO"))->SetAsString(QStringLiteral("P"));
        // The type is set before Clear because no value is assigned here from which it could be
        // taken. Binding nulls, instead of leaving the columns out, also removes the date, user
        // and protocol of an earlier send, which would contradict the status P.
        data->SetDataType(db::ParamType::DateTime);
        data->Clear();
        usuario->SetDataType(db::ParamType::String);
        usuario->Clear();
        protocoloParam->SetDataType(db::ParamType::Integer);
        protocoloParam->Clear();
    }
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    executaAtualizacao(*q, romaneio);
}

// Marks the list C with the date and user of the cancellation. The update names only these three
// columns, so the copies, the send date and the protocol of the original send stay on the row.
void GravaCancelamentoMonitoramento(qint32 protocolo, double romaneio)
{
    // A refused cancellation leaves the list as it was: it stays sent and can be cancelled again.
    if (protocolo <= 0)
        return;
    auto q = NovaQuery(
        { "UPDATE /*PRG #8714*/ NORVA_VEN.ROMANEIO", "   SET STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO,",
            "       DATA_CANCELAMENTO_MONI = :DATA_CANCELAMENTO_MONI,",
            "       USUARIO_CANCELAMENTO_MONI = :USUARIO_CANCELAMENTO_MONI",
            " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" });
    q->ParamByName(QStringLiteral("STATUS_MONITORAMENTO"))->SetAsString(QStringLiteral("C"));
    q->ParamByName(QStringLiteral("DATA_CANCELAMENTO_MONI"))->SetAsDateTime(RetornaDataHoraServidor());
    q->ParamByName(QStringLiteral("USUARIO_CANCELAMENTO_MONI"))->SetAsString(RetornaUsuario());
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    executaAtualizacao(*q, romaneio);
}

// The process's number formats are never touched: the wire and the copies write decimals and
// date-times in fixed forms of their own.
void EnviaViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, qint32& protocolo, double empresa,
    double romaneio, bool grava, QString& mensagem)
{
    // The outputs are reset before anything can return, so a caller that reuses its variables does
    // not take the values of an earlier send for this one.
    xmlEnvio.clear();
    xmlRetorno.clear();
    mensagem.clear();
    protocolo = -1;
    const Parametros p = leParametros(empresa);
    if (!parametrosValidos(p, mensagem))
        return;
    try {
        // Comes before the trip is loaded, so a refused address costs none of its queries.
        auto servico = servicoSeguro(p.url);
        sivira::Viagem viagem;
        CarregaDadosViagem(viagem, romaneio);
        const QString envio
            = MontaXMLMonitoramento(&viagem, nullptr, p.usuario, {}, TServico::ImportarViagem, false, p.url);
        // Handed over before the call, so that the caller still has the request when the service
        // fails; xmlRetorno is empty in that case.
        xmlEnvio = envio;
        const sivira::Retorno retorno = servico->ImportarViagem(p.usuario, p.senha, viagem);
        xmlRetorno = MontaXMLMonitoramento(nullptr, &retorno, {}, {}, TServico::ImportarViagem, true, p.url);
        // Set before the row is updated. If the update throws, the protocol and the answer's copy
        // still hold what the service returned, while the message carries the error.
        protocolo = retorno.Id;
        mensagem = mensagemRetorno(retorno);
        if (grava)
            GravaEnvioMonitoramento(xmlEnvio, xmlRetorno, protocolo, romaneio);
    } catch (const std::exception& e) {
        QString texto = textoErro(e);
        // The error text may quote the request, which contains the password. The replacement needs
        // a non-empty search text, since QString would insert the mask at every position for an
        // empty one; parametrosValidos has already turned an empty password away.
        texto.replace(p.senha, QStringLiteral("***"));
        mensagem = falhaEnvio() + texto;
    }
}

// Asks the service to cancel a trip, using the cancellation code from the company's parameters. No
// copy of the request is built; only the answer comes back as XML.
void CancelaViagemMonitoramento(qint32 idViagem, const QString& identificador, const QString& cnpj,
    double empresa, QString& xmlRetorno, qint32& protocolo, bool grava, QString& mensagem)
{
    mensagem.clear();
    xmlRetorno.clear();
    const Parametros p = leParametros(empresa);
    protocolo = -1;
    if (!parametrosValidos(p, mensagem))
        return;
    try {
        auto servico = servicoSeguro(p.url);
        const sivira::Retorno retorno = servico->CancelarViagem(
            p.usuario, p.senha, idViagem, identificador, cnpj, p.codigoCancelamento);
        xmlRetorno = MontaXMLMonitoramento(nullptr, &retorno, {}, {}, TServico::CancelarViagem, true, p.url);
        protocolo = retorno.Id;
        mensagem = mensagemRetorno(retorno);
        if (grava) {
            bool numero = false;
            // The service takes the identifier as text, and the number is needed only to find the
            // list's row. " 1234 " gives list 1234, while "V-12" raises the error below, and that
            // only when grava is set.
            const double romaneio = identificador.trimmed().toDouble(&numero);
            if (!numero)
                throw core::ModuleError(
                    QStringLiteral("O identificador da viagem \"%1\" não é um número de romaneio.")
                        .arg(identificador));
            GravaCancelamentoMonitoramento(protocolo, romaneio);
        }
    } catch (const std::exception& e) {
        QString texto = textoErro(e);
        texto.replace(p.senha, QStringLiteral("***"));
        mensagem = falhaEnvio() + texto;
    }
}
