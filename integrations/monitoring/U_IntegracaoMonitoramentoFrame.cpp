// The REST call frame of the trip-monitoring form: the resource of the integration catalogue, the
// login of each layout, the request, the reply's status texts and the form's call log.

#include <QUrl>

#include "integrations/api/U_Conexao.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Masking.h"
#include "platform/net/Settings.h"
#include "platform/sys/Installation.h"
#include "platform/ui/Clock.h"

namespace {

using monitoramento::TipoOperacao;

// The validity of a token from its renewal.
constexpr int kMinutosToken = 120;

QString campo(const db::Query& q, const char* nome)
{
    return q.FieldByName(QString::fromLatin1(nome))->AsString();
}

// The installation's Trafegus application code, sent with every Trafegus request.
QString codigoAplicacaoTrafegus()
{
    return sys::installationSetting("NORVA_TRAFEGUS_APP", QStringLiteral("TrafegusAppCode")).trimmed();
}

} // namespace

void TF_IntegracaoMonitoramentoViagens::abreRecurso(double AIdAPI, const QString& ARecurso)
{
    Q_ParametrosIntegracao.Close();
    if (Q_ParametrosIntegracao.SQL().Count() == 0)
        Q_ParametrosIntegracao.SQL().Assign({
            QStringLiteral("SELECT API.ID_INTEGRACAO_API, API.NOME INTEGRACAO, TRIM(API.DOMINIO) OPERADOR,"),
            QStringLiteral("       TRIM(API.USUARIO) USUARIO, TRIM(API.SENHA) SENHA, TRIM(API.TOKEN) TOKEN,"),
            QStringLiteral(
                "       UPPER(REC.NOME_RECURSO) NOME_RECURSO, API.URL || REC.STORED_PROCEDURE RECURSO,"),
            QStringLiteral("       REC.ID_INTEGRACAO_RECURSO"),
            QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC"),
            QStringLiteral(" WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API"),
            QStringLiteral("   AND API.ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
            QStringLiteral("   AND UPPER(REC.NOME_RECURSO) = UPPER(:NOME_RECURSO)"),
        });
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    Q_ParametrosIntegracao.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    Q_ParametrosIntegracao.Open();
    // ApisulLog's token is a small integer, masked where it stands (its element) rather than by value.
    QStringList ocultos { campo(Q_ParametrosIntegracao, "SENHA") };
    if (layout() != u"A")
        ocultos << campo(Q_ParametrosIntegracao, "TOKEN");
    for (const QString& s : ocultos) {
        if (!s.isEmpty() && !m_segredos.contains(s))
            m_segredos.append(s);
    }
}

void TF_IntegracaoMonitoramentoViagens::verificaRecurso(
    double AIdAPI, const QString& ARecurso, const QString& rotulo, bool lanca)
{
    abreRecurso(AIdAPI, ARecurso);
    const bool vazio = Q_ParametrosIntegracao.IsEmpty();
    if (vazio || Q_ParametrosIntegracao.FieldByName(QStringLiteral("USUARIO"))->IsNull()
        || Q_ParametrosIntegracao.FieldByName(QStringLiteral("SENHA"))->IsNull()) {
        preencheFalha(rotulo, QStringLiteral("Autenticação Pendente"));
        exibirLog(
            QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), ui::clRed);
        throw ui::Abort();
    }
    if (campo(Q_ParametrosIntegracao, "NOME_RECURSO") != ARecurso.toUpper()) {
        preencheFalha(rotulo, QStringLiteral("Recurso Pendente"));
        const QString texto = QStringLiteral("Atenção, recurso ") + ARecurso
            + QStringLiteral(" não parametrizado na API ") + QString::number(AIdAPI, 'f', 0)
            + QStringLiteral(", verifique no console de Integração.");
        if (lanca)
            throw core::ModuleError(texto);
        exibirLog(texto, ui::clRed);
        throw ui::Abort();
    }
}

QString TF_IntegracaoMonitoramentoViagens::urlRecurso() const
{
    return campo(Q_ParametrosIntegracao, "RECURSO");
}

QStringList TF_IntegracaoMonitoramentoViagens::segredos() const
{
    QStringList s = m_segredos;
    for (const QString& v : { m_senha, accessToken, codigoAplicacaoTrafegus() }) {
        if (!v.isEmpty() && !s.contains(v))
            s.append(v);
    }
    return s;
}

QString TF_IntegracaoMonitoramentoViagens::mascara(const QString& texto) const
{
    return net::maskValues(texto, segredos());
}

