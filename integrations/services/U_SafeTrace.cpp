/*
 * Sends the orders of a load to the traceability service and records the outcome.
 * EnviaRomaneioSafeTrace drives it: it reads and checks the company's parameters, then for each
 * qualifying order builds the object, stores its XML when asked, reads the stored XML back on a
 * separate connection and posts it. The documents pass between the storing and sending halves
 * through the database, so the store must be committed before the send reads. A failure at any
 * order stops the loop, sets the load back to pending, queues a notification and is raised again
 * with the password masked.
 */
#include "integrations/services/U_SafeTrace.h"

#include <QRegularExpression>
#include <QUrl>

#include "frame/DataModule_Library.h"
#include "frame/U_NORVA.h"
#include "integrations/api/U_Conexao.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Masking.h"
#include "platform/net/Settings.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

constexpr auto kConexao = "SafeTrace";

// The text is decoded as UTF-8 so that accented messages survive the trip through what().
QString textoErro(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// A company without a parameter row gets the default object, whose integra is false, so the caller
// treats it as not integrated instead of failing.
ParametrosSafeTrace leParametros(double empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #8720*/ INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE,",
                           "       SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE",
                           "  FROM NORVA_VEN.PARAMETROS", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", empresa } });
    q->Open();
    ParametrosSafeTrace p;
    if (q->IsEmpty())
        return p;
    // Only the value 1 turns the integration on; any other number leaves it off.
    p.integra = q->FieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->AsInteger() == 1;
    // Trimming makes a value of blanks count as missing: a password of one space becomes empty
    // here and is refused by verificaParametros.
    p.url = q->FieldByName(QStringLiteral("URL_SAFE_TRACE"))->AsString().trimmed();
    p.usuario = q->FieldByName(QStringLiteral("USUARIO_SAFE_TRACE"))->AsString().trimmed();
    p.senha = q->FieldByName(QStringLiteral("SENHA_SAFE_TRACE"))->AsString().trimmed();
    p.destinatario = q->FieldByName(QStringLiteral("DESTINATARIO_SAFE_TRACE"))->AsString().trimmed();
    // Kept as a variant so that a null text id can still be told apart from a number when the
    // notification is built.
    p.idAutoTexto = q->FieldByName(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"))->Value();
    return p;
}

// Stops at the first missing value, so the order of the checks decides which message the user sees
// when several are absent. A non-empty password is also what the later masking needs, since
// replacing an empty string would scatter asterisks through the text.
void verificaParametros(const ParametrosSafeTrace& p)
{
    if (p.url.isEmpty())
        throw core::ModuleError(QStringLiteral("URL do webservice não está parametrizado!"));
    if (p.usuario.isEmpty())
        throw core::ModuleError(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (p.senha.isEmpty())
        throw core::ModuleError(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (p.destinatario.isEmpty())
        throw core::ModuleError(QStringLiteral("O email do destinatário de Notificação em caso de falha de "
                                               "envio/estrutura não está parametrizado!"));
}

struct PedidoCarga {
    double sequencial = 0;
    QString numero;
};

// The load's orders whose customer (by its head office's tax number) takes part.
QList<PedidoCarga> pedidosQualificados(double romaneio)
{
    // Customers are matched by head office number, or by their own number when they have none, so
    // a branch qualifies as soon as one customer record with the same resulting number is active.
    // EXISTS keeps an order to one row even if several records match; an order whose customer has
    // neither number matches nothing.
    auto q = NovaQuery(
        { "SELECT /*PRG #8721*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO", "  FROM NORVA_VEN.PEDIDO P",
            "  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
            " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
            "   AND EXISTS (SELECT 1 FROM NORVA_FIN.CLIENTE M",
            "                WHERE NVL(M.CGC_MATRIZ, M.CGC) = NVL(C.CGC_MATRIZ, C.CGC)",
            "                  AND M.ATIVO_SAFE_TRACE = 1)" },
        { { "SEQUENCIAL_ROMANEIO", romaneio } });
    q->Open();
    // The rows are copied out before any order is processed, so the caller's loop of storing and
    // sending does not run over an open cursor.
    QList<PedidoCarga> pedidos;
    for (; !q->Eof(); q->Next())
        pedidos.append({ q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat(),
            q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() });
    return pedidos;
}

// Marks the load's stored row as sent or pending in a transaction of its own, so the mark is
// committed apart from the documents. Going back to pending changes only SITUACAO: the date and
// user of an earlier send stay. With no row for the load, the update touches nothing and raises
// nothing.
void situacaoCarga(double romaneio, bool enviado)
{
    auto q = enviado ? NovaQuery({ "UPDATE /*PRG #8722*/ NORVA_VEN.SAFETRACE",
                                     "   SET SITUACAO = 'E', DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER",
                                     " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
                 { { "SEQUENCIAL_ROMANEIO", romaneio } })
                     : NovaQuery({ "UPDATE /*PRG #8722*/ NORVA_VEN.SAFETRACE", "   SET SITUACAO = 'P'",
                                     " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO" },
                         { { "SEQUENCIAL_ROMANEIO", romaneio } });
    db::Transaction transacao(q->database());
    q->ExecSQL();
    transacao.commit();
}

// Updates the document's row, or inserts it as generated ("E") when there is none.
void gravaDocumento(const char* tabela, const char* chave, const char* sequencia, const char* colunaId,
    double valorChave, const QString& xml)
{
    // No transaction is opened here: the caller wraps the calls in one, so the load's row and the
    // order's row are committed together. Table and column names are joined into the text because
    // they cannot be bound, and must therefore be constants of the program; key and XML are bound.
    auto atualiza = NovaQuery();
    atualiza->SQL().Add(QStringLiteral("UPDATE /*PRG #8723*/ %1").arg(QString::fromLatin1(tabela)));
    atualiza->SQL().Add("   SET XML_REMESSA = :XML_REMESSA, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER");
    atualiza->SQL().Add(QStringLiteral(" WHERE %1 = :CHAVE").arg(QString::fromLatin1(chave)));
    atualiza->ParamByName(QStringLiteral("XML_REMESSA"))->SetAsMemo(xml);
    atualiza->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(valorChave);
    atualiza->ExecSQL();
    // The affected count decides between update and insert. A resend therefore reuses the row and
    // its id, and leaves SITUACAO and ENVIADO_MANUAL as they were.
    if (atualiza->RowsAffected() > 0)
        return;
    // The sequence is read only once an insert is certain, so an update uses up no number.
    const double id = ProximoSequencial(QString::fromLatin1(sequencia));
    auto insere = NovaQuery();
    insere->SQL().Add(QStringLiteral("INSERT /*PRG #8724*/ INTO %1").arg(QString::fromLatin1(tabela)));
    insere->SQL().Add(
        QStringLiteral("  (%1, %2, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)")
            .arg(QString::fromLatin1(colunaId), QString::fromLatin1(chave)));
    insere->SQL().Add("VALUES (:ID, :CHAVE, :XML_REMESSA, SYSDATE, USER, 'E', 0)");
    insere->ParamByName(QStringLiteral("ID"))->SetAsFloat(id);
    insere->ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(valorChave);
    insere->ParamByName(QStringLiteral("XML_REMESSA"))->SetAsMemo(xml);
    insere->ExecSQL();
}

// The own connection "SafeTrace": the data module's login with large objects cached, and the
// session set up as every connection of the module is.
class ConexaoSafeTrace {
    db::Database m_banco { QString::fromLatin1(kConexao) };

public:
    ConexaoSafeTrace()
    {
        // The login is copied from the data module, so without one there is nothing to connect
        // with.
        if (!DataModule_Library)
            throw core::ModuleError(QStringLiteral("Não foi possível conectar ao banco de dados."));
        const db::Lines& principal = DataModule_Library->Database1.Params();
        // Copied before Open, which needs the login. DEFAULT COMPANY is not part of the login: the
        // AfterConnect handler below reads it back to set the session's company.
        for (const char* nome : { "SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY" })
            m_banco.Params().SetValues(
                QString::fromLatin1(nome), principal.Values(QString::fromLatin1(nome)));
        m_banco.Params().SetValues(QStringLiteral("BLOB SIZE"), QStringLiteral("32768"));
        m_banco.Params().SetValues(QStringLiteral("BLOBS TO CACHE"), QStringLiteral("32768"));
        m_banco.connector = DataModule_Library->ConectorProprio(m_banco.DatabaseName());
        // Runs once the connection is made, so it must be assigned before Open. The role comes
        // first, then the number and date settings, then the company; the handler works on sender
        // and captures nothing, so it does not depend on this object.
        m_banco.AfterConnect = [](db::Database& sender) {
            HabilitaPapelAplicacao(sender);
            db::Query nls(sender.DatabaseName());
            nls.SQL().Add("BEGIN NORVA.SET_NLS_PARAMETERS; END;");
            nls.ExecSQL();
            double empresa = 1;
            try {
                // A missing or unreadable company must not stop the connection: it falls back to
                // company 1. A parameter of "3" sets company 3.
                empresa = text::strToFloat(sender.Params().Values("DEFAULT COMPANY"));
            } catch (const std::exception&) {
                empresa = 1;
            }
            db::Query define(sender.DatabaseName());
            define.SQL().Add("BEGIN NORVA.PKG_NORVA.SET_EMPRESA(:empresa); END;");
            define.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
            define.ExecSQL();
        };
        // Opened in the constructor, so an object that exists has a prepared session; a failure
        // leaves by exception and no object is made.
        m_banco.Open();
    }
    ~ConexaoSafeTrace() { m_banco.Close(); }
    ConexaoSafeTrace(const ConexaoSafeTrace&) = delete;
    ConexaoSafeTrace& operator=(const ConexaoSafeTrace&) = delete;
    // Queries attach to this connection by name, so they must not outlive the object that owns it.
    QString nome() const { return m_banco.DatabaseName(); }
};

} // namespace

bool LinkBancoValido(const QString& nome)
{
    // Each part starts with a letter and each dot must be followed by another part, so
    // PROD.NORVA.COM passes while A..B and 1LINK do not. The name is placed in the statement's
    // text and cannot be bound, which is why spaces, semicolons and a second "@" are refused. The
    // size test below limits the whole dotted name, not just one part.
    static const QRegularExpression identificador(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,127}(\\.[A-Za-z][A-Za-z0-9_$#]{0,127})*$"));
    return nome.size() <= 128 && identificador.match(nome).hasMatch();
}

void AdicionaLinhaLogSafeTrace(ui::RichEdit* log, const QString& texto, ui::TColor cor)
{
    // Callers may have no log control; then neither the line nor the pending messages are handled.
    if (!log)
        return;
    log->Append(texto, cor, cor != ui::clBlack);
    if (log->CanFocus())
        log->SetFocus();
    // Lets the new line be painted during a long send. It may also run other event handlers before
    // returning, so callers must be ready for re-entry.
    ui::application().ProcessMessages();
}

void GravaXMLSafeTrace(const safetrace::romaneio& objeto, double romaneio, const QList<double>& pedidos)
{
    // Everything is serialized before the transaction opens, so an object that cannot be turned
    // into XML writes nothing and is reported with its own message.
    QString xmlCarga;
    QList<QString> xmlPedidos;
    try {
        xmlCarga = safetrace::MontaXMLSafeTrace(objeto);
        for (const safetrace::pedido& p : objeto.pedidos)
            xmlPedidos.append(safetrace::MontaXMLSafeTrace(p));
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ")
            + textoErro(e));
    }
    try {
        // One transaction covers the load's document and those of its orders: the commit is
        // reached only when each has been written.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        gravaDocumento("NORVA_VEN.SAFETRACE", "SEQUENCIAL_ROMANEIO", "NORVA_VEN.SQ_SAFETRACE", "ID_SAFETRACE",
            romaneio, xmlCarga);
        // Documents and keys are paired by position, so pedidos must list the keys in the order of
        // objeto.pedidos. If the lengths differ, the surplus on either side is not stored.
        for (qsizetype i = 0; i < xmlPedidos.size() && i < pedidos.size(); ++i)
            gravaDocumento("NORVA_VEN.SAFETRACE_PEDIDO", "SEQUENCIAL_PEDIDO", "NORVA_VEN.SQ_SAFETRACE_PEDIDO",
                "ID_SAFETRACE_PEDIDO", pedidos[i], xmlPedidos[i]);
        transacao.commit();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + textoErro(e));
    }
}

QString ChamaEnvioXMLSafeTrace(
    const QString& url, const QString& xml, const QString& usuario, const QString& senha)
{
    // The user and password go as basic authentication: only over https or to this machine.
    if (!api::EnderecoSeguro(QUrl(url)))
        throw core::ModuleError(
            QStringLiteral("Falha na comunicação com o WebService Safe Trace O serviço em %1 não "
                           "tem endereço seguro (https): as credenciais não são enviadas.")
                .arg(net::printableUrl(QUrl(url))));
    try {
        net::Client cliente;
        net::applyOutsideSettings(cliente);
        cliente.setBaseUrl(url);
        // The empty path makes the request go to the configured address itself, with nothing
        // appended.
        net::Request envio = net::Request::post({});
        envio.setBasicAuthentication(usuario, senha);
        envio.setBody(xml.toUtf8(), "application/xml; charset=utf-8");
        // Registers the password with the request as a value to hide; the handler below masks it
        // again in the error's text.
        envio.addSecret(senha);
        return cliente.send(envio).text();
    } catch (const net::Error& e) {
        throw core::ModuleError(
            QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + e.masked({ senha }).text());
    }
}

QString EnviaXMLPedidoSafeTrace(
    const ParametrosSafeTrace& parametros, double romaneio, double sequencialPedido)
{
    // Declared before the query so that it is destroyed after it. Being another session, it sees
    // only what GravaXMLSafeTrace has already committed.
    ConexaoSafeTrace conexao;
    db::Query q(conexao.nome());
    q.SQL().Assign({ QStringLiteral("SELECT /*PRG #8725*/ SP.XML_REMESSA"),
        QStringLiteral("  FROM NORVA_VEN.SAFETRACE_PEDIDO SP"),
        QStringLiteral("  JOIN NORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO"),
        QStringLiteral("  JOIN NORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"),
        QStringLiteral(" WHERE SP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
        QStringLiteral("   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
        QStringLiteral("   AND C.ATIVO_SAFE_TRACE = 1"),
        QStringLiteral("   AND SP.XML_REMESSA IS NOT NULL") });
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q.Open();
    QStringList respostas;
    for (; !q.Eof(); q.Next()) {
        const QString documento = q.FieldByName(QStringLiteral("XML_REMESSA"))->AsString();
        // The statement already leaves out null documents; this also skips one that reads as empty
        // text, so no empty body is posted.
        if (documento.isEmpty())
            continue;
        respostas << ChamaEnvioXMLSafeTrace(parametros.url, documento, parametros.usuario, parametros.senha);
    }
    q.Close();
    // One stored document gives its reply unchanged, two give "a, b", and none gives an empty
    // string.
    return respostas.join(QStringLiteral(", "));
}

void NotificaFalhaSafeTrace(
    const ParametrosSafeTrace& p, double empresa, double romaneio, const QString& retorno)
{
    // Runs while a send failure is being handled, so its own standard exceptions are shown and not
    // thrown on; otherwise they would replace the failure the caller is about to raise.
    try {
        // The text id also leads to the notification process and its default sender. A null id is
        // looked up as 0, and a search that finds nothing is handled below with built-in texts.
        auto modelo = NovaQuery({ "SELECT /*PRG #8726*/ PN.ID_PROCESSO_NOTIFICACAO, PN.REMETENTE_DEFAULT,",
                                    "       AT.ASSUNTO, AT.MENSAGEM", "  FROM NORVA.AUTO_TEXTO AT",
                                    "  JOIN NORVA.PROCESSO_NOTIFICACAO PN",
                                    "    ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO",
                                    " WHERE AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO" },
            { { "ID_AUTO_TEXTO",
                p.idAutoTexto.isNull() ? QVariant(0.0) : QVariant(p.idAutoTexto.toDouble()) } });
        modelo->Open();
        const QVariant idSafeTrace = BuscaValorCampo(QStringLiteral("NORVA_VEN.SAFETRACE"),
            QStringLiteral("ID_SAFETRACE"), QStringLiteral("SEQUENCIAL_ROMANEIO"), {}, romaneio);
        QString mensagem
            = modelo->IsEmpty() ? QString() : modelo->FieldByName(QStringLiteral("MENSAGEM"))->AsString();
        // Covers both a missing template and a template without a message.
        if (mensagem.isEmpty())
            mensagem = QStringLiteral(
                "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        // The reply is added before the replacements, so the number and the mask are applied to it
        // as well as to the template.
        mensagem += u' ' + retorno;
        // Fixed notation without decimals keeps a long number whole: 1234567 stays 1234567, where
        // the default format would give 1.23457e+06. The placeholder is found in any mix of upper
        // and lower case.
        mensagem.replace(
            QStringLiteral("<SEQUENCIAL_ROMANEIO>"), QString::number(romaneio, 'f', 0), Qt::CaseInsensitive);
        mensagem.replace(p.senha, QStringLiteral("***"));
        QString assunto
            = modelo->IsEmpty() ? QString() : modelo->FieldByName(QStringLiteral("ASSUNTO"))->AsString();
        if (assunto.isEmpty())
            assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        // The block commits by itself, so the notification stays even though the caller goes on to
        // raise an error.
        auto insere = NovaQuery({ "BEGIN /*PRG #8727*/", "  INSERT INTO NORVA.NOTIFICACAO",
            "    (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,",
            "     DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)",
            "  VALUES (NORVA.SQ_NOTIFICACAO.NEXTVAL, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), TRIM(USER), "
            "'E',",
            "          :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'NORVA_VEN.SAFETRACE', :CHAVE,",
            "          :CODIGO_EMPRESA);", "  COMMIT;", "END;" });
        const bool semModelo = modelo->IsEmpty();
        db::Param* processo = insere->ParamByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"));
        db::Param* remetente = insere->ParamByName(QStringLiteral("REMETENTE"));
        // Without a template both values are bound as null. The type is set before clearing
        // because a null carries no value to take a type from.
        if (semModelo) {
            processo->SetDataType(db::ParamType::Float);
            processo->Clear();
            remetente->SetDataType(db::ParamType::String);
            remetente->Clear();
        } else {
            processo->SetAsFloat(modelo->FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->AsFloat());
            remetente->SetAsString(modelo->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString());
        }
        insere->ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(p.destinatario);
        insere->ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
        insere->ParamByName(QStringLiteral("MENSAGEM"))->SetAsMemo(mensagem);
        db::Param* chave = insere->ParamByName(QStringLiteral("CHAVE"));
        // The load may have no stored row, for example when the failure came before anything was
        // saved; the notification is then written without a key.
        if (idSafeTrace.isNull()) {
            chave->SetDataType(db::ParamType::Float);
            chave->Clear();
        } else {
            chave->SetAsFloat(idSafeTrace.toDouble());
        }
        insere->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        insere->ExecSQL();
    } catch (const std::exception& e) {
        QString texto = textoErro(e);
        // The driver's error text is masked too, since it is shown on screen.
        texto.replace(p.senha, QStringLiteral("***"));
        ui::MessageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + texto, ui::mtError, ui::mbOK);
    }
}

void EnviaRomaneioSafeTrace(QString&, bool grava, double empresa, double romaneio)
{
    // The reference parameter has no name and is not touched. Reading and checking the parameters
    // stand outside the try, so a configuration error is raised as it is, with no status change
    // and no notification.
    const ParametrosSafeTrace p = leParametros(empresa);
    if (!p.integra)
        return;
    verificaParametros(p);
    // Declared outside the try so the handler can pass the last reply received to the
    // notification.
    QString ultimaResposta;
    try {
        for (const PedidoCarga& pedido : pedidosQualificados(romaneio)) {
            const safetrace::romaneio objeto
                = GeraRomaneioSafeTrace(p, empresa, pedido.sequencial, pedido.numero);
            // Without grava the send works on whatever document was stored earlier for the order.
            if (grava)
                GravaXMLSafeTrace(objeto, romaneio, { pedido.sequencial });
            ultimaResposta = EnviaXMLPedidoSafeTrace(p, romaneio, pedido.sequencial);
            // The service can refuse a document in an ordinary reply, so the text is searched for
            // the marker in any case: "falha: estrutura" is a failure just as "FALHA GERAL" is.
            // The exception goes to the handler below like any other error.
            if (ultimaResposta.contains(QStringLiteral("FALHA"), Qt::CaseInsensitive))
                throw core::ModuleError(ultimaResposta + QStringLiteral(" Pedido: ") + pedido.numero);
            // Set after each order and not once at the end. If a first order succeeds and a second
            // fails, the load reads "E" for a while and then goes back to "P".
            situacaoCarga(romaneio, true);
        }
    } catch (const std::exception& e) {
        QString texto = textoErro(e);
        texto.replace(p.senha, QStringLiteral("***"));
        // The status is committed before the notification is attempted, so the load is already
        // pending if queuing the message fails.
        situacaoCarga(romaneio, false);
        NotificaFalhaSafeTrace(p, empresa, romaneio, ultimaResposta);
        throw core::ModuleError(QStringLiteral("Falha no envio do XML. Erro: ") + texto);
    }
}
