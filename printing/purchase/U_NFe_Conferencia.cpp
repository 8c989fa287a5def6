// The conference print of the NF-e generation: the registry rows of the notes just handled, one note
// a page group, for the user to check before issuing.

#include <memory>

#include "frame/U_NORVA.h"
#include "framework/U_Preview.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/DatasetPipeline.h"
#include "printing/purchase/U_NFe.h"

namespace {

// These names join two sides: montaRelatorio registers each query's pipeline under one, and the
// report whose pipelineName is the same reads its rows there. Both sides use the constants, so
// they stay in step.
constexpr QLatin1StringView kPipelineNotas("ppRelatorio");
constexpr QLatin1StringView kPipelineItens("ppRelatorioItens");
constexpr QLatin1StringView kPipelineFatura("ppRelatorioFatura");

// Adds a fixed text whose height is half its font size: the default 6 gives 3 and a title's 8
// gives 4. linhaDeCaixas counts on that 3 when it places the value.
report::Element& rotulo(report::Band& banda, const QString& nome, const QString& texto, double esquerda,
    double topo, double largura, double tamanho = 6, bool negrito = false)
{
    report::Element& e = banda.add(report::ElementKind::Label, nome, esquerda, topo, largura, tamanho * 0.5);
    e.caption = texto;
    e.font.size = tamanho;
    e.font.bold = negrito;
    return e;
}

// Adds a value read from a column of the report's own pipeline, 4 high in size 8. Callers adjust
// the font or the format through the reference returned.
report::Element& campo(report::Band& banda, const QString& nome, const QString& coluna, double esquerda,
    double topo, double largura, report::Alignment alinhamento = report::Alignment::Left)
{
    report::Element& e = banda.add(report::ElementKind::DataText, nome, esquerda, topo, largura, 4);
    e.field = coluna;
    e.font.size = 8;
    e.alignment = alinhamento;
    return e;
}

// Amounts and weights in the form's separators (the registry may hold numbers or their texts).
QString formatoValor(const QString& coluna)
{
    // The column's name alone decides the format: PESO_BRUTO gets three decimals, VALOR_ICMS two.
    if (coluna.startsWith(u"PESO_"))
        return QStringLiteral(",0.000");
    // The VALOR_ prefix also takes in VALOR_UNITARIO_NUMERICO, so montaItens has to set that
    // column's four decimals itself.
    if (coluna.startsWith(u"VALOR_") || coluna.startsWith(u"BASE_CALCULO") || coluna == u"TOTAL_PRODUTOS"
        || coluna == u"DESPESAS_ACESSORIAS" || coluna == u"TOTAL_ITEM" || coluna == u"VDUP")
        return QStringLiteral(",0.00");
    // Other columns, such as QUANTIDADE and the ALIQUOTA ones, get an empty format.
    return {};
}

// A captioned box of the form: its caption small above the value.
struct Caixa {
    const char* legenda; // empty: the value alone
    const char* coluna; // empty: the caption alone
    double esquerda;
    double largura;
};

// Lays a row of boxes with its top at topo. The caption takes 3 and the value 4, so a row needs 7;
// montaGrupo sets the rows of a section 8 apart.
void linhaDeCaixas(report::Band& banda, double topo, std::initializer_list<Caixa> caixas)
{
    for (const Caixa& caixa : caixas) {
        const QString coluna = QString::fromLatin1(caixa.coluna);
        const QString legenda = QString::fromUtf8(caixa.legenda);
        // The row's top goes into the element names, which tells apart a column printed twice:
        // NUMERO_DOCUMENTO in the row at 88 is ppDBNUMERO_DOCUMENTO_88, the one in the page header
        // has no suffix.
        const QString sufixo = u'_' + QString::number(topo);
        // A box without a column names its label after the caption less its spaces: CODIGO ANTT in
        // the row at 72 gives ppLabel_CODIGOANTT_72.
        if (!legenda.isEmpty())
            rotulo(banda,
                QStringLiteral("ppLabel_") + (coluna.isEmpty() ? QString(legenda).remove(u' ') : coluna)
                    + sufixo,
                legenda, caixa.esquerda, topo, caixa.largura);
        if (coluna.isEmpty())
            continue;
        // The value sits 3 below the top even when the caption is empty, so that the values of a
        // row stay level.
        report::Element& valor = campo(
            banda, QStringLiteral("ppDB") + coluna + sufixo, coluna, caixa.esquerda, topo + 3, caixa.largura);
        valor.displayFormat = formatoValor(coluna);
    }
}

// A section heading in bold 8; the box rows of its section start 5 below it.
void titulo(report::Band& banda, const QString& nome, const QString& texto, double topo)
{
    rotulo(banda, nome, texto, 0, topo, 120, 8, true);
}

} // namespace

