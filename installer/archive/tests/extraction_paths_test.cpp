// The whole-member path (libdeflate, read ahead with or without a second thread)
// against the streaming zlib path, the reference: on a table of archives both must
// write the same bytes, times and modes, the same ExtractedList, and fail the same
// way with the same files left behind.
//
// Each run goes in a child process that ends as the installer would.
#include "exit.h"
#include "extraction.h"
#include "installer_config.h"
#include "string_list.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fixture::Build;
using fixture::Entry;

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kLimit = 70000; // the whole-member limit in these runs
constexpr std::size_t kPrefix = 20000;  // installer bytes before the archive

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder below root: name, kind, mode, time, size and bytes. A
// time from the run itself (a file left undated by a failure) reads "now".
std::string Listing(const fs::path& root, std::time_t runStart) {
    std::vector<std::string> lines;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        lstat(item.path().c_str(), &info);
        std::ostringstream line;
        line << fs::relative(item.path(), root).string() << " mode " << std::oct
             << (info.st_mode & 07777) << std::dec;
        if (S_ISREG(info.st_mode))
            line << " time "
                 << (info.st_mtime >= runStart ? std::string("now") : std::to_string(info.st_mtime))
                 << " size " << info.st_size << " bytes "
                 << std::hash<std::string>{}(ReadFile(item.path()));
        else
            line << (S_ISDIR(info.st_mode) ? " folder" : " other");
        lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

struct Outcome {
    int exitCode = -1;
    std::string errors;    // what FatalError showed
    std::string extracted; // ExtractedList, bottom first
    std::string listing;   // the extraction folder afterwards
    std::uint32_t whole = 0;
};

struct Mode {
    const char* label;
    bool wholeMembers;
    bool secondThread;
    std::size_t budget;
};

// The reference first.
const Mode kModes[] = {
    {"streaming (reference)", false, false, kReadAheadBudget},
    {"whole, one thread", true, false, kReadAheadBudget},
    {"whole, two threads", true, true, kReadAheadBudget},
    {"whole, two threads, budget of one member", true, true, kLimit},
};

class ExtractionPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zw-paths-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Extracts zip, embedded behind kPrefix bytes, in a child process.
    Outcome Extract(const std::string& zip, const Mode& mode, std::uint32_t limit) {
        fs::path installer = root / "setup.run";
        {
            std::ofstream out(installer, std::ios::binary);
            out << std::string(kPrefix, '\0') << zip;
        }
        fs::path target = root / "out";
        fs::remove_all(target);
        fs::create_directories(target);
        fs::path errors = root / "errors.txt";
        fs::path results = root / "results.txt";
        fs::remove(results);

        std::time_t runStart = std::time(nullptr);
        pid_t child = fork();
        if (child == 0) {
            int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            SetMessageBox(&MessageBoxToStderr);
            InstallerConfig& config = Config();
            config.installerPath = installer.string();
            config.archiveOffset = kPrefix;
            config.ZipSize = static_cast<std::int32_t>(zip.size());
            config.targetDir = target.string();
            ExtractedList().entries.clear();
            std::uint32_t whole = 0;
            ExtractionOptions options;
            options.wholeMembers = mode.wholeMembers;
            options.secondThread = mode.secondThread;
            options.wholeMemberLimit = limit;
            options.readAheadBudget = mode.budget;
            options.wholeMembersWritten = &whole;
            SilentProgress progress;
            if (InstallResult failed = RunExtractionWith(progress, options))
                FatalError(*failed); // what the installer shows, and exit code 1
            std::ofstream out(results, std::ios::binary);
            out << whole << "\n";
            for (const std::string& name : ExtractedList().entries)
                out << name << "\n";
            out.close();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        Outcome o;
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        o.errors = ReadFile(errors);
        std::istringstream r(ReadFile(results));
        r >> o.whole;
        r.get();
        o.extracted.assign(std::istreambuf_iterator<char>(r), std::istreambuf_iterator<char>());
        o.listing = Listing(target, runStart);
        return o;
    }

    // Runs zip in every mode; every mode must match the reference. Returns the
    // reference's outcome and the whole members written in each mode.
    Outcome ExpectSameOnEveryPath(const std::string& zip, std::vector<std::uint32_t>* whole,
                                  std::uint32_t limit = kLimit) {
        Outcome reference = Extract(zip, kModes[0], limit);
        EXPECT_EQ(reference.whole, 0u);
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(mode.label);
            Outcome o = Extract(zip, mode, limit);
            EXPECT_EQ(o.exitCode, reference.exitCode);
            EXPECT_EQ(o.errors, reference.errors);
            EXPECT_EQ(o.extracted, reference.extracted);
            EXPECT_EQ(o.listing, reference.listing);
            if (whole != nullptr)
                whole->push_back(o.whole);
        }
        return reference;
    }

    fs::path root;
};

