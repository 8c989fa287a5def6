// The CT-e send and resolve over the manager: the selection check, the batch of the older layouts
// and the one-request-per-CT-e send of layout 4.00, the emission mode recorded on each CT-e, a
// result applied to its CT-e (situation and XML), the discard at the manager and the outcome line.

#include <exception>
#include <vector>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/net/Encoding.h"
#include "platform/ui/Dialogs.h"

namespace {

// Moves CT-e from typing through processing to a final situation, by sending them to the manager
// or by resolving those left in processing. gerenciaEnvioCTe and gerenciaResolveCTe are the entry
// points: both check the ticked CT-e, do the work and finish with the insurance endorsement.
// Before a send, the mode and the processing situation are recorded, so an interrupted send can be
// resolved later. Answers travel in a TRetornoManager: aplicarSituacaoCTe stores the XML and then
// the situation, and the log line follows. ui::Abort is passed on by the main steps, while other
// errors end as red log lines.
constexpr char kCamposLoteCTe[] = "nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,"
                                  "dtCancelamento,dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado";

// The manager's own refusal of the document (an EXCEPTION reply), as against a transport failure.
struct RecusaManager : core::ModuleError {
    using core::ModuleError::ModuleError;
};

QString numeroDoc(db::Query& selecao)
{
    return selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
}

// Copies only the id and the access key from the row selecao stands on; the mode and the text are
// filled in by later steps.
TCTe registroCTe(db::Query& selecao)
{
    TCTe cte;
    cte.id_cte = selecao.FieldByName(QStringLiteral("ID_CTE"))->AsInteger();
    cte.chave_acesso = selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    return cte;
}

} // namespace

