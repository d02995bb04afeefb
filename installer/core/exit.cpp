/*
 * Funnels every fatal error into one message and one way out. ShowMessageBox calls whatever
 * function messageBox holds, which by default is the GUI module's box with stderr as fallback.
 * FatalError composes the text, then ExitInstaller runs the exit hook once, closes the installer
 * file and ends the process. Both seams are atomics, so threads may set and use them concurrently.
 */
#include "exit.h"

#include "gui_module.h"

#include "installer_config.h"
#include "platform.h"
#include "posix_io.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
// The Qt box of the GUI module when there is a display, else stderr.
void SystemMessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
    // stderr is used when there is no display, when the module cannot be loaded, or when its box
    // reports that no window system worked.
    if (DisplayAvailable()) {
        const GuiModule* gui = LoadGuiModule();
        if (gui != nullptr && gui->showMessageBox(caption, text, icon))
            return;
    }
    MessageBoxToStderr(caption, text, icon);
}

std::atomic<MessageBoxFunction> messageBox{&SystemMessageBox};
std::atomic<ExitHook> exitHook{nullptr};
} // namespace

std::string ComposeFatalText(std::string_view text, int error) {
    // With error 0 the text still ends in a space: "Bad." gives "...continuing:\n\n Bad. ".
    std::string system = error != 0 ? PlatformErrorText(error) : std::string();
    std::string message = "An error prevents this program from continuing:\n\n ";
    message += text;
    message += ' ';
    message += system;
    if (message.size() > 1023)
        message.resize(1023); // the 1024-byte message buffer
    return message;
}

void MessageBoxToStderr(std::string_view caption, std::string_view text, MessageIcon) {
    std::string line(caption);
    line += ": ";
    line += text;
    line += '\n';
    // One write call so that lines of two threads do not interleave.
    WriteFully(STDERR_FILENO, line.data(), line.size());
}

void SetMessageBox(MessageBoxFunction show) {
    messageBox.store(show != nullptr ? show : &SystemMessageBox);
}

void ShowMessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
    messageBox.load()(caption, text, icon);
}

void SetExitHook(ExitHook hook) {
    exitHook.store(hook);
}

void FatalError(std::string_view text) {
    int error = errno; // read first: showing the box may change it
    ShowMessageBox("Zipwell Error", ComposeFatalText(text, error), MessageIcon::Error);
    ExitInstaller();
}

void FatalError(const InstallError& error) {
    ShowMessageBox("Zipwell Error", ComposeFatalText(error.text, error.error), MessageIcon::Error);
    ExitInstaller();
}

void ExitInstaller() {
    // exchange clears the hook as it reads it. A second ExitInstaller call, from another thread or
    // from the hook itself, therefore does not run it again.
    if (ExitHook hook = exitHook.exchange(nullptr))
        hook();
    InstallerConfig& config = Config();
    if (config.installerFile >= 0) {
        close(config.installerFile);
        config.installerFile = -1;
    }
    PlatformEndProcess(1);
}
