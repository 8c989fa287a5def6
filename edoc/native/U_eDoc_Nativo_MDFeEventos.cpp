// The events of an authorised manifest on the in-process MDF-e tab: its cancellation and its closing
// through the form's MDF-e component, and a further driver through the manager server. The event
// time is the database server's clock at the offset of the company's state, labelled with it.

#include <exception>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/U_eDoc_Nativo_MDFe.h"
#include "edoc/server/U_eDoc_MDFe_p.h"
#include "edoc/support/RetornoSefaz.h"
#include "framework/DialogosGlobais.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/fiscal/Component.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace mdfe;

namespace {

// The event's time at the state's offset, followed by the offset.
QString dataHoraEvento(const QString& fuso)
{
    return DataHoraEventoServidor(fuso) + fuso.trimmed();
}

// A reply that is the text of a failed call instead of the authority's.
void validaRetorno(const QString& retorno)
{
    if (RetornoComExcecao(retorno))
        throw core::ModuleError(retorno);
}

} // namespace

void TAbaMDFeNativo::montaSQLEventos()
{
    const QString fuso
        = QStringLiteral("(SELECT ES.FUSO_HORARIO FROM NORVA_FIS.EMPRESA E, NORVA_MAT.ESTADO ES"
                         " WHERE E.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND ES.UF = E.UF)");
    Q_CancelamentoMDFe.SetName(QStringLiteral("Q_CancelamentoMDFe"));
    Q_CancelamentoMDFe.SQL().Assign({
        QStringLiteral("SELECT /*PRG #3360*/ M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO,"),
        QStringLiteral("       M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ,"),
        QStringLiteral("       NVL(M.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_MDFE,"),
        QStringLiteral("       M.NUMERO_PROTOCOLO PROTOCOLO, ") + fuso + QStringLiteral(" FUSO"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"),
    });
    Q_EncerramentoMDFe.SetName(QStringLiteral("Q_EncerramentoMDFe"));
    Q_EncerramentoMDFe.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #3361*/ M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,"),
        QStringLiteral("       M.EMITENTE_CNPJ CNPJ,"),
        QStringLiteral(
            "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') DATA_ENCERRAMENTO_MDFE,"),
        QStringLiteral("       M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO,"),
        QStringLiteral("       ") + fuso + QStringLiteral(" FUSO_HORARIO"),
        QStringLiteral("  FROM NORVA_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"),
    });
    f.btnEncerra.OnClick = [this](ui::Component* s) { btnEncerraClick(s); };
    aba.btnInserirCondutor.OnClick = [this](ui::Component* s) { btnInserirCondutorClick(s); };
}

void TAbaMDFeNativo::cancelarFacadeMDFe()
{
    verificaSelecaoCancelamentoMDFe(aba.selecionarMDFe());
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    f.Q_ParametrosVendasQ.Close();
    f.Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetAsFloat(f.Q_MDFe.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    f.Q_ParametrosVendasQ.Open();
    f.RichProgresso.Clear();
    f.cancelamento = {};
    f.habilitarBotoes(false, false);
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    try {
        gerenciaCancelamentoMDFe(aba.selecionarMDFe());
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        atualizaGridMDFe(aba.selecionarMDFe());
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(textoErroNativo(e), ui::clRed);
    }
}

void TAbaMDFeNativo::verificaSelecaoCancelamentoMDFe(db::Query& selecao)
{
    f.vPossuiNotaSaida = QStringLiteral("0");
    QStringList recusadas;
    int linhas = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ++linhas;
        const QString situacao = texto(selecao, "SITUACAO_MDFE");
        // A closed manifest passes here; its cancellation is refused one by one.
        if (situacao != u"A" && situacao != u"E")
            recusadas << texto(selecao, "NUMERO_MDFE");
    }
    if (!recusadas.isEmpty())
        recusa(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) ") + recusadas.join(u',')
            + QStringLiteral(" pois somente é permitido o cancelamento de MDFe Autorizadas! "));
    if (linhas == 0)
        recusa(selecioneMDFe());
}

