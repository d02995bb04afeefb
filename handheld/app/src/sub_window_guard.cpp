/*
 * Tracks open sub-windows by guarded pointer and finds them by window title. OpenOnce either
 * brings an existing window forward or makes, adopts and shows a new one. A dialog removes itself
 * and is deleted later once it finishes. End removes and deletes a window at once, and the
 * destructor deletes every window still tracked.
 */
#include "sub_window_guard.h"

#include <QDialog>

SubWindowGuard::SubWindowGuard(QObject* parent) : QObject(parent) {}

SubWindowGuard::~SubWindowGuard() {
    // An entry whose window is already gone reads as null, and deleting null does nothing.
    for (const QPointer<QWidget>& window : windows_)
        delete window.data();
}

QWidget* SubWindowGuard::Find(const QString& title) const {
    for (const QPointer<QWidget>& window : windows_) {
        if (window && window->windowTitle() == title)
            return window.data();
    }
    return nullptr;
}

bool SubWindowGuard::BringForward(const QString& title) {
    QWidget* window = Find(title);
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void SubWindowGuard::Adopt(QWidget* window) {
    windows_.emplace_back(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        // finished fires however the dialog ends (Save, Cancel, close or End), so every path
        // removes it from the list.
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            Forget(dialog);
            dialog->deleteLater();
        });
    }
}

void SubWindowGuard::Forget(QWidget* window) {
    // Also drops entries whose window was already destroyed, so the list does not collect null
    // pointers.
    std::erase_if(windows_,
                  [window](const QPointer<QWidget>& p) { return !p || p.data() == window; });
}

void SubWindowGuard::OpenOnce(const QString& title, const std::function<QWidget*()>& make) {
    if (BringForward(title))
        return;
    QWidget* window = make();
    Adopt(window);
    window->show();
    window->activateWindow();
}

void SubWindowGuard::End(const QString& title) {
    QWidget* window = Find(title);
    if (!window)
        return;
    Forget(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        // Disconnecting first keeps done's finished signal from running the adopt handler, which
        // would queue deleteLater on a window deleted just below.
        dialog->disconnect(this);
        dialog->done(1);
    }
    delete window;
}
