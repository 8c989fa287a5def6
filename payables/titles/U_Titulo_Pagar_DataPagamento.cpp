/*
 * Asks for the payment date and builds and feeds the payment receipts of the selected titles. The
 * selection is read from NORVA.CLAUSULA_IN under key 0, which has to be filled before the queries
 * open. The receipt query gives the rows to print, each on its own A4 page with two copies, and
 * the detail band's event reopens the payment queries for that row's supplier just before it
 * prints. The date typed in the dialog is shared by the receipt query and by the day's payments of
 * layout C. A caller opens the company and the receipt query first and then takes the report of
 * its layout.
 */
#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"

#include <exception>
#include <memory>

#include "frame/U_NORVA.h"
#include "payables/titles/ElementosRecibo.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/dotmatrix/Extenso.h"
#include "platform/report/DatasetPipeline.h"
#include "platform/ui/Dialogs.h"

namespace {

// These names tie the printed fields to their data: each pipeline is registered under one of them,
// and a field of the reports finds its dataset by the same name.
constexpr auto kRecibo = "ppDBRecibo";
constexpr auto kPagamento = "ppDBPagamento";
constexpr auto kEmpresa = "ppDBEmpresa";
constexpr auto kFirma = "ppDBFirma";
// The second copy's distance from the first, in millimetres.
constexpr double kSegundaVia = 140;
// The builder creates labels numbered 1 to 4 in each copy and preparaLayoutC fills them by name,
// so both loops have to run to this same limit.
constexpr int kLinhasC = 4;

constexpr auto kFechamento = "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável "
                             "quitação, nada mais tendo a receber.";

} // namespace

using recibos::campo;
using recibos::rotulo;

