// The receipt layouts A (one receipt per title with its additions and deductions), D (one receipt
// per supplier with every payment of the day) and F (with the forms of payment), and the queries
// only they read.

#include "frame/U_NORVA.h"
#include "payables/titles/ElementosRecibo.h"
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"
#include "payables/titles/ValoresTituloLidos.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/dotmatrix/Extenso.h"
#include "platform/report/DatasetPipeline.h"

namespace {

using recibos::campo;
using recibos::rotulo;

// Fields and reports find their data by these names. kLayoutA is the one registered in this unit,
// so the name given to the pipeline and the names used by the fields must stay the same text.
constexpr auto kRecibo = "ppDBRecibo";
constexpr auto kPagamento = "ppDBPagamento";
constexpr auto kEmpresa = "ppDBEmpresa";
constexpr auto kFirma = "ppDBFirma";
constexpr auto kLayoutA = "ppDBRecibo_layoutA";
// Pitch of the two copies of layout F. Each copy's band is one unit shorter, so two of them take 2
// x 139 = 278 of the 281 mm that an A4 page leaves between its 8 mm margins.
constexpr double kSegundaVia = 140;

constexpr auto kQuitacao = "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                           "quitação, nada mais tendo a receber.";

// The clause names the alias T, so a query that uses it has to join NORVA_FIN.TITULO_PAGAR as T,
// even when its columns come from another table or view. It starts without AND, which the caller
// supplies.
constexpr QLatin1StringView kSelecionados(
    "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)");

// The element is returned by reference so that callers can go on adjusting it: layout D turns on
// stretching, layout F lowers the font to 8, and the events find the memo again by its name to
// fill it.
report::Element& memo(report::Band& b, const QString& nome, double x, double y, double w, double h)
{
    auto& e = b.add(report::ElementKind::Memo, nome, x, y, w, h);
    e.wordWrap = true;
    e.font.size = 9;
    return e;
}

// Spells an amount in words for the memo beside or below the figures. The words come from the same
// double as the figures in layout D, so both must be refreshed together when the supplier changes.
QString entreParenteses(double valor)
{
    return QStringLiteral("(") + dotmatrix::valorPorExtenso(valor) + QStringLiteral(")");
}

// For amounts written into a label's caption, which is plain text. It uses the same mask as the
// displayFormat of layout A's fields, so 1234.5 gets a thousands separator and two decimals in
// both.
QString comDuasCasas(double valor)
{
    return text::Decimal::fromDouble(valor).format(QStringLiteral(",0.00"));
}

// The company block of a receipt from `y` down: caption and value, one line each.
void blocoEmpresa(report::Band& banda, const QString& sufixo, double y, bool formatado)
{
    // The flag picks the caption and columns for the state registration and the CNPJ: layout F
    // asks for the formatted columns, layout D for the raw ones. The array can't be constant at
    // compile time because of it.
    const std::tuple<const char*, const char*> linhas[]
        = { { "Empresa", "RAZAO_SOCIAL" }, { "Filial", "Filial" }, { "Endereço", "Endereço" },
              { formatado ? "Inscrição Estadual" : "Inscr. Est.",
                  formatado ? "INSCRICAO_ESTADUAL_FORMATADO" : "INSCRICAO_ESTADUAL" },
              { "CNPJ", formatado ? "CGC_FORMATADO" : "CGC" }, { "Fone/Fax", "FAX" } };
    int i = 1;
    for (const auto& [caption, field] : linhas) {
        // The suffix keeps element names unique when a report holds the block twice. In layout F
        // the second copy's third line is ppDBEmpresa3_2; layout D passes an empty suffix and gets
        // ppDBEmpresa3.
        const QString n = QString::number(i) + sufixo;
        rotulo(
            banda, QStringLiteral("ppLabelEmpresa") + n, QString::fromUtf8(caption), 0, y + 5 * (i - 1), 30);
        // Six lines with a pitch of 5 span 25 units: started at 18 in layout F, the last is at 43,
        // clear of the declaration at 49. Another line in the table would need the text below to
        // move down.
        campo(banda, QStringLiteral("ppDBEmpresa") + n, kEmpresa, field, 31, y + 5 * (i - 1), 100);
        ++i;
    }
}

// The supplier's signature block from `y` down.
void blocoFornecedor(report::Band& banda, const QString& sufixo, double y)
{
    // These columns are read from the receipt rows, not from a supplier query, so the query behind
    // kRecibo has to keep supplying them under these aliases. With a pitch of 4.5, a block that
    // starts at 30 has its last line at 43.5.
    const std::tuple<const char*, const char*> linhas[] = { { "Nome", "RAZAO_SOCIAL_FORNECEDOR" },
        { "Endereço", "ENDERECO_FORNECEDOR" }, { "Cidade", "CIDADE_FORNECEDOR" }, { "CPF/CNPJ:", "CGC" } };
    int i = 1;
    for (const auto& [caption, field] : linhas) {
        const QString n = QString::number(i) + sufixo;
        rotulo(banda, QStringLiteral("ppLabelFornecedor") + n, QString::fromUtf8(caption), 0,
            y + 4.5 * (i - 1), 18);
        campo(banda, QStringLiteral("ppDBFornecedor") + n, kRecibo, field, 19, y + 4.5 * (i - 1), 88);
        ++i;
    }
}

} // namespace

