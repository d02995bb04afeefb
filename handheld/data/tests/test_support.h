// Small fixture files for the league data tests.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <string>

// A temporary folder that holds the data files a test writes.
class DataFolder {
  public:
    DataFolder();
    // Writes `bytes` to NAME in the folder and returns its path.
    QString Write(const QString& name, const std::string& bytes) const;
    QString Path(const QString& name) const;
    QString Dir() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
};

// The bundled data folder of the repository.
QString BundledData();
