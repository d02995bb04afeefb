// The data server's address: the "Server" setting, the tool's SERVER
// argument and Hoop Lane's --server option all take the same form,
// "host" or "host:port" (port 80 when none is given). A host is a name of
// letters, digits, '-' and '.', or an IPv6 address in brackets; nothing else
// (no user, password, path or scheme) is accepted, so the value can only ever
// name a server.
#pragma once

#include <QString>
#include <cstdint>

struct DataServer {
    QString host; // without brackets for IPv6
    std::uint16_t port = 80;
};

// The address used when the settings name none.
inline constexpr const char* DefaultDataServer = "localhost";

// Reads "host" or "host:port". Returns false for anything else (an empty
// text, a port outside 1 to 65535, a host with other characters); `server`
// is then unchanged.
bool ParseDataServer(const QString& text, DataServer& server);
