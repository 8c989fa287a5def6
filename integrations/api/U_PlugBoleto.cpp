/*
 * Talks to the bank-slip web API: builds service addresses, sends requests, reads the JSON replies
 * and records the outcome in the database. CriaHTTPPlugBoleto and DefineAmbientePlugBoleto prepare
 * the client and the environment from the title query, and requests then go through
 * ChamaPlugBoleto, which refuses an unusable or insecure address. MontaJSONListaBoletos produces
 * the inclusion body, one object per title with its observation split into numbered messages. The
 * Retorna functions each parse the raw reply text again and turn an unreadable one into a plain
 * answer instead of an exception.
 */
#include "integrations/api/U_PlugBoleto.h"

#include <QUrl>

#include "frame/U_NORVA.h"
#include "integrations/api/U_Conexao.h"
#include "integrations/api/U_FMXUtils.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Json.h"
#include "platform/net/Settings.h"
#include "platform/sys/Installation.h"
#include "platform/text/Decimal.h"
#include "platform/text/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace {

// The service paths start with a slash, so the ones at the end of a configured base, however many,
// have to go: "base//" becomes "base".
QString semBarraFinal(QString endereco)
{
    while (endereco.endsWith(QLatin1Char('/')))
        endereco.chop(1);
    return endereco;
}

// Trimmed, so a setting made only of blanks counts as empty.
QString configuracao(const char* variavel, const char* chave)
{
    return sys::installationSetting(variavel, QLatin1String(chave)).trimmed();
}

const db::Field* campo(const db::Dataset& q, const char* nome)
{
    return q.FindField(QLatin1String(nome));
}

// An absent column gives an empty text, so a caller cannot tell it from an empty value.
QString texto(const db::Dataset& q, const char* nome)
{
    const db::Field* f = campo(q, nome);
    return f ? f->AsString() : QString();
}

// An absent column counts as 0, which the observation texts below treat as nothing to say.
double numero(const db::Dataset& q, const char* nome)
{
    const db::Field* f = campo(q, nome);
    return f ? f->AsFloat() : 0;
}

// Throws net::Error on text that is not JSON; the Retorna functions catch it,
// ConsultaSituacaoBoleto lets it pass.
net::json::Value leJson(const QString& resposta)
{
    return net::json::read(resposta.toUtf8());
}

// The first element of "_dados"."lista", or null when the reply holds none.
const net::json::Value* primeiro(const net::json::Value& resposta, const char* lista)
{
    // The result points into resposta, which must outlive it. Each level is checked for its type
    // first, so a reply of another shape gives null instead of a wrong access.
    const net::json::Value* dados = resposta.isObject() ? resposta.find(QStringLiteral("_dados")) : nullptr;
    const net::json::Value* itens = dados && dados->isObject() ? dados->find(QLatin1String(lista)) : nullptr;
    return itens && itens->isArray() && itens->size() > 0 ? &itens->at(0) : nullptr;
}

QString formata(const char* mascara, double valor)
{
    return text::Decimal::fromDouble(valor).format(QLatin1String(mascara), text::FormatSettings {});
}

