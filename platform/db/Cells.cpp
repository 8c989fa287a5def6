/*
 * Keeps a row of values in one block of memory: a header, one tag byte per cell, one 8-byte slot
 * per cell, then copied characters, then whole QStrings. The tag tells how its slot is read.
 * Numbers and dates lie in the slot, texts are an offset to their place in the block, and other
 * types are a pointer to a QVariant. The constructors measure first and fill afterwards, from the
 * heap or from an Arena; the readers turn slots back into QVariants, reusing the caller's storage.
 * Copying and releasing rely on the header to find what owns memory.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "platform/db/Cells_p.h"

namespace db::detail {

// QDate and QTime are copied into slots byte by byte, which is allowed for trivially copyable
// types alone.
static_assert(std::is_trivially_copyable_v<QDate> && sizeof(QDate) <= 8);
static_assert(std::is_trivially_copyable_v<QTime> && sizeof(QTime) <= 8);
// A QDateTime is not trivially copyable, so it is constructed inside the slot and has to fit it in
// size and alignment.
static_assert(sizeof(QDateTime) <= 8 && alignof(QDateTime) <= 8);
static_assert(sizeof(QVariant*) <= 8);
// The QStrings stand one after another at the block's end, starting on a multiple of 8. A size
// that is itself a multiple of 8 keeps each of them aligned.
static_assert(alignof(QString) <= 8 && sizeof(QString) % 8 == 0);

namespace {

constexpr std::size_t kSlot = 8;

// Going through memcpy reads any trivially copyable type from raw bytes without breaking the
// aliasing rules. T has to be the type the tag stands for.
template<typename T> T load(const unsigned char* slot)
{
    T value;
    std::memcpy(&value, slot, sizeof(T));
    return value;
}

// Writes sizeof(T) bytes and no more: an int leaves the upper half of the slot as it was.
template<typename T> void store(unsigned char* slot, const T& value)
{
    std::memcpy(slot, &value, sizeof(T));
}

// QVariant::isNull() without the call (the pointer-type case of isNull() does not arise here:
// such values are kept as whole QVariants).
bool nullVariant(const QVariant& v)
{
    return v.data_ptr().is_null || v.data_ptr().packedType == 0;
}

// Works for nulls too: a typed null gives its type and an untyped one 0, which is the number a
// Null slot keeps.
int typeOf(const QVariant& v)
{
    return v.data_ptr().type().id();
}

// A text a block of its own keeps as a QString sharing it: one with characters, held in storage it
// counts references to (not a view of characters it does not own).
bool sharable(const QString& text)
{
    return !text.isEmpty() && text.data_ptr().isMutable();
}

// Writes a value of type T into a slot: in place when the slot holds a T of its own (setValue
// reuses the storage then), made where it stands over an untyped null, else by replacing the slot's
// value.
template<typename T> [[gnu::always_inline]] inline void assign(QVariant& slot, const T& value)
{
    const auto& d = slot.data_ptr();
    // The usual case when a cursor moves: the variant still holds the value of the row before, and
    // setValue can write over it without allocating.
    if (!d.is_null)
        slot.setValue(value);
    else if (!d.is_shared && d.packedType == 0) { // holds nothing to release
        if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int>)
            makeNumber(slot, value);
        else
            new (&slot) QVariant(value);
    } else
        slot = QVariant::fromValue(value);
}

} // namespace

// Hands out the next bytes of the current piece, rounded up to a multiple of 8 so that the
// following block starts aligned: 13 bytes take 16. When the rest is too short a new piece is
// added; the pieces are held by pointer, so blocks already handed out do not move.
void* Arena::allocate(std::size_t bytes)
{
    bytes = (bytes + kSlot - 1) / kSlot * kSlot;
    if (bytes > m_left) {
        // A block larger than the next piece gets a piece of its own; the current piece stays in use.
        const std::size_t size = std::max(bytes, m_nextPiece);
        m_pieces.emplace_back(new unsigned char[size]); // not zeroed: every byte is written first
        // clear() keeps the first piece and needs its size, which may exceed the usual one when
        // the first block was a large one.
        if (m_pieces.size() == 1)
            m_firstSize = size;
        if (size > m_nextPiece) {
            // The large block fills its own piece, outside the run that m_free and m_left
            // describe, so there is no last block in that run to shrink.
            m_last = nullptr;
            return m_pieces.back().get();
        }
        // Pieces double in size up to kPiece, so a small result takes little memory and a large
        // one few allocations. What was left of the former piece is given up.
        m_nextPiece = std::min(kPiece, m_nextPiece * 2);
        m_free = m_pieces.back().get();
        m_left = size;
    }
    void* out = m_free;
    m_free += bytes;
    m_left -= bytes;
    m_last = out;
    return out;
}

// Starts again in the first piece and frees the others. No destructors run here, so blocks that
// own a QString, a QDateTime or a QVariant have to be released before, and no block handed out
// earlier may be used afterwards.
void Arena::clear()
{
    if (m_pieces.empty())
        return;
    m_pieces.resize(1);
    m_last = nullptr;
    m_free = m_pieces.front().get();
    m_left = m_firstSize;
    // Sets the growth as if the first piece had just been made: the next one is twice its size, or
    // twice kFirstPiece if that is more, up to kPiece.
    m_nextPiece = std::min(kPiece, std::max(kFirstPiece, m_firstSize) * 2);
}

// Makes a row of untyped nulls. A row without cells has no block at all, which is why the other
// methods have to allow for a null m_block.
Cells::Cells(std::size_t count)
{
    if (count == 0)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too wide");
    // Zero bytes are a Null tag and, in a slot, the type of an untyped null.
    static_assert(Null == 0);
    const std::size_t bytes = slotsOffset(count) + count * kSlot;
    m_block = static_cast<unsigned char*>(std::calloc(bytes, 1));
    if (!m_block)
        throw std::bad_alloc();
    auto& h = *reinterpret_cast<Header*>(m_block);
    h.count = std::uint32_t(count);
    h.bytes = std::uint32_t(bytes);
    // sharedFrom equal to bytes means that the block holds no QStrings, so sharedTexts() counts 0.
    h.sharedFrom = std::uint32_t(bytes);
}

Cells::Cells(const std::vector<QVariant>& values)
{
    build(values, nullptr);
}

Cells::Cells(const std::vector<QVariant>& values, Arena& arena)
{
    build(values, &arena);
}

// Builds a row straight from fetched values, in two passes: the first adds up the characters, the
// second fills a block of exactly that size. One value of kind Variant sends the whole row through
// build() instead.
Cells::Cells(std::span<const CellValue> values, Arena& arena)
{
    const std::size_t count = values.size();
    if (count == 0)
        return;
    std::size_t chars = 0;
    for (const CellValue& v : values) {
        if (v.kind == CellValue::Kind::Variant) {
            // A value of another type takes the path of every QVariant.
            std::vector<QVariant> all(count);
            for (std::size_t i = 0; i < count; ++i)
                all[i]
                    = values[i].kind == CellValue::Kind::Variant ? *values[i].variant : variantOf(values[i]);
            build(all, &arena);
            return;
        }
        if (v.kind == CellValue::Kind::Text)
            chars += std::size_t(v.text.size());
    }
    // Offsets and sizes are kept in 32 bits and a character takes two bytes, hence limits well
    // below the largest number.
    if (count > std::numeric_limits<std::uint32_t>::max() / 2
        || chars > std::numeric_limits<std::uint32_t>::max() / 4)
        throw std::length_error("row too large");
    const std::size_t textStart = slotsOffset(count) + count * kSlot;
    // Rounded up to whole slots: with textStart at 48 and 5 characters, 48 + 10 becomes 64.
    const std::size_t bytes = (textStart + chars * sizeof(char16_t) + kSlot - 1) / kSlot * kSlot;
    m_block = static_cast<unsigned char*>(arena.allocate(bytes));
    auto& h = *reinterpret_cast<Header*>(m_block);
    h.count = std::uint32_t(count);
    h.bytes = std::uint32_t(bytes);
    h.sharedFrom = std::uint32_t(bytes);
    // Arena memory is not zeroed, so each header field is written. No kind stored below needs a
    // destructor, so owning stays 0.
    h.owning = 0;
    h.inArena = 1;
    auto* tag = reinterpret_cast<Tag*>(m_block + sizeof(Header));
    std::memset(tag + count, 0, slotsOffset(count) - sizeof(Header) - count);
    auto* text = reinterpret_cast<char16_t*>(m_block + textStart);
    std::uint32_t used = 0;
    unsigned char* s = m_block + slotsOffset(count);
    for (std::size_t i = 0; i < count; ++i, s += kSlot) {
        const CellValue& v = values[i];
        // The slot is cleared first because a Null cell is read as a type number, which must be 0
        // here, and because the smaller types fill just part of the 8 bytes.
        std::memset(s, 0, kSlot);
        switch (v.kind) {
        case CellValue::Kind::Null:
            tag[i] = Null; // an untyped null: type 0
            break;
        case CellValue::Kind::Int:
            tag[i] = Int;
            store(s, v.number.i);
            break;
        case CellValue::Kind::LongLong:
            tag[i] = LongLong;
            store(s, v.number.ll);
            break;
        case CellValue::Kind::Double:
            tag[i] = Double;
            store(s, v.number.d);
            break;
        case CellValue::Kind::Bool:
            tag[i] = Bool;
            store(s, v.number.b);
            break;
        case CellValue::Kind::Date:
            tag[i] = Date;
            store(s, QDate::fromJulianDay(v.number.julianDay));
            break;
        case CellValue::Kind::Text: {
            // The slot keeps where the text starts, counted in characters, and its length. "AB"
            // followed by "CDE" gives { 0, 2 } and { 2, 3 }. An empty text gets length 0 and is
            // read back as empty, not as null.
            const auto n = std::uint32_t(v.text.size());
            tag[i] = String;
            std::memcpy(text + used, v.text.data(), std::size_t(n) * sizeof(char16_t));
            store(s, TextSlot { used, n });
            used += n;
            break;
        }
        case CellValue::Kind::Variant:
            break; // taken above
        }
    }
}

// Takes the values out of the variants and leaves untyped nulls behind. It stores doubles, ints
// and texts; a value of another type, and an empty text, becomes an untyped null. The caller has
// counted the texts in `extent`: chars for those copied, shared for those moved in.
Cells::Cells(std::span<QVariant> values, const Extent& extent, Arena* arena)
{
    const std::size_t count = values.size();
    if (count == 0)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max() / 2
        || extent.chars > std::numeric_limits<std::uint32_t>::max() / 4
        || extent.shared > std::numeric_limits<std::uint32_t>::max() / sizeof(QString))
        throw std::length_error("row too large");
    const std::size_t textStart = slotsOffset(count) + count * kSlot;
    const std::size_t sharedStart = (textStart + extent.chars * sizeof(char16_t) + kSlot - 1) / kSlot * kSlot;
    // extent.shared has to be the exact number of texts moved in, because release() destroys a
    // QString at each place between sharedFrom and the block's end.
    const std::size_t bytes = sharedStart + extent.shared * sizeof(QString);
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too large");
    m_block = static_cast<unsigned char*>(arena ? arena->allocate(bytes) : std::malloc(bytes));
    if (!m_block)
        throw std::bad_alloc();
    auto& h = *reinterpret_cast<Header*>(m_block);
    h.count = std::uint32_t(count);
    h.bytes = std::uint32_t(bytes);
    h.sharedFrom = std::uint32_t(sharedStart);
    h.owning = 0;
    h.inArena = arena ? 1 : 0;
    auto* tag = reinterpret_cast<Tag*>(m_block + sizeof(Header));
    std::memset(tag + count, 0, slotsOffset(count) - sizeof(Header) - count);
    auto* text = reinterpret_cast<char16_t*>(m_block + textStart);
    std::uint32_t used = 0;
    auto sharedAt = std::uint32_t(sharedStart);
    const QtPrivate::QMetaTypeInterface* const doubleType = QMetaType::fromType<double>().iface();
    const QtPrivate::QMetaTypeInterface* const intType = QMetaType::fromType<int>().iface();
    const QtPrivate::QMetaTypeInterface* const stringType = QMetaType::fromType<QString>().iface();
    unsigned char* s = m_block + slotsOffset(count);
    for (std::size_t i = 0; i < count; ++i, s += kSlot) {
        QVariant& v = values[i];
        QVariant::Private& d = v.data_ptr();
        std::memset(s, 0, kSlot);
        // A null is given no type, so it falls through to the last branch whatever type it
        // carries.
        const QtPrivate::QMetaTypeInterface* type = d.is_null ? nullptr : d.typeInterface();
        if (type == doubleType) {
            tag[i] = Double;
            store(s, *static_cast<const double*>(v.constData()));
            forgetValue(d);
        } else if (type == intType) {
            tag[i] = Int;
            store(s, *static_cast<const int*>(v.constData()));
            forgetValue(d);
        } else if (type == stringType) {
            auto* str = static_cast<QString*>(const_cast<void*>(v.constData()));
            const auto n = std::uint32_t(str->size());
            if (n == 0) {
                tag[i] = Null;
            } else if (str->data_ptr().isMutable()) {
                Q_ASSERT(sharedAt + sizeof(QString) <= bytes);
                // The QString itself goes into the block, which owns it from here.
                tag[i] = Shared;
                // The QString is moved as raw bytes, so its reference count stays the same. The
                // variant must then forget it, or the text would be released twice.
                std::memcpy(
                    static_cast<void*>(m_block + sharedAt), static_cast<const void*>(str), sizeof(QString));
                store(s, sharedAt);
                sharedAt += std::uint32_t(sizeof(QString));
                forgetValue(d);
                // Skips the destroy below, which is for texts whose characters were copied or that
                // were empty.
                continue;
            } else {
                Q_ASSERT(used + n <= extent.chars);
                tag[i] = String;
                std::memcpy(text + used, str->constData(), std::size_t(n) * sizeof(char16_t));
                store(s, TextSlot { used, n });
                used += n;
            }
            std::destroy_at(str);
            forgetValue(d);
        } else {
            tag[i] = Null; // an untyped null: type 0
            // Resetting is skipped for a variant that is already an untyped null.
            if (!d.is_null || d.packedType != 0 || d.is_shared)
                v = QVariant();
        }
    }
}

// Builds a row of which just the positions in `written` may hold values; the others become untyped
// nulls without being looked at. The values are taken out of the variants, as in the constructor
// above, but other types are kept too.
Cells::Cells(std::span<QVariant> values, std::span<const std::uint32_t> written, Arena* arena)
{
    const std::size_t count = values.size();
    if (count == 0)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too wide");
    const QtPrivate::QMetaTypeInterface* const stringType = QMetaType::fromType<QString>().iface();
    // In an arena the block makes room for every value written to be a text kept shared, so that
    // the values are read in one pass: a text of characters to copy goes in as a QString of its
    // own, and the room the texts leave goes back to the arena. Without one the texts are counted
    // first. A position written twice is counted twice: the block may end up larger than it needs.
    const bool counted = arena == nullptr;
    Extent extent;
    if (counted) {
        for (const std::uint32_t index : written) {
            const QVariant& v = values[index];
            if (v.data_ptr().typeInterface() == stringType && !v.data_ptr().is_null) {
                const QString& str = *static_cast<const QString*>(v.constData());
                if (sharable(str) && !v.data_ptr().is_shared)
                    ++extent.shared;
                else
                    extent.chars += std::size_t(str.size());
            }
        }
    } else {
        // One place for each position written is the most that can be needed. No characters are
        // counted, so an arena block has no character area.
        extent.shared = written.size();
    }
    if (extent.chars > std::numeric_limits<std::uint32_t>::max() / 4)
        throw std::length_error("row too large");
    const std::size_t textStart = slotsOffset(count) + count * kSlot;
    const std::size_t sharedStart = (textStart + extent.chars * sizeof(char16_t) + kSlot - 1) / kSlot * kSlot;
    const std::size_t bytes = sharedStart + extent.shared * sizeof(QString);
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too large");
    m_block = static_cast<unsigned char*>(arena ? arena->allocate(bytes) : std::malloc(bytes));
    if (!m_block)
        throw std::bad_alloc();
    // Every cell an untyped null until written.
    std::memset(m_block, 0, textStart);
    auto& h = *reinterpret_cast<Header*>(m_block);
    h.count = std::uint32_t(count);
    h.sharedFrom = std::uint32_t(sharedStart);
    // Set to 1 further down as soon as a cell holds a QDateTime or a QVariant of its own, which
    // tells release() and copyFrom() to visit the cells.
    h.owning = 0;
    h.inArena = arena ? 1 : 0;
    Tag* tag = tags();
    auto* text = reinterpret_cast<char16_t*>(m_block + textStart);
    std::uint32_t used = 0;
    auto sharedAt = std::uint32_t(sharedStart);
    // Leaves a value taken an untyped null: a value held in the variant with nothing to release
    // (a number, a date, a time, a null text) by forgetting it, any other by QVariant.
    const auto drop = [](QVariant& v, bool plain) {
        QVariant::Private& d = v.data_ptr();
        if (plain && !d.is_shared)
            forgetValue(d);
        else if (!d.is_null || d.packedType != 0 || d.is_shared)
            v = QVariant();
    };
    const QtPrivate::QMetaTypeInterface* const doubleType = QMetaType::fromType<double>().iface();
    unsigned char* const cellSlots = m_block + slotsOffset(count);
    for (const std::uint32_t i : written) {
        QVariant& v = values[i];
        unsigned char* s = cellSlots + i * kSlot;
        QVariant::Private& d = v.data_ptr();
        // The usual values first: a double, and a text kept shared, which moves into the block.
        if (!d.is_null && !d.is_shared) {
            const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
            if (type == doubleType) {
                tag[i] = Double;
                store(s, *static_cast<const double*>(v.constData()));
                forgetValue(d);
                continue;
            }
            if (type == stringType && sharable(*static_cast<const QString*>(v.constData()))) {
                tag[i] = Shared;
                // Moves the QString as raw bytes; the forgetValue below keeps the variant from
                // destroying what the block now owns.
                std::memcpy(static_cast<void*>(m_block + sharedAt), v.constData(), sizeof(QString));
                store(s, sharedAt);
                sharedAt += std::uint32_t(sizeof(QString));
                forgetValue(d);
                continue;
            }
        }
        if (nullVariant(v)) {
            // Taking a value leaves its variant null, so a position named twice looks null the
            // second time. With 2 and 2 in `written`, the first pass stores the value and this
            // test keeps the second from writing over it.
            if (tag[i] == Null) // not a value taken at an earlier mention of this position
                store<int>(s, typeOf(v));
            drop(v, v.data_ptr().packedType == 0);
            continue;
        }
        const void* data = v.constData();
        const int type = typeOf(v);
        if (storeFixed(tag[i], s, type, data, h)) {
            // A QDateTime may own memory and storeFixed made a copy of it, so its variant has to
            // be cleared properly and not just forgotten.
            drop(v, tag[i] != DateTime);
            continue;
        }
        switch (type) {
        case QMetaType::QString: {
            auto* str = static_cast<QString*>(const_cast<void*>(data));
            // A null QString inside a variant that is not null is kept apart from an empty one by
            // the length kNullText, and is read back as a null QString.
            if (str->isNull()) {
                tag[i] = String;
                store(s, TextSlot { 0, kNullText });
                break;
            }
            if (sharable(*str) && !v.data_ptr().is_shared) {
                // The QString itself moves into the block.
                tag[i] = Shared;
                std::memcpy(
                    static_cast<void*>(m_block + sharedAt), static_cast<const void*>(str), sizeof(QString));
                store(s, sharedAt);
                sharedAt += std::uint32_t(sizeof(QString));
                forgetValue(v.data_ptr());
                continue;
            }
            const auto n = std::uint32_t(str->size());
            // With no character area in an arena block, a text that cannot be moved becomes a
            // QString in the room reserved for it. An empty text needs no room and goes on to the
            // String case.
            if (!counted && n > 0) {
                // A QString of its own: the text's, or a copy of characters it does not own.
                new (m_block + sharedAt)
                    QString(str->data_ptr().isMutable() ? *str : QString(str->constData(), qsizetype(n)));
                tag[i] = Shared;
                store(s, sharedAt);
                sharedAt += std::uint32_t(sizeof(QString));
                v = QVariant();
                continue;
            }
            tag[i] = String;
            std::memcpy(text + used, str->constData(), std::size_t(n) * sizeof(char16_t));
            store(s, TextSlot { used, n });
            used += n;
            // The characters are copied, so the variant's own QString is destroyed here; one held
            // in shared storage is left to drop() below.
            if (!v.data_ptr().is_shared) {
                std::destroy_at(str);
                forgetValue(v.data_ptr());
            }
            break;
        }
        default:
            tag[i] = Other;
            // The value moves to a QVariant on the heap and the slot keeps its pointer, which the
            // block owns from now on.
            store(s, new QVariant(std::move(v)));
            h.owning = 1;
            break;
        }
        drop(v, tag[i] != DateTime && tag[i] != String);
    }
    // The QStrings lie from sharedFrom to the block's end; room counted for a repeated position is
    // left out.
    h.bytes = sharedAt;
    if (arena)
        arena->shrinkLast(m_block, bytes, sharedAt);
}

// Stores the types that fit a slot and returns false for others, leaving tag and slot as they
// were. `data` has to point to a value of exactly `type`, and the slot must hold nothing that
// needs destroying, since it is simply written over.
bool Cells::storeFixed(Tag& tag, unsigned char* slot, int type, const void* data, Header& header)
{
    switch (type) {
    case QMetaType::Int:
        tag = Int;
        store(slot, *static_cast<const int*>(data));
        return true;
    case QMetaType::LongLong:
        tag = LongLong;
        store(slot, *static_cast<const qlonglong*>(data));
        return true;
    case QMetaType::Double:
        tag = Double;
        store(slot, *static_cast<const double*>(data));
        return true;
    case QMetaType::Bool:
        tag = Bool;
        store(slot, *static_cast<const bool*>(data));
        return true;
    case QMetaType::QDate:
        tag = Date;
        store(slot, *static_cast<const QDate*>(data));
        return true;
    case QMetaType::QTime:
        tag = Time;
        store(slot, *static_cast<const QTime*>(data));
        return true;
    case QMetaType::QDateTime:
        tag = DateTime;
        // Constructed in place as a real copy, which the block then has to destroy; hence the
        // owning flag.
        new (slot) QDateTime(*static_cast<const QDateTime*>(data));
        header.owning = 1;
        return true;
    default:
        return false;
    }
}

QVariant Cells::variantOf(const CellValue& v)
{
    switch (v.kind) {
    case CellValue::Kind::Null:
        return {};
    case CellValue::Kind::Int:
        return QVariant(v.number.i);
    case CellValue::Kind::LongLong:
        return QVariant(v.number.ll);
    case CellValue::Kind::Double:
        return QVariant(v.number.d);
    case CellValue::Kind::Bool:
        return QVariant(v.number.b);
    case CellValue::Kind::Date:
        return QVariant(QDate::fromJulianDay(v.number.julianDay));
    case CellValue::Kind::Text:
        // The text is a view of characters that belong to somebody else, so the variant gets its
        // own copy.
        return QVariant(v.text.toString());
    case CellValue::Kind::Variant:
        return *v.variant;
    }
    return {};
}

// Copies the values and leaves the caller's as they are. On the heap a text is shared by reference
// count; in an arena its characters are copied, so that the block holds no QStrings.
void Cells::build(const std::vector<QVariant>& values, Arena* arena)
{
    const std::size_t count = values.size();
    if (count == 0)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too wide");
    // Texts that would overflow the block's 32-bit offsets keep a QVariant of their own.
    constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max() / 4;
    std::size_t chars = 0;
    std::size_t shared = 0;
    const QtPrivate::QMetaTypeInterface* const stringType = QMetaType::fromType<QString>().iface();
    for (const QVariant& v : values) {
        // A QString is held in the variant itself, never shared, under Qt's one interface for it.
        if (v.data_ptr().typeInterface() == stringType && !v.data_ptr().is_null) {
            const QString& str = *static_cast<const QString*>(v.constData());
            if (!arena && sharable(str)) {
                ++shared;
                continue;
            }
            const auto n = std::size_t(str.size());
            // A text that would pass the limit is not counted, and the fill below recognises it by
            // that. The limit is 1073741823 characters, whose 2147483646 bytes still fit a 32-bit
            // offset.
            if (chars + n <= kMaxText)
                chars += n;
        }
    }
    const std::size_t textStart = slotsOffset(count) + count * kSlot;
    const std::size_t sharedStart = (textStart + chars * sizeof(char16_t) + kSlot - 1) / kSlot * kSlot;
    const std::size_t bytes = sharedStart + shared * sizeof(QString);
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("row too large");
    m_block = static_cast<unsigned char*>(arena ? arena->allocate(bytes) : std::malloc(bytes));
    if (!m_block)
        throw std::bad_alloc();
    auto& h = *reinterpret_cast<Header*>(m_block);
    h.count = std::uint32_t(count);
    h.bytes = std::uint32_t(bytes);
    h.sharedFrom = std::uint32_t(sharedStart);
    h.owning = 0;
    h.inArena = arena ? 1 : 0;
    auto* tag = reinterpret_cast<Tag*>(m_block + sizeof(Header));
    std::memset(tag + count, 0, slotsOffset(count) - sizeof(Header) - count);
    auto* text = reinterpret_cast<char16_t*>(m_block + textStart);
    std::uint32_t used = 0;
    auto sharedAt = std::uint32_t(sharedStart);
    unsigned char* const cellSlots = m_block + slotsOffset(count);
    std::memset(cellSlots, 0, count * kSlot);
    for (std::size_t i = 0; i < count; ++i) {
        const QVariant& v = values[i];
        unsigned char* s = cellSlots + i * kSlot;
        const void* data = v.constData();
        const int type = typeOf(v);
        if (nullVariant(v)) { // a typed null keeps its type
            tag[i] = Null;
            // The type number goes into the slot, so a null of type double is read back as a null
            // double and not as an untyped one.
            store<int>(s, type);
            continue;
        }
        if (storeFixed(tag[i], s, type, data, h))
            continue;
        switch (type) {
        case QMetaType::QString: {
            const QString& str = *static_cast<const QString*>(data);
            if (str.isNull()) {
                tag[i] = String;
                store(s, TextSlot { 0, kNullText });
                break;
            }
            if (!arena && sharable(str) && sharedAt + sizeof(QString) <= bytes) {
                tag[i] = Shared;
                // A copy of the QString object that shares its characters; just the reference
                // count goes up.
                new (m_block + sharedAt) QString(str);
                store(s, sharedAt);
                sharedAt += std::uint32_t(sizeof(QString));
                break;
            }
            const auto n = std::size_t(str.size());
            // True for the texts passed over in the count: the room holds just the counted ones,
            // and both passes go through the values in the same order.
            if (used + n > chars) {
                tag[i] = Other;
                store(s, new QVariant(v));
                h.owning = 1;
                break;
            }
            tag[i] = String;
            std::memcpy(text + used, str.constData(), n * sizeof(char16_t));
            store(s, TextSlot { used, std::uint32_t(n) });
            used += std::uint32_t(n);
            break;
        }
        default:
            tag[i] = Other;
            store(s, new QVariant(v));
            h.owning = 1;
            break;
        }
    }
    // release() destroys a QString at each place up to the block's end, so a place left over must
    // hold one, even if empty.
    for (; sharedAt + sizeof(QString) <= bytes; sharedAt += std::uint32_t(sizeof(QString)))
        new (m_block + sharedAt) QString();
}

// Works out the number of QStrings from the header: 72 bytes between sharedFrom and the end, at 24
// bytes each, are 3. The block has to exist.
QString* Cells::sharedTexts(std::size_t& count) const
{
    const Header& h = header();
    count = (h.bytes - h.sharedFrom) / sizeof(QString);
    return reinterpret_cast<QString*>(m_block + h.sharedFrom);
}

// Copies the block as raw bytes and then replaces what must not be shared that way: QStrings,
// QDateTimes and the QVariants behind pointers are each made anew from the other row. It
// overwrites m_block, so it is meant for an object that has none yet.
void Cells::copyFrom(const Cells& other)
{
    if (!other.m_block)
        return;
    const std::size_t bytes = other.header().bytes;
    m_block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!m_block)
        throw std::bad_alloc();
    std::memcpy(m_block, other.m_block, bytes);
    // The copy lies on the heap even when the source lies in an arena, so release() has to free
    // it, and it may outlive the arena.
    reinterpret_cast<Header*>(m_block)->inArena = 0;
    std::size_t texts = 0;
    QString* to = sharedTexts(texts);
    const QString* from = other.sharedTexts(texts);
    for (std::size_t i = 0; i < texts; ++i)
        new (to + i) QString(from[i]);
    // The flag covers QDateTime and Other cells; the QStrings were dealt with above because they
    // do not set it.
    if (!header().owning)
        return;
    for (std::size_t i = 0; i < size(); ++i) {
        unsigned char* s = slot(i);
        if (tags()[i] == DateTime)
            new (s) QDateTime(*reinterpret_cast<const QDateTime*>(other.slot(i)));
        else if (tags()[i] == Other)
            store(s, new QVariant(*load<const QVariant*>(other.slot(i))));
    }
}

// Destroys what the block owns and then frees it. The caller makes sure that there is a block.
void Cells::release()
{
    // A block of plain values (every block an open fetched) needs no pass over its cells.
    const Header& h = header();
    if (h.owning) {
        const std::size_t count = h.count;
        const Tag* tag = tags();
        unsigned char* s = m_block + slotsOffset(count);
        for (std::size_t i = 0; i < count; ++i, s += kSlot) {
            if (tag[i] == DateTime)
                std::destroy_at(reinterpret_cast<QDateTime*>(s));
            else if (tag[i] == Other)
                delete load<QVariant*>(s);
        }
    }
    // Outside the owning test, since QStrings do not raise that flag; their number comes from the
    // header.
    std::size_t texts = 0;
    QString* text = sharedTexts(texts);
    for (std::size_t i = 0; i < texts; ++i)
        std::destroy_at(text + i);
    // Memory from an arena goes back with the arena, so just a heap block is freed here.
    if (!h.inArena)
        std::free(m_block);
    m_block = nullptr;
}

Cells::Cells(const Cells& other)
{
    copyFrom(other);
}

Cells& Cells::operator=(const Cells& other)
{
    if (this != &other) {
        // The copy is made before anything of this row is touched, so a failed allocation leaves
        // it as it was.
        Cells copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Cells::Cells(Cells&& other) noexcept
    : m_block(other.m_block)
{
    // The other row is left without a block, so this one alone releases it.
    other.m_block = nullptr;
}

Cells& Cells::operator=(Cells&& other) noexcept
{
    // Without this test a row moved onto itself would release its block and lose its values.
    if (this != &other) {
        if (m_block)
            release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

QVariant Cells::value(std::size_t index) const
{
    QVariant out;
    read(index, out);
    return out;
}

void Cells::read(std::size_t index, QVariant& out) const
{
    // An index beyond the row is not an error: it reads as an untyped null.
    if (index >= size()) {
        out = QVariant();
        return;
    }
    readSlot(tags()[index], slot(index), index, out);
}

// Inlined into the row loop of readAll, which runs for every row a cursor moves to.
[[gnu::always_inline]] inline void Cells::readSlot(
    Tag tag, const unsigned char* s, std::size_t index, QVariant& out) const
{
    switch (tag) {
    case Null: {
        const int type = load<int>(s);
        // A type number of 0 gives an untyped null, any other a null of that type.
        out = type ? QVariant(QMetaType(type)) : QVariant();
        return;
    }
    case Int:
        assign(out, load<int>(s));
        return;
    case LongLong:
        assign(out, load<qlonglong>(s));
        return;
    case Double:
        assign(out, load<double>(s));
        return;
    case Bool:
        assign(out, load<bool>(s));
        return;
    case Date:
        assign(out, load<QDate>(s));
        return;
    case Time:
        assign(out, load<QTime>(s));
        return;
    case DateTime:
        assign(out, *reinterpret_cast<const QDateTime*>(s));
        return;
    case String: {
        const QStringView t = text(index);
        // The text can be written into the caller's QString if `out` already holds one that nobody
        // shares. Otherwise, or for a null text, a new QString is assigned.
        if (t.isNull() || out.data_ptr().is_null || out.data_ptr().type() != QMetaType::fromType<QString>()
            || !out.isDetached()) {
            out = t.isNull() ? QString() : t.toString();
            return;
        }
        // Not shared (checked above): the variant's own QString.
        auto& str = *static_cast<QString*>(const_cast<void*>(out.constData()));
        if (!str.isDetached()) {
            str = t.toString(); // the old text is shared with a copy: leave that copy alone
            return;
        }
        // Texts of equal length need no resize: "XYZ" goes over the "ABC" of the row before in the
        // same storage.
        if (str.size() != t.size())
            str.resize(t.size());
        std::memcpy(str.data(), t.data(), std::size_t(t.size()) * sizeof(char16_t));
        return;
    }
    case Other:
        out = *load<const QVariant*>(s);
        return;
    case Shared:
        // Hands out the block's QString by reference count, so the characters are not copied.
        assign(out, sharedAt(index));
        return;
    }
}

// Made for passing the same vector from row to row: resize keeps the variants already there, and
// readSlot reuses their storage.
void Cells::readAll(std::vector<QVariant>& out) const
{
    const std::size_t count = size();
    out.resize(count);
    if (count == 0)
        return;
    const Tag* tag = tags();
    const unsigned char* s = slot(0);
    for (std::size_t i = 0; i < count; ++i, s += kSlot)
        readSlot(tag[i], s, i, out[i]);
}

// Changes one cell inside the existing block. False means that the value does not fit, or that the
// index is beyond the row; the cell is then unchanged, since each return of false comes before the
// first write, and the row has to be built anew to take the value.
bool Cells::rewrite(std::size_t index, const QVariant& value)
{
    if (index >= size())
        return false;
    Tag& tag = tags()[index];
    unsigned char* s = slot(index);
    const int type = typeOf(value);
    // A value kept whole takes the new one in its place.
    if (tag == Other) {
        *load<QVariant*>(s) = value;
        return true;
    }
    const bool null = nullVariant(value);
    if (tag == Shared) {
        auto& held = const_cast<QString&>(sharedAt(index));
        if (!null && type == QMetaType::QString) {
            // Another text that can be shared takes the place of the old one, whatever their
            // lengths, as the characters lie outside the block.
            const QString& str = *static_cast<const QString*>(value.constData());
            if (sharable(str)) {
                held = str;
                return true;
            }
            if (!str.isEmpty())
                return false; // characters it does not own: copied into a block built anew
        }
        // The QString's place stays unused (an empty QString) until the block is built anew.
        held = QString();
        tag = Null;
        store<int>(s, 0);
    }
    if (tag == DateTime) {
        auto* held = reinterpret_cast<QDateTime*>(s);
        if (!null && type == QMetaType::QDateTime) {
            *held = *static_cast<const QDateTime*>(value.constData());
            return true;
        }
        if (type == QMetaType::QString && !null && !static_cast<const QString*>(value.constData())->isEmpty())
            return false; // no room for a text here
        // Destroyed by hand before the tag changes, because release() goes by the tag and would no
        // longer find it.
        held->~QDateTime();
        tag = Null;
        store<int>(s, 0);
    }
    // From here the slot holds nothing to destroy.
    const void* data = value.constData();
    if (null) {
        tag = Null;
        store<int>(s, type);
        return true;
    }
    if (storeFixed(tag, s, type, data, header()))
        return true;
    switch (type) {
    case QMetaType::QString: {
        const QString& str = *static_cast<const QString*>(data);
        if (str.isNull()) {
            tag = String;
            store(s, TextSlot { 0, kNullText });
            return true;
        }
        const auto n = std::uint32_t(str.size());
        if (n == 0) {
            tag = String;
            store(s, TextSlot { 0, 0 });
            return true;
        }
        // Just a String cell has characters reserved for it. A cell that held a number or a null
        // has no room for a text.
        if (tag != String)
            return false;
        const auto old = load<TextSlot>(s);
        // The room is the length of the text now held, not the one the block was built with: after
        // "ABCDE" is replaced by "XY", a text of 3 characters no longer fits.
        if (old.length == kNullText || old.length < n)
            return false;
        // The character area starts right after the last slot, as laid out by the constructors.
        auto* chars
            = reinterpret_cast<char16_t*>(m_block + slotsOffset(header().count) + header().count * kSlot);
        std::memcpy(chars + old.offset, str.constData(), std::size_t(n) * sizeof(char16_t));
        store(s, TextSlot { old.offset, n });
        return true;
    }
    default:
        // The QVariant is made before the tag changes, so a failed allocation cannot leave an
        // Other cell without its pointer.
        store(s, new QVariant(value));
        tag = Other;
        header().owning = 1;
        return true;
    }
}

// Gives independent QVariants, one per cell in order; a row without a block gives an empty vector.
std::vector<QVariant> Cells::toVector() const
{
    std::vector<QVariant> out(size());
    for (std::size_t i = 0; i < out.size(); ++i)
        read(i, out[i]);
    return out;
}

} // namespace db::detail
