/*
 * Carries one coupon through the fiscal-device manager over HTTP: settings are read from the
 * database, the TX2 text goes out, and delimited replies are split into member fields that later
 * steps read. A constructor must load the address and port before the HTTP client is configured;
 * the coupon constructor also loads the coupon id and delimiter that sending and querying need.
 * Sending chains building, posting, storing the text, querying and printing, and it is the query
 * that records the authorised situation on the coupon. The result fields are shared between calls,
 * so the accessors show the values last read from a reply.
 */
#include "edoc/support/SAT.h"

#include <QDateTime>
#include <QUrl>

#include "edoc/support/GerenciadorEdoc.h"
#include "framework/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/net/Error.h"
#include "platform/net/Settings.h"
#include "platform/sys/Installation.h"
#include "platform/sys/Shell.h"
#include "platform/sys/TextFile.h"

namespace {

QString semComunicacao()
{
    return QStringLiteral(
        "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
}

// Marked noreturn so that functions returning a value can end a catch block with this call and
// need no return after it.
[[noreturn]] void erro(const QString& texto)
{
    throw core::ModuleError(texto);
}

// The error's own text: a transport failure's Portuguese message, the server's text of a database
// error, or a module's message.
QString texto(const std::exception& e)
{
    // A transport error is tested first because its message comes from its own text(); other
    // exceptions go to TextoErro.
    if (const auto* n = dynamic_cast<const net::Error*>(&e))
        return n->text();
    return TextoErro(e);
}

// Fifteen significant digits keep a large id in plain notation: with the default of six, 1234567
// would become 1.23457e+06, which would then go out as the coupon's integration id.
QString textoId(double id)
{
    return QString::number(id, 'g', 15);
}

} // namespace

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao)
    : m_form(std::make_unique<TF_SAT>())
{
    // The database is chosen before the first Open, so the coupon is read on the same connection
    // that its later updates use.
    usaBase(tipoConexao == tcDBE && db::Database::find(QString::fromLatin1(kConexaoPDV))
            ? QString::fromLatin1(kConexaoPDV)
            : QString::fromLatin1(kDataBase));
    db::Query& q = m_form->Q_PDV_CUPOM;
    q.ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(id_cupom);
    q.Open();
    if (q.IsEmpty())
        erro(QStringLiteral("O Cupom %1 não foi encontrado.").arg(textoId(id_cupom)));
    // Trimming makes a setting that holds blanks count as missing in the checks below.
    const auto campo
        = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); };
    FPortaSat = campo("SAT_PORTA");
    FIpSat = campo("SAT_IP");
    FSerie = campo("SAT_SERIE");
    FSequencialPDV = q.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->AsFloat();
    FIdCupom = textoId(id_cupom);
    // Read without trimming, unlike the other texts, because blanks may be part of the delimiter
    // and the reply parsers receive it exactly as stored.
    FDelimitador = q.FieldByName(QStringLiteral("SAT_DELIMITADOR"))->AsString();
    FNomeImpressora = campo("NFCE_IMPRESSORA");
    FFormaImpressao = campo("FORMA_IMPRESSAO");

    verificaComunicacao();
    if (FDelimitador.isEmpty())
        erro(QStringLiteral("O delimitador de campo utilizado na leitura do arquivo de retorno não está "
                            "configurado na norva_pdv.parametros campo sat_delimitador."));
    if (campo("CNPJ_SOFTWARE_HOUSE").isEmpty())
        erro(QStringLiteral("O CNPJ da Software House não está parametrizado."));
    if (campo("SAT_VERSAO").isEmpty())
        erro(QStringLiteral("A versão do SAT utilizado não está parametrizada."));
    if (campo("SAT_ID_MODELO_DOCUMENTO").isEmpty())
        erro(QStringLiteral("O modelo de documento utilizado para o SAT não está parametrizado."));
    if (campo("SAT_SIGN_AC").isEmpty())
        erro(QStringLiteral("A assinatura do SAT não está parametrizada."));
    // Address checks apply when the query flags the customer as informed; a coupon whose CPF is
    // eleven zeros yields 0 and skips them.
    if (q.FieldByName(QStringLiteral("INFORMADO_CLIENTE"))->AsFloat() == 1) {
        if (campo("CLI_UF").isEmpty())
            erro(QStringLiteral("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente "
                                "está cadastrado."));
        if (campo("CLI_MUNI").isEmpty())
            erro(QStringLiteral("O município do cliente não foi informado. Por favor verifique se o "
                                "município está informado no cadastro do cliente."));
        if (campo("CLI_BAIRRO").isEmpty())
            erro(QStringLiteral("O bairro do cliente não foi informado. Por favor verifique se o bairro está "
                                "informado no cadastro do cliente."));
        if (campo("CLI_END").isEmpty())
            erro(QStringLiteral("O endereço do cliente não foi informado. Por favor verifique se o endereço "
                                "está informado no cadastro do cliente."));
    }
    // The campo lambda reads the open row, so reading settings must be finished before this Close.
    q.Close();
    configuraCliente();
}

