// The pieces of the finishing actions: argument splitting, program kinds,
// shortcut entries and their desktop-entry text and file.
#include "command_line.h"
#include "desktop_entry.h"
#include "finishing_actions.h"
#include "program_kind.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// Splitting follows shell quoting but expands nothing. $, *, backticks and operators stay literal
// words, quotes join with the text next to them, and an empty quoted pair still gives an empty
// argument.
TEST(SplitArguments, ShellQuotingWithoutAShell) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  trail  ", {"lead", "trail"}},
        {"\"two words\" 'single quoted'", {"two words", "single quoted"}},
        {"\"\" ''", {"", ""}},
        {"a\"b c\"d", {"ab cd"}},
        {"'it''s'", {"its"}},
        {"\"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"\"back\\\\slash\" \"keep \\n\"", {"back\\slash", "keep \\n"}},
        {"'no \\ escapes \"here\"'", {"no \\ escapes \"here\""}},
        {"escaped\\ blank \\'q\\'", {"escaped blank", "'q'"}},
        {"$HOME *.txt $(rm -rf /) `id` ; | > <",
         {"$HOME", "*.txt", "$(rm", "-rf", "/)", "`id`", ";", "|", ">", "<"}},
        {"\"$HOME\"", {"$HOME"}},
        {"Setup.ini /q", {"Setup.ini", "/q"}},
    };
    for (const Case& c : cases) {
        // out starts non-empty to show that a successful split replaces its contents instead of
        // appending to them.
        std::vector<std::string> out{"left over"};
        EXPECT_TRUE(SplitArguments(c.text, out)) << c.text;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

// An unclosed quote, a trailing backslash, or a closing quote that is escaped makes the split
// fail, and out keeps what it held before.
TEST(SplitArguments, RefusesUnfinishedText) {
    for (const char* text : {"\"open", "a 'open", "ends in \\", "\"escaped close\\\""}) {
        std::vector<std::string> out{"kept"};
        EXPECT_FALSE(SplitArguments(text, out)) << text;
        EXPECT_EQ(out, std::vector<std::string>{"kept"}) << text;
    }
}

// Only the last three characters count. That is why .html is a document through tml, .docx is
// none, a bare exe is a program, and two characters are never enough.
TEST(ProgramKind, ByTheLastThreeCharacters) {
    struct Case {
        const char* path;
        ProgramKind kind;
    } cases[] = {
        {"/x/setup.exe", ProgramKind::Program},
        {"/x/SETUP.EXE", ProgramKind::Program},
        {"/x/run.com", ProgramKind::Program},
        {"/x/run.Bat", ProgramKind::Program},
        {"/x/a.doc", ProgramKind::Document},
        {"/x/a.xls", ProgramKind::Document},
        {"/x/a.prc", ProgramKind::Document},
        {"/x/a.PDF", ProgramKind::Document},
        {"/x/a.ppt", ProgramKind::Document},
        {"/x/a.txt", ProgramKind::Document},
        {"/x/a.htm", ProgramKind::Document},
        {"/x/a.html", ProgramKind::Document},
        {"/x/a.xml", ProgramKind::Document},
        {"/x/a.mp3", ProgramKind::Document},
        {"/x/a.chm", ProgramKind::Document},
        {"/x/a.zip", ProgramKind::None},
        {"/x/a.sh", ProgramKind::None},
        {"/x/setup", ProgramKind::None},
        {"exe", ProgramKind::Program},
        {"xe", ProgramKind::None},
        {"", ProgramKind::None},
        {"/x/a.docx", ProgramKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramKindByName(c.path), c.kind) << c.path;
}

// Files that get no kind from their name are programs when they are executable regular files.
// IsNativeProgram instead looks at the first bytes, an ELF start or #!, whatever the name:
// tool.bat and notes.txt with #! are native, while a plain script, setup.exe and an empty file are
// not.
TEST(ProgramKind, ExecutableFilesWithoutAnEndingAreProgramsAndNativeOnesAreRecognised) {
    TestFolder folder;
    struct File {
        const char* name;
        const char* bytes;
        mode_t mode;
        ProgramKind kind;
        bool native;
    } files[] = {
        {"script", "#!/bin/sh\necho\n", 0755, ProgramKind::Program, true},
        {"elf",
         "\x7f"
         "ELF\x02\x01\x01",
         0700, ProgramKind::Program, true},
        {"plain", "echo no interpreter line\n", 0755, ProgramKind::Program, false},
        {"not-executable", "#!/bin/sh\n", 0644, ProgramKind::None, false},
        {"setup.exe", "MZ windows program", 0755, ProgramKind::Program, false},
        {"tool.bat", "#!/bin/sh\n", 0755, ProgramKind::Program, true},
        // The document list comes before the file's mode.
        {"notes.txt", "#!/bin/sh\n", 0755, ProgramKind::Document, true},
        {"empty", "", 0755, ProgramKind::Program, false},
    };
    for (const File& f : files) {
        std::string path = folder / f.name;
        WriteFile(path, f.bytes);
        chmod(path.c_str(), f.mode);
        EXPECT_EQ(ClassifyProgram(path), f.kind) << f.name;
        EXPECT_EQ(IsNativeProgram(path), f.native) << f.name;
    }
    // The folder has the execute bit, yet it is still none, because only regular files count.
    std::filesystem::create_directory(folder / "folder");
    chmod((folder / "folder").c_str(), 0755);
    EXPECT_EQ(ClassifyProgram(folder / "folder"), ProgramKind::None);
    EXPECT_FALSE(IsNativeProgram(folder / "folder"));
    // A missing file with no kind by name is none, but missing.exe is a program by its name alone;
    // IsNativeProgram is still false, since no such file exists.
    EXPECT_EQ(ClassifyProgram(folder / "missing"), ProgramKind::None);
    EXPECT_EQ(ClassifyProgram(folder / "missing.exe"), ProgramKind::Program);
    EXPECT_FALSE(IsNativeProgram(folder / "missing.exe"));
}

// An entry is link|target|, with both fields closed by |, and anything after the second | is
// ignored. On failure, the fields hold what was read before the failure: an empty link fails even
// after its target has been read.
TEST(Shortcut, FieldsMustBothBeClosed) {
    struct Case {
        const char* entry;
        bool ok;
        const char* link;
        const char* target;
    } cases[] = {
        {"$desktop$\\App.lnk|%targetdir%\\app|", true, "$desktop$\\App.lnk", "%targetdir%\\app"},
        {"link|target|extra|", true, "link", "target"},
        {"link|target", false, "link", ""},
        {"link", false, "", ""},
        {"|target|", false, "", "target"},
        {"link||", false, "link", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string link, target;
        EXPECT_EQ(ShortcutFields(c.entry, link, target), c.ok) << c.entry;
        EXPECT_EQ(link, c.link) << c.entry;
        EXPECT_EQ(target, c.target) << c.entry;
    }
}

// .lnk in any letter case becomes .desktop, and other endings stay. The name is the file name
// without its last ending, so a dot in a folder name is not taken as one, and a file name that
// starts with a dot keeps it.
TEST(DesktopEntry, LnkBecomesDesktopAndNamesLoseTheirEnding) {
    struct Case {
        const char* link;
        const char* path;
        const char* name;
    } cases[] = {
        {"/d/App.lnk", "/d/App.desktop", "App"},
        {"/d/App.LNK", "/d/App.desktop", "App"},
        {"/d/My App.Lnk", "/d/My App.desktop", "My App"},
        {"/d/App.desktop", "/d/App.desktop", "App"},
        {"/d/App", "/d/App", "App"},
        {"/d/App.lnk.txt", "/d/App.lnk.txt", "App.lnk"},
        {"/d.x/.lnk", "/d.x/.desktop", ".desktop"},
        {"/d/lnk", "/d/lnk", "lnk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopEntryPath(c.link), c.path) << c.link;
        EXPECT_EQ(DesktopEntryName(DesktopEntryPath(c.link)), c.name) << c.link;
    }
}

TEST(DesktopEntry, QuotingAndEscaping) {
    // Every argument is put in double quotes, even one without blanks.
    EXPECT_EQ(QuoteExecArgument("/opt/app/run"), "\"/opt/app/run\"");
    EXPECT_EQ(QuoteExecArgument("/opt/my app/run"), "\"/opt/my app/run\"");
    // '"', '`', '$' and '\' take a backslash inside the quotes, and that backslash
    // is escaped again for the file; '%' is doubled.
    EXPECT_EQ(QuoteExecArgument("/a\"b`c$d"), "\"/a\\\\\"b\\\\`c\\\\$d\"");
    EXPECT_EQ(QuoteExecArgument("/back\\slash"), "\"/back\\\\\\\\slash\"");
    EXPECT_EQ(QuoteExecArgument("/100%/x"), "\"/100%%/x\"");
    // A line feed becomes the two characters backslash and n.
    EXPECT_EQ(QuoteExecArgument("/a\nb"), "\"/a\\nb\"");

    // Only a leading blank becomes \s; inner blanks stay, while tab, CR, LF and backslash each
    // take their backslash escape.
    EXPECT_EQ(EscapeDesktopValue(" lead and\ttab\\"), "\\slead and\\ttab\\\\");
    EXPECT_EQ(EscapeDesktopValue("line\r\nbreak"), "line\\r\\nbreak");

    // Blanks, # and each UTF-8 byte of a non-ASCII letter are percent-encoded in uppercase hex;
    // slashes stay.
    EXPECT_EQ(FileUrl("/home/u/My Docs/r\xc3\xa9sum\xc3\xa9#1.txt"),
              "file:///home/u/My%20Docs/r%C3%A9sum%C3%A9%231.txt");
}

// A program gives Type=Application with Exec and Path, the working folder. A document gives
// Type=Link with a file URL, and Icon is added only when one is passed.
TEST(DesktopEntry, ApplicationOrLink) {
    EXPECT_EQ(DesktopEntryText("Tool", "/opt/app/bin/tool", "/opt/app/bin", true),
              "[Desktop Entry]\nType=Application\nName=Tool\n"
              "Exec=\"/opt/app/bin/tool\"\nPath=/opt/app/bin\n");
    EXPECT_EQ(DesktopEntryText("Read me", "/opt/app/read me.txt", "/opt/app", false),
              "[Desktop Entry]\nType=Link\nName=Read me\n"
              "URL=file:///opt/app/read%20me.txt\n");
    EXPECT_EQ(DesktopEntryText("Tool", "/opt/app/tool", "/opt/app", true, "/opt/app/tool.png"),
              "[Desktop Entry]\nType=Application\nName=Tool\n"
              "Exec=\"/opt/app/tool\"\nPath=/opt/app\nIcon=/opt/app/tool.png\n");
}

// The icon is target.png, else target.svg, beside the target; only regular files count, so a
// folder named tool.png is passed over, and no icon gives an empty string.
TEST(DesktopEntry, IconBesideTheTarget) {
    TestFolder folder;
    WriteFile(folder / "tool", "#!/bin/sh\n");
    EXPECT_EQ(LauncherIcon(folder / "tool"), "");
    std::filesystem::create_directory(folder / "tool.png"); // a folder is no icon
    WriteFile(folder / "tool.svg", "<svg/>");
    EXPECT_EQ(LauncherIcon(folder / "tool"), folder / "tool.svg");
    std::filesystem::remove(folder / "tool.png");
    WriteFile(folder / "tool.png", "png");
    EXPECT_EQ(LauncherIcon(folder / "tool"), folder / "tool.png");
}

TEST(DesktopEntry, WrittenAtomicallyWithMode0755AndNeverThroughALink) {
    TestFolder folder;
    std::string path = folder / "App.desktop";
    // Writing twice replaces the content, and the file ends up with mode 0755.
    ASSERT_TRUE(WriteFileAtomically(path, "first\n"));
    ASSERT_TRUE(WriteFileAtomically(path, "second\n"));
    EXPECT_EQ(ReadFile(path), "second\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    // A link where the entry goes is replaced; what it points to stays as it was.
    std::string victim = folder / "victim";
    WriteFile(victim, "precious\n");
    std::string linked = folder / "Linked.desktop";
    ASSERT_EQ(symlink(victim.c_str(), linked.c_str()), 0);
    // A link at the entry's path is replaced by a regular file, and the file it pointed to keeps
    // its content.
    ASSERT_TRUE(WriteFileAtomically(linked, "entry\n"));
    EXPECT_EQ(ReadFile(victim), "precious\n");
    ASSERT_EQ(lstat(linked.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));

    // Failures leave nothing behind: a missing folder, a folder in the way.
    EXPECT_FALSE(WriteFileAtomically(folder / "missing/App.desktop", "x"));
    std::filesystem::create_directory(folder / "Busy.desktop");
    EXPECT_FALSE(WriteFileAtomically(folder / "Busy.desktop", "x"));
    // Only the four names remain, so the failed writes left no temporary files in the folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"App.desktop", "Busy.desktop", "Linked.desktop",
                                               "victim"}));
}
