// Splitting the configured program's argument text into separate arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits text by the usual shell quoting rules, without a shell: blanks (space,
// tab, line feed, carriage return) separate arguments; single quotes keep every
// character up to the next single quote; double quotes group, and inside them a
// backslash escapes only '"', '\', '$' and '`'; a backslash outside quotes takes
// the next character as it is. Nothing else is special: no variables, wildcards,
// command substitution, comments or redirections. False (out unchanged) when a
// quote is not closed or the text ends in a lone backslash.
bool SplitArguments(std::string_view text, std::vector<std::string>& out);
