// Reading never crashes, hangs or reads out of bounds, whatever the bytes;
// and the line pieces, text decoding and C number reading the readers share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "league.h"
#include "league/data_lines.h"
#include "test_support.h"

namespace {

// Reads `bytes` as each of the three files and builds every view from them.
void ReadEverything(const DataFolder& folder, const std::string& bytes) {
    // Every reader gets the same file, so each parser also sees bytes meant for another format;
    // return values are ignored because only crashes, hangs and bad reads count here.
    const QString path = folder.Write("any.dat", bytes);
    SeasonTable season;
    View view;
    ReadSeason(path, season, view, AppSettings{});
    QString label;
    ReadStandings(path, view, label);
    RosterTable roster;
    ReadRosters(path, roster);
    // The views are built from whatever the readers stored, even if it is empty or partial; day
    // 38293 is 11/02/2004.
    FillTodayView(view, season, 38293.0, AppSettings{});
    FillTeamView(view, season, 1, AppSettings{});
    FillRosterView(view, roster, 1);
    RosterSortState sort;
    // A tap sets the sort state before SortRosterView uses it.
    TapRosterColumn(sort, ColumnIndex(RosterColumn::Player));
    SortRosterView(view, ColumnIndex(RosterColumn::Player), sort);
    CheckScheduleVersion(path);
}

} // namespace

TEST(Robustness, GarbageEmptyAndHugeInputs) {
    DataFolder folder;
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 20; ++round) {
        // Sizes run from 0 to 13300 bytes in steps of 700, crossing the 1023-byte piece length
        // many times.
        std::string bytes(static_cast<std::size_t>(round) * 700, '\0');
        for (char& c : bytes)
            c = static_cast<char>(byte(random));
        ReadEverything(folder, bytes);
    }
    // Empty input, commas with no line feed, only line feeds, and unbalanced quotes reach the edge
    // paths of splitting and unquoting.
    ReadEverything(folder, "");
    ReadEverything(folder, std::string(5000, ','));
    ReadEverything(folder, std::string(3000, '\n'));
    ReadEverything(folder, "\"\"\"\"\n\"\n,\"\",\n");

    // A 10 MB line is read as pieces of 1023 bytes.
    std::string huge(10 * 1024 * 1024, 'x');
    const QString path = folder.Write("Roster.dat", "1," + huge + "\n");
    RosterTable roster;
    ASSERT_TRUE(ReadRosters(path, roster));
    // The line holds 10485762 bytes before its line feed; at 1023 bytes a piece that is 10250 full
    // pieces plus 12 bytes, 10251 in all, each read as one roster row.
    EXPECT_EQ(roster.size(), (huge.size() + 2 + 1022) / 1023);
    // The first piece is "1," and 1021 x's, so its second field holds all 1021 x's.
    EXPECT_EQ(roster[0].Number.size(), 1021);
}

TEST(DataLines, PiecesOfAtMost1023Bytes) {
    DataFolder folder;
    const std::string exact(1022, 'a'); // 1022 bytes + line feed = one piece
    // The first line is exactly 1023 bytes with its line feed and fits one piece; the second
    // line's 1023 b's fill a piece, so its line feed is read as a piece of its own.
    LineFile file(folder.Write("f", exact + "\n" + std::string(1023, 'b') + "\n" + "tail"));
    std::string line;
    ASSERT_EQ(file.ReadLine(line), LineFile::Status::Line);
    EXPECT_EQ(line.size(), 1023u);
    EXPECT_FALSE(file.LastLineCut());
    ASSERT_EQ(file.ReadLine(line), LineFile::Status::Line);
    EXPECT_EQ(line, std::string(1023, 'b'));
    // LastLineCut tells whether the latest piece ended without its line feed.
    EXPECT_TRUE(file.LastLineCut());
    ASSERT_EQ(file.ReadLine(line), LineFile::Status::Line);
    EXPECT_EQ(line, "\n");
    ASSERT_EQ(file.ReadLine(line), LineFile::Status::Line);
    // Trailing text with no line feed is still a line; after that, End is returned on every call.
    EXPECT_EQ(line, "tail");
    EXPECT_EQ(file.ReadLine(line), LineFile::Status::End);
    EXPECT_EQ(file.ReadLine(line), LineFile::Status::End);
}

