/*
 * Builds and runs the main window. The constructor makes the menus, one shared control row, the
 * five lists and the tab bar, reads the standings and shows the window; three chained timers then
 * read the rosters, then the season, then fill the remaining views. Switching tabs hides every
 * control in switched_ and shows the tab's set from tabControls_. Sub-windows open through
 * SubWindowGuard by title, and the download window's signals trigger the reloads. Closing or
 * minimising ends the application.
 */
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "calendar_dialog.h"
#include "clock.h"
#include "date_conversion.h"
#include "download/net_handles.h"
#include "download_dialog.h"
#include "help_viewer.h"
#include "list_columns.h"
#include "options_dialog.h"
#include "painted_label.h"
#include "picture_label.h"
#include "settings_store.h"
#include "standings_area.h"
#include "sub_window_guard.h"

namespace {

// Twice a 240 by 320 handheld screen, matching kScale.
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 640;

// The tab labels, spaces included.
const char* const kTabLabels[kMainTabCount] = {" Standings ", "  Today   ", "   Team   ",
                                               "  Roster   ", "  Season   "};

// At most 12 rows show in the drop-down; the minimum width is 77 handheld pixels, 154 on screen.
QComboBox* MakeTeamCombo(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setMaxVisibleItems(12);
    combo->setMinimumWidth(77 * kScale);
    return combo;
}

} // namespace

MainWindow::MainWindow(const QString& settingsFile, const DataPaths& paths, const Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), settingsFile_(settingsFile), paths_(paths),
      subWindows_(new SubWindowGuard(this)) {
    // waitCursor_ records that the override cursor is set, so it is restored exactly once: by the
    // last loading stage, or by the destructor if that stage never ran.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
    LoadSettings(settingsFile_, settings_); // what cannot be read keeps its default

    setWindowTitle(QString::fromLatin1(kMainWindowTitle));
    setObjectName(QStringLiteral("mainWindow"));
    resize(kWindowWidth, kWindowHeight);

    CreateMainMenuBar();
    CreateControls();
    CreateTabs();
    CreateListColumns();
    FillTeamCombos();

    day_.CurrentDate = clock.Today();
    ShowCurrentDate(day_);
    dateLabel_->setText(day_.CurrentDateText);

    // Timer i reports stage i + 1. Only the first starts here, after 100 ms, so the window is
    // shown before the slower reads run from the event loop.
    for (int i = 0; i < 3; ++i)
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { HandleTimer(i + 1); });
    timers_[0].start(100);

    // The standings are read right away so the first tab has data when the window appears.
    ReadStandings(paths_.StandingsPath, standingsView_, seasonLabel_);
    ShowStandings();
    // Called directly because the tab bar's signal is connected only after its current tab is set.
    ShowTabControls(TabIndex(MainTab::Standings));

    show();
    raise();
    activateWindow();
}

// QPointer::data() is null once the popup or help viewer has gone, and deleting null does nothing.
MainWindow::~MainWindow() {
    delete subWindows_;
    delete calendarPopup_.data();
    delete helpViewer_.data();
    if (waitCursor_)
        QApplication::restoreOverrideCursor();
}

void MainWindow::CreateMainMenuBar() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    QMenu* download = file->addMenu(QStringLiteral("Download"));
    QAction* standings = download->addAction(QStringLiteral("Standings"));
    standings->setObjectName(QStringLiteral("actionDownloadStandings"));
    download->addSeparator();
    QAction* rosters = download->addAction(QStringLiteral("Rosters"));
    rosters->setObjectName(QStringLiteral("actionDownloadRosters"));
    file->addSeparator();
    // Both Download commands go through OpenDownload, which also records the kind.
    connect(standings, &QAction::triggered, this,
            [this] { OpenDownload(DownloadKindValue::Standings); });
    connect(rosters, &QAction::triggered, this,
            [this] { OpenDownload(DownloadKindValue::Rosters); });

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    QAction* options = tools->addAction(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("actionOptions"));
    tools->addSeparator();
    QAction* calendar = tools->addAction(QStringLiteral("Calendar"));
    calendar->setObjectName(QStringLiteral("actionCalendar"));
    connect(options, &QAction::triggered, this, &MainWindow::OpenOptions);
    connect(calendar, &QAction::triggered, this, &MainWindow::OpenCalendar);

    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    QAction* guide = help->addAction(QStringLiteral("Hoop Lane"));
    guide->setObjectName(QStringLiteral("actionHelp"));
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("actionAbout"));
    connect(guide, &QAction::triggered, this, &MainWindow::ShowHelp);
    connect(about, &QAction::triggered, this, &MainWindow::OpenAbout);
}

