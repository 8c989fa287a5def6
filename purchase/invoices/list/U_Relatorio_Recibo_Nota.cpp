/*
 * Prints the receipt of materials for one entry invoice: a heading with the supplier, the purchase
 * orders and the people involved, then a row for each item. The constructor sets the layout and
 * the SQL, and PreparaReciboNota binds the invoice and opens the queries, so it must run before
 * printing. Q_Recibo feeds the heading's fields and the item rows. The other three queries can
 * give several rows each, which QRBand1BeforePrint joins into single captions when the heading
 * prints.
 */
#include "purchase/invoices/list/U_Relatorio_Recibo_Nota.h"

#include <utility>

#include "platform/db/Field.h"
#include "purchase/invoices/list/U_Nota_Entrada_Novo_Pesquisa.h"

using nota_entrada::escreveSQL;

namespace {

// Returns the element inside the band, so a caller can go on to change its font or alignment, or
// keep its address to fill the caption later. Captions are read as UTF-8 because some have
// accents; the names are plain ASCII.
report::Element& rotulo(report::Band& banda, const char* nome, const char* texto, double esquerda,
    double topo, double largura, bool negrito = true)
{
    report::Element& e
        = banda.add(report::ElementKind::Label, QString::fromLatin1(nome), esquerda, topo, largura, 4.5);
    e.caption = QString::fromUtf8(texto);
    e.font.size = 9;
    e.font.bold = negrito;
    return e;
}

// Stores only the field's name; the value comes from the current row of the report's dataset when
// the band prints.
report::Element& texto(report::Band& banda, const char* nome, const char* campo, double esquerda, double topo,
    double largura, report::Alignment alinhamento = report::Alignment::Left)
{
    report::Element& e
        = banda.add(report::ElementKind::DataText, QString::fromLatin1(nome), esquerda, topo, largura, 4.5);
    e.field = QString::fromLatin1(campo);
    e.font.size = 9;
    e.alignment = alinhamento;
    return e;
}

// "15/2024; 3/2025; ": each value of the dataset's rows, from the first, followed by "; ".
template<class Texto> QString junta(const db::Query& q, Texto textoDaLinha)
{
    QString junto;
    if (!q.Active())
        return junto;
    // Rows are read by number, so the query can be const and its current record need not move.
    for (int i = 0; i < q.RecordCount(); ++i)
        junto += textoDaLinha(i) + QStringLiteral("; ");
    return junto;
}

// Tests Active itself although junta does too, because the field is looked up before junta is
// called. The column is found once and used for each row.
QString usuarios(const db::Query& q)
{
    if (!q.Active())
        return {};
    const int usuario = q.FieldByName(QStringLiteral("USUARIO"))->Index();
    return junta(q, [&](int i) { return q.RowValue(i, usuario).toString().trimmed(); });
}

} // namespace

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota()
{
    name = QStringLiteral("F_Relatorio_Recibo_Nota");
    // Set before the width is read below, as the printable width depends on the orientation.
    page.orientation = report::Orientation::Landscape;
    QRLabel1->caption = QStringLiteral("Recibo Materiais");
    // The footer's date and page move to the right edge of the landscape page.
    const double deslocamento = page.printableWidth() - (QRSysData2->left + QRSysData2->width);
    for (report::Element* e : { QRLabel5, QRSysData1, QRLabel6, QRSysData2 })
        e->left += deslocamento;
    QRLabel1->width += deslocamento;
    // Stretches the rules of the bands that exist so far; this report's own bands are added only
    // after it.
    for (const auto& banda : bands())
        for (const auto& e : banda->elements())
            if (e->kind() == report::ElementKind::Line)
                e->width = page.printableWidth();
    montaSQL();
    montaBandas();
    // The detail band prints once for each row of this query.
    DataSet = &Q_Recibo;
}

