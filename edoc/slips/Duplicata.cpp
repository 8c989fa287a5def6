/*
 * Builds the SQL and the page layout of the trade duplicates; opening the query and printing are
 * left to the caller. The query is the union of two halves written by one function, and the page
 * is one drawing routine run twice with another offset and name suffix. The two sides meet only
 * through column names: each field named in the layout has to be an alias in the SELECT list, so a
 * renamed column must change in both places. The invoice numbers must be in NORVA.CLAUSULA_IN
 * before the query is opened.
 */
#include "edoc/slips/Duplicata.h"

#include <QStringList>

namespace duplicata {

namespace {

// The columns both sets give; the duplicate value differs.
QStringList conjunto(bool doPedido)
{
    // `doPedido` switches three things together: the duplicate's value, the same value in words,
    // and the join to the invoice. Value and words must use the same source, or the amount in
    // figures and the amount in words would disagree on the page.
    QStringList s;
    // Each item after << becomes one SQL line; literals with no << between them are a single item.
    // As an example, take an invoice of 1000 with two titles of 500: joined through the invoice,
    // each duplicate shows 500; joined through the order, each shows 1000. The order half also
    // demands that the relation have no invoice number, so one relation row can never appear in
    // both halves. Both halves list the same columns in the same order, which UNION needs.
    s << "SELECT E.RAZAO_SOCIAL EMPRESA, E.ENDERECO || ' ' || E.NUMERO ENDERECO_EMPRESA,"
      << "       E.BAIRRO BAIRRO_EMPRESA,"
      << "       E.CIDADE || '-' || E.UF || '             Fone ' || E.TELEFONE CIDADE_FONE_EMPRESA,"
      << "       'Insc. CNPJ: ' || E.CGC || '             Insc. Est.: ' || E.INSCRICAO_ESTADUAL "
         "CNPJ_INSC_EMPRESA,"
      << "       N.NOTA_SAIDA NUMERO_FATURA, N.VALOR_TOTAL VALOR_FATURA,"
      << "       T.NUMERO_TITULO NUMERO_DUPLICATA,"
      << (doPedido ? "       N.VALOR_TOTAL VALOR_DUPLICATA," : "       T.VALOR VALOR_DUPLICATA,")
      << "       T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.DESCONTO, T.DATA_DESCONTO,"
      << "       C.RAZAO_SOCIAL SACADO, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CIDADE, C.UF, C.CEP,"
      << "       NORVA.FORMATA_CNPJ(C.CGC_CPF) CNPJ, C.INSCRICAO_ESTADUAL,"
      << (doPedido ? "       '**' || NORVA.EXTENSO(N.VALOR_TOTAL) || '**' VALOR_EXTENSO,"
                   : "       '**' || NORVA.EXTENSO(T.VALOR) || '**' VALOR_EXTENSO,")
      << "       N.SEQUENCIAL_NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, E.LOGOTIPO,"
      << "       'Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima que "
         "pagarei à ' || E.RAZAO_SOCIAL || '., ou à sua ordem na praça e vencimento acima indicados.' "
         "MENSAGEM"
      << "  FROM NORVA_FIN.TITULO_RECEBER T, NORVA_FIN.ESPECIE_COBRANCA EC,"
      << "       NORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, NORVA_MAT.NOTA_SAIDA N,"
      << "       NORVA_FIN.CLIENTE C, NORVA_FIS.EMPRESA E"
      << " WHERE EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
      << "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      << (doPedido ? "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND R.SEQUENCIAL_NOTA_SAIDA IS NULL"
                   : "   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA")
      << "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE = 8)"
      << "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      << "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
      << "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM NORVA.EMPRESAS_PERMITIDAS)";
    return s;
}

// The pen for one copy of the form. Callers give positions as if each copy began at the top of the
// band, and the pen adds what sets the copies apart. The methods are const yet they add to the
// band, which is held by reference and must outlive the pen.
struct Copia {
    report::Band& band;
    double dy; // the second copy lies 140.2 mm below the first
    // Empty for the first copy and "_2" for the second, so that the elements of one copy do not
    // share names with those of the other.
    QString sufixo;

