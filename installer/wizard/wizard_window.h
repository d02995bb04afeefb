// The wizard as the extraction, the finishing actions and the clean-up see it.
// Calls may come from any thread; each is carried out on the GUI thread and
// returns once done (a blocking queued call), so texts appear in the order of the
// calls. The GUI thread never waits for those threads, and a question box's own
// event loop serves the calls, so nothing deadlocks while a box is open.
#pragma once

#include "extraction.h"
#include "install_window.h"

#include <functional>

class WizardFrame;

class WizardWindow final : public InstallWindow, public ExtractionProgress {
  public:
    explicit WizardWindow(WizardFrame& frame) : frame_(frame) {}

    // InstallWindow
    void HideFrame() override;
    void ShowFrame() override;
    void SetHeader(const std::string& title, const std::string& subtitle) override;
    void SetDescription(const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetProgressRange(std::uint32_t total) override;
    void SetProgressPosition(std::uint32_t done) override;
    void Pause(int milliseconds) override;

    // ExtractionProgress
    void SetRange(std::uint32_t entryCount) override { SetProgressRange(entryCount); }
    void SetPosition(std::uint32_t done) override { SetProgressPosition(done); }
    void Pause() override { Pause(300); }
    // Posts the frame the "Next >" command (not waited for).
    void Complete() override;

  private:
    void OnGuiThread(const std::function<void()>& change);

    WizardFrame& frame_;
};