// The four queries share the parameter name :SEQUENCIAL_NOTA, which lets PreparaReciboNota bind
// them in one loop. In Q_Recibo the joins are inner, so an item prints only when its material and
// the invoice's supplier exist, and the heading's columns repeat on each item row.
void TF_Relatorio_Recibo_Nota::montaSQL()
{
    Q_Recibo.SetName(QStringLiteral("Q_Recibo"));
    escreveSQL(Q_Recibo.SQL(),
        {
            "SELECT /*PRG #1753*/ N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, N.DATA_ENTRADA,",
            "       I.CODIGO_MATERIAL, M.NOME, I.UNIDADE_ENTRADA, I.QUANTIDADE_UND, I.QUANTIDADE_CONFERIDA",
            "  FROM NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.ITEM_ENTRADA I, NORVA_MAT.FORNECEDOR F, "
            "NORVA_MAT.MATERIAL M",
            " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "   AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
            "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
            " ORDER BY M.NOME",
        });
    // Sorted by year and then number, so 15/2024 comes before 3/2025 in the heading.
    Q_Ordem_Compra.SetName(QStringLiteral("Q_Ordem_Compra"));
    escreveSQL(Q_Ordem_Compra.SQL(),
        {
            "SELECT /*PRG #1753*/ OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA",
            "  FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE",
            " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
            " ORDER BY OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA",
        });
    // TIPO_ALCADA decides where the users of each order come from: 'E' takes them from
    // USUARIO_ALCADA_ESPECIAL, 'N' from USUARIO_ALCADA. UNION drops the repeats, so a user found
    // by both ways prints once, and the join with ALL_USERS keeps only names that are database
    // users.
    Q_Autorizante.SetName(QStringLiteral("Q_Autorizante"));
    escreveSQL(Q_Autorizante.SQL(),
        {
            "SELECT /*PRG #1753*/ DISTINCT A.USUARIO",
            "  FROM (SELECT UE.USUARIO",
            "          FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, NORVA_MAT.USUARIO_ALCADA_ESPECIAL UE",
            "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
            "           AND NORVA_MAT.TIPO_ALCADA(OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA) = 'E'",
            "           AND UE.SEQUENCIAL_ALCADA_ESPECIAL = NORVA_MAT.SEQUENCIAL_ALCADA(OE.ANO_ORDEM_COMPRA, "
            "OE.NUMERO_ORDEM_COMPRA)",
            "        UNION",
            "        SELECT UA.USUARIO",
            "          FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, NORVA_MAT.USUARIO_ALCADA UA",
            "         WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
            "           AND NORVA_MAT.TIPO_ALCADA(OE.ANO_ORDEM_COMPRA, OE.NUMERO_ORDEM_COMPRA) = 'N'",
            "           AND UA.SEQUENCIAL_ALCADA = NORVA_MAT.SEQUENCIAL_ALCADA(OE.ANO_ORDEM_COMPRA, "
            "OE.NUMERO_ORDEM_COMPRA)) A,",
            "       ALL_USERS AU",
            " WHERE AU.USERNAME = A.USUARIO",
            " ORDER BY A.USUARIO",
        });
    // DISTINCT is needed because the join gives a row for each item of each order, and one user
    // may have entered many.
    Q_Executor.SetName(QStringLiteral("Q_Executor"));
    escreveSQL(Q_Executor.SQL(),
        {
            "SELECT /*PRG #1753*/ DISTINCT IC.USUARIO",
            "  FROM NORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, NORVA_MAT.ITEM_COMPRA IC",
            " WHERE IC.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
            "   AND IC.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
            "   AND OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA",
            " ORDER BY IC.USUARIO",
        });
}

