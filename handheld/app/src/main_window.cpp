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
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calendar_about_help.h"
#include "download/net_handles.h"
#include "download_dialog.h"
#include "options_dialog.h"
#include "painted_label.h"
#include "settings_store.h"

namespace {

// The window is twice the size of the handheld's screen; list columns and
// pictures grow with it.
constexpr int kScale = 2;
constexpr int kWindowWidth = 480;
constexpr int kWindowHeight = 640;

struct Column {
    const char* caption;
    Qt::Alignment alignment;
    int width; // handheld pixels
};

const Column kStandingsColumns[] = {{"Team", Qt::AlignLeft, 70},
                                    {"W", Qt::AlignRight, 29},
                                    {"L", Qt::AlignRight, 29},
                                    {"GB", Qt::AlignRight, 39},
                                    {"Pct", Qt::AlignRight, 40}};
const Column kTodayColumns[] = {{"Game", Qt::AlignLeft, 160}, {"Time", Qt::AlignRight, 50}};
const Column kScheduleColumns[] = {
    {"Date", Qt::AlignLeft, 40}, {"Game", Qt::AlignLeft, 120}, {"Time", Qt::AlignRight, 50}};
const Column kRosterColumns[] = {{"#", Qt::AlignLeft, 20},
                                 {"Player", Qt::AlignLeft, 80},
                                 {"Pos", Qt::AlignLeft, 40},
                                 {"Ht", Qt::AlignLeft, 40},
                                 {"Wt", Qt::AlignLeft, 40}};

// The tab labels, spaces included.
const char* const kTabLabels[TabCount] = {" Standings ", "  Today   ", "   Team   ", "  Roster   ",
                                          "  Season   "};

struct Division {
    const char* picture;
    int row; // the standings row the picture lies over
};
const Division kDivisions[6] = {{"division-atlantic", 0},   {"division-central", 6},
                                {"division-southeast", 12}, {"division-southwest", 18},
                                {"division-northwest", 24}, {"division-pacific", 30}};

QPixmap Picture(const char* name) {
    return QPixmap(QStringLiteral(":/hooplane/pictures/%1.png").arg(QLatin1String(name)));
}

QLabel* PictureLabel(const char* name, QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setPixmap(Picture(name));
    label->setFixedSize(label->pixmap().size());
    return label;
}

template <size_t N> void SetColumns(QTreeWidget* list, const Column (&columns)[N]) {
    list->setColumnCount(int(N));
    auto* header = new QTreeWidgetItem;
    for (size_t i = 0; i < N; ++i) {
        header->setText(int(i), QString::fromLatin1(columns[i].caption));
        header->setTextAlignment(int(i), columns[i].alignment | Qt::AlignVCenter);
    }
    list->setHeaderItem(header);
    for (size_t i = 0; i < N; ++i)
        list->setColumnWidth(int(i), columns[i].width * kScale);
}

QTreeWidget* MakeList(const char* name) {
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->setSortingEnabled(false);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    list->header()->setSectionsClickable(false);
    return list;
}

QComboBox* MakeTeamCombo(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(false);
    combo->setMaxVisibleItems(12);
    combo->setMinimumWidth(77 * kScale);
    return combo;
}

} // namespace

void ShowView(QTreeWidget* list, const View& view) {
    list->setUpdatesEnabled(false);
    list->clear();
    const QTreeWidgetItem* header = list->headerItem();
    const int columns = list->columnCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(view.size()));
    for (const ViewRow& row : view) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < columns && c < row.size(); ++c) {
            item->setText(c, row.at(c));
            item->setTextAlignment(c, Qt::Alignment(header->textAlignment(c)));
        }
        items.append(item);
    }
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}