    // The one place where offset and suffix are applied, so everything drawn must pass through
    // here. A box at top 33.5 stays at 33.5 in the first copy and lands at 173.7 in the second.
    report::Element& add(report::ElementKind kind, const QString& nome, double left, double top, double width,
        double height) const
    {
        return band.add(kind, nome + sufixo, left, top + dy, width, height);
    }
    // A fixed text. The height is fixed at 4.5 mm whatever the font size; the element is returned
    // so that the caller can still change it.
    report::Element& rotulo(const QString& nome, const QString& texto, double left, double top, double width,
        double size = 10, bool bold = false, report::Alignment a = report::Alignment::Left) const
    {
        auto& e = add(report::ElementKind::Label, nome, left, top, width, 4.5);
        e.caption = texto;
        e.font.size = size;
        e.font.bold = bold;
        e.alignment = a;
        return e;
    }
    // A value from the pipeline, named after its field. An empty `formato` leaves the value
    // without a display format, as for texts and numbers that are not money.
    report::Element& campo(const QString& field, double left, double top, double width, double size = 10,
        bool bold = false, report::Alignment a = report::Alignment::Left, const QString& formato = {}) const
    {
        auto& e = add(report::ElementKind::DataText, QStringLiteral("ppDB") + field, left, top, width, 4.5);
        e.field = field;
        e.font.size = size;
        e.font.bold = bold;
        e.alignment = a;
        e.displayFormat = formato;
        return e;
    }
    void caixa(const QString& nome, double left, double top, double width, double height) const
    {
        add(report::ElementKind::Rectangle, nome, left, top, width, height);
    }
};

// Draws one whole copy in millimetres, measured from the copy's own top left corner. `via` is the
// only text that differs between the copies.
void copia(const Copia& c, const QString& via)
{
    using report::Alignment;
    using report::ElementKind;
    // Two sections divided by a semicolon: the first for positive amounts, the second putting a
    // minus sign before negative ones.
    const QString valor = QStringLiteral("#,0.00;-#,0.00");
    const QString data = QStringLiteral("dd/mm/yyyy");
    // The outer frame is as wide as the printable area: 210 mm of A4 less two margins of 6.35 mm
    // is 197.3 mm.
    c.caixa(QStringLiteral("ppShapeMoldura"), 0, 0, 197.3, 133.6);
    c.caixa(QStringLiteral("ppShapeLogo"), 1.6, 2.6, 53.0, 29.2);
    auto& logo = c.add(ElementKind::Image, QStringLiteral("ppDBLogotipo"), 2.1, 3.2, 51.9, 28.0);
    logo.field = QStringLiteral("LOGOTIPO");
    // The image is fitted to its box, which lies just inside the logo's frame, so a logo of
    // another size does not spill over the company block.
    logo.stretchImage = true;
    c.caixa(QStringLiteral("ppShapeEmpresa"), 60.9, 2.6, 130.9, 22.4);
    auto& empresa = c.campo(QStringLiteral("EMPRESA"), 61.4, 3.4, 129.9, 12, true, Alignment::Center);
    empresa.font.italic = true;
    // One top for each field of the loop below, taken in order through `i`; a field added there
    // needs its entry here.
    double topo[] = { 10.1, 15.1, 19.6 };
    int i = 0;
    for (const char* f : { "ENDERECO_EMPRESA", "CIDADE_FONE_EMPRESA", "CNPJ_INSC_EMPRESA" })
        c.campo(QString::fromLatin1(f), 61.4, topo[i++], 129.9, 10, false, Alignment::Center).font.italic
            = true;
    c.caixa(QStringLiteral("ppShapeEmissao"), 60.9, 26.4, 95.2, 5.8);
    c.rotulo(QStringLiteral("ppLblEmissao"), QStringLiteral("DATA DE EMISSÃO:"), 61.4, 27.0, 33.6, 10, true);
    c.campo(QStringLiteral("DATA_EMISSAO"), 96.3, 27.0, 59.3, 12, true, Alignment::Right, data);

    // The invoice and duplicate table, the due date and the bank-use box.
    c.caixa(QStringLiteral("ppShapeTabela"), 1.1, 33.5, 90.5, 18.0);
    // Zero width makes these vertical rules. They start at 38.9, below the two headings, and end
    // at 51.5, the bottom of the table's box (33.5 + 18.0). The one at 46.3 parts the invoice's
    // columns from the duplicate's.
    for (const double x : { 23.8, 46.3, 68.8 })
        c.add(ElementKind::Line, QStringLiteral("ppLineTabela%1").arg(x), x, 38.9, 0, 12.6);
    c.rotulo(QStringLiteral("ppLblFatura"), QStringLiteral("F A T U R A"), 14.3, 34.1, 30, 10, true);
    c.rotulo(QStringLiteral("ppLblDuplicata"), QStringLiteral("D U P L I C A T A"), 54.5, 34.1, 36, 10, true);
    c.caixa(QStringLiteral("ppShapeVencimento"), 91.6, 33.5, 38.6, 18.0);
    c.rotulo(QStringLiteral("ppLblVencimento"), QStringLiteral("VENCIMENTO"), 98.7, 35.5, 26, 10, true);
    c.caixa(QStringLiteral("ppShapeBanco"), 130.7, 33.5, 65.9, 18.0);
    c.rotulo(
        QStringLiteral("ppLblBanco"), QStringLiteral("Para uso da Instituição Financeira"), 136.3, 34.1, 58);
    // The four columns, left to right. From the second on, `left` is 0.5 mm past the rule before
    // it, as 24.3 after 23.8, so moving a rule means moving its column too.
    const struct {
        const char* rotulo;
        const char* campo;
        double left;
        bool dinheiro;
    } colunas[] = {
        { "Valor R$", "VALOR_FATURA", 1.6, true },
        { "Número", "NUMERO_FATURA", 24.3, false },
        { "Valor R$", "VALOR_DUPLICATA", 46.8, true },
        { "N° Ordem", "NUMERO_DUPLICATA", 69.3, false },
    };
    i = 0;
    for (const auto& k : colunas) {
        // The captions are read as UTF-8 because of their accents; the field names are plain
        // ASCII.
        c.rotulo(QStringLiteral("ppLblColuna%1").arg(++i), QString::fromUtf8(k.rotulo), k.left, 39.7, 22, 10,
            false, Alignment::Center);
        c.campo(QString::fromLatin1(k.campo), k.left, 45.8, 22, 10, false, Alignment::Center,
            k.dinheiro ? valor : QString());
    }
    c.campo(QStringLiteral("DATA_VENCIMENTO"), 92.1, 45.8, 37.6, 11, true, Alignment::Center, data);

    c.caixa(QStringLiteral("ppShapeDesconto"), 1.1, 52.9, 195.5, 5.6);
    c.rotulo(QStringLiteral("ppLblDesconto"), QStringLiteral("Desconto de "), 1.9, 53.7, 21);
    c.campo(QStringLiteral("DESCONTO"), 23.5, 53.7, 54, 10, false, Alignment::Left, valor);
    c.rotulo(QStringLiteral("ppLblAte"), QStringLiteral("até"), 78.3, 53.7, 5);
    c.campo(QStringLiteral("DATA_DESCONTO"), 83.6, 53.7, 30, 10, false, Alignment::Left, data);

    // The payer block: labels ending at 24.9 mm, values from 27.3 mm.
    c.caixa(QStringLiteral("ppShapeSacado"), 1.1, 59.2, 195.5, 24.6);
    // The rows of the payer block. CIDADE feeds two of them, the town and the place of payment.
    const struct {
        const char* rotulo;
        const char* campo;
        double top;
        double left;
    } sacado[] = {
        { "Nome Sacado:", "SACADO", 59.8, 27.3 },
        { "Endereço:", "ENDERECO", 64.6, 27.3 },
        { "Município:", "CIDADE", 69.3, 27.3 },
        { "Praça Pagto.:", "CIDADE", 74.1, 27.3 },
        { "Insc. CNPJ N°:", "CNPJ", 78.8, 27.3 },
    };
    i = 0;
    for (const auto& s : sacado) {
        ++i;
        c.rotulo(QStringLiteral("ppLblSacado%1").arg(i), QString::fromUtf8(s.rotulo), 1.6, s.top, 23.3, 10,
            false, Alignment::Right);
        // Added directly and named by row number, since campo names an element after its field and
        // would give both CIDADE rows the same name.
        auto& v = c.add(ElementKind::DataText, QStringLiteral("ppDBSacado%1").arg(i), s.left, s.top, 95, 4.5);
        v.field = QString::fromLatin1(s.campo);
        v.font.bold = true;
        // A rule under each row but the last, whose lower edge is the box itself. The first falls
        // at 64.5, just above the second row at 64.6.
        if (i < 5)
            c.add(ElementKind::Line, QStringLiteral("ppLineSacado%1").arg(i), 1.1, s.top + 4.7, 195.5, 0);
    }
    // State and postal code share the town's line (69.3) and the state registration shares the
    // CNPJ's (78.8); these tops repeat those of the table above and must move with it.
    c.rotulo(QStringLiteral("ppLblEstado"), QStringLiteral("Estado:"), 110.0, 69.3, 16.2, 10, false,
        Alignment::Right);
    c.campo(QStringLiteral("UF"), 126.7, 69.3, 10, 10, true);
    c.rotulo(
        QStringLiteral("ppLblCep"), QStringLiteral("Cep:"), 150.0, 69.3, 10.6, 10, false, Alignment::Right);
    c.campo(QStringLiteral("CEP"), 161.1, 69.3, 34, 10, true);
    c.rotulo(QStringLiteral("ppLblInscricao"), QStringLiteral("Inscr. Est. N°:"), 100.0, 78.8, 26.5, 10,
        false, Alignment::Right);
    c.campo(QStringLiteral("INSCRICAO_ESTADUAL"), 127.0, 78.8, 68, 10, true);

    c.caixa(QStringLiteral("ppShapeExtenso"), 1.1, 84.6, 195.5, 11.0);
    c.rotulo(QStringLiteral("ppLblValorPor"), QStringLiteral("VALOR POR"), 6.6, 85.2, 25, 10, true);
    c.rotulo(QStringLiteral("ppLblExtenso"), QStringLiteral("EXTENSO"), 6.6, 90.0, 25, 10, true);
    c.campo(QStringLiteral("VALOR_EXTENSO"), 36.5, 86.0, 157.7, 10, false, Alignment::Center);

    // A memo with word wrap, because the acceptance sentence includes the company's name and is
    // too long for one line.
    auto& mensagem = c.add(ElementKind::FieldMemo, QStringLiteral("ppDBMensagem"), 1.6, 97.1, 193.9, 9.0);
    mensagem.field = QStringLiteral("MENSAGEM");
    mensagem.wordWrap = true;
    // Blanks for the client to fill in by hand; no field is behind them.
    c.rotulo(QStringLiteral("ppLblDataAceite"), QStringLiteral("Em ______/_______/_______"), 4.0, 109.3, 46.6,
        10, false, Alignment::Center);
    c.rotulo(QStringLiteral("ppLblDataAceite2"), QStringLiteral("Data do Aceite"), 4.0, 113.5, 46.6, 8, false,
        Alignment::Center);
    c.add(ElementKind::Line, QStringLiteral("ppLineAceite"), 110.1, 113.0, 75.9, 0);
    c.rotulo(QStringLiteral("ppLblAssinaturaSacado"), QStringLiteral("Assinatura do Sacado"), 110.1, 113.5,
        75.9, 8, false, Alignment::Center);
    c.campo(QStringLiteral("EMPRESA"), 2.1, 118.8, 193.1, 12, true, Alignment::Center);
    c.add(ElementKind::Line, QStringLiteral("ppLineEmitente"), 27.3, 129.4, 140.2, 0);
    c.rotulo(QStringLiteral("ppLblAssinaturaEmitente"), QStringLiteral("Assinatura do emitente"), 27.3, 129.9,
        140.2, 8, false, Alignment::Center);
    c.rotulo(QStringLiteral("ppLblVia"), via, 190.2, 130.4, 5.8, 6, true);
}

} // namespace

