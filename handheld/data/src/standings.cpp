#include "league/standings.h"

#include <algorithm>
#include <cmath>

#include "league/data_lines.h"

namespace {

// Fields read from a team line: team, W, L, GB and one more.
constexpr std::size_t kTeamLineFields = 5;
constexpr qsizetype kTitleMax = 127;

} // namespace

QString FormatPct(double won, double lost) {
    if (won == 0.0 && lost == 0.0)
        return QStringLiteral(".000");
    double p = won / (won + lost);
    // Counts that cannot make a share (W + L of 0 with W not 0, infinities,
    // negative counts) still give a text between .000 and 1000.
    if (!std::isfinite(p))
        p = 0.0;
    p = std::clamp(p, 0.0, 1.0);
    const long thousandths = std::lround(p * 1000.0);
    if (thousandths >= 1000)
        return QStringLiteral("1000");
    return u'.' + QString::number(thousandths).rightJustified(3, u'0');
}

bool ReadStandings(const QString& path, View& standingsView, QString& seasonLabel) {
    standingsView.clear();
    LineFile file(path);
    if (!file.IsOpen())
        return false;

    std::string bytes;
    LineFile::Status status = file.ReadLine(bytes);
    if (status == LineFile::Status::Error)
        return false;
    // An empty file has an empty label and no rows.
    const QString labelLine = LineText(bytes);
    seasonLabel = UnquotedText(labelLine).left(kSeasonLabelMax).toString();
    if (status == LineFile::Status::End)
        return true;

    for (int team = 0; team < kTeamCount; ++team) {
        status = file.ReadLine(bytes);
        if (status == LineFile::Status::Error)
            return false;
        if (status == LineFile::Status::End)
            break; // a short file shows what it has
        // Each division is headed by a blank row; a division's heading is
        // added only once its first team line exists.
        if (team % kTeamsPerDivision == 0)
            standingsView.push_back(ViewRow(kStandingsColumnCount));
        const QString line = LineText(bytes);
        const std::vector<QStringView> fields = SplitFields(line, kTeamLineFields);
        standingsView.push_back({UnquotedText(fields[0]).toString(), fields[1].toString(),
                                 fields[2].toString(), fields[3].toString(),
                                 FormatPct(CDouble(fields[1]), CDouble(fields[2]))});
    }
    return true;
}

QString StandingsTitle(const QString& seasonLabel) {
    return (QStringLiteral("   ") + seasonLabel + QStringLiteral(" NBA Standings   "))
        .left(kTitleMax);
}
