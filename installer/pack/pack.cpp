// zipwell-pack: makes installers (stub + configuration block + zip archive) and
// lists or tests them through the installer's own reading code.
#include "pack.h"

#include "archive_reader.h"
#include "exit.h"
#include "extraction.h"
#include "install_error.h"
#include "installer_config.h"
#include "string_list.h"
#include "text.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Upper bound on files plus folders collected from --dir; CollectEntries fails as soon as the list
// grows past it.
constexpr std::uint32_t kMaxEntries = 65535;
constexpr std::uint64_t kMaxArchiveSize = 0x7FFFFFFF; // ZipSize is a 32-bit signed key
// Longest entry name accepted, checked by NameProblem for given archives and by MakeZip before it
// opens one.
constexpr std::uint32_t kNameRoom = 259;
// Every accepted archive must begin with these four bytes, and the block may not contain them.
const std::string kLocalSignature("PK\x03\x04", 4);
const std::string kMarker = "[ZW]";

// An empty file reads as success with empty out; false comes only when the file cannot be opened
// or the read fails hard.
bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

// The lines of the INI's [ZW] section (and any before the first section), without
// ZipSize, which the block gets with the archive's true length.
std::string BlockFromIni(const std::string& ini, std::uint64_t zipSize) {
    // For example, "Name=A", "[Other]", "X=1", "[ zw ]", "ZipSize=5", "Exec=b" becomes "[ZW]",
    // "ZipSize=<length>", "Name=A", "Exec=b". ZipSize always comes from zipSize and sits right
    // after the marker.
    std::string block = kMarker + "\nZipSize=" + std::to_string(zipSize) + "\n";
    // Starting inside the section keeps the lines that come before any header.
    bool inSection = true;
    std::istringstream lines(ini);
    std::string line;
    while (std::getline(lines, line)) {
        // CRLF files are accepted: the "\r" is dropped, and otherwise the line is kept untrimmed,
        // comments and blank lines included.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string_view t = TrimBlanks(line);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            // A header with no "]", or with a name other than ZW (compared trimmed and without
            // case), ends the kept region until the next [ZW] header.
            inSection = close != std::string_view::npos &&
                        CompareNoCase(TrimBlanks(t.substr(1, close - 1)), "ZW") == 0;
            continue;
        }
        if (!inSection)
            continue;
        std::size_t eq = t.find('=');
        if (eq != std::string_view::npos &&
            CompareNoCase(TrimBlanks(t.substr(0, eq)), "ZipSize") == 0)
            continue;
        block += line + "\n";
    }
    return block;
}

// Names the installer refuses to write, or could not hold.
std::string NameProblem(const std::string& name) {
    // The checks run in this order, so the first problem found is the one reported; an empty
    // string means the name is accepted.
    if (name.size() > kNameRoom)
        return "is longer than 259 bytes";
    if (name.find('\0') != std::string::npos)
        return "holds a zero byte";
    return UnsafeEntryName(name);
}

// Walks the extra field as records of a little-endian 16-bit id and a 16-bit data size followed by
// the data, stopping when a 4-byte header no longer fits. Id 0x0001 is the zip64 extended
// information record.
bool HasZip64Extra(const char* extra, std::uint32_t length) {
    std::uint32_t at = 0;
    while (at + 4 <= length) {
        auto id = static_cast<unsigned char>(extra[at]) | static_cast<unsigned char>(extra[at + 1])
                                                              << 8;
        auto size = static_cast<unsigned char>(extra[at + 2]) |
                    static_cast<unsigned char>(extra[at + 3]) << 8;
        if (id == 0x0001)
            return true;
        at += 4 + static_cast<std::uint32_t>(size);
    }
    return false;
}

