// Removing what the extraction wrote, on a thread of its own, as the installer's
// last step.
#pragma once

#include "install_window.h"
#include "string_list.h"

#include <cstdint>
#include <string>
#include <string_view>

// The clean-up thread's whole work: removes every entry of ExtractedList() below
// the configuration's targetDir, newest first, with its texts and progress on
// window, then the extraction folder when it has become empty, and ends the
// process through ExitInstaller.
[[noreturn]] void CleanUpExtractedFiles(InstallWindow& window);

// Starts CleanUpExtractedFiles on a new thread, detached; window must live until
// the process ends. False when no thread could be made.
bool StartCleanUpThread(InstallWindow& window);

// The work of CleanUpExtractedFiles without the end: the texts, the first pause,
// the removals, the folder and the second pause. list is empty afterwards.
void RemoveExtractedFiles(InstallWindow& window, const std::string& folder, StringList& list);

// Removes one entry (its name as stored, "/" or "\" between components) below the
// folder open as folderFd. Nothing below the folder is followed as a link: an
// entry that can only be reached through a link is left alone, and a link found
// where the entry was is removed as a link. A folder is removed only when empty.
void RemoveEntry(int folderFd, std::string_view name);

// The progress bar's value for value of total: unchanged up to 65535, scaled
// into 0 .. 65535 above (the bar's range is 16 bits).
std::uint32_t ProgressBarValue(std::uint64_t value, std::uint64_t total);
