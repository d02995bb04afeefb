/*
 * Checks the main window's start and its views through the WindowTest fixture: the staged loading,
 * the five tabs and the controls each one shows, the division pictures beside the standings, day
 * stepping, roster sorting and ending the application. Loading runs either through HandleTimer
 * calls with stages 1 to 3 or through the real timers; LoadAll is used where a test only needs
 * everything loaded. ClickHeader taps a real header section, so sorting goes through the header's
 * own mouse handling.
 */
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "painted_label.h"
#include "window_fixture.h"

namespace {

// Clicks the middle of a header section. sectionViewportPosition takes header scrolling into
// account, so the click lands on that column.
void ClickHeader(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// Standings are filled at opening while loading is still on, with the wait cursor set. Stage 1
// then loads the rosters without showing them, stage 2 fills the season list, and stage 3 ends
// loading, clears the cursor and fills the team, roster and Today views.
TEST_F(WindowTest, StandingsAreShownBeforeTheOtherStages) {
    MainWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Hoop Lane"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Find<QTableWidget>("standingsList")->rowCount(), 36);
    EXPECT_EQ(Find<PaintedLabel>("standingsTitle")->text(),
              QStringLiteral("   2004-05 NBA Standings   "));
    EXPECT_EQ(Find<QTableWidget>("standingsList")->item(1, 4)->text(), QStringLiteral(".952"));
    EXPECT_TRUE(w.IsLoading());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w.Rosters().empty());
    EXPECT_EQ(Rows("seasonList"), 0);

    // A timer that is not one of the three changes nothing.
    w.HandleTimer(4);
    w.HandleTimer(0);
    EXPECT_TRUE(w.Rosters().empty());
    EXPECT_EQ(Rows("seasonList"), 0);

    w.HandleTimer(1);
    EXPECT_EQ(w.Rosters().size(), 9u);
    EXPECT_EQ(Rows("seasonList"), 0);
    EXPECT_EQ(Rows("rosterList"), 0);

    w.HandleTimer(2);
    EXPECT_EQ(Rows("seasonList"), 10);
    EXPECT_EQ(Column("seasonList", 1).first(), QStringLiteral("Chicago @ Washington"));
    EXPECT_EQ(Column("seasonList", 2).first(), QStringLiteral("7:30p"));
    EXPECT_EQ(Rows("teamList"), 0);

    QSignalSpy finished(&w, &MainWindow::loadingFinished);
    // Stage 3 alone emits loadingFinished and clears the override cursor.
    w.HandleTimer(3);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(w.IsLoading());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Atlanta, the default favourite: its schedule, its players in file order.
    EXPECT_EQ(Column("teamList", 1).first(), QStringLiteral(" @ Boston"));
    EXPECT_EQ(Column("rosterList", 0), (QStringList{"9", "10", "3", "21"}));
    // The clock's day, 11/02/2004: its two games in file order.
    EXPECT_EQ(Find<PaintedLabel>("dateLabel")->text(), QStringLiteral("11/02/2004"));
    EXPECT_EQ(Column("todayList", 0), (QStringList{"Chicago @ Washington", "Atlanta @ Boston"}));
    EXPECT_EQ(Column("todayList", 1), (QStringList{"7:30p", "8:00p"}));
    EXPECT_EQ(w.TeamCombo()->currentIndex(), 0);
    EXPECT_EQ(w.RosterCombo()->currentIndex(), 0);
    EXPECT_EQ(w.TeamCombo()->currentText(), QStringLiteral("Atlanta"));
}

// With no manual calls, the timers must finish loading within 5 seconds. The stored Team=1 makes
// Boston the roster shown.
TEST_F(WindowTest, TimersRunTheStagesByThemselves) {
    MainWindow& w = Open(QStringLiteral("OffSet=0\nTeam=1\nIndex=11\n"));
    QSignalSpy finished(&w, &MainWindow::loadingFinished);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(Column("rosterList", 1), (QStringList{"J. Doe", "K. Moe", "L. Roe"}));
    EXPECT_EQ(w.RosterCombo()->currentText(), QStringLiteral("Boston"));
    EXPECT_EQ(Rows("seasonList"), 10);
}

// A stored team of 45 is outside the league, so both team lists have no current row and the team
// views stay empty. The Today and Season views do not depend on it and still fill.
TEST_F(WindowTest, FavouriteOutsideTheLeagueGivesEmptyTeamViews) {
    MainWindow& w = Open(QStringLiteral("OffSet=0\nTeam=45\nIndex=11\n"));
    LoadAll();
    EXPECT_EQ(Rows("teamList"), 0);
    EXPECT_EQ(Rows("rosterList"), 0);
    EXPECT_EQ(w.TeamCombo()->currentIndex(), -1);
    EXPECT_EQ(w.RosterCombo()->currentIndex(), -1);
    EXPECT_EQ(Column("todayList", 0), (QStringList{"Chicago @ Washington", "Atlanta @ Boston"}));
    EXPECT_EQ(Rows("seasonList"), 10);
}

TEST_F(WindowTest, TabsShowTheirOwnControls) {
    Open();
    LoadAll();
    const char* switched[] = {
        "standingsTitle", "standingsCaptions", "standingsList", "todayList",  "previousDay",
        "nextDay",        "calendarButton",    "dateLabel",     "chooseTeam", "teamCombo",
        "teamList",       "rosterCombo",       "rosterList",    "seasonList"};
    // The shown controls are indexed by tab. chooseTeam belongs to both the Team tab and the
    // Roster tab.
    const QStringList shown[kMainTabCount] = {
        {"standingsTitle", "standingsCaptions", "standingsList"},
        {"todayList", "previousDay", "nextDay", "calendarButton", "dateLabel"},
        {"chooseTeam", "teamCombo", "teamList"},
        {"chooseTeam", "rosterCombo", "rosterList"},
        {"seasonList"},
    };
    auto* tabs = Find<QTabBar>("tabs");
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral(" Standings "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("  Today   "));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("   Team   "));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("  Roster   "));
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("  Season   "));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The order ends on tab 0, so the Standings tab is current for the out-of-range check below.
    for (int tab : {1, 2, 3, 4, 0}) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        for (const char* name : switched) {
            EXPECT_EQ(Find(name)->isVisible(), shown[tab].contains(QLatin1String(name)))
                << "tab " << tab << " control " << name;
        }
        // The division pictures belong to the Standings tab only.
        EXPECT_EQ(Find<QLabel>("division0")->isVisible(), tab == 0) << tab;
    }
    // An index outside the five tabs changes nothing.
    window->ShowTabControls(7);
    // The Standings tab stays current, so its list stays visible.
    EXPECT_TRUE(Find("standingsList")->isVisible());
}

