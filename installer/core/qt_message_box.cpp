/*
 * Shows the installer's message boxes with Qt when a window system can be reached, and otherwise
 * passes them to MessageBoxToStderr. QtMessageBox checks the display variables and then makes or
 * reuses the one QApplication through EnsureApplication. It falls back to stderr when no such
 * application exists or when Qt settled on a platform that draws nothing. The box is built and run
 * on the application's thread, and calls from other threads are queued there and block until it
 * closes. InstallQtMessageBox registers QtMessageBox through SetMessageBox, so it has to run
 * before the first box is wanted.
 */
#include "qt_message_box.h"

#include "exit.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <cstdlib>
#include <memory>

namespace {

// An empty variable counts as unset, so DISPLAY set to nothing gives no display.
bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// The application object, made on first need. Without a usable window system the
// platform list falls back to "offscreen", which counts as no display.
QApplication* EnsureApplication() {
    // A QApplication made elsewhere is reused, since a second one cannot be constructed.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    // A core-only application object exists, so widgets cannot be shown; the null result sends the
    // caller to stderr.
    if (QCoreApplication::instance() != nullptr) return nullptr;
    // A platform the user chose is left alone. Otherwise Wayland comes first when WAYLAND_DISPLAY
    // is set, and offscreen is last so construction still succeeds; the 0 in setenv keeps any
    // value set in the meantime.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        const char* order = std::getenv("WAYLAND_DISPLAY") != nullptr ? "wayland;xcb;offscreen"
                                                                        : "xcb;wayland;offscreen";
        setenv("QT_QPA_PLATFORM", order, 0);
    }
    // QApplication keeps references to argc and argv for as long as it lives, so they are static.
    static int argc = 1;
    static char name[] = "zipwell";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> application; // never destroyed: the process ends
    application.reset(new QApplication(argc, argv));
    return application.get();
}

void ShowQtBox(const QString& caption, const QString& text, MessageIcon icon) {
    // Critical is the starting value, so a value outside the four cases still shows as an error.
    QMessageBox::Icon kind = QMessageBox::Critical;
    switch (icon) {
    case MessageIcon::Error: kind = QMessageBox::Critical; break;
    case MessageIcon::Warning: kind = QMessageBox::Warning; break;
    case MessageIcon::Information: kind = QMessageBox::Information; break;
    case MessageIcon::Question: kind = QMessageBox::Question; break;
    }
    QMessageBox box(kind, caption, text, QMessageBox::Ok);
    box.exec();
}

void QtMessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
    QApplication* application = DisplayAvailable() ? EnsureApplication() : nullptr;
    QString platform = application != nullptr ? QGuiApplication::platformName() : QString();
    // offscreen and minimal show nothing on screen, so a box there would wait for a click nobody
    // can give.
    if (application == nullptr || platform == "offscreen" || platform == "minimal") {
        MessageBoxToStderr(caption, text, icon);
        return;
    }
    // The sizes are passed explicitly, so the string_views need no terminating zero.
    QString qCaption = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    QString qText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (QThread::currentThread() == application->thread()) {
        ShowQtBox(qCaption, qText, icon);
    } else {
        // Boxes belong to the GUI thread; a worker waits until the user closed it.
        QMetaObject::invokeMethod(
            application, [&] { ShowQtBox(qCaption, qText, icon); }, Qt::BlockingQueuedConnection);
    }
}

} // namespace

void InstallQtMessageBox() { SetMessageBox(&QtMessageBox); }
