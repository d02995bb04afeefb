/*
 * Starts the application and drives its scripted runs. RunHoopLane sets up the QApplication,
 * checks --server through ServerOption, and hands activation to a running copy unless a screenshot
 * or probe run is asked for. It then runs the start-up checks and builds MainWindow. The rest
 * waits for the window's loadingFinished signal: the probe prints its timestamps and quits, while
 * the screenshot run calls SaveScreenshots (and SaveDownloadScreenshots when a server is given)
 * and exits with their result.
 */
#include "app_main.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "clock.h"
#include "download/data_server.h"
#include "download_dialog.h"
#include "main_window.h"
#include "settings_store.h"
#include "single_instance.h"
#include "startup.h"

namespace {

// CLOCK_MONOTONIC in nanoseconds, so the "shown" and "ready" stamps can be subtracted; 2 s and 500
// ns give 2000000500.
long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Prints "shown NS" at the first paint of the watched window.
class FirstPaintProbe : public QObject {
  public:
    using QObject::QObject;
    // Only the first Paint event prints, since done_ stays true afterwards; the event is always
    // passed on, so painting itself goes ahead.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint) {
            done_ = true;
            std::printf("shown %lld\n", MonotonicNs());
            std::fflush(stdout);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};

// Five rounds of processEvents let queued layout, show and paint work run before a grab, including
// events that earlier rounds posted.
void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A null widget, such as a sub-window TopLevelTitled did not find, counts as a failed picture.
bool SaveGrab(QWidget* widget, const QString& folder, const QString& name) {
    if (!widget)
        return false;
    Settle();
    const bool saved = widget->grab().save(folder + QLatin1Char('/') + name, "PNG");
    if (!saved)
        std::fprintf(stderr, "hoopLane: cannot write %s/%s\n", qPrintable(folder),
                     qPrintable(name));
    return saved;
}

// Sub-windows are found by exact title among visible top-level widgets; the first match wins, and
// null comes back when none is visible.
QWidget* TopLevelTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

} // namespace

bool SaveScreenshots(MainWindow& window, const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    // The Today tab shows HOOPLANE_SCREENSHOT_DATE (MM/DD/YYYY) when given;
    // otherwise today, or the season's first game day when today has none.
    double day = 0;
    if (ParseDateText(qEnvironmentVariable("HOOPLANE_SCREENSHOT_DATE"), day)) {
        window.SetCurrentDate(day);
    } else if (!window.Season().empty()) {
        const double today = window.CurrentDate();
        const bool gamesToday =
            std::any_of(window.Season().begin(), window.Season().end(),
                        [today](const GameRecord& game) { return GameDay(game.Date) == today; });
        const double opening = GameDay(window.Season().front().Date);
        // A NaN opening day leaves the current date as it is.
        if (!gamesToday && !std::isnan(opening))
            window.SetCurrentDate(opening);
    }

    // Names follow the tab order: index 0 gives tab-1-standings.png and index 1 gives
    // tab-2-today.png.
    const char* names[kMainTabCount] = {"standings", "today", "team", "roster", "season"};
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("tabs"));
    bool ok = tabs != nullptr;
    // The loop stops at the first failed picture, and a missing tab bar skips the tabs; the
    // sub-window grabs below still run and can only keep ok false.
    for (int tab = 0; ok && tab < kMainTabCount; ++tab) {
        tabs->setCurrentIndex(tab);
        ok &= SaveGrab(&window, folder,
                       QStringLiteral("tab-%1-%2.png").arg(tab + 1).arg(QLatin1String(names[tab])));
    }

    window.OpenOptions();
    ok &= SaveGrab(TopLevelTitled(QString::fromLatin1(kOptionsTitle)), folder,
                   QStringLiteral("options.png"));
    window.OpenCalendar();
    ok &= SaveGrab(TopLevelTitled(QString::fromLatin1(kCalendarTitle)), folder,
                   QStringLiteral("calendar.png"));
    window.OpenAbout();
    ok &= SaveGrab(TopLevelTitled(QString::fromLatin1(kAboutTitle)), folder,
                   QStringLiteral("about.png"));
    window.ShowHelp();
    ok &= SaveGrab(TopLevelTitled(QString::fromLatin1(kHelpTitle)), folder,
                   QStringLiteral("help.png"));
    window.CloseApplication();

    tabs->setCurrentIndex(TabIndex(MainTab::Today));
    window.PressCalendarButton();
    // When CalendarPopup returns null, SaveGrab counts it as a failed picture.
    ok &= SaveGrab(window.CalendarPopup(), folder, QStringLiteral("date-picker.png"));
    window.CloseApplication();
    return ok;
}

