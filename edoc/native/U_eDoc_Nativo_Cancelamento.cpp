// The in-process cancellation: the cancellation dialog of this form, the event through the NF-e
// component (after the business posting, in its transaction) or through the NFC-e component for a
// consumer invoice, the situation asked again by key, and the cancelled situation with the
// component's "-caneve.xml" as its XML. The number-range disablement through the NF-e component.

#include <exception>

#include "edoc/dialogs/CancelamentoEdoc.h"
#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Application.h"
#include "platform/xml/Document.h"
#include "platform/xml/Error.h"

namespace {

db::Database& base()
{
    return db::Database::byName(QString::fromLatin1(kDataBase));
}

// The cancellation registered in the first infEvento of a reply (135, or 155 out of time), read
// from its elements: a key or protocol that merely contains the digits proves nothing.
bool eventoCancelamentoRegistrado(const QString& texto, TRetornoManager& r)
{
    try {
        const xml::Document documento = xml::Document::parse(texto);
        const QList<xml::Node> eventos = documento.select(QStringLiteral("//*[local-name()='infEvento']"));
        if (eventos.isEmpty())
            return false;
        const xml::Node& evento = eventos.first();
        const QString cStat = evento.childText(QStringLiteral("cStat")).trimmed();
        if (cStat != u"135" && cStat != u"155")
            return false;
        r.protocoloCancelamento = evento.childText(QStringLiteral("nProt"));
        r.situacao = ConverteCStatSituacao(cStat.toInt());
        r.codigoRetorno = cStat;
        r.descricaoSituacao = evento.childText(QStringLiteral("xMotivo"));
        r.descricaoRetorno = r.descricaoSituacao;
        // As the other readers give it: the recorded date is read as day/month/year.
        r.dataCancelamento = ConverteDataHoraXML(evento.childText(QStringLiteral("dhRegEvento")));
        return true;
    } catch (const xml::Error&) {
        return false;
    }
}

} // namespace

void TF_eDoc_Nativo::InformacoesDoCancelamento(ui::Component* sender)
{
    if (const auto* dialogo = dynamic_cast<const IDialogoCancelamento*>(sender))
        cancelamento = dialogo->informacoesCancelamento();
}

void TF_eDoc_Nativo::gerenciaCancelamento(db::Query& query)
{
    Q_ParametrosVendasQ.Close();
    Q_ParametrosVendasQ.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresaDocumento());
    Q_ParametrosVendasQ.Open();
    {
        // The dialog hands its values back once more when it goes: it lives until the loop is done.
        TF_eDocNFeCancelamento dialogo(&ui::application(), Q_NFeSelecionadaQ, Q_ParametrosVendasQ,
            TabSheetRomaneio.TabVisible(), [this](ui::Component* s) { InformacoesDoCancelamento(s); });
        dialogo.MemoJustificativaCancelamento.Clear();
        dialogo.validaReimpressao(vPossuiNotaSaida);
        // 1 while "Formulário" cancels: the form is printed again.
        dialogo.imprime = impressaoFormulario->imprimeCancelamento;
        dialogo.ShowModal();
        if (!cancelamento.cancelamento_nota)
            return;
        const bool eletronica
            = Q_ParametrosVendasQ.FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() != 0;
        for (query.First(); !query.Eof(); query.Next()) {
            const double id = query.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            if (eletronica)
                cancelarNFe(id);
            else
                impressaoNativa().cancelaNotaImpressa(id);
        }
        remarcarSelecao(query);
    }
    // Its last word as it went was "not confirmed"; the caller still learns that the clerk confirmed.
    cancelamento.cancelamento_nota = true;
}

