/*
 * Reads SOURCE_DATE_EPOCH and packs a file time into the MS-DOS layout of zip entries: year minus
 * 1980 in 7 bits, month in 4 and day in 5, above hour in 5, minute in 6 and seconds/2 in 5 bits.
 */
#include "entry_time.h"

#include <cstdlib>
#include <limits>

bool ReadSourceDateEpoch(std::optional<std::time_t>& epoch, std::string& problem) {
    epoch.reset();
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0')
        return true;
    std::uint64_t value = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        // Rejecting before multiplying keeps value*10+9 within time_t; a sign or any other
        // non-digit fails.
        if (*p < '0' || *p > '9' ||
            value >
                (static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max()) - 9) / 10) {
            problem = "SOURCE_DATE_EPOCH=\"" + std::string(text) +
                      "\" is not a whole number of seconds since 1970";
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    epoch = static_cast<std::time_t>(value);
    return true;
}

std::uint32_t EntryDosTime(std::time_t mtime, std::optional<std::time_t> epoch) {
    std::tm t{};
    if (epoch) {
        if (mtime > *epoch)
            mtime = *epoch;
        gmtime_r(&mtime, &t);
    } else {
        localtime_r(&mtime, &t);
    }
    int year = t.tm_year + 1900;
    if (year < 1980)
        return (0u << 25) | (1u << 21) | (1u << 16); // 1980-01-01 00:00:00
    if (year > 2107)
        return (127u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u;
    auto u = [](int v) {
        return static_cast<std::uint32_t>(v);
    };
    std::uint32_t date = (u(year - 1980) << 9) | (u(t.tm_mon + 1) << 5) | u(t.tm_mday);
    // A leap second of 60 counts as 59. For example, 2024-03-05 14:07:09 gives the date
    // (44<<9)|(3<<5)|5 and the time (14<<11)|(7<<5)|4.
    std::uint32_t time =
        (u(t.tm_hour) << 11) | (u(t.tm_min) << 5) | u((t.tm_sec > 59 ? 59 : t.tm_sec) / 2);
    return (date << 16) | time;
}
