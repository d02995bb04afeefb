// The GUI module: Qt message boxes (and, later, the wizard). Loaded by the stub
// from its own image when a window is needed.
#include "gui_module.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <cstdlib>

namespace {

// The application object, made on first need. Without a usable window system the
// platform list ends in "offscreen", which counts as no display.
QApplication* EnsureApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return existing;
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM",
               wayland != nullptr && wayland[0] != '\0' ? "wayland;xcb;offscreen"
                                                        : "xcb;wayland;offscreen",
               0);
    }
    static int argc = 1;
    static char name[] = "zipwell";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the process ends through _exit.
    static QApplication* application = new QApplication(argc, argv);
    return application;
}

void ShowBox(const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox::Icon kind = QMessageBox::Critical;
    switch (icon) {
    case MessageIcon::Error:
        kind = QMessageBox::Critical;
        break;
    case MessageIcon::Warning:
        kind = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        kind = QMessageBox::Information;
        break;
    case MessageIcon::Question:
        kind = QMessageBox::Question;
        break;
    }
    QMessageBox box(kind, caption, text, QMessageBox::Ok);
    box.exec();
}

bool ShowMessageBoxQt(std::string_view caption, std::string_view text, MessageIcon icon) {
    QApplication* application = EnsureApplication();
    if (application == nullptr)
        return false;
    QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal")
        return false;
    QString qCaption = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    QString qText = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (QThread::currentThread() == application->thread()) {
        ShowBox(qCaption, qText, icon);
    } else {
        // Boxes belong to the GUI thread; a worker waits until the user closed it.
        QMetaObject::invokeMethod(
            application, [&] { ShowBox(qCaption, qText, icon); }, Qt::BlockingQueuedConnection);
    }
    return true;
}

const GuiModule kModule{&ShowMessageBoxQt, nullptr};

} // namespace

extern "C" __attribute__((visibility("default"))) const GuiModule* zipwell_gui_module() {
    return &kModule;
}