// Called once, by the constructor. It sets the statements, registers the pipelines and adds the
// bands, but opens no query: the beforePrint handlers do that when the report runs.
void TF_NFe::montaRelatorio()
{
    Q_Relatorio.SetName(QStringLiteral("Q_Relatorio"));
    // Derived columns stand beside N.* under names of their own. Document type 0 prints as 2 and
    // any other as 1; freight 0 and 1 print as 1 and 2, and other values come out null. HORA_SAIDA
    // is the database's time when the query opens. The ordering keeps a note's rows together,
    // which the group on ID_NOTA_FISCAL needs.
    Q_Relatorio.SQL().Assign({
        QStringLiteral("SELECT /*PRG #8110*/ N.*,"),
        QStringLiteral("       DECODE(N.TIPO_DOCUMENTO, 0, 2, 1) TIPO_NOTA,"),
        QStringLiteral("       TO_CHAR(N.ID_NOTA_FISCAL, 'FM00000000') NOTA_SAIDA,"),
        QStringLiteral("       'FONE: '||N.FONE_EMIT FONE_EMITENTE,"),
        QStringLiteral("       NORVA.FORMATA_CNPJ(N.CNPJ_EMIT) CNPJ_EMITENTE,"),
        QStringLiteral("       NORVA.FORMATA_CNPJ(N.CPF_CNPJ_TRANS) CPF_CNPJ_TRANSPORTADORA,"),
        QStringLiteral("       NORVA.FORMATA_CNPJ(N.CNPJ_CPF_DEST) CNPJ_CPF_DESTINATARIO,"),
        QStringLiteral("       N.CEP_EMIT||' '||N.MUNICIPIO_EMIT||' '||N.UF_EMIT ENDERECO_MUNICIPIO,"),
        QStringLiteral(
            "       N.LOGRADOURO_EMIT||' '||N.NUMERO_EMIT||'  '||N.BAIRRO_EMIT ENDERECO_REMETENTE,"),
        QStringLiteral("       N.LOGRADOURO_DEST||','||N.NUMERO_DEST ENDERECO_DESTINATARIO,"),
        QStringLiteral("       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,"),
        QStringLiteral(
            "       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 2, 'OUTROS') "
            "DESCRICAO_FATURAMENTO,"),
        QStringLiteral("       TO_DATE(N.DATA_EMISSAO, 'YYYY-MM-DD') DATA_EMISSAO_NOTA,"),
        QStringLiteral("       TO_DATE(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') DATA_SAIDA_ENTRADA_NOTA,"),
        QStringLiteral("       DECODE(N.MODALIDADE_FRETE, 0, 1, 1, 2) MODALIDADE_FRETES"),
        QStringLiteral("  FROM NORVA_NFE.VW_NFE2 N"),
        QStringLiteral(" where n.id_nota IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 2)"),
        QStringLiteral(" ORDER BY N.ID_NOTA_FISCAL"),
    });
    Q_RelatorioItens.SetName(QStringLiteral("Q_RelatorioItens"));
    // The replacement turns a unit price of 1.5 into 1,5. to_number has no format here, so it
    // reads that only in a session whose decimal character is the comma.
    Q_RelatorioItens.SQL().Assign({
        QStringLiteral("select i.* "),
        QStringLiteral(",to_number(REPLACE(i.valor_unitario,'.',',')) valor_unitario_numerico"),
        QStringLiteral("  from norva_nfe.vw_item_nfe2 i"),
        QStringLiteral(" where  i.id_nota_fiscal = :nota"),
    });
    Q_RelatorioFatura.SetName(QStringLiteral("Q_RelatorioFatura"));
    // DVENC is turned from YYYY-MM-DD text into a date, under another name because F.* already
    // brings DVENC.
    Q_RelatorioFatura.SQL().Assign({
        QStringLiteral("select F.*,"),
        QStringLiteral("       TO_DATE(F.DVENC,'YYYY-MM-DD') DATA_VENCIMENTO "),
        QStringLiteral(" from norva_nfe.vw_fatura2 f"),
        QStringLiteral(" where F.ID_NOTA_FISCAL = :nota"),
    });
    // Both detail queries pick their note through :nota. The type is set here once; the values
    // come from the band handlers.
    for (db::Query* q : { &Q_RelatorioItens, &Q_RelatorioFatura })
        q->ParamByName(QStringLiteral("nota"))->SetDataType(db::ParamType::Float);
    // The pipelines are made over the form's own queries. m_pipelines is declared after them in
    // the class, so it is destroyed first.
    m_pipelines.add(std::make_unique<report::DatasetPipeline>(kPipelineNotas, Q_Relatorio));
    m_pipelines.add(std::make_unique<report::DatasetPipeline>(kPipelineItens, Q_RelatorioItens));
    m_pipelines.add(std::make_unique<report::DatasetPipeline>(kPipelineFatura, Q_RelatorioFatura));

    Relatorio.pipelineName = kPipelineNotas;
    Relatorio.page.paper = report::PaperSize::A4;
    Relatorio.page.orientation = report::Orientation::Portrait;
    // A4 is 210 mm wide and the two side margins take 12.7, which leaves 197.3; the widest rows
    // end at 197.
    Relatorio.page.marginLeft = Relatorio.page.marginTop = Relatorio.page.marginRight
        = Relatorio.page.marginBottom = 6.35;
    Relatorio.beforePrint = [this](report::Report& r) { RelatorioBeforePrint(r); };
    montaCabecalhoPagina();
    montaGrupo();
    montaItens();
}