// Checks that the installer can read the zip file back: refuses otherwise.
InstallResult CheckArchive(const std::string& path, std::uint64_t size) {
    // The checks run from cheapest to most detailed and the first failure is returned; success is
    // an empty result.
    if (size > kMaxArchiveSize)
        return ErrorWithoutErrno("the archive is larger than 2147483647 bytes");
    std::string head(4, '\0');
    {
        std::ifstream in(path, std::ios::binary);
        // A file shorter than four bytes leaves zero bytes in head and fails the signature test.
        in.read(head.data(), 4);
    }
    if (head != kLocalSignature)
        return ErrorWithoutErrno(
            "the archive does not begin with a local file header (empty archive, or "
            "data before it)");
    // A zip64 end-of-central-directory locator sits right before the end record.
    std::string tail;
    {
        std::ifstream in(path, std::ios::binary);
        // The end record is 22 bytes plus a comment of up to 65535 bytes, and the 20-byte zip64
        // locator precedes it, so the last 65622 bytes cover the longest comment. The last
        // end-record signature is the one taken.
        std::uint64_t from = size > 65535 + 22 + 20 ? size - (65535 + 22 + 20) : 0;
        in.seekg(static_cast<std::streamoff>(from));
        std::ostringstream s;
        s << in.rdbuf();
        tail = s.str();
    }
    std::size_t end = tail.rfind(std::string("PK\x05\x06", 4));
    if (end != std::string::npos && end >= 20 &&
        tail.compare(end - 20, 4, std::string("PK\x06\x07", 4)) == 0)
        return ErrorWithoutErrno("zip64 archives are not supported");

    // The archive is opened with the same OpenArchive that LoadInstaller uses, here over the whole
    // file from offset 0.
    ArchivePtr archive = OpenArchive(path, 0, static_cast<std::uint32_t>(size));
    if (!archive)
        return ErrorWithoutErrno(
            "the archive is not a zip archive the installer can read (no valid end "
            "record, a multi-disk or zip64 archive)");
    std::uint32_t count = 0;
    GetArchiveInfo(archive.get(), &count, nullptr);
    if (count == 0)
        return ErrorWithoutErrno("the archive holds no entries");
    // The buffers are sized for the largest 16-bit name and extra lengths, and the extra length is
    // capped at the buffer's size before it is walked.
    std::vector<char> extra(65535);
    for (std::uint32_t i = 0; i < count; ++i) {
        EntryInfo info;
        std::vector<char> name(65536);
        if (GetEntryInfo(archive.get(), &info, name.data(), static_cast<std::uint32_t>(name.size()),
                         extra.data(), static_cast<std::uint32_t>(extra.size())) != ArcOk)
            return ErrorWithoutErrno("the archive's central directory is damaged at entry " +
                                     std::to_string(i + 1));
        std::string entryName(name.data(), info.nameLength);
        // 0xFFFFFFFF in either size field marks a value moved to a zip64 record, so such entries
        // are refused, as are entries with any zip64 extra record.
        if (info.compressedSize == 0xFFFFFFFF || info.uncompressedSize == 0xFFFFFFFF ||
            HasZip64Extra(extra.data(), std::min<std::uint32_t>(info.extraLength, 65535)))
            return ErrorWithoutErrno("zip64 archives are not supported (entry \"" + entryName +
                                     "\")");
        if (info.method != 0 && info.method != 8)
            return ErrorWithoutErrno("entry \"" + entryName + "\" uses compression method " +
                                     std::to_string(info.method) +
                                     "; only stored and deflated are supported");
        if (std::string problem = NameProblem(entryName); !problem.empty())
            return ErrorWithoutErrno("entry name \"" + entryName + "\" " + problem);
        // Opening each member checks its local header against the central directory without
        // reading its data; the member is closed right away.
        if (OpenMember(archive.get()) != ArcOk)
            return ErrorWithoutErrno("the local header of entry \"" + entryName +
                                     "\" does not match the central directory");
        CloseMember(archive.get());
        // Stepping happens only between entries, so the last entry needs no following record.
        if (i + 1 < count && GoToNextEntry(archive.get()) != ArcOk)
            return ErrorWithoutErrno("the archive's central directory is damaged after entry \"" +
                                     entryName + "\"");
    }
    return std::nullopt;
}

