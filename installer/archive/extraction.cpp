#include "extraction.h"

#include "exit.h"
#include "extraction_folder.h"
#include "installer_config.h"
#include "member_prefetch.h"
#include "paths.h"
#include "posix_io.h"
#include "string_list.h"
#include "unique_fd.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kTextOpenFailed[] = "Could not read SFX info. It's likely corrupt.";
constexpr char kTextBadEntry[] = "Could not get file info. This archive is likely corrupted.";
constexpr char kTextExtractFailed[] = "Could not extract the current file.";
constexpr std::uint32_t kNameBufferSize = 260;
constexpr std::size_t kStatusRoom = 255;
constexpr std::uint32_t kCopyBufferSize = 256 * 1024;
constexpr unsigned kMadeOnUnix = 3;

// Stops the installer with text and the system's message for error (none for 0).
[[noreturn]] void Fail(const std::string& text, int error) {
    errno = error;
    FatalError(text);
}

// Stops the installer for an entry that must not be written, with the reason.
[[noreturn]] void Refuse(const std::string& reason) {
    Fail(std::string(kTextExtractFailed) + " " + reason, 0);
}

// The name from the name buffer; refuses names that do not fit it or hold a zero
// byte, and every name that could lead a write outside the extraction folder.
std::string CheckedName(const char* buffer, const EntryInfo& info) {
    if (info.nameLength >= kNameBufferSize)
        Refuse("The entry name is longer than 259 bytes.");
    std::string name(buffer, info.nameLength);
    if (name.find('\0') != std::string::npos)
        Refuse("The entry name holds a zero byte.");
    if (std::string reason = UnsafeEntryName(name); !reason.empty())
        Refuse("The entry name \"" + name + "\" " + reason + ".");
    return name;
}

// Stops the installer for an entry whose folder is a symbolic link that was
// already in the extraction folder.
[[noreturn]] void RefuseLink(const std::string& name, const std::string& linkPath) {
    Refuse("The entry \"" + name + "\" leads through the symbolic link \"" + linkPath +
           "\" in the extraction folder.");
}

// path (a full path) must lie below folder (a full path ending with "/").
void CheckInside(const std::string& path, const std::string& folder, const std::string& name) {
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0)
        Refuse("The entry \"" + name + "\" would be written outside the extraction folder.");
}

bool MadeOnUnix(const EntryInfo& info) {
    return (info.versionMadeBy >> 8) == kMadeOnUnix;
}
mode_t UnixMode(const EntryInfo& info) {
    return static_cast<mode_t>(info.externalAttributes >> 16);
}

bool IsSymbolicLink(const EntryInfo& info) {
    return MadeOnUnix(info) && (UnixMode(info) & S_IFMT) == S_IFLNK;
}

// Read, write and execute bits of an entry made on Unix; 0 when it carries none.
mode_t PermissionBits(const EntryInfo& info) {
    return MadeOnUnix(info) ? (UnixMode(info) & 0777) : 0;
}

// The MS-DOS date and time read as local time; false when they do not form a
// valid moment (the file then keeps the time it was written).
bool DosTimeToUnix(std::uint32_t dosDateTime, std::time_t& out) {
    std::uint32_t date = dosDateTime >> 16;
    std::uint32_t time = dosDateTime & 0xFFFF;
    int day = static_cast<int>(date & 31);
    int month = static_cast<int>((date >> 5) & 15);
    int year = 1980 + static_cast<int>(date >> 9);
    int second = static_cast<int>(time & 31) * 2;
    int minute = static_cast<int>((time >> 5) & 63);
    int hour = static_cast<int>(time >> 11);
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return false;
    // Seconds as if the fields were UTC, then moved by the local zone's offset at
    // that moment (looked up again at the result, for a change of summer time).
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = y / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe - 719468;
    auto asUtc = static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second);
    std::tm local{};
    if (localtime_r(&asUtc, &local) == nullptr)
        return false;
    std::time_t guess = asUtc - local.tm_gmtoff;
    if (localtime_r(&guess, &local) == nullptr)
        return false;
    out = asUtc - local.tm_gmtoff;
    return true;
}

