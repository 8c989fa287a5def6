// The delivery receipts and the stub list (see U_eDoc_Recibos.h).

#include "edoc/server/U_eDoc_Recibos.h"

#include <algorithm>
#include <exception>

#include "edoc/dialogs/ImpressaoComprovantes.h"
#include "edoc/server/U_eDoc.h"
#include "framework/U_Preview.h"
#include "platform/core/Abort.h"
#include "platform/core/ModuleError.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"

namespace {

// Key in CLAUSULA_IN shared by the traceability and stub queries, whose SQL has the 13 written
// out. Changing it here means changing both texts. Its contents depend on the use: order numbers
// for traceability, note ids for the stubs.
constexpr int kChavePedidos = 13;
// Item lines per receipt page. It equals the key above in value but has nothing to do with it. The
// 13 in the QUEBRA_FINAL expression of Q_ComprovanteQuebra must follow this number, or the page
// count would not fit the pages.
constexpr int kLinhasComprovante = 13;
// The receipt block keeps this height whatever the number of items: the spacer after the items
// takes what the item lines leave (1.8954 in).
constexpr double kAlturaBlocoItens = 48.143;
// One thirteenth of the block, 48.143 / 13 = about 3.703, so a full page of 13 lines uses up the
// block and leaves the spacer at zero.
constexpr double kAlturaItem = kAlturaBlocoItens / kLinhasComprovante;

// Adds a fixed label of height 3.5 and returns it by reference, which lets callers set the
// alignment in the same statement. Labels created with an empty caption are filled in later,
// during printing or just before it.
report::Element& texto(report::Band& b, const QString& nome, double esquerda, double topo, double largura,
    const QString& legenda, double tamanho = 7, bool negrito = false)
{
    auto& e = b.add(report::ElementKind::Label, nome, esquerda, topo, largura, 3.5);
    e.caption = legenda;
    e.font.size = tamanho;
    e.font.bold = negrito;
    return e;
}

// Adds a data field of height 3.5. A format does two things: it sets the display format and aligns
// the field to the right, so numeric columns pass one and text columns leave it empty.
report::Element& dado(report::Band& b, const QString& nome, double esquerda, double topo, double largura,
    const QString& campo, const QString& pipeline, const QString& formato = {})
{
    auto& e = b.add(report::ElementKind::DataText, nome, esquerda, topo, largura, 3.5);
    e.field = campo;
    e.pipelineName = pipeline;
    e.font.size = 7;
    if (!formato.isEmpty()) {
        e.displayFormat = formato;
        e.alignment = report::Alignment::Right;
    }
    return e;
}

// The pipeline names are kept in functions because layout and registration must use the same text:
// the report elements refer to them here and imprimeComprovante registers the datasets under them.
QString pipelineItens()
{
    return QStringLiteral("ppBDEComprovante");
}

QString pipelineTitulos()
{
    return QStringLiteral("ppBDEComprovanteTitulo");
}

QString pipelineTotal()
{
    return QStringLiteral("ppBDEComprovanteTotal");
}

QString pipelineRastreio()
{
    return QStringLiteral("BDEComprovanteRastreabilidade");
}

// Lays out one receipt page as a sub-report: heading, up to 13 item lines, a spacer that keeps the
// block height constant, and a summary with instalments and totals. Its bands and elements are
// later looked up by name from the TComprovantes constructor and handlers, so the names are part
// of the contract.
void montaItens(report::Report& itens)
{
    itens.pipelineName = pipelineItens();
    auto& titulo = itens.addBand(report::BandKind::Title, QStringLiteral("ppTitleBand4"), 30);
    texto(titulo, QStringLiteral("ppLblTituloComprovante"), 0, 0, 120,
        QStringLiteral("COMPROVANTE DE ENTREGA"), 11, true);
    texto(titulo, QStringLiteral("ppLblPagina"), 150, 0, 14, QStringLiteral("Página"));
    // Left empty, like ppLblQuebraFinal below; the title band's before-print handler writes the
    // page number and page total of the current row into them.
    texto(titulo, QStringLiteral("ppLblQuebra"), 164, 0, 8, {}).alignment = report::Alignment::Right;
    texto(titulo, QStringLiteral("ppLblDe"), 173, 0, 5, QStringLiteral("de"));
    texto(titulo, QStringLiteral("ppLblQuebraFinal"), 178, 0, 8, {}).alignment = report::Alignment::Right;
    const struct {
        const char* campo;
        const char* legenda;
        double x, y, w;
    } cabecalho[] = {
        { "EMPRESA", "Empresa", 0, 6, 90 },
        { "DOCUMENTO", "Documento", 95, 6, 45 },
        { "DATA_EMISSAO", "Emissão", 145, 6, 45 },
        { "CLIENTE_CNPJ", "Cliente", 0, 10, 140 },
        { "FANTASIA", "Fantasia", 145, 10, 45 },
        { "ENDERECO", "Endereço", 0, 14, 95 },
        { "ENDERECO_CEP", "", 95, 14, 95 },
        { "FONES", "", 0, 18, 95 },
        { "PEDIDO", "Pedido", 95, 18, 45 },
        { "AGENTE", "Agente", 0, 22, 95 },
        { "CONDICAO_PAGAMENTO", "Cond. Pagto", 95, 22, 95 },
        { "MOTORISTA", "Motorista", 0, 26, 95 },
        { "PLACA", "Placa", 95, 26, 30 },
        { "ROMANEIO", "Romaneio", 130, 26, 30 },
    };
    for (const auto& c : cabecalho)
        dado(titulo, QStringLiteral("ppDB") + QString::fromLatin1(c.campo), c.x, c.y, c.w,
            QString::fromLatin1(c.campo), pipelineItens());
    // The height has to stay kAlturaItem, since the after-print handler subtracts the printed
    // height of each line from the spacer.
    auto& item = itens.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand10"), kAlturaItem);
    const struct {
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = {
        { "CODIGO_PRODUTO", 0, 18, "" },
        { "DESCRICAO_PRODUTO", 19, 75, "" },
        { "VOLUMES", 95, 15, "#,0" },
        { "PESO", 111, 20, "#,0.000" },
        { "UNIDADE", 132, 10, "" },
        { "PRECO_UNITARIO", 143, 20, "#,0.00" },
        { "VALOR_TOTAL", 164, 26, "#,0.00" },
    };
    // The detail names carry the prefix ppDBItem rather than ppDB, which keeps them apart from the
    // heading fields. An empty format in the table leaves the column left as text; the others are
    // formatted and right-aligned.
    for (const auto& c : colunas)
        dado(item, QStringLiteral("ppDBItem") + QString::fromLatin1(c.campo), c.x, 0, c.w,
            QString::fromLatin1(c.campo), pipelineItens(), QString::fromLatin1(c.formato));
    // The group is there for its footer, which acts as the spacer between the last item and the
    // summary. A page holds lines of a single note, so the footer comes after its items.
    auto& grupo = itens.addGroup(
        QStringLiteral("ppGroup4"), QStringLiteral("DATA_EMISSAO"), {}, QStringLiteral("ppGroupFooterBand4"));
    // This is the height for a page without items. Each printed line reduces it, and
    // ppDetailBand8BeforePrint restores it for the next page.
    grupo.footer().height = kAlturaBlocoItens;
    auto& resumo = itens.addBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand4"), 24);
    // Shown on every page of a note but the last. The totals and instalments in this band are its
    // counterpart and appear on the last page alone.
    texto(resumo, QStringLiteral("ppLblContinua"), 0, 0, 190,
        QStringLiteral("......................................................................... continua"));
    auto& sub
        = resumo.add(report::ElementKind::SubReport, QStringLiteral("ppSubReportTitulos"), 0, 4, 90, 12);
    // The number of instalments varies, so the sub-report may grow beyond its height of 12.
    sub.stretch = true;
    report::Report& titulos = *sub.subReport();
    titulos.pipelineName = pipelineTitulos();
    auto& linhaTitulo = titulos.addBand(report::BandKind::Detail, QStringLiteral("ppDetailTitulo"), 3.5);
    dado(linhaTitulo, QStringLiteral("ppDBTituloNumero"), 0, 0, 30, QStringLiteral("NUMERO_TITULO"),
        pipelineTitulos());
    dado(linhaTitulo, QStringLiteral("ppDBTituloVencimento"), 31, 0, 25, QStringLiteral("DATA_VENCIMENTO"),
        pipelineTitulos());
    dado(linhaTitulo, QStringLiteral("ppDBTituloValor"), 57, 0, 30, QStringLiteral("VALOR"),
        pipelineTitulos(), QStringLiteral("#,0.00"));
    texto(resumo, QStringLiteral("ppLblItens"), 100, 4, 12, QStringLiteral("Itens"), 7, true);
    // The totals come from their own pipeline, which sums the whole note; the item pipeline holds
    // just the lines of the current page.
    dado(resumo, QStringLiteral("ppDBTotalItens"), 112, 4, 10, QStringLiteral("QTD_ITENS"), pipelineTotal());
    dado(resumo, QStringLiteral("ppDBTotalVolumes"), 123, 4, 15, QStringLiteral("TOTAL_VOLUMES"),
        pipelineTotal(), QStringLiteral("#,0"));
    dado(resumo, QStringLiteral("ppDBTotalPeso"), 139, 4, 22, QStringLiteral("TOTAL_PESO"), pipelineTotal(),
        QStringLiteral("#,0.000"));
    dado(resumo, QStringLiteral("ppDBTotalValor"), 162, 4, 28, QStringLiteral("TOTAL_VALOR"), pipelineTotal(),
        QStringLiteral("#,0.00"));
}

// Builds the receipt report around Q_ComprovanteQuebra, which has one row per receipt page. Each
// detail print shows one page through the sub-report, the page footer carries the payment receipt
// and the summary carries the traceability sheets.
std::unique_ptr<report::Report> relatorioComprovante()
{
    auto relatorio = std::make_unique<report::Report>(QStringLiteral("ppComprovante"));
    report::Report& r = *relatorio;
    r.pipelineName = QStringLiteral("ppBDEComprovanteQuebra");
    // With no page rows, nothing is printed, not even the summary or the footer.
    r.printIfEmpty = false;
    // A sheet per receipt page: the detail takes what the payment receipt leaves of it.
    auto& detalhe = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand8"), 246);
    // Holds the copy mark, "1a. Via" or "2a. Via", which ppDetailBand8BeforePrint writes at each
    // print of the band.
    texto(detalhe, QStringLiteral("ppLabel387"), 160, 0, 30, {}, 8, true).alignment
        = report::Alignment::Right;
    auto& via
        = detalhe.add(report::ElementKind::SubReport, QStringLiteral("ppSubReport1Via"), 0, 5, 190, 240);
    montaItens(*via.subReport());

    // This band is switched on and off while printing: on for the receipt pages, and after the
    // summary according to ppSummaryBand5AfterPrint.
    auto& recibo = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterBand4"), 30);
    recibo.add(report::ElementKind::Rectangle, QStringLiteral("ppShapeRecibo"), 0, 0, 190, 28);
    texto(recibo, QStringLiteral("ppLblRecibo"), 2, 1, 30, QStringLiteral("RECIBO"), 10, true);
    // Gets its sentence from DadosReciboComprovante in the spacer's before-print handler. It wraps
    // because the customer name can make the sentence longer than one line.
    auto& dados = recibo.add(report::ElementKind::Memo, QStringLiteral("ppMemoDadosRecibo"), 2, 7, 186, 8);
    dados.font.size = 8;
    dados.wordWrap = true;
    dado(recibo, QStringLiteral("ppDBReciboDocumento"), 2, 16, 45, QStringLiteral("DOCUMENTO"),
        pipelineTotal());
    dado(recibo, QStringLiteral("ppDBReciboEmissao"), 50, 16, 30, QStringLiteral("DATA_EMISSAO"),
        pipelineTotal());
    dado(recibo, QStringLiteral("ppDBReciboPedido"), 85, 16, 30, QStringLiteral("PEDIDO"), pipelineTotal());
    texto(recibo, QStringLiteral("ppLblAssinatura"), 120, 22, 68, QStringLiteral("Assinatura")).alignment
        = report::Alignment::Center;

    auto& resumo = r.addBand(report::BandKind::Summary, QStringLiteral("ppSummaryBand5"), 40);
    auto& rastreio
        = resumo.add(report::ElementKind::SubReport, QStringLiteral("ppSubReportRastreio"), 0, 0, 190, 40);
    rastreio.stretch = true;
    report::Report& rr = *rastreio.subReport();
    rr.pipelineName = pipelineRastreio();
    // Each customer starts on a new page with its own logo and heading. This depends on the query
    // sorting by CLIENTE first, as a group breaks whenever the value changes.
    auto& cliente = rr.addGroup(QStringLiteral("ppGroupCliente"), QStringLiteral("CLIENTE"));
    cliente.newPage = true;
    cliente.header().height = 24;
    report::Element& logoRastreio = cliente.header().add(
        report::ElementKind::Image, QStringLiteral("ppImage1SbrCompRast"), 0, 0, 30, 16);
    logoRastreio.stretchImage = true;
    // The lambda keeps a reference to the image element, which is owned by the same report, so
    // both live equally long. The logo is loaded each time the header is about to print.
    cliente.header().beforePrint = [&logoRastreio](report::Band&) { CarregaLogotipoRelatorio(logoRastreio); };
    texto(cliente.header(), QStringLiteral("ppLblRastreio"), 35, 0, 150,
        QStringLiteral("COMPROVANTE DE RASTREABILIDADE"), 11, true);
    dado(cliente.header(), QStringLiteral("ppDBRastreioCliente"), 35, 6, 150, QStringLiteral("CLIENTE"),
        pipelineRastreio());
    dado(cliente.header(), QStringLiteral("ppDBRastreioEndereco"), 35, 10, 150, QStringLiteral("ENDERECO"),
        pipelineRastreio());
    dado(cliente.header(), QStringLiteral("ppDBRastreioCnpj"), 35, 14, 60, QStringLiteral("CNPJ_CLIENTE"),
        pipelineRastreio());
    auto& lote = rr.addBand(report::BandKind::Detail, QStringLiteral("ppDetailRastreio"), 3.5);
    const struct {
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = { { "ESPECIE", 0, 20, "" }, { "SEQUENCIA_ABATE", 21, 20, "" }, { "DATA_ABATE", 42, 22, "" },
        { "QUANTIDADE", 65, 15, "#,0" }, { "PRODUTO", 81, 55, "" }, { "PESO", 137, 18, "#,0.000" },
        { "PRECO_UNITARIO", 156, 16, "#,0.00" }, { "VALOR_TOTAL", 173, 17, "#,0.00" } };
    for (const auto& c : colunas)
        dado(lote, QStringLiteral("ppDBRastreio") + QString::fromLatin1(c.campo), c.x, 0, c.w,
            QString::fromLatin1(c.campo), pipelineRastreio(), QString::fromLatin1(c.formato));
    return relatorio;
}

// Lays out the stub list: one framed stub of height 28 in a band of 30 for each note, which leaves
// a gap of 2 between stubs, grouped under their ROMANEIO.
std::unique_ptr<report::Report> relatorioCanhotos()
{
    auto relatorio = std::make_unique<report::Report>(QStringLiteral("ppCanhotos"));
    report::Report& r = *relatorio;
    r.pipelineName = QStringLiteral("BDECanhotos");
    r.printIfEmpty = false;
    auto& g = r.addGroup(QStringLiteral("ppGroupRomaneio"), QStringLiteral("ROMANEIO"));
    g.header().height = 6;
    texto(g.header(), QStringLiteral("ppLblRomaneio"), 0, 1, 20, QStringLiteral("Romaneio:"), 9, true);
    // The empty pipeline name leaves the field without one of its own; the report as a whole names
    // BDECanhotos, its single data source.
    dado(g.header(), QStringLiteral("ppDBRomaneio"), 21, 1, 30, QStringLiteral("ROMANEIO"), {}).font.size = 9;
    auto& d = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailCanhoto"), 30);
    d.add(report::ElementKind::Rectangle, QStringLiteral("ppShapeCanhoto"), 0, 0, 190, 28);
    dado(d, QStringLiteral("ppDBEmpresa"), 2, 1, 90, QStringLiteral("NOME_EMPRESA"), {});
    dado(d, QStringLiteral("ppDBCnpjCliente"), 2, 5, 40, QStringLiteral("CNPJ_CLIENTE"), {});
    dado(d, QStringLiteral("ppDBNomeCliente"), 43, 5, 90, QStringLiteral("NOME_CLIENTE"), {});
    dado(d, QStringLiteral("ppDBSerieTexto"), 150, 1, 38, QStringLiteral("SERIE_TEXTO"), {});
    dado(d, QStringLiteral("ppDBNumeroTexto"), 150, 5, 38, QStringLiteral("NUMERO_TEXTO"), {}).font.bold
        = true;
    dado(d, QStringLiteral("ppDBEmissao"), 2, 9, 25, QStringLiteral("DATA_EMISSAO"), {});
    dado(d, QStringLiteral("ppDBValor"), 28, 9, 28, QStringLiteral("VALOR_TOTAL"), {});
    dado(d, QStringLiteral("ppDBPlaca"), 57, 9, 20, QStringLiteral("PLACA"), {});
    dado(d, QStringLiteral("ppDBRepresentante"), 78, 9, 70, QStringLiteral("REPRESENTANTE"), {});
    dado(d, QStringLiteral("ppDBPedido"), 150, 9, 38, QStringLiteral("PEDIDO"), {});
    // The bar code is bound to the access key field directly, since dado creates text elements
    // only.
    auto& barras = d.add(report::ElementKind::Barcode, QStringLiteral("ppBarCodeChave"), 2, 13, 110, 8);
    barras.field = QStringLiteral("CHAVE_ACESSO");
    texto(d, QStringLiteral("ppLblDataRecebimento"), 2, 23, 50, QStringLiteral("DATA DE RECEBIMENTO"), 6);
    texto(d, QStringLiteral("ppLblAssinatura"), 60, 23, 120,
        QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), 6);
    auto& rodape = r.addBand(report::BandKind::PageFooter, QStringLiteral("ppFooterCanhotos"), 5);
    texto(rodape, QStringLiteral("ppLblSistema"), 0, 0, 60, QStringLiteral("Velmarto Software"), 6);
    // The user name is filled in by imprimirRelacaoCanhotos before each run.
    texto(rodape, QStringLiteral("ppLblUsuario"), 130, 0, 60, {}, 6).alignment = report::Alignment::Right;
    return relatorio;
}

void consulta(db::Query& q, const QString& nome, const QStringList& sql)
{
    q.SetName(nome);
    q.SQL().Assign(sql);
}

} // namespace

// Builds the sentence of the payment receipt. The total is rounded to two decimals before it is
// formatted; customer X with number Y gives "Recebemos de X (Y) a importância de R$ " followed by
// the amount.
QString DadosReciboComprovante(const QString& cliente, const QString& cnpj, const text::Decimal& total)
{
    return QStringLiteral("Recebemos de ") + cliente + QStringLiteral(" (") + cnpj
        + QStringLiteral(") a importância de R$ ")
        + total.roundDatabase(2).format(QStringLiteral("#,0.00")).trimmed();
}

// The two reports are built in the initialiser list, since the body looks up their bands by name
// to attach handlers. The body first sets the SQL texts and opens nothing. The handlers capture
// this, so the object has to stay in place for as long as its reports can run.
TComprovantes::TComprovantes(TF_eDoc& form)
    : f(form)
    , m_comprovante(relatorioComprovante())
    , m_canhotos(relatorioCanhotos())
{
    consulta(Q_ComprovanteQuebra, QStringLiteral("Q_ComprovanteQuebra"),
        { QStringLiteral("SELECT /*PRG #2881*/ ID_NOTA_FISCAL, QUEBRA, CEIL(QTD / 13) QUEBRA_FINAL,"),
            QStringLiteral(
                "       QUEBRA * :LINHAS - (:LINHAS - 1) INICIO_SELECAO, QUEBRA * :LINHAS FIM_SELECAO"),
            QStringLiteral("  FROM (SELECT DISTINCT I.ID_NOTA_FISCAL,"),
            QStringLiteral("               CEIL(ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY "
                           "I.ID_ITEM_NOTA)"),
            QStringLiteral("                    / :LINHAS) QUEBRA,"),
            QStringLiteral("               COUNT(*) OVER (PARTITION BY I.ID_NOTA_FISCAL) QTD"),
            QStringLiteral("          FROM NORVA_NFE.ITEM_NOTA I"),
            QStringLiteral("         WHERE I.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI "
                           "WHERE CI.CHAVE = 1))"),
            QStringLiteral(" ORDER BY ID_NOTA_FISCAL, QUEBRA") });
    // Reads the lines of one page. INICIO and FIM are both included by BETWEEN, so page 1 takes
    // LINHA 1 to 13 and page 2 starts at 14 without overlap.
    consulta(Q_Comprovante, QStringLiteral("Q_Comprovante"),
        { QStringLiteral("SELECT /*PRG #2882*/ * FROM NORVA_NFE.VW_COMPROVANTE_ENTREGA V"),
            QStringLiteral(" WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND V.LINHA BETWEEN :INICIO AND :FIM"),
            QStringLiteral(" ORDER BY V.LINHA") });
    consulta(Q_ComprovanteTitulos, QStringLiteral("Q_ComprovanteTitulos"),
        { QStringLiteral("SELECT /*PRG #2883*/ T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR"),
            QStringLiteral("  FROM NORVA_FIN.TITULO_RECEBER T WHERE T.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
            QStringLiteral(" ORDER BY T.DATA_VENCIMENTO") });
    // Sums the whole note, whatever page is printing. Having aggregates and no GROUP BY, it
    // returns exactly one row even for a note without lines, with a count of 0 and null sums. MAX
    // brings in the heading values without a grouping clause.
    consulta(Q_ComprovanteTotal, QStringLiteral("Q_ComprovanteTotal"),
        { QStringLiteral("SELECT /*PRG #2884*/ COUNT(*) QTD_ITENS, SUM(V.VOLUMES) TOTAL_VOLUMES, SUM(V.PESO) "
                         "TOTAL_PESO,"),
            QStringLiteral("       SUM(V.VALOR_TOTAL) TOTAL_VALOR, MAX(V.NOME_CLIENTE) NOME_CLIENTE,"),
            QStringLiteral("       MAX(V.CNPJ_CLIENTE) CNPJ_CLIENTE, MAX(V.DOCUMENTO) DOCUMENTO,"),
            QStringLiteral("       MAX(V.DATA_EMISSAO) DATA_EMISSAO, MAX(V.PEDIDO) PEDIDO"),
            QStringLiteral(
                "  FROM NORVA_NFE.VW_COMPROVANTE_ENTREGA V WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL") });
    // Here key 13 holds order numbers. The EXISTS clause keeps just the companies with
    // IMP_RASTREAB_COMPROV_ENTREGA set to 1, so an empty result can also mean that the company
    // does not use the sheet.
    consulta(Q_ComprovanteRastreabilidade, QStringLiteral("Q_ComprovanteRastreabilidade"),
        { QStringLiteral("SELECT /*PRG #2885*/ R.* FROM NORVA_PEC.VW_RASTREABILIDADE_PEDIDO R"),
            QStringLiteral(" WHERE R.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE "
                           "CI.CHAVE = 13)"),
            QStringLiteral("   AND EXISTS (SELECT 1 FROM NORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                           "R.CODIGO_EMPRESA"),
            QStringLiteral("                  AND P.IMP_RASTREAB_COMPROV_ENTREGA = 1)"),
            QStringLiteral(" ORDER BY R.CLIENTE, R.SEQUENCIA_ABATE") });
    // Here the same key holds note ids, so imprimirRelacaoCanhotos clears and refills it before
    // opening this query. The sort starts with ROMANEIO because the report groups by it.
    consulta(Q_Canhotos, QStringLiteral("Q_Canhotos"),
        { QStringLiteral("SELECT /*PRG #2886*/ C.* FROM NORVA_NFE.VW_CANHOTOS C"),
            QStringLiteral(" WHERE C.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI WHERE "
                           "CI.CHAVE = 13)"),
            QStringLiteral("   AND C.ESPECIE = 'NFe'"),
            QStringLiteral(
                "   AND C.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS EP)"),
            QStringLiteral(" ORDER BY C.ROMANEIO, C.DATA_EMISSAO, C.NUMERO_DOCUMENTO") });
    Q_Canhotos.AfterOpen = [this](db::Dataset&) {
        if (db::Field* v = Q_Canhotos.FindField(QStringLiteral("VALOR_TOTAL")))
            v->SetDisplayFormat(QStringLiteral("#,0.00"));
    };
    m_comprovante->band(QStringLiteral("ppDetailBand8"))->beforePrint
        = [this](report::Band& b) { ppDetailBand8BeforePrint(b); };
    // This band belongs to the nested item report, yet it is looked up through the outer one, as
    // are the labels it fills. The numbers come from the current row of Q_ComprovanteQuebra, for
    // example 2 and 3 for the second of three pages.
    m_comprovante->band(QStringLiteral("ppTitleBand4"))->beforePrint = [this](report::Band&) {
        m_comprovante->get(QStringLiteral("ppLblQuebra")).caption
            = Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA"))->AsString();
        m_comprovante->get(QStringLiteral("ppLblQuebraFinal")).caption
            = Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA_FINAL"))->AsString();
    };
    m_comprovante->band(QStringLiteral("ppDetailBand10"))->afterPrint = [this](report::Band& item) {
        m_alturaEspaco = std::max(0.0, m_alturaEspaco - item.height);
        m_comprovante->band(QStringLiteral("ppGroupFooterBand4"))->height = m_alturaEspaco;
    };
    // The footer prints after the items and before the summary, so this is where the totals are
    // fetched for the note of the current page. The receipt sentence in the page footer is filled
    // from the same row.
    m_comprovante->band(QStringLiteral("ppGroupFooterBand4"))->beforePrint = [this](report::Band&) {
        Q_ComprovanteTotal.Close();
        Q_ComprovanteTotal.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))
            ->SetAsFloat(Q_ComprovanteQuebra.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
        Q_ComprovanteTotal.Open();
        const auto total = Q_ComprovanteTotal.FieldByName(QStringLiteral("TOTAL_VALOR"))->AsDecimal();
        m_comprovante->get(QStringLiteral("ppMemoDadosRecibo")).lines = { DadosReciboComprovante(
            Q_ComprovanteTotal.FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString(),
            Q_ComprovanteTotal.FieldByName(QStringLiteral("CNPJ_CLIENTE"))->AsString(), total) };
    };
    m_comprovante->band(QStringLiteral("ppSummaryBand5"))->beforePrint
        = [this](report::Band& b) { ppSummaryBand5BeforePrint(b); };
    m_comprovante->band(QStringLiteral("ppSummaryBand5"))->afterPrint
        = [this](report::Band&) { ppSummaryBand5AfterPrint(); };
}

TComprovantes::~TComprovantes() = default;

// Returns the GERA_DOC_SEM_VALIDADE_FISCAL flag of the order category behind a note. A note
// without a matching order or category gives no row and counts as 0, as does a null flag.
int TComprovantes::categoriaSemValidadeFiscal(double id_nota_fiscal)
{
    const auto q = NovaQuery(
        { "SELECT /*PRG #2887*/ NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA",
            "  FROM NORVA_VEN.NOTA_SAIDA NS, NORVA_VEN.PEDIDO P, NORVA_VEN.CATEGORIA_PEDIDO CP",
            " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
            "   AND CP.CODIGO_CATEGORIA = P.CODIGO_CATEGORIA" },
        { { "ID_NOTA_FISCAL", id_nota_fiscal } });
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("GERA"))->AsInteger();
}

// Checks the whole selection before anything is printed, then asks in a dialog which of the two
// reports to produce. Errors end in the log of the form and an abort ends silently.
void TComprovantes::btnComprovanteClick()
{
    try {
        db::Query& selecao = *f.selecionarNFe();
        if (selecao.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"),
                ui::mtWarning, ui::mbOK);
            return;
        }
        QStringList recusados;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const QString s = selecao.FieldByName(QStringLiteral("SITUACAO"))->AsString();
            // A note is refused only if all the tests hold: SITUACAO is none of "A", "C" and "G",
            // FORMA_EMISSAO is 1 and the category flag is 0. The category query stands last, so
            // short-circuiting runs it just for notes that failed the cheaper tests.
            if (s != u"A" && s != u"C" && s != u"G"
                && selecao.FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() == 1
                && categoriaSemValidadeFiscal(
                       selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat())
                    == 0)
                recusados << selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        }
        // One refused note is enough to stop the whole print. The loop runs to the end first so
        // that the message can name every refused number at once.
        if (!recusados.isEmpty()) {
            ui::MessageDlg(QStringLiteral("Os Documentos ") + recusados.join(QStringLiteral(", "))
                    + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                     "Denegados!"),
                ui::mtWarning, ui::mbOK);
            return;
        }
        LimpaClausulaIn(kChavePedidos);
        TF_eDoc_Impressao_Comprovantes dialogo(&f);
        if (dialogo.ShowModal() != ui::mrOk)
            return;
        // The two options are independent and both may be ticked. The receipts go first, and the
        // stub list then refills key 13 for itself.
        if (dialogo.cbxComprovanteEntrega.Checked())
            imprimeComprovante(kLinhasComprovante, dialogo.vVisualiza);
        if (dialogo.cbxRelacaoCanhotos.Checked())
            imprimirRelacaoCanhotos(dialogo.vVisualiza);
    } catch (const ui::Abort&) {
    } catch (const core::ModuleError& e) {
        f.exibirLog(e.text(), ui::clRed);
    } catch (const std::exception& e) {
        f.exibirLog(QString::fromUtf8(e.what()), ui::clRed);
    }
}

