// Finding and reading the configuration block in the installer's own file.
#include "install_error.h"
#include "installer_config.h"
#include "paths.h"
#include "platform.h"
#include "posix_io.h"
#include "profile.h"
#include "string_list.h"
#include "text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kReadError = "Could not read the source SFX.";
constexpr const char* kCorrupt = "Could not get file info. This archive is likely corrupted.";
constexpr std::string_view kSection = "ZW";

std::string& InstallerFileOverride() {
    static std::string path;
    return path;
}

// The block's marker is never stored as one piece in the program image: its four
// bytes are kept scrambled and unscrambled with a key the compiler cannot see.
volatile std::uint8_t markerKey = 0xA5;
constexpr std::uint8_t kMarkerCode[4] = {0x5B ^ 0xA5, 0x5A ^ 0xA5, 0x57 ^ 0xA5, 0x5D ^ 0xA5};

enum class Search { Found, NotFound, ReadError };

// The first offset from first to last inclusive where the four bytes of pattern
// begin; reads the file in large pieces, and a window that runs past the end of
// the file does not match.
Search FindPattern(int fd, std::uint64_t first, std::uint64_t last, const std::uint8_t pattern[4],
                   std::uint64_t& at) {
    std::vector<std::uint8_t> buffer(65536 + 3);
    std::size_t have = 0;              // bytes in buffer
    std::uint64_t bufferStart = first; // file offset of buffer[0]
    const std::uint64_t end = last + 4;
    for (;;) {
        std::uint64_t readAt = bufferStart + have;
        if (readAt >= end)
            return Search::NotFound;
        std::size_t want = buffer.size() - have;
        if (end - readAt < want)
            want = static_cast<std::size_t>(end - readAt);
        ssize_t n = pread(fd, buffer.data() + have, want, static_cast<off_t>(readAt));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Search::ReadError;
        }
        if (n == 0)
            return Search::NotFound;
        have += static_cast<std::size_t>(n);

        std::size_t i = 0;
        while (i + 4 <= have) {
            const void* hit = std::memchr(buffer.data() + i, pattern[0], have - 3 - i);
            if (hit == nullptr) {
                i = have - 3;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - buffer.data());
            if (buffer[i + 1] == pattern[1] && buffer[i + 2] == pattern[2] &&
                buffer[i + 3] == pattern[3]) {
                at = bufferStart + i;
                return Search::Found;
            }
            ++i;
        }
        std::size_t keep = have - i; // the windows not yet complete (at most 3 bytes)
        std::memmove(buffer.data(), buffer.data() + i, keep);
        bufferStart += i;
        have = keep;
    }
}

bool ReadFully(int fd, std::uint64_t offset, std::string& out, std::size_t length) {
    out.assign(length, '\0');
    return ReadFullyAt(fd, offset, out.data(), length) == static_cast<long long>(length);
}

// A path value; an error when it does not fit its room (a cut path would name
// another file or folder).
InstallResult ReadPathValue(const ProfileSection& keys, std::string_view key, std::size_t room,
                            std::string& value) {
    value.clear();
    FindProfileValue(keys, key, value);
    if (value.size() > room)
        return InstallError{"The configuration value " + std::string(key) + " is too long.",
                            ENAMETOOLONG};
    return std::nullopt;
}

// The block search's result as an error: a failing read, or nothing found.
InstallResult SearchError(Search search) {
    switch (search) {
    case Search::ReadError:
        return ErrorWithErrno(kReadError);
    case Search::NotFound:
        return ErrorWithoutErrno(kCorrupt);
    case Search::Found:
        break;
    }
    return std::nullopt;
}

} // namespace

InstallerConfig& Config() {
    static InstallerConfig config;
    return config;
}

void SetInstallerFileOverride(const std::string& path) {
    InstallerFileOverride() = path;
}

