// The cargo-insurance endorsement of the CT-e: each CT-e of a selection endorsed at its insurer (a
// cancelled one has its endorsement cancelled), the cancellations still pending retried, and the
// insurer's answer stored on the CT-e's insurance rows, on its trip orders' insurances and on the
// endorsements of the manifests that carry it.

#include <exception>
#include <vector>

#include <QDate>
#include <QVariant>

#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

// The same key under which selecionaMarcados stores the ticked documents, so clearing it here also
// discards that selection.
constexpr int kChaveSelecao = 1;

// The endorsement's date and time as "DD/MM/YYYY HH24:MI:SS": the insurer's when it gives a date
// (a date in ISO form is turned round), else the database server's clock.
QString dataAverbacao(const TXMLAverbacao& retorno)
{
    // The result must fit the mask DD/MM/YYYY HH24:MI:SS used by TO_DATE in gravaRetornoAverbacao.
    // "2024-03-05" with "10:20:30" becomes "05/03/2024 10:20:30"; a date that doesn't parse as
    // ISO, such as "05/03/2024", is passed on as it came. The insurer's time is used only along
    // with its date: without a date, both come from the server.
    const QString data = retorno.DataAverbacao.trimmed();
    if (data.isEmpty())
        return RetornaDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDate iso = QDate::fromString(data, Qt::ISODate);
    return (iso.isValid() ? iso.toString(QStringLiteral("dd/MM/yyyy")) : data) + u' '
        + retorno.HoraAverbacao.trimmed();
}

void exigeLinhas(const db::Query& q, const QString& texto)
{
    // Turns an update that matched nothing into an error. In gravaRetornoAverbacao it is called
    // before the commit, so a missing row keeps the whole change from being committed.
    if (q.RowsAffected() < 1)
        throw core::ModuleError(texto);
}

std::vector<double> idsDe(db::Query& q)
{
    // Copies the ids out so that they survive the query being closed or reopened with other rows.
    // The walk leaves the query at its end, so whoever reads it next has to go back to the first
    // row, as averbarSeguroCTe does.
    std::vector<double> ids;
    for (q.First(); !q.Eof(); q.Next())
        ids.push_back(q.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    return ids;
}

} // namespace

// Prepares the texts and parameter types of three queries used again and again, and binds the
// manual button. It has to run before the first endorsement, since gravaRetornoAverbacao fills the
// insert and delete queries without setting their text.
void TF_eDoc::montaAverbacaoSeguro()
{
    // The cancelled CT-e whose first insurance by the issuer (responsible party 4) is still
    // pending after an endorsement, while its insurer retries them and the emission is recent enough.
    Q_CtePendenteAverbacaoSeguro.SetName(QStringLiteral("Q_CtePendenteAverbacaoSeguro"));
    // If a CT-e has insurances 10 and 12 with responsible party 4, only row 10 decides whether it
    // is pending. The stored reply tells a failed cancellation from a first endorsement that never
    // succeeded, as a failure changes just the status. The limit counts calendar days: with
    // NUMERO_DIA_ENVIO 5, an emission on the 1st is taken up to the 6th, whatever the hour. A null
    // limit excludes the CT-e.
    Q_CtePendenteAverbacaoSeguro.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2781*/ C.ID_CTE"),
        QStringLiteral("  FROM NORVA_FIS.CTE C"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_SEGURO CS ON CS.ID_CTE = C.ID_CTE"),
        QStringLiteral("  JOIN NORVA_FIS.SEGURADORA S ON S.ID_SEGURADORA = CS.ID_SEGURADORA"),
        QStringLiteral(" WHERE C.SITUACAO = 'C'"),
        QStringLiteral("   AND CS.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO)"),
        QStringLiteral("                             FROM NORVA_FIS.CTE_SEGURO S2"),
        QStringLiteral("                            WHERE S2.ID_CTE = C.ID_CTE"),
        QStringLiteral("                              AND S2.RESPONSAVEL_SEGURO = 4)"),
        QStringLiteral("   AND CS.SITUACAO_AVERBACAO = 'P'"),
        QStringLiteral("   AND CS.XML_RETORNO_AVERBACAO IS NOT NULL"),
        QStringLiteral("   AND S.BO_ENVIAR_AVERBACAO_PENDENTE = 1"),
        QStringLiteral("   AND TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO) <= S.NUMERO_DIA_ENVIO"),
        QStringLiteral(" ORDER BY C.ID_CTE"),
    });
    Q_insereAverbacao.SetName(QStringLiteral("Q_insereAverbacao"));
    Q_insereAverbacao.SQL().Assign({
        QStringLiteral("INSERT /*PRG #2786*/ INTO NORVA_FIS.MDFE_SEGURO_AVERBACAO"),
        QStringLiteral("       (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO)"),
        QStringLiteral(
            "VALUES (NORVA_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, :NUMERO_AVERBACAO)"),
    });
    Q_insereAverbacao.ParamByName(QStringLiteral("ID_MDFE_SEGURO"))->SetDataType(db::ParamType::Float);
    Q_insereAverbacao.ParamByName(QStringLiteral("NUMERO_AVERBACAO"))->SetDataType(db::ParamType::String);
    Q_ExcluiAverbacao.SetName(QStringLiteral("Q_ExcluiAverbacao"));
    Q_ExcluiAverbacao.SQL().Assign({
        QStringLiteral("DELETE /*PRG #2788*/ FROM NORVA_FIS.MDFE_SEGURO_AVERBACAO"),
        QStringLiteral(" WHERE ID_MDFE_SEGURO_AVERBACAO = :ID_MDFE_SEGURO_AVERBACAO"),
    });
    Q_ExcluiAverbacao.ParamByName(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO"))
        ->SetDataType(db::ParamType::Float);

    btnAverbarSeguroManual.OnClick = ui::bind(this, &TF_eDoc::btnAverbarSeguroClick);
}