MainWindow::MainWindow(const QString& settingsFile, const DataPaths& paths, QWidget* parent)
    : QMainWindow(parent), settingsFile_(settingsFile), paths_(paths) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
    LoadSettings(settingsFile_, settings_); // what cannot be read keeps its default

    setWindowTitle(QString::fromLatin1(MainWindowTitle));
    setObjectName(QStringLiteral("mainWindow"));
    resize(kWindowWidth, kWindowHeight);

    CreateMainMenuBar();
    CreateControls();
    CreateTabs();
    CreateListColumns();
    FillTeamCombos();

    InitCurrentDate(day_);
    dateLabel_->setText(day_.CurrentDateText);

    for (int i = 0; i < 3; ++i)
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { HandleTimer(i + 1); });
    timers_[0].start(100);

    ReadStandings(paths_.StandingsPath, standingsView_, seasonLabel_);
    ShowStandings();
    ShowTabControls(StandingsTab);

    show();
    raise();
    activateWindow();
}

MainWindow::~MainWindow() {
    for (const QPointer<QWidget>& window : subWindows_)
        delete window.data();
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
    connect(standings, &QAction::triggered, this, [this] { OpenDownload(DownloadStandings); });
    connect(rosters, &QAction::triggered, this, [this] { OpenDownload(DownloadRosters); });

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
    central->setAutoFillBackground(true);
    QPalette palette = central->palette();
    palette.setColor(QPalette::Window, Qt::white);
    central->setPalette(palette);
    setCentralWidget(central);

    standingsTitle_ = new PaintedLabel(Qt::AlignHCenter);
    standingsTitle_->setObjectName(QStringLiteral("standingsTitle"));
    standingsCaptions_ = PictureLabel("standings-captions");
    standingsCaptions_->setObjectName(QStringLiteral("standingsCaptions"));

    standingsList_ = new QTableWidget(0, 5);
    standingsList_->setObjectName(QStringLiteral("standingsList"));
    standingsList_->horizontalHeader()->hide();
    standingsList_->verticalHeader()->hide();
    standingsList_->verticalHeader()->setDefaultSectionSize(24);
    standingsList_->setShowGrid(true);
    standingsList_->setSelectionMode(QAbstractItemView::SingleSelection);
    standingsList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    standingsList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    standingsList_->setWordWrap(false);
    for (int c = 0; c < 5; ++c)
        standingsList_->setColumnWidth(c, kStandingsColumns[c].width * kScale);
    for (size_t i = 0; i < divisionImages_.size(); ++i) {
        divisionImages_[i] = PictureLabel(kDivisions[i].picture, standingsList_->viewport());
        divisionImages_[i]->setObjectName(QStringLiteral("division%1").arg(i));
        divisionImages_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        divisionImages_[i]->hide();
    }
    standingsList_->viewport()->installEventFilter(this);
    connect(standingsList_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceDivisionImages(); });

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
    connect(teamCombo_, &QComboBox::activated, this, [this](int row) {
        FillTeamView(teamView_, seasonTable_, row, settings_);
        ShowView(teamList_, teamView_);
    });
    connect(rosterCombo_, &QComboBox::activated, this, [this](int row) { RebuildRosterView(row); });

    todayList_ = MakeList("todayList");
    teamList_ = MakeList("teamList");
    rosterList_ = MakeList("rosterList");
    seasonList_ = MakeList("seasonList");
    rosterList_->header()->setSectionsClickable(true);
    connect(rosterList_->header(), &QHeaderView::sectionClicked, this,
            &MainWindow::OnRosterColumnClicked);

    // One row above the lists: the standings title, or the day buttons and
    // date, or the team caption and list.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(standingsTitle_, 1);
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
    layout->addWidget(standingsCaptions_, 0, Qt::AlignLeft);
    for (QWidget* list : std::initializer_list<QWidget*>{standingsList_, todayList_, teamList_,
                                                         rosterList_, seasonList_})
        layout->addWidget(list, 1);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDrawBase(true);
    layout->addWidget(tabs_);

    switched_ = {standingsTitle_, standingsList_, teamList_,       rosterList_,       seasonList_,
                 dateLabel_,      chooseTeam_,    teamCombo_,      rosterCombo_,      todayList_,
                 previousDay_,    nextDay_,       calendarButton_, standingsCaptions_};
    for (QLabel* image : divisionImages_)
        switched_.push_back(image);
    tabControls_[StandingsTab] = {standingsTitle_, standingsCaptions_, standingsList_};
    tabControls_[TodayTab] = {todayList_, previousDay_, nextDay_, calendarButton_, dateLabel_};
    tabControls_[TeamTab] = {chooseTeam_, teamCombo_, teamList_};
    tabControls_[RosterTab] = {chooseTeam_, rosterCombo_, rosterList_};
    tabControls_[SeasonTab] = {seasonList_};
}

