// Speed of the league data: load the season, build the Today, Team and Roster
// views, and show that loading grows linearly with the file's size.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

#include "league.h"

namespace {

QString Bundled(const char* name) {
    return QDir(QStringLiteral(HOOPLANE_BUNDLED_DATA)).filePath(QString::fromLatin1(name));
}

// Season files made of the bundled season repeated N times, written once.
const QString& RepeatedSeason(int times) {
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    auto it = paths.find(times);
    if (it != paths.end())
        return it->second;
    QFile source(Bundled("Season.dat"));
    source.open(QIODevice::ReadOnly);
    const QByteArray once = source.readAll();
    const QString path = dir.filePath(QStringLiteral("Season%1.dat").arg(times));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    for (int i = 0; i < times; ++i)
        out.write(once);
    return paths.emplace(times, path).first->second;
}

struct LoadedSeason {
    SeasonTable table;
    View view;
    LoadedSeason() { ReadSeason(Bundled("Season.dat"), table, view, AppSettings{}); }
};

const LoadedSeason& Season() {
    static const LoadedSeason season;
    return season;
}

void BM_LoadSeason(benchmark::State& state) {
    const QString path = RepeatedSeason(static_cast<int>(state.range(0)));
    const qint64 bytes = QFileInfo(path).size();
    std::size_t rows = 0;
    for (auto _ : state) {
        SeasonTable table;
        View view;
        ReadSeason(path, table, view, AppSettings{});
        rows = table.size();
        benchmark::DoNotOptimize(view.data());
    }
    state.counters["games"] = static_cast<double>(rows);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_LoadSeason)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// One Today view per iteration, cycling through every day from the first to
// the last game of the season (days without games included).
void BM_TodayViewEachDay(benchmark::State& state) {
    const LoadedSeason& season = Season();
    const double first = GameDay(season.table.front().Date);
    const double last = GameDay(season.table.back().Date);
    double day = first;
    View view;
    for (auto _ : state) {
        FillTodayView(view, season.table, day, AppSettings{});
        benchmark::DoNotOptimize(view.data());
        day = day >= last ? first : day + 1.0;
    }
    state.counters["days"] = last - first + 1;
}
BENCHMARK(BM_TodayViewEachDay)->Unit(benchmark::kMicrosecond);

// The slowest Today view: the last day walks the whole table.
void BM_TodayViewLastDay(benchmark::State& state) {
    const LoadedSeason& season = Season();
    const double last = GameDay(season.table.back().Date);
    View view;
    for (auto _ : state) {
        FillTodayView(view, season.table, last, AppSettings{});
        benchmark::DoNotOptimize(view.data());
    }
}
BENCHMARK(BM_TodayViewLastDay)->Unit(benchmark::kMicrosecond);

// The Team view of all 30 teams per iteration.
void BM_TeamViewAllTeams(benchmark::State& state) {
    const LoadedSeason& season = Season();
    View view;
    for (auto _ : state) {
        for (int team = 0; team < kTeamCount; ++team) {
            FillTeamView(view, season.table, team, AppSettings{});
            benchmark::DoNotOptimize(view.data());
        }
    }
}
BENCHMARK(BM_TeamViewAllTeams)->Unit(benchmark::kMicrosecond);

void BM_LoadStandingsAndRosters(benchmark::State& state) {
    for (auto _ : state) {
        View standings;
        QString label;
        ReadStandings(Bundled("Standings.dat"), standings, label);
        RosterTable rosters;
        ReadRosters(Bundled("Roster.dat"), rosters);
        benchmark::DoNotOptimize(rosters.data());
    }
}
BENCHMARK(BM_LoadStandingsAndRosters)->Unit(benchmark::kMicrosecond);

// A roster tap: the team's view in file order, then sorted by player name.
void BM_RosterSort(benchmark::State& state) {
    RosterTable rosters;
    ReadRosters(Bundled("Roster.dat"), rosters);
    View view;
    for (auto _ : state) {
        FillRosterView(view, rosters, 29);
        RosterSortState sort;
        TapRosterColumn(sort, ColumnIndex(RosterColumn::Player));
        SortRosterView(view, ColumnIndex(RosterColumn::Player), sort);
        benchmark::DoNotOptimize(view.data());
    }
}
BENCHMARK(BM_RosterSort)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
