// A small module library for the host's tests: it sends statements through the handed-over
// connection the way a real module does, and, like a module whose error form shows server errors,
// swallows their failures, so the tests see what the host notices on its own.

#include <QObject>

#include "platform/core/Export.h"
#include "platform/db/Connection.h"
#include "platform/dotmatrix/Printer.h"

namespace {

db::Connection* connection = nullptr;

void send(const QString& sql, const std::vector<db::BoundParam>& params = {})
{
    try {
        connection->execute(sql, params);
    } catch (const db::Error&) {
    }
}

} // namespace

NORVA_EXPORT void DBSync(void*, void* databaseHandle, void*)
{
    connection = static_cast<db::Connection*>(databaseHandle);
    send(QStringLiteral("set role norva_user identified by rolepw"));
    send(QStringLiteral("select count(*) from norva.itens where id = :ID"),
        { { "ID", db::ParamType::Integer, 7 } });
}

NORVA_EXPORT void LibExit()
{
    connection = nullptr;
}

NORVA_EXPORT void Ex_F_Nota_Entrada_Novo(void*, bool modal)
{
    connection->startTransaction();
    send(QStringLiteral("update norva.itens set aberto = :MODAL"),
        { { "MODAL", db::ParamType::Integer, modal ? 1 : 0 } });
    connection->commit();
}

NORVA_EXPORT void ex_imprime_nota_entrada_talvineo(
    QObject* owner, dotmatrix::Printer* printer, double notaEntrada)
{
    if (!owner)
        throw std::runtime_error("no owner");
    if (notaEntrada < 0)
        throw std::runtime_error("Nota inexistente");
    printer->Abrir();
    printer->Imp(1, 1, QStringLiteral("NOTA %1").arg(notaEntrada));
    printer->Fechar();
}
