#pragma once

// "Informe a data": the payment date of the receipts that print one day's payments, and the holder
// of the receipt reports and their queries. The selected titles reach the queries through key 0 of
// NORVA.CLAUSULA_IN.

#include <QDate>
#include <QString>

#include "frame/U_NORVA_Controles.h"
#include "framework/TFilter.h"
#include "payables/titles/ReciboTituloPagar.h"
#include "platform/db/DataSource.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/ui/Controls.h"

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    explicit TF_Titulo_Pagar_DataPagamento(ui::Component* AOwner);

    ui::Label Label1 { this, QStringLiteral("Label1") };
    ui::MaskEdit data_pagamento { this, QStringLiteral("data_pagamento") };
    // "N": receipts of whole titles; nothing in this system sets "S".
    QString v_lista_valor_liquidado = QStringLiteral("N");
    // The amount of the receipt being printed in layout C.
    double v_valor_titulo = 0;

    OwnedQuery Q_Empresa_Report { this, QStringLiteral("Q_Empresa_Report") };
    db::DataSource DS_Empresa_Report { &Q_Empresa_Report };
    OwnedQuery Q_Firma { this, QStringLiteral("Q_Firma") };
    db::DataSource DS_Firma { &Q_Firma };
    // One row per supplier and settled state over the selected titles.
    OwnedQuery Q_Recibo { this, QStringLiteral("Q_Recibo") };
    db::DataSource DS_Recibo { &Q_Recibo };
    // What was paid to one supplier over the selected titles.
    OwnedQuery Q_Pagamento { this, QStringLiteral("Q_Pagamento") };
    db::DataSource DS_Pagamento { &Q_Pagamento };
    // A supplier's payments of the chosen day (layout C).
    OwnedQuery Q_HistoricoPagamento { this, QStringLiteral("Q_HistoricoPagamento") };

    // One row per selected title with its supplier (layout A).
    OwnedQuery Q_Recibo_layoutA { this, QStringLiteral("Q_Recibo_layoutA") };
    db::DataSource DS_Recibo_layoutA { &Q_Recibo_layoutA };
    // A supplier's payments as lines, by date (layout F).
    OwnedQuery Q_FormaPagamento { this, QStringLiteral("Q_FormaPagamento") };

    // Layout B, its twin E (with the due dates), C and D (the day's payments), A (one per title)
    // and F (with the forms of payment).
    report::Report ppReport1 { QStringLiteral("ppReport1") };
    report::Report ppReport5 { QStringLiteral("ppReport5") };
    report::Report ppReport2 { QStringLiteral("ppReport2") };
    report::Report ppReport3 { QStringLiteral("ppReport3") };
    report::Report ppReport4 { QStringLiteral("ppReport4") };
    report::Report ppRLayout_F { QStringLiteral("ppRLayout_F") };
    report::PipelineRegistry pipelines;

    void B_OKClick(ui::Component* Sender) override;
    void Q_ReciboBeforeOpen(db::Dataset& DataSet);
    // The date typed, or an invalid date.
    QDate dataPagamento() const;
    void setDataPagamento(const QDate& data);
    // Opens the company of the title for the receipts' heading.
    void abreEmpresa(double empresa);
    // Reopens the receipt rows and reads the first supplier's total paid.
    double abreRecibo();
    double pagoAoFornecedor(double fornecedor);
    // Reopens layout A's rows; false when none.
    bool abreReciboLayoutA();
    void Q_FormaPagamentoBeforeOpen(db::Dataset& DataSet);
    // The report of a layout.
    report::Report& relatorio(recibos::Layout layout);

private:
    void montaRelatorio(report::Report& r, recibos::Layout layout);
    // Layout C's band event: the wording, the amount and the lines of the day's payments.
    void preparaLayoutC(report::Report& r);
    void logotipo(report::Report& r);
    // The day's payments of the current receipt row's supplier: the wording and the amount, with
    // every description.
    QStringList pagamentosDoDia(QString& referente);
    void preparaLeiautesADF();
    void montaLayoutA();
    void montaLayoutD();
    void montaLayoutF();
};
