#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include <QString>
#include <QStringView>
#include <QVariant>

#include "platform/db/Connection.h"

namespace db::detail {

// Makes `d` an untyped null without releasing what it held (a value moved elsewhere, or one with
// nothing to release): only its flags are written, the value's bytes are left as they were.
inline void forgetValue(QVariant::Private& d)
{
    d.is_shared = false;
    d.is_null = true;
    d.packedType = 0;
}

// `v = QVariant(value)` for a number, over an untyped null that holds nothing to release: made in
// place, without the call of the variant's constructor.
template<typename T> inline void makeNumber(QVariant& v, T value)
{
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, int>);
    QVariant::Private& d = v.data_ptr();
    d.is_shared = false;
    d.is_null = false;
    d.packedType = quintptr(QMetaType::fromType<T>().iface()) >> 2;
    std::memset(d.data.data, 0, sizeof d.data.data);
    std::memcpy(d.data.data, &value, sizeof value);
}

// Memory for the blocks of many rows at once, given back all together when the arena goes: opening
// a dataset allocates a few large pieces instead of one block per row. Pieces start small and double
// up to 256 KiB, so that a result of one row costs no large allocation; clear() keeps the first
// piece for the next open.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // 8-byte aligned.
    void* allocate(std::size_t bytes);
    // Gives back all but the first `used` bytes of the block of `bytes` the last allocate() gave,
    // where that block ends the piece's used part; otherwise keeps it whole.
    void shrinkLast(void* block, std::size_t bytes, std::size_t used)
    {
        if (block == m_last) {
            const std::size_t freed = round(bytes) - round(used);
            m_free -= freed;
            m_left += freed;
            m_last = nullptr;
        }
    }
    void clear();

private:
    static constexpr std::size_t kFirstPiece = 4 * 1024;
    static constexpr std::size_t kPiece = 256 * 1024;
    static std::size_t round(std::size_t bytes) { return (bytes + 7) / 8 * 8; }
    std::vector<std::unique_ptr<unsigned char[]>> m_pieces;
    std::size_t m_firstSize = 0; // of m_pieces[0]
    std::size_t m_nextPiece = kFirstPiece;
    unsigned char* m_free = nullptr;
    std::size_t m_left = 0;
    void* m_last = nullptr; // the last block taken from the current piece, while it ends there
};

