// Fuzz target: the input is a season file. It is read and checked as at start-up,
// then every view is built from it.
#include "league_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteFuzzFile(data, size);
    const AppSettings settings = FuzzSettings(data, size);
    CheckScheduleVersion(path);
    SeasonTable season;
    View seasonView;
    ReadSeason(path, season, seasonView, settings);
    CheckColumns(seasonView, 3);
    FillEveryView(season, RosterTable{}, settings, FuzzTeam(data, size));
    return 0;
}
