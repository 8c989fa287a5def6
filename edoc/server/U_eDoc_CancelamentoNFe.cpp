// The NF-e cancellation over the manager: the selection check, the dialog's answer, one note after
// the other posted to the manager inside the business posting's transaction (committed only when
// the manager reports the note cancelled), and the cancelled situation with its protocol and XML.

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

// The value is percent-encoded and the name goes out as it stands, so names must be plain Latin-1
// literals. With the value "A&B", the name "Grupo" gives "Grupo=A%26B", which the receiver still
// reads as one field.
QString campo(const char* nome, const QString& valor)
{
    return QString::fromLatin1(nome) + u'=' + QString::fromLatin1(net::urlEncoded(valor));
}

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

} // namespace

// Prepares the statement once; abreCancelamento later only binds the id and opens it, so this has
// to run first. NVL on DATA_CANCELAMENTO gives a note without a cancellation date the database's
// current time, and cancelarNFe passes that value on to the posting.
void TF_eDoc::montaCancelamento()
{
    Q_cancelamento.SetName(QStringLiteral("Q_cancelamento"));
    Q_cancelamento.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #2195*/ NF.CHAVE_ACESSO, NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SERIE,"),
        QStringLiteral("       NF.SITUACAO, NF.JUSTIFICATIVA_CANCELAMENTO, NF.DATA_EMISSAO,"),
        QStringLiteral("       NVL(NF.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE"),
        QStringLiteral("  FROM NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
    });
    // Ids travel through this class as double, so the parameter is typed to match the SetAsFloat
    // in abreCancelamento.
    Q_cancelamento.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
}

void TF_eDoc::btnCancelaClick(ui::Component*)
{
    executaOperacao(QStringLiteral("Cancelamento do Documento Fiscal"), [this] { cancelarFacade(); });
}

// Routes by document kind before anything is touched: MDF-e and CT-e leave for their own methods,
// and the remainder is the NF-e and NFS-e path. The selection check and the question come before
// the buttons are disabled and outside the try block, so a refusal or a "no" changes nothing on
// the form.
void TF_eDoc::cancelarFacade()
{
    if (!documentoImportado() && verificarAbaMDFeAtiva()) {
        cancelarFacadeMDFe();
        return;
    }
    if (documentoImportado())
        operacaoIndisponivel(btnCancela.Caption());
    if (verificarAbaCTeAtiva()) {
        cancelarCTeFacade();
        return;
    }
    db::Query& selecao = *selecionarNFe();
    verificaSelecaoCancelamento(selecao);
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    RichProgresso.Clear();
    // The answer is a member that outlives the dialog. Resetting it here keeps the justification,
    // reason or confirmation of an earlier run from being applied to this selection.
    cancelamento = {};
    habilitarBotoes(false, false);
    try {
        gerenciaCancelamento(selecao);
        if (utilizaSistemaMonitoramento)
            integracoes.cancelarXMLViagemMonitoramento();
    } catch (const ui::Abort&) {
        // Caught ahead of the general handler so that an abort goes on to the caller without a red
        // line in the log.
        throw;
    } catch (const std::exception& e) {
        // The error ends here and is not rethrown. If the second of three notes fails, the
        // exception has already left the loop in gerenciaCancelamento: the first stays cancelled
        // and the third is not attempted.
        exibirLog(TConexaoManager::textoErro(e), ui::clRed);
        // An exception skips the same call at the end of gerenciaCancelamento, so it is repeated
        // on this path.
        remarcarSelecao(selecao);
    }
}

