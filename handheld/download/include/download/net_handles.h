// The handle of the transfer in progress, held between its steps so that
// CloseNetHandles can release it from anywhere: the connection that carries
// the request. Only one transfer runs at a time, on the thread of the user
// interface.
#pragma once

#include <QtGlobal>

class HttpConnection;

// Opens a new connection handle (not yet connected). Call CloseNetHandles
// first; the connection is owned here.
HttpConnection* OpenNetConnection(qsizetype pieceSize);

// Closes the connection (a running one reports the cancellation at once)
// and forgets it, only if open. A closed handle is never closed twice. Safe
// to call at any time, also from inside a handler of the connection.
void CloseNetHandles();

// True while a connection is held.
bool NetHandlesOpen();
