// The events of an authorised manifest at the manager: its cancellation, its closing and a new
// driver. Each event's body goes field by field with every value encoded, and its database work is
// one transaction that a failure rolls back.

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/server/U_eDoc.h"
#include "edoc/server/U_eDoc_MDFe.h"
#include "edoc/server/U_eDoc_MDFe_p.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

using namespace mdfe;

// The whole selection is checked before the question is asked, so a refused manifest costs the
// user no confirmation. The selection is then fetched again for the work itself, because the check
// has already walked the first result to its end.
void TAbaMDFe::cancelarFacadeMDFe()
{
    db::Query& selecao = selecionarMDFe();
    verificaSelecaoCancelamentoMDFe(selecao);
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    f.RichProgresso.Clear();
    // Drops the answer of an earlier run; cancelarSelecaoMDFe reads the dialog's result from this
    // same field.
    f.cancelamento = {};
    f.habilitarBotoes(false, false);
    // Runs on every way out after this point, including the rethrow below, so the buttons cannot
    // stay disabled.
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    try {
        cancelarSelecaoMDFe(selecionarMDFe());
    } catch (const ui::Abort&) {
        // Abort is caught ahead of std::exception so that it travels on to the caller without a
        // log entry and without the selection being marked again.
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecionarMDFe());
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Collects every refused number before speaking, so one message names them all: with situations A,
// C and E on manifests 10, 11 and 12, it names "11,12". The walk starts at the cursor's current
// row, with no First(), so the selection must arrive standing on its first row.
void TAbaMDFe::verificaSelecaoCancelamentoMDFe(db::Query& selecao)
{
    // Read later by cancelarSelecaoMDFe, which hands it to the dialog's validaReimpressao; this
    // check must therefore run before the dialog opens.
    f.vPossuiNotaSaida = QStringLiteral("0");
    QStringList recusadas;
    int linhas = 0;
    for (; !selecao.Eof(); selecao.Next()) {
        ++linhas;
        if (texto(selecao, "SITUACAO_MDFE") != u"A")
            recusadas << texto(selecao, "NUMERO_MDFE");
    }
    if (!recusadas.isEmpty())
        recusa(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + recusadas.join(u',')
            + QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
    // Tested after the refusals, and on the rows counted in the walk: an empty selection leaves
    // recusadas empty as well and would otherwise pass.
    if (linhas == 0)
        recusa(selecioneMDFe());
}

// Asks once and applies the same justification to every selected manifest. An exception from one
// manifest ends the loop: those before it keep their committed result, those after it are not
// tried, and the facade logs the error and marks the selection again.
void TAbaMDFe::cancelarSelecaoMDFe(db::Query& selecao)
{
    {
        // The inner block destroys the dialog before the manager is contacted; its answer outlives
        // it in f.cancelamento.
        TF_eDocCancelamento dialogo(f);
        dialogo.MemoJustificativaCancelamento.Clear();
        dialogo.validaReimpressao(f.vPossuiNotaSaida);
        dialogo.ShowModal();
    }
    vJustificativaCancelamento = f.cancelamento.justificativa;
    vCancelamentoConfirmado = f.cancelamento.cancelamento_nota;
    if (!vCancelamentoConfirmado)
        return;
    atualizarStatusMDFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    remarcarSelecaoMDFe(selecao);
}

// Cancels one manifest: marks it as in processing, posts the event, then lets
// validaRetornoCancelamentoMDFe judge the reply and write the result. It relies on
// vJustificativaCancelamento and vCancelamentoConfirmado, which cancelarSelecaoMDFe fills first.
void TAbaMDFe::cancelarMDFe(double id_mdfe)
{
    // A false result skips this manifest only; the caller's loop goes on to the next one.
    if (!abreAutorizada(Q_CancelamentoMDFe, id_mdfe, QStringLiteral("cancelar")))
        return;
    const QString chave = TF_eDoc::chaveRequisicao(texto(Q_CancelamentoMDFe, "CHAVE_ACESSO"));
    const QString evento = texto(Q_CancelamentoMDFe, "DATA_HORA_EVENTO");
    // Committed on its own: a failed cancellation leaves the manifest in processing.
    setarSituacaoMDFeProcessamento(id_mdfe);
    f.vMensagemCancelamento.clear();
    if (!vCancelamentoConfirmado)
        return;
    logPreto(QStringLiteral("Configurando Cancelamento..."));
    // Opened after the in-processing mark, which must not be undone with it. The UPDATE in
    // validaRetornoCancelamentoMDFe runs inside this transaction, and an exception from either
    // check of the reply skips the commit.
    db::Transaction transacao(base());
    const QStringList corpo { campo("ChaveNota", chave), campo("Justificativa", vJustificativaCancelamento),
        campo("DHEvento", evento) };
    logPreto(QStringLiteral("Carregando dados Cancelamento..."));
    logPreto(QStringLiteral("Recebendo Retorno..."));
    const QString retorno = postaManager(caminho("cancela"), corpo);
    f.validaException(retorno);
    validaRetornoCancelamentoMDFe(retorno, id_mdfe);
    transacao.commit();
}

// Splits the reply into protocol, status and message. With ";" as delimiter, "987;135;Evento
// registrado" gives protocol "987", status "135" and the rest as message. The UPDATE has no COMMIT
// of its own, so the caller must hold the transaction and commit it.
QString TAbaMDFe::validaRetornoCancelamentoMDFe(const QString& retorno, double id_mdfe)
{
    const QString& d = f.manager.delimitador();
    QString resto = retorno;
    const auto proximo = [&resto, &d]() {
        // An empty delimiter is handled apart because indexOf finds an empty string at 0: each
        // call would then return an empty field and consume nothing. With no delimiter left, the
        // whole remainder is the field and resto becomes empty.
        const qsizetype p = d.isEmpty() ? -1 : resto.indexOf(d);
        if (p < 0)
            return std::exchange(resto, QString());
        const QString valor = resto.left(p);
        resto.remove(0, p + d.size());
        return valor;
    };
    const QString protocolo = proximo().trimmed();
    const QString status = proximo().trimmed();
    // Everything after the second delimiter is kept, so a message that itself contains the
    // delimiter is not cut.
    f.vMensagemCancelamento = resto.trimmed();
    // Only "135" counts as success. Any other status throws with the manager's message before the
    // table is touched, and that text reaches the log through the facade.
    if (status != u"135")
        throw core::ModuleError(f.vMensagemCancelamento);
    auto q = NovaQuery({ "UPDATE /*PRG #2950*/ NORVA_FIS.MDFE",
                           "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :NUMERO_PROTOCOLO_CANCELAMENTO,",
                           "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA_CANCELAMENTO,",
                           "       USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO, SITUACAO_MDFE = 'C'",
                           " WHERE ID_MDFE = :ID_MDFE" },
        { { "NUMERO_PROTOCOLO_CANCELAMENTO", protocolo },
            { "JUSTIFICATIVA_CANCELAMENTO", vJustificativaCancelamento },
            { "USUARIO_CANCELAMENTO", RetornaUsuario().trimmed() }, { "ID_MDFE", id_mdfe } });
    q->ExecSQL();
    // An id that matches no row raises no SQL error, so the count is what reveals it; throwing
    // here keeps the caller from committing.
    if (q->RowsAffected() != 1)
        throw core::ModuleError(QStringLiteral("Problemas ao setar a MDFe Cancelado"));
    f.exibirLog(QString(), ui::clGreen);
    f.exibirLog(f.vMensagemCancelamento, ui::clGreen);
    return status;
}

// Takes the cancellation date from a fresh query of the manager and the XML from a second one,
// then writes both in one block. That block ends in COMMIT, so other pending work on the same
// session would be committed with it.
void TAbaMDFe::setarSituacaoMDFeCancelado(double id_mdfe, const QString& chave_acesso)
{
    try {
        TRetornoManager consulta;
        consultarMDFePorChave(chave_acesso, consulta, id_mdfe);
        const QString xml = buscarXMLCancelamentoMDFe(chave_acesso);
        // Replication mode is switched off on both paths: the inner handler does it before raising
        // the error again, and the normal path does it before the COMMIT. Any statement added to
        // the update belongs inside the inner BEGIN, or its failure would leave the mode on.
        auto q = NovaQuery({ "BEGIN /*PRG #2951*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
            "    UPDATE NORVA_FIS.MDFE", "       SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = :USUARIO,",
            "           XML_CANCELAMENTO = NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO),",
            "           DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')",
            "     WHERE ID_MDFE = :ID_MDFE;", "  EXCEPTION", "    WHEN OTHERS THEN",
            "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;", "  END;",
            "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(RetornaUsuario().trimmed());
        db::Param* x = q->ParamByName(QStringLiteral("XML_CANCELAMENTO"));
        // The type is set before the value so that a null and a long document are both bound as
        // CLOB. A null makes the NVL keep the XML already stored, so a failed fetch does not erase
        // it.
        x->SetDataType(db::ParamType::Clob);
        if (xml.isEmpty())
            x->Clear();
        else
            x->SetAsMemo(xml);
        // Must arrive as DD/MM/YYYY HH24:MI:SS to suit the TO_DATE mask; Oracle treats an empty
        // string as null, which leaves the date null.
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(consulta.dataCancelamento);
        q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar a MDFe Cancelado\n") + TConexaoManager::textoErro(e));
    }
}

// Returns the document up to and including its closing tag, or an empty string when the tag is
// absent or the request fails. Errors are swallowed here so that setarSituacaoMDFeCancelado can
// still record the cancellation without the XML.
QString TAbaMDFe::buscarXMLCancelamentoMDFe(const QString& chave_acesso)
{
    try {
        const QString retorno = consultaManager(caminho("consulta"),
            QStringLiteral("limite=1&Campos=xmlcancdestinatario&Visao=TfcMDFe&Filtro=chave=")
                + TF_eDoc::chaveRequisicao(chave_acesso));
        f.validaException(retorno);
        const QString resto = retorno.mid(9);
        const QString fim = QStringLiteral("</procCancMDFe>");
        const qsizetype p = resto.indexOf(fim);
        if (p < 0) {
            // A cut document is no cancellation XML: nothing is stored.
            f.exibirLog(
                QStringLiteral("Atenção! O XML de cancelamento do MDFe não veio completo do Manager eDoc."),
                ui::clRed);
            return {};
        }
        // The closing tag has 15 characters, so a tag found at position 200 gives the first 215;
        // whatever the reply carries after it is dropped.
        return resto.left(p + fim.size());
    } catch (const std::exception&) {
        return {};
    }
}

void TAbaMDFe::btnEncerraClick(ui::Component*)
{
    encerrarFacade();
}

// Unlike the cancellation, no check of the whole selection comes first: encerrarMDFe tests each
// manifest as its turn comes. An empty selection simply runs no closing.
void TAbaMDFe::encerrarFacade()
{
    if (!f.verificarAbaMDFeAtiva())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    // Set up before the buttons are disabled, so they are enabled again even if a call between the
    // two throws.
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    try {
        f.RichProgresso.Clear();
        f.habilitarBotoes(false, false);
        encerrarSelecaoMDFe(selecionarMDFe());
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecionarMDFe());
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(TConexaoManager::textoErro(e), ui::clRed);
    }
}

// Refreshes the service status once for the whole batch. The first manifest that fails ends the
// loop, and the marking below is then left to the facade's handler.
void TAbaMDFe::encerrarSelecaoMDFe(db::Query& selecao)
{
    atualizarStatusMDFe();
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        encerrarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    remarcarSelecaoMDFe(selecao);
}

// Posts the closing, then asks the manager for the manifest's state and records what that answer
// says. The reply to the post is only checked for an error and logged; it does not set the
// situation.
void TAbaMDFe::encerrarMDFe(double id_mdfe)
{
    if (!abreAutorizada(Q_EncerramentoMDFe, id_mdfe, QStringLiteral("encerrar")))
        return;
    try {
        logPreto(QStringLiteral("Configurando Encerramento..."));
        db::Transaction transacao(base());
        const QString chave = TF_eDoc::chaveRequisicao(texto(Q_EncerramentoMDFe, "CHAVE_ACESSO"));
        // The place of closing sent is the issuer's own state and municipality, not a point on the
        // manifest's route.
        const QStringList corpo { campo("ChaveNota", chave),
            campo("DHEvento", texto(Q_EncerramentoMDFe, "DATA_HORA_EVENTO")),
            campo("NumProtocolo", texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO")),
            campo("SequenciaEvento", QStringLiteral("1")),
            campo("DataEncerramento", texto(Q_EncerramentoMDFe, "DATA_ENCERRAMENTO_MDFE")),
            campo("CodUfEncerramento", texto(Q_EncerramentoMDFe, "EMITENTE_UF_CODIGO_IBGE")),
            campo("CodMunicipioEncerramento", texto(Q_EncerramentoMDFe, "EMITENTE_MUNICIPIO_CODIGO")) };
        logPreto(QStringLiteral("Carregando dados Encerramento..."));
        logPreto(QStringLiteral("Recebendo Retorno..."));
        const QString retorno = postaManager(caminho("encerra"), corpo);
        f.validaException(retorno);
        f.exibirLog(retorno.trimmed(), ui::clRed);
        logPreto(QStringLiteral("Processando retorno..."));
        // Ends the transaction before the query, since setarSituacaoMDFeEncerrada commits in a
        // block of its own.
        transacao.commit();
        TRetornoManager r;
        consultarMDFePorChave(chave, r, id_mdfe);
        setarSituacaoMDFeEncerrada(r);
        exibirLogRetornoMDFe(r);
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\nVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
            ui::mtError, ui::mbOK);
        // Thrown on because the dialog only points to the progress panel; the facade's handler is
        // what writes the red text there.
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}

// Writes nothing unless the manager itself reports "E", so a closing it has not yet registered
// leaves the row as it was. The row is chosen by retorno.id_documento, which must therefore be
// filled in before the call.
void TAbaMDFe::setarSituacaoMDFeEncerrada(const TRetornoManager& retorno)
{
    if (retorno.situacao != u"E")
        return;
    executa(QStringLiteral("Problemas ao setar a MDFe para Encerrada\n"),
        { "BEGIN /*PRG #2952*/", "  UPDATE NORVA_FIS.MDFE", "     SET SITUACAO_MDFE = 'E',",
            "         DATA_ENCERRAMENTO = TO_DATE(:DATA_ENCERRAMENTO, 'dd/MM/YYYY HH24:MI:ss'),",
            "         NUMERO_PROTOCOLO_ENCERRAMENTO = :NUMERO_PROTOCOLO_ENCERRAMENTO,",
            "         USUARIO_ENCERRAMENTO = :USUARIO", "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;" },
        { { "DATA_ENCERRAMENTO", retorno.dataEncerramento },
            { "NUMERO_PROTOCOLO_ENCERRAMENTO", retorno.protocoloEncerramento },
            { "USUARIO", RetornaUsuario().trimmed() }, { "ID_MDFE", retorno.id_documento } });
}

void TAbaMDFe::btnInserirCondutorClick(ui::Component*)
{
    // Called for its effect alone: the result is ignored, and inserirCondutorMDFe reads
    // Q_MDFeSelecionado itself.
    selecionarMDFe();
    inserirCondutorMDFe();
}

// Offers the employees whose function code is in the configured list. The commas around both sides
// force whole-code matches: in "5,12" the code 12 is found as ",12,", while 2 is not. The list
// must hold no spaces, since "5, 12" would not match 12.
QVariant TAbaMDFe::pesquisarCondutor()
{
    F_PesquisaGlobal5->Query.Close();
    return F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG #2953*/ F.CODIGO \"Código\", E.CPF_CNPJ \"CPF\", F.NOME \"Nome\"\n"
            "  FROM NORVA_RH.FUNCIONARIO F\n"
            "  JOIN NORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
            " WHERE INSTR(',' || (SELECT C.CODIGO_FUNCAO_MOTORISTA FROM NORVA.CONFIG_NORVA C) || ',',\n"
            "             ',' || F.CODIGO_FUNCAO || ',') > 0\n"
            " ORDER BY F.CODIGO"),
        1, 1, 3, pgWordSearch, QString());
}

// Adds one chosen driver to every selected manifest. Each manifest has its own transaction, so one
// that fails or is refused midway stops the loop but leaves the drivers already added to earlier
// manifests in place.
void TAbaMDFe::inserirCondutorMDFe()
{
    const QVariant codigo = pesquisarCondutor();
    if (codigo.isNull())
        return;
    Q_DadosCondutorMDFe.Close();
    Q_DadosCondutorMDFe.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.toString());
    Q_DadosCondutorMDFe.Open();
    logPreto(QStringLiteral("Configurando a Inserção do Condutor..."));
    if (Q_DadosCondutorMDFe.IsEmpty()) {
        f.exibirLog(
            QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral("não localizado..."), ui::clRed);
        return;
    }
    // Closed and opened again so that the situation tested below is read from the database now,
    // not from an earlier opening.
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    for (Q_MDFeSelecionado.First(); !Q_MDFeSelecionado.Eof(); Q_MDFeSelecionado.Next()) {
        if (texto(Q_MDFeSelecionado, "SITUACAO_MDFE") != u"A") {
            ui::MessageDlg(
                QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                               "situação \"Autorizada\"!"),
                ui::mtWarning, ui::mbOK);
            f.RichProgresso.Clear();
            return;
        }
        logPreto(QStringLiteral("Configurando a Inserção do Condutor..."));
        db::Transaction transacao(base());
        const double id = Q_MDFeSelecionado.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
        // The closing query also serves here, as the source of the event time and the
        // authorisation protocol for this manifest.
        abrePorId(Q_EncerramentoMDFe, id);
        const QStringList corpo { campo("ChaveNota",
                                      TF_eDoc::chaveRequisicao(texto(Q_MDFeSelecionado, "CHAVE_ACESSO"))),
            campo("DHEvento", texto(Q_EncerramentoMDFe, "DATA_HORA_EVENTO")),
            campo("NumProtocolo", texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO")),
            campo("SequenciaEvento", QStringLiteral("1")), campo("Documento", QStringLiteral("ICO")),
            campo("NomeCondutor", texto(Q_DadosCondutorMDFe, "NOME")),
            campo("CPFCondutor", texto(Q_DadosCondutorMDFe, "CPF_CNPJ")) };
        logPreto(QStringLiteral("Carregando dados Condutor..."));
        logPreto(QStringLiteral("Recebendo Retorno..."));
        const QString retorno = postaManager(caminho("inccond"), corpo);
        f.validaException(retorno);
        // Recorded only after validaException has let the reply through, and before the commit, so
        // a rejected event adds no driver row.
        gravarCondutorMDFe(Q_DadosCondutorMDFe, id);
        transacao.commit();
    }
}

// Stores the driver's name and CPF in the manifest's own row beside the entity id, so later
// changes to the entity do not alter them. It does not commit: the insert stands or falls with the
// transaction of inserirCondutorMDFe.
void TAbaMDFe::gravarCondutorMDFe(db::Query& condutor, double id_mdfe)
{
    if (condutor.IsEmpty())
        return;
    NovaQuery({ "INSERT /*PRG #2954*/ INTO NORVA_FIS.MDFE_MOTORISTA",
                  "  (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF)",
                  "VALUES (:ID_MDFE_MOTORISTA, :ID_MDFE, :ID_ENTIDADE, :NOME, :CPF)" },
        { { "ID_MDFE_MOTORISTA", ProximoSequencial(QStringLiteral("NORVA_FIS.SQ_MDFE_MOTORISTA")) },
            { "ID_MDFE", id_mdfe },
            { "ID_ENTIDADE", condutor.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat() },
            { "NOME", texto(condutor, "NOME") }, { "CPF", texto(condutor, "CPF_CNPJ") } })
        ->ExecSQL();
}
