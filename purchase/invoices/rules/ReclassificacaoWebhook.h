#pragma once

// The post of a product reclassification to the webhook integration API: the document read from
// the database (its header and its movements, origin product to destination product) sent as JSON
// to the API's service for the resource "Reclassificacao", whose address and credentials the
// integration catalogue holds.

#include <QString>

class ReclassificacaoWebhook {
public:
    static constexpr QLatin1StringView kApi { "VelmartoWebhooks" };
    static constexpr QLatin1StringView kRecurso { "Reclassificacao" };

    // The whole call, from the catalogue read to the reply; 30 s unless set.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // AId_Reclassificacao: the document's id (0 when it is not a number); AOperacao: "I" new, "D"
    // removed, others an alteration; ATipoReclassificacao: the kind of document ("NF" an incoming
    // invoice); AJsonRetorno "N": the result is the reply's status. "OK" when the post was accepted
    // or there was nothing to post (the resource not offered, no such reclassification); otherwise
    // the failure's text. Nothing is raised.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
        const QString& ATipoReclassificacao, const QString& AJsonRetorno);

private:
    int m_timeoutMs = 30000;
};
