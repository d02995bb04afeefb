/*
 * Maps each data kind to its request path, local file name and progress picture; any kind other
 * than Standings gets the roster path and file name.
 */
#include "download/data_kind.h"

const char* RequestPath(DataKind kind) {
    return kind == DataKind::Standings ? "/sports/basketball/2005/Standings.dat"
                                       : "/sports/basketball/2005/Roster.dat";
}

const char* TargetFileName(DataKind kind) {
    return kind == DataKind::Standings ? "Standings.dat" : "Roster.dat";
}

ProgressPicture PictureFor(DataKind kind, TransferStep step) {
    if (kind == DataKind::Rosters)
        return ProgressPicture::Rosters;
    return step == TransferStep::Connecting ? ProgressPicture::Connecting
                                            : ProgressPicture::Standings;
}
