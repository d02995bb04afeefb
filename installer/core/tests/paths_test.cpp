/*
 * Exercises the installer core's path helpers: expanding $name$ and %name% variables into Linux
 * folders, normalising separators, building lexical full paths, creating folder trees with errno
 * reporting, stripping quotes, finding parent folders, looking up fonts and checking PE headers.
 * The Paths fixture points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and TEMP into its own temporary
 * folder and clears the configured target folder, so every expected value can be written relative
 * to home.path(). Its ScopedEnvironment member puts the variables and the current folder back
 * after each test. Expand wraps ExpandPathVariables and, when that returns false, records a
 * failure naming the input.
 */
#include "installer_config.h"
#include "paths.h"
#include "scoped_environment.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Points HOME, the XDG folders and TEMP into a temporary folder.
class Paths : public ::testing::Test {
  protected:
    // Every variable points inside the fixture's folder, so expected results do not depend on the
    // machine. The tmp folder is created up front so it already exists when $temp$ and the
    // quick-launch fallback resolve to it.
    void SetUp() override {
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("TEMP", (home / "tmp").c_str(), 1);
        fs::create_directories(home / "tmp");
        // DESKTOP is removed so that %desktop% resolves through the path variable, unless a test
        // sets it again as EnvironmentVariableWinsOverPathVariable does.
        unsetenv("DESKTOP");
        // Config() is shared across tests, so targetDir is cleared to give each test the empty
        // value it has during start-up.
        Config().targetDir.clear();
    }

    // Returns whatever ExpandPathVariables wrote even when it fails, so a failure shows both the
    // input text and the comparison that follows.
    std::string Expand(const std::string& text) {
        std::string out;
        EXPECT_TRUE(ExpandPathVariables(text, out)) << text;
        return out;
    }

    TestFolder home;
    // It is declared after home so that it is destroyed first; a test that moved into home is
    // therefore moved back out before remove_all deletes the folder.
    ScopedEnvironment environment; // put back before the folder is removed
};

// The expected folder is home plus /Desktop because the fixture's config folder holds no
// user-dirs.dirs. Either delimiter, either separator and any letter case give the same result.
TEST_F(Paths, VariablesInEitherNotationAndCase) {
    std::string desktop = home.path() + "/Desktop/App.lnk";
    EXPECT_EQ(Expand("$desktop$\\App.lnk"), desktop);
    EXPECT_EQ(Expand("%desktop%/App.lnk"), desktop);
    EXPECT_EQ(Expand("%DESKTOP%\\App.lnk"), desktop);
}

// A variable in any component discards everything before it, so /data/%desktop%/x loses /data. The
// start-menu folder lies under the XDG data folder and the startup folder under the XDG config
// folder; the other two are fixed system folders.
TEST_F(Paths, VariableStartsThePathAfresh) {
    EXPECT_EQ(Expand("/data/%desktop%/x"), home.path() + "/Desktop/x");
    EXPECT_EQ(Expand("%startmenu%\\App"), home.path() + "/data/applications/App");
    EXPECT_EQ(Expand("%startup%"), home.path() + "/config/autostart");
    EXPECT_EQ(Expand("%programfiles%\\Vendor"), "/opt/Vendor");
    EXPECT_EQ(Expand("%sysdir%/x"), "/usr/bin/x");
}

// A variable must fill a whole component; text touching it on either side leaves it literal. The
// test also expects a lone $ inside a component to come out as %.
TEST_F(Paths, OnlyWholeComponentsAreVariables) {
    EXPECT_EQ(Expand("%desktop%App"), "%desktop%App");
    EXPECT_EQ(Expand("x%desktop%"), "x%desktop%");
    EXPECT_EQ(Expand("a$b"), "a%b");
}