void MainWindow::CreateControls() {
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    // Without autofill the white palette colour would not be painted behind the controls.
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    palette.setColor(QPalette::Window, Qt::white);
    central->setPalette(palette);
    setCentralWidget(central);

    standingsArea_ = new StandingsArea;

    previousDay_ = new QPushButton(QStringLiteral("<"));
    previousDay_->setObjectName(QStringLiteral("previousDay"));
    nextDay_ = new QPushButton(QStringLiteral(">"));
    nextDay_->setObjectName(QStringLiteral("nextDay"));
    calendarButton_ = new QPushButton(QStringLiteral("Calendar"));
    calendarButton_->setObjectName(QStringLiteral("calendarButton"));
    for (QPushButton* button : {previousDay_, nextDay_})
        button->setFixedWidth(17 * kScale);
    calendarButton_->setFixedWidth(40 * kScale);
    connect(previousDay_, &QPushButton::clicked, this, &MainWindow::PressPreviousDay);
    connect(nextDay_, &QPushButton::clicked, this, &MainWindow::PressNextDay);
    connect(calendarButton_, &QPushButton::clicked, this, &MainWindow::PressCalendarButton);
    dateLabel_ = new PaintedLabel(Qt::AlignLeft);
    dateLabel_->setObjectName(QStringLiteral("dateLabel"));

    chooseTeam_ = PictureLabel("choose-team");
    chooseTeam_->setObjectName(QStringLiteral("chooseTeam"));
    teamCombo_ = MakeTeamCombo("teamCombo");
    rosterCombo_ = MakeTeamCombo("rosterCombo");
    // "activated" fires only on a user choice; the row index is the team index, as the lists are
    // filled in TeamListNames order.
    connect(teamCombo_, &QComboBox::activated, this, [this](int row) {
        FillTeamView(teamView_, seasonTable_, row, settings_);
        ShowView(teamList_, teamView_);
    });
    // Choosing a roster team drops any sort column.
    connect(rosterCombo_, &QComboBox::activated, this, [this](int row) { RebuildRosterView(row); });

    todayList_ = MakeList("todayList");
    teamList_ = MakeList("teamList");
    rosterList_ = MakeList("rosterList");
    seasonList_ = MakeList("seasonList");
    // Only the roster list reacts to header clicks, overriding MakeList; the clicks drive its
    // sorting.
    rosterList_->header()->setSectionsClickable(true);
    connect(rosterList_->header(), &QHeaderView::sectionClicked, this,
            &MainWindow::OnRosterColumnClicked);

    // One row above the lists: the standings title, or the day buttons and
    // date, or the team caption and list.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(previousDay_);
    row->addWidget(nextDay_);
    row->addSpacing(4);
    row->addWidget(calendarButton_);
    row->addSpacing(12);
    row->addWidget(dateLabel_, 1);
    row->addSpacing(8);
    row->addWidget(chooseTeam_);
    row->addSpacing(8);
    row->addWidget(teamCombo_, 1);
    row->addWidget(rosterCombo_, 1);
    row->addSpacing(8);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(12, 8, 12, 0);
    layout->setSpacing(6);
    layout->addLayout(row);
    // Each list gets stretch 1; since a tab shows only one of them, that one takes the space.
    for (QWidget* list : std::initializer_list<QWidget*>{standingsArea_, todayList_, teamList_,
                                                         rosterList_, seasonList_})
        layout->addWidget(list, 1);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDrawBase(true);
    layout->addWidget(tabs_);

    // ShowTabControls hides only controls listed here, so a control missing from switched_ would
    // stay visible on every tab.
    switched_ = {standingsArea_, teamList_,    rosterList_, seasonList_,
                 dateLabel_,     chooseTeam_,  teamCombo_,  rosterCombo_,
                 todayList_,     previousDay_, nextDay_,    calendarButton_};
    tabControls_[TabIndex(MainTab::Standings)] = {standingsArea_};
    tabControls_[TabIndex(MainTab::Today)] = {todayList_, previousDay_, nextDay_, calendarButton_,
                                              dateLabel_};
    tabControls_[TabIndex(MainTab::Team)] = {chooseTeam_, teamCombo_, teamList_};
    // chooseTeam_ belongs to both the Team and Roster sets, so switching between those tabs never
    // hides it.
    tabControls_[TabIndex(MainTab::Roster)] = {chooseTeam_, rosterCombo_, rosterList_};
    tabControls_[TabIndex(MainTab::Season)] = {seasonList_};
}

