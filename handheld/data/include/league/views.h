// The list views: ordered rows of column texts, and the operations that build
// the Today, Team and Roster views from the tables.
#pragma once

#include <QStringList>
#include <vector>

// One row holds one text per column of its list; a view is its rows in order.
using ViewRow = QStringList;
using View = std::vector<ViewRow>;

struct AppSettings;
struct GameRecord;
struct RosterRecord;
using SeasonTable = std::vector<GameRecord>;
using RosterTable = std::vector<RosterRecord>;

// Roster view columns.
enum class RosterColumn { Number, Player, Pos, Ht, Wt };
inline constexpr int kRosterColumnCount = 5;

// The list column of a Roster column: the number the sort functions take.
constexpr int ColumnIndex(RosterColumn column) {
    return static_cast<int>(column);
}

// The Today view's text when no game is on the chosen day.
inline constexpr const char* kNoGamesText = "No games scheduled.";

// The Roster view's sort state, kept by the window.
struct RosterSortState {
    int SortColumn = -1;         // column last used for sorting, -1 for none
    bool SortDescending = false; // the view is in descending order
};

// The games of `currentDate` ("Game", "Time"); one "No games scheduled." row
// when there are none. Stops at the first game after the day.
void FillTodayView(View& todayView, const SeasonTable& table, double currentDate,
                   const AppSettings& settings);

// The schedule of `team` seen from that team ("Date", "Game", "Time"):
// " @ Home" for road games, " vs Visitor" for home games.
void FillTeamView(View& teamView, const SeasonTable& table, int team, const AppSettings& settings);

// The players of `team` in file order ("#", "Player", "Pos", "Ht", "Wt").
void FillRosterView(View& rosterView, const RosterTable& table, int team);

// The sort-state rule for a tap on Roster column `column`: a second tap on the
// same column turns descending on, anything else ascending; then the column
// becomes SortColumn.
void TapRosterColumn(RosterSortState& sort, int column);

// Re-orders the Roster view by the text of `column` (case-insensitive text
// order, equal keys keep their order), descending when
// `sort.SortDescending` is set.
void SortRosterView(View& rosterView, int column, const RosterSortState& sort);
