#pragma once

// How GoogleTest prints Qt values in a failure message: texts in quotes as UTF-8, dates in ISO form,
// a variant with its type. Declared beside the Qt types (the global namespace), where GoogleTest
// looks them up; a test that compares such values includes this header.

#include <ostream>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QDateTime& dateTime, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);
