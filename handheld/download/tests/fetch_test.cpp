// hooplane-data fetch end to end, as a data maintainer runs it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "fault_server.h"

namespace {

struct ToolRun {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun Fetch(const QStringList& args) {
    QProcess tool;
    tool.start(QStringLiteral(HOOPLANE_DATA_TOOL), QStringList{QStringLiteral("fetch")} + args);
    tool.waitForFinished(60000);
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(FetchTool, DownloadsFailsAndRefusesBadArguments) {
    FaultServer server;
    ASSERT_TRUE(server.IsRunning());
    const QByteArray standings = ReadFile(QStringLiteral(HOOPLANE_BUNDLED_DATA "/Standings.dat"));
    const QByteArray rosters = ReadFile(QStringLiteral(HOOPLANE_BUNDLED_DATA "/Roster.dat"));
    server.Publish(QStringLiteral("Standings.dat"), standings);
    server.Publish(QStringLiteral("Roster.dat"), rosters);
    QTemporaryDir dir;

    ToolRun run = Fetch({server.Address(), QStringLiteral("standings"), dir.path()});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(ReadFile(dir.path() + QStringLiteral("/Standings.dat")), standings);

    run = Fetch({server.Address(), QStringLiteral("rosters"), dir.path(),
                 QStringLiteral("--timeout"), QStringLiteral("5")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(ReadFile(dir.path() + QStringLiteral("/Roster.dat")), rosters);

    server.Behave("status-404");
    run = Fetch({server.Address(), QStringLiteral("rosters"), dir.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.toStdString(), "Server Error 404\nThe server did not send the file: Not "
                                     "Found.\n");
    EXPECT_EQ(ReadFile(dir.path() + QStringLiteral("/Roster.dat")), rosters);

    run = Fetch({ClosedPortAddress(), QStringLiteral("standings"), dir.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.toStdString(),
              "Send Request Error 12029\nThe attempt to connect to the server failed.\n");
    EXPECT_EQ(ReadFile(dir.path() + QStringLiteral("/Standings.dat")), standings);

    const QStringList bad[] = {
        {},
        {server.Address(), QStringLiteral("standings")},
        {server.Address(), QStringLiteral("season"), dir.path()},
        {QStringLiteral("http://127.0.0.1"), QStringLiteral("standings"), dir.path()},
        {server.Address(), QStringLiteral("standings"), dir.path() + QStringLiteral("/none")},
        {server.Address(), QStringLiteral("standings"), dir.path(), QStringLiteral("--timeout"),
         QStringLiteral("0")},
        {server.Address(), QStringLiteral("standings"), dir.path(), QStringLiteral("--timeout")},
    };
    for (const QStringList& args : bad) {
        run = Fetch(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}
