#include "string_list.h"

#include <new>

bool Push(StringList& list, std::string_view text) {
    if (text.size() > list.room)
        return false;
    try {
        list.entries.emplace_back(text);
    } catch (const std::bad_alloc&) {
        return false; // the entry is lost, the list unchanged
    }
    return true;
}

const std::string& Top(const StringList& list) {
    return list.entries.back();
}

void Pop(StringList& list) {
    list.entries.pop_back();
}

std::size_t Count(const StringList& list) {
    return list.entries.size();
}

StringList& ShortcutList() {
    static StringList list;
    return list;
}

StringList& ExtractedList() {
    static StringList list{{}, 259};
    return list;
}
