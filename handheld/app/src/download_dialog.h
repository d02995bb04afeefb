// "HPL Download": runs one download of a data file and hands its result to
// the main window through signals. It shows a server linked to a handheld,
// "Please wait..." and one status picture at a time; it starts the transfer
// 100 ms after it opens, hides itself when the transfer ends and closes once
// the main window has read the new file.
//
// Result codes: 1 after a standings download, after any failure and after
// OK (accept); 2 after a roster download and after Cancel (reject, also the
// close button and Escape).
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

#include "download/data_download.h"
#include "download/data_kind.h"

class QLabel;

class DownloadDialog : public QDialog, private TransferProgress {
    Q_OBJECT
  public:
    enum {
        StandingsResult = 1,
        FailureResult = 1,
        OkResult = 1,
        RostersResult = 2,
        CancelResult = 2
    };

    // `target` is the data file to replace; `rosterSelection` the team
    // selected in the Roster tab, shown again after a roster download (the
    // dialog is application-modal, so it cannot change in between).
    DownloadDialog(DataKind kind, const QString& server, const QString& target, int rosterSelection,
                   int timeoutMs = DownloadTimeoutMs);
    ~DownloadDialog() override;

    DataKind Kind() const { return kind_; }
    QLabel* StatusPicture(ProgressPicture picture) const;

    // Timer 1 starts the transfer; timer 2 (rosters) has the Roster view
    // rebuilt and closes the dialog. Other ids change nothing.
    void HandleTimer(int id);

    void accept() override;
    void reject() override;

  signals:
    // The main window should be shown (normal state) and repainted.
    void mainWindowWanted();
    // The transfer failed with `message`; the main window shows it.
    void downloadFailed(const QString& message);
    // The data file was replaced: read the standings again (view and title).
    void standingsReplaced();
    // The data file was replaced: read the rosters again (the view follows).
    void rostersReplaced();
    // Rebuild the Roster view for `team`, in file order.
    void rosterViewDue(int team);
    // A status picture is now the one shown.
    void pictureShown(ProgressPicture picture);

  private:
    void Reached(DataKind kind, TransferStep step) override;
    void ShowPicture(ProgressPicture picture);
    void OnTransferFinished(bool succeeded);
    void DropTransfer();
    void SetWaitCursor(bool on);

    DataKind kind_;
    DownloadRequest request_;
    int rosterSelection_;
    std::unique_ptr<DataFileTransfer> transfer_;
    std::array<QLabel*, 3> status_{};
    QTimer timers_[2];
    bool waitCursor_ = false;
};
