/*
 * Reads today's local date as a whole-day OLE value through TodayOleDate.
 */
#include "clock.h"

#include "league/league_dates.h"

double SystemClock::Today() const {
    return TodayOleDate();
}
