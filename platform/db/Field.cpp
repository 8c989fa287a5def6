/*
 * Carries typed values between callers and a dataset's current row, since a field holds none
 * itself. Typed reads first try the stored cells of the browsed row and answer from there without
 * building a QVariant; what the cells do not settle goes on to the edit buffer or Value(). Writes
 * are first brought to the field's type, then reach Dataset::writeField, which does the plain case
 * itself and leaves calculations, handlers and refusals to writeFieldChecked. Both sides share the
 * dataset's buffer and its generation counters, which tell which slots have been read and which
 * fields are modified. Errors are raised through Dataset::fail, mostly with a message naming the
 * field.
 */
#include "platform/db/Field.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "platform/db/Cells_p.h"
#include "platform/db/Convert_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Row_p.h"
#include "platform/text/Format.h"

namespace db {

namespace {

// Both types hold QString values in which an empty text counts as null, so IsNull, convert and
// SetAsString must agree on this test.
bool isStringType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo;
}

bool isIntegerType(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::LargeInt;
}

// A slot of these types may hold a double or a text::Decimal, so readers must be ready for both.
bool isFloatType(FieldType type)
{
    return type == FieldType::Float || type == FieldType::Currency || type == FieldType::BCD;
}

bool isDateType(FieldType type)
{
    return type == FieldType::Date || type == FieldType::DateTime;
}

// Days since 30/12/1899, the usual numeric form of a date-time.
double dateTimeNumber(const QDateTime& value)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // The value is rebuilt from its date and clock time, which drops any zone or offset it
    // carried. Milliseconds over 86400000 give days with the time as a fraction: 36 hours after
    // the epoch is 1.5.
    return static_cast<double>(epoch.msecsTo(QDateTime(value.date(), value.time()))) / 86400000.0;
}

// The decimal of a finite double as toDecimal gives it, without the way round through a QVariant,
// into `out`; false for a double that is not finite. A whole number below 2^53 (a quantity, a code)
// is that integer, as fromDouble makes it.
inline bool finiteDecimal(double number, text::Decimal& out)
{
    // The range test comes first so that the cast to qint64 is defined. NaN fails the comparisons
    // and an infinity fails the range, so both go on to the tests below. 12.0 becomes the integer
    // 12 here, while 12.5 is left to fewDecimals.
    if (number > -9007199254740992.0 && number < 9007199254740992.0 && number == std::trunc(number)) {
        out = text::Decimal(static_cast<qint64>(number));
        return true;
    }
    if (const std::optional<text::Decimal> d = detail::fewDecimals(number)) {
        out = *d;
        return true;
    }
    // On false `out` keeps what it held, so a caller can go on to another way with it.
    if (!std::isfinite(number))
        return false;
    out = text::Decimal::fromDouble(number);
    return true;
}

using Kind = detail::Cells::Kind;

// assignDouble and assignInt, a slot that holds nothing (the usual new row's) given its number
// without a call.
template<typename T> inline void putNumber(QVariant& slot, T value)
{
    const QVariant::Private& d = slot.data_ptr();
    // Not shared and without a type means there is no old payload to release, so the number can be
    // built in place. Any other slot goes through the assign functions.
    if (!d.is_shared && d.packedType == 0)
        detail::makeNumber(slot, value);
    else if constexpr (std::is_same_v<T, double>)
        detail::assignDouble(slot, value);
    else
        detail::assignInt(slot, value);
}

} // namespace

// The pointer leads into the row at m_cur, so it is for use at once and must not be kept across a
// move of the cursor or a change of the rows.
const detail::Cells* Field::browseCells() const
{
    const Dataset& d = *m_dataset;
    // While calculated fields are computed or a row is edited, the live values are elsewhere than
    // in the stored row, so null sends the caller to readValue(). A negative m_cur turns into a
    // huge number in the cast and fails the size test.
    if (m_index < 0 || d.m_state != DataSetState::Browse || d.m_calcTarget
        || static_cast<std::size_t>(d.m_cur) >= d.m_view.size()) // also m_cur < 0
        return nullptr;
    return &d.m_view[static_cast<std::size_t>(d.m_cur)]->values;
}

