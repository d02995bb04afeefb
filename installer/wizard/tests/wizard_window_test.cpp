// The wizard window offscreen, on the module's own code. Message boxes and
// questions go through the core's seams, the end of the installer through the
// wizard's exit seam, so no test waits for a click or ends the test process
// (except the full run, which ends a child process as the installer would).
#include "exit.h"
#include "installer_config.h"
#include "string_list.h"
#include "test_folder.h"
#include "wizard_frame.h"
#include "zip_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One message box or question as the seam received it.
struct Box {
    std::string caption;
    std::string text;
};

// What the seams saw, and what they answer.
struct Seen {
    std::vector<Box> questions;
    std::vector<Box> boxes;
    // Answers are used front first, one per question; once the queue is empty every further
    // question gets No.
    std::deque<bool> answers; // an empty queue answers No
    // Runs inside Ask before it answers, standing in for the events a real box's own loop would
    // serve while it is open.
    std::function<void()> whileAsking;
    int exits = 0;
    int extractionsStarted = 0;
    std::vector<std::string> openedLinks;
    // When false, the chooser reports a cancel and leaves the folder text as it was.
    bool chooserPicks = false;
    QString chooserFolder;
};
// One global record, since the seams are plain functions; SetUp and each table case reset it.
Seen seen;

// Records the question, runs whileAsking, then answers from the queue.
bool Ask(std::string_view caption, std::string_view text, MessageIcon) {
    seen.questions.push_back({std::string(caption), std::string(text)});
    if (seen.whileAsking)
        seen.whileAsking(); // as a box's own event loop would
    if (seen.answers.empty())
        return false;
    bool answer = seen.answers.front();
    seen.answers.pop_front();
    return answer;
}
void Show(std::string_view caption, std::string_view text, MessageIcon) {
    seen.boxes.push_back({std::string(caption), std::string(text)});
}
// Counts exits instead of ending the process, so the window stays alive after a Yes.
void Exit() {
    ++seen.exits;
}
void OpenLink(const std::string& url) {
    seen.openedLinks.push_back(url);
}
bool ChooseFolder(QWidget*, QString& folder) {
    if (seen.chooserPicks)
        folder = seen.chooserFolder;
    return seen.chooserPicks;
}
// Counts the start without extracting anything, so the progress page has no worker behind it.
void RecordExtraction(ExtractionProgress&) {
    ++seen.extractionsStarted;
}

// Starts from the default seams and replaces those that would end the process, open a link, show a
// folder dialog or extract; the others stay as they are.
WizardSeams TestSeams() {
    WizardSeams seams = DefaultWizardSeams();
    seams.exit = &Exit;
    seams.openLink = &OpenLink;
    seams.chooseFolder = &ChooseFolder;
    seams.startExtraction = &RecordExtraction;
    return seams;
}

// Reads the whole file in binary; a missing file gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Wizard : public ::testing::Test {
  protected:
    // Each test starts from a fresh record, the test's question and message seams and a reset
    // global configuration whose folder lies inside the test folder; the extracted and shortcut
    // lists are global too and are emptied.
    void SetUp() override {
        seen = Seen{};
        SetQuestionBox(&Ask);
        SetMessageBox(&Show);
        Config() = InstallerConfig{};
        InstallerConfig& config = Config();
        config.Name = "Test Package";
        config.Version = "1.2";
        config.DefaultPath = home / "target";
        config.targetDir = config.DefaultPath;
        config.fontFace = "MS Shell Dlg";
        config.fontHeight = 13;
        ExtractedList().entries.clear();
        ShortcutList().entries.clear();
    }
    void TearDown() override {
        // The box seams are cleared so no test's functions stay installed after it.
        SetQuestionBox(nullptr);
        SetMessageBox(nullptr);
    }

    // The installer file for a real extraction: just the archive, of entries
    // given as name and data.
    void UseArchive(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<fixture::Entry> entries;
        for (const auto& [name, data] : files) {
            fixture::Entry entry;
            entry.name = name;
            entry.data = data;
            entries.push_back(entry);
        }
        // The archive is written alone, so the installer path is the zip itself, the archive
        // starts at offset 0 and ZipSize is its whole size.
        std::string zip = fixture::Build(entries);
        WriteFile(home / "setup.zip", zip);
        Config().installerPath = home / "setup.zip";
        Config().archiveOffset = 0;
        Config().ZipSize = static_cast<std::int32_t>(zip.size());
    }

    // Runs the event loop until done() holds (or five seconds pass).
    static bool WaitFor(const std::function<bool()>& done) {
        // Polls every 10 ms for at most 500 rounds, about five seconds, and returns the last check
        // so the caller can expect it.
        for (int i = 0; i < 500 && !done(); ++i)
            QTest::qWait(10);
        return done();
    }

    TestFolder home;
};

