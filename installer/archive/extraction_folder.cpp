/*
 * Holds the extraction folder open and reaches everything below it through descriptors, so that no
 * component below the folder is followed as a symbolic link. OpenExtractionFolder must run first:
 * it resets the shared state and fills folder.fd, from which every walk starts. OpenFolderBelow
 * walks components one at a time from a copy of that descriptor, creating missing folders and
 * recording the ones it made in created. OpenFileFolder keeps the last file's folder open in
 * fileFolderFd, so files of one folder skip the walk, and CreateFileIn opens the file inside that
 * descriptor.
 */
#include "extraction_folder.h"

#include "paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenFolderIn(int dir, const std::string& name) {
    // O_NOFOLLOW makes a link at name fail to open instead of being followed, and O_DIRECTORY
    // makes anything that is not a folder fail.
    return ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsLinkIn(int dir, const std::string& name) {
    struct stat info {};
    return ::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

bool OpenExtractionFolder(const std::string& path, ExtractionFolder& folder) {
    folder.path = path;
    folder.created.clear();
    folder.fileFolder.clear();
    folder.fileFolderFd.reset(-1);
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a missing folder is created; any other open failure is returned with its errno.
    if (fd < 0 && errno == ENOENT && CreateFolderTree(path))
        fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder.fd.reset(fd);
    return fd >= 0;
}

WalkResult OpenFolderBelow(ExtractionFolder& folder, const std::vector<std::string>& components,
                           std::size_t count, UniqueFd& out, std::string& linkPath) {
    // The walk runs on a duplicate, so resetting current never closes folder.fd.
    UniqueFd current(::dup(folder.fd.get()));
    if (current.get() < 0)
        return WalkResult::Failed;
    std::string relative;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = components[i];
        relative += (i == 0 ? "" : "/") + name;
        int next = OpenFolderIn(current.get(), name);
        if (next < 0 && errno == ENOENT) {
            // EEXIST means the folder appeared in between, so the open is retried either way; only
            // a folder this call made enters created, so for "a/b" with "a" already there only
            // "a/b" is recorded.
            if (::mkdirat(current.get(), name.c_str(), 0777) == 0)
                folder.created.insert(relative);
            else if (errno != EEXIST)
                return WalkResult::Failed;
            next = OpenFolderIn(current.get(), name);
        }
        if (next < 0) {
            // Kept because fstatat may overwrite errno.
            int error = errno;
            if (IsLinkIn(current.get(), name)) {
                linkPath = relative;
                return WalkResult::Link;
            }
            errno = error;
            return WalkResult::Failed;
        }
        current.reset(next);
    }
    out.reset(current.release());
    return WalkResult::Done;
}

WalkResult OpenFileFolder(ExtractionFolder& folder, const std::vector<std::string>& components,
                          int& dir, std::string& linkPath) {
    // components holds at least one name here, since ExtractEntry returns early on an empty list;
    // for "a/b/c.txt" count is 2 and the folder is "a/b".
    const std::size_t count = components.size() - 1;
    if (folder.fileFolderFd.get() < 0 || folder.fileFolder.size() != count ||
        !std::equal(components.begin(), components.begin() + static_cast<std::ptrdiff_t>(count),
                    folder.fileFolder.begin())) {
        // Cleared before the walk, so a failed walk leaves no stale folder cached.
        folder.fileFolder.clear();
        folder.fileFolderFd.reset(-1);
        WalkResult walk = OpenFolderBelow(folder, components, count, folder.fileFolderFd, linkPath);
        if (walk != WalkResult::Done)
            return walk;
        folder.fileFolder.assign(components.begin(),
                                 components.begin() + static_cast<std::ptrdiff_t>(count));
    }
    dir = folder.fileFolderFd.get();
    return WalkResult::Done;
}

int CreateFileIn(int dir, const std::string& name) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    int fd;
    do {
        fd = ::openat(dir, name.c_str(), kFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    // ELOOP from O_NOFOLLOW, confirmed by IsLinkIn, is the only case handled here; any other
    // result goes back unchanged.
    if (fd >= 0 || errno != ELOOP || !IsLinkIn(dir, name))
        return fd;
    // A link where the file goes: the link goes, its target stays untouched. The
    // new file must not exist yet, so a link planted again in between fails.
    if (::unlinkat(dir, name.c_str(), 0) != 0)
        return -1;
    do {
        // O_EXCL fails if anything was created at name after the unlink.
        fd = ::openat(dir, name.c_str(), kFlags | O_EXCL, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}
