#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QVariant>

#include "platform/db/Connection.h"

// One row of the scripted server's tables and answers: a sequence of values read and written as
// QVariants, stored compactly. A row is one block: a kind byte per cell, an 8-byte slot per cell
// (a number, a date, or where its text lies), then the texts' characters. Numbers, booleans, texts,
// dates and date-times are kept without a QVariant each; any other value (a decimal, a typed null,
// bytes) keeps a QVariant of its own. Reading a cell gives back exactly the value that was stored.
namespace db::scripted {

class Row;

// A cell of a row being changed: reads as its value, assigning stores a new one.
class CellRef {
public:
    CellRef(Row& row, std::size_t index)
        : m_row(&row)
        , m_index(index)
    {
    }
    CellRef(const CellRef&) = default;
    CellRef& operator=(const QVariant& value);
    CellRef& operator=(const CellRef& other) { return *this = other.value(); }

    QVariant value() const;
    operator QVariant() const { return value(); }

    bool isNull() const { return value().isNull(); }
    bool isValid() const { return value().isValid(); }
    int typeId() const { return value().typeId(); }
    QMetaType metaType() const { return value().metaType(); }
    QString toString() const { return value().toString(); }
    double toDouble(bool* ok = nullptr) const { return value().toDouble(ok); }
    int toInt(bool* ok = nullptr) const { return value().toInt(ok); }
    qlonglong toLongLong(bool* ok = nullptr) const { return value().toLongLong(ok); }
    bool toBool() const { return value().toBool(); }
    QDate toDate() const { return value().toDate(); }
    QDateTime toDateTime() const { return value().toDateTime(); }
    QByteArray toByteArray() const { return value().toByteArray(); }
    template<typename T> T value() const { return value().value<T>(); }

    friend bool operator==(const CellRef& a, const QVariant& b) { return a.value() == b; }

private:
    Row* m_row;
    std::size_t m_index;
};

class Row {
public:
    using value_type = QVariant;
    using size_type = std::size_t;
    using reference = CellRef;
    using const_reference = QVariant;

    // Walks the cells, each read as a QVariant (a changing walk gives CellRefs).
    template<typename R, typename Ref> class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QVariant;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = void;

        Iterator() = default;
        Iterator(R* row, std::size_t index)
            : m_row(row)
            , m_index(index)
        {
        }
        Ref operator*() const { return (*m_row)[m_index]; }
        Ref operator[](difference_type n) const { return (*m_row)[m_index + std::size_t(n)]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        Iterator& operator--()
        {
            --m_index;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator before = *this;
            --m_index;
            return before;
        }
        Iterator& operator+=(difference_type n)
        {
            m_index = std::size_t(difference_type(m_index) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return difference_type(a.m_index) - difference_type(b.m_index);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_index <=> b.m_index; }

    private:
        R* m_row = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = Iterator<Row, CellRef>;
    using const_iterator = Iterator<const Row, QVariant>;

    Row() = default;
    // `count` null cells.
    explicit Row(std::size_t count);
    // `count` cells holding `value`.
    Row(std::size_t count, const QVariant& value)
        : Row(std::vector<QVariant>(count, value))
    {
    }
    Row(std::initializer_list<QVariant> values);
    explicit Row(std::span<const QVariant> values);
    Row(const std::vector<QVariant>& values)
        : Row(std::span<const QVariant>(values))
    {
    }
    // A row of typed values (numbers, texts, QVariants), with no QVariant made for a number or a
    // text: what Row { QVariant(values)... } holds.
    template<typename... Values> static Row of(const Values&... values)
    {
        Row row;
        row.start(sizeof...(values), (characters(values) + ... + std::size_t(0)));
        std::size_t i = 0;
        std::size_t used = 0;
        (row.put(i++, values, used), ...);
        return row;
    }
    Row(const Row& other);
    Row(Row&& other) noexcept
        : m_block(std::exchange(other.m_block, nullptr))
    {
    }
    Row& operator=(const Row& other);
    Row& operator=(Row&& other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~Row();

    std::size_t size() const;
    bool empty() const { return size() == 0; }

    QVariant operator[](std::size_t index) const { return value(index); }
    CellRef operator[](std::size_t index) { return CellRef(*this, index); }
    QVariant at(std::size_t index) const;
    QVariant front() const { return value(0); }
    QVariant back() const { return value(size() - 1); }
    QVariant value(std::size_t index) const;
    // value(index) put into `slot`: a text goes into the slot's own string when the slot holds one
    // shared with nobody, without a new allocation.
    void readInto(std::size_t index, QVariant& slot) const;
    // The cells as a cursor hands them over (see db::CellValue): numbers, dates and texts viewed in
    // the row, a value kept whole as its own QVariant; any other value is read into its place in
    // `scratch` (as many as the cells), which must outlive the use of `out`.
    void cellValues(std::span<CellValue> out, std::span<QVariant> scratch) const;
    // The type of the cell's value, without reading it.
    int typeId(std::size_t index) const;
    // Stores `value` in the cell at `index` (which must exist).
    void set(std::size_t index, const QVariant& value);

    void push_back(const QVariant& value);
    void pop_back();
    void resize(std::size_t count);
    void clear();
    iterator erase(const_iterator position);

    // The cells as QVariants.
    std::vector<QVariant> values() const;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    friend bool operator==(const Row& a, const Row& b);

private:
    struct Block;
    // The room of(...) makes for a value's characters.
    static std::size_t characters(const QString& text) { return std::size_t(text.size()); }
    static std::size_t characters(const QVariant& value);
    template<typename T> static std::size_t characters(const T&) { return 0; }
    // A block of `count` cells with room for `characters`, filled by put() in order.
    void start(std::size_t count, std::size_t characters);
    void put(std::size_t index, double value, std::size_t& used);
    void put(std::size_t index, int value, std::size_t& used);
    void put(std::size_t index, const QString& value, std::size_t& used);
    void put(std::size_t index, const QVariant& value, std::size_t& used);
    template<typename T> void put(std::size_t index, const T& value, std::size_t& used)
    {
        put(index, QVariant::fromValue(value), used);
    }

    Block* m_block = nullptr;
};

inline CellRef& CellRef::operator=(const QVariant& value)
{
    m_row->set(m_index, value);
    return *this;
}

inline QVariant CellRef::value() const
{
    return m_row->value(m_index);
}

} // namespace db::scripted
