/*
 * Reads the roster file into six-field records. The table is cleared first, so a failed open
 * leaves it empty.
 */
#include "league/rosters.h"

#include "league/data_lines.h"

bool ReadRosters(const QString& path, RosterTable& table) {
    table.clear();
    return ForEachLine(path, [&table](const QString& line) {
        const std::vector<QStringView> f = SplitFields(line, 6);
        // Empty fields are skipped by SplitFields, so only a comma-only line lands here.
        if (f[0].isEmpty())
            return;
        table.push_back({f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(),
                         f[4].toString(), f[5].toString()});
    });
}
