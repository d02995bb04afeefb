// The season file: date-and-time reading, game-time conversion, the reader.
#include <gtest/gtest.h>

#include <cmath>

#include "league.h"
#include "test_support.h"

namespace {

AppSettings Zone(int index) {
    AppSettings settings;
    settings.Index = index;
    settings.OffSet = TimeZoneTable[static_cast<std::size_t>(index)].offset;
    return settings;
}

AppSettings Offset(int offset, int index = 11) {
    AppSettings settings;
    settings.OffSet = offset;
    settings.Index = index;
    return settings;
}

} // namespace

TEST(GameStamp, ReadsThePatternTheCWay) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"11/2/2004 19:30", true},
        {"11/02/2004 19:30", true},
        {"011/002/02004 007:05", true},  // leading zeros
        {" 11/ 2/2004 19:30", true},     // blanks before a number
        {"11/2/2004    19:30", true},    // any run of blanks between date and time
        {"11/2/2004 19:30 extra", true}, // text after the minute is not read
        {"+11/2/2004 19:30", true},
        {"11/2/2004", false},        // no time
        {"11 /2/2004 19:30", false}, // the slash must follow the number
        {"2/30/2005 19:30", false},  // impossible day
        {"2/29/2004 19:30", true},
        {"13/1/2005 19:30", false},
        {"0/1/2005 19:30", false},
        {"11/2/04 19:30", false}, // the year has all four digits
        {"11/2/2004 24:00", false},
        {"11/2/2004 23:60", false},
        {"-1/2/2004 19:30", false},
        {"11/2/2004-19:30", false}, // reads hour -19
        {"abc", false},
        {"", false},
        {"99999999999/1/2005 1:00", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseGameStamp(QString::fromLatin1(c.text)).valid, c.valid) << c.text;
    const GameStamp s = ParseGameStamp(u"011/002/02004 007:05");
    EXPECT_EQ(s.month, 11);
    EXPECT_EQ(s.day, 2);
    EXPECT_EQ(s.year, 2004);
    EXPECT_EQ(s.hour, 7);
    EXPECT_EQ(s.minute, 5);
}

TEST(ConvertGameTime, ShiftsWrapsAndKeepsTheDate) {
    struct Case {
        const char* date;
        AppSettings settings;
        const char* dateText;
        const char* timeText;
    };
    const Case cases[] = {
        {"11/2/2004 19:30", Offset(0), "11/02", "7:30p"},
        {"11/2/2004 19:30", Offset(-3), "11/02", "4:30p"},
        {"11/2/2004 19:30", Offset(5), "11/02", "12:30a"}, // hour 24
        {"11/2/2004 19:30", Offset(6), "11/02", "1:30a"},
        {"11/2/2004 22:30", Offset(6), "11/02", "4:30a"}, // hour 28
        {"11/2/2004 12:00", Offset(0), "11/02", "12:00p"},
        {"11/2/2004 0:05", Offset(0), "11/02", "12:05a"},
        {"11/2/2004 11:59", Offset(0), "11/02", "11:59a"},
        {"1/5/2005 1:00", Offset(-3), "01/05", "10:00p"}, // below 0 wraps by 24
        {"1/5/2005 4:15", Offset(-7), "01/05", "9:15p"},
        {"1/5/2005 19:00", Offset(100000), "01/05",
         "11:00a"}, // outside the table: still a clock time
        // Zones without summer time lose an hour inside 3 April - 30 October.
        {"4/10/2005 20:00", Zone(6), "04/10", "5:00p"},
        {"4/10/2005 20:00", Zone(5), "04/10", "6:00p"},
        {"4/2/2005 20:00", Zone(2), "04/02", "3:00p"},
        {"4/3/2005 20:00", Zone(2), "04/03", "2:00p"},
        {"10/30/2004 20:00", Zone(12), "10/30", "7:00p"},
        {"10/31/2004 20:00", Zone(12), "10/31", "8:00p"},
        {"7/1/2005 0:30", Zone(12), "07/01", "11:30p"},
        {"4/10/2005 20:00", Zone(11), "04/10", "8:00p"},
        {"4/10/2005 20:00", Zone(4), "04/10", "5:00p"},
        // Not a real date and time: nothing to show.
        {"2/30/2005 19:00", Offset(0), "", ""},
        {"garbage", Offset(0), "", ""},
    };
    for (const Case& c : cases) {
        const GameTimeTexts texts = ConvertGameTime(QString::fromLatin1(c.date), c.settings);
        EXPECT_EQ(texts.GameDateText, c.dateText) << c.date << " offset " << c.settings.OffSet;
        EXPECT_EQ(texts.GameTimeText, c.timeText) << c.date << " offset " << c.settings.OffSet;
    }
}

