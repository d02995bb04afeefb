/*
 * Builds the route and the GET bytes for a plain-HTTP URL. RouteFor asks the system proxy factory
 * and uses only its first answer: an HTTP proxy becomes the connect target, with an absolute URI
 * in the request line; a SOCKS5 proxy is set on the socket; anything else connects straight to the
 * server.
 */
#include "download/http_request.h"

#include <QNetworkProxyFactory>

namespace {

constexpr int kHttpPort = 80;

// "host" or "host:port" as the Host header wants it (IPv6 in brackets, the
// port only when it is not 80).
QByteArray HostField(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // Only an IPv6 literal holds a colon here, so it alone is bracketed.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int port = url.port(kHttpPort);
    if (port != kHttpPort)
        host += ':' + QByteArray::number(port);
    return host;
}

} // namespace

HttpRoute RouteFor(const QUrl& url) {
    HttpRoute route;
    route.host = url.host();
    route.port = static_cast<quint16>(url.port(kHttpPort));
    const QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    if (proxies.isEmpty())
        return route;
    const QNetworkProxy& proxy = proxies.first();
    if (proxy.type() == QNetworkProxy::HttpProxy) {
        route.host = proxy.hostName();
        route.port = proxy.port();
        route.absoluteUri = true;
    } else if (proxy.type() == QNetworkProxy::Socks5Proxy) {
        // Without the user and password the variable may name.
        route.socketProxy =
            QNetworkProxy(QNetworkProxy::Socks5Proxy, proxy.hostName(), proxy.port());
    }
    return route;
}

QByteArray HttpGetRequest(const QUrl& url, bool absoluteUri) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray host = HostField(url);
    if (absoluteUri)
        target = "http://" + host + target;
    return "GET " + target + " HTTP/1.1\r\n" + "Host: " + host +
           "\r\n"
           "User-Agent: hoopLane\r\n"
           "Cache-Control: no-cache\r\n"
           "Pragma: no-cache\r\n"
           "Connection: keep-alive\r\n"
           "\r\n";
}
