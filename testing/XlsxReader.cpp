/*
 * Turns an XLSX file into plain sheet names and cell maps that tests can compare. It unzips the
 * whole file, collects the number formats from the styles part and the sheet names from the
 * workbook part, then walks one worksheet part for each name, looking up each cell's format in
 * what the styles gave. A part that the archive does not hold makes at() throw std::out_of_range.
 */
#include "testing/XlsxReader.h"

#include <QXmlStreamReader>

#include "testing/ZipReader.h"

namespace test {

Workbook::Workbook(const QString& path)
{
    const auto parts = readZip(path);
    std::map<int, QString> numFmts;
    std::vector<int> xfFormat;
    {
        QXmlStreamReader xml(parts.at("xl/styles.xml").data);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt")
                numFmts[xml.attributes().value("numFmtId").toInt()]
                    = xml.attributes().value("formatCode").toString();
            if (xml.isStartElement() && xml.name() == u"cellXfs")
                inCellXfs = true;
            if (xml.isEndElement() && xml.name() == u"cellXfs")
                inCellXfs = false;
            // A cell's s attribute is a position among the xf elements of cellXfs alone; those of
            // cellStyleXfs would shift the positions.
            if (inCellXfs && xml.isStartElement() && xml.name() == u"xf")
                xfFormat.push_back(xml.attributes().value("numFmtId").toInt());
        }
    }
    QXmlStreamReader book(parts.at("xl/workbook.xml").data);
    while (!book.atEnd()) {
        book.readNext();
        if (book.isStartElement() && book.name() == u"sheet")
            sheetNames << book.attributes().value("name").toString();
    }
    for (qsizetype i = 0; i < sheetNames.size(); ++i) {
        std::map<QString, XmlCell> cells;
        QXmlStreamReader xml(parts.at(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)).data);
        QString ref;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"c") {
                ref = xml.attributes().value("r").toString();
                XmlCell& cell = cells[ref];
                cell.type = xml.attributes().value("t").toString();
                const int style = xml.attributes().value("s").toInt();
                // A cell without an s attribute reads as style 0. With xfFormat { 0, 164 }, s="1"
                // gives id 164; an id that the file does not declare leaves the format empty.
                const int fmt = style < int(xfFormat.size()) ? xfFormat[std::size_t(style)] : 0;
                cell.format = numFmts.count(fmt) ? numFmts[fmt] : QString();
            } else if (xml.name() == u"v" || xml.name() == u"t") {
                cells[ref].value = xml.readElementText();
            }
        }
        sheets.push_back(cells);
    }
}

} // namespace test
