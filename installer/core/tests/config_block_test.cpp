/*
 * Tests LoadConfigBlock on installer files built in a temporary folder. The tests cover where the
 * [ZW] block and the archive's first local header may lie, how keys become InstallerConfig fields
 * and shortcut entries, and which files are refused. The ConfigBlock fixture points TEMP into the
 * folder, clears the shortcut list, and loads through SetInstallerFileOverride. The death tests
 * check that a failed load ends the process with exit code 1 and the fatal text. The last tests
 * cover ComposeFatalText, the message-box hook and ExitInstaller.
 */
#include "exit.h"
#include "installer_config.h"
#include "scoped_environment.h"
#include "string_list.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The block's start marker; the tests below show that the search for it starts at byte 20000 and
// ends at 500000.
const std::string kMarker = "[ZW]";
// Built with an explicit length of 4; archiveOffset is where these four bytes are found.
const std::string kLocalHeader("PK\x03\x04", 4);

// An installer file: zero bytes up to markerAt, the block, filler up to the
// archive's first local header, then a few archive bytes.
std::string InstallerBytes(std::size_t markerAt, const std::string& keys,
                           std::size_t archiveAt = 0) {
    // Zero bytes fill the space before the marker. A nonzero archiveAt pads with blanks so the
    // header starts exactly there; it must not be below the end of the keys, or resize would cut
    // them off.
    std::string bytes(markerAt, '\0');
    bytes += kMarker + "\r\n" + keys;
    if (archiveAt != 0)
        bytes.resize(archiveAt, ' ');
    bytes += kLocalHeader + "rest of the archive";
    return bytes;
}

class ConfigBlock : public ::testing::Test {
  protected:
    void SetUp() override {
        ShortcutList().entries.clear();
        // TEMP points into the test folder, so $temp$ expands to a known path.
        setenv("TEMP", (folder / "tmp").c_str(), 1);
        std::filesystem::create_directories(folder / "tmp");
    }

    // Reads the block as the installer does: an error ends the process.
    static void LoadOrFail() {
        // LoadConfigBlock returns an empty result on success and the failure otherwise.
        if (InstallResult failed = LoadConfigBlock())
            FatalError(*failed);
    }

    void Load(const std::string& bytes) {
        WriteFile(folder / "setup.run", bytes);
        SetInstallerFileOverride(folder / "setup.run");
        LoadOrFail();
    }

    TestFolder folder;
    ScopedEnvironment environment; // put back before the folder is removed
};

} // namespace

// With no keys, every field keeps its default, and DefaultPath becomes the current folder, which
// chdir set.
TEST_F(ConfigBlock, EmptyBlockGivesDefaults) {
    ASSERT_EQ(chdir(folder.path().c_str()), 0);
    Load(InstallerBytes(20000, ""));
    const InstallerConfig& c = Config();
    EXPECT_EQ(c.Name, "Unnamed Archive");
    EXPECT_EQ(c.ZipSize, 0);
    EXPECT_EQ(c.Delete, 0);
    EXPECT_EQ(c.NoGUI, 0);
    EXPECT_EQ(c.Debug, 0);
    EXPECT_FALSE(c.AutoExtract);
    EXPECT_FALSE(c.OpenFolder);
    EXPECT_EQ(c.DefaultPath, folder.path()); // "$curdir$"
    EXPECT_EQ(c.targetDir, c.DefaultPath);
    // 20000 + 6: the four marker bytes and CR LF, followed directly by the header, because no keys
    // and archiveAt 0 add nothing.
    EXPECT_EQ(c.archiveOffset, 20000u + 6);
    EXPECT_EQ(c.installerPath, folder / "setup.run");
    EXPECT_GE(c.installerFile, 0);
    EXPECT_EQ(ShortcutList().Count(), 0u);
}

