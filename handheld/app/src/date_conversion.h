// Conversions between calendar dates and whole-day OLE Automation values.
#pragma once

#include <QDate>

// An invalid QDate when the value has no calendar date.
QDate QDateFromOle(double oleDate);
double OleFromQDate(const QDate& date);
