// zipwell-wizard-shots FOLDER [INSTALLER]: renders each page of the wizard window offscreen
// into FOLDER (1-welcome.png ... 4-progress.png, and the welcome page of an
// AutoExtract installer). Not shipped; scripts/wizard-screenshots.sh runs it.
#include "exit.h"
#include "installer_config.h"
#include "wizard_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdio>
#include <string>

namespace {
// The exit seam does nothing, so a confirmed cancel or a finish on the frame returns and the
// remaining pictures are still taken.
void StayOpen() {}
// The extraction seam does nothing, so opening the progress page starts no work and the values set
// below are the only ones the page shows.
void NoExtraction(ExtractionProgress&) {}

// Lets pending events run first so layout and painting are current, then grabs the window; prints
// the path on stdout when the file is written and reports on stderr when it is not.
bool Save(QWidget& window, const QString& path) {
    QApplication::processEvents();
    if (!window.grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Exit status 2 means bad usage, 1 means the configuration failed to load or a picture was not
    // written, and 0 means every picture was written.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: zipwell-wizard-shots FOLDER [INSTALLER]\n");
        return 2;
    }
    // Picture names are appended straight to this, so the folder gets its separator here.
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    InstallerConfig& config = Config();
    if (argc == 3) {
        // The pages of a real installer, as its configuration shows them.
        SetInstallerFileOverride(argv[2]);
        // A non-empty result means the given installer's configuration could not be read; its text
        // is reported and no picture is taken.
        if (InstallResult failed = LoadConfigBlock()) {
            std::fprintf(stderr, "zipwell-wizard-shots: %s: %s\n", argv[2], failed->text.c_str());
            return 1;
        }
    } else {
        config.Name = "Hoop Lane";
        config.Version = "1.0";
        config.Intro = "This will install Hoop Lane on your handheld device.\n"
                       "Hoop Lane shows the standings, the games and the rosters of the season.";
        config.URL = "mailto:support@example.com?subject=Hoop%20Lane";
        config.DefaultPath = "/home/user/Hoop Lane";
        config.targetDir = config.DefaultPath;
    }
    // Set after either branch, so the pictures use this face and height even when an installer's
    // configuration gives others.
    config.fontFace = "MS Shell Dlg";
    config.fontHeight = 13;

    WizardSeams seams = DefaultWizardSeams();
    seams.exit = &StayOpen;
    seams.startExtraction = &NoExtraction;
    bool ok = true;
    {
        WizardFrame frame(seams);
        // Save runs before the && test, so every picture is tried even after a failure, and ok
        // stays false once any fails.
        ok = Save(frame, folder + "1-welcome.png") && ok;
        frame.Next();
        // Ticking the box enables Next through the page's enableNext callback, so the picture
        // shows the accepted state.
        frame.page()->acceptBox->setChecked(true);
        ok = Save(frame, folder + "2-license.png") && ok;
        frame.Next();
        ok = Save(frame, folder + "3-folder.png") && ok;
        // The progress page as it looks halfway (no extraction runs here), then
        // as the clean-up shows it.
        config.DefaultPath = config.targetDir = "/tmp";
        // The folder page's Next hands this text to LeaveFolderPage; if that refuses, the frame
        // stays on the folder page.
        frame.page()->folderBox->setText("/tmp");
        frame.Next();
        // These values go through WizardWindow, the same route the extraction reports through.
        frame.window().SetRange(8);
        frame.window().SetStatus("Extracting HoopLane/Roster.dat ...");
        frame.window().SetPosition(3);
        ok = Save(frame, folder + "4-progress.png") && ok;
        // The clean-up view reuses the progress page and changes its header, texts and bar in
        // place.
        frame.window().SetHeader("File Cleanup", "Removing temp files");
        frame.window().SetDescription("The extracted files are being removed.");
        frame.window().SetStatus("Deleting HoopLane/Season.dat ...");
        frame.window().SetProgressRange(8);
        frame.window().SetProgressPosition(6);
        ok = Save(frame, folder + "5-cleanup.png") && ok;
    }
    {
        // Config changes persist into the second frame: AutoExtract makes Next skip the licence,
        // so the next picture is the folder page. The empty URL leaves the link without its hand
        // cursor, and the folder box shows /tmp.
        config.AutoExtract = true;
        config.URL = "";
        WizardFrame frame(seams);
        ok = Save(frame, folder + "1-welcome-autoextract.png") && ok;
        frame.Next();
        ok = Save(frame, folder + "3-folder-autoextract.png") && ok;
    }
    return ok ? 0 : 1;
}
