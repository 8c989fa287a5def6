#pragma once

// The list of the settings of a bank-slip account and collection kind that changed since its
// printing was certified, previewed when slip generation refuses to go on because of them. The
// form is never shown: it carries the query and the report.

#include "framework/TFilter.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class TF_Rel_DivergenciaHomologacao : public TFilter {
public:
    db::Query Q_DivergenciaHomologacaoBoleto;
    db::DataSource DS_DivergenciaHomologacaoBoleto { &Q_DivergenciaHomologacaoBoleto };
    report::Report ppR_DivergenciaHomologacao { QStringLiteral("ppR_DivergenciaHomologacao") };
    report::PipelineRegistry pipelines;

    explicit TF_Rel_DivergenciaHomologacao(ui::Component* AOwner);

    // Limits the list to the rows of one check: the account, collection kind and title it wrote.
    void FiltraVerificacao(double conta, double especie, double titulo);
    // Opens the list and previews it modally; the query is closed again, also when the preview fails.
    void Pr_ImprimeDivergenciaHomologacao();
    // Loads the company's logo the first time the report prints.
    void ppR_DivergenciaHomologacaoBeforePrint(report::Report& Sender);

private:
    void montaRelatorio();
};
