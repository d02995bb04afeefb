// The league's layout, in one place: 30 clubs in six divisions of five, the
// order the standings file lists them in, the Standings view's rows and
// columns, and the picture that marks each division.
#pragma once

#include <array>

inline constexpr int kDivisionCount = 6;
inline constexpr int kTeamsPerDivision = 5;
// Number of league clubs; clubs are numbered 0 to kTeamCount - 1.
inline constexpr int kTeamCount = kDivisionCount * kTeamsPerDivision;

// Columns of the Standings view and list: "Team", "W", "L", "GB", "Pct".
inline constexpr int kStandingsColumnCount = 5;
// Rows of a complete Standings view: a blank heading row before each
// division's five teams (36).
inline constexpr int kStandingsRowCount = kTeamCount + kDivisionCount;

struct Division {
    const char* name;    // "Atlantic"
    const char* picture; // the picture laid over its heading row, e.g. "division-atlantic"
    std::array<int, kTeamsPerDivision> teams; // its clubs' team numbers
};

// The divisions in the order of the standings file: the first five team
// lines are the Atlantic's, the next five the Central's, and so on.
extern const std::array<Division, kDivisionCount> kDivisions;

// The Standings view row that heads division `division` (0, 6, 12, ..., 30).
constexpr int DivisionHeadingRow(int division) {
    return division * (kTeamsPerDivision + 1);
}
