// A last-in-first-out list of short texts, and the process's two lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct StringList {
    std::vector<std::string> entries; // bottom first
    std::size_t room = 255;           // longest text an entry holds

    // Pushes text; false (list unchanged) when the text is longer than the list's
    // room or no entry can be allocated.
    bool Push(std::string_view text);
    // Top entry's text; only for a list whose Count is above 0.
    const std::string& Top() const { return entries.back(); }
    // Removes the top entry; only for a list whose Count is above 0.
    void Pop() { entries.pop_back(); }
    std::size_t Count() const { return entries.size(); }
};

// One entry per Shortcut<n> value, Shortcut0 at the bottom.
StringList& ShortcutList();
// One entry per archive entry written, the name as stored (holds up to 259 bytes,
// the longest name the extraction accepts).
StringList& ExtractedList();
