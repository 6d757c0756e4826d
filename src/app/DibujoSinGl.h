#pragma once

// Every window of the game is drawn by Qt's raster engine, so the process
// needs no OpenGL or EGL driver; yet two libraries load one on their own
// when nothing stops them. Called before the application object is made:
// - under Wayland, Qt's client loads its EGL buffer integration to learn
//   whether windows may have a title bar; the game hands it one of its own
//   that keeps every window in shared memory (where it was built with its
//   own Wayland title bar);
// - GTK, which the desktop's look brings in through Qt's GTK theme, asks the
//   X server for GLX as it opens the display; the game makes no GTK window,
//   and GL is turned off for GTK in this process.
// A player's own setting of either (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION,
// GDK_GL) is kept.
void DibujarSinOpenGl();
