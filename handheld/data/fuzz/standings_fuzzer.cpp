// Fuzz target: the input is a standings file. It is read into the Standings view
// and its title.
#include "league_fuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteFuzzFile(data, size);
    View standingsView;
    QString label;
    ReadStandings(path, standingsView, label);
    if (standingsView.size() > static_cast<std::size_t>(kStandingsRowCount))
        std::abort();
    CheckColumns(standingsView, 5);
    StandingsTitle(label);
    FillEveryView(SeasonTable{}, RosterTable{}, FuzzSettings(data, size), FuzzTeam(data, size));
    return 0;
}
