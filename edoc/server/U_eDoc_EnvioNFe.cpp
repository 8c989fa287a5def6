// The NF-e send over the manager: the selection check, the batch (number, format line, each
// note's TX2), its POST and result query, each result line read with the contingency words and
// applied to its note, and the single re-send of a note registered in EPEC.

#include <exception>
#include <vector>

#include "edoc/server/ModosEmissao.h"
#include "edoc/server/RetornoManager.h"
#include "edoc/server/U_eDoc.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/net/Encoding.h"
#include "platform/net/Error.h"
#include "platform/ui/Dialogs.h"

namespace {

// The order matters: chave has to stay second, because enviarLoteNFe cuts the key from between the
// first two delimiters of each result line. The three literals join with no separator, so the
// comma closing one piece is what parts its last field from the first of the next.
constexpr char kCamposLote[] = "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,"
                               "dtAutorizacao,nnf,serie,nprotcanc,"
                               "xmldestinatario";

// Fixed notation with no decimals keeps every digit. The default formatting would turn 1234567
// into 1.23457e+06, and the number in the batch would no longer match the one in the consult's
// filter.
QString numeroLote(double numero)
{
    return QString::number(numero, 'f', 0);
}

} // namespace

QString TF_eDoc::chaveRequisicao(const QString& chave)
{
    const QString c = chave.trimmed();
    // Starts false for a length other than 44, so an empty key is refused although the loop never
    // runs. The comparison admits ASCII 0 to 9 only, where QChar::isDigit would also accept digits
    // of other scripts.
    bool digitos = c.size() == 44;
    for (const QChar ch : c)
        digitos = digitos && ch >= u'0' && ch <= u'9';
    if (!digitos)
        throw core::ModuleError(QStringLiteral("Atenção! Chave de acesso inválida: ") + chave);
    // Callers get the trimmed key, while the error text quotes the key exactly as it came in.
    return c;
}

void TF_eDoc::enviarFacade()
{
    // MDF-e, then the CT-e (also on the trip tab), then NFS-e, else the NF-e; the other kinds'
    // sends come with their operations.
    if (verificarAbaMDFeAtiva()) {
        enviarSelecaoMDFe(abaMDFe.selecionarMDFe());
        return;
    }
    if (verificarAbaCTeAtiva()) {
        gerenciaEnvioCTe(*selecionarCTe());
        return;
    }
    if (verificarAbaNFSeAtiva()) {
        enviarNFSe(*selecionarNFSe());
        return;
    }
    // The NF-e selection goes through integracoes instead of straight to enviarLoteNFe.
    integracoes.processarEnvioNFe(*selecionarNFe());
}

