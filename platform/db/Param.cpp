/*
 * Holds statement parameters and turns them into the bound list a connection receives. A Param
 * pairs a type with a variant, and its setters also mark it as bound, which is how an explicit
 * null differs from a value that was not given. Params owns the Param objects through pointers, so
 * a Param* survives growth of the list. Look-ups rely on m_distinct and on a lazily built name
 * index; whatever changes the list must drop that index and raise the list version.
 */
#include "platform/db/Param.h"

#include "platform/db/Convert_p.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"

namespace db {

namespace {

ParamType typeOfValue(const QVariant& value)
{
    // A decimal is a type of its own with no case label below, so it is tested before the switch.
    if (detail::isDecimal(value))
        return ParamType::Float;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ParamType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return ParamType::Float;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ParamType::DateTime;
    case QMetaType::QByteArray:
        return ParamType::Blob;
    case QMetaType::QString:
        return ParamType::String;
    default:
        return ParamType::Unknown;
    }
}

// A decimal's value put into `to` as its double or, without one, as the decimal itself: out of
// line, so that the usual path makes no variant of its own.
[[gnu::noinline]] void assignDecimal(QVariant& to, const text::Decimal& value)
{
    if (const std::optional<double> d = detail::decimalDouble(value))
        detail::assignDouble(to, *d);
    else
        to = value.toVariant();
}

} // namespace

void Param::SetValue(const QVariant& value)
{
    // Only an untyped parameter takes the value's type: a Float given a string stays Float. A null
    // variant without a type leaves it Unknown, yet bound.
    if (m_type == ParamType::Unknown)
        m_type = typeOfValue(value);
    detail::assignValue(m_value, value);
    m_bound = true;
}

void Param::SetAsFloat(double value)
{
    m_type = ParamType::Float;
    detail::assignDouble(m_value, value);
    m_bound = true;
}

void Param::SetAsDecimal(const text::Decimal& value)
{
    m_type = ParamType::Float;
    m_bound = true;
    // The usual decimal, a double stored over the double the parameter holds, without a call.
    double d = 0;
    const QVariant::Private& t = m_value.data_ptr();
    // Writing into the variant's own storage is allowed only when it holds a non-null double that
    // no other variant shares. Otherwise the write would reach other copies, leave the null flag
    // set or hit storage of another type.
    if (detail::quickDecimalDouble(value, d) && !t.is_shared && !t.is_null
        && t.typeInterface() == QMetaType::fromType<double>().iface())
        *static_cast<double*>(const_cast<void*>(m_value.constData())) = d;
    else
        assignDecimal(m_value, value);
}

void Param::SetAsInteger(int value)
{
    m_type = ParamType::Integer;
    detail::assignInt(m_value, value);
    m_bound = true;
}

void Param::SetAsString(const QString& value)
{
    m_type = ParamType::String;
    detail::assignString(m_value, value);
    m_bound = true;
}

void Param::SetAsDateTime(const QDateTime& value)
{
    m_type = ParamType::DateTime;
    // An invalid date and time is stored as null, so the parameter stays typed as DateTime and is
    // sent as NULL.
    m_value = value.isValid() ? QVariant(value) : QVariant();
    m_bound = true;
}

