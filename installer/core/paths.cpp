/*
 * Turns configured path text into usable paths and answers small questions about files, going
 * through the platform layer for every system call. ExpandPathVariables reads "\" as "/" and "$"
 * as "%", lets the environment expand "%NAME%" first, then replaces whole components that name a
 * path variable. FullPath and CreateFolderTree both split paths with Components, so doubled or
 * mixed separators never give empty pieces. Produced paths over 259 bytes are refused with
 * ENAMETOOLONG, never cut.
 */
#include "paths.h"

#include "installer_config.h"
#include "platform.h"
#include "text.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void SlashesForward(std::string& text) {
    for (char& c : text)
        if (c == '\\')
            c = '/';
}

// Splits at separators; empty pieces are dropped.
std::vector<std::string_view> Components(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    // Letting i reach text.size() treats the end as one more separator, so a last piece without a
    // trailing "/" is still taken: "a//b" gives "a" and "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || IsPathSeparator(text[i])) {
            if (i > begin)
                parts.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return parts;
}

// The value of a path variable, or false when name is none.
bool PathVariableValue(std::string_view name, std::string& value) {
    // A component matches only when it is exactly the name with both signs, case ignored;
    // "%desktop%x" is no variable.
    static constexpr std::string_view shellNames[][2] = {
        {"%startmenu%", "Programs"},  {"%desktop%", "Desktop"}, {"%sendto%", "SendTo"},
        {"%favorites%", "Favorites"}, {"%startup%", "Startup"},
    };
    // out is cleared before ReadShellFolder, so a folder it cannot give (SendTo, Favorites) still
    // counts as a variable but with an empty value.
    for (const auto& entry : shellNames) {
        if (CompareNoCase(name, entry[0]) == 0) {
            value.clear();
            ReadShellFolder(entry[1], value);
            return true;
        }
    }
    if (CompareNoCase(name, "%targetdir%") == 0) {
        value = Config().targetDir;
        return true;
    }
    if (CompareNoCase(name, "%curdir%") == 0) {
        value.clear();
        PlatformCurrentFolder(value);
        return true;
    }
    if (CompareNoCase(name, "%quicklaunch%") == 0) {
        value.clear();
        ReadShellFolder("AppData", value);
        if (!value.empty())
            value += "/Microsoft/Internet Explorer/Quick Launch";
        if (!IsFolder(value))
            value = PlatformTempFolder();
        return true;
    }
    if (CompareNoCase(name, "%programfiles%") == 0) {
        value = PlatformProgramFilesFolder();
        return true;
    }
    if (CompareNoCase(name, "%activesync%") == 0 || CompareNoCase(name, "%ceappmgr%") == 0) {
        value.clear();
        PlatformSyncManagerFolder(value);
        return true;
    }
    if (CompareNoCase(name, "%sysdir%") == 0) {
        value = PlatformSystemFolder();
        return true;
    }
    return false;
}

} // namespace

bool ExpandPathVariables(std::string_view text, std::string& out) {
    out.clear();
    if (text.empty())
        return true;
    std::string work(text);
    SlashesForward(work);
    // The added "/" keeps expanded non-empty, so front() below always has a character, and it
    // closes the last component for Components.
    work += '/';
    for (char& c : work) // every "$" becomes "%", one sign at a time
        if (c == '$')
            c = '%';
    // Environment expansion runs before the variable table, so a set environment variable DESKTOP
    // (case ignored) replaces "%desktop%" first. Example: "$TEMP$\App" becomes "%TEMP%/App/", then
    // "/tmp/App/" when neither TEMP nor TMPDIR is set, then "/tmp/App".
    std::string expanded = PlatformExpandEnvironment(work);
    SlashesForward(expanded);

    // The leading separator is kept here because Components drops it.
    std::string result = IsPathSeparator(expanded.front()) ? "/" : "";
    for (std::string_view component : Components(expanded)) {
        std::string value;
        if (PathVariableValue(component, value)) {
            // Whatever came before the variable is discarded: "/x/%desktop%/y" ends as the desktop
            // folder followed by "/y".
            result = value + "/"; // a variable starts the path afresh
        } else {
            result += component;
            result += '/';
        }
    }
    result.pop_back();
    if (result.size() > kMaxPathText) {
        errno = ENAMETOOLONG;
        return false;
    }
    out = std::move(result);
    return true;
}

