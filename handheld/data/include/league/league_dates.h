// Dates on the OLE Automation scale (days since midnight of 30 December 1899)
// and the "MM/dd/yyyy" texts shown for them.
#pragma once

#include <QString>
#include <QStringView>

// A calendar date. Valid years are 100 to 9999 (the OLE Automation range).
struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// True when the date exists in the Gregorian calendar and its year is 100-9999.
bool IsRealDate(const CivilDate& date);

// The whole-day OLE Automation value of a real date (midnight).
double OleDateFromCivil(const CivilDate& date);

// The calendar date of an OLE Automation value (its time of day dropped).
// Returns false, leaving `date` untouched, when the value is not finite or
// lies outside the years 100-9999.
bool CivilFromOleDate(double oleDate, CivilDate& date);

// "MM/dd/yyyy" of an OLE Automation date; empty when it has no calendar date.
QString DateText(double oleDate);

// Reads "MM/DD/YYYY" (one or two digit month and day, four-digit year) into a
// whole-day OLE Automation value. Returns false for any other text or an
// impossible date.
bool ParseDateText(QStringView text, double& oleDate);

// Today's local date as a whole-day OLE Automation value.
double TodayOleDate();

// The day shown on the Today tab and its label text. The window owns it; the
// day buttons move CurrentDate by exactly 1.0 and then call ShowCurrentDate.
struct CurrentDay {
    double CurrentDate = 0.0; // always a whole number
    QString CurrentDateText;  // CurrentDate as "MM/dd/yyyy"
};

// Sets CurrentDate to today (midnight) and renews CurrentDateText.
void InitCurrentDate(CurrentDay& day);
// Renews CurrentDateText from CurrentDate. Returns true.
bool ShowCurrentDate(CurrentDay& day);
