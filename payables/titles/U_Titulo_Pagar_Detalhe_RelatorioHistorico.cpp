// The payment history as a report: the title's header, one line per history row and the settled
// totals, previewed from the title form's "Im&prime".

#include <exception>
#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/ui/Dialogs.h"

namespace {

// Builds the payment history report in code and shows it in the preview window.
// montaRelatorioHistorico has to run first: it registers the three data pipelines and lays out the
// bands of RB_Relatorio. Each click on the print button then adapts the summary to what the screen
// shows and runs the same report object again, and the before-print handler supplies the logo. The
// parts find each other by element name, so a name changed in the layout must also change where it
// is looked up.
constexpr auto kBaixa = "ppDBBaixa";
constexpr auto kTitulo = "ppDBTitulo";
constexpr auto kResumo = "ppDBResumo";
constexpr auto kFormatoValor = "#,0.00;-#,0.00";
// The summary's lines from the band's top, in millimetres.
constexpr double kResumoLinhas[] = { 6.96, 11.96, 16.96, 21.96, 26.96 };

// Positions and sizes are in millimetres, with a fixed height of 4.5. The element is returned by
// reference so that the caller can still change its font or alignment.
report::Element& rotulo(report::Band& band, const QString& nome, const QString& caption, double left,
    double top, double width, bool negrito = false)
{
    auto& e = band.add(report::ElementKind::Label, nome, left, top, width, 4.5);
    e.caption = caption;
    e.font.size = 8;
    e.font.bold = negrito;
    return e;
}

// Binds by pipeline and field name, so the pipeline must be one of the three registered in
// montaRelatorioHistorico. The returned reference lets amounts receive their format afterwards.
report::Element& campo(report::Band& band, const QString& nome, const char* pipeline, const char* field,
    double left, double top, double width)
{
    auto& e = band.add(report::ElementKind::DataText, nome, left, top, width, 4.5);
    e.pipelineName = QString::fromLatin1(pipeline);
    e.field = QString::fromLatin1(field);
    e.font.size = 8;
    return e;
}

} // namespace

