/*
 * Drives one QTcpSocket for one request: Open connects, OnConnected writes the request, and each
 * readyRead, disconnect or remote close drains the socket into received pieces. Stop clears open_
 * and detaches the socket before aborting it, so a connection emits at most one of closed or
 * failed. A received handler that aborts mid-drain also ends HandOn's loop.
 */
#include "download/http_connection.h"

#include "download/net_errors.h"
#include "download/socket_errors.h"

// The socket buffers at most 64 pieces, so 4096-byte pieces cap it at 256 KiB.
HttpConnection::HttpConnection(qsizetype pieceSize, QObject* parent)
    : QObject(parent), socket_(this), pieceSize_(pieceSize) {
    // Bytes wait in the socket until the reader wants them.
    socket_.setReadBufferSize(pieceSize_ * 64);
    connect(&socket_, &QTcpSocket::connected, this, &HttpConnection::OnConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &HttpConnection::OnReadyRead);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &HttpConnection::OnError);
    connect(&socket_, &QTcpSocket::disconnected, this, [this] {
        if (HandOn())
            Finish();
    });
}

void HttpConnection::Open(const HttpRoute& route, const QByteArray& request) {
    if (open_)
        return;
    open_ = true;
    request_ = request;
    socket_.setProxy(route.socketProxy);
    socket_.connectToHost(route.host, route.port);
}

void HttpConnection::Abort() {
    if (!open_)
        return;
    Stop();
    emit failed(NetOperationCancelled);
}

void HttpConnection::OnConnected() {
    connected_ = true;
    socket_.write(request_);
}

void HttpConnection::OnReadyRead() {
    HandOn();
}

bool HttpConnection::HandOn() {
    while (open_ && socket_.bytesAvailable() > 0) {
        const QByteArray piece = socket_.read(pieceSize_);
        if (piece.isEmpty())
            break;
        emit received(piece);
    }
    return open_;
}

void HttpConnection::OnError(QAbstractSocket::SocketError error) {
    if (!open_)
        return;
    // The server's close ends a body framed by it; whether the answer was
    // complete is for the reader to say.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        // HandOn returns false when a received handler ended the connection, and then closed must
        // not follow.
        if (HandOn())
            Finish();
        return;
    }
    Stop();
    emit failed(NetErrorCodeFor(error, connected_));
}

void HttpConnection::Finish() {
    if (!open_)
        return;
    Stop();
    emit closed();
}

void HttpConnection::Stop() {
    open_ = false;
    // Detaching first keeps abort() from calling back into OnError or the disconnected handler.
    socket_.disconnect(this);
    socket_.abort();
}
