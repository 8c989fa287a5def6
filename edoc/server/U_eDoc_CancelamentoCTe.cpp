// The CT-e cancellation over the manager: the dialog's answer, each CT-e checked against its links,
// marked in processing, posted by the CT-e package and cancelled at the manager inside one
// transaction (committed only on the authority's 101 or 135), then given its cancelled situation.

#include <exception>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/server/U_eDoc.h"
#include "frame/U_NORVA.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Dialogs.h"

namespace {

// Cancels the ticked CT-es one at a time, starting from cancelarCTeFacade, which checks, confirms,
// runs the loop and then calls the insurance step. For each CT-e, cteCancelavel opens
// Q_CancelamentoCTe, and the later steps read the date, access key, CNPJ and time zone from that
// open row. The dialog's answer and the justification travel in the shared cancelamento member,
// cleared at the start of a run. The situation blocks that commit by themselves stand before and
// after the transaction in cancelarCTe, while the posting and the protocol update stay inside it.
// An error ends the loop and reaches the facade, which logs it in red.
QString valor(const QString& texto)
{
    return QString::fromLatin1(net::urlEncoded(texto));
}

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

} // namespace

void TF_eDoc::montaCancelamentoCTe()
{
    Q_CancelamentoCTe.SetName(QStringLiteral("Q_CancelamentoCTe"));
    // DATA_CANCELAMENTO_CTE is the stored cancellation date or, if there is none, the current
    // time, already written as the day-first text that registrarCancelamentoCTe parses back. The
    // state is left-joined, so a company whose UF has no row there still gets its CT-e, with an
    // empty FUSO.
    Q_CancelamentoCTe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2673*/ C.ID_CTE, C.JUSTIFICATIVA_CANCELAMENTO, C.DATA_CANCELAMENTO,"),
        QStringLiteral("       C.SITUACAO, C.CHAVE_ACESSO, E.CNPJ_CPF CNPJ, C.NUMERO_PROTOCOLO PROTOCOLO,"),
        QStringLiteral("       TO_CHAR(NVL(C.DATA_CANCELAMENTO, SYSDATE), 'dd/mm/yyyy hh24:mi:ss')"),
        QStringLiteral("         DATA_CANCELAMENTO_CTE,"),
        QStringLiteral("       ES.FUSO_HORARIO FUSO"),
        QStringLiteral("  FROM NORVA_FIS.CTE C"),
        QStringLiteral("  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("  JOIN NORVA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = C.CODIGO_EMPRESA"),
        QStringLiteral("  LEFT JOIN NORVA_MAT.ESTADO ES ON ES.UF = EM.UF"),
        QStringLiteral(" WHERE C.ID_CTE = :ID_CTE"),
    });
    // Typed once here; cteCancelavel sets the value for each CT-e.
    Q_CancelamentoCTe.ParamByName(QStringLiteral("ID_CTE"))->SetDataType(db::ParamType::Float);
}

