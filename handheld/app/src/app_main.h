// The application's start: one copy per user, the start-up checks, the main
// window and the event loop.
//
// One option: --server HOST[:PORT] (or --server=HOST[:PORT]) downloads from
// that data server for this run; the "Server" setting stays as it is. A
// missing or malformed value ends the program with exit code 2.
//
// Two environment variables serve scripts, never ordinary use:
//   HOOPLANE_SCREENSHOTS=FOLDER  once loaded, saves a PNG of each tab and of
//                                the sub-windows into FOLDER, prints FOLDER
//                                and ends (no single-copy check); with
//                                --server it also downloads the standings
//                                and saves the Download window and the
//                                Standings tab after it; the Today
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

// Downloads the standings through the Download window and saves download.png
// (the window while the file arrives) and tab-1-standings-downloaded.png.
// Returns false when the download failed or a picture could not be written.
bool SaveDownloadScreenshots(MainWindow& window, const QString& folder);

// Finds --server HOST[:PORT] or --server=HOST[:PORT] in `args`. Returns false
// when the option is there without a valid value; `server` is then empty.
bool ServerOption(const QStringList& args, QString& server);
