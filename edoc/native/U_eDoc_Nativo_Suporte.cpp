// The NF-e tab's support operations of the in-process form: the closed slaughter apuração of a
// cattle purchase order, the company look-ups of a note and of a coupon, the hand-off of the sent
// loads to trip monitoring and the slip datasets' reopening and closing.

#include <exception>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

// A row whose column is null counts as permitted, because NVL turns it into 1; a stored 0 gives
// false.
bool TF_eDoc_Nativo::verificaPermiteContingenciaFSDA(double codigo_empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #2108*/ NVL(PV.PERMITE_CONTIGENCIA_FSDA, 1) PERMITE",
                           "  FROM NORVA_VEN.PARAMETROS PV", " WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigo_empresa } });
    q->Open();
    // A company without a row has not permitted it.
    return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

bool TF_eDoc_Nativo::verificaApuracaoAbateFechada(int id_ordem_compra_gado)
{
    return verificarApuracaoAbateFechada(id_ordem_compra_gado);
}

double TF_eDoc_Nativo::retornaEmpresaNotaFiscal(double id_nota_fiscal)
{
    return buscarEmpresaNotaFiscal(id_nota_fiscal);
}

double TF_eDoc_Nativo::retornaEmpresaCupom(double id_cupom)
{
    return buscarEmpresaCupom(id_cupom);
}

// Only sets the text of the query; enviarMonitoramentoViagem opens it. The loads come from the key
// 14 list. For a transshipment load the number returned is that of its master, while the note
// counts stay its own: load 50 with master 40 is returned as 40 with the notes of 50. A note
// without a situation counts as pending, and a load without a monitoring status as "P".
void TF_eDoc_Nativo::montaMonitoramentoViagem()
{
    Q_RomaneioEnvioMonitoramentoViagem.SetName(QStringLiteral("Q_RomaneioEnvioMonitoramentoViagem"));
    Q_RomaneioEnvioMonitoramentoViagem.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2751*/ PV.UTILIZA_MONITORAMENTO_VIAGEM,"),
        QStringLiteral("       DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, R.SEQUENCIAL_ROMANEIO_MESTRE,"),
        QStringLiteral("              R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,"),
        QStringLiteral("       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,"),
        QStringLiteral("       (SELECT COUNT(1) FROM NORVA_VEN.NOTA_SAIDA NS"),
        QStringLiteral("         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND NVL(NS.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,"),
        QStringLiteral("       (SELECT COUNT(1) FROM NORVA_VEN.NOTA_SAIDA NS"),
        QStringLiteral("         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"),
        QStringLiteral("           AND NS.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,"),
        QStringLiteral("       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO"),
        QStringLiteral("  FROM NORVA_VEN.ROMANEIO R, NORVA_VEN.PARAMETROS PV"),
        QStringLiteral(
            " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 14)"),
        QStringLiteral("   AND PV.CODIGO_EMPRESA = R.CODIGO_EMPRESA"),
        QStringLiteral("   AND PV.UTILIZA_MONITORAMENTO_VIAGEM = 1"),
        QStringLiteral("   AND PV.LAYOUT_INTEGRACAO IN ('T', 'A')"),
    });
}

// One slot shared by all instances of the form, created on first use. It is returned by reference
// so that InstalaEnvioMonitoramentoViagem can assign the sending function, which keeps this form
// from depending on the monitoring form.
TF_eDoc_Nativo::EnvioMonitoramentoViagem& TF_eDoc_Nativo::envioMonitoramentoViagem()
{
    static EnvioMonitoramentoViagem envio;
    return envio;
}

TF_eDoc_Nativo::TEnvioMonitoramento TF_eDoc_Nativo::enviarRomaneioMonitoramento(
    int codigo_empresa, double sequencial_romaneio)
{
    const EnvioMonitoramentoViagem& envio = envioMonitoramentoViagem();
    // The slot is empty until a function is installed. When called from enviarMonitoramentoViagem,
    // this error is caught and logged for the load in hand.
    if (!envio)
        throw core::ModuleError(
            QStringLiteral("A integração de monitoramento de viagens não está disponível."));
    return envio(this, codigo_empresa, sequencial_romaneio);
}