void TF_eDoc::gerenciaEnvioCTe(db::Query& selecao)
{
    // The check has already shown its warnings, so nothing more is said here.
    if (!verificaSelecaoEnvioCTe(QStringLiteral("E")))
        return;
    try {
        if (!selecao.IsEmpty() && statusAntesDoEnvioCTe())
            atualizarStatusCTe();
        RichProgresso.Clear();
        TRetornoManager r;
        enviarCTe(selecao, r);
        exibirLog(QString(), ui::clBlack);
        // The endorsement ends by re-ticking.
        gerenciaAverbacaoSeguro(selecao, true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // An error means the endorsement, which would have restored the ticks, may not have
        // finished. They are put back here instead.
        remarcarSelecaoCTe(selecao);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Takes "E" for a send; any other value is checked as a resolve. The checks do not stop at the
// first problem: each shows its own dialog and clears ok, so the user may see several in a row.
bool TF_eDoc::verificaSelecaoEnvioCTe(const QString& operacao)
{
    bool ok = true;
    const auto aviso = [&ok](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        ok = false;
    };
    const bool envio = operacao == u"E";
    if (!Q_CTeSelecionado.Active() || Q_CTeSelecionado.IsEmpty())
        aviso(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "));
    // Looks for offenders, so any row at all means a refusal. A send demands situation D and a
    // resolve P, and both demand a closed CT-e. NVL matters because a null compared with <> is
    // never true in SQL, and a CT-e without a situation would slip through. The ticked ids are
    // read from CLAUSULA_IN under key 1, not from the selection query.
    auto q = NovaQuery(
        { "SELECT /*PRG #2670*/ C.ID_CTE", "  FROM NORVA_FIS.CTE C",
            " WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)",
            "   AND NVL(C.SITUACAO, ' ') <> :SITUACAO", "UNION ALL", "SELECT C.ID_CTE",
            "  FROM NORVA_FIS.CTE C",
            " WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE2)",
            "   AND NVL(C.FECHADO, 0) = 0" },
        { { "CHAVE", 1 }, { "SITUACAO", envio ? QStringLiteral("D") : QStringLiteral("P") },
            { "CHAVE2", 1 } });
    q->Open();
    if (!q->IsEmpty())
        aviso(envio
                ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o "
                                 "botão resolver caso tenha CTe em Processamento.")
                : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o "
                                 "botão enviar caso tenha CTe em Digitação."));
    // The lookup runs for both operations, but its result only counts for a send.
    if (const QStringList pendentes = cteComNFeNaoAutorizada(); envio && !pendentes.isEmpty())
        aviso(QStringLiteral(
                  "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r")
            + pendentes.join(u','));
    // Mode 5 is the contingency whose reason gravarFormaEmissaoCTe stores, so a blank reason is
    // refused before anything is written.
    if (envio && formaEmissaoCTe().codigo == 5 && formaEmissaoCTe().MotivoContingencia.trimmed().isEmpty())
        aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    return ok;
}

// Chooses the route and turns any error except ui::Abort into a ModuleError with readable text,
// which gerenciaEnvioCTe logs. After a send of several CT-e, result holds the answer of just one
// of them.
void TF_eDoc::enviarCTe(db::Query& selecao, TRetornoManager& result)
{
    try {
        if (consultarNumeracaoAutomatica(QStringLiteral("CTE")) == u"1")
            throw core::ModuleError(
                QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com "
                               "numeração\r      automática ativa no ManagerEdoc."));
        if (!Q_Parametros.Active())
            reabreParametros();
        // Only the exact text 4.00, apart from surrounding blanks, selects the single send; any
        // other value, an empty one included, goes by batch.
        if (Q_Parametros.FieldByName(QStringLiteral("VERSAO_CTE_MODAL"))->AsString().trimmed() == u"4.00")
            enviarCTeIndividual(selecao, result);
        else
            enviarLoteCTe(selecao, result);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::enviarLoteCTe(db::Query& selecao, TRetornoManager& result)
{
    exibirLog(QStringLiteral("Montando lote de envio CTe..."), ui::clBlack);
    QStringList lote;
    // Puts the batch's opening lines into lote and returns its number, which the query further
    // down uses to ask for the results of this batch alone.
    const double numero = gerarLoteCTe(lote);
    lote << QStringLiteral("Formato=tx2");
    int adicionados = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        TCTe cte = registroCTe(selecao);
        // A CT-e that fails the check is left out without being touched: no mode, no processing
        // situation, no lines in the batch.
        if (!validarTagsCTe(numeroDoc(selecao), cte.id_cte))
            continue;
        gravarFormaEmissaoCTe(cte);
        // Marked before the batch goes out. If the post fails, the CT-e is found in processing,
        // the situation that a resolve accepts.
        setarSituacaoCTeProcessamento(cte.id_cte);
        gerarTX2CTe(cte);
        lote << cte.CTe;
        exibirLog(QStringLiteral("CTe ") + numeroDoc(selecao) + QStringLiteral(" adicionado ao lote."),
            ui::clBlack);
        ++adicionados;
    }
    // A batch of no CT-e would only be refused by the manager.
    if (adicionados == 0)
        return;
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
    // A refusal throws here and no result is applied to any CT-e of the batch.
    validaException(manager.posta(QStringLiteral("/ManagerAPIWeb/cte/envia"),
        { QStringLiteral("arquivo=")
            + QString::fromLatin1(net::urlEncoded(lote.join(QStringLiteral("\r\n")))) }));
    const QString resposta = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/consulta"),
        QStringLiteral("Campos=") + QString::fromLatin1(kCamposLoteCTe)
            + QStringLiteral("&Visao=TfcCTe&Filtro=lote=") + QString::number(numero, 'f', 0));
    validaException(resposta);
    // Reopened so that the rows show the situations written in the loop above before Locate
    // searches them.
    selecao.Close();
    selecao.Open();
    const QString modo = formaEmissaoCTe().descricao;
    const QString& d = manager.delimitador();
    for (const QString& bruta : resposta.split(u'\n')) {
        const QString linha = QString(bruta).remove(u'\r');
        // The key is the line's second field in the company's delimiter.
        const qsizetype a = d.isEmpty() ? -1 : linha.indexOf(d);
        const qsizetype b = a < 0 ? -1 : linha.indexOf(d, a + d.size());
        // An empty delimiter also ends here for each line, as a is then forced to -1. Without that
        // guard, indexOf with an empty string would match at position 0 and give a false key.
        if (b < 0)
            continue;
        // The key is second because kCamposLoteCTe asks for nprotenvio,chave first; changing that
        // order breaks this cut. In "135;KEY;100" with ";" as delimiter, a is 3 and b is 7, so
        // three characters are taken from position 4: KEY.
        const QString chave = linha.mid(a + d.size(), b - a - d.size());
        // Skips lines that belong to no CT-e of the selection. A successful Locate also moves
        // selecao to the row that registroCTe reads next.
        if (chave.isEmpty() || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        TCTe cte = registroCTe(selecao);
        try {
            TRetornoManager r;
            tratarRetornoContingencia(cte.id_cte, chave, r, false, modo, linha);
            aplicarSituacaoCTe(r, false);
            exibirLogRetornoCTe(r);
            // Each result that is applied without error replaces the previous one, so the caller
            // receives the last of them.
            result = r;
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // Caught per line, so one CT-e whose result cannot be applied does not hold back the
            // results of the others.
            falhaResultadoCTe(cte, TConexaoManager::textoErro(e));
        }
    }
}

std::vector<QVariant> TF_eDoc::idsGradeCTe() const
{
    // The active page decides which of the two grids counts as the visible one.
    const ui::GridDBTableView& view
        = PageControl1.ActivePage() == &TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
    const ui::GridDBColumn* coluna = view.GetColumnByFieldName(QStringLiteral("ID_CTE"));
    std::vector<QVariant> ids;
    // A missing ID_CTE column gives an empty list, and nothing is sent. Rows with a negative
    // record index have no record behind them and are passed over.
    for (int linha = 0; coluna && linha < view.RowCount(); ++linha)
        if (view.RecordIndex(linha) >= 0)
            ids.push_back(view.Value(linha, coluna));
    return ids;
}

// Expects selecao on the CT-e to send. Returns true with the complete text in texto, which the
// caller still has to post; on false nothing has been recorded and texto is untouched.
bool TF_eDoc::preparaEnvioCTe(db::Query& selecao, TCTe& cte, QStringList& texto)
{
    cte = registroCTe(selecao);
    const QString numero = numeroDoc(selecao);
    // A CT-e that fails the check stays in typing: a text without it would go as an empty CT-e.
    if (!validarTagsCTe(cte.chave_acesso, cte.id_cte)) {
        exibirLog(QStringLiteral("CTe ") + numero
                + QStringLiteral(" não enviado: corrija os erros acima e transmita novamente."),
            ui::clRed);
        return false;
    }
    // Mode and situation are written before the text is built. From here on, an error leaves the
    // CT-e in processing, where a resolve can pick it up.
    gravarFormaEmissaoCTe(cte);
    setarSituacaoCTeProcessamento(cte.id_cte);
    gerarTX2CTe(cte);
    texto = QStringList { QStringLiteral("Formato=tx2") } + cte.CTe;
    exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" enviado a SEFAZ."), ui::clBlack);
    exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" aguardando retorno da SEFAZ"), ui::clBlack);
    return true;
}

