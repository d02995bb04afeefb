/*
 * Creates a parentless calendar with no week numbers and no grid, where one day is selected at a
 * time.
 */
#include "plain_calendar.h"

#include <QCalendarWidget>

QCalendarWidget* MakePlainCalendar() {
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    return calendar;
}
