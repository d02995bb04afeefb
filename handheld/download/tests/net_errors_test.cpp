// The texts of the error numbering, the server value's form and the picture
// of each step.
#include <gtest/gtest.h>

#include "download/data_kind.h"
#include "download/data_server.h"
#include "download/net_errors.h"
#include "download/socket_errors.h"

TEST(NetErrors, DescriptionsAndCodesWithoutOne) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {12001, "No more handles could be generated at this time."},
        {12002, "The request has timed out."},
        {12008, "The requested protocol could not be located."},
        {12009, "Error"},
        {12010, "Error"},
        {12011, "The request option cannot be set, only queried."},
        {12029, "The attempt to connect to the server failed."},
        {12034, "Error"},
        {12035, "Error"},
        {12036, "The request failed because the handle already exists."},
        {12156, "The redirection failed because either the scheme changed or all attempts made "
                "to redirect failed."},
        {12157, "Error"},
        {0, "Error"},
        {2, "Error"}, // a file-system code
        {-1, "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetErrorDescription(c.code).toStdString(), c.text) << c.code;
}

TEST(NetErrors, MessageIsStepBlankCodeLineFeedDescription) {
    QString message = QStringLiteral("Connect Error");
    DescribeNetError(12029, message);
    EXPECT_EQ(message, QStringLiteral("Connect Error 12029\nThe attempt to connect to the server "
                                      "failed."));
    EXPECT_EQ(NetErrorMessage(FileErrorStep, 13), QStringLiteral("File Error 13\nError"));
    EXPECT_LE(NetErrorMessage(SendRequestErrorStep, 12017).size(), NetErrorTextMax);
}

TEST(NetErrors, SocketFailuresMapOntoTheNumbering) {
    using E = QAbstractSocket::SocketError;
    const struct {
        E error;
        bool connected;
        int code;
    } cases[] = {
        {E::ConnectionRefusedError, false, 12029},
        {E::NetworkError, false, 12029}, // unreachable
        {E::NetworkError, true, 12031},  // reset
        {E::HostNotFoundError, false, 12007},
        {E::SocketTimeoutError, false, 12002},
        {E::RemoteHostClosedError, true, 12030},
        {E::ProxyConnectionRefusedError, false, 12029},
        {E::ProxyNotFoundError, false, 12007},
        {E::ProxyAuthenticationRequiredError, false, 12020},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetErrorCodeFor(c.error, c.connected), c.code) << c.error;
    EXPECT_EQ(NetErrorDescription(NetErrorCodeFor(E::SslHandshakeFailedError, true)),
              QStringLiteral("Error"));
}

TEST(DataServerValue, AcceptsHostAndPortOnly) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"localhost", true, "localhost", 80},
        {"data.example.org:8080", true, "data.example.org", 8080},
        {"127.0.0.1:1", true, "127.0.0.1", 1},
        {"[::1]:65535", true, "::1", 65535},
        {"[::1]", true, "::1", 80},
        {"", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:8x", false, "", 0},
        {"host:+80", false, "", 0},
        {"user:pw@host", false, "", 0},
        {"host/other/path", false, "", 0},
        {"http://host", false, "", 0},
        {"host name", false, "", 0},
        {"host?x=1", false, "", 0},
        {".host", false, "", 0},
        {"[::1", false, "", 0},
        {"[host]:80", false, "", 0},
        {"[::1]x", false, "", 0},
    };
    for (const auto& c : cases) {
        DataServer server{QStringLiteral("unchanged"), 7};
        EXPECT_EQ(ParseDataServer(QString::fromLatin1(c.text), server), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(server.host, QLatin1String(c.host)) << c.text;
            EXPECT_EQ(server.port, c.port) << c.text;
        } else {
            EXPECT_EQ(server.host, QStringLiteral("unchanged")) << c.text;
        }
    }
    DataServer server;
    EXPECT_TRUE(ParseDataServer(QString::fromLatin1(DefaultDataServer), server));
}

TEST(DataKinds, PathsFilesAndPictures) {
    EXPECT_STREQ(RequestPath(DataKind::Standings), "/sports/basketball/2005/Standings.dat");
    EXPECT_STREQ(RequestPath(DataKind::Rosters), "/sports/basketball/2005/Roster.dat");
    EXPECT_STREQ(TargetFileName(DataKind::Standings), "Standings.dat");
    EXPECT_STREQ(TargetFileName(DataKind::Rosters), "Roster.dat");
    EXPECT_EQ(PictureFor(DataKind::Standings, TransferStep::Connecting),
              ProgressPicture::Connecting);
    EXPECT_EQ(PictureFor(DataKind::Standings, TransferStep::RequestSent),
              ProgressPicture::Standings);
    EXPECT_EQ(PictureFor(DataKind::Rosters, TransferStep::Connecting), ProgressPicture::Rosters);
    EXPECT_EQ(PictureFor(DataKind::Rosters, TransferStep::RequestSent), ProgressPicture::Rosters);
}