// The fields here read the main query, since Relatorio uses kPipelineNotas, and so show the issuer
// and number of the note being printed.
void TF_NFe::montaCabecalhoPagina()
{
    report::Band& c = Relatorio.addBand(report::BandKind::PageHeader, QStringLiteral("ppHeaderBand1"), 28);
    // Kept in a member because the picture arrives later: ImprimeConferencia loads it at the first
    // print.
    ppImage2 = &c.add(report::ElementKind::Image, QStringLiteral("ppImage2"), 0, 0, 30, 22);
    ppImage2->stretchImage = true;
    campo(c, QStringLiteral("ppDBFANTASIA_EMIT"), QStringLiteral("FANTASIA_EMIT"), 32, 1, 100).font.bold
        = true;
    campo(c, QStringLiteral("ppDBENDERECO_REMETENTE"), QStringLiteral("ENDERECO_REMETENTE"), 32, 6, 100);
    campo(c, QStringLiteral("ppDBMUNICIPIO_EMIT"), QStringLiteral("MUNICIPIO_EMIT"), 32, 11, 100);
    campo(c, QStringLiteral("ppDBFONE_EMITENTE"), QStringLiteral("FONE_EMITENTE"), 32, 16, 100);
    // These two labels explain the digit of TIPO_NOTA printed beside them, which the main query
    // works out as 1 or 2.
    rotulo(c, QStringLiteral("ppLabelSaida"), QStringLiteral("Saída: 1"), 140, 1, 20, 8);
    rotulo(c, QStringLiteral("ppLabelEntrada"), QStringLiteral("Entrada: 2"), 140, 6, 20, 8);
    campo(c, QStringLiteral("ppDBTIPO_NOTA"), QStringLiteral("TIPO_NOTA"), 162, 3, 8);
    rotulo(c, QStringLiteral("ppLabelNumero"), QStringLiteral("No."), 140, 12, 10, 8, true);
    campo(c, QStringLiteral("ppDBNUMERO_DOCUMENTO"), QStringLiteral("NUMERO_DOCUMENTO"), 150, 12, 47);
    rotulo(c, QStringLiteral("ppLabelSerie"), QStringLiteral("Série:"), 140, 17, 10, 8, true);
    campo(c, QStringLiteral("ppDBSERIE"), QStringLiteral("SERIE"), 150, 17, 47);
}

