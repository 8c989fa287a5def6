#pragma once

#include <cstddef>
#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "platform/db/Connection.h"

// Reading SQL text the way the server does: parameters, quotes and comments.
namespace db::sqltext {

// One ":NAME" in a statement. offset is the position of the colon, length counts the colon too.
// Positional parameters (":1") have the digits as their name.
struct ParamOccurrence {
    QString name;
    int offset = 0;
    int length = 0;
};

// Every parameter of the text, in order. A parameter is a colon followed by letters, digits or "_";
// "::" is a literal colon; nothing inside '...' strings (also Oracle's q'[...]'), "..." identifiers,
// -- line comments or /* */ comments counts, so "/*PRG#1234*/" tags and ":=" in PL/SQL are not parameters.
std::vector<ParamOccurrence> findParameters(const QString& sql);

// The distinct parameter names in order of first appearance; names differing only in case are one.
QStringList parameterNames(const QString& sql);

// The statement with every parameter replaced by a positional "?" and every "::" outside quotes and
// comments by ":". names[i] is the parameter that the i-th "?" stands for, so a name used twice
// appears twice. With CommentText::Blank the colons, question marks and quotes inside comments become
// blanks (the rest of a comment, such as its PRG tag, stays), for drivers whose own placeholder parsing
// does not know comments.
struct PositionalSql {
    QString sql;
    QStringList names;
};
enum class CommentText { Keep, Blank };
PositionalSql toPositional(const QString& sql, CommentText comments = CommentText::Keep);

// True when the text holds nothing but white space and comments: such a statement does nothing.
bool isBlank(const QString& sql);
// The first word of a statement, blanks and comments skipped, upper-cased ("SELECT").
QString firstWord(const QString& sql);
// The same as it stands in the text, without a copy.
QStringView firstWordView(const QString& sql);

// Runs of white space become one blank; leading and trailing white space goes.
QString foldWhiteSpace(const QString& text);

// Which of `params` each of `names` takes (names as in PositionalSql::names): the parameter of that
// name, without regard to case, or else the unnamed parameter standing at that name's position among
// the distinct names. -1 where no parameter supplies the name.
std::vector<int> matchParameters(const QStringList& names, const std::vector<BoundParam>& params);

// Names told apart without regard to case (as QString::toCaseFolded folds them), each holding a
// value such as its position. ASCII names are folded while they are hashed and compared, so a
// statement of many parameters is indexed without a copy of any name. The names are kept as views:
// their texts must outlive the index and stay unchanged.
class NameIndex {
public:
    explicit NameIndex(std::size_t expected = 0);

    // The value held for the name equal to `name`, or -1.
    int value(QStringView name) const;
    // Adds `name` with `value` unless an equal name is held; the value held then (which the caller
    // may change until the next insert), and whether the name was added.
    struct Inserted {
        int& value;
        bool added;
    };
    Inserted insert(QStringView name, int value);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        QStringView name;
        std::size_t hash;
        int value;
        int folded; // the folded text in m_folded of a name that is not plain ASCII; -1 for ASCII
    };
    struct Key;
    Key keyOf(QStringView name) const;
    bool same(const Entry& entry, const Key& key) const;
    // The slot holding the entry equal to `key`, or the empty slot where it would go.
    std::size_t slotOf(const Key& key) const;
    void grow();

    std::vector<Entry> m_entries;
    std::vector<int> m_slots; // entry numbers, -1 for an empty slot; a power of two in size
    std::vector<QString> m_folded;
};

} // namespace db::sqltext