TEST_F(ConfigBlock, KeysAreRead) {
    // Inside this literal, DefaultPath holds $temp$, two backslashes, demo and one backslash. The
    // loaded value turns these into single slashes and drops the trailing one, giving TEMP/demo.
    Load(InstallerBytes(30000, "ZipSize=19\r\nDelete=3\r\nNoGUI=1\r\nDebug=2\r\nName=Demo\r\n"
                               "Version=2.0\r\nExec=%targetdir%\\setup.exe\r\nComm=-q\r\n"
                               "DefaultPath=$temp$\\\\demo\\\r\nURL=http://example.org\r\n"
                               "Author=Someone\r\nOpenFolder=1\r\n"));
    const InstallerConfig& c = Config();
    EXPECT_EQ(c.ZipSize, 19);
    EXPECT_EQ(c.Delete, 3);
    EXPECT_EQ(c.NoGUI, 1);
    EXPECT_EQ(c.Debug, 2);
    EXPECT_EQ(c.Name, "Demo");
    EXPECT_EQ(c.Version, "2.0");
    EXPECT_EQ(c.Exec, "%targetdir%\\setup.exe"); // expanded only when it is used
    EXPECT_EQ(c.Comm, "-q");
    EXPECT_EQ(c.DefaultPath, folder / "tmp/demo");
    EXPECT_EQ(c.URL, "http://example.org");
    EXPECT_EQ(c.Author, "Someone");
    EXPECT_TRUE(c.OpenFolder);
}

// Only the text 1 turns AutoExtract on, and TRUE leaves it off. With AutoExtract set, DefaultPath
// defaults to $temp$ rather than the current folder.
TEST_F(ConfigBlock, AutoExtract) {
    Load(InstallerBytes(20000, "AutoExtract=1\n"));
    EXPECT_TRUE(Config().AutoExtract);
    EXPECT_EQ(Config().DefaultPath, folder / "tmp"); // "$temp$"
    Load(InstallerBytes(20000, "AutoExtract=TRUE\n"));
    EXPECT_FALSE(Config().AutoExtract);
}

// Shortcut numbers are read from 0 upward and stop at the first missing one, so Shortcut2 is never
// read.
TEST_F(ConfigBlock, ShortcutsStopAtTheFirstGap) {
    Load(InstallerBytes(20000, "Shortcut0=a|b|\nShortcut2=c|d|\n"));
    ASSERT_EQ(ShortcutList().Count(), 1u);
    EXPECT_EQ(ShortcutList().Top(), "a|b|");
}

// The 300-character entry is longer than the list's room of 255. It is skipped without ending the
// numbering, and the highest number ends up on top.
TEST_F(ConfigBlock, ShortcutsHighestOnTopAndOverlongLeftOut) {
    Load(InstallerBytes(20000, "Shortcut0=a|b|\nShortcut1=" + std::string(300, 'x') +
                                   "|y|\nShortcut2=c|d|\n"));
    ASSERT_EQ(ShortcutList().Count(), 2u);
    EXPECT_EQ(ShortcutList().Top(), "c|d|");
    ShortcutList().Pop();
    EXPECT_EQ(ShortcutList().Top(), "a|b|");
}

// Several thousand entries filling about 700000 bytes of keys must all be kept, with the last one
// on top.
TEST_F(ConfigBlock, LargestBlockFullOfShortcutsIsReadInOnePass) {
    std::string keys;
    int count = 0;
    while (keys.size() < 700000)
        keys += "Shortcut" + std::to_string(count++) + "=a|b|\n";
    Load(InstallerBytes(20000, keys));
    EXPECT_EQ(ShortcutList().Count(), static_cast<std::size_t>(count));
    EXPECT_EQ(ShortcutList().Top(), "a|b|");
}

TEST_F(ConfigBlock, IntroLineBreaks) {
    // A backslash-n becomes a blank and then a line feed. Backslash-N stays as it is, and a lone
    // backslash at the end is kept.
    Load(InstallerBytes(20000, "Intro=one\\ntwo\\Nthree\\n\n"));
    EXPECT_EQ(Config().Intro, "one \ntwo\\Nthree \n");
    Load(InstallerBytes(20000, "Intro=ends with \\\n"));
    EXPECT_EQ(Config().Intro, "ends with \\");
}