void Param::SetAsDate(const QDate& value)
{
    SetAsDateTime(value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

void Param::SetAsMemo(const QString& value)
{
    m_type = ParamType::Clob;
    m_value = value;
    m_bound = true;
}

void Param::SetAsBlob(const QByteArray& value)
{
    m_type = ParamType::Blob;
    m_value = value;
    m_bound = true;
}

// Keeps the type and counts as giving a value, so bound() accepts the parameter and sends NULL.
void Param::Clear()
{
    m_value = QVariant();
    m_bound = true;
}

QString Param::AsString() const
{
    if (m_value.isNull())
        return {};
    if (m_value.typeId() == QMetaType::Double)
        return detail::floatText(m_value.toDouble());
    if (detail::isDecimal(m_value))
        return m_value.value<text::Decimal>().toString();
    const QDateTime dt = detail::toDateTime(m_value);
    if (dt.isValid())
        return detail::dateTimeText(dt, false);
    return m_value.toString();
}

double Param::AsFloat() const
{
    if (m_value.isNull())
        return 0;
    if (m_value.typeId() == QMetaType::QString) {
        const auto v = detail::parseFloat(m_value.toString());
        if (!v)
            throw DatasetError(QStringLiteral("'%1' não é um número válido para o parâmetro '%2'")
                                   .arg(m_value.toString(), m_name));
        return *v;
    }
    return m_value.toDouble();
}

text::Decimal Param::AsDecimal() const
{
    if (m_value.isNull())
        return {};
    const QString refused = QStringLiteral("'%1' não é um número válido para o parâmetro '%2'");
    try {
        // Refusal comes in two ways, an empty result or a DecimalError. Both leave as
        // DatasetError, the second with the reason appended.
        if (const auto d = detail::toDecimal(m_value))
            return *d;
    } catch (const text::DecimalError& e) {
        throw DatasetError(
            refused.arg(m_value.toString(), m_name) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
    throw DatasetError(refused.arg(m_value.toString(), m_name));
}

int Param::AsInteger() const
{
    // Rounds to the nearest whole number instead of cutting: 2.5 gives 3.
    return static_cast<int>(qRound64(AsFloat()));
}

QDateTime Param::AsDateTime() const
{
    return detail::toDateTime(m_value);
}

void Param::AssignField(const Field& field)
{
    m_type = detail::paramTypeOfField(field.DataType());
    // The field's declared type decides; the current value is consulted only when that type maps
    // to no parameter type.
    if (m_type == ParamType::Unknown)
        m_type = typeOfValue(field.Value());
    m_value = field.Value();
    m_bound = true;
}

// The name is left alone, since the list is searched by it.
void Param::Assign(const Param& other)
{
    m_type = other.m_type;
    m_value = other.m_value;
    m_bound = other.m_bound;
    m_direction = other.m_direction;
}

Params::Params() = default;
Params::~Params() = default;

void Params::Clear()
{
    m_items.clear();
    m_distinct = true;
    m_index.reset();
    ++m_listVersion;
}

Param* Params::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw DatasetError(
            QStringLiteral("%1: índice de parâmetro fora dos limites (%2)").arg(m_owner).arg(index));
    return m_items[static_cast<std::size_t>(index)].get();
}

Param* Params::FindParam(const QString& name) const
{
    // A long list (a statement's list of bound values) is searched through an index of its first
    // parameter of each name, which finds what the searches below find.
    constexpr std::size_t kIndexedFrom = 16;
    if (m_items.size() >= kIndexedFrom) {
        if (!m_index) {
            // The index reads the names where the parameters hold them, so it must not outlive a
            // change of the list.
            m_index = std::make_unique<sqltext::NameIndex>(m_items.size());
            for (std::size_t k = 0; k < m_items.size(); ++k)
                m_index->insert(m_items[k]->Name(), int(k));
        }
        const int found = m_index->value(name);
        return found < 0 ? nullptr : m_items[std::size_t(found)].get();
    }
    // While no two names differ only in case, the name as written (the usual case) is looked
    // for first.
    if (m_distinct)
        for (const auto& p : m_items)
            if (p->Name() == name)
                return p.get();
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

// Searches in line whatever the length of the list, and returns the same parameter as FindParam:
// the first whose name matches without regard to case.
Param* Params::findLatin1(QLatin1StringView name) const
{
    if (m_distinct)
        for (const auto& p : m_items)
            if (p->Name() == name)
                return p.get();
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param* Params::FindParam(const char* name) const
{
    std::size_t n = 0;
    // Gathers the bits of all the bytes: a result below 0x80 means pure ASCII, which reads the
    // same as Latin-1 and needs no QString.
    unsigned char seen = 0;
    for (; name[n]; ++n)
        seen |= static_cast<unsigned char>(name[n]);
    if (seen < 0x80)
        return findLatin1(QLatin1StringView(name, qsizetype(n)));
    return FindParam(QString::fromUtf8(name, qsizetype(n)));
}

Param* Params::ParamByName(const char* name) const
{
    if (Param* p = FindParam(name))
        return p;
    // A miss goes on to the QString overload, which searches again and throws, so the message is
    // built in one place.
    return ParamByName(QString::fromUtf8(name));
}

Param* Params::ParamByName(const QString& name) const
{
    if (Param* p = FindParam(name))
        return p;
    const QString text = QStringLiteral("parâmetro '%1' não encontrado").arg(name);
    throw DatasetError(m_owner.isEmpty() ? text : m_owner + QStringLiteral(": ") + text);
}

Param* Params::Add(const QString& name, ParamDirection direction)
{
    // A repeated name is accepted but turns off the exact-match search. With "id" and "ID" in the
    // list, looking for "ID" must give the first one, as the search without case does, while an
    // exact match would give the second.
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            m_distinct = false;
    m_index.reset();
    ++m_listVersion;
    m_items.push_back(std::make_unique<Param>(name, direction));
    return m_items.back().get();
}

void Params::AssignValues(const Params& other)
{
    // Names missing from this list are skipped. Direction is copied along with type and value.
    for (const auto& p : other.m_items)
        if (Param* mine = FindParam(p->Name()))
            mine->Assign(*p);
}

void Params::Assign(const Params& other)
{
    // Clear() would otherwise destroy the very parameters about to be copied.
    if (&other == this)
        return;
    Clear();
    for (const auto& p : other.m_items)
        Add(p->Name(), p->Direction())->Assign(*p);
}

void Params::Rebuild(const QStringList& names)
{
    // The parameters kept are found by name (the last of a name, as a linear search found it) in
    // an index that copies no name: a statement of many parameters is rebuilt in linear time. A
    // name the index meets again is taken by then and skipped. The kept parameters take their new
    // names at the end, since the index reads the old ones until then.
    m_index.reset();
    ++m_listVersion;
    std::vector<std::unique_ptr<Param>> next;
    next.reserve(std::size_t(names.size()));
    // With nothing to keep, each name becomes a new parameter without a check for repeats, so
    // m_distinct relies on the caller passing distinct names.
    if (m_items.empty()) {
        for (const QString& name : names)
            next.push_back(std::make_unique<Param>(name));
        m_items = std::move(next);
        m_distinct = true;
        return;
    }
    constexpr int kTaken = -1;
    sqltext::NameIndex known(m_items.size() + std::size_t(names.size()));
    for (std::size_t k = 0; k < m_items.size(); ++k)
        if (m_items[k])
            known.insert(m_items[k]->Name(), int(k)).value = int(k);
    std::vector<const QString*> renamed;
    for (const QString& name : names) {
        // From a, b to B, c: "B" meets the entry of b (position 1), whose parameter moves to the
        // front of the new list and is marked taken. "c" is added as new. The parameter a stays
        // behind and is destroyed when m_items is replaced, so pointers to it end there, while
        // pointers to b remain good.
        const sqltext::NameIndex::Inserted held = known.insert(name, kTaken);
        if (held.added) {
            next.push_back(std::make_unique<Param>(name));
            renamed.push_back(nullptr);
        } else if (held.value != kTaken) {
            next.push_back(std::move(m_items[std::size_t(held.value)]));
            renamed.push_back(&name);
            held.value = kTaken;
        }
    }
    for (std::size_t i = 0; i < next.size(); ++i)
        if (renamed[i])
            next[i]->m_name = *renamed[i];
    m_items = std::move(next);
    m_distinct = true;
}

std::vector<BoundParam> Params::bound(const QString& owner, bool* inputsOnly) const
{
    std::vector<BoundParam> out;
    out.reserve(m_items.size());
    bool inputs = true;
    for (const auto& p : m_items) {
        const bool input = p->Direction() == ParamDirection::Input;
        // Only an input with neither value nor type is refused. One that was just given a type
        // goes out as NULL, and outputs need no value before the run.
        if (input && !p->Bound() && p->DataType() == ParamType::Unknown)
            throw DatasetError(QStringLiteral("%1: parâmetro '%2' sem valor").arg(owner, p->Name()));
        inputs = inputs && input;
        out.emplace_back(p->Name(), p->DataType(), p->Value(), p->Direction());
    }
    if (inputsOnly)
        *inputsOnly = inputs;
    return out;
}

} // namespace db
