// The manager's report events and the trip fuelling orders (see U_eDoc_Relatorios.h).

#include "edoc/server/U_eDoc_Relatorios.h"

#include "edoc/server/U_eDoc.h"
#include "framework/U_Preview.h"
#include "platform/core/ScopeExit.h"
#include "platform/db/Field.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/report/Output.h"
#include "platform/ui/Dialogs.h"

namespace {

// The selected ID_CTE values are stored under this key in the list the fuelling query reads as
// NORVA.CLAUSULA_IN. That query has the same 5 written in its SQL text, so the two must change
// together.
constexpr int kChaveAbastecimento = 5;

// The sub-reports' pipelines and the fuelling orders'.
constexpr auto kItens = QLatin1StringView("ppDanfeConferenciaItem");
// Each of these names is used on two sides: by the bands and elements that read the rows, and
// where the dataset is registered under it before a run. The constants keep both sides equal.
constexpr auto kFaturas = QLatin1StringView("ppDanfeConferenciaFatura");
constexpr auto kDocumentos = QLatin1StringView("ppDocDacte");
constexpr auto kServicos = QLatin1StringView("ppServicoDacte");
constexpr auto kAbastecimento = QLatin1StringView("ppBDEPipeline1");

// Adds a data field in 8 point and returns it, so that the caller can go on changing it, as for
// the bold issuer name. A non-empty format also aligns the field to the right. The fuelling fields
// leave the pipeline empty, since the name is set on their report.
report::Element& texto(report::Band& b, const QString& nome, double x, double y, double w,
    const QString& campo, const QString& pipeline = {}, const QString& formato = {})
{
    auto& e = b.add(report::ElementKind::DataText, nome, x, y, w, 4.5);
    e.field = campo;
    e.pipelineName = pipeline;
    e.font.size = 8;
    if (!formato.isEmpty()) {
        e.displayFormat = formato;
        e.alignment = report::Alignment::Right;
    }
    return e;
}

report::Element& rotulo(report::Band& b, const QString& nome, double x, double y, double w,
    const QString& caption, double tamanho = 8, bool negrito = false)
{
    auto& e = b.add(report::ElementKind::Label, nome, x, y, w, 4.5);
    e.caption = caption;
    e.font.size = tamanho;
    e.font.bold = negrito;
    return e;
}

// A sub-report of one detail line per row of the pipeline, under the band's other elements.
report::Report& subRelatorio(report::Band& b, const QString& nome, double y, const QString& pipeline)
{
    // Starts 5 high and may stretch, because the number of rows differs from one invoice to the
    // next. An invoice without duplicates has an empty sub-report, which printIfEmpty keeps off
    // the page.
    auto& e = b.add(report::ElementKind::SubReport, nome, 0, y, 190, 5);
    e.stretch = true;
    report::Report& r = *e.subReport();
    r.pipelineName = pipeline;
    r.printIfEmpty = false;
    return r;
}

// The close comes first because the new parameter value takes effect when the query is opened
// again. The id passes through a double, so an invalid QVariant becomes 0 and whole numbers are
// exact up to 2^53.
void reabre(db::Query& q, const QString& parametro, const QVariant& valor)
{
    q.Close();
    q.ParamByName(parametro)->SetAsFloat(valor.toDouble());
    q.Open();
}

} // namespace

// The braces pick the list overload, so a single image follows the same load-once rule.
void CarregaLogotipoRelatorio(report::Element& imagem)
{
    CarregaLogotipoRelatorio({ &imagem });
}

// The element's tag serves as the "already loaded" mark: a visible image with tag 0 gets the logo
// and tag 1, and later calls skip it. This lets ppHeaderBand1BeforePrint call it on every page
// header without fetching the logo again. A hidden image keeps tag 0 and can still be filled once
// it becomes visible.
void CarregaLogotipoRelatorio(std::initializer_list<report::Element*> imagens)
{
    QImage logo;
    bool lido = false;
    for (report::Element* imagem : imagens) {
        if (!imagem->visible || imagem->tag != 0)
            continue;
        // The logo is fetched at the first image that needs it and shared by the rest of the list;
        // when all are hidden or marked it is not fetched at all. The flag is separate from the
        // image, so an empty logo is not asked for again within the call.
        if (!lido)
            logo = RetornaLogotipoEmpresa();
        lido = true;
        imagem->tag = 1;
        imagem->picture = logo;
    }
}

