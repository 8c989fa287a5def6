#pragma once

// "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA": the tax authority's
// divergences recorded for a company's XML imports of one day, previewed on the screen.

#include <QDate>

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

namespace ui {
class Component;
}

class RelatorioDivergenciaMapeamento {
public:
    db::Query Q_Divergencia;
    db::DataSource DS_Divergencia { &Q_Divergencia };
    report::Report ppRDivergencia { QStringLiteral("ppRDivergencia") };
    report::PipelineRegistry pipelines;

    RelatorioDivergenciaMapeamento();

    // Opens the divergences of the company and the import date and previews them modally in a
    // preview owned by `dono` for the call; the query is closed again, also when the preview fails.
    void Imprime(ui::Component* dono, double empresa, const QDate& dataImportacao);
    // The company logo the first time the report prints, the user's label every time.
    void ppRDivergenciaBeforePrint(report::Report& Sender);

private:
    void montaRelatorio();
};
