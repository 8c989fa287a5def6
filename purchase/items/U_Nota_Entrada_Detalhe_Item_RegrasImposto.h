#pragma once

// The viewer of the automatic entry-tax rules an item took: its ICMS, IPI and PIS/COFINS rule, each
// in a read-only vertical grid with the rule's codes decoded.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/VerticalGrid.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public ui::Form {
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(ui::Component* AOwner);

    OwnedQuery Q_ICMS { this, QStringLiteral("Q_ICMS") };
    OwnedQuery Q_IPI { this, QStringLiteral("Q_IPI") };
    OwnedQuery Q_PISCOFINS { this, QStringLiteral("Q_PISCOFINS") };
    db::DataSource DS_ICMS { &Q_ICMS };
    db::DataSource DS_IPI { &Q_IPI };
    db::DataSource DS_PISCOFINS { &Q_PISCOFINS };
    ui::GroupBox GBICMS { this, QStringLiteral("GBICMS"), this };
    ui::DBVerticalGrid GridICMS { this, QStringLiteral("GridICMS"), &GBICMS };
    ui::GroupBox GBIPI { this, QStringLiteral("GBIPI"), this };
    ui::DBVerticalGrid GridIPI { this, QStringLiteral("GridIPI"), &GBIPI };
    ui::GroupBox GBPISCOFINS { this, QStringLiteral("GBPISCOFINS"), this };
    ui::DBVerticalGrid GridPISCOFINS { this, QStringLiteral("GridPISCOFINS"), &GBPISCOFINS };
    ui::BitBtn BtnSair { this, QStringLiteral("BtnSair"), this };

    double vID_ParametroICMS = 0;
    double vID_ParametroIPI = 0;
    double vID_ParametroPISCOFINS = 0;

    // Shows the three rules (an id of 0, or of a rule that no longer exists, shows an empty group).
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);
    void FormShow(ui::Component* Sender);
    // The groups share the form's width, the ICMS one a little wider.
    void FormResize(ui::Component* Sender);

    // The texts of the rule codes the grids show.
    static QString FormaCalculoDifal(const QVariant& codigo);
    static QString Monofasico(const QVariant& tributacaoMonofasica);
    static QString MotivoReducaoAdRem(const QVariant& motivo);
    static QString NaturezaEstabelecimento(const QVariant& codigo);
    static QString EnquadramentoICMS(const QVariant& codigo);
    static QString EnquadramentoPISCOFINS(const QVariant& codigo);

private:
    void montaICMS();
    void montaIPI();
    void montaPISCOFINS();
    void abre(OwnedQuery& q, const char* parametro, double id);
};