// The values of one stored row packed into a single block: a tag byte and an 8-byte slot per value,
// texts copied after the slots as UTF-16. Numbers, dates and times live in their slot; a value of any
// other type keeps a QVariant of its own. A row of numbers and short texts costs little more than its
// data and one allocation, instead of a 32-byte QVariant and a text allocation per value.
// A block a post stored (of its own, or a new row's in its table's arena) keeps each text as a
// QString sharing the text it was given, at the end of the block: storing and reading such a row
// copies no characters, and a text read out stays shared with the row instead of being allocated
// for each reader.
class Cells {
public:
    Cells() = default;
    // `count` untyped nulls.
    explicit Cells(std::size_t count);
    explicit Cells(const std::vector<QVariant>& values);
    // A block in `arena`, which must outlive this and every Cells it is moved to (a copy is a block
    // of its own).
    Cells(const std::vector<QVariant>& values, Arena& arena);
    // The same from the cells a cursor hands over: numbers, dates and texts go into the block
    // without a QVariant each.
    Cells(std::span<const CellValue> values, Arena& arena);
    // What the texts of a row take in a block of its own: the texts kept shared, and the characters
    // of the others.
    struct Extent {
        std::size_t shared = 0;
        std::size_t chars = 0;
        void add(const QString& text)
        {
            if (text.data_ptr().isMutable())
                ++shared;
            else
                chars += std::size_t(text.size());
        }
    };
    // A block of its own built in one pass from values that are each null, an int, a double or a
    // nonempty QString held in the variant itself, whose texts `extent` counts (add). Each value
    // is taken: a shared text moves into the block, and every value is left an untyped null.
    // Given an arena, the block is placed there (its texts still kept shared), so that a table of
    // new rows is freed in a few pieces instead of a block at a time.
    Cells(std::span<QVariant> values, const Extent& extent, Arena* arena = nullptr);
    // What takePlain did.
    enum class Plain : std::uint8_t { Taken, Refused, Copies };
    // The block the constructor above builds into `arena`, made by an empty Cells in a single pass
    // that also asks, for each value that is no null, whether it may be stored: `takes(i, kind)`
    // for an int, a double or a text (Kind Int, Double, String) held in the variant itself. Taken:
    // every value is left an untyped null. Otherwise nothing is stored and `values` are as they
    // were: Refused for a value of any other type that is not null, a value the variant shares or
    // one `takes` refuses; Copies for a text whose characters the block would copy (a literal, read
    // as the constructor above reads it), the values after it not asked about.
    template<typename Takes> Plain takePlain(std::span<QVariant> values, Arena& arena, const Takes& takes);
    // A block of its own holding values[i] for each i in `written` (in range, possibly repeated) and
    // an untyped null everywhere else, each value as building the block from all of them would
    // keep it; the values at those positions are taken, each left an untyped null. An arena places
    // it as above.
    Cells(std::span<QVariant> values, std::span<const std::uint32_t> written, Arena* arena = nullptr);
    Cells(const Cells& other);
    Cells& operator=(const Cells& other);
    Cells(Cells&& other) noexcept;
    Cells& operator=(Cells&& other) noexcept;
    ~Cells()
    {
        if (m_block)
            release();
    }

    std::size_t size() const { return m_block ? header().count : 0; }
    bool empty() const { return size() == 0; }

    QVariant value(std::size_t index) const;

    // What cell `index` holds, for readers that take a number or a text straight from the block
    // instead of through a QVariant (see Field). Out of range reads as an untyped null.
    enum class Kind : std::uint8_t { Null, Int, LongLong, Double, Bool, Date, Time, DateTime, String, Other };
    Kind kind(std::size_t index) const
    {
        if (index >= size())
            return Kind::Null;
        const Tag tag = tags()[index];
        return tag == Shared ? Kind::String : static_cast<Kind>(tag);
    }
    // The value of a cell of that kind.
    int intAt(std::size_t index) const { return load<int>(slot(index)); }
    qlonglong longLongAt(std::size_t index) const { return load<qlonglong>(slot(index)); }
    double doubleAt(std::size_t index) const { return load<double>(slot(index)); }
    // A null view for a null QString.
    QStringView textAt(std::size_t index) const { return text(index); }
    // The QString a text cell keeps (see above), which a reader may copy without copying characters;
    // null for a cell of characters.
    const QString* sharedText(std::size_t index) const
    {
        return index < size() && tags()[index] == Shared ? &sharedAt(index) : nullptr;
    }
    // Puts value `index` into `slot`. A slot that already holds a value of the same type, shared with
    // nobody, is overwritten in place (a text reuses the slot's own buffer), so that reading row after
    // row into the same slots allocates nothing; a slot whose value was copied elsewhere is replaced,
    // never changed under the copy.
    void read(std::size_t index, QVariant& slot) const;
    // Every value into `out` (resized to size()), in place as read() does.
    void readAll(std::vector<QVariant>& out) const;
    std::vector<QVariant> toVector() const;
    // Puts `value` in cell `index` of this block, so that read() gives it back as building the block
    // from it would: a cell holding a value of its own (see build) takes any value; otherwise any
    // value but a text of some characters goes into the cell's slot, and such a text goes where the
    // cell's old text was when it is no longer. False, with the cell unchanged, when the text does
    // not fit there: the block must then be built anew.
    bool rewrite(std::size_t index, const QVariant& value);

private:
    // Shared: a text kept as a QString, whose slot holds its offset in the block.
    enum Tag : std::uint8_t {
        Null,
        Int,
        LongLong,
        Double,
        Bool,
        Date,
        Time,
        DateTime,
        String,
        Other,
        Shared
    };
    static_assert(int(Kind::Int) == Int && int(Kind::Double) == Double && int(Kind::String) == String
        && int(Kind::Other) == Other);
    struct Header {
        std::uint32_t count;
        std::uint32_t bytes; // the whole block
        // The block's QStrings (of Shared cells) lie one after another from here to its end, so that
        // freeing them needs no pass over the cells.
        std::uint32_t sharedFrom;
        std::uint8_t owning; // nonzero when the block holds a QDateTime or a QVariant to destroy
        std::uint8_t inArena; // nonzero when the block belongs to an arena: never freed by itself
    };
    struct TextSlot {
        std::uint32_t offset; // characters from the first text character
        std::uint32_t length; // kNullText for a null QString
    };
    static constexpr std::uint32_t kNullText = 0xffffffffu;
    static constexpr std::size_t kSlotBytes = 8;

