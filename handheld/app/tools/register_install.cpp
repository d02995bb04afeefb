// hoopLaneRegister [FOLDER]: records Hoop Lane's install folder in the user's
// settings file. Without an argument the folder is the one this program lies in,
// so that an installer can run it from the folder it has just filled. Only
// "Install" changes; every other setting is kept.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "settings_store.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: hoopLaneRegister [INSTALL_FOLDER]\n");
        return 2;
    }
    const QFileInfo folder(argc == 2 ? QString::fromLocal8Bit(argv[1])
                                     : QCoreApplication::applicationDirPath());
    if (!folder.isDir()) {
        std::fprintf(stderr, "hoopLaneRegister: %s is not a folder\n",
                     qPrintable(folder.filePath()));
        return 1;
    }
    const QString path = QDir::cleanPath(folder.absoluteFilePath());
    const QString file = DefaultSettingsFile();
    if (!WriteInstallFolder(file, path)) {
        std::fprintf(stderr, "hoopLaneRegister: cannot write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("Install=%s in %s\n", qPrintable(path), qPrintable(file));
    return 0;
}
