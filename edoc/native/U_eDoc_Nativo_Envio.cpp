// The in-process NF-e send: the batch's TX2 converted, signed and sent by the NF-e component
// (synchronously for one note once the technical note applies), the receipt polled, each
// protocol read with the contingency words and applied to its note; the EPEC event per note; the
// single re-send of a note registered in EPEC; the consult by key.

#include <exception>
#include <vector>

#include "edoc/native/TextoErro_p.h"
#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ModosEmissao.h"
#include "edoc/support/GerenciadorEdoc.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/sys/Files.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"

namespace {

// A reply that is the text of a failed call instead of the authority's.
void validaRetorno(const QString& retorno)
{
    if (RetornoComExcecao(retorno))
        throw core::ModuleError(retorno);
}

// The technical note from whose date one note goes synchronously.
constexpr auto kNotaTecnicaSincrona = "2025.001";
constexpr double kVersaoNotaTecnicaSincrona = 1.01;

} // namespace

QString TF_eDoc_Nativo::ambienteSemPainelTX2()
{
    if (!fcNFCe)
        return {};
    return fcNFCe->environment() == fiscal::Environment::Production ? QStringLiteral("Produção")
                                                                    : QStringLiteral("Homologação");
}

QString TF_eDoc_Nativo::lerXMLComponente(const QString& chave) const
{
    QString pasta = fcNFe->xmlOutputFolder();
    if (pasta.isEmpty())
        return {};
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString arquivo = CaminhoArquivoChave(pasta, chave, QStringLiteral("-nfe.xml"));
    return sys::fileExists(arquivo) ? sys::readTextFile(arquivo) : QString();
}

void TF_eDoc_Nativo::setarSituacaoNFeAutorizada(
    const QString& protocolo, const QString& dataAutorizacao, const QString& situacao, double id)
{
    TRetornoManager r;
    r.protocolo = protocolo;
    r.dataAutorizacao = dataAutorizacao;
    r.situacao = situacao;
    r.id_documento = id;
    TF_eDoc::setarSituacaoNFeAutorizada(r);
}

void TF_eDoc_Nativo::setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& protocolo_cancelamento,
    const QString& data_cancelamento, const QString& xml_cancelamento)
{
    gravarSituacaoNFeCancelada(id_nota_fiscal, protocolo_cancelamento, data_cancelamento, xml_cancelamento);
}

void TF_eDoc_Nativo::gravarXMLNFe(double id_nota_fiscal, const QString& xml)
{
    if (xml.isEmpty())
        return;
    TRetornoManager r;
    r.id_documento = id_nota_fiscal;
    r.xmlDestinatario = xml;
    TF_eDoc::gravarXMLNFe(r);
}

void TF_eDoc_Nativo::setarReciboNFe(double id_nota_fiscal, const QString& recibo)
{
    try {
        NovaQuery({ "BEGIN /*PRG #2601*/", "  NORVA.PKG_RPL.ENABLE_REPLICATION_MODE;", "  BEGIN",
                      "    UPDATE NORVA_NFE.NOTA_FISCAL", "       SET NUMERO_RECIBO = :NUMERO_RECIBO",
                      "     WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL;", "    COMMIT;", "  EXCEPTION",
                      "    WHEN OTHERS THEN", "      NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "      RAISE;",
                      "  END;", "  NORVA.PKG_RPL.DISABLE_REPLICATION_MODE;", "END;" },
            { { "NUMERO_RECIBO", recibo }, { "ID_NOTA_FISCAL", id_nota_fiscal } })
            ->ExecSQL();
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Problemas ao setar o recibo na NFe! \r") + textoErroNativo(e));
    }
}

int TF_eDoc_Nativo::numeroNotasSelecao(db::Query& selecao)
{
    int n = 0;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        ++n;
    return n;
}