    template<typename T> static T load(const unsigned char* at)
    {
        T value;
        std::memcpy(&value, at, sizeof(T));
        return value;
    }
    const Header& header() const { return *reinterpret_cast<const Header*>(m_block); }
    const Tag* tags() const { return reinterpret_cast<const Tag*>(m_block + sizeof(Header)); }
    Tag* tags() { return reinterpret_cast<Tag*>(m_block + sizeof(Header)); }
    Header& header() { return *reinterpret_cast<Header*>(m_block); }
    static std::size_t slotsOffset(std::size_t count)
    {
        return (sizeof(Header) + count + kSlotBytes - 1) / kSlotBytes * kSlotBytes;
    }
    unsigned char* slot(std::size_t index) const
    {
        return m_block + slotsOffset(header().count) + index * kSlotBytes;
    }
    const QString& sharedAt(std::size_t index) const
    {
        return *reinterpret_cast<const QString*>(m_block + load<std::uint32_t>(slot(index)));
    }
    QStringView text(std::size_t index) const
    {
        if (tags()[index] == Shared)
            return sharedAt(index);
        const auto t = load<TextSlot>(slot(index));
        if (t.length == kNullText)
            return {};
        const auto* chars = reinterpret_cast<const char16_t*>(
            m_block + slotsOffset(header().count) + header().count * kSlotBytes);
        return QStringView(chars + t.offset, qsizetype(t.length));
    }
    void readSlot(Tag tag, const unsigned char* slot, std::size_t index, QVariant& out) const;
    void build(const std::vector<QVariant>& values, Arena* arena);
    static QVariant variantOf(const CellValue& value);
    // A value of a kind held in the slot itself (a number, a flag, a date, a time, a date and time)
    // into `slot`; false, with nothing written, for any other kind.
    static bool storeFixed(Tag& tag, unsigned char* slot, int type, const void* data, Header& header);
    // The block's QStrings and how many there are.
    QString* sharedTexts(std::size_t& count) const;
    void copyFrom(const Cells& other);
    // Frees a block that is there.
    void release();

    unsigned char* m_block = nullptr;
};