// Setup for the three layouts: it sets the SQL, hooks the parameters, registers the pipeline and
// then builds the reports. It adds bands, groups and a pipeline instead of replacing them, so it
// belongs to the construction of the form and not to each printing.
void TF_Titulo_Pagar_DataPagamento::preparaLeiautesADF()
{
    // T is joined only for the selection clause. Columns such as ABATIMENTO, MULTA and
    // DATA_DESCONTO have no field on the page; the header event hands the whole row to
    // valoresTitulo for the additions and deductions. TRIM removes the blanks Oracle pads month
    // names with, giving "CURITIBA, 05 de Março de 2024".
    Q_Recibo_layoutA.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #4043*/ V.SEQUENCIAL_TITULO_PAGAR, V.NUMERO_TITULO, V.VALOR, V.VALOR_LIQUIDO,"),
        QStringLiteral(
            "       V.ABATIMENTO, V.MULTA, V.MORA_DIARIA, V.VALOR_JUROS, V.DESCONTO, V.DESC_TIPO_DESCONTO,"),
        QStringLiteral("       V.DESCONTO_DIARIO, V.TAXA_BOLETO, V.DATA_BAIXA, V.DATA_VENCIMENTO_ORIGINAL, "
                       "V.DATA_DESCONTO,"),
        QStringLiteral("       'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,"),
        QStringLiteral("       UPPER(E.CIDADE) || ', ' || TO_CHAR(V.DATA_VENCIMENTO, 'DD') || ' de ' ||"),
        QStringLiteral(
            "       TRIM(TO_CHAR(V.DATA_VENCIMENTO, 'Month', 'NLS_DATE_LANGUAGE=PORTUGUESE')) || ' de ' ||"),
        QStringLiteral("       TO_CHAR(V.DATA_VENCIMENTO, 'YYYY') DATA_VENCIMENTO_DESC,"),
        QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.ENDERECO || ', ' || F.NUMERO "
                       "ENDERECO_FORNECEDOR,"),
        QStringLiteral("       F.CIDADE CIDADE_FORNECEDOR, F.UF UF_FORNECEDOR, F.TELEFONE FONE_FORNECEDOR,"),
        QStringLiteral(
            "       DECODE(F.TIPO_PESSOA, 'J', NORVA.FORMATA_CNPJ(F.CGC), NORVA.FORMATA_CPF(F.CGC)) CGC,"),
        QStringLiteral("       F.BANCO, F.AGENCIA || '-' || F.DIGITO_AGENCIA AGENCIA,"),
        QStringLiteral("       F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE CONTA_CORRENTE"),
        QStringLiteral("  FROM NORVA_FIN.V_TITULO_PAGAR V, NORVA_FIS.EMPRESA E, NORVA_MAT.FORNECEDOR F,"
                       " NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR AND ") + kSelecionados,
        QStringLiteral(
            "   AND E.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND F.CODIGO_FORNECEDOR = V.CODIGO_FORNECEDOR"),
        QStringLiteral(" ORDER BY V.NUMERO_TITULO"),
    });
    // Shared tail of the four SELECTs below. It begins with AND, so it must follow a WHERE that
    // already has a condition, and it limits them to one supplier's selected titles.
    const QString fornecedor
        = QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor AND ") + kSelecionados;
    // "Tipo: " and "Documento: " each followed by their text padded to a column, then the date and
    // the value.
    const QString linha = QStringLiteral(
        "'Tipo: ' || RPAD(NVL(B.DESCRICAO, ' '), 30) || 'Documento: ' || RPAD(NVL(%1, ' '), 35) ||"
        " 'Data: ' || TO_CHAR(%2, 'DD/MM/RRRR') || ' Valor : ' || TO_CHAR(%3, 'FM99G999G990D00') LINHA, %2 "
        "DATA");
    // Four sources are merged into text lines: title payments, invoice payments, reversals and
    // occurrences. UNION ALL matters, since UNION would fold two equal payments of the same day
    // into one line. Each branch also yields DATA for the outer sort, while only LINHA leaves the
    // query. A reversal of 100 whose record has a generated movement is listed as -100, otherwise
    // as 100.
    Q_FormaPagamento.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4043*/ X.LINHA FROM ("),
        QStringLiteral("SELECT ")
            + linha.arg(QStringLiteral("'(' || M.ESPECIE || ') ' || M.DOCUMENTO"), QStringLiteral("P.DATA"),
                QStringLiteral("P.VALOR_LIQUIDO")),
        QStringLiteral("  FROM NORVA_FIN.PAGAMENTO_TITULO P, NORVA_FIN.TIPO_BAIXA B, NORVA_FIN.MOVIMENTO M,"
                       " NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(
            " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND B.CODIGO_TIPO_BAIXA ="
            " P.CODIGO_TIPO_BAIXA AND M.ID_MOVIMENTO(+) = P.ID_MOVIMENTO"),
        fornecedor,
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT ")
            + linha.arg(QStringLiteral("'(' || P.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO"),
                QStringLiteral("P.DATA"), QStringLiteral("P.VALOR_LIQUIDO")),
        QStringLiteral(
            "  FROM NORVA_FIN.PAGAMENTO_FATURA P, NORVA_FIN.TIPO_BAIXA B, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(
            " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND B.CODIGO_TIPO_BAIXA ="
            " P.CODIGO_TIPO_BAIXA"),
        fornecedor,
        QStringLiteral("UNION ALL"),
        // A reversal: the reversed movement counts back, the movement it generated against.
        QStringLiteral("SELECT ")
            + linha.arg(QStringLiteral("'(' || M.ESPECIE || ') ' || M.DOCUMENTO"), QStringLiteral("E.DATA"),
                QStringLiteral("DECODE(R.ID_MOVIMENTO_GERADO, NULL, E.VALOR_LIQUIDO, -E.VALOR_LIQUIDO)")),
        QStringLiteral("  FROM NORVA_FIN.ESTORNO_PAGAMENTO_TITULO E, NORVA_FIN.ESTORNO_PAGAMENTO R,"
                       " NORVA_FIN.TIPO_BAIXA B, NORVA_FIN.MOVIMENTO M, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE R.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO AND B.CODIGO_TIPO_BAIXA(+) ="
                       " E.CODIGO_TIPO_BAIXA AND M.ID_MOVIMENTO(+) = E.ID_MOVIMENTO"),
        QStringLiteral("   AND E.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        fornecedor,
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT ")
            + linha.arg(QStringLiteral("'(OCOR.)'"), QStringLiteral("H.DATA"),
                QStringLiteral("TO_NUMBER(H.COMPLEMENTO)")),
        QStringLiteral("  FROM NORVA_FIN.HISTORICO_OCORRENCIA H, NORVA_FIN.OCORRENCIA_PAGAR B, "
                       "NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(
            " WHERE B.CODIGO_OCORRENCIA = H.CODIGO_OCORRENCIA AND B.COMPLEMENTO = 1 AND B.TIPO_COMPLEMENTO ="
            " 'N' AND B.ATUALIZA_TITULO = 1"),
        QStringLiteral(
            "   AND B.CAMPO_MODIFICACAO = 'A' AND H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        fornecedor,
        QStringLiteral(") X WHERE :lista_valor_liquidado = 'N' ORDER BY X.DATA"),
    });
    // Hooking BeforeOpen means that whoever opens the query gets the current supplier bound. The
    // lambda may keep this because the query is a member and goes away with the form.
    Q_FormaPagamento.BeforeOpen = [this](db::Dataset& d) { Q_FormaPagamentoBeforeOpen(d); };
    // Must be registered under the same name that layout A sets as its pipelineName. The data
    // source already points at Q_Recibo_layoutA, so reopening that query is enough to change what
    // prints.
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kLayoutA), DS_Recibo_layoutA));
    montaLayoutA();
    montaLayoutD();
    montaLayoutF();
}

