// What the external attributes of an entry made on Unix say about its mode.
#pragma once

#include "archive_reader.h"

#include <sys/stat.h>

inline constexpr std::uint32_t kMadeOnUnix = 3; // high byte of "version made by"

inline bool MadeOnUnix(const EntryInfo& info) {
    return (info.versionMadeBy >> 8) == kMadeOnUnix;
}

// The Unix mode in the high 16 bits of the external attributes.
inline mode_t UnixMode(const EntryInfo& info) {
    return static_cast<mode_t>(info.externalAttributes >> 16);
}

// A link entry (written as a plain file holding the link's target).
inline bool IsSymbolicLink(const EntryInfo& info) {
    return MadeOnUnix(info) && (UnixMode(info) & S_IFMT) == S_IFLNK;
}

// Read, write and execute bits of an entry made on Unix (never set-ID or sticky
// bits); 0 when it carries none or was made elsewhere.
inline mode_t PermissionBits(const EntryInfo& info) {
    return MadeOnUnix(info) ? (UnixMode(info) & 0777) : 0;
}