// Loads settings by point of sale, with no coupon. FIdCupom and FDelimitador stay empty, so an
// object built this way lacks what ConsultarCFeSAT puts in its request and what the reply parsers
// split on.
TSAT::TSAT(double sequencialPDV)
    : m_form(std::make_unique<TF_SAT>())
{
    usaBase(QString::fromLatin1(kDataBase));
    db::Query& q = m_form->Q_PARAMETRO_PDV;
    q.ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsFloat(sequencialPDV);
    q.Open();
    const auto campo
        = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); };
    FPortaSat = campo("SAT_PORTA");
    FIpSat = campo("SAT_IP");
    FSequencialPDV = sequencialPDV;
    FNomeImpressora = campo("NFCE_IMPRESSORA");
    FSerie = campo("SAT_SERIE");
    FFormaImpressao = campo("FORMA_IMPRESSAO");
    q.Close();
    // Must come before configuraCliente, which builds the base URL from the two fields checked
    // here.
    verificaComunicacao();
    configuraCliente();
}

TSAT::~TSAT() = default;

// Points the five datasets and, through m_base, the statements made by comando at one database. A
// dataset added to TF_SAT must be added to this list too, or it stays on kDataBase and reads
// outside the connection the others use.
void TSAT::usaBase(const QString& base)
{
    m_base = base;
    TF_SAT& f = *m_form;
    for (db::Query* q :
        { &f.Q_PDV_CUPOM, &f.Q_PARAMETRO_PDV, &f.Q_TagsSAT, &f.Q_TagsSatItem, &f.Q_TagsRecebCupom })
        q->SetDatabaseName(base);
}

// Builds a statement on m_base but does not run it: the caller owns the result, sets the
// parameters not given here and calls ExecSQL.
std::unique_ptr<db::Query> TSAT::comando(
    std::initializer_list<const char*> linhas, std::initializer_list<ParametroConsulta> parametros) const
{
    auto q = std::make_unique<db::Query>(m_base);
    for (const char* linha : linhas)
        q->SQL().Add(QString::fromUtf8(linha));
    for (const ParametroConsulta& parametro : parametros)
        q->ParamByName(QString::fromUtf8(parametro.nome))->SetValue(parametro.valor);
    return q;
}

void TSAT::verificaComunicacao() const
{
    if (FPortaSat.isEmpty() || FIpSat.isEmpty())
        erro(semComunicacao());
}

// Needs both fields filled, which verificaComunicacao ensures earlier in each constructor.
// imprimePdf compares extract addresses with the same two fields.
QString TSAT::base() const
{
    return QStringLiteral("http://") + FIpSat + u':' + FPortaSat;
}

