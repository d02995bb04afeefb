#include "download_seam.h"

// DOWNLOAD SEAM: replaced by the download module.
QWidget* CreateDownloadWindow(MainWindow&) {
    return nullptr;
}

void CloseNetHandles() {}
