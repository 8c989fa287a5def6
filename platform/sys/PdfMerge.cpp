#include "platform/sys/PdfMerge.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
// qpdf's headers include <iostream>, whose stream initialiser would make every module that merges
// PDFs run code when it is loaded; what they use of it is declared by <istream> and <ostream>.
#include <istream>
#include <ostream>
#ifndef _GLIBCXX_IOSTREAM
#define _GLIBCXX_IOSTREAM 1
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/sys/Error.h"
#include "platform/sys/Files.h"

namespace sys {

void mergePdfFiles(const QStringList& inputs, const QString& outputPath)
{
    if (inputs.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo PDF para juntar em %1").arg(outputPath));

    // The sources, and the file names they keep pointing to, must outlive the write: their page
    // objects are copied from them then.
    std::vector<std::unique_ptr<QPDF>> sources;
    std::vector<QByteArray> names;
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper mergedPages(merged);
    for (const QString& input : inputs) {
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            names.push_back(QFile::encodeName(input));
            source->processFile(names.back().constData());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                mergedPages.addPage(page, false);
            sources.push_back(std::move(source));
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2")
                            .arg(input, QString::fromLocal8Bit(e.what())));
        }
    }

    const QString folder = QFileInfo(outputPath).absolutePath();
    QTemporaryFile part(QDir(folder).filePath(QStringLiteral(".merge-XXXXXX.pdf")));
    if (!part.open())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(outputPath, part.errorString()));
    part.setPermissions(newFilePermissions());
    part.close();
    try {
        const QByteArray partName = QFile::encodeName(part.fileName());
        QPDFWriter writer(merged, partName.constData());
        writer.write();
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1: %2")
                        .arg(outputPath, QString::fromLocal8Bit(e.what())));
    }
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(outputPath).constData())
        != 0)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF %1").arg(outputPath));
    part.setAutoRemove(false);
}

} // namespace sys