void montaConsulta(db::Query& query)
{
    // The halves are joined as lists of lines, so UNION and ORDER BY are simply further lines of
    // the same text.
    QStringList s = conjunto(false);
    s << " UNION ";
    s << conjunto(true);
    // Sorts the whole union, not just its second half, and so names the result's columns by their
    // aliases. The pages come out by client, then invoice, then due date.
    s << " ORDER BY SACADO, NUMERO_FATURA, DATA_VENCIMENTO";
    // Only sets the text; the statement has no parameters, and its selection comes from the two
    // tables it reads.
    query.SQL().SetText(s.join(u'\n'));
}

void montaRelatorio(report::Report& relatorio, const QString& pipeline)
{
    relatorio.page.paper = report::PaperSize::A4;
    // The layout counts on this margin: a wider one would leave less than the 197.3 mm that the
    // copies take.
    relatorio.page.marginLeft = relatorio.page.marginTop = relatorio.page.marginRight
        = relatorio.page.marginBottom = 6.35;
    relatorio.pipelineName = pipeline;
    // With no title selected nothing is printed, rather than a form with empty fields.
    relatorio.printIfEmpty = false;
    // The height decides that each title gets its own page: A4 less the margins leaves 284.3 mm,
    // enough for one band of 278.9 but not for two.
    auto& banda = relatorio.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 278.9);
    copia({ banda, 0, QString() }, QStringLiteral("1ª Via"));
    // The second copy starts 6.6 mm below the first one's frame and ends at 273.8 mm (140.2 +
    // 133.6), still inside the band.
    copia({ banda, 140.2, QStringLiteral("_2") }, QStringLiteral("2ª Via"));
}

} // namespace duplicata
