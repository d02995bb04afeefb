/*
 * Turns one fuzz input into everything the league-data targets need: a data file holding the
 * bytes, a time-zone setting chosen by the first byte and a team number chosen by the last.
 * FillEveryView then builds each view the window builds, and CheckColumns verifies every row's
 * column count. Any broken rule calls std::abort, which the fuzzer records as a crash.
 */
#include "league_fuzz.h"

#include <QTemporaryFile>
#include <cstdlib>

QString WriteFuzzFile(const std::uint8_t* data, std::size_t size) {
    // A single temporary file serves the whole process; each call empties and rewrites it, so the
    // returned path stays the same and holds only the latest input.
    static QTemporaryFile file;
    if (!file.isOpen() && !file.open())
        std::abort();
    if (!file.resize(0) || !file.seek(0))
        std::abort();
    const auto length = static_cast<qint64>(size);
    if (file.write(reinterpret_cast<const char*>(data), length) != length || !file.flush())
        std::abort();
    return file.fileName();
}

AppSettings FuzzSettings(const std::uint8_t* data, std::size_t size) {
    AppSettings settings;
    if (size > 0)
        settings.Index = data[0] % kTimeZoneCount;
    // OffSet is taken from the chosen zone's row, so OffSet and Index always match one table row;
    // an empty input keeps the default Index.
    settings.OffSet = TimeZoneTable[static_cast<std::size_t>(settings.Index)].offset;
    return settings;
}

int FuzzTeam(const std::uint8_t* data, std::size_t size) {
    // The remainder runs from 0 to kTeamCount + 2, so subtracting 2 gives -2 to 30: byte 0 gives
    // -2 and byte 32 gives 30, numbers outside the clubs 0 to 29.
    return size > 0 ? data[size - 1] % (kTeamCount + 3) - 2 : 0;
}

void CheckColumns(const View& view, int columns) {
    for (const ViewRow& row : view)
        if (row.size() != columns)
            std::abort();
}

void FillEveryView(const SeasonTable& season, const RosterTable& rosters,
                   const AppSettings& settings, int team) {
    View view;
    // With an empty season there is no game day to take, so two fixed days are used instead.
    for (double day : {season.empty() ? 38293.0 : GameDay(season.front().Date),
                       season.empty() ? 0.0 : GameDay(season.back().Date)}) {
        FillTodayView(view, season, day, settings);
        CheckColumns(view, 2);
        view.clear();
    }
    FillTeamView(view, season, team, settings);
    CheckColumns(view, 3);
    view.clear();

    FillRosterView(view, rosters, team);
    CheckColumns(view, kRosterColumnCount);
    RosterSortState sort;
    // Columns run from -1 to kRosterColumnCount, one past each end, so sorting is also tried on
    // columns the view does not have.
    for (int column = -1; column <= kRosterColumnCount; ++column) {
        for (int tap = 0; tap < 2; ++tap) { // the second tap sorts descending
            TapRosterColumn(sort, column);
            SortRosterView(view, column, sort);
            CheckColumns(view, kRosterColumnCount);
        }
    }
}
