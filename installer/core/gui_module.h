// The installer's GUI lives in a module of its own (Qt and everything it pulls in),
// carried inside the installer's image and loaded only when a window is to be
// shown: a silent run never loads Qt, so it starts as fast as a plain program.
#pragma once

#include "exit.h"

#include <cstddef>
#include <string_view>

struct GuiModule {
    // Shows a modal message box; false when no window system could be used (the
    // caller then writes to stderr).
    bool (*showMessageBox)(std::string_view caption, std::string_view text, MessageIcon icon);
    // Asks a yes/no question in a modal box; false when no window system could be
    // used, else yes holds the answer.
    bool (*askQuestion)(std::string_view caption, std::string_view text, MessageIcon icon,
                        bool& yes);
    // Runs the wizard window, which ends the process itself; returns false at once
    // when no window system could be used (the caller then tries the terminal).
    bool (*runWizard)();
};

// The module's one exported function.
extern "C" const GuiModule* zipwell_gui_module();

// Tells the core where the module's image lies in memory.
void SetGuiImage(const unsigned char* image, std::size_t size);

// DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

// Loads the module once (from memory, no file on disk); null when there is no
// image or it cannot be loaded.
const GuiModule* LoadGuiModule();
