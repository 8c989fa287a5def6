#pragma once

// "Detalhe Tributação de Impostos": one taxation row of an outgoing invoice (a row of
// NORVA_FIS.TRIBUTACAO_SAIDA), added or corrected by hand. The detail form opens it on its
// taxation dataset, whose events give a new row its defaults and check the row before it is
// posted; the form switches its edits by the row's type and tax and works the amount out of the
// rate on an existing row.

#include <QString>

#include "framework/C_DetailGrid5.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/ContextoNotaSaida.h"

namespace db {
class DataSource;
}

class TF_NotasFiscaisTributacaoDetalhe : public TF_DetailGrid5 {
public:
    // fonte: the detail form's data source of the taxation rows.
    TF_NotasFiscaisTributacaoDetalhe(ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::SpeedButton btnNatureza { this, QStringLiteral("btnNatureza"), &Panel1 };
    ui::DBText DBTextNatureza { this, QStringLiteral("DBTextNatureza"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::SpeedButton b_imposto { this, QStringLiteral("b_imposto"), &Panel1 };
    ui::DBText DBTextImposto { this, QStringLiteral("DBTextImposto"), &Panel1 };
    ui::DBRadioGroup AdrockDBRadioGroup2 { this, QStringLiteral("AdrockDBRadioGroup2"), &Panel1 };
    ui::Label lblBase { this, QStringLiteral("lblBase"), &Panel1 };
    ui::DBEdit DBEdit4 { this, QStringLiteral("DBEdit4"), &Panel1 };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &Panel1 };
    ui::DBEdit DBEdit6 { this, QStringLiteral("DBEdit6"), &Panel1 };
    ui::DBEdit DBEdit7 { this, QStringLiteral("DBEdit7"), &Panel1 };
    ui::DBEdit DBEdit10 { this, QStringLiteral("DBEdit10"), &Panel1 };

    void FormShow(ui::Component* Sender);
    void btnNaturezaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void b_impostoClick(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void AdrockDBRadioGroup2Click(ui::Component* Sender);
    void DBEdit5Change(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    // The edits' states from the row's type and tax.
    void HabilitaDesabilita();

private:
    // The positions of the type's choices.
    enum Tipo { Tributado = 0, Isentas = 1, Outras = 2, Substituicao = 3 };

    void montaTela(db::DataSource& fonte);
    db::Dataset& linha() const;
    bool emEdicao() const;
    void poeValor(const char* campo, const QVariant& valor);
    void habilita(ui::DBEdit& edit, bool habilitado);
    void captionBase(int tipo);
    // The corresponding rate: enabled, or disabled and cleared.
    void aliquotaCorrespondente(bool habilitada);

    ContextoNotaSaida& m_nota;
};
