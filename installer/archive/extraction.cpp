#include "extraction.h"

#include "dos_time.h"
#include "entry_mode.h"
#include "entry_name.h"
#include "extraction_folder.h"
#include "installer_config.h"
#include "member_prefetch.h"
#include "paths.h"
#include "posix_io.h"
#include "string_list.h"
#include "unique_fd.h"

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

// An entry that must not be written, with the reason (no system error behind it).
InstallError Refusal(const std::string& reason) {
    return ErrorWithoutErrno(std::string(kTextExtractFailed) + " " + reason);
}

// The name from the name buffer; refuses names that do not fit it or hold a zero
// byte, and every name that could lead a write outside the extraction folder.
InstallResult CheckedName(const char* buffer, const EntryInfo& info, std::string& name) {
    if (info.nameLength >= kNameBufferSize)
        return Refusal("The entry name is longer than 259 bytes.");
    name.assign(buffer, info.nameLength);
    if (name.find('\0') != std::string::npos)
        return Refusal("The entry name holds a zero byte.");
    if (std::string reason = UnsafeEntryName(name); !reason.empty())
        return Refusal("The entry name \"" + name + "\" " + reason + ".");
    return std::nullopt;
}

// An entry whose folder is a symbolic link that was already in the extraction
// folder.
InstallError LinkRefusal(const std::string& name, const std::string& linkPath) {
    return Refusal("The entry \"" + name + "\" leads through the symbolic link \"" + linkPath +
                   "\" in the extraction folder.");
}

// The full path of folder + name, which must fit 259 bytes and lie below folder
// (a full path ending with "/"); kind is "file" or "folder" for the message.
InstallResult PathInside(const std::string& folder, const std::string& name, const char* kind,
                         std::string& full) {
    std::string path = folder + name;
    NormalizePath(path);
    if (!FullPath(path, full))
        return Refusal("The path of the " + std::string(kind) + " \"" + name +
                       "\" is longer than 259 bytes.");
    if (full.size() < folder.size() || full.compare(0, folder.size(), folder) != 0)
        return Refusal("The entry \"" + name +
                       "\" would be written outside the extraction folder.");
    return std::nullopt;
}

// A folder entry: its folders are created; one this extraction made takes the
// entry's mode. A folder that cannot be created is not reported: a file entry
// below it then fails, or creates it itself.
InstallResult ExtractFolderEntry(const EntryInfo& info, const std::string& name,
                                 const std::vector<std::string>& components,
                                 ExtractionFolder& folder) {
    std::string full;
    if (InstallResult failed = PathInside(folder.path, name, "folder", full))
        return failed;
    UniqueFd created;
    std::string linkPath;
    WalkResult walk = OpenFolderBelow(folder, components, components.size(), created, linkPath);
    if (walk == WalkResult::Link)
        return LinkRefusal(name, linkPath);
    std::string relative = full.substr(folder.path.size());
    if (!relative.empty() && relative.back() == '/')
        relative.pop_back();
    // The owner keeps full access, so that the entries below can be written.
    if (walk == WalkResult::Done && PermissionBits(info) != 0 &&
        folder.created.count(relative) != 0)
        ::fchmod(created.get(), PermissionBits(info) | S_IRWXU);
    return std::nullopt;
}

// Copies the open member into file.
InstallResult CopyMember(ArchiveReader* archive, int file) {
    // One copy buffer for the whole run (the worker is a single thread). It is
    // larger than the reader's input pieces: inflate copies up to 32 KiB of each
    // call's output into its window, so fewer, larger calls inflate faster.
    static const std::unique_ptr<char[]> buffer(new char[kCopyBufferSize]);
    for (;;) {
        errno = 0;
        std::int32_t n = ReadMember(archive, buffer.get(), kCopyBufferSize);
        if (n < 0)
            return ErrorWithErrno(kTextBadEntry);
        if (n == 0)
            return std::nullopt;
        if (!WriteFully(file, buffer.get(), static_cast<std::size_t>(n)))
            return ErrorWithErrno(kTextExtractFailed);
    }
}

// Writes a member decoded whole into file.
InstallResult WritePrepared(const PreparedMember& member, int file) {
    errno = 0;
    if (!WriteFully(file, member.buffer.data(), member.size))
        return ErrorWithErrno(kTextExtractFailed);
    return std::nullopt;
}

