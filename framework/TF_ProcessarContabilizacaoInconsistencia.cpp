/*
 * Lists accounting inconsistencies in a grid and prints them as a report. The constructor sets up
 * the query, the grid and the report layout, then DoCreate leads to FormCreate, which prepares the
 * company and period texts. Grid and report read the same data source, DS_Inconsistencia. A click
 * on B_Imprime runs the report over it, and RelatorioBeforePrint puts the two texts into the page
 * header.
 */
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"

namespace {

// One constant for both uses: the pipeline is registered under this name and the report looks it
// up by it, so the two must agree.
constexpr QLatin1StringView kPipeline("ppDBInconsistencia");

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"))
{
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    Q_Inconsistencia.SetName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia.SetDatabaseName(QString::fromLatin1(kDataBase));
    Q_Inconsistencia.SQL().Add(QStringLiteral("select i.*,"));
    // The grid shows this shortened column, at most 250 characters, as DESCRICAO. The report
    // prints the full DESCRICAO_ERRO, which i.* already brings along.
    Q_Inconsistencia.SQL().Add(QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"));
    Q_Inconsistencia.SQL().Add(QStringLiteral("  from norva_fis.inconsistencia_contabilizacao i"));
    Q_Inconsistencia.SQL().Add(QStringLiteral(" order by i.data, i.especie"));
    B_Imprime.SetCaption(QStringLiteral("&Imprime"));
    B_Imprime.SetHint(QStringLiteral("Imprimir o relatório"));
    B_Imprime.SetShowHint(true);
    B_Imprime.SetLayoutGlyphTop(true);
    B_Imprime.SetWidth(65);
    montaGrade();
    B_Imprime.OnClick = [this](ui::Component* Sender) { B_ImprimeClick(Sender); };
    montaRelatorio();
    // Must stay last: it runs FormCreate, which expects the components and the report to be set
    // up.
    DoCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::montaGrade()
{
    cxGrid1.SetAlign(ui::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_Inconsistencia);
    cxGrid1DBTableView1.SetEditing(false);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {
        { "CODIGO_EMPRESA", "Empresa" },
        { "DATA", "Data" },
        { "CHAVE", "Chave" },
        { "ESPECIE", "Espécie" },
        { "DOCUMENTO", "Documento" },
        { "DESCRICAO", "Descrição" },
    };
    // Field names are plain ASCII and also complete the column's component name; the titles hold
    // accented letters and so are read as UTF-8.
    for (const auto& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        ui::GridDBColumn* coluna
            = cxGrid1DBTableView1.CreateColumn(QStringLiteral("cxGrid1DBTableView1") + campo);
        coluna->SetFieldName(campo);
        coluna->SetCaption(QString::fromUtf8(c.titulo));
    }
    cxGrid1DBTableView1.SetFooter(true);
    // Needs the loop above to have run, since Columns(0) is the first column it created, Empresa.
    // The row count appears under that column.
    cxGrid1DBTableView1.AddFooterSummary(
        cxGrid1DBTableView1.Columns(0), ui::skCount, QStringLiteral("Total:,0"));
}

// Builds the layout from the top down: page header, one detail band per row, page footer.
// Positions are given as left, top and width within the band, and every band keeps to a total
// width of 190.
void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    using report::ElementKind;
    m_pipelines.add(std::make_unique<report::DatasetPipeline>(kPipeline, DS_Inconsistencia));
    Relatorio.page.paper = report::PaperSize::A4;
    Relatorio.pipelineName = kPipeline;
    Relatorio.beforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };

    // Adds a fixed text of height 5 and returns the element by reference, so that a caller can
    // still change it, as the title does with its font size.
    auto label = [](report::Band& band, const QString& name, const QString& caption, double left, double top,
                     double width, bool bold = false) -> report::Element& {
        auto& e = band.add(ElementKind::Label, name, left, top, width, 5);
        e.caption = caption;
        e.font.bold = bold;
        return e;
    };
    // Adds a data field at top 1 with height 5, which leaves a margin of 1 above and below in the
    // detail band of height 7. The element's name is derived from the field, so a field can be
    // placed this way only once without repeating a name.
    auto campo = [](report::Band& band, const QString& field, double left, double width) -> report::Element& {
        auto& e = band.add(ElementKind::DataText, QStringLiteral("ppDB") + field, left, 1, width, 5);
        e.field = field;
        e.font.size = 8;
        return e;
    };

    auto& cabecalho = Relatorio.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 30);
    label(cabecalho, QStringLiteral("ppLabelTitulo"),
        QStringLiteral("Relação Inconsistências Contabilização"), 0, 0, 190, true)
        .font.size
        = 14;
    label(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 9, 20, true);
    // Left empty here, like pplbPeriodo below; RelatorioBeforePrint finds both by these names, so
    // a rename must be made in both places.
    label(cabecalho, QStringLiteral("pplbEmpresa"), QString(), 22, 9, 168);
    label(cabecalho, QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 0, 15, 20, true);
    label(cabecalho, QStringLiteral("pplbPeriodo"), QString(), 22, 15, 168);
    // Columns are set 1 apart: Empresa takes 0 to 16 and Espécie starts at 17, while Chave ends at
    // 165 + 25 = 190, the length of the ruled line. The detail fields repeat these left and width
    // values, so a moved heading needs its field moved too.
    const struct {
        const char* nome;
        const char* titulo;
        double left;
        double width;
    } colunas[] = {
        { "ppLabelColEmpresa", "Empresa", 0, 16 },
        { "ppLabelColEspecie", "Espécie", 17, 16 },
        { "ppLabelColDocumento", "Documento", 34, 24 },
        { "ppLabelColDescricao", "Descrição", 59, 86 },
        { "ppLabelColData", "Data", 146, 18 },
        { "ppLabelColChave", "Chave", 165, 25 },
    };
    // The headings run from 23 to 28, just above the line at 29 and inside the band's height of
    // 30.
    for (const auto& c : colunas)
        label(cabecalho, QString::fromLatin1(c.nome), QString::fromUtf8(c.titulo), c.left, 23, c.width, true);
    cabecalho.add(ElementKind::Line, QStringLiteral("ppLineCabecalho"), 0, 29, 190, 0);