// An operacao of "E" checks a send; any other value checks a resolve. The warnings add up, so one
// call can show several, and the result is true only when none was shown. Only the limit of 50
// notes ends the checks early.
bool TF_eDoc::verificaSelecaoEnvio(const QString& operacao)
{
    bool ok = true;
    const auto aviso = [&ok](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        ok = false;
    };
    db::Query& selecao = Q_NFeSelecionadaQ;
    const bool envio = operacao == u"E";
    if (!selecao.Active() || selecao.IsEmpty())
        aviso(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    // Fifty notes pass and 51 are refused. A resolve has no such limit.
    if (envio && selecao.Active() && selecao.RecordCount() > 50) {
        aviso(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return false;
    }
    // Counts the selected notes that are not in the status the operation needs: "D" to send, "P"
    // to resolve. The ids come from the CLAUSULA_IN rows under key 1, so the selection must be
    // stored there beforehand. NVL matters because a null status compared with <> is never true in
    // Oracle, and that note would escape the count.
    auto q = NovaQuery(
        { "SELECT /*PRG #2180*/ COUNT(*) QTD", "  FROM NORVA_NFE.NOTA_FISCAL NF",
            " WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)",
            "   AND NVL(NF.SITUACAO, ' ') <> :SITUACAO" },
        { { "CHAVE", 1 }, { "SITUACAO", envio ? QStringLiteral("D") : QStringLiteral("P") } });
    q->Open();
    if (q->FieldByName(QStringLiteral("QTD"))->AsInteger() > 0)
        aviso(envio ? QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                                     "resolver caso tenha NFe em Processamento.")
                    : QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o "
                                     "botão enviar caso tenha NFe em Digitação."));
    // Emission form 1 needs no reason. In any other form a reason of only blanks counts as
    // missing.
    if (envio && retornaFormaEmissaoNFe().codigo != 1 && buscarMotivoContingencia().trimmed().isEmpty())
        aviso(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    return ok;
}

// Takes the next sequence value and writes it as the batch's NumLote line. Call it on an empty
// list so that this line comes first, and keep the returned number: consultaLote can find the
// batch's results only by it.
double TF_eDoc::gerarNumeroLoteNFe(QStringList& lote)
{
    const double numero = ProximoSequencial(QStringLiteral("norva_nfe.sq_numero_lote"));
    lote << QStringLiteral("NumLote=") + numeroLote(numero);
    return numero;
}

QString TF_eDoc::postaLote(const QStringList& lote)
{
    // The lines are joined with CRLF and URL-encoded as one value, so an "&", "=" or line break
    // inside a note's TX2 cannot split the arquivo parameter. Both senders ignore the returned
    // reply, since the outcome of each note comes from consultaLote.
    const QString retorno = manager.posta(QStringLiteral("/ManagerAPIWeb/nfe/envia"),
        { QStringLiteral("arquivo=")
            + QString::fromLatin1(net::urlEncoded(lote.join(QStringLiteral("\r\n")))) });
    validaException(retorno);
    return retorno;
}

QStringList TF_eDoc::consultaLote(double numero)
{
    const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
        QStringLiteral("Campos=") + QString::fromLatin1(kCamposLote)
            + QStringLiteral("&Visao=TfcNFe&Filtro=lote=") + numeroLote(numero));
    validaException(retorno);
    QStringList linhas;
    // Splitting on LF and dropping CR accepts both line endings, so "a\r\n\r\nb" gives two lines.
    // Blank lines are left out, but a kept line is not trimmed, because spaces at its ends belong
    // to its fields.
    for (const QString& l : retorno.split(u'\n'))
        if (const QString t = QString(l).remove(u'\r'); !t.trimmed().isEmpty())
            linhas << t;
    return linhas;
}

// On the purchase-order page an incoming note and its return go one after the other: a selection
// of both is refused with a message.
bool TF_eDoc::recusaEntradaComDevolucao(db::Query& selecao)
{
    // Outside the purchase-order page a mixed selection is accepted.
    if (!TabSheetOrdemCompra.TabVisible())
        return false;
    int saidas = 0;
    int entradas = 0;
    // Type 1 counts as outgoing and any other value as incoming. Types 1 and 0 together are
    // refused, while 1 and 1 pass. The loop leaves the cursor at the end, so the caller has to go
    // back to the first row.
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        (selecao.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1 ? saidas : entradas) += 1;
    if (saidas > 0 && entradas > 0) {
        ui::MessageDlg(
            QStringLiteral(
                "Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"),
            ui::mtError, ui::mbOK);
        return true;
    }
    return false;
}

