/*
 * Runs the installer as a terminal dialogue. The main thread asks the welcome, license and folder
 * questions, then starts the extraction on a detached thread and waits for terminal events until
 * completion is posted. The extraction and the finishing actions report through the InstallWindow
 * and ExtractionProgress overrides, which redraw a single progress line under lock_; main-thread
 * text first closes that line. Ctrl-C leads to an exit question, during which the progress line is
 * suppressed. The process ends through ExitInstaller or the clean-up, never by returning.
 */
#include "text_wizard.h"

#include "exit.h"
#include "finishing_actions.h"
#include "install_window.h"
#include "installer_config.h"
#include "platform.h"
#include "terminal.h"
#include "wizard_steps.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Event byte posted by the extraction thread on completion; the main thread receives it from
// WaitForInput and sets completed_.
constexpr char kCompleteEvent = 'c';

// The bytes of text that fit columns characters (UTF-8 sequences kept whole).
std::string FitColumns(const std::string& text, int columns) {
    // Each byte that is not a UTF-8 continuation byte (10xxxxxx) counts as a character start, and
    // the text is cut before the start that would exceed columns. With columns 3, "héllo" becomes
    // "hél", keeping é's two bytes together.
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == columns)
            return text.substr(0, i);
    }
    return text;
}

// Same trimming as TrimBlanks, but returns an owning copy for answers read from the terminal.
std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "";
    std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The terminal's side of the installation: the progress line that the extraction
// and the clean-up feed from their threads, and the questions asked on the main
// thread. Output of other threads waits while a question is open.
class TextWizard final : public InstallWindow, public ExtractionProgress {
  public:
    [[noreturn]] void Run();

    // InstallWindow (the finishing actions and the clean-up)
    void HideFrame() override;
    void ShowFrame() override;
    void SetHeader(const std::string& title, const std::string& subtitle) override;
    void SetDescription(const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetProgressRange(std::uint32_t total) override;
    void SetProgressPosition(std::uint32_t done) override;
    void Pause(int milliseconds) override;

    // ExtractionProgress (the extraction's thread)
    void SetRange(std::uint32_t entryCount) override { SetProgressRange(entryCount); }
    // Runs on the extraction thread; forwards to the locked progress setters.
    void SetPosition(std::uint32_t done) override { SetProgressPosition(done); }
    void Pause() override {} // the line stays on screen anyway
    // Only posts an event; the main thread, not the extraction thread, acts on completion.
    void Complete() override { PostTerminalEvent(kCompleteEvent); }

    // A message box (FatalError) on the terminal: ends the progress line first.
    void ShowBox(std::string_view caption, std::string_view text);

  private:
    void Welcome();
    void License();
    void Folder();
    [[noreturn]] void Extract();
    [[noreturn]] void Finish();

    // A line of input; Ctrl-C asks the exit question (and the prompt is shown
    // again); a closed input ends the installer.
    std::string ReadAnswer(const std::string& prompt);
    bool AskYesNo(const std::string& question, bool yesByDefault);
    // Ctrl-C or a refusal: "exit setup?"; Yes ends the installer.
    void ConfirmExit();

    void Print(const std::string& text); // from the main thread
    void EndLineLocked();                // closes a drawn progress line
    void DrawLocked();                   // the progress line, when it may be drawn
    void PrintHeader(const PageHeader& header);

    // Guards the progress fields below and the terminal writes made under them. These writes come
    // from the main thread and from the extraction or clean-up threads. completed_ is the
    // exception: only the main thread touches it.
    std::mutex lock_;
    bool lineOpen_ = false; // a progress line is on screen without its line feed
    // Starts true. Extract clears it, and ConfirmExit sets it for its question and then restores
    // the previous value.
    bool quiet_ = true;     // no progress line: before the extraction, while asking
    bool hidden_ = false;   // the configured program runs
    std::uint32_t total_ = 0;
    std::uint32_t done_ = 0;
    std::string status_;
    // Read by Extract's loop. ReadAnswer and ConfirmExit set it too, so a completion consumed
    // while a question waited is not lost.
    bool completed_ = false; // the extraction's completion arrived
};

// Set by RunTextWizard before Run installs TerminalBox, so message boxes find the wizard.
TextWizard* current = nullptr;

// Message-box hook: routes fatal errors through ShowBox so they start on a fresh line after any
// progress bar.
void TerminalBox(std::string_view caption, std::string_view text, MessageIcon) {
    current->ShowBox(caption, text);
}

void TextWizard::ShowBox(std::string_view caption, std::string_view text) {
    std::lock_guard guard(lock_);
    EndLineLocked();
    MessageBoxToStderr(caption, text, MessageIcon::Error);
}

// Closes an open progress line before writing, so text never continues the bar.
void TextWizard::Print(const std::string& text) {
    std::lock_guard guard(lock_);
    EndLineLocked();
    WriteOut(text);
}

void TextWizard::EndLineLocked() {
    if (lineOpen_) {
        WriteOut("\n");
        lineOpen_ = false;
    }
}

void TextWizard::DrawLocked() {
    // Nothing is drawn before the extraction, during a question, or while the configured program
    // runs; callers still store the new values.
    if (quiet_ || hidden_)
        return;
    constexpr int kBarWidth = 20;
    // done is clamped to total so the bar and the percentage never exceed full, and a total of 0
    // shows a full bar at 100%. With total 200 and done 50, 5 of 20 cells are filled and the line
    // shows 25%.
    std::uint32_t done = done_ > total_ ? total_ : done_;
    // The products use 64 bits so that done times 20 or 100 cannot overflow 32 bits for large
    // counts.
    int filled =
        total_ == 0 ? kBarWidth : static_cast<int>(std::uint64_t{done} * kBarWidth / total_);
    int percent = total_ == 0 ? 100 : static_cast<int>(std::uint64_t{done} * 100 / total_);
    std::string line = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] ";
    std::string number = std::to_string(percent) + "%";
    // Pads the percentage to 4 characters; it is at most "100%", so the pad count never goes
    // negative.
    line += std::string(4 - number.size(), ' ') + number + "  " + status_;
    // "\r" returns to the line start and "\x1b[K" erases what a longer previous line left. The
    // line is cut to one column less than the terminal width.
    WriteOut("\r" + FitColumns(line, GetTerminalSize().columns - 1) + "\x1b[K");
    lineOpen_ = true;
}

