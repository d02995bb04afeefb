/*
 * Drives the main window's sub-windows through the WindowTest fixture: Options, Calendar, About,
 * Help and the date picker popup. Each test opens the window with Open, often runs LoadAll so the
 * views are filled, and then finds sub-windows by the titles in window_titles.h using OpenWindow
 * and OpenWindows. Where a test checks that a window has ended, it first sends the posted
 * DeferredDelete events, so that a window scheduled for deletion is gone before windows are
 * counted or opened again. Saved options are checked twice: in the settings file text and in the
 * window's own Settings().
 */
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

#include "calendar_dialog.h"
#include "date_picker_popup.h"
#include "options_dialog.h"
#include "window_fixture.h"

// Each case triggers the menu action, hides the window it opened as if it had gone behind others,
// and then triggers again. The same object must come back visible, and only one window with that
// title may exist.
TEST_F(WindowTest, EachSubWindowOpensOnceAndComesForwardAgain) {
    Open();
    LoadAll();
    struct Case {
        const char* action;
        const char* title;
    };
    for (const Case& c :
         {Case{"actionOptions", kOptionsTitle}, Case{"actionCalendar", kCalendarTitle},
          Case{"actionAbout", kAboutTitle}}) {
        Find<QAction>(c.action)->trigger();
        QWidget* first = OpenWindow(c.title);
        ASSERT_NE(first, nullptr) << c.title;
        first->hide(); // e.g. behind other windows, or hidden by its Cancel
        Find<QAction>(c.action)->trigger();
        // OpenWindows counts only shown windows: a rejected Calendar still exists yet counts 0 in
        // the next test. So this equality shows that the hidden window was brought forward and no
        // second one was built.
        EXPECT_EQ(OpenWindow(c.title), first) << c.title;
        EXPECT_EQ(OpenWindows(c.title), 1) << c.title;
    }
    // Several different sub-windows can be open together.
    EXPECT_EQ(OpenWindows(kOptionsTitle) + OpenWindows(kCalendarTitle) + OpenWindows(kAboutTitle),
              3);
}

// Cancel only hides the Calendar, so the next open returns the same object. OK ends it, and a
// later open builds a new one. Picking a day in it never moves the main window's current date.
TEST_F(WindowTest, CalendarCancelHidesAndOkEnds) {
    MainWindow& w = Open();
    const double shown = w.CurrentDate();
    w.OpenCalendar();
    auto* calendar = qobject_cast<CalendarDialog*>(OpenWindow(kCalendarTitle));
    ASSERT_NE(calendar, nullptr);
    // The Calendar is expected to stay above the main window.
    EXPECT_TRUE(calendar->windowFlags() & Qt::WindowStaysOnTopHint);
    calendar->Calendar()->setSelectedDate(QDate(2005, 1, 1));
    calendar->reject();
    // Rejecting hides the window without destroying it; the next OpenCalendar must return this
    // very pointer.
    EXPECT_EQ(OpenWindows(kCalendarTitle), 0);
    w.OpenCalendar();
    EXPECT_EQ(OpenWindow(kCalendarTitle), calendar); // the same window again
    calendar->accept();
    // accept ends the dialog, and sending the deferred deletes destroys it, so the next
    // OpenCalendar has to build a fresh window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.OpenCalendar();
    EXPECT_NE(OpenWindow(kCalendarTitle), nullptr);
    EXPECT_EQ(w.CurrentDate(), shown); // looking never moves the Today tab
}

