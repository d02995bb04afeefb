// The application's name, maker and icon, set once at start.
#pragma once

// Sets the organisation ("Vestrel") and application ("hoopLane") names that
// the settings file and the single-copy socket are named after, and the
// window icon. No display name is set: the window system would append it to
// every window title ("HPL Options — Hoop Lane"), and the titles must be
// exactly the ones the windows give.
void SetApplicationIdentity();
