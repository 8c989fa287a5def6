/*
 * Builds one statement when the form is created and runs it again at each showing. The caller sets
 * pb_Sequencial_Nota_Entrada, FormShow reopens the query, the BeforeOpen handler passes the number
 * in and the AfterOpen handler formats the amounts. The read-only grid takes its rows from the
 * query through the data source.
 */
#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace {

// The columns of both parts of the list: the origin by its caption, the title and its amounts.
QString colunasVencimento()
{
    // Both halves of the UNION ALL must have the same columns in the same order, so they share
    // this text. It relies on the aliases T and E. The DECODE has no default, so a code outside
    // the list gives an empty origin.
    return QStringLiteral(
        "SELECT DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', "
        "'Outras Despesas', 'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento') "
        "ORIGEM,\n       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_EMISSAO, "
        "T.DATA_VENCIMENTO, T.VALOR,\n"
        "       NORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO,\n"
        "       NORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO");
}

} // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Component* AOwner)
    : TF_Single_Form5(AOwner, QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada"))
{
    SetCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    SetBounds(0, 0, 860, 320);
    SetPosition(ui::poScreenCenter);
    // The NOT EXISTS keeps a title from appearing twice, and it looks at the links of every
    // invoice: a title of invoice 10 that is linked to invoice 20 is listed under 20 alone. The
    // outer join keeps titles without a species. The outer SELECT lets one ORDER BY sort both
    // halves.
    Q_VencimentosNotaEntrada.SQL().Assign({ QStringLiteral("SELECT /*PRG #7927*/ V.* FROM ("),
        colunasVencimento(), QStringLiteral("  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.ESPECIE_TITULO E"),
        QStringLiteral(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO"),
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral("                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)"),
        QStringLiteral("UNION ALL"), colunasVencimento(),
        QStringLiteral(
            "  FROM NORVA_FIN.TITULO_PAGAR T, NORVA_FIN.ESPECIE_TITULO E, NORVA_MAT.VENCIMENTOS_NOTA VN"),
        QStringLiteral(" WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
        QStringLiteral("   AND T.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("   AND E.SEQUENCIAL_ESPECIE_TITULO(+) = T.SEQUENCIAL_ESPECIE_TITULO) V"),
        QStringLiteral(" ORDER BY V.DATA_EMISSAO, V.DATA_VENCIMENTO") });
    Q_VencimentosNotaEntrada.BeforeOpen = [this](db::Dataset& d) { Q_VencimentosNotaEntradaBeforeOpen(d); };
    Q_VencimentosNotaEntrada.AfterOpen = [this](db::Dataset& d) { Q_VencimentosNotaEntradaAfterOpen(d); };
    DBGrid1.SetAlign(ui::alClient);
    DBGrid1.SetDataSource(&DS_VencimentosNotaEntrada);
    DBGrid1.SetReadOnly(true);
    const std::tuple<const char*, const char*, int> colunas[] = { { "ORIGEM", "Origem", 130 },
        { "SEQUENCIAL_TITULO_PAGAR", "Chave", 70 }, { "CODIGO_ESPECIE", "Espécie", 60 },
        { "NUMERO_TITULO", "Número Título", 100 }, { "DATA_EMISSAO", "Emissão", 85 },
        { "DATA_VENCIMENTO", "Vencimento", 85 }, { "VALOR", "Valor", 100 }, { "VALOR_ABERTO", "Aberto", 100 },
        { "VALOR_LIQUIDADO", "Liquidado", 100 } };
    for (const auto& [campo, titulo, largura] : colunas)
        DBGrid1.AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    DoCreate();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(ui::Component* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // A query still open would keep the rows of the invoice shown before.
    Q_VencimentosNotaEntrada.Close();
    Q_VencimentosNotaEntrada.Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(db::Dataset&)
{
    // Binding at this point makes each opening use the number held at that moment. The parameter
    // occurs twice in the SQL but is set once, by name.
    Q_VencimentosNotaEntrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsFloat(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(db::Dataset& DataSet)
{
    // A column absent from the result is skipped. The format shows thousands separators and two
    // decimals.
    for (const char* nome : { "VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO" })
        if (db::Field* f = DataSet.FindField(QString::fromLatin1(nome)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
}
