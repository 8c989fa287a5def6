#pragma once

// What the base reports and the listings share: the page frame (logo, title, footer with the
// printing date and page) and the run-time layout of a grid's columns.

#include <vector>

#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

// The page frame of the simple reports, on A4 portrait in millimetres. The items are reached by
// their design names (QRLabel1 the title, QRImage1 the logo, ...).
class TRelatorioBase : public report::Report {
public:
    // The report lays out its dataset's rows (none: the detail prints once).
    db::Dataset* DataSet = nullptr;

    report::Band* QRBand2 = nullptr;
    report::Band* QRBand4 = nullptr;
    report::Element* QRImage1 = nullptr;
    report::Element* QRLabel1 = nullptr;
    report::Element* QRLabel4 = nullptr;
    report::Element* QRLabel5 = nullptr;
    report::Element* QRSysData1 = nullptr;
    report::Element* QRLabel6 = nullptr;
    report::Element* QRSysData2 = nullptr;

    // Lays the pages out over DataSet; the logo is read the first time only.
    report::Document Prepara();

protected:
    // newer: the newer frame (prints when empty, footer line "ShapeRodape", leading blank in the
    // footer text, logo also loaded before the page header prints).
    TRelatorioBase(const QString& nome, bool newer);
    void CarregaLogotipo();
};

// One grid column as a listing lays it out.
struct TColunaListagem {
    QString titulo;
    QString campo;
    int largura = 0; // screen pixels, as the grid shows it
    db::FieldType tipo = db::FieldType::Unknown;
};

// Adds a header label and a detail text for each column, side by side (10 pixels apart); turns the
// page to landscape once for the first column that does not fit, and leaves out a column that does
// not fit even then. alinhaDireita tells, per column, the alignment of the label and the text.
void MontaListagem(TRelatorioBase& relatorio, report::Band& cabecalho, report::Band& detalhe,
    const std::vector<TColunaListagem>& colunas, const std::vector<std::pair<bool, bool>>& alinhaDireita);
