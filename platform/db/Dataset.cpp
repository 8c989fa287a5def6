#include "platform/db/Dataset.h"

#include <algorithm>
#include <atomic>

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

QStringList splitFieldNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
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
    qlonglong a = 0, b = 0;
    if (integer(value, value.typeId(), a) && integer(key, type, b))
        return a == b;
    if (isString(key)) {
        const QString v = value.toString();
        const QString k = key.toString();
        const Qt::CaseSensitivity cs = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (options & PartialKey)
            return v.startsWith(k, cs);
        return v.compare(k, cs) == 0;
    }
    if (detail::isNumeric(key) && detail::isNumeric(value))
        return value.toDouble() == key.toDouble();
    const QDateTime kd = detail::toDateTime(key);
    if (kd.isValid())
        return detail::toDateTime(value) == kd;
    return value == key;
}

// Field names without regard to case; a name of another length never matches, and one written
// alike is told without folding.
bool sameFieldName(const QString& own, const QString& name)
{
    return own.size() == name.size() && (own == name || own.compare(name, Qt::CaseInsensitive) == 0);
}

quint64 nextFieldsVersion()
{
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

std::size_t Dataset::FieldNameHash::operator()(const QString& name) const noexcept
{
    // FNV-1a over the length and the first and last eight UTF-16 units: names of one dataset seldom
    // share both ends, and a collision costs only a comparison.
    const auto* c = reinterpret_cast<const char16_t*>(name.constData());
    const auto n = std::size_t(name.size());
    std::size_t h = 14695981039346656037ull ^ n;
    auto mix = [&h](char16_t unit) {
        h ^= unit;
        h *= 1099511628211ull;
    };
    if (n <= 16) {
        for (std::size_t i = 0; i < n; ++i)
            mix(c[i]);
    } else {
        for (std::size_t i = 0; i < 8; ++i)
            mix(c[i]);
        for (std::size_t i = n - 8; i < n; ++i)
            mix(c[i]);
    }
    return h;
}

Field* Dataset::FindField(const QString& name) const
{
    // Field names are unique without regard to case: the name as written is looked for first, in
    // an index kept while the list of fields stays the same (forms read fields by name row after row).
    if (m_fieldIndexVersion != m_fieldsVersion) {
        m_fieldIndex.clear();
        for (const auto& f : m_fields)
            m_fieldIndex.try_emplace(f->FieldName(), f.get());
        m_fieldIndexVersion = m_fieldsVersion;
    }
    if (const auto found = m_fieldIndex.find(name); found != m_fieldIndex.end())
        return found->second;
    const QString wanted = name.trimmed();
    for (const auto& f : m_fields)
        if (f->FieldName().compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field* Dataset::FieldByName(const QString& name) const
{
    if (Field* f = FindField(name))
        return f;
    fail(QStringLiteral("campo '%1' não encontrado").arg(name));
}

Field* Dataset::defineField(const QString& name, FieldType type, int size, bool calculated)
{
    if (Active())
        fail(QStringLiteral("campos só podem ser definidos com o dataset fechado"));
    if (FindField(name))
        fail(QStringLiteral("campo '%1' já existe").arg(name));
    m_fields.push_back(std::make_unique<Field>(*this, name, type, size, calculated));
    m_fields.back()->m_index = FieldCount() - 1;
    m_fieldsVersion = nextFieldsVersion();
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
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = *m_fields[i];
        if (i < columns.size() ? f.Calculated() || !sameFieldName(f.FieldName(), columns[i].name)
                               : !f.Calculated())
            return false;
    }
    bool same = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Field& f = *m_fields[i];
        same = same && f.m_type == columns[i].type;
        f.m_type = columns[i].type;
        f.m_size = columns[i].size;
    }
    m_dataFieldCount = static_cast<int>(columns.size());
    if (!same)
        m_fieldsVersion = nextFieldsVersion();
    return true;
}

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
        same = same
            && before[static_cast<std::size_t>(i)]
                == std::make_pair<const Field*, FieldType>(f.get(), f->DataType());
    }
    if (!same)
        m_fieldsVersion = nextFieldsVersion();
}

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
    std::swap(m_current, values);
    m_currentRow = row;
    if (whole) {
        if (++m_currentGeneration == 0)
            m_currentGeneration = 1;
        m_currentRead.assign(m_current.size(), m_currentGeneration);
    }
}

const QVariant* Dataset::otherValue(std::size_t index) const
{
    if (m_calcTarget)
        return index < m_calcTarget->size() ? &(*m_calcTarget)[index] : nullptr;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (index >= m_buffer.size())
            return nullptr;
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
    if (&row == m_currentRow)
        forgetCurrent();
}