// Common exit for both reports: the preview window, or the printer with the report's name as the
// job title. The pipelines must be registered by the caller and their datasets must outlive the
// call.
void TComprovantes::executa(
    report::Report& relatorio, const report::PipelineRegistry& pipelines, bool Visualiza)
{
    if (Visualiza) {
        TF_Preview preview(&f);
        preview.Execute(relatorio, pipelines);
    } else {
        report::PrintJob job;
        job.title = relatorio.name;
        report::print(relatorio.run(pipelines), job);
    }
}

// Opens the page query alone. The detail, spacer and summary handlers open the other datasets
// while the report runs, since each of them depends on the row being printed.
void TComprovantes::imprimeComprovante(int linhas, bool Visualiza)
{
    Q_ComprovanteQuebra.Close();
    // The query is closed before the parameter changes and opened afterwards, so the page division
    // is computed with the new line count.
    Q_ComprovanteQuebra.ParamByName(QStringLiteral("LINHAS"))->SetAsInteger(linhas);
    Q_ComprovanteQuebra.Open();
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(
        QStringLiteral("ppBDEComprovanteQuebra"), Q_ComprovanteQuebra));
    pipelines.add(std::make_unique<report::DatasetPipeline>(pipelineItens(), Q_Comprovante));
    pipelines.add(std::make_unique<report::DatasetPipeline>(pipelineTitulos(), Q_ComprovanteTitulos));
    pipelines.add(std::make_unique<report::DatasetPipeline>(pipelineTotal(), Q_ComprovanteTotal));
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(pipelineRastreio(), Q_ComprovanteRastreabilidade));
    executa(*m_comprovante, pipelines, Visualiza);
}

