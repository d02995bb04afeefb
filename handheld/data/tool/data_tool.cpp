/*
 * Implements the hooplane-data command line: "check" walks Season.dat, Standings.dat and
 * Roster.dat line by line the way the readers do and prints each problem as file:line: message,
 * and "show" reads one file through the league readers and prints a view as tab-separated rows.
 * RunDataTool picks the command from the arguments. RunCheck requires all three files, gives each
 * file its own ProblemList on the shared output stream, and turns the summed counts into the exit
 * code. The per-file checks share WalkLines, which numbers lines and skips the later pieces of an
 * over-long line, so reported numbers match the file. RunShow parses every option pair into
 * ShowOptions before it reads any file.
 */
#include "data_tool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "league.h"
#include "league/data_lines.h"

namespace {

// Problems found by check give 1; bad arguments, unknown views or options, and missing or
// unreadable files give 2.
constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

// Each team's schedule must hold this many games, half at home and half away; CheckSeason checks
// both.
constexpr int kGamesPerTeam = 82;

const char* const kUsage = "usage: hooplane-data check DIR\n"
                           "       hooplane-data show DIR VIEW [--date MM/DD/YYYY] [--team N] "
                           "[--zone INDEX] [--sort COLUMN]...\n"
                           "       VIEW is standings, today, team, roster or season\n"
                           "       hooplane-data fetch SERVER standings|rosters DIR "
                           "[--timeout SECONDS]";

// The tool writes to std::ostream, so every QString is converted to UTF-8 first.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// A whole decimal number with nothing else in the field but blanks.
std::optional<long> StrictNumber(QStringView field) {
    // One to nine digits with an optional sign and surrounding whitespace: " +12 " passes, "12a"
    // and "1.0" do not; nine digits always fit in a 32-bit long.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d{1,9}\\s*$"));
    if (!pattern.match(field).hasMatch())
        return std::nullopt;
    return CLong(field);
}

// Prints and counts the problems of one file, prefixing each with the file name and, for At, a
// line number; RunCheck sums the counts for the exit code.
class ProblemList {
  public:
    ProblemList(std::ostream& out, const char* file) : out_(out), file_(file) {}
    void At(long line, const QString& message) {
        out_ << file_ << ':' << line << ": " << Utf8(message) << '\n';
        ++count_;
    }
    void File(const QString& message) {
        out_ << file_ << ": " << Utf8(message) << '\n';
        ++count_;
    }
    int Count() const { return count_; }

