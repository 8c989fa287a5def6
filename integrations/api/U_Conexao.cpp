#include "integrations/api/U_Conexao.h"

#include <QUrl>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Masking.h"
#include "platform/net/Settings.h"
#include "platform/ui/Clock.h"

namespace api {

bool EnderecoSeguro(const QUrl& url)
{
    if (url.scheme() == u"https")
        return true;
    if (url.scheme() != u"http")
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || host.startsWith(QLatin1String("127.")) || host == QLatin1String("::1");
}

FaixaStatus FaixaDoStatus(int codigo)
{
    if (codigo >= 200 && codigo <= 299)
        return { QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0 };
    if (codigo >= 300 && codigo <= 414)
        return { QStringLiteral("Integração Pendente (Cliente)"), QStringLiteral("Integração com pendências"),
            1 };
    if (codigo >= 500 && codigo <= 511)
        return { QStringLiteral("Integração Pendente (Servidor)"),
            QStringLiteral("Integração com pendências"), 1 };
    if (codigo == kCodigoConexaoRecusada)
        return { QStringLiteral("Conexão Recusada (Servidor não está online)"),
            QStringLiteral("Não Houve Integração"), 1 };
    return { QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1 };
}

QString PalavraLog(const QString& letra, const QString& prefixo)
{
    QString palavra;
    switch (letra.isEmpty() ? char16_t(0) : letra.front().unicode()) {
    case u'I':
        palavra = QStringLiteral("INCLUSÃO");
        break;
    case u'U':
        palavra = QStringLiteral("ALTERAÇÃO");
        break;
    case u'G':
        palavra = QStringLiteral("CONSULTA");
        break;
    case u'D':
        palavra = QStringLiteral("EXCLUSÃO");
        break;
    default:
        palavra = QStringLiteral("PATCH");
        break;
    }
    return prefixo.isEmpty() ? palavra : prefixo + u' ' + palavra;
}

void MovePonteiroRecurso(
    db::Database& base, double idRecurso, const QDateTime& quando, const QString& ultimaMensagem)
{
    db::Query ponteiro(base.DatabaseName());
    ponteiro.SQL().Assign({
        QStringLiteral("UPDATE NORVA_MAT.INTEGRACAO_RECURSO"),
        QStringLiteral(
            "   SET PONTEIRO_INTEGRACAO = :ponteiro_integracao, ULTIMA_MENSAGEM = :ultima_mensagem"),
        QStringLiteral(" WHERE ID_INTEGRACAO_RECURSO = :id_integracao_recurso"),
    });
    ponteiro.ParamByName(QStringLiteral("ponteiro_integracao"))->SetAsDateTime(quando);
    ponteiro.ParamByName(QStringLiteral("ultima_mensagem"))->SetAsString(ultimaMensagem);
    ponteiro.ParamByName(QStringLiteral("id_integracao_recurso"))->SetAsFloat(idRecurso);
    ponteiro.ExecSQL();
}

} // namespace api

namespace {

constexpr auto kConexao = "TConexao.Conexao";
constexpr auto kSequenciaLog = "norva_mat.sq_integracao_log";

QString foraDoPadrao()
{
    return QStringLiteral(
        "Atenção Json fora do padrão esperado pelo Velmarto ERP! Campos esperados: status e "
        "message, por favor verifique!");
}

// A refusal of the API or a reply outside its convention, remembered for the log.
struct Falha {
    QString texto;
    int codigo = api::kCodigoFalha;
    QString resposta; // the reply as it came, when there was one
};

// The reply convention: an object with "status" and "message" ("mensagem" read as "message").
struct Resposta {
    bool padrao = false;
    QString status;
    QString mensagem;
};

Resposta leResposta(const QString& texto)
{
    Resposta r;
    try {
        const net::json::Value v = net::json::read(texto.toUtf8());
        if (!v.isObject())
            return r;
        const net::json::Value* status = v.find(QStringLiteral("status"));
        const net::json::Value* mensagem = v.find(QStringLiteral("message"));
        if (!mensagem)
            mensagem = v.find(QStringLiteral("mensagem"));
        if (!status || !mensagem)
            return r;
        r.padrao = true;
        r.status = status->text();
        r.mensagem = mensagem->text();
    } catch (const net::Error&) {
    }
    return r;
}

QByteArray metodo(const QString& letra)
{
    switch (letra.isEmpty() ? char16_t(0) : letra.front().unicode()) {
    case u'I':
        return "POST";
    case u'U':
        return "PUT";
    case u'D':
        return "DELETE";
    default:
        return {};
    }
}

} // namespace