// Binds from the row on which Q_Recibo stands at the moment of opening, so Q_Recibo has to be open
// and positioned first. Moving to another supplier has no effect on the lines until the query is
// closed and opened again.
void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(db::Dataset&)
{
    Q_FormaPagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetAsFloat(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    // Works as a switch on the whole query: the outer WHERE compares it with 'N', so another value
    // returns no lines at all.
    Q_FormaPagamento.ParamByName(QStringLiteral("lista_valor_liquidado"))
        ->SetAsString(v_lista_valor_liquidado);
}

bool TF_Titulo_Pagar_DataPagamento::abreReciboLayoutA()
{
    // The query has no parameters, its selection being in the database table. Closing it first
    // makes Open run the SELECT again and pick up the titles chosen since the last printing.
    Q_Recibo_layoutA.Close();
    Q_Recibo_layoutA.Open();
    return !Q_Recibo_layoutA.IsEmpty();
}

// Has two results besides the list: the wording goes to the argument and the total to
// v_valor_titulo. Callers must call it before they read either, and it depends on the current row
// of Q_Recibo.
QStringList TF_Titulo_Pagar_DataPagamento::pagamentosDoDia(QString& referente)
{
    // Cleared before the query runs, so a supplier without payments on the day gets zero, no
    // wording and an empty list instead of the values of the supplier printed before.
    v_valor_titulo = 0;
    referente.clear();
    Q_HistoricoPagamento.Close();
    Q_HistoricoPagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetAsFloat(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    Q_HistoricoPagamento.ParamByName(QStringLiteral("data"))->SetAsDate(dataPagamento());
    Q_HistoricoPagamento.Open();
    QStringList descricoes;
    if (Q_HistoricoPagamento.IsEmpty())
        return descricoes;
    const auto data = [this](const char* nome) {
        return Q_HistoricoPagamento.FieldByName(QString::fromLatin1(nome))->AsDateTime().date();
    };
    // Count, dates and total are taken from the first row, on which Open leaves the query. This
    // has to come before the loop, which ends past the last row.
    referente
        = recibos::textoReferente(Q_HistoricoPagamento.FieldByName(QStringLiteral("QTD_BAIXAS"))->AsInteger(),
            data("Data_Baixa"), data("Data_Pagamento"));
    // Read once and not added up row by row: the query itself delivers the total, and the loop
    // collects only the descriptions.
    v_valor_titulo = Q_HistoricoPagamento.FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO"))->AsFloat();
    for (Q_HistoricoPagamento.First(); !Q_HistoricoPagamento.Eof(); Q_HistoricoPagamento.Next())
        descricoes << Q_HistoricoPagamento.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    return descricoes;
}

// The whole receipt sits in the group header, and a change of title number starts a new page. What
// the dataset holds prints through fields; the adjustments and the amount in words are filled in
// by the header's event.
void TF_Titulo_Pagar_DataPagamento::montaLayoutA()
{
    report::Report& r = ppReport4;
    r.page.paper = report::PaperSize::A4;
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 8;
    r.pipelineName = QString::fromLatin1(kLayoutA);
    r.beforePrint = [this](report::Report& s) { logotipo(s); };
    // A group breaks whenever the value changes from one row to the next, so it relies on the
    // ORDER BY V.NUMERO_TITULO of the layout's query.
    report::Group& grupo = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("NUMERO_TITULO"));
    grupo.newPage = true;
    report::Band& b = grupo.header();
    b.height = 130;
    // Height zero: the rows print nothing of their own, as the header has already shown the
    // title's data.
    r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 0);
    auto& logo = b.add(report::ElementKind::Image, QStringLiteral("ppImage1"), 0, 0, 36, 14);
    logo.stretchImage = true;
    rotulo(b, QStringLiteral("ppLabelTitulo"), QStringLiteral("R E C I B O"), 70, 2, 60, true).font.size = 14;
    // An empty column name marks an amount that is calculated at print time. The position counts:
    // the second and third entries become ppLabelAjuste2 and ppLabelAjuste3, which the event looks
    // up by name, so reordering the table means changing the event too.
    const std::tuple<const char*, const char*> valores[]
        = { { "VALOR .....................", "VALOR" }, { "ACRÉSCIMOS..........", "" },
              { "DESCONTOS...........", "" }, { "LÍQUIDO...................", "VALOR_LIQUIDO" } };
    int i = 1;
    for (const auto& [caption, field] : valores) {
        const double y = 18 + 5 * (i - 1);
        const QString n = QString::number(i);
        rotulo(b, QStringLiteral("ppLabelValor") + n, QString::fromUtf8(caption), 110, y, 40);
        rotulo(b, QStringLiteral("ppLabelRS") + n, QStringLiteral("R$"), 151, y, 6);
        // Both branches return a reference to an element, so the alignment and the mask below
        // apply to either kind. The mask has no say in the captions of the two labels, which the
        // event formats itself.
        report::Element& e = field[0] != 0
            ? campo(b, QStringLiteral("ppDBValor") + n, kLayoutA, field, 158, y, 36)
            : rotulo(b, QStringLiteral("ppLabelAjuste") + n, QString(), 158, y, 36);
        e.alignment = report::Alignment::Right;
        e.displayFormat = QStringLiteral(",0.00");
        ++i;
    }
    campo(b, QStringLiteral("ppDBRecebemos"), kLayoutA, "RECEBEMOS_DE", 0, 44, 194);
    rotulo(b, QStringLiteral("ppLabelImportancia"), QStringLiteral("A Importância de :"), 0, 50, 30);
    memo(b, QStringLiteral("ppMemoExtenso"), 31, 50, 163, 9);
    rotulo(b, QStringLiteral("ppLabelReferente"), QStringLiteral("Referente a:"), 0, 61, 30);
    campo(b, QStringLiteral("ppDBReferente"), kLayoutA, "NUMERO_TITULO", 31, 61, 100);
    campo(b, QStringLiteral("ppDBDataVencimento"), kLayoutA, "DATA_VENCIMENTO_DESC", 80, 70, 114).alignment
        = report::Alignment::Right;
    // The last number is the left edge of each column. The values are 44 wide and the edges are 0,
    // 45 and 95, so neighbouring columns don't touch.
    const std::tuple<const char*, const char*, double> banco[]
        = { { "BANCO", "BANCO", 0 }, { "AGENCIA", "AGENCIA", 45 }, { "C/ CORRENTE", "CONTA_CORRENTE", 95 } };
    i = 1;
    for (const auto& [caption, field, x] : banco) {
        const QString n = QString::number(i++);
        rotulo(b, QStringLiteral("ppLabelBanco") + n, QString::fromUtf8(caption), x, 80, 22, true);
        campo(b, QStringLiteral("ppDBBanco") + n, kLayoutA, field, x, 85, 44);
    }
    b.add(report::ElementKind::Line, QStringLiteral("ppLineAssinatura"), 110, 98, 84, 0);
    // The number is the vertical position. Entries without a caption start at 110 and are 84 wide;
    // those with one leave 18 for it and start at 128 with 66. Both end at 194, the printable
    // width of A4 with margins of 8.
    const std::tuple<const char*, const char*, double> fornecedor[]
        = { { "", "RAZAO_SOCIAL_FORNECEDOR", 100 }, { "", "ENDERECO_FORNECEDOR", 104.5 },
              { "", "CIDADE_FORNECEDOR", 109 }, { "", "UF_FORNECEDOR", 113.5 }, { "CNPJ/CPF:", "CGC", 118 },
              { "FONE:", "FONE_FORNECEDOR", 122.5 } };
    i = 1;
    for (const auto& [caption, field, y] : fornecedor) {
        const QString n = QString::number(i++);
        if (*caption)
            rotulo(b, QStringLiteral("ppLabelFornecedor") + n, QString::fromUtf8(caption), 110, y, 18);
        campo(b, QStringLiteral("ppDBFornecedor") + n, kLayoutA, field, *caption ? 128 : 110, y,
            *caption ? 66 : 84);
    }
    // Runs before each header prints, with the query on the title's row. Capturing r by reference
    // is valid after this method returns, because it refers to the member ppReport4 and not to a
    // local object.
    b.beforePrint = [this, &r](report::Band&) {
        db::Query& q = Q_Recibo_layoutA;
        const titulos::ValoresTitulo t = titulos::valoresTitulo(q);
        // The date comes from RetornaDataHoraServidor, not from the payment date typed in the
        // form, so the additions and deductions can differ between two printings of the same title
        // on different days.
        const recibos::AjusteLayoutA ajuste = recibos::ajusteLayoutA(
            t, q.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->AsDecimal(), RetornaDataHoraServidor().date());
        r.get(QStringLiteral("ppLabelAjuste2")).caption = ajuste.acrescimos.format(QStringLiteral(",0.00"));
        r.get(QStringLiteral("ppLabelAjuste3")).caption = ajuste.descontos.format(QStringLiteral(",0.00"));
        r.get(QStringLiteral("ppMemoExtenso")).lines = { entreParenteses(t.valor.toDouble()) };
    };
}