std::string Text(std::size_t size, int seed) {
    std::string s;
    while (s.size() < size)
        s += "line " + std::to_string(seed++) + " of a compressible text\n";
    s.resize(size);
    return s;
}

Entry Unix(const std::string& name, std::uint32_t mode, std::string data, std::uint16_t method) {
    Entry e;
    e.name = name;
    e.data = std::move(data);
    e.method = method;
    e.versionMadeBy = 3 << 8 | 20;
    e.externalAttributes = mode << 16;
    return e;
}

// Every kind of member the whole-member path must handle like the reference.
std::vector<Entry> MixedEntries() {
    std::vector<Entry> e;
    e.push_back(Unix("bin/", 040755, "", 0));
    e.push_back(Unix("bin/tool", 0100750, Text(5000, 1), 8));
    e.push_back(Unix("stored.bin", 0100644, fixture::Pseudorandom(3000, 2), 0));
    e.push_back(Unix("empty-stored", 0100600, "", 0));
    e.push_back(Unix("empty-deflated", 0100600, "", 8));
    e.push_back(Unix("at-limit.txt", 0100644, Text(kLimit, 3), 8));
    e.push_back(Unix("above-limit.txt", 0100644, Text(kLimit + 1, 4), 8));
    e.push_back(Unix("stored-above-limit.bin", 0100644, fixture::Pseudorandom(kLimit + 1, 5), 0));
    Entry descriptor = Unix("descriptor.txt", 0100644, Text(9000, 6), 8);
    descriptor.flags = 8;
    descriptor.zeroLocalCrcAndSizes = true;
    e.push_back(descriptor);
    Entry dated = Unix("dated\\windows-name.txt", 0, Text(100, 7), 8);
    dated.versionMadeBy = 20;
    dated.dosDateTime = (30u << 25 | 7u << 21 | 4u << 16) | (12u << 11);
    e.push_back(dated);
    // Many small files in a few folders, for the queue and the second thread.
    for (int i = 0; i < 300; ++i)
        e.push_back(Unix("many/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".txt",
                         0100644, Text(50 + (i * 37) % 3000, i), i % 5 == 0 ? 0 : 8));
    return e;
}

std::size_t FileEntriesWithin(const std::vector<Entry>& entries, std::uint32_t limit) {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return !e.name.empty() && e.name.back() != '/' && e.data.size() <= limit;
        }));
}

TEST_F(ExtractionPaths, IntactArchivesGiveTheSameResultOnEveryPath) {
    std::vector<Entry> mixed = MixedEntries();
    std::vector<std::uint32_t> whole;
    Outcome reference = ExpectSameOnEveryPath(Build(mixed), &whole);
    EXPECT_EQ(reference.exitCode, 0) << reference.errors;
    // A member exactly at the limit is taken whole, one byte above it is not.
    const std::size_t expected = FileEntriesWithin(mixed, kLimit);
    EXPECT_EQ(expected, mixed.size() - 3); // the folder and the two above the limit
    const auto n = static_cast<std::uint32_t>(expected);
    EXPECT_EQ(whole, (std::vector<std::uint32_t>{0, n, n, n}));

    // No entries at all, and a single empty member.
    ExpectSameOnEveryPath(Build({}), nullptr);
    ExpectSameOnEveryPath(Build({Unix("only", 0100644, "", 8)}), nullptr);
}

