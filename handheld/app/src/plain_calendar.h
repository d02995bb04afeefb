// The month calendar of the date picker and of "HPL Calendar": no week
// numbers, no grid, one day selected at a time.
#pragma once

class QCalendarWidget;

QCalendarWidget* MakePlainCalendar();