// Loads everything one receipt page needs before it prints: item lines, instalments, visibility of
// the summary elements, copy mark and spacer height. It works from the current row of
// Q_ComprovanteQuebra and runs for every print of the band.
void TComprovantes::ppDetailBand8BeforePrint(report::Band& band)
{
    report::Report& r = *m_comprovante;
    const double nota = Q_ComprovanteQuebra.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
    Q_Comprovante.Close();
    Q_Comprovante.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nota);
    // INICIO_SELECAO and FIM_SELECAO were worked out by the page query, so the page size is not
    // repeated here.
    Q_Comprovante.ParamByName(QStringLiteral("INICIO"))
        ->SetAsInteger(Q_ComprovanteQuebra.FieldByName(QStringLiteral("INICIO_SELECAO"))->AsInteger());
    Q_Comprovante.ParamByName(QStringLiteral("FIM"))
        ->SetAsInteger(Q_ComprovanteQuebra.FieldByName(QStringLiteral("FIM_SELECAO"))->AsInteger());
    Q_Comprovante.Open();
    // Switched on again for each page, because ppSummaryBand5AfterPrint may have left the footer
    // hidden at the end of an earlier run of the same report object.
    r.band(QStringLiteral("ppFooterBand4"))->visible = true;
    // Key 13 is replaced, not extended, and so holds the order of the page just read. The
    // traceability query reads it when the summary is reached. A page without lines leaves the key
    // empty.
    LimpaClausulaIn(kChavePedidos);
    if (!Q_Comprovante.IsEmpty())
        InsereClausulaIn(
            kChavePedidos, Q_Comprovante.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    Q_ComprovanteTitulos.Close();
    Q_ComprovanteTitulos.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(nota);
    Q_ComprovanteTitulos.Open();
    // True on the last page of a note, for example QUEBRA 3 of QUEBRA_FINAL 3. A note with up to
    // 13 items has one page, which is first and last at once.
    const bool ultima = Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA"))->AsInteger()
        == Q_ComprovanteQuebra.FieldByName(QStringLiteral("QUEBRA_FINAL"))->AsInteger();
    r.get(QStringLiteral("ppLblContinua")).visible = !ultima;
    // The totals and instalments are the exact opposite of "continua": one or the other shows.
    // Both are set on every page, since the elements keep their state from the page before.
    for (const char* nome : { "ppLblItens", "ppDBTotalItens", "ppDBTotalValor", "ppDBTotalVolumes",
             "ppDBTotalPeso", "ppSubReportTitulos" })
        r.get(QString::fromLatin1(nome)).visible = ultima;
    // Tells the copies apart by how often the band has printed: a count of 0 gives "1a. Via" and
    // any other count "2a. Via".
    r.get(QStringLiteral("ppLabel387")).caption
        = band.printCount() == 0 ? QStringLiteral("1a. Via") : QStringLiteral("2a. Via");
    // The previous page has shrunk the spacer, so both the running value and the band start again
    // from the full block height.
    m_alturaEspaco = kAlturaBlocoItens;
    r.band(QStringLiteral("ppGroupFooterBand4"))->height = m_alturaEspaco;
}

