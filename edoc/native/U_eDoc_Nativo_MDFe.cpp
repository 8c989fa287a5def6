// The in-process MDF-e tab: its opening, the send through the MDF-e component, the situation
// setters and the resolve by the component's consult, its status and its mode.

#include "edoc/native/U_eDoc_Nativo_MDFe.h"

#include <exception>

#include "edoc/native/ConsultaSituacao_p.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/native/VigenciaNotaTecnica.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/server/Tx2MDFe.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

namespace {

// A reply that is the text of a failed call instead of the authority's.
void validaRetorno(const QString& retorno)
{
    // Tested before any parsing, so the text of a failed call becomes the error's message and is
    // not read as a reply.
    if (RetornoComExcecao(retorno))
        throw core::ModuleError(retorno);
}

QString texto(db::Query& q, const char* campo)
{
    return q.FieldByName(QString::fromLatin1(campo))->AsString();
}

// The manifest's number as the list shows it, not as the key pads it.
void numeroSemZeros(TRetornoManager& r)
{
    // A number such as "000123" becomes "123"; text that does not parse as an integer, the empty
    // string included, is left as it came.
    bool numero = false;
    const qlonglong n = r.numero_documento.toLongLong(&numero);
    if (numero)
        r.numero_documento = QString::number(n);
}

} // namespace

TAbaMDFeNativo::TAbaMDFeNativo(TF_eDoc_Nativo& form)
    : f(form)
    , aba(form.abaMDFe)
{
    Q_MDFeEmail.SetName(QStringLiteral("Q_MDFeEmail"));
    // DISTINCT gives an address shared by several parties one row, and NVL reads an unset
    // SMTP_SEM_TLS as 0. The recipients' part is joined between the company condition and ORDER
    // BY, so it has to continue the WHERE clause.
    Q_MDFeEmail.SQL().Assign(
        QStringList {
            QStringLiteral("SELECT /*PRG #3350*/ DISTINCT EE.EMAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE,"),
            QStringLiteral("       P.PORTA_SMTP, P.USUARIO_AUT_SMTP, NVL(P.SMTP_SEM_TLS, 0) SMTP_SEM_TLS"),
            QStringLiteral("  FROM NORVA_VEN.ENTIDADE_EMAIL EE, NORVA_NFE.PARAMETROS P"),
            QStringLiteral(" WHERE EE.TIPO_MAIL = 'FA'"),
            QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        }
        + TAbaMDFe::destinatariosEmailMDFe() + QStringList { QStringLiteral(" ORDER BY EE.EMAIL") });
    montaSQLEventos();
}

