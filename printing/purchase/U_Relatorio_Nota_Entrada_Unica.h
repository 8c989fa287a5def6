#pragma once

// "Nota de Entrada": one incoming invoice on a page, its origin and destination companies, dates and
// totals, and its materials with quantities, warehouses and the current average cost.

#include <QString>

#include "frame/U_NORVA.h"
#include "framework/U_Relatorio_Default.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
private:
    const db::Dataset& m_nota;
    QString FEmpresaDestinoID;
    report::PipelineRegistry m_pipelines;

public:
    db::Query Q_Item_Entrada { QString::fromLatin1(kDataBase) };

    report::Band* Corpo = nullptr;
    report::Band* Materiais = nullptr;
    report::Element* NotaEntradaID = nullptr;
    report::Element* EmpresaOrigemID = nullptr;
    report::Element* EmpresaDestinoID = nullptr;
    report::Element* DataEntrada = nullptr;
    report::Element* DataEmissao = nullptr;
    report::Element* TotalItens = nullptr;
    report::Element* TotalGeral = nullptr;

    // The invoice is the current row of `nota` (the list's dataset), read when the report runs.
    explicit TF_Relatorio_Nota_Entrada_Unica(const db::Dataset& nota);

    void SetEmpresaDestino(const QString& empresa);
    const QString& EmpresaDestino() const { return FEmpresaDestinoID; }

    void F_Relatorio_Nota_Entrada_UnicaBeforePrint(report::Report& Sender);

    // Lays the pages out: the logo, the invoice's captions and its materials.
    report::Document Documento();
    const report::PipelineRegistry& pipelines() const { return m_pipelines; }

private:
    void montaCorpo();
    void montaMateriais();
};
