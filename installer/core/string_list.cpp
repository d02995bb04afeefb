/*
 * Implements Push and the two process-wide lists, each made on first use: ShortcutList keeps the
 * default room of 255, and ExtractedList gets 259.
 */
#include "string_list.h"

#include <new>

bool StringList::Push(std::string_view text) {
    if (text.size() > room)
        return false;
    try {
        entries.emplace_back(text);
    } catch (const std::bad_alloc&) {
        return false; // the entry is lost, the list unchanged
    }
    return true;
}

StringList& ShortcutList() {
    static StringList list;
    return list;
}

StringList& ExtractedList() {
    static StringList list{{}, 259};
    return list;
}
