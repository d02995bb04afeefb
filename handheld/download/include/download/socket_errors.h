// How the failures of a connection read in the download's error numbering.
#pragma once

#include <QAbstractSocket>

// The code for a socket error; `connected` tells whether the connection had
// been made (a network failure before that is a failed connect, after it a
// reset). Errors with no counterpart give codes that read "Error".
int NetErrorCodeFor(QAbstractSocket::SocketError error, bool connected);