// One trailing separator is dropped, backslashes become slashes, and empty input gives empty
// output with success.
TEST_F(Paths, TrailingSeparatorAndLeadingSeparator) {
    EXPECT_EQ(Expand("/srv/Temp/"), "/srv/Temp");
    // A drive prefix gets no special treatment: C: is kept as an ordinary component.
    EXPECT_EQ(Expand("C:\\"), "C:");
    EXPECT_EQ(Expand("\\Setup\\x"), "/Setup/x");
    EXPECT_EQ(Expand(""), "");
}

// An environment variable of the same name is checked first and matched without regard to case, so
// MIXEDCASE finds MixedCase. $temp$ takes the fixture's TEMP value.
TEST_F(Paths, EnvironmentVariableWinsOverPathVariable) {
    setenv("DESKTOP", "/elsewhere", 1);
    EXPECT_EQ(Expand("%desktop%\\App.lnk"), "/elsewhere/App.lnk");
    setenv("MixedCase", "/m", 1);
    EXPECT_EQ(Expand("%MIXEDCASE%/f"), "/m/f");
    EXPECT_EQ(Expand("$temp$"), home.path() + "/tmp");
}

// When TEMP is unset, $temp$ is taken from TMPDIR instead.
TEST_F(Paths, TempWithoutTheVariable) {
    unsetenv("TEMP");
    setenv("TMPDIR", (home / "tmp").c_str(), 1);
    EXPECT_EQ(Expand("$temp$/x"), home.path() + "/tmp/x");
}

TEST_F(Paths, TargetDirAndFoldersWithoutValue) {
    EXPECT_EQ(Expand("%targetdir%\\App.exe"), "/App.exe"); // empty during start-up
    // The trailing slash in targetDir can leave a doubled separator, which NormalizePath folds
    // before the comparison.
    Config().targetDir = "/opt/pkg/";
    std::string path = Expand("%targetdir%\\App.exe");
    NormalizePath(path);
    EXPECT_EQ(path, "/opt/pkg/App.exe");
    // No Linux folder: the path continues from the root.
    EXPECT_EQ(Expand("%sendto%\\x"), "/x");
    EXPECT_EQ(Expand("%activesync%\\x"), "/x");
    // A variable with no Linux folder and nothing after it expands to empty text.
    EXPECT_EQ(Expand("%ceappmgr%"), "");
}

// chdir changes state for the whole process. The second chdir restores it, and if an ASSERT
// returns early, the fixture's ScopedEnvironment still puts the folder back.
TEST_F(Paths, CurdirIsTheCurrentFolder) {
    std::string before = fs::current_path().string();
    ASSERT_EQ(chdir(home.path().c_str()), 0);
    EXPECT_EQ(Expand("$curdir$"), home.path());
    ASSERT_EQ(chdir(before.c_str()), 0);
}

// Until the Quick Launch folder exists under the data folder, the variable falls back to the temp
// folder. Once the folder has been created it is used directly.
TEST_F(Paths, QuickLaunchFallsBackToTemp) {
    std::string path = Expand("%quicklaunch%\\x");
    NormalizePath(path);
    EXPECT_EQ(path, home.path() + "/tmp/x");
    std::string quick = home.path() + "/data/Microsoft/Internet Explorer/Quick Launch";
    fs::create_directories(quick);
    EXPECT_EQ(Expand("%quicklaunch%\\x"), quick + "/x");
}

