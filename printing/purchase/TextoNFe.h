#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// The import text of the NF-e issuing program: the records of one note built from its header row,
// its item rows and (by kind) its title and referenced-note rows, and the file that holds the notes.
namespace texto_nfe {

// Ends records: a lone carriage return, the last record of the file too.
inline constexpr QChar kFimRegistro = u'\r';

struct FontesNota {
    const db::Dataset& cabecalho; // at the note's row
    db::Dataset& itens; // one row per item, in the order written
    db::Dataset* titulos = nullptr; // kinds "F" and "A": the billing rows
    db::Dataset* referencias = nullptr; // kinds "DE", "DS" and "A": the referenced notes
    QString tipo; // the note kind ("ES", "F", "A", "DE", "DS", ...)
    QString numero; // the note number written in the B record
    QString complemento; // appended to the Z record's infCpl
};

// The note's records, passed through RetiraAcentos, each ending with kFimRegistro.
QString blocoNota(const FontesNota& fontes);

// The file's text: "NOTA FISCAL|" + count + "|" then the blocks in order.
QString textoArquivo(const QStringList& blocos);
// The copy of one note kept in the database.
QString textoBanco(const QString& bloco);

// The first character of the text that the code page of the file cannot hold; empty when none.
QString caractereForaDoCodigo(const QString& texto);
// The text as the file's single-byte bytes; throws sys::Error naming a character it cannot hold.
QByteArray bytesArquivo(const QString& texto);

} // namespace texto_nfe
