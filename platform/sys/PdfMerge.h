#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// Joins the pages of the listed PDF files, in list order, into one file at `outputPath`. The result
// is built aside and replaces `outputPath` only when complete, so the output may also be one of the
// inputs. Throws sys::Error naming the file when an input cannot be read or the output written, and
// for an empty list.
void mergePdfFiles(const QStringList& inputs, const QString& outputPath);

} // namespace sys