void TF_eDoc_Nativo::enviarMonitoramentoViagem()
{
    db::Query& q = Q_RomaneioEnvioMonitoramentoViagem;
    // Closed first so that the rows are read again from the present key 14 list.
    q.Close();
    q.Open();
    if (q.IsEmpty())
        return;
    exibirLog(QStringLiteral("Iniciando Integração"), ui::clBlack);
    // The same company, that of the document, goes with each load of the run.
    const int empresa = static_cast<int>(empresaDocumento());
    for (q.First(); !q.Eof(); q.Next()) {
        const QString romaneio = q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        // The try is inside the loop, so a load that fails is logged and the next one is still
        // sent.
        try {
            // A single pending note holds the whole load back; it is passed over without a
            // message.
            if (q.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() != 1
                || q.FieldByName(QStringLiteral("POSSUI_NOTA_PENDENTES"))->AsInteger() > 0)
                continue;
            // "P" or a number; a word that is neither is this load's failure, not the run's.
            const QString status
                = q.FieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->AsString().trimmed();
            // toInt gives 0 when the text is no number, so the flag is what tells "0" from a word.
            bool numero = false;
            const int valor = status.toInt(&numero);
            if (status != u"P" && !numero)
                throw core::ModuleError(
                    QStringLiteral("'%1' não é um status de monitoramento válido").arg(status));
            // "P" and "0" are sent. A status such as "2" is skipped quietly, and a word such as
            // "X" has already been thrown above.
            if (status != u"P" && valor != 0)
                continue;
            exibirLog(QString(), ui::clBlack);
            const TEnvioMonitoramento envio = enviarRomaneioMonitoramento(
                empresa, q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
            // A send that was answered but not billed is no exception: its reply is shown in red
            // and the run goes on.
            if (envio.faturada) {
                exibirLog(QStringLiteral("Envio da Integração Concluída!"), ui::clGreen);
                exibirLog(envio.retorno, ui::clGreen);
            } else {
                exibirLog(QStringLiteral("Erro: ") + envio.retorno, ui::clRed);
            }
        } catch (const ui::Abort&) {
            // Unlike other errors, an abort ends the run and leaves the remaining loads unsent.
            throw;
        } catch (const std::exception& e) {
            exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ")
                    + romaneio + QStringLiteral(". Erro: ") + TConexaoManager::textoErro(e),
                ui::clRed);
        }
    }
}

// Needs a row with the use flag at 1 and the layout exactly "T"; a null flag counts as 0. This is
// narrower than the load query, which also takes layout "A", so a send by a company with "A" does
// not get as far as that query.
bool TF_eDoc_Nativo::utilizaMonitoramentoViagemTrafegus(double codigo_empresa)
{
    auto q = NovaQuery({ "SELECT /*PRG #2752*/ NVL(PV.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA,",
                           "       PV.LAYOUT_INTEGRACAO", "  FROM NORVA_VEN.PARAMETROS PV",
                           " WHERE PV.CODIGO_EMPRESA = :CODIGO_EMPRESA" },
        { { "CODIGO_EMPRESA", codigo_empresa } });
    q->Open();
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("UTILIZA"))->AsInteger() == 1
        && q->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() == u"T";
}

// Fills the key 14 list with the loads of the sent notes, then has enviarMonitoramentoViagem read
// it. The key 1 list of the send must therefore still be in place when this is called.
void TF_eDoc_Nativo::integrarMonitoramentoViagemEnvio()
{
    if (!Q_NFe.Active() || Q_NFe.IsEmpty() || !utilizaMonitoramentoViagemTrafegus(empresaDocumento()))
        return;
    {
        // The block ends the transaction before the loads are sent, so it is not held open during
        // the integration. Clearing key 14 first keeps loads of an earlier run out of the list.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        LimpaClausulaIn(14);
        // The loads of the notes the send took (key 1), each once.
        NovaQuery(
            { "INSERT /*PRG #2753*/ INTO NORVA.CLAUSULA_IN (CHAVE, NUMERO)",
                "SELECT DISTINCT 14, NS.SEQUENCIAL_ROMANEIO", "  FROM NORVA_MAT.NOTA_SAIDA NS",
                " WHERE NS.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 1)",
                "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL" })
            ->ExecSQL();
        transacao.commit();
    }
    // The guard empties the list when the method ends, also if the sending throws or aborts. It
    // needs its name, since an unnamed temporary would run at once.
    const core::ScopeExit limpa([] { LimpaClausulaIn(14); });
    enviarMonitoramentoViagem();
}

// Puts back the query text kept in FSQLPlugBoleto and drops the filter, so changes made to either
// since then no longer affect the rows.
void TF_eDoc_Nativo::reabrirParametrosPlugBoleto()
{
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SetFiltered(false);
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.Open();
}

void TF_eDoc_Nativo::fecharConsultasPlugBoleto()
{
    for (db::Query* q : { &Q_SolicitaPlugBoleto, &Q_ParametrosPlugBoleto, &Q_NotasPlugBoleto,
             &Q_NotaSaidaPlugBoleto, &Q_Obs_Bancos })
        q->Close();
    // Closing does not turn the filter off, so it is done here to keep it from hiding rows at the
    // next opening.
    Q_ParametrosPlugBoleto.SetFiltered(false);
}
