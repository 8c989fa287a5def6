/*
 * Builds and runs the queries that find a supplier's contracts and their instalments for one
 * invoice, and decides the due-date and button rules. The SQL texts share two fragments,
 * parcelaLivre and valorPendente, so the look-ups and the checks of a typed value agree on what is
 * still open. The two sqlPesquisa functions return text for the caller to bind and open, while the
 * other query functions bind and run their own. Nothing is written to the database.
 */
#include "purchase/invoices/rules/ContratoDespesaNota.h"

#include <QDateTime>

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"

namespace contratodespesa {

namespace {

// The condition of a free instalment T for the invoice :SEQUENCIAL_NOTA_ENTRADA.
QString parcelaLivre()
{
    // The fragment starts with AND and names the alias T, so it must follow a WHERE over
    // TITULO_PAGAR T. An instalment held by the invoice itself still counts as free, which lets a
    // saved invoice be edited. The bind needs a number: with null the <> is never true and
    // instalments held by other invoices would pass as free.
    return QStringLiteral(
        "   AND T.DATA_BAIXA IS NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM NORVA_MAT.NOTA_ENTRADA N\n"
        "                    WHERE N.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL_NOTA_ENTRADA)\n");
}

// The pending value of contract C.
QString valorPendente()
{
    // A scalar subquery tied to the outer alias C. NVL turns the sum of no rows into 0, so a
    // contract with nothing free fails the "> 0" test.
    return QStringLiteral("(SELECT NVL(SUM(T.VALOR), 0) FROM NORVA_FIN.TITULO_PAGAR T\n"
                          "  WHERE T.ID_CONTRATO = C.ID_CONTRATO\n")
        + parcelaLivre() + QLatin1Char(')');
}

QDate dia(const QVariant& v)
{
    // Drops the time of day, so that later comparisons are between whole days.
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

} // namespace

QString sqlPesquisaContratos()
{
    // The pending value appears twice, once shown and once as the condition, so the same named
    // bind occurs in both places. The outer join keeps contracts without a type. The final 0 of
    // the number format keeps two decimals in spite of FM: 1234.5 shows the digits 1234 and 50,
    // with the session's separators.
    return QStringLiteral("SELECT /*PRG #1753*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", "
                          "C.ID_TIPO_CONTRATO \"Tipo\",\n"
                          "       TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(")
        + valorPendente()
        + QStringLiteral(", 'FM999G999G990D90') \"Valor Pendente\"\n"
                         "  FROM NORVA_FIN.CONTRATO C, NORVA_FIN.TIPO_CONTRATO TC\n"
                         " WHERE TC.ID_TIPO_CONTRATO(+) = C.ID_TIPO_CONTRATO\n"
                         "   AND C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                         "   AND ")
        + valorPendente() + QStringLiteral(" > 0\n ORDER BY C.ID_CONTRATO");
}

QString sqlPesquisaParcelas()
{
    return QStringLiteral(
               "SELECT /*PRG #1753*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número "
               "Título\",\n"
               "       T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') "
               "\"Valor\"\n"
               "  FROM NORVA_FIN.TITULO_PAGAR T\n"
               " WHERE T.ID_CONTRATO = :ID_CONTRATO\n")
        + parcelaLivre() + QStringLiteral(" ORDER BY T.DATA_VENCIMENTO DESC");
}

QVariant descricaoContrato(
    const QVariant& idContrato, const QVariant& codigoFornecedor, double sequencialNota)
{
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SQL().SetText(QStringLiteral("SELECT /*PRG #1753*/ C.DESCRICAO FROM NORVA_FIN.CONTRATO C\n"
                                   " WHERE C.ID_CONTRATO = :ID_CONTRATO\n"
                                   "   AND C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                   "   AND ")
        + valorPendente() + QStringLiteral(" > 0"));
    // A null id or supplier is bound as 0, not as null.
    q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(idContrato.toDouble());
    q.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigoFornecedor.toDouble());
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNota);
    q.Open();
    if (q.IsEmpty())
        return QVariant();
    return q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
}

QVariant numeroTitulo(const QVariant& sequencialTitulo)
{
    // No free condition here: a title that is paid or held by another invoice still gives its
    // number.
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ T.NUMERO_TITULO FROM NORVA_FIN.TITULO_PAGAR T",
                           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" },
        { { "SEQUENCIAL_TITULO_PAGAR", sequencialTitulo.toDouble() } });
    q->Open();
    return q->IsEmpty() ? QVariant() : q->FieldValues(QStringLiteral("NUMERO_TITULO"));
}

std::optional<Parcela> buscaParcela(const QVariant& sequencialTitulo, const QVariant& idContrato,
    const QVariant& numeroTitulo, double sequencialNota)
{
    // A given title wins over contract and number, but must be free as well; a paid one gives no
    // instalment.
    const bool porTitulo = !sequencialTitulo.isNull();
    db::Query q { QString::fromLatin1(kDataBase) };
    q.SQL().SetText(
        QStringLiteral("SELECT /*PRG #1753*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, "
                       "T.VALOR\n"
                       "  FROM NORVA_FIN.TITULO_PAGAR T\n")
        + (porTitulo ? QStringLiteral(" WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n")
                     : QStringLiteral(" WHERE T.ID_CONTRATO = :ID_CONTRATO\n"
                                      "   AND T.NUMERO_TITULO = :NUMERO_TITULO\n"))
        + parcelaLivre() + QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"));
    // Binds just the parameters that the chosen WHERE contains.
    if (porTitulo) {
        q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetAsFloat(sequencialTitulo.toDouble());
    } else {
        q.ParamByName(QStringLiteral("ID_CONTRATO"))->SetAsFloat(idContrato.toDouble());
        q.ParamByName(QStringLiteral("NUMERO_TITULO"))->SetAsString(numeroTitulo.toString());
    }
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(sequencialNota);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    // The first row decides. The values follow the field order of Parcela; as the four share one
    // type, a swapped pair would still compile.
    return Parcela { q.FieldValues(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")),
        q.FieldValues(QStringLiteral("NUMERO_TITULO")), q.FieldValues(QStringLiteral("DATA_VENCIMENTO")),
        q.FieldValues(QStringLiteral("VALOR")) };
}

bool vencimentoAntesDaEntrada(const QVariant& vencimento, const QVariant& dataEntrada)
{
    // The due date is tested first, so a missing one is refused even when there is no entry date
    // to compare with. A missing entry date refuses nothing else. Due on the 10th and entered on
    // the 10th at 14:30 is accepted, because dia drops the time.
    const QDate venc = vencimento.isNull() ? QDate() : dia(vencimento);
    if (!venc.isValid())
        return true;
    const QDate entrada = dataEntrada.isNull() ? QDate() : dia(dataEntrada);
    return entrada.isValid() && venc < entrada;
}

std::optional<BotoesTitulos> botoesTitulosPagar(
    int obrigatorioTituloPagar, int contratoDespesa, bool possuiTitulos, int creditoIcmsAtivoPermanente)
{
    // The value 2 is tested first and disables all three buttons, even for an expense contract.
    if (obrigatorioTituloPagar == 2)
        return BotoesTitulos {};
    if (contratoDespesa != 1)
        return std::nullopt;
    // An expense contract's titles come from the contract: only changing an existing one is left.
    return BotoesTitulos { false, possuiTitulos && creditoIcmsAtivoPermanente == 0, false };
}

} // namespace contratodespesa
