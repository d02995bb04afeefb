#include "download/data_download.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "download/data_server.h"
#include "download/net_errors.h"
#include "download/net_handles.h"
#include "download/reply_errors.h"

namespace {

// Redirects followed within plain HTTP before giving up.
constexpr int kRedirectsMax = 5;
// Longest part of the server's reason phrase that is shown.
constexpr int kReasonMax = 100;

QString& LastErrorText() {
    static QString text;
    return text;
}

QUrl RequestUrl(const DataServer& server, DataKind kind) {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(server.host);
    url.setPort(server.port);
    url.setPath(QString::fromLatin1(RequestPath(kind)));
    return url;
}

// Printable ASCII of the server's reason phrase, trimmed and shortened.
QString ShownReason(const QByteArray& reason) {
    QString shown;
    for (char c : reason.left(kReasonMax)) {
        if (c >= 0x20 && c < 0x7f)
            shown += QLatin1Char(c);
    }
    return shown.trimmed();
}

// Errors Qt gives for a complete answer with an error status.
bool IsStatusError(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

bool IsSuccess(int status) {
    return status >= 200 && status <= 299;
}

QString TooLargeMessage() {
    return QString::fromLatin1(ReceiveErrorStep) +
           QStringLiteral("\nThe file is larger than 16 MB; it was not saved.");
}

int HttpStatus(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

DataFileTransfer::DataFileTransfer(const DownloadRequest& request, TransferProgress* progress,
                                   QObject* parent)
    : QObject(parent), request_(request), progress_(progress) {
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, this,
            [this] { Fail(answered_ ? ReceiveErrorStep : SendRequestErrorStep, NetTimeout); });
}

DataFileTransfer::~DataFileTransfer() {
    if (running_) {
        running_ = false;
        if (reply_)
            reply_->disconnect(this);
        CloseNetHandles();
    }
}

void DataFileTransfer::Start() {
    if (running_ || reply_)
        return;
    running_ = true;
    if (progress_)
        progress_->Reached(request_.kind, TransferStep::Connecting);
    CloseNetHandles();

    DataServer server;
    if (!ParseDataServer(request_.server, server)) {
        Fail(ConnectErrorStep, NetInvalidUrl);
        return;
    }
    const QUrl url = RequestUrl(server, request_.kind);
    if (!url.isValid()) {
        Fail(OpenRequestErrorStep, NetInvalidUrl);
        return;
    }
    Send(url);
}

// Sends the GET for `url` in a new session. Each redirect gets a session of
// its own, so that no answer is read from a connection the last one left.
void DataFileTransfer::Send(const QUrl& url) {
    QNetworkAccessManager* session = OpenNetSession();
    QNetworkRequest get(url);
    get.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("hoopLane"));
    // Always from the server, never from a cache, and nothing stored.
    get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    get.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    get.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirects are followed here (OnFinished), within plain HTTP.
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);

    reply_ = session->get(get);
    HoldNetRequest(reply_);
    reply_->setReadBufferSize(DownloadPieceSize * 64);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &DataFileTransfer::OnHeaders);
    connect(reply_, &QNetworkReply::readyRead, this, &DataFileTransfer::OnReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &DataFileTransfer::OnFinished);
    watchdog_.start(request_.timeoutMs);
}

// A finished answer that sends us elsewhere. Returns true when it was one
// (followed, or failed as too many or leaving plain HTTP).
bool DataFileTransfer::FollowRedirect() {
    const int status = HttpStatus(reply_);
    if (status < 300 || status > 399 || !reply_->hasRawHeader("Location"))
        return false;
    const QUrl target =
        reply_->url().resolved(QUrl::fromEncoded(reply_->rawHeader("Location").trimmed()));
    if (!target.isValid() || target.scheme() != QLatin1String("http") ||
        ++redirects_ > kRedirectsMax) {
        Fail(SendRequestErrorStep, NetRedirectFailed);
        return true;
    }
    reply_->disconnect(this);
    reply_ = nullptr;
    CloseNetHandles();
    Send(target);
    return true;
}

void DataFileTransfer::OnHeaders() {
    if (!running_)
        return;
    watchdog_.start(request_.timeoutMs);
    // Only a success is taken up here; redirects and error statuses are
    // handled once the reply has ended, as ending it early would make Qt
    // report a second error. A second success on the same reply means the
    // HTTP layer started the answer again after the connection broke: what
    // was written is no longer the body's beginning.
    if (!IsSuccess(HttpStatus(reply_)))
        return;
    if (answered_) {
        Fail(ReceiveErrorStep, NetConnectionReset);
        return;
    }
    AnswerArrived();
}

