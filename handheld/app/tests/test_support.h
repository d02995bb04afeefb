// A temporary install: the fixture data files in a folder and a settings file
// whose "Install" names it.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "settings_store.h"
#include "startup.h"

// Every path lies under root, so the install folder and the settings file are deleted along with
// the fixture; the settings file sits in config/Vestrel beside the install folder, not inside it.
struct TempInstall {
    QTemporaryDir root;
    QString folder;
    QString settingsFile;
    DataPaths paths;

    // With withData false the folder stays empty of data files; the settings file and paths are
    // still written, so start-up checks can find the install but not its files.
    explicit TempInstall(bool withData = true) {
        folder = root.path() + QStringLiteral("/install");
        QDir().mkpath(folder);
        settingsFile = root.path() + QStringLiteral("/config/Vestrel/hoopLane.conf");
        if (withData) {
            for (const char* name : {"Standings.dat", "Roster.dat", "Season.dat"})
                QFile::copy(QStringLiteral(HOOPLANE_FIXTURES "/") + QLatin1String(name),
                            folder + QLatin1Char('/') + QLatin1String(name));
        }
        WriteInstallFolder(settingsFile, folder);
        LocateDataFiles(settingsFile, paths);
    }

    // Replaces the settings file with `text`.
    void WriteSettingsText(const QString& text) const {
        QFile file(settingsFile);
        // Truncate empties the old contents, so keys from earlier writes, such as "Install", are
        // gone unless `text` repeats them.
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }

    QString SettingsText() const {
        QFile file(settingsFile);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    void WriteData(const QString& name, const QByteArray& bytes) const {
        QFile file(folder + QLatin1Char('/') + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
};
