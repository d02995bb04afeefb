/*
 * Converts between calendar dates and OLE Automation day numbers, which count days since 30
 * December 1899 in a double with the time of day as the fraction. It also formats these days as
 * MM/DD/YYYY and parses that form back. Every conversion goes through a count of days since 1
 * January 1970 and accepts only years 100 to 9999. The CurrentDay helpers set the chosen day to
 * today and keep its text in step.
 */
#include "league/league_dates.h"

#include <QDate>
#include <cmath>

namespace {

// Days between 1 January 1970 and 30 December 1899, the OLE Automation epoch.
constexpr long kOleEpochOffset = 25569;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Days since 1 January 1970 of a proleptic Gregorian date.
long DaysFromCivil(long y, long m, long d) {
    // Years are counted from March so the leap day falls at the end, and 719468 is the day count
    // from 1 March of year 0 to 1 January 1970. For 1970-01-01: y is 1969, doy 306 and doe 135080,
    // and era 4 gives 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. The casts to int hold because its only caller keeps z within the
// years 100 to 9999.
CivilDate CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// month must be 1 to 12 because it indexes kDays; IsRealDate checks that first. By the leap rule,
// 2000 is a leap year and 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

bool IsRealDate(const CivilDate& date) {
    if (date.year < kMinYear || date.year > kMaxYear)
        return false;
    if (date.month < 1 || date.month > 12)
        return false;
    return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

double OleDateFromCivil(const CivilDate& date) {
    return static_cast<double>(DaysFromCivil(date.year, date.month, date.day) + kOleEpochOffset);
}

bool CivilFromOleDate(double oleDate, CivilDate& date) {
    if (!std::isfinite(oleDate))
        return false;
    // The time of day is dropped: 25569.75 and 25569.0 both give 1 January 1970.
    const double day = std::floor(oleDate);
    // Refusing days outside the year range keeps the int casts in CivilFromDays in range and the
    // year within four digits.
    if (day < OleDateFromCivil({kMinYear, 1, 1}) || day > OleDateFromCivil({kMaxYear, 12, 31}))
        return false;
    date = CivilFromDays(static_cast<long>(day) - kOleEpochOffset);
    return true;
}

// Returns an empty text for NaN, infinities and days outside the years 100 to 9999.
QString DateText(double oleDate) {
    CivilDate date;
    if (!CivilFromOleDate(oleDate, date))
        return QString();
    return TwoDigits(date.month) + u'/' + TwoDigits(date.day) + u'/' +
           QString::number(date.year).rightJustified(4, u'0');
}

bool ParseDateText(QStringView text, double& oleDate) {
    // MM/DD/YYYY with one or two digits for month and day, four for the year.
    const auto parts = text.split(u'/');
    if (parts.size() != 3)
        return false;
    // Accepts only ASCII digits, with no sign or spaces. So "1/5/2004" parses, but "01/05/04" and
    // "2/30/2004" do not.
    const auto number = [](QStringView part, qsizetype minLen, qsizetype maxLen, int& out) {
        if (part.size() < minLen || part.size() > maxLen)
            return false;
        int value = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        out = value;
        return true;
    };
    CivilDate date;
    if (!number(parts[0], 1, 2, date.month) || !number(parts[1], 1, 2, date.day) ||
        !number(parts[2], 4, 4, date.year) || !IsRealDate(date))
        return false;
    oleDate = OleDateFromCivil(date);
    return true;
}

// Uses the local calendar day and gives a whole number with no time fraction.
double TodayOleDate() {
    const QDate today = QDate::currentDate();
    return OleDateFromCivil({today.year(), today.month(), today.day()});
}

void InitCurrentDate(CurrentDay& day) {
    day.CurrentDate = TodayOleDate();
    ShowCurrentDate(day);
}

// Always reports success. The text is empty when CurrentDate is outside the accepted range.
bool ShowCurrentDate(CurrentDay& day) {
    day.CurrentDateText = DateText(day.CurrentDate);
    return true;
}
