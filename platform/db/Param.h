#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"
#include "platform/text/Decimal.h"

namespace db {

namespace sqltext {
class NameIndex;
}

class Field;

// One parameter of a query or stored procedure, with an explicit type and a value (null = SQL NULL).
// The typed setters set the type too.
class Param {
public:
    Param(const QString& name, ParamDirection direction = ParamDirection::Input)
        : m_name(name)
        , m_direction(direction)
    {
    }

    const QString& Name() const { return m_name; }
    ParamType DataType() const { return m_type; }
    void SetDataType(ParamType type) { m_type = type; }
    ParamDirection Direction() const { return m_direction; }
    void SetDirection(ParamDirection direction) { m_direction = direction; }
    // True once a value (null included) was given.
    bool Bound() const { return m_bound; }

    const QVariant& Value() const { return m_value; }
    // Sets the value; an untyped parameter takes its type from the value.
    void SetValue(const QVariant& value);
    void SetAsFloat(double value);
    // A Float parameter holding the decimal exactly: as the double whose shortest text it is, or as a
    // text::Decimal (which the Qt SQL driver binds as its text) when no double gives it back.
    void SetAsDecimal(const text::Decimal& value);
    void SetAsInteger(int value);
    void SetAsString(const QString& value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsDate(const QDate& value);
    void SetAsMemo(const QString& value);
    void SetAsBlob(const QByteArray& value);
    void Clear();

    bool IsNull() const { return m_value.isNull(); }
    QString AsString() const;
    double AsFloat() const;
    // The value as an exact decimal (a double by its shortest text); null is zero.
    text::Decimal AsDecimal() const;
    int AsInteger() const;
    QDateTime AsDateTime() const;

    // Takes the type and value of a field's current row (master/detail, update statements).
    void AssignField(const Field& field);
    void Assign(const Param& other);

private:
    friend class Params;
    QString m_name;
    ParamDirection m_direction;
    ParamType m_type = ParamType::Unknown;
    QVariant m_value;
    bool m_bound = false;
};

// The parameters of a statement in the order of their first appearance; one name used twice in the
// text is one parameter. Names are matched without regard to case.
class Params {
public:
    Params();
    ~Params();
    Params(const Params&) = delete;
    Params& operator=(const Params&) = delete;

    int Count() const { return static_cast<int>(m_items.size()); }
    Param* Items(int index) const;
    Param* operator[](int index) const { return Items(index); }
    // Throws DatasetError naming the parameter when there is none of that name.
    Param* ParamByName(const QString& name) const;
    Param* FindParam(const QString& name) const;
    // The same by a name written in the code, without making a QString of it (a name with
    // characters outside ASCII is read as UTF-8).
    Param* ParamByName(const char* name) const;
    Param* FindParam(const char* name) const;

    Param* Add(const QString& name, ParamDirection direction = ParamDirection::Input);
    void Clear();
    // Copies types and values of the parameters of the same name (AssignValues) or the whole list.
    void AssignValues(const Params& other);
    void Assign(const Params& other);
    // Replaces the list by the given names (distinct without regard to case, as
    // sqltext::parameterNames gives them), keeping the type and value of names that stay.
    void Rebuild(const QStringList& names);

    // The parameters as the connection receives them; throws naming a parameter that has no value.
    // `inputsOnly`, when given, tells whether every parameter is an input.
    std::vector<BoundParam> bound(const QString& owner, bool* inputsOnly = nullptr) const;

    // Set before every run (and every row of a batch): the name already held is not copied again.
    void setOwnerName(const QString& owner)
    {
        if (m_owner.constData() != owner.constData() || m_owner.size() != owner.size())
            m_owner = owner;
    }
    // Changes whenever parameters are added, removed or renamed: the same version, the same
    // names (the same QString data) in the same order.
    quint64 listVersion() const { return m_listVersion; }

private:
    Param* findLatin1(QLatin1StringView name) const;

    std::vector<std::unique_ptr<Param>> m_items;
    bool m_distinct = true; // no two names differ only in case
    quint64 m_listVersion = 0;
    QString m_owner;
    // The first parameter of each name, built at the first look-up by name of a long list and
    // dropped whenever the list changes.
    mutable std::unique_ptr<sqltext::NameIndex> m_index;
};

} // namespace db