TEST_F(Wizard, PagesInOrderWithTheirButtons) {
    WizardFrame frame(TestSeams());
    EXPECT_EQ(frame.windowTitle(), "Test Package");
    // Pages count from 1: welcome, licence, folder, progress.
    EXPECT_EQ(frame.pageIndex(), 1);
    EXPECT_FALSE(frame.backButton()->isEnabled());
    EXPECT_TRUE(frame.nextButton()->isEnabled());
    EXPECT_EQ(frame.nextButton()->text(), "Next >");
    EXPECT_EQ(frame.page()->nameLabel->text(), "Test Package");
    EXPECT_EQ(frame.page()->versionLabel->text(), "1.2");
    EXPECT_EQ(frame.titleLabel()->text(), "");

    QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
    ASSERT_EQ(frame.pageIndex(), 2);
    EXPECT_EQ(frame.titleLabel()->text(), "License Agreement");
    EXPECT_EQ(frame.subtitleLabel()->text(),
              "Please read the following license agreement carefully.");
    EXPECT_TRUE(frame.backButton()->isEnabled());
    // Next stays off on the licence page until the box is ticked; the clicks tick, untick and tick
    // again.
    EXPECT_FALSE(frame.nextButton()->isEnabled());
    EXPECT_TRUE(frame.page()->licenseBox->isReadOnly());
    EXPECT_TRUE(frame.page()->licenseBox->toPlainText().contains("\nTest Package\n"));
    frame.page()->acceptBox->click();
    EXPECT_TRUE(frame.nextButton()->isEnabled());
    frame.page()->acceptBox->click();
    EXPECT_FALSE(frame.nextButton()->isEnabled());
    frame.page()->acceptBox->click();

    QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
    ASSERT_EQ(frame.pageIndex(), 3);
    EXPECT_EQ(frame.titleLabel()->text(), "Extraction Path");
    EXPECT_TRUE(frame.backButton()->isEnabled());
    EXPECT_TRUE(frame.nextButton()->isEnabled());
    EXPECT_EQ(frame.page()->folderBox->text().toStdString(), home / "target");
    EXPECT_TRUE(frame.page()->createBox->isChecked());

    // The folder box holds the configured path and the create box is ticked, so Next creates the
    // folder without asking and starts the extraction through the seam.
    QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
    ASSERT_EQ(frame.pageIndex(), 4);
    EXPECT_EQ(frame.titleLabel()->text(), "Extracting Files");
    EXPECT_EQ(frame.page()->descriptionLabel->text(),
              "Please wait while the files in this archive are extracted.");
    EXPECT_FALSE(frame.backButton()->isEnabled());
    EXPECT_FALSE(frame.nextButton()->isEnabled());
    EXPECT_TRUE(frame.cancelButton()->isEnabled());
    EXPECT_EQ(seen.extractionsStarted, 1);
    EXPECT_TRUE(fs::is_directory(home / "target"));
    EXPECT_TRUE(seen.questions.empty());
}

TEST_F(Wizard, AutoExtractSkipsTheLicenseAndIgnoresTheFolderBox) {
    Config().AutoExtract = true;
    WizardFrame frame(TestSeams());
    // With AutoExtract the Next button reads &Extract on every page.
    EXPECT_EQ(frame.nextButton()->text(), "&Extract");
    // The first Next goes straight past the licence page.
    frame.Next();
    ASSERT_EQ(frame.pageIndex(), 3);
    EXPECT_EQ(frame.nextButton()->text(), "&Extract");
    frame.page()->folderBox->setText(QString::fromStdString(home / "typed"));
    frame.page()->createBox->setChecked(false);
    // The typed folder and the unticked box are ignored: the configured folder is created and
    // targetDir keeps it.
    frame.Next();
    ASSERT_EQ(frame.pageIndex(), 4);
    EXPECT_EQ(frame.nextButton()->text(), "&Extract"); // never set back
    EXPECT_TRUE(fs::is_directory(home / "target"));
    EXPECT_FALSE(fs::exists(home / "typed"));
    EXPECT_TRUE(seen.questions.empty());
    EXPECT_EQ(Config().targetDir, home / "target");
}

