// The completion of notes registered in EPEC: their stored XMLs sent as one batch through the NF-e
// component, the receipt read, each protocol applied to its own note.

#include <algorithm>
#include <exception>
#include <vector>

#include <QRegularExpression>

#include "edoc/native/U_eDoc_Nativo.h"
#include "edoc/server/ConexaoManager.h"
#include "edoc/support/RetornoSefaz.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"

namespace {

struct NotaEpec {
    double id;
    QString chave;
    QString xml;
};

// The first element of that name in the text, with what it holds; empty when there is none.
QString elemento(const QString& texto, const QString& nome, const QString& contendo = {})
{
    const QRegularExpression forma(
        QStringLiteral("<%1[\\s>].*?</%1>").arg(nome), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = forma.globalMatch(texto); it.hasNext();) {
        const QString achado = it.next().captured(0);
        if (contendo.isEmpty() || achado.contains(contendo))
            return achado;
    }
    return {};
}

} // namespace

QString TF_eDoc_Nativo::montarNFeProcEpec(
    const QString& xmlNota, const QString& retornoRecibo, const QString& chave)
{
    const QString nfe = elemento(xmlNota, QStringLiteral("NFe"));
    const QString protocolo
        = elemento(retornoRecibo, QStringLiteral("protNFe"), QStringLiteral("<chNFe>%1</chNFe>").arg(chave));
    if (nfe.isEmpty() || protocolo.isEmpty())
        return {};
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">")
        + nfe + protocolo + QStringLiteral("</nfeProc>");
}

QString TF_eDoc_Nativo::montarLoteEpec(const QStringList& xmls)
{
    // Each stored text may be the note alone or wrapped (with its declaration): only its NFe element goes.
    static const QRegularExpression nfe(
        QStringLiteral("<NFe[\\s>].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
    QString lote = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                  "<idLote>1</idLote><indSinc>0</indSinc>");
    for (const QString& xml : xmls) {
        const QRegularExpressionMatch m = nfe.match(xml);
        if (!m.hasMatch())
            throw core::ModuleError(QStringLiteral("O XML armazenado de uma das NFe não contém a NFe."));
        lote += m.captured(0);
    }
    return lote + QStringLiteral("</enviNFe>");
}

void TF_eDoc_Nativo::enviar_nfeEpec_completo(db::Query& notas)
{
    try {
        std::vector<NotaEpec> lista;
        QStringList xmls;
        for (; !notas.Eof(); notas.Next()) {
            lista.push_back({ notas.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat(),
                notas.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                notas.FieldByName(QStringLiteral("ARQUIVO_NFE"))->AsString() });
            xmls << lista.back().xml;
        }
        if (lista.empty())
            return;

        const QString retorno = fcNFe->send(QStringLiteral("1"), montarLoteEpec(xmls), false);
        const TRetornoManager envio = LeRetornoEnvio(retorno);
        validaException(retorno);
        exibirLog(QStringLiteral("Processando retorno..."), ui::clBlack);
        if (envio.situacao != u"103") {
            exibirLog(QStringLiteral("Lote não recebido: ") + envio.situacao + QStringLiteral(" - ")
                    + envio.descricaoSituacao,
                ui::clRed);
            return;
        }

        // Every protocol of the reply is read, also one for a key the batch did not hold.
        const QString resposta = fcNFe->queryReceipt(envio.recibo);
        const TRetornoRecibo recibo = LeRetornoConsultaRecibo(resposta,
            static_cast<int>(std::max<qsizetype>(resposta.count(QStringLiteral("<protNFe")), lista.size())));
        const QString modo = retornaFormaEmissaoNFe().descricao;
        for (const TRetornoManager& protocolo : recibo.protNFe) {
            if (protocolo.chaveAcesso.isEmpty())
                continue;
            const NotaEpec* nota = nullptr;
            for (const NotaEpec& n : lista)
                if (n.chave == protocolo.chaveAcesso)
                    nota = &n;
            if (!nota) {
                exibirLog(QStringLiteral("NFe: a chave ") + protocolo.chaveAcesso
                        + QStringLiteral(" do retorno não pertence a nenhuma nota do lote."),
                    ui::clRed);
                continue;
            }
            setarReciboNFe(nota->id, envio.recibo);
            TRetornoManager completo = protocolo;
            completo.XML << nota->xml;
            TRetornoManager r;
            tratarRetornoContingencia(static_cast<int>(nota->id), completo, r, false, modo);
            r.XML = completo.XML;
            aplicarSituacaoNFe(r, true);
            // Without the component's file an authorised note keeps its own NFe with this protocol.
            QString xml = lerXMLComponente(nota->chave);
            if (xml.isEmpty() && r.situacao == u"A")
                xml = montarNFeProcEpec(nota->xml, resposta, nota->chave);
            gravarXMLNFe(nota->id, xml);
            exibirLogRetornoNFe(r, QStringLiteral("NFe"));
        }
    } catch (const ui::Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::ModuleError(TConexaoManager::textoErro(e));
    }
}
