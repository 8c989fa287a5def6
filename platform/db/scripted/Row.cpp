/*
 * Packs a sequence of QVariants into a single heap allocation and unpacks cells on demand.
 * kindOf() chooses how a value is stored, Block::put() writes it and Block::read() turns it back
 * into a QVariant. Changes that involve a text or the number of cells go through values() and
 * build a new block, which is swapped in; other changes rewrite one slot. An empty row has no
 * block at all, so functions that take an index rely on the cell existing, except at(), which
 * checks.
 */
#include "platform/db/scripted/Row.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include <QDateTime>

namespace db::scripted {

namespace {

// The value a QVariant holds, of the type it was found to hold.
template<typename T> const T& held(const QVariant& v)
{
    return *static_cast<const T*>(v.constData());
}

// How a cell's slot holds its value.
enum Kind : std::uint8_t {
    Null, // an invalid QVariant
    Bool,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Double,
    Text, // a QString that is not null: where its characters lie in the block
    Date, // a valid QDate: its Julian day
    LocalDateTime, // a valid local QDateTime: its Julian day and milliseconds of the day
    UtcDateTime, // the same in UTC
    Other, // any other value: a QVariant of its own
};

// Exactly 8 bytes, so it can be copied into a cell's slot. The 32-bit fields are why Block::make()
// limits the characters.
struct TextPlace {
    std::uint32_t offset; // in characters from the start of the block's texts
    std::uint32_t length;
};

// The day goes into the upper 32 bits and the milliseconds, at most 86399999, into the lower.
// Julian day 2440588 at 01:00 becomes (2440588 << 32) | 3600000. Passing through uint32 keeps a
// negative day's sign bits within its own half; fromDayAndTime() casts back through int32 to
// restore the sign.
std::uint64_t dayAndTime(const QDateTime& value)
{
    const qint64 day = value.date().toJulianDay();
    const auto ms = std::uint32_t(value.time().msecsSinceStartOfDay());
    return (std::uint64_t(std::uint32_t(std::int32_t(day))) << 32) | ms;
}

// A day outside the 32-bit range would be cut by dayAndTime(), so kindOf() keeps such a date-time
// as a whole QVariant.
bool fitsDayAndTime(const QDateTime& value)
{
    const qint64 day = value.date().toJulianDay();
    return day >= std::numeric_limits<std::int32_t>::min() && day <= std::numeric_limits<std::int32_t>::max();
}

QDateTime fromDayAndTime(std::uint64_t slot, Qt::TimeSpec zone)
{
    const QDate date = QDate::fromJulianDay(std::int32_t(std::uint32_t(slot >> 32)));
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(std::uint32_t(slot)));
    return QDateTime(date, time, zone);
}

// The kind a value is stored as.
Kind kindOf(const QVariant& value)
{
    // Read from the variant's own header: this runs for every cell of every row an answer builds.
    const QVariant::Private& d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
    if (!type)
        return Null;
    // A null of a type (a null double, say) keeps its type: only an untyped null is plain.
    if (d.is_null)
        return Other;
    switch (d.type().id()) {
    case QMetaType::Bool:
        return Bool;
    case QMetaType::Int:
        return Int;
    case QMetaType::UInt:
        return UInt;
    case QMetaType::LongLong:
        return LongLong;
    case QMetaType::ULongLong:
        return ULongLong;
    case QMetaType::Double:
        return Double;
    case QMetaType::QString:
        // A variant can hold a null QString without being null itself, so the string is asked as
        // well. As Text it would come back empty but no longer null.
        return held<QString>(value).isNull() ? Other : Text;
    case QMetaType::QDate:
        return held<QDate>(value).isValid() ? Date : Other;
    case QMetaType::QDateTime: {
        const QDateTime& dt = held<QDateTime>(value);
        if (!dt.isValid() || !fitsDayAndTime(dt))
            return Other;
        // Only local time and UTC are told apart by a kind. A date-time with an offset or a named
        // zone would lose it in the slot, so it is kept whole.
        if (dt.timeSpec() == Qt::LocalTime)
            return LocalDateTime;
        return dt.timeSpec() == Qt::UTC ? UtcDateTime : Other;
    }
    default:
        // A pointer, null or not, is kept whole as well.
        return Other;
    }
}

// The characters a value stores in a block: those of a text.
std::size_t textSize(const QVariant& value)
{
    return value.data_ptr().typeInterface() == QMetaType::fromType<QString>().iface()
        ? std::size_t(held<QString>(value).size())
        : 0;
}

// Rounds up to a multiple of 8: 0 stays 0, 3 gives 8, 8 stays 8 and 9 gives 16. This keeps the
// slots after the kind bytes aligned for 64-bit access.
std::size_t roundUp8(std::size_t n)
{
    return (n + 7) & ~std::size_t(7);
}

} // namespace