TEST(GameDay, WholeDaysAndNoDayForBadDates) {
    EXPECT_EQ(GameDay(u"11/2/2004 19:30"), GameDay(u"11/2/2004 8:00"));
    EXPECT_EQ(GameDay(u"11/2/2004 19:30") + 1.0, GameDay(u"11/3/2004 0:00"));
    EXPECT_EQ(GameDay(u"11/2/2004 19:30"), 38293.0);
    EXPECT_TRUE(std::isnan(GameDay(u"2/30/2005 19:00")));
    EXPECT_TRUE(std::isnan(GameDay(u"")));
}

TEST(ReadSeason, RowsInFileOrder) {
    DataFolder folder;
    const QString path =
        folder.Write("Season.dat",
                     "11/2/2004 19:30,3,29\n"
                     "11/2/2004 19:30,,3,,29,ignored\n" // doubled commas: the same game
                     ",,11/3/2004 22:00,-1,-1\n"        // leading commas skipped
                     "\n"                               // blank: no game
                     "x\n"                              // stray: no game
                     "2/30/2005 19:00,1,2\n"            // impossible date
                     "11/4/2004 20:00,42,1\r\n"         // no name; CRLF line end
                     "11/5/2004 20:00,07,1");           // no final line feed
    SeasonTable table;
    View view;
    ASSERT_TRUE(ReadSeason(path, table, view, AppSettings{}));
    const View expected = {
        {"11/02", "Chicago @ Washington", "7:30p"},
        {"11/02", "Chicago @ Washington", "7:30p"},
        {"11/03", "All-Star Game @ All-Star Game", "10:00p"},
        {"", "Boston @ Charlotte", ""},
        {"11/04", " @ Boston", "8:00p"},
        {"11/05", "Detroit @ Boston", "8:00p"},
    };
    EXPECT_EQ(view, expected);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[1].Date, "11/2/2004 19:30");
    EXPECT_EQ(table[1].vTeam, "3");
    EXPECT_EQ(table[1].hTeam, "29");
    EXPECT_EQ(table[4].hTeam, "1");
    EXPECT_EQ(table[5].vTeam, "07");

    // A second read appends; neither the table nor the view is cleared.
    ASSERT_TRUE(ReadSeason(path, table, view, Offset(-3)));
    EXPECT_EQ(table.size(), 12u);
    EXPECT_EQ(view[6][2], "4:30p");
}

TEST(ReadSeason, MissingFileAddsNothing) {
    DataFolder folder;
    SeasonTable table;
    View view;
    EXPECT_FALSE(ReadSeason(folder.Path("Season.dat"), table, view, AppSettings{}));
    EXPECT_FALSE(
        ReadSeason(folder.Dir(), table, view, AppSettings{})); // a folder reads with an error
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(view.empty());
}

TEST(ReadSeason, LongLinesAreReadInPiecesOf1023Bytes) {
    DataFolder folder;
    // 1023 bytes: a game padded with extra fields; the next piece starts a new line.
    std::string first = "11/2/2004 19:30,3,29,";
    first += std::string(1023 - first.size(), 'x');
    const QString path =
        folder.Write("Season.dat", first + "11/3/2004 19:30,1,2\n11/4/2004 19:30,4,5\n");
    SeasonTable table;
    View view;
    ASSERT_TRUE(ReadSeason(path, table, view, AppSettings{}));
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1].Date, "11/3/2004 19:30");
    EXPECT_EQ(view[2][1], "Cleveland @ Dallas");
}

TEST(CheckScheduleVersion, FirstDateMustBeIn2004) {
    struct Case {
        const char* content;
        bool ok;
    };
    const Case cases[] = {
        {"11/02/2004 19:00,3,29\n", true},
        {"11/2/2004 19:00,3,29\n10/28/2003 19:00,1,2\n", true}, // only the first line counts
        {"10/28/2003 19:00,3,29\n", false},
        {"11/02/2104 19:00,3,29\n", true}, // the two-digit year is 04
        {"", false},
        {"3,29\n", false},
        {",11/2/2004 19:00,3,29\n", false}, // no date in front
        {"2/30/2004 19:00,3,29\n", false},
        {"11/2/2004 19:00", true},
        // Only the date is looked at: no time, or a time out of range, passes.
        {"11/02/2004,3,29\n", true},
        {"11/02/2004 25:61,3,29\n", true},
        {"11/02/2004 x,3,29\n", true},
        {"11/02,3,29\n", false},
        {"02/30/2004,3,29\n", false},
    };
    DataFolder folder;
    for (const Case& c : cases) {
        EXPECT_EQ(CheckScheduleVersion(folder.Write("Season.dat", c.content)), c.ok) << c.content;
    }
    EXPECT_FALSE(CheckScheduleVersion(folder.Path("missing.dat")));
    EXPECT_TRUE(CheckScheduleVersion(BundledData() + "/Season.dat"));
}