// 500000 is the last offset where the marker is found; 500001 fails in the death tests below.
TEST_F(ConfigBlock, MarkerAtTheLastOffsetIsFound) {
    Load(InstallerBytes(500000, "Name=Last\n"));
    EXPECT_EQ(Config().Name, "Last");
}

TEST_F(ConfigBlock, FirstMarkerWinsAndEarlyMarkerIsIgnored) {
    // A marker inside the first 20000 bytes is never seen.
    std::string bytes = InstallerBytes(20000, "Name=Real\n");
    // The earlier marker at offset 100 lies before the search start, so the block at 20000 is the
    // one read.
    bytes.replace(100, 4, kMarker + "\nName=Early\n");
    Load(bytes);
    EXPECT_EQ(Config().Name, "Real");
}

// The archive signature may start as late as 800004; 800005 fails in the death tests below.
TEST_F(ConfigBlock, SignatureAtTheLastOffsetIsFound) {
    Load(InstallerBytes(20000, "Name=Far\n", 800004));
    EXPECT_EQ(Config().archiveOffset, 800004u);
    EXPECT_EQ(Config().Name, "Far");
}

TEST_F(ConfigBlock, SignatureRightAfterTheMarker) {
    // The archive may begin 4 bytes after the marker's start (an empty block).
    std::string bytes(20000, '\0');
    bytes += kMarker + kLocalHeader;
    Load(bytes);
    EXPECT_EQ(Config().archiveOffset, 20004u);
}

// The offsets lie just around the piece boundary at 20000 + 65536, so the four header bytes fall
// across or right next to it.
TEST_F(ConfigBlock, SignatureSplitAcrossReadPiecesIsFound) {
    // The first local header straddles the 64 KiB pieces of the search.
    for (std::size_t at : {20000u + 65536 - 2, 20000u + 65536 - 1, 20000u + 65536 + 1}) {
        Load(InstallerBytes(20000, "", at));
        EXPECT_EQ(Config().archiveOffset, at);
    }
}

using ConfigBlockDeath = ConfigBlock;
// A regex, hence the escaped dots. An errno of 0 leaves the trailing blank after the detail.
const char* kCorrupt = "Zipwell Error: An error prevents this program from continuing:\n\n "
                       "Could not get file info\\. This archive is likely corrupted\\. \n";

TEST_F(ConfigBlockDeath, MarkerOneByteTooLate) {
    EXPECT_EXIT(Load(InstallerBytes(500001, "")), ::testing::ExitedWithCode(1), kCorrupt);
}

TEST_F(ConfigBlockDeath, MarkerOnlyBeforeTheSearchStart) {
    std::string bytes(19990, '\0');
    bytes += kMarker + "\n" + kLocalHeader + std::string(30000, '\0');
    EXPECT_EXIT(Load(bytes), ::testing::ExitedWithCode(1), kCorrupt);
}

TEST_F(ConfigBlockDeath, SignatureOneByteTooLate) {
    EXPECT_EXIT(Load(InstallerBytes(20000, "", 800005)), ::testing::ExitedWithCode(1), kCorrupt);
}

// An empty file, a file cut inside the marker, and a file cut inside the archive signature all
// give the corrupt-archive text.
TEST_F(ConfigBlockDeath, TruncatedFiles) {
    EXPECT_EXIT(Load(""), ::testing::ExitedWithCode(1), kCorrupt);
    EXPECT_EXIT(Load(std::string(20002, '\0') + "[Z"), ::testing::ExitedWithCode(1), kCorrupt);
    std::string noArchive(20000, '\0');
    noArchive += kMarker + "\nName=x\nPK\x03";
    EXPECT_EXIT(Load(noArchive), ::testing::ExitedWithCode(1), kCorrupt);
}

