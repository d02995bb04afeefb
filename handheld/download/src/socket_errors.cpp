#include "download/socket_errors.h"

#include "download/net_errors.h"

namespace {

// Outside the numbering's descriptions: reads "Error".
constexpr int kNoCounterpart = 12000;

} // namespace

// The same mapping for raw socket errors. `connected` tells whether the socket had connected
// before the error.
int NetErrorCodeFor(QAbstractSocket::SocketError error, bool connected) {
    using E = QAbstractSocket::SocketError;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
        return NetCannotConnect;
    case E::NetworkError: // e.g. no route to the host, or a reset
        // A generic network error before the connection means the connection could not be made.
        // After it, the link was lost, so it is reported as a reset.
        return connected ? NetConnectionReset : NetCannotConnect;
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return NetNameNotResolved;
    case E::SocketTimeoutError:
    case E::ProxyConnectionTimeoutError:
        return NetTimeout;
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
        return NetConnectionAborted;
    case E::ProxyAuthenticationRequiredError:
    case E::ProxyProtocolError:
        return NetProxyFailed;
    case E::UnsupportedSocketOperationError:
    case E::OperationError:
        return NetInvalidOperation;
    // Errors not listed, such as resource or address errors, give 12000 and read "Error".
    default:
        return kNoCounterpart;
    }
}
