#pragma once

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

} // namespace db::sqltext