// Sets up the dialog, then the SQL, then the pipelines, and last the report layouts, whose fields
// refer to those pipelines by name.
TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(ui::Component* AOwner)
    : TFilter(AOwner, QStringLiteral("TF_Titulo_Pagar_DataPagamento"),
        QStringLiteral("F_Titulo_Pagar_DataPagamento"))
{
    SetCaption(QStringLiteral("Informe a data"));
    SetBounds(0, 0, 260, 110);
    Label1.SetCaption(QStringLiteral("Data Pagamento"));
    Label1.SetBounds(10, 44, 100, 17);
    // The mask keeps the slashes in the text, which the dd/MM/yyyy parsing of dataPagamento needs.
    data_pagamento.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    data_pagamento.SetBounds(112, 40, 100, 21);
    // The receipt query compares this value with 'N' in its WHERE clause; with another value it
    // returns no rows.
    v_lista_valor_liquidado = QStringLiteral("N");

    // Shared by the receipt, payment and history queries, so all of them see the same selection.
    // Each query that uses it must give TITULO_PAGAR the alias T.
    const QString selecionados = QStringLiteral(
        "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT C.NUMERO FROM NORVA.CLAUSULA_IN C WHERE C.CHAVE = 0)");
    // The document number is formatted by its length: 11 digits as a CPF, any other length as a
    // CNPJ. The quoted aliases keep their case and accent, and the report fields use exactly these
    // spellings.
    Q_Empresa_Report.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.UF, E.ENDERECO || "
                                                   "', ' || E.NUMERO \"Filial\","),
        QStringLiteral(
            "       E.CIDADE || ' - ' || E.CEP \"Endereço\", E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF,"),
        QStringLiteral("       E.TELEFONE FAX, E.CGC, E.INSCRICAO_ESTADUAL,"),
        QStringLiteral("       DECODE(LENGTH(E.CGC), 11, NORVA.FORMATA_CPF(E.CGC), NORVA.FORMATA_CNPJ(E.CGC))"
                       " CGC_FORMATADO,"),
        QStringLiteral(
            "       NORVA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.UF) INSCRICAO_ESTADUAL_FORMATADO"),
        QStringLiteral("  FROM NORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    // Reads the same company a second time, under its own pipeline, for the firm named in the
    // declaration and the city beside the date.
    Q_Firma.SQL().Assign({ QStringLiteral("SELECT /*PRG #4043*/ E.RAZAO_SOCIAL, E.CIDADE, E.UF"),
        QStringLiteral("  FROM NORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA") });
    // Without a date the receipt is dated with the database's current day. For 05/03/2024 the
    // first column reads "05 de MARÇO de 2024": the month is trimmed because Oracle pads MONTH
    // with blanks, and its language is fixed so the session's setting does not matter.
    const QString dia = QStringLiteral("NVL(:data, TRUNC(SYSDATE))");
    // Groups the selected titles by supplier and by whether they are settled, so a supplier with
    // both kinds gives two rows, each with its own sum of VALOR. When the installation prints
    // LAYOUT_C or LAYOUT_D, a title counts only if it has a payment on :data; a null date matches
    // none there. An installation without a layout reads as 'X' and skips that condition.
    Q_Recibo.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4043*/ TO_CHAR(%1, 'DD') || ' de ' ||").arg(dia),
        QStringLiteral("       UPPER(TRIM(TO_CHAR(%1, 'MONTH', 'NLS_DATE_LANGUAGE=PORTUGUESE'))) || ' de ' ||"
                       " TO_CHAR(%1, 'YYYY') ATUAL_EMISSAO,")
            .arg(dia),
        QStringLiteral("       F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral(
            "       F.ENDERECO || ', ' || F.NUMERO ENDERECO_FORNECEDOR, F.CIDADE CIDADE_FORNECEDOR,"),
        QStringLiteral(
            "       DECODE(F.TIPO_PESSOA, 'J', NORVA.FORMATA_CNPJ(F.CGC), NORVA.FORMATA_CPF(F.CGC)) CGC,"),
        QStringLiteral("       NORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(F.CODIGO_FORNECEDOR, :data)"
                       " NUMERO_TITULO,"),
        QStringLiteral(
            "       NORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(F.CODIGO_FORNECEDOR, :data) EMISSAO,"),
        QStringLiteral(
            "       NORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(F.CODIGO_FORNECEDOR, :data)"
            " VENCIMENTO,"),
        QStringLiteral(
            "       NORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(F.CODIGO_FORNECEDOR, :data)"
            " OBSERVACAO,"),
        QStringLiteral("       SUM(T.VALOR) VALOR_TITULO, DECODE(T.DATA_BAIXA, NULL, 0, 1) BAIXA_LIQUIDADA"),
        QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.FORNECEDOR F"),
        QStringLiteral(" WHERE ") + selecionados,
        QStringLiteral("   AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("   AND NORVA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1"),
        QStringLiteral("   AND :LISTA_VALOR_LIQUIDADO = 'N'"),
        QStringLiteral("   AND (NVL((SELECT P.IMPRIME_RECIBO_PAGAR FROM NORVA.CONFIG_NORVA P), 'X') NOT IN"
                       " ('LAYOUT_C', 'LAYOUT_D')"),
        QStringLiteral("        OR EXISTS (SELECT 1 FROM NORVA_FIN.PAGAMENTO_TITULO PT"),
        QStringLiteral("                    WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
                       " AND TRUNC(PT.DATA) = :data))"),
        QStringLiteral(" GROUP BY F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.ENDERECO, F.NUMERO, F.CIDADE,"
                       " F.TIPO_PESSOA, F.CGC, DECODE(T.DATA_BAIXA, NULL, 0, 1)"),
        QStringLiteral(" ORDER BY F.RAZAO_SOCIAL"),
    });
    // The date and the list flag are bound at each open, so a changed date in the dialog needs
    // only a close and a new open.
    Q_Recibo.BeforeOpen = [this](db::Dataset& d) { Q_ReciboBeforeOpen(d); };
    // Adds up payments, invoice payments, reversals and numeric occurrences of one supplier's
    // selected titles, whatever their date. UNION ALL matters: with UNION, two equal payments of
    // 100.00 would count once and give 100.00 instead of 200.00. A reversal with a generated
    // movement enters as a negative amount. The outer sum has no GROUP BY, so a supplier without
    // payments gives one row with 0.
    Q_Pagamento.SQL().Assign({
        QStringLiteral("SELECT /*PRG #4043*/ NVL(SUM(X.VALOR), 0) VALOR_PAGO FROM ("),
        QStringLiteral(
            "SELECT P.VALOR_LIQUIDO VALOR FROM NORVA_FIN.PAGAMENTO_TITULO P, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND ") + selecionados,
        QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT P.VALOR_LIQUIDO FROM NORVA_FIN.PAGAMENTO_FATURA P, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND ") + selecionados,
        QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT DECODE(M.ID_MOVIMENTO_GERADO, NULL, E.VALOR_LIQUIDO, -E.VALOR_LIQUIDO)"),
        QStringLiteral("  FROM NORVA_FIN.ESTORNO_PAGAMENTO_TITULO E, NORVA_FIN.ESTORNO_PAGAMENTO M,"
                       " NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE M.ID_ESTORNO_PAGAMENTO = E.ID_ESTORNO_PAGAMENTO"),
        QStringLiteral("   AND E.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND ") + selecionados,
        QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT TO_NUMBER(H.COMPLEMENTO) FROM NORVA_FIN.HISTORICO_OCORRENCIA H,"
                       " NORVA_FIN.OCORRENCIA_PAGAR O, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE O.CODIGO_OCORRENCIA = H.CODIGO_OCORRENCIA AND O.COMPLEMENTO = 1"
                       " AND O.TIPO_COMPLEMENTO = 'N'"),
        QStringLiteral("   AND O.ATUALIZA_TITULO = 1 AND O.CAMPO_MODIFICACAO = 'A'"),
        QStringLiteral("   AND H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND ") + selecionados,
        QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor) X"),
    });
    // Lists the payments of one supplier on one day. The window sum repeats the total on each row,
    // so rows of 300.00 and 200.00 both carry 500.00 and the total can be read from the first one.
    Q_HistoricoPagamento.SQL().Assign({
        QStringLiteral(
            "SELECT /*PRG #4043*/ H.DATA_PAGAMENTO \"Data_Pagamento\", H.DATA_BAIXA \"Data_Baixa\","),
        QStringLiteral("       SUM(H.VALOR) OVER () TOTAL_VALOR_LIQUIDO, H.QTD_BAIXAS, H.DESCRICAO,"
                       " H.NUMERO_TITULO, H.OBSERVACAO,"),
        QStringLiteral("       H.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  FROM NORVA_FIN.V_HISTORICO_PAGAMENTO_RECIBO H, NORVA_FIN.TITULO_PAGAR T"),
        QStringLiteral(" WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND ") + selecionados,
        QStringLiteral("   AND T.CODIGO_FORNECEDOR = :codigo_fornecedor AND TRUNC(H.DATA_PAGAMENTO) = :data"),
        QStringLiteral(" ORDER BY H.DATA_PAGAMENTO, H.SEQUENCIAL_TITULO_PAGAR"),
    });

    // A pipeline is bound to its data source, not to a result, so the queries can be closed and
    // reopened during printing without setting up the reports again.
    pipelines.add(std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kRecibo), DS_Recibo));
    pipelines.add(std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kPagamento), DS_Pagamento));
    pipelines.add(
        std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kEmpresa), DS_Empresa_Report));
    pipelines.add(std::make_unique<report::DatasetPipeline>(QString::fromLatin1(kFirma), DS_Firma));
    // The report chosen for each layout here has to agree with the one that relatorio returns for
    // it.
    montaRelatorio(ppReport1, recibos::Layout::B);
    montaRelatorio(ppReport5, recibos::Layout::E);
    montaRelatorio(ppReport2, recibos::Layout::C);
    preparaLeiautesADF();
    DoCreate();
}

