#pragma once

#include <exception>

#include <QString>

#include "edoc/support/RetornoSefaz.h"

// A component's situation consult read into the manager's record. A reply the reader refuses but
// that still carries a status is read from its markers, the key from the document kind's own
// (`<chCTe`, `<chMDFe`); without a key in the reply the record keeps the one asked for.
inline TRetornoManager leConsultaSituacaoNativa(
    const QString& retorno, const QString& marcadorChave, const QString& chave)
{
    TRetornoManager lido;
    try {
        lido = LeRetornoConsultaSituacao(retorno);
    } catch (const std::exception&) {
        if (!retorno.contains(QLatin1String("cStat")))
            throw;
        lido = {};
        lido.situacao = RetornaTextoEntreTags(retorno, QStringLiteral("<cStat"), QStringLiteral("</cStat"));
        lido.protocolo = RetornaTextoEntreTags(retorno, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
        lido.chaveAcesso = RetornaTextoEntreTags(
            retorno, QLatin1Char('<') + marcadorChave, QStringLiteral("</") + marcadorChave);
        lido.descricaoSituacao
            = RetornaTextoEntreTags(retorno, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
    }
    if (lido.chaveAcesso.isEmpty())
        lido.chaveAcesso = chave;
    return lido;
}
