// The modification times zipwell-pack stores, and SOURCE_DATE_EPOCH.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// SOURCE_DATE_EPOCH of the environment: nothing when unset or empty, else its
// value. False, with the reason in problem, when it is not a whole number of
// seconds from 0 up.
bool ReadSourceDateEpoch(std::optional<std::time_t>& epoch, std::string& problem);

// The MS-DOS date (high 16 bits) and time (low 16 bits) stored for a file
// modified at mtime. With an epoch the time is capped at it and written as UTC,
// so that the bytes do not depend on when or in which time zone the build ran;
// without one it is the local time, as unzip tools expect. Times before 1980
// become 1980-01-01 00:00:00, times after 2107 the last moment of 2107; odd
// seconds round down.
std::uint32_t EntryDosTime(std::time_t mtime, std::optional<std::time_t> epoch);