// A file by its device and inode: the same file under any name or link.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    // The defaulted equality compares both fields, which std::find in CollectEntries relies on.
    bool operator==(const FileIdentity&) const = default;
};

// stat follows symbolic links, so a link to the output counts as the output. The result is false
// when the path does not exist, as for an output not yet written.
bool IdentityOf(const std::string& path, FileIdentity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    out = {st.st_dev, st.st_ino};
    return true;
}

// The files and folders below root in a stable order, each folder before its
// contents; names relative to root, folders ending with "/". The files of skip
// (the installer being written and its temporary files) are left out.
InstallResult CollectEntries(const fs::path& folder, const std::string& prefix,
                             const std::vector<FileIdentity>& skip,
                             std::vector<std::pair<std::string, fs::path>>& out) {
    // directory_iterator throws on an unreadable folder, and Pack turns that into the error
    // message. The children are sorted by the bytes of their file names, so the same tree always
    // gives the same order.
    std::vector<fs::path> children;
    for (const auto& item : fs::directory_iterator(folder))
        children.push_back(item.path());
    std::sort(children.begin(), children.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    // The walk is depth first: a folder's entry is followed at once by its contents, so a folder
    // "a" holding "x" and a file "b" give "a/", "a/x", "b".
    for (const fs::path& child : children) {
        std::string name = prefix + child.filename().string();
        std::error_code ec;
        // fs::status follows links, so a link to a file is packed as the file it points to, while
        // a link to a folder is refused below.
        fs::file_status status = fs::status(child, ec);
        if (ec)
            return ErrorWithoutErrno("cannot read \"" + child.string() + "\": " + ec.message());
        if (fs::is_directory(status)) {
            if (fs::is_symlink(fs::symlink_status(child)))
                return ErrorWithoutErrno("\"" + child.string() +
                                         "\" is a symbolic link to a folder");
            out.emplace_back(name + "/", child);
            // The count is tested after each addition, so the 65536th entry stops the walk.
            if (out.size() > kMaxEntries)
                return ErrorWithoutErrno("more than 65535 entries");
            if (InstallResult failed = CollectEntries(child, name + "/", skip, out))
                return failed;
        } else if (fs::is_regular_file(status)) {
            FileIdentity identity;
            // A file whose identity cannot be read is kept.
            if (IdentityOf(child.string(), identity) &&
                std::find(skip.begin(), skip.end(), identity) != skip.end())
                continue;
            out.emplace_back(name, child);
            if (out.size() > kMaxEntries)
                return ErrorWithoutErrno("more than 65535 entries");
        } else {
            // A socket, pipe, device file or any other such entry ends the whole packing.
            return ErrorWithoutErrno("\"" + child.string() + "\" is neither a file nor a folder");
        }
    }
    return std::nullopt;
}

// The message is built before zip_discard, which frees the archive that zip_strerror's text
// belongs to and writes nothing.
InstallError ZipFailure(zip_t* archive, const std::string& what) {
    std::string message = what + ": " + zip_strerror(archive);
    zip_discard(archive);
    return ErrorWithoutErrno(message);
}

// Writes the zip archive of folder to zipPath with libzip: deflated, stable order,
// folder entries first, modes and modification times kept.
InstallResult MakeZip(const fs::path& folder, const std::string& zipPath,
                      const std::vector<FileIdentity>& skip) {
    std::vector<std::pair<std::string, fs::path>> entries;
    if (InstallResult failed = CollectEntries(folder, "", skip, entries))
        return failed;
    // An empty folder, or one that holds only skipped files, is refused.
    if (entries.empty())
        return ErrorWithoutErrno("the folder \"" + folder.string() + "\" is empty");
    for (const auto& [name, path] : entries) {
        // Names are checked before any archive is opened.
        if (name.size() > kNameRoom)
            return ErrorWithoutErrno("entry name \"" + name + "\" is longer than 259 bytes");
    }
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even though the temporary file already exists.
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return ErrorWithoutErrno("cannot create the archive \"" + zipPath + "\"");
    for (const auto& [name, path] : entries) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            return ZipFailure(archive, "cannot read \"" + path.string() + "\"");
        zip_int64_t index;
        if (name.back() == '/') {
            // The trailing "/" is cut because zip_dir_add appends one itself.
            index = zip_dir_add(archive, name.substr(0, name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
            if (source == nullptr)
                return ZipFailure(archive, "cannot read \"" + path.string() + "\"");
            index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // zip_file_add takes ownership of the source only when it succeeds, so a failed add
            // frees the source here.
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0)
            return ZipFailure(archive, "cannot add \"" + name + "\"");
        auto u = static_cast<zip_uint64_t>(index);
        // Folders keep libzip's default method; only files are deflated.
        if (name.back() != '/' && zip_set_file_compression(archive, u, ZIP_CM_DEFLATE, 0) != 0)
            return ZipFailure(archive, "cannot set the compression of \"" + name + "\"");
        // The file type bits and the nine permission bits go into the high 16 bits of the external
        // attributes, for example 0100755 for an executable regular file; setuid, setgid and
        // sticky bits are dropped.
        zip_uint32_t mode = (st.st_mode & S_IFMT) | (st.st_mode & 0777);
        if (zip_file_set_external_attributes(archive, u, 0, ZIP_OPSYS_UNIX, mode << 16) != 0 ||
            zip_file_set_mtime(archive, u, st.st_mtime, 0) != 0)
            return ZipFailure(archive, "cannot set the attributes of \"" + name + "\"");
    }
    // The files are read and compressed when zip_close writes the archive. If it fails, the
    // archive is still open, and ZipFailure discards it.
    if (zip_close(archive) != 0)
        return ZipFailure(archive, "cannot write the archive \"" + zipPath + "\"");
    return std::nullopt;
}

std::string FolderOfRunningTool() {
    std::error_code ec;
    // On Linux, /proc/self/exe names the running program; when it cannot be read, the current
    // folder is used instead.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : self.parent_path().string();
}

// Copies the file at from (size bytes) to the open stream.
InstallResult AppendFile(std::ofstream& out, const std::string& from) {
    // Copies in 1 MiB pieces, and the last read, which stops at end of file with a partial count,
    // is still written. Write failures stay in out's state for the caller to check.
    std::ifstream in(from, std::ios::binary);
    if (!in)
        return ErrorWithoutErrno("cannot read \"" + from + "\"");
    std::vector<char> buffer(1 << 20);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.write(buffer.data(), in.gcount());
    }
    return std::nullopt;
}

// A temporary file next to target, removed on destruction unless released.
class TempPath {
  public:
    TempPath() = default;
    // Creates the file.
    InstallResult Create(const std::string& target) {
        // mkstemp replaces the six X characters with a unique suffix and creates the file. Its
        // descriptor is closed at once and the file is reopened later by name. Lying next to
        // target keeps the later rename on one file system.
        std::string pattern = target + ".tmp-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        int fd = mkstemp(buf.data());
        if (fd < 0)
            return ErrorWithoutErrno("cannot create a file next to \"" + target +
                                     "\": " + std::strerror(errno));
        ::close(fd);
        path_ = buf.data();
        return std::nullopt;
    }
    // Unlinks the created path unless release ran; after a failed Create the path is empty and
    // nothing is removed.
    ~TempPath() {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    // Copying is deleted, so only one owner ever unlinks the file.
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    const std::string& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    std::string path_;
};

std::string DosDateText(std::uint32_t dosDateTime) {
    // Undoes the layout that EntryDosTime builds: date 0x5865 holds year 44 + 1980, month 3 and
    // day 5, printed as 2024-03-05, and the stored seconds are doubled.
    std::uint32_t d = dosDateTime >> 16, t = dosDateTime & 0xFFFF;
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", 1980 + (d >> 9),
                  (d >> 5) & 15, d & 31, t >> 11, (t >> 5) & 63, (t & 31) * 2);
    return text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Only newlines are replaced, so a multi-line Intro prints on its single Intro= line.
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Reads the installer's block with the installer's own code (which ends the
// process with the installer's error on a damaged file) and opens its archive.
ArchivePtr LoadInstaller(const std::string& installer) {
    // Points the installer's reading code at the given file before the block is loaded.
    SetInstallerFileOverride(installer);
    if (InstallResult failed = LoadConfigBlock())
        FatalError(*failed);
    const InstallerConfig& c = Config();
    // The archive is opened inside the installer file, at the offset and with the length that the
    // block gave.
    return OpenArchive(c.installerPath, c.archiveOffset, static_cast<std::uint32_t>(c.ZipSize));
}

InstallResult MakeInstaller(const PackOptions& options) {
    std::string ini;
    if (!ReadWholeFile(options.config, ini))
        return ErrorWithoutErrno("cannot read the configuration \"" + options.config + "\"");
    // Without --stub, a file named zipwell beside this tool is used.
    std::string stubPath = options.stub.empty() ? FolderOfRunningTool() + "/zipwell" : options.stub;
    std::string stub;
    if (!ReadWholeFile(stubPath, stub))
        return ErrorWithoutErrno("cannot read the stub \"" + stubPath + "\"");
    // The block begins where the stub ends, so the stub may be no longer than kMarkerLastOffset.
    if (stub.size() > kMarkerLastOffset)
        return ErrorWithoutErrno("the stub is " + std::to_string(stub.size()) +
                                 " bytes; the block must begin at or before offset 500000");
    // Marker bytes inside the stub at or after kMarkerFirstOffset are refused, so from that offset
    // on the block's marker is the first one in the file.
    if (std::size_t at = stub.find(kMarker, kMarkerFirstOffset); at != std::string::npos)
        return ErrorWithoutErrno("the stub holds the marker bytes at offset " + std::to_string(at));
    // Shorter stubs are padded with zero bytes so that the block never begins before
    // kMarkerFirstOffset.
    if (stub.size() < kMarkerFirstOffset)
        stub.resize(kMarkerFirstOffset, '\0');

    std::string zipPath = options.zip;
    // The temporary archive made from --dir lives until this function returns, whatever the
    // outcome, and is removed then.
    std::unique_ptr<TempPath> madeZip;
    if (!options.dir.empty()) {
        if (!fs::is_directory(options.dir))
            return ErrorWithoutErrno("\"" + options.dir + "\" is not a folder");
        madeZip = std::make_unique<TempPath>();
        if (InstallResult failed = madeZip->Create(options.output))
            return failed;
        // The output may lie inside the folder: neither the installer of an
        // earlier run nor this run's temporary files are packed.
        std::vector<FileIdentity> skip;
        // mkstemp has already created the temporary archive, so its identity can always be read;
        // the output's identity can only be read when an earlier run left one.
        for (const std::string& path : {options.output, madeZip->path()}) {
            FileIdentity identity;
            if (IdentityOf(path, identity))
                skip.push_back(identity);
        }
        if (InstallResult failed = MakeZip(options.dir, madeZip->path(), skip))
            return failed;
        zipPath = madeZip->path();
    }
    std::error_code ec;
    std::uint64_t zipSize = fs::file_size(zipPath, ec);
    if (ec)
        return ErrorWithoutErrno("cannot read the archive \"" + zipPath + "\"");
    // A given --zip and a made archive go through the same checks.
    if (InstallResult failed = CheckArchive(zipPath, zipSize))
        return failed;

    std::string block = BlockFromIni(ini, zipSize);
    // A configuration whose text holds the local header signature is refused before anything is
    // written.
    if (block.find(kLocalSignature) != std::string::npos)
        return ErrorWithoutErrno(
            "the configuration holds the bytes \"PK\\3\\4\" of a local file header");
    // The archive follows the padded stub and the block directly, so its offset is their summed
    // size.
    std::uint64_t archiveOffset = stub.size() + block.size();
    if (archiveOffset > kArchiveLastOffset)
        return ErrorWithoutErrno(
            "the configuration is too long: the archive would begin at offset " +
            std::to_string(archiveOffset) + ", after 800004");
    // The whole file, from the stub to the end of the archive, may not pass 0xFFFFFFFF bytes.
    if (archiveOffset + zipSize > 0xFFFFFFFFu)
        return ErrorWithoutErrno("the installer would be larger than 4 GiB");

    TempPath out;
    if (InstallResult failed = out.Create(options.output))
        return failed;
    {
        // The stub, the block and the archive are written in that order. Single writes are not
        // tested; the stream's state after flush covers them.
        std::ofstream file(out.path(), std::ios::binary | std::ios::trunc);
        file.write(stub.data(), static_cast<std::streamsize>(stub.size()));
        file.write(block.data(), static_cast<std::streamsize>(block.size()));
        if (InstallResult failed = AppendFile(file, zipPath))
            return failed;
        file.flush();
        if (!file)
            return ErrorWithoutErrno("cannot write \"" + options.output + "\"");
    }
    // umask can only be read by setting it, so it is set to 0 and put back at once; the installer
    // then gets the permissions a newly created executable would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(out.path().c_str(), 0777 & ~mask);
    // rename replaces any existing output in one step, so the output path never holds a
    // half-written installer.
    if (::rename(out.path().c_str(), options.output.c_str()) != 0)
        return ErrorWithoutErrno("cannot write \"" + options.output +
                                 "\": " + std::strerror(errno));
    // The temporary name is given up only after the rename, so the destructor does not unlink the
    // renamed file.
    out.release();
    return std::nullopt;
}

} // namespace

int Pack(const PackOptions& options) {
    InstallResult failed;
    // Exceptions from the standard library, such as filesystem errors or bad_alloc, become an
    // ordinary error message.
    try {
        failed = MakeInstaller(options);
    } catch (const std::exception& e) { // the standard library's own (file system, memory)
        failed = ErrorWithoutErrno(e.what());
    }
    // Success gives exit code 0; otherwise the message goes to stderr with exit code 2.
    if (!failed)
        return 0;
    std::fprintf(stderr, "zipwell-pack: %s\n", failed->text.c_str());
    return 2;
}

int ListInstaller(const std::string& installer) {
    ArchivePtr archive = LoadInstaller(installer);
    // The values come from Config(), as the installer holds them after reading the block, not from
    // the block text; AutoExtract and OpenFolder print as 1 or 0.
    const InstallerConfig& c = Config();
    std::printf("[ZW]\n");
    std::printf("ZipSize=%d\nDelete=%d\nNoGUI=%d\nDebug=%d\n", c.ZipSize, c.Delete, c.NoGUI,
                c.Debug);
    std::printf("Name=%s\nVersion=%s\nExec=%s\nComm=%s\nDefaultPath=%s\nIntro=%s\n", c.Name.c_str(),
                c.Version.c_str(), c.Exec.c_str(), c.Comm.c_str(), c.DefaultPath.c_str(),
                Escaped(c.Intro).c_str());
    std::printf("AutoExtract=%d\nOpenFolder=%d\nURL=%s\nAuthor=%s\n", c.AutoExtract ? 1 : 0,
                c.OpenFolder ? 1 : 0, c.URL.c_str(), c.Author.c_str());
    const StringList& shortcuts = ShortcutList();
    // Shortcuts are numbered by their position in ShortcutList, counting from 0.
    for (std::size_t i = 0; i < shortcuts.entries.size(); ++i)
        std::printf("Shortcut%zu=%s\n", i, shortcuts.entries[i].c_str());
    // The line starting with ";" gives where the archive lies in the file and its length.
    std::printf("; archive at offset %u, %d bytes\n", c.archiveOffset, c.ZipSize);

    std::uint32_t count = 0;
    if (GetArchiveInfo(archive.get(), &count, nullptr) != ArcOk) {
        std::fprintf(stderr, "zipwell-pack: the archive cannot be read\n");
        return 1;
    }
    // The columns are the uncompressed size right-aligned in 10, the method, the DOS time as text,
    // and the name.
    std::printf("%10s  %-8s  %-19s  %s\n", "size", "method", "modified", "name");
    for (std::uint32_t i = 0; i < count; ++i) {
        EntryInfo info;
        std::vector<char> name(65536);
        if (GetEntryInfo(archive.get(), &info, name.data(),
                         static_cast<std::uint32_t>(name.size())) != ArcOk) {
            std::fprintf(stderr, "zipwell-pack: entry %u cannot be read\n", i + 1);
            return 1;
        }
        // Methods other than 0 and 8 are shown by number.
        std::string method = info.method == 0   ? "stored"
                             : info.method == 8 ? "deflated"
                                                : "method " + std::to_string(info.method);
        std::printf("%10u  %-8s  %s  %s\n", info.uncompressedSize, method.c_str(),
                    DosDateText(info.dosDateTime).c_str(), name.data());
        // Any read failure stops the listing with exit code 1.
        if (i + 1 < count && GoToNextEntry(archive.get()) != ArcOk) {
            std::fprintf(stderr, "zipwell-pack: entry %u cannot be read\n", i + 2);
            return 1;
        }
    }
    std::printf("%u entries\n", count);
    return 0;
}

int TestInstaller(const std::string& installer) {
    ArchivePtr archive = LoadInstaller(installer);
    std::uint32_t count = 0;
    if (GetArchiveInfo(archive.get(), &count, nullptr) != ArcOk) {
        std::fprintf(stderr, "zipwell-pack: the archive cannot be read\n");
        return 1;
    }
    std::uint32_t faults = 0;
    // One 65535-byte buffer is reused for every member, since the data is read only to check it
    // and is not kept.
    std::vector<char> buffer(65535);
    std::uint32_t i = 0;
    for (; i < count; ++i) {
        EntryInfo info;
        std::vector<char> nameBuffer(65536);
        if (GetEntryInfo(archive.get(), &info, nameBuffer.data(),
                         static_cast<std::uint32_t>(nameBuffer.size())) != ArcOk) {
            std::printf("FAULT entry %u: damaged central directory record\n", i + 1);
            ++faults;
            break;
        }
        std::string name(nameBuffer.data(), info.nameLength);
        std::string problem = NameProblem(name);
        ArchiveResult result = ArcOk;
        // Folder entries, whose names are empty or end in "/" or "\", are not opened, and a name
        // with a problem is reported instead of its data being read.
        if (problem.empty() && (name.empty() || name.back() == '/' || name.back() == '\\')) {
            // a folder entry: nothing to read
        } else if (!problem.empty()) {
            problem = "name " + problem;
        } else if (OpenMember(archive.get()) != ArcOk) {
            problem = "local header does not match, or unsupported method";
        } else {
            std::int32_t n;
            // Reads until ReadMember returns 0 at the end or a negative code on damage;
            // CloseMember then gives the CRC result.
            while ((n = ReadMember(archive.get(), buffer.data(), 65535)) > 0) {
            }
            result = CloseMember(archive.get());
            if (n < 0)
                problem = "damaged data (code " + std::to_string(n) + ")";
            else if (result == ArcCrcMismatch)
                problem = "CRC-32 mismatch";
        }
        if (problem.empty()) {
            std::printf("ok     %s\n", name.c_str());
        } else {
            std::printf("FAULT  %s: %s\n", name.c_str(), problem.c_str());
            ++faults;
        }
        // A damaged record ends the test, since later entries cannot be reached, and it counts as
        // one fault.
        if (i + 1 < count && GoToNextEntry(archive.get()) != ArcOk) {
            std::printf("FAULT entry %u: damaged central directory record\n", i + 2);
            ++faults;
            break;
        }
    }
    std::printf("%u entries tested, %u faults\n", count, faults);
    // The exit code is 1 when any fault was found.
    return faults == 0 ? 0 : 1;
}
