/*
 * Helpers for the data tests: paths inside one temporary folder, files written there from raw
 * bytes, and the bundled data folder.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>

DataFolder::DataFolder() = default;

QString DataFolder::Path(const QString& name) const {
    return QDir(dir_.path()).filePath(name);
}

QString DataFolder::Write(const QString& name, const std::string& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    // If the file cannot be opened, nothing is written but the path is still returned.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

QString BundledData() {
    return QStringLiteral(HOOPLANE_BUNDLED_DATA);
}
