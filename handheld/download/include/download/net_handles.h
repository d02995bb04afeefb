// The handles of the transfer in progress, held between its steps so that
// CloseNetHandles can release them from anywhere: the session (a
// QNetworkAccessManager, whose kept-alive connections are the connection
// handle) and the request (the QNetworkReply). Only one transfer runs at a
// time, on the thread of the user interface.
#pragma once

class QNetworkAccessManager;
class QNetworkReply;

// Opens a new session. Call CloseNetHandles first; the session is owned here.
QNetworkAccessManager* OpenNetSession();
// Records the request of the open session.
void HoldNetRequest(QNetworkReply* request);

// Closes the request (a running one is aborted and reports that at once),
// then the session's connections, then the session, each only if open. A
// closed handle is forgotten and never closed twice. Safe to call at any
// time, also from inside a handler of the request.
void CloseNetHandles();

// True while a session or a request is open.
bool NetHandlesOpen();
