// The request the transfer sends and the way it takes through a proxy.
#include <gtest/gtest.h>

#include "download/http_request.h"
#include "proxy_environment.h"

TEST(HttpRequest, PlainGetWithTheFixedHeaders) {
    const struct {
        const char* url;
        bool absolute;
        const char* firstLines;
    } cases[] = {
        {"http://data.example/sports/basketball/2005/Standings.dat", false,
         "GET /sports/basketball/2005/Standings.dat HTTP/1.1\r\nHost: data.example\r\n"},
        {"http://127.0.0.1:8080/a?b=c", false, "GET /a?b=c HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"},
        {"http://[::1]:81/x", false, "GET /x HTTP/1.1\r\nHost: [::1]:81\r\n"},
        {"http://user:secret@data.example:80", false, "GET / HTTP/1.1\r\nHost: data.example\r\n"},
        {"http://data.example:8080/a%20b", true,
         "GET http://data.example:8080/a%20b HTTP/1.1\r\nHost: data.example:8080\r\n"},
    };
    for (const auto& c : cases) {
        const QByteArray request = HttpGetRequest(QUrl(QString::fromLatin1(c.url)), c.absolute);
        EXPECT_EQ(request, QByteArray(c.firstLines) + "User-Agent: hoopLane\r\n"
                                                      "Cache-Control: no-cache\r\n"
                                                      "Pragma: no-cache\r\n"
                                                      "Connection: keep-alive\r\n\r\n")
            << c.url;
    }
}

TEST(HttpRequest, RouteFollowsHttpProxyAndNoProxy) {
    const QUrl url(QStringLiteral("http://data.example:8080/x"));
    {
        ProxyEnvironment environment("http://user:pw@proxy.example:3128", "other.example");
        const HttpRoute route = RouteFor(url);
        EXPECT_EQ(route.host, QStringLiteral("proxy.example"));
        EXPECT_EQ(route.port, 3128);
        EXPECT_TRUE(route.absoluteUri);
        EXPECT_EQ(route.socketProxy.type(), QNetworkProxy::NoProxy);
    }
    {
        ProxyEnvironment environment("http://proxy.example:3128", "data.example");
        const HttpRoute route = RouteFor(url);
        EXPECT_EQ(route.host, QStringLiteral("data.example"));
        EXPECT_EQ(route.port, 8080);
        EXPECT_FALSE(route.absoluteUri);
    }
    {
        ProxyEnvironment environment("socks5://user:pw@socks.example:1080", "");
        const HttpRoute route = RouteFor(url);
        EXPECT_EQ(route.host, QStringLiteral("data.example"));
        EXPECT_FALSE(route.absoluteUri);
        EXPECT_EQ(route.socketProxy.type(), QNetworkProxy::Socks5Proxy);
        EXPECT_EQ(route.socketProxy.hostName(), QStringLiteral("socks.example"));
        EXPECT_TRUE(route.socketProxy.user().isEmpty());
    }
    {
        ProxyEnvironment environment("", "");
        EXPECT_FALSE(RouteFor(url).absoluteUri);
        EXPECT_EQ(RouteFor(url).host, QStringLiteral("data.example"));
    }
}
