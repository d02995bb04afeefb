// File > Download through the real main window, against a local data server.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>

#include "download_dialog.h"
#include "fault_server.h"
#include "painted_label.h"
#include "settings_store.h"
#include "window_fixture.h"

namespace {

// The fixture for download tests. It points the window at the local FaultServer, and it collects
// failure messages in boxes instead of showing them, so a test can count them and check their
// owner.
class DownloadWindowTest : public WindowTest {
  protected:
    // Each test stops at once if the local server is not running, since every download below
    // depends on it.
    void SetUp() override { ASSERT_TRUE(server.IsRunning()); }

    // The window, loaded, downloading from the test server; failures are
    // collected instead of shown.
    MainWindow& OpenLoaded(const QString& address) {
        MainWindow& w = Open();
        LoadAll();
        w.SetServerOverride(address);
        // Each failure records its owner and message. A test expects exactly one entry per failed
        // download and none on success.
        w.SetDownloadErrorBox([this](QWidget* owner, const QString& message) {
            boxes.push_back({owner, message});
        });
        return w;
    }

    DownloadDialog* OpenDialog() const {
        return qobject_cast<DownloadDialog*>(OpenWindow(kDownloadTitle));
    }

    // Runs the dialog to its end; returns its result code, or -1.
    static int Finish(DownloadDialog* dialog) {
        // The spy exists before the wait starts, so a finish during the wait is caught. If nothing
        // finishes within 20 seconds, -1 is returned, which matches no result code.
        QSignalSpy finished(dialog, &QDialog::finished);
        if (!finished.wait(20000))
            return -1;
        return finished.front().front().toInt();
    }

    QStringList StandingsColumn(int column) const {
        QStringList texts;
        const auto* table = Find<QTableWidget>("standingsList");
        for (int row = 0; row < table->rowCount(); ++row)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return texts;
    }

