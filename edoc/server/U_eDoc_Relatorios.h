#pragma once

// What the manager's banded reports do while they print: the company logo loaded once per image,
// the DANFE conference's items and duplicates per invoice, the DACTE conference's documents,
// service components and page label per CT-e, and the trip fuelling orders of the selected CT-e.

#include <initializer_list>
#include <memory>

#include <QString>

#include "frame/U_NORVA.h"
#include "platform/db/Query.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

class TF_eDoc;

// The current company's logo into the image the first time it prints in this form (its tag marks
// it); a company without a logo prints without one.
void CarregaLogotipoRelatorio(report::Element& imagem);
// The same for images that show one logo: read once for all of them.
void CarregaLogotipoRelatorio(std::initializer_list<report::Element*> imagens);

// "CHAVE: " + the key + " NF " + the invoice number the key carries (its characters 26 to 34).
QString DescricaoChaveDocumentoDacte(const QString& chave);
// "COMPLETAR O TANQUE" for an order that fills the tank, else the quantity + " LITROS".
QString QuantidadeAbastecimento(bool completaTanque, const QString& quantidade);

class TRelatoriosEdoc {
public:
    // The conference reports of the form, whose events this object serves.
    TRelatoriosEdoc(
        TF_eDoc& form, report::Report& Relatorio, report::Report& DacteConferencia, report::Report& ppRCT);
    ~TRelatoriosEdoc();
    TRelatoriosEdoc(const TRelatoriosEdoc&) = delete;
    TRelatoriosEdoc& operator=(const TRelatoriosEdoc&) = delete;

    TF_eDoc& f;

    db::Query Q_DanfeConferenciaItem { QString::fromLatin1(kDataBase) };
    db::Query Q_DanfeConferenciaFatura { QString::fromLatin1(kDataBase) };
    db::Query Q_DocDacte { QString::fromLatin1(kDataBase) };
    db::Query Q_ServicoDacte { QString::fromLatin1(kDataBase) };
    db::Query Q_CTE_Viagem_Abastecimento { QString::fromLatin1(kDataBase) };
    // The pages the DACTE header counted since its preview started.
    int paginaDacte = 0;

    // The sub-reports' pipelines, beside the main one of each conference report.
    void pipelinesDanfe(report::PipelineRegistry& pipelines);
    void pipelinesDacte(report::PipelineRegistry& pipelines);
    // The instalments of each note in the header of a group on ID_NOTA_FISCAL, its items in a
    // sub-report under `detalhe`'s line, over the pipelines of pipelinesDanfe; the group's header.
    report::Band& montaFaturasItens(
        report::Report& relatorio, const QString& grupo, const QString& cabecalho, report::Band& detalhe);
    // The instalments above 0 and the items reopened for one note.
    void reabreFaturas(const QVariant& id_nota_fiscal);
    void reabreItens(const QVariant& id_nota_fiscal);

    // Prints (true) or previews (false) the open fuelling orders of the selected CT-e's trips.
    void previewAbastecimentoViagem(bool p_imprimir);
    report::Report& ppRViagemAbastecimento() { return *m_abastecimento; }

private:
    report::Report& m_danfe;
    report::Report& m_dacte;
    report::Report& m_rct;
    std::unique_ptr<report::Report> m_abastecimento;

    void montaConsultas();
    void montaDanfe();
    void montaDacte(report::Report& relatorio, const QString& logo);
    void ppDetailBand2BeforePrint();
    void ppGroupHeaderBand2BeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppDetailBand6BeforePrint(report::Report& relatorio);
    void ppDetailBand12BeforePrint();
};