void TextWizard::PrintHeader(const PageHeader& header) {
    std::string title = header.title;
    Print("\n" + title + "\n" + std::string(title.size(), '-') + "\n" + header.subtitle + "\n\n");
}

// Ends the line before the configured program runs, so its output starts on a fresh line; later
// updates only store values until ShowFrame redraws.
void TextWizard::HideFrame() {
    std::lock_guard guard(lock_);
    EndLineLocked();
    hidden_ = true;
}

void TextWizard::ShowFrame() {
    std::lock_guard guard(lock_);
    hidden_ = false;
    DrawLocked();
}

void TextWizard::SetHeader(const std::string& title, const std::string& subtitle) {
    // PageHeader gets pointers into title and subtitle, which stay valid only for this call.
    PrintHeader({title.c_str(), subtitle.c_str()});
}

void TextWizard::SetDescription(const std::string& text) {
    Print(text + "\n");
}

void TextWizard::SetStatus(const std::string& text) {
    std::lock_guard guard(lock_);
    status_ = text;
    DrawLocked();
}

void TextWizard::SetProgressRange(std::uint32_t total) {
    std::lock_guard guard(lock_);
    total_ = total;
    // A new range restarts the count at 0.
    done_ = 0;
    DrawLocked();
}

void TextWizard::SetProgressPosition(std::uint32_t done) {
    std::lock_guard guard(lock_);
    done_ = done;
    DrawLocked();
}

// Blocks the calling thread for the given time, unlike the extraction's Pause, which does nothing.
void TextWizard::Pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Prints the prompt and waits for a whole line. A completion event is noted and waiting goes on.
// Any other event counts as Ctrl-C: the exit question is asked and, when refused, the prompt is
// shown again. End of input exits.
std::string TextWizard::ReadAnswer(const std::string& prompt) {
    for (;;) {
        Print(prompt);
        std::string line;
        char event = 0;
        for (;;) {
            InputKind kind = WaitForInput(true, line, event);
            if (kind == InputKind::Line)
                return line;
            if (kind == InputKind::End) {
                Print("\n");
                ExitInstaller();
            }
            if (event == kCompleteEvent) {
                completed_ = true;
                continue;
            }
            break; // Ctrl-C
        }
        Print("\n");
        ConfirmExit();
    }
}

