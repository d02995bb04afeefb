// The GET the transfer sends, and the way it takes to the server: straight,
// or through the proxy that http_proxy names (no_proxy excepted).
#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

// Where the connection goes and how the request names the file.
struct HttpRoute {
    QString host; // the server, or the HTTP proxy
    quint16 port = 80;
    // The socket's own proxy: NoProxy, or a SOCKS5 proxy the socket speaks to.
    QNetworkProxy socketProxy{QNetworkProxy::NoProxy};
    // True through an HTTP proxy: the request line carries the absolute URI.
    bool absoluteUri = false;
};

// The route for an http: URL, from the proxy settings of the environment.
HttpRoute RouteFor(const QUrl& url);

// "GET <path> HTTP/1.1" with Host, User-Agent "hoopLane", Cache-Control and
// Pragma "no-cache" and Connection "keep-alive"; no body, no credentials
// (user information in `url` is dropped). With `absoluteUri` the request
// line names "http://host[:port]/path".
QByteArray HttpGetRequest(const QUrl& url, bool absoluteUri);
