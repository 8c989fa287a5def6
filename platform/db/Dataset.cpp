/*
 * Keeps an opened dataset's rows in memory and offers fields, a cursor, a filter and an edit
 * buffer over them. Open takes columns and rows from openData, binds columns to fields, computes
 * calculated values and builds the view, the list of visible rows that m_cur indexes. The current
 * row's values are decoded on demand into a cache, whose read marks also serve a partly filled
 * edit buffer. Navigation settles a pending edit, moves the cursor, then notifies the data
 * sources. Field look-ups use a hash index tied to m_fieldsVersion.
 */
#include "platform/db/Dataset.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>

#include "platform/db/Convert_p.h"
#include "platform/db/Filter_p.h"
#include "platform/db/Row_p.h"

namespace db {

using detail::Row;

namespace {

// Clears a pointer when a scope ends, also on failure.
struct CalcGuard {
    std::vector<QVariant>*& target;
    ~CalcGuard() { target = nullptr; }
};

// Field names without regard to case; a name of another length never matches, and one written
// alike is told without folding.
bool sameFieldName(const QString& own, const QString& name)
{
    // A field keeps the text of the column it was made from, which a reopened statement hands over
    // again: the same characters are told by their address.
    return own.size() == name.size()
        && (own.constData() == name.constData() || own == name
            || own.compare(name, Qt::CaseInsensitive) == 0);
}

quint64 nextFieldsVersion()
{
    // One counter serves all datasets, so a field list remembered by its version cannot be
    // confused with that of another dataset.
    static std::atomic<quint64> counter { 0 };
    return ++counter;
}

} // namespace

Dataset::Dataset()
    : m_fieldsVersion(nextFieldsVersion())
    , m_rows(std::make_unique<detail::RowStore>())
{
}

Dataset::~Dataset()
{
    // The sources outlive the dataset and would otherwise reach into it from their destructors.
    // They get no notice.
    for (DataSource* source : m_sources)
        source->m_dataset = nullptr;
}

void Dataset::fail(const QString& text) const
{
    throw DatasetError(m_name.isEmpty() ? text : m_name + QStringLiteral(": ") + text);
}

void Dataset::checkActive() const
{
    if (!Active())
        fail(QStringLiteral("operação não permitida com o dataset fechado"));
}

// ---- fields ---------------------------------------------------------------------------------

Field* Dataset::Fields(int index) const
{
    if (index < 0 || index >= FieldCount())
        fail(QStringLiteral("índice de campo fora dos limites (%1)").arg(index));
    return m_fields[static_cast<std::size_t>(index)].get();
}

namespace {

// FNV-1a over the length and the first and last four UTF-16 units, ASCII letters folded to upper
// case, so that names equal but for ASCII case meet in the index (names of one dataset seldom share
// both their ends and their length, and a collision costs only a comparison).
template<typename Unit> std::size_t foldedNameHash(const Unit* units, std::size_t n)
{
    std::size_t h = 14695981039346656037ull ^ n;
    auto mix = [&h](unsigned unit) {
        // Folds without a branch: 'b' is 98, 98 - 97 = 1 is below 26, so 1 << 5 = 32 is taken off,
        // giving 66, 'B'. Units below 'a' wrap round to huge values and stay as they are.
        unit -= unsigned(unit - u'a' < 26u) << 5;
        h = (h ^ unit) * 1099511628211ull;
    };
    // Short names are hashed whole, since their first and last four units would overlap.
    if (n <= 8) {
        for (std::size_t i = 0; i < n; ++i)
            mix(static_cast<std::make_unsigned_t<Unit>>(units[i]));
    } else {
        for (std::size_t i = 0; i < 4; ++i)
            mix(static_cast<std::make_unsigned_t<Unit>>(units[i]));
        for (std::size_t i = n - 4; i < n; ++i)
            mix(static_cast<std::make_unsigned_t<Unit>>(units[i]));
    }
    return h;
}

// ASCII without spaces around it: a name of which the index alone finds every field.
template<typename Unit> bool plainName(const Unit* units, std::size_t n)
{
    // Gathers the bits of all units: a single one at 0x80 or above leaves the result at 0x80 or
    // above, so one test at the end is enough.
    unsigned seen = 0;
    for (std::size_t i = 0; i < n; ++i)
        seen |= static_cast<std::make_unsigned_t<Unit>>(units[i]);
    return seen < 0x80 && (n == 0 || (units[0] > ' ' && units[n - 1] > ' '));
}

const char16_t* unitsOf(const QString& name)
{
    return reinterpret_cast<const char16_t*>(name.constData());
}

const unsigned char* unitsOf(QLatin1StringView name)
{
    return reinterpret_cast<const unsigned char*>(name.data());
}

// Whether a name of the same length is written alike (what QString's operator== tells, without
// its call for names this short).
bool sameUnits(const QString& own, const QString& name)
{
    return std::memcmp(own.constData(), name.constData(), std::size_t(name.size()) * sizeof(char16_t)) == 0;
}

bool sameUnits(const QString& own, QLatin1StringView name)
{
    // Reads name.size() units from both sides, so the caller must have compared the lengths first,
    // as indexedField does.
    const char16_t* a = unitsOf(own);
    const unsigned char* b = unitsOf(name);
    for (qsizetype i = 0; i < name.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool isAscii(const char* text, std::size_t& length)
{
    std::size_t n = 0;
    unsigned char seen = 0;
    for (; text[n]; ++n)
        seen |= static_cast<unsigned char>(text[n]);
    length = n;
    return seen < 0x80;
}

} // namespace

void Dataset::indexFields() const
{
    // A power of two, so that a mask can stand in for the remainder, and at least twice the field
    // count, so that empty slots remain to end every probe. Four fields take 8 slots, five take
    // 16.
    std::size_t capacity = 8;
    while (capacity < 2 * m_fields.size())
        capacity *= 2;
    m_fieldIndex.assign(capacity, -1);
    m_fieldHashes.resize(m_fields.size());
    m_fieldNamesPlain = true;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const QString& name = m_fields[i]->FieldName();
        const std::size_t n = std::size_t(name.size());
        m_fieldNamesPlain = m_fieldNamesPlain && plainName(unitsOf(name), n);
        const std::size_t h = foldedNameHash(unitsOf(name), n);
        m_fieldHashes[i] = h;
        std::size_t slot = h & (capacity - 1);
        // Linear probing: a taken slot sends the field to the next one, wrapping at the end.
        // Look-ups walk the same path.
        while (m_fieldIndex[slot] >= 0)
            slot = (slot + 1) & (capacity - 1);
        m_fieldIndex[slot] = static_cast<int>(i);
    }
    m_fieldIndexVersion = m_fieldsVersion;
}

void Dataset::indexLastField() const
{
    // Expects an index that was current before the last field was added and that still has room
    // for it; defineField checks both. Hashes are appended in field order, so m_fieldHashes stays
    // parallel to m_fields.
    const std::size_t i = m_fields.size() - 1;
    const QString& name = m_fields[i]->FieldName();
    const std::size_t n = std::size_t(name.size());
    m_fieldNamesPlain = m_fieldNamesPlain && plainName(unitsOf(name), n);
    const std::size_t h = foldedNameHash(unitsOf(name), n);
    m_fieldHashes.push_back(h);
    const std::size_t mask = m_fieldIndex.size() - 1;
    std::size_t slot = h & mask;
    while (m_fieldIndex[slot] >= 0)
        slot = (slot + 1) & mask;
    m_fieldIndex[slot] = static_cast<int>(i);
    m_fieldIndexVersion = m_fieldsVersion;
}

// Field names are unique without regard to case, but a name written exactly as the field's wins
// over one equal but for case, and among those the first field does. `plain` tells, when none is
// found, that no other search could find one.
template<typename Text> Field* Dataset::indexedField(const Text& name, bool& plain) const
{
    if (m_fieldIndexVersion != m_fieldsVersion)
        indexFields();
    const std::size_t n = std::size_t(name.size());
    const std::size_t h = foldedNameHash(unitsOf(name), n);
    const std::size_t mask = m_fieldIndex.size() - 1;
    int folded = -1;
    // Goes on to the first empty slot, because a colliding field may have pushed the wanted one
    // further along.
    for (std::size_t slot = h & mask; m_fieldIndex[slot] >= 0; slot = (slot + 1) & mask) {
        const int at = m_fieldIndex[slot];
        // Comparing the stored hashes first avoids touching the field and its name for most
        // collisions.
        if (m_fieldHashes[static_cast<std::size_t>(at)] != h)
            continue;
        const QString& own = m_fields[static_cast<std::size_t>(at)]->FieldName();
        if (own.size() != name.size())
            continue;
        if (sameUnits(own, name))
            return m_fields[static_cast<std::size_t>(at)].get();
        // Remembers the lowest field position among the matches equal but for case, since slot
        // order need not be field order. The walk continues, as an exact match may still follow.
        if ((folded < 0 || at < folded) && own.compare(name, Qt::CaseInsensitive) == 0)
            folded = at;
    }
    if (folded >= 0)
        return m_fields[static_cast<std::size_t>(folded)].get();
    // The hash folds ASCII case alone, so a miss is final when both the sought name and all field
    // names are plain.
    plain = m_fieldNamesPlain && plainName(unitsOf(name), n);
    return nullptr;
}

Field* Dataset::FindField(const QString& name) const
{
    bool plain = false;
    if (Field* f = indexedField(name, plain))
        return f;
    if (plain) // nothing else could match
        return nullptr;
    // The slow way, for what the hash cannot meet: spaces around the wanted name, or letters such
    // as "é" and "É", which hash differently but are equal without regard to case.
    const QString wanted = name.trimmed();
    for (const auto& f : m_fields)
        if (f->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* Dataset::FindField(QLatin1StringView name) const
{
    bool plain = false;
    if (Field* f = indexedField(name, plain))
        return f;
    // The wider search needs a QString, which is built only after the index has failed to settle
    // the matter.
    return plain ? nullptr : FindField(QString(name));
}

Field* Dataset::FindField(const char* name) const
{
    std::size_t length = 0;
    // ASCII text can be looked up in place as Latin-1; other text is taken as UTF-8 and has to be
    // converted first.
    if (isAscii(name, length))
        return FindField(QLatin1StringView(name, qsizetype(length)));
    return FindField(QString::fromUtf8(name, qsizetype(length)));
}

Field* Dataset::FieldByName(const QString& name) const
{
    if (Field* f = FindField(name))
        return f;
    fail(QStringLiteral("campo '%1' não encontrado").arg(name));
}

Field* Dataset::FieldByName(QLatin1StringView name) const
{
    if (Field* f = FindField(name))
        return f;
    fail(QStringLiteral("campo '%1' não encontrado").arg(name));
}

Field* Dataset::FieldByName(const char* name) const
{
    if (Field* f = FindField(name))
        return f;
    fail(QStringLiteral("campo '%1' não encontrado").arg(QString::fromUtf8(name)));
}

Field* Dataset::defineField(const QString& name, FieldType type, int size, bool calculated)
{
    if (Active())
        fail(QStringLiteral("campos só podem ser definidos com o dataset fechado"));
    if (FindField(name))
        fail(QStringLiteral("campo '%1' já existe").arg(name));
    // The look-up above brought the name index up to date: the new field joins it in place while
    // it has room, so that defining a table's fields one by one does not index them all each time.
    const bool indexCurrent = m_fieldIndexVersion == m_fieldsVersion;
    m_fields.push_back(std::make_unique<Field>(*this, name, type, size, calculated));
    m_fields.back()->m_index = FieldCount() - 1;
    m_fieldsVersion = nextFieldsVersion();
    // With 8 slots the fourth field still joins (2 * 4 = 8). The fifth does not (10 > 8): the
    // index then stays at the old version, and the next look-up rebuilds it larger.
    if (indexCurrent && 2 * m_fields.size() <= m_fieldIndex.size())
        indexLastField();
    return m_fields.back().get();
}

Field* Dataset::AddCalcField(const QString& name, FieldType type, int size)
{
    return defineField(name, type, size, true);
}

void Dataset::removeDefinedFields()
{
    if (Active())
        fail(QStringLiteral("campos só podem ser removidos com o dataset fechado"));
    // The fields are set aside, not destroyed: pointers to them stay valid, and bindFields can
    // bring a data field back when a column of its name returns. Index -1 marks them as out of the
    // list.
    for (auto& f : m_fields) {
        f->m_index = -1;
        m_retired.push_back(std::move(f));
    }
    m_fields.clear();
    m_fieldsVersion = nextFieldsVersion();
}

// Whether the fields are the columns' already, in their order, followed by calculated fields only
// (a query opened again): then each keeps its place and only takes the column's type and size.
bool Dataset::rebindInPlace(const std::vector<ColumnDef>& columns)
{
    if (m_fields.size() < columns.size())
        return false;
    // This pass only checks, so a false result leaves all fields untouched for bindFields to sort
    // out.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = *m_fields[i];
        if (i < columns.size() ? f.Calculated() || !sameFieldName(f.FieldName(), columns[i].name)
                               : !f.Calculated())
            return false;
    }
    bool same = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Field& f = *m_fields[i];
        // A changed type gives the list a new version; a changed size alone does not.
        same = same && f.m_type == columns[i].type;
        f.m_type = columns[i].type;
        f.m_size = columns[i].size;
    }
    m_dataFieldCount = static_cast<int>(columns.size());
    if (!same)
        m_fieldsVersion = nextFieldsVersion();
    return true;
}

// Matches columns to fields by name, reusing Field objects so that pointers held elsewhere survive
// a reopening. Each column takes a current field, else a retired one, else a new one.
void Dataset::bindFields(const std::vector<ColumnDef>& columns)
{
    if (rebindInPlace(columns))
        return;
    // What the fields were, to tell whether the list changed (see fieldsVersion).
    std::vector<std::pair<const Field*, FieldType>> before;
    before.reserve(m_fields.size());
    for (const auto& f : m_fields)
        before.emplace_back(f.get(), f->DataType());
    std::vector<std::unique_ptr<Field>> next;
    next.reserve(columns.size() + m_fields.size());
    auto named = [](const Field& f, const QString& name) { return sameFieldName(f.FieldName(), name); };
    // Moves the field out and leaves a null entry behind, so two columns of the same name get two
    // separate fields. The loops below have to skip those nulls.
    auto take = [&named](std::vector<std::unique_ptr<Field>>& from, const QString& name,
                    std::size_t at) -> std::unique_ptr<Field> {
        // A query opened again has its fields in the columns' order: the same position first.
        if (at < from.size() && from[at] && !from[at]->Calculated() && named(*from[at], name))
            return std::move(from[at]);
        for (auto& f : from)
            if (f && !f->Calculated() && named(*f, name))
                return std::move(f);
        return nullptr;
    };
    for (const ColumnDef& c : columns) {
        std::unique_ptr<Field> f = take(m_fields, c.name, next.size());
        // The retired list is in no useful order, so a position past its end is passed to skip the
        // positional attempt.
        if (!f)
            f = take(m_retired, c.name, m_retired.size());
        if (f) {
            f->m_type = c.type;
            f->m_size = c.size;
        } else {
            f = std::make_unique<Field>(*this, c.name, c.type, c.size, false);
        }
        next.push_back(std::move(f));
    }
    m_dataFieldCount = static_cast<int>(next.size());
    for (auto& f : m_fields) {
        if (!f)
            continue;
        // Calculated fields follow the data fields, which keeps every index from m_dataFieldCount
        // upwards calculated; calcRow relies on that. Data fields left without a column are
        // retired.
        if (f->Calculated())
            next.push_back(std::move(f));
        else
            m_retired.push_back(std::move(f));
    }
    std::erase(m_retired, nullptr);
    for (auto& f : m_retired)
        f->m_index = -1;
    m_fields = std::move(next);
    bool same = before.size() == m_fields.size();
    for (int i = 0; i < FieldCount(); ++i) {
        const auto& f = m_fields[static_cast<std::size_t>(i)];
        f->m_index = i;
        // Same object and same type at each position: then what was remembered about the list
        // still holds and the version stays.
        same = same
            && before[static_cast<std::size_t>(i)]
                == std::make_pair<const Field*, FieldType>(f.get(), f->DataType());
    }
    if (!same)
        m_fieldsVersion = nextFieldsVersion();
}

// Makes a row the cached one without decoding anything. A slot counts as read when its mark equals
// m_currentGeneration, so raising that number makes all slots unread at once.
void Dataset::selectCurrent(const Row* row) const
{
    m_currentRow = row;
    const std::size_t count = row->values.size();
    if (m_current.size() != count || m_currentRead.size() != count) {
        m_current.resize(count);
        m_currentRead.assign(count, 0);
    }
    if (++m_currentGeneration == 0) { // wrapped: no slot may look read
        std::fill(m_currentRead.begin(), m_currentRead.end(), 0);
        m_currentGeneration = 1;
    }
}

void Dataset::readCurrentValue(std::size_t index) const
{
    m_currentRow->values.read(index, m_current[index]);
    m_currentRead[index] = m_currentGeneration;
}

const QString* Dataset::currentText(std::size_t index) const
{
    const QVariant* slot = currentSlot(index);
    if (!slot)
        return nullptr;
    // Gives direct access to the text when the QVariant holds a non-null QString inside itself. In
    // other cases the result is null and the caller must go through the QVariant. The pointer
    // refers to the cache slot, so it is good only until that slot changes.
    const auto& d = slot->data_ptr();
    if (d.is_shared || d.is_null || d.type() != QMetaType::fromType<QString>())
        return nullptr;
    return static_cast<const QString*>(slot->constData());
}

// Decodes just the slots not read yet. The result is the cache itself, which changes when another
// row is selected.
const std::vector<QVariant>& Dataset::currentWhole(const Row* row) const
{
    if (m_currentRow != row)
        selectCurrent(row);
    for (std::size_t i = 0; i < m_current.size(); ++i)
        if (m_currentRead[i] != m_currentGeneration)
            readCurrentValue(i);
    return m_current;
}

void Dataset::adoptCurrent(const Row* row, std::vector<QVariant>& values, bool whole)
{
    // Swapping avoids copying the values and leaves the old cache's storage with the caller.
    std::swap(m_current, values);
    m_currentRow = row;
    // Without whole, the marks stay as they are: they already tell which values of a partial
    // buffer were read. With it, every slot is marked, so the wrap needs no clearing here.
    if (whole) {
        if (++m_currentGeneration == 0)
            m_currentGeneration = 1;
        m_currentRead.assign(m_current.size(), m_currentGeneration);
    }
}

const QVariant* Dataset::otherValue(std::size_t index) const
{
    // A running calculation comes first, so that fields read in OnCalcFields show the row being
    // calculated even while another is edited. Null means that neither it nor an edit supplies the
    // value.
    if (m_calcTarget)
        return index < m_calcTarget->size() ? &(*m_calcTarget)[index] : nullptr;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (index >= m_buffer.size())
            return nullptr;
        // A partial buffer is filled value by value: an unmarked slot has to be read from the
        // edited row before its address is given out.
        if (m_bufferPartial && m_currentRead[index] != m_currentGeneration)
            bufferValue(index);
        return &m_buffer[index];
    }
    return nullptr;
}

void Dataset::bufferValue(std::size_t index) const
{
    m_editRow->values.read(index, m_buffer[index]);
    m_currentRead[index] = m_currentGeneration;
}

void Dataset::fillBuffer(std::vector<QVariant>& buffer) const
{
    if (!m_bufferPartial)
        return;
    // Slots already marked keep what they hold, so values read or changed earlier are not
    // overwritten from the stored row.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        if (m_currentRead[i] != m_currentGeneration) {
            m_editRow->values.read(i, buffer[i]);
            m_currentRead[i] = m_currentGeneration;
        }
    m_bufferPartial = false;
}