void TextWizard::ConfirmExit() {
    bool wasQuiet = false;
    {
        // Silences the progress line for the question, remembering the previous state so it can be
        // restored afterwards.
        std::lock_guard guard(lock_);
        EndLineLocked();
        wasQuiet = quiet_;
        quiet_ = true;
    }
    // Drops input typed before the question so it is not taken as the answer.
    DiscardPendingInput();
    const std::string question = Trimmed(kExitSetupQuestion) + " [y/N] ";
    for (;;) {
        Print(question);
        std::string line;
        char event = 0;
        InputKind kind = WaitForInput(true, line, event);
        // A completion during the question is recorded for Extract's loop, and the question is
        // asked again.
        if (kind == InputKind::Event && event == kCompleteEvent) {
            completed_ = true;
            Print("\n");
            continue;
        }
        // A second Ctrl-C, or a closed input, counts as Yes.
        if (kind != InputKind::Line) {
            Print("\n");
            ExitInstaller();
        }
        std::string answer = Trimmed(line);
        if (answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes")
            ExitInstaller();
        // An empty answer means No, the default that [y/N] shows; any unrecognised answer asks
        // again.
        if (answer.empty() || answer == "n" || answer == "N" || answer == "no" || answer == "No")
            break;
        Print("Please answer y or n.\n");
    }
    // Restores the previous silence state and redraws the bar the question interrupted.
    std::lock_guard guard(lock_);
    quiet_ = wasQuiet;
    DrawLocked();
}

bool TextWizard::AskYesNo(const std::string& question, bool yesByDefault) {
    // An empty answer picks the default, which the capital letter in the prompt marks. Only y, Y,
    // yes, Yes and the matching n forms are accepted.
    const std::string prompt = question + (yesByDefault ? " [Y/n] " : " [y/N] ");
    for (;;) {
        std::string answer = Trimmed(ReadAnswer(prompt));
        if (answer.empty())
            return yesByDefault;
        if (answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes")
            return true;
        if (answer == "n" || answer == "N" || answer == "no" || answer == "No")
            return false;
        Print("Please answer y or n.\n");
    }
}

void TextWizard::Welcome() {
    const InstallerConfig& config = Config();
    std::string heading = config.Name;
    if (!config.Version.empty())
        heading += "  " + config.Version;
    std::string text = "\n" + heading + "\n" + std::string(heading.size(), '=') + "\n\n";
    if (!config.Intro.empty())
        text += config.Intro + "\n\n";
    if (!config.URL.empty())
        text += LinkText(config.URL) + "\n\n";
    Print(text);
    const char* question = config.AutoExtract ? "Extract the files now?" : "Continue?";
    // A No leads to the exit question; declining to exit asks again, so this returns only after a
    // Yes.
    while (!AskYesNo(question, true))
        ConfirmExit();
}

void TextWizard::License() {
    PrintHeader(HeaderOfPage(kLicensePage));
    const std::string text = BuildLicenseText(Config().Name);
    // The page height leaves two rows for the prompt and is at least 5 lines, so a 24-row terminal
    // shows 22 lines per page.
    const int pageLines = std::max(GetTerminalSize().rows - 2, 5);
    std::size_t start = 0;
    int shown = 0;
    while (start < text.size()) {
        // License lines are separated by CR LF and printed with a plain line feed.
        std::size_t end = text.find("\r\n", start);
        Print(text.substr(start, end - start) + "\n");
        start = end + 2;
        // After each full page with text left, any answer continues, and q skips to the acceptance
        // question.
        if (++shown % pageLines == 0 && start < text.size()) {
            std::string answer = Trimmed(
                ReadAnswer("-- More: Enter for the next page, q to go to the question -- "));
            if (answer == "q" || answer == "Q")
                break;
        }
    }
    Print("\n");
    // Refusing leads to the exit question; the loop ends only on acceptance.
    while (!AskYesNo(kAcceptLicense, false)) {
        Print("The installation can only go on when you accept the license agreement.\n");
        ConfirmExit();
    }
}

void TextWizard::Folder() {
    PrintHeader(HeaderOfPage(kFolderPage));
    InstallerConfig& config = Config();
    // With AutoExtract no folder is asked: LeaveFolderPage gets an empty path and true, and the
    // resulting targetDir is reported.
    if (config.AutoExtract) {
        LeaveFolderPage("", true, nullptr, nullptr);
        Print("The files are extracted to " + config.targetDir + "\n");
        return;
    }
    Print(std::string(kFolderDescription) + "\n\n");
    const std::string suggested =
        config.DefaultPath.empty() ? config.targetDir : config.DefaultPath;
    for (;;) {
        // An empty answer takes the suggestion: DefaultPath, or targetDir when DefaultPath is
        // empty.
        std::string typed = Trimmed(ReadAnswer("Folder [" + suggested + "]: "));
        if (typed.empty())
            typed = suggested;
        // Over-long paths are refused before LeaveFolderPage sees them.
        if (typed.size() > kFolderBoxLimit) {
            Print("The folder's path may be at most 150 characters long.\n");
            continue;
        }
        // LeaveFolderPage can ask about creating the folder and report problems through these two
        // lambdas; when it returns false the folder is asked again.
        auto ask = [&] {
            return AskYesNo(kCreateFolderQuestion, true);
        };
        auto report = [&](const std::string& text) {
            Print(text + "\n");
        };
        if (LeaveFolderPage(typed, false, ask, report))
            return;
    }
}

void TextWizard::Extract() {
    PrintHeader(HeaderOfPage(kProgressPage));
    Print(std::string(kProgressDescription) + "\n");
    {
        // Progress may be drawn from now on, before the new thread can report.
        std::lock_guard guard(lock_);
        quiet_ = false;
    }
    // Ctrl-C reaches the main thread only: the extraction thread starts with the
    // signal blocked.
    sigset_t interrupt, previous;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
    std::thread([this] { RunWizardExtraction(*this); }).detach();
    // The new thread inherited the blocked mask; restoring the main thread's mask right after
    // makes Ctrl-C arrive there.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);

    // Waits without reading lines: completion ends the loop, and any other event asks the exit
    // question. completed_ may already be set by a question answered meanwhile.
    while (!completed_) {
        std::string line;
        char event = 0;
        if (WaitForInput(false, line, event) != InputKind::Event)
            continue;
        if (event == kCompleteEvent)
            completed_ = true;
        else
            ConfirmExit();
    }
    Finish();
}

void TextWizard::Finish() {
    // An empty print still closes the progress line.
    Print("");
    InstallerConfig& config = Config();
    // Returns whether a clean-up started, which then ends the process itself.
    bool cleanupStarted = RunFinishingActions(*this);
    if (config.OpenFolder)
        PlatformOpenFolderWindow(config.targetDir);
    // Without a clean-up the wizard ends the process here.
    if (!cleanupStarted) {
        Print("\nThe files were extracted to " + config.targetDir + "\n");
        ExitInstaller();
    }
    // The clean-up reports here and ends the process; Ctrl-C still asks.
    for (;;) {
        std::string line;
        char event = 0;
        // Only interrupt events matter now; lines and other events are ignored.
        if (WaitForInput(false, line, event) == InputKind::Event && event == kInterruptEvent)
            ConfirmExit();
    }
}

// The steps run in this order on the main thread; License is skipped with AutoExtract, and Extract
// never returns.
void TextWizard::Run() {
    // Fatal errors from here on print through ShowBox.
    SetMessageBox(&TerminalBox);
    Welcome();
    if (!Config().AutoExtract)
        License();
    Folder();
    Extract();
    ExitInstaller(); // not reached: the extraction's end finishes the installer
}

} // namespace

void RunTextWizard() {
    // Terminal events must work before any question or progress can be waited on; failing that is
    // fatal.
    if (!OpenTerminalEvents())
        FatalError("Could not set up the terminal.");
    // Static, so the object outlives the detached extraction thread and stays valid through
    // current.
    static TextWizard wizard;
    current = &wizard;
    wizard.Run();
}
