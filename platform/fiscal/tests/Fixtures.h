#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include "platform/fiscal/Replies.h"

namespace fiscaltest {

inline QDateTime fixedTime()
{
    return QDateTime(QDate(2024, 5, 17), QTime(11, 30, 0), Qt::UTC);
}

inline QString dataPath(const QString& name)
{
    return QStringLiteral(NORVA_TEST_DATA "/") + name;
}

inline QString readData(const QString& name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Keys of the sample documents (issuer 12.345.678/0001-95 in São Paulo).
inline QString nfeKey(qint64 number = 1234)
{
    return fiscal::replies::accessKey(
        { .cnpj = QStringLiteral("12345678000195"), .number = number, .code = 87654321 });
}

inline QString cteKey(qint64 number = 77)
{
    return fiscal::replies::accessKey({ .ufCode = QStringLiteral("41"),
        .cnpj = QStringLiteral("98765432000110"),
        .model = QStringLiteral("57"),
        .number = number,
        .code = 13572468 });
}

} // namespace fiscaltest
