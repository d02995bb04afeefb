#include "league/team_names.h"

#include <array>

namespace {

constexpr std::array<const char*, TeamCount> kClubNames = {
    "Atlanta",     "Boston",      "Charlotte",    "Chicago",      "Cleveland", "Dallas",
    "Denver",      "Detroit",     "Golden State", "Houston",      "Indiana",   "L.A. Clippers",
    "L.A. Lakers", "Memphis",     "Miami",        "Milwaukee",    "Minnesota", "New Jersey",
    "New Orleans", "New York",    "Orlando",      "Philadelphia", "Phoenix",   "Portland",
    "Sacramento",  "San Antonio", "Seattle",      "Toronto",      "Utah",      "Washington",
};

} // namespace

int TeamIndex(long number) {
    return (number >= AllStarTeam && number < TeamCount) ? static_cast<int>(number) : TeamCount;
}

bool HasTeamName(int team) {
    return team >= AllStarTeam && team < TeamCount;
}

QString TeamName(int team) {
    // Built once; every call hands out a shared copy without allocating.
    static const QStringList names = [] {
        QStringList list{QStringLiteral("All-Star Game")};
        for (const char* name : kClubNames)
            list.append(QString::fromLatin1(name));
        return list;
    }();
    if (team < AllStarTeam || team >= TeamCount)
        return QString();
    return names[team + 1];
}

QStringList TeamListNames() {
    QStringList names;
    names.reserve(TeamCount);
    for (const char* name : kClubNames)
        names.append(QString::fromLatin1(name));
    return names;
}