// The block: its header, then a kind byte per cell (padded to 8 bytes), a slot per cell, then the
// texts' characters.
struct Row::Block {
    std::uint32_t count;
    std::uint32_t characters;

    // For 3 cells and 5 characters: 8 for the header, 8 for the padded kinds, 24 for the slots and
    // 10 for the texts, 50 bytes in all.
    static std::size_t bytes(std::size_t count, std::size_t characters)
    {
        return sizeof(Block) + roundUp8(count) + count * sizeof(std::uint64_t)
            + characters * sizeof(char16_t);
    }
    // Only the header is filled in. The kinds must be written before destroy() sees the block,
    // since it reads them to find the pointers to delete.
    static Block* make(std::size_t count, std::size_t characters)
    {
        if (count > std::numeric_limits<std::uint32_t>::max()
            || characters > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("a scripted row too large");
        auto* b = static_cast<Block*>(::operator new(bytes(count, characters)));
        b->count = std::uint32_t(count);
        b->characters = std::uint32_t(characters);
        return b;
    }
    std::size_t bytes() const { return bytes(count, characters); }

    std::uint8_t* kinds() { return reinterpret_cast<std::uint8_t*>(this + 1); }
    const std::uint8_t* kinds() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
    std::uint64_t* cells() { return reinterpret_cast<std::uint64_t*>(kinds() + roundUp8(count)); }
    const std::uint64_t* cells() const
    {
        return reinterpret_cast<const std::uint64_t*>(kinds() + roundUp8(count));
    }
    char16_t* text() { return reinterpret_cast<char16_t*>(cells() + count); }
    const char16_t* text() const { return reinterpret_cast<const char16_t*>(cells() + count); }

    // The slot seen as an owning pointer. It means something only while the cell's kind is Other.
    QVariant*& other(std::size_t i) { return *reinterpret_cast<QVariant**>(&cells()[i]); }
    const QVariant* other(std::size_t i) const { return *reinterpret_cast<QVariant* const*>(&cells()[i]); }

    // Frees the values kept as QVariants of their own, then the block.
    static void destroy(Block* b)
    {
        if (!b)
            return;
        for (std::size_t i = 0; i < b->count; ++i) {
            if (b->kinds()[i] == Other)
                delete b->other(i);
        }
        ::operator delete(b);
    }

    // A block holding `values`.
    static Block* of(std::span<const QVariant> values)
    {
        if (values.empty())
            return nullptr;
        // The texts are measured first because the block cannot grow: put() relies on all their
        // characters having room.
        std::size_t characters = 0;
        for (const QVariant& v : values)
            characters += textSize(v);
        Block* b = make(values.size(), characters);
        std::size_t used = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            b->put(i, values[i], used);
        b->characters = std::uint32_t(used);
        return b;
    }

    // Writes a value into cell `i`; a text goes at `used` characters into the texts, which it
    // advances (the block has room for it).
    void put(std::size_t i, const QVariant& v, std::size_t& used)
    {
        const Kind kind = kindOf(v);
        kinds()[i] = kind;
        std::uint64_t& slot = cells()[i];
        switch (kind) {
        case Null:
            slot = 0;
            break;
        case Bool:
            slot = held<bool>(v) ? 1 : 0;
            break;
        case Int:
            // Widened with its sign, so -1 fills the slot with ones and read() narrows it back to
            // -1.
            slot = std::uint64_t(std::int64_t(held<int>(v)));
            break;
        case UInt:
            slot = held<uint>(v);
            break;
        case LongLong:
            slot = std::uint64_t(held<qlonglong>(v));
            break;
        case ULongLong:
            slot = held<qulonglong>(v);
            break;
        case Double: {
            const double d = held<double>(v);
            // Copies the bits instead of converting the number, so fractions, negative zero and
            // NaN survive.
            std::memcpy(&slot, &d, sizeof d);
            break;
        }
        case Text: {
            putText(slot, held<QString>(v), used);
            break;
        }
        case Date:
            slot = std::uint64_t(held<QDate>(v).toJulianDay());
            break;
        case LocalDateTime:
        case UtcDateTime:
            slot = dayAndTime(held<QDateTime>(v));
            break;
        case Other:
            other(i) = new QVariant(v);
            break;
        }
    }

    // A text that is not null into `slot`, at `used` characters into the texts.
    void putText(std::uint64_t& slot, const QString& s, std::size_t& used)
    {
        // Texts lie end to end without terminators. Storing "ab" and then "cde" gives the places
        // {0, 2} and {2, 3} and leaves `used` at 5.
        const TextPlace place { std::uint32_t(used), std::uint32_t(s.size()) };
        std::memcpy(text() + used, s.constData(), std::size_t(s.size()) * sizeof(char16_t));
        used += std::size_t(s.size());
        std::memcpy(&slot, &place, sizeof place);
    }

    QVariant read(std::size_t i) const
    {
        const std::uint64_t slot = cells()[i];
        switch (Kind(kinds()[i])) {
        case Null:
            return {};
        case Bool:
            return QVariant(slot != 0);
        case Int:
            return QVariant(int(std::int64_t(slot)));
        case UInt:
            return QVariant(uint(slot));
        case LongLong:
            return QVariant(qlonglong(slot));
        case ULongLong:
            return QVariant(qulonglong(slot));
        case Double: {
            double d;
            std::memcpy(&d, &slot, sizeof d);
            return QVariant(d);
        }
        case Text: {
            TextPlace place;
            std::memcpy(&place, &slot, sizeof place);
            // Makes a string with its own copy of the characters, so the result outlives the row.
            // A length of 0 gives an empty string that is not null, since the pointer is not null.
            return QVariant(
                QString(reinterpret_cast<const QChar*>(text() + place.offset), qsizetype(place.length)));
        }
        case Date:
            return QVariant(QDate::fromJulianDay(qint64(slot)));
        case LocalDateTime:
            return QVariant(fromDayAndTime(slot, Qt::LocalTime));
        case UtcDateTime:
            return QVariant(fromDayAndTime(slot, Qt::UTC));
        case Other:
            return *other(i);
        }
        return {};
    }
};

Row::Row(std::size_t count)
{
    if (count == 0)
        return;
    m_block = Block::make(count, 0);
    // One fill covers the kinds, their padding and the slots, which lie next to each other.
    std::memset(m_block->kinds(), Null, roundUp8(count) + count * sizeof(std::uint64_t));
}

Row::Row(std::initializer_list<QVariant> values)
    : m_block(Block::of(std::span<const QVariant>(values.begin(), values.size())))
{
}

Row::Row(std::span<const QVariant> values)
    : m_block(Block::of(values))
{
}

std::size_t Row::characters(const QVariant& value)
{
    return textSize(value);
}

void Row::start(std::size_t count, std::size_t characters)
{
    // The pointer is cleared before the old block goes, so if make() throws, the row is left empty
    // and not pointing at freed memory.
    Block::destroy(std::exchange(m_block, nullptr));
    if (count == 0)
        return;
    m_block = Block::make(count, characters);
    // Null until put: a value that fails to store leaves a row that can be destroyed.
    std::memset(m_block->kinds(), Null, count);
}

// Takes no room among the texts, hence the unnamed last parameter. Like the other overloads, it
// expects a cell that start() has just set to Null.
void Row::put(std::size_t index, double value, std::size_t&)
{
    m_block->kinds()[index] = Double;
    std::memcpy(&m_block->cells()[index], &value, sizeof value);
}

void Row::put(std::size_t index, int value, std::size_t&)
{
    m_block->kinds()[index] = Int;
    m_block->cells()[index] = std::uint64_t(std::int64_t(value));
}

void Row::put(std::size_t index, const QString& value, std::size_t& used)
{
    if (value.isNull()) {
        // The QVariant overload stores a null string as Other, which preserves its being null; it
        // uses no characters.
        put(index, QVariant(value), used);
        return;
    }
    m_block->kinds()[index] = Text;
    m_block->putText(m_block->cells()[index], value, used);
}

void Row::put(std::size_t index, const QVariant& value, std::size_t& used)
{
    m_block->put(index, value, used);
}

Row::Row(const Row& other)
{
    if (!other.m_block)
        return;
    const std::size_t bytes = other.m_block->bytes();
    m_block = static_cast<Block*>(::operator new(bytes));
    // The byte copy also duplicates the pointers of Other cells. The loop below gives this row its
    // own QVariants; otherwise both destructors would delete the same ones. Text places need no
    // change, being offsets and not addresses.
    std::memcpy(static_cast<void*>(m_block), other.m_block, bytes);
    for (std::size_t i = 0; i < m_block->count; ++i) {
        if (m_block->kinds()[i] == Other)
            m_block->other(i) = new QVariant(*other.m_block->other(i));
    }
}

Row& Row::operator=(const Row& other)
{
    if (this != &other) {
        // The copy is finished before anything changes, so a failed allocation leaves this row as
        // it was. After the swap, `copy` frees the old block.
        Row copy(other);
        std::swap(m_block, copy.m_block);
    }
    return *this;
}

Row::~Row()
{
    Block::destroy(m_block);
}

std::size_t Row::size() const
{
    return m_block ? m_block->count : 0;
}

QVariant Row::value(std::size_t index) const
{
    return m_block->read(index);
}

// Three ways: a number is set in the slot, a text is written over the slot's own string, and
// everything else is assigned from read(). The slot ends up with the same value on each path.
void Row::readInto(std::size_t index, QVariant& slot) const
{
    const Kind kind = Kind(m_block->kinds()[index]);
    if ((kind == Double || kind == Int) && !slot.data_ptr().is_null) {
        // A number goes into the slot's own storage (setValue reuses it when the type is the same).
        const std::uint64_t cell = m_block->cells()[index];
        if (kind == Int) {
            slot.setValue(int(std::int64_t(cell)));
        } else {
            double d;
            std::memcpy(&d, &cell, sizeof d);
            slot.setValue(d);
        }
        return;
    }
    // Overwriting in place needs a slot that already holds a QString and a variant that shares its
    // data with no other; otherwise a plain assignment replaces it.
    if (kind != Text || slot.data_ptr().is_null || slot.metaType() != QMetaType::fromType<QString>()
        || !slot.isDetached()) {
        slot = m_block->read(index);
        return;
    }
    // Not shared (checked above): the variant's own QString.
    auto& str = *static_cast<QString*>(const_cast<void*>(slot.constData()));
    if (!str.isDetached()) {
        slot = m_block->read(index); // the old text is shared: leave the other holder alone
        return;
    }
    TextPlace place;
    std::memcpy(&place, &m_block->cells()[index], sizeof place);
    // If the slot holds "abcd" and the cell "xyz", the string shrinks to 3 and 6 bytes are copied.
    // Equal lengths skip the resize.
    if (str.size() != qsizetype(place.length))
        str.resize(qsizetype(place.length));
    std::memcpy(static_cast<void*>(str.data()), m_block->text() + place.offset,
        std::size_t(place.length) * sizeof(char16_t));
}

// Only the member that matches a cell's kind is written; the others keep what they held. Text
// views and Variant pointers into the block are good only until the row is changed or destroyed.
// `out` must not be longer than the row.
void Row::cellValues(std::span<CellValue> out, std::span<QVariant> scratch) const
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        CellValue& cell = out[i];
        const std::uint64_t slot = m_block->cells()[i];
        switch (Kind(m_block->kinds()[i])) {
        case Null:
            cell.kind = CellValue::Kind::Null;
            break;
        case Bool:
            cell.kind = CellValue::Kind::Bool;
            cell.number.b = slot != 0;
            break;
        case Int:
            cell.kind = CellValue::Kind::Int;
            cell.number.i = int(std::int64_t(slot));
            break;
        case LongLong:
            cell.kind = CellValue::Kind::LongLong;
            cell.number.ll = qlonglong(slot);
            break;
        case Double:
            cell.kind = CellValue::Kind::Double;
            std::memcpy(&cell.number.d, &slot, sizeof(double));
            break;
        case Text: {
            TextPlace place;
            std::memcpy(&place, &slot, sizeof place);
            cell.kind = CellValue::Kind::Text;
            cell.text = QStringView(m_block->text() + place.offset, qsizetype(place.length));
            break;
        }
        case Date:
            cell.kind = CellValue::Kind::Date;
            cell.number.julianDay = qint64(slot);
            break;
        case Other:
            cell.kind = CellValue::Kind::Variant;
            cell.variant = m_block->other(i);
            break;
        // Reached by UInt, ULongLong and both date-time kinds, which are turned into a QVariant
        // here. The cell points into `scratch`, so that must have an element at the same index.
        default:
            scratch[i] = m_block->read(i);
            cell.kind = CellValue::Kind::Variant;
            cell.variant = &scratch[i];
            break;
        }
    }
}

