#pragma once

#include <map>
#include <vector>

#include <QString>
#include <QStringList>

namespace test {

// One cell as the sheet's XML holds it: its type attribute, its value and its number format.
struct XmlCell {
    QString type; // "" for a number, "inlineStr" or "s" for text
    QString value;
    QString format; // the format code of its style; "" for none
};

// Reads an XLSX file back from its parts: the sheet names, and each sheet's cells by reference.
struct Workbook {
    QStringList sheetNames;
    std::vector<std::map<QString, XmlCell>> sheets;

    explicit Workbook(const QString& path);
};

} // namespace test
