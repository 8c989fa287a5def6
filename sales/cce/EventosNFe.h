#pragma once

// The events of an NF-e as the tax authority and the manager server report them: the reader of a
// situation reply's events, the description of an event type, the fields of a manager line and the
// file an event's XML is saved to. No window: the event query form uses these.

#include <QList>
#include <QString>
#include <QStringList>

struct TRecEvento {
    QString evento; // the type's description
    QString codigoEvento;
    QString protocolo;
    QString situacao; // status code
    QString retorno; // motive
    QString data; // dd/mm/yyyy hh:nn:ss
};
using TAEventos = QList<TRecEvento>;

struct TRetEventos {
    TAEventos Eventos;
    QStringList Xml; // the reply, line by line
};

// 110110 "Carta de Correção", 110111 "Cancelamento", 110112 "Encerramento", another code empty; a
// code that is not a number fails.
QString DescricaoTipoEvento(const QString& tipo);

// The events of a reply in document order: each retEvento of a procEventoNFe, a retEvento under
// the root, each retEventoCTe of a procEventoCTe, read from its first child. A root cStat of 656
// fails with "656 - Consumo Indevido"; an empty reply has no event.
TRetEventos LeEventosDocumento(const QString& resposta);

namespace cce {

// A manager line split at the delimiter's first character, except inside double or single quotes
// (kept with the text); every field keeps its place, empty ones included.
QStringList camposLinhaManager(const QString& linha, const QString& delimitador);

// The file of an event's XML: the folder, the key, "_", the type reduced to letters, digits, "_"
// and "-", "_", the event's id and ".xml". Throws core::ModuleError when the key is no access key
// or the path would leave the folder.
QString arquivoXmlEvento(const QString& pasta, const QString& chave, const QString& tipo, qint64 id);

} // namespace cce
