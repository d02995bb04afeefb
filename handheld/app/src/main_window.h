// The Hoop Lane main window: five tabs along the bottom (Standings, Today,
// Team, Roster, Season), the menus File, Tools and Help, the staged loading
// of the data files and the sub-windows opened from the menus.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

#include "date_picker_popup.h"
#include "league.h"
#include "startup.h"
#include "window_titles.h"

class Clock;
class PaintedLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTextBrowser;
class QTreeWidget;
class StandingsArea;
class SubWindowGuard;

// Tab order of the main window.
enum class MainTab { Standings, Today, Team, Roster, Season };
inline constexpr int kMainTabCount = 5;

// The tab bar index of a tab.
constexpr int TabIndex(MainTab tab) {
    return static_cast<int>(tab);
}

// Which file a download fetches.
enum class DownloadKindValue { Rosters = 0, Standings = 1 };

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Loads the settings, builds the window, reads the standings and shows the
    // window; the rosters, the season and the remaining views follow through
    // the loading timers. The Today tab starts on `clock`'s day.
    MainWindow(const QString& settingsFile, const DataPaths& paths, const Clock& clock,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // One loading stage: 1 rosters, 2 season, 3 the Team, Roster and Today
    // views. Any other id changes nothing.
    void HandleTimer(int id);
    bool IsLoading() const { return loading_; }

    // Shows the controls of `tab` and hides the others'. An index outside
    // the five tabs changes nothing.
    void ShowTabControls(int tab);
    // Lays each division picture over its heading row of the standings list,
    // hidden while that row is out of sight or missing.
    void PlaceDivisionImages();

    // Brings the open sub-window titled `title` to the front. Returns false
    // when none is open.
    bool BringSubDialogForward(const QString& title);
    // Makes `window` one of the sub-windows that the title guard finds and
    // that the application closes when it ends.
    void AdoptSubWindow(QWidget* window);

    // The day of the Today tab: moves it, renews the date label and rebuilds
    // the Today view.
    void SetCurrentDate(double oleDate);
    double CurrentDate() const { return day_.CurrentDate; }
    QString CurrentDateText() const { return day_.CurrentDateText; }

    // Commands.
    void OpenOptions();
    void OpenCalendar();
    void OpenAbout();
    void ShowHelp();
    void OpenDownload(DownloadKindValue kind);
    // The data server for this run, instead of the "Server" setting (which
    // stays as it is). An empty text goes back to the setting.
    void SetServerOverride(const QString& server) { serverOverride_ = server; }
    // Shows a download failure in a message box owned by `owner` (tests put
    // in their own).
    using DownloadErrorBox = std::function<void(QWidget* owner, const QString& message)>;
    void SetDownloadErrorBox(DownloadErrorBox box) { downloadErrorBox_ = std::move(box); }
    void PressPreviousDay();
    void PressNextDay();
    void PressCalendarButton();

    // Closes the help window, the data streams and every sub-window (the
    // download window, the calendar, the date picker, the options, the about
    // box), in that order. Safe to call more than once.
    void CloseApplication();
    // Closes the window titled "Help" if one is open.
    bool CloseHelpViewer();

    // For the download window and the tests.
    AppSettings& Settings() { return settings_; }
    const DataPaths& Paths() const { return paths_; }
    const QString& SettingsFile() const { return settingsFile_; }
    DownloadKindValue DownloadKind() const { return downloadKind_; }
    const RosterSortState& RosterSort() const { return sort_; }
    const SeasonTable& Season() const { return seasonTable_; }
    const RosterTable& Rosters() const { return rosterTable_; }
    const QString& SeasonLabel() const { return seasonLabel_; }
    DatePickerPopup* CalendarPopup() const { return calendarPopup_; }
    QComboBox* TeamCombo() const { return teamCombo_; }
    QComboBox* RosterCombo() const { return rosterCombo_; }

    // Reading again after a download: the standings (view and title), or the
    // rosters (table only; the caller rebuilds the Roster view).
    void ReloadStandings();
    void ReloadRosters();
    // Shows `team`'s players in file order with no sort column.
    void RebuildRosterView(int team);
    void RebuildTodayView();

  signals:
    // The last loading stage has run.
    void loadingFinished();
    // The user closed or minimised the window; the application should end.
    void applicationEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateMainMenuBar();
    void CreateTabs();
    void CreateControls();
    void CreateListColumns();
    void FillTeamCombos();
    void ShowStandings();
    void SelectTeamRow(QComboBox* combo, int team);
    void OnRosterColumnClicked(int column);
    void SaveChosenSettings(const AppSettings& chosen);
    void EndApplication();
    void EndCalendarPopup();

    QString settingsFile_;
    DataPaths paths_;
    AppSettings settings_;
    CurrentDay day_;
    QString seasonLabel_;
    SeasonTable seasonTable_;
    RosterTable rosterTable_;
    View standingsView_, todayView_, teamView_, rosterView_, seasonView_;
    RosterSortState sort_;
    DownloadKindValue downloadKind_ = DownloadKindValue::Standings;
    QString serverOverride_;
    DownloadErrorBox downloadErrorBox_;
    bool loading_ = true;
    bool waitCursor_ = false;
    bool ended_ = false;

    QTimer timers_[3];

    QTabBar* tabs_ = nullptr;
    StandingsArea* standingsArea_ = nullptr;
    QPushButton* previousDay_ = nullptr;
    QPushButton* nextDay_ = nullptr;
    QPushButton* calendarButton_ = nullptr;
    PaintedLabel* dateLabel_ = nullptr;
    QTreeWidget* todayList_ = nullptr;
    QLabel* chooseTeam_ = nullptr;
    QComboBox* teamCombo_ = nullptr;
    QTreeWidget* teamList_ = nullptr;
    QComboBox* rosterCombo_ = nullptr;
    QTreeWidget* rosterList_ = nullptr;
    QTreeWidget* seasonList_ = nullptr;
    std::vector<QWidget*> switched_; // every control a tab shows or hides
    std::array<std::vector<QWidget*>, kMainTabCount> tabControls_;

    SubWindowGuard* subWindows_ = nullptr;
    QPointer<DatePickerPopup> calendarPopup_;
    QPointer<QTextBrowser> helpViewer_;
};
