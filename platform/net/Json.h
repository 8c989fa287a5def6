#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

namespace net::json {

// A JSON value that keeps what the peers see: an object's members in document order (duplicates
// kept, looked up by the first of a name) and a number as the text it was read or given as, so a
// value built from a text of digits goes out exactly as given.
class Value {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    QString m_text; // String: the text; Number: its JSON text
    std::vector<QString> m_names; // Object: one per member, in order
    std::vector<Value> m_items; // Array: the elements; Object: the members' values

public:
    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool value);
    Value(int value);
    Value(qint64 value);
    Value(const QString& text);
    Value(const char* text);

    // A number from its JSON text ("12.50", "-3e2"); an Error (Setup) when it is no JSON number.
    static Value number(const QString& text);
    static Value array();
    static Value object();

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isBool() const { return m_type == Type::Bool; }
    bool isNumber() const { return m_type == Type::Number; }
    bool isString() const { return m_type == Type::String; }
    bool isArray() const { return m_type == Type::Array; }
    bool isObject() const { return m_type == Type::Object; }

    bool toBool() const { return m_bool; }
    // A string's text or a number's JSON text; empty for the other types.
    const QString& text() const { return m_text; }

    // Array and object: the number of elements or members.
    qsizetype size() const { return qsizetype(m_items.size()); }
    const Value& at(qsizetype i) const { return m_items[size_t(i)]; }
    Value& at(qsizetype i) { return m_items[size_t(i)]; }
    // Object: the name of member i.
    const QString& nameAt(qsizetype i) const { return m_names[size_t(i)]; }

    // Object: the first member of that name, or null when there is none.
    const Value* find(const QString& name) const;
    // Object: the first member of that name; a null value when there is none.
    const Value& operator[](const QString& name) const;

    // Object: appends a member (a name already present is kept too). Array: appends an element.
    Value& add(const QString& name, Value value);
    Value& append(Value value);

    bool operator==(const Value& other) const = default;
};

enum class Layout {
    Compact, // no blank between tokens
    Indented, // one member or element a line, indented by two blanks
};

enum class Escape {
    Utf8, // text as UTF-8; only quotes, backslashes and control characters escaped
    Ascii, // every character outside 7-bit ASCII as \uXXXX, surrogate pairs above the basic plane
};

QByteArray write(const Value& value, Layout layout = Layout::Compact, Escape escape = Escape::Utf8);

// Reads a whole document (UTF-8; every escape undone). Malformed text is an Error (BadReply)
// naming the byte position where reading stopped.
Value read(const QByteArray& text);

} // namespace net::json
