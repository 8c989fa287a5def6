/*
 * Builds the printed listing of a grid: a page header with logo and title, a footer, and a label
 * and a data text for each column that fits. The constructors lay out the page and its bands.
 * CriaRelatorio then sets DataSet and hands the grid's columns to MontaListagem, which places them
 * and turns the page to landscape when portrait is too narrow. Prepara runs the report over that
 * DataSet, so it comes last. Column widths arrive in pixels and are placed in millimetres.
 */
#include "framework/ListagemComum.h"

#include <algorithm>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Relatorio_Default.h"
#include "framework/U_Relatorio_Default5.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/ui/GridDB.h"

namespace {

// Layouts are written in screen pixels (96 to the inch), as the grids measure their columns.
constexpr double kMmPorPixel = 25.4 / 96.0;
// How far the footer's date and page move right when the page turns to landscape.
constexpr int kDeslocamentoPaisagem = 328;
constexpr QLatin1StringView kPipeline("Listagem");

double mm(double pixels)
{
    return pixels * kMmPorPixel;
}

// The usable width in whole pixels, the fraction dropped: 190 mm is 718.1 pixels and gives 718. It
// depends on the page's current orientation, so it has to be asked again after a turn.
int LarguraBanda(const report::Report& relatorio)
{
    return int(relatorio.page.printableWidth() / kMmPorPixel);
}

// Gives -1 for a band without elements, which tells MontaListagem that the column is the first.
double MaiorDireita(const report::Band& banda)
{
    double direita = -1;
    for (const auto& e : banda.elements())
        direita = std::max(direita, e->left + e->width);
    return direita;
}

} // namespace

TRelatorioBase::TRelatorioBase(const QString& nome, bool newer)
    : report::Report(nome)
{
    page.paper = report::PaperSize::A4;
    page.orientation = report::Orientation::Portrait;
    printIfEmpty = newer;

    QRBand2 = &addBand(report::BandKind::PageHeader, QStringLiteral("QRBand2"), 18);
    QRImage1 = &QRBand2->add(report::ElementKind::Image, QStringLiteral("QRImage1"), 0, 0, 40, 15);
    QRImage1->stretchImage = true;
    QRLabel1 = &QRBand2->add(report::ElementKind::Label, QStringLiteral("QRLabel1"), 50, 4, mm(718) - 50, 7);
    QRLabel1->caption = QStringLiteral("Título do Relatório");
    QRLabel1->alignment = report::Alignment::Right;
    QRLabel1->font.size = 14;
    QRLabel1->font.bold = true;
    QRBand2->add(report::ElementKind::Line, QStringLiteral("QRShape1"), 0, 16.5, mm(718), 0.2);

    QRBand4 = &addBand(report::BandKind::PageFooter, QStringLiteral("QRBand4"), 8);
    QRBand4->add(report::ElementKind::Line,
        newer ? QStringLiteral("ShapeRodape") : QStringLiteral("QRShape2"), 0, 0.5, mm(718), 0.2);
    QRLabel4 = &QRBand4->add(report::ElementKind::Label, QStringLiteral("QRLabel4"), 0, 2, mm(300), 4.5);
    QRLabel4->caption = newer ? QStringLiteral(" NORVA - Sistemas Corporativos")
                              : QStringLiteral("NORVA - Sistemas Corporativos");
    QRLabel5 = &QRBand4->add(report::ElementKind::Label, QStringLiteral("QRLabel5"), mm(400), 2, mm(50), 4.5);
    QRLabel5->caption = QStringLiteral("Emissão:");
    QRSysData1 = &QRBand4->add(
        report::ElementKind::SystemValue, QStringLiteral("QRSysData1"), mm(452), 2, mm(120), 4.5);
    QRSysData1->systemValue = report::SystemValue::PrintDateTime;
    QRLabel6 = &QRBand4->add(report::ElementKind::Label, QStringLiteral("QRLabel6"), mm(600), 2, mm(50), 4.5);
    QRLabel6->caption = QStringLiteral("Página:");
    // Ends at pixel 718 (650 + 68), level with the right end of the footer's line.
    QRSysData2 = &QRBand4->add(
        report::ElementKind::SystemValue, QStringLiteral("QRSysData2"), mm(650), 2, mm(68), 4.5);
    QRSysData2->systemValue = report::SystemValue::PageNumber;
    QRSysData2->alignment = report::Alignment::Right;
    for (report::Element* e : { QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2 })
        e->font.size = 8;

    // The newer form can reach the loading from both handlers; the image's tag makes the later
    // call return at once. The handlers capture this, so the report must stay at its address.
    beforePrint = [this](report::Report&) { CarregaLogotipo(); };
    if (newer)
        QRBand2->beforePrint = [this](report::Band&) { CarregaLogotipo(); };
}

void TRelatorioBase::CarregaLogotipo()
{
    if (!QRImage1->visible || QRImage1->tag != 0)
        return;
    // Set before the logo is read, so a missing logo or a failed reading is not tried again for
    // this report. A hidden image keeps tag 0 and can still load once it is made visible.
    QRImage1->tag = 1;
    const QImage logotipo = RetornaLogotipoEmpresa();
    if (!logotipo.isNull())
        QRImage1->picture = logotipo;
}

report::Document TRelatorioBase::Prepara()
{
    // Without a dataset the report must not name a pipeline, since none is registered for this
    // run.
    if (!DataSet) {
        pipelineName.clear();
        return run();
    }
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(kPipeline, *DataSet));
    pipelineName = kPipeline;
    return run(pipelines);
}

