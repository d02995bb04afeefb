#include "cleanup.h"

#include "exit.h"
#include "installer_config.h"
#include "profile.h"
#include "unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kBarMaximum = 65535;
constexpr std::size_t kStatusRoom = 255; // the status line's text

// The components of an entry name; false when one of them is "..", which never
// leads below the folder.
bool EntryComponents(std::string_view name, std::vector<std::string>& parts) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\')
            continue;
        std::string_view part = name.substr(begin, i - begin);
        begin = i + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return false;
        parts.emplace_back(part);
    }
    return true;
}

void* CleanUpThread(void* window) {
    CleanUpExtractedFiles(*static_cast<InstallWindow*>(window));
}

} // namespace

std::uint32_t ProgressBarValue(std::uint64_t value, std::uint64_t total) {
    if (total <= kBarMaximum)
        return static_cast<std::uint32_t>(value);
    return static_cast<std::uint32_t>(value * kBarMaximum / total);
}

void RemoveEntry(int folderFd, std::string_view name) {
    std::vector<std::string> parts;
    if (!EntryComponents(name, parts) || parts.empty())
        return;
    UniqueFd inner;
    int at = folderFd;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        int next = openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return; // gone, or a link in a folder's place
        inner.reset(next);
        at = next;
    }
    const char* last = parts.back().c_str();
    struct stat info {};
    if (fstatat(at, last, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        unlinkat(at, last, AT_REMOVEDIR); // only when empty
    if (fstatat(at, last, &info, AT_SYMLINK_NOFOLLOW) == 0)
        unlinkat(at, last, 0); // a file or link; a folder still full stays
}

void RemoveExtractedFiles(InstallWindow& window, const std::string& folder, StringList& list) {
    const std::uint64_t total = list.Count();
    window.ShowFrame();
    window.SetHeader("File Cleanup", "Removing temp files");
    window.SetStatus("Cleaning up ...");
    window.SetProgressRange(ProgressBarValue(total, total));
    window.SetDescription("The extracted files are being removed.");
    window.Pause(500);

    // The folder itself is taken as the extraction took it; below it nothing is
    // followed as a link.
    UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    while (list.Count() > 0) {
        const std::string& name = list.Top();
        window.SetStatus(CutToRoom("Deleting " + name + " ...", kStatusRoom));
        if (folderFd.get() >= 0)
            RemoveEntry(folderFd.get(), name);
        list.Pop();
        window.SetProgressPosition(ProgressBarValue(total - list.Count(), total));
    }
    folderFd.reset(-1);

    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    rmdir(path.c_str()); // only when empty; a link there is not followed
    window.Pause(500);
}

void CleanUpExtractedFiles(InstallWindow& window) {
    RemoveExtractedFiles(window, Config().targetDir, ExtractedList());
    ExitInstaller();
}

bool StartCleanUpThread(InstallWindow& window) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, &CleanUpThread, &window) != 0)
        return false;
    pthread_detach(thread);
    return true;
}
