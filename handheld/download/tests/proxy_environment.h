// Sets http_proxy and no_proxy for a test and puts them back after it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class ProxyEnvironment {
  public:
    ProxyEnvironment(const QByteArray& proxy, const QByteArray& noProxy)
        : proxy_(qgetenv("http_proxy")), noProxy_(qgetenv("no_proxy")) {
        Set(proxy, noProxy);
    }
    ~ProxyEnvironment() { Set(proxy_, noProxy_); }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

    static void Set(const QByteArray& proxy, const QByteArray& noProxy) {
        qputenv("http_proxy", proxy);
        qputenv("no_proxy", noProxy);
    }

  private:
    QByteArray proxy_;
    QByteArray noProxy_;
};