int Row::typeId(std::size_t index) const
{
    switch (Kind(m_block->kinds()[index])) {
    case Null:
        return QMetaType::UnknownType;
    case Bool:
        return QMetaType::Bool;
    case Int:
        return QMetaType::Int;
    case UInt:
        return QMetaType::UInt;
    case LongLong:
        return QMetaType::LongLong;
    case ULongLong:
        return QMetaType::ULongLong;
    case Double:
        return QMetaType::Double;
    case Text:
        return QMetaType::QString;
    case Date:
        return QMetaType::QDate;
    case LocalDateTime:
    case UtcDateTime:
        return QMetaType::QDateTime;
    case Other:
        // Asks the kept QVariant, so a null double still reports Double and not UnknownType.
        return m_block->other(index)->typeId();
    }
    return QMetaType::UnknownType;
}

QVariant Row::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("a scripted row has no cell " + std::to_string(index));
    return value(index);
}

void Row::set(std::size_t index, const QVariant& value)
{
    const Kind now = Kind(m_block->kinds()[index]);
    const Kind next = kindOf(value);
    // Without a text on either side the block keeps its size, so an Int can become a Double in
    // place. A new text may need more room than the block has, and a replaced one would leave its
    // characters behind, so both cases rebuild the row.
    if (now != Text && next != Text) {
        // The slot alone changes.
        if (now == Other)
            delete m_block->other(index);
        std::size_t unused = 0;
        m_block->put(index, value, unused);
        return;
    }
    // The values are copied out, changed and packed into a new block. The swap leaves the old
    // block with `changed`, whose destructor frees it.
    std::vector<QVariant> all = values();
    all[index] = value;
    Row changed(all);
    std::swap(m_block, changed.m_block);
}

