/*
 * Writes Qt values to a stream as readable text, the list form through the text form for each
 * item.
 */
#include "testing/Printers.h"

#include <QDebug>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << '}';
}

// toString gives an empty string for an invalid date, so that case is spelled out.
void PrintTo(const QDate& date, std::ostream* os)
{
    *os << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}

void PrintTo(const QDateTime& dateTime, std::ostream* os)
{
    *os << (dateTime.isValid() ? dateTime.toString(Qt::ISODateWithMs).toStdString()
                               : std::string("(invalid date and time)"));
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    // QDebug names the type and prints the value, also of lists and maps: QVariant(int, 5).
    QString text;
    // The temporary QDebug ends with this statement, so its output is whole in text before the
    // next line reads it.
    QDebug(&text).nospace() << value;
    *os << text.toStdString();
}
