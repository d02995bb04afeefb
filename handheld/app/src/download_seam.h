// File > Download > Standings / Rosters.
//
// DOWNLOAD SEAM: the download window ("HPL Download") and the network code
// arrive with the download module. Until then CreateDownloadWindow gives no
// window, so both menu commands do nothing, and CloseNetHandles has nothing
// to close.
#pragma once

class MainWindow;
class QWidget;

// Makes the download window for window.DownloadKind(), not yet shown; the main
// window adopts and shows it. Returns nullptr while downloads are unavailable.
QWidget* CreateDownloadWindow(MainWindow& window);

// Closes any open download request, connection and session.
void CloseNetHandles();