void TF_NFe::montaGrupo()
{
    // A change of ID_NOTA_FISCAL ends one note with the group's footer and starts the next with
    // its header.
    report::Group& grupo = Relatorio.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("ID_NOTA_FISCAL"),
        QStringLiteral("ppGroupHeaderBand2"), QStringLiteral("ppGroupFooterBand2"));
    // A new page for each note keeps the page header, which shows a single note's data, true for
    // what is below it.
    grupo.newPage = true;
    report::Band& g = grupo.header();
    // The last row starts at 88 and ends at 95. A row added below it needs a taller band.
    g.height = 97;
    g.beforePrint = [this](report::Band& b) { ppGroupHeaderBand2BeforePrint(b); };
    titulo(g, QStringLiteral("ppLabelDestinatario"), QStringLiteral("Destinatário/Remetente"), 0);
    linhaDeCaixas(g, 5,
        { { "NOME/RAZÂO SOCIAL", "NOME_DEST", 0, 110 }, { "CNPJ/CPF", "CNPJ_CPF_DESTINATARIO", 112, 45 },
            { "DATA DA EMISSÂO", "DATA_EMISSAO_NOTA", 159, 38 } });
    linhaDeCaixas(g, 13,
        { { "ENDEREÇO", "ENDERECO_DESTINATARIO", 0, 80 }, { "BAIRRO/ DISTRITO", "BAIRRO_DEST", 82, 50 },
            { "CEP", "CEP_DEST", 134, 23 },
            { "DATA DE SAÍDA/ENTRADA", "DATA_SAIDA_ENTRADA_NOTA", 159, 38 } });
    linhaDeCaixas(g, 21,
        { { "MINICIPIO", "MUNICIPIO_DEST", 0, 70 }, { "FONE/FAX", "TELEFONE_DEST", 72, 35 },
            { "UF", "UF_DEST", 109, 10 }, { "INSCRIÇÃO ESTADUAL", "INSCRICAO_ESTADUAL_DEST", 121, 36 },
            { "HORA DE SAÍDA", "HORA_SAIDA", 159, 38 } });
    linhaDeCaixas(g, 29,
        { { "", "DESCRICAO_FATURAMENTO", 0, 80 },
            { "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", "IEST", 82, 75 } });

    // The invoices are a report inside the header, with their own pipeline. The planned space ends
    // at 45, just above the next heading at 46; stretch lets it grow when a note has more invoices
    // than fit.
    report::Element& fatura
        = g.add(report::ElementKind::SubReport, QStringLiteral("ppSubReportFatura"), 0, 37, 120, 8);
    fatura.stretch = true;
    report::Report& f = *fatura.subReport();
    f.pipelineName = kPipelineFatura;
    report::Band& ft = f.addBand(report::BandKind::Title, QStringLiteral("ppTitleBandFatura"), 8);
    titulo(ft, QStringLiteral("ppLabelFatura"), QStringLiteral("Fatura"), 0);
    rotulo(ft, QStringLiteral("ppLabelFaturaNumero"), QStringLiteral("Fatura"), 0, 4.5, 30);
    rotulo(ft, QStringLiteral("ppLabelFaturaVencimento"), QStringLiteral("Data Vencimento"), 32, 4.5, 30);
    rotulo(ft, QStringLiteral("ppLabelFaturaValor"), QStringLiteral("Valor"), 64, 4.5, 30);
    // One line of 4 per invoice; its values share the left edges 0, 32 and 64 with the captions
    // above.
    report::Band& fd = f.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBandFatura"), 4);
    campo(fd, QStringLiteral("ppDBNDUP"), QStringLiteral("NDUP"), 0, 0, 30);
    campo(fd, QStringLiteral("ppDBDATA_VENCIMENTO"), QStringLiteral("DATA_VENCIMENTO"), 32, 0, 30);
    campo(fd, QStringLiteral("ppDBVDUP"), QStringLiteral("VDUP"), 64, 0, 30, report::Alignment::Right)
        .displayFormat
        = formatoValor(QStringLiteral("VDUP"));

    titulo(g, QStringLiteral("ppLabelCalculo"), QStringLiteral("Cálculo do Imposto"), 46);
    linhaDeCaixas(g, 51,
        { { "BASE DE CALCULO ICMS", "BASE_CALCULO_ICMS", 0, 38 }, { "VALOR DO ICMS", "VALOR_ICMS", 40, 38 },
            { "BASE DE CALCULO DE ICMS SUBSTITUIÇÂO", "BASE_CALCULO_ICMS_ST", 80, 40 },
            { "VALOR DO ICMS SUBSTITUIÇÂO", "VALOR_ICMS_ST", 122, 36 },
            { "VALOR TOTAL DOS PRODUTOS", "TOTAL_PRODUTOS", 160, 37 } });
    linhaDeCaixas(g, 59,
        { { "VALOR DO FRETE", "VALOR_FRETE", 0, 30 }, { "VALOR DO SEGURO", "VALOR_SEGURO", 32, 30 },
            { "DESCONTO", "VALOR_DESCONTO", 64, 30 },
            { "OUTRAS DESPESAS ACESSORIAS", "DESPESAS_ACESSORIAS", 96, 36 },
            { "VALOR IPI", "VALOR_IPI", 134, 24 }, { "VALOR TOTAL DA NOTA", "VALOR_TOTAL", 160, 37 } });
    titulo(g, QStringLiteral("ppLabelTransportador"), QStringLiteral("Transportador / Volumes Transportados"),
        67);
    linhaDeCaixas(g, 72,
        { { "RAZÂO SOCIAL", "XNOME_TRANS", 0, 70 }, { "FRETE POR CONTA", "MODALIDADE_FRETES", 72, 30 },
            { "CODIGO ANTT", "", 104, 22 }, { "PLACA DO VEICULO", "PLACA", 128, 25 },
            { "UF", "UF_PLACA", 155, 8 }, { "CNPJ / CPF", "CPF_CNPJ_TRANSPORTADORA", 165, 32 } });
    // The key to the freight digit printed in the box at 72, after the query has moved codes 0 and
    // 1 to 1 and 2.
    rotulo(g, QStringLiteral("ppLabelEmitente"), QStringLiteral("1-Emitente"), 80, 74.5, 22);
    rotulo(g, QStringLiteral("ppLabelDestinatarioFrete"), QStringLiteral("2-Destinatario"), 80, 77.5, 22);
    linhaDeCaixas(g, 80,
        { { "ENDEREÇO", "XENDER_TRANS", 0, 70 }, { "", "XMUN_TRANS", 72, 50 }, { "UF", "UF", 124, 8 },
            { "INSCRIÇÂO ESTADUAL", "IE_TRANS", 134, 40 } });
    linhaDeCaixas(g, 88,
        { { "QUANTIDADE", "QUANTIDADE_VOLUMES", 0, 25 }, { "ESPECIE", "ESPECIE_VOLUMES", 27, 35 },
            { "MARCA", "MARCA", 64, 35 }, { "NUMERAÇÂO", "NUMERO_DOCUMENTO", 101, 30 },
            { "PESO BRUTO", "PESO_BRUTO", 133, 30 }, { "PESO LIQUIDO", "PESO_LIQUIDO", 165, 32 } });

    // The additional data goes in the group's footer so that it follows the note's items.
    report::Band& r = grupo.footer();
    r.height = 20;
    titulo(r, QStringLiteral("ppLabelDadosAdicionais"), QStringLiteral("Dados Adicionais"), 1);
    rotulo(r, QStringLiteral("ppLabelInformacoes"), QStringLiteral("INFORMAÇÔES COMPLEMENTARES"), 0, 6, 120);
    rotulo(r, QStringLiteral("ppLabelFisco"), QStringLiteral("RESERVADO AO FISCO"), 122, 6, 75);
    // Each memo stands under its caption and takes its edge and width. They end at 19 in a band of
    // 20, and wrapping with stretch makes room for longer text.
    for (const auto& [nome, coluna, esquerda, largura] :
        { std::tuple { "ppDBMemoInformacoes", "INFORMACOES_COMPLEMENTARES", 0.0, 120.0 },
            std::tuple { "ppDBMemoFisco", "INFORMACOES_ADICIONAIS_FISCO", 122.0, 75.0 } }) {
        report::Element& m
            = r.add(report::ElementKind::FieldMemo, QString::fromLatin1(nome), esquerda, 9, largura, 10);
        m.field = QString::fromLatin1(coluna);
        m.font.size = 7;
        m.wordWrap = true;
        m.stretch = true;
    }
}

