/*
 * Sorts a path into program, document or neither, first by its three-character ending and then,
 * when the ending is unknown, by whether the file is an executable regular file.
 */
#include "program_kind.h"

#include "text.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

ProgramKind ProgramKindByName(std::string_view path) {
    std::string_view ending = RightOf(path, 3);
    for (std::string_view program : {"exe", "com", "bat"})
        if (CompareNoCase(ending, program) == 0)
            return ProgramKind::Program;
    for (std::string_view document :
         {"doc", "xls", "prc", "pdf", "ppt", "txt", "htm", "tml", "xml", "mp3", "chm"})
        if (CompareNoCase(ending, document) == 0)
            return ProgramKind::Document;
    return ProgramKind::None;
}

ProgramKind ClassifyProgram(std::string_view path) {
    ProgramKind kind = ProgramKindByName(path);
    // The executable test runs only when the name gave no answer, so "notes.txt" is a document
    // even with the execute bit set.
    if (kind == ProgramKind::None && IsExecutableFile(path))
        return ProgramKind::Program;
    return kind;
}

bool IsExecutableFile(std::string_view path) {
    std::string text(path);
    struct stat info {};
    return !text.empty() && stat(text.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(text.c_str(), X_OK) == 0;
}

bool IsNativeProgram(std::string_view path) {
    if (!IsExecutableFile(path))
        return false;
    int fd = open(std::string(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char head[4] = {};
    ssize_t n = pread(fd, head, sizeof head, 0);
    close(fd);
    // Executable scripts start with "#!", native binaries with the ELF signature; both count as
    // native here.
    if (n >= 2 && head[0] == '#' && head[1] == '!')
        return true;
    return n == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
}
