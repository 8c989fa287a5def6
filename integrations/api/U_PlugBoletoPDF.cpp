/*
 * Fetches the slip PDFs of a title query from the API and stores them in the database. For a title
 * with an id, the class consults the slip, orders the PDF, waits briefly, downloads it by protocol
 * and inserts it as a blob. A slip reported as failed is discarded at the API and its id cleared;
 * one still in processing is left for a later run. A title's failure is caught, shown and logged,
 * so the walk goes on with the next row. The free functions build the request body, read the
 * protocol and do the database writes.
 */
#include <QEventLoop>
#include <QTimer>

#include "frame/U_NORVA.h"
#include "integrations/api/U_FMXUtils.h"
#include "integrations/api/U_MapeamentoBoleto.h"
#include "integrations/api/U_PlugBoleto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

// Windows keep painting during the wait; input waits until it ends.
void espera(int ms)
{
    // The timer can only fire once the loop is running, so its quit cannot be lost before exec
    // starts.
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

bool soDigitos(const QString& texto)
{
    // The empty test is needed because all_of is true for an empty range, which would turn an
    // empty id into a JSON number.
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

// "M" and "A" with the justification for the two known origins; nothing for any other.
std::pair<QString, QString> origemGravada(const QString& origem, const QString& justificativa)
{
    if (origem == u"FINANCEIRO")
        return { QStringLiteral("M"), justificativa };
    if (origem == u"GESTAO_VENDAS")
        return { QStringLiteral("A"), justificativa };
    return {};
}

// The result starts as "Sucesso", so baixa sets it only on its early exits and processaTitulo only
// on an exception.
struct Registro {
    QString envio;
    QString retorno;
    QString mensagem;
    QString resultado = QStringLiteral("Sucesso");
};

class ProcessaBoletos {
private:
    db::Dataset& m_titulos;
    ui::RichEdit* m_painel;
    QString m_origem;
    QString m_justificativa;
    // Only the exact text "E-DOC" replaces stored slips; any other call type adds one beside them.
    bool m_substitui;
    std::unique_ptr<ClientePlugBoleto> m_http;
    TServicosPlugBoleto m_servicos;

public:
    ProcessaBoletos(db::Dataset& titulos, ui::RichEdit* painel, const QString& origem,
        const QString& justificativa, const QString& tipoChamada)
        : m_titulos(titulos)
        , m_painel(painel)
        , m_origem(origem)
        , m_justificativa(justificativa)
        , m_substitui(tipoChamada == u"E-DOC")
        , m_http(CriaHTTPPlugBoleto(titulos))
    {
        // The environment is read from the current row, so the cursor is put on the first title
        // before the choice between production and homologation.
        titulos.First();
        DefineAmbientePlugBoleto(titulos, m_servicos);
    }

    void executa()
    {
        for (m_titulos.First(); !m_titulos.Eof(); m_titulos.Next()) {
            // Titles without an id are passed over without a log entry.
            if (!m_titulos.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"))->IsNull())
                processaTitulo();
            ui::application().ProcessMessages();
        }
    }

private:
    double titulo() const
    {
        return m_titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    }

    // Catches what baixa raises, so one title cannot stop the others, and writes one log entry for
    // success and failure alike.
    void processaTitulo()
    {
        Registro r;
        const QString id = m_titulos.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"))->AsString();
        // This address is both the first request baixa makes and the request text of the log, even
        // when a later call is the one that fails.
        r.envio = m_servicos.ConsultaBoleto() + QStringLiteral("?IdIntegracao=") + id;
        try {
            baixa(id, r);
        } catch (const std::exception& e) {
            r.resultado = QStringLiteral("Erro");
            r.mensagem = QString::fromUtf8(e.what());
            // The two known error types carry their message as a QString; what() serves the rest.
            if (const auto* erro = dynamic_cast<const core::ModuleError*>(&e))
                r.mensagem = erro->text();
            else if (const auto* rede = dynamic_cast<const net::Error*>(&e))
                r.mensagem = rede->text();
            if (m_painel)
                AdicionaLinhaLogBoleto(m_painel, r.mensagem, ui::clRed);
            else
                ui::MessageDlg(r.mensagem, ui::mtError, ui::mbOK);
        }
        GravaLogPlugBoleto(r.envio, r.retorno, r.mensagem, r.resultado, titulo());
    }

    void baixa(const QString& id, Registro& r)
    {
        const RespostaPlugBoleto consulta = ChamaPlugBoleto(*m_http, "GET", r.envio);
        // Holds the latest reply, so that an exception in the next step is logged with the answer
        // that came before it. After a success the log shows the reply to the PDF order, not the
        // PDF.
        r.retorno = consulta.texto;
        const net::json::Value situacao = net::json::read(consulta.texto.toUtf8());
        const net::json::Value* dados
            = situacao.isObject() ? situacao.find(QStringLiteral("_dados")) : nullptr;
        if (!dados || !dados->isArray() || dados->size() == 0) {
            // Not found at the API: nothing to fetch, and the log says so.
            r.resultado = QStringLiteral("erro");
            r.mensagem = QStringLiteral("Boleto não encontrado na API");
            return;
        }
        // Every situation may ask for the PDF: a slip in failure answers "FALHA", one still being
        // processed "PROCESSANDO".
        const RespostaPlugBoleto pedido = ChamaPlugBoleto(
            *m_http, "POST", m_servicos.SolicitandoPDF(), MontaJSONBoleto(m_titulos, { id }).toUtf8());
        r.retorno = pedido.texto;
        // The word is searched in the whole reply text. Failure is tested first, so a reply
        // holding both words is discarded and not left waiting.
        if (pedido.texto.contains(QLatin1String("FALHA"))) {
            DescartaBoletoPlugBoleto(*m_http, m_servicos, id);
            if (m_painel)
                AdicionaLinhaLogBoleto(m_painel, pedido.texto, ui::clRed);
            else
                ui::MessageDlg(
                    QStringLiteral(
                        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
                    ui::mtWarning, ui::mbOK);
            r.resultado = QStringLiteral("erro");
            r.mensagem = QStringLiteral("Boleto em situação de Falha");
            r.retorno.clear();
            return;
        }
        if (pedido.texto.contains(QLatin1String("PROCESSANDO"))) {
            // Still being made: the next run fetches it.
            r.resultado = QStringLiteral("erro");
            r.mensagem = QStringLiteral("Impressão em processamento");
            return;
        }
        const QString protocolo = RetornaProtocoloPDF(pedido.texto);
        // A short pause between ordering and fetching the PDF. User input is held back meanwhile,
        // so the clerk cannot move the query in the middle of a title.
        espera(100);
        const RespostaPlugBoleto pdf = ChamaPlugBoleto(*m_http, "GET", m_servicos.ProtocoloPDF() + protocolo);
        TDadosBoleto boleto;
        boleto.sequencialTitulo = titulo();
        boleto.valorBoleto = m_titulos.FieldByName(QStringLiteral("VALOR"))->AsFloat();
        boleto.arquivoBoleto = pdf.corpo;
        // Both values are filled in by one arg call, so a percent sign in the id is not taken for
        // a placeholder. Id X9 on the 31st of January 2030 gives "pb_31-01-2030_X9.pdf".
        boleto.nomeArquivo
            = QStringLiteral("pb_%1_%2.pdf").arg(ui::Now().toString(QStringLiteral("dd-MM-yyyy")), id);
        std::tie(boleto.origem, boleto.justificativa) = origemGravada(m_origem, m_justificativa);
        GravaTituloReceberBoleto(boleto, m_substitui);
    }
};

} // namespace

QString MontaJSONBoleto(const db::Dataset& titulos, const QStringList& ids)
{
    // The fields come from the query's current row through the print mapping; the ids are then
    // added as "Boletos". An id of digits such as 1234 goes as a number, one such as Ab12 as a
    // string.
    net::json::Value corpo = ConverteLinhaImpressao(titulos, MapeamentoImpressao());
    net::json::Value boletos = net::json::Value::array();
    for (const QString& id : ids) {
        const QString limpo = TFMXUtils::ReplaceCommaText(id);
        boletos.append(soDigitos(limpo) ? net::json::Value::number(limpo) : net::json::Value(limpo));
    }
    corpo.add(QStringLiteral("Boletos"), std::move(boletos));
    return QString::fromUtf8(net::json::write(corpo));
}

QString RetornaProtocoloPDF(const QString& resposta)
{
    // Here "_dados" must be an object, while the consultation in baixa expects an array under the
    // same name. Text that does not fit raises an error, which processaTitulo logs.
    const net::json::Value v = net::json::read(resposta.toUtf8());
    const net::json::Value* dados = v.isObject() ? v.find(QStringLiteral("_dados")) : nullptr;
    if (!dados || !dados->isObject())
        throw core::ModuleError(
            QStringLiteral("Atenção boleto não processado! Objeto _dados não encontrado"));
    return (*dados)[QStringLiteral("protocolo")].text();
}

void DescartaBoletoPlugBoleto(ClientePlugBoleto& http, const TServicosPlugBoleto& servicos, const QString& id)
{
    net::json::Value lista = net::json::Value::array();
    lista.append(id);
    // The API comes first: if it refuses, the exception leaves the stored id in place and the
    // title can be tried again. The update goes by id, so it clears every title row that carries
    // it.
    ChamaPlugBoleto(http, "POST", servicos.DescartaServicoBoleto(), net::json::write(lista));
    auto q = NovaQuery(
        {
            "UPDATE NORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL",
            " WHERE ID_INTEGRACAO_PLUGBOLETO = :ID_INTEGRACAO_PLUGBOLETO",
        },
        { { "ID_INTEGRACAO_PLUGBOLETO", id } });
    q->ExecSQL();
}

void ExcluiTituloReceberBoleto(double titulo)
{
    auto q = NovaQuery({ "DELETE FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
                           " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER" },
        { { "SEQUENCIAL_TITULO_RECEBER", titulo } });
    q->ExecSQL();
}

void GravaTituloReceberBoleto(const TDadosBoleto& dados, bool substitui)
{
    // The new key is drawn before the insert because the later delete needs it to spare the new
    // row.
    auto sequencia = NovaQuery({ "SELECT NORVA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL FROM DUAL" });
    sequencia->Open();
    const double novo = sequencia->Fields(0)->AsFloat();
    auto insere = NovaQuery(
        {
            "INSERT INTO NORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
            "SEQUENCIAL_TITULO_RECEBER,",
            "       NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
            "JUSTIFICATIVA)",
            "VALUES (:ID_TITULO_RECEBER_BOLETO, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, :BOLETO_IMPRESSO, "
            "USER,",
            "        SYSDATE, :ORIGEM, :VALOR_BOLETO, :JUSTIFICATIVA)",
        },
        { { "ID_TITULO_RECEBER_BOLETO", novo }, { "SEQUENCIAL_TITULO_RECEBER", dados.sequencialTitulo },
            { "NOME_ARQUIVO", dados.nomeArquivo }, { "ORIGEM", dados.origem },
            { "VALOR_BOLETO", dados.valorBoleto }, { "JUSTIFICATIVA", dados.justificativa } });
    insere->ParamByName(QStringLiteral("BOLETO_IMPRESSO"))->SetAsBlob(dados.arquivoBoleto);
    db::Transaction transacao(insere->database());
    insere->ExecSQL();
    // With rows 5 and 6 stored for the title and 7 just inserted, rows 5 and 6 are deleted. Both
    // statements become final together at the commit; without the key test the new slip would go
    // too.
    if (substitui) {
        auto anteriores = NovaQuery(
            {
                "DELETE FROM NORVA_FIN.TITULO_RECEBER_BOLETO",
                " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
                "   AND ID_TITULO_RECEBER_BOLETO <> :ID_TITULO_RECEBER_BOLETO",
            },
            { { "SEQUENCIAL_TITULO_RECEBER", dados.sequencialTitulo },
                { "ID_TITULO_RECEBER_BOLETO", novo } });
        anteriores->ExecSQL();
    }
    transacao.commit();
}

void ProcessaBoletosPlugBoleto(ui::Component*, db::Dataset& titulos, const QString& origem,
    ui::RichEdit* painel, const QString& justificativa, const QString& tipoChamada)
{
    try {
        ProcessaBoletos(titulos, painel, origem, justificativa, tipoChamada).executa();
    } catch (const std::exception& e) {
        // Only the client's preparation can fail here; the titles handle their own failures.
        if (painel)
            AdicionaLinhaLogBoleto(painel, QString::fromUtf8(e.what()), ui::clRed);
    }
}
