/*
 * Maps a Qt network reply error to one of the numeric codes that net_errors describes, so reply
 * failures appear in the same numbering as other failures. Several Qt errors share one code where
 * they mean the same thing to the user, proxy variants included. Any error not listed gets 12000,
 * which has no row in the description table and therefore reads "Error".
 */
#include "download/reply_errors.h"

#include "download/net_errors.h"

namespace {

// Outside the numbering's descriptions: reads "Error".
constexpr int kNoCounterpart = 12000;

} // namespace

int NetErrorCodeFor(QNetworkReply::NetworkError error) {
    using E = QNetworkReply::NetworkError;
    // Errors without a case, such as HTTP content or authentication errors, fall through to
    // default.
    switch (error) {
    case E::ConnectionRefusedError:
    case E::UnknownNetworkError: // e.g. no route to the host
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::ProxyConnectionRefusedError:
        return NetCannotConnect;
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return NetNameNotResolved;
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return NetTimeout;
    case E::RemoteHostClosedError:
    case E::ProxyConnectionClosedError:
        return NetConnectionAborted;
    case E::OperationCanceledError:
        return NetOperationCancelled;
    case E::TooManyRedirectsError:
    case E::InsecureRedirectError:
        return NetRedirectFailed;
    case E::ProtocolUnknownError:
        return NetUnrecognizedScheme;
    case E::ProtocolInvalidOperationError:
        return NetInvalidOperation;
    case E::ProtocolFailure:
        return NetInvalidServerResponse;
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
        return NetProxyFailed;
    default:
        return kNoCounterpart;
    }
}
