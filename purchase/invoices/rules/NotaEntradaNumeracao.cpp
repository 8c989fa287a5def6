/*
 * Computes the next own invoice number from the stored invoices and saves a new invoice under it,
 * with the locks, the calculation and the caller's save running in one transaction.
 */
#include "purchase/invoices/rules/NotaEntradaNumeracao.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

double NotaEntradaNumeracao::proximoNumeroProprio(
    const QVariant& empresa, const QVariant& especie, const QVariant& serie)
{
    // With 120 as the highest output number and 123 as the highest input number of ORIGEM 'D', the
    // result is 124. Without any, MAX is null and NVL makes it 0 + 1.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(MAX(X.NUMERO), 0) + 1 NUMERO",
            "  FROM (SELECT S.NOTA_SAIDA NUMERO FROM NORVA_MAT.NOTA_SAIDA S",
            "         WHERE S.CODIGO_EMPRESA = :CODIGO_EMPRESA AND S.ESPECIE = :ESPECIE AND "
            "S.SERIE = :SERIE",
            "        UNION ALL", "        SELECT E.NOTA_ENTRADA NUMERO FROM NORVA_MAT.NOTA_ENTRADA E",
            "         WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.ORIGEM = 'D'",
            "           AND E.ESPECIE = :ESPECIE AND E.SERIE = :SERIE) X" },
        { { "CODIGO_EMPRESA", empresa }, { "ESPECIE", especie }, { "SERIE", serie } });
    q->Open();
    const double numero = q->FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    return numero > 0 ? numero : 1;
}

void NotaEntradaNumeracao::gravaComNumeroProprio(
    db::Query& nota, const std::function<void(double numero)>& grava)
{
    db::Transaction transacao(nota.database());
    // Both tables feed the maximum, so both are locked before it is read. Table locks last until
    // the transaction ends, which is why it is opened first.
    NovaQuery({ "BEGIN /*PRG #1753*/", "  LOCK TABLE norva_mat.nota_saida IN EXCLUSIVE MODE;",
                  "  LOCK TABLE norva_mat.nota_entrada IN EXCLUSIVE MODE;", "END;" })
        ->ExecSQL();
    const double numero = proximoNumeroProprio(nota.FieldValues(QStringLiteral("CODIGO_EMPRESA")),
        nota.FieldValues(QStringLiteral("ESPECIE")), nota.FieldValues(QStringLiteral("SERIE")));
    nota.FieldByName(QStringLiteral("NOTA_ENTRADA"))->SetAsFloat(numero);
    grava(numero);
}
