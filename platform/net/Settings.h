#pragma once

#include <QString>

namespace net {

class Client;

// The installation settings of the clients of the outside services (routing, insurance, slips):
// NORVA_NET_TIMEOUT or NetTimeout, in seconds (30 unless set to a whole number above 0), and
// NORVA_NET_CA_BUNDLE or NetCaBundle, a PEM file of the authorities trusted for them (the
// system's when empty; certificates are always verified).
int outsideTimeoutMs();
QString outsideCaBundle();

// Sets the client's time-out and trusted authorities from those settings.
void applyOutsideSettings(Client& client);

} // namespace net