void MainWindow::CreateTabs() {
    for (const char* label : kTabLabels)
        tabs_->addTab(QString::fromLatin1(label));
    tabs_->setCurrentIndex(StandingsTab);
    connect(tabs_, &QTabBar::currentChanged, this, &MainWindow::ShowTabControls);
}

void MainWindow::CreateListColumns() {
    SetColumns(todayList_, kTodayColumns);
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
    standingsList_->setUpdatesEnabled(false);
    standingsList_->clearContents();
    standingsList_->setRowCount(int(standingsView_.size()));
    for (int r = 0; r < int(standingsView_.size()); ++r) {
        const ViewRow& row = standingsView_[size_t(r)];
        for (int c = 0; c < 5 && c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row.at(c));
            item->setTextAlignment(kStandingsColumns[c].alignment | Qt::AlignVCenter);
            standingsList_->setItem(r, c, item);
        }
    }
    standingsList_->setCurrentCell(-1, -1);
    standingsList_->setUpdatesEnabled(true);
    standingsTitle_->setText(StandingsTitle(seasonLabel_));
    PlaceDivisionImages();
}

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

void MainWindow::SelectTeamRow(QComboBox* combo, int team) {
    combo->setCurrentIndex(team >= 0 && team < combo->count() ? team : -1);
}

void MainWindow::ShowTabControls(int tab) {
    if (tab < 0 || tab >= TabCount)
        return;
    const std::vector<QWidget*>& shown = tabControls_[size_t(tab)];
    for (QWidget* control : switched_) {
        if (std::find(shown.begin(), shown.end(), control) == shown.end())
            control->hide();
    }
    for (QWidget* control : shown)
        control->show();
    if (tab == StandingsTab)
        PlaceDivisionImages();
}

void MainWindow::PlaceDivisionImages() {
    const int rows = standingsList_->rowCount();
    const int visibleHeight = standingsList_->viewport()->height();
    for (size_t i = 0; i < divisionImages_.size(); ++i) {
        QLabel* image = divisionImages_[i];
        const int row = kDivisions[i].row;
        if (row >= rows) {
            image->hide();
            continue;
        }
        const int top = standingsList_->rowViewportPosition(row);
        const int height = standingsList_->rowHeight(row);
        if (top < 0 || top + height > visibleHeight) {
            image->hide();
            continue;
        }
        image->move(4, top + (height - image->height()) / 2);
        image->show();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == standingsList_->viewport() && event->type() == QEvent::Resize)
        PlaceDivisionImages();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OnRosterColumnClicked(int column) {
    TapRosterColumn(sort_, column);
    SortRosterView(rosterView_, column, sort_);
    ShowView(rosterList_, rosterView_);
    rosterList_->header()->setSortIndicatorShown(true);
    rosterList_->header()->setSortIndicator(column, sort_.SortDescending ? Qt::DescendingOrder
                                                                         : Qt::AscendingOrder);
}

void MainWindow::RebuildRosterView(int team) {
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
    if (!calendarPopup_) {
        calendarPopup_ = new DatePickerPopup(*this);
        connect(calendarPopup_, &DatePickerPopup::ended, this, [this] { EndCalendarPopup(); });
    }
    calendarPopup_->move(calendarButton_->mapToGlobal(QPoint(0, calendarButton_->height())));
    calendarPopup_->show();
    calendarPopup_->raise();
    calendarPopup_->activateWindow();
}

void MainWindow::EndCalendarPopup() {
    if (!calendarPopup_)
        return;
    calendarPopup_->hide();
    calendarPopup_->deleteLater();
    calendarPopup_ = nullptr;
}

QWidget* MainWindow::FindSubWindow(const QString& title) const {
    for (const QPointer<QWidget>& window : subWindows_) {
        if (window && window->windowTitle() == title)
            return window.data();
    }
    return nullptr;
}

bool MainWindow::BringSubDialogForward(const QString& title) {
    QWidget* window = FindSubWindow(title);
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void MainWindow::AdoptSubWindow(QWidget* window) {
    subWindows_.emplace_back(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            ForgetSubWindow(dialog);
            dialog->deleteLater();
        });
    }
}

