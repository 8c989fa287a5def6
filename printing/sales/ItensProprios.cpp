/*
 * Builds three item statements from a single numbered list of SQL lines and runs the chosen one in
 * a query of its own. The per-invoice form is the grouped list with lines dropped or replaced by
 * number, and the certificate form adds three lines to that one, placed by exact text, so an edit
 * to the base list can reach all three. The statements take their orders from key 0 of
 * NORVA.CLAUSULA_IN, so the selection has to be stored there before a statement is opened.
 */
#include "printing/sales/ItensProprios.h"

#include "frame/U_NORVA.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace {

// The grouped statement, one entry a line.
const char* const kAgrupado[] = {
    "SELECT TMP.*",
    ", DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS",
    ", DECODE(CONSIGNATARIO_INI, CONSIGNATARIO_FIM, CONSIGNATARIO_INI, 'DIVERSOS') CONSIGNATARIO",
    ", DECODE(DESTINO_INI, DESTINO_FIM, DESTINO_INI, 'DIVERSOS') DESTINO",
    ", DECODE(ENDERECO_DESTINO_INI, ENDERECO_DESTINO_FIM, ENDERECO_DESTINO_INI, 'DIVERSOS') ENDERECO_DESTINO",
    "FROM (",
    "SELECT",
    "DECODE(C.DESCRICAO,NULL,NVL(PROD.DESCRICAO_CERTIFICADO,PROD.DESCRICAO_FATURAMENTO), C.DESCRICAO) "
    "DESCRICAO",
    ", PROD.ESPECIE_VOLUME NATUREZA_VOLUME",
    ", EMPRESA.CIDADE||' - '||EMPRESA.UF PONTO_EMBARQUE",
    ", EMPRESA.CIDADE",
    ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO ENDERECO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL REMETENTE",
    ", MAX(NVL(NOTA.MARCA, ' ')) MARCA",
    ", MIN(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_INI",
    ", MAX(CLIENTE.RAZAO_SOCIAL) CONSIGNATARIO_FIM",
    ", EMPRESA.ESTABELECIMENTO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL EMBARCADOR",
    ", SUBSTR(NORVA_FRO.DESCRICAO_EQUIPAMENTO(ROMANEIO.CODIGO_VEICULO),1,100)||' PLACA: "
    "'||ROMANEIO.PLACA_VEICULO "
    "MEIO_TRANSPORTE",
    ", ROMANEIO.PLACA_VEICULO",
    ", MIN(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_INI",
    ", MAX(CLIENTE.CIDADE||' - '||CLIENTE.UF) DESTINO_FIM",
    ", MIN(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_INI",
    ", MAX(CLIENTE.ENDERECO||' '||CLIENTE.NUMERO) ENDERECO_DESTINO_FIM",
    ", TO_CHAR(ROMANEIO.DATA_SAIDA, 'HH24:MI') HORA_LACRE",
    ", ROMANEIO.NUMERO_LACRE",
    ", MIN(MIN(NOTA.NOTA_SAIDA)) OVER() NOTA_INI",
    ", MAX(MAX(NOTA.NOTA_SAIDA)) OVER() NOTA_FIM",
    ", DECODE(NVL(C.QUANTIDADE,0), 0, SUM(ITEM.QUANTIDADE), SUM(ITEM.QUANTIDADE) * NVL(C.QUANTIDADE,0)) "
    "QUANTIDADE",
    ", DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
    "NVL(C.PERCENTUAL,0))/100)) PESO",
    ", COUNT(*) OVER() QUANTIDADE_TOTAL",
    ", SUM(DECODE(SUM(ITEM.PESO),0,0,DECODE(NVL(C.PERCENTUAL,0),0, SUM(ITEM.PESO), (SUM(ITEM.PESO) * "
    "NVL(C.PERCENTUAL,0))/100))) OVER() PESO_TOTAL",
    ", NOTA.DATA_EMISSAO",
    ", EMPRESA.SIF",
    ", PROD.SEQUENCIAL_PRODUTO",
    ", PED.SEQUENCIAL_PEDIDO",
    ", PROD.CODIGO_PRODUTO",
    "FROM NORVA_MAT.NOTA_SAIDA NOTA",
    ", NORVA_FIN.CLIENTE",
    ", NORVA_FIS.EMPRESA",
    ", NORVA_VEN.ROMANEIO",
    ", NORVA_VEN.ITEM_SAIDA_PRODUTO ITEM",
    ", NORVA_VEN.PRODUTO PROD",
    ", NORVA_VEN.PEDIDO PED",
    ", NORVA_VEN.COMPOSICAO_CERTIFICADO C",
    "WHERE NOTA.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE",
    "AND NOTA.CODIGO_EMPRESA = EMPRESA.CODIGO_EMPRESA",
    "AND NOTA.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
    "AND NOTA.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO",
    "AND ITEM.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO",
    "AND PED.SEQUENCIAL_ROMANEIO = ROMANEIO.SEQUENCIAL_ROMANEIO",
    "AND ITEM.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO(+)",
    "AND PED.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM NORVA.CLAUSULA_IN WHERE CHAVE=0)",
    "AND (NOTA.SITUACAO = 'G' OR NOTA.SITUACAO = 'I')",
    "GROUP BY PROD.DESCRICAO_CERTIFICADO",
    ", PROD.DESCRICAO_FATURAMENTO",
    ", PROD.ESPECIE_VOLUME",
    ", PROD.SEQUENCIAL_PRODUTO",
    ", PROD.CODIGO_PRODUTO",
    ", EMPRESA.CIDADE||' - '||EMPRESA.UF",
    ", EMPRESA.CIDADE",
    ", EMPRESA.ENDERECO||' '||EMPRESA.NUMERO",
    ", EMPRESA.RAZAO_SOCIAL",
    ", EMPRESA.ESTABELECIMENTO_ORIGEM",
    ", EMPRESA.RAZAO_SOCIAL",
    ", ROMANEIO.NUMERO_LACRE",
    ", ROMANEIO.DATA_SAIDA",
    ", ROMANEIO.CODIGO_VEICULO",
    ", ROMANEIO.PLACA_VEICULO",
    ", NOTA.DATA_EMISSAO",
    ", PED.SEQUENCIAL_PEDIDO",
    ", EMPRESA.SIF",
    ", C.QUANTIDADE",
    ", C.PERCENTUAL",
    ", C.DESCRICAO",
    ") TMP ORDER BY CODIGO_PRODUTO",
};
// SqlItensPorNota picks lines by position, so a line added or removed shifts the numbers its
// switch relies on. The assertion stops the build when the count changes, but two lines swapped
// still make 77.
static_assert(std::size(kAgrupado) == 77);

