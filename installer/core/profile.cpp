/*
 * Parses one INI section of text in memory into a map of upper-case keys, then answers lookups
 * from that map, as text cut to a byte limit on UTF-8 boundaries or as saturated decimal integers.
 */
#include "profile.h"

#include "text.h"

namespace {

// Keys match as CompareNoCase matches: "a" to "z" folded to upper case.
std::string FoldKey(std::string_view key) {
    std::string folded(key);
    for (char& c : folded)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return folded;
}

} // namespace

ProfileSection ParseProfileSection(std::string_view text, std::string_view section) {
    ProfileSection result;
    bool inSection = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // The "\r" of a "\r\n" ending is removed before trimming, so it never reaches a value.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (std::size_t zero = line.find('\0'); zero != std::string_view::npos)
            line = line.substr(0, zero); // text ends at a zero byte, as in a C string
        line = TrimBlanks(line);
        if (!line.empty() && line.front() == '[') {
            std::size_t close = line.find(']');
            // A header without "]" takes the rest of its line as the name.
            std::string_view name = line.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            // Each header resets the flag, so keys come from every section of the matching name
            // and none from those between.
            inSection = CompareNoCase(TrimBlanks(name), section) == 0;
            continue;
        }
        if (!inSection)
            continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        // Only a matching pair is removed: "\"My App\"" gives My App, while "\"My App'" stays
        // whole.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // try_emplace leaves an existing key alone, so the first occurrence wins.
        result.values.try_emplace(FoldKey(TrimBlanks(line.substr(0, equals))), value);
    }
    return result;
}

bool FindProfileValue(const ProfileSection& section, std::string_view key, std::string& value) {
    auto found = section.values.find(FoldKey(key));
    if (found == section.values.end())
        return false;
    value = found->second;
    return true;
}

std::string CutToRoom(std::string_view text, std::size_t room) {
    if (text.size() <= room)
        return std::string(text);
    // Example: a two-byte character in bytes 4 and 5 with room 5: text[5] is a continuation byte,
    // so cut steps back to 4 and four bytes are kept.
    std::size_t cut = room;
    // Step back over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut));
}

std::string ReadProfileText(const ProfileSection& section, std::string_view key,
                            std::string_view fallback, std::size_t room) {
    std::string value;
    if (!FindProfileValue(section, key, value))
        value = std::string(fallback);
    return CutToRoom(value, room);
}

std::int32_t ReadProfileInt(const ProfileSection& section, std::string_view key) {
    std::string value;
    if (!FindProfileValue(section, key, value))
        return 0;
    std::int64_t number = 0;
    for (char c : value) {
        // Reading stops at the first non-digit: "12ab" gives 12, "-5" gives 0.
        if (c < '0' || c > '9')
            break;
        number = number * 10 + (c - '0');
        // Checked after every digit, so number never exceeds INT32_MAX times ten plus nine and the
        // 64-bit value cannot overflow.
        if (number > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<std::int32_t>(number);
}
