// The season schedule file, its in-memory table and the game-time conversion.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "league/time_zones.h"
#include "league/views.h"

// One line of the season file, kept as text exactly as it stands.
struct GameRecord {
    QString Date;  // "month/day/year hour:minute"
    QString vTeam; // visiting team number, as text
    QString hTeam; // home team number, as text
};

// All games in file order.
using SeasonTable = std::vector<GameRecord>;

// The five numbers of a Date field, read with the pattern
// "%hu/%hu/%hu %hu:%hu". `valid` is set only when all five were read and
// form a real date and time (month 1-12, real day, year 100-9999,
// hour 0-23, minute 0-59).
struct GameStamp {
    int month = 0;
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    bool valid = false;
};

GameStamp ParseGameStamp(QStringView date);

// The two texts a view shows for a game.
struct GameTimeTexts {
    QString GameDateText; // "MM/dd", the file's date (never moved)
    QString GameTimeText; // e.g. "7:30p", shifted into the chosen zone
};

// Turns a Date field into the shown date and start time, using OffSet and
// Index of the settings. A Date that is not a real date and time gives two
// empty texts.
GameTimeTexts ConvertGameTime(QStringView date, const AppSettings& settings);

// The game's calendar day as a whole-day OLE Automation value. For a Date
// that is not a real date and time it returns NaN, which equals no day.
double GameDay(QStringView date);

// Reads a team-number field the C way (strtol: leading blanks and a sign,
// stop at the first non-digit, no digits gives 0).
long TeamNumber(QStringView field);

// Reads the season file: appends every game to `table` and a row
// ("Date", "Game", "Time") to `seasonView`; clears neither. Returns false when
// the file cannot be opened or a read fails (rows added so far stay).
bool ReadSeason(const QString& path, SeasonTable& table, View& seasonView,
                const AppSettings& settings);

// True when the first line's first field starts with a real date
// ("month/day/year") whose two-digit year is "04" (the season this build
// belongs to). The time after the date is not looked at.
bool CheckScheduleVersion(const QString& seasonPath);