void TAbaMDFeNativo::gerenciaCancelamentoMDFe(db::Query& selecao)
{
    // The dialog hands its values back once more when it goes (cleared): it lives until the loop is done.
    TF_eDocNFeCancelamento dialogo(&ui::application(), f.Q_NFeSelecionadaQ, f.Q_ParametrosVendasQ,
        f.TabSheetRomaneio.TabVisible(), [this](ui::Component* s) { f.InformacoesDoCancelamento(s); });
    dialogo.MemoJustificativaCancelamento.Clear();
    dialogo.validaReimpressao(f.vPossuiNotaSaida);
    dialogo.ShowModal();
    if (!f.cancelamento.cancelamento_nota)
        return;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        cancelarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    atualizaGridMDFe(selecao);
}

void TAbaMDFeNativo::cancelarMDFe(double id_mdfe)
{
    if (!abreAutorizada(Q_CancelamentoMDFe, id_mdfe, QStringLiteral("cancelar")))
        return;
    // Committed on its own: a refused cancellation leaves the manifest in processing, for Resolve.
    aba.setarSituacaoMDFeProcessamento(id_mdfe);
    if (!f.cancelamento.cancelamento_nota)
        return;
    try {
        f.exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
        db::Transaction transacao(base());
        f.exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        f.exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        fiscal::MdfeCancel evento;
        evento.key = TF_eDoc::chaveRequisicao(texto(Q_CancelamentoMDFe, "CHAVE_ACESSO"));
        evento.protocol = texto(Q_CancelamentoMDFe, "PROTOCOLO");
        evento.timeZone = texto(Q_CancelamentoMDFe, "FUSO").trimmed();
        evento.batch = QStringLiteral("1");
        evento.eventTime = dataHoraEvento(evento.timeZone);
        evento.justification = f.cancelamento.justificativa;
        const QString retorno = f.fcMDFe->cancel(evento);
        validaRetorno(retorno);
        QString status;
        validaRetornoCancelamentoMDFe(LeRetornoCancelamento(retorno), status, id_mdfe, evento.justification);
        transacao.commit();
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The guard has rolled back what it started; a caller's transaction is the caller's.
        throw core::ModuleError(textoErroNativo(e));
    }
}

void TAbaMDFeNativo::validaRetornoCancelamentoMDFe(
    const TRetornoManager& lido, QString& status, double id_mdfe, const QString& justificativa)
{
    // The reader puts the event's status in both fields; 155 is a cancellation registered out of time.
    status = lido.codigoRetorno.isEmpty() ? lido.situacao : lido.codigoRetorno;
    if (status != u"135" && status != u"155")
        throw core::ModuleError(lido.descricaoRetorno);
    auto q = NovaQuery({ "UPDATE /*PRG #3362*/ NORVA_FIS.MDFE",
                           "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :NUMERO_PROTOCOLO_CANCELAMENTO,",
                           "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA_CANCELAMENTO,",
                           "       USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO,",
                           "       DATA_CANCELAMENTO = TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'),",
                           "       SITUACAO_MDFE = 'C'", " WHERE ID_MDFE = :ID_MDFE" },
        { { "NUMERO_PROTOCOLO_CANCELAMENTO", lido.protocoloCancelamento },
            { "JUSTIFICATIVA_CANCELAMENTO", justificativa },
            { "USUARIO_CANCELAMENTO", RetornaUsuario().trimmed() },
            { "DATA_CANCELAMENTO", lido.dataCancelamento }, { "ID_MDFE", id_mdfe } });
    q->ExecSQL();
    f.exibirLog(QString(), ui::clGreen);
    f.exibirLog(lido.descricaoRetorno, ui::clGreen);
}

void TAbaMDFeNativo::btnEncerraClick(ui::Component*)
{
    encerrarFacade();
}

void TAbaMDFeNativo::encerrarFacade()
{
    if (!f.verificarAbaMDFeAtiva())
        return;
    if (ui::MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mtConfirmation,
            ui::mbYes | ui::mbNo)
        != ui::mrYes)
        return;
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    try {
        f.RichProgresso.Clear();
        f.habilitarBotoes(false, false);
        gerenciaEncerramentoMDFe(aba.selecionarMDFe());
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        atualizaGridMDFe(aba.selecionarMDFe());
        f.exibirLog(QString(), ui::clRed);
        f.exibirLog(textoErroNativo(e), ui::clRed);
    }
}

void TAbaMDFeNativo::gerenciaEncerramentoMDFe(db::Query& selecao)
{
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        encerrarMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat());
    atualizaGridMDFe(selecao);
}

