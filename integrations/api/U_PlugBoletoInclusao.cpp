/*
 * Sends a title query's slips to the bank-slip API one at a time and records what came back. The
 * entry function checks the certificate, builds one JSON list for the whole query and passes it to
 * a class that walks the list and the rows side by side. For a title still without a slip it posts
 * the slip, stores the returned id and writes the log. Messages gather in two lists and are
 * reported after the last title. The dataset's current row is shared state: key, number and
 * account are read from it, so it must stay on the title until its log is written.
 */
#include "frame/U_NORVA.h"
#include "integrations/api/U_FMXUtils.h"
#include "integrations/api/U_PlugBoleto.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// What one title's inclusion leaves for the log and the clerk.
struct Inclusao {
    QString envio;
    QString retorno;
    QString mensagem;
    QString resultado;
};

class IncluiBoletos {
private:
    db::Dataset& m_titulos;
    // May be null; relata and recusado then use an exception or a dialog instead of log lines.
    ui::RichEdit* m_painel;
    std::unique_ptr<ClientePlugBoleto> m_http;
    TServicosPlugBoleto m_servicos;
    QStringList m_erros;
    QStringList m_sucessos;

public:
    IncluiBoletos(db::Dataset& titulos, ui::RichEdit* painel)
        : m_titulos(titulos)
        , m_painel(painel)
        , m_http(CriaHTTPPlugBoleto(titulos))
    {
    }

    // The environment is the first title's.
    void executa(const net::json::Value& boletos)
    {
        // Building the list has moved the cursor, so the walk starts again from the first row.
        // Entry i belongs to row i: both advance together even when a title is skipped, and the
        // query's order must not change in between.
        m_titulos.First();
        DefineAmbientePlugBoleto(m_titulos, m_servicos);
        for (qsizetype i = 0; i < boletos.size() && !m_titulos.Eof(); ++i) {
            incluiTitulo(boletos.at(i));
            // Pending window events run here, so their handlers may execute between two titles
            // while the cursor is in use.
            ui::application().ProcessMessages();
            m_titulos.Next();
        }
        relata();
    }

private:
    double titulo() const
    {
        return m_titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat();
    }
    QString nossoNumero() const
    {
        return m_titulos.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO"))->AsString();
    }

    // A slip the API still knows is left alone; one it no longer knows is cleared and sent again.
    bool jaIncluido()
    {
        const QString id
            = m_titulos.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"))->AsString().trimmed();
        // A stored id made only of blanks counts as none, because the text was trimmed.
        if (id.isEmpty())
            return false;
        if (!ConsultaSituacaoBoleto(*m_http, m_servicos, m_titulos).id_integracao.isEmpty())
            return true;
        // The id is cleared before the new attempt, so the title does not keep the dead id if
        // sending fails.
        GravaIntegracaoTitulo(QString(), titulo(), QString());
        return false;
    }

    void incluiTitulo(const net::json::Value& boleto)
    {
        if (jaIncluido())
            return;
        Inclusao r;
        r.envio = TFMXUtils::ReplaceHexToString(QLatin1Char('[')
            + QString::fromUtf8(
                net::json::write(boleto, net::json::Layout::Compact, net::json::Escape::Ascii))
            + QLatin1Char(']'));
        try {
            const RespostaPlugBoleto resposta
                = ChamaPlugBoleto(*m_http, "POST", m_servicos.IncluiServicoBoleto(), r.envio.toUtf8());
            r.retorno = TFMXUtils::ReplaceHexToString(resposta.texto);
            leResposta(r);
        } catch (const net::Error& e) {
            // Only an HTTP refusal belongs to this title alone. Any other network error is logged
            // here and rethrown, which ends the run, because the log call after the try is not
            // reached. The rethrow is not caught by the sibling handler below, so the title is
            // logged once.
            if (e.kind() != net::Error::Kind::HttpStatus) {
                r.resultado = QStringLiteral("Erro");
                r.mensagem = e.text();
                GravaLogPlugBoleto(r.envio, r.retorno, r.mensagem, r.resultado, titulo());
                throw;
            }
            recusado(e, r);
        } catch (const std::exception& e) {
            GravaLogPlugBoleto(
                r.envio, r.retorno, QString::fromUtf8(e.what()), QStringLiteral("Erro"), titulo());
            throw;
        }
        GravaLogPlugBoleto(r.envio, r.retorno, r.mensagem, r.resultado, titulo());
    }

