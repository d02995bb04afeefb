// The transfer against a real (misbehaving) HTTP server: what lands in the
// data file, what stays when it fails, and the message of each failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "download/data_download.h"
#include "download/net_handles.h"
#include "fault_server.h"
#include "proxy_environment.h"

namespace {

// Mixes a CR LF line end with a bare LF, so any rewriting of line ends would break the
// byte-for-byte comparison.
const QByteArray kOldFile = "old standings\r\nkept on failure\n";

// Bytes of every value, CR, LF and NUL among them.
QByteArray Body(int size) {
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((i * 7 + i / 256) % 256));
    return bytes;
}

// Records the steps the transfer reports, in the order they arrive.
struct StepLog : TransferProgress {
    std::vector<TransferStep> steps;
    void Reached(DataKind, TransferStep step) override { steps.push_back(step); }
};

class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a port from the script no case can run, so the test stops here.
        ASSERT_TRUE(server.IsRunning());
        install = target.path() + QStringLiteral("/Standings.dat");
        WriteOld();
    }
    // Closes any connection a failed case left open, so it cannot carry into the next test.
    void TearDown() override { CloseNetHandles(); }

    void WriteOld() const {
        QFile file(install);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kOldFile);
    }
    QByteArray Installed() const {
        QFile file(install);
        // "<missing>" never equals Body or kOldFile, so a deleted data file fails every content
        // check.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Everything in the install folder besides the data file.
    QStringList Leftovers() const {
        // Hidden is included so dot-named files, a leftover temporary among them, are listed too.
        QStringList names = QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("Standings.dat"));
        return names;
    }
    // The default of 5000 ms leaves room for normal cases. The failure cases pass 700 so that the
    // stall behaviours time out quickly.
    bool Download(const QString& address, int timeoutMs = 5000, StepLog* log = nullptr) {
        DownloadRequest request;
        request.kind = DataKind::Standings;
        request.server = address;
        request.targetPath = install;
        request.timeoutMs = timeoutMs;
        return DownloadDataFile(request, log);
    }

    FaultServer server;
    QTemporaryDir target;
    QString install;
};

} // namespace

// The sizes cover an empty body, one byte, exactly 1024 and one past it, a larger body, chunked
// and redirected answers, and an empty chunked body.
TEST_F(DownloadTest, BodiesAreWrittenByteForByte) {
    const struct {
        const char* behaviour;
        int size;
    } cases[] = {{"normal", 0},    {"normal", 1},     {"normal", 1024},  {"normal", 1025},
                 {"normal", 7000}, {"chunked", 1024}, {"chunked", 7000}, {"redirect", 3000},
                 {"chunked", 0},   {"redirect", 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.behaviour << " " << c.size);
        // Each case starts from the old content, so a pass shows a real replacement and not
        // leftover bytes from the case before.
        WriteOld();
        server.Behave(c.behaviour);
        server.Publish(QStringLiteral("Standings.dat"), Body(c.size));
        // On failure, prints the download's own error text.
        ASSERT_TRUE(Download(server.Address())) << DownloadErrorText().toStdString();
        EXPECT_EQ(Installed(), Body(c.size));
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
        // A finished download must leave no network connection held.
        EXPECT_FALSE(NetHandlesOpen());
    }
}