void TF_eDoc::btnAverbarSeguroClick(ui::Component*)
{
    // Without control of the process nothing is sent: the clerk is told and Abort ends the action.
    if (FSemControle) {
        ui::MessageDlg(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! "
                                      "Processo sem Controle."),
            ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    }
    try {
        RichProgresso.Clear();
        exibirLog(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."), ui::clBlack);
        gerenciaAverbacaoSeguro(*selecionarCTe(), false);
    } catch (const ui::Abort&) {
        // Abort is caught ahead of the general handler and passed on, so that a deliberate stop
        // isn't logged as an error.
        throw;
    } catch (const std::exception& e) {
        // No box: the run reports in the log panel, a failure to read the selection too.
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Endorses the given selection, then the pending cancellations, then sets the list's marks again.
// The ids are read outside the try, so a failure there goes to the caller, while later failures
// are logged here. An error on one CT-e ends the run: the ones after it aren't sent and the
// pending ones aren't fetched.
void TF_eDoc::gerenciaAverbacaoSeguro(db::Query& selecao, bool atualizaStatus)
{
    // The selection as the clerk made it, given back when no cancellation is pending.
    const std::vector<double> selecionados = idsDe(selecao);
    try {
        if (atualizaStatus && !selecao.IsEmpty())
            atualizarStatusCTe();
        // The selection must be finished before the pending ones are fetched, because
        // selecionarCTeAverbacaoPendente empties key 1 and reopens Q_CTeSelecionado.
        averbarSeguroCTe(selecao);
        db::Query& pendentes = *selecionarCTeAverbacaoPendente();
        averbarSeguroCTe(pendentes);
        // When there were pending cancellations, key 1 and Q_CTeSelecionado still hold them, and
        // the marks follow those rows. When there were none, the clerk's ids are put back first.
        if (pendentes.IsEmpty())
            remarcarCTeSelecionados(selecionados);
        else
            remarcarSelecaoCTe(Q_CTeSelecionado);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(Q_CTeSelecionado);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

db::Query* TF_eDoc::selecionarCTeAverbacaoPendente()
{
    // Key 1 is emptied first, so that the pending CT-e don't mix with the clerk's selection. Their
    // ids then go into the key, and Q_CTeSelecionado is reopened after that to pick them up. The
    // result is the shared member query, not a new one, and its next reopening changes what the
    // caller sees.
    LimpaClausulaIn(kChaveSelecao);
    Q_CtePendenteAverbacaoSeguro.Close();
    Q_CtePendenteAverbacaoSeguro.Open();
    for (const double id : idsDe(Q_CtePendenteAverbacaoSeguro))
        InsereClausulaIn(kChaveSelecao, id);
    Q_CtePendenteAverbacaoSeguro.Close();
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    return &Q_CTeSelecionado;
}

void TF_eDoc::remarcarCTeSelecionados(const std::vector<double>& ids)
{
    // The key is rebuilt from the saved ids before the query is reopened; the marks are set last,
    // from the reopened rows. An empty list of ids leaves the key empty.
    LimpaClausulaIn(kChaveSelecao);
    for (const double id : ids)
        InsereClausulaIn(kChaveSelecao, id);
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    remarcarSelecaoCTe(Q_CTeSelecionado);
}

void TF_eDoc::averbarSeguroCTe(db::Query& ctes)
{
    const auto linha = [this](const QString& texto, ui::TColor cor) {
        exibirLog(QString(), cor);
        exibirLog(texto, cor);
    };
    // Each CT-e is sent, stored and logged before the next, with its own transaction, so those
    // already stored stay stored if a later one fails.
    for (ctes.First(); !ctes.Eof(); ctes.Next()) {
        const double id = ctes.FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        // The CT-e's own status picks the operation: 'C' asks the insurer to cancel the
        // endorsement, any other status asks for an endorsement.
        const bool cancelamento = ctes.FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C";
        const QString operacao
            = cancelamento ? QStringLiteral("Cancelamento Averbação") : QStringLiteral("Averbado");
        const TXMLAverbacao r = averbacaoSeguradora(id, cancelamento);
        const QString inicio = QStringLiteral("Averbação Seguro. CTe ");
        switch (r.tipoRetorno) {
        case trAverbado:
            // Stored before the success line is logged, so a failed write is never announced as a
            // success.
            gravaRetornoAverbacao(r, cancelamento, id);
            linha(inicio + r.NumDoc + u' ' + operacao + QStringLiteral(" com Sucesso! Protocolo Averbação: ")
                    + r.ProtocoloAverbacao,
                ui::clGreen);
            break;
        case trTeste:
            // The insurer's test environment endorses nothing: the reply is shown, not stored.
            linha(inicio + r.NumDoc + QStringLiteral(" em ambiente de Teste da seguradora: ") + operacao
                    + QStringLiteral(" não gravado. Protocolo Averbação: ") + r.ProtocoloAverbacao,
                ui::clGreen);
            break;
        case trErroAverbacao: {
            // Code "001" is taken as already endorsed. It is logged but not stored, because
            // storing an error would set the insurance rows to pending. Other errors are stored
            // that way, and their line takes the number from the selection instead of the reply.
            const bool jaAverbado = r.CodigoErro == u"001";
            if (!jaAverbado)
                gravaRetornoAverbacao(r, cancelamento, id);
            const QString numero
                = jaAverbado ? r.NumDoc : ctes.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            linha(inicio + numero + QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ")
                    + r.DescCompletaErro,
                ui::clRed);
            break;
        }
        // With no insurer or no web service there is nothing to store, and the CT-e is passed over
        // without a log line.
        case trNaoUtilizaWebService:
        case trNaoPossuiSeguradora:
            break;
        }
    }
}

// Stores one reply in one transaction, by one of three paths: an error sets the insurance rows to
// 'P', a cancellation to 'C', an endorsement to 'A'. The last two also update the manifests. Each
// path commits at its own end, so an exception on the way leaves without a commit.
void TF_eDoc::gravaRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double idCte)
{
    // A test reply is no endorsement: nothing of it is stored.
    if (retorno.tipoRetorno == trTeste)
        return;
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // Only the status changes: number, dates and any earlier reply stay, and the query for pending
    // cancellations relies on that earlier reply. The row count isn't checked here, so a CT-e
    // without insurance rows passes quietly.
    if (retorno.tipoRetorno != trAverbado) {
        auto q = NovaQuery({ "UPDATE /*PRG #2782*/ NORVA_FIS.CTE_SEGURO", "   SET SITUACAO_AVERBACAO = 'P'",
                               " WHERE ID_CTE = :ID_CTE" },
            { { "ID_CTE", idCte } });
        q->ExecSQL();
        transacao.commit();
        return;
    }
    const QString protocolo = retorno.ProtocoloAverbacao.trimmed();
    const QString data = dataAverbacao(retorno);
    const QString usuario = RetornaUsuario().trimmed();
    // The id is a double, so it is formatted as 'f' with no decimals: 123456789 appears in full
    // and not as 1.23457e+08.
    const QString semSeguro
        = QStringLiteral("Nenhum seguro do CTe %1 foi atualizado com a averbação.").arg(idCte, 0, 'f', 0);
    if (cancelamento) {
        auto q = NovaQuery({ "UPDATE /*PRG #2783*/ NORVA_FIS.CTE_SEGURO",
            "   SET XML_RETORNO_CANCELAMENTO = :XML_RETORNO_CANCELAMENTO,",
            "       NUMERO_AVERBACAO = :NUMERO_AVERBACAO,", "       USUARIO_CANCELAMENTO = :USUARIO,",
            "       DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'),",
            "       SITUACAO_AVERBACAO = 'C'", " WHERE ID_CTE = :ID_CTE" });
        q->ParamByName(QStringLiteral("XML_RETORNO_CANCELAMENTO"))->SetAsMemo(retorno.XML);
        q->ParamByName(QStringLiteral("NUMERO_AVERBACAO"))->SetAsString(protocolo);
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(data);
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(idCte);
        q->ExecSQL();
        // The status update touches all insurance rows of the CT-e, and at least one must exist
        // before the manifests are looked at.
        exigeLinhas(*q, semSeguro);
        // The manifest that quoted this endorsement no longer does: its first row of the number goes.
        auto mdfe = NovaQuery(
            { "SELECT /*PRG #2787*/ A.ID_MDFE_SEGURO_AVERBACAO", "  FROM NORVA_FIS.MDFE_DOCUMENTO MD",
                "  JOIN NORVA_FIS.MDFE_SEGURO MS ON MS.ID_MDFE = MD.ID_MDFE",
                "  JOIN NORVA_FIS.MDFE_SEGURO_AVERBACAO A ON A.ID_MDFE_SEGURO = MS.ID_MDFE_SEGURO",
                " WHERE MD.ID_CTE = :ID_CTE", "   AND A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO",
                " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO" },
            { { "ID_CTE", idCte }, { "NUMERO_AVERBACAO", protocolo } });
        mdfe->Open();
        // A CT-e on no manifest, or on one that doesn't quote this number, is a normal case:
        // nothing is deleted and the cancellation is still committed. Once a row has been found,
        // though, the delete must remove it.
        if (!mdfe->IsEmpty()) {
            Q_ExcluiAverbacao.ParamByName(QStringLiteral("ID_MDFE_SEGURO_AVERBACAO"))
                ->SetAsFloat(mdfe->Fields(0)->AsFloat());
            Q_ExcluiAverbacao.ExecSQL();
            exigeLinhas(Q_ExcluiAverbacao, QStringLiteral("A averbação do MDFe não foi excluída."));
        }
        transacao.commit();
        return;
    }
    auto q = NovaQuery({ "UPDATE /*PRG #2784*/ NORVA_FIS.CTE_SEGURO", "   SET ORIGEM_AVERBACAO = 'A',",
        "       XML_RETORNO_AVERBACAO = :XML_RETORNO_AVERBACAO,",
        "       NUMERO_AVERBACAO = :NUMERO_AVERBACAO,", "       USUARIO_AVERBACAO = :USUARIO,",
        "       DATA_AVERBACAO = TO_DATE(:DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS'),",
        "       SITUACAO_AVERBACAO = 'A'", " WHERE ID_CTE = :ID_CTE" });
    q->ParamByName(QStringLiteral("XML_RETORNO_AVERBACAO"))->SetAsMemo(retorno.XML);
    q->ParamByName(QStringLiteral("NUMERO_AVERBACAO"))->SetAsString(protocolo);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    q->ParamByName(QStringLiteral("DATA_AVERBACAO"))->SetAsString(data);
    q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(idCte);
    q->ExecSQL();
    // The CT-e must have at least one insurance row. The trip-order update that follows isn't
    // checked in the same way, as a CT-e may have no such rows. Its parameter ID_CTE_SEGURO
    // carries the CT-e's id, not an insurance id; it is a second name for the same value.
    exigeLinhas(*q, semSeguro);
    // The insurances of the trip orders this CT-e covers, with the CT-e's insurers.
    NovaQuery({ "UPDATE /*PRG #2785*/ NORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO VS",
                  "   SET VS.NUMERO_AVERBACAO = :NUMERO_AVERBACAO",
                  " WHERE VS.ID_CTE_VIAGEM_PEDIDO IN (SELECT VP.ID_CTE_VIAGEM_PEDIDO",
                  "                                     FROM NORVA_FIS.CTE_VIAGEM_PEDIDO VP",
                  "                                    WHERE VP.ID_CTE = :ID_CTE)",
                  "   AND VS.ID_SEGURADORA IN (SELECT CS.ID_SEGURADORA",
                  "                              FROM NORVA_FIS.CTE_SEGURO CS",
                  "                             WHERE CS.ID_CTE = :ID_CTE_SEGURO)" },
        { { "NUMERO_AVERBACAO", protocolo }, { "ID_CTE", idCte }, { "ID_CTE_SEGURO", idCte } })
        ->ExecSQL();
    // The manifests carrying the CT-e quote the number once: on the first manifest insurance, unless
    // one of them holds it already.
    auto mdfe = NovaQuery(
        { "SELECT /*PRG #2789*/ MS.ID_MDFE_SEGURO", "  FROM NORVA_FIS.MDFE_DOCUMENTO MD",
            "  JOIN NORVA_FIS.MDFE_SEGURO MS ON MS.ID_MDFE = MD.ID_MDFE", " WHERE MD.ID_CTE = :ID_CTE",
            "   AND NOT EXISTS (SELECT 1", "                     FROM NORVA_FIS.MDFE_DOCUMENTO MD2",
            "                     JOIN NORVA_FIS.MDFE_SEGURO MS2 ON MS2.ID_MDFE = MD2.ID_MDFE",
            "                     JOIN NORVA_FIS.MDFE_SEGURO_AVERBACAO A",
            "                       ON A.ID_MDFE_SEGURO = MS2.ID_MDFE_SEGURO",
            "                    WHERE MD2.ID_CTE = :ID_CTE_MDFE",
            "                      AND A.NUMERO_AVERBACAO = :NUMERO_AVERBACAO)",
            " ORDER BY MS.ID_MDFE_SEGURO" },
        { { "ID_CTE", idCte }, { "ID_CTE_MDFE", idCte }, { "NUMERO_AVERBACAO", protocolo } });
    mdfe->Open();
    // With manifest insurances 7 and 9 and the number on neither, it is added to 7 alone. Storing
    // the same reply again finds the number there, the query comes back empty and no second row is
    // added. It is also empty when no manifest carries the CT-e, which is no error.
    if (!mdfe->IsEmpty()) {
        Q_insereAverbacao.ParamByName(QStringLiteral("ID_MDFE_SEGURO"))
            ->SetAsFloat(mdfe->Fields(0)->AsFloat());
        Q_insereAverbacao.ParamByName(QStringLiteral("NUMERO_AVERBACAO"))->SetAsString(protocolo);
        Q_insereAverbacao.ExecSQL();
        exigeLinhas(Q_insereAverbacao, QStringLiteral("A averbação do MDFe não foi gravada."));
    }
    // One commit covers the CT-e's insurances, the trip orders and the manifest, so the number
    // isn't left in some of them after a failure.
    transacao.commit();
}