void TAbaMDFeNativo::gerenciarMDFe()
{
    // The caller is done with the form once this returns: it goes when the caller's handler ends.
    struct Libera {
        // Being a local object's destructor, the release also happens on the early return for an
        // empty list and when a step below throws.
        TF_eDoc_Nativo& f;
        ~Libera() { f.Release(); }
    } libera { f };

    for (ui::TabSheet* a : { &f.TabSheetNFe, &f.TabSheetCTe, &f.TabSheetNFSe, &f.TabSheetRomaneio,
             &f.TabSheetOrdemCompra, &f.TabSheetViagem, &f.TabSheetDFe })
        a->SetTabVisible(false);
    f.TabSheetMDFe.SetTabVisible(true);
    f.PageControl1.SetActivePage(&f.TabSheetMDFe);
    aba.pnlMDFe.SetVisible(true);
    f.barraDaAba(false, false, false, true, true, true, false, false);
    // The further driver of an authorised manifest, where the load's observation buttons sit on the
    // other tabs.
    aba.btnInserirCondutor.SetBounds(199, 50, 184, 25);
    aba.btnInserirCondutor.SetVisible(true);
    f.LblDanfeDacte.SetCaption(QStringLiteral("DAMDFE"));
    f.posicionarImpressao(350);

    // Closed first so that Open runs the query again instead of keeping rows read earlier.
    f.Q_MDFe.Close();
    f.Q_MDFe.Open();
    if (f.Q_MDFe.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    // The first row's issuer decides which parameters are opened, so the empty list has to be
    // turned away before this point.
    f.Q_MDFe.First();
    f.reabrirParametrosEdoc(f.Q_MDFe.FieldByName(QStringLiteral("EMITENTE_CNPJ"))->Value());
    f.VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    f.carregarMotivosContingencia(
        f.Q_Parametros.FieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"))->AsString());
    aba.carregarModosMDFe();
    f.consultarStatusSefazMDFe();
    // The reason for contingency only matters outside Normal mode; the component is asked for its
    // mode after the modes have been loaded.
    f.GroupBoxMotivoContingencia.SetVisible(f.fcMDFe->mode() != fiscal::MdfeMode::Normal);
    f.lblAmbiente.SetCaption(f.fcMDFe->environment() == fiscal::Environment::Production
            ? QStringLiteral("Produção")
            : QStringLiteral("Homologação"));
    // Blocks until the user closes the form; the release declared at the top follows.
    f.ShowModal();
}

// Both checks run inside the try, so a refusal raised as an ordinary exception ends as a red log
// line, while an Abort passes on with neither a message nor a refresh of the grid.
void TAbaMDFeNativo::gerenciaEnvioMDFe(db::Query& selecao)
{
    try {
        aba.verificaNotasRomaneioMDFe(selecao);
        if (!aba.verificaSelecaoEnvioMDFe(QStringLiteral("E")))
            return;
        f.RichProgresso.Clear();
        TRetornoManager result;
        enviarMDFe(selecao, result);
        f.exibirLog(QString(), ui::clBlack);
        atualizaGridMDFe(selecao);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Manifests handled before the failure have already changed situation, so the list is
        // refreshed here too, before the error is logged.
        atualizaGridMDFe(selecao);
        f.exibirLog(textoErroNativo(e), ui::clRed);
    }
}

// The grid gives the order and the selection decides which manifests go. Each one is marked,
// generated, sent and recorded before the next is touched, so a failure in the middle leaves the
// earlier results in place and the later manifests unsent.
void TAbaMDFeNativo::enviarMDFe(db::Query& selecao, TRetornoManager& result)
{
    f.exibirLog(QStringLiteral("Montando lote de envio MDFe..."), ui::clBlack);
    // Taken once before the loop: every manifest of this run carries the same batch number,
    // although each travels in a call of its own.
    const double lote = aba.gerarNumeroLoteMDFe();
    // The grid's rows in their order, each found in the selection by its id (a number may repeat
    // across series).
    const ui::GridDBColumn* colunaId = aba.cxGridDBTVMDFe.GetColumnByFieldName(QStringLiteral("ID_MDFE"));
    // The ids are copied out before the loop starts, so the walk does not depend on the grid while
    // situations are being changed. Rows with a negative record index are left out.
    std::vector<QVariant> ids;
    for (int linha = 0; linha < aba.cxGridDBTVMDFe.RowCount(); ++linha)
        if (aba.cxGridDBTVMDFe.RecordIndex(linha) >= 0)
            ids.push_back(aba.cxGridDBTVMDFe.Value(linha, colunaId));
    try {
        for (const QVariant& id : ids) {
            // A grid row that is not in the selection is passed over. Locate also moves the cursor
            // to the manifest, and the field reads below depend on that.
            if (!selecao.Locate(QStringLiteral("ID_MDFE"), id))
                continue;
            const QString numero = texto(selecao, "NUMERO_MDFE");
            // Kept for a reply that brings no key: the output file is then looked for under this
            // one.
            const QString guardada = texto(selecao, "CHAVE_ACESSO");
            QStringList lote_texto { QStringLiteral("Formato=tx2") };
            TMDFe mdfe;
            mdfe.id_mdfe = selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsInteger();
            aba.setarFormaEmissaoMDFe(mdfe);
            // Marked before anything is sent, so a manifest whose call breaks off is already in
            // processing and its outcome can be asked for later.
            aba.setarSituacaoMDFeProcessamento(mdfe.id_mdfe);
            gerarTX2MDFe(mdfe, lote, numero);
            lote_texto << mdfe.MDFe;
            f.exibirLog(
                QStringLiteral("MDFe ") + numero + QStringLiteral(" adicionado ao lote."), ui::clBlack);
            f.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);

            // The converter gets the format line first and then the manifest's text, joined by CR
            // LF. Signing comes after the conversion because the signature covers the finished
            // XML.
            const QString xml = f.fcMDFe->tx2ToXml(lote_texto.join(QStringLiteral("\r\n")));
            const QString resposta = f.fcMDFe->sendSynchronous(f.fcMDFe->sign(xml));
            validaRetorno(resposta);
            TRetornoManager envio = LeRetornoEnvio(resposta);
            if (envio.chaveAcesso.isEmpty())
                envio.chaveAcesso = guardada;
            // The XML is stored whenever the component left a file, whatever the authority
            // answered, and before the situation is set. With a blank key nothing is found and the
            // stored XML is not touched.
            const QString arquivo = lerXMLMDFe(envio.chaveAcesso);
            if (!arquivo.isEmpty())
                setarXMLMDFe(mdfe.id_mdfe, { arquivo });

            TRetornoManager r;
            f.converterRetornoSefaz(envio, r, mdfe.id_mdfe);
            numeroSemZeros(r);
            r.descricaoFormaEmissao = mdfe.descricaoFormaEmissao;
            // With false a "D" changes nothing here, so a rejected manifest keeps the processing
            // mark set before the send until the resolve, which does permit it.
            setarSituacaoMDFe(r, false);
            exibirRetornoMDFe(r);
            // Overwritten on each turn: the caller receives the last manifest's result, or its own
            // untouched record when no row matched.
            result = r;
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The manifests already marked stay in processing: the resolve finishes them.
        throw core::ModuleError(textoErroNativo(e));
    }
    // Reached only when the loop ended without an exception. The selection is read anew because
    // the situations have changed since the caller opened it.
    db::Query& enviados = aba.selecionarMDFe();
    gerenciaReenvioEmailsMDFe(enviados, true);
}

// Fills the record the caller passed, whose MDFe lines enviarMDFe then sends. The generator gets
// its rules on technical notes and its failure report through the callbacks set here.
void TAbaMDFeNativo::gerarTX2MDFe(TMDFe& mdfe, double lote, const QString& numero)
{
    tx2::AmbienteTX2MDFe ambiente;
    // The environment's letter as the status panel shows it.
    const QString rotulo = f.lblAmbiente.Caption();
    // The label's text is captured by value, so the note checks of one generation all use the same
    // environment even if the caption changes.
    ambiente.notaTecnicaVigente = [rotulo](const QString& nota, double versao, double id) {
        return vigencia_nativo::notaTecnicaVigenteMDFe(nota, versao, id, rotulo);
    };
    ambiente.notaTecnica2021001Vigente
        = [rotulo](double id) { return vigencia_nativo::notaTecnica2021001VigenteMDFe(id, rotulo); };
    // Only writes a log line and does not throw. Without a number the id is shown with no
    // decimals, so 1234.0 appears as 1234.
    ambiente.falhaGravacao = [this, numero](const TMDFe& m, const QString& erro) {
        f.exibirLog(QStringLiteral("Atenção! O TX2 do MDFe ")
                + (numero.isEmpty() ? QString::number(m.id_mdfe, 'f', 0) : numero)
                + QStringLiteral(" não foi gravado: ") + erro,
            ui::clRed);
    };
    tx2::GeradorTX2MDFe(std::move(ambiente)).gerarTX2MDFe(mdfe, lote);
}

QString TAbaMDFeNativo::lerXMLMDFe(const QString& chave) const
{
    QString pasta = f.fcMDFe->xmlOutputFolder();
    // Without the folder check an empty setting would turn into "/" below and the file would be
    // sought from the root.
    if (pasta.isEmpty() || chave.trimmed().isEmpty())
        return {};
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString arquivo = CaminhoArquivoChave(pasta, chave.trimmed(), QStringLiteral("-mdfe.xml"));
    return sys::fileExists(arquivo) ? sys::readTextFile(arquivo) : QString();
}

// Letters are compared exactly as converted; one that matches no branch, or a "D" without
// permission, leaves the stored situation as it is.
void TAbaMDFeNativo::setarSituacaoMDFe(const TRetornoManager& retorno, bool permiteDigitacao)
{
    const QString& s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == u"E")
        aba.setarSituacaoMDFeEncerrada(retorno);
    else if (s == u"A")
        aba.setarSituacaoMDFeAutorizada(retorno);
    else if (s == u"G")
        aba.setarSituacaoMDFeDenegado(id);
    else if (s == u"C")
        setarSituacaoMDFeCancelado(id, retorno.xmlDestinatario, retorno.dataCancelamento);
    else if (s == u"P")
        aba.setarSituacaoMDFeProcessamento(id);
    else if (s == u"D" && permiteDigitacao)
        aba.setarSituacaoMDFeDigitacao(id);
}

void TAbaMDFeNativo::setarSituacaoMDFeCancelado(
    double id_mdfe, const QString& xml, const QString& dataCancelamento)
{
    try {
        // The inner block switches replication mode off again when the update fails and then
        // re-raises, so the mode is not left on; COMMIT is reached only on success.
        // DATA_CANCELAMENTO has to follow the day/month/year mask, as other text makes TO_DATE
        // fail.
        auto q = NovaQuery({ "BEGIN /*PRG #3351*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
            "    UPDATE NORVA_FIS.MDFE", "       SET SITUACAO_MDFE = 'C', USUARIO_CANCELAMENTO = USER,",
            "           XML_CANCELAMENTO = NVL(:XML_CANCELAMENTO, XML_CANCELAMENTO),",
            "           DATA_CANCELAMENTO = NVL(TO_DATE(:DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS'),",
            "                                   DATA_CANCELAMENTO)", "     WHERE ID_MDFE = :ID_MDFE;",
            "  EXCEPTION", "    WHEN OTHERS THEN", "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;",
            "      RAISE;", "  END;", "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("XML_CANCELAMENTO"))->SetAsMemo(xml);
        q->ParamByName(QStringLiteral("DATA_CANCELAMENTO"))->SetAsString(dataCancelamento);
        q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(QStringLiteral("Problemas ao setar a MDFe Cancelado\n") + textoErroNativo(e));
    }
}

void TAbaMDFeNativo::setarXMLMDFe(double id_mdfe, const QStringList& xml)
{
    // Keeps a call without XML from overwriting the stored file with nothing. Only the list's
    // length is tested, not the text in it.
    if (xml.isEmpty())
        return;
    try {
        auto q
            = NovaQuery({ "BEGIN /*PRG #3352*/", "  UPDATE NORVA_FIS.MDFE SET ARQUIVO_MDFE = :ARQUIVO_MDFE",
                "   WHERE ID_MDFE = :ID_MDFE;", "  COMMIT;", "END;" });
        q->ParamByName(QStringLiteral("ARQUIVO_MDFE"))->SetAsMemo(xml.join(u'\n'));
        q->ParamByName(QStringLiteral("ID_MDFE"))->SetAsFloat(id_mdfe);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(QStringLiteral("Problemas ao setar o XML no MDFe!\n") + textoErroNativo(e));
    }
}

void TAbaMDFeNativo::exibirRetornoMDFe(const TRetornoManager& retorno)
{
    aba.exibirLogRetornoMDFe(retorno);
}

void TAbaMDFeNativo::atualizaGridMDFe(db::Query& selecao)
{
    aba.remarcarSelecaoMDFe(selecao);
}

void TAbaMDFeNativo::gerenciaResolucaoMDFe(db::Query& selecao)
{
    f.RichProgresso.Clear();
    // Code 1 is Normal emission; in another mode the resolve stops before the selection is looked
    // at.
    if (aba.retornaFormaEmissaoMDFe().codigo != 1) {
        ui::MessageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
            ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        if (!aba.verificaSelecaoEnvioMDFe(QStringLiteral("R")))
            return;
        // resolverMDFe logs its own errors, so one manifest that fails does not stop the rest;
        // only an Abort ends the walk early. The list is refreshed after the loop, not while its
        // cursor is moving.
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            TRetornoManager r;
            resolverMDFe(selecao.FieldByName(QStringLiteral("ID_MDFE"))->AsInteger(),
                texto(selecao, "CHAVE_ACESSO"), r);
            f.exibirLog(QString(), ui::clBlack);
        }
        atualizaGridMDFe(selecao);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        atualizaGridMDFe(selecao);
        f.exibirLog(textoErroNativo(e), ui::clRed);
    }
}

// Asks for the manifest's situation by key, applies the answer and shows it. The caller's result
// is assigned last, so after an error it still holds what it held before.
void TAbaMDFeNativo::resolverMDFe(int id_mdfe, const QString& chave, TRetornoManager& result)
{
    try {
        f.exibirLog(QStringLiteral("Consultando MDFe ..."), ui::clBlack);
        // The consult's record is read into letters already: it is applied as it is.
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        const QString s = modos::Maiusculas(r.situacao);
        // This test only adds log lines; the situation is applied below from r.situacao in either
        // case.
        if (s == u"P" || s.isEmpty() || s == u"REGISTRADA" || s == u"ENVIADA" || s == u"REJEITADA") {
            f.exibirLog(QStringLiteral("Setando parâmetros ..."), ui::clBlack);
            f.exibirLog(QStringLiteral("Resolvendo MDFe..."), ui::clBlack);
        }
        f.exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        // With true a "D" puts the manifest back into typing, which the send leaves undone.
        setarSituacaoMDFe(r, true);
        exibirRetornoMDFe(r);
        result = r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        f.exibirLog(textoErroNativo(e), ui::clRed);
    }
}

void TAbaMDFeNativo::consultarMDFe(const QString& chave, TRetornoManager& result, double id_mdfe)
{
    // The request uses the key as chaveRequisicao prepares it, while the reading of the reply gets
    // the key as stored.
    const QString retorno = f.fcMDFe->querySituation(TF_eDoc::chaveRequisicao(chave));
    validaRetorno(retorno);
    const TRetornoManager lido = leConsultaSituacaoNativa(retorno, QStringLiteral("chMDFe"), chave);
    // Cleared so that no field from an earlier use of the caller's record mixes with this reply.
    result = {};
    f.converterRetornoSefaz(lido, result, id_mdfe);
    numeroSemZeros(result);
}

void TAbaMDFeNativo::consultarStatusServicoMDFe()
{
    // The button doubles as the guard: it is switched off before the consult, so a second call
    // that arrives while it is off returns at once.
    if (!f.btnAtualizaStatus.Enabled())
        return;
    try {
        f.btnAtualizaStatus.SetEnabled(false);
        f.exibirLog(QStringLiteral("Consultando Status do Serviço..."), ui::clBlack);
        f.consultarStatusSefazMDFe();
        // An expired certificate leaves the button off until the form is opened again.
        if (RetornaDataHoraServidor() <= f.fcMDFe->certificateExpiry())
            f.TimerAtualizaStatus.SetEnabled(true);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(textoErroNativo(e));
    }
}

// An unknown word leaves the component's mode alone. The message and the reason box follow the
// mode read back from the component, not the word requested.
void TAbaMDFeNativo::alterarModoMDFe(const QString& modo)
{
    try {
        const QString palavra = modos::Maiusculas(modo);
        if (palavra == u"NORMAL") {
            f.fcMDFe->setMode(fiscal::MdfeMode::Normal);
            // Index -1 clears the chosen reason, so one picked for an earlier contingency does not
            // stay selected.
            f.ComboBoxMotivoContingencia.SetItemIndex(-1);
        } else if (palavra == u"CONTINGENCIA") {
            f.fcMDFe->setMode(fiscal::MdfeMode::Contingency);
        }
        const bool normal = f.fcMDFe->mode() == fiscal::MdfeMode::Normal;
        f.GroupBoxMotivoContingencia.SetVisible(!normal);
        if (normal)
            ui::MessageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"),
                ui::mtInformation, ui::mbOK);
        else
            TF_eDoc::avisaModoContingencia(modo);
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // A failed change is shown to the user and ends here, whereas the status consult raises
        // its error to the caller.
        TF_eDoc::avisaFalhaModo(textoErroNativo(e));
    }
}