// The manager speaks plain http on the point-of-sale network. Its login is the SAT client's four
// installation settings; the password is a secret of every request.
void TSAT::configuraCliente()
{
    net::Client& c = m_form->IdHTTP1;
    c.setBaseUrl(base());
    net::applyOutsideSettings(c);
    // Set once on the client, so the individual requests do not carry the login themselves.
    c.setHeaderLine(sat::LinhaCookie(sys::installationSetting("NORVA_SAT_CNPJ", QStringLiteral("SatCnpj")),
        sys::installationSetting("NORVA_SAT_GRUPO", QStringLiteral("SatGrupo")),
        sys::installationSetting("NORVA_SAT_USUARIO", QStringLiteral("SatUsuario")),
        sys::installationSetting("NORVA_SAT_SENHA", QStringLiteral("SatSenha"))));
}

// The way to the manager for sending, querying, cancelling and printing. It works on a copy, since
// the caller's request is const, and registers the password as a secret before the request leaves;
// an empty password is not registered.
net::Response TSAT::envia(const net::Request& pedido)
{
    net::Request r = pedido;
    const QString senha = sys::installationSetting("NORVA_SAT_SENHA", QStringLiteral("SatSenha"));
    if (!senha.isEmpty())
        r.addSecret(senha);
    return m_form->IdHTTP1.send(r);
}