// One receipt per supplier across three bands: the header has the amounts and the declaration, the
// detail lists the payments, and the footer has the quittance and signature. The footer comes
// after the list, so it moves down as the list grows.
void TF_Titulo_Pagar_DataPagamento::montaLayoutD()
{
    report::Report& r = ppReport3;
    r.page.paper = report::PaperSize::A4;
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 8;
    r.pipelineName = QString::fromLatin1(kRecibo);
    r.beforePrint = [this](report::Report& s) { logotipo(s); };
    // The break compares the supplier with the previous row's, so the receipt rows must arrive
    // with each supplier's rows together.
    report::Group& grupo = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CODIGO_FORNECEDOR"));
    grupo.newPage = true;
    report::Band& h = grupo.header();
    h.height = 95;
    auto& logo = h.add(report::ElementKind::Image, QStringLiteral("ppImage1"), 0, 0, 36, 14);
    logo.stretchImage = true;
    rotulo(h, QStringLiteral("ppLabelRecibo"), QStringLiteral("Recibo"), 80, 2, 40, true).font.size = 14;
    rotulo(h, QStringLiteral("ppLabelValorRecebido"), QStringLiteral("Valor Recebido"), 130, 12, 28, true);
    rotulo(h, QStringLiteral("ppLabelRS"), QStringLiteral("R$"), 158, 12, 6, true);
    // Left blank here, like ppLabelImportanciaD and ppLabelReferente below; the header event
    // writes them for each supplier. Renaming one of them means renaming it in the event as well.
    rotulo(h, QStringLiteral("ppLabelValorD"), QString(), 164, 12, 30).alignment = report::Alignment::Right;
    blocoEmpresa(h, QString(), 20, false);
    rotulo(h, QStringLiteral("ppLabelDeclaro"),
        QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"), 0, 53, 110);
    campo(h, QStringLiteral("ppDBFirma"), kFirma, "RAZAO_SOCIAL", 111, 53, 83);
    rotulo(h, QStringLiteral("ppLabelImportancia"), QStringLiteral("a importância líquida de R$"), 0, 59, 45);
    rotulo(h, QStringLiteral("ppLabelImportanciaD"), QString(), 46, 59, 30);
    memo(h, QStringLiteral("ppMemoExtenso"), 78, 59, 116, 9);
    rotulo(h, QStringLiteral("ppLabelReferente"), QString(), 0, 70, 80);
    rotulo(h, QStringLiteral("ppLabelTitulos"), QStringLiteral("Título(s):"), 0, 76, 24);
    campo(h, QStringLiteral("ppDBTitulos"), kRecibo, "NUMERO_TITULO", 25, 76, 169);
    rotulo(h, QStringLiteral("ppLabelEmissoes"), QStringLiteral("Emissão(ões):"), 0, 81, 24);
    campo(h, QStringLiteral("ppDBEmissoes"), kRecibo, "EMISSAO", 25, 81, 169);
    rotulo(h, QStringLiteral("ppLabelFormas"), QStringLiteral("Através das formas de pagamento:"), 0, 88, 60);
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 6);
    // Stretching lets the memo grow with the number of payments; the height of 5 is just the
    // starting size.
    memo(d, QStringLiteral("ppMemoFormas"), 0, 0, 194, 5).stretch = true;
    report::Band& f = grupo.footer();
    f.height = 50;
    memo(f, QStringLiteral("ppMemoFechamento"), 0, 2, 194, 9).lines = { QString::fromUtf8(kQuitacao) };
    campo(f, QStringLiteral("ppDBCidade"), kFirma, "CIDADE", 60, 12, 50).alignment = report::Alignment::Right;
    rotulo(f, QStringLiteral("ppLabelVirgula"), QStringLiteral(","), 111, 12, 3);
    campo(f, QStringLiteral("ppDBAtualEmissao"), kRecibo, "ATUAL_EMISSAO", 115, 12, 79);
    f.add(report::ElementKind::Line, QStringLiteral("ppLineAssinatura"), 110, 24, 84, 0);
    rotulo(f, QStringLiteral("ppLabelAssinatura"), QStringLiteral("Assinatura"), 140, 25, 30);
    blocoFornecedor(f, QString(), 30);
    rotulo(f, QStringLiteral("ppLabelVia"), QStringLiteral("1ª Via"), 170, 44, 24, true);
    // Also fills ppMemoFormas, which is in the detail band. That works because the header prints
    // before the detail of the same group.
    h.beforePrint = [this, &r](report::Band&) {
        QString referente;
        // Has to come first: it sets v_valor_titulo, from which the two figures and the words
        // below are taken. One call serves them all, so they agree.
        const QStringList descricoes = pagamentosDoDia(referente);
        r.get(QStringLiteral("ppLabelReferente")).caption = referente;
        r.get(QStringLiteral("ppMemoFormas")).lines = descricoes;
        r.get(QStringLiteral("ppLabelValorD")).caption = comDuasCasas(v_valor_titulo);
        r.get(QStringLiteral("ppLabelImportanciaD")).caption = comDuasCasas(v_valor_titulo);
        r.get(QStringLiteral("ppMemoExtenso")).lines = { entreParenteses(v_valor_titulo) };
    };
}