void Dataset::storeValues(Row& row, const std::vector<QVariant>& values)
{
    row.values = detail::Cells(values);
    // The cache was decoded from the cells just replaced, so it must not answer for this row any
    // more.
    if (&row == m_currentRow)
        forgetCurrent();
}

QVariant Dataset::fieldOldValue(const Field& field) const
{
    const Row* row = m_editRow;
    // Outside an edit, the row at the cursor is used.
    if (!row && m_state == DataSetState::Browse && m_cur >= 0)
        row = m_view[static_cast<std::size_t>(m_cur)];
    if (!row || row->status == UpdateStatus::Inserted || field.Index() < 0)
        return {};
    const auto index = static_cast<std::size_t>(field.Index());
    // An empty original means that no earlier values were kept for the row, so its present ones
    // are the old ones. Inserted rows have none and gave an empty result above.
    const detail::Cells& from = row->original.empty() ? row->values : row->original;
    return from.value(index);
}

void Dataset::calcRow(std::vector<QVariant>& values)
{
    if (m_dataFieldCount >= FieldCount() || !OnCalcFields)
        return;
    // While m_calcTarget is set, otherValue reads the vector directly, without the on-demand step,
    // so a partial buffer has to be completed beforehand.
    if (&values == &m_buffer)
        fillBuffer(m_buffer);
    // Cleared first, so that a field the handler leaves unset ends up null instead of keeping the
    // previous result.
    for (std::size_t i = static_cast<std::size_t>(m_dataFieldCount); i < values.size(); ++i)
        values[i] = QVariant();
    m_calcTarget = &values;
    CalcGuard guard { m_calcTarget };
    OnCalcFields(*this);
}

