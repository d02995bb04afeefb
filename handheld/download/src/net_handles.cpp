#include "download/net_handles.h"

#include <QPointer>
#include <utility>

#include "download/http_connection.h"

namespace {

QPointer<HttpConnection>& Held() {
    static QPointer<HttpConnection> connection;
    return connection;
}

} // namespace

HttpConnection* OpenNetConnection(qsizetype pieceSize) {
    auto* connection = new HttpConnection(pieceSize);
    Held() = connection;
    return connection;
}

void CloseNetHandles() {
    // Forgotten before it is closed: closing a running connection reports at
    // once, and its handler may call this again.
    if (QPointer<HttpConnection> connection = std::exchange(Held(), nullptr)) {
        connection->Abort();
        if (connection)
            connection->deleteLater();
    }
}

bool NetHandlesOpen() {
    return !Held().isNull();
}