void NormalizePath(std::string& path) {
    SlashesForward(path);
    // Taken before collapsing, because the loop turns "//srv//a" into "/srv/a"; the extra "/" is
    // put back to give "//srv/a".
    bool leadingPair = path.size() >= 2 && path[0] == '/' && path[1] == '/';
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/'))
            out += c;
    if (leadingPair)
        out.insert(out.begin(), '/');
    path = std::move(out);
}

bool FullPath(std::string_view path, std::string& out) {
    std::string text(path);
    SlashesForward(text);
    // Noted before resolving, because rebuilding from components loses every trailing separator.
    bool trailing = !text.empty() && text.back() == '/';
    // A relative path joins the current folder: with "/home/u", "a/../b/" resolves to
    // "/home/u/b/".
    if (text.empty() || text.front() != '/') {
        std::string current;
        if (!PlatformCurrentFolder(current))
            return false;
        text = current + "/" + text;
    }
    std::vector<std::string_view> kept;
    for (std::string_view component : Components(text)) {
        if (component == ".")
            continue;
        if (component == "..") {
            // ".." at the root is dropped, so "/../x" resolves to "/x".
            if (!kept.empty())
                kept.pop_back();
            continue;
        }
        kept.push_back(component);
    }
    std::string result;
    for (std::string_view component : kept) {
        result += '/';
        result += component;
    }
    // An empty list is the root: "/" and "/.." both give "/".
    if (result.empty() || trailing)
        result += '/';
    if (result.size() > kMaxPathText) {
        errno = ENAMETOOLONG;
        return false;
    }
    out = std::move(result);
    return true;
}

bool CreateFolderTree(std::string_view path) {
    std::string full;
    if (!FullPath(path, full))
        return false;
    // Every missing folder is tried, even after one failed; the result is that of
    // the last one, but the error kept is that of the first step that failed (a
    // later step only fails for want of the folder before it).
    bool result = true;
    int firstError = 0;
    std::string growing;
    // Prefixes grow from the root, so each parent is tried before its child: "/a/b" tests "/a",
    // then "/a/b".
    for (std::string_view component : Components(full)) {
        growing += '/';
        growing += component;
        if (IsFolder(growing))
            continue;
        // Overwritten on each creation, so only the last folder that had to be made decides the
        // return value.
        result = PlatformMakeFolder(growing);
        if (!result && firstError == 0)
            // Something that is not a folder stands where a folder must go.
            firstError = errno == EEXIST ? ENOTDIR : errno;
    }
    if (!result)
        errno = firstError;
    return result;
}

bool IsFolder(std::string_view path) {
    return PlatformIsFolder(std::string(path));
}

bool PathExists(std::string& path) {
    ReplaceFirst(path, "\"", "", SIZE_MAX);
    ReplaceFirst(path, "\"", "", SIZE_MAX);
    return PlatformExists(path);
}

std::string ParentFolder(std::string_view path) {
    std::size_t last = path.find_last_of("/\\");
    if (last == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(0, last));
}

bool ReadShellFolder(std::string_view name, std::string& out) {
    std::string value;
    if (!PlatformUserFolder(name, value) || value.size() > kMaxPathText)
        return false;
    out = value;
    return true;
}

bool IsFontInstalled(std::string_view face) {
    std::string fonts;
    ReadShellFolder("Fonts", fonts);
    std::string path = fonts + "/" + std::string(face) + ".ttf";
    return PathExists(path);
}

bool IsWin32Executable(std::string_view path) {
    int fd = open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool result = false;
    struct stat info {};
    // The first 64 bytes hold the two-byte start signature and, at 0x3C, the little-endian
    // four-byte offset of the PE signature.
    unsigned char head[64];
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) && head[0] == 0x4D &&
        head[1] == 0x5A) {
        std::uint64_t ntOffset = static_cast<std::uint64_t>(head[0x3C]) |
                                 static_cast<std::uint64_t>(head[0x3D]) << 8 |
                                 static_cast<std::uint64_t>(head[0x3E]) << 16 |
                                 static_cast<std::uint64_t>(head[0x3F]) << 24;
        unsigned char signature[4];
        // The offset is checked against the file size before the second read, so an offset past
        // the end fails instead of reading short.
        if (ntOffset + 248 <= static_cast<std::uint64_t>(info.st_size) &&
            pread(fd, signature, 4, static_cast<off_t>(ntOffset)) == 4) {
            result = signature[0] == 0x50 && signature[1] == 0x45 && signature[2] == 0 &&
                     signature[3] == 0;
        }
    }
    close(fd);
    return result;
}
