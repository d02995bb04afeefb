// The user's settings file: the install folder written by the installer and
// the three settings of AppSettings.
//
// The file is a QSettings INI file, by default
// $XDG_CONFIG_HOME/Vestrel/hoopLane.conf. "Install" and "OffSet" are stored as
// text, "Team" and "Index" as integers. Every write replaces the file
// atomically, so a crash never leaves half a file behind.
#pragma once

#include <QString>

#include "league/time_zones.h"

// The settings file of the current user.
QString DefaultSettingsFile();

// Longest "OffSet" text that is read, in characters (a value of 256 or more
// characters counts as a failed read).
inline constexpr int kOffSetTextMax = 255;

// Reads "OffSet", "Team" and "Index" in this order and stops at the first that
// is missing or unreadable; values read before the failure are kept, the others
// keep what `settings` held. Returns true when all three were read.
// "OffSet" is converted like C's strtol (leading blanks and a sign, stop at the
// first non-digit, no digits gives 0); "Team" and "Index" must be integers.
// No range is enforced.
bool LoadSettings(const QString& file, AppSettings& settings);

// Writes "OffSet" (as text), "Index" and "Team" in one atomic replacement of
// the file, keeping every other value in it. Returns false when the file could
// not be written; it is then unchanged.
bool SaveSettings(const QString& file, const AppSettings& settings);

// The "Install" value: the folder that holds the data files. Returns false
// when the file or the value is missing or empty.
bool ReadInstallFolder(const QString& file, QString& folder);

// Sets "Install", keeping every other value (what an installer does).
bool WriteInstallFolder(const QString& file, const QString& folder);

// The "Server" value: the data server, "host" or "host:port". Gives
// DefaultDataServer when the value is missing; a value that is there is
// returned as it stands (the download refuses one of another form).
QString ReadServerSetting(const QString& file);

// C-style text-to-long of `text`, saturated to the 32-bit range.
std::int32_t CStyleTextToInt(const QString& text);