// Members of megabytes: their buffers are mapped, and reused for the next ones.
TEST_F(ExtractionPaths, LargeMembersGiveTheSameResultOnEveryPath) {
    std::vector<Entry> entries;
    entries.push_back(Unix("a.bin", 0100644, fixture::Pseudorandom(2500000, 1), 8));
    entries.push_back(Unix("b.txt", 0100644, Text(3000000, 2), 8));
    entries.push_back(Unix("c.bin", 0100644, fixture::Pseudorandom(2200000, 3), 0));
    entries.push_back(Unix("d.txt", 0100644, Text(2100000, 4), 8));
    entries.push_back(Unix("small.txt", 0100644, Text(100, 5), 8));
    std::vector<std::uint32_t> whole;
    Outcome reference = ExpectSameOnEveryPath(Build(entries), &whole, 4u << 20);
    EXPECT_EQ(reference.exitCode, 0) << reference.errors;
    EXPECT_EQ(whole, (std::vector<std::uint32_t>{0, 5, 5, 5}));
}

// A damaged member in the middle of an archive: every path must leave the same
// files (the entries before it, and the damaged one as far as the streaming path
// writes it), the same list, and show the same error.
TEST_F(ExtractionPaths, DamagedMembersFailTheSameWayOnEveryPath) {
    const std::string body = Text(20000, 9);
    const std::string deflated = fixture::Deflate(body);
    struct Damage {
        const char* label;
        bool fails; // on the reference path; some damage it lets pass
        Entry entry;
    };
    std::vector<Damage> table;
    auto add = [&](const char* label, bool fails, auto change) {
        Entry e = Unix("damaged.txt", 0100644, body, 8);
        change(e);
        table.push_back({label, fails, e});
    };
    add("corrupt deflate data", true, [&](Entry& e) {
        std::string raw = deflated;
        for (std::size_t i = raw.size() / 2; i < raw.size() / 2 + 16; ++i)
            raw[i] = static_cast<char>(raw[i] ^ 0x5A);
        e.rawData = raw;
    });
    add("deflate data cut short", true,
        [&](Entry& e) { e.rawData = deflated.substr(0, deflated.size() / 2); });
    add("wrong CRC-32", true, [&](Entry& e) { e.crc = fixture::Crc(body) ^ 1; });
    add("size larger than the data", true, [&](Entry& e) { e.uncompressedSize = 20001; });
    add("size smaller than the data", true, [&](Entry& e) { e.uncompressedSize = 19999; });
    add("size smaller than the data, CRC of what it covers", false, [&](Entry& e) {
        e.uncompressedSize = 19999;
        e.crc = fixture::Crc(body.substr(0, 19999));
    });
    add("compressed size one byte short", false, [&](Entry& e) {
        e.compressedSize = static_cast<std::uint32_t>(deflated.size() - 1);
        e.rawData = deflated.substr(0, deflated.size() - 1);
    });
    add("compressed size larger than the data", false,
        [&](Entry& e) { e.rawData = deflated + "tail"; });
    add("stored, compressed size smaller than the size", true, [&](Entry& e) {
        e.method = 0;
        e.rawData = body.substr(0, 15000);
    });
    add("stored, wrong CRC-32", true, [&](Entry& e) {
        e.method = 0;
        e.crc = 7;
    });
    add("local header disagrees", true, [&](Entry& e) { e.localHeaderOffset = 1; });

    for (const Damage& d : table) {
        SCOPED_TRACE(d.label);
        std::vector<Entry> entries;
        entries.push_back(Unix("first.txt", 0100644, Text(3000, 1), 8));
        entries.push_back(d.entry);
        entries.push_back(Unix("after.txt", 0100644, Text(3000, 2), 8));
        Outcome reference = ExpectSameOnEveryPath(Build(entries), nullptr);
        EXPECT_EQ(reference.exitCode, d.fails ? 1 : 0);
        // Nothing after a failing entry is written.
        EXPECT_EQ(reference.listing.find("after.txt") == std::string::npos, d.fails);
    }
}

} // namespace
