/*
 * Builds a fixed query and the page layout once, in the constructor, and reuses both for each
 * preview. Imprime binds the company and the day, opens the query and hands the report to a
 * preview; the rows reach the bands through the data source and a pipeline that the report finds
 * by name. A hook that runs before printing fills in what the layout leaves open, the logo and the
 * user, looking those elements up by name. The query is open only while Imprime runs, but the
 * logo, once fetched, stays in the layout for later previews.
 */
#include "purchase/import/RelatorioDivergenciaMapeamento.h"

#include <memory>
#include <tuple>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/report/DatasetPipeline.h"

namespace {

// The registry entry and the report's pipelineName both take this constant, so the name the report
// asks for is the one registered.
constexpr QLatin1StringView kPipeline("ppDBDivergencia");

} // namespace

RelatorioDivergenciaMapeamento::RelatorioDivergenciaMapeamento()
{
    Q_Divergencia.SetName(QStringLiteral("Q_Divergencia"));
    Q_Divergencia.SetDatabaseName(QString::fromLatin1(kDataBase));
    // The outer join keeps a divergence whose return code has no row in DIVERGENCIAS_SEFAZ; its
    // description then comes out empty. The join with EMPRESA is an inner one, so a divergence
    // without its company row is not listed. TRUNC takes the time off the import date: a row of
    // 14:35 matches a parameter holding only the day.
    for (const char* linha : {
             "SELECT /*PRG 1766*/ D.DATA_IMPORTACAO, D.USUARIO_IMPORTACAO, D.CODIGO_RETORNO_SEFAZ,",
             "       S.DESCRICAO_SEFAZ, D.CHAVE_NFE, E.RAZAO_SOCIAL",
             "  FROM NORVA_MAT.DIVERGENCIA_XML D, NORVA_MAT.DIVERGENCIAS_SEFAZ S, NORVA_FIS.EMPRESA E",
             " WHERE S.CODIGO_RETORNO_SEFAZ (+) = D.CODIGO_RETORNO_SEFAZ",
             "   AND E.CODIGO_EMPRESA = D.CODIGO_EMPRESA",
             "   AND D.CODIGO_EMPRESA = :CODIGO_EMPRESA",
             "   AND TRUNC(D.DATA_IMPORTACAO) = :DATA_IMPORTACAO",
             " ORDER BY D.DATA_IMPORTACAO, D.CHAVE_NFE",
         })
        Q_Divergencia.SQL().Add(QString::fromUtf8(linha));
    pipelines.add(std::make_unique<report::DatasetPipeline>(kPipeline, DS_Divergencia));
    montaRelatorio();
}