void MainWindow::CreateTabs() {
    for (const char* label : kTabLabels)
        tabs_->addTab(QString::fromLatin1(label));
    // The signal is connected after this and after addTab, whose first tab would otherwise emit
    // currentChanged before the controls exist in their final state.
    tabs_->setCurrentIndex(TabIndex(MainTab::Standings));
    connect(tabs_, &QTabBar::currentChanged, this, &MainWindow::ShowTabControls);
}

void MainWindow::CreateListColumns() {
    SetColumns(todayList_, kTodayColumns);
    // The Team and Season lists share the schedule columns.
    SetColumns(teamList_, kScheduleColumns);
    SetColumns(rosterList_, kRosterColumns);
    SetColumns(seasonList_, kScheduleColumns);
}

void MainWindow::FillTeamCombos() {
    const QStringList names = TeamListNames();
    teamCombo_->addItems(names);
    rosterCombo_->addItems(names);
}

void MainWindow::ShowStandings() {
    standingsArea_->ShowStandings(standingsView_, seasonLabel_);
}

// Each stage stops its own timer and starts the next with 1 ms before doing its work, so the next
// stage runs only after control returns to the event loop. Stage 3 needs the roster table from
// stage 1 and the season table from stage 2.
void MainWindow::HandleTimer(int id) {
    switch (id) {
    case 1:
        timers_[0].stop();
        timers_[1].start(1);
        ReadRosters(paths_.RosterPath, rosterTable_);
        break;
    case 2:
        timers_[1].stop();
        timers_[2].start(1);
        ReadSeason(paths_.SeasonPath, seasonTable_, seasonView_, settings_);
        ShowView(seasonList_, seasonView_);
        break;
    case 3:
        timers_[2].stop();
        // The views open on the team kept in settings_.Team.
        FillTeamView(teamView_, seasonTable_, settings_.Team, settings_);
        ShowView(teamList_, teamView_);
        FillRosterView(rosterView_, rosterTable_, settings_.Team);
        ShowView(rosterList_, rosterView_);
        RebuildTodayView();
        SelectTeamRow(teamCombo_, settings_.Team);
        SelectTeamRow(rosterCombo_, settings_.Team);
        if (waitCursor_) {
            QApplication::restoreOverrideCursor();
            waitCursor_ = false;
        }
        loading_ = false;
        activateWindow();
        emit loadingFinished();
        break;
    default:
        break;
    }
}

// An index outside the combo's rows, such as -1 or the row count, becomes -1, which shows no
// selection.
void MainWindow::SelectTeamRow(QComboBox* combo, int team) {
    combo->setCurrentIndex(team >= 0 && team < combo->count() ? team : -1);
}

void MainWindow::ShowTabControls(int tab) {
    if (tab < 0 || tab >= kMainTabCount)
        return;
    // All switched controls outside the tab's set are hidden before its set is shown.
    const std::vector<QWidget*>& shown = tabControls_[size_t(tab)];
    for (QWidget* control : switched_) {
        if (std::find(shown.begin(), shown.end(), control) == shown.end())
            control->hide();
    }
    for (QWidget* control : shown)
        control->show();
    // Division pictures are placed after the standings area is shown, since their placement
    // depends on which heading rows are in sight.
    if (tab == TabIndex(MainTab::Standings))
        PlaceDivisionImages();
}