TEST_F(Wizard, BackMakesPagesAnew) {
    WizardFrame frame(TestSeams());
    frame.Next();
    frame.page()->acceptBox->setChecked(true);
    frame.Next();
    frame.page()->folderBox->setText("/somewhere/else");
    // Back builds the page afresh, so the tick and the typed folder are gone and Next is off
    // again.
    frame.Back();
    ASSERT_EQ(frame.pageIndex(), 2);
    EXPECT_FALSE(frame.page()->acceptBox->isChecked());
    EXPECT_FALSE(frame.nextButton()->isEnabled());
    frame.page()->acceptBox->setChecked(true);
    frame.Next();
    EXPECT_EQ(frame.page()->folderBox->text().toStdString(), home / "target");
    frame.Back();
    frame.Back();
    EXPECT_EQ(frame.pageIndex(), 1);
    EXPECT_FALSE(frame.backButton()->isEnabled());
}

TEST_F(Wizard, FolderPageCreatesAsksOrStays) {
    WriteFile(home / "file", "not a folder");
    fs::create_directories(home / "exists");
    struct Case {
        const char* name;
        std::string folder;
        bool ticked;
        std::deque<bool> answers;
        int page;           // where the wizard is afterwards
        bool exists;        // the folder exists afterwards
        std::size_t asked;  // "Create Directory?" questions
        std::size_t errors; // "Couldn't create directory" boxes
    };
    const Case cases[] = {
        {"existing", home / "exists", false, {}, 4, true, 0, 0},
        {"missing, ticked", home / "new/a", true, {}, 4, true, 0, 0},
        {"missing, asked, yes", home / "new/b", false, {true}, 4, true, 1, 0},
        {"missing, asked, no", home / "new/c", false, {false}, 3, false, 1, 0},
        {"cannot be made", home / "file/sub", true, {}, 3, false, 0, 1},
    };
    // Each case resets the record and loads its answers before a new window walks to the folder
    // page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = Seen{};
        seen.answers = c.answers;
        WizardFrame frame(TestSeams());
        frame.Next();
        frame.page()->acceptBox->setChecked(true);
        frame.Next();
        frame.page()->folderBox->setText(QString::fromStdString(c.folder));
        frame.page()->createBox->setChecked(c.ticked);
        // An existing folder goes on; a missing one is created when ticked, otherwise the user is
        // asked and a No stays on page 3; a folder under a plain file cannot be made, so the error
        // box shows ENOTDIR's text and the wizard stays.
        frame.Next();
        EXPECT_EQ(frame.pageIndex(), c.page);
        EXPECT_EQ(fs::is_directory(c.folder), c.exists);
        ASSERT_EQ(seen.questions.size(), c.asked);
        if (c.asked > 0) {
            EXPECT_EQ(seen.questions[0].caption, "Create Directory?");
            EXPECT_EQ(seen.questions[0].text, "The target directory doesn't exist. Create it?");
        }
        ASSERT_EQ(seen.boxes.size(), c.errors);
        if (c.errors > 0) {
            EXPECT_EQ(seen.boxes[0].caption, "Couldn't create directory");
            EXPECT_EQ(seen.boxes[0].text,
                      "Could not create the target directory. Not a directory\nBe sure that it "
                      "does not contain an invalid character: \n/ \\ : * ? \" < > | ");
        }
        // Staying on page 3 keeps the typed text; moving on stores the folder in targetDir.
        if (c.page == 3) // the page stays with what the user typed
            EXPECT_EQ(frame.page()->folderBox->text().toStdString(), c.folder);
        else
            EXPECT_EQ(Config().targetDir, c.folder);
    }
}

TEST_F(Wizard, FolderBoxTakesAtMost150CharactersAndBrowseCancelChangesNothing) {
    WizardFrame frame(TestSeams());
    frame.Next();
    frame.page()->acceptBox->setChecked(true);
    frame.Next();
    QLineEdit* box = frame.page()->folderBox;
    box->clear();
    // 200 typed characters leave 150 in the box.
    QTest::keyClicks(box, QString(200, 'x'));
    EXPECT_EQ(box->text().size(), 150);

    box->setText("/typed");
    seen.chooserPicks = false;
    // A cancelled chooser keeps the typed text; a picked folder replaces it.
    QTest::mouseClick(frame.page()->browseButton, Qt::LeftButton);
    EXPECT_EQ(box->text(), "/typed");
    seen.chooserPicks = true;
    seen.chooserFolder = "/chosen/folder";
    QTest::mouseClick(frame.page()->browseButton, Qt::LeftButton);
    EXPECT_EQ(box->text(), "/chosen/folder");
}