void RelatorioDivergenciaMapeamento::montaRelatorio()
{
    using report::ElementKind;
    report::Report& r = ppRDivergencia;
    r.page.paper = report::PaperSize::A4;
    // A4 is 210 mm wide, so two margins of 6.35 leave 197.3. The bands are laid out to 197: the
    // last column starts at 126, is 71 wide and ends exactly there.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 6.35;
    r.pipelineName = kPipeline;
    // The lambda keeps a bare pointer to this object, so the object must stay in place for as long
    // as the report can print.
    r.beforePrint = [this](report::Report& s) { ppRDivergenciaBeforePrint(s); };

    auto label = [](report::Band& band, const QString& name, const QString& caption, double left, double top,
                     double width, bool bold) -> report::Element& {
        auto& e = band.add(ElementKind::Label, name, left, top, width, 5);
        e.caption = caption;
        e.font.bold = bold;
        e.font.size = 9;
        return e;
    };
    auto campo = [](report::Band& band, const QString& field, double left, double top,
                     double width) -> report::Element& {
        auto& e = band.add(ElementKind::DataText, QStringLiteral("ppDB") + field, left, top, width, 5);
        e.field = field;
        e.font.size = 8;
        return e;
    };

    // Columns: import date, user, code, description, key.
    const std::tuple<const char*, const char*, double, double> colunas[] = {
        { "Data Importação", "DATA_IMPORTACAO", 0, 28 },
        { "Usuário", "USUARIO_IMPORTACAO", 29, 22 },
        { "Cód. Divergencia", "CODIGO_RETORNO_SEFAZ", 52, 22 },
        { "Descrição Divergencia", "DESCRICAO_SEFAZ", 75, 50 },
        { "Chave NFe", "CHAVE_NFE", 126, 71 },
    };

    auto& cabecalho = r.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 40);
    auto& logo = cabecalho.add(ElementKind::Image, QStringLiteral("ppImage1"), 0, 0, 40, 16);
    logo.stretchImage = true;
    auto& titulo = label(cabecalho, QStringLiteral("ppLabel1"),
        QStringLiteral("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"), 42, 4, 155, true);
    titulo.font.size = 11;
    titulo.alignment = report::Alignment::Center;
    label(cabecalho, QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0, 22, 18, true);
    campo(cabecalho, QStringLiteral("RAZAO_SOCIAL"), 19, 22, 178).font.size = 9;
    int n = 1;
    // The headings here and the values in the detail band walk the same colunas, so a change of
    // position or width there moves both together. The counter only keeps the element names
    // distinct, ppLabelColuna1 to ppLabelColuna5.
    for (const auto& [rotulo, field, left, width] : colunas)
        label(cabecalho, QStringLiteral("ppLabelColuna%1").arg(n++), QString::fromUtf8(rotulo), left, 33,
            width, true);
    cabecalho.add(ElementKind::Line, QStringLiteral("ppLineCabecalho"), 0, 39, 197, 0);

    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 6);
    for (const auto& [rotulo, field, left, width] : colunas) {
        // DESCRICAO_SEFAZ alone goes on to the memo below; the other columns are single-line
        // texts.
        if (QLatin1String(field) != QLatin1String("DESCRICAO_SEFAZ")) {
            campo(detalhe, QString::fromLatin1(field), left, 0.5, width);
            continue;
        }
        // The description wraps, so a long one shows whole.
        auto& memo = detalhe.add(ElementKind::FieldMemo,
            QStringLiteral("ppDBMemo") + QString::fromLatin1(field), left, 0.5, width, 5);
        memo.field = QString::fromLatin1(field);
        memo.font.size = 8;
        memo.wordWrap = true;
        memo.stretch = true;
    }

    auto& rodape = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 9);
    rodape.add(ElementKind::Line, QStringLiteral("ppLineRodape"), 0, 1, 197, 0);
    label(rodape, QStringLiteral("ppLabelSistema"), QStringLiteral("Sistemas Corporativos - NORVA"), 0, 3, 50,
        false);
    // This caption is provisional: ppRDivergenciaBeforePrint finds the element by the name
    // ppLabel2 and rewrites it, so the name must change in both places or in neither. The same
    // holds for ppImage1.
    label(rodape, QStringLiteral("ppLabel2"), QStringLiteral("Usuário:"), 52, 3, 50, false);
    label(rodape, QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 104, 3, 15, false);
    auto& emissao = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariable1"), 119, 3, 38, 5);
    emissao.systemValue = report::SystemValue::PrintDateTime;
    emissao.font.size = 9;
    auto& pagina = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSystemVariable2"), 159, 3, 38, 5);
    pagina.systemValue = report::SystemValue::PageNofM;
    pagina.alignment = report::Alignment::Right;
    pagina.font.size = 9;
}

void RelatorioDivergenciaMapeamento::ppRDivergenciaBeforePrint(report::Report& Sender)
{
    report::Element& logo = Sender.get(QStringLiteral("ppImage1"));
    // The tag records that the logo was already asked for. It is set before the attempt, so a
    // failed load is not tried again on the next print.
    if (logo.visible && logo.tag == 0) {
        logo.tag = 1;
        try {
            logo.picture = RetornaLogotipoEmpresa();
        } catch (const std::exception&) {
            // A logo that cannot be loaded leaves an empty picture, and the report still prints.
            logo.picture = QImage();
        }
    }
    Sender.get(QStringLiteral("ppLabel2")).caption = QStringLiteral("Usuário: ") + RetornaUsuario();
}

void RelatorioDivergenciaMapeamento::Imprime(ui::Component* dono, double empresa, const QDate& dataImportacao)
{
    // Closes the query on every way out, exceptions included. Being declared before the preview,
    // it is destroyed after it, so the rows stay available until the preview is gone.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha { Q_Divergencia };
    Q_Divergencia.Close();
    Q_Divergencia.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
    Q_Divergencia.ParamByName(QStringLiteral("DATA_IMPORTACAO"))->SetAsDate(dataImportacao);
    Q_Divergencia.Open();
    auto preview = std::make_unique<TF_Preview>(dono);
    preview->Execute(ppRDivergencia, pipelines);
}
