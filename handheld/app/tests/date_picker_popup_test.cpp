// The date picker on its own: it opens on the day it is given and reports
// the day the user picks.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include "date_picker_popup.h"

TEST(DatePickerPopup, OpensOnTheGivenDayAndReportsAPick) {
    DatePickerPopup popup(QDate(2004, 11, 2));
    QSignalSpy picked(&popup, &DatePickerPopup::datePicked);
    popup.show();
    EXPECT_EQ(popup.Calendar()->selectedDate(), QDate(2004, 11, 2));

    // Paging to another month is no pick.
    popup.Calendar()->setCurrentPage(2005, 2);
    EXPECT_EQ(picked.count(), 0);

    popup.Pick(QDate(2005, 2, 28));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toDate(), QDate(2005, 2, 28));
    EXPECT_FALSE(popup.isVisible());

    // An invalid day is no pick.
    popup.Pick(QDate());
    EXPECT_EQ(picked.count(), 1);

    // Shown again, it opens on the day it is given then.
    popup.SetShownDate(QDate(2005, 3, 1));
    popup.show();
    EXPECT_EQ(popup.Calendar()->selectedDate(), QDate(2005, 3, 1));
}

TEST(DatePickerPopup, EscapeEndsItWithoutAPick) {
    DatePickerPopup popup(QDate(2004, 11, 2));
    QSignalSpy picked(&popup, &DatePickerPopup::datePicked);
    QSignalSpy ended(&popup, &DatePickerPopup::ended);
    popup.show();
    QTest::keyClick(&popup, Qt::Key_Escape);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(picked.count(), 0);
    EXPECT_FALSE(popup.isVisible());
}
