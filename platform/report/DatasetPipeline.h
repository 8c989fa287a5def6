#pragma once

#include "platform/report/Pipeline.h"

namespace db {
class Dataset;
class DataSource;
} // namespace db

namespace report {

// A pipeline over a dataset, directly or through a data source (which a form may point at another
// dataset between runs). It opens the dataset when the report starts reading it; field texts without
// a format of their own are the fields' display texts (their DisplayFormat or EditMask).
class DatasetPipeline : public Pipeline {
public:
    DatasetPipeline(QString name, db::Dataset& dataset);
    DatasetPipeline(QString name, db::DataSource& source);

    void setDataset(db::Dataset* dataset);
    void setDataSource(db::DataSource* source);
    // The dataset read now; throws report::Error when there is none.
    db::Dataset& dataset() const;

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordCount() const override;
    QStringList fieldNames() const override;
    bool hasField(const QString& field) const override;
    QVariant fieldValue(const QString& field) const override;
    QString fieldText(const QString& field, const QString& displayFormat) const override;

private:
    db::Dataset* m_dataset = nullptr;
    db::DataSource* m_source = nullptr;
};

} // namespace report
