/*
 * Parses the server text the user gave into a host and a port: either a bracketed IPv6 literal or
 * a host name of letters, digits, hyphens and dots, each with an optional ":port", and port 80
 * when none is given. ParseDataServer writes to `server` only when the whole text is accepted.
 */
#include "download/data_server.h"

#include <QHostAddress>

namespace {

// Longest host name DNS allows.
constexpr int kHostNameMax = 253;

bool IsNameCharacter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// Rejects a leading dot or hyphen and empty labels such as "a..b"; a trailing dot or hyphen still
// passes.
bool IsHostName(const QString& host) {
    if (host.isEmpty() || host.size() > kHostNameMax || host.startsWith(QLatin1Char('.')) ||
        host.startsWith(QLatin1Char('-')) || host.contains(QLatin1String("..")))
        return false;
    for (QChar c : host) {
        if (!IsNameCharacter(c))
            return false;
    }
    return true;
}

bool ParsePort(const QString& text, std::uint16_t& port) {
    // Five digits at most, so toInt cannot overflow; "00080" gives 80, while "0" and "70000" fail
    // the range check.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const int value = text.toInt();
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

bool ParseDataServer(const QString& text, DataServer& server) {
    QString host;
    QString portText;
    bool hasPort = false;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return false;
            portText = rest.mid(1);
            hasPort = true;
        }
        QHostAddress address;
        if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    } else {
        // Without brackets the first colon splits host from port, so a bare IPv6 address fails:
        // "fe80::1" leaves ":1" as the port text.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        host = colon < 0 ? text : text.left(colon);
        if (colon >= 0) {
            portText = text.mid(colon + 1);
            hasPort = true;
        }
        if (!IsHostName(host))
            return false;
    }
    std::uint16_t port = 80;
    if (hasPort && !ParsePort(portText, port))
        return false;
    server.host = host;
    server.port = port;
    return true;
}
