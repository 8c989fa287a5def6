/*
 * Gathers the figures, rights and SQL conditions used when an invoice's cost is distributed over
 * accounts. Balances and title approval are read from datasets the caller has opened, and the
 * rights from the employee row of the database user. EmpresaOuMatriz and RestricaoReferencia
 * return SQL text for the caller to place in its own query and bind.
 */
#include "purchase/invoices/rules/DistribuicaoCustoNota.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace {

// A closed or empty dataset, an absent column and a null value all count as zero, so a balance can
// be taken before the totals are opened.
text::Decimal decimal(const db::Dataset& d, const char* nome)
{
    const db::Field* f = d.Active() ? d.FindField(QString::fromLatin1(nome)) : nullptr;
    return f && !d.IsEmpty() && !f->IsNull() ? f->AsDecimal() : text::Decimal();
}

} // namespace

SaldoDistribuicaoNota SaldoDistribuicaoNota::De(const db::Dataset& totais)
{
    return SaldoDistribuicaoNota(decimal(totais, "VALOR_DISTRIBUIDO"), decimal(totais, "A_DISTRIBUIR"));
}

DireitosDistribuicao DireitosDistribuicao::Le()
{
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ NVL(F.PERMITE_EXCLUIR_DISTRIB_FIN, 0) PERMITE_EXCLUIR_DISTRIB_FIN,",
            "       NVL(F.ALTERAR_DISTRIBUICAO, 0) ALTERAR_DISTRIBUICAO", "  FROM NORVA_RH.FUNCIONARIO F",
            " WHERE F.USERNAME = USER" });
    // USER is the database session's user, so the rights follow the login. Without an employee row
    // temFuncionario is not set, which lets the caller tell that case from an employee without
    // rights.
    q->Open();
    DireitosDistribuicao d;
    if (q->IsEmpty())
        return d;
    d.temFuncionario = true;
    d.permiteExcluir = q->FieldByName(QStringLiteral("PERMITE_EXCLUIR_DISTRIB_FIN"))->AsFloat() != 0;
    d.alterar = q->FieldByName(QStringLiteral("ALTERAR_DISTRIBUICAO"))->AsFloat() != 0;
    return d;
}

bool TituloAprovado(const QString& situacaoAprovacao, const QString& origem)
{
    // "A" and "V" both count as approved, unless the origin is "P": "V" with origin "P" gives
    // false.
    return (situacaoAprovacao == QLatin1String("A") || situacaoAprovacao == QLatin1String("V"))
        && origem != QLatin1String("P");
}

bool PossuiTituloAprovado(const db::Dataset& titulos)
{
    if (!titulos.Active())
        return false;
    // The columns are looked up once and the rows read by index, so the current row of the
    // caller's dataset is not moved.
    const int situacao = titulos.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->Index();
    const int origem = titulos.FieldByName(QStringLiteral("ORIGEM"))->Index();
    for (int r = 0; r < titulos.RecordCount(); ++r)
        if (TituloAprovado(titulos.RowValue(r, situacao).toString(), titulos.RowValue(r, origem).toString()))
            return true;
    return false;
}

QString EmpresaOuMatriz(const QString& coluna)
{
    // The outer parentheses keep the OR together when the text is joined to other conditions with
    // AND. Both %1 take the column, and :CODIGO_EMPRESA occurs twice.
    return QStringLiteral("(%1 = :CODIGO_EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA_MATRIZ FROM "
                          "NORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))")
        .arg(coluna);
}

QStringList RestricaoReferencia(int referenciada, const QString& conta, bool grupoDaMatriz)
{
    // The lines start with AND, so they go after an existing condition; conta is the alias of the
    // account table there. With 1, an invoice that has no related invoices leaves no account to
    // choose.
    if (referenciada == 1)
        return {
            QStringLiteral("   AND %1.CODIGO_CONTA_CONTABIL IN (SELECT NC.CODIGO_CONTA_CONTABIL").arg(conta),
            QStringLiteral(
                "         FROM NORVA_MAT.NOTA_ENTRADA_CUSTO NC, NORVA_MAT.NOTA_ENTRADA_DOCUMENTOS ND"),
            QStringLiteral("        WHERE ND.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("          AND NC.SEQUENCIAL_NOTA_ENTRADA = ND.NOTA_ENTRADA_RELACIONADA)")
        };
    // The accounts come from the family and group of each material on the invoice. This case also
    // needs :CODIGO_EMPRESA bound, which case 1 does not use.
    if (referenciada == 2)
        return {
            QStringLiteral("   AND %1.CODIGO_CONTA_CONTABIL IN (SELECT GC.CONTA_DESPESA_ESTOQUE").arg(conta),
            QStringLiteral("         FROM NORVA_MAT.GRUPO_CONTA_CONTABIL GC, NORVA_MAT.MATERIAL M,"),
            QStringLiteral("              NORVA_MAT.ITEM_ENTRADA I"),
            QStringLiteral("        WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"),
            QStringLiteral("          AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
            QStringLiteral("          AND GC.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
            QStringLiteral("          AND GC.CODIGO_GRUPO = M.CODIGO_GRUPO"),
            QStringLiteral("          AND ")
                + (grupoDaMatriz ? EmpresaOuMatriz(QStringLiteral("GC.CODIGO_EMPRESA"))
                                 : QStringLiteral("GC.CODIGO_EMPRESA = :CODIGO_EMPRESA"))
                + QStringLiteral(")")
        };
    // Other values add no line, so the accounts stay unrestricted.
    return {};
}
