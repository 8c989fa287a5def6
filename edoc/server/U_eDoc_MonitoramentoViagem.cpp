// The loads of the sent invoices reported to the services that follow them: the trip XML of the
// monitoring SOAP service (sent, or cancelled with the invoices), the trip-monitoring form of the
// REST providers and the traceability service. Each load's failure is its own red line.

#include <exception>
#include <functional>
#include <memory>

#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_EnvioIntegracoes.h"
#include "edoc/server/U_eDoc_RegrasIntegracoes.h"
#include "edoc/slips/U_EdocImpressaoBoleto.h"
#include "integrations/api/U_CieloCheckout.h"
#include "integrations/api/U_PlugBoleto.h"
#include "integrations/monitoring/EnvioViagemMonitoramento.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/services/U_SafeTrace.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {

// The loads of the selection's invoices with what decides their trip's send or cancellation.
QStringList colunasRomaneioMonitoramento(const char* tag, const char* utiliza)
{
    // The caller appends the FROM clause, which has to supply the alias RM; %2 is the expression
    // that says whether the load takes part, so the queries built from this list offer the same
    // column names to the loops below. A null SITUACAO counts as 'G', that is as pending, and a
    // null STATUS_MONITORAMENTO as 'P'. For a load with invoices in null, 'I' and 'I',
    // POSSUI_NOTA_PENDENTES is 1 and POSSUI_NOTA_APROVADAS is 2. DISTINCT folds the row that every
    // invoice of the load would otherwise repeat.
    return {
        QStringLiteral("SELECT /*PRG #%1*/ DISTINCT %2 UTILIZA_SISTEMA_MONITORAMENTO,")
            .arg(QString::fromLatin1(tag), QString::fromLatin1(utiliza)),
        QStringLiteral("       RM.SEQUENCIAL_ROMANEIO, NVL(RM.POSSUI_ROMANEIO_TRANSBORDO, 0) "
                       "POSSUI_ROMANEIO_TRANSBORDO,"),
        // The invoices of the load and of the loads transshipped into it.
        QStringLiteral("       (SELECT COUNT(1) FROM NORVA_VEN.ROMANEIO R2, NORVA_MAT.NOTA_SAIDA NS2"),
        QStringLiteral("         WHERE RM.SEQUENCIAL_ROMANEIO IN (R2.SEQUENCIAL_ROMANEIO, "
                       "R2.SEQUENCIAL_ROMANEIO_MESTRE)"),
        QStringLiteral("           AND NS2.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND NVL(NS2.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,"),
        QStringLiteral("       (SELECT COUNT(1) FROM NORVA_VEN.ROMANEIO R2, NORVA_MAT.NOTA_SAIDA NS2"),
        QStringLiteral("         WHERE RM.SEQUENCIAL_ROMANEIO IN (R2.SEQUENCIAL_ROMANEIO, "
                       "R2.SEQUENCIAL_ROMANEIO_MESTRE)"),
        QStringLiteral("           AND NS2.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND NS2.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,"),
        QStringLiteral(
            "       NVL(RM.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, RM.PROTOCOLO_ENVIO_MONI"),
    };
}

// A transshipped load (TRANSBORDO_CARGA 1) is reported under its master load.
QStringList romaneioMestre()
{
    // The query using these joins must already have NS. R is the invoice's own load and RM the one
    // reported: if load 20 is transshipped into load 10, DECODE gives 10, and together with the
    // DISTINCT of the columns an invoice of 10 and one of 20 yield a single row. These are inner
    // joins, so an invoice without a load drops out here.
    return {
        QStringLiteral("  JOIN NORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  JOIN NORVA_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO ="),
        QStringLiteral("       DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, R.SEQUENCIAL_ROMANEIO_MESTRE, "
                       "R.SEQUENCIAL_ROMANEIO)"),
    };
}

} // namespace