// For each zone, team row 7 is chosen and Save is clicked. The file must then hold Team=7 plus the
// zone's Index and OffSet, and Settings() must match. In each case OffSet is the zone's GMT hours
// minus the -5 of the Eastern default: -8+5 = -3, 13+5 = 18, -12+5 = -7.
TEST_F(WindowTest, OptionsPreselectAndSaveTheChosenRows) {
    MainWindow& w = Open();
    LoadAll();
    struct Case {
        const char* zone;
        const char* offSet;
        int index;
    };
    const Case cases[] = {
        {"GMT-8 Pacific US", "-3", 4}, {"GMT+13 Tonga", "18", 69}, {"GMT-12 Kwajalein", "-7", 0}};
    bool first = true;
    for (const Case& c : cases) {
        w.OpenOptions();
        auto* options = qobject_cast<OptionsDialog*>(OpenWindow(kOptionsTitle));
        ASSERT_NE(options, nullptr);
        // Only on the first pass has nothing been stored, so this is the one chance to check the
        // defaults and the list sizes.
        if (first) {
            // Nothing stored yet: Atlanta and the schedule's own zone.
            EXPECT_EQ(options->TeamCombo()->currentText(), QStringLiteral("Atlanta"));
            EXPECT_EQ(options->TimeZoneCombo()->currentText(), QStringLiteral("GMT-5 Eastern US"));
            EXPECT_EQ(options->TeamCombo()->count(), 30);
            EXPECT_EQ(options->TimeZoneCombo()->count(), 70);
            first = false;
        }
        options->TeamCombo()->setCurrentIndex(7);
        options->TimeZoneCombo()->setCurrentIndex(
            options->TimeZoneCombo()->findText(QLatin1String(c.zone)));
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
        // Save ends the dialog; the deferred deletes must run before the count below can reach 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(OpenWindows(kOptionsTitle), 0);
        const QString text = install.SettingsText();
        EXPECT_TRUE(text.contains(QStringLiteral("OffSet=%1\n").arg(QLatin1String(c.offSet))))
            << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Index=%1\n").arg(c.index))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("Team=7\n"))) << qPrintable(text);
        EXPECT_EQ(w.Settings().Index, c.index);
        EXPECT_EQ(w.Settings().OffSet, QString::fromLatin1(c.offSet).toInt());
    }
    // The main window's team lists keep their teams; the new favourite shows
    // from the next start on.
    EXPECT_EQ(w.TeamCombo()->currentIndex(), 0);
    // Saving a new favourite leaves both team lists of the main window on row 0.
    EXPECT_EQ(w.RosterCombo()->currentIndex(), 0);
}

// Cancel and the close button must each leave the settings file byte for byte, and Settings()
// unchanged, even after both lists were changed. Each opening preselects the stored rows 5 and 7.
TEST_F(WindowTest, OptionsCancelAndCloseChangeNothing) {
    MainWindow& w = Open(QStringLiteral("OffSet=-1\nTeam=5\nIndex=7\n"));
    const QString before = install.SettingsText();
    // The first pass ends with Cancel and the second with the close button, so both ways are
    // checked against the same stored text.
    for (bool byCloseButton : {false, true}) {
        w.OpenOptions();
        auto* options = qobject_cast<OptionsDialog*>(OpenWindow(kOptionsTitle));
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->TeamCombo()->currentIndex(), 5);
        EXPECT_EQ(options->TimeZoneCombo()->currentIndex(), 7);
        options->TeamCombo()->setCurrentIndex(2);
        options->TimeZoneCombo()->setCurrentIndex(30);
        if (byCloseButton)
            options->close();
        else
            QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("cancel")),
                              Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(OpenWindows(kOptionsTitle), 0);
        EXPECT_EQ(install.SettingsText(), before);
        EXPECT_EQ(w.Settings().OffSet, -1);
        EXPECT_EQ(w.Settings().Team, 5);
        EXPECT_EQ(w.Settings().Index, 7);
    }
}

// The stored team 31 has no row among 30 teams, and index 70 has none among rows 0 to 69, so both
// lists open with no current row (-1). Save must then keep 31, 70 and 2 rather than write -1.
TEST_F(WindowTest, OptionsWithStoredValuesOutOfRangeKeepThemOnSave) {
    MainWindow& w = Open(QStringLiteral("OffSet=2\nTeam=31\nIndex=70\n"));
    w.OpenOptions();
    auto* options = qobject_cast<OptionsDialog*>(OpenWindow(kOptionsTitle));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->TeamCombo()->currentIndex(), -1);
    EXPECT_EQ(options->TimeZoneCombo()->currentIndex(), -1);
    options->Save();
    EXPECT_EQ(w.Settings().Team, 31);
    EXPECT_EQ(w.Settings().Index, 70);
    EXPECT_EQ(w.Settings().OffSet, 2);
}

