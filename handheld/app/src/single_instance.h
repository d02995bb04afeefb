// One running copy per user. The first copy listens on a local socket that
// only its user can reach; a second start asks it to come to the front and
// ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The per-user socket: in $XDG_RUNTIME_DIR when set, else in the temporary
// folder with the user id in its name.
QString InstanceSocketName();

// When another copy listens on `socketName` and runs as the same user, asks it
// to show its window and returns true.
bool ActivateExistingInstance(const QString& socketName);

class InstanceServer : public QObject {
    Q_OBJECT
  public:
    explicit InstanceServer(QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening; a socket left behind by a copy that ended is replaced.
    // Returns false when it cannot listen (the application then runs anyway).
    bool Listen(const QString& socketName);

  signals:
    // Another start of the same user asked this copy to come to the front.
    void activationRequested();

  private:
    void OnNewConnection();

    QLocalServer* server_ = nullptr;
};
