/*
 * Splits entry names at either separator. It rejects absolute, drive-letter and ".." names, tells
 * folders from files, and lists the path components.
 */
#include "entry_name.h"

#include "paths.h"

#include <cctype>

std::string UnsafeEntryName(std::string_view name) {
    if (!name.empty() && IsPathSeparator(name.front()))
        return "is an absolute path";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "names a drive";
    std::size_t begin = 0;
    // Because begin may equal size, a trailing empty component is still examined; "a/.." is
    // rejected at its second component.
    while (begin <= name.size()) {
        std::size_t end = begin;
        while (end < name.size() && !IsPathSeparator(name[end]))
            ++end;
        if (name.substr(begin, end - begin) == "..")
            return "contains a \"..\" component";
        begin = end + 1;
    }
    return {};
}

bool IsFolderEntry(std::string_view name) {
    return name.empty() || IsPathSeparator(name.back());
}

std::vector<std::string> NameComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // i == size acts as a final separator, so "./a//b" yields a and b, while ".." stays a
    // component.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsPathSeparator(name[i]))
            continue;
        std::string_view part = name.substr(begin, i - begin);
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        begin = i + 1;
    }
    return parts;
}