inline const QVariant& Field::readValue() const
{
    // The index is tested before the cast, as -1 would otherwise become a huge position. When the
    // dataset has no edited value to give, Value() answers.
    if (m_index >= 0)
        if (const QVariant* v = m_dataset->editedValue(static_cast<std::size_t>(m_index)))
            return *v;
    return Value();
}

// The position is not set here: m_index stays -1, for which browseCells() gives null and
// readValue() leaves the edit buffer alone.
Field::Field(Dataset& dataset, const QString& name, FieldType type, int size, bool calculated)
    : m_dataset(&dataset)
    , m_name(name)
    , m_type(type)
    , m_size(size)
    , m_calculated(calculated)
{
}

bool Field::IsNull() const
{
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        // A number cell is settled as not null by its kind alone. A text cell is null when it is
        // empty and the field is a text one, and kinds without a case are judged by their QVariant
        // below.
        switch (cells->kind(i)) {
        case Kind::Null:
            return true;
        case Kind::Int:
        case Kind::LongLong:
        case Kind::Double:
            return false;
        case Kind::String:
            return isStringType(m_type) && cells->textAt(i).isEmpty();
        default:
            break;
        }
    }
    const QVariant& v = readValue();
    // The same rule as for the cells: an empty QString is null in a text field, but not in a field
    // of another type.
    return v.isNull() || (isStringType(m_type) && v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Field::TextFor(const QVariant& v) const
{
    // The flag is set for Date alone, so a DateTime field gets its text without it.
    return detail::textOf(v, m_type == FieldType::Date);
}

QString Field::AsString() const
{
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        // A text the row already keeps as a QString is returned by implicit sharing, with no
        // characters copied, so this is tried before the cell is decoded.
        if (const QString* shared = cells->sharedText(i))
            return *shared;
        switch (cells->kind(i)) {
        case Kind::Null:
            return {};
        case Kind::String: {
            // Read through the row's slot, so that a caller reading and dropping texts row after
            // row allocates none.
            if (const QString* kept = m_dataset->currentText(i))
                return *kept;
            const QStringView text = cells->textAt(i);
            return text.isNull() ? QString() : text.toString();
        }
        // Doubles are written by floatText, the function convert uses when a double goes into a
        // text field. Integers take the general way through TextFor.
        case Kind::Double:
            return detail::floatText(cells->doubleAt(i));
        default:
            break;
        }
    }
    return TextFor(readValue());
}

// Tries the forms in order: a number as it is, a date as days since the epoch, then the text
// parsed as a number. Null reads as 0, so a caller who must tell null from zero asks IsNull()
// first.
double Field::AsFloat() const
{
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        switch (cells->kind(i)) {
        case Kind::Null:
            return 0;
        case Kind::Int:
            return cells->intAt(i);
        case Kind::LongLong:
            return static_cast<double>(cells->longLongAt(i));
        case Kind::Double:
            return cells->doubleAt(i);
        default:
            break;
        }
    }
    const QVariant& v = readValue();
    // A number cell read in place; a null one holds a zero.
    if (v.data_ptr().type() == QMetaType::fromType<double>())
        return *static_cast<const double*>(v.constData());
    if (detail::nullValue(v))
        return 0;
    if (detail::isNumeric(v))
        return v.toDouble();
    // Dates are tried before text, because the text of a date would not parse as the number of
    // days wanted here.
    const QDateTime dt = detail::toDateTime(v);
    if (dt.isValid())
        return dateTimeNumber(dt);
    const auto parsed = detail::parseFloat(v.toString());
    // fail throws, so the dereference below is reached only with a parsed value.
    if (!parsed)
        m_dataset->fail(QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'")
                            .arg(v.toString(), m_name));
    return *parsed;
}

