#pragma once

// "Histórico de Manifestação do Destinatário": the recipient-manifestation events recorded for one
// access key, newest first, with the tax authority's reply of the current event under the grid.

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/GridView.h"

class TF_HistoricoManifesto : public TF_DetailGrid5 {
public:
    ui::Grid grd_Historico { this, QStringLiteral("grd_Historico") };
    ui::GridDBTableView view_Historico { this, QStringLiteral("view_Historico"), &grd_Historico };
    // The reply memo at the bottom, its caption panel above it.
    ui::DBMemo DBMemo1 { this, QStringLiteral("DBMemo1") };
    ui::Panel pnlRetorno { this, QStringLiteral("pnlRetorno") };
    ui::MemoEditProperties memoJustificativa;

    // The events of the key in the parameter chave; edits stay in the cache.
    db::Query Q_Historico { QString::fromLatin1(kDataBase) };
    db::DataSource DS_Historico { &Q_Historico };

    // The invoice's species and company (the invoice page fills them) and the key last queried.
    QString sEspecie;
    QString empresa;
    QString chave;

    explicit TF_HistoricoManifesto(ui::Component* AOwner);

    // Lists the events of the key.
    void AbreHistorico(const QString& chaveAcesso);
    // "&Sincronizar": reads the history of the same key again; nothing is sent anywhere.
    void B_GravaClick(ui::Component* Sender);

private:
    void montaTela();
};

extern TF_HistoricoManifesto* F_HistoricoManifesto;

// Shows the history of the key modally, owned by the list form, and frees it. The invoice page
// names the invoice's species and company and offers "&Sincronizar".
void MostraHistoricoManifesto(ui::Component* dono, const QString& chave, const QString& especie = {},
    const QString& empresa = {}, bool sincroniza = false);
