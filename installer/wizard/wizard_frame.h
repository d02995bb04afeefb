// The wizard's frame: header band, self-name label, the buttons "< Back",
// "Next >" and "Cancel", and one page at a time. Runs on the GUI thread; the
// extraction and the clean-up reach it through WizardWindow.
#pragma once

#include "dialog_units.h"
#include "wizard_page.h"
#include "wizard_steps.h"
#include "wizard_window.h"

#include <QDialog>

#include <string>

class QFrame;
class QLabel;
class QPushButton;

// What the tests replace.
struct WizardSeams {
    // Ends the installer (ExitInstaller).
    void (*exit)();
    // Opens the welcome page's link with the desktop's handler.
    void (*openLink)(const std::string& url);
    // The folder chooser "Choose an Extraction Folder".
    bool (*chooseFolder)(QWidget* owner, QString& folder);
    // Starts the extraction on a thread of its own, reporting to progress.
    void (*startExtraction)(ExtractionProgress& progress);
    // Told (on the GUI thread) of each change that WizardWindow makes: what
    // ("header", "description", "status", "range", "position") and the text.
    void (*trace)(const std::string& what, const std::string& text);
};
WizardSeams DefaultWizardSeams();

class WizardFrame final : public QDialog {
  public:
    explicit WizardFrame(const WizardSeams& seams = DefaultWizardSeams());

    int pageIndex() const { return pageIndex_; }
    WizardPage* page() const { return page_; }
    WizardWindow& window() { return window_; }
    const DialogUnits& units() const { return units_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }

    // The frame's commands.
    void Back();
    void Next();
    void Cancel();    // the Cancel button and the close box
    void EscapeKey(); // the Escape key
    // The header band's texts.
    void SetHeader(const QString& title, const QString& subtitle);
    // Tells the trace seam of a change made through WizardWindow.
    void Trace(const std::string& what, const std::string& text) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void ShowPage();
    void AskToExit(const char* question);
    void FinishInstallation();

    WizardSeams seams_;
    DialogUnits units_;
    QString face_;
    int pageIndex_ = kWelcomePage;
    WizardPage* page_ = nullptr;
    WizardWindow window_;
    bool finished_ = false;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QFrame* headerRule_ = nullptr;
    QFrame* buttonRule_ = nullptr;
    QLabel* selfName_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Opens the wizard on the process's QApplication and runs it; the process ends
// inside (ExitInstaller, or the clean-up).
[[noreturn]] void RunWizardFrame();
