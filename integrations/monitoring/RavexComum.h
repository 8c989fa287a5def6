#pragma once

// How the Ravex operations of the trip-monitoring form read their datasets into request bodies and
// addresses. Not for use outside the form's Ravex files.

#include <QDateTime>
#include <QString>

#include "integrations/monitoring/MonitoramentoRegras.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace ravex {

inline QString texto(const db::Query& q, const char* coluna)
{
    return monitoramento::textoJson(q.FieldByName(QString::fromLatin1(coluna))->Value());
}

inline bool nulo(const db::Query& q, const char* coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna))->IsNull();
}

inline double numero(const db::Query& q, const char* coluna)
{
    return q.FieldByName(QString::fromLatin1(coluna))->AsFloat();
}

// The column's text with its first comma replaced by a full stop.
inline QString ponto(const db::Query& q, const char* coluna)
{
    QString t = texto(q, coluna);
    const qsizetype i = t.indexOf(u',');
    if (i >= 0)
        t[i] = u'.';
    return t;
}

// ISO 8601 with milliseconds and "Z", the clock's value as it is: the provider reads it so.
inline QString dataRavex(const QDateTime& quando)
{
    return quando.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
}

// Every occurrence of the placeholder, the value percent-encoded.
inline QString substitui(QString url, const char* marcador, const QString& valor)
{
    return url.replace(QString::fromLatin1(marcador), monitoramento::codificaUrl(valor));
}

// A double as plain decimal text ("7001").
// The tail of the Ravex failure messages.
inline QString sufixoConsole()
{
    return QStringLiteral(", verifique no console de integração");
}

inline QString inteiroTexto(double valor)
{
    return QString::number(valor, 'f', 0);
}

} // namespace ravex
