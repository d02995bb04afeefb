#include "fetch_command.h"

#include <QDir>
#include <QFileInfo>

#include "download/data_download.h"
#include "download/data_server.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Longest --timeout accepted, in seconds (a day).
constexpr int kTimeoutMaxSeconds = 86400;

const char* const kUsage =
    "usage: hooplane-data fetch SERVER standings|rosters DIR [--timeout SECONDS]";

int Usage(std::ostream& err, const char* problem = nullptr) {
    if (problem)
        err << "hooplane-data fetch: " << problem << '\n';
    else
        err << kUsage << '\n';
    return kExitUsage;
}

} // namespace

int RunFetchCommand(const QStringList& args, std::ostream& err) {
    // args[0] is "fetch".
    if (args.size() != 4 && args.size() != 6)
        return Usage(err);
    DownloadRequest request;
    DataServer server;
    if (!ParseDataServer(args[1], server))
        return Usage(err, "SERVER must be HOST or HOST:PORT");
    request.server = args[1];
    if (args[2] == QLatin1String("standings"))
        request.kind = DataKind::Standings;
    else if (args[2] == QLatin1String("rosters"))
        request.kind = DataKind::Rosters;
    else
        return Usage(err, "the kind must be standings or rosters");
    if (!QFileInfo(args[3]).isDir())
        return Usage(err, "DIR must be an existing folder");
    if (args.size() == 6) {
        bool ok = false;
        const int seconds = args[5].toInt(&ok);
        if (args[4] != QLatin1String("--timeout") || !ok || seconds < 1 ||
            seconds > kTimeoutMaxSeconds)
            return Usage(err, "--timeout needs a whole number of seconds from 1 to 86400");
        request.timeoutMs = seconds * 1000;
    }
    request.targetPath = QDir(args[3]).filePath(QString::fromLatin1(TargetFileName(request.kind)));
    if (DownloadDataFile(request))
        return kExitOk;
    err << DownloadErrorText().toStdString() << '\n';
    return kExitFailed;
}
