#pragma once

// "Observações": the free observation text of the manager's current document (an incoming
// invoice's additional observations, an outgoing invoice's body observations or a CT-e's general
// observations), written on saving to every document selected in the manager.

#include <QString>

#include "edoc/support/EdocTipos.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"

class TF_eDocObservacao : public TF_DetailGrid5 {
public:
    explicit TF_eDocObservacao(ui::Component* AOwner);

    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::DBMemo DBMemo1 { this, QStringLiteral("DBMemo1") };

    // Set by the opener before showing the dialog.
    // The situation letter of the selected document ("C" cancelled makes the text read-only).
    void prc_set_situacaoDocumento(const QString& p_situacao) { m_situacao = p_situacao; }
    // "ne" incoming invoice, "ct" CT-e, anything else outgoing invoice.
    void prc_set_tipoObservacao(const QString& p_tipoObservacao) { m_tipoObservacao = p_tipoObservacao; }
    void prc_set_database(db::Database& p_database) { m_database = &p_database; }
    // A data source whose dataset has the column OBSERVACOES, shown in the memo.
    void prc_set_dsObservacoes(db::DataSource* p_dataSource);
    // The opening manager, whose selection the text is written to.
    void prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { m_telaEdoc = p_telaEdoc; }

    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void gravaObservacoes();

    // Where one kind of observation is written.
    struct Destino;

private:
    QString m_situacao;
    QString m_tipoObservacao;
    db::Database* m_database = nullptr;
    IImplementsEdoc* m_telaEdoc = nullptr;

    void gravarObservacao(db::Query& selecao, const Destino& destino);
};