// "Extracting NAME ...", cut to the status line's room without splitting a
// UTF-8 sequence.
std::string StatusText(const char* nameBuffer) {
    std::string text = "Extracting ";
    text.append(nameBuffer, strnlen(nameBuffer, kNameBufferSize));
    text += " ...";
    if (text.size() > kStatusRoom) {
        std::size_t cut = kStatusRoom;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
    }
    return text;
}

// Writes the entry at index, the reader's current entry. A file entry's data come
// from prefetch when it has them whole, else from the reader (streaming).
ArchiveResult ExtractEntry(ArchiveReader* archive, ExtractionFolder& folder, std::uint32_t index,
                           MemberPrefetcher* prefetch);

} // namespace

std::string UnsafeEntryName(std::string_view name) {
    if (!name.empty() && IsPathSeparator(name.front()))
        return "is an absolute path";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "names a drive";
    std::size_t begin = 0;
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

ArchiveResult ExtractCurrentEntry(ArchiveReader* archive, ExtractionFolder& folder) {
    return ExtractEntry(archive, folder, 0, nullptr);
}

namespace {

ArchiveResult ExtractEntry(ArchiveReader* archive, ExtractionFolder& folder, std::uint32_t index,
                           MemberPrefetcher* prefetch) {
    EntryInfo info;
    char nameBuffer[kNameBufferSize] = {};
    errno = 0;
    if (GetEntryInfo(archive, &info, nameBuffer, kNameBufferSize) != ArcOk)
        FatalError(kTextBadEntry);
    const std::string name = CheckedName(nameBuffer, info);
    const std::vector<std::string> components = NameComponents(name);
    std::string linkPath;
    // "./", "." and "" name the extraction folder itself: nothing is written and
    // nothing changed (the folder may be the user's own, or shared).
    if (components.empty())
        return ArcOk;

    if (name.empty() || IsPathSeparator(name.back())) {
        std::string path = folder.path + name;
        NormalizePath(path);
        std::string full;
        if (!FullPath(path, full))
            Refuse("The path of the folder \"" + name + "\" is longer than 259 bytes.");
        CheckInside(full, folder.path, name);
        // A folder that cannot be created is not reported here: a file entry below
        // it then fails, or creates it itself.
        UniqueFd created;
        WalkResult walk = OpenFolderBelow(folder, components, components.size(), created, linkPath);
        if (walk == WalkResult::Link)
            RefuseLink(name, linkPath);
        // Only a folder this extraction made takes the entry's mode; the owner
        // keeps full access, so that the entries below can be written.
        std::string relative = full.substr(folder.path.size());
        if (!relative.empty() && relative.back() == '/')
            relative.pop_back();
        if (walk == WalkResult::Done && PermissionBits(info) != 0 &&
            folder.created.count(relative) != 0)
            ::fchmod(created.get(), PermissionBits(info) | S_IRWXU);
        return ArcOk;
    }

    // A member taken whole was opened by the prefetcher's own reader, which
    // checked the same local header.
    PreparedMemberPtr prepared = prefetch != nullptr ? prefetch->Take(index) : nullptr;
    errno = 0;
    if (!prepared && OpenMember(archive) != ArcOk)
        FatalError(kTextBadEntry);
    std::string path;
    if (!FullPath(folder.path + name, path))
        Refuse("The path of the file \"" + name + "\" is longer than 259 bytes.");
    NormalizePath(path);
    CheckInside(path, folder.path, name);

    UniqueFd parent;
    switch (OpenFolderBelow(folder, components, components.size() - 1, parent, linkPath)) {
    case WalkResult::Link:
        RefuseLink(name, linkPath);
    case WalkResult::Failed:
        FatalError(kTextExtractFailed);
    case WalkResult::Done:
        break;
    }
    int fd = CreateFileIn(parent.get(), components.back());
    if (fd < 0)
        FatalError(kTextExtractFailed);
    UniqueFd file(fd);

    // One copy buffer for the whole run (the worker is a single thread). It is
    // larger than the reader's input pieces: inflate copies up to 32 KiB of each
    // call's output into its window, so fewer, larger calls inflate faster.
    static const std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
    if (prepared) {
        errno = 0;
        if (!WriteFully(file.get(), prepared->data.get(), prepared->size))
            FatalError(kTextExtractFailed);
    }
    while (!prepared) {
        errno = 0;
        std::int32_t n = ReadMember(archive, buffer.get(), kCopyBufferSize);
        if (n < 0)
            FatalError(kTextBadEntry);
        if (n == 0)
            break;
        if (!WriteFully(file.get(), buffer.get(), static_cast<std::size_t>(n)))
            FatalError(kTextExtractFailed);
    }

    // A link entry is written as a plain file holding the link's target, with the
    // usual mode; other entries made on Unix get their permission bits.
    if (!IsSymbolicLink(info) && PermissionBits(info) != 0)
        ::fchmod(file.get(), PermissionBits(info));
    std::time_t modified;
    if (DosTimeToUnix(info.dosDateTime, modified)) {
        struct timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
        ::futimens(file.get(), times);
    }
    if (!file.close())
        FatalError(kTextExtractFailed);
    return prepared ? ArcOk : CloseMember(archive);
}

} // namespace

void RunExtraction(ExtractionProgress& progress) {
    ExtractionOptions options;
    options.secondThread = std::thread::hardware_concurrency() != 1;
    RunExtractionWith(progress, options);
}

void RunExtractionWith(ExtractionProgress& progress, const ExtractionOptions& options) {
    InstallerConfig& config = Config();
    std::string folder;
    if (!FullPath(config.targetDir + "/", folder))
        Fail(std::string(kTextExtractFailed) +
                 " The path of the extraction folder is longer than 259 bytes.",
             0);
    config.targetDir = folder;
    tzset(); // the local zone, for the modification times
    ExtractionFolder target;
    if (!OpenExtractionFolder(folder, target))
        FatalError(kTextExtractFailed);

    errno = 0;
    ArchivePtr archive = OpenArchive(config.installerPath, config.archiveOffset,
                                     static_cast<std::uint32_t>(config.ZipSize));
    std::uint32_t count = 0;
    if (GetArchiveInfo(archive.get(), &count, nullptr) != ArcOk)
        FatalError(kTextOpenFailed);
    progress.SetRange(count);
    std::unique_ptr<MemberPrefetcher> prefetch;
    if (options.wholeMembers)
        prefetch = std::make_unique<MemberPrefetcher>(
            config.installerPath, config.archiveOffset, static_cast<std::uint32_t>(config.ZipSize),
            PrefetchSettings{options.wholeMemberLimit, options.readAheadBudget,
                             options.secondThread});

    for (std::uint32_t i = 0; i < count; ++i) {
        char nameBuffer[kNameBufferSize] = {};
        EntryInfo info;
        errno = 0;
        if (GetEntryInfo(archive.get(), &info, nameBuffer, kNameBufferSize) != ArcOk)
            FatalError(kTextBadEntry);
        progress.SetStatus(StatusText(nameBuffer));
        if (ExtractEntry(archive.get(), target, i, prefetch.get()) != ArcOk)
            Fail(kTextExtractFailed, 0);
        ExtractedList().Push(std::string_view(nameBuffer, info.nameLength));
        if (i + 1 < count) {
            errno = 0;
            if (GoToNextEntry(archive.get()) != ArcOk)
                FatalError(kTextBadEntry);
        }
        progress.SetPosition(i + 1);
    }
    CloseMember(archive.get());
    CloseArchive(archive);
    if (options.wholeMembersWritten != nullptr)
        *options.wholeMembersWritten = prefetch ? prefetch->TakenCount() : 0;
    prefetch.reset();
    progress.SetPosition(count);
    progress.Pause();
    progress.Complete();
}
