// The installer's entry: configuration, then the silent run or the wizard.
#include "exit.h"
#include "extraction.h"
#include "finishing_actions.h"
#include "gui_module.h"
#include "install_window.h"
#include "installer_config.h"
#include "paths.h"
#include "platform.h"
#include "string_list.h"
#include "terminal.h"
#include "text_wizard.h"

#include <unistd.h>

namespace {
WizardFunction wizard = nullptr;
} // namespace

void SetWizard(WizardFunction function) {
    wizard = function;
}

int RunInstaller() {
    ExtractedList().entries.clear();
    ShortcutList().entries.clear();
    // Library code reports its failures as values; this is where they end the
    // installer, through the one FatalError call.
    if (InstallResult failed = LoadConfigBlock())
        FatalError(*failed);
    InstallerConfig& config = Config();

    if (config.NoGUI != 0) {
        if (!IsFolder(config.targetDir) && !CreateFolderTree(config.targetDir))
            FatalError(ErrorWithErrno("Couldn't create output directory."));
        SilentProgress progress;
        if (InstallResult failed = RunExtraction(progress))
            FatalError(*failed);
        // No window: the clean-up shows nothing and skips its pauses. The window
        // lives on while the clean-up thread runs, since this scope never ends.
        NoInstallWindow window;
        bool cleanupStarted = RunFinishingActions(window);
        if (config.OpenFolder)
            PlatformOpenFolderWindow(config.targetDir);
        if (!cleanupStarted)
            ExitInstaller();
        // The clean-up thread ends the process itself.
        for (;;)
            pause();
    }

    config.fontFace = IsFontInstalled("Tahoma") ? "Tahoma" : "MS Shell Dlg";
    config.fontHeight = 13;
    if (wizard != nullptr) {
        wizard();
        return 1;
    }
    // The window when a display can be used (it ends the process itself), else the
    // same steps as a dialogue on the terminal.
    if (DisplayAvailable()) {
        if (const GuiModule* gui = LoadGuiModule())
            gui->runWizard();
    }
    if (TerminalAvailable())
        RunTextWizard();
    FatalError(ErrorWithoutErrno("This installer needs a display or a terminal to ask its "
                                 "questions; set NoGUI=1 in its configuration for a silent "
                                 "install."));
}
