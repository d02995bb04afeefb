#include "download/net_handles.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <utility>

namespace {

struct NetHandles {
    QPointer<QNetworkAccessManager> session;
    QPointer<QNetworkReply> request;
};

NetHandles& Handles() {
    static NetHandles handles;
    return handles;
}

} // namespace

QNetworkAccessManager* OpenNetSession() {
    // The desktop's proxy settings (http_proxy, no_proxy).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    auto* session = new QNetworkAccessManager;
    Handles().session = session;
    return session;
}

void HoldNetRequest(QNetworkReply* request) {
    Handles().request = request;
}

void CloseNetHandles() {
    NetHandles& handles = Handles();
    // Each handle is forgotten before it is closed: closing a running request
    // reports at once, and its handler may call this again.
    if (QPointer<QNetworkReply> request = std::exchange(handles.request, nullptr)) {
        // A request that already failed (an error status) ends by itself;
        // aborting it would report a second error.
        if (request->isRunning() && request->error() == QNetworkReply::NoError)
            request->abort();
        if (request)
            request->deleteLater();
    }
    if (QPointer<QNetworkAccessManager> session = std::exchange(handles.session, nullptr)) {
        session->clearConnectionCache();
        session->deleteLater();
    }
}

bool NetHandlesOpen() {
    return Handles().session || Handles().request;
}
