#pragma once

#include <initializer_list>

#include <QString>
#include <QStringList>

// The column and join blocks that the header statements of every note kind share. `nota` is the
// alias of the note's own table in the statement ("NE" incoming, "NS" outgoing).
namespace nfe_tipos::colunas {

// The issuing company: xNome to fone (EMP, CID_EMP).
QStringList emitente();
// The recipient: xNomedest to fonedest, from the entity (EN, CID_EN) or the note's rural property (PR).
QStringList destinatario();
// The carrier: modFrete to RNTC (T, ET), the plate falling back to the note's.
QStringList transporte(const QString& nota);

// The item statement's outer select: the item's columns (X) and the record variants its tax codes
// choose (TAG_N, TAG_O07_O08, TAG_Q, TAG_S).
QStringList etiquetasItem();

// The company, its postal code and city.
QStringList juncoesEmitente(const QString& nota);
// The rural property of the note (from `propriedades`), the entity's postal code and city.
QStringList juncoesDestinatario(const QString& nota, const QString& propriedades);
// The carrier and its entity.
QStringList juncoesTransporte(const QString& nota);

// The statements' common tail: the notes under key 1 of NORVA.CLAUSULA_IN, by number.
QStringList notasSolicitadas(const QString& chave, const QString& numero);

// The blocks one after the other.
QStringList concatena(std::initializer_list<QStringList> blocos);

} // namespace nfe_tipos::colunas

namespace nfe_tipos {
struct TipoNota;
}

// The outgoing kinds, over NORVA_MAT.NOTA_SAIDA.
namespace nfe_tipos::saida {

TipoNota faturamento(); // "F"
TipoNota avulsa(); // "A"
TipoNota devolucaoEntrada(); // "DE"

} // namespace nfe_tipos::saida
