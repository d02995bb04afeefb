// The standings file.
#pragma once

#include <QString>

#include "league/league_layout.h"
#include "league/views.h"

// Longest season label kept, in characters; longer labels are cut.
inline constexpr int kSeasonLabelMax = 129;

// The winning-percentage text: ".000" for no games, "1000" for a perfect
// record, otherwise a point and three rounded decimals (".667", ".050").
QString FormatPct(double won, double lost);

// Reads the standings file into `standingsView` (replaced as a whole: a
// blank row before each group of five teams, columns "Team", "W", "L",
// "GB", "Pct") and its label into `seasonLabel`. When the file cannot be
// opened the view is left empty, the label keeps its value and false is
// returned.
bool ReadStandings(const QString& path, View& standingsView, QString& seasonLabel);

// The Standings title line: three spaces, the label, " NBA Standings   ",
// cut at 127 characters.
QString StandingsTitle(const QString& seasonLabel);