TEST_F(Wizard, WelcomeLinkShowsItsTextAndOpensTheFullUrl) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"mailto:help@example.com?subject=Setup", "help@example.com"},
        {"mailto:", "mailto:"},
        {"https://example.com/hoop", "https://example.com/hoop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        seen = Seen{};
        Config().URL = c.url;
        WizardFrame frame(TestSeams());
        QLabel* link = frame.page()->linkLabel;
        // The label shows LinkText's form of the URL, but a click opens the URL as configured,
        // query included.
        EXPECT_EQ(link->text(), c.shown);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        ASSERT_EQ(seen.openedLinks.size(), 1u);
        EXPECT_EQ(seen.openedLinks[0], c.url);
    }
    // Without a URL the link is empty, keeps the arrow and opens nothing.
    seen = Seen{};
    Config().URL = "";
    // With an empty URL the label is given no pointing cursor and a click opens nothing.
    WizardFrame frame(TestSeams());
    EXPECT_EQ(frame.page()->linkLabel->text(), "");
    EXPECT_NE(frame.page()->linkLabel->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(frame.page()->linkLabel, Qt::LeftButton);
    EXPECT_TRUE(seen.openedLinks.empty());
}

TEST_F(Wizard, ClickIntoTheLicenseMovesTheFocusToTheCheckBox) {
    WizardFrame frame(TestSeams());
    // The window is shown and activated so focus can move at all; the move arrives through events,
    // hence the wait.
    frame.show();
    frame.activateWindow();
    frame.Next();
    QTest::mouseClick(frame.page()->licenseBox->viewport(), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return frame.page()->acceptBox->hasFocus(); }));
}

TEST_F(Wizard, CancelEscapeAndTheCloseBoxAsk) {
    // Both questions end in five blanks, part of the expected text; only Escape asks the shorter
    // one.
    const std::string setup = "Are you sure you want to exit setup?     ";
    const std::string plain = "Are you sure you want to exit?     ";
    struct Case {
        const char* name;
        std::function<void(WizardFrame&)> act;
        std::string question;
    };
    const Case cases[] = {
        {"Cancel", [](WizardFrame& f) { QTest::mouseClick(f.cancelButton(), Qt::LeftButton); },
         setup},
        {"Escape", [](WizardFrame& f) { QTest::keyClick(&f, Qt::Key_Escape); }, plain},
        {"close box",
         [](WizardFrame& f) {
             f.close();
             // Processing events delivers the close to the window before the checks.
             QApplication::processEvents();
         },
         setup},
    };
    for (const Case& c : cases) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No"));
            seen = Seen{};
            seen.answers = {yes};
            // With either answer the wizard stays visible on page 2, since the exit seam only
            // counts.
            WizardFrame frame(TestSeams());
            frame.show();
            frame.Next();
            c.act(frame);
            ASSERT_EQ(seen.questions.size(), 1u);
            EXPECT_EQ(seen.questions[0].caption, "Confirm exit");
            EXPECT_EQ(seen.questions[0].text, c.question);
            EXPECT_EQ(seen.exits, yes ? 1 : 0);
            EXPECT_EQ(frame.pageIndex(), 2);
            EXPECT_TRUE(frame.isVisible());
        }
    }
}

TEST_F(Wizard, NoDuringTheExtractionLetsItFinish) {
    UseArchive({{"docs/", ""}, {"docs/readme.txt", "read me"}, {"b.txt", "b"}});
    WizardSeams seams = TestSeams();
    // The real extraction replaces the recording seam here, so a worker extracts the archive into
    // the target folder.
    seams.startExtraction = DefaultWizardSeams().startExtraction;
    WizardFrame frame(seams);
    frame.Next();
    frame.page()->acceptBox->setChecked(true);
    frame.Next();
    frame.Next();
    ASSERT_EQ(frame.pageIndex(), 4);
    // The question stays open until the worker has done every entry: its calls
    // are served meanwhile, as a message box's own loop serves them.
    seen.whileAsking = [&] {
        WaitFor([&] { return ExtractedList().Count() == 3 && seen.exits == 0; });
        QTest::qWait(50);
    };
    seen.answers = {false};
    // The No comes only after every entry is done, and Cancel returns without exiting.
    frame.Cancel();
    EXPECT_EQ(seen.exits, 0);
    // The completion then runs the finishing actions and ends the installer.
    EXPECT_TRUE(WaitFor([] { return seen.exits == 1; }));
    EXPECT_EQ(ReadFile(home / "target/docs/readme.txt"), "read me");
    EXPECT_EQ(frame.page()->statusLabel->text(), "Extracting b.txt ...");
    EXPECT_EQ(frame.page()->progressBar->value(), 3);
    EXPECT_EQ(frame.page()->progressBar->maximum(), 3);
}