void TF_eDoc::falhaResultadoCTe(TCTe& cte, const QString& texto)
{
    try {
        // Records the current mode once more on the CT-e whose result failed. An error in doing so
        // is swallowed, because the one in texto matters more to the user.
        gravarFormaEmissaoCTe(cte);
    } catch (const std::exception&) {
        // The result's own error is the one shown.
    }
    exibirLog(texto, ui::clRed);
}

void TF_eDoc::enviarCTeIndividual(db::Query& selecao, TRetornoManager& result)
{
    // The visible grid's rows in their order, each found in the selection by its id.
    for (const QVariant& id : idsGradeCTe()) {
        // A grid row that is not part of the selection is passed over; a match moves selecao to
        // the CT-e for preparaEnvioCTe.
        if (!selecao.Locate(QStringLiteral("ID_CTE"), id))
            continue;
        TCTe cte;
        QStringList texto;
        if (!preparaEnvioCTe(selecao, cte, texto))
            continue;
        // Outside the try below, so a refusal or transport error ends the whole send. CT-e further
        // down the grid are neither marked nor posted, while earlier ones keep their results.
        validaException(manager.posta(QStringLiteral("/ManagerAPIWeb/cte/envia"),
            { QStringLiteral("arquivo=")
                + QString::fromLatin1(net::urlEncoded(texto.join(QStringLiteral("\r\n")))) }));
        TRetornoManager r;
        // The post's reply only says whether the manager accepted the text; the situation is asked
        // for separately by access key.
        consultarCTePorChave(cte.chave_acesso, r, cte.id_cte);
        result = r;
        // Anything but an authorisation stays in processing for a later resolve.
        if (r.situacao != u"A")
            continue;
        // Covers only the applying of a result. An authorised CT-e that cannot be stored is logged
        // and the loop goes on with the next one.
        try {
            aplicarSituacaoCTe(r, false);
            exibirLogRetornoCTe(r);
            exibirLog(QString(), ui::clBlack);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            falhaResultadoCTe(cte, TConexaoManager::textoErro(e));
        }
    }
}