TEST_F(ConfigBlockDeath, UnreadableInstallerFile) {
    SetInstallerFileOverride(folder / "missing");
    EXPECT_EXIT(LoadOrFail(), ::testing::ExitedWithCode(1),
                "Could not read the source SFX\\. No such file or directory");
    // Opening a folder works, but reading it fails with EISDIR, whose text follows the message.
    SetInstallerFileOverride(folder.path()); // a folder: reads fail
    EXPECT_EXIT(LoadOrFail(), ::testing::ExitedWithCode(1),
                "Could not read the source SFX\\. Is a directory");
}

TEST_F(ConfigBlock, FailuresAreReturnedWithTheirErrno) {
    SetInstallerFileOverride(folder / "missing");
    InstallResult failed = LoadConfigBlock();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, "Could not read the source SFX.");
    EXPECT_EQ(failed->error, ENOENT);
    WriteFile(folder / "setup.run", std::string(30000, '\0'));
    SetInstallerFileOverride(folder / "setup.run");
    // A missing marker is no system error, so the stale errno must not be reported, and error
    // stays 0.
    errno = EIO; // left over from elsewhere: not the cause
    failed = LoadConfigBlock();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, "Could not get file info. This archive is likely corrupted.");
    EXPECT_EQ(failed->error, 0);
}

// A 260-character DefaultPath and a 255-character Exec are refused. So is a short DefaultPath
// whose $big$ expands to 250 characters, making 272 in all, which shows the check is also made on
// the expanded extraction folder.
TEST_F(ConfigBlockDeath, OverlongPathsAreRefused) {
    EXPECT_EXIT(Load(InstallerBytes(20000, "DefaultPath=/" + std::string(259, 'd') + "\n")),
                ::testing::ExitedWithCode(1), "DefaultPath is too long\\. File name too long");
    EXPECT_EXIT(Load(InstallerBytes(20000, "Exec=/" + std::string(254, 'e') + "\n")),
                ::testing::ExitedWithCode(1), "Exec is too long");
    setenv("BIG", std::string(250, 'b').c_str(), 1);
    EXPECT_EXIT(Load(InstallerBytes(20000, "DefaultPath=/$big$/" + std::string(20, 'x') + "\n")),
                ::testing::ExitedWithCode(1), "The extraction folder's path is too long\\.");
}

// The detail follows a fixed lead-in and a blank, then the errno text if there is one. The whole
// text is cut to 1023 characters.
TEST(FatalText, Composition) {
    EXPECT_EQ(ComposeFatalText("Oops.", 0),
              "An error prevents this program from continuing:\n\n Oops. ");
    EXPECT_EQ(
        ComposeFatalText("Oops.", ENOENT),
        "An error prevents this program from continuing:\n\n Oops. No such file or directory");
    EXPECT_EQ(ComposeFatalText(std::string(5000, 'x'), 0).size(), 1023u);
}

namespace {
std::string captured;
// Writes what it received to stderr, because the death test can match only output; the child's
// variables are lost when it exits.
void Capture(std::string_view caption, std::string_view text, MessageIcon icon) {
    captured = std::string(caption) + "|" + std::string(text) + "|" +
               (icon == MessageIcon::Error ? "error" : "other");
    std::fputs(captured.c_str(), stderr);
}
} // namespace

TEST(FatalText, GoesThroughTheMessageBoxSeamAndExitsWithOne) {
    EXPECT_EXIT(
        {
            SetMessageBox(&Capture);
            errno = 0;
            FatalError("Couldn't create output directory.");
        },
        ::testing::ExitedWithCode(1),
        "^Zipwell Error\\|An error prevents this program from continuing:\n\n Couldn't create "
        "output directory\\. \\|error$");
}

TEST(FatalText, ExitInstallerClosesTheFileAndExitsWithOne) {
    // Expects exit code 1 and no required output.
    EXPECT_EXIT(ExitInstaller(), ::testing::ExitedWithCode(1), "");
}
