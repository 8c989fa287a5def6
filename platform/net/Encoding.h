#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace net {

// The manager's URL encoding of a text as a whole: letters, digits and @ ! $ ' ( ) * - . _ stay, a
// blank becomes "+", every other character "%" and two upper-case hex digits per byte of its UTF-8
// form (also "~", "=", "&", "%" and line breaks, which Qt's percent-encoding treats otherwise).
QByteArray urlEncoded(const QString& text);

struct QueryPart {
    QString name;
    QString value;
};

// "name=value&name=value", each name and value URL-encoded as above; empty for no part.
QString queryString(const QList<QueryPart>& parts);

} // namespace net