// The answer's headers are in: the request was sent. Checks that the answer
// is the file and creates the replacement. Returns false when the transfer
// failed.
bool DataFileTransfer::AnswerArrived() {
    if (answered_)
        return running_;
    answered_ = true;
    if (progress_)
        progress_->Reached(request_.kind, TransferStep::RequestSent);
    if (!running_)
        return false;

    const int status = HttpStatus(reply_);
    if (!IsSuccess(status)) {
        QString message = QString::fromLatin1(ServerErrorStep) + QLatin1Char(' ') +
                          QString::number(status) + QLatin1Char('\n');
        const QString reason = ShownReason(
            reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        message += reason.isEmpty()
                       ? QStringLiteral("The server did not send the file.")
                       : QStringLiteral("The server did not send the file: %1.").arg(reason);
        FailWith(message);
        return false;
    }
    // A length that is no number leaves the body's end unknown.
    bool lengthOk = true;
    const qint64 length = reply_->hasRawHeader("Content-Length")
                              ? reply_->rawHeader("Content-Length").trimmed().toLongLong(&lengthOk)
                              : 0;
    if (!lengthOk || length < 0) {
        Fail(SendRequestErrorStep, NetInvalidServerResponse);
        return false;
    }
    if (reply_->hasRawHeader("Content-Length"))
        expectedLength_ = length;
    if (length > DownloadSizeMax) {
        FailWith(TooLargeMessage());
        return false;
    }
    int error = 0;
    if (!file_.Open(request_.targetPath, error)) {
        Fail(FileErrorStep, error);
        return false;
    }
    return true;
}

// Writes what has arrived, a piece at a time. Returns false when the
// transfer failed.
bool DataFileTransfer::SaveAvailable() {
    char piece[DownloadPieceSize];
    for (;;) {
        const qint64 got = reply_->read(piece, DownloadPieceSize);
        if (got <= 0)
            return true;
        received_ += got;
        if (received_ > DownloadSizeMax) {
            FailWith(TooLargeMessage());
            return false;
        }
        int error = 0;
        if (!file_.Write(piece, static_cast<std::size_t>(got), error)) {
            Fail(FileErrorStep, error);
            return false;
        }
    }
}

void DataFileTransfer::OnReadyRead() {
    if (!running_)
        return;
    watchdog_.start(request_.timeoutMs);
    if (IsSuccess(HttpStatus(reply_)) && AnswerArrived())
        SaveAvailable();
}

void DataFileTransfer::OnFinished() {
    if (!running_)
        return;
    const QNetworkReply::NetworkError error = reply_->error();
    // An answer whose status is an error (404, 500, ...) is reported with
    // that status.
    if (error == QNetworkReply::NoError && !answered_ && FollowRedirect())
        return;
    if ((error == QNetworkReply::NoError || IsStatusError(error)) && !AnswerArrived())
        return;
    if (error != QNetworkReply::NoError) {
        // Closed before an answer could be read: nothing, or nothing that
        // parses as HTTP, came back.
        if (!answered_ && error == QNetworkReply::RemoteHostClosedError)
            Fail(SendRequestErrorStep, NetInvalidServerResponse);
        else
            Fail(answered_ ? ReceiveErrorStep : SendRequestErrorStep, NetErrorCodeFor(error));
        return;
    }
    if (!SaveAvailable())
        return;
    if (expectedLength_ >= 0 && received_ != expectedLength_) {
        Fail(ReceiveErrorStep, NetConnectionAborted);
        return;
    }
    int fileError = 0;
    if (!file_.Commit(fileError)) {
        Fail(FileErrorStep, fileError);
        return;
    }
    End(true);
}

void DataFileTransfer::Fail(const char* step, int code) {
    FailWith(NetErrorMessage(step, code));
}

void DataFileTransfer::FailWith(const QString& message) {
    if (!running_)
        return;
    errorText_ = message.left(NetErrorTextMax);
    LastErrorText() = errorText_;
    file_.Discard();
    End(false);
}

void DataFileTransfer::End(bool succeeded) {
    running_ = false;
    succeeded_ = succeeded;
    watchdog_.stop();
    if (reply_)
        reply_->disconnect(this);
    CloseNetHandles();
    reply_ = nullptr;
    emit finished(succeeded);
}

bool DownloadDataFile(const DownloadRequest& request, TransferProgress* progress) {
    DataFileTransfer transfer(request, progress);
    QEventLoop loop;
    QObject::connect(&transfer, &DataFileTransfer::finished, &loop, &QEventLoop::quit);
    transfer.Start();
    if (transfer.IsRunning())
        loop.exec();
    // The closed handles are deleted later; do it now, as no outer loop may
    // come.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return transfer.Succeeded();
}

const QString& DownloadErrorText() {
    return LastErrorText();
}
