#include "edoc/server/RetornoManager.h"

#include <exception>

#include "edoc/server/ConexaoManager.h"
#include "edoc/server/ModosEmissao.h"
#include "platform/core/ModuleError.h"

namespace retorno {

namespace {

// The text up to the next delimiter, removed with it; with no delimiter left, empty, or (`resto`)
// the rest of the line, which then stays.
QString campo(QString& linha, const QString& delimitador, bool resto)
{
    const qsizetype p = delimitador.isEmpty() ? -1 : linha.indexOf(delimitador);
    if (p < 0)
        return resto ? linha : QString();
    QString valor = linha.left(p);
    linha.remove(0, p + delimitador.size());
    return valor;
}

// Fields 1 to 12 into the record; what is left of the line is returned.
QString camposBasicos(const QString& linha, TRetornoManager& r, const QString& d)
{
    QString resto = linha;
    r.protocolo = campo(resto, d, false);
    r.chaveAcesso = campo(resto, d, false);
    r.codigoRetorno = campo(resto, d, false);
    r.descricaoRetorno = campo(resto, d, false);
    r.situacao = campo(resto, d, false);
    r.eMailEnviado = campo(resto, d, false);
    r.destinatariosEmail = campo(resto, d, false);
    r.dataCancelamento = campo(resto, d, false);
    r.dataAutorizacao = campo(resto, d, false);
    r.numero_documento = campo(resto, d, false);
    r.serie_documento = campo(resto, d, true);
    r.protocoloCancelamento = campo(resto, d, true);
    return resto;
}

bool contem(const QString& texto, const char* palavra)
{
    return texto.contains(QString::fromUtf8(palavra));
}

} // namespace

void lerRetornoManager(const QString& linha, TRetornoManager& r, double id, const QString& delimitador,
    const Aba& aba, const Descricao& descricao)
{
    r.id_documento = id;
    try {
        const bool epecNaLinha = linha.contains(QStringLiteral(" EPEC "));
        const QString resto = camposBasicos(linha, r, delimitador);
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.EPEC = r.modeloDocumento == u"55" && (epecNaLinha || r.formaEmissao == u"4");
        if (aba.mdfe) {
            QString fechamento = resto;
            r.dataEncerramento = campo(fechamento, delimitador, false);
            r.protocoloEncerramento = campo(fechamento, delimitador, false);
        } else if (!resto.trimmed().isEmpty()) {
            r.xmlDestinatario = extrairXmlProcessado(resto, aba.cte);
        }

        const QString palavra = modos::Maiusculas(r.situacao);
        const QString motivo = modos::Maiusculas(r.descricaoRetorno);
        const bool autorizado = contem(motivo, "AUTORIZADO");
        if (palavra == u"ENCERRADA")
            r.situacao = QStringLiteral("E");
        else if (palavra == u"AUTORIZADA")
            r.situacao = QStringLiteral("A");
        else if (palavra == u"CANCELADA")
            r.situacao = QStringLiteral("C");
        else if (palavra == u"DENEGADA")
            r.situacao = QStringLiteral("G");
        else if (palavra == u"REJEITADA" || palavra == u"INUTILIZADA") {
            if (!autorizado && !r.EPEC)
                r.situacao = QStringLiteral("D");
            else if (palavra == u"REJEITADA")
                r.situacao = QStringLiteral("P");
        } else if (palavra == u"RECEBIDA" && (autorizado || r.EPEC))
            r.situacao = QStringLiteral("P");

        if (contem(motivo, "INDEVIDO") || contem(motivo, "EXISTE CT-E JA AUTORIZADO")
            || contem(motivo, "LOTE EM PROCESSAMENTO") || contem(motivo, "DUPLICIDADE")
            || (aba.mdfe && contem(motivo, "POSTERIOR A DATA/HORA")))
            r.situacao = QStringLiteral("P");

        if (!r.situacao.isEmpty())
            r.descricaoSituacao = aba.nfse ? r.situacao : descricao(r.situacao);
    } catch (const std::exception& e) {
        throw core::ModuleError(
            QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \n")
            + TConexaoManager::textoErro(e));
    }
}

void lerRetornoManagerNFCe(const QString& linha, TRetornoManager& r, double id, const QString& delimitador,
    const Descricao& descricao)
{
    r.id_documento = id;
    const QString resto = camposBasicos(linha, r, delimitador);
    if (!resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;
    r.digitoChaveAcesso = r.chaveAcesso.right(1);

    const QString palavra = modos::Maiusculas(r.situacao);
    if (palavra == u"AUTORIZADA")
        r.situacao = QStringLiteral("A");
    else if (palavra == u"CANCELADA")
        r.situacao = QStringLiteral("C");
    else if (palavra == u"DENEGADA")
        r.situacao = QStringLiteral("G");
    else if (palavra == u"REJEITADA" || palavra == u"INUTILIZADA")
        r.situacao = QStringLiteral("D");

    const QString motivo = modos::Maiusculas(r.descricaoRetorno);
    static const char* const kProcessamento[]
        = { "INDEVIDO", "EXISTE NFE JA AUTORIZADO", "LOTE EM PROCESSAMENTO", "DUPLICIDADE",
              "INVALIDCONTENTTYPE", "OPERATION TIMED OUT", "NAO CONSTA NA BASE DE DADOS DA SEFAZ",
              "NÃO CONSTA NA BASE DE DADOS DA SEFAZ", "ENVIADA", "ENVIADO" };
    bool processamento = false;
    for (const char* p : kProcessamento)
        processamento = processamento || contem(motivo, p);
    // An empty situation begins with none of the final letters: it is left for a later resolve.
    const QChar primeira = r.situacao.isEmpty() ? QChar() : r.situacao.front();
    if (processamento || (contem(motivo, "NULL") && primeira != u'A' && primeira != u'C' && primeira != u'G'))
        r.situacao = QStringLiteral("P");

    if (!r.situacao.isEmpty())
        r.descricaoSituacao = descricao(r.situacao);
}

void copiaCamposConsulta(const TRetornoManager& lido, TRetornoManager& result)
{
    result.protocolo = lido.protocolo;
    result.chaveAcesso = lido.chaveAcesso;
    result.digitoChaveAcesso = lido.digitoChaveAcesso;
    result.codigoRetorno = lido.codigoRetorno;
    result.descricaoRetorno = lido.descricaoRetorno;
    result.situacao = lido.situacao;
    result.descricaoSituacao = lido.descricaoSituacao;
    result.eMailEnviado = lido.eMailEnviado;
    result.destinatariosEmail = lido.destinatariosEmail;
    result.descricaoFormaEmissao = lido.descricaoFormaEmissao;
    result.dataCancelamento = lido.dataCancelamento;
    result.dataAutorizacao = lido.dataAutorizacao;
    result.serie_documento = lido.serie_documento;
    result.numero_documento = lido.numero_documento;
    result.xmlDestinatario = lido.xmlDestinatario;
}

QString extrairXmlProcessado(const QString& texto, bool cte)
{
    const QString resto = texto.mid(9);
    const QString fim = cte ? QStringLiteral("</cteProc>") : QStringLiteral("</nfeProc>");
    const qsizetype p = resto.indexOf(fim);
    return p < 0 ? resto.left(9) : resto.left(p + fim.size());
}

QString extrairXmlEventoCTe(const QString& texto)
{
    const QString resto = texto.mid(9);
    const QString fim = QStringLiteral("</procEventoCTe>");
    const qsizetype p = resto.indexOf(fim);
    return p < 0 ? resto.left(15) : resto.left(p + fim.size());
}

bool notaTecnicaEmVigor(const QDate& vigencia, const QDateTime& agora)
{
    return vigencia > QDate(2021, 1, 1) && QDateTime(vigencia, QTime(0, 0)) <= agora;
}

} // namespace retorno