qint64 Field::AsLargeInt() const
{
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        switch (cells->kind(i)) {
        case Kind::Null:
            return 0;
        case Kind::Int:
            return cells->intAt(i);
        case Kind::LongLong:
            return cells->longLongAt(i);
        // A double or text cell is not read here; it goes through the QVariant below, where it is
        // rounded or parsed.
        default:
            break;
        }
    }
    const QVariant& v = readValue();
    if (detail::nullValue(v))
        return 0;
    switch (detail::variantType(v)) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        break;
    }
    // Text is parsed as an integer before AsFloat is tried, so that large values keep every digit:
    // 9007199254740993 has no exact double and would come back as 9007199254740992.
    if (v.typeId() == QMetaType::QString) {
        if (const auto i = detail::parseInteger(v.toString()))
            return *i;
    }
    // What is left is read as a double and rounded to the nearest whole number, so 2.5 gives 3.
    // Text that is no number raises its error inside AsFloat.
    return qRound64(AsFloat());
}

int Field::AsInteger() const
{
    const qint64 v = AsLargeInt();
    // Tested while the value still has 64 bits: 2147483648 raises an error here, where the cast
    // alone would change it to another number.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        m_dataset->fail(QStringLiteral("o valor %1 do campo '%2' não cabe num inteiro").arg(v).arg(m_name));
    return static_cast<int>(v);
}

QDateTime Field::AsDateTime() const
{
    // Null and blank text both give an invalid QDateTime, so callers test isValid(). Only a value
    // that is present but cannot be read as a date raises an error.
    const QVariant& v = Value();
    if (v.isNull())
        return {};
    const QDateTime dt = detail::toDateTime(v);
    if (dt.isValid())
        return dt;
    if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty())
            return {};
        if (const auto parsed = detail::parseDateTime(v.toString()))
            return *parsed;
    }
    m_dataset->fail(QStringLiteral("'%1' não é uma data válida para o campo '%2'").arg(v.toString(), m_name));
}

bool Field::AsBoolean() const
{
    const QVariant& v = Value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        // Text is true when it starts with T, Y or S in either case, or is exactly 1 after
        // trimming: \" sim\" and \"true\" are true, while \"10\" and \"on\" are false. No text
        // raises an error here.
        const QString t = v.toString().trimmed().toUpper();
        return t.startsWith(u'T') || t.startsWith(u'Y') || t.startsWith(u'S') || t == QLatin1String("1");
    }
    // Other types are true when their number is not zero, so 0.5 is true although AsInteger might
    // round such a value away.
    return AsFloat() != 0;
}

text::Decimal Field::AsDecimal() const
{
    // Every way out returns `result`, which is built where the caller takes it.
    text::Decimal result;
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        switch (cells->kind(i)) {
        case Kind::Null:
            return result;
        case Kind::Int:
            result = text::Decimal(cells->intAt(i));
            return result;
        // A NaN or infinite cell is not answered here: it leaves the switch and ends in
        // decimalOfOther, where a refusal can name the field.
        case Kind::Double:
            if (finiteDecimal(cells->doubleAt(i), result))
                return result;
            break;
        default:
            break;
        }
    }
    const QVariant& v = readValue();
    if (detail::nullValue(v))
        return result;
    // A finite double, the usual case, converts as toDecimal converts it, without the way round.
    if (detail::variantType(v) == QMetaType::Double
        && finiteDecimal(*static_cast<const double*>(v.constData()), result))
        return result;
    // An int needs no parsing and no error handling. A 64-bit integer, a stored text::Decimal and
    // a text all go to decimalOfOther.
    if (detail::variantType(v) == QMetaType::Int)
        result = text::Decimal(*static_cast<const int*>(v.constData()));
    else
        result = decimalOfOther(v);
    return result;
}