template<typename Takes>
Cells::Plain Cells::takePlain(std::span<QVariant> values, Arena& arena, const Takes& takes)
{
    Q_ASSERT(!m_block);
    const std::size_t count = values.size();
    if (count == 0)
        return Plain::Taken;
    if (count > std::numeric_limits<std::uint32_t>::max() / 64)
        return Plain::Copies; // which the constructor refuses as too large
    // Room for every value to be a shared text; what the texts leave is given back to the arena.
    const std::size_t slotsAt = slotsOffset(count);
    const std::size_t sharedStart = slotsAt + count * kSlotBytes;
    const std::size_t room = sharedStart + count * sizeof(QString);
    m_block = static_cast<unsigned char*>(arena.allocate(room));
    Header& h = header();
    h.count = std::uint32_t(count);
    h.sharedFrom = std::uint32_t(sharedStart);
    h.owning = 0;
    h.inArena = 1;
    Tag* tag = tags();
    std::memset(tag + count, 0, slotsAt - sizeof(Header) - count);
    const QtPrivate::QMetaTypeInterface* const doubleType = QMetaType::fromType<double>().iface();
    const QtPrivate::QMetaTypeInterface* const intType = QMetaType::fromType<int>().iface();
    const QtPrivate::QMetaTypeInterface* const stringType = QMetaType::fromType<QString>().iface();
    auto sharedAt = std::uint32_t(sharedStart);
    bool leftover = false; // a null of some type or an empty text, cleared once every value is taken
    Plain outcome = Plain::Taken;
    std::size_t i = 0;
    for (unsigned char* s = m_block + slotsAt; i < count; ++i, s += kSlotBytes) {
        QVariant& v = values[i];
        QVariant::Private& d = v.data_ptr();
        std::memset(s, 0, kSlotBytes);
        tag[i] = Null;
        if (d.is_null) {
            leftover |= d.packedType != 0 || d.is_shared;
            continue;
        }
        const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
        // Each kind told apart once, and asked about as that kind.
        if (type == doubleType) {
            if (d.is_shared || !takes(i, Kind::Double)) {
                outcome = Plain::Refused;
                break;
            }
            tag[i] = Double;
            std::memcpy(s, v.constData(), sizeof(double));
            forgetValue(d);
            continue;
        }
        if (type == stringType) {
            if (d.is_shared || !takes(i, Kind::String)) {
                outcome = Plain::Refused;
                break;
            }
            auto* str = static_cast<QString*>(const_cast<void*>(v.constData()));
            if (str->isEmpty()) {
                leftover = true;
                continue;
            }
            if (!str->data_ptr().isMutable()) {
                outcome = Plain::Copies;
                break;
            }
            // The QString itself moves into the block, which owns it from here.
            tag[i] = Shared;
            std::memcpy(
                static_cast<void*>(m_block + sharedAt), static_cast<const void*>(str), sizeof(QString));
            std::memcpy(s, &sharedAt, sizeof sharedAt);
            sharedAt += std::uint32_t(sizeof(QString));
            forgetValue(d);
            continue;
        }
        if (type == intType) {
            if (d.is_shared || !takes(i, Kind::Int)) {
                outcome = Plain::Refused;
                break;
            }
            tag[i] = Int;
            std::memcpy(s, v.constData(), sizeof(int));
            forgetValue(d);
            continue;
        }
        if (!v.isNull()) {
            outcome = Plain::Refused;
            break;
        }
        leftover = true;
    }
    if (outcome != Plain::Taken) {
        // The values taken go back where they were, each into the untyped null it left.
        for (std::size_t j = 0; j < i; ++j) {
            const unsigned char* s = m_block + slotsAt + j * kSlotBytes;
            if (tag[j] == Double) {
                new (&values[j]) QVariant(load<double>(s));
            } else if (tag[j] == Int) {
                new (&values[j]) QVariant(load<int>(s));
            } else if (tag[j] == Shared) {
                auto* str = reinterpret_cast<QString*>(m_block + load<std::uint32_t>(s));
                new (&values[j]) QVariant(std::move(*str));
                std::destroy_at(str);
            }
        }
        arena.shrinkLast(m_block, room, 0);
        m_block = nullptr;
        return outcome;
    }
    h.bytes = sharedAt;
    arena.shrinkLast(m_block, room, sharedAt);
    if (leftover)
        for (QVariant& v : values)
            if (v.data_ptr().packedType != 0 || v.data_ptr().is_shared)
                v = QVariant();
    return Plain::Taken;
}

} // namespace db::detail