// Division picture i sits at standings row 6 × i: picture 1 at row 6 and picture 5 at row 30. Each
// picture shows only while its row is visible, and it is placed over that row.
TEST_F(WindowTest, DivisionPicturesFollowTheirRows) {
    Open();
    QApplication::processEvents();
    auto* list = Find<QTableWidget>("standingsList");
    auto visible = [this](int i) {
        return Find<QLabel>(qPrintable(QStringLiteral("division%1").arg(i)))->isVisible();
    };
    auto imageTop = [this](int i) {
        return Find<QLabel>(qPrintable(QStringLiteral("division%1").arg(i)))->geometry();
    };

    EXPECT_TRUE(visible(0));
    EXPECT_TRUE(visible(1));
    EXPECT_FALSE(visible(5)); // row 30 is below the visible rows
    EXPECT_TRUE(list->visualItemRect(list->item(6, 0)).intersects(imageTop(1)));

    // Scrolling to the end brings row 30 into view and moves row 0 out.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_FALSE(visible(0));
    EXPECT_TRUE(visible(5));
    EXPECT_TRUE(list->visualItemRect(list->item(30, 0)).intersects(imageTop(5)));
}

// The heading rows are 0, 6 and 12, which are pictures 0 to 2. Pictures 3 to 5 have no row among 0
// to 14 and must stay hidden.
TEST_F(WindowTest, ShortStandingsHideThePicturesOfMissingRows) {
    // Label and 12 team lines: rows 0-14, heading rows 0, 6 and 12.
    QByteArray text = "\"2004-05\"\n";
    for (int i = 0; i < 12; ++i)
        text += "Team " + QByteArray::number(i) + ",1,1,-,x\n";
    install.WriteData(QStringLiteral("Standings.dat"), text);
    Open();
    QApplication::processEvents();
    EXPECT_EQ(Find<QTableWidget>("standingsList")->rowCount(), 15);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Find<QLabel>(qPrintable(QStringLiteral("division%1").arg(i)))->isVisible(), i < 3)
            << i;
}