void Dataset::fieldChanged(Field& field, const QVariant& value)
{
    const auto index = static_cast<std::size_t>(field.Index());
    if (m_calcTarget) {
        if (!field.Calculated())
            fail(QStringLiteral("o campo '%1' não pode ser modificado no cálculo de campos")
                     .arg(field.FieldName()));
        (*m_calcTarget)[index] = value;
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        fail(QStringLiteral("não está em modo de edição ou inserção (campo '%1')").arg(field.FieldName()));
    if (field.ReadOnly())
        fail(QStringLiteral("o campo '%1' não pode ser modificado").arg(field.FieldName()));
    if (index >= m_buffer.size())
        fail(QStringLiteral("o campo '%1' não pertence à linha atual").arg(field.FieldName()));
    if (!field.m_modified)
        m_written.push_back(std::uint32_t(index));
    if (!field.OnValidate) {
        if (m_bufferPartial) // the value is written, not read: it stands as read from here on
            m_currentRead[index] = m_currentGeneration;
        detail::assignValue(m_buffer[index], value);
    } else {
        if (m_bufferPartial && m_currentRead[index] != m_currentGeneration)
            bufferValue(index); // what a refusal puts back
        QVariant old = m_buffer[index];
        m_buffer[index] = value;
        Row* editing = m_editRow;
        try {
            field.OnValidate(field);
        } catch (...) {
            if (m_editRow == editing && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
                m_buffer[index] = old;
            throw;
        }
    }
    m_modified = true;
    field.m_modified = true;
    if (field.OnChange)
        field.OnChange(field);
    if ((m_state == DataSetState::Edit || m_state == DataSetState::Insert) && !field.Calculated()
        && m_dataFieldCount < FieldCount())
        calcRow(m_buffer);
    notifyData(&field);
}

QVariant Dataset::fieldOldValue(const Field& field) const
{
    const Row* row = m_editRow;
    if (!row && m_state == DataSetState::Browse && m_cur >= 0)
        row = m_view[static_cast<std::size_t>(m_cur)];
    if (!row || row->status == UpdateStatus::Inserted || field.Index() < 0)
        return {};
    const auto index = static_cast<std::size_t>(field.Index());
    const detail::Cells& from = row->original.empty() ? row->values : row->original;
    return from.value(index);
}

void Dataset::calcRow(std::vector<QVariant>& values)
{
    if (m_dataFieldCount >= FieldCount() || !OnCalcFields)
        return;
    if (&values == &m_buffer)
        fillBuffer(m_buffer);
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
    std::vector<ColumnDef> columns;
    try {
        clearRows();
        m_addedWidth = 0;
        m_addedMixed = false;
        openData(columns);
        bindFields(columns);
        const auto total = static_cast<std::size_t>(FieldCount());
        m_filter.reset();
        m_state = DataSetState::Browse;
        const bool calc = m_dataFieldCount < FieldCount() && OnCalcFields;
        // Rows fetched as wide as the fields and without calculated values need nothing more.
        const bool complete = !calc && m_addedWidth == total && !m_addedMixed;
        for (Row* row = complete ? nullptr : m_rows->first(); row; row = row->next) {
            if (row->values.size() == total && !calc)
                continue;
            std::vector<QVariant> values = row->values.toVector();
            values.resize(total);
            if (calc)
                calcRow(values);
            storeValues(*row, values);
        }
        rebuildView();
    } catch (...) {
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
    row.values.readAll(m_scratch);
    return m_filter->eval(m_scratch);
}

void Dataset::rebuildView()
{
    if (m_filtered && !m_filterText.trimmed().isEmpty() && !m_filter && m_state != DataSetState::Inactive)
        m_filter = detail::FilterExpr::parse(m_filterText, *this);
    const Row* current = m_cur >= 0 && m_cur < static_cast<int>(m_view.size())
        ? m_view[static_cast<std::size_t>(m_cur)]
        : nullptr;
    m_view.clear();
    m_view.reserve(m_rows->size());
    for (Row* row = m_rows->first(); row; row = row->next)
        if (row->status != UpdateStatus::Deleted && (row == m_editRow || passesFilter(*row)))
            m_view.push_back(row);
    int found = current ? m_view.indexOf(current) : -1;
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
    return Active() && !m_view.empty() ? m_cur + 1 : 0;
}

QVariant Dataset::RowValue(int row, int field) const
{
    if (row < 0 || row >= static_cast<int>(m_view.size()) || field < 0 || field >= FieldCount())
        return {};
    if (row == m_cur && (m_state == DataSetState::Edit || m_state == DataSetState::Insert)) {
        const auto index = static_cast<std::size_t>(field);
        if (m_bufferPartial && m_currentRead[index] != m_currentGeneration)
            bufferValue(index);
        return m_buffer[index];
    }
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
    if (distance == 0 || m_view.empty()) {
        if (distance > 0)
            m_eof = true;
        if (distance < 0)
            m_bof = true;
        return 0;
    }
    const int last = static_cast<int>(m_view.size()) - 1;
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
    const int target = std::clamp(recNo - 1, 0, static_cast<int>(m_view.size()) - 1);
    if (target == m_cur)
        return;
    moveTo(target, false);
    m_bof = m_eof = false;
}

void Dataset::SetFilter(const QString& expression)
{
    m_filterText = expression;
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
            m_filtered = !filtered;
            m_filter.reset();
            throw;
        }
        First();
    }
}

// ---- locate and bookmarks -------------------------------------------------------------------

bool Dataset::matches(const Row& row, const std::vector<Field*>& fields, const std::vector<QVariant>& keys,
    LocateOptions options) const
{
    if (m_scratch.size() < fields.size())
        m_scratch.resize(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        row.values.read(static_cast<std::size_t>(fields[k]->Index()), m_scratch[k]);
        if (!sameValue(m_scratch[k], keys[k], options))
            return false;
    }
    return true;
}

int Dataset::locateIndex(const QString& keyFields, const QVariant& keyValues, LocateOptions options) const
{
    const QStringList names = splitFieldNames(keyFields);
    if (names.isEmpty())
        fail(QStringLiteral("nenhum campo informado para a pesquisa"));
    std::vector<Field*> fields;
    for (const QString& n : names)
        fields.push_back(FieldByName(n));
    QVariantList given;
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
        if (t == FieldType::String || t == FieldType::Memo)
            keys.push_back(key.isNull() ? QVariant() : QVariant(key.toString()));
        else if (t == FieldType::Unknown)
            keys.push_back(key);
        else
            keys.push_back(fields[i]->convert(key));
    }
    for (std::size_t i = 0; i < m_view.size(); ++i)
        if (matches(*m_view[i], fields, keys, options))
            return static_cast<int>(i);
    return -1;
}

