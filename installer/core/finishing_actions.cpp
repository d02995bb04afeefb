#include "finishing_actions.h"

#include "cleanup.h"
#include "command_line.h"
#include "desktop_entry.h"
#include "exit.h"
#include "installer_config.h"
#include "paths.h"
#include "process.h"
#include "program_kind.h"
#include "string_list.h"
#include "text.h"

#include <unistd.h>
#include <vector>

namespace {

// The folder of a path; empty for a bare name (the current folder, nothing to
// create) and "/" for a name right below the root.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return "/";
    return ParentFolder(path);
}

void MakeFolderFor(const std::string& path) {
    std::string folder = FolderOf(path);
    if (!folder.empty() && !IsFolder(folder))
        CreateFolderTree(folder);
}

// One Shortcut<n> value: expand both paths, make their folders, write the entry.
void MakeConfiguredShortcut(std::string_view entry) {
    std::string linkText, targetText, link, target;
    if (!ShortcutFields(entry, linkText, targetText) || !ExpandPathVariables(linkText, link) ||
        !ExpandPathVariables(targetText, target))
        return;
    NormalizePath(link);
    NormalizePath(target);
    if (link.empty() || target.empty())
        return;
    MakeFolderFor(link);
    MakeFolderFor(target);
    CreateShortcut(link, FolderOf(target), target);
}

void ReportCannotExecute(std::string_view commandLine) {
    ShowMessageBox("Error", CannotExecuteText(commandLine), MessageIcon::Error);
}

// A native program: Comm split into its arguments, started and waited for with
// the frame hidden. A command line longer than its room is refused, never cut.
void RunAndWait(InstallWindow& window, const std::string& program, const std::string& comm) {
    std::string commandLine = program + " " + comm;
    std::vector<std::string> arguments{program};
    std::vector<std::string> split;
    pid_t child = 0;
    if (commandLine.size() > kMaxPathText || !SplitArguments(comm, split)) {
        ReportCannotExecute(commandLine);
        return;
    }
    arguments.insert(arguments.end(), split.begin(), split.end());
    if (!StartProcess(program, arguments, false, child)) {
        ReportCannotExecute(commandLine);
        return;
    }
    window.HideFrame();
    WaitForProcess(child);
    window.ShowFrame();
}

} // namespace

bool ShortcutFields(std::string_view entry, std::string& link, std::string& target) {
    link = GetField(entry, '|', 0);
    target = GetField(entry, '|', 1);
    return !link.empty() && !target.empty();
}

std::string CannotExecuteText(std::string_view commandLine) {
    return std::string(commandLine) + " could not be executed.";
}

void CreateShortcut(const std::string& link, const std::string& workingFolder,
                    const std::string& target) {
    std::string path = DesktopEntryPath(link);
    WriteFileAtomically(path, DesktopEntryText(DesktopEntryName(path), target, workingFolder,
                                               IsExecutableFile(target), LauncherIcon(target)));
}

bool RunConfiguredProgram(InstallWindow& window) {
    InstallerConfig& config = Config();
    // The sync manager's folder becomes the current folder when there is one;
    // relative paths in Comm are taken from there.
    std::string syncFolder;
    if (ExpandPathVariables("$activesync$", syncFolder) && !syncFolder.empty() &&
        chdir(syncFolder.c_str()) != 0) {
        // Ignored: the program starts in the current folder.
    }
    NormalizePath(config.targetDir);

    std::string program;
    if (!ExpandPathVariables(config.Exec, program)) {
        ReportCannotExecute(config.Exec); // expands beyond 259 bytes
        return false;
    }
    NormalizePath(program);
    switch (ClassifyProgram(program)) {
    case ProgramKind::Program:
        if (IsNativeProgram(program)) {
            RunAndWait(window, program, config.Comm);
            return false;
        } else {
            // Started alone and not waited for; a failure is not reported.
            pid_t child = 0;
            StartProcess(program, {program}, false, child);
            return true;
        }
    case ProgramKind::Document: {
        pid_t child = 0;
        StartProcess("xdg-open", {"xdg-open", program}, true, child);
        return false;
    }
    case ProgramKind::None:
        break;
    }
    return false;
}

bool RunFinishingActions(InstallWindow& window) {
    // The archive is extracted: whatever follows, the installation has finished
    // (a program that cannot be started is reported but is no failure).
    MarkInstallationFinished();
    StringList& shortcuts = ShortcutList();
    while (shortcuts.Count() > 0) {
        MakeConfiguredShortcut(shortcuts.Top());
        shortcuts.Pop();
    }
    InstallerConfig& config = Config();
    bool handedOver = false;
    if (!config.Exec.empty())
        handedOver = RunConfiguredProgram(window);
    if (config.Delete % 2 != 0 && !handedOver)
        return StartCleanUpThread(window);
    return false;
}