// Starting from 11/03/2004, one step back gives 11/02/2004, which the popup must open on. A pick
// moves the Today tab and rebuilds its list. Hiding keeps the popup for the next press. Escape
// ends it, so the next press builds a new one.
TEST_F(WindowTest, DatePickerOpensOnTheShownDayAndAPickRebuildsToday) {
    MainWindow& w = Open();
    LoadAll();
    Find<QTabBar>("tabs")->setCurrentIndex(TabIndex(MainTab::Today));
    w.SetCurrentDate(Ole("11/03/2004"));
    QTest::mouseClick(Find<QPushButton>("previousDay"), Qt::LeftButton);

    QTest::mouseClick(Find<QPushButton>("calendarButton"), Qt::LeftButton);
    DatePickerPopup* popup = w.CalendarPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Calendar()->selectedDate(), QDate(2004, 11, 2));

    // Paging to another month is no pick.
    popup->Calendar()->setCurrentPage(2005, 2);
    // Paging the calendar changes only the shown month; the current date stays 11/02/2004.
    EXPECT_EQ(w.CurrentDateText(), QStringLiteral("11/02/2004"));

    popup->Pick(QDate(2005, 2, 28));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(w.CurrentDateText(), QStringLiteral("02/28/2005"));
    // The pick rebuilds the Today list for 02/28/2005, not just the date label.
    EXPECT_EQ(Column("todayList", 0), QStringList{QStringLiteral("Boston @ Atlanta")});

    // Losing focus hides it; the next press shows the same popup on the new day.
    QTest::mouseClick(Find<QPushButton>("nextDay"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("calendarButton"), Qt::LeftButton);
    // A hidden popup is kept by the window, so the next press reuses this object and shows
    // 03/01/2005.
    EXPECT_EQ(w.CalendarPopup(), popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Calendar()->selectedDate(), QDate(2005, 3, 1));
    popup->hide();
    EXPECT_EQ(w.CurrentDateText(), QStringLiteral("03/01/2005"));

    // Escape ends it; the next press makes a new one.
    popup->show();
    QTest::keyClick(popup, Qt::Key_Escape);
    // After Escape the window drops its pointer at once, before the deferred delete runs.
    EXPECT_EQ(w.CalendarPopup(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.PressCalendarButton();
    EXPECT_NE(w.CalendarPopup(), nullptr);
}

// The label named version must read the release text. The About window ends as soon as another
// window becomes active: activating the main window takes the count from 1 to 0.
TEST_F(WindowTest, AboutShowsTheVersionAndClosesWhenLeft) {
    MainWindow& w = Open();
    w.OpenAbout();
    QWidget* about = OpenWindow(kAboutTitle);
    ASSERT_NE(about, nullptr);
    auto* version = about->findChild<QLabel*>(QStringLiteral("version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version 2.0.05"));

    QApplication::setActiveWindow(about);
    EXPECT_EQ(OpenWindows(kAboutTitle), 1);
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(OpenWindows(kAboutTitle), 0);
}

// Help opens at the Main_Contents anchor with the help text loaded, and a second trigger reuses
// the open viewer. CloseHelpViewer returns true only when it closed an open viewer, so the second
// call returns false.
TEST_F(WindowTest, HelpOpensAtTheContentsAndClosesWithTheApplication) {
    MainWindow& w = Open();
    Find<QAction>("actionHelp")->trigger();
    auto* help = qobject_cast<QTextBrowser*>(OpenWindow(kHelpTitle));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source().fragment(), QStringLiteral("Main_Contents"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("Roster")));
    Find<QAction>("actionHelp")->trigger();
    EXPECT_EQ(OpenWindows(kHelpTitle), 1);

    EXPECT_TRUE(w.CloseHelpViewer());
    EXPECT_EQ(OpenWindows(kHelpTitle), 0);
    EXPECT_FALSE(w.CloseHelpViewer());
}
