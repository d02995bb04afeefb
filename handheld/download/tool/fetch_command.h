// hooplane-data fetch SERVER standings|rosters DIR [--timeout SECONDS]
//
// Downloads the kind's file from SERVER ("host" or "host:port") into
// DIR/Standings.dat or DIR/Roster.dat exactly as Hoop Lane's Download window
// does. Prints nothing and returns 0 on success; on failure writes the
// download's two-line message to `err` and returns 1; bad arguments give one
// line on `err` and 2.
#pragma once

#include <QStringList>
#include <ostream>

int RunFetchCommand(const QStringList& args, std::ostream& err);
