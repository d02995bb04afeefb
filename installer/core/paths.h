// Path variables, path clean-up, folder creation and small questions about files.
//
// "/" is the separator; a "\" in configuration values and entry names is read as
// "/" too. Paths are at most 259 bytes (kMaxPathText).
#pragma once

#include <string>
#include <string_view>

// Replaces the path variables ("%desktop%", "$temp$", environment variables...)
// of text into out, without a trailing separator. False (out empty) when the
// result would exceed 259 bytes.
bool ExpandPathVariables(std::string_view text, std::string& out);

// Collapses doubled separators in place ("\" becomes "/" first); a leading "//"
// survives.
void NormalizePath(std::string& path);

// The absolute form of path: relative to the current folder, ".", ".." and
// doubled separators resolved lexically (no symbolic links followed), "\" read as
// "/", a trailing separator kept. False (errno ENAMETOOLONG) when the result would
// exceed 259 bytes, or when the current folder cannot be read.
bool FullPath(std::string_view path, std::string& out);

// Creates every missing folder of path, going on after a failure. True when the
// last folder it had to create was created or none was missing; otherwise errno is
// that of the first step that failed (ENOTDIR where a file stands in the way).
bool CreateFolderTree(std::string_view path);

// "/" or "\": both separate the components of configuration values and entry names.
inline bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsFolder(std::string_view path);
// Removes the first two double quotation marks of path (in place), then tells
// whether it names an existing file or folder.
bool PathExists(std::string& path);
// Everything before the last separator; the whole path when it has none.
std::string ParentFolder(std::string_view path);
// A user folder by its old name ("Desktop", "Programs", "Startup", "AppData",
// "Fonts"); out unchanged and false when there is none.
bool ReadShellFolder(std::string_view name, std::string& out);
// The Fonts folder holds face + ".ttf".
bool IsFontInstalled(std::string_view face);
// The file carries the MZ and PE signatures with room for the NT headers.
bool IsWin32Executable(std::string_view path);
