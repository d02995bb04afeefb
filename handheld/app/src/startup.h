// Start-up checks: the install folder, the three data-file paths and the
// season file's stamp.
#pragma once

#include <QString>
#include <functional>

// Paths of the three data files in the install folder.
struct DataPaths {
    QString StandingsPath;
    QString RosterPath;
    QString SeasonPath;
};

// Room of a data-file path in characters, the terminating zero included.
inline constexpr int kDataPathCapacity = 260;

// Caption of the start-up message boxes.
inline constexpr const char* kStartupCaption = "Hoop Lane";
inline constexpr const char* kNotInstalledText =
    "Hoop Lane does not appear to be installed properly.\n\nPlease run install again.";
inline constexpr const char* kScheduleMismatchText =
    "Hoop Lane version does not match schedule.\n\nPlease install the most current version.";

// Builds the three paths from the "Install" value of the settings file.
// Returns false when the value is missing or empty, or when a path would not
// fit its capacity; `paths` is then unchanged.
bool LocateDataFiles(const QString& settingsFile, DataPaths& paths);

// Shows a start-up stop message (caption "Hoop Lane", stop icon, OK button).
using StopBox = std::function<void(const QString& text)>;

// The stop box of the running application.
void ShowStopMessage(const QString& text);

// Runs the install check and then the schedule stamp check. On the first
// failure it shows its message through `stop` and returns false.
bool RunStartupChecks(const QString& settingsFile, DataPaths& paths, const StopBox& stop);