    QByteArray InstalledFile(const char* name) const {
        QFile file(install.folder + QLatin1Char('/') + QLatin1String(name));
        // A missing or unreadable file reads as empty, so a comparison fails instead of the test
        // crashing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct Box {
        QWidget* owner;
        QString message;
    };
    std::vector<Box> boxes;
    FaultServer server;
};

// Reads a file from the HOOPLANE_FIXTURES folder, giving an empty array if the file cannot be
// opened.
QByteArray FixtureFile(const char* name) {
    QFile file(QStringLiteral(HOOPLANE_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The server publishes standings with a new season label and Boston's wins raised from 40 to 41.
// The download must replace the installed file, the standings rows, the title and the season
// label, and leave the roster column as it was.
TEST_F(DownloadWindowTest, StandingsReplaceTheStandingsViewAndTitleOnly) {
    QByteArray standings = FixtureFile("Standings.dat");
    standings.replace("\"2004-05\"", "\"2005-06\"");
    standings.replace("Boston,40,2", "Boston,41,2");
    server.Publish(QStringLiteral("Standings.dat"), standings);
    MainWindow& w = OpenLoaded(server.Address());
    const QStringList rostersBefore = Column("rosterList", 2);
    const QString titleBefore = Find<PaintedLabel>("standingsTitle")->text();

    Find<QAction>("actionDownloadStandings")->trigger();
    DownloadDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    // Exactly one status picture at a time, in the order of the transfer.
    std::vector<ProgressPicture> shown;
    // At each picture change, exactly one of the three status pictures may be visible, and it must
    // be the one just reported.
    QObject::connect(dialog, &DownloadDialog::pictureShown, [&](ProgressPicture picture) {
        int visible = 0;
        for (auto p :
             {ProgressPicture::Connecting, ProgressPicture::Rosters, ProgressPicture::Standings})
            visible += dialog->StatusPicture(p)->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE(dialog->StatusPicture(picture)->isVisible());
        shown.push_back(picture);
    });
    EXPECT_EQ(Finish(dialog), DownloadDialog::StandingsResult);

    // A standings download goes through Connecting and then Standings, with no Rosters picture.
    EXPECT_EQ(shown, (std::vector<ProgressPicture>{ProgressPicture::Connecting,
                                                   ProgressPicture::Standings}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(InstalledFile("Standings.dat"), standings);
    EXPECT_NE(Find<PaintedLabel>("standingsTitle")->text(), titleBefore);
    EXPECT_TRUE(Find<PaintedLabel>("standingsTitle")->text().contains(QStringLiteral("2005-06")));
    const QStringList teams = StandingsColumn(0);
    const qsizetype boston = teams.indexOf(QStringLiteral("Boston"));
    ASSERT_GE(boston, 0);
    EXPECT_EQ(StandingsColumn(1).at(boston), QStringLiteral("41"));
    EXPECT_EQ(Column("rosterList", 2), rostersBefore);
    EXPECT_EQ(w.SeasonLabel(), QStringLiteral("2005-06"));
}

// Team 1's block gains two players. The roster view shows team 1 sorted descending by column 2.
// After the download, the sort must be cleared (-1) and team 1's players listed in file order,
// with the new ones last. The next tap on the name column sorts ascending.
TEST_F(DownloadWindowTest, RostersShowTheSelectedTeamInFileOrderThenSortAscending) {
    QByteArray rosters = FixtureFile("Roster.dat");
    // Two players more for team 1, inside its block of lines.
    rosters.replace("1,12,L. Roe,C,6-11,250\n",
                    "1,12,L. Roe,C,6-11,250\n1,7,A. New,G,6-3,190\n1,40,M. Zed,F,6-9,240\n");
    server.Publish(QStringLiteral("Roster.dat"), rosters);
    MainWindow& w = OpenLoaded(server.Address());
    auto* combo = w.RosterCombo();
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand to run the window's
    // team handler.
    emit combo->activated(1);
    auto* header = Find<QTreeWidget>("rosterList")->header();
    emit header->sectionClicked(2); // sorted by player, ascending
    emit header->sectionClicked(2); // descending
    const QStringList standingsBefore = StandingsColumn(0);

    Find<QAction>("actionDownloadRosters")->trigger();
    DownloadDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Finish(dialog), DownloadDialog::RostersResult);

    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(InstalledFile("Roster.dat"), rosters);
    EXPECT_EQ(
        Column("rosterList", 1),
        (QStringList{QStringLiteral("J. Doe"), QStringLiteral("K. Moe"), QStringLiteral("L. Roe"),
                     QStringLiteral("A. New"), QStringLiteral("M. Zed")}));
    // A SortColumn of -1 means no sort is applied, which is why the file order shows.
    EXPECT_EQ(w.RosterSort().SortColumn, -1);
    EXPECT_EQ(StandingsColumn(0), standingsBefore);

    emit header->sectionClicked(1);
    EXPECT_FALSE(w.RosterSort().SortDescending);
    // Sorting ascending by name puts A. New first.
    EXPECT_EQ(Column("rosterList", 1).front(), QStringLiteral("A. New"));
}

// The port is closed, so the connection fails. There must be exactly one message, owned by the
// main window, and the standings view, the installed file and the visible main window must all
// stay unchanged.
TEST_F(DownloadWindowTest, AFailureShowsOneMessageAndChangesNothing) {
    MainWindow& w = OpenLoaded(ClosedPortAddress());
    const QStringList standingsBefore = StandingsColumn(0);
    const QByteArray fileBefore = InstalledFile("Standings.dat");

    Find<QAction>("actionDownloadStandings")->trigger();
    DownloadDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Finish(dialog), DownloadDialog::FailureResult);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().owner, &w);
    EXPECT_EQ(boxes.front().message,
              QStringLiteral("Send Request Error 12029\nThe attempt to connect to the server "
                             "failed."));
    EXPECT_EQ(StandingsColumn(0), standingsBefore);
    EXPECT_EQ(InstalledFile("Standings.dat"), fileBefore);
    EXPECT_TRUE(w.isVisible());
}

// The stalled server keeps the first dialog open. While it is open, further download commands must
// neither open a second dialog nor change the kind, which stays Rosters.
TEST_F(DownloadWindowTest, ASecondCommandWhileOpenOpensNothingAndKeepsTheKind) {
    server.Publish(QStringLiteral("Roster.dat"), FixtureFile("Roster.dat"));
    server.Behave("stall");
    MainWindow& w = OpenLoaded(server.Address());
    Find<QAction>("actionDownloadRosters")->trigger();
    DownloadDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    QSignalSpy sent(dialog, &DownloadDialog::pictureShown);
    // Waiting for the first picture makes sure the dialog is mid-transfer before the other
    // commands arrive.
    ASSERT_TRUE(sent.wait(10000));

    Find<QAction>("actionDownloadStandings")->trigger();
    Find<QAction>("actionDownloadRosters")->trigger();
    EXPECT_EQ(OpenWindows(kDownloadTitle), 1);
    EXPECT_EQ(OpenDialog(), dialog);
    EXPECT_EQ(w.DownloadKind(), DownloadKindValue::Rosters);
    EXPECT_EQ(dialog->Kind(), DataKind::Rosters);

    // Cancel ends it with 2 and leaves the old file.
    const QByteArray before = InstalledFile("Roster.dat");
    QSignalSpy finished(dialog, &QDialog::finished);
    // reject emits finished before it returns, which is why the size is checked without waiting.
    dialog->reject();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.front().front().toInt(), DownloadDialog::CancelResult);
    EXPECT_EQ(InstalledFile("Roster.dat"), before);
    EXPECT_TRUE(boxes.empty());
}

// Server= in the settings file sets the address a download uses, and the request goes to the 2005
// standings path. An override set afterwards sends the next download elsewhere but leaves the
// stored line in the file.
TEST_F(DownloadWindowTest, TheServerSettingIsReadAndTheOverrideLeavesItAlone) {
    EXPECT_EQ(ReadServerSetting(install.settingsFile), QStringLiteral("localhost"));
    server.Publish(QStringLiteral("Standings.dat"), FixtureFile("Standings.dat"));
    const QString stored = QStringLiteral("Server=%1\n").arg(server.Address());
    Open(stored);
    LoadAll();
    EXPECT_EQ(ReadServerSetting(install.settingsFile), server.Address());
    Find<QAction>("actionDownloadStandings")->trigger();
    EXPECT_EQ(Finish(OpenDialog()), DownloadDialog::StandingsResult);
    EXPECT_TRUE(server.RequestLog().startsWith("GET /sports/basketball/2005/Standings.dat "));

    // An override for this run only: the stored value stays.
    window->SetServerOverride(ClosedPortAddress());
    // This window was opened without OpenLoaded, so the collector is set only now, before the
    // failing download.
    window->SetDownloadErrorBox([this](QWidget* owner, const QString& message) {
        boxes.push_back({owner, message});
    });
    Find<QAction>("actionDownloadStandings")->trigger();
    EXPECT_EQ(Finish(OpenDialog()), DownloadDialog::FailureResult);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().message.startsWith(QStringLiteral("Send Request Error 12029")));
    EXPECT_TRUE(install.SettingsText().contains(stored));
}
