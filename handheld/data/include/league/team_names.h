// Team numbers and the names shown for them.
#pragma once

#include <QString>
#include <QStringList>

#include "league/league_layout.h"

// The number that stands for the All-Star Game in the season file.
inline constexpr int kAllStarTeam = -1;

// The display name of a team number: 0-29 the clubs in alphabetical order,
// -1 "All-Star Game". Any other number has no name and gives an empty text.
QString TeamName(int team);

// A team number read from a file (which may be any long) as an argument for
// TeamName: -1 to 29 stay as they are, anything else becomes 30 (no name).
int TeamIndex(long number);

// True when TeamName(team) is a real name (-1 to 29).
bool HasTeamName(int team);

// The 30 club names in team-number order, for the team lists (row == team).
QStringList TeamListNames();