// In the 44-digit access key the invoice number follows 25 digits: state 2, year and month 4, CNPJ
// 14, model 2 and series 3. Nine digits are taken with their leading zeros, so invoice 4520 reads
// "NF 000004520". A key of 25 characters or fewer leaves nothing after "NF".
QString DescricaoChaveDocumentoDacte(const QString& chave)
{
    return QStringLiteral("CHAVE: ") + chave + QStringLiteral(" NF ") + chave.mid(25, 9);
}

// A full-tank order ignores the quantity, whatever it holds; otherwise "150" becomes "150 LITROS",
// with the number's text left as it came.
QString QuantidadeAbastecimento(bool completaTanque, const QString& quantidade)
{
    return completaTanque ? QStringLiteral("COMPLETAR O TANQUE") : quantidade + QStringLiteral(" LITROS");
}

// The three reports passed in belong to the caller and get their bands and events here, while the
// fuelling report is built and owned by this object. Their events capture this object, so it must
// be alive whenever one of those reports runs. Constructing a second object on the same reports
// would add the bands and groups again.
TRelatoriosEdoc::TRelatoriosEdoc(
    TF_eDoc& form, report::Report& Relatorio, report::Report& DacteConferencia, report::Report& ppRCT)
    : f(form)
    , m_danfe(Relatorio)
    , m_dacte(DacteConferencia)
    , m_rct(ppRCT)
{
    montaConsultas();
    montaDanfe();
    montaDacte(m_dacte, QStringLiteral("ppImageDacte"));
    montaDacte(m_rct, QStringLiteral("ppImage4"));
    // The shared page header event loads the logo of m_dacte's image alone, so this report needs
    // its own event for ppImage4.
    m_rct.beforePrint
        = [this](report::Report&) { CarregaLogotipoRelatorio(m_rct.get(QStringLiteral("ppImage4"))); };

    m_abastecimento = std::make_unique<report::Report>(QStringLiteral("ppRViagemAbastecimento"));
    report::Report& r = *m_abastecimento;
    r.pipelineName = kAbastecimento;
    r.printIfEmpty = false;
    // Two orders a page, a divider line below each odd one.
    auto& d = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand12"), 135);
    d.add(report::ElementKind::Image, QStringLiteral("ppImage1"), 0, 0, 30, 16).stretchImage = true;
    texto(d, QStringLiteral("ppDBEmitente"), 34, 0, 110, QStringLiteral("NOME_EMITENTE")).font.bold = true;
    texto(d, QStringLiteral("ppDBCnpjInscricao"), 34, 5, 110, QStringLiteral("P_CNPJ_INSCRICAO_EMITENTE"));
    texto(d, QStringLiteral("ppDBEndereco"), 34, 10, 110, QStringLiteral("ENDERECO_EMITENTE"));
    texto(d, QStringLiteral("ppDBFone"), 34, 15, 110, QStringLiteral("P_FONE_EMITENTE"));
    rotulo(d, QStringLiteral("ppLblTitulo"), 0, 24, 120, QStringLiteral("ORDEM DE ABASTECIMENTO"), 12, true);
    rotulo(d, QStringLiteral("ppLblOrdem"), 130, 24, 20, QStringLiteral("Nº"), 12, true);
    texto(d, QStringLiteral("ppDBCodigo"), 145, 24, 45, QStringLiteral("CODIGO_ORDEM")).font.size = 12;
    rotulo(d, QStringLiteral("ppLblFornecedor"), 0, 34, 30, QStringLiteral("Fornecedor:"));
    texto(d, QStringLiteral("ppDBFornecedor"), 30, 34, 100, QStringLiteral("NOME_FORNECEDOR"));
    texto(d, QStringLiteral("ppDBCidadeFornecedor"), 132, 34, 58, QStringLiteral("CIDADE_UF_FORNECEDOR"));
    rotulo(d, QStringLiteral("ppLblPlaca"), 0, 42, 30, QStringLiteral("Placa:"));
    texto(d, QStringLiteral("ppDBPlaca"), 30, 42, 40, QStringLiteral("PLACA"));
    texto(d, QStringLiteral("ppDBMotorista"), 0, 50, 120, QStringLiteral("DESC_NOME_MOTORISTA"));
    texto(d, QStringLiteral("ppDBCpfMotorista"), 122, 50, 68, QStringLiteral("DESC_CPF_MOTORISTA"));
    rotulo(d, QStringLiteral("ppLblQuantidade"), 0, 60, 30, QStringLiteral("Quantidade:"));
    // The caption stays empty here; ppDetailBand12BeforePrint finds the label by this name and
    // fills it for each order.
    rotulo(d, QStringLiteral("ppLblQuantidadeValor"), 30, 60, 80, QString(), 10, true);
    rotulo(d, QStringLiteral("ppLblCombustivel"), 112, 60, 28, QStringLiteral("Combustível:"));
    texto(d, QStringLiteral("ppDBCombustivel"), 140, 60, 50, QStringLiteral("NOME_COMBUSTIVEL"));
    rotulo(d, QStringLiteral("ppLblGestor"), 0, 70, 30, QStringLiteral("Responsável:"));
    texto(d, QStringLiteral("ppDBGestor"), 30, 70, 100, QStringLiteral("NOME_GESTOR"));
    texto(d, QStringLiteral("ppDBData"), 140, 70, 50, QStringLiteral("DATA_ATUAL"), {},
        QStringLiteral("dd/mm/yyyy"));
    d.add(report::ElementKind::Line, QStringLiteral("ppLinhaAssinatura"), 20, 100, 80, 0.2);
    rotulo(d, QStringLiteral("ppLblAssinatura"), 20, 101, 80, QStringLiteral("Assinatura do Responsável"));
    // Lies at 130 in a band 135 high, just above the start of the next order. It is visible by
    // default, and ppDetailBand12BeforePrint switches it for each row.
    d.add(report::ElementKind::Line, QStringLiteral("ppLinhaDivisoria"), 0, 130, 190, 0.2);
    r.beforePrint = [this](report::Report&) {
        CarregaLogotipoRelatorio(m_abastecimento->get(QStringLiteral("ppImage1")));
    };
    d.beforePrint = [this](report::Band&) { ppDetailBand12BeforePrint(); };
}

