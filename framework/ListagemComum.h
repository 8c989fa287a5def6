#pragma once

// What the base reports and the listings share: the page frame (logo, title, footer with the
// printing date and page), the run-time layout of a grid's columns, and the listing of a DB grid
// both generations (TF_Listagem, TF_Listagem5) are.

#include <vector>

#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

namespace ui {
class DBGrid;
}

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

namespace listagem {

// What sets the two generations of the listing apart.
struct Geracao {
    // The column header band is made before the detail band.
    bool cabecalhoPrimeiro = false;
    // Hidden grid columns are left out.
    bool soColunasVisiveis = false;
    // A column's type is that of the field the grid column is bound to; otherwise that of the
    // dataset's field of its name.
    bool tipoDaColunaDaGrade = false;
    // Titles take the alignment of their column's text; otherwise they are left-aligned.
    bool tituloAlinhadoAoTexto = false;
};

// Numbers are right-aligned.
bool AlinhaDireita(db::FieldType tipo);

} // namespace listagem

// Default is TF_Relatorio_Default or TF_Relatorio_Default5 (instantiated for those two only).
template<class Default> class TListagemBase : public Default {
private:
    const listagem::Geracao m_geracao;

public:
    report::Band* ColumnHeaderBand1 = nullptr;
    report::Band* DetailBand1 = nullptr;

    // One listing column per grid column, numbers to the right.
    void CriaRelatorio(ui::DBGrid& Grid);

protected:
    explicit TListagemBase(listagem::Geracao geracao);
};
