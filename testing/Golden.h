#pragma once

// Golden files of printed output: a dot-matrix dump (dotmatrix::dumpDocument), a report dump
// (report::Document::dump) or an ESC/P byte stream compared with a file of the test folder's
// tests/data/. A difference is named at its first place: page, line and column for dumps, the byte
// offset with the ESC/P commands around it for byte streams. The goldens never change by
// themselves: the test fixes the clock and the printer's geometry.

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace test {

// The golden's bytes; a missing file is a failure that names it.
::testing::AssertionResult readGoldenFile(const QString& path, QByteArray& bytes);

// Dumps of either kind: pages begin with "=== página N ===" (dot-matrix) or "page N of M" (report).
::testing::AssertionResult matchesDumpGolden(const QString& actual, const QString& goldenPath);
::testing::AssertionResult matchesBytesGolden(const QByteArray& actual, const QString& goldenPath);

// The first difference of two dumps ("página 2, linha 3, coluna 7: ..."), empty when they agree.
QString firstDumpDifference(const QString& expected, const QString& actual);
// The first difference of two byte streams ("byte 41: ..."), empty when they agree.
QString firstBytesDifference(const QByteArray& expected, const QByteArray& actual);
// Bytes as ESC/P reads them: "ESC @", "ESC 3 n=36", "CR", "LF", "FF", printable text in quotes,
// other bytes in hex.
QString escapeEscP(const QByteArray& bytes);

} // namespace test

// A golden of the calling test folder's tests/data/ by its name.
#define NORVA_GOLDEN(name) (QStringLiteral(NORVA_TEST_DATA "/") + QStringLiteral(name))