// Gives an invalid date for an empty or half-filled box and for a day that does not exist, such as
// 31/02/2024. Callers test isValid before they rely on it.
QDate TF_Titulo_Pagar_DataPagamento::dataPagamento() const
{
    return QDate::fromString(data_pagamento.Text(), QStringLiteral("dd/MM/yyyy"));
}

// Writes the same format that dataPagamento parses, so a valid date comes back unchanged. An
// invalid date becomes empty text and clears the box.
void TF_Titulo_Pagar_DataPagamento::setDataPagamento(const QDate& data)
{
    data_pagamento.SetText(data.toString(QStringLiteral("dd/MM/yyyy")));
}

// The modal result is set only for a valid date. Otherwise the dialog stays open with the cursor
// back in the date box.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(ui::Component*)
{
    if (!dataPagamento().isValid()) {
        ui::MessageDlg(QStringLiteral("Informe uma data válida !"), ui::mtError, ui::mbOK);
        // Focus is moved only when the box can take it, for example not while it is hidden or
        // disabled.
        if (data_pagamento.CanFocus())
            data_pagamento.SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

// Decides the receipt's date from the one typed and the server's current day. When dataRecibo
// gives none, the parameter goes in as null and the SQL falls back to its own current day for the
// printed date.
void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(db::Dataset&)
{
    db::Param* data = Q_Recibo.ParamByName(QStringLiteral("data"));
    const std::optional<QDate> dia = recibos::dataRecibo(dataPagamento(), RetornaDataHoraServidor().date());
    if (dia)
        data->SetAsDate(*dia);
    else {
        // The type is given before the value is cleared, so that the null is sent as a date.
        data->SetDataType(db::ParamType::DateTime);
        data->Clear();
    }
    Q_Recibo.ParamByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))->SetAsString(v_lista_valor_liquidado);
}