// The methods below reach the outside services through the callables of a TServicosEnvioNFe, so
// the loops hold no details of a service's call. The lambdas here also narrow what comes back:
// documents sent and received stay in locals and end with the call.
TServicosEnvioNFe ServicosEnvioNFePadrao()
{
    TServicosEnvioNFe s;
    // Calling checkout opens a session: one TCieloCheckout is created and the returned lambda
    // holds it by shared pointer, so later calls and copies of the session work on the same
    // object, which goes with the last of them. With captura true the order is captured, otherwise
    // its payment is just queried; the json text is dropped.
    s.checkout = [] {
        auto checkout = std::make_shared<TCieloCheckout>(nullptr);
        return TServicosEnvioNFe::SessaoCheckout([checkout](const QString& pedido, bool captura) {
            QString json;
            return captura ? checkout->CapturarTransacao(pedido, json)
                           : checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json);
        });
    };
    // Only protocolo and mensagem leave this call. The caller judges the outcome by protocolo, so
    // both references have to be passed on to the service unchanged.
    s.enviaViagem = [](double empresa, double romaneio, qint32& protocolo, QString& mensagem) {
        QString envio;
        QString retorno;
        EnviaViagemMonitoramento(envio, retorno, protocolo, empresa, romaneio, true, mensagem);
    };
    s.cancelaViagem
        = [](qint32 idViagem, const QString& romaneio, double empresa, qint32& protocolo, QString& mensagem) {
              QString retorno;
              CancelaViagemMonitoramento(
                  idViagem, romaneio, QString(), empresa, retorno, protocolo, true, mensagem);
          };
    // Nothing is returned, so a failure can reach enviarXMLSafeTrace only as an exception.
    s.safeTrace = [](double empresa, double romaneio) {
        QString texto;
        EnviaRomaneioSafeTrace(texto, true, empresa, romaneio);
    };
    // Runs the trip form by calling its own handlers, as if the clerk had opened it and pressed
    // the button. Company and load are set before FormShow and the click, which run on a form that
    // already knows them. The result is copied into Monitoramento before the unique pointer
    // destroys the form; an exception from a handler destroys it as well.
    s.monitoramento = [](ui::Component* dono, int empresa, double romaneio) {
        auto form = std::make_unique<TF_IntegracaoMonitoramentoViagens>(dono);
        form->vCodigoEmpresa = empresa;
        form->vSequencialRomaneio = romaneio;
        form->FormShow(form.get());
        form->btn_EnviaClick(&form->btn_Envia);
        return TServicosEnvioNFe::Monitoramento { form->vViagemFaturada, form->memoRetorno.Text() };
    };
    s.incluiBoletos = [](db::Dataset& titulos, db::Dataset& observacoes, ui::RichEdit* log) {
        IncluiBoletosPlugBoleto(nullptr, titulos, observacoes, log);
    };
    s.processaBoletos = [](ui::Component* form, db::Dataset& titulos, ui::RichEdit* log) {
        ProcessaBoletosPlugBoleto(
            form, titulos, QStringLiteral("GESTAO_VENDAS"), log, QString(), QStringLiteral("E-DOC"));
    };
    // The slip form belongs to the caller; this lambda and the next one just borrow it for the
    // call.
    s.geraBoletos = [](TF_eDocImpressaoBoleto& boleto, TOperacaoBoleto operacao) {
        return boleto.GerenciarGeracaoBoleto(operacao, true, false, false);
    };
    s.visualizaBoleto = [](TF_eDocImpressaoBoleto& boleto, double titulo) {
        return boleto.ImprimeBoletoGerado(titulo, true);
    };
    // ValePallet is dereferenced here, so the form must have it created before a preview is asked
    // for.
    s.previewValePallet = [](TF_eDoc& form) {
        form.previewDocumento(*form.ValePallet, form.Q_ValePallet, QStringLiteral("ppValePallet"));
    };
    return s;
}