void TF_eDoc_Nativo::cancelarNFe(double id_nota_fiscal)
{
    if (!notaCancelavel(id_nota_fiscal))
        return;
    const bool nfce = FIs_NFCe && fcNFCe;
    if (!nfce)
        setarSituacaoNFeProcessamento(id_nota_fiscal);
    vMensagemCancelamento.clear();
    if (!cancelamento.cancelamento_nota)
        return;
    const auto campo = [this](const char* nome) {
        return Q_cancelamento.FieldByName(QString::fromLatin1(nome))->AsString();
    };
    const QString chave = campo("CHAVE_ACESSO");
    try {
        exibirLog(QStringLiteral("Configurando Cancelamento..."), ui::clBlack);
        db::Transaction transacao(base());
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), ui::clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), ui::clBlack);
        fiscal::NfeCancel evento;
        evento.key = chaveRequisicao(chave);
        evento.protocol = campo("NUMERO_PROTOCOLO");
        evento.justification = cancelamento.justificativa;
        evento.timeZone = campo("FUSO_HORARIO");
        // The server's clock at the state's offset: the authority reads the time in that zone.
        evento.eventTime = DataHoraEventoServidor(evento.timeZone);
        QString retornoEvento;
        if (nfce) {
            retornoEvento = fcNFCe->cancel(evento);
        } else {
            registrarCancelamentoNFe(id_nota_fiscal,
                Q_cancelamento.FieldByName(QStringLiteral("DATA_CANCELAMENTO_NFE"))->AsDateTime());
            vCancelamentoRegistrado = id_nota_fiscal;
            retornoEvento = fcNFe->cancel(evento);
        }
        if (RetornoComExcecao(retornoEvento))
            throw core::ModuleError(retornoEvento);
        const TRetornoManager lido = LeRetornoCancelamento(retornoEvento);
        const TRetornoManager r = situacaoAposCancelamento(chave, id_nota_fiscal, retornoEvento);
        const QString xml = lerXMLCancelamento(chave);
        if (r.situacao != u"C") {
            transacao.rollback();
            vCancelamentoRegistrado = -1;
            exibirLog(QString(), ui::clRed);
            exibirLog(lido.descricaoRetorno, ui::clRed);
        } else {
            // The coupon is written only once the event is registered, so that a refused event
            // never leaves it cancelled whatever connection it lives on.
            if (nfce)
                setarSituacaoCupomCancelado(
                    RetornaDataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                    cancelamento.justificativa, RetornaUsuario(),
                    Q_cancelamento.FieldByName(QStringLiteral("ID_CUPOM"))->AsFloat());
            transacao.commit();
            setarSituacaoNFeCancelada(id_nota_fiscal, r.protocoloCancelamento, r.dataCancelamento, xml);
            vCancelamentoRegistrado = -1;
            supplierPayCancelamento(id_nota_fiscal);
            exibirLog(QString(), ui::clGreen);
            exibirLog(r.descricaoRetorno, ui::clGreen);
        }
        vMensagemCancelamento.clear();
    } catch (const ui::Abort&) {
        vCancelamentoRegistrado = -1;
        throw;
    } catch (const std::exception& e) {
        vCancelamentoRegistrado = -1;
        const QString texto = textoErroNativo(e);
        exibirLog(texto, ui::clRed);
        falhaCancelamento(texto);
    }
}

TRetornoManager TF_eDoc_Nativo::situacaoAposCancelamento(
    const QString& chave, double id, const QString& retornoEvento)
{
    QString ultimo = retornoEvento;
    try {
        ultimo = FIs_NFCe && fcNFCe ? fcNFCe->querySituation(chaveRequisicao(chave))
                                    : fcNFe->querySituation(chaveRequisicao(chave));
        if (RetornoComExcecao(ultimo))
            throw core::ModuleError(ultimo);
        TRetornoManager r;
        converterRetornoSefaz(LeRetornoConsultaSituacao(ultimo), r, id);
        return r;
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception&) {
        TRetornoManager r;
        if (!eventoCancelamentoRegistrado(ultimo, r))
            throw;
        r.id_documento = id;
        r.chaveAcesso = chave;
        return r;
    }
}

TRetornoManager TF_eDoc_Nativo::validaRetornoCancelamento(
    const TRetornoManager& retorno, double, const QString&)
{
    vMensagemCancelamento = retorno.descricaoSituacao;
    return {};
}

void TF_eDoc_Nativo::setarSituacaoCupomCancelado(
    const QString& data_cancelamento, const QString& motivo, const QString& usuario, double id_cupom)
{
    try {
        auto q = NovaQuery(
            { "BEGIN /*PRG #2196*/", "  UPDATE NORVA_PDV.CUPOM C", "     SET C.SITUACAO = 'C',",
                "         C.CANCELAMENTO_DATA = TO_DATE(:CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:ss'),",
                "         C.CANCELAMENTO_MOTIVO = :CANCELAMENTO_MOTIVO, C.CANCELAMENTO_USER = "
                ":CANCELAMENTO_USER,",
                "         C.SITUACAO_WS_OFFLINE = 'P'", "   WHERE C.ID_CUPOM = :ID_CUPOM;",
                "  UPDATE NORVA_PDV.RECEBIMENTO R", "     SET R.RECEBIMENTO_ENVIADO = 0",
                "   WHERE R.ID_CUPOM = :ID_CUPOM",
                "     AND EXISTS (SELECT 1 FROM NORVA_PDV.FORMA_PAGAMENTO F",
                "                  WHERE F.ATIVO = 1 AND F.CODIGO_SEFAZ = '05');", "END;" },
            { { "CANCELAMENTO_DATA", data_cancelamento }, { "CANCELAMENTO_MOTIVO", motivo },
                { "CANCELAMENTO_USER", usuario }, { "ID_CUPOM", id_cupom } });
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}

QString TF_eDoc_Nativo::lerXMLCancelamento(const QString& chave) const
{
    QString pasta = fcNFe->xmlOutputFolder();
    if (pasta.isEmpty())
        return {};
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString arquivo = CaminhoArquivoChave(pasta, chave, QStringLiteral("-caneve.xml"));
    return sys::fileExists(arquivo) ? sys::readTextFile(arquivo) : QString();
}

void TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, TRetornoManager& result,
    const QString& aJustificativa, const QString& aNFFin, const QString& aNFIni, const QString& aSerie,
    const QString& aModelo)
{
    // The component's failures reach the dialog, which shows them.
    fiscal::Disablement faixa;
    faixa.year = aAno;
    faixa.justification = aJustificativa;
    faixa.last = aNFFin;
    faixa.first = aNFIni;
    faixa.series = aSerie;
    faixa.model = aModelo;
    faixa.cnpj = aCNPJCPF;
    result = LeRetornoInutilizacao(fcNFe->disable(faixa));
}
