/*
 * Maps team numbers to display names. The clubs are listed alphabetically, so a club's number is
 * its position in kClubNames. TeamName puts "All-Star Game" in front, so team n sits at index n +
 * 1. TeamIndex turns any number read from a file into one that TeamName either names or answers
 * with an empty text.
 */
#include "league/team_names.h"

#include <array>

namespace {

constexpr std::array<const char*, kTeamCount> kClubNames = {
    "Atlanta",     "Boston",      "Charlotte",    "Chicago",      "Cleveland", "Dallas",
    "Denver",      "Detroit",     "Golden State", "Houston",      "Indiana",   "L.A. Clippers",
    "L.A. Lakers", "Memphis",     "Miami",        "Milwaukee",    "Minnesota", "New Jersey",
    "New Orleans", "New York",    "Orlando",      "Philadelphia", "Phoenix",   "Portland",
    "Sacramento",  "San Antonio", "Seattle",      "Toronto",      "Utah",      "Washington",
};

} // namespace

int TeamIndex(long number) {
    // Numbers from -1 to 29 pass unchanged. Anything else, such as 30 or -2, becomes kTeamCount,
    // for which TeamName returns an empty text.
    return (number >= kAllStarTeam && number < kTeamCount) ? static_cast<int>(number) : kTeamCount;
}

bool HasTeamName(int team) {
    return team >= kAllStarTeam && team < kTeamCount;
}

QString TeamName(int team) {
    // Built once; every call hands out a shared copy without allocating.
    static const QStringList names = [] {
        QStringList list{QStringLiteral("All-Star Game")};
        for (const char* name : kClubNames)
            list.append(QString::fromLatin1(name));
        return list;
    }();
    if (team < kAllStarTeam || team >= kTeamCount)
        return QString();
    return names[team + 1];
}

QStringList TeamListNames() {
    QStringList names;
    names.reserve(kTeamCount);
    for (const char* name : kClubNames)
        names.append(QString::fromLatin1(name));
    return names;
}
