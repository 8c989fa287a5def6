// The title form's "Nota Entrada": the incoming invoices the title pays (its own invoice, those of its
// due dates and those of the cattle settlements it pays), with the invoice's titles and its
// attachments and those of its titles.

#include <memory>

#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/db/Field.h"

namespace {

// Builds the column list shared by the three branches of the UNION ALL in montaNotas, which must
// agree in number, order and type of columns. The arguments are SQL expressions, and each branch
// has to name its invoice table N and its category table CN. The three-argument arg() replaces the
// markers in one pass, so a percent sign inside an expression is not taken for a marker.
QString colunasNota(const QString& pago, const QString& adiantamento, const QString& ordem)
{
    return QStringLiteral(
        "SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, "
        "N.DATA_EMISSAO,\n       CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO "
        "DESC_CATEGORIA, N.VALOR_TOTAL, %1 VALOR_PAGO,\n       %2 ADIANTAMENTO, %3 ORDEM_COMPRA")
        .arg(pago, adiantamento, ordem);
}

// What the listed invoices paid, shown under the list.
QString totalPago(db::Query& q)
{
    text::Decimal total;
    if (!q.IsEmpty()) {
        // The loop moves the cursor of the dataset the grid is showing, hence the bookmark and the
        // disabled controls. The row is restored before the controls are enabled again, so the
        // grid does not display the movement.
        const db::Bookmark marca = q.GetBookmark();
        q.DisableControls();
        for (q.First(); !q.Eof(); q.Next())
            total = total + q.FieldByName(QStringLiteral("VALOR_PAGO"))->AsDecimal();
        q.GotoBookmark(marca);
        q.EnableControls();
    }
    // An empty list gives a formatted zero, not a blank caption.
    return total.format(QStringLiteral(",0.00"));
}

} // namespace