text::Decimal Field::decimalOfOther(const QVariant& v) const
{
    // One message serves both ways toDecimal can refuse: by throwing, when the reason is added
    // after a colon, and by giving nothing.
    const QString refused = QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'");
    try {
        if (const auto d = detail::toDecimal(v))
            return *d;
    } catch (const text::DecimalError& e) {
        m_dataset->fail(
            refused.arg(v.toString(), m_name) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    // Blank text counts as null and gives the same default decimal, but it is tested only after
    // toDecimal found no number in it.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    m_dataset->fail(refused.arg(v.toString(), m_name));
}

void Field::CopyValueTo(QVariant& to) const
{
    if (const detail::Cells* cells = browseCells()) {
        const auto i = static_cast<std::size_t>(m_index);
        const Dataset& d = *m_dataset;
        // A value the current row already read out is copied from there (it may be shared).
        if (d.m_currentRow == d.m_view[static_cast<std::size_t>(d.m_cur)] && i < d.m_current.size()
            && d.m_currentRead[i] == d.m_currentGeneration)
            detail::assignValue(to, d.m_current[i]);
        else
            cells->read(i, to);
        return;
    }
    // Outside browsing the value may be one being edited or calculated, so it comes from Value().
    detail::assignValue(to, Value());
}

QByteArray Field::AsBytes() const
{
    const QVariant& v = Value();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Anything but bytes is given as the UTF-8 of its text, the same encoding convert uses for a
    // text put into a Blob field.
    return AsString().toUtf8();
}

// Gives the form in which a value is stored, or a null QVariant for null and, in text, number and
// date fields, for blank or empty text. It writes nothing, so a refusal here leaves the row as it
// was.
QVariant Field::convert(const QVariant& value) const
{
    // Values of the field's own type, the usual case, go through as they are.
    const int given = detail::variantType(value);
    // The null flag must be tested first: a null QVariant can still carry the field's type and
    // would otherwise pass through as a value.
    if (!value.data_ptr().is_null) {
        if (given == QMetaType::QString && isStringType(m_type))
            return static_cast<const QString*>(value.constData())->isEmpty() ? QVariant() : value;
        if (given == QMetaType::Double && isFloatType(m_type))
            return value;
        if (given == QMetaType::Int && m_type == FieldType::Integer)
            return value;
    }
    if (value.isNull())
        return {};
    // The return type only lets callers write `return refuse()`; fail throws, so no value comes
    // back.
    auto refuse = [&]() -> QVariant {
        m_dataset->fail(
            QStringLiteral("'%1' não é um valor válido para o campo '%2'").arg(value.toString(), m_name));
    };
    if (isStringType(m_type)) {
        // Doubles, decimals, dates and bytes each have their own text form and must be caught
        // before the plain toString() at the end, which would format them differently.
        if (value.typeId() == QMetaType::Double)
            return detail::floatText(value.toDouble());
        if (detail::isDecimal(value))
            return value.value<text::Decimal>().toString();
        const QDateTime dt = detail::toDateTime(value);
        if (dt.isValid())
            return detail::dateTimeText(dt, false);
        if (value.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        // An empty text is stored as null, as the server does.
        if (value.toString().isEmpty())
            return {};
        return value.toString();
    }
    if (isIntegerType(m_type)) {
        qint64 v = 0;
        // Text is tried as an integer first, which keeps large values exact, and only then as a
        // float that is rounded.
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            if (const auto i = detail::parseInteger(value.toString()))
                v = *i;
            else if (const auto f = detail::parseFloat(value.toString()))
                v = qRound64(*f);
            else
                return refuse();
        } else if (detail::isDecimal(value)) {
            // Rounding to no decimals comes before toInt64. A decimal that either call refuses is
            // reported as this field's error and not as a bare DecimalError.
            try {
                v = value.value<text::Decimal>().roundDatabase(0).toInt64();
            } catch (const text::DecimalError&) {
                return refuse();
            }
        } else if (detail::isNumeric(value)) {
            // An int is taken as it is, without the conversion toLongLong() goes through.
            const int type = value.typeId();
            v = type == QMetaType::Double ? qRound64(value.toDouble())
                : type == QMetaType::Int  ? *static_cast<const int*>(value.constData())
                                          : value.toLongLong();
        } else {
            return refuse();
        }
        if (m_type == FieldType::LargeInt)
            return QVariant(static_cast<qlonglong>(v));
        // LargeInt has returned already, as v has its width. 40000 fits an Integer field but is
        // refused for a SmallInt one, whose upper limit is 32767.
        const qint64 lo = m_type == FieldType::SmallInt ? -32768 : std::numeric_limits<int>::min();
        const qint64 hi = m_type == FieldType::SmallInt ? 32767 : std::numeric_limits<int>::max();
        if (v < lo || v > hi)
            m_dataset->fail(
                QStringLiteral("o valor %1 está fora dos limites do campo '%2'").arg(v).arg(m_name));
        // SmallInt values are stored as int as well, so readers meet one type for both.
        return QVariant(static_cast<int>(v));
    }
    if (isFloatType(m_type)) {
        if (value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            const auto f = detail::parseFloat(value.toString());
            if (!f)
                return refuse();
            return *f;
        }
        if (detail::isDecimal(value))
            return value;
        if (!detail::isNumeric(value))
            return refuse();
        return value.toDouble();
    }
    if (isDateType(m_type)) {
        QDateTime dt = detail::toDateTime(value);
        // Text is parsed only when the value is not a date already. Blank text is null, and text
        // that does not parse leaves dt invalid and is refused below.
        if (!dt.isValid() && value.typeId() == QMetaType::QString) {
            if (value.toString().trimmed().isEmpty())
                return {};
            if (const auto parsed = detail::parseDateTime(value.toString()))
                dt = *parsed;
        }
        if (!dt.isValid())
            return refuse();
        // A Date field drops the time, so two values of the same day are stored equal: 14:30
        // becomes 00:00.
        if (m_type == FieldType::Date)
            dt.setTime(QTime(0, 0));
        return dt;
    }
    if (m_type == FieldType::Blob) {
        if (value.typeId() == QMetaType::QByteArray)
            return value;
        if (value.typeId() == QMetaType::QString)
            return value.toString().toUtf8();
        return refuse();
    }
    // Field types without a rule above keep the value as given.
    return value;
}

// ---- writing ---------------------------------------------------------------------------------

template<typename Put> Q_NEVER_INLINE void Dataset::writeFieldChecked(Field& field, const Put& put)
{
    const auto index = static_cast<std::size_t>(field.Index());
    // While calculated fields are computed, the write goes to the row under calculation. It leaves
    // no modified mark, runs no handler and tells no consumer, and a field that is not calculated
    // is refused.
    if (m_calcTarget) {
        if (!field.Calculated())
            fail(QStringLiteral("o campo '%1' não pode ser modificado no cálculo de campos")
                     .arg(field.FieldName()));
        put((*m_calcTarget)[index]);
        return;
    }
    // State, read-only flag and position are checked before anything is changed, so a write
    // refused by them leaves no trace.
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        fail(QStringLiteral("não está em modo de edição ou inserção (campo '%1')").arg(field.FieldName()));
    if (field.ReadOnly())
        fail(QStringLiteral("o campo '%1' não pode ser modificado").arg(field.FieldName()));
    if (index >= m_buffer.size())
        fail(QStringLiteral("o campo '%1' não pertence à linha atual").arg(field.FieldName()));
    if (!field.Modified())
        m_written.push_back(std::uint32_t(index));
    if (!field.OnValidate) {
        if (m_bufferPartial) // the value is written, not read: it stands as read from here on
            m_currentRead[index] = m_currentGeneration;
        put(m_buffer[index]);
    } else {
        // With a partly read buffer the slot may not yet hold the row's value. It is read in
        // first, since otherwise a refusal would put back an unread slot as if it were the old
        // value.
        if (m_bufferPartial && m_currentRead[index] != m_currentGeneration)
            bufferValue(index); // what a refusal puts back
        // What a refusal puts back; nothing to copy over a slot that holds nothing (a new row's).
        std::optional<QVariant> old;
        if (const QVariant::Private& d = m_buffer[index].data_ptr(); d.is_shared || d.packedType != 0)
            old.emplace(m_buffer[index]);
        put(m_buffer[index]);
        // The handler may end this edit or begin another one. The old value goes back only if the
        // same row is still being edited, as the slot would otherwise belong to something else.
        detail::Row* editing = m_editRow;
        try {
            field.OnValidate(field);
        } catch (...) {
            if (m_editRow == editing && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
                m_buffer[index] = old ? std::move(*old) : QVariant();
            throw;
        }
    }
    // Set only after validation has passed, so a throwing OnValidate does not get this far.
    m_modified = true;
    field.m_modifiedMark = m_modifiedGeneration;
    // Runs with the value in place and the field marked, so a handler that asks Modified() or
    // writes other fields sees the finished write.
    if (field.OnChange)
        field.OnChange(field);
    // The state is tested again because OnChange may have posted or cancelled the row. Writing a
    // calculated field does not start a new calculation.
    if (m_dataFieldCount < FieldCount() && (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        && !field.Calculated())
        calcRow(m_buffer);
    // Comes last, so that consumers see the calculated fields already brought up to date.
    notifyData(&field);
}

template<typename Put> void Dataset::writeField(Field& field, const Put& put)
{
    // While a row is edited, an Index() of -1 becomes a huge number here, fails the size test
    // below and is refused by writeFieldChecked.
    const auto index = static_cast<std::size_t>(field.Index());
    // The usual write, a writable field without handlers of the row being edited in a dataset
    // without calculated fields, checked at once: the value goes in its slot and the field is
    // marked, and the consumers hear of it.
    if (m_calcTarget || (m_state != DataSetState::Edit && m_state != DataSetState::Insert) || field.m_readOnly
        || index >= m_buffer.size() || field.OnValidate || field.OnChange
        || std::size_t(m_dataFieldCount) != m_fields.size()) {
        writeFieldChecked(field, put);
        return;
    }
    // Must come before the mark is set below: a second write in the same generation finds the mark
    // and does not list the index again.
    if (field.m_modifiedMark != m_modifiedGeneration)
        m_written.push_back(std::uint32_t(index));
    if (m_bufferPartial) // the value is written, not read: it stands as read from here on
        m_currentRead[index] = m_currentGeneration;
    put(m_buffer[index]);
    m_modified = true;
    field.m_modifiedMark = m_modifiedGeneration;
    if (m_disableCount > 0) // what notifyData does while the controls are disabled
        m_pendingRefresh = true;
    else if (!m_sources.empty())
        notifyData(&field);
}

void Dataset::fieldChanged(Field& field, const QVariant& value)
{
    // The value is stored as given, so callers convert it first. Capturing by reference is enough,
    // as `put` runs before writeField returns.
    writeField(field, [&value](QVariant& slot) { detail::assignValue(slot, value); });
}

void Field::SetValue(const QVariant& value)
{
    // Conversion runs before the dataset is touched, so a value of the wrong type is reported even
    // ahead of a wrong state.
    m_dataset->fieldChanged(*this, convert(value));
}

void Field::SetAsString(const QString& value)
{
    // A text for a text field needs no conversion; an empty one is stored as null, as convert does.
    if (isStringType(m_type))
        m_dataset->writeField(*this, [&value](QVariant& slot) {
            if (value.isEmpty())
                detail::clearValue(slot);
            else
                detail::assignString(slot, value);
        });
    else
        SetValue(value);
}

void Field::SetAsFloat(double value)
{
    // Only the float types can take a double as it is. In an Integer field convert rounds it, so
    // 2.5 is stored as 3, and in a text field it becomes text.
    if (isFloatType(m_type))
        m_dataset->writeField(*this, [value](QVariant& slot) { putNumber(slot, value); });
    else
        SetValue(value);
}

void Field::SetAsInteger(int value)
{
    // SmallInt goes through convert for its range test although its slot holds an int too.
    if (m_type == FieldType::Integer)
        m_dataset->writeField(*this, [value](QVariant& slot) { putNumber(slot, value); });
    else
        SetValue(value);
}

void Field::SetAsLargeInt(qint64 value)
{
    // Takes no short way, so convert checks the range: 3000000000 is refused by an Integer field
    // and kept by a LargeInt one.
    SetValue(static_cast<qlonglong>(value));
}

void Field::SetAsDateTime(const QDateTime& value)
{
    // An invalid date-time clears the field and raises no error, the counterpart of AsDateTime
    // giving an invalid one for null.
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

void Field::SetAsBoolean(bool value)
{
    // These words read back through AsBoolean, which looks for a leading T; other fields store 1
    // or 0.
    if (isStringType(m_type))
        SetValue(value ? QStringLiteral("True") : QStringLiteral("False"));
    else
        SetValue(value ? 1 : 0);
}

void Field::SetAsBytes(const QByteArray& value)
{
    SetValue(value);
}

namespace {

// What decimalValue gives for a decimal whose quotient quickDecimalDouble does not find, apart so
// that the usual write stays lean.
[[gnu::noinline]] void assignOtherDecimal(QVariant& to, const text::Decimal& value)
{
    // A decimal that a double can stand for is stored as a double, and only the rest is kept as a
    // text::Decimal.
    if (const std::optional<double> d = value.toExactDouble())
        putNumber(to, *d);
    else
        to = value.toVariant();
}

inline void assignDecimal(QVariant& to, const text::Decimal& value)
{
    // The quick way is tried first; when it finds no double, that does not yet mean there is none,
    // so the full test follows.
    if (double d = 0; detail::quickDecimalDouble(value, d))
        putNumber(to, d);
    else
        assignOtherDecimal(to, value);
}

} // namespace

void Field::SetAsDecimal(const text::Decimal& value)
{
    // A number field takes what decimalValue gives as it is (a double or a decimal, which convert
    // passes on unchanged).
    if (isFloatType(m_type))
        m_dataset->writeField(*this, [&value](QVariant& slot) { assignDecimal(slot, value); });
    else
        SetValue(value.toVariant());
}

void Field::AssignDecimal(QVariant& to, const text::Decimal& value)
{
    assignDecimal(to, value);
}

QVariant Field::OldValue() const
{
    return m_dataset->fieldOldValue(*this);
}

QString Field::DisplayTextFor(const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (!m_displayFormat.isEmpty()) {
        // A date value takes the date format in any type of field. A date field whose value is no
        // valid date skips the number branches and falls through to the plain text below.
        if (isDateType(m_type) || detail::toDateTime(value).isValid()) {
            const QDateTime dt = detail::toDateTime(value);
            if (dt.isValid())
                return text::formatDateTime(m_displayFormat, dt);
        } else if (detail::isDecimal(value)) {
            // Decimals are formatted by themselves, ahead of the numeric branch, so that digits
            // beyond a double's precision still show.
            return value.value<text::Decimal>().format(m_displayFormat);
        } else if (detail::isNumeric(value)) {
            return text::formatFloat(m_displayFormat, value.toDouble());
        } else if (isFloatType(m_type) || isIntegerType(m_type)) {
            // A text handed in for a number field is formatted if it parses; otherwise it is shown
            // as it stands.
            if (const auto v = detail::parseFloat(value.toString()))
                return text::formatFloat(m_displayFormat, *v);
        }
    }
    // Reached when no display format applied, so a text field may have both and still show its
    // mask.
    if (isStringType(m_type))
        if (const QString mask = EditMaskOf(value); !mask.isEmpty())
            return text::formatMaskText(mask, value.toString());
    return TextFor(value);
}

QString Field::DisplayText() const
{
    return DisplayTextFor(Value());
}

} // namespace db
