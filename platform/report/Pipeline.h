#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

// A faulty report definition or run: a missing pipeline, field or band, unreadable XML.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_text(message)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Formats a field value the way data texts print it: numbers and dates through the display format
// (Brazilian separators), anything else as its text. A null value prints as an empty text.
QString formatValue(const QVariant& value, const QString& displayFormat);

// Applies an edit mask ("picture;saveLiterals;blank") to a text.
QString formatMasked(const QString& editMask, const QString& value);

// The rows a report reads. Moves like a dataset: next() on the last row sets eof() and stays on that
// row, prior() on the first row stays there, so that a group footer can look at the group's last row.
class Pipeline {
public:
    explicit Pipeline(QString name)
        : m_name(std::move(name))
    {
    }
    virtual ~Pipeline() = default;
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // The name report definitions use to refer to the pipeline (for example "RBpp_NotaFiscal").
    const QString& name() const { return m_name; }

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual int recordCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    virtual bool hasField(const QString& field) const
    {
        return fieldNames().contains(field, Qt::CaseInsensitive);
    }
    // The current row's value; throws report::Error for an unknown field.
    virtual QVariant fieldValue(const QString& field) const = 0;
    // The current row's text: with an empty format the field's own display text.
    virtual QString fieldText(const QString& field, const QString& displayFormat) const
    {
        return formatValue(fieldValue(field), displayFormat);
    }

private:
    QString m_name;
};

// Rows held in memory: for reports over computed data and for tests.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(QString name, QStringList fields, std::vector<QVariantList> rows = {});

    void append(QVariantList row);
    // Replaces every row and moves to the first (what reopening a query does).
    void setRows(std::vector<QVariantList> rows);
    void setDisplayFormat(const QString& field, const QString& displayFormat);

    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordCount() const override { return static_cast<int>(m_rows.size()); }
    QStringList fieldNames() const override { return m_fields; }
    QVariant fieldValue(const QString& field) const override;
    QString fieldText(const QString& field, const QString& displayFormat) const override;

private:
    int column(const QString& field) const;

    QStringList m_fields;
    QStringList m_formats;
    std::vector<QVariantList> m_rows;
    int m_row = 0;
    bool m_eof = true;
};

// The pipelines a form creates at run time; definitions find them by name. Removing one lets the
// next run create another under the same name.
class PipelineRegistry {
public:
    // Takes the pipeline; throws report::Error when the name is already taken.
    Pipeline& add(std::unique_ptr<Pipeline> pipeline);
    Pipeline* find(const QString& name) const;
    // Throws report::Error naming the pipeline when it is not there.
    Pipeline& get(const QString& name) const;
    bool remove(const QString& name);
    int count() const { return static_cast<int>(m_pipelines.size()); }

private:
    std::vector<std::unique_ptr<Pipeline>> m_pipelines;
};

} // namespace report