// A user-dirs.dirs in the config folder overrides the default Desktop. $HOME in its value is
// replaced by HOME, and an absolute value is used as written. Because the file is rewritten
// between lookups, this also shows that it is read again on each expansion.
TEST_F(Paths, DesktopFromUserDirs) {
    fs::create_directories(home / "config");
    WriteFile(home / "config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(Expand("%desktop%"), home.path() + "/Schreibtisch");
    WriteFile(home / "config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
    EXPECT_EQ(Expand("%desktop%"), "/srv/desk");
}

// An expansion has room for 259 bytes: a slash plus 258 letters fits, one letter more fails with
// ENAMETOOLONG and leaves out empty.
TEST_F(Paths, TooLongResultIsRefused) {
    std::string out = "unchanged";
    std::string long_text = "/" + std::string(258, 'a');
    EXPECT_TRUE(ExpandPathVariables(long_text, out)); // 259 fits
    EXPECT_FALSE(ExpandPathVariables(long_text + "b", out));
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(out, "");
    // A short text whose variable expands past the room.
    setenv("BIG", std::string(300, 'x').c_str(), 1);
    // The input is short, but two 300-byte values exceed the room after expansion.
    EXPECT_FALSE(ExpandPathVariables("$big$/$big$", out));
    // Many "$" signs end the replacement loop.
    EXPECT_TRUE(ExpandPathVariables(std::string(200, '$'), out));
}

// Runs of separators fold to one, except that a leading pair stays, so //server paths keep their
// prefix. Backslashes count as separators, and a single trailing separator survives.
TEST(NormalizePathTest, Cases) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a//b///c", "/a/b/c"},
        {"//server//share//x", "//server/share/x"},
        {"\\\\server\\share", "//server/share"},
        {"a\\\\b", "a/b"},
        {"/tmp/x//", "/tmp/x/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string path = c.in;
        NormalizePath(path);
        EXPECT_EQ(path, c.out) << c.in;
    }
}

// FullPath resolves . and .. as text only. A .. at the root stays at the root, a trailing slash is
// kept, and relative input is joined to the current folder. The same 259-byte limit as expansion
// applies.
TEST(FullPathTest, ResolvesLexically) {
    std::string out;
    ASSERT_TRUE(FullPath("/a/./b/../c//d/", out));
    EXPECT_EQ(out, "/a/c/d/");
    ASSERT_TRUE(FullPath("/../..", out));
    EXPECT_EQ(out, "/");
    ASSERT_TRUE(FullPath("\\x\\y", out));
    EXPECT_EQ(out, "/x/y");
    ASSERT_TRUE(FullPath("rel/f", out));
    EXPECT_EQ(out, fs::current_path().string() + "/rel/f");
    EXPECT_TRUE(FullPath("/" + std::string(258, 'a'), out));
    EXPECT_FALSE(FullPath("/" + std::string(259, 'a'), out));
    EXPECT_EQ(errno, ENAMETOOLONG);
}

// Creating a tree that already exists succeeds. A regular file in the way makes creation fail with
// errno set and leaves the file as it was. An over-long path also fails.
TEST(FolderTest, CreateFolderTree) {
    TestFolder root;
    EXPECT_TRUE(CreateFolderTree(root / "a/b/c"));
    EXPECT_TRUE(IsFolder(root / "a/b/c"));
    EXPECT_TRUE(CreateFolderTree(root / "a/b")); // nothing missing
    WriteFile(root / "file", "x");
    errno = 0;
    EXPECT_FALSE(CreateFolderTree(root / "file/sub"));
    EXPECT_NE(errno, 0);
    EXPECT_FALSE(IsFolder(root / "file"));
    EXPECT_FALSE(CreateFolderTree("/" + std::string(300, 'x')));
}

// Runs CreateFolderTree in a child process that may not write to a read-only
// folder (a root test run drops to the user nobody first) and exits with the text
// of the errno it leaves.
static void CreateBelowReadOnlyFolder(const std::string& path) {
    // A root run would pass every permission check, so the child drops to group and user 65534.
    // The group is changed first, because after setuid the process can no longer change it. Exit
    // code 3 marks a failed drop.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        _exit(3);
    errno = 0;
    bool created = CreateFolderTree(path);
    // The death test matches this single line against the expected errno text.
    std::fprintf(stderr, "%s\n", created ? "created" : std::strerror(errno));
    _exit(created ? 0 : 1);
}

TEST(FolderTest, CreateFolderTreeReportsTheFirstFailure) {
    TestFolder root;
    // 0755 lets the dropped user enter root, and 0555 then stops that user from adding entries to
    // locked.
    ASSERT_EQ(chmod(root.path().c_str(), 0755), 0); // the other user may look inside
    fs::create_directories(root / "locked");
    ASSERT_EQ(chmod((root / "locked").c_str(), 0555), 0);
    // "locked/a" is refused; "locked/a/b" then fails for want of "a".
    EXPECT_EXIT(CreateBelowReadOnlyFolder(root / "locked/a/b"), ::testing::ExitedWithCode(1),
                "^Permission denied\n$");
    EXPECT_FALSE(IsFolder(root / "locked/a"));
    // A file where a folder must go.
    WriteFile(root / "file", "x");
    errno = 0;
    EXPECT_FALSE(CreateFolderTree(root / "file/a/b"));
    // Below a regular file, creation fails with ENOTDIR.
    EXPECT_EQ(errno, ENOTDIR);
}

// PathExists takes its argument by reference and removes a surrounding pair of double quotes from
// it, as the comparison after the call shows.
TEST(FolderTest, PathExistsDropsTwoQuotes) {
    TestFolder root;
    WriteFile(root / "f.txt", "x");
    std::string quoted = "\"" + (root / "f.txt") + "\"";
    EXPECT_TRUE(PathExists(quoted));
    EXPECT_EQ(quoted, root / "f.txt");
    std::string missing = root / "none";
    EXPECT_FALSE(PathExists(missing));
}

// A name with no separator comes back whole, and a backslash counts as a separator.
TEST(FolderTest, ParentFolder) {
    EXPECT_EQ(ParentFolder("/a/b/c.txt"), "/a/b");
    EXPECT_EQ(ParentFolder("c.txt"), "c.txt");
    EXPECT_EQ(ParentFolder("a\\b"), "a");
}

// The test expects the font to be found as a file named <name>.ttf in the fonts folder under
// XDG_DATA_HOME, matched on the whole name, so Tahoma Bold does not match Tahoma.ttf.
TEST(FolderTest, IsFontInstalled) {
    TestFolder home;
    ScopedEnvironment environment;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    EXPECT_FALSE(IsFontInstalled("Tahoma"));
    fs::create_directories(home / "fonts");
    WriteFile(home / "fonts/Tahoma.ttf", "font");
    EXPECT_TRUE(IsFontInstalled("Tahoma"));
    EXPECT_FALSE(IsFontInstalled("Tahoma Bold"));
}

// An image with "MZ", the NT header offset at 0x3C, and room for the headers.
static std::string PeImage(std::uint32_t ntOffset, bool peSignature, std::size_t size) {
    // All bytes are zero apart from MZ, the offset and, when it fits inside size, the signature; a
    // signature that would run past the end is left out.
    std::string image(size, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    // The offset is stored least significant byte first, so 0x80 becomes the bytes 80 00 00 00.
    for (int i = 0; i < 4; ++i)
        image[0x3C + i] = static_cast<char>(ntOffset >> (8 * i));
    if (peSignature && ntOffset + 4 <= size)
        image.replace(ntOffset, 4, std::string("PE\0\0", 4));
    return image;
}

// Each case is written under its own name before the check, so one image cannot affect another.
// The image of 0x80 + 248 bytes is accepted and one byte less is refused.
TEST(FolderTest, IsWin32Executable) {
    TestFolder root;
    struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    } cases[] = {
        {"good.exe", PeImage(0x80, true, 0x80 + 248), true},
        {"short.exe", PeImage(0x80, true, 0x80 + 247), false},  // headers cut off
        {"dos16.exe", PeImage(0x80, false, 0x400), false},      // MZ without PE
        {"text.exe", "echo hello\r\n", false},                  // text named .exe
        {"far.exe", PeImage(0xFFFFFFF0u, false, 0x400), false}, // offset past the end
    };
    for (const Case& c : cases) {
        WriteFile(root / c.name, c.bytes);
        EXPECT_EQ(IsWin32Executable(root / c.name), c.expected) << c.name;
    }
    // A missing file and a folder are both reported as not executable.
    EXPECT_FALSE(IsWin32Executable(root / "missing.exe"));
    EXPECT_FALSE(IsWin32Executable(root.path())); // a folder
}