// Builds the invoice query, its events and the controls. The query is not opened here, and its
// parameter is filled at the moment of opening.
void TF_Titulo_Pagar_Detalhe::montaNotas()
{
    // The purchase orders of an invoice come as one text, cut to its first 250 characters. The
    // first two branches use it; the settlement branch builds its own text from the cattle order
    // and the date.
    const QString ordem = QStringLiteral("SUBSTR(NORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA("
                                         "N.SEQUENCIAL_NOTA_ENTRADA), 1, 250)");
    // The branches exclude one another. The first takes the title's own invoice, unless that
    // invoice has rows in VENCIMENTOS_NOTA or the title appears in ACERTO_FORMA_PAGAMENTO. The
    // second takes the invoices whose due dates point to the title, again leaving out titles with
    // a settlement, and the third takes the settlement's invoices. Without the NOT EXISTS tests,
    // UNION ALL would list an invoice twice. The (+) joins keep invoices without a category, whose
    // DESC_CATEGORIA is then just " - ".
    Q_NotaEntrada.SQL().Assign({ QStringLiteral("SELECT /*PRG #4044*/ X.* FROM ("),
        colunasNota(
            QStringLiteral("N.VALOR_TOTAL"), QStringLiteral("DECODE(T.ORIGEM, 'A', T.VALOR, 0)"), ordem),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN"),
        QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA V"),
        QStringLiteral("                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"),
        QStringLiteral("                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("UNION ALL"),
        colunasNota(QStringLiteral("V.VALOR_PAGO"),
            QStringLiteral(
                "(SELECT NVL(SUM(DISTINCT V2.VALOR_PAGO), 0) FROM NORVA_MAT.VENCIMENTOS_NOTA V2, "
                "NORVA_FIN.TITULO_PAGAR T2 WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                "AND T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR AND T2.ORIGEM = 'A')"),
            ordem),
        QStringLiteral("  FROM NORVA_MAT.VENCIMENTOS_NOTA V, NORVA_MAT.NOTA_ENTRADA N, "
                       "NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN"),
        QStringLiteral(" WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF"),
        QStringLiteral("                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("UNION ALL"),
        colunasNota(QStringLiteral("N.VALOR_TOTAL"),
            QStringLiteral(
                "(SELECT NVL(SUM(AC2.VALOR_ADIANTAMENTO), 0) FROM NORVA_PEC.ACERTO AC2 WHERE AC2.ID_ACERTO "
                "= AC.ID_ACERTO)"),
            QStringLiteral("AC.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(AC.DATA, 'DD/MM/YYYY')")),
        QStringLiteral("  FROM NORVA_PEC.ACERTO_FORMA_PAGAMENTO AF, NORVA_PEC.ACERTO AC, "
                       "NORVA_PEC.ACERTO_NOTA_FISCAL AN,"),
        QStringLiteral("       NORVA_MAT.NOTA_ENTRADA N, NORVA_MAT.CATEGORIA_NOTA_ENTRADA CN"),
        QStringLiteral(" WHERE AF.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND AC.ID_ACERTO = AF.ID_ACERTO AND AN.ID_ACERTO = AC.ID_ACERTO"),
        QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA) X") });
    // The key is read from the current title at each opening, so closing and opening the query is
    // enough to follow a change of title. The three branches use the same parameter name.
    Q_NotaEntrada.BeforeOpen = [this](db::Dataset&) {
        Q_NotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
            ->SetAsFloat(valorTitulo("SEQUENCIAL_TITULO_PAGAR").toDouble());
    };
    Q_NotaEntrada.AfterOpen = [this](db::Dataset& d) {
        for (const char* nome : { "VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO" })
            if (db::Field* f = d.FindField(QString::fromLatin1(nome)))
                f->SetDisplayFormat(QStringLiteral(",0.00"));
        B_AnexosNotaEntrada.SetEnabled(!d.IsEmpty());
        // totalPago walks through the whole list, so the total covers every invoice and not just
        // the current one.
        lblTotalPagoNota.SetCaption(totalPago(Q_NotaEntrada));
    };
    // Keeps the attachments button in step with the list as the cursor moves. It only sets a state
    // from IsEmpty, so running it repeatedly does no harm.
    Q_NotaEntrada.AfterScroll = [this](db::Dataset& d) { B_AnexosNotaEntrada.SetEnabled(!d.IsEmpty()); };
    Q_TitulosAdiantamento.AfterOpen = [this](db::Dataset& d) {
        for (const char* nome : { "VALOR", "VALOR_PAGO", "TOTAL_PAGO" })
            if (db::Field* f = d.FindField(QString::fromLatin1(nome)))
                f->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        // The name assigned is the one already there; the setter is called for its effect on the
        // control once the formats above are set.
        dbtTotalPago.SetDataField(dbtTotalPago.DataField());
    };

    Panel18.SetAlign(ui::alTop);
    Panel18.SetHeight(30);
    B_Vencimentos.SetCaption(QStringLiteral("&Vencimentos"));
    B_Vencimentos.SetBounds(4, 3, 90, 24);
    B_AnexosNotaEntrada.SetCaption(QStringLiteral(" &Anexos"));
    B_AnexosNotaEntrada.SetBounds(98, 3, 90, 24);
    B_Vencimentos.OnClick = [this](ui::Component*) {
        if (!Q_NotaEntrada.Active() || Q_NotaEntrada.IsEmpty())
            return;
        // A new viewer is created for each click and destroyed when the handler ends, after
        // ShowModal returns. The invoice key must be set before it is shown.
        auto viewer = std::make_unique<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this);
        viewer->pb_Sequencial_Nota_Entrada
            = Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat();
        viewer->ShowModal();
    };
    // Tests the button's state and the dataset itself, so a call that reaches the handler with the
    // button disabled, the query closed or the list empty opens nothing.
    B_AnexosNotaEntrada.OnClick = [this](ui::Component*) {
        if (B_AnexosNotaEntrada.Enabled() && Q_NotaEntrada.Active() && !Q_NotaEntrada.IsEmpty())
            mostraAnexosNotaEntrada(
                Q_NotaEntrada.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsFloat());
    };
    gbNotaEntrada.SetCaption(QStringLiteral("Nota Entrada"));
    gbNotaEntrada.SetAlign(ui::alClient);
    DBGrid5.SetAlign(ui::alClient);
    DBGrid5.SetDataSource(&DS_NotaEntrada);
    DBGrid5.SetReadOnly(true);
    // The names must match the aliases given in colunasNota. VALOR_PAGO and ADIANTAMENTO are
    // calculated differently in each branch of the query, so their meaning depends on how the
    // invoice is tied to the title.
    const std::tuple<const char*, const char*, int> colunas[] = { { "NOTA_ENTRADA", "Nota Entrada", 80 },
        { "ESPECIE", "Espécie", 55 }, { "SERIE", "Série", 45 }, { "DATA_ENTRADA", "Data Entrada", 85 },
        { "DATA_EMISSAO", "Data Emissão", 85 }, { "DESC_CATEGORIA", "Categoria", 160 },
        { "VALOR_TOTAL", "Valor Total", 100 }, { "VALOR_PAGO", "Valor Pago", 100 },
        { "ADIANTAMENTO", "Valor Adiantamento", 120 }, { "ORDEM_COMPRA", "Ordem Compra", 160 } };
    for (const auto& [nome, caption, largura] : colunas)
        DBGrid5.AddColumn(QString::fromLatin1(nome), QString::fromUtf8(caption), largura);
}
