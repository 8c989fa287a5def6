/*
 * Supplies report rows from a db::Dataset that is held directly or looked up through a
 * db::DataSource. Cursor moves and field reads go through dataset(), which picks the current
 * target and throws when there is none. Call first() before reading rows, since it is the step
 * that opens a closed dataset.
 */
#include "platform/report/DatasetPipeline.h"

#include "platform/db/Dataset.h"

namespace report {

DatasetPipeline::DatasetPipeline(QString name, db::Dataset& dataset)
    : Pipeline(std::move(name))
    , m_dataset(&dataset)
{
}

DatasetPipeline::DatasetPipeline(QString name, db::DataSource& source)
    : Pipeline(std::move(name))
    , m_source(&source)
{
}

void DatasetPipeline::setDataset(db::Dataset* dataset)
{
    m_dataset = dataset;
    // At most one link is set. dataset() prefers m_source, so a source left in place would hide
    // the new dataset.
    m_source = nullptr;
}

void DatasetPipeline::setDataSource(db::DataSource* source)
{
    m_source = source;
    m_dataset = nullptr;
}

db::Dataset& DatasetPipeline::dataset() const
{
    db::Dataset* d = m_source ? m_source->DataSet() : m_dataset;
    if (!d)
        throw Error(QStringLiteral("Pipeline %1 has no dataset").arg(name()));
    return *d;
}

void DatasetPipeline::first()
{
    db::Dataset& d = dataset();
    // A dataset that is already open is only rewound.
    if (!d.Active())
        d.Open();
    d.First();
}

void DatasetPipeline::next()
{
    dataset().Next();
}

void DatasetPipeline::prior()
{
    dataset().Prior();
}

bool DatasetPipeline::eof() const
{
    const db::Dataset& d = dataset();
    // A closed dataset counts as being at its end, so a reading loop stops at once.
    return !d.Active() || d.Eof();
}

int DatasetPipeline::recordCount() const
{
    const db::Dataset& d = dataset();
    return d.Active() ? d.RecordCount() : 0;
}

QStringList DatasetPipeline::fieldNames() const
{
    QStringList names;
    const db::Dataset& d = dataset();
    for (int i = 0; i < d.FieldCount(); ++i)
        names.append(d.Fields(i)->FieldName());
    return names;
}

bool DatasetPipeline::hasField(const QString& field) const
{
    return dataset().FindField(field) != nullptr;
}

QVariant DatasetPipeline::fieldValue(const QString& field) const
{
    const db::Field* f = dataset().FindField(field);
    if (!f)
        throw Error(QStringLiteral("Field %1 not found in pipeline %2").arg(field, name()));
    // Null becomes an invalid QVariant, whose isNull() is true; the engine's sums skip it.
    return f->IsNull() ? QVariant() : f->Value();
}

QString DatasetPipeline::fieldText(const QString& field, const QString& displayFormat) const
{
    const db::Field* f = dataset().FindField(field);
    if (!f)
        throw Error(QStringLiteral("Field %1 not found in pipeline %2").arg(field, name()));
    // A format is applied to the raw value, not to the display text.
    return displayFormat.isEmpty() ? f->DisplayText()
                                   : formatValue(f->IsNull() ? QVariant() : f->Value(), displayFormat);
}

} // namespace report
