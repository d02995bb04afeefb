// Reading INI text held in memory the way the classic profile-file functions read
// a file: section and key names match regardless of case, the first match wins, a
// value is the rest of its line with surrounding blanks and one pair of enclosing
// quotation marks removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The whole value of key in section; false when the key is absent.
bool FindProfileValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string& value);

// The value cut to room bytes (never inside a UTF-8 sequence), or fallback when absent.
std::string ReadProfileText(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view fallback, std::size_t room);

// The decimal digits at the start of the value (0 when absent or not a number),
// saturated at the largest 32-bit signed value.
std::int32_t ReadProfileInt(std::string_view text, std::string_view section, std::string_view key);

// text cut to at most room bytes without splitting a UTF-8 sequence.
std::string CutToRoom(std::string_view text, std::size_t room);
