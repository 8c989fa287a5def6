#pragma once

// The delivery receipts of the selected outgoing NF-e (the items of each invoice, thirteen lines a
// page, with the payment receipt the customer signs and, when the company asks for it, the
// traceability receipt) and the list of their stubs with the access key's bar code.

#include <memory>

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/text/Decimal.h"

class TF_eDoc;

// "Recebemos de <customer> (<CNPJ>) a importância de R$ <total>", the total with its thousands.
QString DadosReciboComprovante(const QString& cliente, const QString& cnpj, const text::Decimal& total);

class TComprovantes {
public:
    explicit TComprovantes(TF_eDoc& form);
    ~TComprovantes();
    TComprovantes(const TComprovantes&) = delete;
    TComprovantes& operator=(const TComprovantes&) = delete;

    TF_eDoc& f;

    db::Query Q_ComprovanteQuebra { QString::fromLatin1(kDataBase) };
    db::Query Q_Comprovante { QString::fromLatin1(kDataBase) };
    db::Query Q_ComprovanteTitulos { QString::fromLatin1(kDataBase) };
    db::Query Q_ComprovanteTotal { QString::fromLatin1(kDataBase) };
    db::Query Q_ComprovanteRastreabilidade { QString::fromLatin1(kDataBase) };
    db::Query Q_Canhotos { QString::fromLatin1(kDataBase) };

    // Both receipt buttons: the refusal of what is not authorised, cancelled or denied, the choice
    // of the receipt dialog, the prints; a failure is a red line of the log.
    void btnComprovanteClick();
    // The receipts of the NF-e in key 1, `linhas` items a page, on the screen or the printer.
    void imprimeComprovante(int linhas, bool Visualiza);
    void imprimirRelacaoCanhotos(bool Visualiza);
    // GERA_DOC_SEM_VALIDADE_FISCAL of the order category of the invoice's outgoing invoice.
    int categoriaSemValidadeFiscal(double id_nota_fiscal);

    report::Report& ppComprovante() { return *m_comprovante; }
    report::Report& ppCanhotos() { return *m_canhotos; }

private:
    std::unique_ptr<report::Report> m_comprovante;
    std::unique_ptr<report::Report> m_canhotos;
    double m_alturaEspaco = 0;
    void ppDetailBand8BeforePrint(report::Band& band);
    void ppSummaryBand5BeforePrint(report::Band& band);
    void ppSummaryBand5AfterPrint();
    void executa(report::Report& relatorio, const report::PipelineRegistry& pipelines, bool Visualiza);
};