InstallResult LoadConfigBlock() {
    InstallerConfig& config = Config();
    if (config.installerFile >= 0)
        close(config.installerFile);
    config = InstallerConfig{};

    // 1. The installer's own file.
    std::string self;
    bool named = InstallerFileOverride().empty() ? PlatformSelfPath(self)
                                                 : FullPath(InstallerFileOverride(), self);
    if (!named)
        return ErrorWithErrno(kReadError);
    if (self.size() > kMaxPathText)
        return InstallError{kReadError, ENAMETOOLONG};
    config.installerPath = self;
    config.installerFile = open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (config.installerFile < 0)
        return ErrorWithErrno(kReadError);

    // 2. The marker.
    std::uint8_t marker[4];
    for (int i = 0; i < 4; ++i)
        marker[i] = static_cast<std::uint8_t>(kMarkerCode[i] ^ markerKey);
    std::uint64_t markerOffset = 0;
    if (InstallResult failed = SearchError(FindPattern(config.installerFile, kMarkerFirstOffset,
                                                       kMarkerLastOffset, marker, markerOffset)))
        return failed;

    // 3. The archive's first local header.
    static constexpr std::uint8_t kLocalHeader[4] = {0x50, 0x4B, 0x03, 0x04};
    std::uint64_t archiveOffset = 0;
    if (InstallResult failed =
            SearchError(FindPattern(config.installerFile, markerOffset + 4, kArchiveLastOffset,
                                    kLocalHeader, archiveOffset)))
        return failed;
    config.archiveOffset = static_cast<std::uint32_t>(archiveOffset);

    // 4. The block, parsed from memory (no temporary file is written).
    std::string block;
    if (!ReadFully(config.installerFile, markerOffset, block,
                   static_cast<std::size_t>(archiveOffset - markerOffset)))
        return ErrorWithErrno(kReadError);

    // 6. The keys.
    const ProfileSection keys = ParseProfileSection(block, kSection);
    block = std::string();
    config.ZipSize = ReadProfileInt(keys, "ZipSize");
    config.Delete = ReadProfileInt(keys, "Delete");
    config.NoGUI = ReadProfileInt(keys, "NoGUI");
    config.Debug = ReadProfileInt(keys, "Debug");
    config.Name = ReadProfileText(keys, "Name", "Unnamed Archive", 254);
    config.Version = ReadProfileText(keys, "Version", "", 254);
    if (InstallResult failed = ReadPathValue(keys, "Exec", 254, config.Exec))
        return failed;
    config.Comm = ReadProfileText(keys, "Comm", "", 254);
    if (InstallResult failed = ReadPathValue(keys, "DefaultPath", kMaxPathText, config.DefaultPath))
        return failed;
    config.Intro = ReadProfileText(keys, "Intro", "", 1023);
    std::string autoExtract = ReadProfileText(keys, "AutoExtract", "FALSE", 5);
    std::string openFolder = ReadProfileText(keys, "OpenFolder", "FALSE", 5);
    config.URL = ReadProfileText(keys, "URL", "", 127);
    config.Author = ReadProfileText(keys, "Author", "", 254);

    // 7. Shortcuts, numbered from 0 without gaps. A value longer than an entry
    // holds is left out (a cut value would lose its closing field).
    for (int n = 0;; ++n) {
        std::string value = ReadProfileText(keys, "Shortcut" + std::to_string(n), "", 1023);
        if (value.empty())
            break;
        ShortcutList().Push(value);
    }

    // 8. "\n" pairs in the introduction become line breaks.
    for (std::size_t i = 0; i + 1 < config.Intro.size(); ++i) {
        if (config.Intro[i] == '\\' && config.Intro[i + 1] == 'n') {
            config.Intro[i] = ' ';
            config.Intro[i + 1] = '\n';
        }
    }

    // 9.-12. Flags and the extraction folder.
    config.AutoExtract = CompareNoCase(autoExtract, "1") == 0;
    if (config.DefaultPath.empty())
        config.DefaultPath = config.AutoExtract ? "$temp$" : "$curdir$";
    std::string expanded;
    if (!ExpandPathVariables(config.DefaultPath, expanded))
        return ErrorWithErrno("The extraction folder's path is too long.");
    config.DefaultPath = expanded;
    NormalizePath(config.DefaultPath);
    config.targetDir = config.DefaultPath;
    config.OpenFolder = CompareNoCase(openFolder, "1") == 0;
    return std::nullopt;
}