void MainWindow::ForgetSubWindow(QWidget* window) {
    std::erase_if(subWindows_,
                  [window](const QPointer<QWidget>& p) { return !p || p.data() == window; });
}

void MainWindow::OpenOnce(const char* title, const std::function<QWidget*()>& make) {
    if (BringSubDialogForward(QString::fromLatin1(title)))
        return;
    QWidget* window = make();
    AdoptSubWindow(window);
    window->show();
    window->activateWindow();
}

void MainWindow::OpenOptions() {
    OpenOnce(OptionsTitle, [this] { return new OptionsDialog(*this); });
}

void MainWindow::OpenCalendar() {
    OpenOnce(CalendarTitle, [this] { return new CalendarDialog(*this); });
}

void MainWindow::OpenAbout() {
    OpenOnce(AboutTitle, [] { return new AboutDialog; });
}

void MainWindow::OpenDownload(DownloadKindValue kind) {
    if (BringSubDialogForward(QString::fromLatin1(DownloadTitle)))
        return;
    downloadKind_ = kind;
    const bool standings = kind == DownloadStandings;
    auto* dialog = new DownloadDialog(
        standings ? DataKind::Standings : DataKind::Rosters,
        serverOverride_.isEmpty() ? ReadServerSetting(settingsFile_) : serverOverride_,
        standings ? paths_.StandingsPath : paths_.RosterPath, rosterCombo_->currentIndex());
    connect(dialog, &DownloadDialog::mainWindowWanted, this, [this] {
        showNormal();
        repaint();
    });
    connect(dialog, &DownloadDialog::downloadFailed, this, [this](const QString& message) {
        if (downloadErrorBox_)
            downloadErrorBox_(this, message);
        else
            QMessageBox::critical(this, QString::fromLatin1(StartupCaption), message);
    });
    connect(dialog, &DownloadDialog::standingsReplaced, this, [this] {
        ReloadStandings();
        standingsTitle_->repaint();
    });
    connect(dialog, &DownloadDialog::rostersReplaced, this, &MainWindow::ReloadRosters);
    connect(dialog, &DownloadDialog::rosterViewDue, this, &MainWindow::RebuildRosterView);
    AdoptSubWindow(dialog);
    dialog->show();
}

void MainWindow::ShowHelp() {
    // One help window: a second Help command brings it back at the contents.
    if (!helpViewer_)
        helpViewer_ = CreateHelpViewer();
    else
        helpViewer_->scrollToAnchor(QString::fromLatin1(HelpContentsAnchor));
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

bool MainWindow::CloseHelpViewer() {
    if (!helpViewer_ || helpViewer_->windowTitle() != QString::fromLatin1(HelpTitle))
        return false;
    delete helpViewer_.data();
    return true;
}

void MainWindow::EndSubWindow(const QString& title) {
    QWidget* window = FindSubWindow(title);
    if (!window)
        return;
    ForgetSubWindow(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->disconnect(this);
        dialog->done(1);
    }
    delete window;
}

void MainWindow::CloseApplication() {
    CloseNetHandles();
    CloseHelpViewer();
    // The readers close their files before they return: no stream is open here.
    EndSubWindow(QString::fromLatin1(DownloadTitle));
    EndSubWindow(QString::fromLatin1(CalendarTitle));
    if (calendarPopup_)
        delete calendarPopup_.data();
    EndSubWindow(QString::fromLatin1(OptionsTitle));
    EndSubWindow(QString::fromLatin1(AboutTitle));
}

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
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !ended_) {
        hide();
        EndApplication();
    }
}