QString TF_IntegracaoMonitoramentoViagens::textoDoErro(const std::exception& erro) const
{
    if (const auto* e = dynamic_cast<const core::ModuleError*>(&erro))
        return mascara(e->text());
    return mascara(QString::fromUtf8(erro.what()));
}

QString TF_IntegracaoMonitoramentoViagens::textoDoRetorno(const std::exception& erro) const
{
    return m_textoRetorno.isEmpty() ? textoDoErro(erro) : mascara(m_textoRetorno);
}

void TF_IntegracaoMonitoramentoViagens::ValidaStatusRetorno(int status)
{
    const QString texto = monitoramento::textoStatusRetorno(status);
    if (!texto.isEmpty())
        throw core::ModuleError(texto);
}

void TF_IntegracaoMonitoramentoViagens::executa(
    const QByteArray& metodo, const QString& url, const QString& corpo)
{
    m_statusRetorno = 0;
    m_textoRetorno.clear();
    const QStringList ocultos = segredos();
    // Credentials travel only over https or to this machine.
    if ((m_basica || m_portador) && !api::EnderecoSeguro(QUrl(url)))
        throw core::ModuleError(
            QStringLiteral("O endereço %1 não é seguro (https): as credenciais não são enviadas.")
                .arg(net::printableUrl(QUrl(url))));
    m_cliente = std::make_unique<net::Client>();
    net::applyOutsideSettings(*m_cliente);
    net::Request pedido(metodo);
    for (const QString& s : ocultos)
        pedido.addSecret(s);
    try {
        m_cliente->setBaseUrl(url);
        if (layout() == u"T")
            pedido.setHeader("X-App-Trafegus", codigoAplicacaoTrafegus().toUtf8());
        if (m_basica)
            pedido.setBasicAuthentication(m_usuario, m_senha);
        if (m_portador)
            pedido.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
        if (!corpo.isEmpty())
            pedido.setBody(corpo.toUtf8(), "application/json");
        const net::Response r = m_cliente->send(pedido);
        m_statusRetorno = r.status;
        m_textoRetorno = r.text();
    } catch (const net::Error& e) {
        // A client error comes back as a reply for the operation to read; a server error or a
        // failure of the transport is the operation's failure.
        m_statusRetorno = e.status();
        m_textoRetorno = e.kind() == net::Error::Kind::HttpStatus ? QString::fromUtf8(e.body()) : QString();
        if (e.kind() == net::Error::Kind::HttpStatus && e.status() < 500)
            return;
        throw core::ModuleError(net::maskValues(e.text(), ocultos));
    }
}

net::json::Value TF_IntegracaoMonitoramentoViagens::respostaObjeto(bool exigeJson) const
{
    net::json::Value v;
    try {
        v = net::json::read(m_textoRetorno.toUtf8());
    } catch (const net::Error&) {
        if (exigeJson)
            throw core::ModuleError(
                QStringLiteral("A resposta do serviço não é JSON: ") + mascara(m_textoRetorno));
        return {};
    }
    if (!v.isObject())
        throw core::ModuleError(
            QStringLiteral("A resposta do serviço não é um objeto JSON: ") + mascara(m_textoRetorno));
    return v;
}

QString TF_IntegracaoMonitoramentoViagens::membroJson(const QString& nome) const
{
    const net::json::Value v = respostaObjeto();
    const net::json::Value* membro = v.isObject() ? v.find(nome) : nullptr;
    return membro ? QString::fromUtf8(net::json::write(*membro)) : QString();
}