    auto& detalhe = Relatorio.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 7);
    campo(detalhe, QStringLiteral("CODIGO_EMPRESA"), 0, 16);
    campo(detalhe, QStringLiteral("ESPECIE"), 17, 16);
    campo(detalhe, QStringLiteral("DOCUMENTO"), 34, 24);
    // A memo instead of the campo helper, because a long description has to wrap within its width
    // of 86 and stretch the element downwards; the other fields stay on one line.
    auto& descricao = detalhe.add(ElementKind::FieldMemo, QStringLiteral("ppDBDESCRICAO_ERRO"), 59, 1, 86, 5);
    descricao.field = QStringLiteral("DESCRICAO_ERRO");
    descricao.font.size = 8;
    descricao.wordWrap = true;
    descricao.stretch = true;
    campo(detalhe, QStringLiteral("DATA"), 146, 18);
    campo(detalhe, QStringLiteral("CHAVE"), 165, 25);

    auto& rodape = Relatorio.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 10);
    rodape.add(ElementKind::Line, QStringLiteral("ppLineRodape"), 0, 1, 190, 0);
    label(rodape, QStringLiteral("ppLabelProduto"), QStringLiteral("Norva - Sistemas Corporativos - RB"), 0,
        3, 80);
    label(rodape, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 100, 3, 16);
    auto& data = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariableData"), 117, 3, 25, 5);
    data.systemValue = report::SystemValue::PrintDate;
    label(rodape, QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 160, 3, 10);
    auto& pagina
        = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariablePagina"), 171, 3, 19, 5);
    pagina.systemValue = report::SystemValue::PageNumber;
}

// Prepares the header texts once, at creation, so later printing reuses them as long as nothing
// else assigns them. The date comes from the server, not from this computer's clock, and stands at
// both ends of the period.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(ui::Component* Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresaAtual().toDouble());
    const QString hoje = RetornaDataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(ui::Component*)
{
    // The whole report is laid out into a document first, and only the finished pages go to the
    // printer. The print job takes the form's caption as its title.
    const report::Document documento = Relatorio.run(m_pipelines);
    report::PrintJob job;
    job.title = Caption();
    report::print(documento, job);
}

// Called through the beforePrint hook set in montaRelatorio, so the labels take the values the two
// strings hold at the time of the run, not those at construction.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& Sender)
{
    Sender.get(QStringLiteral("pplbEmpresa")).caption = sEmpresaContabil;
    Sender.get(QStringLiteral("pplbPeriodo")).caption = sPeriodoContabil;
}
