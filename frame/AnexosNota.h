#pragma once

// The files attached to an incoming invoice and to its payable titles: the cap on what is stored,
// the name a stored file is opened under, and the copy made to open it.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace anexosnota {

// The largest file stored as an attachment, in bytes: NORVA_ANEXO_MAXIMO_MB in the environment, else
// AnexoMaximoMB in section [Norva] of "norva.ini" beside the host program; 20 MB by default.
qint64 tamanhoMaximo();

// The stored name reduced to a plain file name: no folders (of either separator), no leading dots,
// no control characters; "anexo" when nothing is left. A stored "../../x.sh" is opened as "x.sh".
QString nomeSeguro(const QString& nomeArmazenado);

// Programs and scripts, which the desktop may run instead of showing: opened only when the person
// confirms.
bool tipoExecutavel(const QString& nomeArquivo);

// Writes the content under its plain name into a new folder of its own inside the user's private
// temporary folder (mode 0700), so that no other copy is replaced and no one else reaches it; the
// file is readable and writable only, never executable. Returns the file's path; throws
// sys::Error (or core::ModuleError when there is no private folder) when it cannot be written.
QString gravaCopiaTemporaria(const QString& nomeArmazenado, const QByteArray& conteudo);

// The file name of a path without its folders ("/tmp/a/nota.pdf" and "C:\\a\\nota.pdf" give "nota.pdf").
QString nomeSemPasta(const QString& caminho);

// The content of a file chosen to be attached; core::ModuleError when it exceeds the size cap, checked
// from the file's entry before it is read and again on what was read (the file may have grown).
QByteArray leArquivoAnexo(const QString& caminho);

// Stores the chosen file's bytes (leArquivoAnexo) in the attachment row `id` by `atualizacao`, whose
// parameters are ARQUIVO and `chave`, and forgets the choice; nothing chosen writes nothing. A row
// that is not there is an error, so the bytes are never taken as stored.
void gravaArquivoAnexo(
    const QStringList& atualizacao, const QString& chave, double id, QString& arquivoAnexado);

// Opens a stored file as the person asked: a program or script only once they confirm, then a copy
// made by gravaCopiaTemporaria, opened by the desktop. A copy the desktop cannot open is an error.
void abreCopiaTemporaria(const QString& nomeArmazenado, const QByteArray& conteudo);

// A row of the listing below (TIPO "N" the invoice's own, any other a title's) read with its file:
// the stored name and the bytes; an empty name when the attachment is gone.
struct ArquivoAnexo {
    QString nome;
    QByteArray conteudo;
};
ArquivoAnexo leAnexoNotaOuTitulo(const QString& tipo, double idAnexo);

// The attachments of the incoming invoice :SEQUENCIAL_NOTA_ENTRADA and of its payable titles: the
// invoice's own (TIPO "N", ORIGEM "Nota Entrada"), then those of its own titles unless it is paid
// through due dates or a livestock settlement pays the title, of the titles of its due dates, and of
// the titles of the livestock settlements that include it (TIPO "T", ORIGEM "Título - " and the
// title's number). ID_ANEXO is the attachment's key in its table.
QStringList sqlAnexosNotaETitulos();

} // namespace anexosnota
