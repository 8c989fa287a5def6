#pragma once

// The post of a product reclassification to the webhook integration API: the document's header and
// its movements (origin product and warehouse to destination product and warehouse, quantity and
// weight), read for one of four kinds of document, sent as JSON to the resource "Reclassificacao".

#include <QString>

#include "platform/db/Query.h"
#include "platform/ui/Component.h"

class TReclassificacao : public ui::Component {
public:
    static constexpr QLatin1StringView kApi { "VelmartoWebhooks" };
    static constexpr QLatin1StringView kRecurso { "Reclassificacao" };

    // Both on the module's database, parameters id_reclassificacao and tipo ("OP", "NF", "FAT",
    // "EP"), each a union of the four kinds of which only the one asked can return rows.
    db::Query TReclassificacaoCabecalho;
    db::Query TItemReclassificacao;

    explicit TReclassificacao(ui::Component* AOwner = nullptr);

    // AId_Reclassificacao: the production table ("OP", "EP"), incoming invoice ("NF") or shipping
    // list ("FAT"), 0 when it is no number; AOperacao: the caller's change ("I" new, "D" removed,
    // others an alteration), which chooses "operacao" and the log word (the post is always a
    // POST); AJsonRetorno "N": the result is "OK" for an accepted post. "OK" also when the resource
    // is not offered or there is nothing to post; otherwise the failure's text. Nothing is raised.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
        const QString& ATipoReclassificacao, const QString& AJsonRetorno);
};
