/*
 * Reads and writes the user's INI settings file with QSettings, opening a fresh store on each
 * call. Loading reads OffSet as text converted by strtoll rules, then Team and Index as strict
 * integers, and stops at the first failure. Saves require an atomic sync and succeed only when the
 * store reports no error afterwards. The server value falls back to DefaultDataServer when the
 * file is unreadable or the key is absent.
 */
#include "settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "download/data_server.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

const QString kInstall = QStringLiteral("Install");
const QString kOffSet = QStringLiteral("OffSet");
const QString kTeam = QStringLiteral("Team");
const QString kIndex = QStringLiteral("Index");
const QString kServer = QStringLiteral("Server");

// The text of a value. An INI value with unquoted commas reads as a list;
// it is joined back into the text that was written.
bool ValueText(const QSettings& store, const QString& key, QString& text) {
    if (!store.contains(key))
        return false;
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::QStringList)
        text = value.toStringList().join(QLatin1Char(','));
    else
        text = value.toString();
    return true;
}

// Unlike OffSet, this accepts only a whole integer after trimming: "  12 " gives 12, while "12abc"
// fails. A number outside the int range also fails.
bool ValueInt(const QSettings& store, const QString& key, std::int32_t& number) {
    QString text;
    if (!ValueText(store, key, text))
        return false;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    number = value;
    return true;
}

// Checked before every read and write, so a file that QSettings reports as broken is neither read
// nor replaced.
bool Readable(const QSettings& store) {
    return store.status() == QSettings::NoError;
}

bool Commit(QSettings& store) {
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

QString DefaultSettingsFile() {
    // The file QSettings gives organisation "Vestrel", application "hoopLane"
    // on Linux; it is written in INI format.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vestrel/hoopLane.conf");
}

// strtoll skips leading blanks, takes a sign and stops at the first non-digit, so "-5:30" gives -5
// and "abc" gives 0. Values past the 32-bit range are clamped, so "9999999999" gives INT32_MAX.
std::int32_t CStyleTextToInt(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    const long long value = std::strtoll(bytes.constData(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

bool LoadSettings(const QString& file, AppSettings& settings) {
    const QSettings store(file, QSettings::IniFormat);
    if (!Readable(store))
        return false;

    QString offSet;
    // Text longer than kOffSetTextMax, 255 characters, counts as a failed read and leaves settings
    // untouched.
    if (!ValueText(store, kOffSet, offSet) || offSet.size() > kOffSetTextMax)
        return false;
    settings.OffSet = CStyleTextToInt(offSet);

    std::int32_t team = 0;
    if (!ValueInt(store, kTeam, team))
        return false;
    // Each value is stored as soon as it is read, so a failure on Index leaves OffSet and Team
    // already changed.
    settings.Team = team;

    std::int32_t index = 0;
    if (!ValueInt(store, kIndex, index))
        return false;
    settings.Index = index;
    return true;
}

bool SaveSettings(const QString& file, const AppSettings& settings) {
    QSettings store(file, QSettings::IniFormat);
    if (!Readable(store))
        return false;
    // With atomic sync, QSettings writes a temporary file and then replaces the old one, so a
    // failed sync leaves the previous file in place.
    store.setAtomicSyncRequired(true);
    // Same order as the values have always been written in.
    store.setValue(kOffSet, QString::number(settings.OffSet));
    store.setValue(kIndex, settings.Index);
    store.setValue(kTeam, settings.Team);
    return Commit(store);
}

bool ReadInstallFolder(const QString& file, QString& folder) {
    const QSettings store(file, QSettings::IniFormat);
    if (!Readable(store))
        return false;
    QString text;
    // An empty value counts as missing, so folder changes only to non-empty text.
    if (!ValueText(store, kInstall, text) || text.isEmpty())
        return false;
    folder = text;
    return true;
}

bool WriteInstallFolder(const QString& file, const QString& folder) {
    QSettings store(file, QSettings::IniFormat);
    if (!Readable(store))
        return false;
    store.setAtomicSyncRequired(true);
    store.setValue(kInstall, folder);
    return Commit(store);
}

QString ReadServerSetting(const QString& file) {
    const QSettings store(file, QSettings::IniFormat);
    QString text;
    // A Server value that is present but empty is returned empty; only an absent key or an
    // unreadable file gives the default.
    if (!Readable(store) || !ValueText(store, kServer, text))
        return QString::fromLatin1(DefaultDataServer);
    return text;
}
