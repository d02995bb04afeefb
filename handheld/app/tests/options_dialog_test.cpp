// The Options dialog on its own: it shows the settings it is given and
// reports the chosen ones; storing them is the window's job.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "options_dialog.h"

namespace {

// Builds settings with only the three fields the dialog shows; every other field keeps its
// default.
AppSettings Stored(int offSet, int team, int index) {
    AppSettings settings;
    settings.OffSet = offSet;
    settings.Team = team;
    settings.Index = index;
    return settings;
}

} // namespace

// The stored rows 5 and 7 are preselected. Save emits settingsChosen once, carrying team 7, the
// Tonga row 69 and its offset 18, and sets the result to Save. cancelled is never emitted.
TEST(OptionsDialog, SaveReportsTheChosenRowsAndEnds) {
    OptionsDialog options(Stored(-1, 5, 7));
    EXPECT_EQ(options.TeamCombo()->currentIndex(), 5);
    EXPECT_EQ(options.TimeZoneCombo()->currentIndex(), 7);
    EXPECT_EQ(options.TeamCombo()->count(), 30);
    EXPECT_EQ(options.TimeZoneCombo()->count(), 70);

    QSignalSpy chosen(&options, &OptionsDialog::settingsChosen);
    QSignalSpy cancelled(&options, &OptionsDialog::cancelled);
    options.TeamCombo()->setCurrentIndex(7);
    options.TimeZoneCombo()->setCurrentIndex(
        options.TimeZoneCombo()->findText(QStringLiteral("GMT+13 Tonga")));
    QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);

    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(cancelled.count(), 0);
    const auto settings = chosen.first().first().value<AppSettings>();
    EXPECT_EQ(settings.Team, 7);
    EXPECT_EQ(settings.Index, 69);
    EXPECT_EQ(settings.OffSet, 18);
    EXPECT_EQ(options.result(), static_cast<int>(OptionsResult::Save));
}

// Both Cancel and the close button emit cancelled once, emit no settingsChosen, and set the result
// to Cancel, even after the team row was changed.
TEST(OptionsDialog, CancelAndCloseReportNoSettings) {
    for (bool byCloseButton : {false, true}) {
        OptionsDialog options(Stored(-1, 5, 7));
        options.show();
        QSignalSpy chosen(&options, &OptionsDialog::settingsChosen);
        QSignalSpy cancelled(&options, &OptionsDialog::cancelled);
        options.TeamCombo()->setCurrentIndex(2);
        if (byCloseButton)
            options.close();
        else
            QTest::mouseClick(options.findChild<QPushButton*>(QStringLiteral("cancel")),
                              Qt::LeftButton);
        EXPECT_EQ(chosen.count(), 0) << byCloseButton;
        EXPECT_EQ(cancelled.count(), 1) << byCloseButton;
        EXPECT_EQ(options.result(), static_cast<int>(OptionsResult::Cancel)) << byCloseButton;
    }
}

// A list with no current row (-1) keeps the value it was given in Chosen(). Setting one list
// changes only its own field: the team becomes 4 while the index stays 70.
TEST(OptionsDialog, ListsWithNoRowKeepTheGivenValues) {
    OptionsDialog options(Stored(2, 31, 70));
    EXPECT_EQ(options.TeamCombo()->currentIndex(), -1);
    EXPECT_EQ(options.TimeZoneCombo()->currentIndex(), -1);
    const AppSettings kept = options.Chosen();
    EXPECT_EQ(kept.Team, 31);
    EXPECT_EQ(kept.Index, 70);
    EXPECT_EQ(kept.OffSet, 2);
    // Only the list the user set changes.
    options.TeamCombo()->setCurrentIndex(4);
    EXPECT_EQ(options.Chosen().Team, 4);
    EXPECT_EQ(options.Chosen().Index, 70);
}
