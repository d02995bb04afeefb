#include "league/team_names.h"

#include <array>

namespace {

constexpr std::array<const char*, TeamCount> kClubNames = {
    "Atlanta",      "Boston",        "Charlotte",   "Chicago",    "Cleveland",
    "Dallas",       "Denver",        "Detroit",     "Golden State", "Houston",
    "Indiana",      "L.A. Clippers", "L.A. Lakers", "Memphis",    "Miami",
    "Milwaukee",    "Minnesota",     "New Jersey",  "New Orleans", "New York",
    "Orlando",      "Philadelphia",  "Phoenix",     "Portland",   "Sacramento",
    "San Antonio",  "Seattle",       "Toronto",     "Utah",       "Washington",
};

}  // namespace

int TeamIndex(long number) {
  return (number >= AllStarTeam && number < TeamCount) ? static_cast<int>(number) : TeamCount;
}

bool HasTeamName(int team) { return team >= AllStarTeam && team < TeamCount; }

QString TeamName(int team) {
  if (team == AllStarTeam) return QStringLiteral("All-Star Game");
  if (team < 0 || team >= TeamCount) return QString();
  return QString::fromLatin1(kClubNames[static_cast<std::size_t>(team)]);
}

QStringList TeamListNames() {
  QStringList names;
  names.reserve(TeamCount);
  for (const char* name : kClubNames) names.append(QString::fromLatin1(name));
  return names;
}