// Repacks the whole row on each call, so collecting the values in a vector and building the Row
// once is much cheaper for many cells.
void Row::push_back(const QVariant& value)
{
    std::vector<QVariant> all = values();
    all.push_back(value);
    Row changed(all);
    std::swap(m_block, changed.m_block);
}

// The row must have a cell, because the size is unsigned and cannot go below 0.
void Row::pop_back()
{
    resize(size() - 1);
}

void Row::resize(std::size_t count)
{
    std::vector<QVariant> all = values();
    // Added places are invalid QVariants and so become Null cells. A count of 0 leaves the row
    // without a block.
    all.resize(count);
    Row changed(all);
    std::swap(m_block, changed.m_block);
}

void Row::clear()
{
    Block::destroy(std::exchange(m_block, nullptr));
}

// The returned iterator keeps the erased index: removing the 20 from 10, 20, 30 gives one that
// reads 30, and removing the last cell gives end(). `position` must refer to a cell, not to
// cend().
Row::iterator Row::erase(const_iterator position)
{
    const auto index = std::size_t(position - cbegin());
    std::vector<QVariant> all = values();
    all.erase(all.begin() + std::ptrdiff_t(index));
    Row changed(all);
    std::swap(m_block, changed.m_block);
    return iterator(this, index);
}

// The result shares nothing with the block's memory, which lets the changing methods discard the
// old block afterwards.
std::vector<QVariant> Row::values() const
{
    std::vector<QVariant> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        all.push_back(m_block->read(i));
    return all;
}

bool operator==(const Row& a, const Row& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares as QVariants do and not by kind, so an int 1 equals a double 1.0 although the
        // two cells are stored differently.
        if (a.value(i) != b.value(i))
            return false;
    }
    return true;
}

} // namespace db::scripted
