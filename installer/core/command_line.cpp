/*
 * Splits argument text in one pass over it, with shell-like blanks, quotes and backslashes.
 * Arguments build up in a local vector, and out is assigned only once the whole text has parsed.
 */
#include "command_line.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

bool SplitArguments(std::string_view text, std::vector<std::string>& out) {
    std::vector<std::string> arguments;
    std::string current;
    // Set by any non-blank character, quotes included, so a "" or '' standing alone still adds an
    // empty argument: a "" b gives three.
    bool inArgument = false; // "" is an argument of its own
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (IsBlank(c)) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            if (i + 1 >= text.size())
                return false;
            current += text[i + 1];
            i += 2;
        } else if (c == '\'') {
            std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos)
                return false;
            current.append(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return false;
                char d = text[i];
                if (d == '"') {
                    ++i;
                    break;
                }
                // Inside double quotes, a backslash before any other character stays, so "a\n"
                // keeps both the backslash and the n.
                if (d == '\\' && i + 1 < text.size() &&
                    std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos) {
                    current += text[i + 1];
                    i += 2;
                    continue;
                }
                current += d;
                ++i;
            }
        } else {
            current += c;
            ++i;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    out = std::move(arguments);
    return true;
}
