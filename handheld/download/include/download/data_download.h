// Downloading a data file: a GET of the kind's request path from the data
// server, the body written over the data file in the install folder.
//
// The steps and their texts when they fail:
//   "Connect Error"       the server value is not "host" or "host:port"
//   "Open Request Error"  no request can be made for the path
//   "Send Request Error"  no answer: refused, unreachable, name not
//                         resolved, time-out, closed before the answer
//   "Server Error"        the answer is not the file (a status other than
//                         2xx); the code is the status and the description
//                         the server's reason
//   "File Error"          the new file cannot be written or put in place
//   "Receive Error"       the body broke off, stalled, or exceeds 16 MB
// The old data file is replaced only after the whole body has arrived; every
// failure leaves it byte for byte as it was and removes the temporary file.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include "download/data_kind.h"
#include "download/http_response_reader.h"
#include "download/replacement_file.h"

class HttpConnection;

// Longest pause allowed while connecting and between pieces of the body.
inline constexpr int DownloadTimeoutMs = 30000;
// Largest body accepted; a data file is a few kilobytes.
inline constexpr qint64 DownloadSizeMax = 16 * 1024 * 1024;
// Bytes read from the answer at a time.
inline constexpr int DownloadPieceSize = 1024;

struct DownloadRequest {
    DataKind kind = DataKind::Standings;
    QString server;     // "host" or "host:port"
    QString targetPath; // the data file to replace
    int timeoutMs = DownloadTimeoutMs;
};

// One transfer, run by the event loop. Start it once; it emits finished()
// exactly once (at once from Start when the server value is invalid).
// Destroying a running transfer abandons it: the handles are closed and the
// old file stays.
class DataFileTransfer : public QObject {
    Q_OBJECT
  public:
    DataFileTransfer(const DownloadRequest& request, TransferProgress* progress,
                     QObject* parent = nullptr);
    ~DataFileTransfer() override;

    void Start();
    bool IsRunning() const { return running_; }
    bool Succeeded() const { return succeeded_; }
    // The message of the failure: step text, blank, code, line feed,
    // description.
    const QString& ErrorText() const { return errorText_; }

  signals:
    void finished(bool succeeded);

  private:
    void OnReceived(const QByteArray& bytes);
    void OnClosed();
    void OnFailed(int code);
    void Send(const QUrl& url);
    bool FollowRedirect();
    bool AnswerArrived();
    bool Save(const QByteArray& body);
    void Settle(HttpReadState state);
    void Fail(const char* step, int code);
    void FailWith(const QString& message);
    void End(bool succeeded);

    DownloadRequest request_;
    TransferProgress* progress_;
    HttpConnection* connection_ = nullptr;
    HttpResponseReader reader_;
    QUrl url_; // of the request in progress
    QTimer watchdog_;
    ReplacementFile file_;
    qint64 received_ = 0;
    qint64 expectedLength_ = -1;
    int redirects_ = 0;
    bool running_ = false;
    bool answered_ = false;
    bool succeeded_ = false;
    QString errorText_;
};

// Runs a transfer to its end in a local event loop (for the command line and
// tests). Returns true on success; on failure DownloadErrorText() holds the
// message.
bool DownloadDataFile(const DownloadRequest& request, TransferProgress* progress = nullptr);

// The message of the last failed download, kept until the next failure.
const QString& DownloadErrorText();
