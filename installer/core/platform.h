// The thin platform layer: every call the installer core makes to the operating
// system goes through here (Linux forms of the installer's platform duties).
#pragma once

#include <string>
#include <string_view>

// Full path of the running program's file (/proc/self/exe).
bool PlatformSelfPath(std::string& out);
// The temporary folder with a trailing "/": $TEMP, else $TMPDIR, else /tmp.
std::string PlatformTempFolder();
// An environment variable, its name matched without regard to case.
bool PlatformGetEnv(std::string_view name, std::string& value);
// "%NAME%" replaced by the environment variable NAME (case ignored); unknown
// names stay as they are.
std::string PlatformExpandEnvironment(std::string_view text);
// The process's current folder.
bool PlatformCurrentFolder(std::string& out);
// The user's home folder ($HOME, else the password database).
std::string PlatformHomeFolder();
// The user folder that stands for an old shell-folder name; false when none.
bool PlatformUserFolder(std::string_view name, std::string& out);
// The program files folder (/opt).
std::string PlatformProgramFilesFolder();
// The system folder (/usr/bin).
std::string PlatformSystemFolder();
// Where the desktop sync manager is installed: there is none on Linux.
bool PlatformSyncManagerFolder(std::string& out);
// Opens a folder in the desktop's file browser, not waited for; errors ignored.
void PlatformOpenFolderWindow(const std::string& path);
// Opens a web or mail link with the desktop's handler, not waited for; errors
// ignored.
void PlatformOpenLink(const std::string& url);
// The system's text for an errno value.
std::string PlatformErrorText(int error);
// Ends the process at once with code, running no destructors or exit handlers.
[[noreturn]] void PlatformEndProcess(int code);
// The path names an existing folder / anything existing.
bool PlatformIsFolder(const std::string& path);
bool PlatformExists(const std::string& path);
// Creates one folder with the usual modes under the umask.
bool PlatformMakeFolder(const std::string& path);
