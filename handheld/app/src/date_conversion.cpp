/*
 * Converts between QDate and whole-day OLE values through CivilDate; a value with no calendar date
 * gives an invalid QDate.
 */
#include "date_conversion.h"

#include "league/league_dates.h"

QDate QDateFromOle(double oleDate) {
    CivilDate civil;
    if (!CivilFromOleDate(oleDate, civil))
        return {};
    return QDate(civil.year, civil.month, civil.day);
}

double OleFromQDate(const QDate& date) {
    return OleDateFromCivil(CivilDate{date.year(), date.month(), date.day()});
}