// A line of the grouped statement by its number (from 1).
QString linha(int numero)
{
    // Number 1 is index 0; callers keep the number between 1 and 77.
    return QString::fromLatin1(kAgrupado[numero - 1]);
}

} // namespace

// NOTA_INI and NOTA_FIM are taken over the whole result, so all rows show the same range: a least
// invoice of 100 and a greatest of 103 give "100 a 103", a single invoice just "100". Consignee
// and destination are compared within each row's own group and become DIVERSOS when least and
// greatest differ. A composition percentage scales the weight (200 at 60 percent gives 120), while
// null or zero leaves the sum as it is. The outer join keeps products that have no composition
// row.
QStringList SqlItensAgrupados()
{
    QStringList linhas;
    for (const char* l : kAgrupado)
        linhas << QString::fromLatin1(l);
    return linhas;
}

// The grouped statement's lines, changed where the invoice takes the place of the range of
// invoices and the product's inspection number that of the company's.
QStringList SqlItensPorNota()
{
    QStringList linhas;
    for (int n = 1; n <= 77; ++n) {
        switch (n) {
        // The invoice range goes (2 and 28), and so do the columns that case 34 puts back in
        // another order (36 and 37). SEQUENCIAL_PRODUTO leaves the select (35) and the grouping
        // (59) together.
        case 2:
        case 28:
        case 35:
        case 36:
        case 37:
        case 59:
            break;
        case 27:
            // The alias stays NOTAS, so a layout reads the same column name from either statement.
            linhas << QStringLiteral(", NOTA.NOTA_SAIDA NOTAS");
            break;
        case 34:
            linhas << QStringLiteral(", PROD.SIF") << QStringLiteral(", PROD.CODIGO_PRODUTO")
                   << QStringLiteral(", PED.SEQUENCIAL_PEDIDO");
            break;
        case 71:
            // The invoice is now a plain column and no longer an aggregate, so Oracle requires it
            // in GROUP BY. This is also what splits a product's row by invoice.
            linhas << linha(71) << QStringLiteral(", NOTA.NOTA_SAIDA");
            break;
        case 73:
            linhas << QStringLiteral(", PROD.SIF");
            break;
        case 77:
            // Sorting by invoice first keeps the rows of one invoice together.
            linhas << QStringLiteral(") TMP") << QStringLiteral("ORDER BY NOTAS, CODIGO_PRODUTO");
            break;
        default:
            linhas << linha(n);
        }
    }
    return linhas;
}