QString RetornaOperacao(const QString& AOperacao)
{
    if (AOperacao.startsWith(u'D'))
        return QStringLiteral("delete");
    if (AOperacao.startsWith(u'I'))
        return QStringLiteral("insert");
    return QStringLiteral("update");
}

net::json::Value RetornaHeadJson(
    const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao)
{
    net::json::Value cabecalho = net::json::Value::object();
    cabecalho.add(QStringLiteral("documento"), ADocumento);
    cabecalho.add(QStringLiteral("operacao"), AOperacao);
    bool numero = false;
    const double id = Aid_integracao.trimmed().toDouble(&numero);
    cabecalho.add(QStringLiteral("id_integracao"),
        net::json::Value::number(numero ? QString::number(id, 'g', 17) : QStringLiteral("0")));
    return cabecalho;
}

QString RetornaJsonErro(const QString& mensagem)
{
    net::json::Value erro = net::json::Value::object();
    erro.add(QStringLiteral("errorCode"), "404");
    erro.add(QStringLiteral("status"), "Erro");
    erro.add(QStringLiteral("message"), mensagem);
    return QString::fromUtf8(net::json::write(erro));
}

TConexao::TConexao(ui::Component* AOwner)
    : ui::Component(AOwner, QStringLiteral("Conexao"), QStringLiteral("TConexao"))
    , Conexao(QString::fromLatin1(kConexao))
    , TDadosAPI(QString::fromLatin1(kConexao))
    , TIntegracaoRecurso(QString::fromLatin1(kConexao))
{
    if (!DataModule_Library)
        throw core::ModuleError(
            QStringLiteral("Conexão da integração: o módulo não está vinculado ao banco de dados."));
    const db::Lines& principal = DataModule_Library->Database1.Params();
    for (const char* nome : { "SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY" })
        Conexao.Params().SetValues(QString::fromLatin1(nome), principal.Values(QString::fromLatin1(nome)));
    Conexao.connector = DataModule_Library->ConectorProprio(QStringLiteral("Conexao"));
    Conexao.AfterConnect = [](db::Database& sender) { HabilitaPapelAplicacao(sender); };

    TDadosAPI.SQL().Assign({
        QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_API"),
        QStringLiteral(" WHERE UPPER(NOME) = :nome_api"),
    });
    TIntegracaoRecurso.SQL().Assign({
        QStringLiteral("SELECT ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE"),
        QStringLiteral("  FROM NORVA_MAT.INTEGRACAO_RECURSO"),
        QStringLiteral(" WHERE UPPER(NOME_RECURSO) = UPPER(:nome_recurso)"),
        QStringLiteral("   AND UPPER(STORED_PROCEDURE) LIKE '%' || :stored_procedure || '%'"),
    });
    Conexao.Open();
}

TConexao::~TConexao()
{
    Conexao.Close();
}

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso)
{
    return ExisteIntegracaoRecurso(ANomeApi, ANomeRecurso);
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso)
{
    auto q = NovaQuery(
        {
            "SELECT REC.STORED_PROCEDURE",
            "  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC",
            " WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API",
            "   AND UPPER(API.NOME) LIKE ('%'||UPPER(:nome_api)||'%')",
            "   AND API.URL IS NOT NULL",
            "   AND UPPER(REC.NOME_RECURSO) = UPPER(:nome_recurso)",
        },
        { { "nome_api", ANomeApi }, { "nome_recurso", ANomeRecurso } });
    q->Open();
    return q->IsEmpty() ? ANomeRecurso : q->Fields(0)->AsString();
}

QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico)
{
    auto q = NovaQuery(
        {
            "SELECT REC.NOME_RECURSO",
            "  FROM NORVA_MAT.INTEGRACAO_API API, NORVA_MAT.INTEGRACAO_RECURSO REC",
            " WHERE REC.ID_INTEGRACAO_API = API.ID_INTEGRACAO_API",
            "   AND UPPER(API.NOME) LIKE ('%'||UPPER(:nome_api)||'%')",
            "   AND API.URL IS NOT NULL",
            "   AND UPPER(REC.STORED_PROCEDURE) = UPPER(:servico)",
        },
        { { "nome_api", ANomeApi }, { "servico", AServico } });
    q->Open();
    return q->IsEmpty() ? AServico : q->Fields(0)->AsString();
}

