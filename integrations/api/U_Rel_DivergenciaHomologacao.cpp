/*
 * Builds and previews a printed list of changed settings, one row per altered field with its old
 * and new value. The constructor writes the base query, registers it as the report's data pipeline
 * and lays out the bands, so everything exists before a caller acts. FiltraVerificacao then
 * rewrites the query text, and Pr_ImprimeDivergenciaHomologacao opens it, fills the captions left
 * blank in the layout and runs the preview. The filter has to come before the print, since it
 * closes the query and leaves it closed.
 */
#include "integrations/api/U_Rel_DivergenciaHomologacao.h"

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/report/DatasetPipeline.h"

namespace {

// Ties the two halves together: the constructor registers the pipeline under this name and
// montaRelatorio points the report at it.
constexpr QLatin1StringView kPipeline("ppDB_DivergenciaHomologacaoBoleto");

} // namespace

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_Rel_DivergenciaHomologacao"))
{
    Q_DivergenciaHomologacaoBoleto.SetName(QStringLiteral("Q_DivergenciaHomologacaoBoleto"));
    Q_DivergenciaHomologacaoBoleto.SetDatabaseName(QString::fromLatin1(kDataBase));
    // The joins are all inner, so a divergence without its account, title, company, collection
    // kind, agency or bank drops out of the list. ORDER BY must stay the last line, on its own,
    // because FiltraVerificacao takes that line off and puts its conditions before it. Company
    // code 3 is shown as "(03)" followed by the name.
    for (const char* linha : {
             "SELECT D.SEQUENCIAL_CONTA_CORRENTE,",
             "       EC.ID_ESPECIE_COBRANCA || ' - ' || EC.DESCRICAO ESPECIE_COBRANCA_DESCRICAO,",
             "       D.SEQUENCIAL_TITULO_RECEBER,",
             "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ')' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
             "       T.CODIGO_BANCO || ' - ' || B.NOME_BANCO BANCO_DESCRICAO,",
             "       A.CODIGO_AGENCIA || ' - ' || A.NOME_AGENCIA AGENCIA_DESCRICAO,",
             "       CC.NUMERO_CONTA || '-' || CC.DIGITO_CONTA || ' - ' || CC.NOME_CONTA CONTA_DESCRICAO,",
             "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO",
             "  FROM NORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO D, NORVA_FIN.CONTA_CORRENTE CC,",
             "       NORVA_FIN.TITULO_RECEBER T, NORVA_FIS.EMPRESA E, NORVA_FIN.ESPECIE_COBRANCA EC,",
             "       NORVA_FIN.AGENCIA A, NORVA_FIN.BANCO B",
             " WHERE CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE",
             "   AND T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER",
             "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
             "   AND EC.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA",
             "   AND A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
             "   AND B.CODIGO_BANCO = A.CODIGO_BANCO",
             " ORDER BY D.CAMPO_ALTERADO",
         })
        Q_DivergenciaHomologacaoBoleto.SQL().Add(QString::fromUtf8(linha));
    pipelines.add(std::make_unique<report::DatasetPipeline>(kPipeline, DS_DivergenciaHomologacaoBoleto));
    montaRelatorio();
    DoCreate();
}

void TF_Rel_DivergenciaHomologacao::FiltraVerificacao(double conta, double especie, double titulo)
{
    db::Query& q = Q_DivergenciaHomologacaoBoleto;
    // The text is about to change, so any result set from an earlier run is closed first.
    q.Close();
    QStringList linhas = q.SQL().Text().split(u'\n');
    // The ordering is set aside and put back at the end; conditions added after it would be
    // invalid SQL.
    const QString ordem = linhas.takeLast();
    linhas << QStringLiteral("   AND D.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE")
           << QStringLiteral("   AND D.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA")
           << QStringLiteral("   AND D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER") << ordem;
    q.SQL().SetText(linhas.join(u'\n'));
    // Binding comes after SetText because these parameter names exist only in the new text.
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->SetAsFloat(conta);
    q.ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(especie);
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(titulo);
}