void TAbaMDFeNativo::encerrarMDFe(double id_mdfe)
{
    if (!abreAutorizada(Q_EncerramentoMDFe, id_mdfe, QStringLiteral("encerrar")))
        return;
    try {
        f.exibirLog(QStringLiteral("Configurando Encerramento..."), ui::clBlack);
        db::Transaction transacao(base());
        f.exibirLog(QStringLiteral("Carregando dados Encerramento..."), ui::clBlack);
        f.exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        const QString chave = TF_eDoc::chaveRequisicao(texto(Q_EncerramentoMDFe, "CHAVE_ACESSO"));
        fiscal::MdfeClosing encerramento;
        encerramento.key = chave;
        encerramento.protocol = texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO");
        encerramento.timeZone = texto(Q_EncerramentoMDFe, "FUSO_HORARIO").trimmed();
        encerramento.municipality = texto(Q_EncerramentoMDFe, "EMITENTE_MUNICIPIO_CODIGO");
        encerramento.ufCode = texto(Q_EncerramentoMDFe, "EMITENTE_UF_CODIGO_IBGE");
        encerramento.date = texto(Q_EncerramentoMDFe, "DATA_ENCERRAMENTO_MDFE");
        encerramento.sequence = QStringLiteral("1");
        encerramento.eventTime = dataHoraEvento(encerramento.timeZone);
        f.validaException(f.fcMDFe->close(encerramento));
        f.exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        transacao.commit();
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        aba.setarSituacaoMDFeEncerrada(r);
        exibirRetornoMDFe(r);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\nVerifique a mensagem "
                                      "destacada em vermelho no campo \"Progresso\" !"),
            ui::mtError, ui::mbOK);
        throw core::ModuleError(textoErroNativo(e));
    }
}

void TAbaMDFeNativo::btnInserirCondutorClick(ui::Component*)
{
    aba.selecionarMDFe();
    inserirCondutorMDFe();
}

void TAbaMDFeNativo::inserirCondutorMDFe()
{
    const QVariant codigo = aba.pesquisarCondutor();
    if (codigo.isNull())
        return;
    db::Query& condutor = aba.Q_DadosCondutorMDFe;
    condutor.Close();
    condutor.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.toString());
    condutor.Open();
    f.exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), ui::clBlack);
    if (condutor.IsEmpty()) {
        f.exibirLog(
            QStringLiteral("Condutor ") + codigo.toString() + QStringLiteral("não localizado..."), ui::clRed);
        return;
    }
    // The in-process form speaks to the manager for this event only: its login is set up here.
    if (!f.manager.configurada())
        f.configurarParametrosEdoc(f.Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    db::Query& selecionados = aba.Q_MDFeSelecionado;
    selecionados.Close();
    selecionados.Open();
    for (selecionados.First(); !selecionados.Eof(); selecionados.Next()) {
        if (texto(selecionados, "SITUACAO_MDFE") != u"A") {
            ui::MessageDlg(
                QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                               "situação \"Autorizada\"!"),
                ui::mtWarning, ui::mbOK);
            f.RichProgresso.Clear();
            return;
        }
        f.exibirLog(QStringLiteral("Configurando a Inserção do Condutor..."), ui::clBlack);
        db::Transaction transacao(base());
        const double id = selecionados.FieldByName(QStringLiteral("ID_MDFE"))->AsFloat();
        abrePorId(Q_EncerramentoMDFe, id);
        // Field by field, each value encoded: a name holding "&" or "=" stays one field.
        const QStringList corpo {
            campo("ChaveNota", TF_eDoc::chaveRequisicao(texto(Q_EncerramentoMDFe, "CHAVE_ACESSO"))),
            campo("DHEvento", dataHoraEvento(texto(Q_EncerramentoMDFe, "FUSO_HORARIO"))),
            campo("NumProtocolo", texto(Q_EncerramentoMDFe, "NUMERO_PROTOCOLO")),
            campo("SequenciaEvento", QStringLiteral("1")), campo("Documento", QStringLiteral("ICO")),
            campo("NomeCondutor", texto(condutor, "NOME")), campo("CPFCondutor", texto(condutor, "CPF_CNPJ"))
        };
        f.exibirLog(QStringLiteral("Carregando dados Condutor..."), ui::clBlack);
        f.exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        f.validaException(f.manager.posta(caminho("inccond"), corpo));
        aba.gravarCondutorMDFe(condutor, id);
        transacao.commit();
    }
}