// Prints two equal copies of the receipt on one page for each receipt row. Both are detail bands
// of the same row, and their elements differ in name only by the copy's number.
void TF_Titulo_Pagar_DataPagamento::montaLayoutF()
{
    report::Report& r = ppRLayout_F;
    r.page.paper = report::PaperSize::A4;
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 8;
    r.pipelineName = QString::fromLatin1(kRecibo);
    r.beforePrint = [this](report::Report& s) { logotipo(s); };
    for (int via = 1; via <= 2; ++via) {
        const QString v = QString::number(via);
        // Appends the copy's number to an element name, so "ppMemoFormas" becomes ppMemoFormas1 or
        // ppMemoFormas2. The event at the end builds the same names to reach both copies.
        const auto n = [&v](const char* nome) { return QString::fromLatin1(nome) + v; };
        report::Band& b = r.addBand(report::BandKind::Detail, n("ppDetailBand"), kSegundaVia - 1);
        // Only the first copy forces a new page. The second follows directly below it, which keeps
        // a row's two copies on one sheet.
        b.newPageBefore = via == 1;
        auto& logo = b.add(report::ElementKind::Image, n("ppImage"), 0, 0, 36, 14);
        logo.stretchImage = true;
        rotulo(b, n("ppLabelRecibo"), QStringLiteral("Recibo"), 80, 2, 40, true).font.size = 14;
        rotulo(b, n("ppLabelValorRecebido"), QStringLiteral("Valor Recebido"), 130, 12, 28, true);
        rotulo(b, n("ppLabelRS"), QStringLiteral("R$"), 158, 12, 6, true);
        campo(b, n("ppDBValorRecebido"), kPagamento, "VALOR_PAGO", 164, 12, 30).alignment
            = report::Alignment::Right;
        blocoEmpresa(b, QStringLiteral("_") + v, 18, true);
        rotulo(b, n("ppLabelDeclaro"),
            QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da empresa"), 0, 49, 110);
        campo(b, n("ppDBFirma"), kFirma, "RAZAO_SOCIAL", 111, 49, 83);
        rotulo(b, n("ppLabelImportancia"), QStringLiteral("a importância líquida de R$"), 0, 54, 45);
        campo(b, n("ppDBImportancia"), kPagamento, "VALOR_PAGO", 46, 54, 30);
        memo(b, n("ppMemoExtenso"), 78, 54, 116, 9);
        rotulo(b, n("ppLabelReferente"), QStringLiteral("referente ao pagamento do(s):"), 0, 64, 80);
        rotulo(b, n("ppLabelTitulos"), QStringLiteral("Título(s):"), 0, 69, 28);
        campo(b, n("ppDBTitulos"), kRecibo, "NUMERO_TITULO", 29, 69, 165);
        rotulo(b, n("ppLabelEmissoes"), QStringLiteral("Data de Emissão:"), 0, 74, 28);
        campo(b, n("ppDBEmissoes"), kRecibo, "EMISSAO", 29, 74, 165);
        rotulo(b, n("ppLabelObservacao"), QStringLiteral("Observação:"), 0, 79, 28);
        campo(b, n("ppDBObservacao"), kRecibo, "OBSERVACAO", 29, 79, 165);
        rotulo(b, n("ppLabelFormas"), QStringLiteral("Através das formas de Pagamento:"), 0, 84, 60);
        memo(b, n("ppMemoFormas"), 0, 89, 194, 18).font.size = 8;
        memo(b, n("ppMemoFechamento"), 0, 108, 194, 9);
        campo(b, n("ppDBCidadeUF"), kEmpresa, "CIDADE_UF", 40, 118, 70).alignment = report::Alignment::Right;
        rotulo(b, n("ppLabelVirgula"), QStringLiteral(","), 111, 118, 3);
        campo(b, n("ppDBAtualEmissao"), kRecibo, "ATUAL_EMISSAO", 115, 118, 79);
        b.add(report::ElementKind::Line, n("ppLineAssinatura"), 110, 127, 84, 0);
        rotulo(b, n("ppLabelAssinatura"), QStringLiteral("Assinatura"), 140, 128, 30);
        blocoFornecedor(b, QStringLiteral("_") + v, 118);
    }
    // Hooked to the first copy's band alone. It prints before the second and for the same row, so
    // one run of the queries fills both copies.
    r.band(QStringLiteral("ppDetailBand1"))->beforePrint = [this, &r](report::Band&) {
        // Any value other than "0" counts as settled and prints the full quittance. With "0" the
        // receipt only confirms the payment, without the clause that nothing more is owed.
        const bool liquidado
            = Q_Recibo.FieldByName(QStringLiteral("BAIXA_LIQUIDADA"))->AsString() != QLatin1String("0");
        const QString fechamento = liquidado ? QString::fromUtf8(kQuitacao) + QStringLiteral(" ")
                                             : QStringLiteral("Por ser verdade, firmo o presente recibo. ");
        // Closing first is what makes Open fire BeforeOpen again and bind the supplier of this
        // row.
        Q_FormaPagamento.Close();
        Q_FormaPagamento.Open();
        QStringList formas;
        for (Q_FormaPagamento.First(); !Q_FormaPagamento.Eof(); Q_FormaPagamento.Next())
            formas << Q_FormaPagamento.Fields(0)->AsString();
        // The returned total is not used. The call is made for its effect, so that the payment
        // data behind the VALOR_PAGO fields follows the supplier of this row before the band
        // prints.
        pagoAoFornecedor(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
        const QString extenso
            = entreParenteses(Q_Recibo.FieldByName(QStringLiteral("VALOR_TITULO"))->AsFloat());
        // The suffixes must match the copy numbers used when the bands were built; a third copy
        // would need its number added here.
        for (const char* via : { "1", "2" }) {
            const QString v = QString::fromLatin1(via);
            r.get(QStringLiteral("ppMemoFechamento") + v).lines = { fechamento };
            r.get(QStringLiteral("ppMemoFormas") + v).lines = formas;
            r.get(QStringLiteral("ppMemoExtenso") + v).lines = { extenso };
        }
    };
}