// The previous and next buttons step across month ends and year ends, and each step rebuilds the
// date label and the Today list. A day without games shows a single line saying so.
TEST_F(WindowTest, DayButtonsStepAcrossMonthAndYearEnds) {
    MainWindow& w = Open();
    LoadAll();
    struct Case {
        const char* from;
        const char* button;
        const char* to;
        const char* firstGame;
    };
    const Case cases[] = {
        {"03/01/2005", "previousDay", "02/28/2005", "Boston @ Atlanta"},
        {"12/31/2004", "nextDay", "01/01/2005", "Dallas @ Atlanta"},
        {"11/03/2004", "nextDay", "11/04/2004", "No games scheduled."},
    };
    for (const Case& c : cases) {
        w.SetCurrentDate(Ole(c.from));
        QTest::mouseClick(Find<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(w.CurrentDateText(), QLatin1String(c.to));
        EXPECT_EQ(Find<PaintedLabel>("dateLabel")->text(), QLatin1String(c.to));
        EXPECT_EQ(Column("todayList", 0).value(0), QLatin1String(c.firstGame)) << c.to;
    }
}

// Repeated taps on one column toggle between ascending and descending, and another column starts
// ascending. Choosing another team clears the sort, shows that team's file order, and makes the
// next tap sort ascending.
TEST_F(WindowTest, RosterHeaderTapsSortAndAnotherTeamResets) {
    MainWindow& w = Open();
    LoadAll();
    Find<QTabBar>("tabs")->setCurrentIndex(TabIndex(MainTab::Roster));
    QApplication::processEvents();
    auto* roster = Find<QTreeWidget>("rosterList");

    const QStringList ascending{"Al Baker", "Bo Carter", "Cy Adams", "Dee Evans"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    ClickHeader(roster, 1);
    EXPECT_EQ(Column("rosterList", 1), ascending);
    ClickHeader(roster, 1);
    EXPECT_EQ(Column("rosterList", 1), descending);
    ClickHeader(roster, 1);
    EXPECT_EQ(Column("rosterList", 1), ascending);

    // Another column starts ascending; numbers compare as text.
    ClickHeader(roster, 1);
    ClickHeader(roster, 0);
    // Shirt numbers compare as text, so "10" < "21" < "3" < "9".
    EXPECT_EQ(Column("rosterList", 0), (QStringList{"10", "21", "3", "9"}));
    EXPECT_EQ(w.RosterSort().SortColumn, 0);

    // Another team: file order, and the next tap is ascending again.
    ClickHeader(roster, 0);
    EXPECT_TRUE(w.RosterSort().SortDescending);
    emit w.RosterCombo()->activated(1);
    EXPECT_EQ(w.RosterSort().SortColumn, -1);
    EXPECT_EQ(Column("rosterList", 0), (QStringList{"33", "5", "12"}));
    ClickHeader(roster, 0);
    // Text order again: "12" < "33" < "5".
    EXPECT_EQ(Column("rosterList", 0), (QStringList{"12", "33", "5"}));
}

// Choosing row 3 in the Team list rebuilds only the Team view. The roster still holds the four
// players of the default team.
TEST_F(WindowTest, TeamListRebuildsTheTeamView) {
    MainWindow& w = Open();
    LoadAll();
    emit w.TeamCombo()->activated(3);
    EXPECT_EQ(Column("teamList", 1), (QStringList{" @ Washington", " vs Boston"}));
    // The Roster tab keeps its own team.
    EXPECT_EQ(Column("rosterList", 0).size(), 4);
}

// Closing and minimising must each emit applicationEnded once, hide the main window and end every
// open sub-window and the date popup.
TEST_F(WindowTest, ClosingOrMinimisingEndsTheApplicationAfterItsWindows) {
    for (bool minimise : {false, true}) {
        MainWindow& w = Open();
        LoadAll();
        w.OpenOptions();
        w.OpenCalendar();
        w.OpenAbout();
        w.ShowHelp();
        Find<QTabBar>("tabs")->setCurrentIndex(TabIndex(MainTab::Today));
        w.PressCalendarButton();
        ASSERT_EQ(OpenWindows(kOptionsTitle), 1);
        ASSERT_EQ(OpenWindows(kHelpTitle), 1);
        ASSERT_NE(w.CalendarPopup(), nullptr);

        QSignalSpy ended(&w, &MainWindow::applicationEnded);
        if (minimise)
            w.setWindowState(Qt::WindowMinimized);
        else
            w.close();
        QApplication::processEvents();
        EXPECT_EQ(ended.count(), 1) << minimise;
        EXPECT_FALSE(w.isVisible());
        for (const char* title : {kOptionsTitle, kCalendarTitle, kAboutTitle, kHelpTitle})
            EXPECT_EQ(OpenWindows(title), 0) << title << " minimise " << minimise;
        EXPECT_EQ(w.CalendarPopup(), nullptr);
        // The window is destroyed and the deferred deletes run before the next pass opens a new
        // window.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
