// The GUI module: Qt message boxes, questions and the wizard window. Loaded by the
// stub from its own image when a window is needed.
#include "gui_module.h"

#include "wizard_frame.h"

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

// A window system that shows windows to somebody (not offscreen or minimal).
bool UsableWindowSystem() {
    if (EnsureApplication() == nullptr)
        return false;
    QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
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
    return kind;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs a box on the GUI thread; a worker waits until the user closed it. The box's
// own event loop keeps serving the other threads' calls meanwhile.
template <typename Function> void OnGuiThread(Function function) {
    QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (QThread::currentThread() == application->thread())
        function();
    else
        QMetaObject::invokeMethod(application, function, Qt::BlockingQueuedConnection);
}

bool ShowMessageBoxQt(std::string_view caption, std::string_view text, MessageIcon icon) {
    if (!UsableWindowSystem())
        return false;
    OnGuiThread([&] {
        QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    });
    return true;
}

bool AskQuestionQt(std::string_view caption, std::string_view text, MessageIcon icon, bool& yes) {
    if (!UsableWindowSystem())
        return false;
    OnGuiThread([&] {
        QMessageBox box(BoxIcon(icon), FromUtf8(caption), FromUtf8(text),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        yes = box.exec() == QMessageBox::Yes;
    });
    return true;
}

bool RunWizardQt() {
    if (!UsableWindowSystem())
        return false;
    RunWizardFrame(); // ends the process
}

const GuiModule kModule{&ShowMessageBoxQt, &AskQuestionQt, &RunWizardQt};

} // namespace

extern "C" __attribute__((visibility("default"))) const GuiModule* zipwell_gui_module() {
    return &kModule;
}