// Lays the text out as opening lines, header tags, one INCLUIRITEM block per item, one
// INCLUIRPARTE block per payment, and a closing SALVAR. Two items and one payment thus give two
// item blocks and one payment block. The integration id comes from FIdCupom but the rows from
// rCFe.id_NFCe, so both must name the same coupon.
QStringList TSAT::GerarTX2Sat(int, const TNFCe& rCFe, const db::Dataset& q_Parametros, ui::Component*)
{
    TF_SAT& f = *m_form;
    QStringList arquivo;
    try {
        arquivo << QStringLiteral("Formato=tx2") << QStringLiteral("IdIntegracao=") + FIdCupom
                << QStringLiteral("INCLUIR");
        for (db::Query* q : { &f.Q_TagsSAT, &f.Q_TagsSatItem, &f.Q_TagsRecebCupom }) {
            // A dataset may still be open from an earlier call that failed midway; closing it
            // first makes the next Open run with the new id.
            q->Close();
            q->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsFloat(rCFe.id_NFCe);
        }
        f.Q_TagsSAT.Open();
        TF_SAT::GerarTags(arquivo, f.Q_TagsSAT);
        f.Q_TagsSatItem.Open();
        for (; !f.Q_TagsSatItem.Eof(); f.Q_TagsSatItem.Next()) {
            arquivo << QStringLiteral("INCLUIRITEM");
            TF_SAT::GerarTags(arquivo, f.Q_TagsSatItem);
            arquivo << QStringLiteral("SALVARITEM");
        }
        f.Q_TagsSatItem.Close();
        f.Q_TagsRecebCupom.Open();
        for (; !f.Q_TagsRecebCupom.Eof(); f.Q_TagsRecebCupom.Next()) {
            arquivo << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            TF_SAT::GerarTags(arquivo, f.Q_TagsRecebCupom);
            arquivo << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
        f.Q_TagsRecebCupom.Close();
        const QString impressora = q_Parametros.FieldByName(QStringLiteral("NFCE_IMPRESSORA"))->AsString();
        // The printer line is written just for print mode "E" with a printer name; otherwise the
        // text names no printer.
        if (q_Parametros.FieldByName(QStringLiteral("FORMA_IMPRESSAO"))->AsString() == u"E"
            && !impressora.isEmpty())
            arquivo << QStringLiteral("Impressora=") + impressora;
        arquivo << QStringLiteral("SALVAR");
    } catch (const std::exception& e) {
        // The item and payment datasets may remain open here; the loop at the start of the next
        // call closes them.
        f.Q_TagsSAT.Close();
        throw core::ModuleError(texto(e));
    }
    f.Q_TagsSAT.Close();
    return arquivo;
}

void TSAT::gravaTX2(const QString& tx2)
{
    try {
        auto q = comando({
            "UPDATE NORVA_PDV.CUPOM",
            "   SET TXT2 = :TXT2",
            " WHERE ID_CUPOM = :ID_CUPOM",
        });
        // Bound as a memo because the text grows with the number of items and payments.
        q->ParamByName(QStringLiteral("TXT2"))->SetAsMemo(tx2);
        q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(FIdCupom.toDouble());
        q->ExecSQL();
    } catch (const std::exception& e) {
        erro(QStringLiteral("Erro ao atualizar o TX2!\r") + texto(e));
    }
}

TRetornoManager TSAT::enviarCFESat(
    int vExisteCST900, TNFCe& rCFe, const db::Dataset& q_Parametros, ui::Component* mmFita)
{
    try {
        rCFe.NFCe = GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        // Lines end in CRLF, including the last one, so SALVAR is terminated like the rest.
        const QString tx2 = rCFe.NFCe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const net::Response resposta = envia(net::Request::post(QStringLiteral("/ManagerAPIWeb/nfce/envia"))
                                                 .setBody(sat::CodificaCorpo(tx2), "text/html"));
        // Stored once the manager has answered but before the answer is judged, so a rejected
        // coupon still keeps the text that was sent.
        gravaTX2(tx2);
        const QString retorno = resposta.text();
        // An empty reply contains no "EXCEPTION" and passes this check, which is why emptiness is
        // tested separately next.
        sat::VerificaFalha(retorno, FDelimitador);
        if (retorno.isEmpty())
            erro(QStringLiteral("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        const sat::RetornoEnvio r = sat::LeRetornoEnvio(retorno, FDelimitador);
        FProtocolo = r.protocolo;
        FChave = r.chave;
        FStat = r.stat;
        FDescricao = r.descricao;
        if (FStat != u"06000")
            erro(QStringLiteral("Problema ao Enviar CFe ao SAT: ") + retorno);
        // Querying comes before printing: it records the coupon's situation first, so a printing
        // error cannot prevent that update, and it refreshes FChave, the key printed next.
        TRetornoManager resultado = ConsultarCFeSAT();
        ImprimirCFE(FChave);
        return resultado;
    } catch (const std::exception& e) {
        // Failures from every step above leave as core::ModuleError. A TRegistroNaoEncontrado
        // raised by the inner query loses its type here, so callers can catch that class only when
        // they call ConsultarCFeSAT directly.
        erro(QStringLiteral("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r")
            + texto(e));
    }
}

// Looks the coupon up by its integration id, the same FIdCupom written into the TX2 text.
// Transport errors are not converted here and reach a direct caller as they are.
TRetornoManager TSAT::ConsultarCFeSAT()
{
    const net::Response resposta = envia(net::Request::get(
        QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=") + FIdCupom));
    const QString retorno = resposta.text();
    if (retorno.isEmpty())
        erro(QStringLiteral("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    // Tested before VerificaFalha so that an unknown coupon raises its own exception class even if
    // the reply also contains "EXCEPTION".
    if (retorno.toUpper().contains(QStringLiteral("NENHUM REGISTRO FOI ENCONTRADO")))
        throw TRegistroNaoEncontrado(QStringLiteral("O Cupom Consultado não foi encontrado no SAT."));
    sat::VerificaFalha(retorno, FDelimitador);
    const sat::RetornoConsulta r = sat::LeRetornoConsulta(retorno, FDelimitador);
    FChave = r.chave;
    FStat = r.stat;
    FDataEmissao = r.dataEmissao;
    FHoraEmissao = r.horaEmissao;
    FNumeroCupomConsulta = r.numeroCupom;
    FNumeroCupom = r.numeroCupom;
    FDescricao = r.descricao;

    TRetornoManager resultado;
    resultado.numero_documento = FNumeroCupomConsulta;
    resultado.chaveAcesso = FChave;
    // Status 06000 becomes situation "A" with code 100, and 07000 becomes "C" with code 101.
    // Another status returns the number and key with a blank situation, which callers must be
    // ready for.
    if (FStat == u"06000") {
        resultado.situacao = QStringLiteral("A");
        resultado.codigoRetorno = QStringLiteral("100");
        resultado.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == u"07000") {
        resultado.situacao = QStringLiteral("C");
        resultado.codigoRetorno = QStringLiteral("101");
        resultado.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    // A status that gives no situation leaves the coupon as it is.
    if (!resultado.situacao.isEmpty())
        atualizaCupom(resultado.situacao);
    return resultado;
}

// One statement, written only when the coupon's situation changes; the authorisation date is kept
// when the coupon has one.
void TSAT::atualizaCupom(const QString& situacao)
{
    try {
        // With 'A', an empty DATA_AUTORIZACAO receives the emission time and a filled one stays;
        // with 'C' the column is rewritten with its own value. NVL in the WHERE matters because in
        // SQL a null SITUACAO compared with <> is not true, and the row would be skipped.
        auto q = comando({
            "UPDATE NORVA_PDV.CUPOM",
            "   SET SITUACAO = :SITUACAO,",
            "       CHAVE_ACESSO = :CHAVE_ACESSO,",
            "       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO,",
            "       SERIE_NFE = :SERIE_NFE,",
            "       DATA_AUTORIZACAO = DECODE(:SITUACAO, 'A', NVL(DATA_AUTORIZACAO, :DATA_AUTORIZACAO),",
            "                                 DATA_AUTORIZACAO)",
            " WHERE ID_CUPOM = :ID_CUPOM",
            "   AND NVL(SITUACAO, ' ') <> :SITUACAO",
        });
        q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q->ParamByName(QStringLiteral("CHAVE_ACESSO"))->SetAsString(FChave);
        q->ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsString(FNumeroCupomConsulta);
        q->ParamByName(QStringLiteral("SERIE_NFE"))->SetAsString(FSerie);
        QString hora = FHoraEmissao;
        // Dropping the colons lets one format read both spellings: 14:05:09 and 140509 both parse
        // as HHmmss.
        hora.remove(u':');
        q->ParamByName(QStringLiteral("DATA_AUTORIZACAO"))
            ->SetAsDateTime(
                QDateTime::fromString(FDataEmissao + u' ' + hora, QStringLiteral("dd/MM/yyyy HHmmss")));
        q->ParamByName(QStringLiteral("ID_CUPOM"))->SetAsFloat(FIdCupom.toDouble());
        q->ExecSQL();
    } catch (const std::exception& e) {
        erro(QStringLiteral("Falha ao atualizar o cupom! ") + texto(e));
    }
}

TRetornoManager TSAT::CancelarCFESAT(const QString& Chave_Acesso, const QString&)
{
    // The whole body is encoded, separator included, so "chavenota=" travels as "chavenota%3D"
    // followed by the key.
    const net::Response resposta
        = envia(net::Request::post(QStringLiteral("/ManagerAPIWeb/nfce/cancela"))
                    .setBody(sat::CodificaCorpo(QStringLiteral("chavenota=") + Chave_Acesso), "text/html"));
    const QString retorno = resposta.text();
    sat::VerificaFalha(retorno, FDelimitador);
    const sat::RetornoCancelamento r = sat::LeRetornoCancelamento(retorno, FDelimitador);
    FProtocolo = r.protocolo;
    FStat = r.stat;
    FDescricao = r.descricao;
    TRetornoManager resultado;
    // A refusal is returned, not raised: situacao stays blank and the reason is in
    // descricaoRetorno, so callers must look at situacao.
    if (FStat != u"07000") {
        resultado.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat
            + QStringLiteral(": ") + FDescricao;
        return resultado;
    }
    resultado.situacao = QStringLiteral("C");
    resultado.descricaoRetorno = FDescricao;
    try {
        // Finds the coupon by access key, not by FIdCupom. A coupon already at 'C' matches no row
        // and is left untouched.
        auto q = comando(
            {
                "UPDATE NORVA_PDV.CUPOM",
                "   SET SITUACAO = 'C'",
                " WHERE CHAVE_ACESSO = :CHAVE_ACESSO",
                "   AND NVL(SITUACAO, ' ') <> 'C'",
            },
            { { "CHAVE_ACESSO", Chave_Acesso } });
        q->ExecSQL();
    } catch (const std::exception& e) {
        // The manager has already accepted the cancellation at this point, so this error concerns
        // the coupon row alone; a later query that reports 07000 writes 'C' to it.
        erro(QStringLiteral("Falha ao atualizar o cupom! ") + texto(e));
    }
    return resultado;
}

// The result depends on the print mode: the manager's reply text for "E", otherwise the address of
// the extract.
QString TSAT::ImprimirCFE(const QString& chaveAcesso)
{
    try {
        // Encoding keeps the key a single query value, whatever characters it holds.
        const QString chave = QString::fromLatin1(QUrl::toPercentEncoding(chaveAcesso));
        if (FFormaImpressao == u"E") {
            QString caminho = QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave
                + QStringLiteral("&Url=0&ModoImpressao=impressora");
            if (!FNomeImpressora.isEmpty())
                caminho += QStringLiteral("&Impressora=")
                    + QString::fromLatin1(QUrl::toPercentEncoding(FNomeImpressora));
            caminho += QStringLiteral("&quantidade=1");
            return envia(net::Request::get(caminho)).text();
        }
        // Url=1 asks for an address instead of a printout. The reply is trimmed because a trailing
        // line end would fail the strict URL parsing in imprimePdf.
        const QString endereco
            = envia(net::Request::get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave
                        + QStringLiteral("&Url=1&ModoImpressao=PDF")))
                  .text()
                  .trimmed();
        imprimePdf(chaveAcesso, endereco);
        return endereco;
    } catch (const std::exception& e) {
        erro(texto(e));
    }
}

// The extract is fetched only from the configured manager (any path, http or https) and printed
// only when it is a PDF, saved under its access key in the user's private folder.
void TSAT::imprimePdf(const QString& chaveAcesso, const QString& endereco)
{
    // StrictMode rejects a malformed address, where Qt's tolerant mode would try to repair it.
    const QUrl url(endereco, QUrl::StrictMode);
    const bool http = url.scheme() == u"http";
    // An address without a port takes its scheme's default. With FPortaSat "80", an http address
    // lacking a port gives 80 and matches, while the https form gives 443 and is refused. An
    // address with user information is refused too.
    const bool mesmoPeer = url.isValid() && (http || url.scheme() == u"https") && url.host() == FIpSat
        && url.port(http ? 80 : 443) == FPortaSat.toInt() && url.userInfo().isEmpty();
    if (!mesmoPeer)
        erro(QStringLiteral("O endereço do extrato do CF-e (%1) não é do gerenciador do SAT (%2:%3).")
                 .arg(endereco.left(200), FIpSat, FPortaSat));
    const QString pasta = RetornaDiretorioTemp();
    if (pasta.isEmpty())
        erro(QStringLiteral("A pasta temporária do usuário não pode ser usada para o extrato do CF-e."));
    const QString arquivo = CaminhoArquivoChave(pasta, chaveAcesso, QStringLiteral(".pdf"));

    // A separate client, built from the checked scheme and authority; it does not carry the login
    // line set on IdHTTP1.
    net::Client extrato(url.scheme() + QStringLiteral("://") + url.authority());
    net::applyOutsideSettings(extrato);
    // Path and query are taken fully encoded, so escapes in the address survive; a fragment is
    // dropped.
    const QString caminho
        = url.path(QUrl::FullyEncoded) + (url.hasQuery() ? u'?' + url.query(QUrl::FullyEncoded) : QString());
    const net::Response pdf = extrato.send(net::Request::get(caminho));
    // Checked before anything is written, so an error page returned in place of the extract
    // reaches neither the disk nor the printer.
    if (!pdf.body.startsWith("%PDF-"))
        erro(QStringLiteral("O extrato do CF-e devolvido pelo gerenciador do SAT não é um PDF."));
    sys::writeFileBytes(arquivo, pdf.body);
    sys::printFile(arquivo);
}