// Reads the rows from the current record to the end, collecting what it finds, and only then
// decides. The refusals are tested in a fixed order and the first that applies aborts, so the user
// sees one of them at a time. The query is left at its end, and the next reader has to call First.
void TF_eDoc::verificaSelecaoCancelamento(db::Query& query)
{
    // Shows the warning and throws, so nothing after a refusal runs and the tests below need no
    // return.
    const auto recusa = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
        throw ui::Abort();
    };
    // A text flag, "0" or "1", that gerenciaCancelamento hands to the dialog. It is reset for each
    // check, and one row with TIPO_DOCUMENTO "1" is enough to set it for the whole selection.
    vPossuiNotaSaida = QStringLiteral("0");
    QStringList naoAutorizadas;
    int linhas = 0;
    int scan = 0;
    for (; !query.Eof(); query.Next()) {
        const QString numero = query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        if (VerificaBO(query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger())) {
            // The number is padded with zeros to eight digits: 1234 is shown as 00001234.
            ui::MessageDlg(QStringLiteral("Nota fiscal [")
                    + QStringLiteral("%1").arg(
                        query.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 8, 10,
                        QChar(u'0'))
                    + QStringLiteral("] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"),
                ui::mtInformation, ui::mbOK);
            continue;
        }
        // Numbers are collected rather than refused at once, so that a single message can name
        // them all, for example "101,102".
        if (query.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A")
            naoAutorizadas << numero;
        if (query.FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsString() == u"1")
            vPossuiNotaSaida = QStringLiteral("1");
        if (query.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 3)
            ++scan;
        ++linhas;
    }
    if (!naoAutorizadas.isEmpty())
        recusa(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) ") + naoAutorizadas.join(u',')
            + QStringLiteral(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (linhas == 0)
        recusa(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
    // Rows with emission form 3 pass only while the form in use is also 3. Two such rows under
    // form 1 are refused; the same two under form 3 go on.
    if (retornaFormaEmissaoNFe().codigo != 3 && scan > 0)
        recusa(QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                              "selecionada transmitida em Contigência SCAN "));
    if (V_ValidaSigSifApuracaoFechamentoAbate)
        recusa(QStringLiteral(
            "Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
            "Abate SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (V_ExistGuiaRecolhimento)
        recusa(QStringLiteral(
            "Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) "
            "de "
            "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de "
            "prosseguir com o cancelamento."));
}

// Asks once for the whole selection and then handles the rows one by one. Each electronic note has
// its own transaction inside cancelarNFe, so there is no rollback across notes.
void TF_eDoc::gerenciaCancelamento(db::Query& query)
{
    // Closed before the company is bound, so that the reopening reads that company's row. The
    // query stays open afterwards because falhaCancelamento reads UTILIZA_NFE from it.
    Q_ParametrosVendasQ.Close();
    Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_ParametrosVendasQ.Open();
    {
        // The dialog lives only in this block and is gone before the first note is processed; its
        // answer is read from the cancelamento member.
        TF_eDocCancelamento dialogo(*this);
        dialogo.MemoJustificativaCancelamento.Clear();
        dialogo.validaReimpressao(vPossuiNotaSaida);
        dialogo.imprime = impressaoFormulario->imprimeCancelamento;
        dialogo.ShowModal();
    }
    if (!cancelamento.cancelamento_nota)
        return;
    // One parameter decides for all the rows: zero sends them to impressaoFormulario, any other
    // value to cancelarNFe.
    const bool eletronica = Q_ParametrosVendasQ.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
    for (query.First(); !query.Eof(); query.Next()) {
        if (!eletronica)
            impressaoFormulario->cancelarNotaImpressa(
                query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        else
            cancelarNFe(query.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    }
    remarcarSelecao(query);
}

// Leaves the query open on the note. cancelarNFe and registrarCancelamentoNFe read the date,
// series, number and stored justification from it, so it must not be moved to another note in
// between.
void TF_eDoc::abreCancelamento(double id_nota_fiscal)
{
    Q_cancelamento.Close();
    Q_cancelamento.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(id_nota_fiscal);
    Q_cancelamento.Open();
}

// Reads the situation again from the database instead of relying on the selection row, which may
// have been loaded earlier. A refusal only returns false, so the loop over the selection continues
// with the next note.
bool TF_eDoc::notaCancelavel(double id_nota_fiscal)
{
    abreCancelamento(id_nota_fiscal);
    if (Q_cancelamento.FieldByName(QStringLiteral("SITUACAO"))->AsString() != u"A") {
        ui::MessageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                           "\"Autorizada\"!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    // The check also leaves Q_MDFeDocumentos on the linked document, from which the message takes
    // the situation's description.
    if (verificarMDFeVinculado(0, id_nota_fiscal)) {
        ui::MessageDlg(
            QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que "
                           "está com a situação \"")
                + Q_MDFeDocumentos.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString()
                + QStringLiteral("\"!"),
            ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

// The order is: posting in the database, request to the manager, query of the resulting situation,
// then commit or rollback. Any error ends in falhaCancelamento, which always throws, so a failed
// note also stops the caller's loop.
void TF_eDoc::cancelarNFe(const QString& chave, double id_nota_fiscal)
{
    if (!notaCancelavel(id_nota_fiscal))
        return;
    setarSituacaoNFeProcessamento(id_nota_fiscal);
    vMensagemCancelamento.clear();
    if (!cancelamento.cancelamento_nota)
        return;
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
        // Local to the try block, so an exception destroys it without a commit before the handlers
        // run. The message box in falhaCancelamento therefore opens with this object already gone.
        db::Transaction transacao(base());
        // Posted before the request is sent: when the package refuses the cancellation, the
        // exception leaves here and the manager is never asked. It also settles the justification
        // that the request body sends below.
        registrarCancelamentoNFe(id_nota_fiscal,
            Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
        // Holds the note's id while its posting is pending. The normal end and both handlers put
        // it back to -1, and a new way out has to do the same.
        vCancelamentoRegistrado = id_nota_fiscal;
        const bool nfse = verificarAbaNFSeAtiva();
        QStringList corpo;
        // The active tab chooses the body, the address and how the answer is judged. The id is
        // printed in fixed notation without decimals, because the default format would turn
        // 12345678 into 1.23457e+07.
        if (nfse)
            corpo = { campo("NomeCidade", Q_Parametros.FieldByName(QStringLiteral("CIDADE"))->AsString()),
                campo("SerieRPS", Q_cancelamento.FieldByName(QStringLiteral("SERIE"))->AsString()),
                campo("NumRPS", Q_cancelamento.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()),
                campo("IDIntegracao", QString::number(id_nota_fiscal, 'f', 0)),
                campo("CNPJ", Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()),
                campo("Grupo", Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()) };
        else
            // Field by field, each value encoded: a justification cannot add or change a field.
            corpo = { campo("ChaveNota", chaveRequisicao(chave)),
                campo("Justificativa", cancelamento.justificativa),
                campo("CNPJ", Q_Parametros.FieldByName(QStringLiteral("CNPJ"))->AsString()),
                campo("Grupo", Q_Parametros.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString()) };
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        const QString retorno = manager.posta(nfse ? QStringLiteral("/ManagerAPIWeb/nfse/cancela")
                                                   : QStringLiteral("/ManagerAPIWeb/nfe/cancela"),
            corpo);
        validaException(retorno);
        TRetornoManager r = validaRetornoCancelamento(retorno, id_nota_fiscal, chave);
        // For NFS-e, a reply that gets this far without an exception counts as success. The
        // situation is set to "C" by hand, whatever the query found, so that the commit below is
        // taken.
        if (nfse) {
            r.situacao = QStringLiteral("C");
            r.protocoloCancelamento.clear();
            r.dataCancelamento = RetornaDataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
            vMensagemCancelamento = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
        }
        // Only "C" commits. With any other situation, such as a note still "A", the rollback
        // undoes what registrarCancelamentoNFe posted.
        if (r.situacao == u"C") {
            transacao.commit();
            // Both calls come after the commit: an error in either reaches the handlers below but
            // cannot undo the posting.
            if (!nfse) {
                setarSituacaoNFeCancelada(id_nota_fiscal, chave, r.protocoloCancelamento, r.dataCancelamento);
                cancelarFaturamentoSupplierPay(id_nota_fiscal);
            }
        } else {
            transacao.rollback();
        }
        vCancelamentoRegistrado = -1;
        exibirLog(QString(), ui::clBlack);
        exibirLog(vMensagemCancelamento, ui::clGreen);
        vMensagemCancelamento.clear();
    } catch (const ui::Abort&) {
        vCancelamentoRegistrado = -1;
        throw;
    } catch (const std::exception& e) {
        vCancelamentoRegistrado = -1;
        falhaCancelamento(TConexaoManager::textoErro(e));
    }
}

// Tells the user and then always throws, so it never returns to its caller. With electronic notes
// the box only points to the progress field, where cancelarFacade writes the thrown text in red;
// otherwise the box carries the text itself.
void TF_eDoc::falhaCancelamento(const QString& texto)
{
    // The wording depends on UTILIZA_NFE, so a closed query is opened again with the company last
    // bound to it.
    if (!Q_ParametrosVendasQ.Active())
        Q_ParametrosVendasQ.Open();
    ui::MessageDlg(Q_ParametrosVendasQ.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0
            ? QStringLiteral(
                "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                "vermelho no campo \"Progresso\" !")
            : QStringLiteral(
                  "Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r")
                + texto,
        ui::mtError, ui::mbOK);
    throw core::ModuleError(texto);
}

// The message and the situation have different sources: the text is cut from the cancellation
// reply, while the result comes from a new query by key.
TRetornoManager TF_eDoc::validaRetornoCancelamento(
    const QString& retorno, double id_nota, const QString& chave_acesso)
{
    const QString& d = manager.delimitador();
    // An empty delimiter would be found at position 0 both times and make the whole reply the
    // message, so it counts as not found.
    const qsizetype a = d.isEmpty() ? -1 : retorno.indexOf(d);
    const qsizetype b = a < 0 ? -1 : retorno.indexOf(d, a + d.size());
    // Takes everything after the second delimiter. With "|", the reply "a|b|c|d" gives "c|d", and
    // "a|b" gives an empty message.
    vMensagemCancelamento = b < 0 ? QString() : retorno.mid(b + d.size());
    TRetornoManager r;
    consultarNFePorChave(chave_acesso, r, id_nota);
    return r;
}

QString TF_eDoc::buscarXMLCancelamentoNFe(const QString& chave_acesso)
{
    try {
        const QString retorno = manager.consulta(QStringLiteral("/ManagerAPIWeb/nfe/consulta"),
            QStringLiteral("limite=1&Campos=xmlcancdestinatario&Visao=TfcNFe&Filtro=chave=")
                + chaveRequisicao(chave_acesso));
        validaException(retorno);
        QString xml = retorno.mid(9);
        const QString fim = QStringLiteral("</procCancNFe>");
        // Cuts whatever follows the closing tag and keeps the tag itself. Without the tag the text
        // is returned as it came.
        if (const qsizetype p = xml.indexOf(fim); p >= 0)
            xml.truncate(p + fim.size());
        return xml;
    } catch (const std::exception&) {
        // The cancellation XML is optional: a failed query stores none.
        return {};
    }
}

void TF_eDoc::registrarCancelamentoNFe(double id_nota_fiscal, const QDateTime& data_cancelamento)
{
    // The justification is taken from the dialog, then from the note's stored text, then from a
    // fixed sentence. The choice is written back to the member, so the request built afterwards in
    // cancelarNFe sends the same words the database receives.
    if (cancelamento.justificativa.trimmed().isEmpty()) {
        // Normally notaCancelavel has already opened the row; it is read here only when the query
        // is closed or empty.
        if (!Q_cancelamento.Active() || Q_cancelamento.IsEmpty())
            abreCancelamento(id_nota_fiscal);
        const db::Field* guardada = Q_cancelamento.FieldByName(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO"));
        cancelamento.justificativa
            = guardada->IsNull() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : guardada->AsString();
    }
    // The dialog's reception and destination order, or the selection row's when only it has one.
    const auto escolhido = [this](int doDialogo, const char* coluna) -> QVariant {
        const db::Field* f
            = Q_NFeSelecionadaQ.Active() ? Q_NFeSelecionadaQ.FindField(QString::fromLatin1(coluna)) : nullptr;
        const int daLinha = f ? f->AsInteger() : 0;
        // When neither source has a value of at least 1, the parameter receives a null of type
        // Double rather than a zero that would look like an id.
        if (doDialogo < 1 && daLinha < 1)
            return QVariant(QMetaType(QMetaType::Double));
        return double(doDialogo);
    };
    try {
        // SET_USUARIO runs in the same block, ahead of the cancellation. Arguments are passed by
        // name, so their order here is free but the names must match the package. Nothing is
        // committed here: cancelarNFe decides that.
        auto q
            = NovaQuery({ "BEGIN /*PRG #2194*/", "  NORVA.PKG_NORVA.SET_USUARIO(USER);",
                            "  NORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(P_ID_NOTA_FISCAL => :P_ID_NOTA_FISCAL,",
                            "    P_REIMPRIME_NOTA => :P_REIMPRIME_NOTA, P_JUSTIFICATIVA => :P_JUSTIFICATIVA,",
                            "    P_DATA_CANCELAMENTO => :P_DATA_CANCELAMENTO,",
                            "    P_MOTIVO_CANCELAMENTO => :P_MOTIVO_CANCELAMENTO,",
                            "    P_ID_RECEPCAO_FISICA => :P_ID_RECEPCAO_FISICA,",
                            "    P_SEQUENCIA_PEDIDO_DESTINO => :P_SEQUENCIA_PEDIDO_DESTINO);", "END;" },
                { { "P_ID_NOTA_FISCAL", id_nota_fiscal }, { "P_REIMPRIME_NOTA", cancelamento.reimprime },
                    { "P_JUSTIFICATIVA", cancelamento.justificativa },
                    { "P_DATA_CANCELAMENTO", data_cancelamento },
                    { "P_MOTIVO_CANCELAMENTO", cancelamento.motivo },
                    { "P_ID_RECEPCAO_FISICA",
                        escolhido(cancelamento.id_recepcao_produto, "ID_RECEPCAO_PRODUTO") },
                    { "P_SEQUENCIA_PEDIDO_DESTINO",
                        escolhido(cancelamento.sequencial_pedido_destino, "SEQUENCIAL_PEDIDO_DESTINO") } });
        // A null carries no number to infer a type from, so both optional parameters are declared
        // numeric.
        q->ParamByName(QStringLiteral("P_ID_RECEPCAO_FISICA"))->SetDataType(db::ParamType::Float);
        q->ParamByName(QStringLiteral("P_SEQUENCIA_PEDIDO_DESTINO"))->SetDataType(db::ParamType::Float);
        q->ExecSQL();
    } catch (const std::exception& e) {
        // Database errors pass through RetornaMensagemErro here, so the caller receives the
        // converted text and no longer the original exception type.
        throw core::ModuleError(RetornaMensagemErro(TConexaoManager::textoErro(e)));
    }
}