// Loads the two company queries for the same company, so that the header and the declaration
// agree. Each is closed first because a new parameter value takes effect only at the next open.
void TF_Titulo_Pagar_DataPagamento::abreEmpresa(double empresa)
{
    for (db::Query* q : { static_cast<db::Query*>(&Q_Empresa_Report), static_cast<db::Query*>(&Q_Firma) }) {
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
        q->Open();
    }
}

// Returns what the supplier was paid and leaves the query open on purpose: the printed VALOR_PAGO
// fields read from it until the next supplier is loaded.
double TF_Titulo_Pagar_DataPagamento::pagoAoFornecedor(double fornecedor)
{
    Q_Pagamento.Close();
    Q_Pagamento.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(fornecedor);
    Q_Pagamento.Open();
    // Set again after each open, so the printed amount keeps its two decimals and thousands
    // separator.
    if (db::Field* f = Q_Pagamento.FindField(QStringLiteral("VALOR_PAGO")))
        f->SetDisplayFormat(QStringLiteral(",0.00"));
    return Q_Pagamento.IsEmpty() ? 0.0 : Q_Pagamento.Fields(0)->AsFloat();
}

// Opens the receipts and returns the amount paid to the first supplier only; the band loads the
// others as they print. A result of 0 can mean that there is no receipt or that nothing was paid,
// and only Q_Recibo.IsEmpty() tells the two apart.
double TF_Titulo_Pagar_DataPagamento::abreRecibo()
{
    Q_Recibo.Close();
    Q_Recibo.Open();
    if (Q_Recibo.IsEmpty())
        return 0;
    return pagoAoFornecedor(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
}

// Layout B leaves the switch and shares the final return, which also serves a value outside the
// listed ones.
report::Report& TF_Titulo_Pagar_DataPagamento::relatorio(recibos::Layout layout)
{
    switch (layout) {
    case recibos::Layout::A:
        return ppReport4;
    case recibos::Layout::C:
        return ppReport2;
    case recibos::Layout::D:
        return ppReport3;
    case recibos::Layout::E:
        return ppReport5;
    case recibos::Layout::F:
        return ppRLayout_F;
    case recibos::Layout::B:
        break;
    }
    return ppReport1;
}

// Runs before a report prints and loads the logo into its two image elements once. The tag on each
// element remembers that it was done, so printing the same report again does not fetch the picture
// again.
void TF_Titulo_Pagar_DataPagamento::logotipo(report::Report& r)
{
    for (const char* nome : { "ppImage1", "ppImage2" }) {
        // A report without an element of this name is passed over, so the handler also suits
        // layouts with one logo or none.
        report::Element* imagem = r.element(QString::fromLatin1(nome));
        if (!imagem)
            continue;
        report::Element& logo = *imagem;
        if (logo.tag != 0)
            continue;
        // Marked before the fetch, so a failed attempt is not repeated at each print.
        logo.tag = 1;
        try {
            logo.picture = RetornaLogotipoEmpresa();
        } catch (const std::exception&) {
            // A logo that cannot be loaded leaves the place empty, and the receipt still prints.
            logo.picture = QImage();
        }
    }
}

// Builds one detail band that holds the whole receipt twice, the second copy 140 mm below the
// first. Positions are millimetres from the band's corner, with y as the top of the current copy.
// Fixed texts and dataset fields are placed here; texts that depend on the supplier are created
// empty and filled by the band's event.
void TF_Titulo_Pagar_DataPagamento::montaRelatorio(report::Report& r, recibos::Layout layout)
{
    using report::ElementKind;
    r.page.paper = report::PaperSize::A4;
    // Margins of 8 mm leave 194 mm of the 210 mm width of A4, which is the right edge the widest
    // elements reach, and 281 mm of its 297 mm height.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 8;
    r.pipelineName = QString::fromLatin1(kRecibo);
    r.beforePrint = [this](report::Report& s) { logotipo(s); };
    // The height of 278 mm fits in the 281 mm between the margins, so one band with both copies
    // stays on one page.
    auto& banda = r.addBand(report::BandKind::Detail, QStringLiteral("ppDetailBand1"), 278);
    // Each row of the receipt query starts a page of its own.
    banda.newPageBefore = true;
    for (int via = 1; via <= 2; ++via) {
        const double y = (via - 1) * kSegundaVia;
        // Adds the copy's number to an element name, as in ppMemoExtenso1 and ppMemoExtenso2.
        // Element names have to differ within the report, and the event handlers look them up in
        // this form.
        const auto n = [via](const char* nome) { return QString::fromLatin1(nome) + QString::number(via); };
        auto& logo = banda.add(ElementKind::Image, n("ppImage"), 0, y, 36, 14);
        logo.stretchImage = true;
        rotulo(banda, n("ppLabelRecibo"), QStringLiteral("Recibo"), 80, y + 2, 40, true).font.size = 14;
        rotulo(banda, n("ppLabelVia"), QStringLiteral("%1ª Via").arg(via), 170, y + 2, 24, true);
        rotulo(banda, n("ppLabelValorRecebido"), QStringLiteral("Valor Recebido"), 130, y + 12, 28, true);
        rotulo(banda, n("ppLabelRS"), QStringLiteral("R$"), 158, y + 12, 6, true);
        // Layout C shows the day's payments, the others what the supplier was paid.
        if (layout == recibos::Layout::C)
            rotulo(banda, n("ppLabelValorC"), QString(), 164, y + 12, 30).alignment
                = report::Alignment::Right;
        else
            campo(banda, n("ppDBValorRecebido"), kPagamento, "VALOR_PAGO", 164, y + 12, 30).alignment
                = report::Alignment::Right;
        // Caption, pipeline, field and distance from the copy's top for each company line. The
        // rows are 5 mm apart, and the last begins at 45, above the declaration at 53.
        const std::tuple<const char*, const char*, const char*, double> empresa[]
            = { { "Empresa", kEmpresa, "RAZAO_SOCIAL", 20 }, { "Filial", kEmpresa, "Filial", 25 },
                  { "Endereço", kEmpresa, "Endereço", 30 },
                  { "Inscr. Est.", kEmpresa, "INSCRICAO_ESTADUAL", 35 }, { "CNPJ", kEmpresa, "CGC", 40 },
                  { "Fone/Fax", kEmpresa, "FAX", 45 } };
        int i = 1;
        for (const auto& [caption, pipeline, field, top] : empresa) {
            // The row number follows the copy number: the third line of the second copy is
            // ppLabelEmpresa23.
            rotulo(
                banda, n("ppLabelEmpresa") + QString::number(i), QString::fromUtf8(caption), 0, y + top, 22);
            campo(banda, n("ppDBEmpresa") + QString::number(i), pipeline, field, 23, y + top, 100);
            ++i;
        }
        rotulo(banda, n("ppLabelDeclaro"),
            QStringLiteral("DECLARO, para os devidos fins de direito, ter recebido da firma"), 0, y + 53,
            110);
        campo(banda, n("ppDBFirma"), kFirma, "RAZAO_SOCIAL", 111, y + 53, 83);
        rotulo(banda, n("ppLabelImportancia"), QStringLiteral("a importância líquida de R$"), 0, y + 59, 45);
        if (layout == recibos::Layout::C)
            rotulo(banda, n("ppLabelImportanciaC"), QString(), 46, y + 59, 30);
        else
            campo(banda, n("ppDBImportancia"), kPagamento, "VALOR_PAGO", 46, y + 59, 30);
        // Left empty here; the band's event writes the amount in words into it, wrapped within 116
        // mm.
        auto& extenso = banda.add(ElementKind::Memo, n("ppMemoExtenso"), 78, y + 59, 116, 9);
        extenso.wordWrap = true;
        extenso.font.size = 9;
        rotulo(banda, n("ppLabelReferente"), QStringLiteral("referente ao pagamento do(s):"), 0, y + 70, 80);
        rotulo(banda, n("ppLabelTitulos"), QStringLiteral("Título(s):"), 0, y + 76, 24);
        campo(banda, n("ppDBTitulos"), kRecibo, "NUMERO_TITULO", 25, y + 76, 169);
        rotulo(banda, n("ppLabelEmissoes"), QStringLiteral("Emissão(ões):"), 0, y + 81, 24);
        campo(banda, n("ppDBEmissoes"), kRecibo, "EMISSAO", 25, y + 81, 169);
        // The due dates of layout E and the payment lines of layout C both start 86 mm down, which
        // works because a report is built for a single layout.
        if (layout == recibos::Layout::E) {
            rotulo(banda, n("ppLabelVencimentos"), QStringLiteral("Vencimento(s):"), 0, y + 86, 24);
            campo(banda, n("ppDBVencimentos"), kRecibo, "VENCIMENTO", 25, y + 86, 169);
        }
        if (layout == recibos::Layout::C) {
            rotulo(
                banda, n("ppLabelFormas"), QStringLiteral("Através das formas de pagamento:"), 0, y + 86, 60);
            rotulo(banda, n("ppLabelObservacoes"), QStringLiteral("Observações:"), 100, y + 86, 40);
            // The lines are 4.5 mm apart, so the fourth starts at 104 mm, just above the closing
            // text at 108 mm. A fifth would start at 108.5 mm and print over it; a higher kLinhasC
            // needs the parts below moved down.
            for (int l = 1; l <= kLinhasC; ++l) {
                const QString s = QString::number(l);
                // Names combine copy and line, such as ppLabelForma2_3, and preparaLayoutC builds
                // the same names to fill them. The three labels of a line stand side by side at 0,
                // 100 and 131 mm.
                rotulo(banda, n("ppLabelForma") + QStringLiteral("_") + s, QString(), 0, y + 86 + 4.5 * l, 98)
                    .font.size
                    = 8;
                rotulo(banda, n("ppLabelTituloObs") + QStringLiteral("_") + s, QString(), 100,
                    y + 86 + 4.5 * l, 30)
                    .font.size
                    = 8;
                rotulo(banda, n("ppLabelObs") + QStringLiteral("_") + s, QString(), 131, y + 86 + 4.5 * l, 63)
                    .font.size
                    = 8;
            }
        }
        auto& fecha = banda.add(ElementKind::Memo, n("ppMemoFechamento"), 0, y + 108, 194, 9);
        // Converted as UTF-8 because the text has accented letters; reading it as Latin-1 would
        // print each of them as two characters.
        fecha.lines = { QString::fromUtf8(kFechamento) };
        fecha.wordWrap = true;
        fecha.font.size = 9;
        campo(banda, n("ppDBCidade"), kFirma, "CIDADE", 60, y + 118, 50).alignment = report::Alignment::Right;
        rotulo(banda, n("ppLabelVirgula"), QStringLiteral(","), 111, y + 118, 3);
        campo(banda, n("ppDBAtualEmissao"), kRecibo, "ATUAL_EMISSAO", 115, y + 118, 79);
        banda.add(ElementKind::Line, n("ppLineAssinatura"), 110, y + 127, 84, 0);
        rotulo(banda, n("ppLabelAssinatura"), QStringLiteral("Assinatura"), 140, y + 128, 30);
        const std::tuple<const char*, const char*, double> fornecedor[]
            = { { "Nome", "RAZAO_SOCIAL_FORNECEDOR", 123 }, { "Endereço", "ENDERECO_FORNECEDOR", 127.5 },
                  { "Cidade", "CIDADE_FORNECEDOR", 132 }, { "CPF/CNPJ:", "CGC", 136.5 } };
        // The numbering starts again at 1 for the supplier's rows; their different name prefix
        // keeps them apart from the company's.
        i = 1;
        for (const auto& [caption, field, top] : fornecedor) {
            // The listed positions are moved up by 5 mm, so the first row starts at 118 mm, level
            // with the city and date, and the last at 131.5 mm.
            rotulo(banda, n("ppLabelFornecedor") + QString::number(i), QString::fromUtf8(caption), 0,
                y + top - 5, 18);
            campo(banda, n("ppDBFornecedor") + QString::number(i), kRecibo, field, 19, y + top - 5, 88);
            ++i;
        }
    }
    // Runs for each receipt row before the band prints. The report is captured by reference, so it
    // must live as long as its band, which holds as both belong to this form.
    banda.beforePrint = [this, &r, layout](report::Band&) {
        // Each receipt shows what its own supplier was paid.
        pagoAoFornecedor(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
        double valor = Q_Recibo.FieldByName(QStringLiteral("VALOR_TITULO"))->AsFloat();
        if (layout == recibos::Layout::C) {
            // Has to run before the words are written: it sets v_valor_titulo, the day's total
            // that layout C spells out.
            preparaLayoutC(r);
            valor = v_valor_titulo;
        }
        // Both copies get the same words, in brackets.
        for (const char* nome : { "ppMemoExtenso1", "ppMemoExtenso2" })
            r.get(QString::fromLatin1(nome)).lines
                = { QStringLiteral("(") + dotmatrix::valorPorExtenso(valor) + QStringLiteral(")") };
    };
}

// Fills layout C's labels with one supplier's payments on the chosen day and leaves their total in
// v_valor_titulo. It writes every such label on each call, because the same elements are used
// again for the next supplier.
void TF_Titulo_Pagar_DataPagamento::preparaLayoutC(report::Report& r)
{
    // Reset first, so that a supplier without payments on the day gets 0 and not the total of the
    // one printed before.
    v_valor_titulo = 0;
    Q_HistoricoPagamento.Close();
    Q_HistoricoPagamento.ParamByName(QStringLiteral("codigo_fornecedor"))
        ->SetAsFloat(Q_Recibo.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    Q_HistoricoPagamento.ParamByName(QStringLiteral("data"))->SetAsDate(dataPagamento());
    Q_HistoricoPagamento.Open();
    // The wording for a day without payments; it also replaces the sentence that the previous
    // supplier left in the label.
    QString referente = QStringLiteral("referente ao pagamento do(s):");
    std::vector<recibos::PagamentoDia> pagamentos;
    if (!Q_HistoricoPagamento.IsEmpty()) {
        const auto data = [this](const char* nome) {
            return Q_HistoricoPagamento.FieldByName(QString::fromLatin1(nome))->AsDateTime().date();
        };
        // The number of settlements and both dates come from the first row, so they are read
        // before the loop moves through the result.
        referente = recibos::textoReferente(
            Q_HistoricoPagamento.FieldByName(QStringLiteral("QTD_BAIXAS"))->AsInteger(), data("Data_Baixa"),
            data("Data_Pagamento"));
        // Any row would do, as the total is the same on all of them.
        v_valor_titulo = Q_HistoricoPagamento.FieldByName(QStringLiteral("TOTAL_VALOR_LIQUIDO"))->AsFloat();
        // Keeps the query's order, by payment date and then title key, which is the order handed
        // on for the printed lines.
        for (Q_HistoricoPagamento.First(); !Q_HistoricoPagamento.Eof(); Q_HistoricoPagamento.Next())
            pagamentos.push_back({ Q_HistoricoPagamento.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                Q_HistoricoPagamento.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(),
                Q_HistoricoPagamento.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() });
    }
    // Splits the payments into three lists, for the payment forms, the title numbers and the
    // observations. Their lengths may differ, so each is checked on its own below.
    const recibos::LinhasLayoutC linhas = recibos::linhasLayoutC(pagamentos);
    const QString valor = text::Decimal::fromDouble(v_valor_titulo).format(QStringLiteral(",0.00"));
    for (int via = 1; via <= 2; ++via) {
        const QString v = QString::number(via);
        r.get(QStringLiteral("ppLabelReferente") + v).caption = referente;
        for (int l = 0; l < kLinhasC; ++l) {
            // Copy 1 and index 2 give "1_3": the index starts at 0, the label names at 1.
            const QString s = v + QStringLiteral("_") + QString::number(l + 1);
            r.get(QStringLiteral("ppLabelForma") + s).caption
                = l < linhas.formas.size() ? linhas.formas[l] : QString();
            r.get(QStringLiteral("ppLabelTituloObs") + s).caption
                = l < linhas.titulos.size() ? linhas.titulos[l] : QString();
            r.get(QStringLiteral("ppLabelObs") + s).caption
                = l < linhas.observacoes.size() ? linhas.observacoes[l] : QString();
        }
        // The amount at the top and the one in the sentence come from the same formatted text, so
        // the two cannot differ within a receipt.
        r.get(QStringLiteral("ppLabelValorC") + v).caption = valor;
        r.get(QStringLiteral("ppLabelImportanciaC") + v).caption = valor;
    }
}
