#pragma once

// Readers of the tax authority's replies, as the fiscal components return them (XML text of the
// published NF-e, CT-e and MDF-e schemas), and the small conversions around them. Every reader
// walks the children of the document element in order, compares element names exactly (never
// substrings of the text) and returns a whole record: fields the reply does not carry stay empty,
// status codes stay text as the XML has them, dates are converted by ConverteDataHoraXML, and XML
// holds the reply's lines. Text that is no XML throws xml::Error.

#include <QDateTime>
#include <QString>

#include "frame/U_NORVA.h"

// Service status: cStat to situacao, xMotivo to descricaoRetorno.
TRetornoManager LeRetornoStatusServico(const QString& retorno);
// A batch or single-document send. Throws core::ModuleError when the document element lacks cStat
// or xMotivo.
TRetornoManager LeRetornoEnvio(const QString& retorno);
// An event request (recipient's manifestation, correction letter, CT-e disagreement): the status in
// situacao. A refused NF-e batch (retEnvEvento without retEvento) gives the batch's status and
// motive.
TRetornoManager LeRetornoEvento(const QString& retorno);
// A document's situation, with its protocol, cancellation and closing; for an event reply the
// event's status and motive (or the batch's, when the batch carries no event).
TRetornoManager LeRetornoConsultaSituacao(const QString& retorno);
// A batch receipt: as many protocol entries as the batch had documents, filled in the order of the
// reply's protNFe; protocols beyond that count are not read.
TRetornoRecibo LeRetornoConsultaRecibo(const QString& retorno, int quantidadeDocumentos);
// A cancellation event of any kind. The event's status goes to both codigoRetorno and situacao and
// its motive to both descricaoRetorno and descricaoSituacao, so that NF-e, CT-e and MDF-e replies
// are tested alike; a refused NF-e batch gives the batch's status and motive.
TRetornoManager LeRetornoCancelamento(const QString& retorno);
// A number-range disablement: cStat to codigoRetorno, xMotivo to descricaoRetorno.
TRetornoManager LeRetornoInutilizacao(const QString& retorno);
// A distribution reply or a distributed document (nfeProc, resNFe): every status code met (cStat,
// cSitNFe) lands in situacao, the last one read winning.
TRetornoManager LeRetornoConsultaDistribuicao(const QString& retorno);
// The still packed content of the distribution reply's first docZip; empty when there is none.
QString RetornaDocZipDistribuicao(const QString& retorno);

// The one-letter situation the electronic-document tables store for a status code: A authorised,
// C cancelled, P in processing, G denied, E closed, X refused for undue consumption, D every other.
QString ConverteCStatSituacao(int cStat);
// "2024-03-05T14:07:09-03:00" gives "05/03/2024 14:07:09" (the time-zone suffix is dropped).
QString ConverteDataHoraXML(const QString& dataHora);
// "yyyy-mm-ddThh:nn:ss" followed by the suffix (a state's time zone such as "-03:00", or nothing).
QString FormataDataHoraXML(const QDateTime& dataHora, const QString& sufixo);
// The text between the first start marker and the first end marker, skipping the character after
// the start marker ("<cStat" and "</cStat" give the element's text); empty when either is missing.
QString RetornaTextoEntreTags(const QString& texto, const QString& inicio, const QString& fim);
// fuso_horario of the state (NORVA_MAT.ESTADO); empty when the state has no row.
QString RetornaFusoHorario(const QString& uf);

// True for the text a failed component call returns in place of a reply ("EXCEPTION,name,message"):
// the text must begin so, a motive that merely contains the word is a reply.
bool RetornoComExcecao(const QString& retorno);

// What a reply proves about a document's standing at the authority. Only a reply that says so
// counts as authorised; an unreadable reply, a refusal of the query or a document not found prove
// nothing (SemEvidencia) and carry the authority's status and motive when it gave them.
enum class EstadoSefaz { Autorizada, Cancelada, Denegada, SemEvidencia };
struct SituacaoDocumentoSefaz {
    EstadoSefaz situacao = EstadoSefaz::SemEvidencia;
    QString codigo;
    QString motivo;
};
// An NF-e distribution by key (status 138 with its documents) and the documents it carried,
// unpacked, in order: a full document with its protocol (100, 150 authorised; 110, 301-303
// denied), a summary (cSitNFe 1 authorised, 2 denied, 3 cancelled) or a registered cancellation
// event. A cancellation anywhere wins over the rest, a denial over an authorisation.
SituacaoDocumentoSefaz SituacaoDistribuicaoNFe(const QString& retorno, const QStringList& documentos);
// The documents of a distribution reply, still packed, in order.
QStringList DocZipsDistribuicao(const QString& retorno);
// A CT-e situation consult: 100 or 150 authorised; 101, 151, 155 or a registered cancellation
// event cancelled; 110, 301-303 denied.
SituacaoDocumentoSefaz SituacaoConsultaCTe(const QString& retorno);
// An event reply's status that registers the event (135), or says it was registered already (573).
bool EventoRegistrado(const QString& situacao);
// An event's time for the authority: the database server's clock in UTC, shown at the state's
// offset (fuso, as RetornaFusoHorario gives it: "-03:00"), as "yyyy-mm-ddThh:nn:ss". Throws
// core::ModuleError when the offset is not of that form, so that no event goes out with a time the
// authority would read in another zone.
QString DataHoraEventoServidor(const QString& fuso);
