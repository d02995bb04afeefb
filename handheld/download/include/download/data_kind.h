// The two data files that can be downloaded, where they live on the data
// server and in the install folder, and the progress pictures the Download
// window shows for each step of a transfer.
#pragma once

enum class DataKind { Standings, Rosters };

// The request path on the data server, e.g. "/sports/basketball/2005/Standings.dat".
const char* RequestPath(DataKind kind);
// The file in the install folder: "Standings.dat" or "Roster.dat".
const char* TargetFileName(DataKind kind);

// Steps a transfer reports while it runs, in this order; a failure ends the
// transfer after any of them.
enum class TransferStep {
    Connecting,  // the transfer has begun: opening the session and connection
    RequestSent, // the request was sent and the server's answer has begun
};

// The status pictures of the Download window; exactly one shows at a time.
enum class ProgressPicture { Connecting, Rosters, Standings };

// The picture for `step` of a `kind` transfer: standings show "Connecting to
// Internet" and then "Downloading Standings" once the request was sent;
// rosters show "Downloading Rosters" throughout.
ProgressPicture PictureFor(DataKind kind, TransferStep step);

// Receives the steps of a transfer as they happen (the Download window turns
// them into pictures; the command-line tool ignores them).
class TransferProgress {
  public:
    virtual ~TransferProgress() = default;
    virtual void Reached(DataKind kind, TransferStep step) = 0;
};
