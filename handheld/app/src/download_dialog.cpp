/*
 * Runs one data file download behind a fixed white window of progress pictures. A first 100 ms
 * timer starts a DataFileTransfer, which reports each step through Reached, and the matching
 * status picture is shown. When the transfer finishes, the dialog hides and ends: on failure with
 * FailureResult, for standings at once with StandingsResult. For rosters it ends only after a
 * second 100 ms timer asks for the roster view, with RostersResult. waitCursor_ tracks the wait
 * cursor, so each override is restored once.
 */
#include "download_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include "download/net_handles.h"

namespace {

inline constexpr const char* kTitle = "HPL Download";

// The window and where its pictures lie (the handheld's places, doubled).
constexpr int kWidth = 330;
constexpr int kHeight = 340;
constexpr int kLinkTop = 56;
constexpr int kStatusTop = 222;
constexpr int kWaitTop = 270;

// Each picture is centred across the window's width at the given top; a 200-pixel picture lands at
// x = (330 − 200) / 2 = 65.
QLabel* Picture(const char* name, QWidget* parent, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(
        QPixmap(QStringLiteral(":/hooplane/pictures/%1.png").arg(QLatin1String(name))));
    label->setFixedSize(label->pixmap().size());
    label->move((kWidth - label->width()) / 2, top);
    return label;
}

} // namespace

DownloadDialog::DownloadDialog(DataKind kind, const QString& server, const QString& target,
                               int rosterSelection, int timeoutMs)
    : QDialog(nullptr), kind_(kind), rosterSelection_(rosterSelection) {
    request_.kind = kind;
    request_.server = server;
    request_.targetPath = target;
    request_.timeoutMs = timeoutMs;

    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QStringLiteral("downloadDialog"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Picture("download-link", this, kLinkTop);
    Picture("please-wait", this, kWaitTop);
    status_[size_t(ProgressPicture::Connecting)] = Picture("connecting", this, kStatusTop);
    status_[size_t(ProgressPicture::Rosters)] = Picture("downloading-rosters", this, kStatusTop);
    status_[size_t(ProgressPicture::Standings)] =
        Picture("downloading-standings", this, kStatusTop);
    // All status pictures start hidden; ShowPicture makes exactly one of them visible.
    for (QLabel* label : status_)
        label->hide();

    // Timer i reports as id i + 1, so timers_[0] is id 1 and timers_[1] is id 2.
    for (int i = 0; i < 2; ++i)
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { HandleTimer(i + 1); });
    timers_[0].start(100);
}

DownloadDialog::~DownloadDialog() {
    DropTransfer();
    SetWaitCursor(false);
}

QLabel* DownloadDialog::StatusPicture(ProgressPicture picture) const {
    return status_[size_t(picture)];
}

void DownloadDialog::HandleTimer(int id) {
    if (id == 1) {
        timers_[0].stop();
        // A transfer that already exists is not started twice.
        if (transfer_)
            return;
        // The dialog itself is the progress receiver passed to the transfer.
        TransferProgress* progress = this;
        transfer_ = std::make_unique<DataFileTransfer>(request_, progress);
        connect(transfer_.get(), &DataFileTransfer::finished, this,
                &DownloadDialog::OnTransferFinished);
        transfer_->Start();
    } else if (id == 2) {
        timers_[1].stop();
        emit rosterViewDue(rosterSelection_);
        SetWaitCursor(false);
        done(RostersResult);
    }
}

void DownloadDialog::Reached(DataKind kind, TransferStep step) {
    ShowPicture(PictureFor(kind, step));
}

void DownloadDialog::ShowPicture(ProgressPicture picture) {
    for (size_t i = 0; i < status_.size(); ++i)
        status_[i]->setVisible(i == size_t(picture));
    // repaint paints at once, before the signal, so a grab made in a pictureShown handler sees the
    // new picture.
    repaint();
    emit pictureShown(picture);
}

void DownloadDialog::OnTransferFinished(bool succeeded) {
    CloseNetHandles();
    if (!succeeded) {
        unsetCursor();
        hide();
        emit mainWindowWanted();
        // The error text is read before done, while transfer_ is still held.
        emit downloadFailed(transfer_->ErrorText());
        done(FailureResult);
        return;
    }
    hide();
    emit mainWindowWanted();
    SetWaitCursor(true);
    if (kind_ == DataKind::Standings) {
        emit standingsReplaced();
        SetWaitCursor(false);
        done(StandingsResult);
    } else {
        // The roster end waits for the second timer, so rostersReplaced is handled before
        // rosterViewDue and the end.
        timers_[1].start(100);
        emit rostersReplaced();
    }
}

// A transfer still running is abandoned: its handles are closed and the old
// file stays.
void DownloadDialog::DropTransfer() {
    if (!transfer_)
        return;
    // Disconnecting first keeps a late finished signal from reaching this dialog.
    transfer_->disconnect(this);
    if (transfer_->IsRunning())
        transfer_.reset();
}

void DownloadDialog::accept() {
    DropTransfer();
    CloseNetHandles();
    timers_[1].stop();
    SetWaitCursor(false);
    done(OkResult);
}

void DownloadDialog::reject() {
    DropTransfer();
    timers_[1].stop();
    SetWaitCursor(false);
    emit mainWindowWanted();
    done(CancelResult);
}

void DownloadDialog::SetWaitCursor(bool on) {
    // Repeated calls with the same value do nothing, so the application's override cursor gets at
    // most one push and one matching pop.
    if (on == waitCursor_)
        return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
