// Locate, Lookup, bookmarks and sorting of a dataset's rows.

#include <algorithm>

#include "platform/db/Convert_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Row_p.h"

namespace db {

using detail::Row;

namespace {

// Finds rows by comparing their stored values with keys, returns to remembered rows by id, and
// sorts the row storage. Locate and Lookup share one path: locateIndex splits the field names,
// converts the keys once and walks the view, while matches and sameValue decide on each row.
// Bookmarks skip the comparison and turn a row id back into a view index. Searches, jumps and
// sorts call checkBrowseMode first, because they read stored rows and not the edit buffer. A sort
// relinks the storage, and the view is then rebuilt from it.
QStringList splitFieldNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // A part made of blanks passes SkipEmptyParts and is dropped only after trimming: "ID;
        // ;NAME" gives ID and NAME.
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

bool isString(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Equality of a stored value and a key already converted to the field's type.
bool sameValue(const QVariant& value, const QVariant& key, LocateOptions options)
{
    // A null key matches null values alone, even with PartialKey. From here on both sides hold a
    // value.
    if (key.isNull())
        return value.isNull();
    if (value.isNull())
        return false;
    const int type = key.typeId();
    if (type == value.typeId()) {
        // The usual case: a value of the key's own type, compared without conversions.
        switch (type) {
        case QMetaType::Int:
            return *static_cast<const int*>(value.constData()) == *static_cast<const int*>(key.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(value.constData())
                == *static_cast<const qlonglong*>(key.constData());
        case QMetaType::Double:
            return *static_cast<const double*>(value.constData())
                == *static_cast<const double*>(key.constData());
        case QMetaType::QString:
            // With any option set, the texts go on to the general comparison further down.
            if (options == NoLocateOptions)
                return *static_cast<const QString*>(value.constData())
                    == *static_cast<const QString*>(key.constData());
            break;
        default:
            break;
        }
    }
    // An integer key against a stored integer of another width (int against qlonglong).
    auto integer = [](const QVariant& v, int type, qlonglong& out) {
        if (type == QMetaType::Int)
            out = *static_cast<const int*>(v.constData());
        else if (type == QMetaType::LongLong)
            out = *static_cast<const qlonglong*>(v.constData());
        else
            return false;
        return true;
    };
    // Compared as 64-bit integers, since a detour through double would make distinct values above
    // 2^53 look equal.
    qlonglong a = 0, b = 0;
    if (integer(value, value.typeId(), a) && integer(key, type, b))
        return a == b;
    // The only branch where the options count. The stored value is read as text, so with both
    // options "sil" finds "SILVA".
    if (isString(key)) {
        const QString v = value.toString();
        const QString k = key.toString();
        const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & PartialKey)
            return v.startsWith(k, cs);
        return v.compare(k, cs) == 0;
    }
    // Mixed numeric types meet here, such as an int 3 against a double 3.0.
    if (detail::isNumeric(key) && detail::isNumeric(value))
        return value.toDouble() == key.toDouble();
    const QDateTime kd = detail::toDateTime(key);
    if (kd.isValid())
        return detail::toDateTime(value) == kd;
    return value == key;
}

} // namespace

// ---- locate and bookmarks -------------------------------------------------------------------

bool Dataset::matches(const Row& row, const std::vector<Field*>& fields, const std::vector<QVariant>& keys,
    LocateOptions options) const
{
    // The scratch slots are shared by successive calls and only grow; slot k holds the value of
    // the k-th key field for the row last read.
    if (m_scratch.size() < fields.size())
        m_scratch.resize(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        row.values.read(static_cast<std::size_t>(fields[k]->Index()), m_scratch[k]);
        if (!sameValue(m_scratch[k], keys[k], options))
            return false;
    }
    return true;
}

// Gives the view index of the first match, or -1. Fields, keys and names run in parallel, so their
// order must stay the same throughout.
int Dataset::locateIndex(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const
{
    const QStringList names = splitFieldNames(keyFields);
    if (names.isEmpty())
        fail(QStringLiteral("nenhum campo informado para a pesquisa"));
    std::vector<Field*> fields;
    for (const QString& n : names)
        fields.push_back(FieldByName(n));
    QVariantList given;
    // A single field takes the variant as it is. For two fields a lone int yields an empty list,
    // which the count check below refuses.
    if (fields.size() == 1)
        given << keyValues;
    else
        given = keyValues.toList();
    if (given.size() != static_cast<qsizetype>(fields.size()))
        fail(QStringLiteral("a pesquisa por '%1' espera %2 valores").arg(keyFields).arg(fields.size()));
    std::vector<QVariant> keys;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldType t = fields[i]->DataType();
        const QVariant& key = given[static_cast<qsizetype>(i)];
        // Text keys become strings, so 12 is sought as "12". A null must stay null: as an empty
        // string under PartialKey it would match every text.
        if (t == FieldType::String || t == FieldType::Memo)
            keys.push_back(key.isNull() ? QVariant() : QVariant(key.toString()));
        else if (t == FieldType::Unknown)
            keys.push_back(key);
        else
            keys.push_back(fields[i]->convert(key));
    }
    // The search starts at the top of the view, not at the current row, so among duplicates the
    // earliest wins.
    for (std::size_t i = 0; i < m_view.size(); ++i)
        if (matches(*m_view[i], fields, keys, options))
            return static_cast<int>(i);
    return -1;
}

bool Dataset::Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkBrowseMode();
    const int index = locateIndex(keyFields, keyValues, options);
    // A miss leaves before moveTo, so the search itself does not change the current row.
    if (index < 0)
        return false;
    moveTo(index, true);
    m_bof = m_eof = false;
    return true;
}

// Reads from the matching row without moving to it, and matches exactly. One result field gives
// its bare value, several give a list in the order named, and no match gives an invalid variant.
QVariant Dataset::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    checkBrowseMode();
    const int index = locateIndex(keyFields, keyValues, NoLocateOptions);
    if (index < 0)
        return {};
    const QStringList names = splitFieldNames(resultFields);
    QVariantList out;
    for (const QString& n : names)
        out << RowValue(index, FieldByName(n)->Index());
    return out.size() == 1 ? out.front() : QVariant(out);
}

