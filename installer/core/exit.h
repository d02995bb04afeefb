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
// and ends the process at once with exit code 1 (or, when the configuration asks
// for it with ExitStatus=1, with the code of InstallerExitCode).
[[noreturn]] void ExitInstaller();

// How an installation ended.
enum class InstallOutcome { Cancelled, Finished, Failed };

// Records that the archive has been extracted and the finishing actions have
// begun: from then on ExitInstaller reports a finished installation. Before it,
// an ExitInstaller ends a cancelled one; FatalError always a failed one.
void MarkInstallationFinished();

// The process's exit code. Installers end with 1 on every path; those whose
// configuration has ExitStatus=1 end with 0 (finished), 2 (cancelled) or 1
// (failed).
int InstallerExitCode(bool exitStatus, InstallOutcome outcome);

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

// The yes/no question seam (buttons Yes and No): true for Yes. The default asks in
// the GUI module's Qt box when a display is there; without one it writes the
// question to stderr and answers No. Tests install their own (null restores the
// default).
using QuestionFunction = bool (*)(std::string_view caption, std::string_view text,
                                  MessageIcon icon);
void SetQuestionBox(QuestionFunction ask);
bool AskQuestion(std::string_view caption, std::string_view text, MessageIcon icon);

// Called by ExitInstaller before the file is closed (the wizard's windows).
using ExitHook = void (*)();
void SetExitHook(ExitHook hook);
