/*
 * Formats field values as text and supplies report rows from memory. MemoryPipeline keeps a row
 * index and a separate end flag, since the index stays on the last row when the end is reached;
 * its fieldText() goes through fieldValue() and formatValue(). PipelineRegistry owns the pipelines
 * and finds them by name without regard to case.
 */
#include "platform/report/Pipeline.h"

#include <algorithm>

#include <QDateTime>

#include "platform/text/Format.h"

namespace report {

namespace {

// Goes by the stored type, not by whether the value could be converted: a string "12" is no number
// here and keeps its text.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isInteger(const QVariant& value)
{
    return isNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

} // namespace

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    // Must come first: a null integer would otherwise convert to 0 and print as such.
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.typeId();
    if (isNumber(value)) {
        // Without a format, whole numbers skip the conversion to double, which would round values
        // beyond 2^53. With a format every number goes through a double.
        if (displayFormat.isEmpty())
            return isInteger(value) ? QString::number(value.toLongLong())
                                    : text::floatToStr(value.toDouble());
        return text::formatFloat(displayFormat, value.toDouble());
    }
    if (type == QMetaType::QDate) {
        // The formatter takes a date with a time, so a plain date is given midnight.
        const QDateTime at(value.toDate(), QTime(0, 0));
        return displayFormat.isEmpty() ? text::dateToStr(value.toDate())
                                       : text::formatDateTime(displayFormat, at);
    }
    if (type == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        return displayFormat.isEmpty() ? text::dateTimeToStr(at) : text::formatDateTime(displayFormat, at);
    }
    if (type == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

QString formatMasked(const QString& editMask, const QString& value)
{
    return editMask.isEmpty() ? value : text::formatMaskText(editMask, value);
}

MemoryPipeline::MemoryPipeline(QString name, QStringList fields, std::vector<QVariantList> rows)
    : Pipeline(std::move(name))
    , m_fields(std::move(fields))
    , m_rows(std::move(rows))
{
    // m_formats runs parallel to m_fields, so one column index serves both; an empty entry means
    // no format of its own.
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_formats.append(QString());
    // Every row must be as long as m_fields, because column() yields an index that is used on the
    // rows unchecked.
    for (const QVariantList& row : m_rows)
        if (row.size() != m_fields.size())
            throw Error(QStringLiteral("Row of %1 values for %2 fields in pipeline %3")
                            .arg(row.size())
                            .arg(m_fields.size())
                            .arg(this->name()));
    m_eof = m_rows.empty();
}

// Leaves the row index and the end flag alone: after appending to an empty pipeline, eof() stays
// true until first() is called.
void MemoryPipeline::append(QVariantList row)
{
    if (row.size() != m_fields.size())
        throw Error(QStringLiteral("Row of %1 values for %2 fields in pipeline %3")
                        .arg(row.size())
                        .arg(m_fields.size())
                        .arg(name()));
    m_rows.push_back(std::move(row));
}

void MemoryPipeline::setRows(std::vector<QVariantList> rows)
{
    m_rows.clear();
    for (QVariantList& row : rows)
        append(std::move(row));
    // Needed after the rows are in place, since the old index may lie beyond a shorter list and
    // the end flag is stale.
    first();
}

void MemoryPipeline::setDisplayFormat(const QString& field, const QString& displayFormat)
{
    m_formats[column(field)] = displayFormat;
}

void MemoryPipeline::first()
{
    m_row = 0;
    m_eof = m_rows.empty();
}

void MemoryPipeline::next()
{
    // With three rows the index goes 0, 1, 2; the third call leaves it at 2 and sets the end flag.
    // With no rows the flag is simply set.
    if (m_row + 1 < static_cast<int>(m_rows.size()))
        ++m_row;
    else
        m_eof = true;
}

void MemoryPipeline::prior()
{
    // Clears the end flag but still steps back: after running off three rows the index goes from 2
    // to 1, not to the last row.
    m_eof = m_rows.empty();
    if (m_row > 0)
        --m_row;
}

bool MemoryPipeline::eof() const
{
    return m_eof;
}

int MemoryPipeline::column(const QString& field) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    throw Error(QStringLiteral("Field %1 not found in pipeline %2").arg(field, name()));
}

QVariant MemoryPipeline::fieldValue(const QString& field) const
{
    // Resolved before the check for rows, so an unknown field throws even when the pipeline is
    // empty.
    const int c = column(field);
    if (m_rows.empty())
        return {};
    return m_rows.at(static_cast<size_t>(m_row)).at(c);
}

QString MemoryPipeline::fieldText(const QString& field, const QString& displayFormat) const
{
    const int c = column(field);
    // A format given by the caller wins over the one stored for the field.
    return formatValue(fieldValue(field), displayFormat.isEmpty() ? m_formats.at(c) : displayFormat);
}

Pipeline& PipelineRegistry::add(std::unique_ptr<Pipeline> pipeline)
{
    if (!pipeline)
        throw Error(QStringLiteral("No pipeline given"));
    if (find(pipeline->name()))
        throw Error(QStringLiteral("A pipeline named %1 already exists").arg(pipeline->name()));
    m_pipelines.push_back(std::move(pipeline));
    // The reference stays valid while other pipelines are added, because the vector moves only the
    // owning pointers; remove() destroys the pipeline and ends it.
    return *m_pipelines.back();
}

Pipeline* PipelineRegistry::find(const QString& name) const
{
    for (const auto& p : m_pipelines)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Pipeline& PipelineRegistry::get(const QString& name) const
{
    Pipeline* p = find(name);
    if (!p)
        throw Error(QStringLiteral("Pipeline %1 not found").arg(name));
    return *p;
}

bool PipelineRegistry::remove(const QString& name)
{
    const auto it = std::find_if(m_pipelines.begin(), m_pipelines.end(),
        [&](const auto& p) { return p->name().compare(name, Qt::CaseInsensitive) == 0; });
    if (it == m_pipelines.end())
        return false;
    m_pipelines.erase(it);
    return true;
}

} // namespace report
