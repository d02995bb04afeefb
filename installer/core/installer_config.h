// The installer's process-wide settings record and its entry points.
//
// The installer file is the program image, then the configuration block (INI text
// that begins with the marker line), then the zip archive. LoadConfigBlock finds
// the block in the installer's own file and fills the record; RunInstaller runs a
// silent install or hands over to the wizard.
#pragma once

#include "install_error.h"

#include <cstdint>
#include <string>

// Paths live in buffers of 260 bytes including the terminator: at most 259 bytes
// of text. Longer paths are refused, never cut.
inline constexpr std::size_t kMaxPath = 260;
inline constexpr std::size_t kMaxPathText = kMaxPath - 1;

// Where the block and the archive may lie in the installer file.
inline constexpr std::uint32_t kMarkerFirstOffset = 20000;  // first offset searched
inline constexpr std::uint32_t kMarkerLastOffset = 500000;  // last start of the marker
inline constexpr std::uint32_t kArchiveLastOffset = 800004; // last start of the archive

struct InstallerConfig {
    std::int32_t ZipSize = 0;
    std::int32_t Delete = 0;
    std::int32_t NoGUI = 0;
    std::int32_t Debug = 0;
    std::string Name;        // up to 254
    std::string Version;     // up to 254
    std::string Exec;        // up to 254
    std::string Comm;        // up to 254
    std::string DefaultPath; // up to 259, expanded and normalised
    std::string Intro;       // up to 1023, line breaks converted
    bool AutoExtract = false;
    bool OpenFolder = false;
    std::string URL;    // up to 127
    std::string Author; // up to 254

    std::string installerPath;       // full path of the installer file
    int installerFile = -1;          // read descriptor on it, open until ExitInstaller
    std::uint32_t archiveOffset = 0; // offset of the archive's first local header
    std::string targetDir;           // extraction folder (up to 259)
    std::string fontFace;            // wizard text face
    int fontHeight = 13;             // wizard text height
};

// The one record of the process.
InstallerConfig& Config();

// Reads the configuration block of the installer file into Config() and
// ShortcutList(). On failure returns the error for FatalError: "Could not read the
// source SFX." (the file cannot be named, opened or read), "Could not get file
// info. This archive is likely corrupted." (no marker or no archive in range), "The
// configuration value KEY is too long." (DefaultPath, Exec) or "The extraction
// folder's path is too long.".
InstallResult LoadConfigBlock();

// The installer: configuration, then a silent run or the wizard. Never returns in
// practice (every path ends in ExitInstaller); the result would be 1.
int RunInstaller();

// Names the installer file to read instead of the running program's own image
// (used by the test runner, so that sanitizer builds can run whole installs).
void SetInstallerFileOverride(const std::string& path);

// The wizard seam. A non-silent run calls the installed wizard, which ends the
// process through ExitInstaller. Without one, a non-silent run stops with a clear
// message (see docs/installer-core.md).
using WizardFunction = void (*)();
void SetWizard(WizardFunction wizard);

// Finishing actions: shortcuts, the configured program, the clean-up. Returns
// true when the clean-up was started. (Not built yet: returns false.)
bool RunFinishingActions();