// Runs a real standings download through the Download window and blocks in a local event loop
// until the dialog finishes.
bool SaveDownloadScreenshots(MainWindow& window, const QString& folder) {
    auto* tabs = window.findChild<QTabBar*>(QStringLiteral("tabs"));
    if (!tabs)
        return false;
    tabs->setCurrentIndex(TabIndex(MainTab::Standings));
    window.OpenDownload(DownloadKindValue::Standings);
    auto* dialog =
        qobject_cast<DownloadDialog*>(TopLevelTitled(QString::fromLatin1(kDownloadTitle)));
    if (!dialog)
        return false;
    bool grabbed = false;
    // The window as it shows the file arriving.
    QObject::connect(dialog, &DownloadDialog::pictureShown, dialog, [&](ProgressPicture picture) {
        if (picture == ProgressPicture::Standings && !grabbed)
            grabbed = dialog->grab().save(folder + QStringLiteral("/download.png"), "PNG");
    });
    QEventLoop loop;
    // finished ends the local loop whatever the result, so a failure is known only through
    // downloadFailed.
    QObject::connect(dialog, &QDialog::finished, &loop, [&](int) { loop.quit(); });
    bool failed = false;
    QObject::connect(dialog, &DownloadDialog::downloadFailed, &loop, [&](const QString& message) {
        failed = true;
        std::fprintf(stderr, "hoopLane: download failed: %s\n",
                     qPrintable(QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    });
    // A do-nothing error box leaves the stderr line above as the only report of a failure.
    window.SetDownloadErrorBox([](QWidget*, const QString&) {});
    loop.exec();
    // Both the picture and a download without failure are needed; the Standings tab is still
    // grabbed after a failure.
    bool ok = grabbed && !failed;
    if (!grabbed)
        std::fprintf(stderr, "hoopLane: cannot write %s/download.png\n", qPrintable(folder));
    ok &= SaveGrab(&window, folder, QStringLiteral("tab-1-standings-downloaded.png"));
    return ok;
}

// Every --server occurrence is checked and the last one wins, so "--server a --server=b:80" leaves
// "b:80". A bare --server at the end, or a value ParseDataServer rejects, returns false.
bool ServerOption(const QStringList& args, QString& server) {
    server.clear();
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--server")) {
            if (i + 1 >= args.size())
                return false;
            value = args[i + 1];
        } else if (args[i].startsWith(QLatin1String("--server="))) {
            // mid(9) drops the nine characters of "--server=".
            value = args[i].mid(9);
        } else {
            continue;
        }
        DataServer parsed;
        if (!ParseDataServer(value, parsed))
            return false;
        server = value;
    }
    return true;
}

int RunHoopLane(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vestrel"));
    QApplication::setApplicationName(QStringLiteral("hoopLane"));
    QApplication::setApplicationDisplayName(QString::fromLatin1(kMainWindowTitle));
    QIcon icon;
    for (int size : {16, 32, 64})
        icon.addFile(QStringLiteral(":/hooplane/pictures/hooplane-%1.png").arg(size));
    QApplication::setWindowIcon(icon);

    QString server;
    // Checked before the single-copy step, so a bad option exits with 2 without contacting a
    // running copy.
    if (!ServerOption(QApplication::arguments(), server)) {
        std::fprintf(stderr, "hoopLane: --server needs HOST or HOST:PORT\n");
        return 2;
    }

    const QString screenshots = qEnvironmentVariable("HOOPLANE_SCREENSHOTS");
    const bool probe = !qEnvironmentVariableIsEmpty("HOOPLANE_STARTUP_PROBE");
    // Either variable makes the run scripted: it skips the single-copy check and writes stop
    // messages to stderr, joined on one line, instead of showing a box.
    const bool scripted = probe || !screenshots.isEmpty();

    InstanceServer instance;
    // An ordinary start first asks a running copy to come forward and ends with 0 if one answers;
    // otherwise this copy listens on that socket for later starts.
    if (!scripted) {
        const QString socket = InstanceSocketName();
        if (ActivateExistingInstance(socket))
            return 0;
        instance.Listen(socket);
    }

    const QString settingsFile = DefaultSettingsFile();
    DataPaths paths;
    const StopBox stop = scripted ? StopBox([](const QString& text) {
        std::fprintf(stderr, "hoopLane: %s\n",
                     qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    })
                                  : StopBox(ShowStopMessage);
    // Failed checks end with 0.
    if (!RunStartupChecks(settingsFile, paths, stop))
        return 0;

    // The window shows itself while it is built; its first paint comes from
    // the event loop, after the probe is in place.
    FirstPaintProbe paintProbe;
    const SystemClock clock;
    auto window = std::make_unique<MainWindow>(settingsFile, paths, clock);
    if (!server.isEmpty())
        window->SetServerOverride(server);
    if (probe)
        window->installEventFilter(&paintProbe);

    // A later start's activation request restores, raises and focuses this window.
    QObject::connect(&instance, &InstanceServer::activationRequested, window.get(), [&window] {
        window->showNormal();
        window->raise();
        window->activateWindow();
    });
    // Queued, so the quit is taken from the event loop after the window's own handling of the end
    // has returned.
    QObject::connect(window.get(), &MainWindow::applicationEnded, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    // On an ordinary start, with neither variable set, this handler does nothing.
    QObject::connect(window.get(), &MainWindow::loadingFinished, &app, [&] {
        if (probe) {
            std::printf("ready %lld\n", MonotonicNs());
            std::fflush(stdout);
            // The quit is posted rather than called, so it takes effect after this slot returns to
            // the loop.
            QTimer::singleShot(0, &app, &QApplication::quit);
        } else if (!screenshots.isEmpty()) {
            bool saved = SaveScreenshots(*window, screenshots);
            if (!server.isEmpty())
                saved &= SaveDownloadScreenshots(*window, screenshots);
            std::printf("%s\n", qPrintable(QDir(screenshots).absolutePath()));
            std::fflush(stdout);
            // Exits with 1 when any picture or the download failed; posted like the probe's quit.
            QTimer::singleShot(0, &app, [saved] { QApplication::exit(saved ? 0 : 1); });
        }
    });
    const int result = app.exec();
    // The window is torn down here, after the loop, while the QApplication it was built under
    // still exists; app is destroyed only when this function returns.
    window->CloseApplication();
    window.reset();
    // The process ends with 0 whatever happened; only the screenshot run
    // reports a picture it could not write.
    return screenshots.isEmpty() ? 0 : result;
}
