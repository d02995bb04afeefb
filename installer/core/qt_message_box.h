// The Qt form of the installer's message box.
#pragma once

// Installs a message box that shows a Qt box when a display is available (DISPLAY
// or WAYLAND_DISPLAY set and a GUI application can be made), else writes caption
// and text to stderr.
void InstallQtMessageBox();