// Only names and texts are set here; the method that walks a query opens it, so this has to run
// before any of them. The ids are not parameters: they are read from NORVA.CLAUSULA_IN when the
// query opens, key 1 holding invoices and key 14 holding loads, and rows missing there simply give
// no loads.
void TIntegracoesEnvioNFe::montaMonitoramento()
{
    Q_RomaneioEnvioXMLMonitoramento.SetName(QStringLiteral("Q_RomaneioEnvioXMLMonitoramento"));
    // Whether the load is monitored comes from its carrier. The carrier is joined with LEFT JOIN,
    // so a load without one still returns a row, with 0, and viagensMonitoramento passes over it.
    QStringList xml = colunasRomaneioMonitoramento("3081", "NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0)");
    xml << QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF")
        << QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA")
        << romaneioMestre()
        << QStringLiteral("  LEFT JOIN NORVA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = RM.ID_TRANSPORTADORA")
        << QStringLiteral(
               " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)");
    Q_RomaneioEnvioXMLMonitoramento.SQL().Assign(xml);

    // The loads of key 14 whose company's trips go through the trip-monitoring form.
    Q_RomaneioEnvioMonitoramentoViagem.SetName(QStringLiteral("Q_RomaneioEnvioMonitoramentoViagem"));
    // This query starts from the loads instead of the invoices, so there is no NS for
    // romaneioMestre() to join on and the same master-load rule is written out again. A change to
    // that rule has to be made in both places. The flag comes from the company's parameters here,
    // not from the carrier.
    QStringList viagem = colunasRomaneioMonitoramento("3082", "NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0)");
    viagem << QStringLiteral("  FROM NORVA_VEN.ROMANEIO R")
           << QStringLiteral("  JOIN NORVA_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO =")
           << QStringLiteral("       DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, R.SEQUENCIAL_ROMANEIO_MESTRE, "
                             "R.SEQUENCIAL_ROMANEIO)")
           << QStringLiteral("  JOIN NORVA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = RM.CODIGO_EMPRESA")
           << QStringLiteral(" WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C "
                             "WHERE C.CHAVE = 14)")
           << QStringLiteral("   AND PV.UTILIZA_MONITORAMENTO_VIAGEM = 1")
           << QStringLiteral("   AND PV.LAYOUT_INTEGRACAO IN ('T', 'A')");
    Q_RomaneioEnvioMonitoramentoViagem.SQL().Assign(viagem);

    Q_RomaneioXMLSafeTrace.SetName(QStringLiteral("Q_RomaneioXMLSafeTrace"));
    // The load taken is the invoice's own, not its master. One invoice in 'I' whose customer has
    // ATIVO_SAFE_TRACE 1 is enough to bring the load in, and DISTINCT keeps it to one row however
    // many such invoices it has.
    Q_RomaneioXMLSafeTrace.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3083*/ DISTINCT NS.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral("  JOIN NORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA"),
        QStringLiteral("  JOIN NORVA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = NS.ID_ENTIDADE"),
        QStringLiteral(
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)"),
        QStringLiteral("   AND NS.SITUACAO = 'I'"),
        QStringLiteral("   AND NVL(CL.ATIVO_SAFE_TRACE, 0) = 1"),
        QStringLiteral("   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"),
    });
}

// Shared walk of the send and of the cancellation: trata decides whether a load's status calls for
// the action, executa performs it, and falha opens the red line of a load that failed. After a
// failure the walk goes on to the next load.
void TIntegracoesEnvioNFe::viagensMonitoramento(const std::function<bool(db::Query&)>& trata,
    const std::function<void(db::Query&, const QString&)>& executa, const QString& falha)
{
    db::Query& q = Q_RomaneioEnvioXMLMonitoramento;
    // Closing first makes Open run the query again, so statuses and invoice counts changed since
    // the last walk are seen.
    q.Close();
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // The tests run from left to right, so trata is asked only about a monitored load with no
        // pending invoice. A load with 5 invoices of which 1 is still 'G' waits for a later run.
        if (q.FieldByName(QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))->AsInteger() != 1
            || q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0 || !trata(q))
            continue;
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            executa(q, romaneio);
        } catch (const ui::Abort&) {
            // Caught ahead of std::exception so that an abort ends the whole walk instead of
            // becoming one load's red line. The query is then left open, and the Close at the
            // start of the next walk deals with that.
            throw;
        } catch (const std::exception& e) {
            AdicionaLinhaLog(&f.RichProgresso,
                falha + romaneio + QStringLiteral(". Erro: ") + TConexaoManager::textoErro(e), ui::clRed);
        }
    }
    q.Close();
}

