// Placeholder bodies; replaced by the real readers and views.
#include "league.h"

#include <cmath>

// Each date function here reports failure, zero or an empty text. So every date check fails and no
// date text is ever shown.
bool IsRealDate(const CivilDate&) { return false; }
double OleDateFromCivil(const CivilDate&) { return 0.0; }
bool CivilFromOleDate(double, CivilDate&) { return false; }
QString DateText(double) { return QString(); }
bool ParseDateText(QStringView, double&) { return false; }
double TodayOleDate() { return 0.0; }
void InitCurrentDate(CurrentDay&) {}
bool ShowCurrentDate(CurrentDay&) { return true; }
GameStamp ParseGameStamp(QStringView) { return {}; }
GameTimeTexts ConvertGameTime(QStringView, const AppSettings&) { return {}; }
// NaN marks a day that cannot be used; callers test for it with std::isnan.
double GameDay(QStringView) { return std::nan(""); }
long TeamNumber(QStringView) { return 0; }
// Reading the season and checking its version always fail, leaving the table and view as they
// were.
bool ReadSeason(const QString&, SeasonTable&, View&, const AppSettings&) { return false; }
bool CheckScheduleVersion(const QString&) { return false; }
QString FormatPct(double, double) { return QStringLiteral(".000"); }
// The outputs are cleared before failing, so no rows from an earlier read remain.
bool ReadStandings(const QString&, View& v, QString&) { v.clear(); return false; }
QString StandingsTitle(const QString& label) { return QStringLiteral("   ") + label + QStringLiteral(" NBA Standings   "); }
bool ReadRosters(const QString&, RosterTable& t) { t.clear(); return false; }
// The view fills only empty their view, and the two sort functions change neither the state nor
// the rows.
void FillTodayView(View& v, const SeasonTable&, double, const AppSettings&) { v.clear(); }
void FillTeamView(View& v, const SeasonTable&, int, const AppSettings&) { v.clear(); }
void FillRosterView(View& v, const RosterTable&, int) { v.clear(); }
void TapRosterColumn(RosterSortState&, int) {}
void SortRosterView(View&, int, const RosterSortState&) {}
