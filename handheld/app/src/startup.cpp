/*
 * Runs the start-up checks in order: find the install folder in the settings file and build the
 * three data-file paths, then check the season file with CheckScheduleVersion. The first failure
 * shows its text through the given StopBox; in the running application that is ShowStopMessage, a
 * blocking critical message box.
 */
#include "startup.h"

#include <QMessageBox>

#include "league/season.h"
#include "settings_store.h"

bool LocateDataFiles(const QString& settingsFile, DataPaths& paths) {
    QString folder;
    if (!ReadInstallFolder(settingsFile, folder))
        return false;
    // The longest of the three names decides whether they all fit.
    const QString standings = folder + QStringLiteral("/Standings.dat");
    // Roster.dat and Season.dat are shorter names than Standings.dat, so only this path is
    // checked. It must leave room for the terminating zero, so 259 characters is the most allowed.
    if (standings.size() >= kDataPathCapacity)
        return false;
    paths.StandingsPath = standings;
    paths.RosterPath = folder + QStringLiteral("/Roster.dat");
    paths.SeasonPath = folder + QStringLiteral("/Season.dat");
    return true;
}

void ShowStopMessage(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kStartupCaption), text,
                    QMessageBox::Ok);
    box.exec();
}

// paths is filled before the schedule check, so it holds the built paths even when that check
// fails.
bool RunStartupChecks(const QString& settingsFile, DataPaths& paths, const StopBox& stop) {
    if (!LocateDataFiles(settingsFile, paths)) {
        stop(QString::fromLatin1(kNotInstalledText));
        return false;
    }
    if (!CheckScheduleVersion(paths.SeasonPath)) {
        stop(QString::fromLatin1(kScheduleMismatchText));
        return false;
    }
    return true;
}