// The protocol number is the verdict: above zero is success, while zero, a negative number or the
// callers' starting value of -1 is an error whose text is mensagem.
void TIntegracoesEnvioNFe::logResultadoViagem(
    qint32 protocolo, const QString& mensagem, const QString& sucesso)
{
    if (protocolo <= 0) {
        AdicionaLinhaLog(&f.RichProgresso, QStringLiteral("Erro: ") + mensagem, ui::clRed);
        return;
    }
    AdicionaLinhaLog(&f.RichProgresso, sucesso, ui::clGreen);
    AdicionaLinhaLog(&f.RichProgresso, mensagem, ui::clGreen);
}

// Takes the loads whose status is 'P', which through the NVL of the query includes those that have
// no status yet. The company is read once, before the walk, and used for every load in it.
void TIntegracoesEnvioNFe::enviarXMLViagemMonitoramento()
{
    const double empresa = f.empresaDocumento();
    viagensMonitoramento(
        [](db::Query& q) {
            // Trimmed because a value padded with blanks would not equal "P".
            return q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString().trimmed() == u"P";
        },
        [this, empresa](db::Query& q, const QString& romaneio) {
            AdicionaLinhaLog(&f.RichProgresso, QStringLiteral(" "), ui::clBlack);
            AdicionaLinhaLog(&f.RichProgresso,
                QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + romaneio, ui::clBlack);
            // Starts as a failure: if the service returns without setting a protocol,
            // logResultadoViagem reports an error.
            qint32 protocolo = -1;
            QString mensagem;
            servicos.enviaViagem(empresa, q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat(),
                protocolo, mensagem);
            logResultadoViagem(protocolo, mensagem, QStringLiteral("Envio do XML Concluído!"));
        },
        QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: "));
}

// The reverse of the send: it acts on loads with status 'A' or 'M' once none of their invoices is
// approved any more.
void TIntegracoesEnvioNFe::cancelarXMLViagemMonitoramento()
{
    const double empresa = f.empresaDocumento();
    viagensMonitoramento(
        [](db::Query& q) {
            const QString status
                = q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString().trimmed();
            // With three invoices, two cancelled and one still 'I', POSSUI_NOTA_APROVADAS is 1 and
            // the trip stays. When the third leaves 'I' without becoming pending, the count is 0
            // and the trip is cancelled.
            return (status == u"A" || status == u"M")
                && q.FieldByName(QStringLiteral("POSSUI_NOTA_APROVADAS"))->AsInteger() <= 0;
        },
        [this, empresa](db::Query& q, const QString& romaneio) {
            AdicionaLinhaLog(&f.RichProgresso, QString(), ui::clBlack);
            AdicionaLinhaLog(&f.RichProgresso,
                QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), ui::clBlack);
            qint32 protocolo = -1;
            QString mensagem;
            // The trip is identified by the protocol stored on the load, PROTOCOLO_ENVIO_MONI; the
            // local protocolo receives the answer to the cancellation itself.
            servicos.cancelaViagem(q.FieldByName(QStringLiteral("PROTOCOLO_ENVIO_MONI"))->AsInteger(),
                romaneio, empresa, protocolo, mensagem);
            logResultadoViagem(
                protocolo, mensagem, QStringLiteral("Integração Viagem Cancelada! ") + mensagem);
        },
        // A cancellation that failed says so, not that a send failed.
        QStringLiteral("Falha ao cancelar a Integração da Viagem Monitoramento do Romaneio: "));
}