// Works in two phases split by the POST: building the batch, which can be undone, and applying the
// results. On return, result holds the last line that matched a note; it is left untouched when no
// line matched or the selection was refused.
void TF_eDoc::enviarLoteNFe(db::Query& selecao, TRetornoManager& result)
{
    // Tested before any note changes, because the numbers are assigned here, by
    // atualizarNumeracaoDocumento.
    if (consultarNumeracaoAutomatica(QStringLiteral("NFE")) == u"1")
        throw core::ModuleError(
            QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com "
                           "numeração\r      automática ativa no ManagerEdoc."));
    if (recusaEntradaComDevolucao(selecao))
        return;

    exibirLog(QStringLiteral("Montando lote de envio NFe..."), ui::clBlack);
    QStringList lote;
    const double numero = gerarNumeroLoteNFe(lote);
    lote << QStringLiteral("Formato=tx2");
    // Nothing has left while the batch is built: a refusal puts the notes set to "P" back into typing.
    std::vector<double> emProcessamento;
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            TNFe nfe;
            nfe.id_nota = static_cast<std::int32_t>(id);
            // Only a note recorded with emission form 1 has its form registered here; one already
            // in another form skips the step. It comes before gerarTX2NFe, which works on the same
            // nfe.
            if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1)
                registrarFormaEmissaoNFe(nfe);
            setarSituacaoNFeProcessamento(id);
            // Recorded only once the status change has succeeded. If the third note fails in
            // validarRegraTransportadora, all three go back to typing; if its status change itself
            // fails, only the first two do.
            emProcessamento.push_back(id);
            validarRegraTransportadora(id);
            // Numbering comes before the TX2 is generated, so the text is built from a note
            // already numbered. nfe.NFe is appended only after gerarTX2NFe has filled it.
            atualizarNumeracaoDocumento(selecao);
            gerarTX2NFe(nfe);
            lote << nfe.NFe;
            exibirLog(QStringLiteral("NFe ")
                    + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                    + QStringLiteral(" adicionado ao lote."),
                ui::clBlack);
        }
    } catch (...) {
        // Each reset has its own try, so one failure is logged and the remaining notes are still
        // put back. The bare throw then passes on the error that stopped the batch, not one met
        // during the resets.
        for (const double id : emProcessamento)
            try {
                setarSituacaoNFeDigitacao(id);
            } catch (const std::exception& e) {
                exibirLog(TConexaoManager::textoErro(e), ui::clRed);
            }
        throw;
    }

    // From the POST on the notes stay "P" whatever happens: the resolve finishes them.
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
    postaLote(lote);
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
    const QString modo = retornaFormaEmissaoNFe().descricao;
    const QString& d = manager.delimitador();
    for (const QString& linha : consultaLote(numero)) {
        // The key is the line's second field in the company's delimiter.
        const qsizetype a = linha.indexOf(d);
        // The delimiter may be longer than one character, hence d.size(). With ";" the line
        // "99;ABC;100" gives a = 2 and b = 6, and mid(3, 3) returns "ABC". A line with fewer than
        // two delimiters is skipped.
        const qsizetype b = a < 0 ? -1 : linha.indexOf(d, a + d.size());
        if (b < 0)
            continue;
        const QString chave = linha.mid(a + d.size(), b - a - d.size());
        // Locate also moves the selection to the note, which is why its id can be read from the
        // current row next. A line whose key is not in the selection is ignored.
        if (chave.isEmpty() || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), chave))
            continue;
        const int id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        TRetornoManager r;
        tratarRetornoContingencia(id, chave, r, false, modo, linha);
        // True allows the single EPEC re-send, which then runs to its end before the next line is
        // handled.
        aplicarSituacaoNFe(r, true);
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
    }
}

void TF_eDoc::enviarNFeIgnorarModo(const QString& id, const QString& chave, TRetornoManager& result)
{
    exibirLog(QStringLiteral("Envio NFe..."), ui::clBlack);
    QStringList lote;
    // The re-send takes a batch number of its own, so the consult by lote does not bring back
    // lines of the first batch.
    const double numero = gerarNumeroLoteNFe(lote);
    lote << QStringLiteral("Formato=tx2");
    setarSituacaoNFeProcessamento(id.toDouble());
    TNFe nfe;
    nfe.id_nota = id.toInt();
    gerarTX2NFe(nfe);
    lote << nfe.NFe << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), ui::clBlack);
    postaLote(lote);
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
    // The batch holds one note, so only the first line is read. With no line at all an empty text
    // is passed on, and no contingency word can match in it.
    const QStringList linhas = consultaLote(numero);
    TRetornoManager r;
    tratarRetornoContingencia(id.toInt(), chave, r, false, retornaFormaEmissaoNFe().descricao,
        linhas.isEmpty() ? QString() : linhas.first());
    // A re-sent note never triggers another re-send.
    aplicarSituacaoNFe(r, false);
    exibirLogRetornoNFe(r, QStringLiteral("NFe"));
    result = r;
}