TEST(DataLines, TextDecoding) {
    struct Case {
        std::string bytes;
        QString text;
    };
    // A CR just before the LF is dropped, but one inside the line is kept. A line is read as UTF-8
    // only when all of it is valid; otherwise each byte is one Latin-1 character, as the valid
    // pair followed by 0xff shows.
    const Case cases[] = {
        {"plain\n", "plain"},
        {"crlf\r\n", "crlf"},
        {"inner\rcr\n", "inner\rcr"},
        {"nul\0after\n", "nul"},
        {"Jos\xc3\xa9\n", QStringLiteral("Jos\u00e9")}, // valid UTF-8
        {"Jos\xe9\n", QStringLiteral("Jos\u00e9")},     // not UTF-8: Latin-1
        {"\xc3\xa9\xff\n", QStringLiteral("\u00c3\u00a9\u00ff")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineText(c.bytes), c.text) << c.bytes;
    // The explicit length keeps the NUL in the string, showing that decoding stops there even with
    // no line feed.
    EXPECT_EQ(LineText(std::string("a\0b", 3)), "a");
}

TEST(DataLines, FieldsAndQuotes) {
    const QString line = ",,a,,b,c,";
    // Leading commas are skipped and a run of commas counts as one separator; missing fields are
    // padded with empty views, so an empty line gives null views.
    const auto fields = SplitFields(line, 4);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0], u"a");
    EXPECT_EQ(fields[1], u"b");
    EXPECT_EQ(fields[2], u"c");
    EXPECT_TRUE(fields[3].isEmpty());
    EXPECT_EQ(SplitFields(u"", 2), (std::vector<QStringView>{QStringView(), QStringView()}));
    EXPECT_EQ(UnquotedText(u"\"Boston\""), u"Boston");
    EXPECT_EQ(UnquotedText(u"Boston"), u"Boston");
    // With doubled leading quotes the result is the text up to the next quote, here "New ".
    EXPECT_EQ(UnquotedText(u"\"\"New \"York"), u"New ");
}

TEST(DataLines, NumbersTheCWay) {
    struct LongCase {
        const char16_t* text;
        long value;
    };
    // CLong follows strtol: leading blanks and one sign are allowed, digits are read until the
    // first non-digit, no digits give 0, and values past the range clamp to the long limits.
    const LongCase longs[] = {
        {u"12", 12},
        {u" \t12", 12},
        {u"+5", 5},
        {u"-1", -1},
        {u"01", 1},
        {u"3x", 3},
        {u"", 0},
        {u"x3", 0},
        {u"- 1", 0},
        {u"1 2", 1},
        {u"99999999999999999999", std::numeric_limits<long>::max()},
        {u"-99999999999999999999", std::numeric_limits<long>::min()},
    };
    for (const LongCase& c : longs)
        EXPECT_EQ(CLong(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();

    struct DoubleCase {
        const char16_t* text;
        double value;
    };
    // CDouble follows strtod: an unfinished exponent is ignored, a comma ends the number,
    // underflow gives 0 and overflow gives infinity.
    const DoubleCase doubles[] = {
        {u"10", 10},    {u" 2.5x", 2.5}, {u"-3", -3}, {u".5", 0.5},   {u"5.", 5},
        {u"1e3", 1000}, {u"1e", 1},      {u"1e+", 1}, {u"abc", 0},    {u"-", 0},
        {u".", 0},      {u"", 0},        {u"1,5", 1}, {u"1e-400", 0}, {u"0.000", 0},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(CDouble(QStringView(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
    EXPECT_TRUE(std::isinf(CDouble(u"1e400")));
    EXPECT_TRUE(std::isinf(CDouble(QString(400, u'9'))));
}
