// One TCP connection that carries one HTTP request: it connects (straight or
// through the proxy of the route), sends the request once connected, and
// hands on the bytes of the answer as they arrive. It never sends anything a
// second time: a connection that breaks reports that, and the caller decides.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include "download/http_request.h"

class HttpConnection : public QObject {
    Q_OBJECT
  public:
    // Bytes are handed on in pieces of at most `pieceSize`.
    explicit HttpConnection(qsizetype pieceSize, QObject* parent = nullptr);

    // Connects along `route` and sends `request`. Call once.
    void Open(const HttpRoute& route, const QByteArray& request);
    // Ends the connection at once; one still open reports
    // failed(NetOperationCancelled).
    void Abort();
    bool IsOpen() const { return open_; }

  signals:
    // The next bytes of the answer.
    void received(const QByteArray& bytes);
    // The server closed the connection after everything it sent was handed on.
    void closed();
    // The connection failed; `code` is in the download's numbering.
    void failed(int code);

  private:
    void OnConnected();
    void OnReadyRead();
    void OnError(QAbstractSocket::SocketError error);
    // Hands on what has arrived; false when the connection ended meanwhile.
    bool HandOn();
    void Finish();
    // Closes the socket and hears nothing more from it.
    void Stop();

    QTcpSocket socket_;
    QByteArray request_;
    qsizetype pieceSize_;
    bool open_ = false;
    bool connected_ = false;
};