// Reads the manager's answer, by key or from the given line, and then lets a contingency
// registration override it. The words are looked for in linha even when the data comes from the
// consult by key. A standard exception leaves as a ModuleError with the manager's prefix.
void TF_eDoc::tratarRetornoContingencia(int id_nota_fiscal, const QString& chave, TRetornoManager& result,
    bool consultaPorChave, const QString& modo, const QString& linha)
{
    result = {};
    result.id_documento = id_nota_fiscal;
    try {
        const QString palavra = modos::Maiusculas(modo);
        const QString texto = modos::Maiusculas(linha);
        const auto tem = [&texto](const char* s) { return texto.contains(QString::fromLatin1(s)); };
        // Each contingency mode has its own set of words, and all of them must be in the line. In
        // mode EPEC, a line with "EPEC", "124" and "Enviado" counts as registered, since both
        // sides are upper-cased first. A mode not listed here leaves the flag false.
        bool registrada = false;
        if (palavra == u"FS-DA")
            registrada = tem("REGISTRADA") && tem("999");
        else if (palavra == u"CONTINGENCIA")
            registrada = tem("REGISTRADA");
        else if (palavra == u"DPEC")
            registrada = tem("DPEC") && tem("124") && tem("RECEBIDO");
        else if (palavra == u"EPEC")
            registrada = tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));

        TRetornoManager lido;
        if (consultaPorChave)
            consultarDocumentoPorChave(chave, lido, id_nota_fiscal);
        else
            lerRetornoManager(linha, lido, id_nota_fiscal);
        retorno::copiaCamposConsulta(lido, result);
        // This flag is what later makes aplicarSituacaoNFe send the note again, so it has to be
        // carried over along with the copied fields.
        result.EPEC = lido.EPEC;
        // A note found cancelled keeps the manager's cancellation protocol.
        result.protocoloCancelamento = lido.protocoloCancelamento;

        if (result.EPEC && result.codigoRetorno == u"468")
            result.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC "
                                                      "pela Sefaz Nacional e Realize a Trasmissão da "
                                                      "NFe Novamente.");
        // Must come after the copy, since it replaces the code, status and texts just read,
        // including any text appended for code 468. An EPEC registration ends with code 124 and
        // status "P", so aplicarSituacaoNFe keeps the note in processing.
        if (registrada) {
            const bool registro = palavra == u"FS-DA" || palavra == u"CONTINGENCIA";
            result.codigoRetorno = registro ? QStringLiteral("999") : QStringLiteral("124");
            result.situacao = QStringLiteral("P");
            result.descricaoSituacao = QStringLiteral("Processamento");
            result.descricaoRetorno = palavra == u"CONTINGENCIA"
                ? QStringLiteral("MDFe emitido em Contingência")
                : QStringLiteral("NFe emitida em Contingência ") + palavra;
            result.descricaoFormaEmissao = palavra;
        }
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r")
            + TConexaoManager::textoErro(e));
    }
}

void TF_eDoc::consultarDocumentoPorChave(const QString& chave, TRetornoManager& result, double id)
{
    // The NFS-e has no consult of its own.
    if (verificarAbaMDFeAtiva())
        abaMDFe.consultarMDFePorChave(chave, result, id);
    else if (verificarAbaCTeAtiva())
        consultarCTePorChave(chave, result, id);
    else
        consultarNFePorChave(chave, result, id);
}

// Moves the note to the status the manager reported. A status other than these five letters
// changes nothing, so the note stays as it was.
void TF_eDoc::aplicarSituacaoNFe(const TRetornoManager& retorno, bool reenviarEPEC)
{
    const double id = retorno.id_documento;
    const QString& s = retorno.situacao;
    if (s == u"A") {
        setarSituacaoNFeAutorizada(retorno);
        gravarXMLNFe(retorno);
    } else if (s == u"G") {
        setarSituacaoNFeDenegada(id);
    } else if (s == u"C") {
        setarSituacaoNFeCancelada(
            id, retorno.chaveAcesso, retorno.protocoloCancelamento, retorno.dataCancelamento);
    } else if (s == u"P") {
        setarSituacaoNFeProcessamento(id);
        validarRegraTransportadora(id);
        // The first document is discarded before the note goes out again. enviarNFeIgnorarModo
        // calls back into this method with reenviarEPEC false, which ends the recursion after one
        // round. Its result stays local, so the caller keeps the first answer.
        if (retorno.EPEC && reenviarEPEC) {
            descartarNFe(retorno.chaveAcesso, id);
            TRetornoManager reenvio;
            enviarNFeIgnorarModo(QString::number(id, 'f', 0), retorno.chaveAcesso, reenvio);
        }
    } else if (s == u"D") {
        // Besides going back to typing, the note returns to emission form 1 with no reason. The
        // next send therefore registers its form again in enviarLoteNFe.
        descartarNFe(retorno.chaveAcesso, id);
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(static_cast<int>(id), 1, QString());
    }
}