// A global so the plain trace function can reach it; the child sets it to the parent's folder.
std::string traceFile;
void TraceToFile(const std::string& what, const std::string& text) {
    std::ofstream(traceFile, std::ios::app) << what << ": " << text << "\n";
}
bool AlwaysYes(std::string_view, std::string_view, MessageIcon) {
    return true;
}

TEST_F(Wizard, FullRunFromWelcomeToTheEnd) {
    UseArchive({{"docs/", ""}, {"docs/readme.txt", "read me"}, {"b.txt", "b"}});
    traceFile = home / "trace.txt";
    // The installer ends its process: it runs in a child (a fresh run of this
    // test program, which runs this test again from its start), which finds this
    // test's folder through the environment.
    setenv("ZW_FULL_RUN_HOME", home.path().c_str(), 0);
    // The child points the configuration, trace file and shortcut at the parent's folder, answers
    // every question Yes, sets Delete=1 and clicks through the pages; the test expects exit code 1
    // and checks no output.
    EXPECT_EXIT(
        {
            const std::string folder = std::getenv("ZW_FULL_RUN_HOME");
            traceFile = folder + "/trace.txt";
            InstallerConfig& config = Config();
            config.installerPath = folder + "/setup.zip";
            config.DefaultPath = config.targetDir = folder + "/target";
            config.Delete = 1;
            ShortcutList().Push(folder + "/links/readme.lnk|" + folder +
                                "/target/docs/readme.txt|");
            SetQuestionBox(&AlwaysYes);
            SetMessageBox(&MessageBoxToStderr);
            WizardSeams seams = DefaultWizardSeams();
            seams.trace = &TraceToFile;
            WizardFrame frame(seams);
            frame.show();
            QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
            frame.page()->acceptBox->click();
            QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
            frame.page()->createBox->setChecked(false); // asked, and Yes
            QTest::mouseClick(frame.nextButton(), Qt::LeftButton);
            QApplication::exec();
        },
        ::testing::ExitedWithCode(1), "");
    // Unset so no later test in this process sees the folder.
    unsetenv("ZW_FULL_RUN_HOME");

    // Extraction trace: the range, then a status and a position for each entry in archive order,
    // the last position reported twice.
    std::string expected = "range: 3\n"
                           "status: Extracting docs/ ...\n"
                           "position: 1\n"
                           "status: Extracting docs/readme.txt ...\n"
                           "position: 2\n"
                           "status: Extracting b.txt ...\n"
                           "position: 3\n"
                           "position: 3\n";
    // The parent reads the file the child appended to.
    std::string trace = ReadFile(traceFile);
    ASSERT_EQ(trace.substr(0, expected.size()), expected);
    // Delete=1: the clean-up reported on the progress page, last entry first, and
    // removed everything; the shortcut made before it stays.
    EXPECT_EQ(trace.substr(expected.size()), "header: File Cleanup | Removing temp files\n"
                                             "status: Cleaning up ...\n"
                                             "range: 3\n"
                                             "description: The extracted files are being removed.\n"
                                             "status: Deleting b.txt ...\n"
                                             "position: 1\n"
                                             "status: Deleting docs/readme.txt ...\n"
                                             "position: 2\n"
                                             "status: Deleting docs/ ...\n"
                                             "position: 3\n");
    // Delete=1 removed the extracted folder, while the shortcut, written as a .desktop file,
    // remains.
    EXPECT_FALSE(fs::exists(home / "target"));
    EXPECT_TRUE(fs::exists(home / "links/readme.desktop"));
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used unless one is already set, so no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // The threadsafe style re-executes this program for EXPECT_EXIT, which is why the full run
    // repeats its test from the start in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Made after InitGoogleTest has taken its flags out of argc and argv, and before any test
    // builds a widget.
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
