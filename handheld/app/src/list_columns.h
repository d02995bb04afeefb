// The list views of the window: their column tables, making a list with its
// columns, and filling it with a view's rows.
#pragma once

#include <Qt>
#include <span>

#include "league/league_layout.h"
#include "league/views.h"

class QTreeWidget;

// The window is twice the size of the handheld's screen; list columns and
// pictures grow with it.
inline constexpr int kScale = 2;

struct ListColumn {
    const char* caption;
    Qt::Alignment alignment;
    int width; // handheld pixels
};

// "Team", "W", "L", "GB", "Pct" (the Standings list shows them as a picture).
extern const ListColumn kStandingsColumns[kStandingsColumnCount];
// "Game", "Time".
extern const ListColumn kTodayColumns[2];
// "Date", "Game", "Time": the Team and Season lists.
extern const ListColumn kScheduleColumns[3];
// "#", "Player", "Pos", "Ht", "Wt".
extern const ListColumn kRosterColumns[kRosterColumnCount];

// An empty list named `name`: whole-row single selection, no tree lines,
// no sorting, fixed columns whose headers do not react to clicks.
QTreeWidget* MakeList(const char* name);

// Gives `list` these columns: captions, alignments and widths (scaled).
void SetColumns(QTreeWidget* list, std::span<const ListColumn> columns);

// Fills a list with the rows of a view, one text per column, each cell
// aligned like its column's header.
void ShowView(QTreeWidget* list, const View& view);