    void gravaId(const QString& id)
    {
        // The remittance type is looked up from the account on the current row and stored together
        // with the id.
        const double conta = m_titulos.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT"))->AsFloat();
        GravaIntegracaoTitulo(id, titulo(), BuscaTipoRemessa(conta));
    }

    void leResposta(Inclusao& r)
    {
        net::json::read(r.retorno.toUtf8()); // a reply that is no JSON stops the inclusion
        if (RetornaStatusInclusaoBoleto(r.retorno) == u"ERRO") {
            // A failed slip keeps the API's id, so that the PDF processing can discard it.
            const QString id = RetornaIdIntegracaoFalha(r.retorno);
            if (!id.isEmpty())
                gravaId(id);
            else
                m_erros << QStringLiteral("Ocorreu um erro:") + RetornaErrosFalha(r.retorno);
            r.resultado = QStringLiteral("Erro");
            r.mensagem = RetornaErrosFalha(r.retorno);
            return;
        }
        const QString frase = QStringLiteral("Boleto com título nosso número ") + nossoNumero()
            + QStringLiteral(" foi incluído.");
        m_sucessos << frase;
        gravaId(RetornaIdIntegracaoSucesso(r.retorno));
        r.resultado = QStringLiteral("Sucesso");
        r.mensagem = frase;
    }

    void recusado(const net::Error& e, Inclusao& r)
    {
        r.retorno = TFMXUtils::ReplaceHexToString(QString::fromUtf8(e.body()));
        r.resultado = QStringLiteral("Erro");
        r.mensagem = e.text();
        // Without a panel the clerk gets a dialog at once and m_erros is not touched, so such a
        // refusal does not make relata raise. With a panel one refusal adds two entries, shown as
        // two lines.
        const QString numero = nossoNumero();
        QString causa;
        if (e.status() == 400)
            causa = QStringLiteral(
                "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
                "Convenio Número. Campos Obrigatórios.");
        else if (e.status() == 403)
            causa = QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        else
            causa = e.text(); // any other refusal is reported too, not only logged
        if (m_painel) {
            m_erros << QStringLiteral("Boleto com título nosso número ") + numero
                    + QStringLiteral(" não foi incluído. ")
                    << (e.status() == 400 ? causa + QLatin1Char(' ') : causa);
        } else {
            ui::MessageDlg(QStringLiteral(" Boleto ") + numero + QStringLiteral(" não Gerado, ") + causa,
                ui::mtWarning, ui::mbOK);
        }
    }

    void relata()
    {
        if (m_painel) {
            if (!m_erros.isEmpty())
                AdicionaLinhaLogBoleto(m_painel, m_erros.join(QLatin1Char('\n')), ui::clRed);
            if (!m_sucessos.isEmpty())
                AdicionaLinhaLogBoleto(m_painel, m_sucessos.join(QLatin1Char('\n')), ui::clGreen);
        } else if (!m_erros.isEmpty()) {
            // Without a panel the successes appear only in the per-title log.
            throw core::ModuleError(m_erros.join(QLatin1Char('\n')));
        }
    }
};

} // namespace

void IncluiBoletosPlugBoleto(
    ui::Component*, db::Dataset& titulos, db::Dataset& cobranca, ui::RichEdit* painel)
{
    // An expired certificate has to stop the run before a client is created or a slip is built.
    VerificaCertificadoBoleto(titulos);
    IncluiBoletos inclusao(titulos, painel);
    const QString lista = TFMXUtils::ReplaceHexToString(MontaJSONListaBoletos(titulos, cobranca));
    inclusao.executa(net::json::read(lista.toUtf8()));
}
