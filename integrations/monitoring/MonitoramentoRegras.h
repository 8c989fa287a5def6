#pragma once

// The rules of the trip-monitoring calls that need no window: captions by layout, the log's words
// and status bands, the fixed texts of reply statuses, and how values go into URLs and JSON.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace monitoramento {

enum class TipoOperacao { Inclusao, Alteracao, Consulta, Exclusao, Patch };

// "INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"; after the prefix and a blank when the
// prefix is not empty.
QString identificadorLog(const QString& prefixo, TipoOperacao tipo);

struct Situacao {
    QString texto;
    int resolve = 1;
};
// 200-299 concluded (resolve 0); 300-414 client; 500-511 server; 999 this program's refusal;
// anything else unknown.
Situacao situacaoLog(int status);

// The fixed text of a 4xx reply status; empty for a status that is no error.
QString textoStatusRetorno(int status);

// What "Envia" shows for a failure: by the last reply's status (404 only for "Envia"), else the
// error's text, a silent abort's text becoming empty.
QString textoFalhaMapeado(int status, const QString& erro, bool com404);

// The caption of the layout ("Integração Monioramento de Viagem - Trafegus"); empty for another.
QString legendaLayout(const QString& layout);
// The column of the company's parameters that holds the layout's API id; empty for another.
QString colunaApiLayout(const QString& layout);

// A value as it goes into a URL path or query: every byte but letters, digits and "-._~"
// percent-encoded, so that no value can change the address it is put into.
QString codificaUrl(const QString& valor);

// A column's value as a JSON text member: numbers with "." whatever the locale, dates in ISO form,
// texts as they are, null as empty.
QString textoJson(const QVariant& valor);

// The text of the first member named `nome` (trimmed, any case) of a JSON reply, read as 7-bit ASCII
// (other characters as "?"): depth-first, an object member searched inside, an array member inside
// its first element; a string without its quotes, a number, true, false or null as written. An
// empty array, an array whose first element is no object, a reply that is no JSON object or no
// match give an empty text; it never raises.
QString getCamposJsonString(const QString& json, const QString& nome);

// ISO 8601 with milliseconds and the local UTC offset ("2026-12-28T09:10:00.000-03:00").
QString dataHoraIso(const QDateTime& quando);

} // namespace monitoramento