// Every failure must leave the old file whole, leave no temporary, close the connection and give
// its exact message.
TEST_F(DownloadTest, FailuresKeepTheOldFileAndSayWhatHappened) {
    server.Publish(QStringLiteral("Standings.dat"), Body(3000));
    const struct {
        const char* behaviour;
        const char* message;
    } cases[] = {
        {"status-404", "Server Error 404\nThe server did not send the file: Not Found."},
        {"status-500",
         "Server Error 500\nThe server did not send the file: Internal Server Error."},
        {"cut-length", "Receive Error 12030\nThe connection with the server has been terminated."},
        {"bad-chunk", "Receive Error 12152\nThe server response could not be parsed."},
        {"reset", "Receive Error 12030\nThe connection with the server has been terminated."},
        {"stall", "Receive Error 12002\nThe request has timed out."},
        {"stall-body", "Receive Error 12002\nThe request has timed out."},
        {"close", "Send Request Error 12152\nThe server response could not be parsed."},
        {"garbage", "Send Request Error 12152\nThe server response could not be parsed."},
        {"garbage", "Send Request Error 12152\nThe server response could not be parsed."},
        {"garbage", "Send Request Error 12152\nThe server response could not be parsed."},
        {"garbage", "Send Request Error 12152\nThe server response could not be parsed."},
        {"redirect-https", "Send Request Error 12156\nThe redirection failed because either the "
                           "scheme changed or all attempts made to redirect failed."},
        {"redirect-loop", "Send Request Error 12156\nThe redirection failed because either the "
                          "scheme changed or all attempts made to redirect failed."},
        {"huge", "Receive Error\nThe file is larger than 16 MB; it was not saved."},
        {"huge-chunked", "Receive Error\nThe file is larger than 16 MB; it was not saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        WriteOld();
        server.Behave(c.behaviour);
        // 700 ms is the timeout that the stall cases run into.
        EXPECT_FALSE(Download(server.Address(), 700));
        EXPECT_EQ(DownloadErrorText().toStdString(), c.message);
        EXPECT_EQ(Installed(), kOldFile);
        EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(' ').toStdString();
        EXPECT_FALSE(NetHandlesOpen());
    }
}

// A chunked body that breaks off before its last chunk is never taken for a
// whole one, and the request is not sent again.
TEST_F(DownloadTest, ChunkedBodyCutShortFails) {
    // The server log is never cleared, so it collects the requests of all 20 runs.
    server.Publish(QStringLiteral("Standings.dat"), Body(3000));
    server.Behave("cut-chunked");
    for (int run = 0; run < 20; ++run) {
        EXPECT_FALSE(Download(server.Address()));
        EXPECT_EQ(DownloadErrorText(),
                  QStringLiteral("Receive Error 12030\nThe connection with the server has been "
                                 "terminated."));
        EXPECT_EQ(Installed(), kOldFile);
        EXPECT_TRUE(Leftovers().isEmpty());
    }
    // Exactly one GET per run shows that a cut chunked body is not retried.
    EXPECT_EQ(server.RequestLog().count("GET "), 20);
}

TEST_F(DownloadTest, NoServerBadServerAndNoFolder) {
    StepLog log;
    // Nothing listens on the port, so the connection is refused and only Connecting is reported.
    EXPECT_FALSE(Download(ClosedPortAddress(), 5000, &log));
    EXPECT_EQ(DownloadErrorText(),
              QStringLiteral("Send Request Error 12029\nThe attempt to connect to the server "
                             "failed."));
    EXPECT_EQ(log.steps, std::vector<TransferStep>{TransferStep::Connecting});

    // An address with user information is rejected as an invalid URL before any connection is
    // made.
    EXPECT_FALSE(Download(QStringLiteral("user@127.0.0.1")));
    EXPECT_EQ(DownloadErrorText(), QStringLiteral("Connect Error 12005\nThe URL is invalid."));
    EXPECT_EQ(Installed(), kOldFile);
    EXPECT_TRUE(Leftovers().isEmpty());

    server.Publish(QStringLiteral("Standings.dat"), Body(10));
    // The target folder does not exist, so the file cannot be created.
    install = target.path() + QStringLiteral("/missing-folder/Standings.dat");
    EXPECT_FALSE(Download(server.Address()));
    // 2 is ENOENT, the errno of the failed create. No table row has code 2, so the text reads
    // "Error".
    EXPECT_EQ(DownloadErrorText(), QStringLiteral("File Error 2\nError"));
}

TEST_F(DownloadTest, TheRequestIsAPlainUncachedGet) {
    server.Publish(QStringLiteral("Roster.dat"), Body(5));
    // Rosters must map to Roster.dat in the server's sports/basketball/2005 folder, as the request
    // line below shows.
    DownloadRequest request;
    request.kind = DataKind::Rosters;
    request.server = server.Address();
    request.targetPath = target.path() + QStringLiteral("/Roster.dat");
    StepLog log;
    ASSERT_TRUE(DownloadDataFile(request, &log));
    // A successful download reports Connecting and then RequestSent, and nothing else.
    EXPECT_EQ(log.steps,
              (std::vector<TransferStep>{TransferStep::Connecting, TransferStep::RequestSent}));

    // The log holds each request line and header, ended by "\n".
    const QString requests = QString::fromLatin1(server.RequestLog());
    EXPECT_TRUE(
        requests.startsWith(QStringLiteral("GET /sports/basketball/2005/Roster.dat HTTP/1.1\n")))
        << requests.toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("\nUser-Agent: hoopLane\n")));
    EXPECT_TRUE(requests.contains(QStringLiteral("\nCache-Control: no-cache\n")));
    EXPECT_TRUE(requests.contains(QStringLiteral("\nPragma: no-cache\n")));
    EXPECT_TRUE(requests.contains(QStringLiteral("\nHost: %1\n").arg(server.Address())));
    EXPECT_TRUE(
        requests.contains(QStringLiteral("\nConnection: Keep-Alive\n"), Qt::CaseInsensitive));
    // The request must carry no credentials and no cookies, and as a bodiless GET it has no
    // Content-Length.
    EXPECT_FALSE(requests.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive));
    EXPECT_FALSE(requests.contains(QStringLiteral("Cookie"), Qt::CaseInsensitive));
    EXPECT_FALSE(requests.contains(QStringLiteral("Content-Length"), Qt::CaseInsensitive));
}

