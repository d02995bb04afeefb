/*
 * Linux forms of the calls the installer core makes: environment lookup and expansion, folders
 * standing for old shell-folder names, file tests, folder creation and handing links to the
 * desktop. User folders come from the XDG variables and user-dirs.dirs, falling back to paths
 * under the home folder, which itself falls back from $HOME to the password database and then "/".
 * No state is kept; each call reads the environment or file system afresh.
 */
#include "platform.h"

#include "text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

bool PlatformSelfPath(std::string& out) {
    std::string buffer(4096, '\0');
    // readlink adds no terminator and cuts silently when the buffer is full, so a length equal to
    // the buffer counts as failure rather than a cut path.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
        return false;
    buffer.resize(static_cast<std::size_t>(n));
    out = buffer;
    return true;
}

std::string PlatformTempFolder() {
    std::string folder;
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            folder = value;
            break;
        }
    }
    if (folder.empty())
        folder = "/tmp";
    // The "/" is added only when missing, so TEMP=/var/tmp/ stays as it is.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool PlatformGetEnv(std::string_view name, std::string& value) {
    if (name.empty())
        return false;
    // The exact-case name is tried first; only without it does the scan take the first entry, in
    // environ order, that matches with case ignored.
    if (const char* exact = std::getenv(std::string(name).c_str())) {
        value = exact;
        return true;
    }
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string_view item(*entry);
        std::size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (CompareNoCase(item.substr(0, equals), name) == 0) {
            value = std::string(item.substr(equals + 1));
            return true;
        }
    }
    return false;
}

std::string PlatformExpandEnvironment(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // A "%" without a closing sign is copied together with the rest of the text.
        std::size_t close = text.find('%', i + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        std::string_view name = text.substr(i + 1, close - i - 1);
        std::string value;
        bool known = !name.empty() && PlatformGetEnv(name, value);
        if (!known && CompareNoCase(name, "TEMP") == 0) {
            // TEMP stands for the temporary folder even where it is not set.
            value = PlatformTempFolder();
            // PlatformTempFolder always ends in "/"; dropping it keeps "%TEMP%/x" from gaining a
            // doubled separator.
            value.pop_back();
            known = true;
        }
        // Example: with X unset and HOME=/home/u, "%X%%HOME%" keeps "%X", the empty name between
        // the middle signs keeps "%", then "%HOME%" expands, giving "%X%/home/u".
        if (known) {
            out += value;
            i = close + 1;
        } else {
            // Not a variable: keep "%NAME" and let the closing sign open the next try.
            out.append(text.substr(i, close - i));
            i = close;
        }
    }
    return out;
}

bool PlatformCurrentFolder(std::string& out) {
    std::string buffer(4096, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr)
        return false;
    // A current folder longer than the buffer makes getcwd fail, and so this call.
    buffer.resize(std::strlen(buffer.c_str()));
    out = buffer;
    return true;
}

std::string PlatformHomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return "/";
}

// $NAME when set to an absolute path, else home + fallback.
static std::string XdgBase(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A relative or empty value falls back to the home folder.
    if (value != nullptr && value[0] == '/')
        return value;
    return PlatformHomeFolder() + fallback;
}

// XDG_DESKTOP_DIR from user-dirs.dirs: a line XDG_DESKTOP_DIR="$HOME/Desktop" or
// an absolute path in quotes.
static bool DesktopFromUserDirs(std::string& out) {
    std::ifstream file(XdgBase("XDG_CONFIG_HOME", "/.config") + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line)) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::string_view rest = std::string_view(line).substr(start);
        constexpr std::string_view key = "XDG_DESKTOP_DIR=";
        if (rest.substr(0, key.size()) != key)
            continue;
        rest.remove_prefix(key.size());
        // Only a quoted value counts; the closing quote is searched from position 1 so that the
        // opening one is not taken.
        if (rest.size() < 2 || rest.front() != '"')
            continue;
        std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            continue;
        std::string_view value = rest.substr(1, close - 1);
        // "$HOME/Desktop" with home "/home/u" gives "/home/u/Desktop". A value neither starting
        // with $HOME nor absolute is skipped and later lines are tried.
        if (value.substr(0, 5) == "$HOME") {
            out = PlatformHomeFolder() + std::string(value.substr(5));
            return true;
        }
        if (!value.empty() && value.front() == '/') {
            out = std::string(value);
            return true;
        }
    }
    return false;
}

bool PlatformUserFolder(std::string_view name, std::string& out) {
    if (name == "Desktop") {
        // Desktop always succeeds: without a usable entry, home plus "/Desktop" is given whether
        // or not it exists.
        if (!DesktopFromUserDirs(out))
            out = PlatformHomeFolder() + "/Desktop";
        return true;
    }
    std::string data = XdgBase("XDG_DATA_HOME", "/.local/share");
    if (name == "Programs") {
        out = data + "/applications";
        return true;
    }
    if (name == "Startup") {
        out = XdgBase("XDG_CONFIG_HOME", "/.config") + "/autostart";
        return true;
    }
    if (name == "AppData") {
        out = data;
        return true;
    }
    if (name == "Fonts") {
        out = data + "/fonts";
        return true;
    }
    return false; // "SendTo", "Favorites" and anything else
}

std::string PlatformProgramFilesFolder() {
    return "/opt";
}

std::string PlatformSystemFolder() {
    return "/usr/bin";
}

bool PlatformSyncManagerFolder(std::string&) {
    return false;
}

namespace {
// Hands target to the desktop's opener. No shell is involved: the target is one
// argument. Not waited for.
void OpenWithDesktop(const std::string& target) {
    char opener[] = "xdg-open";
    char* argv[] = {opener, const_cast<char*>(target.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp looks the opener up on PATH; its result is ignored and the child is never
    // waited for.
    posix_spawnp(&child, opener, nullptr, nullptr, argv, environ);
}
} // namespace

void PlatformOpenFolderWindow(const std::string& path) {
    OpenWithDesktop(path);
}

void PlatformOpenLink(const std::string& url) {
    OpenWithDesktop(url);
}

std::string PlatformErrorText(int error) {
    char buffer[256] = {};
    // The GNU strerror_r returns the text (maybe not in buffer).
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text != nullptr ? text : "";
}

void PlatformEndProcess(int code) {
    _exit(code);
}

bool PlatformIsFolder(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PlatformExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool PlatformMakeFolder(const std::string& path) {
    // mkdir makes one level only; a missing parent or an existing entry fails with errno set,
    // which CreateFolderTree reads.
    return mkdir(path.c_str(), 0777) == 0;
}
