// The user's time-zone settings record and the 70-row time-zone table.
#pragma once

#include <array>
#include <cstdint>

struct TimeZoneRow {
    const char* label; // shown in the Options dialog exactly as written
    int offset;        // becomes AppSettings::OffSet when the row is chosen
};

inline constexpr int kTimeZoneCount = 70;
// Row of "GMT-5 Eastern US", the zone the season file's times are written in.
inline constexpr int kDefaultTimeZoneIndex = 11;

extern const std::array<TimeZoneRow, kTimeZoneCount> TimeZoneTable;

// The three user settings. The window owns one instance, loads and saves it;
// every game-time conversion takes it by reference.
struct AppSettings {
    std::int32_t OffSet = 0;                    // hours added to the file's game times
    std::int32_t Team = 0;                      // favourite team number (0 = Atlanta)
    std::int32_t Index = kDefaultTimeZoneIndex; // chosen row of TimeZoneTable
};

// True for the rows whose zone keeps the same clock all year
// ("GMT-10 Hawaii", "GMT-7 Arizona", "GMT-5 Indiana").
bool IsNoSummerTimeZone(int index);