// Has a loop of its own because the rules differ from viagensMonitoramento: the status is read by
// statusMonitoramentoEnvia, which can reject it, and the outcome is a flag instead of a protocol.
// With no loads it returns before writing the opening line, so the log stays untouched.
void TIntegracoesEnvioNFe::integrarMonitoramentoViagem()
{
    db::Query& q = Q_RomaneioEnvioMonitoramentoViagem;
    q.Close();
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    f.exibirLog(QStringLiteral("Iniciando Integração"), ui::clBlack);
    const int empresa = static_cast<int>(f.empresaDocumento());
    for (; !q.Eof(); q.Next()) {
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            // This continue leaves the try block normally and q.Next() still runs, so a skipped
            // load writes nothing to the log.
            if (q.FieldByName(QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"))->AsInteger() != 1
                || q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0)
                continue;
            // The answer has three cases: no value means an unreadable status and becomes this
            // load's red line, false means nothing to send, and true means the form is run.
            const QString status = q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString();
            const std::optional<bool> envia = statusMonitoramentoEnvia(status);
            // A status that is neither "P" nor a number is this load's failure, not the send's.
            if (!envia)
                throw core::ModuleError(
                    QStringLiteral("'%1' não é um status de monitoramento válido").arg(status.trimmed()));
            if (!*envia)
                continue;
            f.exibirLog(QStringLiteral(" "), ui::clBlack);
            const TServicosEnvioNFe::Monitoramento envio = servicos.monitoramento(
                &f, empresa, q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
            // A refusal by the provider arrives here as faturada false with its text in retorno;
            // the catch below is for exceptions.
            if (envio.faturada) {
                f.exibirLog(QStringLiteral("Envio da Integração Concluída!"), ui::clGreen);
                f.exibirLog(envio.retorno, ui::clGreen);
            } else {
                f.exibirLog(QStringLiteral("Erro: ") + envio.retorno, ui::clRed);
            }
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            f.exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ")
                    + romaneio + QStringLiteral(". Erro: ") + TConexaoManager::textoErro(e),
                ui::clRed);
        }
    }
    q.Close();
}

// There is no status to test and no protocol to judge: the query has already chosen the loads, and
// a call that returns without an exception is logged as done.
void TIntegracoesEnvioNFe::enviarXMLSafeTrace()
{
    db::Query& q = Q_RomaneioXMLSafeTrace;
    q.Close();
    q.Open();
    const double empresa = f.empresaDocumento();
    for (; !q.Eof(); q.Next()) {
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        try {
            AdicionaLinhaLogSafeTrace(&f.RichProgresso, QStringLiteral(" "), ui::clBlack);
            AdicionaLinhaLogSafeTrace(&f.RichProgresso,
                QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") + romaneio,
                ui::clBlack);
            servicos.safeTrace(empresa, q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
            AdicionaLinhaLogSafeTrace(
                &f.RichProgresso, QStringLiteral("Envio do XML Concluído!"), ui::clGreen);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // Told, so that the clerk knows the load was not traced; the next load follows.
            AdicionaLinhaLogSafeTrace(&f.RichProgresso,
                QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: ") + romaneio
                    + QStringLiteral(". Erro: ") + TConexaoManager::textoErro(e),
                ui::clRed);
        }
    }
    q.Close();
}

void TIntegracoesEnvioNFe::BtnMonitoramentoClick(ui::Component*)
{
    // The handler can also be called from code, without a click, so the disabled state is tested
    // here too.
    if (!f.BtnMonitoramento.Enabled())
        return;
    if (ui::MessageDlg(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"),
            ui::mtConfirmation, ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    // The selection is taken before the send, because the send's query finds its loads through the
    // selected invoices.
    f.selecionarNFe();
    enviarXMLViagemMonitoramento();
}
