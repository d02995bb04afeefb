// Fuzz target: the input is a roster file. It is read, then every view is built
// from it, the Roster view sorted by every column both ways.
#include "league_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteFuzzFile(data, size);
    RosterTable rosters;
    ReadRosters(path, rosters);
    FillEveryView(SeasonTable{}, rosters, FuzzSettings(data, size), FuzzTeam(data, size));
    return 0;
}
