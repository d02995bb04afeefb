// An installer failure as a value. Library code (the block search, the profile
// reading, the extraction) returns it; only the top of the program (RunInstaller,
// the wizard's worker, zipwell-pack) turns it into the one FatalError call, so the
// user sees the same texts wherever the fault happened.
#pragma once

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

struct InstallError {
    // The fixed text of the error tables ("Could not extract the current file."),
    // with a reason appended where the installer gives one.
    std::string text;
    // errno as captured where the fault happened; 0 when no system call failed
    // (FatalError then adds no system text).
    int error = 0;
};

// Success (no value) or the error that stopped the step.
using InstallResult = std::optional<InstallError>;

// An error with errno as it stands now: call it right after the failing call.
inline InstallError ErrorWithErrno(std::string_view text) {
    return InstallError{std::string(text), errno};
}

// An error with no system error behind it (the archive's or the block's content).
inline InstallError ErrorWithoutErrno(std::string_view text) {
    return InstallError{std::string(text), 0};
}