// ---- open and close -------------------------------------------------------------------------

void Dataset::reserveRows(std::size_t count)
{
    m_view.reserve(count);
}

void Dataset::addRow(const std::vector<QVariant>& values)
{
    // Notes whether all rows have the same width, which lets Open skip its pass over them. The
    // first row sets the width; a different one later marks the set as mixed.
    if (m_rows->size() == 0)
        m_addedWidth = values.size();
    else if (values.size() != m_addedWidth)
        m_addedMixed = true;
    Row* row = m_rows->make();
    row->values = detail::Cells(values, m_rows->arena());
    m_rows->link(row);
}

void Dataset::addRow(std::span<const CellValue> values)
{
    if (m_rows->size() == 0)
        m_addedWidth = values.size();
    else if (values.size() != m_addedWidth)
        m_addedMixed = true;
    Row* row = m_rows->make();
    row->values = detail::Cells(values, m_rows->arena());
    m_rows->link(row);
}

void Dataset::clearRows()
{
    // The view, the change list, the edit row and the value cache all refer to rows in the store,
    // so they are dropped together with it.
    m_view.forget();
    m_changes.clear();
    m_liveChanges = 0;
    m_rows->clear();
    m_buffer.clear();
    m_bufferPartial = false;
    m_written.clear();
    m_editRow = nullptr;
    m_cur = -1;
    m_eof = m_bof = true;
    forgetCurrent();
}