void MainWindow::PlaceDivisionImages() {
    standingsArea_->PlaceDivisionImages();
}

void MainWindow::OnRosterColumnClicked(int column) {
    // TapRosterColumn updates sort_'s column and direction; the indicator then shows the direction
    // it chose.
    TapRosterColumn(sort_, column);
    SortRosterView(rosterView_, column, sort_);
    ShowView(rosterList_, rosterView_);
    rosterList_->header()->setSortIndicatorShown(true);
    rosterList_->header()->setSortIndicator(column, sort_.SortDescending ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder);
}

void MainWindow::RebuildRosterView(int team) {
    // SortColumn -1 means no sort column, so the next column click starts afresh.
    sort_.SortColumn = -1;
    rosterList_->header()->setSortIndicatorShown(false);
    FillRosterView(rosterView_, rosterTable_, team);
    ShowView(rosterList_, rosterView_);
}

void MainWindow::RebuildTodayView() {
    FillTodayView(todayView_, seasonTable_, day_.CurrentDate, settings_);
    ShowView(todayList_, todayView_);
}

void MainWindow::ReloadStandings() {
    ReadStandings(paths_.StandingsPath, standingsView_, seasonLabel_);
    ShowStandings();
}

void MainWindow::ReloadRosters() {
    ReadRosters(paths_.RosterPath, rosterTable_);
}

// An OLE date counts days as a double, so the day buttons step by exactly 1.0.
void MainWindow::SetCurrentDate(double oleDate) {
    day_.CurrentDate = oleDate;
    ShowCurrentDate(day_);
    dateLabel_->setText(day_.CurrentDateText);
    RebuildTodayView();
}

void MainWindow::PressPreviousDay() {
    SetCurrentDate(day_.CurrentDate - 1.0);
}

void MainWindow::PressNextDay() {
    SetCurrentDate(day_.CurrentDate + 1.0);
}

void MainWindow::PressCalendarButton() {
    // The popup is built once and reused until it ends; EndCalendarPopup clears the pointer so the
    // next press builds a new one.
    if (!calendarPopup_) {
        calendarPopup_ = new DatePickerPopup(QDateFromOle(day_.CurrentDate));
        connect(calendarPopup_, &DatePickerPopup::datePicked, this,
                [this](const QDate& date) { SetCurrentDate(OleFromQDate(date)); });
        connect(calendarPopup_, &DatePickerPopup::ended, this, [this] { EndCalendarPopup(); });
    }
    // It always opens on the day the Today tab shows.
    calendarPopup_->SetShownDate(QDateFromOle(day_.CurrentDate));
    // Placed just below the button's bottom-left corner, in screen coordinates.
    calendarPopup_->move(calendarButton_->mapToGlobal(QPoint(0, calendarButton_->height())));
    calendarPopup_->show();
    calendarPopup_->raise();
    calendarPopup_->activateWindow();
}

void MainWindow::EndCalendarPopup() {
    if (!calendarPopup_)
        return;
    calendarPopup_->hide();
    // deleteLater defers deletion to the event loop, because this runs from the popup's own
    // "ended" signal.
    calendarPopup_->deleteLater();
    calendarPopup_ = nullptr;
}

bool MainWindow::BringSubDialogForward(const QString& title) {
    return subWindows_->BringForward(title);
}

void MainWindow::AdoptSubWindow(QWidget* window) {
    subWindows_->Adopt(window);
}

void MainWindow::OpenOptions() {
    // The lambda builds the dialog only when the guard needs a new one; choosing or cancelling
    // brings the main window back to normal state.
    subWindows_->OpenOnce(QString::fromLatin1(kOptionsTitle), [this] {
        auto* options = new OptionsDialog(settings_);
        connect(options, &OptionsDialog::settingsChosen, this, &MainWindow::SaveChosenSettings);
        connect(options, &OptionsDialog::cancelled, this, &MainWindow::showNormal);
        return options;
    });
}

void MainWindow::SaveChosenSettings(const AppSettings& chosen) {
    // The whole settings record is replaced and written to the settings file; no view is rebuilt
    // here.
    settings_ = chosen;
    SaveSettings(settingsFile_, settings_);
    showNormal();
}