double TConexao::RetornaSequencial(const QString& ASequencia)
{
    // The sequence is a name of this code's, never a value from outside.
    try {
        auto q = NovaQuery();
        q->SQL().Add(QStringLiteral("SELECT ") + ASequencia.trimmed() + QStringLiteral(".NEXTVAL FROM DUAL"));
        q->Open();
        if (!q->IsEmpty())
            return q->Fields(0)->AsFloat();
    } catch (const db::Error&) {
    }
    throw core::ModuleError(
        QStringLiteral("Sequence ") + ASequencia.trimmed() + QStringLiteral(" não existe!"));
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
    const QString& Aid_integracao, const net::json::Value& AJson, int& AStatusCode, const QString& AMetodoLog,
    const QString& AJsonRetorno)
{
    const QByteArray corpo = net::json::write(AJson);
    const QString envio = QString::fromUtf8(corpo);

    TDadosAPI.Close();
    TDadosAPI.ParamByName(QStringLiteral("nome_api"))->SetAsString(ANomeApi.toUpper());
    TDadosAPI.Open();
    QString url = TDadosAPI.IsEmpty() ? QString() : TDadosAPI.FieldByName(QStringLiteral("URL"))->AsString();
    if (url.isEmpty())
        return RetornaJsonErro(QStringLiteral("URL API não informado."));
    if (url.endsWith(u'/'))
        url.chop(1);
    const QString usuario = TDadosAPI.FieldByName(QStringLiteral("USUARIO"))->AsString();
    const QString senha = TDadosAPI.FieldByName(QStringLiteral("SENHA"))->AsString();
    const QString endereco = url + u'/' + AServico;
    if (!api::EnderecoSeguro(QUrl(endereco)))
        return RetornaJsonErro(
            QStringLiteral("A API %1 não tem endereço seguro (https): as credenciais não são enviadas.")
                .arg(ANomeApi));

    auto grava = [&](const QString& resposta, const QString& mensagem, int codigo) {
        const QStringList segredos = senha.isEmpty() ? QStringList() : QStringList { senha };
        GravaLogIntegracao(AServico, AMetodoLog, net::maskValues(mensagem, segredos), ANomeApi, {},
            net::maskValues(resposta, segredos), net::maskValues(envio, segredos), Aid_integracao, codigo);
    };

    QString resposta;
    try {
        const QByteArray verbo = metodo(AOperacao);
        if (!verbo.isEmpty()) {
            net::Client cliente;
            net::applyOutsideSettings(cliente);
            cliente.setBaseUrl(url);
            cliente.setBasicAuthentication(usuario, senha);
            net::Request pedido(verbo, u'/' + AServico);
            pedido.setBody(corpo, "application/json")
                .setHeader("Content-Encoding", "UTF-8")
                .setAccept("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
            const net::Response r = cliente.send(pedido);
            AStatusCode = r.status;
            resposta = r.text();
        }
    } catch (const net::Error& e) {
        if (e.kind() == net::Error::Kind::HttpStatus) {
            // A protocol error answers with the server's own text and stays pending in the log.
            AStatusCode = e.status();
            const QString texto = QString::fromUtf8(e.body()).trimmed();
            const QString resultado = texto.isEmpty()
                ? (e.status() == 403 ? RetornaJsonErro(QStringLiteral("403 : Permissão negada")) : e.text())
                : texto;
            grava(resultado, {}, e.status());
            return resultado;
        }
        const int codigo
            = e.kind() == net::Error::Kind::Refused ? api::kCodigoConexaoRecusada : api::kCodigoFalha;
        const QString resultado = RetornaJsonErro(e.text());
        grava(resultado, {}, codigo);
        throw core::ModuleError(e.text());
    }

    const Resposta lida = leResposta(resposta);
    if (!lida.padrao) {
        grava(resposta, foraDoPadrao(), api::kCodigoFalha);
        throw core::ModuleError(foraDoPadrao());
    }
    if (lida.status != u"OK" && AJsonRetorno == u"N") {
        // A refusal is one pending row, with the refusal's text.
        grava(resposta, lida.mensagem, api::kCodigoFalha);
        throw core::ModuleError(lida.mensagem);
    }
    grava(resposta, {}, AStatusCode);
    if (AJsonRetorno != u"N")
        return resposta;
    return QStringLiteral("OK");
}

void TConexao::GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog,
    const QString& AMensagem, const QString& ANomeApi, const QString& APrefixo, const QString& ARetorno,
    const QString& AEnvio, const QString& AChave, int ACodigo)
{
    const QString identificador = api::PalavraLog(AMetodoLog, APrefixo);
    const api::FaixaStatus faixa = api::FaixaDoStatus(ACodigo);
    const QString mensagem = AMensagem.isEmpty() ? ARetorno : AMensagem;

    TIntegracaoRecurso.Close();
    TIntegracaoRecurso.ParamByName(QStringLiteral("nome_recurso"))
        ->SetAsString(RetornaNomeRecurso(ANomeApi, AServico));
    TIntegracaoRecurso.ParamByName(QStringLiteral("stored_procedure"))->SetAsString(AServico.toUpper());
    TIntegracaoRecurso.Open();
    if (TIntegracaoRecurso.IsEmpty())
        return;
    const double recurso = TIntegracaoRecurso.FieldByName(QStringLiteral("ID_INTEGRACAO_RECURSO"))->AsFloat();
    const double novo = RetornaSequencial(QString::fromLatin1(kSequenciaLog));
    const QDateTime agora = ui::Now();
    const QString json = QStringLiteral("application/json");

    db::Transaction transacao(Conexao);
    db::Query resolve(Conexao.DatabaseName());
    resolve.SQL().Assign({
        QStringLiteral("UPDATE NORVA_MAT.INTEGRACAO_LOG"),
        QStringLiteral("   SET ID_RESOLVE_INTEGRACAO = :id_novo, RESOLVE_INTEGRACAO = 0"),
        QStringLiteral(" WHERE ID_INTEGRACAO_RECURSO = :id_integracao_recurso"),
        QStringLiteral("   AND ID_INTEGRACAO_LOG < :id_novo"),
        QStringLiteral("   AND IDENTIFICADOR = :identificador"),
        QStringLiteral("   AND CHAVE = :chave"),
        QStringLiteral("   AND RESOLVE_INTEGRACAO = 1"),
    });
    resolve.ParamByName(QStringLiteral("id_novo"))->SetAsFloat(novo);
    resolve.ParamByName(QStringLiteral("id_integracao_recurso"))->SetAsFloat(recurso);
    resolve.ParamByName(QStringLiteral("identificador"))->SetAsString(identificador);
    resolve.ParamByName(QStringLiteral("chave"))->SetAsString(AChave);
    resolve.ExecSQL();
    const bool resolveuPendentes = resolve.RowsAffected() > 0;

    db::Query insere(Conexao.DatabaseName());
    insere.SQL().Assign({
        QStringLiteral(
            "INSERT INTO NORVA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG,"),
        QStringLiteral("       IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO,"),
        QStringLiteral("       RESOLVE_INTEGRACAO)"),
        QStringLiteral(
            "VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,"),
        QStringLiteral(
            "       :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao)"),
    });
    insere.ParamByName(QStringLiteral("id_integracao_log"))->SetAsFloat(novo);
    insere.ParamByName(QStringLiteral("id_integracao_recurso"))->SetAsFloat(recurso);
    insere.ParamByName(QStringLiteral("timestamp_log"))->SetAsDateTime(agora);
    insere.ParamByName(QStringLiteral("identificador"))->SetAsString(identificador);
    insere.ParamByName(QStringLiteral("chave"))->SetAsString(AChave);
    insere.ParamByName(QStringLiteral("situacao"))->SetAsString(faixa.situacao);
    // The bodies are kept with the members named like a secret masked.
    insere.ParamByName(QStringLiteral("json_envio"))
        ->SetAsMemo(net::printableBody(AEnvio.toUtf8(), json.toUtf8()));
    insere.ParamByName(QStringLiteral("json_retorno"))
        ->SetAsMemo(net::printableBody(ARetorno.toUtf8(), json.toUtf8()));
    insere.ParamByName(QStringLiteral("mensagem_retorno"))
        ->SetAsString(net::printableBody(mensagem.toUtf8(), json.toUtf8()));
    insere.ParamByName(QStringLiteral("resolve_integracao"))->SetAsInteger(faixa.resolve);
    insere.ExecSQL();

    if (!resolveuPendentes)
        api::MovePonteiroRecurso(Conexao, recurso, agora, faixa.ultimaMensagem);
    transacao.commit();
}
