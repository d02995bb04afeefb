// The extraction folder, held open, and the walk below it.
//
// Everything below the folder is reached with descriptors (openat with O_NOFOLLOW),
// so that no component is ever followed as a symbolic link: a link planted in the
// folder (which may be shared, such as /tmp) can never redirect a write. The
// folder's own path may contain links; it is what the user or the block chose.
#pragma once

#include "unique_fd.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ExtractionFolder {
    std::string path; // full path ending with "/"
    UniqueFd fd;      // the folder itself
    // Folders this extraction created, relative to the folder ("a", "a/b"). Only
    // these take an entry's mode; folders that were there keep theirs.
    std::set<std::string> created;
    // The folder the last file went into, held open: an archive keeps the files
    // of a folder together, and the next file there then costs no walk.
    std::vector<std::string> fileFolder;
    UniqueFd fileFolderFd;
};

// Opens path (a full path ending with "/"), creating it when it is missing; false
// with errno set when it cannot be opened.
bool OpenExtractionFolder(const std::string& path, ExtractionFolder& folder);

enum class WalkResult {
    Done,
    Link,   // a symbolic link stands where a folder goes (linkPath names it)
    Failed, // errno tells why
};

// Opens the folder that components[0 .. count) names below the extraction folder,
// creating the missing ones. out is the extraction folder's own descriptor
// duplicated when count is 0.
WalkResult OpenFolderBelow(ExtractionFolder& folder, const std::vector<std::string>& components,
                           std::size_t count, UniqueFd& out, std::string& linkPath);

// Creates (or truncates) the file name in the folder dir for writing, without
// following a link: a symbolic link found there is removed (never its target) and
// the file created in its place. -1 with errno set on failure.
int CreateFileIn(int dir, const std::string& name);

// The folder that a file entry with these components goes into (all components
// but the last), reached as OpenFolderBelow does; dir is the folder's descriptor,
// held by folder until the next call. The folder of the previous file entry is
// reused without a walk: its descriptor was reached without following a link.
WalkResult OpenFileFolder(ExtractionFolder& folder, const std::vector<std::string>& components,
                          int& dir, std::string& linkPath);
