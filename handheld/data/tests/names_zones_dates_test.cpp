// Team names, the time-zone table, the settings defaults and date arithmetic.
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "league.h"

// Teams run 0 to 29, plus -1 for the All-Star game; any other number gives an empty name rather
// than failing.
TEST(TeamNames, KnownAndUnknownNumbers) {
    EXPECT_EQ(TeamName(0), "Atlanta");
    EXPECT_EQ(TeamName(3), "Chicago");
    EXPECT_EQ(TeamName(29), "Washington");
    EXPECT_EQ(TeamName(-1), "All-Star Game");
    EXPECT_TRUE(TeamName(30).isEmpty());
    EXPECT_TRUE(TeamName(-2).isEmpty());
    EXPECT_EQ(TeamIndex(-1), -1);
    // A value far beyond the int range must still come out of TeamIndex as an index with no name.
    EXPECT_TRUE(TeamName(TeamIndex(4000000000L)).isEmpty());
    const QStringList list = TeamListNames();
    // The list holds kTeamCount names in team order, matching TeamName one by one.
    ASSERT_EQ(list.size(), kTeamCount);
    for (int team = 0; team < kTeamCount; ++team)
        EXPECT_EQ(list[team], TeamName(team));
}

// Each offset is the label's GMT hours plus five, so it is hours from GMT-5; the GMT-5 row at
// index 11 therefore has offset 0.
TEST(TimeZones, EveryOffsetIsTheLabelsHoursPlusFive) {
    static const QRegularExpression gmt(QStringLiteral("^GMT([+-]\\d+) "));
    for (const TimeZoneRow& row : TimeZoneTable) {
        const auto match = gmt.match(QString::fromLatin1(row.label));
        ASSERT_TRUE(match.hasMatch()) << row.label;
        EXPECT_EQ(row.offset, match.captured(1).toInt() + 5) << row.label;
    }
    EXPECT_STREQ(TimeZoneTable[11].label, "GMT-5 Eastern US");
    EXPECT_EQ(TimeZoneTable[69].offset, 18);
    EXPECT_EQ(TimeZoneTable[0].offset, -7);
    EXPECT_EQ(TimeZoneTable[17].offset, 2);
    // The defaults pick index 11 with offset 0, which agrees with that row.
    const AppSettings defaults;
    EXPECT_EQ(defaults.OffSet, 0);
    EXPECT_EQ(defaults.Team, 0);
    EXPECT_EQ(defaults.Index, 11);
}

TEST(Dates, OleScaleAndText) {
    // OLE days count from 12/30/1899, so 1/1/1900 is day 2; the one-day step from 28 February to 1
    // March shows 2005 has no leap day.
    EXPECT_EQ(OleDateFromCivil({1899, 12, 30}), 0.0);
    EXPECT_EQ(OleDateFromCivil({1900, 1, 1}), 2.0);
    EXPECT_EQ(OleDateFromCivil({2004, 11, 2}), 38293.0);
    EXPECT_EQ(OleDateFromCivil({2005, 3, 1}) - OleDateFromCivil({2005, 2, 28}), 1.0);
    EXPECT_EQ(DateText(38293.0), "11/02/2004");
    EXPECT_EQ(DateText(38293.75), "11/02/2004"); // the time of day is dropped
    // NaN and values far outside the date range give empty text instead of a date.
    EXPECT_TRUE(DateText(NAN).isEmpty());
    EXPECT_TRUE(DateText(1e12).isEmpty());
    CivilDate date;
    ASSERT_TRUE(CivilFromOleDate(OleDateFromCivil({2000, 2, 29}), date));
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 29);
}

TEST(Dates, ParseDateText) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"11/02/2004", true, 38293}, {"11/2/2004", true, 38293},
        {"02/29/2004", true, 38046}, {"02/29/2005", false, 0},
        {"13/01/2005", false, 0},    {"11/02/04", false, 0},
        {"11-02-2004", false, 0},    {"", false, 0},
        {"1/1/2005/1", false, 0},    {" 1/1/2005", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 and is only compared when the parse succeeds.
        double value = -1;
        EXPECT_EQ(ParseDateText(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Dates, CurrentDayStepsAcrossMonthAndYearEnds) {
    CurrentDay day;
    // Sets both the whole-day number and its MM/dd/yyyy text from the system date; the floor check
    // shows the time of day is dropped.
    InitCurrentDate(day);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(day.CurrentDateText, today.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(day.CurrentDate, std::floor(day.CurrentDate));

    ASSERT_TRUE(ParseDateText(u"03/01/2005", day.CurrentDate));
    EXPECT_TRUE(ShowCurrentDate(day));
    EXPECT_EQ(day.CurrentDateText, "03/01/2005");
    // Changing CurrentDate alone leaves the text stale until ShowCurrentDate runs; stepping back
    // from 1 March and forward from 31 December covers month and year ends.
    day.CurrentDate -= 1.0;
    ShowCurrentDate(day);
    EXPECT_EQ(day.CurrentDateText, "02/28/2005");
    ASSERT_TRUE(ParseDateText(u"12/31/2004", day.CurrentDate));
    day.CurrentDate += 1.0;
    ShowCurrentDate(day);
    EXPECT_EQ(day.CurrentDateText, "01/01/2005");
}
