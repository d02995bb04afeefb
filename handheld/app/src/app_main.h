// The application's start: one copy per user, the start-up checks, the main
// window and the event loop.
//
// Two environment variables serve scripts, never ordinary use:
//   HOOPLANE_SCREENSHOTS=FOLDER  once loaded, saves a PNG of each tab and of
//                                the sub-windows into FOLDER, prints FOLDER
//                                and ends (no single-copy check); the Today
//                                tab shows HOOPLANE_SCREENSHOT_DATE
//                                (MM/DD/YYYY) if set, else today or, when
//                                today has no games, the season's first;
//   HOOPLANE_STARTUP_PROBE=1     prints "shown NS" at the window's first paint
//                                and "ready NS" after the last loading stage
//                                (CLOCK_MONOTONIC nanoseconds) and ends.
#pragma once

#include <QString>

class MainWindow;

int RunHoopLane(int argc, char** argv);

// Saves tab-N-NAME.png for the five tabs and options.png, calendar.png,
// date-picker.png, about.png and help.png into `folder`. Returns false when a
// picture could not be written.
bool SaveScreenshots(MainWindow& window, const QString& folder);
