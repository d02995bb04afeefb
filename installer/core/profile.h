// Reading INI text held in memory the way the classic profile-file functions read
// a file: section and key names match regardless of case, the first match wins, a
// value is the rest of its line with surrounding blanks and one pair of enclosing
// quotation marks removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The keys of one section (gathered from every section of that name), parsed
// once so that each lookup costs the same however long the text is.
struct ProfileSection {
    std::unordered_map<std::string, std::string> values; // key folded to upper case
};

ProfileSection ParseProfileSection(std::string_view text, std::string_view section);

// The whole value of key; false when the key is absent.
bool FindProfileValue(const ProfileSection& section, std::string_view key, std::string& value);

// The value cut to room bytes (never inside a UTF-8 sequence), or fallback when absent.
std::string ReadProfileText(const ProfileSection& section, std::string_view key,
                            std::string_view fallback, std::size_t room);

// The decimal digits at the start of the value (0 when absent or not a number),
// saturated at the largest 32-bit signed value.
std::int32_t ReadProfileInt(const ProfileSection& section, std::string_view key);

// text cut to at most room bytes without splitting a UTF-8 sequence.
std::string CutToRoom(std::string_view text, std::size_t room);
