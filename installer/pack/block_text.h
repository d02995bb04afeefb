// The configuration block that zipwell-pack writes into an installer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One --set KEY=VALUE of the command line.
struct KeyOverride {
    std::string key;
    std::string value;
};

// Reads "KEY=VALUE" (split at the first "="). False, with the reason in problem,
// for an empty key, a key that would start a section or a comment, a line break
// or zero byte in either part, or ZipSize (which the tool writes itself).
bool ParseKeyOverride(std::string_view text, KeyOverride& out, std::string& problem);

// The block: a marker line, "ZipSize=N" with the archive's true length, then the
// lines of the INI's [ZW] section (and any before its first section) as they
// stand, except ZipSize lines. Each override replaces the first line of its key
// (keys match regardless of case) and removes any later ones, or is added at the
// end when the section has no such key; of two overrides of one key the later
// wins.
std::string BlockFromIni(std::string_view ini, std::uint64_t zipSize,
                         const std::vector<KeyOverride>& overrides);