bool TF_IntegracaoMonitoramentoViagens::Autenticacao(double AIdAPI, const QString& ARecurso)
{
    exibirLog(QStringLiteral("Executando Autenticação"), ui::clBlack);
    abreRecurso(AIdAPI, ARecurso);
    bool resultado = true;
    const bool vazio = Q_ParametrosIntegracao.IsEmpty();
    if (vazio || Q_ParametrosIntegracao.FieldByName(QStringLiteral("USUARIO"))->IsNull()
        || Q_ParametrosIntegracao.FieldByName(QStringLiteral("SENHA"))->IsNull()) {
        preencheFalha(QStringLiteral("Authenticate"), QStringLiteral("Autenticação Pendente"));
        exibirLog(
            QStringLiteral("Atenção, recurso login não parametrizado no Console de Integração"), ui::clRed);
        resultado = false;
        vErro = true;
    }
    if (vazio || campo(Q_ParametrosIntegracao, "NOME_RECURSO") != ARecurso.toUpper()) {
        preencheFalha(QStringLiteral("Authenticate"), QStringLiteral("Recurso Pendente"));
        exibirLog(QStringLiteral("Atenção, recurso ") + ARecurso
                + QStringLiteral(" não parametrizado na API ") + QString::number(AIdAPI, 'f', 0)
                + QStringLiteral(", verifique no console de Integração."),
            ui::clRed);
        resultado = false;
        vErro = true;
    }
    if (vErro)
        throw ui::Abort();

    const QString l = layout();
    m_basica = false;
    m_portador = false;
    if (l == u"T") {
        m_usuario = campo(Q_ParametrosIntegracao, "USUARIO");
        m_senha = campo(Q_ParametrosIntegracao, "SENHA");
        m_basica = true;
        return resultado;
    }
    if (l != u"P" && l != u"X")
        return resultado;

    // The token and its validity are the API row's; only a successful renewal moves the validity.
    Q_ValidaToken.Close();
    if (Q_ValidaToken.SQL().Count() == 0)
        Q_ValidaToken.SQL().Assign({
            QStringLiteral("SELECT API.NOME INTEGRACAO, TRIM(API.TOKEN) TOKEN, API.VALIDADE_TOKEN"),
            QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API API"),
            QStringLiteral(" WHERE API.ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
        });
    Q_ValidaToken.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    Q_ValidaToken.Open();
    const QDateTime agora = ui::Now();
    const bool tokenValido = !Q_ValidaToken.IsEmpty()
        && !Q_ValidaToken.FieldByName(QStringLiteral("TOKEN"))->IsNull()
        && !Q_ValidaToken.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->IsNull()
        && agora <= Q_ValidaToken.FieldByName(QStringLiteral("VALIDADE_TOKEN"))->AsDateTime();
    if (tokenValido) {
        accessToken = campo(Q_ValidaToken, "TOKEN");
        m_portador = true;
        return resultado;
    }

    QString corpo;
    const double idApiRecurso
        = Q_ParametrosIntegracao.FieldByName(QStringLiteral("ID_INTEGRACAO_API"))->AsFloat();
    const QString url = urlRecurso();
    const QString usuario = campo(Q_ParametrosIntegracao, "USUARIO");
    const QString senha = campo(Q_ParametrosIntegracao, "SENHA");
    m_senha = senha;
    try {
        if (!api::EnderecoSeguro(QUrl(url)))
            throw core::ModuleError(
                QStringLiteral("O endereço %1 não é seguro (https): as credenciais não são enviadas.")
                    .arg(net::printableUrl(QUrl(url))));
        m_cliente = std::make_unique<net::Client>();
        net::applyOutsideSettings(*m_cliente);
        net::Request pedido("POST");
        pedido.addSecret(senha);
        if (l == u"X") {
            pedido.addFormField(QStringLiteral("password"), senha);
            pedido.addFormField(QStringLiteral("username"), usuario);
            pedido.addFormField(QStringLiteral("grant_type"), QStringLiteral("password"));
            corpo = QStringLiteral("{}");
        } else {
            net::json::Value login = net::json::Value::object();
            login.add(QStringLiteral("operationCode"), campo(Q_ParametrosIntegracao, "OPERADOR"));
            login.add(QStringLiteral("userCode"), usuario);
            login.add(QStringLiteral("uuid"), senha);
            pedido.setJson(login);
            corpo = QString::fromUtf8(net::json::write(login));
        }
        m_statusRetorno = 0;
        m_textoRetorno.clear();
        m_cliente->setBaseUrl(url);
        try {
            const net::Response r = m_cliente->send(pedido);
            m_statusRetorno = r.status;
            m_textoRetorno = r.text();
        } catch (const net::Error& e) {
            m_statusRetorno = e.status();
            m_textoRetorno = e.kind() == net::Error::Kind::HttpStatus ? QString::fromUtf8(e.body())
                                                                      : net::maskValues(e.text(), segredos());
            throw;
        }
        const net::json::Value resposta = respostaObjeto();
        const net::json::Value* novo = resposta.isObject()
            ? resposta.find(l == u"X" ? QStringLiteral("access_token") : QStringLiteral("token"))
            : nullptr;
        if (!novo || !novo->isString() || novo->text().isEmpty())
            throw core::ModuleError(QStringLiteral("A resposta não traz o token."));
        accessToken = novo->text();
        db::Query grava(QString::fromLatin1(kDataBase));
        grava.SQL().Assign({
            QStringLiteral("UPDATE NORVA_MAT.INTEGRACAO_API"),
            QStringLiteral("   SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN"),
            QStringLiteral(" WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
        });
        grava.ParamByName(QStringLiteral("TOKEN"))->SetAsString(accessToken);
        grava.ParamByName(QStringLiteral("VALIDADE_TOKEN"))->SetAsDateTime(agora.addSecs(kMinutosToken * 60));
        grava.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(idApiRecurso);
        grava.ExecSQL();
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, QStringLiteral("Atualização Token"),
            m_textoRetorno, corpo, romaneioTexto(), m_statusRetorno, AIdAPI);
    } catch (const std::exception&) {
        vStatusCode = m_statusRetorno;
        vRecurso = QStringLiteral("Authenticate");
        vJsonEnvio = mascara(corpo);
        vIdentificador = QStringLiteral("Validação Token Pendente");
        exibirLog(QStringLiteral("Erro ao executar ") + mascara(m_textoRetorno), ui::clRed);
        resultado = false;
        vErro = true;
        GravaLogIntegracao(ARecurso, TipoOperacao::Inclusao, QStringLiteral("Atualização Token Falha"),
            m_textoRetorno, corpo, romaneioTexto(), 999, AIdAPI);
    }
    m_portador = true;
    return resultado;
}

void TF_IntegracaoMonitoramentoViagens::GravaLogIntegracao(const QString& ARecurso, TipoOperacao tipo,
    const QString& prefixo, const QString& retorno, const QString& envio, const QString& chave, int status,
    double AIdAPI)
{
    db::Query recurso(QString::fromLatin1(kDataBase));
    recurso.SQL().Assign({
        QStringLiteral("SELECT REC.ID_INTEGRACAO_RECURSO"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC"),
        QStringLiteral(" WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API"),
        QStringLiteral("   AND API.ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
        QStringLiteral("   AND UPPER(REC.NOME_RECURSO) = UPPER(:NOME_RECURSO)"),
    });
    recurso.ParamByName(QStringLiteral("ID_INTEGRACAO_API"))->SetAsFloat(AIdAPI);
    recurso.ParamByName(QStringLiteral("NOME_RECURSO"))->SetAsString(ARecurso);
    recurso.Open();
    if (recurso.IsEmpty())
        return;
    const double idRecurso = recurso.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
    const double id = Sequence(QStringLiteral("norva_mat.sq_integracao_log"));
    const monitoramento::Situacao situacao = monitoramento::situacaoLog(status);
    const QString resposta = mascara(retorno).left(2000);
    // A date-time value, not text in the workstation's formats.
    const QDateTime agora = ui::Now();

    db::Transaction transacao(recurso.database());
    db::Query insere(QString::fromLatin1(kDataBase));
    insere.SQL().Assign({
        QStringLiteral(
            "INSERT INTO NORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,"),
        QStringLiteral("       IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO,"),
        QStringLiteral("       RESOLVE_INTEGRACAO)"),
        QStringLiteral(
            "VALUES (:ID_INTEGRACAO_LOG, :ID_INTEGRACAO_RECURSO, :TIMESTAMP_LOG, :IDENTIFICADOR, :CHAVE,"),
        QStringLiteral(
            "       :SITUACAO, :JSON_ENVIO, :JSON_RETORNO, :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO)"),
    });
    insere.ParamByName(QStringLiteral("ID_INTEGRACAO_LOG"))->SetAsFloat(id);
    insere.ParamByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->SetAsFloat(idRecurso);
    insere.ParamByName(QStringLiteral("TIMESTAMP_LOG"))->SetAsDateTime(agora);
    insere.ParamByName(QStringLiteral("IDENTIFICADOR"))
        ->SetAsString(monitoramento::identificadorLog(prefixo, tipo));
    insere.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
    insere.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao.texto);
    insere.ParamByName(QStringLiteral("JSON_ENVIO"))->SetAsMemo(mascara(envio));
    insere.ParamByName(QStringLiteral("JSON_RETORNO"))->SetAsMemo(resposta);
    insere.ParamByName(QStringLiteral("MENSAGEM_RETORNO"))
        ->SetAsMemo(layout() == u"T" ? vMsgRetorno : resposta);
    insere.ParamByName(QStringLiteral("RESOLVE_INTEGRACAO"))->SetAsInteger(situacao.resolve);
    insere.ExecSQL();
    if (ARecurso != u"obterRotas") {
        db::Query ponteiro(QString::fromLatin1(kDataBase));
        ponteiro.SQL().Assign({
            QStringLiteral("UPDATE NORVA_MAT.INTEGRACAO_RECURSO"),
            QStringLiteral("   SET PONTEIRO_INTEGRACAO = :PONTEIRO_INTEGRACAO"),
            QStringLiteral(" WHERE ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO"),
        });
        ponteiro.ParamByName(QStringLiteral("PONTEIRO_INTEGRACAO"))->SetAsDateTime(agora);
        ponteiro.ParamByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->SetAsFloat(idRecurso);
        ponteiro.ExecSQL();
    }
    transacao.commit();
}
