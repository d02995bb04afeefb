/*
 * Builds the configuration block written into an installer from an INI text and command-line
 * overrides. ParseKeyOverride validates each --set argument. BlockFromIni then copies the INI's
 * [ZW] section line by line and drops ZipSize lines in favour of the tool's own value. It
 * substitutes overridden keys at their first occurrence and appends the rest. Keys compare through
 * CompareNoCase, which folds only a-z.
 */
#include "block_text.h"

#include "text.h"

#include <algorithm>

namespace {

// Written as the block's first line, before ZipSize.
const std::string kMarker = "[ZW]";

bool SameKey(std::string_view a, std::string_view b) {
    return CompareNoCase(a, b) == 0;
}

} // namespace

bool ParseKeyOverride(std::string_view text, KeyOverride& out, std::string& problem) {
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        problem = "--set needs KEY=VALUE";
        return false;
    }
    // The key is trimmed of blanks; the value is kept exactly as typed, surrounding blanks
    // included.
    std::string_view key = TrimBlanks(text.substr(0, equals));
    std::string_view value = text.substr(equals + 1);
    if (key.empty()) {
        problem = "--set needs a key before \"=\"";
        return false;
    }
    // A key starting with '[' would read as a section header, and one starting with ';' as a
    // comment.
    if (key.front() == '[' || key.front() == ';') {
        problem = "--set key \"" + std::string(key) + "\" is no key";
        return false;
    }
    // The explicit length 3 keeps the zero byte in the set; key and value are both checked.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        problem = "--set " + std::string(key) + " holds a line break or zero byte";
        return false;
    }
    // The match ignores case, so "zipsize" is refused too.
    if (SameKey(key, "ZipSize")) {
        problem = "--set ZipSize: zipwell-pack writes ZipSize itself";
        return false;
    }
    out = {std::string(key), std::string(value)};
    return true;
}

std::string BlockFromIni(std::string_view ini, std::uint64_t zipSize,
                         const std::vector<KeyOverride>& overrides) {
    // Of two overrides of one key the later wins.
    std::vector<KeyOverride> wanted;
    // Removing an earlier override of the same key before appending keeps one override per key, at
    // the position of its last use. Name=a, Version=1, name=b leaves Version=1, name=b.
    for (const KeyOverride& o : overrides) {
        auto same = [&](const KeyOverride& w) {
            return SameKey(w.key, o.key);
        };
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(), same), wanted.end());
        wanted.push_back(o);
    }
    // Marks overrides already placed, so later lines of that key are dropped and only unplaced
    // overrides are appended at the end.
    std::vector<bool> written(wanted.size(), false);

    // ZipSize comes first, from the real archive size; INI ZipSize lines are skipped below.
    std::string block = kMarker + "\nZipSize=" + std::to_string(zipSize) + "\n";
    bool inSection = true; // lines before the first section count as the block's
    std::size_t lineStart = 0;
    while (lineStart < ini.size()) {
        std::size_t lineEnd = ini.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = ini.size();
        std::string_view line = ini.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // CRLF input is accepted, and every output line ends in a plain line feed, including a
        // last line that had none.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view t = TrimBlanks(line);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            // Every header switches the state: only one naming ZW, after trimming and ignoring
            // case, turns copying on, and a '[' without ']' turns it off.
            inSection = close != std::string_view::npos &&
                        SameKey(TrimBlanks(t.substr(1, close - 1)), "ZW");
            continue;
        }
        if (!inSection)
            continue;
        // Lines without '=', such as comments and blank lines, are copied as they stand.
        std::size_t equals = t.find('=');
        if (equals != std::string_view::npos) {
            std::string_view key = TrimBlanks(t.substr(0, equals));
            if (SameKey(key, "ZipSize"))
                continue;
            auto match = std::find_if(wanted.begin(), wanted.end(),
                                      [&](const KeyOverride& w) { return SameKey(w.key, key); });
            if (match != wanted.end()) {
                std::size_t i = static_cast<std::size_t>(match - wanted.begin());
                // The first line of an overridden key becomes the override, with the override's
                // spelling of the key; later lines of that key vanish.
                if (!written[i])
                    block += match->key + "=" + match->value + "\n";
                written[i] = true;
                continue;
            }
        }
        // Copies the untrimmed line, so indentation survives.
        block += std::string(line) + "\n";
    }
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (!written[i])
            block += wanted[i].key + "=" + wanted[i].value + "\n";
    }
    return block;
}