bool Dataset::Locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkBrowseMode();
    const int index = locateIndex(keyFields, keyValues, options);
    if (index < 0)
        return false;
    moveTo(index, true);
    m_bof = m_eof = false;
    return true;
}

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
    const int index = findRow(bookmark.id);
    if (index < 0)
        fail(QStringLiteral("registro não encontrado"));
    moveTo(index, true);
    m_bof = m_eof = false;
}

void Dataset::sortRows(const std::vector<int>& fields, bool descending, bool caseInsensitive)
{
    checkBrowseMode();
    // The sort keys of every row, read out once.
    const std::size_t width = fields.size();
    std::vector<Row*> rows;
    rows.reserve(m_rows->size());
    for (Row* row = m_rows->first(); row; row = row->next)
        rows.push_back(row);
    std::vector<QVariant> keys(rows.size() * width);
    std::vector<std::size_t> order(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        order[r] = r;
        for (std::size_t k = 0; k < width; ++k)
            rows[r]->values.read(static_cast<std::size_t>(fields[k]), keys[r * width + k]);
    }
    auto less = [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < width; ++k) {
            const QVariant& x = keys[a * width + k];
            const QVariant& y = keys[b * width + k];
            int c = 0;
            if (x.isNull() || y.isNull())
                c = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
            else if (isString(x) || isString(y))
                c = x.toString().compare(
                    y.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else if (detail::isNumeric(x) && detail::isNumeric(y))
                c = x.toDouble() < y.toDouble() ? -1 : (x.toDouble() > y.toDouble() ? 1 : 0);
            else {
                const QPartialOrdering o = QVariant::compare(x, y);
                c = o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
            }
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<Row*> sorted;
    sorted.reserve(rows.size());
    for (std::size_t r : order)
        sorted.push_back(rows[r]);
    m_rows->reorder(sorted);
    rebuildView();
    notifyData(nullptr);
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
    const std::vector<DataSource*> sources = current;
    for (DataSource* s : sources)
        if (std::find(current.begin(), current.end(), s) != current.end())
            notify(s);
}

void Dataset::notifyData(Field* field)
{
    if (m_disableCount > 0) {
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
    if (m_disableCount > 0 || m_sources.empty())
        return;
    eachSource(m_sources, [](DataSource* s) { s->notify(DataSource::Event::UpdateData, nullptr); });
}

} // namespace db
