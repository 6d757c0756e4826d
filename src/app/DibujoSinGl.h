#pragma once

// Every window of the game is drawn by Qt's raster engine, so the process
// needs no OpenGL or EGL driver; yet GTK, which the desktop's look brings in
// through Qt's GTK theme, asks the X server for GLX as it opens the display,
// and loads a driver. The game makes no GTK window: called before the
// application object is made, this turns GL off for GTK in this process,
// unless the player set GDK_GL. (Under Wayland, Qt's client is kept from
// loading its EGL integration by the game's own buffer integration: see
// Decoracion.h.)
void DibujarSinOpenGl();
