#pragma once

// Reads back the PDF files the code writes, through poppler's tools (Debian's poppler-utils):
// their text, their page count and their document information.

#include <QString>
#include <QStringList>

namespace test {

// What the program wrote on standard output; "<program failed: ...>" when it did not run or failed,
// so that a comparison shows why.
QString runTool(const QString& program, const QStringList& args);
// The document's text (pdftotext); with `layout`, kept in its columns.
QString pdfText(const QString& path, bool layout = false);
// The document information (pdfinfo).
QString pdfInfo(const QString& path);
// The number of pages; -1 when it cannot be read.
int pdfPages(const QString& path);

} // namespace test
