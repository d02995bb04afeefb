// What an entry name means: the rule that keeps every write inside the extraction
// folder, the kind of entry, and its components. "/" and "\" both separate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Why an entry name must never be written ("is an absolute path", "names a
// drive", "contains a ".." component"), or empty when it is safe.
std::string UnsafeEntryName(std::string_view name);

// A folder entry: the name ends with a separator, or is empty.
bool IsFolderEntry(std::string_view name);

// The components of an entry name; empty and "." components are dropped, so "./",
// "." and "" have none: they name the extraction folder itself.
std::vector<std::string> NameComponents(std::string_view name);