Bookmark Dataset::GetBookmark() const
{
    if (!Active() || m_cur < 0 || m_cur >= static_cast<int>(m_view.size()))
        return {};
    return Bookmark { m_view[static_cast<std::size_t>(m_cur)]->id, m_cur };
}

// Id 0 marks a removed row and is not looked up. A row deleted under cached updates is still
// stored but has left the view, so it gives -1 too.
int Dataset::findRow(quint64 id) const
{
    const Row* row = id == 0 ? nullptr : m_rows->find(id);
    return row ? m_view.indexOf(row) : -1;
}

bool Dataset::BookmarkValid(const Bookmark& bookmark) const
{
    return Active() && findRow(bookmark.id) >= 0;
}

void Dataset::GotoBookmark(const Bookmark& bookmark)
{
    checkBrowseMode();
    // Resolved by id alone: a bookmark taken at index 3 leads to index 4 once a row was inserted
    // above it.
    const int index = findRow(bookmark.id);
    if (index < 0)
        fail(QStringLiteral("registro não encontrado"));
    moveTo(index, true);
    m_bof = m_eof = false;
}

// Orders all stored rows, including those outside the view. The fields are indexes, the first
// being the most significant key.
void Dataset::sortRows(const std::vector<int>& fields, bool descending, bool caseInsensitive)
{
    checkBrowseMode();
    // The sort keys of every row, read out once.
    const std::size_t width = fields.size();
    std::vector<Row*> rows;
    rows.reserve(m_rows->size());
    for (Row* row = m_rows->first(); row; row = row->next)
        rows.push_back(row);
    // Each key is also told once as null, text or number, so that comparing two keys of those
    // kinds (the usual sort) makes no conversion.
    struct Key {
        QVariant value;
        enum Kind : unsigned char { Null, Text, Number, Other } kind = Null;
        double number = 0;
    };
    // One flat array: key k of row r sits at r * width + k, so with two keys row 3 uses slots 6
    // and 7. Only the row numbers in order are sorted; the keys stay in place.
    std::vector<Key> keys(rows.size() * width);
    std::vector<std::size_t> order(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        order[r] = r;
        for (std::size_t k = 0; k < width; ++k) {
            Key& key = keys[r * width + k];
            rows[r]->values.read(static_cast<std::size_t>(fields[k]), key.value);
            if (key.value.isNull()) {
                key.kind = Key::Null;
            } else if (isString(key.value)) {
                key.kind = Key::Text;
            } else if (detail::isNumeric(key.value)) {
                key.kind = Key::Number;
                key.number = key.value.toDouble();
            } else {
                key.kind = Key::Other;
            }
        }
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto less = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < width; ++k) {
            const Key& kx = keys[a * width + k];
            const Key& ky = keys[b * width + k];
            const QVariant& x = kx.value;
            const QVariant& y = ky.value;
            int c = 0;
            // Null ranks below every value, so it comes first ascending and last descending.
            if (kx.kind == Key::Null || ky.kind == Key::Null)
                c = kx.kind == ky.kind ? 0 : (kx.kind == Key::Null ? -1 : 1);
            else if (kx.kind == Key::Text && ky.kind == Key::Text)
                c = static_cast<const QString*>(x.constData())
                        ->compare(*static_cast<const QString*>(y.constData()), cs);
            else if (kx.kind == Key::Text || ky.kind == Key::Text)
                c = x.toString().compare(y.toString(), cs);
            else if (kx.kind == Key::Number && ky.kind == Key::Number)
                c = kx.number < ky.number ? -1 : (kx.number > ky.number ? 1 : 0);
            else {
                const QPartialOrdering o = QVariant::compare(x, y);
                // Values that QVariant cannot order count as equal, and the next key decides.
                c = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
            }
            // Descending flips the result here instead of reversing the sorted list, so rows with
            // equal keys keep their relative order both ways.
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        // Equal on every key must answer false, as the standard sorts require a strict order.
        return false;
    };
    // Rows already in order (sorted before on the same keys, nothing moved since) stay as they are:
    // a stable sort would give them back unchanged.
    if (!std::is_sorted(order.begin(), order.end(), less)) {
        std::stable_sort(order.begin(), order.end(), less);
        std::vector<Row*> sorted;
        sorted.reserve(rows.size());
        for (std::size_t r : order)
            sorted.push_back(rows[r]);
        m_rows->reorder(sorted);
    }
    // The view keeps its own sequence of row pointers, so it shows the new order only once
    // rebuilt.
    rebuildView();
    notifyData(nullptr);
}

} // namespace db
