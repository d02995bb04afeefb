// The standings file: percentages, the label, the 36 rows.
#include <gtest/gtest.h>

#include "league.h"
#include "test_support.h"

namespace {

// A standings file with `teams` team lines named T1, T2, ...
std::string StandingsFile(int teams, const std::string& label = "\"2004-05\"") {
    // Each team line is name, wins i, losses 10, "-" and "x"; e.g. StandingsFile(2) gives the
    // label line, then "T1,1,10,-,x" and "T2,2,10,-,x".
    std::string text = label + "\n";
    for (int i = 1; i <= teams; ++i) {
        const std::string number = std::to_string(i);
        text += 'T';
        text += number;
        text += ',';
        text += number;
        text += ",10,-,x\n";
    }
    return text;
}

} // namespace

// Each case is wins, losses and the expected text: three rounded decimals with no leading zero,
// and a full share written as "1000"; 1-10 is 1/11 = 0.0909, shown ".091".
TEST(FormatPct, Table) {
    struct Case {
        double won, lost;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, ".000"},
        {12, 0, "1000"},
        {0, 12, ".000"},
        {41, 41, ".500"},
        {2, 1, ".667"},
        {10, 5, ".667"},
        {1, 1, ".500"},
        {1, 19, ".050"},
        {0, 5, ".000"},
        {1, 10, ".091"}, // rounded
        {1, 11, ".083"},
        {999, 1, ".999"},
        {1999, 1, "1000"}, // .9995 rounds to 1
        {1, 999, ".001"},
        {1, 2001, ".000"},
        // Counts that make no share still give a text in range.
        {5, -5, ".000"},
        {-1, 3, ".000"},
        {3, -1, "1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPct(c.won, c.lost), c.text) << c.won << "-" << c.lost;
}

TEST(ReadStandings, CompleteFileGives36Rows) {
    DataFolder folder;
    // Thirty team lines, then a 31st team and a stray line that the reader must leave out, so the
    // last row stays T30.
    std::string text = StandingsFile(30) + "T31,1,1,-,x\nmore\n";
    text.replace(text.find("T1,"), 3, "\"T1\","); // quoted and unquoted names read alike
    const QString path = folder.Write("Standings.dat", text);
    View view;
    QString label = "old";
    ASSERT_TRUE(ReadStandings(path, view, label));
    EXPECT_EQ(label, "2004-05");
    ASSERT_EQ(view.size(), static_cast<std::size_t>(kStandingsRowCount));
    // Rows 0, 6, 12, ... are empty five-column headings, one before each group of five teams; 30
    // teams plus 6 headings make the 36 rows.
    int team = 0;
    for (std::size_t row = 0; row < view.size(); ++row) {
        if (row % 6 == 0) {
            EXPECT_EQ(view[row], ViewRow(5)) << row;
        } else {
            ++team;
            EXPECT_EQ(view[row][0], QStringLiteral("T%1").arg(team)) << row;
        }
    }
    // T1 has 1 win and 10 losses, so its last column is ".091", and its quoted name reads the same
    // as the unquoted ones.
    EXPECT_EQ(view[1], (ViewRow{"T1", "1", "10", "-", ".091"}));
    EXPECT_EQ(view[35][0], "T30");

    // A reload replaces every row.
    const QString shorter = folder.Write("Standings.dat", "\"2005-06\"\nBoston,10,5,-,x\n");
    // The second file has one team, so the view shrinks to one heading and one row, and 10-5 gives
    // ".667".
    ASSERT_TRUE(ReadStandings(shorter, view, label));
    EXPECT_EQ(label, "2005-06");
    EXPECT_EQ(view, (View{ViewRow(5), {"Boston", "10", "5", "-", ".667"}}));
}

TEST(ReadStandings, ShortFilesAndOddLines) {
    struct Case {
        std::string content;
        const char* label;
        std::size_t rows;
    };
    const Case cases[] = {
        {"", "", 0},                      // empty file: empty label, no rows
        {"\"2004-05\"", "2004-05", 0},    // label only, no line feed
        {StandingsFile(5), "2004-05", 6}, // no heading for a group that is not there
        {StandingsFile(7), "2004-05", 9},
        {"2004-05\n", "2004-05", 0}, // label without quotes
        {"\"\"\"2004-05\" trailing\n", "2004-05", 0},
        {"\"" + std::string(200, 'L') + "\"\n", "", 0}, // label cut at 129 (checked below)
    };
    DataFolder folder;
    for (const Case& c : cases) {
        // The view starts with a stale row and the label with "old", so each case shows both are
        // replaced and not added to.
        View view{ViewRow{"stale"}};
        QString label = "old";
        ASSERT_TRUE(ReadStandings(folder.Write("Standings.dat", c.content), view, label))
            << c.content;
        EXPECT_EQ(view.size(), c.rows) << c.content;
        // The 200-character label is compared with kSeasonLabelMax copies of 'L' instead of its
        // empty table text.
        if (c.content.size() < 200) {
            EXPECT_EQ(label, c.label) << c.content;
        } else {
            EXPECT_EQ(label, QString(kSeasonLabelMax, u'L'));
        }
    }

    View view;
    QString label;
    // A two-field line gets empty text for the missing fields (10-0 gives "1000"), and the blank
    // line still makes a row showing ".000".
    ASSERT_TRUE(ReadStandings(folder.Write("Standings.dat", "\"x\"\nBoston,10\n\n"), view, label));
    EXPECT_EQ(view, (View{ViewRow(5), {"Boston", "10", "", "", "1000"}, {"", "", "", "", ".000"}}));
}

TEST(ReadStandings, MissingFileKeepsTheLabel) {
    DataFolder folder;
    View view{ViewRow{"stale"}};
    QString label = "2003-04";
    EXPECT_FALSE(ReadStandings(folder.Path("Standings.dat"), view, label));
    EXPECT_TRUE(view.empty());
    EXPECT_EQ(label, "2003-04");
}

TEST(StandingsTitle, SpacesAroundTheLabelAndCapacity) {
    // Three spaces, the label, " NBA Standings" and three spaces; a 107-character label gives 3 +
    // 107 + 14 + 3 = 127 characters, and a 129-character label is also held to 127.
    EXPECT_EQ(StandingsTitle("2004-05"), "   2004-05 NBA Standings   ");
    EXPECT_EQ(StandingsTitle(""), "    NBA Standings   ");
    EXPECT_EQ(StandingsTitle(QString(107, u'x')).size(), 127);
    EXPECT_TRUE(StandingsTitle(QString(107, u'x')).endsWith("Standings   "));
    EXPECT_EQ(StandingsTitle(QString(129, u'x')).size(), 127);
}
