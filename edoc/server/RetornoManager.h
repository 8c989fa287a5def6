#pragma once

// The manager's reply lines read into the shared result record, its situation words turned into
// the document's one-letter situation, and the cuts of the processed XML out of a reply field.

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "frame/U_NORVA.h"

namespace retorno {

// Which tab of the manager is reading: the MDF-e tab's lines carry closing fields, the CT-e
// operations cut a CT-e document, the NFS-e tab keeps the manager's word as the description.
struct Aba {
    bool mdfe = false;
    bool cte = false;
    bool nfse = false;
};

// The description of a situation letter (a database look-up).
using Descricao = std::function<QString(const QString& situacao)>;

// A consult line of NF-e, CT-e, NFS-e or MDF-e. The record is written also when reading fails;
// the error is raised as the manager's "problemas com este documento" message.
void lerRetornoManager(const QString& linha, TRetornoManager& result, double id, const QString& delimitador,
    const Aba& aba, const Descricao& descricao);
// A consumer invoice's consult line. An empty situation with "NULL" in the motive becomes "P".
void lerRetornoManagerNFCe(const QString& linha, TRetornoManager& result, double id,
    const QString& delimitador, const Descricao& descricao);

// The fields a consult line gives, copied from what was read into a result of the send's own: the
// protocol, key and digit, status and motive, situation and its description, e-mail, form of
// emission, cancellation and authorisation dates, series, number and the recipient's XML.
void copiaCamposConsulta(const TRetornoManager& lido, TRetornoManager& result);

// Nine characters dropped, then up to and with the first "</cteProc>" (CT-e) or "</nfeProc>";
// without the tag, the first nine characters of the rest.
QString extrairXmlProcessado(const QString& texto, bool cte);
// Nine characters dropped, then up to and with the first "</procEventoCTe>"; without the tag, the
// first fifteen characters of the rest.
QString extrairXmlEventoCTe(const QString& texto);

// A technical note applies from `vigencia` when that date is after 01/01/2021 and not after the
// server's `agora`.
bool notaTecnicaEmVigor(const QDate& vigencia, const QDateTime& agora);

} // namespace retorno
