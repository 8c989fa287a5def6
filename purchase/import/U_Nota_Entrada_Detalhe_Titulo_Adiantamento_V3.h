#pragma once

// "Titulo Adiantamento" of the mapping form: the supplier's open advance titles, of which the clerk
// selects those the new invoice settles; they join the form's titles as advance rows.

#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridDB.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// The grid of the advance titles, as both advance dialogs show it: read-only columns of the
// advance query.
void MontaGradeAdiantamentos(ui::DBGrid& grade, db::DataSource& fonte, ui::TDBGridOptions opcoes);
// The "Ordem Compra" column shows only when some advance has a purchase order; the cursor ends on
// the first row.
void MostraOrdemCompraAdiantamentos(ui::DBGrid& grade, db::Dataset& titulos);

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
        ui::Component* AOwner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& mapeamento);
    ~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3() override;

    ui::SpeedButton btnAdicionaVencimento { this, QStringLiteral("btnAdicionaVencimento"), &ToolBar1 };
    ui::DBGrid DBGrid1 { this, QStringLiteral("DBGrid1") };
    // The document total the opener gives.
    text::Decimal rVALOR_TOTAL;

    void FormShow(ui::Component* Sender) override;
    void DBGrid1TitleClick(ui::DBGridColumn* Column);
    void btnAdicionaVencimentoClick(ui::Component* Sender);
    // The open value of the rows selected.
    text::Decimal SomaValorSelecionado();

private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m_mapeamento;
    db::DataSource m_fonte;
};
