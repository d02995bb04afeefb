// The only two ways out of the installer process.
#pragma once

#include "install_error.h"

#include <string>
#include <string_view>

// Shows "An error prevents this program from continuing:" with text and the
// system's text for errno (when errno is not 0), caption "Zipwell Error", stop
// icon; then ExitInstaller. Callable from any thread.
[[noreturn]] void FatalError(std::string_view text);
// The same for an error value: its text with the system's text for its errno.
[[noreturn]] void FatalError(const InstallError& error);

// Runs the exit hook (the wizard closes its windows), closes the installer file
// and ends the process at once with exit code 1.
[[noreturn]] void ExitInstaller();

// The composed error text of FatalError for text and an errno value (for tests).
std::string ComposeFatalText(std::string_view text, int error);

enum class MessageIcon { Error, Warning, Information, Question };

// The message-box seam. The default shows the GUI module's Qt box when a display
// is there, else writes to stderr; tests install their own to capture what would
// be shown (null restores the default).
using MessageBoxFunction = void (*)(std::string_view caption, std::string_view text,
                                    MessageIcon icon);
void SetMessageBox(MessageBoxFunction show);
void ShowMessageBox(std::string_view caption, std::string_view text, MessageIcon icon);
// Writes "caption: text" to stderr; the default message box.
void MessageBoxToStderr(std::string_view caption, std::string_view text, MessageIcon icon);

// Called by ExitInstaller before the file is closed (the wizard's windows).
using ExitHook = void (*)();
void SetExitHook(ExitHook hook);
