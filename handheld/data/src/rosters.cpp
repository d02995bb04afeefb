#include "league/rosters.h"

#include "league/data_lines.h"

bool ReadRosters(const QString& path, RosterTable& table) {
  table.clear();
  LineFile file(path);
  if (!file.IsOpen()) return false;
  std::string bytes;
  for (;;) {
    const LineFile::Status status = file.ReadLine(bytes);
    if (status == LineFile::Status::Error) return false;
    if (status == LineFile::Status::End) break;
    const QString line = LineText(bytes);
    const std::vector<QStringView> f = SplitFields(line, 6);
    if (f[0].isEmpty()) continue;
    table.push_back({f[0].toString(), f[1].toString(), f[2].toString(), f[3].toString(), f[4].toString(),
                     f[5].toString()});
  }
  return true;
}