TRelatoriosEdoc::~TRelatoriosEdoc() = default;

// Sets the SQL text and the parameter types without opening anything. The item, duplicate,
// document and service queries are opened by the band events with the id of the row being printed,
// and the fuelling query by previewAbastecimentoViagem.
void TRelatoriosEdoc::montaConsultas()
{
    Q_DanfeConferenciaItem.SetName(QStringLiteral("Q_DanfeConferenciaItem"));
    // Items of an invoice with DEVOLUCAO_VALOR equal to 1 show quantity 0 while their values stay
    // as stored. The additional information joins the description after a space, and the DECODE
    // avoids a trailing space when there is none.
    Q_DanfeConferenciaItem.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2877*/ I.CODIGO_PRODUTO,"),
        QStringLiteral("       I.DESCRICAO || DECODE(I.INFORMACAO_ADICIONAL, NULL, NULL, ' ' || "
                       "I.INFORMACAO_ADICIONAL)"),
        QStringLiteral("         DESCRICAO,"),
        QStringLiteral("       I.NCM, I.CST, I.CFOP, I.UNIDADE,"),
        QStringLiteral("       DECODE(NF.DEVOLUCAO_VALOR, 1, 0, I.QUANTIDADE) QUANTIDADE,"),
        QStringLiteral("       I.VALOR_UNITARIO, I.VALOR_TOTAL, I.BASE_ICMS, I.VALOR_ICMS, I.VALOR_IPI,"),
        QStringLiteral("       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI"),
        QStringLiteral("  FROM NORVA_NFE.ITEM_NOTA I, NORVA_NFE.NOTA_FISCAL NF"),
        QStringLiteral(" WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL"),
        QStringLiteral(" ORDER BY I.NUMERO_ITEM"),
    });
    Q_DanfeConferenciaItem.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    Q_DanfeConferenciaFatura.SetName(QStringLiteral("Q_DanfeConferenciaFatura"));
    // DVENC arrives as text and is turned into a date, so that the dd/mm/yyyy display format can
    // apply to it. Duplicates with a zero, negative or null value are left out.
    Q_DanfeConferenciaFatura.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2878*/ F.NDUP, F.VDUP, TO_DATE(F.DVENC, 'YYYY-MM-DD') DVENC"),
        QStringLiteral("  FROM NORVA_NFE.VW_FATURA2 F"),
        QStringLiteral(" WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
        QStringLiteral("   AND F.VDUP > 0"),
        QStringLiteral(" ORDER BY F.NDUP"),
    });
    Q_DanfeConferenciaFatura.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetDataType(db::ParamType::Float);
    Q_DocDacte.SetName(QStringLiteral("Q_DocDacte"));
    // A document without an access key is typed 'NF' and one with a key 'NFe'. DESC_NF joins
    // series and number, so series 1 and number 4520 give "1/4520"; ppDetailBand6BeforePrint shows
    // it for documents without a key.
    Q_DocDacte.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2879*/ D.ID_CTE_DOCUMENTO, D.NFE_CHAVE_ACESSO,"),
        QStringLiteral("       DECODE(D.NFE_CHAVE_ACESSO, NULL, 'NF', 'NFe') TP_DOC, D.RETIRADA_CNPJ,"),
        QStringLiteral("       D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF"),
        QStringLiteral("  FROM NORVA_FIS.CTE_DOCUMENTO D"),
        QStringLiteral(" WHERE D.ID_CTE = :ID_CTE"),
        QStringLiteral(" ORDER BY D.ID_CTE_DOCUMENTO"),
    });
    Q_DocDacte.ParamByName(QStringLiteral("ID_CTE"))->SetDataType(db::ParamType::Float);
    Q_ServicoDacte.SetName(QStringLiteral("Q_ServicoDacte"));
    Q_ServicoDacte.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2880*/ S.NOME_COMPONENTE, S.VALOR_COMPONENTE"),
        QStringLiteral("  FROM NORVA_FIS.CTE_COMPONENTE_PRESTACAO S"),
        QStringLiteral(" WHERE S.ID_CTE = :ID_CTE"),
        QStringLiteral(" ORDER BY S.ID_CTE_COMPONENTE_PRESTACAO"),
    });
    Q_ServicoDacte.ParamByName(QStringLiteral("ID_CTE"))->SetDataType(db::ParamType::Float);
    // Runs each time the form's query opens and replaces a handler set there before. FindField is
    // tested, so a column the query does not return is skipped. The lambda captures nothing and so
    // does not depend on this object's lifetime.
    f.Q_DacteConferencia.AfterOpen = [](db::Dataset& d) {
        for (const char* campo : { "ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO",
                 "ICMS_VALOR", "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER",
                 "VALOR_PREST_SERVICO_TOTAL" })
            if (db::Field* c = d.FindField(QString::fromLatin1(campo)))
                c->SetDisplayFormat(QStringLiteral("#,0.00"));
    };

    // Orders neither cancelled nor tied to an incoming invoice, of the trips of the CT-e in key 5
    // whose category is not one of manual documents.
    Q_CTE_Viagem_Abastecimento.SetName(QStringLiteral("Q_CTE_Viagem_Abastecimento"));
    // The trips are matched with IN, so a trip with several selected CT-e does not repeat its
    // orders. Fuel, manager, vehicle and driver are left joins, with ORDEM = 1 inside the join
    // condition: in the WHERE it would drop orders that have no vehicle or driver. A null
    // DOCUMENTO_MANUAL counts as not manual. PAG_PAR_IMPAR numbers the rows 1, 0, 1, 0 by
    // CODIGO_ORDEM, which must stay the query's own order, because the divider line relies on it.
    Q_CTE_Viagem_Abastecimento.SQL().Assign({
        QStringLiteral("SELECT /*PRG #2895*/ A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM,"),
        QStringLiteral(
            "       A.COMPLETAR_TANQUE, A.QUANTIDADE, C.NOME NOME_COMBUSTIVEL, G.NOME NOME_GESTOR,"),
        QStringLiteral(
            "       E.NOME NOME_EMITENTE, E.CNPJ CNPJ_EMITENTE, E.INSCRICAO_ESTADUAL, E.TIPO_ENTIDADE,"),
        QStringLiteral("       'CNPJ: ' || NORVA.FORMATA_CNPJ(E.CNPJ) || ' ' || 'Insc. Estadual: '"),
        QStringLiteral(
            "         || NORVA.FORMATA_INSCRICAO(E.INSCRICAO_ESTADUAL, E.UF) P_CNPJ_INSCRICAO_EMITENTE,"),
        QStringLiteral(
            "       E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO || ' - ' || E.CIDADE || '/' || E.UF"),
        QStringLiteral("         ENDERECO_EMITENTE,"),
        QStringLiteral("       'Fone: ' || E.FONE P_FONE_EMITENTE,"),
        QStringLiteral(
            "       F.RAZAO_SOCIAL NOME_FORNECEDOR, F.CIDADE || ' - ' || F.UF CIDADE_UF_FORNECEDOR,"),
        QStringLiteral("       VV.PLACA, 'Motorista: ' || M.NOME DESC_NOME_MOTORISTA,"),
        QStringLiteral("       'CPF: ' || NORVA.FORMATA_CPF(M.CPF) DESC_CPF_MOTORISTA,"),
        QStringLiteral("       MOD(ROW_NUMBER() OVER (ORDER BY A.CODIGO_ORDEM), 2) PAG_PAR_IMPAR,"),
        QStringLiteral("       TRUNC(SYSDATE) DATA_ATUAL"),
        QStringLiteral("  FROM NORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A"),
        QStringLiteral("  JOIN NORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"),
        QStringLiteral("  JOIN NORVA.ENTIDADE E ON E.ID_ENTIDADE = V.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("  JOIN NORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN NORVA_MAT.COMBUSTIVEL C ON C.ID_COMBUSTIVEL = A.ID_COMBUSTIVEL"),
        QStringLiteral("  LEFT JOIN NORVA.ENTIDADE G ON G.ID_ENTIDADE = A.ID_ENTIDADE_GESTOR"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIS.VW_CTE_VIAGEM_VEICULO VV ON VV.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM"),
        QStringLiteral("                                           AND VV.ORDEM = 1"),
        QStringLiteral(
            "  LEFT JOIN NORVA_FIS.VW_CTE_MOTORISTA M ON M.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM AND M.ORDEM = 1"),
        QStringLiteral(" WHERE A.DATA_CANCELAMENTO IS NULL"),
        QStringLiteral("   AND A.USUARIO_CANCELAMENTO IS NULL"),
        QStringLiteral("   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL"),
        QStringLiteral("   AND A.ID_CTE_VIAGEM IN (SELECT CT.ID_CTE_VIAGEM FROM NORVA_FIS.CTE CT,"),
        QStringLiteral("                                  NORVA_FIS.CATEGORIA_CTE CC"),
        QStringLiteral(
            "                            WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM NORVA.CLAUSULA_IN CI"),
        QStringLiteral("                                                 WHERE CI.CHAVE = 5)"),
        QStringLiteral("                              AND CC.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE"),
        QStringLiteral("                              AND NVL(CC.DOCUMENTO_MANUAL, 0) = 0)"),
        QStringLiteral(" ORDER BY A.CODIGO_ORDEM"),
    });
}

void TRelatoriosEdoc::montaDanfe()
{
    // The report must come with at least one band and with ppDetailBand1, since both are
    // dereferenced without a test; the logo goes on the first band.
    report::Band& titulo = *m_danfe.bands().front();
    titulo.add(report::ElementKind::Image, QStringLiteral("ppImage2"), 0, 0, 30, 16).stretchImage = true;
    m_danfe.beforePrint
        = [this](report::Report&) { CarregaLogotipoRelatorio(m_danfe.get(QStringLiteral("ppImage2"))); };

    // The duplicates of each invoice above its line, its items below it.
    report::Band& cabecalho = montaFaturasItens(m_danfe, QStringLiteral("ppGroup2"),
        QStringLiteral("ppGroupHeaderBand2"), *m_danfe.band(QStringLiteral("ppDetailBand1")));
    // The group header refreshes the duplicates and the detail band the items, each just before
    // its own sub-report prints.
    cabecalho.beforePrint = [this](report::Band&) { ppGroupHeaderBand2BeforePrint(); };
    report::Band& detalhe = *m_danfe.band(QStringLiteral("ppDetailBand1"));
    detalhe.beforePrint = [this](report::Band&) { ppDetailBand2BeforePrint(); };
}

// Lays out the bands and opens no data: whoever uses the layout must call reabreFaturas before the
// header prints and reabreItens before the detail does. The header is returned so that the caller
// can attach that event. Grouping by ID_NOTA_FISCAL starts a new header when the id changes, so
// the main rows must keep each invoice together.
report::Band& TRelatoriosEdoc::montaFaturasItens(
    report::Report& relatorio, const QString& grupo, const QString& cabecalho, report::Band& detalhe)
{
    report::Group& g = relatorio.addGroup(grupo, QStringLiteral("ID_NOTA_FISCAL"), cabecalho);
    g.header().height = 5;
    report::Report& faturas = subRelatorio(g.header(), QStringLiteral("ppSubReportFatura"), 0, kFaturas);
    auto& fatura = faturas.addBand(report::BandKind::Detail, QStringLiteral("ppDetailFatura"), 4.5);
    rotulo(fatura, QStringLiteral("ppLblFatura"), 0, 0, 20, QStringLiteral("Duplicata"));
    texto(fatura, QStringLiteral("ppDBNDup"), 20, 0, 30, QStringLiteral("NDUP"), kFaturas);
    // The format is set on the returned element and not passed to texto, which would also align
    // the date to the right.
    texto(fatura, QStringLiteral("ppDBDVenc"), 52, 0, 25, QStringLiteral("DVENC"), kFaturas).displayFormat
        = QStringLiteral("dd/mm/yyyy");
    texto(fatura, QStringLiteral("ppDBVDup"), 78, 0, 30, QStringLiteral("VDUP"), kFaturas,
        QStringLiteral("#,0.00"));

    // The item sub-report starts at 6 and is 5 high, which gives 11; the space above it is left
    // for the invoice's own line.
    detalhe.height = 11;
    report::Report& itens = subRelatorio(detalhe, QStringLiteral("ppSubReportItens"), 6, kItens);
    auto& item = itens.addBand(report::BandKind::Detail, QStringLiteral("ppDetailItem"), 4);
    // Each column starts 1 after the end of the one before, as in 4 + 16 = 20 and then 21, and the
    // last ends at 167 + 23 = 190, the sub-report's width. Changing one width means moving the
    // columns to its right. An empty format leaves the column left-aligned.
    const struct {
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = { { "CODIGO_PRODUTO", 4, 16, "" }, { "DESCRICAO", 21, 60, "" }, { "NCM", 82, 16, "" },
        { "CST", 99, 8, "" }, { "CFOP", 108, 9, "" }, { "UNIDADE", 118, 8, "" },
        { "QUANTIDADE", 127, 18, "#,0.0000" }, { "VALOR_UNITARIO", 146, 20, "#,0.0000" },
        { "VALOR_TOTAL", 167, 23, "#,0.00" } };
    // The element name is built from the field, as in ppDBItemNCM, so a field may appear just once
    // in the table if names are to stay distinct.
    for (const auto& c : colunas)
        texto(item, QStringLiteral("ppDBItem") + QString::fromLatin1(c.campo), c.x, 0, c.w,
            QString::fromLatin1(c.campo), kItens, QString::fromLatin1(c.formato))
            .font.size
            = 7;
    return g.header();
}

// Kept separate from reabreItens because the two sub-reports sit in different bands and are
// refreshed at different moments of the print.
void TRelatoriosEdoc::reabreFaturas(const QVariant& id_nota_fiscal)
{
    reabre(Q_DanfeConferenciaFatura, QStringLiteral("ID_NOTA_FISCAL"), id_nota_fiscal);
}

void TRelatoriosEdoc::reabreItens(const QVariant& id_nota_fiscal)
{
    reabre(Q_DanfeConferenciaItem, QStringLiteral("ID_NOTA_FISCAL"), id_nota_fiscal);
}

// Gives both CT-e reports the same bands and element names, apart from the logo's. They also share
// one pair of queries, Q_DocDacte and Q_ServicoDacte, so the two reports cannot be run interleaved
// without one moving the other's rows.
void TRelatoriosEdoc::montaDacte(report::Report& relatorio, const QString& logo)
{
    auto& cabecalho = relatorio.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 18);
    cabecalho.add(report::ElementKind::Image, logo, 0, 0, 30, 16).stretchImage = true;
    rotulo(cabecalho, QStringLiteral("ppLabelPagina"), 170, 0, 20, QString()).alignment
        = report::Alignment::Right;
    // This event opens the rows that the two sub-detail bands below print, so it has to run before
    // them on the page.
    cabecalho.beforePrint = [this](report::Band&) { ppHeaderBand1BeforePrint(); };

    // The CT-e's documents and service components below its line.
    auto& documentos = relatorio.addBand(report::BandKind::SubDetail, QStringLiteral("ppDetailBand6"), 4.5);
    documentos.pipelineName = kDocumentos;
    texto(documentos, QStringLiteral("ppDBTpDoc"), 6, 0, 12, QStringLiteral("TP_DOC"), kDocumentos);
    texto(documentos, QStringLiteral("ppDBDescNF"), 20, 0, 40, QStringLiteral("DESC_NF"), kDocumentos);
    texto(documentos, QStringLiteral("ppDBRetiradaCnpj"), 62, 0, 40, QStringLiteral("RETIRADA_CNPJ"),
        kDocumentos);
    // Overlaps ppDBDescNF and ppDBRetiradaCnpj, which start at 20 and 62 on the same line.
    // ppDetailBand6BeforePrint shows either this label or those two fields, never both.
    rotulo(documentos, QStringLiteral("ppLblDescDocNFe"), 20, 0, 170, QString());
    // The report is captured along with this object because the same handler serves both reports
    // and must change the elements of the one being printed.
    documentos.beforePrint = [this, &relatorio](report::Band&) { ppDetailBand6BeforePrint(relatorio); };
    auto& servicos = relatorio.addBand(report::BandKind::SubDetail, QStringLiteral("ppDetailServico"), 4.5);
    servicos.pipelineName = kServicos;
    texto(servicos, QStringLiteral("ppDBNomeComponente"), 6, 0, 60, QStringLiteral("NOME_COMPONENTE"),
        kServicos);
    texto(servicos, QStringLiteral("ppDBValorComponente"), 68, 0, 30, QStringLiteral("VALOR_COMPONENTE"),
        kServicos, QStringLiteral("#,0.00"));
    // One CT-e a page, so that the header's documents are its own.
    report::Group& grupo = relatorio.addGroup(QStringLiteral("ppGroupCTe"), QStringLiteral("ID_CTE"));
    // The documents and services are reopened in the page header. Without the page break, a second
    // CT-e on the same page would print those of the first.
    grupo.newPage = true;
}

// To be called on the registry before the DANFE report runs, because its sub-reports find their
// rows by these names. The band events then reopen the same queries for each invoice.
void TRelatoriosEdoc::pipelinesDanfe(report::PipelineRegistry& pipelines)
{
    pipelines.add(std::make_unique<report::DatasetPipeline>(kItens, Q_DanfeConferenciaItem));
    pipelines.add(std::make_unique<report::DatasetPipeline>(kFaturas, Q_DanfeConferenciaFatura));
}

// Serves both CT-e reports, as their sub-detail bands use the same two names.
void TRelatoriosEdoc::pipelinesDacte(report::PipelineRegistry& pipelines)
{
    pipelines.add(std::make_unique<report::DatasetPipeline>(kDocumentos, Q_DocDacte));
    pipelines.add(std::make_unique<report::DatasetPipeline>(kServicos, Q_ServicoDacte));
}

void TRelatoriosEdoc::ppDetailBand2BeforePrint()
{
    // The id is read from the current row of the form's query, so that dataset must stand on the
    // invoice being printed.
    reabreItens(f.Q_DanfeConferencia.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
}

void TRelatoriosEdoc::ppGroupHeaderBand2BeforePrint()
{
    reabreFaturas(f.Q_DanfeConferencia.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value());
}

void TRelatoriosEdoc::ppHeaderBand1BeforePrint()
{
    // Called on every header, but the image's tag limits the loading to the first time it is
    // visible.
    CarregaLogotipoRelatorio(m_dacte.get(QStringLiteral("ppImageDacte")));
    const QVariant cte = f.Q_DacteConferencia.FieldByName(QStringLiteral("ID_CTE"))->Value();
    // Both queries get the id of the same current CT-e; refreshing one alone would mix the
    // documents of one CT-e with the services of another.
    reabre(Q_DocDacte, QStringLiteral("ID_CTE"), cte);
    reabre(Q_ServicoDacte, QStringLiteral("ID_CTE"), cte);
    ++paginaDacte;
    const QString pagina = QStringLiteral("1/") + QString::number(paginaDacte);
    // The event is not told which of the two reports is printing, so it writes the label in both.
    // Each has a ppLabelPagina because montaDacte built them alike.
    m_dacte.get(QStringLiteral("ppLabelPagina")).caption = pagina;
    m_rct.get(QStringLiteral("ppLabelPagina")).caption = pagina;
}

void TRelatoriosEdoc::ppDetailBand6BeforePrint(report::Report& relatorio)
{
    // Trimmed, so a key made of blanks is treated as a paper invoice. The row read is the current
    // one of Q_DocDacte, the document about to print.
    const QString chave = Q_DocDacte.FieldByName(QStringLiteral("NFE_CHAVE_ACESSO"))->AsString().trimmed();
    const bool papel = chave.isEmpty();
    // Visibility is set both ways for every row, since the elements are reused and would otherwise
    // keep the state of the previous document. A paper invoice shows "1/4520" and the CNPJ, an
    // electronic one the key and its number.
    relatorio.get(QStringLiteral("ppDBDescNF")).visible = papel;
    relatorio.get(QStringLiteral("ppDBRetiradaCnpj")).visible = papel;
    report::Element& descricao = relatorio.get(QStringLiteral("ppLblDescDocNFe"));
    descricao.visible = !papel;
    descricao.caption = papel ? QString() : DescricaoChaveDocumentoDacte(chave);
}

void TRelatoriosEdoc::ppDetailBand12BeforePrint()
{
    db::Query& q = Q_CTE_Viagem_Abastecimento;
    // Rows 1, 3 and 5 carry 1 and show the line, rows 2 and 4 carry 0 and hide it, so it separates
    // the two orders of a page and is absent below the second.
    m_abastecimento->get(QStringLiteral("ppLinhaDivisoria")).visible
        = q.FieldByName(QStringLiteral("PAG_PAR_IMPAR"))->AsInteger() == 1;
    m_abastecimento->get(QStringLiteral("ppLblQuantidadeValor")).caption
        = QuantidadeAbastecimento(q.FieldByName(QStringLiteral("COMPLETAR_TANQUE"))->AsInteger() == 1,
            q.FieldByName(QStringLiteral("QUANTIDADE"))->AsString());
}

// Fills the key list from the selected CT-e, opens the orders of their trips and then prints or
// previews them. The same list and query serve each call, so the steps must stay in this order.
void TRelatoriosEdoc::previewAbastecimentoViagem(bool p_imprimir)
{
    // Key 5 is emptied first, or the CT-e of an earlier call would bring their orders in again.
    LimpaClausulaIn(kChaveAbastecimento);
    try {
        db::Query& ctes = *f.selecionarCTe();
        // Walks the dataset that selecionarCTe returns, so its current row is moved and, after a
        // full pass, stands at the end.
        for (ctes.First(); !ctes.Eof(); ctes.Next())
            InsereClausulaIn(kChaveAbastecimento, ctes.FieldByName(QStringLiteral("ID_CTE"))->Value());
    } catch (const std::exception&) {
        // The orders are read for what the key list holds.
    }
    db::Query& q = Q_CTE_Viagem_Abastecimento;
    // The rows depend on the key list and not on a parameter, so the query has to be closed and
    // opened again once the list is filled.
    q.Close();
    q.Open();
    // Tested before either output is chosen, so without orders the user gets the warning and
    // neither a print job nor a preview window.
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Não foi Encontrado Dados para a Impressão!"), ui::mtWarning, ui::mbOK);
        return;
    }
    report::PipelineRegistry pipelines;
    pipelines.add(std::make_unique<report::DatasetPipeline>(kAbastecimento, q));
    // Printing goes straight to the job under the report's name and leaves before the form's
    // buttons are touched.
    if (p_imprimir) {
        report::PrintJob job;
        job.title = m_abastecimento->name;
        report::print(m_abastecimento->run(pipelines), job);
        return;
    }
    f.habilitarBotoes(false, false);
    // Gives the buttons back on every way out, including an exception from the preview. It is
    // declared before the preview window, and locals are destroyed in reverse order, so the window
    // is gone before the buttons return.
    const core::ScopeExit reabilita([this] { f.habilitarBotoes(true, false); });
    TF_Preview preview(&f);
    preview.Execute(*m_abastecimento, pipelines);
}