void TF_eDoc_Nativo::enviarLoteNFe(db::Query& selecao, TRetornoManager& result)
{
    if (recusaRemessaContaOrdem())
        return;
    if (recusaEntradaComDevolucao(selecao))
        return;

    exibirLog(QStringLiteral("Montando lote de envio NFe..."), ui::clBlack);
    QStringList lote;
    std::vector<QStringList> notas;
    int quantidade = 0;
    double empresa = 0;
    QString modelo;
    // Nothing has left while the batch is built: a refusal puts the notes set to "P" back into typing.
    std::vector<double> emProcessamento;
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
            TNFe nfe;
            nfe.id_nota = static_cast<std::int32_t>(id);
            if (selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1)
                registrarFormaEmissaoNFe(nfe);
            setarSituacaoNFeProcessamento(id);
            emProcessamento.push_back(id);
            validarRegraTransportadora(id);
            atualizarNumeracaoDocumento(selecao);
            gerarTX2NFe(nfe);
            lote << nfe.NFe;
            notas.push_back(nfe.NFe);
            exibirLog(QStringLiteral("NFe ")
                    + selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                    + QStringLiteral(" adicionado ao lote."),
                ui::clBlack);
            ++quantidade;
            empresa = buscarEmpresaNotaFiscal(id);
            modelo = buscarModeloNotaFiscal(id);
        }
    } catch (...) {
        for (const double id : emProcessamento)
            try {
                setarSituacaoNFeDigitacao(id);
            } catch (const std::exception& e) {
                exibirLog(textoErroNativo(e), ui::clRed);
            }
        throw;
    }

    // From the conversion on the notes stay "P" whatever happens: the resolve finishes them.
    exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"), ui::clBlack);
    const QString modo = retornaFormaEmissaoNFe().descricao;
    if (modo == u"EPEC") {
        enviarEPEC(notas, selecao, result);
        return;
    }
    const QString xml
        = fcNFe->sign(fcNFe->batchToXml(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_009o")));

    QString ambiente = lblAmbiente.Caption().trimmed();
    if (ambiente.isEmpty())
        ambiente = ambienteSemPainelTX2();
    if (ambiente.isEmpty())
        ambiente = QStringLiteral("P");
    const QDate vigencia = buscarVigenciaNotaTecnica(QString::fromLatin1(kNotaTecnicaSincrona),
        modelo.isEmpty() ? QStringLiteral("55") : modelo, ambiente.left(1), kVersaoNotaTecnicaSincrona,
        empresa);
    const bool sincrono = quantidade == 1 && vigencia.isValid() && vigencia >= QDate(2025, 1, 1)
        && RetornaDataHoraServidor().date() >= vigencia;
    const QString retorno = fcNFe->send(QStringLiteral("1"), xml, sincrono);
    validaRetorno(retorno);
    const TRetornoManager envio = LeRetornoEnvio(retorno);
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);

    const TRetornoRecibo recibo = consultarRecibo(envio.recibo, quantidade, sincrono, envio);

    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        const double id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        if (!envio.recibo.isEmpty())
            setarReciboNFe(id, envio.recibo);
        gravarXMLNFe(id, lerXMLComponente(selecao.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()));
    }

    if (sincrono && (recibo.cStat == u"104" || recibo.cStat == u"100")) {
        db::Query* nova = selecionarNFe();
        m_resolveDoEnvio = true;
        const core::ScopeExit fim([this] { m_resolveDoEnvio = false; });
        resolverNFeFacade(*nova);
        habilitarBotoes(true, false);
        enviarEmailAposAutorizacao();
        return;
    }
    if (recibo.cStat == u"104") {
        for (const TRetornoManager& protocolo : recibo.protNFe) {
            if (protocolo.chaveAcesso.isEmpty()
                || !selecao.Locate(QStringLiteral("CHAVE_ACESSO"), protocolo.chaveAcesso))
                continue;
            TRetornoManager r;
            tratarRetornoContingencia(selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger(),
                protocolo, r, false, modo);
            aplicarSituacaoNFe(r, true);
            exibirLogRetornoNFe(r, QStringLiteral("NFe"));
            result = r;
        }
        enviarEmailAposAutorizacao();
        return;
    }
    exibirLog(recibo.xMotivo, sincrono ? ui::clRed : ui::clBlack);
}

