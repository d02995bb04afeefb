/*
 * Unpacks and range-checks the date and time fields, counts days since 1970-01-01 using a calendar
 * whose years start in March, and shifts the resulting seconds by the local zone offset.
 */
#include "dos_time.h"

bool DosTimeToUnix(std::uint32_t dosDateTime, std::time_t& out) {
    std::uint32_t date = dosDateTime >> 16;
    std::uint32_t time = dosDateTime & 0xFFFF;
    int day = static_cast<int>(date & 31);
    int month = static_cast<int>((date >> 5) & 15);
    int year = 1980 + static_cast<int>(date >> 9);
    // Seconds are stored halved, so a stored 31 decodes to 62 and fails the check below.
    int second = static_cast<int>(time & 31) * 2;
    int minute = static_cast<int>((time >> 5) & 63);
    int hour = static_cast<int>(time >> 11);
    // February allows 29 days here; the leap-year test below rejects the 29th in other years.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return false;
    // Seconds as if the fields were UTC, then moved by the local zone's offset at
    // that moment (looked up again at the result, for a change of summer time).
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = y / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = era * 146097 + doe - 719468;
    auto asUtc = static_cast<std::time_t>(days * 86400 + hour * 3600 + minute * 60 + second);
    std::tm local{};
    if (localtime_r(&asUtc, &local) == nullptr)
        return false;
    std::time_t guess = asUtc - local.tm_gmtoff;
    if (localtime_r(&guess, &local) == nullptr)
        return false;
    out = asUtc - local.tm_gmtoff;
    return true;
}
