/*
 * Byte-string helpers: delimiter-terminated fields, 1-based search positions where 0 means not
 * found, and Left/Right/Mid extraction that clamps out-of-range counts before calling substr.
 * Everything works on plain bytes, and case folding touches only a-z.
 */
#include "text.h"

#include <algorithm>

std::string GetField(std::string_view text, char delimiter, int n) {
    // Reaching field n needs n delimiters, so an n above the text's length can never exist and is
    // rejected before scanning.
    if (n < 0 || static_cast<std::size_t>(n) > text.size())
        return {};
    std::size_t begin = 0;
    // Skips n fields, each ending at a delimiter; running out of delimiters means field n is
    // absent.
    for (int field = 0; field < n; ++field) {
        std::size_t next = text.find(delimiter, begin);
        if (next == std::string_view::npos)
            return {};
        begin = next + 1;
    }
    std::size_t end = text.find(delimiter, begin);
    if (end == std::string_view::npos)
        return {}; // a field exists only when closed
    return std::string(text.substr(begin, end - begin));
}

int FindFrom(int start, std::string_view text, std::string_view pattern) {
    if (start < 0)
        start = 0;
    // An empty pattern, or a start at or past the end, returns 0 instead of matching, so start 6
    // in "abcabc" gives 0.
    if (pattern.empty() || static_cast<std::size_t>(start) >= text.size())
        return 0;
    std::size_t at = text.find(pattern, static_cast<std::size_t>(start));
    // Converts the 0-based index to 1-based so that 0 can mean not found: "bc" in "abcabc" from 2
    // is at index 4, returned as 5.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool ReplaceFirst(std::string& buffer, std::string_view oldText, std::string_view newText,
                  std::size_t room) {
    // An empty oldText would match at position 0 of any buffer, and equal texts would report a
    // change that changes nothing, so both are refused.
    if (oldText == newText || oldText.empty())
        return false;
    std::size_t at = buffer.find(oldText);
    if (at == std::string::npos)
        return false;
    // oldText was found in buffer, so its size is at most buffer's and the subtraction cannot
    // wrap. The result must stay strictly below room: "abc" with "b" to "bb" needs room 5.
    if (buffer.size() + newText.size() - oldText.size() >= room)
        return false;
    buffer.replace(at, oldText.size(), newText);
    return true;
}

// Folds only a-z to upper case. Every other byte is read as signed char, so bytes from 0x80 up
// compare as negative values, below all ASCII.
static int FoldedByte(char c) {
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 'A';
    return static_cast<signed char>(c);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        int x = FoldedByte(a[i]);
        int y = FoldedByte(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With the common prefix equal, the shorter text sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string LeftOf(std::string_view text, int n) {
    if (n <= 0)
        return {};
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

// Returns a view into text, so the caller's storage must outlive it; n of 0 or less gives an empty
// view at the end.
std::string_view RightOf(std::string_view text, int n) {
    if (n <= 0)
        return text.substr(text.size());
    if (static_cast<std::size_t>(n) >= text.size())
        return text;
    return text.substr(text.size() - static_cast<std::size_t>(n));
}

std::string MidOf(std::string_view text, int position, int n) {
    // Positions below 1 count as 1. MidOf("abcdef", 5, 10) starts at index 4, and substr clamps
    // the length, giving "ef".
    if (position < 1)
        position = 1;
    std::size_t from = static_cast<std::size_t>(position) - 1;
    if (n <= 0 || from >= text.size())
        return {};
    return std::string(text.substr(from, static_cast<std::size_t>(n)));
}

void ReverseText(std::string& text) {
    std::reverse(text.begin(), text.end());
}

// An empty or all-blank text gives an empty view; otherwise both ends are cut at the first and
// last byte that is neither space nor tab.
std::string_view TrimBlanks(std::string_view text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}