// Decides whether the traceability sheets print at all. The query is opened here because key 13 is
// filled by the detail pages, which come earlier. With rows the band starts on a new page; without
// them it is hidden.
void TComprovantes::ppSummaryBand5BeforePrint(report::Band& band)
{
    Q_ComprovanteRastreabilidade.Close();
    Q_ComprovanteRastreabilidade.Open();
    const bool rastreio = !Q_ComprovanteRastreabilidade.IsEmpty();
    band.newPageBefore = rastreio;
    band.visible = rastreio;
    // A summary that does not print has its after-print now.
    if (!rastreio)
        ppSummaryBand5AfterPrint();
}

// Sets the payment receipt footer at the end of the report. It stays visible only when there are
// no traceability rows and IMPRIME_RECIBO_PGTO_ENTREGA is 1. It reads
// Q_ComprovanteRastreabilidade, so ppSummaryBand5BeforePrint has to have opened that query first.
void TComprovantes::ppSummaryBand5AfterPrint()
{
    // A closed parameter dataset or an absent column both give a null pointer, which the test
    // below treats like a setting that is off.
    const db::Field* recibo = f.Q_ParametrosVendasQ.Active()
        ? f.Q_ParametrosVendasQ.FindField(QStringLiteral("IMPRIME_RECIBO_PGTO_ENTREGA"))
        : nullptr;
    m_comprovante->band(QStringLiteral("ppFooterBand4"))->visible
        = Q_ComprovanteRastreabilidade.IsEmpty() && recibo && recibo->AsInteger() == 1;
}

// Prints the stubs of the selected notes. It walks Q_NFeSelecionadaQ without opening it, so the
// selection must have been made before, as btnComprovanteClick does through selecionarNFe.
void TComprovantes::imprimirRelacaoCanhotos(bool Visualiza)
{
    // The receipts may just have left an order number under this key. Without the clearing it
    // would be taken for a note id.
    LimpaClausulaIn(kChavePedidos);
    db::Query& selecao = f.Q_NFeSelecionadaQ;
    for (selecao.First(); !selecao.Eof(); selecao.Next())
        InsereClausulaIn(kChavePedidos, selecao.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_Canhotos.Close();
    Q_Canhotos.Open();
    // The query keeps only NFe notes of permitted companies, so a selection with rows can still
    // end up empty here; the method then returns without a message.
    if (Q_Canhotos.IsEmpty())
        return;
    m_canhotos->get(QStringLiteral("ppLblUsuario")).caption = RetornaUsuario();
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(QStringLiteral("BDECanhotos"), Q_Canhotos));
    executa(*m_canhotos, pipelines, Visualiza);
}