// A look-up of the observation's placeholders; a failure leaves the placeholder standing.
std::optional<QString> consulta(std::initializer_list<const char*> sql, double titulo)
{
    // Three outcomes: a value, an empty text when no row matches, which removes the placeholder,
    // and nullopt on failure, which keeps it visible.
    try {
        auto q = NovaQuery(sql, { { "SEQUENCIAL_TITULO_RECEBER", titulo } });
        q->Open();
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Replaces each occurrence of the marker; nullopt leaves the text untouched.
void substitui(QString& texto, const char* marcador, const std::optional<QString>& valor)
{
    if (valor)
        texto.replace(QLatin1String(marcador), *valor);
}

} // namespace

// With no base configured the result is a bare path such as "/api/v1/boletos", which
// ChamaPlugBoleto then rejects for having no host.
QString TServicosPlugBoleto::api(bool producao) const
{
    return semBarraFinal(producao
            ? configuracao("NORVA_PLUGBOLETO_URL", "PlugBoletoUrl")
            : configuracao("NORVA_PLUGBOLETO_HOMOLOGACAO_URL", "PlugBoletoHomologacaoUrl"));
}

// The PDF service has a base of its own for each environment, separate from the one used by api.
QString TServicosPlugBoleto::pdf(bool producao) const
{
    return semBarraFinal(producao
            ? configuracao("NORVA_PLUGBOLETO_PDF_URL", "PlugBoletoPdfUrl")
            : configuracao("NORVA_PLUGBOLETO_PDF_HOMOLOGACAO_URL", "PlugBoletoPdfHomologacaoUrl"));
}

// clang-format off
QString TServicosPlugBoleto::IncluiServicoBoleto() const { return api(Producao == u"1") + "/api/v1/boletos/lote"; }
// Only the exact text "1" in Producao selects production; an empty or any other value selects the
// homologation address.
QString TServicosPlugBoleto::ConsultaBoleto() const { return api(Producao == u"1") + "/api/v1/boletos"; }
QString TServicosPlugBoleto::DescartaServicoBoleto() const { return api(Producao == u"1") + "/api/v1/boletos/descarta/lote"; }
QString TServicosPlugBoleto::SolicitandoPDF() const { return api(Producao == u"1") + "/api/v1/boletos/impressao/lote"; }
// Ends in a slash, unlike SolicitandoPDF, so that what follows in the path can be appended
// directly.
QString TServicosPlugBoleto::ProtocoloPDF() const { return pdf(Producao == u"1") + "/api/v1/boletos/impressao/lote/"; }
QString TServicosPlugBoleto::ConsultaRemessaAlteracao() const { return api(false) + "/api/v1/boletos/altera/lote/"; }
QString TServicosPlugBoleto::ConsultaRemessaBaixa() const { return api(false) + "/api/v1/boletos/baixa/lote/"; }
QString TServicosPlugBoleto::GeraArquivoRemessa() const { return api(false) + "/api/v1/remessas/lote"; }
QString TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const { return api(false) + "/api/v1/boletos/altera/lote"; }
QString TServicosPlugBoleto::GeraArquivoRemessaBaixa() const { return api(false) + "/api/v1/boletos/baixa/lote"; }
QString TServicosPlugBoleto::IncluiContaCorrente() const { return api(false) + "/api/v1/cedentes/contas"; }
QString TServicosPlugBoleto::AlteraContaCorrente() const { return api(false) + "/api/v1/cedentes/contas/"; }
QString TServicosPlugBoleto::IncluiConvenioConta() const { return api(false) + "/api/v1/cedentes/contas/convenios"; }
QString TServicosPlugBoleto::AlteraConvenioConta() const { return pdf(false) + "/api/v1/cedentes/contas/convenios/"; }
QString TServicosPlugBoleto::UploadArquivoRetornoRemessa() const { return api(false) + "/api/v1/retornos"; }
QString TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const { return api(false) + "/api/v1/retornos/"; }
// clang-format on

std::unique_ptr<ClientePlugBoleto> CriaHTTPPlugBoleto(const db::Dataset& titulos)
{
    auto http = std::make_unique<ClientePlugBoleto>();
    net::applyOutsideSettings(*http);
    // The query's CNPJ column wins whenever it exists, even if its value is blank; the setting
    // replaces only an absent column.
    const db::Field* cnpj = campo(titulos, "CNPJ");
    const QString cedente
        = cnpj ? cnpj->AsString() : configuracao("NORVA_PLUGBOLETO_CNPJ_CEDENTE", "PlugBoletoCnpjCedente");
    const QString cnpjSh = configuracao("NORVA_PLUGBOLETO_CNPJ_SH", "PlugBoletoCnpjSh");
    const QString tokenSh = configuracao("NORVA_PLUGBOLETO_TOKEN_SH", "PlugBoletoTokenSh");
    http->setHeader("Content-Type", "application/json");
    // The three identifying headers stay on the client, so one client serves one beneficiary;
    // titles of another need a client of their own.
    http->setHeader("cnpj-sh", cnpjSh.toUtf8());
    http->setHeader("token-sh", tokenSh.toUtf8());
    http->setHeader("cnpj-cedente", cedente.trimmed().toUtf8());
    // Remembers the identifying values, so that ChamaPlugBoleto can register them as secrets on
    // each request. Empty ones are left out, as they hold nothing to hide.
    for (const QString& segredo : { cnpjSh, tokenSh, cedente.trimmed() }) {
        if (!segredo.isEmpty())
            http->segredos << segredo;
    }
    return http;
}

void DefineAmbientePlugBoleto(const db::Dataset& titulos, TServicosPlugBoleto& servicos)
{
    // Without the column the environment falls back to "0", homologation, so a query that lacks it
    // cannot register real slips by accident.
    const db::Field* homologada = campo(titulos, "conta_homologada");
    servicos.Producao = homologada ? homologada->AsString() : QStringLiteral("0");
}

// Splits a full address into the base and path that the client wants and returns status, text and
// raw bytes. An HTTP error status is not turned into an exception here; the caller has to look at
// it.
RespostaPlugBoleto ChamaPlugBoleto(
    ClientePlugBoleto& http, const QByteArray& metodo, const QString& endereco, const QByteArray& corpo)
{
    const QUrl url(endereco);
    // Catches the missing setting, where the address is a path without a host, before a request is
    // built.
    if (endereco.isEmpty() || !url.isValid() || url.host().isEmpty())
        throw core::ModuleError(QStringLiteral("O endereço da API de boletos não está configurado."));
    // The headers carry the token, so this test must come before send. The message shows the
    // address without path, query and user data.
    if (!api::EnderecoSeguro(url))
        throw core::ModuleError(
            QStringLiteral("A API de boletos em %1 não tem endereço seguro (https): o token não é enviado.")
                .arg(url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
    http.setBaseUrl(url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
    // Fully encoded, so that escapes made by the caller survive: an "&" inside an id, already
    // written as %26, does not turn into a parameter separator.
    QString caminho = url.path(QUrl::FullyEncoded);
    if (url.hasQuery())
        caminho += QLatin1Char('?') + url.query(QUrl::FullyEncoded);
    net::Request pedido(metodo, caminho);
    // A request without a body, such as the GET of ConsultaSituacaoBoleto, gets none set at all.
    if (!corpo.isEmpty())
        pedido.setBody(corpo, "application/json");
    // Secrets belong to the single request, so they are added anew on each call.
    for (const QString& segredo : http.segredos)
        pedido.addSecret(segredo);
    const net::Response resposta = http.send(pedido);
    return { resposta.status, resposta.text(), resposta.body };
}

// Asks for the slip of the current title by its integration id and returns that id with the
// situation reported.
tplugBoleto ConsultaSituacaoBoleto(
    ClientePlugBoleto& http, const TServicosPlugBoleto& servicos, const db::Dataset& titulos)
{
    const QString id = texto(titulos, "ID_INTEGRACAO_PLUGBOLETO").trimmed();
    // The id is percent-encoded because it becomes part of the query string.
    const RespostaPlugBoleto r = ChamaPlugBoleto(http, "GET",
        servicos.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") + QUrl::toPercentEncoding(id));
    const net::json::Value resposta = leJson(r.texto);
    const net::json::Value* dados = resposta.isObject() ? resposta.find(QStringLiteral("_dados")) : nullptr;
    // In this reply "_dados" is itself the array, not an object with "_sucesso" and "_falha"
    // lists, so primeiro does not apply. With no entry the result is a default tplugBoleto.
    if (!dados || !dados->isArray() || dados->size() == 0)
        return {};
    // The id returned is the one asked for; only the situation is read from the first entry.
    return { id, dados->at(0)[QStringLiteral("situacao")].text() };
}

// Writes both columns in one statement. Unlike the log below, a failure reaches the caller, since
// the stored id is what later queries to the API are made with.
void GravaIntegracaoTitulo(const QString& id, double titulo, const QString& tipoRemessa)
{
    auto q = NovaQuery(
        {
            "UPDATE NORVA_FIN.TITULO_RECEBER",
            "   SET ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO, TIPO_REMESSA = :TIPO_REMESSA",
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
        },
        { { "ID_INTEGRACAO_PLUGBOLETO", id }, { "TIPO_REMESSA", tipoRemessa },
            { "SEQUENCIAL_TITULO_RECEBER", titulo } });
    q->ExecSQL();
}

QString BuscaTipoRemessa(double conta)
{
    auto q = NovaQuery({ "SELECT TIPO_REMESSA FROM NORVA_FIN.CONTA_CORRENTE",
                           " WHERE SEQ_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE" },
        { { "SEQ_CONTA_CORRENTE", conta } });
    q->Open();
    // An unknown account gives an empty type, the same answer as an empty column.
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The parameters are bound by name, so the order here need not match the procedure's: envio goes
// to p_json and retorno to p_json_retorno.
void GravaLogPlugBoleto(const QString& envio, const QString& retorno, const QString& mensagem,
    const QString& resultado, double titulo)
{
    try {
        auto q = NovaQuery(
            {
                "BEGIN",
                "  norva_fin.pkg_historico_plugboleto.inserir_log(p_sequencial_titulo_receber => "
                ":p_sequencial_titulo_receber,",
                "    p_json => :p_json, p_json_retorno => :p_json_retorno, p_resultado => :p_resultado,",
                "    p_mensagem => :p_mensagem);",
                "END;",
            },
            { { "p_sequencial_titulo_receber", titulo }, { "p_json", envio }, { "p_json_retorno", retorno },
                { "p_resultado", resultado }, { "p_mensagem", mensagem } });
        q->ExecSQL();
    } catch (const std::exception&) {
        // The history is informative: the slip's own columns are what the next run reads.
    }
}

// Success means at least one entry in "_sucesso"; a reply that lists both a success and a failure
// therefore answers "SUCESSO". An empty or unreadable reply answers "ERRO".
QString RetornaStatusInclusaoBoleto(const QString& resposta)
{
    try {
        const net::json::Value v = leJson(resposta);
        return primeiro(v, "_sucesso") ? QStringLiteral("SUCESSO") : QStringLiteral("ERRO");
    } catch (const net::Error&) {
        return QStringLiteral("ERRO");
    }
}

QString RetornaIdIntegracaoSucesso(const QString& resposta)
{
    // Reads the first accepted slip only. The id is taken out as text while v still exists,
    // because sucesso points into it.
    try {
        const net::json::Value* sucesso = nullptr;
        const net::json::Value v = leJson(resposta);
        sucesso = primeiro(v, "_sucesso");
        return sucesso ? (*sucesso)[QStringLiteral("idintegracao")].text() : QString();
    } catch (const net::Error&) {
        return {};
    }
}

QString RetornaIdIntegracaoFalha(const QString& resposta)
{
    // The counterpart for a refused slip: same steps, but on the "_falha" list. No entry and
    // unreadable JSON both give an empty text.
    try {
        const net::json::Value v = leJson(resposta);
        const net::json::Value* falha = primeiro(v, "_falha");
        return falha ? (*falha)[QStringLiteral("idintegracao")].text() : QString();
    } catch (const net::Error&) {
        return {};
    }
}

QString RetornaErrosFalha(const QString& resposta)
{
    try {
        const net::json::Value v = leJson(resposta);
        const net::json::Value* falha = primeiro(v, "_falha");
        if (!falha)
            return {};
        // The errors are shown as JSON text without knowing their field names, so new ones need no
        // change here.
        const net::json::Value& erros = (*falha)[QStringLiteral("_erro")][QStringLiteral("erros")];
        QString texto = TFMXUtils::ReplaceHexToString(QString::fromUtf8(net::json::write(erros)));
        return texto.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    } catch (const net::Error&) {
        return {};
    }
}

void AdicionaLinhaLogBoleto(ui::RichEdit* painel, const QString& texto, ui::TColor cor)
{
    // A caller without a log panel may pass null; the line is then dropped.
    if (!painel)
        return;
    painel->Append(texto, cor, cor != ui::clBlack);
    // Focus is asked for only when the panel can take it, for instance not while it is hidden or
    // disabled.
    if (painel->CanFocus())
        painel->SetFocus();
}

// Works through the markers in a fixed order on the same text, so a marker contained in an
// inserted value is replaced too if its turn is still to come.
QString SubstituiMarcadoresObservacao(const QString& observacao, const db::Dataset& titulos)
{
    QString texto = observacao;
    const double titulo = numero(titulos, "SEQUENCIAL_TITULO_RECEBER");
    // The lookups run only when their marker is present, which spares a database query per title
    // for the usual text.
    if (texto.contains(QLatin1String("<numero nota>")))
        substitui(texto, "<numero nota>",
            consulta({ "SELECT NS.NOTA_SAIDA FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                       "NORVA_MAT.NOTA_SAIDA NS",
                         " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                         "   AND NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA" },
                titulo));
    if (texto.contains(QLatin1String("<numero pedido>")))
        substitui(texto, "<numero pedido>",
            consulta({ "SELECT /*PRG# 9070*/ P.NUMERO_PEDIDO FROM NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                       "NORVA_VEN.PEDIDO P",
                         " WHERE R.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                         "   AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO" },
                titulo));
    if (texto.contains(QLatin1String("<codigo cliente>")))
        substitui(texto, "<codigo cliente>",
            consulta({ "SELECT CODIGO_CLIENTE FROM NORVA_FIN.TITULO_RECEBER",
                         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
                titulo));
    if (texto.contains(QLatin1String("<codigo agente>")))
        substitui(texto, "<codigo agente>",
            consulta({ "SELECT CODIGO_REPRESENTANTE FROM NORVA_FIN.TITULO_RECEBER",
                         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
                titulo));
    // A discount of 12.5 gives " Conceder Abatimento de R$12,50 sobre o Valor do Título"; zero or
    // less removes the marker, so no empty promise is printed.
    const double abatimento = numero(titulos, "DESCONTO_ABATIMENTO");
    substitui(texto, "<valor abatimento>",
        abatimento > 0 ? QStringLiteral(" Conceder Abatimento de R$") + formata("#,##0.00", abatimento)
                + QStringLiteral(" sobre o Valor do Título")
                       : QString());
    // This marker is spelled with an underscore, unlike the others, and gets a figure even for
    // zero. The mask has no grouping, so 1234.5 becomes "1234,50".
    substitui(texto, "<valor_multa>", formata("####0.00", numero(titulos, "VALOR_MULTA")));
    // Five days give "Sujeito a Protesto após 5 dias do Vencimento"; zero or less removes the
    // marker. Format 'f' with 0 decimals prints the double as a whole number.
    const double dias = numero(titulos, "DIAS_PROTESTO");
    substitui(texto, "<dias protesto>",
        dias > 0 ? QStringLiteral("Sujeito a Protesto após %1 dias do Vencimento").arg(dias, 0, 'f', 0)
                 : QString());
    return texto;
}

// Splits the observation into at most eight lines, one sentence each, ready to be numbered as slip
// messages.
QStringList LinhasObservacao(const QString& observacao)
{
    QString texto = observacao;
    // Line breaks in the source text do not separate messages; only full stops do, so the breaks
    // are taken out first.
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList linhas;
    for (int n = 0; n < 8 && !texto.trimmed().isEmpty(); ++n) {
        // A sentence ends at a full stop followed by a blank or the end of the text, so that an
        // amount written with a thousands point stays whole; the rest after the last one is a line.
        qsizetype fim = -1;
        // In "Multa de R$ 1.234,50. Pagar no banco" the point after 1 is followed by a digit and
        // skipped; the one after 50 is followed by a blank and ends the first line. "Pagar no
        // banco" then has no full stop and becomes the second.
        for (qsizetype i = texto.indexOf(QLatin1Char('.')); i >= 0;
             i = texto.indexOf(QLatin1Char('.'), i + 1)) {
            // The end-of-text test comes first, so that the character after the last one is never
            // read.
            if (i + 1 == texto.size() || texto[i + 1].isSpace()) {
                fim = i + 1;
                break;
            }
        }
        const QString parte = fim < 0 ? texto : texto.left(fim);
        // Removes the whole sentence, not just the 70 characters kept below: the excess of a long
        // sentence is dropped, not carried to the next line. It also makes each pass shorten the
        // text.
        texto.remove(0, parte.size());
        const QString linha = TFMXUtils::RemoveAcento(parte.trimmed().left(70));
        if (!linha.isEmpty())
            linhas << linha;
    }
    return linhas;
}

// Moves titulos through all its rows and leaves it at the end, so a caller that needs a certain
// title must position it again. Without titles the result is an empty array.
QString MontaJSONListaBoletos(db::Dataset& titulos, db::Dataset& cobranca)
{
    net::json::Value lista = net::json::Value::array();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        net::json::Value boleto = ConverteLinhaInclusao(titulos, MapeamentoBoleto());
        // Closed and reopened for each title, so that the observation is read afresh instead of
        // from the result left open by the title before.
        cobranca.Close();
        cobranca.Open();
        // A query without this column yields an empty observation, and the slip then goes without
        // messages.
        const db::Field* obs = cobranca.FindField(QStringLiteral("OBSERVACAO_BOLETO"));
        const QString observacao = SubstituiMarcadoresObservacao(obs ? obs->AsString() : QString(), titulos);
        const QStringList linhas = LinhasObservacao(observacao);
        // Numbered from 1 with two digits, so the fields run from TituloMensagem01 up to
        // TituloMensagem08 at most, the limit set by LinhasObservacao.
        for (qsizetype i = 0; i < linhas.size(); ++i)
            boleto.add(QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')), linhas[i]);
        lista.append(std::move(boleto));
    }
    return QString::fromUtf8(net::json::write(lista, net::json::Layout::Compact, net::json::Escape::Ascii));
}

// Meant to run before an inclusion: it throws when the certificate has expired or a column is
// absent, and only warns when the expiry is near.
void VerificaCertificadoBoleto(const db::Dataset& titulos)
{
    // An absent column is an error of the query and stops the process, whereas a null expiry date,
    // tested further down, just means there is nothing to check.
    const db::Field* aviso = campo(titulos, "certificado_boleto_dias_aviso");
    if (!aviso)
        throw core::ModuleError(
            QStringLiteral("Atenção! Campo [certificado_boleto_dias_aviso] não informado no "
                           "processo de Inclusão do PlugBoleto"));
    const db::Field* vencimento = campo(titulos, "certificado_boleto_vencimento");
    if (!vencimento)
        throw core::ModuleError(
            QStringLiteral("Atenção! Campo [certificado_boleto_vencimento] não informado no "
                           "processo de Inclusão do PlugBoleto"));
    if (vencimento->IsNull())
        return;
    const QDate data = vencimento->AsDateTime().date();
    const QDate hoje = ui::Now().date();
    const QString dataTexto = text::dateToStr(data);
    // The expiry day itself already counts as expired, so the day count below is at least 1.
    if (hoje >= data)
        throw core::ModuleError(QStringLiteral("O Certificado está Vencido desde ") + dataTexto
            + QStringLiteral("! É necessário atualizá-lo na Plataforma PlugBoleto e também nos Parâmetros de "
                             "Cobrança! "));
    const qint64 faltam = hoje.daysTo(data);
    // The notice period includes its first day: with 30 set, 30 days left warn and 31 do not. A
    // period of 0 turns the warning off. After the dialog the function returns normally and the
    // inclusion may go on.
    if (aviso->AsInteger() > 0 && faltam <= aviso->AsInteger())
        ui::MessageDlg(
            QStringLiteral("Faltam %1 dias para o vencimento do Certificado! É necessário atualizá-lo na "
                           "Plataforma PlugBoleto e também nos Parâmetros de Cobrança antes do "
                           "vencimento que é %2 !")
                .arg(faltam)
                .arg(dataTexto),
            ui::mtWarning, ui::mbOK);
}
