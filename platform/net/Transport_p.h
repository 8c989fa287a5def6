#pragma once

// What the client and its transport library share. The exchanges over Qt Network live in a
// library of their own (libnorva_net_qt.so), opened when a client first sends, so that loading a
// module does not map and bind Qt Network and its Kerberos and proxy libraries. The two sides meet
// through three C functions over the plain structures below; errors come back as an outcome, not
// as exceptions, and the client raises them.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "platform/net/Client.h"
#include "platform/net/Error.h"
#include "platform/net/Request.h"

namespace net::transport {

// One exchange with a peer: the method, the header lines as sent and the body.
struct Exchange {
    QUrl url;
    QString shownUrl; // the address as messages show it, secrets masked
    QByteArray method;
    Headers headers;
    bool cookiesAsWritten = false; // a Cookie line was written: the peer's cookies are not added
    QByteArray body;
    int timeoutMs = 0;
    const TlsSettings* tls = nullptr; // the client's settings, read at the first https call
};

// The reply, or why there is none (any HTTP status is a reply).
struct Outcome {
    bool replied = false;
    Response response;
    Error::Kind kind = Error::Kind::Network;
    QString text;
};

// A transport keeps its connections, cookies and secure-connection settings between exchanges.
using OpenFunction = void*();
using CloseFunction = void(void*);
using ExchangeFunction = void(void*, const Exchange&, Outcome&);

inline constexpr const char* kOpen = "norva_net_transport_open";
inline constexpr const char* kClose = "norva_net_transport_close";
inline constexpr const char* kExchange = "norva_net_transport_exchange";

} // namespace net::transport
