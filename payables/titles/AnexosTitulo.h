#pragma once

// The files attached to a payable title, without a window: the name a stored file is opened under
// and the buffer the reading connection needs for it.

#include <QString>

namespace titulos {

// The stored name with its extension taken out wherever it occurs, the rest adjusted like any file
// name of the title form and the extension put back once; then reduced to a plain file name (no
// folder, no leading dot, no control character). "Nota fiscal 12.3.pdf" opens as
// "Nota_fiscal_12_3.pdf", "a.pdf.x.pdf" as "a_x.pdf".
QString nomeLocalAnexo(const QString& nomeArmazenado);

// The BLOB buffer in kilobytes for a file of `megabytes` (rounded) megabytes: 5 MB of headroom, and
// 4 MB when the size is unknown (negative).
int bufferAnexoKB(int megabytes);

} // namespace titulos