// The per-invoice statement with the order's certificate observation in the rows and their group,
// and the number of rows of each invoice.
QStringList SqlCertificadoPorNota()
{
    QStringList linhas = SqlItensPorNota();
    // The first match is the select list's entry and the last one the grouping's; the observation
    // must enter both, as Oracle rejects a selected column that is not grouped. The search
    // compares whole lines, and a text not found would give -1 and put the new line at the head of
    // the statement.
    linhas.insert(linhas.indexOf(QStringLiteral(", PED.SEQUENCIAL_PEDIDO")) + 1,
        QStringLiteral(", PED.OBSERVACAO_CERTIFICADO"));
    linhas.insert(linhas.lastIndexOf(QStringLiteral(", PED.SEQUENCIAL_PEDIDO")) + 1,
        QStringLiteral(", PED.OBSERVACAO_CERTIFICADO"));
    // The count belongs to the outer select, where the alias NOTAS can be used. The inner FROM has
    // a table name on its line, so it does not match.
    linhas.insert(linhas.indexOf(QStringLiteral("FROM (")),
        QStringLiteral(", COUNT(*) OVER(PARTITION BY NOTAS) QTDE_ITEM_NOTA"));
    return linhas;
}

void SelecionaPedidosGrade(ICertificadoInspecao& form)
{
    db::Query& pedidos = form.Q_Pedidos();
    // Walking the selected rows moves Q_Pedidos, so its record number is kept first; 0 stands for
    // a closed query and skips the return at the end.
    const int posicao = pedidos.Active() ? pedidos.RecNo() : 0;
    db::Transaction transacao(db::Database::byName(QString::fromLatin1(kDataBase)));
    // With no order selected, key 0 is committed empty and the item statements return no rows.
    LimpaClausulaIn(0);
    for (int i = 0; i < form.DBGrid2_SelectedCount(); ++i) {
        form.DBGrid2_GotoSelected(i);
        InsereClausulaIn(0, pedidos.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    }
    transacao.commit();
    if (posicao > 0)
        pedidos.SetRecNo(posicao);
}

std::unique_ptr<db::Query> AbreItensProprios(ItensLayout itens)
{
    if (itens == ItensLayout::DoHost)
        return nullptr;
    auto q = NovaQuery();
    // The last branch takes whatever value is left, so a new ItensLayout entry would run the
    // certificate statement until it gets a branch of its own.
    const QStringList linhas = itens == ItensLayout::Agrupado ? SqlItensAgrupados()
        : itens == ItensLayout::AgrupadoPorNota               ? SqlItensPorNota()
                                                              : SqlCertificadoPorNota();
    for (const QString& l : linhas)
        q->SQL().Add(l);
    q->Open();
    q->First();
    return q;
}