// Elements are placed by left, top and width. The long values and the last column end at the same
// right edge: 13 + 264, 39 + 238 and 230 + 47 all give 277.
void TF_Relatorio_Recibo_Nota::montaBandas()
{
    QRBand1 = &addBand(report::BandKind::ColumnHeader, QStringLiteral("QRBand1"), 40);
    report::Band& c = *QRBand1;
    rotulo(c, "QRLabel2", "Nota:", 0, 1, 12);
    texto(c, "QRDBText1", "NOTA_ENTRADA", 13, 1, 30);
    rotulo(c, "QRLabel3", "Fornecedor:", 48, 1, 22);
    texto(c, "QRDBText2", "CODIGO_FORNECEDOR", 71, 1, 20, report::Alignment::Right);
    rotulo(c, "QRLabel7", "-", 92, 1, 3, false);
    texto(c, "QRDBText3", "RAZAO_SOCIAL", 96, 1, 120);
    rotulo(c, "QRLabel8", "Dt. Entrada:", 220, 1, 24);
    texto(c, "QRDBText4", "DATA_ENTRADA", 245, 1, 30);
    rotulo(c, "QRLabel10", "O.C.:", 0, 7, 12);
    // Created empty and kept by pointer, like QRLabel20 and QRLabel21, for QRBand1BeforePrint to
    // fill; QRLabel22 is filled by PreparaReciboNota.
    QRLabel9 = &rotulo(c, "QRLabel9", "", 13, 7, 264, false);
    rotulo(c, "QRLabel11", "Autorizante Compra:", 0, 13, 38);
    QRLabel20 = &rotulo(c, "QRLabel20", "", 39, 13, 238, false);
    rotulo(c, "QRLabel12", "Executor Compra:", 0, 19, 38);
    QRLabel21 = &rotulo(c, "QRLabel21", "", 39, 19, 238, false);
    rotulo(c, "QRLabel13", "Receptor Compra:", 0, 25, 38);
    QRLabel22 = &rotulo(c, "QRLabel22", "", 39, 25, 238, false);
    rotulo(c, "QRLabel14", "Itens", 0, 31, 20).font.italic = true;
    // The column titles end at 35.5 + 4.5 = 40, the height of the band. Their left edges and
    // widths are repeated by the detail fields below, so a column must be moved in both places.
    rotulo(c, "QRLabel15", "Código", 0, 35.5, 20);
    rotulo(c, "QRLabel16", "Material", 22, 35.5, 140);
    rotulo(c, "QRLabel17", "Und.", 165, 35.5, 15);
    rotulo(c, "QRLabel18", "Qtd. Nota", 185, 35.5, 40).alignment = report::Alignment::Right;
    rotulo(c, "QRLabel19", "Qtd. Conferida", 230, 35.5, 47).alignment = report::Alignment::Right;
    // The handler holds this, so the report must stay at its address until printing ends.
    QRBand1->beforePrint = [this](report::Band& banda) { QRBand1BeforePrint(banda); };

    QRBand3 = &addBand(report::BandKind::Detail, QStringLiteral("QRBand3"), 5);
    report::Band& d = *QRBand3;
    texto(d, "QRDBText5", "CODIGO_MATERIAL", 0, 0.3, 20, report::Alignment::Right);
    texto(d, "QRDBText6", "NOME", 22, 0.3, 140);
    texto(d, "QRDBText7", "UNIDADE_ENTRADA", 165, 0.3, 15);
    // Quantities show a thousands separator and three decimals, so 1234.5 prints with the decimals
    // 500.
    texto(d, "QRDBText8", "QUANTIDADE_UND", 185, 0.3, 40, report::Alignment::Right).displayFormat
        = QStringLiteral(",0.000");
    texto(d, "QRDBText9", "QUANTIDADE_CONFERIDA", 230, 0.3, 47, report::Alignment::Right).displayFormat
        = QStringLiteral(",0.000");
}

// Builds the texts from scratch each time, so a heading printed more than once does not repeat its
// values.
void TF_Relatorio_Recibo_Nota::QRBand1BeforePrint(report::Band&)
{
    // Matters when Q_Ordem_Compra is closed: the block below is skipped then, and the orders must
    // not be those of an earlier run.
    m_ordens.clear();
    m_autorizantes.clear();
    m_executores.clear();
    if (Q_Ordem_Compra.Active()) {
        const int numero = Q_Ordem_Compra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Index();
        const int ano = Q_Ordem_Compra.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Index();
        m_ordens = junta(Q_Ordem_Compra, [&](int i) {
            return Q_Ordem_Compra.RowValue(i, numero).toString() + u'/'
                + Q_Ordem_Compra.RowValue(i, ano).toString();
        });
    }
    QRLabel9->caption = m_ordens;
    m_autorizantes = usuarios(Q_Autorizante);
    QRLabel20->caption = m_autorizantes;
    m_executores = usuarios(Q_Executor);
    QRLabel21->caption = m_executores;
}

// Makes the report ready for one invoice and can be called again on the same report for another.
void PreparaReciboNota(TF_Relatorio_Recibo_Nota& relatorio, double sequencialNota, const QString& usuario)
{
    // Cleared before the queries run, so if one fails to open, no caption of the previous invoice
    // remains.
    for (report::Element* e :
        { relatorio.QRLabel9, relatorio.QRLabel20, relatorio.QRLabel21, relatorio.QRLabel22 })
        e->caption.clear();
    // Each query is closed before its parameter changes, so that Open fetches the rows of the new
    // invoice.
    for (db::Query* q :
        { &relatorio.Q_Recibo, &relatorio.Q_Ordem_Compra, &relatorio.Q_Executor, &relatorio.Q_Autorizante }) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsFloat(sequencialNota);
        q->Open();
    }
    // The receiver is the user the caller passes, not a value read from the invoice.
    relatorio.QRLabel22->caption = usuario;
}