// A file entry: its data written to a new file below the folder. The data come
// decoded whole from prepared when the prefetcher had them (its own reader then
// opened the member, checking the same local header), else from the reader.
InstallResult ExtractFileEntry(ArchiveReader* archive, const EntryInfo& info,
                               const std::string& name, const std::vector<std::string>& components,
                               ExtractionFolder& folder, const PreparedMember* prepared) {
    errno = 0;
    if (prepared == nullptr && OpenMember(archive) != ArcOk)
        return ErrorWithErrno(kTextBadEntry);
    std::string full;
    if (InstallResult failed = PathInside(folder.path, name, "file", full))
        return failed;

    int parent = -1;
    std::string linkPath;
    switch (OpenFileFolder(folder, components, parent, linkPath)) {
    case WalkResult::Link:
        return LinkRefusal(name, linkPath);
    case WalkResult::Failed:
        return ErrorWithErrno(kTextExtractFailed);
    case WalkResult::Done:
        break;
    }
    UniqueFd file(CreateFileIn(parent, components.back()));
    if (file.get() < 0)
        return ErrorWithErrno(kTextExtractFailed);
    if (InstallResult failed = prepared != nullptr ? WritePrepared(*prepared, file.get())
                                                   : CopyMember(archive, file.get()))
        return failed;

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
        return ErrorWithErrno(kTextExtractFailed);
    // A member whose data do not match their CRC-32 stays written. (A member
    // decoded whole matched it.)
    if (prepared == nullptr && CloseMember(archive) != ArcOk)
        return ErrorWithoutErrno(kTextExtractFailed);
    return std::nullopt;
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

// Writes the entry at index, the reader's current entry; a file entry's data
// come from prefetch when it has them whole.
InstallResult ExtractEntry(ArchiveReader* archive, ExtractionFolder& folder, std::uint32_t index,
                           MemberPrefetcher* prefetch) {
    EntryInfo info;
    char nameBuffer[kNameBufferSize] = {};
    errno = 0;
    if (GetEntryInfo(archive, &info, nameBuffer, kNameBufferSize) != ArcOk)
        return ErrorWithErrno(kTextBadEntry);
    std::string name;
    if (InstallResult failed = CheckedName(nameBuffer, info, name))
        return failed;
    const std::vector<std::string> components = NameComponents(name);
    // "./", "." and "" name the extraction folder itself: nothing is written and
    // nothing changed (the folder may be the user's own, or shared).
    if (components.empty())
        return std::nullopt;
    if (IsFolderEntry(name))
        return ExtractFolderEntry(info, name, components, folder);
    PreparedMemberPtr prepared = prefetch != nullptr ? prefetch->Take(index) : nullptr;
    return ExtractFileEntry(archive, info, name, components, folder, prepared.get());
}

} // namespace

InstallResult ExtractCurrentEntry(ArchiveReader* archive, ExtractionFolder& folder) {
    return ExtractEntry(archive, folder, 0, nullptr);
}

InstallResult RunExtraction(ExtractionProgress& progress) {
    ExtractionOptions options;
    options.wholeMembers = Config().ZipSize >= kWholeMembersFrom;
    options.secondThread = std::thread::hardware_concurrency() != 1;
    return RunExtractionWith(progress, options);
}

InstallResult RunExtractionWith(ExtractionProgress& progress, const ExtractionOptions& options) {
    InstallerConfig& config = Config();
    std::string folder;
    if (!FullPath(config.targetDir + "/", folder))
        return ErrorWithoutErrno(std::string(kTextExtractFailed) +
                                 " The path of the extraction folder is longer than 259 bytes.");
    config.targetDir = folder;
    tzset(); // the local zone, for the modification times
    ExtractionFolder target;
    if (!OpenExtractionFolder(folder, target))
        return ErrorWithErrno(kTextExtractFailed);

    errno = 0;
    ArchivePtr archive = OpenArchive(config.installerPath, config.archiveOffset,
                                     static_cast<std::uint32_t>(config.ZipSize));
    std::uint32_t count = 0;
    if (GetArchiveInfo(archive.get(), &count, nullptr) != ArcOk)
        return ErrorWithErrno(kTextOpenFailed);
    progress.SetRange(count);
    // Reads ahead on its own reader; stopped and joined whenever this returns.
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
            return ErrorWithErrno(kTextBadEntry);
        progress.SetStatus(StatusText(nameBuffer));
        if (InstallResult failed = ExtractEntry(archive.get(), target, i, prefetch.get()))
            return failed;
        ExtractedList().Push(std::string_view(nameBuffer, info.nameLength));
        if (i + 1 < count) {
            errno = 0;
            if (GoToNextEntry(archive.get()) != ArcOk)
                return ErrorWithErrno(kTextBadEntry);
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
    return std::nullopt;
}
