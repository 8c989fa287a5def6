#pragma once

// The physical reception of the incoming-invoice detail form and what the conference page shows of
// it: the reception linked to the invoice, the inner tabs the divergence console adds, the drawing
// of the divergence grids, and the payment protocol of the invoice's payable titles.

#include "frame/U_NORVA_Controles.h"
#include "platform/db/DataSource.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridView.h"
#include "purchase/invoices/detail/U_Nota_Entrada_Detalhe_Novo_Parte.h"

class DetalheNotaRecepcao : public ParteDetalheNota {
public:
    ui::SpeedButton SpeedButton7;
    // Cleared whenever a master row of the reception grid may take the focus.
    bool itemRecepcaoSelect = false;
    OwnedQuery Q_Protocolo { m_dono, QStringLiteral("Q_Protocolo") };
    db::DataSource DS_Protocolo { &Q_Protocolo };
    report::Report ppProtocolo { QStringLiteral("ppProtocolo") };
    report::PipelineRegistry pipelines;

    DetalheNotaRecepcao(TF_Nota_Entrada_Detalhe_Novo& form, ui::Component* dono);
    void monta();
    void posiciona();

    void SpeedButton7Click(ui::Component* Sender);
    // A reception of another supplier or company, or one another invoice already uses, is refused.
    void DBEdit16Exit(ui::Component* Sender);
    // The purchase-order and resolved tabs belong to the divergence console.
    void TabSheetConferenciaShow(ui::Component* Sender);
    void view_ConferenciaCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    void view_RecepcaoFisicaCustomDrawCell(ui::GridDBTableView* Sender, ui::GridCellDraw& Cell);
    void btnProtocoloClick(ui::Component* Sender);
    void ppProtocoloBeforePrint(report::Report& Sender);
    void ppDetailBand1BeforePrint(report::Band& Sender);

    // A weight difference is drawn as a loss when it rounds, halves to even, below zero.
    static bool diferencaNegativa(const QVariant& valor);
    static constexpr ui::TColor kSelecao = ui::RGB(10, 36, 106);
    // The company sends its divergences to the purchasing console.
    bool usaConsole() const;

private:
    void montaProtocolo();
};
