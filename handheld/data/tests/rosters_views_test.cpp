// The roster file and the Today, Team and Roster views with the roster sort.
#include <gtest/gtest.h>

#include "league.h"
#include "test_support.h"

namespace {

SeasonTable Games(std::initializer_list<GameRecord> games) {
    return SeasonTable(games);
}

double Day(const char16_t* text) {
    double day = 0;
    EXPECT_TRUE(ParseDateText(QStringView(text), day));
    return day;
}

View Column(const View& view, int column) {
    View out;
    for (const ViewRow& row : view)
        out.push_back({row[column]});
    return out;
}

} // namespace

TEST(ReadRosters, FieldsAndReload) {
    DataFolder folder;
    const QString path =
        folder.Write("Roster.dat",
                     "0,4,A. One,G,6-1,180\n"
                     "01,33,J. Doe,F,6-8,230,extra,fields\n" // leading zero: team 1
                     ",,1,,7,,B. Two,C,7-0,250\n"            // runs of commas
                     "\n"                                    // blank: no player
                     "2,9,Short\n"                           // missing fields are empty
                     "3,12,Last,F,6-6,210");                 // no final line feed
    RosterTable table;
    ASSERT_TRUE(ReadRosters(path, table));
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[1].TM, "01");
    EXPECT_EQ(table[1].Wt, "230");
    EXPECT_EQ(table[2].Player, "B. Two");
    EXPECT_EQ(table[3].Player, "Short");
    EXPECT_TRUE(table[3].Pos.isEmpty());
    EXPECT_TRUE(table[3].Wt.isEmpty());
    EXPECT_EQ(table[4].Wt, "210");

    View view;
    FillRosterView(view, table, 1);
    EXPECT_EQ(view,
              (View{{"33", "J. Doe", "F", "6-8", "230"}, {"7", "B. Two", "C", "7-0", "250"}}));
    FillRosterView(view, table, 3); // the last team in the file
    EXPECT_EQ(view.size(), 1u);
    FillRosterView(view, table, 5); // a team with no lines
    EXPECT_TRUE(view.empty());

    ASSERT_TRUE(ReadRosters(folder.Write("Roster.dat", "5,1,New,G,6-0,170\n"), table));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_FALSE(ReadRosters(folder.Path("none.dat"), table));
    EXPECT_TRUE(table.empty());
}

TEST(FillRosterView, StopsAtAHigherTeamNumber) {
    const RosterTable table = {{"1", "5", "Early", "G", "", ""},
                               {"2", "6", "Two", "G", "", ""},
                               {"1", "7", "Late", "G", "", ""}};
    View view;
    FillRosterView(view, table, 1);
    EXPECT_EQ(Column(view, 1), (View{{"Early"}})); // the table is taken as ordered by team
}

TEST(FillTodayView, GamesOfTheDayOnly) {
    const SeasonTable table = Games({
        {"11/2/2004 19:30", "3", "29"},
        {"bad date", "1", "2"}, // never a real day; the walk goes on
        {"11/3/2004 19:00", "1", "2"},
        {"11/3/2004 22:30", "-1", "-1"},
        {"11/4/2004 19:00", "4", "5"},
        {"11/3/2004 20:00", "6", "7"}, // out of order: after the stop
    });
    View view;
    FillTodayView(view, table, Day(u"11/03/2004"), AppSettings{});
    EXPECT_EQ(view,
              (View{{"Boston @ Charlotte", "7:00p"}, {"All-Star Game @ All-Star Game", "10:30p"}}));

    const View none = {{kNoGamesText, ""}};
    for (const char16_t* day : {u"11/01/2004", u"11/05/2004", u"01/01/2006"}) {
        FillTodayView(view, table, Day(day), AppSettings{});
        EXPECT_EQ(view, none);
    }
    FillTodayView(view, SeasonTable{}, Day(u"11/03/2004"), AppSettings{});
    EXPECT_EQ(view, none);

    AppSettings pacific;
    pacific.OffSet = -3;
    pacific.Index = 4;
    FillTodayView(view, table, Day(u"11/02/2004"), pacific);
    EXPECT_EQ(view, (View{{"Chicago @ Washington", "4:30p"}}));
}

TEST(FillTeamView, SeenFromTheTeam) {
    const SeasonTable table = Games({
        {"11/2/2004 19:30", "1", "3"},
        {"11/3/2004 19:30", "3", "1"},
        {"11/4/2004 19:30", "-1", "1"}, // All-Star: never shown
        {"11/5/2004 19:30", "4", "5"},
        {"bad", "1", "40"}, // no real date, no name: still a row
    });
    View view;
    FillTeamView(view, table, 1, AppSettings{});
    const View expected = {
        {"11/02", " @ Chicago", "7:30p"},
        {"11/03", " vs Chicago", "7:30p"},
        {"", " @ ", ""},
    };
    EXPECT_EQ(view, expected);
    FillTeamView(view, table, 20, AppSettings{});
    EXPECT_TRUE(view.empty());
}

TEST(RosterSort, TapRuleAndOrders) {
    const RosterTable table = {
        {"1", "9", "carl", "G", "6-1", "180"},  {"1", "10", "Abe", "F", "6-8", "230"},
        {"1", "33", "bob", "G", "", "200"},     {"1", "4", "Dan", "F", "6-9", "240"},
        {"2", "1", "Other", "C", "7-0", "250"},
    };
    View view;
    RosterSortState sort;
    FillRosterView(view, table, 1);

    // "Player" twice: ascending, then descending (case-insensitive text order).
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Player));
    EXPECT_FALSE(sort.SortDescending);
    SortRosterView(view, ColumnIndex(RosterColumn::Player), sort);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Player)),
              (View{{"Abe"}, {"bob"}, {"carl"}, {"Dan"}}));
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Player));
    EXPECT_TRUE(sort.SortDescending);
    SortRosterView(view, ColumnIndex(RosterColumn::Player), sort);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Player)),
              (View{{"Dan"}, {"carl"}, {"bob"}, {"Abe"}}));
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Player));
    EXPECT_FALSE(sort.SortDescending);

    // "#" then sorts ascending by text: 10 before 33 before 4 before 9.
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Number));
    EXPECT_FALSE(sort.SortDescending);
    EXPECT_EQ(sort.SortColumn, ColumnIndex(RosterColumn::Number));
    SortRosterView(view, ColumnIndex(RosterColumn::Number), sort);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Number)),
              (View{{"10"}, {"33"}, {"4"}, {"9"}}));

    // Equal keys keep their order; a row with an empty key stays in the view.
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Pos));
    SortRosterView(view, ColumnIndex(RosterColumn::Pos), sort);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Player)),
              (View{{"Abe"}, {"Dan"}, {"bob"}, {"carl"}}));
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Ht));
    SortRosterView(view, ColumnIndex(RosterColumn::Ht), sort);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Player)),
              (View{{"bob"}, {"carl"}, {"Abe"}, {"Dan"}}));

    // Another team: file order again, and the next tap sorts ascending.
    sort.SortColumn = -1;
    FillRosterView(view, table, 1);
    EXPECT_EQ(Column(view, ColumnIndex(RosterColumn::Number)),
              (View{{"9"}, {"10"}, {"33"}, {"4"}}));
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Ht));
    EXPECT_FALSE(sort.SortDescending);

    View unchanged = view;
    SortRosterView(view, 7, sort); // no such column
    EXPECT_EQ(view, unchanged);
}
