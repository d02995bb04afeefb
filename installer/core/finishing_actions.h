// What the installer does once the archive is extracted: the shortcuts, the
// configured program or document, and the start of the clean-up.
#pragma once

#include "install_window.h"

#include <string>
#include <string_view>

// Runs on the caller's thread. Makes the shortcuts of ShortcutList() (the highest
// number first; the list is empty afterwards), starts Exec (RunConfiguredProgram)
// and, when Delete is odd and the program was not handed over without waiting,
// starts CleanUpExtractedFiles on a thread of its own. Returns true when it
// started that thread: the caller then leaves the end to the clean-up; otherwise
// the caller ends the installer. window must live until the process ends.
bool RunFinishingActions(InstallWindow& window);

// Starts Exec: a native program with Comm as its arguments, waited for with the
// frame hidden; another program without arguments, not waited for; a document
// with the desktop's opener, not waited for. Returns true when the program was
// handed over without waiting (the clean-up must then not start).
bool RunConfiguredProgram(InstallWindow& window);

// Writes the desktop entry for one shortcut (see desktop_entry.h); reports
// nothing.
void CreateShortcut(const std::string& link, const std::string& workingFolder,
                    const std::string& target);

// The link and target paths of a shortcut entry "link|target|", unexpanded;
// false when either field is missing (not closed by "|") or empty.
bool ShortcutFields(std::string_view entry, std::string& link, std::string& target);

// The text of the message box for a command line that cannot be started.
std::string CannotExecuteText(std::string_view commandLine);