void TF_Rel_DivergenciaHomologacao::montaRelatorio()
{
    using report::ElementKind;
    report::Report& r = ppR_DivergenciaHomologacao;
    r.page.paper = report::PaperSize::Letter;
    // Sizes are in millimetres: a Letter page is 215.9 wide, and two margins of 6.35 leave 203.2,
    // hence the 203 used as the full width throughout the layout.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 6.35;
    r.pipelineName = kPipeline;
    r.beforePrint = [this](report::Report& s) { ppR_DivergenciaHomologacaoBeforePrint(s); };

    auto label = [](report::Band& band, const QString& name, const QString& caption, double left, double top,
                     double width, bool bold) -> report::Element& {
        // The element is returned by reference so that the caller can still change it, as the
        // title does with its size and alignment.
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
        e.font.size = 9;
        return e;
    };

    auto& cabecalho = r.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 58);
    // Centred by its position: (203 - 47) / 2 = 78. The picture stays empty until the before-print
    // handler looks the element up by this name.
    auto& logo = cabecalho.add(ElementKind::Image, QStringLiteral("ppLogoEmpresa"), 78, 0, 47, 16);
    logo.stretchImage = true;
    logo.alignment = report::Alignment::Center;
    // The caption is blank here; Pr_ImprimeDivergenciaHomologacao finds the element by name and
    // fills it, as it does with ppabl_USUARIO in the footer. Renaming either means changing both
    // places.
    auto& titulo = label(cabecalho, QStringLiteral("ppLbl_TituRelatorio"), QString(), 0, 17, 203, true);
    titulo.font.size = 12;
    titulo.alignment = report::Alignment::Center;
    const struct {
        const char* rotulo;
        const char* campo;
    } dados[] = {
        { "Empresa:", "RAZAO_SOCIAL" },
        { "Banco:", "BANCO_DESCRICAO" },
        { "Agência:", "AGENCIA_DESCRICAO" },
        { "Conta Corrente:", "CONTA_DESCRICAO" },
        { "Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO" },
    };
    // Five rows of 5 start at 25, 30, 35, 40 and 45 and end at 50, just above the column headings
    // at 52. Another row would run into those headings unless they and the band height of 58 move
    // too.
    double topo = 25;
    int n = 1;
    for (const auto& d : dados) {
        label(
            cabecalho, QStringLiteral("ppLabel%1").arg(n++), QString::fromUtf8(d.rotulo), 0, topo, 30, true);
        // These are query columns printed in the page header, so one value stands for the whole
        // page. That fits rows sharing one account, collection kind and title, which is what
        // FiltraVerificacao selects.
        campo(cabecalho, QString::fromLatin1(d.campo), 31, topo, 172);
        topo += 5;
    }
    label(cabecalho, QStringLiteral("ppLblCampoAlterado"), QStringLiteral("Campo Alterado"), 0, 52, 60, true);
    label(cabecalho, QStringLiteral("ppLblValorAntigo"), QStringLiteral("Valor Antigo"), 62, 52, 70, true);
    label(cabecalho, QStringLiteral("ppLblValorNovo"), QStringLiteral("Valor Novo"), 134, 52, 69, true);
    cabecalho.add(ElementKind::Line, QStringLiteral("ppLineCabecalho"), 0, 57.5, 203, 0);

    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 6);
    campo(detalhe, QStringLiteral("CAMPO_ALTERADO"), 0, 0.5, 60);
    // Left edges and widths repeat those of the "Valor Antigo" and "Valor Novo" headings, so both
    // must be changed together; the last column ends at 134 + 69 = 203.
    for (const auto& [nome, left, width] :
        { std::tuple { "VALOR_ANTIGO", 62.0, 70.0 }, std::tuple { "VALOR_NOVO", 134.0, 69.0 } }) {
        const QString field = QString::fromLatin1(nome);
        auto& memo
            = detalhe.add(ElementKind::FieldMemo, QStringLiteral("ppDBMemo") + field, left, 0.5, width, 5);
        memo.field = field;
        memo.font.size = 9;
        // Old and new values can be long: they wrap inside the column and the element grows
        // downwards instead of cutting the text.
        memo.wordWrap = true;
        memo.stretch = true;
    }

    auto& rodape = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand1"), 9);
    rodape.add(ElementKind::Line, QStringLiteral("ppLineRodape"), 0, 1, 203, 0);
    label(rodape, QStringLiteral("ppLblSoftware"), QStringLiteral("VELMARTO Software"), 0, 3, 40, false);
    label(rodape, QStringLiteral("ppLblUsuario"), QStringLiteral("Usuário:"), 45, 3, 15, false);
    label(rodape, QStringLiteral("ppabl_USUARIO"), QString(), 60, 3, 40, false);
    label(rodape, QStringLiteral("ppLblEmissao"), QStringLiteral("Emissão:"), 102, 3, 15, false);
    auto& emissao = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSysEmissao"), 117, 3, 40, 5);
    emissao.systemValue = report::SystemValue::PrintDateTime;
    emissao.font.size = 9;
    auto& pagina = rodape.add(ElementKind::SystemValue, QStringLiteral("ppSysPagina"), 163, 3, 40, 5);
    pagina.systemValue = report::SystemValue::PageNofM;
    pagina.alignment = report::Alignment::Right;
    pagina.font.size = 9;
}

void TF_Rel_DivergenciaHomologacao::ppR_DivergenciaHomologacaoBeforePrint(report::Report& Sender)
{
    report::Element& logo = Sender.get(QStringLiteral("ppLogoEmpresa"));
    // The tag marks that loading was already tried, so the logo is fetched once even if the report
    // prints again.
    if (!logo.visible || logo.tag != 0)
        return;
    // Set before the attempt, so a failed load is not repeated on the next print.
    logo.tag = 1;
    try {
        logo.picture = RetornaLogotipoEmpresa();
    } catch (const std::exception&) {
        // A missing logo does not stop the report, which then prints with an empty picture.
        logo.picture = QImage();
    }
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao()
{
    // Declared before Open, so its destructor closes the query on every way out, including an
    // exception from Open or from the preview.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.Close(); }
    } fecha { Q_DivergenciaHomologacaoBoleto };
    Q_DivergenciaHomologacaoBoleto.Open();
    ppR_DivergenciaHomologacao.get(QStringLiteral("ppabl_USUARIO")).caption = RetornaUsuario();
    ppR_DivergenciaHomologacao.get(QStringLiteral("ppLbl_TituRelatorio")).caption
        = QStringLiteral("Divergências Homologação Boleto");
    // Created after the guard and therefore destroyed before it: the preview is gone by the time
    // the query closes.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(ppR_DivergenciaHomologacao, pipelines);
}
