// The open-once guard of the sub-windows: each title is open at most once, a
// second command brings the open window to the front.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class SubWindowGuard : public QObject {
    Q_OBJECT
  public:
    explicit SubWindowGuard(QObject* parent = nullptr);
    // Deletes every sub-window still open.
    ~SubWindowGuard() override;

    // The open sub-window titled `title`, or nullptr.
    QWidget* Find(const QString& title) const;
    // Shows, raises and activates the sub-window titled `title`. Returns
    // false when none is open.
    bool BringForward(const QString& title);
    // Makes `window` one of the guarded sub-windows. A dialog is forgotten
    // and deleted when it finishes.
    void Adopt(QWidget* window);
    // Brings the window titled `title` forward, or makes one with `make`,
    // adopts, shows and activates it.
    void OpenOnce(const QString& title, const std::function<QWidget*()>& make);
    // Ends and deletes the window titled `title`, if one is open (a dialog
    // ends with 1 first).
    void End(const QString& title);

  private:
    void Forget(QWidget* window);

    std::vector<QPointer<QWidget>> windows_;
};
