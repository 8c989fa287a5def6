#pragma once

// "Adicionar Títulos a Receber": the partner's open receivable titles, offered when a due date is
// added to an incoming invoice; the chosen ones are recorded as compensations of the invoice.

#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/TF_Single_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"

class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
public:
    explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Titulos_Compensacao() override;

    // The invoice, set by the opener.
    double vSequencialNotaEntrada = 0;
    // 1 when compensations were recorded; the opener reads it once the dialog closed.
    int InseriuCompensacao = 0;

    ui::SpeedButton btnAdiciona { this, QStringLiteral("btnAdiciona"), &ToolBar1 };
    ui::GroupBox GroupBox1 { this, QStringLiteral("GroupBox1") };
    ui::Grid grd_Titulo { this, QStringLiteral("grd_Titulo"), &GroupBox1 };
    ui::GridDBTableView view_Titulo { this, QStringLiteral("view_Titulo"), &grd_Titulo };
    ui::GridDBColumn view_TituloSELECIONADO { this, QStringLiteral("view_TituloSELECIONADO"), &view_Titulo };
    ui::GridDBColumn view_TituloVALOR_ABERTO { this, QStringLiteral("view_TituloVALOR_ABERTO"),
        &view_Titulo };
    ui::Panel Panel1 { this, QStringLiteral("Panel1"), &GroupBox1 };
    ui::SpeedButton b_MarcarTodos { this, QStringLiteral("b_MarcarTodos"), &Panel1 };
    ui::SpeedButton b_DesmarcarTodos { this, QStringLiteral("b_DesmarcarTodos"), &Panel1 };
    ui::SpeedButton b_InverterSelecao { this, QStringLiteral("b_InverterSelecao"), &Panel1 };
    // Parameters CODIGO_CLIENTE, MOEDA, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA; the marks stay in
    // its cache (its update object writes nothing).
    OwnedQuery Q_Titulo_Compensacao { this, QStringLiteral("Q_Titulo_Compensacao") };
    db::UpdateSQL Up_Titulo_Compensacao;
    db::DataSource DS_Titulo_Compensacao { &Q_Titulo_Compensacao };

    void FormShow(ui::Component* Sender) override;
    void Q_Titulo_CompensacaoBeforeOpen(db::Dataset& DataSet);
    void Q_Titulo_CompensacaoAfterOpen(db::Dataset& DataSet);
    void btnAdicionaClick(ui::Component* Sender);
    void B_SairClick(ui::Component* Sender) override;
    void b_MarcarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    void b_InverterSelecaoClick(ui::Component* Sender);

private:
    // Sets the mark of every row of the view, in view order, to what novo answers for its mark.
    template<class Novo> void marca(Novo novo);
    int selecionados() const;
};