void TF_NFe::montaItens()
{
    // The main detail band holds only the table of items, a nested report. Its handler opens the
    // items before the band prints, so they belong to the note of the current row.
    report::Band& d = Relatorio.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand2"), 10);
    d.beforePrint = [this](report::Band& b) { ppDetailBand2BeforePrint(b); };
    report::Element& sub
        = d.add(report::ElementKind::SubReport, QStringLiteral("ppSubReportItens"), 0, 0, 197, 10);
    sub.stretch = true;
    report::Report& itens = *sub.subReport();
    itens.pipelineName = kPipelineItens;
    report::Band& t = itens.addBand(report::BandKind::Title, QStringLiteral("ppTitleBandItens"), 11);
    titulo(t, QStringLiteral("ppLabelProdutos"), QStringLiteral("Dados do Produto/Serviço"), 0);
    // One entry describes a heading and the value under it, so both keep the same left edge and
    // width. numero only aligns the value to the right; the format comes from the column's name.
    struct Coluna {
        const char* cabeca;
        const char* cabeca2;
        const char* campo;
        double esquerda;
        double largura;
        bool numero;
    };
    // The last column starts at 190 and is 7 wide, which fills the width of 197. Widening a column
    // means moving those to its right.
    const Coluna colunas[] = {
        { "Cod. Prod.", "", "CODIGO_PRODUTO", 0, 13, false },
        { "Descriçao do Produto/Serviço", "", "DESCRICAO", 14, 44, false },
        { "NCM/SH", "", "NCM", 59, 13, false },
        { "CST", "", "CST_ICMS", 73, 6, false },
        { "CFOP", "", "CFOP", 80, 8, false },
        { "Unid.", "", "UNIDADE_MEDIDA", 89, 8, false },
        { "Qtd.", "", "QUANTIDADE", 98, 14, true },
        { "Vlr. Unit.", "", "VALOR_UNITARIO_NUMERICO", 113, 15, true },
        { "Vlr. Total", "", "TOTAL_ITEM", 129, 14, true },
        { "BC. ICMS", "", "BASE_CALCULO_ICMS", 144, 13, true },
        { "Vlr. ICMS", "", "VALOR_ICMS", 158, 11, true },
        { "Vlr. IPI", "", "VALOR_IPI", 170, 10, true },
        { "Aliq.", "ICMS", "ALIQUOTA_ICMS", 181, 8, true },
        { "Aliq.", "IPI", "ALIQUOTA_IPI", 190, 7, true },
    };
    // The headings go in the title band, ahead of the items, and the values in this one, which
    // repeats for each item.
    report::Band& linha = itens.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBandItens"), 4);
    for (const Coluna& c : colunas) {
        const QString coluna = QString::fromLatin1(c.campo);
        rotulo(t, QStringLiteral("ppLabel") + coluna, QString::fromUtf8(c.cabeca), c.esquerda, 5, c.largura);
        // Only the two rate columns have a second heading line, Aliq. above ICMS or IPI. It starts
        // at 8 and is 3 high, so it ends exactly at the title band's 11.
        if (*c.cabeca2)
            rotulo(t, QStringLiteral("ppLabel2") + coluna, QString::fromUtf8(c.cabeca2), c.esquerda, 8,
                c.largura);
        // A description can be longer than its width of 44, so it is a memo that wraps and grows.
        // The continue skips the one-line field that the other columns get.
        if (coluna == u"DESCRICAO") {
            report::Element& m = linha.add(report::ElementKind::FieldMemo,
                QStringLiteral("ppDBMemoDESCRICAO"), c.esquerda, 0, c.largura, 4);
            m.field = coluna;
            m.font.size = 7;
            m.wordWrap = true;
            m.stretch = true;
            continue;
        }
        report::Element& e = campo(linha, QStringLiteral("ppDB") + coluna, coluna, c.esquerda, 0, c.largura,
            c.numero ? report::Alignment::Right : report::Alignment::Left);
        e.font.size = 7;
        // The unit price needs its own case: by its VALOR_ prefix formatoValor would give it two
        // decimals instead of four.
        e.displayFormat
            = coluna == u"VALOR_UNITARIO_NUMERICO" ? QStringLiteral("#,####0.0000") : formatoValor(coluna);
    }
}

