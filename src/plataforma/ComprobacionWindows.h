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
// It then marks the game as running for the installer and the uninstaller:
// the named mutex that they look for (NombreDelMutexDeJuego), held until the
// process ends, so that neither replaces nor removes files in use.
bool PrepararArranqueWindows();

// The name of that mutex, in the session's own namespace: the installer
// (resources/instalador.nsi) opens it by the same name.
inline constexpr const wchar_t *NombreDelMutexDeJuego = L"Local\\io.github.sodoku.Sodoku";
