#include "download/data_download.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "download/data_server.h"
#include "download/http_connection.h"
#include "download/http_request.h"
#include "download/net_errors.h"
#include "download/net_handles.h"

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

bool IsSuccess(int status) {
    return status >= 200 && status <= 299;
}

QString TooLargeMessage() {
    return QString::fromLatin1(ReceiveErrorStep) +
           QStringLiteral("\nThe file is larger than 16 MB; it was not saved.");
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
        if (connection_)
            connection_->disconnect(this);
        CloseNetHandles();
    }
}

void DataFileTransfer::Start() {
    if (running_ || connection_)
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

// Sends the GET for `url` on a new connection. Each redirect gets a
// connection of its own, so that no answer is read from one the last hop
// left.
void DataFileTransfer::Send(const QUrl& url) {
    url_ = url;
    reader_ = HttpResponseReader{};
    connection_ = OpenNetConnection(DownloadPieceSize);
    connect(connection_, &HttpConnection::received, this, &DataFileTransfer::OnReceived);
    connect(connection_, &HttpConnection::closed, this, &DataFileTransfer::OnClosed);
    connect(connection_, &HttpConnection::failed, this, &DataFileTransfer::OnFailed);
    watchdog_.start(request_.timeoutMs);
    const HttpRoute route = RouteFor(url);
    connection_->Open(route, HttpGetRequest(url, route.absoluteUri));
}

// An answer that sends us elsewhere. Returns true when it was one (followed,
// or failed as too many or leaving plain HTTP).
bool DataFileTransfer::FollowRedirect() {
    const HttpResponseHead& head = reader_.Head();
    if (head.status < 300 || head.status > 399 || !head.Has("Location"))
        return false;
    const QUrl target = url_.resolved(QUrl::fromEncoded(head.Value("Location")));
    if (!target.isValid() || target.scheme() != QLatin1String("http") || target.host().isEmpty() ||
        ++redirects_ > kRedirectsMax) {
        Fail(SendRequestErrorStep, NetRedirectFailed);
        return true;
    }
    connection_->disconnect(this);
    connection_ = nullptr;
    CloseNetHandles();
    Send(target);
    return true;
}

// The answer's head is in: the request was sent. Checks that the answer is
// the file and creates the replacement. Returns false when the transfer
// failed.
bool DataFileTransfer::AnswerArrived() {
    answered_ = true;
    if (progress_)
        progress_->Reached(request_.kind, TransferStep::RequestSent);
    if (!running_)
        return false;

    const HttpResponseHead& head = reader_.Head();
    if (!IsSuccess(head.status)) {
        QString message = QString::fromLatin1(ServerErrorStep) + QLatin1Char(' ') +
                          QString::number(head.status) + QLatin1Char('\n');
        const QString reason = ShownReason(head.reason);
        message += reason.isEmpty()
                       ? QStringLiteral("The server did not send the file.")
                       : QStringLiteral("The server did not send the file: %1.").arg(reason);
        FailWith(message);
        return false;
    }
    if (reader_.ContentLength() > DownloadSizeMax) {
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

// Writes a piece of the body. Returns false when the transfer failed.
bool DataFileTransfer::Save(const QByteArray& body) {
    if (body.isEmpty())
        return true;
    received_ += body.size();
    if (received_ > DownloadSizeMax) {
        FailWith(TooLargeMessage());
        return false;
    }
    int error = 0;
    if (!file_.Write(body.constData(), static_cast<std::size_t>(body.size()), error)) {
        Fail(FileErrorStep, error);
        return false;
    }
    return true;
}

void DataFileTransfer::OnReceived(const QByteArray& bytes) {
    if (!running_)
        return;
    watchdog_.start(request_.timeoutMs);
    QByteArray body;
    const HttpReadState state = reader_.Feed(bytes, body);
    if (!answered_ && reader_.HeadComplete()) {
        if (FollowRedirect() || !AnswerArrived())
            return;
    }
    if (answered_ && !Save(body))
        return;
    Settle(state);
}

void DataFileTransfer::OnClosed() {
    if (!running_)
        return;
    Settle(reader_.Close());
}

// Ends the transfer once the reader knows how the answer ended.
void DataFileTransfer::Settle(HttpReadState state) {
    switch (state) {
    case HttpReadState::Head:
    case HttpReadState::Body:
        return;
    case HttpReadState::Malformed:
        // Not HTTP, or a body whose framing broke.
        Fail(answered_ ? ReceiveErrorStep : SendRequestErrorStep, NetInvalidServerResponse);
        return;
    case HttpReadState::CutShort:
        Fail(ReceiveErrorStep, NetConnectionAborted);
        return;
    case HttpReadState::Complete:
        break;
    }
    int fileError = 0;
    if (!file_.Commit(fileError)) {
        Fail(FileErrorStep, fileError);
        return;
    }
    End(true);
}

void DataFileTransfer::OnFailed(int code) {
    if (running_)
        Fail(answered_ ? ReceiveErrorStep : SendRequestErrorStep, code);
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
    if (connection_)
        connection_->disconnect(this);
    CloseNetHandles();
    connection_ = nullptr;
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
