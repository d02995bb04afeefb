// MS-DOS dates and times as stored in zip entries.
#pragma once

#include <cstdint>
#include <ctime>

// dosDateTime (date in the high 16 bits: day 0-4, month 5-8, years since 1980
// 9-15; time in the low 16: seconds / 2 0-4, minutes 5-10, hours 11-15) read as
// local time, converted with the zone offset in force at that date (summer or
// winter time). False when the fields do not form a valid moment.
bool DosTimeToUnix(std::uint32_t dosDateTime, std::time_t& out);