// Through the HTTP proxy that http_proxy names: the connection goes to the
// proxy and the request line carries the absolute URI; no_proxy is honoured.
TEST_F(DownloadTest, HttpProxyGetsTheAbsoluteUri) {
    server.Publish(QStringLiteral("Standings.dat"), Body(900));
    bool viaProxy = false;
    bool straight = false;
    QString viaProxyError;
    {
        // http_proxy names the fault server itself. data.invalid uses a name reserved never to
        // resolve, so success here shows the host went only into the request and was never looked
        // up.
        ProxyEnvironment environment("http://" + server.Address().toLatin1(), "");
        viaProxy = Download(QStringLiteral("data.invalid:8080"));
        viaProxyError = DownloadErrorText();
        // Named in no_proxy: straight to the server, past a proxy that is not there.
        ProxyEnvironment::Set("http://" + ClosedPortAddress().toLatin1(), "127.0.0.1");
        straight = Download(server.Address());
    }
    // Checked after the block, which holds the proxy settings while the two downloads run.
    ASSERT_TRUE(viaProxy) << viaProxyError.toStdString();
    EXPECT_TRUE(straight) << DownloadErrorText().toStdString();
    EXPECT_EQ(Installed(), Body(900));
    const QString requests = QString::fromLatin1(server.RequestLog());
    // The proxied request comes first and carries the absolute URI with the original host.
    EXPECT_TRUE(requests.startsWith(QStringLiteral(
        "GET http://data.invalid:8080/sports/basketball/2005/Standings.dat HTTP/1.1\n"
        "Host: data.invalid:8080\n")))
        << requests.toStdString();
    // The direct request that follows uses the path-only form.
    EXPECT_TRUE(requests.contains(
        QStringLiteral("\nGET /sports/basketball/2005/Standings.dat HTTP/1.1\n")));
}

TEST_F(DownloadTest, DownloadsInARowAndClosingTwice) {
    server.Publish(QStringLiteral("Standings.dat"), Body(2000));
    ASSERT_TRUE(Download(server.Address()));
    // A second close with nothing open must do no harm, and the next download must still work.
    CloseNetHandles();
    CloseNetHandles();
    server.Publish(QStringLiteral("Standings.dat"), Body(2100));
    ASSERT_TRUE(Download(server.Address()));
    EXPECT_EQ(Installed(), Body(2100));

    // A failure, then a good download on its own.
    server.Behave("status-500");
    // The failure must keep the file from the good download before it.
    EXPECT_FALSE(Download(server.Address()));
    EXPECT_EQ(Installed(), Body(2100));
    server.Behave("normal");
    server.Publish(QStringLiteral("Standings.dat"), Body(1500));
    ASSERT_TRUE(Download(server.Address()));
    EXPECT_EQ(Installed(), Body(1500));
    // The last failure's text stays until the next failure.
    EXPECT_TRUE(DownloadErrorText().startsWith(QStringLiteral("Server Error 500")));
}

TEST_F(DownloadTest, ClosingOrDroppingARunningTransferKeepsTheOldFile) {
    server.Publish(QStringLiteral("Standings.dat"), Body(3000));
    server.Behave("stall-body");
    // Both transfers below use stall-body, so the body is still arriving when they are cut off.
    DownloadRequest request;
    request.server = server.Address();
    request.targetPath = install;

    // The handles are closed while the body arrives (the application ends).
    struct CloseOnAnswer : TransferProgress {
        // The close waits 50 ms after the request is sent, so it falls while the stalled body is
        // arriving.
        void Reached(DataKind, TransferStep step) override {
            if (step == TransferStep::RequestSent)
                QTimer::singleShot(50, [] { CloseNetHandles(); });
        }
    } closer;
    DataFileTransfer closing(request, &closer);
    QEventLoop loop;
    QObject::connect(&closing, &DataFileTransfer::finished, &loop, &QEventLoop::quit);
    closing.Start();
    // Runs until the transfer emits finished.
    loop.exec();
    EXPECT_FALSE(closing.Succeeded());
    // Closing the handles under a running transfer gives the cancellation code 12017 at the
    // Receive step.
    EXPECT_EQ(closing.ErrorText().toStdString(),
              "Receive Error 12017\nThe operation was canceled, usually because the handle on "
              "which the request was operating was closed before the operation completed.");
    EXPECT_EQ(Installed(), kOldFile);
    EXPECT_TRUE(Leftovers().isEmpty());

    // The transfer is dropped while the body arrives (the window was closed).
    {
        // The transfer is destroyed while it runs. Its destructor must close the connection and
        // remove the temporary, as the checks after the block show.
        DataFileTransfer dropped(request, nullptr);
        dropped.Start();
        // The loop is reused and quits after 300 ms whatever the transfer does.
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        // The server stalls, so the transfer is still running when it is dropped.
        EXPECT_TRUE(dropped.IsRunning());
    }
    EXPECT_FALSE(NetHandlesOpen());
    EXPECT_EQ(Installed(), kOldFile);
    EXPECT_TRUE(Leftovers().isEmpty());
}