// Adds the columns from left to right to both bands. alinhaDireita must have an entry for each
// column, at the same index: first the label's alignment, then the text's.
void MontaListagem(TRelatorioBase& relatorio, report::Band& cabecalho, report::Band& detalhe,
    const std::vector<TColunaListagem>& colunas, const std::vector<std::pair<bool, bool>>& alinhaDireita)
{
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        const TColunaListagem& coluna = colunas[i];
        const double largura = mm(coluna.largura);
        // The first column starts at pixel 1 and a later one 10 pixels after the rightmost edge so
        // far: widths 100 and 50 take 1 to 101 and 111 to 161.
        auto posicao = [&](const report::Band& banda) {
            const double direita = MaiorDireita(banda);
            return direita < 0 ? mm(1) : direita + mm(10);
        };
        const QString sufixo = QString::number(i + 1);
        report::Element& rotulo = cabecalho.add(report::ElementKind::Label,
            QStringLiteral("QRLabelColuna") + sufixo, posicao(cabecalho), 0.5, largura, 4.5);
        rotulo.caption = coluna.titulo;
        rotulo.font.bold = true;
        rotulo.font.size = 8;
        // Takes its left edge from the label instead of measuring its own band, so the text stays
        // under its title.
        report::Element& texto = detalhe.add(report::ElementKind::DataText,
            QStringLiteral("QRDBTextColuna") + sufixo, rotulo.left, 0.3, largura, 4.2);
        texto.field = coluna.campo;
        texto.font.size = 8;
        rotulo.alignment = alinhaDireita[i].first ? report::Alignment::Right : report::Alignment::Left;
        texto.alignment = alinhaDireita[i].second ? report::Alignment::Right : report::Alignment::Left;

        auto direita = [&] { return (texto.left + texto.width) / kMmPorPixel; };
        // The half pixel absorbs rounding: with 718 available, an edge at 718.4 fits and one at
        // 719 turns the page. The portrait test lets this happen only once, so the footer is not
        // moved again by later columns. Columns already placed keep their positions.
        if (direita() > LarguraBanda(relatorio) + 0.5
            && relatorio.page.orientation == report::Orientation::Portrait) {
            relatorio.page.orientation = report::Orientation::Landscape;
            for (report::Element* e :
                { relatorio.QRLabel5, relatorio.QRSysData1, relatorio.QRLabel6, relatorio.QRSysData2 })
                e->left += mm(kDeslocamentoPaisagem);
        }
        // Measured again, now against the width after any turn. A column that still does not fit
        // is left out of both bands, and the loop goes on: the space it took is free again, so a
        // narrower column after it may still be printed.
        if (direita() > LarguraBanda(relatorio) + 0.5) {
            // The names are copied first, so that neither removal relies on an element being taken
            // out.
            const QString nomeRotulo = rotulo.name();
            const QString nomeTexto = texto.name();
            cabecalho.remove(nomeRotulo);
            detalhe.remove(nomeTexto);
        }
    }
}

namespace listagem {

bool AlinhaDireita(db::FieldType tipo)
{
    using T = db::FieldType;
    // Types not named here, Unknown among them, align left.
    return tipo == T::SmallInt || tipo == T::Integer || tipo == T::Float || tipo == T::Currency
        || tipo == T::BCD || tipo == T::LargeInt;
}

} // namespace listagem

template<class Default>
TListagemBase<Default>::TListagemBase(listagem::Geracao geracao)
    : m_geracao(geracao)
{
    // Kept as a lambda because the generation decides whether this band is added before or after
    // the detail band.
    auto cabecalho = [this] {
        ColumnHeaderBand1
            = &this->addBand(report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 5.5);
    };
    if (m_geracao.cabecalhoPrimeiro)
        cabecalho();
    DetailBand1 = &this->addBand(report::BandKind::Detail, QStringLiteral("DetailBand1"), 4.8);
    if (!m_geracao.cabecalhoPrimeiro)
        cabecalho();
}

template<class Default> void TListagemBase<Default>::CriaRelatorio(ui::DBGrid& Grid)
{
    // A grid without a dataset leaves DataSet null and adds no columns; Prepara then runs without
    // a pipeline.
    this->DataSet = Grid.dataSet();
    if (!this->DataSet)
        return;
    std::vector<TColunaListagem> colunas;
    std::vector<std::pair<bool, bool>> alinhamentos;
    for (int i = 0; i < Grid.ColumnCount(); ++i) {
        const ui::DBGridColumn* coluna = Grid.Columns(i);
        if (m_geracao.soColunasVisiveis && !coluna->Visible())
            continue;
        // The type comes from the grid column's own field or from the dataset's field of that
        // name. When there is no field the column is still listed, with type Unknown and so
        // aligned left.
        const db::Field* campo
            = m_geracao.tipoDaColunaDaGrade ? coluna->Field() : this->DataSet->FindField(coluna->FieldName());
        const db::FieldType tipo = campo ? campo->DataType() : db::FieldType::Unknown;
        colunas.push_back({ coluna->Title(), coluna->FieldName(), coluna->Width(), tipo });
        const bool direita = listagem::AlinhaDireita(tipo);
        // Title first, text second: an Integer column gives {true, true} when titles follow their
        // text, otherwise {false, true}.
        alinhamentos.push_back({ m_geracao.tituloAlinhadoAoTexto && direita, direita });
    }
    MontaListagem(*this, *ColumnHeaderBand1, *DetailBand1, colunas, alinhamentos);
}

// The template's bodies are compiled here, so a further report class needs its own instantiation.
template class TListagemBase<TF_Relatorio_Default>;
template class TListagemBase<TF_Relatorio_Default5>;