TRetornoRecibo TF_eDoc_Nativo::consultarRecibo(
    const QString& recibo, int quantidade, bool sincrono, const TRetornoManager& envio)
{
    TRetornoRecibo r;
    if (sincrono) {
        r.nRec = envio.recibo;
        r.cStat = envio.situacao;
        r.xMotivo = envio.descricaoSituacao;
        r.dhRecbto = envio.dataAutorizacao;
        return r;
    }
    const auto consulta = [&] {
        try {
            const QString texto = fcNFe->queryReceipt(recibo);
            validaRetorno(texto);
            r = LeRetornoConsultaRecibo(texto, quantidade);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception&) {
            // A failed query counts as one more attempt; the notes stay "P" for the resolve.
        }
    };
    ui::Wait(5000);
    consulta();
    for (int tentativa = 0; r.cStat != u"104" && tentativa < FNumeroTentativas; ++tentativa) {
        ui::Wait(FIntervaloConsultaSefaz);
        consulta();
    }
    return r;
}

void TF_eDoc_Nativo::enviarEPEC(
    const std::vector<QStringList>& notas, db::Query& selecao, TRetornoManager& result)
{
    // One event per note, each read from its own reply: a registered note waits in "P" for the
    // authoriser's send, a refused one goes back into typing in Normal mode.
    const QString fuso = RetornaFusoHorario(fcNFe->uf());
    selecao.First();
    for (const QStringList& tx2 : notas) {
        const int id = selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsInteger();
        const QString numero = selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        selecao.Next();
        fiscal::Epec epec;
        epec.xml = fcNFe->batchToXml(tx2.join(QStringLiteral("\r\n")), QStringLiteral("pl_009o"));
        epec.eventTime = DataHoraEventoServidor(fuso);
        epec.timeZone = fuso;
        const QString retorno = fcNFe->sendEpec(fcNFe->signEpec(fcNFe->buildEpec(epec)));
        validaRetorno(retorno);
        const TRetornoManager evento = LeRetornoEvento(retorno);
        TRetornoManager r;
        r.id_documento = id;
        r.numero_documento = numero;
        r.codigoRetorno = evento.situacao;
        r.protocolo = evento.protocolo;
        r.descricaoFormaEmissao = QStringLiteral("EPEC");
        if (evento.situacao == u"135" || evento.situacao == u"136") {
            r.situacao = QStringLiteral("P");
            r.descricaoRetorno
                = QStringLiteral("NFe emitida em Contingência EPEC - Protocolo ") + evento.protocolo;
            setarFormaEmissaoNFe(id, 4);
        } else {
            r.situacao = QStringLiteral("D");
            r.descricaoRetorno = evento.descricaoRetorno;
            setarSituacaoNFeDigitacao(id);
            setarFormaEmissaoNFe(id, 1, QString());
            r.descricaoFormaEmissao = QStringLiteral("Normal");
        }
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
    }
    exibirLog(QStringLiteral("Finalizada transmissao EPEC"), ui::clBlack);
}