void Dataset::Open()
{
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(*this);
    // The list of columns is kept from open to open, so that a reopened statement allocates none.
    std::vector<ColumnDef>& columns = m_columnDefs;
    columns.clear();
    try {
        clearRows();
        m_addedWidth = 0;
        m_addedMixed = false;
        openData(columns);
        bindFields(columns);
        const auto total = static_cast<std::size_t>(FieldCount());
        m_filter.reset();
        // Set before the rows are completed and the view is built, because rebuildView does not
        // parse a filter while the dataset is inactive.
        m_state = DataSetState::Browse;
        const bool calc = m_dataFieldCount < FieldCount() && OnCalcFields;
        // Rows fetched as wide as the fields and without calculated values need nothing more.
        const bool complete = !calc && m_addedWidth == total && !m_addedMixed;
        for (Row* row = complete ? nullptr : m_rows->first(); row; row = row->next) {
            if (row->values.size() == total && !calc)
                continue;
            // Widens the row to the field count: with three columns and one calculated field, a
            // row fetched with 3 values becomes 4 wide, the last one null until calcRow fills it.
            std::vector<QVariant> values = row->values.toVector();
            values.resize(total);
            if (calc)
                calcRow(values);
            storeValues(*row, values);
        }
        rebuildView();
    } catch (...) {
        // A failure in loading, binding, calculating or filtering leaves the dataset closed and
        // empty, and the error goes on to the caller. The sources are not notified.
        m_state = DataSetState::Inactive;
        clearRows();
        closeData();
        throw;
    }
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyActive();
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void Dataset::Close()
{
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    // Inactive from here on, so the sources and AfterClose find the dataset closed. An edit not
    // yet posted is dropped with the rows.
    m_state = DataSetState::Inactive;
    clearRows();
    m_filter.reset();
    closeData();
    notifyActive();
    if (AfterClose)
        AfterClose(*this);
}

// ---- view, filter, navigation ---------------------------------------------------------------

bool Dataset::passesFilter(const Row& row) const
{
    if (!m_filtered || !m_filter)
        return true;
    // Decodes into a scratch vector shared by all rows, so testing many rows reuses one
    // allocation.
    row.values.readAll(m_scratch);
    return m_filter->eval(m_scratch);
}

void Dataset::rebuildView()
{
    // Parsed when first needed, since the expression refers to fields, and kept until the text
    // changes or the dataset closes. A parse error leaves here before the view is touched.
    if (m_filtered && !m_filterText.trimmed().isEmpty() && !m_filter && m_state != DataSetState::Inactive)
        m_filter = detail::FilterExpr::parse(m_filterText, *this);
    const Row* current = m_cur >= 0 && m_cur < static_cast<int>(m_view.size())
        ? m_view[static_cast<std::size_t>(m_cur)]
        : nullptr;
    m_view.clear();
    m_view.reserve(m_rows->size());
    // Deleted rows are hidden. The row being edited stays visible even if it fails the filter, so
    // the cursor does not lose it during the edit.
    for (Row* row = m_rows->first(); row; row = row->next)
        if (row->status != UpdateStatus::Deleted && (row == m_editRow || passesFilter(*row)))
            m_view.push_back(row);
    int found = current ? m_view.indexOf(current) : -1;
    // The current row is gone, so the cursor keeps its position as far as the view allows: from
    // index 4 with three rows left, min(4, 2) gives 2.
    if (found < 0)
        found = std::min(m_cur, static_cast<int>(m_view.size()) - 1);
    if (found < 0 && !m_view.empty())
        found = 0;
    m_cur = found;
    if (m_view.empty())
        m_eof = m_bof = true;
}

int Dataset::RecordCount() const
{
    return Active() ? static_cast<int>(m_view.size()) : 0;
}

int Dataset::RecNo() const
{
    // Counts from 1, while m_cur counts from 0; 0 stands for no record.
    return Active() && !m_view.empty() ? m_cur + 1 : 0;
}

QVariant Dataset::RowValue(int row, int field) const
{
    if (row < 0 || row >= static_cast<int>(m_view.size()) || field < 0 || field >= FieldCount())
        return {};
    // The row under edit answers from the buffer, so callers see the unposted values instead of
    // the stored ones.
    if (row == m_cur && (m_state == DataSetState::Edit || m_state == DataSetState::Insert)) {
        const auto index = static_cast<std::size_t>(field);
        if (m_bufferPartial && m_currentRead[index] != m_currentGeneration)
            bufferValue(index);
        return m_buffer[index];
    }
    // The cache is bypassed during a calculation, because the active values may then belong to the
    // row being calculated and not to the cursor's.
    if (row == m_cur && m_state == DataSetState::Browse && !m_calcTarget) {
        const QVariant* v = activeValue(static_cast<std::size_t>(field));
        return v ? *v : QVariant();
    }
    return m_view[static_cast<std::size_t>(row)]->values.value(static_cast<std::size_t>(field));
}

void Dataset::checkBrowseMode()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // What a control still holds typed counts as a change: the controls write first, so that
        // moving to another row posts it instead of throwing it away.
        notifyUpdateData();
        // Read after the controls have written, as their input may have set it. An edit without
        // changes is cancelled, which avoids posting an untouched row.
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void Dataset::moveTo(int index, bool alwaysScrolled)
{
    if (BeforeScroll)
        BeforeScroll(*this);
    const int before = m_cur;
    if (!m_view.empty())
        m_cur = std::clamp(index, 0, static_cast<int>(m_view.size()) - 1);
    // First and Last pass alwaysScrolled, so they notify even if the cursor was already there; the
    // other moves notify only on a real change.
    if (m_cur != before || alwaysScrolled) {
        notifyData(nullptr);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

void Dataset::First()
{
    checkBrowseMode();
    moveTo(0, true);
    m_bof = true;
    m_eof = m_view.empty();
}

void Dataset::Last()
{
    checkBrowseMode();
    moveTo(static_cast<int>(m_view.size()) - 1, true);
    m_eof = true;
    m_bof = m_view.empty();
}

int Dataset::MoveBy(int distance)
{
    checkBrowseMode();
    // No movement is possible or asked for, but a step in an empty view still records which end it
    // ran into.
    if (distance == 0 || m_view.empty()) {
        if (distance > 0)
            m_eof = true;
        if (distance < 0)
            m_bof = true;
        return 0;
    }
    const int last = static_cast<int>(m_view.size()) - 1;
    // Clamped to the view, and the shortfall tells that an end was hit. From index 8 of 10 rows,
    // MoveBy(5) reaches 9: moved is 1, less than 5, so m_eof is set. From index 1, MoveBy(-3)
    // moves -1, which is greater than -3, so m_bof is set.
    const int target = std::clamp(m_cur + distance, 0, last);
    const int moved = target - m_cur;
    moveTo(target, false);
    if (distance > 0) {
        m_bof = false;
        m_eof = moved < distance;
    } else {
        m_eof = false;
        m_bof = moved > distance;
    }
    return moved;
}

void Dataset::Next()
{
    MoveBy(1);
}

void Dataset::Prior()
{
    MoveBy(-1);
}

void Dataset::SetRecNo(int recNo)
{
    checkBrowseMode();
    if (m_view.empty())
        return;
    // Takes a number counted from 1 and clamps it: with 5 rows, 0 goes to the first and 9 to the
    // last. If the cursor is there already, nothing changes, the end flags included.
    const int target = std::clamp(recNo - 1, 0, static_cast<int>(m_view.size()) - 1);
    if (target == m_cur)
        return;
    moveTo(target, false);
    m_bof = m_eof = false;
}

void Dataset::SetFilter(const QString& expression)
{
    m_filterText = expression;
    // The parsed form belongs to the old text; rebuildView parses the new one when filtering is
    // on.
    m_filter.reset();
    if (m_filtered && Active()) {
        checkBrowseMode();
        rebuildView();
        First();
    }
}

void Dataset::SetFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    if (Active()) {
        checkBrowseMode();
        try {
            rebuildView();
        } catch (...) {
            // A filter that cannot be parsed leaves the setting as it was, and the old view still
            // stands, since parsing comes before the view is cleared.
            m_filtered = !filtered;
            m_filter.reset();
            throw;
        }
        First();
    }
}

// ---- notifications --------------------------------------------------------------------------

void Dataset::DisableControls()
{
    ++m_disableCount;
}

void Dataset::EnableControls()
{
    if (m_disableCount == 0)
        return;
    // Calls nest, and the last EnableControls sends one State and one whole-row Data notice in
    // place of all those held back, however many there were.
    if (--m_disableCount == 0 && m_pendingRefresh) {
        m_pendingRefresh = false;
        const std::vector<DataSource*> sources = m_sources;
        for (DataSource* s : sources) {
            if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end())
                continue;
            s->notify(DataSource::Event::State, nullptr);
            s->notify(DataSource::Event::Data, nullptr);
        }
    }
}

// Runs `notify` for each data source there is when it begins, that is still there when its turn
// comes (a consumer may detach another). One source, the usual case, needs no list of its own.
template<typename Notify> static void eachSource(const std::vector<DataSource*>& current, Notify notify)
{
    if (current.size() == 1) {
        notify(current.front());
        return;
    }
    // The copy keeps the iteration valid while a consumer changes the list; current still refers
    // to the live list and shows who is left.
    const std::vector<DataSource*> sources = current;
    for (DataSource* s : sources)
        if (std::find(current.begin(), current.end(), s) != current.end())
            notify(s);
}

void Dataset::notifyData(Field* field)
{
    if (m_disableCount > 0) {
        // Only the fact is kept, not the field: the later refresh covers the whole row.
        m_pendingRefresh = true;
        return;
    }
    if (!m_sources.empty())
        eachSource(m_sources, [field](DataSource* s) { s->notify(DataSource::Event::Data, field); });
}

void Dataset::notifyState()
{
    if (m_disableCount > 0) {
        m_pendingRefresh = true;
        return;
    }
    if (!m_sources.empty())
        eachSource(m_sources, [](DataSource* s) { s->notify(DataSource::Event::State, nullptr); });
}

void Dataset::notifyActive()
{
    if (m_sources.empty())
        return;
    eachSource(m_sources, [this](DataSource* s) {
        s->notify(DataSource::Event::Active, nullptr);
        // Active goes out even while controls are disabled, so consumers learn of opening and
        // closing at once; State and Data wait for EnableControls. Tested per source, as a
        // consumer may change the count meanwhile.
        if (m_disableCount > 0) {
            m_pendingRefresh = true;
            return;
        }
        s->notify(DataSource::Event::State, nullptr);
        s->notify(DataSource::Event::Data, nullptr);
    });
}

void Dataset::notifyUpdateData()
{
    // Dropped, not held back, while controls are disabled: asking the controls to write makes
    // sense only before the step that needs their input.
    if (m_disableCount > 0 || m_sources.empty())
        return;
    eachSource(m_sources, [](DataSource* s) { s->notify(DataSource::Event::UpdateData, nullptr); });
}

} // namespace db
