/*
 * Checks the settings store's load and save functions against real files: a missing file leaves
 * the defaults, a save and load round trip keeps all three values and the installer's folder, and
 * a folder-only write leaves the other values in place. Loading reads OffSet, Team and Index in
 * that order and stops at the first one that is absent or unreadable. The numeric cases show
 * values read the C way, saturated at int's limits and not range-checked. Most tests build a fresh
 * TempInstall, so each has its own settings file.
 */
#include <gtest/gtest.h>

#include "settings_store.h"
#include "test_support.h"

namespace {

// No test file writes these values, so a field still holding 99, 98 or 97 after a load was not
// taken from the file.
AppSettings Marked() {
    AppSettings s;
    s.OffSet = 99;
    s.Team = 98;
    s.Index = 97;
    return s;
}

} // namespace

TEST(Settings, MissingFileKeepsDefaults) {
    QTemporaryDir dir;
    AppSettings settings;
    // The path lies in an empty temporary folder, so the file never exists; the load fails and the
    // defaults 0, 0 and 11 stay as they were.
    EXPECT_FALSE(LoadSettings(dir.path() + QStringLiteral("/none.conf"), settings));
    EXPECT_EQ(settings.OffSet, 0);
    EXPECT_EQ(settings.Team, 0);
    EXPECT_EQ(settings.Index, 11);
}

TEST(Settings, RoundTripStoresOffSetAsText) {
    TempInstall install;
    AppSettings saved;
    saved.OffSet = -3;
    saved.Team = 5;
    saved.Index = 4;
    ASSERT_TRUE(SaveSettings(install.settingsFile, saved));

    AppSettings loaded;
    ASSERT_TRUE(LoadSettings(install.settingsFile, loaded));
    EXPECT_EQ(loaded.OffSet, -3);
    EXPECT_EQ(loaded.Team, 5);
    EXPECT_EQ(loaded.Index, 4);

    const QString text = install.SettingsText();
    // OffSet must be stored as readable text, so -3 appears literally as "OffSet=-3"; the whole
    // file is printed when this fails.
    EXPECT_TRUE(text.contains(QStringLiteral("OffSet=-3\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Index=4\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Team=5\n")));
    // Saving keeps the installer's value.
    EXPECT_TRUE(text.contains(QStringLiteral("Install=") + install.folder));
}

// Reads stop at the first value that is missing or unreadable; what was read
// before stays, the rest keeps its earlier value.
TEST(Settings, PartialReads) {
    struct Case {
        const char* body;
        bool result;
        int offSet, team, index;
    };
    // Example: "OffSet=-3\nTeam=x" takes -3 and then fails at Team, so Team and Index keep 98 and
    // 97; "OffSet=2x" reads 2 and stops at the x, and "OffSet=abc" reads 0 but still counts as a
    // value read.
    const Case cases[] = {
        {"", false, 99, 98, 97},
        {"Team=5\nIndex=4\n", false, 99, 98, 97},            // no OffSet: nothing is taken
        {"OffSet=-3\n", false, -3, 98, 97},                  // no Team
        {"OffSet=-3\nTeam=5\n", false, -3, 5, 97},           // no Index
        {"OffSet=-3\nTeam=x\nIndex=4\n", false, -3, 98, 97}, // Team not a number
        {"OffSet=2x\nTeam=1\nIndex=2\n", true, 2, 1, 2},     // C-style number reading
        {"OffSet=\" +7 hours\"\nTeam=1\nIndex=2\n", true, 7, 1, 2},
        {"OffSet=abc\nTeam=40\nIndex=-5\n", true, 0, 40, -5}, // no ranges enforced
        {"OffSet=99999999999\nTeam=1\nIndex=2\n", true, 2147483647, 1, 2},
    };
    for (const Case& c : cases) {
        TempInstall install;
        // The body is placed under a [General] heading, and the whole file is replaced, so the
        // installer's "Install" line is absent in these cases.
        install.WriteSettingsText(QStringLiteral("[General]\n") + QString::fromLatin1(c.body));
        AppSettings settings = Marked();
        EXPECT_EQ(LoadSettings(install.settingsFile, settings), c.result) << c.body;
        EXPECT_EQ(settings.OffSet, c.offSet) << c.body;
        EXPECT_EQ(settings.Team, c.team) << c.body;
        EXPECT_EQ(settings.Index, c.index) << c.body;
    }
}

TEST(Settings, OffSetTextOf256CharactersIsAFailedRead) {
    for (int length : {255, 256}) {
        TempInstall install;
        // The quoted value is a "1" padded with spaces to `length` characters: at 255 it reads as
        // 1, while 256 makes the load fail and leaves OffSet at 99.
        const QString offSet = QStringLiteral("1") + QString(length - 1, QLatin1Char(' '));
        install.WriteSettingsText(
            QStringLiteral("[General]\nOffSet=\"%1\"\nTeam=1\nIndex=2\n").arg(offSet));
        AppSettings settings = Marked();
        EXPECT_EQ(LoadSettings(install.settingsFile, settings), length == 255) << length;
        EXPECT_EQ(settings.OffSet, length == 255 ? 1 : 99) << length;
    }
}

TEST(Settings, SaveReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    // The settings folder's place is taken by a plain file.
    QFile blocker(dir.path() + QStringLiteral("/Vestrel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppSettings settings;
    // The settings folder cannot be created because a plain file named "Vestrel" already takes its
    // place, so both the full save and the folder-only write must return false.
    EXPECT_FALSE(SaveSettings(dir.path() + QStringLiteral("/Vestrel/hoopLane.conf"), settings));
    EXPECT_FALSE(
        WriteInstallFolder(dir.path() + QStringLiteral("/Vestrel/hoopLane.conf"), dir.path()));
}

TEST(Settings, InstallFolderKeepsOtherValues) {
    TempInstall install;
    install.WriteSettingsText(QStringLiteral("[General]\nOffSet=-3\nTeam=5\nIndex=4\n"));
    // The folder holds a space and a comma, so it has to come back unchanged through the settings
    // format; Team still reading 5 shows the other keys survived.
    ASSERT_TRUE(WriteInstallFolder(install.settingsFile, QStringLiteral("/opt/hoop lane, 2")));
    QString folder;
    ASSERT_TRUE(ReadInstallFolder(install.settingsFile, folder));
    EXPECT_EQ(folder, QStringLiteral("/opt/hoop lane, 2"));
    AppSettings settings;
    EXPECT_TRUE(LoadSettings(install.settingsFile, settings));
    EXPECT_EQ(settings.Team, 5);
}
