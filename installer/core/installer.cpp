// The installer's entry: configuration, then the silent run or the wizard.
#include "exit.h"
#include "extraction.h"
#include "gui_module.h"
#include "installer_config.h"
#include "paths.h"
#include "platform.h"
#include "string_list.h"

#include <unistd.h>

namespace {
WizardFunction wizard = nullptr;
} // namespace

void SetWizard(WizardFunction function) {
    wizard = function;
}

// Not built yet: the shortcuts, the configured program and the clean-up come with
// the finishing actions. Until then nothing is done and the caller ends the
// installer.
bool RunFinishingActions() {
    return false;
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
        bool cleanupStarted = RunFinishingActions();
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
    if (wizard == nullptr && DisplayAvailable()) {
        if (const GuiModule* gui = LoadGuiModule())
            wizard = gui->runWizard;
    }
    if (wizard == nullptr) {
        FatalError(ErrorWithoutErrno(
            "This installer has no wizard; only silent installs (NoGUI=1) are supported."));
    }
    wizard();
    return 1;
}
