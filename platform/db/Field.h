#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"
#include "platform/text/Decimal.h"

namespace db {

class Dataset;
namespace detail {
class Cells;
}

// An error raised by the dataset layer itself (a missing field or parameter, a value of the wrong
// type, an operation in the wrong state). Its text names the dataset, field or parameter.
class DatasetError : public Error {
public:
    using Error::Error;
};

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// One column of a dataset. A field reads and writes the dataset's current row (the edit buffer
// while the dataset is in edit or insert state); it holds no value of its own. Fields live as long
// as their dataset: a field pointer stays valid across Close and Open, and a reopened query gives the
// same field object back for a column of the same name, with its settings and handlers.
class Field {
public:
    using Notify = std::function<void(Field&)>;

    Field(Dataset& dataset, const QString& name, FieldType type, int size, bool calculated);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    Dataset* DataSet() const { return m_dataset; }
    const QString& FieldName() const { return m_name; }
    FieldType DataType() const { return m_type; }
    int Size() const { return m_size; }
    // Position among the dataset's fields (also the column index for RowValue).
    int Index() const { return m_index; }
    bool Calculated() const { return m_calculated; }

    bool IsNull() const;
    const QVariant& Value() const;
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;
    // The value as an exact decimal: a decimal the driver handed over stays exact, a double is taken
    // by its shortest text (2.675 is 2.675), null is zero. Throws naming the field for a value that
    // is no number.
    text::Decimal AsDecimal() const;
    // Puts in `to` what Value() gives, read straight from the stored row while browsing (a value
    // copied into another row's values without the current row's copy of it).
    void CopyValueTo(QVariant& to) const;

    // Setters need the dataset in edit or insert state (or computing calculated fields). The value
    // is converted to the field's type; a value that does not convert raises an error naming the field.
    void SetValue(const QVariant& value);
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    void SetAsString(const QString& value);
    void SetAsFloat(double value);
    void SetAsInteger(int value);
    void SetAsLargeInt(qint64 value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsBoolean(bool value);
    void SetAsBytes(const QByteArray& value);
    // A number field keeps the decimal exactly: as the double whose shortest text it is, which every
    // reader of doubles understands, or as a text::Decimal when no double gives it back. An integer
    // field takes it rounded half away from zero, a text field its shortest decimal form.
    void SetAsDecimal(const text::Decimal& value);
    // Puts in `to` the value SetAsDecimal keeps in a number field (for a row written in one step,
    // Dataset::AppendRecord).
    static void AssignDecimal(QVariant& to, const text::Decimal& value);
    void Clear() { SetValue(QVariant()); }

    // The value of the current row before it was changed: the fetched value while the row holds a
    // cached change, else the stored value before the current edit; null for a row being inserted.
    QVariant OldValue() const;
    // The value being written (the current value).
    QVariant NewValue() const { return Value(); }

    // The value as shown: formatted by DisplayFormat (numbers, dates), else by EditMask, else AsString.
    QString DisplayText() const;
    // The same formatting for any value of this field (a grid reading row r without moving the cursor).
    QString DisplayTextFor(const QVariant& value) const;
    // A value of this field as AsString would give it.
    QString TextFor(const QVariant& value) const;

    const QString& DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString& label) { m_label = label; }
    const QString& DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format) { m_displayFormat = format; }
    const QString& EditMask() const { return m_editMask; }
    void SetEditMask(const QString& mask) { m_editMask = mask; }
    // The mask a value shows in where it depends on the value (one text field holding either of two
    // documents); empty for a value shown as it is. Unset, every value takes EditMask.
    std::function<QString(const QVariant& value)> EditMaskFor;
    QString EditMaskOf(const QVariant& value) const { return EditMaskFor ? EditMaskFor(value) : m_editMask; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool Required() const { return m_required; }
    void SetRequired(bool required);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : (m_size > 0 ? m_size : 10); }
    void SetDisplayWidth(int width) { m_displayWidth = width; }

    // Set when the value was written since the row was fetched or posted (used for blobs and memos).
    bool Modified() const;
    void SetModified(bool modified);

    // OnValidate runs with the new value in place; throwing puts the old value back.
    Notify OnValidate;
    // OnChange runs after the value was written.
    Notify OnChange;

    // Converts a value to this field's type; throws DatasetError naming the field when it cannot.
    QVariant convert(const QVariant& value) const;

private:
    friend class Dataset;
    // The stored values of the current row while the dataset browses them (not editing nor
    // computing calculated fields), for typed reads that take a number or a text straight from
    // there; null otherwise, or for a field outside the row.
    const detail::Cells* browseCells() const;
    // Value(), taken straight from the edit buffer where it is there: for typed reads, once the
    // stored row was not theirs to read.
    const QVariant& readValue() const;
    // AsDecimal of a value that is no double nor int, apart so that the usual reads stay lean.
    [[gnu::noinline]] text::Decimal decimalOfOther(const QVariant& value) const;

    Dataset* m_dataset;
    QString m_name;
    FieldType m_type;
    int m_size;
    int m_index = -1;
    bool m_calculated;
    QString m_label;
    QString m_displayFormat;
    QString m_editMask;
    bool m_readOnly = false;
    bool m_required = false;
    bool m_visible = true;
    // Modified while it equals the dataset's m_modifiedGeneration (which is never 0), so that the
    // dataset clears every field's flag at once.
    quint64 m_modifiedMark = 0;
    int m_displayWidth = 0;
};

} // namespace db

// Field::Value is defined inline with the dataset it reads from.
#include "platform/db/Dataset.h"
