// The installer stub's image, and whole silent runs of installers made here.
//
// Release builds run the real stub with the block and archive appended; debug and
// sanitizer builds run zipwell-testrun on the same bytes without a stub (their stub
// image is too large to carry a block).
#include "test_folder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns empty text when the file cannot be opened, so a missing capture file compares as empty
// output.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the low byte first, the little-endian order that zip fields use.
void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A folder member has a name ending in / and empty data.
struct Entry {
    std::string name;
    std::string data;
};

// 2021-06-15 13:45:30 as an MS-DOS date and time.
constexpr std::uint16_t kDosDate = ((2021 - 1980) << 9) | (6 << 5) | 15;
// Seconds are stored in two-second units, so 30 becomes 15; the hour occupies the bits from 11 up
// and the minutes the bits from 5 up.
constexpr std::uint16_t kDosTime = (13 << 11) | (45 << 5) | (30 / 2);

// A zip archive of stored members (folder entries end with "/").
std::string MakeZip(const std::vector<Entry>& entries) {
    // Each member is written as a local header followed by its name and bytes. A matching central
    // record is collected at the same time and appended after all members, followed by the end
    // record.
    std::string zip;
    std::string central;
    for (const Entry& e : entries) {
        std::uint32_t crc = static_cast<std::uint32_t>(crc32(
            0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        std::uint32_t offset = static_cast<std::uint32_t>(zip.size());
        Put32(zip, 0x04034B50);
        Put16(zip, 20);
        Put16(zip, 0);
        // Method 0 stores data uncompressed, which is why the compressed and uncompressed sizes
        // below are both the data length.
        Put16(zip, 0);
        Put16(zip, kDosTime);
        Put16(zip, kDosDate);
        Put32(zip, crc);
        Put32(zip, static_cast<std::uint32_t>(e.data.size()));
        Put32(zip, static_cast<std::uint32_t>(e.data.size()));
        Put16(zip, static_cast<std::uint32_t>(e.name.size()));
        Put16(zip, 0);
        zip += e.name + e.data;

        Put32(central, 0x02014B50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, kDosTime);
        Put16(central, kDosDate);
        Put32(central, crc);
        Put32(central, static_cast<std::uint32_t>(e.data.size()));
        Put32(central, static_cast<std::uint32_t>(e.data.size()));
        Put16(central, static_cast<std::uint32_t>(e.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        // The offset points back at the member's local header, so a reader that goes through the
        // central directory can find the data.
        Put32(central, offset);
        central += e.name;
    }
    std::uint32_t centralOffset = static_cast<std::uint32_t>(zip.size());
    zip += central;
    // The end record gives the entry count twice, then the directory's size and its offset, and an
    // empty comment.
    Put32(zip, 0x06054B50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<std::uint32_t>(entries.size()));
    Put16(zip, static_cast<std::uint32_t>(entries.size()));
    Put32(zip, static_cast<std::uint32_t>(central.size()));
    Put32(zip, centralOffset);
    Put16(zip, 0);
    return zip;
}

// Stub (or nothing), zero padding to 20000, the block with ZipSize, the archive.
std::string MakeInstaller(const std::string& stub, const std::string& keys,
                          const std::string& zip) {
    // The stub is padded to 20000 bytes because the search for the block starts at that offset, as
    // StubImage checks. ZipSize carries the length of the archive that follows the keys.
    std::string bytes = stub;
    if (bytes.size() < 20000)
        bytes.resize(20000, '\0');
    bytes += "[ZW]\r\nZipSize=" + std::to_string(zip.size()) + "\r\n" + keys;
    return bytes + zip;
}

struct RunResult {
    int exitCode = -1;
    std::string errorOutput;
};

class SilentRun : public ::testing::Test {
  protected:
    // tmp is where $temp$ points, and work is the installer's current folder, where files go when
    // no DefaultPath is given.
    void SetUp() override {
        fs::create_directories(home / "tmp");
        fs::create_directories(home / "work");
    }

    // Writes the installer and runs it with HOME, XDG_* and TEMP inside home.
    // asOtherUser: a root test run drops to the user nobody for the installer, so
    // that folder permissions apply.
    RunResult Run(const std::string& keys, const std::string& zip, const char* display = nullptr,
                  bool asOtherUser = false) {
        // In builds without the small stub, the file holds only padding, block and archive, and
        // the test runner is given its path. Otherwise the real stub image is prepended and the
        // file itself is executed.
        const bool viaTestRunner = !ZIPWELL_SMALL_STUB; // the stub cannot carry a block
        std::string program = home / "setup.run";
        std::string installer = viaTestRunner ? MakeInstaller("", keys, zip)
                                              : MakeInstaller(ReadFile(ZIPWELL_STUB), keys, zip);
        WriteFile(program, installer);
        // The execute bit is needed when the file itself is run.
        chmod(program.c_str(), 0755);
        std::string errors = home / "stderr.txt";

        // The environment, current folder, streams and user are all changed in the child before
        // exec, so the test process keeps its own.
        pid_t child = fork();
        if (child == 0) {
            setenv("HOME", home.path().c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
            setenv("TEMP", (home / "tmp").c_str(), 1);
            // With WAYLAND_DISPLAY gone, only DISPLAY decides whether a window system is named;
            // when one is, Qt is told to use its offscreen platform.
            unsetenv("WAYLAND_DISPLAY");
            if (display != nullptr) {
                setenv("DISPLAY", display, 1);
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
            } else {
                unsetenv("DISPLAY");
            }
            if (chdir((home / "work").c_str()) != 0)
                _exit(99);
            // stderr goes to a file that the parent reads after waitpid. Reading stdin from
            // /dev/null means it is not a terminal, which the wizard test relies on.
            if (!freopen(errors.c_str(), "w", stderr) || !freopen("/dev/null", "r", stdin))
                _exit(99);
            // Exit codes 97, 98 and 99 mark child setup failures (dropping the user, exec, and
            // chdir or redirection), so none of them is mistaken for the installer's own 0 or 1.
            if (asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(97);
            if (viaTestRunner) {
                execl(ZIPWELL_TESTRUN, ZIPWELL_TESTRUN, program.c_str(), nullptr);
            } else {
                execl(program.c_str(), program.c_str(), nullptr);
            }
            _exit(98);
        }
        int status = 0;
        waitpid(child, &status, 0);
        RunResult result;
        // A child killed by a signal reports -1, which no expectation matches.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.errorOutput = ReadFile(errors);
        return result;
    }

    TestFolder home;
};

} // namespace

// In small-stub builds the image must stay under 500000 bytes. In every build, no bytes from
// offset 20000 onward may form the block's marker, because that is where the search begins.
TEST(StubImage, SmallEnoughAndFreeOfTheMarker) {
    std::string image = ReadFile(ZIPWELL_STUB);
    ASSERT_FALSE(image.empty());
    if (ZIPWELL_SMALL_STUB) {
        EXPECT_LE(image.size(), 500000u) << "the block could not begin by offset 500000";
    }
    // Looking from offset 20000 (where the search starts) to the end.
    std::string marker = "[ZW";
    marker += ']';
    std::size_t at = image.find(marker, 20000);
    EXPECT_EQ(at, std::string::npos) << "the marker bytes appear at offset " << at;
}

// With no ExitStatus key, a finished silent run exits with 1. Folder entries come out as folders
// that hold their files, under the child's TEMP.
TEST_F(SilentRun, ExtractsTheArchiveAndExitsWithOne) {
    std::string zip = MakeZip({{"docs/", ""}, {"docs/readme.txt", "read me\n"}, {"top.bin", "x"}});
    RunResult result = Run("NoGUI=1\r\nDefaultPath=$temp$\\out\r\n", zip);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errorOutput, "");
    EXPECT_EQ(ReadFile(home / "tmp/out/docs/readme.txt"), "read me\n");
    EXPECT_EQ(ReadFile(home / "tmp/out/top.bin"), "x");

    // The modification time is the entry's MS-DOS time read as local time.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0. Setting tm_isdst to -1 lets mktime decide
    // daylight saving, matching a time read as local.
    local.tm_year = 2021 - 1900;
    local.tm_mon = 5;
    local.tm_mday = 15;
    local.tm_hour = 13;
    local.tm_min = 45;
    local.tm_sec = 30;
    local.tm_isdst = -1;
    struct stat info {};
    ASSERT_EQ(stat((home / "tmp/out/top.bin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, std::mktime(&local));
}

// With no DefaultPath, files are extracted into the child's current folder, work.
TEST_F(SilentRun, DefaultFolderIsTheCurrentFolder) {
    RunResult result = Run("NoGUI=1\r\n", MakeZip({{"here.txt", "h"}}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(ReadFile(home / "work/here.txt"), "h");
}

// A regular file where a folder must be created produces ENOTDIR's text in the error box written
// to stderr, and the exit code stays 1.
TEST_F(SilentRun, FolderThatCannotBeCreated) {
    WriteFile(home / "blocker", "a file, not a folder");
    RunResult result =
        Run("NoGUI=1\r\nDefaultPath=" + (home / "blocker/sub") + "\r\n", MakeZip({{"a.txt", "a"}}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errorOutput,
              "Zipwell Error: An error prevents this program from continuing:\n\n"
              " Couldn't create output directory. Not a directory\n");
}

TEST_F(SilentRun, FolderBelowAReadOnlyFolderSaysPermissionDenied) {
    // home must be 0755 so the dropped user can reach locked, whose 0555 mode then refuses the new
    // folder even in a root test run.
    ASSERT_EQ(chmod(home.path().c_str(), 0755), 0);
    fs::create_directories(home / "locked");
    ASSERT_EQ(chmod((home / "locked").c_str(), 0555), 0);
    RunResult result = Run("NoGUI=1\r\nDefaultPath=" + (home / "locked/app/data") + "\r\n",
                           MakeZip({{"a.txt", "a"}}), nullptr, true);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errorOutput,
              "Zipwell Error: An error prevents this program from continuing:\n\n"
              " Couldn't create output directory. Permission denied\n");
}

TEST_F(SilentRun, WizardRunWithoutDisplayOrTerminalSaysSo) {
    // Standard input is not a terminal here, and no display is named.
    RunResult result = Run("", MakeZip({{"a.txt", "a"}}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errorOutput.find("This installer needs a display or a terminal to ask its "
                                      "questions; set NoGUI=1"),
              std::string::npos)
        << result.errorOutput;
    EXPECT_FALSE(fs::exists(home / "work/a.txt"));
}

TEST_F(SilentRun, MissingBlockIsReported) {
    // The block is present, but the bytes after it are not a zip archive, and this is reported as
    // unreadable file info.
    RunResult result = Run("NoGUI=1\r\n", "no archive here");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errorOutput.find("Could not get file info. This archive is likely corrupted."),
              std::string::npos)
        << result.errorOutput;
}

TEST_F(SilentRun, ErrorBoxWithoutUsableWindowSystemFallsBackToStderr) {
    // A display is named, so the GUI module is loaded from the image; its window
    // system is offscreen, so the box is written to stderr instead.
    WriteFile(home / "blocker", "x");
    RunResult result = Run("NoGUI=1\r\nDefaultPath=" + (home / "blocker/sub") + "\r\n",
                           MakeZip({{"a.txt", "a"}}), ":77");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errorOutput.find("Zipwell Error: An error prevents this program from "
                                      "continuing:\n\n Couldn't create output directory. Not a "
                                      "directory\n"),
              std::string::npos)
        << result.errorOutput;
}

TEST_F(SilentRun, ExitStatusKeyGivesScriptsTheOutcome) {
    std::string zip = MakeZip({{"a.txt", "a"}});
    WriteFile(home / "blocker", "a file, not a folder");
    const std::string failing = "DefaultPath=" + (home / "blocker/sub") + "\r\n";
    const std::string temporary = "DefaultPath=$temp$\\out\r\n";
    // Each case writes and runs a fresh installer in the same home. Only ExitStatus=1 turns on
    // exit code 0, and only for a finished run.
    struct Case {
        std::string keys;
        int exitCode;
    } cases[] = {
        {"NoGUI=1\r\n", 1},                                         // no key: 1 on every path
        {"NoGUI=1\r\nExitStatus=1\r\n", 0},                         // finished
        {"NoGUI=1\r\nExitStatus=true\r\n", 1},                      // only "1" turns it on
        {"NoGUI=1\r\nExitStatus=1\r\n" + failing, 1},               // failed
        {"NoGUI=1\r\nExitStatus=0\r\nDelete=1\r\n" + temporary, 1}, // the clean-up ends it
        {"NoGUI=1\r\nExitStatus=1\r\nDelete=1\r\n" + temporary, 0}, // finished, cleaned up
        {"ExitStatus=1\r\n", 1},                                    // no wizard: an error
    };
    for (const Case& c : cases) {
        RunResult result = Run(c.keys, zip);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.keys << result.errorOutput;
    }
}
