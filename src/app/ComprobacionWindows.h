#pragma once

// What the game does on Windows before Qt starts; elsewhere it does nothing
// and returns true.
//
// Where the program's qt.conf says Qt's plugins are, the platform plugin
// (qwindows.dll) must be: without it Qt would show its own English box, titled
// after the executable, and end. Here the player gets one Spanish message box
// that names the game, the missing file and reinstalling as the cure, and the
// function returns false, for main() to end with code 1.
//
// It then marks the game as running from its folder for the installer and
// the uninstaller: a named mutex that they look for, held until the process
// ends, so that neither replaces nor removes files in use, and a copy
// running from elsewhere (the zip) stops neither.
bool PrepararArranqueWindows();

// That mutex's name, in the session's own namespace: this prefix and the
// program's folder with forward slashes ("C:/Users/.../Sodoku"). The
// installer (resources/instalador.nsi) makes the same name from its folder.
inline constexpr const wchar_t *PrefijoDelMutexDeJuego = L"Local\\io.github.sodoku.Sodoku:";
