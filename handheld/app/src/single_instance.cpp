/*
 * Keeps one running copy per user over a local socket. A new start calls ActivateExistingInstance,
 * which connects, checks that the peer runs under the same uid and sends the line "raise\n".
 * Otherwise Listen sets up a QLocalServer that only the user can reach. Each accepted connection
 * is checked the same way, and an exact request line emits activationRequested.
 */
#include "single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
constexpr int kWaitMs = 1000;

// True when the process at the other end of the socket runs as this user.
bool PeerIsThisUser(qintptr descriptor) {
    // SO_PEERCRED is Linux-specific and fills in the pid, uid and gid of the connected process; if
    // the call fails, the peer is treated as another user.
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

QString InstanceSocketName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is set and exists. Otherwise the user id goes into
    // the name; for example, user 1000 with a temporary folder of /tmp gets
    // /tmp/hoopLane-1000.socket.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/hoopLane.socket");
    return QDir::tempPath() + QStringLiteral("/hoopLane-%1.socket").arg(getuid());
}

bool ActivateExistingInstance(const QString& socketName) {
    QLocalSocket socket;
    socket.connectToServer(socketName);
    // Each wait blocks for up to kWaitMs (one second), so a second start gives up within about two
    // seconds: one wait to connect and one to write.
    if (!socket.waitForConnected(kWaitMs))
        return false;
    if (!PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(kRaiseRequest);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::Listen(const QString& socketName) {
    // Deleting any earlier server lets Listen be called again without leaving a second listener.
    delete server_;
    server_ = new QLocalServer(this);
    // UserAccessOption limits the socket file to the user; the peer uid check on each connection
    // comes on top of that.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::OnNewConnection);
    if (server_->listen(socketName))
        return true;
    // Nobody answered before we got here, so the socket is a leftover.
    QLocalServer::removeServer(socketName);
    return server_->listen(socketName);
}

void InstanceServer::OnNewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Every accepted socket deletes itself once disconnected, including those aborted just
        // below.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one short request is understood; anything else is dropped.
            if (socket->bytesAvailable() > kRaiseRequest.size() * 4) {
                socket->abort();
                return;
            }
            // A partial line stays buffered until more data arrives; the size check above caps
            // what is kept at 4 × 6 = 24 bytes.
            if (!socket->canReadLine())
                return;
            // The read is capped near the request's length, and the connection is closed after
            // this one line whether or not it matched.
            const QByteArray line = socket->readLine(kRaiseRequest.size() + 1);
            if (line == kRaiseRequest)
                emit activationRequested();
            socket->disconnectFromServer();
        });
    }
}
