/*
 * Builds the Today, Team and Roster list views from the season and roster tables, and re-orders
 * the Roster view. FillTodayView stops at the first game past the chosen day, and FillRosterView
 * at the first player past the chosen team. They therefore rely on the season table being in date
 * order and the roster table in team order. Team names come from the tables' number fields through
 * TeamNumber, TeamIndex and TeamName.
 */
#include "league/views.h"

#include <QStringBuilder>
#include <algorithm>
#include <cmath>

#include "league/rosters.h"
#include "league/season.h"
#include "league/team_names.h"
#include "league/time_zones.h"

namespace {

QString NameOf(QStringView teamField) {
    return TeamName(TeamIndex(TeamNumber(teamField)));
}

} // namespace

void FillTodayView(View& todayView, const SeasonTable& table, double currentDate,
                   const AppSettings& settings) {
    todayView.clear();
    for (const GameRecord& game : table) {
        const double day = GameDay(game.Date);
        if (std::isnan(day))
            continue; // not a real day: never today, never a reason to stop
        // currentDate must be a whole day number. With a fraction, no game day equals it, and only
        // the no-games row is shown.
        if (day < currentDate)
            continue;
        if (day > currentDate)
            break; // the table is in date order
        const GameTimeTexts texts = ConvertGameTime(game.Date, settings);
        todayView.push_back(
            {NameOf(game.vTeam) % QLatin1String(" @ ") % NameOf(game.hTeam), texts.GameTimeText});
    }
    if (todayView.empty())
        todayView.push_back({QString::fromLatin1(kNoGamesText), QString()});
}

void FillTeamView(View& teamView, const SeasonTable& table, int team, const AppSettings& settings) {
    teamView.clear();
    for (const GameRecord& game : table) {
        const long visitor = TeamNumber(game.vTeam);
        const long home = TeamNumber(game.hTeam);
        QString gameText;
        if (visitor < 0)
            continue; // the All-Star Game belongs to no team
        // A game whose two fields both name the team is listed as a road game.
        if (visitor == team)
            gameText = QLatin1String(" @ ") % TeamName(TeamIndex(home));
        else if (home == team)
            gameText = QLatin1String(" vs ") % TeamName(TeamIndex(visitor));
        else
            continue;
        const GameTimeTexts texts = ConvertGameTime(game.Date, settings);
        teamView.push_back({texts.GameDateText, gameText, texts.GameTimeText});
    }
}

void FillRosterView(View& rosterView, const RosterTable& table, int team) {
    rosterView.clear();
    for (const RosterRecord& player : table) {
        const long tm = TeamNumber(player.TM);
        // A TM field without digits reads as 0, so those players count as team 0.
        if (tm > team)
            break; // the table is ordered by team
        if (tm < team || player.Number.isEmpty())
            continue;
        rosterView.push_back({player.Number, player.Player, player.Pos, player.Ht, player.Wt});
    }
}

void TapRosterColumn(RosterSortState& sort, int column) {
    // From no sort (-1), tapping column 2 gives ascending, a second tap descending, and a third
    // ascending again. Tapping a different column always starts ascending.
    sort.SortDescending = column == sort.SortColumn && !sort.SortDescending;
    sort.SortColumn = column;
}

void SortRosterView(View& rosterView, int column, const RosterSortState& sort) {
    if (column < 0 || column >= kRosterColumnCount)
        return;
    const auto key = [column](const ViewRow& row) {
        // A row shorter than the column sorts with an empty key, which comes first in ascending
        // order.
        return column < row.size() ? QStringView(row[column]) : QStringView();
    };
    View sorted;
    sorted.reserve(rosterView.size());
    // Rows are moved out, and any row without a number is dropped from the view, not merely left
    // unsorted.
    for (ViewRow& row : rosterView) {
        if (!row.isEmpty() && !row[ColumnIndex(RosterColumn::Number)].isEmpty())
            sorted.push_back(std::move(row));
    }
    std::stable_sort(sorted.begin(), sorted.end(), [&key](const ViewRow& a, const ViewRow& b) {
        return key(a).compare(key(b), Qt::CaseInsensitive) < 0;
    });
    // Descending reverses the stable ascending order, so rows with equal keys end up in reverse
    // table order.
    if (sort.SortDescending)
        std::reverse(sorted.begin(), sorted.end());
    rosterView = std::move(sorted);
}