// Adds to RB_Relatorio and pipelinesHistorico without clearing either, so it expects to find both
// empty and belongs in the form's set-up, not in each print.
void TF_Titulo_Pagar_Detalhe::montaRelatorioHistorico()
{
    using report::ElementKind;
    pipelinesHistorico.add(std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kBaixa), DS_Baixa));
    // This pipeline reads the list's data source, so the header shows the title on which the list
    // stands.
    pipelinesHistorico.add(
        std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kTitulo), m_lista.DS_TituloPagar));
    pipelinesHistorico.add(
        std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kResumo), DS_Resumo));
    report::Report& r = RB_Relatorio;
    r.page.paper = report::PaperSize::A4;
    // A4 is 210 mm wide; less two margins of 6.35 that leaves 197.3, which is why lines and the
    // rightmost fields end at 197.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 6.35;
    // The history drives the report: the detail band repeats for its rows, while the title and
    // totals pipelines are only read from the header and the summary.
    r.pipelineName = QString::fromLatin1(kBaixa);
    r.allowPrintToFile = true;
    r.beforePrint = [this](report::Report& s) { RB_RelatorioBeforePrint(s); };

    auto& cabecalho = r.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 44);
    auto& logo = cabecalho.add(ElementKind::Image, QStringLiteral("ppImage1"), 0, 0, 40, 16);
    logo.stretchImage = true;
    auto& titulo = rotulo(
        cabecalho, QStringLiteral("ppLabelTitulo"), QStringLiteral("Histórico Pagamento"), 42, 4, 113, true);
    titulo.font.size = 12;
    titulo.alignment = report::Alignment::Center;
    rotulo(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 18, 20, true);
    campo(cabecalho, QStringLiteral("ppDBEmpresa"), kTitulo, "RAZAO_SOCIAL_EMPRESA", 21, 18, 176);
    rotulo(cabecalho, QStringLiteral("ppLabelFornecedor"), QStringLiteral("Fornecedor:"), 0, 23, 20, true);
    campo(cabecalho, QStringLiteral("ppDBFornecedor"), kTitulo, "RAZAO_SOCIAL_FORNECEDOR", 21, 23, 120);
    rotulo(cabecalho, QStringLiteral("ppLabelVencimento"), QStringLiteral("Vencimento:"), 145, 23, 20, true);
    campo(cabecalho, QStringLiteral("ppDBVencimento"), kTitulo, "DATA_VENCIMENTO", 166, 23, 31);
    rotulo(cabecalho, QStringLiteral("ppLabelNumero"), QStringLiteral("N° Título:"), 0, 28, 20, true);
    campo(cabecalho, QStringLiteral("ppDBNumero"), kTitulo, "NUMERO_TITULO", 21, 28, 120);
    rotulo(cabecalho, QStringLiteral("ppLabelValor"), QStringLiteral("Valor:"), 145, 28, 20, true);
    campo(cabecalho, QStringLiteral("ppDBValor"), kTitulo, "VALOR", 166, 28, 31).displayFormat
        = QString::fromLatin1(kFormatoValor);

    // Column, field, left, width, an amount.
    const std::tuple<const char*, const char*, double, double, bool> colunas[] = {
        { "Conc.", "CONCILIADO", 0, 8, false },
        { "Data", "DATA", 9, 17, false },
        { "Tipo", "CODIGO_TIPO_BAIXA", 27, 8, false },
        { "Moeda", "CIFRA", 36, 10, false },
        { "Bruto", "VALOR_BRUTO", 47, 18, true },
        { "Acréscimos", "ACRESCIMOS", 66, 16, true },
        { "Descontos", "DESCONTOS", 83, 16, true },
        { "Líquido", "VALOR_LIQUIDO", 100, 18, true },
        { "Banco", "CODIGO_BANCO", 119, 9, false },
        { "Agência", "CODIGO_AGENCIA", 129, 11, false },
        { "Conta", "NUMERO_CONTA", 141, 14, false },
        { "Documento", "DOCUMENTO", 156, 24, false },
        { "Usuário", "USUARIO", 181, 16, false },
    };
    // The fields start at 0.3 and are 4.5 high, ending at 4.8, so a band of 5 holds them.
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 5);
    int n = 1;
    // One entry makes both the heading and the field under it, with the same left and width.
    // Columns stand 1 mm apart: "Data" starts at 9, is 17 wide and ends at 26, and "Tipo" starts
    // at 27. Widening one means moving those after it, and the last already ends at 197.
    for (const auto& [caption, field, left, width, valor] : colunas) {
        auto& titulo = rotulo(cabecalho, QStringLiteral("ppLabelColuna%1").arg(n), QString::fromUtf8(caption),
            left, 38, width, true);
        auto& e = campo(detalhe, QStringLiteral("ppDBColuna%1").arg(n), kBaixa, field, left, 0.3, width);
        if (valor) {
            titulo.alignment = report::Alignment::Right;
            e.alignment = report::Alignment::Right;
            e.displayFormat = QString::fromLatin1(kFormatoValor);
        }
        ++n;
    }
    // The headings end at 38 + 4.5 = 42.5, so the rule at 43 clears them and stays inside the 44
    // mm band.
    cabecalho.add(ElementKind::Line, QStringLiteral("ppLineCabecalho"), 0, 43, 197, 0);

    auto& resumo = r.addBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand1"), 32);
    resumo.add(ElementKind::Line, QStringLiteral("ppLineResumo"), 120, 0.5, 77, 0);
    // Entries pair with kResumoLinhas by position, so a new one needs its own offset there. The
    // last line ends at 26.96 + 4.5 = 31.46, just inside the band's 32.
    const std::tuple<const char*, const char*, const char*, const char*> linhas[] = {
        { "ppLabelOriginal", "Original", kTitulo, "VALOR" },
        // The screen's updated value, not the net one.
        { "ppLabelAtualizado", "Atualizado", kTitulo, "VALOR_ATUALIZADO" },
        { "ppLabelLiquidado", "Liquidado", kResumo, "VALOR_LIQUIDADO_N" },
        { "ppLabelLiquidado2", "Liquidado", kResumo, "VALOR_LIQUIDADO1_E" },
        { "ppLabelEmAberto", "Em Aberto", kBaixa, "VALOR_ABERTO" },
    };
    int l = 0;
    for (const auto& [nome, caption, pipeline, field] : linhas) {
        const QString base = QString::fromLatin1(nome);
        auto& r1 = rotulo(resumo, base, QString::fromUtf8(caption), 120, kResumoLinhas[l], 40, true);
        r1.alignment = report::Alignment::Right;
        // mid(7) drops the "ppLabel" prefix: "ppLabelEmAberto" yields "ppDBEmAberto", the name
        // b_imprimirClick looks up. Names in the table must keep that prefix.
        auto& v
            = campo(resumo, QStringLiteral("ppDB") + base.mid(7), pipeline, field, 162, kResumoLinhas[l], 35);
        v.alignment = report::Alignment::Right;
        v.displayFormat = QString::fromLatin1(kFormatoValor);
        ++l;
    }

    auto& rodape = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 9);
    rodape.add(ElementKind::Line, QStringLiteral("ppLineRodape"), 0, 1, 197, 0);
    rotulo(rodape, QStringLiteral("ppLabelSistema"), QStringLiteral("NORVA - Sistemas Corporativos (RB)"), 0,
        3, 70);
    rotulo(rodape, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão :"), 90, 3, 15);
    auto& emissao
        = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariable1"), 106, 3, 40, 4.5);
    emissao.systemValue = report::SystemValue::PrintDateTime;
    emissao.font.size = 8;
    auto& pagina = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariable2"), 157, 3, 40, 4.5);
    pagina.systemValue = report::SystemValue::PageNofM;
    pagina.alignment = report::Alignment::Right;
    pagina.font.size = 8;
}