  private:
    std::ostream& out_;
    // Stored as given; RunCheck passes string literals, so the text outlives the list.
    const char* file_;
    int count_ = 0;
};

// Walks a data file line by line as the readers do, numbering the lines of
// the file (a line longer than the piece limit is reported once and its
// further pieces are skipped). Returns false on a read error.
template <typename OnLine>
bool WalkLines(const QString& path, ProblemList& problems, OnLine onLine) {
    LineFile file(path);
    if (!file.IsOpen())
        return false;
    std::string bytes;
    long number = 0;
    // Set while the rest of a cut line is still arriving, so its later pieces are neither numbered
    // nor handed to onLine.
    bool continuing = false;
    for (;;) {
        const LineFile::Status status = file.ReadLine(bytes);
        if (status == LineFile::Status::Error)
            return false;
        if (status == LineFile::Status::End)
            return true;
        // A further piece of a cut line: continuing stays set for as long as LastLineCut reports
        // another cut piece.
        if (continuing) {
            continuing = file.LastLineCut();
            continue;
        }
        // Counted before the cut check, so a long line still takes exactly one number and the
        // lines after it keep their file numbers.
        ++number;
        if (file.LastLineCut()) {
            problems.At(
                number,
                QStringLiteral("line longer than %1 bytes; Hoop Lane reads it as several lines")
                    .arg(kMaxLineBytes));
            continuing = true;
            continue;
        }
        onLine(number, LineText(bytes));
    }
}

// E.g. "team 3 (...)", with the name that TeamName gives for TeamIndex(3).
QString TeamLabel(long team) {
    return QStringLiteral("team %1 (%2)").arg(team).arg(TeamName(TeamIndex(team)));
}

void CheckSeason(const QString& path, ProblemList& problems, std::ostream& out) {
    struct Count {
        int home = 0;
        int away = 0;
    };
    // Keyed by team number; the final loop's operator[] yields zero counts for a team that never
    // appears, so a missing team is reported too.
    std::map<long, Count> counts;
    // Holds the line where each team was first seen on a day, so a second game that day can name
    // the earlier line.
    std::map<std::pair<double, long>, long> playsOn; // (day, team) -> line
    // Starts below any real day, so the first valid date is never out of order.
    double previousDay = -1e300;
    long games = 0;

    const bool read = WalkLines(path, problems, [&](long n, const QString& line) {
        const std::vector<QStringView> f = SplitFields(line, 4);
        // A first field under two characters counts as a blank line, and nothing else on it is
        // checked.
        if (f[0].size() < 2) {
            problems.At(n, QStringLiteral("blank line"));
            return;
        }
        // Only the first three fields are counted; anything in a fourth is ignored.
        const int fieldCount = static_cast<int>(
            std::count_if(f.begin(), f.begin() + 3, [](QStringView v) { return !v.isEmpty(); }));
        if (fieldCount < 3) {
            problems.At(
                n, QStringLiteral("expected 3 fields (date, visiting team, home team), found %1")
                       .arg(fieldCount));
            return;
        }
        const GameStamp stamp = ParseGameStamp(f[0]);
        const double day = GameDay(f[0]);
        // ok gathers date and team errors so all of them are reported before the line is dropped;
        // an out-of-order date is reported but keeps the line.
        bool ok = true;
        if (!stamp.valid) {
            problems.At(n, QStringLiteral("date \"%1\" is not a real date and time (M/D/YYYY H:MM)")
                               .arg(f[0]));
            ok = false;
        } else if (day < previousDay) {
            problems.At(
                n,
                QStringLiteral(
                    "date %1 is earlier than the game before it (%2); games must be in date order")
                    .arg(f[0].toString(), DateText(previousDay)));
        }
        // Only a valid date moves previousDay, so one bad date does not make every later line look
        // out of order.
        if (stamp.valid)
            previousDay = day;

        std::array<std::optional<long>, 2> teams;
        const char* const roles[2] = {"visiting", "home"};
        for (int i = 0; i < 2; ++i) {
            teams[i] = StrictNumber(f[i + 1]);
            if (!teams[i]) {
                problems.At(n, QStringLiteral("%1 team \"%2\" is not a whole number")
                                   .arg(roles[i])
                                   .arg(f[i + 1]));
                ok = false;
            } else if (!HasTeamName(static_cast<int>(*teams[i]))) {
                problems.At(n, QStringLiteral("%1 team %2 is out of range (-1 to 29)")
                                   .arg(roles[i])
                                   .arg(*teams[i]));
                ok = false;
            }
        }
        if (!ok)
            return;
        const long visitor = *teams[0];
        const long home = *teams[1];
        // Counts every line with a valid date and teams, including the All-Star line and the lines
        // rejected just below; this is the number in the summary.
        ++games;
        // Exactly one side being kAllStarTeam is an error; both sides being it is the All-Star
        // Game, which adds to no team's totals or days.
        if ((visitor == kAllStarTeam) != (home == kAllStarTeam)) {
            problems.At(n, QStringLiteral("the All-Star Game (-1) needs -1 for both teams"));
            return;
        }
        if (visitor == kAllStarTeam)
            return;
        if (visitor == home) {
            problems.At(n, QStringLiteral("%1 plays itself").arg(TeamLabel(visitor)));
            return;
        }
        ++counts[visitor].away;
        ++counts[home].home;
        for (long team : {visitor, home}) {
            const auto [it, fresh] = playsOn.emplace(std::make_pair(day, team), n);
            if (!fresh)
                problems.At(n, QStringLiteral("%1 already plays on this day (line %2)")
                                   .arg(TeamLabel(team))
                                   .arg(it->second));
        }
    });
    // A read error ends the check with one file-level problem; problems from lines already walked
    // stay counted.
    if (!read) {
        problems.File(QStringLiteral("read error"));
        return;
    }
    if (games == 0) {
        problems.File(QStringLiteral("no games"));
        return;
    }
    if (!CheckScheduleVersion(path))
        problems.At(
            1,
            QStringLiteral(
                "the first game's date must be a real date in 2004 (the schedule stamp \"04\")"));
    // Each team must have exactly 82 games split 41 home and 41 away; 42 home and 40 away fails
    // even though the total is right.
    for (int team = 0; team < kTeamCount; ++team) {
        const Count c = counts[team];
        if (c.home + c.away != kGamesPerTeam || c.home != c.away)
            problems.File(
                QStringLiteral("%1 has %2 games (%3 home, %4 away); expected %5 (%6 home, %6 away)")
                    .arg(TeamLabel(team))
                    .arg(c.home + c.away)
                    .arg(c.home)
                    .arg(c.away)
                    .arg(kGamesPerTeam)
                    .arg(kGamesPerTeam / 2));
    }
    out << "Season.dat: " << games << " lines of games (the All-Star Game included)\n";
}

void CheckStandings(const QString& path, ProblemList& problems, std::ostream& out) {
    const QStringList names = TeamListNames();
    std::set<QString> seen;
    long teamLines = 0;
    // The number of the first non-blank line after the team lines, or 0 while none has been seen.
    long firstExtra = 0;

    const bool read = WalkLines(path, problems, [&](long n, const QString& line) {
        if (n == 1) {
            const QString label = UnquotedText(line).toString();
            if (!line.startsWith(u'"') || label.isEmpty() ||
                !line.mid(1 + label.size()).startsWith(u'"'))
                problems.At(
                    n, QStringLiteral("the first line must be the season label in double quotes"));
            // An over-long label is counted as a problem as well, even though the readers accept
            // the line.
            if (label.size() > kSeasonLabelMax)
                problems.At(n, QStringLiteral("season label longer than %1 characters is cut")
                                   .arg(kSeasonLabelMax));
            return;
        }
        // Lines past 1 + kTeamCount are not team lines; only the first non-blank one is reported,
        // after the walk.
        if (n > 1 + kTeamCount) {
            if (firstExtra == 0 && !line.trimmed().isEmpty())
                firstExtra = n;
            return;
        }
        // Counts every line from 2 to 1 + kTeamCount, valid or not, so a blank line still takes a
        // division slot.
        ++teamLines;
        const std::vector<QStringView> f = SplitFields(line, 5);
        const int fieldCount = static_cast<int>(
            std::count_if(f.begin(), f.end(), [](QStringView v) { return !v.isEmpty(); }));
        if (fieldCount < 5) {
            problems.At(n,
                        fieldCount == 0
                            ? QStringLiteral("blank line where a team line is expected")
                            : QStringLiteral("expected 5 fields (team, W, L, GB, more), found %1")
                                  .arg(fieldCount));
            return;
        }
        const QString name = UnquotedText(f[0]).toString();
        const long group = (teamLines - 1) / kTeamsPerDivision;
        const Division& division = kDivisions[static_cast<std::size_t>(group)];
        const int team = static_cast<int>(names.indexOf(name));
        if (team < 0) {
            problems.At(n, QStringLiteral("unknown team \"%1\"").arg(name));
        } else if (std::find(division.teams.begin(), division.teams.end(), team) ==
                   division.teams.end()) {
            problems.At(n, QStringLiteral("%1 is not in the %2 division (lines %3-%4)")
                               .arg(name)
                               .arg(QLatin1String(division.name))
                               .arg(2 + group * kTeamsPerDivision)
                               .arg(1 + (group + 1) * kTeamsPerDivision));
        } else if (!seen.insert(name).second) {
            problems.At(n, QStringLiteral("%1 appears twice").arg(name));
        }
        // W and L (fields 1 and 2) must be non-negative whole numbers; GB and the fifth field only
        // have to be non-empty.
        for (int i : {1, 2}) {
            const std::optional<long> count = StrictNumber(f[static_cast<std::size_t>(i)]);
            if (!count || *count < 0)
                problems.At(n, QStringLiteral("%1 \"%2\" is not a count of games")
                                   .arg(i == 1 ? "W" : "L")
                                   .arg(f[static_cast<std::size_t>(i)]));
        }
    });
    if (!read) {
        problems.File(QStringLiteral("read error"));
        return;
    }
    // A short file is reported once with its count; the missing lines are not listed.
    if (teamLines < kTeamCount)
        problems.File(QStringLiteral("%1 team lines; expected %2 (six divisions of five)")
                          .arg(teamLines)
                          .arg(kTeamCount));
    if (firstExtra != 0)
        problems.At(firstExtra,
                    QStringLiteral("lines after the 30 team lines are not read by Hoop Lane"));
    out << "Standings.dat: " << teamLines << " team lines\n";
}

void CheckRosters(const QString& path, ProblemList& problems, std::ostream& out) {
    // Starts at -1 so that team 0 on the first line is in order.
    long previousTeam = -1;
    long players = 0;
    std::set<long> teamsSeen;
    const bool read = WalkLines(path, problems, [&](long n, const QString& line) {
        const std::vector<QStringView> f = SplitFields(line, 6);
        const int fieldCount = static_cast<int>(
            std::count_if(f.begin(), f.end(), [](QStringView v) { return !v.isEmpty(); }));
        // An all-blank line is reported and skipped; a line with some fields missing is reported
        // but its team is still checked.
        if (fieldCount == 0) {
            problems.At(n, QStringLiteral("blank line"));
            return;
        }
        if (fieldCount < 6)
            problems.At(n,
                        QStringLiteral("expected 6 fields (TM, #, Player, Pos, Ht, Wt), found %1")
                            .arg(fieldCount));
        // Lines whose team is not a number or out of range are not counted as players and do not
        // count as a team seen.
        const std::optional<long> team = StrictNumber(f[0]);
        if (!team) {
            problems.At(n, QStringLiteral("team \"%1\" is not a whole number").arg(f[0]));
            return;
        }
        if (*team < 0 || *team >= kTeamCount) {
            problems.At(n, QStringLiteral("team %1 is out of range (0 to 29)").arg(*team));
            return;
        }
        if (*team < previousTeam)
            problems.At(n, QStringLiteral("team %1 after team %2; lines must be ordered by team")
                               .arg(*team)
                               .arg(previousTeam));
        // Keeps the highest team so far, so with teams 0, 5, 3, 4 both the 3 and the 4 are
        // reported.
        previousTeam = std::max(previousTeam, *team);
        teamsSeen.insert(*team);
        ++players;
    });
    if (!read) {
        problems.File(QStringLiteral("read error"));
        return;
    }
    // Every team from 0 to kTeamCount - 1 needs at least one player line.
    for (int team = 0; team < kTeamCount; ++team) {
        if (!teamsSeen.count(team))
            problems.File(QStringLiteral("%1 has no players").arg(TeamLabel(team)));
    }
    out << "Roster.dat: " << players << " players\n";
}

bool RequireFile(const QString& path, std::ostream& err) {
    // Only a regular file passes; a folder with that name fails too.
    if (QFileInfo(path).isFile())
        return true;
    err << "hooplane-data: cannot open " << Utf8(QDir::toNativeSeparators(path)) << '\n';
    return false;
}

int RunCheck(const QString& dir, std::ostream& out, std::ostream& err) {
    const QDir folder(dir);
    const QString season = folder.filePath(QStringLiteral("Season.dat"));
    const QString standings = folder.filePath(QStringLiteral("Standings.dat"));
    const QString rosters = folder.filePath(QStringLiteral("Roster.dat"));
    // All three files must exist before any checking; a missing one ends with exit code 2 and no
    // check output.
    for (const QString& path : {season, standings, rosters}) {
        if (!RequireFile(path, err))
            return kExitUsage;
    }
    ProblemList seasonProblems(out, "Season.dat");
    ProblemList standingsProblems(out, "Standings.dat");
    ProblemList rosterProblems(out, "Roster.dat");
    CheckSeason(season, seasonProblems, out);
    CheckStandings(standings, standingsProblems, out);
    CheckRosters(rosters, rosterProblems, out);
    const int total = seasonProblems.Count() + standingsProblems.Count() + rosterProblems.Count();
    if (total == 0) {
        out << "check: no problems\n";
        return kExitOk;
    }
    // E.g. "check: 3 problems (Season.dat 1, Standings.dat 2, Roster.dat 0)".
    out << "check: " << total << (total == 1 ? " problem" : " problems") << " (Season.dat "
        << seasonProblems.Count() << ", Standings.dat " << standingsProblems.Count()
        << ", Roster.dat " << rosterProblems.Count() << ")\n";
    return kExitProblems;
}

void PrintView(const View& view, std::ostream& out) {
    for (const ViewRow& row : view)
        out << Utf8(row.join(u'\t')) << '\n';
}

// date is used only when dateGiven is set; sorts keeps every --sort in the order given.
struct ShowOptions {
    double date = 0.0;
    bool dateGiven = false;
    int team = 0;
    int zone = kDefaultTimeZoneIndex;
    std::vector<int> sorts;
};

// A whole number in [low, high] written with digits only (and a minus sign).
std::optional<int> OptionNumber(const QString& text, int low, int high) {
    // Digits with an optional leading minus, at most six, so toInt cannot overflow; unlike
    // StrictNumber, "+5" and " 5" are refused.
    static const QRegularExpression pattern(QStringLiteral("^-?\\d{1,6}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// The options that take a whole number, with their ranges.
struct NumberOption {
    const char* name;
    int low;
    int high;
    const char* what;
};
// --team, --zone and --sort are the options with a numeric value; each one's range is checked in
// RunShow through OptionNumber.
constexpr NumberOption kNumberOptions[] = {
    {"--team", 0, kTeamCount - 1, "a team number 0-29"},
    {"--zone", 0, kTimeZoneCount - 1, "a time-zone row 0-69"},
    {"--sort", 0, kRosterColumnCount - 1, "a roster column 0-4"},
};

const NumberOption* FindNumberOption(const QString& name) {
    for (const NumberOption& option : kNumberOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

int RunShow(const QStringList& args, std::ostream& out, std::ostream& err) {
    // RunDataTool calls this only with at least three arguments, so args[1] and args[2] exist.
    const QString dir = args[1];
    const QString view = args[2];
    static const QStringList kViews = {QStringLiteral("standings"), QStringLiteral("today"),
                                       QStringLiteral("team"), QStringLiteral("roster"),
                                       QStringLiteral("season")};
    if (!kViews.contains(view)) {
        err << "hooplane-data: unknown view \"" << Utf8(view)
            << "\" (standings, today, team, roster or season)\n";
        return kExitUsage;
    }
    ShowOptions options;
    // Options come as name-value pairs from index 3; a name that is the last argument has no
    // value. A repeated --date, --team or --zone overwrites the earlier value, while --sort
    // appends.
    for (qsizetype i = 3; i < args.size(); i += 2) {
        const QString& name = args[i];
        if (i + 1 >= args.size()) {
            err << "hooplane-data: " << Utf8(name) << " needs a value\n";
            return kExitUsage;
        }
        const QString& value = args[i + 1];
        if (name == QLatin1String("--date")) {
            if (!ParseDateText(value, options.date)) {
                err << "hooplane-data: --date \"" << Utf8(value)
                    << "\" is not a real date MM/DD/YYYY\n";
                return kExitUsage;
            }
            options.dateGiven = true;
        } else if (const NumberOption* option = FindNumberOption(name)) {
            const auto number = OptionNumber(value, option->low, option->high);
            if (!number) {
                err << "hooplane-data: " << Utf8(name) << " \"" << Utf8(value) << "\" is not "
                    << option->what << '\n';
                return kExitUsage;
            }
            if (name == QLatin1String("--team"))
                options.team = *number;
            else if (name == QLatin1String("--zone"))
                options.zone = *number;
            else
                options.sorts.push_back(*number);
        } else {
            err << "hooplane-data: unknown option \"" << Utf8(name) << "\"\n";
            return kExitUsage;
        }
    }

    // The zone picks both the row index and its offset from TimeZoneTable.
    AppSettings settings;
    settings.Index = options.zone;
    settings.OffSet = TimeZoneTable[static_cast<std::size_t>(options.zone)].offset;
    settings.Team = options.team;
    const QDir folder(dir);
    // A file that exists but fails to read returns the same code 2 as a missing one, with "cannot
    // read" instead of "cannot open".
    const auto readFailed = [&err](const QString& path) {
        err << "hooplane-data: cannot read " << Utf8(QDir::toNativeSeparators(path)) << '\n';
        return kExitUsage;
    };

    View rows;
    if (view == QLatin1String("standings")) {
        const QString path = folder.filePath(QStringLiteral("Standings.dat"));
        QString label;
        if (!RequireFile(path, err))
            return kExitUsage;
        if (!ReadStandings(path, rows, label))
            return readFailed(path);
        // The title line comes before the rows.
        out << Utf8(StandingsTitle(label)) << '\n';
    } else if (view == QLatin1String("roster")) {
        const QString path = folder.filePath(QStringLiteral("Roster.dat"));
        RosterTable table;
        if (!RequireFile(path, err))
            return kExitUsage;
        if (!ReadRosters(path, table))
            return readFailed(path);
        FillRosterView(rows, table, options.team);
        RosterSortState sort;
        // Each --sort in turn updates the same RosterSortState and re-sorts the rows, so the state
        // carries over from one sort to the next.
        for (int column : options.sorts) {
            TapRosterColumn(sort, column);
            SortRosterView(rows, column, sort);
        }
    } else {
        // today, team and season all read Season.dat with the zone settings; only the view built
        // from the table differs.
        const QString path = folder.filePath(QStringLiteral("Season.dat"));
        SeasonTable table;
        View seasonView;
        if (!RequireFile(path, err))
            return kExitUsage;
        if (!ReadSeason(path, table, seasonView, settings))
            return readFailed(path);
        if (view == QLatin1String("season")) {
            rows = std::move(seasonView);
        } else if (view == QLatin1String("today")) {
            // Without --date the view is for TodayOleDate().
            FillTodayView(rows, table, options.dateGiven ? options.date : TodayOleDate(), settings);
        } else {
            FillTeamView(rows, table, options.team, settings);
        }
    }
    PrintView(rows, out);
    return kExitOk;
}

} // namespace

int RunDataTool(const QStringList& args, std::ostream& out, std::ostream& err) {
    // check takes exactly one argument after it and show at least a folder and a view; anything
    // else, an empty list included, prints the usage and returns 2.
    if (args.size() == 2 && args[0] == QLatin1String("check"))
        return RunCheck(args[1], out, err);
    if (args.size() >= 3 && args[0] == QLatin1String("show"))
        return RunShow(args, out, err);
    err << kUsage << '\n';
    return kExitUsage;
}
