// The clean-up's removals, texts and progress, without ending the process.
#include "cleanup.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records every call as one line.
class RecordingWindow final : public InstallWindow {
  public:
    // Each overridden call appends one line here in order, so a test can compare the whole
    // sequence of window calls.
    std::vector<std::string> calls;
    void HideFrame() override { calls.push_back("hide"); }
    void ShowFrame() override { calls.push_back("show"); }
    void SetHeader(const std::string& title, const std::string& subtitle) override {
        calls.push_back("header " + title + " / " + subtitle);
    }
    void SetDescription(const std::string& text) override { calls.push_back("text " + text); }
    void SetStatus(const std::string& text) override { calls.push_back("status " + text); }
    void SetProgressRange(std::uint32_t total) override {
        calls.push_back("range " + std::to_string(total));
    }
    void SetProgressPosition(std::uint32_t done) override {
        calls.push_back("pos " + std::to_string(done));
    }
    void Pause(int milliseconds) override {
        calls.push_back("pause " + std::to_string(milliseconds));
    }
};

// Uses room 259, as ExtractedList does, and pushes the names in order so the last one ends up on
// top; a name longer than the room would be dropped without notice.
StringList ListOf(const std::vector<std::string>& names) {
    StringList list;
    list.room = 259;
    for (const std::string& name : names)
        list.Push(name);
    return list;
}

} // namespace

// Entries go from the top down, so the files inside docs/ are removed before the folder entry. The
// window gets one status and one position per entry, rising from 1 to 3 against range 3, between
// two 500 ms pauses.
TEST(CleanUp, RemovesInReverseOrderWithItsTextsAndProgress) {
    TestFolder home;
    std::string target = home / "out/";
    fs::create_directories(target + "docs");
    WriteFile(target + "docs/a.txt", "a");
    WriteFile(target + "top.txt", "t");
    StringList list = ListOf({"docs/", "docs/a.txt", "top.txt"});

    RecordingWindow window;
    RemoveExtractedFiles(window, target, list);

    EXPECT_EQ(list.Count(), 0u);
    // The target folder has no entry of its own, yet it is removed once it is empty.
    EXPECT_FALSE(fs::exists(home / "out"));
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "show",
                                "header File Cleanup / Removing temp files",
                                "status Cleaning up ...",
                                "range 3",
                                "text The extracted files are being removed.",
                                "pause 500",
                                "status Deleting top.txt ...",
                                "pos 1",
                                "status Deleting docs/a.txt ...",
                                "pos 2",
                                "status Deleting docs/ ...",
                                "pos 3",
                                "pause 500",
                            }));
}

// Only paths that are entries are removed. Folders without an entry stay, a folder entry whose
// folder still holds files stays, and a missing entry still counts toward the progress.
TEST(CleanUp, KeepsWhatTheArchiveDidNotWrite) {
    TestFolder home;
    std::string target = home / "out/";
    fs::create_directories(target + "a/b");
    fs::create_directories(target + "kept");
    WriteFile(target + "a/b/c.txt", "c");            // folders without their own entry
    WriteFile(target + "already-there.txt", "mine"); // not from the archive
    WriteFile(target + "kept/mine.txt", "mine");     // a folder entry whose folder is not empty
    StringList list = ListOf({"kept/", "a/b/c.txt", "missing.txt"});

    RecordingWindow window;
    RemoveExtractedFiles(window, target, list);

    EXPECT_FALSE(fs::exists(target + "a/b/c.txt"));
    EXPECT_TRUE(fs::is_directory(target + "a/b"));
    EXPECT_TRUE(fs::exists(target + "already-there.txt"));
    EXPECT_TRUE(fs::exists(target + "kept/mine.txt"));
    // The second-last call is the final position, 3 of 3, because the closing pause comes last.
    EXPECT_EQ(window.calls.at(window.calls.size() - 2), "pos 3");
}

// Links standing where entries were written must be removed as links and never followed.
TEST(CleanUp, NeverFollowsALinkBelowTheFolder) {
    TestFolder home;
    std::string target = home / "out/";
    std::string outside = home / "outside/";
    fs::create_directories(target);
    fs::create_directories(outside + "sub");
    for (const char* name : {"a.txt", "sub/b.txt", "file.txt"})
        WriteFile(outside + name, "outside");
    // "docs" was a folder of the archive; someone put links in the places of
    // entries.
    ASSERT_EQ(symlink(outside.c_str(), (target + "docs").c_str()), 0);
    ASSERT_EQ(symlink((outside + "file.txt").c_str(), (target + "file.txt").c_str()), 0);
    ASSERT_EQ(symlink((outside + "sub").c_str(), (target + "sub").c_str()), 0);
    // The backslash and .. entries check that no entry reaches outside the target, neither through
    // the docs link nor past the folder.
    StringList list = ListOf({"docs/", "docs/a.txt", "docs\\sub/b.txt", "file.txt", "sub/",
                              "../outside/a.txt", "docs/../file.txt"});

    RecordingWindow window;
    RemoveExtractedFiles(window, target, list);

    for (const char* name : {"a.txt", "sub/b.txt", "file.txt"})
        EXPECT_TRUE(fs::exists(outside + name)) << name;
    EXPECT_TRUE(fs::is_directory(outside + "sub"));
    // The links themselves were in the places of entries: removed as links.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + "docs")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + "file.txt")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + "sub")));
    EXPECT_FALSE(fs::exists(home / "out"));
}

// With nothing to remove, the fourth call sets range 0, and the empty target folder is still
// removed.
TEST(CleanUp, AnEmptyListRemovesTheEmptyFolder) {
    TestFolder home;
    std::string target = home / "out/";
    fs::create_directories(target);
    StringList list = ListOf({});
    RecordingWindow window;
    RemoveExtractedFiles(window, target, list);
    EXPECT_FALSE(fs::exists(home / "out"));
    EXPECT_EQ(window.calls.at(3), "range 0");
    EXPECT_EQ(window.calls.back(), "pause 500");
}

// Totals up to 65535 pass through unchanged. Above that, done is scaled to done * 65535 / total,
// rounded down: 100000 of 200000 gives 32767.5, which becomes 32767.
TEST(CleanUp, ProgressBarScalesAbove65535) {
    EXPECT_EQ(ProgressBarValue(0, 0), 0u);
    EXPECT_EQ(ProgressBarValue(7, 65535), 7u);
    EXPECT_EQ(ProgressBarValue(65535, 65535), 65535u);
    EXPECT_EQ(ProgressBarValue(200000, 200000), 65535u);
    EXPECT_EQ(ProgressBarValue(100000, 200000), 32767u);
    EXPECT_EQ(ProgressBarValue(0, 200000), 0u);
}
