// What the configured program is, and how it may be started.
#pragma once

#include <string_view>

enum class ProgramKind {
    Program,  // started as a process
    Document, // opened with the desktop's opener
    None,     // nothing is started
};

// The kind by the path's last three characters alone (letter case ignored):
// "exe", "com", "bat" a program; "doc", "xls", "prc", "pdf", "ppt", "txt", "htm",
// "tml", "xml", "mp3", "chm" a document; anything else none.
ProgramKind ProgramKindByName(std::string_view path);

// The kind by name and then by the file: a path that the name leaves without a
// kind is a program when it names a regular file the user may execute (Linux
// programs carry no extension).
ProgramKind ClassifyProgram(std::string_view path);

// The path names a regular file (links followed) that the user may execute.
bool IsExecutableFile(std::string_view path);

// A program this system runs itself: an executable regular file that is an ELF
// image or a script beginning with "#!".
bool IsNativeProgram(std::string_view path);
