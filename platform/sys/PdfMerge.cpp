/*
 * Joins PDF files in the order given by adding their pages to an empty document. mergePdfFiles
 * takes its table of qpdf functions from qpdf(), holds each document in an owner that cleans it
 * up, and turns the errors qpdf records into sys::Error. The result is written to a temporary file
 * beside the target and then renamed over it, so a failed merge leaves an existing target as it
 * was.
 */
#include "platform/sys/PdfMerge.h"

#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <qpdf/qpdf-c.h>

#include "platform/sys/Error.h"
#include "platform/sys/Files.h"

namespace sys {

namespace {

// qpdf through its C interface, loaded at the first merge: linked directly, qpdf and the crypto
// libraries it needs would be mapped and bound every time a module loads, for a rare operation.
struct Qpdf {
    // The types are taken from qpdf's header, so calls through these pointers are checked by the
    // compiler like direct ones.
    decltype(&qpdf_init) init = nullptr;
    decltype(&qpdf_cleanup) cleanup = nullptr;
    decltype(&qpdf_has_error) hasError = nullptr;
    decltype(&qpdf_get_error) getError = nullptr;
    decltype(&qpdf_get_error_full_text) errorText = nullptr;
    decltype(&qpdf_set_suppress_warnings) suppressWarnings = nullptr;
    decltype(&qpdf_read) read = nullptr;
    decltype(&qpdf_empty_pdf) emptyPdf = nullptr;
    decltype(&qpdf_get_num_pages) pageCount = nullptr;
    decltype(&qpdf_get_page_n) page = nullptr;
    decltype(&qpdf_add_page) addPage = nullptr;
    decltype(&qpdf_init_write) initWrite = nullptr;
    decltype(&qpdf_write) write = nullptr;
    QString failure; // why the library could not be used; empty when it can

    Qpdf()
    {
        // RTLD_NOW resolves everything here, so a missing dependency becomes `failure` and not a
        // crash in a later call. The library is not closed again, because the pointers below lead
        // into it.
        void* library = dlopen(NORVA_QPDF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = QString::fromLocal8Bit(dlerror());
            return;
        }
        // Stops at the first name not found, so that dlerror below tells of that one.
        const bool found = bind(library, init, "qpdf_init") && bind(library, cleanup, "qpdf_cleanup")
            && bind(library, hasError, "qpdf_has_error") && bind(library, getError, "qpdf_get_error")
            && bind(library, errorText, "qpdf_get_error_full_text")
            && bind(library, suppressWarnings, "qpdf_set_suppress_warnings")
            && bind(library, read, "qpdf_read") && bind(library, emptyPdf, "qpdf_empty_pdf")
            && bind(library, pageCount, "qpdf_get_num_pages") && bind(library, page, "qpdf_get_page_n")
            && bind(library, addPage, "qpdf_add_page") && bind(library, initWrite, "qpdf_init_write")
            && bind(library, write, "qpdf_write");
        if (!found)
            failure = QString::fromLocal8Bit(dlerror());
    }

    template<typename F> static bool bind(void* library, F& function, const char* name)
    {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }

    // The error qpdf recorded for `pdf`, as its exception would say it.
    QString errorOf(qpdf_data pdf) const
    {
        // qpdf hands a recorded error out once and then forgets it, so a second call for the same
        // error gives an empty text.
        return hasError(pdf) ? QString::fromLocal8Bit(errorText(pdf, getError(pdf))) : QString();
    }
};

const Qpdf& qpdf()
{
    // Loaded once; a failure is kept too, and later merges throw the same message without another
    // attempt.
    static const Qpdf loaded;
    if (!loaded.failure.isEmpty())
        throw Error(QStringLiteral("Não foi possível juntar os arquivos PDF: %1").arg(loaded.failure));
    return loaded;
}

// A document of qpdf's C interface, cleaned up with its object handles when it goes.
class Documento {
public:
    explicit Documento(const Qpdf& api)
        : m_api(api)
        , m_pdf(api.init())
    {
    }
    ~Documento() { m_api.cleanup(&m_pdf); }
    // A copy would clean the same qpdf handle up twice.
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;
    qpdf_data get() const { return m_pdf; }

private:
    const Qpdf& m_api;
    qpdf_data m_pdf;
};

bool failed(QPDF_ERROR_CODE code)
{
    // The code is a set of bits: a file that only caused warnings has another bit set and still
    // counts as read.
    return (code & QPDF_ERRORS) != 0;
}

} // namespace

void mergePdfFiles(const QStringList& inputs, const QString& outputPath)
{
    if (inputs.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo PDF para juntar em %1").arg(outputPath));
    const Qpdf& api = qpdf();

    // The sources, and the file names they keep pointing to, must outlive the write: their page
    // objects are copied from them then.
    std::vector<QByteArray> names;
    names.reserve(std::size_t(inputs.size()));
    // Declared before `merged`, so that on the way out the merged document goes first, then the
    // sources it refers to, then their names.
    std::vector<std::unique_ptr<Documento>> sources;
    Documento merged(api);
    if (failed(api.emptyPdf(merged.get())))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(outputPath, api.errorOf(merged.get())));
    for (const QString& input : inputs) {
        auto source = std::make_unique<Documento>(api);
        // Otherwise qpdf prints its warnings about a damaged file to the standard error stream.
        api.suppressWarnings(source->get(), QPDF_TRUE);
        names.push_back(QFile::encodeName(input));
        QString error;
        // No password is passed, so a file that needs one to open ends up in the error below.
        if (failed(api.read(source->get(), names.back().constData(), nullptr))) {
            error = api.errorOf(source->get());
        } else {
            const int pages = api.pageCount(source->get());
            // A negative count is a failure; zero is none, and such a file simply adds no pages.
            if (pages < 0)
                error = api.errorOf(source->get());
            for (int p = 0; p < pages && error.isEmpty(); ++p) {
                const qpdf_oh page = api.page(source->get(), std::size_t(p));
                // QPDF_FALSE puts the page at the end, which keeps the order. Fetching a page
                // returns no error code, so trouble there shows only in the source's recorded
                // error, asked for after the add.
                if (failed(api.addPage(merged.get(), source->get(), page, QPDF_FALSE)))
                    error = api.errorOf(merged.get());
                else if (api.hasError(source->get()))
                    error = api.errorOf(source->get());
            }
        }
        if (!error.isEmpty())
            throw Error(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(input, error));
        sources.push_back(std::move(source));
    }

    const QString folder = QFileInfo(outputPath).absolutePath();
    // Made in the target's own folder because a rename works only within one file system.
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".merge-XXXXXX.pdf")));
    if (!part.open())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(outputPath, part.errorString()));
    // QTemporaryFile creates its file for the owner alone, and the rename carries the permissions
    // over to the target.
    part.setPermissions(newFilePermissions());
    // Closed so that qpdf can write it by name; it stays marked for removal, so each throw below
    // also deletes it.
    part.close();
    const QByteArray partName = QFile::encodeName(part.fileName());
    if (failed(api.initWrite(merged.get(), partName.constData())) || failed(api.write(merged.get())))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(outputPath, api.errorOf(merged.get())));
    if (std::rename(partName.constData(), QFile::encodeName(outputPath).constData()) != 0)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1").arg(outputPath));
    // After the rename the file is the result, and nothing is left under the temporary name to
    // remove.
    part.setAutoRemove(false);
}

} // namespace sys
