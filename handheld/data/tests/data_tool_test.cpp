// hooplane-data: check reports each kind of fault with its line; show prints
// the views; bad arguments exit with 2.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "data_tool.h"
#include "test_support.h"

namespace {

// Holds one run's exit code with everything written to standard output and standard error, so a
// test can assert on each part separately and print the output when a code check fails.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Runs the tool in process with string streams in place of the console, so no child process is
// started; the code is RunDataTool's own return value.
ToolRun Tool(const QStringList& args) {
    std::ostringstream out, err;
    const int code = RunDataTool(args, out, err);
    return {code, out.str(), err.str()};
}

// Returns the whole bundled file as bytes, or an empty string when it cannot be opened, so a
// missing bundled file surfaces as failed expectations in the caller.
std::string ReadBundled(const char* name) {
    QFile file(QDir(BundledData()).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// A copy of the bundled data in which one file's line `line` (1-based) is
// replaced by `replacement` (an empty replacement removes the line).
class BrokenData : public DataFolder {
  public:
    // Copies all three files first, so a case that breaks one file still has the other two intact
    // and any fault reported comes from the replaced line.
    BrokenData() {
        for (const char* name : {"Season.dat", "Standings.dat", "Roster.dat"})
            Write(name, ReadBundled(name));
    }
    void Replace(const char* name, int line, const std::string& replacement) {
        std::string text = ReadBundled(name);
        std::size_t start = 0;
        for (int i = 1; i < line; ++i)
            start = text.find('\n', start) + 1;
        const std::size_t end = text.find('\n', start) + 1;
        text.replace(start, end - start, replacement.empty() ? "" : replacement + "\n");
        Write(name, text);
    }
};

} // namespace

// The unchanged bundled data must exit 0 and print the summary; the output is shown on failure to
// point at whatever the check found.
TEST(DataTool, BundledDataPasses) {
    const ToolRun run = Tool({"check", BundledData()});
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("check: no problems"), std::string::npos);
}

TEST(DataTool, CheckReportsEachFaultWithItsLine) {
    struct Case {
        const char* file;
        int line;
        std::string replacement;
        std::string expected; // a line of the output
    };
    const Case cases[] = {
        {"Season.dat", 1, "10/28/2003 19:00,3,29", "Season.dat:1: the first game's date must be"},
        {"Season.dat", 5, "2/30/2005 19:00,3,29",
         "Season.dat:5: date \"2/30/2005 19:00\" is not a real date"},
        {"Season.dat", 6, "4/1/2005 19:00,3,29",
         "Season.dat:7: date "}, // the next line is now earlier
        {"Season.dat", 7, "11/2/2004 19:00,3,30", "Season.dat:7: home team 30 is out of range"},
        {"Season.dat", 8, "11/2/2004 19:00,3x,29",
         "Season.dat:8: visiting team \"3x\" is not a whole number"},
        {"Season.dat", 9, "11/2/2004 19:00,3", "Season.dat:9: expected 3 fields"},
        {"Season.dat", 10, "", "Season.dat: team "}, // a game fewer for two teams
        {"Season.dat", 11, "x", "Season.dat:11: blank line"},
        {"Standings.dat", 1, "2004-05", "Standings.dat:1: the first line must be the season label"},
        {"Standings.dat", 3, "\"Boston\",10,5,-", "Standings.dat:3: expected 5 fields"},
        {"Standings.dat", 4, "\"Dallas\",10,5,-,x",
         "Standings.dat:4: Dallas is not in the Atlantic division"},
        {"Standings.dat", 5, "\"Gotham\",10,5,-,x", "Standings.dat:5: unknown team \"Gotham\""},
        {"Standings.dat", 6, "\"Boston\",ten,5,-,x",
         "Standings.dat:6: W \"ten\" is not a count of games"},
        {"Standings.dat", 31, "", "Standings.dat: 29 team lines; expected 30"},
        {"Roster.dat", 2, "0,12,Name Only", "Roster.dat:2: expected 6 fields"},
        {"Roster.dat", 3, "31,12,A B,G,6-0,180", "Roster.dat:3: team 31 is out of range"},
        {"Roster.dat", 40, "29,12,A B,G,6-0,180",
         "Roster.dat:41: team "},  // following lines now out of order
        {"Roster.dat", 4, "", ""}, // one player fewer is fine
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so faults never pile up across cases.
        BrokenData data;
        data.Replace(c.file, c.line, c.replacement);
        const ToolRun run = Tool({"check", data.Dir()});
        if (c.expected.empty()) {
            EXPECT_EQ(run.code, 0) << run.out;
            continue;
        }
        // Any data fault gives exit code 1, kept apart from the 2 used for bad arguments.
        EXPECT_EQ(run.code, 1) << c.file << ":" << c.line;
        // Putting a line feed in front of both the output and the expected text makes the search
        // match only at the start of a line, the first line included.
        EXPECT_NE(("\n" + run.out).find("\n" + c.expected), std::string::npos)
            << "expected: " << c.expected << "\n"
            << run.out;
        // The check's summary line must come after at least one fault line, since the search needs
        // a line feed before it.
        EXPECT_NE(run.out.find("\ncheck: "), std::string::npos);
    }
}

// Faults in two files are made in one folder, so the check must report both rather than stop at
// the first.
TEST(DataTool, CheckReportsLongAndExtraLines) {
    BrokenData data;
    data.Replace("Roster.dat", 2, "0,12,A B,G,6-0," + std::string(2000, '9'));
    std::string standings = ReadBundled("Standings.dat") + "\"Boston\",1,1,-,x\n";
    data.Write("Standings.dat", standings);
    const ToolRun run = Tool({"check", data.Dir()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("Roster.dat:2: line longer than 1023 bytes"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Roster.dat:3:"), std::string::npos)
        << run.out; // the pieces are one line
    EXPECT_NE(run.out.find("Standings.dat:32: lines after the 30 team lines"), std::string::npos)
        << run.out;
}

TEST(DataTool, ShowViews) {
    const QString dir = BundledData();
    ToolRun run = Tool({"show", dir, "standings"});
    ASSERT_EQ(run.code, 0);
    // rfind from position 0 only tests whether the output begins with the title and the tab-only
    // line after it; a result of 0 means it does.
    EXPECT_EQ(run.out.rfind("   2004-05 NBA Standings   \n\t\t\t\t\n", 0), 0u);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 37);

    run = Tool({"show", dir, "today", "--date", "02/20/2005"});
    EXPECT_EQ(run.out, "All-Star Game @ All-Star Game\t8:00p\n");
    // Zone index 4 has offset -3, so the 8:00p start becomes 5:00p.
    run = Tool({"show", dir, "today", "--date", "02/20/2005", "--zone", "4"});
    EXPECT_EQ(run.out, "All-Star Game @ All-Star Game\t5:00p\n");
    // A day with no games still prints one row: the placeholder text and an empty time column.
    run = Tool({"show", dir, "today", "--date", "07/04/2005"});
    EXPECT_EQ(run.out, "No games scheduled.\t\n");

    run = Tool({"show", dir, "team", "--team", "3"});
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 82);
    run = Tool({"show", dir, "season"});
    EXPECT_EQ(run.out.rfind("11/02\t", 0), 0u);

    // Column 1 holds the player name; tapping it twice gives descending order, so each name must
    // compare no greater than the one before, ignoring case.
    run = Tool({"show", dir, "roster", "--team", "2", "--sort", "1", "--sort", "1"});
    ASSERT_EQ(run.code, 0);
    std::istringstream lines(run.out);
    std::string line, previous;
    int rows = 0;
    while (std::getline(lines, line)) {
        // Takes everything after the first tab, the name first, so the comparison is led by the
        // name.
        const std::string name = line.substr(line.find('\t') + 1);
        if (rows++ > 0) {
            EXPECT_LE(QString::fromStdString(name).compare(QString::fromStdString(previous),
                                                           Qt::CaseInsensitive),
                      0);
        }
        previous = name;
    }
    // At least 12 rows, so an empty output cannot pass the loop with nothing checked.
    EXPECT_GE(rows, 12);
}

// Every list below must exit 2 and write nothing to standard output.
TEST(DataTool, BadArgumentsExitWith2) {
    const QString dir = BundledData();
    DataFolder empty;
    // Covers no command, no folder, a folder without data files, a missing or unknown view, an
    // impossible date, an option without a value, a team out of range or not a number, a zone
    // index past the table, an unknown sort column and an unknown option.
    const QStringList bad[] = {
        {},
        {"check"},
        {"check", empty.Dir()},
        {"show", dir},
        {"show", dir, "scores"},
        {"show", empty.Dir(), "roster"},
        {"show", dir, "today", "--date", "2/30/2005"},
        {"show", dir, "today", "--date"},
        {"show", dir, "team", "--team", "30"},
        {"show", dir, "team", "--team", "x"},
        {"show", dir, "today", "--zone", "70"},
        {"show", dir, "roster", "--sort", "5"},
        {"show", dir, "roster", "--colour", "red"},
    };
    for (const QStringList& args : bad) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        // One line of error, or the usage text when the command line has the wrong shape.
        if (run.err.rfind("usage:", 0) != 0) {
            // Any other error must be exactly one line, so a message printed twice or with extra
            // lines fails.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        EXPECT_TRUE(run.out.empty());
    }
}
