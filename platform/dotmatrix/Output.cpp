/*
 * Handles print jobs without a printer: one output gives back the latest job it holds, the other
 * renders a job as UTF-8 text and replaces a file's contents with it. Failures are thrown as
 * Error.
 */
#include "platform/dotmatrix/Output.h"

#include <QFile>

namespace dotmatrix {

const Document& RecordingOutput::last() const
{
    if (jobs_.empty())
        throw Error("Nenhum trabalho foi impresso.");
    return jobs_.back();
}

QByteArray TextFileOutput::render(const Document& document)
{
    QString out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        // The form feed separates pages, so none follows the last one.
        if (p > 0)
            out += u'\f';
        const Page& page = document.pages[p];
        for (int line = 1; line <= page.lastLine(); ++line) {
            out += page.text(line);
            out += u'\n';
        }
    }
    return out.toUtf8();
}

void TextFileOutput::print(const Document& document)
{
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de impressão \"%1\": %2")
                        .arg(path_, file.errorString())
                        .toStdString());
    const QByteArray bytes = render(document);
    // QFile buffers its writes, so a full disk may show only at the flush; a short write counts as
    // a failure too.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de impressão \"%1\": %2")
                        .arg(path_, file.errorString())
                        .toStdString());
}

} // namespace dotmatrix
