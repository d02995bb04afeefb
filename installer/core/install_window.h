// What the finishing actions and the clean-up ask of the window around the
// installation (the wizard's frame and its progress page). A silent run has no
// window and uses NoInstallWindow, which does nothing.
//
// Calls may come from any thread (the clean-up runs on a thread of its own). A
// window implementation forwards each call to its own thread and returns once the
// change is made, so that the order of texts on screen is the order of the calls.
#pragma once

#include <cstdint>
#include <string>

class InstallWindow {
  public:
    virtual ~InstallWindow() = default;
    // Hides the frame while a waited-for program runs, and shows it again.
    virtual void HideFrame() = 0;
    virtual void ShowFrame() = 0;
    // The header band's title and subtitle.
    virtual void SetHeader(const std::string& title, const std::string& subtitle) = 0;
    // The progress page's description text and status line.
    virtual void SetDescription(const std::string& text) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    // The progress bar: range 0 .. total, then the position.
    virtual void SetProgressRange(std::uint32_t total) = 0;
    virtual void SetProgressPosition(std::uint32_t done) = 0;
    // Keeps the page readable for a moment; a window-less run does not wait.
    virtual void Pause(int milliseconds) = 0;
};

class NoInstallWindow final : public InstallWindow {
  public:
    void HideFrame() override {}
    void ShowFrame() override {}
    void SetHeader(const std::string&, const std::string&) override {}
    void SetDescription(const std::string&) override {}
    void SetStatus(const std::string&) override {}
    void SetProgressRange(std::uint32_t) override {}
    void SetProgressPosition(std::uint32_t) override {}
    void Pause(int) override {}
};
