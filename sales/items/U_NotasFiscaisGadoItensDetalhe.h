#pragma once

// "Detalhes Item": one cattle line of a return (a row of NORVA_PEC.ITEM_NOTA_DEVOLUCAO), edited in
// place on the detail form's cattle dataset. Its description, unit, quantity, unit value, total,
// ICMS and IPI situations and the CFOP of the standalone item the line is paired with; the detail
// form's post step copies them onto that item.

#include <QString>

#include "framework/C_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbControls.h"
#include "sales/items/ContextoNotaSaida.h"

namespace db {
class DataSource;
}

class TF_NotasFiscaisGadoItensDetalhe : public TF_DetailGrid5 {
public:
    // fonte: the detail form's data source of the cattle lines.
    TF_NotasFiscaisGadoItensDetalhe(ui::Component* AOwner, ContextoNotaSaida& nota, db::DataSource& fonte);

    ui::Panel Panel1 { this, QStringLiteral("Panel1") };
    ui::DBText DBTextNotaEntrada { this, QStringLiteral("DBTextNotaEntrada"), &Panel1 };
    ui::DBEdit DBEdit8 { this, QStringLiteral("DBEdit8"), &Panel1 };
    ui::DBEdit DBEdit11 { this, QStringLiteral("DBEdit11"), &Panel1 };
    ui::SpeedButton b_unidade { this, QStringLiteral("b_unidade"), &Panel1 };
    ui::DBText DBTextUnidade { this, QStringLiteral("DBTextUnidade"), &Panel1 };
    ui::DBEdit DBEdit5 { this, QStringLiteral("DBEdit5"), &Panel1 };
    ui::DBEdit DBEdit3 { this, QStringLiteral("DBEdit3"), &Panel1 };
    ui::DBText DBTextTotal { this, QStringLiteral("DBTextTotal"), &Panel1 };
    ui::DBEdit DBEdit25 { this, QStringLiteral("DBEdit25"), &Panel1 };
    ui::SpeedButton b_situacao_ICMS { this, QStringLiteral("b_situacao_ICMS"), &Panel1 };
    ui::DBText DBTextIcms { this, QStringLiteral("DBTextIcms"), &Panel1 };
    ui::DBEdit DBEdit1 { this, QStringLiteral("DBEdit1"), &Panel1 };
    ui::SpeedButton b_situacao_IPI { this, QStringLiteral("b_situacao_IPI"), &Panel1 };
    ui::DBText DBTextIpi { this, QStringLiteral("DBTextIpi"), &Panel1 };
    ui::DBEdit DBEdit2 { this, QStringLiteral("DBEdit2"), &Panel1 };
    ui::SpeedButton SpeedButton1 { this, QStringLiteral("SpeedButton1"), &Panel1 };
    ui::DBText DBTextNatureza { this, QStringLiteral("DBTextNatureza"), &Panel1 };

    // The state stored on the line's outgoing invoice.
    db::Query Q_UF;

    void FormShow(ui::Component* Sender);
    void b_unidadeClick(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void b_situacao_ICMSClick(ui::Component* Sender);
    void DBEdit25Exit(ui::Component* Sender);
    void b_situacao_IPIClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void SpeedButton1Click(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);

private:
    void montaTela(db::DataSource& fonte);
    db::Dataset& linha() const;
    bool emEdicao() const;
    QString ufNota(const QVariant& sequencialNotaSaida);
    // A refused CFOP: the message, the focus back in the edit, the exit stopped.
    [[noreturn]] void recusaCfop(const QString& texto);

    ContextoNotaSaida& m_nota;
};