// Reopening at the start of a run picks up the notes that are under key 2 at that moment, so
// gerarNFe must not clear the key before the print.
void TF_NFe::RelatorioBeforePrint(report::Report&)
{
    Q_Relatorio.Close();
    Q_Relatorio.Open();
}

// Runs before the group header prints, so that the invoice report inside it finds the rows of the
// note Q_Relatorio is on. Without the reopening it would still hold the previous note's invoices.
void TF_NFe::ppGroupHeaderBand2BeforePrint(report::Band&)
{
    Q_RelatorioFatura.Close();
    Q_RelatorioFatura.ParamByName(QStringLiteral("nota"))
        ->SetAsFloat(Q_Relatorio.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_RelatorioFatura.Open();
}

// The same link for the items, made at the detail band because that is where their nested report
// stands.
void TF_NFe::ppDetailBand2BeforePrint(report::Band&)
{
    Q_RelatorioItens.Close();
    Q_RelatorioItens.ParamByName(QStringLiteral("nota"))
        ->SetAsFloat(Q_Relatorio.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    Q_RelatorioItens.Open();
}

// Uses the layout and handlers of the preview, so it too needs the notes under key 2. It does not
// load the logo itself.
report::Document TF_NFe::Conferencia()
{
    return Relatorio.run(m_pipelines);
}

bool TF_NFe::ImprimeConferencia()
{
    // The logo is read once for the form, however often the conference print runs.
    if (ppImage2->visible && ppImage2->tag == 0) {
        // Marked before the logo is fetched, so a fetch that fails is not tried again by this
        // form.
        ppImage2->tag = 1;
        ppImage2->picture = RetornaLogotipoEmpresa();
    }
    TF_Preview preview(this);
    preview.Execute(Relatorio, m_pipelines);
    // The main query opened by the run tells whether a note was found. Active covers the case in
    // which the report did not run and the query was not opened.
    return Q_Relatorio.Active() && !Q_Relatorio.IsEmpty();
}
