// The titles of the main window and its sub-windows: what the user sees and
// what the open-once guard finds each sub-window by.
#pragma once

inline constexpr const char* kMainWindowTitle = "Hoop Lane";
inline constexpr const char* kOptionsTitle = "HPL Options";
inline constexpr const char* kCalendarTitle = "HPL Calendar";
inline constexpr const char* kDownloadTitle = "HPL Download";
inline constexpr const char* kAboutTitle = "About Hoop Lane";
inline constexpr const char* kHelpTitle = "Help";