// Runs as a PL/SQL block with its own COMMIT, so the mode stays recorded even if the send fails
// afterwards. It also sets descricaoFormaEmissao in the caller's cte.
void TF_eDoc::gravarFormaEmissaoCTe(TCTe& cte)
{
    const TFormaEmissao forma = formaEmissaoCTe();
    cte.descricaoFormaEmissao = forma.descricao;
    const bool fsda = forma.codigo == 5;
    try {
        auto q = NovaQuery({ "BEGIN /*PRG #2671*/", "  UPDATE NORVA_FIS.CTE",
            "     SET FORMA_EMISSAO = :FORMA_EMISSAO,", "         CONTINGENCIA_DATA = :CONTINGENCIA_DATA,",
            "         CONTINGENCIA_JUSTIFICATIVA = :CONTINGENCIA_JUSTIFICATIVA", "   WHERE ID_CTE = :ID_CTE;",
            "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("FORMA_EMISSAO"))->SetAsInteger(forma.codigo);
        // The contingency's date and time both: the server's clock, whole.
        if (fsda)
            q->ParamByName(QStringLiteral("CONTINGENCIA_DATA"))->SetAsDateTime(RetornaDataHoraServidor());
        else
            q->ParamByName(QStringLiteral("CONTINGENCIA_DATA"))->SetAsString(QString());
        // Outside mode 5, date and reason are both written empty, so nothing of an earlier
        // contingency stays on the CT-e.
        q->ParamByName(QStringLiteral("CONTINGENCIA_JUSTIFICATIVA"))
            ->SetAsString(fsda ? forma.MotivoContingencia : QString());
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(cte.id_cte);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar a forma de Emissão do CTe! ") + TConexaoManager::textoErro(e));
    }
}

// Stores the XML first, whatever the situation. If that throws, the situation is not changed, so a
// CT-e is not marked authorised after a failed write of its XML. A situation not listed here
// changes nothing beyond the XML.
void TF_eDoc::aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo)
{
    gravarXMLCTe(retorno);
    const QString& s = retorno.situacao;
    if (s == u"A")
        setarSituacaoCTeAutorizada(retorno);
    else if (s == u"G")
        setarSituacaoCTeDenegado(retorno.id_documento);
    else if (s == u"C")
        setarSituacaoCTeCancelado(retorno.id_documento, retorno.chaveAcesso, QStringLiteral("R"));
    else if (s == u"P")
        setarSituacaoCTeProcessamento(retorno.id_documento);
    else if (s == u"D" && resolvendo) {
        // Only a resolve gets here; after a send, D leaves the CT-e as it is. The discard comes
        // before the return to typing, so if it fails the CT-e does not become editable while the
        // manager still holds it.
        descartarCTe(retorno.chaveAcesso, retorno.id_documento);
        setarSituacaoCTeDigitacao(retorno.id_documento);
    }
}

void TF_eDoc::gravarXMLCTe(const TRetornoManager& retorno)
{
    // The XML that came with the result is preferred; the manager is asked for it only when that
    // is empty.
    QString xml = retorno.xmlDestinatario;
    if (xml.isEmpty())
        try {
            xml = manager.consulta(QStringLiteral("/ManagerAPIWeb/cte/xml"),
                QStringLiteral("ChaveNota=") + chaveRequisicao(retorno.chaveAcesso));
        } catch (const std::exception&) {
            // Without the XML the CT-e keeps what it holds.
            xml.clear();
        }
    // A refused fetch keeps what is stored (perhaps a good XML); a later fetch stores it.
    if (modos::Maiusculas(xml).contains(QLatin1String("EXCEPTION"))) {
        exibirLog(QStringLiteral("Atenção! O XML do CTe não foi obtido do Manager eDoc: ") + xml.trimmed(),
            ui::clRed);
        return;
    }
    gravarArquivoCTe(retorno.id_documento, xml);
}

void TF_eDoc::gravarArquivoCTe(double id_cte, const QString& xml)
{
    // An empty text never overwrites the XML already stored.
    if (xml.isEmpty())
        return;
    try {
        // The update has its own transaction and is committed before the caller goes on to change
        // the situation.
        db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
        auto q = NovaQuery({ "UPDATE /*PRG #2672*/ NORVA_FIS.CTE", "   SET ARQUIVO_CTE = :ARQUIVO_CTE",
            " WHERE ID_CTE = :ID_CTE" });
        // Bound as a memo because an XML document is too long for an ordinary text parameter.
        q->ParamByName(QStringLiteral("ARQUIVO_CTE"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("ID_CTE"))->SetAsFloat(id_cte);
        q->ExecSQL();
        transacao.commit();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar o XML no CTe!\r") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::descartarCTe(const QString& chave, double)
{
    // Declared outside the try so that the handler can look at the reply. When posta itself
    // throws, the reply is still empty, the search below finds nothing and the error is passed on.
    QString retorno;
    try {
        retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/cte/descarta"),
            { QStringLiteral("chaveNota=") + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
        // Turns a refusal into an exception, so refusals and transport errors meet in one handler.
        // Of these, only a reply saying the document was not found counts as success; the
        // shortened word there matches both encontrado and encontrada.
        validaException(retorno);
    } catch (const std::exception& e) {
        // The manager never held the CT-e: nothing to discard.
        if (retorno.contains(QStringLiteral("não foi encontrad")))
            return;
        throw core::ModuleError(
            QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::gerenciaResolveCTe(db::Query& selecao)
{
    RichProgresso.Clear();
    // Mode 1 is the normal one. The test comes before the selection check, so in any other mode
    // the user gets this single message.
    if (formaEmissaoCTe().codigo != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    if (!verificaSelecaoEnvioCTe(QStringLiteral("R")))
        return;
    try {
        if (!selecao.IsEmpty() && statusAntesDoEnvioCTe())
            atualizarStatusCTe();
        for (; !selecao.Eof(); selecao.Next()) {
            TRetornoManager r;
            // Handles its own errors except ui::Abort, so one CT-e that cannot be resolved does
            // not keep the next ones from being tried.
            resolverCTe(selecao.FieldByName(QStringLiteral("ID_CTE"))->AsInteger(),
                selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), r);
            exibirLog(QString(), ui::clBlack);
        }
        // The endorsement ends by re-ticking.
        gerenciaAverbacaoSeguro(selecao, true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(selecao);
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Resolves one CT-e and logs any failure itself. result is assigned only after the answer has been
// applied and logged, so on an error the caller's value stays unchanged.
void TF_eDoc::resolverCTe(int id_cte, const QString& chave, TRetornoManager& result)
{
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), ui::clBlack);
        TRetornoManager r;
        // Asks first, because the manager may already hold a final answer. An authorised CT-e, for
        // instance, is applied straight away without a resolve request.
        consultarCTePorChave(chave, r, id_cte);
        const QString s = modos::Maiusculas(r.situacao);
        // The situation may come as a letter or as a word, hence the upper-casing and the mixed
        // list. An empty one counts as still open.
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA") {
            exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            exibirLog(QStringLiteral("Resolvendo CTe..."), ui::clBlack);
            // Returns only if the manager accepted the request. Otherwise it throws, and the steps
            // below that would apply a result are skipped.
            solicitarResolucaoCTe(id_cte, chave);
            // Reads the outcome again into r, since the answer from before the resolve is now out
            // of date.
            tratarRetornoContingencia(id_cte, chave, r, true, QString(), QString());
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // Passing true allows a result of D to discard the CT-e and return it to typing.
        aplicarSituacaoCTe(r, true);
        exibirLogRetornoCTe(r);
        result = r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Separates three failures that must not be mixed up. A transport error and a paralysed service
// leave the CT-e in processing; only an explicit refusal returns it to typing. All three end in an
// exception that resolverCTe logs.
void TF_eDoc::solicitarResolucaoCTe(int id_cte, const QString& chave)
{
    QString retorno;
    try {
        retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/cte/resolve"),
            { QStringLiteral("chaveNota=") + QString::fromLatin1(net::urlEncoded(chaveRequisicao(chave))) });
    } catch (const std::exception& e) {
        // A transport failure (time-out, refused connection, an HTTP status) leaves the CT-e in
        // processing for the next resolve: the authority may have authorised it.
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
    // So does a paralysed service: the check has logged it, this CT-e ends with an empty red line.
    if (verificarServicoParalisado(retorno))
        throw core::ModuleError(QString());
    try {
        // Reached only with a reply in hand, so an error caught here is a verdict on the document
        // and not a lost connection.
        validaException(retorno);
    } catch (const core::ModuleError& e) {
        // Only the manager's own refusal sends the CT-e back into typing, discarded unless the
        // manager does not know it.
        if (!e.text().contains(QLatin1String("EfcManCTeHandleNotFoundException")))
            descartarCTe(chave, id_cte);
        // Comes after the discard, which may throw. In that case the CT-e stays in processing and
        // the resolve can be repeated.
        setarSituacaoCTeDigitacao(id_cte);
        // Thrown although the situation is already settled: it carries the manager's text to the
        // log and keeps resolverCTe from applying the older answer in r.
        throw RecusaManager(e.text());
    }
}

void TF_eDoc::exibirLogRetornoCTe(const TRetornoManager& retorno)
{
    const QString inicio
        = QStringLiteral("CTe: ") + retorno.numero_documento + QStringLiteral(" : Resultado: ");
    const QString& s = retorno.situacao;
    // Processing is normally shown as a problem, but under FS-DA it is an expected state. It is
    // therefore logged in green like a cancellation, without the return code.
    if ((s == u"P" && retorno.descricaoFormaEmissao == u"FS-DA") || s == u"C") {
        exibirLog(inicio + retorno.descricaoRetorno, ui::clGreen);
        return;
    }
    // P, D and G are red, A is green and anything else, an empty situation included, is black.
    // Document 12 in D with code 999 and text "Falha" gives a red "CTe: 12 : Resultado: 999
    // Falha".
    const ui::TColor cor = s == u"P" || s == u"D" || s == u"G" ? ui::clRed
        : s == u"A"                                            ? ui::clGreen
                                                               : ui::clBlack;
    exibirLog(
        inicio + retorno.codigoRetorno.trimmed() + QStringLiteral("  ") + retorno.descricaoRetorno, cor);
}