void MainWindow::OpenCalendar() {
    subWindows_->OpenOnce(QString::fromLatin1(kCalendarTitle), [this] {
        auto* calendar = new CalendarDialog;
        connect(calendar, &CalendarDialog::hidden, this, &MainWindow::showNormal);
        return calendar;
    });
}

void MainWindow::OpenAbout() {
    subWindows_->OpenOnce(QString::fromLatin1(kAboutTitle), [] { return new AboutDialog; });
}

void MainWindow::OpenDownload(DownloadKindValue kind) {
    // With a download window already open it is only brought forward, and downloadKind_ stays as
    // it was.
    if (BringSubDialogForward(QString::fromLatin1(kDownloadTitle)))
        return;
    downloadKind_ = kind;
    const bool standings = kind == DownloadKindValue::Standings;
    // The server is the override when one is set, otherwise the "Server" setting read from the
    // settings file at each download. The target is the file of that kind, and the Roster combo's
    // current row is passed so the dialog can show that team again.
    auto* dialog = new DownloadDialog(
        standings ? DataKind::Standings : DataKind::Rosters,
        serverOverride_.isEmpty() ? ReadServerSetting(settingsFile_) : serverOverride_,
        standings ? paths_.StandingsPath : paths_.RosterPath, rosterCombo_->currentIndex());
    connect(dialog, &DownloadDialog::mainWindowWanted, this, [this] {
        showNormal();
        repaint();
    });
    connect(dialog, &DownloadDialog::downloadFailed, this, [this](const QString& message) {
        // A box set through SetDownloadErrorBox replaces the standard critical message box.
        if (downloadErrorBox_)
            downloadErrorBox_(this, message);
        else
            QMessageBox::critical(this, QString::fromLatin1(kStartupCaption), message);
    });
    connect(dialog, &DownloadDialog::standingsReplaced, this, [this] {
        ReloadStandings();
        standingsArea_->repaint();
    });
    // Reloading the rosters refreshes only the table; rosterViewDue then rebuilds the view.
    connect(dialog, &DownloadDialog::rostersReplaced, this, &MainWindow::ReloadRosters);
    connect(dialog, &DownloadDialog::rosterViewDue, this, &MainWindow::RebuildRosterView);
    // Adopted before it is shown, so the title guard finds it and CloseApplication can end it.
    AdoptSubWindow(dialog);
    dialog->show();
}

void MainWindow::ShowHelp() {
    // One help window: a second Help command brings it back at the contents.
    if (!helpViewer_)
        helpViewer_ = CreateHelpViewer();
    else
        helpViewer_->scrollToAnchor(QString::fromLatin1(kHelpContentsAnchor));
    // Raised and activated so a viewer hidden behind other windows comes to the front.
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

bool MainWindow::CloseHelpViewer() {
    // Once the viewer deletes itself on close, the QPointer is null, and this returns false.
    if (!helpViewer_ || helpViewer_->windowTitle() != QString::fromLatin1(kHelpTitle))
        return false;
    delete helpViewer_.data();
    return true;
}

void MainWindow::CloseApplication() {
    // Network handles close first, before the download window that uses them is ended.
    CloseNetHandles();
    CloseHelpViewer();
    // The readers close their files before they return: no stream is open here.
    subWindows_->End(QString::fromLatin1(kDownloadTitle));
    subWindows_->End(QString::fromLatin1(kCalendarTitle));
    // The date picker is not adopted by the guard, so it is deleted here.
    if (calendarPopup_)
        delete calendarPopup_.data();
    subWindows_->End(QString::fromLatin1(kOptionsTitle));
    subWindows_->End(QString::fromLatin1(kAboutTitle));
}

// CloseApplication runs on every call; ended_ lets applicationEnded be emitted only once.
void MainWindow::EndApplication() {
    CloseApplication();
    if (!ended_) {
        ended_ = true;
        emit applicationEnded();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    EndApplication();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The base class handles the event first. Minimising hides the window and ends the
    // application; ended_ stops a second minimise from ending it again.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !ended_) {
        hide();
        EndApplication();
    }
}