void TF_eDoc::cancelarCTeFacade()
{
    // Refuses the selection before the user is asked to confirm anything.
    verificaSelecaoCancelamentoCTe(*selecionarCTe());
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    Q_ParametrosVendasQ.Close();
    Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_ParametrosVendasQ.Open();
    RichProgresso.Clear();
    // Clears the answer and justification of an earlier run, which would otherwise count for this
    // one.
    cancelamento = {};
    habilitarBotoes(false, false);
    // Selected again because the check above walked the query to its end; this reopens it on the
    // first row.
    db::Query& selecao = *selecionarCTe();
    try {
        // The cancellations are endorsed at the insurer afterwards, also when the cancellation failed.
        try {
            gerenciaCancelamentoCTe(selecao);
        } catch (...) {
            // Repeats the call made on success, since CT-es earlier in the loop may have been
            // cancelled before one failed. The throw then passes the original error to the outer
            // handlers.
            gerenciaAverbacaoSeguro(*selecionarCTe(), true);
            throw;
        }
        gerenciaAverbacaoSeguro(*selecionarCTe(), true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The loop's own re-ticking was skipped by the exception, so it is done here, before the
        // error is logged.
        remarcarSelecaoCTe(selecao);
        exibirLog(QString(), ui::clRed);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

void TF_eDoc::gerenciaCancelamentoCTe(db::Query& selecao)
{
    // The answer is read from cancelamento after the dialog closes; without cancelamento_nota no
    // CT-e is touched.
    mostraDialogoCancelamentoCTe();
    if (!cancelamento.cancelamento_nota)
        return;
    atualizarStatusCTe();
    // A CT-e refused by cteCancelavel just returns, and the loop goes on to the next. An exception
    // stops the loop, so the CT-es after it are not tried.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsFloat());
    remarcarSelecaoCTe(selecao);
}

void TF_eDoc::mostraDialogoCancelamentoCTe()
{
    TF_eDocCancelamento dialogo(*this);
    dialogo.MemoJustificativaCancelamento.Clear();
    dialogo.ShowModal();
}

// The refusals of one CT-e before anything is written: not authorised, on a live MDF-e, or with a
// receivable title already received.
bool TF_eDoc::cteCancelavel(double id_cte)
{
    // The row stays open after the checks because cancelarCTe takes its data from it, so nothing
    // in between may move or reopen this query.
    Q_CancelamentoCTe.Close();
    Q_CancelamentoCTe.ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    Q_CancelamentoCTe.Open();
    // Shows the warning and returns false, so each refusal is a single return statement. Unlike
    // recusa it does not throw, which lets the loop continue.
    const auto aviso = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        return false;
    };
    // Tests the situation again on a fresh row, since it may have changed after the selection was
    // read.
    if (Q_CancelamentoCTe.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A")
        return aviso(
            QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"));
    // The message takes the manifest's situation from Q_MDFeDocumentos, so that query has to be
    // read before anything reopens it.
    if (verificarMDFeVinculado(id_cte, 0))
        return aviso(QStringLiteral(
                         "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                         "situação \"")
            + Q_MDFeDocumentos.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString()
            + QStringLiteral("\"!"));
    if (verificarTituloRecebidoCTe(id_cte))
        return aviso(QStringLiteral(
            "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por favor cancele a "
            "baixa do Titulo se quiser continuar o Cancelamento!"));
    return true;
}

bool TF_eDoc::preparaCancelamentoCTe(double id_cte)
{
    if (!cteCancelavel(id_cte))
        return false;
    // Committed apart: a failure below leaves the CT-e in processing for the resolve.
    setarSituacaoCTeProcessamento(id_cte);
    // Keeps the reason given for the previous CT-e from being taken for this one's.
    vMensagemCancelamento.clear();
    return cancelamento.cancelamento_nota;
}

void TF_eDoc::cancelarCTe(double id_cte)
{
    if (!preparaCancelamentoCTe(id_cte))
        return;
    exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
    // Opened after the processing mark was committed, so that undoing this transaction does not
    // undo the mark.
    db::Transaction transacao(base());
    // Comes before the request: if the package refuses the posting, the exception leaves here and
    // the authority has not been asked to cancel anything.
    registrarCancelamentoCTe(
        id_cte, Q_CancelamentoCTe.FieldByName(QStringLiteral("DATA_CANCELAMENTO_CTE"))->AsString());
    if (verificarCTeEmitidoForaSistema(id_cte) != 0) {
        // Issued outside this system: the authority is not asked.
        transacao.commit();
        return;
    }
    const QString chave = Q_CancelamentoCTe.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    try {
        // Each value encoded: a justification cannot add or change a field.
        const QStringList corpo {
            QStringLiteral("ChaveNota=") + valor(chaveRequisicao(chave)) + QStringLiteral("&Justificativa=")
                + valor(cancelamento.justificativa) + QStringLiteral("&fuso=")
                + valor(Q_CancelamentoCTe.FieldByName(QStringLiteral("FUSO"))->AsString()),
            QStringLiteral("CNPJ=")
                + valor(Q_CancelamentoCTe.FieldByName(QStringLiteral("CNPJ"))->AsString()),
            QStringLiteral("Grupo=")
                + valor(Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()),
        };
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        // The order from here on matters: the reply is checked for an error, then its status code
        // is tested and the protocol written, and the commit comes last. A refusal at any of these
        // steps throws before the posting is made permanent.
        const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/cte/cancela"), corpo);
        validaException(retorno);
        validaRetornoCancelamentoCTe(retorno, id_cte);
        transacao.commit();
        // After the commit because its block has a COMMIT of its own. "N" selects the block
        // without CANCELAR_CTE, which has already run above.
        setarSituacaoCTeCancelado(id_cte, chave, QStringLiteral("N"));
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The text is taken first, before the message box and the rollback, and is rethrown for
        // the facade to write in the progress log.
        const QString texto = TConexaoManager::textoErro(e);
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
            ui::mtError, ui::mbOK);
        transacao.rollback();
        throw core::ModuleError(texto);
    }
}

QString TF_eDoc::validaRetornoCancelamentoCTe(const QString& retorno, double id_cte)
{
    // The reply is protocol, code and reason, split at the first two delimiters. If the delimiter
    // were "|", "77|135|Ok" would give a = 2 and b = 6, hence "77", "135" and "Ok". With one
    // delimiter the rest is the code and the reason is empty; with none the whole text is the
    // protocol and the empty code is refused below.
    const QString& d = manager.delimitador();
    const qsizetype a = d.isEmpty() ? -1 : retorno.indexOf(d);
    const qsizetype b = a < 0 ? -1 : retorno.indexOf(d, a + d.size());
    const QString protocolo = a < 0 ? retorno : retorno.left(a);
    const QString codigo = a < 0 ? QString() : retorno.mid(a + d.size(), b < 0 ? -1 : b - a - d.size());
    const QString motivo = b < 0 ? QString() : retorno.mid(b + d.size());
    vMensagemCancelamento = motivo;
    // For another code the authority's reason becomes the error text, and the exception makes the
    // caller roll back.
    if (codigo.trimmed() != u"101" && codigo.trimmed() != u"135")
        throw core::ModuleError(motivo);
    // The empty date selects the statement that leaves DATA_CANCELAMENTO alone;
    // setarSituacaoCTeCancelado writes it later from the manager's answer.
    gravarCancelamentoCTe(id_cte, protocolo.trimmed(), QString());
    exibirLog(QString(), ui::clGreen);
    exibirLog(motivo, ui::clGreen);
    return codigo;
}

// The cancellation's protocol, justification and user, and the cancelled situation, inside the
// caller's transaction; with a date, the cancellation date too (day first, with the time).
void TF_eDoc::gravarCancelamentoCTe(double id_cte, const QString& protocolo, const QString& data)
{
    auto q = data.isEmpty()
        ? NovaQuery({ "UPDATE /*PRG #2674*/ NORVA_FIS.CTE",
            "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
            "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,", "       USUARIO_CANCELAMENTO = :USUARIO,",
            "       SITUACAO = 'C'", " WHERE ID_CTE = :ID_CTE" })
        : NovaQuery({ "UPDATE /*PRG #2675*/ NORVA_FIS.CTE",
            "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
            "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,", "       USUARIO_CANCELAMENTO = :USUARIO,",
            "       DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'dd/MM/YYYY HH24:MI:ss'),",
            "       SITUACAO = 'C'", " WHERE ID_CTE = :ID_CTE" });
    q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
    // By now registrarCancelamentoCTe has replaced a blank justification, so the text stored is
    // the one sent to the manager.
    q->ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(cancelamento.justificativa);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario().trimmed());
    // The parameter exists just in the second statement, so the condition must match the one that
    // chose it.
    if (!data.isEmpty())
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(data);
    q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
    q->ExecSQL();
}

double TF_eDoc::verificarCTeEmitidoForaSistema(double id_cte)
{
    auto q = NovaQuery({ "SELECT /*PRG #2676*/ NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FORA_SISTEMA",
                           "  FROM NORVA_FIS.CTE C",
                           "  JOIN NORVA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE",
                           " WHERE C.ID_CTE = :ID_CTE" },
        { { "ID_CTE", id_cte } });
    q->Open();
    // A CT-e not found, like a null flag, gives 0, which the caller treats as issued here, so the
    // authority is asked.
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("FORA_SISTEMA"))->AsFloat();
}