void TF_eDoc_Nativo::enviarNFeIgnorarModo(const QString& id, const QString& chave, TRetornoManager& result)
{
    (void)chave;
    exibirLog(QStringLiteral("Envio NFe..."), ui::clBlack);
    setarSituacaoNFeProcessamento(id.toDouble());
    TNFe nfe;
    nfe.id_nota = id.toInt();
    gerarTX2NFe(nfe);
    QStringList lote = nfe.NFe;
    lote << QStringLiteral("ignorarmodo=true");
    exibirLog(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"), ui::clBlack);
    const QString xml
        = fcNFe->sign(fcNFe->batchToXml(lote.join(QStringLiteral("\r\n")), QStringLiteral("pl_009o")));
    const QString retorno = fcNFe->send(QStringLiteral("1"), xml, false);
    validaRetorno(retorno);
    const TRetornoManager envio = LeRetornoEnvio(retorno);
    exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
    if (envio.situacao != u"103") {
        TRetornoManager r = envio;
        r.id_documento = id.toDouble();
        r.codigoRetorno = envio.situacao;
        r.descricaoRetorno = envio.descricaoSituacao;
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
        return;
    }
    const QString texto = fcNFe->queryReceipt(envio.recibo);
    validaRetorno(texto);
    const TRetornoRecibo recibo = LeRetornoConsultaRecibo(texto, 1);
    for (const TRetornoManager& protocolo : recibo.protNFe) {
        setarReciboNFe(id.toDouble(), envio.recibo);
        if (!protocolo.chaveAcesso.isEmpty())
            gravarXMLNFe(id.toDouble(), lerXMLComponente(protocolo.chaveAcesso));
        TRetornoManager r;
        tratarRetornoContingencia(id.toInt(), protocolo, r, false, retornaFormaEmissaoNFe().descricao);
        // A re-sent note never triggers another re-send.
        aplicarSituacaoNFe(r, false);
        exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        result = r;
    }
}

void TF_eDoc_Nativo::tratarRetornoContingencia(
    int id_nota_fiscal, const TRetornoManager& protocolo, TRetornoManager& result, bool, const QString& modo)
{
    result = {};
    try {
        const QString palavra = modos::Maiusculas(modo);
        const QString texto = modos::Maiusculas(protocolo.descricaoSituacao);
        const auto tem = [&texto](const char* s) { return texto.contains(QString::fromLatin1(s)); };
        bool registrada = false;
        if (palavra == u"FS-DA")
            registrada = tem("REGISTRADA") && tem("999");
        else if (palavra == u"CONTINGENCIA")
            registrada = tem("REGISTRADA");
        else if (palavra == u"DPEC")
            registrada = tem("DPEC") && tem("124") && tem("RECEBIDO");
        else if (palavra == u"EPEC")
            registrada = tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"));

        converterRetornoSefaz(protocolo, result, id_nota_fiscal);
        if (result.EPEC && result.codigoRetorno == u"468")
            result.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC "
                                                      "pela Sefaz Nacional e Realize a Trasmissão da "
                                                      "NFe Novamente.");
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
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString t = textoErroNativo(e);
        if (t.startsWith(QStringLiteral("Atenção! O Manager eDoc")))
            throw;
        throw core::ModuleError(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r") + t);
    }
}

void TF_eDoc_Nativo::aplicarSituacaoNFe(const TRetornoManager& retorno, bool reenviarEPEC)
{
    const double id = retorno.id_documento;
    const QString& s = retorno.situacao;
    if (s == u"A") {
        setarSituacaoNFeAutorizada(retorno.protocolo, retorno.dataAutorizacao, retorno.situacao, id);
    } else if (s == u"G") {
        setarSituacaoNFeDenegada(id);
    } else if (s == u"C") {
        setarSituacaoNFeCancelada(
            id, retorno.protocoloCancelamento, retorno.dataCancelamento, retorno.xmlDestinatario);
    } else if (s == u"P") {
        setarSituacaoNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (retorno.EPEC && reenviarEPEC) {
            TRetornoManager reenvio;
            enviarNFeIgnorarModo(QString::number(id, 'f', 0), retorno.chaveAcesso, reenvio);
        }
    } else if (s == u"D") {
        setarSituacaoNFeDigitacao(id);
        setarFormaEmissaoNFe(static_cast<int>(id), 1, QString());
    }
}

void TF_eDoc_Nativo::consultarNFePorChave(const QString& chave, TRetornoManager& result, double id)
{
    const QString retorno = fcNFe->querySituation(chaveRequisicao(chave));
    TRetornoManager lido;
    try {
        lido = LeRetornoConsultaSituacao(retorno);
    } catch (const std::exception&) {
        if (!retorno.contains(QStringLiteral("cStat")))
            throw;
        lido = {};
        lido.situacao = RetornaTextoEntreTags(retorno, QStringLiteral("<cStat"), QStringLiteral("</cStat"));
        lido.protocolo = RetornaTextoEntreTags(retorno, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
        lido.chaveAcesso
            = RetornaTextoEntreTags(retorno, QStringLiteral("<chNFe"), QStringLiteral("</chNFe"));
        lido.descricaoSituacao
            = RetornaTextoEntreTags(retorno, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
    }
    converterRetornoSefaz(lido, result, id);
}
