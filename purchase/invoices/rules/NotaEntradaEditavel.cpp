/*
 * Decides whether an incoming invoice may be altered, cancelled or deleted, and returns the
 * message to show when it may not. The saved situation is checked first, then the latest approval
 * request; an empty string means that neither blocks. Both are read from the database at the call,
 * so values not yet saved have no effect.
 */
#include "purchase/invoices/rules/NotaEntradaEditavel.h"

#include "frame/U_NORVA.h"
#include "platform/db/Field.h"

namespace notaeditavel {

namespace {

// Trimmed so that a padded letter still equals the single letters compared below. Without a row
// the result is empty, which blocks nothing.
QString situacaoGravada(double sequencialNota)
{
    auto q = NovaQuery({ "SELECT /*PRG #1753*/ N.SITUACAO FROM NORVA_MAT.NOTA_ENTRADA N",
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
}

// The latest request decides: an old rejected one says nothing about a pending one filed after it.
QString ultimoPedidoAprovacao(double sequencialNota)
{
    // Oracle numbers rows before it sorts them, so the ordering sits in the inner select and
    // ROWNUM outside. The ID decides between requests of the same date.
    auto q = NovaQuery(
        { "SELECT /*PRG #1753*/ P.SITUACAO FROM (",
            "SELECT W.SITUACAO FROM NORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W",
            " WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
            " ORDER BY W.DATA DESC, W.ID_APROVACAO_DIVERG_WORKFLOW DESC) P", " WHERE ROWNUM = 1" },
        { { "SEQUENCIAL_NOTA_ENTRADA", sequencialNota } });
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
}

} // namespace

QString motivoBloqueio(double sequencialNota)
{
    return motivoBloqueio(sequencialNota, Operacao::Alterar);
}

QString motivoBloqueio(double sequencialNota, Operacao operacao)
{
    const char* acao = operacao == Operacao::Excluir ? "excluída"
        : operacao == Operacao::Cancelar             ? "cancelada"
                                                     : "alterada";
    const QString situacao = situacaoGravada(sequencialNota);
    // Stays null for any other letter, and the check goes on to the approval request.
    const char* estado = nullptr;
    if (situacao == QLatin1String("F"))
        estado = "está fechada";
    else if (situacao == QLatin1String("C"))
        estado = "está cancelada";
    else if (situacao == QLatin1String("R"))
        estado = "foi negada";
    else if (situacao == QLatin1String("O"))
        estado = "foi enviada para análise";
    // For example, "F" with Excluir gives "A Nota Fiscal de Entrada está fechada e não pode ser
    // excluída!".
    if (estado)
        return QStringLiteral("A Nota Fiscal de Entrada %1 e não pode ser %2!")
            .arg(QString::fromUtf8(estado), QString::fromUtf8(acao));
    const QString pedido = ultimoPedidoAprovacao(sequencialNota);
    // The workflow panel shows any letter but approved and rejected as pending, and locks the form.
    if (!pedido.isEmpty() && pedido != QLatin1String("A") && pedido != QLatin1String("R"))
        return QStringLiteral("A Nota Fiscal de Entrada aguarda a aprovação das advertências e não pode ser "
                              "%1!")
            .arg(QString::fromUtf8(acao));
    return QString();
}

} // namespace notaeditavel
