// Starts fault_server.py (a misbehaving data server) for a test and stops it
// again. Its folder is laid out as a data server's: the test writes the files
// under sports/basketball/2005/ and picks the behaviour of the next answers.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class FaultServer {
  public:
    FaultServer() {
        QDir().mkpath(DataFolder());
        process_.setProgram(QStringLiteral(HOOPLANE_PYTHON));
        process_.setArguments({QStringLiteral(HOOPLANE_FAULT_SERVER), root_.path()});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (process_.waitForStarted(10000) && process_.waitForReadyRead(10000))
            port_ = QString::fromLatin1(process_.readLine()).trimmed().toInt();
    }
    ~FaultServer() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    bool IsRunning() const { return port_ > 0; }
    // "127.0.0.1:PORT", the form of the "Server" setting.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString DataFolder() const { return root_.path() + QStringLiteral("/sports/basketball/2005"); }

    // Publishes `bytes` as `name` ("Standings.dat" or "Roster.dat").
    void Publish(const QString& name, const QByteArray& bytes) const {
        QFile file(DataFolder() + QLatin1Char('/') + name);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    // How the following requests are answered (see fault_server.py).
    void Behave(const char* behaviour) const {
        QFile file(root_.path() + QStringLiteral("/behaviour"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(behaviour);
    }
    // The request lines and headers received so far.
    QByteArray RequestLog() const {
        QFile file(root_.path() + QStringLiteral("/requests.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    QTemporaryDir root_;
    QProcess process_;
    int port_ = 0;
};

// "127.0.0.1:PORT" of a port where nothing listens.
inline QString ClosedPortAddress() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}
