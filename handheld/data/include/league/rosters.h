// The roster file and its in-memory table.
#pragma once

#include <QString>
#include <vector>

// One player line, kept as text. `Number` is the file's "#" column.
struct RosterRecord {
    QString TM;     // team number, as text
    QString Number; // "#", the jersey number
    QString Player;
    QString Pos;
    QString Ht;
    QString Wt;
};

// All players in file order (ordered by team).
using RosterTable = std::vector<RosterRecord>;

// Replaces `table` with the file's player lines. Missing fields of a short
// line are empty; a line without a first field is skipped. Returns false
// when the file cannot be opened (the table is then empty) or a read fails.
bool ReadRosters(const QString& path, RosterTable& table);
