#pragma once

// The files attached to an incoming invoice and to its payable titles: the cap on what is stored,
// the name a stored file is opened under, and the copy made to open it.

#include <QByteArray>
#include <QString>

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

} // namespace anexosnota