void TF_Titulo_Pagar_Detalhe::RB_RelatorioBeforePrint(report::Report& Sender)
{
    report::Element& logo = Sender.get(QStringLiteral("ppImage1"));
    // A hidden logo, or one whose tag is not 0, keeps the picture it has.
    if (!logo.visible || logo.tag != 0)
        return;
    // A logo that cannot be fetched is replaced by an empty image, so the history still prints.
    try {
        logo.picture = RetornaLogotipoEmpresa();
    } catch (const std::exception&) {
        logo.picture = QImage();
    }
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(ui::Component*)
{
    // Without history rows the detail band has nothing to repeat over, so the person gets a
    // message instead of an empty report.
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não há Dados para Imprimir! "), ui::mtInformation, ui::mbOK);
        return;
    }
    report::Report& r = RB_Relatorio;
    // With the screen's first foreign line hidden the report keeps one "Liquidado" line, the open
    // value right below it.
    const bool umaLinha = !lblLiquidado1E.Visible();
    // The report object outlives the click, so each property changed here is set for both cases;
    // otherwise one title's layout would carry over to the next.
    r.get(QStringLiteral("ppLabelLiquidado2")).visible = !umaLinha;
    r.get(QStringLiteral("ppDBLiquidado2")).visible = !umaLinha;
    // With one line the open value moves up to 21.96, the place of the hidden second "Liquidado";
    // with two it stays at 26.96.
    const double aberto = umaLinha ? kResumoLinhas[3] : kResumoLinhas[4];
    r.get(QStringLiteral("ppLabelEmAberto")).top = aberto;
    r.get(QStringLiteral("ppDBEmAberto")).top = aberto;
    // A single line takes over the screen's own caption, while with two both read "Liquidado".
    r.get(QStringLiteral("ppLabelLiquidado")).caption
        = umaLinha ? lblLiquidadoN.Caption() : QStringLiteral("Liquidado");
    // Held by the pointer, so the window is destroyed on return, also when Execute throws.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(r, pipelinesHistorico);
}
