/*
 * Tests start-up: the data-file paths built from the install folder, the checks run before the
 * window opens, and the single-instance socket. RunStartupChecks reports each stop through a
 * callback, which StopMessages collects so a test can compare the exact texts. A passing run shows
 * no messages and fills the DataPaths. The schedule cases replace or remove a fresh install's
 * Season.dat before running the checks, and the single-instance tests name their socket inside a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include "single_instance.h"
#include "startup.h"
#include "test_support.h"

namespace {

// Runs the checks and returns the stop messages they showed.
QStringList StopMessages(const TempInstall& install, DataPaths& paths) {
    QStringList shown;
    // The lambda holds `shown` by reference, so it is only valid during this call;
    // RunStartupChecks's own return value is dropped and only the messages are judged.
    RunStartupChecks(install.settingsFile, paths, [&shown](const QString& text) { shown << text; });
    return shown;
}

} // namespace

TEST(Startup, PathsAreBuiltFromTheInstallFolder) {
    TempInstall install;
    DataPaths paths;
    ASSERT_TRUE(LocateDataFiles(install.settingsFile, paths));
    EXPECT_EQ(paths.StandingsPath, install.folder + QStringLiteral("/Standings.dat"));
    EXPECT_EQ(paths.RosterPath, install.folder + QStringLiteral("/Roster.dat"));
    EXPECT_EQ(paths.SeasonPath, install.folder + QStringLiteral("/Season.dat"));
}

TEST(Startup, InstalledCopyPassesWithoutMessages) {
    TempInstall install;
    DataPaths paths;
    EXPECT_TRUE(StopMessages(install, paths).isEmpty());
    EXPECT_EQ(paths.SeasonPath, install.folder + QStringLiteral("/Season.dat"));
}

TEST(Startup, MissingInstallValueShowsTheInstallMessageOnly) {
    TempInstall install;
    // Rewriting the whole file drops TempInstall's "Install" line, so exactly one message, the
    // not-installed one, must appear and no schedule message after it.
    install.WriteSettingsText(QStringLiteral("[General]\nOffSet=0\n"));
    DataPaths paths;
    const QStringList shown = StopMessages(install, paths);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), QString::fromLatin1(kNotInstalledText));
    EXPECT_TRUE(shown.first().startsWith(
        QStringLiteral("Hoop Lane does not appear to be installed properly.\n\n")));
}

TEST(Startup, NoSettingsFileAtAllIsNotInstalled) {
    QTemporaryDir dir;
    DataPaths paths;
    QStringList shown;
    EXPECT_FALSE(RunStartupChecks(dir.path() + QStringLiteral("/none.conf"), paths,
                                  [&shown](const QString& text) { shown << text; }));
    // A missing settings file also makes RunStartupChecks return false, and it shows the same
    // single message as a file without "Install".
    EXPECT_EQ(shown, QStringList{QString::fromLatin1(kNotInstalledText)});
}

TEST(Startup, FolderTooLongForItsPathsIsNotInstalled) {
    TempInstall install;
    // "/Standings.dat" is 14 characters: 245 + 14 = 259 fits, 246 does not.
    for (int length : {245, 246}) {
        const QString folder = QStringLiteral("/") + QString(length - 1, QLatin1Char('x'));
        // The same settings file is rewritten for each length, so only the folder changes between
        // the two rounds.
        ASSERT_TRUE(WriteInstallFolder(install.settingsFile, folder));
        DataPaths paths;
        EXPECT_EQ(LocateDataFiles(install.settingsFile, paths), length == 245) << length;
    }
}

TEST(Startup, ScheduleStampDecidesTheStart) {
    struct Case {
        const char* season; // nullptr: no season file
        bool passes;
    };
    // Only the first line's date decides: a file whose first game is in 2004 passes even with a
    // 2003 line after it, while a 2003 first line, a non-date or a blank first line fails. A
    // missing season file gives the schedule message too, not the not-installed one.
    const Case cases[] = {
        {nullptr, false},
        {"", false},
        {"11/02/2004 19:00,3,29\n10/28/2003 19:00,1,2\n", true},
        {"10/28/2003 19:00,3,29\n11/02/2004 19:00,1,2\n", false},
        {"Season 2004,3,29\n", false},
        {"\n11/02/2004 19:00,3,29\n", false},
        {"11/02/2004,3,29\n", true}, // the date alone decides
    };
    for (const Case& c : cases) {
        TempInstall install;
        if (c.season)
            install.WriteData(QStringLiteral("Season.dat"), QByteArray(c.season));
        else
            QFile::remove(install.paths.SeasonPath);
        DataPaths paths;
        const QStringList shown = StopMessages(install, paths);
        if (c.passes) {
            EXPECT_TRUE(shown.isEmpty()) << (c.season ? c.season : "(none)");
        } else {
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(kScheduleMismatchText)})
                << (c.season ? c.season : "(none)");
        }
    }
}

TEST(SingleInstance, SecondStartAsksTheFirstToComeForward) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/instance.socket");
    // With no server listening on the name, asking an existing instance to come forward reports
    // false.
    EXPECT_FALSE(ActivateExistingInstance(name));

    InstanceServer first;
    ASSERT_TRUE(first.Listen(name));
    QSignalSpy raised(&first, &InstanceServer::activationRequested);
    EXPECT_TRUE(ActivateExistingInstance(name));
    // The request crosses the local socket and is handled by the event loop, so the signal is
    // awaited for up to 2000 ms instead of being checked at once.
    EXPECT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstance, LeftoverSocketIsReplaced) {
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/instance.socket");
    {
        InstanceServer ended;
        ASSERT_TRUE(ended.Listen(name));
    }
    // A file named like the socket that nobody listens on.
    QFile leftover(name);
    // If the ended server left a socket file, that file is used; otherwise a plain file is created
    // under the name, so in both cases Listen must take over a name that nobody serves.
    if (!leftover.exists()) {
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.close();
    }
    InstanceServer next;
    EXPECT_TRUE(next.Listen(name));
}
