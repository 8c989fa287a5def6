#pragma once

// Invoices printed on pre-printed paper forms, for a company that issues no electronic invoices
// (the panel Pnl_Impressao): each selected invoice in typing goes out through the layout its
// sales category names in NORVA_FIS.LAYOUT_NOTA_FISCAL and is marked printed in the same step;
// a printed invoice is cancelled whole ("Integral") or as a spoiled form to be printed again
// ("Formulário"). The steps are public so that the in-process form can run them too.

#include <memory>

#include <QString>

#include "edoc/support/ManagerCallbacks.h"
#include "frame/U_NORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class TF_eDoc;

namespace db {
class Dataset;
}

class TImpressaoFormulario {
public:
    explicit TImpressaoFormulario(TF_eDoc& form);
    virtual ~TImpressaoFormulario();
    TImpressaoFormulario(const TImpressaoFormulario&) = delete;
    TImpressaoFormulario& operator=(const TImpressaoFormulario&) = delete;

    TF_eDoc& f;

    // One invoice with what its layout prints, and its items; the stored layouts bind the
    // pipelines "RBpp_NotaFiscal" and "RBpp_ItemNota".
    db::Query Q_NotaFiscal { QString::fromLatin1(kDataBase) };
    db::DataSource DS_NotaFiscal { &Q_NotaFiscal };
    db::Query Q_ItemNota { QString::fromLatin1(kDataBase) };
    db::DataSource DS_ItemNota { &Q_ItemNota };
    // The category's stored layout: DESCRICAO and the report text LAYOUT.
    db::Query ppQ_Reports { QString::fromLatin1(kDataBase) };
    std::unique_ptr<report::Report> CurrentReport;
    report::PipelineRegistry pipelines;
    // What the cancellation dialog gets as `imprime`: 1 while "Formulário" cancels.
    int imprimeCancelamento = 0;

    // The definitions the layout editor previews with.
    static TDefinicaoQuery definicaoNotaFiscal();
    static TDefinicaoQuery definicaoItemNota();

    void btnImprimeNotaClick(ui::Component* Sender);
    void BtnCancelaIntegralClick(ui::Component* Sender);
    void BtnCancelaFormularioClick(ui::Component* Sender);

    // The selected invoices, after the clerk typed the first one's number, each printed and marked.
    void imprimirNotaFiscal(db::Query& selecao);
    bool validaSelecaoImpressaoNota();
    // The paper form "Custom" of 18 × 18 cm, chosen for the printer the invoices go to.
    virtual void AtribuiPropriedadesImpressora();
    void CriaNovoReport();
    void criaPipelinesNotaFiscal(double id_nota_fiscal);
    void removePipelinesNotaFiscal();
    // The invoice's layout into CurrentReport; a category without one, or with one this system
    // cannot read, is told and stops the run.
    void carregarLayoutNotaFiscal();
    // Marked "A" and printed in one transaction: a mark that fails prints nothing, a print that
    // fails leaves the invoice in typing; either is told with the invoice's number.
    void imprimirEMarcarNota(double id_nota_fiscal, const QString& numero);
    // The mark, uncommitted; throws with the database's text.
    void setarSituacaoNotaImpressa(double id_nota_fiscal);

    // pImprime 1: the form is spoiled and the invoice printed again.
    void cancelarImpressao(int pImprime);
    // gerenciaCancelamento's step for a company without electronic invoices.
    void cancelarNotaImpressa(double id_nota_fiscal);
    // The printer of the user's preference; empty for the default.
    QString impressoraUsuario() const;

protected:
    // Whether a failed cancellation also shows the error box beside its red lines, by the
    // company's country code: only for 5860 here.
    virtual bool caixaErroCancelamento(int codigoPais) const { return codigoPais == 5860; }
};
