// The installer's small text helpers (byte strings).
#pragma once

#include <string>
#include <string_view>

// The n-th delimiter-terminated field; empty when it does not exist.
std::string GetField(std::string_view text, char delimiter, int n);
// 1-based position of pattern in text searching from the 0-based start; 0 when
// not found, pattern empty or start beyond the end.
int FindFrom(int start, std::string_view text, std::string_view pattern);
// Replaces the first occurrence of oldText by newText in buffer when the result
// stays below room; false (unchanged) otherwise or when old equals new or is absent.
bool ReplaceFirst(std::string& buffer, std::string_view oldText, std::string_view newText,
                  std::size_t room);
// -1, 0 or 1; "a".."z" folded to upper case, other bytes compared as signed.
int CompareNoCase(std::string_view a, std::string_view b);
// text without the blanks (spaces and tabs) around it.
std::string_view TrimBlanks(std::string_view text);
std::string LeftOf(std::string_view text, int n);
std::string_view RightOf(std::string_view text, int n);
std::string MidOf(std::string_view text, int position, int n);
void ReverseText(std::string& text);
